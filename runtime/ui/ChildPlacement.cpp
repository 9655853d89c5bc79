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
    WindowPlacement pixels{placement.left / kTwipsPerPixel, placement.top / kTwipsPerPixel,
                           placement.width / kTwipsPerPixel, placement.height / kTwipsPerPixel};
    // Fitted in at the size the window will take, within its least and greatest.
    const QSize size =
        QSize(pixels.width, pixels.height).expandedTo(child.minimumSize()).boundedTo(child.maximumSize());
    pixels.width = size.width();
    pixels.height = size.height();
    if (QMdiArea* area = child.mdiArea()) pixels = PlacedInArea(pixels, ToPlacement(area->viewport()->rect()), atDefaultPlace);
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
