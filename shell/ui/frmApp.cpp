#include "shell/ui/frmApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QStyle>
#include <QTime>
#include <QToolBar>

#include "conditions/ui/frmTestOptions.h"
#include "conditions/ui/frmValidate.h"
#include "planning/ResourcePlan.h"
#include "planning/ui/frmPlanning.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "references/AgentScript.h"
#include "references/References.h"
#include "references/ui/ProjectAssistant.h"
#include "references/ui/frmBrowser.h"
#include "references/ui/frmReferences.h"
#include "runtime/AppSettings.h"
#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Platform.h"
#include "runtime/Prompter.h"
#include "runtime/RandomSource.h"
#include "runtime/Registry.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/ui/EditingWindow.h"
#include "runtime/ui/WindowOwners.h"
#include "runtime/ui/Printable.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/ProjectViewOpeners.h"
#include "shell/Autopilot.h"
#include "shell/SessionFile.h"
#include "shell/StaffingMatchesPlan.h"
#include "shell/WeekToRun.h"
#include "shell/ui/AppScriptHost.h"
#include "shell/ui/SessionFolder.h"
#include "shell/ui/WaitCursor.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmGotoWeek.h"
#include "shell/ui/frmHelp.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmSplash.h"
#include "shell/ui/frmWorkWeek.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "views/ui/frmBarChart.h"
#include "views/ui/frmNetwork.h"
#include "views/ui/frmReports.h"
#include "workforce/Resources.h"

namespace qm {

namespace {

const char* const kModule = "frmApp";
const QString kAppTitle = "Quillmarsh";

QString SessionsRoot() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Sessions"; }

const char* const kSessionFilter = "Quillmarsh files (*.qlf)|*.qlf";
const char* const kPlanFilter = "Quillmarsh files (*.pln)|*.pln";

// The child windows keep the learner's unfinished cell edits in their editors until told: the
// toolbar, the menus and modal windows leave them active.
void CommitOpenEdits(const QMdiArea& area) {
    for (QMdiSubWindow* child : area.subWindowList())
        if (auto* window = dynamic_cast<EditingWindow*>(child->widget())) window->CommitOpenEdits();
}

}  // namespace

frmApp::frmApp(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)), menus_(*this) {
    setObjectName("frmApp");
    setWindowTitle(kAppTitle);
    mdiArea_->setObjectName("mdiArea");
    setCentralWidget(mdiArea_);
    // A child window reaching past the area can be scrolled into view.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No context menu that hides the toolbar: only the Tools item does, keeping its caption right.
    setContextMenuPolicy(Qt::PreventContextMenu);
    resize(960, 680);
    // The dialogs' picture buttons open the schedule views and the profile page modally over themselves.
    ViewOpeners().network = ShowNetworkDiagram;
    ViewOpeners().barChart = ShowBarChart;
    ViewOpeners().browser = ShowBrowser;
    ConnectCommands();
    // The desktop session ends: no question, no window bookkeeping, but the session is saved.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        closedBySystem_ = true;
        Trap(kModule, "MDIForm_QueryUnload", [&] { Autosave(); });
    });
    InstallShellServices(this);
    KeepDialogsWithinReach();
}

frmApp::~frmApp() {
    // A splash still open goes with this window: no character to load then.
    if (splash_) disconnect(splash_, nullptr, this, nullptr);
    if (&CurrentShellServices() == this) InstallShellServices(nullptr);
    SetProject(nullptr);
}

