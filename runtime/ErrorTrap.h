#pragma once

#include <exception>
#include <new>
#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

// The central handler of run-time errors: one dialog naming the error, its number and where it
// happened (module and procedure). The operation that failed is abandoned; the program goes on.
void HandleError(const RuntimeError& error, const std::string& module, const std::string& procedure);

// The dialog's text, for the handler and its tests.
std::string ErrorMessageText(const RuntimeError& error, const std::string& module, const std::string& procedure);

// Runs `action` at a window boundary: a run-time error (or any other exception) goes to the
// central handler and abandons the action. True when the action ran to its end.
template <typename Action>
bool Trap(const std::string& module, const std::string& procedure, Action&& action) {
    try {
        action();
        return true;
    } catch (const RuntimeError& error) {
        HandleError(error, module, procedure);
    } catch (const std::bad_alloc&) {
        HandleError(RuntimeError(7, "Out of memory"), module, procedure);
    } catch (const std::exception& error) {
        HandleError(RuntimeError(51, error.what()), module, procedure);
    }
    return false;
}

// Runs every step, in order, even when one raises, and then raises the first failure again: what
// binds several parts to one object leaves none of them on the object before (the tabs of a
// window, a window and its showing).
template <typename... Steps>
void RunEach(Steps&&... steps) {
    std::exception_ptr failure;
    const auto run = [&](auto& step) {
        try {
            step();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    (run(steps), ...);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qm
