// The plan file side of ResourcePlan: export and import as TAB-separated text.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "planning/ResourcePlan.h"
#include "project/Skills.h"
#include "workforce/Resources.h"
#include "runtime/AtomicFileWriter.h"
#include "runtime/Cp1252.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

constexpr int kWeeks = 32;
constexpr int kFields = kWeeks + 2;

// Far more than any plan file holds: a line is a skill id, a worker's name and 32 week cells, each
// a word or a few task ids, well under 4 KB; and a plan has a row for each skill or worker it
// staffs, a few dozen, not the 4,096 lines of 4 KB this allows. A larger file is refused unread.
constexpr std::uintmax_t kLargestPlanFile = 16 * 1024 * 1024;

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

// The file's lines without their line ends; a line end after the last line ends no further line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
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

[[noreturn]] void FileError(const std::string& fileName, const std::string& problem) {
    Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import", "The plan file '" + fileName + "' " + problem);
}

// The file's bytes. Only a regular file is read (a FIFO would block, a device never end), and
// no more of it than a plan file can hold.
std::string PlanFileBytes(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fileName, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) FileError(fileName, "is not a regular file.");
    const std::string tooLarge = "is larger than 16 MB, far larger than any plan file.";
    const std::uintmax_t size = fs::file_size(fileName, error);
    if (!error && size > kLargestPlanFile) FileError(fileName, tooLarge);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) FileError(fileName, "could not be opened.");
    // Read in pieces, so that a file that grows meanwhile is refused at the same bound.
    std::string bytes;
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        bytes.append(piece, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kLargestPlanFile) FileError(fileName, tooLarge);
    }
    return bytes;
}

[[noreturn]] void LineError(const std::string& fileName, size_t lineNumber, const std::string& problem) {
    Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import",
          "Line " + std::to_string(lineNumber) + " of the plan file '" + fileName + "' " + problem);
}

std::shared_ptr<ResourcePlanLineItem> RowOfLine(const std::string& line, const Skills& catalogue, const Resources& pool,
                                                const std::string& fileName, size_t lineNumber) {
    const std::vector<std::string> fields = SplitAtTabs(line);
    if (fields.size() < kFields)
        LineError(fileName, lineNumber, "has " + std::to_string(line.empty() ? 0 : fields.size()) + " fields; a plan line needs " +
                                            std::to_string(kFields) + ".");
    double skill = 0;
    if (!TextToNumber(fields[0], skill) || RoundHalfEven(skill) < INT16_MIN || RoundHalfEven(skill) > INT16_MAX)
        LineError(fileName, lineNumber, "has the skill id '" + fields[0] + "', which is not a whole number from -32768 to 32767.");
    if (!catalogue.HasSkill(ToInt16(skill)))
        LineError(fileName, lineNumber, "has the skill id '" + fields[0] + "', which is not in the skill catalogue.");
    // A row names a worker of the pool, as the Resources tab offers them, or none (a skill-only row).
    if (!fields[1].empty() && !pool.Worker(fields[1]))
        LineError(fileName, lineNumber, "names the worker '" + fields[1] + "', who is not in the project's worker pool.");
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(ToInt16(skill));
    row->SetResourceName(fields[1]);
    for (int week = 1; week <= kWeeks; ++week) {
        const std::string& cell = fields[static_cast<size_t>(week) + 1];
        if (!cell.empty()) row->Add(ActionOfCell(cell, static_cast<int16_t>(week)));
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

bool ResourcePlan::Import(const std::string& fileName, const Skills& catalogue, const Resources& pool) {
    const std::vector<std::string> lines = Lines(Cp1252ToUtf8(PlanFileBytes(fileName)));
    if (lines.empty()) FileError(fileName, "is empty.");

    // Anything else, such as a file of other bytes without a line break, is no plan file.
    if (lines.front() != HeaderLine())
        LineError(fileName, 1, "is not the plan file's header: Skill, Resource and W1 to W32, separated by tabs.");
    ResourcePlan fresh;
    for (size_t i = 1; i < lines.size(); ++i) fresh.Add(RowOfLine(lines[i], catalogue, pool, fileName, i + 1));
    MemberCollection() = std::move(fresh.MemberCollection());
    return true;
}

}  // namespace qm
