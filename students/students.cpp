#include "students/students.h"

#include "procedures.h"
#include "students/kimlikwindows.h"

#include "students/kislem.h"
#include "students/feewindows.h"

namespace ogris::students {

void registerModules()
{
    procedures().add(QStringLiteral("KIMLIKANA"), QStringLiteral("Öğrenciler"), [](Context &c, const QVariantList &) { KIMLIKANA(c); });
    registerKayitIslemleri(); // kislem, KARALST
    registerFees();           // KATKI, bank fee lists, payments, bank identity lists
}

} // namespace ogris::students
