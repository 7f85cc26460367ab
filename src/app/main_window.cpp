// The main window: its make-up, the language texts, start-up, show, activation and the close sequence.
#include "app/main_window.h"

#include "app/colour_contrast_qt.h"
#include "app/cp1251.h"
#include "app/new_lottery_dialog.h"
#include "app/settings_file.h"
#include "app/toolbar_icons_qt.h"
#include "app/translations_qt.h"
#include "app/undo_history_qt.h"
#include "board/board_widget.h"
#include "board/numbers_line_widget.h"
#include "extras/about_dialog.h"
#include "extras/first_run_dialog.h"
#include "extras/links.h"
#include "lang/language_choice.h"
#include "lang/language_lines.h"
#include "tickets/ticket_book.h"
#include "tickets/tickets_window.h"
#include "lang/menu_accelerators.h"
#include "results/import_dialog.h"
#include "results/options_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {
// Makes a flat 40 by 40 tool button at (x, y) in parent, with a 30 pixel icon of the picture, and
// stores the picture as an int under kPictureProperty. NoFocus means a click leaves the keyboard
// focus where it was, for example on the board.
QToolButton *pictureButton(QWidget *parent, Picture picture, int x, int y)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setProperty(kPictureProperty, static_cast<int>(picture));
    b->setIcon(pictureIcon(picture));
    b->setIconSize(QSize(30, 30));
    b->setGeometry(x, y, 40, 40);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A sunken label one status row high (21 pixels at y = 2) at the given x and width.
// layoutStatusBar later replaces this geometry with widths measured for the texts in use.
QLabel *statusPanel(QWidget *parent, int x, int width)
{
    auto *l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setGeometry(x, 2, width, 21);
    l->setIndent(3);
    return l;
}

// An underlined label with a pointing-hand cursor, flagged with kLinkProperty set to true. It gets
// no text and no geometry here: each caller sets both.
QLabel *linkLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->setProperty(kLinkProperty, true);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
} // namespace

// The order matters. buildUi creates every widget the connect functions wire up, and the colours
// are applied once those widgets exist. FormCreate runs last, when every control and handler is in
// place, because it loads the language, settings and plan into them.
TForm1::TForm1(Interaction *interaction, QWidget *parent) : QMainWindow(parent), interaction_(interaction)
{
    setWindowTitle(kTitlePrefix);
    setWindowIcon(pictureIcon(Picture::Program));
    buildUi();
    applyProgramColours();
    connectResultsHandlers();
    connectGenerateHandlers();
    connectExtrasHandlers();
    connectForecastHandlers();
    connectHistoryHandlers();
    connectTicketsHandlers();
    connectWheelHandlers();
    connectUndoHandlers();
    connectDrawFileHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    // A control losing the focus runs window handlers: let it lose it while the window is still whole,
    // not while its children are being taken down (the program may end with the window shown).
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // The view reads the results table through the model; the table goes before the window's children do.
    StringGrid2->setModel(nullptr);
    // The tickets window shows the ticket book, which goes before the window's children do.
    delete TicketsWindow;
}

// DialogsAfterPaint is cleared first, so later paint events post no further calls. AboutBox is the
// guard: once the dialogs exist, any further call only resets the flag and returns. Each dialog is
// given the window by reference.
void TForm1::createDialogs()
{
    DialogsAfterPaint = false;
    if (AboutBox)
        return;
    AboutBox = new TAboutBox(*this);
    OKBottomDlg1 = new TOKBottomDlg1(*this);
    OKBottomDlg2 = new TOKBottomDlg2(*this);
    Options_OKBottomDlg3 = new TOptions_OKBottomDlg3(*this);
    ImportOKBottomDlg3 = new TImportOKBottomDlg3(*this);
}

// Only raises the flag. event() sees it on the next Paint and posts createDialogs through a zero
// timer, so the dialogs are built after the window's first frame has been drawn.
void TForm1::createDialogsOnceShown()
{
    DialogsAfterPaint = true;
}

// K is read from the hidden SpinEdit1 (range 1..98, default 5), and N below from SpinEdit2 (range
// 2..99, default 35).
int TForm1::K() const
{
    return SpinEdit1->value();
}

int TForm1::N() const
{
    return SpinEdit2->value();
}

// QList::value returns an empty byte array for an index out of range, so a language file that
// lacks line n gives an empty string rather than failing. lngOr relies on this.
QString TForm1::lng(int n) const
{
    return fromCp1251(StoredLines.value(n));
}

// An empty line in the language file counts as missing, so the English or Russian fallback is
// shown instead of a blank caption.
QString TForm1::lngOr(int n, const QString &fallback) const
{
    const QString text = lng(n);
    return text.isEmpty() ? fallback : text;
}

// CurrentPlanName is held as CP1251 bytes. With no plan named in the settings the title reads
// kTitlePrefix + " - NoName.pln".
void TForm1::setTitle()
{
    setWindowTitle(kTitlePrefix + QStringLiteral(" - ") + fromCp1251(CurrentPlanName));
}

// ---------------------------------------------------------------- make-up

void TForm1::buildUi()
{
    // A fixed-size window: no maximise button, as the size cannot change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Every control is placed with absolute geometry on this central widget. No layout is used,
    // which is why the window's size is fixed.
    central = new QWidget(this);
    setCentralWidget(central);
    // An 11 pixel base font that children inherit unless they set their own; Memo2 uses 16 pixels
    // in bold.
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);

    // Hidden lottery definition: K and N with their change handlers.
    SpinEdit1 = new QSpinBox(central);
    SpinEdit1->setRange(1, 98);
    SpinEdit1->setValue(5);
    SpinEdit1->hide();
    SpinEdit2 = new QSpinBox(central);
    SpinEdit2->setRange(2, 99);
    SpinEdit2->setValue(35);
    SpinEdit2->hide();
    // Button1 is never shown. Its click handler is also called directly by FormCreate to apply the
    // lottery held in the spin boxes.
    Button1 = new QPushButton(QStringLiteral("Apply"), central);
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button13 = new QPushButton(QStringLiteral("GenLng"), central);
    Button13->hide();
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });

    // The help memo lives on a panel below the visible client area.
    auto *panel2 = new QWidget(central);
    // At y = 508 the panel lies below the 457 pixel client area, so Memo1 is never seen. It only
    // holds the help text, which showHelpSection copies into the tab tooltips.
    panel2->setGeometry(56, 508, 540, 63);
    Memo1 = new QPlainTextEdit(panel2);
    Memo1->setGeometry(0, 0, 540, 63);
    Memo1->setReadOnly(true);
    // LoadLng appends the lines of help section 1 to this starting text.
    Memo1->setPlainText(QStringLiteral("Memo1"));
    panel2->hide();

    buildMenus();
    buildToolbar();
    buildBoardGroup();

    PageControl1 = new QTabWidget(central);
    PageControl1->setGeometry(374, 40, 281, 390);
    buildAccidentallyTab();
    buildPersonalTab();
    buildStatisticsTab();
    // The tab indexes follow the order the three build functions add the pages: 0 Accidentally, 1
    // Personal, 2 Statistics. The index -1 (no page) runs nothing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            TabSheet1Show();
        else if (index == 1)
            TabSheet2Show();
        else if (index == 2)
            TabSheet3Show();
    });

    buildStatusBar();
    // 655 by 457 is the client area under the menu bar, and the status bar and toolbar geometries
    // below are laid out for it.
    applyWindowSize(655, 457);
}

