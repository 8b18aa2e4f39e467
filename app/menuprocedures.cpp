#include "menuprocedures.h"

#include "asciigoster.h"
#include "menutable.h"
#include "procedures.h"

namespace ogris {

void registerFrameProcedures()
{
    installProgramMenu();
    Procedures &p = procedures();
    for (const QString &name : frameProcedures()) {
        if (name == u"asciigoster")
            continue;
        p.addPending(name, frameItem(itemsCalling(name).constFirst())->caption());
    }
    p.add(QStringLiteral("asciigoster"), QStringLiteral("ascii"), [](Context &c, const QVariantList &) { asciigoster(c); });

    // Windows that open other entry procedures: the medical hub opens the identity and
    // registration lists, the discipline list prints the discipline certificate, the
    // registration list prints the registration-operation list, the identity list writes
    // the loan-institution file and imports a workbook.
    MenuRights::addCaller(QStringLiteral("KIMLIKANA"), QStringLiteral("TOISLEM"));
    MenuRights::addCaller(QStringLiteral("kislem"), QStringLiteral("TOISLEM"));
    MenuRights::addCaller(QStringLiteral("DISBELGE"), QStringLiteral("DISIPLIN"));
    MenuRights::addCaller(QStringLiteral("KISLLST"), QStringLiteral("kislem"));
    MenuRights::addCaller(QStringLiteral("KREDIYAZ"), QStringLiteral("KIMLIKANA"));
    MenuRights::addCaller(QStringLiteral("EXCELAKTAR"), QStringLiteral("KIMLIKANA"));

    installRightsCheck();
}

} // namespace ogris
