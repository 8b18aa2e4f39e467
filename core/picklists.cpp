/*
 * Refills the pick lists held in the Context from the department, unit and code tables, and hands
 * BOLSECQ on as plain texts or as a Qt list model. A filler empties its list, then readRows()
 * passes the rows one at a time to a lambda that formats them and may drop some. Several fillers
 * share BOLSECQ, so the last one called decides what it holds. Models made from it keep their own
 * copy and need refreshBolsecqModel() after a refill.
 */
#include "picklists.h"

#include "lookups.h"
#include "report/pictures.h"

#include <QHash>
#include <QStringListModel>

namespace ogris {

namespace {

// Reads "SELECT <columns> FROM <table> <tail>" row by row into `take`. A failure ends
// the reading and is reported; what was taken stays.
template <typename Take>
bool readRows(Context &c, const QString &table, const QString &columns, const QString &tail, const QVariantList &binds, Take take)
{
    // Without a connection there is no definition to look up: that is reported as DriverError, an
    // unknown table as TableNotFound. The table's name stands in for the SQL, which is not built
    // yet.
    const db::TableDef *t = c.db ? c.db->table(table) : nullptr;
    if (!t) {
        reportReadFailure(c, table, table, db::Status::error(c.db ? db::TableNotFound : db::DriverError));
        return false;
    }
    // The columns and the tail become part of the SQL as they stand, so values belong in `binds`,
    // one for each ? in the tail.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 %3").arg(columns, t->qualifiedName(), tail);
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(t);
    db::Status st;
    // `take` is handed the same Record for every row, so it must copy out what it wants to keep.
    while ((st = cur.next(row)).ok())
        take(row);
    // NoMoreRows is the normal end, also for a query without rows; another status here means the
    // read broke off.
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, table, sql, st);
        return false;
    }
    noteReadOk(c, table, sql);
    return true;
}

const QString departmentTable = QStringLiteral("ogr.BOLUM1");

// Unit and department codes run together, "0502".
QString bbkk(const db::Record &r)
{
    // The padding keeps codes apart: 5 and 12 give "0512", 51 and 2 give "5102", while unpadded
    // both would read "512".
    return report::zeroPadded(r.integer(QStringLiteral("BIRKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("BOLKOD")), 2);
}

QString name40(const db::Record &r, const QString &column) { return r.text(column).left(40); }

} // namespace

// Takes the unit from its argument, not from the user as the other BOLSECQ fillers do, so a caller
// can list another unit's departments.
void bolumqdoldur(Context &c, int unit)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI");
    // Four digits, a blank and at most 40 characters of name make 45, so the cut at 50 leaves an
    // entry with two-digit codes whole.
    auto take = [&](const db::Record &r) { q.append({QString(bbkk(r) + QLatin1Char(' ') + name40(r, QStringLiteral("BOLADI"))).left(50)}); };
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {}, take);
    else
        readRows(c, departmentTable, columns, QStringLiteral("WHERE BIRKOD = ? ORDER BY BOLKOD"), {unit}, take);
}

namespace {

// The form shared by the BOLSECQ fillers below. bolsecqInitial() compares whole entries, so a
// change here also changes which SCR:BOLUM values are found in the list.
QString bolsecqText(const QString &code, const db::Record &r)
{
    return QString(code + QLatin1Char(' ') + name40(r, QStringLiteral("BOLADI"))).left(50);
}

} // namespace

void bolsecqByUnit(Context &c, bool headsOnly)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const int unit = c.kul.BIRKODU;
    auto take = [&](const db::Record &r) {
        const QString code = bbkk(r);
        // With `headsOnly`, department 0502 stays when its ESDBLKD is "0502" and is dropped when
        // it is "0301". The test needs ESDBLKD among the columns read.
        if (headsOnly && r.text(QStringLiteral("ESDBLKD")) != code)
            return;
        q.append({bolsecqText(code, r)});
    };
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI, ESDBLKD");
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {}, take);
    else
        readRows(c, departmentTable, columns, QStringLiteral("WHERE BIRKOD = ? ORDER BY BOLKOD"), {unit}, take);
}

