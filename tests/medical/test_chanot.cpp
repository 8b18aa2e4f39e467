// Letter-grade ranges: the letter lookup over overlapping, inclusive and missing ranges,
// the list of every year and the form's required entries.

#include "engine/listform.h"
#include "medical/grades.h"
#include "medical/medical.h"
#include "medfixture.h"

#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Tests CHANOTBUL, SONUCBUL, checkGrade and the range list and form against the five ranges init()
// inserts. QtTest calls init() and cleanup() around each data row as well as each plain test, so a
// row saved by one case can't reach the next.
class TestChanot : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        using medfixture::range;
        // BB (80 to 89) and BA (85 to 100) overlap from 85 to 89 on purpose, while 50 to 79 stays
        // without a range in 2011. The letter rows and the list test depend on these exact bounds.
        QVERIFY(range(*h->db, 2011, 80, 89, QStringLiteral("BB")).ok());
        QVERIFY(range(*h->db, 2011, 85, 100, QStringLiteral("BA")).ok());
        QVERIFY(range(*h->db, 2011, 900, 1000, QStringLiteral("AA")).ok());
        QVERIFY(range(*h->db, 2011, 0, 49, QStringLiteral("FF")).ok());
        QVERIFY(range(*h->db, 2010, 50, 100, QStringLiteral("CC")).ok());
    }
    void cleanup() { h.reset(); }

    void letters_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("covered");
        // 87 lies in 80 to 89 and in 85 to 100; 85 is the higher lower bound, so BA is expected.
        QTest::newRow("overlap: highest lowest bound wins") << "87" << 2011 << "BA" << true;
        QTest::newRow("below the overlap") << "82" << 2011 << "BB" << true;
        QTest::newRow("upper bound inclusive") << "1000" << 2011 << "AA" << true;
        QTest::newRow("lower bound inclusive") << "900" << 2011 << "AA" << true;
        QTest::newRow("zero") << "0" << 2011 << "FF" << true;
        QTest::newRow("padded number") << " 87 " << 2011 << "BA" << true;
        // 60 falls between FF's 49 and BB's 80. The lookup still ends with an ok status; covered =
        // false is what tells the caller that no range matched.
        QTest::newRow("gap") << "60" << 2011 << "" << false;
        QTest::newRow("year without ranges") << "87" << 2009 << "" << false;
        QTest::newRow("other year") << "60" << 2010 << "CC" << true;
        // Text that isn't a whole number gets an empty letter but counts as covered, which sets it
        // apart from a number in a gap. "8x" must not be read as 8, which would give FF.
        for (const char *code : {"U", "D", "M", "G", "B", "", "8x"})
            QTest::newRow(qPrintable(QStringLiteral("code '%1'").arg(QLatin1String(code)))) << code << 2011 << "" << true;
    }
    void letters()
    {
        QFETCH(QString, grade);
        QFETCH(int, year);
        QFETCH(QString, letter);
        QFETCH(bool, covered);
        // A year or number without a range is a normal answer, so the status must be ok in every
        // row.
        const medical::Letter l = medical::CHANOTBUL(h->ctx, grade, year);
        QVERIFY(l.status.ok());
        QCOMPARE(l.letter, letter);
        QCOMPARE(l.covered, covered);
    }

    void results_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("message");
        // results() stores a pass mark of 60 for 2011, and the mark itself passes: 60 gives GEÇTİ,
        // 59 gives KALDI.
        QTest::newRow("pass mark passes") << "60" << 2011 << "GEÇTİ" << false;
        QTest::newRow("one below") << "59" << 2011 << "KALDI" << false;
        // 600 is compared with 60 directly; nothing divides it down to the scale of the pass mark.
        QTest::newRow("stored scale compared as is") << "600" << 2011 << "GEÇTİ" << false;
        QTest::newRow("M") << "M" << 2011 << "MUAF" << false;
        QTest::newRow("D") << "D" << 2011 << "KALDI" << false;
        QTest::newRow("U") << "U" << 2011 << "KALDI" << false;
        QTest::newRow("G") << "G" << 2011 << "KALDI" << false;
        QTest::newRow("other letter") << "X" << 2011 << "" << false;
        QTest::newRow("blank") << "" << 2011 << "" << false;
        // Without the first-term row of unit 1 the result stays blank: no stale pass mark.
        QTest::newRow("no parameter row") << "75" << 2010 << "" << true;
        // M is decided without the pass mark, so the missing 2010 row brings neither a blank
        // result nor a message.
        QTest::newRow("no parameter row, code") << "M" << 2010 << "MUAF" << false;
    }
    void results()
    {
        QFETCH(QString, grade);
        QFETCH(int, year);
        QFETCH(QString, result);
        QFETCH(bool, message);
        // Both 2010 rows hold a mark of 40. If the lookup ignored term or unit, 75 would come out
        // as GEÇTİ, not as the blank result with a message that the "no parameter row" case
        // expects.
        QVERIFY(medfixture::passMark(*h->db, 2011, 60).ok());
        QVERIFY(medfixture::passMark(*h->db, 2010, 40, 1, 2).ok()); // a second-term row does not count
        QVERIFY(medfixture::passMark(*h->db, 2010, 40, 2, 1).ok()); // nor another unit's
        const medical::Result r = medical::SONUCBUL(h->ctx, grade, year);
        QCOMPARE(r.result, result);
        QCOMPARE(!r.message.isEmpty(), message);
        if (message)
            QVERIFY(r.message.startsWith(medical::parameterErrorText));
    }

    void gradeChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("1000") << "1000" << "";
        QTest::newRow("0") << "0" << "";
        // Whole numbers outside 0 to 1000 get the range message; text that is neither a whole
        // number nor one of the four codes gets the letter message.
        QTest::newRow("1001") << "1001" << medical::gradeRangeText;
        QTest::newRow("-1") << "-1" << medical::gradeRangeText;
        for (const char *ok : {"D", "M", "U", "G"})
            QTest::newRow(ok) << ok << "";
        // Codes are case-sensitive and stand alone, so "d" and "DM" fail. "4.5" isn't a whole
        // number and is treated like a wrong letter.
        for (const char *bad : {"d", "X", "", "  ", "DM", "4.5"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(bad)))) << bad << medical::gradeLetterText;
    }
    void gradeChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // An empty string means the grade is accepted.
        QCOMPARE(medical::checkGrade(typed), message);
    }

    void listShowsEveryYearSorted()
    {
        // A user of unit 5 still sees all five ranges: this list isn't cut down by unit.
        h->ctx.kul.BIRKODU = 5;
        engine::ListQueue q(h->db->table(QStringLiteral("ogr.CHANOT1")), medical::chanotSpec().list.columns);
        QVERIFY(engine::fillQueue(h->ctx, medical::chanotSpec(), q).ok());
        QCOMPARE(q.rowCount(), 5);
        // The 2010 range comes first. Of the four from 2011, FF (0 to 49) stands at row 1 and AA
        // (900 to 1000) at row 4, though init() inserted BB first.
        QCOMPARE(q.text(0, 0), QStringLiteral("2010"));
        QCOMPARE(q.text(1, 3), QStringLiteral("FF"));
        QCOMPARE(q.text(4, 3), QStringLiteral("AA"));
    }

    void formRequiresItsEntriesAndSaves()
    {
        const auto &decl = medical::chanotSpec();
        db::Record empty(h->db->table(decl.table));
        // Leaves out the letter. Saving is refused with one message, then the handler presses
        // "İptal", so runForm returns false.
        h->ui.handlers[decl.form.window] = medfixture::typeAndSave({{QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012")},
                                                                   {QStringLiteral("SCR:MINBASNOT"), QStringLiteral("70")},
                                                                   {QStringLiteral("SCR:MAXBASNOT"), QStringLiteral("79")}});
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Alfabetik Notu Boş Geçmeyiniz....")});
        // Drops the first message, so the last comparison sees just what the next two runs put up.
        h->ui.clear();
        h->ui.handlers[decl.form.window] = medfixture::typeAndSave({{QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012")},
                                                                   {QStringLiteral("SCR:MINBASNOT"), QStringLiteral("70")},
                                                                   {QStringLiteral("SCR:MAXBASNOT"), QStringLiteral("79")},
                                                                   {QStringLiteral("SCR:CHABASNOT"), QStringLiteral("CC")}});
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        // Reads the saved row back through the lookup: 75 lies within 70 to 79 of 2012, a year
        // init() leaves without ranges.
        QCOMPARE(medical::CHANOTBUL(h->ctx, QStringLiteral("75"), 2012).letter, QStringLiteral("CC"));
        // The same range again fails on the key.
        QVERIFY(!engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        // One text for two runs: the successful save shows nothing and the duplicate shows the
        // error.
        QCOMPARE(h->ui.texts(), QStringList{medical::errorText});
    }
};

// The dialogs need the QApplication that QTEST_MAIN creates. The .moc include has to stay below it
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestChanot)
#include "test_chanot.moc"
