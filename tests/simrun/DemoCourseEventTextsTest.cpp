#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanLineItem.h"
#include "project/Defects.h"
#include "project/Skill.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "references/ReferenceItem.h"
#include "references/References.h"
#include "runtime/AppSettings.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Platform.h"
#include "runtime/RandomSource.h"
#include "runtime/Variant.h"
#include "shell/WeekToRun.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunPrompter.h"
#include "tests/simrun/StaffFixture.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/AgendaItem.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/Conferences.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

using simrun::SimRunOptions;

// The demo course's dialogs state facts about the project: how many weeks have passed, who has
// left, what nobody has done yet. Each fact below is checked against the project when the
// dialog shows (or some weeks later, for what it promises), in whole runs of the course.

constexpr int32_t Customer = 1, Sponsor = 2, Users = 3;
constexpr int32_t StatusReport = 2, Visit = 3, Survey = 5;
constexpr int32_t PizzaLunch = 7;

// The rule that fired, at the end of `week`, and the project it fired in; `joined` holds the
// first week each worker began on the project.
struct Moment {
    Project& project;
    const Condition& rule;
    int32_t week;
    const std::map<std::string, int32_t>& joined;
};

// A fact one rule's dialog states. `phrase` is the part of its message or of a response that
// states it, so that the text and the check cannot part; the check is made when the dialog shows
// (weeksLater 0) or at the start of week `week + weeksLater`. It answers what contradicts the
// text, or nothing when the text holds.
struct StatedFact {
    int32_t rule;
    std::string phrase;
    int32_t weeksLater;
    std::function<std::string(const Moment&)> contradiction;
};

std::shared_ptr<Worker> WorkerNamed(const Project& project, const std::string& name) {
    return project.Resources()->Worker(name);
}

bool OnProject(const Project& project, const std::string& name) {
    const auto worker = WorkerNamed(project, name);
    return worker && worker->IsOnProject();
}

const Task& TaskWithId(const Project& project, const std::string& id) {
    return *project.Item(project.Network().PositionOf(id));
}

// How many of the recorded weeks hold a contact of that stakeholder and kind, scheduled or,
// with `occurred`, taken place.
int32_t WeeksWithContact(Project& project, int32_t stakeholder, int32_t kind, bool occurred) {
    const auto history = project.StakeholderHistory();
    int32_t weeks = 0;
    for (int32_t week = 1; week <= history->Count(); ++week) {
        const WeeklyStkhldrInteractions& contacts = *history->Item(week);
        if (occurred ? contacts.Interacted(stakeholder, kind) : contacts.Scheduled(stakeholder, kind)) ++weeks;
    }
    return weeks;
}

// The last week, counting back from `week`, in which the team got a reward; 0 for none.
int32_t LastTeamRewardWeek(Project& project, int32_t week) {
    const auto history = project.RecognitionHistory();
    for (int32_t w = std::min(week, history->Count()); w >= 1; --w)
        if (history->Item(w)->TeamReward()->Kind() != 0) return w;
    return 0;
}

// The same for a reward to one worker.
int32_t LastIndividualRewardWeek(Project& project, int32_t week) {
    const auto history = project.RecognitionHistory();
    for (int32_t w = std::min(week, history->Count()); w >= 1; --w)
        if (history->Item(w)->IndividualRewards().Count() > 0) return w;
    return 0;
}

const Condition* FiredRule(const Project& project, int32_t id) {
    for (const auto& rule : *project.FiredConditions())
        if (rule->Id() == id) return rule.get();
    return nullptr;
}

std::string Unless(bool holds, const std::string& found) { return holds ? std::string() : found; }

// The rules that tell the learner about a task nobody works on, each with the silent rule that
// started its clock: 200 + n for task n ready and untouched (clock 100 + n, two weeks), 400 + n
// for task n under way (clock 300 + n, a week or more); 700 + k for a task that waits for
// held-back tasks, named together with them (clock 600 + k, two weeks). Each reminder comes
// again in later rounds (+ 1000 each), three weeks after the one before.
constexpr int32_t NotStartedRules = 200, LeftRules = 400, WaitingRules = 700;
constexpr int32_t ClockOffset = 100, RoundOffset = 1000, Rounds = 20, DaysBetweenRounds = 15;
constexpr int32_t LastTask = 34, LastLoadedTask = 30;
constexpr int32_t ResignationRule = 6;

struct Waiting {
    std::string task;
    std::vector<std::string> heldBack;
};
const std::map<int32_t, Waiting> WaitingTasks = {{WaitingRules + 1, {"20", {"31"}}},
                                                 {WaitingRules + 2, {"22", {"32"}}},
                                                 {WaitingRules + 3, {"22", {"33"}}},
                                                 {WaitingRules + 4, {"22", {"32", "33"}}},
                                                 {WaitingRules + 5, {"29", {"34"}}}};

bool InFamily(int32_t id, int32_t base, int32_t last) { return id > base && id <= base + last; }

int32_t FirstRound(int32_t id) { return id % RoundOffset; }
int32_t RoundOf(int32_t id) { return id / RoundOffset; }

bool IsStallRule(int32_t id) {
    const int32_t first = FirstRound(id);
    return RoundOf(id) < Rounds && (InFamily(first, NotStartedRules, LastTask) ||
                                    InFamily(first, LeftRules, LastLoadedTask) || WaitingTasks.contains(first));
}

// The tasks a rule about a task nobody works on names: the waiting task first.
std::vector<std::string> StalledTasks(int32_t rule) {
    if (const auto waiting = WaitingTasks.find(FirstRound(rule)); waiting != WaitingTasks.end()) {
        std::vector<std::string> tasks{waiting->second.task};
        tasks.insert(tasks.end(), waiting->second.heldBack.begin(), waiting->second.heldBack.end());
        return tasks;
    }
    return {std::to_string(FirstRound(rule) % 100)};
}

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(test::SourcePath(relative));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool HasReference(Project& project, const std::string& key) {
    for (const auto& item : *project.References())
        if (item->Key() == key) return true;
    return false;
}

std::string Percent(const Task& task) { return std::to_string(task.PercentComplete()) + "%"; }

bool IsUnderWay(const Task& task) { return task.PercentComplete() > 0 && task.PercentComplete() < 100; }

