#include "lookups.h"

#include "interaction.h"

#include <QHash>

namespace ogris {

using Key2 = QPair<long long, long long>;

// The code tables kept for the run, and the reads that are failing.
struct LookupCaches {
    const db::Database *db = nullptr;

    struct Department {
        QString BOLADI;
        QString ESDBLKD;
    };
    // Each kept table with the application clock's time of its reading (-1: not read).
    qint64 departmentsAt = -1;
    QHash<Key2, Department> departments;
    qint64 unitsAt = -1;
    QHash<long long, QString> units;
    qint64 equivalencesAt = -1;
    QHash<Key2, QDate> equivalences;

    // Reads that fail, by their SQL text, with their failure "TABLE|code|native code"
    // and when it happened; and when a read of each table last succeeded.
    struct Failure {
        QString key;
        quint64 seq = 0;
    };
    QHash<QString, Failure> failing;
    QHash<QString, quint64> lastOk; // upper-case qualified name -> seq
    quint64 seq = 0;
    QStringList *held = nullptr; // HeldReadFailures: where failures go instead of a box
};

namespace {

const QString departmentTable = QStringLiteral("ogr.BOLUM1");
const QString unitTable = QStringLiteral("ogr.FAKULTE1");
const QString equivalenceTable = QStringLiteral("ogr.ESDBOL2");
const QString studentTable = QStringLiteral("ogr.KIMLIK1");
const QString graduateTable = QStringLiteral("ogr.MEZUNKIM1");
const QString termCourseTable = QStringLiteral("ogr.DONDERSLER1");

// How long a kept code table answers before it is read again: rows another workstation
// wrote show at the latest after this, and at once when they are missing here.
constexpr qint64 keptForMsecs = 60 * 1000;

LookupCaches &caches(Context &c)
{
    if (!c.lookupCaches || c.lookupCaches->db != c.db) {
        c.lookupCaches = std::make_shared<LookupCaches>();
        c.lookupCaches->db = c.db;
    }
    return *c.lookupCaches;
}

// Upper-case qualified name of a table ("BOLUM1" -> "OGR.BOLUM1").
QString tableKey(const Context &c, const QString &table)
{
    const db::TableDef *t = c.db ? c.db->table(table) : nullptr;
    return (t ? t->qualifiedName() : table).toUpper();
}

// A text of exactly `width` characters: cut or padded with blanks.
QString fixed(const QString &s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

// Characters `from` (1-based) to `from + n - 1` of a code text as a number.
long long part(const QString &text, int from, int n) { return codeNumber(QStringView(text).mid(from - 1, n)); }

// Unit (characters 1-2) and department (3-4) of a BBKK text.
Key2 departmentKey(const QString &bbkk) { return {part(bbkk, 1, 2), part(bbkk, 3, 2)}; }

// Runs a read of a whole code table: `take` is called for every row. Answers false
// (after reporting) when the read failed.
template <typename Take>
bool loadTable(Context &c, const QString &table, const QStringList &columns, const QString &order, Take take)
{
    const db::TableDef *t = c.db ? c.db->table(table) : nullptr;
    if (!t) {
        reportReadFailure(c, table, table, db::Status::error(c.db ? db::TableNotFound : db::DriverError));
        return false;
    }
    QStringList names;
    for (const QString &col : columns)
        names << t->column(col)->dbName;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(names.join(QStringLiteral(", ")), t->qualifiedName(), order);
    db::Cursor cur = c.db->query(sql);
    db::Record row(t);
    db::Status st;
    while ((st = cur.next(row)).ok())
        take(row);
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, table, sql, st);
        return false;
    }
    noteReadOk(c, table, sql);
    return true;
}

// Whether a kept table read at `at` may still answer: read, and at most a minute ago by
// the application clock (a clock set back counts as stale too).
bool fresh(const Context &c, qint64 at)
{
    if (at < 0)
        return false;
    const qint64 now = c.clock.msecsSinceEpoch();
    return now >= at && now - at < keptForMsecs;
}

QHash<Key2, LookupCaches::Department> *departments(Context &c)
{
    LookupCaches &k = caches(c);
    if (!fresh(c, k.departmentsAt)) {
        QHash<Key2, LookupCaches::Department> rows;
        const bool ok = loadTable(c, departmentTable,
                                  {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("BOLADI"), QStringLiteral("ESDBLKD")},
                                  QStringLiteral("BIRKOD, BOLKOD"), [&](const db::Record &r) {
                                      const Key2 key{r.integer(QStringLiteral("BIRKOD")), r.integer(QStringLiteral("BOLKOD"))};
                                      if (!rows.contains(key))
                                          rows.insert(key, {r.text(QStringLiteral("BOLADI")), r.text(QStringLiteral("ESDBLKD"))});
                                  });
        k.departments = std::move(rows);
        k.departmentsAt = ok ? c.clock.msecsSinceEpoch() : -1;
        if (!ok)
            return nullptr;
    }
    return &k.departments;
}

QHash<long long, QString> *units(Context &c)
{
    LookupCaches &k = caches(c);
    if (!fresh(c, k.unitsAt)) {
        QHash<long long, QString> rows;
        const bool ok = loadTable(c, unitTable, {QStringLiteral("BIRKODU"), QStringLiteral("BIRADI")}, QStringLiteral("BIRKODU"),
                                  [&](const db::Record &r) {
                                      const long long key = r.integer(QStringLiteral("BIRKODU"));
                                      if (!rows.contains(key))
                                          rows.insert(key, r.text(QStringLiteral("BIRADI")));
                                  });
        k.units = std::move(rows);
        k.unitsAt = ok ? c.clock.msecsSinceEpoch() : -1;
        if (!ok)
            return nullptr;
    }
    return &k.units;
}

QHash<Key2, QDate> *equivalences(Context &c)
{
    LookupCaches &k = caches(c);
    if (!fresh(c, k.equivalencesAt)) {
        QHash<Key2, QDate> rows;
        const bool ok = loadTable(c, equivalenceTable, {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("UYGTAR")},
                                  QStringLiteral("BIRKOD, BOLKOD"), [&](const db::Record &r) {
                                      const Key2 key{r.integer(QStringLiteral("BIRKOD")), r.integer(QStringLiteral("BOLKOD"))};
                                      if (!rows.contains(key))
                                          rows.insert(key, r.date(QStringLiteral("UYGTAR")));
                                  });
        k.equivalences = std::move(rows);
        k.equivalencesAt = ok ? c.clock.msecsSinceEpoch() : -1;
        if (!ok)
            return nullptr;
    }
    return &k.equivalences;
}

// Reads one row by its key columns, only the columns asked for. Answers Ok,
// RecordNotFound or the failure (already reported).
db::Status readOne(Context &c, const QString &table, const QStringList &columns, const QStringList &keyColumns,
                   const QVariantList &keyValues, db::Record *row)
{
    const db::TableDef *t = c.db ? c.db->table(table) : nullptr;
    if (!t) {
        const db::Status st = db::Status::error(c.db ? db::TableNotFound : db::DriverError);
        reportReadFailure(c, table, table, st);
        return st;
    }
    QStringList names, where;
    for (const QString &col : columns)
        names << t->column(col)->dbName;
    for (const QString &col : keyColumns)
        where << t->column(col)->dbName + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(names.join(QStringLiteral(", ")), t->qualifiedName(), where.join(QStringLiteral(" AND ")));
    db::Cursor cur = c.db->query(sql, keyValues);
    *row = db::Record(t);
    db::Status st = cur.next(*row);
    if (st.code == db::NoMoreRows)
        st = db::Status::error(db::RecordNotFound);
    if (st.ok() || st.code == db::RecordNotFound)
        noteReadOk(c, table, sql);
    else
        reportReadFailure(c, table, sql, st);
    return st;
}

const QStringList studentKeyColumns = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"),
                                       QStringLiteral("SIRNUM")};

