#pragma once
// A long list of entries kept in a private temporary file instead of memory, and the table
// model that shows it. A run over a unit appends its entries slice by slice; its store
// reads them back in slices; a list view reads only the rows it draws. What stays in
// memory is the page being filled, a few pages read back and the place of each page in
// the file, so a list of a whole unit costs as little as a list of one student.
//
//     engine::SpooledList<LetterEntry> entries;    // entries.append(e) while deciding
//     for (qsizetype i = 0; i < entries.size(); ) { const QVector<LetterEntry> part = entries.mid(i, 4096); ... }
//     engine::SpooledModel<LetterEntry> model(columns, parent); model.setList(&entries);
//
// An entry goes to the file through a QDataStream: its type has `operator<<` and
// `operator>>` for QDataStream (found beside the type), each reading back exactly what it
// wrote. The file is a QTemporaryFile (owner only), removed when the list is cleared or
// destroyed; nothing of it outlives the list. A file that cannot be written is told by
// `error()`; the entries appended before stay readable.

#include "db/decimal.h"
#include "engine/rowsmodel.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QTemporaryFile;

// A decimal keeps its units and its places.
namespace ogris {
inline QDataStream &operator<<(QDataStream &s, const Decimal &d) { return s << qint64(d.units()) << qint8(d.scale()); }
inline QDataStream &operator>>(QDataStream &s, Decimal &d)
{
    qint64 units = 0;
    qint8 scale = 0;
    s >> units >> scale;
    d = Decimal::fromUnits(units, scale);
    return s;
}
} // namespace ogris

namespace ogris::engine {

// The file of a spooled list: pages of bytes appended one after another and read back by
// their number.
class SpoolFile {
public:
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile &) = delete;
    SpoolFile &operator=(const SpoolFile &) = delete;

    // Appends a page; false (and error() says why) when the file cannot take it.
    bool append(const QByteArray &page);
    // The bytes of page `i` (empty when it cannot be read; error() says why when the file
    // gives a reason).
    QByteArray page(qsizetype i) const;
    qsizetype pages() const { return m_offsets.size(); }
    void clear();
    QString error() const { return m_error; }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    QList<qint64> m_offsets; // where each page begins; a page ends where the next begins
    qint64 m_end = 0;
    mutable QString m_error;
};

template <typename T>
class SpooledList {
public:
    // Entries per page: a page is written when full and read back whole.
    static constexpr qsizetype PageEntries = 256;
    // Pages read back kept at once (a view shows a few dozen rows: one or two pages).
    static constexpr int CachedPages = 4;

    SpooledList() = default;
    SpooledList(const SpooledList &) = delete;
    SpooledList &operator=(const SpooledList &) = delete;

    void append(const T &e)
    {
        m_tail.append(e);
        ++m_size;
        if (m_tail.size() == PageEntries)
            flush();
    }
    void append(T &&e)
    {
        m_tail.append(std::move(e));
        ++m_size;
        if (m_tail.size() == PageEntries)
            flush();
    }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void clear()
    {
        m_file.clear();
        m_tail.clear();
        m_cache.clear();
        m_size = 0;
        m_written = 0;
        m_failed = false;
    }
    QString error() const { return m_file.error(); }
    // Whether an entry asked for could not be read back from the file (error() says why): it
    // was answered as an empty entry, and a store must not go on with it.
    bool failed() const { return m_failed; }

    // Entry `i` (0 <= i < size()): the reference holds until the next read of the list.
    const T &at(qsizetype i) const
    {
        if (i >= m_written)
            return m_tail.at(i - m_written);
        const QVector<T> &page = cachedPage(i / PageEntries);
        if (i % PageEntries < page.size())
            return page.at(i % PageEntries);
        m_failed = true;
        static const T none{};
        return none;
    }
    // Up to `n` entries from `from` on, in order.
    QVector<T> mid(qsizetype from, qsizetype n) const
    {
        QVector<T> out;
        const qsizetype to = std::min(m_size, from + n);
        out.reserve(std::max<qsizetype>(0, to - from));
        for (qsizetype i = from; i < to;) {
            if (i >= m_written) {
                out.append(m_tail.mid(i - m_written, to - i));
                break;
            }
            // A page read for this alone passes the cache by.
            const qsizetype p = i / PageEntries;
            const QVector<T> page = readPage(p);
            const qsizetype first = i - p * PageEntries;
            const qsizetype take = std::min(to - i, qsizetype(page.size()) - first);
            if (take <= 0) {
                m_failed = true; // the file failed: error() says why
                break;
            }
            out.append(page.mid(first, take));
            i += take;
        }
        return out;
    }

private:
    void flush()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << qint32(m_tail.size());
            for (const T &e : std::as_const(m_tail))
                out << e;
        }
        if (!m_file.append(bytes))
            return; // kept in memory: the file could not take it
        m_written += m_tail.size();
        m_tail.clear();
    }
    QVector<T> readPage(qsizetype p) const
    {
        QVector<T> entries;
        const QByteArray bytes = m_file.page(p);
        if (bytes.isEmpty())
            return entries;
        QDataStream in(bytes);
        qint32 n = 0;
        in >> n;
        entries.resize(n);
        for (T &e : entries)
            in >> e;
        if (in.status() != QDataStream::Ok)
            entries.clear();
        return entries;
    }
    const QVector<T> &cachedPage(qsizetype p) const
    {
        for (qsizetype k = 0; k < m_cache.size(); ++k)
            if (m_cache[k].first == p) {
                if (k > 0)
                    m_cache.move(k, 0);
                return m_cache.first().second;
            }
        if (m_cache.size() >= CachedPages)
            m_cache.removeLast();
        m_cache.prepend({p, readPage(p)});
        return m_cache.first().second;
    }

    SpoolFile m_file;
    QVector<T> m_tail;      // entries not yet written
    qsizetype m_size = 0;
    qsizetype m_written = 0; // entries in the file (whole pages)
    mutable bool m_failed = false;
    mutable QList<QPair<qsizetype, QVector<T>>> m_cache; // most recently read first
};

// What a store says when the rest of a list kept in a file could not be read back (the
// file's own words below it): nothing of that rest was stored.
inline QString spoolReadFailure(const QString &error)
{
    return QStringLiteral("Listenin geçici dosyası okunamadı; listenin kalanı kaydedilmedi...\n\n") + error;
}

// A list view's model over a spooled list: each column a heading and a function of the
// entry, as RowsModel; the rows are read from the list when the view asks for them.
template <typename T>
class SpooledModel : public ColumnsModel<T> {
public:
    using Column = typename ColumnsModel<T>::Column;
    SpooledModel(QList<Column> columns, QObject *parent) : ColumnsModel<T>(std::move(columns), parent) {}

    // The list shown (nullptr: none); the model follows it until the next call, so a list
    // filled anew is shown by calling this again.
    void setList(const SpooledList<T> *list)
    {
        this->beginResetModel();
        m_list = list;
        this->endResetModel();
    }
    const SpooledList<T> *list() const { return m_list; }

protected:
    qsizetype count() const override { return m_list ? m_list->size() : 0; }
    const T &rowAt(int i) const override { return m_list->at(i); }

private:
    const SpooledList<T> *m_list = nullptr;
};

} // namespace ogris::engine
