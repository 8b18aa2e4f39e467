// The recruitment office's form and cover letter on the demo database: every selection
// prints pages, the province run holds every male student whose office is in a province
// row, and the preparatory-year students of a four-year and a two-year unit get the year
// table of their study rules.

#include "certificates/askerfrm.h"
#include "demo/newdatabase.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

class TestMilitaryDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        const db::Status st = h->db->scalar(sql, binds, &v);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return v;
    }

    report::Document build(const report::ReportDef &def, const report::Values &v)
    {
        db::Status st;
        report::Outcome outcome;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, &outcome);
        if (!st.ok() || outcome != report::Outcome::Built)
            qWarning("%s: %s", qPrintable(def.name), qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        h->ctx.kul.BIRKODU = 0;
        h->ctx.scr.AKTYIL = 2012;
    }

    // Each selection of both windows prints pages from the demo; the province run of every
    // province prints one page per male student whose office lies in a province row.
    void everySelection_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("graduates");
        QTest::newRow("number") << QString::fromUtf16(militaryByNumber) << QStringLiteral("number") << false;
        QTest::newRow("department") << QString::fromUtf16(militaryByDepartment) << QStringLiteral("department") << false;
        QTest::newRow("department, graduates") << QString::fromUtf16(militaryByDepartment) << QStringLiteral("graduate department") << true;
        QTest::newRow("birth year") << QString::fromUtf16(militaryByBirthYear) << QStringLiteral("year") << false;
        QTest::newRow("one province") << QString::fromUtf16(militaryByProvince) << QStringLiteral("province") << false;
        QTest::newRow("every province") << QString::fromUtf16(militaryByProvince) << QString() << false;
    }
    void everySelection()
    {
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(bool, graduates);
        // The values to type, read from the demo: its first male student with an office in a
        // province row, his department's code, his birth year and his office's province.
        db::Cursor cur = h->db->query(QStringLiteral(
            "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, b.ESDBLKD, k.DOGTAR, i.ILADI FROM ogr.KIMLIK1 k "
            "JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(k.ASKSUB, 1, 2) "
            "WHERE k.OGRCINS = 'E' ORDER BY k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM"));
        QVERIFY(cur.next().ok());
        const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        QString value;
        if (typed == u"number")
            value = n.text();
        else if (typed == u"department")
            value = cur.value(4).toString().trimmed().left(4);
        else if (typed == u"year")
            value = QString::number(cur.value(5).toDate().year());
        else if (typed == u"province")
            value = cur.value(6).toString().trimmed();
        else if (typed == u"graduate department")
            value = scalar(QStringLiteral("SELECT MIN(b.ESDBLKD) FROM ogr.MEZUNKIM1 m JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD "
                                          "AND b.BOLKOD = m.BOLKOD WHERE m.OGRCINS = 'E' AND m.BIRKOD > 1"))
                        .toString().trimmed().left(4);
        const bool everyProvince = choice == QStringView(militaryByProvince) && value.isEmpty();
        const int males = scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(k.ASKSUB, 1, 2) "
                                                "WHERE k.OGRCINS = 'E'")).toInt();
        for (const report::ReportDef &def : {askerFrmDef(), ustYaziDef()}) {
            QString c = choice;
            if (def.name == u"USTYAZI" && c == QStringView(militaryByProvince))
                c = QString::fromUtf16(militaryByProvinceLetter);
            const report::Values v{{QStringLiteral("SEC:SECIM"), c},       {QStringLiteral("SCR:BILGI"), value},
                                   {QStringLiteral("SCR:OGRSNF"), QString()}, {QStringLiteral("SCR:KAYYIL"), QString()},
                                   {QStringLiteral("MZAY"), graduates},     {QStringLiteral("SCR:SEC"), 2}};
            const report::Document doc = build(def, v);
            QVERIFY2(doc.pageCount() > 0, qPrintable(def.name + QLatin1Char(' ') + value));
            if (everyProvince)
                QCOMPARE(doc.pageCount(), males);
            if (def.name == u"ASKERFRM" && typed == u"number")
                QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{n.text()});
        }
    }

    // Preparatory-year male students of a four-year faculty and of the two-year school: the
    // study lengths with "1+" and the year table's classes from "H".
    void preparatoryYear_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("four-year faculty") << 4;
        QTest::newRow("two-year school") << 2;
    }
    void preparatoryYear()
    {
        QFETCH(int, length);
        db::Cursor cur = h->db->query(QStringLiteral(
            "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, f.SURE, f.ASURE FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD "
            "AND b.BOLKOD = k.BOLKOD JOIN ogr.FAKULTE1 f ON f.BIRKODU = k.BIRKOD JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(k.ASKSUB, 1, 2) "
            "WHERE k.OGRCINS = 'E' AND k.HAZIRLIK = 'H' AND f.SURE = ? AND k.KAYYIL < 2012 ORDER BY k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM"),
            {length});
        QVERIFY(cur.next().ok());
        const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        const report::Values v{{QStringLiteral("SEC:SECIM"), QString::fromUtf16(militaryByNumber)}, {QStringLiteral("SCR:BILGI"), n.text()},
                               {QStringLiteral("SCR:SEC"), 2}};
        const report::Document doc = build(askerFrmDef(), v);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:NORMALSURE")), QStringList{QStringLiteral("1+%1").arg(length)});
        QCOMPARE(doc.texts(QStringLiteral("RPT:AZAMISURE")), QStringList{QStringLiteral("1+") + cur.value(5).toString()});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF1")), QStringList{QStringLiteral("H")});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SINIF2")), QStringList{QStringLiteral("1")});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YIL1")), QStringList{QString::number(n.KAYYIL)});
        // The letter for the same student names his class.
        const report::Document letter = build(ustYaziDef(), v);
        QCOMPARE(letter.pageCount(), 1);
    }
};

QTEST_MAIN(TestMilitaryDemo)
#include "test_military_demo.moc"
