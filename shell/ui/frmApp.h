#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "conditions/ShellServices.h"
#include "references/ScriptHost.h"
#include "runtime/Archive.h"
#include "runtime/Event.h"
#include "shell/ui/AppMenus.h"
#include "shell/ui/WeeklyDialogs.h"

class QMdiArea;

namespace qm {

class AgentScript;
class AppScriptHost;
class AppSettings;
class Project;
class ProjectAssistant;
class frmLogin;
class frmReferences;
class frmSplash;

// The program's main window: the MDI parent of the planning, reports and references windows.
// It owns the running session (settings, project, history text, this run's session folder),
// starts the program behind the splash, runs the work weeks, saves and opens sessions, and
// offers every command through its menus and toolbar. Every command that reaches the model runs
// under the central error handler.
class frmApp : public QMainWindow, public ShellServices {
    Q_OBJECT

public:
    explicit frmApp(QWidget* parent = nullptr);
    ~frmApp() override;

    // Repairs the "Database" setting and shows the splash; the splash's first activation then
    // shows this window and builds the first session.
    void Start();

    // The session's settings, created with their defaults on first use.
    std::shared_ptr<AppSettings> Settings();
    const std::shared_ptr<qm::Project>& Project() const { return project_; }
    // Every status line of the session, each followed by CR LF.
    const std::string& History() const { return history_; }
    // This run's session folder (full path).
    QString SessionFolder() const;

    void SaveMDIChildSettings();
    void ShowToolbar();
    // Starts the assistant script of that name in the scripts folder, unless one is playing.
    void PlayScript(const std::string& fileName) override;
    // The assistant character, created on first use; its figure appears on Load.
    ProjectAssistant& Assistant();
    // The playing script, if any. One that has ended stays until the next click on the
    // character, completed request or new script drops it.
    qm::AgentScript* AgentScript() const { return agentScript_.get(); }
    // The request the playing script waits for.
    AgentRequestId agentRequest_ = NoRequest;

    // Raises "No scenario is loaded" when the session's scenario load stopped part-way: the
    // project then lacks parts that every window and command working on it relies on.
    void RequireLoadedProject() const;

    // Window openers: each opens its window on the project or brings it to the front, and does
    // nothing without a project. Each raises as RequireLoadedProject does.
    void ReferencesBtnClick();
    void PlanningBtnClick();
    void StaffingBtnClick();
    void TeamInteractionBtnClick();
    void StakeholdersBtnClick();
    void ReportsBtnClick();

    // Applies the resource plan before a week when the settings' Autopilot is on.
    void Autopilot();
    // Checks the preparation and runs one week in the work-week window; with the Autosave setting
    // on, the session is saved before the week and after a completed one.
    void WorkWeekBtnClick();
    // Writes the session into the session folder under the current week's name; a session whose
    // scenario load stopped is not written. False when the file could not be written and the
    // learner cancelled its "File Error" question.
    bool Autosave();

    QMdiArea* MdiArea() const { return mdiArea_; }
    const AppMenus& Menus() const { return menus_; }
    // The open staffing, team interaction and stakeholder windows, one of each kind at most.
    WeeklyDialogs& Dialogs() { return dialogs_; }
    // The learner closed the window the playing script speaks of: the script moves on to its next
    // section, or to its conclusion when no section follows, as if the learner skipped ahead.
    void ScriptWindowClosed();
    // A script that was to play on while weeks ran, a modal window was open or the program was
    // minimised plays on, once none of them holds it any more.
    void PlayOnWhenFree();

    // The file of the floppy copy's stand-in: "backup.qlf" in the "BackupFolder" setting's
    // folder (the user's documents folder when unset).
    static QString BackupFile();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectCommands();
    void Init();
    void NewSession();
    void RestoreWindows();
    // The toolbar's and the Tools menu's staffing, team interaction and stakeholder commands.
    void ShowWeeklyDialog(WeeklyDialogs::Kind kind);
    void EnableTools(bool enable);
    // The tools that open the project's child windows: references, planning and reports.
    void EnableWindowTools(bool enable);
    void EnableStaffing(bool enable);
    // The weekly tools as the project's progress and the staffing setting allow.
    void EnableProjectTools();
    void SetWeekCaptions(int week);
    void SetProject(std::shared_ptr<qm::Project> project);
    bool SaveSession(const std::string& fileName, Archive::OnFileError onError = Archive::OnFileError::Ask);
    void WriteBackupCopy();
    void OpenSession(const std::string& fileName);
    // A yes/no question before a week; true on Yes.
    bool Ask(const std::string& question, const std::string& title);
    // Runs a command that runs weeks (Work Week, Go to week): the windows scripts opened close
    // as Cancel first, ending a script that was playing in them, and a playing script waits
    // until the command is over.
    void RunWeekCommand(const std::function<void()>& command);
    // Runs one week through `run`, which answers whether the week completed; a week that fails
    // (the project undoes it) takes its status lines out of the history again, and so does one
    // that stopped the project, leaving the reason. False unless the week ran.
    bool RunOneWeek(const std::function<bool()>& run);
    void DropFailedWeek(size_t historyAtWeekStart);

