/*
 * Builds the HTML profile page of one worker. WorkerProfilePage finds the worker by name in any
 * letter case, copies the template and replaces each placeholder with a value passed through
 * HtmlEscape. The tasks placeholder instead gets TasksText, whose lines are escaped one by one and
 * then joined with unescaped <br> tags. An unknown name gives NoProfilePage.
 */
#include "references/WorkerProfilePage.h"

#include <memory>

#include "project/Skill.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/TaskNetwork.h"
#include "runtime/TextCompare.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

// Replaces the five characters that carry meaning in HTML, both quote marks included, so the
// result also fits inside attribute values. Every other byte, UTF-8 sequences included, passes
// unchanged.
std::string HtmlEscape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

namespace {

std::shared_ptr<Worker> WorkerNamed(const Resources& resources, const std::string& name) {
    // The first worker whose name matches in any letter case wins; when none matches, the result
    // is a null pointer.
    for (const auto& worker : resources)
        if (EqualsNoCase(worker->Name(), name)) return worker;
    return nullptr;
}

std::string StatusText(int32_t status) {
    switch (status) {
    case Worker::InPool: return "Available in the staff pool";
    case Worker::Requested: return "Requested";
    case Worker::ArrivesIn3Weeks: return "Arrives in 3 weeks";
    case Worker::ArrivesIn2Weeks: return "Arrives in 2 weeks";
    case Worker::ArrivesIn1Week: return "Arrives in 1 week";
    case Worker::OnProject: return "On the project";
    case Worker::Resigned: return "Resigned";
    case Worker::LeavesIn2Weeks: return "Leaves in 2 weeks";
    case Worker::LeavesIn1Week: return "Leaves in 1 week";
    case Worker::OnVacation: return "On vacation";
    case Worker::Gone: return "Gone";
    default: return "";
    }
}

// "$1,250": whole dollars with thousands separators.
std::string Dollars(int32_t amount) {
    // The negation is done in 64 bits, so the lowest int32_t value does not overflow.
    std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : amount);
    // Commas go in from the right, one every three digits: 1234567 gets one at index 4, then at
    // index 1, giving "1,234,567". A negative amount such as -5000 ends as "-$5,000".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return (amount < 0 ? "-$" : "$") + digits;
}

// The worker's tasks in priority order, each as its Id and name, one a line.
std::string TasksText(const Worker& worker, const TaskNetwork& tasks) {
    std::string text;
    for (int16_t slot = 1; slot <= 3; ++slot) {
        const std::string id = worker.TaskAssignment(slot);
        if (id.empty()) continue;
        std::string line = "Task " + id;
        // A position of 0 is taken to mean the Id is not in the network, and the line then shows
        // the Id alone.
        if (int32_t position = tasks.PositionOf(id)) line += ": " + tasks.Item(position)->Name();
        text += (text.empty() ? "" : "<br>") + HtmlEscape(line);
    }
    return text.empty() ? "None" : text;
}

void Fill(std::string& page, const std::string& placeholder, const std::string& html) {
    // The search resumes after the inserted html, so a value that itself contains the placeholder
    // is not replaced again.
    for (size_t at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder, at + html.size()))
        page.replace(at, placeholder.size(), html);
}

}  // namespace

std::string NoProfilePage(const std::string& name) {
    return "<html><body><p>No profile is available for " + HtmlEscape(name) + ".</p></body></html>";
}

std::string WorkerProfilePage(const std::string& pageTemplate, const Resources& resources, const Skills& skills,
                              const TaskNetwork& tasks, const std::string& name) {
    const std::shared_ptr<Worker> worker = WorkerNamed(resources, name);
    if (!worker) return NoProfilePage(name);
    std::string page = pageTemplate;
    Fill(page, "{{Name}}", HtmlEscape(worker->Name()));
    Fill(page, "{{Title}}", HtmlEscape(worker->Title()));
    // A worker without a skill looks up skill 0; a skill the catalogue lacks fills in an empty
    // text.
    const int32_t skill = worker->Skill() ? worker->Skill()->SkillId() : 0;
    Fill(page, "{{Skill}}", HtmlEscape(skills.HasSkill(skill) ? skills.Item(skill)->Name() : ""));
    Fill(page, "{{WeeklyCost}}", HtmlEscape(Dollars(worker->WeeklyCost())));
    Fill(page, "{{Status}}", HtmlEscape(StatusText(worker->Status())));
    Fill(page, "{{Tasks}}", TasksText(*worker, tasks));
    return page;
}

}  // namespace qm