const std::vector<StatedFact>& Facts() {
    static const std::vector<StatedFact> facts = {
        {2, "Two weeks in", 0, [](const Moment& m) { return Unless(m.week == 2, "week " + std::to_string(m.week)); }},
        {2, "she has not had a single status report", 0,
         [](const Moment& m) {
             const int32_t weeks = WeeksWithContact(m.project, Sponsor, StatusReport, false);
             return Unless(weeks == 0, std::to_string(weeks) + " weeks with a report to the sponsor");
         }},
        {4, "Now that the requirements are signed off", 0,
         [](const Moment& m) { return Unless(TaskWithId(m.project, "6").State() == Task::Complete, "task 6 open"); }},
        // The change request's letter comes with the answers that accept it.
        {4, "Accept, with the specialist", 1,
         [](const Moment& m) {
             if (m.rule.Response() == 3) return std::string();
             const std::string letter = ReadSourceFile("data/References/scope_change.htm");
             return Unless(HasReference(m.project, "ScopeChange") && letter.find("has accepted the request") != std::string::npos &&
                               letter.find("Before you decide") == std::string::npos,
                           "the letter that comes with the acceptance does not say the request was accepted");
         }},
        {5, "took the payments request to Fenwick's board", 0,
         [](const Moment& m) {
             const Condition* request = FiredRule(m.project, 4);
             return Unless(request && request->Response() == 3, "the change request was not declined");
         }},
        {6, "with the booking engine well under way", 0,
         [](const Moment& m) {
             const Task& engine = TaskWithId(m.project, "14");
             return Unless(engine.PercentComplete() > 30 && engine.PercentComplete() < 90, Percent(engine));
         }},
        {6, "He will work out two weeks' notice", 2,
         [](const Moment& m) {
             return Unless(m.rule.Response() == 2 || OnProject(m.project, "Oskar Lindqvist"),
                           "Oskar is not on the project in his second week of notice");
         }},
        {6, "He will work out two weeks' notice", 3,
         [](const Moment& m) {
             const auto oskar = WorkerNamed(m.project, "Oskar Lindqvist");
             return Unless(m.rule.Response() == 2 || oskar->Status() == Worker::Gone,
                           "Oskar has status " + std::to_string(oskar->Status()) + " after his notice");
         }},
        {6, "Noor Bakshi, in time for his last week", 2,
         [](const Moment& m) {
             return Unless(m.rule.Response() != 1 || OnProject(m.project, "Noor Bakshi"),
                           "Noor is not on the project in Oskar's last week");
         }},
        // She comes for the booking engine and, when it is done, its code inspections.
        {6, "so that he can hand over to her", 4,
         [](const Moment& m) {
             if (m.rule.Response() != 1) return std::string();
             const auto noor = WorkerNamed(m.project, "Noor Bakshi");
             return Unless(noor->HoursOnTask("14") + noor->HoursOnTask("19") > 0,
                           "Noor has not worked on the booking engine or its inspections two weeks after she arrived");
         }},
        {8, "three days or more in the last two weeks", 0,
         [](const Moment& m) {
             const int16_t days = WorkerNamed(m.project, m.rule.ActiveEntity())->AttendanceHistory().NumDaysAbsent(2);
             return Unless(days >= 3, std::to_string(days) + " days away");
         }},
        {9, "has missed two of the recent team meetings", 0,
         [](const Moment& m) {
             const auto worker = WorkerNamed(m.project, m.rule.ActiveEntity());
             const int16_t missed = worker->AttendanceHistory().NumMeetingsAbsent(3);
             return Unless(worker->IsOnProject() && missed >= 2, m.rule.ActiveEntity() + " missed " +
                                                                     std::to_string(missed) + " meetings in three weeks");
         }},
        {10, "Felix's weekly quality report", 0,
         [](const Moment& m) { return Unless(OnProject(m.project, "Felix Norrington"), "Felix is not on the project"); }},
        {10, "more than twenty open defects in the code", 0,
         [](const Moment& m) {
             const double defects = m.project.Defects()->DefectCount("Code");
             return Unless(defects > 20, std::to_string(defects) + " code defects");
         }},
        {11, "The booking screens are already under construction", 0,
         [](const Moment& m) {
             const Task& screens = TaskWithId(m.project, "17");
             return Unless(screens.PercentComplete() > 0 && screens.PercentComplete() < 100, Percent(screens));
         }},
        {14, "for five hours of overtime on the booking engine next week", 0,
         [](const Moment& m) {
             const Task& engine = TaskWithId(m.project, "14");
             return Unless(engine.State() == Task::InProgress && m.project.WorkingTask(*WorkerNamed(m.project, m.rule.ActiveEntity())) == "14",
                           m.rule.ActiveEntity() + " is not building the booking engine");
         }},
        // Checked at the start of the week after next: the week that followed the answer.
        {14, "for five hours of overtime on the booking engine next week", 2,
         [](const Moment& m) {
             if (m.rule.Response() != 1) return std::string();
             const auto worker = WorkerNamed(m.project, m.rule.ActiveEntity());
             auto& overtime = worker->OvertimeHistory();
             const int16_t hours = overtime.Count() > 0 ? overtime.Item(overtime.Count())->Value() : 0;
             return Unless(hours == 5, m.rule.ActiveEntity() + " had " + std::to_string(hours) + " hours of overtime");
         }},

        {15, "The sponsor has signed the requirements baseline", 0,
         [](const Moment& m) { return Unless(TaskWithId(m.project, "6").State() == Task::Complete, "task 6 open"); }},
        // He has worked beside them for two weeks at least.
        {16, "Over coffee Felix passes on what the others tell him", 0,
         [](const Moment& m) {
             const auto joined = m.joined.find("Felix Norrington");
             if (!OnProject(m.project, "Felix Norrington") || joined == m.joined.end()) return std::string("Felix is not on the project");
             return Unless(m.week - joined->second >= 2, "Felix began in week " + std::to_string(joined->second));
         }},
        // The text says nothing of how hard the team has worked: it may have stood idle for weeks.
        {16, "six weeks and more into the project", 0,
         [](const Moment& m) { return Unless(m.week >= 6, "week " + std::to_string(m.week)); }},
        // Praise in a meeting or a conference is no reward: the text speaks of rewards alone.
        {16, "in the last six weeks not one reward for the team or for any of them", 0,
         [](const Moment& m) {
             const int32_t rewarded = LastTeamRewardWeek(m.project, m.week);
             if (rewarded > m.week - 6) return "a team reward in week " + std::to_string(rewarded);
             const int32_t praised = LastIndividualRewardWeek(m.project, m.week);
             if (praised > m.week - 6) return "a reward to a worker in week " + std::to_string(praised);
             // The milestone's lunch and thank-you note are words too.
             const Condition* milestone = FiredRule(m.project, 15);
             const bool thanked = milestone && (milestone->Response() == 1 || milestone->Response() == 2) &&
                                  m.project.CalendarTime() - milestone->FiredDay() < 30;
             return Unless(!thanked, "the milestone was celebrated on day " + std::to_string(milestone ? milestone->FiredDay() : 0));
         }},
        // The visit named took place, and its visitor is on the project to present the demonstration.
        {23, "The clinic managers enjoyed", 0,
         [](const Moment& m) {
             const std::string& visitor = m.rule.ActiveEntity();
             const auto history = m.project.StakeholderHistory();
             bool visited = false;
             for (int32_t week = std::max(1, history->Count() - 3); week <= history->Count(); ++week)
                 for (const auto& contact : *history->Item(week))
                     visited = visited || (contact->Stakeholder() == Customer && contact->Interaction() == Visit &&
                                           contact->Occurred() && contact->ResourceName() == visitor);
             return Unless(visited && OnProject(m.project, visitor), visitor + " made no visit, or has left");
         }},
        {24, "before the other clinics switch over", 0,
         [](const Moment& m) { return Unless(TaskWithId(m.project, "29").PercentComplete() == 0, "cut-over has begun"); }},
        // A worker who has left this project is free again: the offer is for one who never was on it.
        {25, "has just finished another Fenwick project", 0,
         [](const Moment& m) {
             const auto joined = m.joined.find("Hamish Calder");
             return Unless(joined == m.joined.end(), "Hamish was on this project from week " + std::to_string(
                                                         joined == m.joined.end() ? 0 : joined->second));
         }},
        {25, "he was not in the project's original plan", 0,
         [](const Moment& m) {
             for (const auto& row : *m.project.ResourcePlan())
                 if (row->ResourceName() == "Hamish Calder") return std::string("a plan row names him");
             return std::string();
         }},
        {28, "invited to speak at a testing conference", 0,
         [](const Moment& m) {
             const auto speaker = WorkerNamed(m.project, m.rule.ActiveEntity());
             return Unless(speaker && speaker->IsOnProject() && speaker->Skill()->SkillId() == 6,
                           m.rule.ActiveEntity() + " is no tester on the project");
         }},
        {29, "With Oskar gone", 0,
         [](const Moment& m) { return Unless(!OnProject(m.project, "Oskar Lindqvist"), "Oskar is still on the project"); }},
        {29, "alongside Amara", 0,
         [](const Moment& m) { return Unless(OnProject(m.project, "Amara Okafor"), "Amara is not on the project"); }},
        {29, "offers to learn the booking engine's code", 0,
         [](const Moment& m) {
             const std::string& learner = m.rule.ActiveEntity();
             return Unless(learner != "Amara Okafor" && OnProject(m.project, learner), learner + " cannot learn it");
         }},
        {31, "is less than half built", 0,
         [](const Moment& m) {
             const Task& engine = TaskWithId(m.project, "14");
             return Unless(engine.PercentComplete() > 0 && engine.PercentComplete() < 50, Percent(engine));
         }},
        {32, "Three quarters of the contingency is spent", 0,
         [](const Moment& m) {
             const WBS_DataEntry* contingency = m.project.WBS()->FindDataEntry(WBS_DataEntry::Contingency, "");
             return Unless(contingency->SpentBudget() > 0.75 * contingency->Budget(),
                           std::to_string(contingency->SpentBudget()) + " of " + std::to_string(contingency->Budget()));
         }},
        {35, "Nobody has surveyed the users yet", 0,
         [](const Moment& m) {
             const int32_t weeks = WeeksWithContact(m.project, Users, Survey, true);
             return Unless(weeks == 0, std::to_string(weeks) + " weeks with a survey");
         }},
        {36, "cut-over waits for the training materials", 0,
         [](const Moment& m) {
             return Unless(m.project.Network().DependsOn("29", "27") &&
                               TaskWithId(m.project, "27").State() != Task::Complete,
                           "cut-over does not wait for task 27");
         }},
        {37, "The project is nearly done", 0,
         [](const Moment& m) {
             return Unless(m.project.PercentComplete() >= 85, std::to_string(m.project.PercentComplete()) + "%");
         }},
    };
    return facts;
}

