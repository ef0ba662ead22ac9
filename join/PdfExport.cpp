#include "join/PdfExport.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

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

} // namespace

void ExportPdf(const QByteArray& package, const QString& pdfPath, const PdfConverter& converter) {
    const QString program = QStandardPaths::findExecutable(converter.program);
    if (program.isEmpty())
        Fail(QStringLiteral("LibreOffice (%1) is not installed.").arg(converter.program));
    QTemporaryDir work;
    if (!work.isValid())
        Fail(QStringLiteral("no temporary folder could be made."));
    const QString input = work.filePath(QStringLiteral("Joined.docx"));
    QFile in(input);
    if (!in.open(QIODevice::WriteOnly) || in.write(package) != package.size() || !in.flush())
        Fail(QStringLiteral("the document could not be written to a temporary folder."));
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
        Fail(QStringLiteral("LibreOffice (%1) could not be started.").arg(program));
    if (!soffice.waitForFinished(int(converter.timeLimit.count()))) {
        soffice.kill();
        soffice.waitForFinished();
        Fail(QStringLiteral("LibreOffice took longer than %1 seconds.")
                 .arg(converter.timeLimit.count() / 1000));
    }
    // It exits 0 even when it converted nothing: the file tells.
    QFile out(work.filePath(QStringLiteral("out/Joined.pdf")));
    if (!out.open(QIODevice::ReadOnly) || out.size() == 0)
        Fail(QStringLiteral("LibreOffice could not convert it: %1")
                 .arg(QString::fromLocal8Bit(soffice.readAll()).trimmed().left(400)));
    QSaveFile pdf(pdfPath);
    if (!pdf.open(QIODevice::WriteOnly))
        Fail(pdf.errorString());
    while (!out.atEnd())
        if (pdf.write(out.read(1 << 20)) < 0)
            break;
    if (!pdf.commit())
        Fail(pdf.errorString());
}

} // namespace join
