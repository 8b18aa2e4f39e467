// Instructors of courses, general and medical window: the title rule on both sides of 104,
// the staff choice, the course check repeated by "Kayıt", ONAY, the audit text, the
// read-only statuses of each window, the unit check and the searches.

#include "catalogue/catalogue.h"
#include "catalogue/courserel.h"
#include "fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using engine::Mode;

// Tests the form that assigns instructors to courses, and its search, in two variants:
// dersogrSpec(false) is the general window, dersogrSpec(true) the medical one. Both write to
// ogr.DERSOGRETIM1 and share one dialog name, so the handler that filler builds fits either. init
// stores the departments, courses, unit and staff that filler then picks from; the handler tries
// to save, and the tests read the table and the collected messages. The search test opens no
// dialog: it takes the query from the spec and runs it through a list queue.
class TestDersogr : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // A record without values: the start of an add and, in the search test, the base of rows
    // inserted directly.
    db::Record row() { return db::Record(h->db->table(QStringLiteral("ogr.DERSOGRETIM1"))); }
    // The first name comes before the surname here, while the form's entries begin with the
    // surname, which is what filler looks for. The two texts are easily swapped without a compiler
    // error.
    db::Status addStaff(double sicil, const QString &ad, const QString &soyad, const QString &unvan, double gor)
    {
        db::Record r(h->db->table(QStringLiteral("personel.pkimlik")));
        r.set(QStringLiteral("SIC_NUM"), sicil).set(QStringLiteral("PER_ADI"), ad).set(QStringLiteral("SOY_ADI"), soyad)
            .set(QStringLiteral("UNV_ADI"), unvan).set(QStringLiteral("GOR_UNV"), gor);
        return h->db->insert(r);
    }
    // Fills the form: the staff member whose surname begins the entry, the course and section.
    std::function<int(QDialog *)> filler(const QString &surname, const QStringList &code, bool *saveEnabled = nullptr)
    {
        // Captures by value, because the function runs later, when the caller's temporary surname
        // and code are gone. saveEnabled is copied as a pointer only, so the variable it points to
        // has to outlive the form.
        return [=](QDialog *d) {
            if (saveEnabled)
                *saveEnabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            auto *staff = find<QComboBox>(d, QStringLiteral("SCR:SICILNO"));
            // The entries hold more than the surname, hence the test on their beginning. Without a
            // match the choice stays as it was; with several the last one wins.
            for (int i = 0; i < staff->count(); ++i)
                if (staff->itemText(i).startsWith(surname))
                    staff->setCurrentIndex(i);
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            // Typed only where the form has a line edit of this name, so the same steps serve both
            // windows.
            if (find<QLineEdit>(d, QStringLiteral("SCR:DONEM")))
                retype(d, QStringLiteral("SCR:DONEM"), QStringLiteral("1"));
            retype(d, QStringLiteral("SCR:DBIRKOD"), code[0]);
            retype(d, QStringLiteral("SCR:DBOLKOD"), code[1]);
            retype(d, QStringLiteral("SCR:DKOD"), code[2]);
            // Sent by hand once all three parts of the code are in, as QLineEdit emits it on its
            // own only on Return or when it loses the focus. It stands for the user leaving the
            // last code field.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished();
            retype(d, QStringLiteral("SCR:SUBE"), QStringLiteral("1"));
            auto *unit = find<QComboBox>(d, QStringLiteral("SCR:GUN1"));
            // The entry is made from the FAKULTE1 row of init, the code 5 with two digits and the
            // name; GUN1 stores the digits alone.
            unit->setCurrentIndex(unit->findText(QStringLiteral("05 Mühendislik")));
            click(d, QStringLiteral("BKABUL"));
            // Kept before the cancel, so that the caller gets the outcome of the save. 0 means the
            // save did not go through, and the form is then ended with "BIPTAL".
            const int result = d->result();
            if (result == 0)
                click(d, QStringLiteral("BIPTAL"));
            return result;
        };
    }
    // Has no WHERE, so it tells something only while the table holds a single row, as after one
    // save. The column name is joined into the SQL because a bind can stand only for a value.
    // Trimming makes a padded column equal to the plain text and a blank ONAY equal to an empty
    // one.
    QString valueOf(const QString &column)
    {
        QVariant v;
        h->db->scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ogr.DERSOGRETIM1"), {}, &v);
        return v.toString().trimmed();
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        QVERIFY(addDepartment(*h->db, 0, 1, QStringLiteral("0001"), QStringLiteral("Ortak Dersler")).ok());
        // Year 2012 and term 1 are the values that filler types; an offer in another term would
        // not be found by the course check.
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 7, 3, 201, 2012, 1, QStringLiteral("Algoritmalar")).ok());
        QVERIFY(addTermCourse(*h->db, 6, 1, 101, 2012, 1, QStringLiteral("Mimari Proje")).ok());
        QVERIFY(addTermCourse(*h->db, 0, 1, 101, 2012, 1, QStringLiteral("Türk Dili")).ok());
        // The medical window's course. It has the key and term of the general offer but another
        // name, so the stored DERSADI shows which table was read. 07/03/201 gets no such row, and
        // courseNotOffered relies on that.
        db::Record tip(h->db->table(QStringLiteral("ogr.TIPDERS1")));
        tip.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 3).set(QStringLiteral("DKOD"), 101).set(QStringLiteral("AKTYIL"), 2012)
            .set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DERSAD"), QStringLiteral("Tıpta Programlama"));
        QVERIFY(h->db->insert(tip).ok());
        db::Record f(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        f.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik"));
        QVERIFY(h->db->insert(f).ok());
        // Both have the title Doç; only the numbers 103 and 104 differ, so they stand on the two
        // sides of the title rule.
        QVERIFY(addStaff(1001, QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Doç"), 103).ok());
        QVERIFY(addStaff(1002, QStringLiteral("Mehmet"), QStringLiteral("Öz"), QStringLiteral("Doç"), 104).ok());
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    void titleRule_data()
    {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<double>("gor");
        QTest::addColumn<QString>("title");
        QTest::newRow("103") << "Doç" << 103.0 << "Doç.Dr.";
        // 103 still gets ".Dr.", 104 no longer does: the bound itself belongs to the titles that
        // stay as they are.
        QTest::newRow("104") << "Doç" << 104.0 << "Doç";
        // The two blanks at the end go first, which leaves 17 characters. With ".Dr." there would
        // be 21, and the cut to 19 keeps just ".D" of it.
        QTest::newRow("cut to 19") << "Öğretim Görevlisi  " << 12.0 << "Öğretim Görevlisi.D";
    }
    void titleRule()
    {
        QFETCH(QString, unvan);
        QFETCH(double, gor);
        QFETCH(QString, title);
        QCOMPARE(catalogue::staffTitle(unvan, gor), title);
    }

    // A save in each window: the staff choice, ONAY of the general window only, the
    // section padded, the pay unit's two digits and the audit text.
    void save_data()
    {
        QTest::addColumn<bool>("medical");
        QTest::addColumn<QString>("onay");
        QTest::addColumn<QString>("name");
        QTest::newRow("general") << false << "---" << "Programlama";
        // The medical window leaves ONAY blank, which valueOf returns as an empty text.
        QTest::newRow("medical") << true << "" << "Tıpta Programlama";
    }
    void save()
    {
        QFETCH(bool, medical);
        QFETCH(QString, onay);
        QFETCH(QString, name);
        h->ui.handlers[QStringLiteral("DERSOGREKRAN")] = filler(QStringLiteral("Kaya"), {QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101")});
        QVERIFY(engine::runForm(h->ctx, catalogue::dersogrSpec(medical), Mode::Add, row()));
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(valueOf(QStringLiteral("SICILNO")), QStringLiteral("1001"));
        // Kaya's number 103 is below 104, so the form has to store the title made by the rule, not
        // the bare Doç of the staff table.
        QCOMPARE(valueOf(QStringLiteral("UNVAN")), QStringLiteral("Doç.Dr."));
        QCOMPARE(valueOf(QStringLiteral("SOYAD")), QStringLiteral("Kaya"));
        QCOMPARE(valueOf(QStringLiteral("SUBE")), QStringLiteral("001"));
        QCOMPARE(valueOf(QStringLiteral("GUN1")), QStringLiteral("05"));
        QCOMPARE(valueOf(QStringLiteral("DERSADI")), name);
        QCOMPARE(valueOf(QStringLiteral("ONAY")), onay);
        QCOMPARE(valueOf(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&DERSOGR(DOGRUPD)"));
    }

    // Without a term offer (general) or medical course (medical), "Kayıt" repeats the message.
    void courseNotOffered()
    {
        // This course has a term offer but no medical row, so it is the medical window that
        // refuses it; the general one accepts it in unitCheck.
        h->ui.handlers[QStringLiteral("DERSOGREKRAN")] = filler(QStringLiteral("Öz"), {QStringLiteral("07"), QStringLiteral("03"), QStringLiteral("201")});
        QVERIFY(!engine::runForm(h->ctx, catalogue::dersogrSpec(true), Mode::Add, row()));
        // The first message comes when the code field is finished, the second from the save. A
        // single one would mean that the save did not check again.
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("Ders Katalogda Bulunamamıştır"), QStringLiteral("Ders Katalogda Bulunamamıştır")}));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSOGRETIM1")), 0);
    }

    // 77 and 78 separate the windows: they may save in the medical one only. 45 may save in
    // neither, 01 in both.
    void readOnlyStatuses_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("general");
        QTest::addColumn<bool>("medical");
        QTest::newRow("77") << "77" << false << true;
        QTest::newRow("78") << "78" << false << true;
        QTest::newRow("45") << "45" << false << false;
        QTest::newRow("01") << "01" << true << true;
    }
    void readOnlyStatuses()
    {
        QFETCH(QString, statu);
        QFETCH(bool, general);
        QFETCH(bool, medical);
        login(h->ctx, QStringLiteral("DAN"), statu, 0);
        for (bool m : {false, true}) {
            // Set to the opposite of the expected value, so a form that never opens fails the
            // comparison. The handler holds this variable by reference and is therefore set anew
            // in each turn.
            bool enabled = !(m ? medical : general);
            h->ui.handlers[QStringLiteral("DERSOGREKRAN")] = [&](QDialog *d) {
                enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
                return 0;
            };
            engine::runForm(h->ctx, catalogue::dersogrSpec(m), Mode::Add, row());
            QCOMPARE(enabled, m ? medical : general);
        }
    }

    // A unit user assigns instructors only to his unit's courses and unit-00 courses.
    void unitCheck_data()
    {
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<bool>("written");
        // 07/03 belongs to group 0502, so its course counts as unit 05's. 06/01 in the last row
        // belongs to group 0601 and does not.
        QTest::newRow("unit 7's course in group 0502") << QStringList{"07", "03", "201"} << true;
        QTest::newRow("unit 00") << QStringList{"00", "01", "101"} << true;
        QTest::newRow("unit 6's course") << QStringList{"06", "01", "101"} << false;
    }
    void unitCheck()
    {
        QFETCH(QStringList, code);
        QFETCH(bool, written);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), 5);
        h->ui.handlers[QStringLiteral("DERSOGREKRAN")] = filler(QStringLiteral("Kaya"), code);
        // All three courses have a term offer, so the course check lets them pass and the unit
        // check alone decides. That is why a refusal brings exactly one message.
        QCOMPARE(engine::runForm(h->ctx, catalogue::dersogrSpec(false), Mode::Add, row()), written);
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
    }

    // The general search covers the group of the chosen department; the medical one the
    // department alone; incomplete fields are refused.
    void searches()
    {
        // The rows differ only in the course and are inserted without the form and its checks.
        // 06/01/101 lies outside both searched departments and their group, so it may never be
        // listed.
        for (const auto &[u, d, k] : {std::tuple{5, 3, 101}, std::tuple{7, 3, 201}, std::tuple{6, 1, 101}}) {
            db::Record r = row();
            r.set(QStringLiteral("SICILNO"), QStringLiteral("1001")).set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d)
                .set(QStringLiteral("DKOD"), k).set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("SUBE"), QStringLiteral("001"));
            QVERIFY(h->db->insert(r).ok());
        }
        // Runs a window's search without its dialog. A refusal comes back as a list with the
        // message as its one element, so rows and refusals are compared in the same way.
        auto listed = [&](bool medical, const QString &bolum, int year) {
            const auto &decl = catalogue::dersogrSpec(medical);
            engine::SearchValues v;
            v.BOLUM = bolum;
            v.AKTYIL = year;
            v.DONEM = 1;
            const engine::SearchAnswer a = decl.list.searches[0].query(h->ctx, v);
            if (!a.query)
                return QStringList{a.message};
            engine::ListQueue q(h->db->table(decl.table), decl.list.columns);
            engine::fillQueue(h->ctx, decl, q, engine::ListQuery{a.query->sql, a.query->binds}, {});
            QStringList out;
            for (int i = 0; i < q.rowCount(); ++i)
                out << q.text(i, 6) + q.text(i, 7) + q.text(i, 8);
            return out;
        };
        QCOMPARE(listed(false, QStringLiteral("0502 x"), 2012), (QStringList{QStringLiteral("0503101"), QStringLiteral("0703201")}));
        // 0503 is taken as the department itself. Were its group searched, 0703201 would be listed
        // too, as in the general search above.
        QCOMPARE(listed(true, QStringLiteral("0503 x"), 2012), QStringList{QStringLiteral("0503101")});
        // A year of 0 counts as left blank. Department and term are filled in, yet the one text
        // names all three fields.
        QCOMPARE(listed(false, QStringLiteral("0502 x"), 0), QStringList{QStringLiteral("Bölüm kodunu, Aktif Yılı ve Dönemi Boş Geçmeyiniz...")});
    }
};

QTEST_MAIN(TestDersogr)
#include "test_dersogr.moc"
