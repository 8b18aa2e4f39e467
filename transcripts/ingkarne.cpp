#include "transcripts/ingkarne.h"

#include "certificates/documents.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"
#include "transcripts/studentwalk.h"

#include <memory>

namespace ogris::transcripts {

namespace {

using report::Band;
using report::Font;

Font plain(double pt = 8, bool bold = false) { return Font::arial(pt, bold); }

// Layout in thousandths of an inch; the print area is 7500 wide. Column left edges:
constexpr double width = 7500;
constexpr double codeX = 0, nameX = 620, flgX = 3150, araX = 3280, yy1X = 3760, yy2X = 4240, kreX = 4720, basX = 5320,
                 agrX = 6180, sonX = 6700;
const double rules[] = {0, 3270, 3750, 4230, 4710, 5310, 6170, 6690, width};

QString termWord(int donem)
{
    if (donem == 1)
        return QStringLiteral("FALL");
    if (donem == 3)
        return QStringLiteral("SUMMER");
    return QStringLiteral("SPRING");
}

QString resultWord(const QString &stored)
{
    if (stored == u"GEÇTİ")
        return QStringLiteral("PASS");
    if (stored == u"KALDI")
        return QStringLiteral("FAIL");
    if (stored == u"MUAF")
        return QStringLiteral("EXEMPT");
    return {};
}

struct Identity {
    QString BIRADI, BOLADI, OGRNO, AD, SOYAD;
};

Band header(const QImage &emblem, const Identity &id)
{
    Band b(1500);
    b.text(0, 100, QStringLiteral("BELORAN UNIVERSITY")).font(plain(12, true)).box(width).center();
    b.image(0, 0, 800, 800, emblem);
    b.text(0, 400, QStringLiteral("Students Semester Details")).font(plain(12, true)).box(width).center();
    const double y0 = 850, step = 160;
    auto line = [&](double y, const QString &label, const QString &field, const QString &value, double w) {
        b.text(0, y, label).font(plain(9, true)).box(1600);
        b.text(1650, y, value).font(plain(9)).box(w).name(field);
    };
    line(y0, QStringLiteral("Faculty/High School"), QStringLiteral("RPT:BIRADI"), id.BIRADI, 4000);
    line(y0 + step, QStringLiteral("Department/Program"), QStringLiteral("RPT:BOLADI"), id.BOLADI, 4000);
    line(y0 + 2 * step, QStringLiteral("Identification Number"), QStringLiteral("RPT:OGRNO"), id.OGRNO, 1200);
    b.text(0, y0 + 3 * step, QStringLiteral("Name/Surname")).font(plain(9, true)).box(1600);
    b.text(1650, y0 + 3 * step, id.AD).font(plain(9)).box(1300).name(QStringLiteral("RPT:AD"));
    b.text(3000, y0 + 3 * step, id.SOYAD).font(plain(9)).box(1500).name(QStringLiteral("RPT:SOYAD"));
    return b;
}

Band termHeader(const KarneTerm &t)
{
    Band b(560);
    b.keepWithNext();
    b.text(0, 40, report::picture(t.AKTYIL, u"n4")).font(plain(9, true)).box(600).name(QStringLiteral("RPT:AKTYIL"));
    b.text(650, 40, t.DONEMText.left(6)).font(plain(9, true)).box(800).name(QStringLiteral("RPT:DONEM"));
    b.hline(0, 250, width);
    b.text(codeX + 30, 290, QStringLiteral("Course Code  Course Name")).font(plain(8, true)).box(3000);
    b.text(araX, 290, QStringLiteral("Midterm")).font(plain(8, true)).box(470).center();
    b.text(yy1X, 290, QStringLiteral("I.Final")).font(plain(8, true)).box(470).center();
    b.text(yy2X, 290, QStringLiteral("II.Final")).font(plain(8, true)).box(470).center();
    b.text(kreX, 290, QStringLiteral("Credit")).font(plain(8, true)).box(580).center();
    b.text(basX, 290, QStringLiteral("Grade")).font(plain(8, true)).box(840).center();
    b.text(agrX, 270, QStringLiteral("Grade Point")).font(plain(7, true)).box(500).center();
    b.text(agrX, 390, QStringLiteral("Average")).font(plain(7, true)).box(500).center();
    b.text(sonX, 290, QStringLiteral("Result")).font(plain(8, true)).box(790).center();
    for (double x : rules)
        b.vline(x, 250, 300);
    b.hline(0, 550, width);
    return b;
}

Band courseLine(const KarneLine &l)
{
    Band b(180);
    b.text(codeX + 30, 10, l.DERSKOD).font(plain(8)).box(580).name(QStringLiteral("RPT:DERSKOD"));
    b.text(nameX, 10, l.DERSAD.left(35)).font(plain(8)).box(2520).name(QStringLiteral("RPT:DERSAD"));
    b.text(flgX, 10, l.FLG).font(plain(8)).box(110).name(QStringLiteral("RPT:FLG"));
    b.text(araX, 10, l.CHAARANOT).font(plain(8)).box(470).center().name(QStringLiteral("RPT:CHAARANOT"));
    b.text(yy1X, 10, l.CHAYARIYIL).font(plain(8)).box(470).center().name(QStringLiteral("RPT:CHAYARIYIL"));
    b.text(yy2X, 10, l.CHAYILSONU).font(plain(8)).box(470).center().name(QStringLiteral("RPT:CHAYILSONU"));
    b.text(kreX, 10, l.KREDI).font(plain(8)).box(560).right().name(QStringLiteral("RPT:KREDI"));
    b.text(basX, 10, l.BASNOT.left(12)).font(plain(8)).box(820).right().name(QStringLiteral("RPT:BASNOT"));
    b.text(agrX, 10, l.AGRNOT).font(plain(8)).box(480).right().name(QStringLiteral("RPT:AGRNOT"));
    b.text(sonX + 40, 10, l.SONUC.left(6)).font(plain(8)).box(760).name(QStringLiteral("RPT:SONUC"));
    for (double x : rules)
        b.vline(x, 0, 180);
    return b;
}

Band termTotals(const KarneTerm &t)
{
    Band b(300);
    b.hline(0, 0, width);
    b.text(codeX + 30, 50, QStringLiteral("Cumulative Grade Point & Average for Semester")).font(plain(8, true)).box(4600);
    b.text(kreX, 50, report::picture(t.KREDITOP, u"N6.2")).font(plain(8, true)).box(560).right().name(QStringLiteral("RPT:KREDITOP"));
    b.text(basX, 50, report::picture(t.BASTOP, u"n4")).font(plain(8, true)).box(820).right().name(QStringLiteral("RPT:BASTOP"));
    b.text(agrX, 50, report::picture(t.AGRTOP, u"n4")).font(plain(8, true)).box(480).right().name(QStringLiteral("RPT:AGRTOP"));
    b.text(sonX + 40, 50, report::picture(t.ORT, u"N5.2")).font(plain(8, true)).box(760).name(QStringLiteral("RPT:ORT"));
    b.hline(0, 290, width);
    return b;
}

Band footer(int page)
{
    Band b(260);
    b.hline(0, 0, width);
    b.text(0, 50, QStringLiteral("(*) Condition that they are not included in the cumulative Grade Point Average.")).font(plain(7)).box(6000);
    b.text(6300, 50, QStringLiteral("Page")).font(plain(7)).box(500);
    b.text(6850, 50, QString::number(page)).font(plain(7)).box(500).name(QStringLiteral("RPT:SAYFA"));
    return b;
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    if (const QString msg = karneCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:YARIYIL")).toInt();

    StudentWalk walk;
    db::Status st;
    if (!(st = selectStudents(c, v, QStringLiteral("K"), &walk)).ok())
        return st;
    // The working year and term are emptied after a run, as the Turkish card does.
    if (walk.byDepartment || !walk.students.empty()) {
        c.scr.AKTYIL = 0;
        c.scr.YARIYIL = 0;
    }
    certificates::UnitRow unit;
    certificates::DepartmentRow dept;
    if (!(st = certificates::readUnit(c, walk.unit, &unit)).ok() || !(st = certificates::readDepartment(c, walk.unit, walk.dept, &dept)).ok())
        return st;
    const QString unitName = unit.found ? unit.english.left(40) : QString();
    const QString deptName = dept.found ? dept.english.left(40) : QString();

    auto current = std::make_shared<Identity>();
    const QImage emblem = report::emblem(c.settings);
    run.out.setMargins(400, 400, 400, 400);
    run.out.setPageHeader([current, emblem](int) { return header(emblem, *current); });
    run.out.setPageFooter([](int page) { return footer(page); });

    if (year == 0 && term != 0)
        return db::Status::success(); // a term without a year selects no row
    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(grading::CourseRows::Main);
    opt.range = reportCardRange(year, term);
    return walkStudents(c, walk, opt, false, [&](const db::Record &s, const grading::StudentHistory &h, const QHash<quint32, QString> &) {
        const QVector<KarneTerm> terms = englishReportCard(h, year, term);
        if (terms.isEmpty())
            return;
        Identity id;
        id.BIRADI = unitName;
        id.BOLADI = deptName;
        id.OGRNO = students::StudentNumber::of(s).text();
        id.AD = s.text(QStringLiteral("OGRADI")).left(14);
        id.SOYAD = s.text(QStringLiteral("OGRSOY")).left(16);
        *current = id;
        run.countPerson();
        for (const KarneTerm &t : terms) {
            run.out.print(termHeader(t));
            for (const KarneLine &l : t.lines) {
                run.out.print(courseLine(l));
                run.step();
            }
            run.out.print(termTotals(t));
        }
        run.out.endPage();
    });
}

} // namespace

QVector<KarneTerm> englishReportCard(const grading::StudentHistory &h, int year, int term)
{
    // The English names of the term offers, by term and course (one row each).
    QHash<QPair<int, quint32>, QString> names;
    QHash<QPair<int, quint32>, QString> results;
    for (int i = 0; i < h.rows.size(); ++i) {
        const grading::CourseAttempt &a = h.rows[i];
        const grading::PrintedColumns p = h.printed.value(i);
        const QPair<int, quint32> key(a.term(), a.ders.packed());
        names.insert(key, a.offered ? p.INGDERSAD : QStringLiteral("?"));
        results.insert(key, p.SONUC);
    }
    QVector<KarneTerm> terms = reportCard(h, year, term);
    for (KarneTerm &t : terms) {
        t.DONEMText = termWord(t.DONEM);
        t.newPage = false;
        for (KarneLine &l : t.lines) {
            const QPair<int, quint32> key(grading::termNumber(t.AKTYIL, t.DONEM), grading::CourseCode::fromText(l.DERSKOD).packed());
            l.DERSAD = names.value(key);
            l.SONUC = resultWord(results.value(key));
            if (l.BASNOT == u"BAŞARILI")
                l.BASNOT = QStringLiteral("Successful");
            else if (l.BASNOT == u"BAŞARISIZ")
                l.BASNOT = QStringLiteral("Unsuccessful");
        }
    }
    return terms;
}

report::ReportDef ingkarneDef()
{
    report::ReportDef def = karneDef();
    def.name = QStringLiteral("INGKARNE");
    def.title = QStringLiteral("İNGİLİZCE KARNE DÖKÜMÜ");
    def.build = build;
    return def;
}

void INGKARNE(Context &c) { report::runReportWindow(c, ingkarneDef()); }

} // namespace ogris::transcripts
