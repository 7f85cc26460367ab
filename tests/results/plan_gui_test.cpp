// Lottery definition changes, the results table, plan files, the preset link and the New Lottery dialog
// as the user meets them in the main window.
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/plan_file.h"
#include "board/board_widget.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "results/results_model.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

TEST(PlanFiles, AStartAndACloseLeaveThePlanFileByteIdentical)
{
    // Each draw count runs in its own folder, and 0 draws checks that a plan with only a header
    // and N also survives a round trip unchanged.
    for (int draws : {0, 5, 100, 150}) {
        ProgramFolder folder;
        startWith(folder, "my.pln", planWithDraws(draws));
        const QByteArray original = folder.read(QStringLiteral("my.pln"));
        // Three start-and-close rounds on one folder: each start reads what the previous close
        // wrote, so a change that only appears after a second save is caught too.
        for (int run = 0; run < 3; ++run) {
            RecordingInteraction ui;
            auto form = startProgram(ui);
            EXPECT_TRUE(ui.messages.isEmpty()) << draws;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - my.pln"));
            // Only a lower bound is checked: the table has room for every loaded draw plus more
            // rows, so even 0 draws gives at least 11 rows.
            EXPECT_GE(form->results.rowCount(), draws + 11) << draws;
            ASSERT_TRUE(closeWindow(*form));
            // The comparison is against the bytes read before the first run, not against the
            // previous run's output, so drift cannot accumulate unnoticed.
            EXPECT_EQ(folder.read(QStringLiteral("my.pln")), original) << draws << " run " << run;
        }
    }
}

TEST(PlanFiles, AFileThatFailsToLoadIsNeverOverwritten)
{
    ProgramFolder folder;
    QByteArray bad = planWithDraws(3);
    // Replacing the CRLF-framed 49 turns that line into a word, so the start-up load fails with a
    // message naming the file.
    bad.replace("\r\n49\r\n", "\r\nforty-nine\r\n");
    startWith(folder, "bad.pln", bad);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Exactly one message: the failed load reports once, and the title still names bad.pln, so the
    // window keeps it as its current plan.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("bad.pln")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - bad.pln"));
    // Adding a draw marks the table as changed, so the close would normally want to write the plan
    // back.
    form->Button10Click(); // a change to the table
    ui.saveFiles = {folder.path(QStringLiteral("bad.pln"))};
    // The save dialog returns the failed file's own path; the refusal is the second message.
    form->Button12oClick(); // an explicit save over it is refused too
    EXPECT_EQ(ui.messages.size(), 2);
    ui.choices = {Interaction::Choice::Discard};
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("bad.pln")), bad);
    EXPECT_EQ(splitLines(folder.read(QStringLiteral("main.ini")))[1], QByteArray("bad.pln"));
}

