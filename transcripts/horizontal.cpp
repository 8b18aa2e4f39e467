/*
 * Turns a student's course list into years of two semesters side by side and prints them on
 * landscape paper, as a Turkish graduate sheet or one of two English sheets. layOutWith() sorts
 * the courses by year and column, writes the cell texts and adds up credits and averages;
 * PairPrinter then prints the result line by line and decides the page breaks. A single sheet goes
 * through setUpHorizontal() and printPairs(), a run over many students through HorizontalRun,
 * which keeps its bands and texts between students. The page header must be set up before
 * printing, and the identity must be in place before a student's first page begins.
 */
#include "transcripts/horizontal.h"

#include "grading/average.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ogris::transcripts {

namespace {

using report::Band;
using report::Font;

// Layout in thousandths of an inch on landscape paper: two columns of 5400 side by side.
constexpr double width = 10800, half = 5400;

// Whatever is not the Turkish graduate sheet counts as English, so a new sheet kind would take
// English texts, the Times font and the English closing lines unless this test changes.
bool english(HorizontalSheet s) { return s != HorizontalSheet::GraduateTurkish; }

// The font also decides text heights: CourseRowBand measures its line height with it, so a change
// here moves the line breaks of wrapped names and the page breaks.
Font font(HorizontalSheet s, double pt, bool bold = false)
{
    return english(s) ? Font::times(pt, bold) : Font::arial(pt, bold);
}

// The columns of one half: left edge and width of each, in the order printed.
struct Column {
    // title2 is a second heading line and stays empty for a title of one line.
    QString title, title2, field; // field without the right column's suffix
    // x counts from the left edge of the half, not of the page; the printing code adds 0 or 5400.
    double x, w;
    // Right alignment applies to the heading and to the cells below it.
    bool right = false;
};

// The order of the entries is the order of the texts in a course line, because the placeholders
// and the filled texts both follow it. Each set must end within its half of 5400: the last columns
// end at 5380, 5380 and 5370. The field names also select the cell value and the position of the
// credit total, so renaming one here means changing cellValue() and the lookups by field.
QList<Column> makeColumns(HorizontalSheet s)
{
    switch (s) {
    case HorizontalSheet::GraduateTurkish:
        return {{QStringLiteral("Ders"), {}, QStringLiteral("RPT:DERSKOD"), 0, 620},
                {QStringLiteral("Adı"), {}, QStringLiteral("RPT:DERSAD"), 650, 2800},
                {QStringLiteral("Kredi"), {}, QStringLiteral("RPT:DERSKRE"), 3480, 500, true},
                {QStringLiteral("Notu"), {}, QStringLiteral("RPT:NUMBASNOT"), 4030, 700, true},
                {QStringLiteral("Sonuç"), {}, QStringLiteral("RPT:SONUC"), 4780, 600}};
    case HorizontalSheet::StudentEnglish:
        return {{QStringLiteral("Course"), {}, QStringLiteral("RPT:DERSKOD"), 0, 620},
                {QStringLiteral("Course Name"), {}, QStringLiteral("RPT:DERSAD"), 650, 2700},
                {QStringLiteral("Credit"), {}, QStringLiteral("RPT:DERSKRE"), 3380, 480, true},
                {QStringLiteral("Grade"), {}, QStringLiteral("RPT:NUMBASNOT"), 3920, 800},
                {QStringLiteral("Result"), {}, QStringLiteral("RPT:SONUC"), 4760, 620}};
    case HorizontalSheet::GraduateEnglish:
        return {{QStringLiteral("Code"), {}, QStringLiteral("RPT:DERSKOD"), 0, 620},
                {QStringLiteral("Course Name"), {}, QStringLiteral("RPT:DERSAD"), 650, 2350},
                {QStringLiteral("Course"), QStringLiteral("Category"), QStringLiteral("RPT:DERSTIPI"), 3030, 620},
                {QStringLiteral("Credit"), {}, QStringLiteral("RPT:DERSKRE"), 3680, 450, true},
                {QStringLiteral("Grade"), {}, QStringLiteral("RPT:NUMBASNOT"), 4180, 750},
                {QStringLiteral("ECTS"), QStringLiteral("Credit"), QStringLiteral("RPT:ECTS"), 4950, 420, true}};
    }
    return {};
}

// The columns of a sheet, made once: every course line of a run prints them.
const QList<Column> &columns(HorizontalSheet s)
{
    // The positions in this array must match the indexes returned below.
    static const QList<Column> sheets[] = {makeColumns(HorizontalSheet::GraduateTurkish), makeColumns(HorizontalSheet::StudentEnglish),
                                           makeColumns(HorizontalSheet::GraduateEnglish)};
    switch (s) {
    case HorizontalSheet::GraduateTurkish: return sheets[0];
    case HorizontalSheet::StudentEnglish: return sheets[1];
    case HorizontalSheet::GraduateEnglish: break;
    }
    return sheets[2];
}

// The field names of the right column's cells ("RPT:DERSKOD1"), made once.
const QString &rightField(const QString &field)
{
    // The three sheets share many fields; inserting one again only writes the same name over
    // itself.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> n;
        for (HorizontalSheet s : {HorizontalSheet::GraduateTurkish, HorizontalSheet::StudentEnglish, HorizontalSheet::GraduateEnglish})
            for (const Column &c : makeColumns(s))
                n.insert(c.field, c.field + QStringLiteral("1"));
        return n;
    }();
    // The field must come from makeColumns(), as the result of the lookup is used without a test
    // for a missing key.
    return *names.constFind(field);
}

// Which value of a cell a column shows.
enum class CellValue { Code, Name, Credit, Mark, Result, Category, Ects, None };

// Field names are compared once, when CourseRowBand is made; after that each printed line switches
// on the enumeration instead of comparing strings for every cell.
CellValue cellValue(const QString &field)
{
    if (field == u"RPT:DERSKOD")
        return CellValue::Code;
    if (field == u"RPT:DERSAD")
        return CellValue::Name;
    if (field == u"RPT:DERSKRE")
        return CellValue::Credit;
    if (field == u"RPT:NUMBASNOT")
        return CellValue::Mark;
    if (field == u"RPT:SONUC")
        return CellValue::Result;
    if (field == u"RPT:DERSTIPI")
        return CellValue::Category;
    if (field == u"RPT:ECTS")
        return CellValue::Ects;
    return CellValue::None;
}

