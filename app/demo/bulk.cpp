// The students of the large demo, generated set-wise by the database itself: identity
// records from a counting query, registration operations per registered term, course rows
// from the term offers of each student's semesters with marks computed from the keys, one
// round of retakes of failed courses, and the term grade-point rows. The same SQL runs on
// both engines; the few lists it draws names and places from are small helper tables of
// this connection, filled with bound values.

#include "demobuild.h"
#include "demodata.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <tuple>

namespace ogris::demo::detail {

namespace {

// The distance between the codes of a department's sections (demobuild.h).
constexpr int SectionStep = 20;

// Text lists of the helper table demo_metin.
enum List { MaleNames = 1, FemaleNames, Surnames, Streets, Quarters, Villages };

QString fill(QString sql, const QMap<QString, QString> &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        sql.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return sql;
}

// "digits(expr, width)" in SQL: the expression zero-padded (no lpad on one of the engines).
QString padded(const QString &expr, int width)
{
    const QString base = QLatin1Char('1') + QString(width, QLatin1Char('0'));
    return QStringLiteral("SUBSTR(CAST(%1 + (%2) AS VARCHAR(%3)), 2)").arg(base, expr).arg(width + 1);
}

// Helper tables of this connection only; a failed run rolls their creation back with the rest.
const char *const helperTables[] = {"demo_metin", "demo_donem", "demo_bolum", "demo_dersbolum", "demo_yer", "demo_gun", "demo_lise", "demo_ogr"};

struct Helpers {
    int places = 0, campus = 0, schools = 0, departments = 0;
};

// Statistics of a table that has just been filled, for the planning of the next statement.
void analyze(Rows &rows, const char *table)
{
    rows.exec(QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(table)));
}

// Rows of a helper table through one prepared statement.
void insertMany(Rows &rows, const QString &table, int columns, const QList<QVariantList> &values)
{
    if (!rows.ok())
        return;
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(rows.db().connection());
    bool ok = q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))));
    for (int r = 0; ok && r < values.size(); ++r) {
        for (int i = 0; i < columns; ++i)
            q.bindValue(i, values[r].value(i));
        ok = q.exec();
    }
    if (!ok)
        rows.fail(db::Status::error(db::DriverError, table + QStringLiteral(": ") + q.lastError().text()));
}

// The department code of a full-programme department's section (from 1, the department itself).
int sectionCode(int dept, int section) { return dept + SectionStep * (section - 1); }

Helpers createHelpers(Rows &rows, int sections)
{
    Helpers h;
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_metin (LISTE INTEGER, K INTEGER, METIN VARCHAR(60))"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_donem (T INTEGER, AKTYIL INTEGER, DONEM INTEGER, KAYTAR DATE, DERSTAR DATE, "
                             "KAYZAMAN TIMESTAMP, NOTZAMAN TIMESTAMP, MEZTAR DATE, SONRAKI DATE, KAYLOG VARCHAR(60), NOTLOG VARCHAR(60))"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_bolum (K INTEGER, BIRKOD INTEGER, BOLKOD INTEGER, TABAN INTEGER, ARALIK INTEGER, "
                             "YTURU VARCHAR(2), KOL VARCHAR(3), GIRKOD VARCHAR(10))"));
    // The courses of a department's students: every course of a course department (DKOD 0)
    // or one course.
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_dersbolum (BIRKOD INTEGER, BOLKOD INTEGER, DBIRKOD INTEGER, DBOLKOD INTEGER, DKOD INTEGER)"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_yer (K INTEGER, ILCKODU VARCHAR(4), ILKODU VARCHAR(2), YERADI VARCHAR(30), ILADI VARCHAR(30))"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_gun (K INTEGER, GUN DATE, VERTAR VARCHAR(10))"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_lise (K INTEGER, LISEKODU VARCHAR(10), LISEADI VARCHAR(60))"));
    rows.exec(QStringLiteral("CREATE TEMPORARY TABLE demo_ogr (I INTEGER, YIL INTEGER, BK INTEGER, SIRA INTEGER, SIMDI INTEGER, H INTEGER, "
                             "B9 BIGINT, KIZ INTEGER, KREDI INTEGER, DURUM VARCHAR(1), DONEMLER INTEGER)"));

    QList<QVariantList> v;
    auto list = [&](List which, const QStringList &texts, bool upper) {
        for (int i = 0; i < texts.size(); ++i)
            v << QVariantList{int(which), i, upper ? turkishUpper(texts[i]) : texts[i]};
    };
    list(MaleNames, maleNames(), true);
    list(FemaleNames, femaleNames(), true);
    list(Surnames, surnames(), true);
    list(Streets, streets(), false);
    list(Quarters, quarters(), false);
    list(Villages, villages(), true);
    insertMany(rows, QStringLiteral("demo_metin"), 3, v);

    v.clear();
    for (const Term &t : terms()) {
        const Term *next = t.index + 1 < terms().size() ? &termAt(t.index + 1) : nullptr;
        v << QVariantList{t.index, t.year, t.term,
                          t.registration.toString(Qt::ISODate), t.courseRegistration.toString(Qt::ISODate),
                          t.registrationStamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          t.gradeStamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          t.makeupDeadline.addDays(5).toString(Qt::ISODate),
                          (next ? next->registration : t.registration.addMonths(5)).addDays(12).toString(Qt::ISODate),
                          logText(t.registrationStamp.date()), logText(t.gradeStamp.date())};
    }
    insertMany(rows, QStringLiteral("demo_donem"), 11, v);

    v.clear();
    QList<QVariantList> map;
    // The departments' first sections, then their second sections, and so on: with one
    // section the students get the numbers they had before sections.
    for (int section = 1; section <= sections; ++section)
        for (const DeptDef &d : departments()) {
            if (!d.full)
                continue;
            const int dept = sectionCode(d.dept, section);
            const QString type = d.scoreType == '2' ? QStringLiteral("TS") : d.scoreType == '3' ? QStringLiteral("TM") : QStringLiteral("MF");
            const QString branch = d.scoreType == '2' ? QStringLiteral("SÖZ") : d.scoreType == '3' ? QStringLiteral("EA") : QStringLiteral("SAY");
            v << QVariantList{h.departments++, d.unit, dept, int(d.base), qMax(1, int(d.top - d.base)), type, branch,
                              QStringLiteral("1%1%2").arg(digits(d.unit, 2), digits(dept * 11 + 10, 3))};
            const auto [cu, cd] = courseDepartment(d.unit, d.dept);
            map << QVariantList{d.unit, dept, cu, cd, 0};
            // The common courses of the department's kind; of the two common electives the
            // one the department's code picks.
            for (int semester = 1; semester <= programmeTerms(d); ++semester)
                for (const Course *c : commonCourses(d, semester, d.unit + d.dept))
                    map << QVariantList{d.unit, dept, c->unit, c->dept, c->number};
        }
    insertMany(rows, QStringLiteral("demo_bolum"), 8, v);
    insertMany(rows, QStringLiteral("demo_dersbolum"), 5, map);

    v.clear();
    for (const Province &p : provinces()) {
        QStringList ds = QString::fromUtf8(p.districts).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (ds.isEmpty())
            ds << QStringLiteral("Merkez");
        const QString name = QString::fromUtf8(p.name);
        for (int i = 0; i < ds.size(); ++i) {
            const QString place = turkishUpper(ds[i] == u"Merkez" ? name : ds[i]).left(15);
            const QString code = QString::fromLatin1(p.code);
            // The university's city is listed a second time, from 1000 on, for local addresses.
            if (code == u"26")
                v << QVariantList{1000 + h.campus++, code + digits(i + 1, 2), code, place, turkishUpper(name)};
            v << QVariantList{h.places++, code + digits(i + 1, 2), code, place, turkishUpper(name)};
        }
    }
    insertMany(rows, QStringLiteral("demo_yer"), 5, v);

    v.clear();
    const QDate day0(1986, 1, 1);
    for (int k = 0; k < 3650; ++k) {
        const QDate d = day0.addDays(k);
        v << QVariantList{k, d.toString(Qt::ISODate), d.addYears(16).addDays(k % 200).toString(QStringLiteral("dd.MM.yyyy"))};
    }
    insertMany(rows, QStringLiteral("demo_gun"), 3, v);

    v.clear();
    for (const Province &p : provinces()) {
        const QString name = QString::fromUtf8(p.name);
        v << QVariantList{h.schools++, QString::fromLatin1(p.code) + digits(101, 4), name + QStringLiteral(" Anadolu Lisesi")};
        v << QVariantList{h.schools++, QString::fromLatin1(p.code) + digits(102, 4), name + QStringLiteral(" Lisesi")};
    }
    insertMany(rows, QStringLiteral("demo_lise"), 3, v);

    // Every lookup into a helper table goes through an index.
    rows.exec(QStringLiteral("CREATE INDEX demo_metin_k ON demo_metin (LISTE, K)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_yer_k ON demo_yer (K)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_gun_k ON demo_gun (K)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_lise_k ON demo_lise (K)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_bolum_k ON demo_bolum (K)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_donem_t ON demo_donem (T)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_donem_y ON demo_donem (AKTYIL, DONEM)"));
    rows.exec(QStringLiteral("CREATE INDEX demo_dersbolum_d ON demo_dersbolum (DBIRKOD, DBOLKOD)"));
    for (const char *t : helperTables)
        analyze(rows, t);
    return h;
}

