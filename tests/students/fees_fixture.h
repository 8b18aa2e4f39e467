/*
 * Inserts rows straight into a test database. The helpers turn their arguments into a map of
 * column values and hand it to add, which copies the map into a record of the named table and
 * inserts that. A test calls build for the units, departments and fee rows, then adds its own
 * students and operations, whose numbers StudentNumber::parse splits into four key columns. Apart
 * from add, the inserting functions return a bool, so a test learns that an insert failed but not
 * the database's message.
 */
#pragma once
// A small university for the fee tests: units 1 (medical, six years), 4 and 10 (four
// years), day and evening departments, fee rows of 2011 with hundredths that show any
// rounding, and a few students with their operations.

#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

namespace feetest {

using namespace ogris;

inline db::Status add(db::Database &db, const QString &table, const QVariantMap &values)
{
    db::Record r(db.table(table));
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return db.insert(r);
}

// Takes text rather than a double, so "1200.50" reaches Decimal with its hundredths exact.
inline QVariant dec(const QString &s) { return QVariant::fromValue(Decimal::fromString(s)); }

inline bool addFeeRow(db::Database &db, int unit, int year, int term, const QString &kpara, const QString &miktar,
                      const QString &miktar2, const QString &islkod, const QString &islkod2)
{
    // BOLKOD is fixed at 0, a code that no department of build has. Year and term become Decimal
    // by way of text, while BIRKOD stays a plain int.
    return add(db, QStringLiteral("ogr.KATKI1"),
               {{QStringLiteral("BIRKOD"), unit}, {QStringLiteral("BOLKOD"), 0}, {QStringLiteral("AKTYIL"), dec(QString::number(year))},
                {QStringLiteral("DONEM"), dec(QString::number(term))}, {QStringLiteral("KPARA"), dec(kpara)},
                {QStringLiteral("MIKTAR"), dec(miktar)}, {QStringLiteral("MIKTAR2"), dec(miktar2)},
                {QStringLiteral("ISLKOD"), islkod}, {QStringLiteral("ISLKOD2"), islkod2}})
        .ok();
}

// The members with defaults follow the number and names, so a brace list may stop early: three
// values give a student with status "K", OGRSNF 1 and HARCKRE 0.
struct StudentSpec {
    QString no;
    QString first, last;
    QString status = QStringLiteral("K");
    int ogrsnf = 1;
    QString hazirlik = {};
    int harckre = 0;
    QString special = {};
};

inline bool addStudent(db::Database &db, const StudentSpec &s)
{
    // s.no must be a number that parse accepts, because the result is dereferenced straight away.
    // The same holds for addOperation.
    const auto n = StudentNumber::parse(s.no);
    return add(db, QStringLiteral("ogr.KIMLIK1"),
               {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("OGRADI"), s.first}, {QStringLiteral("OGRSOY"), s.last},
                {QStringLiteral("OGRSTA"), s.status}, {QStringLiteral("OGRSNF"), dec(QString::number(s.ogrsnf))},
                {QStringLiteral("HAZIRLIK"), s.hazirlik}, {QStringLiteral("HARCKRE"), dec(QString::number(s.harckre))},
                {QStringLiteral("YABDIL2"), s.special}})
        .ok();
}

inline bool addOperation(db::Database &db, const QString &no, int year, int term, const QString &code, const QString &type,
                         const QDate &date, const QString &dekno)
{
    const auto n = StudentNumber::parse(no);
    return add(db, QStringLiteral("ogr.KAYITISLEM1"),
               {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("AKTYIL"), dec(QString::number(year))},
                {QStringLiteral("DONEM"), dec(QString::number(term))}, {QStringLiteral("ISLNED"), code},
                {QStringLiteral("ISLTIP"), type}, {QStringLiteral("ISLTAR"), date}, {QStringLiteral("DEKNO"), dekno}})
        .ok();
}

