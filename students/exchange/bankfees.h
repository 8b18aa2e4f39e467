#pragma once
// The bank fee files: the contribution-fee list (yenikatki.txt for newly placed students,
// blrkatki.txt for current students, bank folder) and the registration-money list
// (BLRKAYIT.txt, export folder). Plain text in code page 1254, 70 characters a line,
// CR LF: a header line with the collection date, the number of lines and their total,
// then one line per student.

#include "context.h"
#include "db/decimal.h"
#include "students/kimlik.h"
#include "textfile.h"

#include <QList>
#include <QStringList>

namespace ogris::students::bank {

// Which students a list is for (SCR:DOK).
enum class Kind { New = 1, Current = 2 };

// One student's line.
struct FeeLine {
    StudentNumber no;
    QString ogradi, ogrsoy;
    QString code;    // the collection code
    Decimal amount;  // contribution: two places; registration money: whole units
};

// The header: "040", the date (YYMMDD), the count (8) and the total in hundredths (17).
QString headerLine(const QString &date, int count, const Decimal &total);
// A contribution-fee line: "0000", number, first name (14), surname (16), "00", unit,
// department, code, the amount in hundredths (15).
QString contributionLine(const FeeLine &l);
// A registration-money line: "0", the entry year's last two digits, unit, department,
// sequence, first name (14), surname (16), "00", unit, department, code, the amount in
// whole units (13), "00" and five blanks.
QString registrationLine(const FeeLine &l);

// The collection date as the bank's files carry it (YYMMDD, the century 2000) from what was
// typed: six digits as they stand, a full date as eight digits (YYYYMMDD) or as
// DD.MM.YYYY (also with "/" or "-") of the years 2000 to 2099. A null string for a text that
// is no date, so that a full date is never cut to six characters of another date.
QString collectionDate(const QString &typed);

// The result of one run: the lines written (the file holds all of them), the students
// left out with the reason, the name of the unit of the last student counted.
struct Run {
    QList<FeeLine> lines;
    QStringList leftOut;  // "<number> <first name> <surname>: <reason>"
    QString unitName;
    Decimal total;
    textfile::WriteResult file;
};

// The refusal of a contribution-fee run for the logged-in user (empty: none). The list of
// current students is of unit 4: a user of another unit than 0 or 4 gets "Birim Koduna
// Dikkat Ediniz".
QString contributionRefusal(const Context &c, Kind kind);

// The contribution-fee list of `year`: current students of unit 4 with the fee rule, or
// the newly placed students of the year (of the user's unit when he has one). Reads,
// writes the file whole into the bank folder and answers what it wrote.
db::Status contributionRun(Context &c, Kind kind, int year, const QString &date, Run *out);

// The registration-money list: current students of status K who entered before `year`
// (of the user's unit; of `unit` when it is not 0), or the placement rows of the year
// (of the user's unit). Written into the export folder.
db::Status registrationRun(Context &c, Kind kind, int year, int unit, const QString &date, Run *out);

// The amounts of the registration money, in whole units.
Decimal registrationAmount(Kind kind);

// The message that names the students a run left out (empty when none).
QString leftOutMessage(const Run &r);

} // namespace ogris::students::bank
