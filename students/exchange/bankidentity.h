#pragma once
// The bank identity list: "BLRKIM.TXT" in the bank folder, one 150-character record per
// registered student whose photo exists (code page 1254, CR LF), and a copy of each photo
// as <number>.JPG beside it. Two windows write it: the picked students (KIMGON1) and the
// whole unit (KIMGON). The records go into the file as they are made, through a save file
// put in place at the end: a failure or a stop keeps the old one. Only the
// list's own files are ever removed from the bank folder (BLRKIM.TXT and <11 digits>.JPG);
// the fee lists there stay.

#include "context.h"
#include "students/kimlik.h"
#include "textfile.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace ogris::students::bankid {

inline const QString fileName = QStringLiteral("BLRKIM.TXT");

// Which window writes: the identity-state code (position 133) differs.
enum class Writer { Picked, WholeUnit };

// What a record needs besides the identity row.
struct UnitRow {
    QString OTIP;  // 'E': graduate school (the division name instead of the department's)
    int SURE = 0;  // length of the programme in years
};

// The 150-character record of a student; false in *known (and an empty text) when the
// student's unit is not in the settings' table.
QString record(const db::Record &kimlik, const UnitRow &unit, const QString &departmentName, const BankIdentitySettings &table,
               Writer writer, bool *known = nullptr);

// The readers below fill only the identity columns a record and the picked list use.
// The registered students (OGRSTA 'K') of a department, by entry year and sequence, for the
// picked list; a department the user may not reach gives none.
db::Status departmentStudents(Context &c, int birkod, int bolkod, QList<db::Record> *out);
// The registered students among `numbers`, in that order (read by department, set-wise).
db::Status pickedStudents(Context &c, const QStringList &numbers, QList<db::Record> *out);
// The registered students of a unit, by department, entry year and sequence.
db::Status unitStudents(Context &c, int unit, QList<db::Record> *out);

struct SendResult {
    db::Status status;            // a failed read
    QString refusal;              // nothing was done: why (the missing folder)
    textfile::WriteResult file;   // the file (when it was written)
    int written = 0;              // records added by this run
    QStringList missingPhotos;    // numbers without a photo: no record
    QStringList unknownUnits;     // numbers of students whose unit the table lacks: no record
    QStringList failedCopies;     // numbers whose photo could not be copied: no record
    bool stopped = false;         // the run was stopped: the file was left as it was
    bool ok() const { return status.ok() && refusal.isEmpty() && !stopped && file.ok; }
};

// What became of a student of the list.
enum class Fate { Written, MissingPhoto, UnknownUnit, FailedCopy };
// Told of each student as his record is written or left out, in the order of the list;
// answering false stops the run, which then leaves the file as it was (SendResult::stopped).
using StudentSeen = std::function<bool(const db::Record &k, Fate fate)>;

// Writes the records of `students` into the bank folder with their photos. `append`: the
// records of the existing file (when there is one) come first; otherwise the file holds
// only these records and, once it is written, photo copies of students not in it are
// removed.
SendResult send(Context &c, const QList<db::Record> &students, Writer writer, bool append);

// The whole unit's list (Writer::WholeUnit, the list afresh): the registered students of
// `unit`, by department, entry year and sequence, read `slice` at a time, each slice's
// records written as they are made, so that the run holds one slice whatever the unit's
// size. A unit the user may not reach gives an empty list.
SendResult sendUnit(Context &c, int unit, const StudentSeen &seen = {}, int slice = 400);

// "RESIM YOK<number>" lines, then the students whose unit has no row in the table.
QString sendMessage(const SendResult &r);

} // namespace ogris::students::bankid
