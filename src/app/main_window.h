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

#include <memory>
#include <optional>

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

    // True when start-up found main.ini corrupted: the program must end without showing the window.
    bool startAborted() const { return StartAborted; }
    // True once Cancel in the first-run or agreement dialog asked the program to end.
    bool endRequested() const { return EndRequested; }

    // Language line n as loaded at start (empty text when the file has no such line).
    QString lng(int n) const;
    // Language line n, or the fallback text when the file has no such line or it is empty.
    QString lngOr(int n, const QString &fallback) const;

    // --- state the document names; public so that dialogs and tests can reach it ---
    BoardState boardState;      // BoardState
    BoardState markCopyBuffer;  // MarkCopyBuffer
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
    QMenu *LanguageMenu = nullptr;
    LineList SettingsBuffer;
    PlanBytes PlanBuffer; // a plan file's bytes while it is read or written; empty otherwise
    // Hidden labels that only hold a text or count.
    QString Label1 = QStringLiteral("from");
    QString Label2 = QStringLiteral("Всего вариантов");
    QString Label5, Label6, Label10;
    QString Label7 = QStringLiteral("Selected:");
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
    QMenu *N1 = nullptr, *View1 = nullptr, *Edit3 = nullptr, *N5 = nullptr, *N6 = nullptr;
    QAction *New1 = nullptr, *N2 = nullptr, *N3 = nullptr, *Import1 = nullptr, *Print1 = nullptr, *N4 = nullptr;
    QAction *Accidentally1 = nullptr, *Personal1 = nullptr, *Statistics1 = nullptr;
    QAction *Clearall1 = nullptr, *Clearselected1 = nullptr, *Cleareliminated1 = nullptr;
    QAction *Copyall1 = nullptr, *Copyselected1 = nullptr, *Copyeliminated1 = nullptr, *Paste1 = nullptr;
    QAction *General1 = nullptr, *Statistics2 = nullptr, *All1 = nullptr, *N16 = nullptr, *N17 = nullptr;
    QAction *N10 = nullptr, *N12 = nullptr, *N14 = nullptr, *Licenze1 = nullptr, *N15 = nullptr;

    QWidget *Panel11 = nullptr;
    QToolButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    BoardWidget *StringGrid1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton8 = nullptr;
    QLineEdit *Memo2 = nullptr;
    QWidget *Panel3 = nullptr;
    QToolButton *SpeedButton16 = nullptr, *SpeedButton17 = nullptr;
    QLabel *Panel1 = nullptr; // position reference of Panel3 in both modes; never shown
    QString Panel1NormalCaption = QStringLiteral("Hide");
    QString Panel1CompactCaption;
    QMenu *PopupMenu2 = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
    // Accidentally tab
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QPushButton *Button2 = nullptr, *Button3 = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QCheckBox *CheckBoxMinus[10] = {};
    QCheckBox *CheckBoxPlus[10] = {};
    QPushButton *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr;
    // Personal tab
    QLabel *Label19 = nullptr, *Label20 = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr, *RadioButton7 = nullptr;
    QPushButton *Button8 = nullptr;
    // Statistics tab
    QLabel *Label4 = nullptr, *Label18 = nullptr, *Label17 = nullptr;
    QTableView *StringGrid2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button9 = nullptr, *Button10 = nullptr, *Button14 = nullptr;
    QPushButton *Button11 = nullptr, *Button12 = nullptr, *Button11o = nullptr, *Button12o = nullptr;
    QPushButton *Button13 = nullptr; // GenLng, never shown
    // Hidden lottery definition and Apply
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QPushButton *Button1 = nullptr;
    // Help memo of the page shown (kept off screen; the tab's tooltip shows the same text)
    QPlainTextEdit *Memo1 = nullptr;
    // Status bar
    QWidget *Panel5 = nullptr;
    QLabel *Panel4 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr, *Panel9 = nullptr,
           *Panel10 = nullptr;

    // Dialogs, created after the window in a fixed order.
    TAboutBox *AboutBox = nullptr;
    TOKBottomDlg1 *OKBottomDlg1 = nullptr;
    TOKBottomDlg2 *OKBottomDlg2 = nullptr;
    TOptions_OKBottomDlg3 *Options_OKBottomDlg3 = nullptr;
    TImportOKBottomDlg3 *ImportOKBottomDlg3 = nullptr;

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
    // A failed read or write in the user's words: the file, what failed and the system's reason.
    QString fileFailureText(const FileFailure &failure) const;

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
    QAction *History1 = nullptr;      // View menu
    QPushButton *Button15 = nullptr;  // Statistics tab: opens the history window
    QPushButton *Button16 = nullptr;  // Accidentally tab: the balance filters dialog
    BalanceFilters balanceFilters;    // not saved, like the clear mode
    void History1Click();
    void Button16Click();
    // Import of a lottery's history file as downloaded: File menu item after Import.
    QAction *DrawFile1 = nullptr;
    void connectDrawFileHandlers();
    void applyDrawFileTexts();
    // Chooses the file, shows its preview and imports its draws. discardAsked: the question before a
    // changed table is dropped was asked already (the import dialog's way in).
    void DrawFile1Click(bool discardAsked = false);

    bool PlanWritable = false;         // the close may write the plan file
    QSet<QByteArray> PlanWriteBlocked; // plan files whose loading failed: never overwritten in this run

signals:
    // The interface's language changed: windows that hold texts of their own take them again.
    void languageChanged();
    // The drawing pass ran: the marks, K or N may have changed.
    void boardPainted();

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
    void applyHistoryTexts();
    void setPanelText(QLabel *panel, const QString &text, const QColor &colour);
    void applyWindowSize(int width, int height);

    Interaction *interaction_;
    bool StartAborted = false;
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
