#pragma once

#include <QSplitter>
#include <string>
#include <string_view>

#include "views/ProjectHistory.h"

class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

// The history tab of the reports window: the weeks in a tree on the left, the shown week's text
// on the right, a divider between them that keeps 10 pixels of tree and 40 of text.
class HistoryView : public QSplitter {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

    void SetHistory(std::string_view text);
    void PostToHistory(std::string_view line);

    const ProjectHistory& History() const { return history_; }
    QTreeWidget* Tree() const { return tvwHistory; }
    QTextEdit* Text() const { return txtHistory; }

    // The divider's place (the tree's width) in twips; setting it keeps it within its limits.
    int DividerTwips() const;
    void SetDividerTwips(int twips);

signals:
    // The learner let go of the divider.
    void DividerReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddHistoryTreeViewNode(int week);
    void tvwHistory_NodeClick(QTreeWidgetItem* node);
    void ShowWeek(int week);
    void KeepEndInView();

    ProjectHistory history_;
    QTreeWidget* tvwHistory;
    QTextEdit* txtHistory;
    // A divider place set before the view had a width, applied at its first layout.
    int pendingDividerTwips_ = -1;
};

}  // namespace qm