QString cellText(const PairCell &c, CellValue v)
{
    switch (v) {
    case CellValue::Code: return c.DERSKOD;
    case CellValue::Name: return c.DERSAD;
    case CellValue::Credit: return c.DERSKRE;
    case CellValue::Mark: return c.NUMBASNOT;
    case CellValue::Result: return c.SONUC;
    // The category is cut to 8 characters to suit its narrow column of 620.
    case CellValue::Category: return c.DERSTIPI.left(8);
    case CellValue::Ects: return c.ECTS;
    case CellValue::None: break;
    }
    return {};
}

Band pairHeading(HorizontalSheet s, const CoursePair &p)
{
    const bool two = s == HorizontalSheet::GraduateEnglish;
    // The graduates' English sheet has second title lines at 380 and needs the greater height; the
    // rule below the titles lies 10 above the bottom of the band in both cases.
    Band b(two ? 560 : 430);
    b.keepWithNext();
    b.newPageBefore(p.newPage);
    // 11 characters are just enough for "PREPARATION"; the Turkish texts need fewer.
    b.text(0, 20, p.DONBUL).font(font(s, 9, true)).box(1400).chars(english(s) ? 11 : 10).name(QStringLiteral("RPT:DONBUL"));
    // 10 characters hold "1.SEMESTER" exactly. For the preparatory year this text is blank.
    b.text(1500, 20, p.left.YYAZ).font(font(s, 9, true)).box(1500).chars(10).name(QStringLiteral("RPT:YYAZ1"));
    b.text(half + 1500, 20, p.right.YYAZ).font(font(s, 9, true)).box(1500).chars(10).name(QStringLiteral("RPT:YYAZ2"));
    for (int side = 0; side < 2; ++side) {
        const double x0 = side * half;
        for (const Column &c : columns(s)) {
            auto &t = b.text(x0 + c.x, 230, c.title).font(font(s, 8, true)).box(c.w);
            if (c.right)
                t.right();
            if (!c.title2.isEmpty()) {
                auto &t2 = b.text(x0 + c.x, 380, c.title2).font(font(s, 8, true)).box(c.w);
                if (c.right)
                    t2.right();
            }
        }
    }
    b.hline(0, two ? 550 : 420, width);
    return b;
}

// The course line of the sheet, made once for a run: each line prints its own texts. On
// the graduates' English sheet a course name its column does not hold on one line goes on
// under itself, broken between words, and the line grows: a band is made once for each
// height met.
struct CourseRowBand {
    static constexpr double oneLine = 160;
    HorizontalSheet sheet;
    bool wraps;
    Font nameFont;
    double nameWidth = 0, lineHeight = 0;
    // A name of n lines has its band at index n - 1. Entries stay null until a line of that height
    // is first met.
    std::vector<std::shared_ptr<const Band>> bands; // by the lines of the longer name, from one
    std::vector<CellValue> values[2]; // of the left and right column's texts, in their order
    std::vector<QString> texts;       // the line being printed

    // The width of the name column is taken from the sheet's own columns, since lines() must
    // measure a name at the width at which it will be printed.
    explicit CourseRowBand(HorizontalSheet s) : sheet(s), wraps(s == HorizontalSheet::GraduateEnglish), nameFont(font(s, 8))
    {
        for (int side = 0; side < 2; ++side)
            for (const Column &c : columns(s)) {
                values[side].push_back(cellValue(c.field));
                if (c.field == u"RPT:DERSAD")
                    nameWidth = c.w;
            }
        // The height of one text line, measured on a capital with a mark above it. lines() divides
        // by it and make() adds it for each further line.
        lineHeight = report::Builder::textHeight(nameFont, QStringLiteral("Ğ"), 0);
    }
    std::shared_ptr<const Band> make(int lines) const
    {
        // Three lines, for instance, give 160 plus twice the line height. The first line keeps the
        // fixed 160, so sheets that do not wrap have course lines of equal height.
        Band b(oneLine + (lines - 1) * lineHeight);
        for (int side = 0; side < 2; ++side) {
            for (const Column &c : columns(sheet)) {
                // The texts are empty placeholders: fill() supplies the real ones in the same
                // order, left half first. Changing the order of these loops means changing fill()
                // as well.
                auto &t = b.text(side * half + c.x, 0, QString()).font(font(sheet, 8)).box(c.w).name(side ? rightField(c.field) : c.field);
                if (c.right)
                    t.right();
                // The course name holds 40 characters: a long one prints smaller, down to the
                // size at which its column holds them, or goes on under itself.
                if (c.field == u"RPT:DERSAD") {
                    t.chars(40).shrinkTo(sheet == HorizontalSheet::GraduateTurkish ? 6 : 5);
                    if (wraps)
                        t.wrap();
                }
            }
        }
        return std::make_shared<const Band>(std::move(b));
    }
    int lines(const PairCell *cell) const
    {
        // One line is the answer for sheets that do not wrap, for the missing side of a line and
        // for an empty name. The test of lineHeight also keeps the division below from dividing by
        // zero.
        if (!wraps || !cell || cell->DERSAD.isEmpty() || lineHeight <= 0)
            return 1;
        // The wrapped height is divided by that of one line and rounded, so small differences in
        // measuring do no harm: a ratio of 1.9 or 2.1 gives 2 lines.
        return std::max(1, qRound(report::Builder::textHeight(nameFont, cell->DERSAD, nameWidth) / lineHeight));
    }
    // The band of a line of these two cells (either may be missing).
    const std::shared_ptr<const Band> &band(const PairCell *left, const PairCell *right)
    {
        // The longer of the two names sets the height for both sides, which keeps left and right
        // courses level.
        const int n = std::max(lines(left), lines(right));
        if (int(bands.size()) < n)
            bands.resize(n);
        if (!bands[n - 1])
            bands[n - 1] = make(n);
        // The reference points into the vector and holds only until a later call makes the vector
        // grow for a longer name.
        return bands[n - 1];
    }
    double height(const PairCell *left, const PairCell *right) { return band(left, right)->heightThou(); }
    // Returns a view of the member texts, so the line must be printed before fill() is called
    // again.
    std::span<const QString> fill(const PairCell *left, const PairCell *right)
    {
        static const PairCell none;
        texts.clear();
        for (int side = 0; side < 2; ++side) {
            const PairCell *cell = side ? right : left;
            // A missing side is filled from a default cell. It still supplies its full number of
            // texts, without which the texts would no longer match the placeholders of the band.
            if (!cell)
                cell = &none;
            for (CellValue v : values[side])
                texts.push_back(cellText(*cell, v));
        }
        return texts;
    }
};

