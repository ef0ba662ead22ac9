#pragma once

// A source that is the result file itself (last run's result, listed to be added to) is read as
// it stood when the join started: the join's first save replaces the result before that
// source's turn comes.

#include <memory>
#include <QSet>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace join {

// Which of `documents` are the file at `resultPath`: by identity (another name for it, a link to
// it), or by path while there is no file there.
QStringList NamesOfResult(const QStringList& documents, const QString& resultPath);
// Why the user's chosen `resultName` cannot take the result: the file it names is one of
// `documents`, which the join would replace. Empty otherwise, and always for the default name,
// whose listed file is read as it was before the join.
QString ResultNameClash(const QStringList& documents, const QString& resultPath,
                        const QString& resultName);

class ResultAside {
public:
    // Copies the result aside when one of the documents is that very file, by file identity
    // (another name for it, a link to it), not by its name.
    ResultAside(const QStringList& documents, const QString& resultPath);
    // Removes the copy.
    ~ResultAside();
    ResultAside(const ResultAside&) = delete;
    ResultAside& operator=(const ResultAside&) = delete;

    // The file to read for `document`. Throws when the document is the result and the result
    // could not be set aside, or did not exist when the join started.
    QString source(const QString& document) const;

private:
    QSet<QString> namesOfResult_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString copy_;
    QString failure_;
};

} // namespace join
