#include "grading/history.h"

#include "grading/dbvalues.h"
#include "lookups.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace ogris::grading {

using detail::decimalOf;
using detail::readAll;
using detail::intOf;
using detail::textOf;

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

StudentNo studentOf(const db::Cursor &cur)
{
    return {intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3))};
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

void attachArticle44(StudentHistory *h, const Article44 &results)
{
    if (results.isEmpty())
        return;
    for (CourseAttempt &a : h->rows)
        a.article44 = results.value({a.ders.packed(), a.term()});
}

} // namespace

db::Status loadHistory(Context &c, const StudentNo &ogr, const HistoryOptions &opt, StudentHistory *out)
{
    *out = StudentHistory();
    out->ogr = ogr;
    const QString table = tableName(opt.table);
    const QVariantList student{ogr.KAYYIL, ogr.BIRKOD, ogr.BOLKOD, ogr.SIRNUM};

    // One round trip: the course rows, each with its offer and its results looked up by
    // key (an index probe each, whatever the size of the tables), then the equivalences of
    // the courses taken, the registration type and the article-44 results. Every part
    // answers the same eleven columns; the first tells which part a row comes from.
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
    const QString sql =
        QStringLiteral("SELECT 0, a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, CAST(a.AKTYIL * 10 + a.DONEM AS INTEGER), a.NOT4, "
                       "a.NUMBASNOT, a.HARFNOT, a.ILKDUR, "
                       "(SELECT COALESCE(CAST(d.DERSKRE AS VARCHAR(12)), '0') || '|' || COALESCE(CAST(d.DEGSEK AS VARCHAR(4)), '0') "
                       "FROM ogr.DONDERSLER1 d WHERE d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD "
                       "AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM), ")
        + result("teknot", "ENOT4", "EHARFNOT") + QStringLiteral(", ") + result("YAZ", "NOT4", "HARFNOT") + QStringLiteral(", ")
        + result("butnot", "ENOT4", "EHARFNOT")
        + QStringLiteral(" FROM %1 a WHERE ").arg(table) + where.join(QStringLiteral(" AND "))
        + QStringLiteral(" UNION ALL SELECT 1, e.DBIRKOD * 100000 + e.DBOLKOD * 1000 + e.DKOD, e.EDBIRKOD * 100000 + e.EDBOLKOD * 1000 + e.EDKOD, "
                         "0, 0, '', '', NULL, NULL, NULL, NULL FROM ogr.ESDEGER1 e WHERE EXISTS (SELECT 1 FROM %1 a "
                         "WHERE a.KAYYIL = ? AND a.BIRKOD = ? AND a.BOLKOD = ? AND a.SIRNUM = ? "
                         "AND a.DBIRKOD = e.DBIRKOD AND a.DBOLKOD = e.DBOLKOD AND a.DKOD = e.DKOD)")
              .arg(table)
        + QStringLiteral(" UNION ALL SELECT 2, 0, 0, 0, 0, k.KAYSEK, '', NULL, NULL, NULL, NULL FROM %1 k "
                         "WHERE k.KAYYIL = ? AND k.BIRKOD = ? AND k.BOLKOD = ? AND k.SIRNUM = ?")
              .arg(identityTable(opt.table))
        + QStringLiteral(" UNION ALL SELECT 3, 0, CAST(m.AKTYIL * 10 + m.DONEM AS INTEGER), m.NOT444, 0, m.HNOT44, m.DRSKOD, "
                         "NULL, NULL, NULL, NULL FROM ogr.mad44 m WHERE m.OGRNUM = ?");
    binds << student << student << ogr.text();

    auto equivalents = std::make_shared<Equivalences>();
    Article44 article44;
    auto part = [](const QVariant &v) -> ResultGrade {
        if (v.isNull())
            return {};
        const QString t = v.toString();
        const qsizetype bar = t.indexOf(QLatin1Char('|'));
        return {true, Decimal::fromString(QStringView(t).left(bar)).rounded(2), rtrim(t.mid(bar + 1))};
    };
    const db::Status st = readAll(c, table, sql, binds, [&](const db::Cursor &cur) {
        switch (intOf(cur.value(0))) {
        case 0: {
            CourseAttempt a;
            const int term = intOf(cur.value(2));
            a.ders = CourseCode::fromPacked(quint32(intOf(cur.value(1))));
            a.AKTYIL = term / 10;
            a.DONEM = term % 10;
            a.NOT4 = decimalOf(cur.value(3), 2);
            a.NUMBASNOT = decimalOf(cur.value(4), 2);
            a.HARFNOT = textOf(cur.value(5));
            a.ILKDUR = textOf(cur.value(6));
            const ResultGrade offer = part(cur.value(7)); // credit | evaluation type
            if (offer.present) {
                a.offered = true;
                a.DERSKRE = offer.four;
                a.DEGSEK = int(codeNumber(offer.letter));
            }
            a.single = part(cur.value(8));
            a.summer = part(cur.value(9));
            a.makeUp = part(cur.value(10));
            out->rows.append(std::move(a));
            break;
        }
        case 1: {
            QVector<quint32> &list = (*equivalents)[quint32(intOf(cur.value(1)))];
            const quint32 other = quint32(intOf(cur.value(2)));
            if (!list.contains(other))
                list.append(other);
            break;
        }
        case 2:
            out->KAYSEK = textOf(cur.value(5));
            break;
        case 3:
            article44.insert({CourseCode::fromText(textOf(cur.value(6))).packed(), intOf(cur.value(2))},
                             {true, decimalOf(cur.value(3), 2), textOf(cur.value(5))});
            break;
        }
    });
    if (!st.ok()) {
        *out = StudentHistory();
        out->ogr = ogr;
        return st;
    }
    out->equivalents = std::move(equivalents);
    if (opt.article44 || out->isArticle44())
        attachArticle44(out, article44);
    return {};
}

