#include "xlsxread.h"

#include "textfile.h"
#include "xlsx.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QFile>
#include <QFileInfo>
#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ogris::xlsx {

namespace {

// The zip container through the system's minizip, the one libxlsxwriter writes with: a
// second copy of minizip in the process (the one bundled with QuaZip) would take over the
// writer's calls of the same names. A part is never unpacked past the bound: its declared
// size is checked first, and since that size may lie, a part is inflated here from its raw
// bytes and counted as it goes (minizip would stop at the declared size and call the rest a
// checksum fault). Each part is inflated once without keeping anything, so that a bomb is
// refused before any of it is parsed, and then parsed from the stream.
class Zip {
public:
    enum class Part { Ok, Missing, TooLarge, Broken };

    Zip(const QString &path, qint64 limit) : m_zip(unzOpen64(QFile::encodeName(path).constData())), m_limit(limit) {}
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    bool isOpen() const { return m_zip != nullptr; }
    qint64 limit() const { return m_limit; }

    // Hands the part `name`, checked against the bound, to `parse` as a stream.
    Part parse(const QString &name, const std::function<void(QIODevice *)> &parse)
    {
        Part p = Part::Ok;
        {
            Entry measure(m_zip, m_limit);
            if ((p = measure.open(name)) != Part::Ok)
                return p;
            QByteArray buf(1 << 16, Qt::Uninitialized);
            while (measure.readData(buf.data(), buf.size()) > 0) {
            }
            if ((p = measure.outcome()) != Part::Ok)
                return p;
        }
        Entry entry(m_zip, m_limit);
        if ((p = entry.open(name)) != Part::Ok)
            return p;
        parse(&entry);
        return entry.outcome();
    }

private:
    // One part of the zip as a stream: raw bytes from minizip, inflated here, an error past
    // the bound or at a fault, and at its end its checksum compared.
    class Entry : public QIODevice {
    public:
        Entry(unzFile zip, qint64 limit) : m_zip(zip), m_limit(limit) {}
        ~Entry() override
        {
            if (m_inflating)
                inflateEnd(&m_z);
            if (m_open)
                unzCloseCurrentFile(m_zip);
        }
        Part open(const QString &name)
        {
            if (unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK) // 2: any case
                return Part::Missing;
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                return Part::Broken;
            if (info.uncompressed_size > quint64(m_limit))
                return Part::TooLarge;
            m_crc = info.crc;
            int level = 0;
            if (unzOpenCurrentFile2(m_zip, &m_method, &level, 1) != UNZ_OK) // 1: raw
                return Part::Broken;
            m_open = true;
            if (m_method == Z_DEFLATED) {
                if (inflateInit2(&m_z, -MAX_WBITS) != Z_OK)
                    return Part::Broken;
                m_inflating = true;
            } else if (m_method != 0) {
                return Part::Broken; // neither deflated nor stored
            }
            QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            return Part::Ok;
        }
        Part outcome() const
        {
            return m_overLimit ? Part::TooLarge : m_broken || !m_ended ? Part::Broken : Part::Ok;
        }