// The totals of a year's two columns, made once for a run like the course line: per column
// the label, the credits and the average.
struct PairTotalsBand {
    std::shared_ptr<const Band> band;
    QString label;

    explicit PairTotalsBand(HorizontalSheet s)
    {
        Band b(260);
        b.hline(0, 10, width);
        // The label is kept beside the band because printRow() is given a text for each
        // placeholder, the fixed label included.
        label = english(s) ? QStringLiteral("GPA:") : QStringLiteral("Yarıyıl Toplamları ve Ortalaması :");
        const QList<Column> &cols = columns(s);
        // Each sheet must have a credit column, as the result is used without a test. The total
        // stands exactly under the credits and the average starts 80 to the right of that column,
        // at 4060 on the Turkish sheet (3480 + 500 + 80).
        const Column &credit = *std::find_if(cols.begin(), cols.end(), [](const Column &c) { return c.field == u"RPT:DERSKRE"; });
        for (int side = 0; side < 2; ++side) {
            const double x0 = side * half;
            const QString n = QString::number(side + 1);
            b.text(x0 + 650, 50, label).font(font(s, 8, true)).box(2700);
            b.text(x0 + credit.x, 50, QString()).font(font(s, 8, true)).box(credit.w).right().name(QStringLiteral("KRETOP") + n);
            b.text(x0 + credit.x + credit.w + 80, 50, QString()).font(font(s, 8, true)).box(900).name(QStringLiteral("YYORT") + n);
        }
        band = std::make_shared<const Band>(std::move(b));
    }
};

// The internship text prints on the Turkish sheet alone; the English branch returns before it and
// needs less height. The heights matter to PairPrinter, which reserves this room together with the
// last course line.
Band closing(HorizontalSheet s, const PairedTranscript &t, const QString &internship, const QString &honours)
{
    Band b(english(s) ? 500 : 780);
    b.hline(0, 10, width);
    if (english(s)) {
        b.text(650, 60, QStringLiteral("CGPA:")).font(font(s, 9, true)).box(1000);
        b.text(1700, 60, report::picture(t.GENYYORT, u"n10.2")).font(font(s, 9, true)).box(900).name(QStringLiteral("GENYYORT"));
        b.text(650, 280, honours).font(font(s, 9, true)).box(5000).chars(50).shrinkTo(7.5).name(QStringLiteral("RPT:YAZI"));
        return b;
    }
    b.text(650, 60, QStringLiteral("Genel Ağırlıklı Not Ortalaması :")).font(font(s, 9, true)).box(2800);
    b.text(3500, 60, report::picture(t.GENYYORT, u"n10.2")).font(font(s, 9, true)).box(900).name(QStringLiteral("GENYYORT"));
    b.text(0, 300, internship).font(font(s, 9)).box(6000).chars(60).shrinkTo(8.5).name(QStringLiteral("RPT:ABDADI"));
    b.text(0, 520, honours).font(font(s, 9, true)).box(5000).chars(50).shrinkTo(8.5).name(QStringLiteral("RPT:YAZI"));
    return b;
}

// PairPrinter prints this band after the closing lines of the English sheets only. Its texts
// depend on nothing but the sheet and the day, so one band serves a whole run.
Band signatures(HorizontalSheet s, const QDate &today)
{
    Band b(400);
    b.text(0, 120, QStringLiteral("Preparatory")).font(font(s, 9, true)).box(2000);
    b.text(4000, 120, QStringLiteral("Approval")).font(font(s, 9, true)).box(2000);
    b.text(8000, 120, QStringLiteral("Date")).font(font(s, 9, true)).box(600);
    b.text(8650, 120, report::dateText(today)).font(font(s, 9)).box(1200).name(QStringLiteral("RPT:GUNTAR"));
    return b;
}

// The page number at the top right of the English sheets.
void pageNumber(Band &b, HorizontalSheet s, int page)
{
    b.text(width - 1200, 0, QStringLiteral("Page")).font(font(s, 8)).box(500);
    b.text(width - 650, 0, QString::number(page)).font(font(s, 8)).box(600).name(QStringLiteral("RPT:SAYFA"));
}