bool FiredDaysAgo(const Moment& m, int32_t rule, int32_t days) {
    const Condition* fired = FiredRule(m.project, rule);
    return fired && m.project.CalendarTime() - fired->FiredDay() >= days;
}

// Whether the first reminder's clock fired `days` working days or more before it, and each later
// round's reminder three weeks after the one before.
bool ClockRanFor(const Moment& m, int32_t days) {
    const int32_t round = RoundOf(m.rule.Id());
    return FiredDaysAgo(m, FirstRound(m.rule.Id()) - ClockOffset, days + DaysBetweenRounds * round) &&
           (round == 0 || FiredDaysAgo(m, m.rule.Id() - RoundOffset, DaysBetweenRounds));
}

bool IsReady(const Task& task) { return task.State() == Task::Ready || task.State() == Task::InProgress; }

// What the rules about a task nobody works on state: that it has been ready as long as the
// text says and is untouched; that it is under way; that nobody works on a waiting task or its
// held-back predecessors, and that the one the dialog points to is ready. Nobody works on the
// task, or tasks, named.
std::string NotStartedContradiction(const Moment& m) {
    const std::string id = StalledTasks(m.rule.Id()).front();
    const Task& task = TaskWithId(m.project, id);
    if (!IsReady(task) || !ClockRanFor(m, 10)) return "task " + id + " has not been ready as long as it says";
    if (task.PercentComplete() != 0) return "task " + id + " is " + Percent(task) + " done";
    return Unless(!m.project.HasWorkersOnTask(id), "somebody works on task " + id);
}

std::string LeftContradiction(const Moment& m) {
    const std::string id = StalledTasks(m.rule.Id()).front();
    if (!IsUnderWay(TaskWithId(m.project, id)) || !ClockRanFor(m, 5)) return "task " + id + " is not under way, or not for a week";
    return Unless(!m.project.HasWorkersOnTask(id), "somebody works on task " + id);
}

std::string WaitingContradiction(const Moment& m) {
    const auto tasks = StalledTasks(m.rule.Id());
    if (!ClockRanFor(m, 10)) return "the clock has not run for two weeks";
    for (const std::string& id : tasks)
        if (m.project.HasWorkersOnTask(id)) return "somebody works on task " + id;
    // The first held-back task not finished, or else the waiting task, is ready.
    std::string pointed = tasks.front();
    for (size_t i = 1; i < tasks.size() && pointed == tasks.front(); ++i)
        if (TaskWithId(m.project, tasks[i]).State() != Task::Complete) pointed = tasks[i];
    const Task& task = TaskWithId(m.project, pointed);
    return Unless(IsReady(task) && task.State() != Task::Complete, "task " + pointed + " is not ready");
}

