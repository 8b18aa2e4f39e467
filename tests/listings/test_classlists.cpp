// The class list and its file, and the two success lists: who is selected (equivalent
// departments, class, entry year, status, the user's unit), the bytes of the file, the
// averages against the per-student OGRGANOBUL, the failed-course filter and "S.N".

#include "grading/gpa.h"
#include "grading/termgpa.h"
#include "listfixture.h"
#include "listings/basari.h"
#include "report/listcommon.h"
#include "listings/snflst.h"
#include "testkit.h"
#include "textfile.h"
#include "report/pictures.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::report;
using namespace ogris::testkit;
using gradetest::d;

namespace {

// Reads a whole file for comparison. A file that cannot be opened gives the same empty array as an
// empty file, so a test that has to tell the two apart must look at the result of the write as
// well.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field values as the class list's form hands them over, keyed by field name. Year 2009 and term 2
// match init(), and an entry year of 0 stands for every entry year. A caller that needs another
// year, or an invalid one, overwrites the entry afterwards, as classListChecks() does.
report::Values classValues(const QString &bolum, const QString &sinif, int kayyil = 0)
{
    return {{QStringLiteral("SCR:BOLUM"), bolum}, {QStringLiteral("SCR:AKTYIL"), 2009}, {QStringLiteral("SCR:DONEM"), 2},
            {QStringLiteral("SCR:KAYYIL"), kayyil}, {QStringLiteral("SCR:SINIF"), sinif}};
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so every
// case starts with a new Harness and the same six students. The class list tests work on
// department 0203 from init(); successLists() adds its own department 0502 with its own students,
// so neither group changes the numbers the other expects.
class TestClassLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    // Three of the six students form class 2 of 0203: 20070203001, 20080203002 and, through the
    // old department, 20080510001. The other three each miss one condition (status, department or
    // class), so a condition lost from the query shows up as one extra number in the expected
    // lists.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.scr.AKTYIL = 2009;
        // Term 2 here is also the starting point of classListWindow(), which checks that opening
        // the window puts the term back to 1.
        h->ctx.scr.DONEM = 2;
        listtest::ListFixture f(*h->db);
        f.unit(2, QStringLiteral("Mühendislik Fakültesi"));
        f.unit(5, QStringLiteral("Eğitim Fakültesi"));
        f.dept(2, 3, QStringLiteral("0203"), QStringLiteral("Bilgisayar Mühendisliği"));
        f.dept(5, 10, QStringLiteral("0203"), QStringLiteral("Eski Bilgisayar Bölümü")); // counts as 0203
        f.dept(2, 4, QStringLiteral("0204"), QStringLiteral("Elektrik Mühendisliği"));
        using P = listtest::ListFixture::Person;
        // Both names are longer than their columns. The printout keeps 14 characters of the given
        // name and the file 15; both keep 16 of the surname. Turkish letters stand close to the
        // cuts, so a cut counted in UTF-8 bytes instead of characters would end at another letter.
        P a{QStringLiteral("20080203002")};
        a.ad = QStringLiteral("Abdurrahman Şeyhmuss"); // 20 characters
        a.soyad = QStringLiteral("Çağlayangölgeliğğ"); // 17
        a.snf = 2;
        a.yabdil = QStringLiteral("2");
        f.person(a);
        P b{QStringLiteral("20070203001")};
        b.ad = QStringLiteral("İpek");
        b.soyad = QStringLiteral("Öztürk");
        b.snf = 2;
        // Code 4 leaves the language column of the file blank, while the codes 2 and 3 of the two
        // other listed students come out as "Fransızca" and "İngilizce".
        b.yabdil = QStringLiteral("4");
        f.person(b);
        // The number carries unit 05 and department 10, and the department row of that pair has
        // the code 0203. The student is therefore found by asking for 0203, although no digit
        // group of the number says so.
        P old{QStringLiteral("20080510001")};
        old.snf = 2;
        old.yabdil = QStringLiteral("3");
        f.person(old);
        P left{QStringLiteral("20080203003")};
        left.snf = 2;
        left.sta = QStringLiteral("S");
        f.person(left);
        P other{QStringLiteral("20080204001")};
        other.snf = 2;
        f.person(other);
        // The preparatory class is stored as class 0 together with the mark "H"; the selection
        // rows ask for it both as "H" and as "0".
        P prep{QStringLiteral("20090203001")};
        prep.snf = 0;
        prep.hazirlik = QStringLiteral("H");
        f.person(prep);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanup() { h.reset(); }

    // ------------------------------------------------------------------ class list

    void classListSelection_data()
    {
        // 0 is a user without a unit restriction. Another value is put into the context as the
        // user's unit before the list is read.
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<int>("kayyil");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("class 2, every year: own department, then the equivalent one")
            << 0 << "2" << 0 << QStringList{"20070203001", "20080203002", "20080510001"};
        // Entry year 2008 drops 20070203001 and keeps the student of the old department, so the
        // year applies to the equivalent departments too.
        QTest::newRow("entry year") << 0 << "2" << 2008 << QStringList{"20080203002", "20080510001"};
        QTest::newRow("preparatory class") << 0 << "H" << 0 << QStringList{"20090203001"};
        QTest::newRow("class 0 is the preparatory class") << 0 << "0" << 0 << QStringList{"20090203001"};
        // The user of unit 2 also gets 20080510001, whose number carries unit 05.
        QTest::newRow("user of the unit") << 2 << "2" << 0 << QStringList{"20070203001", "20080203002", "20080510001"};
        QTest::newRow("user of another unit") << 5 << "2" << 0 << QStringList{};
    }
    // The query is built from form values by classListQuery(), so the reading of "H", "0" and the
    // entry year is tested together with the selection. The numbers are compared in sequence,
    // which makes the order part of the expectation.
    void classListSelection()
    {
        QFETCH(int, userUnit);
        QFETCH(QString, sinif);
        QFETCH(int, kayyil);
        QFETCH(QStringList, numbers);
        // The unit must be set before the query is built and read, because both work from the
        // context or its results.
        h->ctx.kul.BIRKODU = userUnit;
        std::vector<ClassListStudent> got;
        QVERIFY(readClassList(h->ctx, classListQuery(classValues(QStringLiteral("0203 Bilgisayar"), sinif, kayyil)), &got).ok());
        QStringList seen;
        for (const ClassListStudent &s : got)
            seen << s.OGRNO;
        QCOMPARE(seen, numbers);
    }

    // Index 1 in the column checks is 20080203002, the student with the long names, since
    // 20070203001 comes first. The heading fields are compared at index 0 and the numbering over
    // the whole column.
    void classListReport()
    {
        db::Status st;
        report::Outcome outcome;
        const report::Document doc = report::buildReport(h->ctx, snflstDef(), classValues(QStringLiteral("0203 Bilgisayar"), QStringLiteral("2")),
                                                         &st, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2", "3"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(1), QStringLiteral("Abdurrahman Şe")); // 14 characters
        QCOMPARE(doc.texts(QStringLiteral("RPT:SOYAD")).value(1), QStringLiteral("Çağlayangölgeliğ"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSNF")).value(0), QStringLiteral("2"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("BAHAR"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL")).value(0), QStringLiteral("2009"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(0), QStringLiteral("Mühendislik Fakültesi"));
        // A department without a row: the lookups' placeholders.
        const report::Document none = report::buildReport(h->ctx, snflstDef(), classValues(QStringLiteral("0799 Yok"), QStringLiteral("H")));
        // The heading is printed even when no student is found; the numbering column then stays
        // empty.
        QCOMPARE(none.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("????"));
        QCOMPARE(none.texts(QStringLiteral("RPT:OGRSNF")).value(0), QStringLiteral("H"));
        QVERIFY(none.texts(QStringLiteral("RPT:I")).isEmpty());
    }

    // The file: 65 characters a line, CR LF, code page 1254, names cut, the language word.
    void classListFileBytes()
    {
        // The folder is removed with its contents when the test function ends, also when a check
        // returns early.
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        const textfile::WriteResult r = classListDisket(h->ctx, classValues(QStringLiteral("0203 Bilgisayar"), QStringLiteral("2")));
        QVERIFY2(r.ok, qPrintable(r.error));
        // The file is named after the four digits of the department code, without an extension.
        QCOMPARE(r.path, dir.filePath(QStringLiteral("0203")));
        const QByteArray bytes = readAll(r.path);
        // Splitting at LF leaves the CR on each line and one empty element behind the last LF, so
        // three students give four elements, and a line of 65 characters measures 66.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 4); // three lines and nothing after the last CR LF
        QVERIFY(lines[3].isEmpty());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines[i].size(), 66);
            QVERIFY(lines[i].endsWith('\r'));
        }
        // A line is made of the number (11) and a blank, the given name in 15 characters, the
        // surname in 16, a blank, the language in 10 and 11 closing blanks: 11 + 1 + 15 + 16 + 1 +
        // 10 + 11 = 65. Here the language is blank and the two names are padded.
        QCOMPARE(lines[0], QByteArray("20070203001 \xDDpek           \xD6zt\xFCrk                     " "           \r"));
        // The literal is broken after \xDE and \xC7 because the letters that follow, e and a, are
        // hexadecimal digits and would be read as part of the escape. Name and surname touch here,
        // as both fill their columns.
        QCOMPARE(lines[1], QByteArray("20080203002 Abdurrahman \xDE" "ey\xC7" "a\xF0layang\xF6lgeli\xF0 Frans\xFDzca " "           \r"));
        // Offset 44 is where the language starts: 11 + 1 + 15 + 16 + 1.
        QCOMPARE(lines[2].mid(44, 10), QByteArray("\xDDngilizce "));
        QCOMPARE(h->ui.texts(), QStringList{r.path + QStringLiteral(" dosyasına 3 kayıt yazıldı.")});

        // Pressing it again replaces the file with the second run's students.
        h->ctx.kul.BIRKODU = 5;
        // For a user of unit 5 the selection is empty. That is still a successful write, and it
        // leaves none of the first run's three lines behind.
        QVERIFY(classListDisket(h->ctx, classValues(QStringLiteral("0203 Bilgisayar"), QStringLiteral("2"))).ok);
        QCOMPARE(readAll(r.path), QByteArray());
    }