TEST(PlanFiles, APlanTheTableCannotHoldIsLoadedWithAWordAndNeverWrittenOver)
{
    struct Case {
        const char *name;
        QByteArray plan;
        // Every message must contain the phrase for this line number, so the user can find the
        // spot in the file.
        int line; // counted from 1, as the message names it
    };
    QByteArray longCell = planWithDraws(3);
    longCell.replace("\r\na2,a1,a2,a3,a4,a5,", "\r\na2,a1," + QByteArray(100'000, '7') + ",a3,a4,a5,");
    QByteArray wide = "zz," + QByteArray("a1,").repeated(150) + "\r\na1," + QByteArray("a1,").repeated(150) + "\r\n99\r\n";
    const Case cases[] = {
        {"long cell", longCell, 3},
        {"K = 150", wide, 1},
        {"N = 500", planWithDraws(2).replace("\r\n49\r\n", "\r\n500\r\n"), 4},
        {"N = 1", planWithDraws(2).replace("\r\n49\r\n", "\r\n1\r\n"), 4},
        {"N = -7", planWithDraws(2).replace("\r\n49\r\n", "\r\n-7\r\n"), 4},
    };
    for (const Case &c : cases) {
        ProgramFolder folder;
        startWith(folder, "odd.pln", c.plan);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        ASSERT_EQ(ui.messages.size(), 1) << c.name;
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\"odd.pln\""))) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("строка %1").arg(c.line))) << ui.messages[0].toStdString();
        // The table is loaded as far as it can hold the file, and the start goes on.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - odd.pln")) << c.name;
        // In every case the first draw's first number reads 1, so loading went on past the
        // reported problem.
        EXPECT_EQ(form->results.cell(1, 1), QByteArray("1")) << c.name;
        // Save to another name works; the file itself is kept at close.
        ui.saveFiles = {folder.path(QStringLiteral("odd.pln")), folder.path(QStringLiteral("kept.pln"))};
        form->Button12oClick();
        EXPECT_EQ(ui.messages.size(), 2) << c.name; // not over the file itself
        form->Button12oClick();
        EXPECT_TRUE(folder.exists(QStringLiteral("kept.pln"))) << c.name;
        // Setting the name back makes the close concern odd.pln again; its bytes must survive, and
        // main.ini must still name it.
        form->CurrentPlanName = "odd.pln";
        ASSERT_TRUE(closeWindow(*form));
        EXPECT_EQ(folder.read(QStringLiteral("odd.pln")), c.plan) << c.name;
        EXPECT_EQ(splitLines(folder.read(QStringLiteral("main.ini")))[1], QByteArray("odd.pln"));
    }

    // Open tells the same and protects the file the same way.
    ProgramFolder folder;
    folder.write(QStringLiteral("odd.pln"), longCell);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.openFiles = {folder.path(QStringLiteral("odd.pln"))};
    // The same long-cell file is now loaded through Open rather than at start, and Open must
    // report it the same way.
    form->Button11oClick();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], form->lng(kLinePlanCellTooLong)
                                  .arg(QStringLiteral("odd.pln"))
                                  .arg(3)
                                  .arg(2)
                                  .arg(QString(20, QLatin1Char('7')) + QStringLiteral("...")));
    // Only the message is cut: the table cell holds all 100,000 characters.
    EXPECT_EQ(form->results.cell(2, 2).size(), 100'000); // Open keeps every character
    ASSERT_TRUE(closeWindow(*form));
    EXPECT_EQ(folder.read(QStringLiteral("odd.pln")), longCell);
}

TEST(PlanFiles, APlanAboveTheSizeLimitIsRefusedUnread)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("main.ini"), settingsFile("1", "huge.pln"));
    {
        QFile f(folder.path(QStringLiteral("huge.pln")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte above kMaxPlanBytes; its contents do not matter because it must be
        // refused before it is read.
        ASSERT_TRUE(f.resize(kMaxPlanBytes + 1)); // sparse: no disk space taken
    }
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ASSERT_EQ(ui.messages.size(), 1);
    // Only the start of the message is compared; any text after the formatted limit is not
    // checked.
    EXPECT_TRUE(ui.messages[0].startsWith(form->lng(kLinePlanTooLarge).arg(QStringLiteral("huge.pln")).arg(256)))
        << ui.messages[0].toStdString();
    ASSERT_TRUE(closeWindow(*form));
    // The size is unchanged after the close, so the close did not write over the refused file.
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("huge.pln"))).size(), kMaxPlanBytes + 1);
}

