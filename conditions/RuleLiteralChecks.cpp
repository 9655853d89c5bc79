#include "conditions/RuleLiteralChecks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "conditions/BuiltinFrame.h"
#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "conditions/WorkerArguments.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "project/TaskReader.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

// What an argument of a built-in is, for the literals a rule may write there.
enum class Role : uint8_t {
    Value,         // anything the built-in reads without a row or a fixed-width conversion
    Task,          // a task Id
    Worker,        // a worker's name in quotes, or any keyword: the query answers for nobody
    NameOrActive,  // a worker's name in quotes or ACTIVE: any other keyword names nobody, and the call fails
    NameActiveOrAny,  // the same, or ANY
    Name,          // a worker's name in quotes only
    Flag,          // TRUE or FALSE
    Reference,     // a reference key
    Skill,         // a skill id
    Stakeholder,   // a stakeholder's number, an index of the stakeholders' table
    Int16,         // a number the built-in converts to 16 bits
    Int32,         // a number the built-in converts to 32 bits
    RewardKind,    // converted to 16 bits when the worker before it is ANY, else to 32 bits
    BudgetTask,    // a task Id when the budget kind before it is 0 (labour), else unused
    TaskList,      // a text of task Ids separated by commas
    Availability,  // a worker's availability
    Attribute,     // a value a setter stores: a number (or a text reading as one) its attribute's range holds
    ScaleFactor,   // a factor above 0; the availability itself when the attribute code before it is 7
    Number,        // any number, written as a number
    Text,          // any text in quotes
    StakeholderAttribute,  // 1 (mutual trust) or 2 (scope-change awareness)
    Selector,      // a skill id, written as a number, or ANY
    NamedSelector,  // a selector, checked only where the worker after it is one the load keeps: for a
                    // worker not there the call answers false without reading it
    Weeks,         // a number of weeks above 0 that 16 bits hold
    WeeksBack,     // a number of weeks above 0 whose weeks before the current one 16 bits hold
    Positive,      // a number above 0
};

struct Signature {
    std::string_view builtin;
    std::array<Role, 4> roles;
    // The call fails while a row it names is missing (a worker or task not yet added): a query
    // that answers "nobody" or "no" for a missing row does not.
    bool needsRows;
};

using enum Role;

