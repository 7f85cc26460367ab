// Editor of the results table cells.
#include "results/results_delegate_widget.h"

#include "results/results_model.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

// editorOpening is emitted before the editor exists, with table coordinates (model index plus
// one). This lets the model apply its opening rule and save the cell's texts before any key is
// typed.
QWidget *ResultsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                       const QModelIndex &index) const
{
    emit editorOpening(ResultsModel::tableColumn(index), ResultsModel::tableRow(index));
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    // The QPointer becomes null if the editor is deleted. The persistent index follows the cell
    // and becomes invalid if the cell goes away; both are checked before use.
    QPointer<QLineEdit> guard(edit);
    QPersistentModelIndex cell(index);
    auto *model = const_cast<QAbstractItemModel *>(index.model());
    // textEdited fires only for user edits, not for setText, so the correction below does not
    // store again.
    connect(edit, &QLineEdit::textEdited, edit, [guard, cell, model](const QString &text) {
        if (!cell.isValid())
            return;
        model->setData(cell, text, Qt::EditRole);
        // A refused number empties the cell; the editor shows what the cell now holds.
        const QString stored = model->data(cell, Qt::EditRole).toString();
        if (guard && stored != guard->text())
            guard->setText(stored);
    });
    return edit;
}

void ResultsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // The text is set only when it differs, so a refresh during typing leaves the cursor where it
    // is.
    if (edit->text() != text)
        edit->setText(text);
}

bool ResultsDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Returning false skips the base filter, which would commit and close the editor on these
        // focus losses.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