        bool isSequential() const override { return true; }
        bool atEnd() const override { return m_ended || m_broken || m_overLimit; }
        qint64 bytesAvailable() const override { return atEnd() ? 0 : 1 << 16; }
        qint64 readData(char *data, qint64 max) override
        {
            if (m_ended)
                return 0;
            if (m_broken || m_overLimit)
                return -1;
            const unsigned want = unsigned(std::min<qint64>(max, 1 << 16));
            qint64 n = 0;
            if (m_method == 0) {
                const int r = unzReadCurrentFile(m_zip, data, want);
                if (r < 0)
                    return broken();
                m_ended = r == 0;
                n = r;
            } else {
                m_z.next_out = reinterpret_cast<Bytef *>(data);
                m_z.avail_out = want;
                while (m_z.avail_out > 0 && !m_ended) {
                    if (m_z.avail_in == 0) {
                        const int r = unzReadCurrentFile(m_zip, m_in, sizeof m_in);
                        if (r <= 0)
                            return broken(); // a read fault, or the raw bytes end before the stream does
                        m_z.next_in = reinterpret_cast<Bytef *>(m_in);
                        m_z.avail_in = unsigned(r);
                    }
                    const int z = inflate(&m_z, Z_NO_FLUSH);
                    if (z == Z_STREAM_END)
                        m_ended = true;
                    else if (z != Z_OK && z != Z_BUF_ERROR)
                        return broken();
                }
                n = qint64(want - m_z.avail_out);
            }
            m_total += n;
            if (m_total > m_limit) {
                m_overLimit = true;
                return -1;
            }
            m_sum = crc32(m_sum, reinterpret_cast<const Bytef *>(data), unsigned(n));
            if (m_ended && m_sum != m_crc)
                return broken();
            return n;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        qint64 broken()
        {
            m_broken = true;
            m_ended = false;
            return -1;
        }

        unzFile m_zip;
        qint64 m_limit;
        int m_method = 0;
        uLong m_crc = 0;
        uLong m_sum = crc32(0, nullptr, 0);
        z_stream m_z{};
        char m_in[1 << 16];
        qint64 m_total = 0;
        bool m_open = false, m_inflating = false;
        bool m_ended = false, m_broken = false, m_overLimit = false;
    };

    unzFile m_zip;
    qint64 m_limit;
};

// A text with the workbook's escapes of characters XML cannot carry ("_x000D_" for a
// carriage return, "_x005F_" for the underscore) read back as those characters, so that a
// control character inside a cell is seen as such.
QString unescaped(const QString &t)
{
    if (!t.contains(QLatin1String("_x")))
        return t;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(t).mid(from, m.capturedStart() - from);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(t).mid(from);
    return out;
}

// The text of a string item (<si> or <is>): its <t> parts, rich runs included, without
// the phonetic runs.
QString stringItem(QXmlStreamReader &x)
{
    const QString end = x.name().toString();
    QString s;
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                s += unescaped(x.readElementText());
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return s;
}

// The shared strings; *error gets the XML fault (the texts are then not to be used).
QStringList sharedStrings(QIODevice *xml, QString *error)
{
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            out << stringItem(x);
    }
    if (x.hasError())
        *error = x.errorString();
    return out;
}

bool isDateFormatCode(QString code)
{
    // Quoted texts and bracketed parts ([Red], [$-41F]) say nothing about dates.
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.)"));
    code.remove(quoted);
    for (QChar ch : code) {
        const QChar l = ch.toLower();
        if (l == u'd' || l == u'm' || l == u'y')
            return true;
    }
    return false;
}

// The cell formats (by index) that show dates; *error gets the XML fault.
QSet<int> dateStyles(QIODevice *xml, QString *error)
{
    QSet<int> dateFormats = {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
    QList<int> xfs;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                if (isDateFormatCode(x.attributes().value(QLatin1String("formatCode")).toString()))
                    dateFormats.insert(id);
                else
                    dateFormats.remove(id);
            } else if (x.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (x.name() == u"xf" && inCellXfs) {
                xfs << x.attributes().value(QLatin1String("numFmtId")).toInt();
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    if (x.hasError())
        *error = x.errorString();
    QSet<int> out;
    for (int i = 0; i < xfs.size(); ++i)
        if (dateFormats.contains(xfs[i]))
            out.insert(i);
    return out;
}

// The workbook's title; *error gets the XML fault. Each of these small parts is read to
// its end, so that a part damaged after what is taken from it is seen as damaged.
QString docTitle(QIODevice *xml, QString *error)
{
    QXmlStreamReader x(xml);
    QString title;
    bool found = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!found && x.isStartElement() && x.name() == u"title") {
            title = x.readElementText();
            found = true;
        }
    }
    if (x.hasError())
        *error = x.errorString();
    return title;
}

// The first worksheet's name and relation id; *error gets the XML fault.
void firstSheet(QIODevice *workbook, QString *name, QString *rid, QString *error)
{
    QXmlStreamReader x(workbook);
    bool found = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!found && x.isStartElement() && x.name() == u"sheet") {
            *name = x.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == u"id")
                    *rid = a.value().toString();
            found = true;
        }
    }
    if (x.hasError())
        *error = x.errorString();
}