// Built-ins not listed take only values.
constexpr Signature kSignatures[] = {
    {"ACTIVEENTITY", {Number}, false},
    {"ADDREFERENCE", {Reference}, true},
    {"ADDRESOURCE", {Name}, true},
    {"ADDTASK", {Task}, true},
    {"ATTENDPROB", {Worker}, false},
    {"ATTENDEDTRAINING", {Worker, Int16, Number}, false},
    {"AVGOTASSIGNED", {Worker, WeeksBack}, false},
    {"BUDGETCATEGORYSPENT", {Int32, BudgetTask}, false},
    {"CHARGEBUDGET", {Int32, BudgetTask, Int32}, false},
    {"CONFERENCEDONTOPIC", {NameOrActive, Int32, Number, Int16}, false},
    {"DEFECTS", {Text}, false},
    {"DELAYTASK", {Task, Int16, Text}, true},
    {"ENERGY", {Worker}, false},
    {"HASFIRED", {Number, Number}, false},
    {"INDIVIDUALRECOGNIZED", {NameActiveOrAny, RewardKind, Int16}, false},
    {"INTERACTIONOCCURRED", {Int32, Int32, WeeksBack}, false},
    {"INTERACTIONRESOURCE", {Int32, Int32, WeeksBack}, false},
    {"INTERACTIONSCHEDULED", {Int32, Int32, WeeksBack}, false},
    {"METONTOPIC", {Int32, Int16}, false},
    {"MODIFYBUDGET", {Int32, BudgetTask, Int32}, false},
    {"MODIFYTASKSKILL", {Task, Skill, Number}, true},
    {"MORALE", {Worker}, false},
    {"MTGATTENDPROB", {Worker}, false},
    {"MUTUALTRUST", {Worker}, false},
    {"NUMDAYSABSENT", {Worker, Weeks}, false},
    {"NUMMEETINGSABSENT", {Worker, Weeks}, false},
    {"ONPROJECT", {NameOrActive}, false},
    {"ONSAMETASK", {Name, Name, Number}, false},
    {"OTTOLERANCE", {Worker}, false},
    {"PLAYSCRIPT", {Text}, false},
    {"PROBABILITY", {Number}, false},
    {"PROJECTKNOWLEDGE", {Worker}, false},
    {"QPITREND", {Positive}, false},
    {"RESIGN", {NameOrActive}, true},
    {"RESPONSE", {Number}, false},
    {"SETALL", {Number, ScaleFactor}, false},
    {"SETALLTASK", {Task, Number, ScaleFactor}, false},
    {"SETAUTOPILOT", {Flag}, false},
    {"SETATTENDPROB", {NameOrActive, Attribute}, true},
    {"SETAVAILABILITY", {NameOrActive, Availability}, true},
    {"SETDIFFICULTY", {Number}, false},
    {"SETENERGY", {NameOrActive, Attribute}, true},
    {"SETMORALE", {NameOrActive, Attribute}, true},
    {"SETMTGATTENDPROB", {NameOrActive, Attribute}, true},
    {"SETMUTUALTRUST", {NameOrActive, Attribute}, true},
    {"SETOVERTIMEHOURS", {NameOrActive, Int16}, true},
    {"SETPROJECTKNOWLEDGE", {NameOrActive, Attribute}, true},
    {"SETRELEASECRITERIA", {Text, Int16}, false},
    {"SETSTAKEHOLDERATTRIBUTE", {StakeholderAttribute, Stakeholder, Number}, false},
    {"SETTASKDEPENDENCY", {Task, TaskList, Int16, Int16}, true},
    {"SETWORKERSTATUS", {NameOrActive, Int32}, true},
    {"STAKEHOLDERATTRIBUTE", {StakeholderAttribute, Stakeholder}, false},
    {"TASKMEMBER", {Task, Selector}, false},
    {"TASKPERCENTCOMPLETE", {Task}, true},
    {"TASKSCHEDULESTATUS", {Task}, true},
    {"TASKSKILLMATCH", {Worker}, false},
    {"TEAMMEMBER", {Selector}, false},
    {"TEAMMEMBEREXT", {NamedSelector, NameOrActive}, false},
    {"TEAMRECOGNIZED", {Int32, Int16}, false},
    {"TIMEONCURRENTTASK", {Worker}, false},
    {"WORKERAVAILABLEBYNAME", {NameOrActive}, false},
    {"WORKERREQUESTED", {NameOrActive}, false},
    {"WORKERSTATUS", {Worker}, false},
};

// The values a built-in can take, or convert a number to after rounding halves to even.
struct NumberRange {
    double lowest;
    double highest;
    const char* wanted;  // as a refusal words it
    bool whole = true;   // rounded before it is compared
};

constexpr NumberRange kInt16Range{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
                                  "a whole number from -32768 to 32767"};
constexpr NumberRange kInt32Range{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                  "a whole number from -2147483648 to 2147483647"};
// The stakeholders' table runs from 0 (unused) to the fifth stakeholder.
constexpr NumberRange kStakeholderRange{0, 5, "a stakeholder's number (1 to 5)"};
constexpr NumberRange kAvailabilityRange{kRuleAvailabilityRange.lowest, kRuleAvailabilityRange.highest,
                                       kAvailabilityWanted, false};

const Signature* SignatureOf(std::string_view builtin) {
    for (const Signature& signature : kSignatures)
        if (signature.builtin == builtin) return &signature;
    return nullptr;
}

// The tables whose rows rules name, and how a refusal speaks of them.
enum class Table : uint8_t { Tasks, Workers, References, Skills };

struct TableWords {
    const char* table;
    const char* what;  // "the task "
};

constexpr TableWords kWords[] = {
    {"Tasks", "the task "},
    {"Workers", "the worker "},
    {"References", "the reference "},
    {"Skills", "the skill "},
};

const TableWords& WordsOf(Table table) { return kWords[static_cast<size_t>(table)]; }

