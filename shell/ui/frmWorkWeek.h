#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "runtime/Event.h"

class QProgressBar;
class QPushButton;
class QTextEdit;

namespace qm {

class Project;

// Runs one work week of the project on its first activation, showing the week's status text
// the moment it is produced and its progress. It cannot be closed while the week runs, and can
// print the status text afterwards.
class frmWorkWeek : public QDialog {
    Q_OBJECT

public:
    explicit frmWorkWeek(QWidget* owner = nullptr);
    ~frmWorkWeek() override;

    // Binds the window to the project's status and progress, and captions it with the week
    // (CalendarTime / 5 + 1, unrounded).
    void SetProject(std::shared_ptr<Project> project);
    // A text holding the code-0 character anywhere empties the status text; any other is
    // appended as a line.
    void PostToHistory(const std::string& text);
    // Escape and the like close the window only once the week has run.
    void reject() override;
    // The week ran to its end; false before it ran and after it failed (and was undone).
    bool WeekCompleted() const { return weekCompleted_; }

signals:
    // The week has run and the buttons are enabled again.
    void WeekDone();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunWeekOnce();
    void Print();
    void Unbind();

    // Set before the child widgets below are made: making them sends events to event().
    bool activated_ = false;
    bool weekCompleted_ = false;
    QTextEdit* txtHistory_;
    QProgressBar* pbStatus_;
    QPushButton* OKButton_;
    QPushButton* btnPrint_;
    std::shared_ptr<Project> project_;
    Event<const std::string&>::Token statusToken_ = 0;
    Event<int16_t>::Token progressToken_ = 0;
};

}  // namespace qm
