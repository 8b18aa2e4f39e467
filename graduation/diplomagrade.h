#pragma once
// The graduation grade on a diploma's back page (DIPNOTHSP), decided once for every
// diploma printing: the general run, the second issue and the single-student diploma.
// The source is chosen by the graduate's own unit (digits 5-6 of the number) and
// graduation date: a grade stored on the graduate's record first (where the variant reads
// it); the medical faculty by one of its two committee rules, asked each time; graduate
// schools by the institute grade, else their record's grade; every other unit by the
// cumulative GPA (the 100-point mean before 26/12/2005, the 4-point GPA from that day).
// The grade is then spelled in Turkish and English words. Graduates of before 13/09/2005
// get no grade.
//
// The answer says whether a grade was decided, blanked by the date, or could not be
// decided (with the reason): a print run skips that graduate.

#include "context.h"
#include "grading/gpa.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ogris::graduation {

enum class DiplomaVariant {
    General,       // the general printing
    SecondIssue,   // second issue: graduate schools ignore the stored grade
    SingleStudent  // one student: always the GPA, the stored grade not read
};

// The number-word tables.
struct NumberWords {
    QString BIRLER[10][3]; // Turkish, English, English ten plus the digit (entry 0 blank)
    QString ONLAR[10][2];  // Turkish, English tens
    static const NumberWords &forVariant(DiplomaVariant v);
};

// Words of a grade text: " -" + whole part + "Nokta"/"Point" + fraction part. A text
// without a point is spelled without "Nokta"/"Point". False when the text is no grade
// that can be spelled (a whole part above 100, letters).
bool spellGrade(const QString &grade, const NumberWords &w, QString *turkish, QString *english);

// The normalised grade text: a one-digit grade gets ".00", a grade with a point and one
// decimal gets its second decimal ("3.5" -> "3.50"); any other text stays as it is.
QString normalisedGrade(const QString &text, DiplomaVariant v);

// The cut-off dates.
inline QDate gradeCutOff() { return QDate(2005, 9, 13); }   // before it: no grade on the diploma
inline QDate newGpaRuleDate() { return QDate(2005, 12, 26); } // before it: the 100-point mean

struct DiplomaGrade {
    enum Outcome { Decided, BlankedByDate, NotDecidable };
    Outcome outcome = NotDecidable;
    QString MGANO;   // grade text, up to six characters ("3.50", "78.45", "100.00")
    QString YMGANO;  // Turkish words (up to 50 characters)
    QString IYMGANO; // English words
    QString reason;  // NotDecidable: why
    QStringList notes;
    db::Status status;
    bool decided() const { return outcome == Decided; }
};

// What the print run may hand over ready: the graduate's GPA of the rule the graduation
// date chooses (from the set-wise read), so that no graduate is read twice.
struct KnownGrades {
    const grading::GpaResult *gpa = nullptr;
};

// The grade of the graduate whose ogr.MEZUNKIM1 row is `graduate` (its own number is
// used for every read).
DiplomaGrade DIPNOTHSP(Context &c, const db::Record &graduate, DiplomaVariant variant = DiplomaVariant::General,
                       const KnownGrades &known = {});
// The same, reading the ogr.MEZUNKIM1 row of an 11-digit number.
DiplomaGrade DIPNOTHSP(Context &c, const QString &ogrno, DiplomaVariant variant = DiplomaVariant::General);

// The question asked for a medical graduate without a stored grade.
inline const QString oldSystemQuestion = QStringLiteral("ESKİ SİSTEM");
inline const QString oldSystemCaption = QStringLiteral("EKRAN");

} // namespace ogris::graduation
