// The printed trainee list of 100, 1,000 and 10,000 trainees, to a PDF file, against plain QPainter
// rows of the same fields drawn into the same kind of PDF writer: the columns measured once, each cell
// laid out right to left and wrapped to its column, the rows paged under the headings with page
// numbers. Also times the print preview opening on the screen. Prints each pair's times and their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <deque>

#include "RatioReporter.h"
#include "platform/Bindings.h"
#include "platform/Db.h"
#include "platform/Recordset.h"
#include "shell/Module1.h"
#include "shell/SharedDatabase.h"
#include "trainees/KaramoozTexts.h"
#include "trainees/TraineeListReport.h"

namespace {
// Each size is one benchmark argument, and each size gets its own class table, so the three runs
// never read each other's rows.
const int64_t Sizes[] = {100, 1000, 10000};
// The benchmarks share this connection. main opens it and fills every class before any benchmark
// runs, so the filling is never timed.
QSqlDatabase g_db;
// This points at main's temporary directory. Every iteration of both PDF benchmarks writes the
// same list.pdf there, replacing the last one.
QTemporaryDir *g_dir = nullptr;

// 100 maps to class "1", 1000 to "2", and any other count to "3", so 10000 reads and fills class
// "3".
QString classOf(int64_t trainees) { return QString::number(trainees == 100 ? 1 : trainees == 1000 ? 2 : 3); }

// Field values come from the row number i, so the data is the same on every run. For i = 3 the
// values are ID 4, names[3], families[21 % 6 = 3], father names[15 % 6 = 3], codemeli 1000000000 +
// 3 × 7919 = 1000023757, ShSH "1003", and day 04. The gender alternates on odd and even i, and
// codmeli is 0913 followed by i padded to seven digits.
void fillClass(int64_t trainees) {
    static const QStringList names = {QStringLiteral("آرین"), QStringLiteral("فاطمه‌زهرا"), QStringLiteral("علی"),
                                      QStringLiteral("هستی"), QStringLiteral("محمدرضا"), QStringLiteral("نرگس")};
    static const QStringList families = {QStringLiteral("رضایی"), QStringLiteral("کریمی"), QStringLiteral("احمدی"),
                                         QStringLiteral("موسوی"), QStringLiteral("جعفری"), QStringLiteral("توکلی")};
    static const QStringList streets = {QStringLiteral("اصفهان، خیابان نظر شرقی، کوچه یاس، پلاک "),
                                        QStringLiteral("اصفهان، خیابان هزارجریب، کوچه ۱۴، پلاک "),
                                        QStringLiteral("اصفهان، خیابان کاوه، کوچه گلستان، پلاک ")};
    // All inserts of one class go through a single transaction, committed after the last row.
    Db::Transaction transaction(g_db);
    const QString insert = QStringLiteral("INSERT INTO ") +
                           Db::QuoteIdent(SharedDatabase::TraineeTableName(classOf(trainees))) +
                           QStringLiteral(" (ID, Name, Family, fathername, clase, codemeli, ShSH, Sabtdate, Jensiyat, "
                                          "BirthDate, codmeli, Address) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < trainees; ++i)
        Db::Exec(g_db, insert,
                 {i + 1, names[i % names.size()], families[i * 7 % families.size()], names[i * 5 % names.size()],
                  QStringLiteral("سوم"), 1000000000LL + i * 7919LL, QString::number(1000 + i),
                  QStringLiteral("2024-08-%1").arg(i % 28 + 1, 2, 10, QChar(u'0')),
                  i % 2 ? QStringLiteral("پسر") : QStringLiteral("دختر"), QStringLiteral("1397/02/14"),
                  QStringLiteral("0913%1").arg(i, 7, 10, QChar(u'0')),
                  streets[i % streets.size()] + QString::number(i % 90 + 1)});
    transaction.Commit();
}

// The whole class is read once, before the timed loop, so each benchmark times only the printing
// of rows already in memory.
void openClass(Recordset &rows, int64_t trainees) {
    rows.Open(g_db, QStringLiteral("SELECT * FROM ") + Db::QuoteIdent(SharedDatabase::TraineeTableName(classOf(trainees))));
}

// Both PDF benchmarks use this same landscape setup, so the program's print and the plain print
// write to equal pages.
void toPdf(QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(g_dir->filePath(QStringLiteral("list.pdf")));
}

void Program(benchmark::State &state) {
    Recordset rows;
    openClass(rows, state.range(0));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer);
        TraineeListReport(rows).Print(&printer);
    }
}

