#include "document.h"

#include <QCache>
#include <algorithm>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <climits>
#include <zint.h>

namespace ogris::report {

namespace {

// Images named by file are read when a page is drawn; the last few stay in memory so that
// paging back and forth does not read them again.
QImage fileImage(const QString &path)
{
    static QCache<QString, QImage> cache(64 * 1024 * 1024);
    if (QImage *hit = cache.object(path))
        return *hit;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (!img.isNull())
        cache.insert(path, new QImage(img), int(qMin<qsizetype>(img.sizeInBytes(), 64 * 1024 * 1024)));
    return img;
}

QRectF mapRect(const QRectF &r, double sx, double sy)
{
    return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
}

void paintText(QPainter &p, const TextItem &t, double sx, double sy, double fontScale)
{
    QRectF box = mapRect(t.box, sx, sy);
    if (t.rotation != 0) {
        // Drawn in a frame turned about the box's corner.
        p.save();
        p.translate(box.topLeft());
        p.rotate(t.rotation);
        box.moveTopLeft(QPointF(0, 0));
    }
    if (t.background.isValid() && box.width() > 0)
        p.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), qMax(box.height(), t.lines.size() * t.lineHeight * sy))),
                   t.background);
    if (t.frameWidth > 0 && box.width() > 0) {
        QPen pen(Qt::black, t.frameWidth * sx);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
    p.setFont(qfont(t.font, fontScale));
    p.setPen(t.color);
    const double lh = t.lineHeight * sy;
    double top = box.y();
    if (box.height() > 0) {
        const double total = lh * t.lines.size();
        if (t.align & Qt::AlignVCenter)
            top += (box.height() - total) / 2;
        else if (t.align & Qt::AlignBottom)
            top += box.height() - total;
    }
    const Qt::Alignment h = t.align & Qt::AlignHorizontal_Mask;
    const int flags = int(h ? h : Qt::AlignLeft) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    for (const QString &line : t.lines) {
        QRectF r;
        if (box.width() > 0) {
            r = QRectF(box.x(), top, box.width(), lh);
        } else {
            // A text without a box is anchored at its x: left edge, centre or right edge.
            constexpr double wide = 1e7;
            const double x = h & Qt::AlignRight ? box.x() - wide : h & Qt::AlignHCenter ? box.x() - wide / 2 : box.x();
            r = QRectF(x, top, wide, lh);
        }
        p.drawText(r, flags, line);
        top += lh;
    }
    if (t.rotation != 0)
        p.restore();
}

void paintItem(QPainter &p, const Item &item, double sx, double sy, double fontScale)
{
    if (const auto *t = std::get_if<TextItem>(&item)) {
        paintText(p, *t, sx, sy, fontScale);
    } else if (const auto *l = std::get_if<LineItem>(&item)) {
        QPen pen(l->color, qMax(l->width * sx, 0.5), l->style, Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(QPointF(l->from.x() * sx, l->from.y() * sy), QPointF(l->to.x() * sx, l->to.y() * sy));
    } else if (const auto *r = std::get_if<RectItem>(&item)) {
        const QRectF rect = mapRect(r->rect, sx, sy);
        if (r->lineWidth > 0) {
            QPen pen(r->lineColor, r->lineWidth * sx);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.setBrush(r->fill.isValid() ? QBrush(r->fill) : QBrush(Qt::NoBrush));
        if (r->radius > 0)
            p.drawRoundedRect(rect, r->radius * sx, r->radius * sy);
        else
            p.drawRect(rect);
        p.setBrush(Qt::NoBrush);
    } else if (const auto *im = std::get_if<ImageItem>(&item)) {
        const QImage image = im->image.isNull() && !im->file.isEmpty() ? fileImage(im->file) : im->image;
        if (image.isNull())
            return;
        QRectF target = mapRect(im->rect, sx, sy);
        if (im->keepAspect) {
            const QSizeF s = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.x() + (target.width() - s.width()) / 2, target.y() + (target.height() - s.height()) / 2,
                            s.width(), s.height());
        }
        p.drawImage(target, image);
    } else if (const auto *b = std::get_if<BarcodeItem>(&item)) {
        const QRectF rect = mapRect(b->rect, sx, sy);
        for (const QRectF &bar : b->bars)
            p.fillRect(QRectF(rect.x() + bar.x() * rect.width(), rect.y() + bar.y() * rect.height(),
                              bar.width() * rect.width(), bar.height() * rect.height()),
                       Qt::black);
    }
}

} // namespace