void dropHelpers(Rows &rows)
{
    for (const char *t : helperTables)
        rows.exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t)));
}

// The reference rows of the sections from the second on, copied from their department's:
// its rows of the department tables, title and credit totals under the section's code, its
// name with the section's number, its own placement codes, and the department's equivalence
// group (a department that heads its group gets the equivalence row it had none of).
void writeSections(Rows &rows, int sections)
{
    db::Database &db = rows.db();
    for (int section = 2; section <= sections && rows.ok(); ++section)
        for (const DeptDef &d : departments()) {
            if (!d.full || !rows.ok())
                continue;
            const int dept = sectionCode(d.dept, section);
            const QString suffix = QStringLiteral(" (Şube %1)").arg(section);
            const QString group = digits(d.head ? d.head : d.unit * 100 + d.dept, 4);
            const QString placement = QStringLiteral("1%1%2").arg(digits(d.unit, 2), digits(dept * 11 + 10, 4));
            for (const char *name : {"ogr.BOLUM1", "ogr.DBOLUM1", "ogr.UNVAN1", "ogr.KREDI1", "ogr.ESDBOL2"}) {
                const db::TableDef *t = db.table(QString::fromLatin1(name));
                QStringList columns, values;
                QVariantList binds;
                for (const db::Column &c : t->columns) {
                    columns << c.dbName;
                    if (c.name == u"BOLKOD") {
                        values << QStringLiteral("?");
                        binds << dept;
                    } else if (c.name == u"BOLADI" || c.name == u"KBOLADI") {
                        values << c.dbName + QStringLiteral(" || ?");
                        binds << suffix;
                    } else if (c.name == u"ESDBLKD") {
                        values << QStringLiteral("?");
                        binds << group;
                    } else if (c.name == u"OSKODU" || c.name == u"YOSKODU") {
                        values << QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN %1 ELSE ? END").arg(c.dbName);
                        binds << placement.left(c.name == u"OSKODU" ? 7 : 6);
                    } else {
                        values << c.dbName;
                    }
                }
                rows.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE BIRKOD = ? AND BOLKOD = ?")
                              .arg(t->qualifiedName(), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                          binds + QVariantList{d.unit, d.dept});
            }
            if (!d.head) {
                db::Record e = rows.make("ogr.ESDBOL2");
                e.set(QStringLiteral("BIRKOD"), d.unit)
                    .set(QStringLiteral("BOLKOD"), dept)
                    .set(QStringLiteral("ESDBLKD"), group)
                    .set(QStringLiteral("EBOLAD"), QString::fromUtf8(d.name))
                    .set(QStringLiteral("BOLADI"), QString::fromUtf8(d.name) + suffix)
                    .set(QStringLiteral("UYGTAR"), QDate(2007, 9, 1));
                rows.add(e);
            }
        }
}

// Nine digits and the two check digits of a national identity number, from a column b9
// holding the nine digits as a number.
QString identityNumberSql()
{
    QStringList d;
    for (int i = 1; i <= 9; ++i) {
        long long div = 1;
        for (int j = i; j < 9; ++j)
            div *= 10;
        d << QStringLiteral("(s.b9 / %1 % 10)").arg(div);
    }
    const QString odd = QStringLiteral("(%1 + %2 + %3 + %4 + %5)").arg(d[0], d[2], d[4], d[6], d[8]);
    const QString even = QStringLiteral("(%1 + %2 + %3 + %4)").arg(d[1], d[3], d[5], d[7]);
    const QString d10 = QStringLiteral("(((%1 * 7 - %2) % 10 + 10) % 10)").arg(odd, even);
    const QString d11 = QStringLiteral("((%1 + %2 + %3) % 10)").arg(odd, even, d10);
    return QStringLiteral("CAST(s.b9 AS VARCHAR(9)) || CAST(%1 AS VARCHAR(1)) || CAST(%2 AS VARCHAR(1))").arg(d10, d11);
}

