#include <gtest/gtest.h>

#include <string>

#include "conditions/ConditionFunctions.h"

namespace qm {
namespace {

// Every name a rule may call reaches a procedure, without any set-up by the program or the test.
TEST(BuiltinRegistry, EveryBuiltinNameHasItsProcedure) {
    ASSERT_EQ(ConditionFunctions::Table().size(), 72u);
    std::string missing;
    for (const auto& function : ConditionFunctions::Table())
        if (!ConditionFunctions::IsRegistered(function.procedure)) missing += " " + std::string(function.name);
    EXPECT_EQ(missing, "") << "Built-in functions without a procedure:" << missing;
}

}  // namespace
}  // namespace qm
