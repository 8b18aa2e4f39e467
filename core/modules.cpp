#include "modules.h"

namespace ogris {

void registerCoreModules()
{
    registerAbd();
}

} // namespace ogris