// One row per student number i: entry year, department, sequence number, status and the
// number of terms registered, with the hash h the student's other values are drawn from.
QString skeleton(int departments)
{
    return fill(QStringLiteral(
        "INSERT INTO demo_ogr (I, YIL, BK, SIRA, SIMDI, H, B9, KIZ, KREDI, DURUM, DONEMLER) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
        "SELECT x.i, x.yil, x.bk, x.sira, x.simdi, x.h, x.b9, x.kiz, x.kredi, x.durum, "
        "  CASE WHEN x.durum = 'M' THEN 8 WHEN x.durum IN ('D', 'B') THEN x.simdi - 1 "
        "       WHEN x.durum IN ('S', 'A') THEN 1 + x.h / 100 % (x.simdi - 2) ELSE x.simdi END "
        "FROM (SELECT w.*, "
        "        CASE WHEN w.yil = 2008 THEN CASE WHEN w.h % 100 < 65 THEN 'M' ELSE 'K' END "
        "             WHEN w.simdi = 1 THEN 'K' WHEN w.h % 100 < 4 THEN 'D' WHEN w.h % 100 < 7 THEN 'S' "
        "             WHEN w.h % 100 < 9 THEN 'A' WHEN w.h % 100 < 10 THEN 'B' ELSE 'K' END AS durum "
        "      FROM (SELECT n.i, 2008 + n.i % 5 AS yil, n.i / 5 % {D} AS bk, n.i / (5 * {D}) + 1 AS sira, "
        "              (2012 - (2008 + n.i % 5)) * 2 + 1 AS simdi, "
        "              (CAST(n.i AS BIGINT) * 48271 + 11) % 1000003 AS h, "
        "              100000000 + CAST(n.i AS BIGINT) * 7919 + 12345 AS b9, "
        "              (CAST(n.i AS BIGINT) * 48271 + 11) % 1000003 / 3 % 2 AS kiz, "
        "              CASE WHEN (CAST(n.i AS BIGINT) * 48271 + 11) % 1000003 / 43 % 4 = 0 THEN 1 ELSE 2 END AS kredi "
        "            FROM n) w) x"),
        {{QStringLiteral("D"), QString::number(departments)}});
}

