/*
 * Looks up the Reassign Worker dialog in the prompter with a dynamic_cast; null when the prompter
 * implements none.
 */
#include "simulation/ReassignDialog.h"

#include "runtime/Prompter.h"

namespace qm {

ReassignDialog* ReassignDialogOf(Prompter& prompter) { return dynamic_cast<ReassignDialog*>(&prompter); }

}  // namespace qm