void frmApp::ConnectCommands() {
    // Every command that reaches the model runs under the central error handler.
    auto command = [this](QAction* action, const char* procedure, auto handler) {
        connect(action, &QAction::triggered, this, [this, procedure, handler] { Trap(kModule, procedure, [&] { (this->*handler)(); }); });
    };
    const AppMenus& m = menus_;
    command(m.mnuSaveItem, "mnuSaveItem_Click", &frmApp::mnuSaveItem_Click);
    connect(m.mnuPageSetupItem, &QAction::triggered, this,
            [this] { Trap(kModule, "mnuPageSetupItem_Click", [&] { ShowPrinterSetup(this); }); });
    command(m.mnuPrintItem, "mnuPrintItem_Click", &frmApp::mnuPrintItem_Click);
    connect(m.mnuExitItem, &QAction::triggered, this, &QWidget::close);
    // Cut, Copy and Paste have no action of their own.

    connect(m.mnuWindowCascade, &QAction::triggered, this, &frmApp::CascadeChildren);
    connect(m.mnuWindowTileHorizontal, &QAction::triggered, this, [this] { TileChildren(Qt::Horizontal); });
    connect(m.mnuWindowTileVertical, &QAction::triggered, this, [this] { TileChildren(Qt::Vertical); });
    connect(m.mnuWindowArrangeIcons, &QAction::triggered, this, &frmApp::ArrangeIcons);
    connect(m.mnuWindow, &QMenu::aboutToShow, this, &frmApp::ListChildWindows);

    command(m.mnuHideShowToolbarItem, "mnuHideShowToolbarItem_Click", &frmApp::mnuHideShowToolbarItem_Click);
    command(m.mnuHideShowAssistantItem, "mnuHideShowAssistantItem_Click", &frmApp::mnuHideShowAssistantItem_Click);
    // The Tools items and the toolbar buttons of the same key run the same command.
    struct Tool {
        QAction* item;
        const char* key;
        const char* procedure;
        void (frmApp::*handler)();
    };
    const Tool tools[] = {
        {m.mnuReferencesItem, "References", "mnuReferencesItem_Click", &frmApp::ReferencesBtnClick},
        {m.mnuPlanningItem, "Planning", "mnuPlanningItem_Click", &frmApp::PlanningBtnClick},
        {m.mnuStaffingItem, "Staffing", "mnuStaffingItem_Click", &frmApp::StaffingBtnClick},
        {m.mnuTeamInteractionItem, "Team Interaction", "mnuTeamInteractionItem_Click", &frmApp::TeamInteractionBtnClick},
        {m.mnuStakeholdersItem, "Stakeholders", "mnuStakeholdersItem_Click", &frmApp::StakeholdersBtnClick},
        {m.mnuReportsItem, "Reports", "mnuReportsItem_Click", &frmApp::ReportsBtnClick},
        {m.mnuWorkWeekItem, "Work Week", "mnuWorkWeekItem_Click", &frmApp::WorkWeekBtnClick},
    };
    for (const Tool& tool : tools) {
        command(tool.item, tool.procedure, tool.handler);
        command(m.Button(tool.key), "tlbApp_ButtonClick", tool.handler);
    }

    // The administrator's commands, each named after its menu item.
    struct Command {
        QAction* item;
        const char* procedure;
        void (frmApp::*handler)();
    };
    const Command admin[] = {
        {m.mnuLoginItem, "mnuLoginItem_Click", &frmApp::mnuLoginItem_Click},
        {m.mnuDatabaseItem, "mnuDatabaseItem_Click", &frmApp::mnuDatabaseItem_Click},
        {m.mnuSessionOpenItem, "mnuSessionOpenItem_Click", &frmApp::mnuSessionOpenItem_Click},
        {m.mnuSessionSaveItem, "mnuSessionSaveItem_Click", &frmApp::mnuSessionSaveItem_Click},
        {m.mnuSessionRestartItem, "mnuSessionRestartItem_Click", &frmApp::mnuSessionRestartItem_Click},
        {m.mnuSettingsItem, "mnuSettingsItem_Click", &frmApp::mnuSettingsItem_Click},
        {m.mnuTestingOptions, "mnuTestingOptions_Click", &frmApp::mnuTestingOptions_Click},
        {m.mnuTestingGotoWeek, "mnuTestingGotoWeek_Click", &frmApp::mnuTestingGotoWeek_Click},
        {m.mnuTestingExportPlan, "mnuTestingExportPlan_Click", &frmApp::mnuTestingExportPlan_Click},
        {m.mnuTestingImportPlan, "mnuTestingImportPlan_Click", &frmApp::mnuTestingImportPlan_Click},
        {m.mnuValidateItem, "mnuValidateItem_Click", &frmApp::mnuValidateItem_Click},
        {m.mnuAboutItem, "mnuAboutItem_Click", &frmApp::mnuAboutItem_Click},
    };
    for (const Command& c : admin) command(c.item, c.procedure, c.handler);
    connect(m.mnuAppHelpItem, &QAction::triggered, this,
            [this] { Trap(kModule, "mnuAppHelpItem_Click", [&] { frmHelp::Open(*this); }); });
}

