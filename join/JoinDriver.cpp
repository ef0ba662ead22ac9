#include "join/JoinDriver.h"

#include "base/FileStamp.h"
#include "base/FileStatus.h"
#include "base/ResultLock.h"
#include "base/TemporaryFolders.h"
#include "join/WordAutomation.h"

#include "frame/ErrorTrap.h"
#include "frame/Paths.h"
#include "join/ClipboardProbe.h"
#include "join/ResultAside.h"
#include "platform/PlatformServices.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

namespace join {

QString CountText(int count) {
    return QLocale(QLocale::English).toString(count);
}

QString OutputFolderProblem(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(frame::Separator))
        path.chop(1);
    // The result would land where the link points, which is not the folder the user chose.
    if (QFileInfo(path).isSymLink())
        return QStringLiteral("%1 is a link to another folder. Please select another folder.")
            .arg(folder);
    // A file of our own made and removed again says it surely, for root and read-only mounts too.
    QTemporaryFile probe(path + frame::Separator + QStringLiteral(".Joined.doc.probe-XXXXXX"));
    if (!probe.open())
        return QStringLiteral("The folder %1 cannot be written to (%2). Please select another "
                              "folder.")
            .arg(folder, probe.errorString());
    return {};
}

JoinDriver::JoinDriver(Window window, automation::ObjectFactory& word,
                       platform::Clipboard& clipboard, frame::ErrorReporter& reporter)
    : window_(window),
      gatherer_(reporter), word_{word, clipboard, gatherer_, window.pointer, window.options},
      clipboard_(clipboard), reporter_(reporter) {}

void JoinDriver::ProblemGatherer::report(const QString& text) {
    if (!gathering)
        return next_.report(text);
    for (const auto& [path, problem] : problems)
        if (path == document)
            return;
    // The description, without the location and the support sentence.
    problems.emplace_back(document, text.section(QStringLiteral("\r\n"), 0, 0));
}

QString JoinDriver::problemOf(const QString& path) const {
    for (const auto& [document, problem] : gatherer_.problems)
        if (document == path)
            return problem;
    return {};
}

Outcome JoinDriver::startJoin(frame::ErrorTrap& trap) {
    if (joining_)
        return Outcome::Busy;
    joining_ = true;
    // Passwords given for the others hold for this join alone, and are not kept past it.
    frame::Quietly(
        [&] { word_.word.SetPasswordSource(passwords_.source(window_.messages, window_.title)); });
    const Outcome outcome = Join(trap);
    frame::Quietly([&] { word_.word.SetPasswordSource({}); });
    passwords_.clear();
    const QString& title = window_.title;
    switch (outcome) {
    case Outcome::Done:
        trap.step(154, [&] {
            window_.messages.showMessage(DoneMessage(QStringLiteral("Done.")), title);
        });
        break;
    case Outcome::Stopped:
        trap.step(155, [&] {
            window_.messages.showMessage(
                DoneMessage(QStringLiteral("Stopped after %1 of %2 documents.")
                                .arg(CountText(documentsDone_), CountText(documentCount_))),
                title);
        });
        break;
    case Outcome::FolderRefused:
        trap.step(157, [&] { window_.messages.showMessage(folderProblem_, title); });
        break;
    case Outcome::NoFolder:
        trap.step(156, [&] {
            window_.messages.showMessage(
                QStringLiteral("Folder does not exist. Please select another folder."), title);
        });
        break;
    case Outcome::NoFiles:
        trap.step(158,
                  [&] { window_.messages.showMessage(QStringLiteral("No files added."), title); });
        break;
    case Outcome::ResultChanged:
        trap.step(160, [&] {
            window_.messages.showMessage(
                QStringLiteral("%1 was changed by another program during the join, so the join "
                               "was ended. Documents after that change are not in it.")
                    .arg(resultName_),
                title);
        });
        break;
    default:
        break;
    }
    joining_ = false;
    return outcome;
}

QString JoinDriver::DoneMessage(const QString& opening) const {
    const QString lineBreak = QStringLiteral("\r\n");
    auto withProblem = [&](const QString& path) {
        const QString problem = problemOf(path);
        return problem.isEmpty() ? path : path + QStringLiteral(": ") + problem;
    };
    QString message = opening;
    if (!leftOut_.isEmpty()) {
        QStringList lines;
        for (const QString& path : leftOut_)
            lines << withProblem(path);
        message += lineBreak + lineBreak +
                   QStringLiteral("%1 of %2 documents were joined. Left out:")
                       .arg(documentsDone_ - leftOut_.size())
                       .arg(documentsDone_) +
                   lineBreak + lines.join(lineBreak);
    }
    QStringList joinedWithProblems;
    for (const auto& [path, problem] : gatherer_.problems)
        if (!leftOut_.contains(path))
            joinedWithProblems << path + QStringLiteral(": ") + problem;
    if (!joinedWithProblems.isEmpty())
        message += lineBreak + lineBreak + QStringLiteral("Joined, with problems:") + lineBreak +
                   joinedWithProblems.join(lineBreak);
    QStringList damaged;
    for (const auto& [path, part] : partsLeftOut_)
        damaged << path + QStringLiteral(": ") + part;
    if (!damaged.isEmpty())
        message += lineBreak + lineBreak + QStringLiteral("Joined without their damaged parts:") +
                   lineBreak + damaged.join(lineBreak);
    if (!pdfMessage_.isEmpty())
        message += QStringLiteral("\r\n\r\n") + pdfMessage_;
    if (!leftAloneMessage_.isEmpty())
        message += QStringLiteral("\r\n\r\n") + leftAloneMessage_;
    return message;
}

