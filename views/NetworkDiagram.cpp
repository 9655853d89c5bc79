/*
 * Builds the network diagram's grid of task cells from a project and answers layout, paging and
 * hit-test queries on it. SetProject subscribes to ScopeChange so that Rebuild runs again on each
 * change. Rebuild calls GetNodeNetwork, which places the first task, walks successors depth-first
 * into the following columns, starts any unreached task without predecessors in column 1, then
 * swaps tasks into their saved cells. Rebuild then collects pointers to the non-placeholder cells.
 * PageSize, PageCount and PtInNode use those pointers, which point into nodes_ and last only until
 * the next Rebuild. The free functions choose box styles, arrow colours and arrow geometry.
 */
#include "views/NetworkDiagram.h"

#include <algorithm>
#include <cmath>

#include "project/Task.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "views/AssignedWorkers.h"

namespace qm {

namespace {

// The diagram's defaults when there is nothing to lay out: room for a box and its margins.
constexpr int32_t kEmptyWidth = 150;
constexpr int32_t kEmptyHeight = 100;
// The shadow runs 3 units right of and below a box.
constexpr int32_t kShadow = 3;

// Converts diagram units to target units for the given scale factor.
int64_t Scaled(int64_t units, double scale) { return static_cast<int64_t>(RoundHalfEven(units * scale)); }

bool HasNoPredecessors(const Project& project, const std::string& taskId) {
    const TaskIdList& ids = project.Network().PredecessorIds(taskId);
    // A task counts as having no predecessors when every listed id is empty, so an empty list
    // counts too.
    return std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); });
}

}  // namespace

NetworkDiagram::~NetworkDiagram() { Unsubscribe(); }

void NetworkDiagram::Unsubscribe() {
    // The token is the one returned by the Connect in SetProject, so it is disconnected only while
    // a project is held.
    if (project_) project_->Events().ScopeChange.Disconnect(scopeToken_);
    project_ = nullptr;
}

void NetworkDiagram::SetProject(Project* project) {
    Unsubscribe();
    project_ = project;
    // The handler captures this; the destructor calls Unsubscribe, so the handler is disconnected
    // before the object goes away.
    if (project_) scopeToken_ = project_->Events().ScopeChange.Connect([this] { Rebuild(); });
    // Runs without a project as well, which leaves one empty column and no task cells.
    Rebuild();
}

void NetworkDiagram::Rebuild() {
    // nodes_ must be replaced before the pointers are collected, because taskCells_ points into
    // it.
    nodes_ = GetNodeNetwork();
    taskCells_.clear();
    for (const Column& column : nodes_)
        for (const NetworkNode& cell : column)
            if (!cell.IsPlaceholder()) taskCells_.push_back(&cell);
    ++builds_;
}

void NetworkDiagram::AppendCell(NodeNetwork& network, size_t column, std::string id) {
    Column& cells = network[column];
    // Column is a 0-based index here. For example, the third cell of column 2 lands at left 2 ×
    // 130 + 20 = 280 and top 2 × 110 + 20 = 240.
    const int64_t left = static_cast<int64_t>(column) * ColumnPitch + Margin;
    const int64_t top = static_cast<int64_t>(cells.size()) * RowPitch + Margin;
    cells.push_back({std::move(id), CheckedInt32(left), CheckedInt32(top)});
}

NetworkDiagram::NodeNetwork NetworkDiagram::GetNodeNetwork() const {
    // Starts with one empty column, so column index 0 exists even with no project or no tasks.
    NodeNetwork network(1);
    if (!project_ || project_->Count() == 0) return network;
    const std::string firstId = project_->GetFirstTask()->Id();
    AppendCell(network, 0, firstId);
    // GetSuccessorNodes takes a 1-based column, so 2 puts the first task's successors in column
    // index 1.
    GetSuccessorNodes(firstId, 2, network);
    // Tasks the walk cannot reach from the first task start rows of their own in column 1.
    int32_t row = 0, column = 0;
    for (const auto& task : *project_) {
        // Skips tasks that are already placed and tasks with a real predecessor; row and column
        // are only scratch here.
        if (NodeInNetwork(task->Id(), network, row, column) || !HasNoPredecessors(*project_, task->Id())) continue;
        AppendCell(network, 0, task->Id());
        GetSuccessorNodes(task->Id(), 2, network);
    }
    // Saved cells, in task order; a row or column below 1 means none was saved.
    for (const auto& task : *project_)
        if (task->NetworkRow() >= 1 && task->NetworkCol() >= 1)
            MoveNode(task->Id(), task->NetworkRow(), task->NetworkCol(), network);
    return network;
}

