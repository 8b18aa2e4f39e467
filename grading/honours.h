#pragma once
// Whether a student's course record allows an honours mention. A student is eligible unless
// one of the course rows up to the working term (SCR:AKTYIL and SCR:DONEM, compared as
// year * 10 + term) carries a letter that sorts after "CC": AA, BA, BB, CB, CC and a blank
// letter (a course without a letter yet) pass; DC, DD, ..., FF and any other text after
// "CC" do not. Only the stored letter counts, on every row whatever its enrolment or end
// status: a failed first attempt of a retaken course still disqualifies. A student without
// course rows is eligible.
//
// Letters are compared with "CC" here in the program, in byte order, never by the
// database's collation; the query only leaves out rows whose letter is one of the passing
// ones, so that a student with a clean record sends no row at all.
//
// A failed read answers "0" (no honour on an unread record) and is reported through ui()
// once, as the shared lookups report. The transcripts and the honour list call these
// answers and print an honours mention only when the answer is not "0".

#include "context.h"
#include "grading/gradetypes.h"
#include "grading/history.h"

#include <QSet>
#include <QString>

namespace ogris::grading {

// Whether a stored letter keeps a student eligible (trailing blanks are not part of it).
bool letterKeepsHonours(const QString &letter);

// "1" when the enrolled student (ogr.DERSALMA1) is eligible, "0" when not.
QString OGRONURUYGUN(Context &c, const QString &ogrno);
// "1" when the graduate (ogr.MEZUNNOT1) is eligible, "0" when not.
QString MEZONURUYGUN(Context &c, const QString &ogrno);
// The same answer from a history already read whole (HistoryRange::all(), letters read) of
// the table the answer is about: a sheet that has just read every course row of the
// student asks no second time.
QString honoursAnswer(const Context &c, const StudentHistory &h);

// The answers for every student of a selection, read in one query: the same answers as
// the one-student calls, student by student. Ask it only about students of the selection
// (a student it did not read answers as one without disqualifying rows).
class HonoursEligibility {
public:
    // After a failed read every student is ineligible.
    bool eligible(const StudentNumber &s) const { return m_status.ok() && !m_ineligible.contains(s.packed()); }
    QString answer(const StudentNumber &s) const { return eligible(s) ? QStringLiteral("1") : QStringLiteral("0"); }
    const db::Status &status() const { return m_status; }

private:
    friend HonoursEligibility honoursEligibility(Context &c, CourseRows table, const StudentSelection &sel);
    friend HonoursEligibility honoursEligibilityOf(Context &c, CourseRows table, const QList<StudentNumber> &students);
    QSet<qint64> m_ineligible;
    db::Status m_status;
};

// The eligibility of every student of `sel` in `table` (ogr.DERSALMA1 or ogr.MEZUNNOT1) up
// to the working term.
HonoursEligibility honoursEligibility(Context &c, CourseRows table, const StudentSelection &sel);
// The same for a list of students, in one query over the rows of their entry years, units
// and departments (an index range, whatever the departments around them): rows of students
// not listed are passed over, and each student's letters come once each.
HonoursEligibility honoursEligibilityOf(Context &c, CourseRows table, const QList<StudentNumber> &students);

} // namespace ogris::grading
