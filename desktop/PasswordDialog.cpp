// The question for the password of a protected document.

#include "desktop/QtPlatform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace desktop {

// Runs a modal question for one document's password. It returns an empty answer on Skip, on
// closing the window, or when no password was typed; otherwise it returns the typed password and
// whether to use it for the others.
platform::MessageBoxes::PasswordAnswer
QtMessageBoxes::askPassword(const QString& document, bool wrong, const QString& caption) {
    // The dialog lives on the stack; widgets created with it as parent are deleted with it when
    // the method returns.
    QDialog dialog(owner_);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* question = new QLabel(
        QCoreApplication::translate("desktop::PasswordDialog",
                                    "%1 is protected by a password. Type its password to "
                                    "join it, or skip it.")
            .arg(QFileInfo(document).fileName()),
        &dialog);
    question->setWordWrap(true);
    // The label names only the file; the full path shows as its tool tip.
    question->setToolTip(document);
    layout->addWidget(question);
    if (wrong) {
        auto* warning = new QLabel(
            QCoreApplication::translate("desktop::PasswordDialog",
                                        "That password does not open it. Please try again."),
            &dialog);
        // The object names let each widget be found with findChild.
        warning->setObjectName(QStringLiteral("wrongPasswordLabel"));
        layout->addWidget(warning);
    }
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("passwordField"));
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(QCoreApplication::translate("desktop::PasswordDialog", "Password"));
    layout->addWidget(field);
    auto* forOthers = new QCheckBox(
        QCoreApplication::translate("desktop::PasswordDialog", "&Use this password for the others"),
        &dialog);
    forOthers->setObjectName(QStringLiteral("forOthersBox"));
    layout->addWidget(forOthers);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open =
        buttons->addButton(QCoreApplication::translate("desktop::PasswordDialog", "&Open"),
                           QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("openButton"));
    open->setDefault(true);
    // Open starts disabled and is enabled only while the field holds text, so Enter on an empty
    // field accepts nothing.
    open->setEnabled(false);
    QPushButton* skip =
        buttons->addButton(QCoreApplication::translate("desktop::PasswordDialog", "&Skip"),
                           QDialogButtonBox::RejectRole);
    skip->setObjectName(QStringLiteral("skipButton"));
    QObject::connect(field, &QLineEdit::textChanged, open,
                     [open](const QString& text) { open->setEnabled(!text.isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Focus goes to the field so typing starts at once.
    field->setFocus();
    // An accepted dialog with an empty field still counts as skipped.
    if (dialog.exec() != QDialog::Accepted || field->text().isEmpty())
        return {};
    return {field->text(), forOthers->isChecked()};
}

} // namespace desktop
