#include "join/ResultName.h"

#include "frame/Settings.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

namespace join {

namespace {
constexpr qsizetype LongestName = 255; // bytes, as the file system counts them
// The working copies beside the result and its PDF add this much to their names (a dot before,
// ".quillary-spare-" and a random part of up to 13 characters after); a result whose working
// names the folder cannot hold fails every save.
constexpr qsizetype WorkingNameExtra = 30;
constexpr qsizetype LongestResultName = LongestName - WorkingNameExtra;

// How many bytes longer the PDF's name is than `name`'s (a name without an extension gains one).
qsizetype PdfNameGrowth(const QString& name) {
    return std::max<qsizetype>(0, PdfNameFor(name).toUtf8().size() - name.toUtf8().size());
}
} // namespace

QString ResultNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate(
            "join::ResultName", "The result needs a name, and spaces alone are not one.");
    if (name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QLatin1Char('/')))
        return QCoreApplication::translate("join::ResultName",
                                           "\"%1\" is not a file name: the result's name is a "
                                           "name alone, without a folder.")
            .arg(name);
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate(
                "join::ResultName", "The result's name may not hold control characters.");
    // What bytes that are no text turn into: the file would get another name than the one given.
    if (name.contains(QChar::ReplacementCharacter))
        return QCoreApplication::translate("join::ResultName",
                                           "The result's name is not valid text.");
    if (const qsizetype longest = LongestResultName - PdfNameGrowth(name);
        name.toUtf8().size() > longest)
        return QCoreApplication::translate(
                   "join::ResultName",
                   "The result's name is too long: Quillary keeps working copies beside the "
                   "result under slightly longer names, which the folder could not hold. Please "
                   "choose a name of at most %1 characters (fewer for letters outside A to Z).")
            .arg(longest);
    if (PdfNameFor(name) == name)
        return QCoreApplication::translate("join::ResultName",
                                           "\"%1\" is the name of the PDF made beside the result.")
            .arg(name);
    return {};
}

QString ResultPlaceProblem(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    const QString what =
        S_ISDIR(info.st_mode) ? QCoreApplication::translate("join::ResultName", "a folder")
        : S_ISLNK(info.st_mode)
            ? QCoreApplication::translate("join::ResultName", "a link")
            : QCoreApplication::translate("join::ResultName", "a special file, not a document");
    return QCoreApplication::translate(
               "join::ResultName",
               "\"%1\" in the output folder is %2, so the result cannot be saved under that name. "
               "Please choose another name for the result or another output folder.")
        .arg(path.section(QLatin1Char('/'), -1), what);
}

QString PdfNameFor(const QString& resultName) {
    const qsizetype dot = resultName.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? resultName.left(dot) : resultName) + QStringLiteral(".pdf");
}

QString LoadResultName(platform::SettingsStore& store) {
    const QString name = frame::GetSetting(store, ResultNameKey, DefaultResultName);
    return ResultNameProblem(name).isEmpty() ? name : DefaultResultName;
}

void SaveResultName(platform::SettingsStore& store, const QString& name) {
    frame::SaveSetting(store, ResultNameKey, name);
}

} // namespace join
