#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "platform/headless/ScriptedPrompter.h"
#include "project/Skill.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/LoadedFrom.h"
#include "tests/support/PlatformScope.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm::test {

struct RuleCase {
    const char* trigger;
    bool result;
};

// A project on day 0 whose rules the real built-ins answer: tasks "1" and "2" in progress, "3"
// waiting, "4" complete, an empty pool to fill, and one rule to evaluate texts with. The
// project is the current one, as the behaviour models expect.
class WorkerRules : public ::testing::Test {
protected:
    WorkerRules() {
        Platform().prompter = &prompter;
        for (const char* id : {"1", "2", "3", "4"}) {
            auto task = std::make_shared<Task>();
            task->SetId(id);
            project->AddTask(task);
        }
        project->Item(1)->SetState(Task::InProgress);
        project->Item(2)->SetState(Task::InProgress);
        project->Item(4)->SetState(Task::InProgress);
        project->Item(4)->SetState(Task::Complete);
        project->SetResources(pool);
        SetCurrentProject(project);
        rule.SetProject(project.get());
    }
    ~WorkerRules() override { SetCurrentProject(nullptr); }

    // A worker of the pool, on the project unless told otherwise, with primary skill 2.
    Worker& AddWorker(const std::string& name, int32_t status = Worker::OnProject,
                      std::vector<std::string> slots = {}) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetStatus(status);
        auto skill = std::make_shared<Skill>();
        skill->SetSkillId(2);
        skill->SetDefaults(catalogue);
        worker->SetSkill(skill);
        for (int16_t slot = 1; slot <= static_cast<int16_t>(slots.size()); ++slot)
            worker->SetTaskAssignment(slot, slots[static_cast<size_t>(slot) - 1]);
        pool->Add(worker);
        return *worker;
    }

    // The trigger's result; `failed` tells whether its evaluation ended with the error message.
    bool Trigger(const std::string& text) {
        const size_t before = prompter.Questions().size();
        rule.SetTrigger(text);
        const bool result = rule.Evaluate(0);
        failed = prompter.Questions().size() > before;
        return result;
    }
    // Runs a response action with the rule's active worker kept; true when it ran without error.
    bool Action(const std::string& text) {
        const size_t before = prompter.Questions().size();
        rule.SetAction1(text);
        rule.ActionObject(1).Evaluate();
        return prompter.Questions().size() == before;
    }
    // Each trigger gives its result without an evaluation error.
    void ExpectResults(std::span<const RuleCase> cases) {
        for (const auto& c : cases) {
            EXPECT_EQ(Trigger(c.trigger), c.result) << c.trigger;
            EXPECT_FALSE(failed) << c.trigger;
        }
    }
    // Each trigger ends in the evaluation error.
    void ExpectFailures(std::initializer_list<const char*> triggers) {
        for (const char* trigger : triggers) {
            EXPECT_FALSE(Trigger(trigger)) << trigger;
            EXPECT_TRUE(failed) << trigger;
        }
    }
    // The rule's active worker, as the last trigger left it.
    const std::string& Active() const { return rule.ActiveEntity(); }

    PlatformScope platform;
    ScriptedPrompter prompter;
    Skills catalogue = LoadedFrom<Skills>(FixtureDatabasePath());
    std::shared_ptr<Project> project = std::make_shared<Project>();
    std::shared_ptr<Resources> pool = std::make_shared<Resources>();
    Condition rule;
    bool failed = false;
};

}  // namespace qm::test
