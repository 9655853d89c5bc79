#include "workforce/Training.h"

#include "project/ScenarioFields.h"
#include "runtime/Archive.h"
#include "runtime/Numeric.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

void Training::Add(std::shared_ptr<TrainingClass> course) {
    bool requiresTeam = course && course->RequiresTeam();
    ObjectList::Add(std::move(course));
    if (requiresTeam && teamTrainingStartId_ == -1) teamTrainingStartId_ = CheckedInt16(Count());
}

void Training::LoadFromDatabase(ScenarioDatabase& database) {
    for (const ScenarioRow& row : database.ReadTable("Training")) {
        ScenarioFields fields(row, "Training");
        auto course = std::make_shared<TrainingClass>();
        course->SetId(fields.Int32("ClassId"));
        course->SetName(fields.Text("Name"));
        course->SetLength(fields.NonNegativeInt16("Length"));
        course->SetStartDay(fields.Int16("StartDay"));
        course->SetCost(fields.NonNegativeInt16("Cost"));
        course->SetRequiresTeam(fields.Bool("RequiresTeam"));
        course->SetSoftSkillFocused(fields.Bool("SoftSkillFocused"));
        course->SetProjectProcessFocused(fields.Bool("ProjectProcessFocused"));
        course->SetSkill(fields.IsNull("Skill") ? int16_t{0} : fields.Int16("Skill"));
        course->SetAltSkill(fields.IsNull("AltSkill") ? int16_t{0} : fields.Int16("AltSkill"));
        Add(std::move(course));
    }
}

void Training::WriteProperties(Archive& archive) const {
    WriteMembers(archive);
    archive.WriteProperty(teamTrainingStartId_);
}

void Training::ReadProperties(Archive& archive, float) {
    ReadMembers(archive);
    archive.ReadProperty(teamTrainingStartId_);
}

}  // namespace qm
