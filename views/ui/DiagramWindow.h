#pragma once

#include <QDialog>

namespace qm {

class DiagramCtl;
class Project;

// The small window a diagram control fills, with a size grip in the square between the ends of
// its scroll bars: "Network Diagram" and "Bar Chart".
class DiagramWindow : public QDialog {
    Q_OBJECT
public:
    void SetProject(Project* project);
    DiagramCtl* Control() const { return control_; }

protected:
    DiagramWindow(const char* name, const QString& caption, const char* controlName, DiagramCtl* control,
                  QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    DiagramCtl* control_;
};

}  // namespace qm