// One call of a built-in in a text: where it stands and what each argument is when the text
// writes it as a literal (nullptr for a value computed while the rule runs).
struct Call {
    const BuiltinFunction* function;
    size_t position;
    std::vector<const Token*> arguments;
};

// The calls of one parsed text, found by running its postfix list on a stack of the literals
// alone. A text with a syntax error never runs; a call given too few values fails when it runs,
// saying so, and the check of that text ends there.
std::vector<Call> CallsOf(RuleExpression& expression) {
    std::vector<Call> calls;
    if (expression.HasSyntaxError()) return calls;
    std::vector<const Token*> stack;
    const std::vector<TokenPtr>& tokens = expression.Tokens();
    for (size_t position = 0; position < tokens.size(); ++position) {
        const Token& token = *tokens[position];
        if (token.IsTerm()) {
            stack.push_back(&token);
            continue;
        }
        size_t taken = token.IsBinaryOp() ? 2 : 1;
        bool result = true;
        if (token.Kind() == Token::Function) {
            const BuiltinFunction* function = ConditionFunctions::Find(token.Value().ToString());
            if (!function) return calls;
            taken = static_cast<size_t>(function->arguments);
            result = function->hasResult;
            if (stack.size() < taken) return calls;
            calls.push_back({function, position, {stack.end() - static_cast<std::ptrdiff_t>(taken), stack.end()}});
        }
        if (stack.size() < taken) return calls;
        stack.resize(stack.size() - taken);
        if (result) stack.push_back(nullptr);
    }
    return calls;
}

constexpr const char* kFields[] = {"Trigger", "ResponseAction1", "ResponseAction2", "ResponseAction3"};
constexpr size_t kTexts = std::size(kFields);

RuleExpression& ExpressionOf(Condition& condition, size_t field) {
    return field == 0 ? condition.TriggerObject() : condition.ActionObject(static_cast<int>(field));
}

// Where a call stands: the rule (its place in the table), the text and the call's place in it.
struct Place {
    size_t rule;
    size_t field;
    size_t position;
};

// The literal rows that ADDTASK, ADDRESOURCE and ADDREFERENCE add, and where.
struct Additions {
    std::map<std::pair<Table, std::string>, std::vector<Place>> places;
    // A table some rule adds a computed name to: any of its held-back rows may be added.
    std::set<Table> computed;

    // Whether a rule adds the row before a call at `use` needs it: another rule does (it may fire
    // first), or this text does before the call. Another response of the same rule never runs
    // with this one, and a trigger runs before the rule's responses.
    bool Before(Table table, const std::string& name, const Place& use) const {
        if (computed.count(table)) return true;
        const auto found = places.find({table, name});
        if (found == places.end()) return false;
        for (const Place& add : found->second)
            if (add.rule != use.rule || (add.field == use.field && add.position < use.position)) return true;
        return false;
    }
};

constexpr const char* kNotAdded = ", which the load holds back and which no other rule, nor this text before it, adds.";

// The literal as the text writes it: the lexer hands quoted texts over in capitals.
std::string AsWritten(const std::string& source, const std::string& value) {
    const size_t at = FoldCase(source).find(FoldCase(value));
    return at == std::string::npos ? value : source.substr(at, value.size());
}

// A quote ends a text, so "'O''Brien'" is the two texts O and Brien: said when a name that no row
// has follows straight on from another text.
std::string QuoteNote(const std::string& source, const Token& literal) {
    if (literal.Kind() != Token::String) return "";
    const std::string glued = "''" + FoldCase(literal.Value().ToString()) + "'";
    return FoldCase(source).find(glued) == std::string::npos
               ? ""
               : " A quote ends a text in a rule, so a name holding a quote cannot be written there.";
}

class LiteralChecker {
public:
    LiteralChecker(const std::vector<LoadedRule>& rules, const ScenarioNames& names) : rules_(rules), names_(names) {
        for (const LoadedRule& rule : rules)
            for (size_t field = 0; field < kTexts; ++field)
                calls_.push_back(CallsOf(ExpressionOf(rule.condition, field)));
        ForEachCall([this](const Call& call, const Place& place) { NoteAddition(call, place); });
    }

