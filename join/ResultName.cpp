#include "join/ResultName.h"

#include "frame/Settings.h"

#include <QCoreApplication>

namespace join {

namespace {
constexpr qsizetype LongestName = 255; // bytes, as the file system counts them
} // namespace

QString ResultNameProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("join::ResultName", "The result needs a name.");
    if (name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QLatin1Char('/')))
        return QStringLiteral("\"%1\" is not a file name: the result's name is a name alone, "
                              "without a folder.")
            .arg(name);
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate(
                "join::ResultName", "The result's name may not hold control characters.");
    if (name.toUtf8().size() > LongestName)
        return QCoreApplication::translate("join::ResultName",
                                           "The result's name is longer than %1 bytes.")
            .arg(LongestName);
    if (PdfNameFor(name) == name)
        return QStringLiteral("\"%1\" is the name of the PDF made beside the result.").arg(name);
    return {};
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
