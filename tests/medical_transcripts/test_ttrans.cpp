// The medical graduation transcript of a student and of a graduate: the letter with its
// certifying sentence and both signatories, two phases per block and a page per block, a
// column longer than a page going on under its heading, the bold rows, the clinical texts,
// the footer on every page, each number found in its own tables only, the number check,
// the continuous form scaled to fit, the PDF text and the window from the frame.

#include "medtransfixture.h"
#include "../report/pdftools.h"
#include "medical_transcripts/medical_transcripts.h"
#include "medical_transcripts/ttrans.h"
#include "procedures.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString MKNOT = QStringLiteral("ogr.MKOMNOT1");
const QString student = QStringLiteral("20050101010");  // preparatory year, phases 1-5
const QString short3 = QStringLiteral("20050101011");   // phases 1-3, phase 3 in 2004
const QString graduate = QStringLiteral("20000101020"); // graduate, phase 3 in 2003

report::Values values(const QString &no, int yetkili = 1, int year = 0)
{
    return {{QStringLiteral("SCR:OGRNO"), no}, {QStringLiteral("SCR:AKTYIL"), year}, {QStringLiteral("SCR:YETKILI"), yetkili}};
}

const report::TextItem *item(const report::Page &p, const QString &name)
{
    for (const report::Item &i : p.items)
        if (const auto *t = std::get_if<report::TextItem>(&i); t && t->name == name)
            return t;
    return nullptr;
}

// The bold halves of the rows of a page, as "left right" with B for bold and - for plain.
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
    for (int n = 0; n < left.size(); ++n)
        out << QStringLiteral("%1%2").arg(QChar(left[n] ? u'B' : u'-')).arg(QChar(right.value(n) ? u'B' : u'-'));
    return out;
}

QStringList nonEmpty(const QStringList &l)
{
    QStringList out;
    for (const QString &s : l)
        if (!s.trimmed().isEmpty())
            out << s;
    return out;
}

} // namespace

