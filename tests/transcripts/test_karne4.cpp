// The report-card screen on a small database: the course list's grade source and the
// rows it leaves out, the article-44 step, the stored GPA rows, the class list of an
// equivalence department, the refusals that leave nothing loaded, the printout's two terms
// a page and band sets, the workbook's cells in both layouts and one workbook read back,
// and the window's loads, preview paging and export.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "readall.h"
#include "testkit.h"
#include "transcripts/karne4.h"
#include "xlsxread.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;
using gradetest::d;

// Lets the enum travel in a QVariant, which addColumn() and QFETCH rely on. The macro specialises
// a Qt template, so it has to stand outside every namespace and ahead of the first use of the
// type.
Q_DECLARE_METATYPE(ogris::grading::EffectiveGrade::Source)

namespace {

const QString A = QStringLiteral("20090501001");   // plain, every grade source
const QString B = QStringLiteral("20090501002");   // registration type 8 with an article-44 row
const QString C = QStringLiteral("20090501003");   // plain, the same course, no article-44 row
const QString T = QStringLiteral("20100501004");   // three terms with stored GPA rows, a summer term
const QString Other = QStringLiteral("20090601001"); // unit 06
const QString Eq = QStringLiteral("20080502001");  // department 0502, equivalence 0501
// These three share department 0501 and class 1 with the plain students, so their status alone
// keeps them out of the class list. Each stands for a different status letter: D, S and A.
const QString Frozen = QStringLiteral("20090501005");
const QString Left = QStringLiteral("20090501006");
const QString Gone = QStringLiteral("20090501007");

} // namespace

// One harness serves the whole run: initTestCase() fills the database once and the tests only read
// it. What a test changes on the harness outlives it, so init() resets the user and the recorded
// messages, and a test must restore anything else that would disturb the others.
class TestKarne4 : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // kaysek is the registration type; "8" is the one that switches the card to its article-44
    // form. The class defaults to 1, so only a student meant for another class names it.
    void student(gradetest::Fixture &f, const QString &no, const QString &name, const QString &sta, const QString &kaysek, int sinif = 1)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KIMLIK1"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), name).set(QStringLiteral("OGRSOY"), QStringLiteral("ÖZTÜRK"))
            .set(QStringLiteral("OGRSTA"), sta).set(QStringLiteral("KAYSEK"), kaysek).set(QStringLiteral("OGRSNF"), sinif);
        f.add(r);
    }
    // A result row of one of the result tables, its columns given by name.
    void put(gradetest::Fixture &f, const QString &table, const QString &no, const QString &code, int year, int term, const QVariantMap &cols)
    {
        db::Record r = grading::blankRecord(*h->db, table);
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD)
            .set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        for (auto it = cols.cbegin(); it != cols.cend(); ++it)
            r.set(it.key(), it.value());
        f.add(r);
    }
    // Stores one GPA row: credit total, weighted points, then the two averages DGANO and AGANO.
    // They are written as given and need not agree with the course rows, which lets the tests tell
    // a stored figure from a computed one.
    void gano(gradetest::Fixture &f, const QString &no, int year, int term, const char *kre, const char *ao, const char *dg, const char *ag)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("KRETOP"), QVariant::fromValue(d(kre))).set(QStringLiteral("AOTOP"), QVariant::fromValue(d(ao)))
            .set(QStringLiteral("DGANO"), QVariant::fromValue(d(dg))).set(QStringLiteral("AGANO"), QVariant::fromValue(d(ag)));
        f.add(r);
    }
    // Switches the signed-in user; unit 0 is a user without a unit, who may reach all of them. The
    // name is padded with blanks on purpose: the refusal is expected as "MEMURBu öğrenciye...", so
    // the code that builds it has to trim. Cached lookups are dropped so that none from the former
    // user answers for the new one.
    void asUser(int unit, const QString &name = QStringLiteral("MEMUR"))
    {
        h->ctx.kul.BIRKODU = unit;
        h->ctx.kul.GIRISADI = name + QStringLiteral("   ");
        invalidateLookupCaches(h->ctx);
    }
    // Loads a card and only logs a refusal or a database error. The card comes back either way, so
    // a test that depends on it checks loaded() or the contents itself. The default exclusion
    // leaves no term out.
    Karne4Card load(const QString &no, const Karne4Exclusion &ex = {})
    {
        Karne4Card card;
        db::Status st;
        const QString msg = loadStudent(h->ctx, no, ex, &card, &st);
        if (!msg.isEmpty() || !st.ok())
            qWarning() << msg << st.text;
        return card;
    }
    // Finds a course by code, and by year when one is given, or returns null. The pointer leads
    // into the card's own list: it is valid only while that card lives and is not assigned again.
    static const Karne4Course *course(const Karne4Card &card, const QString &code, int year = 0)
    {
        for (const Karne4Course &e : card.courses)
            if (e.DER_KOD == code && (year == 0 || e.YIL == year))
                return &e;
        return nullptr;
    }

