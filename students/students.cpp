#include "students/students.h"

#include "procedures.h"
#include "students/kimlikwindows.h"

#include "students/cfotkay.h"
#include "students/kislem.h"
#include "students/ozelyet.h"

namespace ogris::students {

void registerModules()
{
    procedures().add(QStringLiteral("KIMLIKANA"), QStringLiteral("Öğrenciler"), [](Context &c, const QVariantList &) { KIMLIKANA(c); });
    registerKayitIslemleri(); // kislem, KARALST
    registerOzelyet();
    registerCfotkay();
}

} // namespace ogris::students
