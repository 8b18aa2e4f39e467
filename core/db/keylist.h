#pragma once
// A list of keys of whole numbers (a student's number in its four parts, a course code)
// handed to the engine as one bound value, read back as rows by `keyRows`:
//
//     db::KeyList keys;
//     for (const StudentNumber &s : students) keys.add({s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM});
//     db.query("SELECT ... FROM " + db::keyRows(db.dialect(), {"K_KAYYIL", ...}) + " k CROSS JOIN ogr.KIMLIK1 t "
//              "WHERE t.KAYYIL = k.K_KAYYIL AND ...", {keys.value()});
//
// The text of the read is the same for one key or a thousand: the engine prepares and plans
// it once, where an OR of one condition per key is a new statement for every count. A key
// added twice is one row (a join by it gives its rows once).

#include "db/dialect.h"

#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace ogris::db {

class KeyList {
public:
    void add(std::initializer_list<qint64> parts)
    {
        QString key;
        for (qint64 p : parts) {
            if (!key.isEmpty())
                key += QLatin1Char(',');
            key += QString::number(p);
        }
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        if (!m_text.isEmpty())
            m_text += QLatin1Char(',');
        m_text += QLatin1Char('[') + key + QLatin1Char(']');
    }
    qsizetype size() const { return m_seen.size(); }
    bool isEmpty() const { return m_seen.isEmpty(); }
    void clear()
    {
        m_seen.clear();
        m_text.clear();
    }
    // The bound value of `keyRows`: the keys as a JSON array of arrays.
    QVariant value() const { return QVariant(QLatin1Char('[') + m_text + QLatin1Char(']')); }

private:
    QSet<QString> m_seen;
    QString m_text;
};

// The rows of a KeyList bound as one value, as a table to read or join: `(SELECT ...)`
// with the key's parts named `names` in order (SQLite's json_each, PostgreSQL's
// json_array_elements, JSON_TABLE elsewhere).
QString keyRows(const Dialect &dialect, const QStringList &names);

} // namespace ogris::db
