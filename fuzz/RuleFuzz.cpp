// Rule lexer, parser and evaluator on arbitrary text. The first byte picks trigger or response
// action; the rest is the rule text. Every built-in answers with a plain number, so evaluation
// runs through operators and argument counts as far as the text allows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"

namespace {

class SilentPrompter : public qm::Prompter {
public:
    qm::MsgResult MessageBox(const std::string&, qm::MsgButtons, qm::MsgIcon, const std::string&) override {
        return qm::MsgResult::OK;
    }
};

bool AnswerWithANumber(qm::BuiltinCall& call) {
    for (int i = 0; i < call.function.arguments; ++i) call.stack.Pop();
    if (call.function.hasResult) call.stack.Push(std::make_shared<qm::Token>(qm::Token::Number, 1.0));
    return false;
}

void Setup() {
    static SilentPrompter prompter;
    qm::Platform().prompter = &prompter;
    for (const auto& row : qm::ConditionFunctions::Table())
        qm::ConditionFunctions::Register(row.procedure, AnswerWithANumber);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    if (size == 0) return 0;
    bool trigger = (data[0] & 1) == 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    qm::Condition rule;
    rule.SetId(1);
    try {
        if (trigger) {
            rule.SetTrigger(text);
            rule.Evaluate(0);
            rule.Evaluate(0);
        } else {
            rule.SetAction1(text);
            rule.ActionObject(1).Evaluate();
        }
    } catch (const qm::RuntimeError&) {
        // A run-time error of a rule (a text where a number is needed) is a reported failure.
    }
    return 0;
}