// The central widget gets exactly width by height, and the window adds the menu bar's height.
// Before the window is first shown the bar reports itself invisible, so the !isVisible() branch
// falls back to its size hint. Once shown, only a visible bar counts, and a bar hidden on purpose
// adds 0.
void TForm1::applyWindowSize(int width, int height)
{
    central->setFixedSize(width, height);
    const int menuHeight = menuBar()->isVisible() || !isVisible() ? menuBar()->sizeHint().height() : 0;
    setFixedSize(width, height + (menuBar()->isHidden() ? 0 : menuHeight));
}

// These English captions only hold the place until applyLanguageTexts sets the language's own.
// Copyeliminated1 and Paste1 start with no text at all.
void TForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    N1 = bar->addMenu(QStringLiteral("&File"));
    New1 = N1->addAction(QStringLiteral("New"));
    N2 = N1->addAction(QStringLiteral("Open"));
    N3 = N1->addAction(QStringLiteral("Save"));
    N1->addSeparator();
    Import1 = N1->addAction(QStringLiteral("Import"));
    N1->addSeparator();
    Print1 = N1->addAction(QStringLiteral("Print"));
    N1->addSeparator();
    N4 = N1->addAction(QStringLiteral("Exit"));

    View1 = bar->addMenu(QStringLiteral("View"));
    Accidentally1 = View1->addAction(QStringLiteral("Accidentally"));
    Personal1 = View1->addAction(QStringLiteral("Personal"));
    Statistics1 = View1->addAction(QStringLiteral("Statistics"));
    for (QAction *a : {Accidentally1, Personal1, Statistics1})
        a->setCheckable(true);
    // Named in both languages, so that a reader of either finds it.
    View1->addSeparator();
    LanguageMenu = View1->addMenu(QStringLiteral("Язык / Language"));
    auto *languages = new QActionGroup(LanguageMenu);
    // There is one checkable action per shipped language, carrying its file name as data. The
    // action group makes the check marks exclusive.
    for (const ShippedLanguage &l : shippedLanguages()) {
        QAction *a = LanguageMenu->addAction(l.ownName);
        a->setCheckable(true);
        a->setData(l.fileName);
        languages->addAction(a);
        connect(a, &QAction::triggered, this, [this, file = l.fileName] { switchLanguage(file); });
    }
    // Clicking an item checks it even when switchLanguage then fails and keeps the old language.
    // Re-reading LanguageFileName each time the menu opens moves the check back to the language
    // actually in use.
    connect(LanguageMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : LanguageMenu->actions())
            a->setChecked(a->data().toString() == LanguageFileName);
    });

    Edit3 = bar->addMenu(QStringLiteral("Edit"));
    Clearall1 = Edit3->addAction(QStringLiteral("Clear all"));
    Clearselected1 = Edit3->addAction(QStringLiteral("Clear selected"));
    Cleareliminated1 = Edit3->addAction(QStringLiteral("Clear deleted"));
    Edit3->addSeparator();
    Copyall1 = Edit3->addAction(QStringLiteral("Copy all to clipboard"));
    Copyselected1 = Edit3->addAction(QStringLiteral("Copy selected to clipboard"));
    Copyeliminated1 = Edit3->addAction(QString());
    Edit3->addSeparator();
    Paste1 = Edit3->addAction(QString());

    N5 = bar->addMenu(QStringLiteral("&Options"));
    General1 = N5->addAction(QStringLiteral("General"));
    Statistics2 = N5->addAction(QStringLiteral("Statistics"));
    N5->addSeparator();
    All1 = N5->addAction(QStringLiteral("All"));
    N16 = N5->addAction(QStringLiteral("Setup"));
    N17 = N5->addAction(QStringLiteral("Setup1"));
    // N16 and N17 are never shown but keep their check state. N16's state is the saveMarks option
    // that readSettings restores and FormClose writes back.
    for (QAction *a : {N16, N17}) {
        a->setCheckable(true);
        a->setChecked(true);
        a->setVisible(false);
    }

    N6 = bar->addMenu(QStringLiteral("&Help"));
    N10 = N6->addAction(QStringLiteral("Topic"));
    N12 = N6->addAction(QStringLiteral("Feeback"));
    N14 = N6->addAction(QStringLiteral("Home page"));
    Licenze1 = N6->addAction(QStringLiteral("Licenze"));
    N6->addSeparator();
    N15 = N6->addAction(QStringLiteral("About"));

    // The desktop's usual keys; where the desktop names none, the keys most Linux programs use.
    const auto keys = [](QKeySequence::StandardKey key, QKeyCombination fallback) {
        const QList<QKeySequence> bound = QKeySequence::keyBindings(key);
        return bound.isEmpty() ? QList<QKeySequence>{QKeySequence(fallback)} : bound;
    };
    // These StandardKey overloads take whatever the platform binds, which may be nothing; only
    // Save As and Quit get a fallback through keys().
    New1->setShortcuts(QKeySequence::New);
    N2->setShortcuts(QKeySequence::Open);
    // Save always asks for a file name, so it also answers the Save As keys.
    N3->setShortcuts(QKeySequence::keyBindings(QKeySequence::Save) +
                     keys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Print1->setShortcuts(QKeySequence::Print);
    N4->setShortcuts(keys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    N10->setShortcuts(QKeySequence::HelpContents);

    // The menu's Exit and the toolbar's Exit button both go through N4Click, so each asks for
    // confirmation before closing.
    connect(N4, &QAction::triggered, this, [this] { N4Click(); });
    connect(Accidentally1, &QAction::triggered, this, [this] { Accidentally1Click(); });
    connect(Personal1, &QAction::triggered, this, [this] { Personal1Click(); });
    connect(Statistics1, &QAction::triggered, this, [this] { Statistics1Click(); });
    // The Edit menu runs the handlers of the board buttons whose hints it carries.
    // A command that changes the marks is one undo step.
    connect(Clearall1, &QAction::triggered, this, marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton1Click));
    connect(Clearselected1, &QAction::triggered, this, marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton2Click));
    connect(Cleareliminated1, &QAction::triggered, this,
            marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton3Click));
    // The copy commands leave the marks unchanged, so they are not wrapped into an undo step as
    // the clear and paste commands are.
    connect(Copyall1, &QAction::triggered, this, [this] { SpeedButton4Click(); });
    connect(Copyselected1, &QAction::triggered, this, [this] { SpeedButton5Click(); });
    connect(Copyeliminated1, &QAction::triggered, this, [this] { SpeedButton6Click(); });
    connect(Paste1, &QAction::triggered, this, marksCommand(kLineUndoPasteMarks, &TForm1::SpeedButton8Click));
    connect(Print1, &QAction::triggered, this, [this] { SpeedButton7Click(); });
}

