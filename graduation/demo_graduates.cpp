/*
 * Fills the graduate tables by preparing students in the student tables and handing each one to
 * students::moveStudent. Both entry functions do nothing once ogr.MEZUNKIM1 holds rows, so
 * whichever runs first decides its content. Writes go through a Writer, whose status turns the
 * later ones into no-ops after a failure. addDemoGraduates makes its shifted copies before it
 * selects whom to move, and sets diploma numbers, grades and graduate-school rows last, because
 * those work on rows that the move has written. addBenchGraduates makes its twins with two bulk
 * inserts and then moves them one by one.
 */
#include "graduation/demo_graduates.h"

#include "context.h"
#include "keys/keys.h"
#include "medical/demo_medical.h"
#include "students/graduatemove.h"

#include <QDateTime>

namespace ogris::graduation {

namespace {


// Carries the first error through a long run of statements: once st is not ok, exec and insert do
// nothing and the readers return empty lists. Callers can therefore issue a whole sequence and
// test ok() at the end. The database is held by reference and must outlive the Writer.
struct Writer {
    db::Database &db;
    db::Status st;

    bool ok() const { return st.ok(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (ok())
            st = db.exec(sql, binds);
    }
    void insert(const db::Record &r)
    {
        if (ok())
            st = db.insert(r);
    }
    // Reads the whole result before returning, so no cursor of its own is open when the caller
    // goes on to change the same tables. An empty list means either no rows or an error; ok()
    // tells which.
    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {})
    {
        QList<QVariantList> out;
        if (!ok())
            return out;
        db::Cursor cur = db.query(sql, binds);
        db::Status s;
        while ((s = cur.next()).ok()) {
            QVariantList row;
            for (int i = 0; i < cur.columnCount(); ++i)
                row << cur.value(i);
            out << row;
        }
        // The loop ends on a status that is not ok even after a complete read. NoMoreRows is that
        // normal end and stays out of st, otherwise every successful read would block the
        // statements after it.
        if (s.code != db::NoMoreRows)
            st = s;
        return out;
    }
    // Every row of `table` selected by `where`, as records.
    QList<db::Record> records(const QString &table, const QString &where, const QVariantList &binds)
    {
        QList<db::Record> out;
        if (!ok())
            return out;
        db::Cursor cur = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), binds);
        db::Record r(db.table(table));
        db::Status s;
        while ((s = cur.next(r)).ok())
            out << r;
        if (s.code != db::NoMoreRows)
            st = s;
        return out;
    }
};

// Closes a WHERE clause with the placeholders of a student number. Binds go by position, so values
// for a SET come first and n.binds() last.
const QString ofNumber = StudentNumber::condition();

// Expects KAYYIL, BIRKOD, BOLKOD and SIRNUM as the first four columns, in that order; further
// columns such as OGRSTA in row[4] are ignored.
StudentNumber numberOf(const QVariantList &row)
{
    return {row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt()};
}

