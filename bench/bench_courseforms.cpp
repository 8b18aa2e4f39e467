// The course rows made in bulk and the student's course forms on the generated university,
// each in a fresh process against a bare side over the same rows (both sides inside a
// transaction that is rolled back, so the database stays as generated):
//   - the transfer of the web choices of a term of the largest unit, against a bare
//     pass that checks the choices as the transfer does (one grouped screen, the flagged
//     ones read and checked) and adds them by one INSERT ... SELECT;
//   - the course transfer to the new first-year students of the largest department,
//     against bare inserts of the same rows;
//   - the add/drop list of a department of about 500 students, built and written as PDF,
//     against a plain QPdfWriter loop that reads the same rows (names, staff, advisers,
//     students with their choices and offers) and draws the same pages: page top, choice
//     lines, foot, the same texts, emblem, frames and rules at the same places;
//   - the course registration form of the same department, built and written as PDF,
//     against a plain QPdfWriter loop drawing the texts of its lines.
// The web choices are the course rows of the working term copied into ogr.WEBDERS first
// (not timed).

#include "benchkit.h"
#include "enrolment/dersaldk.h"
#include "enrolment/eklesil.h"
#include "grading/newcourses.h"
#include "grading/webtransfer.h"
#include "report/images.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// This pair chooses the source rows for the whole file: seedChoices copies from it, and the
// pickers of unit and department count within its year or term. Changing it changes which unit or
// department is measured, and the fixed 2012 texts on the bare side would no longer match.
constexpr int WorkingYear = 2012, WorkingTerm = 1;
constexpr int TransferYear = 2013; // a year without course rows: every choice is added

// The Context is static so that the returned and installed pointer stays valid after this function
// ends. A second call reuses the same object and sets these fields again, but anything else left
// in it by earlier work remains. Callers take it out with Context::install(nullptr) after
// measuring.
Context *context(db::Database &database, int year)
{
    static Context c;
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
    c.kul.STATU = QStringLiteral("01");
    c.kul.BIRKODU = 0;
    c.scr.AKTYIL = year;
    c.scr.DONEM = WorkingTerm;
    Context::install(&c);
    return &c;
}

// Copies the course rows of the working term of the students of `where` into the web
// choices of `year`.
void seedChoices(db::Database &database, int year, const QString &where, const QVariantList &binds)
{
    // The binds must follow the question marks in the text: the target year stands in the SELECT
    // list, then come those of `where`, then the working year and term. For unit "05" in the
    // transfer this gives 2013, "05", 2012, 1. DNO is the constant 1, so the seeded choices ask
    // for section 001.
    QVariantList b{year};
    b += binds;
    b << WorkingYear << WorkingTerm;
    database.exec(QStringLiteral("INSERT INTO ogr.WEBDERS (DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DURUM, DNO, SICILNO)"
                                 " SELECT D.DBIRKOD, D.DBOLKOD, D.DKOD, D.KAYYIL, D.BIRKOD, D.BOLKOD, D.SIRNUM, ?, D.DONEM, D.ILKDUR, 1, D.SINIFKOD"
                                 " FROM ogr.DERSALMA1 D JOIN ogr.BOLUM1 B ON B.BIRKOD = D.BIRKOD AND B.BOLKOD = D.BOLKOD WHERE ")
                      + where + QStringLiteral(" AND D.AKTYIL = ? AND D.DONEM = ?"),
                  b);
}

// The unit (by equivalence code) with the most course rows in the working term.
QStringList largestUnit(db::Database &database)
{
    // The first two characters of ESDBLKD are the unit, so departments sharing them are counted
    // together. The descending count puts the largest first and one row is enough. The single text
    // returned becomes p.value(0) of webTransfer; without course rows in the term the list is
    // empty.
    db::Cursor cur = database.query(QStringLiteral("SELECT SUBSTR(B.ESDBLKD, 1, 2), COUNT(*) FROM ogr.DERSALMA1 D JOIN ogr.BOLUM1 B"
                                                   " ON B.BIRKOD = D.BIRKOD AND B.BOLKOD = D.BOLKOD WHERE D.AKTYIL = ? AND D.DONEM = ?"
                                                   " GROUP BY SUBSTR(B.ESDBLKD, 1, 2) ORDER BY COUNT(*) DESC"),
                                    {WorkingYear, WorkingTerm});
    return cur.next().ok() ? QStringList{cur.value(0).toString()} : QStringList{};
}

// The bare side of the web transfer, with the checks of the outside values a transfer owes
// them: one grouped statement over the unit's choices gives the counter, whether any
// choice must be looked at (a course part that is no whole number of its range, a section
// that is none of three digits, a status or staff number longer than its column or holding
// anything but plain ASCII) and whether a choice is stored twice; only the flagged choices
// are read and checked one by one (a control character or an overlong text refused, a
// letter outside ASCII taken). Then one INSERT ... SELECT of the unit's other choices
// (grouped on the key when some is stored twice), leaving a course row held already, and
// the flagged ones taken added one by one.
struct BareTransfer {
    long long counter = 0, refused = 0, added = 0;
};

