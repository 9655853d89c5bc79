#pragma once

#include <QColor>
#include <QPalette>

namespace qm {

// The colours both diagrams draw in: the system colours they name resolved through the palette.
struct DiagramColours {
    explicit DiagramColours(const QPalette& palette)
        : buttonShadow(palette.color(QPalette::Dark)),
          greyText(palette.color(QPalette::Disabled, QPalette::Text)),
          highlight3D(palette.color(QPalette::Light)),
          light3D(palette.color(QPalette::Midlight)) {}

    QColor buttonShadow;
    QColor greyText;
    QColor highlight3D;
    QColor light3D;
    QColor red{255, 0, 0};
    QColor blue{0, 0, 255};
    QColor black{0, 0, 0};
    QColor white{255, 255, 255};
};

}  // namespace qm
