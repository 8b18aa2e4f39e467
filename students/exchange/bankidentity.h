#pragma once
// The bank identity list: "BLRKIM.TXT" in the bank folder, one 150-character record per
// registered student whose photo exists (code page 1254, CR LF), and a copy of each photo
// as <number>.JPG beside it. Two windows write it: the picked students (KIMGON1) and the
// whole unit (KIMGON). The file is written whole: a failure keeps the old one. Only the
// list's own files are ever removed from the bank folder (BLRKIM.TXT and <11 digits>.JPG);
// the fee lists there stay.

#include "context.h"
#include "students/kimlik.h"
#include "textfile.h"

#include <QList>
#include <QStringList>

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
    bool ok() const { return status.ok() && refusal.isEmpty() && file.ok; }
};

// Writes the records of `students` into the bank folder with their photos. `append`: the
// records of the existing file (when there is one) come first; otherwise the file holds
// only these records and, once it is written, photo copies of students not in it are
// removed.
SendResult send(Context &c, const QList<db::Record> &students, Writer writer, bool append);

// "RESIM YOK<number>" lines, then the students whose unit has no row in the table.
QString sendMessage(const SendResult &r);

} // namespace ogris::students::bankid
