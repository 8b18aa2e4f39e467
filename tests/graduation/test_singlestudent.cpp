// The single-student diploma: the older design's rule table, one graduate per unit rule
// with the texts read as data; the window's title cut-off date moving the title lines; the
// heading and the three signatures; the run by number (its checks, the unit rule, a grade
// that cannot be decided, the back page); the preview's size after two runs; the frame's
// item reached by status "00" only.

#include "frontfixture.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/frontpage.h"
#include "graduation/graduation.h"
#include "graduation/mezisl.h"
#include "graduation/odipdok.h"
#include "lookups.h"
#include "menutable.h"
#include "procedures.h"
#include "report/reportwindow.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using fronttest::FrontFixture;
using L = FrontLayout;

// Makes the enum storable in a QVariant, which the layout column of rules_data and the QFETCH in
// rules need. The macro has to stand outside every namespace, so it comes before the anonymous
// one.
Q_DECLARE_METATYPE(ogris::graduation::FrontLayout)

namespace {

// Graduation dates around the change of wording: 30/06/2005 falls before it, 13/09/2005 is the
// boundary day itself, and 30/06/2008 falls after it but before the later cut-off of 31/12/2010
// that cutOffMovesTitles passes.
const QDate before(2005, 6, 30), cut(2005, 9, 13), after(2008, 6, 30);

// One graduate stored with a diploma. The number is read by position: 20000201001 is entry year
// 2000, unit 02, department 01, serial 001, so the number alone decides which unit rule applies.
struct Grad {
    const char *ogrno;
    QDate meztar;
    // Left empty for faculties and schools. "Y" and "D" mark the master's and doctorate graduates
    // of the institutes. The default initialisers here and on okulno let most rows of the table
    // give a number and a date alone.
    const char *level = "";
    // A second department within the same unit, 0 for none. The 7 of 20000201001 points at unit 2,
    // department 7, the food engineering row added in initTestCase.
    int okulno = 0;
};
// Numbers are chosen by unit rule, and rules_data refers back to them. A row there whose number is
// missing from this table has no graduate to load, so the two lists have to be changed together.
const Grad graduates[] = {
    {"20000101001", after},      {"20000201001", after, "", 7}, {"20000201002", before},    {"20040301001", after},
    {"20040403001", after},      {"20040501001", after},        {"20040601001", after},     {"20040801001", after},
    {"20041001001", after},      {"19801201001", before},       {"20041301001", cut},       {"20041601001", after},
    {"20041806001", after},      {"20042001001", after},        {"20042101001", after},     {"20042301001", before},
    {"20046501001", before, "Y"}, {"20047201001", after, "D"},  {"20048501001", after, "Y"}, {"20048501002", after, "Y"},
    {"20044001001", after},      {"20044101001", after},
};

} // namespace

