/*
 * Adds students whose history puts them in different fee cases, the bank payments of new students,
 * and a fixed-width collection file made from payments and fees. writeFeeDemo() clones one
 * registered student per case through copyStudent(), spreads special codes over current students
 * and fills ogr.WEBBANK; writeBenchPayments() fills the same table for the large database without
 * using fee rows. writeDemoCollectionFile() reads that table, so it has to run after the payments
 * are written if they are to appear in the file. The student, department and fee rows they read
 * must exist beforehand.
 */
#include "feedemo.h"

#include "db/privatefiles.h"
#include "db/record.h"
#include "demobuild.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace ogris::demo {

namespace {

// A copy of the first registered day student of 2009 as a student of entry year `year`
// (sequence 9xx), with a renewal of the working autumn carrying `dekno` (none when empty)
// and, when `frozen`, a freezing of the spring after his entry.
db::Status copyStudent(db::Database &db, int year, int sirnum, const QVariantMap &changes, const QString &dekno, bool frozen)
{
    db::Record s(db.table(QStringLiteral("ogr.KIMLIK1")));
    {
        // The copies are entrants of other years than 2009, so they never enter this selection and
        // each call starts from the same student. The block closes the cursor before the insert
        // below.
        db::Cursor cur = db.query(QStringLiteral("SELECT k.* FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                                 "WHERE k.OGRSTA = 'K' AND k.KAYYIL = 2009 AND SUBSTR(b.OSYMKODU, 1, 1) = '1' "
                                                 "ORDER BY k.BIRKOD, k.BOLKOD, k.SIRNUM"));
        // Without a matching student the status is the end-of-rows one, which is not ok, so the
        // fee demo stops here instead of inserting an empty record.
        const db::Status st = cur.next(s);
        if (!st.ok())
            return st;
    }
    // The new year and sequence give the copy a number of its own. They must not be among the
    // changes applied next: the operations below use the parameters, so student and operations
    // would no longer belong together.
    s.set(QStringLiteral("KAYYIL"), year).set(QStringLiteral("SIRNUM"), sirnum);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        s.set(it.key(), it.value());
    db::Status st = db.insert(s);
    if (!st.ok())
        return st;
    // Adds one registration operation for the copied student. Unit, department and name come from
    // the record as changed above. Term 1 is dated 15 September of the given year, the other term
    // 15 February of that year.
    auto op = [&](int aktyil, int donem, const char *code, const char *type, const QString &loan) {
        db::Record o(db.table(QStringLiteral("ogr.KAYITISLEM1")));
        o.set(QStringLiteral("KAYYIL"), year)
            .set(QStringLiteral("BIRKOD"), s.value(QStringLiteral("BIRKOD")))
            .set(QStringLiteral("BOLKOD"), s.value(QStringLiteral("BOLKOD")))
            .set(QStringLiteral("SIRNUM"), sirnum)
            .set(QStringLiteral("AKTYIL"), aktyil)
            .set(QStringLiteral("DONEM"), donem)
            .set(QStringLiteral("ISLNED"), QString::fromLatin1(code))
            .set(QStringLiteral("ISLTIP"), QString::fromUtf8(type))
            .set(QStringLiteral("ISLTAR"), QDate(aktyil, donem == 1 ? 9 : 2, 15))
            .set(QStringLiteral("DEKTAR"), QDate(aktyil, donem == 1 ? 9 : 2, 15))
            .set(QStringLiteral("OGRADI"), s.text(QStringLiteral("OGRADI")).left(14))
            .set(QStringLiteral("OGRSOY"), s.text(QStringLiteral("OGRSOY")).left(16))
            .set(QStringLiteral("DEKNO"), loan)
            .set(QStringLiteral("USERNAME"), QStringLiteral("DEMO"))
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        return db.insert(o);
    };
    // The spring after entry lies in the next calendar year: an entrant of 2007 gets year 2008,
    // term 2 and the date 15 February 2008.
    if (frozen && !(st = op(year + 1, 2, "D01", "DONDURMA", QStringLiteral("2"))).ok())
        return st;
    // The integer division puts two successive terms in one year, for example terms 6 and 7 both
    // three years after the first.
    if (!dekno.isEmpty() && !(st = op(detail::FirstYear + detail::CurrentTerm / 2, 1, "Y01", "YENİLEME", dekno)).ok())
        return st;
    return {};
}

} // namespace

