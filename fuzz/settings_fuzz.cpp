// Fuzzes the settings reader and its check line: whatever it accepts, the writer turns into a file the
// reader accepts again, with the same settings and a matching check line.
#include "app/settings_file.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const LineList lines = splitLines(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const bool matches = checkLineMatches(lines);
    FUZZ_CHECK(CheckText(lines).size() == 12);
    FUZZ_CHECK(!matches || (!lines.isEmpty() && lines.last() == CheckText(lines.mid(0, lines.size() - 1))));

    const SettingsParse parsed = parseSettings(lines);
    if (!parsed.ok) {
        FUZZ_CHECK(!parsed.error.isEmpty());
        return 0;
    }
    const QByteArray bare = bareFileName(parsed.data.planName);
    FUZZ_CHECK(!bare.contains('/') && !bare.contains('\\'));

    const LineList written = composeSettings(parsed.data);
    FUZZ_CHECK(written.size() == 103);
    FUZZ_CHECK(checkLineMatches(written));
    const SettingsParse again = parseSettings(splitLines(joinLines(written)));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.data.saveMarks == parsed.data.saveMarks);
    FUZZ_CHECK(again.data.planName == parsed.data.planName);
    // Marks are kept only with the save-marks setting on.
    FUZZ_CHECK(again.data.board == (parsed.data.saveMarks ? parsed.data.board : BoardState()));
    FUZZ_CHECK(composeSettings(again.data) == written);
    return 0;
}
