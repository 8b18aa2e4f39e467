// The demo university of the first start: the operator and the reserved account can log
// in, the reserved account reaches what the frame keeps for the reserved names, the rows
// hang together.

#include "demo/demodata.h"
#include "demo/newdatabase.h"
#include "enrolment/dersnot.h"
#include "kulgiris.h"
#include "menutable.h"
#include "passwords.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QString password;
    QList<demo::Account> accounts;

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
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        // The operator, the reserved account, then the run passwords of the units' relative
        // grading and the unit user who runs it (and, on a server, the typed queries'
        // read-only login).
        QVERIFY(accounts.size() > 2);
        for (qsizetype i = 2; i < accounts.size(); ++i)
            QVERIFY2(accounts[i].readOnlyLogin || accounts[i].login.startsWith(QLatin1String("TSIFRE-")) || accounts[i].login == QLatin1String("BIRIM08"),
                     qPrintable(accounts[i].login));
        password = accounts[0].password;
    }

    // A run without a settings file prints the demo university's names: blank settings get
    // them, a deployment's own stay.
    void demoDocuments()
    {
        DocumentSettings blank;
        demo::fillDemoDocuments(&blank);
        QCOMPARE(blank.universityName, QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        QCOMPARE(blank.universityNameEnglish, QStringLiteral("BELORAN UNIVERSITY"));
        QCOMPARE(blank.universityCity, QStringLiteral("BELORAN"));
        QVERIFY(blank.rectorName.startsWith(QStringLiteral("Prof. Dr. ")));
        QVERIFY(!blank.headOfStudentAffairs.isEmpty());
        DocumentSettings own;
        own.rectorName = QStringLiteral("Prof. Dr. Başka REKTÖR");
        own.universityName = QStringLiteral("ÇAMLIK ÜNİVERSİTESİ");
        demo::fillDemoDocuments(&own);
        QCOMPARE(own.rectorName, QStringLiteral("Prof. Dr. Başka REKTÖR"));
        QCOMPARE(own.universityName, QStringLiteral("ÇAMLIK ÜNİVERSİTESİ"));
        QCOMPARE(own.universityCity, QStringLiteral("BELORAN"));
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

    // The reserved account "Q" is an operator too, and reaches in addition the items the
    // frame keeps for the reserved login names.
    void reservedAccountReachesTheReservedItems()
    {
        QCOMPARE(accounts[0].login, QStringLiteral("OPERATOR"));
        QCOMPARE(accounts[1].login, QStringLiteral("Q"));
        const QString q = accounts[1].password;
        QVERIFY(sifreuzunluk(q) && sifrekarakter(q) && sifreharfrakam(q));
        QVERIFY(q != password);
        LoginCheck check(h->ctx);
        check.openTables = [] { return true; };
        QCOMPARE(check.accept(QStringLiteral("Q"), q), LoginCheck::Outcome::Close);
        QVERIFY(check.result());
        QCOMPARE(h->ctx.kul.STATU, QStringLiteral("00"));
        QCOMPARE(h->ctx.kul.USERNAME, QStringLiteral("Q"));

        installProgramMenu();
        const MenuRights reserved(FrameLogin::of(h->ctx));
        FrameLogin op = FrameLogin::of(h->ctx);
        op.loginName = op.userName = QStringLiteral("OPERATOR");
        const MenuRights operatorRights(op);
        for (const QString &item : operatorRights.reachableItems())
            QVERIFY2(reserved.reachable(item), qPrintable(item));
        // "Bölümler", "Bağıl Değerlendir", "YZK" and the version menu.
        for (const char *item : {"ESDBOL", "BBAGDEG", "YZK", "KELVO"}) {
            QVERIFY2(reserved.reachable(QLatin1String(item)), item);
            QVERIFY2(!operatorRights.reachable(QLatin1String(item)), item);
        }
        // The course-and-grade window's add, change and delete, and mark entry.
        QVERIFY(enrolment::dersnotAccess(h->ctx).rowButtons);
        QVERIFY(enrolment::mayTypeMarks(h->ctx));
        Context asOperator;
        asOperator.kul = h->ctx.kul;
        asOperator.kul.GIRISADI = asOperator.kul.USERNAME = QStringLiteral("OPERATOR");
        QVERIFY(!enrolment::dersnotAccess(asOperator).rowButtons);
    }

    void rowsHangTogether()
    {
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1")) >= 200);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")) >= 1000);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER")), 0LL); // no box at every start
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSLIK")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KARALISTE1")) > 0);
        // Transfer arrivals in the counting year of the working year 2012.
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KAYITISLEM1 WHERE ISLNED IN ('K03', 'K04') "
                                     "AND ISLTAR >= '2011-11-01' AND ISLTAR <= '2012-10-31'")) > 0);
        // Every student's department and every course row's term offer exist.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 k LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                      "WHERE b.BOLKOD IS NULL")), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 d LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD "
                                      "AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
                                      "WHERE o.DKOD IS NULL")), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE USRNAME IS NULL OR OTARIH IS NULL")), 0LL);
        // Make-up and single-course marks still to be evaluated (no result row yet), and the
        // frozen terms of the student of article 44.
        const QString sameRow = QStringLiteral(" x WHERE x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD AND x.SIRNUM = d.SIRNUM "
                                               "AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD AND x.DKOD = d.DKOD AND x.AKTYIL = d.AKTYIL "
                                               "AND x.DONEM = d.DONEM)");
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 d WHERE d.CHAYILSONU NOT IN ('', '0') "
                                     "AND NOT EXISTS (SELECT 1 FROM ogr.butnot") + sameRow) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 d WHERE d.TEKNOT NOT IN ('', '0') "
                                     "AND NOT EXISTS (SELECT 1 FROM ogr.teknot") + sameRow) > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KAYITISLEM1 o JOIN ogr.KIMLIK1 k ON k.KAYYIL = o.KAYYIL AND k.BIRKOD = o.BIRKOD "
                                      "AND k.BOLKOD = o.BOLKOD AND k.SIRNUM = o.SIRNUM WHERE k.KAYSEK = '8' AND k.SIRNUM = 901 "
                                      "AND o.ISLTIP = 'DONDURMA'")), 2LL);
    }
};

QTEST_MAIN(TestDemo)
#include "test_demo.moc"
