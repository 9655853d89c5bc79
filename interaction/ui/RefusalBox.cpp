/*
 * Shows a Refusal's text and title in the platform prompter's message box.
 */
#include "interaction/ui/RefusalBox.h"

#include "core/Platform.h"
#include "core/Prompter.h"

namespace qm {

void ShowRefusal(const Refusal& refusal) {
    Platform().prompter->MessageBox(refusal.text, MsgButtons::OK, MsgIcon::Exclamation, refusal.title);
}

}  // namespace qm
