#include "builder.h"
#include "audit.h"
#include "packeditems.h"

#include <algorithm>
#include <array>
#include <limits>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QThread>

namespace ogris::report {

namespace {

constexpr double defaultLineWidth = 10; // thou, about a quarter of a millimetre
constexpr int measureDpi = 1200;
// Strings met after the last page kept in memory that a run holds before letting them go.
constexpr size_t youngStrings = 4096;

// Texts are measured on a fixed high-resolution device with unhinted fonts, so that a
// text cut or wrapped here fits the same way on the screen, in a PDF and on a printer.
const QImage &measureDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(measureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

constexpr double toThouFromMeasure(double v) { return v * 1000.0 / measureDpi; }
constexpr double toMeasureFromThou(double v) { return v * measureDpi / 1000.0; }

// The longest head of `s` whose width does not exceed `width` (measure units).
QString cut(const QFontMetricsF &fm, const QString &s, double width)
{
    if (fm.horizontalAdvance(s) <= width + 0.5)
        return s;
    qsizetype lo = 0, hi = s.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(s.left(mid)) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return s.left(lo);
}

// The lines of `paragraph` wrapped to `width` (measure units): between words, and inside a
// word only when the word alone is wider than a line (`brokeWord` then says so).
QStringList wrapLines(const QFont &font, const QString &paragraph, double width, bool *brokeWord = nullptr)
{
    QStringList out;
    QTextLayout layout(paragraph, font, const_cast<QImage *>(&measureDevice()));
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const qsizetype end = line.textStart() + line.textLength();
        if (brokeWord && end > 0 && end < paragraph.size() && !paragraph.at(end - 1).isSpace()
            && paragraph.at(end - 1) != u'-' && paragraph.at(end - 1) != u'/' && !paragraph.at(end).isSpace())
            *brokeWord = true;
        QString part = paragraph.mid(line.textStart(), line.textLength());
        while (part.endsWith(u' '))
            part.chop(1);
        out << part;
    }
    layout.endLayout();
    if (out.isEmpty())
        out << QString();
    return out;
}

} // namespace

// A font set up on the measuring device: its metrics, its line height and the advances of
// single characters. Setting a font up (matching it among the installed faces and loading
// the face) is the costly part of a short report, so a font is set up once per process and
// its measures serve every later run: they depend on the font and the fixed device alone.
struct FontMeasure {
    Font key;
    QFont font;
    QFontMetricsF metrics;
    double lineHeight = 0; // thou
    // The advances of the Latin characters (U+0020-U+017F) measured one by one; -1 until
    // first needed.
    std::array<double, 0x160> advances;
    double pairSlack = 0; // what any pair of neighbours may add to their two advances
    // (text, width) -> the head that fits, for the texts that had to be shaped to be cut.
    QHash<QPair<QString, double>, QString> shapedCuts;

    explicit FontMeasure(const Font &f)
        : key(f), font(qfont(f)), metrics(font, const_cast<QImage *>(&measureDevice()))
    {
        lineHeight = toThouFromMeasure(metrics.lineSpacing());
        advances.fill(-1);
        pairSlack = metrics.height() / 10;
    }

    // Whether `s` surely fits `width` (measure units) without shaping it: the sum of its
    // characters' own advances and a pair slack for every two neighbours stays within it.
    // Kerning and ligatures only narrow a pair in the program's Liberation faces and widen
    // one by less than a twentieth of the line height in DejaVu Sans (its "-J"); the slack
    // is twice that. A text with any character outside the Latin range (or a control
    // character, whose width depends on its place) is always shaped.
    bool surelyFits(const QString &s, double width)
    {
        double sum = s.size() > 1 ? pairSlack * double(s.size() - 1) : 0;
        for (const QChar ch : s) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x180)
                return false;
            double &a = advances[u - 0x20];
            if (a < 0)
                a = metrics.horizontalAdvance(ch);
            sum += a;
            if (sum > width)
                return false;
        }
        return true;
    }

    // Does now what the first texts printed in the font would do: the advances of the
    // characters that the reports' texts are mostly made of (their glyphs loaded) and one
    // shaped text (the shaper's plan for the face).
    void prepare()
    {
        static const QString common = [] {
            QString s;
            for (char16_t u = 0x20; u < 0x7f; ++u)
                s += QChar(u);
            return s + QStringLiteral("ÇĞİÖŞÜçğıöşü");
        }();
        for (const QChar ch : common) {
            double &a = advances[ch.unicode() - 0x20];
            if (a < 0)
                a = metrics.horizontalAdvance(ch);
        }
        metrics.horizontalAdvance(common);
    }

    // The longest head of `s` that fits `width` (measure units) on one line.
    QString fitted(const QString &s, double width)
    {
        if (surelyFits(s, width + 0.5))
            return s;
        const QPair<QString, double> key(s, width);
        if (const auto it = shapedCuts.constFind(key); it != shapedCuts.cend())
            return *it;
        if (shapedCuts.size() > 50000)
            shapedCuts.clear();
        return *shapedCuts.insert(key, cut(metrics, s, width));
    }
};

