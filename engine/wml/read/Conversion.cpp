#include "engine/wml/read/Conversion.h"

#include "base/TemporaryFolders.h"

#include "engine/opc/Error.h"
#include "engine/wml/read/OfficeRun.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <thread>
#include <unistd.h>

namespace engine::wml::conversion {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

QString findConverter(const OpenOptions& options) {
    return options.converter.isEmpty() ? QString()
                                       : QStandardPaths::findExecutable(options.converter);
}

// The input goes by a neutral name, so nothing in its name can act as an option.
QString neutralInputName(const QString& path, std::size_t index) {
    return QStringLiteral("input%1.").arg(index) +
           QFileInfo(path).suffix().toLower().remove(
               QRegularExpression(QStringLiteral("[^a-z0-9]")));
}

QString outputOf(const QTemporaryDir& work, const QString& input) {
    return QDir(work.filePath(QStringLiteral("out")))
        .filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".docx"));
}

QByteArray readConverted(const QTemporaryDir& work, const QString& input) {
    QFile result(outputOf(work, input));
    if (!result.open(QIODevice::ReadOnly) || result.size() == 0)
        return {};
    return result.readAll();
}

// The lock file LibreOffice keeps beside a file while it writes it.
QString lockOf(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

opc::Error tooLong(const QString& path, milliseconds timeout) {
    return opc::Error(opc::ErrorKind::CannotConvert,
                      QStringLiteral("The document \"%1\" cannot be converted: LibreOffice took "
                                     "longer than %2 seconds and was stopped.")
                          .arg(path)
                          .arg(double(timeout.count()) / 1000.0));
}

// One converter run for all `inputs` (files in `work`), results in work/out, in the order of the
// inputs. The exit code says nothing: callers judge by the output files.
class ConverterRun {
public:
    ConverterRun(const QString& converter, const QTemporaryDir& work, bool html,
                 const QStringList& inputs)
        : run_(converter, work.filePath(QStringLiteral("profile")),
               arguments(work.filePath(QStringLiteral("out")), html, inputs)) {}

    bool started() const { return run_.started(); }
    // Ended by a signal or with an error status: the inputs it did not reach are not its fault.
    bool crashed() const { return run_.crashed(); }
    // Whether the converter has ended, after waiting at most `wait` for it.
    bool ended(milliseconds wait) { return run_.ended(wait); }
    // Ends the converter with every helper it started.
    void stop() { run_.stop(); }

private:
    static QStringList arguments(const QString& out, bool html, const QStringList& inputs) {
        QDir().mkpath(out);
        QStringList arguments;
        // Web pages open as text documents, not as web pages that have no word-processing export.
        if (html)
            arguments << QStringLiteral("--infilter=HTML (StarWriter)");
        arguments << QStringLiteral("--convert-to") << QStringLiteral("docx:MS Word 2007 XML")
                  << QStringLiteral("--outdir") << out << inputs;
        return arguments;
    }

    OfficeRun run_;
};

// ---- a list converted ahead

struct Item {
    Request request;
    qint64 size = -1;
    QDateTime modified;
    enum class State { Waiting, Converting, Converted, Failed, TooLong } state = State::Waiting;
    QByteArray package;

    bool over() const { return state != State::Waiting && state != State::Converting; }
    bool sameFile(const QFileInfo& info) const {
        return size == info.size() && modified == info.lastModified();
    }
};

// Below this many files a second converter costs more to start than it saves.
constexpr std::size_t FilesPerConverter = 16;
constexpr milliseconds Poll{50};

// Time the processors spent busy and in all since they started, from the kernel's counters.
struct CpuTimes {
    double busy = 0, total = 0;
};

std::optional<CpuTimes> cpuTimes() {
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    if (fields.size() < 6 || fields[0] != "cpu")
        return std::nullopt;
    CpuTimes times;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const double ticks = fields[i].toDouble();
        times.total += ticks;
        if (i != 4 && i != 5) // idle, waiting for input or output
            times.busy += ticks;
    }
    return times;
}

// Cores, at most four, less those other programs keep busy now: a converter without a core of
// its own only takes time from the others. Measured over a tenth of a second rather than read
// from the load average, which still counts work that ended up to a minute ago.
std::size_t freeCores() {
    const int cores = std::clamp(QThread::idealThreadCount(), 1, 4);
    const int online = std::max(QThread::idealThreadCount(), 1);
    const std::optional<CpuTimes> before = cpuTimes();
    std::this_thread::sleep_for(milliseconds(100));
    const std::optional<CpuTimes> after = cpuTimes();
    double busyCores = 0;
    if (before && after && after->total > before->total)
        busyCores = online * (after->busy - before->busy) / (after->total - before->total);
    else if (::getloadavg(&busyCores, 1) != 1)
        busyCores = 0;
    return std::size_t(std::clamp(cores - int(busyCores + 0.5), 1, cores));
}