void NetworkDiagram::GetSuccessorNodes(const std::string& taskId, size_t column, NodeNetwork& network) const {
    const TaskList successors = project_->GetSuccessorTasks(taskId);
    if (successors.Count() == 0) return;
    // One new column is enough: each call is made with at most one column more than the network
    // holds.
    if (network.size() < column) network.emplace_back();
    int32_t row = 0, found = 0;
    for (const auto& successor : successors) {
        // A successor already in the grid is skipped, so a shared successor stays at the first
        // depth that reached it and a link back to an earlier task ends the walk.
        if (NodeInNetwork(successor->Id(), network, row, found)) continue;
        AppendCell(network, column - 1, successor->Id());
        // Depth-first: a successor's own successors are placed before its next sibling.
        GetSuccessorNodes(successor->Id(), column + 1, network);
    }
}

void NetworkDiagram::MoveNode(const std::string& taskId, int32_t row, int32_t column, NodeNetwork& network) const {
    int32_t fromRow = 0, fromColumn = 0;
    if (!NodeInNetwork(taskId, network, fromRow, fromColumn)) return;
    // Row and column count from 1. The loops below add empty columns and "-1" placeholder cells
    // until the target cell exists.
    if (fromRow == row && fromColumn == column) return;
    while (network.size() < static_cast<size_t>(column)) network.emplace_back();
    while (network[column - 1].size() < static_cast<size_t>(row)) AppendCell(network, column - 1, "-1");
    // Only the ids swap; each cell keeps its left and top. The task takes the target's position,
    // and whatever was there moves to the old cell.
    std::swap(network[fromColumn - 1][fromRow - 1].Id, network[column - 1][row - 1].Id);
}

// Scans column by column and returns the first match. Row and column are written only on success,
// both 1-based.
bool NetworkDiagram::NodeInNetwork(const std::string& id, const NodeNetwork& network, int32_t& row, int32_t& column) {
    for (size_t c = 0; c < network.size(); ++c)
        for (size_t r = 0; r < network[c].size(); ++r)
            if (network[c][r].Id == id) {
                row = static_cast<int32_t>(r + 1);
                column = static_cast<int32_t>(c + 1);
                return true;
            }
    return false;
}

bool NetworkDiagram::NodeInNetwork(const std::string& id, const NetworkNode*& cell, int32_t& row,
                                   int32_t& column) const {
    if (!NodeInNetwork(id, nodes_, row, column)) return false;
    // The pointer points into nodes_ and is valid only until the next Rebuild.
    cell = &nodes_[column - 1][row - 1];
    return true;
}

void NetworkDiagram::PageSize(int32_t& width, int32_t& height) const {
    if (taskCells_.empty()) {
        width = kEmptyWidth;
        height = kEmptyHeight;
        return;
    }
    // Placeholders count here, unlike in PageCount.
    int32_t maxLeft = 0, maxTop = 0;
    for (const Column& column : nodes_)
        for (const NetworkNode& cell : column) {
            maxLeft = std::max(maxLeft, cell.left);
            maxTop = std::max(maxTop, cell.top);
        }
    // For example, the largest corner at 280, 240 gives a width of 280 + 80 + 50 + 20 = 430 and a
    // height of 240 + 60 + 40 = 340.
    width = CheckedInt32(int64_t{maxLeft} + BoxWidth + 50 + Margin);
    height = CheckedInt32(int64_t{maxTop} + BoxHeight + 40);
}

