#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "runtime/Event.h"

namespace qm {

class Project;
class ResourcePlan;
class ResourcePlanGrid;

// The project's resource plan shown read-only: the plan grid filling the control, the current
// week highlighted. A week's change moves the highlight; a change of scope fetches the plan
// again and rebuilds the headings.
class ResourcePlanCtl : public QWidget {
    Q_OBJECT
public:
    explicit ResourcePlanCtl(QWidget* parent = nullptr);
    ~ResourcePlanCtl() override;

    // Binds the project, then Init, Update and HiliteCurrentWeek.
    void SetProject(Project* project);
    void Update();
    void Init();
    void HiliteCurrentWeek();
    // Prints the grid titled "Resource Plan" on the program's printer.
    void PrintDocument();

    ResourcePlanGrid* Grid() const { return gridResourcePlan; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Unbind();

    ResourcePlanGrid* gridResourcePlan;
    Project* project_ = nullptr;
    std::shared_ptr<ResourcePlan> resourcePlan_;
    int16_t currentWeek_ = 0;
    Event<>::Token changeToken_ = 0;
    Event<>::Token scopeToken_ = 0;
};

}  // namespace qm
