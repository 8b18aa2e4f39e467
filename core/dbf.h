#pragma once
// dBase files for the exports of the program (fee lists, identity exports, student
// counts, term course tables): one writer over shapelib.
//
//     dbf::Writer out({dbf::text("OGRNO", 11), dbf::text("OGRADI", 14), dbf::number("MIKTAR", 17, 2)});
//     out.add({number, name, amount});                    // QString, Decimal, QDate by field
//     const dbf::WriteResult r = out.write(c.settings.exportFolder, "20111.DBF", today);
//     dbf::report(r);                                      // failure, or where and notes, through ui()
//
// Texts (C) are written in code page 1254 and the header says so (language driver 0xCA,
// no side file). Numbers (N) are written by the writer itself from Decimal, right-aligned
// with a point whatever the locale; a value too wide for its field is written as
// asterisks and reported. Dates (D) are YYYYMMDD, blank when empty. The file is written
// whole under a temporary name in the target folder and renamed to the exact name given,
// so a failure keeps the old file.

#include "db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QTemporaryFile;

namespace ogris::dbf {

struct Field {
    enum Type { Character, Number, Date };
    QString name;      // at most 10 characters
    Type type = Character;
    int width = 0;     // bytes
    int decimals = 0;  // numbers only
};

inline Field text(const QString &name, int width) { return {name, Field::Character, width, 0}; }
inline Field number(const QString &name, int width, int decimals = 0) { return {name, Field::Number, width, decimals}; }
inline Field date(const QString &name) { return {name, Field::Date, 8, 0}; }

struct WriteResult {
    bool ok = false;
    QString path;       // the file written (or meant)
    QString error;      // the message of a failure
    QStringList notes;  // values written as asterisks or "?" characters, one text each
    int records = 0;    // the records written
};

// The text a number field holds: `value` rounded to the field's decimals, right-aligned
// in `width` bytes with a point; asterisks when it does not fit (*fits = false).
QByteArray numberText(const Decimal &value, int width, int decimals, bool *fits = nullptr);

class Writer {
public:
    explicit Writer(QList<Field> fields) : m_fields(std::move(fields)) {}
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // One record, a value per field in order: QString (texts), Decimal or a whole number
    // (numbers), QDate (dates). A missing or null value is blank (numbers: 0).
    Writer &add(const QVariantList &values);
    int records() const { return m_count; }
    const QList<Field> &fields() const { return m_fields; }

    // Writes every record into `folder`/`name` (the exact name: ".DBF", ".dbf" or none).
    // `modified` is the header's date of last change.
    WriteResult write(const QString &folder, const QString &name, const QDate &modified) const;

private:
    QList<Field> m_fields;
    // Every record as the file holds it (deletion flag, then each field fitted to its
    // width), one after the other in buffers of whole records: a long extract holds
    // hundreds of thousands of records, so a record is no list of its own, no buffer is
    // ever copied to grow, and the file is its header and these buffers.
    QList<QByteArray> m_chunks;
    // A long extract's full buffers go on to a temporary file of their own as they fill
    // (memory the program has not used before costs more than a file), one buffer reused.
    std::shared_ptr<QTemporaryFile> m_spill;
    qint64 m_spilled = 0;  // bytes on the temporary file
    QString m_spillError;  // why the temporary file failed (write() reports it)
    void spill();
    QList<int> m_slots;  // where each field begins in a record
    // The text each field was given last and its bytes: a student's records repeat the
    // student's number and names, written once and copied.
    struct LastText {
        QString text;
        std::vector<char> bytes; // empty: nothing kept
    };
    std::vector<LastText> m_last;
    int m_recordBytes = 0;
    int m_count = 0;
    QStringList m_notes;
};

// Shows a result through ui(): the failure, or where the file was written and how many
// records it holds (textfile::writtenMessage) with the notes of values that did not fit.
void report(const WriteResult &r);

} // namespace ogris::dbf
