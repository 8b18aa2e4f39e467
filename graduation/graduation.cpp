#include "graduation/graduation.h"

namespace ogris::graduation {

void registerModules()
{
}

} // namespace ogris::graduation
