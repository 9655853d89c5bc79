#pragma once

#include <cstdint>

#include "runtime/Variant.h"

namespace qm {

class Archive;

// The skill-compatibility matrix: single floats, both indices skill ids from 1, the first the
// required skill, the second the attained one. Any index outside the matrix, or any index of
// a matrix never allocated, raises subscript out of range (9).
class SkillMatrix {
public:
    // Discards the content and makes a side-by-side matrix of zeros; a side below 1 raises 9.
    void Allocate(int32_t side);
    bool IsAllocated() const { return !array_.bounds.empty(); }

    float At(int32_t required, int32_t attained) const { return array_.elements[Index(required, attained)]; }
    void Set(int32_t required, int32_t attained, float value) { array_.elements[Index(required, attained)] = value; }

    // The stored form: an array without dimensions while unallocated.
    const SingleArray& Array() const { return array_; }
    // Reads the stored form. Anything but an unallocated matrix or one running from 1 to the
    // same bound in both dimensions is a damaged file: other bounds would reach the index
    // arithmetic and the skill ids that the matrix is looked up with.
    void Read(Archive& archive);

private:
    size_t Index(int32_t required, int32_t attained) const;

    SingleArray array_;
};

}  // namespace qm
