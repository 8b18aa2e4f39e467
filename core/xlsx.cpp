/*
 * Builds a worksheet in memory and turns it into an .xlsx file through libxlsxwriter. Cells sit in
 * a hash keyed by row and column; the setters create or change them in whatever order callers
 * choose, and the range setters go through one loop over styles. `write` then walks the finished
 * sheet: page set-up, columns and rows, merges, cells, breaks, pictures. Indexes are 1-based up to
 * that point and are reduced by one as they are handed to the library. The workbook is built under
 * a temporary name and takes the target's place after it has closed without error.
 */
#include "xlsx.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace ogris::xlsx {

// ------------------------------------------------------------------ ranges

QString columnName(int col)
{
    // Letters come out from the right in a base 26 that has no zero digit, hence the `col - 1` in
    // both steps. For 28: 27 % 26 = 1 gives B, 27 / 26 = 1 goes round again and gives A, so "AB".
    // Zero or a negative column gives an empty string.
    QString s;
    while (col > 0) {
        const int m = (col - 1) % 26;
        s.prepend(QChar(u'A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

int columnNumber(QStringView letters)
{
    if (letters.isEmpty())
        return 0;
    // The reverse of `columnName`: "AB" is 1 * 26 + 2 = 28. Lower case counts as upper case, and
    // one character outside A to Z makes the whole text 0, which no real column has.
    int n = 0;
    for (QChar ch : letters) {
        const QChar u = ch.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u.unicode() - u'A' + 1);
    }
    return n;
}

namespace {

// Splits at the end of the leading letters; both halves must be there. `isLetter` also accepts
// letters such as Ş, which `columnNumber` then turns into 0, so the final check refuses them, as
// it does row 0 or "A-5". The outputs may already be changed when this answers false.
bool parseCell(QStringView t, int *row, int *col)
{
    int i = 0;
    while (i < t.size() && t[i].isLetter())
        ++i;
    if (i == 0 || i == t.size())
        return false;
    *col = columnNumber(t.left(i));
    bool ok = false;
    *row = t.mid(i).toInt(&ok);
    return ok && *col > 0 && *row > 0;
}

} // namespace

Range Range::parse(QStringView text, bool *ok)
{
    const QStringView t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    Range r;
    bool good = colon < 0 ? parseCell(t, &r.row1, &r.col1) : parseCell(t.left(colon), &r.row1, &r.col1);
    if (good) {
        if (colon < 0) {
            r.row2 = r.row1;
            r.col2 = r.col1;
        } else {
            good = parseCell(t.mid(colon + 1), &r.row2, &r.col2);
        }
    }
    // Corners may come in any order: "M5:C1" becomes rows 1 to 5, columns 3 to 13, so the loops
    // and overlap tests can rely on row1 <= row2 and col1 <= col2. On failure the half-filled
    // range is replaced by the default, A1.
    if (good) {
        if (r.row2 < r.row1)
            std::swap(r.row1, r.row2);
        if (r.col2 < r.col1)
            std::swap(r.col1, r.col2);
    } else {
        r = Range();
    }
    if (ok)
        *ok = good;
    return r;
}

QString Range::text() const
{
    const QString first = columnName(col1) + QString::number(row1);
    if (row1 == row2 && col1 == col2)
        return first;
    return first + u':' + columnName(col2) + QString::number(row2);
}

// ------------------------------------------------------------------ the sheet

void Sheet::setText(int row, int col, const QString &text) { at(row, col).value = text; }

void Sheet::setNumber(int row, int col, double value, const QString &numberFormat)
{
    Cell &c = at(row, col);
    c.value = value;
    // An empty format leaves the one already set on the cell, so a number can be written after its
    // range was formatted.
    if (!numberFormat.isEmpty())
        c.style.numberFormat = numberFormat;
}

void Sheet::clearValue(int row, int col)
{
    // Looks the cell up instead of using `at`, which would create it. The style stays, so a
    // cleared cell still counts in `lastRow` and is written as a formatted blank.
    if (auto it = m_cells.find(key(row, col)); it != m_cells.end())
        it->value = QVariant();
}

// Each of these setters creates the cells of the range that do not exist yet, so formatting alone
// extends `lastRow` and `lastColumn`. For one property the last call wins; the other properties
// stay as they were.
void Sheet::setFontName(const Range &r, const QString &name) { each(r, [&](Style &s) { s.fontName = name; }); }
void Sheet::setFontSize(const Range &r, double points) { each(r, [&](Style &s) { s.fontSize = points; }); }
void Sheet::setBold(const Range &r, bool bold) { each(r, [&](Style &s) { s.bold = bold; }); }
void Sheet::setAlign(const Range &r, HAlign a) { each(r, [&](Style &s) { s.align = a; }); }
void Sheet::setVAlign(const Range &r, VAlign a) { each(r, [&](Style &s) { s.valign = a; }); }
void Sheet::setWrap(const Range &r, bool wrap) { each(r, [&](Style &s) { s.wrap = wrap; }); }
void Sheet::setNumberFormat(const Range &r, const QString &format) { each(r, [&](Style &s) { s.numberFormat = format; }); }

void Sheet::setBorder(const Range &r, Edge e, bool on)
{
    // The edge is set on each cell of the range, not on its outline: Left over C1:E1 draws three
    // lines. An outline takes one call per side, with a range of just the cells along it.
    each(r, [&](Style &s) {
        switch (e) {
        case Edge::Left: s.borderLeft = on; break;
        case Edge::Bottom: s.borderBottom = on; break;
        case Edge::Right: s.borderRight = on; break;
        }
    });
}

void Sheet::merge(const Range &r)
{
    // Two blocks are apart when one ends before the other begins, in rows or in columns; anything
    // else overlaps. With A1:C1 present, merging B1:D1 drops the first and keeps the second.
    auto overlaps = [&](const Range &m) {
        return !(m.row2 < r.row1 || m.row1 > r.row2 || m.col2 < r.col1 || m.col1 > r.col2);
    };
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), overlaps), m_merges.end());
    // A range of one cell is not stored, since the library refuses to merge a single cell. Such a
    // call still removes the merge that covers the cell.
    if (r.row1 != r.row2 || r.col1 != r.col2)
        m_merges.append(r);
}

