#include "medical/medical.h"

namespace ogris::medical {

void registerModules()
{
}

} // namespace ogris::medical
