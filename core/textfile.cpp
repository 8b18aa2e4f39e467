#include "textfile.h"

#include "interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <array>

namespace ogris::textfile {

namespace {

// Bytes 0x80-0x9F; an unassigned byte keeps its own number.
constexpr char16_t high80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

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

const QHash<char32_t, unsigned char> &reverseTable()
{
    static const QHash<char32_t, unsigned char> table = [] {
        QHash<char32_t, unsigned char> t;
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

QString decode(const char *bytes, qsizetype size)
{
    const std::array<char16_t, 256> &table = decodingTable();
    QString out(size, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        to[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
}

} // namespace

QString decodeCp1254(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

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
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeCp1254Into(text, out.data(), out.size(), lacking));
    return out;
}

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
        if (lacking && lacking->isEmpty())
            *lacking = QString::fromUcs4(&c, 1);
    }
    return n;
}

QString fitted(const QString &text, int width, Align align)
{
    if (width <= 0)
        return QString();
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
    const int shown = int(qMin<qsizetype>(ucs.size(), width));
    const QString blanks(width - shown, QLatin1Char(' '));
    return align == Align::Right ? blanks + cut : cut + blanks;
}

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
        for (const QByteArray &bytes : parts)
            if (file.write(bytes) != bytes.size()) {
                *error = file.errorString();
                return false;
            }
        return true;
    });
}

WriteResult writeWhole(const QString &folder, const QString &name, const std::function<bool(QIODevice &, QString *)> &write)
{
    WriteResult r;
    if (!isPlainFileName(name)) {
        r.path = name;
        r.error = QStringLiteral("\"%1\" bir dosya adı değil: dosya adı klasör içeremez.").arg(name);
        return r;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.path = QDir(folder).filePath(name);
        r.error = missingFolderMessage(folder);
        return r;
    }
    r.path = QDir(folder).filePath(name);
    QSaveFile file(r.path);
    auto failed = [&](const QString &reason) {
        file.cancelWriting();
        r.error = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(r.path, reason);
        return r;
    };
    // Unbuffered: a write the system cuts short is seen here, never lost in a flush that
    // reports no error (a buffered save file would then be committed half written).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    QString error;
    if (!write(file, &error))
        return failed(error);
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

FixedWidthWriter &FixedWidthWriter::endLine()
{
    m_bytes.append("\r\n", 2);
    ++m_lines;
    return *this;
}

void FixedWidthWriter::append(const QString &text) { m_bytes.append(encodeCp1254(text, &m_lacking)); }

WriteResult FixedWidthWriter::write(int headerLines) const
{
    WriteResult r = writeWhole(m_folder, m_name, m_bytes);
    r.records = std::max(0, m_lines - headerLines);
    if (r.ok && !m_lacking.isEmpty())
        r.note = QStringLiteral("\"%1\" dosyasında Türkçe kod sayfasında olmayan karakterler (ilki \"%2\") \"?\" olarak yazıldı.")
                     .arg(r.path, m_lacking);
    return r;
}

QString Line::field(int position, int width) const
{
    if (position < 1 || width <= 0)
        return {};
    return text.mid(position - 1, width);
}

QString Line::fault(const QString &what, const QString &problem) const
{
    return QStringLiteral("%1. satır, %2: %3").arg(number).arg(what, problem);
}

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines.append(Line{++number, decode(bytes.constData() + start, stop - start)});
        start = next;
    }
    return lines;
}

ReadResult readLines(const QString &path)
{
    ReadResult r;
    r.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(path, file.errorString());
        return r;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.error = QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(path, file.errorString());
        return r;
    }
    r.lines = splitLines(bytes);
    r.ok = true;
    return r;
}

ReadResult readLines(const QString &folder, const QString &name)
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
    return readLines(QDir(folder).filePath(name));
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