// The page header; without the page number of the English sheets for page 0.
Band header(HorizontalSheet s, const QImage &emblem, const HorizontalIdentity &id, int page)
{
    // The height must cover what is drawn below: the Turkish header ends with a rule at 1740, the
    // English one with a frame from 900 to 2020. A row added to either needs more height, which
    // leaves less room for course lines.
    Band b(english(s) ? 2100 : 1750);
    auto label = [&](double x, double y, const QString &text, double w) { b.text(x, y, text).font(font(s, 8, true)).box(w); };
    // Returns the text's settings by reference so that the caller can add a character limit or a
    // smallest size.
    auto value = [&](double x, double y, const QString &text, const QString &field, double w) -> report::TextSpec & {
        return b.text(x, y, text).font(font(s, 8)).box(w).name(field);
    };
    b.image(0, 0, 750, 750, emblem);
    if (!english(s)) {
        b.text(0, 0, QStringLiteral("T.C.")).font(font(s, 12, true)).box(width).center();
        b.text(0, 220, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(font(s, 12, true)).box(width).center();
        b.text(0, 460, QStringLiteral("Öğrenci Not Çizelgesi")).font(font(s, 12, true)).box(width).center();
        // Row n of the identity lines stands at 900 + n * 200, with one block at each half's left
        // edge.
        const double l = 0, r = 5400, y0 = 900, step = 200;
        label(l, y0, QStringLiteral("Adı ve Soyadı"), 1300);
        value(l + 1350, y0, id.AD, QStringLiteral("RPT:OGRADI"), 1300).chars(14);
        value(l + 2700, y0, id.SOYAD, QStringLiteral("RPT:OGRSOY"), 1500).chars(16);
        label(r, y0, QStringLiteral("Fakülte/Y.Okul"), 1300);
        value(r + 1350, y0, id.BIRADI, QStringLiteral("RPT:BIRADI"), 3900).chars(40).shrinkTo(7);
        label(l, y0 + step, QStringLiteral("Numarası"), 1300);
        value(l + 1350, y0 + step, id.OGRNO, QStringLiteral("RPT:OGRNO"), 1300);
        label(r, y0 + step, QStringLiteral("Bölüm/Program"), 1300);
        value(r + 1350, y0 + step, id.BOLADI, QStringLiteral("RPT:BOLADI"), 3900).chars(40).shrinkTo(7);
        label(l, y0 + 2 * step, QStringLiteral("Doğ.Yeri/Yılı"), 1300);
        value(l + 1350, y0 + 2 * step, id.DOGYERAD, QStringLiteral("RPT:DOGYERAD"), 1400).chars(15);
        value(l + 2800, y0 + 2 * step, id.DOGYIL, QStringLiteral("RPT:DOGYIL"), 600);
        label(r, y0 + 2 * step, QStringLiteral("Yab.Dil"), 700);
        value(r + 700, y0 + 2 * step, id.YABDIL, QStringLiteral("RPT:YABDIL"), 1000).chars(10);
        label(r + 1800, y0 + 2 * step, QStringLiteral("Mez.Tarihi"), 900);
        value(r + 2700, y0 + 2 * step, report::dateText(id.MEZTAR), QStringLiteral("RPT:MEZTAR"), 1000);
        label(l, y0 + 3 * step, QStringLiteral("Baba Adı"), 1300);
        value(l + 1350, y0 + 3 * step, id.BABAADI, QStringLiteral("RPT:BABAADI"), 1500).chars(14);
        label(r, y0 + 3 * step, QStringLiteral("Kay.Tarihi"), 900);
        value(r + 900, y0 + 3 * step, report::dateText(id.KAYTAR), QStringLiteral("RPT:KAYTAR"), 1000);
        label(r + 1900, y0 + 3 * step, QStringLiteral("Kay.Sil.Tar."), 900);
        value(r + 2800, y0 + 3 * step, report::dateText(id.KSTAR), QStringLiteral("RPT:KSTAR"), 1000);
        b.hline(0, 1740, width);
        return b;
    }
    const bool graduates = s == HorizontalSheet::GraduateEnglish;
    // HorizontalRun passes 0 because its header band is shared by the pages of a student and the
    // number is drawn separately. The Turkish header has no number at all; there it stands in the
    // footer.
    if (page > 0)
        pageNumber(b, s, page);
    b.text(0, 200, QStringLiteral("BELORAN UNIVERSITY")).font(font(s, 13, true)).box(width).center();
    b.text(0, 450, graduates ? QStringLiteral("Transcript of Records") : QStringLiteral("Academic Record Sheet"))
        .font(font(s, 12, true)).box(width).center();
    const double l = 100, r = 5500, y0 = 950, step = 200;
    b.frame(0, 900, width, 5 * step + 120);
    label(l, y0, QStringLiteral("Id Number"), 1400);
    value(l + 1450, y0, id.OGRNO, QStringLiteral("RPT:OGRNO"), 1200);
    label(r, y0, QStringLiteral("Faculty/High School"), 1500);
    value(r + 1550, y0, id.BIRADI, QStringLiteral("RPT:BIRADI"), 3600).chars(40).shrinkTo(7);
    label(l, y0 + step, QStringLiteral("Name/Surname"), 1400);
    value(l + 1450, y0 + step, id.AD, QStringLiteral("RPT:AD"), 1300).chars(14).shrinkTo(7.5);
    value(l + 2800, y0 + step, id.SOYAD, QStringLiteral("RPT:SOYAD"), 1500).chars(16).shrinkTo(7.5);
    label(r, y0 + step, QStringLiteral("Department/Program"), 1500);
    value(r + 1550, y0 + step, id.BOLADI, QStringLiteral("RPT:BOLADI"), 3600).chars(40).shrinkTo(7);
    label(l, y0 + 2 * step, QStringLiteral("Name of Father"), 1400);
    value(l + 1450, y0 + 2 * step, id.BABAADI, QStringLiteral("RPT:BABAADI"), 1500).chars(14);
    label(r, y0 + 2 * step, QStringLiteral("Foreign Language"), 1500);
    value(r + 1550, y0 + 2 * step, id.YABDIL, QStringLiteral("RPT:YABDILADI"), 1500).chars(15);
    label(l, y0 + 3 * step, graduates ? QStringLiteral("Place of Birth/Date") : QStringLiteral("Birthplace/Date"), 1400);
    value(l + 1450, y0 + 3 * step, id.DOGYERAD, QStringLiteral("RPT:DOGYERAD"), 1400).chars(15).shrinkTo(7.5);
    value(l + 2900, y0 + 3 * step, id.DOGYIL, QStringLiteral("RPT:DOGYIL"), 600);
    label(r, y0 + 3 * step, QStringLiteral("Entry Date"), 900);
    value(r + 900, y0 + 3 * step, report::dateText(id.KAYTAR), QStringLiteral("RPT:KAYTAR"), 1000);
    // The leaving date belongs to the student's sheet only; on the graduates' sheet its place
    // stays free.
    if (!graduates) {
        label(r + 1950, y0 + 3 * step, QStringLiteral("Leaving Date"), 1000);
        value(r + 2950, y0 + 3 * step, report::dateText(id.KSTAR), QStringLiteral("RPT:KSTAR"), 1000);
    }
    label(l, y0 + 4 * step, QStringLiteral("Graduate Date"), 1400);
    value(l + 1450, y0 + 4 * step, report::dateText(id.MEZTAR), QStringLiteral("RPT:MEZTAR"), 1000);
    return b;
}

// Set for the Turkish sheet only, where it carries the page number.
Band footer(HorizontalSheet s, int page, const QDate &today)
{
    Band b(280);
    b.hline(0, 0, width);
    b.text(0, 60, QStringLiteral("Onaylayan :")).font(font(s, 8)).box(1500);
    b.text(3000, 60, QStringLiteral("Hazırlayan :")).font(font(s, 8)).box(1500);
    b.text(6000, 60, QStringLiteral("Tarih")).font(font(s, 8)).box(500);
    b.text(6550, 60, report::dateText(today)).font(font(s, 8)).box(1000).name(QStringLiteral("RPT:TARIH"));
    b.text(9500, 60, QStringLiteral("Sayfa")).font(font(s, 8)).box(500);
    b.text(10050, 60, QString::number(page)).font(font(s, 8)).box(600).name(QStringLiteral("RPT:SAYFA"));
    return b;
}

// A code other than "1", "2" or "3", a blank one included, gives an empty text. The parameter
// hides the function english() within this body.
QString languageWord(const QString &code, bool english)
{
    if (code == u"1")
        return english ? QStringLiteral("German") : QStringLiteral("Almanca");
    if (code == u"2")
        return english ? QStringLiteral("French Language") : QStringLiteral("Fransızca");
    if (code == u"3")
        return english ? QStringLiteral("English") : QStringLiteral("İngilizce");
    return {};
}

// A page holds this many course lines of a year; the rest of the year follows on the
// next page under its heading again.
constexpr int rowsPerPage = 30;

// The texts the sheets of a run make over and over, each made once: course codes, the
// pictures of credits and averages, marks. A run over many students meets the same
// courses, credits and marks again and again.
struct PairTexts {
    QHash<quint32, QString> codes;
    // The key is the unscaled number with its scale, so equal values of different scale get an
    // entry each. Credits and averages need separate caches because the same key is pictured
    // differently, n6.2 for one and n10.2 for the other.
    QHash<std::pair<long long, int>, QString> credits, averages;
    QHash<long long, QString> marks;

    // Looks the key up and calls make() only on a miss. The returned reference points into the
    // cache and may become invalid at the next miss on the same cache, so a caller that keeps the
    // text must copy it, as layOutWith() does.
    template <typename K, typename Make>
    static const QString &once(QHash<K, QString> &cache, const K &key, Make make)
    {
        auto it = cache.constFind(key);
        if (it != cache.cend())
            return *it;
        // Emptying the cache at this size bounds the memory of a long run; the texts dropped are
        // simply made again when next met.
        if (cache.size() > 20000)
            cache.clear();
        return *cache.insert(key, make());
    }
    const QString &code(const CourseCode &c)
    {
        return once(codes, c.packed(), [&] { return c.text(); });
    }
    const QString &credit(const Decimal &d)
    {
        return once(credits, std::pair(d.units(), d.scale()), [&] { return report::picture(d, u"n6.2"); });
    }
    const QString &average(const Decimal &d)
    {
        return once(averages, std::pair(d.units(), d.scale()), [&] { return report::picture(d, u"n10.2"); });
    }
    const QString &mark(const Decimal &d)
    {
        // The whole number is both key and text, so marks with the same whole number share one
        // entry.
        const long long n = d.toLongLong();
        return once(marks, n, [&] { return QString::number(n); });
    }
};

// The year (0-9) and column (0 left, 1 right) of a term label "<year>1" / "<year>2"; false
// for any other label.
bool yearColumn(const QString &label, int *year, int *side)
{
    // The length is tested first so that both characters may be read. "31" gives year 3 and column
    // 0, "02" gives year 0 and column 1; "33" is refused, and then year and side stay untouched.
    if (label.size() != 2)
        return false;
    const char16_t y = label[0].unicode(), t = label[1].unicode();
    if (y < u'0' || y > u'9' || (t != u'1' && t != u'2'))
        return false;
    *year = y - u'0';
    *side = t - u'1';
    return true;
}

// Works in two passes: the first sorts the printable entries by year, the second builds the cells
// and totals of each year. An entry the first pass leaves out is missing from the averages and the
// failed count too, not just from the print.
PairedTranscript layOutWith(PairTexts &texts, const QVector<CourseEntry> &list, HorizontalSheet sheet,
                        const QHash<quint32, QString> &electiveNames)
{
    const bool eng = english(sheet);
    const bool ects = sheet == HorizontalSheet::GraduateEnglish;
    const QString dash = QStringLiteral(" - ");
    // The entries of each year in list order (the list is in the order of term label and
    // course code: each column in code order); marked entries print nowhere.
    std::array<std::vector<const CourseEntry *>, 10> years;
    // Used only to reserve room. The numbers may exceed the cells made, since some preparatory
    // courses are dropped later.
    std::array<std::array<int, 2>, 10> counts{};
    for (const CourseEntry &e : list) {
        int year = 0, side = 0;
        if (!e.YILDIZ && yearColumn(e.DONBUL, &year, &side)) {
            years[year].push_back(&e);
            ++counts[year][side];
        }
    }
    PairedTranscript t;
    for (int year = 0; year <= 9; ++year) {
        if (years[year].empty())
            continue;
        CoursePair p;
        p.year = year;
        if (year == 0) {
            // The preparatory year gets no semester titles; its courses still go left or right by
            // the second digit of their label.
            p.DONBUL = eng ? QStringLiteral("PREPARATION") : QStringLiteral("HAZIRLIK");
        } else {
            p.DONBUL = QString::number(year) + (eng ? QStringLiteral(".YEAR") : QStringLiteral(".YIL"));
            p.left.YYAZ = eng ? QStringLiteral("1.SEMESTER") : QStringLiteral("1.YARIYIL");
            p.right.YYAZ = eng ? QStringLiteral("2.SEMESTER") : QStringLiteral("2.YARIYIL");
        }
        // Years 3, 5 and 8 begin a page. Where the lines fit, the preparatory year and years 1 and
        // 2 therefore share a page, as do 3 and 4, 5 to 7, and 8 and 9.
        p.newPage = year == 3 || year == 5 || year == 8;
        p.left.cells.reserve(counts[year][0]);
        p.right.cells.reserve(counts[year][1]);
        for (const CourseEntry *entry : years[year]) {
            const CourseEntry &e = *entry;
            // A preparatory course neither passed nor exempt is dropped before anything is
            // counted, so it affects neither the averages nor the failed count.
            if (e.preparatory() && !e.passedOrExempt())
                continue;
            // yearColumn() has let only labels ending in 1 or 2 through, so whatever is not 1 is
            // the right column.
            PairColumn &col = e.DONBUL[1] == u'1' ? p.left : p.right;
            PairCell &cell = col.cells.emplace_back();
            cell.course = e.ders.packed();
            cell.DERSKOD = texts.code(e.ders);
            // Names given for electives replace the course's own name on the Turkish sheet only.
            // The cut at 40 agrees with the 40 characters the name column holds.
            cell.DERSAD = (eng ? e.INGDERSAD : electiveNames.value(e.ders.packed(), e.DERSAD)).left(40);
            cell.DERSKRE = texts.credit(e.DERSKRE);
            // The ECTS credit prints on the graduates' English sheet alone.
            if (ects)
                cell.ECTS = texts.credit(e.ECTS);
            // Only the first letter of the result decides, so longer texts with the same beginning
            // are treated alike.
            const bool passed = e.SONUC.startsWith(u'G'), exempt = e.SONUC.startsWith(u'M'), failed = e.SONUC.startsWith(u'K');
            if (eng)
                cell.SONUC = passed ? QStringLiteral("PASS") : failed ? QStringLiteral("FAIL") : exempt ? QStringLiteral("EXEMPT") : QString();
            else
                cell.SONUC = e.SONUC.startsWith(u'A') ? QStringLiteral("ALAMADI") : exempt ? QStringLiteral("GEÇTİ") : e.SONUC;
            // Anything neither passed nor exempt counts as failed here, a blank result included,
            // not only results beginning with K.
            if (!passed && !exempt)
                ++t.failed;
            bool counted = false;
            // Courses of this kind show a word instead of a mark and a dash instead of credits,
            // and stay out of the averages. Values of DEGSEK other than 1 and 2 leave the mark
            // blank and are not counted either.
            if (e.DEGSEK == 2) {
                cell.DERSKRE = dash;
                if (eng)
                    cell.NUMBASNOT = (passed || exempt) ? QStringLiteral("Successful") : failed ? QStringLiteral("Unsuccessful") : QString();
                else
                    cell.NUMBASNOT = passed ? QStringLiteral("BAŞARILI") : failed ? QStringLiteral("BAŞARISIZ") : QString();
            } else if (e.DEGSEK == 1) {
                cell.NUMBASNOT = texts.mark(e.NUMBASNOT);
                // An exempt course counts only with its registration status 'M'.
                if (exempt) {
                    // An exempt course with another status shows dashes for both credit and mark,
                    // so the sheet shows no number that is missing from the totals.
                    counted = e.KAYITDUR == u"M";
                    if (!counted)
                        cell.DERSKRE = cell.NUMBASNOT = dash;
                } else {
                    // A course with TRANSFLAG 1 still prints its credit and mark but adds nothing
                    // to the totals.
                    counted = e.TRANSFLAG != 1;
                }
            }
            // Marks are weighted by credit: 3 credits at 80 and 2 at 70 give a KRETOP of 5 and a
            // sum of 240 + 140 = 380. The overall totals add up the same products course by
            // course, not the semester averages, so a semester with more credits weighs more.
            if (counted) {
                const Decimal product = e.DERSKRE * e.NUMBASNOT;
                col.KRETOP += e.DERSKRE;
                col.sum += product;
                t.GENKRETOP += e.DERSKRE;
                t.sum += product;
            }
        }
        // A year whose courses were all dropped as unfinished preparatory ones must not leave an
        // empty heading behind.
        if (p.left.cells.isEmpty() && p.right.cells.isEmpty())
            continue;
        p.left.YYORT = grading::average(p.left.sum, p.left.KRETOP);
        p.right.YYORT = grading::average(p.right.sum, p.right.KRETOP);
        t.pairs.append(std::move(p));
    }
    t.GENYYORT = grading::average(t.sum, t.GENKRETOP);
    return t;
}

// Prints the sheets of a run: the course line and the totals are bands made once and
// filled for each line, the years' headings are made once for each year.
struct PairPrinter {
    HorizontalSheet sheet;
    QDate today;
    CourseRowBand row;
    PairTotalsBand totals;
    struct Heading {
        // Stays empty until the year is first printed with this page setting.
        std::optional<Band> band;
        QString DONBUL, YYAZ1, YYAZ2;
    };
    Heading headings[10][2]; // by year and whether the year begins a page
    // otherHeading holds the latest heading of a year outside 0 to 9 and is made anew each time;
    // signatureBand is made at the first English sheet.
    std::optional<Band> otherHeading, signatureBand;

    PairPrinter(HorizontalSheet s, const QDate &day) : sheet(s), today(day), row(s), totals(s) {}

    // The heading of a year, printed without being kept with the next band: print() keeps
    // it with the year's first line itself (a kept band would be copied at every print).
    const Band &heading(const CoursePair &p, bool newPage)
    {
        // layOutWith() makes only years 0 to 9, but the transcript is handed in by the caller; the
        // test keeps the index into headings within its bounds.
        if (p.year < 0 || p.year > 9) {
            otherHeading = pairHeading(sheet, headingOf(p, newPage));
            otherHeading->keepWithNext(false);
            return *otherHeading;
        }
        Heading &h = headings[p.year][newPage ? 1 : 0];
        // A stored heading is used again only while its three texts are unchanged, as they are
        // part of the band itself.
        if (!h.band || h.DONBUL != p.DONBUL || h.YYAZ1 != p.left.YYAZ || h.YYAZ2 != p.right.YYAZ) {
            h.band = pairHeading(sheet, headingOf(p, newPage));
            h.band->keepWithNext(false);
            h.DONBUL = p.DONBUL;
            h.YYAZ1 = p.left.YYAZ;
            h.YYAZ2 = p.right.YYAZ;
        }
        return *h.band;
    }
    // Copies just what the heading prints, so the year's course cells are not copied along, and
    // sets the page break as asked for this place.
    static CoursePair headingOf(const CoursePair &p, bool newPage)
    {
        CoursePair heading;
        heading.year = p.year;
        heading.DONBUL = p.DONBUL;
        heading.left.YYAZ = p.left.YYAZ;
        heading.right.YYAZ = p.right.YYAZ;
        heading.newPage = newPage;
        return heading;
    }

    void print(report::ReportRun &run, PairTexts &texts, const PairedTranscript &t, const QString &internship, const QString &honours)
    {
        // Made anew for each student, since it holds the average, internship and honours texts. It
        // is made before the first line because its height decides where the last year may stand.
        const Band closingBand = closing(sheet, t, internship, honours);
        if (english(sheet) && !signatureBand)
            signatureBand = signatures(sheet, today);
        const double closingHeight = closingBand.heightThou() + (english(sheet) ? signatureBand->heightThou() : 0.0);
        for (const CoursePair &p : t.pairs) {
            const int rows = p.rowCount();
            auto cellsOf = [&](int i) {
                return std::pair(i < p.left.cells.size() ? &p.left.cells[i] : nullptr, i < p.right.cells.size() ? &p.right.cells[i] : nullptr);
            };
            // What must stand on the page of the year's last line: its totals, and after the
            // last year the closing lines.
            const double tail = totals.band->heightThou() + (&p == &t.pairs.last() ? closingHeight : 0.0);
            int onPage = 0; // lines of the year under its heading on this page
            for (int i = 0; i < rows; ++i) {
                const auto [left, right] = cellsOf(i);
                const double line = row.height(left, right);
                // The last line asks for the room of its totals as well, and in the last year for
                // the closing lines, so these never start a page without a course line above them.
                const double need = line + (i + 1 == rows ? tail : 0.0);
                // With room for thirty lines on a page, a year of 65 lines prints as 30, 30 and 5,
                // each part under the heading.
                bool headed = i == 0;
                // A page holds at most rowsPerPage lines of a year, and the year's last line
                // stands with its totals: what does not fit goes on under the year's heading
                // on the next page.
                if (i > 0 && (onPage == rowsPerPage || run.out.remaining() < need - 0.01)) {
                    // The test before this allows 0.01 so that rounding in the added heights does
                    // not push a line that just fits onto the next page.
                    run.out.endPage();
                    headed = true;
                }
                if (headed) {
                    // Only the year's first heading may ask for a new page; for a repeated one the
                    // page has just been ended above.
                    const Band &h = heading(p, p.newPage && i == 0);
                    if (i == 0) {
                        // The heading, the year's lines and its totals (the last year's with
                        // the closing lines) stand on one page when a page holds them: a year
                        // that no longer fits begins the next page.
                        double block = h.heightThou() + totals.band->heightThou();
                        // Lines are measured one by one because wrapped names make them differ in
                        // height. Beyond 30 the year is split in any case, so further lines do not
                        // count.
                        for (int k = 0; k < std::min(rows, rowsPerPage); ++k) {
                            const auto [l, r] = cellsOf(k);
                            block += row.height(l, r);
                        }
                        // The larger block is asked for first. The second call still keeps the
                        // year itself together when the closing lines would make the block too
                        // tall for a page. Only in the last year is the tail greater than the
                        // height of the totals.
                        if (rows <= rowsPerPage && tail > totals.band->heightThou())
                            run.out.keepTogether(block + closingHeight);
                        run.out.keepTogether(block);
                    }
                    // Keeps the heading from standing alone at the foot of a page, which matters
                    // since heading() has switched off the band's own keeping with the next one.
                    run.out.ensureSpace(h.heightThou() + need);
                    run.out.print(h);
                    onPage = 0;
                }
                // Band and texts come from the same two cells, so the height chosen fits the names
                // being filled in.
                run.out.printRow(row.band(left, right), row.fill(left, right));
                ++onPage;
                run.step();
            }
            // Six texts in the order of the placeholders in PairTotalsBand: label, credits and
            // average, left column first.
            run.out.printRow(totals.band, {totals.label, texts.credit(p.left.KRETOP), texts.average(p.left.YYORT), totals.label,
                                           texts.credit(p.right.KRETOP), texts.average(p.right.YYORT)});
        }
        run.out.print(closingBand);
        if (english(sheet))
            run.out.print(*signatureBand);
        // Ends the page after each student, so the next one begins on a fresh page with the header
        // then in force.
        run.out.endPage();
    }
};

// The sheets are laid out on landscape A4 within margins of 400 and 350: a narrower paper
// (the continuous form, 11 inches wide) draws the pages scaled down to fit it, so that the
// last column stays on the sheet and a page holds the same lines on every paper.
void layOutOnA4(report::ReportRun &run)
{
    // A4 across is about 11693 by 8268, which leaves a print area of about 10893 by 7568: just
    // enough for the layout width of 10800. Wider columns or margins would no longer fit.
    const QSizeF a4 = report::Paper::a4(QPageLayout::Landscape).sizeThou();
    run.out.fitLayout(a4);
    run.out.setPrintArea(400, 350, a4.width() - 800, a4.height() - 700);
}

} // namespace