// The path of the part of relation `rid`; *error gets the XML fault.
bool sheetPart(QIODevice *rels, const QString &rid, QString *part, QString *error)
{
    QXmlStreamReader r(rels);
    bool found = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!found && r.isStartElement() && r.name() == u"Relationship" && r.attributes().value(QLatin1String("Id")) == rid) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/'))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            *part = target;
            found = true;
        }
    }
    if (r.hasError())
        *error = r.errorString();
    return found;
}

QDate serialDate(double serial)
{
    // The 1900 date system as the spreadsheets count it (day 60 is the fictitious 29/02/1900).
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
}

// The cells, merges and row breaks of a worksheet part; *error gets the XML fault.
void readCells(QIODevice *sheet, const QStringList &strings, const QSet<int> &dates, ReadSheet *out, QString *error)
{
    QXmlStreamReader x(sheet);
    int row = 0, nextCol = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            const int r = x.attributes().value(QLatin1String("r")).toInt();
            row = r > 0 ? r : row + 1;
            nextCol = 1;
        } else if (x.name() == u"c") {
            ReadCell c;
            c.row = row;
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            bool ok = false;
            const Range at = Range::parse(ref, &ok);
            c.col = ok ? at.col1 : nextCol;
            if (ok)
                c.row = at.row1;
            nextCol = c.col + 1;
            const QString type = x.attributes().value(QLatin1String("t")).toString();
            const int style = x.attributes().value(QLatin1String("s")).toInt();
            QString v;
            bool hasValue = false, inlineText = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v") {
                    v = x.readElementText();
                    hasValue = true;
                } else if (x.isStartElement() && x.name() == u"is") {
                    v = stringItem(x);
                    hasValue = inlineText = true;
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            if (!hasValue)
                continue;
            if (type == u"s") {
                // A cell that names a text the shared strings do not hold is a damaged
                // workbook, never an empty cell or another cell's text.
                const int index = v.trimmed().toInt(&ok);
                if (!ok || index < 0 || index >= strings.size()) {
                    *error = QStringLiteral("%1 hücresi paylaşılan metinlerde olmayan bir metni gösteriyor (\"%2\"; dosyada %3 metin var).")
                                 .arg(Range::cell(c.row, c.col).text(), v)
                                 .arg(strings.size());
                    return;
                }
                c.value = strings.at(index);
            }
            else if (type == u"str" || type == u"inlineStr" || inlineText || type == u"e")
                c.value = v;
            else if (type == u"b")
                c.value = double(v.toInt());
            else {
                const double d = v.toDouble(&ok); // QString::toDouble reads a point whatever the locale
                if (!ok)
                    c.value = v;
                else if (dates.contains(style))
                    c.value = serialDate(d);
                else
                    c.value = d;
            }
            out->cells << c;
        } else if (x.name() == u"mergeCell") {
            out->merges << x.attributes().value(QLatin1String("ref")).toString();
        } else if (x.name() == u"rowBreaks") {
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"brk")
                    out->rowBreaks << x.attributes().value(QLatin1String("id")).toInt() + 1;
                else if (x.isEndElement() && x.name() == u"rowBreaks")
                    break;
            }
        }
    }
    if (x.hasError())
        *error = x.errorString();
}


} // namespace

