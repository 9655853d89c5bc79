#pragma once

#include <cstdint>
#include <optional>

namespace qm {

// The pointer's part in both diagrams: while a button is down, the item it was pressed on, or
// the first one it then moves onto, is highlighted and stays so over other items; moving off
// every item clears the highlight; releasing over an item clears it and names the item to
// open. Items are whatever the diagram hit-tests (a cell, a row); each call passes the item
// under the event's own position, or none.
class DiagramPointer {
public:
    using Item = std::optional<int32_t>;

    void Move(Item hit);
    void Press(Item hit);
    // The item to open, if any. No highlight is left behind either way.
    Item Release(Item hit);

    bool ButtonDown() const { return buttonDown_; }
    // The highlighted item, drawn inverted by every paint until it is cleared.
    Item Highlighted() const { return highlighted_; }

private:
    bool buttonDown_ = false;
    Item highlighted_;
};

}  // namespace qm
