/*
 * Builds a task with an id, a duration (0 unless given) and a single skill line, id 1, that
 * carries the whole effort.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "project/Task.h"

namespace qm::test {

// A task requiring `effort` hours of skill 1.
inline std::shared_ptr<Task> TaskWithEffort(const std::string& id, double effort, int16_t duration = 0) {
    auto task = std::make_shared<Task>();
    task->SetId(id);
    task->SetDuration(duration);
    auto skill = std::make_shared<TaskSkill>();
    skill->SetSkillId(1);
    skill->SetEffort(effort);
    task->Skills()->Add(skill);
    return task;
}

}  // namespace qm::test
