#include "graduation/graduation.h"

#include "graduation/mezisl.h"
#include "procedures.h"

namespace ogris::graduation {

void registerModules()
{
    procedures().add(QStringLiteral("MEZISL"), QStringLiteral("Mezuniyet/Ayrılma İşlemleri"), [](Context &c, const QVariantList &) { MEZISL(c); });
}

} // namespace ogris::graduation
