/*
 * Works out a student's credit sum, point sum and averages for a term from the course rows, and
 * keeps them as one row per student and term in ogr.gano. Reads prefer the stored row and fall
 * back to computing without storing. There are two routes: one student at a time, where building a
 * list entry also writes the term's row, and set-wise, where histories are turned into term rows
 * that are then stored in batches. Both routes share the same summing rules and the same
 * row-filling code, and their writes run inside transactions.
 */
#include "grading/termgpa.h"

#include "grading/average.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gpa.h"
#include "grading/groupstore.h"
#include "interaction.h"
#include "lookups.h"
#include "engine/spooledlist.h"

#include <QSet>
#include <QVarLengthArray>

namespace ogris::grading {

namespace {

const QString ganoTable = QStringLiteral("ogr.gano");

// Trimmed before comparing, so trailing blanks in the stored code do not matter.
bool isArticle44Type(const QString &kaysek) { return rtrim(kaysek) == QLatin1String("8"); }

// Sets the whole key of a GPA row. It is separate from ganoKey because an insert starts from a
// fresh blank record, which has to be given its key again.
void setGanoKey(db::Record &r, int year, int term, const StudentNumber &s)
{
    r.set(QStringLiteral("AKTYIL"), year)
        .set(QStringLiteral("DONEM"), term)
        .set(QStringLiteral("KAYYIL"), s.KAYYIL)
        .set(QStringLiteral("BIRKOD"), s.BIRKOD)
        .set(QStringLiteral("BOLKOD"), s.BOLKOD)
        .set(QStringLiteral("SIRNUM"), s.SIRNUM);
}

db::Record ganoKey(Context &c, int year, int term, const StudentNumber &s)
{
    db::Record r(c.db->table(ganoTable));
    setGanoKey(r, year, term, s);
    return r;
}

void setDecimal(db::Record &r, const char *column, const Decimal &v) { r.set(QString::fromLatin1(column), QVariant::fromValue(v)); }

GanoValues valuesOf(const db::Record &r)
{
    // The braces fill GanoValues by position, so this order has to follow the order of its fields.
    return {r.decimal(QStringLiteral("KRETOP")), r.decimal(QStringLiteral("AOTOP")), r.decimal(QStringLiteral("DGANO")),
            r.decimal(QStringLiteral("AGANO")), r.decimal(QStringLiteral("MGANO"))};
}

// Runs `write` (which answers the message of its failure, or nothing) in one transaction,
// joining the caller's. A failure is rolled back and shown; its message is answered.
QString inTransaction(Context &c, const std::function<QString()> &write)
{
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    QString message;
    // `write` runs only once the transaction has begun. An empty message means success, so a write
    // that fails must answer a non-empty text or its work would be committed.
    if (st.ok()) {
        message = write();
        if (message.isEmpty()) {
            // A failed commit is treated like a failed write: it gets a message from the status
            // and goes on to the rollback.
            if ((st = tx.commit()).ok())
                return {};
            message = QStringLiteral("%1 (%2)").arg(st.text).arg(st.code);
        }
    } else {
        message = QStringLiteral("%1 (%2)").arg(st.text).arg(st.code);
    }
    // Reached by each kind of failure: begin, write or commit.
    tx.rollback();
    ui().message(message);
    return message;
}

} // namespace

namespace {

// Credits and points of one term's course rows that count.
struct TermSums {
    Decimal credits;
    Decimal points;