// A copy of a student under another number, every year moved by `shift` (identity row,
// course rows with their term offers, graduate-school record), with its own graduation date.
void copyStudent(Writer &w, const StudentNumber &from, const StudentNumber &to, int shift, const QDate &graduated)
{
    for (db::Record r : w.records(QStringLiteral("ogr.KIMLIK1"), ofNumber, from.binds())) {
        to.into(r);
        // The copy is a different person, so the identity number is emptied instead of being
        // shared with the original. addYears falls back to the last valid day: 29/02/1988 moved by
        // -7 becomes 28/02/1981.
        r.set(QStringLiteral("OGRSTA"), QStringLiteral("M")).set(QStringLiteral("MEZTAR"), graduated)
            .set(QStringLiteral("KAYTAR"), r.date(QStringLiteral("KAYTAR")).addYears(shift))
            .set(QStringLiteral("DOGTAR"), r.date(QStringLiteral("DOGTAR")).addYears(shift))
            .set(QStringLiteral("TCKIMLIKNO"), QString());
        w.insert(r);
    }
    for (db::Record r : w.records(QStringLiteral("ogr.ENSTITU1"), ofNumber, from.binds())) {
        to.into(r);
        w.insert(r);
    }
    for (db::Record r : w.records(QStringLiteral("ogr.DERSALMA1"), ofNumber, from.binds())) {
        const int year = int(r.integer(QStringLiteral("AKTYIL")));
        // The term offer of the moved year, copied from the original one when missing.
        db::Record offer(w.db.table(QStringLiteral("ogr.DONDERSLER1")));
        for (const char *c : {"DBIRKOD", "DBOLKOD", "DKOD", "DONEM"})
            offer.set(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
        // The moved year is looked up first because an earlier copy may have brought the same
        // offer along. With a shift of -7, an offer of 2010 is sought under 2003; if missing, the
        // year goes back to 2010 to load the row and then to 2003 again to insert it. When the
        // original year has no offer either, the course row is still written.
        offer.set(QStringLiteral("AKTYIL"), year + shift);
        if (w.ok() && w.db.get(offer).code == db::RecordNotFound) {
            offer.set(QStringLiteral("AKTYIL"), year);
            if (w.db.get(offer).ok()) {
                offer.set(QStringLiteral("AKTYIL"), year + shift);
                w.insert(offer);
            }
        }
        to.into(r);
        r.set(QStringLiteral("AKTYIL"), year + shift).set(QStringLiteral("KAYITTAR"), r.date(QStringLiteral("KAYITTAR")).addYears(shift));
        w.insert(r);
    }
}

// The graduate-school tables of a moved graduate: course rows with a four-part code
// (sub-division 01), the term offers and the catalogue rows they name.
void instituteRows(Writer &w, const StudentNumber &n)
{
    // Reads the graduate course rows, so the student must already have been moved. Columns are
    // matched by name, and those found in just one of the two tables are left alone.
    for (const db::Record &m : w.records(QStringLiteral("ogr.MEZUNNOT1"), ofNumber, n.binds())) {
        db::Record e(w.db.table(QStringLiteral("ogr.EMEZUNNOT1")));
        for (const db::Column &col : e.table()->columns)
            if (m.table()->columnIndex(col.name) >= 0)
                e.set(col.name, m.value(col.name));
        e.set(QStringLiteral("DALTKOD"), 1);
        w.insert(e);

        db::Record offer(w.db.table(QStringLiteral("ogr.DONDERSLER1")));
        for (const char *c : {"DBIRKOD", "DBOLKOD", "DKOD", "AKTYIL", "DONEM"})
            offer.set(QString::fromLatin1(c), m.value(QString::fromLatin1(c)));
        db::Record eoffer(w.db.table(QStringLiteral("ogr.EDONDERSLER1")));
        for (const char *c : {"DBIRKOD", "DBOLKOD", "DKOD", "AKTYIL", "DONEM"})
            eoffer.set(QString::fromLatin1(c), m.value(QString::fromLatin1(c)));
        eoffer.set(QStringLiteral("DALTKOD"), 1);
        // Graduates who took the same course in the same term share one offer, so it is inserted
        // for the first of them and found for the others. DALTKOD is left out of the column copy
        // to keep the 1 set above.
        if (w.ok() && w.db.get(eoffer).code == db::RecordNotFound && w.db.get(offer).ok()) {
            for (const db::Column &col : eoffer.table()->columns)
                if (offer.table()->columnIndex(col.name) >= 0 && col.name != QLatin1String("DALTKOD"))
                    eoffer.set(col.name, offer.value(col.name));
            // An offer without ECTS gets twice its credit: DERSKRE 3 gives ECTS 6.
            if (eoffer.decimal(QStringLiteral("ECTS")).isZero())
                eoffer.set(QStringLiteral("ECTS"), QVariant::fromValue(offer.decimal(QStringLiteral("DERSKRE")) * Decimal(2)));
            w.insert(eoffer);
        }
        db::Record course(w.db.table(QStringLiteral("ogr.EDERSLER1")));
        for (const char *c : {"DBIRKOD", "DBOLKOD", "DKOD"})
            course.set(QString::fromLatin1(c), m.value(QString::fromLatin1(c)));
        course.set(QStringLiteral("DALTKOD"), 1);
        // The catalogue key has neither year nor term, so a course taken in several years still
        // gets a single row here.
        if (w.ok() && w.db.get(course).code == db::RecordNotFound) {
            course.set(QStringLiteral("DERSAD"), offer.text(QStringLiteral("DERSAD")))
                .set(QStringLiteral("INGDERSAD"), offer.text(QStringLiteral("INGDERSAD"))).set(QStringLiteral("TIPI"), 1);
            w.insert(course);
        }
    }
}

} // namespace