// The identity records: the skeleton's students lead and every other table is a lookup by
// index, in the order written (CROSS JOIN keeps SQLite from reordering the lookups).
void writeIdentities(Rows &rows, const Helpers &h, int students)
{
    const QString sql = fill(QStringLiteral(
        "INSERT INTO ogr.KIMLIK1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, OSYMNO, OGRSTA, OGRCINS, OGRUYR, OGRSNF, YARIYIL, YABDIL1, KAYSEK, KAYTAR, MEZTAR, "
        "SERINO, CUZNO, DOGYER, DOGTAR, MEDHALI, KAYYER, KANGRB, VERYER, VERTAR, ASKSUB, ASKDUR, SOSGUV, KARSAY, EKODUR, MEMPKOD, MEMKODU, MEMTLF, "
        "KNTPKOD, KNTKODU, KNTTLF, HARCKRE, OGRKRE, BURSDUR, OKULKODU, OKULTURU, OKULKOLU, OKULNO, MEZYIL, OKULDUR, LISEYDIL, "
        "OSSPUAN, OSSSOZ, OSSSAY, OSSEA, BOLTER, KONSIRA, GIRBOLKOD, KONTTUR, NOTSIST, DIPNOTU, KSTAR, YPUANI, YTURU, "
        "USRNAME, OTARIH, ISLEM, OGRADI, OGRSOY, MEZOKUL, BABAADI, DOGYERAD, KAYYERAD, MAHKOY, CILTNO, AILENO, SIRANO, VERYERAD, VERNED, KAYNO, ASKSUBAD, "
        "MEMADR1, MEMADR2, MEMSEMT, MEMADI, KNTADR1, KNTADR2, KNTSEMT, KNTADI, ANAADI, TCKIMLIKNO, EPOSTA, OSURE, LOG) "
        "SELECT s.yil, b.BIRKOD, b.BOLKOD, s.sira, "
        "  {osymno}, s.durum, CASE WHEN s.kiz = 1 THEN 'K' ELSE 'E' END, '1', (s.donemler + 1) / 2, s.donemler, '3', '1', e.KAYTAR, "
        "  CASE WHEN s.durum = 'M' THEN l.MEZTAR END, "
        "  'A' || {serino}, {cuzno}, y1.ILCKODU, g.GUN, '1', y2.ILCKODU, CAST(1 + s.h % 8 AS VARCHAR(1)), y2.ILCKODU, g.VERTAR, "
        "  CASE WHEN s.kiz = 0 THEN y1.ILCKODU END, CASE WHEN s.kiz = 0 THEN '4' END, "
        "  CAST(1 + s.h / 3 % 5 AS VARCHAR(1)), CASE s.h / 5 % 5 WHEN 0 THEN 'A' WHEN 1 THEN 'B' WHEN 2 THEN 'C' WHEN 3 THEN 'D' ELSE 'E' END, "
        "  CAST(1 + s.h / 7 % 5 AS VARCHAR(1)), "
        "  y1.ILKODU || {pk1}, y1.ILKODU, '0' || CAST(200 + s.h % 300 AS VARCHAR(3)) || ' ' || {t1} || ' ' || {t2} || ' ' || {t3}, "
        "  c.ILKODU || {pk2}, c.ILKODU, '05' || {t4} || ' ' || {t5} || ' ' || {t2} || ' ' || {t3}, "
        "  s.kredi, CASE WHEN s.h / 47 % 10 < 3 THEN 1 ELSE 2 END, CASE WHEN s.h / 53 % 10 = 0 THEN 1 ELSE 2 END, "
        "  o.LISEKODU, 'ANL', b.KOL, 10, s.yil - s.h / 59 % 2, '1', '3', "
        "  {puan} - 5 - s.h % 10, {puan} - s.h / 3 % 40, {puan} - s.h / 7 % 40, {puan} - s.h / 11 % 40, 1 + s.h % 24, 1, b.GIRKOD, 'GENEL', '5', "
        "  2 + (s.h / 61 % 300) / 100.0, CASE WHEN s.durum IN ('S', 'A') THEN l.SONRAKI END, {puan}, b.YTURU, "
        "  ?, e.KAYZAMAN, 'E', ad.METIN, soy.METIN, o.LISEADI, baba.METIN, y1.YERADI, y2.YERADI, koy.METIN, "
        "  {cilt}, {aile}, {sira}, y2.YERADI, CASE WHEN s.h % 10 < 7 THEN 'DEĞİŞTİRME' ELSE 'KAYIP' END, {kayno}, "
        "  CASE WHEN s.kiz = 0 THEN y1.YERADI END, "
        "  mah.METIN || ' Mah. ' || sok.METIN || ' No ' || CAST(1 + s.h % 120 AS VARCHAR(3)), 'Daire ' || CAST(1 + s.h / 9 % 20 AS VARCHAR(2)), "
        "  y1.YERADI, SUBSTR(y1.ILADI, 1, 15), "
        "  mah2.METIN || ' Mah. ' || sok2.METIN || ' No ' || CAST(1 + s.h / 13 % 120 AS VARCHAR(3)), "
        "  CASE WHEN s.h % 5 < 2 THEN 'Öğrenci Yurdu' ELSE 'Daire ' || CAST(1 + s.h / 17 % 20 AS VARCHAR(2)) END, "
        "  c.YERADI, SUBSTR(c.ILADI, 1, 15), ana.METIN, {tc}, "
        "  CAST(s.yil AS VARCHAR(4)) || {birkod} || {bolkod} || {sirnum} || '@ogr.beloran.edu.tr', s.donemler * 0.5, e.KAYLOG "
        "FROM demo_ogr s "
        "CROSS JOIN demo_bolum b "
        "CROSS JOIN demo_donem e "
        "CROSS JOIN demo_donem l "
        "CROSS JOIN demo_metin ad "
        "CROSS JOIN demo_metin soy "
        "CROSS JOIN demo_metin baba "
        "CROSS JOIN demo_metin ana "
        "CROSS JOIN demo_metin sok "
        "CROSS JOIN demo_metin mah "
        "CROSS JOIN demo_metin sok2 "
        "CROSS JOIN demo_metin mah2 "
        "CROSS JOIN demo_metin koy "
        "CROSS JOIN demo_yer y1 "
        "CROSS JOIN demo_yer y2 "
        "CROSS JOIN demo_yer c "
        "CROSS JOIN demo_lise o "
        "CROSS JOIN demo_gun g "
        "WHERE b.K = s.bk "
        "  AND e.T = (s.yil - 2008) * 2 "
        "  AND l.T = (s.yil - 2008) * 2 + s.donemler - 1 "
        "  AND ad.LISTE = 1 + s.kiz AND ad.K = (s.i * 7 + s.h) % 40 "
        "  AND soy.LISTE = {Surnames} AND soy.K = (s.i * 13 + s.h / 11) % {nSurnames} "
        "  AND baba.LISTE = {MaleNames} AND baba.K = s.h / 17 % 40 "
        "  AND ana.LISTE = {FemaleNames} AND ana.K = s.h / 23 % 40 "
        "  AND sok.LISTE = {Streets} AND sok.K = s.h / 29 % {nStreets} "
        "  AND mah.LISTE = {Quarters} AND mah.K = s.h / 31 % {nQuarters} "
        "  AND sok2.LISTE = {Streets} AND sok2.K = s.h / 37 % {nStreets} "
        "  AND mah2.LISTE = {Quarters} AND mah2.K = s.h / 41 % {nQuarters} "
        "  AND koy.LISTE = {Villages} AND koy.K = s.h / 43 % {nVillages} "
        "  AND y1.K = s.h % {nPlaces} "
        "  AND y2.K = CASE WHEN s.h % 10 < 7 THEN s.h % {nPlaces} ELSE s.h / 7 % {nPlaces} END "
        "  AND c.K = 1000 + s.h / 19 % {nCampus} "
        "  AND o.K = s.h / 31 % {nSchools} "
        "  AND g.K = (s.yil - 2008) * 365 + 365 + s.h / 29 % 1095"),
        {{QStringLiteral("nPlaces"), QString::number(h.places)},
         {QStringLiteral("nCampus"), QString::number(h.campus)},
         {QStringLiteral("nSchools"), QString::number(h.schools)},
         {QStringLiteral("nSurnames"), QString::number(surnames().size())},
         {QStringLiteral("nStreets"), QString::number(streets().size())},
         {QStringLiteral("nQuarters"), QString::number(quarters().size())},
         {QStringLiteral("nVillages"), QString::number(villages().size())},
         {QStringLiteral("MaleNames"), QString::number(MaleNames)},
         {QStringLiteral("FemaleNames"), QString::number(FemaleNames)},
         {QStringLiteral("Surnames"), QString::number(Surnames)},
         {QStringLiteral("Streets"), QString::number(Streets)},
         {QStringLiteral("Quarters"), QString::number(Quarters)},
         {QStringLiteral("Villages"), QString::number(Villages)},
         {QStringLiteral("osymno"), padded(QStringLiteral("s.yil % 100"), 2) + QStringLiteral(" || ") + padded(QStringLiteral("s.h * 97 % 100000000"), 8)},
         {QStringLiteral("serino"), padded(QStringLiteral("s.h % 100"), 2)},
         {QStringLiteral("cuzno"), padded(QStringLiteral("s.h * 13 % 1000000"), 6)},
         {QStringLiteral("pk1"), padded(QStringLiteral("100 + s.h % 900"), 3)},
         {QStringLiteral("pk2"), padded(QStringLiteral("100 + s.h / 3 % 900"), 3)},
         {QStringLiteral("t1"), padded(QStringLiteral("s.h / 7 % 1000"), 3)},
         {QStringLiteral("t2"), padded(QStringLiteral("s.h / 11 % 100"), 2)},
         {QStringLiteral("t3"), padded(QStringLiteral("s.h / 13 % 100"), 2)},
         {QStringLiteral("t4"), padded(QStringLiteral("30 + s.h % 26"), 2)},
         {QStringLiteral("t5"), padded(QStringLiteral("s.h / 5 % 1000"), 3)},
         {QStringLiteral("cilt"), padded(QStringLiteral("1 + s.h % 300"), 3)},
         {QStringLiteral("aile"), padded(QStringLiteral("1 + s.h / 3 % 2000"), 5)},
         {QStringLiteral("sira"), padded(QStringLiteral("1 + s.h / 7 % 200"), 5)},
         {QStringLiteral("kayno"), padded(QStringLiteral("1 + s.h / 11 % 99999"), 5)},
         {QStringLiteral("birkod"), padded(QStringLiteral("b.BIRKOD"), 2)},
         {QStringLiteral("bolkod"), padded(QStringLiteral("b.BOLKOD"), 2)},
         {QStringLiteral("sirnum"), padded(QStringLiteral("s.sira"), 3)},
         {QStringLiteral("tc"), identityNumberSql()},
         // The placement score: somewhere between the department's lowest and highest.
         {QStringLiteral("puan"), QStringLiteral("(b.TABAN + (s.h / 37 % (b.ARALIK * 1000)) / 1000.0)")}});
    rows.exec(skeleton(h.departments), {students});
    analyze(rows, "demo_ogr");
    rows.exec(sql, {QString::fromLatin1(OperatorName)});
    analyze(rows, "ogr.KIMLIK1");
}

