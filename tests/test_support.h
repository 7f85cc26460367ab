// Helpers shared by the tests: fixture paths and small file utilities.
#pragma once
#include <QByteArray>
#include <QString>

QString sourcePath(const QString &relative); // a path inside the source tree
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
