#pragma once
// The graduation grade of a graduate-school graduate (units above 50), computed from the
// graduate's course rows in ogr.EMEZUNNOT1 with the term offers of ogr.EDONDERSLER1: the
// last attempt of each course counts. Entrants up to 2013 get the credit-weighted
// 100-point mean turned into a 4-point grade through the chart ogr.AYRNOTCIZ; entrants
// from 2014 the ECTS-weighted mean of the 4-point values of the letter table (ENSHARF).
// The second-issue diploma keeps its older form: a credit-weighted mean of the 4-point
// values for every graduate.

#include "context.h"
#include "db/database.h"
#include "grading/gradetypes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ogris::graduation {

// A band of the letter table: 4-point value and letter ("3.50", "BA"); both blank for a
// grade in no band (above 100).
struct LetterBand {
    QString NOT4;
    QString HARFNOT;
};
// The letter table of graduate-school grades, shared by the diploma grade and the
// diploma supplement.
LetterBand ENSHARF(const Decimal &grade);

enum class InstituteForm { General, SecondIssue };

// One ogr.EMEZUNNOT1 row with its term offer (offered false: no offer row).
struct InstituteRow {
    int DBIRKOD = 0, DBOLKOD = 0, DALTKOD = 0, DKOD = 0;
    int AKTYIL = 0, DONEM = 0;
    QString KAYITDUR, SONDUR, SONUC;
    Decimal NUMBASNOT;
    bool offered = false;
    QString DERSAD;
    QString INGDERSAD; // the English name, where the reader asked for it
    Decimal DERSKRE, ECTS;
    int DEGSEK = 0, TRANSFLAG = 0, HAZIRLIK = 0;

    // Unit 2 + department 2 + sub-division 2 + number 3 digits.
    QString code() const;
};

// The columns of a course row `n` (ogr.EMEZUNNOT1) and its offer `o` that `instituteRowAt`
// reads, and the join that brings the offer; both readers of these rows select them so.
extern const QString instituteRowColumns;
extern const QString instituteOfferJoin;
// The row whose `instituteRowColumns` begin at column `first` of the cursor (the English
// name is left to the caller).
InstituteRow instituteRowAt(const db::Cursor &cur, int first);

// One entry of the course list: one per course, the last attempt's grade.
struct InstituteCourse {
    int AKTYIL = 0;   // year of the first attempt listed
    int DONBUL = 0;   // its term
    QString DERSKOD;  // 9 digits
    QString DERSAD;
    QString INGDERSAD;
    Decimal DERSKRE;
    int DEGSEK = 0;
    int TRANSFLAG = 0;
    QString KAYITDUR;
    Decimal NUMBASNOT;
    QString SONUC, SONDUR;
    QString YILDIZ;   // blank
    int HAZIRLIK = 0;
    QString NOT4, HARFNOT;
    Decimal ECTS;
};

struct InstituteGrade {
    Decimal grade;                    // 4-point, two decimals; 0 when nothing counted
    Decimal mean;                     // entrants up to 2013: the 100-point mean looked up
    bool chartMissing = false;        // that mean has no chart row (grade 0)
    Decimal credits;                  // national credits of the courses in the mean (N)
    Decimal ectsCredits;              // ECTS credits counted (E)
    bool undefined = false;           // the grade's divisor is 0 or its chart row is missing
    QVector<InstituteCourse> courses; // in year, term and course order
    QStringList withoutOffer;         // rows left out for want of their term offer ("051001101 2011/1")
    db::Status status;                // a failed read
};

// The grade from rows already read (in year, term and course order). `chart` answers
// the 4-point value of a 100-point value with one decimal (false: no row).
InstituteGrade instituteGrade(const QVector<InstituteRow> &rows, int entryYear, InstituteForm form,
                              const std::function<bool(const Decimal &, Decimal *)> &chart);

// ENSNOTHSP: reads the graduate's rows and offers in one query; no message.
InstituteGrade ENSNOTHSP(Context &c, const StudentNumber &graduate, InstituteForm form = InstituteForm::General);

// The chart ogr.AYRNOTCIZ by its key, without a message: false when the value has no row.
bool chartValue(Context &c, const Decimal &hundred, Decimal *four);

} // namespace ogris::graduation
