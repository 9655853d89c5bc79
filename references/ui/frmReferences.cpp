#include "references/ui/frmReferences.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "references/References.h"
#include "references/ReferencesLayout.h"
#include "references/ui/ReferenceBrowser.h"
#include "references/ui/ReferenceIcons.h"
#include "runtime/Common.h"
#include "runtime/ErrorTrap.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/Variant.h"
#include "runtime/ui/ChildPlacement.h"
#include "runtime/ui/Printing.h"
#include "runtime/ui/Twips.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* const kModule = "frmReferences";
constexpr int kTwipsPerPixel = 15;
// The divider's top lies above the inner area, so that with its overhang both ends lie outside.
constexpr int kDividerTop = -240;
constexpr int kDividerOverhang = 1000;

enum NodeRole { KeyRole = Qt::UserRole, ImageRole };

int ToPixels(int twips) { return twips / kTwipsPerPixel; }
int ToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A setting in twips: the number its text begins with (0 for none), `fallback` when missing or empty.
int TwipsSetting(const char* name, int fallback) {
    const double value = LeadingNumber(GetAppRegKeyValue(name, std::to_string(fallback)));
    // Far beyond any screen; keeps the conversion to int defined.
    return static_cast<int>(RoundHalfEven(std::clamp(value, -1.0e7, 1.0e7)));
}

void SetBold(QTreeWidgetItem* item, bool bold) {
    QFont font = item->font(0);
    font.setBold(bold);
    item->setFont(0, font);
}

void SetImage(QTreeWidgetItem* item, const std::string& image) {
    item->setData(0, ImageRole, QString::fromStdString(image));
    item->setIcon(0, ReferenceIcon(image));
}

std::string ImageOf(const QTreeWidgetItem* item) { return item->data(0, ImageRole).toString().toStdString(); }

}  // namespace

frmReferences::frmReferences(QWidget* parent) : QWidget(parent) {
    setObjectName("frmReferences");
    setWindowTitle(tr("References"));
    resize(TwipsSize(8460, 7230));

    tvwReferences = new QTreeWidget(this);
    tvwReferences->setObjectName("tvwReferences");
    tvwReferences->setHeaderHidden(true);
    // Long captions scroll sideways instead of being cut short.
    tvwReferences->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwReferences->header()->setStretchLastSection(false);
    tvwReferences->setIconSize(QSize(16, 16));

    btnDivider = new QPushButton(this);
    btnDivider->setObjectName("btnDivider");
    btnDivider->setCursor(Qt::SizeHorCursor);
    btnDivider->setFocusPolicy(Qt::NoFocus);
    btnDivider->installEventFilter(this);

    panes_ = new QStackedWidget(this);
    panes_->setObjectName("panes");
    browserPane_ = new QWidget;
    auto* browserLayout = new QVBoxLayout(browserPane_);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    pbBrowserToolbar = new QWidget;
    pbBrowserToolbar->setObjectName("pbBrowserToolbar");
    auto* stripLayout = new QVBoxLayout(pbBrowserToolbar);
    stripLayout->setContentsMargins(0, 0, 0, ToPixels(20));
    tlbBrowser = new QToolBar(pbBrowserToolbar);
    tlbBrowser->setObjectName("tlbBrowser");
    tlbBrowser->setIconSize(QSize(23, 23));
    tlbBrowser->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    stripLayout->addWidget(tlbBrowser);
    wbsDocument = new ReferenceBrowser;
    wbsDocument->setObjectName("wbsDocument");
    browserLayout->addWidget(pbBrowserToolbar);
    browserLayout->addWidget(wbsDocument);
    panes_->addWidget(browserPane_);
    barChart_ = CreateBarChartPane(panes_);
    networkDiagram_ = CreateNetworkDiagramPane(panes_);
    panes_->addWidget(barChart_.control);
    panes_->addWidget(networkDiagram_.control);

    const struct {
        const char* key;
        const char* image;
    } buttons[] = {{"Back", "back"}, {"Forward", "forward"}, {"Home", "home"}};
    for (const auto& button : buttons) {
        QAction* action = tlbBrowser->addAction(BrowserIcon(button.image), tr(button.key));
        action->setObjectName(button.key);
        const std::string key = button.key;
        connect(action, &QAction::triggered, this,
                [this, key] { Trap(kModule, "tlbBrowser_ButtonClick", [&] { tlbBrowser_ButtonClick(key); }); });
    }
    connect(tvwReferences, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        Trap(kModule, "tvwReferences_NodeClick", [&] { tvwReferences_NodeClick(node); });
    });
    // A node reached with the keyboard is shown as a clicked one is.
    tvwReferences->installEventFilter(this);
    connect(tvwReferences, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!keyboardMove_ || !node) return;
        keyboardMove_ = false;
        Trap(kModule, "tvwReferences_NodeClick", [&] { tvwReferences_NodeClick(node); });
    });
    connect(tvwReferences, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        Trap(kModule, "tvwReferences_Expand", [&] { tvwReferences_Expand(node, true); });
    });
    connect(tvwReferences, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        Trap(kModule, "tvwReferences_Collapse", [&] { tvwReferences_Expand(node, false); });
    });
    LayOut();
}

