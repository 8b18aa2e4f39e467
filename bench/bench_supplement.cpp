// The diploma supplement of a department on the generated university, each side in a
// fresh process:
//   - supplementpdf: about 200 graduates of one department and year built through the
//     supplement (outer and inner side of each, A3 landscape) and written as a PDF,
//     against a plain QPdfWriter loop that reads the same graduates and their course rows
//     with one bare query and draws the same texts on the same number of A3 pages. Goal 3x.
// The generated university's graduates were moved to the graduate tables by the move
// service (graduation::addBenchGraduates); the published unit rows are copied from the
// unit table when the database has none. The notes carry what was made, which no change
// of speed may move.

#include "benchkit.h"
#include "graduation/diploma.h"
#include "graduation/supplement.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

constexpr int wanted = 200;

class CountingInteraction : public bench::SilentInteraction {
public:
    void message(const QString &, const QString &) override { ++messages; }
    int messages = 0;
};

// The department and graduation year whose graduates (after the grade cut-off, units of
// the undergraduate faculties) come nearest to 200. Parameters: "BBKK", year.
QStringList department(db::Database &database)
{
    QVariant held;
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.V_FAKULTE1"), {}, &held);
    if (held.toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO ogr.V_FAKULTE1 (BIRKODU, OTIP, BIRADI, INGDERSAD, WEBADR) "
                                     "SELECT BIRKODU, OTIP, BIRADI, INGDERSAD, 'http://www.beloran.edu.tr' FROM ogr.FAKULTE1"));
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, MEZTAR FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M' "
                                                   "AND BIRKOD > 1 AND BIRKOD < 50 AND MEZTAR > ?"),
                                    {QDate(2005, 12, 26)});
    QMap<QString, int> counts; // "BBKK year" -> graduates
    while (cur.next().ok())
        ++counts[QStringLiteral("%1%2 %3").arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                     .arg(cur.value(2).toDate().year())];
    QString best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best.isEmpty() || std::abs(it.value() - wanted) < std::abs(counts.value(best) - wanted))
            best = it.key();
    return best.split(QLatin1Char(' '));
}

