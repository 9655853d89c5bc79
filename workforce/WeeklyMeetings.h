#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "runtime/Persistent.h"
#include "workforce/Conferences.h"
#include "workforce/TeamMeeting.h"

namespace qm {

// One week's meetings: for each weekday 1 (Monday) to 5 (Friday) its team meeting and its
// individual conferences. The day objects live as long as the record and are filled, never
// replaced, so references handed out stay valid.
class WeeklyMeetings final : public Persistent {
public:
    WeeklyMeetings();
    WeeklyMeetings(const WeeklyMeetings&) = default;
    // Assigning would swap the day objects under those who hold them; Copy fills the record's own.
    WeeklyMeetings& operator=(const WeeklyMeetings&) = delete;

    // The record's own day objects, never null; a weekday outside 1 to 5 raises "subscript out of range".
    const std::shared_ptr<TeamMeeting>& GetTeamMeeting(int32_t weekday) const;
    const std::shared_ptr<Conferences>& GetConferences(int32_t weekday) const;

    void Reset();
    void Copy(const WeeklyMeetings& source);

    std::string ClassName() const override { return "WeeklyMeetings"; }
    // Meeting 1, conferences 1, meeting 2, ... conferences 5.
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

    static constexpr int32_t FirstWeekday = 1;
    static constexpr int32_t LastWeekday = 5;

private:
    std::array<std::shared_ptr<TeamMeeting>, LastWeekday + 1> meetings_;
    std::array<std::shared_ptr<Conferences>, LastWeekday + 1> conferences_;
};

}  // namespace qm