namespace {

// The fonts set up for measuring. The process keeps one set for the GUI thread, where
// reports are built; a report built on any other thread sets its fonts up for its own run
// (a font's metrics belong to the thread that loaded it).
class FontMeasures {
public:
    // The process's set on the GUI thread; nullptr on any other thread.
    static FontMeasures *process()
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        // Kept until the process ends and never destroyed: its fonts may outlive the
        // application object's font cache.
        static FontMeasures *const set = new FontMeasures;
        return set;
    }

    std::shared_ptr<FontMeasure> get(const Font &f)
    {
        if (m_generation != deploymentFontsGeneration()) {
            // Other faces stand in for the layouts' families now: runs under way keep
            // what they measured with, later ones set their fonts up anew.
            m_fonts.clear();
            m_generation = deploymentFontsGeneration();
        }
        for (const auto &m : m_fonts)
            if (m->key == f)
                return m;
        return m_fonts.emplace_back(std::make_shared<FontMeasure>(f));
    }

    bool has(const Font &f) const
    {
        if (m_generation != deploymentFontsGeneration())
            return false;
        return std::any_of(m_fonts.cbegin(), m_fonts.cend(), [&](const auto &m) { return m->key == f; });
    }

private:
    std::vector<std::shared_ptr<FontMeasure>> m_fonts;
    int m_generation = deploymentFontsGeneration();
};

} // namespace

// A font as one run uses it: the shared measures, the font's number in the run's pool and
// the one-line texts already placed with it (their heads as the run's strings).
struct RunFont {
    Font key;
    std::shared_ptr<FontMeasure> m;
    quint16 id = 0;
    QHash<QPair<QString, double>, quint32> cuts; // (text, width) -> the head that fits, as the one line
    // The one-line texts placed lately, each in the slot its text and width hash to: a run's
    // rows mostly print the same texts again (a course's code, a result word), found here
    // by one comparison, before the map of every cut.
    struct Seen {
        QString text;
        double width = 0;
        quint32 id = 0;
    };
    std::array<Seen, 512> seen;

    Seen &slotOf(const QString &text, double width) { return seen[(qHash(text) ^ (qHash(width) * 31)) % seen.size()]; }
};

struct Builder::Measures {
    std::vector<std::unique_ptr<RunFont>> fonts;
    RunFont *lastFont = nullptr; // the font of the text placed last: mostly that of the next
    // The process's fonts on the GUI thread, the run's own elsewhere.
    FontMeasures *measures = FontMeasures::process();
    std::unique_ptr<FontMeasures> own = measures ? nullptr : std::make_unique<FontMeasures>();
    // The strings, fonts and colours every page of the run shares.
    std::shared_ptr<ItemPool> pool = std::make_shared<ItemPool>();
    // The packed items of the run's finished pages.
    std::shared_ptr<ItemBlocks> blocks = std::make_shared<ItemBlocks>();
    // The header items of the last page kept, which the next page shares when it repeats them.
    std::span<const PackedItem> lastHeader;
    // The shared header band placed last, where, and the items it gave (images and barcodes
    // whole, in their order).
    struct Repeat {
        std::shared_ptr<const Band> band;
        QPointF origin;
        std::vector<PackedItem> items;
        std::vector<Item> others;
    } repeat;
    // Row bands laid out at the origin (printRow): their items' boxes, and every item but a
    // text's lines, worked out once. Held by the band itself, so that another band never
    // takes a freed one's place.
    struct Row {
        std::shared_ptr<const Band> band;
        std::vector<PackedItem> items;
        std::vector<std::array<double, 4>> boxes; // relative to the band's origin
        std::vector<RunFont *> fonts;             // of the texts, in their order
        // Rules from the band's top to its bottom (a table's columns), by their item: a row
        // placed right below the last one on the same page lengthens the last row's rules.
        std::vector<bool> fullHeight;
        size_t ruleCount = 0;
        std::vector<size_t> lastRules; // where the last row's rules stand on its page
        int lastPage = -1;
        double lastBottom = 0;
    };
    std::vector<Row> rows;
    // Field names met lately (their strings in the pool), each in the slot its text hashes
    // to: a run names the same few fields on every line.
    std::array<quint32, 64> names{};

    // The strings of the pool were given new numbers (ItemPool::dropYoung): nothing kept
    // here names one any more.
    void forgetStrings()
    {
        names.fill(0);
        for (const auto &f : fonts) {
            f->cuts.clear();
            f->seen.fill({});
        }
        rows.clear();
        repeat = {};
    }

    quint32 name(const QString &n)
    {
        if (n.isEmpty())
            return 0;
        quint32 &slot = names[qHash(n) % names.size()];
        if (slot == 0 || pool->strings[slot] != n)
            slot = pool->string(n);
        return slot;
    }
};

