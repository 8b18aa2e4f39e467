// The graduation move window: its refusals, forward and back of an ordinary and a medical
// student with what the status line says, the cuts question declined, an injected
// failure leaving both sides as they were.

#include "../students/test_kimlik_fixture.h"
#include "graduation/mezisl.h"
#include "testkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace kimlikfixture;

namespace {

// Drives the graduation move window with button presses and then counts the rows on the student
// side and the graduate side. init() sets up one ordinary and one medical student for each test,
// and run() opens the window, makes the presses and hands back what the window showed. The tests
// check the row counts beside the status texts, since a message alone does not prove that a move
// happened or was undone.
const QString ordinary = QStringLiteral("20090201001");
const QString medical = QStringLiteral("20090101001");
// binds() gives its values in this order. A placeholder put before this condition, as in
// cutsDeclined(), needs its value in front of them.
const QString whereNumber = QStringLiteral("KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");

QVariantList binds(const QString &number) { return StudentNumber::parse(number)->binds(); }

// Adds one committee grade, with the phase stored in DONEM. A failed check returns from this
// helper only, so the calling test runs on without the row.
void addCommittee(Harness &h, const QString &number, int phase, int komno, const QString &grade)
{
    db::Record r = rowOf(h, "ogr.KOMNOT1");
    StudentNumber::parse(number)->into(r);
    r.set(QStringLiteral("AKTYIL"), 2010).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), komno)
        .set(QStringLiteral("NUMBASNOT"), grade).set(QStringLiteral("USERNAME"), QStringLiteral("HOCA"));
    QVERIFY(h.db->insert(r).ok());
}

void addMedicalCourse(Harness &h, const QString &number, int phase, int dkod, const QString &grade)
{
    db::Record r = rowOf(h, "ogr.KOMDNOT1");
    StudentNumber::parse(number)->into(r);
    r.set(QStringLiteral("AKTYIL"), 2010).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DBIRKOD"), 1)
        .set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), dkod).set(QStringLiteral("NUMBASNOT"), grade);
    QVERIFY(h.db->insert(r).ok());
}

} // namespace

