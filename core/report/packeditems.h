#pragma once
// The report engine's own packed form of a page's items (not for the subsystems: they read
// a page as a list of `Item`). A run of thousands of pages holds millions of items, so a
// text, line or frame is a few plain numbers that name what the run's pool holds once, and
// the finished pages' items stand in shared blocks.

#include "document.h"

#include <cstring>

namespace ogris::engine {
class SpoolFile;
}

namespace ogris::report {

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
    // A page read back from a run's file has a pool of its own: its texts, and the fonts,
    // colours and measures of the run's pool it was read for (`origin`).
    const ItemPool *origin = nullptr;
    // The strings from `young` on, and the lines of several lines from `youngRuns` on, were
    // met after the last page kept in memory: only pages in the run's file use them, and each
    // of those took its texts with it, so that they may be let go (dropYoung).
    size_t young = 1;
    size_t youngRuns = 0;

    quint32 string(const QString &s);
    // Every string and line met so far is used by a page in memory.
    void holdAll()
    {
        young = strings.size();
        youngRuns = lineRuns.size();
    }
    // Lets the young strings and lines go: their numbers are given anew.
    void dropYoung();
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
// pages makes one allocation per block, never one per page. Once the blocks hold the items
// they may hold in memory (setMemoryLimit), further pages are written one by one into a
// private temporary file and read back when a page is shown, drawn or searched; the last few
// read stay in memory. So a run of any length holds the same few megabytes of items.
class ItemBlocks {
public:
    // Items held in memory before pages go to the file.
    static constexpr size_t defaultMemoryLimit = 8 * 1024 * 1024;
    // Pages read back from the file kept at once (the preview shows one, a print draws one).
    static constexpr size_t cachedPages = 8;

    // Stores a copy of `n` items and answers where they stand; nullptr for none.
    const PackedItem *store(const PackedItem *items, size_t n);
    // Whether the next page goes to the file.
    bool spills() const { return m_inMemory >= m_limit; }
    void setMemoryLimit(size_t bytes) { m_limit = bytes; }
    // Writes the `n` items of a page, its texts (from `pool`, the run's) and its images and
    // barcodes to the file: its number there, -1 when the file cannot take it (the page is
    // then kept in memory). An image drawn from memory is written as its number among the
    // run's images, each held once.
    qint64 spill(const ItemPool &pool, const PackedItem *items, size_t n, const std::vector<Item> &others);
    // The items of page `i` of the file, its pool (its texts, with the fonts, colours and
    // measures of `run`, the run's pool) and its images and barcodes: they stand until
    // cachedPages other pages were read. Empty when they cannot be read (readError() says why).
    std::span<const PackedItem> spilled(qint64 i, const ItemPool &run) const { return read(i, run).items; }
    const ItemPool &spilledPool(qint64 i, const ItemPool &run) const { return *read(i, run).pool; }
    const std::vector<Item> &spilledOthers(qint64 i, const ItemPool &run) const { return read(i, run).others; }
    // Why a page of the file could not be read; empty when every page read was read whole.
    const QString &readError() const { return m_readError; }

    ItemBlocks();
    ItemBlocks(const ItemBlocks &) = delete;
    ItemBlocks &operator=(const ItemBlocks &) = delete;
    ~ItemBlocks();

private:
    std::vector<PackedItem *> m_blocks;
    size_t m_used = 0;
    size_t m_size = 0; // items the last block holds
    size_t m_inMemory = 0; // bytes of items stored in the blocks
    size_t m_limit = defaultMemoryLimit;
    std::unique_ptr<engine::SpoolFile> m_file;
    struct Read {
        qint64 page = -1;
        quint64 used = 0; // when it was last asked for
        std::vector<PackedItem> items;
        std::shared_ptr<const ItemPool> pool;
        std::vector<Item> others;
    };
    const Read &read(qint64 i, const ItemPool &run) const;
    std::vector<QImage> m_images; // the images of the pages in the file
    QHash<qint64, quint32> m_imageIds; // by QImage::cacheKey
    mutable std::array<Read, cachedPages> m_read;
    mutable quint64 m_reads = 0;
    mutable QString m_readError;
};

inline PackedItems ItemList::packed() const
{
    if (m_spilled >= 0)
        return PackedItems({}, m_blocks->spilled(m_spilled, *m_pool));
    if (m_kept || m_head)
        return PackedItems(std::span<const PackedItem>(m_head, m_headCount), std::span<const PackedItem>(m_kept, m_keptCount));
    return PackedItems({}, std::span<const PackedItem>(m_items));
}

inline const Item &ItemList::other(const PackedItem &p) const
{
    return m_spilled >= 0 ? m_blocks->spilledOthers(m_spilled, *m_pool)[p.lines] : m_others[p.lines];
}

inline void ItemList::add(const PackedItem &p)
{
    if (m_kept || m_head || m_spilled >= 0)
        unkeep();
    m_items.push_back(p);
    m_view.reset();
}

inline PackedItem &ItemList::openItem(size_t i)
{
    if (m_kept || m_head || m_spilled >= 0)
        unkeep();
    m_view.reset();
    return m_items[i];
}

inline void ItemList::reserve(size_t n) { m_items.reserve(n); }

} // namespace ogris::report
