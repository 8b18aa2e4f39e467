// The report-card printout and workbook of the report-card screen: the same walk over a
// loaded card (page head, term heading, course lines, the stored totals of the term, two
// terms to a page), printed into report pages or written into a worksheet.

#include "transcripts/karne4.h"

#include "grading/marks.h"
#include "interaction.h"
#include "report/builder.h"
#include "report/images.h"
#include "report/pictures.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace ogris::transcripts {

namespace {

// The course entries in the order of the walk: year, term, course code.
QVector<Karne4Course> walkOrder(const Karne4Card &card)
{
    // A sorted copy, because the card is const and the screen's list keeps its own order. Codes
    // are compared as text, which matches numeric order while they all have seven digits.
    QVector<Karne4Course> v = card.courses;
    std::stable_sort(v.begin(), v.end(), [](const Karne4Course &a, const Karne4Course &b) {
        if (a.YIL != b.YIL)
            return a.YIL < b.YIL;
        if (a.DONEM != b.DONEM)
            return a.DONEM < b.DONEM;
        return a.DER_KOD < b.DER_KOD;
    });
    return v;
}

// The walk shared by the printout and the workbook. A term is closed by the totals of its
// stored GPA row; a term without one gets no totals and does not count toward the two
// terms of a page. The totals of the last term end the walk without a page break.
struct WalkSteps {
    // walk calls these without testing them, so a caller must set all five; calling an empty
    // std::function throws.
    std::function<void()> pageHead;
    std::function<void(const Karne4Course &)> termHeading;
    std::function<void(const Karne4Course &)> courseLine;
    std::function<void(const Karne4Gpa &)> termTotals;
    std::function<void()> pageBreak; // ends the page (the workbook: legend and break)
};

// Groups the sorted courses by comparing each with the term before it. With stored GPA rows for
// terms A, B and C, closing A raises onPage to 2, closing B prints its totals, breaks the page and
// prints a new head, and C opens as the first term there. A card without courses still gets one
// page head.
void walk(const Karne4Card &card, const WalkSteps &s)
{
    s.pageHead();
    // The position on the page of the term now open, counted from 1; it moves on only when a GPA
    // row was found.
    int onPage = 1;
    // Keeps the first course from closing a term that was never opened.
    bool first = true;
    int prevYear = 0, prevTerm = 0;
    // Works on prevYear and prevTerm by reference, so it has to run before they take the values of
    // the next term. If a term has two GPA rows, both are printed and counted, except at the end
    // of the walk, where the first one returns.
    auto closeTerm = [&](bool last) {
        for (const Karne4Gpa &g : card.gpas) {
            if (g.AKTYIL != prevYear || g.DONEM != prevTerm)
                continue;
            s.termTotals(g);
            if (last)
                return;
            // The break comes when the second term closes, not when a third one opens. The return
            // above for the last term is what prevents a new page holding nothing but a head.
            if (onPage == 2) {
                s.pageBreak();
                s.pageHead();
                // The increment below brings this to 1 for the term about to open.
                onPage = 0;
            }
            ++onPage;
        }
    };
    for (const Karne4Course &e : walkOrder(card)) {
        if (first) {
            first = false;
        } else if (e.YIL == prevYear && e.DONEM == prevTerm) {
            s.courseLine(e);
            continue;
        } else {
            closeTerm(false);
        }
        prevYear = e.YIL;
        prevTerm = e.DONEM;
        s.termHeading(e);
        s.courseLine(e);
    }
    // The loop closes a term only when another one follows, so the last term is closed here,
    // provided there was a course at all.
    if (!first)
        closeTerm(true);
}

// A stored mark in display form; a mark that reads "0" prints blank.
QString markText(const QString &mark)
{
    // Only the exact text "0" becomes blank after trimming and cutting: "85" and "SG" pass
    // unchanged, and "00" would still print. putMark differs, since it drops a zero by its value.
    const QString t = mark.trimmed().left(3);
    return t == u"0" ? QString() : t;
}

// ------------------------------------------------------------------ the printout

using report::Band;
using report::Font;

Font sans(double pt, bool bold = false) { return Font(QStringLiteral("MS Sans Serif"), pt, bold); }

// A4 is about 8268 thou wide, so the margins of 400 on both sides leave about 7468; a larger width
// would run past the right margin.
constexpr double pageWidth = 7400; // thou, inside margins of 0.4 inch

// The key ties a column to its value in lineFields, to its printed field name and, for WAO, to the
// position of the points total. A key without an entry in lineFields prints an empty column
// without any error. An empty `bottom` means a heading of one line.
struct Column {
    QString key;      // the report field
    QString top, bottom;
    double width;
};

// The columns right of the name, left to right.
QList<Column> columns(bool article44)
{
    // The credit column has to stay first, because termTotals prints the credit total under
    // cols.first(). The widths add up to 4260 in the plain layout and 4980 with article 44, and
    // whatever they take is lost to the course name.
    QList<Column> c = {
        {QStringLiteral("WKREDI"), QStringLiteral("Krd."), QString(), 420},
        {QStringLiteral("WARA_SNV"), QStringLiteral("Ara"), QStringLiteral("Snv"), 360},
        {QStringLiteral("WSNV1"), QStringLiteral("YY."), QStringLiteral("I.S."), 360},
        {QStringLiteral("WSNV2"), QStringLiteral("YY."), QStringLiteral("II.S."), 360},
        {QStringLiteral("WTD"), QStringLiteral("Tek"), QStringLiteral("Drs"), 360},
        {QStringLiteral("WYAZ"), QStringLiteral("Yaz"), QString(), 360},
    };
    if (article44)
        c << Column{QStringLiteral("WS144"), QStringLiteral("S1"), QStringLiteral("M44"), 360}
          << Column{QStringLiteral("WB44"), QStringLiteral("BUT"), QStringLiteral("M44"), 360};
    c << Column{QStringLiteral("WBAS_NOT"), QStringLiteral("Bşr"), QStringLiteral("Not"), 360}
      << Column{QStringLiteral("WNOT4"), QStringLiteral("Not4"), QString(), 420}
      << Column{QStringLiteral("WHARF_NOT"), QStringLiteral("Harf"), QStringLiteral("Not"), 360}
      << Column{QStringLiteral("WAO"), QStringLiteral("A.O."), QString(), 480}
      << Column{QStringLiteral("WYHARFNOT"), QStringLiteral("Sonuç"), QString(), 420};
    return c;
}

// Left edges of the columns; the name runs up to the first of them.
QList<double> columnLefts(const QList<Column> &cols)
{
    // Starts at the right edge and takes off every width to find the first column, then walks
    // right again. In the plain layout that is 7400 - 4260 = 3140; with the two article-44 columns
    // it is 2420.
    double x = pageWidth;
    for (const Column &c : cols)
        x -= c.width;
    QList<double> lefts;
    for (const Column &c : cols) {
        lefts << x;
        x += c.width;
    }
    return lefts;
}

// The page number is passed in, so the caller has to count the heads it prints.
Band pageHead(const QImage &emblem, const Karne4Card &card, int page)
{
    Band b(1700);
    b.image(0, 0, 700, 700, emblem);
    b.text(0, 0, QStringLiteral("T.C.")).font(sans(14, true)).box(pageWidth).center();
    b.text(pageWidth - 1100, 0, QStringLiteral("Sayfa")).font(sans(8, true)).box(500);
    b.text(pageWidth - 550, 0, report::picture(page, u"n3")).font(sans(8)).box(550).right().name(QStringLiteral("RPT:SAYFA"));
    b.text(0, 260, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(sans(14, true)).box(pageWidth).center();
    b.text(0, 520, QStringLiteral("Karne Dökümü")).font(sans(14, true)).box(pageWidth).center();
    // The four identity lines stand at 900, 1090, 1280 and 1470, which leaves the last one inside
    // the band's height of 1700.
    const double y0 = 900, step = 190;
    auto line = [&](int i, const QString &label, const QString &field, const QString &value, int chars) {
        b.text(0, y0 + i * step, label).font(sans(8, true)).box(1400);
        b.text(1450, y0 + i * step, value).font(sans(8)).box(5000).chars(chars).shrinkTo(7).name(field);
    };
    line(0, QStringLiteral("Öğrenci Numarası"), QStringLiteral("RPT:WOGR_NUM"), card.OGR_NUM, 11);
    line(1, QStringLiteral("Adı Soyadı"), QStringLiteral("RPT:WAD_SOY"), card.AD_SOY, 50);
    line(2, QStringLiteral("Fakülte/Y.Okul"), QStringLiteral("RPT:WFAK_ADI"), card.FAK_ADI, 40);
    line(3, QStringLiteral("Bölüm/Program"), QStringLiteral("RPT:WBOL_ADI"), card.BOL_ADI, 40);
    return b;
}

// The columns are worked out anew from `article44`, as in courseLine and termTotals. The three
// must get the same flag or the headings, values and rules no longer line up.
Band termHeading(const Karne4Course &e, bool article44)
{
    const QList<Column> cols = columns(article44);
    const QList<double> lefts = columnLefts(cols);
    Band b(600);
    // Ties the heading to the course line that walk prints right after it, so a heading does not
    // end a page alone.
    b.keepWithNext();
    b.text(0, 40, report::picture(e.YIL, u"n4")).font(sans(8, true)).box(500).name(QStringLiteral("RPT:WAKT_YIL"));
    b.text(550, 40, karne4TermWord(e.DONEM)).font(sans(8, true)).box(800).chars(5).name(QStringLiteral("RPT:WDONEM"));
    b.hline(0, 250, pageWidth);
    b.text(30, 330, QStringLiteral("Dersin Kodu ve Adı")).font(sans(8, true)).box(lefts.first() - 60);
    for (int i = 0; i < cols.size(); ++i) {
        b.text(lefts[i], 270, cols[i].top).font(sans(8, true)).box(cols[i].width).center().name(QStringLiteral("RPT:BASLIK"));
        if (!cols[i].bottom.isEmpty())
            b.text(lefts[i], 420, cols[i].bottom).font(sans(8, true)).box(cols[i].width).center().name(QStringLiteral("RPT:BASLIK2"));
        // The rules run from 250 down to 600, exactly between the two horizontal lines, and end at
        // the band's lower edge where those of the first course line begin.
        b.vline(lefts[i], 250, 350);
    }
    b.vline(0, 250, 350);
    b.vline(pageWidth, 250, 350);
    b.hline(0, 600, pageWidth);
    return b;
}

// SATIRDOL: the fields of one course line.
QHash<QString, QString> lineFields(const Karne4Course &e)
{
    // Holds the fields of both layouts. courseLine looks values up by the keys of its columns, so
    // in the plain layout the two article-44 entries are simply not asked for.
    return {
        {QStringLiteral("WKREDI"), report::picture(e.KREDI, u"n6.2b")},
        {QStringLiteral("WARA_SNV"), markText(e.ARA_SNV)},
        {QStringLiteral("WSNV1"), markText(e.SNV1)},
        {QStringLiteral("WSNV2"), markText(e.SNV2)},
        {QStringLiteral("WTD"), report::picture(e.TD, u"n3b")},
        {QStringLiteral("WYAZ"), report::picture(e.YAZ, u"n3b")},
        {QStringLiteral("WS144"), e.S144.left(3)},
        {QStringLiteral("WB44"), e.BUT44.left(3)},
        {QStringLiteral("WBAS_NOT"), report::picture(e.BAS_NOT, u"n3")},
        {QStringLiteral("WNOT4"), report::picture(e.NOT4, u"n4.2b")},
        {QStringLiteral("WHARF_NOT"), e.HARFNOT.left(2)},
        {QStringLiteral("WAO"), report::picture(e.AO_NOT, u"n5.2b")},
        {QStringLiteral("WYHARFNOT"), e.YHARFNOT.left(2)},
    };
}

// Lays out one course in a band whose height depends on its name. That height is measured before
// the band is created, since the vertical rules need it too.
Band courseLine(const Karne4Course &e, bool article44)
{
    const QList<Column> cols = columns(article44);
    const QList<double> lefts = columnLefts(cols);
    // The course's name shows its 35 characters up to the flag's column: a name the column
    // does not hold on one line goes on under it, broken between words, and the line grows.
    const Font value = sans(8);
    // The name starts at 650 and ends 150 before the first column; the flag's box takes 100 of
    // that gap. With a first column at 3140 the name runs from 650 to 2990 and the flag from 3010
    // to 3110.
    const double nameWidth = lefts.first() - 800;
    const QString name = e.DER_ADI.left(35);
    // Measured with the font and width the name is printed with; if either differed, wrapped text
    // could overrun the band. The extra 20 covers the offset of 10 above the text and as much
    // below, and 180 is the height of a line with a short name.
    const double height = std::max(180.0, report::Builder::textHeight(value, name, nameWidth) + 20);
    Band b(height);
    b.text(30, 10, e.DER_KOD).font(value).box(600).name(QStringLiteral("RPT:WDER_KOD"));
    b.text(650, 10, name).font(value).box(nameWidth).wrap().chars(35).name(QStringLiteral("RPT:WDER_ADI"));
    b.text(lefts.first() - 130, 10, QString()).font(value).box(100).name(QStringLiteral("RPT:WFLG"));
    const QHash<QString, QString> f = lineFields(e);
    for (int i = 0; i < cols.size(); ++i) {
        b.text(lefts[i], 10, f.value(cols[i].key)).font(value).box(cols[i].width).center().name(QStringLiteral("RPT:") + cols[i].key);
        // Drawn over the full height so that the rules of consecutive lines meet even where a long
        // name makes one line taller.
        b.vline(lefts[i], 0, height);
    }
    b.vline(0, 0, height);
    b.vline(pageWidth, 0, height);
    return b;
}

// Prints the stored sums and averages as they are; nothing is added up from the course lines, so
// the totals can differ from what the printed lines would give.
Band termTotals(const Karne4Gpa &g, bool article44)
{
    const QList<Column> cols = columns(article44);
    const QList<double> lefts = columnLefts(cols);
    // The points column is found by key because its index depends on the layout: 9 in the plain
    // one, 11 with article 44.
    double aoX = 0, aoW = 0;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].key == u"WAO") {
            aoX = lefts[i];
            aoW = cols[i].width;
        }
    Band b(560);
    b.hline(0, 0, pageWidth);
    b.text(30, 40, QStringLiteral("Yarıyıl Toplamları ve Ortalaması")).font(sans(8, true)).box(lefts.first() - 60);
    b.text(lefts.first(), 40, report::picture(g.KRETOP, u"N3")).font(sans(8, true)).box(cols.first().width).center()
        .name(QStringLiteral("RPT:WKRE_TOP"));
    b.text(aoX, 40, report::picture(g.AOTOP, u"n6.2b")).font(sans(8, true)).box(aoW).center().name(QStringLiteral("RPT:WAOTOP"));
    b.hline(0, 240, pageWidth);
    b.text(30, 300, QStringLiteral("Genel Ağırlıklı Not Ortalaması:")).font(sans(8, true)).box(2200);
    b.text(2250, 300, report::picture(g.DGANO, u"n4.2")).font(sans(8)).box(500).name(QStringLiteral("RPT:WGANO"));
    b.text(3700, 300, QStringLiteral("Genel Ağırlıklı Not Ortalaması(Ardışık):")).font(sans(8, true)).box(2900).right();
    b.text(6650, 300, report::picture(g.AGANO, u"n4.2")).font(sans(8)).box(500).name(QStringLiteral("RPT:WARD_GANO"));
    return b;
}

