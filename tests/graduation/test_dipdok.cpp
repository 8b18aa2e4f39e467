// The general diploma printing: the print loop's warnings and refusals, the order of a
// department run with and without a year, the unit rule, the back page read back as data
// (grade band by date, last minor pair, preparatory pass rule by year and scale, capitals,
// registered place), a graduate whose grade cannot be decided, the second-issue and
// single-student forms, and the window driven from selection to marking.

#include "diplomafixture.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/diploma.h"
#include "graduation/diplomanumbering.h"
#include "graduation/frontpage.h"
#include "graduation/mezisl.h"
#include "students/kayitislem.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;
using diptest::DiplomaFixture;

namespace {

DiplomaSelection department(int month = 0, int year = 0)
{
    DiplomaSelection s;
    s.DT = QStringLiteral("2");
    s.BOLUM = QStringLiteral("0301 Bölüm 31");
    s.MEZAY = month;
    s.MEZYIL = year;
    return s;
}

DiplomaSelection number(const QString &ogrno, int month = 0)
{
    DiplomaSelection s;
    s.OGRNO = ogrno;
    s.MEZAY = month;
    return s;
}

const QString A = QStringLiteral("20080301001"), B = QStringLiteral("20080301002"), C = QStringLiteral("20080301003"),
              D = QStringLiteral("20080301004"), E = QStringLiteral("20080301005"), F = QStringLiteral("20080301006"),
              G = QStringLiteral("20080301007"), H = QStringLiteral("20080301008"), I = QStringLiteral("20080301009");

} // namespace

