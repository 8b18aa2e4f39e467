// Numbering and marking of a department's diplomas: the serials in the run's order with
// and without a year, graduates with records skipped, the count-up, the refusals that
// write nothing (a serial of other characters, a serial held by another record), a failing
// add that rolls everything back, a second workstation holding the table; marking the
// preview's graduates or the selection's unprinted records, a declined question.

#include "diplomafixture.h"
#include "graduation/dipdok.h"
#include "graduation/diplomanumbering.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using diptest::DiplomaFixture;

namespace {

const QString N1 = QStringLiteral("20080301001"), N2 = QStringLiteral("20080301002"), N3 = QStringLiteral("20070301003"),
              N4 = QStringLiteral("20080301004"), N5 = QStringLiteral("20080301005"), N6 = QStringLiteral("20080312006");

DiplomaSelection department(int month = 0, int year = 0)
{
    DiplomaSelection s;
    s.DT = QStringLiteral("2");
    s.BOLUM = QStringLiteral("0301 Bölüm 31");
    s.MEZAY = month;
    s.MEZYIL = year;
    return s;
}

} // namespace

class TestDiplomaNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    QStringList records()
    {
        QStringList out;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT OGRNO, SERINO, DFLAG FROM ogr.DIPLOMA1 ORDER BY OGRNO"));
        while (cur.next().ok())
            out << cur.value(0).toString().trimmed() + QLatin1Char('=') + cur.value(1).toString().trimmed() + QLatin1Char('/')
                       + QString::number(cur.value(2).toInt());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h.reset(); // the old harness uninstalls its recorder when it ends
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.GIRISADI = QStringLiteral("memur");
        DiplomaFixture f(*h->db);
        f.department(3, 1, QStringLiteral("0301"));
        f.department(3, 12, QStringLiteral("0312"));
        auto person = [&](const QString &n, const QDate &d, const char *dipno, const QString &status = QStringLiteral("M"), int okulno = 0) {
            DiplomaFixture::Person p;
            p.dipno = QString::fromLatin1(dipno);
            p.status = status;
            p.okulno = okulno;
            f.person(n, d, p);
        };
        person(N1, QDate(2008, 6, 30), "D-3");
        person(N2, QDate(2008, 7, 15), "D-1");
        person(N3, QDate(2008, 6, 30), "D-2");
        person(N4, QDate(2008, 6, 30), "D-4", QStringLiteral("A")); // a leaver: never numbered
        person(N5, QDate(2009, 6, 30), "D-0");
        person(N6, QDate(2008, 6, 30), "D-5", QStringLiteral("M"), 15); // another department's code 15: not 01
        f.diploma(N3, QStringLiteral("90"), 0, QDate(2008, 6, 30));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    void numbering_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("next");
        const QString n3 = N3 + QStringLiteral("=90/0");
        QTest::newRow("no year: entry year, sequence")
            << 0 << 0 << QStringList{n3, N1 + "=0125/0", N2 + "=126/0", N5 + "=127/0"} << "128";
        QTest::newRow("2008: by diploma number") << 0 << 2008 << QStringList{n3, N1 + "=126/0", N2 + "=0125/0"} << "127";
        QTest::newRow("June 2008") << 6 << 2008 << QStringList{n3, N1 + "=0125/0"} << "126";
        QTest::newRow("a month without a year is not looked at")
            << 7 << 0 << QStringList{n3, N1 + "=0125/0", N2 + "=126/0", N5 + "=127/0"} << "128";
    }
    void numbering()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, given);
        const NumberingResult r = SIRANOVER(h->ctx, department(month, year), QStringLiteral("0125"));
        QVERIFY(r.ran);
        QStringList seen = records();
        std::sort(given.begin(), given.end());
        QCOMPARE(seen, given);
        QTEST(r.nextSerial, "next");
        QCOMPARE(h->ui.texts(), QStringList{numberedText});
        QCOMPARE(diptest::diplomaOf(*h->db, N1).text(QStringLiteral("LOG")), QStringLiteral("memur&07/03/2011&DIPDOK(SIRANOVER)"));
        QCOMPARE(diptest::diplomaOf(*h->db, N1).date(QStringLiteral("MEZTAR")), QDate(2008, 6, 30));

        // Again: everyone has a record; nothing is added, the serial stays, the message is shown.
        h->ui.clear();
        const NumberingResult again = SIRANOVER(h->ctx, department(month, year), r.nextSerial);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.nextSerial, r.nextSerial);
        QCOMPARE(records(), seen);
        QCOMPARE(h->ui.texts(), QStringList{numberedText});
    }

    // A graduate with a record is skipped however his number is written (an entry year
    // below 1000 has a leading zero in the number).
    void recordOfAnOddNumberSkipped()
    {
        const QString odd = QStringLiteral("09990301007");
        DiplomaFixture f(*h->db);
        DiplomaFixture::Person p;
        p.dipno = QStringLiteral("D-9");
        f.person(odd, QDate(2008, 6, 30), p);
        f.diploma(odd, QStringLiteral("80"), 0, QDate(2008, 6, 30));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const NumberingResult r = SIRANOVER(h->ctx, department(), QStringLiteral("0125"));
        QVERIFY(r.ran);
        QCOMPARE(r.numbered, (QStringList{N1, N2, N5}));
        QVERIFY(records().contains(odd + QStringLiteral("=80/0")));
    }

    // Refusals that write nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("held"); // a serial another record holds before the run
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "12A" << "" << serialDigitsText;
        QTest::newRow("sign") << "-5" << "" << serialDigitsText;
        QTest::newRow("a serial the run would give is held") << "0125" << "127" << serialHeldText(QStringLiteral("127"));
        QTest::newRow("the first serial is held") << "0125" << "0125" << serialHeldText(QStringLiteral("0125"));
    }
    void refusals()
    {
        QFETCH(QString, serial);
        QFETCH(QString, held);
        if (!held.isEmpty()) {
            DiplomaFixture f(*h->db);
            f.diploma(QStringLiteral("19990301001"), held, 1);
            QVERIFY(f.ok());
        }
        const QStringList before = records();
        const NumberingResult r = SIRANOVER(h->ctx, department(), serial);
        QVERIFY(!r.ran);
        QCOMPARE(r.nextSerial, serial);
        QCOMPARE(records(), before);
        QTEST(h->ui.texts().value(0), "message");
    }

    // Serials that only look like the run's (another length, other leading zeros) hold
    // none of its serials.
    void lookalikeSerialsAreNotHeld()
    {
        DiplomaFixture f(*h->db);
        int i = 0;
        for (const char *serial : {"125", "1260", "12", "0126", "1270"})
            f.diploma(QStringLiteral("1999030100%1").arg(++i), QLatin1String(serial), 1);
        QVERIFY(f.ok());
        const NumberingResult r = SIRANOVER(h->ctx, department(), QStringLiteral("0125"));
        QVERIFY(r.ran);
        QCOMPARE(r.numbered, (QStringList{N1, N2, N5}));
        QCOMPARE(r.nextSerial, QStringLiteral("128"));
    }

    // An add that fails rolls back the records added before it; the serial stays.
    void failingAddRollsBack()
    {
        const QString trigger = h->db->engine() == db::Engine::SQLite
                                    ? QStringLiteral("CREATE TRIGGER ogr.DIPFAIL BEFORE INSERT ON DIPLOMA1 WHEN NEW.OGRNO = '%1'"
                                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                          .arg(N2)
                                    : QString();
        if (trigger.isEmpty()) {
            QVERIFY(h->db->exec(QStringLiteral("CREATE FUNCTION ogr.dipfail() RETURNS trigger LANGUAGE plpgsql AS"
                                               " 'BEGIN IF NEW.ogrno = ''%1'' THEN RAISE EXCEPTION ''refused''; END IF; RETURN NEW; END'")
                                    .arg(N2))
                        .ok());
            QVERIFY(h->db->exec(QStringLiteral("CREATE TRIGGER dipfail BEFORE INSERT ON ogr.DIPLOMA1 FOR EACH ROW EXECUTE FUNCTION ogr.dipfail()"))
                        .ok());
        } else {
            const db::Status st = h->db->exec(trigger);
            QVERIFY2(st.ok(), qPrintable(st.text));
        }
        const QStringList before = records();
        const NumberingResult r = SIRANOVER(h->ctx, department(), QStringLiteral("0125"));
        QVERIFY(!r.ran);
        QCOMPARE(r.nextSerial, QStringLiteral("0125"));
        QCOMPARE(records(), before); // N1 was added before N2 failed: rolled back
        QCOMPARE(h->ui.headlines().value(0), QStringLiteral("Hatalı İşlem Yaptınız"));
    }

    // A second workstation writing the table: the run waits for it and, when it does not
    // end, is refused with nothing written.
    void secondWorkstation()
    {
        auto other = reconnect(*h->db);
        QVERIFY(other);
        db::Transaction tx(*other);
        QVERIFY(tx.begin().ok());
        const QString lock = other->dialect().lockForWrite(QStringLiteral("ogr.DIPLOMA1"));
        if (!lock.isEmpty())
            QVERIFY(other->exec(lock).ok());
        db::Record r(other->table(QStringLiteral("ogr.DIPLOMA1")));
        r.set(QStringLiteral("OGRNO"), QStringLiteral("19990301001")).set(QStringLiteral("SERINO"), QStringLiteral("1")).set(QStringLiteral("DFLAG"), 0);
        QVERIFY(other->insert(r).ok());
        const NumberingResult res = SIRANOVER(h->ctx, department(), QStringLiteral("0125"));
        QVERIFY(!res.ran);
        tx.rollback();
        QCOMPARE(records(), QStringList{N3 + QStringLiteral("=90/0")});
        // The wait for the other workstation's lock ran out: the one lock-wait text.
        QCOMPARE(h->ui.headlines().value(0), db::lockWaitText());
    }

    // Marking: exactly the preview's graduates, after the question; declined, nothing.
    void markingThePreview()
    {
        QVERIFY(SIRANOVER(h->ctx, department(), QStringLiteral("1")).ran);
        h->ui.clear();
        report::Document preview;
        preview.pages.resize(2);
        preview.pages[0].subject = N2;
        preview.pages[1].subject = N2; // a graduate of two pages is marked once
        h->ui.answers = {false};
        QVERIFY(!ISARETKOY(h->ctx, department(), &preview).ran);
        QCOMPARE(h->ui.texts(), QStringList{markQuestion(1)});
        QCOMPARE(diptest::diplomaOf(*h->db, N2).integer(QStringLiteral("DFLAG")), 0);
        h->ui.clear();
        const MarkingResult r = ISARETKOY(h->ctx, department(), &preview);
        QVERIFY(r.ran);
        QCOMPARE(r.marked, QStringList{N2});
        QCOMPARE(h->ui.texts(), (QStringList{markQuestion(1), markedText}));
        QCOMPARE(diptest::diplomaOf(*h->db, N2).integer(QStringLiteral("DFLAG")), 1);
        QCOMPARE(diptest::diplomaOf(*h->db, N2).text(QStringLiteral("LOG")), QStringLiteral("memur&07/03/2011&DIPDOK(ISARETKOY)"));
        QCOMPARE(diptest::diplomaOf(*h->db, N1).integer(QStringLiteral("DFLAG")), 0);
        // An empty preview marks nothing.
        h->ui.clear();
        report::Document empty;
        QVERIFY(!ISARETKOY(h->ctx, department(), &empty).ran);
        QCOMPARE(h->ui.texts(), QStringList{nothingToMarkText});
    }

    // Without a preview: the selection's unprinted records, with year and month.
    void markingTheSelection()
    {
        QVERIFY(SIRANOVER(h->ctx, department(), QStringLiteral("1")).ran);
        h->ui.clear();
        const MarkingResult r = ISARETKOY(h->ctx, department(6, 2008), nullptr);
        QVERIFY(r.ran);
        QCOMPARE(r.marked, (QStringList{N3, N1}));
        QCOMPARE(h->ui.texts().value(0), markQuestion(2));
        QCOMPARE(diptest::diplomaOf(*h->db, N2).integer(QStringLiteral("DFLAG")), 0);
        QCOMPARE(diptest::diplomaOf(*h->db, N5).integer(QStringLiteral("DFLAG")), 0);
    }
};

QTEST_MAIN(TestDiplomaNumbering)
#include "test_diplomanumbering.moc"
