/*
 * Stores skill compatibilities as a two-dimensional single array with bounds from 1, checking
 * every index before an element is touched. Only Allocate and Read set the bounds; Read accepts
 * nothing but an empty array or a square one running from 1.
 */
#include "project/SkillMatrix.h"

#include <string>

#include "runtime/Archive.h"
#include "runtime/RuntimeError.h"

namespace qm {

void SkillMatrix::Allocate(int32_t side) {
    // Refused before any bound is set, so the matrix keeps what it held.
    if (side < 1) Raise(ErrorNumber::SubscriptOutOfRange, "SkillMatrix", "A skill matrix needs at least one skill");
    array_.bounds = {ArrayBound{1, side}, ArrayBound{1, side}};
    // Side times side zeros, e.g. 3 skills give 9 cells; the product is taken in size_t, not
    // int32_t.
    array_.elements.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0.0f);
}

size_t SkillMatrix::Index(int32_t required, int32_t attained) const {
    auto inside = [](const ArrayBound& bound, int32_t index) {
        // With lower 1 and count 3, indices 1 to 3 pass and 0 or 4 fail.
        return index >= bound.lower && index - bound.lower < bound.count;
    };
    const auto& bounds = array_.bounds;
    // An unallocated matrix has no bounds, so the dimension count refuses every index of it.
    if (bounds.size() != 2 || !inside(bounds[0], required) || !inside(bounds[1], attained))
        Raise(ErrorNumber::SubscriptOutOfRange, "SkillMatrix",
              "Subscript out of range: no skill compatibility (" + std::to_string(required) + ", " +
                  std::to_string(attained) + ")");
    size_t flat = array_.FlatIndex({required, attained});
    // Guards the element access itself when the bounds and the element count do not agree.
    if (flat >= array_.elements.size()) Raise(ErrorNumber::SubscriptOutOfRange, "SkillMatrix");
    return flat;
}

void SkillMatrix::Read(Archive& archive) {
    SingleArray stored;
    archive.ReadProperty(stored);
    const auto& bounds = stored.bounds;
    const bool square = bounds.size() == 2 && bounds[0].lower == 1 && bounds[1].lower == 1 &&
                        bounds[0].count >= 1 && bounds[1].count == bounds[0].count;
    // An array without bounds is accepted as an unallocated matrix.
    if (!bounds.empty() && !square)
        archive.RaiseDamaged("a skill compatibility matrix does not run from 1 to the same bound in both dimensions");
    // Assigned only after the shape check, so a rejected matrix never replaces the current one.
    array_ = std::move(stored);
}

}  // namespace qm
