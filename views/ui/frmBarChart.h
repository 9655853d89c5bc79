#pragma once

#include "views/ui/DiagramWindow.h"

namespace qm {

// "Bar Chart": the bar chart control `ctlBarChart` filling a sizable window.
class frmBarChart : public DiagramWindow {
    Q_OBJECT
public:
    explicit frmBarChart(QWidget* parent = nullptr);
};

// Opens the window modally over `owner` on the project; errors go to the central handler.
void ShowBarChart(QWidget* owner, Project& project);

}  // namespace qm
