#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// A rule text that fails when it runs: refused at load naming the row and the field (the fixture's
// rules 1 and 2 come first, so the new rule is row 3), or loaded, and when it runs, a box of the
// rule's own (Condition Id: 50) holding `expected` while the week runs on; with no `expected`, a
// rule that loads and runs without any box. One week is run: the fixture's rule 1, which would
// ask the learner, waits for week 3.
struct RuleCase {
    std::string field;     // "Trigger", "ResponseAction1" to "ResponseAction3"
    std::string text;
    std::string expected;  // the refusal's reason, or the reason in the rule's error box, or none
    bool refused;
    std::string before = {};  // SQL that changes the fixture first
    std::string firstResponse = {};  // ResponseAction1 when the case's text stands in another response
    std::string trigger = {};        // the trigger when the case's text is a response
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// The rule row: a trigger runs daily from day 0; a response runs on day 1, the third one chosen
// in the rule's dialog, the first by a silent rule.
std::string RuleRow(const RuleCase& c) {
    auto in = [&](const char* field) {
        if (c.field == field) return Quoted(c.text);
        return std::string(field) == "ResponseAction1" && !c.firstResponse.empty() ? Quoted(c.firstResponse)
                                                                                    : std::string("NULL");
    };
    const bool trigger = c.field == "Trigger";
    return "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1, ResponseAction2, "
           "ResponseAction3, Title, Message, ResponsePrompt1, ResponsePrompt2, ResponsePrompt3) VALUES (50, 0, " +
           std::string(c.field == "ResponseAction3" ? "0" : "1") + ", " +
           (trigger ? Quoted(c.text) : Quoted(c.trigger.empty() ? "DAYNUMBER() = 1" : c.trigger)) + ", " +
           in("ResponseAction1") + ", " +
           in("ResponseAction2") + ", " + in("ResponseAction3") + ", 'Rule 50', 'Choose.', 'One', 'Two', 'Three');\n";
}

class RuleFaults : public ::testing::Test {
protected:
    RuleFaults() {
        Platform().settingsStore = &store;
        Platform().prompter = &prompter;
        InstallSqliteScenarioDatabase();
        settings->SetRandomize(false);
        SetCurrentSettings(settings);
        SetCurrentProject(project);
        Random().Seed(1);
    }
    ~RuleFaults() override {
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }

    // Loads the fixture with the case's rule; true when it loaded.
    bool Load(const RuleCase& c, const std::string& name) {
        const std::string change = test::TestTempDir() + "/" + name + ".sql";
        std::ofstream(change) << c.before << "\n" << RuleRow(c);
        SaveAppRegKeyValue("Database", test::BuildScenario(name + ".db", {"tests/fixtures/fixture.sql", change}));
        prompter = ScriptedPrompter();
        if (c.field == "ResponseAction3") prompter.AnswerCondition({3, true});
        project = std::make_shared<Project>();
        SetCurrentProject(project);
        try {
            project->Load();
        } catch (const RuntimeError& error) {
            refusal = error.Description();
            return false;
        }
        return true;
    }

    void Expect(const RuleCase& c, const std::string& name) {
        SCOPED_TRACE(name + ": " + c.field + " '" + c.text + "'");
        refusal.clear();
        if (!Load(c, name)) {
            EXPECT_TRUE(c.refused) << "refused: " << refusal;
            EXPECT_NE(refusal.find("Field " + c.field + " of table Conditions, row 3: " + c.expected), std::string::npos)
                << refusal;
            // The refused project holds none of the rules, not even those before the refused one.
            if (project->Conditions()) EXPECT_EQ(project->Conditions()->Count(), 0);
            return;
        }
        ASSERT_FALSE(c.refused) << "loaded; expected the refusal " << c.expected;
        try {
            project->RunWeek();
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << "the week failed: " << error.Description();
        }
        if (c.expected.empty()) {
            for (const auto& question : prompter.Questions()) ADD_FAILURE() << question.title << ": " << question.text;
            return;
        }
        std::vector<std::string> boxes;
        for (const auto& question : prompter.Questions())
            if (question.title.find("Evaluation Error") != std::string::npos) boxes.push_back(question.text);
        std::string shown;
        for (const auto& question : prompter.Questions()) shown += question.title + ": " + question.text + "\n";
        ASSERT_EQ(boxes.size(), 1u) << "one box for the failing rule; shown:\n" << shown;
        EXPECT_NE(boxes[0].find("Evaluation of Condition Id: 50 resulted in an error."), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.expected), std::string::npos) << boxes[0];
    }

    test::PlatformScope platform;
    test::MemorySettingsStore store;
    ScriptedPrompter prompter;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>();
    std::shared_ptr<Project> project = std::make_shared<Project>();
    std::string refusal;
};

const std::string kOverflow = "stopped with run-time error 6: Overflow.";

std::string Range16(const std::string& builtin, int argument, const std::string& value) {
    return builtin + " takes a whole number from -32768 to 32767 as argument " + std::to_string(argument) + ", not " +
           value + ".";
}
std::string Range32(const std::string& builtin, int argument, const std::string& value) {
    return builtin + " takes a whole number from -2147483648 to 2147483647 as argument " + std::to_string(argument) +
           ", not " + value + ".";
}

