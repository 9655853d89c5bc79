/*
 * Checks stakeholder contact records at three levels: a single contact's defaults, narrative and
 * budget; a week's list, where Scheduled returns the first added contact matching a stakeholder
 * and kind, and Interacted returns the first such contact marked as occurred; and the history of
 * weeks, which looks up a contact a given number of weeks back from the last week. Lookups return
 * the stored shared pointers, so the tests compare identity rather than content.
 */
#include <gtest/gtest.h>

#include <memory>

#include "workforce/StakeholderHistory.h"

namespace qm {
namespace {

// Builds a shared contact so that week and history lookups can be compared by pointer. The
// defaults of day 1 and not occurred match those of a new contact.
std::shared_ptr<StakeholderInteraction> Contact(int32_t stakeholder, int32_t kind, int32_t weekDay = 1,
                                                bool occurred = false) {
    auto contact = std::make_shared<StakeholderInteraction>();
    contact->SetStakeholder(stakeholder);
    contact->SetInteraction(kind);
    contact->SetWeekDay(weekDay);
    contact->SetOccurred(occurred);
    return contact;
}

TEST(StakeholderInteraction, NewContact) {
    StakeholderInteraction contact;
    EXPECT_EQ(contact.WeekDay(), 1);
    EXPECT_FALSE(contact.Occurred());
    EXPECT_EQ(contact.Budget(), 0);
    EXPECT_EQ(contact.Narrative(), "");
}

// Per the table, meetings budget 300, status reports 200, visits 150, training 2000 and surveys
// 200, while kinds 0 and 6 give no text and no budget. Stakeholder 6 or course 4 leaves an empty
// name in the text but keeps the budget. The worker name appears in a visit's text but not in a
// survey's, and day 3 reads Wednesday while day 7 reads Friday.
TEST(StakeholderInteraction, NarrativesAndBudgets) {
    struct Case { int32_t stakeholder; int32_t kind; int32_t weekDay; const char* worker; int16_t course;
                  const char* narrative; int16_t budget; };
    const Case cases[] = {
        {5, 1, 7, "", 0, "A meeting was held with executive management on Friday.", 300},
        {1, 1, 3, "", 0, "A meeting was held with the customer on Wednesday.", 300},
        {2, 2, 1, "", 0, "A project status report was sent to the project sponsor.", 200},
        {3, 3, 2, "Ellis", 0, "Ellis visited the project users on Tuesday.", 150},
        {4, 4, 1, "", 3, "Training on 'Product Verification And Validation' was conducted for the project "
                         "subcontractors.", 2000},
        {1, 4, 1, "", 2, "Training on 'The Ruridovo Product Development Process' was conducted for the customer.",
         2000},
        {1, 4, 1, "", 4, "Training on '' was conducted for the customer.", 2000},
        {3, 5, 4, "Ellis", 0, "A product survey was sent to the project users.", 200},
        {6, 1, 4, "", 0, "A meeting was held with  on Thursday.", 300},
        {1, 6, 1, "", 0, "", 0},
        {1, 0, 1, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        StakeholderInteraction contact;
        contact.SetStakeholder(c.stakeholder);
        contact.SetInteraction(c.kind);
        contact.SetWeekDay(c.weekDay);
        contact.SetResourceName(c.worker);
        contact.SetCourseNum(c.course);
        EXPECT_EQ(contact.Narrative(), c.narrative);
        EXPECT_EQ(contact.Budget(), c.budget) << c.kind;
    }
}

TEST(WeeklyStkhldrInteractions, ScheduledTakesTheFirstInteractedTheFirstThatOccurred) {
    WeeklyStkhldrInteractions week;
    auto thursday = Contact(1, 1, 4);
    auto monday = Contact(1, 1, 1);
    auto report = Contact(1, 2);
    week.Add(thursday);
    week.Add(monday);
    week.Add(report);

    EXPECT_EQ(week.Scheduled(1, 2), report);
    EXPECT_EQ(week.Interacted(1, 2), nullptr);
    // The weekly run marks Monday's contacts.
    for (const auto& contact : week)
        if (contact->WeekDay() == 1) contact->SetOccurred(true);
    // The report kept the default day 1, so the loop above marked it as occurred too.
    EXPECT_EQ(week.Interacted(1, 2), report);
    EXPECT_EQ(week.Interacted(1, 1), monday);
    // Thursday's contact was added before Monday's, so Scheduled returns it even though only
    // Monday's occurred.
    EXPECT_EQ(week.Scheduled(1, 1), thursday);
    EXPECT_EQ(week.Scheduled(2, 1), nullptr);

    week.Reset();
    EXPECT_EQ(week.Count(), 0);
}

// Item is 1-based, and the third argument counts back from the last week: 0 is week 3 and 2 is
// week 1. Only that one week is searched, so 1 back (week 2) finds nothing. Counts of 3 or 40 fall
// before the first week and give null, and a negative count throws.
TEST(StakeholderHistory, LooksAtOneWeekBack) {
    StakeholderHistory history;
    for (int i = 0; i < 3; ++i) history.Add(std::make_shared<WeeklyStkhldrInteractions>());
    auto week1Survey = Contact(3, 5, 1, true);
    history.Item(1)->Add(week1Survey);
    auto week3Survey = Contact(3, 5, 1, false);
    history.Item(3)->Add(week3Survey);

    EXPECT_EQ(history.Interacted(3, 5, 2), week1Survey);
    EXPECT_EQ(history.Scheduled(3, 5, 2), week1Survey);
    EXPECT_EQ(history.Interacted(3, 5, 3), nullptr);
    EXPECT_EQ(history.Scheduled(3, 5, 1), nullptr);
    EXPECT_EQ(history.Scheduled(3, 5, 0), week3Survey);
    EXPECT_EQ(history.Interacted(3, 5, 0), nullptr);
    EXPECT_EQ(history.Scheduled(3, 5, 40), nullptr);
    EXPECT_THROW(history.Scheduled(3, 5, -1), RuntimeError);
}

}  // namespace
}  // namespace qm