// Stops at the first failing step. The payments come last and need fee rows for the working year.
db::Status writeFeeDemo(db::Database &db)
{
    db::Status st;
    // Copies of a day student around the normal length of his unit: entrants of 2004-2007
    // with and without an autumn renewal (its loan flag '1' or '2'), frozen once, after a
    // preparatory year, and one with the special code 4.
    const struct {
        // The sequences 901 to 907 differ from each other, so the copies cannot clash even within
        // one entry year. An empty dekno means no renewal operation at all, not a renewal without
        // a loan flag.
        int year, sirnum;
        const char *dekno;
        bool frozen;
        const char *special;
        const char *hazirlik;
    } extra[] = {
        {2006, 901, "1", false, "", ""}, {2006, 902, "2", false, "", ""}, {2007, 903, "", true, "", ""},
        {2007, 904, "", false, "", ""},  {2005, 905, "2", false, "", ""}, {2007, 906, "2", false, "", "H"},
        {2004, 907, "", false, "4", ""},
    };
    for (const auto &e : extra) {
        // None of them takes the contribution loan, whatever the student copied does.
        QVariantMap changes{{QStringLiteral("YABDIL2"), QString::fromLatin1(e.special)},
                            {QStringLiteral("HARCKRE"), 2},
                            {QStringLiteral("OGRADI"), QStringLiteral("UZUN")},
                            {QStringLiteral("TCKIMLIKNO"), QString()},
                            {QStringLiteral("OGRSOY"), QStringLiteral("SÜRELİ %1").arg(e.sirnum)}};
        // HAZIRLIK is replaced only when the case names a value and otherwise stays as copied,
        // while YABDIL2 is overwritten in every case.
        if (*e.hazirlik)
            changes.insert(QStringLiteral("HAZIRLIK"), QString::fromLatin1(e.hazirlik));
        if (!(st = copyStudent(db, e.year, e.sirnum, changes, QString::fromLatin1(e.dekno), e.frozen)).ok())
            return st;
    }
    // The special contribution codes on a few current students of every unit.
    for (const char *code : {"1", "2", "3", "6", "7"}) {
        // The code also picks the student: codes 1, 2, 3, 6 and 7 go to sequences 11, 12, 13, 16
        // and 17 in each department, so no student gets two of them.
        if (!(st = db.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET YABDIL2 = ? WHERE OGRSTA = 'K' AND KAYYIL = 2010 AND SIRNUM = ?"),
                           {QString::fromLatin1(code), QString::fromLatin1(code).toInt() + 10}))
                 .ok())
            return st;
    }
    // The payments of the newly registered students reported by the bank: registration
    // money and the day fee of the working autumn.
    st = db.exec(QStringLiteral(
        "INSERT INTO ogr.WEBBANK (OGRNO, TCKIMLIKNO, OGRADI, OGRSOY, MIKTAR) "
        "SELECT CAST(k.KAYYIL AS VARCHAR(4)) || SUBSTR(CAST(100 + k.BIRKOD AS VARCHAR(3)), 2, 2) || SUBSTR(CAST(100 + k.BOLKOD AS VARCHAR(3)), 2, 2) "
        "       || SUBSTR(CAST(1000 + k.SIRNUM AS VARCHAR(4)), 2, 3), k.TCKIMLIKNO, SUBSTR(k.OGRADI, 1, 14), SUBSTR(k.OGRSOY, 1, 16), f.KPARA + f.MIKTAR "
        "FROM ogr.KIMLIK1 k JOIN ogr.KATKI1 f ON f.BIRKOD = k.BIRKOD AND f.AKTYIL = k.KAYYIL AND f.DONEM = 1 "
        "WHERE k.KAYYIL = ? AND k.SIRNUM <= 3"),
                 {detail::FirstYear + detail::CurrentTerm / 2});
    // The join drops students of a unit without an autumn fee row for their entry year. At most
    // the first three sequences of a department pay.
    return st;
}

