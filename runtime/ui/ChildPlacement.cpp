#include "runtime/ui/ChildPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace qm {

namespace {

constexpr int kTwipsPerPixel = 15;

WindowPlacement ToPlacement(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

WindowPlacement ChildPlacementTwips(const QMdiSubWindow& child) {
    const QRect place = child.geometry();
    return {place.x() * kTwipsPerPixel, place.y() * kTwipsPerPixel, place.width() * kTwipsPerPixel,
            place.height() * kTwipsPerPixel};
}

void PlaceChild(QMdiSubWindow& child, const WindowPlacement& placement, bool atDefaultPlace) {
    const QRect stored(placement.left / kTwipsPerPixel, placement.top / kTwipsPerPixel,
                       placement.width / kTwipsPerPixel, placement.height / kTwipsPerPixel);
    // Fitted in at the size the window will take, within its least and greatest.
    const QSize size = stored.size().expandedTo(child.minimumSize()).boundedTo(child.maximumSize());
    WindowPlacement pixels{stored.x(), stored.y(), size.width(), size.height()};
    if (QMdiArea* area = child.mdiArea()) {
        // A window stored whole in view stays whole in view, also when it grows to its least size.
        const QRect room = area->viewport()->rect();
        pixels = PlacedInArea(pixels, ToPlacement(room), atDefaultPlace || room.contains(stored));
    }
    child.setGeometry(pixels.left, pixels.top, pixels.width, pixels.height);
}

void RestoreChildPlacement(QMdiSubWindow& child, const std::string& name, int defaultWidth, int defaultHeight) {
    if (child.isMaximized()) return;
    const bool placeStored = IsPlaceStored(name);
    // Read first: restoring a minimised window records the placement it had before.
    const WindowPlacement stored =
        ReadWindowPlacement(name, {child.x() * kTwipsPerPixel, child.y() * kTwipsPerPixel, defaultWidth, defaultHeight});
    if (child.isMinimized()) child.showNormal();
    PlaceChild(child, stored, !placeStored);
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect frame = window.frameGeometry();
    const WindowPlacement placed = PlacedInArea(ToPlacement(frame), ToPlacement(screen->availableGeometry()), true);
    window.move(window.pos() + QPoint(placed.left - frame.x(), placed.top - frame.y()));
}

}  // namespace qm
