#include <gtest/gtest.h>

#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/WindowPlacement.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm {
namespace {

TEST(WindowPlacement, StoredValuesComeBackAndBadOnesTakeTheDefaults) {
    test::PlatformScope scope;
    test::MemorySettingsStore store;
    Platform().settingsStore = &store;
    const WindowPlacement defaults{300, 450, 9200, 7800};
    EXPECT_EQ(ReadWindowPlacement("Planning", defaults), defaults) << "nothing stored";
    EXPECT_FALSE(IsPlaceStored("Planning"));
    SaveWindowPlacement("Planning", {1500, 600, 6000, 4500});
    EXPECT_EQ(ReadWindowPlacement("Planning", defaults), (WindowPlacement{1500, 600, 6000, 4500}));
    EXPECT_TRUE(IsPlaceStored("Planning"));

    struct Case {
        const char *left, *top, *width, *height;
        WindowPlacement read;
    };
    const Case cases[] = {
        {"1500twips", "600.4", "6000", "4500", {1500, 600, 6000, 4500}},  // leading numbers
        {"1500", "600", "wide", "4500", {1500, 600, 9200, 7800}},          // no number: a zero size
        {"1500", "600", "6000", "-10", {1500, 600, 9200, 7800}},
        {"1500", "1e30", "6000", "4500", {1500, 1000000000, 6000, 4500}},  // far off, still a number
    };
    for (const Case& c : cases) {
        SaveAppRegKeyValue("PlanningLeft", c.left);
        SaveAppRegKeyValue("PlanningTop", c.top);
        SaveAppRegKeyValue("PlanningWidth", c.width);
        SaveAppRegKeyValue("PlanningHeight", c.height);
        EXPECT_EQ(ReadWindowPlacement("Planning", defaults), c.read) << c.left << " " << c.width;
    }
}

TEST(WindowPlacement, AWindowOpensInsideTheAreaUnlessTheLearnerLeftItPartlyInView) {
    const WindowPlacement area{0, 0, 15000, 10000};
    struct Case {
        WindowPlacement window;
        bool atDefaultPlace;
        WindowPlacement placed;
    };
    const Case cases[] = {
        {{300, 450, 9200, 7800}, true, {300, 450, 9200, 7800}},          // fits where it is
        {{9915, 450, 9200, 7800}, true, {5800, 450, 9200, 7800}},        // past the right edge
        {{300, 4000, 9200, 7800}, true, {300, 2200, 9200, 7800}},        // past the bottom edge
        {{-600, -300, 9200, 7800}, true, {0, 0, 9200, 7800}},
        {{3000, 3000, 20000, 12000}, true, {0, 0, 20000, 12000}},        // larger than the area
        {{300000, 600, 6000, 4500}, false, {9000, 600, 6000, 4500}},     // stored on a larger screen
        {{-7000, 600, 6000, 4500}, false, {0, 600, 6000, 4500}},         // left of the area
        {{1500, 1000000000, 6000, 4500}, false, {1500, 5500, 6000, 4500}},
        {{-3000, -100, 6000, 4500}, false, {-3000, -100, 6000, 4500}},   // partly in view: stays
        {{12000, 8000, 6000, 4500}, false, {12000, 8000, 6000, 4500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacedInArea(c.window, area, c.atDefaultPlace), c.placed) << c.window.left << " " << c.window.top;
    // An area with an origin of its own: the screen's available part below a panel.
    EXPECT_EQ(PlacedInArea({100, 0, 400, 300}, {0, 30, 1600, 970}, true), (WindowPlacement{100, 30, 400, 300}));
}

}  // namespace
}  // namespace qm
