#pragma once
// The course-registration error list HATALST ("Hata Listesi"): every record of the local
// error file, in record order, with a running number, the student number, the course code
// and the explanation. The file is the one the settings name (documents/courseErrorFile);
// its form is described in docs/course-error-file.md: 64-byte records of seven
// little-endian 16-bit integers (entry year, unit, department, sequence, course unit,
// course department, course number) and 50 bytes of code-page-1254 text.

#include "report/reportwindow.h"

#include <QByteArray>
#include <vector>

namespace ogris::listings {

struct CourseError {
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    int DBIRKOD = 0, DBOLKOD = 0, DKOD = 0;
    QString ACIKLAMA; // 50 characters as stored

    QString OGRNO() const;
    QString DERSKOD() const;
};

inline constexpr int courseErrorRecordSize = 64;

// The records of the file's bytes; false with `*message` ("bozuk", naming `path`) when the
// size is not a whole number of records, or when a record holds a number outside its digits
// (a year of 4, a unit of 2, a sequence of 3, ...) or an explanation with a control
// character: the faulty records named, none of the file listed.
bool parseCourseErrors(const QByteArray &bytes, std::vector<CourseError> *out, QString *message, const QString &path = {});
// The records of the file at `path`; false with `*message` (and no record) when the file is
// missing, a folder, cannot be opened or read to its end ("bulunamadı", "okunamadı", ...
// naming the file, the system's text below) or is not a whole number of records.
bool readCourseErrors(const QString &path, std::vector<CourseError> *out, QString *message);
// One record's 64 bytes (tests and the demo write sample files with it).
QByteArray courseErrorRecord(const CourseError &e);

report::ReportDef hatalstDef();
void HATALST(Context &c);

} // namespace ogris::listings
