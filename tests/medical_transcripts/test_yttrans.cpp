// The medical transcript for transfer, scholarship or deregistration: the three letters
// in their bands (with an empty institution), every attempt grouped and averaged by year
// with the year's courses counted, "   TIP DERSLERİ :" after 2004 and its row bold in both
// columns, the clinical texts under phase 3 of 2004 only, "YÜZ" with the dot, a sixth
// phase of pass/fail courses, the year-0 line skipped and the window from the frame.

#include "medtransfixture.h"
#include "../report/pdftools.h"
#include "medical_transcripts/medical_transcripts.h"
#include "medical_transcripts/yttrans.h"
#include "procedures.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QComboBox>
#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

// KNOT is the table given to the fixture's committee rows, KDNOT the one given to its course rows.
// A year's success grade draws on both.
const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString student = QStringLiteral("20020101050");
// No row is inserted for this number, so a report on it has no grades to work from.
const QString nobody = QStringLiteral("20020101099");

// Stands in for the filled-in form. The signatory defaults to 1, which the letters test expects to
// print the dean; a test that wants the secretary overrides SCR:YETKILI afterwards.
report::Values values(const QString &no, int purpose, const QString &kurum = {}, const QString &il = {})
{
    return {{QStringLiteral("SEC:SECIM"), purpose}, {QStringLiteral("SCR:OGRNO"), no}, {QStringLiteral("SCR:AKTYIL"), 0},
            {QStringLiteral("SCR:KURUM"), kurum}, {QStringLiteral("SCR:IL"), il}, {QStringLiteral("SCR:YETKILI"), 1}};
}

// The lines of one column of a page as "text|grade|words|result", blank rows left out.
QStringList column(const report::Page &p, int side)
{
    const QString s = QString::number(side);
    // The four lists are matched by index, so every row must have an item in each of the four
    // fields, blank ones included.
    const QStringList text = p.texts(QStringLiteral("RPT:BILGI") + s), grade = p.texts(QStringLiteral("RPT:NOTU") + s),
                      words = p.texts(QStringLiteral("RPT:YAZI") + s), result = p.texts(QStringLiteral("RPT:SONUC") + s);
    QStringList out;
    // A row counts as blank by its text alone. The four-argument arg() fills all places in one
    // pass, so a percent sign inside a value is not taken for a place marker.
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isEmpty())
            out << QStringLiteral("%1|%2|%3|%4").arg(text[i], grade[i], words[i], result[i]);
    return out;
}

// Gives one two-letter string per printed row, left column first: "B-" means bold on the left and
// plain on the right. Unlike column(), it keeps blank rows, so its row numbers are those of the
// page.
QStringList boldPattern(const report::Page &p)
{
    QList<bool> left, right;
    for (const report::Item &i : p.items)
        if (const auto *t = std::get_if<report::TextItem>(&i)) {
            if (t->name == u"RPT:BILGI1")
                left << t->font.bold;
            else if (t->name == u"RPT:BILGI2")
                right << t->font.bold;
        }
    QStringList out;
    // The left column sets the number of rows; right.value(n) yields false where the right list is
    // shorter, which reads as plain.
    for (int n = 0; n < left.size(); ++n)
        out << QStringLiteral("%1%2").arg(QChar(left[n] ? u'B' : u'-')).arg(QChar(right.value(n) ? u'B' : u'-'));
    return out;
}

} // namespace

