#pragma once

// The batch join with the real document engine, a process-local clipboard and an event pump the
// test can act from, so faults land between two documents of one join.

#include "engine/opc/Error.h"
#include "engine/wml/Document.h"
#include "join/BatchJoin.h"
#include "join/EngineAutomation.h"
#include "support/Fakes.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace reliability {

struct JoinRun {
    int exitCode = -1;
    QString err;
    // The error reports, each as the report's first line (the failure's description).
    QStringList failures;
    // How long the join slept waiting for the clipboard.
    int slept = 0;
};

// `onDocument(i)` runs at the event pump before document i (from 1) is copied.
inline JoinRun Join(join::JoinRequest request, const std::function<void(int)>& onDocument = {}) {
    fakes::Clipboard clipboard;
    fakes::EventLoop events;
    int document = 0;
    events.onPump = [&] {
        ++document;
        if (onDocument)
            onDocument(document);
    };
    const std::unique_ptr<join::automation::ObjectFactory> word =
        join::CreateEngineObjectFactory(clipboard);
    JoinRun run;
    QTextStream errStream(&run.err);
    run.exitCode = join::RunBatchJoin(std::move(request), *word, clipboard, events, errStream);
    errStream.flush();
    run.slept = events.slept;
    // A report is its description, the location line, and a blank line after it.
    const QStringList lines = run.err.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].startsWith(QStringLiteral("in Folionex")))
            run.failures << lines[i];
    return run;
}

inline JoinRun Join(const QString& outputFolder, const QStringList& documents,
                    const std::function<void(int)>& onDocument = {}) {
    return Join({.outputFolder = outputFolder, .pageBreaks = true, .documents = documents},
                onDocument);
}

// A document whose text is `text`, one paragraph per line.
inline void WriteDocument(const QString& path, const QString& text) {
    engine::wml::Document::fromText(text).save(path);
}

// Small documents in `folder`, a.docx holding "alpha", b.docx "bravo", c.docx "charlie".
inline QStringList WriteAlphaBravoCharlie(const QString& folder) {
    QStringList paths;
    for (const QString& text :
         {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie")}) {
        paths << QDir(folder).filePath(text.left(1) + QStringLiteral(".docx"));
        WriteDocument(paths.last(), text);
    }
    return paths;
}

inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The final message of a join that left `leftOut` out of `count` documents.
inline QString DoneMessage(const QStringList& leftOut, int count) {
    if (leftOut.isEmpty())
        return QStringLiteral("Done.\n");
    return QStringLiteral("Done.\n\n%1 of %2 documents were joined. Left out:\n%3\n")
        .arg(count - leftOut.size())
        .arg(count)
        .arg(leftOut.join(QLatin1Char('\n')));
}

// The result's text, or the reason it does not open.
inline QString TextOf(const QString& path) {
    try {
        return engine::wml::Document::open(path).plainText();
    } catch (const engine::opc::Error& e) {
        return QStringLiteral("<does not open: %1>").arg(e.description());
    }
}

// Files left in a folder besides the result: a half-written temporary would show here.
inline QStringList Leftovers(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("Joined.doc"));
    return names;
}

} // namespace reliability
