#pragma once
// The several-line boxes that hold plain text. Whatever enters them from the clipboard or a drop is
// the offered plain text: some programs offer a text as Markdown first, which Qt would enter as
// formatted text (a table with its frames), holding other characters than the plain text counted
// against a box's limit, and storing the frame marks with the text.
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

template <class Box> class PlainPaste : public Box {
public:
    using Box::Box;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override {
        return source && source->hasText() && !source->text().isEmpty();
    }
    void insertFromMimeData(const QMimeData *source) override {
        QMimeData plain;
        if (source && source->hasText())
            plain.setText(source->text());
        Box::insertFromMimeData(&plain);
    }
};

using PlainTextBox = PlainPaste<QPlainTextEdit>;
// A text box without rich text.
using PlainTextEditBox = PlainPaste<QTextEdit>;
