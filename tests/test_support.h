// Helpers shared by the tests: fixture paths and small file utilities.
#pragma once
#include <QByteArray>
#include <QString>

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
