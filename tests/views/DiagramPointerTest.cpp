/*
 * Tests two pieces of diagram input handling: DiagramPointer's rule for lighting and opening
 * items, and the scroll-bar values ScrollRange works out. Play feeds a list of move, press and
 * release events, each over an item or none, to a fresh pointer, then reports what is lit at the
 * end and what the release opened. The ScrollRange cases pair a drawing length and a view length
 * with the bar's expected values, field by field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "views/DiagramPointer.h"
#include "views/ScrollRange.h"

namespace qm {
namespace {

// A sequence of pointer events, each over an item or over none.
struct Step {
    // Play ignores any other character.
    char event;  // 'm' move, 'p' press, 'r' release
    std::optional<int32_t> hit;
};

struct Outcome {
    std::optional<int32_t> highlighted;
    std::optional<int32_t> opened;
};

// Each call makes its own DiagramPointer, so no case carries state into the next. `opened` keeps
// only the last Release's answer, and a later release that opens nothing resets it to none.
Outcome Play(const std::vector<Step>& steps) {
    DiagramPointer pointer;
    Outcome outcome;
    for (const Step& step : steps) {
        if (step.event == 'm') pointer.Move(step.hit);
        if (step.event == 'p') pointer.Press(step.hit);
        if (step.event == 'r') outcome.opened = pointer.Release(step.hit);
    }
    // Read after every step, so it shows what the last event left lit, which the cases expect to
    // be nothing after a release.
    outcome.highlighted = pointer.Highlighted();
    return outcome;
}

TEST(DiagramPointer, HighlightsWhileTheButtonIsDownAndOpensOnRelease) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<int32_t> highlighted, opened;
    };
    // An empty hit stands for the pointer over no item.
    const std::optional<int32_t> none;
    const Case cases[] = {
        {"press and release on one item", {{'m', 1}, {'p', 1}, {'r', 1}}, none, 1},
        {"pressed and held", {{'m', 1}, {'p', 1}}, 1, none},
        {"hovering highlights nothing", {{'m', 1}, {'m', 2}}, none, none},
        {"press outside, drag on", {{'p', none}, {'m', 2}}, 2, none},
        {"press outside, drag on, release", {{'p', none}, {'m', 2}, {'r', 2}}, none, 2},
        {"drag off opens nothing", {{'p', 1}, {'m', none}, {'r', none}}, none, none},
        {"drag to another: the first stays lit", {{'p', 1}, {'m', 2}}, 1, none},
        {"release on another opens it and clears all", {{'p', 1}, {'m', 2}, {'r', 2}}, none, 2},
        {"a press without a move", {{'p', 3}, {'r', 3}}, none, 3},
        {"moving after a release lights nothing", {{'p', 1}, {'r', 1}, {'m', 2}}, none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Play(c.steps);
        EXPECT_EQ(outcome.highlighted, c.highlighted);
        EXPECT_EQ(outcome.opened, c.opened);
    }
}

TEST(ScrollRange, BarsFollowTheViewAndTheDrawing) {
    struct Case {
        const char* name;
        int32_t drawing, available;
        // Braced in ScrollRange's field order, the order the checks below read: view, enabled,
        // maximum, single step, page step.
        ScrollRange expected;
    };
    // When the bar is enabled the cases expect a maximum of the drawing less the view, a single
    // step of a tenth of the view and a page step of the view: 600 over 400 gives 200, 40 and 400.
    const Case cases[] = {
        // 300 twips at the least, however narrow the control.
        {"narrow control", 100, 13, {20, true, 80, 2, 20}},
        {"drawing exactly as long as the view", 400, 400, {400, false, 0, 0, 0}},
        {"shorter drawing", 100, 400, {400, false, 0, 0, 0}},
        {"200 longer than a 400 view", 600, 400, {400, true, 200, 40, 400}},
        {"far beyond 16 bits", 130000, 500, {500, true, 129500, 50, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollRange range = ScrollRange::For(c.drawing, c.available);
        // Fields are compared one by one, so a failure names the field that differs.
        EXPECT_EQ(range.view, c.expected.view);
        EXPECT_EQ(range.enabled, c.expected.enabled);
        EXPECT_EQ(range.maximum, c.expected.maximum);
        EXPECT_EQ(range.singleStep, c.expected.singleStep);
        EXPECT_EQ(range.pageStep, c.expected.pageStep);
    }
}

}  // namespace
}  // namespace qm
