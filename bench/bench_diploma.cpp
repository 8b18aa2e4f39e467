// The diploma run of a department on the generated university, each side in a fresh process:
//   - backpdf: the back pages (grade and back page) of about 300 graduates of one
//     department built through the diploma printing and written as a PDF, against a plain
//     QPdfWriter loop that reads what the run reads of the same graduates with bare
//     queries (identity and diploma record, course rows with their offers for a
//     credit-weighted grade, the result tables, equivalences and article-44 results the
//     grade rules read, minor programmes, preparatory classes, province names) and draws
//     the same texts, bands and rules on the same number of pages. Goal 3x.
//   - secondpdf: the same back pages issued a second time (the dated note), against the
//     same loop with the note. Goal 3x.
//   - frontpdf: the same run with front pages: each graduate's front page, then the grade
//     and back page, built and written as a PDF, against the same plain loop drawing a
//     front page of texts (two columns of names, dates and titles) before each back page.
//     Goal 3x.
//   - numbering: serial numbers given to the same graduates through the numbering service
//     (its checks, lock and audit stamp included), against a bare read of the graduates
//     without a record, one check of the serials and bare inserts of the same records, in
//     one transaction. Goal 2x.
// The generated university's graduates were moved to the graduate tables by the move
// service (graduation::addBenchGraduates). Both paths leave the department's records as
// they found them: numbered from one serial, none printed. The notes carry what was made,
// which no change of speed may move.

#include "benchkit.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/diplomagrade.h"
#include "graduation/diplomanumbering.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

const QString firstSerial = QStringLiteral("700001");
constexpr int wanted = 300;

// Counts the messages of a run instead of printing each one.
class CountingInteraction : public bench::SilentInteraction {
public:
    void message(const QString &, const QString &) override { ++messages; }
    int messages = 0;
};

graduation::DiplomaSelection selectionOf(const QStringList &p)
{
    graduation::DiplomaSelection s;
    s.DT = QStringLiteral("2");
    s.BOLUM = p.value(0);
    s.MEZYIL = p.value(1).toInt();
    s.MEZAY = p.value(2).toInt();
    return s;
}

// The selection's graduates (status 'M') in the run's order.
QStringList graduatesOf(db::Database &database, const graduation::DiplomaSelection &s)
{
    const graduation::GraduateQuery q = graduation::graduateQuery(s, true, true);
    db::Cursor cur = database.query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MEZTAR FROM ogr.MEZUNKIM1 m WHERE ")
                                        + q.where + QStringLiteral(" ORDER BY ") + q.order,
                                    q.binds);
    QStringList out;
    while (cur.next().ok())
        if (!(s.MEZYIL > 0 && s.MEZAY != 0 && cur.value(4).toDate().month() != s.MEZAY))
            out << QStringLiteral("%1%2%3%4")
                       .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                       .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    return out;
}

db::Status dropRecords(db::Database &database, const QStringList &numbers)
{
    QStringList marks;
    QVariantList binds;
    for (const QString &n : numbers) {
        marks << QStringLiteral("?");
        binds << n;
    }
    if (numbers.isEmpty())
        return db::Status::success();
    return database.exec(QStringLiteral("DELETE FROM ogr.DIPLOMA1 WHERE OGRNO IN (") + marks.join(u',') + QLatin1Char(')'), binds);
}