    // Adds one course row unless one of the three exclusions applies. An excluded row adds neither
    // credit nor points, so it cannot pull the average down.
    void add(const CourseAttempt &a, bool article44)
    {
        if (a.ILKDUR == QLatin1String("A"))
            return;
        // Courses numbered 8xx are left out unless they belong to unit 15.
        if (a.ders.DBIRKOD != 15 && a.ders.isEightHundred())
            return;
        if (a.ders.DBIRKOD == 99)
            return;
        // The credit is rounded once and used in both sums, so that divisor and weights agree.
        const Decimal credit = a.DERSKRE.rounded(2);
        // The article 44 grade is taken only when the student falls under the article and this row
        // carries such a grade; otherwise the effective attempt's 4-point grade counts.
        const Decimal grade = article44 && a.article44.present ? a.article44.four : a.effective().GECNOT4;
        credits += credit;
        points += credit * grade;
    }
    // AOTOP is the rounded point sum, while DGANO divides the unrounded points. Credits 3 and 4
    // with grades 3.50 and 2.00 give 7 credits and 18.5 points, hence a DGANO of about 2.64. AGANO
    // and MGANO are not set here, as they need other terms.
    GanoValues values() const
    {
        GanoValues v;
        v.KRETOP = credits;
        v.AOTOP = roundAverage(points);
        v.DGANO = average(points, credits);
        return v;
    }
};

} // namespace

// Does not look at the term of a row: the caller must pass the rows of a single term.
GanoValues termValues(const QVector<CourseAttempt> &rowsOfTerm, bool article44)
{
    TermSums sums;
    for (const CourseAttempt &a : rowsOfTerm)
        sums.add(a, article44);
    return sums.values();
}

GanoValues GANODNM(Context &c, int year, int term, const StudentNumber &ogr, const QString &kaysek, bool *written)
{
    // Cleared first, so that the early return after a failed read also reports that nothing was
    // stored.
    if (written)
        *written = false;
    StudentHistory h;
    if (!loadHistory(c, ogr, {CourseRows::Main, HistoryRange::ofTerm(year, term), isArticle44Type(kaysek)}, &h).ok())
        return {};
    // These values are returned even when the write below fails; only `written` tells the two
    // cases apart.
    const GanoValues v = termValues(h.rows, isArticle44Type(kaysek));
    const QString tail = QStringLiteral("%1-%2").arg(year).arg(term);
    const QString failure = inTransaction(c, [&]() -> QString {
        db::Record r = ganoKey(c, year, term, ogr);
        const db::Status found = c.db->get(r);
        // Only RecordNotFound may lead to an insert. Taking another read error for a missing row
        // would try to add a row that may already exist.
        if (!found.ok() && found.code != db::RecordNotFound)
            return ogr.text() + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..****") + tail;
        const bool add = !found.ok();
        if (add) {
            // The blank record replaces the one used for the lookup, key included, so the key is
            // set again.
            r = blankRecord(*c.db, ganoTable);
            setGanoKey(r, year, term, ogr);
        }
        // Only the term's own figures are changed. An existing row keeps its AGANO and MGANO,
        // which GANOHSP2 relies on.
        setDecimal(r, "KRETOP", v.KRETOP);
        setDecimal(r, "AOTOP", v.AOTOP);
        setDecimal(r, "DGANO", v.DGANO);
        r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"), logText(c, QStringLiteral("GANO(GANODNM)"))));
        if (add)
            return c.db->insert(r).ok() ? QString() : ogr.text() + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI YAPILAMADI../////") + tail;
        return c.db->update(r).ok() ? QString() : ogr.text() + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..****") + tail;
    });
    if (written)
        *written = failure.isEmpty();
    return v;
}

// ------------------------------------------------------------------ GPA lists

GpaListEntry GpaListBuilder::GANOHSP(Context &c, const Decimal &say, const QString &ogrno, const QString &previousOgrno, int year,
                                     int term)
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    // Computing the entry also stores the term's row through GANODNM. If that write fails,
    // inTransaction shows the message and the entry still carries the computed values.
    const GanoValues v = GANODNM(c, year, term, s, rtrim(kaysekbul(c, ogrno)));
    GpaListEntry e;
    e.SAY = say;
    e.AKTYIL = year;
    e.DONEM = term;
    e.OGR_NUM = ogrno;
    e.KAYYIL = s.KAYYIL;
    e.BIRKOD = s.BIRKOD;
    e.BOLKOD = s.BOLKOD;
    e.SIRNUM = s.SIRNUM;
    e.KRETOP = v.KRETOP;
    e.AOTOP = v.AOTOP;
    e.DGANO = v.DGANO;
    e.MGANO = OGRGANO(c, ogrno, GpaMode::UpToTerm, year, term).average;
    // KUMKRE and KUMPUAN carry over between calls, so the caller has to pass one student's terms
    // one after another, oldest first, with the number of the preceding call. A different number
    // starts the sums afresh. With 20 credits and 50 points, then 10 credits and 40 points, AGANO
    // is 2.50 and then 90 / 30 = 3.00.
    if (rtrim(ogrno) == rtrim(previousOgrno)) {
        KUMKRE += e.KRETOP;
        KUMPUAN += e.AOTOP;
    } else {
        KUMKRE = e.KRETOP;
        KUMPUAN = e.AOTOP;
    }
    e.AGANO = average(KUMPUAN, KUMKRE);
    return e;
}

