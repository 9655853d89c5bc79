#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "views/DiagramPages.h"
#include "views/NetworkNode.h"

namespace qm {

class Project;
class Task;

// The network diagram's layout: the project's tasks as boxes in a grid of columns, built by a
// depth-first walk along the successor links from the first task, then each task moved to its
// saved cell. Rebuilt whenever the project's scope changes. All coordinates are diagram units
// (screen pixels); the painting lives with the windows.
class NetworkDiagram {
public:
    using Column = std::vector<NetworkNode>;
    using NodeNetwork = std::vector<Column>;

    static constexpr int32_t BoxWidth = 80;
    static constexpr int32_t BoxHeight = 60;
    static constexpr int32_t ColumnPitch = 130;
    static constexpr int32_t RowPitch = 110;
    static constexpr int32_t Margin = 20;
    // The worker text stands below a box, from 65 to 117 units under its top, 4 wider each side.
    static constexpr int32_t WorkerTextTop = 65;
    static constexpr int32_t WorkerTextBottom = 117;

    NetworkDiagram() = default;
    ~NetworkDiagram();
    NetworkDiagram(const NetworkDiagram&) = delete;
    NetworkDiagram& operator=(const NetworkDiagram&) = delete;

    // Keeps the project, rebuilds on each of its ScopeChange events, and builds the grid now.
    // None clears the diagram.
    void SetProject(Project* project);
    Project* GetProject() const { return project_; }
    // Builds the grid again from the project; counts the builds.
    void Rebuild();
    int32_t Builds() const { return builds_; }

    const NodeNetwork& Nodes() const { return nodes_; }
    // The cells that hold a task, column by column, top to bottom: the order of drawing and
    // hit testing. A cell's index is its place in this order.
    const std::vector<const NetworkNode*>& TaskCells() const { return taskCells_; }

    // The drawing surface: the largest box corner (placeholders included) plus the margins;
    // 150 × 100 without a project or without tasks.
    void PageSize(int32_t& width, int32_t& height) const;

    // The printed pages for scale factors sx, sy and a printable page in printer pixels: the
    // boxes with their shadows and the worker texts under them, each side rounded up to whole
    // pages. Kept for PageOrigin.
    int16_t PageCount(double sx, double sy, int32_t pageWidth, int32_t pageHeight);
    const DiagramPages& Pages() const { return pages_; }

    // The index of the first task cell whose box holds the point, bounds included.
    std::optional<int32_t> PtInNode(double x, double y) const;

    // A cell by the task it shows; false when the task has none. Row and column count from 1.
    bool NodeInNetwork(const std::string& id, const NetworkNode*& cell, int32_t& row, int32_t& column) const;

private:
    NodeNetwork GetNodeNetwork() const;
    void GetSuccessorNodes(const std::string& taskId, size_t column, NodeNetwork& network) const;
    void MoveNode(const std::string& taskId, int32_t row, int32_t column, NodeNetwork& network) const;
    static bool NodeInNetwork(const std::string& id, const NodeNetwork& network, int32_t& row, int32_t& column);
    static void AppendCell(NodeNetwork& network, size_t column, std::string id);
    void Unsubscribe();

    Project* project_ = nullptr;
    Event<>::Token scopeToken_ = 0;
    NodeNetwork nodes_;
    std::vector<const NetworkNode*> taskCells_;
    DiagramPages pages_;
    int32_t builds_ = 0;
};

// How a box is drawn: red with a doubled top edge while critical and not complete, black with
// both diagonals once complete, plain black otherwise.
enum class NodeStyle { Normal, Critical, Complete };
NodeStyle StyleOf(const Task& task);
// An arrow is red when its source is critical and not complete and its target is critical.
bool IsCriticalConnector(const Task& from, const Task& to);

// An arrow between two cells, ends and head, in target units (diagram units times sx, sy).
struct Connector {
    double x1, y1, x2, y2;  // from the source's right edge to two units before the target's left
    double x3, y3, x4, y4;  // the head's base points; the tip is (x2, y2)
};
Connector ConnectorBetween(const NetworkNode& from, const NetworkNode& to, double sx, double sy);
// The base points of an open arrowhead 6·sx long and 3·sy wide each side, tip at (x2, y2),
// taken from the line's direction so that heads pointing left, up or down sit at the tip too.
void ArrowPts(double x1, double y1, double x2, double y2, double& x3, double& y3, double& x4, double& y4, double sx,
              double sy);

}  // namespace qm
