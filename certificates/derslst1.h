#pragma once
// A graduate's course contents, DERSLST1 ("Ders İçerikleri Listesi"): every course of the
// graduate's record once, in code order, with its Turkish and English names and the
// catalogue's contents in both languages. Graduates of the medical faculty (unit 01) are
// listed from their committee-course rows with the catalogue names; the others from their
// course rows with the names of the course's earliest term offer (the catalogue names when
// that offer is missing), a course replaced by an equivalent course also taken left out.
// A course without a catalogue row is not listed.
//
// The contents line and the page heading are the catalogue's (catalogue/contents.h),
// shared with the department's contents list of the listings.

#include "catalogue/contents.h"
#include "report/reportwindow.h"

#include <QMap>
#include <QString>
#include <vector>

namespace ogris::certificates {

using catalogue::ContentsEntry, catalogue::contentsBand, catalogue::contentsHeading, catalogue::rowCatalogue;

struct GraduateContents {
    QString BIRADI, BOLADI;      // of the equivalence department of the number's unit and department
    bool medical = false;        // unit 01: committee-course rows
    std::vector<ContentsEntry> courses;
};

// The list of a typed number. A number of other than 11 digits is refused with its message
// in `refusal`; a graduate of a department outside the user's unit gives the heading only.
// Reads a fixed number of queries whatever the number of courses.
db::Status graduateContents(Context &c, const QString &typed, GraduateContents *out, QString *refusal);

report::ReportDef derslst1Def();
void DERSLST1(Context &c);

} // namespace ogris::certificates
