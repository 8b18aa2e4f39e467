#include "graduation/graduation.h"

#include "engine/listform.h"
#include "graduation/diploma.h"
#include "graduation/dipdok.h"
#include "graduation/mezisl.h"
#include "graduation/mezkim.h"
#include "procedures.h"

namespace ogris::graduation {

void registerModules()
{
    procedures().add(QStringLiteral("MEZISL"), QStringLiteral("Mezuniyet/Ayrılma İşlemleri"), [](Context &c, const QVariantList &) { MEZISL(c); });
    procedures().add(QStringLiteral("DIPLOMA"), QStringLiteral("Diploma Sıra No Girişi"),
                     [](Context &c, const QVariantList &) { engine::runList(c, diplomaSpec()); });
    procedures().add(QStringLiteral("MEZKIM"), QStringLiteral("Öğrenciler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, mezkimSpec()); });
    procedures().add(QStringLiteral("DIPDOK"), QStringLiteral("Genel Döküm"), [](Context &c, const QVariantList &) { DIPDOK(c); });
}

} // namespace ogris::graduation
