// The medical hub: each button opens its window through the registry and the hub waits
// for the next; every window it opens is declared as opened by the hub (so the rights
// check lets a user of the hub reach it); a read-only user reaches the committee grades
// but cannot save there.

#include "medical/medical.h"
#include "medfixture.h"
#include "menurights.h"
#include "procedures.h"

#include <QPushButton>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// The tests play the user through handlers stored in h->ui.handlers under a window's name; each
// one gets the dialog, clicks in it and returns the result. A window opened by a click is handled
// inside that click, so handlers, stubs and rights checks must be in place before the hub is
// called. The harness and its context are new for each test, while the procedure registry outlives
// them.
class TestMedhub : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Registering again for each test puts the real windows back after buttonsCallTheirWindows
        // has replaced them with stubs; readOnlyUserCannotSave needs the real KOMNOT.
        medical::registerModules();
    }
    void cleanup()
    {
        // The rights check belongs to the registry, not to the harness, so resetting h would leave
        // the refusal of KOMSIN in force for the next test.
        procedures().setRightsCheck({});
        h.reset();
    }

    void buttonsCallTheirWindows()
    {
        QStringList called;
        for (const medical::HubButton &b : medical::hubButtons()) {
            const QString name = b.procedure;
            // The name is captured by value because the stub runs long after this loop has ended;
            // the list is captured by reference so that all stubs record into one call order.
            procedures().add(name, b.text, [&called, name](Context &, const QVariantList &) { called << name; });
        }
        QStringList buttons;
        h->ui.handlers[QStringLiteral("OGRISLEM")] = [&](QDialog *d) {
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->objectName() != u"CIKIS") {
                    buttons << b->objectName() + QLatin1Char(':') + b->text();
                    b->click();
                }
            // CIKIS is left out of the loop and clicked last, since it ends the hub.
            click(d, QStringLiteral("CIKIS"));
            return d->result();
        };
        procedures().call(h->ctx, QStringLiteral("TOISLEM"));
        QCOMPARE(buttons, (QStringList{QStringLiteral("KBUTTON:Kayıt İşlemleri"), QStringLiteral("OBUTTON:Kimlik Bilgileri"),
                                       QStringLiteral("SBUTTON:Sınıf Listeleri Girişi"), QStringLiteral("KOMBUTTON:Komite Ders İşlemleri"),
                                       QStringLiteral("KOMSBUTTON:Komite Sınav Sonuçları"), QStringLiteral("KOMDBUTTON:Komite Dışı Ders İşlemleri"),
                                       QStringLiteral("KOMDSBUTTON:Komite Dışı Sınav Sonuçları")}));
        // Same order as the buttons above: the third button, SBUTTON, must have called SLISTE.
        QCOMPARE(called, (QStringList{QStringLiteral("kislem"), QStringLiteral("KIMLIKANA"), QStringLiteral("SLISTE"), QStringLiteral("KOMNOT"),
                                      QStringLiteral("KOMSIN"), QStringLiteral("KOMDNOT"), QStringLiteral("KOMDSIN")}));
        for (const QString &p : called)
            QVERIFY2(MenuRights::callersOf(p).contains(QStringLiteral("TOISLEM")), qPrintable(p));
        QVERIFY(MenuRights::callersOf(QStringLiteral("STAJLST")).contains(QStringLiteral("STAJ")));
    }

    // The registry still asks the rights of each window the hub opens.
    void refusedWindowStaysShut()
    {
        QStringList called;
        procedures().add(QStringLiteral("KOMSIN"), QStringLiteral("x"), [&](Context &, const QVariantList &) { called << QStringLiteral("KOMSIN"); });
        procedures().setRightsCheck([](const Context &, const QString &p) { return p != u"KOMSIN"; });
        h->ui.handlers[QStringLiteral("OGRISLEM")] = [&](QDialog *d) {
            click(d, QStringLiteral("KOMSBUTTON"));
            click(d, QStringLiteral("CIKIS"));
            return d->result();
        };
        medical::TOISLEM(h->ctx);
        QVERIFY(called.isEmpty());
        // Exactly one notice: the refusal is shown once, and the hub still takes the CIKIS click
        // after it.
        QCOMPARE(h->ui.texts(), QStringList{notAllowedNotice()});
    }

    void readOnlyUserCannotSave()
    {
        h->ctx.kul.STATU = QStringLiteral("99");
        // Starts as true so that the test fails if KNOTEKRAN never opens.
        bool saveEnabled = true;
        h->ui.handlers[QStringLiteral("OGRISLEM")] = [&](QDialog *d) {
            click(d, QStringLiteral("KOMBUTTON"));
            click(d, QStringLiteral("CIKIS"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("KNOTIZLE")] = [&](QDialog *d) {
            click(d, QStringLiteral("EKLE"));
            return 0;
        };
        h->ui.handlers[QStringLiteral("KNOTEKRAN")] = [&](QDialog *d) {
            saveEnabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        medical::TOISLEM(h->ctx);
        QVERIFY(!saveEnabled);
        QVERIFY(h->ui.unhandled.isEmpty());
    }
};

QTEST_MAIN(TestMedhub)
#include "test_medhub.moc"
