/*
 * Shows a refusal through the platform's prompter, ignoring which button the learner presses.
 */
#include "interaction/Refusal.h"

#include "runtime/Platform.h"
#include "runtime/Prompter.h"

namespace qm {

void ShowRefusal(const Refusal& refusal) {
    Platform().prompter->MessageBox(refusal.text, MsgButtons::OK, MsgIcon::Exclamation, refusal.title);
}

}  // namespace qm
