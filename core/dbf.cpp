#include "dbf.h"

#include "interaction.h"
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <shapefil.h>

namespace ogris::dbf {

QByteArray numberText(const Decimal &value, int width, int decimals, bool *fits)
{
    QByteArray t = value.toString(decimals, QLatin1Char('.')).toLatin1();
    const bool ok = t.size() <= width;
    if (fits)
        *fits = ok;
    if (!ok)
        return QByteArray(width, '*');
    return QByteArray(width - t.size(), ' ') + t;
}

namespace {

QByteArray fittedBytes(const QByteArray &b, int width)
{
    return b.size() >= width ? b.left(width) : b;
}

} // namespace

Writer &Writer::add(const QVariantList &values)
{
    QList<QByteArray> rec;
    rec.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        const QVariant v = i < values.size() ? values[i] : QVariant();
        switch (f.type) {
        case Field::Character: {
            QString lacking;
            const QByteArray b = textfile::encodeCp1254(v.toString(), &lacking);
            if (!lacking.isEmpty())
                m_notes << QStringLiteral("%1. kayıt, %2: kod sayfasında olmayan \"%3\" \"?\" yazıldı.")
                               .arg(m_records.size() + 1).arg(f.name, lacking);
            rec << fittedBytes(b, f.width);
            break;
        }
        case Field::Number: {
            Decimal d;
            if (v.metaType() == QMetaType::fromType<Decimal>())
                d = v.value<Decimal>();
            else if (!v.isNull())
                d = Decimal::fromString(v.toString());
            bool fits = true;
            rec << numberText(d, f.width, f.decimals, &fits);
            if (!fits)
                m_notes << QStringLiteral("%1. kayıt, %2: %3 alana sığmadı, yıldız yazıldı.")
                               .arg(m_records.size() + 1).arg(f.name, d.toString(f.decimals));
            break;
        }
        case Field::Date: {
            const QDate d = v.toDate();
            rec << (d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray());
            break;
        }
        }
    }
    m_records << rec;
    return *this;
}

WriteResult Writer::write(const QString &folder, const QString &name, const QDate &modified) const
{
    WriteResult r;
    r.notes = m_notes;
    QTemporaryDir work;
    if (!work.isValid()) {
        r.path = name;
        r.error = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(name, work.errorString());
        return r;
    }
    // shapelib names the file itself (".dbf" in lower case): it writes into a private
    // folder and the whole file then goes to its place under the exact name.
    const QString base = work.filePath(QStringLiteral("out"));
    const QByteArray native = QFile::encodeName(base);
    auto failed = [&](const QString &reason) {
        r.path = name;
        r.error = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(name, reason);
        return r;
    };
    DBFHandle h = DBFCreateEx(native.constData(), "LDID/202");
    if (!h)
        return failed(QStringLiteral("dBase dosyası oluşturulamadı."));
    for (const Field &f : m_fields) {
        const DBFFieldType t = f.type == Field::Character ? FTString : f.type == Field::Number ? FTDouble : FTDate;
        if (DBFAddField(h, f.name.toLatin1().constData(), t, f.width, f.type == Field::Number ? f.decimals : 0) < 0) {
            DBFClose(h);
            return failed(QStringLiteral("%1 alanı eklenemedi.").arg(f.name));
        }
    }
    if (modified.isValid())
        DBFSetLastModifiedDate(h, modified.year() - 1900, modified.month(), modified.day());
    for (int i = 0; i < m_records.size(); ++i) {
        for (int j = 0; j < m_fields.size(); ++j) {
            // Written as they stand: the writer formats every value itself, so the C
            // library's locale plays no part.
            const QByteArray v = m_records[i][j];
            if (!DBFWriteAttributeDirectly(h, i, j, const_cast<char *>(v.constData()))) {
                DBFClose(h);
                return failed(QStringLiteral("%1. kayıt yazılamadı.").arg(i + 1));
            }
        }
    }
    DBFClose(h);
    QFile made(base + QStringLiteral(".dbf"));
    if (!made.open(QIODevice::ReadOnly))
        return failed(made.errorString());
    const QByteArray bytes = made.readAll();
    made.close();
    const textfile::WriteResult w = textfile::writeWhole(folder, name, bytes);
    r.ok = w.ok;
    r.path = w.path;
    r.error = w.error;
    return r;
}

void report(const WriteResult &r)
{
    if (!r.ok)
        ui().message(r.error);
    else if (!r.notes.isEmpty())
        ui().message(r.notes.join(QLatin1Char('\n')));
}

} // namespace ogris::dbf