    void Check() {
        ForEachCall([this](const Call& call, const Place& place) { CheckCall(call, place); });
    }

private:
    template <typename Visit>
    void ForEachCall(Visit visit) const {
        for (size_t rule = 0; rule < rules_.size(); ++rule)
            for (size_t field = 0; field < kTexts; ++field)
                for (const Call& call : calls_[rule * kTexts + field]) visit(call, Place{rule, field, call.position});
    }

    static std::optional<Table> AddedBy(std::string_view builtin) {
        if (builtin == "ADDTASK") return Table::Tasks;
        if (builtin == "ADDRESOURCE") return Table::Workers;
        if (builtin == "ADDREFERENCE") return Table::References;
        return std::nullopt;
    }

    void NoteAddition(const Call& call, const Place& place) {
        const std::optional<Table> table = AddedBy(call.function->name);
        if (!table) return;
        const Token* literal = call.arguments.front();
        if (!literal) additions_.computed.insert(*table);
        else additions_.places[{*table, NameOf(*table, *literal)}].push_back(place);
    }

    // Task and skill ids are numbers in the text, names and keys are quoted.
    static std::string NameOf(Table table, const Token& literal) {
        const bool numbered = table == Table::Tasks || table == Table::Skills;
        return FoldCase(numbered ? TaskIdText(literal) : literal.Value().ToString());
    }

    const std::set<std::string>& Rows(Table table) const {
        switch (table) {
        case Table::Tasks: return names_.tasks;
        case Table::Workers: return names_.workers;
        case Table::References: return names_.references;
        default: return names_.skills;
        }
    }

    const std::set<std::string>* HeldBack(Table table) const {
        switch (table) {
        case Table::Tasks: return &names_.heldBackTasks;
        case Table::Workers: return &names_.heldBackWorkers;
        case Table::References: return &names_.heldBackReferences;
        default: return nullptr;
        }
    }

    [[noreturn]] void Refuse(const Place& place, const std::string& reason) const {
        rules_[place.rule].fields.Refuse(kFields[place.field], ErrorNumber::InvalidArgument, reason);
    }

    const std::string& Source(const Place& place) const {
        return ExpressionOf(rules_[place.rule].condition, place.field).Source();
    }

    std::string Written(const Place& place, const std::string& value) const { return AsWritten(Source(place), value); }

    // A literal as a refusal shows it: a text in quotes as written, a number as it reads.
    std::string Shown(const Place& place, const Token& literal) const {
        if (literal.Kind() == Token::String) return "the text '" + Written(place, literal.Value().ToString()) + "'";
        if (literal.Kind() == Token::KeywordTerm && IsFlag(literal)) return literal.Value().ToBool() ? "TRUE" : "FALSE";
        return literal.Value().ToString();
    }

