// The transcripts on the demo university: what an office user sees of the demo's
// preparatory, pass/fail, exempt and elective rows in the vertical transcript (with its
// extract), the report card and the four-point grade sheet, and a department's run; a
// student in the last year of each unit's programme sees every class year of it and no
// other.

#include "testkit.h"

#include "demo/newdatabase.h"
#include "transcripts/foursheets.h"
#include "transcripts/itrans2y.h"
#include "transcripts/ingtrans.h"
#include "transcripts/karne.h"
#include "transcripts/mezuntrans.h"
#include "transcripts/karne4.h"
#include "lookups.h"
#include "transcripts/trans.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

// Runs Qt Test slots against one demo database that initTestCase creates once and the later slots
// share. Most tests pick a student with a query, join his key columns into an 11-digit number,
// pass that number as selection values to build(), and then compare the texts the document holds
// under its field names. The harness carries state from slot to slot: the settings, the working
// values in ctx.scr and the messages collected in ui. Slots run in the order of declaration, so a
// test that makes a report show messages clears them before a later one checks that there are
// none.
class TestTranscriptsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Receives the files the transcripts write. The folder lives as long as the test object and is
    // deleted with it, so the extracts leave nothing behind.
    QTemporaryDir m_export;
    QString m_student; // the demo student with an elective name

    // Passes the selection values straight to the report builder, with no window involved. A
    // failed status is only logged and the document is returned as it is, so each caller has to
    // check the content; the warning then stands in the log beside the assertion that failed.
    report::Document build(const report::ReportDef &def, const report::Values &v)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

