// The user's draws always end up in a file the user knows: a plan from another folder is written back
// where it came from, a plan of draws the table was not loaded from is never written over, a name the
// files cannot spell is refused, and imported draws are not dropped without a question.
#include "app/cp1251.h"
#include "app/main_window.h"
#include "app/plan_file.h"
#include "app/settings_file.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "results/import_dialog.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Choice = Interaction::Choice;

// Draws (rows with a number after the draw column) in a plan file's bytes.
int drawsIn(const QByteArray &plan)
{
    // Draws are counted from the plan's bytes by planDrawCount.
    return planDrawCount(QByteArrayView(plan));
}

// Line index 1 of main.ini holds the plan's name; it is empty if the file has fewer lines.
QByteArray settingsLine1(const ProgramFolder &folder)
{
    return splitLines(folder.read(QStringLiteral("main.ini"))).value(1);
}

// Marks one number on the board and adds it as a draw, which also marks the table changed.
void addDrawFromBoard(TForm1 &form)
{
    form.boardState.clear();
    form.boardState(0, 0) = 1; // number 1
    form.Button10Click();
}

// Six numbers a line, K = 6 and N = 49.
QByteArray importText(int draws)
{
    // The first number runs 1 to 40 in turn, and the other five are always 41 to 45, so column 6
    // of every imported row is 45.
    QByteArray text;
    for (int i = 0; i < draws; ++i)
        text += QByteArray::number(1 + i % 40) + ",41,42,43,44,45\r\n";
    return text;
}

// Imports the file the interaction chooses as draws of 6 from 49, through the import dialog's handlers.
void importSixFrom49(TImportOKBottomDlg3 &dialog)
{
    // Runs the dialog's own handlers in the order a user would. The assertion fails with the
    // dialog's status label if the file was not accepted.
    dialog.FormShow();
    dialog.SpinEdit2->setValue(49);
    dialog.SpinEdit1->setValue(6);
    dialog.CheckBox1->setChecked(false);
    dialog.CheckBox2->setChecked(false);
    dialog.Button1Click();
    ASSERT_TRUE(dialog.OKBtn->isEnabled()) << dialog.Label2->text().toStdString();
    dialog.OKBtnClick();
}

// Real message boxes, but the import's file chooser and dialog answered by the test.
class RealBoxes : public QtInteraction {
public:
    // The path returned to every file chooser that asks for a file to open.
    QString openFile;
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return openFile; }
    // Fills in and confirms the import dialog the way importSixFrom49 does, and returns its
    // result; any other dialog is rejected.
    int execDialog(QDialog &dialog) override
    {
        if (auto *import = qobject_cast<TImportOKBottomDlg3 *>(&dialog)) {
            import->SpinEdit2->setValue(49);
            import->SpinEdit1->setValue(6);
            import->CheckBox1->setChecked(false);
            import->CheckBox2->setChecked(false);
            import->Button1Click();
            import->OKBtnClick();
            return import->result();
        }
        return QDialog::Rejected;
    }
};

} // namespace

// ---------------------------------------------------------------- a plan from another folder

