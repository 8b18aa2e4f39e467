// Single committee and course grades of students and graduates, and internship groups:
// the searches (typed values checked, the unit filter, a stored "0" listed blank, the name
// shown from the book's identity table), the forms (the letter looked up, the result
// chosen, a student missing, the unit check, read-only users) and "Ekle" of the internship
// groups starting from the row just saved.

#include "engine/listform.h"
#include "medical/grades.h"
#include "medical/medical.h"
#include "medfixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using medfixture::count;

namespace {

// Expected when the identity table belonging to the book has no row for the typed number.
const QString missing = QStringLiteral("Öğrenci Bulunamamıştır");
const QString numberText = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");

// Turns the "book" column of the data tables into a spec. Names other than the four tested here,
// such as "STAJ", give the internship spec, so a further book needs its own branch.
const engine::ListFormSpec &specOf(const QString &name)
{
    if (name == u"KOMNOT")
        return medical::komnotSpec();
    if (name == u"MKOMNOT")
        return medical::mkomnotSpec();
    if (name == u"KOMDNOT")
        return medical::komdnotSpec();
    if (name == u"MKOMDNOT")
        return medical::mkomdnotSpec();
    return medical::stajSpec();
}

// Reads the text the model displays, in row order, not the stored value: a grade stored as "0"
// arrives here as an empty string.
QStringList column(QTableView *list, int col)
{
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, col).data().toString();
    return out;
}

// Types a student number into the form's four entries and leaves the last one.
void typeNumber(QDialog *d, const QString &no)
{
    // Cuts the eleven digits 4-2-2-3: 20100101004 becomes 2010, 01, 01 and 004.
    retype(d, QStringLiteral("SCR:KAYYIL"), no.left(4));
    retype(d, QStringLiteral("SCR:BIRKOD"), no.mid(4, 2));
    retype(d, QStringLiteral("SCR:BOLKOD"), no.mid(6, 2));
    retype(d, QStringLiteral("SCR:SIRNUM"), no.mid(8, 3));
    // Emitted by hand to stand for the focus leaving the entry, which is when QLineEdit normally
    // sends it.
    Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:SIRNUM"))->editingFinished();
}

} // namespace

