/*
 * Builds a worker's profile page address from the name, the program's data folder and the database
 * name.
 */
#include "planning/WorkerProfileAddress.h"

#include "runtime/Common.h"
#include "runtime/Platform.h"

namespace qm {

std::string WorkerProfileAddress(const std::string& workerName) {
    return "res_profile.htm?Key=" + workerName + ",DBPath=" + Platform().programFolder + "/Data" + ",DB=" + DBName();
}

}  // namespace qm
