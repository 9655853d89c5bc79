/*
 * Writes the SQL text of a synthetic scenario and builds it into databases cached by size.
 * GeneratedScenarioSql emits one table after another in a fixed order. Small helpers derive each
 * task's lane and step, its predecessors, its planned week and its skill, so the Tasks, TaskSkills
 * and ResourceActions rows agree with each other. Inserts batches the rows of one table into
 * multi-row statements. GeneratedScenario keeps the built path per (tasks, workers, rules) in a
 * function-static map, so each size is built once per process.
 */
#include "bench/ScenarioGenerator.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "tests/support/FixtureDatabase.h"

namespace qm::bench {

namespace {

constexpr int Skills = 3;

// Pads to four digits: worker 7 becomes "Worker 0007", while 12345 stays unpadded. The same name
// is written to Workers and ResourcePlan, so the two must come from here.
std::string WorkerName(int worker) {
    std::string number = std::to_string(worker);
    return "Worker " + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
}

// Skills cycle with the lane: lanes 1, 2, 3, 4 get skills 1, 2, 3, 1. Tasks take the skill of
// their lane and worker w the skill of lane w, so each worker matches its own lane.
int SkillOfLane(int lane) { return 1 + (lane - 1) % Skills; }

// Where a task stands: its lane (the worker planned for it) and its step along the lane. The
// last task closes every lane and falls to lane 1, one step after that lane's last.
struct Placement {
    int lane;
    int step;
};

// Round-robin over lanes: with 10 workers task 13 lands on lane 3, step 2. With 1000 tasks and 200
// workers, lane 1 ends at task 801 (step 5) and the last task takes step 2 + 998/200 = 6. A single
// task is simply lane 1, step 1.
Placement Place(int id, int tasks, int workers) {
    if (id < tasks || tasks == 1) return {1 + (id - 1) % workers, 1 + (id - 1) / workers};
    return {1, 2 + (tasks - 2) / workers};
}

// A lane's step k is planned for week 2k - 1. The autopilot places a planned task only in the
// six weeks up to its week, so a plan that ran ahead of the workers would leave tasks unplaced;
// two weeks a step keeps it behind them.
int PlannedWeek(int step) { return 2 * step - 1; }

// The last task waits for the end of every lane, so no lane can finish the project alone.
std::string Predecessors(int id, int tasks, int workers) {
    // Lists ids from tasks - workers up to tasks - 1, which is the final task of every lane. With
    // 1000 tasks and 200 workers that is 800 (lane 200) through 999 (lane 199), quoted as one
    // comma-separated text.
    if (id == tasks && tasks > 1) {
        std::string ids;
        for (int last = std::max(1, tasks - workers); last < tasks; ++last)
            ids += (ids.empty() ? "" : ", ") + std::to_string(last);
        return "'" + ids + "'";
    }
    // Every other task follows the one a lane-width back (with 10 workers task 13 follows 3); the
    // first row of tasks has no predecessor.
    return id > workers ? "'" + std::to_string(id - workers) + "'" : std::string("NULL");
}

// Joins the rows into INSERT statements of at most 200 rows each.
class Inserts {
public:
    // Keeps a reference to the stream, so it must not outlive it. The destructor ends the last
    // statement, which is why each table's Inserts sits in its own block: the semicolon must be
    // written before the next table's text.
    Inserts(std::ostringstream& out, std::string head) : out_(out), head_(std::move(head)) {}
    ~Inserts() { Flush(); }
    void Row(const std::string& values) {
        // A 201st row closes the current statement and opens a new one with the head again.
        if (rows_ == 200) Flush();
        out_ << (rows_ == 0 ? head_ + " VALUES\n    " : ",\n    ") << '(' << values << ')';
        ++rows_;
    }

private:
    // With no rows nothing is written, so a table that gets no rows produces no statement at all.
    void Flush() {
        if (rows_ > 0) out_ << ";\n";
        rows_ = 0;
    }
    std::ostringstream& out_;
    std::string head_;
    int rows_ = 0;
};

// One rule of each kind in turn; a round is four rules, the clock first.
constexpr int RuleKinds = 4;

// The task the rule watches: the rounds walk the tasks in steps of seven, so that the rules
// spread over lanes and weeks.
int WatchedTask(int rule, int tasks) { return 1 + (rule / RuleKinds * 7) % tasks; }

// Produces NOT (TASKMEMBER(t, 1) OR TASKMEMBER(t, 2) OR TASKMEMBER(t, 3)), one term per skill.
std::string Nobody(const std::string& task) {
    std::string terms;
    for (int skill = 1; skill <= Skills; ++skill)
        terms += (terms.empty() ? "" : " OR ") + std::string("TASKMEMBER(") + task + ", " + std::to_string(skill) + ")";
    return "NOT (" + terms + ")";
}

// The rule's row: Id, EvalBasis, Silent, Trigger, ResponseAction1, Comment. Ids from 1 in order.
std::string RuleRow(int rule, int tasks) {
    const int id = rule + 1;
    const std::string task = std::to_string(WatchedTask(rule, tasks));
    // The id of this round's clock rule: rule 6 (id 7) gives 7 - 2 = 5, the id of rule 4.
    const std::string clock = std::to_string(id - rule % RuleKinds);
    std::string basis = "0", trigger, action = "NULL", comment;
    switch (rule % RuleKinds) {
    case 0:
        basis = "1";
        // The week threshold cycles 1 to 12 by round, since the division binds before %: rule 52
        // is round 13, giving week 2. From the second round on, each clock also waits for the
        // previous round's clock, e.g. id 5 adds HASFIRED(1, 5).
        trigger = "WEEKNUMBER() >= " + std::to_string(1 + rule / RuleKinds % 12) +
                  (id > RuleKinds ? " AND HASFIRED(" + std::to_string(id - RuleKinds) + ", 5)" : "");
        comment = "Clock";
        break;
    case 1:
        basis = "1";
        trigger = "HASFIRED(" + clock + ", 10) AND TASKPERCENTCOMPLETE(" + task + ") > 0 AND TASKPERCENTCOMPLETE(" +
                  task + ") < 100 AND " + Nobody(task);
        comment = "Task-member watch";
        break;
    case 2:
        // The second task is the one after the watched task and wraps around: watched 8 gives 9,
        // and watched equal to `tasks` gives 1.
        trigger = "TASKPERCENTCOMPLETE(" + task + ") = 100 AND TASKPERCENTCOMPLETE(" +
                  std::to_string(1 + WatchedTask(rule, tasks) % tasks) + ") = 100";
        comment = "Percent-complete watch";
        break;
    default:
        trigger = "TASKPERCENTCOMPLETE(" + task + ") > 50 AND TASKMEMBER(" + task + ", ANY)";
        // The action is itself a quoted SQL text; the other kinds leave it NULL.
        action = "'SETMORALE(ACTIVE, MORALE(ACTIVE) * 1.01)'";
        comment = "Setter";
        break;
    }
    // Silent is 1 for every rule. The trigger is wrapped in single quotes, which works because no
    // generated trigger contains a quote.
    return std::to_string(id) + ", " + basis + ", 1, '" + trigger + "', " + action + ", '" + comment + "'";
}

}  // namespace

std::string GeneratedScenarioSql(int tasks, int workers, int rules) {
    std::ostringstream sql;
    sql << "INSERT INTO Configuration (Name, EnableStaffing, CourseTitle, CourseVersion, DBVersion) VALUES "
           "('Default', 1, 'Generated', '1.0', '1.0');\n";
    sql << "INSERT INTO Skills (SkillId, Name, Description, DefaultCost) VALUES (1, 'Analysis', NULL, 1400), "
           "(2, 'Programming', NULL, 1600), (3, 'Testing', NULL, 1200);\n";
    {
        // Nine rows: 1.0 where the required skill matches the attained skill, 0.5 for every
        // mismatch.
        Inserts rows(sql, "INSERT INTO SkillCompatibilities (RequiredSkillId, AttainedSkillId, Compatibility)");
        for (int required = 1; required <= Skills; ++required)
            for (int attained = 1; attained <= Skills; ++attained)
                rows.Row(std::to_string(required) + ", " + std::to_string(attained) + (required == attained ? ", 1.0" : ", 0.5"));
    }
    sql << "INSERT INTO DefectPools (Name, ReleaseCriteria) VALUES ('Project', 10), ('Code', 5);\n";
    sql << "INSERT INTO WBS (Id, Parent, Descriptor) VALUES (1, -1, 'Project Budget'), (2, 1, 'Labor'), (3, 1, 'Other');\n";
    {
        Inserts rows(sql, "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, "
                          "Refiner, Executor, Predecessors, Successors, Description, DeferLoad)");
        for (int id = 1; id <= tasks; ++id) {
            const Placement at = Place(id, tasks, workers);
            // Odd lanes draw on the Project defect pool and even lanes on Code. NetRow and NetCol
            // hold the lane and the step.
            rows.Row(std::to_string(id) + ", 'Task " + std::to_string(id) + "', 5, 1, '" + (at.lane % 2 ? "Project" : "Code") +
                     "', " + std::to_string(at.lane) + ", " + std::to_string(at.step) + ", 0.25, 0.25, 0.25, 0.25, " +
                     Predecessors(id, tasks, workers) + ", NULL, NULL, 0");
        }
    }
    {
        Inserts rows(sql, "INSERT INTO TaskSkills (TaskId, SkillId, Staffing)");
        for (int id = 1; id <= tasks; ++id)
            rows.Row(std::to_string(id) + ", " + std::to_string(SkillOfLane(Place(id, tasks, workers).lane)) + ", 1.0");
    }
    {
        // Task budget leaves hang under WBS 2 (Labor) with kind 0; the four fixed entries hang
        // under 3 (Other).
        Inserts rows(sql, "INSERT INTO WBS_DE (Kind, Descriptor, Budget, TaskId, Parent, DeferLoad)");
        for (int id = 1; id <= tasks; ++id)
            rows.Row("0, 'Task " + std::to_string(id) + "', 1600, '" + std::to_string(id) + "', 2, 0");
        rows.Row("1, 'Training', 2000, NULL, 3, 0");
        rows.Row("2, 'Stakeholder Relations', 1500, NULL, 3, 0");
        rows.Row("3, 'Contingency', 3000, NULL, 3, 0");
        rows.Row("5, 'Recognition', 1000, NULL, 3, 0");
    }
    {
        Inserts rows(sql, "INSERT INTO Workers (Name, Title, Availability, Response, Morale, Energy, MutualTrust, "
                          "AttendanceProb, MtgAttendanceProb, OvertimeTolerance, ProjectKnowledge, Cost, InitialStaff, "
                          "Creator, Advancer, Refiner, Executor, SkillId, DeferLoad)");
        for (int w = 1; w <= workers; ++w)
            rows.Row("'" + WorkerName(w) + "', 'Engineer', 1.0, 1.0, 0.8, 0.8, 0.7, 0.97, 0.95, 0.5, 0.5, 1600, 1, "
                     "0.25, 0.25, 0.25, 0.25, " + std::to_string(SkillOfLane(w)) + ", 0");
    }
    sql << "INSERT INTO Training (ClassId, Name, Length, StartDay, Cost, RequiresTeam, SoftSkillFocused, "
           "ProjectProcessFocused, Skill, AltSkill) VALUES (101, 'Structured Analysis', 2, 0, 800, 0, 0, 0, 1, NULL);\n";
    {
        Inserts rows(sql, "INSERT INTO ResourcePlan (LineId, SkillId, ResourceName)");
        // LineId equals the worker number, so resource line w is lane w.
        for (int w = 1; w <= workers; ++w)
            rows.Row(std::to_string(w) + ", " + std::to_string(SkillOfLane(w)) + ", '" + WorkerName(w) + "'");
    }
    {
        Inserts rows(sql, "INSERT INTO ResourceActions (LineId, WeekNum, Action, Task)");
        for (int id = 1; id <= tasks; ++id) {
            const Placement at = Place(id, tasks, workers);
            rows.Row(std::to_string(at.lane) + ", " + std::to_string(PlannedWeek(at.step)) + ", 3, '" + std::to_string(id) + "'");
        }
    }
    sql << "INSERT INTO \"References\" (\"Key\", Caption, Kind, Parent, Path, DeferLoad) VALUES "
           "('Inbox', 'Inbox', 5, 'Root', NULL, 0);\n";
    // With no rules the Conditions table gets no insert at all.
    if (rules > 0) {
        Inserts rows(sql, "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\", ResponseAction1, Comment)");
        for (int rule = 0; rule < rules; ++rule) rows.Row(RuleRow(rule, tasks));
    }
    return sql.str();
}

std::string GeneratedScenario(int tasks, int workers, int rules) {
    static std::map<std::tuple<int, int, int>, std::string> built;
    // operator[] creates an empty path on the first request for a size, and that empty path
    // triggers the build. The reference stays valid because std::map does not move its elements.
    auto& path = built[{tasks, workers, rules}];
    if (path.empty())
        path = test::ScenarioFromSql("generated-" + std::to_string(tasks) + "x" + std::to_string(workers) +
                                         (rules > 0 ? "-" + std::to_string(rules) + "rules" : ""),
                                     GeneratedScenarioSql(tasks, workers, rules));
    return path;
}

}  // namespace qm::bench
