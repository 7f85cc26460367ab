// The program on a desktop: exact titles, Qt's own texts in Russian, whole texts in every panel and
// caption, accelerators and shortcuts, and number boxes that take typed values.
#include "app/line_buffer.h"
#include "app/main_window.h"
#include "app/new_lottery_dialog.h"
#include "app/program_style_qt.h"
#include "app/settings_file.h"
#include "app/translations_qt.h"
#include "gui_support.h"
#include "lang/language_lines.h"
#include "lang/menu_accelerators.h"
#include "results/import_dialog.h"
#include "results/options_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QStyleFactory>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Qt's Russian texts for the length of one test.
class RussianQtTexts {
public:
    // Loads Qt's Russian texts and records in `loaded` whether they were found. The destructor
    // puts English back even when an assertion ends the test early, so later tests start from Qt's
    // English texts.
    RussianQtTexts() { loaded = installQtTranslations(QStringLiteral("ru")); }
    ~RussianQtTexts() { installQtTranslations(QStringLiteral("en")); }
    bool loaded = false;
};

// Why a control cannot show its whole caption; empty when it can.
QString truncation(QWidget *w)
{
    // Each control type gets its own estimate of the width its caption needs, compared with the
    // width it has. Other widget types return empty and are never reported.
    const QFontMetrics fm(w->font());
    int needed = 0;
    QString text;
    int width = w->width();
    if (auto *l = qobject_cast<QLabel *>(w)) {
        // Word-wrapped, empty and rich-text labels are skipped, because the advance of one plain
        // line does not measure them.
        if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return {};
        text = l->text();
        // A label's indent is -1 when unset, so it is clamped to 0. Example: text advancing 120 px
        // with margin 2 needs 124. Against a contents width of 120, this gives "QLabel \"…\":
        // needs 124, has 120".
        needed = fm.horizontalAdvance(text) + std::max(l->indent(), 0) + 2 * l->margin();
        width = l->contentsRect().width();
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        text = b->text();
        needed = b->sizeHint().width();
    } else if (auto *b = qobject_cast<QRadioButton *>(w)) {
        text = b->text();
        needed = b->sizeHint().width();
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        // The '&' of an accelerator is not drawn, so it is removed before measuring. A button with
        // no text left has nothing to cut.
        text = withoutAccelerator(b->text());
        if (text.isEmpty())
            return {};
        needed = fm.horizontalAdvance(text) + 8; // the button's frame and a little air
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        text = g->title();
        needed = fm.horizontalAdvance(text) + 16;
    } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
        // A tab widget is measured as a whole: the width its tab bar asks for against the widget's
        // own width.
        text = QStringLiteral("the tabs");
        needed = t->tabBar()->sizeHint().width();
    } else {
        return {};
    }
    if (needed <= width)
        return {};
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(QString::fromLatin1(w->metaObject()->className()), text)
        .arg(needed)
        .arg(width);
}

// Shown once its window is: neither it nor a parent was hidden, tab pages not on top excepted.
bool shownWithWindow(QWidget *w, QWidget *window)
{
    // Walks from the widget itself up to the window. A hidden widget whose parent is a
    // QStackedWidget is a tab page that is not on top, so it still counts as shown.
    for (QWidget *p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !(p->parentWidget() && p->parentWidget()->inherits("QStackedWidget")))
            return false;
    return true;
}

// Every caption shown by `window` (and by hidden pages of its tab widgets) that does not fit.
QStringList truncations(QWidget *window)
{
    QStringList out;
    // findChildren searches all descendants, so controls inside nested layouts, group boxes and
    // tab pages are all checked.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!shownWithWindow(w, window))
            continue;
        const QString t = truncation(w);
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// The accelerator letter of a caption, upper case; empty without one.
QString accelerator(const QString &caption)
{
    // mnemonic() yields a sequence such as Alt+F, and the last character is the letter. A caption
    // without an '&' mark gives an empty sequence and so an empty result.
    const QKeySequence k = QKeySequence::mnemonic(caption);
    return k.isEmpty() ? QString() : k.toString().right(1).toUpper();
}

// Captions of the visible items of a menu or menu bar whose accelerators are missing or shared.
QStringList acceleratorFaults(const QList<QAction *> &actions)
{
    QStringList faults;
    QStringList seen;
    // The first item with a given letter passes and each later one is reported. Items without a
    // letter are reported whether or not another such item came before.
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
            continue;
        const QString key = accelerator(a->text());
        if (key.isEmpty() || seen.contains(key))
            faults.append(a->text());
        seen.append(key);
    }
    return faults;
}