// Every argument a built-in converts to a fixed width, or uses as an index: a literal out of range
// is refused at load; the same value computed while the rule runs fails only the rule.
TEST_F(RuleFaults, ANumberOutOfItsRangeIsRefusedAtLoadOrFailsOnlyItsRule) {
    struct Argument {
        const char* field;
        std::string literal;   // the call with the literal
        std::string computed;  // the value computed while the rule runs
        std::string refusal;
        std::string fault;
    };
    const std::string subscript = "stopped with run-time error 9: Subscript out of range.";
    const std::string e307 = "1" + std::string(307, '0');
    const std::string e39 = "1" + std::string(39, '0');  // past a single's range
    const std::string single = "3.40282346638529E+38";    // the largest single
    const std::string fromSingle = "from -" + single + " to " + single;
    const std::string anySingle = "a number " + fromSingle;
    // A negative energy or morale is stored as 0.
    const std::string atMostSingle = "a number of at most " + single;
    // More than the whole day would overflow the day's hours in a later week.
    const std::string availability = "an availability from 0 to 3 (the whole day)";
    const Argument arguments[] = {
        {"Trigger", "METONTOPIC(0, 40000) = 0", "METONTOPIC(0, (BUDGETCATEGORYSPENT(3, 0))) = 0", Range16("METONTOPIC", 2, "40000"),
         "METONTOPIC " + kOverflow},
        {"Trigger", "METONTOPIC(3000000000, 5) = 0", "METONTOPIC((BUDGETCATEGORYSPENT(3, 0)), 5) = 0",
         Range32("METONTOPIC", 1, "3000000000"), "METONTOPIC " + kOverflow},
        {"Trigger", "CONFERENCEDONTOPIC('Raj Patel', 1, 4, 40000) = 0",
         "CONFERENCEDONTOPIC('Raj Patel', 1, 4, (BUDGETCATEGORYSPENT(3, 0))) = 0", Range16("CONFERENCEDONTOPIC", 4, "40000"),
         "CONFERENCEDONTOPIC " + kOverflow},
        {"Trigger", "CONFERENCEDONTOPIC('Raj Patel', 3000000000, 4, 5) = 0",
         "CONFERENCEDONTOPIC('Raj Patel', (BUDGETCATEGORYSPENT(3, 0)), 4, 5) = 0", Range32("CONFERENCEDONTOPIC", 2, "3000000000"),
         "CONFERENCEDONTOPIC " + kOverflow},
        {"Trigger", "STAKEHOLDERATTRIBUTE(1, 9) > 0", "STAKEHOLDERATTRIBUTE(1, (DIFFICULTY())) > 0",
         "STAKEHOLDERATTRIBUTE takes a stakeholder's number (1 to 5) as argument 2, not 9.",
         "STAKEHOLDERATTRIBUTE " + subscript},
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(1, 9, 0.5)", "SETSTAKEHOLDERATTRIBUTE(1, (8 + 1), 0.5)",
         "SETSTAKEHOLDERATTRIBUTE takes a stakeholder's number (1 to 5) as argument 2, not 9.",
         "SETSTAKEHOLDERATTRIBUTE " + subscript},
        {"ResponseAction1", "CHARGEBUDGET(3, 0, 3000000000)", "CHARGEBUDGET(3, 0, (2999999999 + 1))",
         Range32("CHARGEBUDGET", 3, "3000000000"), "CHARGEBUDGET " + kOverflow},
        {"ResponseAction1", "CHARGEBUDGET(3000000000, 0, 1)", "CHARGEBUDGET((2999999999 + 1), 0, 1)",
         Range32("CHARGEBUDGET", 1, "3000000000"), "CHARGEBUDGET " + kOverflow},
        {"ResponseAction1", "MODIFYBUDGET(3, 0, 3000000000)", "MODIFYBUDGET(3, 0, (2999999999 + 1))",
         Range32("MODIFYBUDGET", 3, "3000000000"), "MODIFYBUDGET " + kOverflow},
        {"ResponseAction1", "MODIFYBUDGET(3000000000, 0, 1)", "MODIFYBUDGET((2999999999 + 1), 0, 1)",
         Range32("MODIFYBUDGET", 1, "3000000000"), "MODIFYBUDGET " + kOverflow},
        {"Trigger", "BUDGETCATEGORYSPENT(3000000000, 0) > 0", "BUDGETCATEGORYSPENT((BUDGETCATEGORYSPENT(3, 0)), 0) > 0",
         Range32("BUDGETCATEGORYSPENT", 1, "3000000000"), "BUDGETCATEGORYSPENT " + kOverflow},
        {"Trigger", "TEAMRECOGNIZED(0, 40000)", "TEAMRECOGNIZED(0, (BUDGETCATEGORYSPENT(3, 0)))", Range16("TEAMRECOGNIZED", 2, "40000"),
         "TEAMRECOGNIZED " + kOverflow},
        {"Trigger", "TEAMRECOGNIZED(3000000000, 2)", "TEAMRECOGNIZED((BUDGETCATEGORYSPENT(3, 0)), 2)",
         Range32("TEAMRECOGNIZED", 1, "3000000000"), "TEAMRECOGNIZED " + kOverflow},
        {"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 0, 40000)", "INDIVIDUALRECOGNIZED('Raj Patel', 0, (BUDGETCATEGORYSPENT(3, 0)))",
         Range16("INDIVIDUALRECOGNIZED", 3, "40000"), "INDIVIDUALRECOGNIZED " + kOverflow},
        {"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 3000000000, 2)",
         "INDIVIDUALRECOGNIZED('Raj Patel', (BUDGETCATEGORYSPENT(3, 0)), 2)", Range32("INDIVIDUALRECOGNIZED", 2, "3000000000"),
         "INDIVIDUALRECOGNIZED " + kOverflow},
        {"Trigger", "INDIVIDUALRECOGNIZED(ANY, 40000, 2)", "INDIVIDUALRECOGNIZED(ANY, (BUDGETCATEGORYSPENT(3, 0)), 2)",
         Range16("INDIVIDUALRECOGNIZED", 2, "40000"), "INDIVIDUALRECOGNIZED " + kOverflow},
        {"Trigger", "INTERACTIONOCCURRED(1, 1, 40000) > 0", "INTERACTIONOCCURRED(1, 1, (BUDGETCATEGORYSPENT(3, 0))) > 0",
         "INTERACTIONOCCURRED takes a number of weeks above 0 and at most 32768 as argument 3, not 40000.",
         "INTERACTIONOCCURRED " + kOverflow},
        {"Trigger", "INTERACTIONSCHEDULED(3000000000, 1, 2) > 0", "INTERACTIONSCHEDULED((BUDGETCATEGORYSPENT(3, 0)), 1, 2) > 0",
         Range32("INTERACTIONSCHEDULED", 1, "3000000000"), "INTERACTIONSCHEDULED " + kOverflow},
        {"Trigger", "INTERACTIONRESOURCE(1, 3000000000, 2)", "INTERACTIONRESOURCE(1, (BUDGETCATEGORYSPENT(3, 0)), 2)",
         Range32("INTERACTIONRESOURCE", 2, "3000000000"), "INTERACTIONRESOURCE " + kOverflow},
        {"Trigger", "ATTENDEDTRAINING('Raj Patel', 40000, 5)", "ATTENDEDTRAINING('Raj Patel', (BUDGETCATEGORYSPENT(3, 0)), 5)",
         Range16("ATTENDEDTRAINING", 2, "40000"), "ATTENDEDTRAINING " + kOverflow},
        {"Trigger", "AVGOTASSIGNED('Raj Patel', 40000) > 0", "AVGOTASSIGNED('Raj Patel', (BUDGETCATEGORYSPENT(3, 0))) > 0",
         "AVGOTASSIGNED takes a number of weeks above 0 and at most 32768 as argument 2, not 40000.",
         "AVGOTASSIGNED " + kOverflow},
        {"Trigger", "NUMDAYSABSENT('Raj Patel', 40000) > 0", "NUMDAYSABSENT('Raj Patel', (BUDGETCATEGORYSPENT(3, 0))) > 0",
         Range16("NUMDAYSABSENT", 2, "40000"), "NUMDAYSABSENT " + kOverflow},
        {"Trigger", "NUMMEETINGSABSENT(ANY, 40000) > 0", "NUMMEETINGSABSENT(ANY, (BUDGETCATEGORYSPENT(3, 0))) > 0",
         Range16("NUMMEETINGSABSENT", 2, "40000"), "NUMMEETINGSABSENT " + kOverflow},
        {"ResponseAction1", "DELAYTASK(3, 99999, 'on hold')", "DELAYTASK(3, (99998 + 1), 'on hold')",
         Range16("DELAYTASK", 2, "99999"), "DELAYTASK " + kOverflow},
        {"ResponseAction1", "SETRELEASECRITERIA('Code', 40000)", "SETRELEASECRITERIA('Code', (39999 + 1))",
         Range16("SETRELEASECRITERIA", 2, "40000"), "SETRELEASECRITERIA " + kOverflow},
        {"ResponseAction1", "SETTASKDEPENDENCY(4, '1', 40000, 0)", "SETTASKDEPENDENCY(4, '1', (39999 + 1), 0)",
         Range16("SETTASKDEPENDENCY", 3, "40000"), "SETTASKDEPENDENCY " + kOverflow},
        {"ResponseAction1", "SETTASKDEPENDENCY(4, '1', 0, 40000)", "SETTASKDEPENDENCY(4, '1', 0, (39999 + 1))",
         Range16("SETTASKDEPENDENCY", 4, "40000"), "SETTASKDEPENDENCY " + kOverflow},
        {"ResponseAction1", "MODIFYTASKSKILL(1, 99, 1)", "MODIFYTASKSKILL(1, (98 + 1), 1)",
         "MODIFYTASKSKILL names the skill 99, which no row of table Skills has.", "MODIFYTASKSKILL: there is no skill 99."},
        {"ResponseAction1", "SETAVAILABILITY('Raj Patel', 1000000)", "SETAVAILABILITY('Raj Patel', (999999 + 1))",
         "SETAVAILABILITY takes " + availability + " as argument 2, not 1000000.",
         "SETAVAILABILITY takes " + availability + ", not 1000000."},
        {"ResponseAction1", "SETALL(7, 1000000)", "SETALL(7, (999999 + 1))",
         "SETALL takes " + availability + " as argument 2, not 1000000.", "SETALL takes " + availability + ", not 1000000."},
        {"ResponseAction1", "SETALLTASK(1, 7, 3.5)", "SETALLTASK(1, 7, (3 + 0.5))",
         "SETALLTASK takes " + availability + " as argument 3, not 3.5.", "SETALLTASK takes " + availability + ", not 3.5."},
        {"ResponseAction1", "SETOVERTIMEHOURS('Raj Patel', 40000)", "SETOVERTIMEHOURS('Raj Patel', (39999 + 1))",
         Range16("SETOVERTIMEHOURS", 2, "40000"), "SETOVERTIMEHOURS " + kOverflow},
        {"ResponseAction1", "SETWORKERSTATUS('Raj Patel', 3000000000)", "SETWORKERSTATUS('Raj Patel', (2999999999 + 1))",
         Range32("SETWORKERSTATUS", 2, "3000000000"), "SETWORKERSTATUS " + kOverflow},
        // A setter reads a text as the number it spells.
        {"ResponseAction1", "SETOVERTIMEHOURS('Raj Patel', '40000')", "SETOVERTIMEHOURS('Raj Patel', (39999 + 1))",
         Range16("SETOVERTIMEHOURS", 2, "the text '40000'"), "SETOVERTIMEHOURS " + kOverflow},
        // Outside what a single holds, within which the models keep their products finite: a
        // number, a numeral in quotes beyond the largest number, or a value computed past it.
        {"ResponseAction1", "SETPROJECTKNOWLEDGE('Raj Patel', " + e39 + ")",
         "SETPROJECTKNOWLEDGE('Raj Patel', (0 - " + e307 + "))",
         "SETPROJECTKNOWLEDGE takes " + anySingle + " as argument 2, not 1E+39.",
         "SETPROJECTKNOWLEDGE stopped with run-time error 6: The value -1E+307 is out of range: it must lie " +
             fromSingle + "."},
        {"ResponseAction1", "SETATTENDPROB('Raj Patel', '1E39')", "SETATTENDPROB('Raj Patel', (1 + " + e39 + "))",
         "SETATTENDPROB takes " + anySingle + " as argument 2, not the text '1E39'.",
         "SETATTENDPROB stopped with run-time error 6: The value 1E+39 is out of range: it must lie " + fromSingle + "."},
        {"ResponseAction1", "SETMTGATTENDPROB('Raj Patel', '-1E39')", "SETMTGATTENDPROB('Raj Patel', (0 - " + e39 + "))",
         "SETMTGATTENDPROB takes " + anySingle + " as argument 2, not the text '-1E39'.",
         "SETMTGATTENDPROB stopped with run-time error 6: The value -1E+39 is out of range: it must lie " + fromSingle +
             "."},
        {"ResponseAction1", "SETMORALE('Raj Patel', '1E999')", "SETMORALE('Raj Patel', (0 + " + e307 + "))",
         "SETMORALE takes " + atMostSingle + " as argument 2, not the text '1E999'.",
         "SETMORALE stopped with run-time error 6: The value 1E+307 is out of range: it must lie from 0 to " + single + "."},
        {"ResponseAction1", "SETENERGY('Raj Patel', " + e39 + ")", "SETENERGY('Raj Patel', (0 + " + e39 + "))",
         "SETENERGY takes " + atMostSingle + " as argument 2, not 1E+39.",
         "SETENERGY stopped with run-time error 6: The value 1E+39 is out of range: it must lie from 0 to " + single + "."},
        {"ResponseAction1", "SETMUTUALTRUST('Raj Patel', '-1E999')", "SETMUTUALTRUST('Raj Patel', (0 - " + e307 + "))",
         "SETMUTUALTRUST takes " + anySingle + " as argument 2, not the text '-1E999'.",
         "SETMUTUALTRUST stopped with run-time error 6: The value -1E+307 is out of range: it must lie " + fromSingle +
             "."},
    };
    // Triggers do no arithmetic: there a value past the ranges comes from a built-in (in
    // parentheses, so that it is the argument where it stands). Rule 49 makes the contingency's
    // spending 2,333,333,333 % of its budget and the difficulty 9 on day 0.
    std::string charges;
    for (int charge = 0; charge < 35; ++charge) charges += "CHARGEBUDGET(3, 0, 2000000000); ";
    const std::string largeValues =
        "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1) VALUES (49, 0, 1, "
        "'DAYNUMBER() = 0', '" + charges + "SETDIFFICULTY(9)');\n";
    int row = 0;
    for (const Argument& argument : arguments) {
        ++row;
        Expect({argument.field, argument.literal, argument.refusal, true}, "literal" + std::to_string(row));
        Expect({argument.field, argument.computed, argument.fault, false, largeValues}, "computed" + std::to_string(row));
    }
}

