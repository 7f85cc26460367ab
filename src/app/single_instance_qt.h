// One running copy per program folder: a lock file in the folder, and a local socket through which a
// second start asks the running copy to bring its window forward, so that two copies never write over
// each other's files.
#pragma once
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// The lock's file in the program folder.
inline const QString kInstanceLockFile = QStringLiteral(".quarnel.lock");

class SingleInstance {
public:
    // For the program folder `folder`; nothing is taken yet.
    explicit SingleInstance(const QString &folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Start {
        First,    // this is the only copy: the lock is ours (also one left by a copy that crashed)
        Running,  // another copy on this folder holds the lock
        NoLock,   // the folder takes no lock file (read-only): the program runs unguarded
    };
    Start take();
    // Asks the running copy to bring its window forward; true once it has answered.
    bool askRunningToShow(int timeoutMs = 3000);
    // Answers later starts: `show` runs for each request, on this thread.
    void listen(std::function<void()> show);

    // The socket's name for a folder: the same for every spelling of the folder's path.
    static QString serverName(const QString &folder);

private:
    QString folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};
