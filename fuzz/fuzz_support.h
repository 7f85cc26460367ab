// Helpers shared by the fuzz targets: a scratch file for readers that take a path, and a plain check.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Stops the run with a message: libFuzzer records the input that got here as a finding.
#define FUZZ_CHECK(condition)                                                                              \
    do {                                                                                                   \
        if (!(condition)) {                                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);             \
            std::abort();                                                                                  \
        }                                                                                                  \
    } while (false)

// The path of one file in a folder of its own for this process, holding exactly `bytes`.
inline QString scratchFile(const char *data, std::size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input"));
    static const QByteArray local = QFile::encodeName(path);
    std::FILE *f = std::fopen(local.constData(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
    return path;
}
