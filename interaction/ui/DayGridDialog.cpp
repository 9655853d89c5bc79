/*
 * Builds the frame shared by the day dialogs: a fixed dialog, a grid with one column and one combo
 * box per Column, a GridCellLists that floats those boxes over the cells, and OK and Cancel.
 * Subclasses title it with SetDay, may grow it with FitGridRows once it is filled, and implement
 * OKButton_Click. The first show opens the key list on row 1.
 */
#include "interaction/ui/DayGridDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

#include "interaction/ui/GridCellLists.h"
#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/ui/DialogLayout.h"
#include "runtime/ui/TextGridWidget.h"

namespace qm {

DayGridDialog::DayGridDialog(QWidget* parent, const char* module, const char* caption, QSize client,
                             const char* gridName, QRect gridPlace, const std::vector<Column>& columns, int centred,
                             QRect okPlace, QRect cancelPlace)
    : QDialog(parent), module_(module), caption_(tr(caption)) {
    SetUpFixedDialog(*this, module, caption_, client);
    grid_ = new TextGridWidget(8, static_cast<int>(columns.size()), this);
    grid_->setObjectName(gridName);
    grid_->setGeometry(gridPlace);
    grid_->SetColumnAlignment(centred, Qt::AlignHCenter);
    std::vector<std::pair<QString, int>> headings;
    std::vector<QComboBox*> lists;
    for (const Column& column : columns) {
        headings.emplace_back(column.heading, column.width);
        auto* list = new QComboBox;
        list->setObjectName(column.listName);
        for (const std::string& item : column.items) list->addItem(QString::fromStdString(item));
        lists.push_back(list);
    }
    grid_->SetColumns(headings);
    lists_ = new GridCellLists(grid_, lists, module_, gridName);
    auto* ok = CommandButton(this, "OKButton", tr("OK"), okPlace);
    auto* cancel = CommandButton(this, "CancelButton", tr("Cancel"), cancelPlace);
    // Without auto-default, Enter pressed in the grid or a list does not trigger OK; GridCellLists
    // takes Enter to store the open choice.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The subclass's handler runs inside Trap under the module's name, so its errors go to the
    // error handler.
    connect(ok, &QPushButton::clicked, this, [this] { Trap(module_, "OKButton_Click", [&] { OKButton_Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DayGridDialog::SetDay(int day) {
    day_ = day;
    setWindowTitle(caption_ + " : " + QString::fromStdString(DayToStr(day)));
}

void DayGridDialog::FitGridRows() {
    // The height is the header, every row at row 0's height and both frame edges: a 20 header, 8
    // rows of 18 and a frame of 1 need 20 + 144 + 2 = 166.
    const int needed = grid_->horizontalHeader()->sizeHint().height() + grid_->rowCount() * grid_->rowHeight(0) +
                       2 * grid_->frameWidth();
    const int growth = needed - grid_->height();
    if (growth <= 0) return;
    const int gridBottom = grid_->geometry().bottom();
    // Only direct children whose top lies below the grid move, so the buttons keep their gap to
    // it; the dialog only ever grows.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->y() > gridBottom) child->move(child->x(), child->y() + growth);
    grid_->resize(grid_->width(), needed);
    setFixedSize(width(), height() + growth);
}

// The key list opens over row 1 as soon as the dialog shows.
void DayGridDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows leave the grid as it is.
    if (activated_) return;
    activated_ = true;
    Trap(module_, "Form_Activate", [&] { lists_->OpenAt(1, 0); });
}

}  // namespace qm
