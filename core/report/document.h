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
#include <deque>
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

// The packed form of the items, the pool of what they share and the blocks that hold a
// run's pages are the engine's own (packeditems.h).
struct PackedItem;
class PackedItems;
struct ItemPool;
class ItemBlocks;

// The items of a page, read as a list of `Item` (built once when first read); the engine
// itself draws and searches the packed form, which shares its texts, fonts and colours
// with every page of the run.
class ItemList {
public:
    using value_type = Item;
    using const_iterator = std::vector<Item>::const_iterator;
    using iterator = const_iterator;
    using size_type = size_t;

    ItemList();
    ItemList(const ItemList &);
    ItemList(ItemList &&) noexcept;
    ItemList &operator=(const ItemList &);
    ItemList &operator=(ItemList &&) noexcept;
    ~ItemList();

    size_t size() const;
    bool empty() const;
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
    void clear();
    // The item at `i` as an Item.
    Item item(size_t i) const;

    // The engine's own: the packed form (defined in packeditems.h).
    PackedItems packed() const;
    const ItemPool &pool() const;
    ItemPool &pool();
    void setPool(std::shared_ptr<ItemPool> pool) { m_pool = std::move(pool); }
    void reserve(size_t n);
    const Item &other(const PackedItem &p) const;
    void add(const PackedItem &p);
    // Item `i` of a list being laid out, to be changed in place.
    PackedItem &openItem(size_t i);
    // A copy of this list whose packed items stand in `blocks` (a finished page of a run).
    ItemList kept(const std::shared_ptr<ItemBlocks> &blocks) const;
    // The same, with the first `headCount` items (the page header) kept once for the pages
    // that repeat them: when they equal `*lastHead` (the stored head of the page before) the
    // copy shares it, else they are stored and become `*lastHead`.
    ItemList kept(const std::shared_ptr<ItemBlocks> &blocks, size_t headCount, std::span<const PackedItem> *lastHead) const;
    // The lines of a packed text.
    QStringList lines(const PackedItem &p) const;
    // Why the items of a page kept in the run's temporary file could not be read back (the
    // page then reads as empty); empty for a page read whole.
    QString readError() const;
    // Whether the items stand in the run's temporary file (a long run's page past the items held in memory).
    bool inFile() const { return m_spilled >= 0; }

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
    // A page kept in the blocks' file: its number there (-1: none).
    qint64 m_spilled = -1;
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
    std::deque<Page> pages;   // the pages kept, in order (a long run's grow without moving)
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

// A PDF file drawn page by page as the pages come, so that a run's pages need not all be
// held (Builder::setPageSink hands each finished page over): written into a temporary file
// beside `path` and put in place by finish(), so that a stopped or failed output leaves no
// half file and an existing file of that name as it was. `doc` gives the paper, the title
// and the scale (the pages a Builder is laying out: the document it will answer);
// Document::writePdf draws its pages through the same stream, so both give the same file.
class PdfStream {
public:
    explicit PdfStream(QString path);
    ~PdfStream();
    PdfStream(const PdfStream &) = delete;
    PdfStream &operator=(const PdfStream &) = delete;

    // Draws `page` on a new sheet (the file is begun with the first); false when the file
    // could not be begun (error()).
    bool add(const Document &doc, const Page &page);
    // Ends the file and puts it in place (a file without pages holds one empty sheet).
    bool finish(const Document &doc, QString *error = nullptr);
    // Drops what was drawn: nothing is left behind.
    void abandon();
    int pages() const { return m_pages; }
    const QString &error() const { return m_error; }

private:
    bool begin(const Document &doc);
    struct Open;
    QString m_path;
    std::unique_ptr<Open> m_open;
    QString m_error;
    int m_pages = 0;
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
