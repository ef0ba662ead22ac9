/*
 * Walks folder trees with POSIX calls and adds the documents found to the document list.
 * ReadFolder lists one folder's entries in natural order, and GetAttributes turns lstat and stat
 * results into Attribute bits. appendSubfolders extends a list of folder paths ending in a
 * separator level by level, recursing on the level it found. AppendFilesInFolderTree then lists
 * the files matching a pattern in each folder and adds those that pass its checks. Failures are
 * thrown as platform::Failure and reported or passed on by ErrorTrap steps; events are processed
 * between entries during long walks.
 */
#include "doclist/FolderWalk.h"

#include "base/FileStatus.h"
#include "doclist/DocumentList.h"
#include "doclist/NaturalOrder.h"
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "platform/Failure.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace doclist {

namespace {

// Permission errors map to PermissionDenied, missing paths to PathNotFound, and anything else to
// PathFileAccessError with the system's error text appended.
platform::Failure FailureFromErrno(int error, const QString& path) {
    const QString quoted = QStringLiteral(": \"%1\"").arg(path);
    switch (error) {
    case EACCES:
    case EPERM:
        return platform::Failure(
            QCoreApplication::translate("doclist::FolderWalk", "Permission denied") + quoted,
            platform::ErrorNumber::PermissionDenied);
    case ENOENT:
    case ENOTDIR:
        return platform::Failure(
            QCoreApplication::translate("doclist::FolderWalk", "Path not found") + quoted,
            platform::ErrorNumber::PathNotFound);
    default:
        return platform::Failure(
            QCoreApplication::translate("doclist::FolderWalk", "Path/File access error") + quoted +
                QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error))),
            platform::ErrorNumber::PathFileAccessError);
    }
}

// The order the user sees the folder in with a file manager.
bool ListsBefore(const QString& a, const QString& b) {
    return NaturallyBefore(a, b);
}

struct Listing {
    QStringList names;
    // Set when reading stopped early; the names read before stay.
    std::optional<platform::Failure> failure;
};

enum class Entries { Folders, All };

// One folder's entries in listing order. Names that do not survive decoding could not be
// opened again, so they are left out like the unrepresentable names of a narrow code page.
Listing ReadFolder(const QString& folder, Entries wanted) {
    Listing listing;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    if (dir == nullptr) {
        listing.failure = FailureFromErrno(errno, folder);
        return listing;
    }
    const int fd = ::dirfd(dir);
    for (;;) {
        // errno is cleared so the null that ends the listing can be told from a read error.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0)
                listing.failure = FailureFromErrno(errno, folder);
            break;
        }
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (wanted == Entries::Folders) {
            bool isFolder = entry->d_type == DT_DIR;
            // fstatat with no flags follows a link, so a link to a folder is listed as a folder;
            // IsEnterable later refuses to enter it.
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                isFolder = ::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
            }
            if (!isFolder)
                continue;
        }
        const QString name = QFile::decodeName(raw);
        // Example: bytes that are invalid in the locale's encoding decode to replacement
        // characters, encode back differently and are skipped.
        if (QFile::encodeName(name) != raw)
            continue;
        listing.names << name;
    }
    ::closedir(dir);
    // Sorted after reading, so the order does not depend on the order the file system returns.
    std::sort(listing.names.begin(), listing.names.end(), ListsBefore);
    return listing;
}

bool IsRootFolder(const QString& path) {
    // Any non-empty run of separators counts as the root.
    return !path.isEmpty() &&
           std::all_of(path.begin(), path.end(), [](QChar c) { return c == frame::Separator; });
}

// A link is never entered, so a tree that links back into itself still ends.
bool IsEnterable(const QString& folder, int attributes) {
    if (IsRootFolder(folder))
        return true;
    return attributes != Attribute::HiddenSystemDirectory &&
           attributes != Attribute::HiddenSystemDirectoryLink &&
           (attributes & Attribute::Link) == 0;
}

qsizetype ByteLength(const QString& text) {
    return QFile::encodeName(text).size();
}

// A folder whose content cannot be listed leaves the list it was found in.
void ForgetUnlistable(FolderList& folders, const QString& folder, const std::exception& error) {
    const auto* failure = dynamic_cast<const platform::Failure*>(&error);
    // Only permission and not-found failures drop the folder; other failures leave it in the list.
    if (failure == nullptr || (failure->number() != platform::ErrorNumber::PermissionDenied &&
                               failure->number() != platform::ErrorNumber::PathNotFound))
        return;
    const qsizetype position = folders.indexOf(folder);
    if (position >= 0)
        folders.removeAt(position);
}