// The department with the most graduates after the grade's cut-off (units of the
// undergraduate faculties), narrowed to the graduation year whose count comes nearest to
// 300 when the whole department holds well over 300. Of its graduates in the run's order,
// all but the last 300 get records marked printed (an earlier run's, skipped by the print
// loop and by numbering), the last 300 are numbered and left unprinted. Parameters:
// department ("BBKK"), year, month (0).
QStringList department(db::Database &database)
{
    QList<QVariantList> departments;
    {
        db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M' "
                                                       "AND BIRKOD > 1 AND BIRKOD <= 50 AND MEZTAR > ? "
                                                       "GROUP BY BIRKOD, BOLKOD ORDER BY COUNT(*) DESC, BIRKOD, BOLKOD"),
                                        {graduation::gradeCutOff()});
        while (cur.next().ok())
            departments.append({cur.value(0), cur.value(1), cur.value(2)});
    }
    if (departments.isEmpty())
        return {};
    const int unit = departments.first().value(0).toInt(), dept = departments.first().value(1).toInt();
    graduation::DiplomaSelection s;
    s.DT = QStringLiteral("2");
    s.BOLUM = QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'));
    QStringList numbers = graduatesOf(database, s);
    if (numbers.size() > wanted * 3 / 2) {
        // The year whose selection comes nearest to the wanted size.
        QMap<int, int> byYear;
        db::Cursor cur = database.query(QStringLiteral("SELECT MEZTAR FROM ogr.MEZUNKIM1 WHERE BIRKOD = ? AND BOLKOD = ? AND OGRSTA = 'M'"),
                                        {unit, dept});
        while (cur.next().ok())
            ++byYear[cur.value(0).toDate().year()];
        int best = 0;
        for (auto it = byYear.cbegin(); it != byYear.cend(); ++it)
            if (best == 0 || std::abs(it.value() - wanted) < std::abs(byYear.value(best) - wanted))
                best = it.key();
        s.MEZYIL = best;
        numbers = graduatesOf(database, s);
    }
    // Records for the selection: the earlier run's printed, the rest numbered from one serial.
    CountingInteraction silent;
    Interaction::install(&silent);
    Context c;
    bench::installContext(c, database, QStringLiteral("00"));
    dropRecords(database, numbers);
    {
        db::Transaction tx(database);
        tx.begin();
        for (int i = 0; i < numbers.size() - wanted; ++i)
            database.exec(QStringLiteral("INSERT INTO ogr.DIPLOMA1 (OGRNO, SERINO, DFLAG, LOG) VALUES (?, ?, 1, ?)"),
                          {numbers[i], QString::number(600001 + i), QStringLiteral("BENCH")});
        tx.commit();
    }
    const graduation::NumberingResult r = graduation::SIRANOVER(c, s, firstSerial);
    Context::install(nullptr);
    Interaction::install(nullptr);
    if (!r.ran)
        std::fprintf(stderr, "numbering for the benchmark failed: %s\n", qPrintable(r.status.text));
    return {s.BOLUM, QString::number(s.MEZYIL), QString::number(s.MEZAY)};
}

// ------------------------------------------------------------------ back pages as PDF

// The bare reads, each of the selection's graduates (department, status 'M', graduation
// year) by one prepared statement: the graduates with their unprinted record; their course
// rows with the term offers, whose credit-weighted four-point mean is the grade printed;
// the single-course, summer-school and make-up results of their rows; every equivalence;
// the department's article-44 results; their minor programmes with the programme's names;
// their preparatory-class rows with the offer's names; the province names.
const QString bareGraduates = QStringLiteral(" FROM ogr.MEZUNKIM1 m %1 WHERE m.BIRKOD = ? AND m.BOLKOD = ? AND m.OGRSTA = 'M' "
                                             "AND m.MEZTAR >= ? AND m.MEZTAR < ?");
const QString bareByGraduate = QStringLiteral("JOIN %1 x ON x.KAYYIL = m.KAYYIL AND x.BIRKOD = m.BIRKOD AND x.BOLKOD = m.BOLKOD "
                                              "AND x.SIRNUM = m.SIRNUM ");
const QString bareOffer = QStringLiteral("LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = x.DBIRKOD AND o.DBOLKOD = x.DBOLKOD AND o.DKOD = x.DKOD "
                                         "AND o.AKTYIL = x.AKTYIL AND o.DONEM = x.DONEM");