GpaListEntry GpaListBuilder::GANOHSP2(Context &c, const Decimal &say, const QString &ogrno, const QString &previousOgrno, int year,
                                      int term)
{
    GpaListEntry e = GANOHSP(c, say, ogrno, previousOgrno, year, term);
    // Read after GANOHSP has written the term row, yet AGANO is still the earlier stored value,
    // because that write leaves the column alone. VAGANO therefore holds the stored average beside
    // the newly computed one. Without a readable row it keeps its default.
    db::Record r = ganoKey(c, year, term, StudentNumber::fromTextLenient(ogrno));
    if (c.db->get(r).ok())
        e.VAGANO = r.decimal(QStringLiteral("AGANO"));
    return e;
}

// Both statements are set up once and serve a whole run; the change statement covers the columns
// outside the key.
GpaRowWriter::GpaRowWriter(db::Database &db)
    : add(db, db::RowUpdate::Insert, ganoTable), change(db, ganoTable, db::RowUpdate::columnsOutsideKey(db, ganoTable), {})
{
}

namespace {

// The row GANOKYDT writes of an entry: `r` is the stored row (read by key or ahead), or its
// key alone when `add`.
void fillGpaRow(Context &c, const GpaListEntry &e, const QString &callerLabel, const QString &path, bool add, db::Record &r)
{
    const QString user = rtrim(c.kul.USERNAME);
    // A new row notes the day and its creator as "G" plus the user name; an existing row keeps its
    // TARIH.
    if (add) {
        r = blankRecord(*c.db, ganoTable);
        setGanoKey(r, e.AKTYIL, e.DONEM, StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM});
        r.set(QStringLiteral("TARIH"), c.clock.today());
        r.set(QStringLiteral("USR"), fitColumn(r, QStringLiteral("USR"), QStringLiteral("G") + user));
    } else {
        const QString old = r.text(QStringLiteral("USR"));
        // Everything from the first "&" on is replaced, so the creator stays and only the latest
        // change is noted. "Gu1" changed by u2 becomes "Gu1&u2&day&label", and a later change by
        // u3 gives "Gu1&u3&day&label" instead of growing the text.
        const qsizetype amp = old.indexOf(QLatin1Char('&'));
        const QString kept = amp >= 0 ? old.left(amp) : old;
        r.set(QStringLiteral("USR"), fitColumn(r, QStringLiteral("USR"),
                                               kept + QLatin1Char('&') + user + QLatin1Char('&') + todayText(c) + QLatin1Char('&') + rtrim(callerLabel)));
    }
    // Unlike GANODNM, this overwrites all five figures, so the entry must have its AGANO and MGANO
    // filled in before it gets here.
    setDecimal(r, "KRETOP", e.KRETOP);
    setDecimal(r, "AOTOP", e.AOTOP);
    setDecimal(r, "DGANO", e.DGANO);
    setDecimal(r, "AGANO", e.AGANO);
    setDecimal(r, "MGANO", e.MGANO);
    r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"), logText(c, path)));
}

} // namespace

// Builds the row without touching the database for a stored copy: an invalid `existing` means that
// no row is stored, and `*add` tells the caller to insert.
db::Record gpaRowOf(Context &c, const GpaListEntry &e, const QString &callerLabel, const QString &path, const db::Record &existing, bool *add)
{
    *add = !existing.isValid();
    db::Record r;
    if (!*add) {
        // A row read ahead for the whole run may since have been rewritten by this run or an
        // earlier step of the window; its values are worked out again from the course rows,
        // nothing typed, so it is written by its key.
        r = existing;
        r.forgetValuesAsRead();
    }
    fillGpaRow(c, e, callerLabel, path, *add, r);
    return r;
}