    void CheckCall(const Call& call, const Place& place) const {
        const Signature* signature = SignatureOf(call.function->name);
        if (!signature) return;
        for (size_t index = 0; index < call.arguments.size() && index < signature->roles.size(); ++index) {
            const Token* literal = call.arguments[index];
            if (!literal) continue;
            switch (signature->roles[index]) {
            case Task:
                CheckKind(call, index, *literal, Token::Number, place);
                CheckRow(call, *signature, Table::Tasks, *literal, place);
                break;
            case Skill:
                CheckKind(call, index, *literal, Token::Number, place);
                CheckRow(call, *signature, Table::Skills, *literal, place);
                break;
            case Reference: CheckRow(call, *signature, Table::References, *literal, place); break;
            case Worker:
            case NameOrActive:
            case NameActiveOrAny:
            case Name: CheckWorker(call, index, signature->roles[index], *literal, *signature, place); break;
            case Flag:
                if (literal->Kind() != Token::KeywordTerm || !IsFlag(*literal))
                    RefuseWanted(call, index, "TRUE or FALSE", *literal, place);
                break;
            case BudgetTask:
                CheckKind(call, index, *literal, Token::Number, place);
                if (call.arguments[0] && call.arguments[0]->Kind() == Token::Number &&
                    call.arguments[0]->Value().ToDouble() == 0)
                    CheckRow(call, *signature, Table::Tasks, *literal, place);
                break;
            case TaskList:
                CheckKind(call, index, *literal, Token::String, place);
                for (const std::string& id : ParsePredecessorIds(literal->Value().ToString()))
                    if (!id.empty()) CheckRow(call, *signature, Table::Tasks, Token(Token::String, id), place);
                break;
            case Int16: CheckRange(call, index, *literal, kInt16Range, place); break;
            case Int32: CheckRange(call, index, *literal, kInt32Range, place); break;
            case RewardKind: {
                const Token* worker = call.arguments[0];
                CheckRange(call, index, *literal, worker && IsKeyword(*worker, "ANY") ? kInt16Range : kInt32Range,
                           place);
                break;
            }
            case Stakeholder: CheckRange(call, index, *literal, kStakeholderRange, place); break;
            case StakeholderAttribute:
                CheckNumber(call, index, *literal, "1 (mutual trust) or 2 (scope-change awareness)",
                            [](double number) { return number == 1 || number == 2; }, place);
                CheckKind(call, index, *literal, Token::Number, place);
                break;
            case Weeks:
                CheckRange(call, index, *literal, kInt16Range, place);
                CheckAbove0(call, index, *literal, "a number of weeks above 0", place);
                break;
            case WeeksBack:
                CheckNumber(call, index, *literal, "a number of weeks above 0 and at most 32768", [](double weeks) {
                    return weeks > 0 && RoundHalfEven(weeks - 1) <= std::numeric_limits<int16_t>::max();
                }, place);
                CheckKind(call, index, *literal, Token::Number, place);
                break;
            case Positive: CheckAbove0(call, index, *literal, "a number above 0", place); break;
            case Availability: CheckRange(call, index, *literal, kAvailabilityRange, place); break;
            case Number: CheckKind(call, index, *literal, Token::Number, place); break;
            case Text: CheckKind(call, index, *literal, Token::String, place); break;
            case Selector:
                if (!IsKeyword(*literal, "ANY")) CheckKind(call, index, *literal, Token::Number, place);
                break;
            case NamedSelector:
                if (!IsKeyword(*literal, "ANY") && NamesWorkerFromTheLoad(call.arguments[index + 1]))
                    CheckKind(call, index, *literal, Token::Number, place);
                break;
            case Attribute: {
                const int32_t code = call.function->code;
                CheckNumber(call, index, *literal, SettableWanted(code), [code](double n) { return IsSettable(code, n); },
                            place);
                break;
            }
            case ScaleFactor:
                CheckAbove0(call, index, *literal, "a factor above 0", place);
                if (const Token* code = call.arguments[index - 1];
                    code && code->Kind() == Token::Number && code->Value().ToDouble() == 7)
                    CheckRange(call, index, *literal, kAvailabilityRange, place);
                break;
            case Value: break;
            }
        }
    }

    static bool IsFlag(const Token& literal) { return std::holds_alternative<bool>(literal.Value().Raw()); }

    // ACTIVE and ANY stand for whoever the rule binds when it runs, where the built-in takes them;
    // TRUE and FALSE name nobody, which a query answers and a call that needs a worker fails on.
    void CheckWorker(const Call& call, size_t index, Role role, const Token& literal, const Signature& signature,
                     const Place& place) const {
        if (literal.Kind() != Token::KeywordTerm) {
            if (role == Name) CheckKind(call, index, literal, Token::String, place);
            CheckRow(call, signature, Table::Workers, literal, place);
            return;
        }
        const bool takes = role == Worker || (role == NameOrActive && IsKeyword(literal, "ACTIVE")) ||
                           (role == NameActiveOrAny && (IsKeyword(literal, "ACTIVE") || IsKeyword(literal, "ANY")));
        if (takes && IsKeyword(literal, "ACTIVE") && NeedsTheWorker(call) && place.field != 0 &&
            !TriggerChoosesAWorker(place.rule))
            Refuse(place, std::string(call.function->name) + " takes ACTIVE as argument " + std::to_string(index + 1) +
                              ", the worker the rule's trigger chooses, but no built-in of this rule's trigger "
                              "chooses one.");
        if (takes) return;
        RefuseWanted(call, index,
                     role == Name              ? "a worker's name in quotes"
                     : role == NameOrActive    ? "a worker's name in quotes or ACTIVE"
                                               : "a worker's name in quotes, ACTIVE or ANY",
                     literal, place);
    }

