#include "collation.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace ogris::db {

namespace {

QString clause() { return QStringLiteral(" COLLATE \"%1\"").arg(QLatin1String(TurkishCollation)); }

// SQLite hands both texts over as UTF-16 in the machine's byte order.
int compareTurkish(void *collator, int leftBytes, const void *left, int rightBytes, const void *right)
{
    const QStringView a(static_cast<const QChar *>(left), leftBytes / 2);
    const QStringView b(static_cast<const QChar *>(right), rightBytes / 2);
    return static_cast<QCollator *>(collator)->compare(a, b);
}

void dropCollator(void *collator) { delete static_cast<QCollator *>(collator); }

} // namespace

QString turkishOrder(const QString &column) { return column + clause(); }

QString withoutTurkishCollation(const QString &sql)
{
    QString s = sql;
    return s.remove(clause());
}

bool registerTurkishCollation(const QSqlDatabase &connection)
{
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
    if (!handle)
        return false;
    // Each connection has its own collator (a connection may live on another thread);
    // SQLite deletes it with the connection.
    auto *collator = new QCollator(QLocale(QLocale::Turkish, QLocale::Turkey));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    if (sqlite3_create_collation_v2(handle, TurkishCollation, SQLITE_UTF16, collator, compareTurkish, dropCollator) != SQLITE_OK) {
        delete collator; // SQLite takes it over only on success
        return false;
    }
    return true;
}

} // namespace ogris::db