void TForm1::buildToolbar()
{
    // The toolbar strip runs across the top of the client area. Its buttons sit 40 pixels apart in
    // groups: New/Open/Save, then Print, Options, Help and Exit with wider gaps between them.
    Panel11 = new QWidget(central);
    Panel11->setGeometry(3, 0, 649, 41);
    SpeedButton10 = pictureButton(Panel11, Picture::New, 2, 0);
    SpeedButton11 = pictureButton(Panel11, Picture::Open, 42, 0);
    SpeedButton12 = pictureButton(Panel11, Picture::Save, 82, 0);
    SpeedButton7 = pictureButton(Panel11, Picture::Print, 130, 0);
    SpeedButton13 = pictureButton(Panel11, Picture::Options, 178, 0);
    SpeedButton14 = pictureButton(Panel11, Picture::Help, 226, 0);
    SpeedButton15 = pictureButton(Panel11, Picture::Exit, 274, 0);
    SpeedButton10->setToolTip(QStringLiteral("Click to edit lottery"));
    SpeedButton11->setToolTip(QStringLiteral("Open"));
    SpeedButton12->setToolTip(QStringLiteral("Save"));
    SpeedButton7->setToolTip(QStringLiteral("Print"));
    SpeedButton13->setToolTip(QStringLiteral("Options"));
    SpeedButton14->setToolTip(QStringLiteral("Topic"));
    SpeedButton15->setToolTip(QStringLiteral("Exit"));
    // Only Exit and Print are wired here; the other toolbar buttons get their handlers elsewhere.
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { N4Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
}

void TForm1::buildBoardGroup()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Manual input"), central);
    GroupBox1->setGeometry(3, 40, 370, 390);
    StringGrid1 = new BoardWidget(GroupBox1);
    StringGrid1->setGeometry(8, 18, 311, 310);
    // The board reads and changes the marks through this pointer to the window's own boardState.
    // That is why readSettings and FormCreate can change the marks by assigning to boardState.
    StringGrid1->setMarks(&boardState);
    connect(StringGrid1, &BoardWidget::pressed, this, [this](Qt::MouseButton b, int x, int y) {
        // A press on the board is one undo step labelled by kLineUndoMarking. The lambda captures
        // b, x and y by reference, which holds because runMarksCommand calls it before this
        // handler returns.
        undoHistory->runMarksCommand(kLineUndoMarking, [&] { StringGrid1MouseDown(b, x, y); });
    });
    connect(StringGrid1, &BoardWidget::pointerMoved, this, [this](int x, int y) { StringGrid1MouseMove(x, y); });
    connect(StringGrid1, &BoardWidget::wheelTurned, this, [this] { StringGrid1MouseWheelDown(); });
    connect(StringGrid1, &BoardWidget::focusLeft, this, [this] { StringGrid1Exit(); });
    // Ctrl+C and Ctrl+V on the board copy all and paste the marks, as Edit does; elsewhere (the results
    // table, a text box) the keys keep their own meaning.
    Copyall1->setShortcuts(QKeySequence::Copy);
    Paste1->setShortcuts(QKeySequence::Paste);
    for (QAction *action : {Copyall1, Paste1}) {
        // With WidgetShortcut the keys work only while StringGrid1 has the focus. Adding the
        // actions to the board is what gives them that widget as their context.
        action->setShortcutContext(Qt::WidgetShortcut);
        StringGrid1->addAction(action);
    }

    // The column of board buttons starts just right of the board, which ends at 8 + 311 = 319. The
    // three clear buttons, the three copy buttons and Paste are spaced 41 pixels apart within
    // their groups, with wider gaps between the groups.
    const int x = 325;
    SpeedButton1 = pictureButton(GroupBox1, Picture::ClearAll, x, 18);
    SpeedButton2 = pictureButton(GroupBox1, Picture::ClearSelected, x, 59);
    SpeedButton3 = pictureButton(GroupBox1, Picture::ClearEliminated, x, 100);
    SpeedButton4 = pictureButton(GroupBox1, Picture::CopyAll, x, 150);
    SpeedButton5 = pictureButton(GroupBox1, Picture::CopySelected, x, 191);
    SpeedButton6 = pictureButton(GroupBox1, Picture::CopyEliminated, x, 232);
    SpeedButton8 = pictureButton(GroupBox1, Picture::Paste, x, 282);
    SpeedButton1->setToolTip(QStringLiteral("Clear all"));
    SpeedButton2->setToolTip(QStringLiteral("Clear selected"));
    SpeedButton3->setToolTip(QStringLiteral("Clear deleted"));
    SpeedButton4->setToolTip(QStringLiteral("Copy all to clipboard"));
    SpeedButton5->setToolTip(QStringLiteral("Copy selected to clipboard"));
    connect(SpeedButton1, &QToolButton::clicked, this, marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, marksCommand(kLineUndoClearMarks, &TForm1::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, marksCommand(kLineUndoPasteMarks, &TForm1::SpeedButton8Click));

    // The list of selected numbers and the compact-mode button sit under the board.
    Memo2 = new NumbersLineWidget(central);
    Memo2->setGeometry(11, 386, 311, 30);
    Memo2->setReadOnly(true);
    QFont mf = Memo2->font();
    mf.setBold(true);
    mf.setPixelSize(16);
    Memo2->setFont(mf);
    // Label7 is set by applyLanguageTexts, which sets this tooltip again once the language texts
    // are loaded.
    Memo2->setToolTip(Label7);

    // Panel1 stays hidden but keeps the normal and compact captions. Panel3 takes its place and
    // geometry, and holds the compact and restore buttons stacked at the same spot with one of
    // them hidden.
    Panel1 = new QLabel(Panel1NormalCaption, central);
    Panel1->setGeometry(328, 387, 40, 40);
    Panel1->hide();
    Panel3 = new QWidget(central);
    Panel3->setGeometry(Panel1->geometry());
    Panel3->setContextMenuPolicy(Qt::CustomContextMenu);
    // The partner menu opens once the context menu event is over, not inside it.
    connect(Panel3, &QWidget::customContextMenuRequested, this,
            [this] { QTimer::singleShot(0, this, [this] { Panel3Click(); }); });
    SpeedButton16 = pictureButton(Panel3, Picture::Compact, 0, 0);
    SpeedButton17 = pictureButton(Panel3, Picture::Restore, 0, 0);
    SpeedButton17->hide();
    // Both buttons run the same handler, which switches between the two modes.
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { Panel1Click(); });
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { Panel1Click(); });
    PopupMenu2 = new QMenu(this);
}

