/*
 * Tests the arithmetic that splits the references window between the tree and the page pane at a
 * draggable divider, and the limits within which a drag is accepted.
 */
#include <gtest/gtest.h>

#include "references/ReferencesLayout.h"

namespace qm {
namespace {

TEST(ReferencesLayout, TreeAndPaneShareTheWidthAndPanesKeepTheirLeastSize) {
    struct Case {
        int innerWidth, innerHeight, divider;
        int treeWidth, paneLeft, paneWidth, paneHeight;
    };
    for (const Case& c : {
             // The tree is divider + 15 wide and the pane starts at divider + 75. The pane width
             // is inner width − pane left − 15: 8460 − 2115 − 15 = 6330. The pane width and height
             // never go below 300, while the tree takes the inner height unchanged.
             Case{8460, 7230, 2040, 2055, 2115, 6330, 7230},
             Case{2000, 200, 2040, 2055, 2115, 300, 300},    // narrower than the divider: panes run past the edge
             Case{40000, 9000, 30, 45, 105, 39880, 9000},     // beyond the 16-bit range
         }) {
        const ReferencesLayout layout = LayOutReferences(c.innerWidth, c.innerHeight, c.divider);
        EXPECT_EQ(layout.treeWidth, c.treeWidth) << c.innerWidth;
        EXPECT_EQ(layout.treeHeight, c.innerHeight) << c.innerWidth;
        EXPECT_EQ(layout.paneLeft, c.paneLeft) << c.innerWidth;
        EXPECT_EQ(layout.paneWidth, c.paneWidth) << c.innerWidth;
        EXPECT_EQ(layout.paneHeight, c.paneHeight) << c.innerWidth;
    }
}

TEST(ReferencesLayout, TheDividerStaysBetweenItsLimits) {
    struct Case {
        int proposed, expected;
    };
    // A proposed position is taken only within 30 to inner width − 600 (7860 here); anything
    // outside keeps the current 2040.
    for (const Case& c : {Case{29, 2040}, Case{30, 30}, Case{7860, 7860}, Case{7861, 2040}, Case{-500, 2040}})
        EXPECT_EQ(DraggedDividerLeft(2040, c.proposed, 8460), c.expected) << c.proposed;
}

}  // namespace
}  // namespace qm
