// The transcripts on the generated university, each in a fresh process, against a bare
// side over the same rows:
//   - the vertical transcript of the largest department (with its dBase extract) and the
//     report cards of every term of that department, against one bare read of the
//     department's students and course rows with their term offers;
//   - the vertical transcript's pages of that department written as a PDF, against a
//     plain QPdfWriter loop drawing the same texts from the same bare read;
//   - the four-point grade sheet of the student with the most course rows, and the
//     graduates' horizontal and vertical four-point sheets of the graduate with the most
//     course rows, against the bare reads of the same rows of the same tables (the person
//     with the names, course rows with offers, results, equivalences, article-44 results,
//     elective names and the 100-point equivalent; a student's lock code and registration
//     operations);
//   - the English record sheets of the largest department, against the same bare read as
//     the vertical transcript;
//   - the hand-over of every graduate to the register table, from an empty table, against
//     a bare INSERT ... SELECT ... WHERE NOT EXISTS of the same rows in one transaction;
//   - the report-card screen's class list of the largest department's equivalence group,
//     against a bare read of the same students; the screen's load of the student with the
//     most course rows (courses, their grade sources, the stored GPA rows), against a bare
//     read of the same rows (identity and names, the three result tables, the course rows
//     with their offers, the GPA rows).
// The notes carry what was read, which no change of speed may move.

#include "benchkit.h"
#include "frame.h"
#include "interaction.h"
#include "lookups.h"
#include "transcripts/foursheets.h"
#include "transcripts/ingtrans.h"
#include "transcripts/itrans2y.h"
#include "transcripts/karne.h"
#include "transcripts/karne4.h"
#include "transcripts/mezuntrans.h"
#include "transcripts/trans.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// What the program has done before the user's click on a one-sheet path: its frame shown
// (menus, tool bar and status bar drawn in the application's fonts). Not timed; the frame
// stays open while the path runs, as it does in the program.
std::unique_ptr<FrameWindow> shownFrame(Context &c)
{
    auto frame = std::make_unique<FrameWindow>(c);
    bench::showDrawn(frame.get());
    return frame;
}

// The department with the most registered students (unit, department), the student of it
// with the most course rows, and the last term with grades before it (year, term).
QStringList largestDepartment(db::Database &database)
{
    QStringList out;
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' "
                                                       "GROUP BY BIRKOD, BOLKOD ORDER BY COUNT(*) DESC, BIRKOD, BOLKOD"));
        if (cur.next().ok())
            out << cur.value(0).toString() << cur.value(1).toString();
    }
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.DERSALMA1 "
                                                       "WHERE BIRKOD = ? AND BOLKOD = ? GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM "
                                                       "ORDER BY COUNT(*) DESC, KAYYIL, SIRNUM"),
                                        {out.value(0).toInt(), out.value(1).toInt()});
        if (cur.next().ok())
            out << QStringLiteral("%1%2%3%4")
                       .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                       .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    }
    // The working term of the sheet: the newest term whose lock code lets every term through.
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.PARAMETRE1 WHERE BIRKODU = ? AND KILIT = '00'"),
                    {out.value(0).toInt()}, &last);
    out << QString::number(last.toInt() / 10) << QString::number(last.toInt() % 10);
    return out;
}

const char *rowsSql = "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.DOGYERAD, k.BABAADI, "
                      "a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM, a.NUMBASNOT, a.SONUC, a.KAYITDUR, a.CHAARANOT, "
                      "a.CHAYARIYIL, a.CHAYILSONU, p.DERSAD, p.DERSKRE, p.DEGSEK, p.TRANSFLAG, p.HAZIRLIK "
                      "FROM ogr.KIMLIK1 k JOIN ogr.DERSALMA1 a ON a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD "
                      "AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = a.DBIRKOD "
                      "AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM "
                      "WHERE k.BIRKOD = ? AND k.BOLKOD = ? AND k.OGRSTA = 'K' "
                      "ORDER BY k.KAYYIL, k.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM";

