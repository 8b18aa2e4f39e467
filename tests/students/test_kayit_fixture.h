/*
 * Fills a database with a small fixed data set and gives tests short ways to add rows and read
 * them back. Every insert goes through add(), and build() has to succeed before the other helpers
 * have students, codes or a fee to work on. Rows from addStudent() and addOperation() go straight
 * into their tables, so none of the status rules of a save run for them. newOperation() only
 * prepares a record, while student(), status(), operation() and operationCount() read the stored
 * state that a test compares with its expectation.
 */
#pragma once
// A small university for the registration tests: two units, departments in two
// equivalence groups, a few students, the operation codes, fees and a blacklist.

#include "students/kayitislem.h"
#include "testkit.h"

#include <QTest>

namespace kayittest {

using namespace ogris;

// Starts from the table's own record and sets just the columns named in values. The map is sorted
// by column name, so the order in which a caller lists the columns has no effect. The status is
// handed back, so a caller can also check for a failure.
inline db::Status add(db::Database &db, const QString &table, const QVariantMap &values)
{
    db::Record r(db.table(table));
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return db.insert(r);
}

// Goes from text to Decimal, so an amount such as 345.50 is never passed through a binary fraction
// on its way to a column.
inline QVariant dec(const QString &s) { return QVariant::fromValue(Decimal::fromString(s)); }

// Student numbers of the fixture.
inline const QString ali = QStringLiteral("20100501001");    // unit 5, department 1
inline const QString ayse = QStringLiteral("20100501002");   // unit 5, department 1
inline const QString mert = QStringLiteral("20110503001");   // unit 5, department 3 (group 0501)
inline const QString zeynep = QStringLiteral("20100601001"); // unit 6
inline const QString mezun = QStringLiteral("20060501009");  // a graduate still in the identity table

// The number must be one that parse() accepts, since its result is used at once. LOG and USERNAME
// get values that no save in the tests writes, so a test can tell a stamped identity row from an
// untouched one.
inline bool addStudent(db::Database &db, const QString &no, const QString &first, const QString &last, const QString &status)
{
    // 20100501001 splits into KAYYIL 2010, BIRKOD 5, BOLKOD 1 and SIRNUM 1; the leading zeros
    // belong to the text form only.
    const auto n = StudentNumber::parse(no);
    return add(db, QStringLiteral("ogr.KIMLIK1"),
               {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("OGRADI"), first}, {QStringLiteral("OGRSOY"), last},
                {QStringLiteral("OGRSTA"), status}, {QStringLiteral("LOG"), QStringLiteral("ONCEKI&01/01/2010&kimlik")},
                {QStringLiteral("USERNAME"), QStringLiteral("ESKI")}, {QStringLiteral("OSURE"), dec(QStringLiteral("9.5"))}})
        .ok();
}

// True only when every insert succeeded. Each step is guarded by ok, so after the first failure
// nothing more is written; the rows written before it are not taken back here.
inline bool build(db::Database &db)
{
    bool ok = true;
    auto unit = [&](int code, const QString &name) {
        ok = ok && add(db, QStringLiteral("ogr.FAKULTE1"), {{QStringLiteral("BIRKODU"), code}, {QStringLiteral("BIRADI"), name}}).ok();
    };
    auto dept = [&](int u, int d, const QString &esd, const QString &name) {
        ok = ok && add(db, QStringLiteral("ogr.BOLUM1"),
                       {{QStringLiteral("BIRKOD"), u}, {QStringLiteral("BOLKOD"), d}, {QStringLiteral("ESDBLKD"), esd}, {QStringLiteral("BOLADI"), name}})
                       .ok();
    };
    unit(5, QStringLiteral("Mühendislik Fakültesi"));
    unit(6, QStringLiteral("Fen-Edebiyat Fakültesi"));
    dept(5, 1, QStringLiteral("0501"), QStringLiteral("Bilgisayar Mühendisliği"));
    dept(5, 2, QStringLiteral("0502"), QStringLiteral("Elektrik Mühendisliği"));
    // Shares group 0501 with department 1 while department 2 does not, so a search by group has to
    // span two departments that are not neighbours.
    dept(5, 3, QStringLiteral("0501"), QStringLiteral("Bilgisayar Mühendisliği (İÖ)"));
    dept(6, 1, QStringLiteral("0601"), QStringLiteral("Matematik"));
    const QList<QPair<QString, QString>> codes = {
        {QStringLiteral("K01"), QStringLiteral("ÖSYM")}, {QStringLiteral("K03"), QStringLiteral("YATAY GEÇİŞ")},
        {QStringLiteral("Y01"), QStringLiteral("KAYIT YENİLEME")}, {QStringLiteral("Y02"), QStringLiteral("GEÇ KAYIT YENİLEME")},
        {QStringLiteral("D01"), QStringLiteral("SAĞLIK NEDENİYLE DONDURMA")}, {QStringLiteral("S01"), QStringLiteral("KENDİ İSTEĞİYLE AYRILMA")},
        {QStringLiteral("B01"), QStringLiteral("DURUMU BELİRSİZ")}};
    for (const auto &[code, name] : codes)
        ok = ok && add(db, QStringLiteral("ogr.ISLEM1"), {{QStringLiteral("ISLNED"), code}, {QStringLiteral("ACIKLAMA"), name}}).ok();
    // The only fee: unit 5, 2012, term 1. A look-up for term 2 finds nothing, which the fee test
    // relies on.
    ok = ok && add(db, QStringLiteral("ogr.KATKI1"),
                   {{QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 0}, {QStringLiteral("AKTYIL"), dec(QStringLiteral("2012"))},
                    {QStringLiteral("DONEM"), dec(QStringLiteral("1"))}, {QStringLiteral("MIKTAR"), dec(QStringLiteral("345.50"))}})
                  .ok();
    // The starting statuses matter to the tests: K for Ali, Mert and Zeynep, D for Ayşe and M for
    // the graduate.
    ok = ok && addStudent(db, ali, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), QStringLiteral("K"));
    ok = ok && addStudent(db, ayse, QStringLiteral("Ayşe"), QStringLiteral("D'Arcan"), QStringLiteral("D"));
    ok = ok && addStudent(db, mert, QStringLiteral("Mert"), QStringLiteral("Şahin"), QStringLiteral("K"));
    ok = ok && addStudent(db, zeynep, QStringLiteral("Zeynep"), QStringLiteral("Kaya"), QStringLiteral("K"));
    ok = ok && addStudent(db, mezun, QStringLiteral("Selin"), QStringLiteral("Öztürk"), QStringLiteral("M"));
    return ok;
}

