#pragma once
// A graduate's course contents, DERSLST1 ("Ders İçerikleri Listesi"): every course of the
// graduate's record once, in code order, with its Turkish and English names and the
// catalogue's contents in both languages. Graduates of the medical faculty (unit 01) are
// listed from their committee-course rows with the catalogue names; the others from their
// course rows with the names of the course's earliest term offer (the catalogue names when
// that offer is missing), a course replaced by an equivalent course also taken left out.
// A course without a catalogue row is not listed.
//
// The contents line (code, names and the two boxes of contents) is shared with the
// department's contents list of the listings.

#include "report/reportwindow.h"

#include <QMap>
#include <QString>
#include <vector>

namespace ogris::certificates {

struct ContentsEntry {
    QString DERSKOD;   // 7 digits
    QString DERSAD, INGDERSAD;
    QString ICERIK, INGICERIK; // as stored
};

struct GraduateContents {
    QString BIRADI, BOLADI;      // of the equivalence department of the number's unit and department
    bool medical = false;        // unit 01: committee-course rows
    std::vector<ContentsEntry> courses;
};

// The catalogue rows of the courses that a student's rows in `table` name, by code: the
// catalogue's names and contents. One query.
db::Status rowCatalogue(Context &c, const QString &table, int kayyil, int birkod, int bolkod, int sirnum,
                        QMap<QString, ContentsEntry> *out);

// The list of a typed number. A number of other than 11 digits is refused with its message
// in `refusal`; a graduate of a department outside the user's unit gives the heading only.
// Reads a fixed number of queries whatever the number of courses.
db::Status graduateContents(Context &c, const QString &typed, GraduateContents *out, QString *refusal);

// The contents line: code and names on one line, the Turkish and English contents under
// them in boxes of about 6.5 x 1.15 inches holding at most `maxChars` characters each.
report::Band contentsBand(const ContentsEntry &e, int maxChars);
// The page heading of the contents lists: the university, `title`, the unit and department
// names and the column heads.
report::Band contentsHeading(const Settings &s, const QString &title, const QString &biradi, const QString &boladi, double width);

report::ReportDef derslst1Def();
void DERSLST1(Context &c);

} // namespace ogris::certificates
