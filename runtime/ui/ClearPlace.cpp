#include "runtime/ui/ClearPlace.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// The area of `place` within `gap` pixels of the rectangles; overlapping ones count twice.
long long CoveredArea(const QRect& place, const std::vector<QRect>& rects, int gap) {
    long long area = 0;
    for (const QRect& rect : rects) {
        if (!rect.isValid()) continue;
        const QRect covered = rect.adjusted(-gap, -gap, gap, gap).intersected(place);
        if (!covered.isEmpty()) area += static_cast<long long>(covered.width()) * covered.height();
    }
    return area;
}

}  // namespace

bool StandsClear(const QRect& place, const std::vector<QRect>& obstacles, int gap) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect& obstacle) {
        return obstacle.isValid() && obstacle.adjusted(-gap, -gap, gap, gap).intersects(place);
    });
}

std::optional<QRect> NearestClearPlace(const QRect& wanted, const std::vector<QRect>& obstacles, const QRect& bounds,
                                       int gap) {
    return LeastCoveringPlace(wanted, obstacles, {}, bounds, gap);
}

std::optional<QRect> LeastCoveringPlace(const QRect& wanted, const std::vector<QRect>& obstacles,
                                        const std::vector<QRect>& avoided, const QRect& bounds, int gap) {
    // The nearest place clear of, or covering least of, what is in the way touches an edge of it
    // (beyond the gap) or of the bounds on each axis where it left the wanted place: those edges
    // give every left and top worth trying.
    std::vector<int> lefts{wanted.left(), bounds.left(), bounds.right() + 1 - wanted.width()};
    std::vector<int> tops{wanted.top(), bounds.top(), bounds.bottom() + 1 - wanted.height()};
    for (const std::vector<QRect>* rects : {&obstacles, &avoided}) {
        for (const QRect& rect : *rects) {
            if (!rect.isValid()) continue;
            lefts.push_back(rect.right() + 1 + gap);
            lefts.push_back(rect.left() - gap - wanted.width());
            tops.push_back(rect.bottom() + 1 + gap);
            tops.push_back(rect.top() - gap - wanted.height());
        }
    }
    std::optional<QRect> best;
    long long bestCovered = std::numeric_limits<long long>::max();
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int top : tops) {
        for (int left : lefts) {
            const QRect place(QPoint(left, top), wanted.size());
            if (!bounds.contains(place) || !StandsClear(place, obstacles, gap)) continue;
            const long long covered = CoveredArea(place, avoided, gap);
            const long long dx = left - wanted.left();
            const long long dy = top - wanted.top();
            const long long distance = dx * dx + dy * dy;
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                bestCovered = covered;
                bestDistance = distance;
                best = place;
            }
        }
    }
    return best;
}

}  // namespace qm
