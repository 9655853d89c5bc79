#include <gtest/gtest.h>

#include <memory>

#include "core/CurrentSession.h"
#include "core/Project.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Worker.h"
#include "workforce/WorkerModels.h"

namespace qm {
namespace {

// A worker who always comes to work and always skips the team meeting, in week 1 of the
// current project, which holds a meeting on Tuesday only.
class MissedMeetings : public ::testing::Test {
protected:
    MissedMeetings() {
        SetCurrentProject(project);
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(3);
        project->MeetingHistory()->Item(1)->GetTeamMeeting(2)->Add(item);
        worker.SetStatus(Worker::OnProject);
        worker.SetMorale(1);
        worker.SetEnergy(1);
        worker.SetAttendanceProbability(1);
        worker.SetMtgAttendanceProbability(0);
        worker.AttendanceHistory().AddNewWeek();
    }
    ~MissedMeetings() override { SetCurrentProject(nullptr); }

    // Days 0 to 4 are Monday to Friday of week 1.
    void Draw(int32_t weekday) {
        project->SetCalendarTime(static_cast<int16_t>(weekday - 1));
        WrkMdl_CalcAbsenteeism(worker);
    }

    std::shared_ptr<Project> project = std::make_shared<Project>();
    Worker worker;
};

TEST_F(MissedMeetings, CountOnlyOnDaysThatHaveAMeeting) {
    for (int32_t weekday = 1; weekday <= 5; ++weekday) {
        Draw(weekday);
        EXPECT_FALSE(worker.IsAbsent()) << weekday;
        EXPECT_TRUE(worker.IsAbsentMtg()) << weekday;  // the draw is made every day
    }
    EXPECT_EQ(worker.AttendanceHistory().NumMeetingsAbsent(1), 1);
    EXPECT_EQ(worker.AttendanceHistory().NumDaysAbsent(1), 0);
}

}  // namespace
}  // namespace qm
