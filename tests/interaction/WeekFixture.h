/*
 * Builds what ValidateTraining is checked against: a course catalogue, a week's meetings and a
 * stakeholder contact list. Tests fill these through AddCourse, Confer and Contact, then pass the
 * three public members straight to the code under test.
 */
#pragma once

#include <memory>
#include <string>

#include "workforce/AgendaItem.h"
#include "workforce/Conferences.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TeamMeeting.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/WorkerConference.h"

namespace qm::test {

// A week to check choices against: a course catalogue, the week's meetings and its stored
// stakeholder contacts, each built up by the test.
struct WeekFixture {
    // Appends a course; its class number is its position.
    int16_t AddCourse(const std::string& name, int16_t startDay, int16_t length, bool team = false) {
        auto course = std::make_shared<TrainingClass>();
        // Ids start at 100 and rise by one per course, so they differ from class numbers. The
        // first course gets id 100 and class number 1.
        course->SetId(100 + catalogue.Count());
        course->SetName(name);
        course->SetStartDay(startDay);
        course->SetLength(length);
        course->SetRequiresTeam(team);
        catalogue.Add(course);
        // After Add, the count equals the new course's 1-based position, which is its class
        // number.
        return static_cast<int16_t>(catalogue.Count());
    }

    // Topic and feedback are fixed. Only the worker and the duration text vary, with "1 hour" as
    // the default duration.
    static std::shared_ptr<WorkerConference> Conference(const std::string& worker, const char* duration = "1 hour") {
        auto conference = std::make_shared<WorkerConference>();
        conference->SetResourceName(worker);
        conference->SetTopic(Variant("Productivity"));
        conference->SetDuration(Variant(duration));
        conference->SetFeedback(Variant("Praise"));
        return conference;
    }

    void Confer(int32_t weekday, const std::string& worker, const char* duration = "1 hour") {
        // The weekday selects which day's conference list receives the new conference.
        meetings.GetConferences(weekday)->Add(Conference(worker, duration));
    }

    // Builds an agenda item whose topic and feedback are fixed and whose duration is the given
    // text.
    static std::shared_ptr<AgendaItem> Item(const char* duration) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(Variant("Schedule"));
        item->SetDuration(Variant(duration));
        item->SetFeedback(Variant("None"));
        return item;
    }

    // The stakeholder is always 1. An empty worker gives a contact tied to no worker.
    void Contact(int32_t kind, int32_t weekday, const std::string& worker = "") {
        auto contact = std::make_shared<StakeholderInteraction>();
        contact->SetStakeholder(1);
        contact->SetInteraction(kind);
        contact->SetWeekDay(weekday);
        contact->SetResourceName(worker);
        stakeholders.Add(contact);
    }

    // Public so tests can hand these containers directly to ValidateTraining.
    Training catalogue;
    WeeklyMeetings meetings;
    WeeklyStkhldrInteractions stakeholders;
};

}  // namespace qm::test