// A range holds only where the built-in converts to it: INDIVIDUALRECOGNIZED takes a named
// worker's reward kind as 32 bits, and only its ANY form as 16 bits.
TEST_F(RuleFaults, ALiteralInTheRangeOfItsCallingFormLoadsAndRuns) {
    Expect({"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 40000, 2) OR DAYNUMBER() = 1", "", false}, "namedkind");
}

// A literal at the edge of its range loads and runs; one step past it is refused.
TEST_F(RuleFaults, ALiteralAtTheEdgeOfItsRangeLoadsAndOnePastItIsRefused) {
    const RuleCase cases[] = {
        {"Trigger", "STAKEHOLDERATTRIBUTE(1, 5) > 2", "", false},
        {"Trigger", "STAKEHOLDERATTRIBUTE(1, 6) > 2",
         "STAKEHOLDERATTRIBUTE takes a stakeholder's number (1 to 5) as argument 2, not 6.", true},
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(2, 5, 0.5)", "", false},
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(2, 6, 0.5)",
         "SETSTAKEHOLDERATTRIBUTE takes a stakeholder's number (1 to 5) as argument 2, not 6.", true},
        {"Trigger", "TEAMRECOGNIZED(2147483647, 32767)", "", false},
        {"Trigger", "TEAMRECOGNIZED(2147483648, 2)", Range32("TEAMRECOGNIZED", 1, "2147483648"), true},
        {"Trigger", "TEAMRECOGNIZED(0, 32768)", Range16("TEAMRECOGNIZED", 2, "32768"), true},
        {"Trigger", "INDIVIDUALRECOGNIZED(ANY, 32767, 32767)", "", false},
        {"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 2147483647, 2)", "", false},
        {"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 2147483648, 2)",
         Range32("INDIVIDUALRECOGNIZED", 2, "2147483648"), true},
        {"ResponseAction1", "SETRELEASECRITERIA('Code', 32767)", "", false},
        {"ResponseAction1", "SETOVERTIMEHOURS('Raj Patel', '32768')",
         Range16("SETOVERTIMEHOURS", 2, "the text '32768'"), true},
        {"ResponseAction1", "SETWORKERSTATUS('Raj Patel', 2147483648)", Range32("SETWORKERSTATUS", 2, "2147483648"),
         true},
    };
    int row = 0;
    for (const RuleCase& c : cases) Expect(c, "edge" + std::to_string(++row));
}

