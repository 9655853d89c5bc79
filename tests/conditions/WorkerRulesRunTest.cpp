#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Stakeholders.h"
#include "runtime/AppSettings.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/Project.h"
#include "tests/conditions/RulesScenarioRun.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// The fixture scenario with the rules of worker-rules.sql, with diagnostics on.
class WorkerRulesRun : public test::RulesScenarioRun {
protected:
    WorkerRulesRun() : RulesScenarioRun("worker-rules") { settings->SetDiagnostics(true); }
    Worker& Named(const std::string& name) { return *project->Resources()->Worker(name); }
};

TEST_F(WorkerRulesRun, RulesFireInTheirDocumentedOrderAndActOnTheWorkers) {
    Worker& dana = Named("Dana O'Neil");
    Worker& raj = Named("Raj Patel");
    project->RunWeek();
    // Day 0: 30, 31, 35 and 36 in rule order; 32 once Dana has two days on task 1 (she is absent
    // on Tuesday); 33, 34 and 37 at the week's end.
    EXPECT_EQ(Fired(), (std::vector<int32_t>{30, 31, 35, 36, 32, 33, 34, 37}));
    const std::vector<std::string> bound = {"Dana O'Neil", "Dana O'Neil", "Raj Patel", "Raj Patel",
                                            "Dana O'Neil", "Dana O'Neil", "",          ""};
    for (int32_t position = 1; position <= 8; ++position)
        EXPECT_EQ(project->FiredConditions()->Item(position)->ActiveEntity(), bound[static_cast<size_t>(position) - 1])
            << position;
    EXPECT_TRUE(HasLine("\r\nDialog Id: 36\r\n"));
    EXPECT_TRUE(HasLine("Reference: Raj joins.\r\n"));

    EXPECT_DOUBLE_EQ(dana.Morale(), 0.4);
    EXPECT_DOUBLE_EQ(dana.AttendanceProbability(), 0.99);
    EXPECT_DOUBLE_EQ(dana.MtgAttendanceProbability(), 0.98);
    EXPECT_DOUBLE_EQ(dana.MutualTrust(), 0.9);
    EXPECT_DOUBLE_EQ(dana.ProjectKnowledge(), 0.6);
    EXPECT_DOUBLE_EQ(dana.Energy(), 0.9);  // set to 1, then scaled with task 1's team
    EXPECT_DOUBLE_EQ(dana.Availability(), 1.0);
    ASSERT_EQ(dana.OvertimeHistory().Count(), 1);
    EXPECT_EQ(dana.OvertimeHistory().Item(1)->Value(), 4);  // logged at the week's end
    EXPECT_EQ(dana.HoursOvertime(), 0);
    EXPECT_DOUBLE_EQ(raj.Morale(), 0.65);
    EXPECT_EQ(raj.Status(), Worker::LeavesIn2Weeks);  // resigned, then a week's step
    EXPECT_DOUBLE_EQ(project->Stakeholders()->MutualTrust(1), 0.6);
    EXPECT_DOUBLE_EQ(project->Stakeholders()->MutualTrust(2), 0.5);
    EXPECT_TRUE(settings->Autopilot());

    project->RunWeek();
    EXPECT_EQ(Fired(), (std::vector<int32_t>{30, 31, 35, 36, 32, 33, 34, 37, 1}));
    EXPECT_EQ(raj.Status(), Worker::LeavesIn1Week);
    EXPECT_EQ(project->Conditions()->Count(), 1);  // rule 2 waits for half the project
}

}  // namespace
}  // namespace qm
