// The graduate and deregistered lists: which rows each selection lists and in what order
// (the departments of an equivalence department, the sub-programme code, year, month
// without a year, the deregistered list), the grade of each entry by its source, the text
// file read back byte by byte, a refused file name and an unwritable folder, and the
// controls shown only to the reserved logins.

#include "gradfixture.h"
#include "listings/mezlst.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::listings;

// Runs the graduate list against rows that init writes for one equivalence department and its
// neighbours. person() and gano() add those rows through the fixture, and the tests read them back
// either directly through graduateList or through the report definition of mezlstDef, whose first
// button holds the text file export. The expected orders, grades and file bytes all follow from
// the rows in init, so a change there must be carried through the tests below. Exports go to a
// temporary folder that outlives the single test.
class TestMezlst : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the database of the harness, so it has to go first: cleanup resets it before h, and
    // its place after h gives the same order on destruction.
    std::unique_ptr<gradtest::GradFixture> f;
    QTemporaryDir dir;

    // The status decides which date column is filled: "M" puts the date in MEZTAR, another status
    // puts it in KSTAR. The personal data are the same for everyone, so entries differ only in
    // number, date, diploma number, grade and OKULNO.
    void person(const QString &ogrno, const QString &sta, const QDate &date, const QString &dipno = {}, const QString &mnot = {},
                int okulno = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNKIM1"));
        gradtest::GradFixture::number(r, ogrno);
        r.set(QStringLiteral("OGRSTA"), sta).set(sta == u"M" ? QStringLiteral("MEZTAR") : QStringLiteral("KSTAR"), date)
            .set(QStringLiteral("DIPNO"), dipno).set(QStringLiteral("MNOT"), mnot).set(QStringLiteral("OKULNO"), okulno)
            .set(QStringLiteral("OGRADI"), QStringLiteral("AYŞE")).set(QStringLiteral("OGRSOY"), QStringLiteral("ÇELİK"))
            .set(QStringLiteral("BABAADI"), QStringLiteral("İSMAİL")).set(QStringLiteral("ANAADI"), QStringLiteral("GÜL"))
            .set(QStringLiteral("DOGYERAD"), QStringLiteral("ŞİŞLİ")).set(QStringLiteral("DOGTAR"), QDate(2005, 9, 13))
            .set(QStringLiteral("KAYYER"), QStringLiteral("3401")).set(QStringLiteral("KAYYERAD"), QStringLiteral("BEYOĞLU"))
            .set(QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901"));
        f->add(r);
    }
    // Adds one GPA row for a year and term. The value is passed as text and converted by
    // gradetest::d.
    void gano(const QString &ogrno, int year, int term, const char *mgano)
    {
        const StudentNumber n = StudentNumber::fromTextLenient(ogrno);
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        r.set(QStringLiteral("KAYYIL"), n.KAYYIL).set(QStringLiteral("BIRKOD"), n.BIRKOD).set(QStringLiteral("BOLKOD"), n.BOLKOD)
            .set(QStringLiteral("SIRNUM"), n.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("MGANO"), QVariant::fromValue(gradetest::d(mgano)));
        f->add(r);
    }
    static QStringList numbers(const std::vector<GraduateListEntry> &entries)
    {
        QStringList out;
        for (const GraduateListEntry &e : entries)
            out << e.OGRNO;
        return out;
    }
    // Month and year 0 mean no restriction, and BTN false means one department and not all units.
    // The tests change single values where they need others.
    report::Values values(const QString &name, bool deregistered = false) const
    {
        return {{QStringLiteral("SCR:BOLUM"), QStringLiteral("0305 Bölüm 35")},
                {QStringLiteral("SEC:SECIM"), deregistered ? QStringLiteral("Kaydı Silinenler") : QStringLiteral("Mezunlar")},
                {QStringLiteral("SCR:MEZAY"), 0},
                {QStringLiteral("SCR:MEZYIL"), 0},
                {QStringLiteral("DOS_ADI"), name},
                {QStringLiteral("BTN"), false}};
    }

private Q_SLOTS:
    void cleanup()
    {
        f.reset();
        h.reset();
    }
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(dir.isValid());
        // Redirects the export, so textFile can read the result from a folder that it knows.
        h->ctx.settings.exportFolder = dir.path();
        f = std::make_unique<gradtest::GradFixture>(*h->db);
        // Departments 5 and 12 of unit 3 share the equivalence code 0305, so a list for 0305 has
        // to gather both; 1 and 7 have codes of their own.
        f->department(3, 5, QStringLiteral("0305"));
        f->department(3, 12, QStringLiteral("0305"));
        f->department(3, 1, QStringLiteral("0301"));
        f->department(3, 7, QStringLiteral("0307"));
        // KAYYER "3401" begins with province code 34, which is how İSTANBUL comes to stand after
        // BEYOĞLU in the exported line.
        db::Record il = grading::blankRecord(*h->db, QStringLiteral("ogr.ILLER1"));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("34")).set(QStringLiteral("ILADI"), QStringLiteral("İSTANBUL"));
        f->add(il);
        // 03/05: before the newer rule, a stored grade, a last GPA row, a GPA row of 0.
        person(QStringLiteral("20000305001"), QStringLiteral("M"), QDate(2004, 6, 30), QStringLiteral("D-9"));
        f->offer(QStringLiteral("0305101"), 2001, 1, "4");
        // No stored grade and no GPA row: the 80 points of this single course become the grade
        // 80.00.
        f->course(QStringLiteral("20000305001"), QStringLiteral("0305101"), 2001, 1, "3.00", 80);
        person(QStringLiteral("20050305002"), QStringLiteral("M"), QDate(2008, 7, 1), QStringLiteral("D-8"), QStringLiteral("3.10"));
        person(QStringLiteral("20050305003"), QStringLiteral("M"), QDate(2009, 6, 15), QStringLiteral("D-2"));
        gano(QStringLiteral("20050305003"), 2008, 2, "2.50");
        // The later of two rows, so 2.75 is expected and not 2.50.
        gano(QStringLiteral("20050305003"), 2009, 1, "2.75");
        person(QStringLiteral("20060305004"), QStringLiteral("M"), QDate(2010, 6, 15), QStringLiteral("D-1"));
        gano(QStringLiteral("20060305004"), 2009, 2, "0");
        f->offer(QStringLiteral("0305102"), 2007, 1, "3");
        // Gives the calculation something to work on when the GPA row holds 0: one course at 3.50
        // makes a grade of 3.50.
        f->course(QStringLiteral("20060305004"), QStringLiteral("0305102"), 2007, 1, "3.50", 90);
        // 03/12 and a row of 03/01 whose sub-programme code begins with 12.
        person(QStringLiteral("20050312005"), QStringLiteral("M"), QDate(2009, 6, 20), QStringLiteral("D-3"), QStringLiteral("2.00"));
        // Department 1 itself has the code 0301. The graduate still belongs in the 0305 list,
        // because 125 begins with 12 and department 12 is part of 0305.
        person(QStringLiteral("20040301008"), QStringLiteral("M"), QDate(2009, 1, 20), QStringLiteral("D-4"), QStringLiteral("2.20"), 125);
        // Deregistered, another equivalence department.
        person(QStringLiteral("20050305006"), QStringLiteral("S"), QDate(2009, 3, 1));
        // Must stay out of each 0305 list and turns up only when all units are asked for.
        person(QStringLiteral("20050307007"), QStringLiteral("M"), QDate(2009, 6, 1), {}, QStringLiteral("3.00"));
        // The helpers report nothing themselves; a row that could not be written is noticed here,
        // before a test compares against incomplete data.
        QVERIFY2(f->ok(), qPrintable(f->errors()));
    }

    void selection_data()
    {
        QTest::addColumn<bool>("deregistered");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("graduates") << false << 0 << 0
                                   << QStringList{"20000305001", "20050305002", "20050305003", "20060305004", "20040301008", "20050312005"};
        // The diploma numbers are D-2, D-3 and D-4 in this order. Without a year another order
        // applies: the row above begins with the holder of D-9.
        QTest::newRow("one year, by diploma number") << false << 0 << 2009 << QStringList{"20050305003", "20050312005", "20040301008"};
        // June of 2004, 2009 and 2010; the July graduate 20050305002 and the January graduate
        // 20040301008 drop out.
        QTest::newRow("a month of every year") << false << 6 << 0
                                               << QStringList{"20000305001", "20050305003", "20060305004", "20050312005"};
        QTest::newRow("month and year") << false << 1 << 2009 << QStringList{"20040301008"};
        QTest::newRow("deregistered") << true << 0 << 2009 << QStringList{"20050305006"};
    }
    void selection()
    {
        QFETCH(bool, deregistered);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        GraduateListSelection s;
        s.ESDBLKD = QStringLiteral("0305");
        s.deregistered = deregistered;
        s.month = month;
        s.year = year;
        std::vector<GraduateListEntry> entries;
        const db::Status st = graduateList(h->ctx, s, &entries);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(numbers(entries), expected);
        for (size_t i = 0; i < entries.size(); ++i)
            QCOMPARE(entries[i].I, int(i) + 1);
    }

    // Stored grade, the 100-point mean before 26/12/2005, the last GPA row, MEZGANO when
    // that row holds 0; the deregistered still get grades, the list of all units none.
    void grades()
    {
        GraduateListSelection s;
        s.ESDBLKD = QStringLiteral("0305");
        std::vector<GraduateListEntry> entries;
        QVERIFY(graduateList(h->ctx, s, &entries).ok());
        QStringList got;
        for (const GraduateListEntry &e : entries)
            got << e.OGRNO + QLatin1Char('=') + e.MGANO;
        // In this order: the points mean, a stored grade, the last GPA row, the calculated mean,
        // and two stored grades.
        QCOMPARE(got, (QStringList{"20000305001=80.00", "20050305002=3.10", "20050305003=2.75", "20060305004=3.50", "20040301008=2.20",
                                   "20050312005=2.00"}));
        // ESDBLKD still holds 0305 but no longer limits the list, as 20050307007 now counts too.
        s.allUnits = true;
        s.year = 2009;
        QVERIFY(graduateList(h->ctx, s, &entries).ok());
        // The vector held six entries from the first call, so a size of 4 also shows that
        // graduateList replaces its content and does not append.
        QCOMPARE(entries.size(), size_t(4));
        for (const GraduateListEntry &e : entries)
            QVERIFY(e.MGANO.isEmpty());
    }

    // The file: an empty first line on every export, fields ended by "|", day numbers,
    // code page 1254, CR LF; where the file went and "İşlem Tamamlandı" only after a write.
    void textFile()
    {
        const report::ReportDef def = mezlstDef();
        // The export is a report of its own behind the first button, with its own check hook,
        // which has to accept the values before the build.
        const auto &toFile = *def.buttons.value(0).builds;
        const report::Values v = values(QStringLiteral("MEZ"), true);
        QString focus;
        QVERIFY(toFile.hooks.check(h->ctx, v, &focus).isEmpty());
        // The second run meets the file of the first. Equal bytes both times show that the export
        // overwrites and does not append.
        for (int run = 0; run < 2; ++run) {
            // Drops the messages of the previous run, so the comparison below sees those of one
            // export.
            h->ui.clear();
            db::Status st;
            report::buildReport(h->ctx, toFile, v, &st);
            QVERIFY2(st.ok(), qPrintable(st.text));
            QCOMPARE(h->ui.texts(), (QStringList{textfile::writtenMessage(dir.filePath(QStringLiteral("MEZ.txt")), 1), doneMessage()}));
            QFile file(dir.filePath(QStringLiteral("MEZ.txt")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Dates are written as day counts: the birth date is 74769 and the deregistration date
            // 76034, which are 1265 days apart. Two bars in a row are an empty field, and the
            // department appears without the code "0305" that leads its screen value.
            const QByteArray expected = "\r\n" + textfile::encodeCp1254(QStringLiteral(
                                                     "1|20050305006|12345678901|AYŞE ÇELİK|BEYOĞLU İSTANBUL|İSMAİL|GÜL|ŞİŞLİ 74769|76034||Bölüm 35|\r\n"));
            QCOMPARE(file.readAll(), expected);
        }
    }

    void refusedName_data()
    {
        QTest::addColumn<QString>("name");
        // An empty expected file stands for a refusal. The empty name is therefore not one: it
        // gives ".txt" and passes the check.
        QTest::addColumn<QString>("file");
        QTest::newRow("path") << "../x" << QString();
        QTest::newRow("backslash") << "a\\b" << QString();
        QTest::newRow("empty") << "" << ".txt";
        // Trailing blanks are cut before the extension is added; otherwise they would end up
        // inside the file name.
        QTest::newRow("trailing blanks") << "LISTE  " << "LISTE.txt";
    }
    void refusedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(graduateListFileName(name), file);
        const report::ReportDef def = mezlstDef();
        QString focus;
        const QString msg = def.buttons.value(0).builds->hooks.check(h->ctx, values(name), &focus);
        QCOMPARE(msg, file.isEmpty() ? fileNameRefusal() : QString());
    }

    void unwritableFolder()
    {
        // A subfolder that is never created, so opening the file has to fail.
        h->ctx.settings.exportFolder = dir.filePath(QStringLiteral("yok"));
        const report::ReportDef def = mezlstDef();
        db::Status st;
        report::buildReport(h->ctx, *def.buttons.value(0).builds, values(QStringLiteral("MEZ")), &st);
        // The status covers the database side only; the failed write reaches the user as a message
        // that names the folder.
        QVERIFY(st.ok());
        const QStringList shown = h->ui.texts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("yok")), qPrintable(shown.first()));
        QVERIFY(!shown.contains(doneMessage()));
    }

    // The check box and the query box only for "Q" and the two personal logins; a list of
    // all units needs a year.
    void reservedControls_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Q") << "Q" << true;
        QTest::newRow("personal") << "AHMET" << true;
        QTest::newRow("other") << "MEHMET" << false;
    }
    void reservedControls()
    {
        QFETCH(QString, login);
        QFETCH(bool, shown);
        // "AHMET" is reserved only through this setting, while "Q" needs none. Both must be set
        // before the window is built, since it decides then what to show.
        h->ctx.settings.specialLoginN1 = QStringLiteral("AHMET");
        h->ctx.kul.GIRISADI = login;
        report::ReportWindow w(h->ctx, mezlstDef());
        // The window is never shown, so isVisible() would be false for each control; isHidden()
        // tells whether the control itself was hidden.
        QCOMPARE(!find(&w, QStringLiteral("BTN"))->isHidden(), shown);
        QCOMPARE(!find(&w, QStringLiteral("SQP"))->isHidden(), shown);
        // "KABUL" puts the query texts of the build into the box.
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::Built);
        // Expected for "MEHMET" as well: the box is filled even when it is hidden.
        QVERIFY(find<QPlainTextEdit>(&w, QStringLiteral("SQP"))->toPlainText().contains(QStringLiteral("ogr.MEZUNKIM1")));
        report::Values v = values(QString());
        v.insert(QStringLiteral("BTN"), true);
        QString focus;
        QCOMPARE(mezlstDef().hooks.check(h->ctx, v, &focus), yearRequiredMessage());
        // Replaces the year 0 from values(), which was the only reason for the refusal above.
        v.insert(QStringLiteral("SCR:MEZYIL"), 2009);
        QVERIFY(mezlstDef().hooks.check(h->ctx, v, &focus).isEmpty());
    }
};

// The application object from this macro is needed by ReportWindow, which is a widget.
QTEST_MAIN(TestMezlst)
#include "test_mezlst.moc"