RunFont &Builder::measure(const Font &f) const
{
    Measures &ms = *m_measures;
    if (ms.lastFont && ms.lastFont->key == f)
        return *ms.lastFont;
    for (const auto &r : ms.fonts)
        if (r->key == f)
            return *(ms.lastFont = r.get());
    auto r = std::make_unique<RunFont>();
    r->key = f;
    r->m = (ms.measures ? ms.measures : ms.own.get())->get(f);
    r->id = ms.pool->font(f);
    ms.fonts.push_back(std::move(r));
    return *(ms.lastFont = ms.fonts.back().get());
}

void Builder::prepareFont(const Font &f)
{
    if (FontMeasures *set = FontMeasures::process())
        set->get(f)->prepare();
}

bool Builder::isFontPrepared(const Font &f)
{
    const FontMeasures *set = FontMeasures::process();
    return set && set->has(f);
}

const QList<Font> &usualFonts()
{
    // The body texts of lists and sheets (Arial 7 to 10, regular and bold), the sheets'
    // titles (Arial 11 bold) and the documents' headings (Times New Roman 11 to 14 bold).
    static const QList<Font> fonts = {
        Font::arial(8), Font::arial(8, true), Font::arial(9), Font::arial(9, true),
        Font::arial(7), Font::arial(7, true), Font::arial(10), Font::arial(10, true), Font::arial(11, true),
        Font::times(12, true), Font::times(13, true), Font::times(14, true), Font::times(11, true),
    };
    return fonts;
}

// ------------------------------------------------------------------ TextSpec, Band

TextSpec &TextSpec::box(double width, double height)
{
    m_width = width * m_k;
    m_height = height * m_k;
    return *this;
}

TextSpec &TextSpec::frame(double width)
{
    m_frame = width < 0 ? defaultLineWidth : width * m_k;
    return *this;
}

Band::Band(double height, Unit unit) : m_unit(unit), m_k(thouPer(unit)), m_height(height * thouPer(unit)) {}

TextSpec &Band::text(double x, double y, const QString &text)
{
    TextSpec &t = m_texts.emplace_back();
    t.m_k = m_k;
    t.m_pos = QPointF(x * m_k, y * m_k);
    t.m_text = text;
    t.m_font = m_font;
    m_order.push_back(true);
    return t;
}

Band &Band::line(double x1, double y1, double x2, double y2, double width, const QColor &c)
{
    LineItem l;
    l.from = QPointF(x1 * m_k, y1 * m_k);
    l.to = QPointF(x2 * m_k, y2 * m_k);
    l.width = width < 0 ? defaultLineWidth : width * m_k;
    l.color = c;
    m_items.emplace_back(l);
    m_order.push_back(false);
    return *this;
}

Band &Band::frame(double x, double y, double w, double h, double lineWidth, double radius)
{
    RectItem r;
    r.rect = QRectF(x * m_k, y * m_k, w * m_k, h * m_k);
    r.lineWidth = lineWidth < 0 ? defaultLineWidth : lineWidth * m_k;
    r.radius = radius * m_k;
    m_items.emplace_back(r);
    m_order.push_back(false);
    return *this;
}

Band &Band::fill(double x, double y, double w, double h, const QColor &c)
{
    RectItem r;
    r.rect = QRectF(x * m_k, y * m_k, w * m_k, h * m_k);
    r.lineWidth = 0;
    r.fill = c;
    m_items.emplace_back(r);
    m_order.push_back(false);
    return *this;
}

Band &Band::image(double x, double y, double w, double h, const QImage &img, bool keepAspect)
{
    ImageItem i;
    i.rect = QRectF(x * m_k, y * m_k, w * m_k, h * m_k);
    i.image = img;
    i.keepAspect = keepAspect;
    m_items.emplace_back(i);
    m_order.push_back(false);
    return *this;
}

Band &Band::imageFile(double x, double y, double w, double h, const QString &file, bool keepAspect)
{
    ImageItem i;
    i.rect = QRectF(x * m_k, y * m_k, w * m_k, h * m_k);
    i.file = file;
    i.keepAspect = keepAspect;
    m_items.emplace_back(i);
    m_order.push_back(false);
    return *this;
}

Band &Band::code39(double x, double y, double w, double h, const QString &data, int rotation)
{
    BarcodeItem b;
    b.rect = QRectF(x * m_k, y * m_k, w * m_k, h * m_k);
    b.data = data;
    b.bars = code39Bars(data);
    if (rotation == 90) {
        // Turned clockwise in the unit square: (x, y) -> (1 - y, x).
        for (QRectF &bar : b.bars)
            bar = QRectF(1.0 - bar.y() - bar.height(), bar.x(), bar.height(), bar.width());
    }
    m_items.emplace_back(b);
    m_order.push_back(false);
    return *this;
}

// ------------------------------------------------------------------ Builder

Builder::Builder(const Paper &paper) : m_measures(std::make_shared<Measures>())
{
    m_doc.paper = paper;
    const QSizeF s = paper.sizeThou();
    m_area = QRectF(0, 0, s.width(), s.height());
}

void Builder::setMargins(double left, double top, double right, double bottom, Unit u)
{
    const QSizeF s = m_doc.paper.sizeThou();
    const double k = thouPer(u);
    m_area = QRectF(left * k, top * k, s.width() - (left + right) * k, s.height() - (top + bottom) * k);
}

