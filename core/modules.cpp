#include "modules.h"

namespace ogris {

void registerCoreModules()
{
    registerAbd();
    registerDerslik();
}

} // namespace ogris
