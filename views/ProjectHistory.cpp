#include "views/ProjectHistory.h"

#include "runtime/RuntimeError.h"

namespace qm {

namespace {

constexpr char kWeekMark = '\0';

}  // namespace

void ProjectHistory::Set(std::string_view text) {
    weeks_.clear();
    shownWeek_ = 0;
    awaitingFirstMark_ = false;
    if (text.empty()) return;
    size_t start = 0;
    size_t mark = text.find(kWeekMark);
    if (mark == std::string_view::npos) {
        // No week has started yet: the text opens week 1, whose mark is still to come.
        weeks_.emplace_back(text);
        awaitingFirstMark_ = true;
    } else {
        // Whatever precedes the first mark opens week 1's entry.
        std::string firstWeek(text.substr(0, mark));
        start = mark + 1;
        for (mark = text.find(kWeekMark, start); mark != std::string_view::npos; mark = text.find(kWeekMark, start)) {
            weeks_.push_back(firstWeek + std::string(text.substr(start, mark - start)));
            firstWeek.clear();
            start = mark + 1;
        }
        weeks_.push_back(firstWeek + std::string(text.substr(start)));
    }
    shownWeek_ = WeekCount();
}

ProjectHistory::Posted ProjectHistory::Post(std::string_view line) {
    if (line.find(kWeekMark) != std::string_view::npos) {
        if (awaitingFirstMark_) {
            // Week 1 already holds the lines that came before its mark.
            awaitingFirstMark_ = false;
            return Posted::Nothing;
        }
        weeks_.emplace_back();
        shownWeek_ = WeekCount();
        return Posted::NewWeek;
    }
    if (weeks_.empty()) {
        weeks_.emplace_back();
        shownWeek_ = 1;
        awaitingFirstMark_ = true;
    }
    weeks_.back().append(line).append("\r\n");
    return shownWeek_ == WeekCount() ? Posted::ShownLine : Posted::HiddenLine;
}

void ProjectHistory::Show(int32_t week) {
    if (week < 1 || week > WeekCount()) Raise(ErrorNumber::SubscriptOutOfRange, "ProjectHistory.Show");
    shownWeek_ = week;
}

}  // namespace qm
