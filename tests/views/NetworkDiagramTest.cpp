/*
 * Tests how NetworkDiagram places tasks in a grid of columns and rows, sizes and pages the drawing
 * for printing, and finds the box under a point, along with the helpers that choose box colours,
 * connector ends, arrow heads and the workers' text. LayoutOf walks the diagram's Nodes column by
 * column, checks each cell's left and top against a grid of 130 by 110 whose first cell sits at
 * 20, 20, and records each task's 1-based column and row, skipping placeholders. Each layout case
 * builds a ViewsProject, sets any saved cells with SetNetworkRow and SetNetworkCol, attaches the
 * diagram with SetProject and compares the recorded cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/views/ViewsTestProject.h"
#include "views/AssignedWorkers.h"
#include "views/NetworkDiagram.h"

namespace qm {
namespace {

using test::ViewsProject;

// Each task's cell as (column, row), and each column's cell count.
struct Layout {
    // Keyed by task id; each pair is (column, row), both counted from 1.
    std::map<std::string, std::pair<int32_t, int32_t>> cells;
    // Placeholders count here, so a column that holds none of the tasks still shows up, with 0 if
    // it is empty.
    std::vector<size_t> columns;
};

Layout LayoutOf(const NetworkDiagram& diagram) {
    Layout layout;
    int32_t column = 0;
    for (const auto& cells : diagram.Nodes()) {
        ++column;
        layout.columns.push_back(cells.size());
        for (size_t row = 0; row < cells.size(); ++row) {
            const NetworkNode& cell = cells[row];
            // The third cell of column 2, for one, must sit at left 150 and top 240.
            EXPECT_EQ(cell.left, (column - 1) * 130 + 20);
            EXPECT_EQ(cell.top, static_cast<int32_t>(row) * 110 + 20);
            // A placeholder has no task to record, but it has already been counted in `columns`.
            if (!cell.IsPlaceholder()) layout.cells[cell.Id] = {column, static_cast<int32_t>(row + 1)};
        }
    }
    return layout;
}

using Cells = std::map<std::string, std::pair<int32_t, int32_t>>;

TEST(NetworkDiagramLayout, WalksDepthFirstFromTheFirstTask) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<Variant>>> tasks;
        Cells expected;
    };
    const Case cases[] = {
        {"diamond", {{"1", {}}, {"2", {"1"}}, {"3", {"1"}}, {"4", {"2", "3"}}},
         {{"1", {1, 1}}, {"2", {2, 1}}, {"4", {3, 1}}, {"3", {2, 2}}}},
        // 3 precedes 2 in task order, so the walk reaches 3 first from 1: both stand in column 2.
        {"shortcut", {{"1", {}}, {"3", {"1", "2"}}, {"2", {"1"}}}, {{"1", {1, 1}}, {"3", {2, 1}}, {"2", {2, 2}}}},
        {"first task alone", {{"1", {}}}, {{"1", {1, 1}}}},
        // Tasks the walk cannot reach: each root starts the next row of column 1, in task order,
        // its successors placed as the walk does.
        {"unreachable roots",
         {{"1", {}}, {"2", {"1"}}, {"5", {}}, {"6", {"5"}}, {"7", {"6"}}, {"8", {}}},
         {{"1", {1, 1}}, {"2", {2, 1}}, {"5", {1, 2}}, {"6", {2, 2}}, {"7", {3, 1}}, {"8", {1, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewsProject p;
        // Tasks go in in table order, the task order the walk follows and ties are settled by.
        for (const auto& [id, predecessors] : c.tasks) p.Add(id, predecessors);
        NetworkDiagram diagram;
        diagram.SetProject(p.project.get());
        EXPECT_EQ(LayoutOf(diagram).cells, c.expected);
    }
}

TEST(NetworkDiagramLayout, SavedCellsAreAppliedByExchange) {
    struct Move {
        std::string id;
        int16_t row, col;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        Cells expected;
        std::vector<size_t> columns;
    };
    // The chain 1 → 2 plus 3 after 1: 1 (1,1), 2 (2,1), 3 (2,2).
    const Case cases[] = {
        // Columns 3 and 4 appended empty, column 5 padded with placeholders at tops 20, 130, 240;
        // the task's former cell now holds "-1".
        {"beyond the grid", {{"3", 3, 5}}, {{"1", {1, 1}}, {"2", {2, 1}}, {"3", {5, 3}}}, {1, 2, 0, 0, 3}},
        {"onto another task", {{"3", 1, 2}}, {{"1", {1, 1}}, {"3", {2, 1}}, {"2", {2, 2}}}, {1, 2}},
        {"its own cell", {{"2", 1, 2}}, {{"1", {1, 1}}, {"2", {2, 1}}, {"3", {2, 2}}}, {1, 2}},
        // Both name the cell of 1: the later one in task order ends there.
        {"two tasks, one cell", {{"2", 1, 1}, {"3", 1, 1}}, {{"3", {1, 1}}, {"1", {2, 1}}, {"2", {2, 2}}}, {1, 2}},
        // A row or column below 1 is no saved cell.
        {"nothing saved", {{"2", 0, 3}, {"3", -1, -1}}, {{"1", {1, 1}}, {"2", {2, 1}}, {"3", {2, 2}}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewsProject p;
        p.Add("1");
        p.Add("2", {"1"});
        p.Add("3", {"1"});
        // Saved cells are set before SetProject, so the diagram's first build already applies
        // them.
        for (const Move& move : c.moves) {
            // A Move gives the row before the column, while Cells records the column first: {"3",
            // 3, 5} ends at (5, 3).
            p.project->Item(move.id)->SetNetworkRow(move.row);
            p.project->Item(move.id)->SetNetworkCol(move.col);
        }
        NetworkDiagram diagram;
        diagram.SetProject(p.project.get());
        const Layout layout = LayoutOf(diagram);
        EXPECT_EQ(layout.cells, c.expected);
        // Columns are compared too, so the appended empty columns and the padding placeholders are
        // checked as well.
        EXPECT_EQ(layout.columns, c.columns);
    }
}

TEST(NetworkDiagramLayout, ASavedCellOfATaskWithoutACellIsIgnored) {
    ViewsProject p;
    p.Add("1");
    Task& orphan = p.Add("2", {"9"});  // its predecessor is not in the project: not reachable
    // The saved cell (1, 1) is task 1's; with no cell of its own, task 2 has nothing to exchange,
    // and 1 stays put.
    orphan.SetNetworkRow(1);
    orphan.SetNetworkCol(1);
    NetworkDiagram diagram;
    diagram.SetProject(p.project.get());
    EXPECT_EQ(LayoutOf(diagram).cells, (Cells{{"1", {1, 1}}}));
}

TEST(NetworkDiagramLayout, ScopeChangeRebuildsAndMovesAgain) {
    ViewsProject p;
    p.Add("1");
    p.Add("2", {"1"}).SetNetworkCol(3);
    p.project->Item("2")->SetNetworkRow(2);
    NetworkDiagram diagram;
    diagram.SetProject(p.project.get());
    p.Add("3", {"1"});
    // SetProject built once; this raise builds again with task 3 in. The walk puts 2 at (2, 1) and
    // 3 at (2, 2), and 2 then goes to its saved column 3, row 2, leaving a placeholder at (2, 1).
    p.project->Events().ScopeChange.Raise();
    EXPECT_EQ(LayoutOf(diagram).cells, (Cells{{"1", {1, 1}}, {"3", {2, 2}}, {"2", {3, 2}}}));
    EXPECT_EQ(diagram.Builds(), 2);
    // Gone with the diagram: the project's event no longer reaches it.
    { NetworkDiagram other; other.SetProject(p.project.get()); }
    // Only the diagram still alive may answer: its count rises to 3.
    p.project->Events().ScopeChange.Raise();
    EXPECT_EQ(diagram.Builds(), 3);
}

TEST(NetworkDiagramLayout, FarCellsKeepTheirCoordinates) {
    // Beyond the 16-bit range of a cell's place: column 300 and row 400.
    ViewsProject p;
    // A chain of 300 puts task "300" in column 300; "x", after task 1, is saved at row 400 of
    // column 2.
    p.Chain(300);
    Task& low = p.Add("x", {"1"});
    low.SetNetworkRow(400);
    low.SetNetworkCol(2);
    NetworkDiagram diagram;
    diagram.SetProject(p.project.get());
    const NetworkNode* cell = nullptr;
    int32_t row = 0, column = 0;
    ASSERT_TRUE(diagram.NodeInNetwork("300", cell, row, column));
    EXPECT_EQ(cell->left, 299 * 130 + 20);
    ASSERT_TRUE(diagram.NodeInNetwork("x", cell, row, column));
    EXPECT_EQ(cell->top, 399 * 110 + 20);
    int32_t width = 0, height = 0;
    diagram.PageSize(width, height);
    // Width is the rightmost left plus 150, and height the lowest top plus 100: 38890 + 150 =
    // 39040, past the 16-bit range.
    EXPECT_EQ(width, 299 * 130 + 20 + 150);
    EXPECT_EQ(height, 399 * 110 + 20 + 100);
}

TEST(NetworkDiagramPages, PageSizeCountsPlaceholdersAndHasDefaults) {
    int32_t width = 0, height = 0;
    NetworkDiagram none;
    none.PageSize(width, height);
    // With no project, and with one that has no tasks, the page is one box size, 150 by 100.
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(150, 100));
    ViewsProject empty;
    NetworkDiagram noTasks;
    noTasks.SetProject(empty.project.get());
    noTasks.PageSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(150, 100));
    EXPECT_TRUE(noTasks.TaskCells().empty());
    EXPECT_FALSE(noTasks.PtInNode(20, 20));
    EXPECT_EQ(noTasks.PageCount(1, 1, 1000, 1000), 1);

    ViewsProject p;
    p.Add("1");
    NetworkDiagram one;
    one.SetProject(p.project.get());
    one.PageSize(width, height);
    // The single cell at 20, 20 plus a box size: 170 by 120.
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(170, 120));
    // Task 5, fourth in column 2, moves to column 3: its cell at top 350 becomes a placeholder,
    // which makes the height 450 though no task stands that low.
    for (const char* id : {"2", "3", "4", "5"}) p.Add(id, {"1"});
    p.project->Item("5")->SetNetworkRow(1);
    p.project->Item("5")->SetNetworkCol(3);
    // The tasks were added after SetProject and no ScopeChange was raised, so the layout is built
    // again by hand.
    one.Rebuild();
    one.PageSize(width, height);
    // The fourth cell of column 2 sits at top 3 × 110 + 20 = 350, and 350 + 100 = 450.
    EXPECT_EQ(height, 450);
}

TEST(NetworkDiagramPages, CountsWholePagesRoundedUp) {
    // Three columns, two rows: boxes reach 360 × 190, shadows 363 × 193.
    ViewsProject p;
    p.Add("1");
    p.Add("2", {"1"});
    p.Add("3", {"2"});
    p.Add("4", {"1"});
    NetworkDiagram diagram;
    diagram.SetProject(p.project.get());
    // Across and down are each the drawing length divided by the page length, rounded up: 363 /
    // 182 gives 2 across and 193 / 65 gives 3 down, while 64 down would give 3 pages of 192, short
    // by one.
    struct Case {
        const char* name;
        double scale;
        int32_t pageWidth, pageHeight;
        int16_t across, down;
    };
    const Case cases[] = {
        {"fits", 1, 1000, 1000, 1, 1},
        {"exactly one page", 1, 363, 193, 1, 1},
        {"a unit more", 1, 362, 192, 2, 2},
        {"two across, three down", 1, 182, 65, 2, 3},
        {"printer scale", 10, 3630, 1930, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(diagram.PageCount(c.scale, c.scale, c.pageWidth, c.pageHeight), c.across * c.down);
        EXPECT_EQ(diagram.Pages().across, c.across);
        EXPECT_EQ(diagram.Pages().down, c.down);
    }
    // The workers' names under the lowest box count: 117 below its top, 4 right of its box.
    p.AddWorker("Ann", Worker::OnProject, {"4"});
    // Task 4's box tops at 130, so the names reach 130 + 117 = 247: past 193, and inside a page
    // that tall.
    EXPECT_EQ(diagram.PageCount(1, 1, 363, 193), 2);
    EXPECT_EQ(diagram.Pages().down, 2);
    EXPECT_EQ(diagram.PageCount(1, 1, 363, 130 + 117), 1);
}

TEST(NetworkDiagramPages, PagesRunDownFirstThenAcross) {
    // Two across and three down; pages counted from 1 fill the first column before the second, so
    // page 4 starts at x 700.
    const DiagramPages pages{2, 3};
    const std::pair<int32_t, int32_t> expected[] = {{0, 0}, {0, 500}, {0, 1000}, {700, 0}, {700, 500}, {700, 1000}};
    for (int16_t page = 1; page <= 6; ++page) {
        int32_t x = -1, y = -1;
        pages.Origin(page, 700, 500, x, y);
        EXPECT_EQ(std::make_pair(x, y), expected[page - 1]) << "page " << page;
    }
    EXPECT_EQ(pages.Count(), 6);
    // Even an empty drawing counts as one page.
    EXPECT_EQ(DiagramPages::For(0, 0, 0, 0).Count(), 1);
}

TEST(NetworkDiagramPicking, HitsBoxesBoundsIncludedAndSkipsPlaceholders) {
    ViewsProject p;
    p.Add("1");
    p.Add("2", {"1"});
    // Task 1's box covers 20 to 100 across and 20 to 80 down, edges included; task 2's starts at
    // 150, 130.
    p.project->Item("2")->SetNetworkRow(2);
    p.project->Item("2")->SetNetworkCol(2);  // row 1 of column 2 becomes a placeholder
    NetworkDiagram diagram;
    diagram.SetProject(p.project.get());
    auto hitId = [&](double x, double y) -> std::string {
        auto hit = diagram.PtInNode(x, y);
        return hit ? diagram.TaskCells()[*hit]->Id : "none";
    };
    EXPECT_EQ(hitId(20, 20), "1");
    EXPECT_EQ(hitId(100, 80), "1");
    EXPECT_EQ(hitId(100.5, 50), "none");
    EXPECT_EQ(hitId(160, 50), "none");  // the placeholder's box
    EXPECT_EQ(hitId(150, 130), "2");
    EXPECT_EQ(hitId(19, 50), "none");
}

TEST(NetworkDiagramDrawing, BoxAndArrowColours) {
    ViewsProject p;
    Task& critical = p.Add("1");
    Task& slack = p.Add("2", {"1"});
    Task& alsoCritical = p.Add("3", {"1"});
    Task& done = p.Add("4", {"3"});
    slack.SetFloat(3);
    // Nearly done but not complete: the box stays critical.
    ViewsProject::Progress(critical, 99.5);
    ViewsProject::Complete(done);
    EXPECT_EQ(StyleOf(critical), NodeStyle::Critical);
    EXPECT_EQ(StyleOf(slack), NodeStyle::Normal);
    EXPECT_EQ(StyleOf(done), NodeStyle::Complete);  // float 0, but completion wins
    // The cases expect an arrow to be critical only when both ends are critical; a complete task
    // at either end makes it plain.
    EXPECT_FALSE(IsCriticalConnector(critical, slack));
    EXPECT_TRUE(IsCriticalConnector(critical, alsoCritical));
    EXPECT_FALSE(IsCriticalConnector(done, alsoCritical));
}

TEST(NetworkDiagramDrawing, WorkerTextNamesThreeOnTheProjectThenDots) {
    ViewsProject p;
    p.Add("1");
    p.Add("2");
    // Named are those on the project, Ann, Dee and the leaving Cy, in the order added; Bob in the
    // pool and Eve on vacation are left out.
    p.AddWorker("Ann", Worker::OnProject, {"9", "1"});
    p.AddWorker("Bob", Worker::InPool, {"1"});
    p.AddWorker("Cy", 8, {"3", "4", "1"});  // leaving: still on the project
    p.AddWorker("Dee", Worker::OnProject, {"1"});
    p.AddWorker("Eve", 10, {"1"});  // on vacation
    EXPECT_EQ(AssignedWorkersText(*p.project, "1"), "Ann, Cy, Dee");
    p.AddWorker("Fay", Worker::OnProject, {"1"});
    p.AddWorker("Gus", Worker::OnProject, {"1"});
    // Past three, the names stop and ", ..." follows.
    EXPECT_EQ(AssignedWorkersText(*p.project, "1"), "Ann, Cy, Dee, ...");
    // A task with no workers gets the empty string.
    EXPECT_EQ(AssignedWorkersText(*p.project, "2"), "");
}

TEST(NetworkDiagramDrawing, ConnectorEndsFollowTheBoxes) {
    // A box 80 wide and 60 high whose middle lies at y 160; the arrow leaves its right edge at 100
    // and ends 2 short of the target's left edge.
    const NetworkNode from{"1", 20, 130};
    struct Case {
        const char* name;
        NetworkNode to;
        double y1, y2;
    };
    const Case cases[] = {
        {"level", {"2", 150, 130}, 160, 160},
        {"target higher", {"2", 150, 20}, 150, 60},
        {"target lower", {"2", 150, 240}, 170, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Connector arrow = ConnectorBetween(from, c.to, 1, 1);
        EXPECT_DOUBLE_EQ(arrow.x1, 100);
        EXPECT_DOUBLE_EQ(arrow.x2, 148);
        EXPECT_DOUBLE_EQ(arrow.y1, c.y1);
        EXPECT_DOUBLE_EQ(arrow.y2, c.y2);
    }
}

// The head's base points: 6·sx back from the tip along the line, 3·sy to each side.
TEST(NetworkDiagramDrawing, ArrowHeadsSitAtTheTipWhateverTheDirection) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"right", 0, 0, 100, 0},    {"right and down", 0, 0, 100, 40}, {"right and up", 0, 40, 100, 0},
        {"straight down", 0, 0, 0, 100}, {"left", 100, 0, 0, 0},      {"left and up", 100, 100, 10, 10},
        {"shorter than a head", 0, 0, 3, 0},
    };
    // The base points must stay finite and at distance √45 from the tip, one 6 back and 3 aside,
    // even for a line shorter than the head, whose base then lies behind the line's start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double x3, y3, x4, y4;
        ArrowPts(c.x1, c.y1, c.x2, c.y2, x3, y3, x4, y4, 1, 1);
        for (auto [x, y] : {std::pair{x3, y3}, std::pair{x4, y4}}) {
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
            EXPECT_NEAR(std::hypot(x - c.x2, y - c.y2), std::sqrt(45.0), 1e-9);
        }
        // The midpoint of the base lies 6 back from the tip along the line's direction.
        EXPECT_NEAR((x3 + x4) / 2, c.x2 - 6 * (c.x2 - c.x1) / std::hypot(c.x2 - c.x1, c.y2 - c.y1), 1e-9);
    }
}

// Heads pointing right keep the points of the arcsine construction, point for point.
TEST(NetworkDiagramDrawing, RightwardHeadsMatchTheArcsineConstruction) {
    // c is the distance from the line's start to a base point, theta the angle that point makes
    // with the line seen from the start, and phi the line's slope; the base points lie at angles
    // phi + theta and phi − theta.
    auto arcsin = [](double x) { return std::atan(x / std::sqrt(1 - x * x)); };
    const double lines[][4] = {{0, 0, 100, 40}, {0, 40, 100, 0}, {10, 10, 300, 10}};
    for (const auto& l : lines) {
        const double sx = 2, sy = 2;
        const double length = std::hypot(l[2] - l[0], l[3] - l[1]);
        const double c = std::sqrt(std::pow(length - 6 * sx, 2) + std::pow(3 * sy, 2));
        const double theta = arcsin(3 * sy / c), phi = arcsin(std::abs(l[3] - l[1]) / length);
        // For a line that rises the angles are mirrored, and y is measured upward from the start.
        const double sign = l[1] < l[3] ? 1 : -1;
        double x3, y3, x4, y4;
        ArrowPts(l[0], l[1], l[2], l[3], x3, y3, x4, y4, sx, sy);
        EXPECT_NEAR(x3, l[0] + c * std::cos(phi + theta), 1e-9);
        EXPECT_NEAR(x4, l[0] + c * std::cos(phi - theta), 1e-9);
        EXPECT_NEAR(y3, l[1] + sign * c * std::sin(phi + theta), 1e-9);
        EXPECT_NEAR(y4, l[1] + sign * c * std::sin(phi - theta), 1e-9);
    }
}

}  // namespace
}  // namespace qm
