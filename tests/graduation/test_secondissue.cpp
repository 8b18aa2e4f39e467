// Second-issue diplomas: the rule differences against the general printing, one graduate
// per difference; the structures and the "(İMZA)" lines of the layouts; the school layout's
// "OF" line left out of a unit-16 page only; the back page's dated note by the application
// clock; the print loop's checks and status warning.

#include "frontfixture.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/frontpage.h"
#include "lookups.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using fronttest::FrontFixture;
using L = FrontLayout;

// Needed for FrontLayout to be a test-data column. It has to stand outside any namespace and ahead
// of the first use, hence the full name.
Q_DECLARE_METATYPE(ogris::graduation::FrontLayout)

namespace {

// Graduation days on either side of the cut-off that decides, for example, whether agriculture
// prints "AND THE TITLE OF".
const QDate before(2005, 6, 30), after(2008, 6, 30);

// Only the number and graduation day are required; the defaults let the table below name just what
// a case depends on.
struct Grad {
    const char *ogrno;
    QDate meztar;
    const char *level = "";
    QDate kaytar = {};
    int okulno = 0;
};
// The digits after the entry year choose the unit and department, and so the layout: 20042422001
// is unit 24, department 22. The letters Y, T and D mark the master's, non-thesis and doctorate
// cases.
const Grad graduates[] = {
    {"20000201001", after, "", {}, 7}, {"20000201002", before, "", {}, 7}, {"19950201002", before},
    {"20040401001", after},            {"20040801001", after},            {"20040901001", after},
    {"20040903001", after},            {"20041101001", after},            {"20041501001", after},
    {"20041601001", after},            {"20041801001", after},            {"20041806001", after},
    {"20041901001", after},            {"20042101001", after},            {"20042422001", after},
    {"20047001002", after, "Y"},       {"20138504001", after, "Y", QDate(2013, 2, 6)},
    {"20138504002", after, "T", QDate(2013, 9, 1)}, {"20049501001", after, "D"},
};

} // namespace