namespace {

// Selects by the first two characters of ESDBLKD, not by BIRKOD: for unit 5 the bound text is
// "05", so department 0703 with ESDBLKD "0502" is listed, still under its own code 0703. The unit
// must be padded, as "5" equals no two-character prefix. For unit 0 or less `withCommon` makes no
// difference.
void byEquivalenceUnit(Context &c, bool withCommon)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const int unit = c.kul.BIRKODU;
    auto take = [&](const db::Record &r) { q.append({bolsecqText(bbkk(r), r)}); };
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI");
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {}, take);
    else if (withCommon)
        readRows(c, departmentTable, columns,
                 QStringLiteral("WHERE SUBSTR(ESDBLKD, 1, 2) = ? OR BIRKOD = 0 ORDER BY BIRKOD, BOLKOD"), {report::zeroPadded(unit, 2)}, take);
    else
        // Departments of other units mapped into the user's unit share department codes:
        // the unit settles their order.
        readRows(c, departmentTable, columns, QStringLiteral("WHERE SUBSTR(ESDBLKD, 1, 2) = ? ORDER BY BOLKOD, BIRKOD"),
                 {report::zeroPadded(unit, 2)}, take);
}

} // namespace

void bolsecqByEquivalenceUnit(Context &c) { byEquivalenceUnit(c, false); }
void bolsecqByEquivalenceUnitWithCommon(Context &c) { byEquivalenceUnit(c, true); }

// BIRKOD leads the order, so the departments of unit 00 stand above those of the user's unit.
void bolsecqByUnitWithCommon(Context &c)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const int unit = c.kul.BIRKODU;
    auto take = [&](const db::Record &r) { q.append({bolsecqText(bbkk(r), r)}); };
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI");
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {}, take);
    else
        readRows(c, departmentTable, columns, QStringLiteral("WHERE BIRKOD = ? OR BIRKOD = 0 ORDER BY BIRKOD, BOLKOD"), {unit}, take);
}

// The query limits the rows by the unit in ESDBLKD, then the lambda keeps those whose ESDBLKD is
// their own code. For unit 5, department 0703 with ESDBLKD "0502" passes the query but not the
// lambda.
void bolsecqByEquivalence(Context &c)
{
    QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    q.clear();
    const int unit = c.kul.BIRKODU;
    auto take = [&](const db::Record &r) {
        const QString code = bbkk(r);
        if (r.text(QStringLiteral("ESDBLKD")) == code)
            q.append({bolsecqText(code, r)});
    };
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI, ESDBLKD");
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY ESDBLKD, BIRKOD, BOLKOD"), {}, take);
    else
        readRows(c, departmentTable, columns, QStringLiteral("WHERE SUBSTR(ESDBLKD, 1, 2) = ? ORDER BY ESDBLKD, BIRKOD, BOLKOD"),
                 {report::zeroPadded(unit, 2)}, take);
}

// Matches the whole text, name included: an SCR:BOLUM with the right code but a different name is
// not found, and the last entry is used.
QString bolsecqInitial(const Context &c)
{
    const QList<BolsecqEntry> &q = c.picklists.BOLSECQ;
    for (const BolsecqEntry &e : q)
        if (e.BOLUM == c.scr.BOLUM)
            return e.BOLUM;
    return q.isEmpty() ? QString() : q.last().BOLUM;
}

// When no row has the user's unit the list stays empty and nothing is reported, since finding no
// rows counts as a normal end.
void birimquedoldur(Context &c)
{
    QList<BirimqueEntry> &q = c.picklists.BIRIMQUE;
    q.clear();
    const int unit = c.kul.BIRKODU;
    auto take = [&](const db::Record &r) { q.append({int(r.integer(QStringLiteral("BIRKODU"))), name40(r, QStringLiteral("BIRADI"))}); };
    const QString columns = QStringLiteral("BIRKODU, BIRADI");
    if (unit <= 0)
        readRows(c, QStringLiteral("ogr.FAKULTE1"), columns, QStringLiteral("ORDER BY BIRKODU"), {}, take);
    else
        readRows(c, QStringLiteral("ogr.FAKULTE1"), columns, QStringLiteral("WHERE BIRKODU = ? ORDER BY BIRKODU"), {unit}, take);
}

void kulbolumqdoldur(Context &c, int mode)
{
    QList<BolumqEntry> &q = c.picklists.BOLUMQ;
    q.clear();
    const int unit = c.kul.BIRKODU;
    const bool everyRow = mode == 1;
    const QString columns = QStringLiteral("BIRKOD, BOLKOD, BOLADI");
    // The test matters only where the query reads every unit: in mode 0 with unit 0 it keeps the
    // rows of unit 0. For a unit above 0 the WHERE clause has already left just that unit's rows.
    auto take = [&](const db::Record &r) {
        const long long rowUnit = r.integer(QStringLiteral("BIRKOD"));
        if (everyRow || rowUnit == unit || rowUnit == 0)
            q.append({QString(bbkk(r) + QStringLiteral("  ") + name40(r, QStringLiteral("BOLADI"))).left(50)});
    };
    if (unit <= 0)
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {}, take);
    else if (everyRow)
        // BIRKOD only settles the order of equal department codes, alike on every engine.
        readRows(c, departmentTable, columns, QStringLiteral("ORDER BY BOLKOD, BIRKOD"), {}, take);
    else
        readRows(c, departmentTable, columns, QStringLiteral("WHERE BIRKOD = ? ORDER BY BOLKOD"), {unit}, take);
}

