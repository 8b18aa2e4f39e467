#include "certificates/certificates.h"

#include "certificates/belgedok.h"
#include "certificates/ilskesme.h"
#include "certificates/mezbelg1.h"
#include "certificates/mezbelge.h"
#include "certificates/ogrbelge.h"
#include "certificates/tmezbel.h"
#include "procedures.h"

namespace ogris::certificates {

void registerModules()
{
    procedures().add(QStringLiteral("OGRBELGE"), QStringLiteral("Öğrenim Belgesi"),
                     [](Context &c, const QVariantList &) { OGRBELGE(c); });
    procedures().add(QStringLiteral("MEZBELGE"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELGE(c); });
    procedures().add(QStringLiteral("MEZBELG1"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELG1(c); });
    procedures().add(QStringLiteral("BELGEDOK"), QStringLiteral("Onur/Yüksek Onur/Başarı Belgesi"),
                     [](Context &c, const QVariantList &) { BELGEDOK(c); });
    procedures().add(QStringLiteral("ILSKESME"), QStringLiteral("İlişik Kesme Belgesi (Mezuniyet)"),
                     [](Context &c, const QVariantList &) { ILSKESME(c); });
    procedures().add(QStringLiteral("TMEZBEL1"), QStringLiteral("Tıp Fakültesi Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { TMEZBEL1(c); });
    procedures().add(QStringLiteral("TMEZBEL"), QStringLiteral("Tıp Fakültesi Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { TMEZBEL(c); });
}

} // namespace ogris::certificates
