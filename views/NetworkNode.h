#pragma once

#include <cstdint>
#include <string>

namespace qm {

// One cell of the network diagram's grid: the task drawn there ("-1" for a placeholder that
// holds none) and the place of its box in diagram units. Coordinates are 32-bit, so grids of any
// size stay representable.
struct NetworkNode {
    std::string Id;
    int32_t left = 0;
    int32_t top = 0;

    bool IsPlaceholder() const { return Id == "-1"; }
};

}  // namespace qm
