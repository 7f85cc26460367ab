// Fixture paths and small file utilities for the tests.
#include "test_support.h"

#include <QFile>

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
