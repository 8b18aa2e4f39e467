#include "images.h"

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

struct Cached {
    QDateTime modified;
    QImage image;
};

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
    const QString path = s.imageFolder.isEmpty() ? QString() : findFile(s.imageFolder, name);
    if (!path.isEmpty()) {
        const QDateTime modified = QFileInfo(path).lastModified();
        auto it = cache.find(path);
        if (it != cache.end() && it->modified == modified)
            return it->image;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage img = reader.read();
        if (!img.isNull()) {
            cache.insert(path, Cached{modified, img});
            return img;
        }
    }
    if (name.compare(emblemName, Qt::CaseInsensitive) == 0)
        return builtinEmblem();
    return QImage();
}

QImage emblem(const Settings &s) { return deploymentImage(s, emblemName); }

QImage builtinEmblem()
{
    static const QImage img = [] {
        const int n = 480;
        QImage i(n, n, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QColor ink(24, 52, 110);
        // Two rings.
        p.setPen(QPen(ink, 22));
        p.drawEllipse(QRectF(14, 14, n - 28, n - 28));
        p.setPen(QPen(ink, 6));
        p.drawEllipse(QRectF(62, 62, n - 124, n - 124));
        // Small marks between the rings.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.translate(n / 2.0, n / 2.0);
        for (int k = 0; k < 24; ++k) {
            p.drawEllipse(QPointF(0, -(n / 2.0 - 38)), 6, 6);
            p.rotate(15);
        }
        p.resetTransform();
        // The letter in the middle.
        QFont f = qfont(Font(QStringLiteral("Times New Roman"), 10, true));
        f.setPixelSize(250);
        QPainterPath path;
        path.addText(0, 0, f, QStringLiteral("Ü"));
        const QRectF b = path.boundingRect();
        path.translate(n / 2.0 - b.center().x(), n / 2.0 - b.center().y());
        p.setBrush(ink);
        p.drawPath(path);
        return i;
    }();
    return img;
}

} // namespace ogris::report
