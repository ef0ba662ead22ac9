/*
 * Builds the dialog that ends a join. When the displayed text holds at least fifteen line breaks,
 * it is split into an opening label and a read-only list that scrolls. A non-empty result path
 * adds a sentence naming the cleaned path, plus two buttons that each record a choice and accept.
 * The caller runs exec() and then reads choice(), which stays Close unless one of those buttons
 * was pressed.
 */
#include "desktop/ClosingMessage.h"

#include "platform/DisplayText.h"

#include <algorithm>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace desktop {

namespace {
// Counted as line breaks, not lines: fifteen breaks already make sixteen lines.
constexpr int LongestPlainMessage = 15; // lines
} // namespace

bool NeedsScrolling(const QString& text) {
    return platform::DisplayText(text).count(QLatin1Char('\n')) >= LongestPlainMessage;
}

ClosingMessage::ClosingMessage(const QString& text, const QString& caption,
                               const QString& resultPath, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    const QString shown = platform::DisplayText(text);
    // The opening sentence stays in view; what follows it scrolls when it is long.
    QString opening = shown;
    QString rest;
    if (NeedsScrolling(text)) {
        // The first blank line splits the text, else the first line break; at least fifteen breaks
        // exist here, so one is always found. Example: "Done.\n\nA\nB…" gives the opening "Done."
        // and a list starting at "A".
        qsizetype split = shown.indexOf(QStringLiteral("\n\n"));
        qsizetype gap = 2;
        if (split <= 0) {
            split = shown.indexOf(QLatin1Char('\n'));
            gap = 1;
        }
        opening = shown.left(split);
        rest = shown.mid(split + gap);
    }
    if (!resultPath.isEmpty())
        opening +=
            QStringLiteral("\n\n") + tr("The result is %1.").arg(QDir::cleanPath(resultPath));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(opening, this);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    if (!rest.isEmpty()) {
        list = new QPlainTextEdit(rest, this);
        list->setReadOnly(true);
        list->setAccessibleName(tr("Problems"));
        layout->addWidget(list, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    if (!resultPath.isEmpty()) {
        openButton = buttons->addButton(tr("&Open Result"), QDialogButtonBox::ActionRole);
        showButton = buttons->addButton(tr("&Show in Folder"), QDialogButtonBox::ActionRole);
        connect(openButton, &QPushButton::clicked, this, [this] {
            choice_ = platform::ClosingChoice::OpenResult;
            accept();
        });
        connect(showButton, &QPushButton::clicked, this, [this] {
            choice_ = platform::ClosingChoice::ShowInFolder;
            accept();
        });
        // An auto-default button becomes the default while it has focus; turning that off keeps
        // Enter on OK.
        for (QPushButton* button : {openButton, showButton})
            button->setAutoDefault(false);
    }
    okButton = buttons->addButton(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    okButton->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Within the screen it opens on, whatever the length of the list.
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                                ? parent->screen()
                                : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // Example: an available area of 1920×1080 caps the dialog at 1536×864, and a dialog with a
        // list then opens at 720×480.
        const QSize room = screen->availableGeometry().size() * 4 / 5;
        setMaximumSize(room);
        if (list != nullptr)
            resize(std::min(room.width(), 720), std::min(room.height(), 480));
    }
}

} // namespace desktop
