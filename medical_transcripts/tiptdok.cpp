/*
 * Prints the vertical medical transcript: a dean's office letter, then the grade lines in headed
 * blocks, two to a page. The window of tiptdokDef collects the values and its build hook does the
 * work: it reads the unit and identity rows, prints a letter per identity, loads the history, has
 * transcriptLines make the lines and prints them in verticalOrder. The chosen purpose steers the
 * letter's layout and text, how the rows are loaded and how the lines are grouped, through the
 * vertical... functions, while the student or graduate flag picks the tables.
 */
#include "medical_transcripts/tiptdok.h"
#include "medical_transcripts/windowfields.h"

#include "report/documents.h"
#include "report/images.h"
#include "report/pagerange.h"
#include "report/pictures.h"

#include <algorithm>

namespace ogris::medical_transcripts {

namespace {

using report::Band;
using report::Font;

Font times(double pt, bool bold = false) { return Font::times(pt, bold); }

// Portrait bands 8 inches wide, placed on the sheet from (135, 300) so that they stand in
// the middle of an A4 sheet; the footer's top is 11 inches below the sheet's top.
constexpr double bandWidth = 8000, areaX = 135, areaY = 300, footerTop = 11000, footerHeight = 302;
const QString crlf = QStringLiteral("\r\n");
// The line's columns: the name's 40 characters need 3005 at Times 8 and the words' 30
// need 2254, in the widest capitals; the signatory's 40 need 3960 at Times 10 bold.
constexpr double gradeX = 4080, wordsX = 4580, resultX = 6930, signatoryX = 4000;

// The texts of one letter. KURUM and IL are filled for every purpose, but only transferLetter
// prints them.
struct LetterValues {
    QString KURUM, IL, DEKMUD, UNVAN, SAYI, TEXT;
};

// Prints the heading shared by both letters. The heights are parameters because the two layouts
// space the same four items differently; the horizontal places are fixed here.
void letterTop(Band &b, const Settings &s, double tcY, double uniY, double emblemY, double deanY)
{
    b.text(0, tcY, QStringLiteral("T.C.")).font(times(12, true)).box(bandWidth).center();
    b.text(0, uniY, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(times(12, true)).box(bandWidth).center();
    b.image(1021, emblemY, 469, 438, report::emblem(s));
    b.text(0, deanY, QStringLiteral("Tıp Fakültesi Dekanlığı")).font(times(12, true)).box(bandWidth).center();
}

// The letter addressed to another institution, with its name and city above the text. The text box
// ends at 1615 + 656 = 2271, short of the signatory at 2385, so a long sentence has to wrap and
// shrink inside the box; making the box taller means moving the lines under it and the band's
// height too.
Band transferLetter(const Settings &s, const LetterValues &v)
{
    Band b(2823);
    letterTop(b, s, 73, 333, 271, 573);
    b.text(458, 885, v.SAYI).font(times(9, true)).box(7000).chars(50).name(QStringLiteral("RPT:SAYI"));
    b.text(469, 1073, QStringLiteral("Konu : Yatay Geçişler Hakkında")).font(times(9, true)).name(QStringLiteral("KONU"));
    b.text(0, 1240, v.KURUM).font(times(10, true)).box(bandWidth).center().chars(50).name(QStringLiteral("RPT:KURUM"));
    b.text(3406, 1438, v.IL).font(times(10, true)).box(2000).chars(15).name(QStringLiteral("RPT:IL"));
    b.text(646, 1615, v.TEXT).font(times(10)).box(6771, 656).wrap().chars(500).shrinkTo(5.5).name(QStringLiteral("RPT:TEXT"));
    b.text(signatoryX, 2385, v.DEKMUD).font(times(10, true)).box(3980).chars(40).shrinkTo(7.5).name(QStringLiteral("RPT:DEKMUD"));
    b.text(signatoryX, 2583, v.UNVAN).font(times(10, true)).box(3200).chars(20).name(QStringLiteral("RPT:UNVAN"));
    return b;
}

// The letter for the other purposes, addressed to whom it may concern instead of to a named
// institution. Its text box ends at 1708 + 656 = 2364, above the signatory at 2458.
Band concernLetter(const Settings &s, const LetterValues &v)
{
    Band b(2979);
    letterTop(b, s, 94, 385, 323, 635);
    b.text(469, 1063, v.SAYI).font(times(9, true)).box(7000).chars(50).name(QStringLiteral("RPT:SAYI"));
    b.text(469, 1260, QStringLiteral("Konu :")).font(times(9, true)).name(QStringLiteral("KONU"));
    b.text(0, 1354, QStringLiteral("İLGİLİ MAKAMA")).font(times(10, true)).box(bandWidth).center().name(QStringLiteral("MAKAM"));
    b.text(646, 1708, v.TEXT).font(times(10)).box(6771, 656).wrap().chars(500).shrinkTo(5.5).name(QStringLiteral("RPT:TEXT1"));
    b.text(signatoryX, 2458, v.DEKMUD).font(times(10, true)).box(3980).chars(40).shrinkTo(7.5).name(QStringLiteral("RPT:DEKMUD"));
    b.text(signatoryX, 2667, v.UNVAN).font(times(10, true)).box(3200).chars(20).name(QStringLiteral("RPT:UNVAN"));
    return b;
}

// The title is limited to 20 characters, which the longest heading of verticalHeading just fits
// with a four-digit year: "2008 YILI HAZIRLIK " has 19.
Band blockHeader(const QString &title)
{
    Band b(427);
    b.setFont(times(9, true));
    b.text(458, 42, title).box(3000).chars(20).name(QStringLiteral("RPT:DONYAZ"));
    b.text(458, 219, QStringLiteral("DERS KODU VE ADI"));
    b.text(gradeX - 10, 219, QStringLiteral("ALDIĞI NOT"));
    return b;
}

Band line(const TranscriptLine &l)
{
    using Kind = TranscriptLine::Kind;
    // Only these two kinds hold a code, a blank and a name in BILGI. Any other line goes whole
    // into the name column, since cutting it at seven characters would split "3. DERS KURULU NOTU
    // : " after "3. DERS".
    const bool course = l.kind == Kind::Course || l.kind == Kind::Info;
    Band b(167);
    b.setFont(times(8));
    b.text(469, 0, course ? l.code() : QString()).box(560).chars(7).shrinkTo(6).name(QStringLiteral("RPT:DERSKOD"));
    // The width is 4080 - 1052 - 20 = 3008, just over the 3005 that 40 wide capitals need, so
    // moving gradeX to the left makes long names shrink.
    b.text(1052, 0, course ? l.name() : l.BILGI).box(gradeX - 1052 - 20).chars(40).shrinkTo(6).name(QStringLiteral("RPT:DERSAD"));
    b.text(gradeX, 0, l.NOTU).box(480).chars(6).shrinkTo(6).name(QStringLiteral("RPT:NUMBASNOT"));
    b.text(wordsX, 0, l.YAZI).box(2330).chars(30).shrinkTo(6).name(QStringLiteral("RPT:YAZ"));
    b.text(resultX, 0, l.SONUC).box(600).chars(5).name(QStringLiteral("RPT:SONUC"));
    return b;
}

Band footer(int page, const QDate &today)
{
    Band b(footerHeight);
    b.setFont(times(8));
    b.text(719, 0, QStringLiteral("Sayfa"));
    b.text(1240, 0, report::picture(page, u"n3")).name(QStringLiteral("RPT:SAYFA"));
    b.text(2854, 0, QStringLiteral("Hazırlayan :"));
    b.text(4260, 0, QStringLiteral("Onaylayan : "));
    b.text(5406, 0, QStringLiteral("Tarih"));
    b.text(5917, 0, report::dateText(today)).name(QStringLiteral("RPT:GUNTAR"));
    return b;
}

// An absent or non-numeric choice reads as 0 and, like any number outside 1 to 4, falls back to
// graduation, which is also the window's initial choice.
Purpose purposeOf(const report::Values &v)
{
    const int p = v.value(QStringLiteral("SEC:SECIM")).toInt();
    return p >= 1 && p <= 4 ? Purpose(p) : Purpose::Graduation;
}

db::Status build(report::ReportRun &run, bool graduates)
{
    Context &c = run.ctx;
    const TableSet tables = graduates ? TableSet::graduates() : TableSet::students();
    // The parse result is used without a test, so the field must hold a readable student number
    // before build runs.
    const StudentNumber n = *StudentNumber::parse(run.values.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    const int workingYear = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // Only the value 2 selects the faculty secretary; an empty field means the dean.
    const bool dean = run.values.value(QStringLiteral("SCR:YETKILI")).toInt() != 2;
    const Purpose purpose = purposeOf(run.values);

    // The date of the footer is today's on every run, with or without a letter.
    const QDate today = c.clock.today();
    // The area's height is 11000 - 300 = 10700, so the lines end where the footer begins. The
    // layout size counts the left offset and the footer as well: 8135 by 11302.
    run.out.setPrintArea(areaX, areaY, bandWidth, footerTop - areaY);
    run.out.fitLayout(QSizeF(areaX + bandWidth, footerTop + footerHeight));
    // The date is captured by value, so every page's footer shows the day the run began, even if
    // midnight passes meanwhile.
    run.out.setPageFooter([today](int page) { return footer(page, today); }, footerTop);

    report::UnitRow unit;
    db::Status st = report::readUnit(c, n.BIRKOD, &unit);
    if (!st.ok())
        return st;
    QVector<LetterIdentity> ids;
    if (!(st = readLetterIdentities(c, tables.identity, n, &ids)).ok())
        return st;
    // One letter is printed and one person counted for each identity row. With no row there is no
    // letter, yet the grade lines below are still printed.
    for (const LetterIdentity &id : ids) {
        LetterValues v;
        v.KURUM = run.values.value(QStringLiteral("SCR:KURUM")).toString().trimmed();
        v.IL = run.values.value(QStringLiteral("SCR:IL")).toString().trimmed();
        // Without a unit row the signatory's name stays blank, while the title under it is still
        // printed.
        v.DEKMUD = unit.found ? (dean ? unit.head : unit.secretary) : QString();
        v.UNVAN = dean ? QStringLiteral("DEKAN") : QStringLiteral("Fakülte Sekreteri");
        v.SAYI = QStringLiteral("Sayı : ") + (unit.found ? unit.number : QString());
        v.TEXT = verticalLetterText(purpose, id);
        run.out.print(purpose == Purpose::Transfer ? transferLetter(c.settings, v) : concernLetter(c.settings, v));
        run.countPerson();
    }

    MedicalHistory h;
    // The load options and the line options must come from the same purpose: every attempt is kept
    // for a listing by year, and merged entries for a listing by phase.
    if (!(st = KURULYUKLE(c, tables, n, workingYear, c.kul.BIRKODU, &h, verticalLoadOptions(purpose))).ok())
        return st;
    const Transcript t = transcriptLines(h, verticalLineOptions(purpose), [&run] { run.step(); });

    // Two blocks to a page: the third, fifth, ... block begins a new page.
    int blocks = 0;
    for (const TranscriptLine &l : verticalOrder(t.lines)) {
        if (l.opensBlock) {
            // The counter holds the blocks begun on the current page and goes back to 1, not 0,
            // because the block about to be printed is already the new page's first. The page ends
            // before the heading is printed, so heading and lines stay together. The letter is not
            // counted, so the first two blocks follow it.
            if (++blocks == 3) {
                run.out.endPage();
                blocks = 1;
            }
            run.out.print(blockHeader(verticalHeading(l)).keepWithNext());
        }
        run.out.print(line(l));
    }
    return db::Status::success();
}

} // namespace

// Starts from the graduation transcript's defaults and changes the wording for every purpose.
// Graduation keeps the grouping by phase, the general success grade and the word of a course-only
// sixth phase.
LineOptions verticalLineOptions(Purpose p)
{
    LineOptions o;
    o.form = WordForm::dotted();
    o.committeeText = [](const CommitteeEntry &e) { return QString::number(e.KOMNO) + QStringLiteral(". DERS KURULU NOTU : "); };
    o.phaseText = QStringLiteral("DÖNEM BAŞARI NOTU :");
    o.unreadGradeCountsAsZero = true;
    // The other purposes list the studies year by year. Clearing generalText drops the general
    // success grade, and resetting sixthPhaseWord makes a course-only sixth phase show its average
    // instead of the word.
    if (p != Purpose::Graduation) {
        o.grouping = LineOptions::Grouping::ByYear;
        o.generalText.clear();
        o.sixthPhaseWord.reset();
    }
    return o;
}

// Every attempt is kept except for graduation. A merged entry pairs the first year with the latest
// grade, which would put a repeated committee's new grade under its old year in a listing by year.
LoadOptions verticalLoadOptions(Purpose p) { return {p != Purpose::Graduation}; }

// Puts the lines back into order of creation, because transcriptLines sorts them by phase first
// and a year's block may mix phases. Preparatory courses still come before everything else.
QVector<TranscriptLine> verticalOrder(const QVector<TranscriptLine> &lines)
{
    QVector<TranscriptLine> out = lines;
    auto preparatory = [](const TranscriptLine &l) { return l.DONEM == 0 && l.kind == TranscriptLine::Kind::Course; };
    std::stable_sort(out.begin(), out.end(), [&](const TranscriptLine &a, const TranscriptLine &b) {
        // False sorts before true, so the negated test brings preparatory courses forward: one
        // with SAY 9 gives (false, 9) and precedes an ordinary line's (true, 1). Within each group
        // SAY decides.
        return std::make_pair(!preparatory(a), a.SAY) < std::make_pair(!preparatory(b), b.SAY);
    });
    return out;
}

// Takes year and phase from the line that opens the block: 2008 and phase 3 give "2008 YILI DONEM
// 3", and phase 0 gives the preparatory heading.
QString verticalHeading(const TranscriptLine &first)
{
    return QString::number(first.AKTYIL)
        + (first.DONEM == 0 ? QStringLiteral(" YILI HAZIRLIK ") : QStringLiteral(" YILI DONEM ") + QString::number(first.DONEM));
}

QString verticalLetterText(Purpose p, const LetterIdentity &id)
{
    const QString request = QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur");
    const QString kindly = QStringLiteral("          Bilgilerinize arz ve rica olunur");
    // Transfer and graduation letters close by citing the student's petition; scholarship and
    // deregistration letters close with the plain request. The closing goes on a line of its own
    // after the purpose's sentence.
    const bool byRequest = p == Purpose::Transfer || p == Purpose::Graduation;
    return purposeSentence(p, id) + crlf + (byRequest ? request : kindly);
}

report::ReportDef tiptdokDef(bool graduates)
{
    using report::Field;
    report::ReportDef def;
    def.name = graduates ? QStringLiteral("TIPTDOK1") : QStringLiteral("TIPTDOK");
    def.title = QStringLiteral("DİĞER TRANSKRİPTLER");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4();
    // The continuous form turned to portrait for the portrait bands.
    def.paper.continuous = report::Paper::custom(2032, 2794, QStringLiteral("Sürekli Form"));
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QString(), purposeChoices(true)).initially([](Context &) { return QVariant(4); }),
        studentNumberField(),
        workingYearField(),
        Field::text(QStringLiteral("SCR:KURUM"), QStringLiteral("Kurum Adı"), 50),
        Field::text(QStringLiteral("SCR:IL"), QStringLiteral(" İl Adı"), 15),
        signatoryField(QStringLiteral(" Yetkili")),
    };
    def.hooks.onOpen = openOnEveryPage;
    def.hooks.check = studentNumberCheck;
    // The flag is captured by value because the hook runs after this function has returned.
    def.hooks.build = [graduates](report::ReportRun &run) { return build(run, graduates); };
    return def;
}

void TIPTDOK(Context &c) { report::runReportWindow(c, tiptdokDef(false)); }
void TIPTDOK1(Context &c) { report::runReportWindow(c, tiptdokDef(true)); }

} // namespace ogris::medical_transcripts
