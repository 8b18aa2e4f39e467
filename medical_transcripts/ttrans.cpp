/*
 * Prints a transcript as a certifying letter followed by blocks of two grade columns. The window
 * definition has the typed number checked, then build sets up the sheet, prints the letter from
 * the identity row, loads the history and turns it into lines. SUTUNDAGIT sorts those lines and
 * deals them into blocks, and SUTUNBAS prints a block row by row, breaking pages itself and
 * repeating the heading. ColumnOptions steers both steps, so a document with its own options
 * passes the same ones to each. twoColumnSheet comes before the first band because it sets the
 * print area and the footer.
 */
#include "medical_transcripts/ttrans.h"
#include "medical_transcripts/purposes.h"
#include "medical_transcripts/windowfields.h"

#include "report/documents.h"
#include "report/images.h"
#include "report/pagerange.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::medical_transcripts {

namespace {

using report::Band;
using report::Font;
using report::TextSpec;

Font times(double pt, bool bold = false) { return Font::times(pt, bold); }

// The letter heading's positions (thousandths of an inch): the graduates' letter sits a
// little lower than the students'.
struct HeadingLayout {
    // The constants below fill these members by position, so a new member or a changed order must
    // be carried into both. The heights and positions hold for a letter without addressee lines
    // and a sentence of at most 313; letterHeading shifts them for anything longer.
    double height, uniX, uniY, deanX, deanY, numberY, subjectY, textX, textY, requestY, signatoryY, titleY;
};
constexpr HeadingLayout studentHeading{2271, 4573, 375, 4688, 583, 917, 1083, 635, 1250, 1573, 1833, 2000};
constexpr HeadingLayout graduateHeading{2354, 4479, 375, 4677, 563, 927, 1094, 646, 1292, 1615, 1917, 2083};

// The sheet the layout is written for: a landscape A4, print area from (219, 292).
constexpr double areaX = 219, areaY = 292, areaWidth = 11365, areaHeight = 7333, footerTop = 7906;
// 11365 - 3820 = 7545, so the signatory's box of 3800 ends at 11345, 20 short of the area's right
// edge.
constexpr double signatoryX = areaWidth - 3820;

// The heading row of a block: year and phase of each column and the column titles.
Band blockHeader(const QVector<TranscriptLine> &left, const QVector<TranscriptLine> &right, const ColumnOptions &o)
{
    Band b(302);
    b.setFont(times(8, true));
    auto column = [&](const QVector<TranscriptLine> &c, double yearX, double titleX, double gradeX, const QString &suffix,
                      const QString &gradeName) {
        const bool has = !c.isEmpty();
        // The empty case is tested first because both heading functions read the column's first
        // line. An empty column still prints its three cells, but blank.
        const QString heading = !has ? QString() : o.heading ? o.heading(c.first()) : columnHeading(c.first());
        b.text(yearX, 10, heading).box(2300).name(QStringLiteral("RPT:YILYAZ") + suffix);
        b.text(titleX, 135, has ? o.nameTitle : QString()).box(2300).name(QStringLiteral("RPT:DYAZ") + suffix);
        b.text(gradeX, 135, has ? o.gradeTitle : QString()).box(1500).name(gradeName);
    };
    column(left, 323, 344, 2719, QStringLiteral("1"), QStringLiteral("RPT:DYAZ11"));
    column(right, 5615, 5635, 8031, QStringLiteral("2"), QStringLiteral("RPT:DYAZ22"));
    return b;
}

bool isAverageLine(const TranscriptLine *l)
{
    // A null line, from a column that has run out, is not an average. The match is on the start of
    // the printed text, so rewording those lines where they are built changes which rows are bold.
    return l && (l->BILGI.startsWith(QStringLiteral("DÖNEM")) || l->BILGI.startsWith(QLatin1String("GENEL")));
}

// One row of both columns; by default each half is bold on a phase or general success
// grade.
Band lineRow(const TranscriptLine *left, const TranscriptLine *right, const ColumnOptions &o)
{
    Band b(167);
    // A bold callback receives null for a half whose column has ended and must cope with it. It is
    // given the lines as built, before the shown callback alters them.
    const QPair<bool, bool> bold = o.bold ? o.bold(left, right) : qMakePair(isAverageLine(left), isAverageLine(right));
    auto half = [&](const TranscriptLine *l, bool isBold, double textX, double gradeX, double wordsX, double resultX,
                    const QString &suffix) {
        const Font f = times(8, isBold);
        // A missing line becomes a default one, so the shown callback is never called without a
        // line. It returns a copy, which leaves the block's own data unchanged.
        const TranscriptLine shown = !l ? TranscriptLine{} : o.shown ? o.shown(*l) : *l;
        // Without a words column the result stands where the words would.
        const double gradeEnd = o.wordsColumn ? wordsX : resultX;
        // The row's text shows its 38 characters up to the grade's column: at Times 8 when
        // they fit, else smaller, down to the size at which the column holds them in the
        // widest capitals. The grade in words (30 characters) shrinks as well, and at 5 pt
        // takes the row's second line.
        b.text(textX, 10, shown.BILGI).font(f).box(gradeX - textX).chars(38).shrinkTo(isBold ? 4.5 : 5).name(QStringLiteral("RPT:BILGI") + suffix);
        // With the words column the left grade gets 3094 - 2719 - 20 = 355; the 20 keeps it clear
        // of its neighbour.
        TextSpec &grade = b.text(gradeX, 10, shown.NOTU).font(f).box(gradeEnd - gradeX - 20).name(QStringLiteral("RPT:NOTU") + suffix);
        if (o.gradeChars > 0)
            grade.chars(o.gradeChars);
        if (o.wordsColumn)
            b.text(wordsX, 10, shown.YAZI).font(f).box(resultX - wordsX - 20, 160).wrap().chars(30).shrinkTo(5).name(QStringLiteral("RPT:YAZI") + suffix);
        b.text(o.wordsColumn ? resultX : wordsX + 800, 10, shown.SONUC).font(f).box(900).chars(o.resultChars)
            .name(QStringLiteral("RPT:SONUC") + suffix);
    };
    half(left, bold.first, 333, 2719, 3094, 4990, QStringLiteral("1"));
    half(right, bold.second, 5625, 8031, 8417, 10063, QStringLiteral("2"));
    return b;
}

Band clinicalRow(const QString &left, const QString &right)
{
    Band b(2281);
    b.setFont(times(8));
    b.text(208, 0, left).box(5104, 2188).wrap().name(QStringLiteral("RPT:TEXT4"));
    b.text(5625, 0, right).box(5104, 2188).wrap().name(QStringLiteral("RPT:TEXT44"));
    return b;
}

Band footer(int page, const QDate &today, const FooterLabels &l)
{
    Band b(313);
    b.setFont(times(8));
    // The footer's left edge is given from the sheet and turned into an offset within the print
    // area: 229 - 219 = 10.
    b.setLeft(229 - areaX);
    b.text(719, 0, l.page);
    b.text(1240, 0, report::picture(page, u"n3")).name(QStringLiteral("RPT:SAYFA"));
    b.text(2854, 0, l.preparedBy);
    b.text(6573, 0, l.approvedBy);
    b.text(9458, 0, l.date);
    b.text(9969, 0, report::dateText(today)).name(QStringLiteral("RPT:GUNTAR"));
    return b;
}

} // namespace

