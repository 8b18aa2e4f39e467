#include "enrolment/enrolment.h"

namespace ogris::enrolment {

void registerModules()
{
}

} // namespace ogris::enrolment
