/*
 * Gathers the registration of all the reference modules behind one call: registerModules runs each
 * module's own register function, then adds the classroom printout itself and names YENI as a
 * caller of it in the menu rights.
 */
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
    registerUsers();
    registerOwnPassword();
    registerVersions();
    registerDbolum();
    registerSyspar();
    registerCreditsTitlesChart();
    procedures().add(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("Derslik Dökümleri"),
                     [](Context &c, const QVariantList &) { DERSLIKDOKUM(c); });
    // The classroom list's "Derslik Dökümleri" button opens it.
    MenuRights::addCaller(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("YENI"));
}

} // namespace ogris::reference
