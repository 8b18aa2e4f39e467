// The vertical medical transcript with its cover letter: the letter of every purpose in
// its band (with an empty institution and city), listing by year with every attempt and
// by phase with the latest attempt on one history with a repeated phase, two blocks to a
// page with two preparatory courses, the words without decimals for a whole value and
// with "YÜZ", a number found only in its own tables, the number check and the window from
// the frame.

#include "medtransfixture.h"
#include "../report/pdftools.h"
#include "medical/gradescale.h"
#include "medical_transcripts/medical_transcripts.h"
#include "medical_transcripts/tiptdok.h"
#include "procedures.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QComboBox>
#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

// Committee grades and course grades of the current students; the graduates' committee grades are
// in the table named next.
const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString MKNOT = QStringLiteral("ogr.MKOMNOT1");
const QString student = QStringLiteral("20050101030");
const QString leaver = QStringLiteral("20000101040"); // deregistered, in the graduate tables

// Left out, the institution and the city are null strings, which is how the letters without an
// addressee are asked for. The number is passed on unchecked, so numberCheck can use malformed
// ones.
report::Values values(const QString &no, int purpose, const QString &kurum = {}, const QString &il = {})
{
    return {{QStringLiteral("SEC:SECIM"), purpose}, {QStringLiteral("SCR:OGRNO"), no}, {QStringLiteral("SCR:AKTYIL"), 0},
            {QStringLiteral("SCR:KURUM"), kurum}, {QStringLiteral("SCR:IL"), il}, {QStringLiteral("SCR:YETKILI"), 1}};
}

// A printed line as "text|grade|words|result"; course lines as "code name|...".
QStringList lines(const report::Page &p)
{
    // The five fields are read as parallel lists: entry i of each belongs to the same printed
    // line. This holds only while every line prints all five, blank ones included; a field left
    // out on one line would shift the rest or run past the end.
    const QStringList code = p.texts(QStringLiteral("RPT:DERSKOD")), name = p.texts(QStringLiteral("RPT:DERSAD")),
                      grade = p.texts(QStringLiteral("RPT:NUMBASNOT")), words = p.texts(QStringLiteral("RPT:YAZ")),
                      result = p.texts(QStringLiteral("RPT:SONUC"));
    QStringList out;
    // The blank after the code is added only when there is a code, so committee and closing lines
    // begin directly with their text.
    for (int i = 0; i < name.size(); ++i)
        out << QStringLiteral("%1|%2|%3|%4").arg((code[i].isEmpty() ? QString() : code[i] + QLatin1Char(' ')) + name[i], grade[i],
                                                 words[i], result[i]);
    return out;
}

// Joins the pages in order, so a comparison of lines does not depend on where the pages break.
QStringList allLines(const report::Document &d)
{
    QStringList out;
    for (const report::Page &p : d.pages)
        out += lines(p);
    return out;
}

} // namespace

// Two people are stored once and read by nearly all tests: a current student with preparatory
// courses, a repeated committee and a second phase, and a deregistered one in the graduate tables.
// Expected texts and averages are worked out from those rows, so a change in initTestCase moves
// many of them. Tests that alter shared state, the dean's name or the print form, put it back
// before their checks.
class TestTiptdok : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Gives the medical faculty's row another dean's name.
    void setDean(const QString &name)
    {
        // The key is set and the row read first, so that the update changes one column and writes
        // the others back as they were. A QVERIFY failing here leaves only this helper; the
        // calling test goes on.
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 1);
        QVERIFY(h->db->get(u).ok());
        u.set(QStringLiteral("DEKMUD"), name);
        QVERIFY(h->db->update(u).ok());
    }

    // Logs a bad status or an outcome other than Built but returns the document anyway; the
    // caller's comparisons then fail with the reason in the log.
    report::Document build(const report::Values &v, bool graduates = false)
    {
        db::Status st;
        report::Outcome outcome;
        report::Document doc = report::buildReport(h->ctx, tiptdokDef(graduates), v, &st, {}, &outcome);
        if (!st.ok() || outcome != report::Outcome::Built)
            qWarning() << st.text << int(outcome);
        return doc;
    }

