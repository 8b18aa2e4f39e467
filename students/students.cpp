#include "students/students.h"

namespace ogris::students {

void registerModules()
{
}

} // namespace ogris::students
