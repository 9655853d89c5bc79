// The resource plan's week columns fit their texts after every change, as a window opened afresh
// on the same plan shows them: a long task list widens its week, and the week narrows again
// once the list is gone.
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/frmPlanning.h"
#include "tests/planning/ui/PlanningOnFixture.h"

using namespace qm;
using test::ClickCell;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

constexpr int kWeek = 2;

// One change made in the week cell dialog: the option chosen and, for tasks, the list typed.
struct Change {
    int option;
    QString tasks;
};

// Opens the first row's week cell, chooses the option, types the list and presses Enter.
void MakeChange(PlanningOnFixture& p, const Change& change) {
    WhenDialogShows([change](QDialog& dialog) {
        QRadioButton* option = test::Option(dialog, change.option);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        if (change.option == 3) {
            auto* box = dialog.findChild<QLineEdit*>("txtTask");
            box->selectAll();
            QTest::keyClicks(box, change.tasks);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::keyClick(option, Qt::Key_Return);
        }
        if (dialog.isVisible()) dialog.findChild<QPushButton*>("CancelButton")->click();
    });
    ClickCell(p.Plan(), 1, 1 + kWeek);
}

// The widths of the week columns in a planning window opened now on the same project.
std::vector<int> FreshWeekWidths(PlanningOnFixture& p) {
    QMdiArea area;
    area.resize(1100, 800);
    area.show();
    ResourcePlanGrid* grid = ShowPlanning(area, p.f.project)->Resources()->Grid();
    std::vector<int> widths;
    for (int col = 2; col < grid->columnCount(); ++col) widths.push_back(grid->columnWidth(col));
    return widths;
}

std::vector<int> WeekWidths(ResourcePlanGrid* grid) {
    std::vector<int> widths;
    for (int col = 2; col < grid->columnCount(); ++col) widths.push_back(grid->columnWidth(col));
    return widths;
}

}  // namespace

class tst_planColumns : public QObject {
    Q_OBJECT
private slots:
    void aWeekColumnFitsItsTextsAfterEveryChange();
};

void tst_planColumns::aWeekColumnFitsItsTextsAfterEveryChange() {
    QString longList = "1";
    while (longList.size() < 50) longList += " 2 1";
    const QString shorterList = longList.left(21);
    struct Case {
        const char* name;
        std::vector<Change> changes;
        bool asDesigned;  // the week's last text fits the width it was designed with
    };
    const std::vector<Case> cases = {
        {"a long list, then one task", {{3, longList}, {3, "1"}}, true},
        {"a long list, then Release", {{3, longList}, {2, ""}}, false},
        {"a long list, then no action", {{3, longList}, {0, ""}}, true},
        {"a long list, then a shorter one", {{3, longList}, {3, shorterList}}, false},
        {"one task, then a long list", {{3, "1"}, {3, longList}}, false},
    };
    for (const Case& c : cases) {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        const int designed = p.Plan()->columnWidth(1 + kWeek);
        for (size_t step = 0; step < c.changes.size(); ++step) {
            MakeChange(p, c.changes[step]);
            const std::string where = std::string(c.name) + ", change " + std::to_string(step + 1);
            QVERIFY2(WeekWidths(p.Plan()) == FreshWeekWidths(p), where.c_str());
        }
        if (c.asDesigned) QVERIFY2(p.Plan()->columnWidth(1 + kWeek) == designed, c.name);
    }
}

QTEST_MAIN(tst_planColumns)
#include "tst_planColumns.moc"
