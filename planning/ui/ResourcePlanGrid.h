#pragma once

#include <cstdint>

#include "runtime/TextGrid.h"
#include "runtime/ui/PrintableGrid.h"
#include "runtime/ui/TextGridWidget.h"

namespace qm {

class Project;
class ResourcePlan;

// The resource plan's grid: the columns "Skill" and "Resource", frozen while the weeks scroll,
// then "W1" to "W32" (week w in column w + 1), one plan row per grid row from row 1. The
// read-only view and the planning window's Resources tab both show it.
class ResourcePlanGrid : public TextGridWidget {
    Q_OBJECT
public:
    static constexpr int kWeekColumns = 32;
    static constexpr int kBodyRows = 30;

    explicit ResourcePlanGrid(QWidget* parent = nullptr);

    // Headings, widths, alignment and the white of the two fixed columns.
    void InitHeaders();
    // Empties the cells and writes the plan's rows: skill name, worker, the text of each action
    // of weeks 1 to 32. The rows below the plan's last, up to the 30th, are empty: a plan holds
    // at most 30 rows.
    void Fill(const ResourcePlan& plan, const Project& project);
    // Moves the highlight to the week CalendarTime / 5 + 1 (the division truncated); `current`
    // is the week highlighted so far (0 for none) and becomes the new one.
    void HiliteCurrentWeek(int16_t& current, int16_t calendarTime);
};

}  // namespace qm
