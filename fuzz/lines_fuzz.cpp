// Fuzzes the line splitter and joiner: both splitters agree, and joining then splitting again is stable.
#include "app/line_buffer.h"
#include "results/import_file.h"

#include "fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LineList lines = splitLines(text);
    for (const QByteArray &line : lines)
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));

    // Every line comes back whole from what the writer makes of the list.
    const QByteArray joined = joinLines(lines);
    FUZZ_CHECK(splitLines(joined) == lines);
    FUZZ_CHECK(joinLines(splitLines(joined)) == joined);

    // The import's line index splits as the line buffer does, after skipping a byte order mark.
    const bool bom = text.startsWith("\xEF\xBB\xBF");
    const LineList expected = bom ? splitLines(text.mid(3)) : lines;
    const ImportLines importLines{QByteArrayView(text)};
    FUZZ_CHECK(importLines.size() == expected.size());
    for (qsizetype i = 0; i < importLines.size(); ++i)
        FUZZ_CHECK(importLines.line(i) == QByteArrayView(expected[i]));
    FUZZ_CHECK(importLines.line(importLines.size()).isEmpty());
    return 0;
}
