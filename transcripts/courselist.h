#pragma once
// The 100-point course list of a student and what the 100-point documents print of it:
// one entry per course code (the first attempt fixes year, term label, name and the
// preparatory flag, the latest attempt gives credit, evaluation kind, mark and result),
// the marking of courses superseded by an equivalent course, and the walk through the
// list that yields the printed terms, their credit totals and averages, the failed-course
// counter, the general average and the honours line. Plain functions over a history read
// with grading::HistoryOptions::forDocuments; the report modules only draw what they answer.

#include "grading/history.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace ogris::transcripts {


// The term label of a course: the first digit of its number, then "1" for an odd and "2"
// for an even number; a preparatory offer gives "0" and that digit ("01", "02").
QString termLabel(int dkod, bool preparatory);

// A course's code as printed ("0101003"): a run prints the same codes for many students,
// each answered as one shared string.
QString courseCodeText(const CourseCode &c);
// A whole mark as printed; the marks of 0 to 100 as shared strings.
QString markText(long long mark);

struct CourseEntry {
    int AKTYIL = 0;  // year of the first attempt
    QString DONBUL;  // term label of the first attempt
    CourseCode ders;
    QString DERSAD;  // name from the first attempt's offer
    Decimal DERSKRE; // the rest from the latest attempt and its offer
    int DEGSEK = 0;
    int TRANSFLAG = 0;
    QString KAYITDUR;
    Decimal NUMBASNOT;
    QString SONUC;
    QString SONDUR;
    bool YILDIZ = false; // superseded by an equivalent course
    int HAZIRLIK = 0;    // preparatory flag of the first attempt's offer
    QString INGDERSAD;   // English name from the first attempt's offer
    Decimal ECTS;        // ECTS credit of the latest attempt's offer
    QString code;        // `ders` as printed, when the list was made from a history

    QString DERSKOD() const { return code.isEmpty() ? ders.text() : code; }
    bool passedOrExempt() const { return SONUC.startsWith(u'G') || SONUC.startsWith(u'M'); }
    bool preparatory() const { return DONBUL.startsWith(u'0'); }
};

// The course list of a history read with its printable columns, in the order of term
// label and course code. Rows without a term offer are left out.
QVector<CourseEntry> courseList(const grading::StudentHistory &h);

// How superseded courses are found. Both look only at entries neither passed nor exempt.
enum class EquivalenceRule {
    // The current students' vertical transcript: the last equivalence row of the course
    // (by year, term and equivalent course) counts, when it was recorded after the year of
    // the entry's first attempt and its equivalent course is in the list.
    LastRowAfterFirstYear,
    // The graduates' documents: any equivalence row whose equivalent course is in the list.
    AnyRow,
};
// Marks YILDIZ on the superseded entries. `rows` in the order of course, year, term and
// equivalent course (StudentHistory::equivalenceRows).
void markEquivalents(QVector<CourseEntry> *list, const QVector<grading::EquivalenceRow> &rows, EquivalenceRule rule);

// One printed course row.
struct PrintedCourse {
    QString DERSKOD;
    QString DERSAD;
    QString DERSKRE;   // credit text, " - " where the course does not count
    QString NUMBASNOT; // mark text
    QString SONUC;     // "ALAMADI" for a result beginning with "A"
};

// One printed term: its heading, its rows and totals.
struct PrintedTerm {
    QString DONBUL;
    QString heading;     // "2.YIL" or "HAZIRLIK"
    QString termHeading; // "1.YARIYIL", blank for the preparatory class
    bool newPage = false; // classes 2, 3 and 4 begin on a new page
    QVector<PrintedCourse> rows;
    Decimal KRETOP; // counted credits
    Decimal sum;    // Σ credit × mark of the counted courses
    Decimal YYORT;  // their average
};

struct Transcript100 {
    QVector<PrintedTerm> terms; // empty for a student without printed courses
    int failed = 0;             // courses neither passed nor exempt that count
    Decimal GENKRETOP;
    Decimal sum;
    Decimal GENYYORT;
    QString YAZI; // honours line
};

// "(*) Onur öğrencisidir." from 75.00 below 85.00, "(*) Yüksek Onur öğrencisidir." from
// 85.00 to 100.00, a blank otherwise or when a course was failed.
QString honoursLine(const Decimal &average, int failed);

// Walks a marked course list in print order. `electiveNames` maps a course (packed code)
// to the name the student took it under.
Transcript100 layOut(const QVector<CourseEntry> &list, const QHash<quint32, QString> &electiveNames = {});

// The names under which the student took elective courses (ogr.SECADI1), in one query.
db::Status electiveNames(Context &c, const StudentNumber &ogr, QHash<quint32, QString> *out);
// The same for every student of a department, in one query: keyed by StudentNumber::packed().
db::Status electiveNames(Context &c, int birkod, int bolkod, QHash<qint64, QHash<quint32, QString>> *out);

} // namespace ogris::transcripts
