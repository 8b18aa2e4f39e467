/*
 * Starts the registration of core's modules from one single call.
 */
#include "modules.h"

namespace ogris {

void registerCoreModules()
{
    registerAbd();
    registerDerslik();
    registerReferenceTables();
    registerEsdbol();
}

} // namespace ogris
