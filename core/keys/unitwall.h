#pragma once
// The unit's wall: a user of a unit (KUL:BIRKODU not 0) reaches only his unit's students,
// graduates and rows; a user of unit 0 reaches every unit. A student belongs to the unit
// written in the first two digits of his department's equivalence code (esdblkdbul); a
// graduate to that unit too, or to his own unit when he graduated before the code applied
// (ogr.ESDBOL2 UYGTAR). Every window, list, import and run that takes a student's number,
// lists students or adds them asks here; the rules that lift the wall for some logins
// (status "00", the reserved names) stay with the windows whose rule they are.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariantList>

namespace ogris {

struct Context;
struct StudentNumber;
namespace db {
class Record;
}

// "Birim Koduna Dikkat Ediniz": a row of another unit refused on saving.
QString unitCodeMessage();
// "Bu öğrenciye erişemezsiniz...": another unit's student typed in a search.
QString unreachableStudentMessage();

// Whether the user reaches a row of unit `unit` by its own unit code.
bool reachesUnit(const Context &c, int unit);
// Whether the user reaches what an equivalence code ("BBKK") names: a blank code is no
// unit's and is refused to every user of a unit.
bool reachesEquivalence(const Context &c, QStringView equivalenceCode);
// The unit whose users reach the students of a department, and the check.
int departmentUnit(Context &c, int birkod, int bolkod);
bool reachesDepartment(Context &c, int birkod, int bolkod);
// The unit whose users reach a graduate of the department who graduated on `meztar`.
int graduateUnit(Context &c, int birkod, int bolkod, const QDate &meztar);
// A graduate's row of ogr.MEZUNKIM1.
bool reachesGraduate(Context &c, const db::Record &graduate);
// A number typed: a current student (ogr.KIMLIK1) by his department, one who is only in the
// graduates' book (ogr.MEZUNKIM1) by the graduate rule, a number of nobody by its
// department. A failing read reaches nothing.
bool reachesNumber(Context &c, const StudentNumber &n);
// The same for a typed text: a text that is no number is left to the number's own check.
bool reachesTypedNumber(Context &c, const QString &typed);

// The rule as an SQL condition on the department row (ogr.BOLUM1, by its alias, or bare
// when none is given) of the students listed, its bound value added to `binds`; empty for
// a user of unit 0 (nothing to add).
QString unitWallCondition(const Context &c, QStringView departmentAlias, QVariantList *binds);

} // namespace ogris
