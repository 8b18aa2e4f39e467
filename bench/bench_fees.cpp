// The fee runs on the generated university: the contribution-fee list over every current
// student (the fee rule read set-wise and the 70-character lines written) against bare
// reads of the same rows of the same tables, the rule in whole hundredths and a raw write
// of the same lines (both sides note the sum of the amounts); and the collection import of
// a 30,000-line file against bare upserts of the same payments (both sides in a
// transaction that is rolled back, so the database stays as generated).

#include "benchkit.h"
#include "students/exchange/bankfees.h"
#include "students/fees.h"
#include "students/harcakt.h"
#include "students/exchange/bankidentity.h"
#include "students/kimlikexport.h"

#include <shapefil.h>

#include <QDir>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::students;
using bench::Sample;
using bench::Side;

namespace {

// Picks the fee rows, the term operations and the entry-year limits of the fee list. The bare side
// and the context of the program's side both take it from here, so the amounts in the two notes
// stay comparable.
constexpr int WorkingYear = 2012;
constexpr int ImportYear = 2013; // a year without operations: the import adds its rows

// Builds the context for the program's side of a run and installs it as the current one. There is
// one object for all runs, so settings from an earlier run are still in it. A caller must set each
// folder it uses before the measurement, because the earlier value names a temporary directory
// that is already gone.
Context *context(db::Database &database)
{
    // Static, because callers keep the returned reference and the installed pointer after this
    // function has returned.
    static Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    c.scr.AKTYIL = WorkingYear;
    Context::install(&c);
    return &c;
}

// The bare side of the fee list: the fee rows of the year, the units' normal lengths, the
// departments' placement codes, the operations of term 1 of the year, those of a freezing
// type and the current students, read through DirectRows with the same conditions as the
// program; the fee rule in whole hundredths (half-hundredths where a half fee is added,
// rounded half up as the program rounds money) and the 70-character lines written raw.
struct BareFeeRow {
    // Of a term 1 row only kpara and miktar are used. The codes and miktar2 are taken from the
    // term 2 row.
    qint64 kpara = 0, miktar = 0, miktar2 = 0; // hundredths
    QByteArray islkod, islkod2;
};

// Packs the four parts of a student number into one hash key. 2009, 1, 2, 34 gives 20090102034,
// which needs 64 bits. Keys stay distinct as long as unit and department are below 100 and the
// serial number is below 1000.
qint64 numberKey(qint64 kayyil, qint64 birkod, qint64 bolkod, qint64 sirnum)
{
    return kayyil * 10000000 + birkod * 100000 + bolkod * 1000 + sirnum;
}

// Loads the small tables into hashes first, then makes one pass over the students, looking up each
// one, applying the rule and appending a line to a buffer in memory. All the reads and the file
// write happen inside the measured lambda; only the note is made outside it.
Sample bareFeeList(db::Database &database, const QString &folder, QString *note)
{
    const bench::ServerCpu server(database);
    long long lines = 0;
    qint64 checksum = 0;
    Sample s = bench::measure(server, [&] {
        // Both are keyed by unit. If a unit had two rows for the same term, the one read last
        // would stay.
        QHash<int, BareFeeRow> term1, term2;
        {
            // The multiplication by 100 and the rounding are done in SQL, so the amounts arrive as
            // whole numbers and the rule below needs no floating point.
            bench::DirectRows r(database,
                                QStringLiteral("SELECT BIRKOD, DONEM, CAST(ROUND(KPARA * 100) AS INTEGER), CAST(ROUND(MIKTAR * 100) AS INTEGER), "
                                               "CAST(ROUND(MIKTAR2 * 100) AS INTEGER), ISLKOD, ISLKOD2 FROM ogr.KATKI1 WHERE AKTYIL = ?"),
                                {WorkingYear});
            while (r.next()) {
                const BareFeeRow row{r.whole(2), r.whole(3), r.whole(4), r.text(5).toByteArray().trimmed(), r.text(6).toByteArray().trimmed()};
                // Rows of a term other than 1 or 2 are dropped.
                if (r.whole(1) == 1)
                    term1.insert(int(r.whole(0)), row);
                else if (r.whole(1) == 2)
                    term2.insert(int(r.whole(0)), row);
            }
        }
        QHash<int, int> sure;
        // The smallest positive length of all units; it narrows the query for freezing operations
        // below. A unit with length 0 stays in the hash but does not count here.
        int shortest = 0;
        {
            bench::DirectRows r(database, QStringLiteral("SELECT BIRKODU, SURE FROM ogr.FAKULTE1"), {});
            while (r.next()) {
                sure.insert(int(r.whole(0)), int(r.whole(1)));
                if (r.whole(1) > 0 && (shortest == 0 || r.whole(1) < shortest))
                    shortest = int(r.whole(1));
            }
        }
        QHash<int, char> programme; // unit * 100 + department -> first character of the placement code
        {
            bench::DirectRows r(database, QStringLiteral("SELECT BIRKOD, BOLKOD, OSYMKODU FROM ogr.BOLUM1"), {});
            while (r.next()) {
                const QByteArray code = r.text(2).toByteArray().trimmed();
                // A blank code is stored as a space, which matches none of '2', '3' and '4', so
                // the student goes on to the entry-year rules. A department that is absent from
                // the hash is different: its students get no line.
                programme.insert(int(r.whole(0) * 100 + r.whole(1)), code.isEmpty() ? ' ' : code.at(0));
            }
        }
        // Each student's latest operation of the term, by date (none first) then code: only
        // whether its loan status is "1" is needed.
        struct Latest {
            qint64 date = -1; // yyyymmdd
            QByteArray code;
            bool loan = false;
        };
        // Whether a student has an entry at all matters as much as its content: the rule below
        // uses it to decide if term 1 is still charged.
        QHash<qint64, Latest> first;
        {
            bench::DirectRows r(database,
                                QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, ISLTAR, ISLNED, DEKNO FROM ogr.KAYITISLEM1 "
                                               "WHERE AKTYIL = ? AND DONEM = 1"),
                                {WorkingYear});
            while (r.next()) {
                const QByteArrayView day = r.text(4);
                // Takes the digits by position from text such as 2012-09-13, giving 20120913, so
                // dates compare as plain numbers. A null or too short date becomes -1 and sorts
                // before every real one.
                const qint64 date = r.isNull(4) || day.size() < 10 ? -1 : day.first(4).toLongLong() * 10000 + day.sliced(5, 2).toLongLong() * 100 + day.sliced(8, 2).toLongLong();
                const QByteArrayView code = r.text(5).trimmed();
                Latest &l = first[numberKey(r.whole(0), r.whole(1), r.whole(2), r.whole(3))];
                // A fresh entry has date -1 and an empty code, so the student's first row is
                // accepted even without a date. On equal dates the higher code wins, and on equal
                // codes the later row read.
                if (l.date < date || (l.date == date && l.code <= code))
                    l = Latest{date, code.toByteArray(), r.text(6).trimmed() == "1"};
            }
        }
        QSet<qint64> frozen;
        {
            // The rule looks at this set only for entry years equal to the limit or one below it.
            // For a unit with a positive length the limit is never above WorkingYear minus the
            // shortest length, so the year condition loses no row that is needed. With a shortest
            // length of 2, entry years up to 2010 are read.
            bench::DirectRows r(database,
                                QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KAYITISLEM1 "
                                               "WHERE ISLTIP >= 'D' AND ISLTIP < 'E' AND SUBSTR(ISLTIP, 1, 1) = 'D' AND KAYYIL <= ?"),
                                {WorkingYear - shortest});
            while (r.next())
                frozen.insert(numberKey(r.whole(0), r.whole(1), r.whole(2), r.whole(3)));
        }
        // 72 bytes are the 70 columns plus the line end, the same size as the header that replaces
        // them once the count and total are known.
        QByteArray out(72, ' '); // the header's place
        qint64 total = 0;
        bench::DirectRows r(database,
                            QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, OGRSNF, HAZIRLIK, HARCKRE, YABDIL2 "
                                           "FROM ogr.KIMLIK1 WHERE (OGRSTA = 'K' OR OGRSTA = 'D') ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"),
                            {});
        while (r.next()) {
            const qint64 kayyil = r.whole(0), birkod = r.whole(1), bolkod = r.whole(2), sirnum = r.whole(3);
            // The iterators stay valid through the loop body because none of these hashes is
            // changed after loading. A student for whom one of the four lookups fails is left out
            // of both the count and the total.
            const auto length = sure.constFind(int(birkod));
            const auto placement = programme.constFind(int(birkod * 100 + bolkod));
            const auto f1 = term1.constFind(int(birkod)), f2 = term2.constFind(int(birkod));
            if (length == sure.cend() || placement == programme.cend() || f1 == term1.cend() || f2 == term2.cend())
                continue;
            const qint64 key = numberKey(kayyil, birkod, bolkod, sirnum);
            // Copies, because the next step may set the kpara parts to zero for this student
            // alone.
            qint64 k1 = f1->kpara, m1 = f1->miktar, k2 = f2->kpara, m2 = f2->miktar;
            // For unit 1 in class 6 the kpara part falls away in both terms while miktar is still
            // charged.
            if (birkod == 1 && r.whole(6) == 6)
                k1 = k2 = 0;
            // The latest entry year whose normal length is already used up. With length 4 it is
            // 2008: a student of 2009 is in the fourth year in 2012, one of 2008 in the fifth.
            // HAZIRLIK equal to H moves the limit one year back, to 2007.
            const qint64 limit = WorkingYear - *length - (r.text(7).trimmed() == "H" ? 1 : 0);
            const auto latest = first.constFind(key);
            // With t set, an operation exists in term 1 and only the term 2 amounts are charged;
            // otherwise both terms are. With h set, miktar is left out, but only where the
            // surcharge for a passed length does not apply. With d set, a student past the length
            // is treated as if one year less had passed.
            const bool t = latest != first.cend(), h = r.whole(8) == 1, d = frozen.contains(key);
            const QByteArrayView special = r.text(9).trimmed();
            const char kind = *placement;
            QByteArray code = f2->islkod;
            // Every formula is doubled so that one and a half times miktar stays a whole number.
            // At the limit, with t set and d not, k2 = 2000 and m2 = 10001 give 2 * 2000 + 3 *
            // 10001 = 34003 halves, which is 17001.5 and is rounded to 17002.
            qint64 halves; // the amount in half-hundredths
            // The order of the branches decides: YABDIL2 comes first, then the placement code, and
            // only then the entry year. Value 4 gives an amount of zero but still produces a line.
            // For entry years, miktar counts once before the limit, one and a half times at it and
            // twice below it; d moves the last two steps by one year, though not below limit - 1.
            // Entry year 2006 within the length looks only at the loan status, not at t or h.
            if (special == "1")
                halves = 2 * m2;
            else if (special == "2")
                halves = 2 * (2 * m2 + k2);
            else if (special == "3")
                halves = 2 * (m2 + k2);
            else if (special == "6")
                halves = m2 + 2 * k2;
            else if (special == "7")
                halves = 3 * m2 + 2 * k2;
            else if (special == "4")
                halves = 0;
            else if (kind == '2') {
                // This is the one branch that takes its amount from miktar2, and the code must
                // change along with it.
                halves = 2 * f2->miktar2;
                code = f2->islkod2;
            } else if (kind == '3' || kind == '4')
                halves = 2 * (k2 + m2);
            else if (kayyil > limit && kayyil == 2006)
                halves = 2 * (latest != first.cend() && latest->loan ? 2 * m2 + k2 : k2 + m2);
            else if (kayyil > limit)
                halves = 2 * (t ? (h ? k2 : k2 + m2) : (h ? k1 + k2 : k1 + m1 + k2 + m2));
            else if (kayyil == limit)
                halves = t ? (d ? 2 * (h ? k2 : k2 + m2) : 2 * k2 + 3 * m2)
                           : (d ? 2 * (h ? k1 + k2 : k1 + m1 + k2 + m2) : 2 * k1 + 3 * m1 + 2 * k2 + 3 * m2);
            else if (kayyil == limit - 1)
                halves = t ? (d ? 2 * k2 + 3 * m2 : 2 * (2 * m2 + k2)) : (d ? 2 * k1 + 3 * m1 + 2 * k2 + 3 * m2 : 2 * (2 * m1 + k1 + 2 * m2 + k2));
            else
                halves = 2 * (t ? 2 * m2 + k2 : 2 * m1 + k1 + 2 * m2 + k2);
            // Without an operation code there is no line, so this has to come before the total and
            // the line count are raised.
            if (code.isEmpty())
                continue;
            // Integer division cuts towards zero, so 1 is added first: 3 halves become 2 and 4
            // halves stay 2. Negative values are mirrored, so -3 becomes -2.
            const qint64 amount = halves >= 0 ? (halves + 1) / 2 : -((-halves + 1) / 2);
            total += amount;
            checksum += amount;
            ++lines;
            // The widths add up to 70: 4 + 4 + 2 + 2 + 3 for the number, 14 + 16 for the names, 2
            // + 2 + 2, 4 for the code and 15 for the amount. Names and code are cut as well as
            // padded, so that a long one cannot shift the columns after it.
            out += "0000" + QByteArray::number(kayyil).rightJustified(4, '0') + QByteArray::number(birkod).rightJustified(2, '0')
                   + QByteArray::number(bolkod).rightJustified(2, '0') + QByteArray::number(sirnum).rightJustified(3, '0')
                   + r.text(4).toByteArray().trimmed().leftJustified(14, ' ', true) + r.text(5).toByteArray().trimmed().leftJustified(16, ' ', true)
                   + "00" + QByteArray::number(birkod).rightJustified(2, '0') + QByteArray::number(bolkod).rightJustified(2, '0')
                   + code.leftJustified(4, ' ', true) + QByteArray::number(amount).rightJustified(15, '0') + "\r\n";
        }
        // The header has 9 + 8 + 17 = 34 filled columns, padded to 70. Replacing 72 bytes by 72
        // leaves the student lines where they are.
        out.replace(0, 72, ("040999999" + QByteArray::number(lines).rightJustified(8, '0') + QByteArray::number(total).rightJustified(17, '0'))
                               .leftJustified(70, ' ') + "\r\n");
        QFile f(QDir(folder).filePath(QStringLiteral("bare.txt")));
        f.open(QIODevice::WriteOnly);
        f.write(out);
    });
    *note = QStringLiteral("%1 lines, amounts %2").arg(lines).arg(checksum);
    return s;
}

