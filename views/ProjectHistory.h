#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The session's status text week by week, as the reports window's history shows it: one entry
// per week, the character with code 0 opening each week, one week shown at a time. Text that
// comes before the first week mark belongs to week 1, so the weeks keep their numbers.
class ProjectHistory {
public:
    // What a posted line did.
    enum class Posted {
        NewWeek,     // a week mark: a new, empty week is now the last and the shown one
        ShownLine,   // appended to the last week, which is shown
        HiddenLine,  // appended to the last week while an older week is shown
        Nothing,     // the mark of a week 1 that already holds the lines before it
    };

    // Rebuilds the weeks from a whole history text (lines ending in CR LF, each week opened by
    // the mark followed by its line break). The last week becomes the shown one; an empty text
    // gives no weeks.
    void Set(std::string_view text);
    // Adds one status line: a text holding the mark anywhere opens the next week and is not
    // kept; any other line goes, with CR LF, at the end of the last week.
    Posted Post(std::string_view line);

    int32_t WeekCount() const { return static_cast<int32_t>(weeks_.size()); }
    // The text of week `week` (1-based).
    const std::string& Week(int32_t week) const { return weeks_.at(week - 1); }
    // The week shown, 0 while there is none.
    int32_t ShownWeek() const { return shownWeek_; }
    void Show(int32_t week);

private:
    std::vector<std::string> weeks_;
    int32_t shownWeek_ = 0;
    // Week 1 holds text that came before any week mark, and its mark is still to come.
    bool awaitingFirstMark_ = false;
};

}  // namespace qm