BareTransfer bareWebTransfer(db::Database &database, const QString &unit)
{
    const db::TableDef &course = *database.table(QStringLiteral("ogr.DERSALMA1"));
    // The widths come from the definition of the course table, so the checks and the SUBSTR cuts
    // below follow a changed column by themselves. Both columns must exist in that definition, as
    // the pointers are used without a test.
    const int durumWidth = course.column(QStringLiteral("ILKDUR"))->textWidth();
    const int sicilWidth = course.column(QStringLiteral("SINIFKOD"))->textWidth();
    // Builds the test for a course part that is not a whole number from 0 to `most`. With 99, a
    // value of 12 passes, 100 fails the range and 12.5 differs from its integer cast; NULL is
    // caught by the first term. The OR chain has no brackets of its own, so `flagged` puts them
    // around it.
    const auto whole = [](const char *c, int most) {
        return QStringLiteral("W.%1 IS NULL OR W.%1 NOT BETWEEN 0 AND %2 OR W.%1 <> CAST(W.%1 AS INTEGER)").arg(QLatin1String(c)).arg(most);
    };
    const db::Dialect &dialect = database.dialect();
    // A missing section is allowed, unlike a missing course part. For a NULL status or staff
    // number the length comparison gives NULL rather than true, so the condition as a whole may be
    // NULL. That is why it is used inside CASE WHEN ... ELSE 0 in the grouped screen and in the
    // insert.
    const QString flagged = QStringLiteral("(%1) OR (%2) OR (%3) OR (W.DNO IS NOT NULL AND (W.DNO NOT BETWEEN 0 AND 999 OR W.DNO <> CAST(W.DNO AS INTEGER)))"
                                           " OR LENGTH(RTRIM(W.DURUM)) > %4 OR LENGTH(TRIM(W.SICILNO)) > %5 OR %6 OR %7")
                                .arg(whole("DBIRKOD", 99), whole("DBOLKOD", 99), whole("DKOD", 999))
                                .arg(durumWidth)
                                .arg(sicilWidth)
                                .arg(dialect.outsidePrintableAscii(QStringLiteral("W.DURUM")), dialect.outsidePrintableAscii(QStringLiteral("W.SICILNO")));
    // Shared by the screen, the read of flagged choices and the insert, so the three see the same
    // set of rows. The join to KIMLIK1 leaves out choices whose student has no record there. Its
    // three question marks take unit, year and term, in the order of `where`.
    const QString from = QStringLiteral(" FROM ogr.BOLUM1 B JOIN ogr.WEBDERS W ON W.BIRKOD = B.BIRKOD AND W.BOLKOD = B.BOLKOD"
                                        " JOIN ogr.KIMLIK1 K ON K.KAYYIL = W.KAYYIL AND K.BIRKOD = W.BIRKOD AND K.BOLKOD = W.BOLKOD AND K.SIRNUM = W.SIRNUM"
                                        " WHERE SUBSTR(B.ESDBLKD, 1, 2) = ? AND W.AKTYIL = ? AND W.DONEM = ?");
    const QString key = QStringLiteral("W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.AKTYIL, W.DONEM");
    const QVariantList where{unit, TransferYear, WorkingTerm};
    BareTransfer out;
    bool twice = false, anyFlagged = false;
    {
        // The inner query makes one row per key: N is how often the key is stored and S is 1 when
        // a copy is flagged. Two keys stored twice and once give N of 2 and 1, so the counter is 3
        // and the maximum 2 sets `twice`. COALESCE turns the NULL sums of a unit without choices
        // into 0.
        QSqlQuery q = bench::bareQuery(database,
                                       QStringLiteral("SELECT COALESCE(SUM(G.N), 0), COALESCE(SUM(G.S), 0), COALESCE(MAX(G.N), 0) FROM"
                                                      " (SELECT COUNT(*) AS N, MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS S")
                                               .arg(flagged)
                                           + from + QStringLiteral(" GROUP BY ") + key + QStringLiteral(") G"),
                                       where);
        if (!q.next())
            return out;
        out.counter = q.value(0).toLongLong();
        anyFlagged = q.value(1).toLongLong() > 0;
        twice = q.value(2).toLongLong() > 1;
    }
    // The five values fill KAYITTAR, USRNAME, OTARIH, ISLEM and LOG, the last five names in
    // `columns`. Both insert statements rely on this order.
    const QStringList stamp{QStringLiteral("2013-09-01"), QStringLiteral("BENCH"), QStringLiteral("2013-09-01 10:00:00"), QStringLiteral("E"),
                            QStringLiteral("BENCH&BLROS&DERSAKT&77700")};
    const QString columns = QStringLiteral("INSERT INTO ogr.DERSALMA1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM,"
                                           " ILKDUR, SUBE, SINIFKOD, KAYITTAR, USRNAME, OTARIH, ISLEM, LOG) ");
    QList<QVariantList> taken;
    if (anyFlagged) {
        QSqlQuery q = bench::bareQuery(database,
                                       QStringLiteral("SELECT W.KAYYIL, W.BIRKOD, W.BOLKOD, W.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.DNO, W.SICILNO")
                                           + from + QStringLiteral(" AND (%1) ORDER BY ").arg(flagged) + key,
                                       where);
        // The same rule as `whole`, now on the value as read. The null test matters because a null
        // could otherwise pass as 0, and comparing with floor refuses 12.5.
        const auto wholeIn = [](const QVariant &v, int most) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            return !v.isNull() && ok && d >= 0 && d <= most && d == std::floor(d);
        };
        // The grouped screen flags every text outside plain ASCII, but here only control
        // characters count. A letter such as Ş, code 0x15E, therefore passes and its row is taken,
        // while a tab, code 0x09, refuses the row.
        const auto control = [](const QString &t) {
            return std::any_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7f; });
        };
        while (q.next()) {
            const QString durum = q.value(7).toString(), sicil = q.value(9).toString();
            QString rtrimmed = durum;
            while (rtrimmed.endsWith(QLatin1Char(' ')))
                rtrimmed.chop(1);
            // Lengths are measured after trimming, as in `flagged`: the status loses spaces at its
            // end, the staff number blanks on both sides. The control test looks at the raw text,
            // so a staff number ending in a tab is refused even though trimmed() would have
            // removed the tab.
            const bool ok = wholeIn(q.value(4), 99) && wholeIn(q.value(5), 99) && wholeIn(q.value(6), 999)
                            && (q.value(8).isNull() || wholeIn(q.value(8), 999)) && !control(durum) && rtrimmed.size() <= durumWidth
                            && !control(sicil) && sicil.trimmed().size() <= sicilWidth;
            if (!ok) {
                ++out.refused;
                continue;
            }
            // Pads the section to three digits, so 7 is stored as 007, the same text the CASE
            // expression of the set-wise insert produces. A null section reads as 0 and, like 0,
            // gives no number.
            const int dno = q.value(8).toInt();
            taken << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), TransferYear, WorkingTerm,
                                  rtrimmed, dno != 0 ? QStringLiteral("%1").arg(dno, 3, 10, QLatin1Char('0')) : QString(QLatin1String("")),
                                  sicil.trimmed()};
        }
    }
    // The choice's own columns; inside the GROUP BY on the key, once per key.
    const auto once = [twice](const QString &e) { return twice ? QStringLiteral("MIN(") + e + QLatin1Char(')') : e; };
    // Gives the nine key columns, then ILKDUR, SUBE and SINIFKOD, in the order `columns` names
    // them. The section is padded by size: 7 becomes 007, 42 becomes 042 and 123 stays. `once` is
    // needed because a grouped SELECT may name plain columns only when they belong to the key.
    const QString values =
        key + QLatin1String(", ") + once(QStringLiteral("COALESCE(SUBSTR(RTRIM(W.DURUM), 1, %1), '')").arg(durumWidth)) + QLatin1String(", ")
        + once(QStringLiteral("CASE WHEN W.DNO IS NULL OR W.DNO = 0 THEN '' WHEN W.DNO < 10 THEN '00' || CAST(W.DNO AS VARCHAR(6))"
                              " WHEN W.DNO < 100 THEN '0' || CAST(W.DNO AS VARCHAR(6)) ELSE CAST(W.DNO AS VARCHAR(6)) END"))
        + QLatin1String(", ") + once(QStringLiteral("COALESCE(SUBSTR(TRIM(W.SICILNO), 1, %1), '')").arg(sicilWidth));
    // The stamp values go first because their question marks stand in the SELECT list, ahead of
    // the three in the FROM and WHERE part.
    QVariantList binds;
    for (const QString &v : stamp)
        binds << v;
    binds += where;
    // Flagged choices are kept out with CASE ... = 0 and not with NOT, because the condition can
    // be NULL for a choice with an empty column: NOT NULL is still NULL and would drop a good row,
    // while the CASE gives 0 and keeps it. DO NOTHING leaves an existing course row as it is and
    // does not count it as added.
    QSqlQuery all = bench::bareQuery(database,
                                     columns + QStringLiteral("SELECT ") + values + QStringLiteral(", ?, ?, ?, ?, ?") + from
                                         + (anyFlagged ? QStringLiteral(" AND CASE WHEN %1 THEN 1 ELSE 0 END = 0").arg(flagged) : QString())
                                         + (twice ? QStringLiteral(" GROUP BY ") + key : QString()) + QStringLiteral(" ON CONFLICT (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM) DO NOTHING"),
                                     binds);
    // Qt answers -1 when the number of affected rows is not known, and the bound at 0 keeps that
    // from lowering the count.
    out.added = std::max(0, all.numRowsAffected());
    if (!taken.isEmpty()) {
        QSqlQuery one(database.connection());
        one.prepare(columns + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM) DO NOTHING"));
        // Each row holds twelve values at positions 0 to 11 and the stamp fills 12 to 16, which
        // makes the seventeen marks of the prepared statement. Two taken copies of one key add a
        // single row, as the second meets the conflict clause and affects none.
        for (const QVariantList &row : taken) {
            for (int i = 0; i < row.size(); ++i)
                one.bindValue(i, row[i]);
            for (int i = 0; i < stamp.size(); ++i)
                one.bindValue(int(row.size()) + i, stamp[i]);
            if (one.exec())
                out.added += std::max(0, one.numRowsAffected());
        }
    }
    return out;
}

