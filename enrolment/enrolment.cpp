/*
 * Fills the shared procedure table with the entry points of the enrolment windows. Each entry
 * pairs a text key and a Turkish title with a small lambda that drops the argument list and passes
 * the Context on to the window's own function. Beside the table, MenuRights is told which
 * procedures have another window as their caller, using the same keys. registerModules is the one
 * public door: it runs the two local groups and, between them, the registration of the grade tabs.
 */
#include "enrolment/enrolment.h"
#include "enrolment/anadal.h"
#include "enrolment/dafver.h"
#include "enrolment/dersakt.h"
#include "enrolment/dersaldk.h"
#include "enrolment/dersnot.h"
#include "enrolment/diguniv.h"
#include "enrolment/eklesil.h"
#include "enrolment/gradetabs_window.h"
#include "menurights.h"
#include "enrolment/webders.h"
#include "enrolment/yaktar.h"
#include "procedures.h"

namespace ogris::enrolment {

namespace {
// The course-and-grade window and the windows it opens.
void registerDersnot()
{
    procedures().add(QStringLiteral("DERSNOT"), QStringLiteral("Ders ve Not İşlemleri"), [](Context &c, const QVariantList &) { DERSNOT(c); });
    procedures().add(QStringLiteral("anadal"), QStringLiteral("ANADAL DERS ALMA İŞLEMLERİ"), [](Context &c, const QVariantList &) { anadal(c); });
    procedures().add(QStringLiteral("YANDAL"), QStringLiteral("YANDAL DERS ALMA İŞLEMLERİ"), [](Context &c, const QVariantList &) { YANDAL(c); });
    procedures().add(QStringLiteral("diguniv"), QStringLiteral("DİĞER ÜNİVERSİTELERDEN DERS ALMA İŞLEMLERİ"),
                     [](Context &c, const QVariantList &) { diguniv(c); });
    // These strings repeat the keys added just above. A key renamed in one place has to be renamed
    // in the other, or the caller link names a procedure that is not in the table.
    for (const char *name : {"anadal", "YANDAL", "diguniv"})
        MenuRights::addCaller(QString::fromLatin1(name), QStringLiteral("DERSNOT"));
    // The menu's course-form handovers.
    procedures().add(QStringLiteral("DAFVER"), QStringLiteral("Ders Alma Formu Verenler"), [](Context &c, const QVariantList &) { DAFVER(c); });
}
// The web course choices, their transfer, the first-year course transfer and the two
// printouts of a student's course forms.
void registerCourseForms()
{
    procedures().add(QStringLiteral("WEBDERS"), QStringLiteral("Internetten Alınan Ders İşlemleri"), [](Context &c, const QVariantList &) { WEBDERS(c); });
    // The link is made by name alone, here even before the two procedures are added further down.
    for (const char *name : {"DERSAKT", "EKLESIL"})
        MenuRights::addCaller(QString::fromLatin1(name), QStringLiteral("WEBDERS"));
    procedures().add(QStringLiteral("yaktar"), QStringLiteral("Yeni Kayıtlı Öğrencilere Otomatik Ders Aktarma"), [](Context &c, const QVariantList &) { yaktar(c); });
    procedures().add(QStringLiteral("EKLESIL"), QStringLiteral("Ekle Sil Listesi"), [](Context &c, const QVariantList &) { EKLESIL(c); });
    procedures().add(QStringLiteral("DERSALDK"), QStringLiteral("Dersalma Formu Dökümü"), [](Context &c, const QVariantList &) { DERSALDK(c); });
    procedures().add(QStringLiteral("DERSAKT"), QStringLiteral("AKTARMA İŞLEMLERİ"), [](Context &c, const QVariantList &) { DERSAKT(c); });
}
} // namespace

void registerModules()
{
    registerDersnot();
    registerGradeTabs();
    registerCourseForms();
}

} // namespace ogris::enrolment
