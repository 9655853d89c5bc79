#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "runtime/Event.h"

class QProgressBar;

namespace qm {

class AppSettings;
class Project;

// What the main window does around each week of an unattended run.
struct GotoWeekHooks {
    std::function<void()> autopilot;              // applies the resource plan (acts only when on)
    std::function<void()> autosave;               // saves the session into the session folder
    std::function<void(int16_t week)> weekCaption;  // shows the week to run next
};

// The progress window of an unattended run: from its first showing it runs weeks until the
// target week, the end of the project or Cancel, counting days on its bar, then closes itself.
// Cancel (and the close box) lets the week being run finish, with its autosaves.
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

// The Testing menu's "Goto Week#": asks for the week, then runs up to it in the progress window.
// True when weeks were asked for (the caller then brings its week captions up to date).
bool GotoWeek(QWidget* owner, Project& project, const AppSettings& settings, GotoWeekHooks hooks);

}  // namespace qm
