// The medical transcripts on the demo university: a medical student still in the current
// tables and a medical graduate print their letter, their phases and the general success
// grade, each only from its own tables; the vertical, English and other-purpose
// transcripts print theirs for every purpose.

#include "testkit.h"

#include "demo/newdatabase.h"
#include "medical/demo_medical.h"
#include "medical_transcripts/inttrans.h"
#include "medical_transcripts/tiptdok.h"
#include "medical_transcripts/ttrans.h"
#include "medical_transcripts/ytmez.h"
#include "medical_transcripts/yttrans.h"

#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

// The sequence number is appended without padding, so SIRNUM must have three digits for the
// 11-character form: 2006 and 101 give "20060101101", while 30 would give only ten characters.
QString numberOf(const medical::DemoMedicalStudent &s) { return QString::number(s.KAYYIL) + QStringLiteral("0101") + QString::number(s.SIRNUM); }

// Drops entries that are empty or hold only blanks but passes the rest on untrimmed, so the exact
// comparisons below still see trailing blanks such as the one in "DÖNEM BAŞARI NOTU : ".
QStringList nonEmpty(const QStringList &l)
{
    QStringList out;
    for (const QString &s : l)
        if (!s.trimmed().isEmpty())
            out << s;
    return out;
}

} // namespace

