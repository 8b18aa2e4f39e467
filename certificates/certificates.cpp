#include "certificates/certificates.h"

namespace ogris::certificates {

void registerModules()
{
}

} // namespace ogris::certificates