// Each test starts from the rows and the login made in init(), so it may move students or change
// the user without putting them back.
class TestMezisl : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Rows of a number in pairs of tables, student side then graduate side.
    QList<int> where(const QString &number, const QStringList &tables)
    {
        QList<int> out;
        for (const QString &t : tables)
            out << count(*h, t, whereNumber, binds(number));
        return out;
    }
    // Identity and course rows of the student side, then the same for the graduate side. Before
    // any move this is {1, 2, 0, 0}.
    QList<int> ordinaryRows()
    {
        return where(ordinary, {QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.MEZUNKIM1"),
                                QStringLiteral("ogr.MEZUNNOT1")});
    }
    // Four tables of the student side, then four of the graduate side. Before any move this is {1,
    // 2, 1, 1, 0, 0, 0, 0}.
    QList<int> medicalRows()
    {
        return where(medical, {QStringLiteral("ogr.KIMLIK1"), QStringLiteral("ogr.KOMNOT1"), QStringLiteral("ogr.KOMDNOT1"),
                               QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("ogr.MKOMNOT1"),
                               QStringLiteral("ogr.MKOMDNOT1"), QStringLiteral("ogr.MEZUNNOT1")});
    }

    struct Press {
        QString number;
        QString button; // BKABUL or GERI
    };
    struct Seen {
        QStringList status;  // the status line after each press
        QString name;        // the name beside the number after the last press
        int bar = -1;
        bool forwardEnabled = false, backEnabled = false;
        bool open = false;   // the window was still open after the presses
    };
    // Opens the window through the registry's procedure and makes the presses.
    Seen run(const QList<Press> &presses)
    {
        Seen seen;
        // The handler plays the user once the window is up. It holds references to locals of this
        // call, so open the window only through run(), which installs a new handler each time.
        h->ui.handlers[QStringLiteral("MEZUNAKTARSCR")] = [&](QDialog *w) {
            // Read before the first press, so this is the state the window opens with.
            seen.forwardEnabled = find<QPushButton>(w, QStringLiteral("BKABUL"))->isEnabled();
            seen.backEnabled = find<QPushButton>(w, QStringLiteral("GERI"))->isEnabled();
            for (const Press &p : presses) {
                retype(w, QStringLiteral("OGRNUM"), p.number);
                click(w, p.button);
                seen.status << find<QLabel>(w, QStringLiteral("DURUM"))->text();
            }
            seen.name = find<QLabel>(w, QStringLiteral("ADSOY"))->text();
            // The bar starts again for each move: going over and coming back with two courses
            // leaves 1 + 2*2 = 5, not 10.
            seen.bar = find<QProgressBar>(w, QStringLiteral("PB"))->value();
            seen.open = w->isVisible();
            return int(QDialog::Rejected);
        };
        graduation::MEZISL(h->ctx);
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        // The last argument decides whether the student may move: M here and S in
        // equivalentUnitReaches() go over, K in notLeaving() stays.
        addStudent(*h, ordinary, QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("M"));
        // The number packs unit, department and course: 201101 is unit 2, department 1, course
        // 101, which the queries below find as DKOD = 101.
        addCourse(*h, ordinary, 201101, 2009, 1);
        addCourse(*h, ordinary, 201102, 2009, 2);
        addStudent(*h, medical, QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"), QStringLiteral("M"));
        addCommittee(*h, medical, 1, 1, QStringLiteral("80"));
        addCommittee(*h, medical, 1, 2, QStringLiteral("70"));
        addMedicalCourse(*h, medical, 1, 101, QStringLiteral("75"));
        addCourse(*h, medical, 101101, 2009, 1);
        // This user reaches the units of both students, 1 and 2; a test that needs a refusal sets
        // BIRKODU itself.
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 0);
    }
    void cleanup() { h.reset(); }

    void readOnlyStatusesDisableBoth()
    {
        for (const char *statu : {"99", "44", "45", "88", "77", "78"}) {
            h->ctx.kul.STATU = QString::fromLatin1(statu);
            const Seen s = run({});
            QVERIFY2(!s.forwardEnabled && !s.backEnabled, statu);
        }
        // With this status both buttons work, which shows that the disabling above comes from
        // STATU and not from the rest of the setup.
        h->ctx.kul.STATU = QStringLiteral("01");
        const Seen s = run({});
        QVERIFY(s.forwardEnabled && s.backEnabled);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("status");
        QTest::newRow("short number forward") << "2009020100" << "BKABUL" << 0 << graduation::wrongNumberText;
        QTest::newRow("short number back") << "2009020100" << "GERI" << 0 << graduation::wrongNumberText;
        QTest::newRow("other unit forward") << ordinary << "BKABUL" << 5 << graduation::noAccessText;
        QTest::newRow("other unit back") << ordinary << "GERI" << 5 << graduation::noAccessText;
    }
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, button);
        QFETCH(int, unit);
        h->ctx.kul.BIRKODU = unit;
        const Seen s = run({{number, button}});
        // value(0) gives an empty text if no press was recorded, so the test then fails on the
        // comparison instead of stopping on a bad index.
        QTEST(s.status.value(0), "status");
        QCOMPARE(ordinaryRows(), (QList<int>{1, 2, 0, 0}));
    }

    // A user of unit 5 reaches a department whose equivalence code begins with 05.
    void equivalentUnitReaches()
    {
        // The number itself says unit 12, department 3, so only the equivalence code can let a
        // user of unit 5 in.
        addStudent(*h, QStringLiteral("20091203001"), QStringLiteral("CAN"), QStringLiteral("ŞEN"), QStringLiteral("S"));
        h->ctx.kul.BIRKODU = 5;
        const Seen s = run({{QStringLiteral("20091203001"), QStringLiteral("BKABUL")}});
        QVERIFY2(s.status.value(0).contains(QStringLiteral("aktarıldı")), qPrintable(s.status.value(0)));
        QCOMPARE(count(*h, QStringLiteral("ogr.MEZUNKIM1")), 1);
    }

    void ordinaryForwardAndBack()
    {
        // All three presses happen in one window: over, over again with nothing left to move, and
        // back.
        const Seen s = run({{ordinary, QStringLiteral("BKABUL")}, {ordinary, QStringLiteral("BKABUL")}, {ordinary, QStringLiteral("GERI")}});
        QVERIFY(s.open);
        const QString forward = s.status.value(0);
        QVERIFY2(forward.contains(QStringLiteral("DNOTFILE DAN BİLGİLER SİLİNDİ VE MEZUN KISMINA İŞLENDİ...")), qPrintable(forward));
        QVERIFY2(forward.contains(QStringLiteral("2 satır aktarıldı")), qPrintable(forward));
        // The same number again: nothing at the source any more.
        QVERIFY2(!s.status.value(1).contains(QStringLiteral("DNOTFILE")), qPrintable(s.status.value(1)));
        QVERIFY2(s.status.value(1).contains(QStringLiteral("öğrenci yok")), qPrintable(s.status.value(1)));
        const QString back = s.status.value(2);
        QVERIFY2(back.contains(QStringLiteral("İŞLEM TAMAMLANDI...")), qPrintable(back));
        QVERIFY2(back.contains(QStringLiteral("2 satır geri alındı")), qPrintable(back));
        // One step for the identity row, two per course row.
        QCOMPARE(s.bar, 5);
        QCOMPARE(ordinaryRows(), (QList<int>{1, 2, 0, 0}));
        // The name is read from the student tables before each move: the graduate of the
        // last press showed none.
        QCOMPARE(s.name, QStringLiteral("????"));
        // Both directions stamp the rows with the window's audit paths.
        QVariant log;
        // The course has gone both ways by now, so LOG holds the stamp of the way back.
        h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.DERSALMA1 WHERE ") + whereNumber + QStringLiteral(" AND DKOD = 101"), binds(ordinary), &log);
        QCOMPARE(log.toString(), QStringLiteral("ALI&07/03/2011&MEZISL(KAYSIL1)"));
        QCOMPARE(run({{ordinary, QStringLiteral("BKABUL")}}).name, QStringLiteral("AHMET YILMAZ"));
    }

    void medicalForwardAndBack()
    {
        Seen s = run({{medical, QStringLiteral("BKABUL")}});
        // The three moved rows are two committee grades and one medical course grade. The single
        // DERSALMA1 row stays behind, and MEZUNNOT1 gets nothing.
        QCOMPARE(medicalRows(), (QList<int>{0, 0, 0, 1, 1, 2, 1, 0}));
        const QString forward = s.status.value(0);
        QVERIFY2(forward.contains(QStringLiteral("3 satır aktarıldı")), qPrintable(forward));
        QVERIFY2(forward.contains(QStringLiteral("1 ders satırı (DERSALMA1) öğrenci dosyasında kaldı")), qPrintable(forward));
        QVERIFY2(!forward.contains(QStringLiteral("DNOTFILE")), qPrintable(forward));
        // This is a second window, so the way back has to work from the tables alone.
        s = run({{medical, QStringLiteral("GERI")}});
        QVERIFY2(s.status.value(0).contains(QStringLiteral("İŞLEM TAMAMLANDI...")), qPrintable(s.status.value(0)));
        QCOMPARE(medicalRows(), (QList<int>{1, 2, 1, 1, 0, 0, 0, 0}));
    }

    void notLeaving()
    {
        addStudent(*h, QStringLiteral("20090201002"), QStringLiteral("CAN"), QStringLiteral("ŞEN"), QStringLiteral("K"));
        const Seen s = run({{QStringLiteral("20090201002"), QStringLiteral("BKABUL")}});
        QVERIFY2(s.status.value(0).contains(QStringLiteral("aktarılmadı")), qPrintable(s.status.value(0)));
        QCOMPARE(count(*h, QStringLiteral("ogr.MEZUNKIM1")), 0);
    }

    void cutsDeclined()
    {
        // The address has 36 characters, more than the graduate side takes, so the window has to
        // ask before it cuts the text.
        h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET MEMADR1 = ? WHERE ") + whereNumber,
                    QVariantList{QStringLiteral("Cumhuriyet Mahallesi Atatürk Bulvarı")} + binds(ordinary));
        // Queued before the window opens, since the question comes up during the press; false
        // declines it.
        h->ui.answers << false;
        const Seen s = run({{ordinary, QStringLiteral("BKABUL")}});
        QCOMPARE(h->ui.shown.size(), 1);
        QVERIFY(h->ui.shown[0].text.contains(QStringLiteral("MEMADR1")));
        QVERIFY2(s.status.value(0).contains(QStringLiteral("Aktarma yapılmadı")), qPrintable(s.status.value(0)));
        QCOMPARE(ordinaryRows(), (QList<int>{1, 2, 0, 0}));
    }

    void injectedFailureLeavesBothSides()
    {
        db::Status st;
        // The trigger fails only course 102, so the identity row and course 101 may already be
        // written when the move breaks off. PostgreSQL needs a function for the trigger to call,
        // so that is created first.
        if (h->db->engine() == db::Engine::PostgreSQL) {
            st = h->db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject() RETURNS trigger LANGUAGE plpgsql AS "
                                            "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
            QVERIFY2(st.ok(), qPrintable(st.text));
            st = h->db->exec(QStringLiteral("CREATE TRIGGER inject BEFORE INSERT ON ogr.MEZUNNOT1 FOR EACH ROW WHEN (NEW.DKOD = 102) "
                                            "EXECUTE FUNCTION ogr.inject()"));
        } else {
            // SQLite takes the schema on the trigger's name and wants the table name without one.
            st = h->db->exec(QStringLiteral("CREATE TRIGGER ogr.inject BEFORE INSERT ON MEZUNNOT1 WHEN NEW.DKOD = 102 "
                                            "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
        }
        QVERIFY2(st.ok(), qPrintable(st.text));
        const Seen s = run({{ordinary, QStringLiteral("BKABUL")}});
        QVERIFY2(s.status.value(0).contains(QStringLiteral("MEZUNNOT1")), qPrintable(s.status.value(0)));
        QVERIFY2(s.status.value(0).contains(QStringLiteral("injected failure")), qPrintable(s.status.value(0)));
        QVERIFY(!s.status.value(0).contains(QStringLiteral("DNOTFILE")));
        // The move has to be undone as a whole: course 101 must neither stay on the graduate side
        // nor be missing from the student side.
        QCOMPARE(ordinaryRows(), (QList<int>{1, 2, 0, 0}));
    }
};

QTEST_MAIN(TestMezisl)
#include "test_mezisl.moc"
