// The plan file side of ResourcePlan: export and import as TAB-separated text.
#include "planning/ResourcePlanFile.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanContext.h"
#include "planning/ResourcePlanNames.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skills.h"
#include "runtime/AtomicFileWriter.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/RegularFileReader.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextCompare.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

// The week of the plan's last action that a plan file shows, or the file's least week count.
int16_t LastWeek(const ResourcePlan& plan) {
    int16_t last = kPlanFileWeeks;
    for (const auto& row : plan)
        for (const auto& action : *row)
            if (!action->AsText().empty()) last = std::max(last, action->WeekNum());
    return last;
}

std::string HeaderLine(int16_t weeks) {
    std::string line = "Skill\tResource";
    for (int week = 1; week <= weeks; ++week) line += "\tW" + std::to_string(week);
    return line;
}

// A task text's tab separates ids as a blank does; written as it is it would start a new cell.
std::string CellText(const ResourcePlanAction& action) {
    std::string text = action.AsText();
    if (action.Action() == ResourcePlanAction::WorkOnTasks) std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

std::vector<std::string> SplitAtTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

[[noreturn]] void FileError(const std::string& fileName, const std::string& problem) {
    Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import", "The plan file '" + fileName + "' " + problem);
}

[[noreturn]] void LineError(const std::string& fileName, size_t lineNumber, const std::string& problem) {
    Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import",
          "Line " + std::to_string(lineNumber) + " of the plan file '" + fileName + "' " + problem);
}

// The weeks a row's cells stand for: W1 to W32 whatever the header says, then each further column
// the header heads "W33", "W34" and on in turn, as export writes a plan that reaches later. A
// field after these, such as a notes column a spreadsheet adds, is ignored.
int16_t HeaderWeeks(const std::string& header) {
    const std::vector<std::string> headings = SplitAtTabs(header);
    int16_t weeks = kPlanFileWeeks;
    while (weeks < INT16_MAX && static_cast<size_t>(weeks) + 2 < headings.size()) {
        std::string_view heading = headings[static_cast<size_t>(weeks) + 2];
        while (heading.ends_with(' ')) heading.remove_suffix(1);
        if (FoldCase(heading) != "w" + std::to_string(weeks + 1)) break;
        ++weeks;
    }
    return weeks;
}

// The file's lines without their line ends; a line end after the last line ends no further line.
// A file of more lines than the header and the most plan rows is refused as soon as that shows.
std::vector<std::string> Lines(const std::string& text, const std::string& fileName) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (lines.size() > kMostPlanRows)
            FileError(fileName, "has more than " + std::to_string(kMostPlanRows) + " plan rows, the most a plan file holds.");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::shared_ptr<ResourcePlanAction> ActionOfCell(const std::string& cell, int16_t week) {
    auto action = std::make_shared<ResourcePlanAction>();
    action->SetWeekNum(week);
    action->SetAction(PlanFileCellCode(cell));
    if (action->Action() == ResourcePlanAction::WorkOnTasks) action->SetTask(cell);
    return action;
}

// The file's bytes: only a regular file is read (a FIFO would block, a device never end), and
// only when it is no larger than a plan file can be.
std::string PlanFileBytes(const std::string& fileName) {
    RegularFileBytes file = ReadRegularFile(fileName, kLargestPlanFile);
    switch (file.outcome) {
    case FileReadOutcome::Read: return std::move(file.bytes);
    case FileReadOutcome::CannotOpen: FileError(fileName, "could not be opened.");
    case FileReadOutcome::NotRegularFile: FileError(fileName, "is not a regular file.");
    case FileReadOutcome::TooLarge:
        FileError(fileName, "is larger than " + std::to_string(kLargestPlanFile / (1024 * 1024)) +
                                " MB, far larger than any plan file.");
    case FileReadOutcome::CannotRead: FileError(fileName, "could not be read.");
    }
    FileError(fileName, "could not be read.");
}

// The file's text as UTF-8. A plan file is Windows-1252 text, but one that an editor saved as
// UTF-8 says so by the mark it starts with.
std::string PlanFileText(const std::string& bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    return bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : Cp1252ToUtf8(bytes);
}

// A row has a cell for each week from W1, at least the file's least week count and at most the
// header's weeks: a row that stops before the header's last week leaves the later weeks empty.
std::shared_ptr<ResourcePlanLineItem> RowOfLine(const std::string& line, int16_t headerWeeks, const Skills& catalogue,
                                                const ResourcePlanNames& names, const std::string& fileName,
                                                size_t lineNumber) {
    const std::vector<std::string> fields = SplitAtTabs(line);
    const size_t needed = 2 + static_cast<size_t>(kPlanFileWeeks);
    if (fields.size() < needed)
        LineError(fileName, lineNumber, "has " + std::to_string(line.empty() ? 0 : fields.size()) + " fields; a plan line needs " +
                                            std::to_string(needed) + ".");
    const auto weeks = static_cast<int16_t>(std::min(fields.size() - 2, static_cast<size_t>(headerWeeks)));
    double skill = 0;
    if (!TextToNumber(fields[0], skill) || RoundHalfEven(skill) < INT16_MIN || RoundHalfEven(skill) > INT16_MAX)
        LineError(fileName, lineNumber, "has the skill id " + QuotedPlanText(fields[0]) + ", which is not a whole number from -32768 to 32767.");
    if (!catalogue.HasSkill(ToInt16(skill)))
        LineError(fileName, lineNumber, "has the skill id " + QuotedPlanText(fields[0]) + ", which is not in the skill catalogue.");
    // A worker who joins the pool only later, or has left it, is one of the scenario's: its own
    // plan has rows for such workers, and an exported plan must import again.
    if (const std::string problem = names.WorkerNameProblem(fields[1]); !problem.empty())
        LineError(fileName, lineNumber, "names the worker " + QuotedPlanText(fields[1]) + ", who " + problem + ".");
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(ToInt16(skill));
    row->SetResourceName(fields[1]);
    for (int week = 1; week <= weeks; ++week) {
        const std::string& cell = fields[static_cast<size_t>(week) + 1];
        if (cell.empty()) continue;
        auto action = ActionOfCell(cell, static_cast<int16_t>(week));
        if (action->Action() == ResourcePlanAction::WorkOnTasks)
            if (const std::string problem = names.TaskTextProblem(cell); !problem.empty())
                LineError(fileName, lineNumber, "has " + QuotedPlanText(cell) + " in the cell W" + std::to_string(week) +
                                                    ", a task text that " + problem + ".");
        row->Add(std::move(action));
    }
    return row;
}