class TestDipdok : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    report::Document run(const DiplomaSelection &s, db::Status *st = nullptr)
    {
        report::Builder out(diplomaPaper());
        const db::Status status = DOKUMYAP(h->ctx, s, graduation::backPage, out);
        if (st)
            *st = status;
        return out.finish();
    }
    static QString field(const report::Document &doc, const QString &subject, const QString &name)
    {
        QStringList out;
        for (const report::Page &p : doc.pages)
            if (p.subject == subject)
                out << p.texts(name);
        return out.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.GIRISADI = QStringLiteral("memur");
        DiplomaFixture f(*h->db);
        f.chart();
        f.offer(QStringLiteral("0301101"), 2004, 1, "3");
        f.offer(QStringLiteral("0301102"), 2004, 1, "2");
        f.department(3, 1, QStringLiteral("0301"));
        f.diplomaDepartment(3, 1, QStringLiteral("Bölüm 31"));
        f.namedDepartment(2, 1, QStringLiteral("0201"), QStringLiteral("Kimya"), QStringLiteral("Chemistry"));
        f.namedDepartment(4, 2, QStringLiteral("0402"), QStringLiteral("Fizik"), QStringLiteral("Physics"));
        f.province(QStringLiteral("06"), QStringLiteral("ANKARA"));
        const QDate june(2008, 6, 30);
        auto graduate = [&](const QString &n, const QDate &d, const char *dipno, bool courses = true,
                            DiplomaFixture::Person p = {}) {
            p.dipno = QString::fromLatin1(dipno);
            f.person(n, d, p);
            if (courses) {
                f.course(n, QStringLiteral("0301101"), 2004, 1, "3", 80);
                f.course(n, QStringLiteral("0301102"), 2004, 1, "2", 65);
            }
        };
        graduate(A, june, "D-300");
        graduate(B, QDate(2008, 7, 15), "D-200");
        DiplomaFixture::Person leaver;
        leaver.status = QStringLiteral("A");
        graduate(C, june, "D-100", true, leaver);
        graduate(D, june, "D-400");
        graduate(E, june, "D-500");
        graduate(F, june, "D-600", false);
        graduate(G, QDate(2005, 9, 13), "D-700", false);
        for (const QString &n : {A, B, C, F, G})
            f.diploma(n, QStringLiteral("S") + n.right(3), 0);
        f.diploma(E, QStringLiteral("S005"), 1);
        // Back page cases: the place and the minor pairs, the preparatory classes.
        DiplomaFixture::Person h8;
        h8.kayyer = QStringLiteral("0600");
        graduate(H, june, "D-800", true, h8);
        f.minor(H, 2, 1, 101);
        f.minor(H, 4, 2, 101);
        f.preparatory(H, 2008, 65);
        DiplomaFixture::Person i9;
        i9.kayyer = QStringLiteral("9901");
        i9.ogradi = QStringLiteral("çiğdem");
        graduate(I, june, "D-900", true, i9);
        f.minor(I, 9, 9, 101); // no such department
        f.preparatory(I, 2004, 60);
        f.diploma(H, QStringLiteral("S008"), 0);
        f.diploma(I, QStringLiteral("S009"), 0);
        // Medical preparatory classes, graduates before the grade cut-off.
        const QStringList medical = {QStringLiteral("20000101001"), QStringLiteral("20000101002"), QStringLiteral("20000101003"),
                                     QStringLiteral("20000101004")};
        const QList<QPair<int, QString>> prep = {{2004, QStringLiteral("595")}, {2008, QStringLiteral("595")},
                                                 {2013, QStringLiteral("595")}, {2010, QStringLiteral("75")}};
        for (int k = 0; k < medical.size(); ++k) {
            f.person(medical[k], QDate(2005, 6, 30));
            f.diploma(medical[k], QStringLiteral("M") + QString::number(k), 0);
            f.medicalPreparatory(medical[k], prep[k].first, prep[k].second);
        }
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void init()
    {
        if (h) {
            h->ui.clear();
            h->ctx.kul.BIRKODU = 0;
        }
    }
    void cleanupTestCase() { h.reset(); }

    // The loop: a warning for a status other than 'M' (the row is still printed), the month
    // skipping silently, the refusals of a missing and of a marked record, the graduate
    // whose grade cannot be decided; the pages in the run's order. A single warning is a
    // plain box; several come in one summary (the status warning there names the student).
    void loop_data()
    {
        QTest::addColumn<int>("kind"); // 0 department, 1 number
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("messages");
        const QString warn = statusWarningText;
        const QString listed = C + QStringLiteral(": ") + statusWarningText;
        const QString undecided = undecidedGradeText(F, QString()).section(QLatin1Char(':'), 0, 0);
        QTest::newRow("department") << 0 << QString() << 0 << 0 << QStringList{A, B, C, G, H, I}
                                    << QStringList{listed, D + noSerialText, E + alreadyPrintedText, undecided};
        // With a year the rows come by diploma number; the month skips B without a word.
        QTest::newRow("department, June 2008") << 0 << QString() << 6 << 2008 << QStringList{C, A, H, I}
                                               << QStringList{listed, D + noSerialText, E + alreadyPrintedText, undecided};
        QTest::newRow("department, 2008") << 0 << QString() << 0 << 2008 << QStringList{C, B, A, H, I}
                                          << QStringList{listed, D + noSerialText, E + alreadyPrintedText, undecided};
        // A month without a year: every year's graduates of that month.
        QTest::newRow("department, July") << 0 << QString() << 7 << 0 << QStringList{B} << QStringList{warn};
        QTest::newRow("number") << 1 << A << 0 << 0 << QStringList{A} << QStringList{};
        QTest::newRow("number, other month") << 1 << A << 7 << 0 << QStringList{} << QStringList{};
        QTest::newRow("number, no record") << 1 << D << 0 << 0 << QStringList{} << QStringList{D + noSerialText};
        QTest::newRow("number, marked") << 1 << E << 0 << 0 << QStringList{} << QStringList{E + alreadyPrintedText};
        QTest::newRow("number, leaver") << 1 << C << 0 << 0 << QStringList{C} << QStringList{warn};
    }
    void loop()
    {
        QFETCH(int, kind);
        QFETCH(QString, ogrno);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, messages);
        const DiplomaSelection s = kind == 0 ? department(month, year) : number(ogrno, month);
        QVERIFY(checkSelection(h->ctx, s, false).isEmpty());
        db::Status st;
        const report::Document doc = run(s, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QTEST(doc.subjects(), "pages");
        QStringList seen = h->ui.texts();
        if (messages.size() > 1) {
            QVERIFY(seen.isEmpty());
            QCOMPARE(h->ui.summaries.size(), 1);
            const Recorder::Summary &sum = h->ui.summaries.first();
            QCOMPARE(sum.title, diplomaWarningsTitle);
            seen = sum.lines;
            for (const QString &kind : {statusKind, noSerialKind, alreadyPrintedKind, undecidedKind})
                QCOMPARE(sum.count(kind), 1);
        } else {
            QVERIFY(h->ui.summaries.isEmpty());
        }
        for (QString &t : seen)
            if (t.startsWith(F + QStringLiteral(" NUMARALI ÖĞRENCİNİN BİTİRME")))
                t = t.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(seen, messages);
        // Every page is a back page of the structure that holds them.
        for (const report::Page &p : doc.pages)
            QCOMPARE(p.structure, QStringLiteral("DOKUM5"));
    }

    // A department of many graduates with warnings: one summary with the count of each kind
    // and a line for every graduate, in the order read, and no box of its own for any.
    void manyWarningsOneSummary()
    {
        DiplomaFixture f(*h->db);
        f.department(3, 2, QStringLiteral("0302"));
        f.diplomaDepartment(3, 2, QStringLiteral("Bölüm 32"));
        DiplomaFixture::Person leaver;
        leaver.status = QStringLiteral("A");
        QStringList expected;
        for (int k = 1; k <= 7; ++k) {
            const QString n = QStringLiteral("2008030200%1").arg(k);
            f.person(n, QDate(2008, 6, 30), k == 7 ? leaver : DiplomaFixture::Person{});
            if (k <= 4) {
                expected << n + noSerialText; // no diploma record
            } else {
                f.diploma(n, QStringLiteral("T") + n.right(3), 1); // printed before
                if (k == 7)
                    expected << n + QStringLiteral(": ") + statusWarningText;
                expected << n + alreadyPrintedText;
            }
        }
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        DiplomaSelection s = department();
        s.BOLUM = QStringLiteral("0302 Bölüm 32");
        db::Status st;
        const report::Document doc = run(s, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(doc.pageCount(), 0);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(h->ui.summaries.size(), 1);
        const Recorder::Summary &sum = h->ui.summaries.first();
        QCOMPARE(sum.title, diplomaWarningsTitle);
        QCOMPARE(sum.lines, expected);
        QCOMPARE(sum.count(noSerialKind), 4);
        QCOMPARE(sum.count(alreadyPrintedKind), 3);
        QCOMPARE(sum.count(statusKind), 1);
        QCOMPARE(sum.counts.size(), 3);
        QVERIFY(summaryText(sum.title, sum.counts, sum.lines).contains(QStringLiteral("Toplam: 8")));
    }

    // What a run is refused before anything is read.
    void refusals_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("message");
        QTest::newRow("short number") << 0 << 1 << "2008030100" << studentNumberMessage();
        QTest::newRow("letters") << 0 << 1 << "2008030100X" << studentNumberMessage();
        QTest::newRow("another unit's student") << 5 << 1 << A << noAccessText;
        QTest::newRow("another unit's department") << 5 << 0 << QString() << "memur Bu bölüme erişemezsiniz.";
        QTest::newRow("own unit") << 3 << 1 << A << QString();
    }
    void refusals()
    {
        QFETCH(int, unit);
        QFETCH(int, kind);
        QFETCH(QString, ogrno);
        h->ctx.kul.BIRKODU = unit;
        h->ctx.kul.STATU = QStringLiteral("01");
        QTEST(checkSelection(h->ctx, kind == 0 ? department() : number(ogrno), false), "message");
        DiplomaSelection none = department();
        none.BOLUM.clear();
        QCOMPARE(checkSelection(h->ctx, none, true), departmentEmptyText);
    }

    // The back page read back: capitals, place, grade band by date, the last minor pair,
    // a missing minor department blank, the preparatory rule by year.
    void backPage_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("minor");
        QTest::addColumn<QString>("preparatory");
        QTest::newRow("place with district") << A << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << "2.60" << "" << "";
        QTest::newRow("district 00, last minor pair, 65 fails in 2008")
            << H << "IŞIK Yılmaz" << "ANKARA / 12345678901" << "2.60" << "Fizik/Physics" << "";
        QTest::newRow("no province, missing minor, 60 passes in 2004")
            << I << "ÇİĞDEM Yılmaz" << " / 12345678901" << "2.60" << "" << "İngilizce Hazırlık|English Preparatory|60";
        QTest::newRow("13/09/2005: no grade band") << G << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << "" << "" << "";
        // Medical: 595 of 2004 and 2013 are tenths (59.5): above 59 passes, not above 69 in 2008;
        // 75 of 2010 is points.
        QTest::newRow("medical 595 in 2004") << "20000101001" << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << ""
                                             << "" << "Tıp İngilizcesi|Medical English|59.5";
        QTest::newRow("medical 595 in 2008") << "20000101002" << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << "" << "" << "";
        QTest::newRow("medical 595 in 2013") << "20000101003" << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << ""
                                             << "" << "Tıp İngilizcesi|Medical English|59.5";
        QTest::newRow("medical 75 in 2010") << "20000101004" << "IŞIK Yılmaz" << "ANKARA - Çankaya / 12345678901" << ""
                                            << "" << "Tıp İngilizcesi|Medical English|75";
    }
    void backPage()
    {
        QFETCH(QString, ogrno);
        const report::Document doc = run(number(ogrno));
        QCOMPARE(doc.subjects(), QStringList{ogrno});
        QTEST(field(doc, ogrno, QStringLiteral("RPT:AD")), "name");
        QTEST(field(doc, ogrno, QStringLiteral("RPT:IL")), "place");
        QTEST(field(doc, ogrno, QStringLiteral("RPT:MGANO")), "grade");
        QTEST(field(doc, ogrno, QStringLiteral("RPT:YANDALADI")), "minor");
        const QString prep = QStringList{field(doc, ogrno, QStringLiteral("RPT:YDIL")), field(doc, ogrno, QStringLiteral("RPT:YDIL1")),
                                         field(doc, ogrno, QStringLiteral("RPT:YDILNOTU"))}
                                 .join(QLatin1Char('|'));
        QTEST(prep == u"||" ? QString() : prep, "preparatory");
        QCOMPARE(field(doc, ogrno, QStringLiteral("RPT:GUNTAR")), QStringLiteral("07.03.2011"));
        QCOMPARE(field(doc, ogrno, QStringLiteral("RPT:SERINO")), diptest::diplomaOf(*h->db, ogrno).text(QStringLiteral("SERINO")));
        QCOMPARE(field(doc, ogrno, QStringLiteral("RPT:DOGYERAD")), QStringLiteral("Konya - 04.03.1985"));
    }

    void capitals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("ışık") << "ışık" << "IŞIK";
        QTest::newRow("çiğdem") << "çiğdem" << "ÇİĞDEM";
        QTest::newRow("mixed") << "Ümit özgür" << "ÜMİT ÖZGÜR";
        QTest::newRow("capitals") << "AYŞE" << "AYŞE";
    }
    void capitals()
    {
        QFETCH(QString, name);
        QTEST(HARFBUYUT(name), "capitals");
    }

    // The second issue's note is dated by the application clock; the single-student page is
    // one band with the head of student affairs' name.
    void otherForms()
    {
        db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        StudentNumber::parse(A)->into(g);
        QVERIFY(h->db->get(g).ok());
        const db::Record dip = diptest::diplomaOf(*h->db, A);
        DiplomaGrade grade;
        grade.outcome = DiplomaGrade::Decided;
        grade.MGANO = QStringLiteral("2.60");
        BackPageSources sources;
        QVERIFY(sources.load(h->ctx, QStringLiteral("m.KAYYIL = 2008"), {}, BackPageForm::SecondIssue).ok());
        report::Builder out(diplomaPaper());
        printBackPage(out, backPageOf(g, dip, grade, sources, h->ctx.clock.today(), BackPageForm::SecondIssue),
                      BackPageForm::SecondIssue, QImage());
        printBackPage(out, backPageOf(g, dip, grade, sources, h->ctx.clock.today(), BackPageForm::SingleStudent),
                      BackPageForm::SingleStudent, QImage(), QStringLiteral("Dr. Ali Veli"));
        const report::Document doc = out.finish();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:ALTYAZI")),
                 QStringList{QStringLiteral("Not: Bu belge 07/03/2011 tarihinde ikinci kez düzenlenmiştir.")});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:BASKAN")), QStringList{QStringLiteral("Dr. Ali Veli")});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:MGANO")), QStringList{QStringLiteral("2.60")});
        QVERIFY(doc.pages[1].texts(QStringLiteral("RPT:ALTYAZI")).isEmpty());
    }

    // The window: a department's back pages built, the front pages refused for the missing unit row, the
    // preview's graduates marked after the question, the rector from the settings.
    void window()
    {
        h->ctx.settings.documents.rectorName = QStringLiteral("Prof. Dr. Rektör");
        h->ui.answers = {true};
        QString rector;
        QStringList subjects;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            rector = find<QLineEdit>(d, QStringLiteral("RPT:REKTOR"))->text();
            auto *combo = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            combo->setCurrentIndex(combo->findText(QStringLiteral("0301 Bölüm 31")));
            find<QRadioButton>(d, QStringLiteral("SCR:DT:2"))->setChecked(true);
            retype(d, QStringLiteral("SCR:MEZYIL"), QStringLiteral("2008"));
            retype(d, QStringLiteral("SCR:MEZAY"), QStringLiteral("6"));
            click(d, QStringLiteral("BKABUL")); // front pages
            find<QRadioButton>(d, QStringLiteral("SCR:FORM:2"))->setChecked(true);
            click(d, QStringLiteral("BKABUL"));
            const auto *w = static_cast<report::ReportWindow *>(d);
            if (w->document())
                subjects = w->document()->subjects();
            click(d, QStringLiteral("ISARET"));
            return 0;
        };
        DIPDOK(h->ctx);
        QCOMPARE(rector, QStringLiteral("Prof. Dr. Rektör"));
        QCOMPARE(subjects, (QStringList{C, A, H, I}));
        QVERIFY(h->ui.texts().contains(markQuestion(4)));
        QVERIFY(h->ui.texts().contains(markedText));
        // The front pages of a unit without its unit row: no page, a line per graduate in the
        // run's one summary.
        QVERIFY(!h->ui.texts().contains(missingRowText(A, QStringLiteral("BİRİM KAYDI (03)"))));
        QVERIFY(!h->ui.summaries.isEmpty());
        const Recorder::Summary &fronts = h->ui.summaries.first();
        QVERIFY(fronts.lines.contains(missingRowText(A, QStringLiteral("BİRİM KAYDI (03)"))));
        QCOMPARE(fronts.count(frontRefusedKind), 5); // C, A, F, H, I: F's grade is never reached
        for (const QString &n : subjects) {
            const db::Record r = diptest::diplomaOf(*h->db, n);
            QCOMPARE(r.integer(QStringLiteral("DFLAG")), 1);
            QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("memur&07/03/2011&DIPDOK(ISARETKOY)"));
        }
        QCOMPARE(diptest::diplomaOf(*h->db, B).integer(QStringLiteral("DFLAG")), 0); // July: not in the preview
        // The page choice never became the shared paper choice.
        QCOMPARE(h->ctx.printRange.FORM, QStringLiteral("1"));
    }
};

QTEST_MAIN(TestDipdok)
#include "test_dipdok.moc"
