#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conditions/ConditionFunctions.h"
#include "runtime/Variant.h"

namespace qm {

class Condition;
class Project;
class Task;

// What a built-in procedure returns: its error flag.
inline constexpr bool BuiltinFailed = true;
inline constexpr bool BuiltinSucceeded = false;

// Pops as many arguments as `kinds` names, the last written first, and gives them back in
// written order when each is of its kind (Token::Number, Token::String, Token::KeywordTerm).
// Otherwise fails the call: with too few values nothing is taken; with a wrong kind the popped
// tokens stay consumed.
std::optional<TokenGroup> TakeArguments(BuiltinCall& call, std::initializer_list<int32_t> kinds);

// Fails the call, saying why after the evaluation-error message. Returns BuiltinFailed.
bool Fail(BuiltinCall& call, std::string reason);

// Pushes a new number token (kind 2) holding the value: a number or a boolean.
void PushNumber(BuiltinCall& call, Variant value);
// Pushes the null token: the thing asked about does not exist.
void PushNull(BuiltinCall& call);

// The rule's project; raises object not set when the rule belongs to none.
Project& ProjectOf(const BuiltinCall& call);

// Rules write task ids as numbers: a number in the text form of a task Id (12 gives "12").
std::string TaskIdText(const Token& number);
// The first task, in the project's task order, whose Id is `id`; nullptr when none is.
std::shared_ptr<Task> FindTask(const Project& project, const std::string& id);
// The first of the project's fired rules whose Id equals `id` (7.5 matches none); nullptr when
// none has fired.
std::shared_ptr<Condition> FindFiredRule(const Project& project, double id);

}  // namespace qm
