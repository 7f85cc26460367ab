// The main window's way into the undo history: Edit > Undo and Redo with their keys, and the commands it records.
#include "app/main_window.h"

#include "app/undo_history_qt.h"
#include "lang/language_lines.h"
#include "results/results_model.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {
// The item with nothing to undo or redo: its word without the colon that leads to a step's name.
QString bareItemText(QString prefix)
{
    while (!prefix.isEmpty() && (prefix.back() == QLatin1Char(':') || prefix.back().isSpace()))
        prefix.chop(1);
    return prefix;
}

QList<QKeySequence> withKeys(QList<QKeySequence> keys, std::initializer_list<QKeyCombination> more)
{
    for (const QKeyCombination k : more)
        if (!keys.contains(QKeySequence(k)))
            keys.append(QKeySequence(k));
    return keys;
}
} // namespace

void TForm1::connectUndoHandlers()
{
    undoHistory = new UndoHistory(*this);
    // Undo and Redo head the Edit menu, apart from the board's commands.
    Edit3->insertSeparator(Edit3->actions().value(0));
    // Every keystroke of an edit reaches the history; one edit of a cell is one step.
    connect(resultsModel, &ResultsModel::cellEdited, undoHistory, &UndoHistory::cellEdited);
}

std::function<void()> TForm1::marksCommand(int nameLine, void (TForm1::*handler)())
{
    return [this, nameLine, handler] { undoHistory->runMarksCommand(nameLine, [&] { (this->*handler)(); }); };
}

void TForm1::applyUndoTexts()
{
    // The items take their prefixes when they are made: a language switch makes them anew, where the old
    // ones stood.
    undoHistory->retranslate();
    QUndoStack &stack = undoHistory->stack();
    const QString undoPrefix = lngOr(kLineUndoPrefix, QStringLiteral("&Undo"));
    const QString redoPrefix = lngOr(kLineRedoPrefix, QStringLiteral("&Redo"));
    QAction *undo = stack.createUndoAction(Edit3, undoPrefix);
    QAction *redo = stack.createRedoAction(Edit3, redoPrefix);
    undo->setShortcuts(withKeys(QKeySequence::keyBindings(QKeySequence::Undo), {Qt::CTRL | Qt::Key_Z}));
    redo->setShortcuts(withKeys(QKeySequence::keyBindings(QKeySequence::Redo),
                                {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}));
    for (auto [item, prefix, text] :
         {std::tuple{undo, undoPrefix, stack.undoText()}, std::tuple{redo, redoPrefix, stack.redoText()}}) {
        const auto bare = [item, prefix](const QString &stepName) {
            if (stepName.isEmpty())
                item->setText(bareItemText(prefix));
        };
        bare(text);
        connect(&stack, item == undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, item, bare);
    }
    QAction *place = Edit3->actions().value(0);
    Edit3->insertAction(Undo1 ? Undo1 : place, undo);
    Edit3->insertAction(Redo1 ? Redo1 : place, redo);
    delete Undo1;
    delete Redo1;
    Undo1 = undo;
    Redo1 = redo;
}