private Q_SLOTS:
    // Qt Test calls this slot before all others and skips the rest when it fails, so the tests
    // below may rely on the database, the export folder and m_student.
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, nullptr);
        QVERIFY2(st.ok(), qPrintable(st.text));
        // Has to be set before the first vertical transcript is built, because verticalTranscript
        // looks for the extract in this folder.
        h->ctx.settings.exportFolder = m_export.path();
        h->ctx.kul.STATU = QStringLiteral("00");
        // The first row supplies m_student. Padding the four columns to 4, 2, 2 and 3 digits gives
        // a fixed-width number: year 2009, unit 8, department 1, sequence 7 becomes 20090801007.
        // Other tests cut parts out of it by position, so the widths must not change.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.SECADI1 ORDER BY KAYYIL, SIRNUM"));
        QVERIFY(cur.next().ok());
        m_student = QStringLiteral("%1%2%3%4")
                        .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                        .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                        .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                        .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
    }

    // The report-card screen on the demo's article-44 student: the article-44 marks beside
    // the courses, the stored GPA rows, the wider layout in the printout and the workbook.
    void reportCardScreen()
    {
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DISTINCT OGRNUM FROM ogr.mad44 ORDER BY OGRNUM"));
        QString no;
        // Stops at the first article-44 number for which ogrstabul answers K. The emptiness test
        // comes first, so the cursor is not moved again once a number is found; if none qualifies,
        // the check after the loop fails.
        while (no.isEmpty() && cur.next().ok())
            if (ogrstabul(h->ctx, cur.value(0).toString().trimmed()) == u"K")
                no = cur.value(0).toString().trimmed();
        QVERIFY(!no.isEmpty());
        Karne4Card card;
        QCOMPARE(loadStudent(h->ctx, no, {}, &card), QString());
        QVERIFY(card.article44);
        QVERIFY(std::any_of(card.courses.cbegin(), card.courses.cend(), [](const Karne4Course &e) { return !e.S144.isEmpty(); }));
        QVERIFY(!card.gpas.isEmpty());
        const report::Document doc = KARNEDOK(h->ctx, card);
        QVERIFY(doc.texts(QStringLiteral("RPT:BASLIK")).contains(QStringLiteral("S1")));
        // A stored row of a term without course rows on the card prints nowhere.
        int termsWithRows = 0;
        // Adds 1 for each stored GPA row whose year and term also occur on at least one course of
        // the card. With three stored rows and courses in only two of those terms the count is 2,
        // and the printout must then hold exactly two RPT:WGANO texts.
        for (const Karne4Gpa &g : card.gpas)
            termsWithRows += std::any_of(card.courses.cbegin(), card.courses.cend(),
                                         [&](const Karne4Course &e) { return e.YIL == g.AKTYIL && e.DONEM == g.DONEM; });
        // Without this, a card with no matching term would pass the next comparison as 0 against
        // 0.
        QVERIFY(termsWithRows > 0);
        QCOMPARE(doc.texts(QStringLiteral("RPT:WGANO")).size(), termsWithRows);
        const xlsx::Sheet sheet = TABLOKARNE(card, h->ctx.clock.today());
        QCOMPARE(sheet.text(9, 16), QStringLiteral("Sonuç"));
    }

    void verticalTranscript()
    {
        // Year, term and class are all passed as 0, and the document still has to reach back to
        // the preparatory heading; classYears relies on the same values to get every class year.
        const report::Document doc = build(transDef(), {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transByNumber)},
                                                        {QStringLiteral("SCR:BILGI"), m_student},
                                                        {QStringLiteral("SCR:AKTYIL"), 0},
                                                        {QStringLiteral("SCR:DONEM"), 0},
                                                        {QStringLiteral("SCR:OGRSNF"), 0}});
        QVERIFY(!doc.isEmpty());
        QVERIFY(doc.texts(QStringLiteral("RPT:DONBUL")).contains(QStringLiteral("HAZIRLIK")));
        QVERIFY(doc.texts(QStringLiteral("RPT:NUMBASNOT")).contains(QStringLiteral("BAŞARILI")));
        QVERIFY(doc.texts(QStringLiteral("RPT:DERSAD")).contains(QStringLiteral("Grup Teorisi")));
        QVERIFY(doc.texts(QStringLiteral("RPT:SONUC")).contains(QStringLiteral("MUAF")));
        QVERIFY(QFileInfo::exists(QDir(m_export.path()).filePath(QStringLiteral("ONOTFILE.DBF"))));
        // Counts every message since the harness was made, so a slot placed earlier that leaves a
        // message in ui would break this check.
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY2(h->ui.texts().constFirst().startsWith(QDir(m_export.path()).filePath(QStringLiteral("ONOTFILE.DBF")) + QStringLiteral(" dosyasına ")),
                 qPrintable(h->ui.texts().join(QLatin1Char('\n'))));
        // The whole department.
        const report::Document dept = build(transDef(), {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transByDepartment)},
                                                         {QStringLiteral("SCR:BILGI"), m_student.mid(4, 4)},
                                                         {QStringLiteral("SCR:AKTYIL"), 0},
                                                         {QStringLiteral("SCR:DONEM"), 0},
                                                         {QStringLiteral("SCR:OGRSNF"), 0}});
        // The department run is keyed by characters 5 to 8 of the number, unit and department
        // together: 0801 out of 20090801007. It must give more pages than the single student's
        // transcript.
        QVERIFY(dept.pageCount() > doc.pageCount());
        // Messages stay in ui across slots, and furtherFourPointSheets ends by requiring that none
        // were shown.
        h->ui.clear(); // the extracts' messages
    }

    void reportCard()
    {
        // The year asked for is the student's entry year, read from the first four digits of his
        // number, with half-year 1. The list comparison below therefore expects exactly one term
        // text, the autumn one.
        const report::Document doc = build(karneDef(), {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transByNumber)},
                                                        {QStringLiteral("SCR:BILGI"), m_student},
                                                        {QStringLiteral("SCR:AKTYIL"), m_student.left(4).toInt()},
                                                        {QStringLiteral("SCR:YARIYIL"), 1},
                                                        {QStringLiteral("SCR:OGRSNF"), 0}});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")), QStringList{"GÜZ"});
        QVERIFY(doc.texts(QStringLiteral("RPT:FLG")).contains(QStringLiteral("*")));
        QVERIFY(doc.texts(QStringLiteral("RPT:BASNOT")).contains(QStringLiteral("BAŞARILI")));
    }

    // The class years a transcript prints come from the course codes: a student in the last
    // year of a four-year faculty or of the two-year school gets exactly the years 1 to its
    // length (and the preparatory class, if he had one).
    void classYears_data()
    {
        // Column names and types must match the QFETCH calls in classYears, which runs once for
        // each row. The expected years are written out here and not read from FAKULTE1, so the
        // programme length in the database is not compared with itself.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("years");
        QTest::newRow("arts and sciences") << 3 << 4;
        QTest::newRow("economics") << 4 << 4;
        QTest::newRow("engineering") << 8 << 4;
        QTest::newRow("education") << 9 << 4;
        QTest::newRow("vocational school") << 11 << 2;
    }
    void classYears()
    {
        QFETCH(int, unit);
        QFETCH(int, years);
        // Finds a current student whose class equals his unit's programme length, SURE, so every
        // class year should already have courses. A unit without such a student fails at the next
        // check.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM FROM ogr.KIMLIK1 k "
                                                     "JOIN ogr.FAKULTE1 f ON f.BIRKODU = k.BIRKOD WHERE k.BIRKOD = ? AND k.OGRSTA = 'K' "
                                                     "AND k.OGRSNF = f.SURE AND k.SIRNUM < 900 ORDER BY k.KAYYIL, k.BOLKOD, k.SIRNUM"),
                                      {unit});
        QVERIFY(cur.next().ok());
        const QString no = QStringLiteral("%1%2%3%4")
                               .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                               .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
        const report::Document doc = build(transDef(), {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transByNumber)},
                                                        {QStringLiteral("SCR:BILGI"), no},
                                                        {QStringLiteral("SCR:AKTYIL"), 0},
                                                        {QStringLiteral("SCR:DONEM"), 0},
                                                        {QStringLiteral("SCR:OGRSNF"), 0}});
        h->ui.clear(); // the extract's message
        // The headings are reduced to the class years: the preparatory one is dropped because only
        // some students have it, and repeats go because a year's heading may print more than once.
        // HAZIRLIK, 1.YIL, 1.YIL, 2.YIL becomes 1.YIL, 2.YIL.
        QStringList printed = doc.texts(QStringLiteral("RPT:DONBUL"));
        printed.removeAll(QStringLiteral("HAZIRLIK"));
        printed.removeDuplicates();
        QStringList expected;
        for (int y = 1; y <= years; ++y)
            expected << QStringLiteral("%1.YIL").arg(y);
        // List comparison covers order as well as content, so a missing year, an extra one or
        // years printed out of sequence all fail.
        QCOMPARE(printed, expected);
    }

    void fourPointSheet()
    {
        // The last term whose lock code shows every term.
        h->ctx.scr.AKTYIL = 2011;
        // The working year and term stay set in the shared context after this slot ends; a later
        // test that depends on them sets its own.
        h->ctx.scr.DONEM = 2;
        // DIL 1 gives the Turkish sheet and 2 the English one, which the preparatory heading tells
        // apart.
        for (int dil : {1, 2}) {
            const report::Document doc = build(itrans2yDef(), {{QStringLiteral("OGRNUM"), m_student}, {QStringLiteral("DIL"), dil}});
            QVERIFY(!doc.isEmpty());
            QVERIFY(doc.texts(QStringLiteral("RPT:DONBUL")).contains(dil == 1 ? QStringLiteral("HAZIRLIK") : QStringLiteral("PREPARATION")));
            QVERIFY(!doc.texts(QStringLiteral("WGAO")).value(0).endsWith(QLatin1Char(' ')));
            QVERIFY(doc.texts(QStringLiteral("RPT:HARFNOT1")).contains(QStringLiteral("BB")) // preparatory II
                    || doc.texts(QStringLiteral("RPT:HARFNOT")).contains(QStringLiteral("CB")));
        }
    }

    // The sheet of a student on the main-major rows, and the graduates' horizontal and
    // vertical sheets of a demo graduate, in both languages.
    void furtherFourPointSheets()
    {
        // Set again here, so that this test also works when it is run alone by name.
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 2;
        // The argument is pasted in after FROM, so it may carry a WHERE clause of its own, as the
        // main-major lookup does. Returns the number of the first row in key order, or an empty
        // string when there is none; the caller checks that.
        auto number = [&](const QString &table) {
            db::Cursor cur = h->db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM %1 ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM").arg(table));
            return cur.next().ok() ? QStringLiteral("%1%2%3%4")
                                         .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                         .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                         .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                         .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'))
                                   : QString();
        };
        // The subquery names the outer table in full to tie each ANADAL1 row to the same student.
        // EXISTS keeps one row for each student however many main-major rows he has.
        const QString major = number(QStringLiteral("ogr.KIMLIK1 WHERE EXISTS (SELECT 1 FROM ogr.ANADAL1 a WHERE a.KAYYIL = KIMLIK1.KAYYIL "
                                                    "AND a.BIRKOD = KIMLIK1.BIRKOD AND a.BOLKOD = KIMLIK1.BOLKOD AND a.SIRNUM = KIMLIK1.SIRNUM)"));
        const QString graduate = number(QStringLiteral("ogr.MEZUNNOT1"));
        QVERIFY(!major.isEmpty() && !graduate.isEmpty());
        for (int dil : {1, 2}) {
            const report::Document sheet = build(itrans2ydikeyDef(), {{QStringLiteral("OGRNUM"), major}, {QStringLiteral("DIL"), dil},
                                                                      {QStringLiteral("SCR:TIP"), 2}});
            QVERIFY(!sheet.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
            QVERIFY(!sheet.texts(QStringLiteral("WGAO2")).isEmpty());
            // Both graduate layouts take the same values, so one loop serves them; the failure
            // text gives the report's name to show which one came out without courses.
            for (const report::ReportDef &def : {ibnc2Def(), ibnc3Def()}) {
                const report::Document doc = build(def, {{QStringLiteral("OGRNUM"), graduate}, {QStringLiteral("DIL"), dil}});
                QVERIFY2(!doc.texts(QStringLiteral("RPT:DERSKOD")).isEmpty(), qPrintable(def.name));
                QVERIFY(!doc.texts(QStringLiteral("RPT:BOLADI")).value(0).isEmpty());
            }
        }
        // Covers all sheets built above in both languages, and also anything an earlier slot left
        // uncleared.
        QVERIFY(h->ui.shown.isEmpty());
    }

    // The demo's graduates of each level print on the graduates' transcripts (the master's
    // and doctoral ones without internship and honours lines) and are handed over to the
    // register table once.
    void graduates()
    {
        // EXISTS limits the choice to graduates with at least one course row, since the documents
        // below must print course codes, and does so without repeating a graduate for each of his
        // courses.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.HAZIRLIK FROM ogr.MEZUNKIM1 m "
                                                     "WHERE EXISTS (SELECT 1 FROM ogr.MEZUNNOT1 n WHERE n.KAYYIL = m.KAYYIL "
                                                     "AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM) "
                                                     "ORDER BY m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM"));
        // The key is the trimmed HAZIRLIK value, so a column of blanks counts as the empty level.
        // Rows come in key order and only the first for a level is kept, which makes the choice
        // repeatable.
        QHash<QString, QString> byLevel; // level -> first graduate with course rows
        while (cur.next().ok()) {
            const QString level = cur.value(4).toString().trimmed();
            if (!byLevel.contains(level))
                byLevel.insert(level, QStringLiteral("%1%2%3%4")
                                          .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                          .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                          .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                          .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0')));
        }
        cur = db::Cursor();
        // An empty level must be present, or the loop would cover only graduates marked with some
        // level.
        QVERIFY(byLevel.contains(QString()));
        for (auto it = byLevel.cbegin(); it != byLevel.cend(); ++it) {
            // Two sets of values are needed for one graduate: the first two documents take his
            // number directly, the third takes the selection fields the vertical transcript uses.
            const report::Values number{{QStringLiteral("SCR:OGRNO"), it.value()}};
            const report::Values key{{QStringLiteral("SEC:SECIM"), QString::fromUtf16(transByNumber)},
                                     {QStringLiteral("SCR:BILGI"), it.value()}, {QStringLiteral("SCR:AKTYIL"), 0},
                                     {QStringLiteral("SCR:DONEM"), 0}, {QStringLiteral("SCR:OGRSNF"), 0}};
            const bool higher = it.key() == u"Y" || it.key() == u"D";
            for (const report::Document &doc : {build(meztransDef(), number), build(meztran1Def(), number), build(mingtranDef(), key)}) {
                QVERIFY2(!doc.isEmpty(), qPrintable(it.value()));
                QVERIFY(!doc.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
                // The field must still be printed once, holding a single space; a document that
                // dropped it altogether would give an empty list and fail.
                if (higher)
                    QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{" "});
            }
        }
        // The loop visits only the levels it found, so this makes sure the RPT:YAZI check really
        // ran for both Y and D.
        QVERIFY(byLevel.contains(QStringLiteral("Y")) && byLevel.contains(QStringLiteral("D")));
        QVariant graduates;
        // Counts all graduates, including those without course rows that byLevel leaves out,
        // because the hand-over is expected to cover the whole table.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1"), {}, &graduates).ok());
        // The first run must add every graduate, and the second must find the same number already
        // present. With 40 graduates that is 40 added, then 40 present. A call placed before this
        // one would spoil the first count.
        const RegisterExport r = YOKSISAKTAR(h->ctx);
        QVERIFY(r.done);
        QCOMPARE(r.added, graduates.toInt());
        QCOMPARE(YOKSISAKTAR(h->ctx).present, graduates.toInt());
    }
};

// Supplies main() for the test class. As the class with Q_OBJECT is declared in a source file, its
// generated moc code has to be included after it.
QTEST_MAIN(TestTranscriptsDemo)
#include "test_transcripts_demo.moc"