// KARNEDOK hands this band to the builder as the page footer, so the printout's page break needs
// no legend of its own, unlike that of the workbook.
Band footer()
{
    Band b(380);
    b.hline(0, 0, pageWidth);
    b.text(0, 40, QStringLiteral("Açıklama: SG:Sınava Girmedi D:Devamsız, BC:Başarısız Çalışma SD:Sorumlu Değil")).font(sans(7)).box(pageWidth);
    b.text(0, 200, QStringLiteral("(*)  Başarı Notuna Etkisi Yoktur.")).font(sans(7)).box(pageWidth);
    return b;
}

// ------------------------------------------------------------------ the workbook

using xlsx::HAlign;
using xlsx::Range;
using xlsx::Sheet;

const QString legendText = QStringLiteral(
    "Açıklama : SG:Sınava Girmedi, D:Devamsız, BC:Başarısız Çalışma, SD:Sorumlu Değil      (*) Başarı Notuna Etkisi Yoktur");

// A stored mark in the sheet: written when neither blank nor zero; a number as a number,
// a result code unchanged.
void putMark(Sheet &s, int row, int col, const QString &mark)
{
    // "85" becomes a number, "SG" stays text, and a blank or a zero leaves the cell empty. The
    // test for text comes first because numericValue is meant for numeric marks only.
    const QString t = mark.trimmed();
    if (t.isEmpty())
        return;
    if (!grading::isNumeric(t)) {
        s.setText(row, col, t);
        return;
    }
    if (const Decimal v = grading::numericValue(t); v != Decimal())
        s.setNumber(row, col, v.toDouble());
}