// The GANOKYDT write of one entry inside the caller's transaction; the message on failure.
QString writeGpaEntry(Context &c, const GpaListEntry &e, const QString &callerLabel, const QString &path, const db::Record *existing,
                      bool *gone, GpaRowWriter *writer)
{
    // `gone` separates a row that vanished or changed under the caller from other failures. It is
    // cleared at once, so each return leaves it defined.
    if (gone)
        *gone = false;
    bool add;
    db::Record r;
    // A null pointer means "not looked up yet" and leads to a read by key. A pointer to an invalid
    // record means "looked up, none there" and leads straight to an insert.
    if (existing) {
        r = gpaRowOf(c, e, callerLabel, path, *existing, &add);
    } else {
        r = ganoKey(c, e.AKTYIL, e.DONEM, StudentNumber{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM});
        const db::Status found = c.db->get(r);
        if (!found.ok() && found.code != db::RecordNotFound)
            return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..(GANOKYDT)");
        add = !found.ok();
        fillGpaRow(c, e, callerLabel, path, add, r);
    }
    // The run's statements are used only with a row read ahead; a row read by key just above goes
    // through the database object's own insert or update.
    if (writer && existing) {
        // A row read ahead (or none): through the run's statements.
        bool written = false, missing = false;
        // A statement can succeed without writing a row, so both the status and `written` must
        // hold before this counts as stored.
        const db::Status st = (add ? writer->add : writer->change).write(r, &written, &missing);
        if (st.ok() && written)
            return {};
        if (add)
            return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI YAPILAMADI..(GANOKYDT)");
        // Set only when the update itself ran and found no row; a failed statement says nothing
        // about whether the row exists.
        if (gone)
            *gone = st.ok() && missing;
        return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..(GANOKYDT)");
    }
    if (add)
        return c.db->insert(r).ok() ? QString() : e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI YAPILAMADI..(GANOKYDT)");
    const db::Status st = c.db->update(r);
    if (st.ok())
        return {};
    // Here the update reports a missing row and a row changed since it was read as status codes,
    // and both count as gone.
    if (gone)
        *gone = st.code == db::RecordNotFound || st.code == db::RowChanged;
    return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..(GANOKYDT)");
}

// True when the transaction answers no message; a failure has already been shown to the user by
// then.
bool GANOKYDT(Context &c, const GpaListEntry &e, const QString &callerLabel)
{
    return inTransaction(c, [&] { return writeGpaEntry(c, e, callerLabel, QStringLiteral("dersnot(GANOKYDT)"), nullptr); }).isEmpty();
}

// Differs from GANOKYDT only in the path text that goes into the LOG column.
bool GANOKYDT2(Context &c, const GpaListEntry &e, const QString &callerLabel)
{
    return inTransaction(c, [&] { return writeGpaEntry(c, e, callerLabel, QStringLiteral("dersnot(GANOKYDT2)"), nullptr); }).isEmpty();
}

GanoValues GANOYUK(Context &c, int year, int term, const StudentNumber &parts, const QString &ogrno)
{
    // A student number given as text takes precedence; the separate parts are used only when it is
    // blank.
    const StudentNumber s = rtrim(ogrno).isEmpty() ? parts : StudentNumber::fromTextLenient(ogrno);
    db::Record r = ganoKey(c, year, term, s);
    const db::Status st = c.db->get(r);
    // A missing row and a failed read both answer default values, but only the failed read is
    // reported, since a term without a row is an ordinary case.
    if (!st.ok()) {
        if (st.code != db::RecordNotFound)
            reportReadFailure(c, ganoTable, QStringLiteral("GANO_K"), st);
        return {};
    }
    return valuesOf(r);
}

