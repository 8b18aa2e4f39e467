// Diploma front pages: one graduate per unit rule and variant (level, dates, registration
// date, the two check boxes), each checked for its layout and the texts it prints; the
// equivalence's start date; fields never carried from one graduate to the next; a missing
// unit or diploma-department row; the whole diploma in the print loop; the pages read back
// in order; a PDF read with pdftotext and pdffonts.

#include "diplomafixture.h"
#include "frontfixture.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/frontpage.h"
#include "lookups.h"
#include "report/units.h"
#include "testkit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using diptest::DiplomaFixture;
using fronttest::FrontFixture;
using L = FrontLayout;

// Builds a small university in the test database and drives the front page code over it in two
// ways. Most tests fetch one graduate's record and pass it with the preloaded sources and a fixed
// set of options to ONSAYFA, then compare the resulting fields or print them. The loop test goes
// through DOKUMYAP instead, so it also covers page order, messages and the back page. The fixture
// rows, the graduates table, the option names and the expected strings form one set, and changing
// one side alone breaks the other. The declaration below lets a FrontLayout travel in a QVariant,
// which the data column of that type needs.
Q_DECLARE_METATYPE(ogris::graduation::FrontLayout)

namespace {

// The day cut already belongs to the newer rules: medicine on 12/09/2005 expects the Medical
// layout, on 13/09/2005 MedicalDoctorate. The date after also serves as the start of the
// equivalence in initTestCase, and 20044201002 is fixed to the day before it, so moving after
// alone would spoil that boundary pair.
const QDate before(2005, 6, 30), cut(2005, 9, 13), after(2008, 6, 30);

// The graduates of the rule table: number, graduation date, level, registration, sub-programme.
struct Grad {
    // The digits are year (4), unit (2), department (2) and serial (3): 20042422001 is year 2004,
    // unit 24, department 22, serial 001. The number therefore decides which fixture rows a
    // graduate meets, and it cannot be changed without changing the unit under test.
    const char *ogrno;
    // The graduation date has no default here, so each entry names it; it picks the rule on either
    // side of a cut-off.
    QDate meztar;
    // Set for institute graduates: Y goes with the master's rows of the rule table, D with the
    // doctorates, T with the non-thesis programmes. The empty default marks an ordinary faculty or
    // school graduate.
    const char *level = "";
    // An invalid date unless given. It matters for the social institute, where registration on
    // 05/02/2013 and on 06/02/2013 expect different diploma names.
    QDate kaytar = {};
    // A department number inside the graduate's own unit, 0 for none. 20000201001 has 7 and so
    // prints FOOD ENGINEERING from department 7 of unit 2; 20041601001 has 5 and prints COMPUTING
    // in brackets.
    int okulno = 0;
};
// Each entry is stored by initTestCase, and readBack walks the whole table to find a specimen of
// every layout. Removing the one graduate that reaches a layout, such as 20041901001 for Law,
// makes the count at the end of readBack fail.
const Grad graduates[] = {
    {"20000101001", QDate(2005, 9, 12)},
    {"20000101002", cut},
    {"20000201001", after, "", {}, 7},
    {"19950201002", before},
    {"20000212001", after},
    {"19980212001", after},
    {"20040308001", after},
    {"20040301001", before},
    {"20040401001", after},
    {"20000501001", before},
    {"20040501001", after},
    {"20000601001", before},
    {"20040601001", after},
    {"20040701001", after},
    {"20040801001", before},
    {"20040801002", after},
    {"20040901001", after},
    {"20041001001", after},
    {"20041003001", after},
    {"20041101001", after},
    {"20041201001", before},
    {"20041301001", cut},
    {"20041401001", after},
    {"20041501001", after},
    {"20041601001", after, "", {}, 5},
    {"20041701001", after},
    {"20041801001", after},
    {"20041901001", before},
    {"20042001001", after},
    {"20042101001", after},
    {"20042301001", before},
    {"20042401001", after},
    {"20042422001", after},
    {"20042501001", after},
    {"20042601001", after},
    {"20042701001", QDate(2010, 4, 28)},
    {"20042701002", QDate(2010, 4, 29)},
    {"20042801001", after},
    {"20042901001", after},
    {"20043001001", after},
    {"20043308001", before},
    {"20043401001", after},
    {"20046501001", after, "Y"},
    {"20046501002", before, "D"},
    {"20047001001", after, "T"},
    {"20047001002", after, "Y"},
    {"20047001003", after, "D"},
    {"20108504001", after, "Y", QDate(2013, 2, 5)},
    {"20138504001", after, "Y", QDate(2013, 2, 6)},
    {"20138509001", after, "T", QDate(2013, 9, 1)},
    {"20108504002", before, "D"},
    {"20049501001", after, "D"},
    {"20044001001", after},
    {"20044101001", after},
    {"20044201001", after}, // equivalent department 4001 from 30/06/2008
    {"20044201002", QDate(2008, 6, 29)},
    {"20044301001", after}, // no diploma-department row
    {"20044401001", after}, // no unit row
};

} // namespace

