// Courses taken at other universities (diguniv) and course-form handovers (DAFVER) on the
// list engine: the search, "Ekle" after a change and after a cancel, the statuses that
// cannot save, marks kept as typed, the deletion log and the department list.

#include "coursefixture.h"
#include "enrolment/dafver.h"
#include "enrolment/diguniv.h"
#include "testkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::enrolment;
using namespace ogris::testkit;
using namespace coursefixture;

namespace {
// The number reads as year 2009, unit 05, department 02 and sequence 001, so it is the same
// student whose parts otherRow() and the first handover rows store as 2009, 5, 2 and 1.
const QString stu = QStringLiteral("20090502001");
}

// Each test scripts the windows through h->ui.handlers: the key is a window's name, and the
// function stored there plays the user on that dialog and returns its result. The windows open
// inside diguniv() or DAFVER(), so a handler has to be set before the call, and what it collects
// is compared after the call returns.
class TestOtherRows : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Can be called again in the middle of a test to replace the user set by init(). Both name
    // fields get the same text, the OFIS that starts the LOG stamps compared below. Unit 0 sees
    // unit 5's student; unit 7 must not.
    void login(const QString &statu, int unit)
    {
        h->ctx.kul.GIRISADI = QStringLiteral("OFIS");
        h->ctx.kul.USERNAME = QStringLiteral("OFIS");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Writes the row straight into the table, past the form and its checks. The owner is fixed to
    // the parts of `stu`, so a search for that number finds it.
    void otherRow(const QString &code, int year, int term, const QString &mid)
    {
        add(*h->db, QStringLiteral("ogr.DIGUNIVDERS1"),
            {{"DERSKOD", code}, {"KAYYIL", 2009}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SIRNUM", 1}, {"AKTYIL", year}, {"DONEM", term},
             {"CHAARANOT", mid}, {"NUMBASNOT", 70}, {"SONUC", QStringLiteral("GEÇTİ")}, {"DERSAD", QStringLiteral("Genel Matematik")},
             {"DERSKRE", QVariant::fromValue(Decimal::fromString(QStringLiteral("4")))}, {"SINIFKOD", QStringLiteral("77")}});
    }
    // Gives one "file|description" text per log row. The file name is trimmed so that column
    // padding does not matter. The query has no ORDER BY, so compare positions only when a single
    // row is expected, as the callers do.
    QStringList deletionLog()
    {
        QStringList out;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DOSYAADI, ACIKLAMA FROM ogr.SILFILE1"));
        while (cur.next().ok())
            out << cur.value(0).toString().trimmed() + QLatin1Char('|') + cur.value(1).toString();
        return out;
    }
    // Runs the other-university list: types the number, searches and calls `act`.
    void runList(const std::function<void(QDialog *)> &act)
    {
        // The stored handler refers to `act` by reference, so it is valid only while runList()
        // runs. A test that opens the list again must go through runList() or set its own handler
        // first.
        h->ui.handlers[QStringLiteral("DERSALMAIZLE")] = [&](QDialog *list) {
            retype(list, QStringLiteral("SCR:OGRNO"), stu);
            click(list, QStringLiteral("ARA"));
            act(list);
            return 1;
        };
        diguniv(h->ctx);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so the rows of a
    // data-driven test do not see each other's changes.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        login(QStringLiteral("01"), 0);
        // A fixed clock makes the date inside the LOG stamps predictable: 7 March 2011 is expected
        // there as 07/03/2011.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30)));
        department(*h->db, 5, 2, QStringLiteral("Matematik"));
        department(*h->db, 7, 1, QStringLiteral("Fizik"));
        student(*h->db, stu, QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"));
    }
    // Dropping the harness also drops its handlers and collected messages, which several tests
    // compare as a complete list.
    void cleanup() { h.reset(); }

    // "Ekle" after a change starts from that row less its marks and result (saving it as it
    // is fails as a duplicate); after a cancelled form it starts empty.
    void addStartsFromTheLastRow()
    {
        otherRow(QStringLiteral("MAT101"), 2010, 1, QStringLiteral("75"));
        // Counts the openings of the form. The list clicks DUZELT, EKLE and EKLE, so the steps are
        // 0 for the change, 1 for the add after it and 2 for the add after the cancel.
        int step = 0;
        QString codeOnAdd, markOnAdd, nameOnAdd, codeAfterCancel;
        h->ui.handlers[QStringLiteral("DIGUNIVISLEM")] = [&](QDialog *d) {
            switch (step++) {
            case 0: // change, saved as it is
                click(d, QStringLiteral("BKABUL"));
                break;
            case 1: // add after the change
                codeOnAdd = find<QLineEdit>(d, QStringLiteral("SCR:DERSKOD"))->text();
                markOnAdd = find<QLineEdit>(d, QStringLiteral("SCR:CHAARANOT"))->text();
                nameOnAdd = find<QLineEdit>(d, QStringLiteral("SCR:DERSAD"))->text();
                // The code is still MAT101 with the same student, year and term, so the save is
                // refused with a message and the form stays open. The cancel on the next line is
                // what closes it, and it also sets up the empty form of the last step.
                click(d, QStringLiteral("BKABUL")); // a duplicate
                click(d, QStringLiteral("BIPTAL"));
                break;
            default: // add after the cancel
                codeAfterCancel = find<QLineEdit>(d, QStringLiteral("SCR:DERSKOD"))->text();
                click(d, QStringLiteral("BIPTAL"));
            }
            return d->result();
        };
        runList([&](QDialog *list) {
            // DUZELT works on the selected row, so the selection has to come before the click.
            find<QTableView>(list, QStringLiteral("DERSLISTE"))->selectRow(0);
            click(list, QStringLiteral("DUZELT"));
            click(list, QStringLiteral("EKLE"));
            click(list, QStringLiteral("EKLE"));
        });
        QCOMPARE(codeOnAdd, QStringLiteral("MAT101"));
        QCOMPARE(nameOnAdd, QStringLiteral("Genel Matematik"));
        QCOMPARE(markOnAdd, QString());
        // Comparing the whole list also proves that the unchanged save in step 0 gave no message;
        // the single one comes from the duplicate.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        QCOMPARE(codeAfterCancel, QString());
    }

    void statusesThatCannotSave_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("saves");
        QTest::newRow("56") << "56" << false;
        QTest::newRow("02") << "02" << false;
        QTest::newRow("99") << "99" << false;
        QTest::newRow("01") << "01" << true;
    }
    void statusesThatCannotSave()
    {
        QFETCH(QString, statu);
        QFETCH(bool, saves);
        login(statu, 0);
        // Starts at the opposite of the expected value, so the test fails if the form never opens
        // and the handler never runs.
        bool enabled = !saves;
        h->ui.handlers[QStringLiteral("DIGUNIVISLEM")] = [&](QDialog *d) {
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        runList([&](QDialog *list) { click(list, QStringLiteral("EKLE")); });
        QCOMPARE(enabled, saves);
    }

    // Marks are stored as typed; the deletion goes in one transaction with its log row
    // keyed by the ten-character code.
    void marksAsTypedAndDeletion()
    {
        // The form opens twice: step 0 is the add, where the fields are filled, and step 1 is the
        // deletion, where BKABUL alone confirms the row shown.
        int step = 0;
        h->ui.handlers[QStringLiteral("DIGUNIVISLEM")] = [&](QDialog *d) {
            if (step++ == 0) {
                retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
                // The term has no text field to type into, so the first radio button is taken. Its
                // term 1 comes back in the log key below as the last digit of 20101.
                const auto radios = d->findChildren<QRadioButton *>();
                radios.first()->setChecked(true); // "1:GÜZ"
                // The student number is typed in its four parts, 2009, 05, 02 and 001, which
                // together give `stu`, the number the list was searched for. With other parts the
                // new row would not show up in that list.
                retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2009"));
                retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("05"));
                retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("02"));
                retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("001"));
                retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("ENG 201"));
                retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("Academic English"));
                // A letter mark shows that the field is not turned into a number: the query below
                // looks for exactly 'BC'.
                retype(d, QStringLiteral("SCR:CHAARANOT"), QStringLiteral("BC"));
            }
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        runList([&](QDialog *list) {
            click(list, QStringLiteral("EKLE"));
            auto *view = find<QTableView>(list, QStringLiteral("DERSLISTE"));
            QCOMPARE(view->model()->rowCount(), 1);
            view->selectRow(0);
            // Checked before SIL, since the deletion removes the row and its LOG stamp with it.
            QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DIGUNIVDERS1 WHERE CHAARANOT = 'BC' AND LOG = ?"),
                           {QStringLiteral("OFIS&07/03/2011&diguniv(YANUPD)")}),
                     1);
            click(list, QStringLiteral("SIL"));
        });
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DIGUNIVDERS1")), 0);
        const QStringList log = deletionLog();
        QCOMPARE(log.size(), 1);
        // The key is year and term, student number and course code joined by dashes: 2010 and 1
        // give 20101, then 20090502001, then ENG 201. The code has seven characters, so trimming
        // removes the padding up to ten.
        QCOMPARE(log.first().trimmed(), QStringLiteral("DIGUNIVFILE|20101-20090502001-ENG 201"));
    }

    // The number is checked before anything is read; a unit user finds another unit's
    // student's rows empty.
    void searchChecksTheNumber()
    {
        // The student does have a row, so the empty list at the end comes from the unit check and
        // not from missing data.
        otherRow(QStringLiteral("MAT101"), 2010, 1, QStringLiteral("75"));
        // Starts at -1 so that the expected 0 can come only from a list that was really opened and
        // counted.
        int rows = -1;
        h->ui.handlers[QStringLiteral("DERSALMAIZLE")] = [&](QDialog *list) {
            // Ten digits, one short of the required eleven. The handler is set by hand because
            // runList() would type the full number.
            retype(list, QStringLiteral("SCR:OGRNO"), QStringLiteral("2009050200"));
            click(list, QStringLiteral("ARA"));
            return 1;
        };
        diguniv(h->ctx);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...")});
        login(QStringLiteral("01"), 7);
        runList([&](QDialog *list) { rows = find<QTableView>(list, QStringLiteral("DERSLISTE"))->model()->rowCount(); });
        QCOMPARE(rows, 0);
    }

    // ------------------------------------------------------------ handovers

    // Every year and term of the department chosen; a deletion writes no deletion-log row;
    // the department list holds each department once however often the window opens.
    void handovers()
    {
        // Three handovers of one student, told apart by year and term alone. With the unit 7 row
        // below the table starts with four.
        for (const auto &[year, term] : {std::pair{2010, 1}, std::pair{2010, 2}, std::pair{2011, 1}})
            add(*h->db, QStringLiteral("ogr.DAFFORM1"),
                {{"KAYYIL", 2009}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SIRNUM", 1}, {"AKTYIL", year}, {"DONEM", term}});
        add(*h->db, QStringLiteral("ogr.DAFFORM1"), {{"KAYYIL", 2009}, {"BIRKOD", 7}, {"BOLKOD", 1}, {"SIRNUM", 4}, {"AKTYIL", 2010}, {"DONEM", 1}});
        int listed = 0;
        QStringList departments;
        h->ui.handlers[QStringLiteral("dafverislem")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("DAFVERIZLE")] = [&](QDialog *list) {
            auto *combo = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            // The handler runs once per DAFVER() call and keeps the last opening's entries. A list
            // that grew between openings would show up here as repeated departments.
            departments.clear();
            for (int i = 0; i < combo->count(); ++i)
                departments << combo->itemText(i).left(4);
            combo->setCurrentIndex(0);
            click(list, QStringLiteral("ARA"));
            auto *view = find<QTableView>(list, QStringLiteral("DAFVERLISTE"));
            listed = view->model()->rowCount();
            // Each opening deletes the first row listed. The first lists three and leaves two; the
            // second lists those two and leaves one.
            view->selectRow(0);
            click(list, QStringLiteral("SIL"));
            return 1;
        };
        DAFVER(h->ctx);
        DAFVER(h->ctx);
        QCOMPARE(departments, (QStringList{QStringLiteral("0502"), QStringLiteral("0701")}));
        QCOMPARE(listed, 2); // three handovers less the one deleted the first time
        QVERIFY(h->ui.texts().isEmpty());
        // Four rows less the two deletions: one handover of department 0502 and the untouched one
        // of 0701.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DAFFORM1")), 2);
        QVERIFY(deletionLog().isEmpty());
        // A user of unit 7 lists nothing of unit 5's department.
        login(QStringLiteral("01"), 7);
        // Replaces the scripted user above, because this pass must search without deleting. No
        // department is picked: the one preselected has to be the unit's own.
        h->ui.handlers[QStringLiteral("DAFVERIZLE")] = [&](QDialog *list) {
            auto *combo = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            departments = QStringList{combo->itemText(0).left(4)};
            click(list, QStringLiteral("ARA"));
            listed = find<QTableView>(list, QStringLiteral("DAFVERLISTE"))->model()->rowCount();
            return 1;
        };
        DAFVER(h->ctx);
        QCOMPARE(departments, QStringList{QStringLiteral("0701")});
        QCOMPARE(listed, 1);
    }

    // A handover of a number without an identity row is saved with a blank name; another
    // unit's student closes the form unsaved.
    void handoverForm()
    {
        // A non-blank start value, so the blank name compared below must have been read from the
        // form.
        QString name = QStringLiteral("x");
        int step = 0;
        h->ui.handlers[QStringLiteral("dafverislem")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2009"));
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("05"));
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("02"));
            // The first opening uses sequence 009, which has no student row; the second uses 001,
            // the student from init(). The step is read here and raised only further down, so the
            // order of the two lines matters.
            retype(d, QStringLiteral("SCR:SIRNUM"), step == 0 ? QStringLiteral("009") : QStringLiteral("001"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            if (step++ == 0)
                name = find<QLineEdit>(d, QStringLiteral("SCR:ADSOYAD"))->text().trimmed();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("DAFVERIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("EKLE"));
            return 1;
        };
        DAFVER(h->ctx);
        QCOMPARE(name, QString());
        // The typed 009 is stored as the number 9. The form's term is never touched, so DONEM = 1
        // is the value it starts with.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DAFFORM1 WHERE SIRNUM = 9 AND DONEM = 1 AND LOG = ?"),
                       {QStringLiteral("OFIS&07/03/2011&DAFVER(dafverislem(DAFUPD)))")}),
                 1);
        login(QStringLiteral("01"), 7);
        DAFVER(h->ctx);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        // Still the one row from the first pass, so the refused handover wrote nothing.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DAFFORM1")), 1);
    }
};

QTEST_MAIN(TestOtherRows)
#include "test_otherrows.moc"