Sample bareRows(db::Database &database, int unit, int dept, QString *note)
{
    const bench::ServerCpu server(database);
    long long rows = 0;
    const Sample s = bench::measure(server, [&] {
        rows = bench::bareRead(database, QString::fromLatin1(rowsSql), {unit, dept});
    });
    *note = QStringLiteral("%1 rows").arg(rows);
    return s;
}

report::Values departmentValues(int unit, int dept)
{
    return {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transcripts::transByDepartment)},
            {QStringLiteral("SCR:BILGI"), QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("SCR:AKTYIL"), 0},
            {QStringLiteral("SCR:DONEM"), 0},
            {QStringLiteral("SCR:YARIYIL"), 0},
            {QStringLiteral("SCR:OGRSNF"), 0}};
}

// A department's report built without a window: pages and persons in the note.
std::function<Sample(db::Database &, Side, const QStringList &, QString *)> departmentReport(report::ReportDef (*def)())
{
    return [def](db::Database &database, Side side, const QStringList &p, QString *note) {
        const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
        if (side == Side::Bare)
            return bareRows(database, unit, dept, note);
        QTemporaryDir dir;
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        c.settings.exportFolder = dir.path();
        const bench::ServerCpu server(database);
        long long pages = 0;
        QStringList texts;
        const Sample s = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, def(), departmentValues(unit, dept));
            pages = doc.pageCount();
            texts = doc.texts(QStringLiteral("RPT:DERSKOD"));
        });
        *note = QStringLiteral("%1 pages, %2 course lines").arg(pages).arg(texts.size());
        Context::install(nullptr);
        return s;
    };
}

