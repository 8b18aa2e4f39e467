#pragma once
// The contents of catalogue courses as the course contents lists print them: each course's
// code, Turkish and English names and its contents in both languages (ogr.DERSLER1), the
// contents line and the page heading of those lists.

#include "keys/keys.h"
#include "report/reportwindow.h"

#include <QMap>
#include <QString>

namespace ogris::catalogue {

struct ContentsEntry {
    QString DERSKOD;   // the course code's 7 digits (CourseCode::text())
    QString DERSAD, INGDERSAD;
    QString ICERIK, INGICERIK; // as stored
};

// The catalogue rows of the courses that a student's rows in `table` name, by code: the
// catalogue's names and contents. One query.
db::Status rowCatalogue(Context &c, const QString &table, const StudentNumber &n, QMap<QString, ContentsEntry> *out);

// The contents line: code and names on one line, the Turkish and English contents under
// them in boxes of about 6.5 x 1.15 inches holding at most `maxChars` characters each.
report::Band contentsBand(const ContentsEntry &e, int maxChars);
// The page heading of the contents lists: the university, `title`, the unit and department
// names and the column heads.
report::Band contentsHeading(const Settings &s, const QString &title, const QString &biradi, const QString &boladi, double width);

} // namespace ogris::catalogue
