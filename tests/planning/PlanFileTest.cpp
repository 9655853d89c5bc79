#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanContext.h"
#include "planning/ResourcePlanNames.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skills.h"
#include "runtime/Cp1252.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RaisedError.h"
#include "tests/support/SwappedName.h"
#include "tests/support/TimeBound.h"

namespace qm {
namespace {

using test::ErrorOf;

std::string PlanPath(const std::string& name) { return test::TestTempDir() + "/" + name; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::shared_ptr<ResourcePlanAction> Action(int16_t week, int32_t code, const std::string& task = "") {
    auto action = std::make_shared<ResourcePlanAction>();
    action->SetWeekNum(week);
    action->SetAction(code);
    if (!task.empty()) action->SetTask(task);
    return action;
}

// A project of four skills, ids 1 to 4, each costing `weeklyCost` a week, and no worker pool.
class FourSkillProject : public ResourcePlanContext {
public:
    explicit FourSkillProject(int16_t weeklyCost = 0) : skills_(std::make_shared<qm::Skills>()) {
        for (int i = 0; i < 4; ++i) {
            auto skill = std::make_shared<Skill>();
            skill->SetDefaultCost(weeklyCost);
            skills_->Add(skill);
        }
    }
    const std::shared_ptr<qm::Skills>& Skills() const override { return skills_; }
    const std::shared_ptr<qm::Resources>& Resources() const override { return resources_; }

private:
    std::shared_ptr<qm::Skills> skills_;
    std::shared_ptr<qm::Resources> resources_;
};

const ResourcePlanContext& Catalogue() {
    static const FourSkillProject project;
    return project;
}

// The project's task ids: those the sample plan's rows name and one that is not a number.
const std::vector<std::string>& Tasks() {
    static const std::vector<std::string> ids = {"4", "5", "7", "A7"};
    return ids;
}

// The scenario's workers, whom the sample plan's rows name.
const std::vector<std::string>& Pool() {
    static const std::vector<std::string> names = {"Zo\xC3\xAB Brandt", "Al"};
    return names;
}

const ResourcePlanNames& Names() {
    static const ResourcePlanNames names(Pool(), Tasks());
    return names;
}

// Two rows: a named worker with every kind of action (out of week order), and a skill-only row.
ResourcePlan SamplePlan() {
    ResourcePlan plan;
    auto worker = std::make_shared<ResourcePlanLineItem>();
    worker->SetSkillId(2);
    worker->SetResourceName("Zoë Brandt");
    worker->Add(Action(3, ResourcePlanAction::WorkOnTasks, "4,5"));
    worker->Add(Action(1, ResourcePlanAction::Hire));
    worker->Add(Action(2, ResourcePlanAction::WorkOnTasks, "4"));
    worker->Add(Action(6, ResourcePlanAction::Vacation));
    worker->Add(Action(32, ResourcePlanAction::Release));
    plan.Add(worker);
    auto skill = std::make_shared<ResourcePlanLineItem>();
    skill->SetSkillId(3);
    skill->Add(Action(5, ResourcePlanAction::WorkOnTasks, "7"));
    plan.Add(skill);
    return plan;
}

// Each row as "skill|name|week:text ...", the actions in the row's own order.
std::string Describe(const ResourcePlan& plan) {
    std::string text;
    for (const auto& row : plan) {
        text += std::to_string(row->SkillId()) + "|" + row->ResourceName() + "|";
        for (const auto& action : *row) text += std::to_string(action->WeekNum()) + ":" + action->AsText() + " ";
        text += "\n";
    }
    return text;
}

std::string Header() {
    std::string header = "Skill\tResource";
    for (int w = 1; w <= 32; ++w) header += "\tW" + std::to_string(w);
    return header + "\r\n";
}

std::string Line(const std::string& head, std::initializer_list<std::pair<int, std::string>> cells) {
    std::string line = head;
    for (int w = 1; w <= 32; ++w) {
        line += '\t';
        for (const auto& [week, text] : cells)
            if (week == w) line += text;
    }
    return line + "\r\n";
}

TEST(PlanFile, ExportWritesHeaderAndOneLinePerRowInTheSystemCodePage) {
    const std::string path = PlanPath("sample.pln");
    SamplePlan().Export(path);
    const std::string expected = Header() +
                                 Line("2\tZo\xEB Brandt", {{1, "Hire"}, {2, "4"}, {3, "4,5"}, {6, "Vac"}, {32, "Release"}}) +
                                 Line("3\t", {{5, "7"}});
    EXPECT_EQ(ReadAll(path), expected);

    ResourcePlan().Export(PlanPath("empty.pln"));
    EXPECT_EQ(ReadAll(PlanPath("empty.pln")), Header());
}

TEST(PlanFile, ExportedPlanImportsIdenticallyAndExportsTheSameBytes) {
    const std::string first = PlanPath("round1.pln"), second = PlanPath("round2.pln");
    SamplePlan().Export(first);
    ResourcePlan plan;
    ASSERT_TRUE(plan.Import(first, Catalogue(), Names()));
    EXPECT_EQ(Describe(plan), "2|Zoë Brandt|1:Hire 2:4 3:4,5 6:Vac 32:Release \n3||5:7 \n");
    plan.Export(second);
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

TEST(PlanFile, ExportReplacesAnExistingFile) {
    const std::string path = PlanPath("replace.pln");
    WriteAll(path, std::string(5000, 'x'));
    ResourcePlan().Export(path);
    EXPECT_EQ(ReadAll(path), Header());
}

TEST(PlanFile, ImportReadsShortCodesAndExtraFields) {
    const std::string path = PlanPath("codes.pln");
    std::string longLine = Line("2.5\t", {});
    longLine.insert(longLine.size() - 2, "\textra\tmore");
    WriteAll(path, Header() + Line("3.5\tAl", {{1, "H"}, {2, "R"}, {3, "V"}, {4, "A7"}, {5, "4 5,7"}}) + longLine);
    ResourcePlan plan;
    ASSERT_TRUE(plan.Import(path, Catalogue(), Names()));
    EXPECT_EQ(Describe(plan), "4|Al|1:Hire 2:Release 3:Vac 4:A7 5:4 5,7 \n2||\n");
    EXPECT_EQ(plan.Item(1)->WeekNumItem(4)->Action(), ResourcePlanAction::WorkOnTasks);
    EXPECT_EQ(plan.Item(1)->WeekNumItem(5)->TaskCount(), 3);

    WriteAll(path, Header());
    ASSERT_TRUE(plan.Import(path, Catalogue(), Names()));
    EXPECT_EQ(plan.Count(), 0);
}

// A plan file edited and saved by an editor as UTF-8 marks it so: it reads as the same plan.
TEST(PlanFile, AFileSavedAsUtf8WithItsMarkReadsAsTheSamePlan) {
    const std::string path = PlanPath("utf8.pln");
    SamplePlan().Export(path);
    ResourcePlan expected, imported;
    ASSERT_TRUE(expected.Import(path, Catalogue(), Names()));
    WriteAll(path, "\xEF\xBB\xBF" + Cp1252ToUtf8(ReadAll(path)));
    ASSERT_TRUE(imported.Import(path, Catalogue(), Names()));
    EXPECT_EQ(Describe(imported), Describe(expected));
}

// A file saved by a spreadsheet or written by hand: any first line is the header, and each row's
// cells from the third are its weeks from W1 to W32, and on as far as the header heads its
// columns W33, W34 and on; fields after these (a notes column) are ignored.
TEST(PlanFile, AnyFirstLineIsTheHeaderAndTheRowsGiveTheWeeks) {
    const std::string header = Header().substr(0, Header().size() - 2);
    const std::string row = Line("2\tAl", {{1, "Hire"}, {2, "4"}, {32, "Release"}});
    const std::string withTab = row.substr(0, row.size() - 2) + "\t\r\n";
    const std::string wider = row.substr(0, row.size() - 2) + "\t\t5\r\n";
    const std::string notes = row.substr(0, row.size() - 2) + "\tnotes\t \r\n";
    const std::string usual = "2|Al|1:Hire 2:4 32:Release \n";
    struct Case {
        const char* name;
        std::string bytes, plan;
    };
    const std::vector<Case> cases = {
        {"trailing tab", header + "\t\r\n" + row, usual},
        {"trailing blank", header + " \r\n" + row, usual},
        {"other words", "Skill\tWorker\tWeek 1\r\n" + row, usual},
        {"no words", "\r\n" + row, usual},
        {"short header", "Skill\tResource\r\n" + row, usual},
        {"header of 34 weeks", header + "\tW33\tW34\r\n" + row, usual},
        {"row with a trailing tab", Header() + withTab, usual},
        {"row wider than the header", Header() + wider, usual},
        {"notes column", header + "\tNotes\r\n" + notes, usual},
        {"notes column after W34", header + "\tW33\tW34 \tNotes\r\n" + wider.substr(0, wider.size() - 2) + "\tnotes\r\n" + row,
         "2|Al|1:Hire 2:4 32:Release 34:5 \n" + usual},
        {"headings past W32 out of turn", header + "\tW34\tW33\r\n" + wider, usual},
        {"header alone", header + "\t\r\n", ""},
    };
    for (const Case& c : cases) {
        const std::string path = PlanPath("header.pln");
        WriteAll(path, c.bytes);
        ResourcePlan plan = SamplePlan();
        std::string message;
        EXPECT_EQ(ErrorOf([&] { plan.Import(path, Catalogue(), Names()); }, &message), 0) << c.name << ": " << message;
        EXPECT_EQ(Describe(plan), c.plan) << c.name;
    }
}

// Bytes of every value but the line ends, in an order of their own: one long first line.
std::string Noise(size_t length) {
    std::string bytes;
    uint32_t state = 12345;
    while (bytes.size() < length) {
        state = state * 1103515245u + 12345u;
        const char byte = static_cast<char>(state >> 24);
        if (byte != '\n' && byte != '\r') bytes += byte;
    }
    return bytes;
}

TEST(PlanFile, DamagedFileChangesNothingAndNamesTheProblem) {
    struct Case {
        std::string name, bytes, message;
    };
    const std::string good = Line("1\tAl", {{1, "Hire"}});
    const std::vector<Case> cases = {
        {"missing.pln", "", "The plan file '" + PlanPath("missing.pln") + "' could not be opened."},
        {"empty.pln", "", "The plan file '" + PlanPath("empty.pln") + "' is empty."},
        {"short.pln", Header() + good + "1\tAl\tHire\r\n",
         "Line 3 of the plan file '" + PlanPath("short.pln") + "' has 3 fields; a plan line needs 34."},
        {"blank.pln", Header() + good + "\r\n",
         "Line 3 of the plan file '" + PlanPath("blank.pln") + "' has 0 fields; a plan line needs 34."},
        {"skill.pln", Header() + Line("two\tAl", {}),
         "Line 2 of the plan file '" + PlanPath("skill.pln") +
             "' has the skill id 'two', which is not a whole number from -32768 to 32767."},
        {"range.pln", Header() + Line("40000\tAl", {}),
         "Line 2 of the plan file '" + PlanPath("range.pln") +
             "' has the skill id '40000', which is not a whole number from -32768 to 32767."},
        {"unknown.pln", Header() + good + Line("5\tAl", {}),
         "Line 3 of the plan file '" + PlanPath("unknown.pln") + "' has the skill id '5', which is not in the skill catalogue."},
        {"zero.pln", Header() + Line("0\t", {}),
         "Line 2 of the plan file '" + PlanPath("zero.pln") + "' has the skill id '0', which is not in the skill catalogue."},
        {"noise.pln", Noise(4096),
         "Line 1 of the plan file '" + PlanPath("noise.pln") + "' has no line end: a plan file's first line, its header, ends with one."},
        {"worker.pln", Header() + good + Line("1\tNobody", {}),
         "Line 3 of the plan file '" + PlanPath("worker.pln") + "' names the worker 'Nobody', who is not in the Workers table."},
        // Plan rows find their workers by the exact name, as the autopilot does.
        {"case.pln", Header() + Line("1\tAL", {}),
         "Line 2 of the plan file '" + PlanPath("case.pln") +
             "' names the worker 'AL', who is spelt 'Al' in the Workers table: a plan names its workers as that table does."},
        {"weeks.pln", "Skill\tResource\tW1\tW2\r\n1\tAl\tH\t\r\n",
         "Line 2 of the plan file '" + PlanPath("weeks.pln") + "' has 4 fields; a plan line needs 34."},
    };
    for (const Case& c : cases) {
        if (c.name != "missing.pln") WriteAll(PlanPath(c.name), c.bytes);
        ResourcePlan plan = SamplePlan();
        std::string message;
        EXPECT_NE(ErrorOf([&] { plan.Import(PlanPath(c.name), Catalogue(), Names()); }, &message), 0) << c.name;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Describe(plan), Describe(SamplePlan())) << c.name;
    }
}

// A task cell lists ids of the scenario's tasks only, as the week cell dialog accepts them.
TEST(PlanFile, ACellThePlanMayNotHoldIsRefusedByLineAndCell) {
    const std::string path = PlanPath("tasks.pln");
    std::string manyIds = "4";
    for (int i = 0; i < 32767; ++i) manyIds += ",4";
    const std::string unknown = "which is not a task of the scenario";
    const std::string emptyId = "has an empty id";
    struct Case {
        std::string cell, quoted, reason;
    };
    const std::vector<Case> cases = {
        {"99", "'99'", unknown},
        {"-1", "'-1'", unknown},
        {"1e308", "'1e308'", unknown},
        {"<b>4</b>", "'<b>4</b>'", unknown},
        {"hire", "'hire'", unknown},
        {"a7", "'a7'", unknown},
        {"04", "'04'", unknown},
        {" ", "' '", emptyId},
        {"4, 5", "'4, 5'", emptyId},
        {"4,", "'4,'", emptyId},
        {"4 99", "'4 99'", unknown},
        {std::string(20, 'x') + "\xE9" + std::string(40, 'y'), "'" + std::string(20, 'x') + "\xC3\xA9" + std::string(18, 'y') + "...'",
         unknown},
        {manyIds, "'" + manyIds.substr(0, 40) + "...'", "lists more than 32767 task ids"},
    };
    for (const Case& c : cases) {
        WriteAll(path, Header() + Line("2\tAl", {{1, "4"}}) + Line("1\t", {{1, "H"}, {7, c.cell}}));
        ResourcePlan plan = SamplePlan();
        std::string message;
        EXPECT_NE(ErrorOf([&] { plan.Import(path, Catalogue(), Names()); }, &message), 0) << c.quoted;
        EXPECT_TRUE(message.starts_with("Line 3 of the plan file '" + path + "' has " + c.quoted + " in the cell W7, a task text that "))
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(Describe(plan), Describe(SamplePlan())) << c.quoted;
    }
}

// A plan that reaches past week 32 gets a column for each week up to its last, and a tab in a
// task text, which separates ids as a blank does, is written as a blank: the file reads back as
// the same plan.
TEST(PlanFile, WeeksPast32AndTabsInATaskTextComeBackFromAPlanFile) {
    const std::string path = PlanPath("long.pln");
    ResourcePlan plan = SamplePlan();
    plan.Item(2)->Add(Action(41, ResourcePlanAction::WorkOnTasks, "4\t5"));
    plan.Export(path);
    const std::string text = ReadAll(path);
    EXPECT_TRUE(text.starts_with(Header().substr(0, Header().size() - 2) + "\tW33")) << text.substr(0, 300);
    EXPECT_NE(text.find("\tW41\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t4 5\r\n"), std::string::npos);
    ResourcePlan imported;
    ASSERT_TRUE(imported.Import(path, Catalogue(), Names()));
    EXPECT_EQ(Describe(imported), "2|Zo\xC3\xAB Brandt|1:Hire 2:4 3:4,5 6:Vac 32:Release \n3||5:7 41:4 5 \n");
}

// The last week a plan can hold gets its column like any other.
TEST(PlanFile, APlanReachingWeek32767ComesBackFromAPlanFile) {
    const std::string path = PlanPath("last-week.pln");
    ResourcePlan plan = SamplePlan();
    plan.Item(2)->Add(Action(INT16_MAX, ResourcePlanAction::Vacation));
    const test::TimeBound bound("Exporting a plan to week 32767", std::chrono::seconds(20));
    plan.Export(path);
    EXPECT_TRUE(ReadAll(path).ends_with("\tVac\r\n"));
    ResourcePlan imported;
    ASSERT_TRUE(imported.Import(path, Catalogue(), Names()));
    EXPECT_EQ(Describe(imported), "2|Zo\xC3\xAB Brandt|1:Hire 2:4 3:4,5 6:Vac 32:Release \n3||5:7 32767:Vac \n");
}

// A name or a task text that would break a line apart is not written: nothing of the file is.
TEST(PlanFile, ExportWritesNothingForARowALineCannotHold) {
    const std::string path = PlanPath("broken.pln");
    for (const auto& [name, task, problem] :
         {std::tuple{"Zo\tBrandt", "4", "row 1 of the plan names the worker 'Zo\tBrandt', who holds a tab or a line break"},
          std::tuple{"Zo\nBrandt", "4", "row 1 of the plan names the worker 'Zo\nBrandt', who holds a tab or a line break"},
          std::tuple{"Al", "4\r\n5", "row 1 of the plan has a task text in week 2 that holds a line break"}}) {
        WriteAll(path, "old");
        ResourcePlan plan = SamplePlan();
        plan.Item(1)->SetResourceName(name);
        plan.Item(1)->WeekNumItem(2)->SetTask(task);
        std::string message;
        EXPECT_NE(ErrorOf([&] { plan.Export(path); }, &message), 0);
        EXPECT_NE(message.find("The plan file '" + path + "' is not written: " + problem), std::string::npos) << message;
        EXPECT_EQ(ReadAll(path), "old");
    }
}

// A skill-only row whose week cells list task 4 so many times that the plan's file is `size`
// bytes long: each cell an odd length up to the longest task list, "4 4 ... 4".
ResourcePlan PlanOfFileSize(size_t size) {
    constexpr size_t kLongestCell = 2 * 32767 - 1;
    const size_t base = Header().size() + Line("3\t", {}).size();
    size_t remaining = size - base;
    size_t cells = (remaining + kLongestCell - 1) / kLongestCell + 1;
    if (cells % 2 != remaining % 2) ++cells;
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(3);
    for (size_t cell = 0; cell < cells; ++cell) {
        const size_t length = cell + 1 == cells ? remaining : std::min(kLongestCell, remaining - (cells - 1 - cell));
        std::string ids = "4";
        while (ids.size() < length) ids += " 4";
        row->Add(Action(static_cast<int16_t>(cell + 1), ResourcePlanAction::WorkOnTasks, ids));
        remaining -= length;
    }
    ResourcePlan plan;
    plan.Add(row);
    return plan;
}

ResourcePlan PlanOfRows(int rows) {
    ResourcePlan plan;
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<ResourcePlanLineItem>();
        row->SetSkillId(1);
        plan.Add(row);
    }
    return plan;
}

// Export writes only what import reads back: a plan whose file would be larger than a plan file
// may be, or hold more rows, is refused with its reason and nothing of the file is written.
TEST(PlanFile, ExportWritesOnlyAFileThatImportReads) {
    constexpr size_t kBound = 1024 * 1024;
    struct Case {
        const char* name;
        ResourcePlan plan;
        std::string refusal;  // empty: written and read back
    };
    const std::vector<Case> cases = {
        {"a file of the largest size", PlanOfFileSize(kBound), ""},
        {"a file one byte larger", PlanOfFileSize(kBound + 1),
         "is not written: it would be 1048577 bytes, larger than the 1 MB a plan file may be."},
        {"the most rows", PlanOfRows(1000), ""},
        {"one row more", PlanOfRows(1001), "is not written: the plan has 1001 rows, more than the 1000 a plan file holds."},
    };
    const std::string path = PlanPath("bound.pln");
    for (const Case& c : cases) {
        WriteAll(path, "old");
        std::string message;
        const int32_t exported = ErrorOf([&] { c.plan.Export(path); }, &message);
        if (!c.refusal.empty()) {
            EXPECT_NE(exported, 0) << c.name;
            EXPECT_EQ(message, "The plan file '" + path + "' " + c.refusal) << c.name;
            EXPECT_EQ(ReadAll(path), "old") << c.name;
            continue;
        }
        ASSERT_EQ(exported, 0) << c.name << ": " << message;
        if (c.plan.Count() == 1) EXPECT_EQ(ReadAll(path).size(), kBound) << c.name;
        ResourcePlan imported;
        EXPECT_EQ(ErrorOf([&] { imported.Import(path, Catalogue(), Names()); }, &message), 0) << c.name << ": " << message;
        EXPECT_EQ(Describe(imported), Describe(c.plan)) << c.name;
    }
}

// The planning grid holds 30 rows and a scenario's plan a few hundred: a plan file holds 1000.
TEST(PlanFile, APlanFileHoldsAtMostAThousandRows) {
    const std::string path = PlanPath("rows.pln");
    std::string rows;
    for (int i = 0; i < 1000; ++i) rows += Line("1\t", {{2, "7"}});
    WriteAll(path, Header() + rows);
    ResourcePlan plan;
    ASSERT_TRUE(plan.Import(path, Catalogue(), Names()));
    EXPECT_EQ(plan.Count(), 1000);

    for (const std::string& more : {Header() + rows + Line("1\t", {}), Header() + std::string(600 * 1024, '\n')}) {
        WriteAll(path, more);
        plan = SamplePlan();
        std::string message;
        EXPECT_NE(ErrorOf([&] { plan.Import(path, Catalogue(), Names()); }, &message), 0);
        EXPECT_EQ(message, "The plan file '" + path + "' has more than 1000 plan rows, the most a plan file holds.");
        EXPECT_EQ(Describe(plan), Describe(SamplePlan()));
    }
}

// Rows of 66 weeks on task 4 at the most a week can cost, 32767: 993 rows plan 2147483646
// dollars, one short of the most a 32-bit sum holds, and a 994th row takes the task past it.
TEST(PlanFile, AnImportTakingATasksLabourPast32BitsIsRefusedNamingTheTask) {
    const FourSkillProject dearest(32767);
    const std::string path = PlanPath("labour.pln");
    std::string header = "Skill\tResource", line = "1\t";
    for (int week = 1; week <= 66; ++week) {
        header += "\tW" + std::to_string(week);
        line += "\t4";
    }
    const auto writeRows = [&](int rows) {
        std::string text = header + "\r\n";
        for (int i = 0; i < rows; ++i) text += line + "\r\n";
        WriteAll(path, text);
    };
    writeRows(993);
    ResourcePlan plan;
    ASSERT_TRUE(plan.Import(path, dearest, Names()));
    EXPECT_EQ(plan.Count(), 993);
    EXPECT_EQ(ResourcePlanTaskCosts(plan, dearest).TaskCost("4"), 2147483646);

    writeRows(994);
    plan = SamplePlan();
    std::string message;
    EXPECT_EQ(ErrorOf([&] { plan.Import(path, dearest, Names()); }, &message), ErrorNumber::InvalidArgument);
    EXPECT_EQ(message, "Line 995 of the plan file '" + path +
                           "' brings the planned labour of task 4 past 2147483647 dollars, the most a task's labour sum holds.");
    EXPECT_TRUE(Describe(plan) == Describe(SamplePlan())) << "the plan before the import changed";

    // A plan already past the bound (a rule raised the rate after it was made) takes its own
    // file back, and a file raising the task further is refused.
    const FourSkillProject cheap(1);
    ASSERT_TRUE(plan.Import(path, cheap, Names()));
    ASSERT_TRUE(plan.Import(path, dearest, Names())) << "the plan's own rows were refused";
    EXPECT_EQ(plan.Count(), 994);
    writeRows(995);
    EXPECT_EQ(ErrorOf([&] { plan.Import(path, dearest, Names()); }, &message), ErrorNumber::InvalidArgument);
    EXPECT_EQ(message, "Line 995 of the plan file '" + path +
                           "' brings the planned labour of task 4 past 2147483647 dollars, the most a task's labour sum holds.");
    EXPECT_EQ(plan.Count(), 994);
}

// What is not a plan file's text is refused before it is read: a device would never end, a FIFO
// would wait for a writer for good, and a huge file would be read whole into memory.
TEST(PlanFile, ImportReadsOnlyARegularFileOfAPlanFilesSize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(test::TestTempDir()) / "plan-files";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string notRegular = "is not a regular file.";
    const std::string tooLarge = "is larger than 1 MB, far larger than any plan file.";
    struct Case {
        std::string name, problem;
    };
    fs::create_symlink("/dev/zero", folder / "zero.pln");
    ASSERT_EQ(::mkfifo((folder / "fifo.pln").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.pln");
    // Sparse: as large as they say without taking the room. At the bound it is read (and is no plan).
    for (const auto& [name, size] : {std::pair{"huge.pln", 1024 * 1024 + 1}, {"sixteen.pln", 16 * 1024 * 1024 - 1},
                                     {"largest.pln", 1024 * 1024}}) {
        WriteAll((folder / name).string(), Header());
        fs::resize_file(folder / name, static_cast<std::uintmax_t>(size));
    }
    const std::vector<Case> cases = {
        {"zero.pln", notRegular},
        {"fifo.pln", notRegular},
        {"folder.pln", notRegular},
        {"huge.pln", tooLarge},
        {"sixteen.pln", tooLarge},
        {"largest.pln", "has 1 fields; a plan line needs 34."},
    };
    const test::TimeBound bound("Importing the special plan files", std::chrono::seconds(20));
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        ResourcePlan plan = SamplePlan();
        std::string message;
        EXPECT_NE(ErrorOf([&] { plan.Import(path, Catalogue(), Names()); }, &message), 0) << c.name;
        EXPECT_NE(message.find("plan file '" + path + "' "), std::string::npos) << message;
        EXPECT_TRUE(message.ends_with(c.problem)) << message;
        EXPECT_EQ(Describe(plan), Describe(SamplePlan())) << c.name;
    }
    // A link to a plan file is read as the file.
    SamplePlan().Export((folder / "sample.pln").string());
    fs::create_symlink(folder / "sample.pln", folder / "linked.pln");
    ResourcePlan direct, linked;
    ASSERT_TRUE(direct.Import((folder / "sample.pln").string(), Catalogue(), Names()));
    ASSERT_TRUE(linked.Import((folder / "linked.pln").string(), Catalogue(), Names()));
    EXPECT_EQ(Describe(linked), Describe(direct));
}

// The file is checked as opened, not by its name first: a name that turns from a plan file
// into a FIFO at any moment is read as the one or refused as the other, never waited on.
TEST(PlanFile, ImportOfANameSwappedBetweenAFileAndAFifoNeverBlocks) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(test::TestTempDir()) / "plan-swap";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path plan = folder / "plan.pln", fifo = folder / "fifo", name = folder / "swapped.pln";
    SamplePlan().Export(plan.string());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ResourcePlan expected;
    ASSERT_TRUE(expected.Import(plan.string(), Catalogue(), Names()));
    const test::SwappedName swapped(name, plan, fifo);
    const test::TimeBound bound("Importing a name swapped for a FIFO", std::chrono::seconds(20));
    // Until the name has been found many times as either.
    int read = 0, refused = 0;
    while (read < 500 || refused < 500) {
        ResourcePlan imported;
        std::string message;
        if (ErrorOf([&] { imported.Import(name.string(), Catalogue(), Names()); }, &message) == 0) {
            ++read;
            EXPECT_EQ(Describe(imported), Describe(expected));
        } else {
            ++refused;
            EXPECT_TRUE(message.ends_with("is not a regular file.")) << message;
        }
    }
}

TEST(PlanFile, ExportDoesNotReplaceWhatIsNotARegularFile) {
    const std::string path = PlanPath("export-fifo.pln");
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string message;
    EXPECT_NE(ErrorOf([&] { SamplePlan().Export(path); }, &message), 0);
    EXPECT_EQ(message, "The plan file '" + path + "' could not be written: '" + path +
                           "' is not a regular file, so the save does not replace it.");
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

}  // namespace
}  // namespace qm
