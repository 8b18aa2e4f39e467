// The discipline penalties: the department list of a unit user by the equivalence code,
// "ARA" without a department, the list of one department; the form's names shown and
// cleared as the number is typed, the nine penalties in order, a penalty kept with its
// stamp, the unit check that keeps the form open, a blank penalty, a number that is no
// current student (said, and the penalty kept), the duplicate key, a failed stamping put
// that closes the form, and "BELGE DÖK" reaching the certificate window.

#include "test_kimlik_fixture.h"

#include "certificates/certificates.h"
#include "engine/listform.h"
#include "procedures.h"
#include "students/disiplin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

using namespace ogris;
using namespace ogris::engine;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace kimlikfixture;

class TestDisiplin : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void addPenalty(const QString &number, const QDate &start, const QString &penalty)
    {
        db::Record r = rowOf(*h, "ogr.DISIPLIN1");
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("BASTAR"), start).set(QStringLiteral("BITTAR"), start.addDays(6)).set(QStringLiteral("CEZA"), penalty)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    db::Record penaltyRow(const QString &number, const QDate &start)
    {
        db::Record r = rowOf(*h, "ogr.DISIPLIN1");
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("BASTAR"), start);
        h->db->get(r);
        return r;
    }
    static void typeNumber(QDialog *d, const QString &number)
    {
        const QStringList parts = {number.left(4), number.mid(4, 2), number.mid(6, 2), number.mid(8, 3)};
        const QStringList names = {QStringLiteral("SCR:KAYYIL"), QStringLiteral("SCR:BIRKOD"), QStringLiteral("SCR:BOLKOD"), QStringLiteral("SCR:SIRNUM")};
        for (int i = 0; i < 4; ++i) {
            retype(d, names[i], parts[i]);
            Q_EMIT find<QLineEdit>(d, names[i])->editingFinished();
        }
    }
    static void fill(QDialog *d, const QString &number, const QString &penalty, const QString &start)
    {
        typeNumber(d, number);
        if (!penalty.isEmpty())
            find<QComboBox>(d, QStringLiteral("SCR:CEZA"))->setCurrentText(penalty);
        retype(d, QStringLiteral("SCR:BASTAR"), start);
        retype(d, QStringLiteral("SCR:BITTAR"), QStringLiteral("20/03/2011"));
        find<QPlainTextEdit>(d, QStringLiteral("SCR:ISLSUC"))->setPlainText(QStringLiteral("Sınavda kopya çekmek"));
    }
    static QString shown(QDialog *d, const char *name) { return find<QLineEdit>(d, QString::fromLatin1(name))->text(); }
    db::Record empty() { return rowOf(*h, "ogr.DISIPLIN1"); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        login(*h, QStringLiteral("KAYIT1"), QStringLiteral("01"), 0);
        addStudent(*h, QStringLiteral("20100501001"), QStringLiteral("ŞÜKRÜ"), QStringLiteral("ÇAĞLAYANGİLLERDEN"));
        addStudent(*h, QStringLiteral("20100502001"), QStringLiteral("AYŞE"), QStringLiteral("IŞIK"));
        addStudent(*h, QStringLiteral("20100201001"), QStringLiteral("ALİ"), QStringLiteral("ER"));
        addPenalty(QStringLiteral("20100502001"), QDate(2011, 2, 1), QStringLiteral("KINAMA"));
        addPenalty(QStringLiteral("20100502001"), QDate(2010, 11, 3), QStringLiteral("UYARMA"));
        addPenalty(QStringLiteral("20100501001"), QDate(2010, 12, 1), QStringLiteral("UYARMA"));
        addPenalty(QStringLiteral("20100201001"), QDate(2010, 12, 1), QStringLiteral("UYARMA"));
    }
    void cleanup() { h.reset(); }

    // A user of unit 5 chooses among the departments whose equivalence code lies in unit 5
    // (12/03 among them); the list shows the chosen department's penalties by number and
    // start date. A user whose unit has no department is told to choose one.
    void listOfOneDepartment()
    {
        login(*h, QStringLiteral("KAYIT1"), QStringLiteral("01"), 5);
        QStringList choices, rows;
        h->ui.handlers[QStringLiteral("DISIPIZLE")] = [&](QDialog *list) {
            auto *combo = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            for (int i = 0; i < combo->count(); ++i)
                choices << combo->itemText(i).left(4);
            combo->setCurrentIndex(combo->findText(QStringLiteral("0502"), Qt::MatchStartsWith));
            click(list, QStringLiteral("KABUL"));
            auto *view = find<QTableView>(list, QStringLiteral("DISIPLISTE"));
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < view->model()->columnCount(); ++col)
                    cells << view->model()->index(r, col).data().toString();
                rows << cells.join(QLatin1Char(' '));
            }
            return 1;
        };
        runList(h->ctx, disiplinSpec());
        QCOMPARE(choices, (QStringList{QStringLiteral("0501"), QStringLiteral("0502"), QStringLiteral("1203")}));
        QCOMPARE(rows, (QStringList{QStringLiteral("2010 05 02 001 03/11/2010 09/11/2010"), QStringLiteral("2010 05 02 001 01/02/2011 07/02/2011")}));
        QVERIFY(h->ui.texts().isEmpty());

        login(*h, QStringLiteral("KAYIT1"), QStringLiteral("01"), 3);
        h->ui.handlers[QStringLiteral("DISIPIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("KABUL"));
            return 1;
        };
        runList(h->ctx, disiplinSpec());
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bölüm kodunu Boş Geçmeyiniz...")});
    }

    // The names follow the number typed (both cleared for an unknown number, which the last
    // part says); the penalties are offered in their order; the row is kept with its stamp.
    void addPenalty()
    {
        QStringList penalties, namesFound, namesMissing;
        h->ui.handlers[QStringLiteral("DISIPEKRAN")] = [&](QDialog *d) {
            auto *combo = find<QComboBox>(d, QStringLiteral("SCR:CEZA"));
            for (int i = 0; i < combo->count(); ++i)
                penalties << combo->itemText(i);
            typeNumber(d, QStringLiteral("20100501001"));
            namesFound << shown(d, "SCR:OGRADI") << shown(d, "SCR:OGRSOY");
            typeNumber(d, QStringLiteral("20100501099"));
            namesMissing << shown(d, "SCR:OGRADI") << shown(d, "SCR:OGRSOY");
            fill(d, QStringLiteral("20100501001"), QStringLiteral("BİR AY UZAKLAŞTIRMA"), QStringLiteral("14/03/2011"));
            retype(d, QStringLiteral("SCR:YOKMAD"), QStringLiteral("9"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, disiplinSpec(), Mode::Add, empty()));
        QCOMPARE(penalties, penaltyTexts());
        QCOMPARE(penalties.size(), 9);
        QCOMPARE(penalties.first(), QStringLiteral("UYARMA"));
        QCOMPARE(penalties.last(), QStringLiteral("Y.ÖĞR.KUR. ÇIKARMA"));
        QCOMPARE(namesFound, (QStringList{QStringLiteral("ŞÜKRÜ"), QStringLiteral("ÇAĞLAYANGİLLERDE")}));
        QCOMPARE(namesMissing, (QStringList{QString(), QString()}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenci Bulunamamıştır")});
        const db::Record r = penaltyRow(QStringLiteral("20100501001"), QDate(2011, 3, 14));
        QCOMPARE(r.text(QStringLiteral("CEZA")), QStringLiteral("BİR AY UZAKLAŞTIRMA"));
        QCOMPARE(r.date(QStringLiteral("BITTAR")), QDate(2011, 3, 20));
        QCOMPARE(r.text(QStringLiteral("YOKMAD")), QStringLiteral("9"));
        QCOMPARE(r.text(QStringLiteral("ISLSUC")), QStringLiteral("Sınavda kopya çekmek"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("KAYIT1&07/03/2011&disiplin(DISPUPD)"));
    }

    // "Kayıt" refusals and what stays: the unit check keeps the form open with what was
    // typed; a blank penalty is refused with the cursor on it; a number that is no current
    // student is said and the penalty kept; the same student and start date again fails.
    void saveChecks_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("cursor");
        const QString name = QStringLiteral("Öğrenci Bulunamamıştır");
        QTest::newRow("another unit's department") << 2 << "20100502001" << "KINAMA" << "14/03/2011"
                                                   << QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")} << false << "";
        QTest::newRow("the user's unit through the equivalence code") << 5 << "20101203001" << "KINAMA" << "14/03/2011"
                                                                       << QStringList{name, name} << true << "";
        QTest::newRow("blank penalty") << 0 << "20100501001" << "" << "14/03/2011"
                                       << QStringList{QStringLiteral("CEZA ALANI BOŞ OLAMAZ")} << false << "SCR:CEZA";
        QTest::newRow("no current student") << 0 << "20090501077" << "UYARMA" << "14/03/2011" << QStringList{name, name} << true << "";
        QTest::newRow("same student and start date") << 0 << "20100501001" << "KINAMA" << "01/12/2010"
                                                     << QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")} << false << "";
    }
    void saveChecks()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(QString, penalty);
        QFETCH(QString, start);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        QFETCH(QString, cursor);
        login(*h, QStringLiteral("KAYIT1"), QStringLiteral("01"), unit);
        bool stillOpen = false;
        QString focused, typedKept;
        h->ui.handlers[QStringLiteral("DISIPEKRAN")] = [&](QDialog *d) {
            fill(d, number, penalty, start);
            click(d, QStringLiteral("BKABUL"));
            stillOpen = d->isVisible() && d->result() == 0;
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            typedKept = shown(d, "SCR:BASTAR");
            if (stillOpen)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        const int before = count(*h, QStringLiteral("ogr.DISIPLIN1"));
        QCOMPARE(runForm(h->ctx, disiplinSpec(), Mode::Add, empty()), saved);
        QCOMPARE(h->ui.texts(), messages);
        QCOMPARE(count(*h, QStringLiteral("ogr.DISIPLIN1")), before + (saved ? 1 : 0));
        if (!saved) {
            QVERIFY(stillOpen);
            QCOMPARE(typedKept, start);
        }
        if (!cursor.isEmpty())
            QCOMPARE(focused, cursor);
    }

    // The row went away after the form opened: the stamping put of the deletion fails and
    // the form closes; no deletion-log row is written.
    void failedStampingPutClosesTheForm()
    {
        const db::Record row = penaltyRow(QStringLiteral("20100501001"), QDate(2010, 12, 1));
        bool removed = false, closed = false;
        h->ui.handlers[QStringLiteral("DISIPEKRAN")] = [&](QDialog *d) {
            removed = reconnect(*h->db)->remove(row).ok();
            click(d, QStringLiteral("BKABUL"));
            closed = !d->isVisible() || d->result() != 0;
            return d->result();
        };
        QVERIFY(!runForm(h->ctx, disiplinSpec(), Mode::Delete, row));
        QVERIFY(removed);
        QVERIFY(closed);
        QCOMPARE(count(*h, QStringLiteral("ogr.SILFILE1")), 0);

        // A deletion that succeeds leaves no deletion-log row either.
        const db::Record other = penaltyRow(QStringLiteral("20100502001"), QDate(2011, 2, 1));
        h->ui.handlers[QStringLiteral("DISIPEKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(runForm(h->ctx, disiplinSpec(), Mode::Delete, other));
        QCOMPARE(count(*h, QStringLiteral("ogr.DISIPLIN1")), 2);
        QCOMPARE(count(*h, QStringLiteral("ogr.SILFILE1")), 0);
    }

    // "BELGE DÖK" opens the certificate's window through the registry, without a student:
    // the certificate asks for the number itself.
    void certificateFromTheList()
    {
        students::registerDisiplin();
        certificates::registerModules();
        bool certificateOpened = false;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *) {
            certificateOpened = true;
            return 0;
        };
        h->ui.handlers[QStringLiteral("DISIPIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("BELGE"));
            return 1;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DISIPLIN")));
        QVERIFY(certificateOpened);
    }
};

QTEST_MAIN(TestDisiplin)
#include "test_disiplin.moc"
