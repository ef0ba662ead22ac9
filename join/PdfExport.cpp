#include "join/PdfExport.h"

#include "base/NewFile.h"
#include "base/TemporaryFolders.h"
#include "engine/opc/OutsideLinks.h"
#include "engine/wml/read/OfficeRun.h"
#include "platform/Failure.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace join {

namespace {

// The writer's PDF export with the outline from the headings, every bookmark a destination, and
// the blank pages that put documents on right-hand pages kept, so the PDF prints two-sided.
const QString PdfFilter = QStringLiteral(
    "pdf:writer_pdf_Export:{\"ExportBookmarks\":{\"type\":\"boolean\",\"value\":\"true\"},"
    "\"ExportBookmarksToPDFDestination\":{\"type\":\"boolean\",\"value\":\"true\"},"
    "\"IsSkipEmptyPages\":{\"type\":\"boolean\",\"value\":\"false\"}}");

std::atomic<bool>& stopFlag() {
    static std::atomic<bool> flag = false;
    return flag;
}

bool stopRequested() {
    return stopFlag().load();
}

[[noreturn]] void Fail(const QString& why) {
    throw platform::Failure(why);
}

void MakePdf(const QByteArray& package, const QString& pdfPath, const PdfConverter& converter) {
    const QString program = QStandardPaths::findExecutable(converter.program);
    if (program.isEmpty())
        Fail(QCoreApplication::translate("join::PdfExport", "LibreOffice (%1) is not installed.")
                 .arg(converter.program));
    QTemporaryDir work(base::TemporaryFolderTemplate());
    if (!work.isValid())
        Fail(QCoreApplication::translate("join::PdfExport", "no temporary folder could be made."));
    const QString input = work.filePath(QStringLiteral("Joined.docx"));
    QFile in(input);
    // What the document links to outside itself stays out of LibreOffice's reach.
    const QByteArray inert = engine::opc::withoutOutsideLoads(package);
    if (!in.open(QIODevice::WriteOnly) || in.write(inert) != inert.size() || !in.flush())
        Fail(QCoreApplication::translate(
            "join::PdfExport", "the document could not be written to a temporary folder."));
    in.close();

    // The profile inside the temporary folder goes with it, after the run that used it.
    engine::wml::OfficeRun soffice(program, work.filePath(QStringLiteral("profile")),
                                   {QStringLiteral("--convert-to"), PdfFilter,
                                    QStringLiteral("--outdir"),
                                    work.filePath(QStringLiteral("out")), input},
                                   true);
    if (!soffice.started())
        Fail(
            QCoreApplication::translate("join::PdfExport", "LibreOffice (%1) could not be started.")
                .arg(program));
    const auto until = std::chrono::steady_clock::now() + converter.timeLimit;
    while (!soffice.ended(std::chrono::milliseconds(100))) {
        if (stopRequested()) {
            soffice.stop();
            Fail(QCoreApplication::translate("join::PdfExport", "it was stopped."));
        }
        if (std::chrono::steady_clock::now() > until) {
            soffice.stop();
            Fail(QCoreApplication::translate("join::PdfExport",
                                             "LibreOffice took longer than %1 seconds.")
                     .arg(converter.timeLimit.count() / 1000));
        }
    }
    // It exits 0 even when it converted nothing: the file tells.
    QFile out(work.filePath(QStringLiteral("out/Joined.pdf")));
    if (!out.open(QIODevice::ReadOnly) || out.size() == 0)
        Fail(QCoreApplication::translate("join::PdfExport", "LibreOffice could not convert it: %1")
                 .arg(QString::fromLocal8Bit(soffice.output()).trimmed().left(400)));
    base::NewFile pdf(pdfPath);
    bool written = pdf.open();
    while (written && !out.atEnd())
        written = pdf.write(out.read(1 << 20));
    if (!written || out.error() != QFileDevice::NoError || !pdf.commit())
        Fail(pdf.errorString().isEmpty() ? out.errorString() : pdf.errorString());
}

// A PDF left by an earlier join would pass for this one's; a link or someone else's file there
// is not ours to remove.
bool RemoveEarlierPdf(const QString& pdfPath) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(pdfPath);
    return ::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && ::unlink(name.constData()) == 0;
}

} // namespace

void StopPdfExport() {
    stopFlag() = true;
}

void ExportPdf(const QByteArray& package, const QString& pdfPath, const PdfConverter& converter) {
    stopFlag() = false;
    try {
        MakePdf(package, pdfPath, converter);
    } catch (const platform::Failure& failure) {
        if (!RemoveEarlierPdf(pdfPath))
            throw;
        throw platform::Failure(failure.description() +
                                QCoreApplication::translate(
                                    "join::PdfExport", " The %1 of an earlier join was removed.")
                                    .arg(QFileInfo(pdfPath).fileName()));
    }
}

} // namespace join