void writeOperations(Rows &rows)
{
    // One registration or renewal for every registered term.
    rows.exec(QStringLiteral(
        "INSERT INTO ogr.KAYITISLEM1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTAR, ISLTIP, DEKTAR, MIKTAR, "
        "USRNAME, OTARIH, ISLEM, OGRADI, OGRSOY, ACIKLAMA, DEKNO, LOG) "
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, t.AKTYIL, t.DONEM, o.ISLNED, t.KAYTAR, "
        "  CASE WHEN t.T = (k.KAYYIL - 2008) * 2 THEN 'KAYIT' ELSE 'YENİLEME' END, t.KAYTAR, "
        "  CASE WHEN b.OSYMKODU = '2' THEN f.MIKTAR2 ELSE f.MIKTAR END, "
        "  ?, t.KAYZAMAN, 'E', SUBSTR(k.OGRADI, 1, 14), SUBSTR(k.OGRSOY, 1, 16), o.ACIKLAMA, "
        "  CASE WHEN k.HARCKRE = 1 THEN '1' ELSE '2' END, t.KAYLOG "
        "FROM ogr.KIMLIK1 k CROSS JOIN demo_donem t CROSS JOIN ogr.BOLUM1 b CROSS JOIN ogr.KATKI1 f CROSS JOIN ogr.ISLEM1 o "
        "WHERE t.T >= (k.KAYYIL - 2008) * 2 AND t.T < (k.KAYYIL - 2008) * 2 + k.YARIYIL "
        "  AND b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
        "  AND f.BIRKOD = k.BIRKOD AND f.AKTYIL = t.AKTYIL AND f.DONEM = t.DONEM "
        "  AND o.ISLNED = CASE WHEN t.T > (k.KAYYIL - 2008) * 2 THEN 'Y01' "
        "                      WHEN k.KAYYIL = 2012 AND k.SIRNUM % 10 = 9 THEN 'K09' ELSE 'K01' END"),
        {QString::fromLatin1(OperatorName)});
    // Freezing, deregistration and undetermined status in the term after the last registered one.
    rows.exec(QStringLiteral(
        "INSERT INTO ogr.KAYITISLEM1 (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTAR, ISLTIP, DEKTAR, MIKTAR, "
        "USRNAME, OTARIH, ISLEM, OGRADI, OGRSOY, ACIKLAMA, DEKNO, LOG) "
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, t.AKTYIL, t.DONEM, o.ISLNED, t.KAYTAR, "
        "  CASE SUBSTR(o.ISLNED, 1, 1) WHEN 'D' THEN 'DONDURMA' WHEN 'S' THEN 'SİLDİRME' ELSE 'BELİRSİZ' END, t.KAYTAR, 0, "
        "  ?, t.KAYZAMAN, 'E', SUBSTR(k.OGRADI, 1, 14), SUBSTR(k.OGRSOY, 1, 16), o.ACIKLAMA, "
        "  CASE WHEN k.HARCKRE = 1 THEN '1' ELSE '2' END, t.KAYLOG "
        "FROM ogr.KIMLIK1 k "
        "JOIN demo_donem t ON t.T = (k.KAYYIL - 2008) * 2 + k.YARIYIL "
        "JOIN ogr.ISLEM1 o ON o.ISLNED = CASE k.OGRSTA WHEN 'D' THEN 'D0' || CAST(1 + k.SIRNUM % 6 AS VARCHAR(1)) "
        "                                             WHEN 'S' THEN 'S0' || CAST(2 + k.SIRNUM % 4 AS VARCHAR(1)) "
        "                                             WHEN 'A' THEN 'S01' ELSE 'B01' END "
        "WHERE k.OGRSTA IN ('D', 'S', 'A', 'B')"),
        {QString::fromLatin1(OperatorName)});
}

