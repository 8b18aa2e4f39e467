#include "dbf.h"

#include "interaction.h"
#include "textfile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <QDir>
#include <QTemporaryFile>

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

// shapelib writes a file through these hooks into memory (it seeks and writes once per
// field, which on a file costs two system calls each); the finished file then goes to
// its folder whole. The files of one write, by the names shapelib gives them.
using MemoryFiles = std::map<std::string, QByteArray>;
thread_local MemoryFiles *memoryFiles = nullptr;

struct MemoryFile {
    QByteArray *data;
    qint64 pos = 0;
};

MemoryFile *memoryFile(SAFile f) { return reinterpret_cast<MemoryFile *>(f); }

SAFile memoryOpen(const char *name, const char *access)
{
    if (!memoryFiles)
        return nullptr;
    const bool create = access[0] == 'w';
    auto it = memoryFiles->find(name);
    if (it == memoryFiles->end()) {
        if (!create)
            return nullptr;
        it = memoryFiles->emplace(name, QByteArray()).first;
    } else if (create) {
        it->second.clear();
    }
    return reinterpret_cast<SAFile>(new MemoryFile{&it->second, 0});
}

SAOffset memoryRead(void *p, SAOffset size, SAOffset n, SAFile f)
{
    MemoryFile *m = memoryFile(f);
    if (size == 0 || m->pos >= m->data->size())
        return 0;
    const SAOffset items = std::min<SAOffset>(n, SAOffset(m->data->size() - m->pos) / size);
    std::memcpy(p, m->data->constData() + m->pos, items * size);
    m->pos += qint64(items * size);
    return items;
}

SAOffset memoryWrite(void *p, SAOffset size, SAOffset n, SAFile f)
{
    MemoryFile *m = memoryFile(f);
    const qint64 bytes = qint64(size * n);
    if (m->pos + bytes > m->data->size()) {
        // The file grows a record at a time: room is made in doubling steps.
        if (m->pos + bytes > m->data->capacity())
            m->data->reserve(std::max<qint64>(m->pos + bytes, 2 * m->data->capacity()));
        m->data->resize(m->pos + bytes, '\0');
    }
    std::memcpy(m->data->data() + m->pos, p, size_t(bytes));
    m->pos += bytes;
    return n;
}

SAOffset memorySeek(SAFile f, SAOffset offset, int whence)
{
    MemoryFile *m = memoryFile(f);
    const qint64 base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->data->size() : 0;
    const qint64 to = base + qint64(offset);
    if (to < 0)
        return SAOffset(-1);
    m->pos = to;
    return 0;
}

SAOffset memoryTell(SAFile f) { return SAOffset(memoryFile(f)->pos); }
int memoryFlush(SAFile) { return 0; }

int memoryClose(SAFile f)
{
    delete memoryFile(f);
    return 0;
}

int memoryRemove(const char *name)
{
    return memoryFiles && memoryFiles->erase(name) > 0 ? 0 : -1;
}

} // namespace

// Records are kept in buffers of about a megabyte each; past this many the full ones go
// to the temporary file.
constexpr qsizetype chunkBytes = 1024 * 1024;
constexpr int chunksInMemory = 4;

void Writer::spill()
{
    if (!m_spill && m_spillError.isEmpty()) {
        m_spill = std::make_shared<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("ogris-dbf-XXXXXX")));
        if (!m_spill->open()) {
            m_spillError = m_spill->errorString();
            m_spill.reset();
        }
    }
    // Every full buffer but the last goes to the file; the last is emptied and used again.
    for (qsizetype i = 0; i + 1 < m_chunks.size(); ++i) {
        if (m_spill && m_spill->write(m_chunks[i]) != m_chunks[i].size()) {
            m_spillError = m_spill->errorString();
            m_spill.reset();
        }
        if (m_spill)
            m_spilled += m_chunks[i].size();
    }
    QByteArray reused = m_chunks.last();
    m_chunks.clear();
    if (m_spill && m_spill->write(reused) != reused.size()) {
        m_spillError = m_spill->errorString();
        m_spill.reset();
    }
    if (m_spill)
        m_spilled += reused.size();
    reused.resize(0);
    m_chunks.append(reused);
}