// The vertical transcript's pages as a PDF; the bare side draws the same texts (identity,
// course lines) from the bare read, a new page for each student and each 45 lines.
Sample transcriptPdf(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const bench::ServerCpu server(database);
    long long pages = 0;
    Sample s;
    if (side == Side::Ours) {
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        c.settings.exportFolder = dir.path();
        s = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, transcripts::transDef(), departmentValues(unit, dept));
            pages = doc.pageCount();
            doc.writePdf(pdf);
        });
        Context::install(nullptr);
    } else {
        s = bench::measure(server, [&] {
            QPdfWriter w(pdf);
            w.setResolution(1200);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&w);
            const double k = w.resolution() / 1000.0;
            const QFont font(QStringLiteral("Arial"), 9), bold(QStringLiteral("Arial"), 9, QFont::Bold);
            bench::GlyphTexts glyphs;
            auto at = [&](double x, double y, const QString &t, const QFont &f) {
                glyphs.draw(painter, f, QRectF(x * k, y * k, 3600 * k, 190 * k), t);
            };
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QString::fromLatin1(rowsSql));
            q.addBindValue(unit);
            q.addBindValue(dept);
            q.exec();
            QString student;
            int line = 0;
            auto page = [&](const QString &name) {
                if (pages++ > 0)
                    w.newPage();
                at(3000, 400, QStringLiteral("T.C."), bold);
                at(2600, 620, QStringLiteral("BELORAN ÜNİVERSİTESİ"), bold);
                at(2700, 900, QStringLiteral("Öğrenci Not Çizelgesi"), bold);
                at(400, 1400, QStringLiteral("Adı ve Soyadı"), bold);
                at(1750, 1400, name, font);
                at(400, 1630, QStringLiteral("Numarası"), bold);
                at(1750, 1630, student, font);
                line = 0;
            };
            while (q.next()) {
                const QString no = QStringLiteral("%1%2%3%4")
                                       .arg(q.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                       .arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(q.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                       .arg(q.value(3).toInt(), 3, 10, QLatin1Char('0'));
                if (no != student || line == 45) {
                    student = no;
                    page(q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString());
                }
                const double y = 2800 + line++ * 190;
                at(400, y, QStringLiteral("%1%2%3")
                               .arg(q.value(8).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(q.value(9).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(q.value(10).toInt(), 3, 10, QLatin1Char('0')), font);
                at(1200, y, q.value(19).toString(), font);
                at(4900, y, q.value(20).toString(), font);
                at(5700, y, q.value(13).toString(), font);
                at(6800, y, q.value(14).toString(), font);
            }
            painter.end();
        });
    }
    *note = QStringLiteral("%1 pages, %2 kB").arg(pages).arg(QFileInfo(pdf).size() / 1024);
    return s;
}

// The credit-weighted average (two decimals) of a student's course rows in `table`: the
// value a sheet's bare side looks up on the 100-point scale.
QString averageOf(db::Database &database, const QString &table, const QString &no)
{
    QVariant average;
    database.scalar(QStringLiteral("SELECT SUM(o.DERSKRE * a.NOT4) / SUM(o.DERSKRE) FROM %1 a JOIN ogr.DONDERSLER1 o "
                                   "ON o.DBIRKOD = a.DBIRKOD AND o.DBOLKOD = a.DBOLKOD AND o.DKOD = a.DKOD AND o.AKTYIL = a.AKTYIL "
                                   "AND o.DONEM = a.DONEM WHERE a.KAYYIL = ? AND a.BIRKOD = ? AND a.BOLKOD = ? AND a.SIRNUM = ? "
                                   "AND o.DERSKRE > 0")
                        .arg(table),
                    {no.left(4).toInt(), no.mid(4, 2).toInt(), no.mid(6, 2).toInt(), no.mid(8, 3).toInt()}, &average);
    return QString::number(average.toDouble(), 'f', 2);
}

// The graduate with the most course rows in the graduate tables and the average of those rows.
QStringList largestGraduate(db::Database &database)
{
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.MEZUNNOT1 "
                                                   "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY COUNT(*) DESC, KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    if (!cur.next().ok())
        return {};
    const QString no = QStringLiteral("%1%2%3%4")
                           .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                           .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                           .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                           .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    return {no, averageOf(database, QStringLiteral("ogr.MEZUNNOT1"), no)};
}

// The largest department's values (largestDepartment) and the average of its student's rows.
QStringList largestDepartmentWithAverage(db::Database &database)
{
    QStringList p = largestDepartment(database);
    return p << averageOf(database, QStringLiteral("ogr.DERSALMA1"), p.value(2));
}

// Which sheet a bare read serves: a graduate's (the graduate tables) or a student's (the
// student tables, up to the working term, with the term's lock code and the registration
// operations that give the terms their letters).
struct SheetRead {
    bool graduate;
    QString no, average;
    int year = 0, term = 0;
};

// The rows a four-point sheet reads, read bare: the person with the own department's and
// unit's names; the equivalence department's start date and names when the equivalence
// department is another one; the course rows with their term offers; the single-course,
// summer-school and make-up results of those rows; the equivalences of the courses taken;
// the article-44 results; the elective names; the 100-point equivalent of the average;
// for a student also the working term's lock code and the registration operations. One
// prepared statement each.
Sample bareSheet(db::Database &database, const SheetRead &r, QString *note)
{
    const QString no = r.no;
    const QString identity = r.graduate ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1");
    const QString courses = r.graduate ? QStringLiteral("ogr.MEZUNNOT1") : QStringLiteral("ogr.DERSALMA1");
    const QString upTo = r.graduate ? QString() : QStringLiteral(" AND d.AKTYIL <= %1").arg(r.year);
    const QVariantList key{no.left(4).toInt(), no.mid(4, 2).toInt(), no.mid(6, 2).toInt(), no.mid(8, 3).toInt()};
    const QString byKey = QStringLiteral(" ON x.AKTYIL = d.AKTYIL AND x.DONEM = d.DONEM AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD "
                                         "AND x.DKOD = d.DKOD AND x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD "
                                         "AND x.SIRNUM = d.SIRNUM WHERE d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ?");
    const bench::ServerCpu server(database);
    long long rows = 0;
    const Sample s = bench::measure(server, [&] {
        QString equivalence;
        {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.OGRADI, m.OGRSOY, m.DOGYERAD, m.DOGTAR, m.BABAADI, "
                                     "m.YABDIL1, m.KAYTAR, m.MEZTAR, m.KSTAR, m.ABDADI, m.OGRSTA, m.KAYSEK, b.BIRKOD, b.BOLKOD, b.BOLADI, "
                                     "b.INGDERSAD, b.ESDBLKD, f.BIRKODU, f.BIRADI, f.INGDERSAD FROM ")
                      + identity
                      + QStringLiteral(" m LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD AND b.BOLKOD = m.BOLKOD "
                                       "LEFT JOIN ogr.FAKULTE1 f ON f.BIRKODU = m.BIRKOD "
                                       "WHERE m.KAYYIL = ? AND m.BIRKOD = ? AND m.BOLKOD = ? AND m.SIRNUM = ?"));
            for (int i = 0; i < key.size(); ++i)
                q.bindValue(i, key[i]);
            q.exec();
            while (q.next()) {
                for (int i = 0; i < 24; ++i)
                    q.value(i);
                equivalence = q.value(20).toString().trimmed();
                ++rows;
            }
        }
        const QString own = no.mid(4, 4);
        if (equivalence.size() == 4 && equivalence != own) {
            rows += bench::bareRead(database, QStringLiteral("SELECT UYGTAR FROM ogr.ESDBOL2 WHERE BIRKOD = ? AND BOLKOD = ?"),
                                    {key[1], key[2]});
            const int unit = equivalence.left(2).toInt(), dept = equivalence.mid(2, 2).toInt();
            rows += bench::bareRead(database,
                                    QStringLiteral("SELECT 0, f.BIRADI, f.INGDERSAD, NULL FROM ogr.FAKULTE1 f WHERE f.BIRKODU = ? "
                                                   "UNION ALL SELECT 1, b.BOLADI, b.INGDERSAD, b.ESDBLKD FROM ogr.BOLUM1 b "
                                                   "WHERE b.BIRKOD = ? AND b.BOLKOD = ?"),
                                    {unit, unit, dept});
        }
        if (!r.graduate) {
            rows += bench::bareRead(database, QStringLiteral("SELECT BIRKODU, KILIT FROM ogr.PARAMETRE1 WHERE BIRKODU = ? AND AKTYIL = ? AND DONEM = ?"),
                                    {equivalence.left(2).toInt(), r.year, r.term});
            rows += bench::bareRead(database,
                                    QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTAR, OTARIH FROM ogr.KAYITISLEM1 "
                                                   "WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                                    key);
        }
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM, d.NOT4, d.NUMBASNOT, d.HARFNOT, d.ILKDUR, "
                                               "d.SONUC, d.SONDUR, d.KAYITDUR, d.YHARFNOT, o.AKTYIL, o.DERSKRE, o.DEGSEK, o.DERSAD, o.INGDERSAD, "
                                               "o.TRANSFLAG, o.HAZIRLIK FROM ") + courses + QStringLiteral(" d LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD "
                                               "AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
                                               "WHERE d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ?") + upTo,
                                key);
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT 1, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.ENOT4, x.EHARFNOT "
                                               "FROM ogr.teknot x JOIN ") + courses + QStringLiteral(" d") + byKey
                                    + QStringLiteral(" UNION ALL SELECT 2, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.NOT4, x.HARFNOT "
                                                     "FROM ogr.YAZ x JOIN ") + courses + QStringLiteral(" d") + byKey
                                    + QStringLiteral(" UNION ALL SELECT 3, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.ENOT4, x.EHARFNOT "
                                                     "FROM ogr.butnot x JOIN ") + courses + QStringLiteral(" d") + byKey,
                                key + key + key);
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT e.DBIRKOD, e.DBOLKOD, e.DKOD, e.EDBIRKOD, e.EDBOLKOD, e.EDKOD, e.AKTYIL, e.DONEM "
                                               "FROM (SELECT DISTINCT s.DBIRKOD, s.DBOLKOD, s.DKOD FROM ") + courses + QStringLiteral(" s WHERE s.KAYYIL = ? "
                                               "AND s.BIRKOD = ? AND s.BOLKOD = ? AND s.SIRNUM = ?) x JOIN ogr.ESDEGER1 e "
                                               "ON e.DBIRKOD = x.DBIRKOD AND e.DBOLKOD = x.DBOLKOD AND e.DKOD = x.DKOD"),
                                key);
        rows += bench::bareRead(database, QStringLiteral("SELECT AKTYIL, DONEM, NOT444, HNOT44, DRSKOD FROM ogr.mad44 WHERE OGRNUM = ?"), {no});
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.SECADI1 "
                                               "WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                                key);
        rows += bench::bareRead(database, QStringLiteral("SELECT MAX(YUZLUK) FROM ogr.AYRNOTCIZ WHERE DORTLUK = ?"), {r.average.toDouble()});
    });
    *note = QStringLiteral("%1 rows").arg(rows);
    return s;
}