void TForm1::buildAccidentallyTab()
{
    // The page is created without a parent; addTab makes PageControl1 its parent, and the page's
    // widgets are deleted with it.
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Accidentally"));
    GroupBox2 = new QGroupBox(TabSheet1);
    GroupBox2->setGeometry(6, 4, 263, 100);
    RadioButton1 = new QRadioButton(QStringLiteral("No clear all"), GroupBox2);
    RadioButton2 = new QRadioButton(QStringLiteral("Clear all"), GroupBox2);
    RadioButton3 = new QRadioButton(QStringLiteral("Clear select"), GroupBox2);
    RadioButton4 = new QRadioButton(QStringLiteral("Clear unselect"), GroupBox2);
    int y = 18;
    // The four buttons share GroupBox2 as parent, so Qt keeps at most one of them checked. They
    // sit 20 pixels apart from y = 18.
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        r->setGeometry(8, y, 250, 20);
        y += 20;
    }
    RadioButton3->setChecked(true);

    Button2 = new QPushButton(QStringLiteral("Generate all"), TabSheet1);
    Button2->setGeometry(6, 110, 128, 30);
    Button3 = new QPushButton(QStringLiteral("Generate one"), TabSheet1);
    Button3->setGeometry(141, 110, 128, 30);

    // Builds a group of ten digit boxes, 0 to 9, in two rows of five, 34 pixels apart. For d = 7:
    // column 7 % 5 = 2 gives x = 8 + 68 = 76, and row 7 / 5 = 1 gives y = 56. The boxes array must
    // hold ten pointers. The Apply and Clear buttons are handed back through the references.
    auto digitGroup = [&](const QString &title, int top, QCheckBox **boxes, QPushButton *&apply, QPushButton *&clear) {
        auto *g = new QGroupBox(title, TabSheet1);
        g->setGeometry(6, top, 263, 104);
        for (int d = 0; d < 10; ++d) {
            boxes[d] = new QCheckBox(QString::number(d), g);
            boxes[d]->setGeometry(8 + (d % 5) * 34, 22 + (d / 5) * 34, 34, 26);
        }
        apply = new QPushButton(QStringLiteral("Apply"), g);
        apply->setGeometry(180, 20, 76, 30);
        clear = new QPushButton(QStringLiteral("Clear"), g);
        clear->setGeometry(180, 60, 76, 30);
        return g;
    };
    GroupBox3 = digitGroup(QStringLiteral("Delete number"), 146, CheckBoxMinus, Button4, Button5);
    GroupBox4 = digitGroup(QStringLiteral("Insert number"), 254, CheckBoxPlus, Button6, Button7);
}

void TForm1::buildPersonalTab()
{
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Personal"));
    Label19 = linkLabel(TabSheet2);
    Label19->setGeometry(8, 4, 257, 16);
    Label19->setAlignment(Qt::AlignCenter);
    Label20 = linkLabel(TabSheet2);
    Label20->setGeometry(8, 22, 257, 16);
    Label20->setAlignment(Qt::AlignCenter);

    Label11 = new QLabel(QStringLiteral("Last name"), TabSheet2);
    Label11->setGeometry(8, 46, 100, 16);
    Edit1 = new QLineEdit(TabSheet2);
    Edit1->setGeometry(8, 63, 257, 24);
    Label12 = new QLabel(QStringLiteral("First name"), TabSheet2);
    Label12->setGeometry(8, 92, 100, 16);
    Edit2 = new QLineEdit(TabSheet2);
    Edit2->setGeometry(8, 109, 257, 24);

    GroupBox5 = new QGroupBox(QStringLiteral("Brithday"), TabSheet2);
    GroupBox5->setGeometry(8, 140, 257, 70);
    Label13 = new QLabel(QStringLiteral("Day"), GroupBox5);
    Label13->setGeometry(8, 18, 60, 16);
    // The day, month and year lists are filled by LoadLng, not here.
    ComboBox1 = new QComboBox(GroupBox5);
    ComboBox1->setGeometry(8, 36, 60, 24);
    Label14 = new QLabel(QStringLiteral("Month"), GroupBox5);
    Label14->setGeometry(78, 18, 60, 16);
    ComboBox2 = new QComboBox(GroupBox5);
    ComboBox2->setGeometry(78, 36, 60, 24);
    Label15 = new QLabel(QStringLiteral("Year"), GroupBox5);
    Label15->setGeometry(150, 18, 80, 16);
    ComboBox3 = new QComboBox(GroupBox5);
    ComboBox3->setGeometry(150, 36, 90, 24);

    RadioGroup1 = new QGroupBox(TabSheet2);
    RadioGroup1->setGeometry(8, 216, 257, 96);
    RadioButton5 = new QRadioButton(QStringLiteral("No clear all"), RadioGroup1);
    RadioButton6 = new QRadioButton(QStringLiteral("Clear all"), RadioGroup1);
    RadioButton7 = new QRadioButton(QStringLiteral("Clear select"), RadioGroup1);
    RadioButton5->setGeometry(8, 18, 240, 24);
    RadioButton6->setGeometry(8, 42, 240, 24);
    RadioButton7->setGeometry(8, 66, 240, 24);
    // On this page the default mode is Clear all, while on the Accidentally page it is Clear
    // select.
    RadioButton6->setChecked(true);

    Button8 = new QPushButton(QStringLiteral("Generate"), TabSheet2);
    Button8->setGeometry(70, 320, 133, 32);
}

void TForm1::buildStatisticsTab()
{
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet3, QStringLiteral("Statistics"));
    Label4 = new QLabel(QStringLiteral("Лотереи:"), TabSheet3);
    Label4->setGeometry(6, 4, 60, 16);
    Label4->hide();
    Label18 = linkLabel(TabSheet3);
    QFont bold = Label18->font();
    bold.setBold(true);
    Label18->setFont(bold);
    Label18->setGeometry(68, 4, 200, 16);
    Label18->hide();
    Label17 = new QLabel(QStringLiteral("Lottery result"), TabSheet3);
    Label17->setGeometry(6, 22, 263, 16);
    Label17->setAlignment(Qt::AlignCenter);

    // The model is attached elsewhere. The destructor detaches it before the results table goes.
    StringGrid2 = new QTableView(TabSheet3);
    StringGrid2->setGeometry(4, 40, 267, 230);
    StringGrid2->setTabKeyNavigation(false); // Tab goes on to the next control, not the next cell

    CheckBox1 = new QCheckBox(QStringLiteral("Manual edit"), TabSheet3);
    CheckBox1->setGeometry(6, 274, 263, 22);
    Button10 = new QPushButton(QStringLiteral("Add from \"Manual input\""), TabSheet3);
    Button10->setGeometry(4, 298, 267, 26);
    Button9 = new QPushButton(QStringLiteral("Clear"), TabSheet3);
    Button9->setGeometry(4, 330, 90, 26);
    Button14 = new QPushButton(QStringLiteral("Prognoz"), TabSheet3);
    Button14->setGeometry(100, 330, 171, 26);

    Button11 = new QPushButton(QStringLiteral("Open"), TabSheet3);
    Button12 = new QPushButton(QStringLiteral("Save"), TabSheet3);
    Button11o = new QPushButton(TabSheet3);
    Button12o = new QPushButton(TabSheet3);
    // The file buttons of the page are kept but never shown.
    for (QPushButton *b : {Button11, Button12, Button11o, Button12o})
        b->hide();
}

// A 25 pixel strip along the bottom: 432 + 25 gives the 457 pixel client height. Panel4's caption
// is only a placeholder until the language texts and the current lottery replace it.
void TForm1::buildStatusBar()
{
    Panel5 = new QWidget(central);
    Panel5->setGeometry(0, 432, 655, 25);
    Panel4 = statusPanel(Panel5, 2, 100);
    Panel4->setText(QStringLiteral("Lottery: 6  from 49"));
    Panel4->setToolTip(QStringLiteral("Click to edit lottery"));
    Panel4->setCursor(Qt::PointingHandCursor);
    Panel6 = statusPanel(Panel5, 104, 70);
    Panel7 = statusPanel(Panel5, 176, 80);
    Panel8 = statusPanel(Panel5, 258, 85);
    Panel9 = statusPanel(Panel5, 345, 24);
    Panel9->setToolTip(QStringLiteral("Current number"));
    Panel10 = statusPanel(Panel5, 371, 280);
    layoutStatusBar();
}

