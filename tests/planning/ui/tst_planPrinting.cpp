#include <QPrinter>
#include <QTabWidget>
#include <QtTest>
#include <map>
#include <tuple>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/EducationPlanLineItem.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/Risk.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/frmPlanning.h"
#include "runtime/ui/PrintableGrid.h"
#include "runtime/ui/Printing.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/PdfFile.h"
#include "tests/support/RecordingPrinter.h"

using namespace qm;
using test::PlanningOnFixture;

namespace {

std::shared_ptr<Risk> NewRisk(const std::string& event, const std::string& action) {
    auto risk = std::make_shared<Risk>();
    risk->SetEventId(event);
    risk->SetProbability(40);
    risk->SetCostImpact(1500);
    risk->SetAction(action);
    return risk;
}

// An event long enough that the risks plan's event column, widened to show it, is wider than
// an A4 page.
const std::string kLongEvent =
    "The lead back-end developer resigns half way through construction of the booking engine, the team loses "
    "its only expert in the scheduling rules of the eleven clinics, and the remaining developers need four "
    "weeks to learn the code before the integration tests can start again";

// The texts of the printed pages other than their title (each plan's ends in " Plan") and page
// number, by page.
std::map<int, QStringList> CellTextsByPage(const test::PdfFile& pdf) {
    std::map<int, QStringList> pages;
    for (int page = 1; page <= pdf.PageCount(); ++page) pages[page];
    for (const test::PdfFile::Text& text : pdf.Texts())
        if (!text.text.endsWith(" Plan") && !text.text.startsWith("Page ")) pages[text.page] << text.text;
    return pages;
}

}  // namespace

// The plans print what their grids show: a text that widened its column past the page runs on
// across the pages, and every page printed holds some of the plan.
class tst_planPrinting : public QObject {
    Q_OBJECT

    QString pdf_;

    // Prints the tab's plan on the program's printer to a PDF of the page size and orientation.
    test::PdfFile Print(PlanningOnFixture& p, int tab, QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
        p.window->GetTabControl()->setCurrentIndex(tab);
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(orientation);
        p.window->PrintDocument();
        return test::PdfFile(pdf_);
    }

private slots:
    void initTestCase() { pdf_ = QString::fromStdString(test::TestTempDir()) + "/plan.pdf"; }
    void cleanup() { CurrentPrinter().setPageSize(QPageSize(QPageSize::A4)); }