// Builds the demo university once in initTestCase, and every later test draws its rows from
// demoMedicalStudents() and looks the numbers up in that database. Reports go through buildReport
// with a definition for current or graduate tables; the 2008 sheets go through prepareYt08 and
// then buildYt08Sheet. The entrance year KAYYIL decides which students a test takes and which
// tables they are expected in.
class TestMedTransDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A bad status is only logged here and the document is returned all the same, so a failure
    // shows up in the caller's checks on the printed texts, with the warning beside it.
    report::Document build(const QString &no, bool graduates)
    {
        db::Status st;
        report::Document doc = report::buildReport(
            h->ctx, ttransDef(graduates),
            {{QStringLiteral("SCR:OGRNO"), no}, {QStringLiteral("SCR:AKTYIL"), 0}, {QStringLiteral("SCR:YETKILI"), 1}}, &st);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        // Must stay ahead of the next statement, which dereferences h->db.
        OGRIS_REQUIRE_DB(*h);
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, nullptr);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

    void studentsAndGraduates_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("graduate");
        QTest::addColumn<QString>("name");
        // The graduates of 2009 and 2012 and the student in phase 6.
        for (const medical::DemoMedicalStudent &s : medical::demoMedicalStudents()) {
            // The entrance year alone tells the test which tables hold the student; a demo student
            // added under another year is skipped by the condition below.
            const bool graduate = s.KAYYIL == 2003 || s.KAYYIL == 2004;
            if (graduate || s.KAYYIL == 2006)
                QTest::newRow(qPrintable(numberOf(s))) << numberOf(s) << graduate
                                                        << QStringLiteral("Dr.%1 %2").arg(QString::fromUtf8(s.first), QString::fromUtf8(s.last));
        }
    }
    void studentsAndGraduates()
    {
        QFETCH(QString, no);
        QFETCH(bool, graduate);
        QFETCH(QString, name);
        const report::Document doc = build(no, graduate);
        const QStringList letter = doc.texts(QStringLiteral("RPT:TEXT"));
        // QCOMPARE leaves the test function when it fails, so letter.first() below is never called
        // on an empty list.
        QCOMPARE(letter.size(), 1);
        // simplified() turns line breaks and runs of blanks into single blanks, so the name is
        // found even where the letter wraps inside it.
        QVERIFY2(letter.first().simplified().contains(name), qPrintable(letter.first()));
        // value(0) yields an empty string when the field was not printed at all, so a missing
        // field fails the check like a blank one.
        QVERIFY(!doc.texts(QStringLiteral("RPT:SAYI")).value(0).isEmpty());
        QVERIFY(!doc.texts(QStringLiteral("RPT:DEKMUD")).value(0).isEmpty());
        // The lines are spread over two fields, BILGI1 and BILGI2, and are counted together; the
        // order of the joined list is not the reading order.
        const QStringList lines = nonEmpty(doc.texts(QStringLiteral("RPT:BILGI1")) + doc.texts(QStringLiteral("RPT:BILGI2")));
        // count() compares whole strings, so the blank after the colon belongs to the match; the
        // general grade's label on the next line has none.
        QVERIFY(lines.count(QStringLiteral("DÖNEM BAŞARI NOTU : ")) >= 5);
        QCOMPARE(lines.count(QStringLiteral("GENEL BAŞARI NOTU :")), 1);
        QVERIFY(lines.count() > 20);

        // The other tables know nothing of the number.
        const report::Document other = build(no, !graduate);
        QVERIFY(other.texts(QStringLiteral("RPT:TEXT")).isEmpty());
        // Even without any rows the report prints its two closing labels, so an unknown number
        // gives these two lines and not an empty document.
        QCOMPARE(nonEmpty(other.texts(QStringLiteral("RPT:BILGI1"))), (QStringList{"DÖNEM BAŞARI NOTU : ", "GENEL BAŞARI NOTU :"}));
    }

    // The other medical transcripts of the student in phase 6 and of a graduate.
    void otherTranscripts_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("graduate");
        for (const medical::DemoMedicalStudent &s : medical::demoMedicalStudents())
            if (s.KAYYIL == 2003 || s.KAYYIL == 2006)
                QTest::newRow(qPrintable(numberOf(s))) << numberOf(s) << (s.KAYYIL == 2003);
    }
    void otherTranscripts()
    {
        QFETCH(QString, no);
        QFETCH(bool, graduate);
        // Also watches the outcome, since a report can end with a good status and still not be
        // built. It warns with the definition's name because several definitions run within one
        // test row.
        auto run = [&](const report::ReportDef &def, const report::Values &v) {
            db::Status st;
            report::Outcome outcome;
            const report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, &outcome);
            if (!st.ok() || outcome != report::Outcome::Built)
                qWarning() << def.name << st.text << int(outcome);
            return doc;
        };
        // All purposes share one data row, so the first failing check also ends the remaining
        // purposes for that student.
        for (int purpose = 1; purpose <= 4; ++purpose) {
            const report::Values v = {{QStringLiteral("SEC:SECIM"), purpose}, {QStringLiteral("SCR:OGRNO"), no}, {QStringLiteral("SCR:AKTYIL"), 0},
                                      {QStringLiteral("SCR:KURUM"), QStringLiteral("Ege Üniversitesi")}, {QStringLiteral("SCR:IL"), QStringLiteral("İZMİR")},
                                      {QStringLiteral("SCR:YETKILI"), 1}};
            const report::Document vertical = run(tiptdokDef(graduate), v);
            // The transfer letter, purpose 1, prints in its own field; the letters of purposes 2
            // to 4 share RPT:TEXT1.
            QCOMPARE(vertical.texts(purpose == 1 ? QStringLiteral("RPT:TEXT") : QStringLiteral("RPT:TEXT1")).size(), 1);
            QVERIFY(vertical.texts(QStringLiteral("RPT:DONYAZ")).size() >= 5);
            // Only graduation closes with a general grade; for purposes 1 to 3 the line must be
            // absent.
            QCOMPARE(vertical.texts(QStringLiteral("RPT:DERSAD")).count(QStringLiteral("GENEL BAŞARI NOTU :")), purpose == 4 ? 1 : 0);
            // yttransDef() takes no choice of tables, so it is run for the current student only,
            // and not for graduation.
            if (purpose < 4 && !graduate) {
                const report::Document other = run(yttransDef(), v);
                // The letter's field is numbered one below the purpose: 1 gives RPT:TEXT, 2 gives
                // RPT:TEXT1 and 3 gives RPT:TEXT2.
                QCOMPARE(other.texts(QStringLiteral("RPT:TEXT") + (purpose == 1 ? QString() : QString::number(purpose - 1))).size(), 1);
                QVERIFY(nonEmpty(other.texts(QStringLiteral("RPT:BILGI1")) + other.texts(QStringLiteral("RPT:BILGI2"))).size() > 20);
            }
        }
        // The English transcript is asked for by the parts of the number instead of the whole. The
        // result of parse() is dereferenced unchecked, so the number in the row must be well
        // formed.
        const StudentNumber n = *StudentNumber::parse(no);
        const report::Document english = run(inttransDef(graduate), {{QStringLiteral("SCR:KAYYIL"), n.KAYYIL}, {QStringLiteral("SCR:BIRKOD"), n.BIRKOD},
                                                                     {QStringLiteral("SCR:BOLKOD"), n.BOLKOD}, {QStringLiteral("SCR:SIRNUM"), n.SIRNUM},
                                                                     {QStringLiteral("SCR:AKTYIL"), 0}});
        const QStringList lines = nonEmpty(english.texts(QStringLiteral("RPT:BILGI1")) + english.texts(QStringLiteral("RPT:BILGI2")));
        // The label depends on the tables: graduates get "CGPA :", the current student keeps the
        // Turkish one.
        QCOMPARE(lines.count(graduate ? QStringLiteral("CGPA :") : QStringLiteral("GENEL BAŞARI NOTU :")), 1);
        QCOMPARE(english.texts(graduate ? QStringLiteral("RPT:OGRNO") : QStringLiteral("RPT:TEXT")).size(), 1);
    }

    // The 2008-curriculum sheets of the students who met the pseudo-committees: the
    // graduation sheet and the one for each other purpose.
    void curriculum2008Sheets_data()
    {
        QTest::addColumn<QString>("no");
        for (const medical::DemoMedicalStudent &s : medical::demoMedicalStudents())
            if (s.KAYYIL == 2006 || s.KAYYIL == 2007 || s.KAYYIL == 2008)
                QTest::newRow(qPrintable(numberOf(s))) << numberOf(s);
    }
    void curriculum2008Sheets()
    {
        QFETCH(QString, no);
        // Purpose 0 stands for the graduation sheet here, and 1 to 3 go with the other-purpose
        // kind.
        for (int purpose = 0; purpose <= 3; ++purpose) {
            const Yt08Kind kind = purpose == 0 ? Yt08Kind::Graduation : Yt08Kind::OtherPurpose;
            YtRequest req;
            req.number = no;
            req.purpose = purpose;
            YtPrepared p;
            db::Status st;
            // The returned value and the status report separately, so both are checked before
            // anything in p is used.
            QVERIFY(prepareYt08(h->ctx, kind, req, &p, &st).isEmpty());
            QVERIFY2(st.ok(), qPrintable(st.text));
            QVERIFY(p.identityFound);
            QVERIFY(p.list.rows.size() > 5);
            YtSheetOptions o;
            // The sheet is given the same kind the data was prepared with; the options do not take
            // it from p.
            o.kind = kind;
            const YtSheetResult res = buildYt08Sheet(p.list, p.letter, o);
            int closings = 0, errors = 0;
            // Goes over every cell and adds the comparisons as 0 or 1, so a cell counts at most
            // once in errors even if it holds both marks.
            for (auto it = res.sheet.cells().cbegin(); it != res.sheet.cells().cend(); ++it) {
                const QString t = it->value.toString();
                closings += t == QStringLiteral("DÖNEM BAŞARI NOTU : ");
                // Looks for '#' and lower-case "nan" anywhere in a cell's text, as signs of a
                // value that could not be computed or shown.
                errors += t.contains(QLatin1Char('#')) || t.contains(QLatin1String("nan"));
            }
            QVERIFY(closings >= 2);
            QCOMPARE(errors, 0);
            // The text is accepted at either of two positions in column 1, row 6 or row 9, because
            // one check serves both kinds of sheet.
            QVERIFY(!res.sheet.text(6, 1).isEmpty() || !res.sheet.text(9, 1).isEmpty());
        }
    }
};

// The class is defined in a .cpp file, so its moc output has to be included below for Q_OBJECT to
// link.
QTEST_MAIN(TestMedTransDemo)
#include "test_medtrans_demo.moc"
