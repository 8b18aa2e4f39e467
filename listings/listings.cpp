#include "listings/listings.h"

namespace ogris::listings {

void registerModules()
{
}

} // namespace ogris::listings
