#pragma once

#include <string>
#include <utility>

#include "runtime/RuntimeError.h"

namespace qm {

// A fault of the session that abandons nothing (the session opens, the week goes on): the
// central handler tells its description alone, in a plain box under its own title, as a plan's
// refusal is told, rather than as a run-time error with where it happened.
class TitledError : public RuntimeError {
public:
    TitledError(std::string title, const RuntimeError& error) : RuntimeError(error), title_(std::move(title)) {}

    const std::string& Title() const { return title_; }

private:
    std::string title_;
};

}  // namespace qm
