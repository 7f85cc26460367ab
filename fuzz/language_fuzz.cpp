// Fuzzes the language file reader and GenLng: any file loads or is refused with a reason, its texts and
// help sections are found without fault, and after GenLng its check line matches.
#include "lang/language_file.h"
#include "lang/language_lines.h"

#include "app/settings_file.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchFile(reinterpret_cast<const char *>(data), size);
    const LanguageLoad load = loadLanguageFile(path);
    FUZZ_CHECK(load.ok || !load.error.isEmpty());
    const LanguageFile &file = load.file;
    FUZZ_CHECK(load.checkOk == file.checkLineMatches());
    if (load.ok)
        FUZZ_CHECK(file.size() >= minimumLanguageLines());

    const LineList texts = file.textLines();
    // Lines after the help sections are numbered from kFirstLineAfterHelp on, whatever comes before.
    FUZZ_CHECK(texts.size() <= std::max<qsizetype>(file.size(), kFirstLineAfterHelp + file.size()));
    for (qsizetype n = 0; n < texts.size(); ++n)
        FUZZ_CHECK(texts[n].isEmpty() || file.lines.contains(texts[n]));
    for (int n : kUsedLanguageLines)
        FUZZ_CHECK(file.line(n) == (file.has(n) ? file.lines[n] : QByteArray()));
    for (int n : kUsedAddedLines)
        (void)file.line(n);
    for (int s = 0; s <= 4; ++s) {
        const LineList help = file.helpSection(s);
        for (const QByteArray &line : help)
            FUZZ_CHECK(line != "#" + QByteArray::number(s) + "b"); // the section starts after the last one
    }

    const GenLngResult gen = genLng(path);
    FUZZ_CHECK(gen.ok == !file.isEmpty());
    if (gen.ok) {
        const LanguageLoad again = loadLanguageFile(path);
        FUZZ_CHECK(again.checkOk);
        FUZZ_CHECK(again.file.lines == gen.lines);
        FUZZ_CHECK(again.file.lines.mid(0, again.file.size() - 1) == file.lines.mid(0, file.size() - 1));
    }
    return 0;
}
