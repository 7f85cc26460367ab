// Import of a lottery's history file through File and through the import dialog: the preview, the
// lottery the draws go into, the question before a changed table goes, the uncertain file, the refusal.
#include "app/main_window.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"
#include "results/history_choices.h"
#include "results/history_import_dialog.h"
#include "results/import_dialog.h"
#include "results/results_model.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Resolves a fixture name under tests/fixtures in the source tree.
QString fixture(const char *name)
{
    return sourcePath(QStringLiteral("tests/fixtures/") + QString::fromUtf8(name));
}

// Returns every column of one results row, with column 0 holding the draw number, or an empty cell
// in header row 0.
QList<QByteArray> rowOf(const TForm1 &form, int row)
{
    QList<QByteArray> cells;
    for (int c = 0; c < form.results.columnCount(); ++c)
        cells.append(form.results.cell(c, row));
    return cells;
}

// Gives a lottery the way the dialog's notes word it: K, the form's Label1 word, then N.
QString lottery(const TForm1 &form, int k, int n)
{
    return QString::number(k) + QLatin1Char(' ') + form.Label1 + QLatin1Char(' ') + QString::number(n);
}

// The names of columns first..last of a numbered header, as the preview lists them.
QString numbered(const QString &stem, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(stem + QString::number(i));
    return names.join(QStringLiteral(", "));
}