// Reads both tables first and joins them in memory, so two queries serve the tree however many
// units there are. A failed unit read leaves BOLQUE empty; a failed department read still gives
// the units, with the departments taken up to then.
void birimagac(Context &c)
{
    QList<BolqueEntry> &q = c.picklists.BOLQUE;
    q.clear();

    struct Unit {
        long long code;
        QString name;
    };
    QList<Unit> units;
    if (!readRows(c, QStringLiteral("ogr.FAKULTE1"), QStringLiteral("BIRKODU, BIRADI"), QStringLiteral("ORDER BY BIRKODU"), {},
                  [&](const db::Record &r) {
                      units.append({r.integer(QStringLiteral("BIRKODU")), name40(r, QStringLiteral("BIRADI"))});
                  }))
        return;

    // The departments that are their own equivalence department, by unit, in one read.
    QHash<long long, QList<BolqueEntry>> departments;
    readRows(c, departmentTable, QStringLiteral("BIRKOD, BOLKOD, BOLADI, ESDBLKD"), QStringLiteral("ORDER BY BIRKOD, BOLKOD"), {},
             [&](const db::Record &r) {
                 const QString kod = bbkk(r);
                 if (r.text(QStringLiteral("ESDBLKD")) != kod)
                     return;
                 const long long bir = r.integer(QStringLiteral("BIRKOD"));
                 // A department whose unit is not in the unit table is collected here but never
                 // reaches the tree.
                 departments[bir].append({kod, 2, name40(r, QStringLiteral("BOLADI")), int(bir), int(r.integer(QStringLiteral("BOLKOD")))});
             });

    // Units arrive in BIRKODU order, so repeats are neighbours and one look back drops them: 3, 5,
    // 5 gives two units, the 5 with the name read first. `first` is needed because `previous`
    // starts at 0 and would otherwise swallow a unit coded 0.
    bool first = true;
    long long previous = 0;
    for (const Unit &u : units) {
        if (!first && u.code == previous)
            continue;
        first = false;
        previous = u.code;
        q.append({report::zeroPadded(u.code, 2) + QStringLiteral("00"), -1, u.name, int(u.code), 0});
        q.append(departments.value(u.code));
    }
}

void notkodqdoldur(Context &c)
{
    QList<NotkodqEntry> &q = c.picklists.NOTKODQ;
    q.clear();
    readRows(c, QStringLiteral("ogr.kodlar"), QStringLiteral("KOD1, KOD2, DEGER, MANA"), QStringLiteral("WHERE KOD1 = ? ORDER BY KOD2, DEGER"),
             {15}, [&](const db::Record &r) {
                 const double kod2 = r.value(QStringLiteral("KOD2")).toDouble();
                 if (kod2 == 0 || kod2 == 907)
                     return;
                 q.append({r.text(QStringLiteral("DEGER")).left(10), r.value(QStringLiteral("KOD1")).toDouble(), kod2,
                           r.text(QStringLiteral("MANA"))});
             });
    // The numbers do not depend on the read: even when it fails they follow whatever was added.
    // Each carries KOD1 16 and itself as KOD2, so 75 becomes "75", 16, 75 and an empty MANA.
    for (int n = 1; n <= 100; ++n)
        q.append({QString::number(n), 16, double(n), QString()});
}

QStringList bolsecqTexts(const Context &c)
{
    QStringList out;
    out.reserve(c.picklists.BOLSECQ.size());
    for (const BolsecqEntry &e : c.picklists.BOLSECQ)
        out << e.BOLUM;
    return out;
}

// With a null `parent` the caller owns the model and must delete it.
QStringListModel *newBolsecqModel(const Context &c, QObject *parent) { return new QStringListModel(bolsecqTexts(c), parent); }

// setStringList() resets the model, so a view on it loses its selection and the window has to
// choose an entry again. A null model is ignored.
void refreshBolsecqModel(QStringListModel *model, const Context &c)
{
    if (model)
        model->setStringList(bolsecqTexts(c));
}

} // namespace ogris