Sample webTransfer(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString unit = p.value(0);
    const bench::ServerCpu server(database);
    // The transaction opens before the choices are seeded, so the rollback at the end removes both
    // the seeded choices and the course rows made from them. Without it the next process would
    // find the rows of 2013 already there and add nothing.
    db::Transaction outer(database);
    outer.begin();
    seedChoices(database, TransferYear, QStringLiteral("SUBSTR(B.ESDBLKD, 1, 2) = ?"), {unit});
    Sample s;
    long long counter = 0, refused = 0, added = 0;
    if (side == Side::Bare) {
        BareTransfer t;
        s = bench::measure(server, [&] { t = bareWebTransfer(database, unit); });
        counter = t.counter;
        refused = t.refused;
        added = t.added;
    } else {
        Context &c = *context(database, TransferYear);
        grading::WebTransferResult r;
        // The program takes the unit as a number where the bare side compares the two-character
        // text, so "05" is passed here as 5. Its refused choices come as a list whose size is set
        // beside the bare side's counter in the note.
        s = bench::measure(server, [&] { r = grading::transferWebChoices(c, unit.toInt(), grading::Placement::First); });
        counter = r.counter;
        refused = r.refused.size();
        added = r.added;
        Context::install(nullptr);
    }
    *note = QStringLiteral("%1 choices, %2 refused, %3 rows of unit %4").arg(counter).arg(refused).arg(added).arg(unit);
    outer.rollback();
    return s;
}

// The department with the most first-year students of the working year.
QStringList largestIntake(db::Database &database)
{
    // Counts students entered in the working year, in class 1 and with status K, the same
    // conditions by which newCourses selects its students on the bare side.
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND OGRSNF = 1 AND OGRSTA = 'K'"
                                                   " GROUP BY BIRKOD, BOLKOD ORDER BY COUNT(*) DESC"),
                                    {WorkingYear});
    QStringList out;
    if (cur.next().ok())
        out << cur.value(0).toString() << cur.value(1).toString();
    // The smallest staff number serves as the teacher of the new course. It goes through double to
    // a 64-bit integer so that its text has no decimal part. The list is then unit, department and
    // staff number, which newCourses reads as p.value(0) to p.value(2).
    QVariant staff;
    database.scalar(QStringLiteral("SELECT MIN(SIC_NUM) FROM personel.pkimlik"), {}, &staff);
    out << QString::number(qint64(staff.toDouble()));
    return out;
}

