#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skills.h"
#include "simulation/Project.h"
#include "tests/support/RaisedError.h"
#include "tests/support/TimeBound.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using test::ErrorOf;

// Skills "Analyst" (default cost 1000) and "Coder" (default cost 800); the pool holds Ada, Bo
// (gone from the project) and Cy, whose rate rounds to 0.
class ResourcePlanCost : public ::testing::Test {
protected:
    ResourcePlanCost() {
        auto skills = std::make_shared<Skills>();
        for (auto [name, cost] : {std::pair<const char*, int16_t>{"Analyst", 1000}, {"Coder", 800}}) {
            auto skill = std::make_shared<Skill>();
            skill->SetName(name);
            skill->SetDefaultCost(cost);
            skills->Add(skill);
        }
        project_.SetSkills(skills);
        project_.SetResources(pool_);
        AddWorker("Ada", 1500, 0.5, Worker::OnProject);
        AddWorker("Bo", 1000, 1.0, Worker::Gone);
        AddWorker("Cy", 1, 0.4, Worker::OnProject);
    }

    void AddWorker(const std::string& name, int16_t weeklyCost, double availability, int32_t status) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetWeeklyCost(weeklyCost);
        worker->SetAvailability(availability);
        worker->SetStatus(status);
        pool_->Add(worker);
    }

    // A row of skill `skillId` for `name` with one task action a week, week 1 first.
    static std::shared_ptr<ResourcePlanLineItem> Row(int16_t skillId, const std::string& name,
                                                     const std::vector<std::string>& weeks, int32_t code = 3) {
        auto row = std::make_shared<ResourcePlanLineItem>();
        row->SetSkillId(skillId);
        row->SetResourceName(name);
        int16_t week = 1;
        for (const std::string& text : weeks) {
            auto action = std::make_shared<ResourcePlanAction>();
            action->SetWeekNum(week++);
            action->SetAction(code);
            action->SetTask(text);
            row->Add(action);
        }
        return row;
    }

    // The task's cost in a plan of these rows.
    int32_t Cost(const std::vector<std::shared_ptr<ResourcePlanLineItem>>& rows, const std::string& taskId) const {
        ResourcePlan plan;
        for (const auto& row : rows) plan.Add(row);
        return ResourcePlanTaskCosts(plan, project_).TaskCost(taskId);
    }
    int32_t Cost(const std::shared_ptr<ResourcePlanLineItem>& row, const std::string& taskId) const {
        return Cost(std::vector{row}, taskId);
    }

    Project project_;
    std::shared_ptr<Resources> pool_ = std::make_shared<Resources>();
};

TEST_F(ResourcePlanCost, SharesEachWeeksRateAmongTheIdsItLists) {
    // Ada's rate is 1500 x 0.5 = 750.
    EXPECT_EQ(Cost(Row(1, "Ada", {"3,4"}), "3"), 375);
    EXPECT_EQ(Cost(Row(1, "Ada", {"3,4", "3,4", "3"}), "3"), 1500);
    EXPECT_EQ(Cost(Row(1, "Ada", {"12, 14"}), "14"), 250);
    EXPECT_EQ(Cost(Row(1, "Ada", {"5,5"}), "5"), 750);
    EXPECT_EQ(Cost(Row(1, "Ada", {"5"}), "05"), 0);
    EXPECT_EQ(Cost(Row(1, "Ada", {"3,4"}), ""), 0);
}

TEST_F(ResourcePlanCost, FallsBackOnTheSkillsDefaultCost) {
    EXPECT_EQ(Cost(Row(2, "", {"7"}), "7"), 800) << "no worker named";
    EXPECT_EQ(Cost(Row(2, "Nobody", {"7"}), "7"), 800) << "not in the pool";
    EXPECT_EQ(Cost(Row(2, "Cy", {"7"}), "7"), 800) << "1 x 0.4 rounds to 0";
    EXPECT_EQ(Cost(Row(2, "ada", {"7"}), "7"), 800) << "names compare exactly";
    EXPECT_EQ(Cost(Row(2, "Bo", {"7"}), "7"), 1000) << "whatever the worker's status";
}

TEST_F(ResourcePlanCost, RoundsHalfToEvenAfterEveryAddition) {
    project_.Skills()->Item(1)->SetDefaultCost(5);
    // 5 / 2 = 2.5 gives 2; then 2 + 2.5 = 4.5 gives 4.
    EXPECT_EQ(Cost(Row(1, "", {"1,2"}), "1"), 2);
    EXPECT_EQ(Cost(Row(1, "", {"1,2", "1,2"}), "1"), 4);
}

