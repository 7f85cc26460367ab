// The in-place editor of the results table: tells when it opens and stores every keystroke at once,
// so the number is checked while it is typed.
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
};