// Sets the check state of every column entry whose text equals the title; a title that matches
// nothing changes nothing.
void tick(THistoryImportDialog &d, const QString &title, bool on)
{
    for (int i = 0; i < d.Columns->count(); ++i)
        if (d.Columns->item(i)->text() == title)
            d.Columns->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TEST(HistoryFileImport, TheCanadaFileIsPreviewedAndFillsTheTableInOneChange)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui); // the installed plan: 6 from 52
    ASSERT_EQ(form->N(), 52);
    // File: right after Import, in the menu's words.
    const QList<QAction *> items = form->N1->actions();
    // The history import must sit directly after Import in the File menu.
    ASSERT_EQ(items.indexOf(form->DrawFile1), items.indexOf(form->Import1) + 1);
    EXPECT_EQ(withoutAccelerator(form->DrawFile1->text()), form->lng(kLineDrawFileImport));
    EXPECT_TRUE(form->lng(kLineDrawFileImport).startsWith(QStringLiteral("Импорт файла истории")));

    // Counts model resets, so that exactly one reset after OK shows the table was refilled in a
    // single change.
    QSignalSpy resets(form->resultsModel, &ResultsModel::modelReset);
    // Each chooseOpenFile call is answered from openFiles instead of from a file dialog.
    ui.openFiles = {fixture("canada_lotto649_1982-2024.csv")};
    bool shown = false;
    // Answers every modal dialog; any dialog other than the history preview is rejected.
    ui.onDialog = [&](QDialog &d) {
        auto *dlg = qobject_cast<THistoryImportDialog *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        shown = true;
        EXPECT_EQ(resets.count(), 0); // nothing changes before OK
        EXPECT_EQ(dlg->DrawnLabel->text(),
                  form->lng(kLineDrawFileDrawnColumns).arg(numbered(QStringLiteral("NUMBER DRAWN "), 1, 6)));
        EXPECT_EQ(dlg->LeftOutLabel->text(),
                  form->lng(kLineDrawFileLeftOut)
                      .arg(QStringLiteral("PRODUCT, DRAW NUMBER, SEQUENCE NUMBER, DRAW DATE, BONUS NUMBER (") +
                           form->lng(kLineDrawFileKindExtra) + QLatin1Char(')')));
        // 4210 is the number of data lines in the file, and that becomes the number of draws.
        EXPECT_EQ(dlg->DrawsLabel->text(), form->lng(kLineDrawFileDraws).arg(4210));
        EXPECT_EQ(dlg->KAndNLabel->text(), form->lng(kLineDrawFileKAndN).arg(6).arg(49));
        EXPECT_EQ(dlg->OrderLabel->text(), form->lng(kLineDrawFileOrderOldest).arg(QStringLiteral("DRAW DATE")));
        EXPECT_TRUE(dlg->UncertainLabel->isHidden());
        EXPECT_TRUE(dlg->FaultLabel->isHidden());
        // The first and the last five lines, a gap between, the drawn numbers' columns highlighted.
        const QTableWidget &p = *dlg->Preview;
        EXPECT_EQ(p.rowCount(), 11);
        EXPECT_EQ(p.columnCount(), 11);
        EXPECT_EQ(p.horizontalHeaderItem(4)->text(), QStringLiteral("NUMBER DRAWN 1"));
        EXPECT_EQ(p.verticalHeaderItem(0)->text(), QStringLiteral("2"));
        EXPECT_EQ(p.verticalHeaderItem(10)->text(), QStringLiteral("4211"));
        EXPECT_EQ(p.item(10, 3)->text(), QStringLiteral("2024-05-25"));
        // Only columns 4 to 9, the six drawn-number columns, have a background brush.
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(p.item(0, c)->background().style() != Qt::NoBrush, c >= 4 && c <= 9) << c;
        // 6 from 49 as read, not the current 6 from 52: a new lottery is offered; the current N keeps it.
        EXPECT_EQ(dlg->NSpin->value(), 49);
        // N cannot go below 49, the highest number read.
        EXPECT_EQ(dlg->NSpin->minimum(), 49);
        EXPECT_EQ(dlg->LotteryNote->text(),
                  form->lng(kLineDrawFileNewLottery).arg(lottery(*form, 6, 52), lottery(*form, 6, 49)));
        // Choosing the current N, 52, turns the note into an import into the current lottery; the
        // value is set back to 49 before OK so that a new lottery is started.
        dlg->NSpin->setValue(52);
        EXPECT_EQ(dlg->LotteryNote->text(), form->lng(kLineDrawFileIntoCurrent).arg(lottery(*form, 6, 52)));
        dlg->NSpin->setValue(49);
        dlg->OKBtn->click();
        return d.result();
    };
    form->DrawFile1->trigger();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.choiceQuestions.isEmpty()); // the table had nothing unsaved
    // Exactly one reset: the whole table was replaced at once.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form->K(), 6);
    EXPECT_EQ(form->N(), 49);
    // 4230 rows are the 4210 draws plus 20 more, namely header row 0 and 19 empty rows; the other
    // imports below keep the same 20-row margin.
    EXPECT_EQ(form->results.rowCount(), 4230);
    // Header row 0 has a blank draw cell followed by the column numbers 1 to K.
    EXPECT_EQ(rowOf(*form, 0), (QList<QByteArray>{"", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "3", "11", "12", "14", "41", "43"}));
    EXPECT_EQ(rowOf(*form, 4210), (QList<QByteArray>{"4210", "14", "21", "31", "37", "39", "42"}));
    // The current row moves to the last imported draw.
    EXPECT_EQ(form->resultsCurrentRow(), 4210);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - NoName.pln"));
    // An imported table counts as unsaved.
    EXPECT_TRUE(form->ResultsChanged);
}