// Writes the sheet from top to bottom with m_row as the last row in use: a method begins by
// stepping to the next row and leaves m_row on the last row it took. The methods must therefore be
// called in the order of the page, after one call of setUp. They serve both layouts, with the last
// column and the shifted positions taken from m_a44.
class SheetWriter {
public:
    SheetWriter(const Karne4Card &card, const QDate &today) : m_card(card), m_today(today), m_a44(card.article44), m_last(m_a44 ? 16 : 14) {}

    // Public so that TABLOKARNE can move the finished sheet out.
    Sheet s;

    // Set-up: fonts, page, caption, gridlines, margins, centring, column widths.
    void setUp()
    {
        if (m_a44)
            s.page().zoom = 95;
        // The base font covers rows 1 to 500. This has to come before the first page head, which
        // raises its three title rows from size 7 to 10.
        const Range all = Range::of(1, 1, 500, m_last);
        s.setFontName(all, QStringLiteral("Tahoma"));
        s.setFontSize(all, 7);
        s.page().landscape = false;
        s.setTitle(karne4Caption(m_card));
        s.page().gridlines = false;
        s.page().top = 0;
        s.page().bottom = 0;
        s.page().left = 0;
        s.page().right = 0;
        s.page().centerHorizontally = true;
        s.page().centerVertically = false;
        s.setColumnWidth(1, 5.7);
        s.setColumnWidth(2, 8);
        s.setColumnWidth(3, 17);
        // Stops before the last column, which gets its own width below and also carries the page
        // number, the date and the consecutive average.
        for (int c = 4; c < m_last; ++c)
            s.setColumnWidth(c, 5);
        s.setColumnWidth(m_last, m_a44 ? 9 : 10);
    }