TEST(PlanElsewhere, IsWrittenBackWhereItCameFromAndLoadedFromThereAtTheNextStart)
{
    // 1.pln is removed so that the start takes no plan from it.
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    QDir().mkdir(folder.path(QStringLiteral("Documents")));
    const QString outside = folder.path(QStringLiteral("Documents/otos.pln"));
    // Writes the outside plan with two draws.
    folder.write(QStringLiteral("Documents/otos.pln"), planWithDraws(2));
    // The program folder holds a different plan of that name: it is never touched.
    folder.write(QStringLiteral("otos.pln"), planWithDraws(5));
    const QByteArray inProgramFolder = folder.read(QStringLiteral("otos.pln"));
    {
        RecordingInteraction ui;
        auto form = startProgram(ui);
        ui.openFiles = {outside};
        form->Button11oClick();
        // The title names the plan by its absolute path.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - ") + QFileInfo(outside).absoluteFilePath());
        addDrawFromBoard(*form);
        EXPECT_TRUE(closeWindow(*form));
        // No question is asked, because the draws go back to the file they were read from.
        EXPECT_TRUE(ui.choiceQuestions.isEmpty());
        EXPECT_TRUE(ui.questions.isEmpty());
    }
    EXPECT_EQ(drawsIn(folder.read(QStringLiteral("Documents/otos.pln"))), 3);
    EXPECT_EQ(folder.read(QStringLiteral("otos.pln")), inProgramFolder);
    // main.ini stores the outside plan's absolute path in Windows-1251.
    EXPECT_EQ(settingsLine1(folder), toCp1251(QFileInfo(outside).absoluteFilePath()));

    // The next start takes the table from the file the user opened, and a draw added then goes there too.
    RecordingInteraction ui;
    auto form = startProgram(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    // Row 3 is the draw added in the first run, after the file's two draws.
    EXPECT_EQ(form->results.cell(1, 3), QByteArray("1"));
    addDrawFromBoard(*form);
    EXPECT_TRUE(closeWindow(*form));
    EXPECT_EQ(drawsIn(folder.read(QStringLiteral("Documents/otos.pln"))), 4);
    EXPECT_EQ(folder.read(QStringLiteral("otos.pln")), inProgramFolder);
}

// In these cases, an absolute path without ".." stands as it is. Anything else keeps only what
// follows the last slash, so a path ending in a slash gives an empty name.
TEST(PlanElsewhere, SettingsNameAFullPathAsItStandsAndAnyOtherNameByItsBareName)
{
    const struct {
        const char *line;
        const char *name;
    } cases[] = {
        {"lotto.pln", "lotto.pln"},
        {"/home/u/Документы/otos.pln", "/home/u/Документы/otos.pln"},
        {"../../etc/passwd", "passwd"},
        {"sub/dir/x.pln", "x.pln"},
        {"/home/u/../../etc/x.pln", "x.pln"},
        {"/home/u/", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(planNameFromSettings(toCp1251(QString::fromUtf8(c.line))), toCp1251(QString::fromUtf8(c.name)))
            << c.line;
}

// ---------------------------------------------------------------- names Windows-1251 cannot spell

TEST(PlanNames, ANameTheFilesCannotSpellIsRefusedAndNothingIsWritten)
{
    // Both saving under the name and opening a file of that name must be refused.
    for (const char *action : {"save", "open"}) {
        SCOPED_TRACE(action);
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        // "ö" has no Windows-1251 code, so the name cannot be stored.
        const QString name = QStringLiteral("ötöslott 5 90.pln");
        if (QString::fromLatin1(action) == QStringLiteral("open"))
            folder.write(name, planWithDraws(2));
        // Lists the files before, so the check after can show that nothing was written.
        const QStringList before = QDir::current().entryList(QDir::Files);
        RecordingInteraction ui;
        auto form = startProgram(ui);
        const QString title = form->windowTitle();
        addDrawFromBoard(*form);
        if (QString::fromLatin1(action) == QStringLiteral("save")) {
            ui.saveFiles = {folder.path(name)};
            form->Button12oClick();
        } else {
            // Discard answers the question about the changed table that Open asks first.
            ui.choices = {Choice::Discard};
            ui.openFiles = {folder.path(name)};
            form->Button11oClick();
        }
        ASSERT_EQ(ui.messages.size(), 1);
        // The message names the file and the first character that cannot be written.
        EXPECT_EQ(ui.messages[0], form->lng(kLineNameNotInCodePage).arg(name, QStringLiteral("ö")));
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
        // Cyrillic names are the files' own.
        ui.saveFiles = {folder.path(QStringLiteral("Лото 5 из 36.pln"))};
        ui.messages.clear();
        form->Button12oClick();
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("Лото 5 из 36.pln")));
    }
}

// ---------------------------------------------------------------- draws the table was not loaded from

namespace {
// A program folder whose main.ini names NoName.pln, holding 800 draws of 6 from 49, and the program
// started on it.
struct FullNoName {
    ProgramFolder folder;
    QByteArray full;
    RecordingInteraction ui;
    std::unique_ptr<TForm1> form;
    FullNoName()
    {
        folder.remove(QStringLiteral("1.pln"));
        // main.ini names NoName.pln, which holds 800 draws.
        startWith(folder, "NoName.pln", planWithDraws(800));
        full = folder.read(QStringLiteral("NoName.pln"));
        form = startProgram(ui);
    }
};
} // namespace

TEST(ForeignDraws, ANewLotteryNeverWritesItsTableOverAPlanFullOfDraws)
{
    for (Choice choice : {Choice::Cancel, Choice::Discard, Choice::Save}) {
        SCOPED_TRACE(int(choice));
        FullNoName start;
        auto &[folder, full, ui, form] = start;
        // A new lottery of 5 from 90 replaces the table that came from NoName.pln.
        form->takeLotteryDefinition(5, 90);
        addDrawFromBoard(*form);
        ui.choices = {choice};
        ui.saveFiles = {folder.path(QStringLiteral("five of 90.pln"))};
        // Only Cancel keeps the window open.
        EXPECT_EQ(closeWindow(*form), choice != Choice::Cancel);
        ASSERT_EQ(ui.choiceQuestions.size(), 1);
        // The question at close names the plan and its 800 draws.
        EXPECT_EQ(ui.choiceQuestions[0], form->lng(kLineForeignDrawsAtClose).arg(QStringLiteral("NoName.pln"),
                                                                                 QStringLiteral("800")));
        // Whatever the answer, the 800 draws stay as they were.
        EXPECT_EQ(folder.read(QStringLiteral("NoName.pln")), full);
        if (choice == Choice::Save) {
            EXPECT_EQ(drawsIn(folder.read(QStringLiteral("five of 90.pln"))), 1);
            // Save asks for a new name, writes the one draw there and makes that name the plan
            // named in main.ini.
            EXPECT_EQ(settingsLine1(folder), QByteArray("five of 90.pln"));
        }
    }
}

TEST(ForeignDraws, AnUntouchedNewTableLeavesThePlanAsItIsWithoutAQuestion)
{
    FullNoName start;
    auto &[folder, full, ui, form] = start;
    form->takeLotteryDefinition(5, 90);
    // With no draw added, closing asks nothing and writes nothing.
    EXPECT_TRUE(closeWindow(*form));
    EXPECT_TRUE(ui.choiceQuestions.isEmpty());
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("NoName.pln")), full);
    // A plan the table did come from is written as always.
    RecordingInteraction again;
    // This second start reads NoName.pln again, so its table does come from that file.
    auto second = startProgram(again);
    addDrawFromBoard(*second);
    EXPECT_TRUE(closeWindow(*second));
    EXPECT_TRUE(again.choiceQuestions.isEmpty());
    // 800 draws plus the one added make 801.
    EXPECT_EQ(drawsIn(folder.read(QStringLiteral("NoName.pln"))), 801);
}

