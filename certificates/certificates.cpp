#include "certificates/certificates.h"

#include "certificates/ogrbelge.h"
#include "procedures.h"

namespace ogris::certificates {

void registerModules()
{
    procedures().add(QStringLiteral("OGRBELGE"), QStringLiteral("Öğrenim Belgesi"),
                     [](Context &c, const QVariantList &) { OGRBELGE(c); });
}

} // namespace ogris::certificates
