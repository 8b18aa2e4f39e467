#include "listings/listings.h"

#include "listings/basari.h"
#include "listings/baslst.h"
#include "listings/dipliste.h"
#include "listings/gsnflst.h"
#include "listings/istatistik.h"
#include "listings/kayitlist.h"
#include "listings/medsheets.h"
#include "listings/mezders.h"
#include "listings/mezlst.h"
#include "listings/mezbas.h"
#include "listings/snflst.h"
#include "listings/tbaslst.h"
#include "listings/yenikayit.h"
#include "menurights.h"
#include "procedures.h"

namespace ogris::listings {

void registerModules()
{
    procedures().add(QStringLiteral("SNFLST"), QStringLiteral("Sınıf Listesi"), [](Context &c, const QVariantList &) { SNFLST(c); });
    procedures().add(QStringLiteral("BOLBAS"), QStringLiteral("Bölüme Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { BOLBAS(c); });
    procedures().add(QStringLiteral("SNFBAS"), QStringLiteral("Sınıflara Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { SNFBAS(c); });
    procedures().add(QStringLiteral("OLIST1"), QStringLiteral("Öğrencilerin Puanlı Listesi"), [](Context &c, const QVariantList &) { OLIST1(c); });
    procedures().add(QStringLiteral("OLIST"), QStringLiteral("Öğrenci Listesi"), [](Context &c, const QVariantList &) { OLIST(c); });
    procedures().add(QStringLiteral("KATKREDURDOK"), QStringLiteral("Yeni Kayıtlı Öğrenci Katkı Kredisi Durumu"),
                     [](Context &c, const QVariantList &) { KATKREDURDOK(c); });
    procedures().add(QStringLiteral("DIPLISTE"), QStringLiteral("Diploma Listesi"), [](Context &c, const QVariantList &) { DIPLISTE(c); });
    MenuRights::addCaller(QStringLiteral("DIPLISTE"), QStringLiteral("DIPDOK"));
    procedures().add(QStringLiteral("TSNFLST"), QStringLiteral("Tıp Sınıf Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, tsnflstDef()); });
    procedures().add(QStringLiteral("STAJLST"), QStringLiteral("Tıp Staj Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, stajlstDef()); });
    procedures().add(QStringLiteral("TBASLST"), QStringLiteral("Onur Listesi (Tıp)"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, tbaslstDef()); });
    procedures().add(QStringLiteral("MEZLST"), QStringLiteral("Mezun Öğrenci Listeleri"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, mezlstDef()); });
    procedures().add(QStringLiteral("MEZDERS"), QStringLiteral("Mezun Durumunda Olan Öğrencilerin Alacakları Dersler"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, mezdersDef()); });
    procedures().add(QStringLiteral("BASLST"), QStringLiteral("Onur Listesi"), [](Context &c, const QVariantList &) { BASLST(c); });
    procedures().add(QStringLiteral("MEZBAS"), QStringLiteral("Başarı Durumuna Göre Mezunlar"),
                     [](Context &c, const QVariantList &) { MEZBAS(c); });
    procedures().add(QStringLiteral("GSNFLST"), QStringLiteral("Ganolu Sınıf Listesi"), [](Context &c, const QVariantList &) { GSNFLST(c); });
    procedures().add(QStringLiteral("ISTCINS"), QStringLiteral("Cinsiyete Göre"), [](Context &c, const QVariantList &) { ISTCINS(c); });
    // Registration follow-up lists and labels (the registration browse's caller of KISLLST
    // is declared with the frame's procedures).
    procedures().add(QStringLiteral("KAYKONT"), QStringLiteral("Kayıt Kontrol Listesi"), [](Context &c, const QVariantList &) { KAYKONT(c); });
    procedures().add(QStringLiteral("KAYYAP"), QStringLiteral("Internetten Yeni Kayıt Yaptıranlar"),
                     [](Context &c, const QVariantList &) { KAYYAP(c); });
    procedures().add(QStringLiteral("ETIKET1"), QStringLiteral("Öğrenci Adres Etiketleri"), [](Context &c, const QVariantList &) { ETIKET1(c); });
    procedures().add(QStringLiteral("ETIKET"), QStringLiteral("Öğrenci Etiketleri"), [](Context &c, const QVariantList &) { ETIKET(c); });
    procedures().add(QStringLiteral("KAYSILDOK"), QStringLiteral("Kaydı Silinecek Öğrenciler (Devamsızlık)"),
                     [](Context &c, const QVariantList &) { KAYSILDOK(c); });
    procedures().add(QStringLiteral("KAYSIL1DOK"), QStringLiteral("Kaydı Silinecek Öğrenciler (Kayıt Yenilememe)"),
                     [](Context &c, const QVariantList &) { KAYSIL1DOK(c); });
    procedures().add(QStringLiteral("KISLLST"), QStringLiteral("Kayıt İşlemleri Listesi"), [](Context &c, const QVariantList &) { KISLLST(c); });
    procedures().add(QStringLiteral("DAFLST"), QStringLiteral("Dersalma Formu Verenler Listesi"), [](Context &c, const QVariantList &) { DAFLST(c); });
}

} // namespace ogris::listings