// Both sides write into a temporary directory that disappears on return, and both report the line
// count and the sum in hundredths, so a difference in the rule shows up in the notes.
Sample feeList(db::Database &database, Side side, const QStringList &, QString *note)
{
    QTemporaryDir dir;
    if (side == Side::Bare)
        return bareFeeList(database, dir.path(), note);
    const bench::ServerCpu server(database);
    Context &c = *context(database);
    c.settings.bankFolder = dir.path();
    int lines = 0;
    qint64 checksum = 0;
    Sample s = bench::measure(server, [&] {
        fees::Tables t;
        // The tables must be loaded before the walk over the students, which computes each fee
        // from them.
        fees::loadTables(c, WorkingYear, &t);
        // The lines go into the file as the students come, 64 KB at a time; the header,
        // whose count and total are known at the end, is written over its place last.
        Decimal total;
        textfile::writeWhole(dir.path(), QStringLiteral("blrkatki.txt"), [&](QIODevice &file, QString *) {
            // The blank header goes out with the first block, which reserves the first 72 bytes of
            // the file for the write after the walk.
            QByteArray out(72, ' ');
            fees::eachCurrentFee(c, t, -1, [&](const fees::StudentFee &f) {
                // A student without a fee adds no line and nothing to the total, just as the bare
                // side skips those it finds no fee row or code for.
                if (f.fee) {
                    out += textfile::encodeCp1254(textfile::fitted(bank::contributionLine({f.no, f.ogradi, f.ogrsoy, f.fee->code, f.fee->amount}), 70));
                    out += "\r\n";
                    total += f.fee->amount;
                    ++lines;
                }
                if (out.size() >= (1 << 16)) {
                    file.write(out);
                    out.clear();
                }
                return true;
            });
            // Writes what is left below 64 KB. It has to happen before the seek, or these lines
            // would land on top of the start of the file.
            file.write(out);
            // The file counts as written only if exactly 72 bytes went over the reserved place. A
            // longer header would run into the first student line, a shorter one would leave
            // blanks before it.
            return file.seek(0) && file.write(textfile::encodeCp1254(textfile::fitted(bank::headerLine(QStringLiteral("999999"), lines, total), 70)) + "\r\n") == 72;
        });
        // Brought to whole hundredths so that it compares directly with the bare side: 1234.56
        // becomes 123456.
        checksum = (total.rounded(2) * Decimal(100)).toLongLong();
    });
    *note = QStringLiteral("%1 lines, amounts %2").arg(lines).arg(checksum);
    Context::install(nullptr);
    return s;
}

