#include "listings/listings.h"

#include "listings/basari.h"
#include "listings/istatistik.h"
#include "listings/snflst.h"
#include "procedures.h"

namespace ogris::listings {

void registerModules()
{
    procedures().add(QStringLiteral("SNFLST"), QStringLiteral("Sınıf Listesi"), [](Context &c, const QVariantList &) { SNFLST(c); });
    procedures().add(QStringLiteral("BOLBAS"), QStringLiteral("Bölüme Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { BOLBAS(c); });
    procedures().add(QStringLiteral("SNFBAS"), QStringLiteral("Sınıflara Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { SNFBAS(c); });
    procedures().add(QStringLiteral("ISTCINS"), QStringLiteral("Cinsiyete Göre"), [](Context &c, const QVariantList &) { ISTCINS(c); });
}

} // namespace ogris::listings
