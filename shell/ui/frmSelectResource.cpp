#include "shell/ui/frmSelectResource.h"

#include <QListWidget>
#include <QPushButton>

#include "core/ui/Twips.h"

namespace qm {

frmSelectResource::frmSelectResource(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelectResource");
    setWindowTitle(tr("Select Resource"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsSize(5340, 4215));

    lbResources = new QListWidget(this);
    lbResources->setObjectName("lbResources");
    lbResources->setGeometry(Twips(120, 120, 3615, 3960));
    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(Twips(3960, 120, 1215, 375));
    OKButton->setEnabled(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("CancelButton");
    cancel->setGeometry(Twips(3960, 600, 1215, 375));

    connect(lbResources, &QListWidget::itemClicked, this, [this] { OKButton->setEnabled(true); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = lbResources->currentItem()) resource_ = item->text().toStdString();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        resource_.clear();
        reject();
    });
}

void frmSelectResource::AddResource(const std::string& name) { lbResources->addItem(QString::fromStdString(name)); }

}  // namespace qm
