// The main window: menus, toolbar, board, the three tabs, the status bar, start-up and close.
#pragma once
#include "app/interaction_qt.h"
#include "app/line_buffer.h"
#include "app/plan_file.h"
#include "app/plan_file.h"
#include "board/board_state.h"
#include "generate/balance_filters.h"
#include "generate/random_generator.h"
#include "lang/language_choice.h"
#include "lang/language_file.h"
#include "results/results_table.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BoardWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class ResultsModel;
class TAboutBox;
class TOKBottomDlg1;
class TOKBottomDlg2;
class TOptions_OKBottomDlg3;
class TImportOKBottomDlg3;
class THistoryWindow;
class TTicketsWindow;
class UndoHistory;
struct TicketBook;

inline const QString kTitlePrefix = QStringLiteral("Quarnel v. 2.0b");
// Marks a first start; start-up deletes it from the program folder.
inline const QString kFirstRunMarker = QStringLiteral("1.pln");

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence in the current working directory.
    explicit TForm1(Interaction *interaction, QWidget *parent = nullptr);
    ~TForm1() override;

    // Creates the dialogs in their fixed order; they read the window's language lines, K and N. Once only.
    void createDialogs();
    // Creates the dialogs just after the window's first frame is painted, so that the window shows
    // sooner; every command that opens a dialog calls createDialogs() first, for a command that comes
    // before that frame.
    void createDialogsOnceShown();

    // What the start-up had to say (a damaged file, a language that could not be used), shown only now
    // that the window is whole: no message box opens while it is being built. Call once after it.
    void showStartupMessages();
    // True when start-up found main.ini corrupted: the program must end without showing the window.
    bool startAborted() const { return StartAborted; }
    // True once the close sequence has run and the window has closed.
    bool closed() const { return Closed; }
    // True from a close event until the close sequence it starts, which runs once the event is over, ends.
    bool closePending() const { return CloseQueued; }
    // True once Cancel in the first-run or agreement dialog asked the program to end.
    bool endRequested() const { return EndRequested; }

    // Language line n as loaded at start (empty text when the file has no such line).
    QString lng(int n) const;
    // Language line n, or the fallback text when the file has no such line or it is empty.
    QString lngOr(int n, const QString &fallback) const;

    // --- the window's state: marks, plan, settings, texts; public so that dialogs and tests can reach it ---
    BoardState boardState;      // the board's marks: selected, eliminated, insert candidates
    BoardState markCopyBuffer;  // the marks the copy buttons took, for Paste
    QByteArray CurrentPlanName; // bare file name, Windows-1251 bytes
    int DefaultResultRows = 100;
    bool FirstRunPending = false;
    bool ResultsChanged = false;
    int BoardRefHeight = kBoardRefHeight;
    int LastAppliedN = 0;
    bool CompactMode = false;
    QString PresetLinkAddress;
    LanguageFile MemoLang;
    QString LanguageFileName = kRussianLanguageFile; // the language in use
    QMenu *LanguageMenu = nullptr;                   // View > Language: the shipped languages
    LineList SettingsBuffer;
    PlanBytes PlanBuffer; // a plan file's bytes while it is read or written; empty otherwise
    // Hidden labels that only hold a text or count.
    QString Label1 = QStringLiteral("from");             // the word between K and N ("из")
    QString Label2 = QStringLiteral("Всего вариантов");  // never shown
    QString Label5, Label6, Label10;                     // counts: selected, eliminated, still to select
    QString Label7 = QStringLiteral("Selected:");        // status words of those counts
    QString Label8 = QStringLiteral("Eliminated:");
    QString Label9 = QStringLiteral("Remained:");
    QString Memo3;        // eliminated list
    ResultsTable results; // the table behind StringGrid2
    ResultsModel *resultsModel = nullptr;
    int PlanFileRows = 0;   // rows of the table that came from the current plan file
    LineList StoredLines;   // the language lines kept for the whole run
    RandomGenerator random; // the program's one pseudo-random generator

    int K() const;
    int N() const;

    // --- controls ---
    QWidget *central = nullptr;
    // Menu bar
    QMenu *N1 = nullptr;             // File menu
    QAction *New1 = nullptr;         // File > New lottery: K and N in a dialog, then an empty table
    QAction *N2 = nullptr;           // File > Open: a plan file into the results table
    QAction *N3 = nullptr;           // File > Save: the results table into a plan file chosen in a dialog
    QAction *Import1 = nullptr;      // File > Import results: past draws from a text file
    QAction *Print1 = nullptr;       // File > Print: the board with its marks
    QAction *N4 = nullptr;           // File > Exit, after a question
    QMenu *View1 = nullptr;          // View menu
    QAction *Accidentally1 = nullptr; // View > Random: shows that tab; ticked while it shows
    QAction *Personal1 = nullptr;    // View > Personal: shows that tab; ticked while it shows
    QAction *Statistics1 = nullptr;  // View > Statistics: shows that tab; ticked while it shows
    QMenu *Edit3 = nullptr;          // Edit menu: the board buttons' commands
    QAction *Clearall1 = nullptr;    // Edit > Clear all: every mark of the board
    QAction *Clearselected1 = nullptr;   // Edit > Clear selected
    QAction *Cleareliminated1 = nullptr; // Edit > Clear eliminated
    QAction *Copyall1 = nullptr;      // Edit > Copy all: both lists to the clipboard, every mark for Paste
    QAction *Copyselected1 = nullptr; // Edit > Copy selected: their list to the clipboard, their marks for Paste
    QAction *Copyeliminated1 = nullptr; // Edit > Copy eliminated: the same for the eliminated numbers
    QAction *Paste1 = nullptr;        // Edit > Paste: the marks taken by the last copy back onto the board
    QMenu *N5 = nullptr;              // Options menu
    QAction *General1 = nullptr;      // Options > General: the Options dialog on its exit settings
    QAction *Statistics2 = nullptr;   // Options > Statistics: the Options dialog on the forecast method
    QAction *All1 = nullptr;          // Options > All settings: the Options dialog on the page shown last
    QAction *N16 = nullptr;           // Options > Save marks (hidden, checked): main.ini keeps the marks at close
    QAction *N17 = nullptr;           // Options > Save without asking (hidden, always checked; nothing reads it)
    QMenu *N6 = nullptr;              // Help menu
    QAction *N10 = nullptr;           // Help > Help: a notice, then the online help page
    QAction *N12 = nullptr;           // Help > Feedback: a mail to the maker
    QAction *N14 = nullptr;           // Help > Home page: the same notice and online help page as Help
    QAction *Licenze1 = nullptr;      // Help > License: the agreement; declining it ends the program
    QAction *N15 = nullptr;           // Help > About: the about box

    // Tool bar: picture buttons for the menu commands, the menu's words as hints
    QWidget *Panel11 = nullptr;        // the tool bar's strip, hidden in compact view
    QToolButton *SpeedButton10 = nullptr; // New lottery
    QToolButton *SpeedButton11 = nullptr; // Open a plan file
    QToolButton *SpeedButton12 = nullptr; // Save the results table
    QToolButton *SpeedButton7 = nullptr;  // Print the board
    QToolButton *SpeedButton13 = nullptr; // Options: the Options dialog, as Options > All settings
    QToolButton *SpeedButton14 = nullptr; // Help, as Help > Help
    QToolButton *SpeedButton15 = nullptr; // Exit, after a question

    // Board ("Manual input") and its buttons
    QGroupBox *GroupBox1 = nullptr;      // the frame around the board and its buttons
    BoardWidget *StringGrid1 = nullptr;  // the board: left click selects, right click eliminates
    QToolButton *SpeedButton1 = nullptr; // clear all marks
    QToolButton *SpeedButton2 = nullptr; // clear the selected numbers
    QToolButton *SpeedButton3 = nullptr; // clear the eliminated numbers
    QToolButton *SpeedButton4 = nullptr; // copy all: both lists to the clipboard, every mark for Paste
    QToolButton *SpeedButton5 = nullptr; // copy the selected numbers (list and marks)
    QToolButton *SpeedButton6 = nullptr; // copy the eliminated numbers (list and marks)
    QToolButton *SpeedButton8 = nullptr; // paste the marks of the last copy back onto the board
    QLineEdit *Memo2 = nullptr;          // the selected numbers under the board; editable in compact view
    QWidget *Panel3 = nullptr;           // holds the compact-view buttons; its right click: partner sites
    QToolButton *SpeedButton16 = nullptr; // compact view: only the list of selected numbers, on top
    QToolButton *SpeedButton17 = nullptr; // back from compact view to the full window
    QLabel *Panel1 = nullptr; // position reference of Panel3 in both modes; never shown
    QString Panel1NormalCaption = QStringLiteral("Hide");
    QString Panel1CompactCaption;
    QMenu *PopupMenu2 = nullptr;         // the partner sites, each opened in the browser

    QTabWidget *PageControl1 = nullptr; // the three tabs right of the board
    QWidget *TabSheet1 = nullptr;       // "Random" tab: random numbers and digit filters
    QWidget *TabSheet2 = nullptr;       // "Personal" tab: numbers from a name and a birthday
    QWidget *TabSheet3 = nullptr;       // "Statistics" tab: the results table and the forecast
    // Random ("Accidentally") tab
    QGroupBox *GroupBox2 = nullptr;       // "Before generating": which marks the generators clear first
    QRadioButton *RadioButton1 = nullptr; // keep all marks
    QRadioButton *RadioButton2 = nullptr; // clear all marks
    QRadioButton *RadioButton3 = nullptr; // clear the selected numbers (on at start)
    QRadioButton *RadioButton4 = nullptr; // clear the eliminated numbers
    QPushButton *Button2 = nullptr;       // "Generate all": completes the combination at random
    QPushButton *Button3 = nullptr;       // "Generate one": selects one more number at random
    QGroupBox *GroupBox3 = nullptr;       // "Eliminate numbers": by their digits
    QGroupBox *GroupBox4 = nullptr;       // "Select numbers": at random among those with the digits
    QCheckBox *CheckBoxMinus[10] = {};    // the digits 0..9 whose numbers are eliminated
    QCheckBox *CheckBoxPlus[10] = {};     // the digits 0..9 whose numbers may be selected
    QPushButton *Button4 = nullptr;       // Apply of "Eliminate numbers": eliminates every number with a ticked digit
    QPushButton *Button5 = nullptr;       // Reset of "Eliminate numbers": unticks its digits, clears the eliminated
    QPushButton *Button6 = nullptr;       // Apply of "Select numbers": selects at random among the matching numbers
    QPushButton *Button7 = nullptr;       // Reset of "Select numbers": unticks its digits, clears the selected
    // Personal tab
    QLabel *Label19 = nullptr;            // link to the astrology partner, by its name
    QLabel *Label20 = nullptr;            // link to the same partner: "astrological consultation"
    QLabel *Label11 = nullptr;            // caption "Last name"
    QLabel *Label12 = nullptr;            // caption "First name"
    QLabel *Label13 = nullptr;            // caption "Day"
    QLabel *Label14 = nullptr;            // caption "Month"
    QLabel *Label15 = nullptr;            // caption "Year"
    QLineEdit *Edit1 = nullptr;           // last name
    QLineEdit *Edit2 = nullptr;           // first name
    QGroupBox *GroupBox5 = nullptr;       // "Date of birth" frame
    QComboBox *ComboBox1 = nullptr;       // day of birth, 1..31
    QComboBox *ComboBox2 = nullptr;       // month of birth, 1..12
    QComboBox *ComboBox3 = nullptr;       // year of birth, 2004 down to 1904
    QGroupBox *RadioGroup1 = nullptr;     // "Before generating" of this tab
    QRadioButton *RadioButton5 = nullptr; // keep all marks
    QRadioButton *RadioButton6 = nullptr; // clear all marks (on at start)
    QRadioButton *RadioButton7 = nullptr; // clear the selected numbers
    QPushButton *Button8 = nullptr;       // "Calculate": selects the numbers of the name and the birthday
    // Statistics tab
    QLabel *Label4 = nullptr;             // "Lotteries:", before the preset lottery's link
    QLabel *Label18 = nullptr;            // the preset lottery of the plan: a link to its site
    QLabel *Label17 = nullptr;            // caption "Draw results" above the table
    QTableView *StringGrid2 = nullptr;    // the results table: one past draw per row
    QCheckBox *CheckBox1 = nullptr;       // "Edit by hand": cells can be typed into; off, rows are selected
    QPushButton *Button9 = nullptr;       // "Clear": empties the table (after the question when it changed)
    QPushButton *Button10 = nullptr;      // "Add from ...": the board's selected numbers as the next draw
    QPushButton *Button14 = nullptr;      // "Forecast": marks a proposal from how often each number came up
    QPushButton *Button11 = nullptr;      // hidden: opens a plan file, as File > Open
    QPushButton *Button12 = nullptr;      // hidden: saves the table, as File > Save
    QPushButton *Button11o = nullptr;     // hidden: the same as Button11
    QPushButton *Button12o = nullptr;     // hidden: the same as Button12
    QPushButton *Button13 = nullptr; // GenLng, never shown
    // Hidden lottery definition and Apply
    QSpinBox *SpinEdit1 = nullptr;        // K: the numbers drawn; its change handler keeps K below N
    QSpinBox *SpinEdit2 = nullptr;        // N: the highest number; its change handler lays the board out
    QPushButton *Button1 = nullptr;       // Apply: lays the board out for a new N (clears every mark)
    // Help memo of the page shown (kept off screen; the tab's tooltip shows the same text)
    QPlainTextEdit *Memo1 = nullptr;
    // Status bar
    QWidget *Panel5 = nullptr;            // the status bar's strip, hidden in compact view
    QLabel *Panel4 = nullptr;             // "Lottery: K from N"; a click opens New lottery
    QLabel *Panel6 = nullptr;             // count of the selected numbers
    QLabel *Panel7 = nullptr;             // count of the numbers still to select (K less the selected)
    QLabel *Panel8 = nullptr;             // count of the eliminated numbers
    QLabel *Panel9 = nullptr;             // the number under the pointer or the board's current cell
    QLabel *Panel10 = nullptr;            // empty, fills the rest of the bar

    // Dialogs, created after the window in a fixed order.
    TAboutBox *AboutBox = nullptr;                      // Help > About
    TOKBottomDlg1 *OKBottomDlg1 = nullptr;              // the agreement at the first start and in Help > License
    TOKBottomDlg2 *OKBottomDlg2 = nullptr;              // New lottery: K and N
    TOptions_OKBottomDlg3 *Options_OKBottomDlg3 = nullptr; // Options: forecast method and exit settings
    TImportOKBottomDlg3 *ImportOKBottomDlg3 = nullptr;  // Import results from a text file

    Interaction *interaction() const { return interaction_; }

    // --- handlers ---
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormPaint(); // the drawing pass; "repaint the main window"
    bool FormClose(); // close sequence; false when the user chose to stay
    void N4Click();
    void LoadLng();
    // Loads another language file and applies it at once to every window; the choice is kept in
    // language.ini for the next start. A file that cannot be used is reported and changes nothing.
    bool switchLanguage(const QString &fileName);
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void Button13Click(); // GenLng
    void Accidentally1Click();
    void Personal1Click();
    void Statistics1Click();

    void Button1Click(); // Apply
    void StringGrid1Exit();
    void StringGrid1MouseDown(Qt::MouseButton button, int x, int y);
    void StringGrid1MouseMove(int x, int y);
    void StringGrid1MouseWheelDown();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Panel1Click();
    void Panel3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton7Click();
    bool printBoard(QPrinter &printer); // the print job itself, also used to write a PDF

    void setTitle();
    BoardLayout boardLayout() const; // the layout for the current N and reference height

    // Generators (Accidentally and Personal tabs)
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void CheckBoxMinus0Click();
    void Button8Click();

    // Lottery definition, results table, plan files, preset link, New Lottery dialog
    void SpinEdit1Change();
    void SpinEdit2Change();
    void Button9Click();
    void Button10Click();
    void CheckBox1Click();
    void Button11oClick();
    void Button12oClick();
    void SelectLoto(const QByteArray &name);
    void Label18Click();
    void New1Click();
    // Takes K and N from a dialog: both change handlers run even when nothing changed (so the table is
    // cleared and the board laid out), then K and N are set once more, since with the old N still in place
    // the K handler may have lowered K. The resulting empty table is the user's to save at close.
    void takeLotteryDefinition(int k, int n);
    bool loadPlanAtStartup();
    bool writePlanAtClose();
    // What a plan load came to: nothing loaded, loaded whole, or loaded with parts the file cannot keep
    // (the user has been told, and the file must not be written over).
    enum class PlanRead { Failed, Loaded, NotKept };
    // Reads a plan file into the table; a failure is shown, followed by whatNext when given (or handed
    // back in *message, for a caller that shows it once its change of the table is over).
    PlanRead readPlanInto(const QString &path, bool keepTwoCharsPerCell, int *currentRow,
                          const QString &whatNext = QString(), QString *message = nullptr);
    QString planHeaderFailureText(const PlanHeader &header, const QString &fileName) const;
    FileWrite writePlan(const QString &path);
    void writeLotteryCaption();
    // The current cell of the results table; while a bulk change of the table is open it is kept and
    // set when the change ends (the view forgets its current cell when the table is replaced).
    void setResultsCurrentCell(int column, int row);
    int resultsCurrentRow() const;
    int resultsCurrentColumn() const;
    struct PendingCell {
        int column = 1, row = 0;
    };
    std::optional<PendingCell> PendingResultsCell;
    QString PlanSourcePath; // the file the table was read from or saved to; empty for a new table

    // Forecast, options, import
    void Button14Click();
    void All1Click();
    void General1Click();
    void Statistics2Click();
    void Import1Click();
    bool saveSettingsOnExit() const;

    // About box, help, links, first run
    void N15Click();
    void N14Click();
    void N12Click();
    void PopupMenu2Click(int item);
    void Label19Click();
    void Licenze1Click();
    void runFirstRunSequence();

    // Shows a limit message: line 10 or 12, the count, line 11.
    void showLimitMessage(int firstLine, int count);
    QString limitMessage(int firstLine, int count) const;
    // Shows a message once the running event is over: for handlers that run inside a widget's own event
    // (a board press, a keystroke in the results editor), where a nested loop could destroy that widget.
    void showMessageLater(const QString &text);
    // A failed read or write in the user's words: the file, what failed and why, in the interface's
    // language.
    QString fileFailureText(const FileFailure &failure) const;
    // Why a file could not be used, in the interface's language (the system's words for a rare reason).
    QString fileReasonText(const FileFailure &failure) const;
    // Why a language file cannot be used, in the interface's language.
    QString languageLoadFailureText(const LanguageLoad &load, const QString &fileName) const;
    // Shows a message; while the start-up runs it is kept for showStartupMessages().
    void report(const QString &text);

    // Before an action that empties a changed table: save it, discard it, or cancel the action.
    // True when the action may go on.
    bool confirmDiscardResults();
    // Writes the table to the file of the current plan; false (after a message) when it could not.
    bool saveResultsToCurrentPlan();
    // Save with a file dialog; false when cancelled, refused or failed.
    bool saveResultsAs();
    // Writes the table to that file and makes it the table's file; false (after a message) on failure.
    bool saveTableTo(const QString &path);
    QString protectedPlanQuestion() const;
    // The name a plan file goes by in main.ini and the title: its bare name in the program folder, its full
    // path elsewhere (it is written back where it came from). Empty, after a message, when Windows-1251
    // cannot spell it.
    QByteArray planNameForPath(const QString &path);
    // The file the table is written to without a dialog: the current plan name, a bare name standing for
    // a file in the program folder.
    QString currentPlanPath() const;
    // Draws in that file which the table was not loaded from (writing there would lose them): 0 when none
    // or no file, -1 when the file cannot be read.
    int drawsNotInTable(const QString &path) const;
    QString drawsNotInTableText(int line, const QString &path, int draws) const;
    // The current plan failed to load in this run, so its file is never written over.
    bool planProtected() const { return PlanWriteBlocked.contains(CurrentPlanName); }
    void requestEnd();
    // Draw history window (made at its first showing) and the balance filters of "Generate all".
    THistoryWindow *HistoryWindow = nullptr;
    QAction *History1 = nullptr;      // View > Draw history: opens the history window
    QPushButton *Button15 = nullptr;  // Statistics tab, "History": opens the history window
    QPushButton *Button16 = nullptr;  // Random tab, "Filters…": the ranges "Generate all" keeps to
    BalanceFilters balanceFilters;    // not saved, like the clear mode
    void History1Click();
    void Button16Click();
    // Gives the history window's backtest page what it plays besides the forecasts (the ticket list).
    void connectBacktestPage();
    // Import of a lottery's history file as downloaded: File menu item after Import.
    QAction *DrawFile1 = nullptr;
    void connectDrawFileHandlers();
    void applyDrawFileTexts();
    // Chooses the file, shows its preview and imports its draws. discardAsked: the question before a
    // changed table is dropped was asked already (the import dialog's way in).
    void DrawFile1Click(bool discardAsked = false);
    // The wheel dialog (main_window_wheels.cpp): made with K, N and the board's selected numbers as its pool;
    // an accepted wheel's tickets go into the ticket list, whose window then shows them.
    QAction *Wheel1 = nullptr; // View > Wheel…
    void openWheelDialog(QWidget *parent);

    bool PlanWritable = false;         // the close may write the plan file
    QSet<QByteArray> PlanWriteBlocked; // plan files whose loading failed: never overwritten in this run

    // Undo and redo of the changes of the marks and of the results table (main_window_undo.cpp).
    UndoHistory *undoHistory = nullptr;
    QAction *Undo1 = nullptr; // Edit > Undo: names the change it takes back
    QAction *Redo1 = nullptr; // Edit > Redo: names the change it makes again
    // A handler of a command that may change the board's marks, run so that its change is one undo step
    // named by language line nameLine.
    std::function<void()> marksCommand(int nameLine, void (TForm1::*handler)());

    // The ticket list of the current plan, kept in a file beside it, and its window (main_window_tickets.cpp).
    std::unique_ptr<TicketBook> Tickets;
    TTicketsWindow *TicketsWindow = nullptr; // made at its first showing
    QAction *Tickets1 = nullptr;     // View > Tickets: opens the tickets window
    QPushButton *Button17 = nullptr; // Statistics tab, "Tickets": the same
    void Tickets1Click();
    void connectTicketsHandlers();
    void applyTicketsTexts();
    // Reads the tickets file of the current plan into the list (a plan was loaded or opened).
    void readTicketsOfPlan();
    // Before another plan's list replaces this one: a changed list is written to its file. False when it
    // could not be and the user chose to keep it.
    bool keepTicketsBeforePlanChange();
    // A new lottery K from N: a list of other K or N is written to its file if changed and set aside.
    void ticketsForLottery(int k, int n);
    // The table was saved into this plan file: the list goes with it into that plan's tickets file.
    void ticketsFollowSave(const QString &planPath);
    // At close: writes a changed list. False when the user chose to stay.
    bool writeTicketsAtClose();
    // Writing the list into a tickets file: written (or nothing to write), the user chose to leave the file
    // with tickets the list did not come from (the list is dropped), cancelled, or failed (*why says why).
    // Without mayAsk such a file is not written and the write fails.
    enum class TicketsWrite { Written, Dropped, Cancelled, Failed };
    TicketsWrite writeTickets(const QString &path, QString *why, bool mayAsk = true);
    // The tickets file of the current plan, as an absolute path.
    QString currentTicketsPath() const;

