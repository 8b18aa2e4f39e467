// The graduates' identity list and form: the four searches with the unit rule of the
// graduates' book, the save of the identity row with its graduate-school row in one
// transaction, the deletion log, and the form's particulars, driven through the windows.

#include "graduation/graduation.h"
#include "graduation/mezkim.h"
#include "mezfixture.h"
#include "procedures.h"
#include "students/kimlikwindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace mezfixture;

// Checks the graduates' searches, saves and windows against a database that init prepares afresh
// for each test and each data row. Direct tests call the search builders or saveIdentity with
// h->ctx and reread the stored rows through graduate() and school(). Window tests first put a
// handler under each dialog's name in h->ui.handlers and then start engine::runList; a click
// inside one handler opens the next dialog, so the handlers run nested. What they see is gathered
// in captured locals and compared after runList returns, while h->ui.texts() holds the messages
// shown to the user.
class TestMezkim : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The numbers come back in cursor order, so a comparison with an expected list checks the
    // sorting of the query as well as its rows.
    QStringList run(const engine::SearchQuery &q)
    {
        QStringList out;
        db::Cursor cur = h->db->query(q.sql, q.binds);
        db::Record r(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            out << StudentNumber::fromRecord(r).text();
        // The loop ends on any status that is not ok. Only NoMoreRows is the normal end; another
        // code adds its text as an extra entry, so a failing query cannot pass for an empty
        // result.
        if (st.code != db::NoMoreRows)
            out << QStringLiteral("failed: ") + st.text;
        return out;
    }
    // The number must be one that parse accepts, because its result is dereferenced directly. The
    // status of the read is not passed on; a test notices a missing row by the record's content.
    db::Record graduate(const QString &number)
    {
        db::Record r;
        readIdentity(h->ctx, IdentityBook::Graduates, *StudentNumber::parse(number), &r);
        return r;
    }
    // Same precondition on the number as graduate(), but for the ogr.ENSTITU1 row that belongs to
    // it.
    db::Record school(const QString &number)
    {
        db::Record r;
        readGraduateSchool(h->ctx, *StudentNumber::parse(number), &r);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        graduates(*h);
        // Status "00" with unit 0 is the starting login; tests of the unit rule or of rights log
        // in again with their own values before they read or save.
        login(*h, QStringLiteral("ALI"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // Each search lists only what the unit rule gives the user: the equivalence code of the
    // department, or the graduate's own unit for a graduation before that code's start date.
    void searches_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // A number is year, unit, department and serial: 20041203001 is 2004, unit 12, department
        // 03, serial 001. This graduate and 20061203002 share unit and department and differ in
        // the side of the start date, so the four rows from here show each of them listed for one
        // unit and withheld from the other.
        QTest::newRow("number, unit 12, before the start date") << 12 << "number" << "20041203001" << QStringList{"20041203001"};
        QTest::newRow("number, unit 12, after the start date") << 12 << "number" << "20061203002" << QStringList{};
        QTest::newRow("number, unit 5, after the start date") << 5 << "number" << "20061203002" << QStringList{"20061203002"};
        QTest::newRow("number, unit 5, before the start date") << 5 << "number" << "20041203001" << QStringList{};
        QTest::newRow("number without a graduate") << 0 << "number" << "20041203009" << QStringList{};
        QTest::newRow("surname, every unit") << 0 << "surname" << "KAR"
                                             << QStringList{"20050501001", "20041203001", "20061203002"};
        // Unit 5 gets its own 20050501001 and also 20061203002, whose number says unit 12 but
        // whose equivalence code leads to unit 5.
        QTest::newRow("surname, unit 5") << 5 << "surname" << "KAR" << QStringList{"20050501001", "20061203002"};
        QTest::newRow("surname, unit 12") << 12 << "surname" << "KAR" << QStringList{"20041203001"};
        QTest::newRow("surname with % and quote") << 0 << "surname" << "AK%'" << QStringList{"20050201002"};
        // The surname of the row above begins with "AK%'", so an unescaped "A%" would find at
        // least that graduate. The empty list shows that the sign is matched literally.
        QTest::newRow("a % is no wildcard") << 0 << "surname" << "A%" << QStringList{};
        // Department 1203 also brings 20050501001 of department 0501, because both belong to one
        // equivalence group. The next row asks from the other side: 0501 typed by unit 12 lists
        // 20041203001.
        QTest::newRow("department: its equivalence group") << 0 << "department" << "1203"
                                                           << QStringList{"20050501001", "20041203001", "20061203002"};
        QTest::newRow("department, unit 12") << 12 << "department" << "0501" << QStringList{"20041203001"};
        // The year is not the one that begins the number: 20050201002 is missing here and is
        // listed under 2006.
        QTest::newRow("year 2005, both ends") << 0 << "year" << "2005" << QStringList{"20050201001", "20050501001"};
        QTest::newRow("year 2006") << 0 << "year" << "2006" << QStringList{"20050201002"};
        QTest::newRow("year 2010, unit 12") << 12 << "year" << "2010" << QStringList{};
    }
    void searches()
    {
        QFETCH(int, unit);
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        // Replaces the login made in init. With unit 0 the rows expect graduates of every unit;
        // with 12 or 5 the unit rule narrows the same search.
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), unit);
        using namespace graduation;
        // A kind other than the first three falls through to the year search. A department is
        // typed as four digits and split in the middle, so "1203" becomes unit 12 and department
        // 3.
        const engine::SearchQuery q = kind == u"number"    ? graduatesByNumber(h->ctx, typed)
                                    : kind == u"surname"   ? graduatesBySurname(h->ctx, typed)
                                    : kind == u"department" ? graduatesByDepartment(h->ctx, typed.left(2).toInt(), typed.mid(2).toInt())
                                                            : graduatesByYear(h->ctx, typed.toInt());
        // A mismatch leaves the function here, so the loop below runs only over a list that was
        // right. It ties the SQL form of the unit rule to mayReachGraduate, and the two must be
        // changed together.
        QCOMPARE(run(q), listed);
        // Every listed graduate is one the user may save.
        for (const QString &n : std::as_const(listed))
            QVERIFY(mayReachGraduate(h->ctx, graduate(n)));
    }

    // The number search window shows the name of the number left or accepted; a number
    // the search would not list clears it and keeps the window open on the entry, where a
    // listed number is then accepted.
    void numberWindowShowsTheName_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        // Two entries mean that the first number was accepted: the name shown, then the number in
        // the list. Four mean a refusal: an empty name, the place of the cursor, then the name and
        // the number of the second try.
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("a graduate") << 0 << "20050501001" << QStringList{"AYŞE KARTAL", "20050501001"};
        QTest::newRow("own unit, before the start date") << 12 << "20041203001" << QStringList{"ALİ KARA", "20041203001"};
        QTest::newRow("no graduate with that number")
            << 0 << "20041203009" << QStringList{"", "entry", "ALİ KARA", "20041203001"};
        QTest::newRow("a graduate of another unit")
            << 12 << "20061203002" << QStringList{"", "entry", "ALİ KARA", "20041203001"};
        QTest::newRow("no number") << 0 << "" << QStringList{"", "entry", "ALİ KARA", "20041203001"};
    }
    void numberWindowShowsTheName()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(QStringList, seen);
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), unit);
        // Without this the window could open on a number left in the shared screen fields, and the
        // row "no number" would not test an empty entry.
        h->ctx.scr.OGRNO.clear();
        QStringList got;
        // Runs inside the MEZKIMIZLE handler below, at its click on NUMARA, and must be in place
        // before runList starts.
        h->ui.handlers[QStringLiteral("NUMARAEKRAN")] = [&](QDialog *d) {
            auto *entry = find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"));
            auto *shown = find<QLineEdit>(d, QStringLiteral("SCR:BILGI"));
            retype(d, QStringLiteral("SCR:OGRNO"), typed);
            // Qt emits this signal when an entry loses focus or Enter is pressed; sending it by
            // hand makes the window look up the name before BKABUL is clicked.
            Q_EMIT entry->editingFinished();
            got << shown->text();
            // The move matters for the check after a refusal: with the cursor still in the entry,
            // "entry" would be recorded even if the window never put it back there.
            find(d, QStringLiteral("BKABUL"))->setFocus(); // the cursor has left the entry
            click(d, QStringLiteral("BKABUL"));
            if (d->result() != QDialog::Accepted) {
                got << (d->focusWidget() == entry ? QStringLiteral("entry") : QStringLiteral("elsewhere"));
                // 20041203001 can be reached with unit 0 and with unit 12, the units used in the
                // refused rows, so one number serves for every second try.
                retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20041203001"));
                click(d, QStringLiteral("BKABUL"));
                got << shown->text();
            }
            return d->result();
        };
        h->ui.handlers[QStringLiteral("MEZKIMIZLE")] = [&](QDialog *d) {
            auto *view = find<QTableView>(d, QStringLiteral("MEZKIMLISTE"));
            click(d, QStringLiteral("NUMARA"));
            // Rebuilds the number from the first four columns, padding with zeros what the model
            // gives as plain integers: 2004, 12, 3 and 1 become "2004", "12", "03" and "001",
            // together 20041203001.
            for (int row = 0; row < view->model()->rowCount(); ++row)
                got << view->model()->index(row, 0).data().toString() + view->model()->index(row, 1).data().toString().rightJustified(2, u'0')
                           + view->model()->index(row, 2).data().toString().rightJustified(2, u'0')
                           + view->model()->index(row, 3).data().toString().rightJustified(3, u'0');
            return QDialog::Accepted;
        };
        engine::runList(h->ctx, graduation::mezkimSpec());
        // Holds for the refused rows too: the window answers a bad number by clearing the name and
        // keeping the cursor, without a message.
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(got, seen);
        // The accepted number also stays in SCR:OGRNO, the field through which the window hands it
        // to the list.
        QCOMPARE(h->ctx.scr.OGRNO, seen.last());
    }

    // The list opens empty; the number search window fills it from SCR:OGRNO; the form
    // changes the graduate, stored grade included, and creates the graduate-school row.
    void changeThroughTheListAndForm()
    {
        // Preset so that the NUMARAEKRAN handler can accept at once without typing a number.
        h->ctx.scr.OGRNO = QStringLiteral("20050501001");
        h->ui.handlers[QStringLiteral("NUMARAEKRAN")] = [](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList seen;
        // Opened by DUZELT in the list handler. It records title, label and tabs before it edits,
        // then saves with BKABUL.
        h->ui.handlers[QStringLiteral("MEZKIMEKRAN")] = [&](QDialog *d) {
            seen << d->windowTitle() << find<QLabel>(d, QStringLiteral("SCR:DEG"))->text();
            auto *sheet = find<QTabWidget>(d, QStringLiteral("KIMLIK"));
            seen << sheet->tabText(0) << QString::number(sheet->isTabVisible(6));
            retype(d, QStringLiteral("SCR:MNOT"), QStringLiteral("3.21"));
            retype(d, QStringLiteral("SCR:OGRSOY"), QStringLiteral("KARTALOĞLU"));
            // The prefix SCR1 marks a field of the graduate-school row, while the SCR fields above
            // go to the identity row; the checks at the end read the two from different tables.
            retype(d, QStringLiteral("SCR1:DANISMAN"), QStringLiteral("PROF. DR. B. C."));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList list;
        // Collects three states: the row count on opening, the count after the search, and the
        // surname after the form has closed.
        h->ui.handlers[QStringLiteral("MEZKIMIZLE")] = [&](QDialog *d) {
            auto *view = find<QTableView>(d, QStringLiteral("MEZKIMLISTE"));
            list << QString::number(view->model()->rowCount());
            click(d, QStringLiteral("NUMARA"));
            list << QString::number(view->model()->rowCount());
            view->selectRow(0);
            click(d, QStringLiteral("DUZELT"));
            // Column 5 is read from the list, not from the table, so it shows that the list took
            // over the changed row.
            list << view->model()->index(0, 5).data().toString();
            return QDialog::Accepted;
        };
        engine::runList(h->ctx, graduation::mezkimSpec());
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(list, (QStringList{"0", "1", "KARTALOĞLU"}));
        QCOMPARE(seen, (QStringList{"MEZUN/AYRILAN ÖĞRENCİ KİMLİK BİLGİLERİ", "STAJ DURUMU", "ÜNİVERSİTE ", "1"}));
        const db::Record g = graduate(QStringLiteral("20050501001"));
        QCOMPARE(g.text(QStringLiteral("MNOT")), QStringLiteral("3.21"));
        // A change stamps ISLEM with "D". The graduate-school row gets "D" as well, although this
        // save creates it, because the mark follows the mode of the save; an added graduate gets
        // "E".
        QCOMPARE(g.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        // The stamp joins login name, day and procedure with "&".
        QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("ALI&07/03/2011&mezkim(KIMUPD)"));
        // The form did not touch this column, so the save must leave the stored date alone.
        QCOMPARE(g.date(QStringLiteral("MEZTAR")), QDate(2005, 7, 1));
        const db::Record s = school(QStringLiteral("20050501001"));
        QCOMPARE(s.text(QStringLiteral("DANISMAN")), QStringLiteral("PROF. DR. B. C."));
        QCOMPARE(s.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
    }

    // The graduate-school row created with an added graduate, changed, then deleted with
    // the graduate and the deletion-log row.
    void graduateSchoolRowFollowsEverySave()
    {
        const QString n = QStringLiteral("20090501007");
        db::Record scr(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        // The number is put into the identity row only. That school(n) finds the new
        // graduate-school row afterwards shows that saveIdentity carries the key over to it.
        StudentNumber::parse(n)->into(scr);
        scr.set(QStringLiteral("OGRADI"), QStringLiteral("İLKNUR")).set(QStringLiteral("OGRSOY"), QStringLiteral("ÇAĞLAR"))
            .set(QStringLiteral("MEZTAR"), QDate(2011, 2, 1)).set(QStringLiteral("OGRSTA"), QStringLiteral("M"));
        db::Record ens(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        ens.set(QStringLiteral("MNOT"), QStringLiteral("85"));
        // The fourth member is the row as stored, which the change and the delete below read anew;
        // an add has no stored row, so the new one is passed in both places.
        IdentitySave add{engine::Mode::Add, scr, ens, scr, {}, IdentityBook::Graduates};
        QCOMPARE(saveIdentity(h->ctx, add).outcome, IdentitySaveResult::Saved);
        QCOMPARE(school(n).text(QStringLiteral("MNOT")), QStringLiteral("85"));
        QCOMPARE(school(n).text(QStringLiteral("ISLEM")), QStringLiteral("E"));

        // Reread so that the change starts from the row with its key and stamps as stored, not
        // from the keyless record that was passed to the add.
        ens = school(n);
        ens.set(QStringLiteral("MNOT"), QStringLiteral("88"));
        IdentitySave change{engine::Mode::Change, graduate(n), ens, graduate(n), {}, IdentityBook::Graduates};
        QCOMPARE(saveIdentity(h->ctx, change).outcome, IdentitySaveResult::Saved);
        QCOMPARE(school(n).text(QStringLiteral("MNOT")), QStringLiteral("88"));

        IdentitySave del{engine::Mode::Delete, graduate(n), school(n), graduate(n), {}, IdentityBook::Graduates};
        QCOMPARE(saveIdentity(h->ctx, del).outcome, IdentitySaveResult::Saved);
        // Either form of a missing row is accepted: an invalid record or one with an empty name.
        QVERIFY(!graduate(n).isValid() || graduate(n).text(QStringLiteral("OGRADI")).isEmpty());
        QCOMPARE(count(*h, QStringLiteral("ogr.ENSTITU1")), 0);
        // The log describes the deleted graduate as number, hyphen, first name and surname, and
        // there must be exactly one such row.
        QCOMPARE(count(*h, QStringLiteral("ogr.SILFILE1"), QStringLiteral("DOSYAADI = ? AND ACIKLAMA = ?"),
                       {QStringLiteral("MKIMFILE"), QStringLiteral("20090501007-İLKNUR ÇAĞLAR")}),
                 1);
        QVERIFY(h->ui.texts().isEmpty());
    }

    // A refused write of the graduate-school row leaves the identity row as it was.
    void failedGraduateSchoolWriteStoresNothing()
    {
        const QString n = QStringLiteral("20050501001");
        db::Record scr = graduate(n);
        scr.set(QStringLiteral("OGRADI"), QStringLiteral("AYŞEGÜL"));
        db::Record ens(h->db->table(QStringLiteral("ogr.ENSTITU1")));
        // This fourteen-digit value makes the database refuse the graduate-school row. The new
        // first name is valid by itself, so only the shared transaction can keep it from being
        // stored.
        ens.set(QStringLiteral("LESS"), QStringLiteral("12345678901234"));
        IdentitySave s{engine::Mode::Change, scr, ens, graduate(n), {}, IdentityBook::Graduates};
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Failed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        // Read back from the table: still the old name, not AYŞEGÜL.
        QCOMPARE(graduate(n).text(QStringLiteral("OGRADI")), QStringLiteral("AYŞE"));
        QCOMPARE(count(*h, QStringLiteral("ogr.ENSTITU1")), 0);
    }

    // A user of a unit saves only the graduates the list gives them.
    void unitCheck_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unit 12, graduated before the start date") << "20041203001" << 12 << true;
        QTest::newRow("unit 12, graduated after it") << "20061203002" << 12 << false;
        QTest::newRow("unit 5, graduated after it") << "20061203002" << 5 << true;
        // Unlike 20061203002, this graduate of unit 2 has no equivalence that leads to unit 5.
        QTest::newRow("unit 5, another unit") << "20050201001" << 5 << false;
    }
    void unitCheck()
    {
        QFETCH(QString, number);
        QFETCH(int, unit);
        QFETCH(bool, saved);
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), unit);
        db::Record scr = graduate(number);
        scr.set(QStringLiteral("OGRADI"), QStringLiteral("YENİ"));
        // The graduate-school record is left blank, since only the identity row matters here.
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), graduate(number), {},
                       IdentityBook::Graduates};
        const IdentitySaveResult r = saveIdentity(h->ctx, s);
        // Outcome and stored name are both held against the same flag, so a refusal that still
        // writes fails the test, and so does a reported save that stores nothing.
        QCOMPARE(r.outcome == IdentitySaveResult::Saved, saved);
        QCOMPARE(graduate(number).text(QStringLiteral("OGRADI")) == u"YENİ", saved);
        if (!saved)
            QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
    }

    // The save checks of the identity form hold on the graduates' book.
    void saveChecks_data()
    {
        // Each row spoils one column of a graduate that is otherwise stored correctly, so the
        // message can only come from the check of that column.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("three-digit year") << "KAYYIL" << QVariant(205) << "Yılı Boş Geçmeyiniz...";
        QTest::newRow("no first name") << "OGRADI" << QVariant(QString()) << "Adı Boş Geçmeyiniz...";
        QTest::newRow("no surname") << "OGRSOY" << QVariant(QString()) << "Soyadı Boş Geçmeyiniz";
        QTest::newRow("unknown unit") << "BIRKOD" << QVariant(44) << "BU KODA AİT FAKÜLTE BULUNAMADI..!";
        // The unit stays 5, so the lookup of the unit succeeds and the one for department 9 within
        // it fails.
        QTest::newRow("unknown department") << "BOLKOD" << QVariant(9) << "BU KODA AİT BÖLÜM/PROGRAM BULUNAMADI..!";
    }
    void saveChecks()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        db::Record scr = graduate(QStringLiteral("20050501001"));
        scr.set(column, value);
        IdentitySave s{engine::Mode::Change, scr, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))),
                       graduate(QStringLiteral("20050501001")), {}, IdentityBook::Graduates};
        // Invalid means stopped by a check, in contrast to Failed, which the test of the refused
        // write gets from the database.
        QCOMPARE(saveIdentity(h->ctx, s).outcome, IdentitySaveResult::Invalid);
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(count(*h, QStringLiteral("ogr.ENSTITU1")), 0);
    }

    // Status "00" sees the graduate-school tabs and may delete; a read-only status cannot
    // save and a status above "00" cannot delete.
    void rights()
    {
        login(*h, QStringLiteral("ALI"), QStringLiteral("99"), 0);
        // Each flag starts as the opposite of what is expected, so a handler that never runs makes
        // the test fail.
        bool saveEnabled = true, schoolTab = true, delEnabled = true;
        h->ui.handlers[QStringLiteral("MEZKIMEKRAN")] = [&](QDialog *d) {
            saveEnabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            schoolTab = find<QTabWidget>(d, QStringLiteral("KIMLIK"))->isTabVisible(4);
            // Closes the form without a save; only the state of its controls is wanted.
            return QDialog::Rejected;
        };
        h->ui.handlers[QStringLiteral("MEZKIMIZLE")] = [&](QDialog *d) {
            // Read before EKLE opens the form. The form does open for status "99", but with BKABUL
            // disabled.
            delEnabled = find<QPushButton>(d, QStringLiteral("SIL"))->isEnabled();
            click(d, QStringLiteral("EKLE"));
            return QDialog::Accepted;
        };
        engine::runList(h->ctx, graduation::mezkimSpec());
        QVERIFY(!saveEnabled);
        QVERIFY(!schoolTab);
        QVERIFY(!delEnabled);
    }

    // The window tests pass mezkimSpec() straight to runList; this one covers the other way in, by
    // the name under which the module is registered.
    void registered()
    {
        graduation::registerModules();
        QVERIFY(procedures().isAvailable(QStringLiteral("MEZKIM")));
    }
};

// Supplies main() with the application object that the dialogs need. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestMezkim)
#include "test_mezkim.moc"
