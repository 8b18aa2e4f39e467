// The course lists: the contents list's three kinds and its text file, the exam-paper form,
// the term courses with their sections, semesters and dBase table, the teaching load, the
// error list over its file and the credit totals.

#include "listfixture.h"
#include "listings/derslst.h"
#include "listings/dersver.h"
#include "listings/dersyuk.h"
#include "listings/hatalst.h"
#include "listings/kretop.h"
#include "testkit.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;
using gradetest::d;

// Helpers in the first part write the rows a test needs, and the slots below call the list
// functions directly or build the report and read its fields back. QtTest runs init and cleanup
// around each slot and each data row, so a test starts from its own database and folder and must
// not count on rows another test wrote. The helpers are no slots and are therefore not run as
// tests.
class TestCourseLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Recreated for each test, so a check that lists the whole folder sees only what this test
    // wrote.
    std::unique_ptr<QTemporaryDir> folder;

    // Base of the row helpers below. A failed insert marks the test as failed, but QVERIFY2
    // returns only from this function: the calling test runs on, and later mismatches may only
    // follow from the missing row.
    void add(const QString &table, const QVariantMap &values)
    {
        // Columns that values does not name keep what blankRecord gave them, so a test states just
        // the columns it is about.
        db::Record r = grading::blankRecord(*h->db, table);
        for (auto it = values.begin(); it != values.end(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(table + QStringLiteral(": ") + st.text));
    }
    // Splits a course code into its three key columns: "0502101" gives DBIRKOD 5, DBOLKOD 2, DKOD
    // 101. The row helpers start from this map and add their other columns to it.
    static QVariantMap code(const QString &derskod)
    {
        const CourseCode c = CourseCode::fromTextLenient(derskod);
        return {{QStringLiteral("DBIRKOD"), c.DBIRKOD}, {QStringLiteral("DBOLKOD"), c.DBOLKOD}, {QStringLiteral("DKOD"), c.DKOD}};
    }
    // Splits a student number into its key columns: "20110502007" gives KAYYIL 2011, BIRKOD 5,
    // BOLKOD 2, SIRNUM 7.
    static QVariantMap student(const QString &ogrno)
    {
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        return {{QStringLiteral("KAYYIL"), s.KAYYIL}, {QStringLiteral("BIRKOD"), s.BIRKOD}, {QStringLiteral("BOLKOD"), s.BOLKOD},
                {QStringLiteral("SIRNUM"), s.SIRNUM}};
    }
    // A catalogue row. The contents are variants so that a test can store NULL with QVariant(), an
    // empty text or blanks, which are different cases for the lists. INGICERIK is filled by
    // default, because a course lacking it counts as missing its contents too.
    void course(const QString &derskod, const QString &name, const QVariant &icerik, const QVariant &ingicerik = QStringLiteral("Contents"))
    {
        QVariantMap v = code(derskod);
        v.insert({{QStringLiteral("DERSAD"), name}, {QStringLiteral("INGDERSAD"), QStringLiteral("Course ") + derskod},
                  {QStringLiteral("ICERIK"), icerik}, {QStringLiteral("INGICERIK"), ingicerik}});
        add(QStringLiteral("ogr.DERSLER1"), v);
    }
    // A term course row. Hours and credit come as text and go through d() to a decimal, so that
    // "1.5" or "2.5" is stored exactly and the sums can be compared without tolerance.
    void offer(const QString &derskod, int year, int term, const char *teo, const char *uyg, const char *lab, const char *kre)
    {
        QVariantMap v = code(derskod);
        v.insert({{QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term}, {QStringLiteral("DERSAD"), QStringLiteral("Ders ") + derskod},
                  {QStringLiteral("DERSTEO"), QVariant::fromValue(d(teo))}, {QStringLiteral("DERSUYG"), QVariant::fromValue(d(uyg))},
                  {QStringLiteral("DERSLAB"), QVariant::fromValue(d(lab))}, {QStringLiteral("DERSKRE"), QVariant::fromValue(d(kre))}});
        add(QStringLiteral("ogr.DONDERSLER1"), v);
    }
    // A row of a student taking a course. Result, kind and section are variants, since NULL in
    // them is a case of its own: QVariant() as sonuc is a course without a result yet.
    void taken(const QString &ogrno, const QString &derskod, int year, int term, const QVariant &sonuc, const QVariant &ilkdur,
               const QVariant &sube = QStringLiteral("1"))
    {
        QVariantMap v = code(derskod);
        // The merge loses nothing: the course's keys are DBIRKOD and DBOLKOD, the student's BIRKOD
        // and BOLKOD.
        v.insert(student(ogrno));
        v.insert({{QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term}, {QStringLiteral("SONUC"), sonuc},
                  {QStringLiteral("ILKDUR"), ilkdur}, {QStringLiteral("SUBE"), sube}});
        add(QStringLiteral("ogr.DERSALMA1"), v);
    }
    // Gives a course to an instructor in the named assignment table. First name and title are
    // fixed, which is why the tests expect "Doç.Dr. Ş." before each surname and "Şule" in the
    // dBase table.
    void assign(const QString &table, const QString &sicil, const QString &derskod, int year, int term, const QString &soyad,
                const QString &sube = QStringLiteral("1"), int altkod = -1)
    {
        QVariantMap v = code(derskod);
        v.insert({{QStringLiteral("SICILNO"), sicil}, {QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term},
                  {QStringLiteral("AD"), QStringLiteral("Şule")}, {QStringLiteral("SOYAD"), soyad},
                  {QStringLiteral("UNVAN"), QStringLiteral("Doç.Dr.")}, {QStringLiteral("DERSADI"), QStringLiteral("Ders ") + derskod},
                  {QStringLiteral("SUBE"), sube}});
        // The default -1 leaves the column out of the row; only the graduate-school table is given
        // a DALTKOD here.
        if (altkod >= 0)
            v.insert(QStringLiteral("DALTKOD"), altkod);
        add(table, v);
    }
    // Builds a report as the program would, with v as the screen's values. A caller that expects a
    // refusal passes outcome and refusal and checks them itself; the others look only at the
    // document.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome, refusal);
        // A database error is only logged, so it shows in the test as missing texts; look for this
        // warning first when a report comes out empty.
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With unit 0 the user is not held to one unit. Tests of the unit check set 4 or 5
        // afterwards.
        h->ctx.kul.BIRKODU = 0;
        folder = std::make_unique<QTemporaryDir>();
        // The exports write to the configured folder, so this must be set before a test calls one
        // of them.
        h->ctx.settings.courseFilesFolder = folder->path();
        listtest::ListFixture f(*h->db);
        f.unit(5, QStringLiteral("Fen Fakültesi"));
        // Two departments share the equivalence code 0502: 5/2 itself and the old 4/7. Lists made
        // for the group 0502 therefore also take courses beginning with 0407, while the two file
        // exports take only the code's own rows. 0503 stands outside the group.
        f.dept(5, 2, QStringLiteral("0502"), QStringLiteral("Matematik"));
        f.dept(4, 7, QStringLiteral("0502"), QStringLiteral("Eski Matematik"));
        f.dept(5, 3, QStringLiteral("0503"), QStringLiteral("Fizik"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanup()
    {
        // The harness goes first, since its settings name the folder; destroying the QTemporaryDir
        // then deletes the directory with the files in it.
        h.reset();
        folder.reset();
    }

    // The file: 2087 characters per line, the fields in place, code page 1254, contents as
    // stored (a line break inside them too), every catalogue row of the code itself,
    // numbers below 100 included; the message names the configured folder.
    void contentsFile()
    {
        // Number 50 must be in the file, although the printed contents lists leave out numbers
        // below 100.
        course(QStringLiteral("0502050"), QStringLiteral("Ön Hazırlık"), QStringLiteral("Kısa"));
        course(QStringLiteral("0502101"), QStringLiteral("Çözümleme"), QStringLiteral("Türev ve İntegral\r\nŞekiller"), QStringLiteral("Calculus"));
        // In the equivalence group of 0502 but with another code, so it must not become a fourth
        // record.
        course(QStringLiteral("0407101"), QStringLiteral("Eski Ders"), QStringLiteral("Eski"));
        // A name longer than its field and both contents NULL: the record must still come out at
        // full length.
        course(QStringLiteral("0502205"), QString(QChar(u'Ğ')).repeated(45), QVariant(), QVariant());
        QString refusal;
        const textfile::WriteResult r = writeContentsFile(h->ctx, QStringLiteral("0502"), &refusal);
        QVERIFY2(r.ok && refusal.isEmpty(), qPrintable(r.error + refusal));
        // The file is named by the typed code alone, with no extension.
        QCOMPARE(r.path, QDir(folder->path()).filePath(QStringLiteral("0502")));
        QFile f(r.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The records are cut out by offset and not by line, because the contents of the second
        // one hold a line break. A record starts at a multiple of 2089: 2087 characters and CR LF.
        const QByteArray bytes = f.readAll();
        // Three records, one holding CR LF inside its contents.
        QCOMPARE(bytes.size(), 3 * (2087 + 2));
        // Layout of a record: code at 0 (7), name at 7 (40), English name at 47 (40), contents at
        // 87 (1000), English contents at 1087 (1000), together 2087.
        const QByteArray first = bytes.left(2087);
        QCOMPARE(first.left(7), QByteArray("0502050"));
        // Code page 1254 has one byte per character, so character positions and byte positions
        // agree and the field can be cut before it is decoded.
        QCOMPARE(textfile::decodeCp1254(first.mid(7, 40)), textfile::fitted(QStringLiteral("Ön Hazırlık"), 40));
        QCOMPARE(first.mid(47, 40), textfile::fitted(QStringLiteral("Course 0502050"), 40).toLatin1());
        QCOMPARE(bytes.mid(2087, 2), QByteArray("\r\n"));
        const QByteArray second = bytes.mid(2089, 2087);
        QCOMPARE(second.left(7), QByteArray("0502101"));
        // The literal is split after \xde because the e that follows is a hex digit and would be
        // read as part of the escape. The 27 bytes include the CR LF, which takes two places of
        // the field.
        QCOMPARE(second.mid(87, 27), QByteArray("T\xfcrev ve \xddntegral\r\n\xde" "ekiller"));
        QCOMPARE(second.mid(1087, 8), QByteArray("Calculus"));
        const QByteArray third = bytes.mid(2 * 2089, 2087);
        // 45 letters were stored and 40 remain; the English name still starts at 47, as an
        // overlong field may not push the next one.
        QCOMPARE(third.mid(7, 40), QByteArray(40, '\xd0')); // the name cut to 40
        // NULL contents are written as blanks over both fields, 1000 + 1000.
        QCOMPARE(third.mid(87, 2000), QByteArray(2000, ' '));
        QVERIFY(h->ui.texts().isEmpty());
    }

    // The typed text is a file name: only four digits; a department outside the user's unit
    // and a missing folder are refused; nothing is written then.
    void contentsFileRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("folderMissing");
        QTest::addColumn<QString>("message");
        const QString codeMessage = QStringLiteral("Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin...");
        // The rows up to "empty" each break the four-digit rule in another way: "05021" has only
        // digits but one too many, "05a2" has the right length but a letter, and "../05" would
        // lead out of the folder.
        QTest::newRow("path") << QStringLiteral("../05") << 0 << false << codeMessage;
        QTest::newRow("five digits") << QStringLiteral("05021") << 0 << false << codeMessage;
        QTest::newRow("letters") << QStringLiteral("05a2") << 0 << false << codeMessage;
        QTest::newRow("empty") << QString() << 0 << false << codeMessage;
        // The code is well formed and the department exists, but it belongs to unit 5 and the user
        // to unit 4.
        QTest::newRow("other unit") << QStringLiteral("0502") << 4 << false << QStringLiteral("**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ...");
        // The user's own unit, so the unit check passes and the folder is what stops it. The
        // message stays empty here because it names a path known only when the test runs.
        QTest::newRow("no folder") << QStringLiteral("0502") << 5 << true << QString();
    }
    void contentsFileRefused()
    {
        QFETCH(QString, typed);
        QFETCH(int, unit);
        QFETCH(bool, folderMissing);
        QFETCH(QString, message);
        course(QStringLiteral("0502101"), QStringLiteral("Çözümleme"), QStringLiteral("Türev"));
        h->ctx.kul.BIRKODU = unit;
        // "yok" is never created. The expected message is built from the same setting the export
        // reads, with native separators.
        if (folderMissing) {
            h->ctx.settings.courseFilesFolder = folder->filePath(QStringLiteral("yok"));
            message = textfile::missingFolderMessage(QDir::toNativeSeparators(h->ctx.settings.courseFilesFolder));
        }
        QString refusal;
        const textfile::WriteResult r = writeContentsFile(h->ctx, typed, &refusal);
        QVERIFY(!r.ok);
        QCOMPARE(refusal, message);
        // Directories are listed as well: a missing folder must be refused, not created.
        QVERIFY(QDir(folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        // The listing above cannot see a file written beside the folder, which is where "../05"
        // would land.
        QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("../05"))));
    }

    // Kind 1: the missing-contents page (blank-only contents count as missing) with its
    // totals, then the contents of the group's courses above 99; kind 3: the grouped counts.
    void departmentAndMissing()
    {
        // The six rows, by what they test: 050 and 020 are below 100 and not counted, 0502101 has
        // blanks and NULL, 0502205 is complete, 0407110 lacks only the Turkish contents and
        // 0503101 only the English. Lacking one of the two is enough to count as missing.
        course(QStringLiteral("0502050"), QStringLiteral("Giriş"), QString());
        course(QStringLiteral("0502101"), QStringLiteral("Analiz"), QStringLiteral("   "), QVariant());
        course(QStringLiteral("0502205"), QStringLiteral("Cebir"), QStringLiteral("Gruplar"));
        course(QStringLiteral("0407110"), QStringLiteral("Eski"), QVariant(), QStringLiteral("Old"));
        course(QStringLiteral("0503101"), QStringLiteral("Mekanik"), QStringLiteral("Kuvvet"), QString());
        course(QStringLiteral("0503020"), QStringLiteral("Seminer"), QString());
        // DOKUM chooses the kind of list, BILGI is the department code whose group is printed.
        const report::Values v{{QStringLiteral("SCR:DOKUM"), QStringLiteral("1")}, {QStringLiteral("SCR:BILGI"), QStringLiteral("0502")}};
        report::Document doc = build(derslstDef(), v);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:EKSIKKOD")), (QStringList{"0407110", "0502101"}));
        // TOPLAM is the group's courses above 99, TOPLAM1 those with both contents, TOPLAM2 those
        // lacking one: 0407110, 0502101 and 0502205 make 3, of which only 0502205 is complete, so
        // 3 = 1 + 2.
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:TOPLAM")), QStringList{"0003"});
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:TOPLAM1")), QStringList{"0001"});
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:TOPLAM2")), QStringList{"0002"});
        // The second page lists the courses with missing contents too; the first page only names
        // them in advance.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0407110", "0502101", "0502205"}));
        // The heading carries the name of the department whose code was asked for, not that of the
        // old one with the same equivalence code.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("Matematik"));

        std::vector<MissingContents> counts;
        QVERIFY(missingContents(h->ctx, &counts).ok());
        // Here the old department is counted on its own and not inside the group: rows for 0407,
        // 0502 and 0503, in that order.
        QCOMPARE(int(counts.size()), 3);
        QCOMPARE(counts[0].BOLADI, QStringLiteral("0407 Eski Matematik"));
        QCOMPARE((QList<int>{counts[1].TOPLAM, counts[1].TOPLAM1, counts[1].TOPLAM2}), (QList<int>{2, 1, 1}));
        // 0503101 has Turkish contents but no English, hence 1, 0, 1. 0503020 would make it 2 if
        // numbers below 100 were counted.
        QCOMPARE((QList<int>{counts[2].TOPLAM, counts[2].TOPLAM1, counts[2].TOPLAM2}), (QList<int>{1, 0, 1}));
        // A user of unit 4 sees the departments whose equivalence code is of unit 4: none.
        h->ctx.kul.BIRKODU = 4;
        // The vector still holds the three rows from above, so finding it empty also shows that
        // the call replaces its output and does not append.
        QVERIFY(missingContents(h->ctx, &counts).ok());
        QVERIFY(counts.empty());
        doc = build(derslstDef(), v);
        QVERIFY(doc.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
    }

    // Kind 2: one entry per course in the order of the semester key and the code, a course
    // replaced by an equivalent also taken left out, a course without a catalogue row too.
    void studentOrderAndStar()
    {
        // Catalogue rows for five of the six codes taken below; 0502999 gets none and must drop
        // out.
        for (const char *c : {"0502102", "0502201", "0502103", "0502301", "0502302"})
            course(QString::fromLatin1(c), QStringLiteral("Ders"), QStringLiteral("İçerik"));
        const QString ogrno = QStringLiteral("20090502001");
        taken(ogrno, QStringLiteral("0502201"), 2010, 1, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        // Taken twice, failed and then passed; the list must hold it once.
        taken(ogrno, QStringLiteral("0502102"), 2009, 2, QStringLiteral("KALDI"), QStringLiteral("I"));
        taken(ogrno, QStringLiteral("0502102"), 2010, 2, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        taken(ogrno, QStringLiteral("0502103"), 2009, 1, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        taken(ogrno, QStringLiteral("0502301"), 2011, 1, QStringLiteral("KALDI"), QStringLiteral("I"));
        taken(ogrno, QStringLiteral("0502302"), 2011, 2, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        taken(ogrno, QStringLiteral("0502999"), 2011, 2, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        gradetest::Fixture f(*h->db);
        // 0502301 counts as replaced by 0502302. Since the student took both, only 0502302 stays.
        f.equivalence(QStringLiteral("0502301"), QStringLiteral("0502302"));
        QVERIFY(f.ok());
        CourseContents list;
        QVERIFY(studentContents(h->ctx, ogrno, &list).ok());
        QStringList codes;
        for (const auto &e : list.courses)
            codes << e.DERSKOD;
        // The order comes from the semester key, not from the code or the year taken: 103 has key
        // 11, 102 has 12, 201 has 21 and 302 has 32. By code alone 102 would stand before 103.
        QCOMPARE(codes, (QStringList{"0502103", "0502102", "0502201", "0502302"}));
        // The key is the hundreds digit followed by 1 for an odd and 2 for an even number. 50 has
        // no hundreds digit and gets 5 in its place, so it gives "52".
        QCOMPARE(semesterKey(102), QStringLiteral("12"));
        QCOMPARE(semesterKey(103), QStringLiteral("11"));
        QCOMPARE(semesterKey(50), QStringLiteral("52"));
        // Another unit's user gets nothing.
        h->ctx.kul.BIRKODU = 4;
        // The student's number is of unit 5. The call succeeds with an empty list; being outside
        // the unit is no error here.
        QVERIFY(studentContents(h->ctx, ogrno, &list).ok());
        QVERIFY(list.courses.empty());
    }

    // The exam-paper form: the group's courses, an old department's after the head's, one
    // running number; "GUZ" without a dotted letter; the window opens on term 1.
    void handoverForm()
    {
        offer(QStringLiteral("0502101"), 2012, 1, "3", "0", "0", "3");
        offer(QStringLiteral("0502205"), 2012, 1, "3", "0", "0", "3");
        // Found through the shared equivalence code 0502, although its own code begins with 0407.
        offer(QStringLiteral("0407150"), 2012, 1, "2", "0", "0", "2");
        // Offered in the second term only, so it must not appear on the first term's form.
        offer(QStringLiteral("0502102"), 2012, 2, "2", "0", "0", "2");
        // The department comes from the screen as code and name in one text, as a user would pick
        // it from a list.
        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2012},
                               {QStringLiteral("SCR:YARIYIL"), 1}};
        const report::Document doc = build(derstesDef(), v);
        // The old department's course stands first and the running number goes on across the two
        // departments instead of starting again.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0407150", "0502101", "0502205"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2", "3"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("GUZ"));
        // Set to 2 beforehand so that the value seen after onOpen can only come from the hook.
        h->ctx.scr.YARIYIL = 2;
        derstesDef().hooks.onOpen(h->ctx);
        QCOMPARE(h->ctx.scr.YARIYIL, 1);
    }

    // Term courses: a line per section with its count (exempt rows left out, a blank result
    // counted), "XXX" without students, the instructors' text cut to 40, the separator and
    // the semester of the page heading taken when the page begins.
    void termCoursesAndSemesters()
    {
        offer(QStringLiteral("0502101"), 2012, 1, "3", "2", "1", "4");
        offer(QStringLiteral("0502102"), 2012, 1, "2", "0", "0", "2");
        offer(QStringLiteral("0502205"), 2012, 1, "3", "0", "0", "3");
        offer(QStringLiteral("0502501"), 2012, 1, "3", "0", "0", "3");
        // Section 1 holds one student without a result, who counts. Section 2 holds three rows, of
        // which the MUAF one does not, so the counts are 1 and 2.
        taken(QStringLiteral("20120502001"), QStringLiteral("0502101"), 2012, 1, QVariant(), QStringLiteral("I"), QStringLiteral("1"));
        taken(QStringLiteral("20120502002"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("GEÇTİ"), QStringLiteral("I"), QStringLiteral("2"));
        taken(QStringLiteral("20120502003"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("MUAF"), QStringLiteral("I"), QStringLiteral("2"));
        taken(QStringLiteral("20120502004"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("KALDI"), QStringLiteral("I"), QStringLiteral("2"));
        const QString dogr = QStringLiteral("ogr.DERSOGRETIM1");
        // Inserted with SICILNO 300 first, while the expected text begins with 100 and 200. The
        // third name is there to overrun the 40 characters.
        assign(dogr, QStringLiteral("300"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("Yılmaz"));
        assign(dogr, QStringLiteral("100"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("Çakır"));
        assign(dogr, QStringLiteral("200"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("Öztürk"));

        std::vector<TermCourse> courses;
        QVERIFY(termCourses(h->ctx, QStringLiteral("0502"), 2012, 1, true, &courses).ok());
        QCOMPARE(int(courses.size()), 4);
        // Both parts are 20 characters with their blanks and dashes, so the cut falls right after
        // the second dash and Yılmaz is left out entirely.
        QCOMPARE(courses[0].OGRAD, QStringLiteral(" Doç.Dr. Ş. Çakır -  Doç.Dr. Ş. Öztürk -"));
        QCOMPARE(courses[0].OGRAD.size(), 40);
        QCOMPARE(courses[0].sections, (QVector<QPair<QString, int>>{{"1", 1}, {"2", 2}}));
        // The function returns no section for a course nobody takes; the "XXX" line with count 0
        // is made by the report.
        QVERIFY(courses[1].sections.isEmpty());
        // The course's year is its hundreds digit, with two semesters a year: 205 is year 2, so 2
        // * 2 - 1 = 3 in the first term and 4 in the second; 501 gives 2 * 5 - 1 = 9.
        QCOMPARE(semesterText(205, 1), QStringLiteral("3. YARIYIL"));
        QCOMPARE(semesterText(205, 2), QStringLiteral("4. YARIYIL"));
        QCOMPARE(semesterText(501, 1), QStringLiteral("9. YARIYIL"));

        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2012},
                               {QStringLiteral("SCR:YARIYIL"), 1}};
        report::Document doc = build(dersverDef(), v);
        // One line per section, so 0502101 appears twice, and a course without students still gets
        // its one line.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0502101", "0502101", "0502102", "0502205", "0502501"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:SUBE")), (QStringList{"1", "2", "XXX", "XXX", "XXX"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSAY")), (QStringList{"1", "2", "0", "0", "0"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSLAB")).value(0), QStringLiteral("1.00"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSLAB")).value(2), QString()); // blank when zero
        QCOMPARE(doc.pageCount(), 1);
        // The page also holds courses of semesters 3 and 9, yet the heading has one value, taken
        // from the first course on the page.
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:YARIYIL")), QStringList{"1. YARIYIL"});

        // Enough courses in the first semester that the 2xx group begins a page: that
        // page's heading shows semester 3; a page begun inside a group shows its semester.
        for (int n = 103; n < 160; ++n)
            offer(QStringLiteral("0502%1").arg(n), 2012, 1, "1", "0", "0", "1");
        // Starts at 206 because 0502205 is already offered above, as 103 does after 0502102; a
        // second row for the same course and term would not be a new course.
        for (int n = 206; n < 260; ++n)
            offer(QStringLiteral("0502%1").arg(n), 2012, 1, "1", "0", "0", "1");
        doc = build(dersverDef(), v);
        QVERIFY(doc.pageCount() >= 2);
        QStringList headings;
        for (const report::Page &p : doc.pages) {
            headings << p.texts(QStringLiteral("RPT:YARIYIL"));
            const QStringList codes = p.texts(QStringLiteral("RPT:DERSKOD"));
            // The number behind the four department digits gives the semester: "0502206" leads to
            // 206 and so to "3. YARIYIL". A heading that kept the semester of the line before the
            // break would fail on the page where the 2xx group starts.
            const QString expected = semesterText(codes.value(0).mid(4).toInt(), 1);
            QCOMPARE(p.texts(QStringLiteral("RPT:YARIYIL")).value(0), expected);
        }
        QCOMPARE(headings.first(), QStringLiteral("1. YARIYIL"));
        // Makes sure that the loop did meet a page starting in the 2xx group; if the page length
        // changes so that none does, the test fails here and needs other course counts.
        QVERIFY(headings.contains(QStringLiteral("3. YARIYIL")));
    }

    // A blank and a missing section are one section, first in the course's lines, on both
    // engines (they sort NULL apart: SQLite first, PostgreSQL last).
    void blankAndMissingSectionAreOne()
    {
        offer(QStringLiteral("0502101"), 2012, 1, "3", "0", "0", "3");
        const QString ders = QStringLiteral("0502101");
        // One empty text, two NULL and one "A": four students in what must become two sections.
        taken(QStringLiteral("20120502001"), ders, 2012, 1, QVariant(), QStringLiteral("I"), QStringLiteral(""));
        taken(QStringLiteral("20120502002"), ders, 2012, 1, QVariant(), QStringLiteral("I"), QVariant());
        taken(QStringLiteral("20120502003"), ders, 2012, 1, QVariant(), QStringLiteral("I"), QStringLiteral("A"));
        taken(QStringLiteral("20120502004"), ders, 2012, 1, QVariant(), QStringLiteral("I"), QVariant());
        QVariant blank, missing;
        // First proves that the table really holds both forms. If the insert turned one into the
        // other, the check of the joined section would pass without testing anything.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE SUBE = ''"), {}, &blank).ok());
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE SUBE IS NULL"), {}, &missing).ok());
        QCOMPARE(blank.toInt(), 1);
        QCOMPARE(missing.toInt(), 2);

        std::vector<TermCourse> courses;
        QVERIFY(termCourses(h->ctx, QStringLiteral("0502"), 2012, 1, true, &courses).ok());
        QCOMPARE(int(courses.size()), 1);
        // The joined section is named by the empty text and counts 1 + 2 = 3. Grouping on the raw
        // column would give two entries for it.
        QCOMPARE(courses[0].sections, (QVector<QPair<QString, int>>{{"", 3}, {"A", 1}}));
    }

    // The dBase table of the department itself, read back with shapelib: eight character
    // fields, Turkish text, the name by year, term and code; a second export replaces it.
    void assignmentTable()
    {
        const QString dogr = QStringLiteral("ogr.DERSOGRETIM1");
        // The surname has 16 letters and fills its field exactly. The row goes in before the
        // 0502101 one but must be the second record.
        assign(dogr, QStringLiteral("200"), QStringLiteral("0502205"), 2012, 1, QStringLiteral("Öztürkoğlugiller"));
        assign(dogr, QStringLiteral("100"), QStringLiteral("0502101"), 2012, 1, QStringLiteral("Çakır"));
        // Neither of these two may be exported: the first has the old department's code, the
        // second is of term 2.
        assign(dogr, QStringLiteral("100"), QStringLiteral("0407101"), 2012, 1, QStringLiteral("Eski"));
        assign(dogr, QStringLiteral("100"), QStringLiteral("0502101"), 2012, 2, QStringLiteral("Bahar"));
        QString refusal;
        dbf::WriteResult r = writeAssignmentTable(h->ctx, QStringLiteral("0502"), 2012, 1, &refusal);
        QVERIFY2(r.ok, qPrintable(r.error + refusal));
        // Year 2012, term 1 and code 0502 written one after the other.
        QCOMPARE(QFileInfo(r.path).fileName(), QStringLiteral("201210502.DBF"));
        // The file now exists. The read below comes after this second export, so finding 2 records
        // and not 4 shows that the table was replaced and not added to.
        r = writeAssignmentTable(h->ctx, QStringLiteral("0502"), 2012, 1, &refusal);
        QVERIFY(r.ok);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"201210502.DBF"});
        // Copied only after the folder listing, which allows a single file, and removed again
        // before the refusals, which must leave the folder empty.
        const QString copy = folder->filePath(QStringLiteral("okunan.dbf"));
        QVERIFY(QFile::copy(r.path, copy));
        DBFHandle f = DBFOpen(QFile::encodeName(copy).constData(), "rb");
        QVERIFY(f);
        QCOMPARE(DBFGetFieldCount(f), 8);
        QCOMPARE(DBFGetRecordCount(f), 2);
        QCOMPARE(QByteArray(DBFGetCodePage(f)), QByteArray("LDID/202"));
        // Field order: SICILNO, first name, surname, title, course code, course name, year, term.
        // Year and term are numbers in the database but character fields here.
        const QList<int> widths{10, 14, 16, 15, 7, 40, 4, 1};
        for (int i = 0; i < 8; ++i) {
            int width = 0;
            QCOMPARE(DBFGetFieldInfo(f, i, nullptr, &width, nullptr), FTString);
            QCOMPARE(width, widths[i]);
        }
        // The text returned by shapelib lies in its own buffer and holds only until the next call,
        // so each value is copied or decoded at once.
        QCOMPARE(QByteArray(DBFReadStringAttribute(f, 0, 0)), QByteArray("100"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(f, 0, 1)), QStringLiteral("Şule"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(f, 0, 2)), QStringLiteral("Çakır"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(f, 0, 4)), QByteArray("0502101"));
        QCOMPARE(textfile::decodeCp1254(DBFReadStringAttribute(f, 1, 2)), QStringLiteral("Öztürkoğlugiller"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(f, 1, 6)), QByteArray("2012"));
        QCOMPARE(QByteArray(DBFReadStringAttribute(f, 1, 7)), QByteArray("1"));
        DBFClose(f);

        // Refusals write nothing.
        QFile::remove(copy);
        QFile::remove(r.path);
        // An empty code is refused before a file name is built from it.
        QVERIFY(!writeAssignmentTable(h->ctx, QString(), 2012, 1, &refusal).ok);
        QCOMPARE(refusal, QStringLiteral("Alanları boş geçmeyiniz..."));
        h->ctx.kul.BIRKODU = 4;
        QVERIFY(!writeAssignmentTable(h->ctx, QStringLiteral("0502"), 2012, 1, &refusal).ok);
        QCOMPARE(refusal, QStringLiteral("**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ..."));
        QVERIFY(QDir(folder->path()).entryList(QDir::Files).isEmpty());
    }

    // Teaching load: the category of the offering department, theory and practice only,
    // both assignment tables on one line, exact sums printed rounded, the salary column.
    void teachingLoad()
    {
        listtest::ListFixture f(*h->db);
        // These three departments serve to give the offered courses different categories; the
        // fixture of init has no such codes.
        f.dept(5, 4, QStringLiteral("0504"), QStringLiteral("İkinci Öğretim"));
        f.dept(5, 6, QStringLiteral("0506"), QStringLiteral("Yüksek Lisans"));
        f.dept(5, 8, QStringLiteral("0508"), QStringLiteral("Başka"));
        QVERIFY(f.ok());
        // The category follows the offering department's OSYMKODU. The codes here differ in their
        // first digit: 1 goes to OEO, 2 to IEO, 4 to YEO, and the one with 5 to none of them.
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET OSYMKODU = ? WHERE BIRKOD = 5 AND BOLKOD = ?"), {QStringLiteral("100001"), 2});
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET OSYMKODU = ? WHERE BIRKOD = 5 AND BOLKOD = ?"), {QStringLiteral("200001"), 4});
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET OSYMKODU = ? WHERE BIRKOD = 5 AND BOLKOD = ?"), {QStringLiteral("400001"), 6});
        h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET OSYMKODU = ? WHERE BIRKOD = 5 AND BOLKOD = ?"), {QStringLiteral("500001"), 8});
        // A user row. The login letter plays no part in the checks; SICILNO ties the user to the
        // load record and the assignments, STATU and unit decide whether he is listed.
        auto user = [&](const QString &login, const QString &sicil, const QString &statu, int unit) {
            add(QStringLiteral("ogr.KULLANICI12"), {{QStringLiteral("USERNAME"), login}, {QStringLiteral("SICILNO"), sicil},
                                                     {QStringLiteral("STATU"), statu}, {QStringLiteral("BIRKODU"), unit},
                                                     {QStringLiteral("SIFREADI"), QStringLiteral("$argon2id$gizli")}});
        };
        user(QStringLiteral("A"), QStringLiteral("1001"), QStringLiteral("44"), 5);
        user(QStringLiteral("B"), QStringLiteral("1002"), QStringLiteral("44"), 5);
        user(QStringLiteral("C"), QStringLiteral("1003"), QStringLiteral("33"), 5); // not an instructor
        user(QStringLiteral("D"), QStringLiteral("1004"), QStringLiteral("44"), 6); // another unit
        user(QStringLiteral("E"), QStringLiteral("1005"), QStringLiteral("44"), 5); // no load record
        // 1001 has a salary value with leading blanks, which must be read as 12; the others have
        // an empty one. 1005 is passed over on purpose and has no row at all.
        for (const char *s : {"1001", "1002", "1003", "1004", "1005"})
            if (QByteArray(s) != "1005")
                add(QStringLiteral("ogr.OGRETIM1"), {{QStringLiteral("SICILNO"), QString::fromLatin1(s)},
                                                     {QStringLiteral("MKGDS"), QByteArray(s) == "1001" ? QStringLiteral("  12") : QString()}});
        // Only theory and practice count: 3 + 2 = 5, while the 4 laboratory hours are left out.
        offer(QStringLiteral("0502101"), 2012, 1, "3", "2", "4", "4");   // 5 hours, normal
        offer(QStringLiteral("0504101"), 2012, 1, "1.5", "0", "0", "2"); // second education
        // Nobody is assigned to this one, so it may not add to a sum; the graduate hours of 1001
        // come from the graduate-school tables below.
        offer(QStringLiteral("0506501"), 2012, 1, "2", "0", "0", "2");   // graduate
        offer(QStringLiteral("0508101"), 2012, 1, "3", "0", "0", "3");   // no category
        const QString dogr = QStringLiteral("ogr.DERSOGRETIM1");
        // Giving the unwanted three the same real course means that they are missing from the
        // result for their status, unit or load record and not for lack of hours.
        for (const char *s : {"1001", "1003", "1004", "1005"})
            assign(dogr, QString::fromLatin1(s), QStringLiteral("0502101"), 2012, 1, QStringLiteral("Kaya"));
        // Two sections of one course are taught twice and count twice: 1.5 + 1.5 = 3 in IEO.
        assign(dogr, QStringLiteral("1001"), QStringLiteral("0504101"), 2012, 1, QStringLiteral("Kaya"), QStringLiteral("1"));
        assign(dogr, QStringLiteral("1001"), QStringLiteral("0504101"), 2012, 1, QStringLiteral("Kaya"), QStringLiteral("2"));
        assign(dogr, QStringLiteral("1001"), QStringLiteral("0502999"), 2012, 1, QStringLiteral("Kaya")); // no term course
        assign(dogr, QStringLiteral("1002"), QStringLiteral("0508101"), 2012, 1, QStringLiteral("Demir"));
        // A graduate-school assignment of the same instructor.
        add(QStringLiteral("ogr.EDONDERSLER1"), {{QStringLiteral("DBIRKOD"), 5}, {QStringLiteral("DBOLKOD"), 6}, {QStringLiteral("DALTKOD"), 1},
                                                 {QStringLiteral("DKOD"), 601}, {QStringLiteral("AKTYIL"), 2012}, {QStringLiteral("DONEM"), 1},
                                                 {QStringLiteral("DERSTEO"), QVariant::fromValue(d("2"))},
                                                 {QStringLiteral("DERSUYG"), QVariant::fromValue(d("1"))},
                                                 {QStringLiteral("DERSLAB"), QVariant::fromValue(d("5"))}});
        assign(QStringLiteral("ogr.EDERSOGRETIM1"), QStringLiteral("1001"), QStringLiteral("0506601"), 2012, 1, QStringLiteral("Kaya"),
               QStringLiteral("1"), 1);

        std::vector<TeachingLoad> loads;
        QVERIFY(teachingLoads(h->ctx, 5, 2012, 1, &loads).ok());
        // Of the five users only 1001 and 1002 are instructors of unit 5 with a load record.
        QCOMPARE(int(loads.size()), 2);
        QCOMPARE(loads[0].SICILNO, QStringLiteral("1001"));
        // Sums are exact decimals at this point; rounding belongs to the report and is checked
        // further down.
        QCOMPARE(loads[0].OEO, d("5"));
        QCOMPARE(loads[0].IEO, d("3"));
        QCOMPARE(loads[0].YEO, d("3"));
        QCOMPARE(loads[0].MKGDS, d("12"));
        QCOMPARE(loads[1].SICILNO, QStringLiteral("1002")); // no category: listed with zeros
        QCOMPARE(loads[1].total(), Decimal());

        // Changed to get halves: IEO becomes 2 * 1.25 = 2.5 and the total 5 + 2.5 + 3 = 10.5.
        // Rounding each section first would give 1 + 1 = 2 instead of 3, and rounding halves to
        // even would give 2 and 10.
        h->db->exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET DERSTEO = ? WHERE DBOLKOD = 4"), {QStringLiteral("1.25")});
        const report::Values v{{QStringLiteral("SCR:BIRIM"), 5}, {QStringLiteral("SCR:AKTYIL"), 2012}, {QStringLiteral("SCR:YARIYIL"), 1}};
        const report::Document doc = build(dersyuk1Def(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:SICILNO")), (QStringList{"1001", "1002"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:IEO")), (QStringList{"3", "0"}));      // 2.5 rounded away from zero
        QCOMPARE(doc.texts(QStringLiteral("RPT:TOPLAM")), (QStringList{"11", "0"})); // 10.5 rounded once
        // An empty salary value prints as nothing, while zero hours print as "0".
        QCOMPARE(doc.texts(QStringLiteral("RPT:MKGDS")), (QStringList{"12", ""}));
        // Written with Ü here, unlike the "GUZ" of the exam-paper form; the two reports do not
        // share the word.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("GÜZ"));

        // Year, term and unit are required.
        QString focus;
        // The hook returns the message as its result. The first call has no unit; the second has
        // year 0, which counts as left blank.
        QCOMPARE(dersyuk1Def().hooks.check(h->ctx, {{QStringLiteral("SCR:BIRIM"), QVariant()}, {QStringLiteral("SCR:AKTYIL"), 2012},
                                              {QStringLiteral("SCR:YARIYIL"), 1}}, &focus),
                 QStringLiteral("Alanları boş geçmeyiniz..."));
        QCOMPARE(dersyuk1Def().hooks.check(h->ctx, {{QStringLiteral("SCR:BIRIM"), 5}, {QStringLiteral("SCR:AKTYIL"), 0},
                                              {QStringLiteral("SCR:YARIYIL"), 1}}, &focus),
                 QStringLiteral("Alanları boş geçmeyiniz..."));
    }

    // The error file: records in record order; a size that is no whole number of records, a
    // missing file, a folder and a failed read refused with a message naming the file and
    // no line.
    void errorList()
    {
        const QString path = folder->filePath(QStringLiteral("DERSERRFILE.tps"));
        h->ctx.settings.documents.courseErrorFile = path;
        // Fields in order: the student's KAYYIL, BIRKOD, BOLKOD and SIRNUM, the course's DBIRKOD,
        // DBOLKOD and DKOD, then the explanation. This one prints as 20110502007 and 0502101.
        const CourseError a{2011, 5, 2, 7, 5, 2, 101, QStringLiteral("Önkoşul dersi alınmamış")};
        // The edge values: DBIRKOD 0 and DKOD 12 show the zero padding, "0003012", and 50 letters
        // fill the explanation, so it is compared below without trimming.
        const CourseError b{2009, 4, 7, 1, 0, 3, 12, QString(QChar(u'Ş')).repeated(50)};
        const CourseError cc{2010, 5, 2, 3, 5, 2, 205, QStringLiteral("Çakışma")};
        QByteArray bytes = courseErrorRecord(a) + courseErrorRecord(b) + courseErrorRecord(cc);
        QCOMPARE(bytes.size(), 3 * 64);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        report::Outcome outcome;
        QString refusal;
        report::Document doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Built);
        // The years run 2011, 2009, 2010, so a sorted list would not match.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20110502007", "20090407001", "20100502003"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0502101", "0003012", "0502205"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ACIKLAMA")).value(1), b.ACIKLAMA);
        QCOMPARE(doc.texts(QStringLiteral("RPT:ACIKLAMA")).value(0).trimmed(), a.ACIKLAMA);
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2", "3"}));

        // One byte too many: 3 * 64 + 1 = 193, the size that the message must name.
        QVERIFY(f.open(QIODevice::Append));
        f.write("x");
        f.close();
        doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QCOMPARE(refusal, QStringLiteral("Dersalma hata dosyası bozuk: %1\nBoyutu (193 bayt) 64 baytlık kayıtların katı değil.").arg(path));
        QVERIFY(doc.texts(QStringLiteral("RPT:OGRNO")).isEmpty());

        // A record whose number does not fit its digits, or whose explanation holds a
        // control character, is named and the file refused; nothing is printed bent.
        const QByteArray sequence = courseErrorRecord({2011, 5, 2, -1, 5, 2, 101, QStringLiteral("Eksi")});
        // Bytes 8 and 9 hold DBIRKOD with the low byte first, so 10 27 is 0x2710 = 10000. It fits
        // the two bytes but not the two digits it is printed in.
        const QByteArray unit = courseErrorRecord({2011, 5, 2, 7, 5, 2, 101, QStringLiteral("Birim")}).replace(8, 2, "\x10\x27"); // DBIRKOD 10000
        const QByteArray lineFeed = courseErrorRecord({2011, 5, 2, 7, 5, 2, 101, QStringLiteral("Satır\nsonu")});
        // WriteOnly truncates, so the 193 bytes are gone. Four whole records pass the size check,
        // and only then are the fields looked at.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(courseErrorRecord(a) + sequence + unit + lineFeed);
        f.close();
        doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        // The message lists all three bad records and not just the first one. The line feed is
        // shown as <0A>, so it cannot break the message, and is the 6th character after the five
        // letters of "Satır".
        QCOMPARE(refusal, QStringLiteral("Dersalma hata dosyası bozuk: %1\n4 kayıt okundu, 3 kayıt hatalı.\n\n"
                                         "2. kayıt, SIRNUM: \"-1\" 0 ile 999 arasında olmalı\n"
                                         "3. kayıt, DBIRKOD: \"10000\" 0 ile 99 arasında olmalı\n"
                                         "4. kayıt, ACIKLAMA: \"Satır<0A>sonu\" 6. karakteri bir kontrol karakteri (0A)")
                              .arg(path));
        // The first record is good, but one bad record refuses the whole file.
        QVERIFY(doc.texts(QStringLiteral("RPT:OGRNO")).isEmpty());

        // The text after the blank line is the system's own reason for the failure.
        QVERIFY(QFile::remove(path));
        doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QCOMPARE(refusal, QStringLiteral("Dersalma hata dosyası bulunamadı: %1\n\nNo such file or directory").arg(path));

        // A folder in the file's place, and a read that fails after the file opened: said,
        // never an empty list.
        QVERIFY(QDir().mkpath(path));
        doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QVERIFY2(refusal.startsWith(QStringLiteral("Dersalma hata dosyası yerine bir klasör seçilmiş: %1").arg(path)), qPrintable(refusal));
        QVERIFY(QDir(path).removeRecursively());
        std::vector<CourseError> none;
        // On Linux this file opens, but reading it from address 0 fails, which gives a read error
        // without a broken disk. It is passed directly and not through the settings.
        QVERIFY(!readCourseErrors(QStringLiteral("/proc/self/mem"), &none, &refusal));
        QVERIFY2(refusal.startsWith(QStringLiteral("Dersalma hata dosyası okunamadı: /proc/self/mem\n\n")), qPrintable(refusal));

        // Zero bytes are a whole number of records, so this is a valid file without errors: the
        // report is built, not refused.
        QVERIFY(f.open(QIODevice::WriteOnly)); // empty: the heading only
        f.close();
        doc = build(hatalstDef(), {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Built);
        QVERIFY(doc.texts(QStringLiteral("RPT:OGRNO")).isEmpty());
    }

    // Credit totals: exempt rows and kinds T, A, Y left out, I, D, U and blank counted, half
    // credits summed exactly and rounded once; every registered student of the group.
    void creditTotalsList()
    {
        listtest::ListFixture f(*h->db);
        using P = listtest::ListFixture::Person;
        f.person(P{QStringLiteral("20100502001")});
        // Belongs to the group through the old department and comes first in the list, as 0407
        // sorts before 0502.
        f.person(P{QStringLiteral("20100407002")});
        // Takes no course and must still be listed, with 0.
        f.person(P{QStringLiteral("20100502003")});
        // Status D keeps this student out, although his number is of the department asked for. The
        // next one is left out because 0503 is another department.
        P frozen{QStringLiteral("20100502004")};
        frozen.sta = QStringLiteral("D");
        f.person(frozen);
        f.person(P{QStringLiteral("20100503001")});
        QVERIFY(f.ok());
        offer(QStringLiteral("0502101"), 2012, 1, "3", "0", "0", "3");
        offer(QStringLiteral("0502102"), 2012, 1, "4", "0", "0", "4");
        offer(QStringLiteral("0502103"), 2012, 1, "2", "0", "0", "2");
        offer(QStringLiteral("0502104"), 2012, 1, "2", "0", "0", "2.5");
        offer(QStringLiteral("0502105"), 2012, 1, "2", "0", "0", "1");
        const QString a = QStringLiteral("20100502001");
        // For this student 3 (kind I) and 2 (kind D, no result yet) count, which makes 5. The
        // exempt course and the kinds T and Y add nothing, nor does the row of 2011.
        taken(a, QStringLiteral("0502101"), 2012, 1, QStringLiteral("GEÇTİ"), QStringLiteral("I"));
        taken(a, QStringLiteral("0502102"), 2012, 1, QStringLiteral("MUAF"), QStringLiteral("I"));
        taken(a, QStringLiteral("0502103"), 2012, 1, QVariant(), QStringLiteral("D"));
        taken(a, QStringLiteral("0502104"), 2012, 1, QStringLiteral("KALDI"), QStringLiteral("T"));
        taken(a, QStringLiteral("0502105"), 2012, 1, QStringLiteral("KALDI"), QStringLiteral("Y"));
        taken(a, QStringLiteral("0502101"), 2011, 1, QStringLiteral("KALDI"), QStringLiteral("I")); // another term
        const QString b = QStringLiteral("20100407002");
        // Here 2.5 (kind U) and 1 (no kind) count, which makes 3.5. Kind A is left out, and
        // 0502199 has no term course to take a credit from.
        taken(b, QStringLiteral("0502104"), 2012, 1, QStringLiteral("GEÇTİ"), QStringLiteral("U"));
        taken(b, QStringLiteral("0502105"), 2012, 1, QStringLiteral("GEÇTİ"), QVariant());
        taken(b, QStringLiteral("0502102"), 2012, 1, QStringLiteral("GEÇTİ"), QStringLiteral("A"));
        taken(b, QStringLiteral("0502199"), 2012, 1, QStringLiteral("GEÇTİ"), QStringLiteral("I")); // no term course

        std::vector<CreditTotal> list;
        QVERIFY(creditTotals(h->ctx, QStringLiteral("0502"), 2012, 1, &list).ok());
        QStringList got;
        for (const CreditTotal &t : list)
            got << t.OGRNO + QLatin1Char('=') + t.KRETOP.toString();
        // The function keeps the exact 3.5; the report below prints it as 4.
        QCOMPARE(got, (QStringList{"20100407002=3.5", "20100502001=5", "20100502003=0"}));

        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2012},
                               {QStringLiteral("SCR:YARIYIL"), 1}};
        const report::Document doc = build(kretopDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:KRETOP")), (QStringList{"4", "5", "0"}));
        // The second half of the academic year, one more than the AKTYIL given.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL1")).value(0), QStringLiteral("2013"));
        QString focus;
        QCOMPARE(kretopDef().hooks.check(h->ctx, {{QStringLiteral("SCR:BOLUM"), QString()}, {QStringLiteral("SCR:AKTYIL"), 2012},
                                            {QStringLiteral("SCR:YARIYIL"), 1}}, &focus),
                 QStringLiteral("Alanları boş geçmeyiniz..."));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the complete class; without it the program does not link.
QTEST_MAIN(TestCourseLists)
#include "test_courselists.moc"
