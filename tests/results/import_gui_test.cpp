// Import of past draws through the import dialog: the format tests as the user sees them, the import
// into the main window and a real draw history.
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "results/import_dialog.h"
#include "app/new_lottery_dialog.h"
#include "results/options_dialog.h"
#include "results/results_model.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {
QString filePassed(const ProgramFolder &folder, const QString &name)
{
    return QStringLiteral("File - ") + folder.path(name);
}

QList<QByteArray> rowOf(const TForm1 &form, int row)
{
    QList<QByteArray> cells;
    for (int c = 0; c < form.results.columnCount(); ++c)
        cells.append(form.results.cell(c, row));
    return cells;
}

// Runs File, Import: the dialog gets K, N and the format boxes, opens `file` and is confirmed with OK
// when the file passed. Returns what the status label showed.
QString importFile(TForm1 &form, RecordingInteraction &ui, const QString &file, int k, int n, bool drawNumbers,
                   bool fixedWidth)
{
    QString status;
    ui.openFiles = {file};
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = *qobject_cast<TImportOKBottomDlg3 *>(&d);
        dlg.SpinEdit2->setValue(99);
        dlg.SpinEdit1->setValue(k);
        dlg.SpinEdit2->setValue(n);
        dlg.CheckBox1->setChecked(drawNumbers);
        dlg.CheckBox2->setChecked(fixedWidth);
        dlg.Button1->click();
        status = dlg.Label2->text();
        dlg.OKBtn->click(); // does nothing while disabled
        return dlg.result();
    };
    form.Import1->trigger();
    ui.onDialog = nullptr;
    return status;
}
} // namespace