void JoinDriver::Hourglass(frame::ErrorTrap& trap, int step) {
    trap.step(step, [&] { window_.pointer.setMousePointer(platform::Pointer::Hourglass); });
}

Outcome JoinDriver::Join(frame::ErrorTrap& trap) {
    // Adding or dragging while the join pumps events changes the list, not this join.
    QStringList documents;
    if (!trap.test(104, [&] {
            documents = window_.documents.Snapshot();
            return !documents.isEmpty();
        }))
        return Outcome::NoFiles;
    // The folder as it reads now holds for the whole join, whatever the field says later.
    QString outputFolder;
    if (!trap.test(106, [&] {
            outputFolder = window_.options.outputFolder();
            return base::IsFolderTrue(outputFolder);
        }))
        return Outcome::NoFolder;
    // Told once here rather than by every document's save.
    folderProblem_.clear();
    trap.step(107, [&] { folderProblem_ = OutputFolderProblem(outputFolder); });
    if (!folderProblem_.isEmpty())
        return Outcome::FolderRefused;
    // What killed joins left in the temporary folder goes before this one adds its own.
    frame::Quietly([] { base::RemoveAbandonedTemporaryFolders(); });
    // A name from the settings or the command line was checked there; one that still names no
    // file in the folder writes nothing.
    resultName_ = DefaultResultName;
    trap.step(105, [&] { resultName_ = window_.options.resultName(); });
    if (const QString problem = ResultNameProblem(resultName_); !problem.isEmpty()) {
        trap.step(109, [&] { window_.messages.showMessage(problem, window_.title); });
        return Outcome::BadName;
    }
    // The presence check looks at the result itself, so its path comes first.
    QString resultPath;
    trap.assign(110, resultPath, [&] { return outputFolder + frame::Separator + resultName_; });
    if (trap.test(108, [&] {
            return operations::AbortIfWordOpen(resultPath, window_.messages, window_.title);
        }))
        return Outcome::Declined;
    const ResultAside resultAside(documents, resultPath);

    // One join writes a result at a time: a second one is turned away before it changes anything.
    QString busy;
    const std::unique_ptr<base::ResultLock> lock = base::ResultLock::take(resultPath, busy);
    if (!lock) {
        trap.step(111, [&] { window_.messages.showMessage(busy, window_.title); });
        return Outcome::Locked;
    }
    const base::ResultRecord& record = *lock->record;
    word_.word.WatchResult(resultPath, lock->record);

    // The options hold for the whole join, whatever changes while it runs.
    word_.result = {};
    trap.step(113, [&] { word_.result = window_.options.resultOptions(); });
    pdfMessage_.clear();
    gatherer_.problems.clear();
    gatherer_.gathering = word_.result.gatherProblems;
    // What a join stopped by a kill left goes before the first save; a stranger's file stays.
    QStringList leftAlone;
    frame::Quietly([&] { leftAlone = word_.word.ClearLeftovers(resultPath); });
    leftAloneMessage_ = leftAlone.isEmpty()
                            ? QString()
                            : QStringLiteral("Left alone beside %1, not made by Quillary: %2")
                                  .arg(resultName_, leftAlone.join(QStringLiteral(", ")));

    // Older formats are converted for the whole list ahead, while the documents before them join.
    frame::Quietly([&] { word_.word.PrepareDocuments(documents); });

    const auto N = static_cast<int>(documents.size());
    documentCount_ = N;
    documentsDone_ = 0;
    leftOut_.clear();
    partsLeftOut_.clear();
    // The first document that reaches the clipboard starts a fresh result.
    bool resultCreated = false;
    // A result an earlier join left, which no document of this join may be appended to.
    const base::FileStamp earlier = base::StampOf(resultPath);
    // Whether the last document joined closes with a page break that its successor would follow.
    bool closingBreak = false;
    for (int i = 1; i <= N && !record.changedByOthers && !stopRequested(); ++i) {
        const QString& path = documents.at(i - 1);
        gatherer_.document = path;
        trap.step(116, [&] { window_.progress.setProgressPosition(double(i) / N * 100.0); });
        frame::Quietly([&] { window_.progress.setDocumentNumber(i, N); });
        if (!WaitForPreparation(trap, i, N, path))
            break;
        trap.step(118, [&] {
            window_.progress.setProgressText(QStringLiteral("Processing: ") +
                                             frame::FileNameFromPath(path));
        });
        trap.step(120, [&] { window_.events.processEvents(); });
        Hourglass(trap, 122);
        // A copy that fails must not leave the previous document there to be pasted again.
        frame::Quietly([&] { clipboard_.clear(); });
        bool copied = false;
        trap.step(
            124, [&] { copied = operations::CopyDocumentByFile(word_, resultAside.source(path)); });
        Hourglass(trap, 126);
        // A copy that failed was reported; waiting for it would only cost time.
        bool joined = false;
        word_.documentPath = path;
        word_.lastDocument = i == N;
        if (copied && WaitForClipboard(trap, path)) {
            if (trap.test(134, [&] { return !resultCreated; })) {
                trap.step(136, [&] {
                    joined = operations::CreateClipboardWithDocumentByFile(word_, resultPath);
                });
                // A create that could not save leaves the earlier file: the next one tries again.
                const base::FileStamp now = base::StampOf(resultPath);
                resultCreated = now.exists && now != earlier;
            } else if (trap.test(138, [&] { return i == N; })) {
                trap.step(140, [&] {
                    joined = operations::AppendClipboardToDocumentByFileLastOne(word_, resultPath);
                });
            } else {
                trap.step(142, [&] {
                    joined = operations::AppendClipboardToDocumentByFile(word_, resultPath);
                });
                closingBreak = joined;
            }
        }
        ++documentsDone_;
        QStringList partsLeftOut;
        frame::Quietly([&] { partsLeftOut = word_.word.TakePartsLeftOut(); });
        if (!joined)
            leftOut_ << path;
        else
            for (const QString& part : partsLeftOut)
                partsLeftOut_.emplace_back(path, part);
        Hourglass(trap, 144);
    }
    const bool stopped = documentsDone_ < N && !record.changedByOthers;
    // A stopped join ends as one that had no more documents.
    if (stopped && closingBreak)
        trap.step(153, [&] { operations::TakeBackClosingBreakByFile(word_, resultPath); });
    if (resultCreated && !record.changedByOthers && word_.result.tableOfContents)
        trap.step(145, [&] { operations::AddTableOfContentsByFile(word_, resultPath); });
    // The result was laid out to grow after every document; now it may shrink.
    if (resultCreated && !record.changedByOthers)
        trap.step(147, [&] { word_.word.FinishDocument(resultPath); });
    if (resultCreated && !record.changedByOthers && !stopped && word_.result.savePdf) {
        trap.step(149, [&] {
            window_.progress.setProgressText(QStringLiteral("Making ") + PdfNameFor(resultName_));
        });
        trap.step(151, [&] { window_.events.processEvents(); });
        pdfMessage_ = operations::SavePdfByFile(
            word_, resultPath, outputFolder + frame::Separator + PdfNameFor(resultName_));
    }
    trap.step(148, [&] { window_.pointer.setMousePointer(platform::Pointer::Default); });
    trap.step(150, [&] { window_.progress.setProgressPosition(0); });
    trap.step(152, [&] { window_.progress.setProgressText(ProgressRestText); });
    if (record.changedByOthers)
        return Outcome::ResultChanged;
    return stopped ? Outcome::Stopped : Outcome::Done;
}

