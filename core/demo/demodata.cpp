#include "demodata.h"

#include "passwords.h"

#include <QDateTime>

namespace ogris::demo {

db::Status createDemoDatabase(db::Database &db, Size size, QString *operatorPassword)
{
    db::Status st = db.createSchema();
    if (!st.ok())
        return st;
    db::Transaction tx(db);
    if (!(st = tx.begin()).ok())
        return st;

    db::Record ver(db.table(QStringLiteral("ogr.VER")));
    ver.set(QStringLiteral("TARIH"), QDate(2012, 9, 1)).set(QStringLiteral("SAAT"), QStringLiteral("09:00")).set(QStringLiteral("TS"), QStringLiteral("770435052657"));
    if (!(st = db.insert(ver)).ok())
        return st;

    const QString password = generatePassword();
    db::Record op(db.table(QStringLiteral("ogr.KULLANICI12")));
    op.set(QStringLiteral("SIFREADI"), hashPassword(password))
        .set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName))
        .set(QStringLiteral("ADI"), QStringLiteral("Sistem"))
        .set(QStringLiteral("SOYADI"), QStringLiteral("Operatörü"))
        .set(QStringLiteral("GRUBU"), QStringLiteral("Operatör"))
        .set(QStringLiteral("STATU"), QStringLiteral("00"))
        .set(QStringLiteral("BIRKODU"), 0)
        .set(QStringLiteral("FLAG"), QStringLiteral("1"));
    if (!(st = db.insert(op)).ok())
        return st;
    if (operatorPassword)
        *operatorPassword = password;
    Q_UNUSED(size);
    return tx.commit();
}

} // namespace ogris::demo