db::Status addDemoGraduates(db::Database &db)
{
    Writer w{db, {}};
    // If the count itself fails, the empty result reads as 0 and the run goes on, but with st set
    // the later steps do nothing and the error is returned before the numbering.
    if (w.rows(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1")).value(0).value(0).toInt() > 0)
        return w.st;

    Context c;
    c.db = &db;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("OPERATOR");
    c.kul.STATU = QStringLiteral("00");
    const students::MoveSpec forward = students::graduationMove(students::MoveDirection::ToGraduates);
    // True when the student was really moved, which decides whether the number enters the lists
    // used below. Failed is stored in w.st and stops the run; any other outcome without a move
    // just skips the student. A failure whose status is ok is turned into an error built from the
    // service's messages, so it cannot pass as success.
    auto move = [&](const StudentNumber &n) {
        if (!w.ok())
            return false;
        const students::MoveResult r = students::moveStudent(c, forward, n);
        if (r.outcome == students::MoveResult::Failed)
            w.st = r.status.ok() ? db::Status::error(db::DriverError, r.messages.join(QLatin1Char('\n'))) : r.status;
        return r.moved();
    };

    // Four graduates of 2005 made from graduates of one department, their years moved back
    // seven years: graduated before 13/09/2005, between the two cut-offs, on the day
    // before and on 26/12/2005.
    const QList<QVariantList> first = w.rows(
        QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA = 'M' AND KAYYIL = 2008 AND BIRKOD BETWEEN 2 AND 50 "
                       "ORDER BY BIRKOD, BOLKOD, SIRNUM"));
    const QDate dates[] = {QDate(2005, 6, 30), QDate(2005, 10, 14), QDate(2005, 12, 25), QDate(2005, 12, 26)};
    // Entry year 2008 less 7 gives 2001, and the serials 900 to 903 mark the copies for the
    // selection below. With fewer than four source graduates, fewer copies are made.
    for (int i = 0; i < 4 && i < first.size(); ++i) {
        const StudentNumber from = numberOf(first[i]);
        copyStudent(w, from, {2001, from.BIRKOD, from.BOLKOD, 900 + i}, -7, dates[i]);
    }
    // A graduate-school graduate who entered in 2014 (a master's graduate of 2008, six years on).
    const QList<QVariantList> institute = w.rows(
        QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, HAZIRLIK FROM ogr.KIMLIK1 WHERE OGRSTA = 'M' AND BIRKOD > 50 "
                       "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    if (!institute.isEmpty()) {
        const StudentNumber from = numberOf(institute.first());
        // The new entry year is fixed at 2014, so the shift of 6 belongs to a source who entered
        // in 2008; the two numbers have to change together.
        copyStudent(w, from, {2014, from.BIRKOD, from.BOLKOD, 900}, 6, QDate(2016, 6, 30));
    }

    // Graduates and leavers of every department: the first three graduates and the first
    // deregistered and left student of each, graduate schools' levels included.
    const QList<QVariantList> leaving = w.rows(QStringLiteral(
        "SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRSTA FROM ogr.KIMLIK1 WHERE OGRSTA IN ('M', 'S', 'A') AND BIRKOD > 1 "
        "ORDER BY BIRKOD, BOLKOD, OGRSTA, KAYYIL, SIRNUM"));
    QHash<QString, int> taken;
    QList<StudentNumber> graduates, institutes;
    for (const QVariantList &row : leaving) {
        const StudentNumber n = numberOf(row);
        const QString status = row[4].toString().trimmed();
        const QString group = QStringLiteral("%1/%2/%3").arg(n.BIRKOD).arg(n.BOLKOD).arg(status);
        const bool special = n.SIRNUM >= 900 && (n.KAYYIL == 2001 || n.KAYYIL == 2014);
        // The quota is kept per department and status, for example under "2/1/M". The shifted
        // copies pass even when it is full, but they count towards it, so they can take places
        // from the ordinary graduates of their department.
        if (!special && taken.value(group) >= (status == QLatin1String("M") ? 3 : 1))
            continue;
        // Counted before the move, so a student the service does not move still uses up a place.
        taken[group] += 1;
        if (!move(n))
            continue;
        if (status == QLatin1String("M"))
            (n.BIRKOD > 50 ? institutes : graduates) << n;
    }
    // Two of the medical demo students who finished every phase graduate: the one of the
    // old system (every year before 2009) in 2009, the one whose last phases came after
    // the change in 2012. Their committee and course grades move with them.
    const QHash<int, QDate> medicalGraduation = {{2003, QDate(2009, 6, 30)}, {2004, QDate(2012, 6, 29)}};
    for (const medical::DemoMedicalStudent &s : medical::demoMedicalStudents()) {
        if (!medicalGraduation.contains(s.KAYYIL) || s.phase != 6)
            continue;
        const StudentNumber n{s.KAYYIL, 1, 1, s.SIRNUM};
        // Unit 1 is outside the selection above, which takes students already marked 'M'. These
        // two get the status and the date first, so that the move meets them in the same state.
        w.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'M', MEZTAR = ? WHERE ") + ofNumber,
               QVariantList{medicalGraduation.value(s.KAYYIL)} + n.binds());
        if (move(n))
            graduates << n;
    }
    if (!w.ok())
        return w.st;

    // Diploma numbers of the graduates, a stored grade on two of them, sub-programmes in
    // the first department.
    int serial = 0;
    // The serial runs on across years and units, undergraduates first: entry year 2008 with serial
    // 12 gives "2012/00012". Leavers with status 'S' or 'A' are in neither list and get no number.
    for (const StudentNumber &n : graduates + institutes)
        w.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET DIPNO = ? WHERE ") + ofNumber,
               QVariantList{QStringLiteral("%1/%2").arg(n.KAYYIL + 4).arg(++serial, 5, 10, QLatin1Char('0'))} + n.binds());
    if (graduates.size() > 6) {
        w.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET MNOT = ? WHERE ") + ofNumber, QVariantList{QStringLiteral("3.5")} + graduates[5].binds());
        w.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET MNOT = ? WHERE ") + ofNumber, QVariantList{QStringLiteral("85")} + graduates[6].binds());
    }
    // Alternates 1, 2, 1, 2 and stops at the first graduate of another department. This relies on
    // the list being in department order, with the medical graduates appended at the end.
    for (int i = 0; i < graduates.size() && graduates[i].BIRKOD == graduates.first().BIRKOD && graduates[i].BOLKOD == graduates.first().BOLKOD; ++i)
        w.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET OKULNO = ? WHERE ") + ofNumber, QVariantList{1 + i % 2} + graduates[i].binds());

    // Graduate-school course rows in the graduate-school tables; the last graduate of each
    // level keeps none, so that the record's grade is printed.
    for (int i = 0; i < institutes.size(); ++i) {
        // Takes indexes 2, 5, 8 and so on: these get a stored grade in place of course rows.
        if (i % 3 == 2) {
            w.exec(QStringLiteral("UPDATE ogr.ENSTITU1 SET MNOT = ? WHERE ") + ofNumber, QVariantList{QStringLiteral("3.72")} + institutes[i].binds());
            continue;
        }
        instituteRows(w, institutes[i]);
    }
    return w.st;
}

