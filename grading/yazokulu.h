#pragma once
// Summer-school grades. The web side keeps one row per student and summer course in
// ogr.yazwebders with the marks of the two summer exams; the office turns them into grades:
//
// - the evaluation list (DAOQ) of a summer: the success mark of each web row, the course row
//   of the student the result belongs to (the target), whether that row exists yet ("+" no,
//   "X" yes), the letter, and the removal of results that would not improve the grade held.
// Its saves are in yazkaydet.h, the follow-up in yazkaydet_followup.h, a summer grade taken at
// another university in yazokdis.h.
//
// Reads are set-wise: the web rows of the summer in one query, the identities and course rows
// of their students in a few queries over the students' keys, the offers, locks and
// equivalences once.

#include "context.h"
#include "engine/spooledlist.h"
#include "intake.h"
#include "grading/recompute.h"
#include "grading/gradetypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ogris::grading {

// The success mark of a web row from its first (m) and second (f) exam mark: 0.3 m + 0.7 f,
// a negative or missing part counting as absent (both absent: 0), rounded to a whole number
// with halves away from zero.
Decimal summerMark(const std::optional<Decimal> &first, const std::optional<Decimal> &second);
// The term of a summer course: 1 for an odd course number, 2 for an even one.
int summerCourseTerm(int dkod);

// An entry of the evaluation list.
struct SummerEntry {
    QString ST;        // "+" no course row of the target yet, "X" taken before, blank for guests
    int STIL1 = 0;     // list style of ST (HNSTIL)
    int NUM = 0;       // running number
    QString OGR_NUM;   // student number (guests: the web side's number)
    QString AD_SOY;    // name and surname; blank for guests
    QString VIZE;      // first and second exam as number text
    QString FINAL;
    Decimal BAS_NOT;   // success mark
    QString NOT4 = QStringLiteral("0"); // characters 1-4 of HARF_NOT
    QString HARF_NOT;  // the scale's answer, "2.00 (CC)"
    int YIL = 0;       // year and term of the target course row; 0 while there is none
    int DONEM = 0;
    int DBIRKOD = 0;   // the web row's course
    int DBOLKOD = 0;
    int DKOD = 0;
    QString DERSAD;    // course name of the summer year and the course's term
    QString KILIT;     // lock code of the student's unit in the window's term; blank for guests
    QString DERKOD;    // target course code (7 digits; "y": a course that replaced none); blank for guests
    int FLG = 0;

    // Characters 7-8 of HARF_NOT, without blanks.
    QString letter() const;
    // Characters 1-4 of HARF_NOT as a number (0 when there is none).
    Decimal four() const;
    // Whether the target is a course code (not blank, not "y").
    bool hasTarget() const;
};
QDataStream &operator<<(QDataStream &s, const SummerEntry &e);
QDataStream &operator>>(QDataStream &s, SummerEntry &e);
// The evaluation list, kept in a file (a whole summer has many thousand entries); a view
// reads the rows it shows.
using SummerEntries = engine::SpooledList<SummerEntry>;

// The note under the list.
extern const QString summerListNote;

// The choices of "Dersleri Bul".
struct SummerSearch {
    int year = 0;       // ?AKTYIL: the summer
    int term = 0;       // ?DONEM: the term of the lock codes
    QString ogrno;      // ?OGRNUM
    bool minor = false; // ?YNDL: minor-programme rows
    bool guests = false; // ?DUNV
    QString target;     // ?ZDRKD
};
struct SummerList {
    std::unique_ptr<SummerEntries> entries = std::make_unique<SummerEntries>();
    QString message; // a refusal, shown; nothing was read
    bool guests = false; // the list holds guest rows
    db::Status status;   // a failed read (shown): the list holds what was read before it
    // Every web row read: listed ("written"), passed over (a student not registered, named;
    // one of another unit, or a result that would not improve the grade held, counted) or
    // refused (a number that is not 11 digits, a course part or a mark that is no value of
    // its kind: a mark above 100, a course number with a fraction), named.
    intake::Account account;
};
// Builds the evaluation list. One student (11 digits): own rows of that student, main or
// minor programme; otherwise guests when asked, else every own student of the summer.
SummerList findSummerEntries(Context &c, const SummerSearch &s, const RunProgress &progress = {});
// "Ders Kaydı Olmayanlar": only the entries that have no course row yet.
std::unique_ptr<SummerEntries> entriesWithoutCourseRow(const SummerEntries &entries);

// Pieces shared by the summer-school modules.
namespace summer {
bool allDigits(const QString &s);
// ogr.YANDAL1 for minor-programme rows, else ogr.DERSALMA1.
QString courseTable(bool minor);
// The login name as typed, without trailing blanks.
QString login(const Context &c);
// The audit text of the rows the summer windows add: the login name as typed, today, the path.
QString addLog(Context &c, const QString &path);
// A mark as number text ("45", "48.5").
QString markText(const Decimal &v);
// Reads rows of `table` of a list of students, a bounded number of students per query.
db::Status forStudents(Context &c, const QString &table, const QString &columns, const QList<StudentNumber> &students,
                       const std::function<void(const db::Cursor &)> &take);
struct Identity {
    QString AD_SOY;
    QString OGRSTA;
    QString KAYSEK;
};
// The identities of a list of students by their packed number.
db::Status readIdentities(Context &c, const QList<StudentNumber> &students, QHash<qint64, Identity> *out);
} // namespace summer

} // namespace ogris::grading
