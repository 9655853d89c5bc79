#include "planning/WorkerProfileAddress.h"

#include "core/Common.h"
#include "core/Platform.h"

namespace qm {

std::string WorkerProfileAddress(const std::string& workerName) {
    return "res_profile.htm?Key=" + workerName + ",DBPath=" + Platform().programFolder + "/Data" + ",DB=" + DBName();
}

}  // namespace qm
