#include "join/Passwords.h"

#include "platform/PlatformServices.h"

namespace join {

void JoinPasswords::clear() {
    forOthers_.clear();
    tried_ = 0;
    asked_ = false;
}

automation::ObjectFactory::PasswordSource JoinPasswords::source(platform::MessageBoxes& messages,
                                                                const QString& caption) {
    return [this, &messages, caption](const QString& fileName, bool wrong) {
        return next(messages, caption, fileName, wrong);
    };
}

std::optional<QString> JoinPasswords::next(platform::MessageBoxes& messages, const QString& caption,
                                           const QString& fileName, bool wrong) {
    if (!wrong) {
        tried_ = 0;
        asked_ = false;
    }
    if (tried_ < forOthers_.size()) {
        asked_ = false;
        return forOthers_.at(tried_++);
    }
    // Only a password the user typed is told as wrong; one given for the others may just not fit.
    const platform::MessageBoxes::PasswordAnswer answer =
        messages.askPassword(fileName, wrong && asked_, caption);
    asked_ = true;
    if (answer.password && answer.forOthers && !forOthers_.contains(*answer.password)) {
        forOthers_ << *answer.password;
        tried_ = int(forOthers_.size()); // tried now: not again for this document
    }
    return answer.password;
}

} // namespace join