void Sheet::setRowHeight(int row, double points) { m_rowHeights[row] = points; }
void Sheet::setColumnWidth(int col, double width) { m_colWidths[col] = width; }

void Sheet::addRowBreak(int row)
{
    // Row 1 has nothing above it to break from, and in `write` it would become 0, the value that
    // ends the library's list of breaks.
    if (row > 1 && !m_breaks.contains(row)) {
        m_breaks.append(row);
        std::sort(m_breaks.begin(), m_breaks.end());
    }
}

void Sheet::addPicture(const Picture &p) { m_pictures.append(p); }

// The pointer leads into the hash: a later setter that adds a cell may move the entries and leave
// it dangling.
const Cell *Sheet::cell(int row, int col) const
{
    const auto it = m_cells.constFind(key(row, col));
    return it == m_cells.cend() ? nullptr : &*it;
}

QVariant Sheet::value(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->value : QVariant();
}

QString Sheet::text(int row, int col) const
{
    // The cell's number format plays no part here: 3.5 shown with "0.00" still reads "3.5".
    const QVariant v = value(row, col);
    if (v.metaType().id() == QMetaType::Double)
        return numberText(v.toDouble());
    return v.toString();
}

Style Sheet::style(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->style : Style();
}

int Sheet::lastRow() const
{
    int n = 0;
    // Undoes `Sheet::key`: row 2, column 3 is 2 * 16384 + 3 = 32771, which divides back to 2 with
    // remainder 3. The split holds for columns 1 to 16383. An empty sheet answers 0.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        n = std::max(n, int(it.key() / 16384));
    return n;
}

int Sheet::lastColumn() const
{
    int n = 0;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        n = std::max(n, int(it.key() % 16384));
    return n;
}

