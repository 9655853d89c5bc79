#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace qm {

// Where the assistant rests on the main window `app`, in pixels of its frame: at `wanted`, or the
// nearest place from there inside the frame where `figure` (the drawn part of the character,
// in its own pixels) covers no title bar button, toolbar button or menu title of the main
// window or of its child windows, nor any part of a child window; where every such place
// covers some child window, the one that covers least of them. `wanted` when there is none.
QPoint AssistantRestPlace(const QWidget& app, QPoint wanted, const QRect& figure);

}  // namespace qm
