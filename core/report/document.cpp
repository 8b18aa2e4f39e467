#include "document.h"
#include "packeditems.h"

#include "images.h"

#include "engine/spooledlist.h"

#include <QCache>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <optional>
#include <zint.h>

namespace ogris::report {

namespace {

QRectF mapRect(const QRectF &r, double sx, double sy)
{
    return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
}

// The fonts of one drawing, made once each for the scale of the device, and what the
// painter holds from the item drawn before: a page's items mostly share a font, a colour
// and a line pen, and QPainter::setFont resolves a new font on every call while a QPen
// is a heap object of its own.
class PaintState {
public:
    PaintState(const ItemPool &pool, double scale) : m_pool(pool), m_scale(scale) {}
    const QFont &font(quint16 id)
    {
        if (id >= m_fonts.size())
            m_fonts.resize(id + 1);
        if (!m_fonts[id])
            m_fonts[id] = Made{qfont(m_pool.fonts[id], m_scale)};
        return m_fonts[id]->font;
    }
    // Sets font `id` on the painter unless it holds it already.
    void setFont(QPainter &p, quint16 id)
    {
        if (m_font == id)
            return;
        p.setFont(font(id));
        m_font = id;
    }
    // The ascent of font `id` as the painter's device measures it (set the font first).
    double ascent(QPainter &p, quint16 id)
    {
        Made &m = *m_fonts[id];
        if (m.ascent < 0)
            m.ascent = QFontMetricsF(p.font()).ascent();
        return m.ascent;
    }
    // Sets a plain pen of colour `id` unless the painter holds it already.
    void setTextPen(QPainter &p, quint16 id)
    {
        if (m_pen == Pen{Pen::Text, id, 0, 0})
            return;
        p.setPen(m_pool.colors[id]);
        m_pen = Pen{Pen::Text, id, 0, 0};
    }
    // Whether the painter holds the line pen (colour, width, style); if not, it is noted as held.
    bool holdsLinePen(quint16 color, quint16 width, quint8 style)
    {
        const Pen want{Pen::Line, color, width, style};
        if (m_pen == want)
            return true;
        m_pen = want;
        return false;
    }
    // After anything else set a pen, a brush state or restored the painter.
    void forgetPen() { m_pen = Pen{}; }
    void forgetFont() { m_font = -1; }

private:
    struct Made {
        QFont font;
        double ascent = -1;
    };
    struct Pen {
        enum Kind : quint8 { None, Text, Line } kind = None;
        quint16 color = 0, width = 0;
        quint8 style = 0;
        bool operator==(const Pen &) const = default;
    };
    const ItemPool &m_pool;
    double m_scale;
    std::vector<std::optional<Made>> m_fonts;
    int m_font = -1;
    Pen m_pen;
};

quint32 lineId(const ItemPool &pool, const PackedItem &t, int k)
{
    return t.lineCount == 1 ? t.lines : pool.lineRuns[t.lines + k];
}

const QString &lineOf(const ItemPool &pool, const PackedItem &t, int k)
{
    return pool.strings[lineId(pool, t, k)];
}

// Whether a line drawn at its baseline's left end comes out as a layout in a box would put
// it: no character that a box's single-line layout treats on its own (tabs, breaks and
// other controls turn into blanks there).
bool plainLine(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return false;
    return true;
}

// Lines that a PDF or a print draws again and again (labels, course names, marks, the page
// header of every page): shaped once per font, then handed to the painter as glyph runs,
// the same glyphs at the same places. A line is shaped for keeping only when it comes a
// second time; a long run's cache is emptied when it grows large.
class ShapedLines {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0; // the line's natural width
    };
    // The glyph runs of line `id` of `pool` in font `font` as the painter (holding that
    // font) would draw it, its top left corner at the origin; nullptr while it has not
    // come before.
    // A page read back from the run's file numbers its texts on its own: its lines are
    // found by their text.
    const Shaped *find(QPainter &p, const ItemPool &pool, quint32 id, quint16 font, const QString &line)
    {
        const ItemPool *run = pool.origin ? pool.origin : &pool;
        if (run != m_pool) {
            clear();
            m_pool = run;
        }
        qsizetype *it = nullptr;
        if (pool.origin) {
            const QPair<QString, quint16> key(line, font);
            auto found = m_byText.find(key);
            if (found == m_byText.end()) {
                if (m_index.size() + m_byText.size() >= maxLines)
                    clear();
                m_byText.insert(key, -1);
                return nullptr;
            }
            it = &*found;
        } else {
            const quint64 key = quint64(id) << 16 | font;
            auto found = m_index.find(key);
            if (found == m_index.end()) {
                if (m_index.size() + m_byText.size() >= maxLines)
                    clear();
                m_index.insert(key, -1);
                return nullptr;
            }
            it = &*found;
        }
        if (*it < 0) {
            QTextLayout layout(line, p.font(), p.device());
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine l = layout.createLine();
            if (l.isValid())
                l.setLineWidth(1e9);
            layout.endLayout();
            *it = qsizetype(m_runs.size());
            m_runs.push_back({layout.glyphRuns(), l.isValid() ? l.naturalTextWidth() : 0.0});
        }
        return &m_runs[size_t(*it)];
    }

private:
    static constexpr qsizetype maxLines = 20000;
    void clear()
    {
        m_index.clear();
        m_byText.clear();
        m_runs.clear();
    }
    const ItemPool *m_pool = nullptr;
    QHash<quint64, qsizetype> m_index; // the line's runs in m_runs; -1: met once
    QHash<QPair<QString, quint16>, qsizetype> m_byText; // the same for lines of pages read back
    std::vector<Shaped> m_runs;
};

void paintText(QPainter &p, const ItemPool &pool, const PackedItem &t, double sx, double sy, PaintState &state, ShapedLines *shaped)
{
    const auto [bx, by, bw, bh] = pool.box(t);
    QRectF box(bx * sx, by * sy, bw * sx, bh * sy);
    const double lineHeight = pool.measures[t.w1], frameWidth = pool.measures[t.w2];
    const int count = t.lineCount;
    if (t.rotation != 0) {
        // Drawn in a frame turned about the box's corner.
        p.save();
        p.translate(box.topLeft());
        p.rotate(t.rotation);
        box.moveTopLeft(QPointF(0, 0));
    }
    if (t.fill != 0 && box.width() > 0)
        p.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), qMax(box.height(), count * lineHeight * sy))), pool.colors[t.fill]);
    if (frameWidth > 0 && box.width() > 0) {
        QPen pen(Qt::black, frameWidth * sx);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        state.forgetPen();
    }
    state.setFont(p, t.font);
    state.setTextPen(p, t.color);
    const double lh = lineHeight * sy;
    double top = box.y();
    const Qt::Alignment align = Qt::Alignment::fromInt(t.align);
    if (box.height() > 0) {
        const double total = lh * count;
        if (align & Qt::AlignVCenter)
            top += (box.height() - total) / 2;
        else if (align & Qt::AlignBottom)
            top += box.height() - total;
    }
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    // A left-aligned line is drawn at its baseline: the same glyphs at the same places as a
    // layout in its box (never clipped, never wrapped), without laying it out as a paragraph.
    const bool atBaseline = (h == 0 || h == Qt::AlignLeft) && !pool.fonts[t.font].underline;
    const int flags = int(h ? h : Qt::AlignLeft) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    for (int k = 0; k < count; ++k) {
        const QString &line = lineOf(pool, t, k);
        if (atBaseline && plainLine(line)) {
            if (line.isEmpty()) {
                // nothing drawn
            } else if (const ShapedLines::Shaped *sh = shaped ? shaped->find(p, pool, lineId(pool, t, k), t.font, line) : nullptr) {
                for (const QGlyphRun &run : sh->runs)
                    p.drawGlyphRun(QPointF(box.x(), top), run);
            } else {
                p.drawText(QPointF(box.x(), top + state.ascent(p, t.font)), line);
            }
            top += lh;
            continue;
        }
        // A right-aligned or centred line met before, without blanks at its ends (where the
        // box's layout measures it by its natural width alone): its glyphs at the place the
        // box's layout gives them.
        if (shaped && !atBaseline && !(h & Qt::AlignJustify) && !pool.fonts[t.font].underline && !line.isEmpty()
            && !line.front().isSpace() && !line.back().isSpace() && plainLine(line)) {
            if (const ShapedLines::Shaped *sh = shaped->find(p, pool, lineId(pool, t, k), t.font, line)) {
                double x;
                if (box.width() > 0)
                    x = box.x() + (h & Qt::AlignRight ? box.width() - sh->width : (box.width() - sh->width) / 2);
                else
                    x = h & Qt::AlignRight ? box.x() - sh->width : box.x() - sh->width / 2;
                for (const QGlyphRun &run : sh->runs)
                    p.drawGlyphRun(QPointF(x, top), run);
                top += lh;
                continue;
            }
        }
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
    if (t.rotation != 0) {
        p.restore();
        state.forgetFont();
        state.forgetPen();
    }
}

