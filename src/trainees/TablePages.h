#pragma once
// A right-to-left table over the pages of a printer or a PDF: title lines at the top of the first
// page, the headings at the top of every page, each row as tall as its tallest cell (long texts
// wrap), and the page number at the foot. A row taller than a page goes on over the next pages, all
// its cells broken between the same lines. The page is set up first, every cell is laid out once,
// and each page draws only its own rows, so the work grows in step with the rows.
#include <QFont>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <limits>

class QPagedPaintDevice;
class QPainter;
class QTextLayout;

class TablePages {
public:
    struct Column {
        QString heading;
        // A text the column always holds on one line (a national code, a date); empty for none.
        QString widest;
        // The column's part of the width left once every column has room for its heading and widest text.
        qreal share = 0;
    };
    struct TitleLine {
        QString text;
        qreal pointSize = 0;
        bool bold = false;
    };

    TablePages(QPagedPaintDevice &device, QList<Column> columns, QList<TitleLine> title);
    ~TablePages();
    TablePages(const TablePages &) = delete;
    TablePages &operator=(const TablePages &) = delete;

    // Draws the rows on the pages of the device's page range; cell(row, column) gives each text.
    // Returns the number of pages laid out, 0 when the device could not be drawn on.
    int Print(int rows, const std::function<QString(int row, int column)> &cell);

private:
    // The part of a row's text that a page holds: the lines from `from` to `to` (heights in the row's
    // text, below its top padding), as deep as its deepest line.
    struct Part {
        qreal to;
        qreal depth;
    };

    int drawPages(QPainter &painter, int rows, const std::function<QString(int row, int column)> &cell);
    qreal layOut(QTextLayout &layout, const QString &text, qreal width) const;
    qreal layOutRow(std::deque<QTextLayout> &cells, const std::function<QString(int)> &text) const;
    Part partIn(const std::deque<QTextLayout> &cells, qreal from, qreal room) const;
    // Draws the lines that start from `from` and before `to`, the first of them at the row's top.
    void drawRow(QPainter &painter, std::deque<QTextLayout> &cells, qreal top, qreal from = 0,
                 qreal to = std::numeric_limits<qreal>::max()) const;
    void drawText(QPainter &painter, const QTextLayout &layout, const QPointF &top, qreal from = 0,
                  qreal to = std::numeric_limits<qreal>::max()) const;
    void drawPageNumber(QPainter &painter, int page) const;
    void drawGrid(QPainter &painter, const QList<qreal> &rowEdges) const;

    QPagedPaintDevice &m_device;
    QList<Column> m_columns;
    QFont m_body;
    QFont m_bold;
    // Device pixels of the printer: the page's content area and each column's right and left edges.
    qreal m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_footer = 0;
    qreal m_padding = 0, m_rule = 0;
    QList<qreal> m_edges;
    std::deque<QTextLayout> m_title;
    QList<qreal> m_titleTops;
    std::deque<QTextLayout> m_headings;
    qreal m_titleHeight = 0, m_headingHeight = 0;
    // A print preview records the page and replays its texts laid out afresh from the left.
    bool m_recorded = false;
};