// Selecting first makes the typed text replace the box's number instead of adding to it. The tests
// below expect the value to change only once the text is interpreted.
void typeInto(QSpinBox *box, const QString &text)
{
    auto *edit = box->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// ---------------------------------------------------------------- titles and Qt's own texts

TEST(Titles, TheWindowsCarryTheirOwnTitlesAndTheMainWindowNoMaximiseButton)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // The title is compared exactly, including the file name of the plan loaded at start.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarnel v. 2.0b - lotto.pln"));
    // The size is fixed, so maximising has nothing to offer; minimising and closing stay.
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The dialogs are titled in the interface's language.
    EXPECT_EQ(form->OKBottomDlg2->windowTitle(), form->lng(86));
    // Window titles show no accelerators, so the menu caption's mark is removed before comparing.
    EXPECT_EQ(form->Options_OKBottomDlg3->windowTitle(), withoutAccelerator(form->lng(17)));
}

TEST(QtTexts, MessageBoxesAndStandardDialogsSpeakRussian)
{
    RussianQtTexts russian;
    // The Russian .qm file comes from the system's Qt translations. Without it, every later check
    // here would fail for that reason alone.
    ASSERT_TRUE(russian.loaded) << "qtbase_ru.qm not found (test.sh installs qt6-translations-l10n)";
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Отмена"));

    QtInteraction qt;
    QStringList buttons;
    QString caption;
    // Runs when the next modal window opens. It records the message box's button captions and then
    // answers Yes, so askYesNo must return true.
    answerNextModal([&](QWidget &w) {
        auto &box = static_cast<QMessageBox &>(w);
        for (QAbstractButton *b : box.buttons())
            buttons.append(b->text());
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(qt.askYesNo(QStringLiteral("Выйти?"), QStringLiteral("Подтверждение")));
    // Sorting makes the comparison independent of the order in which the style lays out the
    // buttons.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Да"), QStringLiteral("&Нет")}));

    // The program's plain messages are captioned with the program's name alone.
    answerNextModal([&](QWidget &w) {
        caption = w.windowTitle();
        // Enter closes the message box, so showMessage returns and the caption can be checked.
        QTest::keyClick(&w, Qt::Key_Enter);
    });
    qt.showMessage(QStringLiteral("Текст"));
    EXPECT_EQ(caption, QStringLiteral("Quarnel"));

    QFileDialog files;
    // Only Qt's own file dialog has a QDialogButtonBox child to look up. A native dialog would
    // leave findChild empty.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    const auto fileButtons = files.findChild<QDialogButtonBox *>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_EQ(fileButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_EQ(print.windowTitle(), QStringLiteral("Печать"));

    // Another language can take over later: English brings Qt's own texts back.
    installQtTranslations(QStringLiteral("en"));
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
}

TEST(QtTexts, TheProgramsDialogButtonsUseTheStandardCaptions)
{
    RussianQtTexts russian;
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // The same captions as Qt's own button boxes show.
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        // Under Russian texts, each standard caption must match what a QDialogButtonBox makes for
        // the same button.
        QDialogButtonBox box(button);
        EXPECT_EQ(standardButtonText(button), box.button(button)->text());
    }
    EXPECT_EQ(form->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(form->ImportOKBottomDlg3->CancelBtn->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(form->Options_OKBottomDlg3->CancelBtn->text(), QStringLiteral("Отмена"));
}

TEST(QtTexts, FollowTheInterfacesLanguage)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // No RussianQtTexts object here, so the Russian captions must come from starting the program
    // itself.
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
    // Switching the interface to English must also switch Qt's texts and the captions already set
    // on the program's Cancel buttons.
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageEng.txt")));
    EXPECT_EQ(standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
    for (QPushButton *cancel : {form->OKBottomDlg2->CancelBtn, form->ImportOKBottomDlg3->CancelBtn,
                                form->Options_OKBottomDlg3->CancelBtn})
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form->OKBottomDlg2->windowTitle(), QStringLiteral("New lottery"));
    EXPECT_TRUE(acceleratorFaults(form->menuBar()->actions()).isEmpty());
    ASSERT_TRUE(form->switchLanguage(QStringLiteral("LanguageRus.txt")));
    EXPECT_EQ(form->OKBottomDlg2->CancelBtn->text(), QStringLiteral("Отмена"));
    // Nothing scoped restores English here, so it is installed by hand for the tests that follow.
    installQtTranslations(QStringLiteral("en"));
}

// ---------------------------------------------------------------- whole texts

TEST(WholeTexts, EveryStatusPanelHoldsItsWidestTextInAWindowOfTheSameSize)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // Each case is meant to push one status panel to its widest text. For example, K 1 of N 99
    // with all 99 selected leaves "remaining -98".
    struct Case {
        const char *name;
        int k, n;
        std::int32_t mark; // given to every number
    } cases[] = {
        {"98 from 99, nothing marked", 98, 99, Neutral},
        {"99 selected after a paste", 98, 99, Selected},
        {"1 from 99, 99 selected: remaining -98", 1, 99, Selected},
        {"99 eliminated", 1, 99, Eliminated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->SpinEdit2->setValue(c.n);
        form->SpinEdit1->setValue(c.k);
        // The board is 10 columns wide. Number i+1 sits at column i % 10 and row i / 10, so index
        // 98 (number 99) is at column 8, row 9.
        for (int i = 0; i < 99; ++i)
            form->boardState(i % 10, i / 10) = c.mark;
        form->FormPaint();
        const BoardLayout l = form->boardLayout();
        // Each cell takes its size plus a 1-pixel grid line. Adding 2 puts the pointer inside the
        // cell at column 8, row 9, the one for number 99, so Panel9 shows the widest number.
        form->StringGrid1MouseMove(8 * (l.cell + 1) + 2, 9 * (l.cell + 1) + 2); // number 99
        EXPECT_EQ(form->Panel9->text(), QStringLiteral("99"));
        for (QLabel *panel : {form->Panel4, form->Panel6, form->Panel7, form->Panel8, form->Panel9})
            EXPECT_TRUE(truncation(panel).isEmpty()) << truncation(panel).toStdString();
    }
    // The content area keeps a fixed 655×457 size, so the panels must fit their widest texts
    // within that width.
    EXPECT_EQ(form->centralWidget()->size(), QSize(655, 457));
    EXPECT_LE(form->Panel10->geometry().right(), 655);
}

TEST(WholeTexts, EveryCaptionOfEveryWindowFitsItsControl)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    // N 99 and K 98 give the widest two-digit numbers wherever K and N appear in captions.
    form->SpinEdit2->setValue(99);
    form->SpinEdit1->setValue(98);
    for (const QString &language : {QStringLiteral("LanguageRus.txt"), QStringLiteral("LanguageEng.txt")}) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(form->switchLanguage(language));
        // Every window shows the language measured, not the one it was made in.
        EXPECT_EQ(form->GroupBox1->title(), form->lng(kLineManualInput));
        EXPECT_EQ(form->OKBottomDlg2->windowTitle(), withoutAccelerator(form->lng(kLineNewLottery)));
        EXPECT_EQ(form->ImportOKBottomDlg3->windowTitle(), form->lng(kLineImport));
        EXPECT_EQ(form->ImportOKBottomDlg3->Label4->text(), form->lng(kLineImportHeading));
        EXPECT_EQ(form->ImportOKBottomDlg3->CheckBox1->text(), form->lng(kLineHasDrawNumber));
        EXPECT_EQ(form->Options_OKBottomDlg3->RadioGroup1->title(), form->lng(kLineForecastAlgorithms));
        // The main window and the three dialogs are measured in both languages, including tab
        // pages not on top.
        QWidget *windows[] = {form.get(), form->OKBottomDlg2, form->ImportOKBottomDlg3, form->Options_OKBottomDlg3};
        for (QWidget *w : windows) {
            const QStringList cut = truncations(w);
            EXPECT_TRUE(cut.isEmpty()) << w->metaObject()->className() << ": "
                                       << cut.join(QStringLiteral("; ")).toStdString();
        }
    }
    installQtTranslations(QStringLiteral("en"));
}

