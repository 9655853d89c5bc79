// qm-simrun: runs a session headless, for tests, benchmarks and scenario authors.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/RuntimeError.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/simrun/SimRunOptions.h"

int main(int argc, char** argv) {
    using namespace qm::simrun;
    // Skips argv[0], so only the user's arguments are parsed.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    SimRunOptions options;
    try {
        // Only option parsing is guarded for UsageError, so a bad command line exits with
        // UsageFailed before any session work starts.
        options = ParseSimRunOptions(arguments);
    } catch (const UsageError& error) {
        std::cerr << "qm-simrun: " << error.what() << " (qm-simrun --help shows the usage)\n";
        return UsageFailed;
    }
    // Help prints the usage and exits successfully without running a session.
    if (options.help) {
        std::cout << SimRunUsage;
        return Success;
    }
    // Catch clauses are tried in order, so the narrower error types must stay above
    // std::exception. This keeps exit codes separate: InputFailed for bad input files, RunFailed
    // for errors during the run.
    try {
        return SimRun(std::move(options)).Execute();
    } catch (const InputError& error) {
        std::cerr << "qm-simrun: " << error.what() << '\n';
        return InputFailed;
    } catch (const qm::RuntimeError& error) {
        std::cerr << "qm-simrun: " << error.Description() << '\n';
        return RunFailed;
    } catch (const std::exception& error) {
        std::cerr << "qm-simrun: " << error.what() << '\n';
        return RunFailed;
    }
}