frmReferences::~frmReferences() {
    ReleaseReferences();
    // The view panes leave the project's events while it is still kept alive here.
    barChart_.setProject(nullptr);
    networkDiagram_.setProject(nullptr);
}

frmReferences* frmReferences::Load(QMdiArea& area) {
    auto* window = new frmReferences;
    QMdiSubWindow* child = area.addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    window->GetPreferences();
    return window;
}

QMdiSubWindow* frmReferences::Window() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// --- The library ---

void frmReferences::SetProject(std::shared_ptr<Project> project) {
    ReleaseReferences();
    references_ = project->References();
    itemAddedToken_ = references_->ItemAdded.Connect([this](const std::string& key) {
        Trap(kModule, "References_ItemAdded", [&] { References_ItemAdded(key); });
    });
    barChart_.setProject(project.get());
    networkDiagram_.setProject(project.get());
    viewedProject_ = std::move(project);
    BuildReferences();
    // The pages read in the window belong to the session it showed before: Back and Forward
    // start afresh.
    wbsDocument->Blank();
    // Where the saved node is gone from this session's library (a message not come yet, a page
    // it does not hold), the inbox is shown, as when none is saved, or failing that the tree's
    // first node: the tree never stands on a node whose page the pane does not show. The
    // learner's saved node is kept for a session that holds it: only a click replaces it.
    const std::string saved = GetAppRegKeyValue("ReferencesActiveNode", "Inbox");
    const std::string first = nodes_.empty() ? std::string() : nodes_.front().node.key;
    bool shown = false;
    for (const std::string& key : {saved, std::string("Inbox"), first}) {
        try {
            shown = ShowNode(key);
        } catch (const std::exception&) {
        }
        if (shown) {
            if (key != saved) SaveAppRegKeyValue("ReferencesActiveNode", saved);
            break;
        }
    }
    if (!shown) ShowPane(ReferencePane::Browser);
}

void frmReferences::ReleaseReferences() {
    if (references_) references_->ItemAdded.Disconnect(itemAddedToken_);
    references_.reset();
}

void frmReferences::BuildReferences() {
    tvwReferences->clear();
    nodes_.clear();
    for (const ReferenceNode& node : BuildReferenceTree(*references_)) AddTreeViewNode(node);
}

