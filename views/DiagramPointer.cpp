/*
 * Tracks the button state and one highlighted item. Move sets a highlight only while the button is
 * down and nothing is highlighted.
 */
#include "views/DiagramPointer.h"

namespace qm {

void DiagramPointer::Move(Item hit) {
    if (!hit) highlighted_.reset();
    else if (!highlighted_ && buttonDown_) highlighted_ = hit;
}

void DiagramPointer::Press(Item hit) {
    buttonDown_ = true;
    if (hit) highlighted_ = hit;
}

DiagramPointer::Item DiagramPointer::Release(Item hit) {
    buttonDown_ = false;
    highlighted_.reset();
    return hit;
}

}  // namespace qm
