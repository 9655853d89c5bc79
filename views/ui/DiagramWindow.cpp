#include "views/ui/DiagramWindow.h"

#include <QSizeGrip>
#include <QTimer>

#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/Twips.h"
#include "views/ui/DiagramCtl.h"

namespace qm {

DiagramWindow::DiagramWindow(const char* name, const QString& caption, const char* controlName, DiagramCtl* control,
                             QWidget* parent)
    : QDialog(parent), control_(control) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    control_->setParent(this);
    control_->setObjectName(controlName);
    auto* corner = new QSizeGrip(control_);
    corner->setObjectName("picCorner");
    control_->setCornerWidget(corner);
    resize(TwipsSize(7800, 5115));
}

void DiagramWindow::SetProject(Project* project) { control_->SetProject(project); }

void DiagramWindow::PrintDocument() { control_->PrintDocument(); }

// Opened over the dialog that asked for it, it is kept whole on the screen: at once, and again
// once its frame is known, which a window shown the first time learns only after showing.
void DiagramWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepOnScreen(*this);
    QTimer::singleShot(0, this, [this] { KeepOnScreen(*this); });
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    control_->setGeometry(0, 0, width(), height());
}

}  // namespace qm
