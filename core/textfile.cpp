/*
 * Converts between Unicode text and code page 1254, and on that base writes whole files and reads
 * line-based ones. Written text is encoded as it is added, goes through the writeWhole() overloads
 * into a save file, and comes back as a WriteResult for report(). Read bytes pass in pieces
 * through LineReader, which hands sound lines to a callback and notes refused ones in a
 * LineAccount; the two share the account's line counter. Lines reach the callback before the rest
 * of the file is judged, so check the ReadResult, for instance with refusalOf(), before keeping
 * them, then close the account with finish().
 */
#include "textfile.h"

#include "interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

namespace ogris::textfile {

namespace {

// Bytes 0x80-0x9F; an unassigned byte keeps its own number.
constexpr char16_t high80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// Maps every byte to exactly one character, and no two bytes to the same one. The reverse table is
// built from this function, so both directions stay in step when a case changes.
char16_t unicodeOf(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return high80[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;        // the rest of 0xA0-0xFF as Latin-1
    }
}

// Holds only the bytes from 0x80 up; toCp1254() answers ASCII itself before it looks here.
const QHash<char32_t, unsigned char> &reverseTable()
{
    static const QHash<char32_t, unsigned char> table = [] {
        QHash<char32_t, unsigned char> t;
        // The counter is an int because an unsigned char could never pass 0xFF, and the loop would
        // not end.
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert(unicodeOf(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

} // namespace

QChar fromCp1254(unsigned char b) { return QChar(unicodeOf(b)); }

namespace {

// Every byte's character, looked up once per byte of a file.
const std::array<char16_t, 256> &decodingTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = unicodeOf(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

// Gives one UTF-16 unit per byte, so a byte's position in a line is also its character's position
// in the text. The fixed-width field positions rely on this.
QString decode(const char *bytes, qsizetype size)
{
    const std::array<char16_t, 256> &table = decodingTable();
    // The string starts uninitialized; the loop below fills all `size` units.
    QString out(size, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    // The cast to unsigned char matters where plain char is signed: a byte such as 0xFE would
    // otherwise be a negative index.
    for (qsizetype i = 0; i < size; ++i)
        to[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
}

} // namespace

QString decodeCp1254(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// Leaves `*byte` untouched when it answers false. The Latin-1 characters whose places the Turkish
// letters took are lacking too: byte 0xD0 is U+011E, so U+00D0 has no entry and is refused.
bool toCp1254(char32_t c, unsigned char *byte)
{
    if (c < 0x80) {
        *byte = static_cast<unsigned char>(c);
        return true;
    }
    const auto &t = reverseTable();
    const auto it = t.constFind(c);
    if (it == t.constEnd())
        return false;
    *byte = *it;
    return true;
}

QByteArray encodeCp1254(const QString &text, QString *lacking)
{
    // One byte per UTF-16 unit is the most the text can need. A surrogate pair takes two units but
    // gives one byte, so the array is cut to the count really written: "a" plus one pair has 3
    // units and leaves 2 bytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeCp1254Into(text, out.data(), out.size(), lacking));
    return out;
}

// The loop runs to the end of the text even when `to` is full, because `*lacking` must still learn
// of a character further on. The answer is therefore the bytes stored, not the bytes the whole
// text would need.
qsizetype encodeCp1254Into(QStringView text, char *to, qsizetype room, QString *lacking)
{
    qsizetype n = 0;
    const char16_t *from = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = from[i];
        if (u < 0x80) {
            if (n < room)
                to[n++] = static_cast<char>(u);
            continue;
        }
        // A character beyond 16 bits is one byte; a lone half of a pair counts as U+FFFD.
        char32_t c = u;
        // The `++i` consumes the low half together with the high one, so the pair is not met again
        // as a lone half in the next round.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(from[i + 1]))
            c = QChar::surrogateToUcs4(u, from[++i]);
        else if (QChar::isSurrogate(u))
            c = QChar::ReplacementCharacter;
        unsigned char b;
        if (toCp1254(c, &b)) {
            if (n < room)
                to[n++] = static_cast<char>(b);
            continue;
        }
        if (n < room)
            to[n++] = '?';
        // Only an empty `*lacking` is filled, so a caller that passes the same string to several
        // calls keeps the first lacking character of them all.
        if (lacking && lacking->isEmpty())
            *lacking = QString::fromUcs4(&c, 1);
    }
    return n;
}

// Cuts at the right end for both alignments; `align` only decides where the blanks go. "Ali" in
// width 5 gives "Ali  " or, aligned right, "  Ali"; "12345" in width 3 gives "123" either way.
QString fitted(const QString &text, int width, Align align)
{
    if (width <= 0)
        return QString();
    // Without surrogates, code units and characters are the same count, which spares the
    // conversion to UCS-4 and back.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isSurrogate(); })) {
        // One character per code unit: cut and pad the text as it stands.
        const qsizetype shown = qMin<qsizetype>(text.size(), width);
        QString out;
        out.reserve(width);
        if (align == Align::Right)
            out.append(QString(width - shown, QLatin1Char(' ')));
        out.append(QStringView(text).left(shown));
        if (align != Align::Right)
            out.append(QString(width - shown, QLatin1Char(' ')));
        return out;
    }
    // Cut by characters, never inside a pair of surrogates: one "?" stands for such a character.
    const QList<uint> ucs = text.toUcs4();
    QString cut = ucs.size() > width ? QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs.constData()), width) : text;
    // Counts characters, not code units, since each becomes one byte: a surrogate pair plus "a" in
    // width 3 has 3 units but 2 characters, so one blank is added and the encoded field is 3
    // bytes.
    const int shown = int(qMin<qsizetype>(ucs.size(), width));
    const QString blanks(width - shown, QLatin1Char(' '));
    return align == Align::Right ? blanks + cut : cut + blanks;
}

// writeWhole() and the folder form of readLines() ask this before they join a name to its folder.
// Both kinds of slash are refused on every platform, and so is a NUL character.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QString missingFolderMessage(const QString &folder)
{
    return QStringLiteral("\"%1\" KLASÖRÜ BULUNAMADI. LÜTFEN OLUŞTURUNUZ").arg(folder);
}

WriteResult writeWhole(const QString &folder, const QString &name, const QByteArray &bytes)
{
    return writeWhole(folder, name, QList<QByteArray>{bytes});
}

WriteResult writeWhole(const QString &folder, const QString &name, const QList<QByteArray> &parts)
{
    return writeWhole(folder, name, [&parts](QIODevice &file, QString *error) {
        // A short count is a failure just like -1, so a part that was only partly written stops
        // the run and the caller drops the file.
        for (const QByteArray &bytes : parts)
            if (file.write(bytes) != bytes.size()) {
                *error = file.errorString();
                return false;
            }
        return true;
    });
}

// The other two overloads end here. `write` must put the whole content into the device and must
// not commit; it reports through its answer and the error string. `records` stays 0 for the caller
// to set.
WriteResult writeWhole(const QString &folder, const QString &name, const std::function<bool(QIODevice &, QString *)> &write)
{
    WriteResult r;
    if (!isPlainFileName(name)) {
        r.path = name;
        r.error = QStringLiteral("\"%1\" bir dosya adı değil: dosya adı klasör içeremez.").arg(name);
        return r;
    }
    // The empty folder is tested by itself because QDir takes an empty path as the current
    // directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.path = QDir(folder).filePath(name);
        r.error = missingFolderMessage(folder);
        return r;
    }
    r.path = QDir(folder).filePath(name);
    QSaveFile file(r.path);
    // Leaves by one way for every failure after the save file exists: cancelling makes sure the
    // target is not replaced, and the system's reason is turned into the program's message.
    auto failed = [&](const QString &reason) {
        file.cancelWriting();
        r.error = fileErrorText(r.path, FileAccess::Write, reason);
        return r;
    };
    // Unbuffered: a write the system cuts short is seen here, never lost in a flush that
    // reports no error (a buffered save file would then be committed half written).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    QString error;
    if (!write(file, &error))
        return failed(error);
    // Only commit() puts the new content in the old file's place; until then everything went to a
    // temporary file. It can still fail, so `ok` is set after it.
    if (!file.commit())
        return failed(file.errorString());
    r.ok = true;
    return r;
}

FixedWidthWriter &FixedWidthWriter::field(const QString &text, int width, Align align)
{
    append(fitted(text, width, align));
    return *this;
}

FixedWidthWriter &FixedWidthWriter::raw(const QString &text)
{
    append(text);
    return *this;
}

// Only this call counts a line. Text added after the last endLine() is written to the file but
// adds nothing to the records.
FixedWidthWriter &FixedWidthWriter::endLine()
{
    m_bytes.append("\r\n", 2);
    ++m_lines;
    return *this;
}

// Every call passes the same m_lacking, so the note in write() can name the first lacking
// character of the whole file.
void FixedWidthWriter::append(const QString &text) { m_bytes.append(encodeCp1254(text, &m_lacking)); }

// Leaves the kept bytes as they are, so a failed write can be tried again with the same object.
WriteResult FixedWidthWriter::write(int headerLines) const
{
    WriteResult r = writeWhole(m_folder, m_name, m_bytes);
    // 121 lines with one header line give 120 records; the floor of 0 covers a count of header
    // lines larger than the lines written.
    r.records = std::max(0, m_lines - headerLines);
    // The two-argument arg() fills both places in one step, so a path that itself contains "%2" is
    // shown unchanged.
    if (r.ok && !m_lacking.isEmpty())
        r.note = QStringLiteral("\"%1\" dosyasında Türkçe kod sayfasında olmayan karakterler (ilki \"%2\") \"?\" olarak yazıldı.")
                     .arg(r.path, m_lacking);
    return r;
}

// field(3, 2) of "ABCDE" becomes mid(2, 2), "CD". A field that starts past the end comes back
// empty, so ask holds() first when a short line must be told from an empty field.
QString Line::field(int position, int width) const
{
    // A negative width must not reach mid(), which would take it as "up to the end of the line".
    if (position < 1 || width <= 0)
        return {};
    return text.mid(position - 1, width);
}

QString Line::fault(const QString &what, const QString &problem) const
{
    return QStringLiteral("%1. satır, %2: %3").arg(number).arg(what, problem);
}

// Finds the cause by looking at the path again after the failure, so the answer describes the disk
// at the time of this call. The tests run from the most telling cause to the least, with a general
// text at the end.
QString fileErrorText(const QString &path, FileAccess access, const QString &detail, const QString &what)
{
    const QString name = what.isEmpty() ? QStringLiteral("Dosya") : what;
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    QString text;
    if (access == FileAccess::Read) {
        if (!info.exists())
            text = QStringLiteral("%1 bulunamadı: %2");
        else if (info.isDir())
            text = QStringLiteral("%1 yerine bir klasör seçilmiş: %2");
        else if (!info.isReadable())
            text = QStringLiteral("%1 için okuma izniniz yok: %2");
        else
            text = QStringLiteral("%1 okunamadı: %2");
    } else {
        const QFileInfo folder(info.absolutePath());
        // Only the system's text arrives here, not its error number, so a full disk or used-up
        // quota is recognised by comparing with the text of those errors. It comes first because
        // the path itself looks fine in that case.
        if (detail == qt_error_string(ENOSPC) || detail == qt_error_string(EDQUOT))
            text = QStringLiteral("%1 yazılamadı, diskte yer kalmadı: %2");
        else if (info.isDir())
            text = QStringLiteral("%1 yazılamadı, bu adda bir klasör var: %2");
        else if (!folder.exists())
            text = QStringLiteral("%1 yazılamadı, klasörü bulunamadı: %2");
        else if ((info.exists() && !info.isWritable()) || (!info.exists() && !folder.isWritable()))
            text = QStringLiteral("%1 için yazma izniniz yok: %2");
        else
            text = QStringLiteral("%1 yazılamadı: %2");
    }
    text = text.arg(name, shown);
    const QString system = detail.trimmed();
    return system.isEmpty() ? text : text + QStringLiteral("\n\n") + system;
}

// ---- the account of an import's lines

LineAccount::LineAccount(QString importPath) : m_importPath(std::move(importPath)) {}

// An account dropped without finish() or refusal() saves no list; the open side file is abandoned.
LineAccount::~LineAccount()
{
    if (m_side)
        m_side->cancelWriting();
}

// The count goes up for every line, while the text is kept only for the first `shown`: the 51st
// refused line makes the count 51 and goes to the side file alone.
void LineAccount::refuse(const QString &text)
{
    if (m_refused.size() < shown)
        m_refused << text;
    ++m_refusedCount;
    list("REDDEDİLDİ", text);
}

void LineAccount::unmatched(const QString &text)
{
    if (m_unmatched.size() < shown)
        m_unmatched << text;
    ++m_unmatchedCount;
    list("EŞLEŞMEDİ", text);
}

// Opens the side file at the first listed line, so an import without faults creates none. The
// first failure is kept in m_sideError and stops all further listing; the import itself goes on,
// and finish() tells of the failure.
void LineAccount::list(const char *kind, const QString &text)
{
    if (m_importPath.isEmpty() || !m_sideError.isEmpty())
        return;
    if (!m_side) {
        m_sidePath = m_importPath + QStringLiteral(".satirlar.txt");
        m_side = std::make_unique<QSaveFile>(m_sidePath);
        if (!m_side->open(QIODevice::WriteOnly)) {
            m_sideError = fileErrorText(m_sidePath, FileAccess::Write, m_side->errorString(), QStringLiteral("Satır listesi"));
            m_side.reset();
            return;
        }
        m_side->write(encodeCp1254(QStringLiteral("%1 dosyasının aktarılmayan satırları\r\n").arg(QDir::toNativeSeparators(m_importPath))));
    }
    if (m_side->write(encodeCp1254(QString::fromUtf8(kind) + QLatin1Char(' ') + text + QStringLiteral("\r\n"))) < 0) {
        m_sideError = fileErrorText(m_sidePath, FileAccess::Write, m_side->errorString(), QStringLiteral("Satır listesi"));
        m_side->cancelWriting();
        m_side.reset();
    }
}

// With 53 lines counted and 50 kept, the text ends by saying that 3 more follow.
QString LineAccount::listed(const QString &heading, const QStringList &first, int count)
{
    if (count == 0)
        return {};
    QString s = QStringLiteral("%1 (%2 satır):\n").arg(heading).arg(count) + first.join(QLatin1Char('\n'));
    if (count > first.size())
        s += QStringLiteral("\n… ve %1 satır daha.").arg(count - first.size());
    return s;
}

QString LineAccount::refusedText(const QString &heading) const { return listed(heading, m_refused, m_refusedCount); }

QString LineAccount::unmatchedText(const QString &heading) const { return listed(heading, m_unmatched, m_unmatchedCount); }

QString LineAccount::refusal(const QString &nothingDone)
{
    QString s = QStringLiteral("Dosya aktarılmadı, %1: %2\n%3 satır okundu, %4 satır hatalı.\n\n")
                    .arg(nothingDone, QDir::toNativeSeparators(m_importPath))
                    .arg(m_read)
                    .arg(m_refusedCount)
                + refusedText(QStringLiteral("Hatalı satırlar"));
    const QString note = finish();
    return note.isEmpty() ? s : s + QStringLiteral("\n\n") + note;
}

// Commits the side file, which appears under its name only now. An error, from here or from
// list(), goes before the path, so a list that was not saved is never announced as saved.
QString LineAccount::finish()
{
    if (m_side) {
        if (!m_side->commit())
            m_sideError = fileErrorText(m_sidePath, FileAccess::Write, m_side->errorString(), QStringLiteral("Satır listesi"));
        m_side.reset();
    }
    if (!m_sideError.isEmpty())
        return m_sideError;
    if (m_sidePath.isEmpty())
        return {};
    return QStringLiteral("Satırların tam listesi: %1").arg(QDir::toNativeSeparators(m_sidePath));
}

// When it answers empty, the account is still open: the import can go on to add unmatched lines
// and has to call finish() itself.
QString refusalOf(const ReadResult &read, LineAccount &account, const QString &nothingDone)
{
    if (!read.ok) {
        account.discard();
        return read.error;
    }
    return account.refusedCount() > 0 ? account.refusal(nothingDone) : QString();
}

// Clears the paths as well as the file, so a later finish() answers empty and list() returns at
// once. The counts and the first kept lines remain.
void LineAccount::discard()
{
    if (m_side)
        m_side->cancelWriting();
    m_side.reset();
    m_sidePath.clear();
    m_sideError.clear();
    m_importPath.clear(); // nothing more is listed
}

// ---- the reader

namespace {

// A byte no line of code page 1254 text holds: the control characters (line ends are
// taken before), the bytes the code page leaves unassigned, and its one character that is
// never seen, the soft hyphen (0xAD, a format character that hides inside a name).
bool isControl(unsigned char b)
{
    // A tab (0x09) counts too, so a tab-separated line is refused. The unassigned bytes named here
    // are those that high80 maps to themselves; keep the two lists in agreement.
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E
           || b == 0xAD;
}

// True when `bytes` hold a character beyond ASCII and are well-formed UTF-8 throughout: text
// written in UTF-8, not code page 1254 (where a Turkish letter is one byte, followed by a
// letter or a blank, never by the byte a UTF-8 sequence continues with).
bool isUtf8Text(const char *bytes, qsizetype size)
{
    // Pure ASCII reads the same in both encodings, so it must not count as UTF-8; only a complete
    // sequence sets this flag.
    bool beyondAscii = false;
    for (qsizetype i = 0; i < size;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // The lead byte tells how many bytes follow. U+015F is C5 9F in UTF-8: C5 asks for one
        // more, and 9F & C0 is 80, so it passes. In code page 1254 the same letter is FE, which is
        // no lead byte and ends the test.
        if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            more = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            more = 3;
        else
            return false;
        for (int k = 1; k <= more; ++k)
            if (i + k >= size || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        beyondAscii = true;
        i += more + 1;
    }
    return beyondAscii;
}

QString encodingRefusal(const QString &path, const QString &what)
{
    return QStringLiteral("%1 dosyası %2; aktarılan dosyalar Türkçe Windows kod sayfasında (1254) olmalı. Dosya okunmadı.")
        .arg(QDir::toNativeSeparators(path), what);
}

} // namespace

// Splits bytes fed in any pieces into lines and judges each one; keeps of a line no more
// than its layout can use, so a line of any length costs little.
class LineReader {
public:
    // Keeps references to `account` and `take`, so both must outlive the reader. With `longest`
    // 80, m_keep is 324 bytes: room for 80 characters of four UTF-8 bytes each. A line longer than
    // that is over its layout anyway and is refused by its length, so a shortened text is never
    // handed on.
    LineReader(QString path, const Layout &layout, LineAccount &account, const std::function<void(const Line &)> &take)
        : m_path(std::move(path)), m_layout(layout), m_account(account), m_take(take),
          m_keep(layout.longest > 0 ? qsizetype(layout.longest) * 4 + 4 : std::numeric_limits<qsizetype>::max())
    {
    }

    // False once the file is refused whole (error()).
    bool feed(const char *bytes, qsizetype size)
    {
        // Copying into m_head does not consume the bytes: the loop below starts at 0 and splits
        // them as usual.
        qsizetype i = 0;
        if (m_atStart) {
            // The byte-order marks and UTF-16 text are told by the first bytes.
            // (a file of fewer bytes is judged when it ends).
            m_head.append(bytes, qMin<qsizetype>(size, 4 - m_head.size()));
            if (m_head.size() >= 4) {
                m_atStart = false;
                if (!judgeStart())
                    return false;
            }
        }
        for (; i < size; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            // A CR ends its line at once, and m_afterCr makes the LF that follows count for
            // nothing, even when it comes first in the next piece. "A\r\n\nB" gives "A", an empty
            // line and, at finish(), "B".
            if (b == '\n') {
                if (m_afterCr) {
                    m_afterCr = false;
                    continue;
                }
                if (!endLine())
                    return false;
            } else if (b == '\r') {
                if (!endLine())
                    return false;
                m_afterCr = true;
            } else {
                m_afterCr = false;
                if (m_firstControl < 0 && isControl(b)) {
                    m_firstControl = m_length;
                    m_control = b;
                }
                // m_length counts every byte though m_line stops growing at m_keep, so the length
                // in a refusal is the true one.
                if (m_line.size() < m_keep)
                    m_line.append(char(b));
                ++m_length;
            }
        }
        return true;
    }
    // Call once, after the last feed() and only if none answered false. With m_length 0 the file
    // ended in a line end or was empty, and no further line is made.
    bool finish()
    {
        if (m_atStart) {
            m_atStart = false;
            if (!judgeStart())
                return false;
        }
        return m_length == 0 || endLine();
    }
    const QString &error() const { return m_error; }

private:
    // Without a byte-order mark, UTF-16 shows in its zero bytes: "AB" is 41 00 42 00 or 00 41 00
    // 42. Four bytes are needed to see the pattern twice.
    bool judgeStart()
    {
        const QByteArray &h = m_head;
        const auto at = [&h](int i) { return i < h.size() ? static_cast<unsigned char>(h[i]) : 0x100; };
        if (h.startsWith("\xEF\xBB\xBF"))
            return refuseWhole(encodingRefusal(m_path, QStringLiteral("UTF-8 işaretiyle (BOM) başlıyor")));
        if (h.startsWith("\xFF\xFE") || h.startsWith("\xFE\xFF"))
            return refuseWhole(encodingRefusal(m_path, QStringLiteral("UTF-16 ile yazılmış")));
        if (h.size() >= 4
            && ((at(0) != 0 && at(1) == 0 && at(2) != 0 && at(3) == 0) || (at(0) == 0 && at(1) != 0 && at(2) == 0 && at(3) != 0)))
            return refuseWhole(encodingRefusal(m_path, QStringLiteral("UTF-16 ile yazılmış")));
        return true;
    }
    // Always answers false, so the callers can return it directly to stop the reading. The account
    // drops its side file here; lines already handed on are not called back.
    bool refuseWhole(const QString &why)
    {
        m_error = why;
        m_account.discard();
        return false;
    }
    // Answers false only when the whole file is refused; a faulty line is noted in the account and
    // reading goes on.
    bool endLine()
    {
        const int number = ++m_account.m_read;
        const qsizetype length = m_length;
        const int control = m_firstControl;
        // The state for the next line is reset before any of the returns below, so no path can
        // carry a length or a control byte over.
        m_length = 0;
        m_firstControl = -1;
        QByteArray bytes;
        bytes.swap(m_line);
        m_line.reserve(qMin<qsizetype>(m_keep, 1024));
        Line line{number, {}};
        if (length == 0 && m_layout.skipEmpty) {
            ++m_account.m_empty;
            return true;
        }
        // Stands before the length test: Turkish letters take two bytes in UTF-8, so each such
        // line could otherwise be refused for its length and the real cause stay hidden.
        if (isUtf8Text(bytes.constData(), bytes.size()))
            return refuseWhole(encodingRefusal(m_path, QStringLiteral("UTF-8 ile yazılmış (%1. satır)").arg(number)));
        if ((m_layout.shortest > 0 && length < m_layout.shortest) || (m_layout.longest > 0 && length > m_layout.longest)) {
            // Both limits cannot be 0 here, since then no length is refused. 80 and 80 give "80",
            // 10 and 0 give "en az 10", 0 and 80 give "en çok 80".
            const QString wanted = m_layout.shortest == m_layout.longest
                ? QStringLiteral("%1").arg(m_layout.longest)
                : m_layout.longest == 0 ? QStringLiteral("en az %1").arg(m_layout.shortest)
                : m_layout.shortest == 0 ? QStringLiteral("en çok %1").arg(m_layout.longest)
                                         : QStringLiteral("%1 ile %2 arası").arg(m_layout.shortest).arg(m_layout.longest);
            m_account.refuse(line.fault(QStringLiteral("Satır uzunluğu"),
                                        QStringLiteral("%1 karakter; bir kayıt %2 karakterdir").arg(length).arg(wanted)));
            return true;
        }
        if (control >= 0) {
            // Two hexadecimal digits are kept, so byte 9 is shown as 0x09.
            const QString code = QString::number(m_control, 16).rightJustified(2, QLatin1Char('0')).toUpper();
            m_account.refuse(line.fault(QStringLiteral("Satır"),
                                        QStringLiteral("%1. karakter bir denetim karakteri (0x%2)").arg(control + 1).arg(code)));
            return true;
        }
        line.text = decode(bytes.constData(), bytes.size());
        m_take(line);
        return true;
    }

    QString m_path;
    Layout m_layout;
    LineAccount &m_account;
    const std::function<void(const Line &)> &m_take;
    qsizetype m_keep;
    QByteArray m_head, m_line;
    qsizetype m_length = 0;
    // Zero-based place of the line's first control byte, -1 for none; the message adds 1.
    int m_firstControl = -1;
    unsigned char m_control = 0;
    bool m_afterCr = false, m_atStart = true;
    QString m_error;
};

ReadResult readBytes(const QByteArray &bytes, const QString &path, const Layout &layout, LineAccount &account,
                     const std::function<void(const Line &)> &take)
{
    ReadResult r;
    r.path = path;
    LineReader reader(path, layout, account, take);
    // finish() runs only if feed() accepted everything, so a refused file gets no last line.
    r.ok = reader.feed(bytes.constData(), bytes.size()) && reader.finish();
    r.error = reader.error();
    return r;
}

ReadResult readLines(const QString &path, const Layout &layout, LineAccount &account, const std::function<void(const Line &)> &take)
{
    ReadResult r;
    r.path = path;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        r.error = fileErrorText(path, FileAccess::Read, file.errorString());
        return r;
    }
    LineReader reader(path, layout, account, take);
    // One buffer of 65536 bytes serves the whole file; the reader copies what it needs, so each
    // read may overwrite it.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0) {
            // A read error in mid-file leaves the list of faulty lines incomplete, so it is
            // dropped, not saved.
            account.discard();
            r.error = fileErrorText(path, FileAccess::Read, file.errorString());
            return r;
        }
        if (n == 0)
            break;
        if (!reader.feed(buffer.constData(), n)) {
            r.error = reader.error();
            return r;
        }
    }
    r.ok = reader.finish();
    r.error = reader.error();
    return r;
}

ReadResult readLines(const QString &folder, const QString &name, const Layout &layout, LineAccount &account,
                     const std::function<void(const Line &)> &take)
{
    if (!isPlainFileName(name)) {
        ReadResult r;
        r.path = name;
        r.error = QStringLiteral("\"%1\" bir dosya adı değil: dosya adı klasör içeremez.").arg(name);
        return r;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ReadResult r;
        r.path = QDir(folder).filePath(name);
        r.error = missingFolderMessage(folder);
        return r;
    }
    return readLines(QDir(folder).filePath(name), layout, account, take);
}

namespace {

// Turns refused lines into a failure but still returns the sound lines. An error the reader
// already gave is left as it stands.
ReadResult collected(ReadResult r, const LineAccount &account, QList<Line> lines)
{
    if (r.ok && account.refusedCount() > 0) {
        r.ok = false;
        r.error = account.refusedText(QStringLiteral("Okunamayan satırlar"));
    }
    r.lines = std::move(lines);
    return r;
}

} // namespace

// The account has no import path, so no side file is written; the default layout accepts any
// length and hands on empty lines as empty text.
ReadResult readLines(const QString &path)
{
    LineAccount account;
    QList<Line> lines;
    const ReadResult r = readLines(path, Layout{}, account, [&lines](const Line &l) { lines.append(l); });
    return collected(r, account, std::move(lines));
}

// Ignores the reader's answer: if the bytes are refused whole, the lines before that point are
// returned. Numbers are those of the input, so a refused second line leaves 1 and 3.
QList<Line> splitLines(const QByteArray &bytes)
{
    LineAccount account;
    QList<Line> lines;
    readBytes(bytes, QString(), Layout{}, account, [&lines](const Line &l) { lines.append(l); });
    return lines;
}

QString writtenMessage(const QString &path, int records)
{
    return QStringLiteral("%1 dosyasına %2 kayıt yazıldı.").arg(QDir::toNativeSeparators(path)).arg(records);
}

void report(const WriteResult &r)
{
    if (!r.ok)
        ui().message(r.error);
    else if (r.note.isEmpty())
        ui().message(writtenMessage(r.path, r.records));
    else
        ui().message(writtenMessage(r.path, r.records) + QLatin1Char('\n') + r.note);
}

} // namespace ogris::textfile