Decimal OGRGANOBUL(Context &c, int year, int term, const StudentNumber &ogr, int flag)
{
    // A negative flag asks for nothing and answers 0 without a read. Flag 1 means the term average
    // DGANO; 0 and the other positive values mean the cumulative MGANO.
    if (flag < 0)
        return {};
    db::Record r = ganoKey(c, year, term, ogr);
    const db::Status st = c.db->get(r);
    if (st.ok())
        return flag == 1 ? r.decimal(QStringLiteral("DGANO")) : r.decimal(QStringLiteral("MGANO"));
    if (st.code != db::RecordNotFound) {
        reportReadFailure(c, ganoTable, QStringLiteral("GANO_K"), st);
        return {};
    }
    // No row for the term: the value of that term, computed from the course rows.
    if (flag == 1) {
        // The computed value is only returned, not stored. Here the history itself says whether
        // article 44 applies, while GANODNM takes it from the KAYSEK it is given.
        StudentHistory h;
        if (!loadHistory(c, ogr, {CourseRows::Main, HistoryRange::ofTerm(year, term), false}, &h).ok())
            return {};
        return termValues(h.rows, h.isArticle44()).DGANO;
    }
    return OGRGANO(c, ogr.text(), GpaMode::UpToTerm, year, term).average;
}

namespace {

// The GPA row of a term from a history read up to that term: the term values, AGANO over
// the rounded sums of every term, MGANO over the course rows. False when the student has
// no course row in that term.
bool termRowOf(const StudentHistory &h, int year, int term, TermRow *out)
{
    // One number stands for year and term, as year * 10 + term: term 2 of 2010 is 20102.
    const int target = termNumber(year, term);
    // The sums of every term of the student, in no particular order.
    QVarLengthArray<QPair<int, TermSums>, 24> terms;
    bool inTarget = false;
    for (const CourseAttempt &a : h.rows) {
        const int t = a.term();
        // Set before the exclusions in add() are applied, so a term whose rows are all excluded
        // still yields a term row, with zero sums.
        inTarget = inTarget || t == target;
        // A linear search is enough, because a student has few terms; the array holds 24 of them
        // without allocating.
        auto it = std::find_if(terms.begin(), terms.end(), [t](const auto &x) { return x.first == t; });
        if (it == terms.end()) {
            terms.append({t, TermSums()});
            it = terms.end() - 1;
        }
        it->second.add(a, h.isArticle44());
    }
    // `out` is left untouched when the student has no row in the term.
    if (!inTarget)
        return false;
    // AGANO runs over the rounded term sums.
    Decimal sumCredits, sumPoints;
    TermRow row{h.ogr, year, term, {}};
    for (const auto &[t, sums] : terms) {
        const GanoValues v = sums.values();
        // Adds the rounded AOTOP of each term, as GANOHSP does with its running sums, so both ways
        // reach the same AGANO from the same terms.
        sumCredits += v.KRETOP;
        sumPoints += v.AOTOP;
        if (t == target)
            row.values = v;
    }
    // Has to come after the loop: the assignment of the target term's values replaces the whole
    // set, and would wipe an AGANO or MGANO set earlier.
    row.values.AGANO = average(sumPoints, sumCredits);
    row.values.MGANO = computeGpa(h, GpaRule::Enrolled).average;
    *out = row;
    return true;
}

HistoryOptions termRowOptions(int year, int term)
{
    HistoryOptions opt{CourseRows::Main, HistoryRange::upToTerm(year, term)};
    opt.letters = false; // MGANO needs no letter
    opt.successMarks = false;
    return opt;
}

// For the plain cumulative value, where computeGpa is the only reader of the history. termRowOf,
// which also asks about article 44, is not run on these, so the enrolment status is left unread.
HistoryOptions cumulativeOptions(int year, int term)
{
    HistoryOptions opt{CourseRows::Main, HistoryRange::upToTerm(year, term)};
    opt.enrolmentStatus = false;
    opt.successMarks = false;
    return opt;
}

} // namespace