void TForm1::layoutStatusBar()
{
    // Each panel keeps its base width, or grows to what its widest text needs in the font in
    // use: K = 98 from N = 99, two-digit counts, and a remaining count a paste can make negative.
    const QFontMetrics fm(Panel4->font());
    // In a proportional font the digits can differ in width, so the widest one is found and
    // doubled. That gives the widest two-digit number the panels can show.
    QChar widest = QLatin1Char('0');
    for (char d = '0'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    const QString two(2, widest);
    const QString blank(QLatin1Char(' '));
    const struct {
        QLabel *panel;
        int baseWidth;
        QString widestText;
    } panels[] = {
        {Panel4, 100, lng(kLineLottery) + blank + two + blank + Label1 + blank + two},
        {Panel6, 70, Label7 + blank + two},
        {Panel7, 80, Label9 + blank + QLatin1Char('-') + two},
        {Panel8, 85, Label8 + blank + two},
        {Panel9, 24, two},
    };
    int x = 2;
    // Each panel briefly shows its widest text so that sizeHint measures it, then gets its own
    // text back. With every panel at its base width, x runs 2, 104, 176, 258, 345 and ends at 371,
    // the positions buildStatusBar gave them.
    for (const auto &p : panels) {
        const QString shown = p.panel->text();
        p.panel->setText(p.widestText);
        const int width = std::max(p.baseWidth, p.panel->sizeHint().width());
        p.panel->setText(shown);
        p.panel->setGeometry(x, 2, width, 21);
        x += width + 2;
    }
    // The last, empty panel takes what is left of the window's width.
    Panel10->setGeometry(x, 2, std::max(Panel5->width() - 4 - x, 0), 21);
}

// The colour is stored in the panel's own palette, so it holds for later texts until the next call
// sets another.
void TForm1::setPanelText(QLabel *panel, const QString &text, const QColor &colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::WindowText, colour);
    panel->setPalette(pal);
    panel->setText(text);
}

// ---------------------------------------------------------------- language file

void TForm1::LoadLng()
{
    // The lists are refilled on each load: months 1 to 12, days 1 to 31, and years from 2004 down
    // to 1904 (101 entries). Year index 20 selects 2004 - 20 = 1984.
    ComboBox2->clear();
    for (int m = 1; m <= 12; ++m)
        ComboBox2->addItem(QString::number(m));
    ComboBox1->clear();
    for (int d = 1; d <= 31; ++d)
        ComboBox1->addItem(QString::number(d));
    ComboBox3->clear();
    for (int y = 2004; y >= 1904; --y)
        ComboBox3->addItem(QString::number(y));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(20);

    LastAppliedN = 1;

    MemoLang.clear();
    LanguageLoad load = loadLanguageFile(LanguageFileName);
    // The chosen language cannot be used: the program starts in Russian, as when nothing is chosen, and
    // says why once the texts are there. language.ini stays: the choice holds again once the file is back.
    QString chosenFile;
    LanguageLoad chosen;
    // The fallback applies only when the choice is not Russian already. std::exchange moves the
    // chosen name into chosenFile and its failed load into chosen, for the message, while
    // LanguageFileName and load take the Russian file.
    if (!load.ok && LanguageFileName != kRussianLanguageFile) {
        chosenFile = std::exchange(LanguageFileName, kRussianLanguageFile);
        chosen = std::exchange(load, loadLanguageFile(LanguageFileName));
    }
    // Reached when Russian was chosen and failed, or when the fallback failed too. FormCreate sees
    // LanguageFailed and stops the start-up.
    if (!load.ok) {
        LanguageFailed = languageLoadFailureText(load, LanguageFileName);
        return;
    }
    takeLanguage(load);
    // chosenFile is set only when the fallback was taken. The message is reported after
    // takeLanguage so that lngOr can already use the Russian lines, and the full stop keeps the
    // two sentences apart.
    if (!chosenFile.isEmpty()) {
        QString what = languageLoadFailureText(chosen, chosenFile);
        if (!what.endsWith(QLatin1Char('.')))
            what += QLatin1Char('.');
        report(what + QStringLiteral("\r\n") +
               lngOr(kLineLanguageFallback, QStringLiteral("The program goes on in Russian; another language can be "
                                                           "chosen in the menu \"View\", item \"Язык / Language\".")));
    }
    // Each line of help section 1 is appended after a line break, below the memo's existing text.
    const LineList section = MemoLang.helpSection(1);
    if (!section.isEmpty()) {
        QString text = Memo1->toPlainText();
        for (const auto &l : section)
            text += QLatin1Char('\n') + fromCp1251(l);
        Memo1->setPlainText(text);
    }
    applyLanguageTexts();
}

// StoredLines is what lng reads, so it must be replaced before any caption is set. A failed check
// only adds a warning: the language is used all the same.
void TForm1::takeLanguage(const LanguageLoad &load)
{
    MemoLang = load.file;
    StoredLines = MemoLang.textLines();
    if (!load.checkOk)
        report(languageCheckWarning(LanguageFileName));
}

// Loading comes first. On failure the message is shown and nothing changes: LanguageFileName,
// StoredLines and the captions keep the old language, and the function returns false. A failed
// write of the choice is only reported; the switch still holds for this run and the function
// returns true.
bool TForm1::switchLanguage(const QString &fileName)
{
    const LanguageLoad load = loadLanguageFile(fileName);
    if (!load.ok) {
        interaction_->showMessage(languageLoadFailureText(load, fileName));
        return false;
    }
    LanguageFileName = fileName;
    takeLanguage(load);
    applyLanguageTexts();
    // The texts composed from language lines and the current state.
    writeLotteryCaption();
    FormPaint();
    SelectLoto(CurrentPlanName);
    // Help sections are numbered from 1, one per page, so the current tab index plus one picks the
    // page's text.
    showHelpSection(PageControl1->currentIndex() + 1);
    emit languageChanged();
    const FileWrite w = writeLanguageChoice(fileName);
    if (!w.ok)
        interaction_->showMessage(fileFailureText(w.failure));
    return true;
}