// The reason the row cannot be written to a plan file, a text that would break its line or its
// cells apart and so read back as another plan; empty when it can.
std::string UnwritableText(const ResourcePlanLineItem& row) {
    if (std::string problem = WorkerNameFormProblem(row.ResourceName()); !problem.empty())
        return "names the worker " + QuotedPlanText(row.ResourceName()) + ", who " + problem;
    for (const auto& action : row)
        if (action->Action() == ResourcePlanAction::WorkOnTasks && action->Task().find_first_of("\r\n") != std::string::npos)
            return "has a task text in week " + std::to_string(action->WeekNum()) + " that holds a line break";
    return {};
}

}  // namespace

std::vector<std::string> PlanFileLines(const ResourcePlan& plan) {
    const int16_t weeks = LastWeek(plan);
    std::vector<std::string> lines{HeaderLine(weeks)};
    for (const auto& row : plan) {
        std::string line = std::to_string(row->SkillId()) + "\t" + row->ResourceName();
        // Counted wider than a week: a plan reaching week 32767 would wrap a 16-bit count.
        for (int week = 1; week <= weeks; ++week) {
            line += '\t';
            if (auto action = row->WeekNumItem(static_cast<int16_t>(week))) line += CellText(*action);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void ResourcePlan::Export(const std::string& fileName) const {
    for (int32_t position = 1; position <= Count(); ++position)
        if (const std::string problem = UnwritableText(*Item(position)); !problem.empty())
            Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export",
                  "The plan file '" + fileName + "' is not written: row " + std::to_string(position) + " of the plan " +
                      problem + ".");
    // A file that import would refuse is not written: what is exported imports again.
    if (static_cast<size_t>(Count()) > kMostPlanRows)
        Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export",
              "The plan file '" + fileName + "' is not written: the plan has " + std::to_string(Count()) +
                  " rows, more than the " + std::to_string(kMostPlanRows) + " a plan file holds.");
    std::string text;
    for (const std::string& line : PlanFileLines(*this)) text += line + "\r\n";
    const std::string bytes = Utf8ToCp1252(text);
    if (bytes.size() > kLargestPlanFile)
        Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export",
              "The plan file '" + fileName + "' is not written: it would be " + std::to_string(bytes.size()) +
                  " bytes, larger than the " + std::to_string(kLargestPlanFile / (1024 * 1024)) + " MB a plan file may be.");
    // Replaced whole or not at all, so a failed write leaves the old file as it was.
    AtomicFileWriter file(fileName);
    if (!file.Open() || !file.Commit(bytes.data(), bytes.size()))
        Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export",
              "The plan file '" + fileName + "' could not be written: " + file.Failure() + ".");
}

bool ResourcePlan::Import(const std::string& fileName, const ResourcePlanContext& project, const ResourcePlanNames& names) {
    const std::string text = PlanFileText(PlanFileBytes(fileName));
    const std::vector<std::string> lines = Lines(text, fileName);
    if (lines.empty()) FileError(fileName, "is empty.");
    // Every line of a plan file ends with a line end, the header's too: a file without one, such
    // as one of other bytes, is no plan file and must not empty the plan.
    if (text.find('\n') == std::string::npos)
        LineError(fileName, 1, "has no line end: a plan file's first line, its header, ends with one.");

    // The first line is the header whatever it says: a spreadsheet may add a blank or a tab, or
    // give the columns other words. Only its week headings past W32 count.
    const int16_t weeks = HeaderWeeks(lines.front());
    ResourcePlan fresh;
    for (size_t i = 1; i < lines.size(); ++i) fresh.Add(RowOfLine(lines[i], weeks, *project.Skills(), names, fileName, i + 1));
    // Row i of the plan is line i + 2 of the file, after the header. A file refused is one that
    // raises a task's labour past the bound: the plan's own file, exported after a rule raised a
    // rate, comes back.
    const ResourcePlanTaskCosts replaced(*this, project);
    if (const auto past = ResourcePlanTaskCosts(fresh, project).FirstRowPastBound(&replaced))
        LineError(fileName, past->first + 2, "brings " + LabourPastBoundText(past->second) + ".");
    MemberCollection() = std::move(fresh.MemberCollection());
    return true;
}

}  // namespace qm