TEST(HistoryFileImport, OtherKAndNStartANewLotteryThroughTheQuestionOfAChangedTable)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Marking a number and making a draw from the board leaves the table changed, which is what
    // makes the import ask about saving.
    form->boardState(0, 0) = Selected;
    form->Button10Click(); // a draw from the board: the table has changed
    ASSERT_TRUE(form->ResultsChanged);
    const ResultsTable before = form->results;

    const QString plan = QString::fromLatin1(form->CurrentPlanName);
    ui.openFiles = {fixture("hungary_otoslotto_5of90_1957-2025.csv")};
    // The save questions are answered in order: Cancel on the first OK, Discard on the second.
    ui.choices = {Interaction::Choice::Cancel, Interaction::Choice::Discard};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        EXPECT_EQ(dlg.KAndNLabel->text(), form->lng(kLineDrawFileKAndN).arg(5).arg(90));
        EXPECT_EQ(dlg.OrderLabel->text(), form->lng(kLineDrawFileOrderNewest).arg(QStringLiteral("Date")));
        // The file fixes K, so K is shown only as a label, while N has a spin box.
        EXPECT_EQ(dlg.KLabel->text(), QStringLiteral("5"));
        EXPECT_EQ(dlg.NSpin->value(), 90);
        // The second line of the file, 2025-08-23, is the first with a number above 52.
        EXPECT_EQ(dlg.LotteryNote->text(),
                  form->lng(kLineDrawFileNewLottery).arg(lottery(*form, 6, 52), lottery(*form, 5, 90)) +
                      QLatin1Char(' ') + form->lng(kLineDrawFileAboveN).arg(2).arg(77).arg(52));
        // In the words of the interface (Russian here): what the draws' order and OK do.
        EXPECT_TRUE(dlg.OrderLabel->text().contains(QStringLiteral("в файле сначала новые (по «Date»)")));
        EXPECT_TRUE(dlg.LotteryNote->text().contains(QStringLiteral("OK начнёт новую лотерею 5 из 90")));
        EXPECT_TRUE(dlg.LotteryNote->text().contains(QStringLiteral("В строке 2 число 77")));
        dlg.OKBtn->click(); // Cancel: the preview stays, nothing has changed
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        // Cancel still counts as one question asked, and the table, K and N are untouched.
        EXPECT_EQ(ui.choiceQuestions.size(), 1);
        EXPECT_EQ(form->K(), 6);
        EXPECT_TRUE(form->results == before);
        dlg.OKBtn->click(); // Discard
        return d.result();
    };
    form->DrawFile1->trigger();
    // Both answers went to the same save-changes question, which names the current plan.
    ASSERT_EQ(ui.choiceQuestions.size(), 2);
    EXPECT_EQ(ui.choiceQuestions.first(), form->lng(kLineSaveChanges).arg(plan));
    EXPECT_EQ(form->K(), 5);
    EXPECT_EQ(form->N(), 90);
    // 3573 draws plus the 20-row margin.
    EXPECT_EQ(form->results.rowCount(), 3573 + 20);
    // Oldest first: the file's last line is the first draw.
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "16", "61", "71", "77", "89"}));
    EXPECT_EQ(rowOf(*form, 3573), (QList<QByteArray>{"3573", "6", "24", "77", "88", "89"}));
    EXPECT_EQ(form->boardState.count(Selected), 0); // the new N laid the board out anew
    EXPECT_TRUE(form->ResultsChanged);
}