void SUTUNBAS(report::Builder &out, const Block &blk, const ColumnOptions &o)
{
    // The extra row is past the end of both columns and prints blank. Columns of 40 and 10 lines
    // give 41 rows: 35 on the first page if it has the room, then 6 under a repeated heading that
    // names the left column alone.
    const int rows = int(std::max(blk.left.size(), blk.right.size())) + 1;
    int onPage = 0;
    for (int n = 0; n < rows; ++n) {
        // The count restarts with the block and knows nothing of a letter above it, so the
        // remaining height is tested too: 7333 - 2271 - 302 leaves 4760, or 28 rows of 167, under
        // the students' letter. 167 must stay equal to lineRow's height. Requiring a printed row
        // first prevents ending a page that holds none of this block.
        if (onPage == linesPerPage || (onPage > 0 && out.remaining() < 167)) {
            out.endPage();
            onPage = 0;
        }
        if (onPage == 0) {
            // The heading names a column only while it still has lines.
            out.print(blockHeader(n < blk.left.size() ? blk.left.mid(n) : QVector<TranscriptLine>{},
                                  n < blk.right.size() ? blk.right.mid(n) : QVector<TranscriptLine>{}, o)
                          .keepWithNext());
        }
        out.print(lineRow(n < blk.left.size() ? &blk.left[n] : nullptr, n < blk.right.size() ? &blk.right[n] : nullptr, o));
        ++onPage;
    }
    // The predicate is also asked about an empty column, so a replacement for takesClinicalText
    // must accept one.
    const QString left = o.clinical && o.clinical(blk.left) ? clinicalText(false) : QString();
    const QString right = o.clinical && o.clinical(blk.right) ? clinicalText(true) : QString();
    if (!left.isEmpty() || !right.isEmpty())
        out.print(clinicalRow(left, right));
    // The block ends its page: the next block starts on a new one.
    if (o.closing && o.closing(out, blk))
        return;
    out.endPage();
}

