// Accelerator letters of menu captions: one letter of its own for every caption of a menu or menu bar.
#pragma once
#include <QString>
#include <QStringList>

// Gives every caption an accelerator ("&" before a letter) that no other caption in the list uses.
// A caption keeps its own marked letter unless an earlier caption already uses it; otherwise it gets
// the first free letter or digit that starts a word, else the first free one anywhere, else none.
// Letters compare without case; "&&" stays a literal ampersand; empty captions stay empty.
QStringList withUniqueAccelerators(const QStringList &captions);

// The caption as shown, without its accelerator mark ("&&" becomes "&").
QString withoutAccelerator(const QString &caption);
