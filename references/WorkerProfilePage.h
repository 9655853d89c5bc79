#pragma once

#include <string>

namespace qm {

class Resources;
class Skills;
class TaskNetwork;

// A text made safe to show as written inside an HTML page.
std::string HtmlEscape(const std::string& text);

// The page saying "No profile is available for NAME.", the name HTML-escaped.
std::string NoProfilePage(const std::string& name);

// The profile page of the worker named `name` (found in any letter case): the template with
// its placeholders {{Name}}, {{Title}}, {{Skill}}, {{WeeklyCost}}, {{Status}} and {{Tasks}}
// filled with the worker's values, HTML-escaped; the skill's name comes from the catalogue.
// A name that names no worker gives NoProfilePage.
std::string WorkerProfilePage(const std::string& pageTemplate, const Resources& resources, const Skills& skills,
                              const TaskNetwork& tasks, const std::string& name);

}  // namespace qm
