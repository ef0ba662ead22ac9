/*
 * Finds which listed documents are the result file itself and, when there are any, copies the
 * result into a temporary folder before the join can overwrite it. NamesOfResult does the matching
 * for both ResultNameClash and ResultAside. The constructor records the matching names together
 * with either the copy or the reason there is none. source() later maps each document to the file
 * to read, and throws for a result name that has no copy. The copy lives as long as the
 * ResultAside's temporary folder.
 */
#include "join/ResultAside.h"

#include "base/FileStamp.h"
#include "base/TemporaryFolders.h"
#include "join/ResultName.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace join {

namespace {

// A missing file never matches, not even another missing one, so identity is only compared between
// files that exist.
bool SameFile(const base::FileStamp& a, const base::FileStamp& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// Relative paths are made absolute against the working directory, and "." and ".." parts are
// folded away before two names are compared.
QString CleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList NamesOfResult(const QStringList& documents, const QString& resultPath) {
    // The result is stamped once, so every document is compared against the same identity; matches
    // keep the documents' order, and a name listed twice is returned twice.
    const base::FileStamp result = base::StampOf(resultPath);
    QStringList names;
    for (const QString& document : documents)
        if (result.exists ? SameFile(base::StampOf(document), result)
                          : CleanAbsolute(document) == CleanAbsolute(resultPath))
            names << document;
    return names;
}

QString ResultNameClash(const QStringList& documents, const QString& resultPath,
                        const QString& resultName) {
    if (resultName == DefaultResultName)
        return {};
    const QStringList names = NamesOfResult(documents, resultPath);
    if (names.isEmpty())
        return {};
    return QCoreApplication::translate(
               "join::ResultAside",
               "The result's name \"%1\" names %2, one of the documents to join, which the result "
               "would replace. Choose another name for the result.")
        .arg(resultName, names.first());
}

ResultAside::ResultAside(const QStringList& documents, const QString& resultPath) {
    // Which names stand for the result is settled now: its first save gives it a new identity.
    const base::FileStamp result = base::StampOf(resultPath);
    for (const QString& document : NamesOfResult(documents, resultPath))
        namesOfResult_.insert(document);
    if (namesOfResult_.isEmpty())
        return;
    // These names matched by path alone, so there is no file to copy; source() throws for each of
    // them with this reason.
    if (!result.exists) {
        failure_ = QCoreApplication::translate("join::ResultAside",
                                               "it did not exist when the join started");
        return;
    }
    folder_ = std::make_unique<QTemporaryDir>(base::TemporaryFolderTemplate());
    QFile file(resultPath);
    const QString copy = folder_->filePath(QFileInfo(resultPath).fileName());
    if (!folder_->isValid())
        failure_ = folder_->errorString();
    else if (!file.copy(copy))
        failure_ = file.errorString();
    else
        copy_ = copy;
}

ResultAside::~ResultAside() = default;

QString ResultAside::source(const QString& document) const {
    if (!namesOfResult_.contains(document))
        return document;
    if (copy_.isEmpty())
        throw platform::Failure(
            QCoreApplication::translate("join::ResultAside",
                                        "\"%1\" is the result of this join and cannot be read as "
                                        "it stood before the join, so it is left out: %2.")
                .arg(document, failure_));
    return copy_;
}

} // namespace join