void TForm1::applyLanguageTexts()
{
    // Qt's own texts follow the interface: message box buttons, file and print dialogs.
    installQtTranslations(shippedLanguage(LanguageFileName).qtLanguage);
    GroupBox1->setTitle(lng(kLineManualInput));
    Label1 = lng(kLineFrom);
    Label2 = lng(kLineTotalVariants);
    Button1->setText(lng(kLineApply));
    // Several captions are copied from controls set a line or two above, so the source must be set
    // first. Here Button4 takes Button1's text, and Button6 takes Button4's.
    Button4->setText(Button1->text());
    Button6->setText(Button4->text());
    SpeedButton1->setToolTip(lng(kLineClearAll));
    SpeedButton2->setToolTip(lng(kLineClearSelected));
    SpeedButton3->setToolTip(lng(kLineClearEliminated));
    // The Edit menu items take the board buttons' hints set just above, so both show the same
    // words.
    Clearall1->setText(SpeedButton1->toolTip());
    Clearselected1->setText(SpeedButton2->toolTip());
    Cleareliminated1->setText(SpeedButton3->toolTip());
    PageControl1->setTabText(0, lng(kLineAccidentallyTab));
    Accidentally1->setText(lng(kLineAccidentallyTab));
    PageControl1->setTabText(2, lng(kLineStatisticsTab));
    Statistics1->setText(lng(kLineStatisticsTab));
    Statistics2->setText(lng(kLineStatisticsTab));
    Button2->setText(lng(kLineGenerateAll));
    N1->setTitle(lng(kLineMenuFile));
    N2->setText(lng(kLineOpen));
    N3->setText(lng(kLineSave));
    N4->setText(lng(kLineExit));
    N5->setTitle(lng(kLineMenuOptions));
    N6->setTitle(lng(kLineMenuHelp));
    // A menu caption's accelerator mark has no place in a hint.
    SpeedButton11->setToolTip(withoutAccelerator(lng(kLineOpen)));
    SpeedButton12->setToolTip(withoutAccelerator(lng(kLineSave)));
    SpeedButton15->setToolTip(withoutAccelerator(lng(kLineExit)));
    SpeedButton13->setToolTip(withoutAccelerator(lng(kLineMenuOptions)));
    RadioButton1->setText(lng(kLineNoClearAll));
    RadioButton5->setText(RadioButton1->text());
    Button3->setText(lng(kLineGenerateOne));
    Button2->setToolTip(lng(kLineGenerateAllHint));
    Button3->setToolTip(lng(kLineGenerateOneHint));
    GroupBox3->setTitle(lng(kLineDeleteGroup));
    Button5->setText(lng(kLineDigitClear));
    Button7->setText(Button5->text());
    GroupBox4->setTitle(lng(kLineInsertGroup));
    RadioButton2->setText(lng(kLineClearAllMode));
    RadioButton3->setText(lng(kLineClearSelectMode));
    RadioButton4->setText(lng(kLineClearUnselectMode));
    RadioButton6->setText(RadioButton2->text());
    RadioButton7->setText(RadioButton3->text());
    Label7 = lng(kLineSelectedWord);
    Label8 = lng(kLineEliminatedWord);
    Memo2->setToolTip(Label7);
    PageControl1->setTabText(1, lng(kLinePersonalTab));
    Personal1->setText(lng(kLinePersonalTab));
    Label9 = lng(kLineRemainedWord);
    Label11->setText(lng(kLineLastName));
    Label12->setText(lng(kLineFirstName));
    GroupBox5->setTitle(lng(kLineBirthday));
    Label13->setText(lng(kLineDay));
    Label14->setText(lng(kLineMonth));
    Label15->setText(lng(kLineYear));
    Button8->setText(lng(kLinePersonalGenerate));
    GroupBox2->setTitle(lng(kLineClearModeGroup));
    RadioGroup1->setTitle(GroupBox2->title());
    Label17->setText(lng(kLineLotteryResult));
    Button9->setText(lng(kLineResultsClear));
    // This uses the GroupBox1 title set at the start of this function, so the button names the
    // board group as it is captioned in the language.
    Button10->setText(lng(kLineAddFrom) + QStringLiteral(" \"") + GroupBox1->title() + QStringLiteral("\""));
    Button11->setText(lng(kLineOpenButton));
    Button12->setText(lng(kLineSaveButton));
    Button14->setText(lng(kLinePrognoz));
    SpeedButton4->setToolTip(lng(kLineCopyAll));
    SpeedButton5->setToolTip(lng(kLineCopySelected));
    SpeedButton6->setToolTip(lng(kLineCopyEliminated));
    SpeedButton7->setToolTip(lng(kLinePrint));
    Copyall1->setText(SpeedButton4->toolTip());
    Copyselected1->setText(SpeedButton5->toolTip());
    Copyeliminated1->setText(SpeedButton6->toolTip());
    Print1->setText(SpeedButton7->toolTip());
    Button11->setToolTip(lng(kLineOpenHint));
    Button12->setToolTip(lng(kLineSaveHint));
    Button14->setToolTip(lng(kLinePrognozHint));
    Panel1->setText(lng(kLineHide));
    Panel1NormalCaption = lng(kLineHide);
    Panel1->setToolTip(lng(kLineHideHint));
    SpeedButton16->setToolTip(Panel1->toolTip());
    Panel1CompactCaption = lng(kLineCompactCaption);
    N10->setText(lng(kLineHelpTopic));
    SpeedButton14->setToolTip(lng(kLineHelpTopic));
    N12->setText(lng(kLineFeedback));
    N14->setText(lng(kLineHomePage));
    N15->setText(lng(kLineAbout));
    N16->setText(lng(kLineSetup));
    N17->setText(lng(kLineSetup1));
    CheckBox1->setText(lng(kLineManualEdit));
    Licenze1->setText(lng(kLineLicenze));
    Panel3->setToolTip(lng(kLinePartnersHint));
    Panel4->setText(lng(kLineLottery));
    Panel4->setToolTip(lng(kLineNewLottery));
    New1->setText(Panel4->toolTip());
    SpeedButton10->setToolTip(Panel4->toolTip());
    SpeedButton17->setToolTip(lng(kLineRestoreHint));
    SpeedButton8->setToolTip(lng(kLinePaste));
    Paste1->setText(SpeedButton8->toolTip());
    Edit3->setTitle(lng(kLineMenuEdit));
    Panel9->setToolTip(lng(kLineCurrentNumber));
    StringGrid1->setToolTip(lngOr(kLineBoardHint, QStringLiteral("Left button or Space: select a number; right button "
                                                                  "or Delete: eliminate it; arrow keys: move to another number")));
    View1->setTitle(lng(kLineMenuView));
    General1->setText(lng(kLineGeneral));
    All1->setText(lng(kLineAll));
    Import1->setText(lng(kLineImport));
    // This name is not taken from the language file: it comes from Links and is the same in every
    // language.
    Label19->setText(Links::astrologyName);
    Label20->setText(lngOr(kLineAstrology, QStringLiteral("Астрологическая консультация")));
    applyHistoryTexts();
    applyTicketsTexts();
    applyWheelTexts();
    applyUndoTexts();
    applyDrawFileTexts();
    // Runs after every menu caption has been set, since it rewrites those captions with the
    // accelerator marks.
    assignMenuAccelerators();
    // Runs last because the panel widths depend on Label1, Label7, Label8 and Label9 and on the
    // Lottery line set above.
    layoutStatusBar();
}

void TForm1::assignMenuAccelerators()
{
    // Within the menu bar and within each menu every visible caption gets a letter of its own,
    // whether or not the language file marked one.
    auto assign = [](const QList<QAction *> &actions) {
        // Separators, hidden actions (such as N16 and N17) and empty captions are left out. marked
        // is indexed in step with items, one caption for each.
        QList<QAction *> items;
        QStringList captions;
        for (QAction *a : actions) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                continue;
            items.append(a);
            captions.append(a->text());
        }
        const QStringList marked = withUniqueAccelerators(captions);
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i]->setText(marked[i]);
    };
    // The menu bar's actions are the menus' own title actions, so setting their text rewrites the
    // menu titles.
    assign(menuBar()->actions());
    // The language submenu's items are not in this list, so they keep their names as shipped. The
    // submenu itself gets a letter as an entry of View1.
    for (QMenu *m : {N1, View1, Edit3, N5, N6})
        assign(m->actions());
}