// The harness and the sources are set up once and shared by the test slots, and each slot builds
// its own options and pages. Qt Test pairs rules with rules_data and loop with loop_data by name,
// so a slot and its data function must be renamed together.
class TestFrontPage : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Filled once at the end of initTestCase, when the fixture rows are in place, and then handed
    // to every ONSAYFA call. Sharing one object between graduates is also what gives
    // nothingCarried something to catch.
    FrontPageSources sources;

    // Reads the graduate's record by number from the harness database, so a test can call ONSAYFA
    // directly without the print loop.
    db::Record graduate(const QString &ogrno) { return FrontFixture::graduate(*h->db, ogrno); }
    // The two arguments stand for the two check boxes. All other values are constants that the
    // expected fields repeat, for example BELORAN in BIRADI of the health school and KARADERE in
    // ALAN1 of unit 5.
    FrontOptions options(bool associate = false, bool bachelor = false)
    {
        FrontOptions o;
        o.associate = associate;
        o.medicalBachelor = bachelor;
        o.rector = QStringLiteral("Prof. Dr. Rektör Adı");
        o.names.universityCity = QStringLiteral("BELORAN");
        o.names.campusCity5 = QStringLiteral("KARADERE");
        // The key is the unit number: 16 supplies ILICA for the expected ILICA MESLEK YÜKSEKOKULU.
        o.names.towns = {{7, QStringLiteral("YAYLA")}, {16, QStringLiteral("ILICA")}, {17, QStringLiteral("KÖPRÜ")},
                         {23, QStringLiteral("SAHİL")}, {27, QStringLiteral("OVA")}, {29, QStringLiteral("DERE")},
                         {30, QStringLiteral("ÇAĞLAYAN")}};
        // Unit 10 needs both the plain and the inflected Turkish name: department 3 expects
        // BIRADI=TURİZM YÜKSEKOKULU, department 1 expects TURİZM YÜKSEKOKULUNDA.
        o.names.unit10Name = QStringLiteral("TURİZM YÜKSEKOKULU");
        o.names.unit10Locative = QStringLiteral("TURİZM YÜKSEKOKULUNDA");
        o.names.unit10English = QStringLiteral("SCHOOL OF TOURISM");
        o.names.unit10Field = QStringLiteral("TOURISM MANAGEMENT");
        return o;
    }
    // Runs the print loop for a selection and returns whatever was built. The document is finished
    // even when the loop reports a failure, so a caller that cares about the status must pass st;
    // with a null st the status is dropped.
    report::Document run(const DiplomaSelection &s, const FrontOptions &o, db::Status *st = nullptr)
    {
        report::Builder out(diplomaPaper());
        const db::Status status = DOKUMYAP(h->ctx, s, graduation::frontPage, o, out);
        if (st)
            *st = status;
        return out.finish();
    }
    static DiplomaSelection number(const QString &ogrno) { return FrontFixture::byNumber(ogrno); }