class TestTtrans : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Gives the medical faculty's row another dean's name.
    void setDean(const QString &name)
    {
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 1);
        QVERIFY(h->db->get(u).ok());
        u.set(QStringLiteral("DEKMUD"), name);
        QVERIFY(h->db->update(u).ok());
    }

    report::Document build(const report::Values &v, bool graduates = false)
    {
        db::Status st;
        report::Outcome outcome;
        report::Document doc = report::buildReport(h->ctx, ttransDef(graduates), v, &st, {}, &outcome);
        if (!st.ok() || outcome != report::Outcome::Built)
            qWarning() << st.text << int(outcome);
        return doc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        f.unit(1, QStringLiteral("B.30.2.BEL.0.10/123"), QStringLiteral("Prof. Dr. Ayşe Yılmaz"), QStringLiteral("Mehmet Öztürk"));
        f.identity(QStringLiteral("ogr.KIMLIK1"), student, QStringLiteral("Çağrı"), QStringLiteral("Işık"), QDate(2012, 6, 15),
                   QStringLiteral("123"));
        f.catalogue(QStringLiteral("0101001"), 2005, 0, QStringLiteral("İngilizce"))
            .course(KDNOT, student, 2005, 0, QStringLiteral("0101001"), QStringLiteral("700"));
        // Phase 1: forty committees, one column longer than a page.
        for (int k = 1; k <= 40; ++k)
            f.committee(KNOT, student, 2006, 1, k, QStringLiteral("800"));
        // Phases 2 and 3 end on the same row; phase 3 of 2008 takes the clinical text.
        f.committee(KNOT, student, 2007, 2, 1, QStringLiteral("700")).committee(KNOT, student, 2007, 2, 2, QStringLiteral("800"))
            .committee(KNOT, student, 2008, 3, 1, QStringLiteral("75")).committee(KNOT, student, 2008, 3, 2, QStringLiteral("85"));
        // Phase 4 ends a row before phase 5 holds its average and the general average.
        f.committee(KNOT, student, 2009, 4, 1, QStringLiteral("90"))
            .committee(KNOT, student, 2010, 5, 1, QStringLiteral("80")).committee(KNOT, student, 2010, 5, 2, QStringLiteral("90"));
        // Phases 1-3: phase 3 of 2004 in a left column.
        f.identity(QStringLiteral("ogr.KIMLIK1"), short3, QStringLiteral("Veli"), QStringLiteral("Kaya"), QDate(2008, 7, 1),
                   QStringLiteral("77"));
        f.committee(KNOT, short3, 2002, 1, 1, QStringLiteral("600")).committee(KNOT, short3, 2003, 2, 1, QStringLiteral("700"))
            .committee(KNOT, short3, 2004, 3, 1, QStringLiteral("800"));
        // A graduate whose phase 3 was in 2003.
        f.identity(QStringLiteral("ogr.MEZUNKIM1"), graduate, QStringLiteral("Ali"), QStringLiteral("Demir"), QDate(2006, 6, 30),
                   QStringLiteral("45"));
        f.committee(MKNOT, graduate, 2001, 1, 1, QStringLiteral("650")).committee(MKNOT, graduate, 2002, 2, 1, QStringLiteral("750"))
            .committee(MKNOT, graduate, 2003, 3, 1, QStringLiteral("850"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    void letter()
    {
        const report::Document doc = build(values(student));
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYI")), QStringList{"B.30.2.BEL.0.10/123"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DEKMUD")), QStringList{"Prof. Dr. Ayşe Yılmaz"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:UNVAN")), QStringList{"DEKAN"});
        const QString sentence = certifyingSentence(QDate(2012, 6, 15), QStringLiteral("123"), QStringLiteral("Çağrı"),
                                                    QStringLiteral("Işık"));
        QVERIFY(sentence.startsWith(QStringLiteral("          Fakültemizden 15/06/2012 tarihinde 123 diploma numara ile mezun olan Dr.Çağrı Işık 'in")));
        const QStringList text = doc.texts(QStringLiteral("RPT:TEXT"));
        QCOMPARE(text.size(), 1);
        QCOMPARE(squeezed(text.first()), squeezed(sentence));
        QVERIFY(text.first().startsWith(QStringLiteral("          Fakültemizden")));

        const report::Document secretary = build(values(student, 2));
        QCOMPARE(secretary.texts(QStringLiteral("RPT:DEKMUD")), QStringList{"Mehmet Öztürk"});
        QCOMPARE(secretary.texts(QStringLiteral("RPT:UNVAN")), QStringList{"Fakülte Sekreteri"});

        // A signatory of the field's 40 characters prints whole.
        const QString longest = QStringLiteral("PROF. DR. MUSTAFA MEHMET KARAMUSTAFAOĞLU");
        setDean(longest);
        const report::Document wide = build(values(student));
        setDean(QStringLiteral("Prof. Dr. Ayşe Yılmaz"));
        QCOMPARE(wide.texts(QStringLiteral("RPT:DEKMUD")), QStringList{longest});
    }

    // Preparatory year with phase 1, phases 2 and 3, phases 4 and 5: a block per page,
    // phase 1's column going on over a second page under its heading.
    void blocks()
    {
        const report::Document doc = build(values(student));
        QCOMPARE(doc.pageCount(), 4);
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ1")), (QStringList{"2005 YILI HAZIRLIK", "", "2007 YILI DÖNEM 2", "2009 YILI DÖNEM 4"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ2")), (QStringList{"2006 YILI DÖNEM 1", "2006 YILI DÖNEM 1", "2008 YILI DÖNEM 3",
                                                                       "2010 YILI DÖNEM 5"}));
        // Forty committees and the average line of phase 1, every one printed once.
        QStringList phase1 = nonEmpty(doc.pages[0].texts(QStringLiteral("RPT:BILGI2")))
            + nonEmpty(doc.pages[1].texts(QStringLiteral("RPT:BILGI2")));
        QCOMPARE(phase1.size(), 41);
        QCOMPARE(phase1.first(), QStringLiteral("1.DERS KURULU NOTU :"));
        QCOMPARE(phase1.at(39), QStringLiteral("40.DERS KURULU NOTU :"));
        QCOMPARE(phase1.last(), QStringLiteral("DÖNEM BAŞARI NOTU : "));
        QVERIFY(nonEmpty(doc.pages[0].texts(QStringLiteral("RPT:BILGI2"))).size() <= linesPerPage);
        QCOMPARE(nonEmpty(doc.pages[0].texts(QStringLiteral("RPT:BILGI1"))), QStringList{"0101001 İngilizce"});
        // The general average closes phase 5's column.
        QCOMPARE(nonEmpty(doc.pages[3].texts(QStringLiteral("RPT:BILGI2"))).last(), QStringLiteral("GENEL BAŞARI NOTU :"));
        // (80 + 75 + 80 + 90 + 85) / 5
        QCOMPARE(nonEmpty(doc.pages[3].texts(QStringLiteral("RPT:NOTU2"))).last(), QStringLiteral(" 82.00"));
        QCOMPARE(nonEmpty(doc.pages[3].texts(QStringLiteral("RPT:YAZI2"))).last(), QStringLiteral("SEKSENİKİ."));
        // The footer of every page, with today's date.
        QStringList pages;
        for (const QString &s : doc.texts(QStringLiteral("RPT:SAYFA")))
            pages << s.trimmed();
        QCOMPARE(pages, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:GUNTAR")), QStringList(4, QStringLiteral("07/03/2011")));
    }

    void boldRows()
    {
        const report::Document doc = build(values(student));
        // Phases 2 and 3: their average lines on one row, then one blank row.
        QCOMPARE(boldPattern(doc.pages[2]), (QStringList{"--", "--", "BB", "--"}));
        // Phase 4 averages on row 2 (left bold), phase 5 on row 3 and 4 (right bold).
        QCOMPARE(boldPattern(doc.pages[3]), (QStringList{"--", "B-", "-B", "-B", "--"}));
    }

    // Phase 3 of 2004 or later ends its column with the clinical texts, the left or the
    // right version by the column; of 2003 without.
    void clinicalTexts()
    {
        QCOMPARE(clinicalText(false).size(), 1336);
        QCOMPARE(clinicalText(true).size(), 1340);
        QVERIFY(clinicalText(false).startsWith(QStringLiteral("KLİNİĞE GİRİŞ STAJ KURULULU DERSLERİ:İç Hastalikları")));
        QVERIFY(clinicalText(true).endsWith(QStringLiteral("Nükleer Tıp  -  Radyosyon Onkolojisi")));

        const report::Document right = build(values(student));
        QCOMPARE(right.pages[2].texts(QStringLiteral("RPT:TEXT44")).size(), 1);
        QCOMPARE(squeezed(right.pages[2].texts(QStringLiteral("RPT:TEXT44")).first()), squeezed(clinicalText(true)).left(
                     squeezed(right.pages[2].texts(QStringLiteral("RPT:TEXT44")).first()).size()));
        QVERIFY(nonEmpty(right.pages[2].texts(QStringLiteral("RPT:TEXT4"))).isEmpty());
        QVERIFY(right.pages[3].texts(QStringLiteral("RPT:TEXT44")).isEmpty());

        const report::Document left = build(values(short3));
        QCOMPARE(left.pageCount(), 2);
        QCOMPARE(left.texts(QStringLiteral("RPT:YILYAZ1")).last(), QStringLiteral("2004 YILI DÖNEM 3"));
        const QStringList text4 = left.pages[1].texts(QStringLiteral("RPT:TEXT4"));
        QCOMPARE(text4.size(), 1);
        QVERIFY(squeezed(text4.first()).startsWith(squeezed(QStringLiteral("KLİNİĞE GİRİŞ STAJ KURULULU DERSLERİ:İç Hastalikları - Çocuk Sağlığı"))));

        const report::Document none = build(values(graduate), true);
        QCOMPARE(none.pageCount(), 2);
        QVERIFY(none.texts(QStringLiteral("RPT:TEXT4")).isEmpty());
        QVERIFY(none.texts(QStringLiteral("RPT:TEXT44")).isEmpty());
    }

    // A number is found in its own tables only: the graduate's letter sits lower.
    void studentAndGraduate()
    {
        const report::Document asGraduate = build(values(student), true);
        QVERIFY(asGraduate.texts(QStringLiteral("RPT:TEXT")).isEmpty());
        QCOMPARE(nonEmpty(asGraduate.texts(QStringLiteral("RPT:BILGI1"))), (QStringList{"DÖNEM BAŞARI NOTU : ", "GENEL BAŞARI NOTU :"}));
        QCOMPARE(asGraduate.texts(QStringLiteral("RPT:GUNTAR")), QStringList{"07/03/2011"}); // today without a letter too

        const report::Document asStudent = build(values(graduate));
        QVERIFY(asStudent.texts(QStringLiteral("RPT:TEXT")).isEmpty());
        const report::Document g = build(values(graduate), true);
        QCOMPARE(squeezed(g.texts(QStringLiteral("RPT:TEXT")).value(0)),
                 squeezed(certifyingSentence(QDate(2006, 6, 30), QStringLiteral("45"), QStringLiteral("Ali"), QStringLiteral("Demir"))));
        QCOMPARE(nonEmpty(g.texts(QStringLiteral("RPT:YILYAZ1"))), (QStringList{"2001 YILI DÖNEM 1", "2003 YILI DÖNEM 3"}));
        const report::TextItem *own = item(g.pages[0], QStringLiteral("RPT:DEKMUD"));
        const report::Document s = build(values(student));
        const report::TextItem *students = item(s.pages[0], QStringLiteral("RPT:DEKMUD"));
        QVERIFY(own && students);
        QCOMPARE(own->box.top() - students->box.top(), 1917.0 - 1833.0);
    }

    void numberCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("ten digits") << "2005010101";
        QTest::newRow("comment after the unit") << "200501011--";
        QTest::newRow("quote") << "2005010'1=1";
        QTest::newRow("empty") << "";
    }
    void numberCheck()
    {
        QFETCH(QString, typed);
        QString focus;
        QCOMPARE(ttransDef().hooks.check(h->ctx, values(typed), &focus), QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."));
        QCOMPARE(focus, QStringLiteral("SCR:OGRNO"));
        QVERIFY(ttransDef(true).hooks.check(h->ctx, values(student), &focus).isEmpty());
    }

    // The working year and the user's unit reach the lines; a user of another unit gets
    // neither the letter nor lines.
    void yearAndUnit()
    {
        const report::Document upTo2007 = build(values(student, 1, 2007));
        QCOMPARE(doc3Phases(upTo2007), (QStringList{"2005 YILI HAZIRLIK", "2006 YILI DÖNEM 1", "2007 YILI DÖNEM 2"}));
        h->ctx.kul.BIRKODU = 42;
        const report::Document other = build(values(student));
        h->ctx.kul.BIRKODU = 0;
        QVERIFY(other.texts(QStringLiteral("RPT:TEXT")).isEmpty());
        QCOMPARE(nonEmpty(other.texts(QStringLiteral("RPT:NOTU1"))), (QStringList{"0", "  0.00"}));
    }

    // The continuous form is smaller than the layout: the pages are drawn scaled to fit,
    // footer included.
    void continuousForm()
    {
        h->ctx.printRange.FORM = QStringLiteral("2");
        const report::Document doc = build(values(student));
        h->ctx.printRange.FORM = QStringLiteral("1");
        QVERIFY(doc.paper == report::Paper::continuousForm());
        QVERIFY(doc.scale < 1.0);
        const report::TextItem *date = item(doc.pages[0], QStringLiteral("RPT:GUNTAR"));
        QVERIFY(date);
        QVERIFY((date->box.left() + 1000) * doc.scale <= doc.paper.sizeThou().width());
        QVERIFY((7906 + 313) * doc.scale <= doc.paper.sizeThou().height());
        QCOMPARE(build(values(student)).scale, 1.0);
    }

    void pdfKeepsTurkishLetters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ttrans.pdf"));
        QString error;
        QVERIFY2(build(values(student)).writePdf(path, &error), qPrintable(error));
        const QString text = squeezed(pdfText(path));
        for (const char *s : {"BELORANÜNİVERSİTESİ", "TıpFakültesiDekanlığı", "Dr.ÇağrıIşık", "DÖNEMBAŞARINOTU", "GENELBAŞARINOTU",
                              "SEKSENİKİ.", "KLİNİĞEGİRİŞ", "Hazırlayan", "07/03/2011"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }

    // From the frame: the window starts on the shared number and keeps the one typed.
    void windowFromTheFrame()
    {
        registerModules();
        h->ctx.scr.OGRNO = student;
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        int pages = 0;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            if (find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->text() != student)
                return 0;
            click(d, QStringLiteral("BKABUL"));
            if (w->outcome() == report::Outcome::Built)
                pages = w->document()->pageCount();
            retype(d, QStringLiteral("SCR:OGRNO"), graduate);
            click(d, QStringLiteral("BKABUL"));
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("TTRANS")));
        QCOMPARE(pages, 4); // every page: the window opens on "Tümü"
        QCOMPARE(h->ctx.scr.OGRNO, graduate);
        QVERIFY(procedures().call(h->ctx, QStringLiteral("MTTRANS")));
    }

private:
    static QStringList doc3Phases(const report::Document &d)
    {
        QStringList out = nonEmpty(d.texts(QStringLiteral("RPT:YILYAZ1"))) + nonEmpty(d.texts(QStringLiteral("RPT:YILYAZ2")));
        out.removeDuplicates();
        std::sort(out.begin(), out.end());
        return out;
    }
};

QTEST_MAIN(TestTtrans)
#include "test_ttrans.moc"
