// Walks a tree of 10,000 files in 1,000 folders (with a link back to its top) and appends every
// file to the document list, as dropping the tree's folder does.
//
//     bench_walk [runs]

#include "doclist/DocumentList.h"
#include "doclist/FolderWalk.h"
#include "frame/ErrorTrap.h"
#include "platform/CoreEventLoop.h"

#include <algorithm>
#include <functional>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FilesPerFolder = 10;

// The top folder, 9 below it, 10 below each of those and 10 below each of those: 1,000 folders.
int MakeTree(const QString& top) {
    // The tree is built depth first. Recursion stops at depth 3, so it holds 1 + 9 + 90 + 900 =
    // 1,000 folders. A std::function is needed because the lambda calls itself.
    int folders = 0;
    std::function<void(const QString&, int)> make = [&](const QString& folder, int depth) {
        QDir().mkpath(folder);
        ++folders;
        for (int i = 0; i < FilesPerFolder; ++i) {
            QFile file(folder + QStringLiteral("/Document %1.docx").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
        }
        if (depth == 3)
            return;
        // Only the top has 9 folders below it rather than 10, which keeps the total at exactly
        // 1,000 instead of 1,111.
        const int below = depth == 0 ? 9 : 10;
        for (int i = 0; i < below; ++i)
            make(folder + QStringLiteral("/Folder %1").arg(i), depth + 1);
    };
    // The link Folder 0/loop points back at the top, and its result is not checked. The final
    // check in main expects 1,000 folders and 10,000 files, so nothing reached through the link
    // may be counted again.
    make(top, 0);
    ::symlink(QFile::encodeName(top).constData(),
              QFile::encodeName(top + QStringLiteral("/Folder 0/loop")).constData());
    return folders;
}

class CountingEvents : public platform::CoreEventLoop {
public:
    void processEvents() override {
        ++pumps;
        platform::CoreEventLoop::processEvents();
    }
    int pumps = 0;
};

class StderrReporter : public frame::ErrorReporter {
public:
    void report(const QString& text) override { QTextStream(stderr) << text << '\n'; }
};

// The values are taken by copy, so sorting leaves the caller's vectors alone. With an even count
// the upper middle is taken: 4 values give index 2. runs is at least 1, so the vector is never
// empty here.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With no argument there are 5 runs. A value that is not a number gives 0 from toInt, and
    // std::max raises it and any negative value to 1 run.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir dir;
    const QString top = dir.path() + QStringLiteral("/Tree");
    const int folderCount = MakeTree(top);

    StderrReporter reporter;
    std::vector<double> walkTimes;
    std::vector<double> appendTimes;
    int foldersFound = 0;
    int filesAdded = 0;
    int pumps = 0;
    for (int run = 0; run < runs; ++run) {
        CountingEvents events;
        QElapsedTimer timer;
        // The list starts with the top folder only, written with a trailing slash. The final check
        // expects the size after the walk to equal the 1,000 made, top included.
        doclist::FolderList folders{top + QLatin1Char('/')};
        timer.start();
        doclist::appendSubfolders(folders, true, events, reporter);
        // nsecsElapsed divided by 1e6 gives milliseconds with a fraction.
        walkTimes.push_back(timer.nsecsElapsed() / 1e6);
        foldersFound = static_cast<int>(folders.size());

        doclist::DocumentList list;
        CountingEvents appendEvents;
        timer.restart();
        frame::ErrorTrap passing = frame::ErrorTrap::Passing();
        doclist::AppendFilesInFolderTree(top, QStringLiteral("*.*"), list, appendEvents, reporter,
                                         passing);
        appendTimes.push_back(timer.nsecsElapsed() / 1e6);
        // Only the last run's counts survive the loop; they are what is printed and checked.
        filesAdded = list.DocumentCount();
        pumps = appendEvents.pumps;
    }
    QTextStream out(stdout);
    out << "tree: " << folderCount << " folders, " << folderCount * FilesPerFolder
        << " files, one link loop\n"
        << "walk only: " << foldersFound << " folders, median " << Median(walkTimes) << " ms over "
        << runs << " runs\n"
        << "walk and append: " << filesAdded << " files, " << pumps << " event pumps, median "
        << Median(appendTimes) << " ms over " << runs << " runs\n";
    // Exit status 0 only when the last run found every folder and added every file; otherwise 1.
    return foldersFound == folderCount && filesAdded == folderCount * FilesPerFolder ? 0 : 1;
}