Sample newCourses(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
    const CourseCode course{unit, dept, 999}; // a course nobody has a row of
    const bench::ServerCpu server(database);
    db::Transaction outer(database);
    outer.begin();
    Sample s;
    if (side == Side::Bare) {
        int rows = 0;
        s = bench::measure(server, [&] {
            QSqlQuery read(database.connection());
            bench::bareMode(read, database);
            read.prepare(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? AND KAYYIL = ?"
                                        " AND OGRSNF = 1 AND OGRSTA = 'K' ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
            for (const QVariant &v : QVariantList{unit, dept, WorkingYear})
                read.addBindValue(v);
            read.exec();
            // The students are read to the end before the first insert, so the reading query is
            // finished while rows are being written.
            const auto students = bench::drainRows(read);
            bench::SetRows ins(database, QStringLiteral("ogr.DERSALMA1"),
                               {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                                QStringLiteral("DONEM"), QStringLiteral("ILKDUR"), QStringLiteral("USRNAME"), QStringLiteral("SINIFKOD"),
                                QStringLiteral("SUBE"), QStringLiteral("OTARIH"), QStringLiteral("ISLEM"), QStringLiteral("LOG")});
            for (const auto &k : students) {
                // Sixteen values in the order of the column names given to `ins`. The term 1, the
                // section 001 and the staff number match the year, section and sicilno handed to
                // the program's transfer below, so both sides write comparable rows.
                ins.add({k[0], k[1], k[2], k[3], course.DBIRKOD, course.DBOLKOD, course.DKOD, WorkingYear, 1, QStringLiteral("I"),
                         QStringLiteral("BENCH"), p.value(2), QStringLiteral("001"), QStringLiteral("2012-09-01 10:00:00"), QStringLiteral("E"),
                         QStringLiteral("BENCH&01/09/2012&yaktar(YENIDERSAKTAR)")});
            }
            // The flush belongs inside the measured block, and before the row count is taken, so
            // that the sample and the note cover the whole insert.
            ins.flush();
            rows = int(ins.rows());
        });
        *note = QStringLiteral("%1 rows of %2-%3").arg(rows).arg(unit).arg(dept);
    } else {
        Context &c = *context(database, WorkingYear);
        // The course number 999 and the section 1 are the ones the bare side writes. The fields
        // are set before the measuring starts, which leaves YENIDERSAKTAR alone in the timed
        // block.
        grading::NewCourseTransfer t;
        t.unit = unit;
        t.dept = dept;
        t.course = course;
        t.year = WorkingYear;
        t.section = 1;
        t.sicilno = p.value(2);
        t.placement = grading::NewPlacement::New;
        grading::NewCourseResult r;
        s = bench::measure(server, [&] { r = grading::YENIDERSAKTAR(c, t); });
        *note = QStringLiteral("%1 students, %2 rows of %3-%4").arg(r.sayac).arg(r.added).arg(unit).arg(dept);
        Context::install(nullptr);
    }
    outer.rollback();
    return s;
}

// The department whose registered students with course rows in the working term are closest
// to 500 (a medical department keeps committee rows instead and would leave
// the bare side without a page).
QStringList department500(db::Database &database)
{
    // EXISTS counts a student once, however many course rows the term holds; a join to DERSALMA1
    // would count rows and pick a much smaller department.
    db::Cursor cur = database.query(QStringLiteral("SELECT K.BIRKOD, K.BOLKOD, B.ESDBLKD, COUNT(*) FROM ogr.KIMLIK1 K JOIN ogr.BOLUM1 B"
                                                   " ON B.BIRKOD = K.BIRKOD AND B.BOLKOD = K.BOLKOD WHERE K.OGRSTA = 'K'"
                                                   " AND EXISTS (SELECT 1 FROM ogr.DERSALMA1 D WHERE D.KAYYIL = K.KAYYIL AND D.BIRKOD = K.BIRKOD AND D.BOLKOD = K.BOLKOD"
                                                   " AND D.SIRNUM = K.SIRNUM"
                                                   " AND D.AKTYIL = ? AND D.DONEM = ?)"
                                                   " GROUP BY K.BIRKOD, K.BOLKOD, B.ESDBLKD"),
                                    {WorkingYear, WorkingTerm});
    QStringList best;
    // The start value is larger than any real distance, so the first department read is taken. The
    // strict comparison keeps the earlier of two equal ones: with 480 and 520 students, both 20
    // away, the one read first stays. registrationForm uses the first two texts of the answer,
    // addDropList the third.
    int distance = 1 << 30;
    while (cur.next().ok()) {
        const int d = std::abs(cur.value(3).toInt() - 500);
        if (d < distance) {
            distance = d;
            best = {cur.value(0).toString(), cur.value(1).toString(), cur.value(2).toString()};
        }
    }
    return best;
}

// The plain loop: a page per student with the texts of its lines, read in one query.
Sample plainPdf(db::Database &database, const bench::ServerCpu &server, const QString &sql, const QVariantList &binds, const QString &pdf,
                const QStringList &heading, int *pages)
{
    // Relies on the column order of `sql`: 0 to 3 make up the student number, 4 and 5 the name, 6
    // to 8 the course code, then course name, status and credit. The rows must arrive sorted by
    // student, since a changed number starts a new page. `pages` is added to, so the caller starts
    // it at 0.
    return bench::measure(server, [&] {
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&w);
        // Positions are given in thousandths of an inch. At 1200 dots per inch k is 1.2, so x =
        // 500 lands at 600 dots, half an inch.
        const double k = w.resolution() / 1000.0;
        const QFont label(QStringLiteral("Arial"), 9, QFont::Bold), value(QStringLiteral("Arial"), 9);
        bench::GlyphTexts glyphs;
        auto at = [&](double x, double y, const QString &t, const QFont &f) {
            glyphs.draw(painter, f, QRectF(x * k, y * k, 3000 * k, 250 * k), t);
        };
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        q.exec();
        QString student;
        double y = 0;
        // Draws the closing texts below the last line of the student, which works because y
        // already points one line further down. They stand 220 apart.
        auto closePage = [&] {
            for (int i = 0; i < heading.size(); ++i)
                at(500, y + 300 + i * 220, heading[i], label);
        };
        while (q.next()) {
            const QString no = q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + q.value(3).toString();
            // A new number closes the previous page first, while y still belongs to it, and then
            // sets y to 2400 for the first line of the new one. The empty start value keeps the
            // first student from closing a page that has no content.
            if (no != student) {
                if (!student.isEmpty()) {
                    closePage();
                    w.newPage();
                }
                ++*pages;
                student = no;
                at(3000, 400, QStringLiteral("T.C."), label);
                at(2600, 600, QStringLiteral("BELORAN ÜNİVERSİTESİ"), label);
                at(500, 1200, q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString(), value);
                at(500, 1400, no, value);
                y = 2400;
            }
            at(500, y, q.value(6).toString() + q.value(7).toString() + q.value(8).toString(), value);
            at(1650, y, q.value(9).toString(), value);
            at(4900, y, q.value(10).toString(), value);
            at(6500, y, q.value(11).toString(), value);
            y += 250;
        }
        // A page is closed when the next student arrives, so the last one needs closing here. With
        // no rows at all there is nothing to close.
        if (!student.isEmpty())
            closePage();
        painter.end();
    });
}