TEST(PlanFiles, ALargePlanLoadsUnderABusyCursorAndASmallOneWithout)
{
    ProgramFolder folder;
    // 50,000 draws push the file above 1 MiB, which the next line asserts, so the large case
    // really crosses that size.
    const QByteArray large = planWithDraws(50'000); // above 1 MiB
    ASSERT_GT(large.size(), 1 << 20);
    folder.write(QStringLiteral("large.pln"), large);
    folder.write(QStringLiteral("small.pln"), planWithDraws(5));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    QList<bool> busyWhileFilled;
    // Each model reset records whether the wait cursor was the override cursor at that moment.
    QObject::connect(form->resultsModel, &QAbstractItemModel::modelReset, [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        busyWhileFilled.append(c && c->shape() == Qt::WaitCursor);
    });
    for (const char *name : {"large.pln", "small.pln"}) {
        busyWhileFilled.clear();
        ui.openFiles = {folder.path(QString::fromLatin1(name))};
        form->Button11oClick();
        ASSERT_FALSE(busyWhileFilled.isEmpty()) << name;
        // Only the last reset of an Open is the one that fills the table; it must be busy for the
        // large plan and not for the small one.
        EXPECT_EQ(busyWhileFilled.last(), QByteArray(name) == "large.pln") << name; // the reset that fills it
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << name;              // and none left behind
    }
    // Row 50,000 held a draw number of the large plan; it is empty now, so the small plan replaced
    // the table rather than merging into it.
    EXPECT_EQ(form->results.cell(0, 50'000), QByteArray()); // the small plan replaced the large one
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(PlanFiles, OpenKeepsEveryCharacterAndTheStartUpReaderTwo)
{
    ProgramFolder folder;
    QDir().mkdir(folder.path(QStringLiteral("elsewhere")));
    // K 3 from N 10, with one draw whose first number is the three-character "123".
    const QByteArray plan = "zz,a1,a2,a3,\r\na1,123,a7,45,\r\nzz,zz,zz,zz,\r\n10\r\n";
    folder.write(QStringLiteral("elsewhere/three.pln"), plan);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.openFiles = {folder.path(QStringLiteral("elsewhere/three.pln"))};
    form->N2->trigger();
    // A plan from another folder is shown, and kept, by its full path.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - ") +
                                       QFileInfo(folder.path(QStringLiteral("elsewhere/three.pln"))).absoluteFilePath());
    EXPECT_EQ(form->K(), 3);
    EXPECT_EQ(form->N(), 10);
    EXPECT_EQ(form->results.cell(1, 1), QByteArray("123"));
    EXPECT_EQ(form->results.cell(0, 1), QByteArray("1"));
    EXPECT_FALSE(form->Label18->isVisible());
    // The plan chooser starts in the program's folder, unlike the import chooser, which starts in
    // the user's documents.
    EXPECT_EQ(ui.fileDialogFolders.value(0), QCoreApplication::applicationDirPath());

    folder.write(QStringLiteral("three.pln"), plan);
    folder.write(QStringLiteral("main.ini"), settingsFile("1", "three.pln"));
    // The first window is destroyed before the restart, and a fresh RecordingInteraction records
    // only the second start.
    form.reset();
    RecordingInteraction again;
    auto restarted = startProgram(again);
    // The start-up reader keeps two characters of "123", while Open kept all three.
    EXPECT_EQ(restarted->results.cell(1, 1), QByteArray("12"));
}

TEST(PlanFiles, OpenTakesAKAboveTheOldN)
{
    ProgramFolder folder;
    // 12 from 20, while the window holds 6 from 10: K must not stay below the old N.
    QByteArray plan = "zz,a1,a2,a3,a4,a5,a6,a7,a8,a9,10,11,12,\r\n";
    plan += "a1,a1,a2,a3,a4,a5,a6,a7,a8,a9,10,11,20,\r\n20\r\n";
    folder.write(QStringLiteral("big.pln"), plan);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // 6 from 10 is set first, so the plan's K 12 is larger than the window's N 10 at the moment of
    // opening.
    form->SpinEdit1->setValue(6);
    form->SpinEdit2->setValue(10);
    ui.openFiles = {folder.path(QStringLiteral("big.pln"))};
    form->Button11oClick();
    EXPECT_EQ(form->K(), 12);
    EXPECT_EQ(form->N(), 20);
    // Column 12 of row 1 exists and holds the plan's 20, so K 12 and N 20 were both taken.
    EXPECT_EQ(form->results.cell(12, 1), QByteArray("20"));
}

TEST(PlanFiles, OpenRewritesTheStatusCountsForTheOpenedLottery)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("seven.pln"), "zz,a1,a2,a3,a4,a5,a6,a7,\r\n52\r\n");
    folder.write(QStringLiteral("five.pln"), "zz,a1,a2,a3,a4,a5,\r\na1,a1,a2,a3,a4,a5,\r\n35\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ASSERT_EQ(form->K(), 6);
    ASSERT_EQ(form->N(), 52);
    // One mark of each kind; with K 6 the remaining count is 6 minus 1 selected, giving 5.
    form->boardState(0, 0) = 1;  // 1 selected
    form->boardState(1, 0) = -1; // 2 eliminated
    form->FormPaint();
    EXPECT_EQ(form->Panel7->text(), QStringLiteral("Осталось: 5"));
    const struct {
        const char *plan;
        const char *selected, *remaining, *eliminated;
    } opened[] = {
        {"seven.pln", "Выбрано: 1", "Осталось: 6", "Исключено: 1"}, // the same N keeps the marks
        {"five.pln", "Выбрано: 0", "Осталось: 5", "Исключено: 0"},  // a new N clears them
        {"five.pln", "Выбрано: 0", "Осталось: 5", "Исключено: 0"},
    };
    for (const auto &o : opened) {
        SCOPED_TRACE(o.plan);
        ui.openFiles = {folder.path(QString::fromLatin1(o.plan))};
        form->N2->trigger();
        ASSERT_TRUE(form->windowTitle().endsWith(QString::fromLatin1(o.plan)));
        EXPECT_EQ(form->Panel6->text(), QString::fromUtf8(o.selected));
        EXPECT_EQ(form->Panel7->text(), QString::fromUtf8(o.remaining));
        EXPECT_EQ(form->Panel8->text(), QString::fromUtf8(o.eliminated));
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(PlanFiles, SaveWritesTheChosenFileAndCancelChangesNothing)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Only number 3 is marked, so the added draw has one number and five empty cells.
    form->boardState(2, 0) = 1; // number 3
    form->Button10Click();
    // With no queued save answer the save dialog is cancelled: title, changed flag and plan file
    // all stay as they were.
    form->Button12oClick(); // cancelled
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
    EXPECT_TRUE(form->ResultsChanged);
    // The cancelled dialog was still offered the current plan name as its suggestion.
    EXPECT_EQ(ui.savePresetName, QStringLiteral("lotto.pln"));
    ui.saveFiles = {folder.path(QStringLiteral("mine.pln"))};
    form->N3->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - mine.pln"));
    EXPECT_FALSE(form->ResultsChanged);
    const LineList lines = splitLines(folder.read(QStringLiteral("mine.pln")));
    ASSERT_EQ(lines.size(), 3);
    // Worked example: draw 1 is written as "a1", number 3 as "a3", and the five unfilled cells as
    // "zz", one per K 6 column.
    EXPECT_EQ(lines[1], QByteArray("a1,a3,zz,zz,zz,zz,zz,"));
    EXPECT_EQ(lines[2], QByteArray("52"));
}

TEST(PlanFiles, AFailedWriteAtCloseAsksAndNoKeepsTheProgramOpen)
{
    ProgramFolder folder;
    // A folder named like the plan makes the write at close fail.
    QDir().mkdir(folder.path(QStringLiteral("dir.pln"))); // a folder where the file should go
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->CurrentPlanName = "dir.pln";
    const QByteArray ini = folder.read(QStringLiteral("main.ini"));
    // Answering no to the question about the failed write keeps the window open and leaves
    // main.ini untouched.
    ui.answers = {false};
    EXPECT_FALSE(closeWindow(*form));
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("dir.pln")));
    EXPECT_EQ(folder.read(QStringLiteral("main.ini")), ini);
    ui.answers = {true};
    // Answering yes lets the close finish despite the failed write.
    EXPECT_TRUE(closeWindow(*form));
}

TEST(LotteryDefinition, CorrectsKAndNAndReshapesTheTable)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->SpinEdit2->setValue(49);
    // K may not reach N: 49 from 49 becomes 48, and the table has the draw column plus 48 number
    // columns.
    form->SpinEdit1->setValue(49);
    EXPECT_EQ(form->K(), 48);
    EXPECT_EQ(form->results.columnCount(), 49);
    EXPECT_EQ(form->results.rowCount(), 100);
    form->SpinEdit1->setValue(6);
    // With K 6 already set, N 6 is raised to 7, keeping N above K.
    form->SpinEdit2->setValue(6);
    EXPECT_EQ(form->N(), 7);
    EXPECT_EQ(form->StringGrid1->columnCount(), 3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - NoName.pln"));
    EXPECT_EQ(form->Panel4->text(), form->lng(85) + QStringLiteral(" 6 ") + form->Label1 + QStringLiteral(" 7"));

    form->SpinEdit2->setValue(49);
    for (int n = 1; n <= 6; ++n)
        form->boardState((n - 1) % 7, (n - 1) / 7) = 1;
    form->SpinEdit1->setValue(7); // the marks still fit
    EXPECT_EQ(form->boardState.count(Selected), 6);
    // Six selected marks fit K 7 but not K 5, so a K below the mark count clears all of them.
    form->SpinEdit1->setValue(5); // they no longer do
    EXPECT_EQ(form->boardState.count(Selected), 0);
}

TEST(ResultsEditor, ChecksEveryKeystroke)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->SpinEdit2->setValue(35);
    form->SpinEdit1->setValue(5);
    typeIntoCell(*form, 2, 3, QStringLiteral("36"));
    EXPECT_EQ(ui.messages, QStringList{form->lng(45)});
    EXPECT_TRUE(form->results.cell(2, 3).isEmpty());
    EXPECT_TRUE(form->ResultsChanged);

    typeIntoCell(*form, 2, 3, QStringLiteral("35"));
    EXPECT_EQ(form->results.cell(2, 3), QByteArray("35"));
    // An accepted number also fills the column heading, here 2, and the draw number of its row,
    // here 3.
    EXPECT_EQ(form->results.cell(2, 0), QByteArray("2"));
    EXPECT_EQ(form->results.cell(0, 3), QByteArray("3"));

    typeIntoCell(*form, 1, 1, QStringLiteral("a"));
    // A letter only draws a message and stays in the cell.
    EXPECT_EQ(ui.messages.last(), QStringLiteral("'a' is not a valid integer value"));
    EXPECT_EQ(form->results.cell(1, 1), QByteArray("a"));
}