private Q_SLOTS:
    // Grades are stored as text in tenths, such as "800" for 80, except in 2008, where "85" and
    // "100" are whole points. Both scales are needed to show that the year decides how a grade is
    // read.
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        f.unit(1, QStringLiteral("B.30.2.BEL.0.10/123"), QStringLiteral("Prof. Dr. Ayşe Yılmaz"), QStringLiteral("Mehmet Öztürk"));
        f.identity(QStringLiteral("ogr.KIMLIK1"), student, QStringLiteral("Çağrı"), QStringLiteral("Işık"), QDate(2012, 6, 15),
                   QStringLiteral("123"),
                   {{QStringLiteral("KAYTAR"), QDate(2005, 9, 1)}, {QStringLiteral("KSTAR"), QDate(2009, 7, 20)}, {QStringLiteral("OGRSNF"), 3}});
        // Two preparatory courses.
        f.catalogue(QStringLiteral("0101001"), 2005, 0, QStringLiteral("İngilizce"))
            .catalogue(QStringLiteral("0101002"), 2005, 0, QStringLiteral("Türk Dili"))
            .course(KDNOT, student, 2005, 0, QStringLiteral("0101001"), QStringLiteral("700"))
            .course(KDNOT, student, 2005, 0, QStringLiteral("0101002"), QStringLiteral("650"));
        // Phase 1 in 2006, its second committee taken again in 2007; a course of 2006.
        f.catalogue(QStringLiteral("0101101"), 2006, 1, QStringLiteral("Anatomi"), 1, 0, 1)
            .catalogue(QStringLiteral("0101150"), 2006, 1, QStringLiteral("Davranış Bilimleri"))
            .committee(KNOT, student, 2006, 1, 1, QStringLiteral("800"))
            .committee(KNOT, student, 2006, 1, 2, QStringLiteral("G"), QStringLiteral("KALDI"))
            .committee(KNOT, student, 2007, 1, 2, QStringLiteral("900"))
            .course(KDNOT, student, 2006, 1, QStringLiteral("0101150"), QStringLiteral("855"));
        // Phase 2 in 2008: whole points.
        f.committee(KNOT, student, 2008, 2, 1, QStringLiteral("85")).committee(KNOT, student, 2008, 2, 2, QStringLiteral("100"));
        // A deregistered student in the graduate tables.
        f.identity(QStringLiteral("ogr.MEZUNKIM1"), leaver, QStringLiteral("Ali"), QStringLiteral("Demir"), QDate(), QString(),
                   {{QStringLiteral("KAYTAR"), QDate(2000, 9, 1)}, {QStringLiteral("KSTAR"), QDate(2003, 2, 10)}, {QStringLiteral("OGRSNF"), 2},
                    {QStringLiteral("OGRSTA"), QStringLiteral("S")}});
        f.committee(MKNOT, leaver, 2001, 1, 1, QStringLiteral("700"));
        // The fixture collects its errors while the calls are chained, so one check after the last
        // row covers them all.
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    void letters_data()
    {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("graduates");
        QTest::addColumn<QString>("kurum");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("text");
        // The dates and the phase come from the fixture's identity row: KAYTAR gives 01/09/2005
        // and OGRSNF gives "Dönem 3". The spacing and the \r\n are part of the expected text,
        // because letters() compares the built sentence exactly.
        const QString registered = QStringLiteral(
            "          Fakültemize 01/09/2005 tarihinde 20050101030 numara ile kaydını yaptıran Dönem 3 öğrencilerinden Çağrı Işık'in "
            "okuduğu dersler ve notları aşağıya çıkarılmış olup, okuduğu süre içerisinde herhangi bir disiplin cezası almamıştır.\r\n");
        // The closing about the student's written request goes with purposes 1 and 4, the shorter
        // one below with 2 and 3.
        const QString request = QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur");
        const QString kindly = QStringLiteral("          Bilgilerinize arz ve rica olunur");
        QTest::newRow("transfer") << 1 << false << "Ankara Üniversitesi Tıp Fakültesi Dekanlığına" << "RPT:TEXT"
                                  << "Konu : Yatay Geçişler Hakkında" << registered + request;
        QTest::newRow("transfer, no institution") << 1 << false << "" << "RPT:TEXT" << "Konu : Yatay Geçişler Hakkında"
                                                  << registered + request;
        QTest::newRow("scholarship") << 2 << false << "" << "RPT:TEXT1" << "Konu :" << registered + kindly;
        // The one row read from the graduate tables, since the deregistered student is stored
        // there; its date is KSTAR, 10 February 2003.
        QTest::newRow("deregistration") << 3 << true << "" << "RPT:TEXT1" << "Konu :"
                                        << QStringLiteral("          Fakültemizden 10/02/2003 tarihinde kaydı silinen 20000101040 numaralı "
                                                          "Ali Demir'in okuduğu dersler ve notları aşağıya çıkarılmıştır.\r\n")
                + kindly;
        // The date and the diploma number are those of the current student's identity row. The
        // blank before 'in after the name is part of the sentence for this purpose.
        QTest::newRow("graduation") << 4 << false << "" << "RPT:TEXT1" << "Konu :"
                                    << QStringLiteral("          Fakültemizden 15/06/2012 tarihinde 123 diploma numara ile mezun olan "
                                                      "Dr.Çağrı Işık 'in okuduğu dersler ve notları aşağıya çıkarılmıştır.\r\n")
                + request;
    }
    // A signatory of the field's 40 characters prints whole on both letters.
    void longestSignatory()
    {
        const QString longest = QStringLiteral("PROF. DR. MUSTAFA MEHMET KARAMUSTAFAOĞLU");
        setDean(longest);
        const report::Document transfer = build(values(student, 1, QStringLiteral("HACETTEPE"), QStringLiteral("ANKARA")), false);
        const report::Document graduation = build(values(student, 4, QString(), QString()), false);
        // The usual name is restored before the comparisons, because a failing QCOMPARE returns at
        // once and would leave the long name to the tests that follow.
        setDean(QStringLiteral("Prof. Dr. Ayşe Yılmaz"));
        QCOMPARE(transfer.texts(QStringLiteral("RPT:DEKMUD")), QStringList{longest});
        QCOMPARE(graduation.texts(QStringLiteral("RPT:DEKMUD")), QStringList{longest});
    }

    void letters()
    {
        QFETCH(int, purpose);
        QFETCH(bool, graduates);
        QFETCH(QString, kurum);
        QFETCH(QString, field);
        QFETCH(QString, konu);
        QFETCH(QString, text);
        // The city is passed only together with an institution, so the row without an institution
        // tests both fields empty.
        const report::Document doc = build(values(graduates ? leaver : student, purpose, kurum, kurum.isEmpty() ? QString() : QStringLiteral("ANKARA")),
                                           graduates);
        // The sentence as built, and the whole of it drawn in the wrapping box.
        const LetterIdentity id = [&] {
            QVector<LetterIdentity> ids;
            // Reads the identity from the same tables as the report. If nothing is found, value(0)
            // gives an empty identity, and the text comparison fails instead of the lookup
            // crashing.
            readLetterIdentities(h->ctx, graduates ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1"),
                                 *StudentNumber::parse(graduates ? leaver : student), &ids);
            return ids.value(0);
        }();
        // The sentence is compared character by character here; the drawn one below goes through
        // squeezed() on both sides, because wrapping in the box may change its blanks and line
        // breaks.
        QCOMPARE(verticalLetterText(Purpose(purpose), id), text);
        QCOMPARE(doc.texts(field).size(), 1);
        QCOMPARE(squeezed(doc.texts(field).first()), squeezed(text));
        QCOMPARE(doc.texts(QStringLiteral("KONU")), QStringList{konu});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYI")), QStringList{"Sayı : B.30.2.BEL.0.10/123"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:UNVAN")), QStringList{"DEKAN"});
        // The transfer letter is addressed to an institution and a city, the others to "İLGİLİ
        // MAKAMA", and each must lack the other's fields. An empty institution still prints its
        // field, so one empty entry is expected and not an empty list.
        if (purpose == 1) {
            QCOMPARE(doc.texts(QStringLiteral("RPT:KURUM")), QStringList{kurum});
            QCOMPARE(doc.texts(QStringLiteral("RPT:IL")), QStringList{kurum.isEmpty() ? QString() : QStringLiteral("ANKARA")});
            QVERIFY(doc.texts(QStringLiteral("MAKAM")).isEmpty());
        } else {
            QCOMPARE(doc.texts(QStringLiteral("MAKAM")), QStringList{"İLGİLİ MAKAMA"});
            QVERIFY(doc.texts(QStringLiteral("RPT:KURUM")).isEmpty());
        }
    }

    // Purposes 1-3 list every attempt year by year; graduation lists the latest attempt
    // of a committee under the year of its first, phase by phase, and the general grade.
    void byYearAndByPhase()
    {
        const report::Document year = build(values(student, 2));
        // Each preparatory course opens a block of its own, so 2005 appears twice, and the repeat
        // of phase 1 in 2007 gets a separate block.
        QCOMPARE(year.texts(QStringLiteral("RPT:DONYAZ")), (QStringList{"2005 YILI HAZIRLIK ", "2005 YILI HAZIRLIK ", "2006 YILI DONEM 1",
                                                                       "2007 YILI DONEM 1", "2008 YILI DONEM 2"}));
        // The missed committee "G" prints no grade but counts as 0 in the 2006 average. The repeat
        // in 2007 is averaged alone, giving 90. A course grade is spelled with one decimal (85.5,
        // "BEŞ") and an average with two (92.5, "ELLİ"). Anatomi prints only its name, without a
        // grade.
        QCOMPARE(allLines(year), (QStringList{
            "0101001 İngilizce|70|YETMİŞ|GEÇTİ",
            "0101002 Türk Dili|65|ALTMIŞBEŞ|GEÇTİ",
            "0101101 Anatomi|||",
            "1. DERS KURULU NOTU : |80|SEKSEN|GEÇTİ",
            "2. DERS KURULU NOTU : ||GİRMEDİ|KALDI",
            "0101150 Davranış Bilimleri|85.5|SEKSENBEŞ.BEŞ|GEÇTİ",
            "DÖNEM BAŞARI NOTU :|55.17|ELLİBEŞ.ONYEDİ|",      // (800 + 0 + 855) / 3 / 10
            "2. DERS KURULU NOTU : |90|DOKSAN|GEÇTİ",
            "DÖNEM BAŞARI NOTU :|90|DOKSAN|",
            "1. DERS KURULU NOTU : |85|SEKSENBEŞ|GEÇTİ",
            "2. DERS KURULU NOTU : |100|YÜZ|GEÇTİ",
            "DÖNEM BAŞARI NOTU :|92.5|DOKSANİKİ.ELLİ|",
        }));

        const report::Document phase = build(values(student, 4));
        // There is no heading for 2007: the repeated committee has moved under 2006, the year of
        // its first attempt.
        QCOMPARE(phase.texts(QStringLiteral("RPT:DONYAZ")),
                 (QStringList{"2005 YILI HAZIRLIK ", "2005 YILI HAZIRLIK ", "2006 YILI DONEM 1", "2008 YILI DONEM 2"}));
        const QStringList l = allLines(phase);
        // Skips the two preparatory courses. The 90 of 2007 replaces the missed committee, so
        // phase 1 is (800 + 900 + 855) / 3 / 10 = 85.17. The general grade is the mean of the two
        // phases, (85.17 + 92.5) / 2 = 88.835, rounded to 88.84; the preparatory grades stay out
        // of it. It is padded to six characters, hence the leading blank.
        QCOMPARE(l.mid(2), (QStringList{
            "0101101 Anatomi|||",
            "1. DERS KURULU NOTU : |80|SEKSEN|GEÇTİ",
            "2. DERS KURULU NOTU : |90|DOKSAN|GEÇTİ",
            "0101150 Davranış Bilimleri|85.5|SEKSENBEŞ.BEŞ|GEÇTİ",
            "DÖNEM BAŞARI NOTU :|85.17|SEKSENBEŞ.ONYEDİ|",
            "1. DERS KURULU NOTU : |85|SEKSENBEŞ|GEÇTİ",
            "2. DERS KURULU NOTU : |100|YÜZ|GEÇTİ",
            "DÖNEM BAŞARI NOTU :|92.5|DOKSANİKİ.ELLİ|",
            "GENEL BAŞARI NOTU :| 88.84|SEKSENSEKİZ.SEKSENDÖRT|",
        }));
    }

    // Two blocks to a page, the preparatory courses counted: the third and fifth blocks
    // begin new pages, whose footers carry today's date.
    void pageBreaks()
    {
        const report::Document doc = build(values(student, 1));
        // Five blocks at two to a page make pages of 2, 2 and 1.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DONYAZ")), (QStringList{"2005 YILI HAZIRLIK ", "2005 YILI HAZIRLIK "}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:DONYAZ")), (QStringList{"2006 YILI DONEM 1", "2007 YILI DONEM 1"}));
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:DONYAZ")), (QStringList{"2008 YILI DONEM 2"}));
        // One date is expected for each of the three pages. It is a constant, so the report's idea
        // of today has to be 7 March 2011 whenever the test runs.
        QCOMPARE(doc.texts(QStringLiteral("RPT:GUNTAR")), QStringList(3, QStringLiteral("07/03/2011")));
        const report::Document graduation = build(values(student, 4));
        // By phase there are only four blocks, since 2007 has none, and they fill two pages.
        QCOMPARE(graduation.pageCount(), 2);
        QCOMPARE(graduation.pages[1].texts(QStringLiteral("RPT:DONYAZ")), (QStringList{"2006 YILI DONEM 1", "2008 YILI DONEM 2"}));
    }

    // A number is found in its own tables only: no letter, a zero phase grade (and the
    // zero general grade for graduation), and the footer's date all the same.
    void ownTablesOnly()
    {
        const report::Document asGraduate = build(values(student, 4), true);
        QVERIFY(asGraduate.texts(QStringLiteral("RPT:TEXT1")).isEmpty());
        // With no rows the phase average is a plain "0" and the general grade "0.00" padded to six
        // characters, both without words.
        QCOMPARE(allLines(asGraduate), (QStringList{"DÖNEM BAŞARI NOTU :|0||", "GENEL BAŞARI NOTU :|  0.00||"}));
        QCOMPARE(asGraduate.texts(QStringLiteral("RPT:GUNTAR")), QStringList{"07/03/2011"});
        QCOMPARE(allLines(build(values(student, 1), true)), QStringList{"DÖNEM BAŞARI NOTU :|0||"});

        // The same check the other way round: the deregistered student is unknown to the current
        // tables, and the graduate tables give the one committee of 700 as 70.
        const report::Document leaverHere = build(values(leaver, 3));
        QVERIFY(leaverHere.texts(QStringLiteral("RPT:TEXT1")).isEmpty());
        const report::Document leaverThere = build(values(leaver, 3), true);
        QCOMPARE(allLines(leaverThere), (QStringList{"1. DERS KURULU NOTU : |70|YETMİŞ|GEÇTİ", "DÖNEM BAŞARI NOTU :|70|YETMİŞ|"}));
    }

    // Portrait bands with the footer 11 inches down: A4 as laid out, the continuous form
    // turned to portrait and the pages scaled to fit it, footer included.
    void paper()
    {
        const report::Document a4 = build(values(student, 4));
        QVERIFY(a4.paper == report::Paper::a4());
        QCOMPARE(a4.scale, 1.0);
        // The form is kept in the shared context, so it is set for a single build and put back to
        // "1" before any check can leave the function.
        h->ctx.printRange.FORM = QStringLiteral("2");
        const report::Document form = build(values(student, 4));
        h->ctx.printRange.FORM = QStringLiteral("1");
        QVERIFY(form.paper == report::Paper::custom(2032, 2794));
        QVERIFY(form.paper.sizeThou().height() > form.paper.sizeThou().width());
        QVERIFY(form.scale < 1.0);
        // The footer begins at 11000 and needs 302 more, so 11302 times the scale has to stay
        // within the height of the paper.
        QVERIFY((11000 + 302) * form.scale <= form.paper.sizeThou().height());
    }

    // A graded course whose grade is a letter of no word shows 0 and lowers the average;
    // one without effect on the average does not.
    void unreadGrade()
    {
        // The history is put together in memory, so transcriptLines is tested without the database
        // or a report.
        MedicalHistory hist;
        const CourseCode a = CourseCode::fromTextLenient(QStringLiteral("0101150")),
                                  b = CourseCode::fromTextLenient(QStringLiteral("0101151"));
        hist.committees = {{2006, 1, 1, QStringLiteral("800"), {}, QStringLiteral("GEÇTİ"), medical::gradeInTenths(QStringLiteral("800"), 2006)}};
        // Both courses have the grade "U" and no value in tenths, so any difference in the average
        // can come only from their catalogue entries.
        hist.courses = {{2006, 1, a, QStringLiteral("U"), {}, QStringLiteral("KALDI"), std::nullopt},
                        {2006, 1, b, QStringLiteral("U"), {}, QStringLiteral("KALDI"), std::nullopt}};
        CatalogueCourse counted{a, 2006, 1, QStringLiteral("Davranış Bilimleri"), {}, {}, 1, 0, 0};
        // Apart from code and name this entry differs from the one above only in the second last
        // value, 1 instead of 0, which keeps the course out of the average.
        CatalogueCourse free{b, 2006, 1, QStringLiteral("Seçmeli"), {}, {}, 1, 1, 0};
        hist.catalogue.add(counted);
        hist.catalogue.add(free);
        QStringList shown;
        for (const TranscriptLine &l : transcriptLines(hist, verticalLineOptions(Purpose::Graduation)).lines)
            shown << QStringLiteral("%1|%2|%3").arg(l.BILGI, l.NOTU, l.YAZI);
        // The counted course enters as 0, giving (800 + 0) / 2 / 10 = 40. Were the other one
        // counted as well, the average would be 26.67. Both still print a 0 without words, and the
        // general grade line is left out of the comparison.
        QCOMPARE(shown.mid(0, 4), (QStringList{"1. DERS KURULU NOTU : |80|SEKSEN", "0101150 Davranış Bilimleri|0|", "0101151 Seçmeli|0|",
                                               "DÖNEM BAŞARI NOTU :|40|KIRK"}));
    }

    void numberCheck()
    {
        QString focus;
        // The first text has 11 characters but not only digits, the second has ten digits and the
        // third is empty. All get the same message, so the length alone does not satisfy the
        // check.
        for (const char *typed : {"2005010'1=1", "2005010103", ""})
            QCOMPARE(tiptdokDef().hooks.check(h->ctx, values(QString::fromLatin1(typed), 4), &focus),
                     QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."));
        QCOMPARE(focus, QStringLiteral("SCR:OGRNO"));
        // The number is not in the graduate tables, yet the check passes: it judges the form of
        // the number, not whether anyone has it.
        QVERIFY(tiptdokDef(true).hooks.check(h->ctx, values(student, 4), &focus).isEmpty());
    }

    // From the frame: the purpose list opens on graduation and "KABUL" prints its letter.
    void windowFromTheFrame()
    {
        // The procedures are called by name further down, so the modules have to be registered
        // first.
        registerModules();
        // The handler types no number into the window; the number reaches it through the shared
        // context set here.
        h->ctx.scr.OGRNO = student;
        QString purpose;
        QStringList letter;
        // Runs while the window opened by the call is showing and hands its findings back through
        // the captured locals. The cast relies on the dialog registered as "EKRAN" being a report
        // window.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            // Read before the click, so it is the preselected purpose and not one the test has
            // chosen.
            purpose = find<QComboBox>(d, QStringLiteral("SEC:SECIM"))->currentText();
            click(d, QStringLiteral("BKABUL"));
            // The document is read only after a successful build; otherwise the letter list stays
            // empty and the size check below fails.
            if (w->outcome() == report::Outcome::Built)
                letter = w->document()->texts(QStringLiteral("RPT:TEXT1"));
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("TIPTDOK")));
        QCOMPARE(purpose, QStringLiteral("4:Mezuniyet"));
        QCOMPARE(letter.size(), 1);
        // Called after the comparisons, because the handler is still registered and could
        // overwrite the purpose and the letter.
        QVERIFY(procedures().call(h->ctx, QStringLiteral("TIPTDOK1")));
    }
};

// The window test needs widgets, which QTEST_MAIN provides for by creating the application object
// before the tests run.
QTEST_MAIN(TestTiptdok)
#include "test_tiptdok.moc"
