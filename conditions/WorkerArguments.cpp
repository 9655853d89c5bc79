#include "conditions/WorkerArguments.h"

#include <algorithm>

#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

bool IsAvailability(double value) { return value >= 0 && value <= kMostAvailability; }

bool IsNameOrActive(const Token& token) { return token.Kind() == Token::String || IsKeyword(token, "ACTIVE"); }

bool IsNumber(const Token& token) { return token.Kind() == Token::Number; }

std::vector<TokenPtr> PopArguments(Stack& stack, int count) {
    std::vector<TokenPtr> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(stack.Pop());
    std::reverse(arguments.begin(), arguments.end());
    return arguments;
}

std::vector<std::shared_ptr<Worker>> PoolWorkers(const Project& project) {
    std::vector<std::shared_ptr<Worker>> workers;
    if (project.Resources())
        for (const auto& worker : *project.Resources()) workers.push_back(worker);
    return workers;
}

bool IsWorkingATask(const Worker& worker, std::string& task, const Project& project) {
    if (!worker.IsOnProject()) return false;
    for (int16_t slot = 1; slot <= 3; ++slot) {
        task = worker.TaskAssignment(slot);
        if (project.IsActiveTask(task)) return true;
    }
    return false;
}

}  // namespace qm