    // SAYFABASYAZ / SAYFABASYAZ44: seven rows.
    void pageHead()
    {
        ++m_page;
        // m_row starts at 0, so the first head takes rows 1 to 7 and the first term heading begins
        // in row 8.
        const int r = ++m_row;
        for (int i = 0; i < 3; ++i) {
            s.setRowHeight(r + i, 14);
            // The titles are merged over columns C to M; text, alignment and size go to C, the
            // first cell of the merged range.
            s.merge(Range::of(r + i, 3, r + i, 13));
            s.setAlign(Range::cell(r + i, 3), HAlign::Center);
            s.setFontSize(Range::cell(r + i, 3), 10);
        }
        s.setBold(Range::of(r, 1, r + 2, 12));
        s.setText(r, 3, QStringLiteral("T.C."));
        s.setText(r + 1, 3, QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        s.setText(r + 2, 3, QStringLiteral("Karne Dökümü"));
        auto label = [&](int row, const QString &text, const QString &value) {
            s.setBold(Range::cell(row, 1));
            s.setText(row, 1, text);
            s.setText(row, 3, value);
        };
        label(r + 3, QStringLiteral("Öğrenci Numarası"), m_card.OGR_NUM);
        s.setAlign(Range::cell(r + 3, 3), HAlign::Left);
        label(r + 4, QStringLiteral("Adı Soyadı"), m_card.AD_SOY);
        label(r + 5, QStringLiteral("Fakülte/Y.Okul"), m_card.FAK_ADI);
        label(r + 6, QStringLiteral("Bölüm/Program"), m_card.BOL_ADI);
        // The page number and the date share the rows of the unit and department names, at the
        // right edge, and so add no rows to the head.
        for (int row : {r + 5, r + 6}) {
            s.setBold(Range::cell(row, m_last));
            s.setAlign(Range::cell(row, m_last), HAlign::Right);
        }
        s.setText(r + 5, m_last, QStringLiteral("Sayfa : ") + QString::number(m_page));
        s.setText(r + 6, m_last, m_today.toString(QStringLiteral("dd/MM/yyyy")));
        m_row = r + 6;
    }

    // Left rules on A and on D to the last column, a right rule on the last, over two rows.
    void rules(int r)
    {
        // Columns B and C get no rule, so a course name can run across both. A course line takes
        // one row but also calls this, so the rules already reach the row below, which may be the
        // next course or the totals.
        s.setBorder(Range::of(r, 1, r + 1, 1), Sheet::Edge::Left);
        for (int c = 4; c <= m_last; ++c)
            s.setBorder(Range::of(r, c, r + 1, c), Sheet::Edge::Left);
        s.setBorder(Range::of(r, m_last, r + 1, m_last), Sheet::Edge::Right);
    }

    // DONEMBASYAZ / DONEMBASYAZ44: three rows.
    void termHeading(const Karne4Course &e)
    {
        const int r = ++m_row;
        s.setBold(Range::of(r, 1, r + 2, m_last));
        s.setRowHeight(r, 17);
        s.setNumber(r, 1, e.YIL);
        s.setText(r, 2, karne4TermWord(e.DONEM));
        s.setBorder(Range::of(r, 1, r, m_last), Sheet::Edge::Bottom);
        // Starts one row lower so that the row with year and term stays outside the ruled table.
        rules(r + 1);
        s.setText(r + 1, 2, QStringLiteral("Dersin Kodu"));
        s.setAlign(Range::of(r + 1, 4, r + 2, m_last), HAlign::Center);
        // The order must follow the columns courseLine writes. The 11 plain titles fill columns 4
        // to 14 and the 13 article-44 titles 4 to 16, which is where m_last comes from.
        const QStringList top = m_a44 ? QStringList{"Krd.", "Ara", "YY.", "YY.", "Tek", "Yaz", "S1", "But", "Bşr", "Not4", "Harf", "A.O.", "Sonuç"}
                                      : QStringList{"Krd.", "Ara", "YY.", "YY.", "Tek", "Yaz", "Bşr", "Not4", "Harf", "A.O.", "Sonuç"};
        for (int i = 0; i < top.size(); ++i)
            s.setText(r + 1, 4 + i, top[i]);
        s.setText(r + 2, 2, QStringLiteral("ve Adı"));
        s.setText(r + 2, 5, QStringLiteral("Snv"));
        s.setText(r + 2, 6, QStringLiteral("I.S."));
        s.setText(r + 2, 7, QStringLiteral("II.S."));
        s.setText(r + 2, 8, QStringLiteral("Drs"));
        // The second heading line shifts with the two extra columns: "Not" under the success mark
        // moves from 10 to 12 and under the letter from 12 to 14.
        if (m_a44) {
            s.setText(r + 2, 10, QStringLiteral("M44"));
            s.setText(r + 2, 11, QStringLiteral("M44"));
            s.setText(r + 2, 12, QStringLiteral("Not"));
            s.setText(r + 2, 14, QStringLiteral("Not"));
        } else {
            s.setText(r + 2, 10, QStringLiteral("Not"));
            s.setText(r + 2, 12, QStringLiteral("Not"));
        }
        s.setBorder(Range::of(r + 2, 1, r + 2, m_last), Sheet::Edge::Bottom);
        m_row = r + 2;
    }

    // DERSYAZ / DERSYAZ44: one row.
    void courseLine(const Karne4Course &e)
    {
        const int r = ++m_row;
        rules(r);
        s.setText(r, 1, e.DER_KOD);
        s.setText(r, 2, e.DER_ADI);
        // A course without a term offer has credit 0 and so gets an empty cell here.
        if (e.KREDI != Decimal())
            s.setNumber(r, 4, e.KREDI.toDouble(), QStringLiteral("0.00"));
        putMark(s, r, 5, e.ARA_SNV);
        putMark(s, r, 6, e.SNV1);
        putMark(s, r, 7, e.SNV2);
        if (e.TD != Decimal())
            s.setNumber(r, 8, e.TD.toDouble());
        if (e.YAZ != Decimal())
            s.setNumber(r, 9, e.YAZ.toDouble());
        // The column of the success mark; the four values after it are placed relative to it. They
        // fill 11 to 14 in the plain layout and 13 to 16 with article 44.
        int col = 10;
        if (m_a44) {
            putMark(s, r, 10, e.S144);
            putMark(s, r, 11, e.BUT44);
            col = 12;
        }
        // Written even when it is zero, as are the weighted points below, while a zero 4-point
        // grade leaves its cell empty.
        s.setNumber(r, col, e.BAS_NOT.toDouble());
        if (e.NOT4 != Decimal())
            s.setNumber(r, col + 1, e.NOT4.toDouble(), QStringLiteral("0.00"));
        if (!e.HARFNOT.isEmpty())
            s.setText(r, col + 2, e.HARFNOT);
        s.setNumber(r, col + 3, e.AO_NOT.toDouble(), QStringLiteral("0.00"));
        if (!e.YHARFNOT.isEmpty())
            s.setText(r, col + 4, e.YHARFNOT);
        s.setAlign(Range::cell(r, 4), HAlign::Center);
        s.setAlign(Range::of(r, col + 1, r, col + 4), HAlign::Center);
    }

    // TOPLAMYAZ / TOPLAMYAZ44: two rows and an empty one.
    void termTotals(const Karne4Gpa &g)
    {
        // m_row still points at the last course line here, so this draws the line that closes the
        // table; it has to come before the step to the totals row.
        s.setBorder(Range::of(m_row, 1, m_row, m_last), Sheet::Edge::Bottom);
        const int r = ++m_row;
        // The column courseLine uses for the weighted points: 10 + 3 = 13, or 12 + 3 = 15 with
        // article 44. The two places must change together.
        const int ao = m_a44 ? 15 : 13;
        s.setBold(Range::cell(r, 1));
        s.setBorder(Range::cell(r, 1), Sheet::Edge::Left);
        s.setText(r, 1, QStringLiteral("Yarıyıl Toplamları ve Ortalaması"));
        s.setAlign(Range::cell(r, 4), HAlign::Center);
        s.setNumber(r, 4, g.KRETOP.toDouble(), QStringLiteral("0.00"));
        s.setAlign(Range::cell(r, ao), HAlign::Center);
        s.setNumber(r, ao, g.AOTOP.toDouble(), QStringLiteral("0.00"));
        s.setBorder(Range::cell(r, m_last), Sheet::Edge::Right);
        s.setBorder(Range::of(r, 1, r, m_last), Sheet::Edge::Bottom);
        const int r2 = ++m_row;
        s.setBold(Range::cell(r2, 1));
        // Caption and average go into one cell as text, so the value is formatted here and not by
        // a number format.
        s.setText(r2, 1, QStringLiteral("Genel Ağırlıklı Not Ortalaması : ") + report::picture(g.DGANO, u"n5.2"));
        s.setAlign(Range::cell(r2, m_last), HAlign::Right);
        s.setBold(Range::cell(r2, m_last));
        s.setText(r2, m_last, QStringLiteral("Genel Ağırlıklı Not Ortalaması(Ardışık) : ") + report::picture(g.AGANO, u"n5.2"));
        // Leaves an empty row under the averages, so the next term heading or the legend stands
        // apart from them.
        ++m_row;
    }

    // ACIKLAMAYAZ: the legend row and a page break under it.
    void legendAndBreak()
    {
        // With two terms of five courses each, the head takes rows 1 to 7, the first term 8 to 18
        // and the second 19 to 29. The legend then stands in 30 and the break is set with 31, the
        // row where the next page head begins.
        const int r = ++m_row;
        s.setBold(Range::cell(r, 1));
        s.setText(r, 1, legendText);
        s.addRowBreak(r + 1);
    }

private:
    // Only a reference, so the card must outlive the writer; TABLOKARNE keeps the writer local for
    // that reason.
    const Karne4Card &m_card;
    QDate m_today;
    // Has to stay declared before m_last: members are initialised in the order of declaration, and
    // m_last is computed from this one.
    bool m_a44;
    int m_last;
    int m_row = 0;
    int m_page = 0;
};

} // namespace

