/*
 * Connects the procedure names of the graduation subsystem to the code that opens their windows.
 * Some entries call a window function directly, others build a list specification and pass it to
 * the generic list engine. It also tells the menu rights which extra windows are opened from which
 * procedure. The lambdas ignore the argument list they are given, so these procedures take their
 * input from the context alone.
 */
#include "graduation/graduation.h"

#include "engine/listform.h"
#include "graduation/diploma.h"
#include "graduation/dipdok.h"
#include "graduation/mezisl.h"
#include "graduation/mezkim.h"
#include "graduation/meznot.h"
#include "graduation/mezun.h"
#include "graduation/odipdok.h"
#include "graduation/supplement.h"
#include "menurights.h"
#include "procedures.h"

namespace ogris::graduation {

void registerModules()
{
    procedures().add(QStringLiteral("MEZISL"), QStringLiteral("Mezuniyet/Ayrılma İşlemleri"), [](Context &c, const QVariantList &) { MEZISL(c); });
    // The specification is built inside the lambda, so it is made anew at each opening and not at
    // registration.
    procedures().add(QStringLiteral("DIPLOMA"), QStringLiteral("Diploma Sıra No Girişi"),
                     [](Context &c, const QVariantList &) { engine::runList(c, diplomaSpec()); });
    procedures().add(QStringLiteral("MEZKIM"), QStringLiteral("Öğrenciler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, mezkimSpec()); });
    procedures().add(QStringLiteral("MEZNOT"), QStringLiteral("Ders İşlemleri"), [](Context &c, const QVariantList &) { MEZNOT(c); });
    // The graduates' course list opens the main-major and minor course windows.
    for (const char *name : {"anadal", "YANDAL"})
        MenuRights::addCaller(QString::fromLatin1(name), QStringLiteral("MEZNOT"));
    procedures().add(QStringLiteral("MEZUN"), QStringLiteral("Mezun Bilgileri"),
                     [](Context &c, const QVariantList &) { engine::runList(c, mezunSpec()); });
    procedures().add(QStringLiteral("DIPDOK"), QStringLiteral("Genel Döküm"), [](Context &c, const QVariantList &) { DIPDOK(c); });
    // The second issue's window offers the diploma list as the general one does.
    MenuRights::addCaller(QStringLiteral("DIPLISTE"), QStringLiteral("IDIPDOK"));
    // Registered under its own name, which must stay equal to the caller name given to MenuRights
    // just above.
    procedures().add(QStringLiteral("IDIPDOK"), QStringLiteral("İkinci Kez Diploma Döküm"), [](Context &c, const QVariantList &) { IDIPDOK(c); });
    procedures().add(QStringLiteral("ODIPDOK"), QStringLiteral("Öğrenci Numarasına Göre Döküm"), [](Context &c, const QVariantList &) { ODIPDOK(c); });
    procedures().add(QStringLiteral("DIPEKI"), QStringLiteral("Diploma Eki"), [](Context &c, const QVariantList &) { DIPEKI(c); });
}

} // namespace ogris::graduation