std::vector<StatedFact> StallFacts() {
    std::vector<StatedFact> facts;
    for (int32_t offset = 0; offset < Rounds * RoundOffset; offset += RoundOffset) {
        for (int32_t task = 1; task <= LastTask; ++task)
            facts.push_back({offset + NotStartedRules + task, "Task " + std::to_string(task) + ", ", 0, NotStartedContradiction});
        for (int32_t task = 1; task <= LastLoadedTask; ++task)
            facts.push_back({offset + LeftRules + task, "Task " + std::to_string(task) + ", ", 0, LeftContradiction});
        for (const auto& [rule, waiting] : WaitingTasks)
            facts.push_back({offset + rule, "which must be finished before it. So one of them is ready and waiting", 0,
                             WaitingContradiction});
    }
    return facts;
}

const std::vector<StatedFact>& AllFacts() {
    static const std::vector<StatedFact> all = [] {
        std::vector<StatedFact> facts = Facts();
        for (auto& fact : StallFacts()) facts.push_back(std::move(fact));
        return facts;
    }();
    return all;
}

// Answers each dialog as the learner would (the run's policy, or the learner's own answer to
// that rule), and first checks what the dialog states.
class FactCheckingPrompter : public simrun::SimRunPrompter {
public:
    FactCheckingPrompter(SimRunOptions::AnswerPolicy policy, std::map<int32_t, int16_t> answers,
                         std::function<void(const Condition&, const std::string&)> shown)
        : SimRunPrompter(policy, 1), answers_(std::move(answers)), shown_(std::move(shown)) {}

    ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& prompts) override {
        // A rule joins the fired rules before its dialog shows.
        const auto& fired = CurrentProject()->FiredConditions();
        const Condition& rule = *fired->Item(fired->Count());
        std::string text = message;
        for (const auto& prompt : prompts) text += "\n" + prompt;
        shown_(rule, text);
        const auto answer = answers_.find(rule.Id());
        if (answer == answers_.end()) return SimRunPrompter::ConditionResponse(title, message, prompts);
        AnswerCondition({answer->second, true});
        return ScriptedPrompter::ConditionResponse(title, message, prompts);
    }

private:
    std::map<int32_t, int16_t> answers_;
    std::function<void(const Condition&, const std::string&)> shown_;
};

// What the learner of a run does besides answering: in week 2 send the sponsor a status report
// and take the team out for pizza; staff by hand a week behind the plan until a week, and then
// let the plan run (the autopilot turned on late); put Amara on the accounts service instead of
// the booking engine and keep the resignation from firing before a week (it fires late); hold a
// team meeting every day from week 2; give their own answers to some rules; leave tasks out of
// the plan, so that nobody works on them until the course names them; move everybody off a task
// once it is under way, or release them, and leave it out of the plan from then on (once, or
// again every few weeks while it is under way). A task the course names is
// staffed by hand the week after, or not before a given week. With a seed chance plays its part; without, every PROBABILITY
// holds, so each chance event happens the first time it can, and nobody is absent.
// A visit to the clinic managers on the Friday of a week, its visitor released in the same week
// or not.
struct CustomerVisit {
    int32_t week;
    std::string visitor;
    bool visitorReleased;
};

struct Learner {
    std::string name;
    SimRunOptions::AnswerPolicy answer;
    bool reportsAndRewardsInWeek2;
    int32_t behindThePlanUntilWeek = 0;
    int32_t resignationFromWeek = 0;
    bool meetsDaily = false;
    uint32_t seed = 0;
    std::map<int32_t, int16_t> answers = {};
    std::vector<std::string> unstaffed = {};
    std::string leftPartWay = {};
    bool releasedRatherThanMoved = false;
    int32_t leftAgainEveryWeeks = 0;
    int32_t everybodyReleasedInWeek = 0;
    int32_t handStaffingFromWeek = 0;
    std::vector<CustomerVisit> customerVisits = {};
    bool praisesSomebodyEveryWeek = false;
    bool praisesSomebodyInAConferenceEveryWeek = false;
    // Hamish requested before the first week given and let go before the second, when he is on
    // the project.
    std::pair<int32_t, int32_t> hamishRequestedAndLetGo = {0, 0};
};

void HoldDailyMeetings(Project& project) {
    constexpr int32_t StatusTopic = 1, HalfAnHour = 0;
    const auto& week = project.MeetingHistory()->Item(project.MeetingHistory()->Count());
    for (int32_t day = WeeklyMeetings::FirstWeekday; day <= WeeklyMeetings::LastWeekday; ++day) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(StatusTopic);
        item->SetDuration(HalfAnHour);
        week->GetTeamMeeting(day)->Add(item);
        week->GetTeamMeeting(day)->SetRecurring(true);
    }
}

// Every action of the plan moved by `weeks`: the plan the learner's hand staffing follows.
void ShiftPlan(Project& project, int32_t weeks) {
    for (const auto& row : *project.ResourcePlan())
        for (const auto& action : *row) action->SetWeekNum(static_cast<int16_t>(action->WeekNum() + weeks));
}

bool NamesTask(const ResourcePlanAction& action, const std::string& taskId) {
    for (int16_t i = 1; i <= action.TaskCount(); ++i)
        if (action.TaskItem(i) == taskId) return true;
    return false;
}

// The workers the shipped plan gives each task: whom the learner puts on a task by hand.
using PlannedWorkers = std::map<std::string, std::vector<std::string>>;

PlannedWorkers WorkersOfThePlan(Project& project) {
    PlannedWorkers planned;
    for (const auto& row : *project.ResourcePlan())
        for (const auto& action : *row)
            for (int16_t i = 1; i <= action->TaskCount(); ++i) {
                auto& workers = planned[action->TaskItem(i)];
                if (std::find(workers.begin(), workers.end(), row->ResourceName()) == workers.end())
                    workers.push_back(row->ResourceName());
            }
    return planned;
}

// The plan's weeks on the task become weeks without an action: the autopilot never gives it out.
void LeaveOutOfThePlan(Project& project, const std::string& taskId) {
    for (const auto& row : *project.ResourcePlan())
        for (const auto& action : *row)
            if (NamesTask(*action, taskId)) {
                action->SetAction(ResourcePlanAction::NoAction);
                action->SetTask("");
            }
}