// The collection file: 30,000 payments of current students (repeated when there are fewer).
QStringList makeCollectionFile(db::Database &database)
{
    // Static, so that the file outlives this function; the runs open it later by the returned
    // path.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tahsilat.txt"));
    QByteArray bytes;
    // The fixed order makes the file the same for the same database.
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    QList<QByteArray> numbers;
    while (cur.next().ok() && numbers.size() < 30000)
        numbers << QStringLiteral("%1%2%3%4")
                       .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                       .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'))
                       .toLatin1();
    // The modulo starts over at the first student when there are fewer than 30,000: with 10,000,
    // each one appears three times. Amounts run from 1000.00 to 1299.99 and differ from line to
    // line, so a repeated student is updated with a new amount. Without any student the file stays
    // empty.
    for (int i = 0; i < 30000 && !numbers.isEmpty(); ++i)
        bytes += "0000001" + numbers[i % numbers.size()] + "7000" + QByteArray::number(100000 + i).rightJustified(15, '0') + "130915" + "00\r\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return {path};
}

// Params holds the path made by makeCollectionFile. Each side opens its transaction before the
// measurement and rolls it back after it, so neither step is timed and the next run again starts
// without these payments. Otherwise later runs would mostly update where the first one inserted.
Sample import(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const bench::ServerCpu server(database);
    const QString path = params.value(0);
    if (side == Side::Bare) {
        // The same lines as bare upserts: an update, and an insert when it touched no row.
        QSqlDatabase conn = database.connection();
        int rows = 0;
        conn.transaction();
        Sample s = bench::measure(server, [&] {
            const textfile::ReadResult read = textfile::readLines(path);
            QSqlQuery up(conn), ins(conn);
            // AKTYIL, term 1 and code Y01 are part of the match, so a student's other operations
            // stay untouched.
            up.prepare(QStringLiteral("UPDATE ogr.KAYITISLEM1 SET MIKTAR = ?, ISLTAR = ?, DEKTAR = ?, DEKNO = ? WHERE KAYYIL = ? AND BIRKOD = ? "
                                      "AND BOLKOD = ? AND SIRNUM = ? AND AKTYIL = ? AND DONEM = 1 AND ISLNED = 'Y01'"));
            ins.prepare(QStringLiteral("INSERT INTO ogr.KAYITISLEM1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTIP, MIKTAR, ISLTAR, DEKTAR, DEKNO) "
                                       "VALUES (?, ?, ?, ?, ?, 1, 'Y01', 'YENİLEME', ?, ?, ?, ?)"));
            for (const textfile::Line &l : read.lines) {
                // Positions count from 1: 7 leading digits, the student number at 8, 4 more
                // digits, the amount at 23 and the date at 38.
                const QString no = l.field(8, 11);
                const QVariantList key{no.left(4).toInt(), no.mid(4, 2).toInt(), no.mid(6, 2).toInt(), no.mid(8, 3).toInt(), ImportYear};
                // The amount is in hundredths: 000000000100000 becomes 1000.00.
                const double amount = l.field(23, 15).toLongLong() / 100.0;
                // The date has a two-digit year: 130915 becomes 15 September 2013.
                const QDate date(2000 + l.field(38, 2).toInt(), l.field(40, 2).toInt(), l.field(42, 2).toInt());
                // Values are bound by position, so the order must follow the statement. The update
                // has its SET values before the key, the insert has the key first; a changed
                // column list needs the same change here.
                for (const QVariant &v : QVariantList{amount, date, date, QStringLiteral("2")} + key)
                    up.addBindValue(v);
                up.exec();
                if (up.numRowsAffected() == 0) {
                    for (const QVariant &v : key + QVariantList{amount, date, date, QStringLiteral("2")})
                        ins.addBindValue(v);
                    ins.exec();
                }
                // Counts the lines handled, whether they were updates or inserts.
                ++rows;
            }
        });
        conn.rollback();
        *note = QStringLiteral("%1 lines").arg(rows);
        return s;
    }
    Context &c = *context(database);
    harcakt::Result r;
    // Encloses the whole import, so that what it stores can be taken back once the time is
    // measured. The counts in r are plain results and remain usable after the rollback.
    db::Transaction outer(database);
    outer.begin();
    Sample s = bench::measure(server, [&] { r = harcakt::import(c, path, ImportYear, 1); });
    outer.rollback();
    *note = QStringLiteral("%1 lines, %2 added, %3 updated").arg(r.lines).arg(r.added).arg(r.updated);
    Context::install(nullptr);
    return s;
}