// The texts are cached for this one call only; a run over many students uses
// HorizontalRun::layOut(), which keeps them.
PairedTranscript layOutPairs(const QVector<CourseEntry> &list, HorizontalSheet sheet, const QHash<quint32, QString> &electiveNames)
{
    PairTexts texts;
    return layOutWith(texts, list, sheet, electiveNames);
}

// The lower bounds belong to their class: 75 up to just under 85 gives the first standing, 85 to
// 100 the higher one. A level of "Y" or "D", a failed course or an average outside these ranges
// gives a single space, not an empty text.
QString standingLine(const Decimal &average, int failed, const QString &level, bool graduates)
{
    if (level == u"Y" || level == u"D" || failed != 0)
        return QStringLiteral(" ");
    if (average >= Decimal(75) && average < Decimal(85))
        return graduates ? QStringLiteral("(*) Standing : Honors Degree") : QStringLiteral("(*) Standing : Honour");
    if (average >= Decimal(85) && average <= Decimal(100))
        return graduates ? QStringLiteral("(*) Standing : High Honors Degree") : QStringLiteral("(*) Standing : High Honour");
    return QStringLiteral(" ");
}

// Takes no failed count: honoursLine() is given 0 whatever the transcript holds, so only the level
// and the average matter here.
QString graduateHonoursLine(const Decimal &average, const QString &level)
{
    if (level == u"Y" || level == u"D")
        return QStringLiteral(" ");
    return honoursLine(average, 0);
}