// The learner's answer to a task nobody works on: every worker the plan gives it is requested
// if still in the pool and given the task in the first free slot, or in the first slot when
// every slot holds work still to do.
void StaffByHand(Project& project, const std::string& taskId, const PlannedWorkers& planned) {
    const auto workers = planned.find(taskId);
    if (workers == planned.end()) return;
    for (const std::string& name : workers->second) {
        const auto worker = WorkerNamed(project, name);
        if (!worker || worker->Status() == Worker::Gone) continue;
        if (worker->Status() == Worker::InPool) worker->SetStatus(Worker::Requested);
        int16_t chosen = 1;
        for (int16_t slot = 3; slot >= 1; --slot) {
            const std::string held = worker->TaskAssignment(slot);
            if (held == taskId) chosen = 0;
            // A slot may hold a task the plan gives out before a rule adds it: that one stays.
            const bool free = held.empty() || (project.Network().PositionOf(held) != 0 &&
                                               TaskWithId(project, held).State() == Task::Complete);
            if (free && chosen != 0) chosen = slot;
        }
        if (chosen != 0) worker->SetTaskAssignment(chosen, taskId);
    }
}

// Everybody whose slots hold the task loses it, or everybody working on it is released.
void TakeEverybodyOff(Project& project, const std::string& taskId, bool release) {
    for (const auto& worker : *project.Resources()) {
        if (release && project.WorkingTask(*worker) == taskId) worker->SetStatus(Worker::InPool);
        for (int16_t slot = 1; slot <= 3 && !release; ++slot)
            if (worker->TaskAssignment(slot) == taskId) worker->SetTaskAssignment(slot, "");
    }
}

// The resignation held back: every rule but that one may fire.
void HoldResignation(AppSettings& settings, Project& project) {
    auto range = std::make_shared<AppSettings::ConditionIds>();
    for (const auto* rules : {project.Conditions().get(), project.FiredConditions().get()})
        for (const auto& rule : *rules)
            if (rule->Id() != ResignationRule) range->Add(std::make_shared<IntObject>(static_cast<int16_t>(rule->Id())));
    settings.SetConditionRange(range);
    settings.SetConditionMode(3);
}

struct LearnerState {
    PlannedWorkers planned;
    std::vector<std::string> named;  // tasks the course named last week
    int32_t leftInWeek = 0;
};

void ActInWeek(Project& project, const Learner& learner, int32_t week, LearnerState& state) {
    if (week == 1) {
        state.planned = WorkersOfThePlan(project);
        for (const std::string& task : learner.unstaffed) LeaveOutOfThePlan(project, task);
    }
    if (week >= learner.handStaffingFromWeek) {
        for (const std::string& task : state.named) StaffByHand(project, task, state.planned);
        state.named.clear();
    }
    if (week == learner.everybodyReleasedInWeek)
        for (const auto& worker : *project.Resources())
            if (worker->IsOnProject()) worker->SetStatus(Worker::InPool);
    const bool leaveAgain = state.leftInWeek == 0 ||
                            (learner.leftAgainEveryWeeks > 0 && week - state.leftInWeek >= learner.leftAgainEveryWeeks);
    if (!learner.leftPartWay.empty() && leaveAgain && IsUnderWay(TaskWithId(project, learner.leftPartWay))) {
        LeaveOutOfThePlan(project, learner.leftPartWay);
        TakeEverybodyOff(project, learner.leftPartWay, learner.releasedRatherThanMoved);
        state.leftInWeek = week;
    }
    if (week == 1 && learner.behindThePlanUntilWeek > 0) ShiftPlan(project, 1);
    if (week == learner.behindThePlanUntilWeek) ShiftPlan(project, -1);
    if (learner.resignationFromWeek > 0) {
        AppSettings& settings = *CurrentSettings();
        if (week == 1) {
            HoldResignation(settings, project);
            for (const auto& row : *project.ResourcePlan())
                if (row->ResourceName() == "Amara Okafor")
                    for (const auto& action : *row)
                        if (action->Task() == "14") action->SetTask("15");
        }
        if (week == learner.resignationFromWeek) settings.SetConditionMode(1);
    }
    if (learner.meetsDaily && week == 2) HoldDailyMeetings(project);
    const auto contacts = project.StakeholderHistory();
    for (const CustomerVisit& visit : learner.customerVisits) {
        if (visit.week != week) continue;
        auto contact = std::make_shared<StakeholderInteraction>();
        contact->SetStakeholder(Customer);
        contact->SetInteraction(Visit);
        contact->SetWeekDay(WeeklyMeetings::LastWeekday);
        contact->SetResourceName(visit.visitor);
        contacts->Item(contacts->Count())->Add(contact);
        if (visit.visitorReleased) WorkerNamed(project, visit.visitor)->SetStatus(Worker::InPool);
    }
    if (learner.praisesSomebodyEveryWeek)
        for (const auto& worker : *project.Resources())
            if (worker->IsOnProject()) {
                auto reward = std::make_shared<IndividualReward>();
                reward->SetKind(1);
                reward->SetWorkerName(worker->Name());
                const auto recognition = project.RecognitionHistory();
                recognition->Item(recognition->Count())->IndividualRewards().Add(reward);
                break;
            }
    if (learner.praisesSomebodyInAConferenceEveryWeek)
        for (const auto& worker : *project.Resources())
            if (worker->IsOnProject()) {
                constexpr int32_t Productivity = 0, Praise = 0, AnHour = 0;
                auto conference = std::make_shared<WorkerConference>();
                conference->SetTopic(Variant(Productivity));
                conference->SetFeedback(Variant(Praise));
                conference->SetDuration(Variant(AnHour));
                conference->SetResourceName(worker->Name());
                const auto& meetings = project.MeetingHistory()->Item(project.MeetingHistory()->Count());
                meetings->GetConferences(WeeklyMeetings::FirstWeekday)->Add(conference);
                break;
            }
    if (const auto [requested, letGo] = learner.hamishRequestedAndLetGo; requested != 0) {
        const auto hamish = WorkerNamed(project, "Hamish Calder");
        if (week == requested) hamish->SetStatus(Worker::Requested);
        if (week == letGo) {
            EXPECT_TRUE(hamish->IsOnProject()) << learner.name << ": Hamish is not on the project in week " << week;
            hamish->SetStatus(Worker::InPool);
        }
    }
    if (!learner.reportsAndRewardsInWeek2 || week != 2) return;
    auto report = std::make_shared<StakeholderInteraction>();
    report->SetStakeholder(Sponsor);
    report->SetInteraction(StatusReport);
    contacts->Item(contacts->Count())->Add(report);
    const auto recognition = project.RecognitionHistory();
    recognition->Item(recognition->Count())->TeamReward()->SetKind(PizzaLunch);
}

