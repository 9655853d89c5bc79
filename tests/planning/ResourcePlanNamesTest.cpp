#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "planning/ResourcePlanNames.h"

namespace qm {
namespace {

const ResourcePlanNames& Names() {
    static const ResourcePlanNames names({"Raj Patel", "Zo\xC3\xAB Brandt"}, {"1", "2", "A7", "H"});
    return names;
}

// A reason holding the phrase, or none for an empty phrase.
void ExpectReason(const std::string& problem, const char* phrase, const std::string& text) {
    if (*phrase == '\0')
        EXPECT_EQ(problem, "") << '"' << text << '"';
    else
        EXPECT_NE(problem.find(phrase), std::string::npos) << '"' << text << "\": " << problem;
}

// What the reason says, by a phrase of it; empty for a text the plan may hold.
TEST(ResourcePlanNames, ATaskTextListsTheScenariosTaskIdsOneSeparatorApart) {
    const std::pair<std::string, const char*> cases[] = {
        {"1 2", ""},
        {"1,2", ""},
        {"1\t2", ""},
        {"A7", ""},
        {"2,2", ""},
        {"", "is empty"},
        {"1, 2", "has an empty id"},
        {"1 ", "has an empty id"},
        {",1", "has an empty id"},
        {" 1", "has an empty id"},
        {"a7", "names the task 'a7', which is not a task of the scenario"},
        {"01", "names the task '01'"},
        {"3", "names the task '3'"},
        {"1 99", "names the task '99'"},
        {"1\n2", "holds a line break"},
        {"1\r", "holds a line break"},
        // A task whose id a plan file reads as an action cannot be planned alone.
        {"H", "would be read back from a plan file as Hire, not as a task"},
        {"H 1", ""},
    };
    for (const auto& [text, reason] : cases) ExpectReason(Names().TaskTextProblem(text), reason, text);
    // As many ids as a task action counts, and one more.
    std::string most = "1";
    for (int i = 1; i < 32767; ++i) most += ",1";
    EXPECT_EQ(Names().TaskTextProblem(most), "");
    EXPECT_EQ(Names().TaskTextProblem(most + ",1"), "lists more than 32767 task ids");
    EXPECT_NE(ResourcePlanNames().TaskTextProblem("1"), "");
}

TEST(ResourcePlanNames, ARowNamesItsWorkerExactlyAsTheScenarioDoes) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"Raj Patel", ""},
        {"Zo\xC3\xAB Brandt", ""},
        {"raj patel", "is spelt 'Raj Patel' in the Workers table"},
        {"Raj  Patel", "is not in the Workers table"},
        {"Nobody", "is not in the Workers table"},
    };
    for (const auto& [name, reason] : cases) ExpectReason(Names().WorkerNameProblem(name), reason, name);
    // Even a scenario's own worker, when a plan file could not keep the name.
    const ResourcePlanNames odd({"Raj\tPatel", "Mei\nChen", "\xC5\x81ukasz"}, {});
    EXPECT_EQ(odd.WorkerNameProblem("Raj\tPatel"), "holds a tab or a line break, which a plan file cannot hold in a name");
    EXPECT_EQ(odd.WorkerNameProblem("Mei\nChen"), "holds a tab or a line break, which a plan file cannot hold in a name");
    EXPECT_EQ(odd.WorkerNameProblem("\xC5\x81ukasz"), "holds the character '\xC5\x81', which a plan file cannot keep");
}

}  // namespace
}  // namespace qm
