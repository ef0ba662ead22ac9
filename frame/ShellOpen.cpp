/*
 * Opens a path through the platform shell and words what went wrong when it cannot. A path that is
 * missing before the shell is asked is reported as gone. A path the shell refuses is reported as
 * having no program to open it, or, for a folder, no file manager. OpenOrTell shows that text as a
 * plain message and shows nothing when the open succeeded.
 */
#include "frame/ShellOpen.h"

#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace frame {

QString OpenProblem(platform::Services& services, const QString& path) {
    const QFileInfo info(path);
    // Existence is checked before the shell is asked, so a vanished path is never handed to the
    // opener.
    if (!info.exists())
        return QCoreApplication::translate(
                   "frame::ShellOpen",
                   "%1 cannot be opened: it is no longer there. It may have been moved, renamed "
                   "or deleted since.")
            .arg(path);
    if (services.shell.open(path))
        return {};
    // isDir comes from the same QFileInfo read before the open, and it picks between the folder
    // wording and the file wording.
    return (info.isDir() ? QCoreApplication::translate(
                               "frame::ShellOpen",
                               "The folder %1 cannot be shown: this desktop has no file manager "
                               "set up to open folders, or it did not start.")
                         : QCoreApplication::translate(
                               "frame::ShellOpen",
                               "%1 cannot be opened: this desktop has no program set up to open "
                               "files of this kind, or it did not start. You can open it from "
                               "your word processor or file manager."))
        .arg(path);
}

void OpenOrTell(platform::Services& services, const QString& path, const QString& title) {
    if (const QString problem = OpenProblem(services, path); !problem.isEmpty())
        services.messages.showMessage(problem, title);
}

} // namespace frame