// Supplies the walk with steps that print bands. The lambdas hold references to the builder, the
// card and the page counter, which works because walk finishes before this function returns.
report::Document KARNEDOK(Context &c, const Karne4Card &card)
{
    report::Builder b(report::Paper::a4());
    b.setTitle(QStringLiteral("Karne Dökümü"));
    b.setMargins(400, 400, 400, 400);
    // Set before the walk prints its first band, so that the footer is in place from the first
    // page on.
    b.setPageFooter([](int) { return footer(); });
    const QImage emblem = report::emblem(c.settings);
    const bool a44 = card.article44;
    int page = 0;
    WalkSteps steps;
    steps.pageHead = [&] { b.print(pageHead(emblem, card, ++page)); };
    steps.termHeading = [&](const Karne4Course &e) { b.print(termHeading(e, a44)); };
    steps.courseLine = [&](const Karne4Course &e) { b.print(courseLine(e, a44)); };
    steps.termTotals = [&](const Karne4Gpa &g) { b.print(termTotals(g, a44)); };
    steps.pageBreak = [&] { b.endPage(); };
    walk(card, steps);
    return b.finish();
}

// Serves both as the title of the sheet and as the base of the file name in exportCard, so a
// change here changes both.
QString karne4Caption(const Karne4Card &card)
{
    return card.OGR_NUM.left(11) + QStringLiteral(" (") + rtrim(card.AD_SOY) + QStringLiteral(") KARNE DÖKÜMÜ");
}

