#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Persistent.h"

namespace qm::test {

// The bytes of `object`'s object record as the archive writes it to a session file.
std::vector<uint8_t> RecordBytes(const Persistent& object);
// Reads one object record from `bytes` into `object`.
void ReadRecord(const std::vector<uint8_t>& bytes, Persistent& object);

// Writes `original`, reads the record into a new object and checks that writing that object
// again gives the very same bytes; returns the object read.
template <typename T>
T RoundTrip(const T& original) {
    std::vector<uint8_t> first = RecordBytes(original);
    T copy;
    ReadRecord(first, copy);
    EXPECT_EQ(RecordBytes(copy), first) << original.ClassName() << " record changed on write, read, write";
    return copy;
}

}  // namespace qm::test
