/*
 * Builds the training catalogue from the scenario's Training table, checking each row's fields
 * before appending the course. It keeps TeamTrainingStartId at the first course that needs the
 * whole team. Add sets that position only while it is still -1, so later team courses leave it
 * unchanged. The position is the count after appending, which is the new course's number from 1.
 */
#include "workforce/Training.h"

#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/Archive.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"

namespace qm {

void Training::Add(std::shared_ptr<TrainingClass> course) {
    // The flag is read before the pointer is moved into the list; a null course counts as not
    // requiring a team.
    bool requiresTeam = course && course->RequiresTeam();
    ObjectList::Add(std::move(course));
    // Example: two ordinary courses followed by a team course give position 3.
    if (requiresTeam && teamTrainingStartId_ == -1) teamTrainingStartId_ = CheckedInt16(Count());
}

void Training::LoadFromDatabase(ScenarioDatabase& database) {
    const std::vector<ScenarioRow> rows = database.ReadTable("Training");
    // Attended courses and training benefits name a course by its ClassId, in 16 bits: a course
    // past them would load and then fail every week a worker spends in it.
    CheckKeysDiffer(rows, "Training", {{"ClassId", KeyRead::Int16}}, "each course needs a ClassId of its own.");
    for (const ScenarioRow& row : rows) {
        ScenarioFields fields(row, "Training");
        auto course = std::make_shared<TrainingClass>();
        course->SetId(fields.Int16("ClassId"));
        course->SetName(fields.Text("Name"));
        course->SetLength(fields.NonNegativeInt16("Length"));
        course->SetStartDay(fields.Int16("StartDay"));
        // The course's days are 16-bit day numbers wherever it is scheduled.
        const int32_t lastDay = int32_t{course->StartDay()} + course->Length() - 1;
        // Summed in 32 bits so the check itself cannot overflow: start 32760 with length 10 ends
        // on day 32769 and is refused.
        if (lastDay < INT16_MIN || lastDay > INT16_MAX)
            fields.Refuse("StartDay", ErrorNumber::Overflow,
                          "A course of " + std::to_string(course->Length()) + " days from day " +
                              std::to_string(course->StartDay()) + " would end on day " + std::to_string(lastDay) +
                              ", past the days a schedule holds (-32768 to 32767)");
        course->SetCost(fields.NonNegativeInt16("Cost"));
        course->SetRequiresTeam(fields.Bool("RequiresTeam"));
        course->SetSoftSkillFocused(fields.Bool("SoftSkillFocused"));
        course->SetProjectProcessFocused(fields.Bool("ProjectProcessFocused"));
        // A null Skill or AltSkill column becomes skill 0.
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
