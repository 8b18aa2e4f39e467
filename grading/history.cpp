#include "grading/history.h"

#include "db/rows.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/groupstore.h"
#include "lookups.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

EffectiveGrade effectiveGrade(const ResultGrade &single, const ResultGrade &summer, const ResultGrade &makeUp,
                              const ResultGrade &own)
{
    if (single.present)
        return {single.four, single.letter, EffectiveGrade::Source::SingleCourse};
    if (summer.present)
        return {summer.four, summer.letter, EffectiveGrade::Source::Summer};
    if (makeUp.present)
        return {makeUp.four, makeUp.letter, EffectiveGrade::Source::MakeUp};
    if (own.present)
        return {own.four, own.letter, EffectiveGrade::Source::Row};
    return {};
}

namespace {

using Equivalences = QHash<quint32, QVector<quint32>>;
using Article44 = QHash<QPair<quint32, int>, ResultGrade>; // (course, term) -> result

QString identityTable(CourseRows t)
{
    return t == CourseRows::Graduate ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1");
}

void rangeWhere(const HistoryRange &r, QStringList *where, QVariantList *binds)
{
    switch (r.kind) {
    case HistoryRange::Kind::All:
        break;
    case HistoryRange::Kind::UpToYear:
        *where << QStringLiteral("a.AKTYIL <= ?");
        *binds << r.year;
        break;
    case HistoryRange::Kind::Term:
        *where << QStringLiteral("a.AKTYIL = ?") << QStringLiteral("a.DONEM = ?");
        *binds << r.year << r.term;
        break;
    case HistoryRange::Kind::UpToTerm:
        // Year and term as one number; never a text concatenation compared with a number.
        *where << QStringLiteral("a.AKTYIL * 10 + a.DONEM <= ?");
        *binds << termNumber(r.year, r.term);
        break;
    }
}


void addEquivalence(Equivalences *e, const db::Cursor &cur, int from)
{
    const CourseCode course{intOf(cur.value(from)), intOf(cur.value(from + 1)), intOf(cur.value(from + 2))};
    const CourseCode other{intOf(cur.value(from + 3)), intOf(cur.value(from + 4)), intOf(cur.value(from + 5))};
    QVector<quint32> &list = (*e)[course.packed()];
    if (!list.contains(other.packed()))
        list.append(other.packed());
}

ResultGrade article44Of(const db::Cursor &cur, int from)
{
    return {true, decimalOf(cur.value(from + 1), 2), textOf(cur.value(from))};
}

// The printable columns of a course row from column `from` of a query (a one-student
// history's or a run's).
template <typename Source>
PrintedColumns printedOf(const Source &cur, int from)
{
    PrintedColumns p;
    p.DERSAD = textOf(cur.value(from));
    p.INGDERSAD = textOf(cur.value(from + 1));
    p.TRANSFLAG = intOf(cur.value(from + 2));
    p.HAZIRLIK = intOf(cur.value(from + 3));
    p.ECTS = decimalOf(cur.value(from + 4), 2);
    p.SONUC = textOf(cur.value(from + 5));
    p.SONDUR = textOf(cur.value(from + 6));
    p.KAYITDUR = textOf(cur.value(from + 7));
    p.YHARFNOT = textOf(cur.value(from + 8));
    p.CHAARANOT = textOf(cur.value(from + 9));
    p.CHAYARIYIL = textOf(cur.value(from + 10));
    p.CHAYILSONU = textOf(cur.value(from + 11));
    p.TNOT = decimalOf(cur.value(from + 12), 2);
    return p;
}

void attachArticle44(StudentHistory *h, const Article44 &results)
{
    if (results.isEmpty())
        return;
    for (CourseAttempt &a : h->rows)
        a.article44 = results.value({a.ders.packed(), a.term()});
}

// What one student's history read gathers while its rows come (see takeOneStudentRow).
struct OneStudentRead {
    const HistoryOptions &opt;
    StudentHistory *out;
    std::shared_ptr<Equivalences> equivalents;
    Article44 article44;
};

// One row of a one-student history read.
void takeOneStudentRow(const db::Rows &src, OneStudentRead &r);

} // namespace

