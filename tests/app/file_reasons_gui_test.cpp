// Why a file could not be used, told in the interface's language: at start-up, at close, by GenLng, the
// import and the chart picture; and files far larger than they can be are refused from their size.
#include "app/main_window.h"
#include "app/settings_file.h"
#include "gui_support.h"
#include "history/history_window.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"
#include "results/import_dialog.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The interfaces the program speaks: nothing chosen (Russian) and English.
const QString kLanguages[] = {kRussianLanguageFile, QStringLiteral("LanguageEng.txt")};

// Russian is what the program speaks when nothing is chosen, so only another file name is written
// as the choice; it has to be written before the program starts, since the start reads it.
void chooseLanguage(const QString &languageFile)
{
    if (languageFile != kRussianLanguageFile)
        ASSERT_TRUE(writeLanguageChoice(languageFile).ok);
}

// Makes `name` in the current folder a file of `size` bytes that takes no room on the disk.
void growSparse(const QString &name, qint64 size)
{
    // QIODevice::ReadWrite creates the file when it is missing and keeps it when present, so an
    // existing settings file can be grown in place.
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // resize only sets the length and writes no bytes, so even 1 << 30 (1073741824 bytes) is made
    // at once on a file system that keeps holes.
    ASSERT_TRUE(f.resize(size));
}

} // namespace

// ---------------------------------------------------------------- start-up

struct StartUpCase {
    const char *name;
    // Runs inside the fresh program folder after the language is chosen and before the program
    // starts.
    std::function<void(ProgramFolder &)> prepare;
    int frame; // kLineCannotOpenFile or kLineCannotReadFile
    // Filled in as Latin-1 for the frame's %1, next to the reason in %2.
    const char *file;
    int reason; // the reason's line
};

// Each of the four cases runs in both languages, eight starts in all, each in a new program
// folder.
TEST(StartUpReasons, AreToldInTheInterfacesLanguage)
{
    const StartUpCase cases[] = {
        {"plan missing", [](ProgramFolder &f) { f.write(QStringLiteral("main.ini"), settingsFile("1", "gone.pln")); },
         kLineCannotOpenFile, "gone.pln", kLineReasonNoSuchFile},
        {"plan is a folder",
         [](ProgramFolder &f) {
             // f.path with an empty name gives the folder itself, where a folder named dir.pln
             // takes the plan's place.
             ASSERT_TRUE(QDir(f.path(QString())).mkdir(QStringLiteral("dir.pln")));
             f.write(QStringLiteral("main.ini"), settingsFile("1", "dir.pln"));
         },
         kLineCannotOpenFile, "dir.pln", kLineReasonIsFolder},
        {"plan is a FIFO",
         [](ProgramFolder &f) {
             // mkfifo fails on a name that exists, so the installed plan is removed first; the
             // relative name counts on the current folder being the program folder.
             f.remove(QStringLiteral("lotto.pln"));
             ASSERT_TRUE(::mkfifo("lotto.pln", 0600) == 0);
         },
         kLineCannotOpenFile, "lotto.pln", kLineReasonNotRegularFile},
        {"settings file of a gibibyte",
         [](ProgramFolder &) { growSparse(QStringLiteral("main.ini"), qint64(1) << 30); }, kLineCannotReadFile,
         "main.ini", kLineReasonTooLarge},
    };
    for (const QString &language : kLanguages) {
        for (const StartUpCase &c : cases) {
            SCOPED_TRACE(language.toStdString() + ": " + c.name);
            ProgramFolder folder;
            // Without the first-run marker no first-run dialog joins the messages being checked.
            folder.remove(QStringLiteral("1.pln"));
            chooseLanguage(language);
            c.prepare(folder);
            // The test never reads the gibibyte settings file either; after the close its size is
            // checked instead of its bytes.
            const bool huge = c.reason == kLineReasonTooLarge;
            const QByteArray ini = huge ? QByteArray() : folder.read(QStringLiteral("main.ini"));
            RecordingInteraction ui;
            QElapsedTimer clock;
            clock.start();
            auto form = startProgram(ui);
            // Three seconds is far less than reading a gibibyte would need, so the size is judged
            // before any reading.
            EXPECT_LT(clock.elapsed(), 3000);
            // The failing file leaves the chosen language in force.
            EXPECT_EQ(form->LanguageFileName, language);
            QString reason = form->lng(c.reason);
            // The too-large reason has a %1 for the limit in kibibytes, written in the interface
            // language's locale: with integer division a limit of 2097152 bytes gives 2048, which
            // QLocale("en") writes as "2,048".
            if (huge)
                reason =
                    reason.arg(QLocale(language == kRussianLanguageFile ? QStringLiteral("ru") : QStringLiteral("en"))
                                   .toString(kMaxSettingsBytes / 1024));
            ASSERT_FALSE(ui.messages.isEmpty());
            // startsWith lets the message go on after the framed reason; arg puts the file name in
            // %1 and the reason in %2.
            EXPECT_TRUE(ui.messages[0].startsWith(form->lng(c.frame).arg(QString::fromLatin1(c.file), reason)))
                << ui.messages[0].toStdString();
            // A file that was not read is not written over at close.
            ASSERT_TRUE(closeWindow(*form));
            // The size still at 1 << 30 shows the close wrote nothing over a settings file it
            // never read.
            if (huge)
                EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("main.ini"))).size(), qint64(1) << 30);
            else
                EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
        }
    }
}

// ---------------------------------------------------------------- writing on a disk that refuses

