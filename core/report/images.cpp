/*
 * Supplies the emblem, dental chart and medical logo of the printouts, from the configured image
 * folder or else drawn in code. deploymentImage finds the file, keeps its decoded image while the
 * modification time stays the same, and falls back to the built-in picture of that name.
 * emblemFile answers a name instead of pixels, for items that load their image when a page is
 * drawn, and builtinImage turns the reserved name back into the drawn emblem. Cache and drawn
 * pictures are function-local statics that last for the program's run.
 */
#include "images.h"

#include "document.h"
#include "units.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace ogris::report {

namespace {

const QString emblemName = QStringLiteral("AMBLEM.BMP");
const QString dentalChartName = QStringLiteral("dis.jpg");
const QString medicalLogoName = QStringLiteral("tip_logo.jpg");
const QColor ink(24, 52, 110);
// A name no file has: the program's own emblem, drawn when a page is painted.
const QString builtinEmblemName = QStringLiteral(":/ogris/builtin/AMBLEM.BMP");

// A decoded file with the modification time it had when read; the pair must be stored together,
// since the time decides whether the image may be reused.
struct Cached {
    QDateTime modified;
    QImage image;
};

// Tries the exact name first, which spares listing the folder. The scan serves file systems that
// distinguish case, where "amblem.bmp" should still answer for "AMBLEM.BMP". Returns an empty
// string when neither matches.
QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

} // namespace

QImage deploymentImage(const Settings &s, const QString &name)
{
    static QHash<QString, Cached> cache;
    // An empty folder setting must skip the search, because QDir takes an empty path as the
    // current directory.
    const QString path = s.imageFolder.isEmpty() ? QString() : findFile(s.imageFolder, name);
    if (!path.isEmpty()) {
        const QDateTime modified = QFileInfo(path).lastModified();
        auto it = cache.find(path);
        // Tested for equality, not for newer, so a file replaced by an older copy is read again
        // too.
        if (it != cache.end() && it->modified == modified)
            return it->image;
        QImageReader reader(path);
        // Applies the orientation stored in the file, so that a rotated photo comes out upright.
        reader.setAutoTransform(true);
        const QImage img = reader.read();
        // A file that cannot be decoded is not cached: the built-in picture serves this call, and
        // the next call tries the file again.
        if (!img.isNull()) {
            cache.insert(path, Cached{modified, img});
            return img;
        }
    }
    if (name.compare(emblemName, Qt::CaseInsensitive) == 0)
        return builtinEmblem();
    if (name.compare(dentalChartName, Qt::CaseInsensitive) == 0)
        return builtinDentalChart();
    if (name.compare(medicalLogoName, Qt::CaseInsensitive) == 0)
        return builtinMedicalLogo();
    // A name without a built-in picture gives a null image, which the caller has to expect.
    return QImage();
}

QImage emblem(const Settings &s) { return deploymentImage(s, emblemName); }

QString emblemFile(const Settings &s)
{
    const QString path = s.imageFolder.isEmpty() ? QString() : findFile(s.imageFolder, emblemName);
    // canRead() checks the format without decoding the whole picture. A file that fails it gives
    // way to the built-in name.
    if (!path.isEmpty() && QImageReader(path).canRead())
        return path;
    return builtinEmblemName;
}

// The results are dropped on purpose: the calls fill the image caches, so that the first page does
// not pay for loading or drawing the emblem.
void prepareEmblem(const Settings &s)
{
    emblem(s);
    fileImage(emblemFile(s));
}

QImage builtinImage(const QString &name) { return name == builtinEmblemName ? builtinEmblem() : QImage(); }

