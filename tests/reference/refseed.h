/*
 * Fills a test database with fixed rows and reads results back, so that test cases can expect
 * exact codes, counts and order. seed() sends its row list through put(), one insert per row;
 * login() then sets the user, unit and clock that rights, unit checks and stamps are tested
 * against. count() and deletionLog() query the tables directly once a form has run. Expected
 * values in the test cases are tied to these rows, so a changed row has to be followed there too.
 */
#pragma once
// Rows of the reference code tables shared by the reference tests, and small helpers.

#include "engine/listform.h"
#include "reference/refcodes.h"
#include "testkit.h"

#include <QTest>

namespace reftest {

using namespace ogris;

inline db::Status put(db::Database &db, const QString &table, const QVariantMap &values)
{
    db::Record r(db.table(table));
    // Only the columns named in the map are set; a misspelt column name is not checked here.
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return db.insert(r);
}

// Three units, users of units 3 and 5, two provinces with districts, high schools of
// provinces 06, 07 and 17, four terms and three operation codes.
inline bool seed(db::Database &db)
{
    // Terms and high schools are listed out of key order, so a sorted list in a test proves the
    // ORDER BY. In province 07 the old codes run against the new ones (0701 has 0705, 0702 has
    // 0702), which makes the two sort orders differ.
    const QList<QPair<QString, QVariantMap>> rows = {
        {"ogr.FAKULTE1", {{"BIRKODU", 3}, {"BIRADI", "Fen Fakültesi"}, {"OTIP", "F"}, {"LOG", "ESKI&01/01/2010&birimler(fakupd)"}}},
        {"ogr.FAKULTE1", {{"BIRKODU", 5}, {"BIRADI", "Mühendislik Fakültesi"}, {"OTIP", "F"}}},
        {"ogr.FAKULTE1", {{"BIRKODU", 7}, {"BIRADI", "Sağlık Yüksekokulu"}, {"OTIP", "Y"}}},
        {"ogr.KULLANICI12", {{"USERNAME", "ZEYNEP"}, {"ADI", "Zeynep"}, {"SOYADI", "Kaya"}, {"GRUBU", "Sekreter"}, {"STATU", "77"}, {"BIRKODU", 3}, {"FLAG", "1"}}},
        {"ogr.KULLANICI12", {{"USERNAME", "AHMET"}, {"ADI", "Ahmet"}, {"SOYADI", "Yılmaz"}, {"GRUBU", "Süper"}, {"STATU", "01"}, {"BIRKODU", 3}, {"FLAG", "1"}, {"EPOSTA", "ahmet@fen.edu.tr"}}},
        {"ogr.KULLANICI12", {{"USERNAME", "HOCA1"}, {"ADI", "Ali"}, {"SOYADI", "Demir"}, {"GRUBU", "Öğretim"}, {"STATU", "44"}, {"BIRKODU", 3}, {"FLAG", "1"}}},
        {"ogr.KULLANICI12", {{"USERNAME", "CEM"}, {"ADI", "Cem"}, {"SOYADI", "Öztürk"}, {"GRUBU", "Süper"}, {"STATU", "01"}, {"BIRKODU", 5}, {"FLAG", "1"}}},
        {"ogr.ILLER1", {{"ILKODU", "06"}, {"ILADI", "ANKARA"}}},
        {"ogr.ILLER1", {{"ILKODU", "07"}, {"ILADI", "ANTALYA"}}},
        {"ogr.ILCELER1", {{"ILCKODU", "0600"}, {"KODOLD", "0600"}, {"ILCADI", "ANKARA"}}},
        {"ogr.ILCELER1", {{"ILCKODU", "0601"}, {"KODOLD", "0611"}, {"ILCADI", "ÇANKAYA"}}},
        {"ogr.ILCELER1", {{"ILCKODU", "0700"}, {"KODOLD", "0700"}, {"ILCADI", "ANTALYA"}}},
        {"ogr.ILCELER1", {{"ILCKODU", "0701"}, {"KODOLD", "0705"}, {"ILCADI", "ALANYA"}}},
        {"ogr.ILCELER1", {{"ILCKODU", "0702"}, {"KODOLD", "0702"}, {"ILCADI", "KAŞ"}, {"YKOD", "X702"}}},
        {"ogr.LISE1", {{"LISEKODU", "0700102"}, {"LISEADI", "Antalya Lisesi"}}},
        {"ogr.LISE1", {{"LISEKODU", "0700101"}, {"LISEADI", "Antalya Anadolu Lisesi"}}},
        {"ogr.LISE1", {{"LISEKODU", "0600101"}, {"LISEADI", "Ankara Fen Lisesi"}}},
        {"ogr.LISE1", {{"LISEKODU", "1700101"}, {"LISEADI", "Çanakkale Lisesi"}}},
        {"ogr.DONEM1", {{"AKTYIL", 2011}, {"DONEM", 2}, {"DONEMADI", "BAHAR"}}},
        {"ogr.DONEM1", {{"AKTYIL", 2010}, {"DONEM", 1}, {"DONEMADI", "GÜZ"}}},
        {"ogr.DONEM1", {{"AKTYIL", 2010}, {"DONEM", 2}, {"DONEMADI", "BAHAR"}}},
        {"ogr.DONEM1", {{"AKTYIL", 2011}, {"DONEM", 1}, {"DONEMADI", "GÜZ"}}},
        {"ogr.ISLEM1", {{"ISLNED", "K01"}, {"ACIKLAMA", "KAYIT"}}},
        {"ogr.ISLEM1", {{"ISLNED", "K09"}, {"ACIKLAMA", "YATAY GEÇİŞ"}}},
        {"ogr.ISLEM1", {{"ISLNED", "Y01"}, {"ACIKLAMA", "YENİLEME"}}},
    };
    // Stops at the first insert that fails; rows written before it stay in the table.
    for (const auto &[table, values] : rows)
        if (!put(db, table, values).ok())
            return false;
    return true;
}

// Sets the context directly and looks nobody up, so the user need not be among the seeded ones, as
// with OPER1. The clock is fixed at 7 March 2011, 10:00, the moment that stamps and audit texts
// are compared with.
inline void login(Context &c, const QString &user, const QString &statu, int unit)
{
    c.kul.USERNAME = user;
    c.kul.GIRISADI = user;
    c.kul.STATU = statu;
    c.kul.BIRKODU = unit;
    c.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
}

inline int count(db::Database &db, const QString &table, const QString &where = {}, const QVariantList &binds = {})
{
    QVariant n;
    // The table name and condition become part of the SQL text as given; values belong in binds,
    // one for each question mark.
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
              binds, &n);
    return n.toInt();
}

// The deletion-log rows as "LABEL|ACIKLAMA|USER", in no particular order.
inline QStringList deletionLog(db::Database &db)
{
    QStringList out;
    db::Cursor c = db.query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
    db::Record r(db.table(QStringLiteral("ogr.SILFILE1")));
    while (c.next(r).ok())
        out << r.text(QStringLiteral("DOSYAADI")) + QLatin1Char('|') + r.value(QStringLiteral("ACIKLAMA")).toString() + QLatin1Char('|')
                   + r.text(QStringLiteral("USERNAME"));
    // Sorted by the joined text, so an expected list of several rows must be written in that
    // order.
    out.sort();
    return out;
}

} // namespace reftest