// Converters, one per free core at most, that take the files of one queue in list order, a share at
// a time: a converter start costs seconds, so the first shares split the list evenly and only
// what a stopped converter left is shared out again.
class Pool {
public:
    Pool(const std::vector<Request>& requests, const OpenOptions& options, Pool* earlier)
        : options_(options), converter_(findConverter(options)) {
        for (const Request& request : requests) {
            if (index_.contains(request.path))
                continue;
            const QFileInfo info(request.path);
            Item item{request, info.size(), info.lastModified(), Item::State::Waiting, {}};
            if (earlier)
                earlier->adopt(item);
            index_.insert(request.path, items_.size());
            if (!item.over())
                queue_.push_back(items_.size());
            items_.push_back(std::move(item));
        }
        if (converter_.isEmpty()) {
            for (Item& item : items_)
                if (!item.over())
                    item.state = Item::State::Failed; // converted, and reported, when opened
            queue_.clear();
        }
        // The cores are measured only when more than one converter could use them.
        const std::size_t wanted = queue_.size() / FilesPerConverter;
        const std::size_t workers =
            queue_.empty() ? 0 : std::clamp<std::size_t>(wanted, 1, wanted > 1 ? freeCores() : 1);
        idle_ = workers;
        for (std::size_t w = 0; w < workers; ++w)
            threads_.emplace_back([this] { work(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        for (std::thread& thread : threads_)
            thread.join();
    }

    bool ready(const QString& path) {
        std::lock_guard lock(mutex_);
        const auto at = index_.find(path);
        return at == index_.end() || items_[*at].over();
    }

    QByteArray take(const QString& path) {
        std::unique_lock lock(mutex_);
        const auto at = index_.find(path);
        if (at == index_.end())
            return {};
        const Item& item = items_[*at];
        changed_.wait(lock, [&] { return item.over(); });
        if (!item.sameFile(QFileInfo(path)))
            return {};
        if (item.state == Item::State::TooLong)
            throw tooLong(path, options_.conversionTimeout);
        return item.package;
    }

private:
    // What an earlier list converted of the same file, unchanged since.
    void adopt(Item& item) {
        std::lock_guard lock(mutex_);
        const auto at = index_.find(item.request.path);
        if (at == index_.end())
            return;
        const Item& before = items_[*at];
        if (before.state == Item::State::Converted && before.sameFile(QFileInfo(item.request.path)))
            item = before;
    }

    void work() {
        QTemporaryDir work(base::TemporaryFolderTemplate()); // the profile, the inputs and the
                                                             // outputs of this converter
        for (std::vector<std::size_t> share = nextShare(false); !share.empty();
             share = nextShare(true))
            convert(share, work);
    }

    // An even share of what waits for each converter not busy, this one among them.
    std::vector<std::size_t> nextShare(bool finishedOne) {
        std::lock_guard lock(mutex_);
        if (finishedOne)
            ++idle_;
        std::vector<std::size_t> share;
        if (stopping_ || queue_.empty())
            return share;
        const std::size_t size = (queue_.size() + idle_ - 1) / idle_;
        --idle_;
        // One input filter per run.
        while (!queue_.empty() && share.size() < size &&
               (share.empty() ||
                items_[queue_.front()].request.html == items_[share.front()].request.html)) {
            share.push_back(queue_.front());
            queue_.pop_front();
            items_[share.back()].state = Item::State::Converting;
        }
        return share;
    }

    void finish(std::size_t index, Item::State state, QByteArray package = {}) {
        {
            std::lock_guard lock(mutex_);
            items_[index].state = state;
            items_[index].package = std::move(package);
        }
        changed_.notify_all();
    }

    // The output of input `k` of `share` taken, and both files removed.
    void collect(const std::vector<std::size_t>& share, const QStringList& inputs, std::size_t k,
                 const QTemporaryDir& work) {
        QByteArray package = readConverted(work, inputs[int(k)]);
        QFile::remove(outputOf(work, inputs[int(k)]));
        QFile::remove(inputs[int(k)]);
        finish(share[k], package.isEmpty() ? Item::State::Failed : Item::State::Converted,
               std::move(package));
    }

    void convert(const std::vector<std::size_t>& share, const QTemporaryDir& work) {
        QStringList inputs;
        std::vector<std::size_t> copied;
        for (const std::size_t i : share) {
            const QString input = work.filePath(neutralInputName(items_[i].request.path, i));
            if (work.isValid() && QFile::copy(items_[i].request.path, input)) {
                inputs << input;
                copied.push_back(i);
            } else
                finish(i, Item::State::Failed);
        }
        if (copied.empty())
            return;
        ConverterRun run(converter_, work, items_[copied.front()].request.html, inputs);
        // Outputs appear in the order of the inputs, each written while it is there: an input is
        // done once a later output appears, or the run ends. The time limit holds for each input.
        std::size_t done = 0, written = 0; // inputs taken; inputs up to the last output seen
        auto progressAt = Clock::now();
        while (done < copied.size()) {
            const bool ended = run.ended(Poll);
            for (std::size_t k = copied.size(); k > written; --k)
                if (QFileInfo::exists(outputOf(work, inputs[int(k - 1)]))) {
                    written = k;
                    progressAt = Clock::now();
                    break;
                }
            for (; done + 1 < written || (ended && done < written); ++done)
                collect(copied, inputs, done, work);
            if (ended)
                return ranOut(copied, inputs, done, run.crashed());
            if (stopping())
                return leave(copied, inputs, done);
            if (Clock::now() - progressAt > options_.conversionTimeout) {
                run.stop();
                return overran(copied, inputs, done, written, work);
            }
        }
    }

    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    // A run that ended with inputs left without output. A converter may end early with no error
    // after converting some, so they go back to the front of the queue for the next run rather
    // than one start each when opened. After a crash, or a run that converted none of them, the
    // first is the one it could not get past: that one failed.
    void ranOut(const std::vector<std::size_t>& copied, const QStringList& inputs, std::size_t done,
                bool crashed) {
        if (done == copied.size())
            return;
        if (!crashed && done > 0)
            return requeue(copied, inputs, done);
        QFile::remove(inputs[int(done)]);
        finish(copied[done], Item::State::Failed);
        requeue(copied, inputs, done + 1);
    }

    // A converter stopped at the time limit: the input it hung on is the one after its last
    // output, or that one while the converter still held it open to write; the inputs after go
    // back to the front of the queue.
    void overran(const std::vector<std::size_t>& copied, const QStringList& inputs,
                 std::size_t done, std::size_t written, const QTemporaryDir& work) {
        std::size_t hung = written;
        if (written > 0 && QFileInfo::exists(lockOf(outputOf(work, inputs[int(written - 1)]))))
            hung = written - 1;
        for (; done < hung; ++done)
            collect(copied, inputs, done, work);
        if (hung < copied.size()) {
            QFile::remove(inputs[int(hung)]);
            finish(copied[hung], Item::State::TooLong);
        }
        requeue(copied, inputs, hung + 1);
    }

    void requeue(const std::vector<std::size_t>& copied, const QStringList& inputs,
                 std::size_t from) {
        for (std::size_t k = from; k < copied.size(); ++k)
            QFile::remove(inputs[int(k)]);
        {
            std::lock_guard lock(mutex_);
            for (std::size_t k = copied.size(); k-- > from;) {
                items_[copied[k]].state = Item::State::Waiting;
                queue_.push_front(copied[k]);
            }
        }
        changed_.notify_all();
    }

    // Inputs this run leaves unconverted: each is converted on its own, and reported, when it is
    // opened.
    void leave(const std::vector<std::size_t>& copied, const QStringList& inputs,
               std::size_t done) {
        for (; done < copied.size(); ++done) {
            QFile::remove(inputs[int(done)]);
            finish(copied[done], Item::State::Failed);
        }
    }

    const OpenOptions options_;
    const QString converter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Item> items_;
    QHash<QString, std::size_t> index_;
    std::deque<std::size_t> queue_;
    std::size_t idle_ = 0; // converters between shares
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

std::unique_ptr<Pool>& pool() {
    static std::unique_ptr<Pool> current;
    return current;
}

} // namespace

QByteArray convertNow(const QString& path, bool html, const OpenOptions& options) {
    const QString converter = findConverter(options);
    if (converter.isEmpty())
        throw opc::Error(
            opc::ErrorKind::CannotConvert,
            QStringLiteral("The document \"%1\" is in a format Quillary reads only through "
                           "LibreOffice, which is not installed.")
                .arg(path));
    QTemporaryDir work(base::TemporaryFolderTemplate());
    if (!work.isValid())
        throw opc::Error(
            opc::ErrorKind::CannotConvert,
            QStringLiteral("The document \"%1\" cannot be converted: no temporary folder.")
                .arg(path));
    const QString input = work.filePath(neutralInputName(path, 0));
    if (!QFile::copy(path, input))
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("The document \"%1\" cannot be read.").arg(path));
    ConverterRun run(converter, work, html, {input});
    if (!run.started())
        throw opc::Error(
            opc::ErrorKind::CannotConvert,
            QStringLiteral("The document \"%1\" cannot be converted: LibreOffice does not start.")
                .arg(path));
    if (!run.ended(options.conversionTimeout)) {
        run.stop();
        throw tooLong(path, options.conversionTimeout);
    }
    QByteArray converted = readConverted(work, input);
    if (converted.isEmpty())
        throw opc::Error(
            opc::ErrorKind::CannotConvert,
            QStringLiteral(
                "The document \"%1\" cannot be converted: LibreOffice could not read it.")
                .arg(path));
    return converted;
}

void start(const std::vector<Request>& requests, const OpenOptions& options) {
    auto next = std::make_unique<Pool>(requests, options, pool().get());
    pool() = std::move(next); // the earlier one stops
}

bool ready(const QString& path) {
    return !pool() || pool()->ready(path);
}

QByteArray take(const QString& path) {
    return pool() ? pool()->take(path) : QByteArray();
}

void stop() {
    pool().reset();
}

} // namespace engine::wml::conversion