// Units, departments and the fee rows of 2011 (units 1, 4 and 10; unit 12 has term 1 only).
inline bool build(db::Database &db)
{
    // Both lambdas and the fee rows share this flag. As ok stands on the left of each &&, the
    // first failed insert turns off the ones after it and build returns false.
    bool ok = true;
    auto unit = [&](int code, int sure, const QString &name) {
        ok = ok && add(db, QStringLiteral("ogr.FAKULTE1"),
                       {{QStringLiteral("BIRKODU"), code}, {QStringLiteral("SURE"), dec(QString::number(sure))}, {QStringLiteral("BIRADI"), name}})
                       .ok();
    };
    // ESDBLKD joins unit and department, each padded to two digits: unit 4, department 2 gives
    // "0402".
    auto dept = [&](int u, int d, const QString &osym, const QString &name) {
        ok = ok && add(db, QStringLiteral("ogr.BOLUM1"),
                       {{QStringLiteral("BIRKOD"), u}, {QStringLiteral("BOLKOD"), d}, {QStringLiteral("OSYMKODU"), osym},
                        {QStringLiteral("ESDBLKD"), QStringLiteral("%1%2").arg(u, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'))},
                        {QStringLiteral("BOLADI"), name}})
                       .ok();
    };
    unit(1, 6, QStringLiteral("Tıp Fakültesi"));
    unit(4, 4, QStringLiteral("İktisadi ve İdari Bilimler Fakültesi"));
    unit(10, 4, QStringLiteral("Mühendislik Fakültesi"));
    unit(12, 2, QStringLiteral("Meslek Yüksekokulu"));
    // OSYMKODU begins with 1, or with 2 for the departments named İÖ and 3 for the distance one,
    // so unit 4 has one of each kind.
    dept(1, 1, QStringLiteral("110101"), QStringLiteral("Tıp"));
    dept(4, 1, QStringLiteral("140101"), QStringLiteral("İşletme"));
    dept(4, 2, QStringLiteral("240102"), QStringLiteral("İşletme (İÖ)"));
    dept(4, 3, QStringLiteral("340103"), QStringLiteral("Uzaktan İktisat"));
    dept(10, 1, QStringLiteral("110001"), QStringLiteral("Makine Mühendisliği"));
    dept(10, 2, QStringLiteral("210002"), QStringLiteral("Makine Mühendisliği (İÖ)"));
    dept(12, 1, QStringLiteral("212001"), QStringLiteral("Bilgisayar Programcılığı (İÖ)"));
    ok = ok && addFeeRow(db, 1, 2011, 1, QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("1101"), QStringLiteral("1201"));
    ok = ok && addFeeRow(db, 1, 2011, 2, QStringLiteral("110"), QStringLiteral("1200.50"), QStringLiteral("2000"), QStringLiteral("1102"), QStringLiteral("1202"));
    ok = ok && addFeeRow(db, 4, 2011, 1, QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("4101"), QStringLiteral("4201"));
    ok = ok && addFeeRow(db, 4, 2011, 2, QStringLiteral("110"), QStringLiteral("1200.50"), QStringLiteral("2000.25"), QStringLiteral("4102"), QStringLiteral("4202"));
    ok = ok && addFeeRow(db, 10, 2011, 1, QStringLiteral("50"), QStringLiteral("500.10"), QStringLiteral("900.90"), QStringLiteral("0101"), QStringLiteral(""));
    ok = ok && addFeeRow(db, 10, 2011, 2, QStringLiteral("60"), QStringLiteral("600"), QStringLiteral("950"), QStringLiteral("0102"), QStringLiteral(""));
    // The code "1201" is also the ISLKOD2 of unit 1 in term 1, so an operation code alone does not
    // tell which unit's fee row it came from.
    ok = ok && addFeeRow(db, 12, 2011, 1, QStringLiteral("40"), QStringLiteral("400"), QStringLiteral("800"), QStringLiteral("1201"), QStringLiteral("1211"));
    // The one row outside 2011. A lookup for unit 4, term 2 that left out the year would match two
    // rows, with MIKTAR 900 here and 1200.50 above.
    ok = ok && addFeeRow(db, 4, 2010, 2, QStringLiteral("90"), QStringLiteral("900"), QStringLiteral("1900"), QStringLiteral("4002"), QStringLiteral("4012"));
    return ok;
}

} // namespace feetest