// --- Start-up ---

void frmApp::Start() {
    Trap(kModule, "MDIForm_Load", [&] {
        // A "Database" setting naming a file that is gone falls back to the default scenario,
        // before the splash can start the first session.
        const std::string database = GetAppRegKeyValue("Database", "");
        if (!database.empty() && !QFileInfo::exists(QString::fromStdString(ToSlashPath(database))))
            SaveAppRegKeyValue("Database", DBDefault());
        splash_ = new frmSplash(this);
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        connect(splash_, &frmSplash::Load, this, &frmApp::OnSplashLoad);
        // The character comes however the splash goes, played to its end or closed early.
        connect(splash_, &QObject::destroyed, this, &frmApp::OnSplashUnload);
        splash_->show();
    });
}

void frmApp::OnSplashLoad() {
    Trap(kModule, "Splash_Load", [&] {
        // The whole screen for the child windows, as an MDI frame opens.
        showMaximized();
        if (splash_) splash_->raise();
        Random().Randomize(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
        Init();
        NewSession();
    });
}

void frmApp::OnSplashUnload() {
    Trap(kModule, "Splash_Unload", [&] { Assistant().Load(*menus_.tlbApp); });
}

void frmApp::Init() {
    sessionFolderName_ = NewSessionFolder(SessionsRoot(), QDateTime::currentDateTime());
}

QString frmApp::SessionFolder() const { return SessionsRoot() + "/" + sessionFolderName_; }

void frmApp::NewSession() {
    SetWeekCaptions(1);
    EnableTools(true);
    bool staffing = true;
    // A scenario without the setting leaves staffing enabled.
    try {
        std::vector<ScenarioRow> rows = OpenScenarioDatabase()->ReadWhere("Configuration", "Name", Variant("Default"));
        if (!rows.empty() && rows.front().HasField("EnableStaffing")) staffing = rows.front()["EnableStaffing"].ToBool();
    } catch (const std::exception&) {
    }
    EnableStaffing(staffing);
    Settings()->SetEnableStaffing(staffing);
    history_.clear();
    auto project = std::make_shared<qm::Project>();
    SetProject(project);
    projectLoaded_ = Trap("Project", "Load", [&] { project->Load(); });
    Settings()->SetDifficulty(5);
    EnableWindowTools(projectLoaded_);
    if (projectLoaded_) {
        RestoreWindows();
    } else {
        // A load that stopped part-way leaves a project without some of its parts (the worker
        // pool, the plans, the library): every tool that works on it stays off, as staffing
        // does when switched off, and no window shows it.
        EnableTools(false);
        mdiArea_->closeAllSubWindows();
    }
}

void frmApp::RequireLoadedProject() const {
    if (project_ && !projectLoaded_)
        Raise(ErrorNumber::ObjectNotSet, kModule,
              "No scenario is loaded, so there is no project to work on: the scenario failed to load when "
              "this session began.");
}

void frmApp::SetProject(std::shared_ptr<qm::Project> project) {
    // The weekly windows a script opened show the session that ends: their OK would store there.
    // The script ends with them, or without: it would open its windows on the new session.
    EndScriptWithItsSession();
    if (project_) {
        project_->Events().Status.Disconnect(statusToken_);
        project_->Events().Complete.Disconnect(completeToken_);
    }
    project_ = std::move(project);
    if (!project_) return;
    statusToken_ = project_->Events().Status.Connect([this](const std::string& text) { history_ += text + "\r\n"; });
    completeToken_ = project_->Events().Complete.Connect([this] { EnableTools(false); });
    SetCurrentProject(project_);
}

std::shared_ptr<AppSettings> frmApp::Settings() {
    if (!settings_) {
        settings_ = std::make_shared<AppSettings>();
        SetCurrentSettings(settings_);
    }
    return settings_;
}

// --- Child windows ---

void frmApp::RestoreWindows() {
    // Each window comes back even where one before it raises: the first fault is told once every
    // window stands.
    RunEach(
        // Open references and planning windows are bound to the session too, whatever the registry recorded.
        [&] { if (referencesWindow_ || GetAppRegKeyValue("ReferencesOpen", "0") == "1") ReferencesBtnClick(); },
        [&] { if (GetAppRegKeyValue("PlanningOpen", "0") == "1" || FindPlanning(*mdiArea_)) PlanningBtnClick(); },
        [&] { if (GetAppRegKeyValue("ReportsOpen", "1") == "1") ReportsBtnClick(); },
        [&] {
            const QString active = QString::fromStdString(GetAppRegKeyValue("ActiveForm", kAppTitle.toStdString()));
            if (active == kAppTitle) return;
            for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
                if (child->windowTitle() != active) continue;
                child->hide();
                child->show();
                mdiArea_->setActiveSubWindow(child);
            }
        });
}

