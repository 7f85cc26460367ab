// Fixture paths and small file utilities for the tests.
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

QString sourcePath(const QString &relative)
{
    // QUARNEL_SOURCE_DIR is a string literal joined with "/" at compile time; the relative path is
    // appended to it.
    return QStringLiteral(QUARNEL_SOURCE_DIR "/") + relative;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which looks the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Open and write failures are silently ignored.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &old_);
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the
    // process; the old handler is kept for the destructor.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit changes; the hard limit keeps its old value.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

// The test thread and the watchdog thread share this state. done is read and written only under
// the mutex.
struct TestFifo::Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

TestFifo::TestFifo(const QString &path, int seconds) : watchdog_(std::make_unique<Watchdog>())
{
    const QByteArray local = QFile::encodeName(path);
    // If mkfifo fails (for example, the path already exists), no thread is started, and the
    // destructor sees a non-joinable thread and returns.
    valid_ = ::mkfifo(local.constData(), 0600) == 0;
    if (!valid_)
        return;
    Watchdog *w = watchdog_.get();
    // The thread captures this so it can set unblocked_. It waits up to the given seconds and
    // returns early if the destructor sets done first.
    w->thread = std::thread([w, local, seconds, this] {
        std::unique_lock lock(w->mutex);
        if (w->wake.wait_for(lock, std::chrono::seconds(seconds), [w] { return w->done; }))
            return;
        // A reader is waiting in open (or will be): opening the writing end releases it with an empty file.
        while (!w->done) {
            // A non-blocking open of the write end fails while no reader has the FIFO open. Once a
            // reader does, the open succeeds, and closing it at once gives the reader end of file.
            const int fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                unblocked_ = true;
            }
            // wait_for releases the mutex while it sleeps, so the destructor can take it and set
            // done; the open is retried every 50 ms.
            w->wake.wait_for(lock, std::chrono::milliseconds(50), [w] { return w->done; });
        }
    });
}

TestFifo::~TestFifo()
{
    if (!watchdog_->thread.joinable())
        return;
    {
        std::lock_guard lock(watchdog_->mutex);
        // done is set under the lock before notifying, so the watchdog cannot miss the wake-up
        // between its check and its wait.
        watchdog_->done = true;
    }
    watchdog_->wake.notify_all();
    watchdog_->thread.join();
}

SmallFileSystem::SmallFileSystem(qint64 bytes) : dir_(std::make_unique<QTemporaryDir>())
{
    if (!dir_->isValid())
        return;
    // tmpfs is mounted over the temporary directory with the given size and mode 0700. mount needs
    // privileges, so mounted_ stays false without them.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_->path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_->path()).constData(), MNT_DETACH);
}

QString SmallFileSystem::path() const
{
    return dir_->path();
}

QString SmallFileSystem::filePath(const QString &name) const
{
    return dir_->filePath(name);
}

bool SmallFileSystem::makeReadOnly()
{
    // The tmpfs is remounted read-only in place; this gives false when nothing was mounted.
    return mounted_ && ::mount("tmpfs", QFile::encodeName(dir_->path()).constData(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void fillUp(const QString &folder, const QString &name)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(64 * 1024, 'f');
    qsizetype size = block.size();
    // Large blocks first, then ever smaller ones, until not even one byte fits.
    while (size > 0) {
        if (::write(fd, block.constData(), static_cast<std::size_t>(size)) < 0)
            size /= 2;
    }
    ::close(fd);
}

bool killWriteBeforeRename(const QString &path, int bytes)
{
    const QByteArray local = QFile::encodeName(path);
    const QByteArray count = QByteArray::number(bytes);
    // The helper gets its own path as argv[0], then the target path and the byte count as text.
    char *const args[] = {const_cast<char *>(QUARNEL_KILLED_WRITE), const_cast<char *>(local.constData()),
                          const_cast<char *>(count.constData()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, QUARNEL_KILLED_WRITE, nullptr, nullptr, args, environ) != 0)
        return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return false;
    // The result is true only when the helper was killed by SIGXFSZ. A normal exit or any other
    // signal gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

std::vector<std::vector<int>> canada649Draws()
{
    std::vector<std::vector<int>> draws;
    const QList<QByteArray> lines =
        readAll(sourcePath(QStringLiteral("tests/fixtures/canada_lotto649_1982-2024.csv"))).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() != 11)
            continue;
        std::vector<int> draw;
        // Fields 4 to 9 are the six drawn numbers.
        for (int f = 4; f < 10; ++f)
            draw.push_back(fields[f].toInt());
        draws.push_back(draw);
    }
    return draws;
}

ResultsTable tableOf(const QList<QList<QByteArray>> &rows, int columns)
{
    // One extra row is made for the label row. rows[r][c] lands at column c + 1, row r + 1, and
    // setCell drops any text beyond the given column count.
    ResultsTable t(columns, static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setCell(c + 1, r + 1, rows[r][c]);
    return t;
}
