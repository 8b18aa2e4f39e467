/*
 * Fills the procedure table with the entry points of the listings, so that a report can be started
 * by its name string. An entry pairs a name and a Turkish caption with a small lambda that either
 * calls a function of this namespace or opens the report window on a definition built at that
 * moment. Control therefore passes through here twice: once at registration, which runs no report,
 * and later when a stored lambda is called with the caller's context. The lambdas capture nothing
 * and ignore their argument list, so the state they hand on is the context alone.
 */
#include "listings/listings.h"

#include "listings/basari.h"
#include "listings/basarioran.h"
#include "listings/baslst.h"
#include "listings/derslst.h"
#include "listings/dersver.h"
#include "listings/dersyuk.h"
#include "listings/dipliste.h"
#include "listings/gsnflst.h"
#include "listings/hatalst.h"
#include "listings/idlists.h"
#include "listings/sorgu.h"
#include "listings/istatistik.h"
#include "listings/kretop.h"
#include "listings/kaykont1.h"
#include "listings/kayitlist.h"
#include "listings/medsheets.h"
#include "listings/mezders.h"
#include "listings/mezlst.h"
#include "listings/mezbas.h"
#include "listings/mezdag.h"
#include "listings/ogrsay.h"
#include "listings/snflst.h"
#include "listings/tbaslst.h"
#include "listings/yenikayit.h"
#include "menurights.h"
#include "procedures.h"