// One graduate's four-point sheet against the bare read of the rows it prints.
auto graduateSheet(report::ReportDef (*def)())
{
    return [def](db::Database &database, Side side, const QStringList &p, QString *note) {
        if (side == Side::Bare)
            return bareSheet(database, {true, p.value(0), p.value(1)}, note);
        const QString no = p.value(0);
        const bench::ServerCpu server(database);
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        const auto frame = shownFrame(c);
        long long pages = 0;
        QString gano;
        const Sample s = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, def(), {{QStringLiteral("OGRNUM"), no}, {QStringLiteral("DIL"), 1}});
            pages = doc.pageCount();
            gano = doc.texts(QStringLiteral("WGAO")).value(0);
        });
        *note = QStringLiteral("%1: %2 pages, %3").arg(no).arg(pages).arg(gano);
        Context::install(nullptr);
        return s;
    };
}

// One four-point grade sheet against the bare read of the rows it prints.
Sample fourPointSheet(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString no = p.value(2);
    const bench::ServerCpu server(database);
    if (side == Side::Bare)
        return bareSheet(database, {false, no, p.value(5), p.value(3).toInt(), p.value(4).toInt()}, note);
    Context c;
    bench::installContext(c, database, QStringLiteral("00"));
    c.scr.AKTYIL = p.value(3).toInt();
    c.scr.DONEM = p.value(4).toInt();
    const auto frame = shownFrame(c);
    long long pages = 0;
    QString gano;
    const Sample s = bench::measure(server, [&] {
        const report::Document doc = report::buildReport(c, transcripts::itrans2yDef(),
                                                         {{QStringLiteral("OGRNUM"), no}, {QStringLiteral("DIL"), 1}});
        pages = doc.pageCount();
        gano = doc.texts(QStringLiteral("WGAO")).value(0);
    });
    *note = QStringLiteral("%1: %2 pages, %3").arg(no).arg(pages).arg(gano);
    Context::install(nullptr);
    return s;
}

