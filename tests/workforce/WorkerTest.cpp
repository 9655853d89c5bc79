/*
 * Checks Worker's record: its defaults, its derived hourly cost, the status range that counts as
 * on the project, and clamped energy and morale. It also covers the three task slots with their
 * removal and packing, and slot positions resolved against a task collection. The remaining tests
 * cover hours per task, training benefits and attendance, and a session record's round trip. Slots
 * and WithSlots read and build the three slots, Course makes a TrainingClass with just an id, and
 * ErrorOf yields the error number a call raises. BusyWorker fills every part of the record so that
 * the round trip covers each field.
 */
#include <gtest/gtest.h>

#include <array>

#include "project/CARE.h"
#include "project/Skill.h"
#include "project/Task.h"
#include "runtime/KeyValueHolder.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/TrainingClass.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using test::ErrorOf;

// Reads slots 1 to 3 in order, so that whole slot layouts compare as one array.
std::array<std::string, 3> Slots(const Worker& worker) {
    return {worker.TaskAssignment(1), worker.TaskAssignment(2), worker.TaskAssignment(3)};
}

Worker WithSlots(const std::array<std::string, 3>& slots) {
    Worker worker;
    // Slot numbers start at 1, so array index slot - 1 feeds each slot.
    for (int16_t slot = 1; slot <= 3; ++slot) worker.SetTaskAssignment(slot, slots[slot - 1]);
    return worker;
}

TrainingClass Course(int32_t id) {
    TrainingClass course;
    course.SetId(id);
    return course;
}

TEST(Worker, NewWorkerIsFreeInThePoolWithNeutralDefaults) {
    Worker worker;
    EXPECT_EQ(worker.Status(), Worker::InPool);
    EXPECT_EQ(worker.Availability(), 1.0);
    EXPECT_FALSE(worker.IsOnProject());
    EXPECT_FALSE(worker.IsAssignedATask());
    EXPECT_EQ(worker.HourlyCost(), 0);
    EXPECT_EQ(worker.TrainingBenefit(101), 1.0);
    // Set to -1 beforehand so the check shows that a failed lookup leaves the out parameter
    // untouched.
    int16_t day = -1;
    EXPECT_FALSE(worker.AttendedTraining(0, day));
    EXPECT_EQ(day, -1);
}

TEST(Worker, HourlyCostIsWeeklyCostOverFortyRoundedHalfToEven) {
    struct Case { int16_t weekly; int16_t hourly; };
    // Weekly ÷ 40: 1000 → 25 exactly, 1020 → 25.5 → 26, 1060 → 26.5 → 26 (the even neighbour),
    // 1059 → 26.475 → 26, and −1020 → −25.5 → −26.
    for (Case c : {Case{1000, 25}, {1020, 26}, {1060, 26}, {1059, 26}, {-1020, -26}}) {
        Worker worker;
        worker.SetWeeklyCost(c.weekly);
        EXPECT_EQ(worker.HourlyCost(), c.hourly) << c.weekly;
    }
}

TEST(Worker, OnlyStatusesSixToNineAreOnTheProject) {
    // Statuses 0 to 12 are tried, and only 6 through 9 may report being on the project.
    for (int32_t status = 0; status <= 12; ++status) {
        Worker worker;
        worker.SetStatus(status);
        EXPECT_EQ(worker.IsOnProject(), status >= 6 && status <= 9) << status;
    }
}

TEST(Worker, EnergyAndMoraleNeverGoNegative) {
    Worker worker;
    worker.SetEnergy(-0.2);
    worker.SetMorale(-0.2);
    EXPECT_EQ(worker.Energy(), 0.0);
    EXPECT_EQ(worker.Morale(), 0.0);
    worker.SetMorale(0.3);
    EXPECT_EQ(worker.Morale(), 0.3);
}

// Writes to slots 0 and 4 are dropped, reads there give "", and slot lookup ignores the case of
// task ids.
TEST(Worker, TaskSlotsOutsideOneToThreeStoreAndReadNothing) {
    Worker worker = WithSlots({"A", "B", "C"});
    worker.SetTaskAssignment(0, "X");
    worker.SetTaskAssignment(4, "Y");
    EXPECT_EQ(Slots(worker), (std::array<std::string, 3>{"A", "B", "C"}));
    EXPECT_EQ(worker.TaskAssignment(0), "");
    EXPECT_EQ(worker.TaskAssignment(4), "");
    EXPECT_TRUE(worker.IsAssignedToTask("A"));
    EXPECT_TRUE(worker.IsAssignedToTask("a")) << "task ids match without regard to case";
    EXPECT_FALSE(worker.IsAssignedToTask("D"));
}

