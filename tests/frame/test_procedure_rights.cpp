// The registry with every module of the program registered: each procedure that can run
// has a way in (a menu item or a window declared to open it), and a procedure without
// one is refused to everyone, the operator included.

#include "menurights.h"
#include "procedures.h"
#include "allmodules.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestProcedureRights : public QObject {
    Q_OBJECT
    Context ctx;
    Recorder rec;

private Q_SLOTS:
    void initTestCase()
    {
        Context::install(&ctx);
        Interaction::install(&rec);
        // As the program registers them at start-up.
        registerAllModules();
        ctx.kul.GIRISADI = ctx.kul.USERNAME = QStringLiteral("OPER");
        ctx.kul.STATU = QStringLiteral("00");
        MenuRights::resetSession(ctx);
    }
    void cleanupTestCase()
    {
        Interaction::install(nullptr);
        Context::install(nullptr);
    }

    void everyProcedureHasAWayIn()
    {
        QStringList without;
        for (const QString &name : procedures().names())
            if (procedures().isAvailable(name) && itemsCalling(name).isEmpty() && MenuRights::callersOf(name).isEmpty())
                without << name;
        QVERIFY2(without.isEmpty(), qPrintable(without.join(u' ')));
        QCOMPARE(MenuRights::callersOf(QStringLiteral("DERSLIKDOKUM")), QStringList{QStringLiteral("YENI")});
    }

    void undeclaredProcedureIsRefused()
    {
        int runs = 0;
        procedures().add(QStringLiteral("GIZLIPENCERE"), QStringLiteral("Gizli"), [&](Context &, const QVariantList &) { ++runs; });
        QVERIFY(!procedures().call(QStringLiteral("GIZLIPENCERE")));
        QCOMPARE(runs, 0);
        QCOMPARE(rec.texts(), QStringList{notAllowedNotice()});
        // Declared as opened by a window the operator reaches, it runs.
        MenuRights::addCaller(QStringLiteral("GIZLIPENCERE"), QStringLiteral("YENI"));
        rec.clear();
        QVERIFY(procedures().call(QStringLiteral("GIZLIPENCERE")));
        QCOMPARE(runs, 1);
        QVERIFY(rec.texts().isEmpty());
    }
};

QTEST_MAIN(TestProcedureRights)
#include "test_procedure_rights.moc"
