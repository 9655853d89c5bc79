#pragma once

#include <cstdint>

namespace qm {

// The references window's layout in twips: the tree at the left, a divider the learner drags,
// and the right-hand pane filling the rest. Widths are plain ints and the pane never gets less
// than 300 by 300, however narrow or low the window.
struct ReferencesLayout {
    static constexpr int kDividerWidth = 75;
    static constexpr int kTreeOverlap = 15;
    static constexpr int kLeastPane = 300;
    static constexpr int kDividerLeast = 30;
    static constexpr int kDividerMargin = 600;
    static constexpr int kDefaultDivider = 2040;
    static constexpr int kDefaultWidth = 8580;
    static constexpr int kDefaultHeight = 7635;

    int treeWidth = 0;
    int treeHeight = 0;
    int paneLeft = 0;
    int paneWidth = 0;
    int paneHeight = 0;
};

// The layout of an inner area for a divider at `dividerLeft`.
ReferencesLayout LayOutReferences(int innerWidth, int innerHeight, int dividerLeft);

// Where a drag moves the divider: `proposedLeft` when it lies between 30 and the inner width
// less 600, else the divider stays at `currentLeft`.
int DraggedDividerLeft(int currentLeft, int proposedLeft, int innerWidth);

}  // namespace qm
