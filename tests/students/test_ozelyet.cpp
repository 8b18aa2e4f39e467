// Special-talent entrants: the list empty until "LİSTELE", every row or the user's unit,
// the tabs (the first keeps the last sort), no deletion; the form writes its columns with
// the stamp and OGRNUM made of the four parts, keeps the other columns of a changed row,
// refuses another unit's number, an empty number part and a number already present.

#include "engine/listform.h"
#include "procedures.h"
#include "students/ozelyet.h"
#include "testkit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::engine;
using namespace ogris::students;
using namespace ogris::testkit;

// Plays the user against the special-talent list and form on a database that is seeded again for
// each test. A test registers a handler under the name of the dialog it expects, then opens the
// list or the form; the handler types and clicks, and what it captured is compared once the call
// has returned. The signed-in user lives in the harness context, so login must run before a screen
// opens. Stored results are read back by the four number parts, which identify a row.
class TestOzelYet : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Leaves OGRNUM and the stamp unset, so values found there later come from the form. HAZIRLIK
    // and MEZOKUL are filled so that a change which loses them shows up.
    void addRow(int kayyil, int birkod, int bolkod, int sirnum, const QString &tc, const QString &ad, const QString &soyad)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.WEBKIM")));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
            .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("TCKIMLIKNO"), tc).set(QStringLiteral("OGRADI"), ad)
            .set(QStringLiteral("OGRSOY"), soyad).set(QStringLiteral("HAZIRLIK"), QStringLiteral("E"))
            .set(QStringLiteral("MEZOKUL"), QStringLiteral("Atatürk Lisesi"));
        // A failed QVERIFY leaves only addRow; the caller goes on with its next statement.
        QVERIFY(h->db->insert(r).ok());
    }
    // Reads by the four number parts. Without st a failed read goes unnoticed, so pass it wherever
    // the row's presence is part of the check.
    db::Record row(int kayyil, int birkod, int bolkod, int sirnum, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.WEBKIM")));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
            .set(QStringLiteral("SIRNUM"), sirnum);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // The query's status is dropped; an unset QVariant converts to 0, which matches neither of the
    // expected counts, 3 and 4.
    int rows()
    {
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM"), {}, &n);
        return n.toInt();
    }
    void login(int unit, const QString &statu = QStringLiteral("01"))
    {
        h->ctx.kul.USERNAME = QStringLiteral("KAYIT1");
        h->ctx.kul.GIRISADI = QStringLiteral("KAYIT1");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Number holds year, unit, department and sequence in the order of parts; value(i) gives an
    // empty string for a part that is absent.
    static void fill(QDialog *d, const QStringList &number, const QString &tc, const QString &ad, const QString &soyad)
    {
        const char *parts[] = {"SCR:KAYYIL", "SCR:BIRKOD", "SCR:BOLKOD", "SCR:SIRNUM"};
        for (int i = 0; i < 4; ++i)
            retype(d, QString::fromLatin1(parts[i]), number.value(i));
        retype(d, QStringLiteral("SCR:TCKIMLIKNO"), tc);
        retype(d, QStringLiteral("SCR:OGRADI"), ad);
        retype(d, QStringLiteral("SCR:OGRSOY"), soyad);
    }
    // Reads the display text in the model's current row order, so a call after a tab change shows
    // the new sort.
    static QStringList column(QDialog *list, int col)
    {
        auto *m = find<QTableView>(list, QStringLiteral("LISTE"))->model();
        QStringList out;
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, col).data().toString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        login(0);
        // Inserted in the reverse of number order, so an unsorted list fails. Ç, İ and Ş come
        // after Z by character code; the expected name and surname orders therefore need Turkish
        // collation.
        addRow(2011, 12, 3, 2, QStringLiteral("30000000002"), QStringLiteral("ÇAĞRI"), QStringLiteral("YILMAZ"));
        addRow(2011, 12, 3, 1, QStringLiteral("20000000001"), QStringLiteral("ZEYNEP"), QStringLiteral("ŞAHİN"));
        addRow(2011, 11, 4, 1, QStringLiteral("10000000003"), QStringLiteral("İPEK"), QStringLiteral("AKSOY"));
    }
    void cleanup() { h.reset(); }

    void listFilledByListeleOnly_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("identities");
        QTest::newRow("unit 0: every row") << 0 << QStringList{"10000000003", "20000000001", "30000000002"};
        QTest::newRow("unit 12: its rows") << 12 << QStringList{"20000000001", "30000000002"};
    }
    void listFilledByListeleOnly()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, identities);
        login(unit);
        // Starting values that the checks below reject, so a handler that never runs fails the
        // test.
        int atOpening = -1;
        bool deleteOffered = true;
        QStringList listed, byName, byNumberTabAgain, bySurname;
        QString counter;
        h->ui.handlers[QStringLiteral("OZELIZLE")] = [&](QDialog *list) {
            atOpening = find<QTableView>(list, QStringLiteral("LISTE"))->model()->rowCount();
            auto *del = find<QPushButton>(list, QStringLiteral("SIL"));
            // isVisibleTo ignores whether the dialog itself is on screen; a button that doesn't
            // exist also counts as not offered.
            deleteOffered = del && del->isVisibleTo(list);
            click(list, QStringLiteral("LISTELE"));
            listed = column(list, 4);
            counter = find(list, QStringLiteral("KISI"))->property("text").toString().trimmed();
            auto *tabs = find<QTabBar>(list, QStringLiteral("SHEET"));
            tabs->setCurrentIndex(2);
            byName = column(list, 5);
            // Goes back to the first tab straight after the name sort; the column must still read
            // in name order.
            tabs->setCurrentIndex(0);
            byNumberTabAgain = column(list, 5);
            tabs->setCurrentIndex(3);
            bySurname = column(list, 6);
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        // The procedure is called by name, so it has to be registered first.
        registerOzelyet();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("OZELYET")));
        QCOMPARE(atOpening, 0);
        QVERIFY(!deleteOffered);
        QCOMPARE(listed, identities);
        QCOMPARE(counter, QString::number(identities.size()));
        if (unit == 0) {
            QCOMPARE(byName, (QStringList{"ÇAĞRI", "İPEK", "ZEYNEP"}));
            QCOMPARE(byNumberTabAgain, byName); // the first tab keeps the last sort
            QCOMPARE(bySurname, (QStringList{"AKSOY", "ŞAHİN", "YILMAZ"}));
        }
    }

    void addWritesItsColumnsWithTheStamp_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("number");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unit 0, any unit") << 0 << QStringList{"2019", "5", "1", "3"} << QStringList{} << true;
        QTest::newRow("unit 12, own unit") << 12 << QStringList{"2019", "12", "1", "3"} << QStringList{} << true;
        QTest::newRow("unit 12, unit 11") << 12 << QStringList{"2019", "11", "1", "3"}
                                          << QStringList{"Birim Koduna Dikkat Ediniz"} << false;
        QTest::newRow("sequence left empty") << 0 << QStringList{"2019", "5", "1", ""}
                                             << QStringList{"Öğrenci No Boş Geçmeyiniz..."} << false;
        // These are the parts of a seeded row, while the identity number typed belongs to none, so
        // the clash is in the number alone.
        QTest::newRow("number already present") << 0 << QStringList{"2011", "12", "3", "1"}
                                                << QStringList{"Hatalı İşlem Yaptınız !!!"} << false;
    }
    void addWritesItsColumnsWithTheStamp()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, number);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        login(unit);
        // A fixed clock lets TARIH and SAAT be compared exactly.
        h->ctx.clock.setNow(QDateTime(QDate(2019, 9, 2), QTime(9, 30, 15)));
        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *d) {
            // The quote and SQL text must be stored as plain characters; the row count and the
            // name read back confirm it.
            fill(d, number, QStringLiteral("12345678950"), QStringLiteral("Ayşe'); DROP TABLE ogr.WEBKIM; --"), QStringLiteral("Güneş"));
            click(d, QStringLiteral("BKABUL"));
            // A refused save leaves the form open with result 0, and it must be cancelled for the
            // call to return.
            if (d->isVisible() && d->result() == 0)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.WEBKIM")));
        QCOMPARE(runForm(h->ctx, ozelyetSpec(), Mode::Add, empty), saved);
        QCOMPARE(h->ui.texts(), messages);
        QCOMPARE(rows(), saved ? 4 : 3);
        if (!saved)
            return;
        db::Status st;
        // Department 1 and sequence 3 are fixed here; a new saved data row with other values would
        // need them taken from number.
        const db::Record r = row(2019, number[1].toInt(), 1, 3, &st);
        QVERIFY(st.ok());
        // Unit 5 is padded to 05, giving 20190501003; unit 12 gives 20191201003.
        QCOMPARE(r.text(QStringLiteral("OGRNUM")), QStringLiteral("2019") + number[1].rightJustified(2, QLatin1Char('0')) + QStringLiteral("01003"));
        QCOMPARE(r.text(QStringLiteral("TCKIMLIKNO")), QStringLiteral("12345678950"));
        QCOMPARE(r.text(QStringLiteral("OGRADI")), QStringLiteral("Ayşe'); DROP T")); // 14 characters
        QCOMPARE(r.text(QStringLiteral("OGRSOY")), QStringLiteral("Güneş"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("KAYIT1"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.value(QStringLiteral("TARIH")).toDate(), QDate(2019, 9, 2));
        QCOMPARE(r.value(QStringLiteral("SAAT")).toTime(), QTime(9, 30, 15));
        QVERIFY(r.text(QStringLiteral("HAZIRLIK")).isEmpty());
        QVERIFY(r.text(QStringLiteral("MEZOKUL")).isEmpty());
    }

    // Changes the sequence, a part of the key, from 2 to 7: the old key must be gone and the count
    // still 3, so the row is moved and not copied.
    void changeKeepsTheOtherColumns()
    {
        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("7"));
            retype(d, QStringLiteral("SCR:OGRSOY"), QStringLiteral("KAYA"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, ozelyetSpec(), Mode::Change, row(2011, 12, 3, 2)));
        db::Status st;
        row(2011, 12, 3, 2, &st);
        QCOMPARE(st.code, db::RecordNotFound);
        const db::Record r = row(2011, 12, 3, 7, &st);
        QVERIFY(st.ok());
        // 2011, 12, 03 and 007 joined; the seeded row had no OGRNUM, so the save worked it out
        // from the new sequence.
        QCOMPARE(r.text(QStringLiteral("OGRNUM")), QStringLiteral("20111203007"));
        QCOMPARE(r.text(QStringLiteral("OGRSOY")), QStringLiteral("KAYA"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("HAZIRLIK")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("MEZOKUL")), QStringLiteral("Atatürk Lisesi"));
        QCOMPARE(rows(), 3);
    }

    // Nothing is clicked, so the disabled save button is the telling check; enabled starts true to
    // fail if the form never opens.
    void readOnlyStatusCannotSave()
    {
        login(0, QStringLiteral("77"));
        bool enabled = true;
        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *d) {
            enabled = find(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        QVERIFY(!runForm(h->ctx, ozelyetSpec(), Mode::Change, row(2011, 11, 4, 1)));
        QVERIFY(!enabled);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestOzelYet)
#include "test_ozelyet.moc"