// Weeks in which a ready task stood still (nobody worked an hour on it), counted from the first
// of a run of them or from the week after the course last named it.
class StandstillWatch {
public:
    // Called at the end of each week; reports each task that has stood still for three weeks
    // without being named, and each one named that then stands still three weeks more unnamed.
    std::vector<std::string> WeekEnded(const Project& project, int32_t week) {
        std::vector<std::string> unnamed;
        for (const auto& task : project.Network()) {
            const std::string& id = task->Id();
            if (task->State() != Task::InProgress || task->WeeklyHoursWorked() > 0) {
                stillSince_.erase(id);
                continue;
            }
            int32_t& since = stillSince_.try_emplace(id, week).first->second;
            if (named_.contains(id)) {
                since = week + 1;
            } else if (week - since == 2) {
                unnamed.push_back("task " + id + " stood still from week " + std::to_string(since) + " to week " +
                                  std::to_string(week) + " and the course did not name it");
                since = week + 1;
            }
        }
        named_.clear();
        return unnamed;
    }

    void Named(const std::string& taskId) { named_.insert(taskId); }

private:
    std::map<std::string, int32_t> stillSince_;
    std::set<std::string> named_;  // this week
};

// Runs the course on autopilot to its end, checking every stated fact of the dialogs shown and
// that no ready task stands still for three weeks unnamed; returns the ids of the rules whose
// facts were checked.
std::set<int32_t> RunAndCheck(const Learner& learner) {
    static const std::string demo = test::BuildScenario("demo-event-texts.db", {"data/scenarios/demo.sql"});
    SimRunOptions options;
    options.database = demo;
    options.autopilot = true;
    options.randomize = learner.seed != 0;
    simrun::SimRun run(options);
    run.Start();
    Random().Seed(learner.seed != 0 ? learner.seed : 1);
    Project& project = run.CurrentProject();

    struct Due {
        const StatedFact* fact;
        const Condition* rule;
        int32_t week;
    };
    std::vector<Due> later;
    LearnerState state;
    StandstillWatch standstills;
    std::map<std::string, int32_t> joined;
    std::set<int32_t> checked;
    int32_t week = 0;
    const auto check = [&](const StatedFact& fact, const Condition& rule, int32_t firedWeek) {
        const std::string found = fact.contradiction(Moment{project, rule, firedWeek, joined});
        EXPECT_EQ(found, "") << learner.name << ": rule " << fact.rule << " (week " << firedWeek << ") says \""
                             << fact.phrase << "\"";
        checked.insert(fact.rule);
    };
    FactCheckingPrompter prompter(learner.answer, learner.answers, [&](const Condition& rule, const std::string& text) {
        if (IsStallRule(rule.Id()))
            for (const std::string& task : StalledTasks(rule.Id())) {
                state.named.push_back(task);
                standstills.Named(task);
            }
        for (const StatedFact& fact : AllFacts()) {
            if (fact.rule != rule.Id()) continue;
            EXPECT_NE(text.find(fact.phrase), std::string::npos)
                << "rule " << fact.rule << " no longer says \"" << fact.phrase << "\": " << text;
            if (fact.weeksLater == 0) check(fact, rule, week);
            else later.push_back({&fact, &rule, week});
        }
    });
    Platform().prompter = &prompter;

    constexpr int32_t MaxWeeks = 60;
    while (!run.IsComplete() && week < MaxWeeks) {
        week = WeekToRun(project);
        for (const Due& due : later)
            if (due.week + due.fact->weeksLater == week) check(*due.fact, *due.rule, due.week);
        ActInWeek(project, learner, week, state);
        for (const auto& worker : *project.Resources())
            if (worker->IsOnProject()) joined.try_emplace(worker->Name(), week);
        run.RunOneWeek();
        for (const std::string& unnamed : standstills.WeekEnded(project, week)) ADD_FAILURE() << learner.name << ": " << unnamed;
    }
    EXPECT_TRUE(run.IsComplete()) << learner.name;
    for (const auto& [rule, answer] : learner.answers) {
        const Condition* fired = FiredRule(project, rule);
        EXPECT_TRUE(fired && fired->Response() == answer) << learner.name << ": rule " << rule << " was not answered " << answer;
    }
    // The late learners' runs show what they are there for.
    if (learner.behindThePlanUntilWeek > 0 || !learner.unstaffed.empty() || !learner.leftPartWay.empty() ||
        learner.everybodyReleasedInWeek > 0) {
        bool stalled = false;
        for (const auto& rule : *project.FiredConditions()) stalled = stalled || IsStallRule(rule->Id());
        EXPECT_TRUE(stalled) << learner.name << ": no ready task was left without workers";
    }
    if (learner.resignationFromWeek > 0) {
        const Condition* resignation = FiredRule(project, ResignationRule);
        // A weekly rule fires on the last day of its week.
        EXPECT_TRUE(resignation && resignation->FiredDay() >= 5 * learner.resignationFromWeek)
            << learner.name << ": the resignation did not fire at the end of week " << learner.resignationFromWeek
            << " or later";
    }
    for (const auto& error : prompter.Errors()) ADD_FAILURE() << learner.name << ": " << error.title << ": " << error.text;
    return checked;
}