namespace {

// Credit and evaluation type of a term offer.
struct Offer {
    Decimal credit;
    int degsek = 0;
};

// The single-course, summer-school and make-up results of one course row.
struct Results {
    quint32 course = 0;
    int term = 0;
    ResultGrade single, summer, makeUp;
};

// What a set-wise run holds in memory before its course rows: read once in the caller's
// thread, afterwards only read (never changed) by whichever thread turns course rows into
// histories.
struct RunTables {
    QHash<qint64, QString> types; // registration type by student
    std::shared_ptr<const Equivalences> equivalents;
    QHash<qint64, Article44> article44;
    QHash<QPair<quint32, int>, Offer> offers;
    QHash<qint64, QVector<Results>> results; // by student (most students have none)
};

// The course-row query of a run.
struct RowQuery {
    QString table;
    QString columns;
    QStringList where;
    QVariantList binds;
    int letterAt = -1, statusAt = -1, markAt = -1;
    int lastTerm = 0; // up to a term: rows of the bound year after this term are left out

    // The text, optionally limited to the students from a first one (inclusive) and up to
    // a last one (exclusive), each bound as its four parts after the binds of the run.
    QString sql(bool from, bool upTo) const
    {
        QStringList w = where;
        if (from)
            w << QStringLiteral("(a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM) >= (?, ?, ?, ?)");
        if (upTo)
            w << QStringLiteral("(a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM) < (?, ?, ?, ?)");
        return QStringLiteral("SELECT %1 FROM %2 a").arg(columns, table)
            + (w.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND ")))
            + QStringLiteral(" ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM");
    }
};

// Turns the course rows of a query (in the order of the student number) into histories,
// handing each over complete when the next student's first row arrives. Touches nothing
// but `db` and the plain data it is given, so it may run on a thread of its own.
db::Status readHistories(const db::Database &db, db::Database::Read read, const RunTables &t, const RowQuery &q, const HistoryOptions &opt,
                         const QString &sql, const QVariantList &binds, const std::function<void(const StudentHistory &)> &each)
{
    StudentHistory h;
    h.equivalents = t.equivalents;
    bool open = false;
    qint64 current = 0;
    const QVector<Results> *currentResults = nullptr;
    auto flush = [&] {
        if (!open)
            return;
        h.KAYSEK = t.types.value(current);
        if (opt.article44 || h.isArticle44())
            attachArticle44(&h, t.article44.value(current));
        if (!h.rows.isEmpty()) // a student whose rows all lie after the bound term has none
            each(h);
        h.rows.clear();
        open = false;
    };
    db::Cursor cur = db.query(sql, binds, read);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const qint64 key = cur.value(0).toLongLong();
        if (open && key != current)
            flush();
        if (!open) {
            h.ogr = StudentNo::fromPacked(key);
            current = key;
            open = true;
            const auto r = t.results.constFind(key);
            currentResults = r == t.results.cend() ? nullptr : &*r;
        }
        const quint32 code = quint32(intOf(cur.value(1)));
        const int term = intOf(cur.value(2));
        if (q.lastTerm > 0 && term > q.lastTerm)
            continue;
        CourseAttempt a;
        a.ders = CourseCode::fromPacked(code);
        a.AKTYIL = term / 10;
        a.DONEM = term % 10;
        a.NOT4 = Decimal::fromUnits(intOf(cur.value(3)), 2);
        if (q.letterAt > 0)
            a.HARFNOT = textOf(cur.value(q.letterAt));
        if (q.statusAt > 0)
            a.ILKDUR = textOf(cur.value(q.statusAt));
        if (q.markAt > 0)
            a.NUMBASNOT = decimalOf(cur.value(q.markAt), 2);
        const auto offer = t.offers.constFind({code, term});
        if (offer != t.offers.cend()) {
            a.offered = true;
            a.DERSKRE = offer->credit;
            a.DEGSEK = offer->degsek;
        }
        if (currentResults) {
            for (const Results &r : *currentResults)
                if (r.course == code && r.term == term) {
                    a.single = r.single;
                    a.summer = r.summer;
                    a.makeUp = r.makeUp;
                }
        }
        h.rows.append(std::move(a));
    }
    if (st.code != db::NoMoreRows)
        return st;
    flush();
    return {};
}

// A selection of more students than this is read on several connections at once where the
// engine hands rows over slowly (PostgreSQL); a smaller one is not worth the connections.
int parallelFrom = 2000;
// Connections (and threads) of such a run: each waits for the server about as long as it
// works itself, so one per processor still gains.
int partsWanted = 0;
int parallelParts() { return partsWanted > 0 ? partsWanted : std::clamp(QThread::idealThreadCount(), 2, 8); }

} // namespace