// The cuts to 14, 16 and 15 characters match the limits header() sets for the same fields. Unit
// and department names are kept whole, as header() prints them smaller when they are long.
HorizontalIdentity horizontalIdentity(const db::Record &s, const QString &unitName, const QString &deptName, bool english)
{
    HorizontalIdentity id;
    id.OGRNO = StudentNumber::fromRecord(s).text();
    id.AD = s.text(QStringLiteral("OGRADI")).left(14);
    id.SOYAD = s.text(QStringLiteral("OGRSOY")).left(16);
    id.BIRADI = unitName;
    id.BOLADI = deptName;
    id.BABAADI = s.text(QStringLiteral("BABAADI")).left(14);
    id.DOGYERAD = s.text(QStringLiteral("DOGYERAD")).left(15);
    const QDate born = s.date(QStringLiteral("DOGTAR"));
    // Without a valid birth date the year stays blank.
    id.DOGYIL = born.isValid() ? QString::number(born.year()) : QString();
    id.YABDIL = languageWord(s.text(QStringLiteral("YABDIL1")), english);
    id.KAYTAR = s.date(QStringLiteral("KAYTAR"));
    id.KSTAR = s.date(QStringLiteral("KSTAR"));
    id.MEZTAR = s.date(QStringLiteral("MEZTAR"));
    return id;
}