TEST(DemoCourseEventTexts, WhatTheDialogsSayHoldsWhenTheyShow) {
    std::set<int32_t> checked;
    using enum SimRunOptions::AnswerPolicy;
    for (const Learner& learner :
         {Learner{.name = "attentive learner, first answers", .answer = First, .reportsAndRewardsInWeek2 = true},
          Learner{.name = "busy learner, last answers", .answer = Last, .reportsAndRewardsInWeek2 = false},
          Learner{.name = "learner a week behind the plan until week 10, then on autopilot", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .behindThePlanUntilWeek = 10},
          Learner{.name = "learner whose developer resigns late", .answer = First, .reportsAndRewardsInWeek2 = true,
                  .resignationFromWeek = 16},
          Learner{.name = "learner who meets the team daily, with chance", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .meetsDaily = true, .seed = 1},
          Learner{.name = "learner who takes the pilot and leaves it and cut-over unstaffed", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .answers = {{24, 2}}, .unstaffed = {"34", "29"}},
          Learner{.name = "learner who declines the pilot and leaves deployment unstaffed", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .answers = {{24, 1}}, .unstaffed = {"29"}},
          Learner{.name = "learner who moves the writer off the user guide part-way", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .leftPartWay = "24"},
          Learner{.name = "learner who releases the database engineer part-way through the database build",
                  .answer = First, .reportsAndRewardsInWeek2 = true, .leftPartWay = "13",
                  .releasedRatherThanMoved = true},
          Learner{.name = "learner who moves the developers off the booking engine every three weeks", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .leftPartWay = "14", .leftAgainEveryWeeks = 3},
          Learner{.name = "learner who takes the pilot and lets the course name it until week 45", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .answers = {{24, 2}}, .unstaffed = {"34"}, .handStaffingFromWeek = 45},
          Learner{.name = "learner who releases everybody in week 5 and staffs what the course names", .answer = First,
                  .reportsAndRewardsInWeek2 = true, .everybodyReleasedInWeek = 5},
          Learner{.name = "learner who sends the architect to the clinics and releases her, then sends the lead analyst",
                  .answer = First, .reportsAndRewardsInWeek2 = true,
                  .customerVisits = {{3, "Priya Raman", true}, {4, "Ingrid Solberg", false}}},
          Learner{.name = "learner who praises somebody every week, never the team", .answer = First,
                  .reportsAndRewardsInWeek2 = false, .praisesSomebodyEveryWeek = true}})
        checked.merge(RunAndCheck(learner));
    // Every fact was put to the test in some run; of the rules about a task nobody works on,
    // one of each kind.
    std::set<int32_t> stallKinds;
    for (const StatedFact& fact : AllFacts()) {
        if (IsStallRule(fact.rule)) {
            if (checked.contains(fact.rule)) stallKinds.insert(FirstRound(fact.rule) / 100);
        } else {
            EXPECT_TRUE(checked.contains(fact.rule)) << "rule " << fact.rule << " never fired";
        }
    }
    EXPECT_EQ(stallKinds, (std::set<int32_t>{NotStartedRules / 100, LeftRules / 100, WaitingRules / 100}))
        << "some kind of task nobody works on was never named";
}

// Every answer to each event that can add a task, with the task that answer makes next left out
// of the plan: the course names it within three weeks, and the run still ends.
TEST(DemoCourseEventTexts, EveryAnswerThatChangesTheNextTaskNamesItWhenNobodyWorksOnIt) {
    struct Path {
        int32_t rule;
        int16_t answer;
        std::vector<std::string> unstaffed;
        int32_t handStaffingFromWeek = 0;
    };
    const std::vector<Path> paths = {
        {4, 1, {"31"}},  {4, 2, {"31"}},  {4, 3, {"20"}},  {4, 1, {"20"}},   // online payments before integration
        {10, 1, {"33"}}, {10, 2, {"22"}}, {10, 3, {"22"}},                   // regression tests before system test
        {11, 1, {"32"}}, {11, 2, {"22"}}, {11, 3, {"22"}},                   // accessibility review before system test
        {24, 1, {"29"}}, {24, 2, {"34"}}, {24, 2, {"29"}},                   // the pilot before cut-over
        {36, 1, {"27", "29"}, 30},  // cut-over no longer waits for training, which is staffed late
    };
    for (const Path& path : paths) {
        std::string name = "rule " + std::to_string(path.rule) + " answered " + std::to_string(path.answer) + ", nobody planned for";
        for (const std::string& task : path.unstaffed) name += " task " + task;
        RunAndCheck(Learner{.name = name, .answer = SimRunOptions::AnswerPolicy::First, .reportsAndRewardsInWeek2 = true,
                            .answers = {{path.rule, path.answer}}, .unstaffed = path.unstaffed,
                            .handStaffingFromWeek = path.handStaffingFromWeek});
    }
}

// What rules 16 and 25 say holds on the paths that once made them untrue: the team praised in
// conferences every week but never rewarded hears that it had no reward, and a generalist who
// was on this project and was let go is not offered as fresh from another.
TEST(DemoCourseEventTexts, TheRewardNoteAndTheGeneralistsOfferHoldOnTheirOtherPaths) {
    using enum SimRunOptions::AnswerPolicy;
    const std::set<int32_t> praised = RunAndCheck(
        Learner{.name = "learner who praises somebody in a conference every week, never rewards", .answer = First,
                .reportsAndRewardsInWeek2 = false, .praisesSomebodyInAConferenceEveryWeek = true});
    EXPECT_TRUE(praised.contains(16)) << "the note on rewards never came";
    RunAndCheck(Learner{.name = "learner who requests Hamish in week 1 and lets him go in week 4", .answer = First,
                        .reportsAndRewardsInWeek2 = true, .hamishRequestedAndLetGo = {1, 4}});
}

// Whether some worker on the project has had more than 6 hours of overtime in each of the last
// three weeks logged: what Human Resources' note says.
bool SomebodyHadThreeHeavyWeeks(Project& project) {
    for (const auto& worker : *project.Resources()) {
        auto& logged = worker->OvertimeHistory();
        bool heavy = worker->IsOnProject() && logged.Count() >= 3;
        for (int32_t week = logged.Count(); heavy && week > logged.Count() - 3; --week)
            heavy = logged.Item(week)->Value() > 6;
        if (heavy) return true;
    }
    return false;
}

// The workers the demo's rules 900 + k have worn down, in firing order: each rule's comment names
// its worker.
std::vector<std::string> WornDown(const Project& project) {
    const std::string before = "Three weeks of heavy overtime wear ", after = " down.";
    std::vector<std::string> names;
    for (const auto& rule : *project.FiredConditions())
        if (rule->Id() > 900 && rule->Id() < 1000 && rule->Comment().starts_with(before))
            names.push_back(rule->Comment().substr(before.size(), rule->Comment().size() - before.size() - after.size()));
    return names;
}

