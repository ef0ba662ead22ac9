/*
 * Asks the platform's file-open dialog for one or more documents and appends each chosen path to
 * the document list in the dialog's order. The request is filled, the dialog shown, and its answer
 * split and added. Every action runs as a numbered step of an ErrorTrap, so a failure is reported
 * under the AddFiles location. An empty answer, as on cancel, adds nothing.
 */
#include "app/AddFiles.h"

#include "doclist/DocumentList.h"
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QStringList>

namespace app {

QString OpenFilesTitle() {
    return QCoreApplication::translate("app::AddFiles",
                                       "Add File(s) - Hold Ctrl to select multiple files");
}

QString OpenFilesFilter() {
    const QString readable =
        QStringLiteral("*.docx;*.docm;*.dotx;*.dotm;*.doc;*.rtf;*.odt;*.html;*.htm;*.txt");
    // The filter alternates a description with its patterns, divided by '|', with ';' between
    // patterns: three pairs, the first listing every readable type.
    return QCoreApplication::translate("app::AddFiles", "All Supported Documents") +
           QLatin1Char('|') + readable + QLatin1Char('|') +
           QCoreApplication::translate("app::AddFiles", "Word Documents") +
           QStringLiteral(" (*.do*)|*.do*|") +
           QCoreApplication::translate("app::AddFiles", "All Files") + QStringLiteral(" (*.*)|*.*");
}

void AddFilesByDialog(doclist::DocumentList& list, platform::Services& services,
                      frame::ErrorReporter& reporter) {
    frame::ErrorTrap trap(reporter, frame::ReportLocation::AddFiles);
    platform::OpenFilesRequest request;
    trap.step(104, [&] { request.fileName = QString(); });
    trap.step(106, [&] { request.flags = OpenFilesFlags; });
    trap.step(108, [&] { request.title = OpenFilesTitle(); });
    trap.step(110, [&] { request.filter = OpenFilesFilter(); });

    QString fileName;
    trap.step(112, [&] { fileName = services.dialogs.showOpen(request); });
    if (trap.test(114, [&] { return fileName.isEmpty(); }))
        return;

    QStringList parts;
    // The answer is read as parts divided by NUL characters: one part is a full path, taken as
    // given; several are a folder followed by the names chosen in it.
    trap.step(116, [&] { parts = fileName.split(QChar(0)); });
    const qsizetype lastPart = parts.size() - 1;
    if (trap.test(118, [&] { return lastPart == 0; })) {
        QString path;
        trap.step(120, [&] { path = parts.value(0); });
        trap.step(122, [&] { list.AddDocument(path); });
        return;
    }
    if (!trap.test(124, [&] { return lastPart > 0; }))
        return;
    qsizetype firstName = 0;
    qsizetype lastName = 0;
    trap.step(126, [&] { firstName = 1; });
    trap.step(128, [&] { lastName = lastPart; });
    // For parts {folder, a.doc, b.doc} lastPart is 2, so the loop adds folder+Separator+a.doc,
    // then folder+Separator+b.doc; only these joined paths pass through NormalizePath.
    for (qsizetype number = firstName; number <= lastName; ++number) {
        QString path;
        trap.step(136, [&] { path = parts.at(0) + frame::Separator + parts.at(number); });
        trap.step(138, [&] { path = frame::NormalizePath(path); });
        trap.step(140, [&] { list.AddDocument(path); });
    }
}

} // namespace app