void Builder::setPrintArea(double x, double y, double width, double height, Unit u)
{
    const double k = thouPer(u);
    m_area = QRectF(x * k, y * k, width * k, height * k);
}

void Builder::fitLayout(const QSizeF &layout, Unit u)
{
    const QSizeF sheet = m_doc.paper.sizeThou();
    const double w = layout.width() * thouPer(u), h = layout.height() * thouPer(u);
    m_doc.scale = (w <= 0 || h <= 0) ? 1.0 : std::min({1.0, sheet.width() / w, sheet.height() / h});
}

void Builder::setPageFooter(PageBand footer, std::optional<double> top, Unit u)
{
    m_footer = std::move(footer);
    m_footerTop = top ? std::optional<double>(*top * thouPer(u)) : std::nullopt;
}

void Builder::setPageFilter(PageFilter f)
{
    m_filter = std::move(f);
    if (m_page == 0) {
        const int first = m_filter ? m_filter(0) : 1;
        m_nextWanted = first > 0 ? first : 0;
    }
}

double Builder::bodyBottom() const
{
    if (m_openFooter) {
        if (m_footerTop)
            return *m_footerTop;
        return m_area.bottom() - m_openFooter->heightThou();
    }
    return m_area.bottom();
}

double Builder::remaining() const
{
    if (!m_open)
        return m_area.height();
    return bodyBottom() - m_cursor;
}

void Builder::startPage()
{
    ++m_page;
    m_open = true;
    m_keep = m_page == m_nextWanted;
    m_hasBody = false;
    // The open page is laid out in the builder's own store, which keeps its room from page
    // to page; a finished page's items are copied into the run's blocks.
    m_current.items.clear();
    m_current.items.setPool(m_measures->pool);
    m_current.items.reserve(m_mostItems);
    m_current.number = m_page;
    m_current.structure = m_structure;
    m_current.subject = m_subject;
    m_cursor = m_area.top();
    m_openFooter.reset();
    if (m_footer)
        m_openFooter = m_footer(m_page);
    if (m_sharedHeader) {
        const std::shared_ptr<const Band> h = m_sharedHeader(m_page);
        if (h) {
            const QPointF at(m_area.left() + h->m_left, m_cursor);
            placeShared(h, at);
            m_cursor += h->heightThou();
            m_bodyTop = m_cursor;
            // The page's own items follow the shared ones, which alone are kept as the header.
            m_headerItems = m_current.items.size();
            if (m_sharedHeaderPage)
                place(m_sharedHeaderPage(m_page), at);
            return;
        }
    } else if (m_header) {
        const Band h = m_header(m_page);
        place(h, QPointF(m_area.left() + h.m_left, m_cursor));
        m_cursor += h.heightThou();
    }
    m_bodyTop = m_cursor;
    m_headerItems = m_current.items.size();
}

void Builder::endPage()
{
    if (!m_open)
        return;
    if (m_openFooter)
        place(*m_openFooter, QPointF(m_area.left() + m_openFooter->m_left, bodyBottom()));
    m_open = false;
    m_openFooter.reset();
    if (m_keep && m_sink && m_doc.structureOrder.isEmpty()) {
        // Handed over as it stands: nothing of the page stays with the run.
        m_mostItems = std::max(m_mostItems, m_current.items.size());
        const int next = m_filter ? m_filter(m_page) : m_page + 1;
        m_nextWanted = !m_sink(m_current, m_doc) ? 0 : next > m_page ? next : 0;
    } else if (m_keep) {
        m_mostItems = std::max(m_mostItems, m_current.items.size());
        // The page's items go into the run's blocks; the open page's store keeps its room.
        Page page;
        page.number = m_current.number;
        page.structure = m_current.structure;
        page.subject = m_current.subject;
        // A header the same as the page before's (a student's pages) is kept once.
        page.items = m_current.items.kept(m_measures->blocks, m_headerItems, &m_measures->lastHeader);
        // A page in the run's file took its texts with it: the strings that only such pages
        // used are let go now and then, so that a long run's pool holds as many as a short one's.
        ItemPool &pool = *m_measures->pool;
        if (!page.items.inFile())
            pool.holdAll();
        else if (pool.strings.size() - pool.young >= youngStrings) {
            pool.dropYoung();
            m_measures->forgetStrings();
        }
        m_doc.pages.push_back(std::move(page));
        const int next = m_filter ? m_filter(m_page) : m_page + 1;
        m_nextWanted = next > m_page ? next : 0;
    }
    m_current.items.clear();
    m_current.structure.clear();
    m_current.subject.clear();
}

void Builder::setStructure(const QString &name)
{
    if (m_open && m_current.structure != name && m_hasBody)
        endPage();
    m_structure = name;
    if (m_open)
        m_current.structure = name;
}

void Builder::setItemMemoryLimit(size_t bytes) { m_measures->blocks->setMemoryLimit(bytes); }

void Builder::setSubject(const QString &subject)
{
    m_subject = subject;
    if (m_open && m_current.subject.isEmpty())
        m_current.subject = subject;
}