QStringList Page::texts() const
{
    QStringList out;
    for (const Item &item : items)
        if (const auto *t = std::get_if<TextItem>(&item))
            out << t->text();
    return out;
}

QStringList Page::texts(const QString &field) const
{
    QStringList out;
    for (const Item &item : items)
        if (const auto *t = std::get_if<TextItem>(&item); t && t->name == field)
            out << t->text();
    return out;
}

QStringList Document::texts(const QString &field) const
{
    QStringList out;
    for (const Page &p : pages)
        out << p.texts(field);
    return out;
}

QStringList Document::texts() const
{
    QStringList out;
    for (const Page &p : pages)
        out << p.texts();
    return out;
}

QList<int> Document::printedPages() const
{
    QList<int> out;
    for (int i = 0; i < pageCount(); ++i) {
        const int n = pages[size_t(i)].number;
        if (n >= printFirst && (printLast <= 0 || n <= printLast))
            out << i;
    }
    if (!structureOrder.isEmpty()) {
        auto rank = [this](int i) {
            const qsizetype r = structureOrder.indexOf(pages[size_t(i)].structure);
            return r < 0 ? structureOrder.size() : r;
        };
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return rank(a) < rank(b); });
    }
    return out;
}

QStringList Document::subjects() const
{
    QStringList out;
    for (const Page &p : pages)
        if (!p.subject.isEmpty() && !out.contains(p.subject))
            out << p.subject;
    return out;
}

void Document::paint(QPainter &p, int index, double sx, double sy) const
{
    if (index < 0 || index >= pageCount())
        return;
    sx *= scale;
    sy *= scale;
    // Points of a font are turned into device units by the device's own resolution.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
    const double fontScale = sy * 1000.0 / (dpi > 0 ? dpi : 72);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Item &item : pages[size_t(index)].items)
        paintItem(p, item, sx, sy, fontScale);
    p.restore();
}

QImage Document::render(int index, const QSize &size) const
{
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    const QSizeF sheet = paper.sizeThou();
    QPainter p(&img);
    paint(p, index, img.width() / sheet.width(), img.height() / sheet.height());
    return img;
}

bool Document::writePdf(const QString &path, QString *error) const
{
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setCreator(QStringLiteral("ogris"));
    w.setTitle(title);
    if (!w.setPageLayout(paper.layout())) {
        if (error)
            *error = QStringLiteral("page layout refused");
        return false;
    }
    QPainter p;
    if (!p.begin(&w)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    const double s = w.resolution() / 1000.0;
    bool first = true;
    for (int i : printedPages()) {
        if (!first)
            w.newPage();
        first = false;
        paint(p, i, s, s);
    }
    return p.end();
}

bool Document::print(QPrinter &printer, QString *error) const
{
    printer.setFullPage(true);
    printer.setPageLayout(paper.layout());
    if (!title.isEmpty() && printer.docName().isEmpty())
        printer.setDocName(title);
    QList<int> list = printedPages();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // A range chosen on the printer selects among the kept pages by their numbers.
        const int from = printer.fromPage(), to = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
        QList<int> chosen;
        for (int i : list)
            if (pages[size_t(i)].number >= from && pages[size_t(i)].number <= to)
                chosen << i;
        list = chosen;
    }
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("printer not ready");
        return false;
    }
    const double sx = printer.logicalDpiX() / 1000.0, sy = printer.logicalDpiY() / 1000.0;
    bool first = true;
    for (int i : list) {
        if (!first)
            printer.newPage();
        first = false;
        paint(p, i, sx, sy);
    }
    return p.end();
}

QList<QRectF> code39Bars(const QString &data, QString *error)
{
    QString d = data.trimmed();
    if (d.size() >= 2 && d.startsWith(u'*') && d.endsWith(u'*'))
        d = d.mid(1, d.size() - 2);
    QList<QRectF> bars;
    if (d.isEmpty())
        return bars;
    zint_symbol *sym = ZBarcode_Create();
    if (!sym)
        return bars;
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    const QByteArray bytes = d.toUpper().toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(sym, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !sym->vector || sym->vector->width <= 0 || sym->vector->height <= 0) {
        if (error)
            *error = QString::fromUtf8(sym->errtxt);
    } else {
        const double w = sym->vector->width, h = sym->vector->height;
        for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
            bars << QRectF(r->x / w, r->y / h, r->width / w, r->height / h);
    }
    ZBarcode_Delete(sym);
    return bars;
}

} // namespace ogris::report