namespace {

db::Status build(report::ReportRun &run, bool graduates)
{
    Context &c = run.ctx;
    const TableSet tables = graduates ? TableSet::graduates() : TableSet::students();
    // The parsed number is used without a test: studentNumberCheck, set as the window's check,
    // must have accepted it before build runs.
    const StudentNumber n = *StudentNumber::parse(run.values.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    const int workingYear = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // Any value but 2, a missing one included, signs as the dean.
    const bool dean = run.values.value(QStringLiteral("SCR:YETKILI")).toInt() != 2;

    twoColumnSheet(run);

    // The letter: the unit's number and signatory, the student's graduation.
    report::UnitRow unit;
    db::Status st = report::readUnit(c, n.BIRKOD, &unit);
    if (!st.ok())
        return st;
    Letter letter;
    letter.SAYI = unit.found ? unit.number : QString();
    // Without a unit row the number and the signatory's name stay blank, while the title below is
    // still printed.
    letter.DEKMUD = unit.found ? (dean ? unit.head : unit.secretary) : QString();
    letter.UNVAN = dean ? QStringLiteral("DEKAN") : QStringLiteral("Fakülte Sekreteri");
    db::Cursor cur = identityRows(c, tables.identity, n);
    db::Record r(c.db->table(tables.identity));
    // The letter is printed inside the loop, once for each identity row. With no row there is no
    // letter, yet the columns below are still loaded and printed.
    while ((st = cur.next(r)).ok()) {
        letter.TEXT = certifyingSentence(r.date(QStringLiteral("MEZTAR")), r.text(QStringLiteral("DIPNO")),
                                         r.text(QStringLiteral("OGRADI")), r.text(QStringLiteral("OGRSOY")));
        run.out.print(letterHeading(c.settings, letter, graduates));
        run.countPerson();
    }
    // Running out of rows is the normal end of the loop; any other status is a failed read and
    // stops the report.
    if (st.code != db::NoMoreRows)
        return st;

    MedicalHistory h;
    // The unit passed here is the one in c.kul, not the student number's own BIRKOD that chose the
    // letterhead data.
    if (!(st = KURULYUKLE(c, tables, n, workingYear, c.kul.BIRKODU, &h)).ok())
        return st;
    const Transcript t = TRANSHAZIRLA(h, WordForm::graduation(), [&run] { run.step(); });
    // The first block continues on the letter's page, and the later ones start a page because
    // SUTUNBAS ends its own.
    for (const Block &b : SUTUNDAGIT(t.lines))
        SUTUNBAS(run.out, b);
    return db::Status::success();
}

} // namespace

QVector<Block> SUTUNDAGIT(const QVector<TranscriptLine> &lines) { return SUTUNDAGIT(lines, ColumnOptions{}); }

QVector<Block> SUTUNDAGIT(const QVector<TranscriptLine> &lines, const ColumnOptions &o)
{
    QVector<TranscriptLine> sorted = lines;
    using Order = ColumnOptions::Order;
    // The sort must be stable: PhaseThenYear does not compare SAY, so lines equal in phase and
    // year keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [&o](const TranscriptLine &a, const TranscriptLine &b) {
        switch (o.order) {
        case Order::PhaseThenYear: return std::tie(a.DONEM, a.AKTYIL) < std::tie(b.DONEM, b.AKTYIL);
        case Order::YearThenCreation: return std::tie(a.AKTYIL, a.SAY) < std::tie(b.AKTYIL, b.SAY);
        case Order::PhaseThenCreation: break;
        }
        return std::tie(a.DONEM, a.SAY) < std::tie(b.DONEM, b.SAY);
    });
    QVector<Block> out;
    // 999 matches no phase, so the first line opens a column. Starting from 0 instead makes
    // leading phase 0 lines look unchanged while column is still 0, and the test below then skips
    // them.
    int lastPhase = o.dropLeadingPhaseZero ? 0 : 999, lastYear = -1, column = 0;
    for (const TranscriptLine &l : sorted) {
        // Skipped before the comparison, so a dropped line neither opens a column nor splits the
        // run around it.
        if (o.dropYearZero && l.AKTYIL == 0)
            continue;
        const bool changed = l.DONEM != lastPhase || (o.byYearAndPhase && l.AKTYIL != lastYear);
        if (!changed && column == 0)
            continue; // the leading phase-0 lines: no column yet
        // column is 1 for left and 2 for right; a third change opens a new block and returns to 1.
        // Phases 1, 2 and 3 give a block of 1 and 2, then one with 3 on the left and an empty
        // right.
        if (changed && (++column == 3 || out.isEmpty())) {
            out.append(Block{});
            column = 1;
        }
        (column == 1 ? out.last().left : out.last().right).append(l);
        lastPhase = l.DONEM;
        lastYear = l.AKTYIL;
    }
    return out;
}