TEST(ResultsTable, AddFromTheBoardFillsTheNextRowAndStopsAtTheEnd)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->SpinEdit2->setValue(49);
    // At N 49 the board has 7 columns, so each number is marked at column (n-1)%7, row (n-1)/7.
    for (int n : {3, 17, 25, 40, 41, 49})
        form->boardState((n - 1) % 7, (n - 1) / 7) = 1;
    form->Button10->click();
    EXPECT_EQ(form->results.cell(0, 1), QByteArray("1"));
    EXPECT_EQ(form->results.cell(6, 1), QByteArray("49"));
    EXPECT_EQ(form->results.cell(6, 0), QByteArray("6"));
    // After filling row 1, the current row moves on to the next free row, 2.
    EXPECT_EQ(form->resultsCurrentRow(), 2);

    form->resultsModel->changeTable([](ResultsTable &t) {
        for (int r = 1; r < t.rowCount(); ++r)
            t.setCell(1, r, "1");
    });
    const ResultsTable full = form->results;
    form->Button10Click();
    // With no free row the add changes nothing, and the current row is 1.
    EXPECT_EQ(form->results, full);
    EXPECT_EQ(form->resultsCurrentRow(), 1);
}

TEST(PresetLink, FollowsThePlanNameExactly)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->show();
    // The link label is checked on the third page, where it is shown.
    form->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(form->Label18->isVisible());
    EXPECT_EQ(form->Label18->toolTip(), QStringLiteral("Переход на сайт лотереи \"Суперлото\""));
    form->Label18Click();
    ASSERT_EQ(ui.links.size(), 1);
    EXPECT_EQ(ui.links[0].host(), QStringLiteral("www.msl.ua"));
    // The first two names differ from the start-up plan lotto.pln only in case, so the match is
    // exact; NoName.pln has no link either, and each of these clears the address.
    for (const char *name : {"Lotto.pln", "lotto.PLN", "NoName.pln"}) {
        form->SelectLoto(name);
        EXPECT_FALSE(form->Label18->isVisible()) << name;
        EXPECT_TRUE(form->PresetLinkAddress.isEmpty());
    }
    for (const char *name : {"Your lottery.pln", "wmlotto.pln"}) {
        // These names give a link, so the label shows and the address points at one of the two
        // hosts checked.
        form->SelectLoto(name);
        EXPECT_TRUE(form->Label4->isVisible()) << name;
        EXPECT_TRUE(QUrl(form->PresetLinkAddress).host().endsWith(QStringLiteral("example.com")) ||
                    QUrl(form->PresetLinkAddress).host().endsWith(QStringLiteral("example.net")));
    }
    // Button9Click hides the link again.
    form->Button9Click();
    EXPECT_FALSE(form->Label18->isVisible());
}