// Student number: entry year (1-4), unit (5-6), department (7-8), sequence (9-11).
QVariantList studentKey(const QString &ogrno)
{
    return {part(ogrno, 1, 4), part(ogrno, 5, 2), part(ogrno, 7, 2), part(ogrno, 9, 3)};
}

const QStringList termCourseKeyColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD"),
                                          QStringLiteral("AKTYIL"), QStringLiteral("DONEM")};

// Course code: unit (1-2), department (3-4), number (5-7); then year and term.
QVariantList termCourseKey(const QString &derskod, int aktyil, int donem)
{
    return {part(derskod, 1, 2), part(derskod, 3, 2), part(derskod, 5, 3), aktyil, donem};
}

const QString unknown40 = fixed(QStringLiteral("????"), 40);

} // namespace

long long codeNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size() || text.size() - i > 18)
        return 0;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch < u'0' || ch > u'9')
            return 0;
        v = v * 10 + (ch.unicode() - u'0');
    }
    return negative ? -v : v;
}

void reportReadFailure(Context &c, const QString &table, const QString &read, const db::Status &st)
{
    LookupCaches &k = caches(c);
    const QString tkey = tableKey(c, table);
    const QString failure = tkey + QLatin1Char('|') + QString::number(st.code) + QLatin1Char('|') + st.nativeCode;
    const bool alreadyFailing = k.failing.contains(read);
    // Another read of the table failing the same way since the table last answered.
    bool sameFailureShown = false;
    const quint64 okSince = k.lastOk.value(tkey);
    for (const LookupCaches::Failure &f : std::as_const(k.failing))
        if (f.key == failure && f.seq > okSince)
            sameFailureShown = true;
    k.failing.insert(read, {failure, ++k.seq});
    const db::TableDef *t = c.db ? c.db->table(table) : nullptr;
    const QString label = t && !t->label.isEmpty() ? t->label : table;
    // A held failure is always kept: the run that holds it names it as the reason it stopped.
    if (k.held) {
        k.held->append(failureText(label + QStringLiteral("...") + QString::number(st.code), st));
        return;
    }
    if (alreadyFailing || sameFailureShown)
        return;
    showFailure(label + QStringLiteral("...") + QString::number(st.code), st);
}