// The register hand-over over the generated graduates; each run starts from an empty table.
Sample registerExport(db::Database &database, Side side, const QStringList &, QString *note)
{
    database.exec(QStringLiteral("DELETE FROM ogr.YOKSIS"));
    const bench::ServerCpu server(database);
    Sample s;
    if (side == Side::Bare) {
        int rows = 0;
        s = bench::measure(server, [&] {
            QSqlDatabase con = database.connection();
            con.transaction();
            QSqlQuery q(con);
            q.prepare(QStringLiteral("INSERT INTO ogr.YOKSIS (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DIPNOT, TCKIMLIKNO, BILGI) "
                                     "SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MNOT, SUBSTR(m.TCKIMLIKNO, 1, 11), ? "
                                     "FROM ogr.MEZUNKIM1 m WHERE NOT EXISTS (SELECT 1 FROM ogr.YOKSIS y WHERE y.KAYYIL = m.KAYYIL "
                                     "AND y.BIRKOD = m.BIRKOD AND y.BOLKOD = m.BOLKOD AND y.SIRNUM = m.SIRNUM)"));
            q.addBindValue(QStringLiteral("OGRISA"));
            q.exec();
            rows = q.numRowsAffected();
            con.commit();
        });
        *note = QStringLiteral("%1 rows added").arg(rows);
    } else {
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        transcripts::RegisterExport r;
        s = bench::measure(server, [&] { r = transcripts::YOKSISAKTAR(c); });
        *note = QStringLiteral("%1 rows added, %2 present, last %3").arg(r.added).arg(r.present).arg(r.last);
        Context::install(nullptr);
    }
    database.exec(QStringLiteral("DELETE FROM ogr.YOKSIS"));
    return s;
}

