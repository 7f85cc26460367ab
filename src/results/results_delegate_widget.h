// The in-place editor of the results table: tells when it opens and stores every keystroke at once,
// so the number is checked while it is typed. Esc ends the edit with the cell's text from before it
// (the view asks the model to revert); Enter or another cell keeps what was typed.
#pragma once
#include <QStyledItemDelegate>

class ResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Every keystroke is already stored; closing the editor stores nothing more.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

signals:
    void editorOpening(int column, int row) const;

protected:
    // The edit goes on while another window has the keyboard (the message of a refused number, a window
    // the user turned to): the editor has it back when the table's window is active again.
    bool eventFilter(QObject *object, QEvent *event) override;
};