void frmApp::SaveMDIChildSettings() {
    for (const char* name : {"ReferencesOpen", "PlanningOpen", "ReportsOpen"}) SaveAppRegKeyValue(name, "0");
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
        SaveAppRegKeyValue("ActiveForm", active->windowTitle().toStdString());
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        if (child->isVisible() && child->windowTitle() != kAppTitle)
            SaveAppRegKeyValue(child->windowTitle().toStdString() + "Open", "1");
}

void frmApp::ReferencesBtnClick() {
    if (!project_) return;
    RequireLoadedProject();
    if (!referencesWindow_) referencesWindow_ = frmReferences::Load(*mdiArea_);
    referencesWindow_->SetProject(project_);
    auto* window = qobject_cast<QMdiSubWindow*>(referencesWindow_->parentWidget());
    window->hide();
    window->show();
    mdiArea_->setActiveSubWindow(window);
    referencesWindow_->GetPreferences();
}

void frmApp::PlanningBtnClick() {
    RequireLoadedProject();
    if (project_) ShowPlanning(*mdiArea_, project_);
}
void frmApp::StaffingBtnClick() { ShowWeeklyDialog(WeeklyDialogs::Staffing); }
void frmApp::TeamInteractionBtnClick() { ShowWeeklyDialog(WeeklyDialogs::TeamInteraction); }
void frmApp::StakeholdersBtnClick() { ShowWeeklyDialog(WeeklyDialogs::Stakeholders); }

// A window of the kind a script opened is the one shown: two windows on the same choices would
// each store over what the other stored.
void frmApp::ShowWeeklyDialog(WeeklyDialogs::Kind kind) {
    RequireLoadedProject();
    if (project_) dialogs_.ShowModal(kind, project_);
}
void frmApp::ReportsBtnClick() {
    if (!project_) return;
    RequireLoadedProject();
    frmReports& reports = frmReports::Load(*mdiArea_);
    reports.SetProject(project_);
    reports.SetHistory(history_);
    reports.ShowInFront();
    reports.GetPreferences();
}

void frmApp::ShowToolbar() {
    if (!menus_.tlbApp->isVisible()) mnuHideShowToolbarItem_Click();
}

void frmApp::EnableTools(bool enable) {
    for (const char* key : {"Staffing", "Team Interaction", "Stakeholders", "Work Week"})
        menus_.Button(key)->setEnabled(enable);
    for (QAction* item : {menus_.mnuStaffingItem, menus_.mnuTeamInteractionItem, menus_.mnuStakeholdersItem,
                          menus_.mnuWorkWeekItem})
        item->setEnabled(enable);
}

void frmApp::EnableWindowTools(bool enable) {
    for (const char* key : {"References", "Planning", "Reports"}) menus_.Button(key)->setEnabled(enable);
    for (QAction* item : {menus_.mnuReferencesItem, menus_.mnuPlanningItem, menus_.mnuReportsItem}) item->setEnabled(enable);
}