// ---------------------------------------------------------------- keyboard

TEST(Accelerators, AreUniqueInTheMenuBarAndInEveryMenuWithOrWithoutMarksInTheFile)
{
    // Runs twice: once with the language file as shipped, and once with every '&' removed. The
    // program must then supply accelerators itself.
    for (const bool stripMarks : {false, true}) {
        SCOPED_TRACE(stripMarks ? "a language file without marks" : "the shipped language file");
        ProgramFolder folder;
        if (stripMarks) {
            LineList lines = splitLines(folder.read(QStringLiteral("LanguageRus.txt")));
            // The last line is left out of the edit; it is rewritten below.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                lines[i].replace("&", "");
            // The last line holds CheckText over all the lines before it. Recomputing it after the
            // edit keeps the file acceptable, which is what an empty message list confirms.
            lines.last() = CheckText(lines.mid(0, lines.size() - 1));
            folder.write(QStringLiteral("LanguageRus.txt"), joinLines(lines));
        }
        RecordingInteraction ui;
        auto form = startProgram(ui);
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_TRUE(acceleratorFaults(form->menuBar()->actions()).isEmpty())
            << acceleratorFaults(form->menuBar()->actions()).join(QLatin1Char('|')).toStdString();
        for (QMenu *m : {form->N1, form->View1, form->Edit3, form->N5, form->N6})
            EXPECT_TRUE(acceleratorFaults(m->actions()).isEmpty())
                << acceleratorFaults(m->actions()).join(QLatin1Char('|')).toStdString();
        // The hints of the tool bar show the words without the marks.
        EXPECT_FALSE(form->SpeedButton13->toolTip().contains(QLatin1Char('&')));
    }
}

