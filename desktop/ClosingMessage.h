#pragma once

// The message at the end of a join: its first lines as a label, a list of problems that scrolls
// within the screen however long it is, and, when the join made a result, that result named with
// buttons to open it and show it in its folder. OK stays the default, so Enter only closes it.

#include "platform/PlatformServices.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace desktop {

// Whether `text` has more lines than a plain message box shows within a small screen.
bool NeedsScrolling(const QString& text);

class ClosingMessage : public QDialog {
    Q_OBJECT
public:
    ClosingMessage(const QString& text, const QString& caption, const QString& resultPath,
                   QWidget* parent = nullptr);

    platform::ClosingChoice choice() const { return choice_; }

    // Null when the text has no list to scroll, or no result was made.
    QPlainTextEdit* list = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* showButton = nullptr;
    QPushButton* okButton = nullptr;

private:
    platform::ClosingChoice choice_ = platform::ClosingChoice::Close;
};

} // namespace desktop
