// The course lists on the generated university, each in a fresh process, against a bare
// side over the same rows:
//   - the term courses with instructors and section counts of the department group with
//     the most offers in the newest term (the list's lines, without laying out its pages),
//     against bare reads of the group's offers and assignments of that term and the same
//     count of its course rows per course and section;
//   - the credit totals of the department group with the most registered students for the
//     newest term with course rows (the list's rows, without laying out its pages), against
//     a bare read of the same registered students with their names, each with the sum over
//     its counted course rows of the term read by its key (exempt rows and kinds T, A, Y left
//     out, as the list leaves them out); one GROUP BY over the group's course rows of the
//     term is slower on SQLite: the term's rows are found by the term, not the group;
//   - the missing course contents of every department (the list's rows, one grouped query),
//     against the bare grouped count of the same catalogue rows.
// The notes carry what was read, which no change of speed may move.

#include "benchkit.h"
#include "listings/derslst.h"
#include "listings/dersver.h"
#include "listings/kretop.h"

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

const QString groupJoin = QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = %1.DBIRKOD AND b.BOLKOD = %1.DBOLKOD "
                                         "WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND SUBSTR(b.ESDBLKD, 3, 2) = ? AND %1.AKTYIL = ? AND %1.DONEM = ?");

// The equivalence group with the most offers in the newest term with assignments.
QStringList busiestOffers(db::Database &database)
{
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSOGRETIM1"), {}, &last);
    const int term = last.toInt();
    db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, COUNT(*) FROM ogr.DONDERSLER1 o JOIN ogr.BOLUM1 b ON b.BIRKOD = o.DBIRKOD "
                                                   "AND b.BOLKOD = o.DBOLKOD WHERE o.AKTYIL = ? AND o.DONEM = ? GROUP BY b.ESDBLKD "
                                                   "ORDER BY COUNT(*) DESC, b.ESDBLKD"),
                                    {term / 10, term % 10});
    if (!cur.next().ok())
        return {};
    return {cur.value(0).toString().trimmed(), QString::number(term / 10), QString::number(term % 10)};
}

Sample termCourseList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(0);
    const int year = p.value(1).toInt(), term = p.value(2).toInt();
    const bench::ServerCpu server(database);
    const QVariantList binds{code.left(2), code.mid(2, 2), year, term};
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The offers, the instructors and the students per section (exempt rows left out),
            // each in the list's order.
            for (const QString &sql :
                 {QStringLiteral("SELECT o.DBIRKOD, o.DBOLKOD, o.DKOD, o.DERSAD, o.DERSTEO, o.DERSUYG, o.DERSLAB, o.DERSKRE FROM ogr.DONDERSLER1 o")
                      + groupJoin.arg(QStringLiteral("o")) + QStringLiteral(" ORDER BY o.DBIRKOD, o.DBOLKOD, o.DKOD"),
                  QStringLiteral("SELECT a.DBIRKOD, a.DBOLKOD, a.DKOD, a.SICILNO, a.UNVAN, a.AD, a.SOYAD FROM ogr.DERSOGRETIM1 a")
                      + groupJoin.arg(QStringLiteral("a")) + QStringLiteral(" ORDER BY a.DBIRKOD, a.DBOLKOD, a.DKOD, a.SICILNO"),
                  QStringLiteral("SELECT r.DBIRKOD, r.DBOLKOD, r.DKOD, r.SUBE, COUNT(*) FROM ogr.DERSALMA1 r") + groupJoin.arg(QStringLiteral("r"))
                      + QStringLiteral(" AND (r.SONUC IS NULL OR r.SONUC <> 'MUAF') GROUP BY r.DBIRKOD, r.DBOLKOD, r.DKOD, r.SUBE "
                                       "ORDER BY r.DBIRKOD, r.DBOLKOD, r.DKOD, COALESCE(r.SUBE, '')")}) {
                q.prepare(sql);
                for (const QVariant &b : binds)
                    q.addBindValue(b);
                q.exec();
                rows += bench::drain(q);
            }
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    db::Status st;
    std::vector<listings::TermCourse> courses;
    const Sample s = bench::measure(server, [&] { st = listings::termCourses(c, code, year, term, true, &courses); });
    long long students = 0, lines = 0;
    for (const listings::TermCourse &t : courses) {
        lines += qMax<qsizetype>(1, t.sections.size());
        for (const auto &sec : t.sections)
            students += sec.second;
    }
    *note = QStringLiteral("%1 lines, %2 students%3").arg(lines).arg(students).arg(st.ok() ? QString() : QStringLiteral(", failed: ") + st.text);
    Context::install(nullptr);
    return s;
}