void frmApp::EnableStaffing(bool enable) {
    menus_.Button("Staffing")->setEnabled(enable);
    menus_.mnuStaffingItem->setEnabled(enable);
}

// A finished project keeps its weekly tools off, staffing among them whatever the setting says.
void frmApp::EnableProjectTools() {
    const bool running = project_->PercentComplete() < 100;
    EnableTools(running);
    EnableStaffing(running && Settings()->EnableStaffing());
}

void frmApp::SetWeekCaptions(int week) {
    menus_.Button("Work Week")->setText(QString("Work Week %1").arg(week));
    menus_.mnuWorkWeekItem->setText(QString("&Work Week %1").arg(week));
}

// --- Sessions ---

bool frmApp::SaveSession(const std::string& fileName, Archive::OnFileError onError) {
    CommitOpenEdits(*mdiArea_);
    return WriteSessionFile(fileName, *Settings(), *project_, history_, onError);
}

bool frmApp::Autosave() {
    // Closed before the first session was built, or its scenario load stopped: such a project holds
    // nothing of the learner's, and the last autosave that did stays the one recorded.
    if (!project_ || !projectLoaded_) return true;
    // A session folder removed while the program runs is made again: else every later week
    // would ask to retry a save that cannot succeed.
    QDir().mkpath(SessionFolder());
    const std::string name =
        (SessionFolder() + QString("/Week %1.qlf").arg(WeekToRun(*project_))).toStdString();
    // Recorded only once the file is really there.
    const bool saved = SaveSession(name);
    if (saved) SaveAppRegKeyValue("SessionFile", name);
    if (Settings()->BackupToFloppy()) WriteBackupCopy();
    return saved;
}

// The backup folder is created when it is missing. A copy that cannot be written is reported
// the first time only: later autosaves try it without asking and skip it while it still fails,
// until a copy is written or the settings, opened again, check the place anew.
void frmApp::WriteBackupCopy() {
    const QString file = BackupFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    WaitCursor hourglass;
    try {
        backupFailed_ = !SaveSession(file.toStdString(),
                                     backupFailed_ ? Archive::OnFileError::GiveUp : Archive::OnFileError::Ask);
    } catch (...) {
        const bool reported = backupFailed_;
        backupFailed_ = true;
        if (!reported) throw;
    }
}

