#pragma once
// The course contents list DERSLST ("Ders İçerikleri Listesi") and its text file: the
// courses of a department (numbers above 99) with the page of those whose Turkish contents
// are missing and the totals; the courses of one student (the latest attempt of each,
// a course replaced by an equivalent course also taken left out, in the order of the
// semester key and the code); or the count per department of courses without Turkish or
// English contents, in one grouped query. "Dosyaya Yazdır" writes every catalogue row of a
// typed department code, one 2087-character line each, into the course-files folder.

#include "catalogue/contents.h"
#include "textfile.h"
#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct CourseContents {
    QString BIRADI, BOLADI;
    std::vector<catalogue::ContentsEntry> courses;
};

// Kind 1: the courses numbered above 99 of every department whose equivalence code is
// `code` (4 digits), by unit, department and number. A code of another unit than the
// user's gives no course.
db::Status departmentContents(Context &c, const QString &code, CourseContents *out);
// Kind 2: the courses of a student (11 digits). A student outside the user's unit gives
// no course.
db::Status studentContents(Context &c, const QString &ogrno, CourseContents *out);
// The order key of a course number: its first digit (the number written without leading
// zeros) and "1" for an odd number, "2" for an even one.
QString semesterKey(int dkod);

struct MissingContents {
    int BIRKOD = 0, BOLKOD = 0;
    QString BOLADI;           // "BBKK name"
    int TOPLAM = 0;           // courses numbered above 99
    int TOPLAM1 = 0;          // without Turkish contents
    int TOPLAM2 = 0;          // without English contents
};
// Kind 3: every department of the user's unit (every department for unit 0) with at least
// one course numbered above 99.
db::Status missingContents(Context &c, std::vector<MissingContents> *out);

// One line of the contents file (2087 characters before the line end).
QString contentsLine(const catalogue::ContentsEntry &e);
// "Dosyaya Yazdır": the file of the typed department code. Anything but four digits, a
// department outside the user's unit or a missing folder is refused with its message in
// `*refusal` and writes nothing.
textfile::WriteResult writeContentsFile(Context &c, const QString &typed, QString *refusal);

report::ReportDef derslstDef();
void DERSLST(Context &c);

} // namespace ogris::listings
