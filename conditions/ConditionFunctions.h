#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/Stack.h"
#include "conditions/Token.h"

namespace qm {

class Condition;

// Which expressions may call a built-in.
enum class FunctionLists : uint8_t { Trigger = 1, Action = 2, Both = 3 };

// What a procedure receives besides the stack and the rule.
enum class CallingForm : uint8_t {
    Plain,               // (value stack, rule)
    Positional,          // (value stack, postfix list, position, rule): what an "ANY" scan needs
    GetWorkerAttribute,  // (code, value stack, postfix list, position, rule)
    SetWorkerAttribute,  // (code, value stack, rule)
    FindTeamMember,      // (value stack, rule, text): the dispatcher passes the empty text
};

// How the worker argument may be written, where there is one.
enum class WorkerArgument : uint8_t { None, NameOrActive, NameActiveOrAny };

// One row of the fixed table of built-in functions.
struct BuiltinFunction {
    std::string_view name;       // upper case, as the lexer hands it over
    FunctionLists lists;
    std::string_view procedure;  // the implementing procedure; several names may share one
    int32_t code;                // fixed first argument of a shared procedure, 0 when none
    int16_t arguments;           // values taken from the value stack
    bool hasResult;              // pushes one result token
    CallingForm form;
    WorkerArgument worker;
};

// The inputs of one call of a built-in procedure. `tokens` and `position` are set only for the
// calling forms that take them; the procedure may move `*position` forward over the tokens it
// consumed.
struct BuiltinCall {
    const BuiltinFunction& function;
    Stack& stack;
    const std::vector<TokenPtr>* tokens;
    int16_t* position;
    Condition& rule;
    std::string text;
    // Why the procedure failed, when it can say more than the evaluation-error message.
    std::string failure{};
};

// A built-in procedure returns the error flag: true on failure, false when it did its work and
// pushed its result (if it has one). It pops its own arguments, the last written one first.
using BuiltinProcedure = std::function<bool(BuiltinCall& call)>;

// The 72 built-in functions of the rule language and the procedures that implement them.
// The table is fixed; the procedures are registered by the groups of built-ins that implement
// them, each under its procedure name.
class ConditionFunctions {
public:
    static const std::vector<BuiltinFunction>& Table();
    // The row of that exact name, or nullptr.
    static const BuiltinFunction* Find(std::string_view name);
    // Whether the row's built-in may be called in an expression of that list.
    static bool IsLegalIn(const BuiltinFunction& row, FunctionLists list);
    static bool IsLegalTriggerFunction(std::string_view name);
    static bool IsLegalResponseFunction(std::string_view name);

    // Installs the procedure behind every name whose row names `procedure`; returns the one it
    // replaced (empty when none). Raises invalid argument for a procedure the table does not name.
    static BuiltinProcedure Register(std::string_view procedure, BuiltinProcedure implementation);
    static bool IsRegistered(std::string_view procedure);
    static void Unregister(std::string_view procedure);

    // Runs one non-term token of a postfix list (a function or an operator); returns the error
    // flag. A function with fewer values on the stack than it takes fails before its procedure
    // is called. A run-time error that the rule's values cause while the token runs (an overflow,
    // an index outside its table, a type mismatch) fails it like any other failure; the schedule's
    // limit, and an error of the surroundings (a file, the database), are raised on.
    // On failure `failure`, when given, receives the reason, which names the built-in or the
    // operator.
    static bool FunctionDispatch(const Token& token, Stack& stack, const std::vector<TokenPtr>& tokens,
                                 int16_t& position, Condition& rule, std::string* failure = nullptr);
};

}  // namespace qm