// The equivalence group with the most registered students, and the newest term with rows.
QStringList largestGroup(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD "
                                                   "AND b.BOLKOD = k.BOLKOD WHERE k.OGRSTA = 'K' GROUP BY b.ESDBLKD ORDER BY COUNT(*) DESC, b.ESDBLKD"));
    if (!cur.next().ok())
        return {};
    const QString code = cur.value(0).toString().trimmed();
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1"), {}, &last);
    return {code, QString::number(last.toInt() / 10), QString::number(last.toInt() % 10)};
}

Sample creditTotalList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(0);
    const int year = p.value(1).toInt(), term = p.value(2).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // The group's registered students with their names, each with the sum over its
            // counted course rows of the term read by the student's key.
            rows = bench::bareRead(database, QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, "
                                     "(SELECT SUM(o.DERSKRE) FROM ogr.DERSALMA1 r JOIN ogr.DONDERSLER1 o ON o.AKTYIL = r.AKTYIL "
                                     "AND o.DONEM = r.DONEM AND o.DBIRKOD = r.DBIRKOD AND o.DBOLKOD = r.DBOLKOD AND o.DKOD = r.DKOD "
                                     "WHERE r.KAYYIL = k.KAYYIL AND r.BIRKOD = k.BIRKOD AND r.BOLKOD = k.BOLKOD AND r.SIRNUM = k.SIRNUM "
                                     "AND r.AKTYIL = ? AND r.DONEM = ? AND (r.SONUC IS NULL OR r.SONUC <> 'MUAF') "
                                     "AND (r.ILKDUR IS NULL OR r.ILKDUR NOT IN ('T', 'A', 'Y'))) "
                                     "FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                     "WHERE k.OGRSTA = 'K' AND SUBSTR(b.ESDBLKD, 1, 2) = ? AND SUBSTR(b.ESDBLKD, 3, 2) = ? "
                                     "ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
                                   QVariantList{year, term, code.left(2), code.mid(2, 2)});
        });
        *note = QStringLiteral("%1 students").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    std::vector<listings::CreditTotal> list;
    db::Status st;
    const Sample s = bench::measure(server, [&] { st = listings::creditTotals(c, code, year, term, &list); });
    Decimal credits;
    long long with = 0;
    for (const listings::CreditTotal &t : list) {
        credits = credits + t.KRETOP;
        with += !t.KRETOP.isZero();
    }
    *note = QStringLiteral("%1 students, %2 with credits, %3 credits%4")
                .arg(list.size())
                .arg(with)
                .arg(credits.toString())
                .arg(st.ok() ? QString() : QStringLiteral(", failed: ") + st.text);
    Context::install(nullptr);
    return s;
}

QStringList everyDepartment(db::Database &) { return {QStringLiteral("all")}; }

Sample missingContentsList(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.exec(QStringLiteral("SELECT b.BIRKOD, b.BOLKOD, MAX(b.BOLADI), COUNT(*), "
                                  "SUM(CASE WHEN d.ICERIK IS NULL OR TRIM(d.ICERIK) = '' THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN d.INGICERIK IS NULL OR TRIM(d.INGICERIK) = '' THEN 1 ELSE 0 END) "
                                  "FROM ogr.BOLUM1 b JOIN ogr.DERSLER1 d ON d.DBIRKOD = b.BIRKOD AND d.DBOLKOD = b.BOLKOD AND d.DKOD > 99 "
                                  "GROUP BY b.BIRKOD, b.BOLKOD ORDER BY b.BIRKOD, b.BOLKOD"));
            rows = bench::drain(q);
        });
        *note = QStringLiteral("%1 departments with courses").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    db::Status st;
    std::vector<listings::MissingContents> list;
    const Sample s = bench::measure(server, [&] { st = listings::missingContents(c, &list); });
    long long missing = 0;
    for (const listings::MissingContents &m : list)
        missing += m.TOPLAM1;
    *note = QStringLiteral("%1 departments, %2 without Turkish contents%3")
                .arg(list.size())
                .arg(missing)
                .arg(st.ok() ? QString() : QStringLiteral(", failed: ") + st.text);
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("dersver"), QStringLiteral("term courses with instructors and sections of a group"), 2, busiestOffers, termCourseList,
         QStringLiteral("reads of the group's offers and assignments, its course rows counted per section")},
        {QStringLiteral("kretop"), QStringLiteral("credit totals of a department group"), 2, largestGroup, creditTotalList,
         QStringLiteral("the same registered students, each with the sum of its counted course rows by its key")},
        {QStringLiteral("missing"), QStringLiteral("missing course contents of every department"), 2, everyDepartment, missingContentsList,
         QStringLiteral("grouped count of the same catalogue rows")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