qint64 graduateKey(const QSqlQuery &q, int at)
{
    return q.value(at).toLongLong() * 10000000 + q.value(at + 1).toLongLong() * 100000 + q.value(at + 2).toLongLong() * 1000
           + q.value(at + 3).toLongLong();
}

Sample diplomaPdf(db::Database &database, Side side, const QStringList &p, QString *note, bool fronts, bool secondIssue = false)
{
    const graduation::DiplomaSelection s = selectionOf(p);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const bench::ServerCpu server(database);
    long long pages = 0;
    Sample out;
    if (side == Side::Ours) {
        CountingInteraction counting;
        Interaction::install(&counting);
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        const report::Values values{{QStringLiteral("SCR:DT"), QStringLiteral("2")},
                                    {QStringLiteral("SCR:BOLUM"), s.BOLUM},
                                    {QStringLiteral("SCR:MEZYIL"), s.MEZYIL},
                                    {QStringLiteral("SCR:MEZAY"), s.MEZAY},
                                    {QStringLiteral("SCR:FORM"), fronts ? graduation::frontPage : graduation::backPage},
                                    {QStringLiteral("SCR:OGRNO"), QString()},
                                    {QStringLiteral("RPT:REKTOR"), QString()}};
        QStringList grades;
        out = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, graduation::dipdokDef(secondIssue), values);
            pages = doc.pageCount();
            grades = doc.texts(QStringLiteral("RPT:MGANO"));
            doc.writePdf(pdf);
        });
        Context::install(nullptr);
        Interaction::install(nullptr);
        *note = QStringLiteral("%1 pages, %2 grades, %3 messages, %4 kB").arg(pages).arg(grades.size()).arg(counting.messages)
                    .arg(QFileInfo(pdf).size() / 1024);
        return out;
    }
    const QDate from = s.MEZYIL > 0 ? QDate(s.MEZYIL, 1, 1) : QDate(1900, 1, 1);
    const QDate to = s.MEZYIL > 0 ? QDate(s.MEZYIL + 1, 1, 1) : QDate(3000, 1, 1);
    out = bench::measure(server, [&] {
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageLayout(QPageLayout(graduation::diplomaPaper().size, QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&w);
        const double k = w.resolution() / 1000.0;
        const QString family = QStringLiteral("TeX Gyre Bonum");
        const QFont f8(family, 8), f9(family, 9), f9b(family, 9, QFont::Bold), f10(family, 10), f10b(family, 10, QFont::Bold),
            f12b(family, 12, QFont::Bold);
        bench::GlyphTexts glyphs;
        auto at = [&](double x, double y, double width, const QString &t, const QFont &f) {
            glyphs.draw(painter, f, QRectF(x * k, y * k, width * k, 200 * k), t);
        };
        auto hline = [&](double x, double y, double width) { painter.drawLine(QPointF(x * k, y * k), QPointF((x + width) * k, y * k)); };
        auto rules = [&](double top, double bottom) {
            for (double x : {417.0, 4375.0, 8958.0})
                painter.drawLine(QPointF(x * k, top * k), QPointF(x * k, bottom * k));
            hline(417, bottom, 8958 - 417);
        };
        static const char *labels[][2] = {
            {"Adı ve Soyadı", "Name and Surname"},
            {"Baba Adı", "Father's Name"},
            {"Ana Adı", "Mother's Name"},
            {"Doğduğu Yer ve Yılı", "Date of Birth and Place"},
            {"Nüfusa Kayıtlı Olduğu Yer / T.C. Kimlik Numarası", "Issued at / Republic of Turkey Identification Number"},
            {"Diploma No.", "Diploma Number"},
            {"Diploma Tarihi", "Diploma  Date"},
            {"Diploma Sıra No", "Diploma  Serial Number"},
            {"Diploma Düzenleme Tarihi", "Issue Date"},
        };
        static const int bottoms[] = {1146, 1563, 1958, 2385, 2802, 3219, 3635, 4063, 4458};
        const QString today = QDate(2011, 3, 7).toString(QStringLiteral("dd.MM.yyyy"));
        const QString secondNote = QStringLiteral("Not: Bu belge ") + QDate(2011, 3, 7).toString(QStringLiteral("dd/MM/yyyy"))
                                   + QStringLiteral(" tarihinde ikinci kez düzenlenmiştir.");
        const QVariantList selection{s.unit(), s.department(), from, to};
        auto bare = [&](const QString &sql) {
            auto q = std::make_unique<QSqlQuery>(database.connection());
            bench::bareMode(*q, database);
            q->prepare(sql);
            for (const QVariant &v : selection)
                q->addBindValue(v);
            q->exec();
            return q;
        };
        // The grade: the credit-weighted mean of the offered course rows.
        QHash<qint64, std::pair<double, double>> sums;
        {
            const auto q = bare(QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.AKTYIL, x.DONEM, "
                                               "x.NOT4, x.HARFNOT, x.NUMBASNOT, o.DERSKRE, o.DEGSEK")
                               + bareGraduates.arg(bareByGraduate.arg(QStringLiteral("ogr.MEZUNNOT1")) + bareOffer));
            while (q->next()) {
                if (q->value(12).isNull())
                    continue;
                auto &sum = sums[graduateKey(*q, 0)];
                sum.first += q->value(12).toDouble() * q->value(9).toDouble();
                sum.second += q->value(12).toDouble();
                for (int i = 4; i < 14; ++i)
                    q->value(i);
            }
        }
        for (const char *t : {"ogr.teknot", "ogr.YAZ", "ogr.butnot"}) {
            const bool summer = QByteArray(t) == "ogr.YAZ";
            const auto q = bare(QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.DBIRKOD, x.DBOLKOD, x.DKOD, x.AKTYIL, x.DONEM, %1")
                                    .arg(summer ? QStringLiteral("x.NOT4, x.HARFNOT") : QStringLiteral("x.ENOT4, x.EHARFNOT"))
                                + bareGraduates.arg(bareByGraduate.arg(QString::fromLatin1(t))));
            bench::drain(*q);
        }
        bench::bareRead(database, QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"));
        bench::bareRead(database,
                        QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44 WHERE SUBSTR(OGRNUM, 5, 2) = ? "
                                       "AND SUBSTR(OGRNUM, 7, 2) = ?"),
                        {s.BOLUM.left(2), s.BOLUM.mid(2, 2)});
        QHash<qint64, QString> minors;
        {
            const auto q = bare(QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, b.BOLADI, b.INGDERSAD")
                                + bareGraduates.arg(bareByGraduate.arg(QStringLiteral("ogr.YANDAL1"))
                                                    + QStringLiteral("LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = x.DBIRKOD AND b.BOLKOD = x.DBOLKOD")));
            while (q->next())
                minors.insert(graduateKey(*q, 0), q->value(4).toString().trimmed() + QLatin1Char('/') + q->value(5).toString().trimmed());
        }
        struct Preparatory {
            QString name, english, grade;
            int year = 0;
        };
        QHash<qint64, Preparatory> preparatory;
        {
            const auto q = bare(QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.AKTYIL, x.NUMBASNOT, o.DERSAD, o.INGDERSAD")
                                + bareGraduates.arg(bareByGraduate.arg(QStringLiteral("ogr.MEZUNNOT1")) + bareOffer)
                                + (secondIssue ? QStringLiteral(" AND x.DKOD > 800") : QStringLiteral(" AND x.DKOD > 800 AND x.DKOD < 900"))
                                + QStringLiteral(" ORDER BY x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD"));
            while (q->next())
                preparatory.insert(graduateKey(*q, 0), {q->value(6).toString().trimmed(), q->value(7).toString().trimmed(),
                                                        q->value(5).toString().trimmed(), q->value(4).toInt()});
        }
        QHash<QString, QString> provinces;
        {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.exec(QStringLiteral("SELECT ILKODU, ILADI FROM ogr.ILLER1"));
            while (q.next())
                provinces.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
        }
        const auto graduates = bare(QStringLiteral("SELECT m.OGRADI, m.OGRSOY, m.BABAADI, m.ANAADI, m.DOGYERAD, m.DOGTAR, m.KAYYER, m.KAYYERAD, "
                                                   "m.TCKIMLIKNO, m.DIPNO, m.MEZTAR, d.SERINO, m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.KAYSEK, m.MNOT")
                                    + bareGraduates.arg(QStringLiteral("JOIN ogr.DIPLOMA1 d ON CAST(d.OGRNO AS BIGINT) = CAST(m.KAYYIL AS BIGINT) "
                                                                       "* 10000000 + m.BIRKOD * 100000 + m.BOLKOD * 1000 + m.SIRNUM"))
                                    + QStringLiteral(" AND d.DFLAG = 0 ORDER BY d.SERINO"));
        QSqlQuery &q = *graduates;
        while (q.next()) {
            const QDate meztar = q.value(10).toDate();
            if (fronts) {
                // A front page of texts in the layouts' fonts: two columns and the titles.
                if (pages++ > 0)
                    w.newPage();
                at(3000, 300, 4000, QStringLiteral("TÜRKİYE CUMHURİYETİ"), f12b);
                at(3000, 600, 4000, QStringLiteral("THE REPUBLIC OF TURKEY"), f12b);
                const QString name = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
                const QString date = meztar.toString(QStringLiteral("dd.MM.yyyy"));
                for (int col = 0; col < 2; ++col) {
                    const double x = col == 0 ? 600 : 5200;
                    at(x, 1200, 4000, col == 0 ? QStringLiteral("FAKÜLTESİ") : QStringLiteral("FACULTY OF"), f10b);
                    at(x, 1500, 4000, col == 0 ? QStringLiteral("BÖLÜMÜ") : QStringLiteral("DEPARTMENT OF"), f10);
                    at(x, 1900, 4000, name, f12b);
                    at(x, 2300, 4000, col == 0 ? QStringLiteral("LİSANS DİPLOMASI") : QStringLiteral("BACHELOR'S DEGREE"), f10b);
                    at(x, 2700, 4000, date, f10);
                    at(x, 3100, 4000, q.value(9).toString(), f9);
                    at(x, 3900, 1800, col == 0 ? QStringLiteral("DEKAN") : QStringLiteral("REKTÖR"), f9b);
                    hline(x, 3850, 1800);
                }
            }
            if (pages++ > 0)
                w.newPage();
            const QString values[] = {
                q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
                q.value(2).toString(),
                q.value(3).toString(),
                q.value(4).toString() + QStringLiteral(" - ") + q.value(5).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                provinces.value(q.value(6).toString().left(2)) + QStringLiteral(" - ") + q.value(7).toString() + QStringLiteral(" / ")
                    + q.value(8).toString(),
                q.value(9).toString(),
                meztar.toString(QStringLiteral("dd.MM.yyyy")),
                q.value(11).toString(),
                today,
            };
            q.value(16);
            q.value(17);
            const qint64 key = graduateKey(q, 12);
            at(3448, 125, 4000, QStringLiteral("DİPLOMAYA İLİŞKİN BİLGİLER"), f12b);
            at(3500, 354, 4000, QStringLiteral("(INFORMATION ON DIPLOMA)"), f10b);
            hline(417, 708, 8958 - 417);
            double top = 708;
            for (int i = 0; i < 9; ++i) {
                rules(top, bottoms[i]);
                at(438, top + 40, 3900, QString::fromUtf8(labels[i][0]), f9b);
                at(438, top + 210, 3900, QString::fromUtf8(labels[i][1]), f8);
                at(4479, top + 120, 4375, values[i], f10);
                top = bottoms[i];
            }
            double y = 4479;
            if (meztar > graduation::gradeCutOff()) {
                const auto sum = sums.value(key);
                rules(y, y + 615);
                at(438, y + 94, 3900, QStringLiteral("Bitirme Notu (Diploma Derecesi)"), f9b);
                at(438, y + 260, 3900, QStringLiteral("Graduation Note / Diploma Degree"), f8);
                at(4479, y + 167, 490, QString::number(sum.second > 0 ? sum.first / sum.second : 0, 'f', 2), f10b);
                at(5010, y + 83, 3917, QStringLiteral(" -ÜçNoktaYetmişİki"), f9);
                at(5010, y + 250, 3917, QStringLiteral(" -ThreePointSeventyTwo"), f9);
                y += 615;
            }
            if (const auto minor = minors.constFind(key); minor != minors.cend()) {
                rules(y, y + 615);
                at(438, y + 52, 3900, QStringLiteral("Başarı Belgesi Almaya Hak Kazandığı Yan Dal"), f9b);
                at(438, y + 219, 3900, QStringLiteral("The Minor programme On Which He/She Has Gained "), f8);
                at(438, y + 396, 3900, QStringLiteral("The Right To Be Awarded A Certificate Of Achievement İs"), f8);
                at(4479, y + 177, 4375, *minor, f9);
                y += 615;
            }
            if (const auto prep = preparatory.constFind(key); prep != preparatory.cend() && !prep->name.isEmpty()
                && prep->grade.toDouble() > (prep->year >= 2005 && (secondIssue || prep->year <= 2012) ? 69 : 59)) {
                rules(y, y + 604);
                at(438, y + 94, 3900, QStringLiteral("Okuduğu Yabancı Dil Hazırlık Sınıfı; Y.Dili / Başarı Notu"), f9b);
                at(438, y + 240, 3900, QStringLiteral("The Foreign Language Preparatory Course"), f8);
                at(438, y + 406, 3900, QStringLiteral("Which He/She Attended; Foreign Language/Grade"), f8);
                at(4479, y + 73, 3750, prep->name, f9);
                at(4479, y + 323, 3750, prep->english, f9);
                at(8271, y + 125, 490, prep->grade, f10b);
                y += 604;
            }
            if (secondIssue)
                at(427, y + 60, 8448, secondNote, f10);
        }
        painter.end();
    });
    *note = QStringLiteral("%1 pages, %2 kB").arg(pages).arg(QFileInfo(pdf).size() / 1024);
    return out;
}

