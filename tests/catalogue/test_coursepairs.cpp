// Equivalent, prerequisite and alternative courses: the two searches (group order, another
// unit's course, padded and unpadded alternative codes, hostile codes), the forms' lookups,
// unit checks, audit texts and deletions, the alternative form's guard, and the printout of
// a department's equivalences as data and as PDF text.

#include "catalogue/catalogue.h"
#include "catalogue/courserel.h"
#include "fixture.h"
#include "procedures.h"
#include "../report/pdftools.h"
#include "report/audit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using engine::Mode;

namespace {

// Inserts a pair row straight into the table, past the forms and their checks. The second list
// must hold three column names in the order unit, department, number, because su, sd and sk are
// matched to them by position. That one parameter lets the same helper fill both ogr.ESDEGER1 and
// ogr.ONSART1.
db::Status addPair(db::Database &db, const QString &table, const QStringList &second, int u, int d, int k, int su, int sd, int sk,
                   int year = 0, int term = 0)
{
    db::Record r(db.table(table));
    r.set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d).set(QStringLiteral("DKOD"), k)
        .set(second[0], su).set(second[1], sd).set(second[2], sk);
    // A year of 0, the default, leaves both AKTYIL and DONEM unset, which is how the prerequisite
    // rows are added. A term passed without a year is ignored.
    if (year > 0)
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
    return db.insert(r);
}

// Takes the six code parts as text and stores them as given, so a test can write "5" in one row
// and "05" in another. The form would store "05" for both. The two names are fixed because the
// tests that use these rows compare codes, messages and outcomes, not names.
db::Status addAlternative(db::Database &db, const QString &u, const QString &d, const QString &k, const QString &au,
                          const QString &ad, const QString &ak)
{
    db::Record r(db.table(QStringLiteral("ogr.ALTER1")));
    r.set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d).set(QStringLiteral("DKOD"), k)
        .set(QStringLiteral("ALTDBIRKOD"), au).set(QStringLiteral("ALTDBOLKOD"), ad).set(QStringLiteral("ALTDKOD"), ak)
        .set(QStringLiteral("DERSAD"), QStringLiteral("Eski")).set(QStringLiteral("ALTDERSAD"), QStringLiteral("Eski Grup"));
    return db.insert(r);
}