    // Two different failures: one before writing starts, through the whole path from the form
    // values, and one in the middle of writing, through the writer alone with students made up in
    // memory.
    void classListFileFailures()
    {
        // A missing folder: its message, nothing written.
        h->ctx.settings.exportFolder = QStringLiteral("/nonexistent/ogris-export");
        const textfile::WriteResult r = classListDisket(h->ctx, classValues(QStringLiteral("0203 Bilgisayar"), QStringLiteral("2")));
        QVERIFY(!r.ok);
        QCOMPARE(h->ui.texts(), QStringList{textfile::missingFolderMessage(QStringLiteral("/nonexistent/ogris-export"))});

        // A write that fails half way keeps the old file.
        QTemporaryDir dir;
        // Same name as the writer will use for code 0203, so the failing write aims at a file that
        // already has contents.
        const QString path = dir.filePath(QStringLiteral("0203"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        // 200 lines of 67 bytes, CR LF included, make 13400 bytes, well above the limit of 4096
        // set below. The limit is therefore reached after part of the data has been accepted.
        std::vector<ClassListStudent> many(200, ClassListStudent{QStringLiteral("20080203002"), QStringLiteral("Ali"), QStringLiteral("Kaya"), {}});
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // Going over the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored the write call returns an error instead, and that error is what the
        // writer has to handle.
        auto *previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowering the soft limit alone keeps the hard limit as it was, so an unprivileged process
        // can raise the soft one again.
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const textfile::WriteResult failed = writeClassListFile(dir.path(), QStringLiteral("0203"), many);
        // The limit and the signal handler belong to the whole process. They are put back before
        // the first check, because a failing QVERIFY leaves the function at once and the later
        // tests would then run with the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QVERIFY(!failed.ok);
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
    }

    // Each bad row changes one field of the good one and names the message and the field that
    // should get the cursor. The good row expects both to be empty. Year and entry year are
    // QVariant columns, the type in which a form passes its values.
    void classListChecks_data()
    {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QVariant>("kayyil");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("good") << "0203 Bilgisayar" << QVariant(2009) << QVariant(0) << "2" << "" << "";
        // The code is taken from the start of the text, so "023 X" has a blank where the fourth
        // digit should be.
        QTest::newRow("department short") << "023 X" << QVariant(2009) << QVariant(0) << "2" << departmentCodeMessage() << "SCR:BOLUM";
        QTest::newRow("department with a quote") << "02'3 X" << QVariant(2009) << QVariant(0) << "2" << departmentCodeMessage() << "SCR:BOLUM";
        QTest::newRow("year short") << "0203 X" << QVariant(209) << QVariant(0) << "2" << yearMessage() << "SCR:AKTYIL";
        // An entry year of 0 passes in the good row; any other value needs four digits, so 98 is
        // refused.
        QTest::newRow("entry year short") << "0203 X" << QVariant(2009) << QVariant(98) << "2" << yearMessage() << "SCR:KAYYIL";
        QTest::newRow("class a letter") << "0203 X" << QVariant(2009) << QVariant(0) << "A" << classMessage() << "SCR:SINIF";
        QTest::newRow("class empty") << "0203 X" << QVariant(2009) << QVariant(0) << "" << classMessage() << "SCR:SINIF";
    }
    // Calls the check hook of the definition directly, without a window. An accepted form returns
    // an empty message and leaves the field name empty.
    void classListChecks()
    {
        QFETCH(QString, bolum);
        QFETCH(QVariant, year);
        QFETCH(QVariant, kayyil);
        QFETCH(QString, sinif);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        report::Values v = classValues(bolum, sinif);
        v[QStringLiteral("SCR:AKTYIL")] = year;
        v[QStringLiteral("SCR:KAYYIL")] = kayyil;
        QString field;
        QCOMPARE(snflstDef().hooks.check(h->ctx, v, &field), message);
        QCOMPARE(field, focus);
    }

    // The window: the term starts on 1, "Disket" writes the file and the preview stays.
    void classListWindow()
    {
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        // The department is never typed in this test; the window takes it from the context, so it
        // has to be set before the window is built.
        h->ctx.scr.BOLUM = QStringLiteral("0203 Bilgisayar Mühendisliği");
        report::ReportWindow w(h->ctx, snflstDef());
        QCOMPARE(h->ctx.scr.DONEM, 1);
        retype(&w, QStringLiteral("SCR:SINIF"), QStringLiteral("2"));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(w.outcome(), report::Outcome::Built);
        // The address is kept to show that "Disket" leaves the built document in place and does
        // not replace it with an equal one.
        const report::Document *before = w.document();
        QVERIFY(before);
        QCOMPARE(before->texts(QStringLiteral("RPT:I")).size(), 3);
        QVERIFY(click(&w, QStringLiteral("DISKET")));
        QCOMPARE(w.document(), before);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("0203"))).count('\n'), 3);
        QCOMPARE(h->ui.texts(), QStringList{textfile::writtenMessage(dir.filePath(QStringLiteral("0203")), 3)});
        // A class that is no class: the message, nothing built, the cursor on the field.
        h->ui.clear();
        // The check refuses "X" before anything is built, so the outcome goes back from Built to
        // None.
        retype(&w, QStringLiteral("SCR:SINIF"), QStringLiteral("X"));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(h->ui.texts().value(0), classMessage());
        QCOMPARE(w.outcome(), report::Outcome::None);
    }

    // ------------------------------------------------------------------ success lists

    void successChecks_data()
    {
        // byClass picks the definition under test. The department list has an entry year and no
        // class, the class list a class and no entry year; the row leaves the other value empty,
        // and the check must not complain about it.
        QTest::addColumn<bool>("byClass");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QVariant>("kayyil");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("message");
        QTest::newRow("department list good") << false << "0502 M" << QVariant(0) << "" << "";
        QTest::newRow("department list entry year") << false << "0502 M" << QVariant(2008) << "" << "";
        QTest::newRow("department list entry year short") << false << "0502 M" << QVariant(208) << "" << yearMessage();
        QTest::newRow("department empty") << false << "" << QVariant(0) << "" << departmentCodeMessage();
        // The entry year is an invalid QVariant here, not 0, as for a form without that field.
        QTest::newRow("class list H") << true << "0502 M" << QVariant() << "H" << "";
        QTest::newRow("class list letter") << true << "0502 M" << QVariant() << "x" << classMessage();
        QTest::newRow("class list two characters") << true << "0502 M" << QVariant() << "12" << classMessage();
    }
    void successChecks()
    {
        QFETCH(bool, byClass);
        QFETCH(QString, bolum);
        QFETCH(QVariant, kayyil);
        QFETCH(QString, sinif);
        QFETCH(QString, message);
        const report::Values v{{QStringLiteral("SCR:BOLUM"), bolum}, {QStringLiteral("SCR:AKTYIL"), 2009}, {QStringLiteral("SCR:DONEM"), 1},
                               {QStringLiteral("SCR:KAYYIL"), kayyil}, {QStringLiteral("SCR:OGRSNF"), sinif},
                               {QStringLiteral("SCR:BASSAY"), 0}, {QStringLiteral("SCR:BASSAY1"), 99}};
        QString focus;
        QCOMPARE((byClass ? snfbasDef() : bolbasDef()).hooks.check(h->ctx, v, &focus), message);
    }

    // Covers the ranking, its selection and the printed range of failed courses on one set of
    // seven students. The averages are small enough to follow by hand, and several are equal on
    // purpose, to fix the order of ties.
    void successLists()
    {
        listtest::ListFixture f(*h->db);
        f.dept(5, 2, QStringLiteral("0502"), QStringLiteral("Matematik"));
        using P = listtest::ListFixture::Person;
        // L entered in 2010, after the working year 2009. H is in the preparatory class and has
        // the highest sequence number of 2007.
        const QString A = QStringLiteral("20070502001"), B = QStringLiteral("20070502002"), C = QStringLiteral("20080502001"),
                      D = QStringLiteral("20080502002"), E = QStringLiteral("20080502003"), L = QStringLiteral("20100502001"),
                      H = QStringLiteral("20070502009");
        for (const QString &n : {A, B, C, D, E, L}) {
            P p{n};
            p.snf = 2;
            f.person(p);
        }
        P prep{H};
        prep.snf = 0;
        prep.hazirlik = QStringLiteral("H");
        f.person(prep);
        // The last argument is the credit that weighs the grade: 4, 3 and 5 for the courses up to
        // 2009.
        f.offer(QStringLiteral("0502101"), 2008, 1, "4");
        f.offer(QStringLiteral("0502102"), 2008, 2, "3");
        f.offer(QStringLiteral("0502201"), 2009, 1, "5");
        f.offer(QStringLiteral("0502202"), 2010, 1, "5");
        // A: a stored row of the term, which differs from what its rows give.
        f.row(A, QStringLiteral("0502101"), 2008, 1, "4", QStringLiteral("AA"));
        // The single AA would give 4.00, so the expected 3.10 shows that the stored row of the
        // working term wins over the computed value.
        f.gano(A, 2009, 2, "3.10");
        // B: no row of the term: the value computed up to the term; the later course and
        // the later stored row are left out.
        f.row(B, QStringLiteral("0502101"), 2008, 1, "3", QStringLiteral("BB"));
        // Up to 2009 the average is (4 × 3 + 5 × 2) / 9 = 22 / 9 = 2.44. With the FF of 2010 in
        // the next row it would fall to 22 / 14 = 1.57.
        f.row(B, QStringLiteral("0502201"), 2009, 1, "2", QStringLiteral("CC"));
        f.row(B, QStringLiteral("0502202"), 2010, 1, "0", QStringLiteral("FF"));
        f.gano(B, 2010, 1, "1.50");
        // E: B's average; C, L, H: no rows at all.
        f.row(E, QStringLiteral("0502101"), 2008, 1, "3", QStringLiteral("BB"));
        f.row(E, QStringLiteral("0502201"), 2009, 1, "2", QStringLiteral("CC"));
        // D: two failed courses (letters after "DD").
        f.row(D, QStringLiteral("0502101"), 2008, 1, "0", QStringLiteral("FF"));
        f.row(D, QStringLiteral("0502102"), 2008, 2, "0", QStringLiteral("FD"));
        // The two failed courses keep their credits in the divisor: (4 × 0 + 3 × 0 + 5 × 4) / 12 =
        // 1.67.
        f.row(D, QStringLiteral("0502201"), 2009, 1, "4", QStringLiteral("AA"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        SuccessQuery q;
        q.bbkk = QStringLiteral("0502");
        q.year = 2009;
        q.term = 2;
        // Returns the numbers in list order together with the entries. A word is put into the
        // order when an entry disagrees with the per-student functions, so each later comparison
        // of the order also checks averages and failed-course counts.
        auto run = [&](const SuccessQuery &query) {
            std::vector<SuccessEntry> list;
            const db::Status st = successList(h->ctx, query, &list);
            if (!st.ok())
                qWarning("%s", qPrintable(st.text));
            QStringList order;
            for (const SuccessEntry &e : list) {
                order << e.OGRNO;
                // Set-wise and per student alike.
                const StudentNumber no = StudentNumber::fromTextLenient(e.OGRNO);
                if (e.MEZNOTU != grading::OGRGANOBUL(h->ctx, query.year, query.term, no, 0)
                    || e.DERSSAY != grading::OGRGANO(h->ctx, e.OGRNO, grading::GpaMode::UpToTerm, query.year, query.term).KALANSAY)
                    order << QStringLiteral("differs");
            }
            return std::make_pair(order, list);
        };
        // Highest first; equal averages keep the order of entry year and sequence.
        auto [order, list] = run(q);
        // B and E share 2.44, and B of 2007 precedes E of 2008. H, C and L share 0 and follow in
        // the order of their entry years 2007, 2008 and 2010.
        QCOMPARE(order, (QStringList{A, B, E, D, H, C, L}));
        QCOMPARE(list[0].MEZNOTU, d("3.10"));
        QCOMPARE(list[1].MEZNOTU, d("2.44"));
        QCOMPARE(list[3].MEZNOTU, d("1.67"));
        QCOMPARE(list[3].DERSSAY, 2);
        QCOMPARE(list[6].MEZNOTU, Decimal());

        // Entry year 2008: the students of 2008 and the preparatory student of 2007.
        SuccessQuery year = q;
        year.kayyil = 2008;
        // L of 2010 is left out, and so are A and B, who are of 2007 like H but not in the
        // preparatory class.
        QCOMPARE(run(year).first, (QStringList{E, D, H, C}));

        // The class list: class 2, without the student who entered after the working year.
        SuccessQuery byClass = q;
        // The list by class leaves out L, although L is in class 2, while the department list
        // above keeps that student with an average of 0.
        byClass.byClass = true;
        byClass.sinif = 2;
        QCOMPARE(run(byClass).first, (QStringList{A, B, E, D, C}));
        byClass.sinif = 0;
        QCOMPARE(run(byClass).first, (QStringList{H}));

        // A user of another unit gets nobody; a user of the unit everybody.
        h->ctx.kul.BIRKODU = 2;
        // The department asked for lies in unit 5, so unit 2 sees nobody. byClass still asks for
        // class 0 here, which is why unit 5 gets H alone.
        QVERIFY(run(q).first.isEmpty());
        QVERIFY(run(byClass).first.isEmpty());
        h->ctx.kul.BIRKODU = 5;
        QCOMPARE(run(q).first.size(), 7);
        QCOMPARE(run(byClass).first, (QStringList{H}));
        // The reports below read the same context, so the restriction has to be lifted first.
        h->ctx.kul.BIRKODU = 0;

        // "En az" 1: only D is printed, in its place of the whole list, in both lists.
        for (bool cls : {false, true}) {
            // One set of values serves both definitions; it holds the entry year and the class
            // side by side.
            report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2009},
                             {QStringLiteral("SCR:DONEM"), 2}, {QStringLiteral("SCR:KAYYIL"), 0}, {QStringLiteral("SCR:OGRSNF"), QStringLiteral("2")},
                             {QStringLiteral("SCR:BASSAY"), 1}, {QStringLiteral("SCR:BASSAY1"), 99}};
            const report::Document doc = report::buildReport(h->ctx, cls ? snfbasDef() : bolbasDef(), v);
            // The place is given in the whole ranking before the filter works: A, B, E, D makes D
            // the fourth in both lists, though D is the single line printed.
            QCOMPARE(doc.texts(QStringLiteral("RPT:I")), QStringList{QStringLiteral("4")});
            QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{D});
            QCOMPARE(doc.texts(QStringLiteral("RPT:MEZNOTU")), QStringList{QStringLiteral("1.67")});
            QCOMPARE(doc.texts(QStringLiteral("RPT:DERSSAY")), QStringList{QStringLiteral("2")});
            QCOMPARE(doc.texts(QStringLiteral("RPT:KAYTAR")).value(0), report::dateText(h->ctx.clock.today()));
            // "En çok" 0: everyone else, D's place left out.
            v[QStringLiteral("SCR:BASSAY")] = 0;
            v[QStringLiteral("SCR:BASSAY1")] = 0;
            const QStringList places = report::buildReport(h->ctx, cls ? snfbasDef() : bolbasDef(), v).texts(QStringLiteral("RPT:I"));
            // Place 4 is missing from both. The department list goes on with H, C and L as 5, 6
            // and 7; the class list has C alone behind D.
            QCOMPARE(places, cls ? (QStringList{"1", "2", "3", "5"}) : (QStringList{"1", "2", "3", "5", "6", "7"}));
        }
    }
};

QTEST_MAIN(TestClassLists)
#include "test_classlists.moc"
