#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/Event.h"

class QProgressBar;

namespace qm {

class AppSettings;
class Project;

// What the main window does around each week of an unattended run.
struct GotoWeekHooks {
    std::function<void()> autopilot;              // applies the resource plan (acts only when on)
    // Saves the session into the session folder; false when the save could not be made and the
    // learner cancelled it, which ends the run after the week as Cancel does.
    std::function<bool()> autosave;
    std::function<void(int16_t week)> weekCaption;  // shows the week to run next
    std::function<void()> runWeek;                // runs the week (the project's RunWeek when none)
};

// The progress window of an unattended run: from its first showing it runs weeks until the
// target week, the end of the project or Cancel, counting days on its bar, then closes itself.
// Cancel (and the close box, and a cancelled save) lets the week being run finish, with its
// autosaves, and ends the run.
class frmGotoWeek : public QDialog {
    Q_OBJECT
public:
    frmGotoWeek(Project& project, const AppSettings& settings, GotoWeekHooks hooks, QWidget* parent = nullptr);
    ~frmGotoWeek() override;

    // The target week; sets the bar's range from the current week to it and the caption.
    void SetWeek(int16_t week);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunWeeks();
    // Saves when the settings say so; a cancelled save ends the run.
    void Autosave();

    Project& project_;
    const AppSettings& settings_;
    GotoWeekHooks hooks_;
    QProgressBar* pbStatus;
    Event<int16_t>::Token progressToken_ = 0;
    int16_t week_ = 0;
    bool activated_ = false;
    bool cancelled_ = false;
    bool running_ = false;
};

// The Testing menu's "Goto Week#" asks for the week to run up to; none when the learner cancels.
std::optional<int16_t> AskGotoWeek(QWidget* owner, const Project& project);
// Then runs up to that week in the progress window, which closes itself after the weeks.
void RunToWeek(QWidget* owner, Project& project, const AppSettings& settings, GotoWeekHooks hooks, int16_t week);

}  // namespace qm
