/*
 * Names and prices one plan row from the project's skill catalogue and worker pool, and writes and
 * reads the row through an archive. SkillName and WeeklyRate both look the skill up through
 * CatalogueSkill. WeeklyRate prices a week from the named worker when the pool has one, and from
 * the skill's default cost otherwise.
 */
#include "planning/ResourcePlanLineItem.h"

#include "project/Skills.h"
#include "runtime/Numeric.h"
#include "runtime/Variant.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// Raises instead of returning when the project has no catalogue or the id is not in it, so the
// reference returned always points into the catalogue.
const Skill& CatalogueSkill(const ResourcePlanContext& project, int16_t skillId) {
    if (!project.Skills()) Raise(ErrorNumber::ObjectNotSet, "ResourcePlanLineItem", "The project has no skill catalogue");
    if (!project.Skills()->HasSkill(skillId))
        Raise(ErrorNumber::SubscriptOutOfRange, "ResourcePlanLineItem",
              "A row of the resource plan names the skill id " + std::to_string(skillId) +
                  ", which is not in the skill catalogue.");
    return *project.Skills()->Item(skillId);
}

}  // namespace

const std::string& ResourcePlanLineItem::SkillName(const ResourcePlanContext& project) const {
    return CatalogueSkill(project, skillId_).Name();
}

int32_t ResourcePlanLineItem::WeeklyRate(const ResourcePlanContext& project) const {
    int32_t rate = 0;
    // A row without a worker, or a project without a pool, keeps rate 0 and so takes the default
    // cost.
    if (!resourceName_.empty() && project.Resources()) {
        if (auto worker = project.Resources()->Worker(resourceName_)) {
            // Worked in double: a weekly cost of 2000 at availability 1.5 gives 3000.
            const double product = static_cast<double>(worker->WeeklyCost()) * worker->Availability();
            // A rule sets an availability of at most 3, which 32 bits hold at any weekly cost:
            // only an availability made by hand goes past them.
            if (const double rounded = RoundHalfEven(product); !(rounded >= INT32_MIN && rounded <= INT32_MAX))
                Raise(ErrorNumber::Overflow, "ResourcePlanLineItem",
                      resourceName_ + "'s weekly rate, a weekly cost of " + std::to_string(worker->WeeklyCost()) +
                          " at availability " + NumberToText(worker->Availability()) + ", is past " +
                          std::to_string(INT32_MAX) + " dollars, the most a week's rate holds.");
            rate = ToInt32(product);
        }
    }
    // The catalogue lookup runs here even when a worker priced the week, so a row whose skill id
    // is gone raises. A product rounding to 0, as at availability 0, falls to the default too.
    return rate != 0 ? rate : CatalogueSkill(project, skillId_).DefaultCost();
}

// Skill id, then worker name, then the week actions: ReadProperties reads them back in this same
// order.
void ResourcePlanLineItem::WriteProperties(Archive& archive) const {
    archive.WriteProperty(skillId_);
    archive.WriteProperty(resourceName_);
    WriteMembers(archive);
}

void ResourcePlanLineItem::ReadProperties(Archive& archive, float) {
    archive.ReadCheckedProperty(skillId_, "SkillId");
    archive.ReadProperty(resourceName_);
    ReadMembers(archive);
}

}  // namespace qm