// The fixture holds two seven-column groups, A1 to A7 and B1 to B7, after a Date column.
TEST(HistoryFileImport, AnUncertainFileAsksForTheColumnsAndTheChoiceServesTheNextFile)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    const QString file = fixture("history_two_draws_uncertain.csv");
    ui.openFiles = {file};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        // The dialog takes A1 to A7 and names B1 to B7 as the tie, so it asks the user instead of
        // deciding.
        EXPECT_TRUE(dlg.UncertainLabel->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.UncertainLabel->text(),
                  form->lng(kLineDrawFileUncertain)
                      .arg(form->lng(kLineDrawFileWhyTied).arg(numbered(QStringLiteral("B"), 1, 7))));
        EXPECT_EQ(dlg.DrawnLabel->text(),
                  form->lng(kLineDrawFileDrawnColumns).arg(numbered(QStringLiteral("A"), 1, 7)));
        // The user takes the second draw: A1..A7 off (OK waits for a column), B1..B7 on.
        for (int i = 1; i <= 7; ++i)
            tick(dlg, QStringLiteral("A") + QString::number(i), false);
        // With no column ticked, OK is disabled and the uncertain label asks for columns.
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
        EXPECT_EQ(dlg.UncertainLabel->text(), form->lng(kLineDrawFileNoColumns));
        for (int i = 1; i <= 7; ++i)
            tick(dlg, QStringLiteral("B") + QString::number(i), true);
        EXPECT_TRUE(dlg.OKBtn->isEnabled());
        EXPECT_TRUE(dlg.UncertainLabel->isHidden());
        EXPECT_EQ(dlg.DrawnLabel->text(),
                  form->lng(kLineDrawFileDrawnColumns).arg(numbered(QStringLiteral("B"), 1, 7)));
        // Preview column 8 is B1 (Date is 0, A1 to A7 are 1 to 7), so it is highlighted, while A1
        // in column 1 is no longer.
        EXPECT_EQ(dlg.Preview->item(0, 8)->background().style(), Qt::SolidPattern);
        EXPECT_EQ(dlg.Preview->item(0, 1)->background().style(), Qt::NoBrush);
        EXPECT_TRUE(dlg.Remember->isVisibleTo(&dlg));
        // Ticking Remember makes OK write the choice to the choices file.
        dlg.Remember->setChecked(true);
        dlg.OKBtn->click();
        return d.result();
    };
    form->DrawFile1->trigger();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->K(), 7);
    EXPECT_EQ(form->N(), 35);
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "1", "2", "11", "17", "26", "29", "35"}));
    // The header line is stored as read, then the chosen columns as 1-based positions: Date is 1
    // and A1 to A7 are 2 to 8, so B1 to B7 are 9 to 15.
    const LineList saved = splitLines(folder.read(kHistoryChoicesFile));
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0], "Date,A1,A2,A3,A4,A5,A6,A7,B1,B2,B3,B4,B5,B6,B7");
    EXPECT_EQ(saved[1], "9,10,11,12,13,14,15");

    // The next file of the same header takes the saved choice, and says so.
    ui.openFiles = {file};
    // Starts true so that the check below fails if the preview never opens.
    bool asked = true;
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        asked = dlg.UncertainLabel->isVisibleTo(&dlg);
        EXPECT_EQ(dlg.SavedChoiceLabel->text(), form->lng(kLineDrawFileSavedChoice));
        EXPECT_TRUE(dlg.SavedChoiceLabel->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.DrawnLabel->text(),
                  form->lng(kLineDrawFileDrawnColumns).arg(numbered(QStringLiteral("B"), 1, 7)));
        // Rejecting leaves the table as the first import made it.
        return int(QDialog::Rejected);
    };
    form->DrawFile1->trigger();
    EXPECT_FALSE(asked);
}

TEST(HistoryFileImport, AColumnChoicesFileItCannotReadIsNeitherUsedNorWrittenOver)
{
    ProgramFolder folder;
    // The second line lists only three columns and the third line is free text, so the file cannot
    // be read as a choice.
    const QByteArray damaged = "Date,A1,A2,A3,A4,A5,A6,A7,B1,B2,B3,B4,B5,B6,B7\r\n9,10,11\r\nnot a check line\r\n";
    folder.write(kHistoryChoicesFile, damaged);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    ui.openFiles = {fixture("history_two_draws_uncertain.csv")};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        EXPECT_EQ(dlg.DrawnLabel->text(),
                  form->lng(kLineDrawFileDrawnColumns).arg(numbered(QStringLiteral("A"), 1, 7)));
        // Remember is disabled, so the unreadable file cannot be overwritten by a new choice.
        EXPECT_FALSE(dlg.Remember->isEnabled());
        EXPECT_TRUE(dlg.SavedChoiceLabel->isVisibleTo(&dlg));
        // The reason is filled with an empty argument so that only its fixed wording is compared;
        // the file's name is checked on the next line.
        EXPECT_TRUE(dlg.SavedChoiceLabel->text().startsWith(form->lng(kLineDrawFileChoicesUnreadable).arg(QString())));
        EXPECT_TRUE(dlg.SavedChoiceLabel->text().contains(kHistoryChoicesFile));
        dlg.Remember->setChecked(true); // disabled: no effect
        dlg.OKBtn->click();
        return d.result();
    };
    form->DrawFile1->trigger();
    EXPECT_EQ(form->K(), 7);
    EXPECT_TRUE(ui.messages.isEmpty());
    // The damaged file is left byte for byte as written.
    EXPECT_EQ(folder.read(kHistoryChoicesFile), damaged);
}

