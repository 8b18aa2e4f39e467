#include "students/students.h"

#include "procedures.h"
#include "students/kimlikwindows.h"

#include "students/cfotkay.h"
#include "students/kislem.h"
#include "students/ozelyet.h"
#include "students/kayit1.h"
#include "students/ogrkay.h"
#include "students/feewindows.h"
#include "students/ogrsifre.h"
#include "students/kimgon.h"
#include "students/disiplin.h"
#include "students/kimlikexport.h"

namespace ogris::students {

void registerModules()
{
    procedures().add(QStringLiteral("KIMLIKANA"), QStringLiteral("Öğrenciler"), [](Context &c, const QVariantList &) { KIMLIKANA(c); });
    registerKayitIslemleri(); // kislem, KARALST
    registerOzelyet();
    registerCfotkay();
    procedures().add(QStringLiteral("OGRKAY"), QStringLiteral("Yeni Kayıt İşlemleri"), [](Context &c, const QVariantList &) { OGRKAY(c); });
    procedures().add(QStringLiteral("KAYIT1"), QStringLiteral("Yeni Kayıtlı Öğrencileri Aktarma İşlemleri"), [](Context &c, const QVariantList &) { KAYIT1(c); });
    registerFees();           // KATKI, bank fee lists, payments, bank identity lists
    registerOgrsifre();       // student accounts and their bulk run
    registerBankIdentity();   // KIMGON1, KIMGON
    registerDisiplin();       // DISIPLIN
    registerIdentityExports(); // KIMLST1, KREDIYAZ, EXCELAKTAR
}

} // namespace ogris::students
