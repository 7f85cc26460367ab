// The tickets window: the ticket list of the current lottery, its making, checking, copying and printing.
#pragma once
#include "tickets/ticket_list.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

class MiniBoardWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class TForm1;
struct TicketBook;

// The rows of the tickets view: number, numbers, hits. The numbers' column also gives the numbers the
// checked draw holds (MatchedRole), which its delegate marks.
class TicketsModel : public QAbstractTableModel {
public:
    enum { MatchedRole = Qt::UserRole + 1, NumbersRole };
    explicit TicketsModel(const TicketBook &book, QObject *parent) : QAbstractTableModel(parent), book_(book) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setHeaders(const QStringList &headers);
    // The draw the hits are counted against; empty: no hits shown.
    void setDraw(const QList<int> &draw, const std::vector<int> &hits);
    void reset();

private:
    const TicketBook &book_;
    QStringList headers_;
    NumberMask draw_ = 0;
    std::vector<int> hits_;
};

// A tool window beside the main window (not modal). It shows the main window's ticket book and follows
// it through TForm1::ticketsChanged; the board through the drawing pass.
class TTicketsWindow : public QWidget {
    Q_OBJECT
public:
    explicit TTicketsWindow(TForm1 &form);

    void applyTexts();
    // The list or the lottery changed: the rows are shown again and the last check is dropped.
    void listChanged();
    // The board's marks changed: "Add the board's selection" follows them.
    void boardChanged();

    QLabel *Header = nullptr;               // the lottery and how many tickets
    QTableView *TicketsView = nullptr;      // number, numbers (hits marked), hits
    QPushButton *AddButton = nullptr;       // the board's K selected numbers as a ticket
    QSpinBox *GenerateCount = nullptr;      // how many tickets "Generate" makes, 1..10,000
    QPushButton *GenerateButton = nullptr;  // makes them as "Generate all" makes one
    QPushButton *RemoveButton = nullptr;    // removes the chosen rows
    QPushButton *ClearButton = nullptr;     // empties the list, after a question
    QPushButton *CopyButton = nullptr;      // every ticket to the clipboard, one per line
    QPushButton *PrintButton = nullptr;     // prints the tickets in a grid
    QPushButton *WheelButton = nullptr;     // the wheel dialog, whose tickets come into the list
    QGroupBox *CheckGroup = nullptr;        // checking against one draw
    QComboBox *DrawChoice = nullptr;        // the newest draw, a past draw, or numbers typed
    QLineEdit *TypedDraw = nullptr;         // the numbers typed
    QPushButton *CheckButton = nullptr;
    QPushButton *HistoryButton = nullptr;   // the ticket set against every past draw
    QLabel *SummaryCaption = nullptr;       // what was checked and the best
    QTableWidget *Summary = nullptr;        // rows by hits 0..K
    MiniBoardWidget *MiniBoard = nullptr;   // the ticket double-clicked, over the board's marks
    QLabel *ShownTicket = nullptr;
    QPushButton *CloseButton = nullptr;

    void AddButtonClick();
    void GenerateButtonClick();
    void RemoveButtonClick();
    void ClearButtonClick();
    void CopyButtonClick();
    void PrintButtonClick();
    void CheckButtonClick();
    void HistoryButtonClick();
    void TicketsViewDoubleClick(int row);
    // The print job itself (also used to write a PDF): a heading on every page, the tickets in a grid.
    bool printTickets(QPrinter &printer);

    // The draw checked last (empty before a check or after a change of the list).
    const QList<int> &checkedDraw() const { return checkedDraw_; }
    const TicketsCheck &lastCheck() const { return check_; }
    const TicketsHistoryCheck &lastHistoryCheck() const { return historyCheck_; }
    TicketsModel *model() const { return model_; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TicketBook &book() const;
    void backToFront();
    void fillDrawChoice();
    // The numbers of the draw chosen in DrawChoice; nullopt after telling the user what is wrong.
    std::optional<QList<int>> chosenDraw(QString *label);
    void showSummary();
    QString lotteryText() const;

    TForm1 &form_;
    TicketsModel *model_ = nullptr;
    QList<int> checkedDraw_;
    TicketsCheck check_;
    TicketsHistoryCheck historyCheck_;
    enum class Shown { Nothing, Draw, History } shown_ = Shown::Nothing;
    QString checkedLabel_;
    int shownTicket_ = -1;
    bool placed_ = false;
    bool drawsStale_ = false; // the table changed while the window was hidden
};
