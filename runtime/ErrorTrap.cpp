#include "runtime/ErrorTrap.h"

#include <iostream>

#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/TitledError.h"

namespace qm {

std::string ErrorMessageText(const RuntimeError& error, const std::string& module, const std::string& procedure) {
    std::string text = "Run-time error " + std::to_string(error.Number()) + ":\n\n" + error.Description() + "\n\n" +
                       "Module: " + module + "\nProcedure: " + procedure;
    if (!error.Source().empty()) text += "\nSource: " + error.Source();
    text += "\n\nThe operation has been abandoned.";
    return text;
}

void HandleError(const RuntimeError& error, const std::string& module, const std::string& procedure) {
    // A fault told under its own title abandoned nothing: its description alone, in a plain box.
    const auto* titled = dynamic_cast<const TitledError*>(&error);
    const std::string text = titled ? error.Description() : ErrorMessageText(error, module, procedure);
    if (Prompter* prompter = Platform().prompter) {
        if (titled)
            prompter->MessageBox(text, MsgButtons::OK, MsgIcon::Exclamation, titled->Title());
        else
            prompter->MessageBox(text, MsgButtons::OK, MsgIcon::Critical, "Quillmarsh Error");
        return;
    }
    // Nobody to show it to: the error still must not vanish.
    std::cerr << text << '\n';
}

}  // namespace qm