TEST(NewLottery, OkAlwaysStartsAnEmptyUnnamedTable)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.onDialog = [](QDialog &d) {
        auto &dlg = dynamic_cast<TOKBottomDlg2 &>(d);
        EXPECT_EQ(dlg.SpinEdit1->value(), 6);
        EXPECT_EQ(dlg.SpinEdit2->value(), 52);
        // Lowering N to 5 pulls K down to 4, and raising K to 98 pushes N up to 99, so K stays
        // below N.
        dlg.SpinEdit2->setValue(5); // K follows below N
        EXPECT_EQ(dlg.SpinEdit1->value(), 4);
        dlg.SpinEdit1->setValue(98);
        EXPECT_EQ(dlg.SpinEdit2->value(), 99);
        dlg.SpinEdit1->setValue(5);
        dlg.SpinEdit2->setValue(36);
        dlg.OKBtn->click();
        return dlg.result();
    };
    QTest::mouseClick(form->Panel4, Qt::LeftButton);
    // The dialog is opened only after the click has finished, so events must be processed before
    // anything is checked.
    settle(); // the dialog opens once the click is over
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOKBottomDlg2")});
    EXPECT_EQ(form->K(), 5);
    EXPECT_EQ(form->N(), 36);
    // Columns are the draw column plus K 5 numbers.
    EXPECT_EQ(form->results.columnCount(), 6);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - NoName.pln"));

    form->boardState(0, 0) = 1;
    form->Button10Click();
    ui.onDialog = [](QDialog &d) {
        dynamic_cast<TOKBottomDlg2 &>(d).OKBtn->click();
        return d.result();
    };
    // The queued Discard answers let the added draw be dropped without a save.
    ui.choices = {Interaction::Choice::Discard, Interaction::Choice::Discard}; // the added draw may go
    // OK with K and N unchanged still empties the table.
    form->New1Click(); // unchanged K and N still clear the table
    EXPECT_TRUE(form->results.cell(1, 1).isEmpty());
    ui.onDialog = nullptr; // Cancel changes nothing
    // A new draw lands in row 1 of the emptied table, so a filled cell(1,1) afterwards shows the
    // cancelled dialog kept it.
    form->Button10Click();
    form->New1Click();
    EXPECT_FALSE(form->results.cell(1, 1).isEmpty());
}
