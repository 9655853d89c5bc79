#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {
class Project;
}

namespace qm::simrun {

// Staffing decided in advance, in place of the staffing dialog: before a week named in the
// fixture each listed worker is put on the project with its tasks in slots 1 to 3 (the rest
// emptied) and its weekly overtime hours.
//
// The file is either {"Ada": {"tasks": ["1","2"], "overtime": 0}, ...}, applied before week 1,
// or {"weeks": {"1": {...}, "3": {...}}}, each applied before the week named.
class StaffFixture {
public:
    struct Staffing {
        std::string worker;
        std::vector<std::string> tasks;
        int16_t overtime = 0;
    };

    // Reads the file; a missing file or one that does not have the shape above raises
    // InputError naming the file and the problem.
    static StaffFixture Read(const std::string& fileName);
    // Reads the text; `source` names it in errors.
    static StaffFixture Parse(const std::string& text, const std::string& source);

    // Applies the staffing planned for `week`, if any. A worker missing from the pool or a task
    // id that names no task of the project raises InputError, before anything is changed.
    void Apply(Project& project, int16_t week) const;

    const std::map<int16_t, std::vector<Staffing>>& Weeks() const { return weeks_; }

private:
    std::string source_;
    std::map<int16_t, std::vector<Staffing>> weeks_;
};

}  // namespace qm::simrun
