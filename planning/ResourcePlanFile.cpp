// The plan file side of ResourcePlan: export and import as TAB-separated text.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Cp1252.h"
#include "core/Numeric.h"
#include "core/RuntimeError.h"
#include "core/Variant.h"
#include "planning/ResourcePlan.h"

namespace qm {

namespace {

constexpr int kWeeks = 32;
constexpr int kFields = kWeeks + 2;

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

[[noreturn]] void LineError(const std::string& fileName, size_t lineNumber, const std::string& problem) {
    Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import",
          "Line " + std::to_string(lineNumber) + " of the plan file '" + fileName + "' " + problem);
}

std::shared_ptr<ResourcePlanLineItem> RowOfLine(const std::string& line, const std::string& fileName, size_t lineNumber,
                                                std::optional<int32_t> skillCount) {
    const std::vector<std::string> fields = SplitAtTabs(line);
    if (fields.size() < kFields)
        LineError(fileName, lineNumber, "has " + std::to_string(line.empty() ? 0 : fields.size()) + " fields; a plan line needs " +
                                            std::to_string(kFields) + ".");
    double skill = 0;
    if (!TextToNumber(fields[0], skill) || RoundHalfEven(skill) < INT16_MIN || RoundHalfEven(skill) > INT16_MAX)
        LineError(fileName, lineNumber, "has the skill id '" + fields[0] + "', which is not a whole number from -32768 to 32767.");
    auto row = std::make_shared<ResourcePlanLineItem>();
    row->SetSkillId(ToInt16(skill));
    if (skillCount && (row->SkillId() < 1 || row->SkillId() > *skillCount))
        LineError(fileName, lineNumber, "has the skill id '" + fields[0] + "', which names no skill of the scenario (1 to " +
                                            std::to_string(*skillCount) + ").");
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
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Utf8ToCp1252(text);
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export", "The plan file '" + fileName + "' could not be written.");
        }
    }
    std::error_code error;
    fs::rename(temp, target, error);
    if (error) {
        fs::remove(temp, error);
        Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Export", "The plan file '" + fileName + "' could not be written.");
    }
}

bool ResourcePlan::Import(const std::string& fileName, std::optional<int32_t> skillCount) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import", "The plan file '" + fileName + "' could not be opened.");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::vector<std::string> lines = Lines(Cp1252ToUtf8(bytes.str()));
    if (lines.empty()) Raise(ErrorNumber::InvalidArgument, "ResourcePlan.Import", "The plan file '" + fileName + "' is empty.");

    // The header line is skipped whatever it holds.
    ResourcePlan fresh;
    for (size_t i = 1; i < lines.size(); ++i) fresh.Add(RowOfLine(lines[i], fileName, i + 1, skillCount));
    MemberCollection() = std::move(fresh.MemberCollection());
    return true;
}

}  // namespace qm
