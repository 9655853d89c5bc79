/*
 * Shows a project's history in a splitter: a tree of week nodes on the left and, on the right, a
 * read-only text box with one week's lines, both fed from history_, which holds the weeks and the
 * week shown. SetHistory rebuilds the tree from the whole text, and PostToHistory appends one
 * line, adding a node when a week appears. The tree's signals are blocked whenever the code
 * selects a node itself, so only a user's click or key selection changes the week shown. The
 * divider's place is given in twips, at 15 per pixel, and is held back until the splitter has room
 * for it.
 */
#include "views/ui/HistoryView.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "runtime/ErrorTrap.h"

namespace qm {

namespace {

const char* const kModule = "frmReports";
constexpr int kTwipsPerPixel = 15;
// The divider keeps this much of the tree and of the text in view.
constexpr int kTreeMinimum = 150 / kTwipsPerPixel;
// At 15 twips per pixel, the tree keeps 10 pixels and the text 40.
constexpr int kTextMinimum = 600 / kTwipsPerPixel;

// The text box breaks lines at LF alone.
QString BoxText(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

}  // namespace

HistoryView::HistoryView(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), tvwHistory(new QTreeWidget(this)), txtHistory(new QTextEdit(this)) {
    setObjectName("btnDivider");
    setChildrenCollapsible(false);
    tvwHistory->setObjectName("tvwHistory");
    tvwHistory->setHeaderHidden(true);
    tvwHistory->setRootIsDecorated(false);
    tvwHistory->setMinimumWidth(kTreeMinimum);
    txtHistory->setObjectName("txtHistory");
    txtHistory->setReadOnly(true);
    txtHistory->setMinimumWidth(kTextMinimum);
    txtHistory->setMinimumHeight(20);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // handle(1) is the divider between the tree and the text. Filtering it catches the mouse
    // release that ends a drag.
    handle(1)->installEventFilter(this);
    connect(tvwHistory, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        Trap(kModule, "tvwHistory_NodeClick", [&] { tvwHistory_NodeClick(node); });
    });
    // A week selected with the keys shows as a clicked one does.
    connect(tvwHistory, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node) Trap(kModule, "tvwHistory_NodeClick", [&] { tvwHistory_NodeClick(node); });
    });
}

void HistoryView::SetHistory(std::string_view text) {
    history_.Set(text);
    {
        // Clearing without signals keeps the removal of the current node from showing a week.
        const QSignalBlocker quiet(tvwHistory);
        tvwHistory->clear();
    }
    for (int week = 1; week <= history_.WeekCount(); ++week) AddHistoryTreeViewNode(week);
    // An empty history leaves the text shown as it was.
    if (history_.ShownWeek() > 0) ShowWeek(history_.ShownWeek());
}

void HistoryView::PostToHistory(std::string_view line) {
    const ProjectHistory::Posted posted = history_.Post(line);
    // A line before the first week mark may have opened week 1.
    const bool weekAdded = tvwHistory->topLevelItemCount() < history_.WeekCount();
    if (weekAdded) AddHistoryTreeViewNode(history_.WeekCount());
    switch (posted) {
    // A new week starts with an empty text box.
    case ProjectHistory::Posted::NewWeek: txtHistory->clear(); break;
    case ProjectHistory::Posted::ShownLine:
        // When this line opened week 1, the earlier text is cleared before the line is appended.
        if (weekAdded) txtHistory->clear();
        txtHistory->moveCursor(QTextCursor::End);
        txtHistory->insertPlainText(BoxText(std::string(line) + "\r\n"));
        KeepEndInView();
        break;
    case ProjectHistory::Posted::HiddenLine:
    case ProjectHistory::Posted::Nothing: break;
    }
}

void HistoryView::AddHistoryTreeViewNode(int week) {
    auto* node = new QTreeWidgetItem(tvwHistory, QStringList(QString("Week %1").arg(week)));
    node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    // Selecting from here is no click: the text shown stays.
    const QSignalBlocker quiet(tvwHistory);
    tvwHistory->setCurrentItem(node);
    tvwHistory->scrollToItem(node);
}

void HistoryView::tvwHistory_NodeClick(QTreeWidgetItem* node) {
    // The tree index is 0-based and weeks are 1-based.
    ShowWeek(tvwHistory->indexOfTopLevelItem(node) + 1);
}

void HistoryView::ShowWeek(int week) {
    history_.Show(week);
    txtHistory->setPlainText(BoxText(history_.Week(week)));
    KeepEndInView();
}

void HistoryView::KeepEndInView() {
    txtHistory->moveCursor(QTextCursor::End);
    txtHistory->ensureCursorVisible();
}

int HistoryView::DividerTwips() const { return sizes().value(0) * kTwipsPerPixel; }

void HistoryView::SetDividerTwips(int twips) {
    const int total = sizes().value(0) + sizes().value(1);
    // Before the splitter is laid out, its sizes are too small. The value is kept and applied at
    // the next resize.
    if (total < kTreeMinimum + kTextMinimum) {
        pendingDividerTwips_ = twips;
        return;
    }
    // Example: 1500 twips is 100 pixels. With a total of 300 the tree is held between 10 and 260,
    // so the split is 100 and 200.
    const int tree = std::clamp(twips / kTwipsPerPixel, kTreeMinimum, total - kTextMinimum);
    setSizes({tree, total - tree});
}

void HistoryView::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    // A negative value means nothing is pending, and it is reset before the call so the value is
    // applied only once.
    if (pendingDividerTwips_ < 0) return;
    const int twips = pendingDividerTwips_;
    pendingDividerTwips_ = -1;
    SetDividerTwips(twips);
}

bool HistoryView::eventFilter(QObject* watched, QEvent* event) {
    // Every release on the divider is announced, and the event still passes on to the splitter.
    if (event->type() == QEvent::MouseButtonRelease) emit DividerReleased();
    return QSplitter::eventFilter(watched, event);
}

}  // namespace qm