signals:
    // The interface's language changed: windows that hold texts of their own take them again.
    void languageChanged();
    // The drawing pass ran: the marks, K or N may have changed.
    void boardPainted();
    // The ticket list or the lottery it belongs to changed.
    void ticketsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildUi();
    void buildMenus();
    void buildToolbar();
    void buildBoardGroup();
    void buildAccidentallyTab();
    void buildPersonalTab();
    void buildStatisticsTab();
    void buildStatusBar();
    void applyLanguageTexts();
    void takeLanguage(const LanguageLoad &load);
    void assignMenuAccelerators();
    void layoutStatusBar();
    void showHelpSection(int section);
    bool readSettings(bool keepForCheck);
    void startupFailed(const QString &message);
    void connectHandlers();
    void connectResultsHandlers();
    void connectGenerateHandlers();
    void connectExtrasHandlers();
    void connectForecastHandlers();
    void connectHistoryHandlers();
    void connectUndoHandlers();
    void applyUndoTexts();
    void applyHistoryTexts();
    void connectWheelHandlers();
    void applyWheelTexts();
    void setPanelText(QLabel *panel, const QString &text, const QColor &colour);
    // Chooses the program's own colours (status counts, the selected numbers, links, the buttons'
    // pictures) for the palette in use: at start and whenever the desktop's theme changes.
    void applyProgramColours();
    void applyWindowSize(int width, int height);

    Interaction *interaction_;
    bool StartAborted = false;
    bool Starting = false; // the start-up sequence is running: messages wait in StartupMessages
    QStringList StartupMessages;
    bool CloseQueued = false; // a close event came; its close sequence has not ended yet
    bool EndRequested = false;
    bool SettingsReadOk = false; // main.ini was read whole and checked in this run
    bool Shown = false;
    bool DialogsAfterPaint = false;
    bool Closed = false;
    QString LanguageFailed;
    struct CompactGeometry {
        QRect window;
        QPoint memo2;
        int panel1Left = 0;
    } compactSaved_;
};
