#pragma once

// The lowest layer of every save: the only code that changes a saved file on disk. Whatever a
// save writes, the file under its name is at every instant a whole one, the one before the save
// or the one after it, for any program that reads it: a new file goes in by a rename (flushed
// first), and a save in place is made in a second, hidden copy of the file that then takes the
// name in one step. Nothing is ever written, played back or removed beside a file that is only
// read.
// Links are never written through, and a file that someone else changed while this process held
// it is left as it is.

#include "base/ResultLock.h"
#include "engine/opc/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace engine::opc::safefile {

// The record of the join that holds the file being written, when one does: its saves and reads
// fail once someone else's file has taken the name. Empty, or the join over: nothing to check.
using ResultWatch = std::weak_ptr<base::ResultRecord>;

struct Write {
    std::uint64_t offset;
    std::string_view bytes;
};

// Bytes the file already holds, written again elsewhere in it: a part moved without being held.
struct Copy {
    std::uint64_t from, to, size;
};

// Called before every change to a file on disk (each write, truncation, rename, removal): a test
// stops a save there, as a crash would, by throwing something that is no engine::opc::Error.
void setFaultHook(std::function<void()> hook);
// For tests: saves in place behave as on a file system that cannot exchange two names.
void setNameExchange(bool available);

// Opens the existing result at `path` for a save in place: never through a link, only a regular
// file. -1 when there is none to open; `info` gets its identity, from the descriptor.
int openForUpdate(const QString& path, struct stat& info);

// Removes what a join stopped by a kill left beside the result at `path` (its hidden copy, a
// new file not yet renamed), found under the working names of that result, each only when,
// opened without following a link, it is a regular file of this user no larger than a copy of
// the result can be and carries the working mark. Returns the names of those left alone.
QStringList clearLeftovers(const QString& path);

// The hidden copy of one result for the saves in place of one document there. It lags one save
// behind the file published under the result's name: a save first brings it up to date with
// the ranges the last save wrote, read from the published file, then makes its own writes in
// it, and exchanges the two names. The other copy is then the hidden one, and this save's
// ranges are kept for it. Removed with this object while it is still its own.
class SpareCopy {
public:
    SpareCopy() = default;
    ~SpareCopy();
    SpareCopy(const SpareCopy&) = delete;
    SpareCopy& operator=(const SpareCopy&) = delete;

    // `writes` over the file `published` at `path` (open for reading and writing, `before` its
    // identity from that descriptor), then its size set to `newSize`; the file published is
    // the same either way until the new one replaces it whole. `copies` are made first, in
    // order, a piece at a time; one may overlap its own source, and writes may cover sources,
    // but no copy may land on another's source or where a write goes. Returns the identity of
    // the file published now.
    struct stat saveInPlace(const QString& path, int published, const struct stat& before,
                            const std::vector<Write>& writes, std::uint64_t newSize,
                            const std::vector<Copy>& copies = {}, const ResultWatch& result = {});

private:
    struct Range {
        std::uint64_t offset, size;
    };
    // A new hidden copy of `published`, whole.
    void start(const QString& path, int published, const struct stat& before);
    // The ranges the last save wrote, from `published`.
    void catchUp(int published, const struct stat& before);
    void apply(const struct stat& before, const std::vector<Write>& writes, std::uint64_t newSize,
               const std::vector<Copy>& copies);
    // Gives the hidden copy the result's name; the file published before goes by `spare_`.
    void publish(int published, const struct stat& before);
    // A name for a new hidden copy, its file created; -1 when every name is taken.
    int create(const struct stat& before);
    // Closes the hidden copy, and removes it while its name is still its own.
    void drop();

    QString path_;
    ResultWatch watch_; // of the save under way
    int folder_ = -1;
    QByteArray result_, spare_; // names in the folder
    int fd_ = -1;
    // The file published when the ranges were written, which the hidden copy lags.
    std::uint64_t device_ = 0, inode_ = 0;
    std::vector<Range> pending_;
};

// A new file at `path`, through a temporary file and a rename: a link at `path` is refused, and
// the owner and mode of the file replaced are kept where permitted. The writes come in the order
// of their offsets; what lies between them is a hole. Returns the new file's identity.
struct stat replace(const QString& path, const std::vector<Write>& writes,
                    const ResultWatch& result = {});
// The same, with the writes handed to `write` one at a time by `produce`, so the bytes of a large
// file need not be held at once.
using Writer = std::function<void(const Write&)>;
struct stat replace(const QString& path, const std::function<void(const Writer& write)>& produce,
                    const ResultWatch& result = {});

// Fails when `info`, read from a descriptor of the file at `path`, is not the file the join
// watching it last wrote there.
void expectOwnResult(const ResultWatch& result, const QString& path, const struct stat& info);
// The same for the file at `path` as it is now.
void expectOwnResult(const ResultWatch& result, const QString& path);
// Records `info` as what the join watching the result last wrote there.
void wrote(const ResultWatch& result, const struct stat& info);

} // namespace engine::opc::safefile