// A collection file of students without an identity row (50 MB), and one of ten.
QStringList unknownStudentsFile(db::Database &)
{
    static QTemporaryDir dir;
    // The pieces join into one line of 45 characters plus the line end, with the same columns as
    // the collection file above. The student number is 1990, unit 01, department 99, serial 001.
    return bench::largeAndSmallFile(dir.path(), QStringLiteral("tahsilat.txt"), "0000001" "19900199001" "7000" "000000000100000" "130915" "00\r\n");
}

// The import of 50 MB of lines naming unknown students, nothing written; the bare side is
// the same import of a file of ten such lines.
Sample unknownStudents(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const bench::ServerCpu server(database);
    Context &c = *context(database);
    harcakt::Result r;
    // The large file is the first parameter and the small one the second. Both sides run the same
    // import, so what differs between them comes from the size of the input.
    Sample s = bench::measure(server, [&] { r = harcakt::import(c, params.value(side == Side::Ours ? 0 : 1), ImportYear, 1); });
    *note = QStringLiteral("%1 lines, %2 unmatched, %3 written%4").arg(r.lines).arg(r.unmatchedLines).arg(r.written).arg(r.ok() ? QString() : QStringLiteral(", failed: ") + r.refusal + r.status.text);
    Context::install(nullptr);
    return s;
}

