/*
 * Checks a requested animation name against the fixed list without regard to letter case and
 * answers true at the first match.
 */
#include "references/AssistantAnimations.h"

#include "runtime/TextCompare.h"

namespace qm {

bool IsAssistantAnimation(std::string_view name) {
    for (std::string_view animation : AssistantAnimationNames)
        if (EqualsNoCase(animation, name)) return true;
    return false;
}

}  // namespace qm
