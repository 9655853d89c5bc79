#include "planning/ui/ResourcePlanGrid.h"

#include <algorithm>

#include "planning/ResourcePlan.h"
#include "planning/ui/WeekHighlight.h"
#include "runtime/Common.h"
#include "simulation/Project.h"

namespace qm {

ResourcePlanGrid::ResourcePlanGrid(QWidget* parent) : TextGridWidget(kBodyRows, kWeekColumns + 2, parent) {
    setObjectName("gridResourcePlan");
    for (int col = 2; col < columnCount(); ++col) SetColumnAlignment(col, Qt::AlignHCenter);
    SetFrozenColumns(2);
}

void ResourcePlanGrid::InitHeaders() {
    std::vector<std::pair<QString, int>> columns{{"Skill", 2300}, {"Resource", 1600}};
    for (int week = 1; week <= kWeekColumns; ++week) columns.emplace_back("W" + QString::number(week), 700);
    SetColumns(columns);
    for (int row = 1; row <= rowCount(); ++row)
        for (int col = 0; col < 2; ++col) Cell(row, col)->setBackground(Qt::white);
}

void ResourcePlanGrid::Fill(const ResourcePlan& plan, const Project& project) {
    // A plan of more rows than the grid's (a scenario or plan file may hold one) shows whole.
    const int rows = std::max(kBodyRows, plan.Count());
    if (rowCount() != rows) setRowCount(rows);
    for (int row = 1; row <= rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col) SetText(row, col, "");
    int row = 0;
    for (const auto& line : plan) {
        ++row;
        SetText(row, 0, QString::fromStdString(line->SkillName(project)));
        SetText(row, 1, QString::fromStdString(line->ResourceName()));
        // Actions outside the grid's weeks (a scenario or plan file may hold them) are not shown.
        for (const auto& action : *line)
            if (action->WeekNum() >= 1 && action->WeekNum() <= kWeekColumns)
                SetText(row, action->WeekNum() + 1, QString::fromStdString(action->AsText()));
    }
    // A week whose entries are longer than its width ("Release", a list of tasks) widens to show them whole.
    for (int col = 2; col < columnCount(); ++col) FitToTexts(col);
}

void ResourcePlanGrid::HiliteCurrentWeek(int16_t& current, int16_t calendarTime) {
    qm::HiliteCurrentWeek(*this, 2, current, calendarTime);
}

}  // namespace qm
