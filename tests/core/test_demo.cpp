// The demo university of the first start: the operator can log in, the rows hang together.

#include "demo/demodata.h"
#include "kulgiris.h"
#include "passwords.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QString password;

    long long count(const QString &sql)
    {
        QVariant v;
        const db::Status st = h->db->scalar(sql, {}, &v);
        return st.ok() ? v.toLongLong() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        const db::Status st = demo::createDemoDatabase(*h->db, demo::Size::Small, &password);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

    void operatorLogsInWithTheGeneratedPassword()
    {
        QVERIFY(sifreuzunluk(password) && sifrekarakter(password) && sifreharfrakam(password));
        LoginCheck check(h->ctx);
        check.openTables = [] { return true; };
        QCOMPARE(check.accept(QString::fromLatin1(demo::OperatorName), password), LoginCheck::Outcome::Close);
        QVERIFY(check.result());
        QCOMPARE(h->ctx.kul.STATU, QStringLiteral("00"));
        // No password is stored in the clear.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KULLANICI12 WHERE SIFREADI NOT LIKE '$argon2id$%'")), 0LL);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.OGRKULLANICI1")) > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.OGRKULLANICI1 WHERE SIFREADI NOT LIKE '$argon2id$%'")), 0LL);
    }

    void rowsHangTogether()
    {
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1")) >= 200);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")) >= 1000);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER")), 0LL); // no box at every start
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSLIK")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KARALISTE1")) > 0);
        // Every student's department and every course row's term offer exist.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 k LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                      "WHERE b.BOLKOD IS NULL")), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 d LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD "
                                      "AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
                                      "WHERE o.DKOD IS NULL")), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE USRNAME IS NULL OR OTARIH IS NULL")), 0LL);
    }
};

QTEST_MAIN(TestDemo)
#include "test_demo.moc"
