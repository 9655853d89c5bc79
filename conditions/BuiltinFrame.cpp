#include "conditions/BuiltinFrame.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

#include "conditions/Condition.h"
#include "project/Task.h"
#include "project/TaskNetwork.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"

namespace qm {

namespace {

// Where each Id first stands in the list of fired rules: rules ask after other rules by Id every
// day. A session's list only grows, a rule at a time, and a session read makes a new one: so
// while the same list still holds the same member at the last indexed position, only the
// members after it are indexed; anything else indexes the list again.
struct FiredPositions {
    std::weak_ptr<const Collection<std::shared_ptr<Condition>>> list;
    uint64_t stamp = 0;
    int32_t count = 0;
    std::weak_ptr<const Condition> last;  // the member at `count`
    std::unordered_map<int32_t, int32_t> byId;
};

const char* KindName(int32_t kind) {
    switch (kind) {
    case Token::Number: return "a number";
    case Token::String: return "a text in quotes";
    default: return "a keyword";
    }
}

}  // namespace

std::optional<TokenGroup> TakeArguments(BuiltinCall& call, std::initializer_list<int32_t> kinds) {
    const auto count = static_cast<int16_t>(kinds.size());
    if (call.stack.Depth() < count) {
        Fail(call, std::string(call.function.name) + " takes " + std::to_string(count) + " arguments.");
        return std::nullopt;
    }
    TokenGroup arguments = call.stack.PopGroup(kinds.size());
    size_t index = 0;
    for (int32_t kind : kinds) {
        if (arguments[index]->Kind() != kind) {
            Fail(call, "Argument " + std::to_string(index + 1) + " of " + std::string(call.function.name) +
                           " must be " + KindName(kind) + ".");
            return std::nullopt;
        }
        ++index;
    }
    return arguments;
}

bool Fail(BuiltinCall& call, std::string reason) {
    call.failure = std::move(reason);
    return BuiltinFailed;
}

void PushNumber(BuiltinCall& call, Variant value) {
    call.stack.Push(NumberToken(std::move(value)));
}

void PushNull(BuiltinCall& call) { call.stack.Push(Token::NullToken()); }

Project& ProjectOf(const BuiltinCall& call) {
    Project* project = call.rule.GetProject();
    if (!project)
        Raise(ErrorNumber::ObjectNotSet, "ConditionFunctions",
              "Condition " + std::to_string(call.rule.Id()) + " belongs to no project.");
    return *project;
}

std::string TaskIdText(const Token& number) {
    // A whole number of up to 15 digits reads as its digits: the same text as the general
    // conversion gives, without formatting it.
    if (const auto* value = std::get_if<double>(&number.Value().Raw());
        value && std::fabs(*value) < 1e15 && *value == std::trunc(*value)) {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), static_cast<int64_t>(*value));
        return std::string(digits, written.ptr);
    }
    return number.Value().ToString();
}

std::shared_ptr<Task> FindTask(const Project& project, const std::string& id) {
    // The network's key of a task is its Id, and no two keys differ only in case: the task under
    // that key is the only one whose Id can equal `id`.
    const TaskNetwork& network = project.Network();
    const int32_t position = network.PositionOf(id);
    if (position == 0) return nullptr;
    const std::shared_ptr<Task>& task = network.Item(position);
    return task->Id() == id ? task : nullptr;
}

std::shared_ptr<Condition> FindFiredRule(const Project& project, double id) {
    const auto& fired = project.FiredConditions();
    // Rule Ids are 32-bit whole numbers: any other number names none.
    if (!fired || !(id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()) ||
        id != std::trunc(id))
        return nullptr;
    static FiredPositions positions;
    const bool sameList = positions.list.lock() == fired;
    if (!sameList || positions.stamp != fired->MembershipStamp()) {
        const bool grown = sameList && fired->Count() >= positions.count &&
                           (positions.count == 0 || positions.last.lock() == fired->Item(positions.count));
        if (!grown) positions = {fired, 0, 0, {}, {}};
        for (int32_t position = positions.count + 1; position <= fired->Count(); ++position)
            positions.byId.emplace(fired->Item(position)->Id(), position);
        positions.stamp = fired->MembershipStamp();
        positions.count = fired->Count();
        positions.last = positions.count > 0 ? fired->Item(positions.count) : nullptr;
    }
    const auto found = positions.byId.find(static_cast<int32_t>(id));
    return found == positions.byId.end() ? nullptr : fired->Item(found->second);
}

}  // namespace qm
