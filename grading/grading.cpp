#include "grading/grading.h"

namespace ogris::grading {

void registerModules()
{
}

} // namespace ogris::grading
