/*
 * Checks that weekly history objects write their records as a fixed order of tagged values and
 * come back unchanged through the archive. Save and Load open an Archive and write or read a whole
 * object. ExpectRoundTrip writes, reads into a second object and writes again, requiring
 * byte-equal files, while RecordValues reads a saved file back one property at a time. Header,
 * CollectionHeader and Join build the expected sequences: each object starts with its class name
 * and version 1.0, and each collection starts with the word Collection, a version and the item
 * count. The last two tests check that a wrong member class and a truncated file raise errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "runtime/Archive.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"

namespace qm {
namespace {

// Files are named after the object's class, so later writes for the same class overwrite earlier
// ones. The meeting history test reads back the file that its own round trip left.
std::string TempFile(const std::string& name) { return test::TestTempDir() + "/" + name; }

void Save(const Persistent& object, const std::string& path) {
    Archive archive;
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after
    // a failed open.
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
    archive.WriteObject(object);
    archive.CloseArchive();
}

void Load(Persistent& object, const std::string& path) {
    Archive archive;
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Read));
    archive.ReadObject(object);
    archive.CloseArchive();
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the object, reads it into `restored`, writes that again: both files must be equal.
void ExpectRoundTrip(const Persistent& original, Persistent& restored) {
    // The second file is written from the restored object, so equal bytes show that reading lost
    // nothing that writing keeps.
    const std::string first = TempFile(original.ClassName() + "-1.qlf");
    const std::string second = TempFile(original.ClassName() + "-2.qlf");
    Save(original, first);
    Load(restored, first);
    Save(restored, second);
    EXPECT_EQ(Bytes(first), Bytes(second)) << original.ClassName();
}

// The tagged values of an object's record, in file order.
std::vector<Variant> RecordValues(const Persistent& object) {
    const std::string path = TempFile(object.ClassName() + "-values.qlf");
    Save(object, path);
    // Reading stops when the position reaches the file size, on the assumption that the file holds
    // nothing but tagged values.
    const auto size = static_cast<int32_t>(std::filesystem::file_size(path));
    Archive archive;
    EXPECT_TRUE(archive.OpenArchive(path, Archive::Mode::Read));
    std::vector<Variant> values;
    while (archive.Position() < size) {
        Variant value;
        archive.ReadProperty(value);
        values.push_back(value);
    }
    archive.CloseArchive();
    return values;
}

std::vector<Variant> Header(const char* className) { return {Variant(className), Variant(1.0f)}; }
std::vector<Variant> CollectionHeader(int32_t count) { return {Variant("Collection"), Variant(1.0f), Variant(count)}; }
std::vector<Variant> Join(std::initializer_list<std::vector<Variant>> parts) {
    std::vector<Variant> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(WeeklyRecordsArchive, MeetingRecordsKeepTheirFieldOrder) {
    TeamMeeting meeting;
    auto item = std::make_shared<AgendaItem>();
    item->SetTopic("Cost");
    item->SetDuration("nonsense");
    item->SetFeedback(3);
    meeting.Add(item);
    meeting.SetRecurring(true);
    // The text setters store codes: topic Cost is written as 4 and the unrecognised duration as
    // -1. These are followed by the feedback and, after the items, the recurring flag.
    EXPECT_EQ(RecordValues(meeting),
              Join({Header("TeamMeeting"), CollectionHeader(1), Header("AgendaItem"),
                    {Variant(int32_t{4}), Variant(int32_t{-1}), Variant(int32_t{3})}, {Variant(true)}}));

    Conferences conferences;
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName("Ellis");
    conference->SetTopic("Attendance");
    conference->SetDuration("3 hours");
    conference->SetFeedback("Coach");
    conference->SetAppropriate(2);
    conferences.Add(conference);
    // Only four values follow the conference header, so the rating set by SetAppropriate is not
    // written.
    EXPECT_EQ(RecordValues(conferences),
              Join({Header("Conferences"), CollectionHeader(1), Header("WorkerConference"),
                    {Variant(int32_t{2}), Variant(int32_t{2}), Variant(int32_t{1}), Variant("Ellis")}}));

    std::vector<Variant> emptyDay = Join({Header("TeamMeeting"), CollectionHeader(0), {Variant(false)},
                                          Header("Conferences"), CollectionHeader(0)});
    std::vector<Variant> week = Header("WeeklyMeetings");
    // WeeklyMeetings writes five days, each an empty meeting with its recurring flag followed by
    // an empty conference list, and has no collection header of its own.
    for (int day = 1; day <= 5; ++day) week.insert(week.end(), emptyDay.begin(), emptyDay.end());
    EXPECT_EQ(RecordValues(WeeklyMeetings()), week);
}

TEST(WeeklyRecordsArchive, RecognitionAndStakeholderRecordsKeepTheirFieldOrder) {
    WeeklyRecognition week;
    week.TeamReward()->SetKind(7);
    auto reward = std::make_shared<IndividualReward>();
    reward->SetKind(2);
    reward->SetWorkerName("Mara");
    week.IndividualRewards().Add(reward);
    // The team reward's record comes before the collection of individual rewards.
    EXPECT_EQ(RecordValues(week),
              Join({Header("WeeklyRecognition"), Header("TeamReward"), {Variant(int32_t{7})}, CollectionHeader(1),
                    Header("IndividualReward"), {Variant(int32_t{2}), Variant("Mara")}}));

    StakeholderInteraction visit;
    visit.SetStakeholder(3);
    visit.SetInteraction(3);
    visit.SetWeekDay(2);
    visit.SetResourceName("Ellis");
    visit.SetCourseNum(1);
    visit.SetOccurred(true);
    // The two 3s are the stakeholder and the kind. They are followed by day 2, the worker name,
    // the course number as a 16-bit value and the occurred flag.
    EXPECT_EQ(RecordValues(visit),
              Join({Header("StakeholderInteraction"),
                    {Variant(int32_t{3}), Variant(int32_t{3}), Variant(int32_t{2}), Variant("Ellis"),
                     Variant(int16_t{1}), Variant(true)}}));
}

TEST(WeeklyRecordsArchive, MeetingHistoryRoundTrips) {
    MeetingHistory history;
    history.AddNewWeek();
    WeeklyMeetings& week1 = *history.Item(1);
    // Topic -1 gets duration 5 and the others get 1, so each item can be told apart after reading.
    for (int32_t topic : {8, -1, 12}) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(topic);
        item->SetDuration(topic == -1 ? 5 : 1);
        item->SetFeedback("Counsel");
        week1.GetTeamMeeting(2)->Add(item);
    }
    week1.GetTeamMeeting(2)->SetRecurring(true);
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName("Ellis");
    conference->SetTopic("Teamwork");
    conference->SetAppropriate(2);
    week1.GetConferences(4)->Add(conference);
    // Week 2 is added after Tuesday's meeting was marked recurring, and the checks below expect it
    // to hold the same three items.
    history.AddNewWeek();

    MeetingHistory restored;
    ExpectRoundTrip(history, restored);
    ASSERT_EQ(restored.Count(), 2);
    for (int32_t week : {1, 2}) {
        const TeamMeeting& tuesday = *restored.Item(week)->GetTeamMeeting(2);
        ASSERT_EQ(tuesday.Count(), 3);
        EXPECT_TRUE(tuesday.Recurring());
        EXPECT_EQ(tuesday.Item(1)->Topic(), 8);
        EXPECT_EQ(tuesday.Item(2)->Topic(), -1);
        EXPECT_EQ(tuesday.Item(2)->Duration(), 5);
        EXPECT_EQ(tuesday.Item(3)->Topic(), 12);
        // Feedback set as Counsel reads back as the code 3.
        EXPECT_EQ(tuesday.Item(3)->Feedback(), 3);
    }
    const Conferences& thursday = *restored.Item(1)->GetConferences(4);
    ASSERT_EQ(thursday.Count(), 1);
    EXPECT_EQ(thursday.Item(1)->ResourceName(), "Ellis");
    // Topic Teamwork reads back as the code 3.
    EXPECT_EQ(thursday.Item(1)->Topic(), 3);
    // The rating is not part of the record.
    EXPECT_EQ(thursday.Item(1)->Appropriate(), 0);
    EXPECT_EQ(restored.Item(2)->GetConferences(4)->Count(), 0);

    // Reading replaces what the history held.
    MeetingHistory again;
    again.AddNewWeek();
    again.AddNewWeek();
    again.AddNewWeek();
    // The round trip above left this file. Reading it into a three-week history leaves two weeks.
    Load(again, TempFile("MeetingHistory-1.qlf"));
    EXPECT_EQ(again.Count(), 2);
}

TEST(WeeklyRecordsArchive, RecognitionHistoryRoundTrips) {
    RecognitionHistory history;
    for (int i = 0; i < 3; ++i) history.Add(std::make_shared<WeeklyRecognition>());
    history.Item(1)->TeamReward()->SetKind(1);
    for (const char* worker : {"Ellis", "Mara", "Ellis"}) {
        auto reward = std::make_shared<IndividualReward>();
        reward->SetWorkerName(worker);
        reward->SetKind(worker[0] == 'E' ? 4 : 9);
        history.Item(2)->IndividualRewards().Add(reward);
    }

    RecognitionHistory restored;
    ExpectRoundTrip(history, restored);
    ASSERT_EQ(restored.Count(), 3);
    EXPECT_EQ(restored.Item(1)->TeamReward()->Kind(), 1);
    EXPECT_EQ(restored.Item(3)->TeamReward()->Kind(), 0);
    const auto& rewards = restored.Item(2)->IndividualRewards();
    ASSERT_EQ(rewards.Count(), 3);
    EXPECT_EQ(rewards.Item(2)->WorkerName(), "Mara");
    EXPECT_EQ(rewards.Item(2)->Kind(), 9);
    // Reward kind 4 yields the cash-bonus description for the named worker.
    EXPECT_EQ(rewards.Item(3)->Description(), "Ellis was rewarded a $100 cash bonus.");
    EXPECT_TRUE(restored.TeamRecognized(1, 2));
}

TEST(WeeklyRecordsArchive, StakeholderHistoryRoundTrips) {
    StakeholderHistory history;
    for (int i = 0; i < 2; ++i) history.Add(std::make_shared<WeeklyStkhldrInteractions>());
    auto visit = std::make_shared<StakeholderInteraction>();
    visit->SetStakeholder(2);
    visit->SetInteraction(3);
    visit->SetWeekDay(4);
    visit->SetResourceName("Ellis");
    visit->SetOccurred(true);
    history.Item(1)->Add(visit);
    auto education = std::make_shared<StakeholderInteraction>();
    education->SetStakeholder(4);
    education->SetInteraction(4);
    education->SetCourseNum(2);
    history.Item(1)->Add(education);

    StakeholderHistory restored;
    ExpectRoundTrip(history, restored);
    ASSERT_EQ(restored.Count(), 2);
    EXPECT_EQ(restored.Item(2)->Count(), 0);
    ASSERT_EQ(restored.Item(1)->Count(), 2);
    // One week back from week 2 is week 1, where the visit occurred. Stakeholder 2 and day 4 read
    // as the project sponsor and Thursday.
    EXPECT_EQ(restored.Interacted(2, 3, 1)->Narrative(), "Ellis visited the project sponsor on Thursday.");
    EXPECT_EQ(restored.Scheduled(4, 4, 1)->CourseNum(), 2);
    // The education was never marked occurred, so only Scheduled finds it.
    EXPECT_FALSE(restored.Scheduled(4, 4, 1)->Occurred());
}

TEST(WeeklyRecordsArchive, AttendanceHistoryRoundTrips) {
    AttendanceHistory history;
    for (int days : {1, 0, 2}) {
        history.AddNewWeek();
        for (int i = 0; i < days; ++i) history.AddAbsentDay();
    }
    history.AddAbsentMeeting();

    auto entry = [](int16_t value) { return Join({Header("IntObject"), {Variant(value), Variant("")}}); };
    // Absent days and absent meetings are each written as a collection holding one value per week,
    // and the meeting added last lands in week 3.
    EXPECT_EQ(RecordValues(history), Join({Header("AttendanceHistory"), CollectionHeader(3), entry(1), entry(0),
                                           entry(2), CollectionHeader(3), entry(0), entry(0), entry(1)}));

    AttendanceHistory restored;
    // The restored history starts with a week of its own, which the round trip must replace.
    restored.AddNewWeek();
    ExpectRoundTrip(history, restored);
    // Counts sum the most recent weeks. With days 1, 0 and 2, the last two weeks give 2 and the
    // last three give 3. Asking for four still gives 3, because only three weeks exist.
    EXPECT_EQ(restored.NumDaysAbsent(2), 2);
    EXPECT_EQ(restored.NumDaysAbsent(3), 3);
    EXPECT_EQ(restored.NumDaysAbsent(4), 3);
    EXPECT_EQ(restored.NumMeetingsAbsent(1), 1);
    EXPECT_EQ(restored.NumMeetingsAbsent(3), 1);
}

TEST(WeeklyRecordsArchive, AMemberOfTheWrongClassIsRefused) {
    // A history whose list holds recognition weeks cannot be read as a meeting history.
    RecognitionHistory recognition;
    recognition.Add(std::make_shared<WeeklyRecognition>());
    const std::string path = TempFile("wrong-members.qlf");
    {
        Archive archive;
        ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Write));
        // Properties are written without the object header, matching what ReadProperties expects,
        // so the mismatch is found at the member weeks' class name.
        recognition.WriteProperties(archive);
        archive.CloseArchive();
    }
    MeetingHistory meetings;
    Archive archive;
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Read));
    try {
        meetings.ReadProperties(archive, 1.0f);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::ClassNameMismatch);
    }
}

TEST(WeeklyRecordsArchive, ATruncatedHistoryIsReportedAsDamaged) {
    MeetingHistory history;
    history.AddNewWeek();
    history.AddNewWeek();
    const std::string path = TempFile("truncated.qlf");
    Save(history, path);
    // Cutting the file to half its size leaves the record unfinished when reading reaches the end.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    MeetingHistory restored;
    Archive archive;
    ASSERT_TRUE(archive.OpenArchive(path, Archive::Mode::Read));
    try {
        archive.ReadObject(restored);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), ErrorNumber::DamagedSessionFile);
    }
}

}  // namespace
}  // namespace qm
