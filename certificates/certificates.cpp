#include "certificates/certificates.h"

#include "certificates/askerfrm.h"
#include "certificates/dipbelge.h"
#include "certificates/disbelge.h"
#include "certificates/kimkart.h"
#include "certificates/mezbelge.h"
#include "certificates/ogrbelge.h"
#include "certificates/sevk.h"
#include "procedures.h"

namespace ogris::certificates {

void registerModules()
{
    procedures().add(QStringLiteral("OGRBELGE"), QStringLiteral("Öğrenim Belgesi"),
                     [](Context &c, const QVariantList &) { OGRBELGE(c); });
    procedures().add(QStringLiteral("MEZBELGE"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELGE(c); });
    procedures().add(QStringLiteral("ASKERFRM"), QStringLiteral("Askerlik Belgesi"),
                     [](Context &c, const QVariantList &) { ASKERFRM(c); });
    procedures().add(QStringLiteral("USTYAZI"), QStringLiteral("Askerlik Üst Yazısı"),
                     [](Context &c, const QVariantList &) { USTYAZI(c); });
    procedures().add(QStringLiteral("DISBELGE"), QStringLiteral("Disiplin Cezaları Belgesi"),
                     [](Context &c, const QVariantList &) { DISBELGE(c); });
    procedures().add(QStringLiteral("DIPBELGE"), QStringLiteral("Lise Diploma Bilgileri Belgesi"),
                     [](Context &c, const QVariantList &) { DIPBELGE(c); });
    procedures().add(QStringLiteral("SEVK"), QStringLiteral("Öğrenci Sevk Belgesi"),
                     [](Context &c, const QVariantList &) { SEVK(c); });
    procedures().add(QStringLiteral("KIMKART"), QStringLiteral("Kimlik Kartı İçin Başvuru Formu"),
                     [](Context &c, const QVariantList &) { KIMKART(c); });
}

} // namespace ogris::certificates
