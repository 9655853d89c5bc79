/*
 * Builds the error the central handler shows and gives the fixed wording for the known numbers;
 * Raise joins the two, filling an empty description from StandardDescription before it throws.
 */
#include "runtime/RuntimeError.h"

namespace qm {

// The base what() text is copied from the description before the description is moved into
// description_, because the base is built before the members.
RuntimeError::RuntimeError(int32_t number, std::string description, std::string source)
    : std::runtime_error(description), number_(number), description_(std::move(description)), source_(std::move(source)) {}

std::string StandardDescription(int32_t number) {
    switch (number) {
    case ErrorNumber::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::DivisionByZero: return "Division by zero";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::ObjectNotSet: return "Object variable or With block variable not set";
    case ErrorNumber::DuplicateKey: return "This key is already associated with an element of this collection";
    case ErrorNumber::ClassNameMismatch: return "Class name mismatch found in saved session file.";
    // Any number not listed here, including one a caller makes up, gets this generic wording.
    default: return "Application-defined or object-defined error";
    }
}

void Raise(int32_t number, const std::string& source, const std::string& description) {
    throw RuntimeError(number, description.empty() ? StandardDescription(number) : description, source);
}

}  // namespace qm
