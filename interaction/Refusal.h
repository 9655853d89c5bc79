#pragma once

#include <string>

namespace qm {

// Why a week's choice cannot be stored: the message box's title (empty: the program's name)
// and its text. The weekly windows show it with the exclamation icon and an OK button.
struct Refusal {
    std::string title;
    std::string text;
};

// Shows the refusal to the learner: its text under its title (the program's name when it has
// none), with the exclamation icon and an OK button.
void ShowRefusal(const Refusal& refusal);

}  // namespace qm
