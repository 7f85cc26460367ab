// Helpers shared by the tests: fixture paths and small file utilities.
#pragma once
#include <QByteArray>
#include <QString>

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