TEST(Worker, RemovingAnAssignmentPacksTheRemainingSlotsUp) {
    struct Case { std::array<std::string, 3> before; std::string id; bool removed; std::array<std::string, 3> after; };
    // Each slot that holds the id, in any case, is removed, and the slots after it move up one.
    // {"A", "", "B"} shows that this is a shift, not a compaction: the empty slot moves up to slot
    // 1 and B moves to slot 2.
    const Case cases[] = {
        {{"A", "B", "C"}, "A", true, {"B", "C", ""}},
        {{"A", "B", "C"}, "B", true, {"A", "C", ""}},
        {{"A", "B", "C"}, "C", true, {"A", "B", ""}},
        {{"A", "B", "C"}, "D", false, {"A", "B", "C"}},
        {{"A", "B", "A"}, "A", true, {"B", "", ""}},
        {{"a", "B", "A"}, "A", true, {"B", "", ""}},
        {{"A", "A", "A"}, "A", true, {"", "", ""}},
        {{"A", "", "B"}, "A", true, {"", "B", ""}},
        // An empty id names no assignment; it must not chase the free slots for ever.
        {{"A", "", ""}, "", false, {"A", "", ""}},
        {{"", "", ""}, "", false, {"", "", ""}},
    };
    for (const Case& c : cases) {
        Worker worker = WithSlots(c.before);
        EXPECT_EQ(worker.RemoveTaskAssignment(c.id), c.removed) << c.before[0] << c.before[1] << c.before[2] << "-" << c.id;
        EXPECT_EQ(Slots(worker), c.after) << c.before[0] << c.before[1] << c.before[2] << "-" << c.id;
    }
}

// Each slot's position counts from 1 in the collection, and 0 means an empty slot or an unknown
// id. In {"b", "", "Z"}, "b" matches B at 2. After B is removed the slots pack to {"c", "Z", ""}.
// Inserting Z at 1 shifts C to 4, and removing A brings it back to 3.
TEST(Worker, SlotPositionsFollowEveryChangeOfSlotsOrTasks) {
    Collection<std::shared_ptr<Task>> tasks;
    for (const char* id : {"A", "B", "C"}) tasks.Add(nullptr, id);
    Worker worker = WithSlots({"b", "", "Z"});
    using Positions = std::array<int32_t, 3>;
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{2, 0, 0}));
    worker.SetTaskAssignment(2, "c");
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{2, 3, 0}));
    worker.RemoveTaskAssignment("B");
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{3, 0, 0}));
    // "Z" names a task once one is added.
    tasks.Insert(1, nullptr, "Z");
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{4, 1, 0}));
    tasks.Remove("A");
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{3, 1, 0}));
    // Another collection with the same keys in another order is resolved on its own.
    Collection<std::shared_ptr<Task>> others;
    for (const char* id : {"C", "Z"}) others.Add(nullptr, id);
    EXPECT_EQ(worker.SlotPositions(others), (Positions{1, 2, 0}));
    // The original collection still resolves as before, so a result from another collection never
    // leaks into it.
    EXPECT_EQ(worker.SlotPositions(tasks), (Positions{3, 1, 0}));
}

// Hours default to 0, keys ignore case, and each task keeps its own count.
TEST(Worker, HoursOnTaskStartAtZeroAndMatchTaskIdsWithoutCase) {
    Worker worker;
    EXPECT_EQ(worker.HoursOnTask("T1"), 0);
    worker.SetHoursOnTask("t1", 7);
    EXPECT_EQ(worker.HoursOnTask("T1"), 7);
    worker.SetHoursOnTask("T2", 3);
    EXPECT_EQ(worker.HoursOnTask("T2"), 3);
    EXPECT_EQ(worker.HoursOnTask("T1"), 7);
}