bool JoinDriver::WaitForPreparation(frame::ErrorTrap& trap, int i, int N, const QString& path) {
    auto prepared = [&] {
        bool done = true;
        frame::Quietly([&] { done = word_.word.IsPrepared(path); });
        return done;
    };
    if (prepared())
        return true;
    trap.step(117, [&] {
        window_.progress.setProgressText(QStringLiteral("Converting %1 of %2: %3")
                                             .arg(i)
                                             .arg(N)
                                             .arg(frame::FileNameFromPath(path)));
    });
    do {
        if (stopRequested())
            return false;
        trap.step(119, [&] { window_.events.processEvents(); });
        trap.step(121, [&] { window_.events.sleep(PreparationPollMs); });
    } while (!prepared());
    return true;
}

bool JoinDriver::WaitForClipboard(frame::ErrorTrap& trap, const QString& path) {
    int waited = 0;
    while (trap.test(128, [&] { return operations::IsClipboardEmpty(clipboard_); })) {
        if (waited >= ClipboardWaitLimitMs) {
            trap.report(128, platform::Failure(
                                 QStringLiteral("Nothing from \"%1\" reached the clipboard within "
                                                "%2 seconds, so it is left out of %3")
                                     .arg(path)
                                     .arg(ClipboardWaitLimitMs / 1000)
                                     .arg(resultName_)));
            return false;
        }
        trap.step(130, [&] { window_.events.sleep(ClipboardPollMs); });
        waited += ClipboardPollMs;
        trap.step(132, [&] { window_.events.processEvents(); });
    }
    return true;
}

} // namespace join