void Builder::ensureSpace(double height, Unit u)
{
    if (m_open && m_hasBody && m_cursor + height * thouPer(u) > bodyBottom() + 0.01)
        endPage();
}

void Builder::keepTogether(double height, Unit u)
{
    if (!m_open || !m_hasBody)
        return;
    double block = height * thouPer(u);
    for (const Band &b : m_pending)
        block += b.heightThou();
    if (m_cursor + block > bodyBottom() + 0.01 && block <= bodyBottom() - m_bodyTop + 0.01)
        endPage();
}

void Builder::print(const Band &band)
{
    if (band.m_keepWithNext) {
        m_pending.push_back(band);
        return;
    }
    // The bands kept with this one, then this one (placed as it is, never copied).
    std::vector<Band> pending;
    pending.swap(m_pending);
    const size_t count = pending.size() + 1;
    auto group = [&](size_t i) -> const Band & { return i < pending.size() ? pending[i] : band; };

    if (group(0).m_breakBefore && m_open && m_hasBody)
        endPage();
    double height = 0;
    for (size_t i = 0; i < count; ++i)
        height += group(i).heightThou();
    if (!m_open)
        startPage();
    else if (m_hasBody && m_cursor + height > bodyBottom() + 0.01) {
        endPage();
        startPage();
    }
    for (size_t i = 0; i < count; ++i) {
        if (!m_open)
            startPage();
        placeFlow(group(i));
    }
}

void Builder::print(Band &&band)
{
    if (band.m_keepWithNext) {
        m_pending.push_back(std::move(band));
        return;
    }
    print(static_cast<const Band &>(band));
}

void Builder::printRow(const std::shared_ptr<const Band> &band, std::span<const QString> texts)
{
    const Band &b = *band;
    const bool plain = std::all_of(b.m_items.cbegin(), b.m_items.cend(), [](const Item &i) {
        return std::holds_alternative<LineItem>(i) || std::holds_alternative<RectItem>(i);
    });
    if (b.m_keepWithNext || !plain) {
        // Kept for the next band or holding images: printed as a band of its own.
        Band copy = b;
        auto next = texts.begin();
        for (TextSpec &text : copy.m_texts) {
            if (next == texts.end())
                break;
            text.m_text = *next++;
        }
        print(std::move(copy));
        return;
    }
    m_row = &band;
    m_rowTexts = texts;
    struct Done {
        Builder *b;
        ~Done() { b->m_row = nullptr; }
    } done{this};
    print(b);
}

void Builder::placeFlow(const Band &band)
{
    place(band, QPointF(m_area.left() + band.m_left, m_cursor));
    m_cursor += band.heightThou();
    m_hasBody = true;
    if (band.m_breakAfter)
        endPage();
}

void Builder::printAt(const Band &band, double x, double y)
{
    if (!m_open)
        startPage();
    place(band, m_area.topLeft() + QPointF(x * band.m_k, y * band.m_k));
    m_hasBody = true;
}

void Builder::place(const Band &band, QPointF origin)
{
    if (!m_keep)
        return; // a page left out of the preview is laid out but not kept
    if (m_row && &band == m_row->get()) {
        placeRow(band, origin);
        return;
    }
    size_t ti = 0, oi = 0;
    for (bool isText : band.m_order) {
        if (isText) {
            m_current.items.add(layout(band.m_texts[ti++], origin));
            continue;
        }
        const Item &source = band.m_items[oi++];
        // Lines and frames go straight into their packed form (a report card's course line
        // has nine rules); images and barcodes are kept whole.
        if (const auto *l = std::get_if<LineItem>(&source)) {
            ItemPool &pool = *m_measures->pool;
            PackedItem p;
            p.kind = PackedItem::Line;
            pool.setBox(&p, l->from.x() + origin.x(), l->from.y() + origin.y(), l->to.x() + origin.x(), l->to.y() + origin.y());
            p.w1 = pool.measure(l->width);
            p.color = pool.color(l->color);
            p.style = quint8(l->style);
            m_current.items.add(p);
            continue;
        }
        if (const auto *r = std::get_if<RectItem>(&source)) {
            ItemPool &pool = *m_measures->pool;
            const QRectF rect = r->rect.translated(origin);
            PackedItem p;
            p.kind = PackedItem::Rect;
            pool.setBox(&p, rect.x(), rect.y(), rect.width(), rect.height());
            p.w1 = pool.measure(r->lineWidth);
            p.w2 = pool.measure(r->radius);
            p.color = pool.color(r->lineColor);
            p.fill = pool.color(r->fill);
            m_current.items.add(p);
            continue;
        }
        Item item = source;
        std::visit(
            [&](auto &it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, LineItem>) {
                    it.from += origin;
                    it.to += origin;
                } else if constexpr (std::is_same_v<T, RectItem> || std::is_same_v<T, ImageItem> ||
                                     std::is_same_v<T, BarcodeItem>) {
                    it.rect.translate(origin);
                }
            },
            item);
        m_current.items.push_back(item);
    }
}

