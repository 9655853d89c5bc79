/*
 * Computes the sizes of the tree and the right-hand pane from the inner area and the divider
 * position, and accepts a divider drag only inside a fixed band.
 */
#include "references/ReferencesLayout.h"

#include <algorithm>

namespace qm {

ReferencesLayout LayOutReferences(int innerWidth, int innerHeight, int dividerLeft) {
    ReferencesLayout layout;
    layout.treeWidth = dividerLeft + ReferencesLayout::kTreeOverlap;
    layout.treeHeight = innerHeight;
    layout.paneLeft = dividerLeft + ReferencesLayout::kDividerWidth;
    layout.paneWidth =
        std::max(innerWidth - layout.treeWidth - ReferencesLayout::kDividerWidth, ReferencesLayout::kLeastPane);
    layout.paneHeight = std::max(innerHeight, ReferencesLayout::kLeastPane);
    return layout;
}

int DraggedDividerLeft(int currentLeft, int proposedLeft, int innerWidth) {
    const bool within = proposedLeft >= ReferencesLayout::kDividerLeast &&
                        proposedLeft <= innerWidth - ReferencesLayout::kDividerMargin;
    return within ? proposedLeft : currentLeft;
}

}  // namespace qm