struct WriteCase {
    const char *name;
    int reason;
};

// Two refusals, a full disk and a read-only one, each in both languages, on a small file system of
// one mebibyte.
TEST(CloseReasons, AFullOrReadOnlyDiskIsNamedInTheQuestion)
{
    for (const WriteCase &c : {WriteCase{"full", kLineReasonNoSpace}, WriteCase{"read-only", kLineReasonReadOnly}}) {
        for (const QString &language : kLanguages) {
            SCOPED_TRACE(language.toStdString() + ": " + c.name);
            // The program folder on a small disk of its own.
            SmallFileSystem disk(1024 * 1024);
            // GTEST_SKIP returns from the whole test, so no case or language runs after a mount
            // that failed.
            if (!disk.isMounted())
                GTEST_SKIP() << "no right to mount a small file system here; the writer's own tests use a full device";
            // Every installed file but the first-run marker 1.pln is copied, so the start shows no
            // first-run dialog.
            const QDir data(sourcePath(QStringLiteral("data")));
            for (const QString &name : data.entryList(QDir::Files))
                if (name != QStringLiteral("1.pln"))
                    ASSERT_TRUE(QFile::copy(data.filePath(name), disk.filePath(name)));
            const QString oldFolder = QDir::currentPath();
            // The program runs with the small disk as its current folder; the old folder is put
            // back at the end of each run.
            QDir::setCurrent(disk.path());
            chooseLanguage(language);
            const QByteArray plan = readAll(disk.filePath(QStringLiteral("lotto.pln")));
            RecordingInteraction ui;
            auto form = startProgram(ui);
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
            // Marking the first number on the board gives Button10Click a draw to add.
            form->boardState(0, 0) = 1;
            form->Button10Click(); // a draw added: the close writes the plan
            // The disk is spoiled only after the start, so reading succeeds and only the writes at
            // close meet the refusal.
            if (c.reason == kLineReasonNoSpace)
                fillUp(disk.path());
            else
                ASSERT_TRUE(disk.makeReadOnly());
            // The one answer, false, declines to close anyway, so closeWindow reports the window
            // as still open.
            ui.answers = {false};
            EXPECT_FALSE(closeWindow(*form));
            // Only one question comes: declining after the plan ends the close before the settings
            // file is tried.
            ASSERT_EQ(ui.questions.size(), 1);
            EXPECT_TRUE(ui.questions[0].startsWith(
                form->lng(kLineCannotWriteFile).arg(QStringLiteral("lotto.pln"), form->lng(c.reason))))
                << ui.questions[0].toStdString();
            // The plan that a write failed on keeps its old bytes whole.
            EXPECT_EQ(readAll(disk.filePath(QStringLiteral("lotto.pln"))), plan);
            // The window is destroyed while the small disk is still the current folder.
            form.reset();
            QDir::setCurrent(oldFolder);
        }
    }
}

// ---------------------------------------------------------------- GenLng, the import, the chart picture

TEST(GenLngReasons, AreToldInTheInterfacesLanguage)
{
    // Each language with its file missing and then empty, four runs in all.
    for (const QString &language : kLanguages) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(language.toStdString() + (missing ? ": missing" : ": empty"));
            ProgramFolder folder;
            folder.remove(QStringLiteral("1.pln"));
            chooseLanguage(language);
            RecordingInteraction ui;
            auto form = startProgram(ui);
            // The language file is spoiled only after a normal start, so only GenLng
            // (Button13Click) meets the damage.
            if (missing)
                folder.remove(language);
            else
                folder.write(language, QByteArray());
            form->Button13Click();
            ASSERT_EQ(ui.messages.size(), 1);
            // A missing file is framed as cannot-open with the no-such-file reason; an empty one
            // has a line of its own naming the file.
            if (missing)
                EXPECT_EQ(ui.messages[0],
                          form->lng(kLineCannotOpenFile).arg(language, form->lng(kLineReasonNoSuchFile)));
            else
                EXPECT_EQ(ui.messages[0], form->lng(kLineGenLngEmpty).arg(language));
            // GenLng makes no file in place of a missing one and keeps the empty one.
            EXPECT_EQ(folder.exists(language), !missing);
        }
    }
}

// Both the draws import and the chart's PNG save report a path that is not there, in each
// language.
TEST(ImportAndPictureReasons, AreToldInTheInterfacesLanguage)
{
    for (const QString &language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        chooseLanguage(language);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        const QString noReason = form->lng(kLineReasonNoSuchFile);

        const QString draws = folder.path(QStringLiteral("gone.txt"));
        // The recorded interaction answers the open dialog with this path, which does not exist.
        ui.openFiles = {draws};
        form->ImportOKBottomDlg3->Button1->click();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], form->lng(kLineCannotOpenFile).arg(draws, noReason));

        ui.messages.clear();
        form->History1Click();
        // The folder "missing" does not exist, so the picture cannot be written and the reason is
        // no-such-file.
        const QString picture = folder.path(QStringLiteral("missing/chart.png"));
        ui.saveFiles = {picture};
        form->HistoryWindow->SavePngButton->click();
        ASSERT_EQ(ui.messages.size(), 1);
        // The cannot-write frame is nested as the %1 of the history window's own save-failed line.
        EXPECT_EQ(ui.messages[0],
                  form->lng(kLineHistorySaveFailed).arg(form->lng(kLineCannotWriteFile).arg(picture, noReason)));
        // Closes the history window before the next language's window is made.
        form->HistoryWindow->close();
    }
}
