#include "reference/reference.h"

#include "derslikdokum.h"
#include "menurights.h"
#include "modules.h"
#include "procedures.h"
#include "users.h"

namespace ogris::reference {

void registerModules()
{
    registerAbd();
    registerDerslik();
    registerReferenceTables();
    registerEsdbol();
    users::registerUsers();
    users::registerOwnPassword();
    users::registerVersions();
    users::registerDbolum();
    users::registerSyspar();
    users::registerCreditsTitlesChart();
    procedures().add(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("Derslik Dökümleri"),
                     [](Context &c, const QVariantList &) { DERSLIKDOKUM(c); });
    // The classroom list's "Derslik Dökümleri" button opens it.
    MenuRights::addCaller(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("YENI"));
}

} // namespace ogris::reference