// The columns of a course row written from a query with the columns DBIRKOD .. DONEM,
// DERSTAR, KAYZAMAN, NOTZAMAN, KAYLOG, NOTLOG, ilk (enrolment status), notlu (1 when the
// term's marks are in), yok (1 when absent), vize and final; bn is the success mark.
QString courseRowInsert(const QString &from)
{
    // The marks are worked out once per row (a materialized step), not once for every
    // column that is derived from them.
    return QStringLiteral(
        "INSERT INTO ogr.DERSALMA1 (DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KAYITTAR, KAYITDUR, ILKDUR, SONDUR, "
        "CHAARANOT, CHAYARIYIL, CHAYILSONU, NUMBASNOT, CHABASNOT, SONUC, USRNAME, OTARIH, ISLEM, SINIFKOD, TNOT, NOT4, HARFNOT, TUSR, TEKNOT, "
        "YHARFNOT, YAZ, SUBE, LOG) "
        "WITH g AS MATERIALIZED (SELECT h.*, CASE WHEN h.notlu = 0 OR h.yok = 1 THEN 0 ELSE (4 * h.vize + 6 * h.final + 5) / 10 END AS bn "
        "                        FROM (") + from + QStringLiteral(") h) "
        "SELECT g.DBIRKOD, g.DBOLKOD, g.DKOD, g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM, g.AKTYIL, g.DONEM, g.DERSTAR, 'A', g.ilk, "
        "  CASE WHEN g.notlu = 1 AND g.yok = 1 THEN 'D' ELSE '' END, "
        "  CASE WHEN g.notlu = 0 THEN '' WHEN g.yok = 1 THEN 'D' ELSE CAST(g.vize AS VARCHAR(3)) END, "
        "  CASE WHEN g.notlu = 0 OR g.yok = 1 THEN '' ELSE CAST(g.final AS VARCHAR(3)) END, "
        "  '', g.bn, '', "
        "  CASE WHEN g.notlu = 0 THEN '' WHEN g.bn >= {pass} THEN 'GEÇTİ' ELSE 'KALDI' END, "
        "  ?, CASE WHEN g.notlu = 1 THEN g.NOTZAMAN ELSE g.KAYZAMAN END, 'E', "
        "  '1' || SUBSTR(CAST(100 + g.DBIRKOD AS VARCHAR(3)), 2) || SUBSTR(CAST(100 + g.DBOLKOD AS VARCHAR(3)), 2) || CAST(g.DKOD % 3 + 1 AS VARCHAR(1)), "
        "  0, "
        "  CASE WHEN g.notlu = 0 THEN 0 WHEN g.bn >= 90 THEN 4.00 WHEN g.bn >= 85 THEN 3.50 WHEN g.bn >= 80 THEN 3.00 WHEN g.bn >= 75 THEN 2.50 "
        "       WHEN g.bn >= 70 THEN 2.00 WHEN g.bn >= 60 THEN 1.50 WHEN g.bn >= 50 THEN 1.00 WHEN g.bn >= 30 THEN 0.50 WHEN g.bn >= 1 THEN 0.25 ELSE 0 END, "
        "  {letter}, '', '0', "
        "  CASE WHEN g.notlu = 0 THEN '' WHEN g.yok = 1 THEN 'FE' WHEN g.bn < {pass} THEN 'FF' ELSE {letter} END, "
        "  0, '1', CASE WHEN g.notlu = 1 THEN g.NOTLOG ELSE g.KAYLOG END "
        "FROM g");
}

// The letter of the success mark bn, on the scale of letterFor(); the 4-point value of
// courseRowInsert() follows the same bands.
QString letterSql()
{
    return QStringLiteral("CASE WHEN g.notlu = 0 THEN '' WHEN g.bn >= 90 THEN 'AA' WHEN g.bn >= 85 THEN 'BA' WHEN g.bn >= 80 THEN 'BB' "
                          "WHEN g.bn >= 75 THEN 'CB' WHEN g.bn >= 70 THEN 'CC' WHEN g.bn >= 60 THEN 'DC' WHEN g.bn >= 50 THEN 'DD' "
                          "WHEN g.bn >= 30 THEN 'ED' WHEN g.bn >= 1 THEN 'EE' ELSE 'FE' END");
}

// Ability of a student, 0..40; graduates were strong enough to pass everything.
const char *abilitySql =
    "CASE WHEN k.OGRSTA = 'M' THEN 30 + (k.SIRNUM * 37 + k.BOLKOD * 11 + k.KAYYIL * 7 + k.BIRKOD * 3) % 11 "
    "ELSE (k.SIRNUM * 37 + k.BOLKOD * 11 + k.KAYYIL * 7 + k.BIRKOD * 3) % 41 END";

void writeCourseRows(Rows &rows)
{
    const QMap<QString, QString> values = {{QStringLiteral("pass"), QString::number(PassMark)},
                                           {QStringLiteral("letter"), letterSql()},
                                           {QStringLiteral("a"), QString::fromLatin1(abilitySql)},
                                           {QStringLiteral("current"), QString::number(CurrentTerm)}};
    // First attempts: every course of the student's semesters, taken in the term that
    // semester falls in; the first digit of a course number is the year of study and odd
    // numbers are the autumn's (courseNumber()), so a number's semester is
    // 2 * (DKOD / 100) - DKOD % 2.
    const QString first = fill(QStringLiteral(
        "SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, d.AKTYIL, d.DONEM, "
        "  t.DERSTAR, t.KAYZAMAN, t.NOTZAMAN, t.KAYLOG, t.NOTLOG, 'I' AS ilk, "
        "  CASE WHEN t.T < {current} THEN 1 ELSE 0 END AS notlu, "
        "  CASE WHEN k.OGRSTA <> 'M' AND (k.SIRNUM * 61 + d.DKOD * 71 + k.KAYYIL * 3 + d.DBOLKOD * 17 + d.DBIRKOD * 23) % 100 < 3 THEN 1 ELSE 0 END AS yok, "
        "  40 + {a} + (k.SIRNUM * 131 + d.DKOD * 17 + d.DBOLKOD * 29 + d.DBIRKOD * 61 + t.T * 53) % 21 AS vize, "
        "  35 + {a} + (k.SIRNUM * 97 + d.DKOD * 43 + d.DBOLKOD * 7 + d.DBIRKOD * 19 + t.T * 11) % 26 AS final "
        "FROM ogr.DONDERSLER1 d CROSS JOIN demo_donem t CROSS JOIN demo_dersbolum m CROSS JOIN ogr.KIMLIK1 k "
        "WHERE t.AKTYIL = d.AKTYIL AND t.DONEM = d.DONEM AND t.T <= {current} "
        "  AND m.DBIRKOD = d.DBIRKOD AND m.DBOLKOD = d.DBOLKOD AND (m.DKOD = 0 OR m.DKOD = d.DKOD) "
        "  AND k.KAYYIL = CAST(d.AKTYIL AS INTEGER) - (d.DKOD / 100 - 1) AND k.BIRKOD = m.BIRKOD AND k.BOLKOD = m.BOLKOD "
        "  AND 2 * (d.DKOD / 100) - d.DKOD % 2 <= k.YARIYIL"), values);
    rows.exec(fill(courseRowInsert(first), values), {QString::fromLatin1(OperatorName)});
    analyze(rows, "ogr.DERSALMA1");

    // Retakes: a course failed in a term is taken again a year later when the student is
    // still registered then; after a failed exam the old midterm mark stands.
    const QString retake = fill(QStringLiteral(
        "SELECT r.DBIRKOD, r.DBOLKOD, r.DKOD, r.KAYYIL, r.BIRKOD, r.BOLKOD, r.SIRNUM, t.AKTYIL, t.DONEM, "
        "  t.DERSTAR, t.KAYZAMAN, t.NOTZAMAN, t.KAYLOG, t.NOTLOG, CASE WHEN r.SONDUR = 'D' THEN 'D' ELSE 'B' END AS ilk, "
        "  CASE WHEN t.T < {current} THEN 1 ELSE 0 END AS notlu, 0 AS yok, "
        "  CASE WHEN r.SONDUR = 'D' THEN 30 + {a} + (k.SIRNUM * 131 + r.DKOD * 17 + r.DBOLKOD * 29 + r.DBIRKOD * 61 + t.T * 53) % 31 ELSE CAST(r.CHAARANOT AS INTEGER) END AS vize, "
        "  CASE WHEN {a} + (k.SIRNUM * 97 + r.DKOD * 43 + r.DBOLKOD * 7 + r.DBIRKOD * 19 + t.T * 11) % 36 > 60 THEN 100 "
        "       ELSE 40 + {a} + (k.SIRNUM * 97 + r.DKOD * 43 + r.DBOLKOD * 7 + r.DBIRKOD * 19 + t.T * 11) % 36 END AS final "
        "FROM ogr.DERSALMA1 r CROSS JOIN demo_donem t0 CROSS JOIN demo_donem t CROSS JOIN ogr.KIMLIK1 k "
        "WHERE r.SONUC = 'KALDI' AND t0.AKTYIL = r.AKTYIL AND t0.DONEM = r.DONEM "
        "  AND t.T = t0.T + 2 AND t.T <= {current} "
        "  AND k.KAYYIL = r.KAYYIL AND k.BIRKOD = r.BIRKOD AND k.BOLKOD = r.BOLKOD AND k.SIRNUM = r.SIRNUM "
        "  AND t.T - (k.KAYYIL - 2008) * 2 < k.YARIYIL"), values);
    rows.exec(fill(courseRowInsert(retake), values), {QString::fromLatin1(OperatorName)});
}

