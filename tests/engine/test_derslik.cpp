// Classrooms on the list / form engine: options and multi-line fields, the unit preset,
// no unit check, the user-and-date stamp and the deletion-log row.

#include "engine/listform.h"
#include "reference/modules.h"
#include "testkit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::engine;
using namespace ogris::testkit;

// Runs the classroom form that derslikSpec() describes through runForm(), with a handler for
// DERSLIKEKRAN playing the user. Each test prepares the database, lets the handler fill in or
// confirm the dialog, and then checks the stored row, the deletion log or the message shown. The
// user and the clock set in init() feed both the preset unit and the stamp, so the expected values
// follow from there.
class TestDerslik : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Reads a classroom by its key, unit plus room number. Pass st when the row may be absent,
    // since the status is dropped otherwise.
    db::Record room(int unit, const QString &dno, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSLIK")));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("DNO"), dno);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // A text that matches no button leaves the choice as it was and reports nothing. A mistyped
    // label therefore shows up later, when the stored column is compared.
    static void choose(QDialog *d, const QString &group, const QString &text)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->text() == text)
                r->setChecked(true);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("SEKR7");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The add form presets this unit. It is also half of the key on which
        // failedSaveShowsFourExclamationMarks() builds its clash.
        h->ctx.kul.BIRKODU = 7;
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30)));
    }
    void cleanup() { h.reset(); }

    void addWithPresetUnitThenAnotherUnit()
    {
        QString preset;
        h->ui.handlers[QStringLiteral("DERSLIKEKRAN")] = [&](QDialog *d) {
            // Read before the next line overwrites the field.
            preset = find<QLineEdit>(d, QStringLiteral("SCR:BIRKOD"))->text();
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("12")); // no unit check on classrooms
            retype(d, QStringLiteral("SCR:DNO"), QStringLiteral("A-101"));
            retype(d, QStringLiteral("SCR:KBIRIM"), QStringLiteral("Mühendislik Fakültesi"));
            find<QPlainTextEdit>(d, QStringLiteral("SCR:DOKUMAN"))->setPlainText(QStringLiteral("Bilgisayar, Yansı"));
            choose(d, QStringLiteral("SCR:DTIP"), QStringLiteral("Amfi"));
            choose(d, QStringLiteral("SCR:DUZEN"), QStringLiteral("Çiftli Sıra"));
            choose(d, QStringLiteral("SCR:KLIMA"), QStringLiteral("Var"));
            retype(d, QStringLiteral("SCR:DSAAT3"), QStringLiteral("13:00-17:00"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.DERSLIK")));
        QVERIFY(runForm(h->ctx, derslikSpec(), Mode::Add, empty));
        // Unit 7 is shown with two digits, as "07".
        QCOMPARE(preset, QStringLiteral("07"));
        db::Status st;
        // Found under unit 12 although the user belongs to unit 7, which proves that the typed
        // unit was stored and not the preset one.
        const db::Record r = room(12, QStringLiteral("A-101"), &st);
        QVERIFY(st.ok());
        // The columns hold the label of the chosen option itself, not a number for it.
        QCOMPARE(r.text(QStringLiteral("DTIP")), QStringLiteral("Amfi"));
        QCOMPARE(r.text(QStringLiteral("DUZEN")), QStringLiteral("Çiftli Sıra"));
        QCOMPARE(r.text(QStringLiteral("KLIMA")), QStringLiteral("Var"));
        QCOMPARE(r.text(QStringLiteral("DOKUMAN")), QStringLiteral("Bilgisayar, Yansı"));
        QCOMPARE(r.text(QStringLiteral("DSAAT3")), QStringLiteral("13:00-17:00"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("SEKR7"));
        QCOMPARE(r.date(QStringLiteral("TARIH")), QDate(2011, 3, 7));
    }

    void deleteWritesTheLogRow()
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSLIK")));
        r.set(QStringLiteral("BIRKOD"), 12).set(QStringLiteral("DNO"), QStringLiteral("A-101")).set(QStringLiteral("KBIRIM"), QStringLiteral("X"));
        QVERIFY(h->db->insert(r).ok());
        h->ui.handlers[QStringLiteral("DERSLIKEKRAN")] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The form receives the row as read back from the database, so it works on the stored
        // values and not on the record built above.
        QVERIFY(runForm(h->ctx, derslikSpec(), Mode::Delete, room(12, QStringLiteral("A-101"))));
        db::Status st;
        room(12, QStringLiteral("A-101"), &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        db::Record log(h->db->table(QStringLiteral("ogr.SILFILE1")));
        db::Cursor c = h->db->query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
        QVERIFY(c.next(log).ok());
        QCOMPARE(log.text(QStringLiteral("DOSYAADI")), QStringLiteral("DERSLIK"));
        // The description is the unit and the room number joined by a hyphen: 12 and "A-101".
        QCOMPARE(log.text(QStringLiteral("ACIKLAMA")), QStringLiteral("12-A-101")); // stored without trailing blanks
        QCOMPARE(log.text(QStringLiteral("USERNAME")), QStringLiteral("SEKR7"));
    }

    void failedSaveShowsFourExclamationMarks()
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSLIK")));
        // Takes the key that the form is about to use: the preset unit 7 with room "B-2". The
        // handler therefore types the room number alone.
        r.set(QStringLiteral("BIRKOD"), 7).set(QStringLiteral("DNO"), QStringLiteral("B-2"));
        QVERIFY(h->db->insert(r).ok());
        h->ui.handlers[QStringLiteral("DERSLIKEKRAN")] = [](QDialog *d) {
            retype(d, QStringLiteral("SCR:DNO"), QStringLiteral("B-2"));
            click(d, QStringLiteral("BKABUL"));
            // The refused save leaves the dialog open, so it has to be cancelled; runForm() then
            // returns false.
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.DERSLIK")));
        QVERIFY(!runForm(h->ctx, derslikSpec(), Mode::Add, empty));
        // One message for the failed save, and none for cancelling.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!!")});
    }
};

QTEST_MAIN(TestDerslik)
#include "test_derslik.moc"