db::Status OGRGANOBUL(Context &c, int year, int term, const StudentSelection &sel, int flag, QHash<qint64, Decimal> *out)
{
    // Cleared before the flag is looked at, so a negative flag answers an empty result and
    // success.
    out->clear();
    if (flag < 0)
        return db::Status::success();
    // The stored rows of the term first: only the students without one are computed.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList binds;
    // -1 means no restriction on that part. The column names stand unqualified because the same
    // condition text serves both the query on ogr.gano and the one on ogr.KIMLIK1.
    const QPair<const char *, int> parts[] = {{"KAYYIL", sel.KAYYIL}, {"BIRKOD", sel.BIRKOD}, {"BOLKOD", sel.BOLKOD}};
    for (const auto &[column, value] : parts)
        if (value != -1) {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            binds << value;
        }
    db::Status st;
    {
        // The binds must follow the order of the question marks: the selection's first, then year
        // and term.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.gano") + where + QStringLiteral(" AND AKTYIL = ? AND DONEM = ?"),
                                     binds + QVariantList{year, term});
        db::Record r(c.db->table(ganoTable));
        while ((st = cur.next(r)).ok())
            out->insert(StudentNumber::fromRecord(r).packed(), r.decimal(flag == 1 ? QStringLiteral("DGANO") : QStringLiteral("MGANO")));
        if (st.code != db::NoMoreRows)
            return st;
    }
    const QHash<qint64, Decimal> stored = *out;

    // The students of the selection (its identity rows) with course rows up to the term's
    // year and without a stored row: a student without course rows has no value to compute.
    // The server answers both conditions by key, so only those students come back.
    QList<StudentNumber> missing;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM FROM ogr.KIMLIK1 k") + where
                                         + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ogr.gano g WHERE g.AKTYIL = ? AND g.DONEM = ? "
                                                          "AND g.KAYYIL = k.KAYYIL AND g.BIRKOD = k.BIRKOD AND g.BOLKOD = k.BOLKOD "
                                                          "AND g.SIRNUM = k.SIRNUM)"
                                                          " AND EXISTS (SELECT 1 FROM ogr.DERSALMA1 a WHERE a.KAYYIL = k.KAYYIL "
                                                          "AND a.BIRKOD = k.BIRKOD AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM "
                                                          "AND a.AKTYIL <= ?)"),
                                     binds + QVariantList{year, term, year});
        // The course-row condition looks only at the year, so a student whose rows all lie in a
        // later term of that year is listed too; computing then finds an empty history and gives
        // no value.
        while ((st = cur.next()).ok()) {
            const StudentNumber s{db::intOf(cur.value(0)), db::intOf(cur.value(1)), db::intOf(cur.value(2)), db::intOf(cur.value(3))};
            // The two queries are separate statements. If a row seen by the first is deleted
            // before the second runs, this test keeps the value already in `out` from being
            // computed over.
            if (!stored.contains(s.packed()))
                missing << s;
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    return computedTermAverages(c, year, term, sel, missing, flag, out);
}

