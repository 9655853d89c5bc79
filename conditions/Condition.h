#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "conditions/RuleExpression.h"
#include "runtime/Persistent.h"
#include "simulation/RuleEngine.h"

namespace qm {

class Project;

// One rule of the scenario: a trigger evaluated daily (basis 0) or weekly (basis 1) that fires
// once when it holds, an optional announcement, up to three response actions of which the
// learner's choice runs, a silent flag and an author's comment. The rule also carries what its
// expressions need while they run: the project, the active worker bound by an ANY scan, the day
// it fired and the response chosen.
class Condition : public Persistent {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    const std::string& Comment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    int32_t Id() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    // Set only by Fire and by reading a session.
    int16_t Response() const { return response_; }
    int16_t FiredDay() const { return firedDay_; }
    int32_t EvaluationBasis() const { return evaluationBasis_; }
    void SetEvaluationBasis(int32_t basis) { evaluationBasis_ = basis; }
    bool Silent() const { return silent_; }
    void SetSilent(bool silent) { silent_ = silent; }
    const std::string& Announcement() const { return announcement_; }
    void SetAnnouncement(std::string announcement) { announcement_ = std::move(announcement); }

    // Each creates the expression afresh and parses the text, reporting a syntax error that
    // names this rule's Id (so set Id first).
    void SetTrigger(std::string source);
    void SetAction1(std::string source);
    void SetAction2(std::string source);
    void SetAction3(std::string source);

    Project* GetProject() const { return project_; }
    void SetProject(Project* project) { project_ = project; }
    const std::string& ActiveEntity() const { return activeEntity_; }
    void SetActiveEntity(std::string name) { activeEntity_ = std::move(name); }
    // The trigger's expression (an empty one before SetTrigger).
    RuleExpression& TriggerObject() { return *trigger_; }
    RuleExpression& ActionObject(int index) { return *(index == 1 ? action1_ : index == 2 ? action2_ : action3_); }

    // False unless `basis` is this rule's basis; otherwise clears ActiveEntity and returns the
    // trigger's value. A rule whose trigger or any action has a syntax error never holds.
    bool Evaluate(int32_t basis);
    // Whether the trigger or one of the actions stopped on a syntax error: noted when a text is
    // set or read, since every evaluation asks it.
    bool HasSyntaxError() const { return syntaxError_; }
    // Diagnostics, announcement, condition dialog, then the chosen response's action (none
    // when the dialog offered no option). Needs the project.
    void Fire();

    // What a week can change of the rule, for the record of the week's start, and putting it back.
    RuleWeekState WeekState() const;
    void PutBackWeekState(const RuleWeekState& state);

    std::string ClassName() const override { return "Condition"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    std::unique_ptr<RuleExpression> MakeExpression(int32_t kind, std::string source);
    void SendStatus(const std::string& text);
    // The condition dialog: its texts from the rule's row, the status lines, the learner's
    // choice (1 to 3, or 0 when the dialog offered none).
    int16_t AskResponse();
    void RunResponse(int16_t response);
    void NoteSyntaxErrors();

    int32_t id_ = 0;
    int32_t evaluationBasis_ = 0;
    bool silent_ = false;
    std::string announcement_;
    std::unique_ptr<RuleExpression> trigger_ = std::make_unique<RuleExpression>();
    std::unique_ptr<RuleExpression> action1_ = std::make_unique<RuleExpression>();
    std::unique_ptr<RuleExpression> action2_ = std::make_unique<RuleExpression>();
    std::unique_ptr<RuleExpression> action3_ = std::make_unique<RuleExpression>();
    bool syntaxError_ = false;
    Project* project_ = nullptr;
    std::string activeEntity_;
    int16_t firedDay_ = 0;
    int16_t response_ = 0;
    std::string comment_;
};

}  // namespace qm