Writer &Writer::add(const QVariantList &values)
{
    if (m_slots.size() != m_fields.size()) {
        // A record as the file holds it: the deletion flag, then each field in its width.
        m_slots.clear();
        m_recordBytes = 1;
        for (const Field &f : m_fields) {
            m_slots << m_recordBytes;
            m_recordBytes += f.width;
        }
        m_last.assign(size_t(m_fields.size()), {});
    }
    if (!m_chunks.isEmpty() && m_chunks.last().size() + m_recordBytes > m_chunks.last().capacity()
        && (m_spill || m_chunks.size() >= chunksInMemory))
        spill();
    if (m_chunks.isEmpty() || m_chunks.last().size() + m_recordBytes > m_chunks.last().capacity()) {
        m_chunks.append(QByteArray());
        m_chunks.last().reserve(std::max<qsizetype>(m_recordBytes, chunkBytes / m_recordBytes * m_recordBytes));
    }
    QByteArray &chunk = m_chunks.last();
    const qsizetype at = chunk.size();
    chunk.resize(at + m_recordBytes, ' ');
    char *record = chunk.data() + at;
    // A value is written up to its first zero byte and cut to the field, the rest of the
    // field left blank (as the library writes a value directly).
    auto toZero = [](char *field, qsizetype written) {
        if (char *zero = static_cast<char *>(std::memchr(field, '\0', size_t(written))))
            std::memset(zero, ' ', size_t(written - (zero - field)));
    };
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        static const QVariant none;
        const QVariant &v = i < values.size() ? values[i] : none;
        char *field = record + m_slots[i];
        switch (f.type) {
        case Field::Character: {
            const bool isText = v.metaType() == QMetaType::fromType<QString>();
            LastText &last = m_last[size_t(i)];
            if (isText) {
                // The very string of the field's last value (no note then): its bytes again.
                const QString &s = *static_cast<const QString *>(v.constData());
                if (!last.bytes.empty() && last.text.constData() == s.constData() && last.text.size() == s.size()) {
                    std::memcpy(field, last.bytes.data(), last.bytes.size());
                    break;
                }
            }
            QString lacking;
            const qsizetype n = isText ? textfile::encodeCp1254Into(*static_cast<const QString *>(v.constData()), field, f.width, &lacking)
                                       : textfile::encodeCp1254Into(v.toString(), field, f.width, &lacking);
            toZero(field, n);
            if (!lacking.isEmpty()) {
                m_notes << QStringLiteral("%1. kayıt, %2: kod sayfasında olmayan \"%3\" \"?\" yazıldı.")
                               .arg(m_count + 1).arg(f.name, lacking);
                last.bytes.clear();
            } else if (isText) {
                last.text = *static_cast<const QString *>(v.constData());
                last.bytes.assign(field, field + f.width);
            }
            break;
        }
        case Field::Number: {
            Decimal d;
            if (v.metaType() == QMetaType::fromType<Decimal>())
                d = *static_cast<const Decimal *>(v.constData());
            else if (!v.isNull())
                d = Decimal::fromString(v.toString());
            // Right-aligned with a point; asterisks when it does not fit.
            const QString t = d.toString(f.decimals, QLatin1Char('.'));
            const bool fits = t.size() <= f.width;
            if (fits) {
                char *to = field + (f.width - t.size());
                for (const QChar ch : t)
                    *to++ = char(ch.toLatin1());
                toZero(field, f.width);
            } else {
                std::memset(field, '*', size_t(f.width));
                m_notes << QStringLiteral("%1. kayıt, %2: %3 alana sığmadı, yıldız yazıldı.")
                               .arg(m_count + 1).arg(f.name, d.toString(f.decimals));
            }
            break;
        }
        case Field::Date: {
            const QDate d = v.toDate();
            if (d.isValid()) {
                const QByteArray b = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
                const qsizetype n = std::min<qsizetype>(b.size(), f.width);
                std::memcpy(field, b.constData(), size_t(n));
                toZero(field, n);
            }
            break;
        }
        }
    }
    ++m_count;
    return *this;
}

WriteResult Writer::write(const QString &folder, const QString &name, const QDate &modified) const
{
    WriteResult r;
    r.notes = m_notes;
    auto failed = [&](const QString &reason) {
        r.path = name;
        r.error = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(name, reason);
        return r;
    };
    MemoryFiles files;
    memoryFiles = &files;
    struct Done {
        ~Done() { memoryFiles = nullptr; }
    } done;
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = memoryOpen;
    hooks.FRead = memoryRead;
    hooks.FWrite = memoryWrite;
    hooks.FSeek = memorySeek;
    hooks.FTell = memoryTell;
    hooks.FFlush = memoryFlush;
    hooks.FClose = memoryClose;
    hooks.Remove = memoryRemove;
    // shapelib names the file itself (".dbf" in lower case); the whole file then goes to
    // its place under the exact name.
    DBFHandle h = DBFCreateLL("out", "LDID/202", &hooks);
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
    // The library writes the header (fields, code page, date) of a file without records;
    // the records, already in the file's layout, follow it with their count in the header.
    DBFClose(h);
    const auto made = files.find("out.dbf");
    if (made == files.end() || made->second.size() < 32)
        return failed(QStringLiteral("dBase dosyası oluşturulamadı."));
    QByteArray head = made->second;
    const bool endMark = head.endsWith('\x1a');
    if (endMark)
        head.chop(1);
    for (int k = 0; k < 4; ++k)
        head[4 + k] = char((quint32(m_count) >> (8 * k)) & 0xff);
    if (!m_spillError.isEmpty())
        return failed(m_spillError);
    const textfile::WriteResult w = textfile::writeWhole(folder, name, [&](QIODevice &file, QString *error) {
        auto put = [&](const QByteArray &bytes) {
            if (file.write(bytes) == bytes.size())
                return true;
            *error = file.errorString();
            return false;
        };
        if (!put(head))
            return false;
        if (m_spill) {
            // The records kept on the temporary file, read back a buffer at a time.
            if (!m_spill->flush() || !m_spill->seek(0)) {
                *error = m_spill->errorString();
                return false;
            }
            QByteArray buffer(chunkBytes, Qt::Uninitialized);
            for (qint64 left = m_spilled; left > 0;) {
                const qint64 n = m_spill->read(buffer.data(), std::min<qint64>(left, buffer.size()));
                if (n <= 0) {
                    *error = m_spill->errorString();
                    return false;
                }
                if (file.write(buffer.constData(), n) != n) {
                    *error = file.errorString();
                    return false;
                }
                left -= n;
            }
        }
        for (const QByteArray &chunk : m_chunks)
            if (!put(chunk))
                return false;
        return !endMark || put(QByteArray(1, '\x1a'));
    });
    r.ok = w.ok;
    r.path = w.path;
    r.error = w.error;
    r.records = w.ok ? m_count : 0;
    return r;
}

void report(const WriteResult &r)
{
    if (!r.ok)
        ui().message(r.error);
    else
        ui().message((QStringList{textfile::writtenMessage(r.path, r.records)} + r.notes).join(QLatin1Char('\n')));
}

} // namespace ogris::dbf