    // A setter or RESIGN fails when ACTIVE names nobody; a query answers for nobody.
    static bool NeedsTheWorker(const Call& call) {
        return call.function->form == CallingForm::SetWorkerAttribute || call.function->name == "RESIGN";
    }

    // Whether the rule's trigger holds a built-in that can make a worker the rule's active one: an
    // ANY scan, a choice of a team member, a fired rule's worker, a contact's worker. A trigger
    // that never runs (none, or one with a syntax error) never fires its responses either.
    bool TriggerChoosesAWorker(size_t rule) const {
        RuleExpression& trigger = rules_[rule].condition.TriggerObject();
        if (trigger.Source().empty() || trigger.HasSyntaxError()) return true;
        for (const Call& call : calls_[rule * kTexts]) {
            const std::string_view name = call.function->name;
            if (name == "TEAMMEMBER" || name == "TEAMMEMBEREXT" || name == "TASKMEMBER" || name == "ACTIVEENTITY" ||
                name == "INTERACTIONRESOURCE")
                return true;
            const Token* worker = call.arguments.empty() ? nullptr : call.arguments.front();
            if (call.function->worker == WorkerArgument::NameActiveOrAny && worker && IsKeyword(*worker, "ANY"))
                return true;
        }
        return false;
    }

    // Whether a literal worker is one GetWorker finds whenever the call runs: a row the load keeps.
    // A held-back worker is not there until a rule adds him, and only trigger texts, which add
    // nobody, call TEAMMEMBEREXT: until then it answers false, whoever adds him and when.
    bool NamesWorkerFromTheLoad(const Token* worker) const {
        if (!worker || worker->Kind() != Token::String) return false;
        const std::string name = FoldCase(worker->Value().ToString());
        return names_.workers.count(name) && !names_.heldBackWorkers.count(name);
    }

    [[noreturn]] void RefuseWanted(const Call& call, size_t index, const std::string& wanted, const Token& literal,
                                   const Place& place) const {
        Refuse(place, std::string(call.function->name) + " takes " + wanted + " as argument " +
                          std::to_string(index + 1) + ", not " + Shown(place, literal) + ".");
    }

    // Task and skill ids are read as numbers, a list of tasks as a text: a literal of another kind
    // always fails (a task whose Id is not a number cannot be named in a rule).
    void CheckKind(const Call& call, size_t index, const Token& literal, int32_t kind, const Place& place) const {
        if (literal.Kind() == kind) return;
        RefuseWanted(call, index, kind == Token::Number ? "a number" : "a text in quotes", literal, place);
    }

    // A number outside the range always fails, and so does a text that reads as no number or as
    // one outside it. A setter of a worker's attribute reads a text as the number it spells; the
    // other built-ins take no text there at all, whatever it spells.
    void CheckRange(const Call& call, size_t index, const Token& literal, const NumberRange& range,
                    const Place& place) const {
        CheckNumber(call, index, literal, range.wanted, [&range](double number) {
            const double value = range.whole ? RoundHalfEven(number) : number;
            return value >= range.lowest && value <= range.highest;
        }, place);
        if (call.function->form != CallingForm::SetWorkerAttribute)
            CheckKind(call, index, literal, Token::Number, place);
    }

    // A count of weeks or a factor: nothing or less always fails.
    void CheckAbove0(const Call& call, size_t index, const Token& literal, const char* wanted, const Place& place) const {
        CheckNumber(call, index, literal, wanted, [](double number) { return number > 0; }, place);
        CheckKind(call, index, literal, Token::Number, place);
    }