private Q_SLOTS:
    // The order matters: the fixture rows go in first, then the lookup caches are emptied, and the
    // sources are loaded last.
    void initTestCase()
    {
        qRegisterMetaType<FrontLayout>();
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        FrontFixture f(*h->db);
        f.chart();
        // Department 1 of every unit but 1, 42 and 43; a few others.
        f.units({
            {1, 'F', "TIP FAKÜLTESİ", "FACULTY OF MEDICINE"},
            {2, 'F', "ZİRAAT FAKÜLTESİ", "FACULTY OF AGRICULTURE"},
            {3, 'F', "FEN EDEBİYAT FAKÜLTESİ", "FACULTY OF ARTS AND SCIENCES"},
            {4, 'F', "İKTİSADİ VE İDARİ BİLİMLER FAKÜLTESİ", "FACULTY OF ECONOMICS"},
            {5, 'F', "VETERİNER FAKÜLTESİ", "VETERINARY FACULTY"},
            {6, 'Y', "SAĞLIK YÜKSEKOKULU", "SCHOOL OF HEALTH"},
            {7, 'Y', "YAYLA SAĞLIK YÜKSEKOKULU", "YAYLA SCHOOL OF HEALTH"},
            {8, 'F', "MÜHENDİSLİK FAKÜLTESİ", "FACULTY OF ENGINEERING"},
            {9, 'F', "EĞİTİM FAKÜLTESİ", "FACULTY OF EDUCATION"},
            {10, 'Y', "TURİZM YÜKSEKOKULU", "SCHOOL OF TOURISM"},
            {11, 'M', "TEKNİK BİLİMLER MYO", "TECHNICAL SCIENCES"},
            {12, 'M', "SOSYAL BİLİMLER MYO", "SOCIAL SCIENCES"},
            {13, 'M', "SAĞLIK HİZMETLERİ MYO", "HEALTH SERVICES"},
            {14, 'M', "SAĞLIK HİZMETLERİ MYO 2", "HEALTH SERVICES 2"},
            {15, 'Y', "BESYO", "PHYSICAL EDUCATION"},
            {16, 'M', "ILICA MYO", "ILICA VOCATIONAL"},
            {17, 'M', "KÖPRÜ MYO", "KÖPRÜ VOCATIONAL"},
            {18, 'F', "GÜZEL SANATLAR FAKÜLTESİ", "FACULTY OF FINE ARTS"},
            {19, 'F', "HUKUK FAKÜLTESİ", "FACULTY OF LAW"},
            {20, 'F', "İLETİŞİM FAKÜLTESİ", "COMMUNICATION"},
            {21, 'F', "SU ÜRÜNLERİ FAKÜLTESİ", "FACULTY OF FISHERIES"},
            {23, 'M', "SAHİL MYO", "SAHIL VOCATIONAL SCHOOL"},
            {24, 'Y', "DEVLET KONSERVATUVARI", "STATE CONSERVATORY"},
            {25, 'M', "MESLEK YÜKSEKOKULU", "VOCATIONAL SCHOOL"},
            {26, 'M', "MESLEK YÜKSEKOKULU 2", "VOCATIONAL SCHOOL 2"},
            {27, 'M', "OVA MYO", "OVA VOCATIONAL"},
            {28, 'M', "MESLEK YÜKSEKOKULU 3", "VOCATIONAL SCHOOL 3"},
            {29, 'F', "DERE İŞLETME FAKÜLTESİ", "DERE FACULTY OF BUSINESS"},
            {30, 'M', "ÇAĞLAYAN MYO", "CAGLAYAN VOCATIONAL"},
            {33, 'F', "EDEBİYAT FAKÜLTESİ", "FACULTY OF LETTERS"},
            {34, 'F', "FEN FAKÜLTESİ", "FACULTY OF SCIENCE"},
            {40, 'F', "ORMAN FAKÜLTESİ", "FACULTY OF FORESTRY"},
            {41, 'M', "ADALET MYO", "VOCATIONAL SCHOOL OF JUSTICE"},
            {42, 'F', "ESKİ FAKÜLTE", "OLD FACULTY"},
            {43, 'F', "KAYITSIZ FAKÜLTE", "FACULTY WITHOUT DIPLOMA TEXTS"},
            {65, 'E', "SAĞLIK BİLİMLERİ ENSTİTÜSÜ", "INSTITUTE OF HEALTH SCIENCES"},
            {70, 'E', "FEN BİLİMLERİ ENSTİTÜSÜ", "GRADUATE SCHOOL OF NATURAL SCIENCES"},
            {85, 'E', "SOSYAL BİLİMLER ENSTİTÜSÜ", "GRADUATE SCHOOL OF SOCIAL SCIENCES"},
            {95, 'E', "GÜZEL SANATLAR ENSTİTÜSÜ", "GRADUATE SCHOOL OF FINE ARTS"},
            },
            {1, 42, 43});
        f.dept(1, 1, QStringLiteral("TIP"), QStringLiteral("MEDICINE"));
        // Department 7 is reached through the sub-programme number of 20000201001, whose own
        // department is 1. Department 5 of unit 16 below serves 20041601001 in the same way.
        f.dept(2, 7, QStringLiteral("GIDA MÜHENDİSLİĞİ"), QStringLiteral("FOOD ENGINEERING"));
        f.dept(2, 12, QStringLiteral("TARIM MAKİNALARI"), QStringLiteral("AGRICULTURAL MACHINERY"));
        f.dept(3, 8, QStringLiteral("ESKİ YUNAN DİLİ"), QStringLiteral("ANCIENT GREEK"));
        f.dept(10, 3, QStringLiteral("KONAKLAMA"), QStringLiteral("ACCOMMODATION"));
        f.dept(16, 5, QStringLiteral("BİLGİSAYAR"), QStringLiteral("COMPUTING"));
        f.dept(24, 22, QStringLiteral("SAHNE SANATLARI"), QStringLiteral("PERFORMING ARTS"));
        f.dept(33, 8, QStringLiteral("ESKİ YUNAN DİLİ"), QStringLiteral("ANCIENT GREEK"));
        f.dept(85, 4, QStringLiteral("İŞLETME"), QStringLiteral("BUSINESS"));
        f.dept(85, 9, QStringLiteral("KAMU YÖNETİMİ"), QStringLiteral("PUBLIC ADMINISTRATION"));
        f.dept(42, 1, QStringLiteral("ESKİ BÖLÜM"), QStringLiteral("OLD DEPARTMENT"));
        // Unit 43 has a row for department 2 but none for department 1. Graduate 20044301001 is in
        // 4301, so the loop test expects the message about the missing row; a department 1 row
        // here would turn that case into a printed page.
        f.dept(43, 2, QStringLiteral("BÖLÜM 43"), QStringLiteral("DEPARTMENT 43"));
        f.namedDepartment(43, 1, QStringLiteral("4301"), QStringLiteral("BÖLÜM 43"), QStringLiteral("DEPARTMENT 43"));
        // Department 4401 gets a name while unit 44 is left out of the unit list above, so for
        // graduate 20044401001 it is the unit row that is reported missing.
        f.namedDepartment(44, 1, QStringLiteral("4401"), QStringLiteral("BÖLÜM 44"), QStringLiteral("DEPARTMENT 44"));
        f.equivalence(42, 1, QStringLiteral("4001"), after);
        // Titles for department 1 of these units. Several of them also have graduates who expect a
        // blank UNVAN, such as 6, 8 and 11 after the cut-off, and the row's presence shows that
        // the rule left the title out, not a lack of data. Unit 40 must stay off the list, because
        // the equivalence case expects no title from 4001.
        for (int u : {2, 3, 5, 6, 7, 8, 11, 13, 16, 23, 29, 33, 42})
            f.title(u, 1, QStringLiteral("UNVAN %1").arg(u), QStringLiteral("TITLE %1").arg(u));
        // Both graduates of department 12 expect DEGER6 blank although this title exists.
        f.title(2, 12, QStringLiteral("ZİRAAT MÜHENDİSİ"), QStringLiteral("AGRICULTURAL ENGINEER"));
        f.title(3, 8, QStringLiteral("FİLOLOG"), QStringLiteral("PHILOLOGIST"));
        f.title(65, 1, QStringLiteral("UNVAN 65"), QStringLiteral("TITLE 65"));
        // The numbers are unit, department and division. They match the six-digit codes given to
        // f.institute below: 090102 leads to unit 9, department 1, division 2 and so to MATEMATİK
        // EĞİTİMİ.
        f.division(9, 1, 2, QStringLiteral("MATEMATİK EĞİTİMİ"), QStringLiteral("MATHEMATICS EDUCATION"));
        f.division(24, 1, 3, QStringLiteral("PİYANO ANASANAT DALI"), QStringLiteral("PIANO"));
        f.division(24, 22, 1, QStringLiteral("TİYATRO"), QStringLiteral("THEATRE"));
        f.division(65, 1, 1, QStringLiteral("ANATOMİ"), QStringLiteral("ANATOMY"));
        // The name already contains ANABİLİM DALI and BİLİM DALI, and DTEXT is expected to carry
        // it whole, which makes it a long text for the width check in rules as well.
        f.division(85, 4, 1, QStringLiteral("İŞLETME ANABİLİM DALI YÖNETİM VE ORGANİZASYON BİLİM DALI"),
                   QStringLiteral("BUSINESS ADMINISTRATION"));
        f.division(85, 9, 3, QStringLiteral("KAMU YÖNETİMİ"), QStringLiteral("PUBLIC ADMINISTRATION"));
        f.division(95, 1, 1, QStringLiteral("RESİM"), QStringLiteral("PAINTING"));
        for (const Grad &g : graduates)
            f.gradWithDiploma(QString::fromLatin1(g.ogrno), g.meztar, QString::fromLatin1(g.level), g.kaytar, g.okulno);
        // Where a division row matches the code, its name is printed and the words after the code
        // are not: this graduate expects MATEMATİK EĞİTİMİ, not MAT. Unit 70 has no division rows
        // here, and its master's graduate with 700101 FİZİK expects BOLADI=FİZİK.
        f.institute(QStringLiteral("20040901001"), QStringLiteral("090102 MAT"), QString());
        f.institute(QStringLiteral("20042401001"), QStringLiteral("240103"), QString());
        f.institute(QStringLiteral("20042422001"), QStringLiteral("242201"), QString());
        f.institute(QStringLiteral("20046501001"), QStringLiteral("650101"), QString(), QStringLiteral("ANATOMİ YL"),
                    QStringLiteral("ANATOMY MSC"), QStringLiteral("(M.S.)"));
        // The fourth argument is a programme name of its own. The non-thesis graduate prints it,
        // FİZİK TEZSİZ, while 20047001002 has none and prints FİZİK.
        f.institute(QStringLiteral("20047001001"), QStringLiteral("700101 FİZİK"), QStringLiteral("PHYSICS"),
                    QStringLiteral("FİZİK TEZSİZ"));
        f.institute(QStringLiteral("20047001002"), QStringLiteral("700101 FİZİK"), QStringLiteral("PHYSICS"));
        // The doctorates 20046501002 and 20047001003 are deliberately given no such row. The rule
        // table expects blank PROG and ABD for the first and the department name BÖLÜM 70 for the
        // second.
        f.institute(QStringLiteral("20108504001"), QStringLiteral("850401"), QString(), QString(), QString(),
                    QStringLiteral("(M.A.)"));
        f.institute(QStringLiteral("20138504001"), QStringLiteral("850401"), QString());
        f.institute(QStringLiteral("20138509001"), QStringLiteral("850903"), QString());
        f.institute(QStringLiteral("20108504002"), QStringLiteral("850401"), QString());
        f.institute(QStringLiteral("20049501001"), QStringLiteral("950101"), QString());
        // The fixture calls above are not checked one by one, so a failed insert shows up here
        // with its text and not later as a puzzling field mismatch.
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // Anything the lookups remembered before the rows were inserted would be stale, so the
        // caches are emptied after the last insert and before the sources are loaded.
        invalidateLookupCaches(h->ctx);
        // The condition 1 = 1 holds for every row, so one load serves all the graduates, and there
        // are no values to bind.
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
    }
    // Qt Test calls this before each test function and before each data row. Clearing the messages
    // lets the loop test count exactly those of its own row.
    void init()
    {
        if (h)
            h->ui.clear();
    }
    void cleanupTestCase() { h.reset(); }

    // The front pages' deployment names and the fonts of licensed copies come from the
    // settings file; a family the file does not name keeps its stand-in, and the named
    // script face is not slanted a second time.
    void namesAndFontsFromTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ogris.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes are written as UTF-8 escapes, so K\xc3\x96RFEZ is KÖRFEZ and the comparison
        // below proves the file is read as UTF-8. A hex escape swallows every hex digit that
        // follows it, so a name with a letter from A to F or a digit right after an escape needs
        // the literal split there.
        f.write("[documents]\ntownUnit7=GEBZE\ntownUnit30=K\xc3\x96RFEZ\nunit10Locative=TUR\xc4\xb0ZM Y\xc3\x9cKSEKOKULUNDA\n"
                "unit10English=SCHOOL OF TOURISM\nunit10FieldEnglish=TOURISM\n[fonts]\nMonotypeCorsiva=DejaVu Serif\n");
        // Closing flushes the buffered text; Settings::load opens the file by its path and would
        // otherwise find it incomplete.
        f.close();
        // Within this function the name hides the date constant before.
        const QByteArray before = qgetenv("OGRIS_SETTINGS");
        qputenv("OGRIS_SETTINGS", ini.toLocal8Bit());
        const Settings s = Settings::load();
        qputenv("OGRIS_SETTINGS", before);
        const FrontNames n = FrontNames::from(s);
        QCOMPARE(n.towns.value(7), QStringLiteral("GEBZE"));
        QCOMPARE(n.towns.value(30), QStringLiteral("KÖRFEZ"));
        // Unit 16 is not in the file, so the lookup gives an empty string and no invented town.
        QCOMPARE(n.towns.value(16), QString());
        QCOMPARE(n.unit10Locative, QStringLiteral("TURİZM YÜKSEKOKULUNDA"));
        QCOMPARE(n.unit10English, QStringLiteral("SCHOOL OF TOURISM"));
        QCOMPARE(n.unit10Field, QStringLiteral("TOURISM"));

        // The fonts are a process-wide setting. All three results are taken first and the setting
        // is cleared before any comparison, because a failing QCOMPARE leaves the function at once
        // and would leave DejaVu Serif in force for the pdf test, which looks for TeX Gyre Chorus.
        report::setDeploymentFonts(s.fonts);
        const QString corsiva = report::installedFamily(QStringLiteral("Monotype Corsiva"));
        const QString bookman = report::installedFamily(QStringLiteral("Bookman Old Style"));
        const bool slanted = report::qfont(report::Font(QStringLiteral("Monotype Corsiva"), 12)).italic();
        report::setDeploymentFonts({});
        QCOMPARE(corsiva, QStringLiteral("DejaVu Serif"));
        QCOMPARE(bookman, QStringLiteral("TeX Gyre Bonum"));
        QVERIFY(!slanted);
        QCOMPARE(report::installedFamily(QStringLiteral("Monotype Corsiva")), QStringLiteral("TeX Gyre Chorus"));
    }

    // One graduate per rule and variant: the layout, whether grade and back page follow,
    // and the fields that tell the variant apart ("FIELD=value", compared without the
    // blanks around; "FIELD=" a blank field).
    void rules_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<bool>("associate");
        QTest::addColumn<bool>("bachelor");
        QTest::addColumn<FrontLayout>("layout");
        QTest::addColumn<QStringList>("fields");
        // The boxes come last with defaults because few rows tick them. An empty field list still
        // checks the layout, the grade and back page flag, the name and the field widths.
        auto row = [](const char *name, const char *ogrno, L layout, QStringList fields, bool associate = false,
                      bool bachelor = false) {
            // The values must be streamed in the order of the addColumn calls, which differs from
            // the order of the lambda's parameters.
            QTest::newRow(name) << QString::fromLatin1(ogrno) << associate << bachelor << layout << fields;
        };
        row("medicine 12/09/2005", "20000101001", L::Medical,
            {"ALAN3=GEREKLİ ALTI YILLIK TEORİK VE PRATİK", "ALAN33=IN FACULTY OF MEDICINE", "ALAN4=TIP DOKTORU",
             "INGTARIH=September 12, 2005", "MEZTAR1=12.09.2005"});
        row("medicine 13/09/2005", "20000101002", L::MedicalDoctorate,
            {"ALAN3=GEREKLİ ALTI YILLIK KURAMSAL - UYGULAMALI", "ALAN33=IN THE FACULTY OF MEDICINE"});
        row("medicine, associate", "20000101002", L::MedicalAssociate, {}, true);
        row("medicine, bachelor", "20000101002", L::MedicalBachelor, {}, false, true);
        // With both boxes ticked the bachelor box wins over the associate one.
        row("medicine, both boxes", "20000101002", L::MedicalBachelor, {}, true, true);
        row("agriculture 2000, food programme", "20000201001", L::Agriculture,
            {"BOLADI1=GIDA MÜHENDİSLİĞİ", "INGBOLADI1=FOOD ENGINEERING", "DEGER6=", "ZIRPROG=PROGRAMINDA",
             "DEGER7=REQUIREMENTS OF THE PROGRAM OF", "UNVAN=", "U1="});
        row("agriculture 1995", "19950201002", L::Agriculture,
            {"ZIRPROG=BÖLÜMÜNDE", "DEGER7=REQUIREMENTS OF THE DEPARTMENT OF", "DEGER6=TITLE 2", "UNVAN=UNVAN 2",
             "U1=UNVANINI", "U2=VE", "BIRADI=ZİRAAT FAKÜLTESİ"});
        row("agriculture 2000, department 12", "20000212001", L::Agriculture,
            {"ZIRPROG=PROGRAMINDA", "DEGER7=REQUIREMENTS OF THE DEPARTMENT OF", "DEGER6=", "BOLADI1="});
        // Differs from the row above in the entry year alone, 1998 against 2000, with the same
        // department and graduation date; DEGER7 changes from DEPARTMENT to PROGRAM.
        row("agriculture 1998, department 12", "19980212001", L::Agriculture,
            {"ZIRPROG=PROGRAMINDA", "DEGER7=REQUIREMENTS OF THE PROGRAM OF", "DEGER6="});
        row("arts and sciences, department 8", "20040308001", L::Science,
            {"INGBOLADI2=CHAIRE OF ANCIENT GREEK PHILOLOGY", "DEGER6=PHILOLOGIST", "DEGER3=ARTS AND SCIENSES", "UNVAN=",
             "BIRADI=FEN EDEBİYAT FAKÜLTESİ"});
        row("arts and sciences before the cut-off", "20040301001", L::Science,
            {"UNVAN=UNVAN 3", "U1=UNVANINI", "DEGER6=DEPARTMENT 3", "INGBOLADI2="});
        row("economics", "20040401001", L::ProgrammeTitle,
            {"UNVAN=BÖLÜM 4", "S1=PROGRAMININ GEREKLERİNİ BAŞARI İLE TAMAMLAYARAK", "S2=THE TITLE OF",
             "BIRADI=İKTİSADİ VE İDARİ BİLİMLER FAKÜLTESİ"});
        // Unit 5 before the cut-off shares the Medical layout with unit 1 but leaves ALAN4 blank,
        // where medicine prints TIP DOKTORU.
        row("veterinary before", "20000501001", L::Medical,
            {"ALAN1=KARADERE VETERİNER FAKÜLTESİ", "ALAN33=IN KARADERE VETERINARY FACULTY", "ALAN4="});
        row("veterinary after", "20040501001", L::Veterinary, {"ALAN11=KARADERE VETERINARY FACULTY"});
        row("health school before", "20000601001", L::School,
            {"BIRADI=BELORAN SAĞLIK YÜKSEKOKULU", "DEGER2=SCIENCES IN THE BELORAN HEALTH", "DEGER6=TITLE 6", "U1=UNVANINI"});
        row("health school after", "20040601001", L::School, {"DEGER5=BACHELOR", "DEGER6=", "UNVAN=", "U1="});
        row("campus health school", "20040701001", L::School, {"BIRADI=YAYLA SAĞLIK YÜKSEKOKULU", "DEGER2="});
        row("engineering before", "20040801001", L::Department, {"DEGER6=DEPARTMENT 8", "UNVAN=UNVAN 8", "DEKANMUDUR=DEKAN"});
        row("engineering after", "20040801002", L::Department, {"DEGER6=", "UNVAN="});
        row("engineering, associate", "20040801002", L::Associate,
            {"BIRADI=MÜHENDİSLİK FAKÜLTESİNİN", "INGBIRADI=AT FACULTY OF ENGINEERING", "DEKANMUDUR=DEKAN",
             "DEKAN1MUDUR1=DEAN"},
            true);
        row("education", "20040901001", L::Education,
            {"BOLADI=BÖLÜM 9 LİSANS PROGRAMINDA", "BOLPROG=MATEMATİK EĞİTİMİ", "INGPROG=MATHEMATICS EDUCATION"});
        row("education, associate", "20040901001", L::Associate,
            {"BIRADI=EĞİTİM FAKÜLTESİNİN", "BOLADI=İLKÖĞRETİM", "DEKANMUDUR=DEKAN"}, true);
        row("tourism department 1", "20041001001", L::School,
            {"BIRADI=TURİZM YÜKSEKOKULUNDA", "BOLADI=", "DEGER6=", "DEGER5=BACHELOR OF ARTS"});
        row("tourism department 3", "20041003001", L::School,
            {"BIRADI=TURİZM YÜKSEKOKULU", "DEGER11=SCHOOL OF TOURISM", "BOLPROG=BÖLÜMÜNDE"});
        // Compare with the engineering associate: there the unit takes the ending of FAKÜLTESİNİN
        // and the dean signs, here it is YÜKSEKOKULUNUN and the director of the school.
        row("tourism school, associate", "20041003001", L::Associate,
            {"BIRADI=TURİZM YÜKSEKOKULUNUN", "DEKANMUDUR=YÜKSEKOKUL MÜDÜRÜ", "DEKAN1MUDUR1=DIRECTOR OF THE SCHOOL"}, true);
        row("technical vocational", "20041101001", L::School, {"DEGER7=", "DEGER2=PROGRAMME", "UNVAN="});
        row("vocational school, associate box has no effect", "20041101001", L::School, {"DEKANMUDUR=DEKAN"}, true);
        row("social vocational", "20041201001", L::School, {"BIRADI=SOSYAL BİLİMLER MESLEK YÜKSEKOKULU", "UNVAN="});
        // Graduation falls on the cut-off day itself and unit 13 has a title row, so the blank
        // UNVAN shows that this day follows the newer rule.
        row("health services on 13/09/2005", "20041301001", L::School, {"UNVAN=", "U1=", "U2="});
        row("health services in the city", "20041401001", L::School,
            {"BIRADI=BELORAN SAĞLIK HİZMETLERİ MESLEK YÜKSEKOKULU", "DEGER6=TWO YEAR HIGHER EDUCATION DIPLOMA"});
        row("sports school", "20041501001", L::Department,
            {"DEKANMUDUR=YÜKSEKOKUL MÜDÜRÜ", "DEKAN1MUDUR1=DIRECTOR OF THE SCHOOL", "DEGER5=BACHELOR OF SCIENCE."});
        row("campus vocational, sub-programme", "20041601001", L::School,
            {"BOLADI1=(BİLGİSAYAR)", "INGBOLADI1=(COMPUTING)", "DEGER3=IN ILICA VOCATIONAL SCHOOL OF",
             "BIRADI=ILICA MESLEK YÜKSEKOKULU"});
        row("other campus vocational", "20041701001", L::School, {"DEGER11=", "BIRADI=KÖPRÜ MESLEK YÜKSEKOKULU"});
        row("fine arts", "20041801001", L::FineArtsFaculty, {"DEGER4=FINE ARTS", "BIRADI=GÜZEL SANATLAR FAKÜLTESİ"});
        row("law", "20041901001", L::Law, {"DEKMUD=Prof. Dr. Dekan 19", "REKTOR=Prof. Dr. Rektör Adı"});
        row("communication", "20042001001", L::FineArtsFaculty, {"DEGER3=COMMUNICATION", "DEGER6=DEPARTMENT 20"});
        row("fisheries", "20042101001", L::Faculty, {"DEGER11=FACULTY OF FISHERIES", "BIRADI=SU ÜRÜNLERİ FAKÜLTESİ"});
        row("campus vocational 23 before", "20042301001", L::School,
            {"DEGER5=TITLE 23", "DEGER6=PRE-BACHELOR", "UNVAN=UNVAN 23", "BIRADI=SAHİL MESLEK YÜKSEKOKULU"});
        row("conservatory", "20042401001", L::Conservatory,
            {"BOLPROG=PİYANO ANASANAT DALINDA", "DEGER6=PIANO--", "DEGER5=BACHELOR OF DEPARTMENT 24 IN", "DEKANMUDUR=MÜDÜR",
             "BIRADI=BELORAN DEVLET KONSERVATUVARI", "BOLADI=BÖLÜM 24 BÖLÜMÜ", "DEGER2=AT BELORAN STATE CONSERVATORY"});
        row("conservatory, department 22", "20042422001", L::Conservatory,
            {"DEGER5=BACHELOR OF PERFORMING ARTS", "DEGER6=IN THEATRE"});
        row("vocational 25", "20042501001", L::School, {"DEGER3=IN VOCATIONAL SCHOOL OF", "BIRADI=MESLEK YÜKSEKOKULU"});
        row("vocational 26", "20042601001", L::School,
            {"DEGER11=HAVING SUCCESFULLY COMPLETED ALL", "DEGER3=IN THE VOCATIONAL SCHOOL 2 OF"});
        row("vocational 27 on 28/04/2010", "20042701001", L::School, {"BIRADI=OVA MESLEK YÜKSEKOKULU"});
        // One day after the graduate above, and the school carries its longer name: 28/04/2010 is
        // the last day of the old one.
        row("vocational 27 on 29/04/2010", "20042701002", L::School,
            {"BIRADI=OVA TİCARET VE SANAYİ ODASI MESLEK YÜKSEKOKULU", "DEGER3=IN OVA CHAMBER OF COMMERCE AND"});
        row("vocational 28", "20042801001", L::School, {"DEGER5=", "DEGER6=TWO YEAR HIGHER EDUCATION DIPLOMA"});
        row("business faculty", "20042901001", L::FacultyDean,
            {"DEGER11=DERE FACULTY OF BUSINESS", "DEGER6=TITLE 29", "BIRADI=DERE İŞLETME FAKÜLTESİ", "OGRDER=", "U1="});
        row("campus vocational 30", "20043001001", L::School, {"DEGER4=CAGLAYAN", "BIRADI=ÇAĞLAYAN MESLEK YÜKSEKOKULU"});
        row("letters, department 8", "20043308001", L::Science,
            {"DEGER3=SCIENCE", "BIRADI=EDEBİYAT FAKÜLTESİ", "INGBOLADI2=CHAIRE OF ANCIENT GREEK PHILOLOGY", "DEGER6=",
             "UNVAN="});
        row("science faculty", "20043401001", L::Science, {"BIRADI=FEN FAKÜLTESİ"});
        row("health institute, master's", "20046501001", L::HealthInstitute,
            {"PROG=ANATOMİ YL", "INGPROG=ANATOMY MSC", "ABD=ANATOMİ", "INGABD=ANATOMY", "DEGER5=MASTER OF SCIENCE",
             "OGRDER=YÜKSEK LİSANS", "UNVAN=", "DEGER6=", "U1="});
        row("health institute, doctorate without its row", "20046501002", L::HealthInstitute,
            {"PROG=", "ABD=", "DEGER5=DOCTOR OF PHILOSOPHY", "OGRDER=DOKTORA", "DEGER6=TITLE 65", "U1=UNVANINI",
             "DEGER10=DOKTORA PROGRAMINDA"});
        row("health institute, associate box has no effect", "20046501001", L::HealthInstitute, {}, true);
        row("natural institute, non-thesis", "20047001001", L::NonThesisInstitute,
            {"BOLADI=FİZİK TEZSİZ", "DEGER5=PHYSICS", "DEGER3=NATURAL AND APPLIED SCIENCES"});
        row("natural institute, master's", "20047001002", L::NaturalInstitute,
            {"BOLADI=FİZİK", "INGBOLADI=PHYSICS", "UNVAN=YÜKSEK LİSANS PROGRAMINDA", "OGRDER=YÜKSEK LİSANS DİPLOMASI"});
        row("natural institute, doctorate without its row", "20047001003", L::NaturalInstitute,
            {"BOLADI=BÖLÜM 70", "UNVAN=DOKTORA PROGRAMINDA", "DEGER5=DOCTOR OF PHILOSOPHY"});
        row("social institute, registered 05/02/2013", "20108504001", L::SocialInstitute,
            {"DERECE1=YÜKSEK LİSANS DİPLOMASI", "DEGER5=MASTER",
             "DTEXT=İŞLETME ANABİLİM DALI YÖNETİM VE ORGANİZASYON BİLİM DALI", "UNVAN=", "UNVANN=",
             "INGBIRADI=INSTITUTE OF SOCIAL SCIENCES"});
        // Registration one day later than the row above adds TEZLİ to the diploma name, while the
        // graduation date, level and division code stay the same.
        row("social institute, registered 06/02/2013", "20138504001", L::SocialInstitute,
            {"DERECE1=TEZLİ YÜKSEK LİSANS DİPLOMASI", "DEGER10=TEZLİ YÜKSEK LİSANS PROGRAMINDA", "DEGER5=MASTER"});
        row("social institute, executive non-thesis", "20138509001", L::SocialInstitute,
            {"DERECE1=TEZSİZ YÜKSEK LİSANS DİPLOMASI", "DEGER5=EXECUTIVE MASTER OF", "SYAZ=HAS BEEN AWARDED THE DEGREE OF",
             "INGPROG=", "DEGER10=TEZSİZ YÜKSEK LİSANS PROGRAMINDA"});
        row("social institute, doctorate before the cut-off", "20108504002", L::SocialInstitute,
            {"UNVAN=BİLİM DOKTORU", "UNVANN=UNVANINI", "DEGER5=DOCTOR", "DERECE1=DOKTORA DİPLOMASI", "INGBIRADI=",
             "INGPROG=BUSINESS ADMINISTRATION", "SAGALT=WITH ALL THE PRIVILEGES CONNECTED THEREUNTO."});
        row("fine arts institute, doctorate", "20049501001", L::FineArtsInstitute,
            {"BOLADI=RESİM", "INGBOLADI=PAINTING", "OGRDER=SANATTA YETERLİK", "DEGER5=DOCTOR OF ARTS"});
        // Units 40 and 41 stand for those without a rule of their own: the faculty falls to the
        // Science layout, the vocational school to School.
        row("default faculty", "20044001001", L::Science,
            {"DEGER2=FACULTY OF FORESTRY", "DEGER6=DEPARTMENT 40", "BIRADI=ORMAN FAKÜLTESİ", "BOLPROG=BÖLÜMÜNDE"});
        row("default faculty, associate", "20044001001", L::Associate, {"BIRADI=ORMAN FAKÜLTESİNİN"}, true);
        row("default other school", "20044101001", L::School,
            {"DEGER2=VOCATIONAL SCHOOL OF JUSTICE", "BOLPROG=PROGRAMINDA", "DEGER11=HAVING SATISFACTORILY COMPLETED ALL"});
        // The equivalence from its start date on: the equivalent department's texts and rule,
        // but not its title (4001 has none) and not the graduate's own number.
        row("equivalence from its start date", "20044201001", L::Science,
            {"BIRADI=ORMAN FAKÜLTESİ", "BOLADI=BÖLÜM 40", "UNVAN=", "U1="});
        // The graduation date is 29/06/2008, so the graduate keeps unit 42's own texts and, unlike
        // the row above, its title.
        row("equivalence the day before", "20044201002", L::Science,
            {"BIRADI=ESKİ FAKÜLTE", "BOLADI=ESKİ BÖLÜM", "UNVAN=UNVAN 42", "U1=UNVANINI"});
    }
    // Calls ONSAYFA directly, without the print loop, so a wrong text is traced to the field that
    // holds it and no grade has to be decided.
    void rules()
    {
        QFETCH(QString, ogrno);
        QFETCH(bool, associate);
        QFETCH(bool, bachelor);
        QFETCH(FrontLayout, layout);
        QFETCH(QStringList, fields);
        const FrontPage p = ONSAYFA(h->ctx, graduate(ogrno), sources, options(associate, bachelor));
        // Checked first, because a refused page would make the field comparisons below fail for a
        // reason they do not show.
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        // The names are compared so that a failure prints the two layouts as words.
        QCOMPARE(layoutName(p.layout), layoutName(layout));
        QCOMPARE(p.ogrno, ogrno);
        // Only the two special medical forms stand alone; under any other layout the grade and the
        // back page must follow.
        QCOMPARE(p.gradeAndBack, layout != L::MedicalAssociate && layout != L::MedicalBachelor);
        for (const QString &f : fields) {
            // The name ends at the first equals sign. The expected string is then rebuilt from the
            // page, so DEGER6= passes only if that field is blank, and a failure message shows the
            // field's name along with its value.
            const QString name = f.section(QLatin1Char('='), 0, 0);
            QCOMPARE(name + QLatin1Char('=') + p.field(name).trimmed(), f);
        }
        QCOMPARE(p.field(QStringLiteral("AD1")), QStringLiteral("Işıl Çağlar"));
        // Every field within its width.
        for (auto it = p.fields.constBegin(); it != p.fields.constEnd(); ++it)
            QVERIFY2(it.value().size() <= frontFieldWidth(it.key()), qPrintable(it.key()));
    }

    // A graduate after one with a title row: nothing of the earlier page is carried over.
    void nothingCarried()
    {
        const FrontPage first = ONSAYFA(h->ctx, graduate(QStringLiteral("20040801001")), sources, options());
        // Makes sure the first page really filled the title fields; otherwise the blanks on the
        // second page would prove nothing.
        QCOMPARE(first.field(QStringLiteral("U1")), QStringLiteral("UNVANINI"));
        const FrontPage next = ONSAYFA(h->ctx, graduate(QStringLiteral("20041801001")), sources, options());
        for (const char *f : {"UNVAN", "U1", "U2", "DEGER6", "INGBOLADI2", "ILKOGR", "DEGER13", "ZIRPROG"})
            QVERIFY2(next.field(QString::fromLatin1(f)).trimmed().isEmpty(), f);
        // The day keeps its leading zero, so 5 September is printed as September 05.
        QCOMPARE(englishDate(QDate(2005, 9, 5)), QStringLiteral("September 05, 2005"));
        QCOMPARE(withoutTurkishLetters(QStringLiteral("ÇAĞLAYAN İĞDE ŞÖĞÜT")), QStringLiteral("CAGLAYAN IGDE SOGUT"));
    }

    // The print loop: the whole diploma (front, grade, back) or, for the special medical
    // diplomas, the front page alone; a graduate without unit or diploma-department row gets
    // a message and no page.
    void loop_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<bool>("associate");
        QTest::addColumn<QStringList>("structures");
        QTest::addColumn<QString>("message");
        // The two entries are the structures of the front page and the back page, in that order;
        // the grade adds no page of its own. Here both happen to be DOKUM5.
        QTest::newRow("department layout and back page") << "20040801001" << false << QStringList{"DOKUM5", "DOKUM5"} << "";
        QTest::newRow("law and back page") << "20041901001" << false << QStringList{"DOKUM4", "DOKUM5"} << "";
        QTest::newRow("medical layout of unit 5 and back page") << "20000501001" << false << QStringList{"DOKUM", "DOKUM5"} << "";
        // A grade that cannot be decided (no course rows): no page at all.
        QTest::newRow("undecided grade") << "20040801002" << false << QStringList{}
                                         << undecidedGradeText(QStringLiteral("20040801002"), QString());
        // The same graduate as in the medical rules, with the associate box ticked: a single page
        // and no message.
        QTest::newRow("medical associate alone") << "20000101002" << true << QStringList{"DOKUM4"} << "";
        QTest::newRow("no diploma-department row")
            << "20044301001" << false << QStringList{} << missingRowText(QStringLiteral("20044301001"), QStringLiteral("DİPLOMA BÖLÜM KAYDI (4301)"));
        QTest::newRow("no unit row") << "20044401001" << false << QStringList{}
                                     << missingRowText(QStringLiteral("20044401001"), QStringLiteral("BİRİM KAYDI (44)"));
    }
    void loop()
    {
        QFETCH(QString, ogrno);
        QFETCH(bool, associate);
        QFETCH(QStringList, structures);
        QFETCH(QString, message);
        db::Status st;
        const report::Document doc = run(number(ogrno), options(associate), &st);
        // A graduate who gets no page is not an error of the loop: the status stays good, and the
        // reason appears only among the messages.
        QVERIFY2(st.ok(), qPrintable(st.text));
        QStringList seen;
        for (const report::Page &p : doc.pages) {
            seen << p.structure;
            QCOMPARE(p.subject, ogrno);
        }
        QCOMPARE(seen, structures);
        const QStringList said = h->ui.texts();
        QCOMPARE(said.size(), message.isEmpty() ? 0 : 1);
        // Only the beginning is compared, since the message shown may go on after the expected
        // text.
        if (!message.isEmpty())
            QVERIFY2(said.first().startsWith(message), qPrintable(said.first()));
        // The second page must carry this graduate's serial number, S and the last five digits:
        // 20040801001 gives S01001.
        if (structures.size() == 2)
            QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:SERINO")), QStringList{QStringLiteral("S") + ogrno.right(5)});
    }

    // Every layout printed and read back: the page's texts in the order the layout declares
    // them, no text cut, a blank field an empty line in its place.
    void readBack()
    {
        QSet<FrontLayout> seen;
        // Tries each graduate without a box, with the associate box and with the bachelor box,
        // since the two special medical layouts are reached only through a box.
        for (const Grad &g : graduates)
            for (int box : {0, 1, 2}) {
                const FrontPage p =
                    ONSAYFA(h->ctx, graduate(QString::fromLatin1(g.ogrno)), sources, options(box == 1, box == 2));
                // The graduates with missing rows are refused and have nothing to print. For the
                // rest the first one to reach a layout stands for it, so each layout is printed
                // once.
                if (!p.refusal.isEmpty() || seen.contains(p.layout))
                    continue;
                seen.insert(p.layout);
                report::Builder out(diplomaPaper());
                printFrontPage(out, p, QImage());
                const report::Document doc = out.finish();
                QCOMPARE(doc.pageCount(), 1);
                QCOMPARE(doc.pages[0].structure, structureOf(p.layout));
                QStringList expected;
                for (const FrontLine &l : frontLines(p))
                    expected << l.text;
                // A wrapped text comes back with line breaks in it, while the declared line has
                // none, so the breaks become blanks before the lists are compared. The comparison
                // covers order and number as well, and a dropped blank line would show.
                QStringList printed = doc.pages[0].texts();
                for (QString &t : printed)
                    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                QCOMPARE(printed, expected);
            }
        // Every declared layout must have been reached, so a new layout needs a graduate in the
        // table before this passes.
        QCOMPARE(seen.size(), frontLayouts().size());
    }

    // A PDF of a few layouts: the Turkish capitals come back from pdftotext, the substitute
    // faces are embedded.
    void pdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        // The poppler tools are optional on a build machine; without either of them the test is
        // skipped, not failed.
        if (pdftotext.isEmpty() || pdffonts.isEmpty())
            QSKIP("poppler-utils are not installed");
        report::Builder out(diplomaPaper());
        // A campus vocational school, a social institute master's and a veterinary graduate; the
        // texts searched for below come from these three pages.
        for (const char *n : {"20041601001", "20108504001", "20040501001"})
            printFrontPage(out, ONSAYFA(h->ctx, graduate(QString::fromLatin1(n)), sources, options()), QImage());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("front.pdf"));
        QVERIFY(out.finish().writePdf(file));
        QProcess text;
        // The final dash sends the text to standard output, and the encoding is fixed to UTF-8
        // because the result is decoded as UTF-8 below; otherwise letters such as İ and Ş could be
        // lost on the way.
        text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        // Also false when the program could not be started or ran past the default time limit, so
        // an empty output is not mistaken for a missing text.
        QVERIFY(text.waitForFinished());
        const QString all = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *t : {"ILICA MESLEK YÜKSEKOKULU", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "Işıl Çağlar",
                              "YÜKSEK LİSANS DİPLOMASI", "KARADERE VETERİNER FAKÜLTESİNDE"})
            QVERIFY2(all.contains(QString::fromUtf8(t)), t);
        QProcess fonts;
        fonts.start(pdffonts, {file});
        QVERIFY(fonts.waitForFinished());
        const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
        // pdffonts lists PostScript names, which have no blanks and may carry a subset prefix, so
        // the family is searched for inside the list. It also depends on the deployment fonts
        // having been cleared by the settings test.
        QVERIFY2(list.contains(QStringLiteral("TeXGyreChorus")), qPrintable(list));
        QVERIFY2(list.contains(QStringLiteral("TeXGyreBonum")), qPrintable(list));
    }
};

// Supplies main with an application object. The class is declared in this source file, so the moc
// output has to be included at its end for the signal and slot tables to be compiled.
QTEST_MAIN(TestFrontPage)
#include "test_frontpage.moc"
