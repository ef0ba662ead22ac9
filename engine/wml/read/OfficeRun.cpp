#include "engine/wml/read/OfficeRun.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::wml {

namespace {

// A new private profile that says this office has started before (at the first start of a
// version it otherwise runs its drawing self-test, seconds of work, and a headless start never
// records the version), sends whatever it would fetch to a closed port of this machine, and
// loads nothing a document links to from outside our folder.
void seedProfile(const QString& profileDir) {
    const QString settings =
        QDir(profileDir).filePath(QStringLiteral("user/registrymodifications.xcu"));
    if (QFileInfo::exists(settings) || !QDir().mkpath(QFileInfo(settings).path()))
        return;
    QFile file(settings);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetProxyType" oor:op="fuse"><value>2</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetHTTPProxyName" oor:op="fuse"><value>127.0.0.1</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetHTTPProxyPort" oor:op="fuse"><value>9</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetHTTPSProxyName" oor:op="fuse"><value>127.0.0.1</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetHTTPSProxyPort" oor:op="fuse"><value>9</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetFTPProxyName" oor:op="fuse"><value>127.0.0.1</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetFTPProxyPort" oor:op="fuse"><value>9</value></prop></item>
<item oor:path="/org.openoffice.Inet/Settings"><prop oor:name="ooInetNoProxy" oor:op="fuse"><value></value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)");
}

// The way to start it without a network, where the system lets us make one of its own: as the
// same user in a namespace of its own, or, with the privilege, directly. Asked once.
const QStringList& withoutNetwork() {
    static const QStringList prefix = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            return QStringList();
        for (const QStringList& options :
             {QStringList{QStringLiteral("--map-current-user"), QStringLiteral("--net")},
              QStringList{QStringLiteral("--net")}}) {
            QProcess probe;
            probe.setStandardOutputFile(QProcess::nullDevice());
            probe.setStandardErrorFile(QProcess::nullDevice());
            probe.start(unshare,
                        options + QStringList{QStringLiteral("--"), QStringLiteral("true")});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0)
                return QStringList{unshare} + options + QStringList{QStringLiteral("--")};
        }
        return QStringList();
    }();
    return prefix;
}

void closeDescriptorsBut(int kept) {
#ifdef SYS_close_range
    if ((kept == 0 || ::syscall(SYS_close_range, 0U, unsigned(kept - 1), 0U) == 0) &&
        ::syscall(SYS_close_range, unsigned(kept + 1), ~0U, 0U) == 0)
        return;
#endif
    for (int fd = 0, last = int(::sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
        if (fd != kept)
            ::close(fd);
}

// Runs in the child between fork and exec; only calls that take no lock and allocate nothing.
// The child leads a new process group and dies with the thread that started it. Its own child
// stays behind as the group's watchdog: once the starter is gone (its end of `lifeline` closes,
// even when it is killed) or the office ends, it ends the whole group, helpers and all.
void watchOverGroup(pid_t starter, int lifeline) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != starter)
        ::_exit(127);
    const pid_t office = ::getpid();
    // Directly, not through the library's fork: this child may share its parent's memory.
    if (::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0) != 0)
        return; // on to exec, watched or not
    sigset_t watched;
    sigemptyset(&watched);
    for (const int s : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&watched, s);
    ::sigprocmask(SIG_BLOCK, &watched, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    closeDescriptorsBut(lifeline);
    const int told = ::signalfd(-1, &watched, SFD_CLOEXEC);
    if (::getppid() == office) {
        pollfd wait[2] = {{lifeline, POLLIN, 0}, {told, POLLIN, 0}};
        char byte;
        while (::poll(wait, told < 0 ? 1 : 2, -1) < 0 ||
               (wait[0].revents != 0 && ::read(lifeline, &byte, 1) > 0))
            ;
    }
    ::kill(0, SIGKILL);
    ::_exit(0);
}

} // namespace

OfficeRun::OfficeRun(const QString& program, const QString& profileDir,
                     const QStringList& arguments, bool keepOutput) {
    seedProfile(profileDir);
    if (keepOutput)
        process_.setProcessChannelMode(QProcess::MergedChannels);
    else {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    lifeline_ = ends[1];
    const int watched = ends[0];
    const pid_t starter = ::getpid();
    process_.setChildProcessModifier([starter, watched] { watchOverGroup(starter, watched); });
    // A profile of its own: no clash with an office the user has open, none of their settings.
    QStringList command = withoutNetwork();
    command << program
            << QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileDir).toString()
            << QStringLiteral("--headless") << QStringLiteral("--norestore") << arguments;
    process_.start(command.takeFirst(), command);
    ::close(watched);
    started_ = process_.waitForStarted();
}

OfficeRun::~OfficeRun() {
    stop();
    if (lifeline_ >= 0)
        ::close(lifeline_); // the watchdog ends whatever the office left behind
}

bool OfficeRun::crashed() const {
    return started_ && (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0);
}

bool OfficeRun::ended(std::chrono::milliseconds wait) {
    return process_.state() == QProcess::NotRunning ||
           process_.waitForFinished(int(std::max<qint64>(1, wait.count())));
}

void OfficeRun::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    // The group is the office's, which is not collected yet: the number names no one else.
    if (const qint64 group = process_.processId(); group > 0)
        ::kill(pid_t(-group), SIGKILL);
    process_.kill();
    process_.waitForFinished(5000);
}

QByteArray OfficeRun::output() {
    return process_.readAll();
}

} // namespace engine::wml
