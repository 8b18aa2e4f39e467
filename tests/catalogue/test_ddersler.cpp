// The term course offer: the course-code validation and access of the course search,
// both searches through the list window, the year field, the progress cycle of 20, and
// the form: presets, the evaluation kind of the privileged names, the catalogue lookup,
// the unit check, the deletion log and the failure paths.

#include "catalogue/catalogue.h"
#include "catalogue/ddersler.h"
#include "fixture.h"
#include "procedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using catalogue::dderslerSpec;
using engine::Mode;

namespace {
const QString wrongCode = QStringLiteral("DERS KODU YANLIŞ GİRİLDİ...");
// The trailing blank belongs to the message: the tests compare whole texts, so trimming it here
// would make them fail.
const QString noAccess = QStringLiteral("bu derse erişim hakkınız yok ");
}

// A new harness is made for each test function and each data row, so rows added, settings changed
// and messages collected in one case do not reach the next.
class TestDdersler : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    db::Record offer(int unit, int dept, int kod, int year, int term, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DONDERSLER1")));
        // Unit, department, number, year and term together name one offer, and the read below goes
        // by these five values.
        r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), kod)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        const db::Status s = h->db->get(r);
        // Callers that expect the row to be missing pass st and look at the status; the others
        // take the record as read. Without st a failed read goes unnoticed here and shows only in
        // the values compared later.
        if (st)
            *st = s;
        return r;
    }
    // Each listed row as "BBKKDDD YYYY T name".
    static QStringList listed(QDialog *list)
    {
        QStringList out;
        auto *m = find<QTableView>(list, QStringLiteral("DONDERSLISTE"))->model();
        // Takes columns 0 to 4 and then 6, leaving out column 5, so a change in the order of the
        // list's columns changes every expected text in the tests.
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString() + m->index(i, 1).data().toString() + m->index(i, 2).data().toString()
                    + QLatin1Char(' ') + m->index(i, 3).data().toString() + QLatin1Char(' ') + m->index(i, 4).data().toString()
                    + QLatin1Char(' ') + m->index(i, 6).data().toString();
        return out;
    }
    // Clicks the radio button whose text is exactly the one given, leading blanks and dots
    // included. A text that matches no button clicks nothing and leaves the former choice
    // standing.
    static void choose(QWidget *d, const QString &group, const QString &text)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->text() == text)
                r->click();
    }
    // Gives the text of the checked button, or an empty text when none in the group is checked.
    static QString checked(QWidget *d, const QString &group)
    {
        for (QRadioButton *r : find(d, group)->findChildren<QRadioButton *>())
            if (r->isChecked())
                return r->text();
        return {};
    }
    static void typeCode(QDialog *d, const QString &unit, const QString &dept, const QString &kod)
    {
        retype(d, QStringLiteral("SCR:DBIRKOD"), unit);
        retype(d, QStringLiteral("SCR:DBOLKOD"), dept);
        retype(d, QStringLiteral("SCR:DKOD"), kod);
        Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished(); // the course number is accepted
    }
    db::Record empty() { return db::Record(h->db->table(QStringLiteral("ogr.DONDERSLER1"))); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        QVERIFY(addCourse(*h->db, 5, 3, 101, QStringLiteral("Programlama")).ok());
        // The offers of 0503101 go in as 2011-2, 2010-1, 2011-1, so the order by year and term
        // expected from the course search cannot be the order of insertion.
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2011, 2, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2010, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2011, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2011, 1, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addTermCourse(*h->db, 7, 3, 201, 2011, 1, QStringLiteral("Algoritmalar")).ok());
        QVERIFY(addTermCourse(*h->db, 6, 1, 101, 2011, 1, QStringLiteral("Mimari Proje")).ok());
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
        // Year and term of the screen context are preset values for the list and the form: the
        // tests read 2011 from the year field and find term 1 already checked in the form.
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 1;
    }
    void cleanup() { h.reset(); }

    // A typed course code must be seven digits; it reaches the query only as numbers.
    void courseCodeValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("seven digits") << "0503101" << true;
        QTest::newRow("trailing blanks") << "0503101   " << true;
        QTest::newRow("six digits") << "050310" << false;
        // Seven characters with the blank counted, so it fails for the blank and not for its
        // length. The SQL text below is seven characters long as well.
        QTest::newRow("leading blank") << " 503101" << false;
        QTest::newRow("a letter") << "05031a1" << false;
        QTest::newRow("SQL text") << "1 OR 1=" << false;
        QTest::newRow("empty") << "" << false;
    }
    void courseCodeValidation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        catalogue::TermOfferSearch s;
        // SC = 2 asks for the search by course code, so the typed text is what decides. The query
        // is built directly, with no window involved.
        s.SC = 2;
        s.DERSKOD = typed;
        const auto q = catalogue::termOfferQuery(h->ctx, s);
        QCOMPARE(q.has_value(), valid);
        QCOMPARE(catalogue::isCourseCode(typed), valid);
        QCOMPARE(h->ui.texts(), valid ? QStringList{} : QStringList{wrongCode});
        // For 0503101 the typed code must not appear in the SQL text; it is split into unit 05,
        // department 03 and number 101 and bound as the numbers 5, 3 and 101.
        if (valid) {
            QVERIFY(!q->sql.contains(QStringLiteral("0503101")));
            QCOMPARE(q->binds, (QVariantList{5, 3, 101}));
        }
    }

    // A unit user may search only the courses of the groups of the unit.
    void courseAccess_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own department") << 5 << "0503101" << true;
        QTest::newRow("unit 7's department in group 0502") << 5 << "0703201" << true;
        // The unit part of the code does not decide: 0509 is one of unit 5's own departments, but
        // it belongs to group 0601 and is refused. The row above is the reverse case, a foreign
        // department inside an open group.
        QTest::newRow("own unit's department in group 0601") << 5 << "0509105" << false;
        // The same code is refused for unit 5 and allowed for unit 0 in the next row, so the
        // department has to exist only for a user who is limited to a unit.
        QTest::newRow("department missing") << 5 << "0801001" << false;
        QTest::newRow("unit 0") << 0 << "0801001" << true;
    }
    void courseAccess()
    {
        QFETCH(int, unit);
        QFETCH(QString, code);
        QFETCH(bool, allowed);
        // Sets the unit on the user that init logged in; the other user data stays that of OPER1.
        h->ctx.kul.BIRKODU = unit;
        catalogue::TermOfferSearch s;
        s.SC = 2;
        s.DERSKOD = code;
        QCOMPARE(catalogue::termOfferQuery(h->ctx, s).has_value(), allowed);
        QCOMPARE(h->ui.texts(), allowed ? QStringList{} : QStringList{noAccess});
    }

    void searchesThroughTheWindow()
    {
        QStringList byCourse, byGroup, lastYear;
        QString yearShown, yearAfterFocus, wrong;
        h->ui.handlers[QStringLiteral("DONDERSIZLE")] = [&](QDialog *list) {
            // Read before anything is typed, to show that the year field starts with the context's
            // year.
            yearShown = find<QLineEdit>(list, QStringLiteral("AKTYIL"))->text();
            auto *bolum = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0502 Bilgisayar Mühendisliği")));
            click(list, QStringLiteral("BBUL"));
            byGroup = listed(list);

            choose(list, QStringLiteral("SC"), QStringLiteral(" Ders kodu ...."));
            retype(list, QStringLiteral("DERSKOD"), QStringLiteral("05031O1")); // a letter O
            click(list, QStringLiteral("BBUL"));
            // All messages so far are joined, so an extra one, from the department search for
            // example, would spoil the comparison with the single expected text.
            wrong = h->ui.texts().join(QLatin1Char('|'));
            retype(list, QStringLiteral("DERSKOD"), QStringLiteral("0503101"));
            click(list, QStringLiteral("BBUL"));
            byCourse = listed(list);

            // Entering the year field puts last calendar year into it.
            choose(list, QStringLiteral("SC"), QStringLiteral(" Bölüm ..."));
            auto *year = find<QLineEdit>(list, QStringLiteral("AKTYIL"));
            // The focus event is sent to the field directly, so the test does not depend on the
            // window being active on the desktop.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(year, &in);
            yearAfterFocus = year->text();
            // The year field now holds 2010 and the term is still 1, so of the group's offers only
            // 0503101 in 2010-1 fits.
            click(list, QStringLiteral("BBUL"));
            lastYear = listed(list);
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        catalogue::registerModules();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("ddersler")));
        QCOMPARE(yearShown, QStringLiteral("2011"));
        // The department search is limited to the shown year and term: the offers of 0503101 in
        // 2010-1 and 2011-2 are missing here, and so is 0601101, which lies outside the group.
        QCOMPARE(byGroup, (QStringList{QStringLiteral("0503101 2011 1 Programlama"), QStringLiteral("0503102 2011 1 Veri Yapıları"),
                                       QStringLiteral("0703201 2011 1 Algoritmalar")}));
        QCOMPARE(wrong, wrongCode);
        // The course search takes no notice of year and term and lists all three offers of the
        // course, oldest first.
        QCOMPARE(byCourse, (QStringList{QStringLiteral("0503101 2010 1 Programlama"), QStringLiteral("0503101 2011 1 Programlama"),
                                        QStringLiteral("0503101 2011 2 Programlama")}));
        QCOMPARE(yearAfterFocus, QStringLiteral("2010"));
        QCOMPARE(lastYear, QStringList{QStringLiteral("0503101 2010 1 Programlama")});
        QCOMPARE(h->ctx.scr.AKTYIL, 2011); // the window keeps its own year
    }

    void progressBarCyclesAtTwenty()
    {
        // The numbers 300 to 317 give 18 offers. With the three that init adds to the group for
        // 2011-1, the list has 21 rows, one more than a full cycle of the bar.
        for (int k = 300; k < 318; ++k)
            QVERIFY(addTermCourse(*h->db, 5, 3, k, 2011, 1, QStringLiteral("Ders %1").arg(k)).ok());
        int bar = -1;
        QString counter;
        h->ui.handlers[QStringLiteral("DONDERSIZLE")] = [&](QDialog *list) {
            auto *bolum = find<QComboBox>(list, QStringLiteral("SCR:BOLUM"));
            bolum->setCurrentIndex(bolum->findText(QStringLiteral("0502 Bilgisayar Mühendisliği")));
            click(list, QStringLiteral("BBUL"));
            bar = find<QProgressBar>(list, QStringLiteral("PB"))->value();
            counter = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            return 1;
        };
        catalogue::ddersler(h->ctx);
        QCOMPARE(counter, QStringLiteral("21"));
        QCOMPARE(bar, 20); // the bar ends full when the list is filled
    }

    // "Ekle" from the list: the presets, the names from the catalogue, the stamp, and the
    // new entry at the end of the list.
    void addThroughTheList()
    {
        QString term, grading, counter, name, english;
        // Starts as true, the opposite of what is expected, so a form that did not open cannot
        // pass the check below.
        bool evaluationEnabled = true;
        QStringList rows;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            // The presets are read before any typing, since the fields filled later could hide
            // them.
            term = checked(d, QStringLiteral("SCR:DONEM"));
            grading = checked(d, QStringLiteral("SCR:DEGSEK"));
            evaluationEnabled = find(d, QStringLiteral("SCR:ST"))->isEnabled();
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101"));
            name = find<QLineEdit>(d, QStringLiteral("SCR:DERSAD"))->text();
            english = find<QLineEdit>(d, QStringLiteral("SCR:INGDERSAD"))->text();
            // 2012 keeps the new entry clear of init's offers: 0503101 already exists in 2011-1,
            // and the key would refuse a second one.
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:DERSKRE"), QStringLiteral("4.50"));
            retype(d, QStringLiteral("SCR:SOMESTR"), QStringLiteral("03"));
            find<QCheckBox>(d, QStringLiteral("SCR:HAZIRLIK"))->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("DONDERSIZLE")] = [&](QDialog *list) {
            // No search is made first, so the list is empty when the form opens. The row and the
            // counter value 1 seen afterwards come from the added entry alone.
            click(list, QStringLiteral("EKLE"));
            rows = listed(list);
            counter = find<QLabel>(list, QStringLiteral("KISI"))->text().trimmed();
            return 1;
        };
        catalogue::ddersler(h->ctx);
        QCOMPARE(term, QStringLiteral("1:GÜZ"));
        QCOMPARE(grading, QStringLiteral("1:Not"));
        QVERIFY(!evaluationEnabled);
        QCOMPARE(name, QStringLiteral("Programlama"));
        QCOMPARE(english, QStringLiteral("EN Programlama"));
        QCOMPARE(rows, QStringList{QStringLiteral("0503101 2012 1 Programlama")});
        QCOMPARE(counter, QStringLiteral("1"));
        QVERIFY(h->ui.texts().isEmpty());

        db::Status st;
        // Reads the row back from the database under the typed year and the preset term 1, so the
        // checks below are about what was stored and not about what the window shows.
        const db::Record r = offer(5, 3, 101, 2012, 1, &st);
        QVERIFY(st.ok());
        // The evaluation group was disabled for this user, and a new entry saved that way carries
        // 0.
        QCOMPARE(r.integer(QStringLiteral("ST")), 0LL);
        QCOMPARE(r.integer(QStringLiteral("DEGSEK")), 1LL);
        QCOMPARE(r.integer(QStringLiteral("HAZIRLIK")), 1LL);
        QCOMPARE(r.integer(QStringLiteral("TRANSFLAG")), 0LL);
        // Compared as a decimal number, so the typed "4.50" and 4.5 count as equal.
        QCOMPARE(r.decimal(QStringLiteral("DERSKRE")), Decimal::fromString(u"4.5"));
        QCOMPARE(r.text(QStringLiteral("SOMESTR")), QStringLiteral("03"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OPER1&07/03/2011&ddersler(DONDUPD)"));
    }

    void courseMissingFromTheCatalogue()
    {
        QString focusField;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("999"));
            // The name is typed after the code has been accepted and its lookup has failed, since
            // this course gets no name from the catalogue.
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("Yeni Ders"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            click(d, QStringLiteral("BKABUL")); // may still be saved
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, dderslerSpec(), Mode::Add, empty()));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Ders Katalogda Bulunamamıştır")});
        db::Status st;
        QCOMPARE(offer(5, 3, 999, 2011, 1, &st).text(QStringLiteral("DERSAD")), QStringLiteral("Yeni Ders"));
    }

    // Only "Q" and the deployment's two names may set the exam evaluation kind.
    void evaluationKind_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Q") << "Q" << true;
        QTest::newRow("the first personal name") << "AHMETK" << true;
        QTest::newRow("an operator") << "OPER1" << false;
    }
    void evaluationKind()
    {
        QFETCH(QString, login);
        QFETCH(bool, enabled);
        // One of the privileged names is a setting, not a constant, so the test supplies it before
        // the form opens.
        h->ctx.settings.specialLoginN1 = QStringLiteral("AHMETK");
        // The namespace is needed: the fetched column is also called login, and the local variable
        // hides the fixture's function.
        catalogue_fixture::login(h->ctx, login, QStringLiteral("01"), 0);
        // Starts as the opposite of the expected value, so the comparison can succeed only if the
        // handler has run.
        bool wasEnabled = !enabled;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            wasEnabled = find(d, QStringLiteral("SCR:ST"))->isEnabled();
            if (wasEnabled)
                choose(d, QStringLiteral("SCR:ST"), QStringLiteral(" Bağıl Değerlendirme"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, dderslerSpec(), Mode::Change, offer(5, 3, 102, 2011, 1)));
        QCOMPARE(wasEnabled, enabled);
        // A privileged user picks the relative evaluation, which is stored as 1. For the others
        // nothing is picked, and after the save the field reads 2.
        QCOMPARE(offer(5, 3, 102, 2011, 1).integer(QStringLiteral("ST")), enabled ? 1LL : 2LL);
    }

    void unitCheck_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<bool>("written");
        QTest::newRow("unit 7's course in group 0502") << 5 << QStringList{"07", "03", "201"} << true;
        QTest::newRow("own unit's course in group 0601") << 5 << QStringList{"05", "09", "105"} << false;
    }
    void unitCheck()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, code);
        QFETCH(bool, written);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), unit);
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            // The code is typed without being accepted, unlike in typeCode. 0703201 is not in the
            // catalogue that init sets up, and a lookup message would break the comparison of the
            // texts below.
            retype(d, QStringLiteral("SCR:DBIRKOD"), code[0]);
            retype(d, QStringLiteral("SCR:DBOLKOD"), code[1]);
            retype(d, QStringLiteral("SCR:DKOD"), code[2]);
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2013"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QCOMPARE(engine::runForm(h->ctx, dderslerSpec(), Mode::Add, empty()), written);
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        db::Status st;
        // No offer exists in 2013 beforehand, so the read finds a row exactly when the form has
        // written one. Term 1 is the form's preset.
        offer(code[0].toInt(), code[1].toInt(), code[2].toInt(), 2013, 1, &st);
        QCOMPARE(st.ok(), written);
    }

    void deleteLogsTheTermCourse()
    {
        QString lastWrite;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            auto *date = find<QLineEdit>(d, QStringLiteral("SCR:TARIH"));
            // The word "editable" is added if the date field accepts typing, so a single
            // comparison covers both the shown values and the field being read-only.
            lastWrite = date->text() + QLatin1Char(' ') + find<QLineEdit>(d, QStringLiteral("SCR:USERNAME"))->text()
                + (date->isReadOnly() ? QString() : QStringLiteral(" editable"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, dderslerSpec(), Mode::Delete, offer(5, 3, 102, 2011, 1)));
        db::Status st;
        offer(5, 3, 102, 2011, 1, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        // The entry is made of the file name, the key text and the user. The key text joins year
        // and term, 2011 and 1, to 20111, followed by the seven-digit code and the course's name.
        QCOMPARE(deletionLog(*h->db), QStringList{QStringLiteral("DONDFILE|20111-0503102-Veri Yapıları|OPER1")});
        // The form shows who last wrote the row and when, as stored in it, not the OPER1 who is
        // about to delete it.
        QCOMPARE(lastWrite, QStringLiteral("01/09/2010 ESKI"));
    }

    void failures()
    {
        // A second offer of a course in the same term: the key refuses it, the form stays.
        bool stayedOpen = false;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            // The course is in the catalogue, so its lookup is silent and the refusal of the key
            // is the only message. Year 2011 with the preset term 1 meets an offer made by init.
            typeCode(d, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            click(d, QStringLiteral("BKABUL"));
            stayedOpen = d->result() == 0;
            // The form is still open after the refused save, so the handler has to cancel it for
            // runForm to come back.
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QVERIFY(!engine::runForm(h->ctx, dderslerSpec(), Mode::Add, empty()));
        QVERIFY(stayedOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        // The messages pile up in the harness, and each part of this test compares the whole list,
        // so it is emptied between them.
        h->ui.clear();

        // The row went away after the form opened (another desk): the user is told that
        // the row changed, the form closes and nothing is logged.
        const db::Record row = offer(5, 3, 101, 2010, 1);
        bool removed = false;
        bool closed = false;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            // Removes the row over a second connection after the form has opened on it, so the
            // form's own write is the first to find it gone.
            removed = reconnect(*h->db)->remove(row).ok();
            click(d, QStringLiteral("BKABUL"));
            // Both conditions are needed: the result is 0 while the form is still open too, and
            // only the visibility tells the two apart.
            closed = d->result() == 0 && !d->isVisible();
            if (!closed)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QVERIFY(!engine::runForm(h->ctx, dderslerSpec(), Mode::Delete, row));
        QVERIFY(removed);
        QVERIFY(closed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        // A delete that did not take place must leave no trace, so the log is checked beside the
        // form's answer.
        QVERIFY(deletionLog(*h->db).isEmpty());
        h->ui.clear();

        // The read-only statuses cannot save.
        login(h->ctx, QStringLiteral("DAN"), QStringLiteral("45"), 0);
        bool saveEnabled = true;
        h->ui.handlers[QStringLiteral("DONDERSEKRAN")] = [&](QDialog *d) {
            saveEnabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        // The handler only looks at the button and returns 0, so the form's answer says nothing
        // here and is not checked.
        engine::runForm(h->ctx, dderslerSpec(), Mode::Change, offer(5, 3, 102, 2011, 1));
        QVERIFY(!saveEnabled);
    }
};

QTEST_MAIN(TestDdersler)
#include "test_ddersler.moc"
