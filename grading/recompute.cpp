/*
 * Works out the term GPAs and final letters of a list of students again and stores them.
 * recomputeStudents drops repeated students, cuts the list into parts of one entry year, unit and
 * department, and for each part calls readChunk, then compute per student, then the stores. What
 * passes between these steps is StudentWork, with the entries and the stored rows, and ChunkData,
 * with lookups by course row. The GPA entries must be computed before the letters, which take the
 * cumulative GPAs from them. Stores narrow down on failure: a set-wise batch, the same batch row
 * by row, then one transaction per student.
 */
#include "grading/recompute.h"

#include "grading/average.h"
#include "db/batchupdate.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gpa.h"
#include "grading/gradelookups.h"
#include "grading/history.h"
#include "grading/marks.h"
#include "interaction.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {

QString unitList(const QList<int> &units)
{
    QStringList marks;
    for (qsizetype i = 0; i < units.size(); ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList unitBinds(const QList<int> &units)
{
    QVariantList b;
    for (int u : units)
        b << u;
    return b;
}

using RowExtra = LetterColumns;

// Names one course row by the packed student, the packed course and the term number. readChunk
// fills its lookups under this key, and compute and storeStudent must build it the same way to
// find them. qHash below must not use a field that the comparison leaves out.
struct RowKey {
    qint64 student;
    quint32 course;
    int term;
    bool operator==(const RowKey &o) const = default;
};
size_t qHash(const RowKey &k, size_t seed = 0) { return qHashMulti(seed, k.student, k.course, k.term); }

void setDecimal(db::Record &r, const char *column, const Decimal &v) { r.set(QString::fromLatin1(column), QVariant::fromValue(v)); }

struct Stored {
    int year = 0, term = 0;
    db::Record row;
};

} // namespace

// ------------------------------------------------------------------ registration letters

db::Status RegistrationLetters::load(Context &c, const QList<int> &units, RegistrationLetters *out)
{
    return load(c, QStringLiteral("BIRKOD IN (%1)").arg(unitList(units)), unitBinds(units), out);
}

// Only the columns the choice of a term's operation reads (the rows carry a long log).
static const QString operationColumns =
    QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTAR, OTARIH FROM ogr.KAYITISLEM1 WHERE ");

// `where` becomes part of the SQL text unchanged, so it must hold the conditions with "?" and
// leave the values to `binds`.
db::Status RegistrationLetters::load(Context &c, const QString &where, const QVariantList &binds, RegistrationLetters *out)
{
    return out->read(c, operationColumns + where, binds);
}

db::Status RegistrationLetters::loadStudent(Context &c, const StudentNumber &s, RegistrationLetters *out)
{
    return out->read(c, operationColumns + StudentNumber::condition(), {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM});
}

// Keeps one operation per student and term, the latest, and then reduces it to the first letter of
// its code, "K09" to "K". The letters already held are replaced after the read has reached its
// end, so a failed read leaves them as they were.
db::Status RegistrationLetters::read(Context &c, const QString &sql, const QVariantList &binds)
{
    struct Op {
        QDate day;
        QDateTime written;
        QString code;
    };
    QHash<QPair<qint64, int>, Op> last;
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(c.db->table(QStringLiteral("ogr.KAYITISLEM1")));
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        const Op op{r.date(QStringLiteral("ISLTAR")), r.stamp(), r.text(QStringLiteral("ISLNED"))};
        const QPair<qint64, int> key{StudentNumber::fromRecord(r).packed(),
                                     termNumber(int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))))};
        auto it = last.find(key);
        if (it == last.end()) {
            last.insert(key, op);
            continue;
        }
        // The latest by date, a row without a date counting as the latest, then by the
        // moment of writing, then by code.
        const Op &a = *it;
        // The comparison settles on the first point that differs, so the outcome does not depend
        // on the order the rows arrive in. With equal dates, the row written later wins; with the
        // same moment too, code "K09" beats "K01". Full equality leaves the kept row.
        bool later;
        if (a.day.isValid() != op.day.isValid())
            later = a.day.isValid();
        else if (a.day != op.day)
            later = a.day < op.day;
        else if (a.written != op.written)
            later = a.written < op.written;
        else
            later = a.code < op.code;
        if (later)
            *it = op;
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.KAYITISLEM1"), sql, st);
        return st;
    }
    m_letters.clear();
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        m_letters.insert(it.key(), it->code.left(1));
    return {};
}