// What a careful hand-written print does: the same fields, right to left, wrapped in their columns.
void PlainRows(benchmark::State &state) {
    // fields, headings and shares are parallel arrays by column. Column 0 is the rightmost.
    static const char *fields[] = {"ID",         "Jensiyat", "Name",     "Family",  "clase",   "ShSH",
                                   "BirthDate",  "fathername", "codemeli", "Address", "Sabtdate"};
    static const QStringList headings = {QStringLiteral("رديف"), QStringLiteral("جنسيت"), QStringLiteral("نام"),
                                         QStringLiteral("نام خانوادگي"), QStringLiteral("کلاس"),
                                         QStringLiteral("شماره شناسنامه"), QStringLiteral("تاريخ تولد"),
                                         QStringLiteral("نام پدر"), QStringLiteral("کد ملي"), QStringLiteral("نشاني"),
                                         QStringLiteral("تاريخ ثبت نام")};
    // The shares add up to 1.00 (0.04 + 0.05 + … + 0.09), so the last edge lands exactly on the
    // left margin.
    static const qreal shares[] = {0.04, 0.05, 0.09, 0.11, 0.05, 0.09, 0.08, 0.09, 0.09, 0.22, 0.09};
    constexpr int Columns = 11;
    Recordset rows;
    openClass(rows, state.range(0));
    for (auto _ : state) {
        // The PDF written as the program writes it: a PDF writer on a file of its own, set up as the
        // printer's PDF would be.
        QPrinter setup(QPrinter::HighResolution);
        toPdf(setup);
        QFile file(setup.outputFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("the PDF could not be opened");
        QPdfWriter printer(&file);
        // The printer's resolution and page layout are copied, so the page rectangle and fonts
        // measure as they would on the printer.
        printer.setResolution(setup.resolution());
        printer.setPageLayout(setup.pageLayout());
        QPainter painter(&printer);
        const qreal dpi = printer.resolution();
        const QRectF page = printer.pageLayout().paintRectPixels(int(dpi));
        // margin is one centimetre and padding is three points, both in device pixels. At 1200 dpi
        // these are about 472 and 50.
        const qreal margin = dpi / 2.54, padding = dpi * 3 / 72;
        // The font is bound to the PDF device, so every metric and layout below is in the writer's
        // pixels, not the screen's.
        const QFont body(QFont(QStringLiteral("Noto Sans Arabic"), 9), &printer);
        QFont bold(body);
        bold.setBold(true);
        const qreal line = QFontMetricsF(body, &printer).height();
        // bottom keeps two lines free at the foot of each page for the page number.
        const qreal right = page.width() - margin, bottom = page.height() - margin - 2 * line;
        // Edges run from right to left. edges[c] is column c's right side and edges[c + 1] its
        // left side. On a 10000-pixel usable width, column 0 spans from right to right − 400.
        qreal edges[Columns + 1] = {right};
        for (int c = 0; c < Columns; ++c)
            edges[c + 1] = edges[c] - (right - margin) * shares[c];
        int column[Columns];
        // Field positions are looked up once per print, not once per cell.
        for (int c = 0; c < Columns; ++c)
            column[c] = rows.FieldIndex(QLatin1String(fields[c]));
        QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A deque grows without moving its elements, which matters because QTextLayout cannot be
        // copied. One layout per column is reused for every row.
        std::deque<QTextLayout> cells;
        for (int c = 0; c < Columns; ++c)
            cells.emplace_back(QString(), body, &printer).setTextOption(option);
        // Each line gets the column's width less padding on both sides, and lines stack downward.
        // The returned height includes the top and bottom padding.
        const auto layOut = [&](QTextLayout &layout, const QString &text, int c) {
            layout.setText(text);
            layout.beginLayout();
            qreal height = 0;
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(edges[c] - edges[c + 1] - 2 * padding);
                l.setPosition(QPointF(0, height));
                height += l.height();
            }
            layout.endLayout();
            return height + 2 * padding;
        };
        // Each cell is drawn from its column's left edge plus padding. A rule is drawn under the
        // row, and vertical lines at all twelve edges.
        const auto drawRow = [&](std::deque<QTextLayout> &row, qreal y, qreal height) {
            for (int c = 0; c < Columns; ++c)
                row[c].draw(&painter, QPointF(edges[c + 1] + padding, y + padding));
            painter.drawLine(QLineF(edges[Columns], y + height, right, y + height));
            for (qreal x : edges)
                painter.drawLine(QLineF(x, y, x, y + height));
        };
        // Headings are laid out once per print in bold, and the row height is the tallest heading.
        std::deque<QTextLayout> headingCells;
        qreal headingHeight = 0;
        for (int c = 0; c < Columns; ++c) {
            headingCells.emplace_back(QString(), bold, &printer).setTextOption(option);
            headingHeight = std::max(headingHeight, layOut(headingCells[c], headings[c], c));
        }
        int pageNumber = 1;
        qreal y = margin;
        painter.setFont(QFont(QFont(QStringLiteral("Noto Sans Arabic"), 14, QFont::Bold), &printer));
        painter.drawText(QRectF(margin, y, right - margin, 2 * line), Qt::AlignCenter, QStringLiteral("ليست کارآموزان"));
        painter.setFont(QFont(QFont(QStringLiteral("Noto Sans Arabic"), 11), &printer));
        // U+2068 and U+2069 are the Unicode first-strong isolate and pop-isolate marks. They keep
        // the year text's own direction from mixing with the right-to-left line around it.
        painter.drawText(QRectF(margin, y + 2 * line, right - margin, 2 * line), Qt::AlignCenter,
                         QStringLiteral("سال تحصيلي ") + QChar(0x2068) + Module1::SelectedYearText + QChar(0x2069) +
                             QStringLiteral("      کلاس ") + Module1::SelectedClassName);
        painter.setFont(body);
        // The title and subtitle take two lines each, so the table starts four lines below the
        // margin.
        y += 4 * line;
        // headingRow draws the top rule and the headings, then moves y below them. It is called
        // again on each new page.
        const auto headingRow = [&] {
            painter.drawLine(QLineF(edges[Columns], y, right, y));
            drawRow(headingCells, y, headingHeight);
            y += headingHeight;
        };
        headingRow();
        // Every cell of a row is laid out before anything is drawn, because the page break depends
        // on the row's tallest cell.
        for (int r = 0; r < rows.RecordCount(); ++r) {
            qreal height = 0;
            for (int c = 0; c < Columns; ++c) {
                const QVariant value = rows.ValueAt(r, column[c]);
                // The last column, Sabtdate, is formatted by KaramoozTexts::RegistrationDateText.
                // Every other field uses the shared display text.
                height = std::max(height, layOut(cells[c], c == Columns - 1 ? KaramoozTexts::RegistrationDateText(value)
                                                                            : Bindings::DisplayText(value),
                                                 c));
            }
            // When the row would cross bottom, the current page's number is drawn in the footer
            // strip and a new page starts at the margin with the headings. The row is then drawn
            // there.
            if (y + height > bottom) {
                painter.drawText(QRectF(margin, bottom, right - margin, 2 * line), Qt::AlignCenter,
                                 QString::number(pageNumber++));
                printer.newPage();
                y = margin;
                headingRow();
            }
            drawRow(cells, y, height);
            y += height;
        }
        // The last page's number is drawn after the final row.
        painter.drawText(QRectF(margin, bottom, right - margin, 2 * line), Qt::AlignCenter, QString::number(pageNumber));
    }
}

