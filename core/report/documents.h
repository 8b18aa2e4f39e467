#pragma once
// Pieces every certificate and list of the office shares: checks of typed selection
// values, the unit and department rows a document prints, the issuing office's
// letterhead, number and signatory, the place line, the words printed for codes, the
// departments of an equivalence code and the two unit rules. Plain functions without
// widgets; every certificate, list and transcript calls them.

#include "context.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace ogris::report {

// ---------------------------------------------------------------- typed values

// Each check answers the message to show, empty when the value is good. Blanks around a
// value are ignored.
// 4 digits: unit (2) and department (2).
QString departmentCodeMessage(const QString &typed);
// 4 digits; "0" (or nothing) as well when `zeroMeansEvery`.
QString yearMessage(const QString &typed, bool zeroMeansEvery = false);
// One digit or "H".
QString classMessage(const QString &typed);
// "Alanları boş geçmeyiniz..."
QString emptyFieldsMessage();

// ---------------------------------------------------------------- units and departments

// A unit row (ogr.FAKULTE1) as documents print it. A missing row gives the lookups'
// placeholder "????" for its names and blanks for the rest.
struct UnitRow {
    int code = 0;
    bool found = false;
    QString name, english, type, secretary, number, head;
    // Study rules and address: study length and maximum length in years, attendance
    // compulsory (1), passing by course (1) or by class; blank/0 when the row is missing.
    int length = 0, maxLength = 0, attendance = 0, passing = 0;
    QString address;
};
db::Status readUnit(Context &c, int code, UnitRow *out);
// Every unit row by its code, in one query (runs over many students).
db::Status allUnits(Context &c, QHash<int, UnitRow> *out);

// A department row (ogr.BOLUM1); a missing row gives "????" for its names.
struct DepartmentRow {
    int unit = 0, dept = 0;
    bool found = false;
    QString name, english, equivalence, head;
};
db::Status readDepartment(Context &c, int unit, int dept, DepartmentRow *out);
// Every department row by unit and department code, in one query.
db::Status allDepartments(Context &c, QHash<QPair<int, int>, DepartmentRow> *out);
// Every province name (ogr.ILLER1) by its two-character code, in one query.
db::Status allProvinces(Context &c, QHash<QString, QString> *out);
// Every department whose equivalence code is `code` ("BBKK"), by unit and department
// code, in one bound query.
db::Status equivalenceDepartments(Context &c, const QString &code, QList<DepartmentRow> *out);
// The SQL condition selecting the departments of one equivalence code on a department
// table aliased `alias`, with its two binds (unit and department digits of `code`).
QString equivalenceCondition(const QString &alias);
QVariantList equivalenceBinds(const QString &code);

// ---------------------------------------------------------------- unit rules

// A student or department reached through its equivalence code (esdblkdbul): users of
// unit 0 or less see every unit, others only codes that begin with their unit.
bool mayPrintEquivalence(const Context &c, const QString &equivalenceCode);
// A row reached by its own unit code.
bool mayPrintOwnUnit(const Context &c, int unit);

// ---------------------------------------------------------------- issuing office

// "Belge Veren Birim": the central student-affairs office or the student's own unit.
enum class Issuer { Office = 1, Unit = 2 };

// A document's words chosen by the unit type FAK:OTIP: the word of the first matching
// type, else `otherwise`; `office` when the student-affairs office issues (where the
// document has a word of its own for it).
struct TitleTable {
    QString office;
    QList<QPair<QChar, QString>> byType;
    QString otherwise;
    QString pick(const QString &unitType) const;
    QString pick(Issuer issuer, const QString &unitType) const;
};

struct IssuerBlock {
    QString letterhead; // "ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI" / the unit's name + " SEKRETERLİĞİ"
    QString number;     // blank / the unit's FAK:SAYI
    QString signatory;  // FAK:SEKRETER of unit 0 (the office) / of the unit
    QString title;      // from the document's title table
};
// `office` is the row of unit 0 (blank signatory when it is missing).
IssuerBlock issuerBlock(Issuer issuer, const UnitRow &unit, const UnitRow &office, const TitleTable &titles);

// ---------------------------------------------------------------- words

// The place line: the second campus's city for unit 5, else the university's city.
QString placeLine(const Settings &s, int unit);
// "oğlu" for 'E', "kızı" for 'K', else blank.
QString kinshipWord(const QString &sex);
// The class as printed: its digit, "H" for 0.
QString classDigit(int ogrsnf);
// The class in words: its digit, "Hazırlık" for 0.
QString classWord(int ogrsnf);
// 1 "GÜZ" (or "GUZ" where a list prints it without Turkish letters), 2 "BAHAR".
QString termWord(int donem, bool ascii = false);
// "1" "TC", "2" "YABANCI", "3" "KKTC", else blank.
QString nationalityWord(const QString &ogruyr);

} // namespace ogris::report
