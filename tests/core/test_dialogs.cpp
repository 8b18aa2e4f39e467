// Message boxes and standard dialogs as the user sees them: Qt's own Turkish texts on
// standard buttons, the program's caption on every box that has none of its own, the
// driver's words in the body of a failure message, never in its caption; and the fixed
// application clock the tests run on.

#include "db/status.h"
#include "interaction.h"
#include "testkit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ogris;

namespace {

// Shows a box through the widget service and answers its caption and text, closing it
// as soon as it is open.
QPair<QString, QString> shownBox(const std::function<void()> &show)
{
    QPair<QString, QString> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = {box->windowTitle(), box->text()};
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    show();
    return seen;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(loadStandardTranslations()); }

    void standardButtonsSpeakTurkish()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Kapat"));
    }

    void boxesCarryTheProgramCaption()
    {
        WidgetInteraction w;
        QCOMPARE(shownBox([&] { w.message(QStringLiteral("Kayıt Bulunamadı"), {}); }),
                 qMakePair(QStringLiteral("TALVERA SİSTEMİ 2.0"), QStringLiteral("Kayıt Bulunamadı")));
        QCOMPARE(shownBox([&] { w.message(QStringLiteral("x"), QStringLiteral("Şifre")); }).first, QStringLiteral("Şifre"));
        QCOMPARE(shownBox([&] { w.question(QStringLiteral("Silinsin mi?"), {}); }).first, QStringLiteral("TALVERA SİSTEMİ 2.0"));
        QCOMPARE(shownBox([&] { w.questionNoDefault(QStringLiteral("Silinsin mi?"), {}); }).first, QStringLiteral("TALVERA SİSTEMİ 2.0"));
    }

    void failureText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("body");
        QTest::newRow("own text and driver") << "KIMLFILE...90" << 90 << "unterminated quoted string at or near \"'AB\""
                                             << "KIMLFILE...90\n\nunterminated quoted string at or near \"'AB\"";
        QTest::newRow("own text only") << "DnotFILE...2" << 2 << "" << "DnotFILE...2";
        QTest::newRow("driver only") << "" << 90 << " database is locked \n" << "database is locked";
        QTest::newRow("neither") << "" << 90 << "" << "90 Hatası..";
        // PostgreSQL's driver names its prepared statements; the name tells a clerk nothing.
        QTest::newRow("statement quoted") << "KIMLFILE...90" << 90
                                          << "ERROR:  invalid input syntax for type integer: \"x\"\nLINE 1: EXECUTE qpsqlpstmt_2a ('x')\n"
                                             "                              ^\n(22P02)"
                                          << "KIMLFILE...90\n\nERROR:  invalid input syntax for type integer: \"x\"\n(22P02)";
        QTest::newRow("statement named") << "" << 90 << "ERROR:  prepared statement \"qpsqlpstmt_1\" does not exist\n(26000)"
                                         << "ERROR:  prepared statement does not exist\n(26000)";
    }
    void failureText()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, driver);
        QFETCH(QString, body);
        const db::Status st = db::Status::error(code, driver);
        QCOMPARE(ogris::failureText(text, st), body);
        testkit::Recorder rec;
        Interaction::install(&rec);
        showFailure(text, st);
        Interaction::install(nullptr);
        QCOMPARE(rec.shown.size(), 1);
        QCOMPARE(rec.shown[0].text, body);
        QVERIFY(rec.shown[0].caption.isEmpty()); // the program's caption
    }

    // The test kit's clock stands still; the server's time set on it is what it shows.
    void fixedClock()
    {
        testkit::Harness h(false);
        AppClock &clock = h.ctx.clock;
        QVERIFY(clock.isFixed());
        QCOMPARE(clock.now(), testkit::fixedMachineTime());
        const QDateTime server(QDate(2012, 9, 17), QTime(10, 15, 30));
        clock.setNow(server);
        QCOMPARE(clock.now(), server);
        QCOMPARE(clock.msecsSinceEpoch(), server.toMSecsSinceEpoch());
        QCOMPARE(clock.today(), QDate(2012, 9, 17));
        QCOMPARE(clock.offsetSeconds(), testkit::fixedMachineTime().secsTo(server));
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
