/*
 * Works out on which days a course runs from its start day and length, and compares two courses
 * day by day for clashes. It also persists the course's fields and formats its list text.
 */
#include "workforce/TrainingClass.h"

#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

int16_t TrainingClass::LastDay() const {
    // Start 1 with length 2 gives last day 2; length 0 gives a last day before the start, so no
    // day matches.
    return SubInt16(AddInt16(startDay_, length_), 1);
}

bool TrainingClass::OccursOnDay(int16_t day) const {
    int16_t last = LastDay();
    return startDay_ <= day && day <= last;
}

bool TrainingClass::ConflictsWith(const TrainingClass& other) const {
    int16_t last = LastDay();
    // The counter is 32-bit so it can step past a last day of 32767 without wrapping; each day is
    // narrowed back only for the call.
    for (int32_t day = startDay_; day <= last; ++day)
        if (other.OccursOnDay(static_cast<int16_t>(day))) return true;
    return false;
}

void TrainingClass::WriteProperties(Archive& archive) const {
    archive.WriteProperty(id_);
    archive.WriteProperty(name_);
    archive.WriteProperty(length_);
    archive.WriteProperty(startDay_);
    archive.WriteProperty(cost_);
    archive.WriteProperty(requiresTeam_);
    archive.WriteProperty(softSkillFocused_);
    archive.WriteProperty(projectProcessFocused_);
    archive.WriteProperty(skill_);
    archive.WriteProperty(altSkill_);
}

void TrainingClass::ReadProperties(Archive& archive, float) {
    archive.ReadCheckedProperty(id_, "Id");
    archive.ReadProperty(name_);
    archive.ReadProperty(length_);
    archive.ReadProperty(startDay_);
    archive.ReadProperty(cost_);
    archive.ReadProperty(requiresTeam_);
    archive.ReadProperty(softSkillFocused_);
    archive.ReadProperty(projectProcessFocused_);
    archive.ReadProperty(skill_);
    archive.ReadProperty(altSkill_);
}

std::string CourseText(const TrainingClass& course) {
    static const char* const kDayLetters[] = {"M", "T", "W", "Th", "F"};
    std::string text = course.Name() + "   (";
    // Computed in 32 bits, so unlike LastDay this never raises overflow.
    const int32_t last = course.StartDay() + course.Length() - 1;
    for (int32_t day = course.StartDay(); day <= last; ++day) {
        if (day >= 0 && day <= 4) text += kDayLetters[day];
        text += day < last ? ", " : ")";
    }
    return text;
}

}  // namespace qm
