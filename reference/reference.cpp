#include "reference/reference.h"

#include "derslikdokum.h"
#include "modules.h"
#include "procedures.h"

namespace ogris::reference {

void registerModules()
{
    registerAbd();
    registerDerslik();
    registerReferenceTables();
    registerEsdbol();
    procedures().add(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("Derslik Dökümleri"),
                     [](Context &c, const QVariantList &) { DERSLIKDOKUM(c); });
}

} // namespace ogris::reference
