// The term copy: the copied rows with their new term, cleared statistics and the
// copier's stamp; one transaction, so a copy into a term that already holds one of the
// courses copies nothing; and the window's rights, drop list and messages.

#include "catalogue/aktarma.h"
#include "catalogue/ddersler.h"
#include "fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using catalogue::TermCopy;

namespace {
// Compared exactly with what the window shows when a copy is refused.
const QString failText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
}

// QtTest calls init before each test function and cleanup after it, so the tests share no rows and
// can run in any order or alone.
class TestAktarma : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Reads one term course of unit 5 by its full key: unit, department, course, year and term.
    // Pass st where the absence of the row is what is being tested.
    db::Record offer(int dept, int kod, int year, int term, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DONDERSLER1")));
        r.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), kod)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Counts the term over all departments, so autumn 2010 gives 4: three courses of 05/03 and one
    // of 05/02.
    int offers(int year, int term)
    {
        return count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DONEM = ?"), {year, term});
    }
    // Department 05/03 from autumn 2010 (AKTYIL, DONEM) to autumn 2011 (AKTYIL1, DONEM1). BOLUM is
    // the full text of a drop list entry, code and name, as the window passes it.
    static TermCopy autumnToNextYear()
    {
        TermCopy t;
        t.BOLUM = QStringLiteral("0503 Bilgisayar Mühendisliği (İÖ)");
        t.AKTYIL = 2010;
        t.DONEM = 1;
        t.AKTYIL1 = 2011;
        t.DONEM1 = 1;
        return t;
    }
    // Clicks the button as a user would, so its click signal is sent too. A text that matches no
    // button changes nothing.
    static void choose(QWidget *d, const QString &group, const QString &text)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->text() == text)
                r->click();
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        // Inserted out of order on purpose of the order test: the copy must report them as 101,
        // 102, 103.
        for (int kod : {103, 101, 102})
            QVERIFY(addTermCourse(*h->db, 5, 3, kod, 2010, 1, QStringLiteral("Ders %1").arg(kod)).ok());
        // This row and the next must stay behind: one has the same course number and term in
        // another department, the other is the same department's in another term.
        QVERIFY(addTermCourse(*h->db, 5, 2, 101, 2010, 1, QStringLiteral("Başka Bölüm")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 201, 2010, 2, QStringLiteral("Bahar Dersi")).ok());
        login(h->ctx, QStringLiteral("KOPYACI"), QStringLiteral("01"), 0);
    }
    void cleanup() { h.reset(); }

    void copiesTheDepartmentsTerm()
    {
        QStringList shown;
        // The callback receives each copied row, which shows the order of the copy as well as its
        // extent.
        const catalogue::TermCopyResult r = catalogue::DONDERSAKTAR(h->ctx, autumnToNextYear(), [&](const db::Record &row) {
            shown << QString::number(row.integer(QStringLiteral("DKOD")));
        });
        QVERIFY(r.ok());
        QCOMPARE(r.copied, 3);
        QCOMPARE(shown, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
        QCOMPARE(offers(2011, 1), 3);
        // Still the three source rows and the one of 05/02: the copy adds rows and moves none.
        QCOMPARE(offers(2010, 1), 4);

        // Read after the copy, so it serves both as the pattern for the copy and as proof that the
        // source kept its values.
        const db::Record source = offer(3, 102, 2010, 1);
        db::Status st;
        const db::Record copy = offer(3, 102, 2011, 1, &st);
        QVERIFY(st.ok());
        // Stamped for the user who copies.
        QCOMPARE(copy.text(QStringLiteral("USERNAME")), QStringLiteral("KOPYACI"));
        QCOMPARE(copy.date(QStringLiteral("TARIH")), QDate(2011, 3, 7));
        QCOMPARE(copy.time(QStringLiteral("SAAT")), QTime(10, 0));
        QCOMPARE(copy.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // The whole text is compared: the copy's log starts anew and does not carry on the
        // source's "ESKI&..." entry.
        QCOMPARE(copy.text(QStringLiteral("LOG")), QStringLiteral("KOPYACI&07/03/2011&ddersler(DONDERSAKTAR)"));
        // The class statistics start again.
        for (const char *col : {"SNFORT", "DOGRSAY", "STDX"})
            QCOMPARE(copy.value(QString::fromLatin1(col)).toDouble(), 0.0);
        // Everything else is the source row's.
        for (const char *col : {"DERSAD", "INGDERSAD", "DERSTEO", "DERSUYG", "DERSKRE", "ECTS", "DEGSEK", "TRANSFLAG", "HAZIRLIK",
                                "SOMESTR", "ST"})
            QCOMPARE(copy.text(QString::fromLatin1(col)), source.text(QString::fromLatin1(col)));
        QCOMPARE(source.text(QStringLiteral("USERNAME")), QStringLiteral("ESKI")); // the source is untouched
        QCOMPARE(source.value(QStringLiteral("SNFORT")).toDouble(), 61.5);
    }

    // A second copy into the same term is refused by the key and adds nothing; a term
    // that holds one course of the department in the middle of the copy gets none of
    // the others either.
    void refusedCopyAddsNothing()
    {
        // The first copy fills autumn 2011; the same copy again then meets its own rows.
        QVERIFY(catalogue::DONDERSAKTAR(h->ctx, autumnToNextYear()).ok());
        const catalogue::TermCopyResult again = catalogue::DONDERSAKTAR(h->ctx, autumnToNextYear());
        QVERIFY(!again.ok());
        QCOMPARE(again.copied, 0);
        QCOMPARE(offers(2011, 1), 3);

        // Course 102 lies between 101 and 103, so the copy has already written 101 when it is
        // refused. Its different name shows later that the old row was not overwritten.
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2012, 2, QStringLiteral("Önceden Açılmış")).ok());
        TermCopy t = autumnToNextYear();
        t.AKTYIL1 = 2012;
        t.DONEM1 = 2;
        const catalogue::TermCopyResult r = catalogue::DONDERSAKTAR(h->ctx, t);
        QVERIFY(!r.ok());
        // The one row is the course entered above.
        QCOMPARE(offers(2012, 2), 1);
        db::Status st;
        offer(3, 101, 2012, 2, &st); // copied before the refused one, rolled back with it
        // The status code is an int, and QCOMPARE needs both sides of one type, hence the cast.
        QCOMPARE(st.code, int(db::RecordNotFound));
        QCOMPARE(offer(3, 102, 2012, 2).text(QStringLiteral("DERSAD")), QStringLiteral("Önceden Açılmış"));
        // A transaction left open by the refused copy would take in whatever the user did next.
        QVERIFY(!h->db->inTransaction());
    }

    // From the list window's "Aktarma Yap": the copy runs, the window stays open and
    // shows the last course; a second run tells the user that nothing was copied.
    void throughTheWindows()
    {
        QStringList choices, lastShown, messages;
        bool stayedOpen = false;
        // Handlers play the user in the window of that name. Both must be set before ddersler
        // runs: the list's handler clicks AKTAR, and the copy window opened by it is then served
        // by this one, inside the first.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *w) {
            auto *bolum = find<QComboBox>(w, QStringLiteral("SCR:BOLUM"));
            for (int i = 0; i < bolum->count(); ++i)
                choices << bolum->itemText(i);
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0503 Bilgisayar Mühendisliği (İÖ)")));
            retype(w, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
            choose(w, QStringLiteral("SCR:DONEM"), QStringLiteral("1:GÜZ"));
            retype(w, QStringLiteral("SCR:AKTYIL1"), QStringLiteral("2011"));
            choose(w, QStringLiteral("SCR:DONEM1"), QStringLiteral("2:BAHAR"));
            click(w, QStringLiteral("BKABUL"));
            // Read between the two presses, so these are the fields as the successful copy left
            // them.
            for (const char *f : {"SCR:DBIRKOD", "SCR:DBOLKOD", "SCR:DKOD", "SCR:DERSAD"})
                lastShown << find<QLineEdit>(w, QString::fromLatin1(f))->text();
            messages << h->ui.texts();
            // The same choices again: the target term now holds the three courses, so this press
            // is refused.
            click(w, QStringLiteral("BKABUL"));
            messages << h->ui.texts();
            // A dialog's result stays 0 until it is closed with another value; an accepted one
            // would show 1 here.
            stayedOpen = w->result() == 0;
            click(w, QStringLiteral("BIPTAL"));
            return w->result();
        };
        h->ui.handlers[QStringLiteral("DONDERSIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("AKTAR"));
            return 1;
        };
        login(h->ctx, QStringLiteral("SEKR5"), QStringLiteral("78"), 5); // "78" may copy
        catalogue::ddersler(h->ctx);
        // The choices of a unit 5 user go by the department's own unit: 0509 is offered although
        // its equivalence code is 0601, and 07/03 is not although it belongs to group 0502.
        QCOMPARE(choices, (QStringList{QStringLiteral("0502 Bilgisayar Mühendisliği"), QStringLiteral("0503 Bilgisayar Mühendisliği (İÖ)"),
                                       QStringLiteral("0509 İç Mimarlık")}));
        QCOMPARE(lastShown, (QStringList{QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("103"), QStringLiteral("Ders 103")}));
        // One message for two presses: the successful copy showed none.
        QCOMPARE(messages, QStringList{failText});
        QVERIFY(stayedOpen);
        QCOMPARE(offers(2011, 2), 3);
        QCOMPARE(offer(3, 101, 2011, 2).text(QStringLiteral("USERNAME")), QStringLiteral("SEKR5"));
    }

    // One row per STATU value, named after it, so a failure tells which value it concerns.
    void whoMayCopy_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("enabled");
        for (const char *s : {"99", "44", "88", "77"})
            QTest::newRow(s) << QString::fromLatin1(s) << false;
        for (const char *s : {"45", "78", "01", "00"})
            QTest::newRow(s) << QString::fromLatin1(s) << true;
    }
    void whoMayCopy()
    {
        QFETCH(QString, statu);
        QFETCH(bool, enabled);
        login(h->ctx, QStringLiteral("U"), statu, 0);
        // Starts as the opposite of the expected answer, so the test also fails if the window
        // never opens and the handler does not run.
        bool saveEnabled = !enabled;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *w) {
            saveEnabled = find<QPushButton>(w, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        catalogue::aktarma(h->ctx);
        QCOMPARE(saveEnabled, enabled);
    }
};

// Supplies main with a QApplication, which the windows need. The .moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAktarma)
#include "test_aktarma.moc"
