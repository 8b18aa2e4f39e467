// The pages of the diploma supplement: the outer and inner sides on A3 landscape (two A4
// pages side by side, positions in thousandths of an inch from the sheet's corner) and the
// A4 addition 4.3.B. The grading table and the diagram of the education system are drawn.

#include "graduation/supplement.h"

#include "report/images.h"
#include "report/pictures.h"

#include <QLineF>

namespace ogris::graduation {

using report::Band;
using report::Font;

namespace {

// In thousandths of an inch this is the width of an A4 page; x positions on the right page are
// written as kHalf plus a margin.
constexpr double kHalf = 8268;   // the left page's width on the A3 sheet
constexpr double kPageH = 11693; // the sheet's height

Font times(double pt, bool bold = false) { return Font(QStringLiteral("Times New Roman"), pt, bold); }

// A label in bold and its value beside it on one line.
// The outer side's values stand 2800 from the labels' left edge, so that the place and date
// of birth holds its 60 characters (4510 at Times 8).
constexpr double kValueX = 2800;

// The reference returned is the value's spec, not the label's, so whatever a caller chains on
// (chars, shrinkTo, box, wrap) leaves the label alone. Callers use it in the same statement,
// before another text goes into the band.
report::TextSpec &labelled(Band &b, double x, double y, double labelWidth, const QString &label, const QString &value,
                           double valueWidth, const QString &field, double pt = 8)
{
    // The label's box ends exactly where the value starts. With kValueX, a value on page 1 has
    // 7350 - 2800 = 4550 left, just enough for the 4510 of a full place and date of birth.
    b.text(x, y, label).font(times(pt, true)).box(labelWidth);
    return b.text(x + labelWidth, y, value).font(times(pt)).box(valueWidth).name(field);
}

// A wrapped paragraph in its box.
void paragraph(Band &b, double x, double y, double w, double h, const QString &text, const QString &field, double pt = 8)
{
    // No shrinkTo is set, unlike for many labelled values, so the box a caller passes must be high
    // enough for the longest text at this font size.
    b.text(x, y, text).font(times(pt)).box(w, h).wrap().name(field);
}

// A box of the diagram: its frame (line width 20, 40 when emphasised) and centred lines.
void diagramBox(Band &b, double x, double y, double w, double h, const QStringList &lines, bool emphasised, bool upright = false)
{
    b.frame(x, y, w, h, emphasised ? 40 : 20);
    // The text is turned by 270 degrees and anchored 60 above the bottom edge, so its box width
    // runs along the height of the frame: in a box 1170 high it has 1050, with 60 free at either
    // end.
    if (upright) {
        // Read upwards, centred in the box.
        b.text(x + w / 2 - 60, y + h - 60, lines.join(QLatin1Char(' '))).font(Font::arial(7, emphasised)).box(h - 120).rotate(270);
        return;
    }
    const double lineH = 130;
    // The lines are centred as one block: two lines in a box 420 high start (420 - 260) / 2 = 80
    // below its top edge. A fourth line there would need 520 and make the offset negative, above
    // the frame.
    double top = y + (h - lineH * lines.size()) / 2;
    for (const QString &l : lines) {
        b.text(x, top, l).font(Font::arial(7, emphasised)).box(w).center();
        top += lineH;
    }
}

// An arrow from one point to another with a small head.
void arrow(Band &b, QPointF from, QPointF to)
{
    b.line(from.x(), from.y(), to.x(), to.y(), 15);
    // The line runs from the tip back to the tail, so its angle points along the shaft. Each head
    // stroke starts at the tip and goes back 90 at 25 degrees to one side. angle() and fromPolar()
    // count angles the same way, so y growing downwards needs no correction.
    const QLineF l(to, from);
    for (int side : {-1, 1}) {
        QLineF head = QLineF::fromPolar(90, l.angle() + side * 25);
        head.translate(to);
        b.line(to.x(), to.y(), head.p2().x(), head.p2().y(), 15);
    }
}

// GENERAL STRUCTURE OF THE TURKISH EDUCATION SYSTEM, in the lower part of page 4.
void diagram(Band &b, double x0, double y0, Emphasis e)
{
    b.text(x0, y0, QStringLiteral("GENERAL STRUCTURE OF THE TURKISH EDUCATION SYSTEM")).font(Font::arial(8, true)).box(7600).center();
    // All boxes, arrows and the closing note are placed from here. With y0 = 6300 this is 6600,
    // and the last line of the note stands at 6600 + 4860 = 11460 on a sheet 11693 high, so the
    // diagram can hardly move down.
    const double top = y0 + 300;
    // Higher education.
    b.text(x0 + 150, top + 2300, QStringLiteral("HIGHER EDUCATION")).font(Font::arial(7, true)).box(2300).rotate(270);
    diagramBox(b, x0 + 500, top, 6900, 420, {QStringLiteral("Third Cycle (Doctorate Degree)"), QStringLiteral("(Ph.D. Programmes, Specialization in Medicine)")},
               e == Emphasis::ThirdCycle);
    diagramBox(b, x0 + 2300, top + 750, 2300, 420, {QStringLiteral("Second Cycle"), QStringLiteral("(Master's Degree)")}, e == Emphasis::SecondCycle);
    diagramBox(b, x0 + 2300, top + 1500, 2300, 420, {QStringLiteral("First Cycle"), QStringLiteral("(Bachelor's Degree)")}, e == Emphasis::FirstCycle);
    diagramBox(b, x0 + 500, top + 1500, 1500, 420, {QStringLiteral("Short Cycle"), QStringLiteral("(Associate's Degree)")}, e == Emphasis::ShortCycle);
    // These four columns reach from top + 750 to top + 1920, from the upper edge of the second
    // cycle box to the lower edge of the first cycle box, because such a programme covers both
    // levels. The second member is the emphasis that marks the column.
    const struct {
        const char *name;
        Emphasis e;
    } columns[] = {{"Dentistry", Emphasis::Dentistry}, {"Veterinary", Emphasis::None}, {"Pharmacy", Emphasis::None}, {"Medicine", Emphasis::Medicine}};
    double cx = x0 + 5000;
    for (const auto &col : columns) {
        // Veterinary and Pharmacy carry Emphasis::None. Without the first test both would be drawn
        // emphasised whenever the graduate's own emphasis is None.
        diagramBox(b, cx, top + 750, 500, 1170, {QString::fromLatin1(col.name)}, col.e != Emphasis::None && e == col.e, true);
        cx += 600;
    }
    // Secondary, primary and pre-school education.
    b.text(x0 + 150, top + 3000, QStringLiteral("Secondary")).font(Font::arial(7, true)).box(900);
    b.text(x0 + 150, top + 3130, QStringLiteral("Education")).font(Font::arial(7, true)).box(900);
    diagramBox(b, x0 + 1200, top + 2900, 2500, 380, {QStringLiteral("General High Schools")}, false);
    diagramBox(b, x0 + 4000, top + 2900, 3400, 380, {QStringLiteral("Vocational and Technical High Schools")}, false);
    diagramBox(b, x0 + 2800, top + 3650, 2500, 330, {QStringLiteral("Primary Education")}, false);
    diagramBox(b, x0 + 2800, top + 4300, 2500, 330, {QStringLiteral("Pre-school Education")}, false);
    // Arrows upwards.
    arrow(b, {x0 + 4050, top + 4300}, {x0 + 4050, top + 3980});
    // Arrow ends are plain numbers that repeat the box edges: this one leaves the top of Primary
    // Education (top + 3650) and meets the bottom of General High Schools (top + 2900 + 380 =
    // 3280). When a box is moved or resized, its arrows must be changed with it.
    arrow(b, {x0 + 3500, top + 3650}, {x0 + 2450, top + 3280});
    arrow(b, {x0 + 4600, top + 3650}, {x0 + 5700, top + 3280});
    arrow(b, {x0 + 2450, top + 2900}, {x0 + 1250, top + 1920});
    arrow(b, {x0 + 2450, top + 2900}, {x0 + 3450, top + 1920});
    arrow(b, {x0 + 5700, top + 2900}, {x0 + 3450, top + 1920});
    arrow(b, {x0 + 5700, top + 2900}, {x0 + 6200, top + 1920});
    arrow(b, {x0 + 3450, top + 1500}, {x0 + 3450, top + 1170});
    arrow(b, {x0 + 3450, top + 750}, {x0 + 3450, top + 420});
    // This is the direct way from a Bachelor's degree to a doctorate that the note below
    // describes. It starts at the right edge of the first cycle box and climbs through the gap
    // between the second cycle box (ends at x0 + 4600) and the Dentistry column (starts at x0 +
    // 5000).
    arrow(b, {x0 + 4600, top + 1600}, {x0 + 4900, top + 420});
    // The sentence is split by hand over two texts 110 apart and neither wraps, so a changed
    // wording must be divided again to fit 7600 on each line.
    b.text(x0, top + 4750,
           QStringLiteral("Since 2003, the Bachelor's degree holders whose performance at Bachelor's level is exceptionally high can enlist directly to"))
        .font(Font::arial(6.5)).box(7600);
    b.text(x0, top + 4860, QStringLiteral("the Doctoral level programmes")).font(Font::arial(6.5)).box(7600);
}

// The grading table of section 4.4, drawn.
void gradeTable(Band &b, double x, double y)
{
    // Row 0 is the heading and is printed bold. The number of rows, 11, is repeated in the loop
    // below and in printInnerSide(), which works out from it where section 4.5 begins; a row added
    // here needs both changed.
    static const char *rows[][5] = {
        {"Single Letter Grade", "Double Letter Grade", "Coefficient", "Grade", "Evaluation"},
        {"A+", "AA", "4.00", "90-100", "Excellent"},
        {"A", "BA", "3.50", "85-89", "Very Good"},
        {"B+", "BB", "3.00", "80-84", "Good"},
        {"B", "CB", "2.50", "75-79", "Satisfactory"},
        {"C+", "CC", "2.00", "70-74", "Sufficient"},
        {"C", "DC", "1.50", "60-69", "Fail"},
        {"D+", "DD", "1.00", "50-59", "Fail"},
        {"D", "ED", "0.50", "30-49", "Fail"},
        {"E+", "EE", "0.25", "01-29", "Fail"},
        {"E", "FE", "0.00", "DZ", "Not Attended"},
    };
    // The widths add up to 6700, so the table, placed 200 inside the right page's column, ends at
    // 6900 of the 7350 available.
    const double widths[] = {1500, 1500, 1100, 1100, 1500};
    // printInnerSide() holds the same 170 as a literal when it steps past the table.
    const double rowH = 170;
    double top = y;
    for (int r = 0; r < 11; ++r) {
        double left = x;
        for (int col = 0; col < 5; ++col) {
            b.frame(left, top, widths[col], rowH, 8);
            b.text(left, top + 25, QString::fromUtf8(rows[r][col])).font(Font::arial(6.5, r == 0)).box(widths[col]).center();
            left += widths[col];
        }
        top += rowH;
    }
}

// The six columns of a course table from `top`, within `height`; the code column left out
// when `withCodes` is false. The font shrinks so that every line fits.
void courseColumns(Band &b, double x, double top, double height, const CourseTable &t, bool withCodes, double ptMax = 7)
{
    // The number of lines comes from KODLAR even when the code column is not printed, so every row
    // needs an entry there. An empty table counts as one line, which keeps the divisor below above
    // zero.
    const int lines = qMax(1, t.size());
    // Each line gets height / lines, and 16.6 thousandths are reckoned per point of font. On the
    // inner side the height is 8123: 69 lines keep 7 pt, while 100 lines get 81.23 / 16.6 = about
    // 4.9 pt. There is no lower limit, so a very long table becomes very small.
    const double pt = qMin(ptMax, height / lines / 16.6);
    const Font f = times(pt);
    const QString nl = QStringLiteral("\n");
    // Each column is a single text, its entries joined by line breaks. Rows stay level across the
    // columns only because all six share the top, the font and the number of entries; a line break
    // inside an entry, or wrapping, would push the rest of that column down.
    if (withCodes)
        b.text(x, top, t.KODLAR.join(nl)).font(f).box(780, height).name(QStringLiteral("RPT:KODLAR"));
    // The title column keeps its place when the codes are left out, so the headings and the other
    // columns need no second set of positions.
    b.text(x + 800, top, t.ADLAR.join(nl)).font(f).box(3350, height).name(QStringLiteral("RPT:ADLAR"));
    b.text(x + 4200, top, t.DEGER.join(nl)).font(f).box(1000, height).name(QStringLiteral("RPT:DEGER"));
    b.text(x + 5250, top, t.KREDI.join(nl)).font(f).box(600, height).name(QStringLiteral("RPT:KREDI"));
    b.text(x + 5900, top, t.ECTS.join(nl)).font(f).box(600, height).name(QStringLiteral("RPT:ECTS"));
    b.text(x + 6550, top, t.NOTU.join(nl)).font(f).box(700, height).name(QStringLiteral("RPT:NOTU"));
}

// The x offsets (800, 4200, 5250, 5900, 6550) are the same as in courseColumns() and must change
// together with them. One-line headings stand at y + 65, halfway between the two lines of the
// others.
void courseHeadings(Band &b, double x, double y, bool withCodes, const QString &credits)
{
    const Font f = times(7.5, true);
    if (withCodes) {
        b.text(x, y, QStringLiteral("Course")).font(f).box(780);
        b.text(x, y + 130, QStringLiteral("Code")).font(f).box(780);
    }
    b.text(x + 800, y + 65, QStringLiteral("Course Title")).font(f).box(3350);
    b.text(x + 4200, y, QStringLiteral("Course")).font(f).box(1000);
    b.text(x + 4200, y + 130, QStringLiteral("Category")).font(f).box(1000);
    // An empty `credits` gives the two-line heading "National Credits" of the supplement; the
    // addition passes its own single word.
    if (credits.isEmpty()) {
        b.text(x + 5250, y, QStringLiteral("National")).font(f).box(640);
        b.text(x + 5250, y + 130, QStringLiteral("Credits")).font(f).box(640);
    } else {
        b.text(x + 5250, y + 65, credits).font(f).box(640);
    }
    b.text(x + 5900, y, QStringLiteral("ECTS")).font(f).box(600);
    b.text(x + 5900, y + 130, QStringLiteral("Credits")).font(f).box(600);
    b.text(x + 6550, y + 65, QStringLiteral("Grade")).font(f).box(700);
    // The rule lies 290 below the headings' top, and both callers start the columns at 340, which
    // leaves 50 between the rule and the first course.
    b.hline(x, y + 290, 7300, 10);
}

// Structure and subject are set before the band is printed, so that the side is filed under them.
// endPage() closes the sheet, so one call makes exactly one side.
void sheet(report::Builder &out, const Band &b, const QString &structure, const QString &subject)
{
    out.setStructure(structure);
    out.setSubject(subject);
    out.print(b);
    out.endPage();
}

} // namespace

// One band holds both pages, with y counted from the top of the sheet for each. Nothing here tests
// for a blank value, so a page without data still gets all its headings and fixed texts in the
// same places.
void printOuterSide(report::Builder &out, const SupplementPage &p, const SupplementPrint &print)
{
    Band b(kPageH - 1);
    // Page 4: the national higher-education system and the diagram.
    const double l = 400;
    b.text(l, 400, QStringLiteral("8. INFORMATION ON THE NATIONAL HIGHER EDUCATION SYSTEM")).font(times(9, true)).box(7500);
    // The box ends at 650 + 5600 = 6250, and the diagram starts at 6300; a longer text cannot be
    // given more height without moving the diagram.
    paragraph(b, l, 650, 7500, 5600, p.TEXT8, QStringLiteral("RPT:TEXT8"), 8);
    diagram(b, l, 6300, p.emphasis);

    // Page 1: letterhead, holder, qualification and its level.
    const double r = kHalf + 450;
    const double w = 7350;
    b.text(r, 350, QStringLiteral("BELORAN Üniversitesi")).font(times(14, true)).box(w).center();
    b.text(r, 620, QStringLiteral("Diploma Supplement")).font(times(12, true)).box(w).center();
    b.text(r, 880, print.address).font(times(7.5)).box(w).center().name(QStringLiteral("ADRES"));
    b.text(r, 1010, print.phone).font(times(7.5)).box(w).center().name(QStringLiteral("TELEFON"));
    b.text(r, 1140, print.web).font(times(7.5)).box(w).center().name(QStringLiteral("WEB"));
    labelled(b, r + 4900, 350, 1100, QStringLiteral("Diploma Number:"), p.DIPNO, 1400, QStringLiteral("RPT:DIPNO"), 7.5).chars(20).shrinkTo(5);
    labelled(b, r + 4900, 490, 1100, QStringLiteral("Diploma Date:"), report::dateText(p.DIPTAR), 1400, QStringLiteral("RPT:DIPTAR"), 7.5);
    paragraph(b, r, 1400, w, 1450, p.AMAC, QStringLiteral("RPT:AMAC"), 8);

    // From here y is the running position on page 1. Both lambdas capture it by reference and move
    // it on, as do the texts printed directly between them, so the order of the statements is the
    // order on paper and an inserted line shifts all that follows.
    double y = 2950;
    const double step = 190;
    auto heading = [&](const QString &t) {
        b.text(r, y, t).font(times(8.5, true)).box(w);
        y += step + 40;
    };
    // A wider label takes its width from the value, which keeps the right edge at r + w: with lw =
    // 3900 the value has 3450. The spec already holds its position when y moves on, so callers can
    // still chain on the result.
    auto line = [&](const QString &label, const QString &value, const QString &field, double lw = kValueX) -> report::TextSpec & {
        report::TextSpec &t = labelled(b, r, y, lw, label, value, w - lw, field);
        y += step;
        return t;
    };
    heading(QStringLiteral("1. INFORMATION IDENTIFYING THE HOLDER OF QUALIFICATION"));
    line(QStringLiteral("1.1. Family name(s):"), p.OGRSOY, QStringLiteral("RPT:OGRSOY")).chars(25);
    line(QStringLiteral("1.2. Given name(s):"), p.OGRADI, QStringLiteral("RPT:OGRADI")).chars(25);
    line(QStringLiteral("1.3. Place and date of birth:"), p.DOGYERAD, QStringLiteral("RPT:DOGYERAD")).chars(60).shrinkTo(6);
    line(QStringLiteral("1.4. Student identification number:"), p.OGRNO, QStringLiteral("RPT:OGRNO"));
    y += 150;
    heading(QStringLiteral("2. INFORMATION IDENTIFYING THE QUALIFICATION"));
    // The qualification, the remark and the field of study (80 characters each) print on
    // their line when they fit it, else smaller on two lines of it, between words.
    line(QStringLiteral("2.1. Name of the qualification:"), p.UNVAN, QStringLiteral("RPT:UNVAN")).box(w - kValueX, step).wrap().chars(80).shrinkTo(5);
    // The remark has no label, so it is placed by hand under the qualification's value and y is
    // advanced separately. Its line stays reserved when the remark is blank, and the sections
    // below do not move.
    b.text(r + kValueX, y, p.DIGER).font(times(8)).box(w - kValueX, step).wrap().chars(80).shrinkTo(5).name(QStringLiteral("RPT:DIGER"));
    y += step;
    // The new box repeats the width left beside a 3300 label and adds a height of one step, which
    // confines the wrapped lines to this row. The two 3300s and the label width must agree.
    line(QStringLiteral("2.2. Main field(s) of study for the qualification:"), p.BOLADI2, QStringLiteral("RPT:BOLADI2"), 3300).box(w - 3300, step).wrap().chars(80).shrinkTo(5);
    b.text(r, y, QStringLiteral("2.3. Name and status of awarding institution:")).font(times(8, true)).box(w);
    y += step;
    b.text(r + 400, y, QStringLiteral("BELORAN Üniversitesi, Devlet Üniversitesi")).font(times(8)).box(w - 400);
    y += step;
    b.text(r + 400, y, QStringLiteral("BELORAN University, State University")).font(times(8)).box(w - 400);
    y += step;
    line(QStringLiteral("2.4. Name and status of institution administering studies:"), QStringLiteral("Same as 2.3"), QString(), 3900);
    line(QStringLiteral("2.5. Language(s) of instruction / examination"), QStringLiteral("Turkish"), QString(), 3900);
    y += 150;
    heading(QStringLiteral("3. INFORMATION ON THE LEVEL OF QUALIFICATION"));
    line(QStringLiteral("3.1. Level of qualification:"), p.OGRDER, QStringLiteral("RPT:OGRDER")).chars(60).shrinkTo(5);
    b.text(r, y, QStringLiteral("3.2. Official lenght of the program:")).font(times(8, true)).box(2900);
    paragraph(b, r + 2900, y, w - 2900, 380, p.BOLSURE, QStringLiteral("RPT:BOLSURE"));
    y += 420;
    b.text(r, y, QStringLiteral("3.3.  Access requirement(s):")).font(times(8, true)).box(2900);
    // Section 3.3 starts at 6830 and its box ends at 8130, so page 1 still has room below for a
    // higher paragraph.
    paragraph(b, r + 2900, y, w - 2900, 1300, p.TEXT13, QStringLiteral("RPT:TEXT13"));

    sheet(out, b, QStringLiteral("DOKUM1"), p.subject);
}

// The band changes three things on this side: Medical drops the course codes, Master and Doctorate
// add the note on the grade G, and Medical and Dental have their own wording of the capacity line.
void printInnerSide(report::Builder &out, const SupplementPage &p, const SupplementPrint &print)
{
    Band b(kPageH - 1);
    const bool medical = p.band == InnerBand::Medical;
    // Page 2: programme and courses.
    const double l = 400;
    const double w = 7450;
    b.text(l, 400, QStringLiteral("4. INFORMATION ON THE CONTENTS AND RESULTS GAINED")).font(times(9, true)).box(w);
    labelled(b, l, 650, 1300, QStringLiteral("4.1. Mode of study:"), p.INGPROGTURU, w - 1300, QStringLiteral("RPT:INGPROGTURU")).chars(40);
    b.text(l, 850, QStringLiteral("4.2. Program requirements:")).font(times(8, true)).box(w);
    paragraph(b, l + 200, 1000, w - 200, 560, p.BOLAMAC, QStringLiteral("RPT:BOLAMAC"));
    b.text(l + 200, 1580, QStringLiteral("Objectives:")).font(times(8, true)).box(w);
    paragraph(b, l + 200, 1720, w - 200, 900, p.INGBOLAMAC, QStringLiteral("RPT:INGBOLAMAC"));
    b.text(l, 2680, QStringLiteral("4.3. Program details and the individual grades/marks/credits obtained:")).font(times(8, true)).box(w);
    courseHeadings(b, l, 2880, !medical, QString());
    courseColumns(b, l, 3220, kPageH - 3220 - 350, p.courses, !medical);

    // Page 3: grading, function, additional information, certification.
    const double r = kHalf + 450;
    const double rw = 7350;
    b.text(r, 400, QStringLiteral("4.4. Grading scheme and grades:")).font(times(8, true)).box(rw);
    paragraph(b, r + 200, 560, rw - 200, 800, p.TACIKLAMA, QStringLiteral("RPT:TACIKLAMA"));
    gradeTable(b, r + 200, 1420);
    // This steps past the grading table: 1420 + 11 * 170 + 80 = 3370. The rest of page 3 is placed
    // relative to y, so a table of another height must be reflected here or section 4.5 would
    // print over it.
    double y = 1420 + 11 * 170 + 80;
    // The note moves everything below it down by 180; section 4.5 then starts at 3670 instead of
    // 3490.
    if (p.band == InnerBand::Master || p.band == InnerBand::Doctorate) {
        b.text(r + 200, y, QStringLiteral("G* : The grade G is given to successful studens, taking  \"non-grading courses.\""))
            .font(times(7.5)).box(rw - 200);
        y += 180;
    }
    y += 120;
    b.text(r, y, QStringLiteral("4.5. Overal classification of the qualifition:")).font(times(8, true)).box(rw);
    y += 190;
    // The average and the final grade are taken from the course table's YAZ and YAZ1, so they
    // belong to the same calculation as the rows on page 2. The box is as high as the step to the
    // next line, so a long text has to shrink rather than run into it.
    labelled(b, r + 200, y, 2400, QStringLiteral("Cumulative grade point average:"), p.courses.YAZ, 2500, QStringLiteral("RPT:YAZ")).box(2500, 190).wrap().chars(40).shrinkTo(5);
    y += 190;
    labelled(b, r + 200, y, 2400, QStringLiteral("Final grade of the degree:"), p.courses.YAZ1, 2500, QStringLiteral("RPT:YAZ1")).box(2500, 190).wrap().chars(40).shrinkTo(5);
    y += 330;
    b.text(r, y, QStringLiteral("5. INFORMATION ON THE FUNCTION OF THE QUALIFICATION")).font(times(8.5, true)).box(rw);
    y += 220;
    b.text(r, y, QStringLiteral("5.1. Access to further study:")).font(times(8, true)).box(2300);
    paragraph(b, r + 2300, y, rw - 2300, 380, p.TEXT9, QStringLiteral("RPT:TEXT9"));
    y += 400;
    b.text(r, y, QStringLiteral("5.2. Professional status conferred:")).font(times(8, true)).box(2300);
    paragraph(b, r + 2300, y, rw - 2300, 380, p.TEXT12, QStringLiteral("RPT:TEXT12"));
    y += 480;
    b.text(r, y, QStringLiteral("6. ADDITIONAL INFORMATION")).font(times(8.5, true)).box(rw);
    y += 220;
    b.text(r, y, QStringLiteral("6.1. Additional information:")).font(times(8, true)).box(1850);
    // The unit's English name with " web site:" (100) takes a second, smaller line when long.
    b.text(r + 1850, y, p.BIRADI1).font(times(8)).box(3150, 210).wrap().shrinkTo(5).chars(100).name(QStringLiteral("RPT:BIRADI1"));
    // The address starts at r + 5000, where the box of the unit's name ends (1850 + 3150), so that
    // both read as one line.
    b.text(r + 5000, y, p.WEBADR).font(times(8)).box(rw - 5000).name(QStringLiteral("RPT:WEBADR"));
    y += 220;
    b.text(r, y, QStringLiteral("6.2. Further information sources:")).font(times(8, true)).box(rw);
    y += 190;
    // Labels and print.sources are matched by position, so the two lists must keep the same order.
    const QStringList labels = {QStringLiteral("University web site:"), QStringLiteral("Online University Catalogue:"),
                                QStringLiteral("The Council of Higher Education web site:"), QStringLiteral("The Turkish ENIC-NARIC web site:"),
                                QStringLiteral("European Commission:")};
    for (int i = 0; i < labels.size(); ++i) {
        b.text(r + 200, y, labels[i]).font(times(8)).box(3000);
        // value(i) answers an empty string past the end of the list, so a shorter list of sources
        // leaves blanks beside the labels instead of failing.
        b.text(r + 3200, y, print.sources.value(i)).font(times(8)).box(rw - 3200).name(QStringLiteral("KAYNAK"));
        y += 170;
    }
    y += 200;
    b.text(r, y, QStringLiteral("7. CERTIFICATION OF THE SUPPLEMENT")).font(times(8.5, true)).box(rw);
    y += 220;
    labelled(b, r, y, 900, QStringLiteral("7.1. Date:"), report::dateText(p.DIPTAR), 1500, QStringLiteral("RPT:DIPTAR"));
    const double signatureTop = y;
    y += 300;
    b.text(r, y, QStringLiteral("7.2. Name and signature:")).font(times(8, true)).box(3000);
    y += 300;
    b.text(r, y,
           p.band == InnerBand::Medical || p.band == InnerBand::Dental ? QStringLiteral("7.3. Capacity:Registrar of BELORAN University")
                                                                       : QStringLiteral("7.3. Capacity: Registrar of BELORAN University"))
        .font(times(8, true)).box(4200).name(QStringLiteral("KAPASITE"));
    y += 300;
    b.text(r, y, QStringLiteral("7.4.  Official stamp or seal:")).font(times(8, true)).box(3000);
    // Without a signature image the supplement is still printed, with the space left empty.
    if (!print.signature.isNull())
        b.image(r + 4300, signatureTop, 2900, 1600, print.signature);

    sheet(out, b, QStringLiteral("DOKUM"), p.subject);
}

// The addition is an A4 page of its own, so its positions count from that page's corner and kHalf
// plays no part.
void printAddition(report::Builder &out, const AdditionPage &p)
{
    Band b(kPageH - 1);
    const double x = 400, w = 7450;
    // The holder box.
    b.frame(x, 400, w, 1500, 15);
    b.text(x, 480, QStringLiteral("BELORAN Üniversitesi")).font(times(12, true)).box(w).center();
    b.text(x, 720, QStringLiteral("This is an addition of the Diploma Supplement")).font(times(10, true)).box(w).center();
    // The holder's lines show their characters whole: the names (25 each) at 7 pt, the
    // place and date of birth (60) on up to three lines and the qualification (80) on up
    // to two, broken between words; the number stands under the place of birth.
    const double line = report::Builder::textHeight(times(8), QStringLiteral("Ğ"), 0);
    // size(7) applies to the value only; the label keeps the 8 pt set in labelled().
    labelled(b, x + 150, 1050, 1300, QStringLiteral("Family name(s):"), p.OGRSOY, 2200, QStringLiteral("RPT:OGRSOY")).size(7).chars(25);
    labelled(b, x + 150, 1250, 1300, QStringLiteral("Given name(s):"), p.OGRADI, 2200, QStringLiteral("RPT:OGRADI")).size(7).chars(25);
    // The height is given in measured text lines, so that the box holds two whole lines at 8 pt.
    // It starts at 1620 and the holder box ends at 1900, which leaves 280 for both.
    labelled(b, x + 150, 1620, 1700, QStringLiteral("Name of the qualification:"), p.UNVAN, 5500, QStringLiteral("RPT:UNVAN"))
        .box(5500, 2 * line).wrap().chars(80);
    // Three lines from 1050 must end before the student number at 1450, so one line may take at
    // most 133.
    labelled(b, x + 3750, 1050, 1500, QStringLiteral("Place and date of birth:"), p.DOGYERAD, 2150, QStringLiteral("RPT:DOGYERAD"))
        .box(2150, 3 * line).wrap().chars(60);
    labelled(b, x + 3750, 1450, 2000, QStringLiteral("Student identification number:"), p.OGRNO, 1650, QStringLiteral("RPT:OGRNO")).chars(11);
    // The lower box: the three descriptions, the note and the minor-programme courses.
    b.frame(x, 2000, w, kPageH - 2000 - 400, 15);
    b.text(x + 150, 2100, QStringLiteral("4.3. B. The Description of the section 4.3.B. of The Diploma Supplement")).font(times(9, true)).box(w - 300);
    const QStringList descriptions = {
        QStringLiteral("4.3.B/1.: The information below shows the courses which the student has taken for his or her minor programme. "),
        QStringLiteral("4.3.B/2.: The information below shows the courses which the student has taken as part of the foreign student exchange programme."),
        QStringLiteral("4.3.B/3.: The information below sh/ows the courses which are not accepted as being of equivalent value in the case of vertically transferred student."),
    };
    double y = 2350;
    for (const QString &d : descriptions) {
        b.text(x + 150, y, d).font(times(8)).box(w - 300, 300).wrap();
        y += 320;
    }
    b.text(x + 150, y, QStringLiteral("* Mark the options which are appropriate fort he student.")).font(times(8, true)).box(w - 300);
    y += 300;
    // The table is 7300 wide and the frame 7450, so an indent of 75 centres it.
    courseHeadings(b, x + 75, y, true, QStringLiteral("Credits"));
    // With y = 3610 the columns start at 3950 and have 7243, enough for 62 lines at 7 pt. They end
    // at 11193, 100 above the lower edge of the frame.
    courseColumns(b, x + 75, y + 340, kPageH - y - 340 - 500, p.courses, true);

    // Unlike sheet(), this sets no structure; the page goes under the one the builder has at that
    // moment.
    out.setSubject(p.OGRNO);
    out.print(b);
    out.endPage();
}

} // namespace ogris::graduation