// A keyword where the built-in takes none fails the call whenever it runs, so the load refuses
// it: ANY or ACTIVE where only a name or ACTIVE, or only a quoted name, will do; TRUE or FALSE
// where a worker must be found; ACTIVE where a setter reads a number; anything but TRUE or FALSE
// for the autopilot. The keywords a built-in runs with load: a query names nobody with TRUE, a
// setter reads TRUE as -1 and FALSE as 0.
TEST_F(RuleFaults, AKeywordWhereTheBuiltInTakesNoneIsRefused) {
    const auto worker = [](const std::string& builtin, int argument, const std::string& wanted, const std::string& not_) {
        return builtin + " takes a worker's name in quotes" + wanted + " as argument " + std::to_string(argument) +
               ", not " + not_ + ".";
    };
    const std::string orActive = " or ACTIVE";
    const RuleCase cases[] = {
        {"Trigger", "ONPROJECT(ANY)", worker("ONPROJECT", 1, orActive, "ANY"), true},
        {"Trigger", "ONPROJECT(TRUE)", worker("ONPROJECT", 1, orActive, "TRUE"), true},
        {"Trigger", "WORKERREQUESTED(TRUE)", worker("WORKERREQUESTED", 1, orActive, "TRUE"), true},
        {"Trigger", "WORKERAVAILABLEBYNAME(ANY)", worker("WORKERAVAILABLEBYNAME", 1, orActive, "ANY"), true},
        {"Trigger", "TEAMMEMBEREXT(1, ANY)", worker("TEAMMEMBEREXT", 2, orActive, "ANY"), true},
        {"Trigger", "TEAMMEMBEREXT(1, FALSE)", worker("TEAMMEMBEREXT", 2, orActive, "FALSE"), true},
        {"Trigger", "CONFERENCEDONTOPIC(ANY, 1, 4, 5) > 0", worker("CONFERENCEDONTOPIC", 1, orActive, "ANY"), true},
        {"Trigger", "CONFERENCEDONTOPIC(TRUE, 1, 4, 5) > 0", worker("CONFERENCEDONTOPIC", 1, orActive, "TRUE"), true},
        {"Trigger", "INDIVIDUALRECOGNIZED(FALSE, 0, 2)",
         worker("INDIVIDUALRECOGNIZED", 1, ", ACTIVE or ANY", "FALSE"), true},
        {"Trigger", "ONSAMETASK('Raj Patel', ANY, 1)", worker("ONSAMETASK", 2, "", "ANY"), true},
        {"Trigger", "ONSAMETASK(TRUE, 'Raj Patel', 1)", worker("ONSAMETASK", 1, "", "TRUE"), true},
        {"ResponseAction1", "ADDRESOURCE(ACTIVE)", worker("ADDRESOURCE", 1, "", "ACTIVE"), true},
        {"ResponseAction1", "ADDRESOURCE(TRUE)", worker("ADDRESOURCE", 1, "", "TRUE"), true},
        {"ResponseAction1", "RESIGN(FALSE)", worker("RESIGN", 1, orActive, "FALSE"), true},
        {"ResponseAction1", "SETMORALE(TRUE, 0.5)", worker("SETMORALE", 1, orActive, "TRUE"), true},
        {"ResponseAction1", "SETENERGY(FALSE, 1)", worker("SETENERGY", 1, orActive, "FALSE"), true},
        {"ResponseAction1", "SETMORALE('Raj Patel', ACTIVE)",
         "SETMORALE takes a number of at most 3.40282346638529E+38 as argument 2, not ACTIVE.", true},
        {"ResponseAction1", "SETMUTUALTRUST('Raj Patel', ACTIVE)",
         "SETMUTUALTRUST takes a number from -3.40282346638529E+38 to 3.40282346638529E+38 as argument 2, not ACTIVE.",
         true},
        {"ResponseAction1", "SETAVAILABILITY('Raj Patel', TRUE)",
         "SETAVAILABILITY takes an availability from 0 to 3 (the whole day) as argument 2, not TRUE.", true},
        {"ResponseAction1", "SETOVERTIMEHOURS('Raj Patel', ACTIVE)", Range16("SETOVERTIMEHOURS", 2, "ACTIVE"), true},
        {"ResponseAction1", "SETWORKERSTATUS('Raj Patel', ACTIVE)", Range32("SETWORKERSTATUS", 2, "ACTIVE"), true},
        {"ResponseAction1", "SETAUTOPILOT(5)", "SETAUTOPILOT takes TRUE or FALSE as argument 1, not 5.", true},
        {"ResponseAction1", "SETAUTOPILOT('TRUE')",
         "SETAUTOPILOT takes TRUE or FALSE as argument 1, not the text 'TRUE'.", true},
        {"ResponseAction1", "SETAUTOPILOT(ACTIVE)", "SETAUTOPILOT takes TRUE or FALSE as argument 1, not ACTIVE.", true},
        // The keywords the built-ins run with.
        {"Trigger", "MORALE(TRUE) > 0 OR NUMDAYSABSENT(FALSE, 1) > 0 OR ATTENDEDTRAINING(TRUE, 101, 5) OR "
                    "TIMEONCURRENTTASK(FALSE) > 0 OR DAYNUMBER() = 1",
         "", false},
        {"ResponseAction1", "SETMORALE('Raj Patel', TRUE); SETAVAILABILITY('Raj Patel', FALSE); "
                            "SETOVERTIMEHOURS('Raj Patel', FALSE); SETAUTOPILOT(FALSE)",
         "", false},
    };
    int row = 0;
    for (const RuleCase& c : cases) Expect(c, "keyword" + std::to_string(++row));
}

