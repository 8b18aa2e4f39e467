// The graduates' contact details: one department's rows with graduates only, the
// department choices of a unit, the save without audit or deletion log.

#include "graduation/graduation.h"
#include "graduation/mezun.h"
#include "mezfixture.h"
#include "procedures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;
using namespace mezfixture;

// The tests share the four contact rows of init() and reach them through mezunSpec(), either by
// running its list window with runList or by calling its search directly. The final counts of 4
// depend on those rows, so adding one there changes the expectations here.
class TestMezun : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Inserts a contact row whether or not a graduate with that number exists, which the
    // missing-graduate case needs.
    void contact(const QString &ogrno, const QString &job)
    {
        db::Record r = rowOf(*h, "ogr.MEZUNLAR");
        r.set(QStringLiteral("OGRNO"), ogrno).set(QStringLiteral("MESLEK"), job).set(QStringLiteral("ILADI"), QStringLiteral("ANKARA"));
        QVERIFY(h->db->insert(r).ok());
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        graduates(*h);
        addGraduate(*h, QStringLiteral("20030501004"), QStringLiteral("BURAK"), QStringLiteral("ÖZ"), QDate(2007, 6, 1));
        contact(QStringLiteral("20050501001"), QStringLiteral("ÖĞRETMEN"));
        contact(QStringLiteral("20030501004"), QStringLiteral("MÜHENDİS"));
        contact(QStringLiteral("20090501002"), QStringLiteral("AVUKAT")); // no graduate row
        // This number belongs to department 1203, so the search for 0501 has to leave it out.
        contact(QStringLiteral("20041203001"), QStringLiteral("TEKNİSYEN"));
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // Department 0501 lists its rows by number, without the row that has no graduate.
    void departmentRowsWithGraduatesOnly()
    {
        QStringList seen;
        h->ui.handlers[QStringLiteral("MEZUNLARIZLE")] = [&](QDialog *d) {
            auto *bolum = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            // The choices begin with the four-digit department code and carry more text after it,
            // hence the match on the start.
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0501"), Qt::MatchStartsWith));
            click(d, QStringLiteral("ARA"));
            auto *view = find<QTableView>(d, QStringLiteral("MEZUNLISTE"));
            for (int r = 0; r < view->model()->rowCount(); ++r)
                seen << view->model()->index(r, 0).data().toString() + QLatin1Char(' ') + view->model()->index(r, 2).data().toString();
            return QDialog::Accepted;
        };
        engine::runList(h->ctx, graduation::mezunSpec());
        // 20050501001 was inserted first, so this order comes from the list. 20090501002 is in the
        // same department and is missing only for want of a graduate.
        QCOMPARE(seen, (QStringList{"20030501004 ÖZ", "20050501001 KARTAL"}));
        // All four rows are still stored; the list merely leaves some out.
        QCOMPARE(kimlikfixture::count(*h, QStringLiteral("ogr.MEZUNLAR")), 4);

        // Called without a window: a search with no department gives a message and no query to
        // run.
        const engine::SearchAnswer none = graduation::mezunSpec().list.searches[0].query(h->ctx, engine::SearchValues{});
        QCOMPARE(none.message, QStringLiteral("Bölüm kodunu Boş Geçmeyiniz..."));
        QVERIFY(!none.query);
    }

    // A user of unit 12 chooses among the departments of unit 12 and of unit 00.
    void unitChoosesItsOwnAndCommonDepartments()
    {
        addDepartment(*h, 0, 1, QStringLiteral("ORTAK DERSLER"), QStringLiteral("0001"));
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 12);
        QStringList units;
        // The first four characters of a choice are unit and department, so 1203 is department 3
        // of unit 12.
        for (const QString &t : graduation::mezunSpec().list.searches[0].fields[0].choices(h->ctx))
            units << t.left(4);
        QCOMPARE(units, (QStringList{"0001", "1203"}));
    }

    // A number without a graduate is said but saved; a deletion writes no deletion-log row;
    // a refused write shows its message and keeps the form open.
    void saveAndDelete()
    {
        // Counts the form's three openings: 0 adds a new number, 1 deletes it, 2 tries to add a
        // number already in the table.
        int step = 0;
        h->ui.handlers[QStringLiteral("MEZUNLAREKRAN")] = [&](QDialog *d) {
            if (step == 0) {
                retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20100501009"));
                retype(d, QStringLiteral("SCR:TELEFON"), QStringLiteral("0312 555 1234"));
            } else if (step == 2) {
                // init() has already stored a contact row for this number, so the write is
                // refused.
                retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20050501001"));
            }
            click(d, QStringLiteral("BKABUL"));
            // After the refused write the form is still open and not accepted, so the handler has
            // to close it itself.
            if (d->result() != QDialog::Accepted)
                d->reject();
            return d->result();
        };
        h->ui.handlers[QStringLiteral("MEZUNLARIZLE")] = [&](QDialog *d) {
            click(d, QStringLiteral("EKLE"));
            auto *view = find<QTableView>(d, QStringLiteral("MEZUNLISTE"));
            step = 1;
            // The selected row has to be the one just added, since the count for 20100501009 is
            // expected to be 0 afterwards.
            view->selectRow(0);
            click(d, QStringLiteral("SIL"));
            step = 2;
            click(d, QStringLiteral("EKLE"));
            return QDialog::Accepted;
        };
        engine::runList(h->ctx, graduation::mezunSpec());
        // The first text comes from the number without a graduate, the second from the refused
        // second add. The deletion adds none.
        QCOMPARE(h->ui.texts().join(QLatin1Char('|')), QStringLiteral("Öğrenci Bulunamamıştır|Hatalı İşlem Yaptınız"));
        QCOMPARE(kimlikfixture::count(*h, QStringLiteral("ogr.MEZUNLAR"), QStringLiteral("OGRNO = ?"), {QStringLiteral("20100501009")}), 0);
        QCOMPARE(kimlikfixture::count(*h, QStringLiteral("ogr.SILFILE1")), 0);
        // One row added, one deleted and one refused leave the four rows of init().
        QCOMPARE(kimlikfixture::count(*h, QStringLiteral("ogr.MEZUNLAR")), 4);
    }

    void registered()
    {
        graduation::registerModules();
        QVERIFY(procedures().isAvailable(QStringLiteral("MEZUN")));
    }
};

QTEST_MAIN(TestMezun)
#include "test_mezun.moc"
