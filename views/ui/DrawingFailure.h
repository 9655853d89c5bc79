#pragma once

#include <exception>
#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

// The error a diagram reports for a part it could not draw: the failing call's own number and text,
// naming the part ("task 12").
inline RuntimeError DrawingFailure(const std::exception& error, const std::string& part) {
    const auto* runtime = dynamic_cast<const RuntimeError*>(&error);
    return RuntimeError(runtime ? runtime->Number() : 51,
                        "Could not draw " + part + ": " + (runtime ? runtime->Description() : error.what()),
                        runtime ? runtime->Source() : std::string());
}

}  // namespace qm
