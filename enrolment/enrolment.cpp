#include "enrolment/enrolment.h"
#include "enrolment/anadal.h"
#include "enrolment/birnothsp.h"
#include "enrolment/dafver.h"
#include "enrolment/dersakt.h"
#include "enrolment/dersaldk.h"
#include "enrolment/dersnot.h"
#include "enrolment/diguniv.h"
#include "enrolment/eklesil.h"
#include "enrolment/gradetabs_window.h"
#include "menurights.h"
#include "enrolment/webders.h"
#include "enrolment/wsinav.h"
#include "enrolment/yaktar.h"
#include "enrolment/yazokulu.h"
#include "enrolment/ydsinav.h"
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
    for (const char *name : {"anadal", "YANDAL", "diguniv"})
        MenuRights::addCaller(QString::fromLatin1(name), QStringLiteral("DERSNOT"));
    // The menu's course-form handovers and foreign-language exam results.
    procedures().add(QStringLiteral("DAFVER"), QStringLiteral("Ders Alma Formu Verenler"), [](Context &c, const QVariantList &) { DAFVER(c); });
    procedures().add(QStringLiteral("YDSINAVGIR"), QStringLiteral("Yabancı Dil Sınav Sonuçları Girişi"),
                     [](Context &c, const QVariantList &) { YDSINAVGIR(c); });
}
// The web course choices, their transfer, the first-year course transfer and the two
// printouts of a student's course forms.
void registerCourseForms()
{
    procedures().add(QStringLiteral("WEBDERS"), QStringLiteral("Internetten Alınan Ders İşlemleri"), [](Context &c, const QVariantList &) { WEBDERS(c); });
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
    procedures().add(QStringLiteral("WSINAV"), QStringLiteral("Sınav Sonuçları Girişi"), [](Context &c, const QVariantList &) { WSINAV(c); });
    // The relative grading run of the toolbar (0 unit run, 1 single course); the office's
    // run passwords are reached only from its password window.
    procedures().add(QStringLiteral("tnottum"), QStringLiteral("Bağıl Değerlendir"),
                     [](Context &c, const QVariantList &a) { tnottum(c, a.value(0).toInt()); });
    procedures().add(QStringLiteral("TSIFREISL"), QStringLiteral("Bağıl Değerlendirme Şifreleri"),
                     [](Context &c, const QVariantList &) { TSIFREISL(c); });
    MenuRights::addCaller(QStringLiteral("TSIFREISL"), QStringLiteral("tnottum"));
    registerCourseForms();
    procedures().add(QStringLiteral("YAZOKULU"), QStringLiteral("YAZ OKULU NOT HESAPLAMA"), [](Context &c, const QVariantList &) { YAZOKULU(c); });
    procedures().add(QStringLiteral("yzkdis"), QStringLiteral("YAZ OKULU NOT GİRİŞİ (DIŞ ÜNİVERSİTE)"), [](Context &c, const QVariantList &) { yzkdis(c); });
}

} // namespace ogris::enrolment
