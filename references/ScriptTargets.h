#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The windows an assistant script can name.
enum class ScriptWindow { App, References, Planning, Staffing, Stakeholders, TeamInteraction, Reports };

// The controls an assistant script can point at.
enum class ScriptControl {
    ReferencesTree,
    ReferencesDocument,
    ReferencesDivider,
    PlanningTabs,
    StaffingTabs,
    StaffingResourcePlanButton,
    TeamInteractionTabs,
    ReportsTabs,
};

// The window a constant names ("FRMPLANNING"); none for any other text. Exact comparison:
// constants are written in capitals.
std::optional<ScriptWindow> GetForm(std::string_view name);
// The control a constant names ("FRMPLANNING_TABPLANNING"); none for any other text, the
// window constants included.
std::optional<ScriptControl> GetControl(std::string_view name);

// The constant that names a window or a control, for messages and records.
std::string_view FormConstant(ScriptWindow window);
std::string_view ControlConstant(ScriptControl control);
// The window that holds a control.
ScriptWindow ControlWindow(ScriptControl control);

}  // namespace qm
