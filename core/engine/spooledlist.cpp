/*
 * Keeps pages of bytes in one temporary file, made at the first append, and finds them again by
 * the offsets held in memory.
 */
#include "engine/spooledlist.h"

#include <QDir>
#include <QTemporaryFile>

namespace ogris::engine {

SpoolFile::SpoolFile() = default;
SpoolFile::~SpoolFile() = default;

bool SpoolFile::append(const QByteArray &page)
{
    if (!m_file) {
        // QTemporaryFile makes its file for the owner alone.
        m_file = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("ogris-list-XXXXXX")));
        if (!m_file->open()) {
            m_error = m_file->errorString();
            m_file.reset();
            return false;
        }
    }
    // Reading a page moves the file position, so each append seeks to the end first. After a
    // failed write m_end stays put, and the next append overwrites the partial page.
    if (!m_file->seek(m_end) || m_file->write(page) != page.size()) {
        m_error = m_file->errorString();
        return false;
    }
    m_offsets.append(m_end);
    m_end += page.size();
    return true;
}

QByteArray SpoolFile::page(qsizetype i) const
{
    if (!m_file || i < 0 || i >= m_offsets.size())
        return {};
    const qint64 from = m_offsets.at(i);
    // The last page ends at m_end: with offsets 0 and 100 and an end of 250, page 1 has 150 bytes.
    const qint64 to = i + 1 < m_offsets.size() ? m_offsets.at(i + 1) : m_end;
    if (!m_file->seek(from)) {
        m_error = m_file->errorString();
        return {};
    }
    QByteArray bytes = m_file->read(to - from);
    if (bytes.size() != to - from) {
        // A file cut short is no error of the device: its error string would say "Unknown error".
        m_error = m_file->error() != QFileDevice::NoError ? m_file->errorString() : QString();
        return {};
    }
    return bytes;
}

void SpoolFile::clear()
{
    m_file.reset();
    m_offsets.clear();
    m_end = 0;
    m_error.clear();
}

} // namespace ogris::engine