// Section n belongs to tab n - 1. A section the language file lacks leaves the memo and the
// tooltip empty.
void TForm1::showHelpSection(int section)
{
    Memo1->clear();
    QStringList lines;
    for (const auto &l : MemoLang.helpSection(section))
        lines.append(fromCp1251(l));
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // The help memo lies outside the window; the page's tab shows the same text as its tooltip.
    PageControl1->setTabToolTip(section - 1, Memo1->toPlainText());
}

// The three View items are not in an action group, so each Show function sets all three checks by
// hand.
void TForm1::TabSheet1Show()
{
    Accidentally1->setChecked(true);
    Personal1->setChecked(false);
    Statistics1->setChecked(false);
    showHelpSection(1);
}

void TForm1::TabSheet2Show()
{
    Accidentally1->setChecked(false);
    Personal1->setChecked(true);
    Statistics1->setChecked(false);
    showHelpSection(2);
}

void TForm1::TabSheet3Show()
{
    Accidentally1->setChecked(false);
    Personal1->setChecked(false);
    Statistics1->setChecked(true);
    showHelpSection(3);
}

// setCurrentIndex emits currentChanged only when the page actually changes. The direct call to
// TabSheet1Show updates the checks and help even when the page was already current; otherwise the
// Show function runs twice, which changes nothing.
void TForm1::Accidentally1Click()
{
    TabSheet1Show();
    PageControl1->setCurrentIndex(0);
}

void TForm1::Personal1Click()
{
    TabSheet2Show();
    PageControl1->setCurrentIndex(1);
}

void TForm1::Statistics1Click()
{
    TabSheet3Show();
    PageControl1->setCurrentIndex(2);
}

// A failure with kind None means the file was read but holds no check line. Any other failure kind
// is a file error and is worded by fileFailureText. MemoLang is cleared whether or not the call
// succeeded.
void TForm1::Button13Click()
{
    const GenLngResult w = genLng(LanguageFileName);
    if (!w.ok) {
        interaction_->showMessage(
            w.failure.kind != FileFailure::None
                ? fileFailureText(w.failure)
                : lngOr(kLineGenLngEmpty,
                        QStringLiteral("The file \"%1\" is empty: it has no check line to recompute."))
                      .arg(LanguageFileName));
    }
    MemoLang.clear();
}

// ---------------------------------------------------------------- start-up

void TForm1::startupFailed(const QString &message)
{
    report(message);
}

// While FormCreate runs (Starting is true) messages are queued for showStartupMessages; at any
// other time each one is shown at once.
void TForm1::report(const QString &text)
{
    if (Starting)
        StartupMessages.append(text);
    else
        interaction_->showMessage(text);
}

void TForm1::showStartupMessages()
{
    // Taking the list out before showing means each message is shown once, even if this function
    // is called again.
    const QStringList messages = std::exchange(StartupMessages, QStringList());
    for (const QString &text : messages)
        interaction_->showMessage(text);
}

// The reasons a user meets are worded in the interface language, with English fallbacks. Other
// falls through to the system's own words in failure.reason.
QString TForm1::fileReasonText(const FileFailure &failure) const
{
    switch (failure.why) {
    case FileFailure::Other:
        break;
    case FileFailure::NoSuchFile:
        return lngOr(kLineReasonNoSuchFile, QStringLiteral("there is no such file"));
    case FileFailure::NoAccess:
        return lngOr(kLineReasonNoAccess, QStringLiteral("permission denied"));
    case FileFailure::IsFolder:
        return lngOr(kLineReasonIsFolder, QStringLiteral("it is a folder, not a file"));
    case FileFailure::NotRegularFile:
        return lngOr(kLineReasonNotRegularFile, QStringLiteral("it is not a regular file"));
    case FileFailure::NoSpace:
        return lngOr(kLineReasonNoSpace, QStringLiteral("no space left on the device"));
    case FileFailure::ReadOnlyFileSystem:
        return lngOr(kLineReasonReadOnly, QStringLiteral("the file system is read-only"));
    case FileFailure::TooLarge:
        return lngOr(kLineReasonTooLarge, QStringLiteral("the file is too large: the program reads at most %1 KiB"))
            .arg(QLocale(shippedLanguage(LanguageFileName).qtLanguage).toString((failure.sizeLimit + 1023) / 1024));
    case FileFailure::TooLargeForSystem:
        return lngOr(kLineReasonTooLargeForSystem, QStringLiteral("the file would be larger than the system allows"));
    case FileFailure::DeviceError:
        return lngOr(kLineReasonDeviceError, QStringLiteral("input/output error: the device failed"));
    }
    return failure.reason;
}

// None gives an empty string. Each known kind fills the path into %1 and the reason into %2.
QString TForm1::fileFailureText(const FileFailure &failure) const
{
    const QString reason = fileReasonText(failure);
    switch (failure.kind) {
    case FileFailure::None:
        return {};
    case FileFailure::CannotOpen:
        return lngOr(kLineCannotOpenFile, QStringLiteral("Cannot open file \"%1\": %2")).arg(failure.path, reason);
    case FileFailure::CannotRead:
        return lngOr(kLineCannotReadFile, QStringLiteral("Cannot read file \"%1\": %2")).arg(failure.path, reason);
    case FileFailure::CannotWrite:
        return lngOr(kLineCannotWriteFile,
                     QStringLiteral("Cannot write file \"%1\": %2. The old file is left as it was."))
            .arg(failure.path, reason);
    }
    // Reached only for a kind value outside the enum.
    return failure.text();
}

// A load that failed without a file failure read the file but found too few lines. The message
// gives the count it has and the count needed.
QString TForm1::languageLoadFailureText(const LanguageLoad &load, const QString &fileName) const
{
    if (load.failure.kind != FileFailure::None)
        return fileFailureText(load.failure);
    return lngOr(kLineLanguageTooShort,
                 QStringLiteral("The language file \"%1\" is too short: it has %2 lines, but the program needs at "
                                "least %3."))
        .arg(fileName)
        .arg(load.file.size())
        .arg(minimumLanguageLines());
}

void TForm1::showMessageLater(const QString &text)
{
    // The text is captured by value, and the message box opens only once control is back in the
    // event loop.
    QTimer::singleShot(0, this, [this, text] { interaction_->showMessage(text); });
}

bool TForm1::readSettings(bool keepForCheck)
{
    // A missing, unreadable or oversized main.ini stops here. The caller clears FirstRunPending
    // and ends the start-up.
    const LineFileRead r = readLineFile(kSettingsFileName, kMaxSettingsBytes);
    if (!r.ok) {
        startupFailed(fileFailureText(r.failure));
        return false;
    }
    SettingsBuffer = r.lines;
    const SettingsParse p = parseSettings(SettingsBuffer);
    // The option and the plan name are applied before the parse result is checked, so a damaged
    // file still sets the title. An empty plan name becomes NoName.pln.
    N16->setChecked(p.data.saveMarks);
    CurrentPlanName = planNameFromSettings(p.data.planName);
    if (CurrentPlanName.isEmpty())
        CurrentPlanName = QByteArrayLiteral("NoName.pln");
    setTitle();
    if (!p.ok) {
        startupFailed(lngOr(kLineSettingsBadLine,
                            QStringLiteral("The settings file \"main.ini\" is damaged: line %1 (\"%2\") is not a "
                                           "whole number. It will not be written over when the program closes."))
                          .arg(p.badLine)
                          .arg(fromCp1251(p.badText)));
        return false;
    }
    // Reached only when every line parsed; on failure boardState is left as it was. keepForCheck
    // leaves the raw lines in SettingsBuffer for checkLineMatches.
    boardState = p.data.board;
    if (!keepForCheck)
        SettingsBuffer.clear();
    return true;
}