db::Status loadHistory(Context &c, const StudentNumber &ogr, const HistoryOptions &opt, StudentHistory *out)
{
    *out = StudentHistory();
    out->ogr = ogr;
    const QString table = tableName(opt.table);
    const QVariantList student{ogr.KAYYIL, ogr.BIRKOD, ogr.BOLKOD, ogr.SIRNUM};

    // One round trip, every part by index: the student's course rows, each joined once with
    // its term offer (its unique key) and with its single-course, summer-school and make-up
    // results looked up by key (subqueries, which the server plans far faster than three
    // more joins); the equivalences of the courses taken, joined by the course key; the
    // registration type; the article-44 results; when asked, the elective names. Every part
    // answers the same columns; the first tells which part a row comes from.
    QStringList where{QStringLiteral("a.KAYYIL = ?"), QStringLiteral("a.BIRKOD = ?"), QStringLiteral("a.BOLKOD = ?"),
                      QStringLiteral("a.SIRNUM = ?")};
    QVariantList binds = student;
    rangeWhere(opt.range, &where, &binds);
    const QString resultKey = QStringLiteral("r.AKTYIL = a.AKTYIL AND r.DONEM = a.DONEM AND r.DBIRKOD = a.DBIRKOD AND r.DBOLKOD = a.DBOLKOD "
                                             "AND r.DKOD = a.DKOD AND r.KAYYIL = a.KAYYIL AND r.BIRKOD = a.BIRKOD AND r.BOLKOD = a.BOLKOD "
                                             "AND r.SIRNUM = a.SIRNUM");
    auto result = [&](const char *t, const char *four, const char *letter) {
        return QStringLiteral("(SELECT COALESCE(CAST(r.%2 AS VARCHAR(12)), '0') || '|' || COALESCE(r.%3, '') FROM ogr.%1 r WHERE %4)")
            .arg(QString::fromLatin1(t), QString::fromLatin1(four), QString::fromLatin1(letter), resultKey);
    };
    // Documents add fourteen columns to every part: the offer's and the row's printable
    // columns, and the term of an equivalence row.
    auto printedColumns = [&](const QString &columns) { return opt.printed ? QStringLiteral(", ") + columns : QString(); };
    const QString printedRow = opt.printedMarks
        ? QStringLiteral("p.DERSAD, p.INGDERSAD, p.TRANSFLAG, p.HAZIRLIK, p.ECTS, a.SONUC, a.SONDUR, a.KAYITDUR, "
                         "a.YHARFNOT, a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TNOT, NULL")
        : QStringLiteral("p.DERSAD, p.INGDERSAD, p.TRANSFLAG, p.HAZIRLIK, NULL, a.SONUC, a.SONDUR, a.KAYITDUR, "
                         "a.YHARFNOT, NULL, NULL, NULL, NULL, NULL");
    const QString printedEquivalence = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                                      "CAST(e.AKTYIL * 10 + e.DONEM AS INTEGER)");
    const QString printedNone = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    // Columns 7-12: the offer (a key column, NULL without an offer; credit; evaluation
    // type) and the three results ("value|letter", NULL without a result).
    const QString none6 = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL");
    QString sql =
        QStringLiteral("SELECT 0, a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, CAST(a.AKTYIL * 10 + a.DONEM AS INTEGER), a.NOT4, "
                       "a.NUMBASNOT, a.HARFNOT, a.ILKDUR, p.AKTYIL, p.DERSKRE, p.DEGSEK, ")
        + result("teknot", "ENOT4", "EHARFNOT") + QStringLiteral(", ") + result("YAZ", "NOT4", "HARFNOT") + QStringLiteral(", ")
        + result("butnot", "ENOT4", "EHARFNOT") + printedColumns(printedRow) + QStringLiteral(" FROM %1 a").arg(table)
        + QStringLiteral(" LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = a.DBIRKOD AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD "
                         "AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM WHERE ")
        + where.join(QStringLiteral(" AND "))
        + QStringLiteral(" UNION ALL SELECT 1, e.DBIRKOD * 100000 + e.DBOLKOD * 1000 + e.DKOD, e.EDBIRKOD * 100000 + e.EDBOLKOD * 1000 + e.EDKOD, "
                         "0, 0, '', '', ")
        + none6 + printedColumns(printedEquivalence)
        + QStringLiteral(" FROM (SELECT DISTINCT s.DBIRKOD, s.DBOLKOD, s.DKOD FROM %1 s WHERE ").arg(table) + StudentNumber::condition(u"s")
        + QStringLiteral(") x JOIN ogr.ESDEGER1 e ON e.DBIRKOD = x.DBIRKOD AND e.DBOLKOD = x.DBOLKOD AND e.DKOD = x.DKOD");
    binds << student;
    // The registration type the caller has read is taken as it is; the article-44 results
    // are read only where they will be attached.
    if (opt.registrationType) {
        out->KAYSEK = *opt.registrationType;
    } else {
        sql += QStringLiteral(" UNION ALL SELECT 2, 0, 0, 0, 0, k.KAYSEK, '', ") + none6 + printedColumns(printedNone)
               + QStringLiteral(" FROM %1 k WHERE ").arg(identityTable(opt.table)) + StudentNumber::condition(u"k");
        binds << student;
    }
    if (!opt.registrationType || opt.article44 || out->isArticle44()) {
        sql += QStringLiteral(" UNION ALL SELECT 3, 0, CAST(m.AKTYIL * 10 + m.DONEM AS INTEGER), m.NOT444, 0, m.HNOT44, m.DRSKOD, ") + none6
               + printedColumns(printedNone) + QStringLiteral(" FROM ogr.mad44 m WHERE m.OGRNUM = ?");
        binds << ogr.text();
    }
    if (opt.electives) {
        sql += QStringLiteral(" UNION ALL SELECT 4, s.DBIRKOD * 100000 + s.DBOLKOD * 1000 + s.DKOD, 0, 0, 0, s.DERSADI, '', ") + none6
               + printedColumns(printedNone)
               + QStringLiteral(" FROM ogr.SECADI1 s WHERE ") + StudentNumber::condition(u"s");
        binds << student;
    }

    OneStudentRead read{opt, out, std::make_shared<Equivalences>(), {}};
    db::Status st;
    db::Rows rows(*c.db, sql, binds);
    while ((st = rows.next()).ok())
        takeOneStudentRow(rows, read);
    if (st.code == db::NoMoreRows) {
        noteReadOk(c, table, sql);
        st = {};
    } else {
        reportReadFailure(c, table, sql, st);
    }
    if (!st.ok()) {
        *out = StudentHistory();
        out->ogr = ogr;
        return st;
    }
    out->equivalents = std::move(read.equivalents);
    if (opt.article44 || out->isArticle44())
        attachArticle44(out, read.article44);
    std::sort(out->equivalenceRows.begin(), out->equivalenceRows.end(), [](const EquivalenceRow &x, const EquivalenceRow &y) {
        return std::tuple(x.course.packed(), termNumber(x.AKTYIL, x.DONEM), x.equivalent.packed())
               < std::tuple(y.course.packed(), termNumber(y.AKTYIL, y.DONEM), y.equivalent.packed());
    });
    return {};
}

QVector<LatestAttempt> latestAttempts(const StudentHistory &h, AttemptPick pick)
{
    // The rows by course code, then by year and term: the last row of a code is its
    // latest attempt.
    QVector<int> order(h.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        const quint32 cx = h.rows[x].ders.packed(), cy = h.rows[y].ders.packed();
        return cx != cy ? cx < cy : h.rows[x].term() < h.rows[y].term();
    });
    QVector<LatestAttempt> latest;
    QSet<quint32> taken;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const quint32 course = h.rows[order[i]].ders.packed();
        taken.insert(course);
        if (pick == AttemptPick::Earliest) {
            if (i == 0 || h.rows[order[i - 1]].ders.packed() != course)
                latest.append({order[i], false});
        } else if (i + 1 == order.size() || h.rows[order[i + 1]].ders.packed() != course) {
            latest.append({order[i], false});
        }
    }
    // Replaced: an equivalent course of it is one the student also took.
    for (LatestAttempt &l : latest) {
        const quint32 course = h.rows[l.row].ders.packed();
        for (quint32 other : h.equivalentsOf(course))
            if (other != course && taken.contains(other)) {
                l.replaced = true;
                break;
            }
    }
    return latest;
}

