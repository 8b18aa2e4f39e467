#pragma once
// A student's main-major (anadal, ogr.ANADAL1) and minor-programme (YANDAL, ogr.YANDAL1)
// course rows: a list that opens empty, a search by course and a search by number on the
// shared working values, and the course record form on the twin table (ANADALISLEM,
// YANDALISLEM). The lines are read by loadCourseLines, the form is courseRowForm.

#include "context.h"
#include "engine/search.h"
#include "enrolment/dersnot.h"
#include "grading/gradetypes.h"

namespace ogris::enrolment {

// The checks of the search windows' "Kabul"; empty: the search runs. The main major's
// refusals keep the search window open, the minor programme's close it.
QString checkTwinCourse(grading::CourseRows rows, const QString &derskod);
QString checkTwinNumber(Context &c, grading::CourseRows rows, const QString &ogrno);

// The two search windows of a twin list: "Ders Koduna Göre Arama" (DERSEKRAN) and
// "Numaraya Göre Arama" (NUMARAEKRAN).
engine::SearchWindow twinCourseSearch(grading::CourseRows rows);
engine::SearchWindow twinNumberSearch(grading::CourseRows rows);

// The request of an accepted search: by course (selection 2) in the working year and term,
// or by number (selection 1).
ListRequest twinRequest(grading::CourseRows rows, int selection, const engine::SearchValues &v);

// The list windows; each returns when it closes.
void anadal(Context &c);
void YANDAL(Context &c);

} // namespace ogris::enrolment
