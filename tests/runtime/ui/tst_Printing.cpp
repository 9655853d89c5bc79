#include <QFile>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "runtime/RuntimeError.h"
#include "runtime/ui/Printable.h"
#include "runtime/ui/PrintableGrid.h"
#include "runtime/ui/Printing.h"
#include "shell/ui/frmWorkWeek.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/PdfFile.h"
#include "tests/support/RecordingPrinter.h"

using qm::PrinterDialog;
using qm::PrinterMetrics;

namespace {

// The width of a blank in the printer's font, in twips: the test grids print in that font and
// keep a blank between a text and its cell's borders.
int32_t BlankTwips() { return qRound(QFontMetricsF(qm::PixelFont(qm::PrinterFont(), 1440)).horizontalAdvance(' ')); }

class TestGrid : public qm::PrintableGrid {
public:
    TestGrid(int32_t rows, std::vector<int32_t> widths) : rows_(rows), widths_(std::move(widths)) {}
    int32_t Rows() const override { return rows_; }
    int32_t Cols() const override { return static_cast<int32_t>(widths_.size()); }
    int32_t ColWidth(int32_t col) const override { return widths_[col]; }
    QFont CellFont() const override { return qm::PrinterFont(); }
    int32_t CellMargin() const override { return BlankTwips(); }
    std::string CellText(int32_t row, int32_t col) const override {
        return "R" + std::to_string(row) + "C" + std::to_string(col);
    }
    int16_t CellAlignment(int32_t, int32_t col) const override { return col == 0 ? 4 : 7; }

private:
    int32_t rows_;
    std::vector<int32_t> widths_;
};

// A grid of given texts; its cells are aligned by column.
class TextGrid : public qm::PrintableGrid {
public:
    TextGrid(std::vector<std::vector<std::string>> rows, std::vector<int16_t> alignments, std::vector<int32_t> widths)
        : rows_(std::move(rows)), alignments_(std::move(alignments)), widths_(std::move(widths)) {}
    int32_t Rows() const override { return static_cast<int32_t>(rows_.size()); }
    int32_t Cols() const override { return static_cast<int32_t>(widths_.size()); }
    int32_t ColWidth(int32_t col) const override { return widths_[col]; }
    QFont CellFont() const override { return qm::PrinterFont(); }
    int32_t CellMargin() const override { return BlankTwips(); }
    std::string CellText(int32_t row, int32_t col) const override { return rows_[row][col]; }
    int16_t CellAlignment(int32_t, int32_t col) const override { return alignments_[col]; }
    int32_t ColumnSpan(int32_t row, int32_t col) const override {
        const auto span = spans_.find({row, col});
        return span == spans_.end() ? 1 : span->second;
    }
    // The cell's text stands across `count` columns from it.
    void Span(int32_t row, int32_t col, int32_t count) { spans_[{row, col}] = count; }

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> spans_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int16_t> alignments_;
    std::vector<int32_t> widths_;
};

// A child window that File > Print can print.
class PrintableChild : public QWidget, public qm::Printable {
public:
    int16_t DefaultPrintOrientation() const override { return 2; }
    void PrintDocument() override { ++printed; }
    int printed = 0;
};

// The box drawn around where a text starts, on its page; a null rectangle when there is none.
QRectF CellAround(const qm::test::RecordingPrinter& printer, const qm::test::RecordingPrinter::Text& text) {
    QRectF cell;
    for (const qm::test::RecordingPrinter::Box& box : printer.Boxes())
        if (box.page == text.page && box.place.contains(text.left, text.baseline)) cell = box.place;
    return cell;
}

// The stretches a printed line may end after: words, cut after each hyphen and comma.
QStringList Stretches(const QString& text) {
    static const QRegularExpression after("(?<=[-,])|\\s+");
    return text.split(after, Qt::SkipEmptyParts);
}

}  // namespace

class tst_Printing : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString pdf_;
    bool confirm_ = true;
    std::vector<std::pair<PrinterDialog, QPageLayout::Orientation>> dialogs_;
    std::vector<int32_t> flags_;

