/*
 * Ties the procedure names of the grade windows and runs to the functions that open them. Each
 * entry pairs a name and a title with a small function that receives the context and an argument
 * list. Only tnottum reads that list: a missing first argument becomes 0, so a call without
 * arguments is a unit run.
 */
#include "grading/grading.h"
#include "grading/birnothsp_window.h"
#include "grading/wsinav.h"
#include "grading/yazokulu_window.h"
#include "grading/ydsinav_window.h"
#include "menurights.h"
#include "procedures.h"

namespace ogris::grading {

void registerModules()
{
    // The lambda captures nothing, so it stays valid after this function returns.
    procedures().add(QStringLiteral("WSINAV"), QStringLiteral("Sınav Sonuçları Girişi"), [](Context &c, const QVariantList &) { WSINAV(c); });
    // The relative grading run of the toolbar (0 unit run, 1 single course); the office's
    // run passwords are reached only from its password window.
    procedures().add(QStringLiteral("tnottum"), QStringLiteral("Bağıl Değerlendir"),
                     [](Context &c, const QVariantList &a) { tnottum(c, a.value(0).toInt()); });
    procedures().add(QStringLiteral("TSIFREISL"), QStringLiteral("Bağıl Değerlendirme Şifreleri"),
                     [](Context &c, const QVariantList &) { TSIFREISL(c); });
    // Both texts repeat names registered above, so renaming either there needs the same change
    // here.
    MenuRights::addCaller(QStringLiteral("TSIFREISL"), QStringLiteral("tnottum"));
    procedures().add(QStringLiteral("YAZOKULU"), QStringLiteral("YAZ OKULU NOT HESAPLAMA"), [](Context &c, const QVariantList &) { YAZOKULU(c); });
    procedures().add(QStringLiteral("yzkdis"), QStringLiteral("YAZ OKULU NOT GİRİŞİ (DIŞ ÜNİVERSİTE)"), [](Context &c, const QVariantList &) { yzkdis(c); });
    // Foreign-language exam results.
    procedures().add(QStringLiteral("YDSINAVGIR"), QStringLiteral("Yabancı Dil Sınav Sonuçları Girişi"),
                     [](Context &c, const QVariantList &) { YDSINAVGIR(c); });
}

} // namespace ogris::grading