void TForm1::FormCreate()
{
    // The window is being built: what the start-up has to say waits until it is whole.
    Starting = true;
    // The guard resets Starting on every return path, including each early return below.
    const auto started = qScopeGuard([this] { Starting = false; });
    // What writes killed before their rename left behind: never taken for a file of the program.
    removeWriteLeftovers(QDir::currentPath());
    LanguageFileName = readLanguageChoice();
    // FirstRunPending is raised early. Each failed start-up below clears it, so the first-run
    // sequence does not follow a failed start.
    DefaultResultRows = 100;
    FirstRunPending = true;
    ResultsChanged = false;

    LoadLng();
    if (!LanguageFailed.isEmpty()) {
        startupFailed(LanguageFailed);
        FirstRunPending = false;
        return;
    }
    // The window opens on the Statistics page. Changing from page 0 emits currentChanged, which
    // runs TabSheet3Show.
    PageControl1->setCurrentIndex(2);
    BoardRefHeight = StringGrid1->height();

    // Button1Click runs with the spin boxes' values, then the marks and the copy buffer are
    // emptied before the settings fill them.
    Button1Click();
    boardState.clear();
    markCopyBuffer.clear();
    SpinEdit1Change();

    if (!readSettings(false)) {
        FirstRunPending = false;
        return;
    }
    // A plan that fails to load leaves an empty table; the rest of the start-up still restores the marks
    // and settings, and the file itself is protected from being written over in this run.
    const bool planLoaded = loadPlanAtStartup();
    // Read a second time after the plan, keeping the raw lines for the check. The board and
    // settings of this reading are the ones that stay.
    if (!readSettings(true)) {
        FirstRunPending = false;
        return;
    }
    // A failed check leaves SettingsReadOk false, so FormClose writes no settings over the file.
    if (!checkLineMatches(SettingsBuffer)) {
        report(QStringLiteral("Warning: file main.ini corrupted.\r\nPlease reinstall this file. Program terminate"));
        StartAborted = true;
        return;
    }
    SettingsReadOk = true;
    PlanWritable = true;

    FormPaint();
    // The table as loaded holds nothing new: only typing and adding from the board change it.
    ResultsChanged = false;
    SelectLoto(CurrentPlanName);
    // The plan's tickets, once its name is back in place.
    if (planLoaded)
        readTicketsOfPlan();
    else if (QFileInfo::exists(currentTicketsPath()))
        Tickets->blocked.insert(currentTicketsPath()); // their lottery is unknown: never written over

    // A plan the user keeps under the marker's name is no marker.
    if (QFile::exists(kFirstRunMarker) && CurrentPlanName != toCp1251(kFirstRunMarker)) {
        FirstRunPending = true;
        QFile::remove(kFirstRunMarker);
    } else {
        FirstRunPending = false;
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shown limits the centring and FormShow to the first show. Later shows, such as restoring
    // from minimised, skip both. For an available area centred at (960, 520) and a window 655
    // wide, the left edge goes to 960 - 327 = 633.
    if (!Shown) {
        Shown = true;
        if (QScreen *s = screen()) {
            const QRect avail = s->availableGeometry();
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
        FormShow();
    }
}

bool TForm1::event(QEvent *e)
{
    // The base class handles the event first. The extra work below only reacts to it and does not
    // change the result returned.
    const bool result = QMainWindow::event(e);
    // A new desktop theme: the program's own colours are chosen again for its background, and the drawing
    // pass writes the status texts in them.
    if (e->type() == QEvent::PaletteChange) {
        applyProgramColours();
        if (Shown)
            FormPaint();
    }
    // The first-run dialog's own loop must not run inside the activation event.
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    // The window paints itself first in its first frame; what nobody sees yet comes after it.
    if (e->type() == QEvent::Paint && DialogsAfterPaint)
        QTimer::singleShot(0, this, [this] { createDialogs(); });
    return result;
}

// The flag is cleared before the sequence runs. An activation posted while its dialog is open then
// finds it false and does not start the sequence again.
void TForm1::FormActivate()
{
    if (FirstRunPending) {
        FirstRunPending = false;
        runFirstRunSequence();
    }
    FirstRunPending = false;
}

// ---------------------------------------------------------------- exit and close

void TForm1::N4Click()
{
    // A yes goes through close(), so the exit passes through closeEvent and the close sequence
    // like any other close.
    if (interaction_->askYesNo(lngOr(kLineExitQuestion, QStringLiteral("             Exit?     ")),
                               lngOr(kLineExitCaption, QStringLiteral("Confirm exit"))))
        close();
}

void TForm1::requestEnd()
{
    // EndRequested makes closeEvent accept at once, without FormClose, and also stops a close
    // sequence already queued from running.
    EndRequested = true;
    QCoreApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A close is accepted directly only after requestEnd, or once the queued sequence has finished
    // and set Closed before calling close() again.
    if (EndRequested || Closed) {
        event->accept();
        return;
    }
    // The close sequence may ask the user: it runs once this event is over, and closes the window again
    // when it has done its work.
    event->ignore();
    // A second close while one is queued is dropped. If FormClose returns false the window stays
    // open, and CloseQueued is reset so that a later close tries again.
    if (CloseQueued)
        return;
    CloseQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Close events that come while it asks are the same close.
        const bool closing = !Closed && !EndRequested && FormClose();
        CloseQueued = false;
        if (!closing)
            return;
        Closed = true;
        close();
    });
}

bool TForm1::FormClose()
{
    // SettingsBuffer is emptied first so that it holds only the lines composed for this close.
    SettingsBuffer.clear();
    if (!writePlanAtClose())
        return false;
    // After the plan: its name may have changed at the close, and the tickets go beside it.
    if (!writeTicketsAtClose())
        return false;

    // After the plan: saving the table under another name at close makes that name the current plan.
    SettingsData settings;
    settings.saveMarks = N16->isChecked();
    settings.planName = CurrentPlanName;
    settings.board = boardState;

    // Settings are written only when main.ini was read and checked whole at start-up and
    // saveSettingsOnExit agrees. A failed write asks whether to close anyway: No returns false and
    // keeps the window open.
    if (SettingsReadOk && saveSettingsOnExit()) {
        SettingsBuffer = composeSettings(settings);
        const FileWrite w = writeLineFile(kSettingsFileName, SettingsBuffer);
        if (!w.ok && !interaction_->askYesNo(fileFailureText(w.failure) + QStringLiteral("\r\n\r\n") +
                                                 lngOr(kLineCloseAnyway, QStringLiteral("Close the program anyway?")),
                                             QStringLiteral("Quarnel")))
            return false;
    }
    return true;
}