// The unit with the most registered students.
QStringList largestUnit(db::Database &database)
{
    // Ordering by the unit code as well settles ties: of two equally large units the lower code is
    // taken, so repeated runs measure the same unit.
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' GROUP BY BIRKOD ORDER BY 2 DESC, 1"));
    return cur.next().ok() ? QStringList{QString::number(cur.value(0).toInt())} : QStringList{};
}

// The bank identity list of a whole unit (records, photo copies, the file) against a bare
// read of the same students, raw copies of their photos and a raw write of as many lines.
// Every seventh student has no photo; the photos are 8 KB stand-ins written before timing.
Sample identityList(db::Database &database, Side side, const QStringList &params, QString *note)
{
    // Without a registered student the parameter list is empty and the unit becomes 0.
    const int unit = params.value(0).toInt();
    // One directory is the source of the photos, the other receives the copies and the list. Both
    // are new in each call, which matters because QFile::copy refuses to replace an existing file.
    QTemporaryDir photos, bank;
    // The photos are written as the students are read, so that nothing of the setup stays.
    {
        const QByteArray blob(8192, 'p');
        db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND BIRKOD = ?"), {unit},
                                        db::Database::Read::Streamed);
        for (int i = 0; cur.next().ok(); ++i) {
            // The counter also advances for the skipped students, so numbers 6, 13, 20 and so on
            // get no photo. Of 20 students 18 have one, whatever order the rows come in.
            if (i % 7 == 6)
                continue;
            const int year = cur.value(0).toInt();
            const QString number = QStringLiteral("%1%2%3%4")
                                       .arg(year, 4, 10, QLatin1Char('0'))
                                       .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
            // Photos lie in a folder per entry year, for example 2009/20090102034.JPG. The bare
            // side builds the same path again when it copies.
            QDir(photos.path()).mkpath(QString::number(year));
            QFile f(QDir(photos.path()).filePath(QStringLiteral("%1/%2.JPG").arg(year).arg(number)));
            f.open(QIODevice::WriteOnly);
            f.write(blob);
        }
    }
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        int lines = 0;
        Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, BABAADI, DOGTAR, DOGYERAD, ABDADI, LISECIKBEL, YABDIL3, OGRSNF, TCKIMLIKNO "
                                     "FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND BIRKOD = ? ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"));
            q.addBindValue(unit);
            q.exec();
            QByteArray out;
            while (q.next()) {
                const QString no = QStringLiteral("%1%2%3%4")
                                       .arg(q.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                       .arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(q.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(q.value(3).toInt(), 3, 10, QLatin1Char('0'));
                const QString photo = QDir(photos.path()).filePath(QStringLiteral("%1/%2.JPG").arg(q.value(0).toInt()).arg(no));
                // The copy fails for a student without a photo, and then no line is written
                // either. The line count is therefore the number of copied photos, not of students
                // read.
                if (!QFile::copy(photo, QDir(bank.path()).filePath(no + QStringLiteral(".JPG"))))
                    continue;
                // Only the length of the line matters here, 150 bytes plus the line end; the
                // content is not laid out in the columns of the real list.
                out += (no + q.value(4).toString() + q.value(5).toString()).toUtf8().leftJustified(150, ' ', true) + "\r\n";
                ++lines;
            }
            QFile f(QDir(bank.path()).filePath(QStringLiteral("BLRKIM.TXT")));
            f.open(QIODevice::WriteOnly);
            f.write(out);
        });
        *note = QStringLiteral("%1 lines").arg(lines);
        return s;
    }
    Context &c = *context(database);
    c.settings.bankFolder = bank.path();
    c.settings.photoFolder = photos.path();
    // Gives every two-digit unit code a name, so the run does not depend on which unit turned out
    // to be the largest.
    for (int u = 1; u <= 99; ++u)
        c.settings.bankIdentity.units.insert(u, {QStringLiteral("BİRİM %1").arg(u), QString()});
    c.settings.bankIdentity.branchBefore2001 = QStringLiteral("0001");
    c.settings.bankIdentity.branchFrom2001 = QStringLiteral("0002");
    bankid::SendResult r;
    Sample s = bench::measure(server, [&] { r = bankid::sendUnit(c, unit); });
    *note = QStringLiteral("%1 lines, %2 without a photo").arg(r.written).arg(r.missingPhotos.size());
    Context::install(nullptr);
    return s;
}