// The bare side of the add/drop list: the unit's and department's names, the staff names
// and the students' advisers read first; then the students of the equivalence code and,
// beside them, their web choices with the choices' offers, both in the order of the pages; each
// student's pages drawn straight away in a QPdfWriter loop of glyph runs with the same
// texts, emblem, frames and rules at the same places as the program's list: the page top
// on every page, a line per choice, a page for the lines that do not fit, the foot with the
// second table and the notes where the lines end (on a new page when it does not fit).
// Answers the pages drawn.
long long bareAddDropPdf(db::Database &database, const QString &code, const QString &pdf)
{
    Context c;
    const QImage emblem = report::emblem(c.settings);
    auto one = [&](const QString &sql, const QVariantList &binds) { return bench::bareValue(database, sql, binds).toString().trimmed(); };
    // The unit is the first two digits of the equivalence code taken as a number, so a code
    // beginning with 05 looks up unit 5.
    const QString unitName = one(QStringLiteral("SELECT BIRADI FROM ogr.FAKULTE1 WHERE BIRKODU = ?"), {code.left(2).toInt()});
    const QString deptName = one(QStringLiteral("SELECT BOLADI FROM ogr.BOLUM1 WHERE ESDBLKD = ?"), {code});
    QHash<qint64, QString> staff;
    {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.exec(QStringLiteral("SELECT SIC_NUM, UNV_ADI, GOR_UNV, PER_ADI, SOY_ADI FROM personel.pkimlik"));
        // Joins title, first name and surname. A GOR_UNV of 103 puts ".Dr. " after the title and
        // 104 just a space; a null reads as 0 and so falls on the first side.
        while (q.next())
            staff.insert(qint64(q.value(0).toDouble()), q.value(1).toString().trimmed() + (q.value(2).toDouble() < 104 ? QStringLiteral(".Dr. ") : QStringLiteral(" "))
                                                            + q.value(3).toString().trimmed() + QLatin1Char(' ') + q.value(4).toString().trimmed());
    }
    QHash<QString, qint64> advisers;
    {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        // One equivalence code can belong to several departments, so the users are read once for
        // each. Characters 5 to 8 of OGRNO hold unit and department in two digits each: unit 3,
        // department 7 gives "0307". The trimmed OGRNO is the key, and must have the form that
        // numberOf builds further down.
        q.prepare(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE ESDBLKD = ?"));
        q.addBindValue(code);
        q.exec();
        QSqlQuery users(database.connection());
        bench::bareMode(users, database);
        users.prepare(QStringLiteral("SELECT OGRNO, SICILNO FROM ogr.OGRKULLANICI1 WHERE SUBSTR(OGRNO, 5, 4) = ?"));
        while (q.next()) {
            users.addBindValue(QStringLiteral("%1%2").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(q.value(1).toInt(), 2, 10, QLatin1Char('0')));
            users.exec();
            while (users.next())
                advisers.insert(users.value(0).toString().trimmed(), users.value(1).toString().trimmed().toLongLong());
        }
    }

    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins the drawing starts at the corner of the paper, so the coordinates below
    // count from its edge and `width` is the full sheet, about 8268 thousandths of an inch for A4.
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&w);
    const double k = w.resolution() / 1000.0;
    const double width = report::Paper::a4().sizeThou().width(), bottom = report::Paper::a4().sizeThou().height();
    const QFont label(QStringLiteral("Arial"), 9, QFont::Bold), value(QStringLiteral("Arial"), 9), small(QStringLiteral("Arial"), 8),
        t11(QStringLiteral("Times New Roman"), 11, QFont::Bold), t12(QStringLiteral("Times New Roman"), 12, QFont::Bold),
        t13(QStringLiteral("Times New Roman"), 13, QFont::Bold);
    bench::GlyphTexts glyphs;
    double top = 0; // of the band being drawn
    // Here y counts from the top of the current band. In a band starting at 2380, a text at y = 20
    // is drawn at 2400 thousandths, which k turns into 2880 dots. The rectangle has no height, so
    // the text hangs from its top edge.
    auto at = [&](double x, double y, const QString &t, const QFont &f, double box = 0, int flags = Qt::AlignLeft) {
        glyphs.draw(painter, f, QRectF(x * k, (top + y) * k, box * k, 0), t, flags | Qt::AlignTop);
    };
    QPen pen(Qt::black);
    // No real thickness is negative, so the first line drawn sets the pen.
    double penWidth = -1;
    // The pen set only when a line needs another width.
    auto usePen = [&](double thickness) {
        if (thickness == penWidth)
            return;
        penWidth = thickness;
        pen.setWidthF(thickness * k);
        painter.setPen(pen);
    };
    auto line = [&](double x1, double y1, double x2, double y2, double thickness) {
        usePen(thickness);
        painter.drawLine(QPointF(x1 * k, (top + y1) * k), QPointF(x2 * k, (top + y2) * k));
    };
    const QString date = QDate(2012, 9, 1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString city = c.settings.documents.universityCity;
    long long pages = 0;
    double cursor = 0;
    bool body = false;
    // pageTop prints these three, and room may call pageTop in the middle of a student. They must
    // therefore hold the student whose band is being drawn.
    QString name, surname, number;
    auto pageTop = [&] {
        // The writer already stands on its first page when painting begins, so newPage is called
        // from the second page on. Calling it for the first as well would leave an empty sheet in
        // front.
        if (pages++ > 0)
            w.newPage();
        top = 0;
        painter.drawImage(QRectF(0, 0, 700 * k, 700 * k), emblem);
        at(0, 20, QStringLiteral("T.C."), t12, width, Qt::AlignHCenter);
        at(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ"), t13, width, Qt::AlignHCenter);
        at(0, 440, city, t11, width, Qt::AlignHCenter);
        at(0, 680, QStringLiteral("Ekle - Sil Listesi"), t12, width, Qt::AlignHCenter);
        at(width - 1900, 680, QStringLiteral("Tarih:"), label);
        at(width - 1300, 680, date, value);
        at(0, 1000, QStringLiteral("ÖĞRENCİNİN"), label);
        at(1500, 1000, QStringLiteral("2012"), label);
        at(2100, 1000, QStringLiteral("GÜZ"), label);
        at(0, 1220, QStringLiteral("ADI"), label);
        at(1000, 1220, name, value, 1500);
        at(2450, 1220, surname, value, 1500);
        at(4000, 1220, QStringLiteral("OKULU"), label);
        at(4800, 1220, unitName, value, width - 4800);
        at(0, 1440, QStringLiteral("NUMARASI"), label);
        at(1000, 1440, number, value);
        at(4000, 1440, QStringLiteral("BÖLÜMÜ"), label);
        at(4800, 1440, deptName, value, width - 4800);
        at(0, 1780, QStringLiteral("TABLO 1"), label);
        line(0, 2000, width, 2000, 10);
        at(0, 2030, QStringLiteral("DERSİN KODU"), label);
        at(1050, 2030, QStringLiteral("Şube"), label);
        at(1650, 2030, QStringLiteral("DERSİN ADI"), label);
        at(4750, 2030, QStringLiteral("Kredi"), label);
        at(5400, 2030, QStringLiteral("SİL ALANI"), label);
        at(6150, 2030, QStringLiteral("Derse Kayıt Durumu"), label, width - 6150);
        line(0, 2280, width, 2280, 10);
        // Body bands start at 2380, just below the rule at 2280. Clearing `body` tells room that
        // the page holds its heading alone so far.
        cursor = 2380;
        body = false;
    };
    // Room for a band of `height`: a new page when the page holds body lines and it does not fit.
    auto room = [&](double height) {
        // A4 is about 11693 high, so lines of 430 starting at 2380 fit 21 times: the last ends at
        // 11410 and another would need 11840. The small allowance absorbs rounding. The test of
        // `body` lets a band that is too tall for a sheet be drawn there instead of leaving a page
        // with a heading and nothing else.
        if (body && cursor + height > bottom + 0.01)
            pageTop();
        // The band begins at the old cursor, so `top` must be taken before the cursor moves on.
        top = cursor;
        cursor += height;
        body = true;
    };
    auto foot = [&](const QString &adviser) {
        // The foot is kept in one piece by asking for its full height. After 13 lines the cursor
        // is at 7970, and 7970 + 4150 = 12120 does not fit, so the foot goes to a new page with
        // its own heading.
        room(4150);
        at(0, 100, QStringLiteral("TABLO 2"), label);
        // The places follow from one another: six rows of 260 from 350 end at 1910, the signatures
        // begin at 2160 and the notes at 3060. The last note starts at 3840, inside the 4150 asked
        // for. A change to the rows or their height must be weighed against that figure.
        const double t = 350, row = 260;
        at(0, t + 20, QStringLiteral("DERSİN KODU"), label);
        at(1650, t + 20, QStringLiteral("DERSİN ADI"), label);
        at(4750, t + 20, QStringLiteral("Kredi"), label);
        at(6150, t + 20, QStringLiteral("Derse Kayıt Durumu"), label, width - 6150);
        for (int i = 0; i <= 6; ++i)
            line(0, t + i * row, width, t + i * row, 6);
        for (const double x : {0.0, 1600.0, 4700.0, 6100.0, width})
            line(x, t, x, t + 6 * row, 6);
        const double sign = t + 6 * row + 250;
        at(0, sign, QStringLiteral("Tarih :"), label);
        at(0, sign + 300, QStringLiteral("Öğrencinin İmzası"), label);
        at(4000, sign, QStringLiteral("Danışmanın "), label);
        at(4000, sign + 220, QStringLiteral("Ünvanı,Adı Soyadı,İmzası"), label);
        at(4000, sign + 440, adviser.left(45), value, width - 4000);
        const double notes = sign + 900;
        at(0, notes,
           QStringLiteral("Açıklama : 1. Alınan dersler Tablo 1'de listelenmiştir. Almak istemediğiniz dersler için SİL alanına çarpı işareti koyunuz."),
           small, width, Qt::AlignLeft | Qt::TextWordWrap);
        at(0, notes + 380, QStringLiteral("2. Her iki tablodaki Derse Kayıt Durumunu kontrol ederek varsa yanlışlıkları düzeltiniz."), small, width);
        at(0, notes + 580, QStringLiteral("Derse Kayıt Durumu : [I]:İlk Defa, [D]:Devamsız,[U]:Uyg.Başarısız,[Y]:Yükseltme"), small, width);
        at(0, notes + 780, QStringLiteral("Eklemek istediğiniz dersleri Tablo 2'ye dikkatlice yazınız."), small, width);
    };

    // The students in the order of the pages, and their choices in the same order.
    const QString students = QStringLiteral(" FROM ogr.BOLUM1 B JOIN ogr.KIMLIK1 K ON K.BIRKOD = B.BIRKOD AND K.BOLKOD = B.BOLKOD");
    const QString order = QStringLiteral(" ORDER BY B.BIRKOD, B.BOLKOD, K.KAYYIL, K.SIRNUM");
    QSqlQuery q(database.connection());
    bench::bareMode(q, database);
    q.prepare(QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY") + students
              + QStringLiteral(" WHERE B.ESDBLKD = ? AND K.OGRSTA = 'K'") + order);
    q.addBindValue(code);
    q.exec();
    QSqlQuery choices(database.connection());
    bench::bareMode(choices, database);
    // The offers are joined with LEFT JOIN, so a choice without an offer in that term still gets
    // its line, without a course name and with a credit of 0.00. The course code added to the
    // order sorts the lines within a student.
    choices.prepare(QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.DNO, W.SICILNO, D.DERSAD, "
                                   "D.DERSKRE")
                    + students
                    + QStringLiteral(" JOIN ogr.WEBDERS W ON W.KAYYIL = K.KAYYIL AND W.BIRKOD = K.BIRKOD AND W.BOLKOD = K.BOLKOD AND W.SIRNUM = K.SIRNUM"
                                     " LEFT JOIN ogr.DONDERSLER1 D ON D.DBIRKOD = W.DBIRKOD AND D.DBOLKOD = W.DBOLKOD AND D.DKOD = W.DKOD"
                                     " AND D.AKTYIL = W.AKTYIL AND D.DONEM = W.DONEM"
                                     " WHERE B.ESDBLKD = ? AND K.OGRSTA = 'K' AND W.AKTYIL = ? AND W.DONEM = ?")
                    + order + QStringLiteral(", W.DBIRKOD, W.DBOLKOD, W.DKOD"));
    for (const QVariant &v : QVariantList{code, WorkingYear, WorkingTerm})
        choices.addBindValue(v);
    choices.exec();
    auto digits = [](int v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); };
    // Builds the eleven-digit number: year 2012, unit 3, department 7, sequence 15 give
    // 20120307015. Both queries put these parts in columns 0 to 3, so one function serves to
    // compare them and to look up the adviser.
    auto numberOf = [&](const QSqlQuery &r) {
        return digits(r.value(0).toInt(), 4) + digits(r.value(1).toInt(), 2) + digits(r.value(2).toInt(), 2) + digits(r.value(3).toInt(), 3);
    };
    bool more = choices.next();
    QString student;
    while (q.next()) {
        // The previous student's foot has to be drawn before the names change, because it may open
        // a new page and pageTop would then print the next student's name over it.
        if (!student.isEmpty())
            foot(staff.value(advisers.value(student)));
        student = number = numberOf(q);
        name = q.value(4).toString().trimmed().left(14);
        surname = q.value(5).toString().trimmed().left(16);
        pageTop();
        // Takes the choices while they belong to this student and stops with the cursor on the
        // first one of a later student, which waits for its turn. A student without choices gets
        // the heading and the foot. If the orders differed, a choice of a student already passed
        // would hold the cursor and the lines after it would be lost.
        for (; more && numberOf(choices) == student; more = choices.next()) {
            room(430);
            const int dno = choices.value(8).toInt();
            at(0, 20, digits(choices.value(4).toInt(), 2) + digits(choices.value(5).toInt(), 2) + digits(choices.value(6).toInt(), 3), value);
            at(1050, 20, dno != 0 ? digits(dno, 3) : QString(), value);
            at(1650, 20, choices.value(10).toString().trimmed().left(40), value, 3050);
            // A staff number missing from the hash gives an empty name, so the line keeps its
            // place and height. The name is cut to 40 characters to stay in its column.
            at(1650, 210, staff.value(choices.value(9).toString().trimmed().toLongLong()).left(40), small, 3050);
            at(4550, 20, QString::number(choices.value(11).toDouble(), 'f', 2), value, 600, Qt::AlignRight);
            usePen(10);
            painter.drawRect(QRectF(5450 * k, (top + 30) * k, 600 * k, 300 * k));
            at(5450, 60, QStringLiteral("SİL"), small, 600, Qt::AlignHCenter);
            at(6150, 20, choices.value(7).toString().trimmed().left(1), value, width - 6150, Qt::AlignHCenter);
            line(0, 420, width, 420, 4);
        }
    }
    // The loop draws a foot when the next student comes, which leaves the last student's to be
    // drawn here; a department without students has none.
    if (!student.isEmpty())
        foot(staff.value(advisers.value(student)));
    painter.end();
    return pages;
}

