#pragma once

// LibreOffice started on files of ours, from documents nobody vouches for: it reaches nothing
// outside its folder and leaves nothing running behind it.

#include <chrono>
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace engine::wml {

class OfficeRun {
public:
    // Starts `program` headless on a private profile in `profileDir` (made when missing), with
    // `arguments` after. It runs in a process group of its own under a watchdog that ends the
    // whole group when this process dies, without network where the system allows, and with a
    // profile that loads nothing a document links to. `keepOutput` keeps what it prints.
    OfficeRun(const QString& program, const QString& profileDir, const QStringList& arguments,
              bool keepOutput = false);
    // Stops it, with every helper it started.
    ~OfficeRun();
    OfficeRun(const OfficeRun&) = delete;
    OfficeRun& operator=(const OfficeRun&) = delete;

    bool started() const { return started_; }
    // Ended by a signal or with an error status.
    bool crashed() const;
    // Whether it has ended, after waiting at most `wait` for it.
    bool ended(std::chrono::milliseconds wait);
    // Ends it with every helper it started.
    void stop();
    QByteArray output();

private:
    QProcess process_;
    bool started_ = false;
    int lifeline_ = -1; // its watchdog's link to us
};

} // namespace engine::wml