// Writes the rows a bare query reads, every column as text, with shapelib itself.
int rawDbf(QSqlQuery &q, const QString &path, const QList<dbf::Field> &fields)
{
    DBFHandle d = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/202");
    for (const dbf::Field &f : fields)
        DBFAddField(d, f.name.toLatin1().constData(), f.type == dbf::Field::Number ? FTDouble : f.type == dbf::Field::Date ? FTDate : FTString,
                    f.width, f.decimals);
    // The query must already have been executed. It may return fewer columns than there are
    // fields; the index then wraps round, so that with 16 columns field 16 gets column 0 again.
    // The records have the right size and number of writes, but their values need not belong to
    // the field they stand in.
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < fields.size(); ++i)
            DBFWriteStringAttribute(d, rows, i, q.value(i % columns).toString().toLatin1().constData());
        ++rows;
    }
    // Closing writes out the last record and the header with the record count, so it belongs to
    // the measured work.
    DBFClose(d);
    return rows;
}

Sample identityExport(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    QTemporaryDir dir;
    if (side == Side::Bare) {
        int rows = 0;
        Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The columns come from the program's own field list, so a field added there is read
            // on the bare side too. BIRADI and BOLADI are not selected; the wrap-round in rawDbf
            // still fills their places.
            QStringList columns;
            for (const dbf::Field &f : identityExportFields())
                if (f.name != u"BIRADI" && f.name != u"BOLADI")
                    columns << f.name;
            // OGRNO is replaced by the four columns that make up the student number, so the result
            // has a different column count from the field list.
            q.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")).replace(QStringLiteral("OGRNO"), QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM"))
                   + QStringLiteral(" FROM ogr.KIMLIK1 ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"));
            rows = rawDbf(q, dir.filePath(QStringLiteral("bare.dbf")), identityExportFields());
        });
        *note = QStringLiteral("%1 records").arg(rows);
        return s;
    }
    Context &c = *context(database);
    c.settings.exportFolder = dir.path();
    IdentityExportResult r;
    // Failure does not stop the run; it appears in the note, so a suspiciously short time should
    // be read together with it.
    Sample s = bench::measure(server, [&] { r = writeIdentityExport(c, IdentityBook::Students); });
    *note = QStringLiteral("%1 records%2").arg(r.records).arg(r.ok ? QString() : QStringLiteral(", failed: ") + r.error);
    Context::install(nullptr);
    return s;
}