Sample addDropList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(2);
    const bench::ServerCpu server(database);
    db::Transaction outer(database);
    outer.begin();
    // Seeds the choices in the working year itself, since the list shows that term, and limits
    // them to the departments of this code. This happens before the measuring and is undone by the
    // rollback.
    seedChoices(database, WorkingYear, QStringLiteral("B.ESDBLKD = ?"), {code});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    int pages = 0;
    Sample s;
    if (side == Side::Bare) {
        long long drawn = 0;
        s = bench::measure(server, [&] { drawn = bareAddDropPdf(database, code, pdf); });
        pages = int(drawn);
    } else {
        Context &c = *context(database, WorkingYear);
        s = bench::measure(server, [&] {
            // The code given as SCR:BILGI, the year and the term are the same that the bare side
            // binds in its query of the choices, so both lists cover the same students.
            const report::Values v{{QStringLiteral("SEC:SECIM"), QStringLiteral("Bölüm Kodu")}, {QStringLiteral("SCR:BILGI"), code},
                                   {QStringLiteral("SCR:AKTYIL"), WorkingYear}, {QStringLiteral("SCR:YARIYIL"), WorkingTerm},
                                   {QStringLiteral("SCR:OGRSNF"), 0}, {QStringLiteral("SCR:KAYYIL"), 0}};
            // As the window makes it: the preview's document, printed to a file.
            const report::Document doc = report::buildReport(c, enrolment::eklesilDef(), v);
            // The page count is read from the finished document; building the report and writing
            // the PDF are both inside the measured block, as reading and drawing are on the bare
            // side.
            pages = doc.pageCount();
            doc.writePdf(pdf);
        });
        Context::install(nullptr);
    }
    outer.rollback();
    *note = QStringLiteral("%1 pages of %2, %3 kB").arg(pages).arg(code).arg(QFileInfo(pdf).size() / 1024);
    return s;
}