// The class list of the report-card screen: the registered students of class 1 of the
// departments of the largest department's equivalence group, with their names.
Sample karne4Class(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
    Context c;
    bench::installContext(c, database, QStringLiteral("00"));
    const QString group = esdblkdbul(c, unit, dept);
    const bench::ServerCpu server(database);
    long long rows = 0;
    Sample s;
    if (side == Side::Bare) {
        // The departments of the group, found before the click; then the same students.
        QStringList depts;
        {
            db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE ESDBLKD = ?"), {group});
            while (cur.next().ok())
                depts << QStringLiteral("(BIRKOD = %1 AND BOLKOD = %2)").arg(cur.value(0).toInt()).arg(cur.value(1).toInt());
        }
        const QString sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY FROM ogr.KIMLIK1 "
                                           "WHERE (%1) AND OGRSNF = 1 AND OGRSTA = 'K' ORDER BY KAYYIL, SIRNUM")
                                .arg(depts.isEmpty() ? QStringLiteral("1 = 0") : depts.join(QStringLiteral(" OR ")));
        s = bench::measure(server, [&] {
            rows = bench::bareRead(database, sql);
        });
    } else {
        s = bench::measure(server, [&] {
            QVector<transcripts::Karne4ClassEntry> list;
            transcripts::SINIFYUK(c, group, 1, 0, &list);
            rows = list.size();
        });
    }
    *note = QStringLiteral("%1: %2 students").arg(group).arg(rows);
    Context::install(nullptr);
    return s;
}

// The rows the report-card screen reads for one student, read bare: the identity with the
// unit's and department's names, the single-course, summer-school and make-up results of
// the student's course rows, the course rows with their term offers and the stored GPA
// rows; four prepared statements.
Sample bareCard(db::Database &database, const QString &no, QString *note)
{
    const bench::ServerCpu server(database);
    const QVariantList key{no.left(4).toInt(), no.mid(4, 2).toInt(), no.mid(6, 2).toInt(), no.mid(8, 3).toInt()};
    const QString byKey = QStringLiteral(" ON x.AKTYIL = d.AKTYIL AND x.DONEM = d.DONEM AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD "
                                         "AND x.DKOD = d.DKOD AND x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD "
                                         "AND x.SIRNUM = d.SIRNUM WHERE d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ?");
    long long rows = 0;
    const Sample s = bench::measure(server, [&] {
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT k.OGRSTA, k.OGRADI, k.OGRSOY, k.KAYSEK, f.BIRADI, b.BOLADI FROM ogr.KIMLIK1 k "
                                               "LEFT JOIN ogr.FAKULTE1 f ON f.BIRKODU = k.BIRKOD "
                                               "LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                               "WHERE k.KAYYIL = ? AND k.BIRKOD = ? AND k.BOLKOD = ? AND k.SIRNUM = ?"),
                                key);
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT 1, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.TEKNOT, x.NUMBASNOT, x.ENOT4, x.EHARFNOT "
                                               "FROM ogr.teknot x JOIN ogr.DERSALMA1 d") + byKey
                                    + QStringLiteral(" UNION ALL SELECT 2, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.VIZE, x.FINALL, x.NOT4, "
                                                     "x.HARFNOT FROM ogr.YAZ x JOIN ogr.DERSALMA1 d") + byKey
                                    + QStringLiteral(" UNION ALL SELECT 3, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.NUMBASNOT, x.NUMBASNOT, "
                                                     "x.ENOT4, x.EHARFNOT FROM ogr.butnot x JOIN ogr.DERSALMA1 d") + byKey,
                                key + key + key);
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT d.*, o.DERSAD, o.DERSKRE FROM ogr.DERSALMA1 d LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD "
                                               "AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
                                               "WHERE d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ? "
                                               "ORDER BY d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD"),
                                key);
        rows += bench::bareRead(database,
                                QStringLiteral("SELECT AKTYIL, DONEM, KRETOP, AOTOP, DGANO, AGANO, MGANO FROM ogr.gano "
                                               "WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? ORDER BY AKTYIL, DONEM"),
                                key);
    });
    *note = QStringLiteral("%1 rows").arg(rows);
    return s;
}

