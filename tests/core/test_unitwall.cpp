// The unit's wall on a small university: unit 5 keeps a department whose equivalence code
// has belonged to unit 8 since September 2010. Its students belong to unit 8; a graduate who
// left before that date stays with unit 5; a number of nobody goes by its department.

#include "keys/keys.h"
#include "keys/unitwall.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Checks that the typed-number check and the SQL condition for student lists draw the same wall
// between units. initTestCase fills one database held by the harness, and the data-driven tests
// only read those rows. Each test row first puts its unit into the shared context, then calls the
// code under test, so no row depends on the unit left by another.
class TestUnitWall : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Columns missing from the map are left unset. A failed check returns from this helper only,
    // but the recorded failure still makes Qt Test skip the test functions, because the helper
    // runs inside initTestCase.
    void row(const QString &table, const QVariantMap &values)
    {
        db::Record r(h->db->table(table));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // The number must be one that parse accepts, since its result is dereferenced at once. Without
    // a valid date MEZTAR stays unset, which is how the current students are stored.
    void person(const QString &table, const QString &number, const QDate &meztar = {})
    {
        db::Record r(h->db->table(table));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("ALİ")).set(QStringLiteral("OGRSOY"), QStringLiteral("YILMAZ"));
        if (meztar.isValid())
            r.set(QStringLiteral("MEZTAR"), meztar);
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        row(QStringLiteral("ogr.BOLUM1"), {{QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 1}, {QStringLiteral("ESDBLKD"), QStringLiteral("0501")}});
        // Department 2 is the divided one: its number says unit 5 while its code 0801 leads to
        // unit 8. Department 1, with code 0501, is the control where both agree.
        row(QStringLiteral("ogr.BOLUM1"), {{QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 2}, {QStringLiteral("ESDBLKD"), QStringLiteral("0801")}});
        row(QStringLiteral("ogr.ESDBOL2"), {{QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 2}, {QStringLiteral("UYGTAR"), QDate(2010, 9, 1)}});
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20110502001"));
        person(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20110501001"));
        // The two graduates share department 2 and differ in leaving on either side of 1 September
        // 2010: 30 June 2009 keeps unit 5, 30 June 2011 gives unit 8. The entry year does not
        // decide, as both entered before that date.
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20050502001"), QDate(2009, 6, 30));
        person(QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20060502002"), QDate(2011, 6, 30));
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("student, unit of the code") << "20110502001" << 8 << true;
        QTest::newRow("student, unit of the number") << "20110502001" << 5 << false;
        QTest::newRow("student of unit 5") << "20110501001" << 5 << true;
        QTest::newRow("student of unit 5, unit 8") << "20110501001" << 8 << false;
        QTest::newRow("graduate before the code, own unit") << "20050502001" << 5 << true;
        QTest::newRow("graduate before the code, code's unit") << "20050502001" << 8 << false;
        QTest::newRow("graduate after the code") << "20060502002" << 8 << true;
        QTest::newRow("graduate after the code, own unit") << "20060502002" << 5 << false;
        // Number 009 is in neither person table, so only department 05/02 can answer, and its code
        // gives unit 8.
        QTest::newRow("nobody, by department") << "20120502009" << 8 << true;
        QTest::newRow("nobody, other unit") << "20120502009" << 5 << false;
        // No department row exists for 09/09, so even the unit written in the number is refused.
        QTest::newRow("unknown department") << "20120909009" << 9 << false;
        QTest::newRow("unit 0 reaches all") << "20050502001" << 0 << true;
        // Seven digits make no student number; the expected true lets the input pass here.
        QTest::newRow("no number: left to its own check") << "2011050" << 5 << true;
    }
    void typedNumbers()
    {
        QFETCH(QString, number);
        QFETCH(int, unit);
        QFETCH(bool, reaches);
        h->ctx.kul.BIRKODU = unit;
        QCOMPARE(reachesTypedNumber(h->ctx, number), reaches);
    }

    // The same rule in SQL, for a list of students: unit 8 lists its student of unit 5's
    // department, unit 5 only its own.
    void listedStudents_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("unit 8") << 8 << QStringList{QStringLiteral("20110502001")};
        QTest::newRow("unit 5") << 5 << QStringList{QStringLiteral("20110501001")};
        // Graduates are absent even for unit 0, because the query reads only KIMLIK1. The order
        // follows BOLKOD, so department 1 comes first.
        QTest::newRow("unit 0") << 0 << QStringList{QStringLiteral("20110501001"), QStringLiteral("20110502001")};
    }
    void listedStudents()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, listed);
        h->ctx.kul.BIRKODU = unit;
        QVariantList binds;
        // The condition refers to BOLUM1 by the alias b used in the query below, and its bind
        // values must be collected before the query runs. An empty condition drops the WHERE
        // altogether.
        const QString wall = unitWallCondition(h->ctx, u"b", &binds);
        db::Cursor cur = h->db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b"
                                                     " ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD%1 ORDER BY k.BOLKOD")
                                          .arg(wall.isEmpty() ? QString() : QStringLiteral(" WHERE ") + wall),
                                      binds);
        QStringList out;
        db::Status st;
        while ((st = cur.next()).ok())
            out << StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        // The loop stops on any status that is not ok, so this tells the normal end of the rows
        // from a failed fetch.
        QCOMPARE(st.code, db::NoMoreRows);
        QCOMPARE(out, listed);
    }
};

QTEST_MAIN(TestUnitWall)
#include "test_unitwall.moc"
