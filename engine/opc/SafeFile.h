#pragma once

// The lowest layer of every save: the only code that changes a saved file on disk. Whatever a
// save writes, the file is at every instant either the one before the save or the one after it:
// a new file goes in by a rename (flushed first), and a save in place first puts what it
// overwrites in an undo journal beside the file, which the next open or save plays back if the
// process died before the save finished.
// Links are never written through, and a file that someone else changed while this process held
// it is left as it is.

#include "engine/opc/Error.h"

#include <cstdint>
#include <functional>
#include <QString>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace engine::safefile {

struct Write {
    std::uint64_t offset;
    std::string_view bytes;
};

// Bytes the file already holds, written again elsewhere in it: a part moved without being held.
struct Copy {
    std::uint64_t from, to, size;
};

// The file on disk is not the one this process last wrote there.
class ChangedByOthers : public Error {
public:
    using Error::Error;
};

// Called before every change to a file on disk (each write, truncation, rename, removal): a test
// stops a save there, as a crash would, by throwing something that is no engine::Error.
void setFaultHook(std::function<void()> hook);

// The undo journal of the file at `path`.
QString journalOf(const QString& path);

// Puts back the file at `path` as it was before a save in place that did not finish, and removes
// a journal that does not apply. Leaves a journal alone while another process holds the result.
void recover(const QString& path);

// Opens the existing result at `path` for a save in place: never through a link, only a regular
// file. -1 when there is none to open; `info` gets its identity, from the descriptor.
int openForUpdate(const QString& path, struct stat& info);

// The undo journal of one result for the saves in place of one document there: a single file,
// kept open and emptied after each save instead of created and removed each time (a save then
// costs the folder nothing). Removed with this object when it is empty and still its own.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // `writes` into `fd`, the file at `path` as `before` describes it, then its size set to
    // `newSize`. `copies` are made first, in order, a piece at a time; one may overlap its own
    // source, and writes may cover sources, but no copy may land on another's source or where a
    // write goes.
    void writeInPlace(const QString& path, int fd, const struct stat& before,
                      const std::vector<Write>& writes, std::uint64_t newSize,
                      const std::vector<Copy>& copies = {});

private:
    // The journal file of `path`, open and empty; opened again when its name went away.
    int file(const QString& path);
    void close();

    QString path_;
    int fd_ = -1;
};

// A new file at `path`, through a temporary file and a rename: a link at `path` is refused, and
// the owner and mode of the file replaced are kept where permitted. The writes come in the order
// of their offsets; what lies between them is a hole. Returns the new file's identity.
struct stat replace(const QString& path, const std::vector<Write>& writes);
// The same, with the writes handed to `write` one at a time by `produce`, so the bytes of a large
// file need not be held at once.
using Writer = std::function<void(const Write&)>;
struct stat replace(const QString& path, const std::function<void(const Writer& write)>& produce);

// Fails when `info`, read from a descriptor of the file at `path`, is not the file this process
// last wrote there while it holds the result's lock.
void expectOwnResult(const QString& path, const struct stat& info);
// The same for the file at `path` as it is now.
void expectOwnResult(const QString& path);
// Records `info` as what this process last wrote at `path`, when it holds the result's lock.
void wrote(const QString& path, const struct stat& info);

} // namespace engine::safefile