bool readFirstSheet(const QString &path, ReadSheet *out, QString *error, qint64 unpackLimit)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    *out = ReadSheet();
    {
        QFile file(path);
        if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
            return fail(textfile::fileErrorText(path, textfile::FileAccess::Read, file.errorString()));
    }
    Zip zip(path, unpackLimit > 0 ? unpackLimit : DefaultUnpackLimit);
    if (!zip.isOpen())
        return fail(QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(path));
    auto tooLarge = [&](const QString &part) {
        *out = ReadSheet();
        return fail(QStringLiteral("Çalışma kitabı çok büyük, okunmadı: %1\n"
                                   "İçindeki %2 açıldığında %3 MB'ı aşıyor (sınır ayarlarda: [import] workbookLimitMB).")
                        .arg(path, part)
                        .arg((zip.limit() + (1 << 20) - 1) >> 20));
    };
    using Part = Zip::Part;
    // A part that is there but does not unpack or does not parse is a damaged workbook,
    // named by the part: nothing of it is read as if it were empty.
    auto damaged = [&](const QString &what, const QString &part, const QString &xmlError) {
        *out = ReadSheet();
        return fail(QStringLiteral("Çalışma kitabının %1 (%2) okunamadı, dosya bozuk: %3\n\n%4")
                        .arg(what, part, path, xmlError.isEmpty() ? QStringLiteral("Sıkıştırılmış veri açılamadı.") : xmlError));
    };
    // Reads the part `name` with `parse`; false (with the refusal made) when it is too large,
    // damaged, or missing though `required`.
    auto read = [&](const QString &name, const QString &what, bool required, const std::function<void(QIODevice *, QString *)> &parse) {
        QString xmlError;
        const Part p = zip.parse(name, [&](QIODevice *d) { parse(d, &xmlError); });
        if (p == Part::TooLarge) {
            tooLarge(name);
            return false;
        }
        if (p == Part::Missing) {
            if (required)
                fail(QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(path));
            return !required;
        }
        if (p == Part::Broken || !xmlError.isEmpty()) {
            damaged(what, name, xmlError);
            return false;
        }
        return true;
    };
    QString rid, part;
    if (!read(QStringLiteral("xl/workbook.xml"), QStringLiteral("sayfa listesi"), true,
              [&](QIODevice *d, QString *e) { firstSheet(d, &out->name, &rid, e); }))
        return false;
    bool found = false;
    if (!read(QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("bölüm bağlantıları"), true,
              [&](QIODevice *d, QString *e) { found = !rid.isEmpty() && sheetPart(d, rid, &part, e); }))
        return false;
    if (!found)
        return fail(QStringLiteral("Çalışma kitabında sayfa yok: %1").arg(path));
    // The shared strings, the styles and the title may be missing; none may be too large
    // or damaged.
    QStringList strings;
    QSet<int> dates;
    if (!read(QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("paylaşılan metinleri"), false,
              [&](QIODevice *d, QString *e) { strings = sharedStrings(d, e); }))
        return false;
    if (!read(QStringLiteral("xl/styles.xml"), QStringLiteral("biçimleri"), false, [&](QIODevice *d, QString *e) { dates = dateStyles(d, e); }))
        return false;
    if (!read(QStringLiteral("docProps/core.xml"), QStringLiteral("özellikleri"), false,
              [&](QIODevice *d, QString *e) { out->title = docTitle(d, e); }))
        return false;

    QString cellError;
    const Part p = zip.parse(part, [&](QIODevice *d) { readCells(d, strings, dates, out, &cellError); });
    if (p == Part::TooLarge)
        return tooLarge(part);
    if (p == Part::Missing) {
        *out = ReadSheet();
        return fail(QStringLiteral("Çalışma kitabında sayfa yok: %1").arg(path));
    }
    if (p == Part::Broken || !cellError.isEmpty())
        return damaged(QStringLiteral("sayfası"), part, cellError);
    return true;
}

const ReadCell *ReadSheet::find(int row, int col) const
{
    for (const ReadCell &c : cells)
        if (c.row == row && c.col == col)
            return &c;
    return nullptr;
}

QVariant ReadSheet::value(int row, int col) const
{
    const ReadCell *c = find(row, col);
    return c ? c->value : QVariant();
}

QString ReadSheet::text(int row, int col) const
{
    const QVariant v = value(row, col);
    switch (v.metaType().id()) {
    case QMetaType::Double: return numberText(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return v.toString();
    }
}

int ReadSheet::lastRow() const
{
    int n = 0;
    for (const ReadCell &c : cells)
        n = std::max(n, c.row);
    return n;
}

} // namespace ogris::xlsx