QString frmApp::BackupFile() {
    const std::string folder = GetAppRegKeyValue(
        "BackupFolder", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
    return QString::fromStdString(ToSlashPath(folder)) + "/backup.qlf";
}

void frmApp::OpenSession(const std::string& fileName) {
    // Read into a new session first: a damaged file raises, and the current session stays.
    std::optional<SessionContents> session = ReadSessionFile(fileName);
    if (!session) return;
    frmReports::Unload(*mdiArea_);
    settings_ = session->settings;
    SetProject(session->project);
    projectLoaded_ = true;
    history_ = session->history;
    SetWeekCaptions(WeekToRun(*project_));
    EnableProjectTools();
    EnableWindowTools(true);
    // A total the budget cannot hold (a session saved before the amounts were bounded) is told
    // once, here; the session opens all the same, and its windows show it.
    if (const std::string unheld = UnheldBudgetTotal(*project_); !unheld.empty())
        Platform().prompter->MessageBox(unheld, MsgButtons::OK, MsgIcon::Exclamation, "Budget");
    RestoreWindows();
}

void frmApp::mnuSessionOpenItem_Click() {
    const FileRequest request{.save = false, .title = "Open", .defaultExt = "qlf",
                              .initialFolder = SessionFolder().toStdString(), .fileName = "*.qlf",
                              .filter = kSessionFilter};
    if (std::optional<std::string> file = Platform().prompter->ChooseFile(request)) OpenSession(*file);
}

void frmApp::mnuSaveItem_Click() {
    RequireLoadedProject();
    Autosave();
}

void frmApp::mnuSessionSaveItem_Click() {
    RequireLoadedProject();
    const FileRequest request{.save = true, .title = "Save As", .defaultExt = "qlf",
                              .initialFolder = SessionFolder().toStdString(), .fileName = "untitled",
                              .filter = kSessionFilter};
    if (std::optional<std::string> file = Platform().prompter->ChooseFile(request)) SaveSession(*file);
}

void frmApp::mnuSessionRestartItem_Click() {
    frmReports::Unload(*mdiArea_);
    Init();
    NewSession();
}

void frmApp::mnuDatabaseItem_Click() {
    const FileRequest request{.save = false, .title = "Database", .defaultExt = "db",
                              .initialFolder = Platform().programFolder + "/Data/", .fileName = "*.db",
                              .filter = "Quillmarsh database files (*.db)|*.db"};
    std::optional<std::string> file = Platform().prompter->ChooseFile(request);
    if (!file) return;
    SaveAppRegKeyValue("Database", *file);
    mnuSessionRestartItem_Click();
}

// --- Work week ---

bool frmApp::Ask(const std::string& question, const std::string& title) {
    if (assistant_ && assistant_->IsVisible()) return AskInBalloon("GetAttention", question);
    return Platform().prompter->MessageBox(question, MsgButtons::YesNo, MsgIcon::Information, title) == MsgResult::Yes;
}

void frmApp::Autopilot() { qm::Autopilot(*Settings(), *project_); }

void frmApp::WorkWeekBtnClick() {
    if (!project_) return;
    RequireLoadedProject();
    CommitOpenEdits(*mdiArea_);
    const int16_t week = WeekToRun(*project_);
    const std::string weekText = std::to_string(week);
    if (project_->References()->AreUnreadInboxItems() &&
        !Ask("There are one or more unread items in your inbox.\r\n\r\nAre you sure you want to work week " +
                 weekText + " before reading these items?",
             "Unread Inbox Items")) {
        ReferencesBtnClick();
        if (referencesWindow_) referencesWindow_->ShowNode("Inbox");
        return;
    }
    if (week == 1 && project_->WBS() && project_->WBS()->AreUnplannedItems() &&
        !Ask("You have not completed your project budget plan.\r\n\r\nAre you sure you want to work week " +
                 weekText + " before completing your planning?",
             "Budget Plan")) {
        PlanningBtnClick();
        return;
    }
    if (!Settings()->Autopilot() && !StaffingMatchesPlan(*project_, week) &&
        !Ask("The staffing actions you have made for this week do not match your resource plan.\r\n\r\n"
             "Are you sure you want to work week " +
                 weekText + " before completing your staffing actions?",
             "Resource Planning")) {
        StaffingBtnClick();
        return;
    }
    bool weekCompleted = false;
    RunWeekCommand([&] {
        Autopilot();
        if (Settings()->Autosave()) Autosave();
        weekCompleted = RunOneWeek([&] {
            frmWorkWeek workWeek(this);
            workWeek.SetProject(project_);
            workWeek.exec();
            return workWeek.WeekCompleted();
        });
        if (!weekCompleted) return;
        SetWeekCaptions(week + 1);
        if (Settings()->Autosave()) Autosave();
    });
    if (weekCompleted && project_->References()->AreUnreadInboxItems())
        PlayScript("inbox" + std::to_string(static_cast<int>(3 * Random().Next()) + 1) + ".txt");
}

// Windows a script left open would otherwise write last week's choices, and a script playing on
// would open and switch windows while the weeks run. A script whose windows close here would
// reach for them when it plays on: it ends instead, which also leaves the way free for the
// script the week starts.
void frmApp::RunWeekCommand(const std::function<void()>& command) {
    CloseScriptWindowsAndTheirScript();
    HoldScripts();
    try {
        command();
    } catch (...) {
        ResumeScripts();
        throw;
    }
    ResumeScripts();
}

bool frmApp::RunOneWeek(const std::function<bool()>& run) {
    const size_t historyAtWeekStart = history_.size();
    bool completed = false;
    try {
        completed = run();
    } catch (...) {
        DropFailedWeek(historyAtWeekStart);
        throw;
    }
    if (!project_->StopReason().empty()) {
        // The week was undone and the project ended: the reason takes the week's lines' place,
        // and the tools stay off.
        history_.resize(historyAtWeekStart);
        history_ += project_->StopReason() + "\r\n";
        if (frmReports* reports = frmReports::Loaded(*mdiArea_)) reports->SetHistory(history_);
        return false;
    }
    if (!completed) DropFailedWeek(historyAtWeekStart);
    return completed;
}

// The failed week was undone: its status lines go too, also from an open reports window, and
// the tools are as before it (a completion within the week disabled them).
void frmApp::DropFailedWeek(size_t historyAtWeekStart) {
    history_.resize(historyAtWeekStart);
    if (frmReports* reports = frmReports::Loaded(*mdiArea_)) reports->SetHistory(history_);
    EnableProjectTools();
}

// --- Other commands ---

void frmApp::mnuPrintItem_Click() {
    // Only a printable child window can be printed; asking the main window itself is an error.
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    CommitOpenEdits(*mdiArea_);
    auto* printable = active ? dynamic_cast<Printable*>(active->widget()) : nullptr;
    if (!printable) Raise(438, kModule, "Object doesn't support this property or method");
    if (ShowPrinter(this, 0, printable)) printable->PrintDocument();
}

void frmApp::mnuHideShowToolbarItem_Click() {
    const bool visible = menus_.tlbApp->isVisible();
    menus_.mnuHideShowToolbarItem->setText(visible ? "Show &Toolbar" : "Hide &Toolbar");
    menus_.tlbApp->setVisible(!visible);
}

void frmApp::mnuLoginItem_Click() {
    bool admin = false;
    if (menus_.mnuLoginItem->text() == "Login...") {
        if (!login_) login_ = new frmLogin(Settings(), this);
        login_->SetSettings(Settings());
        login_->exec();
        if (login_->LoginSucceeded()) {
            menus_.mnuLoginItem->setText("Logout");
            admin = true;
        }
    } else {
        menus_.mnuLoginItem->setText("Login...");
    }
    for (QAction* item : {menus_.mnuDatabaseItem, menus_.mnuSettingsItem, menus_.mnuSessionItem->menuAction(),
                          menus_.mnuTestingItem->menuAction(), menus_.mnuValidateItem})
        item->setEnabled(admin);
}

void frmApp::mnuSettingsItem_Click() {
    frmSettings dialog(*Settings(), BackupFile(), this);
    dialog.exec();
    // The settings checked the backup place as they opened or as it was ticked: only a failure
    // reported there keeps the copy from asking.
    backupFailed_ = dialog.BackupPlaceFailed();
}

void frmApp::mnuTestingOptions_Click() {
    frmTestOptions dialog(*Settings(), this);
    dialog.exec();
}

void frmApp::mnuTestingGotoWeek_Click() {
    if (!project_) return;
    RequireLoadedProject();
    CommitOpenEdits(*mdiArea_);
    const std::optional<int16_t> week = AskGotoWeek(this, *project_);
    if (!week) return;
    GotoWeekHooks hooks{[this] { Autopilot(); }, [this] { return Autosave(); },
                        [this](int16_t next) { menus_.Button("Work Week")->setText(QString("Work Week %1").arg(next)); },
                        [this] {
                            RunOneWeek([this] {
                                project_->RunWeek();
                                return true;
                            });
                        }};
    RunWeekCommand([&] { RunToWeek(this, *project_, *Settings(), std::move(hooks), *week); });
    SetWeekCaptions(WeekToRun(*project_));
}

// The plan commands: a cancelled file dialog ends them; a plan file that cannot be written or
// read is reported by the error handler, naming the file and the damaged line.
void frmApp::mnuTestingExportPlan_Click() {
    if (!project_) return;
    RequireLoadedProject();
    if (!project_->ResourcePlan()) return;
    const FileRequest request{.save = true, .title = "Export Plan", .defaultExt = "pln",
                              .initialFolder = Platform().programFolder, .fileName = "untitled", .filter = kPlanFilter};
    CommitOpenEdits(*mdiArea_);
    if (std::optional<std::string> file = Platform().prompter->ChooseFile(request))
        project_->ResourcePlan()->Export(*file);
}

void frmApp::mnuTestingImportPlan_Click() {
    if (!project_) return;
    RequireLoadedProject();
    if (!project_->ResourcePlan() || !project_->Skills()) return;
    const FileRequest request{.save = false, .title = "Import Plan", .defaultExt = "pln",
                              .initialFolder = Platform().programFolder, .fileName = "*.pln", .filter = kPlanFilter};
    // An open edit belongs to the plan row it was made on: it goes into the plan before the
    // import replaces the rows, not into the imported row that takes its place.
    CommitOpenEdits(*mdiArea_);
    std::optional<std::string> file = Platform().prompter->ChooseFile(request);
    if (!file) return;
    // A plan has rows and cells for workers and tasks that join later, as the scenario's own does.
    if (project_->ResourcePlan()->Import(*file, *project_, project_->PlanNames())) RestoreWindows();
}

void frmApp::mnuValidateItem_Click() {
    frmValidate window(this);
    window.SetProject(project_.get());
    window.Validate();
    window.exec();
}

void frmApp::mnuAboutItem_Click() {
    frmAbout about(this);
    about.exec();
}

// The windows step down and right by a title bar's height, the active one in front; each keeps
// its size, cut to what the area leaves it right of and below its place.
void frmApp::CascadeChildren() {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (child->isVisible() && !child->isMinimized()) children << child;
    const QRect area = mdiArea_->viewport()->rect();
    QPoint place(0, 0);
    for (QMdiSubWindow* child : children) {
        child->showNormal();
        const QSize room(area.width() - place.x(), area.height() - place.y());
        child->setGeometry(QRect(place, child->size().boundedTo(room)));
        child->raise();
        const int step = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
        place += QPoint(step, step);
        // Far down the area the steps begin again at its corner.
        if (place.x() > area.width() / 2 || place.y() > area.height() / 2) place = QPoint(0, 0);
    }
}

void frmApp::TileChildren(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        if (child->isVisible() && !child->isMinimized()) children << child;
    if (children.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        children[i]->showNormal();
        if (orientation == Qt::Horizontal)
            children[i]->setGeometry(0, area.height() * i / count, area.width(), area.height() / count);
        else
            children[i]->setGeometry(area.width() * i / count, 0, area.width() / count, area.height());
    }
}

void frmApp::ArrangeIcons() {
    int x = 0;
    const int bottom = mdiArea_->viewport()->height();
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        if (!child->isMinimized()) continue;
        child->move(x, bottom - child->height());
        x += child->width();
    }
}