// The rows are inserted once in initTestCase and shared by all the tests through the one harness.
// A new row for this student can therefore shift the pages, averages and bold patterns expected in
// several tests.
class TestYttrans : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A failed build is only logged here and the document is returned as it is. The warning gives
    // the status text behind a comparison that then fails in the calling test.
    report::Document build(const report::Values &v)
    {
        db::Status st;
        report::Outcome outcome;
        report::Document doc = report::buildReport(h->ctx, yttransDef(), v, &st, {}, &outcome);
        if (!st.ok() || outcome != report::Outcome::Built)
            qWarning() << st.text << int(outcome);
        return doc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The harness has to exist first, because the database check and the row fixture both work
        // through it.
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        f.unit(1, QStringLiteral("B.30.2.BEL.0.10/123"), QStringLiteral("Prof. Dr. Ayşe Yılmaz"), QStringLiteral("Mehmet Öztürk"));
        // These values come back in the letters: KAYTAR as 01/09/2002, KSTAR as 30/06/2010 in the
        // deregistration text, and OGRSNF as "Dönem 6".
        f.identity(QStringLiteral("ogr.KIMLIK1"), student, QStringLiteral("Çağrı"), QStringLiteral("Işık"), QDate(), QString(),
                   {{QStringLiteral("KAYTAR"), QDate(2002, 9, 1)}, {QStringLiteral("KSTAR"), QDate(2010, 6, 30)}, {QStringLiteral("OGRSNF"), 6}});
        // Phase 0 is the preparatory year, headed "2002 YILI HAZIRLIK" instead of with a phase
        // number.
        f.catalogue(QStringLiteral("0101001"), 2002, 0, QStringLiteral("İngilizce"))
            .course(KDNOT, student, 2002, 0, QStringLiteral("0101001"), QStringLiteral("700"));
        // Phase 3 failed in 2003, taken again in 2004 with a course, and once more in 2005.
        f.committee(KNOT, student, 2003, 3, 1, QStringLiteral("600"), QStringLiteral("KALDI"))
            .committee(KNOT, student, 2004, 3, 1, QStringLiteral("700")).committee(KNOT, student, 2004, 3, 2, QStringLiteral("1000"))
            .catalogue(QStringLiteral("0101350"), 2004, 3, QStringLiteral("Farmakoloji"))
            .course(KDNOT, student, 2004, 3, QStringLiteral("0101350"), QStringLiteral("800"))
            .committee(KNOT, student, 2005, 3, 1, QStringLiteral("855"));
        // Tenths up to 2007, whole points from 2008.
        f.committee(KNOT, student, 2007, 4, 1, QStringLiteral("855")).committee(KNOT, student, 2008, 5, 1, QStringLiteral("85"));
        // A sixth phase of pass/fail internships only.
        f.catalogue(QStringLiteral("0101601"), 2009, 6, QStringLiteral("Dahiliye Stajı"), 2)
            .course(KDNOT, student, 2009, 6, QStringLiteral("0101601"), QStringLiteral("85"));
        // Insert errors are gathered by the fixture and reported here, so a bad row stops the run
        // before it can look like a wrong transcript.
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    // An empty makam marks the transfer letter, for which letters() checks the institution and
    // city instead of an addressee line. The field column names where each purpose prints its body
    // text.
    void letters_data()
    {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("kurum");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("text");
        const QString registered = QStringLiteral(
            "          Fakültemize 01/09/2002 tarihinde 20020101050 numara ile kaydını yaptıran Dönem 6 öğrencilerinden Çağrı Işık'in "
            "okuduğu dersler ve notları aşağıya çıkarılmış olup, okuduğu süre içerisinde herhangi bir disiplin cezası almamıştır.");
        QTest::newRow("transfer") << 1 << "İstanbul Üniversitesi" << "RPT:TEXT" << "Konu : Yatay Geçişler Hakkında" << ""
                                  << "          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur."
                                  << registered;
        QTest::newRow("transfer, no institution") << 1 << "" << "RPT:TEXT" << "Konu : Yatay Geçişler Hakkında" << ""
                                                  << "          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur."
                                                  << registered;
        QTest::newRow("scholarship") << 2 << "" << "RPT:TEXT1" << "Konu :" << "İLGİLİ MAKAMA"
                                     << "          Bilgilerinize arz ve rica ederim." << registered;
        // The blank after "Konu :" matters: subjects are compared exactly, and the scholarship
        // letter has none there.
        QTest::newRow("deregistration") << 3 << "" << "RPT:TEXT2" << "Konu : " << "İLGİLİ MAKAMA"
                                        << "          Bilgilerinize arz ve rica olunur."
                                        << "          Fakültemizden 30/06/2010 tarihinde kaydı silinen 20020101050 numaralı Çağrı Işık'in "
                                           "okuduğu dersler ve notları aşağıya çıkarılmıştır.";
    }
    void letters()
    {
        QFETCH(int, purpose);
        QFETCH(QString, kurum);
        QFETCH(QString, field);
        QFETCH(QString, konu);
        QFETCH(QString, makam);
        QFETCH(QString, closing);
        QFETCH(QString, text);
        const report::Document doc = build(values(student, purpose, kurum, kurum.isEmpty() ? QString() : QStringLiteral("İSTANBUL")));
        // Checked before first() is called, since QCOMPARE leaves the function on failure. It also
        // shows that the letter is printed once, although the transfer transcript runs to four
        // pages.
        QCOMPARE(doc.texts(field).size(), 1);
        QCOMPARE(squeezed(doc.texts(field).first()), squeezed(text));
        QCOMPARE(doc.texts(QStringLiteral("KONU")), QStringList{konu});
        QCOMPARE(doc.texts(QStringLiteral("RPT:RICA")), QStringList{closing});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYI")), QStringList{"B.30.2.BEL.0.10/123"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DEKMUD")), QStringList{"Prof. Dr. Ayşe Yılmaz"});
        if (makam.isEmpty()) {
            QCOMPARE(doc.texts(QStringLiteral("RPT:KURUM")), QStringList{kurum});
            // The fields are still printed without an institution, as one empty text each, so a
            // list holding an empty string is expected and not an empty list.
            QCOMPARE(doc.texts(QStringLiteral("RPT:IL")), QStringList{kurum.isEmpty() ? QString() : QStringLiteral("İSTANBUL")});
        } else {
            QCOMPARE(doc.texts(QStringLiteral("MAKAM")), QStringList{makam});
        }
        // The signatory's choice.
        report::Values v = values(student, purpose);
        v.insert(QStringLiteral("SCR:YETKILI"), 2);
        const report::Document secretary = build(v);
        QCOMPARE(secretary.texts(QStringLiteral("RPT:DEKMUD")), QStringList{"Mehmet Öztürk"});
        QCOMPARE(secretary.texts(QStringLiteral("RPT:UNVAN")), QStringList{"Fakülte Sekreteri"});
    }

    // Every attempt in its own year's column; the year's course counted with its
    // committees; rows after 2004 as the year's medical courses; "YÜZ" and the dot.
    void years()
    {
        const report::Document doc = build(values(student, 1));
        QCOMPARE(doc.pageCount(), 4);
        // Year blocks fill the left and then the right column of each page in order of year. Seven
        // blocks therefore need four pages, and the last right-hand heading stays empty.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ1")),
                 (QStringList{"2002 YILI HAZIRLIK", "2004 YILI DÖNEM 3", "2007 YILI DÖNEM 4", "2009 YILI DÖNEM 6"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ2")), (QStringList{"2003 YILI DÖNEM 3", "2005 YILI DÖNEM 3", "2008 YILI DÖNEM 5", ""}));
        QCOMPARE(column(doc.pages[0], 1), QStringList{"0101001 İngilizce|70|YETMİŞ|GEÇTİ"});
        // The failed attempt still gets its success grade. That row has no result, and its words
        // end in a dot even when there are no decimals, as in "ALTMIŞ.".
        QCOMPARE(column(doc.pages[0], 2), (QStringList{"1.DERS KURULU NOTU :|60|ALTMIŞ|KALDI", "DÖNEM BAŞARI NOTU : |60|ALTMIŞ.|"}));
        QCOMPARE(column(doc.pages[1], 1), (QStringList{
            "1.DERS KURULU NOTU :|70|YETMİŞ|GEÇTİ",
            "2.DERS KURULU NOTU :|100|YÜZ|GEÇTİ",
            "0101350 Farmakoloji|80|SEKSEN|GEÇTİ",
            "DÖNEM BAŞARI NOTU : |83.33|SEKSENÜÇ.OTUZÜÇ|", // (700 + 1000 + 800) / 3 / 10
        }));
        // The same 85.5 is worded in two ways: the course row reads its one decimal as BEŞ, while
        // the success grade reads two decimals, .50, as ELLİ.
        QCOMPARE(column(doc.pages[1], 2), (QStringList{"   TIP DERSLERİ :|85.5|SEKSENBEŞ.BEŞ|GEÇTİ", "DÖNEM BAŞARI NOTU : |85.5|SEKSENBEŞ.ELLİ|"}));
        QCOMPARE(column(doc.pages[2], 1), (QStringList{"   TIP DERSLERİ :|85.5|SEKSENBEŞ.BEŞ|GEÇTİ", "DÖNEM BAŞARI NOTU : |85.5|SEKSENBEŞ.ELLİ|"}));
        // The stored 85 is not divided by ten here, whereas the stored 855 of 2007 printed as
        // 85.5.
        QCOMPARE(column(doc.pages[2], 2), (QStringList{"   TIP DERSLERİ :|85|SEKSENBEŞ|GEÇTİ", "DÖNEM BAŞARI NOTU : |85|SEKSENBEŞ.|"}));
        // A pass/fail course leaves the grade blank although 85 is stored, and the success line
        // follows it with BAŞARILI in place of an average.
        QCOMPARE(column(doc.pages[3], 1), (QStringList{"0101601 Dahiliye Stajı||BAŞARILI|GEÇTİ", "DÖNEM BAŞARI NOTU : ||BAŞARILI|"}));
        QVERIFY(doc.texts(QStringLiteral("RPT:BILGI1")).filter(QStringLiteral("GENEL")).isEmpty());
    }

    // A "   TIP" row is bold in both columns; otherwise each success grade by itself.
    void boldRows()
    {
        const report::Document doc = build(values(student, 1));
        // Row 1 is bold on both sides because the right column starts with "   TIP", though the
        // left holds a plain committee row. Rows 2 and 4 are bold only where a success grade
        // stands, right and then left. The fifth row is blank.
        QCOMPARE(boldPattern(doc.pages[1]), (QStringList{"BB", "-B", "--", "B-", "--"}));
        QCOMPARE(boldPattern(doc.pages[2]), (QStringList{"BB", "BB", "--"}));
    }

    // The clinical texts follow phase 3 of 2004 only.
    void clinicalTexts()
    {
        const report::Document doc = build(values(student, 1));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:TEXT4")).size(), 1);
        // The printed text is compared with a stretch of clinicalText(false) of the same length,
        // so it has to match the beginning of that text.
        QCOMPARE(squeezed(doc.pages[1].texts(QStringLiteral("RPT:TEXT4")).first()),
                 squeezed(clinicalText(false)).left(squeezed(doc.pages[1].texts(QStringLiteral("RPT:TEXT4")).first()).size()));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:TEXT44")), QStringList{QString()});
        // Page 0 holds the failed phase 3 of 2003, so the phase alone must not bring the text.
        for (int p : {0, 2, 3})
            QVERIFY(doc.pages[p].texts(QStringLiteral("RPT:TEXT4")).isEmpty());
    }

    // Without rows only the year-0 success line is built, and it is not printed.
    void nothingToPrint()
    {
        const report::Document doc = build(values(nobody, 1));
        QVERIFY(doc.texts(QStringLiteral("RPT:BILGI1")).isEmpty());
        QVERIFY(doc.texts(QStringLiteral("RPT:TEXT")).isEmpty());
    }

    void numberCheck()
    {
        QString focus;
        // The sample is exactly 11 characters long, so a test of length alone would let it
        // through; the quote and the equals sign must be what rejects it. The hook is called
        // directly, without building a report.
        QCOMPARE(yttransDef().hooks.check(h->ctx, values(QStringLiteral("2002010'1=1"), 1), &focus),
                 QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."));
        QCOMPARE(focus, QStringLiteral("SCR:OGRNO"));
    }

    void windowFromTheFrame()
    {
        // Registration must come before the call below, which finds YTTRANS by name.
        registerModules();
        // The handler never types a number, so the window can only get it from here.
        h->ctx.scr.OGRNO = student;
        QString purpose;
        int pages = 0, purposes = 0;
        // Runs in place of a user when the window opens, so it must be set before the call. The
        // results go out through captured locals, and pages stays 0 if nothing was built.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            // Read before the button is clicked, so this is the purpose the window opens with.
            purpose = find<QComboBox>(d, QStringLiteral("SEC:SECIM"))->currentText();
            purposes = find<QComboBox>(d, QStringLiteral("SEC:SECIM"))->count();
            click(d, QStringLiteral("BKABUL"));
            if (w->outcome() == report::Outcome::Built)
                pages = w->document()->pageCount();
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("YTTRANS")));
        QCOMPARE(purpose, QStringLiteral("1:Yatay Geçiş"));
        QCOMPARE(purposes, 3);
        // The same count as in years(), which shows that the number from the frame and the
        // preselected transfer purpose reached the report.
        QCOMPARE(pages, 4);
    }
};

QTEST_MAIN(TestYttrans)
#include "test_yttrans.moc"
