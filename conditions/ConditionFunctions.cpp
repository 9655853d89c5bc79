/*
 * Holds the table of every built-in function a rule may call, together with the dispatch that runs
 * a rule's function and operator tokens. Each row gives the function's name, the lists it is legal
 * in, the procedure that implements it, an attribute code, its argument count, a flag, its calling
 * form and the worker argument it accepts. Procedures is a vector parallel to the table with one
 * installed procedure per row; Register fills it by procedure name and RunToken indexes it by the
 * row's position. FunctionDispatch wraps RunToken and turns run-time errors caused by the rule's
 * own values into a failure reason, passing every other error on.
 */
#include "conditions/ConditionFunctions.h"

#include "conditions/Builtins.h"
#include "conditions/RuleOperators.h"
#include "project/RunLimit.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

// Find returns the first row with a given name, so names must stay unique. Rows that share a
// procedure are told apart by their code: SETMORALE calls SetWorkerAttribute with code 3 and two
// arguments, and SETAVAILABILITY calls it with code 7. A row's position is its slot in Procedures,
// so a new row needs its procedure registered, or calls to it report that it is not available.
const std::vector<BuiltinFunction> kTable{
    {"ACTIVEENTITY", FunctionLists::Trigger, "ActiveEntity", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"ADDREFERENCE", FunctionLists::Action, "AddReference", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"ADDRESOURCE", FunctionLists::Action, "AddResource", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"ADDTASK", FunctionLists::Action, "AddTask", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"ATTENDPROB", FunctionLists::Both, "GetWorkerAttribute", 1, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"ATTENDEDTRAINING", FunctionLists::Trigger, "AttendedTraining", 0, 3, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"AVGOTASSIGNED", FunctionLists::Trigger, "AvgOTAssigned", 0, 2, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"BUDGETCATEGORYSPENT", FunctionLists::Trigger, "BudgetCategorySpent", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"BUDGETSTATUS", FunctionLists::Trigger, "BudgetStatus", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"CHARGEBUDGET", FunctionLists::Action, "ChargeBudget", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"CONFERENCEDONTOPIC", FunctionLists::Trigger, "ConferencedOnTopic", 0, 4, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"CONCLUDE", FunctionLists::Action, "Conclude", 0, 0, false, CallingForm::Plain, WorkerArgument::None},
    {"DAYNUMBER", FunctionLists::Both, "DayNumber", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"DAYOFWEEK", FunctionLists::Trigger, "DayOfWeek", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"DEFECTS", FunctionLists::Trigger, "Defects", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"DELAYTASK", FunctionLists::Action, "DelayTask", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"DIFFICULTY", FunctionLists::Both, "Difficulty", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"ENERGY", FunctionLists::Both, "GetWorkerAttribute", 2, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"HASFIRED", FunctionLists::Both, "HasFired", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"INDIVIDUALRECOGNIZED", FunctionLists::Trigger, "IndividualRecognized", 0, 3, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"INTERACTIONOCCURRED", FunctionLists::Trigger, "InteractionOccurred", 0, 3, true, CallingForm::Plain, WorkerArgument::None},
    {"INTERACTIONRESOURCE", FunctionLists::Trigger, "InteractionResource", 0, 3, true, CallingForm::Plain, WorkerArgument::None},
    {"INTERACTIONSCHEDULED", FunctionLists::Trigger, "InteractionScheduled", 0, 3, true, CallingForm::Plain, WorkerArgument::None},
    {"METONTOPIC", FunctionLists::Trigger, "MetOnTopic", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"MODIFYBUDGET", FunctionLists::Action, "ModifyBudget", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"MODIFYTASKSKILL", FunctionLists::Action, "ModifyTaskSkill", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"MORALE", FunctionLists::Both, "GetWorkerAttribute", 3, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"MTGATTENDPROB", FunctionLists::Both, "GetWorkerAttribute", 4, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"MUTUALTRUST", FunctionLists::Both, "GetWorkerAttribute", 5, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"NUMDAYSABSENT", FunctionLists::Trigger, "NumDaysAbsent", 0, 2, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"NUMMEETINGSABSENT", FunctionLists::Trigger, "NumMeetingsAbsent", 0, 2, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"ONPROJECT", FunctionLists::Both, "OnProject", 0, 1, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"ONSAMETASK", FunctionLists::Trigger, "OnSameTask", 0, 3, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"OTTOLERANCE", FunctionLists::Both, "GetWorkerAttribute", 9, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"PERCENTCOMPLETE", FunctionLists::Trigger, "PercentComplete", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"PLAYSCRIPT", FunctionLists::Action, "PlayScript", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"PROBABILITY", FunctionLists::Both, "Probability", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"PROJECTKNOWLEDGE", FunctionLists::Both, "GetWorkerAttribute", 6, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
    {"QPI", FunctionLists::Trigger, "QPI", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"QPITREND", FunctionLists::Trigger, "QPITrend", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"RESIGN", FunctionLists::Action, "Resign", 0, 1, false, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"RESPONSE", FunctionLists::Both, "Response", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"SCHEDULESTATUS", FunctionLists::Trigger, "ScheduleStatus", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"SETALL", FunctionLists::Action, "SetAll", 0, 2, false, CallingForm::Plain, WorkerArgument::None},
    {"SETALLTASK", FunctionLists::Action, "SetAllTask", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"SETATTENDPROB", FunctionLists::Action, "SetWorkerAttribute", 1, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETAUTOPILOT", FunctionLists::Action, "SetAutopilot", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"SETAVAILABILITY", FunctionLists::Action, "SetWorkerAttribute", 7, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETDIFFICULTY", FunctionLists::Action, "SetDifficulty", 0, 1, false, CallingForm::Plain, WorkerArgument::None},
    {"SETENERGY", FunctionLists::Action, "SetWorkerAttribute", 2, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETMORALE", FunctionLists::Action, "SetWorkerAttribute", 3, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETMTGATTENDPROB", FunctionLists::Action, "SetWorkerAttribute", 4, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETMUTUALTRUST", FunctionLists::Action, "SetWorkerAttribute", 5, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETOVERTIMEHOURS", FunctionLists::Action, "SetWorkerAttribute", 10, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETPROJECTKNOWLEDGE", FunctionLists::Action, "SetWorkerAttribute", 6, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"SETRELEASECRITERIA", FunctionLists::Action, "SetReleaseCriteria", 0, 2, false, CallingForm::Plain, WorkerArgument::None},
    {"SETSTAKEHOLDERATTRIBUTE", FunctionLists::Action, "SetStakeholderAttribute", 0, 3, false, CallingForm::Plain, WorkerArgument::None},
    {"SETTASKDEPENDENCY", FunctionLists::Action, "SetTaskDependency", 0, 4, false, CallingForm::Plain, WorkerArgument::None},
    {"SETWORKERSTATUS", FunctionLists::Action, "SetWorkerAttribute", 8, 2, false, CallingForm::SetWorkerAttribute, WorkerArgument::NameOrActive},
    {"STAKEHOLDERATTRIBUTE", FunctionLists::Both, "StakeholderAttribute", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"TASKMEMBER", FunctionLists::Trigger, "TaskMember", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"TASKPERCENTCOMPLETE", FunctionLists::Trigger, "TaskPercentComplete", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"TASKSCHEDULESTATUS", FunctionLists::Trigger, "TaskScheduleStatus", 0, 1, true, CallingForm::Plain, WorkerArgument::None},
    {"TASKSKILLMATCH", FunctionLists::Both, "TaskSkillMatch", 0, 1, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"TEAMMEMBER", FunctionLists::Trigger, "FindTeamMember", 0, 1, true, CallingForm::FindTeamMember, WorkerArgument::None},
    {"TEAMMEMBEREXT", FunctionLists::Trigger, "TeamMemberExt", 0, 2, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"TEAMRECOGNIZED", FunctionLists::Trigger, "TeamRecognized", 0, 2, true, CallingForm::Plain, WorkerArgument::None},
    {"TIMEONCURRENTTASK", FunctionLists::Both, "TimeOnCurrentTask", 0, 1, true, CallingForm::Positional, WorkerArgument::NameActiveOrAny},
    {"WEEKNUMBER", FunctionLists::Both, "WeekNumber", 0, 0, true, CallingForm::Plain, WorkerArgument::None},
    {"WORKERAVAILABLEBYNAME", FunctionLists::Trigger, "WorkerAvailableByName", 0, 1, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"WORKERREQUESTED", FunctionLists::Trigger, "WorkerRequested", 0, 1, true, CallingForm::Plain, WorkerArgument::NameOrActive},
    {"WORKERSTATUS", FunctionLists::Trigger, "GetWorkerAttribute", 8, 1, true, CallingForm::GetWorkerAttribute, WorkerArgument::NameActiveOrAny},
};

// The procedure installed for each row of the table, at the row's index: the rows that name one
// procedure hold a copy each, so a call reaches its procedure without looking up a name.
// Filled with every group's built-ins on first use, before anything can look a procedure up
// or replace one, so the registry never depends on static initialisers that a static library
// may drop.
std::vector<BuiltinProcedure>& Procedures() {
    // Sized once to the table, with one empty slot per row; RunToken and IsRegistered treat an
    // empty slot as having no procedure.
    static std::vector<BuiltinProcedure> procedures(kTable.size());
    static bool filled = false;
    if (!filled) {
        // The flag is set before RegisterAllBuiltins because each Register call comes back through
        // this function; if it were set afterwards, filling would recurse without end.
        filled = true;  // the groups register through this same function
        RegisterAllBuiltins();
    }
    return procedures;
}

// Valid only for a reference into kTable: the row's offset from the first row, for example 0 for
// ACTIVEENTITY.
size_t RowIndex(const BuiltinFunction& row) { return static_cast<size_t>(&row - kTable.data()); }

// The first row naming the procedure, or nullptr.
const BuiltinFunction* FirstRowOf(std::string_view procedure) {
    // A linear search that returns only the first match; that row's slot is the one Register
    // reports as replaced.
    for (const auto& row : kTable)
        if (row.procedure == procedure) return &row;
    return nullptr;
}

// The run-time errors a rule's own values cause: a number too large for its field, an index
// outside its table, a text where a number is due, a division by zero, a null, an argument a
// procedure refuses.
bool IsFaultOfTheRule(const RuntimeError& fault) {
    // Only these six numbers let the week run on without the rest of the rule. Every other number,
    // ObjectNotSet among them, makes FunctionDispatch rethrow.
    switch (fault.Number()) {
    case ErrorNumber::InvalidArgument:
    case ErrorNumber::Overflow:
    case ErrorNumber::SubscriptOutOfRange:
    case ErrorNumber::DivisionByZero:
    case ErrorNumber::TypeMismatch:
    case ErrorNumber::InvalidUseOfNull: return true;
    default: return false;
    }
}

// A failure names the built-in or the operator that ran.
std::string WhatRan(const Token& token) {
    // For example, a function token MORALE gives "MORALE", a binary operator + gives "The operator
    // +", and any other token gives its text in quotes.
    const std::string text = token.Value().ToString();
    if (token.Kind() == Token::Function) return text;
    if (token.Kind() == Token::Negation) return "NOT";
    if (token.IsBinaryOp()) return "The operator " + text;
    return "The text '" + text + "'";
}

// Runs one function or operator token; returns the error flag and, on failure, its reason.
bool RunToken(const Token& token, Stack& stack, const std::vector<TokenPtr>& tokens, int16_t& position,
              Condition& rule, std::string& reason) {
    // Operators write their reason through the pointer and return the same error flag as a
    // procedure.
    switch (token.Kind()) {
    case Token::Negation: return LogNegationOp(stack, &reason);
    case Token::Arithmetic: return ArithmeticOp(token, stack, &reason);
    case Token::Relation: return RelationOp(token, stack, &reason);
    case Token::Conjunction: return ConjunctionOp(token, stack, &reason);
    case Token::Function: break;
    default:
        // A term where an operation was due (a step after ANY that is only a value), or an open
        // parenthesis left by unbalanced text: nothing can run it.
        reason = "'" + token.Value().ToString() + "' stands where a function or an operator is due.";
        return true;
    }
    // A token may already carry its row. Otherwise the row is found by the token's text, and a
    // value that is not a string finds nothing.
    const BuiltinFunction* function = token.Builtin();
    if (!function) {
        const auto* name = std::get_if<std::string>(&token.Value().Raw());
        function = name ? ConditionFunctions::Find(*name) : nullptr;
    }
    if (!function) {
        reason = "No built-in function is called " + token.Value().ToString() + ".";
        return true;
    }
    // The stack must hold at least the table's argument count before the procedure runs;
    // SETALLTASK, for example, needs 3. A shorter stack fails here with a reason.
    if (stack.Depth() < function->arguments) {
        reason = std::string(function->name) + " takes " + std::to_string(function->arguments) + " argument" +
                 (function->arguments == 1 ? "" : "s") + "; the rule gives it fewer.";
        return true;
    }
    // The row's own slot is used, so each of the eight GetWorkerAttribute rows reaches that
    // procedure without a name lookup.
    const BuiltinProcedure& procedure = Procedures()[RowIndex(*function)];
    // An empty slot means that nothing registered the row's procedure or that Unregister removed
    // it.
    if (!procedure) {
        reason = "The built-in function " + std::string(function->name) + " is not available.";
        return true;
    }
    // Only the Positional and GetWorkerAttribute forms receive the token list and the position;
    // every other form gets null for both.
    bool positional = function->form == CallingForm::Positional || function->form == CallingForm::GetWorkerAttribute;
    BuiltinCall call{*function, stack, positional ? &tokens : nullptr, positional ? &position : nullptr, rule, {}};
    const bool error = procedure(call);
    // The procedure's failure text becomes the reason only when it reports an error.
    if (error) reason = call.failure;
    return error;
}

}  // namespace

const std::vector<BuiltinFunction>& ConditionFunctions::Table() { return kTable; }

const BuiltinFunction* ConditionFunctions::Find(std::string_view name) {
    // An exact, case-sensitive comparison against the names as the table spells them, all in
    // capitals.
    for (const auto& row : kTable)
        if (row.name == name) return &row;
    return nullptr;
}

bool ConditionFunctions::IsLegalIn(const BuiltinFunction& row, FunctionLists list) {
    // `lists` is a bit set, and a row is legal in a list when the two share a bit.
    return static_cast<uint8_t>(row.lists) & static_cast<uint8_t>(list);
}

bool ConditionFunctions::IsLegalTriggerFunction(std::string_view name) {
    const BuiltinFunction* row = Find(name);
    // An unknown name is legal in neither list.
    return row && IsLegalIn(*row, FunctionLists::Trigger);
}

bool ConditionFunctions::IsLegalResponseFunction(std::string_view name) {
    const BuiltinFunction* row = Find(name);
    return row && IsLegalIn(*row, FunctionLists::Action);
}

BuiltinProcedure ConditionFunctions::Register(std::string_view procedure, BuiltinProcedure implementation) {
    // Raises InvalidArgument for a procedure that no row names. Otherwise it returns the first
    // matching row's previous procedure, so a caller can later restore it by registering it again.
    const BuiltinFunction* first = FirstRowOf(procedure);
    if (!first)
        Raise(ErrorNumber::InvalidArgument, "ConditionFunctions",
              "No built-in function is implemented by \"" + std::string(procedure) + "\"");
    std::vector<BuiltinProcedure>& procedures = Procedures();
    // Moved out before the loop below overwrites that slot.
    BuiltinProcedure replaced = std::move(procedures[RowIndex(*first)]);
    // Every row naming the procedure gets its own copy, so SetWorkerAttribute, for example, fills
    // all nine setter rows at once.
    for (const auto& row : kTable)
        if (row.procedure == procedure) procedures[RowIndex(row)] = implementation;
    return replaced;
}

bool ConditionFunctions::IsRegistered(std::string_view procedure) {
    const BuiltinFunction* first = FirstRowOf(procedure);
    // Checking the first row suffices because Register always writes every row of a procedure
    // together.
    return first && Procedures()[RowIndex(*first)];
}

void ConditionFunctions::Unregister(std::string_view procedure) {
    // Installs an empty procedure in every matching row. An unknown name is ignored here, where
    // Register would raise.
    if (FirstRowOf(procedure)) Register(procedure, nullptr);
}

bool ConditionFunctions::FunctionDispatch(const Token& token, Stack& stack, const std::vector<TokenPtr>& tokens,
                                          int16_t& position, Condition& rule, std::string* failure) {
    std::string reason;
    // The flag starts true, so a rule fault caught below still counts as a failure.
    bool error = true;
    // RunLimitReached is caught before RuntimeError, so it is always passed on unchanged.
    try {
        error = RunToken(token, stack, tokens, position, rule, reason);
    } catch (const RunLimitReached&) {
        throw;  // not the rule's fault: the week is undone and the project stops
    } catch (const RuntimeError& fault) {
        // A fault of the rule's own values is that rule's error: the week runs on without the
        // rest of it. A fault of the surroundings (a file, the database) undoes the week, which
        // can then be run again once it is mended.
        if (!IsFaultOfTheRule(fault)) throw;
        // A division by zero in the operator /, for example, gives "The operator / stopped with
        // run-time error" followed by the error's number and its description. A period is added
        // only when the description lacks one.
        reason = WhatRan(token) + " stopped with run-time error " + std::to_string(fault.Number()) + ": " +
                 fault.Description() + (fault.Description().ends_with('.') ? "" : ".");
    }
    // `failure` may be null when the caller needs only the flag; an empty reason falls back to the
    // name of what ran followed by "failed.".
    if (error && failure) *failure = reason.empty() ? WhatRan(token) + " failed." : reason;
    return error;
}

}  // namespace qm
