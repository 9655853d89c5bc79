/*
 * Fills a list through AddResource before showing, then reports the chosen name through Resource;
 * clicking an item enables OK, which takes the current item's text, while Cancel empties the
 * choice.
 */
#include "shell/ui/frmSelectResource.h"

#include <QListWidget>
#include <QPushButton>

#include "runtime/ui/DialogLayout.h"

namespace qm {

frmSelectResource::frmSelectResource(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(*this, "frmSelectResource", tr("Select Resource"), TwipsSize(5340, 4215));

    lbResources = new QListWidget(this);
    lbResources->setObjectName("lbResources");
    lbResources->setGeometry(Twips(120, 120, 3615, 3960));
    OKButton = CommandButton(this, "OKButton", tr("OK"), Twips(3960, 120, 1215, 375));
    OKButton->setEnabled(false);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), Twips(3960, 600, 1215, 375));

    // Only a click enables OK, and nothing disables it again, so a selection made by keyboard
    // alone leaves OK greyed.
    connect(lbResources, &QListWidget::itemClicked, this, [this] { OKButton->setEnabled(true); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // With no current item the dialog still accepts, and resource_ keeps whatever it held
        // before.
        if (QListWidgetItem* item = lbResources->currentItem()) resource_ = item->text().toStdString();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cleared so that a dialog reused after an earlier OK reports no name.
        resource_.clear();
        reject();
    });
}

void frmSelectResource::AddResource(const std::string& name) { lbResources->addItem(QString::fromStdString(name)); }

}  // namespace qm
