#pragma once

#include <string>

namespace qm {

// Why a week's choice cannot be stored: the message box's title (empty: the program's name)
// and its text. The weekly windows show it with the exclamation icon and an OK button.
struct Refusal {
    std::string title;
    std::string text;
};

}  // namespace qm
