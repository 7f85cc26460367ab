// One running copy per program folder.
#include "app/single_instance_qt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");
} // namespace

SingleInstance::SingleInstance(const QString &folder)
    : folder_(folder), lock_(QDir(folder).filePath(kInstanceLockFile))
{
    // A running copy's lock never grows stale with age; one whose process is gone is taken over.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quarnel-%1-%2").arg(QString::number(::getuid()), QString::fromLatin1(hash));
}

SingleInstance::Start SingleInstance::take()
{
    if (lock_.tryLock(0))
        return Start::First;
    return lock_.error() == QLockFile::LockFailedError ? Start::Running : Start::NoLock;
}

bool SingleInstance::askRunningToShow(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(folder_));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer == kShown;
}

void SingleInstance::listen(std::function<void()> show)
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(folder_);
    // We hold the folder's lock, so a socket of that name was left by a copy that is gone.
    if (!server_->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server_->listen(name))
            return; // a later start then says that the program is running
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, show] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, show] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kShowRequest) {
                    show();
                    socket->write(kShown);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}
