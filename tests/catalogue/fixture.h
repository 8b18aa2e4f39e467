/*
 * Inserts departments, catalogue courses and term courses for the catalogue tests, and reads
 * counts and log rows back. A test usually calls departments() first, adds the courses it needs,
 * then login() to set the user and the clock that stamps are compared with. The insert helpers
 * answer their status for the caller to check, while departments() checks its own inserts.
 */
#pragma once
// Rows the catalogue tests start from: departments with their equivalence groups,
// catalogue courses and term offers.

#include "testkit.h"

#include <QTest>

namespace catalogue_fixture {

using namespace ogris;

// esd is the four-digit equivalence code, unit and department of the group's head. It may name
// another unit than the department's own, as 05/09 with 0601 does below.
inline db::Status addDepartment(db::Database &db, int unit, int dept, const QString &esd, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.BOLUM1")));
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("ESDBLKD"), esd)
        .set(QStringLiteral("BOLADI"), name);
    return db.insert(r);
}

// The English name is the name with "EN " before it, so a test can tell which of the two it was
// given.
inline db::Status addCourse(db::Database &db, int unit, int dept, int kod, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.DERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), kod)
        .set(QStringLiteral("DERSAD"), name).set(QStringLiteral("INGDERSAD"), QStringLiteral("EN ") + name)
        .set(QStringLiteral("STATU"), 1).set(QStringLiteral("TIPI"), 1).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    return db.insert(r);
}

// A term course with everything the copy must carry over set to something recognisable.
inline db::Status addTermCourse(db::Database &db, int unit, int dept, int kod, int year, int term, const QString &name)
{
    // The statistics SNFORT, DOGRSAY and STDX are not zero, and the user, date, ISLEM and LOG are
    // those of an earlier entry. A copy that forgets to clear or restamp one of them therefore
    // differs from what the test expects.
    db::Record r(db.table(QStringLiteral("ogr.DONDERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), kod)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
        .set(QStringLiteral("DERSTEO"), QVariant::fromValue(Decimal::fromString(u"3")))
        .set(QStringLiteral("DERSUYG"), QVariant::fromValue(Decimal::fromString(u"2")))
        .set(QStringLiteral("DERSKRE"), QVariant::fromValue(Decimal::fromString(u"4.5")))
        .set(QStringLiteral("ECTS"), QVariant::fromValue(Decimal::fromString(u"6.25")))
        .set(QStringLiteral("DEGSEK"), 1).set(QStringLiteral("TRANSFLAG"), 1).set(QStringLiteral("HAZIRLIK"), 0)
        .set(QStringLiteral("SOMESTR"), QStringLiteral("01")).set(QStringLiteral("ST"), 2)
        .set(QStringLiteral("SNFORT"), 61.5).set(QStringLiteral("DOGRSAY"), 40.0).set(QStringLiteral("STDX"), 12.25)
        .set(QStringLiteral("DERSAD"), name).set(QStringLiteral("INGDERSAD"), QStringLiteral("EN ") + name)
        .set(QStringLiteral("USERNAME"), QStringLiteral("ESKI"))
        .set(QStringLiteral("OTARIH"), QDateTime(QDate(2010, 9, 1), QTime(8, 0)))
        .set(QStringLiteral("ISLEM"), QStringLiteral("D"))
        .set(QStringLiteral("LOG"), QStringLiteral("ESKI&01/09/2010&ddersler(DONDUPD)"));
    return db.insert(r);
}

// Group 0502: its head 05/02 has no courses of its own, its members 05/03 (same unit)
// and 07/03 (another unit) have. Group 0601 is one department. 05/09 counts as 0601.
inline void departments(db::Database &db)
{
    // A failing QVERIFY marks the test as failed but returns from this function alone; the calling
    // test goes on.
    QVERIFY(addDepartment(db, 5, 2, QStringLiteral("0502"), QStringLiteral("Bilgisayar Mühendisliği")).ok());
    QVERIFY(addDepartment(db, 5, 3, QStringLiteral("0502"), QStringLiteral("Bilgisayar Mühendisliği (İÖ)")).ok());
    QVERIFY(addDepartment(db, 7, 3, QStringLiteral("0502"), QStringLiteral("Yazılım Mühendisliği")).ok());
    QVERIFY(addDepartment(db, 6, 1, QStringLiteral("0601"), QStringLiteral("Mimarlık")).ok());
    QVERIFY(addDepartment(db, 5, 9, QStringLiteral("0601"), QStringLiteral("İç Mimarlık")).ok());
    QVERIFY(addDepartment(db, 3, 1, QStringLiteral("0301"), QStringLiteral("Fizik")).ok());
}

// Sets the user's fields directly, without a password or a login window. The clock is set to 7
// March 2011, 10:00, so expected stamps can be written out as constants; change it and those
// constants together.
inline void login(Context &c, const QString &user, const QString &statu, int unit)
{
    c.kul.USERNAME = user;
    c.kul.GIRISADI = user;
    c.kul.STATU = statu;
    c.kul.BIRKODU = unit;
    c.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
}

inline int count(db::Database &db, const QString &sql, const QVariantList &binds = {})
{
    // Starts as a null value, which converts to 0: a query that sets no value counts as 0.
    QVariant n;
    db.scalar(sql, binds, &n);
    return n.toInt();
}

// Rows of the deletion log as "DOSYAADI|ACIKLAMA|USERNAME".
inline QStringList deletionLog(db::Database &db)
{
    QStringList out;
    db::Cursor c = db.query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
    db::Record r(db.table(QStringLiteral("ogr.SILFILE1")));
    // The query has no ORDER BY, so a test that expects several entries should not depend on their
    // order.
    while (c.next(r).ok())
        out << r.text(QStringLiteral("DOSYAADI")) + QLatin1Char('|') + r.text(QStringLiteral("ACIKLAMA")) + QLatin1Char('|')
                + r.text(QStringLiteral("USERNAME"));
    return out;
}

} // namespace catalogue_fixture
