#pragma once

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "views/ui/DiagramCtl.h"

namespace qm::test {

// Once the next modal window shows, CloseNextModal records its title, object name and parent,
// counts it and closes it, so that a call that shows a modal window returns.
struct ModalSeen {
    QString title;
    QString name;
    QWidget* parent = nullptr;
    int count = 0;
};
inline void CloseNextModal(ModalSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen.title = modal->windowTitle();
            seen.name = modal->objectName();
            seen.parent = modal->parentWidget();
            ++seen.count;
            modal->close();
        }
    });
}

// What the control's view shows, painted as the screen would.
inline QImage ViewImage(DiagramCtl& control) { return control.viewport()->grab().toImage(); }

// The pixels of exactly this colour within the rectangle.
inline int CountColour(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

// The pixels darker than mid grey within the rectangle: text, drawn with smoothed edges.
inline int CountDark(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++count;
    return count;
}

// Shows the control with its view exactly `view` pixels.
inline void SetViewSize(DiagramCtl& control, QSize view) {
    control.show();
    control.resize(view + QSize(control.verticalScrollBar()->sizeHint().width(),
                                control.horizontalScrollBar()->sizeHint().height()));
}

}  // namespace qm::test