db::Status computedTermAverages(Context &c, int year, int term, const StudentSelection &sel, const QList<StudentNumber> &missing,
                                int flag, QHash<qint64, Decimal> *out)
{
    // Adds to `out` without clearing it, since the caller has already put the stored values there.
    if (flag < 0 || missing.isEmpty())
        return db::Status::success();
    // Set-wise reads bring back whole cohorts, so each result is checked against this set before
    // it enters `out`.
    QSet<qint64> wanted;
    for (const StudentNumber &m : missing)
        wanted.insert(m.packed());
    db::Status st;
    auto computed = [&](const StudentHistory &h) {
        if (h.rows.isEmpty() || !wanted.contains(h.ogr.packed()))
            return;
        if (flag == 1) {
            TermRow r;
            // A student without a course row in the term gets no entry at all, rather than an
            // average of 0.
            if (termRowOf(h, year, term, &r))
                out->insert(h.ogr.packed(), r.values.DGANO);
        } else {
            out->insert(h.ogr.packed(), computeGpa(h, GpaRule::Enrolled).average);
        }
    };
    const HistoryOptions opt = flag == 1 ? termRowOptions(year, term) : cumulativeOptions(year, term);
    // A few: their histories by their keys, none of their classmates' rows.
    if (missing.size() <= 5 * studentKeyBatch) {
        QHash<qint64, StudentHistory> histories;
        if (!(st = loadHistories(c, missing, opt, &histories)).ok())
            return st;
        for (const StudentHistory &h : std::as_const(histories))
            computed(h);
        return db::Status::success();
    }
    // Their histories set-wise, entry year by entry year: only the years they entered in.
    if (sel.KAYYIL == -1) {
        QList<int> years;
        for (const StudentNumber &m : std::as_const(missing))
            if (!years.contains(m.KAYYIL))
                years << m.KAYYIL;
        std::sort(years.begin(), years.end());
        for (int y : std::as_const(years)) {
            // Only the entry year is narrowed; unit and department stay as selected. If the
            // missing students entered in 2001 and 2004, two cohorts are read instead of all
            // years.
            const StudentSelection cohort{y, sel.BIRKOD, sel.BOLKOD};
            st = flag == 1 ? termRows(c, cohort, year, term, [&](const TermRow &r) {
                if (wanted.contains(r.ogr.packed()))
                    out->insert(r.ogr.packed(), r.values.DGANO);
            })
                           : cumulativeGpas(c, cohort, GpaMode::UpToTerm, year, term, [&](const StudentNumber &no, const GpaResult &r) {
                                 if (wanted.contains(no.packed()))
                                     out->insert(no.packed(), r.average);
                             });
            // A failure ends the run at that year; the values of earlier years remain in `out`, so
            // the caller must look at the status.
            if (!st.ok())
                return st;
        }
        return db::Status::success();
    }
    // Many: the selection's histories set-wise, the stored students passed over.
    if (flag == 1)
        return termRows(c, sel, year, term, [&](const TermRow &r) {
            if (wanted.contains(r.ogr.packed()))
                out->insert(r.ogr.packed(), r.values.DGANO);
        });
    return cumulativeGpas(c, sel, GpaMode::UpToTerm, year, term, [&](const StudentNumber &no, const GpaResult &r) {
        if (wanted.contains(no.packed()))
            out->insert(no.packed(), r.average);
    });
}

// ------------------------------------------------------------------ set-wise term rows

db::Status termRows(Context &c, const StudentSelection &sel, int year, int term, const std::function<void(const TermRow &)> &each)
{
    // Takes all it needs from the history it is handed and two numbers captured by value, so the
    // calls for different students do not depend on each other.
    const std::function<bool(const StudentHistory &, TermRow *)> compute = [year, term](const StudentHistory &h, TermRow *out) {
        return termRowOf(h, year, term, out);
    };
    return mapHistories<TermRow>(c, sel, termRowOptions(year, term), compute, each);
}