namespace ogris::listings {

// Adds the entries one by one to the table returned by procedures(). No call uses the result of
// another. The names are plain strings and must stay unique within the list: the compiler checks
// the function inside a lambda but not the name in front of it, so a mistyped name shows up only
// when something looks it up.
void registerModules()
{
    // The direct form of an entry: the function does its own setup from the context. The captions
    // hold Turkish letters inside QStringLiteral, so the source has to be saved and compiled as
    // UTF-8 or the captions come out garbled.
    procedures().add(QStringLiteral("SNFLST"), QStringLiteral("Sınıf Listesi"), [](Context &c, const QVariantList &) { SNFLST(c); });
    procedures().add(QStringLiteral("BOLBAS"), QStringLiteral("Bölüme Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { BOLBAS(c); });
    procedures().add(QStringLiteral("SNFBAS"), QStringLiteral("Sınıflara Göre Başarı Listesi"),
                     [](Context &c, const QVariantList &) { SNFBAS(c); });
    // OLIST1 and OLIST differ by one character, as several pairs below do. The caption tells them
    // apart: this one is the list with scores, the next the plain student list.
    procedures().add(QStringLiteral("OLIST1"), QStringLiteral("Öğrencilerin Puanlı Listesi"), [](Context &c, const QVariantList &) { OLIST1(c); });
    procedures().add(QStringLiteral("OLIST"), QStringLiteral("Öğrenci Listesi"), [](Context &c, const QVariantList &) { OLIST(c); });
    procedures().add(QStringLiteral("KATKREDURDOK"), QStringLiteral("Yeni Kayıtlı Öğrenci Katkı Kredisi Durumu"),
                     [](Context &c, const QVariantList &) { KATKREDURDOK(c); });
    procedures().add(QStringLiteral("DIPLISTE"), QStringLiteral("Diploma Listesi"), [](Context &c, const QVariantList &) { DIPLISTE(c); });
    // The one place in this function that also touches the menu rights: it records the caller
    // relation between DIPLISTE and DIPDOK. Both names are strings, so renaming the procedure
    // registered above means changing this line by hand too.
    MenuRights::addCaller(QStringLiteral("DIPLISTE"), QStringLiteral("DIPDOK"));
    // The window form of an entry: the definition is built inside the lambda, so a new one is made
    // on each call and no field or hook state is carried over from an earlier run through the
    // definition.
    procedures().add(QStringLiteral("TSNFLST"), QStringLiteral("Tıp Sınıf Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, tsnflstDef()); });
    // Shares its sheet builder with TSNFLST and differs only in the sheet kind passed on, so a
    // change to the layout or the query in medsheets.cpp has to be checked against both entries.
    procedures().add(QStringLiteral("STAJLST"), QStringLiteral("Tıp Staj Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, stajlstDef()); });
    procedures().add(QStringLiteral("TBASLST"), QStringLiteral("Onur Listesi (Tıp)"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, tbaslstDef()); });
    procedures().add(QStringLiteral("MEZLST"), QStringLiteral("Mezun Öğrenci Listeleri"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, mezlstDef()); });
    procedures().add(QStringLiteral("MEZDERS"), QStringLiteral("Mezun Durumunda Olan Öğrencilerin Alacakları Dersler"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, mezdersDef()); });
    procedures().add(QStringLiteral("BASLST"), QStringLiteral("Onur Listesi"), [](Context &c, const QVariantList &) { BASLST(c); });
    // MEZBAS only wraps runReportWindow around mezbasDef(), so this direct call ends in the same
    // window routine as the entries that pass a definition themselves.
    procedures().add(QStringLiteral("MEZBAS"), QStringLiteral("Başarı Durumuna Göre Mezunlar"),
                     [](Context &c, const QVariantList &) { MEZBAS(c); });
    procedures().add(QStringLiteral("GSNFLST"), QStringLiteral("Ganolu Sınıf Listesi"), [](Context &c, const QVariantList &) { GSNFLST(c); });
    procedures().add(QStringLiteral("KIMLST"), QStringLiteral("Fotoğraflı Kimlik Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, kimlstDef()); });
    procedures().add(QStringLiteral("SORGU"), QStringLiteral("Sorgulamalar"), [](Context &c, const QVariantList &) { SORGU(c); });
    procedures().add(QStringLiteral("ADRDOK"), QStringLiteral("Adres Dökümü"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, adrdokDef()); });
    // The surname, social security and high school lists come from one definition function, and
    // the UnitList value picks which. Another list of that family needs its own value as well as
    // its own entry, and a wrong value here would open a different list under this caption.
    procedures().add(QStringLiteral("SOYLST"), QStringLiteral("Soyad Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, unitListDef(UnitList::Surname)); });
    procedures().add(QStringLiteral("SOSGUV"), QStringLiteral("Sosyal Güvence Durumları"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, unitListDef(UnitList::SocialSecurity)); });
    procedures().add(QStringLiteral("MEZLISE"), QStringLiteral("Öğrencilerin Mezun Olduğu Liseler"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, unitListDef(UnitList::HighSchool)); });
    procedures().add(QStringLiteral("RESIMBUL"), QStringLiteral("Resimleri Bulunmayan Öğrenciler"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, resimbulDef()); });
    procedures().add(QStringLiteral("TESLST"), QStringLiteral("Kimlik Teslim Listesi"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, teslstDef()); });
    // The caption names just the criterion, here by gender, as those of ISTYAB and ISTYAS do for
    // foreign nationals and age groups, so it does not identify the report when shown on its own.
    procedures().add(QStringLiteral("ISTCINS"), QStringLiteral("Cinsiyete Göre"), [](Context &c, const QVariantList &) { ISTCINS(c); });
    procedures().add(QStringLiteral("DERSLST"), QStringLiteral("Ders İçerikleri Listesi"), [](Context &c, const QVariantList &) { DERSLST(c); });
    procedures().add(QStringLiteral("DERSTES"), QStringLiteral("Sınav Evrakı Teslim Tutanağı"), [](Context &c, const QVariantList &) { DERSTES(c); });
    procedures().add(QStringLiteral("DERSVER"), QStringLiteral("Dersler/Öğretim Elemanı/Öğr.Say."), [](Context &c, const QVariantList &) { DERSVER(c); });
    procedures().add(QStringLiteral("DERSYUK1"), QStringLiteral("Fakülte/Y.Okullara Göre Haftalık Ders Yükü"),
                     [](Context &c, const QVariantList &) { DERSYUK1(c); });
    procedures().add(QStringLiteral("HATALST"), QStringLiteral("Dersalma Hata Listesi"), [](Context &c, const QVariantList &) { HATALST(c); });
    // The call finds the namespace function of that name. The KRETOP field of CreditTotal does not
    // clash with it, because a field is reached only through an object of its struct.
    procedures().add(QStringLiteral("KRETOP"), QStringLiteral("Toplam Kredi Listesi"), [](Context &c, const QVariantList &) { KRETOP(c); });
    procedures().add(QStringLiteral("ISTYAB"), QStringLiteral("Yabancı Uyruklulara Göre"), [](Context &c, const QVariantList &) { ISTYAB(c); });
    procedures().add(QStringLiteral("BASARI"), QStringLiteral("Başarı Oranları"), [](Context &c, const QVariantList &) { BASARI(c); });
    procedures().add(QStringLiteral("OGRSAY"), QStringLiteral("Öğrenci Sayıları"), [](Context &c, const QVariantList &) { OGRSAY(c); });
    procedures().add(QStringLiteral("MEZDAG"), QStringLiteral("Mezuniyet Dağılımı"), [](Context &c, const QVariantList &) { MEZDAG(c); });
    // Not to be confused with KAYKONT below: this is the printout of registration totals, that one
    // the registration check list.
    procedures().add(QStringLiteral("KAYKONT1"), QStringLiteral("Kayıt Toplamı Listesi Dökümü"),
                     [](Context &c, const QVariantList &) { KAYKONT1(c); });
    procedures().add(QStringLiteral("ISTYAS"), QStringLiteral("Yaş Gruplarına Göre"), [](Context &c, const QVariantList &) { ISTYAS(c); });
    // Registration follow-up lists and labels (the registration browse's caller of KISLLST
    // is declared with the frame's procedures).
    procedures().add(QStringLiteral("KAYKONT"), QStringLiteral("Kayıt Kontrol Listesi"), [](Context &c, const QVariantList &) { KAYKONT(c); });
    procedures().add(QStringLiteral("KAYYAP"), QStringLiteral("Internetten Yeni Kayıt Yaptıranlar"),
                     [](Context &c, const QVariantList &) { KAYYAP(c); });
    procedures().add(QStringLiteral("ETIKET1"), QStringLiteral("Öğrenci Adres Etiketleri"), [](Context &c, const QVariantList &) { ETIKET1(c); });
    procedures().add(QStringLiteral("ETIKET"), QStringLiteral("Öğrenci Etiketleri"), [](Context &c, const QVariantList &) { ETIKET(c); });
    procedures().add(QStringLiteral("KAYSILDOK"), QStringLiteral("Kaydı Silinecek Öğrenciler (Devamsızlık)"),
                     [](Context &c, const QVariantList &) { KAYSILDOK(c); });
    // The digit sits inside the name, not at its end. KAYSILDOK covers removals for absence,
    // KAYSIL1DOK those for a registration that was not renewed, so swapping the two would print
    // the wrong group of students under a believable title.
    procedures().add(QStringLiteral("KAYSIL1DOK"), QStringLiteral("Kaydı Silinecek Öğrenciler (Kayıt Yenilememe)"),
                     [](Context &c, const QVariantList &) { KAYSIL1DOK(c); });
    procedures().add(QStringLiteral("KISLLST"), QStringLiteral("Kayıt İşlemleri Listesi"), [](Context &c, const QVariantList &) { KISLLST(c); });
    procedures().add(QStringLiteral("DAFLST"), QStringLiteral("Dersalma Formu Verenler Listesi"), [](Context &c, const QVariantList &) { DAFLST(c); });
}

} // namespace ogris::listings
