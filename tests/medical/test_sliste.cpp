// Class lists: "ARA" needs the working year and phase and lists the user's unit only; the
// names follow the number typed, a number without identity row is kept with empty names,
// a student added twice is refused, another unit's student cannot be saved.

#include "engine/listform.h"
#include "medical/grades.h"
#include "medical/medical.h"
#include "medfixture.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using medfixture::count;

// Checks the class list window and its entry form against a test database. Each run gets a new
// Harness holding one identity row and four class rows. A test stores a handler under the window's
// name and then starts runList or runForm; the handler plays the user, typing, pressing buttons
// and copying out what the window shows. The copied values, the texts collected in h->ui and the
// rows of SINIFLST1 are compared once the window has closed.
class TestSliste : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void listed(int year, int phase, int kayyil, int birkod, int sirnum)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.SINIFLST1")));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KAYYIL"), kayyil)
            .set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum);
        QVERIFY(h->db->insert(r).ok());
    }
    // Builds the handler for the entry form. It captures by value, so the texts live on after this
    // call; shown is a bare pointer and must point to a string that outlives the run. The returned
    // result tells whether the record was accepted.
    std::function<int(QDialog *)> number(const QString &year, const QString &phase, const QString &kayyil, const QString &birkod,
                                         const QString &bolkod, const QString &sirnum, QString *shown = nullptr)
    {
        return [=](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), year);
            retype(d, QStringLiteral("SCR:DONEM"), phase);
            retype(d, QStringLiteral("SCR:KAYYIL"), kayyil);
            retype(d, QStringLiteral("SCR:BIRKOD"), birkod);
            retype(d, QStringLiteral("SCR:BOLKOD"), bolkod);
            retype(d, QStringLiteral("SCR:SIRNUM"), sirnum);
            // QLineEdit sends editingFinished on Return or when focus is lost; sending it here
            // makes the names follow the number before they are read and before BKABUL.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:SIRNUM"))->editingFinished();
            if (shown)
                *shown = find<QLineEdit>(d, QStringLiteral("SCR:OGRADI"))->text() + QLatin1Char('|')
                         + find<QLineEdit>(d, QStringLiteral("SCR:OGRSOY"))->text();
            click(d, QStringLiteral("BKABUL"));
            // A refused record leaves the window without Accepted, so it is closed with BIPTAL and
            // runForm can return.
            if (d->result() != QDialog::Accepted)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Both names have 19 characters, more than the list keeps, so namesFollowTheNumber can see
        // them cut to 14 and 16.
        QVERIFY(medfixture::student(*h->db, 2010, 1, 1, 7, QStringLiteral("MUHAMMEDALİ MUSTAFA"), QStringLiteral("KARAMUSTAFAOĞULLARI")).ok());
        // Three rows belong to 2011 phase 2, two of unit 1 and one of unit 5; the fourth is of
        // phase 1 and must stay out of the searches. The row of 2009 goes in after that of 2010,
        // so its first place in the list comes from sorting.
        listed(2011, 2, 2010, 1, 7);
        listed(2011, 2, 2009, 1, 3);
        listed(2011, 2, 2010, 5, 1);
        listed(2011, 1, 2011, 1, 2);
    }
    void cleanup() { h.reset(); }

    void searchNeedsYearAndPhaseAndFiltersTheUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // Unit 0 stands for a user who sees the rows of both units.
        QTest::newRow("all units") << 0 << 2011 << 2 << 3 << "";
        QTest::newRow("unit 1") << 1 << 2011 << 2 << 2 << "";
        QTest::newRow("unit 5") << 5 << 2011 << 2 << 1 << "";
        QTest::newRow("phase 0") << 0 << 2011 << 0 << 0 << "Aktif Yılı ve Dönemi Boş Geçmeyiniz...";
        QTest::newRow("year 0") << 0 << 0 << 2 << 0 << "Aktif Yılı ve Dönemi Boş Geçmeyiniz...";
    }
    void searchNeedsYearAndPhaseAndFiltersTheUnit()
    {
        QFETCH(int, unit);
        QFETCH(int, year);
        QFETCH(int, phase);
        QFETCH(int, rows);
        QFETCH(QString, message);
        h->ctx.kul.BIRKODU = unit;
        // -1 tells a handler that did not run from a list with no rows.
        int listed = -1;
        QString first;
        h->ui.handlers[QStringLiteral("SLSTIZLE")] = [&](QDialog *d) {
            find<QSpinBox>(d, QStringLiteral("SCR:AKTYIL"))->setValue(year);
            find<QSpinBox>(d, QStringLiteral("SCR:DONEM"))->setValue(phase);
            click(d, QStringLiteral("SKABUL"));
            auto *list = find<QTableView>(d, QStringLiteral("SLSTLISTE"));
            listed = list->model()->rowCount();
            // Columns 2 and 5 joined give entry year and number, the number filled to three
            // digits: 2009 and 003 make 2009003.
            if (listed > 0)
                first = list->model()->index(0, 2).data().toString() + list->model()->index(0, 5).data().toString();
            return 0;
        };
        engine::runList(h->ctx, medical::slisteSpec());
        QCOMPARE(listed, rows);
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (unit == 0 && rows == 3)
            QCOMPARE(first, QStringLiteral("2009003")); // by entry year, unit, department and number
    }

    void namesFollowTheNumber()
    {
        const auto &decl = medical::slisteSpec();
        QString shown;
        // 2012 phase 3 has no row in init, so this is not a duplicate. The typed 007 is stored as
        // 7, as the count below asks.
        h->ui.handlers[decl.form.window] = number(QStringLiteral("2012"), QStringLiteral("3"), QStringLiteral("2010"), QStringLiteral("01"),
                                                 QStringLiteral("01"), QStringLiteral("007"), &shown);
        db::Record empty(h->db->table(decl.table));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(shown, QStringLiteral("MUHAMMEDALİ MU|KARAMUSTAFAOĞULL"));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.SINIFLST1 WHERE AKTYIL = 2012 AND DONEM = 3 AND SIRNUM = 7 "
                                              "AND OGRADI = 'MUHAMMEDALİ MU' AND OGRSOY = 'KARAMUSTAFAOĞULL' AND ISLEM = 'E' AND USRNAME = 'TIPSEKR'")),
                 1LL);
        // A number without an identity row is saved with empty names.
        h->ui.handlers[decl.form.window] = number(QStringLiteral("2012"), QStringLiteral("3"), QStringLiteral("2010"), QStringLiteral("01"),
                                                 QStringLiteral("01"), QStringLiteral("099"), &shown);
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(shown, QStringLiteral("|"));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.SINIFLST1 WHERE SIRNUM = 99 AND (OGRADI IS NULL OR OGRADI = '')")), 1LL);
    }

    void duplicateAndAnotherUnitAreRefused()
    {
        h->ctx.kul.BIRKODU = 1;
        const auto &decl = medical::slisteSpec();
        db::Record empty(h->db->table(decl.table));
        h->ui.handlers[decl.form.window] = number(QStringLiteral("2011"), QStringLiteral("2"), QStringLiteral("2010"), QStringLiteral("01"),
                                                 QStringLiteral("01"), QStringLiteral("007"));
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(h->ui.texts(), QStringList{medical::errorText});
        // The comparison after the second run expects exactly one text, so the first refusal must
        // be cleared.
        h->ui.clear();
        // Number 008 of unit 05 is in no row, so the refusal cannot come from a duplicate; it
        // comes from the user being of unit 1.
        h->ui.handlers[decl.form.window] = number(QStringLiteral("2011"), QStringLiteral("2"), QStringLiteral("2010"), QStringLiteral("05"),
                                                 QStringLiteral("01"), QStringLiteral("008"));
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        // These are the four rows of init: neither refused record was written.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.SINIFLST1")), 4LL);
    }
};

QTEST_MAIN(TestSliste)
#include "test_sliste.moc"