// Human Resources' note speaks of overtime worked for several weeks, the rules' comments of three:
// the course sends it once a worker's overtime has been above 6 hours in each of three weeks on
// the project, this one and the two before (each no lower than the ones after it), and not for a
// single heavy week, nor for an average that one heavy week carries, nor for a newcomer's first
// weeks, when the averages cover only the weeks there are. One worker a course is worn down by
// it, the first to have the three weeks (the first in table Workers on a tie), on the day the note
// comes. The course runs on autopilot, which brings Ingrid from the first day and Mirela from
// week 5 (her arrival logs a week without overtime); a newcomer may also be put on the project by
// the staffing of qm-simrun's --staff, with no week logged before: Amara, before week 3, when she
// is the first worker on the project in the pool's order, or nine workers before week 1. Before
// each week the overtime of the worker named is set, or of everybody on the project when none is.
TEST(DemoCourseEventTexts, TheOvertimeNoteComesAfterThreeWeeksOfOvertime) {
    static const std::string demo = test::BuildScenario("demo-overtime.db", {"data/scenarios/demo.sql"});
    const std::string Ingrid = "Ingrid Solberg", Mirela = "Mirela Constantin", Amara = "Amara Okafor", Everybody;
    const simrun::StaffFixture amaraInWeek3 = simrun::StaffFixture::Parse(
        R"({"weeks": {"3": {"Amara Okafor": {"tasks": [], "overtime": 0}}}})", "Amara before week 3");
    std::string nine;
    for (const char* name : {"Ingrid Solberg", "Tomasz Wierzba", "Priya Raman", "Oskar Lindqvist", "Amara Okafor",
                             "Declan Brody", "Lucia Ferreira", "Kenji Watanabe", "Rosalind Achterberg"})
        nine += std::string(nine.empty() ? "" : ", ") + "\"" + name + "\": {\"tasks\": [], \"overtime\": 0}";
    const simrun::StaffFixture nineFromWeek1 = simrun::StaffFixture::Parse(R"({"weeks": {"1": {)" + nine + "}}}",
                                                                           "nine workers before week 1");
    const simrun::StaffFixture asPlanned;
    const std::vector<std::string> nobody, ingrid = {Ingrid}, amara = {Amara}, mirela = {Mirela};
    const struct {
        std::string who;
        std::vector<int16_t> hours;  // overtime in weeks 1, 2, ...
        const simrun::StaffFixture& staffing;
        int32_t noteInWeek;  // 0: never
        int16_t noteOnDay;   // the day rule 3 fires, 0: never
        std::vector<std::string> wornDown;
    } cases[] = {
        {Ingrid, {20}, asPlanned, 0, 0, nobody},
        {Ingrid, {20, 20}, asPlanned, 0, 0, nobody},
        {Ingrid, {20, 20, 20}, asPlanned, 3, 10, ingrid},
        {Ingrid, {7, 7, 7}, asPlanned, 3, 10, ingrid},
        {Ingrid, {20, 0, 20}, asPlanned, 0, 0, nobody},
        {Ingrid, {6, 20, 20}, asPlanned, 0, 0, nobody},
        {Ingrid, {20, 6, 20}, asPlanned, 0, 0, nobody},
        {Ingrid, {20, 20, 6}, asPlanned, 0, 0, nobody},
        {Ingrid, {0, 7, 7, 7}, asPlanned, 4, 15, ingrid},
        {Ingrid, {20, 20, 0, 20}, asPlanned, 0, 0, nobody},
        {Ingrid, {20, 20, 0}, asPlanned, 0, 0, nobody},
        // A newcomer's first week of heavy overtime, and first two; then the third.
        {Amara, {0, 0, 20}, amaraInWeek3, 0, 0, nobody},
        {Amara, {0, 0, 20, 20}, amaraInWeek3, 0, 0, nobody},
        {Amara, {0, 0, 20, 20, 20}, amaraInWeek3, 5, 20, amara},
        {Mirela, {0, 0, 0, 0, 20}, asPlanned, 0, 0, nobody},
        {Mirela, {0, 0, 0, 0, 20, 20, 20}, asPlanned, 7, 30, mirela},
        // The whole team's first week of overtime, the week the newcomer comes first in the pool's
        // order among the workers on the project; its third week, when Ingrid, Tomasz, Priya and
        // the newcomer have three heavy weeks together: Ingrid, the first of them in table Workers.
        {Everybody, {0, 0, 8}, amaraInWeek3, 0, 0, nobody},
        {Everybody, {0, 0, 8, 8}, amaraInWeek3, 0, 0, nobody},
        {Everybody, {0, 0, 8, 8, 8}, amaraInWeek3, 5, 20, ingrid},
        // Ingrid, Tomasz and Priya have their three heavy weeks first, the newcomer two weeks
        // later: only Ingrid is worn down. Nine workers with three heavy weeks on one day: only
        // the first of them.
        {Everybody, {8, 8, 8, 8, 8, 8}, amaraInWeek3, 3, 10, ingrid},
        {Everybody, {8, 8, 8, 8, 8, 8}, nineFromWeek1, 3, 10, ingrid},
    };
    for (const auto& c : cases) {
        std::string name = (c.who.empty() ? "everybody" : c.who) + ":";
        for (int16_t hours : c.hours) name += " " + std::to_string(hours);
        if (&c.staffing == &nineFromWeek1) name += ", nine from week 1";
        SimRunOptions options;
        options.database = demo;
        options.autopilot = true;
        options.randomize = false;
        simrun::SimRun run(options);
        run.Start();
        Project& project = run.CurrentProject();
        int32_t noteInWeek = 0;
        for (size_t week = 1; week <= c.hours.size(); ++week) {
            c.staffing.Apply(project, static_cast<int16_t>(week));
            if (&c.staffing == &amaraInWeek3 && week >= 3 && noteInWeek == 0) {
                const auto first = std::find_if(project.Resources()->begin(), project.Resources()->end(),
                                                [](const auto& worker) { return worker->IsOnProject(); });
                ASSERT_TRUE(first != project.Resources()->end() && (*first)->Name() == Amara)
                    << name << ": Amara is not the first worker on the project in week " << week;
            }
            for (const auto& worker : *project.Resources()) {
                if (!c.who.empty() && worker->Name() != c.who) continue;
                ASSERT_TRUE(worker->IsOnProject() || c.who.empty() || c.hours[week - 1] == 0)
                    << name << ": " << c.who << " is not on the project in week " << week;
                if (worker->IsOnProject()) worker->SetHoursOvertime(c.hours[week - 1]);
            }
            run.RunOneWeek();
            if (noteInWeek == 0 && HasReference(project, "OvertimeWarning")) {
                noteInWeek = static_cast<int32_t>(week);
                EXPECT_TRUE(SomebodyHadThreeHeavyWeeks(project)) << name << ": the note came in week " << week;
            }
        }
        EXPECT_EQ(noteInWeek, c.noteInWeek) << "overtime " << name;
        const Condition* note = FiredRule(project, 3);
        EXPECT_EQ(note ? note->FiredDay() : 0, c.noteOnDay) << "overtime " << name;
        EXPECT_EQ(WornDown(project), c.wornDown) << "overtime " << name;
    }
}

}  // namespace
}  // namespace qm
