/*
 * Loads a staffing plan from JSON into a map from week number to a list of worker staffings, then
 * applies one week's list to a project's workers. Read loads the whole file and passes the text to
 * Parse. Parse accepts either a top-level object of workers, stored as week 1, or an object whose
 * only member is "weeks", keyed by decimal week numbers. Each week's object goes to FixtureReader,
 * which checks every worker entry and throws InputError prefixed with the source name. Apply first
 * resolves all workers and task ids for the week, and changes workers only after every check has
 * passed.
 */
#include "tests/simrun/StaffFixture.h"

#include <fstream>
#include <sstream>

#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/simrun/JsonValue.h"
#include "tests/simrun/SimRunErrors.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm::simrun {

namespace {

// Number of task slots per worker: Entry rejects longer task lists, and Apply writes slots 1 to
// Slots.
constexpr size_t Slots = 3;
constexpr int16_t MaxOvertime = 20;

class FixtureReader {
public:
    explicit FixtureReader(std::string source) : source_(std::move(source)) {}

    // Callers rely on this never returning, so the code after a failed check never runs with the
    // bad value.
    [[noreturn]] void Fail(const std::string& what) const { throw InputError(source_ + ": " + what); }

    std::vector<StaffFixture::Staffing> Week(const JsonValue& week, const std::string& where) const {
        if (!week.IsObject()) Fail(where + " must be an object of workers");
        std::vector<StaffFixture::Staffing> staffings;
        // The staffings keep the order ObjectMembers gives; Apply later walks this vector in step
        // with the workers it resolved from it.
        for (const auto& [name, entry] : week.ObjectMembers()) staffings.push_back(Entry(name, entry, where));
        return staffings;
    }

private:
    StaffFixture::Staffing Entry(const std::string& name, const JsonValue& entry, const std::string& where) const {
        const std::string at = where + ", worker \"" + name + "\"";
        if (name.empty()) Fail(where + ": a worker name is empty");
        if (!entry.IsObject()) Fail(at + " must be an object with \"tasks\" and \"overtime\"");
        // An entry with neither member is accepted: it has no tasks and 0 overtime, so Apply
        // empties all three slots for that worker.
        StaffFixture::Staffing staffing{name, {}, 0};
        for (const auto& [key, value] : entry.ObjectMembers()) {
            if (key == "tasks") {
                if (!value.IsArray()) Fail(at + ": \"tasks\" must be a list of task ids");
                // The length is checked before any id is read, so a list of four fails even if all
                // its ids are valid.
                if (value.Elements().size() > Slots) Fail(at + ": at most 3 tasks");
                for (const JsonValue& id : value.Elements()) {
                    if (!id.IsString() || id.String().empty()) Fail(at + ": task ids must be non-empty texts");
                    staffing.tasks.push_back(id.String());
                }
            } else if (key == "overtime") {
                // A non-number becomes -1 so that it fails the same range check. The `||`
                // short-circuits, so the int16_t cast only runs on values from 0 to 20, and it
                // rejects fractions: 7.5 casts to 7, and 7 != 7.5.
                const double hours = value.IsNumber() ? value.Number() : -1;
                if (hours < 0 || hours > MaxOvertime || hours != static_cast<int16_t>(hours))
                    Fail(at + ": \"overtime\" must be whole hours from 0 to 20");
                staffing.overtime = static_cast<int16_t>(hours);
            } else {
                // Any member other than "tasks" and "overtime" is an error, so a misspelt key
                // cannot be silently ignored.
                Fail(at + ": unknown member \"" + key + "\"");
            }
        }
        return staffing;
    }