// A literal or keyword that fails the call at every run, or a response's ACTIVE that the trigger
// never binds, is refused at load; beside each, the form that can run still loads. TEAMMEMBEREXT
// reads its selector only when it finds its worker: a worker the load keeps is found at every run;
// a held-back one only once a rule adds her (Mei Chen, whom the fixture's rule 2 adds once the
// project passes half way, or never once that rule adds nothing), and until then the call answers
// false.
TEST_F(RuleFaults, ACallThatFailsWheneverItRunsIsRefusedAndOneThatCanRunLoads) {
    const auto selector = [](const std::string& not_) {
        return "TEAMMEMBEREXT takes a number as argument 1, not " + not_ + ".";
    };
    const auto weeks = [](const std::string& builtin, const std::string& not_) {
        return builtin + " takes a number of weeks above 0 and at most 32768 as argument 3, not " + not_ + ".";
    };
    const auto unbound = [](const std::string& builtin) {
        return builtin + " takes ACTIVE as argument 1, the worker the rule's trigger chooses, but no built-in of this "
                         "rule's trigger chooses one.";
    };
    const std::string meiChenNeverAdded = "UPDATE Conditions SET ResponseAction1 = NULL WHERE Id = 2;";
    const RuleCase cases[] = {
        {"Trigger", "TEAMMEMBEREXT('2', 'Raj Patel')", selector("the text '2'"), true},
        {"Trigger", "TEAMMEMBEREXT(TRUE, 'Raj Patel')", selector("TRUE"), true},
        {"Trigger", "TEAMMEMBEREXT(ACTIVE, 'Raj Patel')", selector("ACTIVE"), true},
        {"Trigger", "TEAMMEMBEREXT('2', 'Mei Chen')", "", false},
        {"Trigger", "TEAMMEMBEREXT(TRUE, 'Mei Chen')", "", false},
        {"Trigger", "TEAMMEMBEREXT(ANY, 'Raj Patel') OR TEAMMEMBEREXT(2, 'Raj Patel') OR DAYNUMBER() = 1", "", false},
        {"Trigger", "TEAMMEMBEREXT('2', ACTIVE) OR DAYNUMBER() = 1", "", false},
        {"Trigger", "TEAMMEMBEREXT('2', 'Mei Chen') OR DAYNUMBER() = 1", "", false, meiChenNeverAdded},
        {"Trigger", "QPITREND(0) > 0", "QPITREND takes a number above 0 as argument 1, not 0.", true},
        {"Trigger", "QPITREND(0.5) >= 0 OR QPITREND(1) <> 0", "", false},
        {"Trigger", "INTERACTIONOCCURRED(1, 1, 0) = 0", weeks("INTERACTIONOCCURRED", "0"), true},
        {"Trigger", "INTERACTIONSCHEDULED(1, 1, 0) = 0", weeks("INTERACTIONSCHEDULED", "0"), true},
        {"Trigger", "INTERACTIONRESOURCE(1, 3, 0)", weeks("INTERACTIONRESOURCE", "0"), true},
        {"Trigger", "INTERACTIONOCCURRED(1, 1, 32768.5) = 0", weeks("INTERACTIONOCCURRED", "32768.5"), true},
        {"Trigger", "INTERACTIONOCCURRED(1, 1, 0.5) = 0 OR INTERACTIONSCHEDULED(1, 1, 32768) >= 0", "", false},
        // The average takes in weeks - 1 ended weeks: that count, not the weeks, is held in 16 bits.
        {"Trigger", "AVGOTASSIGNED('Raj Patel', 32768.5) > 0",
         "AVGOTASSIGNED takes a number of weeks above 0 and at most 32768 as argument 2, not 32768.5.", true},
        {"Trigger", "AVGOTASSIGNED('Raj Patel', 32768) >= 0 OR AVGOTASSIGNED(ANY, 0.5) > 100", "", false},
        {"ResponseAction1", "SETMORALE(ACTIVE, 0.5)", unbound("SETMORALE"), true},
        {"ResponseAction3", "SETWORKERSTATUS(ACTIVE, 7)", unbound("SETWORKERSTATUS"), true},
        {"ResponseAction1", "RESIGN(ACTIVE)", unbound("RESIGN"), true, {}, {},
         "DAYNUMBER() = 1 AND MORALE('Raj Patel') > 0"},
        {"ResponseAction1", "SETMORALE(ACTIVE, 0.5); RESIGN(ACTIVE)", "", false, {}, {}, "DAYNUMBER() = 1 AND MORALE(ANY) > 0"},
        {"ResponseAction1", "SETENERGY(ACTIVE, 0.5)", "", false, {}, {}, "DAYNUMBER() = 1 AND TEAMMEMBER(ANY)"},
    };
    int row = 0;
    for (const RuleCase& c : cases) Expect(c, "failsalways" + std::to_string(++row));
}

// Another response of the same rule never runs with this one: a row it adds is not there.
TEST_F(RuleFaults, ARowAddedInAnotherResponseOfTheSameRuleIsNotThere) {
    Expect({"ResponseAction2", "DELAYTASK(7, 1, 'x')",
            "DELAYTASK names the task 7, which the load holds back and which no other rule, nor this text before it, "
            "adds.",
            true, "UPDATE Conditions SET ResponseAction1 = 'CONCLUDE()' WHERE Id IN (1, 2);\n", "ADDTASK(7)"},
           "otherresponse");
}

// A scaling that would take a worker's attribute past what a single holds fails the rule before
// any worker changes, and the week runs on. In pool order Raj Patel comes first and stays in
// range; Dana O'Neil (knowledge 0.5, morale 0.8, on task 1) goes past it.
TEST_F(RuleFaults, AScalingPastAnAttributesRangeFailsOnlyItsRule) {
    const std::string onProject = "SETWORKERSTATUS('Raj Patel', 6); ";
    Expect({"ResponseAction1", onProject + "SETALL(6, 1" + std::string(39, '0') + ")",
            "SETALL stopped with run-time error 6: The value 5E+38 is out of range: it must lie from "
            "-3.40282346638529E+38 to 3.40282346638529E+38.",
            false},
           "scaleall");
    EXPECT_DOUBLE_EQ(project->Resources()->Worker("Raj Patel")->ProjectKnowledge(), 0.2);
    EXPECT_DOUBLE_EQ(project->Resources()->Worker("Dana O'Neil")->ProjectKnowledge(), 0.5);
    Expect({"ResponseAction1", onProject + "SETALLTASK(1, 3, 1" + std::string(39, '0') + ")",
            "SETALLTASK stopped with run-time error 6: The value 8E+38 is out of range: it must lie from 0 to "
            "3.40282346638529E+38.",
            false},
           "scaletask");
    EXPECT_DOUBLE_EQ(project->Resources()->Worker("Dana O'Neil")->Morale(), 0.8);
}

