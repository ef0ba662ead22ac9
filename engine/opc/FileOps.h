#pragma once

// The file operations the safe file's parts share: the fault hook that tests fail changes by,
// working names and their mark, exact reads and writes, flushes, and the step that swaps a new
// file in under a name.

#include "base/ResultLock.h"
#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::opc::safefile::fileops {

std::function<void()>& faultHook();

bool& nameExchange();

void beforeChange();

QString systemError(int error = errno);

Error cannotSave(const QString& path, const QString& why);

QByteArray native(const QString& path);

// Working files beside a result are hidden, and named in a space of their own that no user file
// takes by chance: `.NAME.quillary-KIND-RANDOM`. A fresh random part for every file, so that
// nothing planted under a name can block or slow a save.
QString workingPrefix(const QString& path);

QByteArray freshWorkingName(const QString& path, const char* kind);

QString inFolderOf(const QString& path, const QByteArray& name);

// How often a fresh name is drawn before a save gives up: only a folder that refuses new
// names fails every draw.
inline constexpr int NameDraws = 16;

// The attribute that marks a working file as Quillary's own, checked before it is removed.
inline constexpr char WorkingMark[] = "user.quillary";

inline constexpr char WorkingMarkValue[] = "working";

void markWorking(int fd);

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

void writeAll(int fd, std::uint64_t offset, std::string_view data);

void readExactly(int fd, std::uint64_t offset, char* out, std::size_t size);

// Appends `size` bytes of `fd` from `offset` to `out`.
void readAll(int fd, std::uint64_t offset, std::size_t size, std::string& out);

// The most of a result or of its journal held at once while bytes are moved between them.
inline constexpr std::size_t Piece = std::size_t(1) << 20;

// `size` bytes of `source` from `from` written to `target` at `to`, a piece at a time.
void copyBytes(int source, std::uint64_t from, int target, std::uint64_t to, std::uint64_t size);

void syncData(int fd);

// Makes a name just created or removed in the folder of `path` last.
void syncFolder(const QString& path);

void refuseLinksAndSpecialFiles(const QString& path, const struct stat& info);

// An unnamed file in the folder of `path`, else a named one beside it; `named` says which.
int createTemporary(const QString& path, QString& named);

// Gives the unnamed file `fd` a fresh name beside `path` and returns it.
QString publish(int fd, const QString& path);

// ---- what a join stopped by a kill may leave beside its result
QByteArray nameIn(const QString& path);

// Anything larger is not a copy of a result this size: no join adds more in one save than the
// largest document it opens.
std::uint64_t leftoverBound(int folder, const QByteArray& result);

bool sameFile(const struct stat& a, const struct stat& b);

// Whether `name` in `folder` is a file of `fd`.
bool namedFile(int folder, const QByteArray& name, int fd);

enum class Leftover { None, Removed, LeftAlone };

// Whether the file `fd` carries the mark of a working file. Where the file system keeps no
// attributes of users, what a working file holds stands for it: nothing yet, or a package.
bool markedWorking(int fd);

// Removes `name` in `folder` when, checked from the opened descriptor, it is a regular file of
// this user of at most `bound` bytes that carries the working mark. A pipe or a device is never
// opened.
Leftover clearLeftover(int folder, const QByteArray& name, std::uint64_t bound);

// Removes `name` in `folder` while it is still the file `fd` made there.
void removeOwn(int folder, const QByteArray& name, int fd);

// Copies `size` bytes of `source` from `offset` to the same offset of `target`, in the kernel
// where it can.
void copyRange(int source, int target, std::uint64_t offset, std::uint64_t size);

QString changedByOthersText(const QString& path);

[[noreturn]] void othersWon(const ResultWatch& result, const QString& path);

bool cannotExchange(int error);

// Puts the new file `fd`, named `fresh`, under `path`. The name is taken in one step that shows
// what it took: `old`, the file checked before the save, or nothing when `old` is null. Whatever
// else turns up there (another program's save since the check), or under `fresh` in place of the
// new file, is put back, so no file that is not the join's is ever clobbered.
void swapIn(const QString& fresh, const QString& path, int fd, const struct stat* old,
            const ResultWatch& result);

// Whether `fd`, a file published before, may be written again: no other name (a link someone
// made to the result) and no other open descriptor (a program that still reads it). A write
// lease is granted only then; it is let go at once, so no one's open ever waits on it, and a
// break in that instant is told by a signal that does nothing by default.
bool heldByNoOneElse(int fd);

} // namespace engine::opc::safefile::fileops
