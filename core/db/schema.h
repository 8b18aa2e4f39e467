#pragma once
// The table catalogue: every table of the program declared once, read from the
// *.tables declaration files compiled into the program.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace ogris::db {

enum class ColumnType { Short, Long, Byte, Real, String, CString, Decimal, Date, Time, Stamp, Blob };

struct Column {
    QString name;      // as the program names it (OGRADI, USERNAME)
    QString dbName;    // column in the database (USRNAME for USERNAME)
    ColumnType type = ColumnType::String;
    int size = 0;      // characters of a text as declared (CSTRING: bytes incl. terminator)
    int precision = 0; // decimals: digits
    int scale = 0;     // decimals: digits after the point

    bool isText() const { return type == ColumnType::String || type == ColumnType::CString; }
    bool isInteger() const { return type == ColumnType::Short || type == ColumnType::Long || type == ColumnType::Byte; }
    // Characters a text column holds in the database (CSTRING keeps one byte for its terminator).
    int textWidth() const { return type == ColumnType::CString ? size - 1 : size; }
    QString typeText() const; // as written in the declarations, e.g. PDECIMAL(5,2)
};

struct KeyPart {
    int column = -1;
    bool descending = false;
};

struct Key {
    QString name;
    bool unique = false;
    QList<KeyPart> parts;
    // Columns the index carries beside its key (not part of its order or uniqueness), so
    // that a read in key order of these columns needs the index alone.
    QList<int> included;
};

struct Group {
    QString name;
    QList<int> columns;
};

struct TableDef {
    QString schema;   // ogr, personel
    QString name;     // KIMLIK1, gano
    QString prefix;   // KIML
    QString label;    // KIMLFILE (may be empty)
    bool view = false;
    QString sourceFile;
    QList<Column> columns;
    QList<Key> keys;
    QList<Group> groups;

    QString qualifiedName() const { return schema + QLatin1Char('.') + name; }
    int columnIndex(const QString &name) const;                 // -1 when absent; case-insensitive
    const Column *column(const QString &name) const;
    const Key *key(const QString &name) const;                  // by key name, case-insensitive
    const Key *primaryKey() const;                              // first unique key, else first key
    const Group *group(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    QHash<QString, int> index; // upper-case name -> column
};

class Schema {
public:
    // Parses declaration texts (file name -> text). Errors name file and line.
    static std::shared_ptr<const Schema> parse(const QList<QPair<QString, QString>> &files, QStringList *errors);
    // The declarations compiled into the program; parsed once.
    static std::shared_ptr<const Schema> builtin();

    const TableDef *table(const QString &qualifiedOrBare) const; // "ogr.KIMLIK1", "KIMLIK1", case-insensitive
    const QList<const TableDef *> &tables() const { return m_ordered; }

private:
    QList<std::shared_ptr<TableDef>> m_tables;
    QList<const TableDef *> m_ordered;
    QHash<QString, const TableDef *> m_byName;
};

} // namespace ogris::db