TEST(ForeignDraws, SavingChangesOverThemAsksForAnotherName)
{
    FullNoName start;
    auto &[folder, full, ui, form] = start;
    folder.write(QStringLiteral("other.pln"), planWithDraws(1));
    form->takeLotteryDefinition(6, 49);
    addDrawFromBoard(*form);
    // Open asks about the changed table; "Save" must not put it over NoName.pln's 800 draws.
    ui.choices = {Choice::Save};
    ui.saveFiles = {folder.path(QStringLiteral("typed.pln"))};
    // The same Save is answered with typed.pln, and the open then goes on to other.pln.
    ui.openFiles = {folder.path(QStringLiteral("other.pln"))};
    form->Button11oClick();
    // The only message says the 800 draws of NoName.pln will not be written over.
    EXPECT_EQ(ui.messages, QStringList{form->lng(kLineForeignDrawsOnSave)
                                           .arg(QStringLiteral("NoName.pln"), QStringLiteral("800"))});
    EXPECT_EQ(folder.read(QStringLiteral("NoName.pln")), full);
    // The table is saved to the new name instead, with its one draw.
    EXPECT_EQ(drawsIn(folder.read(QStringLiteral("typed.pln"))), 1);
    // The open goes ahead after the save.
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("other.pln")));
}

// ---------------------------------------------------------------- an import is a change of the table

TEST(ImportedDraws, AreNotDroppedWithoutTheQuestion)
{
    const struct {
        const char *name;
        std::function<void(TForm1 &, RecordingInteraction &, ProgramFolder &)> run;
    } actions[] = {
        {"Clear", [](TForm1 &f, RecordingInteraction &, ProgramFolder &) { f.Button9->click(); }},
        {"New", [](TForm1 &f, RecordingInteraction &, ProgramFolder &) { f.New1Click(); }},
        {"Open",
         [](TForm1 &f, RecordingInteraction &ui, ProgramFolder &folder) {
             ui.openFiles = {folder.path(QStringLiteral("lotto.pln"))};
             f.Button11oClick();
         }},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(a.name);
        ProgramFolder folder;
        folder.remove(QStringLiteral("1.pln"));
        // 4210 draws are far more than the table's 100 rows.
        folder.write(QStringLiteral("draws.txt"), importText(4210));
        RecordingInteraction ui;
        auto form = startProgram(ui);
        ui.openFiles = {folder.path(QStringLiteral("draws.txt"))};
        importSixFrom49(*form->ImportOKBottomDlg3);
        // Column 6 of the last imported row holds 45.
        ASSERT_EQ(form->results.cell(6, 4210), QByteArray("45"));
        EXPECT_TRUE(form->ResultsChanged);
        // Each action must ask to save first, and Cancel must leave the imported draws in place.
        ui.choices = {Choice::Cancel};
        a.run(*form, ui, folder);
        EXPECT_EQ(ui.choiceQuestions,
                  QStringList{form->lng(kLineSaveChanges).arg(QStringLiteral("NoName.pln"))});
        EXPECT_EQ(form->results.cell(6, 4210), QByteArray("45"));
    }
}

TEST(ImportedDraws, TheRealQuestionComesBeforeClearAndCancelKeepsThem)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    folder.write(QStringLiteral("draws.txt"), importText(30));
    RealBoxes ui;
    ui.openFile = folder.path(QStringLiteral("draws.txt"));
    // RealBoxes answers the import, while the save question comes from a real message box.
    auto form = std::make_unique<TForm1>(&ui);
    ui.setOwner(form.get());
    form->createDialogs();
    form->FirstRunPending = false;
    form->show();
    QTest::qWaitForWindowExposed(form.get());
    settle();
    form->Import1Click();
    ASSERT_EQ(form->results.cell(6, 30), QByteArray("45"));
    QString shown;
    // Clicks Cancel on the next modal box and stores its text in shown.
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Cancel)->click(); },
                    &shown);
    form->Button9->click();
    EXPECT_EQ(shown, form->lng(kLineSaveChanges).arg(QStringLiteral("NoName.pln")));
    EXPECT_EQ(form->results.cell(6, 30), QByteArray("45"));
    answerNextModal([](QWidget &box) { static_cast<QMessageBox &>(box).button(QMessageBox::Discard)->click(); });
    form->Button9->click();
    // Discard lets Clear go ahead and drop the imported draws.
    EXPECT_TRUE(form->results.cell(6, 30).isEmpty());
}
