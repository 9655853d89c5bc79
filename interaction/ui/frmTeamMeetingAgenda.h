#pragma once

#include <memory>

#include "interaction/ui/DayGridDialog.h"

class QCheckBox;

namespace qm {

class TeamMeeting;

// "Meeting Agenda : day": the team meeting of one weekday, up to eight agenda items (topic,
// duration, feedback) and whether it recurs in later weeks. OK writes the agenda into the
// meeting handed in when it fits the hours left that day; otherwise it says so under
// "Team Meeting" and the dialog stays open.
class frmTeamMeetingAgenda : public DayGridDialog {
    Q_OBJECT
public:
    explicit frmTeamMeetingAgenda(QWidget* parent = nullptr);

    // The most hours the agenda may take (8 until set).
    void SetDurationLimit(double hours) { limit_ = hours; }
    // The meeting edited: shown now, written only by a successful OK.
    void SetTeamMeeting(std::shared_ptr<TeamMeeting> meeting);

    QCheckBox* Recurring() const { return ckbRecurring; }

private:
    void OKButton_Click() override;

    QCheckBox* ckbRecurring;
    std::shared_ptr<TeamMeeting> target_;
    double limit_ = 8.0;
};

}  // namespace qm
