#pragma once

// A PDF of a finished document, made by LibreOffice: its headings as the outline, its bookmarks
// as named destinations.

#include <chrono>
#include <QByteArray>
#include <QString>

namespace join {

struct PdfConverter {
    QString program = QStringLiteral("soffice");
    std::chrono::milliseconds timeLimit{std::chrono::minutes(10)};
};

// Writes `pdfPath` from the WordprocessingML package `package`, through a temporary file beside
// it; an earlier PDF stays until the new one is complete. Throws platform::Failure with a
// description a user understands when LibreOffice is missing, fails or takes too long.
void ExportPdf(const QByteArray& package, const QString& pdfPath,
               const PdfConverter& converter = {});
// Ends the PDF being made, from any thread: its LibreOffice stops and the export fails.
void StopPdfExport();

} // namespace join