QImage builtinEmblem()
{
    // Drawn once per run of the program, on a 480-unit square into 240 pixels (300 dpi at
    // the 0.8 inch the printouts give it), and without a font: a fresh image and a font's
    // first load are the costly part of a short printout's first page.
    static const QImage img = [] {
        const double n = 480;
        const int pixels = 240;
        QImage i(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        // Lets all later coordinates use the 480-unit square. The factor is 0.5, so a pen of 22
        // units covers 11 pixels.
        p.scale(pixels / n, pixels / n);
        // Two rings.
        p.setPen(QPen(ink, 22));
        // The pen straddles its path: this ring covers 3 to 25 units from the edge and so is not
        // clipped, the inner one 59 to 65.
        p.drawEllipse(QRectF(14, 14, n - 28, n - 28));
        p.setPen(QPen(ink, 6));
        p.drawEllipse(QRectF(62, 62, n - 124, n - 124));
        // Small marks between the rings.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The rotations below add up on the painter; restore() brings back the plain scaled
        // coordinates that the letter needs.
        p.save();
        p.translate(n / 2.0, n / 2.0);
        for (int k = 0; k < 24; ++k) {
            // Each dot is centred 38 units from the edge, midway in the gap between the rings; 24
            // steps of 15 degrees make the full circle.
            p.drawEllipse(QPointF(0, -(n / 2.0 - 38)), 6, 6);
            p.rotate(15);
        }
        p.restore();
        // The letter in the middle, a U with two dots, drawn as strokes.
        const double c = n / 2.0, w = 120, top = c - 75, bottom = c + 105, stroke = 34;
        QPainterPath u;
        u.moveTo(c - w / 2, top);
        u.lineTo(c - w / 2, bottom - w / 2);
        // Starts at the left and sweeps 180 degrees counterclockwise through the bottom, from
        // (180, 285) to (300, 285), where the right stroke goes up.
        u.arcTo(QRectF(c - w / 2, bottom - w, w, w), 180, 180);
        u.lineTo(c + w / 2, top);
        // The brush still holds the ink of the marks and would fill the inside of the U.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(u);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The dots are as wide as the strokes and span y 103 to 135, leaving 30 units above the
        // letter's flat ends at 165.
        p.drawRect(QRectF(c - w / 2 - stroke / 2, top - 62, stroke, 32));
        p.drawRect(QRectF(c + w / 2 - stroke / 2, top - 62, stroke, 32));
        return i;
    }();
    return img;
}

QImage dentalChart(const Settings &s) { return deploymentImage(s, dentalChartName); }

QImage builtinDentalChart()
{
    static const QImage img = [] {
        const int w = 640, h = 400;
        QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::white);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(w / 2, 40, w / 2, h - 10);
        p.drawLine(10, h / 2 + 15, w - 10, h / 2 + 15);
        QFont f = qfont(Font(QStringLiteral("Arial"), 10, true));
        // A pixel size keeps the text fitted to the fixed boxes whatever the image's resolution.
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(0, 0, w / 2, 30), Qt::AlignCenter, QStringLiteral("SAĞ"));
        p.drawText(QRectF(w / 2, 0, w / 2, 30), Qt::AlignCenter, QStringLiteral("SOL"));
        f.setBold(false);
        f.setPixelSize(17);
        p.setFont(f);
        const QStringList milk = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V")};
        // Each quadrant: the permanent teeth 8..1 towards the middle line, the milk teeth
        // V..I on the row nearer the bite line.
        const double cell = (w / 2.0 - 20) / 8;
        for (int q = 0; q < 4; ++q) {
            const bool leftSide = q % 2 == 0;
            const bool upper = q < 2;
            // Rows mirror about the bite line at y 215: permanent teeth start at 55 and 335, milk
            // teeth at 120 and 270.
            const double rowPermanent = upper ? 55 : h / 2.0 + 135;
            const double rowMilk = upper ? 120 : h / 2.0 + 70;
            for (int k = 1; k <= 8; ++k) {
                // Tooth 1 lies next to the middle line on both sides: x is 272.5 on the left and
                // 330 on the right, and tooth 8 ends the row at 10 and 592.5.
                const double x = leftSide ? w / 2.0 - 10 - k * cell : w / 2.0 + 10 + (k - 1) * cell;
                const QRectF box(x + 3, rowPermanent, cell - 6, 40);
                p.drawRoundedRect(box, 8, 8);
                p.drawText(box, Qt::AlignCenter, QString::number(k));
                // There are five milk teeth to a quadrant, and `milk` has no entry beyond them.
                if (k <= 5) {
                    const QRectF mbox(x + 6, rowMilk, cell - 12, 34);
                    p.drawEllipse(mbox);
                    p.drawText(mbox, Qt::AlignCenter, milk[k - 1]);
                }
            }
        }
        return i;
    }();
    return img;
}

QImage medicalLogo(const Settings &s) { return deploymentImage(s, medicalLogoName); }

QImage builtinMedicalLogo()
{
    static const QImage img = [] {
        const int n = 400;
        QImage i(n, n, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 18));
        p.drawEllipse(QRectF(12, 12, n - 24, n - 24));
        // A plain cross in the middle.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The bars are 64 by 224 units, each centred on the 400-unit square, so they cross in its
        // middle.
        const double arm = n * 0.16, len = n * 0.56;
        p.drawRect(QRectF((n - arm) / 2, (n - len) / 2, arm, len));
        p.drawRect(QRectF((n - len) / 2, (n - arm) / 2, len, arm));
        return i;
    }();
    return img;
}

} // namespace ogris::report
