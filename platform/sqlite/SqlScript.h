#pragma once

#include <string>
#include <vector>

namespace qm {

// Builds a SQLite database file from SQL text files run in order (schema first, then rows).
// Any existing file at `databasePath` is replaced. Raises a RuntimeError naming the file and
// the cause when a statement fails or the file cannot be replaced; a failed build leaves no
// partial file behind.
void BuildDatabaseFromSql(const std::vector<std::string>& sqlFiles, const std::string& databasePath);

}  // namespace qm