public:
    // The walk through the open window, called from the dialog handler in window(). It is public
    // and not a private slot, so Qt Test does not run it as a test of its own. A failed check
    // returns from here only; the test is marked as failed, but window() goes on.
    void drive(QDialog *w)
    {
        QVERIFY(find<QTabWidget>(w, QStringLiteral("DERSLST")));
        // An unreachable number shows no name.
        retype(w, QStringLiteral("OGR_NUM"), Other);
        // Emitted by hand, so the name lookup runs as it would on leaving the field, before any
        // load is asked for. The user belongs to unit 5 and this number to unit 06.
        Q_EMIT find<QLineEdit>(w, QStringLiteral("OGR_NUM"))->editingFinished();
        QVERIFY(find<QLineEdit>(w, QStringLiteral("AD_SOY"))->text().isEmpty());
        retype(w, QStringLiteral("OGR_NUM"), T);
        click(w, QStringLiteral("BKABUL"));
        QCOMPARE(find<QLineEdit>(w, QStringLiteral("AD_SOY"))->text(), QStringLiteral("TUNA ÖZTÜRK"));
        // The five course rows span four terms, while the GPA list below has three rows, because
        // autumn 2011 has no stored GPA.
        QCOMPARE(find<QLabel>(w, QStringLiteral("DERS_TOP"))->text(), QStringLiteral("5"));
        QCOMPARE(find<QTableView>(w, QStringLiteral("GANOLST"))->model()->rowCount(), 3);
        click(w, QStringLiteral("BDOSYA"));
        auto *tosa = find<QLabel>(w, QStringLiteral("TOSA"));
        // Page count first, then the current page. The buttons wrap round: going back from page 1
        // of 2 lands on page 2, and going forward from there returns to page 1.
        QCOMPARE(tosa->text(), QStringLiteral("2 - 1"));
        click(w, QStringLiteral("BONCESAYFA"));
        QCOMPARE(tosa->text(), QStringLiteral("2 - 2"));
        click(w, QStringLiteral("BSONRASAYFA"));
        QCOMPARE(tosa->text(), QStringLiteral("2 - 1"));
        // A refused load empties the lists and the header; the printout has no one's.
        retype(w, QStringLiteral("OGR_NUM"), Other);
        click(w, QStringLiteral("BKABUL"));
        QCOMPARE(h->ui.texts().last(), QStringLiteral("MEMURBu öğrenciye erişemezsiniz."));
        QVERIFY(find<QLineEdit>(w, QStringLiteral("AD_SOY"))->text().isEmpty());
        QCOMPARE(find<QTableView>(w, QStringLiteral("K3LST"))->model()->rowCount(), 0);
        // The class list: a double click loads through the checks.
        auto *bolum = find<QComboBox>(w, QStringLiteral("BOLUM"));
        // findData() gives -1 for a department the box does not offer, which clears the selection;
        // the row count below would then fail.
        bolum->setCurrentIndex(bolum->findData(QStringLiteral("0501")));
        click(w, QStringLiteral("BSINBUL"));
        auto *list = find<QTableView>(w, QStringLiteral("SINIFLST"));
        QCOMPARE(list->model()->rowCount(), 4);
        // Row 1 is the second line. The first one belongs to the 2008 entry of department 0502, so
        // the double click must load the first 2009 student.
        Q_EMIT list->doubleClicked(list->model()->index(1, 0));
        QCOMPARE(find<QLineEdit>(w, QStringLiteral("AD_SOY"))->text(), QStringLiteral("AYŞE ÖZTÜRK"));
        click(w, QStringLiteral("BEXCEL"));
        QCOMPARE(h->ui.openedDocuments.size(), 1);
        // The opened file is named after the student loaded by the double click, not after the one
        // loaded first.
        QVERIFY(h->ui.openedDocuments.last().contains(A));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        gradetest::Fixture f(*h->db);
        f.department(5, 1, QStringLiteral("0501"));
        // Department 0502 names 0501 as its equivalence, as 0501 does itself, so the two form one
        // group for the class list. 0601 stays a group of its own.
        f.department(5, 2, QStringLiteral("0501"));
        f.department(6, 1, QStringLiteral("0601"));
        f.exec(QStringLiteral("INSERT INTO ogr.FAKULTE1 (BIRKODU, BIRADI) VALUES (5, 'MÜHENDİSLİK FAKÜLTESİ')"));
        student(f, A, QStringLiteral("AYŞE"), QStringLiteral("K"), QStringLiteral("1"));
        student(f, B, QStringLiteral("BORA"), QStringLiteral("K"), QStringLiteral("8"));
        student(f, C, QStringLiteral("CEM"), QStringLiteral("K"), QStringLiteral("1"));
        // Class 2, which keeps this student out of the class 1 lists and makes him the single row
        // of the class 2 list.
        student(f, T, QStringLiteral("TUNA"), QStringLiteral("K"), QStringLiteral("1"), 2);
        student(f, Other, QStringLiteral("OYA"), QStringLiteral("K"), QStringLiteral("1"));
        student(f, Eq, QStringLiteral("ECE"), QStringLiteral("K"), QStringLiteral("1"));
        student(f, Frozen, QStringLiteral("FUAT"), QStringLiteral("D"), QStringLiteral("1"));
        student(f, Left, QStringLiteral("LALE"), QStringLiteral("S"), QStringLiteral("1"));
        student(f, Gone, QStringLiteral("GÜL"), QStringLiteral("A"), QStringLiteral("1"));
        // The courses that the card must leave out are offered as well, so their absence cannot be
        // put down to a lack of an offer. 0501104 is deliberately not in any of the offer lists.
        for (const char *code : {"0501101", "0501102", "1501801", "0501801", "0501085"})
            f.offer(QString::fromLatin1(code), 2009, 1, "3");
        f.offer(QStringLiteral("0501103"), 2009, 2, "4");
        for (const char *code : {"0501105", "0501106"})
            f.offer(QString::fromLatin1(code), 2010, 2, "2");

        using M = gradetest::Marks;
        // 101: single-course and summer results together: the single-course one counts.
        f.row(A, QStringLiteral("0501101"), 2009, 1, "1.00", QStringLiteral("DD"), QStringLiteral("I"), M{"40", "0", "", "", "", 45});
        put(f, QStringLiteral("ogr.teknot"), A, QStringLiteral("0501101"), 2009, 1,
            {{"TEKNOT", 80}, {"NUMBASNOT", 82}, {"ENOT4", QVariant::fromValue(d("3.00"))}, {"EHARFNOT", "BB"}});
        put(f, QStringLiteral("ogr.YAZ"), A, QStringLiteral("0501101"), 2009, 1,
            {{"VIZE", 50}, {"FINALL", 60}, {"BASNOT", 58}, {"NOT4", QVariant::fromValue(d("2.50"))}, {"HARFNOT", "CB"}});
        // 102: a summer result.
        f.row(A, QStringLiteral("0501102"), 2009, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), M{"G", "30", "", "", "", 30});
        put(f, QStringLiteral("ogr.YAZ"), A, QStringLiteral("0501102"), 2009, 1,
            {{"VIZE", 50}, {"FINALL", 60}, {"BASNOT", 58}, {"NOT4", QVariant::fromValue(d("2.50"))}, {"HARFNOT", "CB"}});
        // 103: a make-up result; the row keeps its own make-up mark.
        f.row(A, QStringLiteral("0501103"), 2009, 2, "0.00", QStringLiteral("FF"), QStringLiteral("I"), M{"50", "20", "55", "", "", 35});
        put(f, QStringLiteral("ogr.butnot"), A, QStringLiteral("0501103"), 2009, 2,
            {{"NUMBASNOT", 65}, {"ENOT4", QVariant::fromValue(d("2.00"))}, {"EHARFNOT", "CC"}});
        // 104: the row's own grade, without a term offer.
        f.row(A, QStringLiteral("0501104"), 2009, 2, "4.00", QStringLiteral("AA"), QStringLiteral("I"), M{"90", "95", "", "", "", 95});
        // 8xx: only unit 15's; 85 is an 8xx course too.
        f.row(A, QStringLiteral("1501801"), 2009, 1, "3.00", QStringLiteral("BB"));
        f.row(A, QStringLiteral("0501801"), 2009, 1, "3.00", QStringLiteral("BB"));
        f.row(A, QStringLiteral("0501085"), 2009, 1, "3.00", QStringLiteral("BB"));
        // Status 'A' and the term to exclude.
        f.row(A, QStringLiteral("0501105"), 2010, 2, "3.00", QStringLiteral("BB"), QStringLiteral("A"));
        f.row(A, QStringLiteral("0501106"), 2010, 2, "3.00", QStringLiteral("BB"));
        gano(f, A, 2009, 1, "6", "16.5", "2.75", "2.75");
        // The two averages differ so that they cannot be swapped unnoticed. 2.45 agrees with both
        // terms together, (16.5 + 8) / 10, but 2.60 follows from no total stored here and can only
        // have been read.
        gano(f, A, 2009, 2, "4", "8", "2.45", "2.60");

        // Article 44: B has a row of it for 101, C (plain) has none.
        for (const QString &no : {B, C})
            f.row(no, QStringLiteral("0501101"), 2009, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), M{"60", "60", "", "", "", 62});
        db::Record m = grading::blankRecord(*h->db, QStringLiteral("ogr.mad44"));
        // This table is keyed by the whole student number and course code as text, not by their
        // parts. It carries its own letter, BA, which must not reach the card: article44() expects
        // CC from the course row.
        m.set(QStringLiteral("OGRNUM"), B).set(QStringLiteral("DRSKOD"), QStringLiteral("0501101")).set(QStringLiteral("AKTYIL"), 2009)
            .set(QStringLiteral("DONEM"), 1).set(QStringLiteral("S1"), QStringLiteral("75")).set(QStringLiteral("BUT"), QStringLiteral("G"))
            .set(QStringLiteral("BORT"), 78).set(QStringLiteral("NOT444"), QVariant::fromValue(d("3.50"))).set(QStringLiteral("HNOT44"), QStringLiteral("BA"));
        f.add(m);

        // T: 2010 terms 1 and 2, 2011 term 3 (summer), 2011 term 1 without a GPA row.
        f.row(T, QStringLiteral("0501101"), 2010, 1, "3.00", QStringLiteral("BB"));
        f.row(T, QStringLiteral("0501102"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.row(T, QStringLiteral("0501103"), 2010, 2, "4.00", QStringLiteral("AA"));
        f.row(T, QStringLiteral("0501104"), 2011, 1, "4.00", QStringLiteral("AA"));
        f.row(T, QStringLiteral("0501106"), 2011, 3, "1.00", QStringLiteral("DD"));
        gano(f, T, 2010, 1, "6", "15", "2.50", "2.50");
        gano(f, T, 2010, 2, "4", "16", "3.10", "3.10");
        // The stored 2.90 is not what the totals give: (15 + 16 + 2) / (6 + 4 + 2) = 2.75. A
        // printout that worked out the average itself would therefore fail.
        gano(f, T, 2011, 3, "2", "2", "2.90", "2.90");
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        asUser(0);
    }

    // Only the user and the recorded messages and documents are reset. Dialog handlers, the export
    // folder and the switch for opening documents keep their values from test to test.
    void init()
    {
        asUser(0);
        h->ui.clear();
        h->ui.openedDocuments.clear();
    }

    // The grade source of each course row and the rows left out.
    void courseRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<grading::EffectiveGrade::Source>("source");
        QTest::addColumn<QString>("td");
        QTest::addColumn<QString>("yaz");     // YAZ1/YAZ2/YAZ
        QTest::addColumn<QString>("basnot");
        QTest::addColumn<QString>("not4");
        QTest::addColumn<QString>("harf");
        QTest::addColumn<QString>("marks");   // ARA_SNV/SNV1/SNV2
        QTest::addColumn<QString>("offer");   // DER_ADI/KREDI/AO_NOT
        using S = grading::EffectiveGrade::Source;
        // The weighted points come from the grade that won: 3.00 x 3 credits = 9.0000, not the
        // summer 2.50 or the row's own 1.00.
        QTest::newRow("single-course before summer") << "0501101" << S::SingleCourse << "80" << "0/0/0" << "82" << "3.00" << "BB"
                                                     << "40//" << "Ders 0501101/3.00/9.0000";
        QTest::newRow("summer") << "0501102" << S::Summer << "0" << "50/60/58" << "58" << "2.50" << "CB" << "SG/30/"
                                << "Ders 0501102/3.00/7.5000";
        QTest::newRow("make-up keeps the row's mark") << "0501103" << S::MakeUp << "0" << "0/0/0" << "65" << "2.00" << "CC"
                                                      << "50/20/55" << "Ders 0501103/4.00/8.0000";
        // Without an offer the name becomes "?" and the credit 0, so even a 4.00 earns 0.0000
        // weighted points; the course stays on the card.
        QTest::newRow("own grade, no offer") << "0501104" << S::Row << "0" << "0/0/0" << "95" << "4.00" << "AA" << "90/95/"
                                             << "?/0.00/0.0000";
        QTest::newRow("801 of unit 15") << "1501801" << S::Row << "0" << "0/0/0" << "0" << "3.00" << "BB" << "//"
                                        << "Ders 1501801/3.00/9.0000";
        // The same course number as in the row above, but of unit 05: 801 is listed for unit 15
        // and dropped here. 85 falls under the same rule.
        QTest::newRow("801 of unit 05 left out") << "0501801" << S::None << "" << "" << "" << "" << "" << "" << "";
        QTest::newRow("85 left out") << "0501085" << S::None << "" << "" << "" << "" << "" << "" << "";
        QTest::newRow("status A left out") << "0501105" << S::None << "" << "" << "" << "" << "" << "" << "";
    }
    void courseRows()
    {
        QFETCH(QString, code);
        QFETCH(grading::EffectiveGrade::Source, source);
        const Karne4Card card = load(A);
        QVERIFY(card.loaded());
        const Karne4Course *e = course(card, code);
        // Left-out courses end here, before the remaining columns are fetched, since there is no
        // course to compare them with.
        if (source == grading::EffectiveGrade::Source::None) {
            QVERIFY(!e);
            return;
        }
        QVERIFY(e);
        QFETCH(QString, td);
        QFETCH(QString, yaz);
        QFETCH(QString, basnot);
        QFETCH(QString, not4);
        QFETCH(QString, harf);
        QFETCH(QString, marks);
        QFETCH(QString, offer);
        QCOMPARE(e->source, source);
        QCOMPARE(e->TD.toString(0), td);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(e->YAZ1.toString(0), e->YAZ2.toString(0), e->YAZ.toString(0)), yaz);
        QCOMPARE(e->BAS_NOT.toString(0), basnot);
        QCOMPARE(e->NOT4.toString(2), not4);
        QCOMPARE(e->HARFNOT, harf);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(e->ARA_SNV, e->SNV1, e->SNV2), marks);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(e->DER_ADI, e->KREDI.toString(2), e->AO_NOT.toString(4)), offer);
        // Ties the stored style to the function; which letter gives which style is the matter of
        // letterStyles().
        QCOMPARE(e->STIL, letterStyle(harf));
    }

    // Order by year and term, the excluded term, the stored GPA rows as stored.
    void orderExclusionAndGpa()
    {
        Karne4Card card = load(A);
        QStringList order;
        // Year and term are joined without a gap: "20091" is 2009, term 1. The list shows three
        // courses in that term, two in the next and one in spring 2010.
        for (const Karne4Course &e : card.courses)
            order << QStringLiteral("%1%2").arg(e.YIL).arg(e.DONEM);
        QCOMPARE(order, (QStringList{"20091", "20091", "20091", "20092", "20092", "20102"}));
        QCOMPARE(card.courses.size(), 6);
        // Excludes spring 2010, which holds one listed course, so six become five. The GPA rows
        // belong to the two 2009 terms and both remain.
        card = load(A, {true, 2010, 2});
        QVERIFY(!course(card, QStringLiteral("0501106")));
        QCOMPARE(card.courses.size(), 5);
        QCOMPARE(card.gpas.size(), 2);
        QCOMPARE(card.gpas[1].DGANO.toString(2), QStringLiteral("2.45"));
        QCOMPARE(card.gpas[1].AGANO.toString(2), QStringLiteral("2.60"));
        QCOMPARE(card.AD_SOY, QStringLiteral("AYŞE ÖZTÜRK"));
        QCOMPARE(card.FAK_ADI, QStringLiteral("MÜHENDİSLİK FAKÜLTESİ"));
    }

    // Registration type 8: the article-44 row gives NOT4, the two marks and the success
    // mark; the letter and the weighted points stay the source's. The next student without
    // such a row shows none.
    void article44()
    {
        Karne4Card card = load(B);
        QVERIFY(card.article44);
        const Karne4Course *e = course(card, QStringLiteral("0501101"));
        QVERIFY(e);
        QCOMPARE(e->NOT4.toString(2), QStringLiteral("3.50"));
        QCOMPARE(e->S144, QStringLiteral("75"));
        QCOMPARE(e->BUT44, QStringLiteral("G"));
        // The row's own 62 gives way to the article-44 mark.
        QCOMPARE(e->BAS_NOT.toString(0), QStringLiteral("78"));
        QCOMPARE(e->HARFNOT, QStringLiteral("CC"));
        // Still the course grade times the credit, 2.00 x 3 = 6.00. With the article-44 grade it
        // would be 3.50 x 3 = 10.50.
        QCOMPARE(e->AO_NOT.toString(2), QStringLiteral("6.00"));
        card = load(C);
        QVERIFY(!card.article44);
        // Looked up again because the assignment above replaced the card's course list, and the
        // earlier pointer went with it.
        e = course(card, QStringLiteral("0501101"));
        QVERIFY(e);
        QVERIFY(e->S144.isEmpty() && e->BUT44.isEmpty());
        QCOMPARE(e->NOT4.toString(2), QStringLiteral("2.00"));
    }

    void letterStyles_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("style");
        QTest::newRow("AA blue") << "AA" << 1;
        QTest::newRow("CC green") << "CC" << 2;
        QTest::newRow("DD black") << "DD" << 3;
        QTest::newRow("FF red") << "FF" << 4;
        QTest::newRow("blank none") << "" << 0;
        // FE has no style of its own: a letter outside the styled ones gives 0, the same as a
        // blank.
        QTest::newRow("FE none") << "FE" << 0;
    }
    void letterStyles()
    {
        QFETCH(QString, letter);
        QFETCH(int, style);
        QCOMPARE(letterStyle(letter), style);
    }

    // Refusals load nothing: the header and lists of the previous student are gone.
    void refusals_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // Ten digits, one short of the eleven required. The next row has eleven characters with a
        // letter O among the digits, so counting characters is not enough either.
        QTest::newRow("not 11 digits") << 0 << "2009050100" << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("letters") << 0 << "2009O501001" << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("another unit") << 5 << Other << "MEMURBu öğrenciye erişemezsiniz.";
        // For a user with a unit, an unknown department is refused like a foreign one. A user
        // without a unit gets a card of placeholders for such a number, as unknownNumber() shows.
        QTest::newRow("no such department for a unit user") << 5 << "20099901001" << "MEMURBu öğrenciye erişemezsiniz.";
        // The status rows use a user without a unit, so the access check cannot be what refuses.
        // The message opens with the student's status letter.
        QTest::newRow("frozen") << 0 << Frozen << "D Öğrenci Kayıtlı Durumda değil";
        QTest::newRow("deregistered") << 0 << Left << "S Öğrenci Kayıtlı Durumda değil";
        QTest::newRow("left") << 0 << Gone << "A Öğrenci Kayıtlı Durumda değil";
    }
    void refusals()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(QString, message);
        asUser(unit);
        // The card is filled first and then handed to the refused load, which shows that a refusal
        // clears what was there and does not merely leave an empty card empty.
        Karne4Card card = load(A);
        QVERIFY(card.loaded());
        QCOMPARE(loadStudent(h->ctx, number, {}, &card), message);
        QVERIFY(!card.loaded());
        QVERIFY(card.courses.isEmpty() && card.gpas.isEmpty() && card.AD_SOY.isEmpty());
        // A user with a unit must not learn the name either. Without a unit the names are open to
        // him, so the check does not apply to those rows.
        QVERIFY(namesFor(h->ctx, number).AD_SOY.isEmpty() || unit == 0);
        // A refused card still prints one page, with a blank student number and no course lines.
        const report::Document doc = KARNEDOK(h->ctx, card);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:WOGR_NUM")), QStringList{QString()});
        QVERIFY(doc.texts(QStringLiteral("RPT:WDER_KOD")).isEmpty());
    }

    // An unknown number for a user without a unit: placeholders, empty lists.
    void unknownNumber()
    {
        Karne4Card card;
        QCOMPARE(loadStudent(h->ctx, QStringLiteral("20009901001"), {}, &card), QString());
        // Not a refusal: the message is empty and the card counts as loaded, though no student or
        // course stands behind it.
        QVERIFY(card.loaded() && card.courses.isEmpty());
        QCOMPARE(card.AD_SOY, QStringLiteral("????"));
    }

    // The class list of an equivalence department: every department of the group, by
    // entry year and sequence, registered students only; a unit user gets only his unit's.
    void classList()
    {
        QVector<Karne4ClassEntry> rows;
        asUser(5);
        // The arguments after the department are the class and the entry year, where 0 takes all
        // years. The department 0502 student comes first because 2008 precedes 2009; the
        // department code does not lead the order.
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0501"), 1, 0, &rows).ok());
        QStringList got;
        for (const Karne4ClassEntry &e : rows)
            got << QStringLiteral("%1 %2 %3").arg(e.NUM).arg(e.OGR_NUM, e.AD_SOY);
        QCOMPARE(got, (QStringList{"1 20080502001 ECE ÖZTÜRK", "2 20090501001 AYŞE ÖZTÜRK", "3 20090501002 BORA ÖZTÜRK",
                                   "4 20090501003 CEM ÖZTÜRK"}));
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0501"), 1, 2009, &rows).ok());
        QCOMPARE(rows.size(), 3);
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0501"), 2, 0, &rows).ok());
        QCOMPARE(rows.size(), 1);
        // The list still holds the class 2 student from the call before, so an empty result also
        // shows that the function clears its output first.
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0601"), 1, 0, &rows).ok());
        QVERIFY(rows.isEmpty());
        // The same two departments seen from unit 6: now 0501 is empty and 0601 gives its one
        // student.
        asUser(6);
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0501"), 1, 0, &rows).ok());
        QVERIFY(rows.isEmpty());
        QVERIFY(SINIFYUK(h->ctx, QStringLiteral("0601"), 1, 0, &rows).ok());
        QCOMPARE(rows.size(), 1);
    }

    // Two terms a page, each closed by its stored totals; a term without a GPA row gets
    // none and does not count; the summer term is headed "YAZ"; the plain band set.
    void printout()
    {
        const Karne4Card card = load(T);
        const report::Document doc = KARNEDOK(h->ctx, card);
        // Four terms at two to a page. The autumn 2011 term takes its place on page 2 although it
        // has no GPA row.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:WDONEM")), (QStringList{"GÜZ", "BAHAR"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:WGANO")), (QStringList{"2.50", "3.10"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:WKRE_TOP")), (QStringList{"6", "4"}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:SAYFA")), QStringList{QStringLiteral("2")});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:WOGR_NUM")), QStringList{T});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:WDONEM")), (QStringList{"GÜZ", "YAZ"}));
        // Two terms on this page but a single average: the autumn term prints no totals, so the
        // only value is the summer term's.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:WARD_GANO")), QStringList{QStringLiteral("2.90")});
        QVERIFY(!doc.texts(QStringLiteral("RPT:BASLIK")).contains(QStringLiteral("S1")));
        QVERIFY(doc.texts().contains(QStringLiteral("Genel Ağırlıklı Not Ortalaması(Ardışık):")));
        QVERIFY(doc.texts().contains(QStringLiteral("(*)  Başarı Notuna Etkisi Yoktur.")));

        const report::Document a44 = KARNEDOK(h->ctx, load(B));
        QCOMPARE(a44.pageCount(), 1);
        // The article-44 columns sit at the seventh and eighth headings, between the exam marks
        // and the grade.
        QCOMPARE(a44.texts(QStringLiteral("RPT:BASLIK")).mid(6, 2), (QStringList{"S1", "BUT"}));
        QCOMPARE(a44.texts(QStringLiteral("RPT:BASLIK2")).count(QStringLiteral("M44")), 2);
        QCOMPARE(a44.texts(QStringLiteral("RPT:WS144")), QStringList{QStringLiteral("75")});
        QCOMPARE(a44.texts(QStringLiteral("RPT:WNOT4")), QStringList{QStringLiteral("3.50")});

        // A final of 0 prints blank, "SG" as it is.
        const report::Document plain = KARNEDOK(h->ctx, load(A));
        QVERIFY(plain.texts(QStringLiteral("RPT:WARA_SNV")).contains(QStringLiteral("SG")));
        // The first line is 0501101, stored with a final of "0".
        QCOMPARE(plain.texts(QStringLiteral("RPT:WSNV1")).first(), QString());
    }

    // The sheet of the plain layout as data: page heads, headings, lines, totals, the
    // legend, the break, widths and merges.
    void sheetPlain()
    {
        // The date is passed in, so the page head can be compared with a fixed text. The row
        // numbers below follow from the layout: seven rows of page head, then for each term a
        // title row, two heading rows, its courses, two rows of totals and a blank one.
        const xlsx::Sheet s = TABLOKARNE(load(T), QDate(2011, 6, 30));
        QCOMPARE(s.title(), QStringLiteral("20100501004 (TUNA ÖZTÜRK) KARNE DÖKÜMÜ"));
        QCOMPARE(s.text(1, 3), QStringLiteral("T.C."));
        QCOMPARE(s.text(2, 3), QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        QCOMPARE(s.text(4, 3), T);
        QCOMPARE(s.text(6, 14), QStringLiteral("Sayfa : 1"));
        QCOMPARE(s.text(7, 14), QStringLiteral("30/06/2011"));
        QCOMPARE(s.text(8, 1), QStringLiteral("2010"));
        QCOMPARE(s.text(8, 2), QStringLiteral("GÜZ"));
        QCOMPARE(s.text(9, 10), QStringLiteral("Bşr"));
        QCOMPARE(s.text(9, 14), QStringLiteral("Sonuç"));
        QCOMPARE(s.text(10, 12), QStringLiteral("Not"));
        QCOMPARE(s.text(11, 1), QStringLiteral("0501101"));
        QCOMPARE(s.text(12, 1), QStringLiteral("0501102"));
        QCOMPARE(s.text(13, 1), QStringLiteral("Yarıyıl Toplamları ve Ortalaması"));
        // The weighted points of the term as stored in its GPA row; the averages in the next row
        // come from the same record.
        QCOMPARE(s.text(13, 13), QStringLiteral("15"));
        QCOMPARE(s.text(14, 1), QStringLiteral("Genel Ağırlıklı Not Ortalaması : 2.50"));
        QCOMPARE(s.text(14, 14), QStringLiteral("Genel Ağırlıklı Not Ortalaması(Ardışık) : 2.50"));
        // Either form of a blank separator row will do: no cell at all, or a cell without a value.
        QVERIFY(!s.cell(15, 1) || !s.value(15, 1).isValid());
        QCOMPARE(s.text(16, 2), QStringLiteral("BAHAR"));
        QCOMPARE(s.text(19, 1), QStringLiteral("0501103"));
        QVERIFY(s.text(23, 1).startsWith(QStringLiteral("Açıklama : SG:Sınava Girmedi")));
        // The break is recorded as the first row of the new page. Page 1 runs through the legend
        // in row 23, so the second page head starts at 24 and its rows repeat the first at an
        // offset of 23: the page number moves from row 6 to 29.
        QCOMPARE(s.rowBreaks(), QList<int>{24});
        QCOMPARE(s.text(24, 3), QStringLiteral("T.C."));
        QCOMPARE(s.text(29, 14), QStringLiteral("Sayfa : 2"));
        QCOMPARE(s.text(31, 1), QStringLiteral("2011"));
        QCOMPARE(s.text(31, 2), QStringLiteral("GÜZ"));   // 2011 term 1: no GPA row, no totals
        // Follows directly on the autumn block: title 31, headings 32 and 33, one course in 34.
        // With no totals there is no blank row either, so the summer title lands in 35.
        QCOMPARE(s.text(35, 2), QStringLiteral("YAZ"));
        QCOMPARE(s.text(38, 1), QStringLiteral("0501106"));
        QCOMPARE(s.text(39, 1), QStringLiteral("Yarıyıl Toplamları ve Ortalaması"));
        QCOMPARE(s.text(40, 1), QStringLiteral("Genel Ağırlıklı Not Ortalaması : 2.90"));
        QVERIFY(s.value(41, 1).isNull() || !s.value(41, 1).isValid());
        QVERIFY(s.merges().contains(xlsx::Range::parse(u"C1:M1")) && s.merges().contains(xlsx::Range::parse(u"C26:M26")));
        QCOMPARE(s.columnWidths().value(1), 5.7);
        QCOMPARE(s.columnWidths().value(3), 17.0);
        QCOMPARE(s.columnWidths().value(13), 5.0);
        QCOMPARE(s.columnWidths().value(14), 10.0);
        // The plain layout ends at column 14; a width set beyond it would mean that the wider
        // article-44 layout had been used.
        QVERIFY(!s.columnWidths().contains(15));
        QCOMPARE(s.page().zoom, 100);
        QVERIFY(!s.page().gridlines && s.page().centerHorizontally);
        QVERIFY(s.style(11, 1).borderLeft && s.style(11, 14).borderRight && s.style(10, 5).borderBottom);
        QCOMPARE(s.style(11, 11).align, xlsx::HAlign::Center);
        QCOMPARE(s.style(1, 3).fontSize, 10.0);
        // Row 400 lies far below the data, so this asks for the font of a cell that the card never
        // filled.
        QCOMPARE(s.style(400, 1).fontName, QStringLiteral("Tahoma"));
    }

    // The article-44 layout: 16 columns, zoom 95, its captions and columns.
    void sheetArticle44()
    {
        const xlsx::Sheet s = TABLOKARNE(load(B), QDate(2011, 6, 30));
        QCOMPARE(s.page().zoom, 95);
        // The two article-44 columns are 10 and 11. They push the later ones right by two: the
        // success mark moves from 10 to 12 and the result from 14 to 16.
        QCOMPARE(s.text(9, 10), QStringLiteral("S1"));
        QCOMPARE(s.text(10, 10), QStringLiteral("M44"));
        QCOMPARE(s.text(9, 11), QStringLiteral("But"));
        QCOMPARE(s.text(10, 11), QStringLiteral("M44"));
        QCOMPARE(s.text(9, 16), QStringLiteral("Sonuç"));
        QCOMPARE(s.text(6, 16), QStringLiteral("Sayfa : 1"));
        QCOMPARE(s.text(11, 10), QStringLiteral("75"));
        QCOMPARE(s.text(11, 11), QStringLiteral("G"));
        QCOMPARE(s.text(11, 12), QStringLiteral("78"));
        // Numbers appear here without trailing zeros, 3.5 and 6, where the printout shows 3.50.
        QCOMPARE(s.text(11, 13), QStringLiteral("3.5"));
        QCOMPARE(s.text(11, 14), QStringLiteral("CC"));
        QCOMPARE(s.text(11, 15), QStringLiteral("6"));
        QCOMPARE(s.columnWidths().value(16), 9.0);
        QCOMPARE(s.columnWidths().value(15), 5.0);
        // One term fits on one page, so there is no break.
        QVERIFY(s.rowBreaks().isEmpty());
    }

    // The export: a free name after the caption in the export folder, the desktop asked to
    // open it, the file read back; nothing opens it: the message says where it is.
    void exportReadsBack()
    {
        QTemporaryDir dir;
        // The setting stays on the shared harness after this folder is deleted at the end of the
        // test, so each test that exports has to set a folder of its own first.
        h->ctx.settings.exportFolder = dir.path();
        const Karne4Card card = load(A);
        const QString path = exportCard(h->ctx, card);
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("20090501001 (AYŞE ÖZTÜRK) KARNE DÖKÜMÜ.xlsx"));
        QCOMPARE(h->ui.openedDocuments.last(), path);
        QVERIFY(h->ui.texts().isEmpty());
        xlsx::ReadSheet r;
        QString error;
        QVERIFY2(xlsx::readFirstSheet(path, &r, &error), qPrintable(error));
        QCOMPARE(r.title, QStringLiteral("20090501001 (AYŞE ÖZTÜRK) KARNE DÖKÜMÜ"));
        QCOMPARE(r.text(4, 3), A);
        QCOMPARE(r.text(8, 2), QStringLiteral("GÜZ"));
        QCOMPARE(r.text(11, 1), QStringLiteral("0501101"));
        QCOMPARE(r.text(11, 4), QStringLiteral("3"));
        QCOMPARE(r.text(11, 11), QStringLiteral("3"));
        // Credit 3 in column 4 times grade 3 in column 11 gives the 9 of column 13.
        QCOMPARE(r.text(11, 13), QStringLiteral("9"));
        QVERIFY(r.merges.contains(QStringLiteral("C1:M1")));

        // Makes the desktop refuse to open the file. The export must still succeed and return its
        // path, and the user is told where the file lies. The name is taken by the first export,
        // so this one gets " (2)".
        h->ui.opens = false;
        const QString second = exportCard(h->ctx, card);
        // Put back at once, ahead of the checks: a failed check leaves the function, and the
        // shared harness would keep refusing for the tests that follow.
        h->ui.opens = true;
        QVERIFY(second.endsWith(QStringLiteral("KARNE DÖKÜMÜ (2).xlsx")));
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY(h->ui.texts().first().contains(QDir::toNativeSeparators(second)));

        // A folder that was never created: the export returns an empty path and adds one more
        // message to the first.
        h->ctx.settings.exportFolder = dir.filePath(QStringLiteral("yok"));
        QVERIFY(exportCard(h->ctx, card).isEmpty());
        QCOMPARE(h->ui.texts().size(), 2);
    }

    // The window: names only after the access check, a double click runs the checks, a
    // refusal leaves no header over the printout, the preview pages round, the export.
    void window()
    {
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        // The walk in drive() needs a user of unit 5, for whom the unit 06 number is refused and
        // department 0501 is open.
        asUser(5);
        bool ran = false;
        // Registered before KARNE4() is called, under the dialog's name: the harness hands the
        // window to this function in place of a user, and the returned code stands for closing it.
        // The flag shows afterwards that the window really came up.
        h->ui.handlers[QStringLiteral("KARNE4")] = [&](QDialog *w) {
            ran = true;
            drive(w);
            return int(QDialog::Rejected);
        };
        KARNE4(h->ctx);
        // The handler refers to a local variable, while the harness outlives this function; left
        // in place, it would point to a variable that is gone.
        h->ui.handlers.erase(QStringLiteral("KARNE4"));
        QVERIFY(ran);
        // No other dialog may have come up without a handler during the walk.
        QVERIFY(h->ui.unhandled.isEmpty());
    }
};

// As the test class is defined in this .cpp file, the moc output has to be included below it for
// the slots and meta-object to exist.
QTEST_MAIN(TestKarne4)
#include "test_karne4.moc"
