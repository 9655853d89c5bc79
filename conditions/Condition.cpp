/*
 * Carries a scenario rule through its life. Its four expression texts are parsed as they are set
 * or read, and syntax errors are noted once for every later evaluation. Evaluate runs the trigger
 * on the rule's basis; Fire records the day, shows diagnostics, the announcement and the condition
 * dialog, then runs the chosen action. WeekState and PutBackWeekState save and restore what a week
 * can change, while WriteProperties and ReadProperties persist the rule in one fixed field order
 * that both must keep.
 */
#include "conditions/Condition.h"

#include "conditions/ConditionDialogTexts.h"
#include "runtime/AppSettings.h"
#include "runtime/Archive.h"
#include "runtime/Common.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm {

namespace {

Prompter& CurrentPrompter() {
    // Raises ObjectNotSet when no prompter is installed, so a rule that fires without one stops
    // with an error instead of using a null pointer.
    if (!Platform().prompter) Raise(ErrorNumber::ObjectNotSet, "Condition", "No prompter is installed.");
    return *Platform().prompter;
}

}  // namespace

std::unique_ptr<RuleExpression> Condition::MakeExpression(int32_t kind, std::string source) {
    auto expression = std::make_unique<RuleExpression>();
    // The kind and the owning rule are set before the source, so parsing the text can report a
    // syntax error that names this rule's Id.
    expression->SetKind(kind);
    expression->SetCondition(this);
    expression->SetSource(std::move(source));
    return expression;
}

void Condition::SetTrigger(std::string source) {
    // Every setter rechecks all four expressions, since one new text can either clear or add the
    // rule's syntax error.
    trigger_ = MakeExpression(RuleExpression::TriggerKind, std::move(source));
    NoteSyntaxErrors();
}
void Condition::SetAction1(std::string source) {
    action1_ = MakeExpression(RuleExpression::ActionKind, std::move(source));
    NoteSyntaxErrors();
}
void Condition::SetAction2(std::string source) {
    action2_ = MakeExpression(RuleExpression::ActionKind, std::move(source));
    NoteSyntaxErrors();
}
void Condition::SetAction3(std::string source) {
    action3_ = MakeExpression(RuleExpression::ActionKind, std::move(source));
    NoteSyntaxErrors();
}

void Condition::NoteSyntaxErrors() {
    syntaxError_ = trigger_->HasSyntaxError() || action1_->HasSyntaxError() || action2_->HasSyntaxError() ||
                   action3_->HasSyntaxError();
}

bool Condition::Evaluate(int32_t basis) {
    // A rule that cannot run the response the learner may choose must not fire at all.
    if (basis != evaluationBasis_ || HasSyntaxError()) return false;
    // The active worker is cleared before the trigger runs, so an ANY scan in this evaluation
    // binds afresh instead of keeping the last evaluation's worker.
    activeEntity_.clear();
    return trigger_->Evaluate();
}

void Condition::SendStatus(const std::string& text) { project_->Status(text); }

void Condition::Fire() {
    if (!project_) Raise(ErrorNumber::ObjectNotSet, "Condition", "Condition " + std::to_string(id_) + " has no project.");
    // Response 1 is the default, so a silent rule, which skips the dialog, always runs action 1.
    response_ = 1;
    // The calendar day is recorded before any dialog, so it is set even when the learner's choice
    // runs no action.
    firedDay_ = project_->CalendarTime();
    if (CurrentSettings()->Diagnostics()) {
        SendStatus("\r\nDialog Id: " + std::to_string(id_) + "\r\n");
        SendStatus("Trigger: " + trigger_->Source() + "\r\n");
        SendStatus("Reference: " + comment_ + "\r\n");
    }
    if (!silent_) {
        if (!announcement_.empty()) {
            // The announcement replaces only the "<ACTIVE WORKER>" tag, not the .FN and .LN tags
            // that the dialog texts get.
            std::string text =
                ReplaceFirstTag(announcement_, "<ACTIVE WORKER>", activeEntity_.empty() ? "UNKNOWN" : activeEntity_);
            CurrentPrompter().MessageBox(text, MsgButtons::OK, MsgIcon::None, "Announcement");
        }
        response_ = AskResponse();
    }
    RunResponse(response_);
}

int16_t Condition::AskResponse() {
    ConditionDialogTexts texts;
    {
        // The database lives in its own block, so it is released before the dialog waits for the
        // learner.
        std::unique_ptr<ScenarioDatabase> database = OpenScenarioDatabase();
        texts = ConditionDialogTexts::Read(*database, id_, activeEntity_);
    }
    if (texts.hasTitle) SendStatus("\r\n" + texts.title);
    if (texts.hasMessage) SendStatus("\r\n" + texts.message);
    ConditionAnswer answer = CurrentPrompter().ConditionResponse(texts.title, texts.message, texts.prompts);
    // A choice counts only if it names one of the prompts read. With two prompts, a result of 3 or
    // 0 gives 0, and no action runs.
    bool offered = answer.result >= 1 && static_cast<size_t>(answer.result) <= texts.prompts.size();
    // The response status line needs a confirmed answer, while the returned choice depends only on
    // the result being offered.
    if (answer.confirmed && offered)
        SendStatus("\r\nResponse: " + texts.prompts[static_cast<size_t>(answer.result) - 1] + "\r\n");
    return offered ? answer.result : 0;
}

void Condition::RunResponse(int16_t response) {
    // Response 0, from a dialog that offered no option, runs nothing.
    if (response >= 1 && response <= 3) ActionObject(response).Evaluate();
}

RuleWeekState Condition::WeekState() const {
    RuleWeekState state{activeEntity_, firedDay_, response_, 0};
    int bit = 0;
    // Bit 0 holds the trigger's flag and bits 1 to 3 hold actions 1 to 3. For example, shown
    // errors in the trigger and action 2 give 0b0101, which is 5.
    for (const RuleExpression* expression : {trigger_.get(), action1_.get(), action2_.get(), action3_.get()})
        state.evaluationErrorsShown |= static_cast<uint8_t>(expression->EvaluationErrorShown() << bit++);
    return state;
}

void Condition::PutBackWeekState(const RuleWeekState& state) {
    activeEntity_ = state.activeEntity;
    firedDay_ = state.firedDay;
    response_ = state.response;
    int bit = 0;
    // Reads the bits back in the same expression order that WeekState wrote them.
    for (RuleExpression* expression : {trigger_.get(), action1_.get(), action2_.get(), action3_.get()})
        expression->SetEvaluationErrorShown((state.evaluationErrorsShown >> bit++) & 1);
}

void Condition::WriteProperties(Archive& archive) const {
    // ReadProperties reads these fields back in this same order, so the two lists must change
    // together.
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
    // The rule takes the session's current project instead of a stored one, so that project must
    // be current before a rule is read.
    project_ = CurrentProject().get();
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
    // Noted once after all four expressions are read, so a saved rule with a bad text still never
    // holds.
    NoteSyntaxErrors();
    archive.ReadProperty(activeEntity_);
    archive.ReadCheckedProperty(firedDay_, "FiredDay");
    archive.ReadProperty(response_);
    archive.ReadProperty(comment_);
}

}  // namespace qm
