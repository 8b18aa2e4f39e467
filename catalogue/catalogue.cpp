#include "catalogue/catalogue.h"

namespace ogris::catalogue {

void registerModules()
{
}

} // namespace ogris::catalogue