TEST_F(ResourcePlanCost, OnlyTaskActionsCost) {
    for (int32_t code : {0, 1, 2, 4})
        EXPECT_EQ(Cost(Row(1, "Ada", {"3"}, code), "3"), 0) << code;
}

TEST_F(ResourcePlanCost, ThePlanAddsItsRowsInA32BitTotal) {
    EXPECT_EQ(Cost(std::vector<std::shared_ptr<ResourcePlanLineItem>>{}, "3"), 0);
    project_.Skills()->Item(1)->SetDefaultCost(30000);
    const std::vector rows{Row(1, "", {"3"}), Row(1, "", {"3", "4"}), Row(2, "Ada", {"3,4"})};
    EXPECT_EQ(Cost(rows, "3"), 60375);
    EXPECT_EQ(Cost(rows, "4"), 30375);

    // Three rows of 32,767 weeks at $30,000 plan task 3 beyond 32 bits; task 4 still prices.
    std::vector<std::string> weeks(32767, "3");
    weeks.back() = "4";
    const std::vector longRows{Row(1, "", weeks), Row(1, "", weeks), Row(1, "", weeks)};
    ResourcePlan plan;
    for (const auto& row : longRows) plan.Add(row);
    const ResourcePlanTaskCosts costs(plan, project_);
    EXPECT_EQ(ErrorOf([&] { costs.TaskCost("3"); }), ErrorNumber::Overflow);
    EXPECT_EQ(costs.TaskCost("4"), 90000);
}

// A week may list as many ids as a task action counts: each takes its share.
TEST_F(ResourcePlanCost, AWeekOfTheMostIdsSharesItsRateAmongThemAll) {
    project_.Skills()->Item(1)->SetDefaultCost(30000);
    std::string most = "3";
    for (int i = 1; i < 32767; ++i) most += ",4";
    const test::TimeBound bound("Pricing a week of 32767 ids", std::chrono::seconds(20));
    // 30000 / 32767 a share, rounded up to a whole dollar after every one.
    EXPECT_EQ(Cost(Row(1, "", {most}), "3"), 1);
    EXPECT_EQ(Cost(Row(1, "", {most}), "4"), 32766);
}

TEST_F(ResourcePlanCost, EachRowRoundsItsOwnSum) {
    // Rates 2 and 3 shared by two ids: the rows give 1 and 1.5, which rounds to 2 (3 in all),
    // where one running sum would round 2.5 to 2.
    project_.Skills()->Item(1)->SetDefaultCost(2);
    project_.Skills()->Item(2)->SetDefaultCost(3);
    EXPECT_EQ(Cost({Row(1, "", {"1,2"}), Row(2, "", {"1,2"})}, "1"), 3);
}

TEST_F(ResourcePlanCost, ARowCostGoesBeyond16Bits) {
    // $2,300 a week for 15 weeks on one task.
    project_.Skills()->Item(1)->SetDefaultCost(2300);
    EXPECT_EQ(Cost(Row(1, "", std::vector<std::string>(15, "3")), "3"), 34500);
    project_.Skills()->Item(1)->SetDefaultCost(30000);
    EXPECT_EQ(Cost(Row(1, "", {"3", "3"}), "3"), 60000);
}

// A rule may set a worker's availability up to 3: the week is priced at the whole rate, also
// where it passes 32,767 (10,923 x 3 = 32,769). 10,923 x 1.5 = 16,384.5 rounds to the even 16,384.
TEST_F(ResourcePlanCost, AWorkerARuleMakesAvailableUpToThreeTimesIsPricedAtTheWholeRate) {
    struct Case {
        int16_t weeklyCost;
        double availability;
        int32_t rate;
    };
    const Case cases[] = {{10922, 1.5, 16383}, {10922, 3, 32766}, {10923, 1.5, 16384},
                          {10923, 3, 32769},   {12000, 1.5, 18000}, {12000, 3, 36000}};
    for (const Case& c : cases) {
        Worker& ada = *pool_->Item("Ada");
        ada.SetWeeklyCost(c.weeklyCost);
        ada.SetAvailability(c.availability);
        const std::string row = std::to_string(c.weeklyCost) + " x " + std::to_string(c.availability);
        int32_t week = 0;
        int32_t twoWeeks = 0;
        EXPECT_EQ(ErrorOf([&] {
                      week = Cost(Row(1, "Ada", {"3"}), "3");
                      twoWeeks = Cost(Row(1, "Ada", {"3", "3"}), "3");
                  }),
                  0)
            << row;
        EXPECT_EQ(week, c.rate) << row;
        EXPECT_EQ(twoWeeks, 2 * c.rate) << row;
    }
}

