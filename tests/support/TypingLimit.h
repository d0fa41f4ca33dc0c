#pragma once
// The typing limit of an editable box, tried as a user tries it.
class QWidget;

// For a one-line or several-line box of the given limit, shown and editable:
// - typing and pasting at the start, in the middle and at the end of a full box (by key or by the
//   box's menu) change none of the characters there, the cursor stays where the typing was, and the
//   box's undo still takes back the typing before;
// - a paste that fits only in part enters its beginning where it is pasted, and is a step of the
//   box's undo of its own;
// - an input method's commit that replaces characters before the cursor has their room;
// - a several-line box counts a pasted Windows line end as the one break that it holds;
// - a text that the program puts in, longer than the limit, shows whole; deleting in it works and
//   typing adds nothing to it.
void ExpectTypingLimit(QWidget *box, int limit);
