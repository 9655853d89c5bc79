/*
 * Makes a new label whose text format is fixed, never guessed.
 */
#include "runtime/ui/PlainTextLabel.h"

namespace qm {

QLabel* PlainTextLabel(QWidget* parent, Qt::WindowFlags flags) {
    auto* label = new QLabel(parent, flags);
    // Set before the caller gives it any text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace qm