TEST(HistoryFileImport, AFileThatIsNoDrawHistoryIsRefusedAndNothingChanges)
{
    ProgramFolder folder;
    // Two files that are not draw histories: one with no bytes, and one whose cells hold no draw
    // numbers.
    folder.write(QStringLiteral("empty.csv"), QByteArray());
    folder.write(QStringLiteral("prices.csv"), "Item;Price\r\nBread;2 753 Ft\r\nMilk;1 200 Ft\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->boardState(0, 0) = Selected;
    form->Button10Click();
    const ResultsTable before = form->results;
    struct Case {
        QString file;
        int reason;
    } cases[] = {
        {QStringLiteral("empty.csv"), kLineDrawFileRefusedEmpty},
        {QStringLiteral("prices.csv"), kLineDrawFileRefusedNoNumbers},
        {QStringLiteral("main.ini"), kLineDrawFileRefusedNoNumbers}, // the program's own settings
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ui.messages.clear();
        // Both recorders are cleared so that each case is judged on its own messages and dialogs.
        ui.dialogsShown.clear();
        ui.openFiles = {folder.path(c.file)};
        form->DrawFile1->trigger();
        ASSERT_EQ(ui.messages.size(), 1);
        // The refusal names the file's path and the case's reason.
        EXPECT_EQ(ui.messages.first(), form->lng(kLineDrawFileRefused).arg(folder.path(c.file), form->lng(c.reason)));
        EXPECT_TRUE(ui.dialogsShown.isEmpty());
        EXPECT_TRUE(form->results == before);
        EXPECT_EQ(form->K(), 6);
        EXPECT_EQ(form->N(), 52);
        // ResultsChanged stays as Button10Click left it.
        EXPECT_TRUE(form->ResultsChanged);
        // The refusal comes before any save question.
        EXPECT_TRUE(ui.choiceQuestions.isEmpty());
    }
}

TEST(HistoryFileImport, TheImportDialogLeadsThereAndIsOtherwiseAsItWas)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Button10Click changes the table, so the import dialog asks about saving before it opens.
    form->Button10Click(); // the table has changed: the import asks before it opens
    ui.choices = {Interaction::Choice::Discard};
    ui.openFiles = {fixture("history_ball_columns_newest_first.csv")};
    bool previewed = false;
    ui.onDialog = [&](QDialog &d) {
        // The import dialog comes first. Its Button2 leads to the history file, and clicking it
        // closes this dialog.
        if (auto *import = qobject_cast<TImportOKBottomDlg3 *>(&d)) {
            EXPECT_EQ(import->size(), QSize(488, 240));
            EXPECT_EQ(import->Button2->text(), form->lng(kLineDrawFileImportButton));
            EXPECT_EQ(import->Button2->toolTip(), form->lng(kLineDrawFileImport));
            import->Button2->click();
            return import->result();
        }
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        previewed = true;
        EXPECT_EQ(dlg.OrderLabel->text(), form->lng(kLineDrawFileOrderNewest).arg(QStringLiteral("DRAW DATE")));
        dlg.OKBtn->click();
        return d.result();
    };
    form->Import1->trigger();
    // The preview is queued behind the import dialog, and settle lets it run.
    EXPECT_FALSE(previewed); // the preview opens once the import dialog has closed
    settle();
    ASSERT_TRUE(previewed);
    EXPECT_EQ(ui.dialogsShown, (QStringList{"TImportOKBottomDlg3", "THistoryImportDialog"}));
    // The preview does not ask again after the import dialog has asked once.
    EXPECT_EQ(ui.choiceQuestions.size(), 1); // asked once, by the import
    EXPECT_EQ(form->K(), 6);
    // The file's highest number, 59, becomes N, and K stays 6.
    EXPECT_EQ(form->N(), 59);
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "2", "10", "23", "24", "34", "44"}));

    // Both ways in follow the interface's language.
    form->switchLanguage(QStringLiteral("LanguageEng.txt"));
    // The English texts are compared literally here, where the Russian interface was compared
    // through lng.
    EXPECT_EQ(withoutAccelerator(form->DrawFile1->text()), QStringLiteral("Import a lottery's history file…"));
    EXPECT_EQ(form->ImportOKBottomDlg3->Button2->text(), QStringLiteral("Lottery's own file…"));
    ui.openFiles = {fixture("canada_lotto649_1982-2024.csv")};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<THistoryImportDialog &>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Import of a lottery's history file"));
        EXPECT_EQ(dlg.DrawnLabel->text(),
                  QStringLiteral("Drawn numbers (highlighted): NUMBER DRAWN 1, NUMBER DRAWN 2, "
                                 "NUMBER DRAWN 3, NUMBER DRAWN 4, NUMBER DRAWN 5, NUMBER DRAWN 6"));
        EXPECT_TRUE(dlg.LeftOutLabel->text().endsWith(QStringLiteral("BONUS NUMBER (extra ball)")));
        EXPECT_EQ(dlg.DrawsLabel->text(), QStringLiteral("Draws found: 4210"));
        EXPECT_EQ(dlg.KAndNLabel->text(),
                  QStringLiteral("Read from the data: 6 numbers per draw, the highest number 49."));
        EXPECT_EQ(dlg.OrderLabel->text(), QStringLiteral("Order: oldest first, by \"DRAW DATE\"."));
        EXPECT_EQ(
            dlg.LotteryNote->text(),
            QStringLiteral("The current lottery is 6 from 59; OK starts a new lottery 6 from 49 with these draws."));
        // Rejecting the preview keeps the lottery the earlier import made.
        return int(QDialog::Rejected);
    };
    form->DrawFile1->trigger();
    EXPECT_EQ(form->K(), 6);
    EXPECT_EQ(form->N(), 59);
}

