#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "references/ReferenceTree.h"
#include "references/ui/ReferenceViewPanes.h"
#include "runtime/Event.h"
#include "runtime/ui/Printable.h"

class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

class Project;
class ReferenceBrowser;
class References;

// "References": the child window that shows the project's reference library as a tree beside
// one pane: the page of the chosen document under a Back / Forward / Home toolbar, the bar
// chart, or the network diagram. Unread inbox messages are bold; opening one marks it read.
// Layout, placement and divider are kept in twips under "References..." settings.
class frmReferences : public QWidget, public Printable {
    Q_OBJECT
public:
    explicit frmReferences(QWidget* parent = nullptr);
    ~frmReferences() override;

    // Opens the window as a child of the MDI area and restores its placement (its load).
    static frmReferences* Load(QMdiArea& area);

    // Binds the window to the project's library and its view panes, builds the tree and shows
    // the node last clicked ("ReferencesActiveNode", default "Inbox"); where this library has no
    // such node, the inbox, or failing that the tree's first node.
    void SetProject(std::shared_ptr<Project> project);
    // Unless the window is maximized, restores the divider and the window's placement.
    void GetPreferences();
    // What a click on the node does: the node's pane, its read mark, its page, expansion, and
    // the node kept as "ReferencesActiveNode".
    void tvwReferences_NodeClick(QTreeWidgetItem* node);
    // Selects the node with exactly this key, shows it as a click does and scrolls it into
    // view. False when no node has the key.
    bool ShowNode(const std::string& key);

    int16_t DefaultPrintOrientation() const override;
    void PrintDocument() override;

    QTreeWidget* tvwReferences;
    QPushButton* btnDivider;
    QWidget* pbBrowserToolbar;
    QToolBar* tlbBrowser;
    ReferenceBrowser* wbsDocument;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TreeNode {
        QTreeWidgetItem* item;
        ReferenceNode node;
    };

    QMdiSubWindow* Window() const;
    void Form_Resize();
    void LayOut();
    void SavePreferences();
    void BuildReferences();
    void AddTreeViewNode(const ReferenceNode& node);
    const TreeNode* NodeOf(const QTreeWidgetItem* item) const;
    const TreeNode* NodeWithKey(const std::string& key) const;
    void ShowPane(ReferencePane pane);
    void References_ItemAdded(const std::string& key);
    void tlbBrowser_ButtonClick(const std::string& key);
    void tvwReferences_Expand(QTreeWidgetItem* node, bool expanded);
    void btnDivider_MouseMove(int x);
    void btnDivider_MouseUp();
    void ReleaseReferences();

    QStackedWidget* panes_;
    QWidget* browserPane_;
    ReferenceViewPane barChart_;
    ReferenceViewPane networkDiagram_;
    // A key is moving the tree's selection.
    bool keyboardMove_ = false;
    // The divider's left in twips.
    int dividerLeft_ = 2760;
    std::shared_ptr<References> references_;
    Event<const std::string&>::Token itemAddedToken_ = 0;
    // Kept while the view panes show it, so that they never point at a project that is gone.
    std::shared_ptr<Project> viewedProject_;
    // In the order the nodes were added.
    std::vector<TreeNode> nodes_;
};

}  // namespace qm
