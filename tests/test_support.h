// Helpers shared by the tests: fixture paths and small file utilities.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>

QString sourcePath(const QString &relative); // a path inside the source tree
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

#include <sys/resource.h>

// A file system that takes only `bytes` bytes per file, while it lives: the process's file size limit,
// with the signal that would end the process at the limit ignored, so that writes fail with an error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A FIFO for readers that must refuse one at once. Should a reader wait on it anyway, a watchdog opens
// the writing end after a few seconds, so that the reader sees an empty file and the test fails instead
// of hanging; wasUnblocked() tells whether that was needed.
class TestFifo {
public:
    explicit TestFifo(const QString &path, int seconds = 5);
    ~TestFifo();
    TestFifo(const TestFifo &) = delete;
    TestFifo &operator=(const TestFifo &) = delete;
    bool isValid() const { return valid_; }
    bool wasUnblocked() const { return unblocked_; }

private:
    struct Watchdog;
    bool valid_ = false;
    std::atomic<bool> unblocked_{false};
    std::unique_ptr<Watchdog> watchdog_;
};

// A small file system of its own (tmpfs) mounted on a temporary folder while it lives, so that a disk
// can really fill up or be read-only. Mounting needs the right to do it (root in a sandbox); where it is
// missing, isMounted() is false and the test that needs it skips.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool isMounted() const { return mounted_; }
    QString path() const;
    QString filePath(const QString &name) const;
    // Makes the mounted file system read-only; false when that is refused.
    bool makeReadOnly();

private:
    std::unique_ptr<class QTemporaryDir> dir_;
    bool mounted_ = false;
};

// Fills the file system of `folder` to its last byte with a file of that name.
void fillUp(const QString &folder, const QString &name = QStringLiteral("filler"));

// Runs a process that starts writeFileAtomic(path, `bytes` bytes) and is killed by the system after the
// temporary file is made and before the rename (a file size limit below the content, with its signal
// left to end the process). True when it died that way.
bool killWriteBeforeRename(const QString &path, int bytes = 100000);

// True when the tests run with the rights of root, which ignore file permissions.
bool runningAsRoot();

#include "results/results_table.h"

#include <QList>

#include <vector>

// The six main numbers of every draw of the real Canada 6/49 history in tests/fixtures, in file order (oldest
// first), as the file writes them: fields 5..10 of every line after the header; the bonus is left out.
std::vector<std::vector<int>> canada649Draws();
// A results table of these rows (cells from column 1, rows from row 1) and that many columns.
ResultsTable tableOf(const QList<QList<QByteArray>> &rows, int columns);
