#pragma once
// Rows the tests of the web choices, their transfer, the first-year course transfer and
// the course-form printouts stand on: departments with their equivalence codes, students,
// web choices, term offers, catalogue courses, staff and registration operations.

#include "grading/gradetypes.h"
#include "testkit.h"

#include <QTest>
#include <initializer_list>
#include <utility>

namespace coursefixture {

using namespace ogris;

// Adds a row of `table` with every column blank or 0 but the ones given.
inline void add(db::Database &db, const QString &table, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    db::Record r = grading::blankRecord(db, table);
    for (const auto &[column, v] : values)
        r.set(QString::fromLatin1(column), v);
    const db::Status st = db.insert(r);
    QVERIFY2(st.ok(), qPrintable(table + QStringLiteral(": ") + st.text));
}

inline void unit(db::Database &db, int code, const QString &name)
{
    add(db, QStringLiteral("ogr.FAKULTE1"), {{"BIRKODU", code}, {"BIRADI", name}});
}

inline void department(db::Database &db, int unit, int dept, const QString &name, const QString &esd = {},
                       const QString &osym = {})
{
    add(db, QStringLiteral("ogr.BOLUM1"),
        {{"BIRKOD", unit}, {"BOLKOD", dept}, {"BOLADI", name},
         {"ESDBLKD", esd.isEmpty() ? QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0')) : esd},
         {"OSYMKODU", osym}});
}

// A student "yyyyBBKKsss" with status, class and names.
inline void student(db::Database &db, const QString &no, const QString &ad, const QString &soyad, const QString &sta = QStringLiteral("K"),
                    int snf = 1)
{
    add(db, QStringLiteral("ogr.KIMLIK1"),
        {{"KAYYIL", no.left(4).toInt()}, {"BIRKOD", no.mid(4, 2).toInt()}, {"BOLKOD", no.mid(6, 2).toInt()},
         {"SIRNUM", no.mid(8, 3).toInt()}, {"OGRADI", ad}, {"OGRSOY", soyad}, {"OGRSTA", sta}, {"OGRSNF", snf}});
}

// A web choice of a student for a course "BBKKnnn" in a year and term.
inline void choice(db::Database &db, const QString &no, const QString &course, int year, int term, const QString &durum = QStringLiteral("I"),
                   int dno = 0, const QString &sicil = {}, const QString &ogronay = {}, const QString &dersad = {})
{
    add(db, QStringLiteral("ogr.WEBDERS"),
        {{"KAYYIL", no.left(4).toInt()}, {"BIRKOD", no.mid(4, 2).toInt()}, {"BOLKOD", no.mid(6, 2).toInt()},
         {"SIRNUM", no.mid(8, 3).toInt()}, {"DBIRKOD", course.left(2).toInt()}, {"DBOLKOD", course.mid(2, 2).toInt()},
         {"DKOD", course.mid(4, 3).toInt()}, {"AKTYIL", year}, {"DONEM", term}, {"DURUM", durum}, {"DNO", dno},
         {"SICILNO", sicil}, {"OGRONAY", ogronay}, {"DERSAD", dersad}});
}

// A course "BBKKnnn" offered in a year and term.
inline void offer(db::Database &db, const QString &course, int year, int term, const QString &name, const QString &credit = QStringLiteral("3"),
                  const QString &somestr = {})
{
    add(db, QStringLiteral("ogr.DONDERSLER1"),
        {{"DBIRKOD", course.left(2).toInt()}, {"DBOLKOD", course.mid(2, 2).toInt()}, {"DKOD", course.mid(4, 3).toInt()},
         {"AKTYIL", year}, {"DONEM", term}, {"DERSAD", name}, {"DERSKRE", QVariant::fromValue(Decimal::fromString(credit))},
         {"SOMESTR", somestr.isEmpty() ? course.mid(4, 1) : somestr}});
}

// A catalogue course "BBKKnnn" of a type (1 compulsory).
inline void catalogue(db::Database &db, const QString &course, const QString &name, int tipi)
{
    add(db, QStringLiteral("ogr.DERSLER1"),
        {{"DBIRKOD", course.left(2).toInt()}, {"DBOLKOD", course.mid(2, 2).toInt()}, {"DKOD", course.mid(4, 3).toInt()},
         {"DERSAD", name}, {"TIPI", tipi}});
}

inline void staff(db::Database &db, int sicil, const QString &ad, const QString &soyad, const QString &unvan, int gorUnv)
{
    add(db, QStringLiteral("personel.pkimlik"),
        {{"SIC_NUM", double(sicil)}, {"PER_ADI", ad}, {"SOY_ADI", soyad}, {"UNV_ADI", unvan}, {"GOR_UNV", double(gorUnv)}});
}

// A registration operation of a student in a year and term.
inline void operation(db::Database &db, const QString &no, int year, int term, const QString &code)
{
    add(db, QStringLiteral("ogr.KAYITISLEM1"),
        {{"KAYYIL", no.left(4).toInt()}, {"BIRKOD", no.mid(4, 2).toInt()}, {"BOLKOD", no.mid(6, 2).toInt()},
         {"SIRNUM", no.mid(8, 3).toInt()}, {"AKTYIL", year}, {"DONEM", term}, {"ISLNED", code}});
}

inline int count(db::Database &db, const QString &sql, const QVariantList &binds = {})
{
    QVariant v;
    db.scalar(sql, binds, &v);
    return v.toInt();
}

} // namespace coursefixture
