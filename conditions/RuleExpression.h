#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conditions/RuleShortCircuit.h"
#include "conditions/Stack.h"
#include "conditions/Token.h"
#include "runtime/Persistent.h"

namespace qm {

class Condition;

// One expression of a scenario rule: its trigger (kind 1) or one of its response actions
// (kind 2). Assigning the text parses it at once into a postfix list by operator precedence;
// a syntax error is shown in a message box naming the rule and the reading position, and the
// expression never runs. In a session file an expression is its kind and its text, parsed
// again when read.
class RuleExpression : public Persistent {
public:
    static constexpr int32_t TriggerKind = 1;
    static constexpr int32_t ActionKind = 2;
    // The reading position is 16-bit and may pass the end of the text by two.
    static constexpr size_t MaxSourceLength = 32765;

    const std::vector<TokenPtr>& Tokens() const { return tokens_; }
    int32_t Kind() const { return kind_; }
    // Set the kind and the rule before the text: the parser reads both.
    void SetKind(int32_t kind) { kind_ = kind; }
    const std::string& Source() const { return source_; }
    // Stores the text and parses it afresh.
    void SetSource(std::string source);
    void SetCondition(Condition* condition) { condition_ = condition; }

    // Runs the parsed expression against the rule's project. A trigger yields its value as a
    // boolean; an action yields true. Any failure, a run-time error inside a built-in included,
    // ends the run there and shows the evaluation-error box with its reason (once until the text
    // is parsed again), and yields false. The value stack is empty afterwards. An empty
    // text, or one with a syntax error, runs nothing and yields false.
    bool Evaluate();
    // Whether the evaluation-error box has been shown since the text was parsed.
    bool EvaluationErrorShown() const { return evaluationErrorShown_; }
    void SetEvaluationErrorShown(bool shown) { evaluationErrorShown_ = shown; }
    // Whether the last parse stopped on a syntax error (its box has been shown).
    bool HasSyntaxError() const { return syntaxError_; }

    // "Trigger Syntax Error" or "Response Action Syntax Error": the title of a syntax error's box.
    std::string Title() const;
    // "Trigger Evaluation Error" or "Response Action Evaluation Error": the title of the box of
    // an expression that parsed but failed when run, a built-in refusing what it was asked included.
    std::string EvaluationTitle() const;

    std::string ClassName() const override { return "RuleExpression"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    void Init();
    void Parse();
    // Moves the parsed list's tokens side by side in memory: a run reads them in order, every
    // day, and tokens scattered over the heap would each cost a trip to memory.
    void GatherTokens();
    void ParseOperator(const TokenPtr& token);
    void ParseCloseParen(Token& token);
    // Called only while `passable_` holds entries. When the operand starting at `position` may be
    // passed over and the value under it decides its AND or OR, puts that AND's or OR's value in
    // place of the left operand's and gives the AND's or OR's position; 0 otherwise.
    int16_t PassOver(int16_t position);
    int32_t RuleId() const;
    // Pops the trigger's one value as true or false; false, with the reason, when the trigger
    // left another number of values or one that is neither.
    bool TriggerValue(bool& value, std::string& failure);
    void ShowMessage(const std::string& text, const std::string& title) const;

    int32_t kind_ = 0;
    std::string source_;
    int16_t position_ = 1;
    std::vector<TokenPtr> tokens_;
    // The trigger's operands that need not run when the value before them decides (see
    // PassableOperands); empty for an action.
    std::vector<PassableOperand> passable_;
    // The operator stack while parsing, the value stack while evaluating.
    Stack stack_;
    Condition* condition_ = nullptr;
    bool evaluationErrorShown_ = false;
    bool syntaxError_ = false;
};

}  // namespace qm
