// Diploma records: the list of a department and graduation year, the form's number lookup
// that copies the graduation date, the audit text, the key refusal and no deletion-log row.

#include "diplomafixture.h"
#include "engine/listform.h"
#include "graduation/diploma.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using diptest::DiplomaFixture;

class TestDiploma : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void init()
    {
        h.reset(); // the old harness uninstalls its recorder when it ends
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.GIRISADI = QStringLiteral("memur  ");
        h->ctx.kul.USERNAME = QStringLiteral("MEMUR");
        h->ctx.kul.STATU = QStringLiteral("00");
        DiplomaFixture f(*h->db);
        f.department(1, 5, QStringLiteral("0105"));
        f.department(12, 5, QStringLiteral("1205"));
        f.person(QStringLiteral("20080105001"), QDate(2010, 6, 30));
        f.diploma(QStringLiteral("20080105001"), QStringLiteral("100"), 0, QDate(2010, 6, 30));
        f.diploma(QStringLiteral("20080105002"), QStringLiteral("101"), 1, QDate(2009, 6, 30));
        f.diploma(QStringLiteral("20081205001"), QStringLiteral("102"), 0, QDate(2010, 7, 1));
        f.diploma(QStringLiteral("20060105009"), QStringLiteral("103"), 0, QDate(2010, 12, 31));
        f.diploma(QStringLiteral("20080105003"), QStringLiteral("104"), 0);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    // "ARA": the department's rows of the year by number; no year lists nothing, no row
    // without a graduation date is listed.
    void listByDepartmentAndYear_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("0105 2010") << "0105" << 2010 << QStringList{"20060105009", "20080105001"};
        QTest::newRow("0105 2009") << "0105" << 2009 << QStringList{"20080105002"};
        QTest::newRow("1205 2010") << "1205" << 2010 << QStringList{"20081205001"};
        QTest::newRow("no year") << "0105" << 0 << QStringList{};
    }
    void listByDepartmentAndYear()
    {
        QFETCH(QString, department);
        QFETCH(int, year);
        QFETCH(QStringList, listed);
        QStringList seen;
        h->ui.handlers[QStringLiteral("DIPLOMAIZLE")] = [&](QDialog *d) {
            auto *combo = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).startsWith(department))
                    combo->setCurrentIndex(i);
            find<QSpinBox>(d, QStringLiteral("SCR:MEZYIL"))->setValue(year);
            click(d, QStringLiteral("ARA"));
            auto *list = find<QTableView>(d, QStringLiteral("DIPLOMALISTE"));
            for (int r = 0; r < list->model()->rowCount(); ++r)
                seen << list->model()->index(r, 0).data().toString();
            return 0;
        };
        engine::runList(h->ctx, graduation::diplomaSpec());
        QCOMPARE(seen, listed);
    }

    // Accepting a graduate's number copies the graduate's graduation date over what was
    // typed; the row is stamped with the typed login name; a second row for the number is
    // refused by the key.
    void addCopiesGraduationDate()
    {
        const auto &decl = graduation::diplomaSpec();
        auto fill = [](const QString &number) {
            return [number](QDialog *d) {
                retype(d, QStringLiteral("SCR:MEZTAR"), QStringLiteral("01/01/2001"));
                retype(d, QStringLiteral("SCR:OGRNO"), number);
                Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->editingFinished(); // the number accepted
                retype(d, QStringLiteral("SCR:SERINO"), QStringLiteral("555"));
                click(d, QStringLiteral("BKABUL"));
                if (d->result() != QDialog::Accepted)
                    click(d, QStringLiteral("BIPTAL"));
                return d->result();
            };
        };
        h->db->exec(QStringLiteral("DELETE FROM ogr.DIPLOMA1"));
        db::Record empty(h->db->table(decl.table));
        h->ui.handlers[decl.form.window] = fill(QStringLiteral("20080105001"));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        const db::Record r = diptest::diplomaOf(*h->db, QStringLiteral("20080105001"));
        QCOMPARE(r.date(QStringLiteral("MEZTAR")), QDate(2010, 6, 30));
        QCOMPARE(r.text(QStringLiteral("SERINO")), QStringLiteral("555"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("memur&07/03/2011&DIPLOMA(DIPUPD)"));
        QVERIFY(h->ui.texts().isEmpty());

        // The same number again: the key refuses it, with the text without exclamation marks.
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız")});
        h->ui.clear();

        // A number without a graduate is said but saved with the date typed.
        h->ui.handlers[decl.form.window] = fill(QStringLiteral("20080105077"));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QStringList said = h->ui.texts();
        said.removeDuplicates(); // said each time the number is accepted
        QCOMPARE(said, QStringList{graduation::graduateNotFoundText});
        QCOMPARE(diptest::diplomaOf(*h->db, QStringLiteral("20080105077")).date(QStringLiteral("MEZTAR")), QDate(2001, 1, 1));
    }

    // Deleting a record writes no deletion-log row.
    void deleteWritesNoLog()
    {
        const auto &decl = graduation::diplomaSpec();
        const db::Record r = diptest::diplomaOf(*h->db, QStringLiteral("20080105002"));
        h->ui.handlers[decl.form.window] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Delete, r));
        QVERIFY(diptest::diplomaOf(*h->db, QStringLiteral("20080105002")).text(QStringLiteral("OGRNO")).isEmpty());
        db::Cursor cur = h->db->query(QStringLiteral("SELECT COUNT(*) FROM ogr.SILFILE1"));
        QVERIFY(cur.next().ok());
        QCOMPARE(cur.value(0).toInt(), 0);
    }
};

QTEST_MAIN(TestDiploma)
#include "test_diploma.moc"
