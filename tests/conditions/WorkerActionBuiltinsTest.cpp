/*
 * Tests the actions that change workers: resigning, the setter for each attribute, and scaling one
 * attribute across the workers on the project or on a task. Each test adds workers to the
 * fixture's pool, runs action text and then reads the workers' members. It checks both the stored
 * values and that a failed action changed nothing. The setters show how each member takes a value:
 * some values are clamped, some are stored as given, and values beyond a member's range fail the
 * action.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/conditions/WorkerRulesFixture.h"

namespace qm {
namespace {

using WorkerActions = test::WorkerRules;

TEST_F(WorkerActions, ResignMovesOnlyAWorkerOnTheProjectToLeaving) {
    Worker& smith = AddWorker("Smith");
    // The name is matched without regard to case.
    EXPECT_TRUE(Action("RESIGN('SMITH')"));
    EXPECT_EQ(smith.Status(), Worker::Resigned);
    // For a worker who is requested, resigned or on vacation, the action still succeeds but leaves
    // the status alone.
    for (int32_t status : {Worker::Requested, Worker::Resigned, Worker::OnVacation}) {
        smith.SetStatus(status);
        EXPECT_TRUE(Action("RESIGN('smith')"));
        EXPECT_EQ(smith.Status(), status);
    }
    EXPECT_FALSE(Action("RESIGN('NOBODY')"));
    EXPECT_FALSE(Action("RESIGN(ACTIVE)"));  // no active worker bound
    // Binding the active entity lets ACTIVE stand for the worker.
    rule.SetActiveEntity("Smith");
    smith.SetStatus(Worker::OnProject);
    EXPECT_TRUE(Action("RESIGN(ACTIVE)"));
    EXPECT_EQ(smith.Status(), Worker::Resigned);
}

TEST_F(WorkerActions, SettersStoreTheValueAsTheirMemberTakesIt) {
    Worker& smith = AddWorker("Smith", Worker::InPool);
    struct Case {
        const char* action;
        double (*read)(const Worker&);
        double expected;
    };
    // Energy and morale are floored at 0, while trust and meeting probability keep negative
    // values; no setter caps values above. A status is rounded half to even, so 6.5 becomes 6 and
    // 7.5 becomes 8. Overtime accepts numeric text, and TRUE is stored as -1.
    const Case cases[] = {
        {"SETATTENDPROB('SMITH', 1.2)", [](const Worker& w) { return w.AttendanceProbability(); }, 1.2},
        {"SETENERGY('SMITH', 0.4)", [](const Worker& w) { return w.Energy(); }, 0.4},
        {"SETENERGY('SMITH', 0 - 0.2)", [](const Worker& w) { return w.Energy(); }, 0.0},
        {"SETMORALE('SMITH', 0 - 0.2)", [](const Worker& w) { return w.Morale(); }, 0.0},
        {"SETMORALE('SMITH', MORALE('SMITH') + 0.5)", [](const Worker& w) { return w.Morale(); }, 0.5},
        {"SETMTGATTENDPROB('SMITH', 0.3)", [](const Worker& w) { return w.MtgAttendanceProbability(); }, 0.3},
        {"SETMUTUALTRUST('SMITH', 0 - 0.2)", [](const Worker& w) { return w.MutualTrust(); }, -0.2},
        {"SETPROJECTKNOWLEDGE('SMITH', 2)", [](const Worker& w) { return w.ProjectKnowledge(); }, 2.0},
        {"SETMTGATTENDPROB('SMITH', 0 - 0.3)", [](const Worker& w) { return w.MtgAttendanceProbability(); }, -0.3},
        {"SETMUTUALTRUST('SMITH', 2)", [](const Worker& w) { return w.MutualTrust(); }, 2.0},
        {"SETENERGY('SMITH', 3)", [](const Worker& w) { return w.Energy(); }, 3.0},
        {"SETAVAILABILITY('SMITH', 1.5)", [](const Worker& w) { return w.Availability(); }, 1.5},
        {"SETWORKERSTATUS('SMITH', 6.5)", [](const Worker& w) { return double(w.Status()); }, 6.0},
        {"SETWORKERSTATUS('SMITH', 7.5)", [](const Worker& w) { return double(w.Status()); }, 8.0},
        {"SETWORKERSTATUS('SMITH', 12)", [](const Worker& w) { return double(w.Status()); }, 12.0},
        {"SETOVERTIMEHOURS('SMITH', 25)", [](const Worker& w) { return double(w.HoursOvertime()); }, 25.0},
        {"SETOVERTIMEHOURS('SMITH', '7')", [](const Worker& w) { return double(w.HoursOvertime()); }, 7.0},
        {"SETOVERTIMEHOURS('SMITH', TRUE)", [](const Worker& w) { return double(w.HoursOvertime()); }, -1.0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Action(c.action)) << c.action;
        EXPECT_DOUBLE_EQ(c.read(smith), c.expected) << c.action;
    }
    // Status 6 is an on-project status, so setting it brings a pooled worker onto the project.
    smith.SetStatus(Worker::InPool);
    EXPECT_TRUE(Action("SETWORKERSTATUS('SMITH', 6)"));
    EXPECT_TRUE(smith.IsOnProject());
}

TEST_F(WorkerActions, SetterFailsForNobodyAndForValuesItsMemberCannotHold) {
    Worker& smith = AddWorker("Smith");
    smith.SetHoursOvertime(4);
    smith.SetMorale(0.5);
    smith.SetEnergy(0.5);
    smith.SetMutualTrust(0.5);
    smith.SetAttendanceProbability(0.5);
    smith.SetMtgAttendanceProbability(0.5);
    smith.SetProjectKnowledge(0.5);
    smith.SetStatus(Worker::OnProject);
    // A 1 followed by 307 zeros, which is 10 to the power 307 and fits in a double.
    const std::string e307 = "1" + std::string(307, '0');
    const std::string e39 = "1" + std::string(39, '0');  // past a single's range
    const std::string actions[] = {"SETMORALE('NOBODY', 1)", "SETMORALE(ACTIVE, 1)", "SETMORALE(5, 1)",
                               // beyond the member's range: the rule fails instead of the week's run
                               "SETOVERTIMEHOURS('SMITH', 32768)", "SETOVERTIMEHOURS('SMITH', 0 - 40000)",
                               "SETWORKERSTATUS('SMITH', 3000000000)", "SETOVERTIMEHOURS('SMITH', 'LOTS')",
                               // a numeral beyond the largest number, as a stored value would fail every week
                               "SETMORALE('SMITH', '1E999')", "SETMUTUALTRUST('SMITH', '-1E999')",
                               // past what a single holds, within which the models stay finite
                               "SETPROJECTKNOWLEDGE('SMITH', 0 - " + e307 + ")", "SETPROJECTKNOWLEDGE('SMITH', " + e39 + ")",
                               "SETATTENDPROB('SMITH', 0 - " + e39 + ")", "SETMTGATTENDPROB('SMITH', " + e39 + ")",
                               "SETMUTUALTRUST('SMITH', 0 - " + e307 + ")", "SETMORALE('SMITH', " + e307 + ")",
                               "SETENERGY('SMITH', " + e39 + ")", "SETENERGY('SMITH', '1E39')"};
    // Every action fails. The reads after the loop confirm that each member still holds the value
    // set above.
    for (const std::string& action : actions) EXPECT_FALSE(Action(action)) << action;
    EXPECT_DOUBLE_EQ(smith.Morale(), 0.5);
    EXPECT_DOUBLE_EQ(smith.Energy(), 0.5);
    EXPECT_DOUBLE_EQ(smith.MutualTrust(), 0.5);
    EXPECT_DOUBLE_EQ(smith.AttendanceProbability(), 0.5);
    EXPECT_DOUBLE_EQ(smith.MtgAttendanceProbability(), 0.5);
    EXPECT_DOUBLE_EQ(smith.ProjectKnowledge(), 0.5);
    EXPECT_EQ(smith.HoursOvertime(), 4);
    EXPECT_EQ(smith.Status(), Worker::OnProject);
    // 32767, the top of the overtime range, is accepted where 32768 was not.
    EXPECT_TRUE(Action("SETOVERTIMEHOURS('SMITH', 32767)"));
    EXPECT_EQ(smith.HoursOvertime(), 32767);
}

TEST_F(WorkerActions, SetAllScalesWorkersOnTheProjectOnly) {
    Worker& onProject = AddWorker("Arden");
    Worker& leaving = AddWorker("Bell", Worker::LeavesIn1Week);
    Worker& arriving = AddWorker("Cole", Worker::ArrivesIn1Week);
    Worker& gone = AddWorker("Dunn", Worker::Gone);
    for (Worker* worker : {&onProject, &leaving, &arriving, &gone}) {
        worker->SetMorale(0.5);
        worker->SetAvailability(0.8);
    }
    // Code 3 scales morale. 0.5 times 0.9 gives 0.45 for the worker on the project and for the one
    // leaving next week. The arriving and departed workers keep 0.5.
    EXPECT_TRUE(Action("SETALL(3, 0.9)"));
    EXPECT_DOUBLE_EQ(onProject.Morale(), 0.45);
    EXPECT_DOUBLE_EQ(leaving.Morale(), 0.45);
    EXPECT_DOUBLE_EQ(arriving.Morale(), 0.5);
    EXPECT_DOUBLE_EQ(gone.Morale(), 0.5);
    EXPECT_TRUE(Action("SETALL(7, 0.5)"));  // availability takes the factor itself
    // Availability becomes 0.5, not 0.8 times 0.5.
    EXPECT_DOUBLE_EQ(onProject.Availability(), 0.5);
    EXPECT_DOUBLE_EQ(arriving.Availability(), 0.8);
    // Each of these fails: a factor of zero or below, a text code, an unknown code and a
    // non-integral code.
    for (const char* action :
         {"SETALL(3, 0)", "SETALL(3, 0 - 1)", "SETALL('3', 0.9)", "SETALL(8, 1)", "SETALL(2.5, 1)"})
        EXPECT_FALSE(Action(action)) << action;
    EXPECT_DOUBLE_EQ(onProject.Morale(), 0.45);
    // Scaled past the range of its attribute, the second worker's value fails the rule before the
    // first worker's changes.
    leaving.SetMorale(1e30);
    // 1e30 times 1e10 is 1e40, beyond what a single holds. The first worker keeps 0.45, so every
    // product is checked before anything is stored.
    EXPECT_FALSE(Action("SETALL(3, 10000000000)"));
    EXPECT_DOUBLE_EQ(onProject.Morale(), 0.45);
    EXPECT_DOUBLE_EQ(leaving.Morale(), 1e30);
    onProject.SetProjectKnowledge(0.5);
    leaving.SetProjectKnowledge(1e30);
    // Code 6 scales project knowledge and is checked the same way.
    EXPECT_FALSE(Action("SETALL(6, 10000000000)"));
    EXPECT_DOUBLE_EQ(onProject.ProjectKnowledge(), 0.5);
    EXPECT_DOUBLE_EQ(leaving.ProjectKnowledge(), 1e30);
    // Past 1, a probability or knowledge is stored as it is.
    EXPECT_TRUE(Action("SETALL(6, 1.5)"));
    // 0.5 times 1.5 gives 0.75.
    EXPECT_DOUBLE_EQ(onProject.ProjectKnowledge(), 0.75);
}

TEST_F(WorkerActions, SetAllWithABadCodeSucceedsWhenNobodyIsOnTheProject) {
    AddWorker("Arden", Worker::InPool);
    // Code 8 is unknown, yet with no worker on the project nothing rejects it and the action
    // succeeds.
    EXPECT_TRUE(Action("SETALL(8, 1)"));
}

TEST_F(WorkerActions, SetAllTaskScalesWorkersHoldingTheTaskInAnySlot) {
    Worker& third = AddWorker("Arden", Worker::OnProject, {"1", "2", "4"});
    Worker& requested = AddWorker("Bell", Worker::Requested, {"4"});
    Worker& other = AddWorker("Cole", Worker::OnProject, {"1"});
    for (Worker* worker : {&third, &requested, &other}) worker->SetEnergy(1.0);
    // Code 2 scales energy. Only the worker on the project who holds task 4, here in the third
    // slot, is scaled. The requested worker holding task 4 and the worker without it are not.
    EXPECT_TRUE(Action("SETALLTASK(4, 2, 0.9)"));
    EXPECT_DOUBLE_EQ(third.Energy(), 0.9);
    EXPECT_DOUBLE_EQ(requested.Energy(), 1.0);
    EXPECT_DOUBLE_EQ(other.Energy(), 1.0);
    // A text task, a zero factor, an unknown code and a factor of 1e39 each fail, and the energy
    // already scaled stays as it was.
    const std::string actions[] = {"SETALLTASK('4', 2, 0.9)", "SETALLTASK(4, 2, 0)", "SETALLTASK(4, 10, 1)",
                                   "SETALLTASK(4, 2, 1" + std::string(39, '0') + ")"};
    for (const std::string& action : actions) EXPECT_FALSE(Action(action)) << action;
    EXPECT_DOUBLE_EQ(third.Energy(), 0.9);
    EXPECT_TRUE(Action("SETALLTASK(3, 10, 1)"));  // nobody holds task 3
}

}  // namespace
}  // namespace qm
