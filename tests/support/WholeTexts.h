#pragma once

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QValueAxis>

namespace qm::test {

// Whether what a learner reads in a window reads whole: each caption, heading and cell text
// fits its place, or the control tells the whole text in its tool tip. Tab rows are left to
// the tab bars, which show their own scroll buttons.
class WholeTexts {
public:
    // The texts cut off in `root` and the shown controls inside it, each named with its place.
    static QStringList CutIn(QWidget& root) {
        WholeTexts check;
        check.Control(root);
        for (QWidget* control : root.findChildren<QWidget*>())
            if (control->isVisibleTo(&root) && control->isVisible()) check.Control(*control);
        return check.cut_;
    }

private:
    void Cut(const QWidget& where, const QString& text, int needed, int has) {
        cut_ << QString("%1 \"%2\" needs %3 px, has %4").arg(Path(where), text).arg(needed).arg(has);
    }

    static QString Path(const QWidget& control) {
        QString path = control.objectName().isEmpty() ? control.metaObject()->className() : control.objectName();
        for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget())
            if (!up->objectName().isEmpty()) return up->objectName() + "/" + path;
        return path;
    }

    static int TextWidth(const QWidget& control, const QString& text) {
        return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
    }

    // A title bar holds the title in a bold face beside the window's icon and buttons.
    void Window(QWidget& window) {
        if (!window.isWindow() && !qobject_cast<QMdiSubWindow*>(&window)) return;
        QFont bold = window.font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 3 * 24;
        if (!window.windowTitle().isEmpty() && window.width() < needed) Cut(window, window.windowTitle(), needed, window.width());
    }

    void Control(QWidget& control) {
        Window(control);
        if (auto* label = qobject_cast<QLabel*>(&control)) Label(*label);
        else if (auto* button = qobject_cast<QAbstractButton*>(&control)) Button(*button);
        else if (auto* frame = qobject_cast<QGroupBox*>(&control)) GroupTitle(*frame);
        else if (auto* list = qobject_cast<QComboBox*>(&control)) List(*list);
        else if (auto* header = qobject_cast<QHeaderView*>(&control)) Headings(*header);
        else if (auto* grid = qobject_cast<QTableWidget*>(&control)) Cells(*grid);
        else if (auto* chart = qobject_cast<QChartView*>(&control)) AxisLabels(*chart);
        else if (auto* tree = qobject_cast<QTreeWidget*>(&control)) Captions(*tree);
    }

    // A tree's captions shown in its width, from where each starts past its image.
    void Captions(const QTreeWidget& tree) {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            bool shown = true;
            for (const QTreeWidgetItem* up = item->parent(); up && shown; up = up->parent()) shown = up->isExpanded();
            if (!shown || item->text(0).isEmpty() || item->toolTip(0) == item->text(0)) continue;
            const int icon = item->icon(0).isNull() ? 0 : tree.iconSize().width() + 4;
            const int needed = tree.visualItemRect(item).left() + icon + TextWidth(tree, item->text(0)) + 4;
            if (needed > tree.viewport()->width()) Cut(tree, item->text(0), needed, tree.viewport()->width());
        }
    }

    void Label(const QLabel& label) {
        if (label.text().isEmpty() || label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text())) return;
        if (label.toolTip() == label.text()) return;
        if (label.wordWrap()) {
            const int needed = label.heightForWidth(label.width());
            if (needed > label.height()) Cut(label, label.text(), needed, label.height());
            return;
        }
        const int needed = TextWidth(label, label.text()) + 2 * label.margin() + label.indent() * (label.indent() > 0);
        if (needed > label.width()) Cut(label, label.text(), needed, label.width());
    }

    void Button(const QAbstractButton& button) {
        if (button.text().isEmpty() || button.toolTip() == button.text()) return;
        if (qobject_cast<const QTabBar*>(button.parentWidget())) return;
        int needed = TextWidth(button, button.text());
        if (!button.icon().isNull()) needed += button.iconSize().width() + 4;
        // A push button's own size hint is never under a minimum width; its text needs less.
        if (qobject_cast<const QPushButton*>(&button))
            needed += button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                      2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        else
            needed = std::max(needed, button.sizeHint().width());
        if (needed > button.width()) Cut(button, button.text(), needed, button.width());
    }

    void GroupTitle(const QGroupBox& frame) {
        const int needed = TextWidth(frame, frame.title()) + 16;
        if (!frame.title().isEmpty() && needed > frame.width()) Cut(frame, frame.title(), needed, frame.width());
    }

    void List(const QComboBox& list) {
        if (list.currentText().isEmpty() || list.toolTip() == list.currentText()) return;
        QStyleOptionComboBox option;
        option.initFrom(&list);
        const QSize text(list.fontMetrics().horizontalAdvance(list.currentText()), list.fontMetrics().height());
        const int needed = list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &list).width();
        if (needed > list.width()) Cut(list, list.currentText(), needed, list.width());
    }

    void Headings(const QHeaderView& header) {
        if (header.orientation() != Qt::Horizontal || !header.model()) return;
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section)) continue;
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            const QString tip = header.model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString();
            const int needed = TextWidth(header, text) + 2 * margin;
            if (!text.isEmpty() && tip != text && needed > header.sectionSize(section))
                Cut(header, text, needed, header.sectionSize(section));
        }
    }

    // Cells of a wrapping grid wrap their texts within their rows.
    void Cells(const QTableWidget& grid) {
        if (grid.wordWrap()) return;
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int col = 0; col < grid.columnCount(); ++col) {
                const QTableWidgetItem* cell = grid.item(row, col);
                if (!cell || cell->text().isEmpty() || grid.isColumnHidden(col) || cell->toolTip() == cell->text()) continue;
                const QModelIndex index = grid.model()->index(row, col);
                const int needed = grid.sizeHintForIndex(index).width();
                // A text spanning several columns has their width.
                const int has = grid.columnSpan(row, col) > 1 ? grid.visualRect(index).width() : grid.columnWidth(col);
                if (needed > has) Cut(grid, cell->text(), needed, has);
            }
    }

    // A chart's labels: none cut to an ellipsis, as a chart cuts one too wide for its room, and
    // a value axis's as its number format writes its ticks: a repeated one says nothing.
    void AxisLabels(QChartView& view) {
        // The items of axes a chart replaced stay in its scene until the event loop deletes them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QGraphicsItem* item : view.scene()->items()) {
            const auto* label = dynamic_cast<const QGraphicsTextItem*>(item);
            if (!label || !label->isVisible()) continue;
            const QString text = label->toPlainText();
            if (text.endsWith("...") || text.endsWith(QChar(0x2026))) cut_ << Path(view) + " cuts a label to \"" + text + "\"";
        }
        for (QAbstractAxis* axis : view.chart()->axes()) {
            auto* values = qobject_cast<QValueAxis*>(axis);
            if (!values || values->tickCount() < 2) continue;
            const double step = (values->max() - values->min()) / (values->tickCount() - 1);
            QStringList labels;
            for (int tick = 0; tick < values->tickCount(); ++tick)
                labels << QString::asprintf(values->labelFormat().toUtf8().constData(), values->min() + tick * step);
            if (QSet<QString>(labels.begin(), labels.end()).size() != labels.size())
                cut_ << Path(view) + " repeats axis labels: " + labels.join(", ");
        }
    }

    QStringList cut_;
};

}  // namespace qm::test
