#pragma once

// The passwords of a join's protected documents: those the user gave for the others are tried
// first, then the user is asked, again after a wrong one, until a password opens the document
// or the user skips it.

#include "join/WordAutomation.h"

#include <QString>
#include <QStringList>

namespace platform {
class MessageBoxes;
}

namespace join {

class JoinPasswords {
public:
    // Forgets the passwords given for the others: a new join starts without them.
    void clear();
    // The source the documents of a join are opened with; it asks through `messages`, under
    // `caption`, and must not outlive this object.
    automation::ObjectFactory::PasswordSource source(platform::MessageBoxes& messages,
                                                     const QString& caption);

private:
    std::optional<QString> next(platform::MessageBoxes& messages, const QString& caption,
                                const QString& fileName, bool wrong);

    QStringList forOthers_;
    // Of the document being opened: how many of the others' passwords were tried, and whether
    // the last password tried was the user's answer.
    int tried_ = 0;
    bool asked_ = false;
};

} // namespace join