// One row's cost past 32 bits (21,847 weeks at 98,301, a worker costing 32,767 at availability
// 3) is told as its task's labour past the bound; the row's other task still prices. Empty ids
// ("12, 14" lists 12, an empty id and 14) take their share to no task: the row before, as dear in
// empty ids alone, brings no task past the bound.
TEST_F(ResourcePlanCost, ARowCostPast32BitsFailsItsTaskNamingIt) {
    Worker& ada = *pool_->Item("Ada");
    ada.SetWeeklyCost(32767);
    ada.SetAvailability(3);
    std::vector<std::string> weeks(21847, "3");
    weeks.push_back("4");
    ResourcePlan plan;
    plan.Add(Row(1, "Ada", std::vector<std::string>(21847, "")));
    plan.Add(Row(1, "Ada", weeks));
    const ResourcePlanTaskCosts costs(plan, project_);
    std::string message;
    EXPECT_EQ(ErrorOf([&] { costs.TaskCost("3"); }, &message), ErrorNumber::Overflow);
    EXPECT_EQ(message, "The resource plan brings the planned labour of task 3 past 2147483647 dollars, the most a "
                       "task's labour sum holds.");
    EXPECT_EQ(costs.WideCost("3"), int64_t{21847} * 98301);
    EXPECT_EQ(costs.WideCost(""), int64_t{21847} * 98301);
    EXPECT_EQ(costs.TaskCost("4"), 98301);
    EXPECT_EQ(costs.FirstRowPastBound(), std::make_pair(size_t{1}, std::string("3")));
}

// A row whose rate cannot be reckoned (a worker's availability made by hand, a skill not in the
// catalogue) fails the tasks it lists, naming the row and the worker or the skill; every other
// task prices, and the plan's check for a sum past the bound leaves those tasks to their lines.
TEST_F(ResourcePlanCost, ARowWhoseRateCannotBeReckonedFailsOnlyTheTasksItLists) {
    AddWorker("Huge", 30000, 1e6, Worker::OnProject);
    ResourcePlan plan;
    plan.Add(Row(1, "Ada", {"8", "9"}));
    plan.Add(Row(1, "Huge", {"7", "8"}));
    plan.Add(Row(9, "", {"10"}));
    const ResourcePlanTaskCosts costs(plan, project_);
    EXPECT_EQ(costs.TaskCost("9"), 750);
    EXPECT_EQ(costs.TaskCost("11"), 0);
    const std::string huge = "Row 2 of the resource plan cannot be priced. Huge's weekly rate, a weekly cost of 30000 "
                             "at availability 1000000, is past 2147483647 dollars, the most a week's rate holds.";
    const std::pair<const char*, std::string> failing[] = {
        {"7", huge},
        {"8", huge},
        {"10", "Row 3 of the resource plan cannot be priced. A row of the resource plan names the skill id 9, which "
               "is not in the skill catalogue."},
    };
    for (const auto& [task, told] : failing) {
        std::string message;
        EXPECT_NE(ErrorOf([&] { costs.TaskCost(task); }, &message), 0) << task;
        EXPECT_EQ(message, told) << task;
        EXPECT_EQ(costs.WideCost(task), std::nullopt) << task;
    }
    EXPECT_EQ(costs.FirstRowPastBound(), std::nullopt);
}

TEST_F(ResourcePlanCost, SkillNameComesFromTheCatalogue) {
    EXPECT_EQ(Row(2, "", {})->SkillName(project_), "Coder");
    EXPECT_EQ(ErrorOf([&] { Row(3, "", {})->SkillName(project_); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { Cost(Row(0, "", {"1"}), "1"); }), ErrorNumber::SubscriptOutOfRange);
    Project bare;
    EXPECT_EQ(ErrorOf([&] { Row(1, "", {})->SkillName(bare); }), ErrorNumber::ObjectNotSet);
}

}  // namespace
}  // namespace qm
