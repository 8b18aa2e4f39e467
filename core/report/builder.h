#pragma once
// Building a report: bands of items are printed one after the other down the pages, with a
// page header and footer on every page, page breaks, group headings kept with what follows
// them, and the page filter that decides which pages go into the preview.
//
//     report::Builder b(report::Paper::a4());
//     b.setMargins(500, 400, 500, 400);
//     b.setPageFooter([](int page) {
//         report::Band f(250);
//         f.text(0, 0, QStringLiteral("Sayfa")).font(report::Font::arial(8));
//         f.text(600, 0, report::picture(page, u"n3")).font(report::Font::arial(8));
//         return f;
//     });
//     for (each row) {
//         report::Band line(180);
//         line.text(0, 10, name).box(3000);          // cut to 3000 thou
//         line.text(3200, 10, picture(credit, u"n6.2")).box(600).align(Qt::AlignRight);
//         b.print(line);
//     }
//     report::Document doc = b.finish();

#include "document.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace ogris::report {

class Band;
struct RunFont;

// The fonts the reports usually print in, set up for measuring while the program is idle
// (Builder::prepareFont) so that the first report of a session does not wait for them.
const QList<Font> &usualFonts();

// One text of a band, set up by chaining: band.text(x, y, s).font(f).box(w).align(...).
class TextSpec {
public:
    TextSpec &font(const Font &f) { m_font = f; return *this; }
    TextSpec &bold(bool b = true) { m_font.bold = b; return *this; }
    TextSpec &size(double points) { m_font.points = points; return *this; }
    // The text's box in the band's unit: the text is cut to the width; height 0 = one line.
    TextSpec &box(double width, double height = 0);
    TextSpec &align(Qt::Alignment a) { m_align = a; return *this; }
    TextSpec &right() { return align(Qt::AlignRight | Qt::AlignTop); }
    TextSpec &center() { return align(Qt::AlignHCenter | Qt::AlignTop); }
    // Wraps at word boundaries inside the box; lines beyond the box's height are dropped.
    TextSpec &wrap(bool w = true) { m_wrap = w; return *this; }
    // The characters the field holds ("the first 14 characters"): a longer text is cut to
    // them, and the box must hold them at the text's font (the page audit measures them in
    // the widest Turkish capitals, audit.h).
    TextSpec &chars(int n) { m_maxChars = n; return *this; }
    // A text its box would cut (or, wrapped, whose lines its box would drop or whose word
    // it would break) prints smaller, half a point at a time, down to `points` at the least;
    // a text that fits prints at its font. A field that declares its characters must hold
    // them in its box at `points` (the page audit measures them there).
    TextSpec &shrinkTo(double points) { m_shrinkTo = points; return *this; }
    TextSpec &color(const QColor &c) { m_color = c; return *this; }
    TextSpec &background(const QColor &c) { m_background = c; return *this; }
    // A frame around the box, line width in the band's unit (default about 0.25 mm).
    TextSpec &frame(double width = -1);
    // Turns the text by `degrees` clockwise about its top left corner (90: reads downwards,
    // 270: reads upwards); box width and height are taken along the turned text.
    TextSpec &rotate(int degrees) { m_rotation = degrees; return *this; }
    // The name of the report field the text shows ("RPT:BILGI"), so tests find it.
    TextSpec &name(const QString &field) { m_name = field; return *this; }

private:
    friend class Band;
    friend class Builder;
    double m_k = 1;           // thou per band unit
    QPointF m_pos;            // thou
    double m_width = 0, m_height = 0;
    QString m_text;
    Font m_font;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignTop;
    bool m_wrap = false;
    int m_maxChars = -1;
    double m_shrinkTo = 0;
    QColor m_color = Qt::black;
    QColor m_background;
    double m_frame = 0;
    int m_rotation = 0;
    QString m_name;
};

// A band: a strip of the page of a given height with items placed from its top left
// corner, in the unit the band was made with.
class Band {
public:
    explicit Band(double height = 0, Unit unit = Unit::Thou);

    Unit unit() const { return m_unit; }
    double heightThou() const { return m_height; }
    void setHeight(double h) { m_height = h * m_k; }
    // Font of the texts added after this call.
    Band &setFont(const Font &f) { m_font = f; return *this; }
    const Font &font() const { return m_font; }
    // Horizontal offset of the band from the print area's left edge.
    Band &setLeft(double x) { m_left = x * m_k; return *this; }

    // Starts a new page before the band unless the page has no band yet.
    Band &newPageBefore(bool b = true) { m_breakBefore = b; return *this; }
    // Ends the page after the band.
    Band &newPageAfter(bool b = true) { m_breakAfter = b; return *this; }
    // Keeps the band on the page of the band printed after it (group headings).
    Band &keepWithNext(bool b = true) { m_keepWithNext = b; return *this; }

