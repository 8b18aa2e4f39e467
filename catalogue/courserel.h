#pragma once
// Course relations and the weekly timetable: equivalent courses (esdders), prerequisites
// (ONSARTDERS) and alternatives (alterders), weekly elective slots (SECD), the weekly
// timetable (HDPROG) with its printed grid (HDPROGDOKUM), instructors of courses (DERSOGR,
// DERSOGRT) and electives offered to departments (SECDERS).

#include "engine/listform.h"
#include "report/reportwindow.h"

#include <optional>

namespace ogris::catalogue {

// ------------------------------------------------------------------ shared helpers

// A number read from a form or a record (a packed decimal arrives as Decimal).
long long wholeNumber(const QVariant &v);

// The group heads of the user's unit ("ESDBLKD name"), the "Bölüm Kodu" list of the
// course-pair windows.
QStringList groupHeadTexts(Context &c);

// How a table names the course whose rows a search finds.
struct CourseColumns {
    QString table;                        // "ogr.ESDEGER1"
    QString unit = QStringLiteral("DBIRKOD");
    QString dept = QStringLiteral("DBOLKOD");
    QString number = QStringLiteral("DKOD");
    bool textCodes = false;               // code parts stored as digit texts (ogr.ALTER1)
    QString extraColumns;                 // ", K.DERSAD" joined into the rows (alias T for the table)
    QString extraJoin;                    // " JOIN ogr.DERSLER1 K ON ..."
};

// "Bölüme Göre Arama" (BOLUMEKRAN): the rows of every department of the chosen group,
// department after department, each by `order` (columns of the table).
engine::SearchWindow groupSearch(const CourseColumns &t, const QString &order);
// "Ders Koduna Göre Arama" (DERSEKRAN): the rows of the course typed, by `order`; a user
// with a unit finds nothing, without a message, for a course whose department's
// equivalence code belongs to another unit.
engine::SearchWindow courseSearch(const CourseColumns &t, const QString &order);
// The condition (with its binds) that a course (unit, department given as SQL terms) is
// open to a user with a unit: its department's equivalence code begins with the unit.
// Empty for a user without a unit.
QString courseAccessCondition(const Context &c, const QString &unitTerm, const QString &deptTerm, QVariantList &binds);

// The catalogue name of a course; no value when it is missing.
std::optional<QString> catalogueCourseName(Context &c, long long unit, long long dept, long long number);
// The term-offer name of a course in a year and term; no value when it is not offered.
std::optional<QString> termCourseName(Context &c, long long unit, long long dept, long long number, long long year, long long term);

// The names a printout's header gives the unit and the department of an equivalence code
// ("BBKK"): "????" when there is no such row.
QString unitNameOrMarks(Context &c, const QString &code);
QString departmentNameOrMarks(Context &c, const QString &code);

// Form fields of these modules.
engine::FormField entryField(const QString &prompt, const QStringList &columns, int width = 0, int digits = 0,
                             const QString &help = {});
// A course code as three entries of 2, 2 and 3 digits.
engine::FormField codeField(const QString &prompt, const QStringList &columns, const QString &help = {});
// Radios whose stored values are 1, 2, ...
engine::FormField optionField(const QString &prompt, const QString &column, const QStringList &texts);

// A course code typed into a form's three entries (`columns`) is looked up in the
// catalogue when its number is accepted: a course found gives its name to `nameColumn`,
// a missing one shows `message` and puts the cursor on the code's first entry. Answers
// whether the course was found (no value: another entry was accepted).
std::optional<bool> catalogueLookup(Context &c, engine::FormAccess &form, const QString &accepted,
                                    const QStringList &columns, const QString &nameColumn, const QString &message);

// ------------------------------------------------------------------ modules

// Equivalent courses ogr.ESDEGER1.
const engine::ListFormSpec &esdDersSpec();
// The printout "Eşdeğer Dersler Listesi" of the department whose code begins `bolum`.
report::ReportDef esdDokumDef();

// Prerequisites ogr.ONSART1 and alternatives ogr.ALTER1.
const engine::ListFormSpec &onsartSpec();
const engine::ListFormSpec &alterSpec();

// Weekly elective slots ogr.SECMELIDERSLER; the running number a new slot is offered.
const engine::ListFormSpec &secdSpec();
int proposedSlotNumber(Context &c);

// Electives offered to departments ogr.SECDERS1 and their transfer to a new year.
const engine::ListFormSpec &secdersSpec();
struct ElectiveTransfer {
    int added = 0;      // rows written
    int skipped = 0;    // courses the target already had in that year and term
    QString last;       // "BBKKDDD name" of the last course written
    db::Status status;  // a failure rolled the whole transfer back
};
// Copies every term course of the source department ("BBKK…") of `sourceYear` into the
// target department's electives of `newYear` (same term), in one transaction, stamped
// with the user who transfers. Refused for the read-only statuses.
ElectiveTransfer transferElectives(Context &c, const QString &source, int sourceYear, const QString &target, int newYear);
// The closing count of a transfer.
QString transferSummary(const ElectiveTransfer &t);

// Instructors of courses ogr.DERSOGRETIM1: DERSOGR, or the medical faculty's DERSOGRT.
const engine::ListFormSpec &dersogrSpec(bool medical);
// The title of a staff member: ".Dr." added below position code 104, cut to 19.
QString staffTitle(const QString &unvAdi, double gorUnv);

void registerCourseRelations();

} // namespace ogris::catalogue