namespace {

// Credit and evaluation type of a term offer; for documents also its printable columns,
// shared by every course row of the offer.
struct Offer {
    Decimal credit;
    int degsek = 0;
    QString DERSAD, INGDERSAD;
    int TRANSFLAG = 0;
    int HAZIRLIK = 0;
    Decimal ECTS;
};

// The single-course, summer-school and make-up results of one course row.
struct Results {
    quint32 course = 0;
    int term = 0;
    ResultGrade single, summer, makeUp;
};

// What a set-wise run holds in memory before its course rows: the catalogue's tables, which
// do not grow with the students.
struct RunTables {
    std::shared_ptr<const Equivalences> equivalents;
    QHash<QPair<quint32, int>, Offer> offers;
    // Documents: every equivalence row by course, in the order of term and equivalent course.
    QHash<quint32, QVector<EquivalenceRow>> equivalenceRows;
};

} // namespace

struct SharedHistoryTables {
    bool read = false;
    std::shared_ptr<const Equivalences> equivalents;
    QHash<quint32, QVector<EquivalenceRow>> equivalenceRows;
    QHash<QPair<quint32, int>, Offer> offers;
};

void CourseRowsBasis::add(quint32 course, int term, const Decimal &NOT4, const QString &HARFNOT, const QString &ILKDUR,
                          const Decimal &NUMBASNOT)
{
    // A sum: the same rows in any order give the same number.
    m_terms[term] += qHashMulti(0x5bd1e995u, course, term, NOT4.toString(2), rtrim(HARFNOT), rtrim(ILKDUR), NUMBASNOT.toString(2));
}

quint64 CourseRowsBasis::upTo(int term) const
{
    quint64 sum = 0x9e3779b97f4a7c15ull;
    for (auto it = m_terms.cbegin(); it != m_terms.cend() && it.key() <= term; ++it)
        sum += it.value();
    return sum ? sum : 1;
}

std::shared_ptr<SharedHistoryTables> sharedHistoryTables() { return std::make_shared<SharedHistoryTables>(); }

namespace {

// The course-row query of a run.
struct RowQuery {
    QString table;
    QString columns;
    QStringList where;
    QVariantList binds;
    int letterAt = -1, statusAt = -1, markAt = -1;
    int printedAt = -1; // documents: the row's printable columns from here on
    int letterColumnsAt = -1; // final letters: the row's letter columns from here on
    int lastTerm = 0; // up to a term: rows of the bound year after this term are left out

    QString sql() const
    {
        return QStringLiteral("SELECT %1 FROM %2 a").arg(columns, table)
            + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")))
            + QStringLiteral(" ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM");
    }
};

// A selection of more students than this is read as one long read (on PostgreSQL one
// ordered stream, never held whole in memory).
int largeFrom = 2000;

// One course row of a run's query, as plain values.
struct CourseRow {
    qint64 student = 0;
    quint32 course = 0;
    int term = 0;
    qint64 four = 0; // 4-point value in hundredths
    QString letter, status;
    Decimal mark;
    PrintedColumns printed; // documents only (the row's own columns)
    LetterColumns letterColumns; // final letters only
};

void rowOf(const db::Rows &src, const RowQuery &q, CourseRow *row)
{
    row->student = src.int64(0);
    row->course = quint32(src.integer(1));
    row->term = src.integer(2);
    row->four = src.integer(3);
    if (q.letterAt > 0)
        row->letter = src.text(q.letterAt);
    if (q.statusAt > 0)
        row->status = src.text(q.statusAt);
    if (q.markAt > 0)
        row->mark = src.decimal(q.markAt, 2);
    if (q.printedAt > 0) {
        // The row's own printable columns; the offer's come from the run's offers.
        PrintedColumns *p = &row->printed;
        const int from = q.printedAt;
        p->SONUC = src.text(from);
        p->SONDUR = src.text(from + 1);
        p->KAYITDUR = src.text(from + 2);
        p->YHARFNOT = src.text(from + 3);
        p->CHAARANOT = src.text(from + 4);
        p->CHAYARIYIL = src.text(from + 5);
        p->CHAYILSONU = src.text(from + 6);
        p->TNOT = src.decimal(from + 7, 2);
    }
    if (q.letterColumnsAt > 0) {
        LetterColumns *x = &row->letterColumns;
        const int from = q.letterColumnsAt;
        x->CHAARANOT = src.text(from);
        x->CHAYARIYIL = src.text(from + 1);
        x->CHAYILSONU = src.text(from + 2);
        x->TEKNOT = src.text(from + 3);
        x->SONDUR = src.text(from + 4);
        x->YHARFNOT = src.text(from + 5);
        x->TNOT = src.decimal(from + 6, 2);
        x->YAZ = src.decimal(from + 7, 2);
    }
}

// The equivalence rows of the courses of a history, in the order of course, term and
// equivalent course (as one student's history holds them).
void attachEquivalenceRows(StudentHistory *h, const QHash<quint32, QVector<EquivalenceRow>> &byCourse)
{
    QVector<quint32> courses;
    for (const CourseAttempt &a : h->rows)
        courses.append(a.ders.packed());
    std::sort(courses.begin(), courses.end());
    courses.erase(std::unique(courses.begin(), courses.end()), courses.end());
    for (quint32 course : courses)
        h->equivalenceRows += byCourse.value(course);
}

// The rows a long read of a run hands over at a time on PostgreSQL: the course rows'
// batches (a reader holds a few ahead of the run, so they set what the run holds
// whatever the university's size) and the side read's, a student's side rows being a
// small part of his course rows.
int courseBatchRows = 5000;
int sideBatchRows = 2000;
// The article-44 results a run reads at a time.
int article44PageRows = 2000;

// The rows of a run that belong to single students besides their course rows (the
// registration type and the single-course, summer-school and make-up results), read as
// one stream in the order of the student number beside the course rows: only the current
// student's are held.
struct SideRows {
    db::Rows &rows;
    bool pending = false; // the current row is read but belongs to a later student
    bool ended = false;