    std::string source_;
};

// Accepts only decimal digits: no sign, no spaces, no empty text. The in-loop check stops once the
// value passes 6553, so the int32_t never exceeds 65539. For example, "65530" builds 65530 and
// then fails the final check. Leading zeros pass, so "007" gives 7.
int16_t WeekNumber(const FixtureReader& reader, const std::string& text) {
    int32_t week = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || week > 6553) reader.Fail("week \"" + text + "\" is not a week number");
        week = week * 10 + (c - '0');
    }
    if (text.empty() || week < 1 || week > 6553) reader.Fail("week \"" + text + "\" is not a week number");
    return static_cast<int16_t>(week);
}

// A position of 0 counts as no task, and the task found at the returned position must carry
// exactly this id.
bool IsTaskOf(const Project& project, const std::string& id) {
    const int32_t position = project.Network().PositionOf(id);
    return position != 0 && project.Item(position)->Id() == id;
}

}  // namespace

StaffFixture StaffFixture::Read(const std::string& fileName) {
    // Binary mode passes the file's bytes to the JSON parser unchanged.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw InputError(fileName + ": cannot read the staffing file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}

StaffFixture StaffFixture::Parse(const std::string& text, const std::string& source) {
    FixtureReader reader(source);
    // Starts as null only because it is assigned inside the try; a failed parse throws through
    // Fail, so root is always parsed after this block.
    JsonValue root = JsonValue::MakeNull();
    try {
        root = ParseJson(text);
    } catch (const JsonError& error) {
        reader.Fail(std::string("not JSON: ") + error.what());
    }
    if (!root.IsObject()) reader.Fail("must be an object");
    StaffFixture fixture;
    fixture.source_ = source;
    if (const JsonValue* weeks = root.Find("weeks")) {
        // With "weeks" present, any other top-level member is an error instead of being read as a
        // worker.
        if (root.ObjectMembers().size() != 1) reader.Fail("\"weeks\" must be the only member");
        if (!weeks->IsObject()) reader.Fail("\"weeks\" must be an object of weeks");
        for (const auto& [key, week] : weeks->ObjectMembers()) {
            const int16_t number = WeekNumber(reader, key);
            // The check uses the parsed number, so keys "3" and "03" collide and are reported as
            // the same week given twice.
            if (fixture.weeks_.count(number)) reader.Fail("week " + std::to_string(number) + " is given twice");
            fixture.weeks_[number] = reader.Week(week, "week " + key);
        }
    } else {
        // Without "weeks", the root object itself is the list of workers for week 1.
        fixture.weeks_[1] = reader.Week(root, "week 1");
    }
    return fixture;
}

void StaffFixture::Apply(Project& project, int16_t week) const {
    const auto found = weeks_.find(week);
    // A week with no plan leaves the project unchanged.
    if (found == weeks_.end()) return;
    std::vector<std::shared_ptr<qm::Worker>> workers;
    for (const Staffing& staffing : found->second) {
        // A project with no resource pool is reported the same way as a worker missing from the
        // pool.
        auto worker = project.Resources() ? project.Resources()->Worker(staffing.worker) : nullptr;
        if (!worker)
            throw InputError(source_ + ": week " + std::to_string(week) + ": no worker \"" + staffing.worker +
                             "\" in the pool");
        for (const std::string& id : staffing.tasks)
            if (!IsTaskOf(project, id))
                throw InputError(source_ + ": week " + std::to_string(week) + ": worker \"" + staffing.worker +
                                 "\": no task \"" + id + "\" in the project");
        workers.push_back(std::move(worker));
    }
    // Second pass: workers[i] belongs to found->second[i] because the first pass pushed exactly
    // one worker per staffing, in order, without skipping any.
    for (size_t i = 0; i < workers.size(); ++i) {
        const Staffing& staffing = found->second[i];
        qm::Worker& worker = *workers[i];
        worker.SetStatus(qm::Worker::OnProject);
        for (size_t slot = 0; slot < Slots; ++slot)
            worker.SetTaskAssignment(static_cast<int16_t>(slot + 1), slot < staffing.tasks.size() ? staffing.tasks[slot] : "");
        worker.SetHoursOvertime(staffing.overtime);
    }
}

}  // namespace qm::simrun
