#pragma once
// Saving a summer's evaluation list: the course rows the students still lack, one summer
// row (ogr.YAZ) per entry with the summer mark in the course row of the attempt, or for
// guests of other universities the grade written back into their web row; and the
// course-list file "derslist" of the entries that had no course row.

#include "db/rowupdate.h"
#include "grading/yazokulu.h"
#include "textfile.h"

namespace ogris::grading {

// ------------------------------------------------------------------ the saves

// Who writes: the stamps of the summer-school calculation or of the entry of a grade taken
// at another university.
enum class SummerWriter { Calculation, Outside };

struct SummerSaveReport {
    int created = 0;      // course rows added
    int stored = 0;       // summer rows (or guest web rows) written
    int updated = 0;      // course rows given the summer mark
    QStringList failures; // every message shown
    QStringList skipped;  // entries without a course code as target (never saved)
};

// Adds the course row of every "+" entry (main or minor rows), each in its own transaction,
// and copies every entry into `saved`: a "+" entry with a target there takes the year and
// the course's term as its YIL and DONEM (also when the row could not be added: it exists
// already). A list that cannot be read back whole stops it (named in failures).
SummerSaveReport createCourseRows(Context &c, const SummerEntries &entries, SummerEntries *saved, int year, bool minor,
                                  SummerWriter who = SummerWriter::Calculation, const RunProgress &progress = {});
// The summer row of every entry with a target and, when the student has the course row of
// YIL and DONEM, the summer mark in it (minor rows also take the letter); each entry's
// writes in one transaction.
SummerSaveReport storeSummerRows(Context &c, const SummerEntries &entries, bool minor,
                                 SummerWriter who = SummerWriter::Calculation, const RunProgress &progress = {});
// Guests: the grade written back into the guest's web row of the summer.
SummerSaveReport storeGuestGrades(Context &c, const SummerEntries &entries, int year, const RunProgress &progress = {});
// The closing message of a save that left entries out, empty when none was.
QString skippedMessage(const SummerSaveReport &r);

// ------------------------------------------------------------------ the course-list file

// "derslist": one 250-character record per "+" entry, code page 1254, CR LF.
QByteArray courseListBytes(const SummerEntries &entries);
// Writes it whole into the export folder of the settings (the old file stays when the
// write fails, or when the list cannot be read back whole).
textfile::WriteResult writeCourseList(Context &c, const SummerEntries &entries);

namespace summer {
// A new course row of a summer result (success mark 1, first attempt, the writer's stamps).
db::Record newCourseRow(Context &c, bool minor, const StudentNumber &no, const CourseCode &course, int year, int term, SummerWriter who);
// Adds a row in its own transaction (through the run's statement `add`, when given).
db::Status addAlone(Context &c, const db::Record &r, db::RowUpdate *add = nullptr);
// The error code of a failed write as the messages show it.
QString codeText(const db::Status &st);
} // namespace summer

} // namespace ogris::grading