// A literal that names no row is refused wherever the call stands: first in the text, after a
// setter or a query that takes a worker in its own calling form, after an ANY form.
TEST_F(RuleFaults, ALiteralNamingNoRowIsRefusedWhereverItStands) {
    struct Naming {
        const char* call;
        const char* builtin;
        const char* named;  // "the task 99, which no row of table Tasks"
        bool action;
    };
    const char* task = "the task 99, which no row of table Tasks has.";
    const char* worker = "the worker Nobody Here, which no row of table Workers has.";
    const Naming namings[] = {
        {"ADDTASK(99)", "ADDTASK", task, true},
        {"TASKPERCENTCOMPLETE(99) = 0", "TASKPERCENTCOMPLETE", task, false},
        {"DELAYTASK(99, 1, 'x')", "DELAYTASK", task, true},
        {"MODIFYTASKSKILL(99, 1, 1)", "MODIFYTASKSKILL", task, true},
        {"SETTASKDEPENDENCY(99, '1', 0, 0)", "SETTASKDEPENDENCY", task, true},
        {"SETTASKDEPENDENCY(4, '1, 99', 0, 0)", "SETTASKDEPENDENCY", task, true},
        {"TASKSCHEDULESTATUS(99) = 0", "TASKSCHEDULESTATUS", task, false},
        {"SETALLTASK(99, 3, 0.9)", "SETALLTASK", task, true},
        {"TASKMEMBER(99, ANY)", "TASKMEMBER", task, false},
        {"CHARGEBUDGET(0, 99, 10)", "CHARGEBUDGET", task, true},
        {"MODIFYBUDGET(0, 99, 10)", "MODIFYBUDGET", task, true},
        {"BUDGETCATEGORYSPENT(0, 99) = 0", "BUDGETCATEGORYSPENT", task, false},
        {"ADDRESOURCE('Nobody Here')", "ADDRESOURCE", worker, true},
        {"ATTENDPROB('Nobody Here') > 0", "ATTENDPROB", worker, false},
        {"ENERGY('Nobody Here') > 0", "ENERGY", worker, false},
        {"MORALE('Nobody Here') > 0", "MORALE", worker, false},
        {"MTGATTENDPROB('Nobody Here') > 0", "MTGATTENDPROB", worker, false},
        {"MUTUALTRUST('Nobody Here') > 0", "MUTUALTRUST", worker, false},
        {"OTTOLERANCE('Nobody Here') > 0", "OTTOLERANCE", worker, false},
        {"PROJECTKNOWLEDGE('Nobody Here') > 0", "PROJECTKNOWLEDGE", worker, false},
        {"WORKERSTATUS('Nobody Here') > 0", "WORKERSTATUS", worker, false},
        {"ATTENDEDTRAINING('Nobody Here', 101, 5)", "ATTENDEDTRAINING", worker, false},
        {"AVGOTASSIGNED('Nobody Here', 2) > 0", "AVGOTASSIGNED", worker, false},
        {"NUMDAYSABSENT('Nobody Here', 2) > 0", "NUMDAYSABSENT", worker, false},
        {"NUMMEETINGSABSENT('Nobody Here', 2) > 0", "NUMMEETINGSABSENT", worker, false},
        {"INDIVIDUALRECOGNIZED('Nobody Here', 0, 2)", "INDIVIDUALRECOGNIZED", worker, false},
        {"CONFERENCEDONTOPIC('Nobody Here', 1, 4, 5) > 0", "CONFERENCEDONTOPIC", worker, false},
        {"ONPROJECT('Nobody Here')", "ONPROJECT", worker, false},
        {"ONSAMETASK('Nobody Here', 'Raj Patel', 1)", "ONSAMETASK", worker, false},
        {"ONSAMETASK('Raj Patel', 'Nobody Here', 1)", "ONSAMETASK", worker, false},
        {"TASKSKILLMATCH('Nobody Here') > 0", "TASKSKILLMATCH", worker, false},
        {"TIMEONCURRENTTASK('Nobody Here') > 0", "TIMEONCURRENTTASK", worker, false},
        {"TEAMMEMBEREXT(ANY, 'Nobody Here')", "TEAMMEMBEREXT", worker, false},
        {"WORKERAVAILABLEBYNAME('Nobody Here')", "WORKERAVAILABLEBYNAME", worker, false},
        {"WORKERREQUESTED('Nobody Here')", "WORKERREQUESTED", worker, false},
        {"RESIGN('Nobody Here')", "RESIGN", worker, true},
        {"SETATTENDPROB('Nobody Here', 0.5)", "SETATTENDPROB", worker, true},
        {"SETAVAILABILITY('Nobody Here', 0.5)", "SETAVAILABILITY", worker, true},
        {"SETENERGY('Nobody Here', 0.5)", "SETENERGY", worker, true},
        {"SETMORALE('Nobody Here', 0.5)", "SETMORALE", worker, true},
        {"SETMTGATTENDPROB('Nobody Here', 0.5)", "SETMTGATTENDPROB", worker, true},
        {"SETMUTUALTRUST('Nobody Here', 0.5)", "SETMUTUALTRUST", worker, true},
        {"SETOVERTIMEHOURS('Nobody Here', 2)", "SETOVERTIMEHOURS", worker, true},
        {"SETPROJECTKNOWLEDGE('Nobody Here', 0.5)", "SETPROJECTKNOWLEDGE", worker, true},
        {"SETWORKERSTATUS('Nobody Here', 4)", "SETWORKERSTATUS", worker, true},
        {"ADDREFERENCE('NoSuchKey')", "ADDREFERENCE", "the reference NoSuchKey, which no row of table References has.", true},
        // A quote ends a text: this is SETMORALE('Neil', 0.5) after the text 'Dana O'.
        {"SETMORALE('Dana O''Neil', 0.5)", "SETMORALE",
         "the worker Neil, which no row of table Workers has. A quote ends a text in a rule, so a name holding a quote "
         "cannot be written there.",
         true},
    };
    // What stands before the call: nothing, calls in calling forms of their own (a worker query,
    // TEAMMEMBER, a setter), an ANY scan (triggers only: ANY is no word of a response).
    const char* triggerLeads[] = {"", "MORALE('Raj Patel') > 0 AND TEAMMEMBER(2) AND ", "MORALE(ANY) > 0 AND "};
    const char* actionLeads[] = {"", "SETMORALE('Raj Patel', 0.5); ", "SETENERGY(ACTIVE, ENERGY(ACTIVE) * 0.9); "};
    int row = 0;
    for (const Naming& naming : namings) {
        for (int lead = 0; lead < 3; ++lead) {
            const std::string text = std::string(naming.action ? actionLeads[lead] : triggerLeads[lead]) + naming.call;
            // ACTIVE in a response names the worker a trigger's ANY scan chose.
            Expect({naming.action ? "ResponseAction1" : "Trigger", text,
                    std::string(naming.builtin) + " names " + naming.named, true, {}, {}, "MORALE(ANY) > 0"},
                   "naming" + std::to_string(++row));
        }
    }
    // The other responses are checked as well: the third of them here.
    Expect({"ResponseAction3", "SETMORALE('Raj Patel', 0.5); ADDTASK(99)", std::string("ADDTASK names ") + task, true},
           "third");
}