namespace {
// The real message boxes and dialogs; the file is chosen without the file dialog.
class RealPreview : public QtInteraction {
public:
    // The path returned by chooseOpenFile, which is the only method replaced, so every message box
    // and dialog is the real one.
    QString openFile;
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return openFile; }
};
} // namespace

TEST(HistoryFileImport, TheRealPreviewAndQuestionAnsweredAsAUserWould)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    folder.write(QStringLiteral("notes.txt"), "Dear customer,\r\nthank you for your order.\r\n");
    RealPreview ui;
    auto form = std::make_unique<TForm1>(&ui);
    ui.setOwner(form.get());
    form->createDialogs();
    form->FirstRunPending = false;
    form->show();
    // The window must be on screen before the modal boxes below are answered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    settle();
    form->Button10Click(); // the table has changed

    // A file that is no draw history: the real box, nothing changed.
    const ResultsTable before = form->results;
    ui.openFile = folder.path(QStringLiteral("notes.txt"));
    QString refused;
    // The handler answers the next modal box, and its text is stored in refused.
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Ok)->click(); }, &refused);
    form->DrawFile1Click();
    EXPECT_EQ(refused, form->lng(kLineDrawFileRefused)
                           .arg(folder.path(QStringLiteral("notes.txt")), form->lng(kLineDrawFileRefusedNoNumbers)));
    EXPECT_TRUE(form->results == before);

    // The preview, then OK, then the question about the changed table inside it: Discard.
    ui.openFile = fixture("history_boule_etoile_semicolons.csv");
    const QString plan = QString::fromLatin1(form->CurrentPlanName);
    QString draws, question;
    // Inside the preview's handler, a second handler is set up for the save question that OK
    // raises, and OK is then pressed with a mouse click.
    answerNextModal([&](QWidget &modal) {
        auto *dlg = qobject_cast<THistoryImportDialog *>(&modal);
        ASSERT_NE(dlg, nullptr);
        draws = dlg->DrawsLabel->text();
        answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Discard)->click(); },
                        &question);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    form->DrawFile1Click();
    // Fifteen draws are found in the semicolon-separated file.
    EXPECT_EQ(draws, form->lng(kLineDrawFileDraws).arg(15));
    EXPECT_EQ(question, form->lng(kLineSaveChanges).arg(plan));
    EXPECT_EQ(form->K(), 5);
    EXPECT_EQ(form->N(), 50);
    // The draw keeps its numbers in the file's order (34, 16, 48, 12, 36), not sorted.
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "34", "16", "48", "12", "36"}));
    // 15 draws plus the 20-row margin.
    EXPECT_EQ(form->results.rowCount(), 35);
}