    // The side rows of `student`; those of students before it (without course rows) are
    // passed over.
    db::Status take(qint64 student, QString *type, QVector<Results> *results)
    {
        type->clear();
        results->clear();
        for (;;) {
            if (!pending) {
                if (ended)
                    return {};
                const db::Status st = rows.next();
                if (st.code == db::NoMoreRows) {
                    ended = true;
                    return {};
                }
                if (!st.ok())
                    return st;
                pending = true;
            }
            const qint64 key = rows.int64(0);
            if (key > student)
                return {};
            pending = false;
            if (key < student)
                continue;
            const int part = rows.integer(1);
            if (part == 0) {
                *type = rows.text(5);
                continue;
            }
            const quint32 course = quint32(rows.integer(2));
            const int term = rows.integer(3);
            auto it = std::find_if(results->begin(), results->end(), [&](const Results &r) { return r.course == course && r.term == term; });
            if (it == results->end()) {
                results->append({course, term, {}, {}, {}});
                it = results->end() - 1;
            }
            ResultGrade &g = part == 1 ? it->single : part == 2 ? it->summer : it->makeUp;
            g = {true, rows.decimal(4, 2), rows.text(5)};
        }
    }
};

// The article-44 results of a run, read a page at a time in the order of the number as the
// table's key holds it (the number as text), from the first student asked for on: only a
// page is held, and only students of registration type 8 (or every student, when asked)
// are looked up. A page ends before its last number, whose rows it may not hold whole.
struct Article44Pages {
    Context &c;
    QString sql; // the selection's rows from a number on, in the order of the number; two values bound last
    QVariantList binds;
    QHash<QString, Article44> page;
    QString from, upTo; // the page holds every number from `from` up to `upTo` (excluded)
    bool loaded = false, last = false;
    int pageRows = 2000;

    db::Status of(const StudentNumber &s, Article44 *out)
    {
        const QString number = s.text();
        if (!loaded || number < from || (!last && number >= upTo)) {
            const db::Status st = load(number);
            if (!st.ok())
                return st;
        }
        *out = page.value(number);
        return {};
    }

    db::Status load(const QString &first)
    {
        page.clear();
        from = first;
        for (int limit = pageRows;; limit *= 2) {
            QVector<std::pair<QString, std::pair<QPair<quint32, int>, ResultGrade>>> rows;
            const db::Status st = readAll(c, QStringLiteral("ogr.mad44"), sql, binds + QVariantList{first, limit}, [&](const db::Cursor &cur) {
                rows.append({textOf(cur.value(0)),
                             {{CourseCode::fromTextLenient(textOf(cur.value(1))).packed(), termNumber(intOf(cur.value(2)), intOf(cur.value(3)))},
                              article44Of(cur, 4)}});
            });
            if (!st.ok())
                return st;
            last = rows.size() < limit;
            if (!last) {
                // The last number's rows may go on past the page: it starts the next one.
                upTo = rows.last().first;
                while (!rows.isEmpty() && rows.last().first == upTo)
                    rows.removeLast();
                if (rows.isEmpty())
                    continue; // one number fills the page: a larger one
            }
            for (const auto &[number, result] : std::as_const(rows))
                page[number].insert(result.first, result.second);
            loaded = true;
            return {};
        }
    }
};

// Turns the course rows of a run (in the order of the student number) into histories,
// handing each over complete when the next student's first row arrives, with the
// student's side rows and article-44 results taken beside them. `failed` tells which read
// a failure comes from.
enum class FailedRead { CourseRows, SideRows, Article44 };
db::Status readHistories(db::Rows &rows, SideRows &side, Article44Pages &article44, const RunTables &t, const RowQuery &q,
                         const HistoryOptions &opt, const std::function<void(const StudentHistory &)> &each, FailedRead *failed)
{
    StudentHistory h;
    h.equivalents = t.equivalents;
    bool open = false;
    QVector<Results> currentResults;
    Article44 currentArticle44;
    db::Status sideStatus;
    auto flush = [&] {
        if (!open)
            return;
        if (opt.article44 || h.isArticle44()) {
            sideStatus = article44.of(h.ogr, &currentArticle44);
            if (!sideStatus.ok()) {
                *failed = FailedRead::Article44;
                return;
            }
            attachArticle44(&h, currentArticle44);
        }
        if (opt.printed)
            attachEquivalenceRows(&h, t.equivalenceRows);
        if (!h.rows.isEmpty()) // a student whose rows all lie after the bound term has none
            each(h);
        h.rows.clear();
        h.printed.clear();
        h.equivalenceRows.clear();
        h.letterColumns.clear();
        open = false;
    };
    db::Status st;
    CourseRow row;
    qint64 current = 0;
    while ((st = rows.next()).ok()) {
        rowOf(rows, q, &row);
        const qint64 key = row.student;
        if (open && key != current) {
            flush();
            if (!sideStatus.ok())
                break;
        }
        if (!open) {
            h.ogr = StudentNumber::fromPacked(key);
            current = key;
            open = true;
            if (!(sideStatus = side.take(key, &h.KAYSEK, &currentResults)).ok()) {
                *failed = FailedRead::SideRows;
                break;
            }
        }
        const quint32 code = row.course;
        const int term = row.term;
        if (q.lastTerm > 0 && term > q.lastTerm)
            continue;
        CourseAttempt a;
        a.ders = CourseCode::fromPacked(code);
        a.AKTYIL = term / 10;
        a.DONEM = term % 10;
        a.NOT4 = Decimal::fromUnits(row.four, 2);
        a.HARFNOT = std::move(row.letter);
        a.ILKDUR = std::move(row.status);
        a.NUMBASNOT = row.mark;
        const auto offer = t.offers.constFind({code, term});
        if (offer != t.offers.cend()) {
            a.offered = true;
            a.DERSKRE = offer->credit;
            a.DEGSEK = offer->degsek;
        }
        for (const Results &r : std::as_const(currentResults))
            if (r.course == code && r.term == term) {
                a.single = r.single;
                a.summer = r.summer;
                a.makeUp = r.makeUp;
            }
        h.rows.append(std::move(a));
        if (opt.letterColumns)
            h.letterColumns.append(std::move(row.letterColumns));
        if (opt.printed) {
            h.printed.append(std::move(row.printed));
            if (offer != t.offers.cend()) {
                PrintedColumns &p = h.printed.last();
                p.DERSAD = offer->DERSAD;
                p.INGDERSAD = offer->INGDERSAD;
                p.TRANSFLAG = offer->TRANSFLAG;
                p.HAZIRLIK = offer->HAZIRLIK;
                p.ECTS = offer->ECTS;
            }
        }
    }
    if (sideStatus.ok() && st.code == db::NoMoreRows)
        flush();
    if (!sideStatus.ok())
        return sideStatus;
    if (st.code != db::NoMoreRows) {
        *failed = FailedRead::CourseRows;
        return st;
    }
    return {};
}

} // namespace

