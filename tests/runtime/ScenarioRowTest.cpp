/*
 * Checks ScenarioRow, a record of named field values: names match without regard to case, a Null
 * value is told apart from a missing field, and reading a missing field raises error 3265 whose
 * source names that field.
 */
#include <gtest/gtest.h>

#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {
namespace {

TEST(ScenarioRow, FindsFieldsWithoutRegardToCaseAndTellsNullApart) {
    // Names and values are paired by position.
    ScenarioRow row({"Id", "Predecessors", "Name"}, {Variant(int32_t{5}), Variant::Null(), Variant("Integration")});
    EXPECT_EQ(row["id"], Variant(int32_t{5}));
    EXPECT_EQ(row["NAME"].ToString(), "Integration");
    EXPECT_TRUE(row.IsNull("predecessors"));
    EXPECT_FALSE(row.IsNull("Name"));
    EXPECT_TRUE(row.HasField("PREDECESSORS"));
    EXPECT_FALSE(row.HasField("Successors"));
}

TEST(ScenarioRow, MissingFieldRaisesItemNotFound) {
    ScenarioRow row({"Name"}, {Variant("Raj Patel")});
    try {
        (void)row["DeferLoad"];
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 3265);
        EXPECT_EQ(error.Description(),
                  "Item cannot be found in the collection corresponding to the requested name or ordinal.");
        EXPECT_NE(error.Source().find("DeferLoad"), std::string::npos);
    }
    // A name list and value list of different lengths are rejected with a RuntimeError.
    EXPECT_THROW(ScenarioRow({"A", "B"}, {Variant(1.0)}), RuntimeError);
}

}  // namespace
}  // namespace qm
