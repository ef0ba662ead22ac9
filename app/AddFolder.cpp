/*
 * Runs the folder command: asks for a file extension, then a folder, and appends every file below
 * that folder matching the extension to the document list. Both answers are kept in the settings
 * as presets for the next run, the extension only when it is not empty. Each step runs inside an
 * ErrorTrap that reports under AddFolder. Cancelling either prompt ends the command with nothing
 * added, and a walk that adds nothing is followed by a message naming the pattern and the folder.
 */
#include "app/AddFolder.h"

#include "doclist/DocumentList.h"
#include "doclist/FolderWalk.h"
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Settings.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>

namespace app {

namespace {
// Built at each call: the translation is installed after static data is made.
QString ExtensionPrompt() {
    return QCoreApplication::translate("app::AddFolder", "Enter file extension to load:") +
           QStringLiteral("\r\r") +
           QCoreApplication::translate(
               "app::AddFolder",
               "(* for all files, txt for all txt files, doc for all doc files, etc.)");
}
} // namespace

// Trims the text, strips one leading "*." or else one ".", then prefixes "*.": " .txt " becomes
// "*.txt", and "*", which matches neither prefix, becomes "*.*".
QString PatternFromExtension(const QString& extension) {
    QString bare = extension.trimmed();
    if (bare.startsWith(QStringLiteral("*.")))
        bare.remove(0, 2);
    else if (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return QStringLiteral("*.") + bare;
}

QString NoFilesFoundMessage(const QString& pattern, const QString& folder) {
    return QCoreApplication::translate(
               "app::AddFolder",
               "No file matching \"%1\" was found in \"%2\" or the folders below it.")
        .arg(pattern, folder);
}

void AddAllFilesInFolder(doclist::DocumentList& list, platform::Services& services,
                         platform::WindowPointer& pointer, frame::ErrorReporter& reporter,
                         const QString& title) {
    frame::ErrorTrap trap(reporter, frame::ReportLocation::AddFolder);
    QString extension;
    trap.step(100, [&] {
        const QString preset = frame::GetSetting(services.settings, frame::SettingKey::Extension,
                                                 QStringLiteral("doc"));
        extension = services.messages.inputText(ExtensionPrompt(), title, preset);
        if (!extension.isEmpty())
            frame::SaveSetting(services.settings, frame::SettingKey::Extension, extension);
    });
    if (trap.test(102, [&] { return extension.isEmpty(); }))
        return;

    QString lastFolder;
    QString chosen;
    trap.step(104, [&] {
        lastFolder = frame::GetSetting(services.settings, frame::SettingKey::LastFolder, QString());
        chosen = services.dialogs.browseForFolder(
            QCoreApplication::translate("app::AddFolder", "Please select folder:"), lastFolder);
    });
    if (trap.test(106, [&] { return chosen.isEmpty(); }))
        return;
    trap.step(333, [&] { lastFolder = chosen; });
    trap.step(334, [&] {
        frame::SaveSetting(services.settings, frame::SettingKey::LastFolder, lastFolder);
    });

    // The pointer must not stay busy whatever escapes the steps.
    struct DefaultPointerAtEnd {
        platform::WindowPointer& pointer;
        // Runs on every way out of the function once the guard exists, and resets only an
        // hourglass, so a pointer already put back is left alone.
        ~DefaultPointerAtEnd() {
            if (pointer.mousePointer() == platform::Pointer::Hourglass)
                pointer.setMousePointer(platform::Pointer::Default);
        }
    } restore{pointer};
    trap.step(112, [&] { pointer.setMousePointer(platform::Pointer::Hourglass); });
    const QString pattern = PatternFromExtension(extension);
    // Comparing this count with the one after the walk tells whether any file was appended.
    const int countBefore = list.DocumentCount();
    doclist::AppendFilesInFolderTree(chosen, pattern, list, services.events, reporter, trap);
    // Reset before the message so it does not appear under an hourglass; the guard then finds the
    // default pointer and does nothing.
    trap.step(136, [&] { pointer.setMousePointer(platform::Pointer::Default); });
    // Silence would look like the button did nothing.
    if (list.DocumentCount() == countBefore)
        trap.step(138, [&] {
            services.messages.showMessage(NoFilesFoundMessage(pattern, chosen), title);
        });
}

} // namespace app
