#include "references/ui/AssistantRestPlace.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <vector>

#include "runtime/ui/ClearPlace.h"

namespace qm {

namespace {

// The buttons of a child window's title bar, in its own pixels.
std::vector<QRect> TitleBarButtons(const QMdiSubWindow& child) {
    QStyleOptionTitleBar option;
    option.initFrom(&child);
    option.titleBarFlags = child.windowFlags();
    option.titleBarState = child.windowState();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, child.width(), child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &child));
    std::vector<QRect> buttons;
    for (QStyle::SubControl button :
         {QStyle::SC_TitleBarSysMenu, QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton,
          QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarContextHelpButton,
          QStyle::SC_TitleBarShadeButton, QStyle::SC_TitleBarUnshadeButton})
        buttons.push_back(child.style()->subControlRect(QStyle::CC_TitleBar, &option, button, &child));
    return buttons;
}

}  // namespace

QPoint AssistantRestPlace(const QWidget& app, QPoint wanted, const QRect& figure) {
    const QRect frame = app.frameGeometry();
    std::vector<QRect> obstacles;
    std::vector<QRect> windows;
    auto addTo = [&](std::vector<QRect>& rects, const QWidget& widget, const QRect& rect) {
        if (widget.isVisible() && rect.isValid())
            rects.emplace_back(widget.mapToGlobal(rect.topLeft()) - frame.topLeft(), rect.size());
    };
    auto add = [&](const QWidget& widget, const QRect& rect) { addTo(obstacles, widget, rect); };
    // The main window's own title bar, drawn by the window manager above its client area.
    obstacles.emplace_back(0, 0, frame.width(), app.geometry().top() - frame.top());
    for (const QToolBar* toolbar : app.findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions())
            if (QWidget* button = toolbar->widgetForAction(action)) add(*button, button->rect());
    for (const QMenuBar* menus : app.findChildren<QMenuBar*>()) {
        if (!menus->isVisible()) continue;
        for (QAction* action : menus->actions()) add(*menus, menus->actionGeometry(action));
        // A maximised child window's buttons stand in the menu bar's corners.
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (QWidget* buttons = menus->cornerWidget(corner)) add(*buttons, buttons->rect());
    }
    const QList<QMdiSubWindow*> children = app.findChildren<QMdiSubWindow*>();
    for (const QMdiSubWindow* child : children)
        if (!child->isMaximized())
            for (const QRect& button : TitleBarButtons(*child)) add(*child, button);
    // The child windows' title bars and controls, in the way of the learner's clicks, are kept
    // clear of where the workspace has room; where it has none, the figure covers as little of
    // them as it can, the workspace's empty area rather than a control.
    for (const QMdiSubWindow* child : children) addTo(windows, *child, child->rect());
    const QRect wantedFigure = figure.translated(wanted);
    const auto clear = LeastCoveringPlace(wantedFigure, obstacles, windows, QRect(QPoint(0, 0), frame.size()));
    return clear ? wanted + clear->topLeft() - wantedFigure.topLeft() : wanted;
}

}  // namespace qm