private slots:
    void init() {
        pdf_ = folder_.filePath("out.pdf");
        QFile::remove(pdf_);
        dialogs_.clear();
        flags_.clear();
        confirm_ = true;
        qm::CurrentPrinter().setPageOrientation(QPageLayout::Portrait);
        qm::SetPrinterDialogRunner([this](PrinterDialog kind, QPrinter& printer, QWidget*, int32_t flags) {
            dialogs_.emplace_back(kind, printer.pageLayout().orientation());
            flags_.push_back(flags);
            if (!confirm_) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            return true;
        });
    }
    void cleanup() { qm::SetPrinterDialogRunner(nullptr); }

    void scalingIsTheLargerResolutionOverTheSmaller_data() {
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("printer");
        QTest::addColumn<double>("ratio");
        QTest::newRow("printer finer") << 96.0 << 600.0 << 6.25;
        QTest::newRow("screen finer") << 96.0 << 72.0 << 96.0 / 72.0;
        QTest::newRow("equal") << 300.0 << 300.0 << 1.0;
    }
    void scalingIsTheLargerResolutionOverTheSmaller() {
        QFETCH(double, screen);
        QFETCH(double, printer);
        QFETCH(double, ratio);
        double horizontal = 0, vertical = 0;
        qm::PrinterScaling(screen, screen, printer, printer, horizontal, vertical);
        QCOMPARE(horizontal, ratio);
        QCOMPARE(vertical, ratio);
    }
    void aResolutionOfZeroIsAnError() {
        double horizontal = 0, vertical = 0;
        try {
            qm::PrinterScaling(96, 96, 0, 600, horizontal, vertical);
            QFAIL("no error");
        } catch (const qm::RuntimeError& error) {
            QCOMPARE(error.Number(), qm::ErrorNumber::DivisionByZero);
        }
    }

    // A page 15000 high holds 36 rows of 360 between its title and its page number: the next
    // page down starts 36 rows further. A page 10000 wide holds the first two columns of 4000:
    // the next page across starts at the third.
    void pagesRunDownFirst() {
        const PrinterMetrics metrics{10000, 15000, 240};
        const TestGrid grid(80, {4000, 4000, 4000});
        const std::pair<int32_t, int32_t> expected[] = {{0, 0}, {0, 12960}, {8000, 0}, {8000, 12960}};
        for (int16_t page = 1; page <= 4; ++page) {
            int32_t x = -1, y = -1;
            qm::GridPageOffset(grid, page, 2, 2, metrics, x, y);
            QCOMPARE(std::make_pair(x, y), expected[page - 1]);
        }
    }

    void gridPageCount_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        // A page 10000 wide and 14400 high holds 35 rows 360 high: the heading row, the gap
        // after it and 33 more.
        QTest::newRow("no rows") << 0 << 9999 << 1 << 1;
        QTest::newRow("the heading row") << 1 << 9999 << 1 << 1;
        QTest::newRow("fills one page") << 34 << 9999 << 1 << 1;
        QTest::newRow("one row more") << 35 << 5000 << 1 << 2;
        QTest::newRow("exactly one page wide") << 34 << 10000 << 1 << 1;
        QTest::newRow("a twip wider than a page") << 34 << 10001 << 2 << 1;
        QTest::newRow("three high, two wide") << 100 << 15000 << 2 << 3;
        QTest::newRow("a column wider than a page") << 34 << 30000 << 2 << 1;
    }
    void gridPageCount() {
        QFETCH(int, rows);
        QFETCH(int, width);
        QFETCH(int, across);
        QFETCH(int, down);
        const TestGrid grid(rows, {width / 2, width - width / 2});
        int16_t pagesAcross = 0, pagesDown = 0;
        QCOMPARE(qm::GridPageCount(grid, PrinterMetrics{10000, 14400, 240}, pagesAcross, pagesDown), across * down);
        QCOMPARE(pagesAcross, across);
        QCOMPARE(pagesDown, down);
    }

    // The empty rows a plan grid ends in print only where they share a page with a row holding
    // a text: a page of nothing but empty rows is left out, and so is such a page between
    // pages of texts. Rows 1 to 33 fill the first page.
    void emptyRowsAtTheEndStartNoPage_data() {
        QTest::addColumn<QList<int>>("textRows");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("pages");
        QTest::newRow("the heading only") << QList<int>{} << 80 << 1 << 1;
        QTest::newRow("empty rows past page 1") << QList<int>{1, 10} << 60 << 1 << 1;
        QTest::newRow("page 1 full of texts, one empty row more") << QList<int>{33} << 35 << 1 << 1;
        QTest::newRow("a text on page 2") << QList<int>{1, 34} << 60 << 2 << 2;
        QTest::newRow("empty rows between texts stay") << QList<int>{1, 40} << 80 << 2 << 2;
        QTest::newRow("a page of empty rows between texts") << QList<int>{69} << 70 << 3 << 2;
    }
    void emptyRowsAtTheEndStartNoPage() {
        QFETCH(QList<int>, textRows);
        QFETCH(int, rows);
        QFETCH(int, down);
        QFETCH(int, pages);
        std::vector<std::vector<std::string>> texts(static_cast<size_t>(rows), {"", ""});
        texts[0] = {"Skill", "Resource"};
        for (int row : textRows) texts[static_cast<size_t>(row)][1] = "Row " + std::to_string(row);
        const TextGrid grid(texts, {1, 1}, {3000, 3000});
        int16_t pagesAcross = 0, pagesDown = 0;
        QCOMPARE(qm::GridPageCount(grid, PrinterMetrics{10000, 14400, 240}, pagesAcross, pagesDown), pages);
        QCOMPARE(pagesDown, down);
    }

    // Printed, the empty rows that share the last text's page fill it as a grid of all texts
    // would, and no page follows it; the page of only empty rows before it is no page.
    void emptyRowsPrintOnTheLastTextsPageOnly() {
        const int rows = 1000;
        qm::test::RecordingPrinter full;
        qm::PrintGrid(full, TestGrid(rows, {3000}), "Budget Plan");
        // The text is in the second row of page 3.
        int lastText = 0;
        for (const qm::test::RecordingPrinter::Text& text : full.Texts())
            if (text.page == 3 && text.text.startsWith('R') && lastText == 0) lastText = text.text.mid(1).chopped(2).toInt() + 1;
        QVERIFY(lastText > 0);
        std::vector<std::vector<std::string>> texts(rows, {""});
        texts[0] = {"Budget"};
        texts[static_cast<size_t>(lastText)] = {"The last text"};
        qm::test::RecordingPrinter printer;
        qm::PrintGrid(printer, TextGrid(texts, {1}, {3000}), "Budget Plan");
        const qm::test::RecordingPrinter::Text* last = printer.Find("The last text");
        QVERIFY(last);
        QCOMPARE(last->page, 2);
        auto boxesOnPage = [](const qm::test::RecordingPrinter& on, int page) {
            return std::count_if(on.Boxes().begin(), on.Boxes().end(), [&](const auto& box) { return box.page == page; });
        };
        QVERIFY(boxesOnPage(full, 4) > 0);
        QCOMPARE(boxesOnPage(printer, 2), boxesOnPage(full, 3));
        QCOMPARE(boxesOnPage(printer, 3), 0);
        QVERIFY(printer.Find("Page 2") && !printer.Find("Page 3"));
    }

    void aTallGridPrintsEveryPageItCounts() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        const TestGrid grid(200, {2000, 3000, 1500});
        int16_t across = 0, down = 0;
        const int16_t pages = qm::GridPageCount(grid, qm::MetricsOf(printer, qm::PrinterFont()), across, down);
        QVERIFY(down > 2);
        qm::PrintGrid(printer, grid, "Resource Plan");
        QCOMPARE(qm::test::PdfFile(pdf_).PageCount(), int(pages));
    }

    // A grid several pages high and two pages wide, its fourth column reaching past the first
    // page's width: every cell prints whole on exactly one page, inside the page's width, below
    // the title and above the page number. The fourth column starts the second tile across.
    void everyCellPrintsWholeOnOnePageBetweenTitleAndFooter() {
        qm::test::RecordingPrinter printer;
        const PrinterMetrics metrics = qm::MetricsOf(printer, qm::PrinterFont());
        const int32_t width = qRound((metrics.printableWidth - 800) / 3);
        const TestGrid grid(150, {width, width, width, 1600, width, width});
        int16_t across = 0, down = 0;
        const int16_t pages = qm::GridPageCount(grid, metrics, across, down);
        QCOMPARE(across, int16_t(2));
        QVERIFY(down >= 3);
        qm::PrintGrid(printer, grid, "Resource Plan");

        const QFontMetricsF font(qm::PrinterFont(), &printer);
        const double pageWidth = printer.pageRect(QPrinter::DevicePixel).width();
        std::map<int, double> titleBottom, footerTop;
        std::map<std::pair<int, int>, std::vector<int>> drawnOn;  // the pages each cell is drawn on
        const QRegularExpression cellText("^R(\\d+)C(\\d+)$");
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (text.text == "Resource Plan") titleBottom[text.page] = text.baseline + font.descent();
            if (text.text == QString("Page %1").arg(text.page)) footerTop[text.page] = text.baseline - font.ascent();
        }
        QCOMPARE(int(titleBottom.size()), int(pages));
        QCOMPARE(int(footerTop.size()), int(pages));
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            const QRegularExpressionMatch cell = cellText.match(text.text);
            if (!cell.hasMatch()) continue;
            drawnOn[{cell.captured(1).toInt(), cell.captured(2).toInt()}].push_back(text.page);
            const QRectF box = CellAround(printer, text);
            const QString where = QString("%1 on page %2").arg(text.text).arg(text.page);
            QVERIFY2(!box.isNull(), qPrintable(where));
            QVERIFY2(box.top() > titleBottom[text.page] && box.bottom() < footerTop[text.page],
                     qPrintable(QString("%1: its row runs from %2 to %3, the title ends at %4, the page number starts at %5")
                                    .arg(where).arg(box.top()).arg(box.bottom()).arg(titleBottom[text.page]).arg(footerTop[text.page])));
            QVERIFY2(box.left() >= 0 && box.right() <= pageWidth,
                     qPrintable(QString("%1: its cell runs from %2 to %3 across a page %4 wide")
                                    .arg(where).arg(box.left()).arg(box.right()).arg(pageWidth)));
            QVERIFY2(text.baseline - font.ascent() >= box.top() && text.baseline + font.descent() <= box.bottom(),
                     qPrintable(where));
        }
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col) {
                const std::vector<int>& pagesOfCell = drawnOn[{row, col}];
                QVERIFY2(pagesOfCell.size() == 1, qPrintable(QString("R%1C%2 is drawn %3 times").arg(row).arg(col).arg(pagesOfCell.size())));
                QCOMPARE((pagesOfCell.front() - 1) / down, col < 3 ? 0 : 1);
            }
    }

    // A heading spanning three columns, after a column of its own: where its columns fit on a
    // page they move to the next page together and it prints there once; where they are wider
    // than a page it prints on each page holding some of them, whole, once across those. No
    // text runs past a page's edge.
    void aSpanningHeadingPrintsWholeOnThePagesOfItsColumns_data() {
        QTest::addColumn<double>("width");  // of each column, in page widths
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<int>>("columns");  // that the heading's box spans on each page
        QTest::newRow("its columns fit a page") << 0.3 << QList<int>{2} << QList<int>{3};
        QTest::newRow("its columns are wider than a page") << 0.4 << QList<int>{1, 2} << QList<int>{1, 2};
    }
    void aSpanningHeadingPrintsWholeOnThePagesOfItsColumns() {
        QFETCH(double, width);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, columns);
        qm::test::RecordingPrinter printer;
        const int32_t colWidth = qRound(qm::MetricsOf(printer, qm::PrinterFont()).printableWidth * width);
        TextGrid grid({{"Identification", "Quantification", "", ""},
                       {"Event", "Probability", "Cost", "Schedule"},
                       {"Resignation", "20%", "$12000", "3 weeks"}},
                      {4, 4, 4, 4}, std::vector<int32_t>(4, colWidth));
        grid.Span(0, 1, 3);
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");

        const double pageWidth = printer.pageRect(QPrinter::DevicePixel).width();
        QList<int> headingPages, headingColumns;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            QVERIFY2(text.left >= 0 && text.Right() <= pageWidth,
                     qPrintable(QString("\"%1\" on page %2 runs from %3 to %4 across a page %5 wide")
                                    .arg(text.text).arg(text.page).arg(text.left).arg(text.Right()).arg(pageWidth)));
            if (text.text != "Quantification") continue;
            const QRectF box = CellAround(printer, text);
            QVERIFY(!box.isNull());
            QVERIFY(qAbs(text.left + text.width / 2 - box.center().x()) < 2);
            headingPages << text.page;
            headingColumns << qRound(box.width() / printer.resolution() * 1440 / colWidth);
        }
        QCOMPARE(headingPages, pages);
        QCOMPARE(headingColumns, columns);
    }

    // A text in a column wider than the page prints whole: on the column's first page where it
    // fits there, else run on across the pages of its column, broken between its words (a word
    // longer than a page between its letters), each piece inside the page's width. Every word of
    // it is found in the PDF, and so is the column after it.
    void aTextWiderThanThePagePrintsWholeAcrossThePages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("width");  // of its column, in page widths
        QTest::addColumn<int>("pages");     // the pages its column takes
        const QString event = "The lead back-end developer resigns half way through construction of the booking engine, "
                              "the team loses its only expert in the scheduling rules of the clinics, and the remaining "
                              "developers need four weeks to learn the code before the integration tests can start again";
        QTest::newRow("left, on three pages") << event << 1 << 2.6 << 3;
        QTest::newRow("centred") << event << 4 << 2.6 << 3;
        QTest::newRow("right") << event << 7 << 2.6 << 3;
        QTest::newRow("its column a little wider than a page") << event << 1 << 1.05 << 3;
        QTest::newRow("a word longer than a page") << "Read " + QString("abcdefghij").repeated(30) + " first" << 1 << 1.5 << 4;
        QTest::newRow("fits the first page") << "Resignation of the lead developer" << 7 << 1.5 << 1;
        const QString sixtyWords = event + ", and the clinics wait for their new booking screens while the sponsor asks for a plan";
        QTest::newRow("60 words centred") << sixtyWords << 4 << 2.5 << 4;
        QTest::newRow("60 words right") << sixtyWords << 7 << 2.5 << 4;
        // Three lists, each starting a number further on, so that where the first page's room
        // ends falls inside a number in one at least.
        for (const int first : {1, 2, 3}) {
            QStringList numbers;
            for (int task = first; task < first + 60; ++task) numbers << QString::number(task);
            QTest::newRow(qPrintable(QString("a list of tasks from %1 without a blank").arg(first))) << numbers.join(',') << 1 << 1.5 << 2;
        }
    }
    void aTextWiderThanThePagePrintsWholeAcrossThePages() {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(double, width);
        QFETCH(int, pages);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        const PrinterMetrics metrics = qm::MetricsOf(printer, qm::PrinterFont());
        const TextGrid grid({{"No", "Event", "Cost"}, {"1", text.toStdString(), "$1500"}, {"2", "Flu", "$20"}},
                            {4, static_cast<int16_t>(alignment), 7}, {800, qRound(metrics.printableWidth * width), 1200});
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");

        const qm::test::PdfFile pdf(pdf_);
        QCOMPARE(pdf.PageCount(), 2 + pages);
        QStringList printed;  // the texts of the event's pages, in order
        for (const qm::test::PdfFile::Text& drawn : pdf.Texts())
            if (drawn.text != "Risks/Opportunities Plan" && !drawn.text.startsWith("Page ")) printed << drawn.text;
        // No word, nor an item of a list written without blanks, is broken on paper.
        const QRegularExpression between("[ ,]");
        QStringList printedItems;
        for (const QString& piece : printed) printedItems << piece.split(between, Qt::SkipEmptyParts);
        for (const QString& item : text.split(between, Qt::SkipEmptyParts))
            QVERIFY2(item.size() > 40 || printedItems.contains(item),
                     qPrintable(QString("\"%1\" is not printed whole; printed: %2").arg(item, printed.join(" | "))));
        for (const QString& word : text.split(' '))
            QVERIFY2(word.size() > 40 || std::any_of(printed.begin(), printed.end(), [&](const QString& piece) { return piece.split(' ').contains(word); }),
                     qPrintable(QString("\"%1\" is not printed whole; printed: %2").arg(word, printed.join(" | "))));
        // Its pieces, page after page, hold all of it.
        QString pieces;
        for (const QString& piece : printed)
            if (piece.size() > 3 && text.contains(piece)) pieces += piece;
        QCOMPARE(pieces.remove(' '), QString(text).remove(' '));
        QVERIFY(printed.contains("$1500") && printed.contains("Flu"));
        for (const QString& piece : printed) QVERIFY2(!piece.endsWith(QChar(0x2026)), qPrintable(piece));

        // Every piece lies inside its page's width, a blank from its edges.
        qm::test::RecordingPrinter recording;
        qm::PrintGrid(recording, grid, "Risks/Opportunities Plan");
        const double pageWidth = recording.pageRect(QPrinter::DevicePixel).width();
        const double blank = QFontMetricsF(qm::PrinterFont(), &recording).horizontalAdvance(' ');
        for (const qm::test::RecordingPrinter::Text& drawn : recording.Texts())
            QVERIFY2(drawn.left >= blank - 2 && drawn.Right() <= pageWidth - blank + 2,
                     qPrintable(QString("\"%1\" on page %2 runs from %3 to %4 across a page %5 wide")
                                    .arg(drawn.text).arg(drawn.page).arg(drawn.left).arg(drawn.Right()).arg(pageWidth)));
        // A text run on across the pages reads on from one page to the next: every piece starts
        // at the left margin, whatever the column's alignment.
        const double margin = grid.CellMargin() * recording.resolution() / 1440.0;
        if (pages > 1)
            for (const qm::test::RecordingPrinter::Text& drawn : recording.Texts())
                if (drawn.text.size() > 3 && text.contains(drawn.text))
                    QVERIFY2(qAbs(drawn.left - margin) < 2, qPrintable(QString("\"%1\" on page %2 starts at %3, its margin at %4")
                                                                         .arg(drawn.text).arg(drawn.page).arg(drawn.left).arg(margin)));
    }

    // However long a text in a column wider than a page, its last word prints: the pages its
    // column takes are counted with the room a page leaves between the cell's margins, the room
    // its pieces are cut to. Texts grow a letter at a time past one and two pages' room.
    void aRunOnTextAlwaysPrintsItsLastWord_data() {
        QTest::addColumn<double>("width");  // of its column, in page widths
        QTest::newRow("a little wider than a page") << 1.02;
        QTest::newRow("one and a half pages") << 1.5;
        QTest::newRow("a little narrower than two pages") << 1.98;
        QTest::newRow("a little wider than two pages") << 2.02;
        QTest::newRow("three pages") << 3.0;
    }
    void aRunOnTextAlwaysPrintsItsLastWord() {
        QFETCH(double, width);
        qm::test::RecordingPrinter printer;
        const PrinterMetrics metrics = qm::MetricsOf(printer, qm::PrinterFont());
        const QFontMetricsF measure(qm::PixelFont(qm::PrinterFont(), 1440));
        const QString words = QString("Kick-off requirements design database services screens migration manuals tests ").repeated(12);
        // The lengths around one and two pages' room, a letter at a time.
        QList<int> lengths;
        for (const int pages : {1, 2}) {
            int around = 1;
            while (measure.horizontalAdvance(words.left(around)) < metrics.printableWidth * pages) ++around;
            for (int length = around - 14; length <= around + 4; ++length) lengths << length;
        }
        for (const int length : lengths) {
            const QString text = words.left(length).trimmed() + " END";
            const TextGrid grid({{"No", "Event"}, {"1", text.toStdString()}}, {4, 1}, {800, qRound(metrics.printableWidth * width)});
            qm::test::RecordingPrinter recording;
            qm::PrintGrid(recording, grid, "Risks/Opportunities Plan");
            QStringList printed;
            for (const qm::test::RecordingPrinter::Text& drawn : recording.Texts()) printed << drawn.text;
            QVERIFY2(std::any_of(printed.begin(), printed.end(), [](const QString& piece) { return piece.endsWith(" END") || piece == "END"; }),
                     qPrintable(QString("%1 letters: %2").arg(length).arg(printed.join(" | "))));
        }
    }

    // Every page printed holds a cell's text: a tile of the grid that holds only empty boxes (the
    // lower rows of columns empty there, the parts of a wide column its short texts leave
    // empty) is no page, and the pages are numbered without a gap.
    void everyPrintedPageHoldsACellsText_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        for (const auto& [size, name] : {std::pair{QPageSize::A5, "A5"}, {QPageSize::A6, "A6"}})
            for (const auto& [orientation, way] : {std::pair{QPageLayout::Portrait, "portrait"}, {QPageLayout::Landscape, "landscape"}})
                QTest::newRow(qPrintable(QString("%1 %2").arg(name, way))) << int(size) << int(orientation);
    }
    void everyPrintedPageHoldsACellsText() {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
        printer.setPageOrientation(QPageLayout::Orientation(orientation));
        const PrinterMetrics metrics = qm::MetricsOf(printer, qm::PrinterFont());
        // Three entries at the top, a total at the bottom in the middle column only, and a
        // column wider than the page holding short texts.
        std::vector<std::vector<std::string>> rows(40, {"", "", "", ""});
        rows[0] = {"Event", "Cost", "Note", "Action"};
        for (size_t entry = 1; entry <= 3; ++entry) rows[entry] = {"Event " + std::to_string(entry), "$100", "short", ""};
        rows.back()[1] = "$300";
        const int32_t column = qRound(metrics.printableWidth * 0.6);
        const TextGrid grid(rows, {1, 7, 1, 1}, {column, column, qRound(metrics.printableWidth * 1.5), column});
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");

        const qm::test::PdfFile pdf(pdf_);
        std::map<int, QStringList> cellTexts;
        QList<int> numbers;
        for (const qm::test::PdfFile::Text& drawn : pdf.Texts()) {
            if (drawn.text.startsWith("Page ")) numbers << drawn.text.mid(5).toInt();
            else if (drawn.text != "Risks/Opportunities Plan") cellTexts[drawn.page] << drawn.text;
        }
        for (int page = 1; page <= pdf.PageCount(); ++page) {
            QVERIFY2(!cellTexts[page].isEmpty(), qPrintable(QString("page %1 of %2 holds no cell's text").arg(page).arg(pdf.PageCount())));
            QCOMPARE(numbers.value(page - 1), page);
        }
        for (const char* text : {"Event 3", "$300", "Action", "short"})
            QVERIFY2(std::any_of(cellTexts.begin(), cellTexts.end(), [&](const auto& page) { return page.second.contains(text); }), text);
    }

    // The grid's texts are drawn in the printer's font as wide as they were measured, so each
    // sits where it was placed: title and page number centred on the page, a right-aligned cell
    // ending one blank before its right border, a centred one centred, a left one starting one
    // blank after its left border.
    void gridTextsSitWhereTheyWereMeasured() {
        qm::test::RecordingPrinter printer;
        const TextGrid grid({{"Cost", "Left heading", "Centre heading"},
                             {"$12,345,678.90", "Wages", "Week 12"},
                             {"$7.00", "Overheads of the whole project", "W"}},
                            {7, 1, 4}, {3000, 4000, 2500});
        qm::PrintGrid(printer, grid, "Budget Plan");

        // The printer's font at its size in points, measured in the printer's pixels.
        const QFontMetricsF font(qm::PrinterFont(), &printer);
        const double blank = font.horizontalAdvance(' ');
        const double pageWidth = printer.pageRect(QPrinter::DevicePixel).width();
        enum Place { PageCentre, CellRight, CellLeft, CellCentre };
        const std::pair<QString, Place> cases[] = {
            {"Budget Plan", PageCentre}, {"Page 1", PageCentre},
            {"Cost", CellRight},         {"$12,345,678.90", CellRight},
            {"$7.00", CellRight},        {"Left heading", CellLeft},
            {"Wages", CellLeft},         {"Overheads of the whole project", CellLeft},
            {"Centre heading", CellCentre}, {"Week 12", CellCentre},
            {"W", CellCentre},
        };
        for (const auto& [text, place] : cases) {
            const qm::test::RecordingPrinter::Text* drawn = printer.Find(text);
            QVERIFY2(drawn, qPrintable(text));
            const double width = font.horizontalAdvance(text);
            // Within a few of the printer's 1200 pixels per inch: glyphs are rounded to whole
            // pixels of the size they are laid out at.
            const double near = 2 + width * 0.005;
            QVERIFY2(qAbs(drawn->width - width) < near, qPrintable(QString("%1 is drawn %2 wide, measured %3").arg(text).arg(drawn->width).arg(width)));
            const QRectF cell = CellAround(printer, *drawn);
            QVERIFY2(place == PageCentre || !cell.isNull(), qPrintable(text));
            const double left = place == PageCentre ? pageWidth / 2 - width / 2
                                : place == CellRight ? cell.right() - blank - width
                                : place == CellLeft  ? cell.left() + blank
                                                     : cell.center().x() - width / 2;
            QVERIFY2(qAbs(drawn->left - left) < near, qPrintable(QString("%1 starts at %2, not %3").arg(text).arg(drawn->left).arg(left)));
        }
    }

    // On every paper, a text wider than its cell goes on over further lines inside it: every
    // word of it printed whole, between the cell's borders and margins (a word wider than its
    // column is the one broken, between its letters, its pieces still all of it), a joined word
    // broken after a hyphen, a list after a comma. Its row grows for every cell of the row; a
    // row whose texts fit keeps the fixed height, and a grid whose texts all fit prints its rows
    // where it always has. No row runs under the title or the page number, and the pages are
    // numbered without a gap.
    void aCellTextPrintsWholeInsideItsCell_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        for (const auto& [size, name] : {std::pair{QPageSize::A4, "A4"}, {QPageSize::Letter, "Letter"}, {QPageSize::A5, "A5"}})
            for (const auto& [orientation, way] : {std::pair{QPageLayout::Portrait, "portrait"}, {QPageLayout::Landscape, "landscape"}})
                QTest::newRow(qPrintable(QString("%1 %2").arg(name, way))) << int(size) << int(orientation);
    }
    void aCellTextPrintsWholeInsideItsCell() {
        QFETCH(int, size);
        QFETCH(int, orientation);
        // The demo course's resource plan's longest names in its Resource column, a budget entry
        // of 150 characters, a word longer than its week's column, and joined words.
        const std::string entry = "Stakeholder Interviews with every clinic manager, the reception staff and the physiotherapists "
                                  "of the eleven clinics, before the booking design starts";
        QCOMPARE(int(entry.size()), 150);
        // The entry stands at the budget tree's second level, indented by its blanks.
        const std::string indent(10, ' ');
        const std::vector<std::vector<std::string>> longRows = {
            {"Technical Writing", "Mirela Constantin", indent + entry, "40"},
            {"Database Engineering", "Rosalind Achterberg", "Data migration", "Rescheduling"},
            {"Testing", "Felix Norrington", "Appointment-reminder-text-interfaces", "57,58,59,60"},
            {"Testing", "Samuel Adeyemi", "Follow-up", "2"},
            {"Payments", "Viktor Halloran", "Card payments", ""},
        };
        const std::vector<int32_t> widths{2300, 1600, 3000, 700};
        const std::vector<int16_t> alignments{1, 1, 1, 4};
        std::vector<std::vector<std::string>> rows{{"Skill", "Resource", "Work Breakdown Structure", "W1"}};
        for (int round = 0; round < 8; ++round) rows.insert(rows.end(), longRows.begin(), longRows.end());
        const TextGrid grid(rows, alignments, widths);

        auto onPaper = [&](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
            printer.setPageOrientation(QPageLayout::Orientation(orientation));
        };
        QPrinter pdfPrinter(QPrinter::HighResolution);
        pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter.setOutputFileName(pdf_);
        onPaper(pdfPrinter);
        qm::PrintGrid(pdfPrinter, grid, "Resource Plan");
        qm::test::RecordingPrinter printer;
        onPaper(printer);
        qm::PrintGrid(printer, grid, "Resource Plan");

        // Read back from the PDF: every word of every cell whole, or broken only after its
        // hyphens and commas; a word wider than its column whole across its pieces.
        const qm::test::PdfFile pdf(pdf_);
        QStringList printed;
        QList<int> numbers;
        for (const qm::test::PdfFile::Text& drawn : pdf.Texts()) {
            if (drawn.text.startsWith("Page ")) numbers << drawn.text.mid(5).toInt();
            else printed << drawn.text;
        }
        QVERIFY(pdf.PageCount() > 1);
        for (int page = 1; page <= pdf.PageCount(); ++page) QCOMPARE(numbers.value(page - 1), page);
        QStringList printedStretches;
        for (const QString& line : printed) printedStretches << Stretches(line);
        const QFontMetricsF measure(qm::PixelFont(qm::PrinterFont(), 1440));
        for (size_t col = 0; col < widths.size(); ++col) {
            const double room = widths[col] - 2.0 * BlankTwips();
            for (const auto& row : longRows) {
                const QString text = QString::fromStdString(row[col]);
                for (const QString& stretch : Stretches(text)) {
                    // Its pieces are drawn one after another.
                    if (measure.horizontalAdvance(stretch) > room) {
                        QVERIFY2(printed.join("").contains(stretch), qPrintable(QString("\"%1\" is not printed; printed: %2").arg(stretch, printed.join(" | "))));
                        continue;
                    }
                    QVERIFY2(printedStretches.contains(stretch),
                             qPrintable(QString("\"%1\" of \"%2\" is not printed whole; printed: %3").arg(stretch, text, printed.join(" | "))));
                }
            }
        }
        for (const QString& line : printed) QVERIFY2(!line.endsWith(QChar(0x2026)), qPrintable(line));

        // Where each text lies: inside its cell's box, a blank from its borders, below the
        // title and above the page number.
        const QFontMetricsF font(qm::PrinterFont(), &printer);
        const double blank = font.horizontalAdvance(' ');
        const double rowHeight = 1.5 * qm::MetricsOf(printer, qm::PrinterFont()).blankHeight * printer.resolution() / 1440.0;
        std::map<int, double> titleBottom, footerTop;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (text.text == "Resource Plan") titleBottom[text.page] = text.baseline + font.descent();
            if (text.text == QString("Page %1").arg(text.page)) footerTop[text.page] = text.baseline - font.ascent();
        }
        // Each cell's lines, in order, as they read on from one line to the next.
        std::map<std::tuple<int, double, double>, QString> cellTexts;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (text.text == "Resource Plan" || text.text.startsWith("Page ")) continue;
            const QRectF box = CellAround(printer, text);
            const QString where = QString("\"%1\" on page %2").arg(text.text).arg(text.page);
            QVERIFY2(!box.isNull(), qPrintable(where));
            QVERIFY2(text.left >= box.left() + blank - 2 && text.Right() <= box.right() - blank + 2,
                     qPrintable(QString("%1 runs from %2 to %3 in a cell from %4 to %5")
                                    .arg(where).arg(text.left).arg(text.Right()).arg(box.left()).arg(box.right())));
            QVERIFY2(text.baseline - font.ascent() >= box.top() - 1 && text.baseline + font.descent() <= box.bottom() + 1, qPrintable(where));
            QVERIFY2(box.top() > titleBottom[text.page] && box.bottom() < footerTop[text.page], qPrintable(where));
            if (QString::fromStdString(entry).contains(text.text.trimmed()) && text.text.trimmed().size() > 3)
                QVERIFY2(text.text.startsWith(QString::fromStdString(indent)) && text.text[indent.size()] != ' ',
                         qPrintable(QString("\"%1\" does not keep the entry's indent").arg(text.text)));
            QString& cell = cellTexts[{text.page, box.left(), box.top()}];
            cell += (cell.isEmpty() || cell.endsWith('-') || cell.endsWith(',') ? "" : " ") + text.text;
        }
        // Every cell's text whole, its pieces in order (a word broken between letters aside).
        QStringList wholeTexts;
        for (const auto& [place, text] : cellTexts) wholeTexts << text;
        for (const auto& row : longRows)
            for (const std::string& cellText : row) {
                const QString text = QString::fromStdString(cellText);
                if (text.isEmpty()) continue;
                QVERIFY2(std::any_of(wholeTexts.begin(), wholeTexts.end(), [&](const QString& cell) { return QString(cell).remove(' ') == QString(text).remove(' '); }),
                         qPrintable(QString("\"%1\" is not printed whole in one cell; cells: %2").arg(text, wholeTexts.join(" | "))));
            }
        // The boxes of a row all as high as its highest text needs; the heading row, whose texts
        // fit, at the fixed height.
        std::map<std::pair<int, double>, std::set<double>> rowHeights;
        for (const qm::test::RecordingPrinter::Box& box : printer.Boxes()) rowHeights[{box.page, box.place.top()}].insert(qRound(box.place.height() * 10) / 10.0);
        for (const auto& [row, heights] : rowHeights)
            QVERIFY2(heights.size() == 1, qPrintable(QString("a row on page %1 at %2 has cells of %3 heights").arg(row.first).arg(row.second).arg(heights.size())));
        const qm::test::RecordingPrinter::Text* heading = printer.Find("Skill");
        QVERIFY(heading);
        QVERIFY(qAbs(CellAround(printer, *heading).height() - rowHeight) < 1);
        QVERIFY(std::any_of(rowHeights.begin(), rowHeights.end(), [&](const auto& row) { return *row.second.begin() > 2 * rowHeight; }));

        // Texts that fit print as they always have: the same rows, at the fixed height, on the
        // pages the fixed height gives them.
        std::vector<std::vector<std::string>> shortRows(rows.size(), {"Testing", "Felix", "Design", "2"});
        shortRows[0] = rows[0];
        const TextGrid fitting(shortRows, alignments, widths);
        qm::test::RecordingPrinter plain;
        onPaper(plain);
        qm::PrintGrid(plain, fitting, "Resource Plan");
        const PrinterMetrics metrics = qm::MetricsOf(plain, qm::PrinterFont());
        int16_t across = 0, down = 0;
        const int16_t pages = qm::GridPageCount(fitting, metrics, across, down);
        const int perPage = int(std::floor((metrics.printableHeight - 720 - 720 - 1.5 * metrics.blankHeight) / (1.5 * metrics.blankHeight)));
        QCOMPARE(int(down), (int(shortRows.size()) + 1 + perPage - 1) / perPage);
        QCOMPARE(int(pages), down * across);
        const double toPixels = plain.resolution() / 1440.0;
        for (const qm::test::RecordingPrinter::Box& box : plain.Boxes()) {
            const double slot = (box.place.top() / toPixels - 720 - 1.5 * metrics.blankHeight) / (1.5 * metrics.blankHeight);
            QVERIFY2(qAbs(slot - qRound(slot)) < 0.01 && qAbs(box.place.height() / toPixels - 1.5 * metrics.blankHeight) < 1,
                     qPrintable(QString("a box at %1, %2 high").arg(box.place.top() / toPixels).arg(box.place.height() / toPixels)));
        }
    }

    // A row higher than a page: each page holds as many of its lines as fit between the title
    // and the page number, and the rest goes on down the next; a row that fits a page is never
    // cut, so it starts a new page whole where the last has no room left, while a higher one
    // starts on the page of the rows before it. A text of N words in
    // a column one word wide takes N lines.
    void aRowHigherThanAPageGoesOnDownThePages_data() {
        QTest::addColumn<int>("extraLines");  // beyond the most a page holds
        QTest::newRow("a line less than a page holds") << -1;
        QTest::newRow("as many as a page holds") << 0;
        QTest::newRow("a line more") << 1;
        QTest::newRow("two pages and a half") << -1000;
    }
    void aRowHigherThanAPageGoesOnDownThePages() {
        QFETCH(int, extraLines);
        qm::test::RecordingPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setPageOrientation(QPageLayout::Landscape);
        const PrinterMetrics metrics = qm::MetricsOf(printer, qm::PrinterFont());
        const int perPage = int(std::floor((metrics.printableHeight - 1440 - 1.5 * metrics.blankHeight) / (1.5 * metrics.blankHeight)));
        const double rest = (metrics.printableHeight - 1440 - 1.5 * metrics.blankHeight - perPage * 1.5 * metrics.blankHeight) * 2 / metrics.blankHeight;
        const int mostLines = (3 * perPage + std::min(2, int(std::floor(rest))) - 1) / 2;
        const int lines = extraLines == -1000 ? mostLines * 5 / 2 : mostLines + extraLines;
        QStringList words;
        for (int line = 1; line <= lines; ++line) words << QString("Line%1").arg(line, 3, 10, QChar('0'));
        const QFontMetricsF measure(qm::PixelFont(qm::PrinterFont(), 1440));
        const int32_t width = qCeil(measure.horizontalAdvance("Line000") + 2 * BlankTwips() + 10);
        const TextGrid grid({{"No", "Event"}, {"1", words.join(' ').toStdString()}, {"2", "Flu"}}, {4, 1}, {800, width});
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");

        const QFontMetricsF font(qm::PrinterFont(), &printer);
        std::map<int, double> titleBottom, footerTop;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (text.text == "Risks/Opportunities Plan") titleBottom[text.page] = text.baseline + font.descent();
            if (text.text.startsWith("Page ")) footerTop[text.page] = text.baseline - font.ascent();
        }
        QStringList printed;
        std::set<int> pages;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (!text.text.startsWith("Line")) continue;
            printed << text.text;
            pages.insert(text.page);
            const QRectF box = CellAround(printer, text);
            QVERIFY2(!box.isNull() && box.top() > titleBottom[text.page] && box.bottom() < footerTop[text.page] &&
                         text.baseline + font.descent() <= box.bottom() + 1,
                     qPrintable(QString("%1 on page %2").arg(text.text).arg(text.page)));
        }
        QCOMPARE(printed, words);
        QCOMPARE(int(pages.size()), (lines + mostLines - 1) / mostLines);
        // A row that fits a page is not cut: it leaves the heading's page; a higher one starts
        // under the heading.
        QCOMPARE(printer.Find("Line001")->page, lines > mostLines ? 1 : 2);
        QVERIFY(printer.Find("Flu"));
    }


    // A text holding line breaks prints each of its lines on a line of its own inside its cell,
    // one below the other, in a column that holds them whole and in one that runs them on; no
    // line break is drawn as part of a line.
    void aTextHoldingLineBreaksPrintsItsLinesApart_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("each line fits") << 4000;
        QTest::newRow("the lines run on") << 1800;
    }
    void aTextHoldingLineBreaksPrintsItsLinesApart() {
        QFETCH(int, width);
        const TextGrid grid({{"No", "Action"}, {"1", "Kick-off meeting\nRequirements sign-off\r\nDesign"}, {"2", "Flu"}}, {4, 1}, {800, width});
        qm::test::RecordingPrinter printer;
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");
        QStringList printed;
        double baseline = 0;
        QRectF cell;
        for (const qm::test::RecordingPrinter::Text& text : printer.Texts()) {
            if (text.text == "Risks/Opportunities Plan" || text.text.startsWith("Page ") || QStringList{"No", "Action", "1", "2", "Flu"}.contains(text.text)) continue;
            QVERIFY2(!text.text.contains('\n') && !text.text.contains('\r'), qPrintable(text.text));
            QVERIFY2(text.baseline > baseline, qPrintable(text.text));
            baseline = text.baseline;
            if (cell.isNull()) cell = CellAround(printer, text);
            QCOMPARE(CellAround(printer, text), cell);
            printed << text.text;
        }
        QCOMPARE(printed.join(' '), QString("Kick-off meeting Requirements sign-off Design"));
        QVERIFY(printed.contains("Design"));
        QVERIFY(printer.Find("Flu"));
    }

    // On every paper, a text holding tabs or line breaks prints every word whole inside its own
    // cell and on the paper. A tab stands as a blank, measured as it is drawn: a text holding one
    // that fits prints as it is, short words between tabs wrap inside their narrow week column
    // rather than run over the next weeks' figures, and a text after a tab wraps inside its cell,
    // or runs on across the pages of a column wider than a page, without running off the paper. A
    // budget entry keeps its indent on the lines after its line break, and in a column wider than
    // a page the lines of a text stand one under another on every page.
    void aTextHoldingTabsOrLineBreaksPrintsEveryWordInsideItsCell_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        const QString event = "The lead back-end developer resigns half way through construction of the booking engine, "
                              "and the remaining developers need four weeks to learn the code of every site";
        const std::tuple<const char*, int, QString> cases[] = {
            {"a tab in a text that fits", 0, "Dana\tLund"},
            {"tabs between short words", 2, "A\tB\tC\tD\tE"},
            {"a tab before a long name", 0, "Lead\tRosalind Achterberg-Vos"},
            {"tabs in a text wider than a page", 4, "Risk:\t\t" + event},
            {"a budget entry with a line break", 1,
             "          Stakeholder Interviews\nwith every clinic manager, the reception staff and the physiotherapists of the eleven clinics"},
            {"line breaks in a column wider than a page", 4, "Resignation of the lead developer\n" + event + "\r\nFour weeks late"},
        };
        for (const auto& [name, column, text] : cases)
            for (const auto& [size, paper] : {std::pair{QPageSize::A4, "A4"}, {QPageSize::Letter, "Letter"}, {QPageSize::A5, "A5"}})
                for (const auto& [orientation, way] : {std::pair{QPageLayout::Portrait, "portrait"}, {QPageLayout::Landscape, "landscape"}})
                    QTest::newRow(qPrintable(QString("%1, %2 %3").arg(name, paper, way))) << column << text << int(size) << int(orientation);
    }
    void aTextHoldingTabsOrLineBreaksPrintsEveryWordInsideItsCell() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, orientation);
        auto onPaper = [&](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::PageSizeId(size)));
            printer.setPageOrientation(QPageLayout::Orientation(orientation));
        };
        qm::test::RecordingPrinter recording;
        onPaper(recording);
        const PrinterMetrics metrics = qm::MetricsOf(recording, qm::PrinterFont());
        // A resource plan's name and week columns beside a budget tree's column and a risk's
        // event column, the last wider than a page.
        constexpr int wide = 4;
        std::vector<std::vector<std::string>> rows = {{"Resource", "Work Breakdown Structure", "W1", "W2", "Event"},
                                                      {"Tove Lund", "     Design", "40", "40", "Flu"},
                                                      {"Dana O'Neil", "     Testing", "8", "16", "Pilot clinic"}};
        rows[1][static_cast<size_t>(column)] = text.toStdString();
        const TextGrid grid(rows, {1, 1, 4, 4, 1}, {1600, 3000, 1100, 700, qRound(metrics.printableWidth * 1.3)});
        qm::PrintGrid(recording, grid, "Risks/Opportunities Plan");
        QPrinter pdfPrinter(QPrinter::HighResolution);
        pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter.setOutputFileName(pdf_);
        onPaper(pdfPrinter);
        qm::PrintGrid(pdfPrinter, grid, "Risks/Opportunities Plan");

        // On the paper: every word of every cell read back from the PDF, whole or broken only
        // after its hyphens and commas, each text starting on its page.
        const qm::test::PdfFile pdf(pdf_);
        const double pageWidth = recording.pageRect(QPrinter::DevicePixel).width();
        QStringList printed;
        for (const qm::test::PdfFile::Text& drawn : pdf.Texts()) {
            printed << Stretches(drawn.text);
            QVERIFY2(drawn.start.x() >= 0 && drawn.start.x() < pageWidth,
                     qPrintable(QString("\"%1\" starts at %2 on a page %3 wide").arg(drawn.text).arg(drawn.start.x()).arg(pageWidth)));
        }
        for (const auto& row : rows)
            for (const std::string& cell : row)
                for (const QString& stretch : Stretches(QString::fromStdString(cell)))
                    QVERIFY2(printed.contains(stretch), qPrintable(QString("\"%1\" is not on the paper; printed: %2").arg(stretch, printed.join(" | "))));

        // Inside its own cell: each text drawn inside a box, a blank from its side borders, and
        // the texts of each box, in the order drawn, make up one cell's text. In the column wider
        // than a page, the pieces of each line of a text, page after page, make up that line and
        // stand on the line of the box it has in the text.
        const QFontMetricsF font(qm::PrinterFont(), &recording);
        const double blank = font.horizontalAdvance(' ');
        const double toPixels = recording.resolution() / 1440.0;
        const double lineHeight = metrics.blankHeight * toPixels;
        const double ascent = QFontMetricsF(qm::PixelFont(qm::PrinterFont(), 1440)).ascent() * toPixels;
        const QString indent = text.left(text.indexOf(QRegularExpression("[^ ]")));
        const QString runOn = text.simplified();
        std::map<std::tuple<int, double, double>, QString> boxTexts;  // by page, left and top
        std::map<std::pair<double, int>, QString> wideLines;          // by top and line
        for (const qm::test::RecordingPrinter::Text& drawn : recording.Texts()) {
            if (drawn.text == "Risks/Opportunities Plan" || drawn.text == QString("Page %1").arg(drawn.page)) continue;
            const QRectF box = CellAround(recording, drawn);
            const QString where = QString("\"%1\" on page %2").arg(drawn.text).arg(drawn.page);
            QVERIFY2(!box.isNull(), qPrintable(where + " is in no cell"));
            QVERIFY2(drawn.left >= box.left() + blank - 2 && drawn.Right() <= box.right() - blank + 2 && box.left() >= -1 && box.right() <= pageWidth + 1,
                     qPrintable(QString("%1 runs from %2 to %3 in a cell from %4 to %5 on a page %6 wide")
                                    .arg(where).arg(drawn.left).arg(drawn.Right()).arg(box.left()).arg(box.right()).arg(pageWidth)));
            QVERIFY2(drawn.baseline - font.ascent() >= box.top() - 1 && drawn.baseline + font.descent() <= box.bottom() + 1, qPrintable(where));
            if (!indent.isEmpty() && drawn.text.trimmed().size() > 3 && runOn.contains(drawn.text.trimmed()))
                QVERIFY2(drawn.text.startsWith(indent) && drawn.text[indent.size()] != ' ', qPrintable(where + " does not keep the entry's indent"));
            if (box.width() > pageWidth - 2)
                wideLines[{box.top(), qRound((drawn.baseline - box.top() - ascent) / lineHeight - 0.25)}] += drawn.text;
            else
                boxTexts[{drawn.page, box.left(), box.top()}] += drawn.text;
        }
        static const QRegularExpression blanks("\\s"), lineBreak("\\r\\n|\\n|\\r");
        QStringList drawnTexts, cellTexts;
        for (const auto& [box, texts] : boxTexts) drawnTexts << QString(texts).remove(blanks);
        for (const auto& [line, texts] : wideLines) drawnTexts << QString(texts).remove(blanks);
        for (const auto& row : rows)
            for (int col = 0; col < grid.Cols(); ++col) {
                const QString cell = QString::fromStdString(row[static_cast<size_t>(col)]);
                for (const QString& line : col == wide ? cell.split(lineBreak) : QStringList{cell}) cellTexts << QString(line).remove(blanks);
            }
        cellTexts.removeAll("");
        drawnTexts.sort();
        cellTexts.sort();
        QCOMPARE(drawnTexts, cellTexts);
    }

    void theWorkWeekPrintsItsStatusText() {
        qm::frmWorkWeek window;
        for (int line = 1; line <= 5; ++line) window.PostToHistory("Line " + std::to_string(line));
        window.findChild<QPushButton*>("btnPrint")->click();
        QCOMPARE(flags_, std::vector<int32_t>{qm::PrintNoSelection});
        QCOMPARE(qm::test::PdfFile(pdf_).PageCount(), 1);

        for (int line = 6; line <= 300; ++line) window.PostToHistory("Line " + std::to_string(line));
        window.findChild<QPushButton*>("btnPrint")->click();
        const int pagesFor300 = qm::test::PdfFile(pdf_).PageCount();
        QVERIFY(pagesFor300 > 1);
        for (int line = 301; line <= 600; ++line) window.PostToHistory("Line " + std::to_string(line));
        window.findChild<QPushButton*>("btnPrint")->click();
        QVERIFY(qAbs(qm::test::PdfFile(pdf_).PageCount() - 2 * pagesFor300) <= 1);

        // A cancelled dialog prints nothing.
        QFile::remove(pdf_);
        confirm_ = false;
        window.findChild<QPushButton*>("btnPrint")->click();
        QVERIFY(!QFile::exists(pdf_));
    }

    void filePrintOffersTheActiveWindowsOrientation() {
        qm::test::AppTestSession session;
        qm::frmApp app;
        auto* child = new PrintableChild;
        app.MdiArea()->addSubWindow(child)->setWindowTitle("Reports");
        app.show();
        child->show();
        app.MdiArea()->setActiveSubWindow(app.MdiArea()->subWindowList().front());

        confirm_ = false;
        app.Menus().mnuPrintItem->trigger();
        QCOMPARE(dialogs_.back().second, QPageLayout::Landscape);
        QCOMPARE(child->printed, 0);
        // Cancelled: the printer keeps its orientation.
        QCOMPARE(qm::CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);

        confirm_ = true;
        app.Menus().mnuPrintItem->trigger();
        QCOMPARE(child->printed, 1);
        QCOMPARE(flags_.back(), 0);
        QVERIFY(session.prompter.Questions().empty());
    }

    void pageSetupRunsItsDialog() {
        qm::test::AppTestSession session;
        qm::frmApp app;
        app.Menus().mnuPageSetupItem->trigger();
        QCOMPARE(dialogs_.size(), size_t{1});
        QCOMPARE(dialogs_.front().first, PrinterDialog::PageSetup);
    }
};

QTEST_MAIN(tst_Printing)
#include "tst_Printing.moc"