// Call this before the first page is printed. The header function reads the shared identity each
// time it is called, so a caller changes the header by changing the object behind this pointer,
// which must not be null. The day is read once, so the footers of a run agree even past midnight.
void setUpHorizontal(report::ReportRun &run, HorizontalSheet sheet, std::shared_ptr<HorizontalIdentity> current)
{
    const QImage emblem = report::emblem(run.ctx.settings);
    const QDate today = run.ctx.clock.today();
    layOutOnA4(run);
    run.out.setPageHeader([sheet, emblem, current](int page) { return header(sheet, emblem, *current, page); });
    if (!english(sheet))
        run.out.setPageFooter([sheet, today](int page) { return footer(sheet, page, today); });
}

// Builds its bands and texts for this one transcript and drops them afterwards. The page header
// and print area must already be set up.
void printPairs(report::ReportRun &run, HorizontalSheet sheet, const PairedTranscript &t, const QString &internship,
                const QString &honours)
{
    PairTexts texts;
    PairPrinter(sheet, run.ctx.clock.today()).print(run, texts, t, internship, honours);
}

struct HorizontalRun::Private {
    // Held by reference: the report run must outlive this object.
    report::ReportRun &run;
    HorizontalSheet sheet;
    QImage emblem;
    // The header of the current student's pages, laid out once for them; the page number
    // is each page's own.
    std::shared_ptr<std::shared_ptr<const Band>> header = std::make_shared<std::shared_ptr<const Band>>();
    // Shared by layOut() and print(), so texts made for one student serve the next.
    PairTexts texts;
    PairPrinter printer;