// Computes the amount from the student's own number instead of the fee table: unit 3 and sequence
// 25 pay 250 + 3 + 0.25 = 253.25. Dividing by 100.0 keeps the fraction that an integer division
// would lose.
db::Status writeBenchPayments(db::Database &db)
{
    // SQL pads the number by adding a power of ten and cutting off the leading 1: unit 3 becomes
    // 103 and then 03, sequence 7 becomes 1007 and then 007. This holds for units and departments
    // below 100 and sequences below 1000.
    return db.exec(QStringLiteral(
        "INSERT INTO ogr.WEBBANK (OGRNO, TCKIMLIKNO, OGRADI, OGRSOY, MIKTAR) "
        "SELECT CAST(k.KAYYIL AS VARCHAR(4)) || SUBSTR(CAST(100 + k.BIRKOD AS VARCHAR(3)), 2, 2) || SUBSTR(CAST(100 + k.BOLKOD AS VARCHAR(3)), 2, 2) "
        "       || SUBSTR(CAST(1000 + k.SIRNUM AS VARCHAR(4)), 2, 3), SUBSTR(k.TCKIMLIKNO, 1, 11), SUBSTR(k.OGRADI, 1, 14), SUBSTR(k.OGRSOY, 1, 16), "
        "       250 + k.BIRKOD + k.SIRNUM / 100.0 "
        "FROM ogr.KIMLIK1 k WHERE k.KAYYIL = (SELECT MAX(KAYYIL) FROM ogr.KIMLIK1)"));
}

// Collects the payments first and the renewal fees after them, then writes one line for each
// usable entry. A result of 0 can also mean that there was nothing to write, so a caller who needs
// to know must look at *ok.
int writeDemoCollectionFile(db::Database &db, const QString &bankFolder, bool *ok)
{
    // Set to false first, so that the early return below already reports a failure.
    if (ok)
        *ok = false;
    if (bankFolder.isEmpty() || !db::makePrivateFolder(bankFolder))
        return 0;
    const int year = detail::FirstYear + detail::CurrentTerm / 2;
    struct Paid {
        QString no;
        Decimal amount;
    };
    QList<Paid> paid;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT OGRNO, MIKTAR FROM ogr.WEBBANK ORDER BY OGRNO"));
        while (cur.next().ok())
            paid << Paid{cur.value(0).toString().trimmed(), Decimal::fromString(cur.value(1).toString())};
    }
    {
        // Renewal fees of the first registered students of every unit that has a fee row.
        db::Cursor cur = db.query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, f.MIKTAR FROM ogr.KIMLIK1 k "
                                                 "JOIN ogr.KATKI1 f ON f.BIRKOD = k.BIRKOD AND f.AKTYIL = ? AND f.DONEM = 1 "
                                                 "WHERE k.OGRSTA = 'K' AND k.KAYYIL < ? AND k.SIRNUM <= 2 ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
                                  {year, year});
        while (cur.next().ok())
            paid << Paid{QStringLiteral("%1%2%3%4")
                             .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                             .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                             .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                             .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0')),
                         Decimal::fromString(cur.value(4).toString())};
    }
    textfile::FixedWidthWriter out(bankFolder, QStringLiteral("tahsilat.txt"));
    const QString date = QDate(year, 9, 15).toString(QStringLiteral("yyMMdd"));
    int line = 0;
    for (const Paid &p : paid) {
        // Skipped entries are dropped before the line counter moves, so the line numbers in the
        // file have no gaps and the last one equals the count returned.
        if (p.no.size() != 11 || p.amount.isZero())
            continue;
        // The amount is written in hundredths without a point: 253.25 becomes 25325 and is then
        // filled with zeros to 15 digits. The two fixed decimals matter, as 250 has to become
        // 25000 and not 250.
        const QString hundredths = p.amount.rounded(2).toString(2).remove(QLatin1Char('.'));
        // The widths 7, 11, 4, 15, 6 and 2 add up to the 45 characters of a line; changing one
        // shifts everything after it.
        out.field(QStringLiteral("%1").arg(++line, 7, 10, QLatin1Char('0')), 7)
            .field(p.no, 11)
            .field(QStringLiteral("0000"), 4)
            .field(hundredths.rightJustified(15, QLatin1Char('0')), 15)
            .field(date, 6)
            .field(QStringLiteral("00"), 2)
            .endLine();
    }
    const textfile::WriteResult r = out.write();
    if (ok)
        *ok = r.ok;
    return r.ok ? line : 0;
}

} // namespace ogris::demo