TermStoreReport storeTermRows(Context &c, const QList<TermRow> &rows, const QString &callerLabel)
{
    TermStoreReport report;
    const QString path = QStringLiteral("dersnot(GANOKYDT)");
    // Copies the key and the five figures, which is what fillGpaRow reads; the list-only fields
    // such as SAY and VAGANO keep their defaults.
    auto entryOf = [](const TermRow &t) {
        GpaListEntry e;
        e.AKTYIL = t.AKTYIL;
        e.DONEM = t.DONEM;
        e.OGR_NUM = t.ogr.text();
        e.KAYYIL = t.ogr.KAYYIL;
        e.BIRKOD = t.ogr.BIRKOD;
        e.BOLKOD = t.ogr.BOLKOD;
        e.SIRNUM = t.ogr.SIRNUM;
        e.KRETOP = t.values.KRETOP;
        e.AOTOP = t.values.AOTOP;
        e.DGANO = t.values.DGANO;
        e.AGANO = t.values.AGANO;
        e.MGANO = t.values.MGANO;
        return e;
    };

    // The stored rows of the terms written, read once per term.
    QHash<QPair<int, qint64>, db::Record> stored;
    QSet<int> terms;
    for (const TermRow &t : rows)
        terms.insert(termNumber(t.AKTYIL, t.DONEM));
    const db::TableDef *gt = c.db->table(ganoTable);
    for (int tn : terms) {
        const QString sql = QStringLiteral("SELECT * FROM ogr.gano WHERE AKTYIL = ? AND DONEM = ?");
        // Takes the term number apart again: 20102 gives year 2010 and term 2. This depends on the
        // term being a single digit.
        db::Cursor cur = c.db->query(sql, {tn / 10, tn % 10});
        db::Record r(gt);
        db::Status st;
        while ((st = cur.next(r)).ok())
            stored.insert({tn, StudentNumber::fromRecord(r).packed()}, r);
        // Stops before anything is written. With an incomplete map, rows that do exist would look
        // missing and be inserted.
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, ganoTable, sql, st);
            report.failures << QStringLiteral("%1 (%2)").arg(st.text).arg(st.code);
            return report;
        }
    }

    // Batches of students in one transaction; a batch with a failure is written again
    // student by student, each in its own transaction, so only the failing students lose
    // their writes.
    constexpr int batchSize = 250;
    GpaRowWriter writer(*c.db);
    for (qsizetype from = 0; from < rows.size(); from += batchSize) {
        // The last batch may be shorter: 600 rows make the batches 0-249, 250-499 and 500-599.
        const qsizetype to = std::min<qsizetype>(rows.size(), from + batchSize);
        auto write = [&](qsizetype i) {
            const TermRow &t = rows[i];
            // value() answers an invalid record when the student has no stored row. As its address
            // is passed on, writeGpaEntry inserts without another read by key.
            const db::Record existing = stored.value({termNumber(t.AKTYIL, t.DONEM), t.ogr.packed()});
            return writeGpaEntry(c, entryOf(t), callerLabel, path, &existing, nullptr, &writer);
        };
        {
            // The inner block ends this transaction before the retries start, so that each of them
            // gets its own instead of joining the failed one.
            db::Transaction tx(*c.db);
            bool ok = tx.begin().ok();
            // Stops at the first failure and keeps its message back; the retry below meets the
            // failure again, shows it and records it.
            for (qsizetype i = from; ok && i < to; ++i)
                ok = write(i).isEmpty();
            // Rows are counted only once the commit has succeeded, since a rollback takes the
            // whole batch with it.
            if (ok && tx.commit().ok()) {
                report.stored += int(to - from);
                continue;
            }
            tx.rollback();
        }
        // The same rows can be written again unchanged, because each attempt works on a copy and
        // the records in `stored` are not modified.
        for (qsizetype i = from; i < to; ++i) {
            const QString failure = inTransaction(c, [&] { return write(i); });
            if (failure.isEmpty())
                ++report.stored;
            else
                report.failures << failure;
        }
    }
    return report;
}

// The fields carry no names or version in the stream, so their order and widths must match
// operator>> exactly; a change to one needs the same change in the other.
QDataStream &operator<<(QDataStream &s, const GpaListEntry &e)
{
    return s << qint32(e.AKTYIL) << qint32(e.DONEM) << e.OGR_NUM << e.KRETOP << e.AOTOP << e.DGANO << e.VAGANO << e.AGANO << e.MGANO
             << qint32(e.KAYYIL) << qint32(e.BIRKOD) << qint32(e.BOLKOD) << qint32(e.SIRNUM) << e.SAY << e.ISRT << e.basis;
}

QDataStream &operator>>(QDataStream &s, GpaListEntry &e)
{
    // The integers are read through variables of the fixed 32-bit type they were written with,
    // then copied into the entry's int fields.
    qint32 AKTYIL = 0, DONEM = 0, KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
    s >> AKTYIL >> DONEM >> e.OGR_NUM >> e.KRETOP >> e.AOTOP >> e.DGANO >> e.VAGANO >> e.AGANO >> e.MGANO >> KAYYIL >> BIRKOD >> BOLKOD
        >> SIRNUM >> e.SAY >> e.ISRT >> e.basis;
    e.AKTYIL = AKTYIL;
    e.DONEM = DONEM;
    e.KAYYIL = KAYYIL;
    e.BIRKOD = BIRKOD;
    e.BOLKOD = BOLKOD;
    e.SIRNUM = SIRNUM;
    return s;
}

} // namespace ogris::grading
