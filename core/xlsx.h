#pragma once
// Spreadsheets (.xlsx) written by the program: a sheet is filled in memory, cell by cell
// and range by range, in whatever order a document's writers go, and written out whole at
// the end. The file format wants every cell's final format and whole merges, so nothing
// reaches the file before `write`.
//
//     xlsx::Sheet s;
//     s.setTitle(QStringLiteral("20090501001 (AYŞE YILMAZ) KARNE DÖKÜMÜ"));
//     s.setColumnWidth(1, 5.7);
//     const xlsx::Range head = xlsx::Range::parse(u"C1:M1");
//     s.merge(head);
//     s.setAlign(head, xlsx::HAlign::Center);
//     s.setText(1, 3, QStringLiteral("T.C."));
//     s.setNumber(9, 4, 3.5, QStringLiteral("0.00"));
//     s.addRowBreak(40);                     // row 40 starts a new page
//     QString error;
//     if (!xlsx::write(s, path, &error)) ...  // never a half-written file at `path`
//
// Rows and columns are 1-based, as the sheet shows them. The cells a document wrote can be
// inspected (tests) and the file read back with xlsxread.h.

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace ogris::xlsx {

// A block of cells, 1-based and inclusive.
struct Range {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;

    static Range cell(int row, int col) { return {row, col, row, col}; }
    static Range of(int row1, int col1, int row2, int col2) { return {row1, col1, row2, col2}; }
    // "A5", "A5:N5", "c5:m5"; a text that is no range answers A1 and sets *ok false.
    static Range parse(QStringView text, bool *ok = nullptr);
    QString text() const; // "A5:N5" ("A5" for one cell)
    bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
    bool operator==(const Range &o) const = default;
};

// The letters of a column: 1 -> "A", 27 -> "AA".
QString columnName(int col);
// The column of letters ("A" -> 1); 0 for a text that is no column.
int columnNumber(QStringView letters);

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Top, Center };

// The format of one cell; a property never set keeps the sheet's default.
struct Style {
    QString fontName;      // empty: the default font
    double fontSize = 0;   // 0: the default size
    bool bold = false;
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    bool borderLeft = false, borderBottom = false, borderRight = false; // thin continuous lines
    QString numberFormat;  // "0.00"; empty: general

    bool operator==(const Style &o) const = default;
};

struct Cell {
    QVariant value; // QString or double; invalid when only formatted
    Style style;
};

// A picture placed with its top left corner in a cell, moved by an offset and drawn at a
// size, both in pixels.
struct Picture {
    int row = 1, col = 1;
    int xOffset = 0, yOffset = 0;
    int width = 0, height = 0; // 0: the image's own size
    QImage image;
};

struct PageSetup {
    bool landscape = false;
    // Margins in inches; unset: the spreadsheet's defaults.
    std::optional<double> top, bottom, left, right;
    bool centerHorizontally = false, centerVertically = false;
    int zoom = 100;          // 10 to 400 per cent
    bool gridlines = true;   // the screen's gridlines (never printed)
    int paper = 9;           // A4
    QString header, footer;  // "&C&P / &N" page and pages, "&D" date, "&L" "&R" sides
};

class Sheet {
public:
    // Values. A text is kept as given; a number is written as a number (a format gives its
    // decimals on screen).
    void setText(int row, int col, const QString &text);
    void setNumber(int row, int col, double value, const QString &numberFormat = {});
    void clearValue(int row, int col);

    // Formats, set over a range; each call changes one property of every cell in it.
    void setFontName(const Range &r, const QString &name);
    void setFontSize(const Range &r, double points);
    void setBold(const Range &r, bool bold = true);
    void setAlign(const Range &r, HAlign a);
    void setVAlign(const Range &r, VAlign a);
    void setWrap(const Range &r, bool wrap = true);
    enum class Edge { Left, Bottom, Right };
    void setBorder(const Range &r, Edge e, bool on = true);
    void setNumberFormat(const Range &r, const QString &format);

    // Merged blocks: the value of the top left cell shows over the block. A merge that
    // overlaps an earlier one replaces it.
    void merge(const Range &r);

    // Row height in points; column width in characters, 0 hides the column.
    void setRowHeight(int row, double points);
    void setColumnWidth(int col, double width);
    // A manual page break above `row`: the row starts a new printed page.
    void addRowBreak(int row);

    void addPicture(const Picture &p);
    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }
    void setTitle(const QString &title) { m_title = title; }
    void setName(const QString &name) { m_name = name; } // the worksheet's tab name

    // Reading back what was set.
    const Cell *cell(int row, int col) const;
    QVariant value(int row, int col) const;     // invalid when none
    QString text(int row, int col) const;       // a number as written by `write` ("3.5")
    Style style(int row, int col) const;
    const QList<Range> &merges() const { return m_merges; }
    const QMap<int, double> &rowHeights() const { return m_rowHeights; }
    const QMap<int, double> &columnWidths() const { return m_colWidths; }
    const QList<int> &rowBreaks() const { return m_breaks; }
    const QList<Picture> &pictures() const { return m_pictures; }
    const QString &title() const { return m_title; }
    const QString &name() const { return m_name; }
    int lastRow() const;
    int lastColumn() const;
    // Every cell, keyed by row * 16384 + column.
    const QHash<qint64, Cell> &cells() const { return m_cells; }
    static qint64 key(int row, int col) { return qint64(row) * 16384 + col; }

private:
    Cell &at(int row, int col) { return m_cells[key(row, col)]; }
    template <typename F>
    void each(const Range &r, F f)
    {
        for (int row = r.row1; row <= r.row2; ++row)
            for (int col = r.col1; col <= r.col2; ++col)
                f(at(row, col).style);
    }

    QHash<qint64, Cell> m_cells;
    QList<Range> m_merges;
    QMap<int, double> m_rowHeights;
    QMap<int, double> m_colWidths;
    QList<int> m_breaks;
    QList<Picture> m_pictures;
    PageSetup m_page;
    QString m_title;
    QString m_name = QStringLiteral("Sheet1");
};

// A number as the file holds it: a point for the decimals whatever the locale, no
// exponent for the values documents carry ("3.5", "12", "0.25").
QString numberText(double value);

// Writes the sheet as a workbook of one worksheet. The workbook goes to a temporary file
// beside `path` and is renamed into place when complete; an existing file at `path` is
// replaced. On failure nothing is left at `path` (nor the temporary file) and *error says
// why.
bool write(const Sheet &sheet, const QString &path, QString *error = nullptr);

// A file name made from a caption: characters a file name cannot hold become '_', blanks
// around are dropped; ".xlsx" is added. A file of that name in `folder` is never
// overwritten: " (2)", " (3)", ... are added before the extension until the name is free.
QString freeFileName(const QString &folder, const QString &caption);

} // namespace ogris::xlsx