// The database is filled once in initTestCase() and shared by all tests, unlike fixtures rebuilt
// for each test. ONSAYFA turns a graduate's record and the loaded sources into a page,
// printFrontPage draws a page into a report, and DOKUMYAP runs the print loop over a selection
// with its checks. A test that changes shared state, such as the clock, has to put it back.
class TestSecondIssue : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Loaded once at the end of initTestCase() and then used for each page built through ONSAYFA.
    FrontPageSources sources;

    db::Record graduate(const QString &ogrno) { return FrontFixture::graduate(*h->db, ogrno); }
    // The differences test calls this twice with nothing but the family changed, so a differing
    // field can only come from the family.
    static FrontOptions options(FrontFamily family)
    {
        FrontOptions o;
        o.family = family;
        o.rector = QStringLiteral("Prof. Dr. Rektör Adı");
        o.names.universityCity = QStringLiteral("BELORAN");
        // The town is keyed by unit 16, the ILICA school.
        o.names.towns = {{16, QStringLiteral("ILICA")}};
        return o;
    }
    static DiplomaSelection number(const QString &ogrno) { return FrontFixture::byNumber(ogrno); }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<FrontLayout>();
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        FrontFixture f(*h->db);
        f.chart();
        // Each entry gives unit number, kind letter, Turkish name and English name. The numbers
        // have to match the unit digits of the graduates above.
        f.units({
            {2, 'F', "ZİRAAT FAKÜLTESİ", "FACULTY OF AGRICULTURE"}, {4, 'F', "İKTİSADİ VE İDARİ BİLİMLER FAKÜLTESİ", "ECONOMICS"},
            {8, 'F', "MÜHENDİSLİK FAKÜLTESİ", "ENGINEERING"},      {9, 'F', "EĞİTİM FAKÜLTESİ", "EDUCATION"},
            {11, 'M', "TEKNİK BİLİMLER MYO", "TECHNICAL"},         {15, 'Y', "BESYO", "SPORTS"},
            {16, 'M', "ILICA MYO", "ILICA"},                       {18, 'F', "GÜZEL SANATLAR FAKÜLTESİ", "FINE ARTS"},
            {19, 'F', "HUKUK FAKÜLTESİ", "LAW"},                   {21, 'F', "SU ÜRÜNLERİ FAKÜLTESİ", "FISHERIES"},
            {24, 'Y', "DEVLET KONSERVATUVARI", "CONSERVATORY"},     {70, 'E', "FEN BİLİMLERİ ENSTİTÜSÜ", "NATURAL"},
            {85, 'E', "SOSYAL BİLİMLER ENSTİTÜSÜ", "SOCIAL"},       {95, 'E', "GÜZEL SANATLAR ENSTİTÜSÜ", "FINE ARTS INSTITUTE"},
        });
        f.dept(2, 7, QStringLiteral("GIDA MÜHENDİSLİĞİ"), QStringLiteral("FOOD ENGINEERING"));
        f.dept(9, 3, QStringLiteral("YABANCI DİLLER"), QStringLiteral("FOREIGN LANGUAGES"));
        f.dept(18, 6, QStringLiteral("İÇ MİMARLIK"), QStringLiteral("INTERIOR ARCHITECTURE"));
        f.dept(24, 22, QStringLiteral("SAHNE SANATLARI"), QStringLiteral("PERFORMING ARTS"));
        f.dept(85, 4, QStringLiteral("İŞLETME"), QStringLiteral("BUSINESS"));
        // The English name THEATRE is what the conservatory row expects in DEGER6.
        f.division(24, 22, 1, QStringLiteral("TİYATRO"), QStringLiteral("THEATRE"));
        f.division(85, 4, 1, QStringLiteral("İŞLETME ANABİLİM DALI"), QStringLiteral("BUSINESS ADMINISTRATION"));
        f.division(95, 1, 1, QStringLiteral("RESİM"), QStringLiteral("PAINTING"));
        f.title(2, 1, QStringLiteral("ZİRAAT MÜHENDİSİ"), QStringLiteral("AGRICULTURAL ENGINEER"));
        for (const Grad &g : graduates)
            f.gradWithDiploma(QString::fromLatin1(g.ogrno), g.meztar, QString::fromLatin1(g.level), g.kaytar, g.okulno);
        // The text starts with unit, department and division in two digits each: 850401 leads to
        // unit 85, department 4, division 1, and 950101 to RESİM under unit 95.
        f.institute(QStringLiteral("20047001002"), QStringLiteral("700101 FİZİK"), QStringLiteral("PHYSICS"));
        f.institute(QStringLiteral("20138504001"), QStringLiteral("850401"), QString());
        f.institute(QStringLiteral("20138504002"), QStringLiteral("850401"), QString(), QStringLiteral("İŞLETME TEZSİZ"),
                    QStringLiteral("BUSINESS"));
        f.institute(QStringLiteral("20042422001"), QStringLiteral("242201"), QString());
        f.institute(QStringLiteral("20049501001"), QStringLiteral("950101"), QString());
        // A printed diploma and a graduate whose status is not 'M' (before the cut-off:
        // no grade to decide).
        f.loopCases(before);
        // The fixture calls aren't checked one by one; their errors are read here together, before
        // anything relies on the rows.
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // The fixture has just written units and departments, so lookups cached earlier would be
        // stale.
        invalidateLookupCaches(h->ctx);
        // The condition "1 = 1" holds for every row, so the sources aren't narrowed to one
        // selection. Rows they should contain have to be inserted above this call.
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
    }
    // Runs before each data row too, so a test that compares the shown messages sees only its own.
    void init() { h->ui.clear(); }
    void cleanupTestCase() { h.reset(); }

    // Each difference as a row: the second issue's layout and structure, the fields it
    // prints, and what the general printing prints for the same graduate ("FIELD=value",
    // compared without the blanks around).
    void differences_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<FrontLayout>("layout");
        QTest::addColumn<QString>("structure");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("general");
        // An empty field list means that only the layout, the structure and the general checks on
        // the page are tested for that graduate.
        auto row = [](const char *name, const char *ogrno, L layout, const char *structure, QStringList second,
                      QStringList general) {
            QTest::newRow(name) << QString::fromLatin1(ogrno) << layout << QString::fromLatin1(structure) << second << general;
        };
        // Together with the next row this isolates the graduation day: DEGER13 is blank here and
        // filled there, though only the sequence number and the day differ.
        row("agriculture after 1997, after the cut-off", "20000201001", L::Agriculture, "DOKUM",
            {"BOLPROG=ALT PROGRAMINDA (BÖLÜMÜNDE)", "ZIRPROG=PROGRAMI", "ZIRINGPROG=SUB-PROGRAM (DEPARMENT) OF", "DEGER13="},
            {"BOLPROG=", "ZIRPROG=PROGRAMINDA", "ZIRINGPROG=", "DEGER13="});
        row("agriculture after 1997, before the cut-off", "20000201002", L::Agriculture, "DOKUM",
            {"DEGER13=AND THE TITLE OF", "ZIRPROG=PROGRAMI"}, {"DEGER13=", "ZIRPROG=PROGRAMINDA"});
        // The two lists are equal on purpose: for a 1995 entry the families print the same.
        row("agriculture before 1998 unchanged", "19950201002", L::Agriculture, "DOKUM", {"ZIRPROG=BÖLÜMÜNDE", "BOLPROG="},
            {"ZIRPROG=BÖLÜMÜNDE", "BOLPROG="});
        // The second issue appends LİSANS DİPLOMASI to the title itself, so the layout's fixed
        // line has to go; ownLayouts() checks that it does.
        row("economics: the title carries the diploma's name", "20040401001", L::ProgrammeTitle, "DOKUM4",
            {"UNVAN=BÖLÜM 4 LİSANS DİPLOMASI"}, {"UNVAN=BÖLÜM 4"});
        row("engineering on the department layout", "20040801001", L::Department, "DOKUM4", {}, {});
        row("education", "20040901001", L::Education, "DOKUM4", {"ILKOGR=İLKÖĞRETİM BÖLÜMÜ"}, {"ILKOGR="});
        // Department 3 moves the Turkish wording into ILKOGR and leaves BOLADI blank, where the
        // general printing does the reverse.
        row("education, foreign languages", "20040903001", L::Education, "DOKUM4",
            {"ILKOGR=YABANCI DİLLER EĞİTİMİ BÖLÜMÜ", "BOLADI=", "ANABILIM=ANABİLİM DALI'NDA",
             "INGBOLADI=ENGLISH LANGUAGE EDUCATION PROGRAMME"},
            {"ILKOGR=", "BOLADI=YABANCI DİLLER LİSANS PROGRAMINDA", "ANABILIM=", "INGBOLADI=FOREIGN LANGUAGES"});
        row("school layout in DOKUM2", "20041101001", L::School, "DOKUM2", {}, {});
        row("sports school on the department layout", "20041501001", L::Department, "DOKUM4", {}, {});
        row("campus vocational 16", "20041601001", L::School, "DOKUM2", {"BOLPROG=PROGRAMINDA"}, {"BOLPROG=PROGRAMINDA"});
        row("fine arts", "20041801001", L::FineArtsFaculty, "DOKUM",
            {"DEGER5=BACHELOR OF FINE ARTS IN", "DEGER6=DEPARTMENT 18"}, {"DEGER5=BACHELOR", "DEGER6="});
        // Department 6 is the exception to the row above: it gets the plain BACHELOR and an empty
        // DEGER6 in both families.
        row("fine arts, department 6", "20041806001", L::FineArtsFaculty, "DOKUM", {"DEGER5=BACHELOR", "DEGER6="},
            {"DEGER5=BACHELOR", "DEGER6="});
        row("law", "20041901001", L::Law, "DOKUM4", {}, {});
        row("fisheries on the faculty layout", "20042101001", L::Faculty, "DOKUM4", {}, {});
        // Only the place of "IN" differs. Read one after the other, both pairs give BACHELOR OF
        // PERFORMING ARTS IN THEATRE.
        row("conservatory, department 22", "20042422001", L::Conservatory, "DOKUM2",
            {"DEGER5=BACHELOR OF PERFORMING ARTS IN", "DEGER6=THEATRE"},
            {"DEGER5=BACHELOR OF PERFORMING ARTS", "DEGER6=IN THEATRE"});
        row("natural institute, master's", "20047001002", L::NaturalInstitute, "DOKUM", {"DEGER5=MASTER"},
            {"DEGER5=MASTER OF SCIENCE"});
        // The registration day is 06/02/2013, the first day after the limit. The second issue then
        // drops TEZLİ from both fields.
        row("social institute registered after 05/02/2013", "20138504001", L::SocialInstitute, "DOKUM",
            {"DERECE1=YÜKSEK LİSANS DİPLOMASI", "DEGER10=YÜKSEK LİSANS PROGRAMINDA"},
            {"DERECE1=TEZLİ YÜKSEK LİSANS DİPLOMASI", "DEGER10=TEZLİ YÜKSEK LİSANS PROGRAMINDA"});
        // The diploma name loses TEZSİZ but the programme line in DEGER10 keeps it, so the two
        // fields can't share one rule.
        row("social institute, non-thesis 8504", "20138504002", L::SocialInstitute, "DOKUM",
            {"DEGER7=REQUIREMENTS OF THE BUSINESS", "DEGER8=EXECUTIVE MASTER'S PROGRAMME IN THE DEPARTMENT OF",
             "INGPROG=MASTER OF BUSINESS", "DEGER5=", "DERECE1=YÜKSEK LİSANS DİPLOMASI",
             "DEGER10=TEZSİZ YÜKSEK LİSANS PROGRAMINDA"},
            {"DEGER5=MASTER OF BUSINESS ADMINISTRATION WITHOUT THESIS", "DERECE1=TEZSİZ YÜKSEK LİSANS DİPLOMASI",
             "INGPROG="});
        row("fine arts institute, doctorate", "20049501001", L::FineArtsInstitute, "DOKUM2",
            {"OGRDER=DOKTORA DİPLOMASI", "DEGER5=DOCTOR"}, {"OGRDER=SANATTA YETERLİK", "DEGER5=DOCTOR OF ARTS"});
    }
    void differences()
    {
        QFETCH(QString, ogrno);
        QFETCH(FrontLayout, layout);
        QFETCH(QString, structure);
        QFETCH(QStringList, second);
        QFETCH(QStringList, general);
        const FrontPage s = ONSAYFA(h->ctx, graduate(ogrno), sources, options(FrontFamily::SecondIssue));
        const FrontPage g = ONSAYFA(h->ctx, graduate(ogrno), sources, options(FrontFamily::General));
        // Checked before the fields, so that a refused page fails with its reason and not with a
        // blank field.
        QVERIFY2(s.refusal.isEmpty(), qPrintable(s.refusal));
        // The names are compared and not the enum values, so a failure prints readable layouts.
        QCOMPARE(layoutName(s.layout), layoutName(layout));
        QCOMPARE(structureOf(s.layout, s.family), structure);
        for (const auto &[page, fields] : {std::pair{&s, second}, std::pair{&g, general}})
            for (const QString &f : fields) {
                // Everything before the first "=" is the field name.
                const QString name = f.section(QLatin1Char('='), 0, 0);
                // The text is rebuilt from the page and compared whole, so "DEGER5=MASTER" fails
                // against MASTER OF SCIENCE, and "DEGER13=" passes only when the field is blank
                // after trimming.
                QCOMPARE(name + QLatin1Char('=') + page->field(name).trimmed(), f);
            }
        // Covers all fields of the page and not just those listed in the row: none may be longer
        // than its printed width.
        for (auto it = s.fields.constBegin(); it != s.fields.constEnd(); ++it)
            QVERIFY2(it.value().size() <= frontFieldWidth(it.key(), FrontFamily::SecondIssue), qPrintable(it.key()));
        // Every second-issue page prints "(İMZA)" below both signature blocks; the general never.
        report::Builder out(diplomaPaper());
        // The order fixes the page numbers used below: page 0 is the second issue, page 1 the
        // general printing.
        printFrontPage(out, s, QImage());
        printFrontPage(out, g, QImage());
        const report::Document doc = out.finish();
        QCOMPARE(doc.pages[0].texts().count(QStringLiteral("(İMZA)")), 2);
        QCOMPARE(doc.pages[1].texts().count(QStringLiteral("(İMZA)")), 0);
        QCOMPARE(doc.pages[0].structure, structure);
    }

    // The layouts that differ in their lines: the programme title without its fixed line,
    // the fine-arts institute's own order.
    void ownLayouts()
    {
        const FrontPage p = ONSAYFA(h->ctx, graduate(QStringLiteral("20040401001")), sources, options(FrontFamily::SecondIssue));
        QStringList texts;
        for (const FrontLine &l : frontLines(p))
            texts << l.text;
        // The list looks for a whole equal line, so the title BÖLÜM 4 LİSANS DİPLOMASI doesn't
        // count as the fixed one.
        QVERIFY(!texts.contains(QStringLiteral("LİSANS DİPLOMASI")));
        const FrontPage f = ONSAYFA(h->ctx, graduate(QStringLiteral("20049501001")), sources, options(FrontFamily::SecondIssue));
        QStringList fine;
        // Fixed lines have no field name and so begin with a colon in the expected list.
        for (const FrontLine &l : frontLines(f))
            fine << l.field + QLatin1Char(':') + l.text.trimmed();
        // mid(1, 9) skips the first line and compares the next nine. BOLADI is expected twice
        // because the layout prints it before and after ANASANAT DALI.
        QCOMPARE(fine.mid(1, 9), (QStringList{"BIRADI:GÜZEL SANATLAR ENSTİTÜSÜ", "BOLADI:RESİM", "BOLPROG:ANASANAT DALI", "BOLADI:RESİM",
                                              "UNVAN:DOKTORA PROGRAMINDA", ":GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK",
                                              ":TANINAN BÜTÜN HAKLARIYLA BİRLİKTE", "OGRDER:DOKTORA DİPLOMASI",
                                              ":ALMAYA HAK KAZANMIŞTIR."}));
    }

    // A unit-16 page leaves out the school layout's "OF" line; a unit-11 page printed after
    // it in the same run keeps it.
    void ofLineOnlyOnItsPage()
    {
        report::Builder out(diplomaPaper());
        // The unit-16 page has to come first and both pages have to share one builder; otherwise
        // an omission carried over to the next page would go unseen.
        for (const char *n : {"20041601001", "20041101001"})
            printFrontPage(out, ONSAYFA(h->ctx, graduate(QString::fromLatin1(n)), sources, options(FrontFamily::SecondIssue)),
                           QImage());
        const report::Document doc = out.finish();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts().count(QStringLiteral("OF")), 0);
        QCOMPARE(doc.pages[1].texts().count(QStringLiteral("OF")), 1);
    }

    // Back pages of the second issue: in DOKUM2, with the note dated by the application
    // clock on the day the page is built.
    void noteDate()
    {
        FrontOptions o = options(FrontFamily::SecondIssue);
        // Taken before the clock is moved, as the day expected on the first note.
        const QDate day = h->ctx.clock.today();
        report::Builder first(diplomaPaper());
        QVERIFY(DOKUMYAP(h->ctx, number(QStringLiteral("19950201002")), backPage, o, first).ok());
        // The same diploma is printed again a day later, so only a note dated when its page is
        // built can differ between the two reports.
        h->ctx.clock.fix(fixedMachineTime().addDays(1));
        const QDate nextDay = h->ctx.clock.today();
        report::Builder next(diplomaPaper());
        QVERIFY(DOKUMYAP(h->ctx, number(QStringLiteral("19950201002")), backPage, o, next).ok());
        // Put back before the comparisons, which leave the test on failure, because later tests
        // use the same harness.
        h->ctx.clock.fix(fixedMachineTime());
        // Makes sure the clock really moved; with equal days the two note checks couldn't tell a
        // fixed date from a current one.
        QCOMPARE(nextDay, day.addDays(1));
        const report::Document a = first.finish(), b = next.finish();
        QCOMPARE(a.pageCount(), 1);
        QCOMPARE(a.pages[0].structure, QStringLiteral("DOKUM2"));
        const QString text = QStringLiteral("Not: Bu belge %1 tarihinde ikinci kez düzenlenmiştir.");
        // Compared as a complete list, so the page must carry this note once and nothing else
        // under RPT:ALTYAZI.
        QCOMPARE(a.pages[0].texts(QStringLiteral("RPT:ALTYAZI")), QStringList{text.arg(day.toString(QStringLiteral("dd/MM/yyyy")))});
        QCOMPARE(b.pages[0].texts(QStringLiteral("RPT:ALTYAZI")), QStringList{text.arg(nextDay.toString(QStringLiteral("dd/MM/yyyy")))});
        QCOMPARE(diplomaStructures(true), (QStringList{"DOKUM", "DOKUM4", "DOKUM2"}));
    }

    // The loop's checks as the general printing's: a printed diploma refused by number; the
    // status warning with its trailing blank, the graduate printed all the same.
    void loopChecks()
    {
        FrontOptions o = options(FrontFamily::SecondIssue);
        report::Builder out(diplomaPaper());
        // A refused diploma is reported by message while the loop still returns ok, so the message
        // and the page count have to be checked separately. This number and the one used below
        // come from loopCases().
        QVERIFY(DOKUMYAP(h->ctx, number(QStringLiteral("20000201003")), frontPage, o, out).ok());
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("20000201003") + alreadyPrintedText});
        QCOMPARE(out.finish().pageCount(), 0);
        // Without this the refusal text would still be in the list compared for the warning.
        h->ui.clear();
        report::Builder warned(diplomaPaper());
        QVERIFY(DOKUMYAP(h->ctx, number(QStringLiteral("20000201004")), backPage, o, warned).ok());
        QCOMPARE(h->ui.texts(), QStringList{statusWarningText + QLatin1Char(' ')});
        // The page count is what tells the warning from a refusal: 1 here, 0 for the printed
        // diploma above.
        QCOMPARE(warned.finish().pageCount(), 1);
    }
};

QTEST_MAIN(TestSecondIssue)
#include "test_secondissue.moc"
