#pragma once

// The program's object factory: new instances come from the factory it wraps (the document
// engine); the running instance is a word processor of the same user already running here.

#include "join/WordAutomation.h"

#include <sys/types.h>

namespace join {

// The process name a running word processor shows.
inline const QString RunningWordProcessorName = QStringLiteral("soffice.bin");

// True when a process of that name runs under that real user id. `processRoot` is the
// process file system (tests give a folder of their own).
bool IsProcessRunning(const QString& processName, uid_t user,
                      const QString& processRoot = QStringLiteral("/proc"));

class DesktopObjectFactory : public Word::ObjectFactory {
public:
    explicit DesktopObjectFactory(std::unique_ptr<Word::ObjectFactory> engine,
                                  QString processRoot = QStringLiteral("/proc"));

    std::unique_ptr<Word::Application> CreateObject(const QString& progId) override;
    // For "Word.Application": an object that answers only its name, and only when one runs.
    std::unique_ptr<Word::Application> GetObject(const QString& className) override;
    void PrepareDocuments(const QStringList& fileNames) override {
        engine_->PrepareDocuments(fileNames);
    }
    void FinishDocument(const QString& fileName) override { engine_->FinishDocument(fileName); }

private:
    std::unique_ptr<Word::ObjectFactory> engine_;
    QString processRoot_;
};

} // namespace join