db::Status addBenchGraduates(db::Database &db)
{
    Writer w{db, {}};
    if (w.rows(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1")).value(0).value(0).toInt() > 0)
        return w.st;
    const QVariantList span = w.rows(QStringLiteral("SELECT MIN(KAYYIL), MAX(KAYYIL) FROM ogr.KIMLIK1")).value(0);
    // MIN and MAX over an empty table still return one row, holding nulls, so the null test is
    // what catches a database without students.
    if (!w.ok() || span.size() < 2 || span[0].isNull())
        return w.st;
    const int first = span[0].toInt();
    // The full width of the entry years, so that twins never meet an existing number: for 2005 to
    // 2012 it is 8, and the twins enter in 1997 to 2004.
    const int shift = span[1].toInt() - first + 1;

    // The twins: identity rows without an identity number (it stays unique) and course rows.
    auto columns = [&](const QString &table, const QString &alias, QStringList *exprs) {
        // Builds the column list and the SELECT expressions in one pass, so they match position by
        // position. exprs is appended to and must be empty on entry. The KAYYIL expression holds a
        // placeholder that precedes those of the WHERE clause, hence the bind order shift, first.
        QStringList names;
        for (const db::Column &col : db.table(table)->columns) {
            names << col.dbName;
            *exprs << (col.name == QLatin1String("KAYYIL")       ? QStringLiteral("%1.KAYYIL - ?").arg(alias)
                       : col.name == QLatin1String("TCKIMLIKNO") ? QStringLiteral("NULL")
                                                                 : alias + QLatin1Char('.') + col.dbName);
        }
        return names.join(QStringLiteral(", "));
    };
    // The lower bound matters for the second insert: by then the twins are in ogr.KIMLIK1 too, and
    // it keeps the join on the original students.
    const QString graduates = QStringLiteral("k.OGRSTA = 'M' AND k.BIRKOD > 1 AND k.KAYYIL >= ?");
    QStringList exprs;
    const QString identity = columns(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("k"), &exprs);
    w.exec(QStringLiteral("INSERT INTO ogr.KIMLIK1 (%1) SELECT %2 FROM ogr.KIMLIK1 k WHERE %3").arg(identity, exprs.join(QStringLiteral(", ")), graduates),
           {shift, first});
    exprs.clear();
    const QString course = columns(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("d"), &exprs);
    w.exec(QStringLiteral("INSERT INTO ogr.DERSALMA1 (%1) SELECT %2 FROM ogr.DERSALMA1 d JOIN ogr.KIMLIK1 k ON k.KAYYIL = d.KAYYIL "
                          "AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD AND k.SIRNUM = d.SIRNUM WHERE %3")
               .arg(course, exprs.join(QStringLiteral(", ")), graduates),
           {shift, first});
    if (!w.ok())
        return w.st;
    // Refreshes the planner's statistics after the bulk inserts, so that the many lookups of the
    // moves are not planned on the old table sizes.
    if (db.engine() == db::Engine::PostgreSQL)
        w.exec(QStringLiteral("ANALYZE ogr.KIMLIK1, ogr.DERSALMA1"));

    // Each twin graduates through the move service, one transaction per student.
    Context c;
    c.db = &db;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("OPERATOR");
    c.kul.STATU = QStringLiteral("00");
    const students::MoveSpec forward = students::graduationMove(students::MoveDirection::ToGraduates);
    // first was the smallest entry year before the inserts, so anything below it is a twin. The
    // list is read completely before the first move.
    for (const QVariantList &row : w.rows(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE KAYYIL < ? "
                                                         "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                                          {first})) {
        const students::MoveResult r = students::moveStudent(c, forward, numberOf(row));
        if (r.outcome == students::MoveResult::Failed)
            return r.status.ok() ? db::Status::error(db::DriverError, r.messages.join(QLatin1Char('\n'))) : r.status;
    }
    return w.st;
}

} // namespace ogris::graduation
