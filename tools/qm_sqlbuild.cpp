// Build-time tool: turns SQL text files into a scenario database file.
// Usage: qm-sqlbuild OUTPUT.db FILE.sql...
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sqlite/SqlScript.h"
#include "runtime/RuntimeError.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qm-sqlbuild OUTPUT.db FILE.sql...\n");
        return 2;
    }
    try {
        qm::BuildDatabaseFromSql(std::vector<std::string>(argv + 2, argv + argc), argv[1]);
    } catch (const qm::RuntimeError& error) {
        std::fprintf(stderr, "qm-sqlbuild: %s\n", error.Description().c_str());
        return 3;
    }
    return 0;
}
