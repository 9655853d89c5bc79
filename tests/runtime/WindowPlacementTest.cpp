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
    const int areaWidth = 15000, areaHeight = 10000;
    EXPECT_EQ(ReadWindowPlacement("Planning", defaults, areaWidth, areaHeight), defaults) << "nothing stored";
    SaveWindowPlacement("Planning", {1500, 600, 6000, 4500});
    EXPECT_EQ(ReadWindowPlacement("Planning", defaults, areaWidth, areaHeight), (WindowPlacement{1500, 600, 6000, 4500}));

    struct Case {
        const char *left, *top, *width, *height;
        WindowPlacement read;
    };
    const Case cases[] = {
        {"1500twips", "600.4", "6000", "4500", {1500, 600, 6000, 4500}},  // leading numbers
        {"1500", "600", "wide", "4500", {1500, 600, 9200, 7800}},          // no number: a zero size
        {"1500", "600", "6000", "-10", {1500, 600, 9200, 7800}},
        {"20000", "600", "6000", "4500", {300, 450, 6000, 4500}},          // right of the area
        {"-7000", "600", "6000", "4500", {300, 450, 6000, 4500}},          // left of it
        {"-3000", "-100", "6000", "4500", {-3000, -100, 6000, 4500}},      // partly in view
        {"1500", "1e30", "6000", "4500", {300, 450, 6000, 4500}},
    };
    for (const Case& c : cases) {
        SaveAppRegKeyValue("PlanningLeft", c.left);
        SaveAppRegKeyValue("PlanningTop", c.top);
        SaveAppRegKeyValue("PlanningWidth", c.width);
        SaveAppRegKeyValue("PlanningHeight", c.height);
        EXPECT_EQ(ReadWindowPlacement("Planning", defaults, areaWidth, areaHeight), c.read) << c.left << " " << c.width;
    }
}

}  // namespace
}  // namespace qm