void setLargeRead(int fromStudents, int rows)
{
    largeFrom = fromStudents;
    db::Rows::setBatchRows(rows);
    courseBatchRows = std::min(rows, 5000);
    sideBatchRows = std::min(rows, 2000);
    article44PageRows = std::min(rows, 2000);
}

// A large run on PostgreSQL reads its course rows and its students' side rows each on a
// connection of its own beside the caller's (which reads the catalogue's tables and the
// article-44 results).
int runConnections(const db::Database &db) { return db.engine() == db::Engine::PostgreSQL ? 3 : 1; }


db::Status forEachHistory(Context &c, const StudentSelection &sel, const HistoryOptions &opt,
                          const std::function<void(const StudentHistory &)> &each)
{
    // A run over many students reads each table once, set-wise: the catalogue's tables
    // (offers, equivalences) into memory, the course rows in the order of the student
    // number, so that one student's history is complete when the next student's first row
    // arrives, and the tables that grow with the students beside them in the same order,
    // only the current student's rows held.
    QStringList where;
    QVariantList binds;
    if (!sel.ranges.isEmpty()) {
        const StudentRows r = studentRangeRows(sel.ranges);
        where << r.where;
        binds = r.binds;
    }
    const std::pair<const char *, int> selParts[] = {{"KAYYIL", sel.KAYYIL}, {"BIRKOD", sel.BIRKOD}, {"BOLKOD", sel.BOLKOD}};
    for (const auto &[column, value] : selParts) {
        if (value < 0 || !sel.ranges.isEmpty())
            continue;
        where << QStringLiteral("%1 = ?").arg(QString::fromLatin1(column));
        binds << value;
    }
    const QString identityWhere = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    RunTables t;
    // The students of the selection: how long a read the run is.
    const QString idTable = identityTable(opt.table);
    qint64 students = 0;
    db::Status st = readAll(c, idTable, QStringLiteral("SELECT COUNT(*) FROM %1").arg(idTable) + identityWhere, binds,
                            [&](const db::Cursor &cur) { students = cur.value(0).toLongLong(); });
    if (!st.ok())
        return st;
    const db::Rows::Size size = students > largeFrom ? db::Rows::Size::Long : db::Rows::Size::Short;

    // The course rows, student by student.
    RowQuery q;
    q.table = tableName(opt.table);
    if (!sel.ranges.isEmpty())
        q.where << studentRangeRows(sel.ranges, QStringLiteral("a")).where;
    else
        for (const QString &w : where)
            q.where << QStringLiteral("a.") + w;
    q.binds = binds;
    // Up to a term: the year bound in the query (a plain range the planner estimates well),
    // the term of the bound year in memory, by the same year*10+term comparison.
    if (opt.range.kind == HistoryRange::Kind::UpToTerm) {
        rangeWhere(HistoryRange::upToYear(opt.range.year), &q.where, &q.binds);
        q.lastTerm = termNumber(opt.range.year, opt.range.term);
    } else {
        rangeWhere(opt.range, &q.where, &q.binds);
    }
    // Student, course and term each as one number, the 4-point value in hundredths: every
    // value a plain integer, the cheapest to carry; texts only when asked for.
    q.columns = QStringLiteral("CAST(a.KAYYIL AS BIGINT) * 10000000 + a.BIRKOD * 100000 + a.BOLKOD * 1000 + a.SIRNUM, "
                               "a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, CAST(a.AKTYIL * 10 + a.DONEM AS INTEGER), "
                               "CAST(ROUND(a.NOT4 * 100) AS INTEGER)");
    int next = 4;
    if (opt.letters) {
        q.letterAt = next++;
        q.columns += QStringLiteral(", a.HARFNOT");
    }
    if (opt.enrolmentStatus) {
        q.statusAt = next++;
        q.columns += QStringLiteral(", a.ILKDUR");
    }
    if (opt.successMarks) {
        q.markAt = next++;
        q.columns += QStringLiteral(", a.NUMBASNOT");
    }

    if (opt.printed) {
        q.printedAt = next;
        // The offer's printable columns are read with the run's offers, once per offer.
        q.columns += QStringLiteral(", a.SONUC, a.SONDUR, a.KAYITDUR, a.YHARFNOT, a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TNOT");
        next += 8;
    }
    if (opt.letterColumns) {
        q.letterColumnsAt = next;
        q.columns += QStringLiteral(", a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TEKNOT, a.SONDUR, a.YHARFNOT, a.TNOT, a.YAZ");
        next += 8;
    }

    // On a large run the read starts now: on PostgreSQL the server already sends the rows
    // while the smaller tables below are read.
    db::Rows rows(*c.db, q.sql(), q.binds, size, courseBatchRows);

    // The offers and results of the terms in range only (the bound year whole: its later
    // term is left out in memory with the course rows).
    QStringList termWhere;
    QVariantList termBinds;
    rangeWhere(opt.range.kind == HistoryRange::Kind::UpToTerm ? HistoryRange::upToYear(opt.range.year) : opt.range, &termWhere, &termBinds);
    for (QString &w : termWhere)
        w.remove(QStringLiteral("a."));
    const QString termFilter = termWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + termWhere.join(QStringLiteral(" AND "));

    // The side rows of the selection's students beside the course rows, one stream in the
    // order of the number: the registration type (part 0), then the single-course,
    // summer-school and make-up results of the terms in range (parts 1 to 3), each as the
    // course, the term, the 4-point value and the letter.
    const QString studentKey = QStringLiteral("CAST(KAYYIL AS BIGINT) * 10000000 + BIRKOD * 100000 + BOLKOD * 1000 + SIRNUM");
    QString sideSql = QStringLiteral("SELECT %1, 0, 0, 0, NULL, KAYSEK FROM %2").arg(studentKey, idTable) + identityWhere;
    QVariantList sideBinds = binds;
    const QStringList resultWhere = termWhere + where;
    const QVariantList resultBinds = termBinds + binds;
    const QString resultFilter = resultWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + resultWhere.join(QStringLiteral(" AND "));
    const char *resultTables[3][3] = {{"teknot", "ENOT4", "EHARFNOT"}, {"YAZ", "NOT4", "HARFNOT"}, {"butnot", "ENOT4", "EHARFNOT"}};
    for (int i = 0; i < 3; ++i) {
        sideSql += QStringLiteral(" UNION ALL SELECT %1, %2, DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD, CAST(AKTYIL * 10 + DONEM AS INTEGER), "
                                  "%3, %4 FROM ogr.%5")
                       .arg(studentKey)
                       .arg(i + 1)
                       .arg(QString::fromLatin1(resultTables[i][1]), QString::fromLatin1(resultTables[i][2]),
                            QString::fromLatin1(resultTables[i][0]))
                   + resultFilter;
        sideBinds += resultBinds;
    }
    sideSql += QStringLiteral(" ORDER BY 1, 2");
    db::Rows sideRows(*c.db, sideSql, sideBinds, size, sideBatchRows);
    SideRows side{sideRows};

    // Every equivalence, shared by all histories of the run; documents keep every row
    // with its term as well. A run read a part at a time reads them with its first part.
    const bool sharedRead = opt.shared && opt.shared->read;
    auto equivalents = std::make_shared<Equivalences>();
    st = sharedRead ? db::Status() : readAll(c, QStringLiteral("ogr.ESDEGER1"),
                 opt.printed ? QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, "
                                              "CAST(AKTYIL * 10 + DONEM AS INTEGER) FROM ogr.ESDEGER1")
                             : QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"),
                 {}, [&](const db::Cursor &cur) {
                     addEquivalence(equivalents.get(), cur, 0);
                     if (opt.printed) {
                         const CourseCode course{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
                         const CourseCode other{intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5))};
                         const int term = intOf(cur.value(6));
                         t.equivalenceRows[course.packed()].append({course, other, term / 10, term % 10});
                     }
                 });
    if (!st.ok())
        return st;
    if (sharedRead) {
        t.equivalents = opt.shared->equivalents;
        t.equivalenceRows = opt.shared->equivalenceRows;
    } else {
        t.equivalents = std::move(equivalents);
        for (QVector<EquivalenceRow> &rows : t.equivalenceRows)
            std::sort(rows.begin(), rows.end(), [](const EquivalenceRow &x, const EquivalenceRow &y) {
                return std::pair(termNumber(x.AKTYIL, x.DONEM), x.equivalent.packed())
                       < std::pair(termNumber(y.AKTYIL, y.DONEM), y.equivalent.packed());
            });
    }

    // Term offers: credit and evaluation type by course and term.
    st = sharedRead ? db::Status() : readAll(c, QStringLiteral("ogr.DONDERSLER1"),
                 QStringLiteral("SELECT DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD, CAST(AKTYIL * 10 + DONEM AS INTEGER), DERSKRE, DEGSEK")
                     + (opt.printed ? QStringLiteral(", DERSAD, INGDERSAD, TRANSFLAG, HAZIRLIK, ECTS") : QString())
                     + QStringLiteral(" FROM ogr.DONDERSLER1") + termFilter,
                 termBinds,
                 [&](const db::Cursor &cur) {
                     Offer o{decimalOf(cur.value(2), 2), intOf(cur.value(3)), {}, {}, 0, 0, {}};
                     if (opt.printed) {
                         o.DERSAD = textOf(cur.value(4));
                         o.INGDERSAD = textOf(cur.value(5));
                         o.TRANSFLAG = intOf(cur.value(6));
                         o.HAZIRLIK = intOf(cur.value(7));
                         o.ECTS = decimalOf(cur.value(8), 2);
                     }
                     t.offers.insert({quint32(intOf(cur.value(0))), intOf(cur.value(1))}, o);
                 });
    if (!st.ok())
        return st;
    if (sharedRead) {
        t.offers = opt.shared->offers;
    } else if (opt.shared) {
        opt.shared->equivalents = t.equivalents;
        opt.shared->equivalenceRows = t.equivalenceRows;
        opt.shared->offers = t.offers;
        opt.shared->read = true;
    }

    // Article-44 results of the selection's students (the number's parts as written in the
    // text column), a page at a time as the students who take them come.
    QStringList mad44Where;
    QVariantList mad44Binds;
    const auto padded = [](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); };
    if (!sel.ranges.isEmpty()) {
        QStringList ranges;
        for (const StudentRange &r : sel.ranges) {
            ranges << QStringLiteral("(SUBSTR(OGRNUM, 1, 8) = ? AND SUBSTR(OGRNUM, 9, 3) BETWEEN ? AND ?)");
            mad44Binds << padded(r.KAYYIL, 4) + padded(r.BIRKOD, 2) + padded(r.BOLKOD, 2) << padded(r.firstSIRNUM, 3)
                       << padded(r.lastSIRNUM, 3);
        }
        mad44Where << QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    const std::tuple<int, int, int> numberParts[] = {{sel.KAYYIL, 1, 4}, {sel.BIRKOD, 5, 2}, {sel.BOLKOD, 7, 2}};
    for (const auto &[value, from, width] : numberParts) {
        if (value < 0 || !sel.ranges.isEmpty())
            continue;
        mad44Where << QStringLiteral("SUBSTR(OGRNUM, %1, %2) = ?").arg(from).arg(width);
        mad44Binds << padded(value, width);
    }
    mad44Where << QStringLiteral("OGRNUM >= ?");
    Article44Pages article44{c,
                             QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44 WHERE ")
                                 + mad44Where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY OGRNUM, DRSKOD, AKTYIL, DONEM LIMIT ?"),
                             mad44Binds, {}, {}, {}, false, false, article44PageRows};

    if (opt.meanwhile && !(st = opt.meanwhile()).ok())
        return st;

    FailedRead failed = FailedRead::CourseRows;
    const db::Status read = readHistories(rows, side, article44, t, q, opt, each, &failed);
    if (!read.ok()) {
        // A page of article-44 results has told its failure itself.
        if (failed == FailedRead::SideRows)
            reportReadFailure(c, idTable, sideSql, read);
        else if (failed == FailedRead::CourseRows)
            reportReadFailure(c, q.table, q.sql(), read);
        return read;
    }
    noteReadOk(c, q.table, q.sql());
    noteReadOk(c, idTable, sideSql);
    return {};
}


