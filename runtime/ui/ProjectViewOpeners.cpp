/*
 * Keeps one shared set of view openers, made on first call and returned to every caller.
 */
#include "runtime/ui/ProjectViewOpeners.h"

namespace qm {

ProjectViewOpeners& ViewOpeners() {
    static ProjectViewOpeners openers;
    return openers;
}

}  // namespace qm
