#include "certificates/certificates.h"

#include "certificates/mezbelge.h"
#include "certificates/ogrbelge.h"
#include "procedures.h"

namespace ogris::certificates {

void registerModules()
{
    procedures().add(QStringLiteral("OGRBELGE"), QStringLiteral("Öğrenim Belgesi"),
                     [](Context &c, const QVariantList &) { OGRBELGE(c); });
    procedures().add(QStringLiteral("MEZBELGE"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELGE(c); });
}

} // namespace ogris::certificates