TEST(ImportDialog, ImportsTheDrawsAndStartsAnUnnamedPlan)
{
    struct Case {
        const char *name;
        QByteArray file;
        bool drawNumbers;
        QList<QByteArray> row1; // draw column first
    };
    const Case cases[] = {
        {"plain line", "3,17,25,40,41,49\r\n", false, {"1", "3", "17", "25", "40", "41", "49"}},
        {"draw numbers", "1023,3,17,25,40,41,49\r\n", true, {"1023", "3", "17", "25", "40", "41", "49"}},
        {"zero-padded numbers, after a byte order mark", "\xEF\xBB\xBF" "03,17,05,40,41,49\r\n", false,
         {"1", "03", "17", "05", "40", "41", "49"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.write(QStringLiteral("draws.txt"), c.file);
        RecordingInteraction ui;
        auto form = startProgram(ui); // the installed plan: 6 from 52
        ASSERT_EQ(form->N(), 52);
        form->boardState(0, 0) = Selected;

        const QString status =
            importFile(*form, ui, folder.path(QStringLiteral("draws.txt")), 6, 49, c.drawNumbers, false);

        EXPECT_EQ(status, filePassed(folder, QStringLiteral("draws.txt")));
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(form->K(), 6);
        EXPECT_EQ(form->N(), 49);
        EXPECT_EQ(form->results.columnCount(), 7);
        EXPECT_EQ(form->results.rowCount(), 21);
        EXPECT_EQ(rowOf(*form, 0), (QList<QByteArray>{"", "1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(rowOf(*form, 1), c.row1);
        EXPECT_EQ(form->resultsCurrentRow(), 1);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - NoName.pln"));
        EXPECT_TRUE(form->ResultsChanged); // the imported draws are in no file yet
        EXPECT_EQ(form->boardState.count(Selected), 0); // the new N laid the board out anew
    }
}

TEST(ImportDialog, StatusTextsOfTheFormatTestsAndOk)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;
    EXPECT_EQ(dlg.Label2->text(), form->lng(109));
    EXPECT_FALSE(dlg.OKBtn->isEnabled());
    dlg.FormShow();
    dlg.SpinEdit2->setValue(49);

    // The status names the failed test, the line of the file (from 1) and what is wrong on it.
    struct Case {
        const char *name;
        QByteArray file;
        bool drawNumbers, fixedWidth;
        const char *status; // nullptr: passed
    };
    const Case cases[] = {
        {"semicolons", "3,17,25,40,41,49\r\n3;17;25;40;41;49\r\n", false, true,
         "В файле недопустимые символы (строка 2, символ «;»)."},
        {"a tab", "3,17,25,40,41,49\t\r\n", false, false, "В файле недопустимые символы (строка 1, символ с кодом 9)."},
        {"a blank line", "3,17,25,40,41,49\r\n\r\n1,2,3,4,5,6\r\n", false, false,
         "В файле недопустимые символы (строка 2 пустая)."},
        {"lengths differ", "3,17,25,40,41,49\r\n10,17,25,40,41,49\r\n", false, true,
         "В файле строки разной длины (строка 2)."},
        {"no draw number", "3,17,25,40,41,49\r\n", true, true, "Неверное количество чисел в строке (строка 1)."},
        {"symbols before lengths", "01,05,12,33,40,41\r\n1,5,12,33,40,x\r\n", false, true,
         "В файле недопустимые символы (строка 2, символ «x»)."},
        {"a number above N", "1,2,3,4,5,6\r\n1,2,3,4,5,6\r\n3,17,25,40,41,50\r\n", false, false,
         "Строка 3: «50» — не число от 1 до 49 (одна-две цифры)."},
        {"a zero", "0,2,3,4,5,6\r\n", false, false,
         "Строка 1: «0» — не число от 1 до 49 (одна-две цифры)."},
        {"a field longer than a cell", "1,2,3,4,5,123456789\r\n", false, false,
         "Строка 1: «123456789» — не число от 1 до 49 (одна-две цифры)."},
        {"a field longer than the status shows", "1,2,3,4,5,12345678901234567890\r\n", false, false,
         "Строка 1: «123456789012…» — не число от 1 до 49 (одна-две цифры)."},
        {"an empty field", "3,17,,40,41,49\r\n", false, false, "Строка 1: поле 3 пустое."},
        {"a repeated number", "7,3,17,25,40,3,49\r\n", true, false, "Строка 1: число «3» повторяется."},
        {"lengths may differ", "3,17,25,40,41,49\r\n10,17,25,40,41,49\r\n", false, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(QStringLiteral("draws.txt"), c.file);
        dlg.CheckBox1->setChecked(c.drawNumbers);
        dlg.CheckBox2->setChecked(c.fixedWidth);
        ui.openFiles = {folder.path(QStringLiteral("draws.txt"))};
        dlg.Button1->click();
        EXPECT_EQ(dlg.Label2->text(),
                  c.status ? QString::fromUtf8(c.status) : filePassed(folder, QStringLiteral("draws.txt")));
        EXPECT_EQ(dlg.OKBtn->isEnabled(), c.status == nullptr);
    }

    // A file that cannot be read is reported; the last good file stays loaded and can be imported.
    const QString status = dlg.Label2->text();
    ui.openFiles = {folder.path(QStringLiteral("missing.txt"))};
    dlg.Button1->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(dlg.Label2->text(), status);
    EXPECT_TRUE(dlg.OKBtn->isEnabled());
    EXPECT_EQ(dlg.Memo1.size(), 2);

    // A cancelled file dialog changes nothing either; Cancel imports nothing.
    dlg.Button1->click();
    EXPECT_EQ(dlg.Label2->text(), status);
    const ResultsTable before = form->results;
    form->Import1->trigger();
    EXPECT_EQ(form->results, before);
    EXPECT_EQ(form->N(), 52);

    // OK stays enabled between showings, and imports the kept lines.
    ui.onDialog = [&](QDialog &d) {
        qobject_cast<TImportOKBottomDlg3 *>(&d)->OKBtn->click();
        return d.result();
    };
    form->SpinEdit2->setValue(49);
    form->Import1->trigger();
    EXPECT_EQ(form->results.cell(1, 2), QByteArray("10"));
    EXPECT_EQ(form->results.rowCount(), 22);
}

TEST(ImportDialog, TheChooserOffersTextFilesAndAllFilesAndStartsWhereTheLastFileCameFrom)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;
    QDir(folder.path(QString())).mkdir(QStringLiteral("draws"));
    folder.write(QStringLiteral("draws/a.txt"), "1,2,3,4,5,6\r\n");

    // The first time in the user's documents, not among the program's files.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ui.openFiles = {folder.path(QStringLiteral("draws/a.txt"))};
    dlg.Button1->click();
    ASSERT_EQ(ui.fileDialogFolders.size(), 1);
    EXPECT_EQ(ui.fileDialogFolders[0], QDir(documents).exists() ? documents : QDir::homePath());
    EXPECT_NE(ui.fileDialogFolders[0], QCoreApplication::applicationDirPath());
    // Then in the folder of the file chosen, also after the chooser was cancelled.
    dlg.Button1->click();
    dlg.Button1->click();
    ASSERT_EQ(ui.fileDialogFolders.size(), 3);
    EXPECT_EQ(ui.fileDialogFolders[1], folder.path(QStringLiteral("draws")));
    EXPECT_EQ(ui.fileDialogFolders[2], folder.path(QStringLiteral("draws")));

    // Two filters, in either language: text and table files, then every file.
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    dlg.Button1->click();
    for (const QString &filter : ui.fileDialogFilters) {
        const QStringList filters = filter.split(QStringLiteral(";;"));
        ASSERT_EQ(filters.size(), 2) << filter.toStdString();
        EXPECT_TRUE(filters[0].endsWith(QStringLiteral(" (*.txt *.csv)"))) << filter.toStdString();
        EXPECT_TRUE(filters[1].endsWith(QStringLiteral(" (*)"))) << filter.toStdString();
    }
    EXPECT_NE(ui.fileDialogFilters.first(), ui.fileDialogFilters.last()); // named in each language
}

TEST(ImportDialog, EnterAfterChoosingAFileThatPassedImportsIt)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("bad.txt"), "1;2;3;4;5;6\r\n");
    folder.write(QStringLiteral("draws.txt"), "3,17,25,40,41,49\r\n5,8,19,23,36,44\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;
    dlg.FormShow();
    dlg.SpinEdit2->setValue(49);
    dlg.SpinEdit1->setValue(6);
    dlg.CheckBox2->setChecked(false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    // A file that failed: Enter neither imports nor opens the chooser again.
    ui.openFiles = {folder.path(QStringLiteral("bad.txt"))};
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    ASSERT_FALSE(dlg.OKBtn->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), dlg.Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(ui.fileDialogFolders.size(), 1);

    ui.openFiles = {folder.path(QStringLiteral("draws.txt"))};
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    ASSERT_TRUE(dlg.OKBtn->isEnabled());
    EXPECT_TRUE(dlg.OKBtn->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ui.fileDialogFolders.size(), 2);
    EXPECT_EQ(form->results.cell(1, 2), QByteArray("5"));
    EXPECT_EQ(form->N(), 49);
}

TEST(ImportDialog, KeepsKBelowNAndChecksTheSeparator)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;

    dlg.SpinEdit2->setValue(10);
    dlg.SpinEdit1->setValue(10);
    EXPECT_EQ(dlg.SpinEdit2->value(), 11);
    dlg.SpinEdit1->setValue(6);
    dlg.SpinEdit2->setValue(5);
    EXPECT_EQ(dlg.SpinEdit1->value(), 4);

    // Every showing starts from the main window's lottery, whatever the dialog held.
    dlg.SpinEdit2->setValue(99);
    dlg.SpinEdit1->setValue(90);
    form->SpinEdit2->setValue(10);
    form->SpinEdit1->setValue(3);
    form->Import1->trigger();
    EXPECT_EQ(dlg.SpinEdit1->value(), 3);
    EXPECT_EQ(dlg.SpinEdit2->value(), 10);
    EXPECT_EQ(dlg.Label1->text(), form->Label1);

    EXPECT_EQ(dlg.Label6->text(), QStringLiteral("\",\""));
    dlg.Edit1->setText(QStringLiteral(";"));
    dlg.Edit1Exit();
    EXPECT_EQ(dlg.Label6->text(), QStringLiteral("\";\""));
    dlg.Edit1->clear();
    dlg.Edit1Exit();
    EXPECT_EQ(ui.messages, QStringList{form->lng(kLineInputSeparator)});
    EXPECT_EQ(dlg.Label6->text(), QStringLiteral("\";\""));

    // The separator in use is the one typed: ';' now splits the fields. K = 12 from the main window's
    // 3 from 10: the K handler lowers K while the old N is in place, and the import sets it again.
    dlg.Edit1->setText(QStringLiteral(";"));
    folder.write(QStringLiteral("semi.txt"), "1;2;3;4;5;6;7;8;9;10;11;12\r\n");
    importFile(*form, ui, folder.path(QStringLiteral("semi.txt")), 12, 49, false, false);
    EXPECT_EQ(form->K(), 12);
    EXPECT_EQ(form->N(), 49);
    EXPECT_EQ(form->results.columnCount(), 13);
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST(ImportDialog, EveryChangeOfTheSettingsTestsTheLoadedLinesAgain)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    TImportOKBottomDlg3 &dlg = *form->ImportOKBottomDlg3;
    dlg.FormShow();
    dlg.SpinEdit2->setValue(49);
    dlg.SpinEdit1->setValue(6);
    dlg.CheckBox1->setChecked(false);
    dlg.CheckBox2->setChecked(false);
    folder.write(QStringLiteral("draws.txt"), "1,2,3,4,5,6\r\n10,20,30,40,45,49\r\n");
    ui.openFiles = {folder.path(QStringLiteral("draws.txt"))};
    dlg.Button1->click();
    const QString passed = filePassed(folder, QStringLiteral("draws.txt"));
    ASSERT_EQ(dlg.Label2->text(), passed);

    // Each change is followed by the status it gives; the last one of each row sets it back.
    struct Step {
        const char *name;
        std::function<void()> change;
        const char *status; // nullptr: passed
    };
    const Step steps[] = {
        {"K lowered", [&] { dlg.SpinEdit1->setValue(3); }, "Неверное количество чисел в строке (строка 1)."},
        {"K back", [&] { dlg.SpinEdit1->setValue(6); }, nullptr},
        {"N lowered", [&] { dlg.SpinEdit2->setValue(45); },
         "Строка 2: «49» — не число от 1 до 45 (одна-две цифры)."},
        {"N back", [&] { dlg.SpinEdit2->setValue(49); }, nullptr},
        {"another separator", [&] { dlg.Edit1->setText(QStringLiteral(";")); },
         "В файле недопустимые символы (строка 1, символ «,»)."},
        {"separator back", [&] { dlg.Edit1->setText(QStringLiteral(",")); }, nullptr},
        {"draw numbers", [&] { dlg.CheckBox1->setChecked(true); }, "Неверное количество чисел в строке (строка 1)."},
        {"no draw numbers", [&] { dlg.CheckBox1->setChecked(false); }, nullptr},
        {"fixed width", [&] { dlg.CheckBox2->setChecked(true); }, "В файле строки разной длины (строка 2)."},
        {"free width", [&] { dlg.CheckBox2->setChecked(false); }, nullptr},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(dlg.Label2->text(), step.status ? QString::fromUtf8(step.status) : passed);
        EXPECT_EQ(dlg.OKBtn->isEnabled(), step.status == nullptr);
    }

    // A file that passed with 6 numbers is not imported as 3: OK stays disabled and nothing changes.
    const ResultsTable before = form->results;
    ui.onDialog = [&](QDialog &) {
        dlg.SpinEdit1->setValue(3);
        dlg.OKBtn->click();
        return dlg.result();
    };
    form->Import1->trigger();
    EXPECT_EQ(form->results, before);
    EXPECT_EQ(form->K(), 6);
    EXPECT_EQ(form->N(), 52);
}

TEST(ImportDialog, ZeroPaddedNumbersAreCountedByTheForecastAndKeptAsTheyStand)
{
    ProgramFolder folder;
    folder.write(QStringLiteral("draws.txt"), "01,02,03\r\n01,02,03\r\n01,02,04\r\n");
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // "Numbers as 01,02" is on, as it is by default.
    ASSERT_TRUE(form->ImportOKBottomDlg3->CheckBox2->isChecked());
    const QString status = importFile(*form, ui, folder.path(QStringLiteral("draws.txt")), 3, 10, false, true);
    ASSERT_EQ(status, filePassed(folder, QStringLiteral("draws.txt")));

    // "Less": 1 and 2 three times, 3 twice, 4 once: 1, 2 and 3 are proposed without a tie.
    form->Options_OKBottomDlg3->RadioButton2->setChecked(true);
    form->Button14->click();
    EXPECT_TRUE(ui.messages.isEmpty());
    const int size = layoutFor(10).size;
    QList<int> selected;
    for (int n = 1; n <= 10; ++n)
        if (form->boardState((n - 1) % size, (n - 1) / size) == Selected)
            selected.append(n);
    EXPECT_EQ(selected, (QList<int>{1, 2, 3}));

    EXPECT_EQ(rowOf(*form, 3), (QList<QByteArray>{"3", "01", "02", "04"}));
    ASSERT_TRUE(closeWindow(*form));
    const LineList plan = splitLines(folder.read(QStringLiteral("NoName.pln")));
    ASSERT_GE(plan.size(), 4);
    EXPECT_EQ(plan[1], QByteArray("a1,01,02,03,"));
}

TEST(ResultsView, EachOperationReplacesTheTableInTheViewOnce)
{
    // However many handlers an operation runs (a new K and N each clear the table, then the import
    // fills it), the view is told of one new table, and the current cell lands where the operation put it.
    ProgramFolder folder;
    QByteArray draws;
    for (int i = 1; i <= 30; ++i)
        draws += QByteArray::number(i % 40 + 1) + ",41,42,43,44,45,46\r\n";
    folder.write(QStringLiteral("draws.txt"), draws);
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->show();
    QSignalSpy resets(form->resultsModel, &ResultsModel::modelReset);

    const QString status = importFile(*form, ui, folder.path(QStringLiteral("draws.txt")), 7, 49, false, false);
    ASSERT_EQ(status, filePassed(folder, QStringLiteral("draws.txt")));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form->results.rowCount(), 50);
    EXPECT_EQ(form->StringGrid2->model()->rowCount(), 49);
    EXPECT_EQ(form->StringGrid2->currentIndex(), form->resultsModel->cellIndex(1, 30));
    EXPECT_EQ(form->resultsCurrentRow(), 30);

    // New Lottery: K 5 from 36.
    resets.clear();
    ui.onDialog = [&](QDialog &d) {
        auto &dlg = dynamic_cast<TOKBottomDlg2 &>(d);
        dlg.SpinEdit2->setValue(36);
        dlg.SpinEdit1->setValue(5);
        dlg.OKBtn->click();
        return d.result();
    };
    ui.answerWhenEmpty = true;
    ui.choices = {Interaction::Choice::Discard}; // the imported draws are dropped on purpose
    form->New1->trigger();
    ui.onDialog = nullptr;
    EXPECT_EQ(form->K(), 5);
    EXPECT_EQ(form->N(), 36);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form->resultsCurrentRow(), 1);

    // A K at N: its handler lowers it and runs again inside itself.
    resets.clear();
    form->SpinEdit1->setValue(36);
    EXPECT_EQ(form->K(), 35);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form->results.columnCount(), 36);
    EXPECT_EQ(form->StringGrid2->model()->columnCount(), 35);

    // Open: the table is cleared, K and N come from the file, the file fills the table.
    resets.clear();
    ui.openFiles = {folder.path(QStringLiteral("lotto.pln"))};
    form->N2->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
    EXPECT_EQ(form->K(), 6);
    EXPECT_EQ(form->N(), 52);
    EXPECT_EQ(resets.count(), 1);
}