    TextSpec &text(double x, double y, const QString &text);
    Band &line(double x1, double y1, double x2, double y2, double width = -1, const QColor &c = Qt::black);
    Band &hline(double x, double y, double length, double width = -1) { return line(x, y, x + length, y, width); }
    Band &vline(double x, double y, double length, double width = -1) { return line(x, y, x, y + length, width); }
    Band &frame(double x, double y, double w, double h, double lineWidth = -1, double radius = 0);
    Band &fill(double x, double y, double w, double h, const QColor &c);
    Band &image(double x, double y, double w, double h, const QImage &img, bool keepAspect = true);
    // An image read from `file` only when the page is drawn (photos of long runs); nothing
    // is drawn when the file cannot be read.
    Band &imageFile(double x, double y, double w, double h, const QString &file, bool keepAspect = true);
    // A Code 39 barcode filling the box; data may carry a barcode font's start/stop asterisks.
    // `rotation` 90 turns the symbol clockwise so that it runs down the box (a box taller
    // than wide); 0 runs it across.
    Band &code39(double x, double y, double w, double h, const QString &data, int rotation = 0);

    bool isEmpty() const { return m_texts.empty() && m_items.empty(); }

private:
    friend class Builder;
    Unit m_unit;
    double m_k;
    double m_height;
    double m_left = 0;
    Font m_font;
    bool m_breakBefore = false, m_breakAfter = false, m_keepWithNext = false;
    std::deque<TextSpec> m_texts;   // stable references while chaining
    // Items other than texts, in thou relative to the band; the order of all items is kept
    // by m_order (true = next text, false = next other item).
    std::vector<Item> m_items;
    std::vector<bool> m_order;
};

// Makes a header or footer band for a page number.
using PageBand = std::function<Band(int page)>;
// Answers the header band of a page, the same band (the same object) for pages whose header
// stays the same (the pages of one student): it is laid out once and its items repeated.
using SharedPageBand = std::function<std::shared_ptr<const Band>(int page)>;
// The page filter: given the page just finished (0 before the first), the number of the
// next page to keep; 0 when no further page is kept.
using PageFilter = std::function<int(int page)>;

// Takes a finished page as it is laid out (Builder::setPageSink); false ends the run.
using PageSink = std::function<bool(const Page &page, const Document &doc)>;

class Builder {
public:
    explicit Builder(const Paper &paper = Paper::a4());

    const Paper &paper() const { return m_doc.paper; }
    // Margins of the print area, in `u`.
    void setMargins(double left, double top, double right, double bottom, Unit u = Unit::Thou);
    // The print area directly: its top left corner and size, in `u`.
    void setPrintArea(double x, double y, double width, double height, Unit u = Unit::Thou);
    QRectF printArea() const { return m_area; }
    void setPageHeader(PageBand header) { m_header = std::move(header); }
    // A page header answered as a shared band (in place of setPageHeader's).
    void setSharedPageHeader(SharedPageBand header) { m_sharedHeader = std::move(header); }
    // The same with a few items of each page's own (its number) placed after the shared
    // band at the header's corner: the shared items are still laid out and kept once.
    void setSharedPageHeader(SharedPageBand header, PageBand pageItems)
    {
        m_sharedHeader = std::move(header);
        m_sharedHeaderPage = std::move(pageItems);
    }
    // The footer sits at the bottom of the print area, or with its top at `top` (in `u`,
    // from the sheet's top edge) when given.
    void setPageFooter(PageBand footer, std::optional<double> top = std::nullopt, Unit u = Unit::Thou);
    void setPageFilter(PageFilter f);
    void setTitle(const QString &t) { m_doc.title = t; }
    void setPrintRange(int first, int last) { m_doc.printFirst = first; m_doc.printLast = last; }
    // The layout is written for a sheet of `layout` (in `u`): positions stay those of that
    // sheet, and when the paper is smaller the pages are drawn scaled down to fit it.
    void fitLayout(const QSizeF &layout, Unit u = Unit::Thou);
    // One document of several report structures: pages started from now on belong to
    // `name` (an open page of another structure is ended first); a print sends the
    // structures in `order` (Document::structureOrder).
    void setStructure(const QString &name);
    // (set before the first page).
    void setStructureOrder(const QStringList &order) { m_doc.structureOrder = order; }
    // Hands every kept page to `sink` when it is finished instead of keeping it in the
    // document, so that a long run holds one page at a time (a PDF drawn as it is laid
    // out, PdfStream); `doc` is the document being built (paper, title, scale, print range).
    // A sink answering false ends the run: no further page is kept and wantsMore() turns
    // false. A document of several structures sent in an order of their own keeps its
    // pages as before, and finish() answers them for the caller to send in that order.
    void setPageSink(PageSink sink) { m_sink = std::move(sink); }
    // The bytes of finished pages' items the document holds in memory (8 MB unless set):
    // the pages after them are kept in a private temporary file and read back when shown,
    // drawn or searched, so that a long run's document does not grow with its pages.
    void setItemMemoryLimit(size_t bytes);
    // Whom the pages started from now on are for (a student's number); the open page too
    // when it has none yet.
    void setSubject(const QString &subject);

