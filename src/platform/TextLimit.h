#pragma once
// The typing limit of an entry box. As the old edit boxes did, it limits typing: what is typed,
// pasted or dropped beyond it is refused where it is entered, the text already in the box never
// changes and the cursor stays at the place of the typing. A text that the program puts into a box
// shows whole, however long; a user can still delete in it, and typing adds nothing to it while it
// is at or over the limit. Limits count characters, not UTF-16 units, so a limit never takes half a
// character (and a stored text is valid UTF-8).
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace TextLimit {
// The number of characters of text (a surrogate pair is one).
int Characters(const QString &text);
// The first limit characters of text.
QString Left(const QString &text, int limit);
// Every one-line box of the window that has a maximum length keeps it as its typing limit.
void CountCharacters(QWidget *window);
// A several-line box that takes at most limit characters of typing.
void Install(QPlainTextEdit *box, int limit);
// The limit of a box in characters; 0 when it has none.
int Of(const QWidget *box);
// Enters text at the box's cursor, in place of its selection, as typing does: only as much of it as
// the box's limit leaves room for.
void Enter(QWidget *box, const QString &text);
} // namespace TextLimit
