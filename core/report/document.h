#pragma once
// A built report: its pages as lists of placed items (texts, lines, frames, images,
// barcodes), all in thousandths of an inch from the sheet's top left corner. Pages are
// vector recordings: a run of hundreds of pages is previewed at any zoom and printed
// without being rebuilt and without holding a bitmap per page.

#include "units.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRectF>
#include <QStringList>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <variant>
#include <vector>

class QPainter;
class QPrinter;

namespace ogris::report {

// A text as it was laid out when it was placed: one or more lines, each already cut to
// what fits the text's box, drawn from the box's top left corner. A long run holds
// millions of them: members are ordered so that none pads another.
struct TextItem {
    QRectF box;               // position; width 0 means a text anchored at box.x()
    QStringList lines;        // laid-out lines (one unless the text wraps)
    double lineHeight = 0;    // distance between lines
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    int rotation = 0;         // degrees clockwise about the box's top left corner (90: reads downwards)
    QColor color = Qt::black;
    QColor background;        // invalid: none
    double frameWidth = 0;    // > 0: a frame drawn around the box
    QString name;             // the report field shown ("RPT:BILGI"), when the module named it

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct LineItem {
    QPointF from, to;
    double width = 10;        // thou
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

struct RectItem {
    QRectF rect;
    double lineWidth = 10;    // 0: no outline
    QColor lineColor = Qt::black;
    QColor fill;              // invalid: not filled
    double radius = 0;        // rounded corners
};

struct ImageItem {
    QRectF rect;
    QImage image;             // implicitly shared: one emblem serves every page
    QString file;             // or a file read when the page is drawn (photos of long runs)
    bool keepAspect = true;   // fitted into rect and centred
};

// A barcode as bars: rectangles in the unit square, scaled into rect when drawn.
struct BarcodeItem {
    QRectF rect;
    QString data;
    QList<QRectF> bars;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem, BarcodeItem>;

struct PackedItem;

// The texts, fonts and colours of a run's pages, each held once and named by its number.
// A run of thousands of pages repeats the same labels, names and fonts on every page.
struct ItemPool {
    std::vector<QString> strings{QString()}; // 0: the empty text
    QHash<QString, quint32> stringIds;
    std::vector<quint32> lineRuns;           // texts of several lines: their lines' numbers in a row
    std::vector<Font> fonts;
    std::vector<QColor> colors{QColor()};    // 0: none
    // Line heights, line widths, frame widths and radii: a run uses a handful.
    std::vector<double> measures{0.0};       // 0: none
    QHash<double, quint16> measureIds;
    // Positions and sizes a float does not hold exactly, each held once (a footer's place
    // below a paper's edge in millimetres is the same on every page).
    std::vector<double> coordinates;
    QHash<double, quint32> coordinateIds;

    quint32 string(const QString &s);
    quint16 font(const Font &f);
    quint16 color(const QColor &c);
    // The number of a line height, line width, frame width or radius (0 for 0).
    quint16 measure(double v);
    // Sets the box of a text or frame (x, y, width, height) or the ends of a line (x1, y1, x2, y2).
    void setBox(PackedItem *p, double a, double b, double c, double d);
    std::array<double, 4> box(const PackedItem &p) const;

private:
    float coordinate(double v);
    std::array<std::pair<double, quint16>, 4> m_recent{}; // measures met last
    size_t m_nextRecent = 0;
    std::array<std::pair<double, float>, 4> m_recentCoordinates{}; // inexact coordinates met last
    size_t m_nextCoordinate = 0;
};

// A text, line or frame as a page holds it: plain numbers, no heap object of its own, and no
// byte left undefined (a page's header is found again by comparing its items' bytes).
// Images and barcodes stay whole beside the page's items (an `Other` item keeps their index in `lines`).
struct PackedItem {
    enum Kind : quint8 { Text, Line, Rect, Other };
    // Text and frame: x, y, width, height; line: the two ends (ItemPool::box). Thou in whole
    // numbers and halves, as layouts give them, are exact as floats; any other value stands
    // in the pool, a NaN here carrying its number.
    float a = 0, b = 0, c = 0, d = 0;
    quint32 lines = 0;   // text: its one line's string, or where its lines start in lineRuns; other: index
    quint32 name = 0;    // text: the field's string
    quint16 w1 = 0;      // ItemPool::measures: text: line height; line: width; frame: line width
    quint16 w2 = 0;      // ItemPool::measures: text: frame width; frame: radius
    quint16 lineCount = 0;
    quint16 font = 0;
    quint16 color = 0;   // text, line: colour; frame: line colour
    quint16 fill = 0;    // text: background; frame: fill
    quint16 align = 0;
    qint16 rotation = 0;
    Kind kind = Text;
    quint8 style = 0;    // line: pen style
    quint16 spare = 0;
};
static_assert(sizeof(PackedItem) == 44, "a packed item has no padding");

// The packed items of a page: a head that the page may share with the page before it (the
// same page header), then the page's own.
class PackedItems {
public:
    PackedItems() = default;
    PackedItems(std::span<const PackedItem> head, std::span<const PackedItem> own) : m_head(head), m_own(own) {}

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PackedItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const PackedItem *;
        using reference = const PackedItem &;
        const_iterator() = default;
        const_iterator(const PackedItem *p, const PackedItem *headEnd, const PackedItem *own) : m_p(p), m_headEnd(headEnd), m_own(own) {}
        const PackedItem &operator*() const { return *m_p; }
        const PackedItem *operator->() const { return m_p; }
        const_iterator &operator++()
        {
            if (++m_p == m_headEnd)
                m_p = m_own;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator &o) const { return m_p == o.m_p; }

    private:
        const PackedItem *m_p = nullptr, *m_headEnd = nullptr, *m_own = nullptr;
    };
    using iterator = const_iterator;

    size_t size() const { return m_head.size() + m_own.size(); }
    bool empty() const { return size() == 0; }
    const PackedItem &operator[](size_t i) const { return i < m_head.size() ? m_head[i] : m_own[i - m_head.size()]; }
    const_iterator begin() const
    {
        const PackedItem *own = m_own.data();
        if (m_head.empty())
            return const_iterator(own, nullptr, own);
        return const_iterator(m_head.data(), m_head.data() + m_head.size(), own);
    }
    const_iterator end() const
    {
        const PackedItem *ownEnd = m_own.data() + m_own.size();
        return const_iterator(ownEnd, nullptr, ownEnd);
    }
    std::span<const PackedItem> head() const { return m_head; }
    std::span<const PackedItem> own() const { return m_own; }

private:
    std::span<const PackedItem> m_head, m_own;
};

// Blocks of packed items that the finished pages of a run share: a finished page's items are
// copied into the last block (a new block when it is full), so that a run of many thousand
// pages makes one allocation per block, never one per page.
class ItemBlocks {
public:
    // Stores a copy of `n` items and answers where they stand; nullptr for none.
    const PackedItem *store(const PackedItem *items, size_t n);

    ItemBlocks() = default;
    ItemBlocks(const ItemBlocks &) = delete;
    ItemBlocks &operator=(const ItemBlocks &) = delete;
    ~ItemBlocks();

private:
    std::vector<PackedItem *> m_blocks;
    size_t m_used = 0;
    size_t m_size = 0; // items the last block holds
};

// The items of a page, read as a list of `Item` (built once when first read); the engine
// itself draws and searches the packed form, which shares its texts, fonts and colours
// with every page of the run.
class ItemList {
public:
    using value_type = Item;
    using const_iterator = std::vector<Item>::const_iterator;
    using iterator = const_iterator;
    using size_type = size_t;

    size_t size() const { return packed().size(); }
    bool empty() const { return packed().empty(); }
    const Item &operator[](size_t i) const { return view()[i]; }
    const Item &at(size_t i) const { return view().at(i); }
    const Item &front() const { return view().front(); }
    const Item &back() const { return view().back(); }
    const_iterator begin() const { return view().begin(); }
    const_iterator end() const { return view().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(const Item &item);
    template <typename... A>
    void emplace_back(A &&...a) { push_back(Item(std::forward<A>(a)...)); }
    void reserve(size_t n) { m_items.reserve(n); }
    void clear();

    // The packed form.
    PackedItems packed() const
    {
        if (m_kept || m_head)
            return PackedItems(std::span<const PackedItem>(m_head, m_headCount), std::span<const PackedItem>(m_kept, m_keptCount));
        return PackedItems({}, std::span<const PackedItem>(m_items));
    }
    const ItemPool &pool() const;
    const Item &other(const PackedItem &p) const { return m_others[p.lines]; }
    void setPool(std::shared_ptr<ItemPool> pool) { m_pool = std::move(pool); }
    ItemPool &pool();
    void add(const PackedItem &p)
    {
        if (m_kept || m_head)
            unkeep();
        m_items.push_back(p);
        m_view.reset();
    }
    // Item `i` of a list being laid out, to be changed in place.
    PackedItem &openItem(size_t i)
    {
        if (m_kept || m_head)
            unkeep();
        m_view.reset();
        return m_items[i];
    }
    // A copy of this list whose packed items stand in `blocks` (a finished page of a run).
    ItemList kept(const std::shared_ptr<ItemBlocks> &blocks) const;
    // The same, with the first `headCount` items (the page header) kept once for the pages
    // that repeat them: when they equal `*lastHead` (the stored head of the page before) the
    // copy shares it, else they are stored and become `*lastHead`.
    ItemList kept(const std::shared_ptr<ItemBlocks> &blocks, size_t headCount, std::span<const PackedItem> *lastHead) const;
    // The item at `i` as an Item.
    Item item(size_t i) const;
    // The lines of a packed text.
    QStringList lines(const PackedItem &p) const;

private:
    const std::vector<Item> &view() const;
    // Takes the items back from the blocks into a list of its own (a kept page changed).
    void unkeep();

    std::shared_ptr<ItemPool> m_pool;
    std::vector<PackedItem> m_items;
    // A kept page: its items in the run's blocks in place of m_items, a head it may share first.
    std::shared_ptr<ItemBlocks> m_blocks;
    const PackedItem *m_head = nullptr;
    size_t m_headCount = 0;
    const PackedItem *m_kept = nullptr;
    size_t m_keptCount = 0;
    std::vector<Item> m_others;
    mutable std::shared_ptr<const std::vector<Item>> m_view;
};

struct Page {
    int number = 0;           // the report's own page number (pages left out by a page filter keep theirs)
    QString structure;        // the report structure the page belongs to, when a document holds several
    QString subject;          // whom or what the page is for (a student's number), when the module said
    ItemList items;

    QStringList texts() const;
    // The texts of the items named `field`, in the order printed.
    QStringList texts(const QString &field) const;
};

// A table a build hands to the window beside its pages (a list tab): read-only rows
// for inspection, never printed.
struct ListTable {
    QString name; // the objectName of the list tab's table
    QStringList headers;
    QList<QStringList> rows;
};

class Document {
public:
    Paper paper;
    std::vector<Page> pages;  // the pages kept, in order
    // Pages a print covers, by the report's page numbers; last 0 = through the end.
    int printFirst = 1;
    int printLast = 0;
    QString title;
    // A document of several report structures: the order in which a print or a PDF sends
    // them, all pages of one structure (in the order produced) before those of the next;
    // pages of a structure not listed come last. Empty: the pages as produced. The preview
    // always shows the pages as produced.
    QStringList structureOrder;
    QList<ListTable> lists; // the tables of the list tabs (ReportRun::setList)
    // Pages laid out for a larger sheet than the paper are drawn this much smaller, from
    // the sheet's top left corner, so that no edge or footer is lost (Builder::fitLayout).
    double scale = 1.0;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    // Every text of every page in page order, each text's lines joined by '\n'.
    QStringList texts() const;
    QStringList texts(const QString &field) const;
    // The pages a print covers, in the order they are sent (structure by structure).
    QList<int> printedPages() const;
    // The subjects of the pages, in the order produced, each once.
    QStringList subjects() const;

    // Draws page `index` (0-based) with `unitsPerThouX/Y` device units per thou.
    void paint(QPainter &p, int index, double unitsPerThouX, double unitsPerThouY) const;
    // Page `index` as an image of the given size (white paper).
    QImage render(int index, const QSize &size) const;
    // Told after every page a PDF or a print has drawn: the pages done and the pages it
    // sends in all; answering false stops the output (the answer is then false, and
    // *error is outputStopped).
    using PageProgress = std::function<bool(int done, int total)>;
    // Writes the pages a print covers as a PDF file: into a temporary file in the same
    // folder, renamed to `path` when complete, so that a stopped or failed PDF leaves no
    // half file and an existing file of that name as it was.
    bool writePdf(const QString &path, QString *error = nullptr, const PageProgress &progress = {}) const;
    // Prints the pages a print covers, further limited by a page range chosen on the
    // printer. A printer that writes a PDF file writes it as writePdf does: complete or not
    // at all. A printer proper receives the pages drawn before a stop (Qt's print engines
    // cannot take back a job).
    bool print(QPrinter &printer, QString *error = nullptr, const PageProgress &progress = {}) const;
};

// The error text of an output the user stopped.
inline const QString outputStopped = QStringLiteral("Yazdırma İptal Edildi.");

// The image a page names by file (ImageItem::file) as the page draws it: the program's own
// image of that name, else the file read once and kept with the last few read.
QImage fileImage(const QString &path);

// Bars of a Code 39 symbol for `data` (start and stop asterisks of a barcode font's text
// are dropped); empty when the data cannot be encoded.
QList<QRectF> code39Bars(const QString &data, QString *error = nullptr);

} // namespace ogris::report
