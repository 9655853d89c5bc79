#pragma once

#include <QPalette>
#include <optional>

#include "core/RuntimeError.h"

class QPainter;

namespace qm {

class NetworkDiagram;

// Draws every task cell of the diagram, each with its outgoing arrows, in diagram units on a
// painter already placed (and, on paper, scaled). A cell that fails to draw is skipped and the
// rest are drawn; the first failure is returned for the caller to report outside the paint.
std::optional<RuntimeError> PaintNetworkDiagram(QPainter& painter, const NetworkDiagram& diagram,
                                                const QPalette& palette);

}  // namespace qm