db::Status loadHistories(Context &c, const QList<StudentNumber> &students, const HistoryOptions &opt, QHash<qint64, StudentHistory> *out)
{
    const QList<StudentNumber> list = distinctStudents(students);
    if (list.isEmpty())
        return {};
    if (list.size() == 1) {
        StudentHistory h;
        const db::Status st = loadHistory(c, list.first(), opt, &h);
        if (st.ok())
            out->insert(list.first().packed(), h);
        return st;
    }
    QSet<qint64> wanted;
    for (const StudentNumber &s : list)
        wanted.insert(s.packed());
    if (!readByStudentKeys(list)) {
        // A long list: its units (its department when it has only one) read set-wise.
        QSet<int> units, departments;
        for (const StudentNumber &s : list) {
            units.insert(s.BIRKOD);
            departments.insert(s.BIRKOD * 100 + s.BOLKOD);
        }
        QList<int> sorted(units.begin(), units.end());
        std::sort(sorted.begin(), sorted.end());
        for (int u : sorted) {
            StudentSelection sel;
            sel.BIRKOD = u;
            if (departments.size() == 1)
                sel.BOLKOD = list.first().BOLKOD;
            const db::Status st = forEachHistory(c, sel, opt, [&](const StudentHistory &h) {
                if (wanted.contains(h.ogr.packed()))
                    out->insert(h.ogr.packed(), h);
            });
            if (!st.ok())
                return st;
        }
        return {};
    }

    // The equivalences, shared by every history (documents keep each row with its term).
    auto equivalents = std::make_shared<Equivalences>();
    QHash<quint32, QVector<EquivalenceRow>> equivalenceRows;
    db::Status st = readAll(c, QStringLiteral("ogr.ESDEGER1"),
                            opt.printed ? QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, "
                                                         "CAST(AKTYIL * 10 + DONEM AS INTEGER) FROM ogr.ESDEGER1")
                                        : QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"),
                            {}, [&](const db::Cursor &cur) {
                                addEquivalence(equivalents.get(), cur, 0);
                                if (opt.printed) {
                                    const CourseCode course{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))};
                                    const CourseCode other{intOf(cur.value(3)), intOf(cur.value(4)), intOf(cur.value(5))};
                                    const int term = intOf(cur.value(6));
                                    equivalenceRows[course.packed()].append({course, other, term / 10, term % 10});
                                }
                            });
    if (!st.ok())
        return st;
    for (QVector<EquivalenceRow> &rows : equivalenceRows)
        std::sort(rows.begin(), rows.end(), [](const EquivalenceRow &x, const EquivalenceRow &y) {
            return std::pair(termNumber(x.AKTYIL, x.DONEM), x.equivalent.packed())
                   < std::pair(termNumber(y.AKTYIL, y.DONEM), y.equivalent.packed());
        });
    const std::shared_ptr<const Equivalences> shared = std::move(equivalents);

    // Per batch one query: the course rows (offer and results looked up by key), the
    // registration types and the article-44 results, each part answering the same columns;
    // the first tells the part, the second the student.
    const QString table = tableName(opt.table);
    const QString resultKey = QStringLiteral("r.AKTYIL = a.AKTYIL AND r.DONEM = a.DONEM AND r.DBIRKOD = a.DBIRKOD AND r.DBOLKOD = a.DBOLKOD "
                                             "AND r.DKOD = a.DKOD AND r.KAYYIL = a.KAYYIL AND r.BIRKOD = a.BIRKOD AND r.BOLKOD = a.BOLKOD "
                                             "AND r.SIRNUM = a.SIRNUM");
    auto result = [&](const char *t, const char *four, const char *letter) {
        return QStringLiteral("(SELECT COALESCE(CAST(r.%2 AS VARCHAR(12)), '0') || '|' || COALESCE(r.%3, '') FROM ogr.%1 r WHERE %4)")
            .arg(QString::fromLatin1(t), QString::fromLatin1(four), QString::fromLatin1(letter), resultKey);
    };
    const QString printedRow = opt.printed ? QStringLiteral(", p.DERSAD, p.INGDERSAD, p.TRANSFLAG, p.HAZIRLIK, p.ECTS, a.SONUC, a.SONDUR, "
                                                            "a.KAYITDUR, a.YHARFNOT, a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TNOT")
                                           : QString();
    const QString printedNone = opt.printed ? QStringLiteral(", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL")
                                            : QString();
    const QString printedOffer =
        opt.printed ? QStringLiteral(" LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = a.DBIRKOD AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD "
                                     "AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM")
                    : QString();
    auto part = [](const QVariant &v) -> ResultGrade {
        if (v.isNull())
            return {};
        const QString t = v.toString();
        const qsizetype bar = t.indexOf(QLatin1Char('|'));
        return {true, Decimal::fromString(QStringView(t).left(bar)).rounded(2), rtrim(t.mid(bar + 1))};
    };

    const QList<StudentRows> rowBatches = studentRowBatches(list, QStringLiteral("a"));
    const QList<StudentRows> idBatches = studentRowBatches(list, QStringLiteral("k"));
    QHash<qint64, Article44> article44;
    QHash<qint64, StudentHistory> read;
    for (qsizetype b = 0; b < rowBatches.size(); ++b) {
        QStringList where{rowBatches.at(b).where};
        QVariantList binds = rowBatches.at(b).binds;
        rangeWhere(opt.range, &where, &binds);
        binds += idBatches.at(b).binds;
        // The numbers of the batch as texts for the article-44 table, padded as the keys are.
        // (a batch holds the next studentKeyBatch students of the list)
        QStringList marks;
        for (const StudentNumber &s : list.mid(b * studentKeyBatch, studentKeyBatch)) {
            marks << QStringLiteral("?");
            binds << s.text();
        }
        const QString sql =
            QStringLiteral("SELECT 0, CAST(a.KAYYIL AS BIGINT) * 10000000 + a.BIRKOD * 100000 + a.BOLKOD * 1000 + a.SIRNUM, "
                           "a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, CAST(a.AKTYIL * 10 + a.DONEM AS INTEGER), a.NOT4, "
                           "a.NUMBASNOT, a.HARFNOT, a.ILKDUR, "
                           "(SELECT COALESCE(CAST(d.DERSKRE AS VARCHAR(12)), '0') || '|' || COALESCE(CAST(d.DEGSEK AS VARCHAR(4)), '0') "
                           "FROM ogr.DONDERSLER1 d WHERE d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD "
                           "AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM), ")
            + result("teknot", "ENOT4", "EHARFNOT") + QStringLiteral(", ") + result("YAZ", "NOT4", "HARFNOT") + QStringLiteral(", ")
            + result("butnot", "ENOT4", "EHARFNOT") + printedRow + QStringLiteral(" FROM %1 a").arg(table) + printedOffer
            + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))
            + QStringLiteral(" UNION ALL SELECT 2, CAST(k.KAYYIL AS BIGINT) * 10000000 + k.BIRKOD * 100000 + k.BOLKOD * 1000 + k.SIRNUM, "
                             "0, 0, 0, 0, k.KAYSEK, '', NULL, NULL, NULL, NULL")
            + printedNone + QStringLiteral(" FROM %1 k WHERE ").arg(identityTable(opt.table)) + idBatches.at(b).where
            + QStringLiteral(" UNION ALL SELECT 3, 0, 0, CAST(m.AKTYIL * 10 + m.DONEM AS INTEGER), m.NOT444, 0, m.HNOT44, m.DRSKOD, "
                             "m.OGRNUM, NULL, NULL, NULL")
            + printedNone + QStringLiteral(" FROM ogr.mad44 m WHERE m.OGRNUM IN (%1)").arg(marks.join(QLatin1Char(',')));
        st = readAll(c, table, sql, binds, [&](const db::Cursor &cur) {
            switch (intOf(cur.value(0))) {
            case 0: {
                StudentHistory &h = read[cur.value(1).toLongLong()];
                CourseAttempt a;
                const int term = intOf(cur.value(3));
                a.ders = CourseCode::fromPacked(quint32(intOf(cur.value(2))));
                a.AKTYIL = term / 10;
                a.DONEM = term % 10;
                a.NOT4 = decimalOf(cur.value(4), 2);
                a.NUMBASNOT = decimalOf(cur.value(5), 2);
                a.HARFNOT = textOf(cur.value(6));
                a.ILKDUR = textOf(cur.value(7));
                const ResultGrade offer = part(cur.value(8)); // credit | evaluation type
                if (offer.present) {
                    a.offered = true;
                    a.DERSKRE = offer.four;
                    a.DEGSEK = int(codeNumber(offer.letter));
                }
                a.single = part(cur.value(9));
                a.summer = part(cur.value(10));
                a.makeUp = part(cur.value(11));
                h.rows.append(std::move(a));
                if (opt.printed)
                    h.printed.append(printedOf(cur, 12));
                break;
            }
            case 2:
                read[cur.value(1).toLongLong()].KAYSEK = textOf(cur.value(6));
                break;
            case 3: {
                const StudentNumber s = StudentNumber::fromTextLenient(textOf(cur.value(8)));
                article44[s.packed()].insert({CourseCode::fromTextLenient(textOf(cur.value(7))).packed(), intOf(cur.value(3))},
                                             {true, decimalOf(cur.value(4), 2), textOf(cur.value(6))});
                break;
            }
            }
        });
        if (!st.ok())
            return st;
    }
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (!wanted.contains(it.key()))
            continue;
        StudentHistory &h = *it;
        h.ogr = StudentNumber::fromPacked(it.key());
        h.equivalents = shared;
        if (opt.article44 || h.isArticle44())
            attachArticle44(&h, article44.value(it.key()));
        if (opt.printed)
            attachEquivalenceRows(&h, equivalenceRows);
        out->insert(it.key(), std::move(h));
    }
    return {};
}