// The database is filled once in initTestCase and then shared by the slots, which read it through
// one context. Page rules are tested directly through ONSAYFA, the checks and the back page
// through singleStudentRun, and the window through ODIPDOK. A slot that changes the context, such
// as the user's unit, has to put it back for the slots after it.
class TestSingleStudent : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Loaded once, after the last fixture row is written, and handed to the ONSAYFA calls of rules
    // and cutOffMovesTitles. singleStudentRun does not take it.
    FrontPageSources sources;

    db::Record graduate(const QString &ogrno) { return FrontFixture::graduate(*h->db, ogrno); }
    // The settings a single-student page needs, with invented names so that expected texts can be
    // traced to them. With associate set, the same graduate gets the two-year diploma: 20040301001
    // is laid out as Science without it and as AssociateScience with it. A test that moves the
    // cut-off passes its own date.
    static FrontOptions options(bool associate = false, const QDate &cutOff = singleStudentCutOff())
    {
        FrontOptions o;
        o.family = FrontFamily::SingleStudent;
        o.associate = associate;
        o.cutOff = cutOff;
        o.names.universityCity = QStringLiteral("BELORAN");
        o.names.universityName = QStringLiteral("BELORAN ÜNİVERSİTESİ");
        o.names.universityNameEnglish = QStringLiteral("BELORAN UNIVERSITY");
        o.names.rectorName = QStringLiteral("Prof. Dr. Rektör Adı");
        // Appears in the veterinary page, whose ALAN1 is expected as "KARADERE VETERİNER
        // FAKÜLTESİ".
        o.names.campusCity5 = QStringLiteral("KARADERE");
        // Keyed by unit number. Unit 23 takes its place name from here, which gives "SAHİL MESLEK
        // YÜKSEKOKULU" in BIRADI although the unit row itself reads "SAHİL MYO".
        o.names.towns = {{23, QStringLiteral("SAHİL")}};
        // The associate diploma of unit 10 prints this in BIRADI and the English form below in
        // INGBOLADI, in place of the names in the unit's row.
        o.names.unit10Locative = QStringLiteral("TURİZM YÜKSEKOKULUNDA");
        o.names.unit10English = QStringLiteral("SCHOOL OF TOURISM");
        o.names.unit10FieldTurkish = QStringLiteral("TURİZM İŞLETMECİLİĞİ VE OTELCİLİK");
        return o;
    }
    // The printed lines in page order, trimmed at both ends. Order matters to the heading check,
    // which compares the first six. The other checks use contains on the list, which matches a
    // whole line and not a part of one.
    QStringList texts(const FrontPage &p)
    {
        QStringList out;
        for (const FrontLine &l : frontLines(p))
            out << l.text.trimmed();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<FrontLayout>();
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        FrontFixture f(*h->db);
        f.chart();
        // The letter is the unit type: F faculty, Y school, M vocational school, E institute.
        // Units 40 and 41 have no rule of their own and stand for the default faculty and the
        // default school.
        f.units({
            {1, 'F', "TIP FAKÜLTESİ", "FACULTY OF MEDICINE"}, {2, 'F', "ZİRAAT FAKÜLTESİ", "AGRICULTURE"},
            {3, 'F', "FEN EDEBİYAT FAKÜLTESİ", "ARTS AND SCIENCES"}, {4, 'F', "İİBF", "ECONOMICS"},
            {5, 'F', "VETERİNER FAKÜLTESİ", "VETERINARY"},     {6, 'Y', "SAĞLIK YÜKSEKOKULU", "HEALTH"},
            {8, 'F', "MÜHENDİSLİK FAKÜLTESİ", "ENGINEERING"},  {10, 'Y', "TURİZM YÜKSEKOKULU", "TOURISM"},
            {12, 'M', "SOSYAL BİLİMLER MYO", "SOCIAL"},        {13, 'M', "SAĞLIK HİZMETLERİ MYO", "HEALTH SERVICES"},
            {16, 'M', "ILICA MYO", "ILICA"},                   {18, 'F', "GÜZEL SANATLAR FAKÜLTESİ", "FINE ARTS"},
            {20, 'F', "İLETİŞİM FAKÜLTESİ", "COMMUNICATION"},   {21, 'F', "SU ÜRÜNLERİ FAKÜLTESİ", "FISHERIES"},
            {23, 'M', "SAHİL MYO", "SAHIL VOCATIONAL SCHOOL"},  {40, 'F', "ORMAN FAKÜLTESİ", "FORESTRY"},
            {41, 'M', "ADALET MYO", "JUSTICE"},                {65, 'E', "SAĞLIK BİLİMLERİ ENSTİTÜSÜ", "HEALTH INSTITUTE"},
            {72, 'E', "FEN BİLİMLERİ ENSTİTÜSÜ", "NATURAL"},    {85, 'E', "SOSYAL BİLİMLER ENSTİTÜSÜ", "SOCIAL"},
        });
        f.dept(2, 7, QStringLiteral("GIDA MÜHENDİSLİĞİ"), QStringLiteral("FOOD ENGINEERING"));
        f.dept(4, 3, QStringLiteral("İKTİSAT"), QStringLiteral("ECONOMICS"));
        // The name here differs from what the page is to print: row "fine arts, department 6"
        // expects "INTERIOR ARCHITECTURE" and "İÇ MİMARİ ANASANAT DALINDA", so those words have to
        // come from the rule and not from this department row.
        f.dept(18, 6, QStringLiteral("İÇ MİMARLIK"), QStringLiteral("INTERIOR"));
        // Gives each department a head named after its unit, so that "Prof. Dr. Başkan 8" on a
        // page shows which unit's row was read. There is no WHERE, so it has to run after the
        // departments are added and before the next line, whose single name it would otherwise
        // overwrite.
        f.exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLBSK = 'Prof. Dr. Başkan ' || CAST(BIRKOD AS VARCHAR(4))"), {});
        f.exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLBSK = 'Doç. Dr. Gıda Başkanı' WHERE BIRKOD = 2 AND BOLKOD = 7"), {});
        // Title rows exist for these units alone. Unit 8 is left out on purpose for
        // cutOffMovesTitles, where a page without a title follows one that has it.
        for (int u : {2, 3, 12, 13, 16, 23})
            f.title(u, 1, QStringLiteral("UNVAN %1").arg(u), QStringLiteral("TITLE %1").arg(u));
        f.division(65, 1, 1, QStringLiteral("ANATOMİ"), QStringLiteral("ANATOMY"));
        // The institutes' head comes from the division and not from the department. The health
        // institute row expects this name in BOLBSK, where a faculty has "Prof. Dr. Başkan" and
        // its unit.
        f.exec(QStringLiteral("UPDATE ogr.ABD1 SET ABDBSK = 'Prof. Dr. Anatomi Başkanı'"), {});
        for (const Grad &g : graduates)
            f.gradWithDiploma(QString::fromLatin1(g.ogrno), g.meztar, QString::fromLatin1(g.level), {}, g.okulno);
        f.institute(QStringLiteral("20046501001"), QStringLiteral("650101 ANATOMİ"), QStringLiteral("ANATOMY"),
                    QStringLiteral("ANATOMİ YL"), QStringLiteral("ANATOMY MSC"), QStringLiteral("(M.S.)"));
        // The two graduates of unit 85 differ in the last three arguments. This one has the short
        // title "(M.A.)" and is expected to read "MASTER OF ARTS IN". The next one has none and
        // falls back to "MASTER OF SCIENCE IN", with INGPROG blank and VE filled.
        f.institute(QStringLiteral("20048501001"), QStringLiteral("850101 İŞLETME"), QStringLiteral("BUSINESS"), QString(),
                    QString(), QStringLiteral("(M.A.)"));
        f.institute(QStringLiteral("20048501002"), QStringLiteral("850101 İŞLETME"), QStringLiteral("BUSINESS"));
        // The run's cases: a printed diploma, a graduate of another status, one without record.
        f.loopCases(before);
        // Added with grad and not gradWithDiploma, so the graduate exists but has no diploma row.
        // The run for this number has to end with noSerialText.
        f.grad(QStringLiteral("20000201005"), before);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // Lookups cached before the rows were written would hide them, so the caches are dropped
        // after the last insert and before the sources are loaded.
        invalidateLookupCaches(h->ctx);
        // The condition is true for any row and has no bound values, so the load is not narrowed
        // to one graduate and the same sources serve each number in the table.
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
    }
    // Qt Test calls this before each data row as well as each slot, so the messages counted in run
    // belong to that row alone.
    void init() { h->ui.clear(); }
    void cleanupTestCase() { h.reset(); }

    // One graduate per rule of the older design.
    void rules_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<bool>("associate");
        QTest::addColumn<FrontLayout>("layout");
        // Entries have the form NAME=value, and an entry such as "UNVAN=" demands a blank field.
        // Fields not listed are not compared by value, although their widths are still checked.
        QTest::addColumn<QStringList>("fields");
        // Takes associate last so that most rows can omit it, while the stream below keeps the
        // order of the columns declared above.
        auto row = [](const char *name, const char *ogrno, L layout, QStringList fields, bool associate = false) {
            QTest::newRow(name) << QString::fromLatin1(ogrno) << associate << layout << fields;
        };
        row("medicine after the cut-off keeps the old wording", "20000101001", L::Medical,
            {"ALAN3=GEREKLİ ALTI YILLIK TEORİK VE PRATİK", "ALAN4=TIP DOKTORU"});
        // Here okulno is 7, so the head, BOLADI1 and the sub-programme words come from department
        // 7. The next row is the same unit without a second department: its head is the general
        // "Prof. Dr. Başkan 2" and the programme words change.
        row("agriculture with a sub-programme", "20000201001", L::Agriculture,
            {"BOLBSK=Doç. Dr. Gıda Başkanı", "BOLPROG=ALT PROGRAMINDA (BÖLÜMÜNDE)", "ZIRPROG=PROGRAMI",
             "ZIRINGPROG=SUB-PROGRAM (DEPARMENT) OF", "DEGER6=", "BOLADI1=GIDA MÜHENDİSLİĞİ", "UNVAN="});
        row("agriculture without", "20000201002", L::Agriculture,
            {"BOLBSK=Prof. Dr. Başkan 2", "DEGER5=", "ZIRPROG=BÖLÜMÜNDE", "DEGER6=TITLE 2", "UNVAN=UNVAN 2", "U1=UNVANINI"});
        row("arts and sciences", "20040301001", L::Science, {"DEGER5=BACHELOR OF SCIENCE IN", "UNVAN="});
        // The same graduate as the row before. Only the associate flag changes, and with it the
        // layout and the English degree line.
        row("arts and sciences, associate", "20040301001", L::AssociateScience,
            {"DEGER5=TWO YEAR HIGHER EDUCATION DIPLOMA", "BOLADI2="}, true);
        // This graduate is of 2008 and unit 4 has no title row, yet UNVAN is filled: here the
        // field carries the diploma's own wording, which the cut-off does not clear.
        row("economics, department 3", "20040403001", L::ProgrammeTitle,
            {"DEGER5=BACHELOR OF ARTS IN", "UNVAN=İKTİSAT LİSANS DİPLOMASI"});
        row("veterinary after the cut-off", "20040501001", L::Veterinary,
            {"ALAN4=VETERİNER HEKİM", "ALAN44=VETERINARIAN", "ALAN1=KARADERE VETERİNER FAKÜLTESİ"});
        row("health school", "20040601001", L::School,
            {"DEGER11=", "DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER7=REQUIREMENTS OF THE DEPARTMENT OF"});
        row("health school, associate", "20040601001", L::TwoYearAssociate,
            {"BIRADI=BELORAN SAĞLIK YÜKSEKOKULU'NDA", "DEGER3=SCHOOL OF BELORAN HIGHER EDUCATION", "DEGER7=DEPARTMENT OF",
             "BOLPROG=SAĞLIK BİLİMLERİ ALANINDA", "BOLADI=", "INGBOLADI="},
            true);
        row("engineering after the cut-off", "20040801001", L::Engineering, {"DEGER5=BACHELOR OF SCIENCE", "BOLBSK=Prof. Dr. Başkan 8"});
        row("tourism, associate", "20041001001", L::TwoYearAssociate,
            {"DEGER12=TURİZM İŞLETMECİLİĞİ", "BIRADI=TURİZM YÜKSEKOKULUNDA", "INGBOLADI=SCHOOL OF TOURISM",
             "DEGER6=IN TOURISM MANAGEMENT", "DEGER7=REQUIREMENTS OF"},
            true);
        row("tourism department 1", "20041001001", L::School,
            {"DEGER11=", "DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER7=REQUIREMENTS OF THE DEPARTMENT OF"});
        row("social vocational before 1984 keeps its title", "19801201001", L::School,
            {"BOLADI=İŞLETME - MUHASEBE", "INGBOLADI=ADMINISTRATION - ACCOUNTING", "UNVAN=UNVAN 12",
             "DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER7=REQUIREMENTS OF THE DEPARTMENT OF", "DEGER11="});
        // Graduated on the boundary day itself. Unit 13 has a title row, yet UNVAN is blank, so
        // that day already counts as the later side.
        row("health services on the cut-off", "20041301001", L::School, {"U1=LİSANS", "OGRDER=", "UNVAN="});
        // A graduate of 2008 who still gets "UNVAN 16": the clearing of titles after the cut-off
        // depends on the unit and must not be made general.
        row("campus vocational keeps its title", "20041601001", L::School,
            {"UNVAN=UNVAN 16", "DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER7=REQUIREMENTS OF"});
        row("fine arts, department 6", "20041806001", L::FineArtsFaculty,
            {"DEGER6=INTERIOR ARCHITECTURE", "BOLPROG=İÇ MİMARİ ANASANAT DALINDA", "IBOLBSK=CHAIRMAN",
             "DEGER5=BACHELOR OF FINE ARTS IN"});
        row("communication", "20042001001", L::FineArtsFaculty, {"IBOLBSK=ACTINGCHAIRMAN", "DEGER5=BACHELOR OF SCIENCE IN"});
        row("fisheries", "20042101001", L::Faculty, {"BIRADI=SU ÜRÜNLERİ FAKÜLTESİNDE", "INGBOLADI1=FISHERIES"});
        row("pre-bachelor school", "20042301001", L::PreBachelorSchool,
            {"DEGER5=TITLE 23", "DEGER6=PRE-BACHELOR", "DEGER11=SAHIL VOCATIONAL SCHOOL", "BIRADI=SAHİL MESLEK YÜKSEKOKULU"});
        row("health institute, master's", "20046501001", L::HealthInstitute,
            {"UNVAN=BİLİM UZMANI", "DEGER5=MASTER OF SCIENCE IN", "ABD=ANATOMİ", "UNV=(M.S.)", "BOLBSK=Prof. Dr. Anatomi Başkanı"});
        row("natural institute, doctorate", "20047201001", L::NaturalInstitute,
            {"UNVAN=BİLİM DOKTORU", "OGRDER=BİLİM DOKTORLUĞU", "DEGER6=DOCTOR OF PHYLOSOPHY"});
        row("social institute, M.A.", "20048501001", L::SocialInstitute,
            {"DEGER5=MASTER OF ARTS IN", "VE=", "OGRDER=", "DERECE=TANINAN BÜTÜN YETKİLERİYLE", "INGPROG=BUSINESS"});
        row("social institute without short title", "20048501002", L::SocialInstitute,
            {"DEGER5=MASTER OF SCIENCE IN", "VE=VE", "DERECE=DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE", "INGPROG=",
             "UNVANN=UNVANINI"});
        row("default faculty", "20044001001", L::Science, {"DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER2=FORESTRY"});
        row("default school", "20044101001", L::School,
            {"DEGER1=HAVING SATISFACTORILY COMPLETED ALL", "DEGER7=REQUIREMENTS OF", "DEGER11="});
    }
    void rules()
    {
        QFETCH(QString, ogrno);
        QFETCH(bool, associate);
        QFETCH(FrontLayout, layout);
        QFETCH(QStringList, fields);
        const FrontPage p = ONSAYFA(h->ctx, graduate(ogrno), sources, options(associate));
        // Checked first, so that a refused page fails with its reason and not with a mismatch in
        // layout or fields.
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        // Compared by name, so that a failure prints two readable layouts and not two numbers.
        QCOMPARE(layoutName(p.layout), layoutName(layout));
        // The name is the part before the first '='. The pair is then rebuilt from the page and
        // compared as a whole, so a failure shows the field's name beside both values. Trimming
        // lets a field filled with spaces match an entry with nothing after the '='.
        for (const QString &f : fields) {
            const QString name = f.section(QLatin1Char('='), 0, 0);
            QCOMPARE(name + QLatin1Char('=') + p.field(name).trimmed(), f);
        }
        // Goes through the page's own fields and not the expected ones, so an overlong text in a
        // field no row mentions is found too. A width of 0 means that no limit is given for that
        // name.
        for (auto it = p.fields.constBegin(); it != p.fields.constEnd(); ++it) {
            const int width = frontFieldWidth(it.key(), FrontFamily::SingleStudent);
            QVERIFY2(width == 0 || it.value().size() <= width, qPrintable(it.key()));
        }
        // These names must be missing from the page altogether. A blank value would not do, as
        // contains looks for the key.
        for (const char *absent : {"REKTOR", "DERECE1", "SYAZ", "INGBIRADI", "S1", "ILKOGR"})
            QVERIFY2(!p.fields.contains(QString::fromLatin1(absent)), absent);
        // Every page has the heading, the rector's name from the settings, its structure.
        const QStringList t = texts(p);
        // The heading's order is fixed: two lines for the country, two for the university, and the
        // city twice. The social institute leaves the English university name blank but keeps its
        // line, so the positions after it do not move.
        QCOMPARE(t.mid(0, 6), (QStringList{"TÜRKİYE CUMHURİYETİ", "REPUBLIC OF TURKEY", "BELORAN ÜNİVERSİTESİ",
                                           layout == L::SocialInstitute ? "" : "BELORAN UNIVERSITY", "BELORAN", "BELORAN"}));
        QVERIFY(t.contains(QStringLiteral("Prof. Dr. Rektör Adı")));
        const QString structure = structureOf(p.layout, FrontFamily::SingleStudent);
        QVERIFY2(structure == u"DOKUM" || structure == u"DOKUM1", qPrintable(structure));
        // The conditional binds more loosely than ||, so this reads as (Medical or Veterinary) ?
        // medical stamp : general stamp.
        QCOMPARE(stampFileOf(p), layout == L::Medical || layout == L::Veterinary ? medicalStampImageFile : stampImageFile);
    }

    // The window's cut-off date: a later date brings the title lines back for a graduate
    // of 2008; the medical wording does not depend on it.
    void cutOffMovesTitles()
    {
        const QString n = QStringLiteral("20040301001");
        // Both pages are of one graduate of 30/06/2008 and differ in the cut-off alone. That date
        // lies after the standard cut-off and before 31/12/2010, so any difference between the two
        // pages comes from the option.
        const FrontPage early = ONSAYFA(h->ctx, graduate(n), sources, options());
        const FrontPage late = ONSAYFA(h->ctx, graduate(n), sources, options(false, QDate(2010, 12, 31)));
        QCOMPARE(early.field(QStringLiteral("UNVAN")).trimmed(), QString());
        QCOMPARE(late.field(QStringLiteral("UNVAN")), QStringLiteral("UNVAN 3"));
        QCOMPARE(late.field(QStringLiteral("U1")), QStringLiteral("UNVANINI"));
        // The field and the printed line are checked separately: a filled field does not prove
        // that the layout places it on the page.
        QVERIFY(texts(late).contains(QStringLiteral("UNVAN 3")));
        QVERIFY(!texts(early).contains(QStringLiteral("UNVAN 3")));
        const FrontPage med = ONSAYFA(h->ctx, graduate(QStringLiteral("20000101001")), sources, options(false, QDate(2010, 12, 31)));
        QCOMPARE(med.field(QStringLiteral("ALAN3")), QStringLiteral("GEREKLİ ALTI YILLIK TEORİK VE PRATİK"));
        // A department without a title row after one with it: nothing of the title kept.
        const FrontPage untitled = ONSAYFA(h->ctx, graduate(QStringLiteral("20040801001")), sources, options(false, QDate(2010, 12, 31)));
        // Unit 8 has no title row, and this page is made right after one that had a title, with
        // the same late cut-off. Blank fields show that no value is carried from page to page.
        for (const char *f : {"UNVAN", "U1", "U2"})
            QVERIFY2(untitled.field(QString::fromLatin1(f)).trimmed().isEmpty(), f);
        // The head's signature block beside the dean's and the rector's.
        QVERIFY(texts(late).contains(QStringLiteral("BÖLÜM BAŞKANI")));
        QVERIFY(texts(late).contains(QStringLiteral("Prof. Dr. Başkan 3")));
    }

    // The run by number: the front page alone, or the back page with its grade band and
    // the head of student affairs; refusals named; nothing for a graduate of another status.
    void run_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("page");
        // One structure name for each page made, so an empty list means that no page may appear.
        // An empty message in the last column likewise means that nothing may be said.
        QTest::addColumn<QStringList>("structures");
        QTest::addColumn<QString>("message");
        QTest::newRow("front page") << "20000201002" << "1" << QStringList{"DOKUM"} << "";
        // The pre-bachelor school is the case here whose front page uses the second structure.
        QTest::newRow("front page in DOKUM1") << "20042301001" << "1" << QStringList{"DOKUM1"} << "";
        QTest::newRow("back page") << "20000201002" << "2" << QStringList{"DOKUM"} << "";
        QTest::newRow("printed before") << "20000201003" << "1" << QStringList{} << "20000201003" + alreadyPrintedText;
        QTest::newRow("no diploma record") << "20000201005" << "2" << QStringList{} << "20000201005" + noSerialText;
        // The graduate with another status is passed over in silence: neither a page nor a
        // message, unlike the two refusals above.
        QTest::newRow("not a graduate") << "20000201004" << "1" << QStringList{} << "";
        // Nothing counted for the grade: no page.
        QTest::newRow("grade not decidable") << "20040301001" << "2" << QStringList{}
                                             << undecidedGradeText(QStringLiteral("20040301001"), QString());
    }
    void run()
    {
        QFETCH(QString, ogrno);
        QFETCH(QString, page);
        QFETCH(QStringList, structures);
        QFETCH(QString, message);
        h->ctx.settings.documents.headOfStudentAffairs = QStringLiteral("Dr. Ali Veli");
        report::Builder out(singleStudentPaper());
        // A refusal is not a failure of the run. The status has to be ok in each row, the refused
        // ones included, and the reason is found among the messages instead.
        QVERIFY(singleStudentRun(h->ctx, ogrno, page, options(), out).ok());
        const report::Document doc = out.finish();
        QStringList seen;
        for (const report::Page &p : doc.pages)
            seen << p.structure;
        QCOMPARE(seen, structures);
        const QStringList said = h->ui.texts();
        QCOMPARE(said.size(), message.isEmpty() ? 0 : 1);
        // Only the beginning is compared, so a message may go on after the number and the fixed
        // text.
        if (!message.isEmpty())
            QVERIFY2(said.first().startsWith(message), qPrintable(said.first()));
        // The comparison of structures above has already left the function if the page list was
        // wrong, so the first page exists here.
        if (page == u"2" && !structures.isEmpty())
            QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:BASKAN")), QStringList{QStringLiteral("Dr. Ali Veli")});
    }

    // The number is checked before any read: 11 digits, and a user with a unit reaches only
    // that unit's graduates.
    void numberChecked()
    {
        // Ten digits, one too few. The next line begins with ten digits followed by other
        // characters and gets the same message, so both length and content are tested.
        QCOMPARE(checkSingleStudent(h->ctx, QStringLiteral("2000020100")), studentNumberMessage());
        QCOMPARE(checkSingleStudent(h->ctx, QStringLiteral("2000020100' OR 1=1")), studentNumberMessage());
        QCOMPARE(checkSingleStudent(h->ctx, QStringLiteral("20000201002")), QString());
        const int unit = h->ctx.kul.BIRKODU;
        // The user now belongs to unit 5 while 20040801001 is of unit 8. The context is shared, so
        // the old unit is put back after the run.
        h->ctx.kul.BIRKODU = 5;
        QCOMPARE(checkSingleStudent(h->ctx, QStringLiteral("20040801001")), noAccessText);
        report::Builder out(singleStudentPaper());
        // The run applies the access check itself: called directly, without checkSingleStudent
        // before it, it still makes no page, and it returns ok.
        QVERIFY(singleStudentRun(h->ctx, QStringLiteral("20040801001"), frontPage, options(), out).ok());
        h->ctx.kul.BIRKODU = unit;
        QCOMPARE(out.finish().pageCount(), 0);
    }

    // Two runs in the window show the preview at 0.55 of its size when the window opened.
    void previewSize()
    {
        QSizeF opened, afterTwo;
        // Stands in for the user while the window is open: the dialog is passed here, the fields
        // are typed and the buttons clicked, and the value returned ends it. The cast holds
        // because ODIPDOK opens its screen as a ReportWindow.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            opened = w->imageSize();
            retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20000201002"));
            click(d, QStringLiteral("BKABUL"));
            // The second run is the point of the test. A factor applied anew to the current size
            // at each run would give 0.55 x 0.55 = 0.3025 of the opening size and fail the
            // comparison below.
            click(d, QStringLiteral("BKABUL"));
            afterTwo = w->imageSize();
            return 0;
        };
        ODIPDOK(h->ctx);
        // The handler holds references to this function's local variables, so it has to be removed
        // before they go out of scope.
        h->ui.handlers.erase(QStringLiteral("EKRAN"));
        QVERIFY(opened.width() > 0);
        QCOMPARE(afterTwo, opened * singleStudentPreviewScale);
        QCOMPARE(h->ctx.scr.OGRNO, QStringLiteral("20000201002"));
    }

    // The frame's item: reached by status "00" and registered, not by "01".
    void reachedByOperatorOnly()
    {
        // The modules register their procedures first and the menu is installed after, and both
        // steps precede the questions about availability and reach below.
        graduation::registerModules();
        installProgramMenu();
        QVERIFY(procedures().isAvailable(QStringLiteral("ODIPDOK")));
        QVERIFY(procedures().isAvailable(QStringLiteral("IDIPDOK")));
        // The two logins have the same shape and differ in name and status alone, so a difference
        // in reach comes from the status.
        FrameLogin oper{QStringLiteral("OPER"), QStringLiteral("OPER"), QStringLiteral("00"), 0, {}, {}};
        FrameLogin super{QStringLiteral("SUP"), QStringLiteral("SUP"), QStringLiteral("01"), 0, {}, {}};
        QVERIFY(MenuRights(oper).reachable(QStringLiteral("ODIPDOK")));
        QVERIFY(!MenuRights(super).reachable(QStringLiteral("ODIPDOK")));
        // Status "01" does reach IDIPDOK, which shows that the refusal above belongs to the item
        // and is not a login without any rights.
        QVERIFY(MenuRights(super).reachable(QStringLiteral("IDIPDOK")));
    }
};

// The windows need a QApplication, which this macro creates before the slots run. The moc file is
// included below because a class with Q_OBJECT declared in a source file has no header for moc to
// cover.
QTEST_MAIN(TestSingleStudent)
#include "test_singlestudent.moc"
