/*
 * Builds a dialog whose only content is a reference browser filling it edge to edge; ShowBrowser
 * creates one on the stack, navigates it and runs it modally until closed.
 */
#include "references/ui/frmBrowser.h"

#include <QVBoxLayout>

#include "references/ui/ReferenceBrowser.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/Twips.h"

namespace qm {

frmBrowser::frmBrowser(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBrowser");
    setWindowTitle(QString());
    // With CustomizeWindowHint only the listed title bar buttons show: close and maximize, no
    // minimize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(TwipsSize(8025, 8085));
    wbsDocument = new ReferenceBrowser(this);
    wbsDocument->setObjectName("wbsDocument");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wbsDocument);
    CentreOnScreen(*this);
}

void frmBrowser::Browse(const std::string& page) { wbsDocument->Navigate(page); }

void ShowBrowser(QWidget* owner, const std::string& page) {
    frmBrowser window(owner);
    window.Browse(page);
    window.exec();
}

}  // namespace qm
