#pragma once

#include <string>

namespace qm {

// The address of a worker's profile page, relative to the reference pages folder: the page with
// the worker's name (inserted unchanged), the data folder and the scenario database's file name
// as its query. The database password is not part of it.
std::string WorkerProfileAddress(const std::string& workerName);

}  // namespace qm
