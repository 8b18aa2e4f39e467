/*
 * Adds the entry procedure DERSLIKDOKUM to the procedures table; the lambda ignores the argument
 * list it is given.
 */
#include "reportprocedures.h"

#include "derslikdokum.h"
#include "procedures.h"

namespace ogris {

void registerReportProcedures()
{
    procedures().add(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("Derslik Dökümleri"),
                     [](Context &c, const QVariantList &) { DERSLIKDOKUM(c); });
}

} // namespace ogris
