#include "runtime/ui/ClearPlace.h"

#include <algorithm>
#include <limits>

namespace qm {

bool StandsClear(const QRect& place, const std::vector<QRect>& obstacles, int gap) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect& obstacle) {
        return obstacle.isValid() && obstacle.adjusted(-gap, -gap, gap, gap).intersects(place);
    });
}

std::optional<QRect> NearestClearPlace(const QRect& wanted, const std::vector<QRect>& obstacles, const QRect& bounds,
                                       int gap) {
    // The nearest clear place, if any, touches an obstacle's gap or the bounds on each axis
    // where it left the wanted place: those edges give every left and top worth trying.
    std::vector<int> lefts{wanted.left(), bounds.left(), bounds.right() + 1 - wanted.width()};
    std::vector<int> tops{wanted.top(), bounds.top(), bounds.bottom() + 1 - wanted.height()};
    for (const QRect& obstacle : obstacles) {
        if (!obstacle.isValid()) continue;
        lefts.push_back(obstacle.right() + 1 + gap);
        lefts.push_back(obstacle.left() - gap - wanted.width());
        tops.push_back(obstacle.bottom() + 1 + gap);
        tops.push_back(obstacle.top() - gap - wanted.height());
    }
    std::optional<QRect> nearest;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (int top : tops) {
        for (int left : lefts) {
            const QRect place(QPoint(left, top), wanted.size());
            if (!bounds.contains(place) || !StandsClear(place, obstacles, gap)) continue;
            const long long dx = left - wanted.left();
            const long long dy = top - wanted.top();
            if (dx * dx + dy * dy < nearestDistance) {
                nearestDistance = dx * dx + dy * dy;
                nearest = place;
            }
        }
    }
    return nearest;
}

}  // namespace qm
