#include "join/PdfExport.h"

#include "base/NewFile.h"
#include "base/TemporaryFolders.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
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
    if (!in.open(QIODevice::WriteOnly) || in.write(package) != package.size() || !in.flush())
        Fail(QCoreApplication::translate(
            "join::PdfExport", "the document could not be written to a temporary folder."));
    in.close();

    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // A profile of its own, so a LibreOffice the user has open neither takes the job nor blocks it.
    soffice.start(program,
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), PdfFilter, QStringLiteral("--outdir"),
                   work.filePath(QStringLiteral("out")), input});
    if (!soffice.waitForStarted())
        Fail(
            QCoreApplication::translate("join::PdfExport", "LibreOffice (%1) could not be started.")
                .arg(program));
    if (!soffice.waitForFinished(int(converter.timeLimit.count()))) {
        soffice.kill();
        soffice.waitForFinished();
        Fail(QCoreApplication::translate("join::PdfExport",
                                         "LibreOffice took longer than %1 seconds.")
                 .arg(converter.timeLimit.count() / 1000));
    }
    // It exits 0 even when it converted nothing: the file tells.
    QFile out(work.filePath(QStringLiteral("out/Joined.pdf")));
    if (!out.open(QIODevice::ReadOnly) || out.size() == 0)
        Fail(QCoreApplication::translate("join::PdfExport", "LibreOffice could not convert it: %1")
                 .arg(QString::fromLocal8Bit(soffice.readAll()).trimmed().left(400)));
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

void ExportPdf(const QByteArray& package, const QString& pdfPath, const PdfConverter& converter) {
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