// Takes the date as an argument and reads no clock, so the same card and date give the same sheet.
xlsx::Sheet TABLOKARNE(const Karne4Card &card, const QDate &today)
{
    SheetWriter w(card, today);
    w.setUp();
    WalkSteps steps;
    steps.pageHead = [&] { w.pageHead(); };
    steps.termHeading = [&](const Karne4Course &e) { w.termHeading(e); };
    steps.courseLine = [&](const Karne4Course &e) { w.courseLine(e); };
    steps.termTotals = [&](const Karne4Gpa &g) { w.termTotals(g); };
    steps.pageBreak = [&] { w.legendAndBreak(); };
    walk(card, steps);
    // w.s is a member of a local object, which a plain return would copy; std::move hands it over
    // instead.
    return std::move(w.s);
}

// The folder is checked before the sheet is built, so a missing folder costs no work. Failures are
// shown to the user here, and the caller only has to test the path for being empty.
QString exportCard(Context &c, const Karne4Card &card)
{
    const QString folder = c.settings.exportFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ui().message(textfile::missingFolderMessage(folder));
        return {};
    }
    const xlsx::Sheet sheet = TABLOKARNE(card, c.clock.today());
    const QString path = xlsx::freeFileName(folder, karne4Caption(card));
    QString error;
    if (!xlsx::write(sheet, path, &error)) {
        ui().message(error);
        return {};
    }
    // The file is already written at this point. If nothing opens it, the message gives its place
    // and the path is still answered as a success.
    if (!ui().openDocument(path))
        ui().message(QStringLiteral("Karne dosyası yazıldı: %1").arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace ogris::transcripts
