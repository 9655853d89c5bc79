/*
 * Translates the capitalised constants that assistant scripts write into window and control enum
 * values, and back again. Two constant tables hold the pairs, and every lookup is a linear scan
 * with exact, case-sensitive comparison. The control table also records the window that holds each
 * control, which ControlWindow reads.
 */
#include "references/ScriptTargets.h"

#include <array>
#include <utility>

namespace qm {

namespace {

constexpr std::array<std::pair<std::string_view, ScriptWindow>, 7> Forms = {{
    {"FRMAPP", ScriptWindow::App},
    {"FRMREFERENCES", ScriptWindow::References},
    {"FRMPLANNING", ScriptWindow::Planning},
    {"FRMSTAFFING", ScriptWindow::Staffing},
    {"FRMSTAKEHOLDERS", ScriptWindow::Stakeholders},
    {"FRMTEAMINTERACTION", ScriptWindow::TeamInteraction},
    {"FRMREPORTS", ScriptWindow::Reports},
}};

struct ControlEntry {
    std::string_view name;
    ScriptControl control;
    ScriptWindow window;
};

// Each control name starts with its window's constant and an underscore. GetForm compares whole
// strings, so a control name never matches a window.
constexpr std::array<ControlEntry, 8> Controls = {{
    {"FRMREFERENCES_TVWREFERENCES", ScriptControl::ReferencesTree, ScriptWindow::References},
    {"FRMREFERENCES_WBSDOCUMENT", ScriptControl::ReferencesDocument, ScriptWindow::References},
    {"FRMREFERENCES_BTNDIVIDER", ScriptControl::ReferencesDivider, ScriptWindow::References},
    {"FRMPLANNING_TABPLANNING", ScriptControl::PlanningTabs, ScriptWindow::Planning},
    {"FRMSTAFFING_TABRSRCPLANNING", ScriptControl::StaffingTabs, ScriptWindow::Staffing},
    {"FRMSTAFFING_RSRCPLAN", ScriptControl::StaffingResourcePlanButton, ScriptWindow::Staffing},
    {"FRMTEAMINTERACTION_TABTEAMACTIONS", ScriptControl::TeamInteractionTabs, ScriptWindow::TeamInteraction},
    {"FRMREPORTS_TABREPORTS", ScriptControl::ReportsTabs, ScriptWindow::Reports},
}};

const ControlEntry& EntryOf(ScriptControl control) {
    for (const auto& entry : Controls)
        if (entry.control == control) return entry;
    // A control missing from the table gives the first entry: the references tree in the
    // References window.
    return Controls.front();
}

}  // namespace

std::optional<ScriptWindow> GetForm(std::string_view name) {
    for (const auto& [constant, window] : Forms)
        if (constant == name) return window;
    return std::nullopt;
}

std::optional<ScriptControl> GetControl(std::string_view name) {
    for (const auto& entry : Controls)
        if (entry.name == name) return entry.control;
    return std::nullopt;
}

std::string_view FormConstant(ScriptWindow window) {
    for (const auto& [constant, form] : Forms)
        if (form == window) return constant;
    // A window missing from the table gives an empty view.
    return {};
}

std::string_view ControlConstant(ScriptControl control) { return EntryOf(control).name; }

ScriptWindow ControlWindow(ScriptControl control) { return EntryOf(control).window; }

}  // namespace qm