TEST(Shortcuts, TheUsualKeysReachTheMenuItems)
{
    // A pointer to member lets one table name the main window's actions before the window exists.
    const struct {
        const char *name;
        QAction *TForm1::*item;
        QList<QKeySequence> keys;
    } cases[] = {
        {"New", &TForm1::New1, QKeySequence::keyBindings(QKeySequence::New)},
        {"Open", &TForm1::N2, QKeySequence::keyBindings(QKeySequence::Open)},
        {"Save, which always asks for a name", &TForm1::N3,
         {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {"Print", &TForm1::Print1, QKeySequence::keyBindings(QKeySequence::Print)},
        {"Exit", &TForm1::N4, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"Help", &TForm1::N10, {QKeySequence(Qt::Key_F1)}},
    };
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    for (const auto &c : cases) {
        // keyBindings can be empty on some platforms. The loop below would then pass without
        // checking anything, so an empty list fails at once.
        ASSERT_FALSE(c.keys.isEmpty()) << c.name;
        for (const QKeySequence &k : c.keys)
            EXPECT_TRUE((form.get()->*c.item)->shortcuts().contains(k)) << c.name << " " << k.toString().toStdString();
    }

    // Pressed in the active window, the keys run the items.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keySequence(form.get(), QKeySequence(QKeySequence::New));
    // Processes pending events so the dialog opened by the shortcut is recorded before the check.
    settle();
    EXPECT_EQ(ui.dialogsShown, QStringList{QStringLiteral("TOKBottomDlg2")});
    QTest::keyClick(form.get(), Qt::Key_F1);
    settle();
    // F1 reaches Help, which is expected to open exactly one link.
    EXPECT_EQ(ui.links.size(), 1);
    form->hide();
}

TEST(Keyboard, TabLeavesTheResultsTable)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->StringGrid2->setFocus();
    ASSERT_TRUE(form->StringGrid2->hasFocus());
    const QModelIndex cell = form->StringGrid2->currentIndex();
    // Tab must move focus out of the table instead of moving between its cells; the current cell
    // stays where it was.
    QTest::keyClick(form->StringGrid2, Qt::Key_Tab);
    EXPECT_FALSE(form->StringGrid2->hasFocus());
    EXPECT_EQ(form->StringGrid2->currentIndex(), cell);
    form->hide();
}

TEST(TypedValues, TheNumberBoxesTakeTypedNumbersAndKeepKBelowNOnceCommitted)
{
    ProgramFolder folder;
    RecordingInteraction ui;
    auto form = startProgram(ui);
    form->SpinEdit2->setValue(35);
    form->SpinEdit1->setValue(5);
    struct Dialog {
        const char *name;
        QSpinBox *k, *n;
    } dialogs[] = {
        {"New Lottery", form->OKBottomDlg2->SpinEdit1, form->OKBottomDlg2->SpinEdit2},
        {"Import", form->ImportOKBottomDlg3->SpinEdit1, form->ImportOKBottomDlg3->SpinEdit2},
    };
    for (const Dialog &d : dialogs) {
        SCOPED_TRACE(d.name);
        d.k->setValue(5);
        d.n->setValue(35);
        // "40" is out of reach while N is 35. Committing it must raise N to keep K below N.
        typeInto(d.k, QStringLiteral("40"));
        // Typing alone changes nothing: the "4" on its way to "40" must not move N.
        EXPECT_EQ(d.k->value(), 5);
        EXPECT_EQ(d.n->value(), 35);
        d.k->interpretText(); // what Enter or leaving the box does
        EXPECT_EQ(d.k->value(), 40);
        // K 40 needs N of at least K+1, so N moves from 35 to 41.
        EXPECT_EQ(d.n->value(), 41);
        typeInto(d.n, QStringLiteral("12"));
        d.n->interpretText();
        EXPECT_EQ(d.n->value(), 12);
        // Going the other way, N 12 pulls K down to N-1, which is 11.
        EXPECT_EQ(d.k->value(), 11);
        typeInto(d.k, QStringLiteral("0")); // outside the range: the box keeps its number
        d.k->interpretText();
        EXPECT_EQ(d.k->value(), 11);
    }

    // Enter commits and, as the default button, takes the new lottery over.
    TOKBottomDlg2 &dlg = *form->OKBottomDlg2;
    // FormShow prepares the dialog before it is shown, as opening it from the menu would.
    dlg.FormShow();
    dlg.show();
    typeInto(dlg.SpinEdit1, QStringLiteral("7"));
    // Return in K's box both commits 7 and triggers the default button. The main window takes K 7
    // with N 35 unchanged, and the dialog closes.
    QTest::keyClick(dlg.SpinEdit1->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_EQ(form->K(), 7);
    EXPECT_EQ(form->N(), 35);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(TypedValues, NewLotteryOpensInKsBoxWithItsNumberSelectedAndEveryBoxSelectsItsNumberOnTheFocus)
{
    ProgramFolder folder;
    folder.remove(QStringLiteral("1.pln"));
    RealWindow w;
    TForm1 &form = *w.form;
    form.SpinEdit2->setValue(49);
    form.SpinEdit1->setValue(6);
    TOKBottomDlg2 &dlg = *form.OKBottomDlg2;
    // Reads the selected text of a spin box's inner line edit, which is what typing would replace.
    const auto selected = [](QSpinBox *box) { return box->findChild<QLineEdit *>()->selectedText(); };

    // Typing 5 into the box just opened makes 5, not 56; Tab reaches N with its number selected as well.
    QWidget *focusAtOpen = nullptr;
    QString selectedAtOpen, selectedAfterTab;
    answerNextModal([&](QWidget &modal) {
        // The dialog has the keyboard once it is the active window (later than its showing, under load).
        QTest::qWaitForWindowActive(&modal);
        // Polls until some widget has focus, since under load the keyboard arrives after the
        // dialog becomes active.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focusAtOpen = QApplication::focusWidget();
        selectedAtOpen = selected(dlg.SpinEdit1);
        // "5" replaces the selected "6", giving 5 and not 56. Tab then moves to N, whose "49"
        // should be selected and is replaced by "90".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        selectedAfterTab = selected(dlg.SpinEdit2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Opens the dialog modally; the handler above runs inside it and closes it with Return.
    form.New1Click();
    EXPECT_EQ(focusAtOpen, dlg.SpinEdit1);
    EXPECT_EQ(selectedAtOpen, QStringLiteral("6"));
    EXPECT_EQ(selectedAfterTab, QStringLiteral("49"));
    EXPECT_EQ(form.K(), 5);
    EXPECT_EQ(form.N(), 90);

    // Opened again after the focus was left in N's box: K's box again, its number selected; a click into
    // a box selects its number too.
    QString clickSelected;
    answerNextModal([&](QWidget &modal) {
        // The dialog has the keyboard once it is the active window (later than its showing, under load).
        QTest::qWaitForWindowActive(&modal);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focusAtOpen = QApplication::focusWidget();
        selectedAtOpen = selected(dlg.SpinEdit1);
        auto *nEdit = dlg.SpinEdit2->findChild<QLineEdit *>();
        // Clicks 4 pixels into N's box at half its height. The click itself must select the box's
        // whole number.
        QTest::mouseClick(nEdit, Qt::LeftButton, {}, QPoint(4, nEdit->height() / 2));
        QCoreApplication::processEvents();
        clickSelected = selected(dlg.SpinEdit2);
        // Escape closes without taking anything over, so K stays at 5.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    form.New1Click();
    EXPECT_EQ(focusAtOpen, dlg.SpinEdit1);
    EXPECT_EQ(selectedAtOpen, QStringLiteral("5"));
    EXPECT_EQ(clickSelected, QStringLiteral("90"));
    EXPECT_EQ(form.K(), 5); // Esc: nothing changed
    form.hide();
}

TEST(ProgramStyle, DrawsTheMenuBarsOverflowArrowAndLeavesEveryOtherPictureToTheDesktopStyle)
{
    ProgramStyle style;
    // Counts the pixels of the 16×16 picture with any opacity, as evidence that something was
    // drawn.
    const auto opaquePixels = [](const QIcon &icon) {
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    const QIcon across = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon down = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
    EXPECT_GT(opaquePixels(across), 10);
    EXPECT_GT(opaquePixels(down), 10);
    // The arrow across and the arrow down must differ from each other, and (below) from the base
    // style's picture.
    EXPECT_NE(across.pixmap(16, 16).toImage(), down.pixmap(16, 16).toImage());
    // Drawn by the program, not the desktop style's picture (which is read from an image file).
    const QIcon desktops = style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_NE(across.pixmap(16, 16).toImage(), desktops.pixmap(16, 16).toImage());
    // The rest comes from the desktop's style as it is.
    EXPECT_EQ(opaquePixels(style.standardIcon(QStyle::SP_MessageBoxWarning)),
              opaquePixels(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)));
}

TEST(ProgramStyle, DrawsGroupBoxFramesAsTheDesktopStyleDoes)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle program;
    // The comparison below uses Fusion as its reference, so it only means something when the
    // program's base style is Fusion.
    ASSERT_EQ(program.baseStyle()->name().toLower(), QStringLiteral("fusion"));
    const auto picture = [](QStyle *style, const QString &title, bool checkable) {
        QWidget window;
        // The style is set on both the window and the box, so the frame and its background are
        // drawn by the same style.
        window.setStyle(style);
        window.resize(220, 100);
        auto *box = new QGroupBox(title, &window);
        box->setStyle(style);
        box->setCheckable(checkable);
        box->setGeometry(10, 10, 200, 80);
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Three cases: a titled frame, a titled checkable frame, and a frame with no title.
    for (const auto &[title, checkable] : {std::pair{QStringLiteral("Title"), false},
                                           std::pair{QStringLiteral("Title"), true},
                                           std::pair{QString(), false}}) {
        const QImage expected = picture(fusion.get(), title, checkable);
        const QImage drawn = picture(&program, title, checkable);
        ASSERT_EQ(expected.size(), drawn.size());
        int differing = 0, largest = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = expected.pixel(x, y), b = drawn.pixel(x, y);
                // d is the largest difference in any one colour channel between the two pixels.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differing += d > 0;
                largest = std::max(largest, d);
            }
        EXPECT_LE(largest, 24) << title.toStdString() << checkable;
        // Fewer than 2% of pixels may differ: 220×100 gives 22000 pixels, so the limit is 440. No
        // pixel may differ by more than 24 in any channel.
        EXPECT_LT(differing, drawn.width() * drawn.height() / 50) << title.toStdString() << checkable;
    }
}