void paintLine(QPainter &p, const ItemPool &pool, const PackedItem &l, double sx, double sy, PaintState &state)
{
    const auto [x1, y1, x2, y2] = pool.box(l);
    if (!state.holdsLinePen(l.color, l.w1, l.style))
        p.setPen(QPen(pool.colors[l.color], qMax(pool.measures[l.w1] * sx, 0.5), Qt::PenStyle(l.style), Qt::SquareCap));
    p.drawLine(QPointF(x1 * sx, y1 * sy), QPointF(x2 * sx, y2 * sy));
}

void paintRect(QPainter &p, const ItemPool &pool, const PackedItem &r, double sx, double sy, PaintState &state)
{
    const auto [x, y, w, h] = pool.box(r);
    const QRectF rect(x * sx, y * sy, w * sx, h * sy);
    const double lineWidth = pool.measures[r.w1], radius = pool.measures[r.w2];
    if (lineWidth > 0) {
        QPen pen(pool.colors[r.color], lineWidth * sx);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    state.forgetPen();
    p.setBrush(r.fill != 0 ? QBrush(pool.colors[r.fill]) : QBrush(Qt::NoBrush));
    if (radius > 0)
        p.drawRoundedRect(rect, radius * sx, radius * sy);
    else
        p.drawRect(rect);
    p.setBrush(Qt::NoBrush);
}

// Images and barcodes, held whole.
void paintOther(QPainter &p, const Item &item, double sx, double sy)
{
    if (const auto *im = std::get_if<ImageItem>(&item)) {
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

// Images named by file are read when a page is drawn; the last few stay in memory so that
// paging back and forth does not read them again.
QImage fileImage(const QString &path)
{
    if (const QImage own = builtinImage(path); !own.isNull())
        return own;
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

quint32 ItemPool::string(const QString &s)
{
    if (s.isEmpty())
        return 0;
    auto it = stringIds.constFind(s);
    if (it != stringIds.cend())
        return *it;
    const quint32 id = quint32(strings.size());
    strings.push_back(s);
    stringIds.insert(s, id);
    return id;
}

void ItemPool::dropYoung()
{
    for (size_t i = young; i < strings.size(); ++i)
        stringIds.remove(strings[i]);
    strings.resize(young);
    lineRuns.resize(youngRuns);
}

quint16 ItemPool::font(const Font &f)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == f)
            return quint16(i);
    fonts.push_back(f);
    return quint16(fonts.size() - 1);
}

quint16 ItemPool::color(const QColor &c)
{
    if (!c.isValid())
        return 0;
    for (size_t i = 1; i < colors.size(); ++i)
        if (colors[i] == c)
            return quint16(i);
    colors.push_back(c);
    return quint16(colors.size() - 1);
}

quint16 ItemPool::measure(double v)
{
    if (v == 0 && !std::signbit(v))
        return 0;
    for (const auto &[value, id] : m_recent)
        if (id != 0 && value == v && std::signbit(value) == std::signbit(v))
            return id;
    quint16 id = 0;
    const auto it = measureIds.constFind(v);
    if (it != measureIds.cend() && std::signbit(measures[*it]) == std::signbit(v)) {
        id = *it;
    } else {
        if (measures.size() > 0xffff)
            throw std::length_error("too many measures on one run's pages");
        id = quint16(measures.size());
        measures.push_back(v);
        measureIds.insert(v, id);
    }
    m_recent[m_nextRecent++ % m_recent.size()] = {v, id};
    return id;
}

// An inexact coordinate's number in `coordinates`, carried in a quiet NaN's 22 free bits.
constexpr quint32 quietNaN = 0x7fc00000, numberBits = 0x003fffff;

float ItemPool::coordinate(double v)
{
    const float f = float(v);
    if (double(f) == v)
        return f;
    for (const auto &[value, boxed] : m_recentCoordinates)
        if (value == v && std::isnan(boxed))
            return boxed;
    quint32 id;
    const auto it = coordinateIds.constFind(v);
    if (it != coordinateIds.cend()) {
        id = *it;
    } else {
        if (coordinates.size() > numberBits)
            throw std::length_error("too many coordinates on one run's pages");
        id = quint32(coordinates.size());
        coordinates.push_back(v);
        if (!std::isnan(v))
            coordinateIds.insert(v, id);
    }
    const quint32 bits = quietNaN | id;
    float boxed;
    std::memcpy(&boxed, &bits, sizeof boxed);
    m_recentCoordinates[m_nextCoordinate++ % m_recentCoordinates.size()] = {v, boxed};
    return boxed;
}

void ItemPool::setBox(PackedItem *p, double a, double b, double c, double d)
{
    p->a = coordinate(a);
    p->b = coordinate(b);
    p->c = coordinate(c);
    p->d = coordinate(d);
}

std::array<double, 4> ItemPool::box(const PackedItem &p) const
{
    auto value = [this](float f) -> double {
        if (!std::isnan(f))
            return f;
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        return coordinates[bits & numberBits];
    };
    return {value(p.a), value(p.b), value(p.c), value(p.d)};
}

ItemList::ItemList() = default;
ItemList::ItemList(const ItemList &) = default;
ItemList::ItemList(ItemList &&) noexcept = default;
ItemList &ItemList::operator=(const ItemList &) = default;
ItemList &ItemList::operator=(ItemList &&) noexcept = default;
ItemList::~ItemList() = default;

size_t ItemList::size() const { return packed().size(); }
bool ItemList::empty() const { return packed().empty(); }

ItemPool &ItemList::pool()
{
    if (m_spilled >= 0)
        unkeep(); // its texts back in the run's pool
    if (!m_pool)
        m_pool = std::make_shared<ItemPool>();
    return *m_pool;
}

const ItemPool &ItemList::pool() const
{
    static const ItemPool none;
    if (m_spilled >= 0)
        return m_blocks->spilledPool(m_spilled, *m_pool);
    return m_pool ? *m_pool : none;
}

void ItemList::push_back(const Item &item)
{
    if (m_kept || m_head || m_spilled >= 0)
        unkeep(); // its images and barcodes back in m_others before another is numbered
    ItemPool &pl = pool();
    PackedItem p;
    if (const auto *t = std::get_if<TextItem>(&item)) {
        p.kind = PackedItem::Text;
        pl.setBox(&p, t->box.x(), t->box.y(), t->box.width(), t->box.height());
        p.w1 = pl.measure(t->lineHeight);
        p.w2 = pl.measure(t->frameWidth);
        p.lineCount = quint16(t->lines.size());
        if (t->lines.size() == 1) {
            p.lines = pl.string(t->lines.first());
        } else {
            p.lines = quint32(pl.lineRuns.size());
            for (const QString &l : t->lines)
                pl.lineRuns.push_back(pl.string(l));
        }
        p.name = pl.string(t->name);
        p.font = pl.font(t->font);
        p.color = pl.color(t->color);
        p.fill = pl.color(t->background);
        p.align = quint16(t->align.toInt());
        p.rotation = qint16(t->rotation);
    } else if (const auto *l = std::get_if<LineItem>(&item)) {
        p.kind = PackedItem::Line;
        pl.setBox(&p, l->from.x(), l->from.y(), l->to.x(), l->to.y());
        p.w1 = pl.measure(l->width);
        p.color = pl.color(l->color);
        p.style = quint8(l->style);
    } else if (const auto *r = std::get_if<RectItem>(&item)) {
        p.kind = PackedItem::Rect;
        pl.setBox(&p, r->rect.x(), r->rect.y(), r->rect.width(), r->rect.height());
        p.w1 = pl.measure(r->lineWidth);
        p.w2 = pl.measure(r->radius);
        p.color = pl.color(r->lineColor);
        p.fill = pl.color(r->fill);
    } else {
        p.kind = PackedItem::Other;
        p.lines = quint32(m_others.size());
        m_others.push_back(item);
    }
    add(p);
}

// Blocks grow from 64 kB (a short report stays small) to 2 MB, one huge page of the system
// where it gives them on request: a long run writes a few hundred megabytes of items, and
// pages of 4 kB would cost the kernel one fault each.
constexpr size_t firstBlockBytes = 64 * 1024;
constexpr size_t hugeBlockBytes = 2 * 1024 * 1024;

const PackedItem *ItemBlocks::store(const PackedItem *items, size_t n)
{
    static_assert(std::is_trivially_copyable_v<PackedItem>);
    if (n == 0)
        return nullptr;
    if (m_blocks.empty() || m_used + n > m_size) {
        const size_t grown = m_blocks.empty() ? firstBlockBytes : std::min(hugeBlockBytes, 2 * m_size * sizeof(PackedItem));
        m_size = std::max(n, grown / sizeof(PackedItem));
        const size_t bytes = m_size * sizeof(PackedItem);
        void *block = nullptr;
        if (grown >= hugeBlockBytes || bytes >= hugeBlockBytes) {
            const size_t rounded = (bytes + hugeBlockBytes - 1) / hugeBlockBytes * hugeBlockBytes;
            block = std::aligned_alloc(hugeBlockBytes, rounded);
#ifdef MADV_HUGEPAGE
            if (block)
                madvise(block, rounded, MADV_HUGEPAGE);
#endif
        } else {
            block = std::malloc(bytes);
        }
        if (!block)
            throw std::bad_alloc();
        m_blocks.push_back(static_cast<PackedItem *>(block));
        m_used = 0;
    }
    PackedItem *at = m_blocks.back() + m_used;
    std::memcpy(static_cast<void *>(at), items, n * sizeof(PackedItem));
    m_used += n;
    m_inMemory += n * sizeof(PackedItem);
    return at;
}

ItemBlocks::ItemBlocks() = default;

ItemBlocks::~ItemBlocks()
{
    for (PackedItem *b : m_blocks)
        std::free(b);
}

// A page in the file: its items' bytes (they hold no undefined byte), then its images and
// barcodes.
qint64 ItemBlocks::spill(const ItemPool &pool, const PackedItem *items, size_t n, const std::vector<Item> &others)
{
    if (!m_file)
        m_file = std::make_unique<engine::SpoolFile>();
    // The page's texts go with it, numbered as the page meets them, so that the run's pool
    // need not keep them.
    std::vector<PackedItem> own(items, items + n);
    std::vector<quint32> strings{0}, runs; // the run's numbers of the page's strings (0: the empty text)
    QHash<quint32, quint32> local;
    const auto localId = [&](quint32 id) -> quint32 {
        if (id == 0)
            return 0;
        auto it = local.constFind(id);
        if (it == local.cend()) {
            it = local.insert(id, quint32(strings.size()));
            strings.push_back(id);
        }
        return *it;
    };
    for (PackedItem &p : own) {
        if (p.kind != PackedItem::Text)
            continue;
        if (p.lineCount == 1) {
            p.lines = localId(p.lines);
        } else {
            const quint32 at = quint32(runs.size());
            for (int k = 0; k < p.lineCount; ++k)
                runs.push_back(localId(pool.lineRuns[p.lines + k]));
            p.lines = at;
        }
        p.name = localId(p.name);
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(n);
        out.writeRawData(reinterpret_cast<const char *>(own.data()), int(n * sizeof(PackedItem)));
        out << quint32(strings.size() - 1);
        for (size_t i = 1; i < strings.size(); ++i)
            out << pool.strings[strings[i]];
        out << quint32(runs.size());
        out.writeRawData(reinterpret_cast<const char *>(runs.data()), int(runs.size() * sizeof(quint32)));
        out << quint32(others.size());
        for (const Item &o : others) {
            if (const auto *im = std::get_if<ImageItem>(&o)) {
                qint32 image = -1;
                if (!im->image.isNull()) {
                    const auto it = m_imageIds.constFind(im->image.cacheKey());
                    if (it != m_imageIds.cend()) {
                        image = qint32(*it);
                    } else {
                        image = qint32(m_images.size());
                        m_images.push_back(im->image);
                        m_imageIds.insert(im->image.cacheKey(), quint32(image));
                    }
                }
                out << quint8(0) << im->rect << image << im->file << im->keepAspect;
            } else if (const auto *b = std::get_if<BarcodeItem>(&o)) {
                out << quint8(1) << b->rect << b->data << b->bars;
            } else {
                return -1; // texts, lines and frames are packed, never among the others
            }
        }
    }
    if (!m_file->append(bytes))
        return -1;
    return m_file->pages() - 1;
}

const ItemBlocks::Read &ItemBlocks::read(qint64 i, const ItemPool &run) const
{
    ++m_reads;
    Read *slot = &m_read[0];
    for (Read &r : m_read) {
        if (r.page == i) {
            r.used = m_reads;
            return r;
        }
        if (r.used < slot->used)
            slot = &r;
    }
    slot->page = i;
    slot->used = m_reads;
    slot->items.clear();
    slot->others.clear();
    // The page's own pool: its texts, the run's fonts, colours and measures.
    auto pool = std::make_shared<ItemPool>();
    pool->origin = &run;
    pool->fonts = run.fonts;
    pool->colors = run.colors;
    pool->measures = run.measures;
    pool->coordinates = run.coordinates;
    slot->pool = pool;
    const QByteArray bytes = m_file ? m_file->page(i) : QByteArray();
    QDataStream in(bytes);
    quint32 n = 0, count = 0, strings = 0, runs = 0;
    in >> n;
    if (!bytes.isEmpty() && in.status() == QDataStream::Ok && qsizetype(n * sizeof(PackedItem)) <= bytes.size()) {
        slot->items.resize(n);
        in.readRawData(reinterpret_cast<char *>(slot->items.data()), int(n * sizeof(PackedItem)));
        in >> strings;
        for (quint32 k = 0; k < strings && in.status() == QDataStream::Ok; ++k) {
            QString text;
            in >> text;
            pool->stringIds.insert(text, quint32(pool->strings.size()));
            pool->strings.push_back(text);
        }
        in >> runs;
        if (in.status() == QDataStream::Ok && qsizetype(runs * sizeof(quint32)) <= bytes.size()) {
            pool->lineRuns.resize(runs);
            in.readRawData(reinterpret_cast<char *>(pool->lineRuns.data()), int(runs * sizeof(quint32)));
        }
        in >> count;
        for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
            quint8 kind = 0;
            in >> kind;
            if (kind == 0) {
                ImageItem im;
                qint32 image = -1;
                in >> im.rect >> image >> im.file >> im.keepAspect;
                if (image >= 0 && size_t(image) < m_images.size())
                    im.image = m_images[size_t(image)];
                slot->others.push_back(std::move(im));
            } else {
                BarcodeItem b;
                in >> b.rect >> b.data >> b.bars;
                slot->others.push_back(std::move(b));
            }
        }
    }
    if (bytes.isEmpty() || in.status() != QDataStream::Ok || slot->others.size() != count || pool->strings.size() != strings + 1) {
        slot->items.clear();
        slot->others.clear();
        // Said in the program's words, the file's own below them when it has any.
        const QString detail = m_file ? m_file->error() : QString();
        m_readError = QStringLiteral("Raporun geçici dosyasından %1. sayfa okunamadı.").arg(i + 1);
        if (!detail.isEmpty())
            m_readError += QStringLiteral("\n\n") + detail;
    }
    return *slot;
}

QString ItemList::readError() const { return m_spilled >= 0 ? m_blocks->readError() : QString(); }

ItemList ItemList::kept(const std::shared_ptr<ItemBlocks> &blocks) const
{
    return kept(blocks, 0, nullptr);
}

ItemList ItemList::kept(const std::shared_ptr<ItemBlocks> &blocks, size_t headCount, std::span<const PackedItem> *lastHead) const
{
    if (m_kept || m_head || m_spilled >= 0 || m_items.empty())
        return *this;
    ItemList out;
    out.m_pool = m_pool;
    out.m_blocks = blocks;
    if (blocks->spills()) {
        // A long run's page goes whole to the file (a header is shared only in memory).
        out.m_spilled = blocks->spill(pool(), m_items.data(), m_items.size(), m_others);
        if (out.m_spilled >= 0)
            return out;
    }
    out.m_others = m_others;
    size_t from = 0;
    if (lastHead && headCount > 0 && headCount <= m_items.size()) {
        // The items hold no undefined byte: equal bytes are equal items.
        if (lastHead->size() != headCount
            || std::memcmp(static_cast<const void *>(lastHead->data()), m_items.data(), headCount * sizeof(PackedItem)) != 0)
            *lastHead = std::span<const PackedItem>(blocks->store(m_items.data(), headCount), headCount);
        out.m_head = lastHead->data();
        out.m_headCount = headCount;
        from = headCount;
    }
    out.m_kept = blocks->store(m_items.data() + from, m_items.size() - from);
    out.m_keptCount = m_items.size() - from;
    return out;
}

void ItemList::unkeep()
{
    const PackedItems kept = packed();
    std::vector<PackedItem> items(kept.begin(), kept.end());
    if (m_spilled >= 0) {
        // The page's texts back into the run's pool, which from now on keeps every string
        // it holds: this page is in memory again.
        const ItemPool &own = m_blocks->spilledPool(m_spilled, *m_pool);
        for (PackedItem &p : items) {
            if (p.kind != PackedItem::Text)
                continue;
            if (p.lineCount == 1) {
                p.lines = m_pool->string(own.strings[p.lines]);
            } else {
                const quint32 at = quint32(m_pool->lineRuns.size());
                for (int k = 0; k < p.lineCount; ++k)
                    m_pool->lineRuns.push_back(m_pool->string(own.strings[own.lineRuns[p.lines + k]]));
                p.lines = at;
            }
            p.name = m_pool->string(own.strings[p.name]);
        }
        m_pool->holdAll();
        m_others = m_blocks->spilledOthers(m_spilled, *m_pool);
    }
    m_items = std::move(items);
    m_head = nullptr;
    m_headCount = 0;
    m_kept = nullptr;
    m_keptCount = 0;
    m_spilled = -1;
    m_blocks.reset();
}

void ItemList::clear()
{
    m_items.clear();
    m_head = nullptr;
    m_headCount = 0;
    m_kept = nullptr;
    m_keptCount = 0;
    m_spilled = -1;
    m_blocks.reset();
    m_others.clear();
    m_view.reset();
}

QStringList ItemList::lines(const PackedItem &p) const
{
    const ItemPool &pl = pool();
    QStringList out;
    out.reserve(p.lineCount);
    for (int k = 0; k < p.lineCount; ++k)
        out << lineOf(pl, p, k);
    return out;
}

Item ItemList::item(size_t i) const
{
    const PackedItem &p = packed()[i];
    const ItemPool &pl = pool();
    switch (p.kind) {
    case PackedItem::Text: {
        const auto [x, y, w, h] = pl.box(p);
        TextItem t;
        t.box = QRectF(x, y, w, h);
        t.lines = lines(p);
        t.lineHeight = pl.measures[p.w1];
        t.font = pl.fonts[p.font];
        t.align = Qt::Alignment::fromInt(p.align);
        t.rotation = p.rotation;
        t.color = pl.colors[p.color];
        t.background = pl.colors[p.fill];
        t.frameWidth = pl.measures[p.w2];
        t.name = pl.strings[p.name];
        return t;
    }
    case PackedItem::Line: {
        const auto [x1, y1, x2, y2] = pl.box(p);
        LineItem l;
        l.from = QPointF(x1, y1);
        l.to = QPointF(x2, y2);
        l.width = pl.measures[p.w1];
        l.color = pl.colors[p.color];
        l.style = Qt::PenStyle(p.style);
        return l;
    }
    case PackedItem::Rect: {
        const auto [x, y, w, h] = pl.box(p);
        RectItem r;
        r.rect = QRectF(x, y, w, h);
        r.lineWidth = pl.measures[p.w1];
        r.radius = pl.measures[p.w2];
        r.lineColor = pl.colors[p.color];
        r.fill = pl.colors[p.fill];
        return r;
    }
    case PackedItem::Other:
        break;
    }
    return other(p);
}

const std::vector<Item> &ItemList::view() const
{
    if (!m_view) {
        auto v = std::make_shared<std::vector<Item>>();
        const size_t n = packed().size();
        v->reserve(n);
        for (size_t i = 0; i < n; ++i)
            v->push_back(item(i));
        m_view = std::move(v);
    }
    return *m_view;
}

QStringList Page::texts() const
{
    QStringList out;
    const ItemPool &pool = items.pool();
    for (const PackedItem &p : items.packed())
        if (p.kind == PackedItem::Text)
            out << (p.lineCount == 1 ? pool.strings[p.lines] : items.lines(p).join(QLatin1Char('\n')));
    return out;
}

QStringList Page::texts(const QString &field) const
{
    QStringList out;
    const ItemPool &pool = items.pool();
    if (field.isEmpty()) {
        for (const PackedItem &p : items.packed())
            if (p.kind == PackedItem::Text && p.name == 0)
                out << (p.lineCount == 1 ? pool.strings[p.lines] : items.lines(p).join(QLatin1Char('\n')));
        return out;
    }
    const auto id = pool.stringIds.constFind(field);
    if (id == pool.stringIds.cend())
        return out;
    for (const PackedItem &p : items.packed())
        if (p.kind == PackedItem::Text && p.name == *id)
            out << (p.lineCount == 1 ? pool.strings[p.lines] : items.lines(p).join(QLatin1Char('\n')));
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

namespace {
void paintPage(const Page &page, double scale, QPainter &p, double sx, double sy, ShapedLines *shaped);
}

void Document::paint(QPainter &p, int index, double sx, double sy) const
{
    if (index < 0 || index >= pageCount())
        return;
    paintPage(pages[size_t(index)], scale, p, sx, sy, nullptr);
}

namespace {

void paintPage(const Page &page, double scale, QPainter &p, double sx, double sy, ShapedLines *shaped)
{
    sx *= scale;
    sy *= scale;
    // Points of a font are turned into device units by the device's own resolution.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
    const double fontScale = sy * 1000.0 / (dpi > 0 ? dpi : 72);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ItemList &items = page.items;
    const ItemPool &pool = items.pool();
    PaintState state(pool, fontScale);
    for (const PackedItem &item : items.packed()) {
        switch (item.kind) {
        case PackedItem::Text: paintText(p, pool, item, sx, sy, state, shaped); break;
        case PackedItem::Line: paintLine(p, pool, item, sx, sy, state); break;
        case PackedItem::Rect: paintRect(p, pool, item, sx, sy, state); break;
        case PackedItem::Other:
            paintOther(p, items.other(item), sx, sy);
            state.forgetPen();
            break;
        }
    }
    p.restore();
}

} // namespace

QImage Document::render(int index, const QSize &size) const
{
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    const QSizeF sheet = paper.sizeThou();
    QPainter p(&img);
    paint(p, index, img.width() / sheet.width(), img.height() / sheet.height());
    // A page that could not be read back from the run's temporary file is not shown as a
    // blank sheet: the preview says so on it.
    if (index >= 0 && size_t(index) < pages.size())
        if (const QString unread = pages[size_t(index)].items.readError(); !unread.isEmpty()) {
            p.setPen(Qt::red);
            p.drawText(img.rect().adjusted(img.width() / 20, img.height() / 20, -img.width() / 20, 0),
                       Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, unread);
        }
    return img;
}

namespace {

// Draws `list` page after page on `device` (begun by `p`), telling `progress` after each.
// False when the progress stopped it (*error is outputStopped) or a page could not be read
// back from the run's temporary file (*error says why).
template <typename NewPage>
bool drawPages(const Document &doc, QPainter &p, const QList<int> &list, double sx, double sy, NewPage newPage,
               const Document::PageProgress &progress, QString *error)
{
    ShapedLines shaped;
    const int total = int(list.size());
    int done = 0;
    for (int i : list) {
        if (done > 0)
            newPage();
        const Page &page = doc.pages[size_t(i)];
        paintPage(page, doc.scale, p, sx, sy, &shaped);
        if (const QString unread = page.items.readError(); !unread.isEmpty()) {
            *error = unread;
            return false;
        }
        ++done;
        if (progress && !progress(done, total)) {
            *error = outputStopped;
            return false;
        }
    }
    return true;
}

// The process's umask, read without changing it (022 when the system does not tell it).
mode_t processUmask()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine())
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
    return 022;
}

// A file written whole or not at all: the output goes to a temporary file beside `path`
// (same folder, so the rename stays on one disk), which becomes `path` by commit() and
// is removed otherwise.
class WholeFile {
public:
    explicit WholeFile(const QString &path) : m_path(path), m_temp(path + QStringLiteral(".XXXXXX")) {}
    ~WholeFile()
    {
        if (!m_committed && !m_temp.fileName().isEmpty())
            m_temp.remove();
    }
    // Reserves the temporary file; its name, empty when it cannot be made.
    QString open()
    {
        if (!m_temp.open())
            return {};
        m_temp.close();
        return m_temp.fileName();
    }
    // Puts the complete file in place of `path` (an existing one replaced at once, its
    // permissions kept; a new one takes the permissions a new file gets).
    bool commit(QString *error)
    {
        const QString temp = m_temp.fileName();
        const QFileInfo old(m_path);
        if (old.exists()) {
            QFile::setPermissions(temp, old.permissions());
        } else {
            // The temporary file is the owner's alone; a new file is made as any new file
            // of the process would be (read and write for all, less the umask).
            ::chmod(QFile::encodeName(temp).constData(), 0666 & ~processUmask());
        }
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_path).constData()) != 0) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_temp.setAutoRemove(false);
        m_committed = true;
        return true;
    }

