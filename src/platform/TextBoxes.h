#pragma once
// The text boxes of a right-to-left window.
class QWidget;

namespace TextBoxes {
// Every one-line box of the window whose layout leaves its alignment as it comes puts its text at the
// right edge, digits too: a box on its own would follow its text's direction, so that "12" stood at
// the left of a box where Persian stands at the right.
void AlignRight(QWidget *window);
// Every several-line box of the window breaks a line the one way, Shift+Enter as Enter: the line
// separator that Shift+Enter would enter stays in the text as a character, so what the box stores
// would hold a break that no other line break of the program is.
void BreakLinesAsEnter(QWidget *window);
} // namespace TextBoxes