// The order unit, department, number is a rule here: addPair and typeCode pick the columns by
// index 0, 1 and 2.
const QStringList equivalentCols = {QStringLiteral("EDBIRKOD"), QStringLiteral("EDBOLKOD"), QStringLiteral("EDKOD")};
const QStringList prerequisiteCols = {QStringLiteral("ONSARTDBIRKOD"), QStringLiteral("ONSARTDBOLKOD"), QStringLiteral("ONSARTDKOD")};

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of a data-driven
// one, so every case starts from a new harness and the rows that init inserts. Handlers, collected
// messages and the logged-in user all hang on that harness.
class TestCoursePairs : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The rows a search answers, each "BBKKDDD>BBKKDDD" (the course and its second course).
    QStringList searched(const engine::ListFormSpec &decl, int which, const engine::SearchValues &v)
    {
        // The index picks the form's search: the tests use 0 for the department search and 1 for
        // the course search.
        const engine::SearchAnswer a = decl.list.searches[which].query(h->ctx, v);
        // A search that gives no query is answered as the text "no query", so that a comparison
        // can tell it from a query that ran and found no rows, which gives an empty list.
        if (!a.query)
            return {QStringLiteral("no query")};
        engine::ListQueue q(h->db->table(decl.table), decl.list.columns);
        // Goes through the engine's own queue filling with the form's declaration, so the listed
        // texts are built from the declared columns. A database error becomes the single entry of
        // the answer and shows up in the failed comparison.
        const db::Status st = engine::fillQueue(h->ctx, decl, q, engine::ListQuery{a.query->sql, a.query->binds}, {});
        if (!st.ok())
            return {st.text};
        QStringList out;
        // Relies on the first six columns of each of the three lists being the course's unit,
        // department and number, then the same three of the second course. A row of 05, 03, 101
        // and 05, 03, 102 reads 0503101>0503102.
        for (int i = 0; i < q.rowCount(); ++i)
            out << q.text(i, 0) + q.text(i, 1) + q.text(i, 2) + QLatin1Char('>') + q.text(i, 3) + q.text(i, 4) + q.text(i, 5);
        return out;
    }
    // The text stands for the entry chosen in the department box, which starts with the four-digit
    // code. The tests pass "0502 Bilgisayar Mühendisliği" as well as "0502 x" and expect the same
    // group, so the words after the code carry no weight.
    static engine::SearchValues group(const QString &bolum)
    {
        engine::SearchValues v;
        v.BOLUM = bolum;
        return v;
    }
    static engine::SearchValues course(const QString &code)
    {
        engine::SearchValues v;
        v.DERSKOD = code;
        return v;
    }
    db::Record row(const QString &table) { return db::Record(h->db->table(table)); }
    static void typeCode(QDialog *d, const QStringList &cols, const QString &u, const QString &dp, const QString &k)
    {
        retype(d, QStringLiteral("SCR:") + cols[0], u);
        retype(d, QStringLiteral("SCR:") + cols[1], dp);
        retype(d, QStringLiteral("SCR:") + cols[2], k);
        // The signal is sent by hand, and only after all three parts are in, so that the lookup
        // tied to the number field sees the whole new code. Sent earlier, it would look up a mix
        // of old and new parts.
        Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:") + cols[2])->editingFinished();
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        QVERIFY(addCourse(*h->db, 5, 3, 101, QStringLiteral("Programlama")).ok());
        QVERIFY(addCourse(*h->db, 5, 3, 102, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addCourse(*h->db, 7, 3, 201, QStringLiteral("Algoritmalar")).ok());
        QVERIFY(addCourse(*h->db, 6, 1, 101, QStringLiteral("Mimari Proje")).ok());
        // The three offers of 0503101 carry different names on purpose: the printout test can tell
        // from the name alone which term it was taken from. 0503102 and 0703201 are offered in
        // 2010-1 only, and 0601101 in no term.
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2008, 1, QStringLiteral("Programlamaya Giriş")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2009, 2, QStringLiteral("Programlama I")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2010, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2010, 1, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addTermCourse(*h->db, 7, 3, 201, 2010, 1, QStringLiteral("Algoritmalar")).ok());
        // Unit 0 is not tied to one unit, so tests that need a limited user set the unit or log in
        // again. The name OPER1 is the one the audit texts are compared with.
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // The department search covers the whole group, department after department; the
    // course search finds one course, and nothing of another unit's course for a unit user.
    void searches()
    {
        const auto &esd = catalogue::esdDersSpec();
        const QString t = QStringLiteral("ogr.ESDEGER1");
        // The pairs go in out of order, so the sorted answers below must come from the search and
        // not from the order of insertion.
        QVERIFY(addPair(*h->db, t, equivalentCols, 7, 3, 201, 5, 3, 102, 2010, 1).ok());
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 3, 101, 5, 3, 102, 2010, 1).ok());
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 3, 101, 5, 3, 101, 2009, 2).ok());
        // Course 0502900 is not in the catalogue, yet its pair is expected in the answer: the
        // search lists the pair rows as they stand.
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 2, 900, 5, 3, 101, 2010, 1).ok());
        QVERIFY(addPair(*h->db, t, equivalentCols, 6, 1, 101, 5, 3, 101, 2010, 1).ok());
        // Membership is judged by the first course. The pair 0601101>0503101 is left out although
        // its second course lies in the group, while 0703201 of unit 7 is in, because its
        // department belongs to group 0502.
        QCOMPARE(searched(esd, 0, group(QStringLiteral("0502 Bilgisayar Mühendisliği"))),
                 (QStringList{QStringLiteral("0502900>0503101"), QStringLiteral("0503101>0503101"), QStringLiteral("0503101>0503102"),
                              QStringLiteral("0703201>0503102")}));
        // The code is matched against the first course only: 0502900>0503101 and 0601101>0503101
        // have it on the right-hand side and are not listed.
        QCOMPARE(searched(esd, 1, course(QStringLiteral("0503101"))),
                 (QStringList{QStringLiteral("0503101>0503101"), QStringLiteral("0503101>0503102")}));
        // A unit-05 user: unit 07's course is in group 0502 (open), unit 06's is not.
        h->ctx.kul.BIRKODU = 5;
        QCOMPARE(searched(esd, 1, course(QStringLiteral("0703201"))), QStringList{QStringLiteral("0703201>0503102")});
        // An empty list, not "no query": the search still runs for a foreign unit's course and the
        // unit limit leaves it without rows. The check of the message texts that follows shows
        // that this happens silently.
        QCOMPARE(searched(esd, 1, course(QStringLiteral("0601101"))), QStringList{});
        QVERIFY(h->ui.texts().isEmpty());

        const auto &pre = catalogue::onsartSpec();
        QVERIFY(addPair(*h->db, QStringLiteral("ogr.ONSART1"), prerequisiteCols, 5, 3, 102, 5, 3, 101).ok());
        QVERIFY(addPair(*h->db, QStringLiteral("ogr.ONSART1"), prerequisiteCols, 7, 3, 201, 5, 3, 102).ok());
        // The user is still limited to unit 5 here, so this also shows that the prerequisite
        // search keeps unit 7's course of the open group. These rows have no year or term.
        QCOMPARE(searched(pre, 0, group(QStringLiteral("0502 x"))),
                 (QStringList{QStringLiteral("0503102>0503101"), QStringLiteral("0703201>0503102")}));
    }

    // Alternatives are digit texts: rows stored unpadded are found as padded codes.
    void alternativeCodesPaddedOrNot()
    {
        QVERIFY(addAlternative(*h->db, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("101"), QStringLiteral("05"),
                               QStringLiteral("03"), QStringLiteral("102")).ok());
        QVERIFY(addAlternative(*h->db, QStringLiteral("07"), QStringLiteral("03"), QStringLiteral("201"), QStringLiteral("5"),
                               QStringLiteral("3"), QStringLiteral("101")).ok());
        QVERIFY(addAlternative(*h->db, QStringLiteral("06"), QStringLiteral("01"), QStringLiteral("101"), QStringLiteral("5"),
                               QStringLiteral("3"), QStringLiteral("101")).ok());
        const auto &alt = catalogue::alterSpec();
        // The first row is stored as "5", "3", "101" and must be found by, and listed as, 0503101.
        // The second row has the same course as its alternative, unpadded, and is not found, since
        // the course search looks at the left-hand code.
        QCOMPARE(searched(alt, 1, course(QStringLiteral("0503101"))), QStringList{QStringLiteral("0503101>0503102")});
        // The third row belongs to unit 6, whose department is not in group 0502, so two of the
        // three rows remain, both listed in padded form.
        QCOMPARE(searched(alt, 0, group(QStringLiteral("0502 x"))),
                 (QStringList{QStringLiteral("0503101>0503102"), QStringLiteral("0703201>0503101")}));
    }

    // A course code that is not seven digits never reaches a query.
    void hostileCourseCode()
    {
        // A stored pair makes the result meaningful: if the typed text widened the condition, this
        // row would be listed and the count would not be 0.
        QVERIFY(addPair(*h->db, QStringLiteral("ogr.ESDEGER1"), equivalentCols, 5, 3, 101, 5, 3, 102, 2010, 1).ok());
        // Starts at -1, so a list handler that did not run cannot pass for an empty list.
        int rows = -1;
        h->ui.handlers[QStringLiteral("DERSEKRAN")] = [&](QDialog *d) {
            // The text is exactly seven characters long, so a check of the length alone would let
            // it through; it has to be refused for its characters.
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("1' OR 1"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("ESDDERSIZLE")] = [&](QDialog *list) {
            // The button opens the code window, whose handler above runs to its end inside this
            // click. The row count is therefore read after the refused search.
            click(list, QStringLiteral("BUTTON6"));
            rows = find<QAbstractItemView>(list, QStringLiteral("ESDDERSLISTE"))->model()->rowCount();
            return 1;
        };
        // The modules must be registered first, because the call below finds the form by its
        // procedure name.
        catalogue::registerModules();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("esdders")));
        QCOMPARE(rows, 0);
        QCOMPARE(h->ui.texts(), QStringList{engine::courseCodeDigitsText});
    }

    // Each module's update routine: audit path and separator, ISLEM, and a delete that
    // stamps the row and writes no deletion-log row.
    void auditAndDeletion_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("log");
        // The expected text is user, date and routine path joined by "&". The user part is the
        // OPER1 that init logs in, and the path part differs from form to form, which is why each
        // row brings its own text.
        QTest::newRow("equivalent") << "esd" << "OPER1&07/03/2011&esdders(esdupd)";
        QTest::newRow("prerequisite") << "onsart" << "OPER1&07/03/2011&ONSARTDERS(ONSARTupd)";
        QTest::newRow("alternative") << "alter" << "OPER1&07/03/2011&*alterders(alterupd((alterislem)))";
    }
    void auditAndDeletion()
    {
        QFETCH(QString, which);
        QFETCH(QString, log);
        const engine::ListFormSpec &decl = which == u"esd"      ? catalogue::esdDersSpec()
                                           : which == u"onsart" ? catalogue::onsartSpec()
                                                                : catalogue::alterSpec();
        const QStringList second = which == u"esd"      ? equivalentCols
                                   : which == u"onsart" ? prerequisiteCols
                                                        : QStringList{QStringLiteral("ALTDBIRKOD"), QStringLiteral("ALTDBOLKOD"), QStringLiteral("ALTDKOD")};
        QStringList names;
        // The handler plays the user: it is found by window name, works on the open dialog and
        // hands back the dialog's result, from which runForm's answer follows.
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            typeCode(d, {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}, QStringLiteral("5"),
                     QStringLiteral("3"), QStringLiteral("101"));
            // The year has to be in place before the second code is accepted, because the
            // equivalent's name is looked up among that year's term courses. 0503102 is offered in
            // 2010, so its name is found.
            if (which == u"esd")
                retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
            typeCode(d, second, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("102"));
            // One list serves all three forms: a field the window does not have is skipped. DERSAD
            // comes first, so names ends as the course's name followed by the second course's
            // name.
            for (const QString &n : {QStringLiteral("DERSAD"), QStringLiteral("EDERSAD"), QStringLiteral("ONSARTDERSAD"), QStringLiteral("ALTDERSAD")})
                if (auto *e = find<QLineEdit>(d, QStringLiteral("SCR:") + n))
                    names << e->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, decl, Mode::Add, row(decl.table)));
        QCOMPARE(names, (QStringList{QStringLiteral("Programlama"), QStringLiteral("Veri Yapıları")}));
        QVERIFY(h->ui.texts().isEmpty());
        db::Record r = row(decl.table);
        {
            // Reads the single stored row back into r, which serves twice: its audit fields are
            // compared below, and it is the row the delete form is opened on. The inner block ends
            // the cursor's life before that form writes.
            db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ") + decl.table);
            QVERIFY(cur.next(r).ok());
        }
        QCOMPARE(r.text(QStringLiteral("LOG")), log);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("OPER1"));
        if (which == u"alter") // digit texts are stored padded
            QCOMPARE(r.text(QStringLiteral("DBIRKOD")) + r.text(QStringLiteral("DBOLKOD")) + r.text(QStringLiteral("ALTDBIRKOD")),
                     QStringLiteral("050305"));

        // Replaces the adding handler under the same window name, so the delete run only confirms
        // and types nothing.
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, decl, Mode::Delete, r));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ") + decl.table), 0);
        QVERIFY(deletionLog(*h->db).isEmpty());
    }

    // The two lookups of the equivalence form warn but do not block saving.
    void equivalentLookupsWarnOnly()
    {
        // Each code trips one lookup. 0503999 is not in the catalogue, and 0503102 has no offer in
        // 2011. The messages are compared in the order in which the codes are accepted.
        h->ui.handlers[QStringLiteral("ESDDERSEKRAN")] = [&](QDialog *d) {
            typeCode(d, {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}, QStringLiteral("05"),
                     QStringLiteral("03"), QStringLiteral("999"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011")); // 0503102 is offered in 2010 only
            typeCode(d, equivalentCols, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("102"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, catalogue::esdDersSpec(), Mode::Add, row(QStringLiteral("ogr.ESDEGER1"))));
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("Dersler Kataloğunda Bulunamamıştır"), QStringLiteral("Dönemlik Derslerde Bulunamamıştır")}));
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.ESDEGER1 WHERE DKOD = 999")), 1);
    }

    // The unit check is on the course's department's equivalence code, without a save.
    void unitCheck_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<bool>("written");
        // Three forms times two courses make six rows. The row name is formatted with the form's
        // key, so a failure tells which form it was.
        for (const char *w : {"esd", "onsart", "alter"}) {
            QTest::addRow("%s: unit 7's course in group 0502", w) << w << QStringList{"07", "03", "201"} << true;
            QTest::addRow("%s: unit 6's course", w) << w << QStringList{"06", "01", "101"} << false;
        }
    }
    void unitCheck()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, code);
        QFETCH(bool, written);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), 5);
        const engine::ListFormSpec &decl = which == u"esd"      ? catalogue::esdDersSpec()
                                           : which == u"onsart" ? catalogue::onsartSpec()
                                                                : catalogue::alterSpec();
        const QStringList second = which == u"esd"      ? equivalentCols
                                   : which == u"onsart" ? prerequisiteCols
                                                        : QStringList{QStringLiteral("ALTDBIRKOD"), QStringLiteral("ALTDBOLKOD"), QStringLiteral("ALTDKOD")};
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            typeCode(d, {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}, code[0], code[1], code[2]);
            if (which == u"esd")
                retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2010"));
            // The second course is 0503102, from the user's own unit, in every row. The refusal of
            // 0601101 can therefore only come from the first course's code.
            typeCode(d, second, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("102"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QCOMPARE(engine::runForm(h->ctx, decl, Mode::Add, row(decl.table)), written);
        QCOMPARE(h->ui.texts(), written ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        // The stored row count is checked beside the form's answer and the message, so a refusal
        // that had already written the row would be noticed.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ") + decl.table), written ? 1 : 0);
    }

    // "Kayıt" of the alternative form does nothing while a name is empty or the last
    // lookup failed; correcting the code and accepting it again lets it save.
    void alternativeGuard()
    {
        QStringList afterFailure;
        bool openAfterFailure = false;
        h->ui.handlers[QStringLiteral("ALTERDERSEKRAN")] = [&](QDialog *d) {
            const QStringList course = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};
            const QStringList alt = {QStringLiteral("ALTDBIRKOD"), QStringLiteral("ALTDBOLKOD"), QStringLiteral("ALTDKOD")};
            typeCode(d, course, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101"));
            click(d, QStringLiteral("BKABUL")); // the alternative's name is empty
            typeCode(d, alt, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("777"));
            // With a name typed by hand no name is empty any more, so the failed lookup of 0503777
            // is the one thing left that can hold back the save.
            retype(d, QStringLiteral("SCR:ALTDERSAD"), QStringLiteral("Elle Yazılan"));
            // Drops the message of the failed lookup, so that afterFailure holds only what the
            // next click adds, which should be nothing.
            h->ui.clear();
            click(d, QStringLiteral("BKABUL")); // the last lookup failed
            afterFailure = h->ui.texts();
            // A QDialog's result stays 0 until it is accepted, so 0 here means that the click did
            // not save. The handler then goes on typing into the same window.
            openAfterFailure = d->result() == 0;
            // Accepting a code that the catalogue knows fills in the name again and lifts the
            // failed state, so the following click saves 0503102 as the alternative.
            typeCode(d, alt, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("102"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, catalogue::alterSpec(), Mode::Add, row(QStringLiteral("ogr.ALTER1"))));
        QVERIFY(afterFailure.isEmpty());
        QVERIFY(openAfterFailure);
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.ALTER1 WHERE ALTDKOD = '102'")), 1);
    }

    // A failed stamping put before a delete, the row removed by another desk: both forms
    // tell the user that the row changed and close.
    void failedStampBeforeDelete_data()
    {
        QTest::addColumn<bool>("alternative");
        QTest::newRow("prerequisite") << false;
        QTest::newRow("alternative") << true;
    }
    void failedStampBeforeDelete()
    {
        QFETCH(bool, alternative);
        const engine::ListFormSpec &decl = alternative ? catalogue::alterSpec() : catalogue::onsartSpec();
        if (alternative)
            QVERIFY(addAlternative(*h->db, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("101"), QStringLiteral("05"),
                                   QStringLiteral("03"), QStringLiteral("102")).ok());
        else
            QVERIFY(addPair(*h->db, QStringLiteral("ogr.ONSART1"), prerequisiteCols, 5, 3, 101, 5, 3, 102).ok());
        db::Record r = row(decl.table);
        {
            db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ") + decl.table);
            QVERIFY(cur.next(r).ok());
        }
        bool closed = false;
        bool removed = false;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            // The row is removed over a second connection while the form is already open. Done
            // before runForm, it would not show the case meant here, where the form holds a row
            // that vanishes under it.
            removed = reconnect(*h->db)->remove(r).ok();
            click(d, QStringLiteral("BKABUL"));
            // The result alone is 0 for an open form as well as for a cancelled one; together with
            // the visibility it means closed without saving.
            closed = d->result() == 0 && !d->isVisible();
            // If the form stayed open, cancelling ends it, so the test fails at the check of
            // closed below and leaves no window behind.
            if (!closed)
                click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        // Another desk removed the row: the user is told, the form closes.
        QVERIFY(!engine::runForm(h->ctx, decl, Mode::Delete, r));
        QVERIFY(removed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.")});
        QVERIFY(closed);
    }

    // The printout: the course's name as offered before the equivalence year, the
    // equivalent's name of that year and term, blanks where there is none.
    void printout()
    {
        const QString t = QStringLiteral("ogr.ESDEGER1");
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 3, 101, 5, 3, 102, 2010, 1).ok());
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 3, 101, 5, 3, 102, 2011, 2).ok());
        QVERIFY(addPair(*h->db, t, equivalentCols, 5, 3, 102, 7, 3, 201, 2010, 1).ok());
        // This pair must not be printed: unlike the department search, which covers the whole
        // group, the printout takes only the chosen department 0503.
        QVERIFY(addPair(*h->db, t, equivalentCols, 7, 3, 201, 5, 3, 101, 2010, 1).ok()); // another department of the group
        db::Record f(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        f.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"));
        QVERIFY(h->db->insert(f).ok());
        // 0503 is not the head of its group. The header is expected to show the name of 0502,
        // without the addition "(İÖ)" found in this text.
        h->ctx.scr.BOLUM = QStringLiteral("0503 Bilgisayar Mühendisliği (İÖ)");
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, catalogue::esdDokumDef(), {}, &st);
        QVERIFY(st.ok());
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{QStringLiteral("0503101"), QStringLiteral("0503101"), QStringLiteral("0503102")}));
        // Traced: for 2010-1 the latest earlier offer of 0503101 is 2009-2, "Programlama I"; for
        // 2011-2 it is 2010-1, "Programlama"; 0503102 has no offer before 2010, so its name stays
        // blank.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD")),
                 (QStringList{QStringLiteral("Programlama I"), QStringLiteral("Programlama"), QString()}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL")), (QStringList{QStringLiteral("2010-1"), QStringLiteral("2011-2"), QStringLiteral("2010-1")}));
        // Here year and term must match exactly: 0503102 has an offer in 2010-1 but none in
        // 2011-2, hence the blank in the middle.
        QCOMPARE(doc.texts(QStringLiteral("RPT:EDERSAD")), (QStringList{QStringLiteral("Veri Yapıları"), QString(), QStringLiteral("Algoritmalar")}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // The header names the group's head department and its unit.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("Bilgisayar Mühendisliği"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(0), QStringLiteral("Mühendislik Fakültesi"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("esd.pdf"));
        QVERIFY(doc.writePdf(pdf));
        const QString text = pdfText(pdf);
        // A null text means that the external tool failed, which is reported apart from a PDF that
        // merely lacks the expected words.
        QVERIFY2(!text.isNull(), "pdftotext failed");
        QVERIFY(text.contains(QStringLiteral("Eşdeğer Dersler")));
        QVERIFY(text.contains(QStringLiteral("Programlama I")));

        // Another unit's user gets no lines.
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), 6);
        const report::Document none = report::buildReport(h->ctx, catalogue::esdDokumDef(), {}, &st);
        QVERIFY(none.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
    }

    // The printout holds both names' 30 characters, and the unit's and department's 40, in
    // the widest capitals: nothing is cut within them and no text overlaps another.
    void printoutHoldsWidestNames()
    {
        const QString widest = report::auditCapitals(40);
        // The offer years are picked to fit the name rules: 2011-1 lies before the pair's year
        // 2012 and gives the course's name, and 2012-1 is the pair's own term and gives the
        // equivalent's. Both printed names are then the widest one.
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2011, 1, widest).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2012, 1, widest).ok());
        QVERIFY(addPair(*h->db, QStringLiteral("ogr.ESDEGER1"), equivalentCols, 5, 3, 101, 5, 3, 102, 2012, 1).ok());
        db::Record f(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        f.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), widest);
        QVERIFY(h->db->insert(f).ok());
        h->ctx.scr.BOLUM = QStringLiteral("0503");

        report::PageAudit audit;
        report::installPageAudit(&audit);
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, catalogue::esdDokumDef(), {}, &st);
        // The audit is a local object installed by pointer, so it is taken out again right after
        // the report is built. It must come before the checks, because a failing QVERIFY returns
        // at once and would leave a pointer to a dead object.
        report::installPageAudit(nullptr);
        QVERIFY(st.ok());
        QVERIFY2(audit.findings.isEmpty(), qPrintable(audit.findings.join(QLatin1Char('\n'))));
        // A second check, on the finished document: the installed audit collects findings while
        // the report is built, and this one looks at the texts as placed.
        const QStringList placed = report::auditDocument(doc);
        QVERIFY2(placed.isEmpty(), qPrintable(placed.join(QLatin1Char('\n'))));
        // Of the 40 capitals the course names keep 30, while the unit's name further down must
        // come out whole.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSAD")), QStringList{widest.left(30)});
        QCOMPARE(doc.texts(QStringLiteral("RPT:EDERSAD")), QStringList{widest.left(30)});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(0), widest);
    }
};

// Test classes declared in a .cpp file need their generated moc code included at the end, where
// the class is already known.
QTEST_MAIN(TestCoursePairs)
#include "test_coursepairs.moc"