void frmReferences::AddTreeViewNode(const ReferenceNode& node) {
    QTreeWidgetItem* item = nullptr;
    if (node.IsTopLevel()) {
        item = new QTreeWidgetItem(tvwReferences);
    } else {
        const TreeNode* parent = NodeWithKey(node.entry->Parent());
        if (!parent) return;
        item = new QTreeWidgetItem(parent->item);
    }
    item->setData(0, KeyRole, QString::fromStdString(node.key));
    item->setText(0, QString::fromStdString(node.caption));
    // The tree keeps its designed narrow width: a caption it cuts reads whole in its tool tip,
    // and the tree scrolls sideways to it.
    item->setToolTip(0, QString::fromStdString(node.caption));
    SetImage(item, node.image);
    SetBold(item, node.bold);
    nodes_.push_back({item, node});
}

const frmReferences::TreeNode* frmReferences::NodeOf(const QTreeWidgetItem* item) const {
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [item](const TreeNode& n) { return n.item == item; });
    return found == nodes_.end() ? nullptr : &*found;
}

const frmReferences::TreeNode* frmReferences::NodeWithKey(const std::string& key) const {
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [&key](const TreeNode& n) { return n.node.key == key; });
    return found == nodes_.end() ? nullptr : &*found;
}

void frmReferences::References_ItemAdded(const std::string& key) {
    if (!references_) return;
    const NodeEntryLookup nodeEntry = [this](const std::string& nodeKey) {
        const TreeNode* node = NodeWithKey(nodeKey);
        return node ? node->node.entry : nullptr;
    };
    if (std::optional<ReferenceNode> node = NodeForReleasedEntry(*references_, key, nodeEntry))
        AddTreeViewNode(*node);
}

// --- Showing a node ---

bool frmReferences::ShowNode(const std::string& key) {
    const TreeNode* node = NodeWithKey(key);
    if (!node) return false;
    QTreeWidgetItem* item = node->item;
    tvwReferences->setCurrentItem(item);
    tvwReferences_NodeClick(item);
    tvwReferences->scrollToItem(item);
    return true;
}

void frmReferences::ShowPane(ReferencePane pane) {
    switch (pane) {
    case ReferencePane::BarChart: panes_->setCurrentWidget(barChart_.control); break;
    case ReferencePane::NetworkDiagram: panes_->setCurrentWidget(networkDiagram_.control); break;
    case ReferencePane::Browser: panes_->setCurrentWidget(browserPane_); break;
    }
}

void frmReferences::tvwReferences_NodeClick(QTreeWidgetItem* item) {
    const TreeNode* node = NodeOf(item);
    if (!node || !references_) return;
    const ReferenceNode shown = node->node;
    ShowPane(PaneForKey(shown.key));
    SetBold(item, false);
    shown.entry->SetRead(true);
    MarkRead(*references_, shown.key);
    // A page that cannot be shown is passed over: the pane and the read mark are what count.
    try {
        // The hidden browser follows a chart or diagram node too, to the empty page.
        wbsDocument->Navigate(NodePage(*shown.entry, Platform().programFolder, DBName()));
    } catch (const std::exception&) {
    }
    item->setExpanded(true);
    SaveAppRegKeyValue("ReferencesActiveNode", shown.key);
}

void frmReferences::tvwReferences_Expand(QTreeWidgetItem* item, bool expanded) {
    const std::string image = ImageOf(item);
    if (expanded && image == "folder") SetImage(item, "open_folder");
    if (!expanded && image == "open_folder") SetImage(item, "folder");
}

void frmReferences::tlbBrowser_ButtonClick(const std::string& key) {
    // Back or Forward with nowhere to go does nothing; the tree only follows the page shown.
    try {
        if (key == "Back") wbsDocument->backward();
        else if (key == "Forward") wbsDocument->forward();
        else if (key == "Home") wbsDocument->Navigate("intro_memo.htm");
        std::vector<std::string> tags;
        for (const TreeNode& node : nodes_) tags.push_back(node.node.tag);
        if (std::optional<size_t> match = TagShowingFile(tags, wbsDocument->BrowserFile())) {
            // Selected without a click: panes, read marks and the saved node stay.
            const QSignalBlocker quiet(tvwReferences);
            tvwReferences->setCurrentItem(nodes_[*match].item);
            tvwReferences->scrollToItem(nodes_[*match].item);
            // The folders opened on the way to it show open, which their quiet expansion did not.
            for (QTreeWidgetItem* folder = nodes_[*match].item->parent(); folder; folder = folder->parent())
                tvwReferences_Expand(folder, folder->isExpanded());
        }
    } catch (const std::exception&) {
    }
}

