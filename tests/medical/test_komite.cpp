// Committees: the list stays empty until "ARA", which searches the working year and phase
// edited in place; the form keeps long contents; a failed write says so without
// exclamation marks.

#include "engine/listform.h"
#include "medical/medical.h"
#include "medfixture.h"

#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Plays a user in the committee list and form windows, both run by the engine from komiteSpec,
// against a real database. The tests put a handler under the window's name before they call
// runList or runForm; the engine hands it the open dialog, and by the time the call returns the
// handler has filled the test's local variables. The comparisons wait until then, because a
// failing QCOMPARE returns without a value, which a lambda that returns int cannot do. Exact row
// counts rest on the four committees init inserts.
class TestKomite : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void committee(int year, int phase, int no, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KOMITE1")));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), no)
            .set(QStringLiteral("KOMAD"), name);
        QVERIFY(h->db->insert(r).ok());
    }

private Q_SLOTS:
    // QtTest calls this before each test function, so a status or working phase changed by one
    // test does not reach the next.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 2;
        // Number 3 goes in before number 1, so the expected order 01, 03 shows sorting and not
        // insertion order. The other two rows differ from the 2011, phase 2 search in one key
        // each: phase, then year.
        committee(2011, 2, 3, QStringLiteral("SİNİR SİSTEMİ"));
        committee(2011, 2, 1, QStringLiteral("HAREKET SİSTEMİ"));
        committee(2011, 1, 1, QStringLiteral("HÜCRE"));
        committee(2012, 2, 1, QStringLiteral("YENİ YIL"));
    }
    void cleanup() { h.reset(); }

    void emptyUntilSearchThenYearAndPhase()
    {
        QStringList before, after;
        h->ui.handlers[QStringLiteral("KOMITEIZLE")] = [&](QDialog *d) {
            auto *list = find<QTableView>(d, QStringLiteral("KOMITELISTE"));
            before << QString::number(list->model()->rowCount());
            click(d, QStringLiteral("KABUL"));
            for (int r = 0; r < list->model()->rowCount(); ++r)
                after << list->model()->index(r, 2).data().toString() + QLatin1Char(' ') + list->model()->index(r, 3).data().toString();
            // A change of the phase is the working phase at once, but the list waits for "ARA".
            find<QSpinBox>(d, QStringLiteral("SCR:DONEM"))->setValue(1);
            // Still 2, the rows of phase 2; the next KABUL finds the single committee of 2011,
            // phase 1.
            after << QString::number(list->model()->rowCount());
            click(d, QStringLiteral("KABUL"));
            after << QString::number(list->model()->rowCount());
            return 0;
        };
        engine::runList(h->ctx, medical::komiteSpec());
        QCOMPARE(before, QStringList{QStringLiteral("0")});
        QCOMPARE(after, (QStringList{QStringLiteral("01 HAREKET SİSTEMİ"), QStringLiteral("03 SİNİR SİSTEMİ"), QStringLiteral("2"),
                                     QStringLiteral("1")}));
        QCOMPARE(h->ctx.scr.DONEM, 1);
    }

    void formKeepsContentsAndFailsWithoutExclamationMarks()
    {
        const auto &decl = medical::komiteSpec();
        // The handler enters 502 characters and the stored text must equal these 500, so the
        // surplus is cut and the save goes through.
        const QString contents = QString(500, QLatin1Char('x'));
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:DONEM"), QStringLiteral("3"));
            retype(d, QStringLiteral("SCR:KOMNO"), QStringLiteral("4"));
            retype(d, QStringLiteral("SCR:KOMAD"), QStringLiteral("ONKOLOJİ"));
            retype(d, QStringLiteral("SCR:DERSKRE"), QStringLiteral("7.50"));
            find<QPlainTextEdit>(d, QStringLiteral("SCR:ICERIK"))->setPlainText(contents + QStringLiteral("yy"));
            click(d, QStringLiteral("BKABUL"));
            // The handler serves both Add runs. The second meets the key 2012/3/4 already stored,
            // the form stays open, and BIPTAL is the way out.
            if (d->result() != QDialog::Accepted)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(decl.table));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        db::Record r(h->db->table(decl.table));
        r.set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 3).set(QStringLiteral("KOMNO"), 4);
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("ICERIK")), contents);
        QCOMPARE(r.decimal(QStringLiteral("DERSKRE")).toString(2), QStringLiteral("7.50"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        // The whole message list is compared, so the successful first run must have shown nothing.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız")});
    }

    void readOnlyStatusCannotSave()
    {
        h->ctx.kul.STATU = QStringLiteral("99");
        const auto &decl = medical::komiteSpec();
        // Starts as true so that the test fails if the handler is not called.
        bool enabled = true;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            enabled = find(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        db::Record empty(h->db->table(decl.table));
        engine::runForm(h->ctx, decl, engine::Mode::Add, empty);
        QVERIFY(!enabled);
    }

    // Deleting a committee leaves its courses and grades.
    void deleteLeavesCoursesAndGrades()
    {
        db::Record kd(h->db->table(QStringLiteral("ogr.KOMDERS1")));
        kd.set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 3)
            .set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 103);
        QVERIFY(h->db->insert(kd).ok());
        const auto &decl = medical::komiteSpec();
        db::Record r(h->db->table(decl.table));
        r.set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 3);
        // Reads the full row by its three keys, as Delete mode is handed a stored record.
        QVERIFY(h->db->get(r).ok());
        h->ui.handlers[decl.form.window] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Delete, r));
        // Four committees from init less the deleted one; the KOMDERS1 row that names committee 3
        // stays.
        QCOMPARE(medfixture::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMITE1")), 3LL);
        QCOMPARE(medfixture::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMDERS1")), 1LL);
    }
};

QTEST_MAIN(TestKomite)
#include "test_komite.moc"
