#pragma once
// The printed trainee list: a right-to-left page with the school year and class as its title, a
// table of the trainees under Persian headings (repeated on every page) and page numbers, shown in
// a print preview from which it goes to a printer or to a PDF file.
#include <QString>

class QPagedPaintDevice;
class QPrinter;
class Recordset;

class TraineeListReport {
public:
    explicit TraineeListReport(Recordset &data) : m_data(data) {}

    // The preview, modal; its print button prints, and after a print that failed it stays open.
    void Show();
    // Lays the list out on the printer's pages, rows in the recordset's order, and draws them.
    // A print that failed is told, and false.
    bool Print(QPrinter *printer);

    // The preview's window name.
    static inline const QString WindowName = QStringLiteral("TraineeListReport");

private:
    // Draws the list on the device's pages; false when it could not be drawn on.
    bool Draw(QPagedPaintDevice &device);
    // The PDF the printer names, written here so each step is checked: opened, drawn, flushed, closed.
    bool PrintToFile(const QPrinter &printer);

    Recordset &m_data;
};
