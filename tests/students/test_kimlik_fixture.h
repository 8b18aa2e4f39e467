/*
 * Fills the harness database with rows for the identity tests, reads row counts back, and sets the
 * signed-in user and the clock in the harness context. The insert helpers create a record for a
 * named table, set its columns by name and insert it. Their checks are Qt Test macros, which by
 * default record a failure and return only from the helper, so the calling test goes on with its
 * next line. Departments, students and courses refer to units by number, so codes must agree
 * between calls.
 */
#pragma once
// A small university for the identity tests: units 1 (medical), 2, 5 and 12, their
// departments (5/02 and 12/03 count as 5/01), students and course rows.

#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

namespace kimlikfixture {

using namespace ogris;

inline db::Record rowOf(testkit::Harness &h, const char *table) { return db::Record(h.db->table(QString::fromLatin1(table))); }

inline void addUnit(testkit::Harness &h, int code, const QString &name)
{
    db::Record r = rowOf(h, "ogr.FAKULTE1");
    r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name);
    QVERIFY(h.db->insert(r).ok());
}

inline void addDepartment(testkit::Harness &h, int unit, int dept, const QString &name, const QString &esd)
{
    db::Record r = rowOf(h, "ogr.BOLUM1");
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name)
        .set(QStringLiteral("ESDBLKD"), esd);
    QVERIFY(h.db->insert(r).ok());
}

// A student with a few identity columns; `more` sets further columns.
inline void addStudent(testkit::Harness &h, const QString &number, const QString &first, const QString &last,
                       const QString &status = QStringLiteral("K"), const QVariantMap &more = {})
{
    db::Record r = rowOf(h, "ogr.KIMLIK1");
    // The parse result is dereferenced unchecked, so callers must pass a well-formed number:
    // 20090201001 becomes year 2009, unit 2, department 1, sequence 1.
    StudentNumber::parse(number)->into(r);
    r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRSTA"), status)
        .set(QStringLiteral("OGRCINS"), QStringLiteral("E")).set(QStringLiteral("OGRUYR"), QStringLiteral("1")).set(QStringLiteral("OGRSNF"), 2)
        .set(QStringLiteral("DOGTAR"), QDate(1990, 5, 17)).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    // Applied after the defaults, so an entry in `more` replaces a default of the same column, the
    // status included.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.set(it.key(), it.value());
    const db::Status st = h.db->insert(r);
    QVERIFY2(st.ok(), qPrintable(st.text));
}

inline void addCourse(testkit::Harness &h, const QString &number, int course, int year, int term, const QVariantMap &more = {})
{
    db::Record r = rowOf(h, "ogr.DERSALMA1");
    StudentNumber::parse(number)->into(r);
    // The course code packs unit, department and course: 201203 gives 201203 / 100000 = 2, 201203
    // / 1000 % 100 = 1 and 201203 % 1000 = 203.
    r.set(QStringLiteral("DBIRKOD"), course / 100000).set(QStringLiteral("DBOLKOD"), course / 1000 % 100).set(QStringLiteral("DKOD"), course % 1000)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("HARFNOT"), QStringLiteral("BB"))
        .set(QStringLiteral("SONUC"), QStringLiteral("GEÇTİ")).set(QStringLiteral("USERNAME"), QStringLiteral("HOCA"))
        .set(QStringLiteral("TUSR"), QStringLiteral("HOCA"));
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.set(it.key(), it.value());
    const db::Status st = h.db->insert(r);
    QVERIFY2(st.ok(), qPrintable(st.text));
}

inline int count(testkit::Harness &h, const QString &table, const QString &where = {}, const QVariantList &binds = {})
{
    QVariant n;
    // Table and condition are pasted into the SQL as text; only values for ? marks go through
    // `binds`. An empty condition counts the whole table.
    h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), binds, &n);
    return n.toInt();
}

inline void login(testkit::Harness &h, const QString &user, const QString &statu, int unit)
{
    h.ctx.kul.USERNAME = user;
    h.ctx.kul.GIRISADI = user;
    h.ctx.kul.STATU = statu;
    h.ctx.kul.BIRKODU = unit;
    // The fixed time makes audit stamps predictable: tests expect 07/03/2011 in the log texts.
    h.ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(10, 15, 30)));
}

inline void university(testkit::Harness &h)
{
    addUnit(h, 1, QStringLiteral("TIP FAKÜLTESİ"));
    addUnit(h, 2, QStringLiteral("MÜHENDİSLİK FAKÜLTESİ"));
    addUnit(h, 5, QStringLiteral("FEN-EDEBİYAT FAKÜLTESİ"));
    addUnit(h, 12, QStringLiteral("MESLEK YÜKSEKOKULU"));
    addDepartment(h, 1, 1, QStringLiteral("TIP"), QStringLiteral("0101"));
    addDepartment(h, 2, 1, QStringLiteral("İNŞAAT MÜHENDİSLİĞİ"), QStringLiteral("0201"));
    addDepartment(h, 5, 1, QStringLiteral("MATEMATİK"), QStringLiteral("0501"));
    addDepartment(h, 5, 2, QStringLiteral("MATEMATİK (İÖ)"), QStringLiteral("0501"));
    addDepartment(h, 12, 3, QStringLiteral("BİLGİSAYAR PROGRAMCILIĞI"), QStringLiteral("0501"));
}

} // namespace kimlikfixture
