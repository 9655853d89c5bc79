/*
 * Shows a read-only, unwrapped text report of the project's rule checks in a resizable window.
 */
#include "conditions/ui/frmValidate.h"

#include <QTextEdit>

#include "conditions/ValidationRules.h"
#include "runtime/ui/Twips.h"
#include "simulation/Project.h"

namespace qm {

frmValidate::frmValidate(QWidget* parent) : QDialog(parent), rtbResults(new QTextEdit(this)) {
    setObjectName("frmValidate");
    setWindowTitle(tr("Validate Rules"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    rtbResults->setObjectName("rtbResults");
    rtbResults->setReadOnly(true);
    rtbResults->setLineWrapMode(QTextEdit::NoWrap);
    resize(TwipsSize(7935, 7215));
}

void frmValidate::Validate() {
    // Without a project or its conditions, only the closing line is added. report_ is never
    // cleared, so a second call appends a second report.
    if (project_ && project_->Conditions()) report_ += ValidateConditions(*project_->Conditions());
    report_ += "--Validation complete\r\n";
    rtbResults->setPlainText(QString::fromStdString(report_));
}

QString frmValidate::Report() const { return QString::fromStdString(report_); }

void frmValidate::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The report fills the whole client area; a minimised window is skipped.
    if (!isMinimized()) rtbResults->setGeometry(0, 0, width(), height());
}

}  // namespace qm
