/*
 * Prints report cards: for each chosen student, a page header with the identity, then one table
 * per term with its courses, totals and average. The window definition supplies the typed values,
 * karneCheck tests them, and buildReportCards picks the students and walks their histories. Each
 * history goes through the card function of the look, here reportCard, which sorts the attempts
 * into terms and makes the printed texts. The band functions hold the geometry and take wording
 * and positions from the look, so another look can reuse the same driver. The current page header
 * is shared state: it is replaced before a student's first band is printed, and the page is ended
 * after the last one.
 */
#include "transcripts/karne.h"
#include "report/listcommon.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "grading/average.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/studentwalk.h"
#include "transcripts/trans.h"

#include <algorithm>
#include <array>
#include <memory>

namespace ogris::transcripts {

namespace {

using report::Band;
using report::Font;

Font plain(double pt = 8, bool bold = false) { return Font::arial(pt, bold); }

// Layout in thousandths of an inch; the print area is 7500 wide. Column left edges: the
// course name holds its 35 characters (2845 at Arial 8 in the widest capitals), the result
// its 7, the weighted grade's column the English heading "Grade Point".
constexpr double width = 7500;
// The boxes in courseLine are cut to these edges: the name starts at 520 and is 2860 wide, so it
// ends at 3380, just before the flag at 3390. Moving one edge means checking the box width of the
// column to its left.
constexpr double codeX = 0, nameX = 520, flgX = 3390, araX = 3520, yy1X = 4010, yy2X = 4490, kreX = 4970, basX = 5460,
                 agrX = 6230, sonX = 6810;
// Apart from the two outer borders, each rule stands 10 before a column edge, for example 3510
// before araX at 3520. Code, name and flag share the first cell, so no rule separates them. The
// term header and the course lines both draw from this list, which keeps the verticals joined down
// the table.
const double rules[] = {0, 3510, 4000, 4480, 4960, 5450, 6220, 6800, width};

// Only 1 and 3 are tested; every other value, not just 2, prints as BAHAR.
QString termWord(int donem)
{
    if (donem == 1)
        return QStringLiteral("GÜZ");
    if (donem == 3) // the summer term
        return QStringLiteral("YAZ");
    return QStringLiteral("BAHAR");
}

// The texts of one student's page header. A default one gives a header with labels and empty
// values, used until the first student is printed.
struct Identity {
    QString BIRADI, BOLADI, OGRNO, AD, SOYAD;
};

Band header(const ReportCardLook &look, const QImage &emblem, const Identity &id)
{
    Band b(look.headerHeight);
    for (const ReportCardLook::Label &t : look.aboveEmblem)
        b.text(t.x, t.y, t.text).font(plain(t.points, true)).box(t.width).center();
    b.image(0, 0, 800, 800, emblem);
    b.text(look.title.x, look.title.y, look.title.text).font(plain(look.title.points, true)).box(look.title.width).center();
    const double y0 = look.identityTop, step = look.identityStep, valueX = look.labelWidth + 50;
    // Prints a label and its value on one line and returns the value's text, so that the caller
    // can add a character limit and shrinking to that value alone.
    auto line = [&](double y, const QString &label, const QString &field, const QString &value, double w) -> report::TextSpec & {
        b.text(0, y, label).font(plain(9, true)).box(look.labelWidth);
        return b.text(valueX, y, value).font(plain(9)).box(w).name(field);
    };
    // The unit and the department hold 40 characters each: a long name prints smaller.
    line(y0, look.identityLabels.value(0), QStringLiteral("RPT:BIRADI"), id.BIRADI, 4000).chars(40).shrinkTo(8);
    line(y0 + step, look.identityLabels.value(1), QStringLiteral("RPT:BOLADI"), id.BOLADI, 4000).chars(40).shrinkTo(8);
    line(y0 + 2 * step, look.identityLabels.value(2), QStringLiteral("RPT:OGRNO"), id.OGRNO, 1200);
    // The last identity line is written out by hand because it carries two values under one label.
    // The surname starts 1370 after the first name, whose box is 1320 wide, leaving a gap of 50.
    b.text(0, y0 + 3 * step, look.identityLabels.value(3)).font(plain(9, true)).box(look.labelWidth);
    b.text(valueX, y0 + 3 * step, id.AD).font(plain(9)).box(1320).chars(14).shrinkTo(8).name(QStringLiteral("RPT:AD"));
    b.text(valueX + 1370, y0 + 3 * step, id.SOYAD).font(plain(9)).box(1500).chars(16).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
    return b;
}

Band termHeader(const ReportCardLook &look, const KarneTerm &t)
{
    Band b(560);
    // Keeps the heading from standing alone at the foot of a page, parted from its first course.
    b.keepWithNext();
    b.text(0, 40, report::picture(t.AKTYIL, u"n4")).font(plain(9, true)).box(600).name(QStringLiteral("RPT:AKTYIL"));
    b.text(650, 40, t.DONEMText).font(plain(9, true)).box(800).chars(look.englishNames ? 6 : 5).name(QStringLiteral("RPT:DONEM"));
    b.hline(0, 250, width);
    for (const ReportCardLook::Label &h : look.headings) {
        report::TextSpec &text = b.text(h.x, h.y, h.text).font(plain(h.points, true)).box(h.width);
        // The first heading stays left-aligned over the code and name; the others are centred. The
        // test compares addresses, so the loop variable must remain a reference into the list, and
        // the course heading must remain the first entry of every look.
        if (&h != &look.headings.first())
            text.center();
    }
    for (double x : rules)
        b.vline(x, 250, 300);
    b.hline(0, 550, width);
    return b;
}

// Used as a template: it is laid out once from an empty line, and printRow then fills in the texts
// by position. The order of the text calls here must match the list in buildReportCards; adding or
// moving a column in one place only would put values under the wrong heading.
Band courseLine(const KarneLine &l)
{
    Band b(180);
    b.text(codeX + 30, 10, l.DERSKOD).font(plain(8)).box(470).name(QStringLiteral("RPT:DERSKOD"));
    b.text(nameX, 10, l.DERSAD).font(plain(8)).box(2860).chars(35).shrinkTo(7).name(QStringLiteral("RPT:DERSAD"));
    b.text(flgX, 10, l.FLG).font(plain(8)).box(110).name(QStringLiteral("RPT:FLG"));
    b.text(araX, 10, l.CHAARANOT).font(plain(8)).box(470).center().name(QStringLiteral("RPT:CHAARANOT"));
    b.text(yy1X, 10, l.CHAYARIYIL).font(plain(8)).box(460).center().name(QStringLiteral("RPT:CHAYARIYIL"));
    b.text(yy2X, 10, l.CHAYILSONU).font(plain(8)).box(460).center().name(QStringLiteral("RPT:CHAYILSONU"));
    b.text(kreX, 10, l.KREDI).font(plain(8)).box(470).right().name(QStringLiteral("RPT:KREDI"));
    b.text(basX, 10, l.BASNOT).font(plain(8)).box(740).right().name(QStringLiteral("RPT:BASNOT"));
    b.text(agrX, 10, l.AGRNOT).font(plain(8)).box(550).right().name(QStringLiteral("RPT:AGRNOT"));
    b.text(sonX + 30, 10, l.SONUC).font(plain(8)).box(660).chars(7).name(QStringLiteral("RPT:SONUC"));
    // The rules run the full height of the band, so those of stacked lines meet without gaps.
    for (double x : rules)
        b.vline(x, 0, 180);
    return b;
}

// Also a template filled by position. The label is the first of its five texts, which is why
// buildReportCards passes it again with the four figures.
Band termTotals(const ReportCardLook &look, const KarneTerm &t)
{
    Band b(300);
    b.hline(0, 0, width);
    b.text(look.totals.x, look.totals.y, look.totals.text).font(plain(look.totals.points, true)).box(look.totals.width);
    b.text(kreX, 50, report::picture(t.KREDITOP, u"N6.2")).font(plain(8, true)).box(470).right().name(QStringLiteral("RPT:KREDITOP"));
    b.text(basX, 50, report::picture(t.BASTOP, u"n4")).font(plain(8, true)).box(740).right().name(QStringLiteral("RPT:BASTOP"));
    b.text(agrX, 50, report::picture(t.AGRTOP, u"n4")).font(plain(8, true)).box(550).right().name(QStringLiteral("RPT:AGRTOP"));
    b.text(sonX + 30, 50, report::picture(t.ORT, u"N5.2")).font(plain(8, true)).box(660).name(QStringLiteral("RPT:ORT"));
    b.hline(0, 290, width);
    return b;
}

// Made anew for each page, since the page number is part of it.
Band footer(const ReportCardLook &look, int page)
{
    Band b(look.footerHeight);
    b.hline(0, 0, width);
    for (const ReportCardLook::Label &l : look.legend)
        b.text(l.x, l.y, l.text).font(plain(l.points)).box(l.width);
    b.text(6300, look.pageY, look.pageWord).font(plain(7)).box(500);
    b.text(6850, look.pageY, QString::number(page)).font(plain(7)).box(500).name(QStringLiteral("RPT:SAYFA"));
    return b;
}

bool byDepartment(const report::Values &v)
{
    return v.value(QStringLiteral("SEC:SECIM")).toString() == QStringView(transByDepartment);
}

// The working year, term and class are emptied when the window opens and after a run.
void resetWorkingValues(Context &c)
{
    c.scr.AKTYIL = 0;
    c.scr.YARIYIL = 0;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. A label lists x, y, text, width and point size. Headings with two lines, such as those of
// the two YY. columns, are two labels at heights 270 and 390 over the same column.
const ReportCardLook &turkishLook()
{
    static const ReportCardLook look = [] {
        ReportCardLook l;
        l.headerHeight = 1650;
        l.aboveEmblem = {{0, 0, QStringLiteral("T.C."), width, 12}, {0, 220, QStringLiteral("BELORAN ÜNİVERSİTESİ"), width, 12}};
        l.title = {0, 500, QStringLiteral("Karne Dökümü"), width, 12};
        l.identityTop = 950;
        l.identityStep = 200;
        l.labelWidth = 1400;
        l.identityLabels = {QStringLiteral("Fakülte/Y.Okul"), QStringLiteral("Bölüm/Program"), QStringLiteral("Öğrenci Numarası"),
                            QStringLiteral("Adı Soyadı")};
        l.headings = {{codeX + 30, 290, QStringLiteral("Dersin Kodu ve Adı"), 3000, 8},
                      {araX, 290, QStringLiteral("Arasınav"), 470, 8},
                      {yy1X, 270, QStringLiteral("YY."), 460, 8},
                      {yy1X, 390, QStringLiteral("I.Sınav"), 460, 8},
                      {yy2X, 270, QStringLiteral("YY."), 460, 8},
                      {yy2X, 390, QStringLiteral("II.Sınav"), 460, 8},
                      {kreX, 290, QStringLiteral("Kredi"), 470, 8},
                      {basX, 290, QStringLiteral("Basnot"), 750, 8},
                      {agrX, 290, QStringLiteral("Ağrnot."), 560, 8},
                      {sonX, 290, QStringLiteral("Sonuç"), 680, 8}};
        l.totals = {codeX + 30, 50, QStringLiteral("Yarıyıl Toplamları ve Ortalaması"), 3200, 8};
        l.footerHeight = 420;
        l.legend = {{0, 40, QStringLiteral("Açıklama: G:Girmedi D:Devamsız, U:Uygulamada Başarısız M:Muaf"), 6000, 7},
                    {0, 200, QStringLiteral("(*)  Başarı Notuna Etkisi Yoktur."), 4000, 7}};
        l.pageWord = QStringLiteral("Sayfa");
        l.pageY = 200;
        l.card = reportCard;
        return l;
    }();
    return look;
}

} // namespace

// Runs the whole print. A refused entry is reported through run.refuse and still returns success,
// because the status carries only database failures. A failed read ends the run with its status.
db::Status buildReportCards(report::ReportRun &run, const ReportCardLook &look)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    if (const QString msg = karneCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    // Zero stands for an entry left blank. Both are taken from the run's values, so emptying the
    // working values further down does not change this run.
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:YARIYIL")).toInt();

    StudentWalk walk;
    db::Status st;
    if (!(st = selectStudents(c, v, QStringLiteral("K"), false, transcriptColumns(), &walk)).ok())
        return st;
    // A run by number that finds no student skips this and keeps the typed year and term; a run by
    // department empties them even when it finds nobody.
    if (walk.byDepartment || !walk.students.empty())
        resetWorkingValues(c);
    QString unitName = walk.unitName;
    QString deptName = walk.deptName;
    // The names in the walk are replaced by the English ones, read once because all students of
    // the run share the unit and department. A row that is not found leaves the name blank instead
    // of falling back to the Turkish one.
    if (look.englishNames) {
        report::UnitRow unit;
        report::DepartmentRow dept;
        if (!(st = report::readUnit(c, walk.unit, &unit)).ok() || !(st = report::readDepartment(c, walk.unit, walk.dept, &dept)).ok())
            return st;
        unitName = unit.found ? unit.english.left(40) : QString();
        deptName = dept.found ? dept.english.left(40) : QString();
    }

    // The header of a student's pages is made once for the student and laid out once.
    const QImage emblem = report::emblem(c.settings);
    // Two levels of pointer: the outer one is shared with the page header callback, and the inner
    // one is swapped for each student. The callback therefore sees the new header without being
    // set again. It starts with an empty identity so that it never points to nothing.
    auto current = std::make_shared<std::shared_ptr<const Band>>(std::make_shared<const Band>(header(look, emblem, Identity())));
    run.out.setMargins(400, 400, 400, 400);
    // The bands keep a copy: the last page may be finished after this function returns.
    run.out.setSharedPageHeader([current](int) { return *current; });
    run.out.setPageFooter([look](int page) { return footer(look, page); });

    // A course line and a term's totals are laid out once; each prints its own texts.
    const auto line = std::make_shared<const Band>(courseLine(KarneLine()));
    const auto totals = std::make_shared<const Band>(termTotals(look, KarneTerm()));
    auto printStudent = [&](const db::Record &s, const grading::StudentHistory &h) {
        const QVector<KarneTerm> terms = look.card(h, year, term);
        // A student with no matching course gets no page and is not counted.
        if (terms.isEmpty())
            return;
        Identity id;
        id.BIRADI = unitName;
        id.BOLADI = deptName;
        id.OGRNO = StudentNumber::fromRecord(s).text();
        id.AD = s.text(QStringLiteral("OGRADI")).left(14);
        id.SOYAD = s.text(QStringLiteral("OGRSOY")).left(16);
        *current = std::make_shared<const Band>(header(look, emblem, id));
        run.countPerson();
        for (const KarneTerm &t : terms) {
            if (t.newPage)
                run.out.endPage();
            run.out.print(termHeader(look, t));
            for (const KarneLine &l : t.lines) {
                run.out.printRow(line, {l.DERSKOD, l.DERSAD.left(35), l.FLG, l.CHAARANOT, l.CHAYARIYIL, l.CHAYILSONU, l.KREDI,
                                        l.BASNOT, l.AGRNOT, l.SONUC});
                run.step();
            }
            run.out.printRow(totals, {look.totals.text, report::picture(t.KREDITOP, u"N6.2"), report::picture(t.BASTOP, u"n4"),
                                      report::picture(t.AGRTOP, u"n4"), report::picture(t.ORT, u"N5.2")});
        }
        // Ends the student's last page, so that the next student starts on a fresh one under the
        // right header.
        run.out.endPage();
    };

    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(grading::CourseRows::Main);
    opt.range = reportCardRange(year, term);
    // This must be caught before the walk: reportCardRange answers year 0 with the whole history
    // whatever the term, so every row would be read for cards that reportCard leaves empty.
    if (year == 0 && term != 0)
        return db::Status::success(); // a term without a year selects no row
    return walkStudents(c, walk, opt, false, [&](const db::Record &s, const grading::StudentHistory &h, const QHash<quint32, QString> &) {
        printStudent(s, h);
    });
}

// Chooses how much history is read, which can be more than is printed. With year 2003 and no term,
// everything up to 2003 is read, and reportCard then keeps the rows of 2003 alone.
grading::HistoryRange reportCardRange(int year, int term)
{
    if (year == 0)
        return grading::HistoryRange::all();
    if (term != 0)
        return grading::HistoryRange::ofTerm(year, term);
    return grading::HistoryRange::upToYear(year);
}

namespace {

// The numbers of a course line: a run prints a few hundred values again and again, each
// made once and answered as one shared string.
enum class Shown { TwoPlaces, Whole, Picture4 };
QString numberText(const Decimal &v, Shown how)
{
    struct Slot {
        long long units = 0;
        // A scale of -1 marks an unused slot; with 0 here, a plain zero could match an empty slot
        // and come back as blank text.
        int scale = -1;
        Shown how = Shown::Whole;
        QString text;
    };
    // One table per thread, so no lock is needed.
    thread_local std::array<Slot, 1024> slots;
    const quint64 key = (quint64(v.units()) * 31 + quint64(v.scale())) * 4 + quint64(how);
    // The shift by 54 keeps the top 10 bits of the product, an index from 0 to 1023. Different
    // numbers may share a slot, so the full value, scale and style are compared next; on a
    // mismatch the slot is overwritten. Texts handed out earlier are unaffected, since a QString
    // keeps its own shared data.
    Slot &s = slots[(key * 0x9E3779B97F4A7C15ull) >> 54];
    if (s.units != v.units() || s.scale != v.scale() || s.how != how) {
        s.units = v.units();
        s.scale = v.scale();
        s.how = how;
        switch (how) {
        case Shown::TwoPlaces: s.text = v.toString(2); break;
        case Shown::Whole: s.text = v.toString(0); break;
        case Shown::Picture4: s.text = report::picture(v, u"n4"); break;
        }
    }
    return s.text;
}

} // namespace

// Turns a history into printable terms: filter, sort, group, then average. Zero for year or term
// means no filter on it, but a term without a year gives an empty card. Rows are sorted through
// their indexes because h.printed runs parallel to h.rows and is looked up by the same index.
QVector<KarneTerm> reportCard(const grading::StudentHistory &h, int year, int term)
{
    QVector<KarneTerm> out;
    if (year == 0 && term != 0)
        return out;
    QVector<int> order;
    for (int i = 0; i < h.rows.size(); ++i) {
        const grading::CourseAttempt &a = h.rows[i];
        if ((year != 0 && a.AKTYIL != year) || (term != 0 && a.DONEM != term))
            continue;
        order << i;
    }
    // The grouping below opens a new term whenever year or term differs from the last one, so rows
    // of one term must be adjacent. Within a term the courses follow their code, and attempts at
    // the same course keep the order of the history.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const grading::CourseAttempt &x = h.rows[a], &y = h.rows[b];
        if (x.term() != y.term())
            return x.term() < y.term();
        return x.ders < y.ders;
    });
    const bool oneTerm = year != 0 && term != 0;
    int onPage = 0;
    for (int i : order) {
        const grading::CourseAttempt &a = h.rows[i];
        static const grading::PrintedColumns none;
        // Rows beyond the end of h.printed get empty columns instead of an out-of-range read.
        const grading::PrintedColumns &p = i < h.printed.size() ? h.printed[i] : none;
        if (out.isEmpty() || out.last().AKTYIL != a.AKTYIL || out.last().DONEM != a.DONEM) {
            // The previous term is closed before the page check; then the new term.
            KarneTerm t;
            t.AKTYIL = a.AKTYIL;
            t.DONEM = a.DONEM;
            t.DONEMText = termWord(a.DONEM);
            // Puts two terms on a page. The first term does not count; the second raises onPage to
            // 1, the third to 2, which starts a page and resets it to 0. The fifth and seventh
            // terms start pages in the same way.
            if (!out.isEmpty() && ++onPage == 2) {
                t.newPage = true;
                onPage = 0;
            }
            out << t;
        }
        KarneTerm &t = out.last();
        KarneLine l;
        l.DERSKOD = courseCodeText(a.ders);
        // A course that was not offered prints a question mark for its name and zero credit. Its
        // DEGSEK is also taken as 0 below, so it gets no grade and adds nothing to the totals.
        l.DERSAD = a.offered ? p.DERSAD : QStringLiteral("?");
        const Decimal credit = a.offered ? a.DERSKRE : Decimal();
        l.KREDI = numberText(credit, Shown::TwoPlaces);
        l.CHAARANOT = p.CHAARANOT;
        l.CHAYARIYIL = p.CHAYARIYIL;
        l.CHAYILSONU = p.CHAYILSONU;
        l.SONUC = p.SONUC.startsWith(u'A') ? QStringLiteral("ALAMADI") : p.SONUC;
        const bool passed = p.SONUC.startsWith(u'G') || p.SONUC.startsWith(u'M');
        const bool exempt = p.SONUC.startsWith(u'M');
        const int degsek = a.offered ? a.DEGSEK : 0;
        // Courses judged only in words: dashes replace the figures, the exam columns are emptied,
        // and the star refers to the legend in the footer. The credit text set above is
        // overwritten here, and nothing goes into the totals.
        if (degsek == 2) {
            l.KREDI = QStringLiteral(" - ");
            l.BASNOT = passed ? QStringLiteral("BAŞARILI") : p.SONUC.startsWith(u'K') ? QStringLiteral("BAŞARISIZ") : QString();
            l.CHAARANOT.clear();
            l.CHAYARIYIL.clear();
            l.CHAYILSONU.clear();
            l.FLG = QStringLiteral("*");
            l.AGRNOT = oneTerm ? QStringLiteral("-") : QStringLiteral(" -");
        } else if (degsek == 1) {
            l.BASNOT = numberText(a.NUMBASNOT, Shown::Whole);
            // An exempt course counts only when KAYITDUR is M; any other course counts unless
            // TRANSFLAG is 1. An uncounted exempt course shows dashes for credit and grade, while
            // another uncounted course still shows both, with a weighted grade of 0.
            const bool counted = exempt ? p.KAYITDUR == u"M" : p.TRANSFLAG != 1;
            if (counted) {
                // Credits 3 and 4 with grades 70 and 85 give weighted grades 210 and 340. The
                // totals become 7 credits, 155 and 550, and the average rests on 550 over 7, about
                // 78.57.
                const Decimal weighted = credit * a.NUMBASNOT;
                l.AGRNOT = numberText(weighted, Shown::Picture4);
                t.KREDITOP += credit;
                t.BASTOP += a.NUMBASNOT;
                t.AGRTOP += weighted;
            } else if (exempt) {
                l.KREDI = QStringLiteral(" - ");
                l.BASNOT = QStringLiteral(" - ");
                l.AGRNOT = QStringLiteral("0");
            } else {
                l.AGRNOT = QStringLiteral("0");
            }
        }
        t.lines << l;
    }
    // Averages wait until all rows are in, because the totals are still growing during the loop. A
    // term with no counted course passes zero credits.
    for (KarneTerm &t : out)
        t.ORT = grading::average(t.AGRTOP, t.KREDITOP);
    return out;
}