// A repeated course id raises DuplicateKey and keeps the first value, while an unknown course
// reads as the neutral 1.0.
TEST(Worker, ASecondBenefitForOneCourseFailsAndKeepsTheFirst) {
    Worker worker;
    worker.SetTrainingBenefit(101, 1.2);
    EXPECT_EQ(ErrorOf([&] { worker.SetTrainingBenefit(101, 0.5); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(worker.TrainingBenefit(101), 1.2);
    EXPECT_EQ(worker.TrainingBenefit(102), 1.0);
}

TEST(Worker, AttendedTrainingFindsTheFirstAttendanceOfACourseOrOfAny) {
    Worker worker;
    worker.AttendTraining(Course(102), 7);
    worker.AttendTraining(Course(101), 12);
    worker.AttendTraining(Course(101), 15);
    int16_t day = -1;
    // Course 0 asks for the first attendance of any course, which is course 102 on day 7. Course
    // 101's earliest day, 12, wins over 15.
    EXPECT_TRUE(worker.AttendedTraining(0, day));
    EXPECT_EQ(day, 7);
    EXPECT_TRUE(worker.AttendedTraining(101, day));
    EXPECT_EQ(day, 12);
    day = -1;
    EXPECT_FALSE(worker.AttendedTraining(103, day));
    EXPECT_EQ(day, -1);

    // One course a day; a course id beyond 16 bits cannot be recorded.
    EXPECT_EQ(ErrorOf([&] { worker.AttendTraining(Course(103), 7); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { worker.AttendTraining(Course(40000), 20); }), ErrorNumber::Overflow);
    EXPECT_FALSE(worker.AttendedTraining(103, day));
    // 40000 − 65536 = −25536, so this checks that nothing was stored under the id cut to 16 bits.
    EXPECT_FALSE(worker.AttendedTraining(-25536, day));
}

TEST(Worker, ClearTrainingEmptiesTheWeeksSchedule) {
    Worker worker;
    worker.Training().Add(std::make_shared<IntObject>(int16_t{2}));
    worker.Training().Add(std::make_shared<IntObject>(int16_t{1}));
    worker.ClearTraining();
    EXPECT_EQ(worker.Training().Count(), 0);
}

// A worker with something in every part of its record.
Worker BusyWorker() {
    // Skill and CARE are set because saving a worker without them raises ObjectNotSet, as the last
    // test shows.
    Worker worker;
    worker.SetName("Dana O'Neil");
    worker.SetTitle("Analyst");
    worker.SetStatus(Worker::LeavesIn2Weeks);
    worker.SetTaskAssignment(1, "3");
    worker.SetTaskAssignment(2, "12");
    worker.SetTaskAssignment(3, "4");
    worker.SetResponse(1.25);
    auto skill = std::make_shared<Skill>();
    skill->SetSkillId(2);
    worker.SetSkill(skill);
    worker.SetHoursRemaining(5);
    worker.SetHoursOnTask("3", 40);
    worker.SetHoursOnTask("12", 6);
    worker.SetHoursOvertime(9);
    worker.SetWeeklyCost(1600);
    auto care = std::make_shared<CARE>();
    // Components 1 to 4 get 0.1 to 0.4, so component 3 reads back as 0.3.
    for (int32_t role = 1; role <= 4; ++role) care->SetComponent(role, role / 10.0);
    worker.SetCARE(care);
    worker.SetMorale(0.8);
    worker.SetEnergy(0.7);
    worker.SetMutualTrust(0.6);
    worker.SetAttendanceProbability(0.97);
    worker.SetMtgAttendanceProbability(0.95);
    worker.SetIsAbsent(true);
    worker.OvertimeHistory().Add(std::make_shared<IntObject>(int16_t{4}));
    worker.OvertimeHistory().Add(std::make_shared<IntObject>(int16_t{12}));
    worker.SetOvertimeTolerance(0.4);
    worker.SetOTEnergyImpact(-0.05);
    worker.SetOTMoraleImpact(-0.1);
    worker.SetTrainingBenefit(101, 1.2);
    worker.SetTrainingBenefit(102, 0.8);
    worker.AttendTraining(Course(101), 7);
    worker.AttendTraining(Course(102), 12);
    worker.Training().Add(std::make_shared<IntObject>(int16_t{2}));
    worker.SetProjectKnowledge(0.5);
    worker.SetWeeklyHoursWorked(30);
    worker.SetAvailability(0.5);
    worker.SetWrkMdlMotivation(0.9);
    worker.SetWrkMdlProjectKnowledge(0.4);
    worker.AttendanceHistory().AddNewWeek();
    return worker;
}

TEST(Worker, SessionRecordRoundTripsByteForByte) {
    // Both the name with an apostrophe and every collection pass through the record bytes and
    // back.
    Worker back = test::RoundTrip(BusyWorker());

    EXPECT_EQ(back.Name(), "Dana O'Neil");
    EXPECT_EQ(back.Status(), Worker::LeavesIn2Weeks);
    EXPECT_EQ(Slots(back), (std::array<std::string, 3>{"3", "12", "4"}));
    EXPECT_EQ(back.HoursOnTask("12"), 6);
    EXPECT_EQ(back.HoursOnTask("3"), 40);
    EXPECT_EQ(back.TrainingBenefit(102), 0.8);
    int16_t day = 0;
    EXPECT_TRUE(back.AttendedTraining(102, day));
    EXPECT_EQ(day, 12);
    ASSERT_EQ(back.OvertimeHistory().Count(), 2);
    // Items count from 1, so Item(2) is the second overtime entry added, 12.
    EXPECT_EQ(back.OvertimeHistory().Item(2)->Value(), 12);
    ASSERT_EQ(back.Training().Count(), 1);
    EXPECT_EQ(back.Training().Item(1)->Value(), 2);
    EXPECT_EQ(back.Skill()->SkillId(), 2);
    EXPECT_EQ(back.CARE()->Component(3), 0.3);
    EXPECT_EQ(back.Availability(), 0.5);
    // Hourly cost is derived from the restored weekly cost: 1600 / 40 = 40.
    EXPECT_EQ(back.HourlyCost(), 40);
    // The day's model results are not kept.
    EXPECT_EQ(back.WrkMdlMotivation(), 0.0);
    EXPECT_EQ(back.WrkMdlProjectKnowledge(), 0.0);
}

TEST(Worker, SavingAWorkerWithoutSkillOrRoleMixSaysWhatIsMissing) {
    Worker worker;
    worker.SetName("Bo");
    // A worker with only a name fails while its record bytes are built, not when it is read back.
    EXPECT_EQ(ErrorOf([&] { test::RecordBytes(worker); }), ErrorNumber::ObjectNotSet);
}

}  // namespace
}  // namespace qm
