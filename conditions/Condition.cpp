#include "conditions/Condition.h"

#include "core/Archive.h"

namespace qm {

std::unique_ptr<RuleExpression> Condition::MakeExpression(int32_t kind, std::string source) {
    auto expression = std::make_unique<RuleExpression>();
    expression->SetKind(kind);
    expression->SetCondition(this);
    expression->SetSource(std::move(source));
    return expression;
}

void Condition::SetTrigger(std::string source) { trigger_ = MakeExpression(RuleExpression::TriggerKind, std::move(source)); }
void Condition::SetAction1(std::string source) { action1_ = MakeExpression(RuleExpression::ActionKind, std::move(source)); }
void Condition::SetAction2(std::string source) { action2_ = MakeExpression(RuleExpression::ActionKind, std::move(source)); }
void Condition::SetAction3(std::string source) { action3_ = MakeExpression(RuleExpression::ActionKind, std::move(source)); }

bool Condition::Evaluate(int32_t basis) {
    if (basis != evaluationBasis_) return false;
    activeEntity_.clear();
    return trigger_->Evaluate();
}

void Condition::RunResponse(int16_t response) {
    if (response >= 1 && response <= 3) ActionObject(response).Evaluate();
}

void Condition::WriteProperties(Archive& archive) const {
    archive.WriteProperty(id_);
    archive.WriteProperty(evaluationBasis_);
    archive.WriteProperty(silent_);
    archive.WriteProperty(announcement_);
    archive.WriteObject(*trigger_);
    archive.WriteObject(*action1_);
    archive.WriteObject(*action2_);
    archive.WriteObject(*action3_);
    archive.WriteProperty(activeEntity_);
    archive.WriteProperty(firedDay_);
    archive.WriteProperty(response_);
    archive.WriteProperty(comment_);
}

void Condition::ReadProperties(Archive& archive, float /*version*/) {
    archive.ReadProperty(id_);
    archive.ReadProperty(evaluationBasis_);
    archive.ReadProperty(silent_);
    archive.ReadProperty(announcement_);
    // Each expression knows its rule before its text is parsed again, so that a syntax error
    // names the rule's Id as at load.
    for (std::unique_ptr<RuleExpression>* field : {&trigger_, &action1_, &action2_, &action3_}) {
        auto expression = std::make_unique<RuleExpression>();
        expression->SetCondition(this);
        archive.ReadObject(*expression);
        *field = std::move(expression);
    }
    archive.ReadProperty(activeEntity_);
    archive.ReadProperty(firedDay_);
    archive.ReadProperty(response_);
    archive.ReadProperty(comment_);
}

}  // namespace qm