void Builder::placeShared(const std::shared_ptr<const Band> &band, QPointF origin)
{
    if (!m_keep)
        return;
    Measures::Repeat &r = m_measures->repeat;
    if (r.band == band && r.origin.x() == origin.x() && r.origin.y() == origin.y()) {
        // The same band at the same spot: its items as laid out before.
        size_t oi = 0;
        for (const PackedItem &p : r.items) {
            if (p.kind == PackedItem::Other)
                m_current.items.push_back(r.others[oi++]);
            else
                m_current.items.add(p);
        }
        return;
    }
    const size_t from = m_current.items.size();
    place(*band, origin);
    r.band = band;
    r.origin = origin;
    r.items.clear();
    r.others.clear();
    const PackedItems placed = m_current.items.packed();
    for (size_t i = from; i < placed.size(); ++i) {
        r.items.push_back(placed[i]);
        if (placed[i].kind == PackedItem::Other)
            r.others.push_back(m_current.items.other(placed[i]));
    }
}

PackedItem Builder::layout(const TextSpec &t, QPointF origin) const
{
    Measures &ms = *m_measures;
    ItemPool &pool = *ms.pool;
    PackedItem out;
    out.kind = PackedItem::Text;
    const QPointF at = origin + t.m_pos;
    pool.setBox(&out, at.x(), at.y(), t.m_width, t.m_height);
    out.align = quint16(t.m_align.toInt());
    out.color = pool.color(t.m_color);
    out.fill = pool.color(t.m_background);
    out.w2 = pool.measure(t.m_frame);
    out.rotation = qint16(t.m_rotation);
    out.name = ms.name(t.m_name);

    RunFont &r = measure(t.m_font);
    out.font = r.id;
    out.w1 = pool.measure(r.m->lineHeight);
    setLines(out, t, t.m_text, r);
    return out;
}