// --- Layout and placement ---

void frmReferences::LayOut() {
    const ReferencesLayout layout = LayOutReferences(ToTwips(width()), ToTwips(height()), dividerLeft_);
    tvwReferences->setGeometry(Twips(0, 0, layout.treeWidth, layout.treeHeight));
    panes_->setGeometry(Twips(layout.paneLeft, 0, layout.paneWidth, layout.paneHeight));
    btnDivider->setGeometry(Twips(dividerLeft_, kDividerTop, ReferencesLayout::kDividerWidth,
                                  ToTwips(height()) + kDividerOverhang));
}

void frmReferences::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Trap(kModule, "Form_Resize", [&] { Form_Resize(); });
}

void frmReferences::Form_Resize() {
    QMdiSubWindow* window = Window();
    if (window && window->isMinimized()) return;
    LayOut();
    SavePreferences();
}

void frmReferences::SavePreferences() {
    QMdiSubWindow* window = Window();
    if (!window || window->isMinimized()) return;
    SaveWindowPlacement("References", ChildPlacementTwips(*window));
}

void frmReferences::GetPreferences() {
    QMdiSubWindow* window = Window();
    if (!window || window->isMaximized()) return;
    dividerLeft_ = TwipsSetting("ReferencesDiv", ReferencesLayout::kDefaultDivider);
    RestoreChildPlacement(*window, "References", ReferencesLayout::kDefaultWidth, ReferencesLayout::kDefaultHeight);
    // Laid out here as well: a window not shown yet gets its resize only when it shows.
    LayOut();
}

void frmReferences::closeEvent(QCloseEvent* event) {
    Trap(kModule, "Form_Unload", [&] { SavePreferences(); });
    ReleaseReferences();
    event->accept();
}

bool frmReferences::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvwReferences) {
        if (event->type() == QEvent::KeyPress) keyboardMove_ = true;
        // A key that takes the focus away (Tab, Shift+Tab) is released over another control.
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) keyboardMove_ = false;
        return false;
    }
    if (watched != btnDivider) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton)
            Trap(kModule, "btnDivider_MouseMove", [&] { btnDivider_MouseMove(ToTwips(mouse->position().toPoint().x())); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        Trap(kModule, "btnDivider_MouseUp", [&] { btnDivider_MouseUp(); });
        return true;
    }
    // The divider is dragged, never clicked.
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

void frmReferences::btnDivider_MouseMove(int x) {
    dividerLeft_ = DraggedDividerLeft(dividerLeft_, dividerLeft_ + x, ToTwips(width()));
    btnDivider->move(ToPixels(dividerLeft_), btnDivider->y());
}

void frmReferences::btnDivider_MouseUp() {
    LayOut();
    SaveAppRegKeyValue("ReferencesDiv", std::to_string(dividerLeft_));
    tvwReferences->setFocus();
}

// --- Printing ---

int16_t frmReferences::DefaultPrintOrientation() const { return panes_->currentWidget() == browserPane_ ? 1 : 2; }

void frmReferences::PrintDocument() {
    if (panes_->currentWidget() == barChart_.control) return barChart_.print();
    if (panes_->currentWidget() == networkDiagram_.control) return networkDiagram_.print();
    // The page has a print dialog of its own, after the one File > Print showed.
    if (ShowPrinter(this, 0, nullptr)) wbsDocument->PrintPage(CurrentPrinter());
}

}  // namespace qm
