/*
 * Turns the paper sizes and font families that layouts name into Qt's page and font objects. The
 * paper factories build a Paper, from which sizeThou() takes the drawing area and layout() the
 * printer's page. For fonts, qfont() resolves the family through installedFamily(), which asks the
 * deployment's table before the built-in one. That table and its generation number are plain
 * process-wide variables, so setDeploymentFonts() belongs before any other thread looks up fonts.
 */
#include "units.h"

#include <QHash>

namespace ogris::report {

Paper Paper::a4(QPageLayout::Orientation o)
{
    return Paper{QPageSize(QPageSize::A4), o};
}

Paper Paper::continuousForm(double heightTenthMm)
{
    return custom(2794, heightTenthMm, QStringLiteral("Sürekli Form"));
}

Paper Paper::folio(QPageLayout::Orientation o)
{
    // ExactMatch keeps Qt from swapping in a standard size that is merely close: its own Folio is
    // 210 × 330 mm, this sheet 215.9 × 330.2 mm.
    return Paper{QPageSize(QSizeF(8.5, 13), QPageSize::Inch, QStringLiteral("Folio"), QPageSize::ExactMatch), o};
}

Paper Paper::custom(double widthTenthMm, double heightTenthMm, const QString &name)
{
    // Tenths become millimetres, 2794 -> 279.4. The sheet is marked portrait even when it is wider
    // than high, so sizeThou() does not swap the sides.
    return Paper{QPageSize(QSizeF(widthTenthMm / 10.0, heightTenthMm / 10.0), QPageSize::Millimeter, name,
                           QPageSize::ExactMatch),
                 QPageLayout::Portrait};
}

namespace {

const QHash<QString, QPageSize::PageSizeId> &paperIds()
{
    // Keys must be in capitals, because named() raises the name before it looks here.
    static const QHash<QString, QPageSize::PageSizeId> ids = {
        {QStringLiteral("A3"), QPageSize::A3},         {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5},         {QStringLiteral("A6"), QPageSize::A6},
        {QStringLiteral("B4"), QPageSize::B4},         {QStringLiteral("B5"), QPageSize::B5},
        {QStringLiteral("LETTER"), QPageSize::Letter}, {QStringLiteral("LEGAL"), QPageSize::Legal},
        {QStringLiteral("EXECUTIVE"), QPageSize::Executive}, {QStringLiteral("ENVELOPE DL"), QPageSize::EnvelopeDL},
    };
    return ids;
}

} // namespace

Paper Paper::named(const QString &name, QPageLayout::Orientation o)
{
    return Paper{QPageSize(paperIds().value(name.trimmed().toUpper(), QPageSize::A4)), o};
}

QStringList Paper::names()
{
    QStringList out = paperIds().keys();
    // A QHash gives its keys in no fixed order; sorting keeps the list the same from run to run.
    out.sort();
    return out;
}

QSizeF Paper::sizeThou() const
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // A4 is 210 × 297 mm, so 2100 and 2970 tenths give about 8267.7 × 11692.9 thou; landscape
    // swaps the two.
    QSizeF t(mm.width() * 10 * thouPer(Unit::TenthMm), mm.height() * 10 * thouPer(Unit::TenthMm));
    if (orientation == QPageLayout::Landscape)
        t.transpose();
    return t;
}

QPageLayout Paper::layout() const
{
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

namespace {

QHash<QString, QString> &deploymentFonts()
{
    static QHash<QString, QString> fonts;
    return fonts;
}

// "Times New Roman" and "timesnewroman" share one key, since the settings name families without
// blanks.
QString fontKey(const QString &family) { return QString(family).remove(QLatin1Char(' ')).toLower(); }

int fontsGeneration = 0;

} // namespace

void setDeploymentFonts(const QMap<QString, QString> &fonts)
{
    QHash<QString, QString> &m = deploymentFonts();
    // The new table replaces the old one whole. Names that differ only in case or blanks fall on
    // one key, and the last in the map's order stays.
    m.clear();
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        m.insert(fontKey(it.key()), it.value());
    // Counts each call, even one that sets the same fonts again.
    ++fontsGeneration;
}

int deploymentFontsGeneration() { return fontsGeneration; }

QString installedFamily(const QString &family)
{
    if (const auto own = deploymentFonts().constFind(fontKey(family)); own != deploymentFonts().constEnd())
        return *own;
    static const QHash<QString, QString> map = {
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("bookman old style"), QStringLiteral("TeX Gyre Bonum")},
        {QStringLiteral("monotype corsiva"), QStringLiteral("TeX Gyre Chorus")},
    };
    // The built-in keys keep their inner blanks, unlike fontKey(). A family not listed is returned
    // as it was written.
    return map.value(family.trimmed().toLower(), family);
}

QFont qfont(const Font &f, double scale)
{
    QFont q;
    const QString fam = installedFamily(f.family);
    const bool serif = fam.contains(QStringLiteral("Serif")) || fam.startsWith(QStringLiteral("TeX Gyre"));
    q.setFamilies({fam, serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")});
    // Qt refuses a point size of zero or less, so 0.1 is the floor: 8 points at scale 1.5 give 12,
    // at scale 0 they give 0.1.
    q.setPointSizeF(qMax(0.1, f.points * scale));
    q.setBold(f.bold);
    // The script face is slanted by design (its stand-in and a deployment's own copy): only
    // a fallback is set in italics.
    const bool script = fam == u"TeX Gyre Chorus" || deploymentFonts().contains(fontKey(f.family));
    q.setItalic(f.italic || (f.family.compare(QStringLiteral("Monotype Corsiva"), Qt::CaseInsensitive) == 0 && !script));
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(true);
    return q;
}

} // namespace ogris::report
