#pragma once

#include <array>
#include <string_view>

namespace qm {

// The animations of the assistant character that scripts and the main window can ask for by
// name (matched without regard to case). Walking, pointing, speaking, appearing and vanishing
// belong to the character's moves and are not asked for by name.
inline constexpr std::array<std::string_view, 8> AssistantAnimationNames = {
    "Greet", "Wave", "Pleased", "Sad", "GetAttention", "Explain", "Think", "Surprised"};

// Whether the character has an animation of that name.
bool IsAssistantAnimation(std::string_view name);

}  // namespace qm