    // The printer keeps its own copy of the sheet kind and of the day on which the run began.
    Private(report::ReportRun &r, HorizontalSheet s) : run(r), sheet(s), printer(s, r.ctx.clock.today()) {}
};

HorizontalRun::HorizontalRun(report::ReportRun &run, HorizontalSheet sheet) : d(std::make_unique<Private>(run, sheet))
{
    // The emblem is loaded once and used again for each student's header. The header with a blank
    // identity set next gives the page function a band to return even before setIdentity() is
    // called.
    d->emblem = report::emblem(run.ctx.settings);
    *d->header = std::make_shared<const Band>(header(sheet, d->emblem, HorizontalIdentity(), 0));
    const QDate today = run.ctx.clock.today();
    layOutOnA4(run);
    report::PageBand pageItems;
    // The English page number changes from page to page, so it is drawn as a small band of its own
    // over the shared header. On the Turkish sheet pageItems stays empty and the footer shows the
    // number.
    if (english(sheet)) {
        pageItems = [sheet](int page) {
            Band b;
            pageNumber(b, sheet, page);
            return b;
        };
    } else {
        run.out.setPageFooter([sheet, today](int page) { return footer(sheet, page, today); });
    }
    // The function holds the outer pointer, not the band, so it finds whichever header
    // setIdentity() stored last. Sharing that pointer also keeps it valid should the function
    // outlive this object.
    run.out.setSharedPageHeader([h = d->header](int) { return *h; }, std::move(pageItems));
}

// Defined here because destroying the unique_ptr needs the complete type Private.
HorizontalRun::~HorizontalRun() = default;

// Puts a new band in place rather than changing the old one, so a page still holding the old
// header keeps it intact. Call it after the previous student's print(), which ends that student's
// last page, and before the next one.
void HorizontalRun::setIdentity(const HorizontalIdentity &id)
{
    *d->header = std::make_shared<const Band>(header(d->sheet, d->emblem, id, 0));
}

// The result holds its own copies of the texts, so it stays valid when the caches are emptied
// later.
PairedTranscript HorizontalRun::layOut(const QVector<CourseEntry> &list, const QHash<quint32, QString> &electiveNames)
{
    return layOutWith(d->texts, list, d->sheet, electiveNames);
}

// Prints under the identity set last, so setIdentity() has to come first for each student.
void HorizontalRun::print(const PairedTranscript &t, const QString &internship, const QString &honours)
{
    d->printer.print(d->run, d->texts, t, internship, honours);
}

} // namespace ogris::transcripts