void frmApp::ListChildWindows() {
    QMenu* menu = menus_.mnuWindow;
    for (QAction* action : menu->actions())
        if (action->property("childWindow").toBool()) menu->removeAction(action), action->deleteLater();
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
    if (children.isEmpty()) return;
    menu->addSeparator()->setProperty("childWindow", true);
    for (QMdiSubWindow* child : children) {
        QAction* action = menu->addAction(child->windowTitle());
        action->setProperty("childWindow", true);
        action->setCheckable(true);
        action->setChecked(child == mdiArea_->activeSubWindow());
        connect(action, &QAction::triggered, mdiArea_, [this, child] { mdiArea_->setActiveSubWindow(child); });
    }
}

// --- Exit ---

void frmApp::closeEvent(QCloseEvent* event) {
    if (closedBySystem_) {
        EndScript();
        event->accept();
        return;  // saved when the system asked
    }
    bool confirmed = false;
    Trap(kModule, "MDIForm_QueryUnload", [&] {
        const std::string question = "Are you sure you want to exit the application?";
        if (assistant_ && assistant_->IsVisible())
            confirmed = AskInBalloon("Sad", question);
        else
            confirmed = Platform().prompter->MessageBox(question, MsgButtons::OKCancel, MsgIcon::None,
                                                        "Exit Quillmarsh") == MsgResult::OK;
        if (confirmed) SaveMDIChildSettings();
    });
    if (confirmed) {
        EndScript();
        if (frmHelp* help = frmHelp::Find(*this)) help->close();
        event->accept();
    } else {
        event->ignore();
    }
    // The session is written whatever the answer.
    Trap(kModule, "MDIForm_QueryUnload", [&] { Autosave(); });
}

}  // namespace qm
