// The transcripts on the generated university, each in a fresh process, against a bare
// side over the same rows:
//   - the vertical transcript of the largest department (with its dBase extract), the
//     report cards of every term of that department and its English record sheets,
//     against bare reads of the rows they read: the names, the department's students
//     (every one for the transcript and the English sheets, the registered ones for the
//     report cards, as each selects them) with their course rows and term offers, the
//     equivalences, the department's article-44 and other results (and, for the
//     transcript, its elective names);
//   - the vertical transcript's pages of that department written as a PDF, against a
//     plain QPdfWriter loop drawing the same pages (texts, emblem, rules) from bare reads of
//     the same rows;
//   - the four-point grade sheet of the student with the most course rows, and the
//     graduates' horizontal and vertical four-point sheets of the graduate with the most
//     course rows, against the bare reads of the same rows of the same tables (the person
//     with the names, course rows with offers, results, equivalences, article-44 results,
//     elective names and the 100-point equivalent; a student's lock code and registration
//     operations);
//   - the hand-over of every graduate to the register table, from an empty table, against
//     a bare INSERT ... SELECT ... WHERE NOT EXISTS of the same rows in one transaction;
//   - the report-card screen's class list of the largest department's equivalence group,
//     against a bare read of the group's departments and then of the same students; the
//     screen's load of the student with the most course rows (courses, their grade sources,
//     the stored GPA rows), against a bare read of the same rows (identity and names, the
//     three result tables, the course rows with their offers, the GPA rows).
// The notes carry what was read, which no change of speed may move.

#include "benchkit.h"
#include "frame.h"
#include "interaction.h"
#include "lookups.h"
#include "report/images.h"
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

#include <cmath>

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

// The rows a department's transcripts, report cards and English record sheets read, read
// bare: the unit's and department's names; the department's students (the registered ones
// for the report cards) with the columns the pages print and their registration type, each
// with its course rows and their term offers; every equivalence; the department's
// article-44, single-course, summer-school and make-up results; for the transcripts also the
// students' elective names. One prepared statement each.
const char *rowsSql = "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.DOGYERAD, k.DOGTAR, k.YABDIL1, "
                      "k.BABAADI, k.MEZTAR, k.KAYTAR, k.KSTAR, k.ABDADI, k.HAZIRLIK, k.KAYSEK, "
                      "a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM, a.NOT4, a.HARFNOT, a.ILKDUR, a.NUMBASNOT, a.SONUC, "
                      "a.SONDUR, a.KAYITDUR, a.YHARFNOT, a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TNOT, "
                      "p.DERSKRE, p.DEGSEK, p.DERSAD, p.INGDERSAD, p.TRANSFLAG, p.HAZIRLIK, p.ECTS "
                      "FROM ogr.KIMLIK1 k LEFT JOIN ogr.DERSALMA1 a ON a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD "
                      "AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = a.DBIRKOD "
                      "AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM "
                      "WHERE k.BIRKOD = ? AND k.BOLKOD = ? %1"
                      "ORDER BY k.KAYYIL, k.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM";

