/*
 * Turns one stakeholder contact's codes into its cost and its status sentence, and saves or
 * restores its six fields. Budget and both descriptors index fixed tables by their codes and
 * return 0 or empty text for codes outside them. Narrative joins the descriptors with the weekday
 * or the worker's name, depending on the kind.
 */
#include "workforce/StakeholderInteraction.h"

#include <array>

#include "runtime/Archive.h"
#include "runtime/Common.h"

namespace qm {

namespace {
// Indexed by kind minus 1: a visit (3) costs 150 and an education (4) costs 2000.
constexpr std::array<int16_t, 5> KindBudgets{300, 200, 150, 2000, 200};
}  // namespace

int16_t StakeholderInteraction::Budget() const {
    // The range test relies on Meeting (1) and Survey (5) bracketing the table's five entries.
    if (interaction_ < Meeting || interaction_ > Survey) return 0;
    return KindBudgets[static_cast<size_t>(interaction_ - 1)];
}

std::string StakeholderInteraction::StakeholderDescriptor() const {
    static const std::array<const char*, 5> phrases{"the customer", "the project sponsor", "the project users",
                                                    "the project subcontractors", "executive management"};
    if (stakeholder_ < 1 || stakeholder_ > 5) return {};
    return phrases[static_cast<size_t>(stakeholder_ - 1)];
}

std::string StakeholderInteraction::TrainingDescriptor() const {
    static const std::array<const char*, 4> titles{"Defining the Product", "Scope Change Control",
                                                   "The Ruridovo Product Development Process",
                                                   "Product Verification And Validation"};
    // Course numbers start at 0, unlike the stakeholder and kind codes, so no offset is taken.
    if (courseNum_ < 0 || courseNum_ > 3) return {};
    return titles[static_cast<size_t>(courseNum_)];
}

std::string StakeholderInteraction::Narrative() const {
    switch (interaction_) {
    case Meeting:
        return "A meeting was held with " + StakeholderDescriptor() + " on " + DayToStr(weekDay_) + ".";
    case StatusReport:
        return "A project status report was sent to " + StakeholderDescriptor() + ".";
    case Visit:
        return resourceName_ + " visited " + StakeholderDescriptor() + " on " + DayToStr(weekDay_) + ".";
    case Education:
        return "Training on '" + TrainingDescriptor() + "' was conducted for " + StakeholderDescriptor() + ".";
    case Survey:
        return "A product survey was sent to " + StakeholderDescriptor() + ".";
    // An unknown kind gives an empty sentence rather than an error.
    default:
        return {};
    }
}

// The field order here must match ReadProperties, which reads the fields back in the same
// sequence; the version argument is ignored there.
void StakeholderInteraction::WriteProperties(Archive& archive) const {
    archive.WriteProperty(stakeholder_);
    archive.WriteProperty(interaction_);
    archive.WriteProperty(weekDay_);
    archive.WriteProperty(resourceName_);
    archive.WriteProperty(courseNum_);
    archive.WriteProperty(occurred_);
}

void StakeholderInteraction::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(stakeholder_);
    archive.ReadProperty(interaction_);
    archive.ReadProperty(weekDay_);
    archive.ReadProperty(resourceName_);
    archive.ReadProperty(courseNum_);
    archive.ReadProperty(occurred_);
}

}  // namespace qm
