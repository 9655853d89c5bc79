#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace qm {

// The main window's menu tree and toolbar as they are created: captions, shortcuts and enabled
// states. The main window connects the commands.
struct AppMenus {
    explicit AppMenus(QMainWindow& window);

    QMenu* mnuFile;
    QAction* mnuSaveItem;
    QAction* mnuPageSetupItem;
    QAction* mnuPrintItem;
    QAction* mnuExitItem;

    QMenu* mnuEdit;
    QAction* mnuCutItem;
    QAction* mnuCopyItem;
    QAction* mnuPasteItem;

    QMenu* mnuWindow;
    QAction* mnuWindowCascade;
    QAction* mnuWindowTileHorizontal;
    QAction* mnuWindowTileVertical;
    QAction* mnuWindowArrangeIcons;

    QMenu* mnuTools;
    QAction* mnuHideShowToolbarItem;
    QAction* mnuReferencesItem;
    QAction* mnuPlanningItem;
    QAction* mnuStaffingItem;
    QAction* mnuTeamInteractionItem;
    QAction* mnuStakeholdersItem;
    QAction* mnuReportsItem;
    QAction* mnuWorkWeekItem;

    QMenu* mnuAdmin;
    QAction* mnuLoginItem;
    QAction* mnuDatabaseItem;
    QAction* mnuSettingsItem;
    QMenu* mnuSessionItem;
    QAction* mnuSessionOpenItem;
    QAction* mnuSessionSaveItem;
    QAction* mnuSessionRestartItem;
    QMenu* mnuTestingItem;
    QAction* mnuTestingImportPlan;
    QAction* mnuTestingExportPlan;
    QAction* mnuTestingOptions;
    QAction* mnuTestingGotoWeek;
    QAction* mnuValidateItem;

    QMenu* mnuHelp;
    QAction* mnuAppHelpItem;
    QAction* mnuHideShowAssistantItem;
    QAction* mnuAboutItem;

    // The toolbar's buttons are actions of their own, found by key.
    QToolBar* tlbApp;
    QAction* Button(const QString& key) const;
};

}  // namespace qm