    // Each grid that widens its columns to their texts, given a text that makes a column wider
    // than the page: every word of it is printed whole.
    void aTextWiderThanThePagePrintsAllItsWords_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        const QString tasks = [] {
            QStringList ids;
            for (int task = 1; task <= 140; ++task) ids << QString::number(task);
            return ids.join(' ');
        }();
        QTest::newRow("risks, an event") << int(frmPlanning::RisksTab) << QString::fromStdString(kLongEvent);
        QTest::newRow("risks, an action") << int(frmPlanning::RisksTab) << "Ask the clinics for a pilot week, " + QString::fromStdString(kLongEvent);
        QTest::newRow("resources, a week's tasks") << int(frmPlanning::ResourcesTab) << tasks;
        QTest::newRow("education, a worker") << int(frmPlanning::EducationTab) << "Worker " + QString::fromStdString(kLongEvent);
    }
    void aTextWiderThanThePagePrintsAllItsWords() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        PlanningOnFixture p;
        const std::string words = text.toStdString();
        if (QTest::currentDataTag() == QString("risks, an event")) p.f.project->RisksPlan()->Add(NewRisk(words, "Hire"));
        if (QTest::currentDataTag() == QString("risks, an action")) p.f.project->RisksPlan()->Add(NewRisk("Resignation", words));
        if (tab == frmPlanning::ResourcesTab) p.PlanRows().Item(1)->WeekNumItem(2)->SetTask(words);
        if (tab == frmPlanning::EducationTab) {
            auto line = std::make_shared<EducationPlanLineItem>();
            line->SetCourseNum(1);
            line->SetWeekNum(6);
            line->SetResourceName(words);
            p.f.project->EducationPlan()->Add(line);
        }
        ShowPlanning(p.area, p.f.project);
        const test::PdfFile pdf = Print(p, tab, QPageSize::A4, QPageLayout::Portrait);
        QStringList printed;
        for (const auto& [page, texts] : CellTextsByPage(pdf)) printed << texts;
        for (const QString& word : text.split(' '))
            QVERIFY2(std::any_of(printed.begin(), printed.end(), [&](const QString& piece) { return piece.split(' ').contains(word); }),
                     qPrintable(QString("\"%1\" is not printed whole; printed: %2").arg(word, printed.join(" | "))));
    }

    // A risks plan of three entries, and each of the other plans, on A5 and A6 in both
    // orientations: every page printed holds a text of the plan.
    void everyPageHoldsAText_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        const std::pair<int, const char*> tabs[] = {{frmPlanning::BudgetTab, "budget"},
                                                    {frmPlanning::ResourcesTab, "resources"},
                                                    {frmPlanning::RisksTab, "risks"},
                                                    {frmPlanning::EducationTab, "education"},
                                                    {frmPlanning::StakeholdersTab, "stakeholders"}};
        for (const auto& [tab, name] : tabs)
            for (const auto& [size, paper] : {std::pair{QPageSize::A5, "A5"}, {QPageSize::A6, "A6"}})
                for (const auto& [orientation, way] : {std::pair{QPageLayout::Portrait, "portrait"}, {QPageLayout::Landscape, "landscape"}})
                    QTest::newRow(qPrintable(QString("%1, %2 %3").arg(name, paper, way))) << tab << int(size) << int(orientation);
    }
    void everyPageHoldsAText() {
        QFETCH(int, tab);
        QFETCH(int, size);
        QFETCH(int, orientation);
        PlanningOnFixture p;
        for (const char* event : {"Resignation", "Flu", "Pilot clinic"}) p.f.project->RisksPlan()->Add(NewRisk(event, "Hire"));
        ShowPlanning(p.area, p.f.project);
        const test::PdfFile pdf = Print(p, tab, QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation));
        QVERIFY(pdf.PageCount() > 0);
        for (const auto& [page, texts] : CellTextsByPage(pdf))
            QVERIFY2(!texts.isEmpty(), qPrintable(QString("page %1 of %2 holds only empty boxes").arg(page).arg(pdf.PageCount())));
    }

    // Texts holding tabs or line breaks, as the plans can hold them, print every word inside
    // their own cells: an event and an action holding tabs on the risks plan, a worker's name
    // holding a tab in the resource plan's narrow Resource column, and a budget entry holding a
    // line break, which keeps its level's indent on its next line.
    void aTextHoldingTabsOrLineBreaksPrintsInsideItsCell_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::newRow("risks, an event") << int(frmPlanning::RisksTab) << "A\tB\tC\tD\tE";
        QTest::newRow("risks, an action") << int(frmPlanning::RisksTab) << "Hire\ta\tcontractor\tfor\tevery\tsite";
        QTest::newRow("resources, a name") << int(frmPlanning::ResourcesTab) << "Lead\tRosalind Achterberg";
        QTest::newRow("budget, an entry") << int(frmPlanning::BudgetTab) << "Team recognition\nfor every worker of the eleven clinics";
    }
    void aTextHoldingTabsOrLineBreaksPrintsInsideItsCell() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        PlanningOnFixture p;
        const std::string typed = text.toStdString();
        const QString tag = QTest::currentDataTag();
        if (tag == "risks, an event") p.f.project->RisksPlan()->Add(NewRisk(typed, "Hire"));
        if (tag == "risks, an action") p.f.project->RisksPlan()->Add(NewRisk("Resignation", typed));
        if (tab == frmPlanning::ResourcesTab) p.PlanRows().Item(1)->SetResourceName(typed);
        if (tab == frmPlanning::BudgetTab) p.Recognition().SetDescriptor(typed);
        ShowPlanning(p.area, p.f.project);
        static const QRegularExpression blanks("\\s+");
        const QStringList words = text.split(blanks);

        // On the paper: every word read back from the PDF.
        QStringList printed;
        for (const auto& [page, texts] : CellTextsByPage(Print(p, tab, QPageSize::A4, QPageLayout::Portrait)))
            for (const QString& piece : texts) printed << piece.split(blanks, Qt::SkipEmptyParts);
        for (const QString& word : words)
            QVERIFY2(printed.contains(word), qPrintable(QString("\"%1\" is not on the paper; printed: %2").arg(word, printed.join(" | "))));

        // Inside its own cell: every text drawn inside a box, its margin from the side borders,
        // and the pieces drawn in the box of the text's first word make up the text.
        const QTableWidget* grids[] = {p.Budget(), p.Plan(), p.window->Risks()->Grid()};
        const auto& grid = dynamic_cast<const PrintableGrid&>(*grids[tab]);
        test::RecordingPrinter recording;
        PrintGrid(recording, grid, "Plan");
        const double margin = grid.CellMargin() * recording.resolution() / 1440.0;
        const double pageWidth = recording.pageRect(QPrinter::DevicePixel).width();
        std::map<std::tuple<int, double, double>, QString> boxTexts;  // by page, left and top
        QString indent;
        for (const test::RecordingPrinter::Text& drawn : recording.Texts()) {
            if (drawn.text == "Plan" || drawn.text.startsWith("Page ")) continue;
            QRectF box;
            for (const test::RecordingPrinter::Box& cell : recording.Boxes())
                if (cell.page == drawn.page && cell.place.contains(drawn.left, drawn.baseline)) box = cell.place;
            const QString where = QString("\"%1\" on page %2").arg(drawn.text).arg(drawn.page);
            QVERIFY2(!box.isNull(), qPrintable(where + " is in no cell"));
            QVERIFY2(drawn.left >= box.left() + margin - 2 && drawn.Right() <= box.right() - margin + 2 && box.right() <= pageWidth + 1,
                     qPrintable(QString("%1 runs from %2 to %3 in a cell from %4 to %5").arg(where).arg(drawn.left).arg(drawn.Right()).arg(box.left()).arg(box.right())));
            QString& inBox = boxTexts[{drawn.page, box.left(), box.top()}];
            inBox += drawn.text;
            if (drawn.text.trimmed().startsWith(words.front()) && indent.isEmpty()) indent = drawn.text.left(drawn.text.indexOf(words.front()));
            // The lines of a budget entry all keep its level's indent.
            if (tab == frmPlanning::BudgetTab && text.simplified().contains(drawn.text.trimmed()) && drawn.text.trimmed().size() > 3)
                QVERIFY2(drawn.text.startsWith(indent) && drawn.text[indent.size()] != ' ', qPrintable(where + " does not keep the entry's indent"));
        }
        QVERIFY2(std::any_of(boxTexts.begin(), boxTexts.end(), [&](const auto& box) { return QString(box.second).remove(blanks) == QString(text).remove(blanks); }),
                 qPrintable(QString("no cell holds \"%1\" whole").arg(text)));
        if (tab == frmPlanning::BudgetTab) QVERIFY2(!indent.isEmpty(), "the entry has no indent");
    }
};

QTEST_MAIN(tst_planPrinting)
#include "tst_planPrinting.moc"