// An operation row as the bank import or an earlier save left it.
inline db::Status addOperation(db::Database &db, const QString &no, int year, int term, const QString &code, const QString &type,
                               const QDate &date, const QString &amount = QStringLiteral("0"), const QString &dekno = QStringLiteral("2"))
{
    const auto n = StudentNumber::parse(no);
    // Names, ISLEM, USERNAME and LOG stay unset, and the student's OGRSTA is not touched. A test
    // that needs the status to agree with this row has to set it itself.
    return add(db, QStringLiteral("ogr.KAYITISLEM1"),
               {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("AKTYIL"), dec(QString::number(year))},
                {QStringLiteral("DONEM"), dec(QString::number(term))}, {QStringLiteral("ISLNED"), code}, {QStringLiteral("ISLTIP"), type},
                {QStringLiteral("ISLTAR"), date}, {QStringLiteral("MIKTAR"), dec(amount)}, {QStringLiteral("DEKNO"), dekno}});
}

// Drops the status of the read, so it suits only students known to be in the identity table.
inline db::Record student(Context &c, const QString &no)
{
    db::Record r;
    students::readStudent(c, *StudentNumber::parse(no), &r);
    return r;
}

// Asks the table directly instead of going through the student reader. The trim removes padding,
// so that a stored status compares equal to a bare letter.
inline QString status(db::Database &db, const QString &no)
{
    QVariant v;
    const auto n = StudentNumber::parse(no);
    db.scalar(QStringLiteral("SELECT OGRSTA FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
              {n->KAYYIL, n->BIRKOD, n->BOLKOD, n->SIRNUM}, &v);
    return v.toString().trimmed();
}

// Counts over all years, terms and types, so a row too many shows as well as one missing.
inline int operationCount(db::Database &db, const QString &no)
{
    QVariant v;
    const auto n = StudentNumber::parse(no);
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KAYITISLEM1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
              {n->KAYYIL, n->BIRKOD, n->BOLKOD, n->SIRNUM}, &v);
    return v.toInt();
}

// A new operation as the form hands it over.
inline db::Record newOperation(db::Database &db, const QString &no, int year, int term, const QString &type, const QString &code,
                               const QString &amount = QStringLiteral("100"))
{
    db::Record r(db.table(QStringLiteral("ogr.KAYITISLEM1")));
    StudentNumber::parse(no)->into(r);
    // The date is derived from the term: term 1 of 2012 gives 15 September 2012, term 2 gives 15
    // February 2012. Nothing is written here, and the student's names are left for the save to
    // fill in.
    r.set(QStringLiteral("AKTYIL"), dec(QString::number(year)))
        .set(QStringLiteral("DONEM"), dec(QString::number(term)))
        .set(QStringLiteral("ISLTIP"), type)
        .set(QStringLiteral("ISLNED"), code)
        .set(QStringLiteral("ISLTAR"), QDate(year, term == 1 ? 9 : 2, 15))
        .set(QStringLiteral("MIKTAR"), dec(amount))
        .set(QStringLiteral("DEKNO"), QStringLiteral("2"));
    return r;
}

// Finds one row by its key: the student number, year, term and code. The type is not part of it.
// Pass st when the row may be missing, because the returned record alone does not say so.
inline db::Record operation(db::Database &db, const QString &no, int year, int term, const QString &code, db::Status *st = nullptr)
{
    db::Record r(db.table(QStringLiteral("ogr.KAYITISLEM1")));
    StudentNumber::parse(no)->into(r);
    r.set(QStringLiteral("AKTYIL"), dec(QString::number(year))).set(QStringLiteral("DONEM"), dec(QString::number(term))).set(QStringLiteral("ISLNED"), code);
    const db::Status s = db.get(r);
    if (st)
        *st = s;
    return r;
}

} // namespace kayittest
