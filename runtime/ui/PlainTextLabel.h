#pragma once

#include <QLabel>

namespace qm {

// A label that shows its text as it is. A plain QLabel guesses rich text from a text that looks
// like HTML and then loads the images it names from any path (even a device that never ends);
// texts that come from the scenario, session files or scripts are shown in labels made here.
QLabel* PlainTextLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

}  // namespace qm