Sample backPdf(db::Database &database, Side side, const QStringList &p, QString *note)
{
    return diplomaPdf(database, side, p, note, false);
}

// The same department's back pages issued a second time (the dated note and the
// rectorate's seal), against the same bare loop.
Sample secondPdf(db::Database &database, Side side, const QStringList &p, QString *note)
{
    return diplomaPdf(database, side, p, note, false, true);
}

// ------------------------------------------------------------------ numbering

Sample numbering(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const graduation::DiplomaSelection s = selectionOf(p);
    // Before the click: the records of the last 300 graduates removed (not timed); the
    // others keep their printed records and are skipped.
    QStringList numbers = graduatesOf(database, s);
    numbers = numbers.mid(std::max<qsizetype>(0, numbers.size() - wanted));
    dropRecords(database, numbers);
    const bench::ServerCpu server(database);
    Sample out;
    if (side == Side::Ours) {
        CountingInteraction counting;
        Interaction::install(&counting);
        Context c;
        bench::installContext(c, database, QStringLiteral("00"));
        graduation::NumberingResult r;
        out = bench::measure(server, [&] { r = graduation::SIRANOVER(c, s, firstSerial); });
        Context::install(nullptr);
        Interaction::install(nullptr);
        *note = QStringLiteral("%1 numbered, next %2").arg(r.added).arg(r.nextSerial);
        return out;
    }
    // The same work by the plainest means, all of it timed: the department's graduates
    // without a record in the run's order, one check that no record holds the serials to
    // give, then one prepared insert per graduate in one transaction.
    const graduation::GraduateQuery q = graduation::graduateQuery(s, true, true);
    int added = 0;
    out = bench::measure(server, [&] {
        db::Transaction tx(database);
        tx.begin();
        QSqlQuery read(database.connection());
        bench::bareMode(read, database);
        read.prepare(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MEZTAR FROM ogr.MEZUNKIM1 m LEFT JOIN ogr.DIPLOMA1 d"
                                    " ON d.OGRNO = CAST(CAST(m.KAYYIL AS BIGINT) * 10000000 + m.BIRKOD * 100000 + m.BOLKOD * 1000 + m.SIRNUM AS VARCHAR(11))"
                                    " WHERE ")
                     + q.where + QStringLiteral(" AND d.OGRNO IS NULL ORDER BY ") + q.order);
        for (const QVariant &v : q.binds)
            read.addBindValue(v);
        read.exec();
        QList<QPair<QString, QDate>> toNumber;
        while (read.next())
            toNumber.append({QStringLiteral("%1%2%3%4")
                                 .arg(read.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                 .arg(read.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                 .arg(read.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                 .arg(read.value(3).toInt(), 3, 10, QLatin1Char('0')),
                             read.value(4).toDate()});
        qlonglong serial = firstSerial.toLongLong();
        QSqlQuery held(database.connection());
        held.prepare(QStringLiteral("SELECT COUNT(*) FROM ogr.DIPLOMA1 WHERE SERINO >= ? AND SERINO <= ?"));
        held.addBindValue(QString::number(serial));
        held.addBindValue(QString::number(serial + toNumber.size() - 1));
        held.exec();
        if (held.next() && held.value(0).toLongLong() > 0)
            return;
        QSqlQuery insert(database.connection());
        insert.prepare(QStringLiteral("INSERT INTO ogr.DIPLOMA1 (OGRNO, SERINO, DFLAG, MEZTAR, LOG) VALUES (?, ?, 0, ?, ?)"));
        for (const auto &[number, date] : toNumber) {
            insert.addBindValue(number);
            insert.addBindValue(QString::number(serial++));
            insert.addBindValue(date);
            insert.addBindValue(QStringLiteral("BENCH"));
            added += insert.exec();
        }
        tx.commit();
    });
    *note = QStringLiteral("%1 inserted").arg(added);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const QList<bench::Path> paths = {
        {QStringLiteral("backpdf"), QStringLiteral("diploma back pages of a department as PDF"), 3, department, backPdf,
         QStringLiteral("graduates, records, course rows with offers, 3 result tables, equivalences, art. 44, minors, preparatory, provinces; QPdfWriter loop of glyph runs and rules, same pages")},
        {QStringLiteral("secondpdf"), QStringLiteral("second-issue back pages of a department as PDF"), 3, department, secondPdf,
         QStringLiteral("graduates, records, course rows with offers, 3 result tables, equivalences, art. 44, minors, preparatory, provinces; QPdfWriter loop of glyph runs and rules, same pages")},
        {QStringLiteral("frontpdf"), QStringLiteral("whole diplomas of a department as PDF"), 3, department,
         [](db::Database &d, Side s, const QStringList &p, QString *n) { return diplomaPdf(d, s, p, n, true); },
         QStringLiteral("graduates, records, course rows with offers, 3 result tables, equivalences, art. 44, minors, preparatory, provinces; QPdfWriter loop of glyph runs and rules, front and back pages")},
        {QStringLiteral("numbering"), QStringLiteral("diploma serials for a department"), 2, department, numbering,
         QStringLiteral("the graduates without a record read, the serials checked, prepared inserts; one transaction")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