Sample loanFile(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    QTemporaryDir dir;
    if (side == Side::Bare) {
        int rows = 0;
        Sample s = bench::measure(server, [&] {
            // The freezing operations per student are counted and read to the end but not used, so
            // that the bare side also bears the cost of this read.
            QSqlQuery count(database.connection());
            bench::bareMode(count, database);
            count.exec(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.KAYITISLEM1 WHERE SUBSTR(ISLTIP, 1, 1) = 'D' "
                                      "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
            while (count.next())
                ;
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The left join keeps students without a row in ENSTITU1; their two e columns are
            // null.
            q.exec(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRUYR, k.TCKIMLIKNO, k.OGRSOY, k.OGRADI, k.OGRSNF, k.HAZIRLIK, "
                                  "k.KAYSEK, k.PUAN, k.YPUANI, k.YTURU, e.KAYYIL, e.LESS FROM ogr.KIMLIK1 k LEFT JOIN ogr.ENSTITU1 e "
                                  "ON e.KAYYIL = k.KAYYIL AND e.BIRKOD = k.BIRKOD AND e.BOLKOD = k.BOLKOD AND e.SIRNUM = k.SIRNUM "
                                  "WHERE k.OGRSTA = 'K' OR k.OGRSTA = 'D' ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"));
            rows = rawDbf(q, dir.filePath(QStringLiteral("bare.dbf")), loanFileFields());
        });
        *note = QStringLiteral("%1 records").arg(rows);
        return s;
    }
    Context &c = *context(database);
    c.settings.exportFolder = dir.path();
    dbf::WriteResult r;
    Sample s = bench::measure(server, [&] { r = writeLoanFile(c); });
    *note = r.ok ? QStringLiteral("written") : QStringLiteral("failed: ") + r.error;
    Context::install(nullptr);
    return s;
}

} // namespace