// The preview as the list opens it, until its first page is on the screen.
void Preview(benchmark::State &state) {
    Recordset rows;
    openClass(rows, state.range(0));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        // The preview is built around a new printer each iteration, as the list opens it,
        // landscape and right to left.
        QPrintPreviewDialog preview(&printer);
        preview.setLayoutDirection(Qt::RightToLeft);
        TraineeListReport report(rows);
        // The report is captured by reference, and it lives until the end of the iteration, past
        // the dialog's close.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter *to) { report.Print(to); });
        preview.show();
        QCoreApplication::processEvents();
        // Grabbing the dialog renders it into a pixmap, so the first page's painting falls inside
        // the timed iteration.
        benchmark::DoNotOptimize(preview.grab());
        preview.close();
    }
}

// Each size becomes an argument, and times are reported in milliseconds, the unit the ratio table
// prints.
void sizes(benchmark::internal::Benchmark *b) {
    for (int64_t trainees : Sizes)
        b->Arg(trainees);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(Program)->Apply(sizes);
BENCHMARK(PlainRows)->Apply(sizes);
// The preview runs once per size. Its name therefore ends in "/iterations:1", which main looks up
// below.
BENCHMARK(Preview)->Apply(sizes)->Iterations(1);

} // namespace

// The QApplication exists before any benchmark, because fonts, painters and the preview dialog
// need it.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    const QString path = dir.filePath(QStringLiteral("tellumo.dll"));
    SharedDatabase::CreateFile(path, QStringLiteral("1234"));
    g_db = SharedDatabase::OpenFile(path, QStringLiteral("bench"));
    for (int64_t trainees : Sizes)
        fillClass(trainees);
    // The plain print's subtitle reads these two globals.
    Module1::SelectedYearText = QStringLiteral("90-1389");
    Module1::SelectedClassName = QStringLiteral("سوم");

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-28s %12s %12s %8s\n", "trainees", "program ms", "plain ms", "ratio");
    for (int64_t trainees : Sizes) {
        // The same argument text is appended to both benchmark names, and its first character is
        // dropped for the row's label.
        const std::string args = Arg(trainees);
        reporter.PrintRatio(args.substr(1), "Program" + args, "PlainRows" + args);
    }
    std::printf("\n%-28s %12s\n", "trainees", "preview ms");
    for (int64_t trainees : Sizes) {
        const auto preview = reporter.times.find("Preview/" + std::to_string(trainees) + "/iterations:1");
        if (preview != reporter.times.end())
            std::printf("%-28s %12.3f\n", std::to_string(trainees).c_str(), preview->second);
    }
    // The connection is closed and the global handle released before removeDatabase. Qt's
    // removeDatabase expects no QSqlDatabase still to hold the connection.
    g_db.close();
    g_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    benchmark::Shutdown();
    return 0;
}
