/*
 * Builds the main window's menu bar and toolbar and keeps a pointer to every menu and item it
 * makes, for the main window to connect later. Each menu, item and separator gets an object name,
 * and toolbar buttons also carry their key in their data, which Button matches. The Admin entries
 * after Login, and its Session and Testing submenus, start disabled. The toolbar shows captions
 * under standard style icons and never shows tool tips.
 */
#include "shell/ui/AppMenus.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace qm {

namespace {

// Appends a captioned action to the menu and names it; the default empty shortcut leaves the item
// without a key.
QAction* Item(QMenu* menu, const char* name, const QString& caption, bool enabled = true,
              QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(enabled);
    action->setShortcut(shortcut);
    return action;
}

// A menu on the bar: its menuAction takes the same object name as the menu, so the bar's entry is
// named too. A false enabled greys that entry, not the items inside it.
QMenu* Submenu(QMenuBar* bar, const char* name, const QString& caption, bool enabled = true) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setEnabled(enabled);
    return menu;
}

// A nested menu: only the menu itself is named, and a false enabled greys its entry in the parent,
// so its items stay enabled but cannot be reached.
QMenu* Submenu(QMenu* parent, const char* name, const QString& caption, bool enabled = true) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setEnabled(enabled);
    return menu;
}

// Swallows tool-tip requests: Qt would show a button's caption again as its tool tip.
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    // Returning true for a ToolTip event consumes it, so no tip is shown; every other event goes
    // on to the widget.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// Toolbar buttons: key, caption at creation, image.
struct ButtonDefinition {
    const char* key;
    const char* caption;
    QStyle::StandardPixmap image;
};
// The array's order is the toolbar's order, left to right. Button matches the key, not the
// caption, so Work Week is found by its key whatever its caption reads.
constexpr ButtonDefinition kButtons[] = {
    {"References", "References", QStyle::SP_FileDialogContentsView},
    {"Planning", "Planning", QStyle::SP_FileDialogDetailedView},
    {"Staffing", "Staffing", QStyle::SP_DirHomeIcon},
    {"Team Interaction", "Team Interaction", QStyle::SP_MessageBoxInformation},
    {"Stakeholders", "Stakeholders", QStyle::SP_DirOpenIcon},
    {"Reports", "Reports", QStyle::SP_FileDialogInfoView},
    {"Work Week", "Work Week 1", QStyle::SP_MediaPlay},
};

}  // namespace

