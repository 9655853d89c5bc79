/*
 * Checks how ProjectHistory splits a restored text into weeks at each NUL mark, and how it then
 * takes live lines through Post. Post's Posted result tells whether a line reached the shown week,
 * reached a hidden last week, opened a new week or did nothing. Weeks are numbered from 1. Set
 * replaces every week and shows the last one. Show picks an older week, but live lines still go to
 * the last week, and a week number past the count throws RuntimeError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/RuntimeError.h"
#include "views/ProjectHistory.h"

namespace qm {
namespace {

using namespace std::string_literals;

// Collects Week(1) to Week(WeekCount()), so a history with no weeks gives an empty vector.
std::vector<std::string> Weeks(const ProjectHistory& history) {
    std::vector<std::string> weeks;
    for (int32_t w = 1; w <= history.WeekCount(); ++w) weeks.push_back(history.Week(w));
    return weeks;
}

struct SetCase {
    const char* what;
    std::string text;
    std::vector<std::string> weeks;
};

TEST(ProjectHistoryTest, AHistoryTextSplitsIntoWeeksAtTheMarks) {
    // The s suffix keeps the embedded NUL marks; a plain literal would end at the first one.
    const SetCase cases[] = {
        {"empty: no weeks", "", {}},
        {"two weeks of one line each, each beginning with the line break after its mark",
         "\0\r\nA\r\n\0\r\nB\r\n"s,
         {"\r\nA\r\n", "\r\nB\r\n"}},
        {"text before the first mark opens week 1, and the weeks keep their numbers",
         "early\r\n\0\r\nA\r\n\0\r\nB\r\n"s,
         {"early\r\n\r\nA\r\n", "\r\nB\r\n"}},
        {"text without any mark is week 1", "early\r\n", {"early\r\n"}},
        {"a mark at the very end opens an empty week", "\0\r\nA\r\n\0"s, {"\r\nA\r\n", ""}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectHistory history;
        history.Set(c.text);
        EXPECT_EQ(Weeks(history), c.weeks);
        // After Set, the last week is always shown, which is 0 when there are no weeks.
        EXPECT_EQ(history.ShownWeek(), history.WeekCount());
    }
}

TEST(ProjectHistoryTest, SettingAgainReplacesEverything) {
    ProjectHistory history;
    history.Set("\0\r\nA\r\n\0\r\nB\r\n"s);
    history.Show(1);
    // This also drops the choice made by Show(1), leaving 0 weeks and 0 shown.
    history.Set("");
    EXPECT_EQ(history.WeekCount(), 0);
    EXPECT_EQ(history.ShownWeek(), 0);
    // The first mark then opens week 1.
    EXPECT_EQ(history.Post("\0"s), ProjectHistory::Posted::NewWeek);
    EXPECT_EQ(Weeks(history), std::vector<std::string>{""});
}

TEST(ProjectHistoryTest, LiveLinesFillTheLastWeek) {
    ProjectHistory history;
    history.Set("\0\r\nA\r\n"s);
    // A restored week begins with an empty line; the same week collected live does not.
    EXPECT_EQ(history.Post("\0"s), ProjectHistory::Posted::NewWeek);
    // A live line gets its line break appended, so "B" becomes "B\r\n".
    EXPECT_EQ(history.Post("B"), ProjectHistory::Posted::ShownLine);
    EXPECT_EQ(Weeks(history), (std::vector<std::string>{"\r\nA\r\n", "B\r\n"}));
    EXPECT_EQ(history.ShownWeek(), 2);
}

TEST(ProjectHistoryTest, LinesBeforeTheFirstMarkOpenWeekOne) {
    using Posted = ProjectHistory::Posted;
    for (const char* restored : {"", "early\r\n"}) {
        SCOPED_TRACE("restored '"s + restored + "'");
        ProjectHistory history;
        history.Set(restored);
        EXPECT_EQ(history.Post("logged"), Posted::ShownLine);
        EXPECT_EQ(history.ShownWeek(), 1);
        // The first mark belongs to week 1, which already holds the line.
        EXPECT_EQ(history.Post("\0"s), Posted::Nothing);
        EXPECT_EQ(history.Post("Results of Week 1"), Posted::ShownLine);
        EXPECT_EQ(history.Post("\0"s), Posted::NewWeek);
        // With "early\r\n" restored, week 1 holds "early\r\nlogged\r\nResults of Week 1\r\n", and
        // the second mark opens an empty week 2.
        EXPECT_EQ(Weeks(history), (std::vector<std::string>{restored + "logged\r\nResults of Week 1\r\n"s, ""}));
    }
}

TEST(ProjectHistoryTest, AnOlderWeekShownGainsNoLiveLines) {
    using Posted = ProjectHistory::Posted;
    ProjectHistory history;
    history.Set("\0\r\nA\r\n\0\r\nB\r\n\0\r\nC\r\n"s);
    history.Show(1);
    EXPECT_EQ(history.Week(history.ShownWeek()), "\r\nA\r\n");
    // Week 1 is not the last of 3 weeks, so the line goes to week 3 and is reported hidden.
    EXPECT_EQ(history.Post("more"), Posted::HiddenLine);
    EXPECT_EQ(history.Week(1), "\r\nA\r\n");
    EXPECT_EQ(history.Week(3), "\r\nC\r\nmore\r\n");
    // The next week is shown again.
    EXPECT_EQ(history.Post("\0"s), Posted::NewWeek);
    // The new week is shown at once, so the shown week jumps from 1 to 4.
    EXPECT_EQ(history.ShownWeek(), 4);
    // Only 4 weeks exist, so showing week 5 is out of range.
    EXPECT_THROW(history.Show(5), RuntimeError);
}

}  // namespace
}  // namespace qm
