#pragma once
// The fee rule: which amount and which bank collection code a student pays in an academic
// year, from the fee rows of his unit (ogr.KATKI1), his identity row, the unit's normal
// study length, the department's placement code and his registration operations.
//
// The rule itself (currentFee, newStudentFee) is a pure function of its inputs; the
// loaders read what a whole run needs in a fixed number of queries (the fee rows, units
// and departments once; the students, their operations of the first term and their
// frozen flags once each), never a query per student. The run over current students reads
// them in one query, each student's operations beside him, and holds one student at a time.

#include "context.h"
#include "db/decimal.h"
#include "students/kimlik.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ogris::students::fees {

// One fee row of a unit, year and term (ogr.KATKI1).
struct FeeRow {
    Decimal kpara;    // registration money
    Decimal miktar;   // day-programme fee
    Decimal miktar2;  // evening-programme fee
    QString islkod;   // collection code, day programme
    QString islkod2;  // collection code, evening programme
};

// What the rule of a current student needs.
struct CurrentInput {
    int year = 0;            // the working year Y0
    int kayyil = 0;          // entry year
    int birkod = 0;          // unit
    int ogrsnf = 0;          // class
    QString hazirlik;        // study level; "H": a preparatory year
    int harckre = 0;         // 1: receives the contribution-fee loan
    QString ozelDurum;       // the special-contribution code (YABDIL2)
    int sure = 0;            // the unit's normal study length
    QString osymkodu;        // the department's placement code
    std::optional<FeeRow> term1, term2; // the unit's rows of Y0
    bool firstTerm = false;  // T: an operation in term 1 of Y0
    bool frozen = false;     // D: any operation of type DONDURMA
    QString dekno;           // loan status of his latest operation in term 1 of Y0 (empty: none)
};

struct Fee {
    Decimal amount;  // two places
    QString code;    // the collection code the bank line carries
};

// The fee of a current student; nothing when a fee row of his unit is missing.
std::optional<Fee> currentFee(const CurrentInput &in);

// The fee of a newly placed student from the fee row of his unit (term 1 of the working
// year): the evening fee for an evening programme, else registration money and the day
// fee, registration money alone when he asked for the contribution loan (KATKREDUR '1').
Decimal newStudentFee(const FeeRow &row, const QString &osymkodu, const QString &katkredur);
// The collection code of a newly placed student: "7000" by day; by evening "7601",
// "7701", "7801" in units 10, 11, 12 and none (empty) elsewhere.
QString newStudentCode(int birkod, const QString &osymkodu);

// True when the placement code marks an evening programme (first character '2').
inline bool isEvening(const QString &osymkodu) { return osymkodu.startsWith(QLatin1Char('2')); }

// The rows every student of a run shares, read once.
struct Tables {
    int year = 0;
    QHash<int, FeeRow> term1, term2;     // by unit
    QHash<int, int> sure;                // unit -> normal study length
    QHash<int, QString> unitName;        // unit -> name
    QHash<int, QString> osymkodu;        // unit * 100 + department -> placement code
    QHash<int, QString> departmentName;  // unit * 100 + department -> name

    bool hasUnit(int b) const { return sure.contains(b); }
    bool hasDepartment(int b, int k) const { return osymkodu.contains(b * 100 + k); }
};
// Reads the fee rows of `year` (both terms), the units and the departments.
db::Status loadTables(Context &c, int year, Tables *t);

// One student of a run with his fee, or the reason he is left out.
struct StudentFee {
    StudentNumber no;
    QString ogradi, ogrsoy;
    std::optional<Fee> fee;
    QString leftOut;  // why he has no fee (empty when he has one)
};

// Current students of status K or D, of `unit` (negative: every unit), in the order
// unit, department, entry year, sequence, each with his fee for the year of `t`.
db::Status currentFees(Context &c, const Tables &t, int unit, QList<StudentFee> *out);
// The same students one at a time, in that order, to `take`, which answers false to stop;
// nothing of the run is kept, whatever the number of students. The rows stream on the
// connection while `take` runs: it runs no statement on it.
db::Status eachCurrentFee(Context &c, const Tables &t, int unit, const std::function<bool(const StudentFee &)> &take);
// Newly placed students of the year of `t` (ogr.ORCLOSYM1), of `unit` (negative: every
// unit), with their fees and codes.
db::Status newStudentFees(Context &c, const Tables &t, int unit, QList<StudentFee> *out);

} // namespace ogris::students::fees