    void OnSplashLoad();
    void OnSplashUnload();
    // The assistant's hooks.
    void Agent1_Click();
    void Agent1_RequestComplete(AgentRequestId request);
    void Agent1_VisibilityChanged(bool visible);
    void mnuHideShowAssistantItem_Click();
    // A question in the character's balloon after an animation; true on Yes.
    bool AskInBalloon(const std::string& animation, const std::string& question);
    void DropEndedScript();
    // Help, put aside for the script, comes back once the script is over.
    void HelpBackOnceScriptEnded();
    // While weeks run, a modal window is open, the learner has put the program away or is in
    // another program, a script waits: it would open and close windows under them, or take the
    // keyboard from the program the learner types in.
    bool ScriptMustWait() const;
    // Plays the script on from where it stands; while it must wait, it plays on once it need not.
    void PlayScriptOn();
    void HoldScripts();
    void ResumeScripts();
    // The program is ending: the script stops where it is, its conclusion unplayed.
    void EndScript();
    // The windows the playing script works in were closed under it: it ends where it stands,
    // what it waits for stopped, and the character walks home.
    void EndScriptWithoutItsWindows();
    // Closes the weekly windows scripts opened, as Cancel; the script playing in them ends.
    void CloseScriptWindowsAndTheirScript();
    // The session ends: so does the script playing in it, with the windows it opened.
    void EndScriptWithItsSession();
    void mnuPrintItem_Click();
    void mnuHideShowToolbarItem_Click();
    void mnuLoginItem_Click();
    void mnuSettingsItem_Click();
    void mnuTestingOptions_Click();
    void mnuTestingGotoWeek_Click();
    void mnuTestingExportPlan_Click();
    void mnuTestingImportPlan_Click();
    void mnuValidateItem_Click();
    void mnuAboutItem_Click();
    void mnuDatabaseItem_Click();
    // File > Save and Session > Save As say why when the scenario load stopped.
    void mnuSaveItem_Click();
    void mnuSessionOpenItem_Click();
    void mnuSessionSaveItem_Click();
    void mnuSessionRestartItem_Click();
    void CascadeChildren();
    void TileChildren(Qt::Orientation orientation);
    void ArrangeIcons();
    void ListChildWindows();

    QMdiArea* mdiArea_;
    AppMenus menus_;
    WeeklyDialogs dialogs_{*this};
    QPointer<frmSplash> splash_;
    // The references window while it is open.
    QPointer<frmReferences> referencesWindow_;
    // Kept between logins, only hidden.
    frmLogin* login_ = nullptr;
    std::shared_ptr<AppSettings> settings_;
    std::shared_ptr<qm::Project> project_;
    // The project is whole: its scenario loaded to the end, or it was read from a session file.
    bool projectLoaded_ = false;
    Event<const std::string&>::Token statusToken_ = 0;
    Event<>::Token completeToken_ = 0;
    std::string history_;
    // The last backup copy, or the settings' check of its place, failed and was reported.
    bool backupFailed_ = false;
    QString sessionFolderName_;
    // The desktop session is ending: the window closes without asking.
    bool closedBySystem_ = false;
    ProjectAssistant* assistant_ = nullptr;
    std::unique_ptr<AppScriptHost> scriptHost_;
    std::unique_ptr<qm::AgentScript> agentScript_;
    // While weeks run the script is held; asked to play on meanwhile, or while it must wait
    // otherwise, it plays on after them.
    bool scriptsHeld_ = false;
    bool scriptPlaysOnWhenResumed_ = false;
};

}  // namespace qm
