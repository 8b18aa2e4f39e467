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

#include <cmath>

namespace ogris::xlsx {

namespace {

// The zip container through the system's minizip, the one libxlsxwriter writes with: a
// second copy of minizip in the process (the one bundled with QuaZip) would take over the
// writer's calls of the same names.
class Zip {
public:
    explicit Zip(const QString &path) : m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    bool isOpen() const { return m_zip != nullptr; }
    bool read(const QString &name, QByteArray *out)
    {
        out->clear();
        if (!m_zip || unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK) // 2: any case
            return false;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        char buf[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, buf, sizeof buf)) > 0)
            out->append(buf, n);
        const bool crcOk = unzCloseCurrentFile(m_zip) == UNZ_OK;
        return n == 0 && crcOk;
    }

private:
    unzFile m_zip;
};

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
                s += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return s;
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            out << stringItem(x);
    }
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

// The cell formats (by index) that show dates.
QSet<int> dateStyles(const QByteArray &xml)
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
    QSet<int> out;
    for (int i = 0; i < xfs.size(); ++i)
        if (dateFormats.contains(xfs[i]))
            out.insert(i);
    return out;
}

QString docTitle(const QByteArray &xml)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"title")
            return x.readElementText();
    }
    return {};
}

// The first worksheet: its name and its part's path.
bool firstSheet(const QByteArray &workbook, const QByteArray &rels, QString *name, QString *part)
{
    QString rid;
    QXmlStreamReader x(workbook);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"sheet") {
            *name = x.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
            break;
        }
    }
    if (rid.isEmpty())
        return false;
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship" && r.attributes().value(QLatin1String("Id")) == rid) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/'))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            *part = target;
            return true;
        }
    }
    return false;
}

QDate serialDate(double serial)
{
    // The 1900 date system as the spreadsheets count it (day 60 is the fictitious 29/02/1900).
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
}

} // namespace

bool readFirstSheet(const QString &path, ReadSheet *out, QString *error)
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
    Zip zip(path);
    if (!zip.isOpen())
        return fail(QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(path));
    QByteArray workbook, rels, shared, styles, core, sheetXml;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), &workbook) || !zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &rels))
        return fail(QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(path));
    QString part;
    if (!firstSheet(workbook, rels, &out->name, &part) || !zip.read(part, &sheetXml))
        return fail(QStringLiteral("Çalışma kitabında sayfa yok: %1").arg(path));
    zip.read(QStringLiteral("xl/sharedStrings.xml"), &shared);
    zip.read(QStringLiteral("xl/styles.xml"), &styles);
    if (zip.read(QStringLiteral("docProps/core.xml"), &core))
        out->title = docTitle(core);

    const QStringList strings = sharedStrings(shared);
    const QSet<int> dates = dateStyles(styles);

    QXmlStreamReader x(sheetXml);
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
            if (type == u"s")
                c.value = strings.value(v.toInt());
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
        return fail(QStringLiteral("Çalışma kitabının sayfası okunamadı, dosya bozuk: %1\n\n%2").arg(path, x.errorString()));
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
