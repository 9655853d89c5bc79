#include "runtime/ui/RowTabWidget.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>
#include <numeric>
#include <vector>

namespace qm {

namespace {

// A tab bar that stands its tabs in rows: tab i in row i / tabsPerRow, column i % tabsPerRow.
// Each column is as wide as its widest caption needs, so the columns line up from row to row.
// Qt's tab bar lays its tabs out in one row, and its tabRect, tabAt and painting follow that
// row; so this bar draws the tabs and takes the clicks on them itself. Selecting, the keys and
// the mnemonics work by index and stay the tab bar's.
class RowTabBar : public QTabBar {
public:
    explicit RowTabBar(int tabsPerRow) : tabsPerRow_(std::max(1, tabsPerRow)) {
        // Nothing is elided or scrolled: the rows give every caption its room.
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setDrawBase(false);
    }

    int RowCount() const { return (count() + tabsPerRow_ - 1) / tabsPerRow_; }

    QRect RowTabRect(int index) const {
        if (index < 0 || index >= count()) return {};
        const std::vector<int> widths = ColumnWidths();
        const int column = index % tabsPerRow_;
        const int left = std::accumulate(widths.begin(), widths.begin() + column, 0);
        return QRect(left, index / tabsPerRow_ * RowHeight(), widths[column], RowHeight());
    }

    QSize sizeHint() const override {
        if (count() == 0) return QTabBar::sizeHint();
        const std::vector<int> widths = ColumnWidths();
        return QSize(std::accumulate(widths.begin(), widths.end(), 0), RowCount() * RowHeight());
    }
    // The bar never gives a caption less room than it needs.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        // Styles draw a tab a little beyond its place, where the one-row bar ends or the page
        // covers it; here each is kept to its row, so that it draws nothing over the row below.
        const auto draw = [&](int index) {
            const QRect place = RowTabRect(index);
            painter.setClipRect(QRect(0, place.top(), width(), place.height()));
            painter.drawControl(QStyle::CE_TabBarTab, TabOption(index));
        };
        // The selected tab last, over the edges of its neighbours, as the one-row bar draws it.
        for (int index = 0; index < count(); ++index)
            if (index != currentIndex()) draw(index);
        if (currentIndex() >= 0) draw(currentIndex());
    }

    void mousePressEvent(QMouseEvent* event) override {
        const int index = RowTabAt(event->position().toPoint());
        emit tabBarClicked(index);
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        if (index >= 0) setCurrentIndex(index);
    }

    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: SetHovered(RowTabAt(static_cast<QHoverEvent*>(event)->position().toPoint())); break;
        case QEvent::HoverLeave: SetHovered(-1); break;
        default: break;
        }
        return QTabBar::event(event);
    }

private:
    std::vector<int> ColumnWidths() const {
        std::vector<int> widths(static_cast<size_t>(std::min(count(), tabsPerRow_)), 0);
        for (int index = 0; index < count(); ++index) {
            int& width = widths[static_cast<size_t>(index % tabsPerRow_)];
            width = std::max(width, tabSizeHint(index).width());
        }
        return widths;
    }

    int RowHeight() const {
        int height = 0;
        for (int index = 0; index < count(); ++index) height = std::max(height, tabSizeHint(index).height());
        return height;
    }

    // The enabled tab under `point`, -1 for none.
    int RowTabAt(QPoint point) const {
        for (int index = 0; index < count(); ++index)
            if (isTabEnabled(index) && RowTabRect(index).contains(point)) return index;
        return -1;
    }

    void SetHovered(int index) {
        if (index == hovered_) return;
        hovered_ = index;
        update();
    }

    // The tab bar's own option for the tab, placed in its row: its ends and the selected tab
    // beside it are those of its row, and the caption is never elided.
    QStyleOptionTab TabOption(int index) const {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        option.rect = RowTabRect(index);
        option.text = tabText(index);
        option.row = index / tabsPerRow_;
        const int first = option.row * tabsPerRow_;
        const int last = std::min(first + tabsPerRow_, count()) - 1;
        if (first == last) option.position = QStyleOptionTab::OnlyOneTab;
        else if (index == first) option.position = QStyleOptionTab::Beginning;
        else if (index == last) option.position = QStyleOptionTab::End;
        else option.position = QStyleOptionTab::Middle;
        if (index > first && index - 1 == currentIndex()) option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (index < last && index + 1 == currentIndex()) option.selectedPosition = QStyleOptionTab::NextIsSelected;
        else option.selectedPosition = QStyleOptionTab::NotAdjacent;
        option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
        return option;
    }

    const int tabsPerRow_;
    int hovered_ = -1;
};

RowTabBar& Bar(const QTabWidget& tabs) { return static_cast<RowTabBar&>(*tabs.tabBar()); }

}  // namespace

RowTabWidget::RowTabWidget(int tabsPerRow, QWidget* parent) : QTabWidget(parent) {
    setTabBar(new RowTabBar(tabsPerRow));
}

int RowTabWidget::RowCount() const { return Bar(*this).RowCount(); }

QRect RowTabWidget::TabRect(int index) const { return Bar(*this).RowTabRect(index); }

}  // namespace qm
