/*
 * Builds a SELECT for one picked criterion and prints the matching students while the rows are
 * still arriving. The criteria table drives the whole run: `studentQuery` takes the compared
 * expression, extra condition and order from it, and `build` takes the columns and the way heads
 * are repeated. `studentQuery` is called by `check` for its message and focus, and again by
 * `build` for the SQL, so both judge the values by the same rules. Lookups that need the
 * connection are done before `readQueryRows` starts streaming.
 */
#include "listings/sorgu.h"

#include "engine/entries.h"

#include "interaction.h"
#include "keys/unitwall.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::RuledRows, report::isYear, report::pageTop, report::setListMargins, report::yearMessage;

namespace {

// The four columns that make up the student number, ordered by unit and department first. They
// carry the alias `k`, which the FROM clause in `studentQuery` must keep.
const QString bbks = QStringLiteral("k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");

// Accepts only ASCII 0 to 9, which `QChar::isDigit` would not guarantee, and answers false for
// empty text.
bool allDigits(const QString &s)
{
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// The last argument also cuts text that is too long, so the result has exactly `width` characters
// and the parts of a list entry keep fixed positions.
QString padded(const QString &s, int width) { return s.leftJustified(width, QLatin1Char(' '), true); }

// Control characters never reach a bound text (a NUL would cut the server's statement).
QString withoutControls(QString s)
{
    s.removeIf([](QChar ch) { return ch.category() == QChar::Other_Control; });
    return s;
}

} // namespace

// The list is built on the first call and lives until the program ends, so pointers from
// `findCriterion` stay valid. Entries are filled by position: a member added in the middle of
// `QueryCriterion` shifts every value after it.
const QList<QueryCriterion> &queryCriteria()
{
    using V = QueryValue;
    using L = QueryLayout;
    // Extra condition of the two ASKERLİK criteria; its single `?` takes the entry's fixed value,
    // E.
    const QString male = QStringLiteral("k.OGRCINS = ?");
    // Place codes are compared by their leading digits. For a stored 0612, a province criterion
    // compares 06 and sorts by the 12, while a district criterion compares 0612. The last entry
    // has no column because its condition comes from `report::equivalenceCondition`.
    static const QList<QueryCriterion> list = {
        {QStringLiteral("ADI"), QStringLiteral("k.OGRADI"), V::NamePrefix, {}, {}, bbks, bbks, L::General, false},
        {QStringLiteral("SOYADI"), QStringLiteral("k.OGRSOY"), V::NamePrefix, {}, {},
         QStringLiteral("k.BOLKOD, k.KAYYIL, k.SIRNUM, k.BIRKOD"), bbks, L::General, false},
        {QStringLiteral("UYRUK"), QStringLiteral("k.OGRUYR"), V::Nationality, {}, {}, bbks,
         QStringLiteral("k.BOLKOD, k.KAYYIL, k.SIRNUM"), L::General, false},
        {QStringLiteral("DOĞUM YERİ(İL)"), QStringLiteral("SUBSTR(k.DOGYER, 1, 2)"), V::Province, {}, {},
         QStringLiteral("SUBSTR(k.DOGYER, 3, 2), k.BOLKOD, k.KAYYIL, k.SIRNUM, k.BIRKOD"),
         QStringLiteral("SUBSTR(k.DOGYER, 3, 2), k.BOLKOD, k.KAYYIL, k.SIRNUM"), L::Birth, true},
        {QStringLiteral("DOĞUM YERİ(İLÇE)"), QStringLiteral("SUBSTR(k.DOGYER, 1, 4)"), V::District, {}, {}, bbks, bbks, L::Birth, true},
        {QStringLiteral("DOĞUM TARİHİ"), QStringLiteral("k.DOGTAR"), V::BirthYear, {}, {}, bbks, bbks, L::Birth, false},
        {QStringLiteral("NÜF.KAY.YER(İL)"), QStringLiteral("SUBSTR(k.KAYYER, 1, 2)"), V::Province, {}, {},
         QStringLiteral("SUBSTR(k.KAYYER, 3, 2), ") + bbks, QStringLiteral("SUBSTR(k.KAYYER, 3, 2), ") + bbks, L::Registry, true},
        {QStringLiteral("NÜF.KAY.YER(İLÇE)"), QStringLiteral("SUBSTR(k.KAYYER, 1, 4)"), V::District, {}, {}, bbks, bbks, L::Registry, true},
        {QStringLiteral("ASKERLİK ŞUB.(İL)"), QStringLiteral("SUBSTR(k.ASKSUB, 1, 2)"), V::Province, male, QStringLiteral("E"),
         QStringLiteral("SUBSTR(k.ASKSUB, 3, 2), ") + bbks, QStringLiteral("SUBSTR(k.ASKSUB, 3, 2), ") + bbks, L::Military, true},
        {QStringLiteral("ASKERLİK ŞUB.(İLÇE)"), QStringLiteral("SUBSTR(k.ASKSUB, 1, 4)"), V::District, male, QStringLiteral("E"), bbks, bbks,
         L::Military, true},
        {QStringLiteral("MEMLEKET İLİ"), QStringLiteral("k.MEMKODU"), V::Province, {}, {}, bbks, bbks, L::General, false},
        {QStringLiteral("BÖLÜM KODU"), QString(), V::Equivalence, {}, {}, bbks, bbks, L::Department, false},
    };
    return list;
}

// Matches the whole text exactly and answers null for anything else, which `studentQuery` turns
// into a refusal.
const QueryCriterion *findCriterion(const QString &text)
{
    for (const QueryCriterion &q : queryCriteria())
        if (q.text == text)
            return &q;
    return nullptr;
}

QString nationalityLegend() { return QStringLiteral("UYRUKLAR KODLARI 1:(T.C.), 2:(YABANCI), 3:(K.K.T.C.) "); }

// Each entry is both the shown text and the stored value, so the code must stay in front:
// `districtChoices` and `studentQuery` take it back with `left(2)`. The loop ends at the first
// status that is not ok, whether the rows have run out or the read failed.
report::Choices provinceChoices(Context &c)
{
    report::Choices items;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ILKODU, ILADI FROM ogr.ILLER1 ORDER BY ILKODU"));
    while (cur.next().ok()) {
        const QString e = padded(cur.value(0).toString().trimmed(), 2) + QLatin1Char(' ') + padded(cur.value(1).toString().trimmed(), 30);
        items.append({e, e});
    }
    return items;
}

// Takes the province from the first two characters of its entry and lists the districts whose
// codes begin with them, as 0612 does for 06.
report::Choices districtChoices(Context &c, const QString &provinceEntry)
{
    report::Choices items;
    const QString code = provinceEntry.left(2);
    // Without a usable province code, such as when nothing is picked, the list is empty and no
    // query is sent.
    if (code.size() != 2 || !allDigits(code))
        return items;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ILCKODU, ILCADI FROM ogr.ILCELER1 WHERE SUBSTR(ILCKODU, 1, 2) = ? ORDER BY ILCKODU"), {code});
    while (cur.next().ok()) {
        const QString e = padded(cur.value(0).toString().trimmed(), 4) + QLatin1Char(' ') + padded(cur.value(1).toString().trimmed(), 30);
        items.append({e, e});
    }
    return items;
}

// Returns either a message with the field to focus and an empty `sql`, or a complete statement
// with its values and an empty message. Callers must look at `message` first. Criterion and year
// are judged before the value, so the first refusal wins.
StudentQuery studentQuery(Context &c, const QString &criterion, const QString &typed, int year, const QString &province,
                          const QString &district)
{
    StudentQuery q;
    const QueryCriterion *k = findCriterion(criterion);
    if (!k) {
        q.message = QStringLiteral("Sorgulama tipini listeden seçiniz...");
        q.focus = QStringLiteral("SEC:SECIM");
        return q;
    }
    // Zero means every entry year and passes; other values need four digits, so 999, 10000 and
    // negative numbers are refused.
    if (year != 0 && (year < 1000 || year > 9999)) {
        q.message = yearMessage();
        q.focus = QStringLiteral("SCR:AKTYIL");
        return q;
    }
    QStringList where;
    // The `?` marks are filled by position, so each condition and its values must be appended in
    // the same order. The SELECT list and the join hold no marks, so the first value belongs to
    // the first condition.
    QVariantList binds;
    const QString value = withoutControls(typed).trimmed().left(30);
    // Fills the message and focus and returns a copy of the query, so a case can leave the
    // function in one statement.
    auto refuse = [&q](const QString &message, const QString &field) {
        q.message = message;
        q.focus = field;
        return q;
    };
    switch (k->kind) {
    case QueryValue::NamePrefix: {
        // Trailing blanks go; the rest, in Turkish capitals as the names are kept, is compared
        // as a prefix, every character as itself.
        QString prefix = engine::turkishUpper(withoutControls(typed).left(30));
        while (prefix.endsWith(QLatin1Char(' ')))
            prefix.chop(1);
        // An empty prefix adds no condition, so the list is then limited only by the entry year
        // and the unit. For ALİ the values are 3 and ALİ, compared with the first three characters
        // of the column; a percent sign would be no wildcard here, as it would be with LIKE.
        if (!prefix.isEmpty()) {
            where << QStringLiteral("SUBSTR(%1, 1, ?) = ?").arg(k->column);
            binds << int(prefix.size()) << prefix;
        }
        q.heading = prefix;
        break;
    }
    case QueryValue::Nationality:
        // Any single character is accepted. One other than 1, 2 or 3 is still searched for, but
        // leaves the heading empty.
        if (value.size() != 1)
            return refuse(QStringLiteral("Uyruk kodu tek karakter olmalıdır (1:T.C., 2:YABANCI, 3:K.K.T.C.)..."), QStringLiteral("SCR:BILGI"));
        where << k->column + QStringLiteral(" = ?");
        binds << value;
        q.heading = value == u"1" ? QStringLiteral("T.C.") : value == u"2" ? QStringLiteral("YABANCI") : value == u"3" ? QStringLiteral("K.K.T.C.") : QString();
        break;
    case QueryValue::BirthYear: {
        if (value.size() != 4 || !allDigits(value))
            return refuse(QStringLiteral("Doğum yılını 4 hane olacak şekilde giriniz..."), QStringLiteral("SCR:BILGI"));
        // The year becomes a half-open range: 1980 selects from 1 January 1980 up to, but not
        // including, 1 January 1981. A time of day stored on 31 December therefore still falls
        // inside.
        const int y = value.toInt();
        where << k->column + QStringLiteral(" >= ? AND ") + k->column + QStringLiteral(" < ?");
        binds << QDate(y, 1, 1) << QDate(y + 1, 1, 1);
        q.heading = value;
        break;
    }
    case QueryValue::Equivalence:
        // The condition refers to the department row through the alias `b`, which is why this kind
        // always uses the inner join below.
        if (value.size() != 4 || !allDigits(value))
            return refuse(QStringLiteral("Bölüm kodunu 4 hane olacak şekilde giriniz..."), QStringLiteral("SCR:BILGI"));
        where << report::equivalenceCondition(QStringLiteral("b"));
        binds << report::equivalenceBinds(value);
        q.heading = value;
        break;
    case QueryValue::Province: {
        // Only the code at the front of the entry is used, and it must exist in the table. An
        // empty or malformed code is refused without a query, and a failed lookup counts as
        // unknown.
        const QString code = province.left(2);
        bool known = code.size() == 2 && allDigits(code);
        if (known) {
            db::Cursor cur = c.db->query(QStringLiteral("SELECT ILKODU FROM ogr.ILLER1 WHERE ILKODU = ?"), {code});
            known = cur.next().ok();
        }
        if (!known)
            return refuse(QStringLiteral("İl listeden seçilmelidir..."), QStringLiteral("SCR:ILLER"));
        where << k->column + QStringLiteral(" = ?");
        binds << code;
        q.heading = province.left(30);
        break;
    }
    case QueryValue::District: {
        // The province entry plays no part here, since the first two digits of the district code
        // already give the province.
        const QString code = district.left(4);
        bool known = code.size() == 4 && allDigits(code);
        if (known) {
            db::Cursor cur = c.db->query(QStringLiteral("SELECT ILCKODU FROM ogr.ILCELER1 WHERE ILCKODU = ?"), {code});
            known = cur.next().ok();
        }
        if (!known)
            return refuse(QStringLiteral("İlçe listeden seçilmelidir..."), QStringLiteral("SCR:ILCELER"));
        where << k->column + QStringLiteral(" = ?");
        binds << code;
        q.heading = district.left(30);
        break;
    }
    }
    // One `?` and one value, added together; criteria without a fixed condition skip both.
    if (!k->fixed.isEmpty()) {
        where << k->fixed;
        binds << k->fixedValue;
    }
    if (year > 0) {
        where << QStringLiteral("k.KAYYIL = ?");
        binds << year;
    }
    // A unit's user sees the students of the departments counted as his unit's, department
    // by department; the whole university is read in one pass with the names joined.
    const bool unitUser = c.kul.BIRKODU > 0;
    // The inner join drops students whose department has no row. The left join, used for a user of
    // unit 0 outside the equivalence criterion, keeps them with a null name, which `readQueryRows`
    // shows as a placeholder.
    const bool byDepartment = unitUser || k->kind == QueryValue::Equivalence;
    // `unitWallCondition` is handed the value list itself, so its call must stay after the earlier
    // conditions have added theirs; otherwise the marks and values would no longer line up.
    if (const QString wall = unitWallCondition(c, u"b", &binds); !wall.isEmpty())
        where << wall;
    // The columns of the layout: number, names and department, and for the place layouts
    // the father's name, the place's name and the birth date.
    const QString place = k->layout == QueryLayout::Birth ? QStringLiteral("k.DOGYERAD")
                          : k->layout == QueryLayout::Registry ? QStringLiteral("k.KAYYERAD")
                                                               : QStringLiteral("k.ASKSUBAD");
    // For the General and Department layouts `place` holds the military column, but this flag
    // keeps it out of their SELECT.
    const bool placeLayout = k->layout == QueryLayout::Birth || k->layout == QueryLayout::Registry || k->layout == QueryLayout::Military;
    // `readQueryRows` reads these columns by number: 0 to 6 are always present, 7 to 9 only for
    // the place layouts. A change of order here must be repeated there.
    q.sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, b.BOLADI")
            + (placeLayout ? QStringLiteral(", k.BABAADI, ") + place + QStringLiteral(", k.DOGTAR") : QString())
            + QStringLiteral(" FROM ogr.KIMLIK1 k ")
            + (byDepartment ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"))
            + QStringLiteral(" ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD");
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // With the inner join, unit and department lead the order and the criterion's `orderUnit`
    // sorts within them. This keeps each department's rows together, so its name is rebuilt only
    // at a change.
    q.sql += QStringLiteral(" ORDER BY ") + (byDepartment ? QStringLiteral("b.BIRKOD, b.BOLKOD, ") + k->orderUnit : k->orderAll);
    q.binds = binds;
    return q;
}

namespace {

// A text column's value without its trailing and leading blanks, cut to `width`: one copy
// at most, none when the stored text already fits.
QString cut(const QVariant &v, qsizetype width)
{
    const QString s = v.toString();
    // The view points into `s`, so `s` must outlive it. Equal sizes mean nothing was trimmed or
    // cut, and `s` itself can be returned.
    const QStringView t = QStringView(s).trimmed().left(width);
    return t.size() == s.size() ? s : t.toString();
}

} // namespace

// `layout` must be the one of the criterion the query was made from, because it decides whether
// columns 7 to 9 are read. A false answer from `take` ends the reading early and counts as
// success.
db::Status readQueryRows(Context &c, const StudentQuery &q, QueryLayout layout, const std::function<bool(QueryRow &&)> &take)
{
    const bool placeLayout = layout == QueryLayout::Birth || layout == QueryLayout::Registry || layout == QueryLayout::Military;
    // Rows come department by department: the department's name is made once per
    // department and shared by its rows.
    QString deptStored, deptName;
    bool deptNull = true, firstRow = true;
    // The rows stream in: nothing else is sent on the connection until the last one (the
    // department's name comes with the row, and `take` only keeps or prints it).
    db::Cursor cur = c.db->query(q.sql, q.binds, db::Database::Read::Streamed);
    db::Status st;
    while ((st = cur.next()).ok()) {
        QueryRow r;
        // The four parts are passed in the order of the SELECT: entry year, unit, department,
        // running number.
        r.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        r.AD = cut(cur.value(4), 14);
        r.SOYAD = cut(cur.value(5), 16);
        // The department's name; a missing department row shows the lookups' placeholder.
        const QVariant dept = cur.value(6);
        if (firstRow || dept.isNull() != deptNull || (!deptNull && dept.toString() != deptStored)) {
            firstRow = false;
            deptNull = dept.isNull();
            deptStored = deptNull ? QString() : dept.toString();
            deptName = deptNull ? QStringLiteral("????") : deptStored.trimmed();
        }
        r.BOLADI = deptName;
        if (placeLayout) {
            r.BABAADI = cut(cur.value(7), 14);
            r.YER = cut(cur.value(8), 15);
            r.DOGTAR = cur.value(9).toDate();
        }
        if (!take(std::move(r)))
            return db::Status::success();
    }
    // Running out of rows is the normal end of the loop and becomes success; any other status is
    // passed on.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// Empties `out` first. After a failure it holds the rows read up to that point, so the status
// decides whether the list is complete.
db::Status readQueryRows(Context &c, const StudentQuery &q, QueryLayout layout, std::vector<QueryRow> *out)
{
    out->clear();
    return readQueryRows(c, q, layout, [out](QueryRow &&r) {
        out->push_back(std::move(r));
        return true;
    });
}

namespace {

// One column's left edge and its heading. The last column of a layout has no heading and only
// marks the right edge of the table.
struct Column {
    double x;
    QString head;
};

constexpr double rowHeight = 130;

// `printRow` places its texts by fixed positions 40 to the right of these edges, such as 540 for
// 500 and 5040 for 5000, so moving a column means changing both.
QList<Column> columnsOf(QueryLayout l)
{
    const QString place = l == QueryLayout::Birth ? QStringLiteral("Doğum Yeri")
                          : l == QueryLayout::Registry ? QStringLiteral("Nüf.Kay.Yer")
                                                       : QStringLiteral("Ask.Şub.Adı");
    switch (l) {
    case QueryLayout::General:
        return {{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")},
                {5000, QStringLiteral("Bölüm/Program Adı")}, {9800, {}}};
    case QueryLayout::Department:
        return {{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")}, {5000, {}}};
    // The three place layouts share one set of columns and differ only in the heading of the
    // place.
    default:
        return {{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")},
                {5000, QStringLiteral("Baba Adı")}, {6500, place}, {8300, QStringLiteral("Doğum Tarihi")}, {9600, {}}};
    }
}

report::Band headsBand(QueryLayout l)
{
    using report::Font;
    const QList<Column> cols = columnsOf(l);
    const double end = cols.last().x;
    report::Band b(260);
    // The heads start a new page and are held together with what follows, so each block of rows
    // begins under its own page heading.
    b.newPageBefore();
    b.keepWithNext();
    b.hline(0, 20, end, 10);
    for (const Column &col : cols) {
        // The closing column has no heading, but still gets its vertical rule.
        if (!col.head.isEmpty())
            b.text(col.x + 40, 60, col.head).font(Font::arial(8, true)).name(QStringLiteral("RPT:BASLIK"));
        b.vline(col.x, 20, 240, 8);
    }
    b.hline(0, 260, end, 10);
    return b;
}

db::Status build(report::ReportRun &run)
{
    using report::Font;
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const QString criterion = v.value(QStringLiteral("SEC:SECIM")).toString();
    const StudentQuery q = studentQuery(c, criterion, v.value(QStringLiteral("SCR:BILGI")).toString(),
                                        v.value(QStringLiteral("SCR:AKTYIL")).toInt(), v.value(QStringLiteral("SCR:ILLER")).toString(),
                                        v.value(QStringLiteral("SCR:ILCELER")).toString());
    // A refused value is no database failure: the run is told the message and the status stays
    // success.
    if (!q.message.isEmpty()) {
        run.refuse(q.message);
        return db::Status::success();
    }
    // This cannot be null, because an unknown criterion has already produced a message and left
    // above.
    const QueryCriterion *k = findCriterion(criterion);
    if (k->kind == QueryValue::Nationality)
        ui().message(nationalityLegend());

    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    // The name is looked up now, before the rows stream. Unit 0, an empty name and the lookup's
    // placeholder all fall back to the university's name.
    QString unitName = c.kul.BIRKODU > 0 ? biradibul(c, c.kul.BIRKODU).trimmed() : QString();
    if (unitName.isEmpty() || unitName == u"????")
        unitName = QStringLiteral("BELORAN ÜNİVERSİTESİ");
    // The page header and `printRow` share this text, so a change made during printing reaches
    // later pages. For the equivalence criterion it starts as the typed code and becomes a
    // department name after the first row.
    auto heading = std::make_shared<QString>(q.heading);
    out.setPageHeader([&c, width, unitName, criterion, heading](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Sorgulamalar"), width, 1200);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, 800, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(1800, 800, unitName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, 1000, QStringLiteral("Sorgulama Tipi")).font(label);
        b.text(1800, 1000, criterion).font(value).box(2400).chars(23).name(QStringLiteral("RPT:SECIM"));
        b.text(4300, 1000, *heading).font(value).box(4000).chars(30).name(QStringLiteral("RPT:BILGI"));
        return b;
    });

    const QList<Column> cols = columnsOf(k->layout);
    QList<double> rules;
    for (const Column &col : cols)
        rules << col.x;
    RuledRows ruled(out, rules, cols.last().x);
    // These criteria print their heads even when no student matches; the others wait for the first
    // row and print none for an empty result.
    if (!k->headsPerBlock)
        out.print(headsBand(k->layout));
    int block = 0;
    const Font f = Font::arial(7);
    // Each row is printed as it is read.
    const auto printRow = [&](QueryRow &&r) {
        // Column heads begin every block of rows: the first one, and each after a full block
        // only when a row follows, so that no page holds heads without rows.
        if (block == QueryBlockRows || (block == 0 && k->headsPerBlock && run.line() == 0)) {
            // The running block of ruled rows is closed before the heads go out. With 41 rows to a
            // block, row 42 gets here, resets the counter and becomes the first row of the next
            // block.
            ruled.close();
            out.print(headsBand(k->layout));
            block = 0;
        }
        ++block;
        // The step must stay below the test for the first row, which relies on `run.line()` still
        // being 0.
        run.step();
        run.countPerson();
        report::Band line(rowHeight);
        line.text(40, 5, report::picture(run.line(), k->layout == QueryLayout::Department ? u"n4" : u"n3")).font(f).box(420).right()
            .name(QStringLiteral("RPT:I"));
        line.text(540, 5, r.OGRNO).font(f).name(QStringLiteral("RPT:OGRNO"));
        line.text(1740, 5, r.AD).font(f).box(1500).chars(14).name(QStringLiteral("RPT:AD"));
        line.text(3300, 5, r.SOYAD).font(f).box(1650).chars(16).name(QStringLiteral("RPT:SOYAD"));
        switch (k->layout) {
        case QueryLayout::General:
            line.text(5040, 5, r.BOLADI).font(f).box(4700).chars(40).name(QStringLiteral("RPT:BOLADI"));
            break;
        case QueryLayout::Department:
            break;
        default:
            line.text(5040, 5, r.BABAADI).font(f).box(1420).chars(14).name(QStringLiteral("RPT:BABAADI"));
            line.text(6540, 5, r.YER).font(f).box(1720).chars(15).name(QStringLiteral("RPT:YER"));
            line.text(8340, 5, report::dateText(r.DOGTAR)).font(f).box(1220).name(QStringLiteral("RPT:DOGTAR"));
            break;
        }
        ruled.print(std::move(line));
        // A page heading printed after a row names the department of the latest row.
        if (k->kind == QueryValue::Equivalence)
            *heading = r.BOLADI.left(30);
        // When the output wants no more, this false stops the reading, and `readQueryRows` reports
        // success for the shortened run.
        return out.wantsMore();
    };
    if (const db::Status st = readQueryRows(c, q, k->layout, printRow); !st.ok())
        return st;
    // The last block has no following heads to close it, so it is closed here.
    ruled.close();
    return db::Status::success();
}

QString check(Context &c, const report::Values &v, QString *focus)
{
    const QVariant year = v.value(QStringLiteral("SCR:AKTYIL"));
    // A null or blank year skips the test and is read as 0 below, which selects every entry year.
    if (!(year.isNull() || year.toString().trimmed().isEmpty() || isYear(year, true))) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    // The whole query is built only to learn its message and focus; the SQL is dropped. Province
    // and district codes are therefore looked up in the database here as well as in `build`.
    const StudentQuery q = studentQuery(c, v.value(QStringLiteral("SEC:SECIM")).toString(), v.value(QStringLiteral("SCR:BILGI")).toString(),
                                        v.value(QStringLiteral("SCR:AKTYIL")).toInt(), v.value(QStringLiteral("SCR:ILLER")).toString(),
                                        v.value(QStringLiteral("SCR:ILCELER")).toString());
    *focus = q.focus;
    return q.message;
}

} // namespace

report::ReportDef sorguDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("SORGU");
    def.title = QStringLiteral("SORGULAMALAR");
    def.paper.main = report::Paper::continuousForm();
    // The criterion's text is both shown and stored, so the picked value is exactly what
    // `findCriterion` looks for.
    report::Choices criteria;
    for (const QueryCriterion &k : queryCriteria())
        criteria.append({k.text, k.text});
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Sorgulama Tipi"), criteria)
            .initially([](Context &) { return QVariant(QStringLiteral("ADI")); }),
        // Names are kept in Turkish capitals: what is typed becomes capitals as it is typed
        // (codes and years are digits, which stay as they are).
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz"), 30).inCapitals(),
        // The shared working year, edited in place: 0 or a cleared field lists every year
        // and stays so for the next window.
        report::yearField(QStringLiteral("Kayıt Yılı")).require(false),
        Field::choice(QStringLiteral("SCR:ILLER"), QStringLiteral("İl"))
            .filling([](Context &c) { return provinceChoices(c); })
            .initially([](Context &c) {
                // The field starts on the last province by code. Without provinces it starts null,
                // and `districtChoices` then gives an empty list.
                const report::Choices all = provinceChoices(c);
                return all.isEmpty() ? QVariant() : all.last().second;
            })
            .refilling(QStringLiteral("SCR:ILCELER"), [](Context &c, const QVariant &p) { return districtChoices(c, p.toString()); }),
        Field::choice(QStringLiteral("SCR:ILCELER"), QStringLiteral("İlçe")),
    };
    def.notes = {QStringLiteral("Yıl alanını boş geçerseniz tüm kayıtları görebilirsiniz")};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void SORGU(Context &c) { report::runReportWindow(c, sorguDef()); }

} // namespace ogris::listings
