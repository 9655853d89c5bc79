#include "conditions/RuleShortCircuit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "conditions/BuiltinFrame.h"
#include "conditions/ConditionFunctions.h"
#include "project/Task.h"
#include "simulation/Project.h"

namespace qm {

namespace {

// What a part of the list leaves on the stack, as far as passing it over is concerned.
enum class Yields : uint8_t {
    YesNo,     // a boolean, from a part that can change nothing and cannot fail
    Value,     // any other value from such a part: a number, a text, a keyword
    Unsafe,    // a part that may change something or fail
};

// One value of the simulated stack: where the part that yields it starts, what it yields, the
// token itself when the part is a single written term, and what its task queries need to hold.
struct Part {
    int16_t start;
    Yields yields;
    const Token* term;
    std::vector<TaskCheck> tasks;
};

bool IsWrittenNumber(const Part& part) { return part.term && part.term->Kind() == Token::Number; }

// A worker written as the built-ins look one up without a scan: a quoted name or ACTIVE.
bool IsWrittenWorker(const Part& part) {
    return part.term && (part.term->Kind() == Token::String || IsKeyword(*part.term, "ACTIVE"));
}

// A number of weeks AVGOTASSIGNED takes without refusing it or overflowing its 16-bit count.
bool IsWrittenWeeks(const Part& part) {
    if (!IsWrittenNumber(part)) return false;
    const double weeks = part.term->Value().ToDouble();
    return weeks > 0 && weeks <= 32768;
}

// What a call of these arguments yields: the queries below read the project and the rule and
// change neither, and with arguments of these written kinds they refuse none. TASKPERCENTCOMPLETE
// refuses a task the project lacks, and TASKMEMBER binds the worker it chooses: each notes the
// check that makes it safe.
Yields CallYields(std::string_view name, const Part* arguments, std::vector<TaskCheck>& tasks) {
    if (name == "HASFIRED" && IsWrittenNumber(arguments[0]) && IsWrittenNumber(arguments[1])) return Yields::YesNo;
    if (name == "ONPROJECT" && IsWrittenWorker(arguments[0])) return Yields::YesNo;
    if (name == "AVGOTASSIGNED" && IsWrittenWorker(arguments[0]) && IsWrittenWeeks(arguments[1])) return Yields::Value;
    if (name == "TASKPERCENTCOMPLETE" && IsWrittenNumber(arguments[0])) {
        tasks.push_back({TaskIdText(*arguments[0].term), false});
        return Yields::Value;
    }
    if (name == "TASKMEMBER" && IsWrittenNumber(arguments[0]) && IsWrittenNumber(arguments[1])) {
        tasks.push_back({TaskIdText(*arguments[0].term), true});
        return Yields::YesNo;
    }
    return Yields::Unsafe;
}

Yields TermYields(const Token& term) {
    if (std::holds_alternative<bool>(term.Value().Raw())) return Yields::YesNo;
    return Yields::Value;
}

}  // namespace

std::vector<PassableOperand> PassableOperands(const std::vector<TokenPtr>& tokens) {
    std::vector<PassableOperand> passable(tokens.size());
    std::vector<Part> stack;
    bool any = false;
    // A list the evaluator would not run through as written (a scan, a missing operand, a
    // leftover parenthesis, more than one value at the end) passes over nothing.
    for (size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = *tokens[index];
        const auto position = static_cast<int16_t>(index + 1);
        const auto depth = static_cast<int16_t>(stack.size());
        if (token.IsTerm()) {
            if (IsKeyword(token, "ANY")) return {};
            stack.push_back({position, TermYields(token), &token, {}});
            continue;
        }
        size_t operands = 0;
        switch (token.Kind()) {
        case Token::Negation: operands = 1; break;
        case Token::Arithmetic:
        case Token::Relation:
        case Token::Conjunction: operands = 2; break;
        case Token::Function: {
            const BuiltinFunction* row = token.Builtin();
            if (!row || !row->hasResult || row->arguments < 0) return {};
            operands = static_cast<size_t>(row->arguments);
            break;
        }
        default: return {};
        }
        if (stack.size() < operands) return {};
        Part* first = stack.data() + (stack.size() - operands);
        Part result{operands ? first->start : position, Yields::Unsafe, nullptr, {}};
        switch (token.Kind()) {
        case Token::Negation:
            if (first[0].yields == Yields::YesNo) result.yields = Yields::YesNo;
            break;
        case Token::Relation:
            if (first[0].yields != Yields::Unsafe && first[1].yields != Yields::Unsafe) result.yields = Yields::YesNo;
            break;
        case Token::Conjunction:
            if (first[1].yields == Yields::YesNo) {
                passable[static_cast<size_t>(first[1].start) - 1] = {position, static_cast<int16_t>(depth - 1),
                                                                      first[1].tasks};
                any = true;
            }
            if (first[0].yields == Yields::YesNo && first[1].yields == Yields::YesNo) result.yields = Yields::YesNo;
            break;
        case Token::Function: result.yields = CallYields(token.Builtin()->name, first, result.tasks); break;
        default: break;
        }
        for (size_t operand = 0; operand < operands; ++operand)
            for (TaskCheck& task : first[operand].tasks)
                if (std::find(result.tasks.begin(), result.tasks.end(), task) == result.tasks.end())
                    result.tasks.push_back(std::move(task));
        stack.resize(stack.size() - operands);
        stack.push_back(result);
    }
    if (!any || stack.size() != 1) return {};
    // An AND passed over for false is the false left operand of the AND after it, and so on
    // along a chain of ANDs (ORs for true): each operand reaches over to the chain's last one.
    for (size_t index = passable.size(); index-- > 0;) {
        PassableOperand& operand = passable[index];
        if (!operand.conjunction || !operand.taskChecks.empty()) continue;
        const auto after = static_cast<size_t>(operand.conjunction);  // the index of the position after it
        if (after >= passable.size()) continue;
        const PassableOperand& next = passable[after];
        if (next.conjunction && next.taskChecks.empty() && next.depth == operand.depth &&
            tokens[after - 1]->Value() == tokens[static_cast<size_t>(next.conjunction) - 1]->Value())
            operand.conjunction = next.conjunction;
    }
    return passable;
}

bool TaskChecksHold(const PassableOperand& operand, const Project* project) {
    if (operand.taskChecks.empty()) return true;
    if (!project) return false;
    const TaskList& tasks = project->Network().Tasks();
    return std::all_of(operand.taskChecks.begin(), operand.taskChecks.end(), [&](const TaskCheck& check) {
        if (check.positionStamp != tasks.MembershipStamp()) {
            check.position = tasks.PositionOf(check.task);
            check.positionStamp = tasks.MembershipStamp();
        }
        // IsActiveTask and FindTask, at the position their look-up would give.
        if (check.idle) return !project->IsActiveAt(check.position);
        return check.position != 0 && tasks.Item(check.position)->Id() == check.task;
    });
}

std::optional<bool> DecidedConjunction(const Token& left, const Token& conjunction) {
    if (!left.IsTerm()) return std::nullopt;
    bool value = false;
    if (const auto* flag = std::get_if<bool>(&left.Value().Raw())) value = *flag;
    else if (!left.IsNull()) return std::nullopt;
    const auto* text = std::get_if<std::string>(&conjunction.Value().Raw());
    const bool isAnd = text && *text == "AND";
    if (isAnd ? value : !value) return std::nullopt;
    return value;
}

}  // namespace qm
