#pragma once
// The courses a student about to graduate still has to take, MEZDERS ("Mezun Olacak
// Öğrencinin Ders Durumu"): every course the student's department offered, and every
// university-wide common course (unit 00, departments from 10), in the years from the
// entry year to the working year, each beside the course the student took for it. A
// course covered through its equivalent course, or through another course of its
// alternative group, is left off; a course taken (passed or failed) shows itself on the
// right; a course with nothing on the right is still to take.
//
// One run reads a fixed number of queries: the name, the courses taken with their offer
// names, the offers, the equivalences of the offered courses and the alternative groups.

#include "report/reportwindow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace ogris::listings {

// Course codes here are packed (CourseCode::packed); the lines carry them as the seven
// digits, an empty code blank.
struct CourseRelations {
    QHash<quint32, quint32> equivalent;     // course -> its equivalent (the last recorded)
    QHash<quint32, quint32> group;          // course -> its alternative group (the last in code order)
    QHash<quint32, QList<quint32>> members; // group -> its courses in code order
};

// Courses taken: code -> the name of the course in the term of its first row.
using TakenCourses = QHash<quint32, QString>;

struct CourseStatusLine {
    QString DERSKOD, ESDKOD, ALTKOD, DERSAD; // the offered course, its equivalent and group, its name
    QString DERS2, DERSAD2;                  // the course taken for it
};

// The line of one offered course, or false when the course is covered by its equivalent
// or by another course of its group and so left off.
bool judgeCourse(quint32 code, const QString &name, const TakenCourses &taken, const CourseRelations &rel, CourseStatusLine *line);

struct CourseStatus {
    QString OGRNO;
    QString ADSOYAD; // blank when neither the student nor the graduate table has the number
    std::vector<CourseStatusLine> lines;
};

// The report's content for a typed number; the courses taken from the graduate rows when
// `passive`. A number of other than 11 digits or of a student the user may not reach is
// refused with its message in `refusal`, before anything is read.
db::Status courseStatus(Context &c, const QString &typed, bool passive, int workingYear, CourseStatus *out, QString *refusal);

report::ReportDef mezdersDef();

} // namespace ogris::listings
