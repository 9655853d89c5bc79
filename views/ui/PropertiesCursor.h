#pragma once

#include <QCursor>

namespace qm {

// The pointer over a task in both diagrams: a small property sheet, its hot spot at the top left.
const QCursor& PropertiesCursor();

}  // namespace qm