namespace {

// A result column "value|letter" (NULL without a result).
ResultGrade resultAt(const db::Rows &src, int i)
{
    if (src.isNull(i))
        return {};
    const QString t = src.text(i);
    const qsizetype bar = t.indexOf(QLatin1Char('|'));
    return {true, Decimal::fromString(QStringView(t).left(bar)).rounded(2), rtrim(t.mid(bar + 1))};
}

void takeOneStudentRow(const db::Rows &src, OneStudentRead &r)
{
    constexpr int printedAt = 13;
    StudentHistory *out = r.out;
    switch (src.integer(0)) {
    case 0: {
        CourseAttempt a;
        const int term = src.integer(2);
        a.ders = CourseCode::fromPacked(quint32(src.integer(1)));
        a.AKTYIL = term / 10;
        a.DONEM = term % 10;
        a.NOT4 = src.decimal(3, 2);
        a.NUMBASNOT = src.decimal(4, 2);
        a.HARFNOT = src.text(5);
        a.ILKDUR = src.text(6);
        if (!src.isNull(7)) {
            a.offered = true;
            a.DERSKRE = src.decimal(8, 2);
            a.DEGSEK = src.integer(9);
        }
        a.single = resultAt(src, 10);
        a.summer = resultAt(src, 11);
        a.makeUp = resultAt(src, 12);
        out->rows.append(std::move(a));
        if (r.opt.printed) {
            PrintedColumns p;
            p.DERSAD = src.text(printedAt);
            p.INGDERSAD = src.text(printedAt + 1);
            p.TRANSFLAG = src.integer(printedAt + 2);
            p.HAZIRLIK = src.integer(printedAt + 3);
            p.ECTS = src.decimal(printedAt + 4, 2);
            p.SONUC = src.text(printedAt + 5);
            p.SONDUR = src.text(printedAt + 6);
            p.KAYITDUR = src.text(printedAt + 7);
            p.YHARFNOT = src.text(printedAt + 8);
            p.CHAARANOT = src.text(printedAt + 9);
            p.CHAYARIYIL = src.text(printedAt + 10);
            p.CHAYILSONU = src.text(printedAt + 11);
            p.TNOT = src.decimal(printedAt + 12, 2);
            out->printed.append(std::move(p));
        }
        break;
    }
    case 1: {
        const quint32 course = quint32(src.integer(1));
        QVector<quint32> &list = (*r.equivalents)[course];
        const quint32 other = quint32(src.integer(2));
        if (!list.contains(other))
            list.append(other);
        if (r.opt.printed) {
            const int term = src.integer(printedAt + 13);
            out->equivalenceRows.append({CourseCode::fromPacked(course), CourseCode::fromPacked(other), term / 10, term % 10});
        }
        break;
    }
    case 2:
        out->KAYSEK = src.text(5);
        break;
    case 3:
        r.article44.insert({CourseCode::fromTextLenient(src.text(6)).packed(), src.integer(2)}, {true, src.decimal(3, 2), src.text(5)});
        break;
    case 4: {
        const QString name = src.text(5).trimmed();
        if (!name.isEmpty())
            out->electiveNames.insert(quint32(src.integer(1)), name.left(40));
        break;
    }
    }
}

} // namespace

} // namespace ogris::grading