Sample supplementPdf(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString bolum = p.value(0);
    const int year = p.value(1).toInt();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const bench::ServerCpu server(database);
    long long pages = 0;
    Sample out;
    if (side == Side::Ours) {
        CountingInteraction counting;
        Interaction::install(&counting);
        Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("BENCH");
        c.kul.BIRKODU = 0;
        Context::install(&c);
        const report::Values values{{QStringLiteral("SCR:OGRNO"), QString()},  {QStringLiteral("SCR:BOLUM"), bolum},
                                    {QStringLiteral("SCR:MEZYIL"), year},      {QStringLiteral("SCR:MEZAY"), 0},
                                    {QStringLiteral("SCR:FORM"), QStringLiteral("1")}, {QStringLiteral("BOS"), false},
                                    {QStringLiteral("SCR:FLAG"), false}};
        QStringList averages;
        out = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, graduation::dipekiDef(), values);
            pages = doc.pageCount();
            averages = doc.texts(QStringLiteral("RPT:YAZ"));
            doc.writePdf(pdf);
        });
        Context::install(nullptr);
        Interaction::install(nullptr);
        *note = QStringLiteral("%1 pages, %2 averages, %3 messages, %4 kB").arg(pages).arg(averages.size()).arg(counting.messages)
                    .arg(QFileInfo(pdf).size() / 1024);
        return out;
    }
    // The bare side: one query over the graduates and their course rows with the offers,
    // the same fixed texts, two A3 pages per graduate.
    const graduation::SupplementTexts texts = graduation::SupplementTexts::builtin();
    const QString national = texts[QStringLiteral("national")], purpose = texts[QStringLiteral("purpose")];
    out = bench::measure(server, [&] {
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&w);
        const double k = w.resolution() / 1000.0;
        const QString family = QStringLiteral("Liberation Serif");
        const QFont f7(family, 7), f8(family, 8), f8b(family, 8, QFont::Bold), f14b(family, 14, QFont::Bold);
        bench::GlyphTexts glyphs;
        auto at = [&](double x, double y, double width, double height, const QString &t, const QFont &f, int flags = 0) {
            glyphs.draw(painter, f, QRectF(x * k, y * k, width * k, height * k), t, Qt::AlignLeft | Qt::AlignTop | flags);
        };
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(QStringLiteral(
            "SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.OGRADI, m.OGRSOY, m.DOGYERAD, m.DOGTAR, m.DIPNO, m.MEZTAR, "
            "n.DBIRKOD, n.DBOLKOD, n.DKOD, n.YHARFNOT, o.INGDERSAD, o.DERSTEO, o.DERSUYG, o.DERSKRE "
            "FROM ogr.MEZUNKIM1 m LEFT JOIN ogr.MEZUNNOT1 n ON n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD "
            "AND n.SIRNUM = m.SIRNUM LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = n.DBIRKOD AND o.DBOLKOD = n.DBOLKOD AND o.DKOD = n.DKOD "
            "AND o.AKTYIL = n.AKTYIL AND o.DONEM = n.DONEM "
            "WHERE m.BIRKOD = ? AND m.BOLKOD = ? AND m.OGRSTA = 'M' AND m.MEZTAR >= ? AND m.MEZTAR < ? "
            "ORDER BY m.DIPNO, m.KAYYIL, m.SIRNUM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.AKTYIL, n.DONEM"));
        for (const QVariant &v : QVariantList{bolum.left(2).toInt(), bolum.mid(2, 2).toInt(), QDate(year, 1, 1), QDate(year + 1, 1, 1)})
            q.addBindValue(v);
        q.exec();
        qint64 current = -1;
        QStringList codes, names, grades, credits;
        QVariantList holder;
        auto flush = [&] {
            if (current < 0)
                return;
            if (pages++ > 0)
                w.newPage();
            // Outer side: national system, letterhead, purpose, holder.
            at(400, 650, 7500, 5600, national, f8, Qt::TextWordWrap);
            for (int i = 0; i < 12; ++i)
                painter.drawRect(QRectF((700 + (i % 4) * 1800) * k, (6600 + (i / 4) * 700) * k, 1500 * k, 420 * k));
            at(8700, 350, 7350, 300, QStringLiteral("BELORAN Üniversitesi"), f14b);
            at(8700, 1400, 7350, 1450, purpose, f8, Qt::TextWordWrap);
            const QString lines[] = {holder.value(5).toString(), holder.value(4).toString(),
                                     holder.value(6).toString() + QStringLiteral(", ") + holder.value(7).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                     holder.value(8).toString(), holder.value(9).toDate().toString(QStringLiteral("dd/MM/yyyy"))};
            double y = 3000;
            for (const QString &l : lines) {
                at(8700, y, 2900, 200, QStringLiteral("1.1. Family name(s):"), f8b);
                at(11600, y, 4000, 200, l, f8);
                y += 190;
            }
            w.newPage();
            ++pages;
            // Inner side: the course table and the grading table.
            const QString nl = QStringLiteral("\n");
            at(400, 3220, 780, 8100, codes.join(nl), f7);
            at(1200, 3220, 3350, 8100, names.join(nl), f7);
            at(5650, 3220, 600, 8100, credits.join(nl), f7);
            at(6950, 3220, 700, 8100, grades.join(nl), f7);
            for (int r = 0; r < 11; ++r)
                for (int c = 0; c < 5; ++c)
                    painter.drawRect(QRectF((8900 + c * 1300) * k, (1420 + r * 170) * k, 1300 * k, 170 * k));
            codes.clear();
            names.clear();
            grades.clear();
            credits.clear();
        };
        while (q.next()) {
            const qint64 who = q.value(0).toLongLong() * 10000000 + q.value(1).toInt() * 100000 + q.value(2).toInt() * 1000 + q.value(3).toInt();
            if (who != current) {
                flush();
                current = who;
                holder.clear();
                for (int i = 0; i < 10; ++i)
                    holder << q.value(i);
            }
            if (q.value(10).isNull())
                continue;
            codes << QStringLiteral("%1%2%3").arg(q.value(10).toInt(), 2, 10, QLatin1Char('0')).arg(q.value(11).toInt(), 2, 10, QLatin1Char('0'))
                         .arg(q.value(12).toInt(), 3, 10, QLatin1Char('0'));
            names << q.value(14).toString();
            credits << QString::number(q.value(15).toDouble() + q.value(16).toDouble());
            grades << q.value(13).toString();
        }
        flush();
        painter.end();
    });
    *note = QStringLiteral("%1 pages, %2 kB").arg(pages).arg(QFileInfo(pdf).size() / 1024);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("supplementpdf"), QStringLiteral("diploma supplements of a department as PDF"), 3, department, supplementPdf,
         QStringLiteral("one joined read; QPdfWriter loop of glyph runs on the same A3 pages")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
