/*
 * Supplies the program's object factory. New instances and document preparation are passed to the
 * wrapped engine factory. A request for the running word processor is answered by scanning the
 * process root. IsProcessRunning lists the numeric entries there and reads each one's status file
 * through ReadStatus. GetObject throws when no process of the current real user matches, and
 * otherwise returns an object that reports only its name.
 */
#include "join/DesktopObjectFactory.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace join {

namespace {

// Another program's instance: it can be seen, never driven.
class RunningWordProcessor : public Word::Application {
public:
    QString Name() const override { return QStringLiteral("Microsoft Word"); }
    void setDisplayAlerts(bool) override { refuse(); }
    Word::DocumentCollection& Documents() override { refuse(); }
    Word::SelectionObject& Selection() override { refuse(); }
    Word::Document& ActiveDocument() override { refuse(); }
    void Quit() override { refuse(); }

private:
    // Throws a failure with no error number, so every override except Name ends its call here;
    // being noreturn lets the overrides that return references compile without a return statement.
    [[noreturn]] static void refuse() {
        throw platform::Failure(QStringLiteral("The running word processor belongs to another "
                                               "program and cannot be driven from here"));
    }
};

// realUser stays empty when no Uid line could be read, and an empty optional never equals a uid_t,
// so such a process never matches.
struct ProcessStatus {
    QString name;
    std::optional<uid_t> realUser;
};

// "Name:" and the first (real) id of "Uid:" from a status file.
ProcessStatus ReadStatus(const QString& statusFile) {
    ProcessStatus status;
    QFile file(statusFile);
    // An unreadable status file gives an empty name and no user, which IsProcessRunning can never
    // match.
    if (!file.open(QIODevice::ReadOnly))
        return status;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Name:")) {
            status.name = QString::fromUtf8(line.mid(5).trimmed());
        } else if (line.startsWith("Uid:")) {
            bool ok = false;
            // The Uid line holds several ids separated by tabs; simplified turns them into single
            // spaces, so "Uid:\t1000\t1000\t1000\t1000" gives ids[0] == "1000", the real id.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            // A Uid line with nothing after it gives an empty value(0), toUInt then fails, and
            // realUser stays empty.
            const uint id = ids.value(0).toUInt(&ok);
            if (ok)
                status.realUser = static_cast<uid_t>(id);
        }
    }
    return status;
}

// Only all-digit entries such as "1234" count as process folders, so entries like "self" are
// skipped; the empty check is needed because all_of is true over an empty range.
bool IsProcessFolderName(const QString& name) {
    return !name.isEmpty() &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool IsProcessRunning(const QString& processName, uid_t user, const QString& processRoot) {
    const QStringList entries = QDir(processRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!IsProcessFolderName(entry))
            continue;
        const ProcessStatus status =
            ReadStatus(processRoot + QLatin1Char('/') + entry + QStringLiteral("/status"));
        // Both the name and the real user must match, and the first match ends the scan.
        if (status.name == processName && status.realUser == user)
            return true;
    }
    return false;
}

DesktopObjectFactory::DesktopObjectFactory(std::unique_ptr<Word::ObjectFactory> engine,
                                           QString processRoot)
    : engine_(std::move(engine)), processRoot_(std::move(processRoot)) {}

std::unique_ptr<Word::Application> DesktopObjectFactory::CreateObject(const QString& progId) {
    return engine_->CreateObject(progId);
}

std::unique_ptr<Word::Application> DesktopObjectFactory::GetObject(const QString& className) {
    // Only the word processor's class is looked up among running processes; every other class name
    // goes to the engine unchanged.
    if (className != Word::ProgId)
        return engine_->GetObject(className);
    // The failure carries the error number 429, and the search is limited to processes of the
    // calling user's real id.
    if (!IsProcessRunning(RunningWordProcessorName, ::getuid(), processRoot_))
        throw platform::Failure(QStringLiteral("No word processor of this user is running"), 429);
    return std::make_unique<RunningWordProcessor>();
}

} // namespace join