// `registered`: the registered students alone (the report cards), else every student of
// the department (the transcripts). `electives`: the elective names as well.
Sample bareRows(db::Database &database, int unit, int dept, bool registered, bool electives, QString *note)
{
    const bench::ServerCpu server(database);
    long long rows = 0, other = 0;
    const QString two = QStringLiteral("%1"), byDepartment = QStringLiteral(" WHERE BIRKOD = ? AND BOLKOD = ?");
    const Sample s = bench::measure(server, [&] {
        other += bench::bareRead(database, QStringLiteral("SELECT BIRADI, INGDERSAD FROM ogr.FAKULTE1 WHERE BIRKODU = ?"), {unit});
        other += bench::bareRead(database, QStringLiteral("SELECT BOLADI, INGDERSAD FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"),
                                 {unit, dept});
        rows = bench::bareRead(database, QString::fromLatin1(rowsSql).arg(registered ? QStringLiteral("AND k.OGRSTA = 'K' ") : QString()),
                               {unit, dept});
        other += bench::bareRead(database, QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, AKTYIL, DONEM FROM ogr.ESDEGER1"));
        other += bench::bareRead(database,
                                 QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44 "
                                                "WHERE SUBSTR(OGRNUM, 5, 2) = ? AND SUBSTR(OGRNUM, 7, 2) = ?"),
                                 {two.arg(unit, 2, 10, QLatin1Char('0')), two.arg(dept, 2, 10, QLatin1Char('0'))});
        for (const char *t : {"teknot x", "YAZ x", "butnot x"}) {
            const bool summer = QByteArray(t).startsWith("YAZ");
            other += bench::bareRead(database,
                                     QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, %1 FROM ogr.")
                                             .arg(summer ? QStringLiteral("NOT4, HARFNOT") : QStringLiteral("ENOT4, EHARFNOT"))
                                         + QString::fromLatin1(t) + byDepartment,
                                     {unit, dept});
        }
        if (electives)
            other += bench::bareRead(database,
                                     QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.SECADI1")
                                         + byDepartment,
                                     {unit, dept});
    });
    *note = QStringLiteral("%1 rows, %2 other rows").arg(rows).arg(other);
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
std::function<Sample(db::Database &, Side, const QStringList &, QString *)> departmentReport(report::ReportDef (*def)(), bool registered,
                                                                                        bool electives)
{
    return [def, registered, electives](db::Database &database, Side side, const QStringList &p, QString *note) {
        const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
        if (side == Side::Bare)
            return bareRows(database, unit, dept, registered, electives, note);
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

// The bare side of the vertical transcripts as a PDF: the department's names, its students'
// elective names and the equivalences read first, then one read of every student of the
// department with its course rows and their offers in the order of student, course and
// term; a student's list made as a hand-written program makes it (one entry per course:
// the first attempt gives term label and name, the latest credit, mark and result; a
// failed course superseded by its last equivalence, recorded after it was first taken,
// left out), and its pages drawn straight away in a QPdfWriter loop of glyph runs with the
// same texts, emblem and rules at the same places: a page for each student and each of
// classes 2 to 4, a term heading kept with its first course line, the term totals and the
// closing lines, the header and footer on every page. Answers the pages drawn.
long long bareTranscriptPdf(db::Database &database, int unit, int dept, const QString &pdf)
{
    Context c;
    const QImage emblem = report::emblem(c.settings);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto one = [&](const QString &sql, const QVariantList &binds) { return bench::bareValue(database, sql, binds).toString().left(40); };
    const QString unitName = one(QStringLiteral("SELECT BIRADI FROM ogr.FAKULTE1 WHERE BIRKODU = ?"), {unit});
    const QString deptName = one(QStringLiteral("SELECT BOLADI FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"), {unit, dept});
    auto course = [](int u, int d, int k) { return qint64(u) * 100000 + d * 1000 + k; };
    QHash<qint64, QHash<qint64, QString>> electives; // by student and course
    {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.prepare(QStringLiteral("SELECT KAYYIL, SIRNUM, DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.SECADI1 WHERE BIRKOD = ? AND BOLKOD = ?"));
        q.addBindValue(unit);
        q.addBindValue(dept);
        q.exec();
        while (q.next())
            electives[qint64(q.value(0).toInt()) * 1000 + q.value(1).toInt()].insert(
                course(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()), q.value(5).toString());
    }
    struct Equivalence {
        int year;
        qint64 other;
    };
    QHash<qint64, Equivalence> lastEquivalence; // a course's last equivalence by term and equivalent course
    {
        QSqlQuery q(database.connection());
        bench::bareMode(q, database);
        q.exec(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1 "
                              "ORDER BY DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, EDBIRKOD, EDBOLKOD, EDKOD"));
        while (q.next())
            lastEquivalence.insert(course(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()),
                                   {q.value(3).toInt(), course(q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt())});
    }

    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&w);
    const double k = w.resolution() / 1000.0;
    const QFont f8(QStringLiteral("Arial"), 8), f9(QStringLiteral("Arial"), 9), b9(QStringLiteral("Arial"), 9, QFont::Bold),
        b10(QStringLiteral("Arial"), 10, QFont::Bold), b12(QStringLiteral("Arial"), 12, QFont::Bold);
    const QPen rule(Qt::black, 10 * k);
    bench::GlyphTexts glyphs;
    // Thousandths of an inch from the page's corner; a box of `width` aligned by `flags`.
    auto text = [&](double x, double y, const QString &t, const QFont &f, double width = 0, int flags = Qt::AlignLeft) {
        glyphs.draw(painter, f, QRectF(x * k, y * k, width * k, 0), t, flags | Qt::AlignTop);
    };
    auto line = [&](double x, double y, double length) {
        painter.setPen(rule);
        painter.drawLine(QPointF(x * k, y * k), QPointF((x + length) * k, y * k));
        glyphs.forgetFont();
    };
    constexpr double left = 400, top = 400, width = 7500, codeX = 0, nameX = 800, creditX = 4500, markX = 5300, resultX = 6400;
    const double sheetHeight = report::Paper::a4().sizeThou().height();
    const double bodyBottom = sheetHeight - 400 - 300;
    const QSizeF emblemSize = emblem.size().scaled(800, 800, Qt::KeepAspectRatio).toSizeF();
    long long pages = 0;
    double cursor = 0;
    bool open = false;

    // What the header shows of the student on the page.
    struct Identity {
        QString name, surname, number, birthplace, born, language, father, graduated, registered, left, internship;
    } id;
    auto startPage = [&] {
        if (pages++ > 0)
            w.newPage();
        open = true;
        const double l = left, t = top, y0 = t + 1000, step = 230, r = l + 3800;
        text(l, t, QStringLiteral("T.C."), b12, width, Qt::AlignHCenter);
        text(l, t + 220, QStringLiteral("BELORAN ÜNİVERSİTESİ"), b12, width, Qt::AlignHCenter);
        painter.drawImage(QRectF(l * k, t * k, emblemSize.width() * k, emblemSize.height() * k), emblem);
        text(l, t + 500, QStringLiteral("Öğrenci Not Çizelgesi"), b12, width, Qt::AlignHCenter);
        text(l, y0, QStringLiteral("Adı ve Soyadı"), b9);
        text(l + 1350, y0, id.name, f9);
        text(l + 2500, y0, id.surname, f9);
        text(r, y0, QStringLiteral("Fakülte/Y.Okul"), b9);
        text(r + 1350, y0, unitName, f9);
        text(l, y0 + step, QStringLiteral("Numarası"), b9);
        text(l + 1350, y0 + step, id.number, f9);
        text(r, y0 + step, QStringLiteral("Bölüm/Program"), b9);
        text(r + 1350, y0 + step, deptName, f9);
        text(l, y0 + 2 * step, QStringLiteral("Doğ.Yeri/Yılı"), b9);
        text(l + 1350, y0 + 2 * step, id.birthplace, f9);
        text(l + 2750, y0 + 2 * step, id.born, f9);
        text(r, y0 + 2 * step, QStringLiteral("Yab.Dil"), b9);
        text(r + 700, y0 + 2 * step, id.language, f9);
        text(r + 1650, y0 + 2 * step, QStringLiteral("Mez.Tarihi"), b9);
        text(r + 2600, y0 + 2 * step, id.graduated, f9);
        text(l, y0 + 3 * step, QStringLiteral("Baba Adı"), b9);
        text(l + 1350, y0 + 3 * step, id.father, f9);
        text(r, y0 + 3 * step, QStringLiteral("Kay.Tarihi"), b9);
        text(r + 900, y0 + 3 * step, id.registered, f9);
        text(r + 1800, y0 + 3 * step, QStringLiteral("Kay.Sil.Tar."), b9);
        text(r + 2700, y0 + 3 * step, id.left, f9);
        line(l, t + 2300, width);
        cursor = t + 2350;
    };
    auto endPage = [&] {
        if (!open)
            return;
        line(left, bodyBottom, width);
        text(left, bodyBottom + 60, QStringLiteral("Sayfa"), f8);
        text(left + 450, bodyBottom + 60, QString::number(pages), f8);
        text(left + 1200, bodyBottom + 60, QStringLiteral("Hazırlayan :"), f8);
        text(left + 3300, bodyBottom + 60, QStringLiteral("Onaylayan : "), f8);
        text(left + 5600, bodyBottom + 60, QStringLiteral("Tarih"), f8);
        text(left + 6100, bodyBottom + 60, today, f8);
        open = false;
    };
    // Room for `height` on the page: a new one when the page holds body lines and it does not fit.
    bool body = false;
    auto room = [&](double height) {
        if (!open) {
            startPage();
            body = false;
        } else if (body && cursor + height > bodyBottom + 0.01) {
            endPage();
            startPage();
            body = false;
        }
        body = true;
    };
    auto totals = [&](double credits, double average) {
        room(300);
        line(left, cursor + 20, width);
        text(left + nameX, cursor + 60, QStringLiteral("Yarıyıl Toplamları ve Ortalaması :"), b9);
        text(left + creditX, cursor + 60, QString::number(credits, 'f', 2), b9, 600, Qt::AlignRight);
        text(left + resultX, cursor + 60, QString::number(average, 'f', 2), b9);
        cursor += 300;
    };

    struct Entry {
        qint64 code;
        int year, preparatory, evaluation = 0, transfer = 0;
        QString label, codeText, name, registration, result;
        double credit = 0, mark = 0;
        bool superseded = false;
    };
    QVector<Entry> list;
    qint64 student = -1;
    QString internship;
    auto print = [&] {
        // Superseded failed courses, then the order of term label and code.
        QSet<qint64> taken;
        for (const Entry &e : std::as_const(list))
            taken.insert(e.code);
        for (Entry &e : list)
            if (!(e.result.startsWith(u'G') || e.result.startsWith(u'M')))
                if (const auto it = lastEquivalence.constFind(e.code); it != lastEquivalence.cend())
                    e.superseded = e.year < it->year && taken.contains(it->other);
        std::sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) { return std::pair(a.label, a.code) < std::pair(b.label, b.code); });
        const QHash<qint64, QString> names = electives.value(student);
        QString term;
        double termCredits = 0, termSum = 0, allCredits = 0, allSum = 0;
        int failed = 0;
        bool anyTerm = false;
        for (const Entry &e : std::as_const(list)) {
            const bool passed = e.result.startsWith(u'G') || e.result.startsWith(u'M');
            if (e.superseded || (e.label.startsWith(u'0') && !passed))
                continue;
            if (!anyTerm || e.label != term) {
                if (anyTerm) {
                    totals(termCredits, termCredits > 0 ? termSum / termCredits : 0);
                    if (e.label == u"21" || e.label == u"31" || e.label == u"41")
                        endPage();
                }
                anyTerm = true;
                term = e.label;
                termCredits = termSum = 0;
                // The heading is kept with the first course line.
                room(500 + 190);
                const bool prep = e.label.startsWith(u'0');
                text(left, cursor + 30, prep ? QStringLiteral("HAZIRLIK") : e.label.left(1) + QStringLiteral(".YIL"), b10);
                text(left + 1100, cursor + 30, prep ? QString() : e.label.mid(1, 1) + QStringLiteral(".YARIYIL"), b10);
                text(left + codeX, cursor + 280, QStringLiteral("Ders"), b9);
                text(left + nameX, cursor + 280, QStringLiteral("Adı"), b9);
                text(left + creditX, cursor + 280, QStringLiteral("Kredi"), b9, 600, Qt::AlignRight);
                text(left + markX, cursor + 280, QStringLiteral("Notu"), b9, 900, Qt::AlignRight);
                text(left + resultX, cursor + 280, QStringLiteral("Sonuç"), b9);
                line(left, cursor + 480, width);
                cursor += 500;
            }
            QString credit = QString::number(e.credit, 'f', 2), mark;
            if (!passed && e.transfer != 1)
                ++failed;
            bool counted = false;
            if (e.evaluation == 2) {
                credit = QStringLiteral(" - ");
                mark = passed ? QStringLiteral("BAŞARILI") : e.result.startsWith(u'K') ? QStringLiteral("BAŞARISIZ") : QString();
            } else if (e.evaluation == 1) {
                mark = QString::number(qint64(e.mark));
                if (e.result.startsWith(u'M')) {
                    counted = e.registration == u"M";
                    if (!counted)
                        credit = mark = QStringLiteral(" - ");
                } else {
                    counted = e.transfer != 1;
                }
            }
            if (counted) {
                termCredits += e.credit;
                termSum += e.credit * e.mark;
                allCredits += e.credit;
                allSum += e.credit * e.mark;
            }
            room(190);
            text(left + codeX, cursor, e.codeText, f9);
            text(left + nameX, cursor, names.value(e.code, e.name).left(40), f9);
            text(left + creditX, cursor, credit, f9, 600, Qt::AlignRight);
            text(left + markX, cursor, mark, f9, 900, Qt::AlignRight);
            text(left + resultX, cursor, e.result.startsWith(u'A') ? QStringLiteral("ALAMADI") : e.result, f9);
            cursor += 190;
        }
        totals(termCredits, termCredits > 0 ? termSum / termCredits : 0);
        // The general average as printed (two places) decides the honours line.
        const double average = allCredits > 0 ? std::round(allSum / allCredits * 100) / 100 : 0;
        room(900);
        line(left, cursor + 20, width);
        text(left + nameX, cursor + 80, QStringLiteral("Genel Ağırlıklı Not Ortalaması :"), b9);
        text(left + creditX, cursor + 80, QString::number(allCredits, 'f', 2), b9, 600, Qt::AlignRight);
        text(left + resultX, cursor + 80, QString::number(average, 'f', 2), b9);
        text(left, cursor + 400, internship, f9);
        text(left, cursor + 620,
             failed != 0           ? QStringLiteral(" ")
             : average >= 85 ? QStringLiteral("(*) Yüksek Onur öğrencisidir.")
             : average >= 75 ? QStringLiteral("(*) Onur öğrencisidir.")
                                    : QStringLiteral(" "),
             b9);
        cursor += 900;
        endPage();
        list.clear();
    };

    static const char *const languages[] = {"", "Almanca", "Fransızca", "İngilizce"};
    QSqlQuery q(database.connection());
    bench::bareMode(q, database);
    q.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.DOGYERAD, k.DOGTAR, k.YABDIL1, k.BABAADI, "
                             "k.MEZTAR, k.KAYTAR, k.KSTAR, k.ABDADI, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.KAYITDUR, a.NUMBASNOT, a.SONUC, "
                             "p.AKTYIL, p.DERSAD, p.DERSKRE, p.DEGSEK, p.TRANSFLAG, p.HAZIRLIK "
                             "FROM ogr.KIMLIK1 k LEFT JOIN ogr.DERSALMA1 a ON a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD "
                             "AND a.BOLKOD = k.BOLKOD AND a.SIRNUM = k.SIRNUM LEFT JOIN ogr.DONDERSLER1 p ON p.DBIRKOD = a.DBIRKOD "
                             "AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM "
                             "WHERE k.BIRKOD = ? AND k.BOLKOD = ? "
                             "ORDER BY k.KAYYIL, k.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM"));
    q.addBindValue(unit);
    q.addBindValue(dept);
    q.exec();
    auto date = [](const QVariant &v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    while (q.next()) {
        const qint64 no = qint64(q.value(0).toInt()) * 1000 + q.value(3).toInt();
        if (no != student) {
            if (student >= 0)
                print();
            student = no;
            id.name = q.value(4).toString().left(14);
            id.surname = q.value(5).toString().left(16);
            id.number = QStringLiteral("%1%2%3%4")
                            .arg(q.value(0).toInt(), 4, 10, QLatin1Char('0'))
                            .arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                            .arg(q.value(2).toInt(), 2, 10, QLatin1Char('0'))
                            .arg(q.value(3).toInt(), 3, 10, QLatin1Char('0'));
            id.birthplace = q.value(6).toString().left(15);
            id.born = q.value(7).toDate().isValid() ? QString::number(q.value(7).toDate().year()) : QString();
            const int language = q.value(8).toString().trimmed().toInt();
            id.language = QString::fromUtf8(languages[language >= 1 && language <= 3 ? language : 0]);
            id.father = q.value(9).toString().left(14);
            id.graduated = date(q.value(10));
            id.registered = date(q.value(11));
            id.left = date(q.value(12));
            const QString abd = q.value(13).toString().trimmed();
            internship = unit <= 29 && !abd.isEmpty() ? QStringLiteral("Staj Durumu: ") + abd : QString();
        }
        if (q.value(21).isNull())
            continue; // no course row, or one without its term offer
        const int u = q.value(14).toInt(), d = q.value(15).toInt(), number = q.value(16).toInt();
        const qint64 code = course(u, d, number);
        if (list.isEmpty() || list.last().code != code) {
            Entry e;
            e.code = code;
            e.year = q.value(17).toInt();
            e.preparatory = q.value(26).toInt();
            int first = 0;
            if (e.preparatory != 1)
                for (first = number < 0 ? 10 : number; first >= 10 && number >= 0; first /= 10) {
                }
            e.label = QString(QChar(first < 10 ? u'0' + first : u'-')) + QChar(number % 2 != 0 ? u'1' : u'2');
            e.codeText = QStringLiteral("%1%2%3").arg(u, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')).arg(number, 3, 10, QLatin1Char('0'));
            e.name = q.value(22).toString().left(40);
            list.append(e);
        }
        Entry &e = list.last();
        e.credit = q.value(23).toDouble();
        e.evaluation = q.value(24).toInt();
        e.transfer = q.value(25).toInt();
        e.registration = q.value(18).toString();
        e.mark = q.value(19).toDouble();
        e.result = q.value(20).toString();
    }
    if (student >= 0)
        print();
    painter.end();
    return pages;
}

// The vertical transcript's pages as a PDF, against the bare side above.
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
        s = bench::measure(server, [&] { pages = bareTranscriptPdf(database, unit, dept, pdf); });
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
                                     "FROM ogr.MEZUNKIM1 m WHERE 1 = 1 ON CONFLICT (KAYYIL, BIRKOD, BOLKOD, SIRNUM) DO NOTHING"));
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
        // The departments of the group, then the same students of those departments.
        s = bench::measure(server, [&] {
            QStringList depts;
            {
                QSqlQuery q(database.connection());
                bench::bareMode(q, database);
                q.prepare(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE ESDBLKD = ?"));
                q.addBindValue(group);
                q.exec();
                while (q.next())
                    depts << QStringLiteral("(BIRKOD = %1 AND BOLKOD = %2)").arg(q.value(0).toInt()).arg(q.value(1).toInt());
            }
            rows = bench::bareRead(database, QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, YABDIL1 FROM ogr.KIMLIK1 "
                                                            "WHERE (%1) AND OGRSNF = 1 AND OGRSTA = 'K' ORDER BY KAYYIL, SIRNUM")
                                                 .arg(depts.isEmpty() ? QStringLiteral("1 = 0") : depts.join(QStringLiteral(" OR "))));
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
         departmentReport(transcripts::transDef, false, true),
         QStringLiteral("names; every student with course rows and offers; equivalences; art. 44; 3 result tables; electives")},
        {QStringLiteral("karne"), QStringLiteral("report cards of a department"), 2, largestDepartment,
         departmentReport(transcripts::karneDef, true, false),
         QStringLiteral("names; registered students with course rows and offers; equivalences; art. 44; 3 result tables")},
        {QStringLiteral("transpdf"), QStringLiteral("vertical transcripts of a department as PDF"), 3, largestDepartment, transcriptPdf,
         QStringLiteral("names, electives, equivalences; one read of students, course rows, offers; same pages in a QPdfWriter loop of glyph runs")},
        {QStringLiteral("itrans2y"), QStringLiteral("four-point grade sheet of a student"), 2, largestDepartmentWithAverage, fourPointSheet,
         QStringLiteral("student with names; lock; operations; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ibnc2"), QStringLiteral("graduation grade sheet of a graduate"), 2, largestGraduate,
         graduateSheet(transcripts::ibnc2Def),
         QStringLiteral("graduate with names; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ibnc3"), QStringLiteral("vertical graduation grade sheet"), 2, largestGraduate,
         graduateSheet(transcripts::ibnc3Def),
         QStringLiteral("graduate with names; course rows with offers; 3 result tables; equivalences; art. 44; electives; 100-point")},
        {QStringLiteral("ingtrans"), QStringLiteral("English record sheets of a department"), 2, largestDepartment,
         departmentReport(transcripts::ingtransDef, false, false),
         QStringLiteral("names; every student with course rows and offers; equivalences; art. 44; 3 result tables")},
        {QStringLiteral("yoksis"), QStringLiteral("every graduate handed to the register table"), 2, {}, registerExport,
         QStringLiteral("INSERT ... SELECT ... ON CONFLICT DO NOTHING, one transaction")},
        {QStringLiteral("karne4class"), QStringLiteral("report-card screen: class list of a group"), 2, largestDepartment, karne4Class,
         QStringLiteral("the group's departments, then the same students with the same columns")},
        {QStringLiteral("karne4load"), QStringLiteral("report-card screen: one student's load"), 2, largestDepartment, karne4Load,
         QStringLiteral("identity with names; 3 result tables by the course rows; course rows with offers; GPA rows")},
    };
    return bench::runPaths(argc, argv, paths, true);
}
