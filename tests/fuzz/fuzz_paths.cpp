// The path helpers and the wildcard match on any text: the first byte picks UTF-8 or raw UTF-16
// (lone surrogates included); a NUL character splits a file name from a pattern.

#include "doclist/FolderWalk.h"
#include "frame/Paths.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <QString>
#include <vector>

namespace {

// Aborting instead of returning makes the fuzzer count the input as a crash and keep it, with the
// broken property printed on stderr first.
void Check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "property broken: %s\n", what);
        abort();
    }
}

const QChar Sep = frame::Separator;

// Lengths of the separator runs, in order.
std::vector<qsizetype> SeparatorRuns(const QString& text) {
    std::vector<qsizetype> runs;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != Sep) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == Sep)
            ++end;
        runs.push_back(end - i);
        i = end;
    }
    return runs;
}

// The text is taken by value, so remove() strips every separator from a copy and leaves the
// caller's string as it was.
QString WithoutSeparators(QString text) {
    return text.remove(Sep);
}

// Three properties of NormalizePath: only separators are removed, each run of separators survives
// as a run, and each run is shortened to half its length rounded up.
void CheckNormalizePath(const QString& path) {
    const QString normal = frame::NormalizePath(path);
    Check(WithoutSeparators(normal) == WithoutSeparators(path), "only separators go");
    const std::vector<qsizetype> before = SeparatorRuns(path), after = SeparatorRuns(normal);
    Check(before.size() == after.size(), "no run vanishes or appears");
    for (std::size_t i = 0; i < before.size(); ++i)
        Check(after[i] == (before[i] + 1) / 2, "a run of n becomes n/2 rounded up");
    // This shortcut looks for two slashes in a row, so it checks the unchanged case only for paths
    // with no such pair.
    if (!path.contains(QStringLiteral("//")))
        Check(normal == path, "nothing doubled, nothing changed");
}

// The name may be empty: for "a/" it is "", which ends the path, and path[1] is the separator
// before it.
void CheckFileNameFromPath(const QString& path) {
    const QString name = frame::FileNameFromPath(path);
    Check(!name.contains(Sep), "a name holds no separator");
    Check(path.endsWith(name), "the name ends the path");
    // The size comparison keeps the index at zero or above; for "a/b/c" the name is "c" and
    // path[3] is the separator.
    if (path.contains(Sep))
        Check(path.size() > name.size() && path[path.size() - name.size() - 1] == Sep,
              "a separator stands right before the name");
    else
        Check(name == path, "a path without separators is its own name");
}

// Flags C0 controls, DEL and the C1 controls (0x7f to 0x9f), plus '?'; this is the reference that
// HasUnusualCharacters is checked against.
bool Unusual(QChar c) {
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || c == QLatin1Char('?');
}

void CheckHasUnusualCharacters(const QString& text) {
    bool any = false;
    for (const QChar c : text)
        any = any || Unusual(c);
    Check(doclist::HasUnusualCharacters(text) == any, "unusual iff some character is");
    // Splitting at half also covers the empty text and one-character texts, where one part is
    // empty.
    const qsizetype half = text.size() / 2;
    Check(doclist::HasUnusualCharacters(text) == (doclist::HasUnusualCharacters(text.left(half)) ||
                                                  doclist::HasUnusualCharacters(text.mid(half))),
          "unusual text splits into an unusual part");
}

// The whole-table match, as a reference for the matcher's backtracking.
bool TableMatch(const QString& name, const QString& pattern) {
    const qsizetype n = name.size(), m = pattern.size();
    std::vector<char> row(std::size_t(n) + 1, 0), next(std::size_t(n) + 1, 0);
    row[0] = 1;
    for (qsizetype j = 1; j <= n; ++j)
        row[std::size_t(j)] = 0;
    for (qsizetype p = 0; p < m; ++p) {
        const QChar pc = pattern[p];
        // The reset clears next[0] for characters other than '*', which must each take up one
        // character of the name and so can never match the empty prefix.
        next.assign(std::size_t(n) + 1, 0);
        if (pc == QLatin1Char('*')) {
            char reach = 0;
            for (qsizetype j = 0; j <= n; ++j) {
                reach = reach || row[std::size_t(j)];
                next[std::size_t(j)] = reach;
            }
        } else {
            for (qsizetype j = 1; j <= n; ++j)
                next[std::size_t(j)] =
                    row[std::size_t(j) - 1] &&
                    (pc == QLatin1Char('?') || pc.toCaseFolded() == name[j - 1].toCaseFolded());
        }
        row.swap(next);
    }
    return row[std::size_t(n)] != 0;
}

// Beyond the comparison with the table, "*" and "*.*" must match any name, and a name with no
// wildcards must match itself.
void CheckMatchesPattern(const QString& name, const QString& pattern) {
    const bool matches = doclist::MatchesPattern(name, pattern);
    const bool reference = TableMatch(name, pattern);
    // The extra rules (".*" on a name without one, short names) all need a dot in the pattern.
    if (!pattern.contains(QLatin1Char('.')))
        Check(matches == reference, "match agrees with the reference");
    else if (reference)
        Check(matches, "a reference match is a match");
    Check(doclist::MatchesPattern(name, QStringLiteral("*")), "* matches every name");
    Check(doclist::MatchesPattern(name, QStringLiteral("*.*")), "*.* matches every name");
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        Check(doclist::MatchesPattern(name, name), "a plain name matches itself");
}

} // namespace

// The low bit of the first byte picks raw UTF-16, where an odd trailing byte is dropped by the
// halving, or UTF-8 for the rest of the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    QString text;
    if ((data[0] & 1) != 0) {
        // Copying into a char16_t vector gives the units proper alignment, which the input bytes
        // need not have.
        std::vector<char16_t> units(std::size_t(length / 2));
        // With no units, data() may be null, and memcpy must not get a null pointer even for zero
        // bytes.
        if (!units.empty())
            std::memcpy(units.data(), bytes, units.size() * sizeof(char16_t));
        text = QString::fromUtf16(units.data(), qsizetype(units.size()));
    } else {
        text = QString::fromUtf8(bytes, length);
    }

    CheckNormalizePath(text);
    CheckFileNameFromPath(text);
    CheckHasUnusualCharacters(text);

    // Without a NUL the whole text is the name and the pattern is empty.
    const qsizetype split = text.indexOf(QChar(0));
    const QString name = split < 0 ? text : text.left(split);
    const QString pattern = split < 0 ? QString() : text.mid(split + 1);
    CheckMatchesPattern(name, pattern);
    return 0;
}