HeldReadFailures::HeldReadFailures(Context &c) : m_c(c)
{
    LookupCaches &k = caches(c);
    m_previous = k.held;
    k.held = &m_texts;
}

HeldReadFailures::~HeldReadFailures()
{
    LookupCaches &k = caches(m_c);
    if (k.held == &m_texts)
        k.held = m_previous;
}

void noteReadOk(Context &c, const QString &table, const QString &read)
{
    LookupCaches &k = caches(c);
    if (k.failing.isEmpty())
        return;
    k.failing.remove(read);
    const QString tkey = tableKey(c, table);
    k.lastOk.insert(tkey, ++k.seq);
    // The table answered: no other read of it is failing for want of the table.
    const QString missing = tkey + QLatin1Char('|') + QString::number(db::TableNotFound) + QLatin1Char('|');
    k.failing.removeIf([&](const QHash<QString, LookupCaches::Failure>::iterator &it) { return it.value().key.startsWith(missing); });
}

void invalidateLookupCaches(Context &c, const QString &table)
{
    LookupCaches &k = caches(c);
    const QString key = table.isEmpty() ? QString() : tableKey(c, table);
    auto hit = [&](const QString &name) { return key.isEmpty() || key == name.toUpper(); };
    if (hit(departmentTable)) {
        k.departmentsAt = -1;
        k.departments.clear();
    }
    if (hit(unitTable)) {
        k.unitsAt = -1;
        k.units.clear();
    }
    if (hit(equivalenceTable)) {
        k.equivalencesAt = -1;
        k.equivalences.clear();
    }
    // Reads of the table start afresh: a failure is shown again.
    k.failing.removeIf([&](const QHash<QString, LookupCaches::Failure>::iterator &it) {
        return key.isEmpty() || it.value().key.startsWith(key + QLatin1Char('|'));
    });
}

// ------------------------------------------------------------------ code tables

namespace {
// The department row of a unit and department, or nullptr (none, or the read failed).
// A department missing from the kept table may have been added by another workstation
// since it was read: it is read by key and, when found, kept.
const LookupCaches::Department *department(Context &c, const Key2 &key)
{
    auto *rows = departments(c);
    if (!rows)
        return nullptr;
    auto it = rows->constFind(key);
    if (it != rows->cend())
        return &*it;
    db::Record row;
    if (!readOne(c, departmentTable, {QStringLiteral("BOLADI"), QStringLiteral("ESDBLKD")},
                 {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}, {key.first, key.second}, &row).ok())
        return nullptr;
    return &*rows->insert(key, {row.text(QStringLiteral("BOLADI")), row.text(QStringLiteral("ESDBLKD"))});
}

QString equivalenceCode(const LookupCaches::Department *d) { return d ? equivalenceCodeOf(d->ESDBLKD) : QStringLiteral("    "); }
} // namespace

QString boladibul(Context &c, int birkod, int bolkod)
{
    const auto *d = department(c, {birkod, bolkod});
    return d ? fixed(d->BOLADI, 40) : unknown40;
}