// The four-point value and the letter of a success mark h.bn, in the bands of the course rows.
QString fourSql()
{
    return QStringLiteral("CASE WHEN h.bn >= 90 THEN 4.00 WHEN h.bn >= 85 THEN 3.50 WHEN h.bn >= 80 THEN 3.00 WHEN h.bn >= 75 THEN 2.50 "
                          "WHEN h.bn >= 70 THEN 2.00 WHEN h.bn >= 60 THEN 1.50 WHEN h.bn >= 50 THEN 1.00 WHEN h.bn >= 30 THEN 0.50 "
                          "WHEN h.bn >= 1 THEN 0.25 ELSE 0 END");
}

QString letterOfMarkSql()
{
    return QStringLiteral("CASE WHEN h.bn >= 90 THEN 'AA' WHEN h.bn >= 85 THEN 'BA' WHEN h.bn >= 80 THEN 'BB' WHEN h.bn >= 75 THEN 'CB' "
                          "WHEN h.bn >= 70 THEN 'CC' WHEN h.bn >= 60 THEN 'DC' WHEN h.bn >= 50 THEN 'DD' WHEN h.bn >= 30 THEN 'ED' "
                          "WHEN h.bn >= 1 THEN 'EE' ELSE 'FE' END");
}

// What overrides the grades of course rows, so that every path of the grade engine and of
// the course-and-grade list has rows to read: make-up, summer-school and single-course
// results of failed rows (chosen by their keys) and article-44 results of the students
// evaluated under that article (registration type 8). The equivalent courses are the
// catalogue's demo rows (writeCourseRelationsDemo).
void writeOverridingResults(Rows &rows)
{
    const QString user = QString::fromLatin1(OperatorName);
    const QString day = referenceStamp().date().toString(Qt::ISODate);
    const QString log = logText(referenceStamp().date());
    // The failed rows with a mark, the exam of the result drawn from the keys; kind 0-2 a
    // make-up, 3 summer school, 4 a single-course exam, the rest none.
    const QString failed = QStringLiteral(
        "WITH g AS MATERIALIZED (SELECT a.AKTYIL, a.DONEM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, "
        "    CAST(a.CHAARANOT AS INTEGER) AS vize, 45 + (a.SIRNUM * 13 + a.DKOD * 7) % 50 AS exam "
        "  FROM ogr.DERSALMA1 a WHERE a.SONUC = 'KALDI' AND a.CHAARANOT NOT IN ('', 'D') AND (a.SIRNUM + a.DKOD) % 10 %1), "
        "h AS (SELECT g.*, (4 * g.vize + 6 * g.exam + 5) / 10 AS bn FROM g) ");
    const QString keys = QStringLiteral("AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM");
    const QString hKeys = QStringLiteral("h.AKTYIL, h.DONEM, h.DBIRKOD, h.DBOLKOD, h.DKOD, h.KAYYIL, h.BIRKOD, h.BOLKOD, h.SIRNUM");
    const QString result = QStringLiteral("CASE WHEN h.bn >= %1 THEN 'GEÇTİ' ELSE 'KALDI' END").arg(PassMark);
    for (const auto &[table, exam, kind] : {std::tuple{"ogr.butnot", "BUTNOT", "< 3"}, std::tuple{"ogr.teknot", "TEKNOT", "= 4"}}) {
        rows.exec(QStringLiteral("INSERT INTO %1 (%2, %3, NUMBASNOT, ENOT4, EHARFNOT, SONUC, USRNAME, TARIH, LOG) ")
                          .arg(QString::fromLatin1(table), keys, QString::fromLatin1(exam))
                      + failed.arg(QString::fromLatin1(kind))
                      + QStringLiteral("SELECT %1, h.exam, h.bn, %2, %3, %4, ?, ?, ? FROM h").arg(hKeys, fourSql(), letterOfMarkSql(), result),
                  {user, day, log});
    }
    rows.exec(QStringLiteral("INSERT INTO ogr.YAZ (%1, VIZE, FINALL, BASNOT, NOT4, HARFNOT, SONUC, USRNAME, TARIH, LOG) ").arg(keys)
                  + failed.arg(QStringLiteral("= 3"))
                  + QStringLiteral("SELECT %1, h.vize, h.exam, h.bn, %2, %3, %4, ?, ?, ? FROM h").arg(hKeys, fourSql(), letterOfMarkSql(), result),
              {user, day, log});

    rows.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET KAYSEK = '8' WHERE SIRNUM % 97 = 41"));
    rows.exec(QStringLiteral("INSERT INTO ogr.mad44 (OGRNUM, DRSKOD, AKTYIL, DONEM, S1, BORT, HNOT44, NOT444, LOG) "
                             "WITH h AS (SELECT a.*, CASE WHEN a.NUMBASNOT + 25 > 100 THEN 100 ELSE a.NUMBASNOT + 25 END AS bn "
                             "  FROM ogr.DERSALMA1 a JOIN ogr.KIMLIK1 k ON k.KAYYIL = a.KAYYIL AND k.BIRKOD = a.BIRKOD "
                             "  AND k.BOLKOD = a.BOLKOD AND k.SIRNUM = a.SIRNUM "
                             "  WHERE k.KAYSEK = '8' AND a.SONUC IN ('GEÇTİ', 'KALDI')) "
                             "SELECT %1 || %2 || %3 || %4, %5 || %6 || %7, h.AKTYIL, h.DONEM, CAST(CAST(h.bn AS INTEGER) AS VARCHAR(3)), h.bn, "
                             "  %8, %9, ? FROM h")
                  .arg(padded(QStringLiteral("h.KAYYIL"), 4), padded(QStringLiteral("h.BIRKOD"), 2), padded(QStringLiteral("h.BOLKOD"), 2),
                       padded(QStringLiteral("h.SIRNUM"), 3), padded(QStringLiteral("h.DBIRKOD"), 2), padded(QStringLiteral("h.DBOLKOD"), 2),
                       padded(QStringLiteral("h.DKOD"), 3), letterOfMarkSql(), fourSql()),
              {log});
    // The make-up exams also stand on their course rows (as the make-up evaluation reads
    // them), and the summer-school results came from the web side's rows of that summer.
    rows.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = CAST(45 + (SIRNUM * 13 + DKOD * 7) % 50 AS VARCHAR(3)) "
                             "WHERE SONUC = 'KALDI' AND CHAARANOT NOT IN ('', 'D') AND (SIRNUM + DKOD) % 10 < 3"));
    rows.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, SINAVI, SINAVII, DURUM, ISLEM) ")
                  + failed.arg(QStringLiteral("= 3"))
                  + QStringLiteral("SELECT %1 || %2 || %3 || %4, h.DBIRKOD, h.DBOLKOD, 0, h.DKOD, h.AKTYIL, 3, h.vize, h.exam, '1', 'E' FROM h")
                        .arg(padded(QStringLiteral("h.KAYYIL"), 4), padded(QStringLiteral("h.BIRKOD"), 2), padded(QStringLiteral("h.BOLKOD"), 2),
                             padded(QStringLiteral("h.SIRNUM"), 3)));
    for (const char *t : {"ogr.butnot", "ogr.teknot", "ogr.YAZ", "ogr.mad44", "ogr.KIMLIK1", "ogr.DERSALMA1", "ogr.yazwebders"})
        analyze(rows, t);
}