// Only task cells count. With no task cells, right and bottom stay 0, and For still gives one
// page.
int16_t NetworkDiagram::PageCount(double sx, double sy, int32_t pageWidth, int32_t pageHeight) {
    int64_t right = 0, bottom = 0;
    for (const NetworkNode* cell : taskCells_) {
        int64_t cellRight = int64_t{cell->left} + BoxWidth + kShadow;
        int64_t cellBottom = int64_t{cell->top} + BoxHeight + kShadow;
        // A cell with worker text is measured by that text instead of its shadow: 4 past the box
        // on the right and 117 below its top.
        if (!AssignedWorkersText(*project_, cell->Id).empty()) {
            cellRight = int64_t{cell->left} + BoxWidth + 4;
            cellBottom = int64_t{cell->top} + WorkerTextBottom;
        }
        // The scale is applied per cell before taking the maximum. For example, left 20 at sx 2
        // gives (20 + 80 + 3) × 2 = 206.
        right = std::max(right, Scaled(cellRight, sx));
        bottom = std::max(bottom, Scaled(cellBottom, sy));
    }
    // No heading band is passed, so Origin steps by whole pages.
    pages_ = DiagramPages::For(right, bottom, pageWidth, pageHeight);
    return pages_.Count();
}

std::optional<int32_t> NetworkDiagram::PtInNode(double x, double y) const {
    for (size_t i = 0; i < taskCells_.size(); ++i) {
        const NetworkNode& cell = *taskCells_[i];
        // The point is compared directly with the diagram-unit boxes. The returned index is the
        // cell's place in taskCells_.
        if (x >= cell.left && x <= cell.left + BoxWidth && y >= cell.top && y <= cell.top + BoxHeight)
            return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

NodeStyle StyleOf(const Task& task) {
    const double percent = task.PercentComplete();
    // Float 0 with 100 percent complete is not critical; it falls through to Complete.
    if (task.Float() == 0 && percent < 100) return NodeStyle::Critical;
    return percent == 100 ? NodeStyle::Complete : NodeStyle::Normal;
}

bool IsCriticalConnector(const Task& from, const Task& to) {
    // Only the target's float is checked, not whether the target is complete.
    return from.PercentComplete() < 100 && from.Float() == 0 && to.Float() == 0;
}

Connector ConnectorBetween(const NetworkNode& from, const NetworkNode& to, double sx, double sy) {
    Connector c{};
    c.x1 = (from.left + NetworkDiagram::BoxWidth) * sx;
    // For example, from.left 20 and to.left 150 give x1 = 100 × sx and x2 = 148 × sx.
    c.x2 = (to.left - 2.0) * sx;
    // Level boxes join at their middles; otherwise the arrow leaves the source's third nearer
    // the target and enters the target's third nearer the source.
    int32_t fromY = 30, toY = 30;
    // A smaller top means the target is higher on the page. For example, from.top 20 and to.top
    // 130 give y1 = 60 × sy and y2 = 150 × sy.
    if (to.top < from.top) {
        fromY = 20;
        toY = 40;
    } else if (to.top > from.top) {
        fromY = 40;
        toY = 20;
    }
    c.y1 = (from.top + fromY) * sy;
    c.y2 = (to.top + toY) * sy;
    ArrowPts(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, sx, sy);
    return c;
}

void ArrowPts(double x1, double y1, double x2, double y2, double& x3, double& y3, double& x4, double& y4, double sx,
              double sy) {
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // The unit vector along the line sets the base, 6 × sx back from the tip; sx scales both of
    // its components.
    const double baseX = x2 - 6 * sx * ux, baseY = y2 - 6 * sx * uy;
    // The first base point lies on the side the line turns towards: below a line running down
    // the page, above a level or rising one.
    const double side = y1 < y2 ? 3 * sy : -3 * sy;
    // The base points are offset along the perpendicular (−uy, ux). For a level line, ux = 1 and
    // uy = 0, and side is −3 × sy, so (x3, y3) lies 3 × sy above the base and (x4, y4) lies 3 × sy
    // below it.
    x3 = baseX - side * uy;
    y3 = baseY + side * ux;
    x4 = baseX + side * uy;
    y4 = baseY - side * ux;
}

}  // namespace qm
