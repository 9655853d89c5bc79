#pragma once

#include "interaction/Refusal.h"

namespace qm {

// Shows the refusal to the learner: its text under its title (the program's name when it has
// none), with the exclamation icon and an OK button.
void ShowRefusal(const Refusal& refusal);

}  // namespace qm