// One load of the report-card screen against the bare read of the same rows.
Sample karne4Load(db::Database &database, Side side, const QStringList &p, QString *note)
{
    if (side == Side::Bare)
        return bareCard(database, p.value(2), note);
    const QString no = p.value(2);
    Context c;
    bench::installContext(c, database, QStringLiteral("00"));
    const bench::ServerCpu server(database);
    transcripts::Karne4Card card;
    const Sample s = bench::measure(server, [&] { transcripts::loadStudent(c, no, {}, &card); });
    *note = QStringLiteral("%1: %2 courses, %3 GPA rows").arg(no).arg(card.courses.size()).arg(card.gpas.size());
    Context::install(nullptr);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("trans"), QStringLiteral("vertical transcripts of a department"), 2, largestDepartment,
         departmentReport(transcripts::transDef),
         QStringLiteral("one read of the students' course rows with their offers")},
        {QStringLiteral("karne"), QStringLiteral("report cards of a department"), 2, largestDepartment,
         departmentReport(transcripts::karneDef),
         QStringLiteral("one read of the students' course rows with their offers")},
        {QStringLiteral("transpdf"), QStringLiteral("vertical transcripts of a department as PDF"), 3, largestDepartment, transcriptPdf,
         QStringLiteral("one read; QPdfWriter loop of glyph runs, same texts")},
        {QStringLiteral("itrans2y"), QStringLiteral("four-point grade sheet of a student"), 2, largestDepartmentWithAverage, fourPointSheet,
         QStringLiteral("student with names; lock; operations; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ibnc2"), QStringLiteral("graduation grade sheet of a graduate"), 2, largestGraduate,
         graduateSheet(transcripts::ibnc2Def),
         QStringLiteral("graduate with names; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ibnc3"), QStringLiteral("vertical graduation grade sheet"), 2, largestGraduate,
         graduateSheet(transcripts::ibnc3Def),
         QStringLiteral("graduate with names; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ingtrans"), QStringLiteral("English record sheets of a department"), 2, largestDepartment,
         departmentReport(transcripts::ingtransDef),
         QStringLiteral("one read of the students' course rows with their offers")},
        {QStringLiteral("yoksis"), QStringLiteral("every graduate handed to the register table"), 2, {}, registerExport,
         QStringLiteral("INSERT ... SELECT ... WHERE NOT EXISTS, one transaction")},
        {QStringLiteral("karne4class"), QStringLiteral("report-card screen: class list of a group"), 2, largestDepartment, karne4Class,
         QStringLiteral("read of the same students")},
        {QStringLiteral("karne4load"), QStringLiteral("report-card screen: one student's load"), 2, largestDepartment, karne4Load,
         QStringLiteral("identity with names; 3 result tables by the course rows; course rows with offers; GPA rows")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