QString numberText(double value)
{
    // Whole numbers below 1e15 fit a qint64 and print without a point or exponent.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Shortest form that reads back as the same double; QString::number ignores the locale.
    QString s = QString::number(value, 'g', 15);
    // The 'g' form turns to an exponent for very small and very large values. 0.00001 gives
    // "1e-05", is redone as "0.0000100000" and trimmed below to "0.00001"; anything past ten
    // decimals is rounded away.
    if (s.contains(u'e'))
        s = QString::number(value, 'f', 10);
    // Zeros are cut only behind a point, so those of a whole number such as 1e15 survive.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

// ------------------------------------------------------------------ writing

namespace {

// libxlsxwriter formats numbers with the C library, which follows LC_NUMERIC: a decimal
// comma there would corrupt the file. The guard keeps "C" while the file is written.
class NumericLocale {
public:
    NumericLocale()
    {
        // `setlocale` returns a pointer to storage that the next call may overwrite, so the name
        // is copied before the locale changes. The setting belongs to the whole process, so other
        // threads see "C" as well while the guard lives.
        if (const char *now = std::setlocale(LC_NUMERIC, nullptr))
            m_saved = now;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_saved.empty() ? "C" : m_saved.c_str()); }

private:
    std::string m_saved;
};

size_t styleHash(const Style &s)
{
    // Covers the same fields as the comparison of `Style`. A hash that misses a field would just
    // cause more collisions, because `Formats::get` compares whole styles, but a new property also
    // has to be applied there.
    return qHashMulti(0, s.fontName, s.fontSize, s.bold, int(s.align), int(s.valign), s.wrap, s.borderLeft, s.borderBottom,
                      s.borderRight, s.numberFormat);
}

// Makes one library format per distinct style and shares it among the cells. The workbook owns the
// formats, so the pointers are valid until it is closed or freed. The texts kept here belong to
// this object, which must therefore outlive the workbook.
class Formats {
public:
    explicit Formats(lxw_workbook *wb) : m_wb(wb) {}
    lxw_format *get(const Style &s)
    {
        // Null stands for the library's default format; `write` also relies on it to leave out
        // cells with neither value nor style.
        if (s == Style())
            return nullptr;
        const size_t h = styleHash(s);
        // Different styles may share a hash. Entries with equal keys lie next to each other in a
        // QMultiHash, so the walk stops at the first other key.
        for (auto it = m_made.find(h); it != m_made.end() && it.key() == h; ++it)
            if (it->first == s)
                return it->second;
        lxw_format *f = workbook_add_format(m_wb);
        if (!s.fontName.isEmpty())
            format_set_font_name(f, keep(s.fontName));
        if (s.fontSize > 0)
            format_set_font_size(f, s.fontSize);
        if (s.bold)
            format_set_bold(f);
        switch (s.align) {
        case HAlign::General: break;
        case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        switch (s.valign) {
        case VAlign::Bottom: break;
        case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        }
        if (s.wrap)
            format_set_text_wrap(f);
        if (s.borderLeft)
            format_set_left(f, LXW_BORDER_THIN);
        if (s.borderBottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (s.borderRight)
            format_set_right(f, LXW_BORDER_THIN);
        if (!s.numberFormat.isEmpty())
            format_set_num_format(f, keep(s.numberFormat));
        m_made.insert(h, {s, f});
        return f;
    }
    // UTF-8 bytes that live as long as the workbook.
    const char *keep(const QString &s)
    {
        // When the vector grows, the QByteArray objects move but their heap bytes stay put, so
        // pointers returned earlier remain good.
        m_texts.push_back(s.toUtf8());
        return m_texts.back().constData();
    }

private:
    lxw_workbook *m_wb;
    QMultiHash<size_t, std::pair<Style, lxw_format *>> m_made;
    std::vector<QByteArray> m_texts;
};

QString lxwText(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

} // namespace

// Errors take two routes. Until the worksheet exists, a failure returns at once and cleans up
// itself; afterwards `note` keeps the first error and the work goes on to `workbook_close`, which
// also frees the workbook. Once the temporary file exists, every failing return removes it.
bool write(const Sheet &sheet, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return fail(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(folder.path())));

    // A name of our own beside the target, so that the rename stays on one file system.
    QString tmpPath;
    {
        QTemporaryFile probe(folder.filePath(QStringLiteral(".xlsx-XXXXXX")));
        // The probe reserves a unique name. Its file has to stay when the block closes it, so that
        // the library can then write over it.
        probe.setAutoRemove(false);
        if (!probe.open())
            return fail(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(path), probe.errorString()));
        tmpPath = probe.fileName();
    }

    // Declared before the workbook is made and alive until the function returns, so the closing
    // step, where the numbers are turned into text, runs under it.
    NumericLocale cLocale;
    const QByteArray tmpName = QFile::encodeName(tmpPath);
    lxw_workbook *wb = workbook_new(tmpName.constData());
    if (!wb) {
        QFile::remove(tmpPath);
        return fail(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path)));
    }
    Formats formats(wb);
    // 31 characters is the format's limit for a tab name; longer ones are cut. Characters not
    // allowed in a tab name are not replaced: the validation below refuses them and the write
    // fails.
    const QString sheetName = sheet.name().isEmpty() ? QStringLiteral("Sheet1") : sheet.name().left(31);
    const char *sheetNameUtf8 = formats.keep(sheetName);
    if (const lxw_error e = workbook_validate_sheet_name(wb, sheetNameUtf8); e != LXW_NO_ERROR) {
        // Drops the workbook without writing it; `workbook_close` would build the file.
        lxw_workbook_free(wb);
        QFile::remove(tmpPath);
        return fail(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(path), lxwText(e)));
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheetNameUtf8);
    lxw_error firstError = LXW_NO_ERROR;
    auto note = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && firstError == LXW_NO_ERROR)
            firstError = e;
    };

    lxw_doc_properties props = {};
    if (!sheet.title().isEmpty()) {
        props.title = const_cast<char *>(formats.keep(sheet.title()));
        note(workbook_set_properties(wb, &props));
    }

    // Page set-up.
    const PageSetup &pg = sheet.page();
    if (pg.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, uint8_t(pg.paper));
    // The library takes a negative margin as "keep the default", which is what -1 does for an
    // unset one. Its order is left, right, top, bottom.
    worksheet_set_margins(ws, pg.left.value_or(-1), pg.right.value_or(-1), pg.top.value_or(-1), pg.bottom.value_or(-1));
    if (pg.centerHorizontally)
        worksheet_center_horizontally(ws);
    if (pg.centerVertically)
        worksheet_center_vertically(ws);
    if (pg.zoom != 100)
        worksheet_set_zoom(ws, uint16_t(std::clamp(pg.zoom, 10, 400)));
    if (!pg.gridlines)
        worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    if (!pg.header.isEmpty())
        note(worksheet_set_header(ws, formats.keep(pg.header)));
    if (!pg.footer.isEmpty())
        note(worksheet_set_footer(ws, formats.keep(pg.footer)));

    for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it) {
        const lxw_col_t c = lxw_col_t(it.key() - 1);
        // Zero or less hides the column through the options call; the default width passed there
        // is what it has if shown again.
        if (it.value() <= 0) {
            lxw_row_col_options hidden = {};
            hidden.hidden = 1;
            note(worksheet_set_column_opt(ws, c, c, LXW_DEF_COL_WIDTH, nullptr, &hidden));
        } else {
            note(worksheet_set_column(ws, c, c, it.value(), nullptr));
        }
    }
    for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
        note(worksheet_set_row(ws, lxw_row_t(it.key() - 1), it.value(), nullptr));

    // Merged blocks first (they write blanks over their cells), then every cell with its
    // final format, the block's own top left value included.
    for (const Range &m : sheet.merges()) {
        const Cell *first = sheet.cell(m.row1, m.col1);
        lxw_format *f = first ? formats.get(first->style) : nullptr;
        note(worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                   lxw_col_t(m.col2 - 1), "", f));
    }
    // The hash gives the cells in no particular order, which is fine because the library holds the
    // rows in memory until the close. Cells inside a merged block are written too, so each keeps
    // its own borders.
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
        const int row = int(it.key() / 16384), col = int(it.key() % 16384);
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(col - 1);
        lxw_format *f = formats.get(it->style);
        const QVariant &v = it->value;
        // The stored type decides: "2009" set as text stays text. An empty text counts as no value
        // and leaves a formatted blank, or nothing at all with the default style.
        if (v.metaType().id() == QMetaType::Double)
            note(worksheet_write_number(ws, r, c, v.toDouble(), f));
        else if (v.isValid() && !v.toString().isEmpty())
            note(worksheet_write_string(ws, r, c, formats.keep(v.toString()), f));
        else if (f)
            note(worksheet_write_blank(ws, r, c, f));
    }

    std::vector<lxw_row_t> breaks;
    for (int row : sheet.rowBreaks())
        breaks.push_back(lxw_row_t(row - 1)); // the break lies between this (0-based) row and the one above
    if (!breaks.empty()) {
        // The library reads the list up to a 0. Row 40 was stored as 39, and `addRowBreak` lets no
        // row 1 in, so no real break can end the list early.
        breaks.push_back(0);
        note(worksheet_set_h_pagebreaks(ws, breaks.data()));
    }

    // Holds the encoded pictures until the function returns, past `workbook_close`, so the bytes
    // given to the library stay valid while the file is built.
    std::vector<QByteArray> pngs;
    pngs.reserve(sheet.pictures().size());
    for (const Picture &p : sheet.pictures()) {
        // Also keeps the divisions below away from an image of zero width or height.
        if (p.image.isNull())
            continue;
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        p.image.save(&buf, "PNG");
        pngs.push_back(png);
        lxw_image_options o = {};
        o.x_offset = p.xOffset;
        o.y_offset = p.yOffset;
        // The library wants a factor, not a size: an image 200 wide with a width of 100 gets 0.5.
        // The two directions are independent, so setting just one distorts the picture.
        o.x_scale = p.width > 0 ? double(p.width) / p.image.width() : 1.0;
        o.y_scale = p.height > 0 ? double(p.height) / p.image.height() : 1.0;
        note(worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                               reinterpret_cast<const unsigned char *>(pngs.back().constData()),
                                               size_t(pngs.back().size()), &o));
    }

    // Builds and writes the file, and frees the workbook whether or not that succeeds, so `wb`
    // must not be used after this. If both errors are set, the one from closing is reported.
    const lxw_error closed = workbook_close(wb);
    if (firstError != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(tmpPath);
        return fail(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                        .arg(QDir::toNativeSeparators(path), lxwText(closed != LXW_NO_ERROR ? closed : firstError)));
    }
    // `QFile::rename` does not replace an existing file, so the old one goes first. This comes
    // after the error check, so an earlier failure leaves the old file untouched.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(tmpPath);
        return fail(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path)));
    }
    if (!QFile::rename(tmpPath, path)) {
        QFile::remove(tmpPath);
        return fail(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path)));
    }
    return true;
}

QString freeFileName(const QString &folder, const QString &caption)
{
    static const QRegularExpression bad(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    QString base = caption;
    // "KARNE: A/B." becomes "KARNE_ A_B": forbidden characters first, then blanks around, then
    // dots at the end. A caption with nothing left is named "sayfa".
    base.replace(bad, QStringLiteral("_"));
    base = base.trimmed();
    while (base.endsWith(u'.'))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("sayfa");
    const QDir dir(folder);
    QString name = base + QStringLiteral(".xlsx");
    // With "KARNE.xlsx" and "KARNE (2).xlsx" present the answer is "KARNE (3).xlsx". The name is
    // free at the time of the check but not reserved, as no file is created.
    for (int n = 2; dir.exists(name); ++n)
        name = QStringLiteral("%1 (%2).xlsx").arg(base).arg(n);
    return dir.filePath(name);
}

} // namespace ogris::xlsx
