// Fixture paths and small file utilities for the tests.
#include "test_support.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString sourcePath(const QString &relative)
{
    return QStringLiteral(QUARNEL_SOURCE_DIR "/") + relative;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

struct TestFifo::Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

TestFifo::TestFifo(const QString &path, int seconds) : watchdog_(std::make_unique<Watchdog>())
{
    const QByteArray local = QFile::encodeName(path);
    valid_ = ::mkfifo(local.constData(), 0600) == 0;
    if (!valid_)
        return;
    Watchdog *w = watchdog_.get();
    w->thread = std::thread([w, local, seconds, this] {
        std::unique_lock lock(w->mutex);
        if (w->wake.wait_for(lock, std::chrono::seconds(seconds), [w] { return w->done; }))
            return;
        // A reader is waiting in open (or will be): opening the writing end releases it with an empty file.
        while (!w->done) {
            const int fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                unblocked_ = true;
            }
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
        watchdog_->done = true;
    }
    watchdog_->wake.notify_all();
    watchdog_->thread.join();
}