private:
    QString m_path;
    QTemporaryFile m_temp;
    bool m_committed = false;
};

} // namespace

struct PdfStream::Open {
    explicit Open(const QString &path) : file(path) {}
    WholeFile file;
    std::optional<QPdfWriter> writer;
    QPainter painter;
    ShapedLines shaped;
    double unitsPerThou = 1;
};

PdfStream::PdfStream(QString path) : m_path(std::move(path)) {}

PdfStream::~PdfStream()
{
    if (m_open && m_open->painter.isActive())
        m_open->painter.end();
}

bool PdfStream::begin(const Document &doc)
{
    if (m_open)
        return m_error.isEmpty();
    m_open = std::make_unique<Open>(m_path);
    const QString temp = m_open->file.open();
    if (temp.isEmpty()) {
        m_error = QStringLiteral("cannot write %1").arg(m_path);
        return false;
    }
    QPdfWriter &w = m_open->writer.emplace(temp);
    w.setResolution(1200);
    w.setCreator(QStringLiteral("ogris"));
    w.setTitle(doc.title);
    if (!w.setPageLayout(doc.paper.layout())) {
        m_error = QStringLiteral("page layout refused");
        return false;
    }
    if (!m_open->painter.begin(&w)) {
        m_error = QStringLiteral("cannot write %1").arg(m_path);
        return false;
    }
    m_open->unitsPerThou = w.resolution() / 1000.0;
    return true;
}