AppMenus::AppMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();

    mnuFile = Submenu(bar, "mnuFile", "&File");
    mnuSaveItem = Item(mnuFile, "mnuSaveItem", "&Save");
    mnuFile->addSeparator()->setObjectName("mnuFileSeparator0Item");
    mnuPageSetupItem = Item(mnuFile, "mnuPageSetupItem", "Page Setup...");
    mnuPrintItem = Item(mnuFile, "mnuPrintItem", "Print...", true, QKeySequence("Ctrl+P"));
    mnuFile->addSeparator()->setObjectName("mnuFileSeparator1Item");
    mnuExitItem = Item(mnuFile, "mnuExitItem", "E&xit");

    mnuEdit = Submenu(bar, "mnuEdit", "&Edit");
    mnuCutItem = Item(mnuEdit, "mnuCutItem", "Cu&t", true, QKeySequence("Ctrl+X"));
    mnuCopyItem = Item(mnuEdit, "mnuCopyItem", "&Copy", true, QKeySequence("Ctrl+C"));
    mnuPasteItem = Item(mnuEdit, "mnuPasteItem", "&Paste", true, QKeySequence("Ctrl+V"));

    mnuWindow = Submenu(bar, "mnuWindow", "&Window");
    mnuWindowCascade = Item(mnuWindow, "mnuWindowCascade", "&Cascade");
    mnuWindowTileHorizontal = Item(mnuWindow, "mnuWindowTileHorizontal", "Tile &Horizontal");
    mnuWindowTileVertical = Item(mnuWindow, "mnuWindowTileVertical", "Tile &Vertical");
    mnuWindowArrangeIcons = Item(mnuWindow, "mnuWindowArrangeIcons", "&Arrange Icons");

    mnuTools = Submenu(bar, "mnuTools", "&Tools");
    mnuHideShowToolbarItem = Item(mnuTools, "mnuHideShowToolbarItem", "Hide &Toolbar");
    mnuTools->addSeparator()->setObjectName("mnuToolsSeparator2Item");
    mnuReferencesItem = Item(mnuTools, "mnuReferencesItem", "References");
    mnuPlanningItem = Item(mnuTools, "mnuPlanningItem", "Planning");
    mnuStaffingItem = Item(mnuTools, "mnuStaffingItem", "Staffing");
    mnuTeamInteractionItem = Item(mnuTools, "mnuTeamInteractionItem", "Team Interaction");
    mnuStakeholdersItem = Item(mnuTools, "mnuStakeholdersItem", "Stakeholders");
    mnuReportsItem = Item(mnuTools, "mnuReportsItem", "Reports");
    mnuTools->addSeparator()->setObjectName("mnuToolsSeparator3Item");
    mnuWorkWeekItem = Item(mnuTools, "mnuWorkWeekItem", "&Work Week");

    // The administrator's menu opens for everyone; until a login succeeds only "Login..." is
    // enabled below it, and the login command enables or disables the items after it.
    mnuAdmin = Submenu(bar, "mnuAdmin", "&Admin");
    mnuLoginItem = Item(mnuAdmin, "mnuLoginItem", "Login...");
    mnuDatabaseItem = Item(mnuAdmin, "mnuDatabaseItem", "Database...", false);
    mnuSettingsItem = Item(mnuAdmin, "mnuSettingsItem", "Settings...", false);
    // Only the entry is disabled: Open, Save As and Restart are created enabled and become
    // reachable once the entry is enabled.
    mnuSessionItem = Submenu(mnuAdmin, "mnuSessionItem", "Session", false);
    mnuSessionOpenItem = Item(mnuSessionItem, "mnuSessionOpenItem", "Open...");
    mnuSessionSaveItem = Item(mnuSessionItem, "mnuSessionSaveItem", "Save As...");
    mnuSessionRestartItem = Item(mnuSessionItem, "mnuSessionRestartItem", "Restart");
    mnuTestingItem = Submenu(mnuAdmin, "mnuTestingItem", "Testing", false);
    mnuTestingImportPlan = Item(mnuTestingItem, "mnuTestingImportPlan", "Import Plan...");
    mnuTestingExportPlan = Item(mnuTestingItem, "mnuTestingExportPlan", "Export Plan...");
    mnuTestingOptions = Item(mnuTestingItem, "mnuTestingOptions", "Options...");
    mnuTestingGotoWeek = Item(mnuTestingItem, "mnuTestingGotoWeek", "Goto Week#");
    mnuValidateItem = Item(mnuAdmin, "mnuValidateItem", "Validate Rules...", false);

    mnuHelp = Submenu(bar, "mnuHelp", "&Help");
    // Help Topics opens the help window, so it is enabled like every command the learner can use.
    mnuAppHelpItem = Item(mnuHelp, "mnuAppHelpItem", "&Help Topics");
    mnuHideShowAssistantItem = Item(mnuHelp, "mnuHideShowAssistantItem", "Hide the &Quillmarsh Assistant");
    mnuHelp->addSeparator()->setObjectName("mnuHelpSeparatorItem");
    mnuAboutItem = Item(mnuHelp, "mnuAboutItem", "&About Quillmarsh...");

    tlbApp = window.addToolBar("Toolbar");
    tlbApp->setObjectName("tlbApp");
    tlbApp->setMovable(false);
    tlbApp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // One filter serves every button; parented to the toolbar, it is deleted with it.
    auto* noToolTips = new NoToolTips(tlbApp);
    for (const ButtonDefinition& definition : kButtons) {
        QAction* button = tlbApp->addAction(window.style()->standardIcon(definition.image), definition.caption);
        button->setObjectName(definition.key);
        // The key goes in the data as well as the object name, and Button reads the data.
        button->setData(QString(definition.key));
        // Captions only; no tool tips.
        tlbApp->widgetForAction(button)->installEventFilter(noToolTips);
    }
}

// Scans the toolbar's actions in order for one whose data equals the key exactly; an unknown key,
// or one differing only in case, gives null.
QAction* AppMenus::Button(const QString& key) const {
    for (QAction* action : tlbApp->actions())
        if (action->data().toString() == key) return action;
    return nullptr;
}

}  // namespace qm
