/*
 * Remembers which sample documents exist and adds them to the document list later. RecordSamples
 * lists the sample folder, joins the paths with "|", scrambles the text with ScrambleKey and saves
 * it as a setting. AddSampleDocuments reads that setting back, unscrambles it and adds each
 * existing path that is not already listed. Scrambling shifts each UTF-8 byte by the key's byte at
 * the same position, and unscrambling shifts it back.
 */
#include "doclist/Samples.h"

#include "base/FileStatus.h"
#include "doclist/DocumentList.h"
#include "doclist/FolderWalk.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "frame/Settings.h"
#include "frame/ShellOpen.h"
#include "platform/Failure.h"
#include "platform/PlatformServices.h"

#include <limits>
#include <QDir>

namespace doclist {

namespace {

const QLatin1Char RecordSeparator('|');

// The record's length is counted in 16 bits.
void CheckLength(const QByteArray& bytes) {
    // Anything past 32767 bytes is refused with an Overflow failure before any shifting happens.
    if (bytes.size() > std::numeric_limits<qint16>::max())
        throw platform::Failure(QStringLiteral("Overflow"), platform::ErrorNumber::Overflow);
}

// Shifts each byte by the key's byte at the same position, within codes 1 to 255.
QByteArray Shift(const QByteArray& bytes, const QByteArray& key, int direction,
                 platform::EventLoop& events) {
    CheckLength(bytes);
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype keyPosition = 0;
    for (const char byte : bytes) {
        // Events are processed for each byte so a long record does not freeze the window.
        events.processEvents();
        const int code = static_cast<quint8>(byte);
        const int keyCode = static_cast<quint8>(key[keyPosition]);
        // The key repeats cyclically over the text.
        keyPosition = (keyPosition + 1) % key.size();
        // Results wrap within 1..255, so a forward and a backward shift cancel. For example, 200
        // plus 100 gives 300, which wraps to 45; 45 minus 100 gives -55, which wraps back to 200.
        int shifted = code + direction * keyCode;
        if (shifted > 255)
            shifted -= 255;
        if (shifted < 1)
            shifted += 255;
        result += static_cast<char>(shifted);
    }
    return result;
}

} // namespace

QString SampleFolder(const QString& programFolder) {
    const QString beside = programFolder + frame::Separator + QStringLiteral("Samples");
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/quillary/samples"));
    // The installed folder is used only when no "Samples" folder exists beside the program and the
    // installed one does.
    const QString folder =
        !base::IsFolderTrue(beside) && base::IsFolderTrue(installed) ? installed : beside;
    return folder + frame::Separator;
}

QString ScrambleText(const QString& text, const QString& key, platform::EventLoop& events) {
    // Latin-1 maps each shifted byte to exactly one character, so UnscrambleText can recover the
    // same bytes with toLatin1.
    return QString::fromLatin1(Shift(text.toUtf8(), key.toUtf8(), +1, events));
}

QString UnscrambleText(const QString& text, const QString& key, platform::EventLoop& events) {
    return QString::fromUtf8(Shift(text.toLatin1(), key.toUtf8(), -1, events));
}

void RecordSamples(platform::Services& services, const QString& programFolder) {
    const QString folder = SampleFolder(programFolder);
    QStringList paths;
    // Only names matching "*.*" are recorded, each prefixed with the folder, which ends in a
    // separator.
    for (const QString& name : doclist::ListFiles(folder, QStringLiteral("*.*")))
        paths << folder + name;
    const QString record = ScrambleText(paths.join(RecordSeparator), ScrambleKey, services.events);
    frame::SaveSetting(services.settings, frame::SettingKey::SampleRecord, record);
}

void AddSampleDocuments(doclist::DocumentList& list, platform::Services& services,
                        const QString& programFolder, const QString& title) {
    const QString record = UnscrambleText(
        frame::GetSetting(services.settings, frame::SettingKey::SampleRecord, QString()),
        ScrambleKey, services.events);
    // Stale entries are dropped silently: paths that no longer exist, or are already in the list,
    // are skipped.
    for (const QString& path : record.split(RecordSeparator))
        if (base::Exists(path) && !list.IsInList(path))
            list.AddDocument(path);
    // The folder is opened only after the user answers yes.
    if (services.messages.askYesNo(OpenSampleFolderQuestion, title))
        frame::OpenOrTell(services, SampleFolder(programFolder), title);
}

} // namespace doclist
