#pragma once
// Measures, paper and fonts of printed reports.
//
// Layouts are written in thousandths of an inch or in tenths of a millimetre; inside the
// engine every position is held in thousandths of an inch ("thou", double).

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace ogris::report {

enum class Unit {
    Thou,     // 1/1000 inch
    TenthMm,  // 1/10 millimetre
    Point,    // 1/72 inch
};

// Thousandths of an inch per one of `u`.
constexpr double thouPer(Unit u)
{
    switch (u) {
    case Unit::Thou: return 1.0;
    case Unit::TenthMm: return 1000.0 / 254.0;
    case Unit::Point: return 1000.0 / 72.0;
    }
    return 1.0;
}
constexpr double toThou(double v, Unit u) { return v * thouPer(u); }
constexpr double fromThou(double thou, Unit u) { return thou / thouPer(u); }

// A sheet: its size and orientation. Pages are drawn from the sheet's top left corner.
struct Paper {
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    static Paper a4(QPageLayout::Orientation o = QPageLayout::Portrait);
    // The continuous form: 2794 wide, 2032 high (11 × 8 in) unless another height is given.
    static Paper continuousForm(double heightTenthMm = 2032);
    // Folio, 8½ × 13 in.
    static Paper folio(QPageLayout::Orientation o = QPageLayout::Portrait);
    // A user paper of the given size in tenths of a millimetre.
    static Paper custom(double widthTenthMm, double heightTenthMm, const QString &name = {});
    // A standard size by name ("A4", "A5", "A3", "Letter", "Legal", "B5", ...); A4 when unknown.
    static Paper named(const QString &name, QPageLayout::Orientation o = QPageLayout::Portrait);
    // The names `named` knows, in capitals ("A3", "A4", ..., "ENVELOPE DL"); any case is taken.
    static QStringList names();

    // Size of the sheet as it is printed (orientation applied), in thou.
    QSizeF sizeThou() const;
    // The layout given to printers and PDF writers: this sheet without margins.
    QPageLayout layout() const;
    bool operator==(const Paper &o) const { return size.isEquivalentTo(o.size) && orientation == o.orientation; }
};

// A font as the layouts name it. Families of the office's printers are mapped to the
// metric-compatible fonts installed with the program (Times New Roman -> Liberation Serif,
// Arial -> Liberation Sans, Bookman Old Style -> TeX Gyre Bonum, ...), with DejaVu as the fallback for anything else.
struct Font {
    QString family = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    Font() = default;
    Font(const QString &f, double pt, bool b = false) : family(f), points(pt), bold(b) {}
    static Font arial(double pt, bool b = false) { return Font(QStringLiteral("Arial"), pt, b); }
    static Font times(double pt, bool b = false) { return Font(QStringLiteral("Times New Roman"), pt, b); }

    Font withBold(bool b = true) const { Font f = *this; f.bold = b; return f; }
    Font withItalic(bool i = true) const { Font f = *this; f.italic = i; return f; }
    Font withUnderline(bool u = true) const { Font f = *this; f.underline = u; return f; }
    Font withSize(double pt) const { Font f = *this; f.points = pt; return f; }
    bool operator==(const Font &o) const
    {
        // Mostly the same family literal: its text is compared only when stored apart.
        return points == o.points && bold == o.bold && italic == o.italic && underline == o.underline
            && ((family.constData() == o.family.constData() && family.size() == o.family.size()) || family == o.family);
    }
};

// The installed family that stands in for a family named by a layout.
QString installedFamily(const QString &family);
// The deployment's own copies of the layouts' families (Settings::fonts, keyed by the family
// without blanks in any case), used before the stand-ins; set once at start-up.
void setDeploymentFonts(const QMap<QString, QString> &fonts);
// How often the deployment's fonts were set: what was measured under an earlier number
// may name other faces.
int deploymentFontsGeneration();
// A QFont for `f` whose size is `f.points` × `scale` points (unhinted, so that widths scale
// linearly between the screen, the PDF and the printer).
QFont qfont(const Font &f, double scale = 1.0);

} // namespace ogris::report
