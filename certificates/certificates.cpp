/*
 * Makes the certificate windows callable by name. Each entry puts a procedure name, a Turkish
 * title and a small function into the shared procedure table; calling the function passes the
 * context on to the window's own entry point. The window headers are included here for those entry
 * points, so a new certificate needs its header and an entry in the list below.
 */
#include "certificates/certificates.h"

#include "certificates/belgedok.h"
#include "certificates/ilskesme.h"
#include "certificates/mezbelg1.h"
#include "certificates/mezbelge.h"
#include "certificates/ogrbelge.h"
#include "certificates/tmezbel.h"
#include "certificates/askerfrm.h"
#include "certificates/derslst1.h"
#include "certificates/dipbelge.h"
#include "certificates/disbelge.h"
#include "certificates/kimkart.h"
#include "certificates/kimdok.h"
#include "certificates/d3karne.h"
#include "certificates/sevk.h"
#include "procedures.h"

namespace ogris::certificates {

// Has to run before any of these names is looked up, since nothing here registers itself at
// start-up. The functions capture nothing and take the context at call time, so registering needs
// no open window or connection.
void registerModules()
{
    // The table's function type carries an argument list; the parameter is left unnamed because
    // these windows take their input from the context and their own fields.
    procedures().add(QStringLiteral("OGRBELGE"), QStringLiteral("Öğrenim Belgesi"),
                     [](Context &c, const QVariantList &) { OGRBELGE(c); });
    procedures().add(QStringLiteral("MEZBELGE"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELGE(c); });
    // Shares its title with MEZBELGE, so the two can be told apart by the procedure name but not
    // by the title.
    procedures().add(QStringLiteral("MEZBELG1"), QStringLiteral("Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { MEZBELG1(c); });
    procedures().add(QStringLiteral("BELGEDOK"), QStringLiteral("Onur/Yüksek Onur/Başarı Belgesi"),
                     [](Context &c, const QVariantList &) { BELGEDOK(c); });
    procedures().add(QStringLiteral("ILSKESME"), QStringLiteral("İlişik Kesme Belgesi (Mezuniyet)"),
                     [](Context &c, const QVariantList &) { ILSKESME(c); });
    // TMEZBEL1 and TMEZBEL also carry one title between them, and each name has to lead to the
    // function of the same name.
    procedures().add(QStringLiteral("TMEZBEL1"), QStringLiteral("Tıp Fakültesi Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { TMEZBEL1(c); });
    procedures().add(QStringLiteral("TMEZBEL"), QStringLiteral("Tıp Fakültesi Geçici Mezuniyet Belgesi"),
                     [](Context &c, const QVariantList &) { TMEZBEL(c); });
    procedures().add(QStringLiteral("ASKERFRM"), QStringLiteral("Askerlik Belgesi"),
                     [](Context &c, const QVariantList &) { ASKERFRM(c); });
    // The cover letter that goes with the ASKERFRM forms; it is a procedure of its own and is
    // started separately.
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
    procedures().add(QStringLiteral("DERSLST1"), QStringLiteral("Ders İçerikleri Listesi"),
                     [](Context &c, const QVariantList &) { DERSLST1(c); });
    procedures().add(QStringLiteral("KIMDOK"), QStringLiteral("Kimlik Kartı Dökümü"),
                     [](Context &c, const QVariantList &) { KIMDOK(c); });
    procedures().add(QStringLiteral("D3KARNE"), QStringLiteral("Tıp Fakültesi Öğrenci Pratik Karnesi"),
                     [](Context &c, const QVariantList &) { D3KARNE(c); });
}

} // namespace ogris::certificates