QString boladibul(Context &c, const QString &birkod, const QString &bolkod)
{
    const auto *d = department(c, {codeNumber(birkod), codeNumber(bolkod)});
    return d ? fixed(d->BOLADI, 40) : unknown40;
}

namespace {
QString unitName(Context &c, long long birkod)
{
    auto *rows = units(c);
    if (!rows)
        return unknown40;
    auto it = rows->constFind(birkod);
    if (it != rows->cend())
        return fixed(*it, 40);
    db::Record row;
    if (!readOne(c, unitTable, {QStringLiteral("BIRADI")}, {QStringLiteral("BIRKODU")}, {birkod}, &row).ok())
        return unknown40;
    return fixed(*rows->insert(birkod, row.text(QStringLiteral("BIRADI"))), 40);
}
} // namespace

QString biradibul(Context &c, int birkod) { return unitName(c, birkod); }

QString biradibul(Context &c, const QString &birkod) { return unitName(c, codeNumber(birkod)); }

QString equivalenceCodeOf(QStringView esdblkd) { return QStringLiteral("%1").arg(codeNumber(esdblkd), 4, 10, QLatin1Char('0')); }

QString esdblkdbul(Context &c, int birkod, int bolkod) { return equivalenceCode(department(c, {birkod, bolkod})); }

QString esdblkdbul(Context &c, const QString &bbkk) { return equivalenceCode(department(c, departmentKey(bbkk))); }

QDate esduygtarbul(Context &c, const QString &, const QString &bbkk)
{
    auto *rows = equivalences(c);
    if (!rows)
        return {};
    const Key2 key = departmentKey(bbkk);
    auto it = rows->constFind(key);
    if (it != rows->cend())
        return *it;
    db::Record row;
    if (!readOne(c, equivalenceTable, {QStringLiteral("UYGTAR")}, {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")},
                 {key.first, key.second}, &row).ok())
        return {};
    return *rows->insert(key, row.date(QStringLiteral("UYGTAR")));
}

// ------------------------------------------------------------------ students and courses

QString ogrstabul(Context &c, const QString &ogrno)
{
    db::Record row;
    if (!readOne(c, studentTable, {QStringLiteral("OGRSTA")}, studentKeyColumns, studentKey(ogrno), &row).ok())
        return QStringLiteral("?");
    return fixed(row.text(QStringLiteral("OGRSTA")), 1);
}

QString kaysekbul(Context &c, const QString &ogrno)
{
    db::Record row;
    if (!readOne(c, studentTable, {QStringLiteral("KAYSEK")}, studentKeyColumns, studentKey(ogrno), &row).ok())
        return unknown40;
    return fixed(row.text(QStringLiteral("KAYSEK")), 40);
}

QString mkaysekbul(Context &c, const QString &ogrno)
{
    db::Record row;
    if (!readOne(c, graduateTable, {QStringLiteral("KAYSEK")}, studentKeyColumns, studentKey(ogrno), &row).ok())
        return unknown40;
    return fixed(row.text(QStringLiteral("KAYSEK")), 40);
}

QString ogradsoyadbul(Context &c, const QString &ogrno)
{
    db::Record row;
    if (!readOne(c, studentTable, {QStringLiteral("OGRADI"), QStringLiteral("OGRSOY")}, studentKeyColumns, studentKey(ogrno), &row).ok())
        return unknown40;
    return fixed(row.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + row.text(QStringLiteral("OGRSOY")), 40);
}

Decimal derskrebul(Context &c, const QString &derskod, int aktyil, int donem)
{
    db::Record row;
    if (!readOne(c, termCourseTable, {QStringLiteral("DERSKRE")}, termCourseKeyColumns, termCourseKey(derskod, aktyil, donem), &row).ok())
        return Decimal();
    return row.decimal(QStringLiteral("DERSKRE")).rounded(2);
}

QString DONDERSAD(Context &c, const QString &derskod, int aktyil, int donem)
{
    db::Record row;
    if (!readOne(c, termCourseTable, {QStringLiteral("DERSAD")}, termCourseKeyColumns, termCourseKey(derskod, aktyil, donem), &row).ok())
        return fixed(QStringLiteral("?"), 50);
    return fixed(row.text(QStringLiteral("DERSAD")), 50);
}

} // namespace ogris