// Each entry ties a path name to a function that prepares the input and one that runs a side. The
// list the first returns is what the second gets as params, so the two must agree on its order.
// Paths without preparation return an empty list.
int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("feelist"), QStringLiteral("contribution-fee list, every current student"), 3, [](db::Database &) { return QStringList{}; },
         feeList,
         QStringLiteral("direct reads of the same rows (fee rows, units, departments, operations, students), the rule, raw write of the same lines")},
        {QStringLiteral("import"), QStringLiteral("collection import, 30000 lines"), 3, makeCollectionFile, import,
         QStringLiteral("upserts of the same payments")},
        {QStringLiteral("unknown"), QStringLiteral("collection import, 50 MB of unknown students"), 5000, unknownStudentsFile, unknownStudents,
         QStringLiteral("the same import of ten such lines (compare the peak memory)")},
        {QStringLiteral("identity"), QStringLiteral("bank identity list, largest unit"), 2, largestUnit, identityList,
         QStringLiteral("read of the same rows")},
        {QStringLiteral("kimlikdbf"), QStringLiteral("identity dBase export, every current student"), 2, [](db::Database &) { return QStringList{}; },
         identityExport,
         QStringLiteral("read of the same rows, raw dBase write")},
        {QStringLiteral("loanfile"), QStringLiteral("loan-institution file, every current student"), 3, [](db::Database &) { return QStringList{}; },
         loanFile,
         QStringLiteral("read of the same rows, raw write of the file")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