namespace {

// What the page audit notes of a text laid out in `t`'s box: the box cuts the text within
// the characters the field declares, drops lines of a wrapped text or breaks one of its
// words, or cannot hold the declared characters in the widest capitals of the font the
// field may print in at the least (`floor`: its own, or the size a shrinking text stops at).
struct AuditedBox {
    double m_width, m_height;
    QPointF m_pos;
    QString m_name;
    int m_maxChars;
    bool m_wrap;
};

QString boxOf(const AuditedBox &t, const Font &font, const Font &floor)
{
    return QStringLiteral("box of %1 thou at %2,%3 in %4 %5%6%7%8")
        .arg(qRound(t.m_width))
        .arg(qRound(t.m_pos.x()))
        .arg(qRound(t.m_pos.y()))
        .arg(font.family)
        .arg(font.points)
        .arg(font.bold ? QStringLiteral(" bold") : QString())
        .arg(floor.points < font.points ? QStringLiteral(" (down to %1)").arg(floor.points) : QString())
        .arg(t.m_name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(t.m_name));
}

// The lines a wrapped box of `height` holds at `m` (at least one; 0: as many as it takes).
int linesHeld(double height, const FontMeasure &m)
{
    if (height <= 0 || m.lineHeight <= 0)
        return std::numeric_limits<int>::max();
    return qMax(1, int((height + 0.5) / m.lineHeight));
}

void auditText(PageAudit &audit, const AuditedBox &t, const Font &declared, FontMeasure &floor, FontMeasure &m,
               const QString &whole, double width)
{
    if (t.m_width <= 0)
        return;
    const QString box = boxOf(t, declared, floor.key);
    if (t.m_maxChars > 0) {
        const QString widest = auditCapitals(floor.key, t.m_maxChars);
        if (!t.m_wrap) {
            const QString held = floor.fitted(widest, width);
            if (held.size() < widest.size())
                audit.note(QStringLiteral("declared ") + box,
                           QStringLiteral("%1 holds %2 of its %3 characters (\"%4\")").arg(box).arg(held.size()).arg(t.m_maxChars).arg(widest));
        } else if (t.m_height > 0) {
            const QStringList lines = wrapLines(floor.font, widest, width);
            const int fit = linesHeld(t.m_height, floor);
            if (lines.size() > fit)
                audit.note(QStringLiteral("declared ") + box,
                           QStringLiteral("%1 holds %2 of its %3 characters on its %4 lines (\"%5\")")
                               .arg(box)
                               .arg(lines.mid(0, fit).join(QString()).size())
                               .arg(t.m_maxChars)
                               .arg(fit)
                               .arg(widest));
        }
    }
    const QString text = t.m_maxChars >= 0 ? whole.left(t.m_maxChars) : whole;
    if (t.m_wrap) {
        // A box that grows with its text drops no line, but it may still break a word.
        qsizetype lines = 0;
        bool broke = false;
        for (const QString &para : text.split(u'\n'))
            lines += wrapLines(m.font, para, width, &broke).size();
        const int fit = t.m_height > 0 && m.lineHeight > 0 ? linesHeld(t.m_height, m) : std::numeric_limits<int>::max();
        if (lines > fit)
            audit.note(QStringLiteral("lines ") + box,
                       QStringLiteral("%1 drops %2 of the %3 lines of \"%4\"").arg(box).arg(lines - fit).arg(lines).arg(text));
        if (broke)
            audit.note(QStringLiteral("word ") + box, QStringLiteral("%1 breaks a word of \"%2\"").arg(box, text));
        return;
    }
    for (const QString &para : text.split(u'\n')) {
        const QString shown = m.fitted(para, width);
        if (shown.size() < para.size() && !para.mid(shown.size()).trimmed().isEmpty())
            audit.note(QStringLiteral("cut ") + box,
                       QStringLiteral("%1 cuts \"%2\" to \"%3\"").arg(box, para, shown));
    }
}

// Whether a box `heightThou` high (0: one line, or as many lines as a wrapped text takes)
// holds `text` whole at `m`: one line uncut, or wrapped between words within its lines.
bool holdsWhole(double heightThou, bool wrap, FontMeasure &m, const QString &text, double width)
{
    if (wrap) {
        qsizetype lines = 0;
        bool broke = false;
        for (const QString &para : text.split(u'\n'))
            lines += wrapLines(m.font, para, width, &broke).size();
        return !broke && lines <= linesHeld(heightThou, m);
    }
    for (const QString &para : text.split(u'\n')) {
        const QString shown = m.fitted(para, width);
        if (shown.size() < para.size() && !para.mid(shown.size()).trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

RunFont &Builder::shrunk(const TextSpec &t, const QString &whole, RunFont &r, double width) const
{
    const QString text = t.m_maxChars >= 0 ? whole.left(t.m_maxChars) : whole;
    RunFont *at = &r;
    for (double points = t.m_font.points;;) {
        if (points <= t.m_shrinkTo || holdsWhole(t.m_height, t.m_wrap, *at->m, text, width))
            return *at;
        points = std::max(t.m_shrinkTo, points - 0.5);
        at = &measure(t.m_font.withSize(points));
    }
}

void Builder::setLines(PackedItem &out, const TextSpec &t, const QString &whole, RunFont &given) const
{
    ItemPool &pool = *m_measures->pool;
    const double width = toMeasureFromThou(t.m_width);
    const bool shrinks = t.m_shrinkTo > 0 && t.m_shrinkTo < t.m_font.points && t.m_width > 0;
    RunFont &r = shrinks ? shrunk(t, whole, given, width) : given;
    if (&r != &given) {
        out.font = r.id;
        out.w1 = pool.measure(r.m->lineHeight);
    }
    FontMeasure &m = *r.m;
    if (PageAudit *audit = pageAudit()) {
        FontMeasure &floor = shrinks ? *measure(t.m_font.withSize(t.m_shrinkTo)).m : *given.m;
        auditText(*audit, {t.m_width, t.m_height, t.m_pos, t.m_name, t.m_maxChars, t.m_wrap}, given.m->key, floor, m, whole, width);
    }
    const double w = t.m_width <= 0 ? -1.0 : width;
    // The same text placed lately with this width: one line, cut as then.
    RunFont::Seen *seen = nullptr;
    if (!t.m_wrap && t.m_maxChars < 0) {
        seen = &r.slotOf(whole, w);
        if (seen->width == w && seen->text == whole) {
            out.lines = seen->id;
            out.lineCount = 1;
            return;
        }
    }
    const QString text = t.m_maxChars >= 0 ? whole.left(t.m_maxChars) : whole;
    if (!t.m_wrap && !text.contains(u'\n')) {
        // One line: cut as before when the same text met the same width on this run; a
        // text without a box is kept whole.
        out.lineCount = 1;
        const QPair<QString, double> key(text, w);
        auto it = r.cuts.constFind(key);
        if (it == r.cuts.cend()) {
            if (r.cuts.size() > 50000)
                r.cuts.clear();
            it = r.cuts.insert(key, pool.string(t.m_width <= 0 ? text : m.fitted(text, width)));
        }
        out.lines = *it;
        if (seen)
            *seen = {text, w, *it};
        return;
    }
    QStringList lines;
    for (const QString &para : text.split(u'\n')) {
        if (t.m_wrap && t.m_width > 0)
            lines << wrapLines(m.font, para, width);
        else
            lines << (t.m_width > 0 ? m.fitted(para, width) : para);
    }
    if (t.m_height > 0 && m.lineHeight > 0) {
        // Lines below the box are dropped; the first line always stays.
        const int fit = qMax(1, int((t.m_height + 0.5) / m.lineHeight));
        while (lines.size() > fit)
            lines.removeLast();
    }
    out.lineCount = quint16(lines.size());
    if (lines.size() == 1) {
        out.lines = pool.string(lines.first());
    } else {
        out.lines = quint32(pool.lineRuns.size());
        for (const QString &l : lines)
            pool.lineRuns.push_back(pool.string(l));
    }
}

void Builder::placeRow(const Band &band, QPointF origin)
{
    Measures &ms = *m_measures;
    ItemPool &pool = *ms.pool;
    auto row = std::find_if(ms.rows.begin(), ms.rows.end(), [&](const Measures::Row &r) { return r.band.get() == &band; });
    if (row == ms.rows.end()) {
        // Laid out once at the origin, as place() lays a band out; the boxes kept apart.
        if (ms.rows.size() >= 8)
            ms.rows.erase(ms.rows.begin());
        Measures::Row r;
        r.band = *m_row;
        size_t ti = 0, oi = 0;
        for (bool isText : band.m_order) {
            if (isText) {
                const TextSpec &t = band.m_texts[ti++];
                r.items.push_back(layout(t, QPointF()));
                r.boxes.push_back({t.m_pos.x(), t.m_pos.y(), t.m_width, t.m_height});
                r.fonts.push_back(&measure(t.m_font));
                continue;
            }
            PackedItem p;
            const Item &source = band.m_items[oi++];
            if (const auto *l = std::get_if<LineItem>(&source)) {
                p.kind = PackedItem::Line;
                p.w1 = pool.measure(l->width);
                p.color = pool.color(l->color);
                p.style = quint8(l->style);
                r.boxes.push_back({l->from.x(), l->from.y(), l->to.x(), l->to.y()});
                const double h = band.heightThou();
                r.fullHeight.resize(r.items.size() + 1);
                r.fullHeight.back() = l->from.x() == l->to.x() && l->from.y() == 0 && l->to.y() == h && h > 0;
            } else {
                const auto &rect = std::get<RectItem>(source);
                p.kind = PackedItem::Rect;
                p.w1 = pool.measure(rect.lineWidth);
                p.w2 = pool.measure(rect.radius);
                p.color = pool.color(rect.lineColor);
                p.fill = pool.color(rect.fill);
                r.boxes.push_back({rect.rect.x(), rect.rect.y(), rect.rect.width(), rect.rect.height()});
            }
            r.items.push_back(p);
        }
        r.fullHeight.resize(r.items.size());
        r.ruleCount = size_t(std::count(r.fullHeight.cbegin(), r.fullHeight.cend(), true));
        ms.rows.push_back(std::move(r));
        row = ms.rows.end() - 1;
    }
    // Each item at this origin (the sums place() makes), each text with this row's text.
    // A rule from top to bottom continues the last row's when this row starts where that
    // one ended on the same page: one rule down a table's column, not one per row.
    const bool continues = row->lastPage == m_page && row->lastBottom == origin.y() && row->lastRules.size() == row->ruleCount
                           && (row->ruleCount == 0 || row->lastRules.back() < m_current.items.size());
    if (!continues)
        row->lastRules.clear();
    const QString *text = m_rowTexts.data();
    size_t ti = 0, ri = 0;
    for (size_t i = 0; i < row->items.size(); ++i) {
        PackedItem p = row->items[i];
        const std::array<double, 4> &b = row->boxes[i];
        if (p.kind == PackedItem::Line) {
            if (row->fullHeight[i]) {
                if (continues) {
                    PackedItem &last = m_current.items.openItem(row->lastRules[ri++]);
                    const std::array<double, 4> was = pool.box(last);
                    pool.setBox(&last, was[0], was[1], was[2], b[3] + origin.y());
                    continue;
                }
                row->lastRules.push_back(m_current.items.size());
            }
            pool.setBox(&p, b[0] + origin.x(), b[1] + origin.y(), b[2] + origin.x(), b[3] + origin.y());
        } else {
            pool.setBox(&p, origin.x() + b[0], origin.y() + b[1], b[2], b[3]);
        }
        if (p.kind == PackedItem::Text) {
            const TextSpec &t = band.m_texts[ti];
            setLines(p, t, ti < m_rowTexts.size() ? text[ti] : t.m_text, *row->fonts[ti]);
            ++ti;
        }
        m_current.items.add(p);
    }
    row->lastPage = m_page;
    row->lastBottom = origin.y() + band.heightThou();
}

Document Builder::finish()
{
    if (!m_pending.empty()) {
        Band last = m_pending.back();
        m_pending.pop_back();
        last.keepWithNext(false);
        print(last);
    }
    endPage();
    Document d = std::move(m_doc);
    m_doc = Document();
    m_doc.paper = d.paper;
    return d;
}

namespace {

// The measures of `f` for a measurement outside a run: the process's on the GUI thread.
std::shared_ptr<FontMeasure> measureOf(const Font &f)
{
    if (FontMeasures *set = FontMeasures::process())
        return set->get(f);
    return std::make_shared<FontMeasure>(f);
}

} // namespace

double Builder::textHeight(const Font &f, const QString &text, double widthThou)
{
    const std::shared_ptr<FontMeasure> m = measureOf(f);
    int lines = 0;
    for (const QString &para : text.split(u'\n'))
        lines += widthThou > 0 ? int(wrapLines(m->font, para, toMeasureFromThou(widthThou)).size()) : 1;
    return lines * m->lineHeight;
}

double Builder::textWidth(const Font &f, const QString &text)
{
    return toThouFromMeasure(measureOf(f)->metrics.horizontalAdvance(text));
}

} // namespace ogris::report
