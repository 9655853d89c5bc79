#pragma once

#include <QDialog>

#include "runtime/ui/Printable.h"

namespace qm {

class DiagramCtl;
class Project;

// The small window a diagram control fills, with a size grip in the square between the ends of
// its scroll bars: "Network Diagram" and "Bar Chart". Printed in landscape, as its control prints.
class DiagramWindow : public QDialog, public Printable {
    Q_OBJECT
public:
    void SetProject(Project* project);
    DiagramCtl* Control() const { return control_; }

    int16_t DefaultPrintOrientation() const override { return 2; }
    void PrintDocument() override;

protected:
    DiagramWindow(const char* name, const QString& caption, const char* controlName, DiagramCtl* control,
                  QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DiagramCtl* control_;
};

}  // namespace qm
