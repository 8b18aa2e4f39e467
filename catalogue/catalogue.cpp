/*
 * Registers the catalogue's course, term-offer and course-relation modules through one call.
 */
#include "catalogue/catalogue.h"

#include "catalogue/courserel.h"
#include "catalogue/ddersler.h"
#include "catalogue/dersler.h"

namespace ogris::catalogue {

void registerModules()
{
    registerDersler();
    registerDdersler();
    registerCourseRelations();
}

} // namespace ogris::catalogue