bool IsAcceptableFolderName(const QString& name) {
    // Refused are names over MaxNameBytes when encoded, names with control characters or '?', and
    // the two dot entries.
    return ByteLength(name) <= MaxNameBytes && !HasUnusualCharacters(name) &&
           !name.contains(QLatin1Char('?')) && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

// Only names matching the extension's first three characters, as a short alternative name
// would: "*.doc" also finds "letter.docx".
bool MatchesAsShortName(const QString& name, const QString& pattern) {
    const qsizetype patternDot = pattern.lastIndexOf(QLatin1Char('.'));
    if (patternDot < 0)
        return false;
    const QString extension = pattern.mid(patternDot + 1);
    // Only a plain three-character extension in the pattern qualifies; "*.d?c" or "*.*" do not.
    if (extension.size() != 3 || extension.contains(QLatin1Char('*')) ||
        extension.contains(QLatin1Char('?')))
        return false;
    const qsizetype nameDot = name.lastIndexOf(QLatin1Char('.'));
    // Example: for pattern "*.doc" and name "letter.docx", the name's extension has four
    // characters, so "letter.doc" is matched instead and succeeds; "letter.do" fails this length
    // test.
    if (nameDot < 0 || name.size() - nameDot - 1 <= 3)
        return false;
    return MatchesPattern(name.left(nameDot + 4), pattern);
}

// Matches case-insensitively, '?' standing for one character and '*' for any run; on a mismatch it
// goes back to the last star and lets it take one more character.
bool Glob(const QString& name, const QString& pattern) {
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                          pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // Example: for "a.b.docx" against "*.docx", the star first takes nothing, then is
            // widened step by step until ".docx" lines up with the end of the name.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "*.doc*" accepts "a.doc".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

int HiddenBit(const QString& trimmedPath) {
    // Hidden means only that the file name starts with a dot.
    return frame::FileNameFromPath(trimmedPath).startsWith(QLatin1Char('.')) ? Attribute::Hidden
                                                                             : 0;
}

// The write bit of the user's own class, like a flag of the file: it holds for root too.
bool MayWrite(const struct stat& info) {
    // The owner is judged by the user bits alone, even when group or other bits would allow
    // writing.
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    // getgroups(0) gives the number of supplementary groups; a failure, -1, becomes an empty list.
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    // Shrinks to the count actually returned, which can differ from the first call's.
    groups.resize(static_cast<size_t>(std::max(count, 0)));
    if (info.st_gid == ::getegid() ||
        std::find(groups.begin(), groups.end(), info.st_gid) != groups.end())
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

} // namespace

// lstat describes the entry itself; for a link, stat describes its target, whose type and write
// bits are used. Throws FileNotFound for an empty or missing path, and other failures through
// FailureFromErrno.
int GetAttributes(const QString& path) {
    // A trailing separator would make the query follow a link.
    QString trimmed = path;
    // A lone separator is kept, so the root stays a single separator.
    while (trimmed.size() > 1 && trimmed.endsWith(frame::Separator))
        trimmed.chop(1);
    const QByteArray encoded = QFile::encodeName(trimmed);
    struct stat own {};
    if (trimmed.isEmpty() || ::lstat(encoded.constData(), &own) != 0) {
        const int error = trimmed.isEmpty() ? ENOENT : errno;
        if (error == ENOENT)
            throw platform::Failure(
                QCoreApplication::translate("doclist::FolderWalk", "File not found: \"%1\"")
                    .arg(path),
                platform::ErrorNumber::FileNotFound);
        throw FailureFromErrno(error, path);
    }
    int attributes = 0;
    struct stat target = own;
    if (S_ISLNK(own.st_mode)) {
        attributes |= Attribute::Link;
        // A dangling link is only a link.
        if (::stat(encoded.constData(), &target) != 0)
            return attributes | HiddenBit(trimmed);
    }
    // Directories get Directory and regular files Archive; other kinds get no type bit.
    if (S_ISDIR(target.st_mode))
        attributes |= Attribute::Directory;
    else if (S_ISREG(target.st_mode))
        attributes |= Attribute::Archive;
    if (!MayWrite(target))
        attributes |= Attribute::ReadOnly;
    return attributes | HiddenBit(trimmed);
}

// Appends to folders the subfolders of each entry, every level when recursive, in level order;
// each entry must end with a separator. Links and hidden system folders are not entered, names
// refused by IsAcceptableFolderName are not added, and dot-named folders are added only with
// HiddenFolders::Entered.
void appendSubfolders(FolderList& folders, bool recursive, platform::EventLoop& events,
                      frame::ErrorReporter& reporter, HiddenFolders hidden) {
    frame::ErrorTrap trap(reporter, frame::ReportLocation::FolderWalk);
    FolderList newFolders;
    bool listingStarted = false;

    // Entries removed on the way are still visited once; appending comes after the loop.
    const FolderList entries = folders;
    for (const QString& folder : entries) {
        // Before the first listing a failure is reported and the next action follows; from then
        // on it silently ends this entry.
        auto early = [&](int number, auto&& action) {
            try {
                action();
                return true;
            } catch (const std::exception& failure) {
                if (!listingStarted) {
                    trap.report(number, failure);
                    return true;
                }
                ForgetUnlistable(folders, folder, failure);
                return false;
            }
        };
        if (!base::IsFolderTrue(folder))
            continue;
        // Paths of MaxPathBytes or more encoded bytes are passed over without a report.
        if (ByteLength(folder) >= MaxPathBytes)
            continue;
        int attributes = 0;
        if (!early(112, [&] { attributes = GetAttributes(folder); }))
            continue;
        if (!early(114, [&] { events.processEvents(); }))
            continue;
        if (!IsEnterable(folder, attributes))
            continue;

        listingStarted = true;
        try {
            const Listing listing = ReadFolder(folder, Entries::Folders);
            for (const QString& name : listing.names) {
                events.processEvents();
                if (IsAcceptableFolderName(name) &&
                    (hidden == HiddenFolders::Entered || !name.startsWith(QLatin1Char('.'))))
                    newFolders << folder + name + frame::Separator;
            }
            // Subfolders read before a failure stay; the failure may then drop this folder from
            // the list.
            if (listing.failure)
                throw *listing.failure;
        } catch (const std::exception& failure) {
            ForgetUnlistable(folders, folder, failure);
        }
    }

    trap.step(150, [&] {
        // The recursive call extends newFolders itself, so afterwards it holds every deeper level
        // behind this one.
        if (recursive && !newFolders.isEmpty())
            appendSubfolders(newFolders, true, events, reporter, hidden);
    });
    for (const QString& found : newFolders) {
        if (!base::IsFolderTrue(found))
            continue;
        trap.step(156, [&] { events.processEvents(); });
        // ReadFolder also counts links to folders, so each found folder is checked again and only
        // enterable ones are appended.
        if (trap.test(158, [&] { return IsEnterable(found, GetAttributes(found)); }))
            trap.step(160, [&] { folders.append(found); });
    }
}

bool HasUnusualCharacters(const QString& text) {
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // C0 controls, DEL, the C1 controls and '?' count as unusual.
        if (code < 32 || (code >= 127 && code <= 159) || code == u'?')
            return true;
    }
    return false;
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    if (Glob(name, pattern))
        return true;
    // A final ".*" also matches a name without an extension.
    if (pattern.endsWith(QStringLiteral(".*")) && !name.contains(QLatin1Char('.')) &&
        Glob(name, pattern.chopped(2)))
        return true;
    return MatchesAsShortName(name, pattern);
}

QStringList ListFiles(const QString& folder, const QString& pattern) {
    QString prefix = folder;
    if (!prefix.endsWith(frame::Separator))
        prefix += frame::Separator;
    Listing listing = ReadFolder(prefix, Entries::All);
    if (listing.failure) {
        // A folder that is gone simply has no files.
        if (listing.failure->number() == platform::ErrorNumber::PathNotFound)
            return {};
        throw *listing.failure;
    }
    QStringList names;
    for (const QString& name : listing.names)
        if (MatchesPattern(name, pattern) && base::IsFile(prefix + name))
            names << name;
    return names;
}

void AppendFilesInFolderTree(const QString& folder, const QString& pattern,
                             doclist::DocumentList& list, platform::EventLoop& events,
                             frame::ErrorReporter& reporter, frame::ErrorTrap& steps,
                             HiddenFolders hidden) {
    FolderList folders;
    // The trailing separator gives the form that appendSubfolders expects and produces.
    steps.step(114, [&] { folders = FolderList{folder + frame::Separator}; });
    steps.step(116, [&] { appendSubfolders(folders, true, events, reporter, hidden); });
    for (const QString& entry : std::as_const(folders)) {
        QString current = entry;
        // Drops the trailing separator again; ListFiles and the path below add their own.
        steps.step(120, [&] { current.chop(1); });
        QStringList names;
        steps.step(122, [&] { names = ListFiles(current, pattern); });
        for (const QString& name : std::as_const(names)) {
            // Names starting with '~' are never added.
            if (name.startsWith(QLatin1Char('~')))
                continue;
            const QString path = current + frame::Separator + name;
            if (steps.test(132, [&] {
                    // Only an attribute value equal to HiddenArchive exactly is refused here; an
                    // accepted path is normalized before it is added.
                    return base::IsFile(path) && GetAttributes(path) != Attribute::HiddenArchive;
                }))
                steps.step(132, [&] { list.AddDocument(frame::NormalizePath(path)); });
        }
    }
}

} // namespace doclist
