#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace qm {

class Project;

// How the dialogs' picture buttons open the project views that other windows provide: the
// network diagram, the bar chart and the browser with a reference page. The main window sets
// them once those windows exist; each opens its window modally over `owner`. A button whose
// opener is not set is disabled.
struct ProjectViewOpeners {
    std::function<void(QWidget* owner, Project& project)> network;
    std::function<void(QWidget* owner, Project& project)> barChart;
    std::function<void(QWidget* owner, const std::string& page)> browser;
};

ProjectViewOpeners& ViewOpeners();

}  // namespace qm
