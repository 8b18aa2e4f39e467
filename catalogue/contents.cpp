/*
 * Reads the catalogue entries of one student's courses and lays them out as report bands.
 * rowCatalogue fills a map keyed by course code, and contentsBand turns one of its entries into a
 * printed block. contentsHeading draws the page head and takes its column positions from the same
 * constants as contentsBand, so moving a column moves its title too. Positions and sizes are in
 * thousandths of an inch.
 */
#include "catalogue/contents.h"

#include "db/values.h"
#include "readall.h"
#include "report/images.h"
#include "report/pictures.h"

namespace ogris::catalogue {

using db::intOf;
using db::textOf;
using report::Band;
using report::Font;

// The table name becomes part of the SQL text, since a name cannot be a bound value, while the
// student number is bound. EXISTS yields a catalogue row once even if the student has the course
// several times. A course missing from the catalogue gets no entry, so callers must expect absent
// codes.
db::Status rowCatalogue(Context &c, const QString &table, const StudentNumber &n, QMap<QString, ContentsEntry> *out)
{
    const QString sql = QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, d.DERSAD, d.INGDERSAD, d.ICERIK, d.INGICERIK FROM ogr.DERSLER1 d "
                                       "WHERE EXISTS (SELECT 1 FROM %1 a WHERE ")
                            .arg(table)
        + StudentNumber::condition(u"a")
        + QStringLiteral(" AND a.DBIRKOD = d.DBIRKOD AND a.DBOLKOD = d.DBOLKOD AND a.DKOD = d.DKOD)");
    return readAll(c, QStringLiteral("ogr.DERSLER1"), sql, n.binds(),
                                    [&](const db::Cursor &cur) {
                                        ContentsEntry e;
                                        // The values are taken by position, so the order of the
                                        // SELECT list and these indexes must change together.
                                        e.DERSKOD = CourseCode{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}.text();
                                        e.DERSAD = textOf(cur.value(3));
                                        e.INGDERSAD = textOf(cur.value(4));
                                        // Contents keep their inner blanks and line breaks.
                                        e.ICERIK = cur.value(5).isNull() ? QString() : cur.value(5).toString();
                                        e.INGICERIK = cur.value(6).isNull() ? QString() : cur.value(6).toString();
                                        // Entries are added to what the map already holds, and one
                                        // with the same code is replaced; the map is not cleared
                                        // first.
                                        out->insert(e.DERSKOD, e);
                                    });
}

namespace {

// The two names of a course print 40 characters each, their columns hold them at 8 pt bold.
constexpr double xKod = 0, xAd = 600, xIng = 3950, ingWidth = 3300, boxWidth = 6500, boxHeight = 1150;

} // namespace

report::Band contentsBand(const ContentsEntry &e, int maxChars)
{
    const Font value = Font::arial(8), bold = Font::arial(8, true);
    // Room for the name line and two boxes, each with a gap of 60: 220 + 2 * 1210 = 2640. The
    // second box starts at 1430 and ends at 2580, inside the band.
    Band b(220 + 2 * (boxHeight + 60));
    b.text(xKod, 20, e.DERSKOD).font(bold).name(QStringLiteral("RPT:DERSKOD"));
    // The width runs up to the English name less a gap of 60: 3950 - 600 - 60 = 3290.
    b.text(xAd, 20, e.DERSAD).font(bold).box(xIng - xAd - 60).chars(40).shrinkTo(7).name(QStringLiteral("RPT:DERSAD"));
    b.text(xIng, 20, e.INGDERSAD).font(bold).box(ingWidth).chars(40).shrinkTo(7).name(QStringLiteral("RPT:INGDERSAD"));
    // The contents fill their box at 8 pt while they fit its lines, else print smaller.
    b.text(xAd, 220, e.ICERIK).font(value).box(boxWidth, boxHeight).wrap().chars(maxChars).shrinkTo(5.5).name(QStringLiteral("RPT:ICERIK"));
    b.text(xAd, 220 + boxHeight + 60, e.INGICERIK).font(value).box(boxWidth, boxHeight).wrap().chars(maxChars).shrinkTo(5.5)
        .name(QStringLiteral("RPT:INGICERIK"));
    b.keepWithNext(false);
    return b;
}

report::Band contentsHeading(const Settings &s, const QString &title, const QString &biradi, const QString &boladi, double width)
{
    // The unit and department lines start here, below the emblem, which ends at 700.
    constexpr double top = 800;
    Band b(top + 800);
    b.image(0, 0, 700, 700, report::emblem(s));
    b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(width).center();
    // Centred over the whole width, not over the space beside the emblem.
    b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(width).center();
    b.text(0, 470, title).font(Font::times(12, true)).box(width).center().name(QStringLiteral("RPT:BASLIK"));
    const Font label = Font::arial(9, true), value = Font::arial(9);
    b.text(0, top, QStringLiteral("Fakülte/Y.Okul")).font(label);
    b.text(1800, top, biradi).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, top + 180, QStringLiteral("Bölüm/Program")).font(label);
    b.text(1800, top + 180, boladi).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
    b.hline(0, top + 420, width, 10);
    // This title stands at the code column but covers the Turkish name column as well.
    b.text(xKod, top + 470, QStringLiteral("Dersin Kodu ve Adı")).font(label);
    b.text(xIng, top + 470, QStringLiteral("İngilizce Adı")).font(label);
    b.hline(0, top + 700, width, 10);
    return b;
}

} // namespace ogris::catalogue