    // Prints a band below the previous one; starts a new page when it does not fit.
    void print(const Band &band);
    // The same for a band made for this call: one kept with the next is kept without a copy.
    void print(Band &&band);
    // Prints `band` as print() would with its texts replaced, in the order they were added,
    // by `texts` (a text without a replacement stays). For a row printed many times in a run
    // (a course line): the band is made once and its place, fonts and colours worked out
    // once; each row only measures its own texts.
    void printRow(const std::shared_ptr<const Band> &band, std::initializer_list<QString> texts)
    {
        printRow(band, std::span<const QString>(texts.begin(), texts.size()));
    }
    void printRow(const std::shared_ptr<const Band> &band, std::span<const QString> texts);
    // Places a band on the current page at (x, y) from the print area's corner, in the
    // band's unit, without moving the flow (cards, labels, fixed forms).
    void printAt(const Band &band, double x, double y);
    // Ends the current page; the next band starts a new one.
    void endPage();
    // Starts a new page unless `height` (in `u`) still fits on the current one.
    void ensureSpace(double height, Unit u = Unit::Thou);
    // Starts a new page when a block of `height` (in `u`), with the bands kept for the next
    // one, no longer fits on the current page but fits on a page of this page's body: a
    // block that belongs together (a term's courses with its totals) moves whole; a block
    // taller than a page flows on from where it is.
    void keepTogether(double height, Unit u = Unit::Thou);
    // Thou left for bands on the current page (the whole body when no page is open).
    double remaining() const;
    // Number of the current page (0 before the first band).
    int page() const { return m_page; }
    // False once the page filter answered that no further page is kept: a module may stop reading.
    bool wantsMore() const { return m_nextWanted != 0; }

    // Ends the last page and answers the report.
    Document finish();

    // Height in thou of `text` wrapped into `widthThou` (one line when width is 0).
    static double textHeight(const Font &f, const QString &text, double widthThou);
    // Width in thou of one line of text.
    static double textWidth(const Font &f, const QString &text);
    // Sets `f` up for measuring as the first run printing in it would, for every later run
    // of the process. Reports are built on the GUI thread, which keeps the fonts once set
    // up; on any other thread this does nothing and each run sets its own fonts up.
    static void prepareFont(const Font &f);
    // Whether `f` is set up for the runs of this thread.
    static bool isFontPrepared(const Font &f);

private:
    void startPage();
    void place(const Band &band, QPointF origin);
    // Places a shared header band, repeating its items when it was the last one placed there.
    void placeShared(const std::shared_ptr<const Band> &band, QPointF origin);
    void placeFlow(const Band &band);
    double bodyBottom() const;
    PackedItem layout(const TextSpec &t, QPointF origin) const;
    // The text's lines, cut or wrapped to its box, into `out` (a laid-out text item).
    void setLines(PackedItem &out, const TextSpec &t, const QString &text, RunFont &r) const;
    // The font a shrinking text prints in: `r`'s, or the largest smaller size (by half
    // points, down to the text's floor) at which its box holds it whole.
    RunFont &shrunk(const TextSpec &t, const QString &text, RunFont &r, double width) const;
    // Places the row band of the printRow() under way, with its texts.
    void placeRow(const Band &band, QPointF origin);
    struct Measures;
    RunFont &measure(const Font &f) const;

    Document m_doc;
    QRectF m_area;
    PageBand m_header, m_footer;
    SharedPageBand m_sharedHeader;
    PageBand m_sharedHeaderPage;  // the page's own items over the shared header
    std::optional<double> m_footerTop;
    PageFilter m_filter;
    int m_page = 0;
    bool m_open = false;
    bool m_keep = false;
    bool m_hasBody = false;   // a band was printed below the header on the open page
    int m_nextWanted = 1;
    double m_cursor = 0;
    double m_bodyTop = 0;     // where the open page's body begins, below its header
    std::optional<Band> m_openFooter;
    Page m_current;
    std::vector<Band> m_pending;  // bands kept with the next one
    // The row band of the printRow() under way and its texts.
    const std::shared_ptr<const Band> *m_row = nullptr;
    std::span<const QString> m_rowTexts;
    // The run's fonts (their measures shared by the process) and texts already cut, kept
    // for the run: a long run places the same fonts and mostly the same texts on every page.
    std::shared_ptr<Measures> m_measures;
    size_t m_mostItems = 0;       // items of the fullest page so far, room made for the next
    size_t m_headerItems = 0;     // the open page's items placed by its header
    QString m_structure;
    QString m_subject;
    PageSink m_sink;
};

} // namespace ogris::report
