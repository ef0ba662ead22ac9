#pragma once

// Texts that users and their stored files already know, kept as the program has always written
// them: the places its error reports name and the keys of its settings. Each is written here
// once; code uses the names.

#include <QString>

namespace frame {

// The modules that group the trapping procedures.
namespace ReportModule {
inline const QString Window = QStringLiteral("Form1");
inline const QString FolderWalk = QStringLiteral("AddFolder");
inline const QString DocumentOperations = QStringLiteral("Word1");
} // namespace ReportModule

// "in <tag>.<module>.<procedure> ", the place an error report names.
inline QString Location(const QString& module, const QString& procedure) {
    const QString tag = module == ReportModule::FolderWalk ? QStringLiteral("Corvalind")
                                                           : QStringLiteral("Folionex");
    return QStringLiteral("in ") + tag + QStringLiteral("2021/08/31.") + module + QLatin1Char('.') +
           procedure + QLatin1Char(' ');
}

namespace ReportLocation {
inline const QString WindowLoad = Location(ReportModule::Window, QStringLiteral("Form_Load"));
inline const QString AddFiles = Location(ReportModule::Window, QStringLiteral("PushButton1_Click"));
inline const QString LoadSamples =
    Location(ReportModule::Window, QStringLiteral("PushButton2_Click"));
inline const QString StartJoin =
    Location(ReportModule::Window, QStringLiteral("PushButton3_Click"));
inline const QString AddFolder =
    Location(ReportModule::Window, QStringLiteral("PushButton4_Click"));
inline const QString ShowHelp = Location(ReportModule::Window, QStringLiteral("PushButton5_Click"));
inline const QString ClearList =
    Location(ReportModule::Window, QStringLiteral("PushButton6_Click"));
inline const QString BrowseOutputFolder =
    Location(ReportModule::Window, QStringLiteral("PushButton7_Click"));
inline const QString Drop = Location(ReportModule::Window, QStringLiteral("ListView1_OLEDragDrop"));
inline const QString FolderWalk =
    Location(ReportModule::FolderWalk, QStringLiteral("GetSubDirectories2016"));
// A document operation, named after its procedure (CopyDocumentByFile, ...).
inline QString DocumentOperation(const QString& procedure) {
    return Location(ReportModule::DocumentOperations, procedure);
}
} // namespace ReportLocation

// Keys in the program's settings section (the result options keep theirs in their table).
namespace SettingKey {
inline const QString Portrait = QStringLiteral("Option1");
inline const QString Landscape = QStringLiteral("Option2");
// Each document keeps its own orientation.
inline const QString OrientationKept = QStringLiteral("Option3");
inline const QString OutputFolder = QStringLiteral("Text1");
inline const QString PageBreaks = QStringLiteral("Check3");
// The folder the last folder addition chose, and the extension it asked for.
inline const QString LastFolder = QStringLiteral("LastFolder");
inline const QString Extension = QStringLiteral("Extension");
// The folder the output folder's browser last chose.
inline const QString LastOutputFolder = QStringLiteral("LastFolderDot");
// The sample documents, recorded once.
inline const QString SampleRecord = QStringLiteral("Snapshot");
inline const QString LastList = QStringLiteral("LastList");
} // namespace SettingKey

} // namespace frame
