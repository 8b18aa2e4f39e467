// The identity list and form: the search with its checks and unit rule, the form's save
// (KIMUPD with the account and graduate-school rows), the photo, driven where it matters
// through the windows.

#include "passwords.h"
#include "procedures.h"
#include "students/students.h"
#include "students/kimlikwindows.h"
#include "identitynumber.h"
#include "test_kimlik_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace kimlikfixture;

// Exercises the student identity code on a small set of students that init enters again before
// each test function and each data row. Some tests call the search, the save and the lookups
// directly and then read the tables back. Others open KIMLIKANA or KIMLIK with handlers stored in
// h->ui under the window's name, which type, click and note what the window shows. Handlers run
// while that call is still on the stack, so they fill local variables by reference and the
// comparisons come after the call. A list handler that opens the form has the form's handler run
// nested inside it.
class TestKimlik : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Keeps the order of the rows, so a comparison with the result also fixes the order in which
    // the search returns them.
    QStringList listed(const QVector<QueEntry> &rows)
    {
        QStringList out;
        for (const QueEntry &e : rows)
            out << e.number.text();
        return out;
    }
    // Reads a student's row afresh, both to start an edit and to see what a save left behind. The
    // number must parse, because the optional is dereferenced unchecked. The status of the read is
    // dropped, so a test that cares whether the row exists calls readStudent itself.
    db::Record student(const QString &number)
    {
        db::Record r;
        readStudent(h->ctx, *StudentNumber::parse(number), &r);
        return r;
    }
    // Selects a radio button by its exact caption inside the named group. Captions include leading
    // blanks and dot leaders, so they have to match to the last dot. A caption that matches no
    // button leaves the earlier choice standing without a failure here, and the test goes wrong
    // only later.
    static void choose(QWidget *d, const QString &group, const QString &text)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->text() == text)
                r->setChecked(true);
    }

