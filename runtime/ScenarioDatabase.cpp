/*
 * Holds one scenario row as values matched by position to a list of field names, and finds a field
 * by a case-insensitive linear search. Rows from one read can share a single name list through the
 * shared-pointer constructor.
 */
#include "runtime/ScenarioDatabase.h"

#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {
// Returns names.size() as the not-found mark, which both the indexer and HasField test for.
size_t FieldPosition(const std::vector<std::string>& names, const std::string& field) {
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], field)) return i;
    return names.size();
}
}  // namespace

ScenarioRow::ScenarioRow() {
    // One shared empty list, so a default row's names_ is never null and Names() and look-ups can
    // dereference it.
    static const auto noNames = std::make_shared<const std::vector<std::string>>();
    names_ = noNames;
}

ScenarioRow::ScenarioRow(std::vector<std::string> names, std::vector<Variant> values, int64_t number)
    : ScenarioRow(std::make_shared<const std::vector<std::string>>(std::move(names)), std::move(values), number) {}

ScenarioRow::ScenarioRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<Variant> values,
                         int64_t number)
    : names_(std::move(names)), values_(std::move(values)), number_(number) {
    // Refusing a null list or a count mismatch keeps values_[position] in range for any position
    // that FieldPosition finds.
    if (!names_ || names_->size() != values_.size())
        Raise(ErrorNumber::InvalidArgument, "ScenarioRow", "A scenario row needs one value per field.");
}

const Variant& ScenarioRow::operator[](const std::string& field) const {
    size_t position = FieldPosition(*names_, field);
    if (position == names_->size())
        Raise(ErrorNumber::FieldNotFound, "ScenarioRow." + field,
              "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return values_[position];
}

bool ScenarioRow::HasField(const std::string& field) const {
    return FieldPosition(*names_, field) < names_->size();
}

}  // namespace qm
