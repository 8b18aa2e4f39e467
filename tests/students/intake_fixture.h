/*
 * Prepares the database and input of an intake test and reads the results back. university and
 * login set up the tables and the user; placement builds one line, fileOf joins lines into the
 * bytes of a file, and entriesOf runs those bytes through the parser, so a test can take its input
 * at the line, file or entry stage. count and numbered then show what the tables hold.
 */
#pragma once
// Newly placed students for the intake tests: units 2 and 5 with departments that carry
// placement programme codes, placement-file lines built field by field, and counts.

#include "identitynumber.h"
#include "students/exchange/osym06.h"
#include "students/kimlik.h"
#include "testkit.h"
#include "textfile.h"

#include <QHash>
#include <QTest>

namespace intakefixture {

using namespace ogris;

inline db::Record rowOf(testkit::Harness &h, const char *table) { return db::Record(h.db->table(QString::fromLatin1(table))); }

inline void addUnit(testkit::Harness &h, int code, const QString &name)
{
    db::Record r = rowOf(h, "ogr.FAKULTE1");
    r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name);
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its next
    // statement still runs.
    QVERIFY(h.db->insert(r).ok());
}

// A department; `puantur` "5" is a special-talent department.
inline void addDepartment(testkit::Harness &h, int unit, int dept, const QString &name, const QString &oskodu,
                          const QString &puantur = QStringLiteral("1"))
{
    db::Record r = rowOf(h, "ogr.BOLUM1");
    // ESDBLKD pads both codes to two digits: unit 5, department 3 gives "0503".
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name)
        .set(QStringLiteral("ESDBLKD"), QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0')))
        .set(QStringLiteral("OSKODU"), oskodu).set(QStringLiteral("PUANTUR"), puantur);
    const db::Status st = h.db->insert(r);
    QVERIFY2(st.ok(), qPrintable(st.text));
}

// Units 2 and 5: 2/01 (programme 1020110), 2/02 (1020220), 5/01 (1050110), 5/03 special
// talent (1050330).
inline void university(testkit::Harness &h)
{
    addUnit(h, 2, QStringLiteral("MÜHENDİSLİK FAKÜLTESİ"));
    addUnit(h, 5, QStringLiteral("FEN-EDEBİYAT FAKÜLTESİ"));
    addDepartment(h, 2, 1, QStringLiteral("BİLGİSAYAR MÜHENDİSLİĞİ"), QStringLiteral("1020110"));
    addDepartment(h, 2, 2, QStringLiteral("ELEKTRİK MÜHENDİSLİĞİ"), QStringLiteral("1020220"));
    addDepartment(h, 5, 1, QStringLiteral("MATEMATİK"), QStringLiteral("1050110"));
    addDepartment(h, 5, 3, QStringLiteral("RESİM"), QStringLiteral("1050330"), QStringLiteral("5"));
}

// Writes to the context of the harness and to no table, so it can stand before or after
// university.
inline void login(testkit::Harness &h, int unit = 0, const QString &statu = QStringLiteral("01"))
{
    h.ctx.kul.USERNAME = QStringLiteral("KAYITCI");
    h.ctx.kul.GIRISADI = QStringLiteral("kayitci");
    h.ctx.kul.STATU = statu;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.scr.AKTYIL = 2011;
}

// One placed student of the file: identity number from `first9`, names, programme and
// placement score; `more` sets further fields.
inline QString placement(long long first9, const QString &first, const QString &last, const QString &programme,
                         const QString &score, const QHash<QString, QString> &more = {})
{
    QHash<QString, QString> v = {{QStringLiteral("TCKIMLIKNO"), identityNumberOf(first9)},
                                 {QStringLiteral("KADI"), first},
                                 {QStringLiteral("KSOY"), last},
                                 {QStringLiteral("KGBKD"), programme},
                                 {QStringLiteral("KYPUANI"), score}};
    // QHash::insert replaces the value of a key already there, so `more` can also override a
    // standard field, for instance KADI.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return students::osym06::record(v);
}

inline QByteArray fileOf(const QStringList &records, const char *end = "\r\n")
{
    QByteArray b;
    // The line end follows the last record too. Cp1254 takes one byte per character, so field
    // widths stay the same in the bytes.
    for (const QString &r : records)
        b += textfile::encodeCp1254(r) + end;
    return b;
}

inline QList<students::osym06::Entry> entriesOf(const QStringList &records)
{
    const students::osym06::Parsed p = students::osym06::parse(fileOf(records));
    // A parse error is printed as a warning and does not fail the test here; the caller gets
    // whatever entries the parser returned.
    if (!p.ok)
        qWarning("%s", qPrintable(p.error));
    return p.entries;
}

inline int count(testkit::Harness &h, const QString &table, const QString &where = {}, const QVariantList &binds = {})
{
    QVariant n;
    // Table and condition are pasted into the SQL, while the values of the ? marks come through
    // binds. If the query leaves n unset, toInt gives 0.
    h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), binds, &n);
    return n.toInt();
}

// The student numbers of a table's rows of a department, by sequence, with their first names.
inline QStringList numbered(testkit::Harness &h, const QString &table, int unit, int dept)
{
    QStringList out;
    db::Cursor cur = h.db->query(QStringLiteral("SELECT OGRNUM, KADI FROM %1 WHERE BIRKOD = ? AND BOLKOD = ? ORDER BY KAYYIL, SIRNUM").arg(table), {unit, dept});
    // The loop ends at the first status that is not ok, be it the end of the rows or an error.
    while (cur.next().ok())
        out << cur.value(0).toString().trimmed() + QLatin1Char(' ') + cur.value(1).toString().trimmed();
    return out;
}

} // namespace intakefixture