QString RegistrationLetters::letter(const StudentNumber &s, int year, int term) const
{
    return m_letters.value({s.packed(), termNumber(year, term)});
}

// ------------------------------------------------------------------ the recomputation

namespace {

// recomputeStudents fills this by position, so a field moved or added here changes that
// initialiser too. compute writes the entries and refusals; the stores read them and leave them
// unchanged for a second try.
struct StudentWork {
    RecomputeStudent student;
    QList<GpaListEntry> gpa;
    QList<LetterEntry> letters;
    QList<Stored> storedRows; // the student's stored GPA rows
    QStringList refused;      // course rows not decided: a mark outside 0-100
};

// The terms come oldest first, from the entry year on, which the running totals in compute rely
// on. An entry year after `lastYear` gives no terms, and a rule without `counts` lets through any
// registered term.
QList<QPair<int, int>> countedTerms(const RecomputeStudent &s, int lastYear, const RecomputeRule &rule, const RegistrationLetters &reg)
{
    QList<QPair<int, int>> terms;
    for (int y = s.ogr.KAYYIL; y <= lastYear; ++y)
        for (int t = 1; t <= 2; ++t)
            if (isRegisteredLetter(reg.letter(s.ogr, y, t)) && (!rule.counts || rule.counts(y, t)))
                terms.append({y, t});
    return terms;
}

// Works from what has been read already; `c` is not used. The GPA part must run first, because the
// decisions on letters use its cumulative averages.
void compute(Context &c, StudentWork &w, const StudentHistory &h, const RecomputeRule &rule, const RegistrationLetters &reg,
             const QHash<RowKey, RowExtra> &extras, const QHash<int, QString> &locks)
{
    const RecomputeStudent &s = w.student;
    const bool article44 = rtrim(s.KAYSEK) == QLatin1String("8");
    const auto upTo = [&h](int tn) {
        return computeGpa(h, GpaRule::Enrolled, [tn](const CourseAttempt &a) { return a.term() <= tn; }).average;
    };

    // GPA rows of the counted terms.
    if (s.gpaRows) {
        // Running totals over the counted terms. With 30 credits and 75 points in the first term
        // and 30 and 90 in the second, the second AGANO is average(165, 60), not a mean of the two
        // term averages.
        Decimal credits, points;
        for (const auto &[y, t] : countedTerms(s, std::min(rule.runYear, rule.gpaLastYear), rule, reg)) {
            QVector<CourseAttempt> rows;
            for (const CourseAttempt &a : h.rows)
                if (a.AKTYIL == y && a.DONEM == t)
                    rows.append(a);
            const GanoValues v = termValues(rows, article44);
            GpaListEntry e;
            e.AKTYIL = y;
            e.DONEM = t;
            e.OGR_NUM = s.ogr.text();
            e.KAYYIL = s.ogr.KAYYIL;
            e.BIRKOD = s.ogr.BIRKOD;
            e.BOLKOD = s.ogr.BOLKOD;
            e.SIRNUM = s.ogr.SIRNUM;
            e.KRETOP = v.KRETOP;
            e.AOTOP = v.AOTOP;
            e.DGANO = v.DGANO;
            credits += v.KRETOP;
            points += v.AOTOP;
            e.AGANO = average(points, credits);
            // MGANO is worked out anew for the run term. An earlier or later term keeps the value
            // in its stored row and has it computed only when it has no row, so a run does not
            // alter the MGANO already stored for other terms.
            if (y == rule.runYear && t == rule.runTerm) {
                e.MGANO = upTo(termNumber(y, t));
            } else {
                auto it = std::find_if(w.storedRows.cbegin(), w.storedRows.cend(),
                                       [&](const Stored &r) { return r.year == y && r.term == t; });
                e.MGANO = it != w.storedRows.cend() ? it->row.decimal(QStringLiteral("MGANO")) : upTo(termNumber(y, t));
            }
            w.gpa.append(e);
        }
    }

    if (!s.letters)
        return;
    // The two cumulative GPAs of the decisions: the row of the run term as now written, else
    // the latest of the student's rows, else 0.
    Decimal A, C;
    {
        // The stored rows go in first and the new entries over them, so a term computed in this
        // run counts with its new values. The map is sorted by term number, which makes last() the
        // latest term.
        QMap<int, QPair<Decimal, Decimal>> rows; // term -> AGANO, MGANO as stored once this student is written
        for (const Stored &r : w.storedRows)
            rows.insert(termNumber(r.year, r.term), {r.row.decimal(QStringLiteral("AGANO")), r.row.decimal(QStringLiteral("MGANO"))});
        for (const GpaListEntry &e : w.gpa)
            rows.insert(termNumber(e.AKTYIL, e.DONEM), {e.AGANO, e.MGANO});
        const int run = termNumber(rule.runYear, rule.runTerm);
        if (rows.contains(run))
            std::tie(A, C) = std::pair(rows.value(run).first, rows.value(run).second);
        else if (!rows.isEmpty())
            std::tie(A, C) = std::pair(rows.last().first, rows.last().second);
    }

    // S numbers the decided rows of the student through all his terms. A refused row takes no
    // number: with the second of three refused, the third gets 2.
    long long S = 0;
    // A unit without a row in the lock table is treated as having lock code "99".
    const QString lock = locks.value(s.ogr.BIRKOD, QStringLiteral("99"));
    for (const auto &[y, t] : countedTerms(s, rule.letterLastYear, rule, reg)) {
        // Pointers into h.rows, so the history must stay unchanged while they are in use; sorting
        // them leaves the history's own order alone.
        QVector<const CourseAttempt *> rows;
        for (const CourseAttempt &a : h.rows)
            if (a.AKTYIL == y && a.DONEM == t)
                rows.append(&a);
        std::sort(rows.begin(), rows.end(), [](const CourseAttempt *a, const CourseAttempt *b) { return a->ders < b->ders; });
        for (const CourseAttempt *a : rows) {
            const LetterColumns x = extras.value({s.ogr.packed(), a->ders.packed(), a->term()});
            // A refused row gets no entry, so the stores write nothing to it and its old letters
            // stay.
            if (QString refusal = letterRowRefusal(s.ogr, *a, x); !refusal.isEmpty()) {
                w.refused << std::move(refusal);
                continue;
            }
            LetterEntry e = decideCourseRow(s.ogr, s.AD_SOY, s.KAYSEK, *a, x, A, C, rule.workingYear, lock);
            e.S = ++S;
            w.letters.append(e);
        }
    }
    Q_UNUSED(c);
}

// The WHERE text and the `key` values in storeStudent list these columns in the same order; the
// values are matched by position, so all three change together.
const QStringList courseRowKey{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                               QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"), QStringLiteral("AKTYIL"),
                               QStringLiteral("DONEM")};

// A stored GPA row's change for a batch: every column outside its key, while the row still
// holds what it was read with (as Database::update writes a row read whole).
void addGpaChange(db::BatchUpdate *batch, const db::Dialect &d, const db::Record &row)
{
    // Needs a row read whole: `was` is indexed by the table's column numbers, and storeStudent
    // makes sure of its size before it calls.
    const db::TableDef *t = row.table();
    const db::Key *key = t->primaryKey();
    const QVector<QVariant> &was = row.valuesAsRead();
    QStringList keyColumns, columns;
    QVariantList keyValues, values, asRead;
    for (const db::KeyPart &p : key->parts) {
        keyColumns << t->columns[p.column].dbName;
        keyValues << d.toDb(t->columns[p.column], row.value(p.column));
    }
    for (int i = 0; i < t->columns.size(); ++i) {
        if (keyColumns.contains(t->columns[i].dbName))
            continue;
        columns << t->columns[i].dbName;
        values << d.toDb(t->columns[i], row.value(i));
        // The old value goes along with the new one, so a row changed elsewhere since the read is
        // not matched and the batch reports fewer changed rows than it was given.
        asRead << d.toDb(t->columns[i], was[i]);
    }
    batch->add(t->qualifiedName(), keyColumns, keyValues, columns, values, asRead);
}

// One student's writes inside the caller's transaction; the message of a failure. With
// `batch` the changes of stored GPA rows and the final letters go to that batch, sent
// set-wise with other students' (new GPA rows are added at once).
QString storeStudent(Context &c, const StudentWork &w, const RecomputeRule &rule, const QHash<RowKey, RowExtra> &extras,
                     const QHash<RowKey, Decimal> &marks, const QHash<RowKey, QString> &ilkdur, db::BatchUpdate *batch = nullptr)
{
    const db::TableDef *gt = c.db->table(QStringLiteral("ogr.gano"));
    for (const GpaListEntry &e : w.gpa) {
        auto it = std::find_if(w.storedRows.cbegin(), w.storedRows.cend(),
                               [&](const Stored &r) { return r.year == e.AKTYIL && r.term == e.DONEM; });
        const bool add = it == w.storedRows.cend();
        // A copy of the stored row is changed, not the one in `w`; a second try after a failed
        // batch then starts again from the values as read.
        db::Record r = add ? blankRecord(*c.db, gt->qualifiedName()) : it->row;
        if (add) {
            r.set(QStringLiteral("AKTYIL"), e.AKTYIL).set(QStringLiteral("DONEM"), e.DONEM).set(QStringLiteral("KAYYIL"), e.KAYYIL)
                .set(QStringLiteral("BIRKOD"), e.BIRKOD).set(QStringLiteral("BOLKOD"), e.BOLKOD).set(QStringLiteral("SIRNUM"), e.SIRNUM);
        }
        setDecimal(r, "KRETOP", e.KRETOP);
        setDecimal(r, "AOTOP", e.AOTOP);
        setDecimal(r, "DGANO", e.DGANO);
        setDecimal(r, "AGANO", e.AGANO);
        setDecimal(r, "MGANO", e.MGANO);
        r.set(QStringLiteral("TARIH"), c.clock.today());
        r.set(QStringLiteral("USR"), fitColumn(r, QStringLiteral("USR"), rule.gpaUser));
        r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"), logText(c, rule.gpaPath)));
        // An insert, or a row not read with all its columns, has no full set of old values to
        // compare with, and so is written at once even when a batch is given.
        if (batch && !add && r.valuesAsRead().size() == gt->columns.size()) {
            addGpaChange(batch, c.db->dialect(), r);
            continue;
        }
        const db::Status st = add ? c.db->insert(r) : c.db->update(r);
        if (!st.ok())
            return e.OGR_NUM + (add ? QStringLiteral(" NOLU ÖĞRENCİNİN GANO KAYDI YAPILAMADI..")
                                    : QStringLiteral(" NOLU ÖĞRENCİNİN GANO KAYDI DÜZELTİLEMEDİ.."));
    }
    if (w.letters.isEmpty())
        return {};
    db::Record shape(c.db->table(QStringLiteral("ogr.DERSALMA1")));
    const QString log = fitColumn(shape, QStringLiteral("LOG"), logText(c, rule.letterPath));
    for (const LetterEntry &e : w.letters) {
        const RowKey k{w.student.ogr.packed(), CourseCode{e.DBIRKOD, e.DBOLKOD, e.DKOD}.packed(), termNumber(e.AKTYIL, e.DONEM)};
        const QString sondur = extras.value(k).SONDUR;
        // YHARFNOT is written for each entry, HARFNOT and NOT4 under this condition alone. A mark
        // of 100 with a blank SONDUR takes them; the same mark with SONDUR "D" does not, unless
        // ILKDUR is "M".
        const bool takesLetter = ilkdur.value(k) == QLatin1String("M") || sondur == QLatin1String("M")
                                 || (sondur != QLatin1String("U") && sondur != QLatin1String("D") && marks.value(k) == Decimal(100));
        QStringList columns{QStringLiteral("YHARFNOT"), QStringLiteral("LOG")};
        QVariantList values{fitColumn(shape, QStringLiteral("YHARFNOT"), rtrim(e.YHARFNOT)), log};
        if (takesLetter) {
            columns << QStringLiteral("HARFNOT") << QStringLiteral("NOT4");
            values << fitColumn(shape, QStringLiteral("HARFNOT"), rtrim(e.HARFNOT)) << e.NOT4.toString(2);
        }
        const QVariantList key{e.KAYYIL, e.BIRKOD, e.BOLKOD, e.SIRNUM, e.DBIRKOD, e.DBOLKOD, e.DKOD, e.AKTYIL, e.DONEM};
        if (batch) {
            batch->add(QStringLiteral("ogr.DERSALMA1"), courseRowKey, key, columns, values);
            continue;
        }
        QStringList sets;
        for (const QString &column : columns)
            sets << column + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE ogr.DERSALMA1 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                            + StudentNumber::condition() + QStringLiteral(" AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
        // An empty answer means success, so the first failure returns its message at once and
        // leaves earlier writes of the student in the transaction for the caller to roll back.
        if (!c.db->execRepeated(sql, values + key).ok())
            return e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN YHARFNOT KAYDI YAPILAMADI..");
    }
    return {};
}

// A batch of students' writes inside the caller's transaction, the changes of their stored
// GPA rows and their final letters set-wise; whether all were stored. When a row was not
// found as read or a statement failed, the batch's writes are taken back and written again
// row by row, as one student's are, so that what is stored does not depend on how it was
// sent.
bool storeStudents(Context &c, const QVector<StudentWork> &work, qsizetype from, qsizetype to, const RecomputeRule &rule,
                   const QHash<RowKey, RowExtra> &extras, const QHash<RowKey, Decimal> &marks, const QHash<RowKey, QString> &ilkdur)
{
    db::BatchUpdate batch(*c.db);
    bool ok = true;
    for (qsizetype i = from; ok && i < to; ++i)
        ok = storeStudent(c, work[i], rule, extras, marks, ilkdur, &batch).isEmpty();
    // The count matters as much as the status: with 600 rows sent and 599 changed no statement has
    // failed, yet one row was not found as read.
    if (ok && batch.finish().ok() && batch.changed() == batch.rows())
        return true;
    // The second pass writes the same rows from the same starting values, so the writes of the
    // first have to be gone before it.
    batch.undo();
    ok = true;
    for (qsizetype i = from; ok && i < to; ++i)
        ok = storeStudent(c, work[i], rule, extras, marks, ilkdur).isEmpty();
    // On false some rows may be written already; the caller has to roll the transaction back.
    return ok;
}

} // namespace

namespace {

int chunkStudents = 400;

// What a part of the students needs besides their histories, read by their keys.
struct ChunkData {
    RegistrationLetters reg;
    QHash<RowKey, RowExtra> extras;
    QHash<RowKey, Decimal> marks;
    QHash<RowKey, QString> ilkdur;
};

// `work` must not be empty, and `index` must give each student's position in it: stored GPA rows
// are put into `work` through it, while the histories go to the caller's hash.
db::Status readChunk(Context &c, QVector<StudentWork> &work, const QHash<qint64, int> &index, ChunkData *d,
                     QHash<qint64, StudentHistory> *histories)
{
    // The part's students are of one entry year, unit and department: each table is read
    // by that condition, the cohort's other students passed over.
    const StudentNumber first = work.first().student.ogr;
    const QString where = QStringLiteral("KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ?");
    const QVariantList binds{first.KAYYIL, first.BIRKOD, first.BOLKOD};
    if (const db::Status st = RegistrationLetters::load(c, where, binds, &d->reg); !st.ok())
        return st;
    {
        const QString sql = QStringLiteral("SELECT * FROM ogr.gano WHERE ") + where;
        db::Cursor cur = c.db->query(sql, binds);
        db::Record r(c.db->table(QStringLiteral("ogr.gano")));
        db::Status st;
        while ((st = cur.next(r)).ok()) {
            const auto it = index.constFind(StudentNumber::fromRecord(r).packed());
            if (it != index.cend())
                work[*it].storedRows.append({int(r.integer(QStringLiteral("AKTYIL"))), int(r.integer(QStringLiteral("DONEM"))), r});
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.gano"), sql, st);
            return st;
        }
    }
    // The histories carry each row's letter columns, so that the course rows are read once.
    StudentSelection sel;
    sel.KAYYIL = first.KAYYIL;
    sel.BIRKOD = first.BIRKOD;
    sel.BOLKOD = first.BOLKOD;
    HistoryOptions opt;
    opt.table = CourseRows::Main;
    opt.letterColumns = true;
    return forEachHistory(c, sel, opt, [&](const StudentHistory &h) {
        const qint64 s = h.ogr.packed();
        if (!index.contains(s))
            return;
        for (qsizetype i = 0; i < h.rows.size(); ++i) {
            const CourseAttempt &a = h.rows.at(i);
            const RowKey k{s, a.ders.packed(), a.term()};
            d->extras.insert(k, h.letterColumns.at(i));
            // Rounded to a whole number, so 99.6 counts as the 100 that storeStudent looks for.
            d->marks.insert(k, a.NUMBASNOT.rounded(0));
            d->ilkdur.insert(k, a.ILKDUR);
        }
        // The letter columns are in `extras` by now, so the kept copy drops its own and the part
        // holds them once.
        StudentHistory &kept = *histories->insert(s, h);
        kept.letterColumns.clear();
    });
}

} // namespace

void setRecomputeChunk(int students) { chunkStudents = students > 0 ? students : 400; }

// `result.students` keeps the list as given, repeats included, while the counts and the progress
// total go by distinct students. A read failure ends the run with its status; a failed store is
// listed in `failures` and the run goes on.
RecomputeResult recomputeStudents(Context &c, const QList<RecomputeStudent> &students, const RecomputeRule &rule, const RunProgress &progress,
                                  const RecomputeLists &lists)
{
    RecomputeResult result;
    result.students = students;
    if (students.isEmpty())
        return result;

    QHash<qint64, int> index; // student -> position in the distinct list
    QList<RecomputeStudent> distinct;
    for (const RecomputeStudent &s : students) {
        // The first mention of a student wins, with its own gpaRows and letters settings; a later
        // one is dropped even when these differ.
        if (index.contains(s.ogr.packed()))
            continue;
        index.insert(s.ogr.packed(), int(distinct.size()));
        distinct.append(s);
    }
    const int total = int(distinct.size());

    // The lock codes of the working term, for every unit at once.
    QHash<int, QString> locks;
    {
        const QString sql = QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE AKTYIL = ? AND DONEM = ?");
        const db::Status st = readAll(c, QStringLiteral("ogr.PARAMETRE1"), sql, {rule.workingYear, rule.workingTerm},
                                              [&](const db::Cursor &cur) { locks.insert(intOf(cur.value(0)), textOf(cur.value(1))); });
        if (!st.ok()) {
            result.status = st;
            return result;
        }
    }

    // A part of the students at a time (students of one entry year, unit and department, at
    // most chunkStudents of them): their rows read, computed, stored and handed on, then let
    // go, so that what is held does not grow with the list.
    const QString computing = QStringLiteral("Öğrencilerin Ganoları Hesaplanıyor...");
    const QString storing = QStringLiteral("Ganolar Kaydedildi...");
    // With 450 students of one cohort and the default part size, the parts are 400 and 50, and the
    // transactions hold 200, 200 and 50 students.
    constexpr int batchSize = 200;
    int computed = 0, stored = 0;
    const auto cohort = [](const StudentNumber &s) { return std::tuple(s.KAYYIL, s.BIRKOD, s.BOLKOD); };
    for (qsizetype chunk = 0; chunk < total;) {
        qsizetype end = chunk + 1;
        // Just neighbours in the list are joined, so a list sorted by cohort gives large parts,
        // and one that alternates between two departments gives parts of one student and reads the
        // same tables again each time.
        while (end < total && end - chunk < chunkStudents && cohort(distinct.at(end).ogr) == cohort(distinct.at(chunk).ogr))
            ++end;
        QVector<StudentWork> work;
        work.reserve(end - chunk);
        QHash<qint64, int> local;
        for (qsizetype i = chunk; i < end; ++i) {
            local.insert(distinct.at(i).ogr.packed(), int(work.size()));
            work.append({distinct.at(i), {}, {}, {}, {}});
        }
        chunk = end;
        ChunkData d;
        QHash<qint64, StudentHistory> histories;
        // What was committed for the parts before this one stays stored, and their counts are in
        // the result.
        if (!(result.status = readChunk(c, work, local, &d, &histories)).ok())
            return result;
        for (StudentWork &w : work) {
            const auto h = histories.constFind(w.student.ogr.packed());
            if (h != histories.cend()) {
                compute(c, w, *h, rule, d.reg, d.extras, locks);
            } else {
                // A student without any course row.
                StudentHistory empty;
                // An empty history still goes through compute: a counted term gets its GPA entry,
                // but there are no rows to decide letters for.
                empty.ogr = w.student.ogr;
                empty.KAYSEK = w.student.KAYSEK;
                compute(c, w, empty, rule, d.reg, d.extras, locks);
            }
            if (progress)
                progress({computing, ++computed, total});
        }
        // The stores need `work` and `d` alone, so the histories are let go first.
        histories.clear();

        // The stores: batches of students, a failed batch again one student at a time.
        for (qsizetype from = 0; from < work.size(); from += batchSize) {
            const qsizetype to = std::min<qsizetype>(work.size(), from + batchSize);
            {
                db::Transaction tx(*c.db);
                const bool ok = tx.begin().ok() && storeStudents(c, work, from, to, rule, d.extras, d.marks, d.ilkdur);
                if (ok && tx.commit().ok()) {
                    result.stored += int(to - from);
                    stored += int(to - from);
                    if (progress)
                        progress({storing, stored, total});
                    continue;
                }
                tx.rollback();
            }
            for (qsizetype i = from; i < to; ++i) {
                db::Transaction tx(*c.db);
                db::Status st = tx.begin();
                QString failure = st.ok() ? storeStudent(c, work[i], rule, d.extras, d.marks, d.ilkdur) : st.text;
                if (failure.isEmpty() && !(st = tx.commit()).ok())
                    failure = work[i].student.ogr.text() + QStringLiteral(" NOLU ÖĞRENCİNİN GANO KAYDI YAPILAMADI..");
                if (failure.isEmpty()) {
                    ++result.stored;
                } else {
                    tx.rollback();
                    ui().message(failure);
                    result.failures << failure;
                }
                // Failed students move the progress on too: a batch of 200 with one failure adds
                // 200 here and 199 to result.stored.
                if (progress)
                    progress({storing, ++stored, total});
            }
        }
        // The entries of failed students are counted and handed on as well, so gpaRows and
        // letterRows tell what was computed, not what was stored.
        for (const StudentWork &w : work) {
            result.gpaRows += int(w.gpa.size());
            result.letterRows += int(w.letters.size());
            result.refused += w.refused;
            if (lists)
                lists(w.gpa, w.letters);
        }
    }
    return result;
}

} // namespace ogris::grading