// Returns the message to show, or an empty text when the entry is good. The focus pointer may be
// null, as in buildReportCards, which repeats the check before printing. The same field holds
// either a department code or a student number, and the selection decides which test applies.
QString karneCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString();
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Bilgi alanını boş geçmeyiniz...");
    if (byDepartment(v))
        return report::departmentCodeMessage(typed);
    return ogris::studentNumberMessage(typed);
}

// Describes the window and links it to the code above: opening empties the working year and term,
// the check hook tests the entry, and the build hook prints with the Turkish look. The term choice
// is written back to the context as a number, with 0 for the empty entry.
report::ReportDef karneDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KARNE");
    def.title = QStringLiteral("KARNE");
    def.paper.choice = true;
    def.hooks.onOpen = resetWorkingValues;
    def.fields = {
        report::selectionField(QString::fromUtf16(transByDepartment), QString::fromUtf16(transByNumber)),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz"), 11),
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
        // An empty entry leaves the term out (every term of the year).
        Field::choice(QStringLiteral("SCR:YARIYIL"), QStringLiteral("Yarıyıl"),
                      {{QString(), 0}, {QStringLiteral("1: Güz"), 1}, {QStringLiteral("2: Bahar"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.YARIYIL); })
            .storing([](Context &c, const QVariant &x) { c.scr.YARIYIL = x.toInt(); }),
        Field::number(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1),
    };
    def.notes = {QStringLiteral("Not: Aktif Yıl, Yarıyıl ve Sınıf alanlarından"), QStringLiteral("herhangi  birini  boş geçerek döküm"),
                 QStringLiteral("yapabileceğiniz  gibi,  dolu geçerek"), QStringLiteral("döküm yapabilirsiniz")};
    def.hooks.check = karneCheck;
    def.hooks.build = [](report::ReportRun &run) { return buildReportCards(run, turkishLook()); };
    return def;
}

void KARNE(Context &c) { report::runReportWindow(c, karneDef()); }

} // namespace ogris::transcripts