Band letterHeading(const Settings &s, const Letter &v, bool graduates)
{
    const HeadingLayout &l = graduates ? graduateHeading : studentHeading;
    // The addressee's lines stand between the subject and the sentence.
    const double lineStep = 198, shift = v.addressee.size() * lineStep;
    // Each addressee line adds 198. Two lines in the students' letter stand at 1281 and 1479, and
    // the sentence moves from 1250 to 1646.
    Band b(l.height + shift);
    b.setFont(times(10));
    b.image(1021, 323, 469, 438, report::emblem(s));
    b.text(5260, 156, QStringLiteral("T.C."));
    b.text(l.uniX, l.uniY, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(times(12, true));
    b.text(l.deanX, l.deanY, QStringLiteral("Tıp Fakültesi Dekanlığı")).font(times(12, true));
    b.text(646, l.numberY, QStringLiteral("Sayı : "));
    b.text(1063, l.numberY, v.SAYI).box(4000).chars(40).shrinkTo(8).name(QStringLiteral("RPT:SAYI"));
    b.text(646, l.subjectY, v.subject).name(QStringLiteral("KONU"));
    double y = l.subjectY + lineStep;
    for (const Letter::Line &a : v.addressee) {
        TextSpec &t = a.centred ? b.text(0, y, a.text).box(areaWidth).center() : b.text(5000, y, a.text).box(3000);
        t.font(times(10, true)).name(a.name);
        if (a.chars > 0)
            t.chars(a.chars);
        y += lineStep;
    }
    // A sentence longer than its box (the purposes' letters) pushes what follows down
    // rather than losing its last lines.
    const double textHeight = std::max(313.0, report::Builder::textHeight(times(10), v.TEXT, 10385) + 20);
    // What follows the sentence moves by the addressee lines plus the sentence's growth over 313.
    // A box of 520 without addressee gives 207; a short sentence gives no growth.
    const double below = shift + textHeight - 313;
    // Replaces the height set at the start, which did not yet include the sentence's growth.
    b.setHeight(l.height + below);
    // The sentence holds 500 characters: in the widest capitals they take the box's lines at
    // a smaller size.
    b.text(l.textX, l.textY + shift, v.TEXT).box(10385, textHeight).wrap().chars(500).shrinkTo(5).name(v.textName);
    b.text(646, l.requestY + below, v.closing).name(QStringLiteral("RPT:RICA"));
    // The signatory's 40 characters need 3800 at Times 10: the block stands that far from
    // the print area's right edge.
    b.text(signatoryX, l.signatoryY + below, v.DEKMUD).box(3800).chars(40).shrinkTo(7.5).name(QStringLiteral("RPT:DEKMUD"));
    b.text(signatoryX, l.titleY + below, v.UNVAN).box(1900).chars(20).shrinkTo(7.5).name(QStringLiteral("RPT:UNVAN"));
    return b;
}

FooterLabels FooterLabels::english()
{
    // The values follow the member order of FooterLabels: page, prepared by, approved by, date.
    return {QStringLiteral("Page :"), QStringLiteral("Preparatory :"), QStringLiteral("Approval :"), QStringLiteral("Date :")};
}

void twoColumnSheet(report::ReportRun &run, const FooterLabels &labels)
{
    // The date is read once and captured by value with the labels, since the footer function is
    // called after this one has returned; all pages therefore carry the same date.
    const QDate today = run.ctx.clock.today();
    run.out.setPrintArea(areaX, areaY, areaWidth, areaHeight);
    run.out.fitLayout(report::Paper::a4(QPageLayout::Landscape).sizeThou());
    run.out.setPageFooter([today, labels](int page) { return footer(page, today, labels); }, footerTop);
}

QString columnHeading(const TranscriptLine &first)
{
    // The year is the first line's alone, so a column dealt by phase only may hold later lines of
    // other years under it.
    return QString::number(first.AKTYIL)
        + (first.DONEM == 0 ? QStringLiteral(" YILI HAZIRLIK") : QStringLiteral(" YILI DÖNEM ") + QString::number(first.DONEM));
}

bool takesClinicalText(const QVector<TranscriptLine> &column)
{
    // Only the last line counts, so the order of dealing matters. Phase 3 of 2004 qualifies, phase
    // 3 of 2003 does not.
    return !column.isEmpty() && column.last().DONEM == 3 && column.last().AKTYIL >= 2004;
}

QString clinicalText(bool right)
{
    static const QStringList left = {
        QStringLiteral("KLİNİĞE GİRİŞ STAJ KURULULU DERSLERİ:İç Hastalikları - Çocuk Sağlığı - Göğüs - Kardiyoloji - İnfeksiyon-Mİkrobiyoloji - Nöroloji - Radyoloji - Genel Cerrahi - Kadin Doğum - Dermatoloji - Nükleer Tip - Üroloji - İç Hastaliklari+Ürolojİ - Beceri laboratuarı"),
        QStringLiteral("GÖĞÜS HASTALIKLARI STAJ KURULU DERSLERİ:Kardiyolojİ - Göğüs Hastalıkları - Göğüs - Cerrahisi - Farmakoloji - Anezteziyoloji - Kalp Damar Cerrahisi - Patoloji - Mİkrobiyoloji - Radyoloji - Biyokimya - Fizyoloji - Enfeksiyon Hastalıklari - Çocuk Cerrahisi - Nükleer Tıp - Halk Sağlığı - Radyosyon onkoloji - Medikal Onkoloji - İnteraktif Olgu Sunumu"),
        QStringLiteral("KAN - LENF İMMÜN SİSTEM HASTALIKLARI STAJ KURULU DERSLERİ: Deontoloji - Hematoloji - İmmünoloji - Romatolojİ - Tıbbi Onkoloji - İç Hastalıkları B.D. - İç Hastalıkları - Patoloji - Farmakoloji - Biyokimya - Çocuk Sağlığı ve Hastalıkları - İnfeksiyon Hastaliklari - Tıbbi Mikrobiyoloji - Halk Sağlığı - Anestezi ve Reanimasyon - Tıbbi Biyoloji - Genel Cerrahi - Radyoloji - Radyasyon Onkolojisi - İletişim Becerileri"),
        QStringLiteral("GASTROİNTESTİNAL SİSTEM STAJ KURULU DERSLERİ:Genel Cerrahi - Gastroenteroloji - Biyokimya - Mikrobiyoloji - Çocuk Cerrahisi - Patoloji - Çocuk Hastalıkları - Radyoloji - Farmakoloji - İnfeksiyon Hastalıkları - Halk Sağlığı - İç Hastalıkları - Göğüs Cerrahisi - Medikal Onkoloji - Nükleer Tıp - Radyosyon Onkolojisi")
    };
    // A copy, so the right column's replacements leave the shared static list as it is.
    QStringList p = left;
    if (right) {
        // These replacements match exact text, irregular capitals included. If an entry above is
        // edited so that the phrase no longer occurs, the replacement silently does nothing.
        p[0].replace(QStringLiteral("İnfeksiyon-Mİkrobiyoloji"), QStringLiteral("İnfeksiyon - Mİkrobiyoloji"));
        p[3].replace(QStringLiteral("Nükleer Tıp - Radyosyon Onkolojisi"), QStringLiteral("Nükleer Tıp  -  Radyosyon Onkolojisi"));
    }
    return p.join(QStringLiteral("\r\n"));
}

QString certifyingSentence(const QDate &graduated, const QString &dipno, const QString &first, const QString &last)
{
    // The names are trimmed and rejoined with one space, while the diploma number goes in as
    // passed.
    return QStringLiteral("          Fakültemizden ") + report::dateText(graduated) + QStringLiteral(" tarihinde ") + dipno
        + QStringLiteral(" diploma numara ile") + QStringLiteral(" mezun olan Dr.") + first.trimmed() + QLatin1Char(' ')
        + last.trimmed() + QStringLiteral(" 'in okuduğu dersler ve notları aşağıya çıkarılmıştır.");
}

report::ReportDef ttransDef(bool graduates)
{
    using report::Field;
    report::ReportDef def;
    def.name = graduates ? QStringLiteral("MTTRANS") : QStringLiteral("TTRANS");
    def.title = QStringLiteral("MEZUNİYET TRANSKRİPTİ");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.fields = {
        studentNumberField(),
        workingYearField(),
        signatoryField(QStringLiteral("Yetkili")),
    };
    def.hooks.onOpen = openOnEveryPage;
    def.hooks.check = studentNumberCheck;
    // The flag is captured by value because the definition is returned and its build hook runs
    // later.
    def.hooks.build = [graduates](report::ReportRun &run) { return build(run, graduates); };
    return def;
}

void TTRANS(Context &c) { report::runReportWindow(c, ttransDef(false)); }
void MTTRANS(Context &c) { report::runReportWindow(c, ttransDef(true)); }

} // namespace ogris::medical_transcripts