// Runs each list or form through the engine with scripted dialogs. A test stores a handler under
// the window's name in h->ui.handlers, then calls runList or runForm; the handler types, clicks
// and returns the dialog's result. Handlers copy what they see into locals captured by reference,
// and the test compares those once the run is over, so the locals must outlive the run.
class TestGradebooks : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Adds one grade row for 2011, term 2. The letter "XX" and the result "GEÇTİ" are fixed
    // markers: a form test can tell from them whether a save replaced the letter or the result.
    void grade(const QString &table, int kayyil, int birkod, int sirnum, int komnoOrCourse, const QString &g)
    {
        db::Record r(h->db->table(table));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), 1)
            .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2)
            .set(QStringLiteral("NUMBASNOT"), g).set(QStringLiteral("CHABASNOT"), QStringLiteral("XX")).set(QStringLiteral("SONUC"), QStringLiteral("GEÇTİ"));
        // "DNOT" occurs in KOMDNOT1 and MKOMDNOT1 but not in KOMNOT1 or MKOMNOT1. The course books
        // are keyed by a three-part course code, here 1, 1 and the given number; the committee
        // books by KOMNO.
        if (table.contains(QStringLiteral("DNOT")))
            r.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), komnoOrCourse);
        else
            r.set(QStringLiteral("KOMNO"), komnoOrCourse);
        QVERIFY(h->db->insert(r).ok());
    }
    // Graduates go into MEZUNKIM1, not the KIMLIK1 table that medfixture::student fills. A person
    // in one and not the other is what the name and "missing" cases rest on.
    void graduate(int kayyil, int birkod, int sirnum, const QString &first, const QString &last)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), 1)
            .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last)
            .set(QStringLiteral("OGRSTA"), QStringLiteral("M"));
        QVERIFY(h->db->insert(r).ok());
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The same year and term under which grade() stores its rows.
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 2;
        using medfixture::student;
        // As typed numbers these are 20100101004, of unit 1, and 20100501001, of unit 5.
        QVERIFY(student(*h->db, 2010, 1, 1, 4, QStringLiteral("AHMET"), QStringLiteral("YILMAZ")).ok());
        QVERIFY(student(*h->db, 2010, 5, 1, 1, QStringLiteral("CAN"), QStringLiteral("KAYA")).ok());
        graduate(2005, 1, 7, QStringLiteral("MEZUN"), QStringLiteral("HEKİM"));
        // CC covers 50 to 100 and BA 85 to 100, so 87 fits both, 60 fits CC alone and 20 fits
        // neither.
        QVERIFY(medfixture::range(*h->db, 2011, 50, 100, QStringLiteral("CC")).ok());
        QVERIFY(medfixture::range(*h->db, 2011, 85, 100, QStringLiteral("BA")).ok());
        // Both committee books get the same four rows, graduate included, so a difference between
        // them in a test comes from the identity table. Three rows belong to committee 3; the "90"
        // of committee 4 must stay out of a search for 3.
        for (const char *t : {"ogr.KOMNOT1", "ogr.MKOMNOT1"}) {
            const QString table = QString::fromLatin1(t);
            grade(table, 2010, 1, 4, 3, QStringLiteral("0"));
            grade(table, 2010, 5, 1, 3, QStringLiteral("72"));
            grade(table, 2005, 1, 7, 3, QStringLiteral("U"));
            grade(table, 2010, 1, 4, 4, QStringLiteral("90"));
        }
        // The course books hold two rows for course 202, one student from unit 1 and one from unit
        // 5.
        for (const char *t : {"ogr.KOMDNOT1", "ogr.MKOMDNOT1"}) {
            const QString table = QString::fromLatin1(t);
            grade(table, 2010, 1, 4, 202, QStringLiteral("0"));
            grade(table, 2010, 5, 1, 202, QStringLiteral("61"));
        }
        // Gives course 0101202 the name that the course search shows, stored for the year and term
        // in h->ctx.scr.
        db::Record course(h->db->table(QStringLiteral("ogr.TIPDERS1")));
        course.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 202).set(QStringLiteral("AKTYIL"), 2011)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("DERSAD"), QStringLiteral("DAVRANIŞ BİLİMLERİ"));
        QVERIFY(h->db->insert(course).ok());
    }
    void cleanup() { h.reset(); }

    // The committee and course searches: the unit filter, the list's order and a stored "0"
    // listed blank; a code that is not seven digits keeps the window open.
    void groupSearches_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("grades");
        QTest::addColumn<QStringList>("messages");
        // The rows went in as "0", "72", "U" but are listed by student number: 2005 first, then
        // 2010 unit 1, then 2010 unit 5. The empty text in the middle is the stored "0".
        QTest::newRow("committee, every unit") << "KOMNOT" << 0 << "" << QStringList{"U", "", "72"} << QStringList{};
        // Unit 0 sets no limit. Unit 1 drops "72", whose student belongs to unit 5.
        QTest::newRow("committee, unit 1") << "KOMNOT" << 1 << "" << QStringList{"U", ""} << QStringList{};
        QTest::newRow("graduates' committee") << "MKOMNOT" << 0 << "" << QStringList{"U", "", "72"} << QStringList{};
        QTest::newRow("course") << "KOMDNOT" << 0 << "0101202" << QStringList{"", "61"} << QStringList{};
        // The course belongs to unit 1, yet a unit 5 user gets the "61": the filter goes by the
        // student's unit, not the course's.
        QTest::newRow("course, unit 5") << "MKOMDNOT" << 5 << "0101202" << QStringList{"61"} << QStringList{};
        // The letter O stands where a zero belongs, so the length is right and just the digit
        // check can refuse it. The handler then types the valid code, which is why the grades
        // match the plain course case.
        QTest::newRow("course code with a letter") << "KOMDNOT" << 0 << "01012O2" << QStringList{"", "61"}
                                                   << QStringList{QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...")};
    }
    void groupSearches()
    {
        QFETCH(QString, book);
        QFETCH(int, unit);
        QFETCH(QString, code);
        QFETCH(QStringList, grades);
        QFETCH(QStringList, messages);
        h->ctx.kul.BIRKODU = unit;
        const engine::ListFormSpec &decl = specOf(book);
        // True for KOMNOT and MKOMNOT; KOMDNOT and MKOMDNOT end in "DNOT" and take the course
        // branch.
        const bool committee = book.endsWith(QStringLiteral("KOMNOT"));
        QString courseName;
        // The committee and course books ask through different windows, so the handler is stored
        // under the one this book opens.
        h->ui.handlers[committee ? QStringLiteral("KOMITEEKRAN") : QStringLiteral("DERSEKRAN")] = [&](QDialog *d) {
            if (committee) {
                find<QSpinBox>(d, QStringLiteral("SCR:KOMNO"))->setValue(3);
            } else {
                retype(d, QStringLiteral("SCR:DERSKOD"), code);
                // The course name appears once the code entry is left, so the signal has to come
                // before BILGI is read.
                Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DERSKOD"))->editingFinished();
                courseName = find<QLineEdit>(d, QStringLiteral("SCR:BILGI"))->text();
            }
            click(d, QStringLiteral("BKABUL"));
            // Second try, for the case whose code was refused: the window is still open and
            // accepts the corrected code.
            if (d->result() != QDialog::Accepted) {
                retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("0101202"));
                click(d, QStringLiteral("BKABUL"));
            }
            return d->result();
        };
        QStringList listed;
        // BUTTON5 opens the search, whose handler above runs to its end inside this click. The
        // list may be read right after it, when the rows found are in place.
        h->ui.handlers[decl.list.window] = [&](QDialog *d) {
            click(d, QStringLiteral("BUTTON5"));
            auto *list = find<QTableView>(d, decl.list.control);
            // The grade is column 7 in the committee books and column 9 in the course books. A
            // column added before it in a spec has to be followed here.
            listed = column(list, committee ? 7 : 9);
            return 0;
        };
        engine::runList(h->ctx, decl);
        QCOMPARE(h->ui.texts(), messages);
        QCOMPARE(listed, grades);
        // In the refused case courseName was read while the wrong code stood in the entry, so it
        // isn't compared.
        if (!committee && messages.isEmpty())
            QCOMPARE(courseName, QStringLiteral("DAVRANIŞ BİLİMLERİ"));
    }

    // The number search: eleven digits or the window stays open; the name comes from the
    // book's identity table; the student's rows by phase, committee and year.
    void numberSearch_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("grades");
        // The student's rows for committees 3 and 4, in that order; the "0" of committee 3 is
        // shown blank.
        QTest::newRow("student") << "KOMNOT" << "20100101004" << "AHMET YILMAZ" << QStringList{"", "90"};
        // The students' book holds this grade row but KIMLIK1 has no such person: the name stays
        // empty and the rows are still listed.
        QTest::newRow("graduate in the students' book") << "KOMNOT" << "20050101007" << "" << QStringList{"U"};
        QTest::newRow("graduate") << "MKOMNOT" << "20050101007" << "MEZUN HEKİM" << QStringList{"U"};
        QTest::newRow("student in the graduates' book") << "MKOMNOT" << "20100101004" << "" << QStringList{"", "90"};
    }
    void numberSearch()
    {
        QFETCH(QString, book);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, grades);
        const engine::ListFormSpec &decl = specOf(book);
        QString shown;
        h->ui.handlers[QStringLiteral("NUMARAEKRAN")] = [&](QDialog *d) {
            // Ten of the eleven digits first, which must be refused with numberText. The full
            // number is then typed into the same open window.
            retype(d, QStringLiteral("SCR:OGRNO"), number.left(10));
            click(d, QStringLiteral("BKABUL"));
            // If the short number were accepted, leaving here would skip the second try and the
            // comparisons after the run would fail.
            if (d->result() == QDialog::Accepted)
                return d->result(); // a short number must not pass
            retype(d, QStringLiteral("SCR:OGRNO"), number);
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->editingFinished();
            shown = find<QLineEdit>(d, QStringLiteral("SCR:BILGI"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList listed;
        h->ui.handlers[decl.list.window] = [&](QDialog *d) {
            // BUTTON6 is the number search, where BUTTON5 is the group search.
            click(d, QStringLiteral("BUTTON6"));
            listed = column(find<QTableView>(d, decl.list.control), 7);
            return 0;
        };
        engine::runList(h->ctx, decl);
        // One text in all: the full number is accepted silently, even when no name was found for
        // it.
        QCOMPARE(h->ui.texts(), QStringList{numberText});
        QCOMPARE(shown, name);
        QCOMPARE(listed, grades);
        // The accepted number stays in the shared context after the window has closed.
        QCOMPARE(h->ctx.scr.OGRNO, number);
    }

    // The committee form: a stored "0" shows as "0"; the letter follows the grade left; the
    // result is the one chosen; a student the book's identity table lacks is refused.
    void committeeForm_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a number in both ranges") << "KOMNOT" << "20100101004" << "87" << "BA" << QStringList{} << true;
        QTest::newRow("a number of one range") << "KOMNOT" << "20100101004" << "60" << "CC" << QStringList{} << true;
        // A code counts as covered with an empty letter, so the stored "XX" is cleared.
        QTest::newRow("a letter grade") << "KOMNOT" << "20100101004" << "U" << "" << QStringList{} << true;
        // 20 lies below CC's 50, so no range covers it. The form then leaves "XX" as it was and
        // still saves.
        QTest::newRow("not covered: the letter stays") << "KOMNOT" << "20100101004" << "20" << "XX" << QStringList{} << true;
        QTest::newRow("graduate") << "MKOMNOT" << "20050101007" << "87" << "BA" << QStringList{} << true;
        // Sequence number 99 exists in neither identity table. Two messages are expected in one
        // run, in which the number is left once and "Kayıt" pressed once.
        QTest::newRow("student missing") << "KOMNOT" << "20100101099" << "87" << "" << QStringList{missing, missing} << false;
        // This student is in KIMLIK1, but the graduates' form looks in MEZUNKIM1.
        QTest::newRow("student in the graduates' form") << "MKOMNOT" << "20100101004" << "87" << "" << QStringList{missing, missing} << false;
    }
    void committeeForm()
    {
        QFETCH(QString, book);
        QFETCH(QString, number);
        QFETCH(QString, grade);
        QFETCH(QString, letter);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        const engine::ListFormSpec &decl = specOf(book);
        // Fills in the fields that single out the committee 3 row and lets get() read the rest,
        // including its grade "0". init() put this row into both books, so one lookup serves each
        // case.
        db::Record row(h->db->table(decl.table));
        row.set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 4)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 3).set(QStringLiteral("AKTYIL"), 2011);
        QVERIFY(h->db->get(row).ok());
        QString stored, shownLetter;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            // Read before anything is typed. The form must show the "0" that the list shows as
            // blank.
            stored = find<QLineEdit>(d, QStringLiteral("SCR:NUMBASNOT"))->text();
            typeNumber(d, number);
            // No seeded row belongs to committee 5, so the changed row can't collide with those of
            // 3 and 4.
            retype(d, QStringLiteral("SCR:KOMNO"), QStringLiteral("5"));
            retype(d, QStringLiteral("SCR:NUMBASNOT"), grade);
            // Leaving the grade entry looks the letter up, so CHABASNOT is read after this signal.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:NUMBASNOT"))->editingFinished();
            shownLetter = find<QLineEdit>(d, QStringLiteral("SCR:CHABASNOT"))->text();
            // Chooses KALDI even for 87, against the stored GEÇTİ. The saved row must carry the
            // choice, which shows that the form doesn't work the result out from the grade.
            for (QRadioButton *r : d->findChildren<QRadioButton *>())
                if (r->text() == u"KALDI")
                    r->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            if (d->result() != QDialog::Accepted)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QCOMPARE(engine::runForm(h->ctx, decl, engine::Mode::Change, row), saved);
        QCOMPARE(stored, QStringLiteral("0"));
        QCOMPARE(h->ui.texts(), messages);
        // After a refusal the table must still hold its single "0" row, so nothing was written
        // over it.
        if (!saved) {
            QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMBASNOT = '0'").arg(decl.table)), 1LL);
            return;
        }
        QCOMPARE(shownLetter, letter);
        const auto n = number;
        // Looks for exactly one row with the typed grade and the chosen result. grade() never sets
        // ISLEM or USRNAME, and TIPSEKR is the user init() signs in. An empty letter may be stored
        // as NULL or as '', so both are accepted. From the number, "2010" and "004" are bound as
        // 2010 and 4.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYYIL = ? AND SIRNUM = ? AND NUMBASNOT = ? AND SONUC = 'KALDI' "
                                              "AND ISLEM = 'D' AND USRNAME = 'TIPSEKR' AND ")
                                   .arg(decl.table)
                               + (letter.isEmpty() ? QStringLiteral("(CHABASNOT IS NULL OR CHABASNOT = '')") : QStringLiteral("CHABASNOT = '%1'").arg(letter)),
                           {n.left(4).toInt(), n.mid(8).toInt(), grade}),
                 1LL);
    }

    // "Kayıt" of a user bound to a unit: another unit's student (and in the internship
    // groups another unit's course) closes the form unsaved; read-only users cannot save.
    void unitAndStatusChecks_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("saved");
        const QStringList unit{QStringLiteral("Birim Koduna Dikkat Ediniz")};
        QTest::newRow("own unit") << "KOMDNOT" << "01" << "20100101004" << "0101202" << QStringList{} << true;
        // The course is of the user's unit 1 but the student is of unit 5, which is enough to be
        // refused.
        QTest::newRow("another unit's student") << "KOMDNOT" << "01" << "20100501001" << "0101202" << unit << false;
        QTest::newRow("internship, own unit") << "STAJ" << "01" << "20100101004" << "0101601" << QStringList{} << true;
        // The student is of the user's unit and just the course differs: its unit part is 00, not
        // 01.
        QTest::newRow("internship, common course") << "STAJ" << "01" << "20100101004" << "0001601" << unit << false;
        // No message is expected, because the button is disabled and the click on it does nothing.
        QTest::newRow("read-only status") << "KOMDNOT" << "99" << "20100101004" << "0101202" << QStringList{} << false;
    }
    void unitAndStatusChecks()
    {
        QFETCH(QString, book);
        QFETCH(QString, statu);
        QFETCH(QString, number);
        QFETCH(QString, course);
        QFETCH(QStringList, messages);
        QFETCH(bool, saved);
        // Binds the user to unit 1, which turns the unit check on.
        h->ctx.kul.BIRKODU = 1;
        h->ctx.kul.STATU = statu;
        const engine::ListFormSpec &decl = specOf(book);
        bool enabled = false;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            typeNumber(d, number);
            // init() stores no grades for 2012, so the count at the end sees nothing but what this
            // form saved.
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:DONEM"), QStringLiteral("3"));
            // The same handler serves course and internship forms, so the group is typed just
            // where the entry exists.
            if (find(d, QStringLiteral("SCR:GRUP")))
                retype(d, QStringLiteral("SCR:GRUP"), QStringLiteral("A1"));
            retype(d, QStringLiteral("SCR:DBIRKOD"), course.left(2));
            retype(d, QStringLiteral("SCR:DBOLKOD"), course.mid(2, 2));
            retype(d, QStringLiteral("SCR:DKOD"), course.mid(4));
            // Taken before the click, while the form is still as the user would find it.
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            click(d, QStringLiteral("BKABUL"));
            if (d->result() != QDialog::Accepted)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        QCOMPARE(engine::runForm(h->ctx, decl, engine::Mode::Add, db::Record(h->db->table(decl.table))), saved);
        QCOMPARE(enabled, statu == u"01");
        QCOMPARE(h->ui.texts(), messages);
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AKTYIL = 2012").arg(decl.table)), saved ? 1LL : 0LL);
    }

    // "Ekle" of the internship groups opens the form on the member just saved: typing the
    // next number over it adds the next member of the group; the grade it started with
    // stays, since the form does not show it.
    void internshipAddStartsFromTheRowSaved()
    {
        const engine::ListFormSpec &decl = medical::stajSpec();
        // The row to start from. Its grade "77" serves as a marker, to be found again in the row
        // that "Ekle" makes from it.
        db::Record start(h->db->table(decl.table));
        start.set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 6).set(QStringLiteral("GRUP"), QStringLiteral("B"))
            .set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 4)
            .set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 601).set(QStringLiteral("NUMBASNOT"), QStringLiteral("77"));
        QVERIFY(h->db->insert(start).ok());
        // The next member, 20100101005, has to be in the identity table or the form would refuse
        // the number.
        QVERIFY(medfixture::student(*h->db, 2010, 1, 1, 5, QStringLiteral("ELİF"), QStringLiteral("ŞAHİN")).ok());
        QStringList opened;
        int form = 0;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            ++form;
            // Notes group, sequence number and course at each opening. The entry shows the stored
            // 4 as "004", so the first text is "B|004|601".
            opened << find<QLineEdit>(d, QStringLiteral("SCR:GRUP"))->text() + QLatin1Char('|') + find<QLineEdit>(d, QStringLiteral("SCR:SIRNUM"))->text()
                          + QLatin1Char('|') + find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->text();
            // Would add a further text and break the comparison of opened if the form had a grade
            // entry.
            if (find(d, QStringLiteral("SCR:NUMBASNOT")))
                opened << QStringLiteral("grade shown");
            // The second opening saves; the first and third are cancelled and just record what
            // they opened on.
            if (form == 2) {
                // Nothing but the sequence number is typed. Year, term, group, course and the
                // hidden grade all come from the row the form opened on.
                retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("005"));
                click(d, QStringLiteral("BKABUL"));
            } else {
                click(d, QStringLiteral("BIPTAL"));
            }
            return d->result();
        };
        h->ui.handlers[decl.list.window] = [&](QDialog *d) {
            auto *list = find<QTableView>(d, decl.list.control);
            click(d, QStringLiteral("BUTTON6")); // the number search reads the row
            // init() adds no internship rows, so the row inserted above is the one at index 0.
            list->selectRow(0);
            click(d, QStringLiteral("EKLE"));    // opens on the row read: cancelled
            click(d, QStringLiteral("EKLE"));    // saves the next member
            click(d, QStringLiteral("EKLE"));    // opens on the member just saved
            return 0;
        };
        h->ui.handlers[QStringLiteral("NUMARAEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20100101004"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        engine::runList(h->ctx, decl);
        // The first opening was cancelled, so the second starts from the same row. The third shows
        // 005, the number saved in between.
        QCOMPARE(opened, (QStringList{QStringLiteral("B|004|601"), QStringLiteral("B|004|601"), QStringLiteral("B|005|601")}));
        // Two rows: the one inserted and the one saved from it. Both hold "77" and term 6, so the
        // values that weren't typed were carried over.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.STAJFILE1 WHERE GRUP = 'B' AND DKOD = 601 AND NUMBASNOT = '77' AND DONEM = 6")), 2LL);
    }
};

QTEST_MAIN(TestGradebooks)
#include "test_gradebooks.moc"