// Task and skill ids are numbers in a rule, a list of tasks a text: a literal of the other kind
// fails the call whenever it runs, even when it spells a row, so the load refuses it.
TEST_F(RuleFaults, ALiteralOfAnotherKindThanTheBuiltInReadsIsRefused) {
    const RuleCase cases[] = {
        {"ResponseAction1", "DELAYTASK('3', 1, 'x')", "DELAYTASK takes a number as argument 1, not the text '3'.", true},
        {"ResponseAction1", "DELAYTASK(3, 'Soon', 'x')",
         "DELAYTASK takes a whole number from -32768 to 32767 as argument 2, not the text 'Soon'.", true},
        {"ResponseAction1", "ADDTASK('7')", "ADDTASK takes a number as argument 1, not the text '7'.", true},
        {"Trigger", "MORALE(ANY) > 0 AND TASKPERCENTCOMPLETE('Qa') = 0",
         "TASKPERCENTCOMPLETE takes a number as argument 1, not the text 'Qa'.", true,
         "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
         "Executor, Predecessors, Successors, Description, DeferLoad) VALUES ('QA', 'Quality Audit', 3, 1, 'Project', "
         "3, 2, 0.1, 0.2, 0.4, 0.3, '1', NULL, NULL, 0);\n"},
        {"Trigger", "TASKMEMBER('1', ANY)", "TASKMEMBER takes a number as argument 1, not the text '1'.", true},
        {"ResponseAction1", "SETMORALE('Raj Patel', 0.5); MODIFYTASKSKILL(1, '2', 1)",
         "MODIFYTASKSKILL takes a number as argument 2, not the text '2'.", true},
        {"ResponseAction1", "SETTASKDEPENDENCY(4, 1, 0, 0)", "SETTASKDEPENDENCY takes a text in quotes as argument 2, not 1.",
         true},
        {"ResponseAction1", "CHARGEBUDGET(3, '1', 10)", "CHARGEBUDGET takes a number as argument 2, not the text '1'.", true},
        {"Trigger", "BUDGETCATEGORYSPENT(0, '1') > 0",
         "BUDGETCATEGORYSPENT takes a number as argument 2, not the text '1'.", true},
        // A number written as a text, where no setter of a worker's attribute reads it.
        {"Trigger", "METONTOPIC('3', 5) > 0", "METONTOPIC takes a number as argument 1, not the text '3'.", true},
        {"Trigger", "METONTOPIC(3, '5') > 0", "METONTOPIC takes a number as argument 2, not the text '5'.", true},
        {"ResponseAction1", "CHARGEBUDGET(3, 0, '100')", "CHARGEBUDGET takes a number as argument 3, not the text '100'.",
         true},
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(1, 1, 'high')",
         "SETSTAKEHOLDERATTRIBUTE takes a number as argument 3, not the text 'high'.", true},
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(1, '1', 0.5)",
         "SETSTAKEHOLDERATTRIBUTE takes a number as argument 2, not the text '1'.", true},
        {"Trigger", "STAKEHOLDERATTRIBUTE('1', 1) > 0",
         "STAKEHOLDERATTRIBUTE takes a number as argument 1, not the text '1'.", true},
        {"Trigger", "ATTENDEDTRAINING('Raj Patel', 101, '5')",
         "ATTENDEDTRAINING takes a number as argument 3, not the text '5'.", true},
        {"Trigger", "CONFERENCEDONTOPIC('Raj Patel', 1, '4', 5) > 0",
         "CONFERENCEDONTOPIC takes a number as argument 3, not the text '4'.", true},
        {"Trigger", "INDIVIDUALRECOGNIZED('Raj Patel', 0, '2')",
         "INDIVIDUALRECOGNIZED takes a number as argument 3, not the text '2'.", true},
        {"Trigger", "TEAMRECOGNIZED('0', 2)", "TEAMRECOGNIZED takes a number as argument 1, not the text '0'.", true},
        {"Trigger", "INTERACTIONOCCURRED(1, 1, '2') > 0",
         "INTERACTIONOCCURRED takes a number as argument 3, not the text '2'.", true},
        {"Trigger", "NUMDAYSABSENT('Raj Patel', '2') > 0", "NUMDAYSABSENT takes a number as argument 2, not the text '2'.",
         true},
        {"ResponseAction1", "DELAYTASK(3, '1', 'x')", "DELAYTASK takes a number as argument 2, not the text '1'.", true},
        {"ResponseAction1", "SETTASKDEPENDENCY(4, '1', '0', 0)",
         "SETTASKDEPENDENCY takes a number as argument 3, not the text '0'.", true},
        {"ResponseAction1", "SETRELEASECRITERIA('Code', '5')",
         "SETRELEASECRITERIA takes a number as argument 2, not the text '5'.", true},
        {"ResponseAction1", "MODIFYTASKSKILL(1, 1, '1')", "MODIFYTASKSKILL takes a number as argument 3, not the text '1'.",
         true},
        {"ResponseAction1", "SETALL('1', 1.1)", "SETALL takes a number as argument 1, not the text '1'.", true},
        {"ResponseAction1", "SETALL(1, '1.1')", "SETALL takes a number as argument 2, not the text '1.1'.", true},
        {"ResponseAction1", "SETALLTASK(1, '1', 1.1)", "SETALLTASK takes a number as argument 2, not the text '1'.", true},
        {"ResponseAction1", "SETDIFFICULTY('3')", "SETDIFFICULTY takes a number as argument 1, not the text '3'.", true},
        {"Trigger", "HASFIRED('1', 5)", "HASFIRED takes a number as argument 1, not the text '1'.", true},
        {"Trigger", "PROBABILITY('50')", "PROBABILITY takes a number as argument 1, not the text '50'.", true},
        {"Trigger", "RESPONSE('1')", "RESPONSE takes a number as argument 1, not the text '1'.", true},
        {"Trigger", "QPITREND('2') > 0", "QPITREND takes a number as argument 1, not the text '2'.", true},
        {"Trigger", "TEAMMEMBER('2')", "TEAMMEMBER takes a number as argument 1, not the text '2'.", true},
        {"Trigger", "TASKMEMBER(1, '2')", "TASKMEMBER takes a number as argument 2, not the text '2'.", true},
        {"Trigger", "ONSAMETASK('Raj Patel', 'Mei Chen', '1')",
         "ONSAMETASK takes a number as argument 3, not the text '1'.", true},
        // A text written as a number.
        {"Trigger", "DEFECTS(3) > 0", "DEFECTS takes a text in quotes as argument 1, not 3.", true},
        {"ResponseAction1", "DELAYTASK(3, 1, 2)", "DELAYTASK takes a text in quotes as argument 3, not 2.", true},
        {"ResponseAction1", "SETRELEASECRITERIA(1, 5)", "SETRELEASECRITERIA takes a text in quotes as argument 1, not 1.",
         true},
        {"ResponseAction1", "PLAYSCRIPT(3)", "PLAYSCRIPT takes a text in quotes as argument 1, not 3.", true},
        // A code or a count the built-in fails on whenever it runs.
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(99, 1, 0.5)",
         "SETSTAKEHOLDERATTRIBUTE takes 1 (mutual trust) or 2 (scope-change awareness) as argument 1, not 99.", true},
        {"Trigger", "STAKEHOLDERATTRIBUTE(1.5, 1) > 0",
         "STAKEHOLDERATTRIBUTE takes 1 (mutual trust) or 2 (scope-change awareness) as argument 1, not 1.5.", true},
        {"Trigger", "NUMMEETINGSABSENT(ANY, 0) > 0", "NUMMEETINGSABSENT takes a number of weeks above 0 as argument 2, not 0.",
         true},
        {"Trigger", "AVGOTASSIGNED('Raj Patel', 0.0) > 0",
         "AVGOTASSIGNED takes a number of weeks above 0 and at most 32768 as argument 2, not 0.", true},
        {"ResponseAction1", "SETALL(1, 0)", "SETALL takes a factor above 0 as argument 2, not 0.", true},
        {"ResponseAction1", "SETALLTASK(1, 7, 0)", "SETALLTASK takes a factor above 0 as argument 3, not 0.", true},
        // The kinds a built-in reads load.
        {"ResponseAction1", "SETSTAKEHOLDERATTRIBUTE(2, 1, 0.5); SETALL(1, 0.9); SETRELEASECRITERIA('Code', 5)", "",
         false},
        {"Trigger", "STAKEHOLDERATTRIBUTE(2, 5) > 0 OR NUMDAYSABSENT('Raj Patel', 0.5) > 0 OR TEAMMEMBER(ANY)", "",
         false},
    };
    int row = 0;
    for (const RuleCase& c : cases) Expect(c, "kind" + std::to_string(++row));
}

