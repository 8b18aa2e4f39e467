#pragma once
// The weekly timetable ogr.HDPROG1: the list HDPROG (HDPROGIZLE), filled by a department
// or a course search, and the form HDPROGEKRAN with eighteen hour lines (tick, kind,
// section, classroom), its lookups, unit check and deletion log "HDPROGFILE".

#include "engine/listform.h"
#include "report/reportwindow.h"

namespace ogris::catalogue {

const engine::ListFormSpec &hdprogSpec();

// One lesson hour as stored in SAAT1 … SAAT18: 0 when not ticked, else the tick's "1"
// followed by the kind ("1" theory, "2" practice); a ticked hour without a kind is 1.
int hourValue(bool ticked, const QString &kind);
// The tick and the kind of a stored value (the first and the second digit).
void splitHour(long long value, bool *ticked, QString *kind);
// Whether a stored hour value marks a lesson: its first digit is 1.
bool isLessonHour(const QVariant &value);
// Columns of hour n (1-18): its classroom (DNO, DNO2, …; hour 4 in DNO4) and its section.
QString hourColumn(int hour);
QString classroomColumn(int hour);
QString sectionColumn(int hour);
// The deletion-log text of a timetable row: year, term, "-", course code ("20121-0512101").
QString timetableDeletionText(const db::Record &row);
// The unit check of the form: a user with a unit saves only his unit's courses and the
// university-wide ones of unit 00.
bool mayWriteTimetable(const Context &c, long long courseUnit);

// The form on a row (cleared for an add); keeps `queue` in step after a write.
bool runTimetableForm(Context &c, engine::Mode mode, const db::Record &row, engine::ListQueue *queue = nullptr, int position = -1);

} // namespace ogris::catalogue

namespace ogris::catalogue {

// The weekly timetable as a grid: eighteen hour rows by seven days. A department's grid
// (sicil blank) holds the courses of the department; an instructor's grid (sicil given)
// holds the instructor's courses, each with its department's name under it.
struct TimetableSelection {
    QString BOLUM;   // "BBKK name"
    int SOMESTR = 1; // the semester of the term offer ("Yarıyıl")
    int AKTYIL = 0;
    int DONEM = 1;
    QString SICILNO;
};
struct TimetableGrid {
    QString unitName, deptName;            // blank for an instructor's grid
    QStringList labels;                    // hour labels of the 18 rows
    QVector<QStringList> cells;            // [row][day]: "course(instructor)\r\n" …, at most 200 characters
};
// Reads the rows in one query with their names joined; a course of unit 01 is named from
// the medical courses, any other from the term offer of its semester (a row of another
// semester or without a name is left out).
TimetableGrid timetableGrid(Context &c, const TimetableSelection &s, db::Status *status = nullptr);
// The hour labels of rows 1-10 ("08:30" … "17:30"): only units on the main campus that
// teach in daytime; blank when the department's placement code begins with "2".
QStringList hourLabels(int unit, const QString &osymKodu);

report::ReportDef hdprogDokumDef();

} // namespace ogris::catalogue