void setParallelSplit(int fromStudents, int parts)
{
    parallelFrom = fromStudents;
    partsWanted = parts;
}

namespace {

QVariantList studentBinds(qint64 packed)
{
    const StudentNo s = StudentNo::fromPacked(packed);
    return {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM};
}

} // namespace

db::Status forEachHistory(Context &c, const StudentSelection &sel, const HistoryOptions &opt,
                          const std::function<void(const StudentHistory &)> &each)
{
    return forEachHistoryInParts(
        c, sel, opt, [](int) {}, [&](int, const StudentHistory &h) { each(h); }, [](int) {}, false);
}

db::Status forEachHistoryInParts(Context &c, const StudentSelection &sel, const HistoryOptions &opt, const std::function<void(int)> &begin,
                                 const std::function<void(int, const StudentHistory &)> &compute, const std::function<void(int)> &deliver,
                                 bool parts)
{
    // A run over many students reads each table once, set-wise: the small tables (offers,
    // results, registration types, equivalences) into memory, then the course rows in the
    // order of the student number, so that one student's history is complete when the
    // next student's first row arrives.
    QStringList where;
    QVariantList binds;
    const std::pair<const char *, int> selParts[] = {{"KAYYIL", sel.KAYYIL}, {"BIRKOD", sel.BIRKOD}, {"BOLKOD", sel.BOLKOD}};
    for (const auto &[column, value] : selParts) {
        if (value < 0)
            continue;
        where << QStringLiteral("%1 = ?").arg(QString::fromLatin1(column));
        binds << value;
    }
    const QString identityWhere = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    RunTables t;
    // Registration types of the selection.
    const QString idTable = identityTable(opt.table);
    db::Status st = readAll(c, idTable, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KAYSEK FROM %1").arg(idTable) + identityWhere,
                            binds, [&](const db::Cursor &cur) { t.types.insert(studentOf(cur).packed(), textOf(cur.value(4))); });
    if (!st.ok())
        return st;

    // Every equivalence, shared by all histories of the run.
    auto equivalents = std::make_shared<Equivalences>();
    st = readAll(c, QStringLiteral("ogr.ESDEGER1"),
                 QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"), {},
                 [&](const db::Cursor &cur) { addEquivalence(equivalents.get(), cur, 0); });
    if (!st.ok())
        return st;
    t.equivalents = std::move(equivalents);

    // Article-44 results (a small table), by student.
    st = readAll(c, QStringLiteral("ogr.mad44"), QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44"), {},
                 [&](const db::Cursor &cur) {
                     const StudentNo s = StudentNo::fromText(textOf(cur.value(0)));
                     const CourseCode course = CourseCode::fromText(textOf(cur.value(1)));
                     t.article44[s.packed()].insert({course.packed(), termNumber(intOf(cur.value(2)), intOf(cur.value(3)))},
                                                    article44Of(cur, 4));
                 });
    if (!st.ok())
        return st;

    // The offers and results of the terms in range only (the bound year whole: its later
    // term is left out in memory with the course rows).
    QStringList termWhere;
    QVariantList termBinds;
    rangeWhere(opt.range.kind == HistoryRange::Kind::UpToTerm ? HistoryRange::upToYear(opt.range.year) : opt.range, &termWhere, &termBinds);
    for (QString &w : termWhere)
        w.remove(QStringLiteral("a."));
    const QString termFilter = termWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + termWhere.join(QStringLiteral(" AND "));

    // Term offers: credit and evaluation type by course and term.
    st = readAll(c, QStringLiteral("ogr.DONDERSLER1"),
                 QStringLiteral("SELECT DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD, CAST(AKTYIL * 10 + DONEM AS INTEGER), DERSKRE, DEGSEK "
                                "FROM ogr.DONDERSLER1") + termFilter,
                 termBinds,
                 [&](const db::Cursor &cur) {
                     t.offers.insert({quint32(intOf(cur.value(0))), intOf(cur.value(1))}, {decimalOf(cur.value(2), 2), intOf(cur.value(3))});
                 });
    if (!st.ok())
        return st;

    // Single-course, summer-school and make-up results, grouped by student (most students
    // have none, so a row costs one look-up of its student's group at most).
    const char *resultTables[3][3] = {{"teknot", "ENOT4", "EHARFNOT"}, {"YAZ", "NOT4", "HARFNOT"}, {"butnot", "ENOT4", "EHARFNOT"}};
    for (int i = 0; i < 3; ++i) {
        const QString rt = QStringLiteral("ogr.") + QString::fromLatin1(resultTables[i][0]);
        st = readAll(c, rt,
                     QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD * 100000 + DBOLKOD * 1000 + DKOD, "
                                    "CAST(AKTYIL * 10 + DONEM AS INTEGER), %1, %2 FROM %3")
                             .arg(QString::fromLatin1(resultTables[i][1]), QString::fromLatin1(resultTables[i][2]), rt)
                         + termFilter,
                     termBinds, [&](const db::Cursor &cur) {
                         QVector<Results> &list = t.results[studentOf(cur).packed()];
                         const quint32 course = quint32(intOf(cur.value(4)));
                         const int term = intOf(cur.value(5));
                         auto it = std::find_if(list.begin(), list.end(), [&](const Results &r) { return r.course == course && r.term == term; });
                         if (it == list.end()) {
                             list.append({course, term, {}, {}, {}});
                             it = list.end() - 1;
                         }
                         ResultGrade &g = i == 0 ? it->single : i == 1 ? it->summer : it->makeUp;
                         g = {true, decimalOf(cur.value(6), 2), textOf(cur.value(7))};
                     });
        if (!st.ok())
            return st;
    }

    // The course rows, student by student.
    RowQuery q;
    q.table = tableName(opt.table);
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

    // PostgreSQL hands rows over through its driver at a third of the speed it aggregates
    // them; a large selection is therefore split into ranges of students, each read and
    // turned into histories on its own connection and thread. Only outside a transaction:
    // another connection would not see the caller's uncommitted writes.
    const bool split = parts && c.db->engine() == db::Engine::PostgreSQL && !c.db->inTransaction() && t.types.size() > std::max(parallelFrom, parallelParts());
    if (!split) {
        begin(1);
        const QString sql = q.sql(false, false);
        st = readHistories(*c.db, db::Database::Read::Buffered, t, q, opt, sql, q.binds, [&](const StudentHistory &h) {
            compute(0, h);
            deliver(0);
        });
        if (!st.ok()) {
            reportReadFailure(c, q.table, sql, st);
            return st;
        }
        noteReadOk(c, q.table, sql);
        return {};
    }

    // Ranges of about as many students each, bounded by students of the selection; the
    // first and the last range are open, so a course row of a student missing from the
    // identity table is read all the same.
    QList<qint64> keys = t.types.keys();
    std::sort(keys.begin(), keys.end());
    const int n = parallelParts();
    QList<qint64> bounds;
    for (int i = 1; i < n; ++i)
        bounds << keys[keys.size() * i / n];
    struct Part {
        QString sql;
        QVariantList binds;
        bool read = false; // read on its own connection
        db::Status status;
    };
    std::vector<Part> ranges(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Part &p = ranges[size_t(i)];
        p.sql = q.sql(i > 0, i < n - 1);
        p.binds = q.binds;
        if (i > 0)
            p.binds += studentBinds(bounds[i - 1]);
        if (i < n - 1)
            p.binds += studentBinds(bounds[i]);
    }
    begin(n);
    const db::ConnectionConfig cfg = c.db->config();
    std::vector<std::thread> workers;
    workers.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        workers.emplace_back([&, i] {
            Part &p = ranges[size_t(i)];
            // The connection is opened, used and closed in this thread, and runs nothing
            // else: its rows are streamed.
            db::Status opened;
            const std::unique_ptr<db::Database> own = db::Database::open(cfg, &opened);
            if (!own)
                return; // the caller reads this range on its own connection
            p.read = true;
            p.status = readHistories(*own, db::Database::Read::Streamed, t, q, opt, p.sql, p.binds, [&](const StudentHistory &h) { compute(i, h); });
        });
    }
    // The answers in the order of the ranges; after a failure the remaining threads are
    // only waited for.
    db::Status result;
    for (int i = 0; i < n; ++i) {
        workers[size_t(i)].join();
        if (!result.ok())
            continue;
        Part &p = ranges[size_t(i)];
        if (!p.read)
            p.status = readHistories(*c.db, db::Database::Read::Buffered, t, q, opt, p.sql, p.binds, [&](const StudentHistory &h) { compute(i, h); });
        deliver(i);
        if (!p.status.ok()) {
            reportReadFailure(c, q.table, p.sql, p.status);
            result = p.status;
        } else {
            noteReadOk(c, q.table, p.sql);
        }
    }
    return result;
}

} // namespace ogris::grading
