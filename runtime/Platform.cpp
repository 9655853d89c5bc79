/*
 * Hands out the one process-wide set of platform services, created on first use.
 */
#include "runtime/Platform.h"

namespace qm {

PlatformServices& Platform() {
    static PlatformServices services;
    return services;
}

}  // namespace qm