private Q_SLOTS:
    // The students differ in what the tests need: one in unit 02, three in unit 05 and one in unit
    // 12; two of them share an identity number, and one surname has an apostrophe. The default
    // user is ALI with status 01 and unit 0; a test that needs other rights calls login again.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        addStudent(*h, QStringLiteral("20090201001"), QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("K"),
                   {{QStringLiteral("TCKIMLIKNO"), QStringLiteral("11111111110")}});
        addStudent(*h, QStringLiteral("20100501002"), QStringLiteral("AYŞE"), QStringLiteral("YILDIZ"), QStringLiteral("K"),
                   {{QStringLiteral("TCKIMLIKNO"), QStringLiteral("22222222220")}, {QStringLiteral("OGRCINS"), QStringLiteral("K")}});
        addStudent(*h, QStringLiteral("20100502001"), QStringLiteral("MEHMET"), QStringLiteral("YILDIRIM"));
        addStudent(*h, QStringLiteral("20111203001"), QStringLiteral("CAN"), QStringLiteral("O'BRIEN"), QStringLiteral("K"),
                   {{QStringLiteral("TCKIMLIKNO"), QStringLiteral("22222222220")}});
        addStudent(*h, QStringLiteral("20100501001"), QStringLiteral("ŞULE"), QStringLiteral("ŞEN"));
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 0);
    }
    // Qt Test runs this after each function and data row. Dropping the harness also drops the
    // handlers, queued answers and collected texts in h->ui, so they cannot reach the next case.
    void cleanup() { h.reset(); }

    void studentNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("11 digits") << "20100501001" << true;
        QTest::newRow("trailing blanks") << "20100501001  " << true;
        QTest::newRow("10 digits") << "2010050100" << false;
        QTest::newRow("12 digits") << "201005010011" << false;
        QTest::newRow("leading blank") << " 20100501001" << false;
        QTest::newRow("a letter") << "2010050100A" << false;
        QTest::newRow("SQL") << "1' OR '1'='1" << false;
    }
    // Both valid rows stand for the same number, so one set of expected parts serves them:
    // 20100501001 splits as 2010, 05, 01, 001 into KAYYIL, BIRKOD, BOLKOD and SIRNUM. Comparing
    // text() with the form without blanks shows that trailing blanks are dropped. A valid row with
    // another number would need its own expected parts.
    void studentNumber()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        const std::optional<StudentNumber> n = StudentNumber::parse(typed);
        QCOMPARE(bool(n), valid);
        if (n) {
            QCOMPARE(n->text(), QStringLiteral("20100501001"));
            QCOMPARE(n->KAYYIL, 2010);
            QCOMPARE(n->BOLKOD, 1);
            QCOMPARE(n->SIRNUM, 1);
        }
    }

    // What each search lists, or the refusal it shows, for users of unit 0 and 5.
    void search_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("rowRefusals");
        const int number = int(SearchKind::Number), surname = int(SearchKind::Surname), dept = int(SearchKind::Department),
                  tc = int(SearchKind::IdentityNumber);
        QTest::newRow("number") << 0 << "01" << number << "20100501002" << QStringList{"20100501002"} << "" << 0;
        QTest::newRow("number of 10 digits") << 0 << "01" << number << "2010050100" << QStringList{} << "ÖĞRENCİ NUMARASI HATALI..." << 0;
        QTest::newRow("number with a letter") << 0 << "01" << number << "2010050100x" << QStringList{} << "ÖĞRENCİ NUMARASI HATALI..." << 0;
        // The unit is the fifth and sixth digit: 20090201001 belongs to unit 02, so a user of unit
        // 5 is refused. The next row repeats the search with status 00, where the unit no longer
        // matters.
        QTest::newRow("number of another unit") << 5 << "01" << number << "20090201001" << QStringList{} << "ALI Bu öğrenciye erişemezsiniz." << 0;
        QTest::newRow("number, status 00 exempt") << 5 << "00" << number << "20090201001" << QStringList{"20090201001"} << "" << 0;
        // The digits say unit 12 (2011 12 03 001), yet a user of unit 5 gets the student, while
        // the unit 12 user further down is refused the same one. The right goes by the unit the
        // department is counted under, not by the digits of the number.
        QTest::newRow("number, other unit counted as 05") << 5 << "01" << number << "20111203001" << QStringList{"20111203001"} << "" << 0;
        // Rows are compared in order: YILDIZ (20100501002) comes before YILDIRIM (20100502001), so
        // the result runs by student number and not by surname.
        QTest::newRow("surname prefix") << 0 << "01" << surname << "YILD" << QStringList{"20100501002", "20100502001"} << "" << 0;
        // YIL also starts YILMAZ, the student of unit 02. For a user of unit 5 that row is left
        // out silently, with no row refusals expected, unlike the identity number search, which
        // gives a message for a refused row.
        QTest::newRow("surname of unit 5 only") << 5 << "01" << surname << "YIL" << QStringList{"20100501002", "20100502001"} << "" << 0;
        QTest::newRow("surname with apostrophe") << 0 << "01" << surname << "O'BR" << QStringList{"20111203001"} << "" << 0;
        // A typed % must be matched as itself. Three surnames start with Y, but none with Y%, so
        // the list is empty.
        QTest::newRow("surname wildcard is a letter") << 0 << "01" << surname << "Y%" << QStringList{} << "" << 0;
        QTest::newRow("surname Turkish letters") << 0 << "01" << surname << "ŞE" << QStringList{"20100501001"} << "" << 0;
        QTest::newRow("surname is case exact") << 0 << "01" << surname << "yıl" << QStringList{} << "" << 0;
        // The text gives BIRKOD 5 and BOLKOD 1, but the list also brings 0502 and 1203, because
        // the search takes in the whole group the department belongs to. 20090201001 also has
        // department 01 and stays out, since its unit is 02.
        QTest::newRow("department group") << 0 << "01" << dept << "0501" << QStringList{"20100501001", "20100501002", "20100502001", "20111203001"} << "" << 0;
        QTest::newRow("department not chosen") << 0 << "01" << dept << "0000" << QStringList{} << "Bölüm Kodunu Girin Lütfen..." << 0;
        QTest::newRow("department of another unit") << 5 << "01" << dept << "0201" << QStringList{} << "ALI Bu bölüme erişemezsiniz." << 0;
        QTest::newRow("identity number") << 0 << "01" << tc << "22222222220" << QStringList{"20100501002", "20111203001"} << "" << 0;
        // Both holders of the number, one numbered under unit 05 and one under 12, are refused to
        // a user of unit 12, which gives two messages and no rows. The search as a whole still
        // counts as accepted: r.refused is false and the previous list is replaced by an empty
        // one.
        QTest::newRow("identity number, refused rows") << 12 << "01" << tc << "22222222220" << QStringList{} << "" << 2;
        QTest::newRow("identity number, quote") << 0 << "01" << tc << "1' OR '1'='1" << QStringList{} << "" << 0;
    }
    void search()
    {
        QFETCH(int, unit);
        QFETCH(QString, statu);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QString, refusal);
        QFETCH(int, rowRefusals);
        login(*h, QStringLiteral("ALI"), statu, unit);
        SearchInput in;
        in.kind = SearchKind(kind);
        // The same text goes into the number, surname and identity number, and kind decides which
        // one counts. For a department the text is cut by position: 0501 gives birkod 5 and bolkod
        // 1, and 0000 gives 0 and 0, the case of nothing chosen.
        in.number = typed;
        in.surname = typed;
        in.identityNumber = typed;
        in.birkod = typed.left(2).toInt();
        in.bolkod = typed.mid(2, 2).toInt();
        // A refused search leaves the list as it was.
        QueEntry before;
        // The marker row also checks the opposite case: an accepted search has to drop it, even
        // when it finds nothing, or the comparison of the numbers below fails.
        before.OGRSOY = QStringLiteral("ÖNCEKİ");
        QVector<QueEntry> out{before};
        const SearchResult r = searchStudents(h->ctx, in, &out);
        QVERIFY(r.status.ok());
        QCOMPARE(r.refused, !refusal.isEmpty());
        QCOMPARE(r.message, refusal);
        QCOMPARE(int(r.refusals.size()), rowRefusals);
        for (const QString &t : r.refusals)
            QCOMPARE(t, QStringLiteral("BU ÖĞRENCİYE ERİŞİM HAKKINIZ YOK."));
        if (r.refused) {
            QCOMPARE(out.size(), 1);
            QCOMPARE(out[0].OGRSOY, QStringLiteral("ÖNCEKİ"));
        } else {
            QCOMPARE(listed(out), rows);
        }
    }

    // A surname prefix finds exactly the surnames that start with it, whatever letters
    // follow (Turkish letters sort above Z by code point) and whatever the neighbours are.
    void surnamePrefixBoundaries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("surnames");
        QTest::newRow("the whole surname and longer ones") << "ŞEN" << QStringList{"ŞEN", "ŞENOĞLU"};
        QTest::newRow("up to the next letter, not beyond") << "ŞE" << QStringList{"ŞEN", "ŞENOĞLU", "ŞEO"};
        QTest::newRow("Turkish letters after the prefix") << "ÇA" << QStringList{"ÇA", "ÇAĞLAR", "ÇAKIR", "ÇAZ"};
        // O'BRIEN, whose first name is CAN, must not turn up here either: the first name takes no
        // part in the surname search.
        QTest::newRow("no Ç for C") << "C" << QStringList{"CAN"};
        QTest::newRow("dotless I") << "I" << QStringList{"IŞIK"};
        QTest::newRow("dotted İ") << "İ" << QStringList{"İLHAN"};
        QTest::newRow("a prefix ending in Ğ") << "ÇAĞ" << QStringList{"ÇAĞLAR"};
        QTest::newRow("longer than any surname") << "ÇAĞLARLAR" << QStringList{};
    }
    void surnamePrefixBoundaries()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, surnames);
        // The added students get the numbers 20100501020 to 20100501031. The counter supplies the
        // last two of the eleven digits, so it has to stay between 10 and 99. Together with ŞEN
        // from init, the names put near misses beside the prefixes: ŞF after ŞE, ÇB after ÇA, J
        // after I.
        int n = 20;
        for (const char *name : {"ŞENOĞLU", "ŞEO", "ŞF", "ÇAĞLAR", "ÇAKIR", "ÇAZ", "ÇB", "CAN", "ÇA", "IŞIK", "İLHAN", "J"})
            addStudent(*h, QStringLiteral("201005010%1").arg(n++), QStringLiteral("AD"), QString::fromUtf8(name));
        SearchInput in;
        in.kind = SearchKind::Surname;
        in.surname = typed;
        QVector<QueEntry> out;
        QVERIFY(searchStudents(h->ctx, in, &out).status.ok());
        QStringList found;
        for (const QueEntry &e : out)
            found << e.OGRSOY;
        // Both sides are sorted the same way, so this test checks which surnames are found and
        // leaves their order open.
        found.sort();
        surnames.sort();
        QCOMPARE(found, surnames);
    }

    // Runs a good search and then one with ten digits in the same opening of the list. Column 0
    // holds the student number, column 2 the surname, and KISI shows the number of rows. No choose
    // call comes first, because the window searches by number without it.
    void searchWindowShowsRefusalAndKeepsTheList()
    {
        QStringList afterGood, afterBad;
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            auto *view = find<QTableView>(d, QStringLiteral("KIMLIKLISTE"));
            retype(d, QStringLiteral("OGRNUM"), QStringLiteral("20100501002"));
            click(d, QStringLiteral("BBUL"));
            afterGood << view->model()->index(0, 0).data().toString() << view->model()->index(0, 2).data().toString()
                      << find<QLabel>(d, QStringLiteral("KISI"))->text().trimmed();
            retype(d, QStringLiteral("OGRNUM"), QStringLiteral("2010050100"));
            click(d, QStringLiteral("BBUL"));
            // The row of the first search must still be there, and still be the only one, after
            // the refusal.
            afterBad << view->model()->index(0, 0).data().toString() << QString::number(view->model()->rowCount());
            // The department tree fills the department entries.
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QCOMPARE(afterGood, (QStringList{"20100501002", "YILDIZ", "1"}));
        QCOMPARE(afterBad, (QStringList{"20100501002", "1"}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("ÖĞRENCİ NUMARASI HATALI...")});
    }

    // A unit user opens a listed student of another unit: the refusal, no form.
    void openingAForeignStudentIsRefused()
    {
        login(*h, QStringLiteral("VELI"), QStringLiteral("01"), 5);
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SC"), QStringLiteral(" T.C. No................"));
            retype(d, QStringLiteral("TCKIMLIKNO"), QStringLiteral("11111111110"));
            click(d, QStringLiteral("BBUL")); // the unit 2 student is refused while listing
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("BU ÖĞRENCİYE ERİŞİM HAKKINIZ YOK.")});
        // No handler is set for KIMLIKEKRAN, so an empty unhandled list shows that no form was
        // asked for.
        QVERIFY(h->ui.unhandled.isEmpty());
        // The refusal for opening a listed row is asked for directly: the search has already left
        // the student out, so the window has no row that could be opened.
        QCOMPARE(listedStudentRefusal(h->ctx), QStringLiteral("VELIBu öğrenciye erişemezsiniz."));
    }

    // Surnames are stored in capitals: a surname typed in small letters is searched in
    // Turkish capitals (i -> İ, ı -> I).
    void surnameSearchInCapitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("köse") << "köse" << "KÖSE" << QStringList{"KÖSE", "KÖSEOĞLU"};
        QTest::newRow("istanbul") << "istanbul" << "İSTANBUL" << QStringList{"İSTANBULLU"};
        QTest::newRow("ırmak") << "ırmak" << "IRMAK" << QStringList{"IRMAK"};
        QTest::newRow("capitals as they are") << "KÖSE" << "KÖSE" << QStringList{"KÖSE", "KÖSEOĞLU"};
    }
    void surnameSearchInCapitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, found);
        addStudent(*h, QStringLiteral("20100501011"), QStringLiteral("ALİ"), QStringLiteral("KÖSE"));
        addStudent(*h, QStringLiteral("20100501012"), QStringLiteral("EMRE"), QStringLiteral("KÖSEOĞLU"));
        addStudent(*h, QStringLiteral("20100501013"), QStringLiteral("ECE"), QStringLiteral("İSTANBULLU"));
        addStudent(*h, QStringLiteral("20100501014"), QStringLiteral("IŞIL"), QStringLiteral("IRMAK"));
        addStudent(*h, QStringLiteral("20100501015"), QStringLiteral("CAN"), QStringLiteral("ISTANBULLU")); // dotless: not İ
        QString entry;
        QStringList listed;
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SC"), QStringLiteral(" Soyadı ............."));
            retype(d, QStringLiteral("SOYAD"), typed);
            // Read before the button is pressed, so it shows that the capitals appear in the entry
            // itself and not just in the query. Plain QString::toUpper ignores the language and
            // turns i into I, which would find ISTANBULLU instead of İSTANBULLU.
            entry = find<QLineEdit>(d, QStringLiteral("SOYAD"))->text();
            click(d, QStringLiteral("BBUL"));
            auto *view = find<QTableView>(d, QStringLiteral("KIMLIKLISTE"));
            for (int i = 0; i < view->model()->rowCount(); ++i)
                listed << view->model()->index(i, 2).data().toString();
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QCOMPARE(entry, shown);
        // The rows from the window are sorted but found is not, so the lists in the data must
        // already stand in code point order, as KÖSE before KÖSEOĞLU.
        listed.sort();
        QCOMPARE(listed, found);
    }

    // The list handler searches, selects the first hit and presses DUZELT. That opens the form,
    // whose handler edits and presses BKABUL, and control then returns to the list handler, which
    // reads the row again. The first hit for YILD is 20100501002, the student read back from the
    // table at the end.
    void changeThroughTheListAndForm()
    {
        QStringList listAfter;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRSOY"), QStringLiteral("YILDIZHAN"));
            retype(d, QStringLiteral("SCR:MEMADR1"), QStringLiteral("Atatürk Mah. 5. Sokak"));
            choose(d, QStringLiteral("SCR:OGRKRE"), QStringLiteral("1.Alıyor"));
            click(d, QStringLiteral("BKABUL"));
            // Hands back what the form itself decided, so a refused save is not turned into an
            // accepted one by the test.
            return d->result();
        };
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SC"), QStringLiteral(" Soyadı ............."));
            retype(d, QStringLiteral("SOYAD"), QStringLiteral("YILD"));
            click(d, QStringLiteral("BBUL"));
            auto *view = find<QTableView>(d, QStringLiteral("KIMLIKLISTE"));
            view->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            // Read after the form has closed: the row carries the new surname and the count is
            // still 2, so the changed student was neither lost from the list nor entered a second
            // time.
            listAfter << view->model()->index(0, 2).data().toString() << QString::number(view->model()->rowCount());
            return QDialog::Accepted;
        };
        // The small letters tell two columns apart: LOG is expected to keep the login name as it
        // is here, ali, while USERNAME is expected to hold ALI.
        h->ctx.kul.GIRISADI = QStringLiteral("ali");
        students::KIMLIKANA(h->ctx);
        // No message may appear along the way; if some do, they are printed joined with | to show
        // where the save stopped.
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(listAfter, (QStringList{"YILDIZHAN", "2"}));
        const db::Record r = student(QStringLiteral("20100501002"));
        QCOMPARE(r.text(QStringLiteral("OGRSOY")), QStringLiteral("YILDIZHAN"));
        QCOMPARE(r.text(QStringLiteral("MEMADR1")), QStringLiteral("Atatürk Mah. 5. Sokak"));
        QCOMPARE(r.integer(QStringLiteral("OGRKRE")), 1LL);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("ALI"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("ali&07/03/2011&KIMLIK(KIMUPD)"));
        // Columns the form does not show are kept.
        QCOMPARE(r.date(QStringLiteral("DOGTAR")), QDate(1990, 5, 17));
    }

    // A new student added through the list, then deleted (by status "00" only).
    void addAndDeleteThroughTheList()
    {
        // Status 00 is needed for the deletion, since SIL is disabled for 01, as the end of this
        // test shows.
        login(*h, QStringLiteral("OPER"), QStringLiteral("00"), 0);
        // One form handler serves both openings. At step 0 it fills in a new student; at step 1,
        // set by the list handler before it presses SIL, it just confirms the student shown. The
        // entries include those the save insists on, such as class, status, sex and nationality,
        // and leaving one of these out would stop the addition with a message. The parts 2012, 5,
        // 1 and 7 become the number 20120501007.
        int step = 0;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            if (step == 0) {
                retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2012"));
                retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("5"));
                retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("1"));
                retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("7"));
                retype(d, QStringLiteral("SCR:OGRADI"), QStringLiteral("İLKNUR"));
                retype(d, QStringLiteral("SCR:OGRSOY"), QStringLiteral("ÇAĞLAR"));
                retype(d, QStringLiteral("SCR:DOGTAR"), QStringLiteral("03/04/1994"));
                retype(d, QStringLiteral("SCR:OGRSNF"), QStringLiteral("1"));
                choose(d, QStringLiteral("SCR:OGRSTA"), QStringLiteral("K:Kayıtlı"));
                choose(d, QStringLiteral("SCR:OGRCINS"), QStringLiteral("K:Kız"));
                choose(d, QStringLiteral("SCR:OGRUYR"), QStringLiteral("1:T.C."));
                find<QComboBox>(d, QStringLiteral("SCR:KAYSEK"))->setCurrentIndex(2); // 1:OSYM
            }
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList afterAdd;
        // No list has -1 rows, so the comparison with 0 fails if the handler never got as far as
        // the deletion.
        int afterDelete = -1;
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            auto *view = find<QTableView>(d, QStringLiteral("KIMLIKLISTE"));
            click(d, QStringLiteral("EKLE"));
            afterAdd << view->model()->index(0, 0).data().toString() << view->model()->index(0, 2).data().toString()
                     << view->model()->index(0, 6).data().toString() << find<QLabel>(d, QStringLiteral("KISI"))->text().trimmed();
            step = 1;
            view->selectRow(0);
            click(d, QStringLiteral("SIL"));
            afterDelete = view->model()->rowCount();
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(afterAdd, (QStringList{"20120501007", "ÇAĞLAR", "03/04/1994", "1"}));
        QCOMPARE(afterDelete, 0);
        // The log text is the number, a dash and the full name. It is compared whole, so a change
        // in that format shows up here.
        QCOMPARE(count(*h, QStringLiteral("ogr.SILFILE1"), QStringLiteral("ACIKLAMA = ?"), {QStringLiteral("20120501007-İLKNUR ÇAĞLAR")}), 1);

        // Status "01" cannot delete.
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 0);
        // Starts as true, so the check below also fails when the list never opened.
        bool delEnabled = true;
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            delEnabled = find<QPushButton>(d, QStringLiteral("SIL"))->isEnabled();
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QVERIFY(!delEnabled);
    }

    // Checks only that the entry point can be found by name after registration; it is not opened
    // here.
    void registeredForTheFrame()
    {
        students::registerModules();
        QVERIFY(procedures().isAvailable(QStringLiteral("KIMLIKANA")));
    }

    // Only "00" and "01" save; the graduate-school tabs are for "00".
    void rights_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("schoolTabs");
        QTest::newRow("00") << "00" << true << true;
        QTest::newRow("01") << "01" << true << false;
        QTest::newRow("02") << "02" << false << false;
        QTest::newRow("44") << "44" << false << false;
    }
    void rights()
    {
        QFETCH(QString, statu);
        QFETCH(bool, saves);
        QFETCH(bool, schoolTabs);
        login(*h, QStringLiteral("ALI"), statu, 0);
        // Both values start as the opposite of what is expected, so a form that never opened fails
        // the comparisons instead of passing them.
        bool enabled = !saves;
        bool tabVisible = !schoolTabs;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            // The tab is asked for by position, so a tab added or moved in front of it in the form
            // changes what this line checks.
            tabVisible = find<QTabWidget>(d, QStringLiteral("KIMLIK"))->isTabVisible(4);
            return QDialog::Rejected;
        };
        // The form is opened without the list, so it gets an empty graduate-school record that
        // knows its table but holds no values.
        db::Record school(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501002")), school);
        QCOMPARE(enabled, saves);
        QCOMPARE(tabVisible, schoolTabs);
    }

    // The save's checks and writes, one case each: the military branch of a female
    // student, the unit check, missing fields, the deletion log, the graduate-school row.
    void femaleStudentLosesTheMilitaryBranch()
    {
        // The student is stored with OGRCINS K, so the two branch columns set here have to come
        // back empty even though the save reports Saved.
        db::Record scr = student(QStringLiteral("20100501002"));
        scr.set(QStringLiteral("ASKSUB"), QStringLiteral("0601")).set(QStringLiteral("ASKSUBAD"), QStringLiteral("ÇANKAYA"));
        // The save receives the mode, the identity row as typed, the graduate-school row, and the
        // identity row as it was read. The typed row and the read row have to be separate records:
        // a change of student number, for example, shows only in the difference between them.
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), student(QStringLiteral("20100501002")), {}};
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Saved);
        const db::Record r = student(QStringLiteral("20100501002"));
        QCOMPARE(r.text(QStringLiteral("ASKSUB")), QString());
        QCOMPARE(r.text(QStringLiteral("ASKSUBAD")), QString());
    }

    void saveChecks_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // BOLKOD is set to the 1 it already holds, so the student is unchanged and the refusal
        // comes from the unit alone, 02 against the user's 5. This is the one row that expects
        // Refused; the others expect Invalid.
        QTest::newRow("unit user, other unit") << 5 << "BOLKOD" << QVariant(1) << int(IdentitySaveResult::Refused) << "Birim Koduna Dikkat Ediniz";
        QTest::newRow("no year") << 0 << "KAYYIL" << QVariant(0) << int(IdentitySaveResult::Invalid) << "Yılı Boş Geçmeyiniz...";
        QTest::newRow("no first name") << 0 << "OGRADI" << QVariant(QString()) << int(IdentitySaveResult::Invalid) << "Adı Boş Geçmeyiniz...";
        // Two blanks count as an empty surname.
        QTest::newRow("no surname") << 0 << "OGRSOY" << QVariant(QStringLiteral("  ")) << int(IdentitySaveResult::Invalid) << "Soyadı Boş Geçmeyiniz";
        // A different BOLKOD also changes the student number, but the one message expected is
        // about the missing department.
        QTest::newRow("unknown department") << 0 << "BOLKOD" << QVariant(9) << int(IdentitySaveResult::Invalid) << "BU KODA AİT BÖLÜM/PROGRAM BULUNAMADI..!";
        const auto I = int(IdentitySaveResult::Invalid);
        QTest::newRow("identity number of 4 digits") << 0 << "TCKIMLIKNO" << QVariant(QStringLiteral("1234")) << I << "T.C. Kimlik No 11 Haneli Olmalıdır...";
        // Ten digits and a capital letter O make eleven characters, so a check of the length alone
        // would let this value through.
        QTest::newRow("identity number with a letter") << 0 << "TCKIMLIKNO" << QVariant(QStringLiteral("1111111111O")) << I
                                                       << "T.C. Kimlik No 11 Haneli Olmalıdır...";
        QTest::newRow("no status") << 0 << "OGRSTA" << QVariant(QString()) << I << "Statü Boş Geçmeyiniz...";
        QTest::newRow("no sex") << 0 << "OGRCINS" << QVariant(QString()) << I << "Cinsiyet Boş Geçmeyiniz...";
        QTest::newRow("no nationality") << 0 << "OGRUYR" << QVariant(QString()) << I << "Uyruk Boş Geçmeyiniz...";
        // An empty class is not stored as 0, which the documents print as the preparatory class.
        QTest::newRow("no class") << 0 << "OGRSNF" << QVariant() << I << "Sınıfı Boş Geçmeyiniz... (Hazırlık sınıfı için 0 giriniz)";

    }
    void saveChecks()
    {
        QFETCH(int, unit);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), unit);
        // One column is changed in an otherwise complete row, so the message can be traced to that
        // column. The untouched copy serves twice: as the row the form had read, and as the state
        // the table must still have at the end.
        const db::Record original = student(QStringLiteral("20090201001"));
        db::Record scr = original;
        scr.set(column, value);
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), original, {}};
        const IdentitySaveResult r = saveIdentity(h->ctx, s);
        QCOMPARE(int(r.outcome), outcome);
        // Expects exactly one message. With a four-digit identity number, for example, the
        // complaint about the length must not be followed by the question about the check digits.
        QCOMPARE(h->ui.texts(), QStringList{message});
        QVERIFY(sameStored(original, student(QStringLiteral("20090201001"))));
    }

    // An identity number whose check digits do not hold is a warning: "Hayır" keeps the
    // form open on it, "Evet" saves it (a foreign student's number); an empty one and a
    // right one ask nothing.
    void identityNumberCheckDigits_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        // For the first nine digits 123456789 the odd places add up to 25 and the even ones to 20,
        // so the tenth digit must be (25 * 7 - 20) mod 10 = 5 and the eleventh (45 + 5) mod 10 =
        // 0. The number here ends in 01 and therefore brings up the question.
        QTest::newRow("check digits wrong, kept") << "12345678901" << true << true << true;
        QTest::newRow("check digits wrong, not kept") << "12345678901" << false << true << false;
        QTest::newRow("leading zero") << "01234567890" << false << true << false;
        QTest::newRow("right") << identityNumberOf(123456789) << false << false << true;
        QTest::newRow("none") << "" << false << false << true;
    }
    void identityNumberCheckDigits()
    {
        QFETCH(QString, number);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        const db::Record original = student(QStringLiteral("20100502001"));
        db::Record scr = original;
        scr.set(QStringLiteral("TCKIMLIKNO"), number);
        // Queues the reply to the question, true for Evet and false for Hayır. Where no question
        // is expected the reply stays unused, and the number of texts shows that none was asked.
        h->ui.answers = {answer};
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), original, {}};
        const IdentitySaveResult r = saveIdentity(h->ctx, s);
        QCOMPARE(r.outcome, saved ? IdentitySaveResult::Saved : IdentitySaveResult::Invalid);
        QCOMPARE(h->ui.texts().size(), asked ? 1 : 0);
        // The student was entered without an identity number, so a case that is not saved reads
        // back as empty.
        QCOMPARE(student(QStringLiteral("20100502001")).text(QStringLiteral("TCKIMLIKNO")), saved ? number : QString());
        if (!saved)
            QCOMPARE(r.focus, QStringLiteral("TCKIMLIKNO"));
    }

    // A student's number is not changed while course rows, registrations or a web account
    // stand under it: the refusal names them and nothing moves.
    void numberChangeWithRecordsUnderTheOldNumber_data()
    {
        QTest::addColumn<int>("courses");
        QTest::addColumn<int>("registrations");
        QTest::addColumn<bool>("account");
        QTest::addColumn<QString>("message");
        // The refusal lists what it found after this common start, joined with commas, and leaves
        // out the kinds with nothing under them: two course rows alone give just "2 ders kaydı
        // var."
        const QString head = QStringLiteral("Öğrenci numarası değiştirilemez: 20100502001 numarasında ");
        QTest::newRow("nothing under it") << 0 << 0 << false << "";
        QTest::newRow("course rows") << 2 << 0 << false << head + "2 ders kaydı var.";
        QTest::newRow("registrations") << 0 << 1 << false << head + "1 kayıt işlemi var.";
        QTest::newRow("all three") << 1 << 2 << true << head + "1 ders kaydı, 2 kayıt işlemi, web hesabı var.";
    }
    void numberChangeWithRecordsUnderTheOldNumber()
    {
        QFETCH(int, courses);
        QFETCH(int, registrations);
        QFETCH(bool, account);
        QFETCH(QString, message);
        const QString old = QStringLiteral("20100502001");
        // Course codes run 502101, 502102 and so on, and the registrations below take the years
        // 2010, 2011, so the rows under one student stay different from each other.
        for (int i = 0; i < courses; ++i)
            addCourse(*h, old, 502101 + i, 2010, 1);
        for (int i = 0; i < registrations; ++i) {
            db::Record k(h->db->table(QStringLiteral("ogr.KAYITISLEM1")));
            StudentNumber::parse(old)->into(k);
            k.set(QStringLiteral("AKTYIL"), 2010 + i).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("ISLTIP"), QStringLiteral("KAYIT"));
            QVERIFY(h->db->insert(k).ok());
        }
        if (account) {
            db::Record acc(h->db->table(QStringLiteral("ogr.OGRKULLANICI1")));
            acc.set(QStringLiteral("OGRNO"), old);
            QVERIFY(h->db->insert(acc).ok());
        }
        const db::Record original = student(old);
        db::Record scr = original;
        // Turns 20100502001 into 20100502007, which no student has, so only what stands under the
        // old number can stop the save.
        scr.set(QStringLiteral("SIRNUM"), 7);
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), original, {}};
        const IdentitySaveResult r = saveIdentity(h->ctx, s);
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(r.outcome, message.isEmpty() ? IdentitySaveResult::Saved : IdentitySaveResult::Invalid);
        db::Record left;
        // The old number must be gone exactly when no refusal was expected: a change that goes
        // through moves the row and leaves no copy behind, and a refused one leaves it where it
        // was.
        QCOMPARE(readStudent(h->ctx, *StudentNumber::parse(old), &left).code == db::RecordNotFound, message.isEmpty());
    }

    // A new student under a number already taken is refused naming the student there.
    void duplicateNumberNamesTheStudent()
    {
        // An existing row is offered as a new student with just the first name changed. The
        // message must give AYŞE, the name in the table, and not the typed YENİ, so it has to come
        // from the stored row.
        db::Record scr = student(QStringLiteral("20100501002"));
        scr.set(QStringLiteral("OGRADI"), QStringLiteral("YENİ"));
        IdentitySave s{engine::Mode::Add, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), db::Record(), {}};
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Invalid);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("20100501002 Numaralı Öğrenci Zaten Kayıtlı: AYŞE YILDIZ")});
        QCOMPARE(student(QStringLiteral("20100501002")).text(QStringLiteral("OGRADI")), QStringLiteral("AYŞE"));
    }

    void deletionWritesTheLogRowAndAsksNothing()
    {
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
        db::Record r = student(QStringLiteral("20100501001"));
        r.set(QStringLiteral("OGRSTA"), QStringLiteral("S"));
        IdentitySave s{engine::Mode::Delete, r, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), r, {}};
        QCOMPARE(saveIdentity(h->ctx, s).list, IdentitySaveResult::Remove);
        QVERIFY(h->ui.texts().isEmpty()); // no move question
        // The year is left out of the condition, but 20100501001 is the only student here with
        // unit 5, department 1 and sequence number 1, so a count of 0 means that this row is gone.
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("SIRNUM = 1 AND BOLKOD = 1 AND BIRKOD = 5")), 0);
        db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.SILFILE1"));
        db::Record log(h->db->table(QStringLiteral("ogr.SILFILE1")));
        QVERIFY(cur.next(log).ok());
        QCOMPARE(log.text(QStringLiteral("DOSYAADI")), QStringLiteral("KIMLFILE"));
        QCOMPARE(log.text(QStringLiteral("ACIKLAMA")), QStringLiteral("20100501001-ŞULE ŞEN"));
        // Reading on after the first row shows that the deletion wrote one log row and no more.
        QCOMPARE(cur.next(log).code, int(db::NoMoreRows));
    }

    // The graduate-school row: added on a change when missing, replaced when there, and a
    // failed write of it rolls the identity row back too.
    void graduateSchoolRowFollowsTheSave()
    {
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
        db::Record scr = student(QStringLiteral("20100501002"));
        scr.set(QStringLiteral("HAZIRLIK"), QStringLiteral("Y"));
        // No student number is put into this record. The save has to supply it from the identity
        // row, which the read by number below confirms.
        db::Record school(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        school.set(QStringLiteral("LESS"), QStringLiteral("78.5")).set(QStringLiteral("DANISMAN"), QStringLiteral("PROF. DR. A. B."));
        IdentitySave s{engine::Mode::Change, scr, school, student(QStringLiteral("20100501002")), {}};
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Saved);
        db::Record ens;
        QVERIFY(readGraduateSchool(h->ctx, *StudentNumber::parse(QStringLiteral("20100501002")), &ens).ok());
        QCOMPARE(ens.text(QStringLiteral("LESS")), QStringLiteral("78.5"));
        // The row is new in its table and still marked D, the mark a changed identity row gets: it
        // follows the mode of the save, not whether the row was inserted.
        QCOMPARE(ens.text(QStringLiteral("ISLEM")), QStringLiteral("D"));

        // A graduate-school text too long for its column: nothing of the save stays.
        scr = student(QStringLiteral("20100501002"));
        // The new first name would be a valid change by itself. Finding AYŞE again at the end
        // shows that the identity write was undone together with the graduate-school one.
        scr.set(QStringLiteral("OGRADI"), QStringLiteral("AYŞEGÜL"));
        school = ens;
        school.set(QStringLiteral("LESS"), QStringLiteral("12345678901234"));
        IdentitySave bad{engine::Mode::Change, scr, school, student(QStringLiteral("20100501002")), {}};
        QCOMPARE(saveIdentity(h->ctx, bad).outcome, IdentitySaveResult::Failed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız")});
        QCOMPARE(student(QStringLiteral("20100501002")).text(QStringLiteral("OGRADI")), QStringLiteral("AYŞE"));
    }

    // A corrected student number takes the graduate-school row along: one row, under the
    // new number, with what was typed.
    void graduateSchoolRowFollowsANumberChange()
    {
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
        db::Record ens(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        // This row is inserted directly and not through the save, so the test has to write the
        // parts of the number into it first.
        StudentNumber::parse(QStringLiteral("20100501002"))->into(ens);
        ens.set(QStringLiteral("LESS"), QStringLiteral("70"));
        QVERIFY(h->db->insert(ens).ok());
        db::Record scr = student(QStringLiteral("20100501002"));
        // SIRNUM 9 turns 20100501002 into 20100501009. The change is allowed because the student
        // has no course rows, registrations or web account. The school record below still carries
        // the old number, which the save has to replace.
        scr.set(QStringLiteral("HAZIRLIK"), QStringLiteral("Y")).set(QStringLiteral("SIRNUM"), 9);
        db::Record school = ens;
        school.set(QStringLiteral("LESS"), QStringLiteral("78.5"));
        IdentitySave s{engine::Mode::Change, scr, school, student(QStringLiteral("20100501002")), {}};
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Saved);
        db::Record moved;
        QVERIFY(readGraduateSchool(h->ctx, *StudentNumber::parse(QStringLiteral("20100501009")), &moved).ok());
        QCOMPARE(moved.text(QStringLiteral("LESS")), QStringLiteral("78.5"));
        db::Record old;
        QCOMPARE(readGraduateSchool(h->ctx, *StudentNumber::parse(QStringLiteral("20100501002")), &old).code, int(db::RecordNotFound));
        QVariant n;
        // Counts the whole table and not one number, so a leftover or second row would show
        // whatever number it stood under.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ENSTITU1"), {}, &n).ok());
        QCOMPARE(n.toInt(), 1);
    }

    // Opening one student after another never shows the first one's graduate-school data.
    void aFailedReadNeverShowsThePreviousStudent()
    {
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
        db::Record ens(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        StudentNumber::parse(QStringLiteral("20100501002"))->into(ens);
        ens.set(QStringLiteral("LESS"), QStringLiteral("88"));
        QVERIFY(h->db->insert(ens).ok());
        QStringList shown;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            // An opening adds two entries, the LESS value and the first name. The name shows that
            // the second form really belongs to MEHMET, so the empty value before it is his and
            // not a form that failed to change.
            shown << find<QLineEdit>(d, QStringLiteral("SCR1:LESS"))->text() << find<QLineEdit>(d, QStringLiteral("SCR:OGRADI"))->text();
            return QDialog::Rejected;
        };
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SC"), QStringLiteral(" Soyadı ............."));
            retype(d, QStringLiteral("SOYAD"), QStringLiteral("YILD"));
            click(d, QStringLiteral("BBUL"));
            auto *view = find<QTableView>(d, QStringLiteral("KIMLIKLISTE"));
            view->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            view->selectRow(1);
            click(d, QStringLiteral("DUZELT"));
            // A listed student removed meanwhile: nothing opens.
            h->db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE SIRNUM = 1 AND BOLKOD = 2"));
            // Row 1, student 20100502001, is still listed and selected, but its stored row has
            // just been deleted. If a form opened now, it would add two more entries to shown and
            // the comparison at the end would fail.
            click(d, QStringLiteral("DUZELT"));
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QCOMPARE(shown, (QStringList{"88", "AYŞE", "", "MEHMET"}));
    }

    // The student's account: the identity number follows the save; a new password is stored
    // as its hash and never shown.
    void accountRowKeptInStep()
    {
        // In this table BABAADI is the column that holds the student's identity number: it starts
        // as 0 here and must equal the number typed in the form after the save.
        db::Record acc(h->db->table(QStringLiteral("ogr.OGRKULLANICI1")));
        acc.set(QStringLiteral("OGRNO"), QStringLiteral("20100501002")).set(QStringLiteral("SIFREADI"), hashPassword(QStringLiteral("ESKI1234")))
            .set(QStringLiteral("BABAADI"), QStringLiteral("0")).set(QStringLiteral("STATU"), QStringLiteral("33"));
        QVERIFY(h->db->insert(acc).ok());
        login(*h, QStringLiteral("Q"), QStringLiteral("01"), 0);
        QString shownPassword;
        bool passwordVisible = false;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            shownPassword = find<QLineEdit>(d, QStringLiteral("SIFRE"))->text();
            passwordVisible = find<QLineEdit>(d, QStringLiteral("YENISIFRE"))->isEnabled();
            retype(d, QStringLiteral("SCR:TCKIMLIKNO"), QStringLiteral("33333333330"));
            retype(d, QStringLiteral("YENISIFRE"), QStringLiteral("YENI5678"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        const IdentitySaveResult r = KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501002")),
                                            db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))));
        QCOMPARE(r.outcome, IdentitySaveResult::Saved);
        QCOMPARE(shownPassword, QStringLiteral("********"));
        QVERIFY(passwordVisible);
        // Reads the account back into the same record, whose OGRNO still names the row. Until this
        // point acc holds the values inserted above, so checking it earlier would prove nothing.
        QVERIFY(h->db->get(acc).ok());
        QCOMPARE(acc.text(QStringLiteral("BABAADI")), QStringLiteral("33333333330"));
        QVERIFY(verifyPassword(acc.text(QStringLiteral("SIFREADI")), QStringLiteral("YENI5678")));
        QVERIFY(!acc.text(QStringLiteral("SIFREADI")).contains(QStringLiteral("YENI5678")));
        QCOMPARE(acc.text(QStringLiteral("LOG")), QStringLiteral("Q&07/03/2011&SINAV(PUTUPD)"));

        // Another user cannot set it; a student without an account shows "???".
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 0);
        bool hidden = false;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            // isHidden asks whether the entry itself was hidden and does not depend on the dialog
            // being on the screen, as isVisible would.
            hidden = find<QLineEdit>(d, QStringLiteral("SIFRE"))->isHidden() && find<QLineEdit>(d, QStringLiteral("YENISIFRE"))->isHidden();
            // The marker text is filled in even for a user who does not get to see the entry, so
            // it can be read here.
            shownPassword = find<QLineEdit>(d, QStringLiteral("SIFRE"))->text();
            return QDialog::Rejected;
        };
        KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501001")), db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))));
        QVERIFY(hidden);
        QCOMPARE(shownPassword, QStringLiteral("???"));
    }

    // The marker beside the number, opened through the list: the student's web account
    // shown as "********" (its password is a hash, never shown), "???" without an account;
    // only the user "Q" and the administrators see it.
    void accountMarker_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Q, an account") << "Q" << "01" << "YILDIZ" << true << "********";
        QTest::newRow("Q, no account") << "Q" << "01" << "ŞEN" << true << "???";
        QTest::newRow("administrator, an account") << "YONETIM" << "00" << "YILDIZ" << true << "********";
        QTest::newRow("administrator, no account") << "YONETIM" << "00" << "ŞEN" << true << "???";
        QTest::newRow("clerk") << "ALI" << "01" << "YILDIZ" << false << "";
    }
    void accountMarker()
    {
        QFETCH(QString, user);
        QFETCH(QString, statu);
        QFETCH(QString, surname);
        QFETCH(bool, visible);
        QFETCH(QString, shown);
        db::Record acc(h->db->table(QStringLiteral("ogr.OGRKULLANICI1")));
        acc.set(QStringLiteral("OGRNO"), QStringLiteral("20100501002")).set(QStringLiteral("SIFREADI"), hashPassword(QStringLiteral("ESKI1234")))
            .set(QStringLiteral("STATU"), QStringLiteral("33"));
        QVERIFY(h->db->insert(acc).ok());
        login(*h, user, statu, 0);
        // isVisible starts as the opposite of what is expected, and opened is checked separately,
        // so a path that never reaches the form cannot pass.
        bool opened = false, isVisible = !visible;
        QString text;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            opened = true;
            auto *marker = find<QLineEdit>(d, QStringLiteral("SIFRE"));
            // isVisibleTo tells whether the marker would show once d is shown, so the answer holds
            // even if the dialog is not on the screen.
            isVisible = marker->isVisibleTo(d);
            text = marker->text();
            return QDialog::Rejected;
        };
        h->ui.handlers[QStringLiteral("KIMLIKIZLE")] = [&](QDialog *d) {
            choose(d, QStringLiteral("SC"), QStringLiteral(" Soyadı ............."));
            retype(d, QStringLiteral("SOYAD"), surname);
            click(d, QStringLiteral("BBUL"));
            // Row 0 is the wanted student because each surname finds just one: YILDIZ does not
            // match YILDIRIM, and a single student is called ŞEN.
            find<QTableView>(d, QStringLiteral("KIMLIKLISTE"))->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            return QDialog::Accepted;
        };
        students::KIMLIKANA(h->ctx);
        QVERIFY(opened);
        QCOMPARE(isVisible, visible);
        // For the clerk only the visibility counts; what a hidden entry contains is left open.
        if (visible)
            QCOMPARE(text, shown);
    }

    // Another workstation saves the student's identity number while the form is open
    // here: the save is refused with the message and writes nothing, the form shows the
    // row read again, and the next save keeps the other desk's number.
    void rowChangedByAnotherDesk()
    {
        login(*h, QStringLiteral("Q"), QStringLiteral("01"), 0);
        // A second connection to the same database plays the other desk, so its update reaches the
        // table without passing through the form or its context.
        std::unique_ptr<db::Database> other = reconnect(*h->db);
        QVERIFY(other);
        QStringList shownNumbers;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            // This update runs after the form has read its row and before the first BKABUL. The
            // form therefore still shows 22222222220 while the table already holds 44444444440.
            db::Record a(other->table(QStringLiteral("ogr.KIMLIK1")));
            StudentNumber::parse(QStringLiteral("20100501002"))->into(a);
            if (other->get(a).ok()) {
                a.set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("44444444440"));
                other->update(a);
            }
            shownNumbers << find<QLineEdit>(d, QStringLiteral("SCR:TCKIMLIKNO"))->text();
            // Two rounds at most, so a save that keeps being refused ends the loop instead of
            // hanging the test. The first click is refused and the row is read again, so the
            // surname is typed anew in the second round, whose save goes through.
            for (int i = 0; i < 2 && d->result() != QDialog::Accepted; ++i) {
                retype(d, QStringLiteral("SCR:OGRSOY"), QStringLiteral("YILMAZ"));
                click(d, QStringLiteral("BKABUL"));
                shownNumbers << find<QLineEdit>(d, QStringLiteral("SCR:TCKIMLIKNO"))->text();
            }
            return d->result();
        };
        const IdentitySaveResult r = KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501002")),
                                            db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))));
        QCOMPARE(r.outcome, IdentitySaveResult::Saved);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        // Entry 0 was noted before the first click and entry 1 after it. value() gives an empty
        // string for a missing entry, so a loop that never ran fails the comparison instead of
        // stopping the program.
        QCOMPARE(shownNumbers.value(1), QStringLiteral("44444444440"));
        const db::Record now = student(QStringLiteral("20100501002"));
        QCOMPARE(now.text(QStringLiteral("TCKIMLIKNO")), QStringLiteral("44444444440"));
        QCOMPARE(now.text(QStringLiteral("OGRSOY")), QStringLiteral("YILMAZ"));
    }

    void formLookups()
    {
        // One district with two codes: 0601 in ILCKODU and 0650 in KODOLD. With 1992 the code is
        // looked up in the first and with 1991 in the second, so 0601 finds nothing for 1991 while
        // 0650 does.
        db::Record ilce(h->db->table(QStringLiteral("ogr.ILCELER1")));
        ilce.set(QStringLiteral("ILCKODU"), QStringLiteral("0601")).set(QStringLiteral("KODOLD"), QStringLiteral("0650"))
            .set(QStringLiteral("ILCADI"), QStringLiteral("ÇANKAYA"));
        QVERIFY(h->db->insert(ilce).ok());
        db::Record il(h->db->table(QStringLiteral("ogr.ILLER1")));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("06")).set(QStringLiteral("ILADI"), QStringLiteral("ANKARA"));
        QVERIFY(h->db->insert(il).ok());
        // Entry years after 1991 use the current district code, earlier ones the old one.
        QCOMPARE(districtName(h->ctx, QStringLiteral("0601"), 1992), std::optional<QString>(QStringLiteral("ÇANKAYA")));
        QCOMPARE(districtName(h->ctx, QStringLiteral("0601"), 1991), std::nullopt);
        QCOMPARE(districtName(h->ctx, QStringLiteral("0650"), 1991), std::optional<QString>(QStringLiteral("ÇANKAYA")));
        QCOMPARE(districtName(h->ctx, QStringLiteral("0000"), 2000), std::nullopt);
        QCOMPARE(provinceName(h->ctx, QStringLiteral("06")), std::optional<QString>(QStringLiteral("ANKARA")));
        QCOMPARE(provinceName(h->ctx, QStringLiteral("07")), std::nullopt);
        // 30 and 29 lie on the two sides of a change of label. The form below, opened for a
        // student of unit 5, shows the same label as 29.
        QCOMPARE(divisionLabel(30), QStringLiteral("Ana Bilim Dalı"));
        QCOMPARE(divisionLabel(29), QStringLiteral("STAJ DURUMU"));

        // Through the form: the name follows the code; an unknown code is cleared.
        QStringList seen;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            // The lookups run when an entry is finished. QLineEdit reports that on Enter or when
            // the focus leaves, neither of which happens here, so the signal is sent by hand after
            // the typing.
            auto accept = [&](const QString &name, const QString &text) {
                retype(d, name, text);
                Q_EMIT find<QLineEdit>(d, name)->editingFinished();
            };
            // 601 is completed to 0601 before the lookup, and the entry year 2010 selects the
            // current code, which gives ÇANKAYA. Province 07 has no row, so MEMKODU is emptied,
            // and without a message: the one text expected at the end belongs to department 9.
            accept(QStringLiteral("SCR:DOGYER"), QStringLiteral("601"));
            accept(QStringLiteral("SCR:MEMKODU"), QStringLiteral("07"));
            seen << find<QLineEdit>(d, QStringLiteral("SCR:DOGYERAD"))->text() << find<QLineEdit>(d, QStringLiteral("SCR:MEMKODU"))->text()
                 << find<QLabel>(d, QStringLiteral("SCR:DEG"))->text();
            accept(QStringLiteral("SCR:BOLKOD"), QStringLiteral("9"));
            return QDialog::Rejected;
        };
        KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501002")), db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))));
        QCOMPARE(seen, (QStringList{"ÇANKAYA", "", "STAJ DURUMU"}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("BU KODA AİT BÖLÜM/PROGRAM BULUNAMADI..!")});
    }

    // The photo: <folder>/<year>/<number>.JPG whatever the case of the file name, and the
    // current folder stays where it was.
    void photoFoundWhateverTheCase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("found");
        QTest::newRow("as named") << "2010/20100501002.JPG" << true;
        QTest::newRow("lower case") << "2010/20100501002.jpg" << true;
        QTest::newRow("mixed case") << "2010/20100501002.Jpg" << true;
        QTest::newRow("another year") << "2011/20100501002.JPG" << false;
        QTest::newRow("another number") << "2010/20100501003.jpg" << false;
    }
    void photoFoundWhateverTheCase()
    {
        QFETCH(QString, file);
        QFETCH(bool, found);
        QTemporaryDir dir;
        // Creates only the folder named before the slash. For the file under 2011 there is no 2010
        // folder at all, so the search also has to cope with a missing year folder.
        QVERIFY(QDir(dir.path()).mkpath(file.section(QLatin1Char('/'), 0, 0)));
        QImage img(8, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(dir.filePath(file), "JPG"));
        // The form takes the folder from the settings, while photoFile below gets it as an
        // argument. Both have to point to the same place for the two checks to agree.
        h->ctx.settings.photoFolder = dir.path();
        const QString cwd = QDir::currentPath();
        const QString path = photoFile(dir.path(), *StudentNumber::parse(QStringLiteral("20100501002")));
        QCOMPARE(path.isEmpty(), !found);
        // Canonical paths are compared, because the temporary folder may be reached through a link
        // and the same file would then have two spellings.
        if (found)
            QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(dir.filePath(file)).canonicalFilePath());
        bool hasPicture = false;
        h->ui.handlers[QStringLiteral("KIMLIKEKRAN")] = [&](QDialog *d) {
            hasPicture = !find<QLabel>(d, QStringLiteral("RESIM"))->pixmap().isNull();
            return QDialog::Rejected;
        };
        KIMLIK(h->ctx, engine::Mode::Change, student(QStringLiteral("20100501002")), db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))));
        QCOMPARE(hasPicture, found);
        QCOMPARE(QDir::currentPath(), cwd);
    }

    void tabsSortInTurkishOrder()
    {
        // Works on the list's model alone, without a window or a search. Sorted by code point the
        // surnames would run CAN, IŞIK, OK, ZEKİ, ÇELİK, ÖZ, İNCE, since Ç, Ö and İ lie above Z;
        // the Turkish order puts each of them right after its plain letter.
        IdentityQueue q;
        QVector<QueEntry> rows;
        for (const char *s : {"ÇELİK", "CAN", "İNCE", "IŞIK", "ZEKİ", "ÖZ", "OK"}) {
            QueEntry e;
            e.OGRSOY = QString::fromUtf8(s);
            // Gives the entries the sequence numbers 0 to 6, so they differ in their number as
            // well as in the surname.
            e.number.SIRNUM = int(rows.size());
            rows << e;
        }
        q.setEntries(rows);
        q.sortBy(IdentityQueue::BySurname);
        QStringList order;
        for (int i = 0; i < q.rowCount(); ++i)
            order << q.text(i, 2);
        QCOMPARE(order, (QStringList{"CAN", "ÇELİK", "IŞIK", "İNCE", "OK", "ÖZ", "ZEKİ"}));
    }

private:
    // Compares the values as the dialect would write them to the database, so two forms in memory
    // that are stored alike count as equal. Both records must belong to the same table: the loop
    // runs over the columns of a and uses the same index for b.
    bool sameStored(const db::Record &a, const db::Record &b)
    {
        for (int i = 0; i < a.table()->columns.size(); ++i)
            if (h->db->dialect().toDb(a.table()->columns[i], a.value(i)) != h->db->dialect().toDb(b.table()->columns[i], b.value(i)))
                return false;
        return true;
    }
};

QTEST_MAIN(TestKimlik)
#include "test_kimlik.moc"