bool PdfStream::add(const Document &doc, const Page &page)
{
    if (!begin(doc))
        return false;
    if (m_pages > 0)
        m_open->writer->newPage();
    const double s = m_open->unitsPerThou;
    paintPage(page, doc.scale, m_open->painter, s, s, &m_open->shaped);
    if (const QString unread = page.items.readError(); !unread.isEmpty()) {
        m_error = unread;
        return false;
    }
    ++m_pages;
    return true;
}

bool PdfStream::finish(const Document &doc, QString *error)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        m_open.reset();
        return false;
    };
    if (!begin(doc))
        return fail(m_error);
    const bool ended = m_open->painter.end();
    m_open->writer.reset();
    if (!ended)
        return fail(QStringLiteral("cannot write %1").arg(m_path));
    const bool done = m_open->file.commit(error);
    m_open.reset();
    return done;
}

void PdfStream::abandon()
{
    if (m_open && m_open->painter.isActive())
        m_open->painter.end();
    m_open.reset();
}

bool Document::writePdf(const QString &path, QString *error, const PageProgress &progress) const
{
    PdfStream out(path);
    const QList<int> list = printedPages();
    const int total = int(list.size());
    for (int i : list) {
        if (!out.add(*this, pages[size_t(i)])) {
            if (error)
                *error = out.error();
            return false;
        }
        if (progress && !progress(out.pages(), total)) {
            out.abandon();
            if (error)
                *error = outputStopped;
            return false;
        }
    }
    return out.finish(*this, error);
}

bool Document::print(QPrinter &printer, QString *error, const PageProgress &progress) const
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
    // A PDF file is written beside its name and put in place when complete.
    const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    std::optional<WholeFile> file;
    if (!target.isEmpty()) {
        file.emplace(target);
        const QString temp = file->open();
        if (temp.isEmpty()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(target);
            return false;
        }
        printer.setOutputFileName(temp);
    }
    const auto restoreName = [&] {
        if (!target.isEmpty())
            printer.setOutputFileName(target);
    };
    QPainter p;
    if (!p.begin(&printer)) {
        restoreName();
        if (error)
            *error = QStringLiteral("printer not ready");
        return false;
    }
    const double sx = printer.logicalDpiX() / 1000.0, sy = printer.logicalDpiY() / 1000.0;
    QString why;
    const bool drawn = drawPages(*this, p, list, sx, sy, [&printer] { printer.newPage(); }, progress, &why);
    if (!drawn)
        printer.abort();
    const bool ended = p.end();
    restoreName();
    if (!drawn) {
        if (error)
            *error = why;
        return false;
    }
    if (!ended) {
        if (error)
            *error = QStringLiteral("printer not ready");
        return false;
    }
    return !file || file->commit(error);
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
