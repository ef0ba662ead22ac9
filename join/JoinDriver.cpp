#include "join/JoinDriver.h"

#include "base/FileStamp.h"
#include "base/FileStatus.h"
#include "base/ResultLock.h"
#include "base/TemporaryFolders.h"
#include "join/WordAutomation.h"

#include "frame/ErrorTrap.h"
#include "frame/Paths.h"
#include "join/ClipboardProbe.h"
#include "join/JoinSteps.h"
#include "join/ResultAside.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

namespace join {

QString CountText(int count) {
    return QLocale().toString(count);
}

QString ProcessingText(const QString& fileName) {
    return QCoreApplication::translate("join::JoinDriver", "Processing: %1").arg(fileName);
}

QString OutputFolderProblem(const QString& folder) {
    // "link/." and "link/" go where "link" points too.
    const QString path = QDir::cleanPath(folder);
    // The result would land where the link points, which is not the folder the user chose.
    if (QFileInfo(path).isSymLink())
        return QCoreApplication::translate("join::JoinDriver", "%1 is a link to another folder. "
                                                               "Please select another folder.")
            .arg(folder);
    // A file of our own made and removed again says it surely, for root and read-only mounts too.
    QTemporaryFile probe(path + frame::Separator + QStringLiteral(".Joined.doc.probe-XXXXXX"));
    if (!probe.open())
        return QCoreApplication::translate("join::JoinDriver",
                                           "The folder %1 cannot be written to (%2). Please "
                                           "select another folder.")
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
        trap.step(steps::TellDone, [&] {
            window_.messages.showClosingMessage(
                DoneMessage(QCoreApplication::translate("join::JoinDriver", "Done.")), title,
                madeResultPath_);
        });
        break;
    case Outcome::Stopped:
        trap.step(steps::TellStopped, [&] {
            window_.messages.showClosingMessage(
                DoneMessage(QCoreApplication::translate("join::JoinDriver",
                                                        "Stopped after %1 of %2 documents.")
                                .arg(CountText(documentsDone_), CountText(documentCount_))),
                title, madeResultPath_);
        });
        break;
    case Outcome::FolderRefused:
        trap.step(steps::TellFolderRefused,
                  [&] { window_.messages.showMessage(folderProblem_, title); });
        break;
    case Outcome::NoFolder:
        trap.step(steps::TellNoFolder, [&] {
            window_.messages.showMessage(
                QCoreApplication::translate("join::JoinDriver", "Folder does not exist. Please "
                                                                "select another folder."),
                title);
        });
        break;
    case Outcome::NoFiles:
        trap.step(steps::TellNoFiles, [&] {
            window_.messages.showMessage(
                QCoreApplication::translate("join::JoinDriver", "No files added."), title);
        });
        break;
    case Outcome::ResultChanged:
        trap.step(steps::TellResultChanged, [&] {
            window_.messages.showMessage(
                QCoreApplication::translate("join::JoinDriver",
                                            "%1 was changed by another program during the join, "
                                            "so the join was ended. Documents after that change "
                                            "are not in it.")
                    .arg(resultName_),
                title);
        });
        break;
    case Outcome::ResultFailed:
        trap.step(steps::TellResultFailed, [&] {
            window_.messages.showMessage(
                DoneMessage(
                    QCoreApplication::translate("join::JoinDriver",
                                                "%1 could not be saved, so the join was ended "
                                                "after %2 of %3 documents.")
                        .arg(resultName_, CountText(documentsDone_), CountText(documentCount_))),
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
    // Each path once: most descriptions name their document already.
    auto withProblem = [&](const QString& path) {
        const QString problem = problemOf(path);
        if (problem.contains(path))
            return problem;
        return problem.isEmpty() ? path : path + QStringLiteral(": ") + problem;
    };
    QString message = opening;
    if (!leftOut_.isEmpty()) {
        QStringList lines;
        for (const QString& path : leftOut_)
            lines << withProblem(path);
        message +=
            lineBreak + lineBreak +
            QCoreApplication::translate("join::JoinDriver",
                                        "%1 of %2 documents were joined. Left out:")
                .arg(CountText(documentsDone_ - int(leftOut_.size())), CountText(documentsDone_)) +
            lineBreak + lines.join(lineBreak);
    }
    QStringList joinedWithProblems;
    for (const auto& [path, problem] : gatherer_.problems)
        if (!leftOut_.contains(path))
            joinedWithProblems << withProblem(path);
    if (!joinedWithProblems.isEmpty())
        message += lineBreak + lineBreak +
                   QCoreApplication::translate("join::JoinDriver", "Joined, with problems:") +
                   lineBreak + joinedWithProblems.join(lineBreak);
    QStringList damaged;
    for (const auto& [path, part] : partsLeftOut_)
        damaged << path + QStringLiteral(": ") + part;
    if (!damaged.isEmpty())
        message +=
            lineBreak + lineBreak +
            QCoreApplication::translate("join::JoinDriver", "Joined without their damaged parts:") +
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
    if (!trap.test(steps::TakeDocuments, [&] {
            documents = window_.documents.Snapshot();
            return !documents.isEmpty();
        }))
        return Outcome::NoFiles;
    // The folder as it reads now holds for the whole join, whatever the field says later.
    QString outputFolder;
    if (!trap.test(steps::CheckFolder, [&] {
            outputFolder = window_.options.outputFolder();
            return base::IsFolderTrue(outputFolder);
        }))
        return Outcome::NoFolder;
    // Told once here rather than by every document's save.
    folderProblem_.clear();
    trap.step(steps::CheckFolderWritable,
              [&] { folderProblem_ = OutputFolderProblem(outputFolder); });
    if (!folderProblem_.isEmpty())
        return Outcome::FolderRefused;
    // What killed joins left in the temporary folder goes before this one adds its own.
    frame::Quietly([] { base::RemoveAbandonedTemporaryFolders(); });
    // A name from the settings or the command line was checked there; one that still names no
    // file in the folder writes nothing.
    resultName_ = DefaultResultName;
    madeResultPath_.clear();
    trap.step(steps::ReadResultName, [&] { resultName_ = window_.options.resultName(); });
    if (const QString problem = ResultNameProblem(resultName_); !problem.isEmpty()) {
        trap.step(steps::TellBadName,
                  [&] { window_.messages.showMessage(problem, window_.title); });
        return Outcome::BadName;
    }
    // The presence check looks at the result itself, so its path comes first.
    QString resultPath;
    trap.assign(steps::MakeResultPath, resultPath,
                [&] { return outputFolder + frame::Separator + resultName_; });
    // Told once here rather than by every document's save.
    if (const QString problem = ResultPlaceProblem(resultPath); !problem.isEmpty()) {
        trap.step(steps::TellBadName,
                  [&] { window_.messages.showMessage(problem, window_.title); });
        return Outcome::BadName;
    }
    if (trap.test(steps::CheckResultOpen, [&] {
            return operations::AbortIfWordOpen(resultPath, window_.messages, window_.title);
        }))
        return Outcome::Declined;
    if (const QString clash = ResultNameClash(documents, resultPath, resultName_);
        !clash.isEmpty()) {
        trap.step(steps::TellBadName, [&] { window_.messages.showMessage(clash, window_.title); });
        return Outcome::BadName;
    }
    const ResultAside resultAside(documents, resultPath);

    // One join writes a result at a time: a second one is turned away before it changes anything.
    QString busy;
    const std::unique_ptr<base::ResultLock> lock = base::ResultLock::take(resultPath, busy);
    if (!lock) {
        trap.step(steps::TellLocked, [&] { window_.messages.showMessage(busy, window_.title); });
        return Outcome::Locked;
    }
    const base::ResultRecord& record = *lock->record;
    word_.word.WatchResult(resultPath, lock->record);

    // The options hold for the whole join, whatever changes while it runs.
    word_.result = {};
    trap.step(steps::ReadResultOptions, [&] { word_.result = window_.options.resultOptions(); });
    // A template that cannot be read is told before any document is joined.
    QString templateProblem;
    trap.step(steps::CheckTemplate, [&] { templateProblem = operations::TemplateProblem(word_); });
    if (!templateProblem.isEmpty()) {
        trap.step(steps::TellTemplateRefused,
                  [&] { window_.messages.showMessage(templateProblem, window_.title); });
        return Outcome::TemplateRefused;
    }
    pdfMessage_.clear();
    gatherer_.problems.clear();
    gatherer_.gathering = word_.result.gatherProblems;
    // What a join stopped by a kill left goes before the first save; a stranger's file stays.
    QStringList leftAlone;
    frame::Quietly([&] { leftAlone = word_.word.ClearLeftovers(resultPath); });
    leftAloneMessage_ =
        leftAlone.isEmpty()
            ? QString()
            : QCoreApplication::translate("join::JoinDriver",
                                          "Left alone beside %1, not made by Quillary: %2")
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
    // The result's own failure, or another program's file under its name, ends the join: every
    // later document would fail the same way.
    auto ended = [&] { return record.changedByOthers || record.failed; };
    // Whether the last document joined closes with a page break that its successor would follow.
    bool closingBreak = false;
    for (int i = 1; i <= N && !ended() && !stopRequested(); ++i) {
        const QString& path = documents.at(i - 1);
        gatherer_.document = path;
        trap.step(steps::ShowPosition,
                  [&] { window_.progress.setProgressPosition(double(i) / N * 100.0); });
        frame::Quietly([&] { window_.progress.setDocumentNumber(i, N); });
        if (!WaitForPreparation(trap, i, N, path))
            break;
        trap.step(steps::ShowProcessing, [&] {
            window_.progress.setProgressText(ProcessingText(frame::FileNameFromPath(path)));
        });
        trap.step(steps::PumpBeforeCopy, [&] { window_.events.processEvents(); });
        Hourglass(trap, steps::HourglassBeforeCopy);
        // A copy that fails must not leave the previous document there to be pasted again.
        frame::Quietly([&] { clipboard_.clear(); });
        bool copied = false;
        trap.step(steps::CopyDocument, [&] {
            copied = operations::CopyDocumentByFile(word_, resultAside.source(path));
        });
        Hourglass(trap, steps::HourglassAfterCopy);
        // A copy that failed was reported; waiting for it would only cost time.
        bool joined = false;
        word_.documentPath = path;
        word_.lastDocument = i == N;
        if (copied && WaitForClipboard(trap, path)) {
            if (trap.test(steps::IsFirstDocument, [&] { return !resultCreated; })) {
                trap.step(steps::CreateResult, [&] {
                    joined = operations::CreateClipboardWithDocumentByFile(word_, resultPath);
                });
                // Known from the save itself: a document that could not be copied leaves the
                // earlier file, and the next one tries again.
                resultCreated = record.written.exists;
            } else if (trap.test(steps::IsLastDocument, [&] { return i == N; })) {
                trap.step(steps::AppendLast, [&] {
                    joined = operations::AppendClipboardToDocumentByFileLastOne(word_, resultPath);
                });
            } else {
                trap.step(steps::Append, [&] {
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
        Hourglass(trap, steps::HourglassAfterDocument);
    }
    const bool stopped = documentsDone_ < N && !ended();
    // A stopped join ends as one that had no more documents.
    if (stopped && closingBreak)
        trap.step(steps::TakeBackClosingBreak,
                  [&] { operations::TakeBackClosingBreakByFile(word_, resultPath); });
    if (resultCreated && !ended() && word_.result.tableOfContents)
        trap.step(steps::AddTableOfContents,
                  [&] { operations::AddTableOfContentsByFile(word_, resultPath); });
    // The result was laid out to grow after every document; now it may shrink.
    if (resultCreated && !ended())
        trap.step(steps::FinishResult, [&] { word_.word.FinishDocument(resultPath); });
    if (resultCreated && !ended() && !stopped && word_.result.savePdf) {
        trap.step(steps::ShowMakingPdf, [&] {
            window_.progress.setProgressText(
                QCoreApplication::translate("join::JoinDriver", "Making %1")
                    .arg(PdfNameFor(resultName_)));
        });
        trap.step(steps::PumpBeforePdf, [&] { window_.events.processEvents(); });
        pdfMessage_ = operations::SavePdfByFile(
            word_, resultPath, outputFolder + frame::Separator + PdfNameFor(resultName_));
    }
    trap.step(steps::PointerAtRest,
              [&] { window_.pointer.setMousePointer(platform::Pointer::Default); });
    trap.step(steps::BarAtRest, [&] { window_.progress.setProgressPosition(0); });
    trap.step(steps::ProgressTextAtRest,
              [&] { window_.progress.setProgressText(ProgressRestText); });
    if (record.changedByOthers)
        return Outcome::ResultChanged;
    if (resultCreated)
        madeResultPath_ = resultPath;
    if (record.failed)
        return Outcome::ResultFailed;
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
    trap.step(steps::ShowConverting, [&] {
        window_.progress.setProgressText(
            QCoreApplication::translate("join::JoinDriver", "Converting %1 of %2: %3")
                .arg(CountText(i), CountText(N), frame::FileNameFromPath(path)));
    });
    do {
        if (stopRequested())
            return false;
        trap.step(steps::PumpWhileConverting, [&] { window_.events.processEvents(); });
        trap.step(steps::SleepWhileConverting, [&] { window_.events.sleep(PreparationPollMs); });
    } while (!prepared());
    return true;
}

bool JoinDriver::WaitForClipboard(frame::ErrorTrap& trap, const QString& path) {
    int waited = 0;
    while (trap.test(steps::WaitForClipboard,
                     [&] { return operations::IsClipboardEmpty(clipboard_); })) {
        if (waited >= ClipboardWaitLimitMs) {
            trap.report(steps::WaitForClipboard,
                        platform::Failure(
                            QCoreApplication::translate("join::JoinDriver",
                                                        "Nothing from \"%1\" reached the "
                                                        "clipboard within %2 seconds, so it is "
                                                        "left out of %3")
                                .arg(path)
                                .arg(ClipboardWaitLimitMs / 1000)
                                .arg(resultName_)));
            return false;
        }
        trap.step(steps::SleepForClipboard, [&] { window_.events.sleep(ClipboardPollMs); });
        waited += ClipboardPollMs;
        trap.step(steps::PumpForClipboard, [&] { window_.events.processEvents(); });
    }
    return true;
}

} // namespace join
