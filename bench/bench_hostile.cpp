// Hostile inputs of the kind anyone can email, each opened, pasted into a blank result and saved
// as a join does: the time taken and the process's peak memory, or the refusal.
//
//     bench_hostile text|paragraphs|runs|namespaces|zeros COUNT
//
// text: COUNT one-character lines; paragraphs: a main part of COUNT empty paragraphs; runs:
// COUNT one-letter runs; namespaces: COUNT namespaces declared below the root; zeros: COUNT MB of
// zeros named .docx. Run each in a process of its own, so the peak is the case's.

#include "engine/opc/Error.h"
#include "engine/opc/Zip.h"
#include "engine/wml/Document.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <sys/resource.h>

namespace {

const std::string W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QByteArray Package(const std::string& body, const std::string& rootExtra = {}) {
    const std::string types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    const std::string rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    const std::string document = "<w:document xmlns:w=\"" + W + "\"" + rootExtra + "><w:body>" +
                                 body + "</w:body></w:document>";
    const std::string n1 = "[Content_Types].xml", n2 = "_rels/.rels", n3 = "word/document.xml";
    return engine::opc::writeZip({{&n1, &types}, {&n2, &rels}, {&n3, &document}},
                                 {false, false, false});
}

QByteArray Input(const QString& kind, long count) {
    std::string body;
    if (kind == QLatin1String("text")) {
        QByteArray text;
        text.reserve(count * 2);
        for (long i = 0; i < count; ++i)
            text += "x\n";
        return text;
    }
    if (kind == QLatin1String("paragraphs"))
        for (long i = 0; i < count; ++i)
            body += "<w:p/>";
    else if (kind == QLatin1String("runs")) {
        body = "<w:p>";
        for (long i = 0; i < count; ++i)
            body += "<w:r><w:t>x</w:t></w:r>";
        body += "</w:p>";
    } else if (kind == QLatin1String("namespaces"))
        for (long i = 0; i < count; ++i)
            body += "<w:p xmlns:n" + std::to_string(i) + "=\"urn:n" + std::to_string(i) + "\"/>";
    else if (kind == QLatin1String("zeros"))
        return QByteArray(qsizetype(count) << 20, '\0');
    return Package(body);
}

} // namespace

// The process's peak resident memory since its start; getrusage would count what the parent
// held when it forked us.
double PeakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// Opens, pastes and saves `path` in this process, which did nothing else.
int Measure(const QString& path) {
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    QString outcome = QStringLiteral("joined");
    try {
        engine::wml::OpenOptions options;
        options.converter.clear();
        const engine::wml::Document source = engine::wml::Document::open(path, options);
        engine::wml::Document result = engine::wml::Document::blank();
        result.paste(source);
        result.save(dir.filePath(QStringLiteral("Joined.doc")));
    } catch (const engine::opc::Error& e) {
        outcome = QStringLiteral("refused: ") + e.description();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Processor time as well: on a busy machine the time that passes says little.
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("input %.1f MB, %.2f s (%.2f s of processor), peak %.0f MB, %s\n",
                double(QFileInfo(path).size()) / (1 << 20), double(timer.elapsed()) / 1000, cpu,
                PeakMegabytes(), qPrintable(outcome.left(160)));
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--measure")
        return Measure(QString::fromLocal8Bit(argv[2]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_hostile text|paragraphs|runs|namespaces|zeros COUNT\n");
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString path = dir.filePath(kind == QLatin1String("text") ? QStringLiteral("in.txt")
                                                                    : QStringLiteral("in.docx"));
    {
        QFile file(path);
        const QByteArray input = Input(kind, std::atol(argv[2]));
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            return 1;
    }
    std::printf("%s %s: ", argv[1], argv[2]);
    std::fflush(stdout);
    QProcess measure;
    measure.setProcessChannelMode(QProcess::ForwardedChannels);
    measure.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), path});
    measure.waitForFinished(-1);
    return measure.exitCode();
}
