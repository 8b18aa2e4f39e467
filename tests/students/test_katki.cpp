// Fee amounts on the list / form engine: the year entry and "ARA" by the user's unit,
// "Ekle" from the row listed last, the unit check, the audit stamp and no deletion-log row.

#include "fees_fixture.h"
#include "students/feewindows.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;

class TestKatki : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Counts the rows of the table's model, so it tells what the window lists at that moment, not
    // what the database holds.
    int listed(QDialog *d) { return find<QTableView>(d, QStringLiteral("KATKILISTE"))->model()->rowCount(); }
    int count(const QString &sql)
    {
        QVariant v;
        h->db->scalar(sql, {}, &v);
        return v.toInt();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and cleanup() after it, so handlers and messages
    // of one test cannot reach the next.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(feetest::build(*h->db));
        h->ctx.kul.USERNAME = QStringLiteral("MALI");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Unit 0 is the starting point; tests about a unit user set 4 themselves before opening a
        // window.
        h->ctx.kul.BIRKODU = 0;
        h->ctx.scr.AKTYIL = 2011;
        // The clock is fixed because its date ends up in the audit text: 7 March 2011 is expected
        // as 07/03/2011 in LOG.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30)));
    }
    void cleanup() { h.reset(); }

    // Unit 0 sees the typed year only (nothing for year 0); a unit user every year of his unit.
    // The amounts show their two places.
    void listByYearOrUnit()
    {
        QString start;
        QList<int> counts;
        QStringList shown;
        // Three searches run in one open window: 2011 as prefilled, then 2010, then 0. The order
        // matters, since counts is compared as a list.
        h->ui.handlers[QStringLiteral("KATKIIZLE")] = [&](QDialog *d) {
            start = find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text();
            click(d, QStringLiteral("SKABUL"));
            counts << listed(d);
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
            click(d, QStringLiteral("SKABUL"));
            counts << listed(d);
            // Read while the single 2010 row is still listed; the search for year 0 that follows
            // empties the table.
            const QAbstractItemModel *m = find<QTableView>(d, QStringLiteral("KATKILISTE"))->model();
            for (int c = 0; c < m->columnCount(); ++c)
                shown << m->index(0, c).data().toString();
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("0"));
            click(d, QStringLiteral("SKABUL"));
            counts << listed(d);
            return 0;
        };
        engine::runList(h->ctx, students::katkiSpec());
        QCOMPARE(start, QStringLiteral("2011"));
        QCOMPARE(counts, (QList<int>{7, 1, 0}));
        QCOMPARE(shown, (QStringList{"04", "2010", "2", "4002", "900.00", "90.00", "4012", "1900.00"}));

        h->ctx.kul.BIRKODU = 4;
        counts.clear();
        // Replaces the handler above. None of the three expected rows is of 1999, so finding them
        // shows that the typed year has no effect for a unit user.
        h->ui.handlers[QStringLiteral("KATKIIZLE")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("1999"));
            click(d, QStringLiteral("SKABUL"));
            counts << listed(d);
            return 0;
        };
        engine::runList(h->ctx, students::katkiSpec());
        QCOMPARE(counts, QList<int>{3}); // 2010/2, 2011/1, 2011/2 of unit 4
    }

    // "Ekle" right after a listing starts from the last listed row: saved unchanged it
    // fails on the key; with another term it is added, stamped 'E' with the audit text.
    void addFromLastListedRow()
    {
        QString shownCode, shownAmount;
        h->ui.handlers[QStringLiteral("KATKIIZLE")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
            click(d, QStringLiteral("SKABUL"));
            // Registered inside the list's handler, before EKLE is clicked, because that click
            // opens the form.
            h->ui.handlers[QStringLiteral("KATKIEKRAN")] = [&](QDialog *f) {
                shownCode = find<QLineEdit>(f, QStringLiteral("SCR:ISLKOD"))->text();
                shownAmount = find<QLineEdit>(f, QStringLiteral("SCR:MIKTAR"))->text();
                click(f, QStringLiteral("BKABUL")); // the same key: refused
                retype(f, QStringLiteral("SCR:DONEM"), QStringLiteral("1"));
                click(f, QStringLiteral("BKABUL"));
                // Hands back the result the form itself reached, so the engine sees whether the
                // second save closed it as accepted.
                return f->result();
            };
            click(d, QStringLiteral("EKLE"));
            return 0;
        };
        engine::runList(h->ctx, students::katkiSpec());
        QCOMPARE(shownCode, QStringLiteral("4002"));
        QCOMPARE(shownAmount, QStringLiteral("900.00"));
        // Exactly one headline: the first save was refused and the second added no message.
        QCOMPARE(h->ui.headlines(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        // The listed row was term 2, so a row found under term 1 can come only from the second
        // save.
        db::Record r(h->db->table(QStringLiteral("ogr.KATKI1")));
        r.set(QStringLiteral("BIRKOD"), 4).set(QStringLiteral("AKTYIL"), feetest::dec(QStringLiteral("2010"))).set(QStringLiteral("DONEM"), feetest::dec(QStringLiteral("1")));
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("MALI&07/03/2011&katki(KATUPD)"));
        // MIKTAR2 was not typed in the form; 1900.00 comes over from the listed row.
        QCOMPARE(r.decimal(QStringLiteral("MIKTAR2")).toString(2), QStringLiteral("1900.00"));
        QCOMPARE(r.integer(QStringLiteral("BOLKOD")), 0);
    }

    // A unit user saving another unit's row: the message, the form closes, nothing written.
    // A delete writes no deletion-log row.
    void unitCheckAndDelete()
    {
        h->ctx.kul.BIRKODU = 4;
        h->ui.handlers[QStringLiteral("KATKIEKRAN")] = [&](QDialog *f) {
            // Unit 10 is typed by a user of unit 4. Year 2012 keeps the count below to this one
            // attempt.
            retype(f, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(f, QStringLiteral("SCR:DONEM"), QStringLiteral("1"));
            retype(f, QStringLiteral("SCR:BIRKOD"), QStringLiteral("10"));
            retype(f, QStringLiteral("SCR:ISLKOD"), QStringLiteral("1234"));
            retype(f, QStringLiteral("SCR:MIKTAR"), QStringLiteral("10"));
            click(f, QStringLiteral("BKABUL"));
            return f->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.KATKI1")));
        QVERIFY(!engine::runForm(h->ctx, students::katkiSpec(), engine::Mode::Add, empty));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KATKI1 WHERE AKTYIL = 2012")), 0);

        h->ui.handlers[QStringLiteral("KATKIEKRAN")] = [&](QDialog *f) {
            click(f, QStringLiteral("BKABUL"));
            return f->result();
        };
        // The key is set first and get() fills in the rest, so the delete form starts from the
        // stored row.
        db::Record row(h->db->table(QStringLiteral("ogr.KATKI1")));
        row.set(QStringLiteral("BIRKOD"), 4).set(QStringLiteral("AKTYIL"), feetest::dec(QStringLiteral("2010"))).set(QStringLiteral("DONEM"), feetest::dec(QStringLiteral("2")));
        QVERIFY(h->db->get(row).ok());
        QVERIFY(engine::runForm(h->ctx, students::katkiSpec(), engine::Mode::Delete, row));
        // The fixture has one row for 2010, as the list test shows, so 0 means that it is gone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KATKI1 WHERE AKTYIL = 2010")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.SILFILE1")), 0);
    }
};

QTEST_MAIN(TestKatki)
#include "test_katki.moc"
