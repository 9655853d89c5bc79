#pragma once

#include <QString>
#include <string>

namespace qm {

// Numbers as the learner reads and types them: with the decimal separator of the system's
// locale. The model writes and reads numbers with a point whatever the locale.

// A text of the model's numbers (a point before the decimals) as the learner reads it.
QString ShownNumbers(const std::string& text);

// A number the learner typed, in the model's form. Where the locale's decimal separator is not
// the point, a point separates no decimals: the text then reads as no number.
std::string TypedNumber(const QString& text);

}  // namespace qm