// The indexes of a table: dropped while its rows pour in, built again afterwards.
QList<QString> dropIndexes(Rows &rows, const db::TableDef &t)
{
    const db::Dialect &d = rows.db().dialect();
    for (const db::Key &k : t.keys)
        rows.exec(QStringLiteral("DROP INDEX %1.%2").arg(t.schema, d.indexName(t, k)));
    return d.createTable(t).mid(1);
}

} // namespace

void writeLargeStudents(Rows &rows, int students, int sections)
{
    writeSections(rows, sections);
    // The reference tables were just filled; the planner needs to know their sizes.
    for (const char *t : {"ogr.BOLUM1", "ogr.ISLEM1", "ogr.PARAMETRE1", "ogr.KATKI1", "ogr.DONDERSLER1"})
        analyze(rows, t);
    const Helpers h = createHelpers(rows, sections);
    if (!rows.ok())
        return;
    // Sequence numbers have three digits: at most 999 students of a department and year.
    students = qBound(1, students, 999 * 5 * h.departments);
    const db::TableDef *courseRows = rows.db().table(QStringLiteral("ogr.DERSALMA1"));
    const db::TableDef *registrations = rows.db().table(QStringLiteral("ogr.KAYITISLEM1"));
    const QList<QString> rebuild = dropIndexes(rows, *courseRows) + dropIndexes(rows, *registrations);
    writeIdentities(rows, h, students);
    writeOperations(rows);
    writeCourseRows(rows);
    for (const QString &sql : rebuild)
        rows.exec(sql);
    analyze(rows, "ogr.DERSALMA1");
    analyze(rows, "ogr.KAYITISLEM1");
    writeOverridingResults(rows);
    writeGpaRows(rows);
    analyze(rows, "ogr.gano");
    dropHelpers(rows);
}

void writeGpaRows(Rows &rows)
{
    // Credits and points of every term whose marks are in; the cumulative average runs
    // over the term totals up to each term.
    const QString window = QStringLiteral("OVER (PARTITION BY g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM ORDER BY g.AKTYIL, g.DONEM)");
    const QString cumulative = QStringLiteral("ROUND(SUM(g.puan) %1 * 1.0 / SUM(g.kre) %1, 2)").arg(window);
    rows.exec(QStringLiteral(
        "INSERT INTO ogr.gano (AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM, KRETOP, AOTOP, DGANO, AGANO, USR, TARIH, MGANO, LOG) "
        "SELECT g.AKTYIL, g.DONEM, g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM, g.kre, g.puan, ROUND(g.puan * 1.0 / g.kre, 2), %1, "
        "  ?, p.BTARIH, %1, ? "
        "FROM (SELECT a.AKTYIL, a.DONEM, a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, SUM(d.DERSKRE) AS kre, ROUND(SUM(d.DERSKRE * a.NOT4), 2) AS puan "
        "      FROM ogr.DERSALMA1 a "
        "      JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD "
        "                            AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM "
        "      WHERE a.SONUC IN ('GEÇTİ', 'KALDI') AND a.ILKDUR <> 'A' "
        "      GROUP BY a.AKTYIL, a.DONEM, a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM) g "
        "JOIN ogr.PARAMETRE1 p ON p.BIRKODU = g.BIRKOD AND p.AKTYIL = g.AKTYIL AND p.DONEM = g.DONEM "
        "WHERE g.kre > 0").arg(cumulative),
        {QStringLiteral("G") + QString::fromLatin1(OperatorName), logText(referenceStamp().date())});
}

} // namespace ogris::demo::detail
