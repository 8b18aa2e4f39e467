#pragma once
// The article-44 results of one student in one course, as the "44. Madde" tab of the
// course-and-grade window records them: the student's latest course row of the course with
// its marks, his stored article-44 row, the study-duration warning, the article-44 success
// mark from the midterm and the first exam with the unit's weights or from an article-44
// make-up, its letter, and the store of the ogr.mad44 row with the student's term GPAs and
// final letters in one transaction. No widgets.

#include "context.h"
#include "grading/article23.h"

namespace ogris::grading {

// The article-44 success mark: the make-up (a number of 1 or more) replaces everything;
// otherwise, when the first exam is a number, midterm × ASY / 100 + first exam × FSY / 100,
// the midterm being the row's when it is a number, else the stored one; rounded half up.
// Marks are stored codes.
int article44Mark(const QString &firstExam, const QString &makeUp, const QString &midterm, const Decimal &storedMidterm,
                  const ExamWeights &w);
// Its letter and 4-point value: a mark of 0 has no letter and the value 0.
Grade article44Grade(int year, int entryYear, int mark);
// Whether the student has not studied long enough for article 44: the unit's limit in years
// is greater than the working year less the entry year and the frozen terms.
bool shortOfDuration(int limit, int workingYear, int entryYear, int frozenTerms);

// The tab's working values.
struct Article44 {
    // Chosen.
    int year = 0, term = 0; // ?AKTYIL44, ?DONEM44 (the course row's once one is found)
    QString ogrno;          // ?OGRNO44
    QString derskod;        // ?DRKD44
    QString s1, but44;      // ?S144, ?BUT444 (screen codes)

    // Shown.
    QString AYDN44, ADSOY, FAK_ADI, BOL_ADI;
    QString vize, final, but, tek; // the row's marks (screen codes)
    Decimal TNOT, BASNOT, SBASNOT, NOT444;
    QString HARFNOT44, YHARFNOT;

    // Kept.
    QString status, kaysek;
    Decimal P44;
    int frozenTerms = 0;
    int limit = 0;
    bool calcEnabled = false;
    bool calculated = false;
    QString lockCode;
    QString lastQuery;
    QString markRefusal; // a mark of the fetched rows outside 0-100, named: "Hesapla" refuses it
    QList<GpaListEntry> gpa;
    QList<LetterEntry> letters;
};

// "Ders Getir": the checks, the student, his latest row of the course, his article-44 row and
// the duration warning. False when nothing was fetched.
bool article44Fetch(Context &c, Article44 &a);
// "Hesapla".
bool article44Calculate(Context &c, Article44 &a);
// "Kaydet": the ogr.mad44 row, the term GPAs of every registered term and the final letters
// in one transaction.
bool article44Save(Context &c, Article44 &a);

} // namespace ogris::grading
