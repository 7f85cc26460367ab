// Fuzzes the Windows-1251 codec: bytes survive a decode and encode (but for 0x98, which has no
// character), and any Unicode text encodes to one byte per UTF-16 unit that decodes and encodes stably.
#include "app/cp1251.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString decoded = fromCp1251(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    const QByteArray encoded = toCp1251(decoded);
    FUZZ_CHECK(encoded.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        FUZZ_CHECK(encoded[i] == (bytes[i] == '\x98' ? '?' : bytes[i]));

    // The same bytes read as UTF-16 units: typed text, lone surrogates included.
    const QString typed(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
    const QByteArray stored = toCp1251(typed);
    FUZZ_CHECK(stored.size() == typed.size());
    const QString shown = fromCp1251(stored);
    FUZZ_CHECK(shown.size() == typed.size());
    // A character the code page lacks is stored as '?'; any other comes back as typed.
    for (qsizetype i = 0; i < typed.size(); ++i)
        FUZZ_CHECK(shown[i] == typed[i] || stored[i] == '?');
    FUZZ_CHECK(toCp1251(shown) == stored);
    return 0;
}
