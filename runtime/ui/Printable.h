#pragma once

#include <cstdint>

namespace qm {

// A window that File > Print can print: it names the orientation the print dialog should offer
// and prints what it shows once the learner has confirmed the dialog.
class Printable {
public:
    virtual ~Printable() = default;

    // 1 portrait, 2 landscape.
    virtual int16_t DefaultPrintOrientation() const = 0;
    // Prints on CurrentPrinter().
    virtual void PrintDocument() = 0;
};

}  // namespace qm
