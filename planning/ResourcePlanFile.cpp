// The plan file side of ResourcePlan: export and import as TAB-separated text.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanEdits.h"
#include "project/Skills.h"
#include "runtime/AtomicFileWriter.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/RegularFileReader.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

constexpr int kWeeks = 32;
constexpr int kFields = kWeeks + 2;

// A plan has a row for each worker or skill it staffs: the planning grid holds 30, and a
// scenario's plan, which the grid shows whole, may bring a few hundred. A plan file of more rows
// than this is no plan of the program's.
constexpr size_t kMostPlanRows = 1000;
// A plan line is a skill id, a worker's name and 32 week cells of a word or a few task ids: a
// few hundred bytes at most. A plan of the most rows fits with room to spare; a larger file is
// refused unread.
constexpr std::uintmax_t kLargestPlanFile = 1024 * 1024;
// A quoted field longer than this is cut in a message, which must stay readable.
constexpr size_t kLongestQuote = 40;

std::string HeaderLine() {
    std::string line = "Skill\tResource";
    for (int week = 1; week <= kWeeks; ++week) line += "\tW" + std::to_string(week);
    return line;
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

// A field as a message quotes it: whole, or its start and "..." when it is long (cut between
// characters, never inside one).
std::string Quoted(const std::string& field) {
    if (field.size() <= kLongestQuote) return "'" + field + "'";
    size_t end = kLongestQuote;
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) --end;
    return "'" + field.substr(0, end) + "...'";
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
    if (cell == "Hire" || cell == "H") {
        action->SetAction(ResourcePlanAction::Hire);
    } else if (cell == "Release" || cell == "R") {
        action->SetAction(ResourcePlanAction::Release);
    } else if (cell == "Vac" || cell == "V") {
        action->SetAction(ResourcePlanAction::Vacation);
    } else {
        action->SetAction(ResourcePlanAction::WorkOnTasks);
        action->SetTask(cell);
    }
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

std::shared_ptr<ResourcePlanLineItem> RowOfLine(const std::string& line, const Skills& catalogue,
                                                const std::vector<std::string>& workerNames,
                                                const std::vector<std::string>& taskIds, const std::string& fileName,
                                                size_t lineNumber) {
    const std::vector<std::string> fields = SplitAtTabs(line);
    if (fields.size() < kFields)
        LineError(fileName, lineNumber, "has " + std::to_string(line.empty() ? 0 : fields.size()) + " fields; a plan line needs " +
                                            std::to_string(kFields) + ".");
    double skill = 0;
    if (!TextToNumber(fields[0], skill) || RoundHalfEven(skill) < INT16_MIN || RoundHalfEven(skill) > INT16_MAX)
        LineError(fileName, lineNumber, "has the skill id " + Quoted(fields[0]) + ", which is not a whole number from -32768 to 32767.");
    if (!catalogue.HasSkill(ToInt16(skill)))
        LineError(fileName, lineNumber, "has the skill id " + Quoted(fields[0]) + ", which is not in the skill catalogue.");
    // A row names one of the scenario's workers, spelt as the scenario spells them, or none (a
    // skill-only row). A worker who joins the pool only later, or has left it, is one of them:
    // the scenario's own plan has rows for such workers, and an exported plan must import again.
    if (!fields[1].empty() && std::find(workerNames.begin(), workerNames.end(), fields[1]) == workerNames.end())
        LineError(fileName, lineNumber, "names the worker " + Quoted(fields[1]) + ", who is not one of the scenario's workers.");
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(ToInt16(skill));
    row->SetResourceName(fields[1]);
    for (int week = 1; week <= kWeeks; ++week) {
        const std::string& cell = fields[static_cast<size_t>(week) + 1];
        if (cell.empty()) continue;
        auto action = ActionOfCell(cell, static_cast<int16_t>(week));
        // A task cell lists ids of the given tasks only: the project's, and those it gets later.
        if (action->Action() == ResourcePlanAction::WorkOnTasks && !NamesOnlyKnownTasks(cell, taskIds))
            LineError(fileName, lineNumber, "has " + Quoted(cell) + " in the cell W" + std::to_string(week) +
                                                ", which is neither Hire, Release, Vac nor a list of the project's task ids.");
        row->Add(std::move(action));
    }
    return row;
}

}  // namespace

void ResourcePlan::Export(const std::string& fileName) const {
    std::string text = HeaderLine() + "\r\n";
    for (const auto& row : *this) {
        std::string line = std::to_string(row->SkillId()) + "\t" + row->ResourceName();
        for (int16_t week = 1; week <= kWeeks; ++week) {
            line += '\t';
            if (auto action = row->WeekNumItem(week)) line += action->AsText();
        }
        text += line + "\r\n";
    }
    // Replaced whole or not at all, so a failed write leaves the old file as it was.
    const std::string bytes = Utf8ToCp1252(text);
    AtomicFileWriter file(fileName);
    if (!file.Open() || !file.Commit(bytes.data(), bytes.size()))
        Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export",
              "The plan file '" + fileName + "' could not be written: " + file.Failure() + ".");
}

bool ResourcePlan::Import(const std::string& fileName, const Skills& catalogue,
                          const std::vector<std::string>& workerNames, const std::vector<std::string>& taskIds) {
    const std::vector<std::string> lines = Lines(Cp1252ToUtf8(PlanFileBytes(fileName)), fileName);
    if (lines.empty()) FileError(fileName, "is empty.");

    // Anything else, such as a file of other bytes without a line break, is no plan file.
    if (lines.front() != HeaderLine())
        LineError(fileName, 1, "is not the plan file's header: Skill, Resource and W1 to W32, separated by tabs.");
    ResourcePlan fresh;
    for (size_t i = 1; i < lines.size(); ++i) fresh.Add(RowOfLine(lines[i], catalogue, workerNames, taskIds, fileName, i + 1));
    MemberCollection() = std::move(fresh.MemberCollection());
    return true;
}

}  // namespace qm
