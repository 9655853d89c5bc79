#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace qm {

// Whether a window at `place` keeps at least `gap` pixels from every obstacle.
bool StandsClear(const QRect& place, const std::vector<QRect>& obstacles, int gap = 4);

// Where a window that would stand at `wanted` is moved to keep clear of what lies under it: the
// place nearest to `wanted`, whole inside `bounds`, at least `gap` pixels from every obstacle.
// `wanted` itself when it is clear; none when no place inside `bounds` is.
std::optional<QRect> NearestClearPlace(const QRect& wanted, const std::vector<QRect>& obstacles, const QRect& bounds,
                                       int gap = 4);

// As NearestClearPlace, and of those places the ones that cover least of `avoided`, what the
// window had better not cover but may when there is no room elsewhere (within `gap` of it
// counts as covered): clear of it when some place is, else the least of it.
std::optional<QRect> LeastCoveringPlace(const QRect& wanted, const std::vector<QRect>& obstacles,
                                        const std::vector<QRect>& avoided, const QRect& bounds, int gap = 4);

}  // namespace qm