// A held-back row must be added before a call that needs it: by another rule, or earlier in the
// same text. The fixture's task 7 and memo come in by rule 1, Mei Chen by rule 2.
TEST_F(RuleFaults, AHeldBackRowIsRefusedWhereNoRuleAddsItBeforeItIsUsed) {
    const std::string noOtherAdds =
        "UPDATE Conditions SET ResponseAction1 = 'CONCLUDE()' WHERE Id IN (1, 2);\n"
        // Task 8 follows the held-back task 7 and comes in held back too.
        "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
        "Executor, Predecessors, Successors, Description, DeferLoad) VALUES (8, 'Fix Findings', 3, 1, 'Code', 3, 4, "
        "0.1, 0.2, 0.5, 0.2, '7', '6', NULL, 1);\n"
        "INSERT INTO TaskSkills (TaskId, SkillId, Staffing) VALUES (8, 2, 1.0);\n";
    const std::string held = ", which the load holds back and which no other rule, nor this text before it, adds.";
    const RuleCase cases[] = {
        {"ResponseAction1", "DELAYTASK(7, 1, 'x'); ADDTASK(7)", "DELAYTASK names the task 7" + held, true, noOtherAdds},
        {"Trigger", "TASKPERCENTCOMPLETE(7) = 0", "TASKPERCENTCOMPLETE names the task 7" + held, true, noOtherAdds},
        {"ResponseAction1", "SETMORALE('Mei Chen', 0.5); ADDRESOURCE('Mei Chen')",
         "SETMORALE names the worker Mei Chen" + held, true, noOtherAdds},
        {"ResponseAction1", "ADDTASK(8); ADDTASK(7)",
         "ADDTASK adds the task 8, whose row names the task 7" + held, true, noOtherAdds},
        // A query answers "no" for a worker not yet added: not a fault.
        {"Trigger", "ONPROJECT('Mei Chen') OR DAYNUMBER() = 1", "", false, noOtherAdds},
        // Another rule adds it: which fires first is not known at load, so the call fails, when
        // it does, as the rule's error.
        {"ResponseAction1", "DELAYTASK(7, 1, 'x')", "DELAYTASK: there is no task 7.", false},
    };
    int row = 0;
    for (const RuleCase& c : cases) Expect(c, "held" + std::to_string(++row));
}

TEST_F(RuleFaults, AHeldBackRowAddedEarlierInTheSameTextIsThereForTheRestOfIt) {
    const RuleCase c{"ResponseAction1",
                     "ADDTASK(7); ADDTASK(8); DELAYTASK(7, 1, 'x'); ADDRESOURCE('Mei Chen'); SETMORALE('Mei Chen', 0.5)",
                     "", false,
                     "UPDATE Conditions SET ResponseAction1 = 'CONCLUDE()' WHERE Id IN (1, 2);\n"
                     "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, "
                     "Refiner, Executor, Predecessors, Successors, Description, DeferLoad) VALUES (8, 'Fix Findings', 3, "
                     "1, 'Code', 3, 4, 0.1, 0.2, 0.5, 0.2, '7', '6', NULL, 1);\n"
                     "INSERT INTO TaskSkills (TaskId, SkillId, Staffing) VALUES (8, 2, 1.0);\n"};
    ASSERT_TRUE(Load(c, "addedfirst")) << refusal;
    project->RunWeek();
    EXPECT_TRUE(prompter.Questions().empty());
    EXPECT_NE(project->Network().PositionOf("8"), 0);
    EXPECT_EQ(project->Item("7")->DelayReason(), "X");
    EXPECT_DOUBLE_EQ(project->Resources()->Worker("Mei Chen")->Morale(), 0.5);
}

// An ANY scan runs the step after it for each worker: when that step fails, the box says why.
TEST_F(RuleFaults, AFailedAnyTurnSaysWhy) {
    Expect({"Trigger", "MORALE(ANY) AND 'X'", "The operator AND stopped with run-time error 13: Type mismatch.", false},
           "anyconjunction");
    Expect({"Trigger", "(MORALE(ANY)) 5", "'5' stands where a function or an operator is due.", false},
           "anyterm");
}

// A fault ends the response where it stands: what comes after it does not run.
TEST_F(RuleFaults, AFaultSkipsTheRestOfTheResponse) {
    const RuleCase c{"ResponseAction1", "CHARGEBUDGET(3, 0, (2999999999 + 1)); SETDIFFICULTY(9)",
                     "CHARGEBUDGET stopped with run-time error 6: Overflow.", false};
    Expect(c, "skips");
    EXPECT_NE(settings->Difficulty(), 9);
}

}  // namespace
}  // namespace qm