Sample registrationForm(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // Joins unit and department in two digits each, so 3 and 7 give "0307". The program's report
    // takes this text, while the bare query binds the two numbers separately.
    const QString bbkk = QStringLiteral("%1%2").arg(p.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(p.value(1).toInt(), 2, 10, QLatin1Char('0'));
    const bench::ServerCpu server(database);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    int pages = 0;
    Sample s;
    if (side == Side::Bare) {
        // The SELECT list keeps the order plainPdf expects, and the ORDER BY puts the rows of one
        // student together, without which a student would be spread over several pages. Nothing is
        // seeded, as the form shows course rows that the generated data already holds.
        s = plainPdf(database, server,
                     QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY, D.DBIRKOD, D.DBOLKOD, D.DKOD, O.DERSAD, D.ILKDUR, O.DERSKRE"
                                    " FROM ogr.KIMLIK1 K JOIN ogr.DERSALMA1 D ON D.KAYYIL = K.KAYYIL AND D.BIRKOD = K.BIRKOD AND D.BOLKOD = K.BOLKOD"
                                    " AND D.SIRNUM = K.SIRNUM"
                                    " LEFT JOIN ogr.DONDERSLER1 O ON O.DBIRKOD = D.DBIRKOD AND O.DBOLKOD = D.DBOLKOD AND O.DKOD = D.DKOD"
                                    " AND O.AKTYIL = D.AKTYIL AND O.DONEM = D.DONEM"
                                    " WHERE K.BIRKOD = ? AND K.BOLKOD = ? AND K.OGRSTA = 'K' AND D.AKTYIL = ? AND D.DONEM = ?"
                                    " ORDER BY K.KAYYIL, K.SIRNUM, D.DBIRKOD, D.DBOLKOD, D.DKOD"),
                     {p.value(0).toInt(), p.value(1).toInt(), WorkingYear, WorkingTerm}, pdf,
                     {QStringLiteral("Toplam Kredi"), QStringLiteral("Öğrencinin Adı, Soyadı ve İmzası"), QStringLiteral("DANIŞMANIN:")}, &pages);
    } else {
        Context &c = *context(database, WorkingYear);
        s = bench::measure(server, [&] {
            const report::Values v{{QStringLiteral("SEC:SECIM"), QStringLiteral("Bölüm Kodu")}, {QStringLiteral("SCR:BILGI"), bbkk},
                                   {QStringLiteral("SCR:AKTYIL"), WorkingYear}, {QStringLiteral("SCR:DONEM"), WorkingTerm},
                                   {QStringLiteral("SCR:OGRSNF"), 0}};
            const report::Document doc = report::buildReport(c, enrolment::dersaldkDef(), v);
            pages = doc.pageCount();
            doc.writePdf(pdf);
        });
        Context::install(nullptr);
    }
    *note = QStringLiteral("%1 pages of %2, %3 kB").arg(pages).arg(bbkk).arg(QFileInfo(pdf).size() / 1024);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // The function before the measuring one in each entry picks the parameters from the generated
    // data, and its list arrives there as `p`. The last two entries share department500, so the
    // list and the form are measured on the same department.
    const QList<bench::Path> paths = {
        {QStringLiteral("webtransfer"), QStringLiteral("web choices of the largest unit into course rows"), 2, largestUnit, webTransfer,
         QStringLiteral("the same grouped screen of the choices (counter, flagged, stored twice), flagged ones read and checked; one INSERT ... SELECT")},
        {QStringLiteral("newcourses"), QStringLiteral("a course to the largest intake of first-year students"), 2, largestIntake, newCourses,
         QStringLiteral("the same rows inserted set-wise, one transaction")},
        {QStringLiteral("adddrop"), QStringLiteral("add/drop list of a department of about 500, as PDF"), 3, department500, addDropList,
         QStringLiteral("names, staff, advisers; students, their choices with offers; same pages in a QPdfWriter loop of glyph runs")},
        {QStringLiteral("regform"), QStringLiteral("course registration form of a department of about 500, as PDF"), 3, department500, registrationForm,
         QStringLiteral("one read of the same rows; QPdfWriter loop of glyph runs, same texts")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