    // The same for a number that `takes` accepts, `wanted` saying which. A setter of a worker's
    // attribute reads TRUE as -1 and FALSE as 0, and ACTIVE or ANY as no number at all; elsewhere
    // the check of the literal's kind speaks of keywords.
    void CheckNumber(const Call& call, size_t index, const Token& literal, const std::string& wanted,
                     const std::function<bool(double)>& takes, const Place& place) const {
        double number = 0;
        bool reads = true;
        if (literal.Kind() == Token::Number) number = literal.Value().ToDouble();
        else if (literal.Kind() == Token::String) reads = TextToNumber(literal.Value().ToString(), number);
        else if (call.function->form != CallingForm::SetWorkerAttribute) return;
        else if (IsFlag(literal)) number = literal.Value().ToDouble();
        else reads = false;
        if (reads && takes(number)) return;
        RefuseWanted(call, index, wanted, literal, place);
    }

    void CheckRow(const Call& call, const Signature& signature, Table table, const Token& literal,
                  const Place& place) const {
        const std::string name = NameOf(table, literal);
        const TableWords& words = WordsOf(table);
        if (!Rows(table).count(name))
            Refuse(place, std::string(call.function->name) + " names " + words.what + Written(place, name) +
                              ", which no row of table " + words.table + " has." +
                              QuoteNote(Source(place), literal));
        const std::set<std::string>* heldBack = HeldBack(table);
        if (!heldBack || !signature.needsRows) return;
        const bool adds = AddedBy(call.function->name) == table;
        if (!adds && heldBack->count(name) && !additions_.Before(table, name, place))
            Refuse(place, std::string(call.function->name) + " names " + words.what + Written(place, name) + kNotAdded);
        // A held-back task comes in only after the held-back tasks its row names.
        if (!adds || table != Table::Tasks) return;
        const auto named = names_.tasksNamedBy.find(name);
        if (named == names_.tasksNamedBy.end()) return;
        for (const std::string& other : named->second)
            if (names_.heldBackTasks.count(other) && !additions_.Before(Table::Tasks, other, place))
                Refuse(place,
                       "ADDTASK adds the task " + Written(place, name) + ", whose row names the task " + other + kNotAdded);
    }

    const std::vector<LoadedRule>& rules_;
    const ScenarioNames& names_;
    std::vector<std::vector<Call>> calls_;  // per rule, per text
    Additions additions_;
};

std::set<std::string> KeysOf(const std::vector<ScenarioRow>& rows, const char* table, const char* field) {
    const std::vector<std::string> keys = FoldedKeys(rows, table, field);
    return {keys.begin(), keys.end()};
}

std::set<std::string> HeldBackKeysOf(const std::vector<ScenarioRow>& rows, const char* table, const char* field) {
    std::set<std::string> keys;
    for (const ScenarioRow& row : rows) {
        const ScenarioFields fields(row, table);
        if (!fields.IsFalse("DeferLoad")) keys.insert(FoldCase(fields.Text(field)));
    }
    return keys;
}

}  // namespace

ScenarioNames::ScenarioNames(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> taskRows = database.ReadTable("Tasks");
    const std::vector<ScenarioRow> workerRows = database.ReadTable("Workers");
    const std::vector<ScenarioRow> referenceRows = database.ReadTable("References");
    tasks = KeysOf(taskRows, "Tasks", "Id");
    workers = KeysOf(workerRows, "Workers", "Name");
    references = KeysOf(referenceRows, "References", "Key");
    skills = KeysOf(database.ReadTable("Skills"), "Skills", "SkillId");
    heldBackWorkers = HeldBackKeysOf(workerRows, "Workers", "Name");
    heldBackReferences = HeldBackKeysOf(referenceRows, "References", "Key");
    for (const ScenarioRow& row : taskRows) {
        const ScenarioFields fields(row, "Tasks");
        if (fields.IsFalse("DeferLoad")) continue;
        const std::string id = FoldCase(fields.Text("Id"));
        heldBackTasks.insert(id);
        std::vector<std::string>& named = tasksNamedBy[id];
        if (!fields.IsNull("Predecessors"))
            for (const std::string& predecessor : ParsePredecessorIds(fields.Text("Predecessors")))
                named.push_back(FoldCase(predecessor));
        if (const std::string successor = fields.TextOrEmpty("Successors"); !successor.empty())
            named.push_back(FoldCase(successor));
    }
}

void CheckRuleLiterals(const std::vector<LoadedRule>& rules, const ScenarioNames& names) {
    LiteralChecker(rules, names).Check();
}

}  // namespace qm