TEST(ImportDialog, ARealDrawHistoryImportsAndFeedsTheForecast)
{
    const QString fixture = sourcePath(QStringLiteral("tests/fixtures/lotto649_first50_draws.txt"));
    const LineList lines = splitLines(readAll(fixture));
    ASSERT_EQ(lines.size(), 50);
    std::map<int, int> counts;
    for (const QByteArray &line : lines)
        for (const QByteArray &field : line.split(','))
            ++counts[field.toInt()];

    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    const QString status = importFile(*form, ui, fixture, 6, 49, false, false);
    EXPECT_EQ(status, QStringLiteral("File - ") + fixture);
    EXPECT_EQ(form->results.rowCount(), 70);
    EXPECT_EQ(form->resultsCurrentRow(), 50);
    EXPECT_EQ(rowOf(*form, 1), (QList<QByteArray>{"1", "3", "11", "12", "14", "41", "43"}));
    EXPECT_EQ(rowOf(*form, 50), (QList<QByteArray>{"50", "6", "7", "10", "32", "36", "38"}));

    // "Less": whatever it selects is drawn more often than every number it leaves free or eliminates.
    form->Options_OKBottomDlg3->RadioButton2->setChecked(true);
    form->Button14->click();
    const int size = layoutFor(49).size;
    int leastSelected = 1000, mostFree = -1, mostEliminated = -1, leastFree = 1000;
    for (int n = 1; n <= 49; ++n) {
        const int mark = form->boardState((n - 1) % size, (n - 1) / size);
        const int count = counts[n];
        if (mark == Selected)
            leastSelected = std::min(leastSelected, count);
        else if (mark == Eliminated)
            mostEliminated = std::max(mostEliminated, count);
        else
            mostFree = std::max(mostFree, count), leastFree = std::min(leastFree, count);
    }
    EXPECT_GE(form->boardState.count(Selected), 1);
    EXPECT_GT(leastSelected, mostFree);
    EXPECT_LT(mostEliminated, leastFree);

    // The close writes the imported table to the unnamed plan: header, 50 draws, N.
    ASSERT_TRUE(closeWindow(*form));
    const LineList plan = splitLines(folder.read(QStringLiteral("NoName.pln")));
    ASSERT_EQ(plan.size(), 52);
    EXPECT_EQ(plan[1], QByteArray("a1,a3,11,12,14,41,43,"));
    EXPECT_EQ(plan.last(), QByteArray("49"));
}
