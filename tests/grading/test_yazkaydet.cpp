// Saving a summer's list: the course rows created for "+" entries in the course's term, the
// summer rows and the marks in the course rows (main and minor programme), a second save,
// targets that are no course, the stamps, a failing entry, guests written back (and missing),
// and the course-list file read back byte for byte.

#include "summerfixture.h"
#include "grading/yazkaydet.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using namespace summertest;
using gradetest::d;

namespace {

// Reads one row by student, year, term and course. The key is put into an empty record first and
// get() fills in the rest. When get() fails an invalid record comes back, so isValid() answers
// whether the row exists.
db::Record courseRow(Harness &h, const QString &table, const QString &ogrno, const QString &course, int year, int term)
{
    db::Record r(h.db->table(table));
    GradeKey{StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(course)}.setInto(r);
    return h.db->get(r).ok() ? r : db::Record();
}

// ogr.YAZ is read by the same four key values as the course tables, so the same lookup serves.
db::Record summerRow(Harness &h, const QString &ogrno, const QString &course, int year, int term)
{
    return courseRow(h, QStringLiteral("ogr.YAZ"), ogrno, course, year, term);
}

// Returns a new search each time, with both flags off and the remaining fields empty, so a test
// can set minor, guests or ogrno on its own copy.
SummerSearch summer2011() { return SummerSearch{2011, 2, {}, false, false, {}}; }

// A: 0502101 never taken ("+"), 0502102 taken in 2010 term 2 ("X"), 0701107 of another unit
// without an equivalent ("y").
void scenario(Fixture &f, const QString &table = QStringLiteral("ogr.DERSALMA1"))
{
    // The university's base data goes in before the rows that belong to it. `table` decides only
    // where the earlier attempt is kept; the three web entries are the same for both programmes.
    university(f);
    f.row(A, QStringLiteral("0502102"), 2010, 2, "1.00", QStringLiteral("DD"), QStringLiteral("I"), {QString(), QString(), QString(), QStringLiteral("D")}, table);
    web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
    web(f, A, QStringLiteral("0502102"), 2011, 80, 80);
    web(f, A, QStringLiteral("0701107"), 2011, 60, 60);
}

} // namespace

// The tests follow the order of a real save: findSummerEntries() gives the list,
// createCourseRows() adds the missing course rows and fills a second list, and storeSummerRows()
// works from that second list. Each test owns its harness and fixture, declared in that order
// because the fixture uses the harness's database.
class TestYazkaydet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesMainProgramme()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("SEVGIKAN"), 0); // 8 characters
        Fixture f(*h.db);
        scenario(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const SummerList found = findSummerEntries(h.ctx, summer2011());
        QCOMPARE(found.entries->size(), 3);

        // Filled by createCourseRows() and handed on to storeSummerRows(), since it carries the
        // year and term in which each course row really stands.
        SummerEntries saving;
        const SummerSaveReport made = createCourseRows(h.ctx, *found.entries, &saving, 2011, false);
        QList<SummerEntry> l = listOf(saving);
        // All three entries are passed on although only the "+" one created a row: "X" has its row
        // already and "y" is reported as skipped.
        QCOMPARE(l.size(), 3);
        QCOMPARE(made.created, 1);
        QCOMPARE(made.skipped, QStringList{A + QStringLiteral(" - y")});
        const db::Record created = courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502101"), 2011, 1);
        QVERIFY(created.isValid()); // 101: term 1
        QCOMPARE(created.text(QStringLiteral("ILKDUR")), QStringLiteral("I"));
        QCOMPARE(created.decimal(QStringLiteral("NUMBASNOT")), Decimal(1));
        QCOMPARE(created.text(QStringLiteral("TEKNOT")), QStringLiteral("0"));
        // The course row holds the prefix and the user name in full, 14 characters, unlike the
        // summer row further down.
        QCOMPARE(created.text(QStringLiteral("USERNAME")), QStringLiteral("YAZOK-SEVGIKAN"));
        QCOMPARE(created.text(QStringLiteral("TUSR")), QStringLiteral("YAZOK-SEVGIKAN"));
        QCOMPARE(created.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(created.text(QStringLiteral("LOG")), QStringLiteral("SEVGIKAN&07/03/2011&YAZOKULU(derskaydet)"));
        QCOMPARE(created.date(QStringLiteral("KAYITTAR")), QDate(2011, 3, 7));
        // The entry takes over the key of the new row, term 1 although the search was for term 2.
        // The summer row below is found under that key.
        QCOMPARE(l.at(0).YIL, 2011);
        QCOMPARE(l.at(0).DONEM, 1);
        QCOMPARE(l.at(0).ST, QStringLiteral("+")); // statuses stay

        const SummerSaveReport saved = storeSummerRows(h.ctx, saving, false);
        // Two of the three entries are written; "y" has no course to go to and is counted in
        // neither number.
        QCOMPARE(saved.stored, 2);
        QCOMPARE(saved.updated, 2);
        QVERIFY(saved.failures.isEmpty());
        QVERIFY(skippedMessage(saved).contains(A + QStringLiteral(" - y")));
        const db::Record y1 = summerRow(h, A, QStringLiteral("0502101"), 2011, 1);
        QCOMPARE(y1.decimal(QStringLiteral("BASNOT")), Decimal(49));
        QCOMPARE(y1.decimal(QStringLiteral("VIZE")), Decimal(45));
        QCOMPARE(y1.decimal(QStringLiteral("FINALL")), Decimal(50));
        QCOMPARE(y1.text(QStringLiteral("HARFNOT")), QStringLiteral("ED"));
        // The mark 49 gives the letter ED and the value 0.50.
        QCOMPARE(y1.decimal(QStringLiteral("NOT4")), d("0.50"));
        // The stamp is held to 10 characters here: 6 for "YAZOK-" and the first 4 of the user
        // name. A user name of 8 characters makes the cut visible.
        QCOMPARE(y1.text(QStringLiteral("USRNAME")), QStringLiteral("YAZOK-SEVG"));
        QCOMPARE(y1.text(QStringLiteral("LOG")), QStringLiteral("SEVGIKAN&07/03/2011&YAZOKULU(YZKAYDET)"));
        const db::Record y2 = summerRow(h, A, QStringLiteral("0502102"), 2010, 2); // "X": the year and term of the attempt
        QCOMPARE(y2.decimal(QStringLiteral("BASNOT")), Decimal(80));
        const db::Record row2 = courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502102"), 2010, 2);
        QCOMPARE(row2.decimal(QStringLiteral("YAZ")), Decimal(80));
        QCOMPARE(row2.text(QStringLiteral("SONDUR")), QString());
        QCOMPARE(row2.text(QStringLiteral("HARFNOT")), QStringLiteral("DD")); // the main row keeps its letter
        QCOMPARE(row2.text(QStringLiteral("LOG")), QStringLiteral("SEVGIKAN&07/03/2011&YAZOKULU(YZKAYDET)"));
        // The mark went to the row of the attempt, so nothing may appear under the year and term
        // of the search.
        QVERIFY(!courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502102"), 2011, 2).isValid());

        // A second save: the course row exists already, the summer rows are written again
        // and keep their first LOG.
        // The same list saved again (its statuses stay "+"), one mark changed meanwhile.
        h.ctx.kul.USERNAME = h.ctx.kul.GIRISADI = QStringLiteral("AHMET");
        // Only the final mark is changed; the midterm 45 and final 50 stay. Finding 77 in the row
        // later proves that the list's value is stored and not worked out again.
        l[0].BAS_NOT = Decimal(77);
        // Drops the earlier messages, so the list compared below holds those of the second
        // creation alone.
        h.ui.clear();
        SummerEntries savingAgain;
        const SummerSaveReport again = createCourseRows(h.ctx, *spooled(l), &savingAgain, 2011, false);
        // The "+" entry tries to create its row again, meets the existing one and is reported with
        // code 90. It must still reach savingAgain, or the summer row would keep the old mark.
        QCOMPARE(again.created, 0);
        QCOMPARE(h.ui.headlines(), QStringList{QStringLiteral("1Hata Kodu: 90 - ") + A + QStringLiteral(" - 0502101")});
        storeSummerRows(h.ctx, savingAgain, false);
        const db::Record y1b = summerRow(h, A, QStringLiteral("0502101"), 2011, 1);
        QCOMPARE(y1b.decimal(QStringLiteral("BASNOT")), Decimal(77));
        // The user stamp follows the last writer, again cut to 10 characters, while LOG keeps the
        // user of the first save.
        QCOMPARE(y1b.text(QStringLiteral("USRNAME")), QStringLiteral("YAZOK-AHME"));
        QCOMPARE(y1b.text(QStringLiteral("LOG")), QStringLiteral("SEVGIKAN&07/03/2011&YAZOKULU(YZKAYDET)"));
    }

    void minorRowsTakeTheLetter()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        // The earlier attempt is placed in the minor table, so the search must look there to give
        // 0502102 its "X".
        scenario(f, QStringLiteral("ogr.YANDAL1"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        SummerSearch s = summer2011();
        // The programme is told three times: here for the search, and as the last argument of each
        // of the two writers. All three have to agree, or rows would be looked up in one table and
        // written to the other.
        s.minor = true;
        SummerEntries l;
        QCOMPARE(createCourseRows(h.ctx, *findSummerEntries(h.ctx, s).entries, &l, 2011, true).created, 1);
        QVERIFY(courseRow(h, QStringLiteral("ogr.YANDAL1"), A, QStringLiteral("0502101"), 2011, 1).isValid());
        // The main table must stay untouched by a minor save.
        QVERIFY(!courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502101"), 2011, 1).isValid());
        QCOMPARE(storeSummerRows(h.ctx, l, true).updated, 2);
        const db::Record row = courseRow(h, QStringLiteral("ogr.YANDAL1"), A, QStringLiteral("0502102"), 2010, 2);
        QCOMPARE(row.decimal(QStringLiteral("YAZ")), Decimal(80));
        // The main row keeps its old letter after a summer save, but the minor row takes the new
        // one: 80 gives BB and 3.00, in place of the earlier DD and 1.00.
        QCOMPARE(row.text(QStringLiteral("HARFNOT")), QStringLiteral("BB"));
        QCOMPARE(row.text(QStringLiteral("YHARFNOT")), QStringLiteral("BB"));
        QCOMPARE(row.decimal(QStringLiteral("NOT4")), d("3.00"));
    }

    // A failing entry is left out alone, with its message; the others are stored.
    void failingEntryAlone()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        scenario(f);
        // Of the two entries that get stored only 0502102 has the mark 80, the other has 49, so
        // the failure hits exactly one.
        f.failWrites(QStringLiteral("ogr.YAZ"), QStringLiteral("BASNOT"), 80);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        SummerEntries l;
        createCourseRows(h.ctx, *findSummerEntries(h.ctx, summer2011()).entries, &l, 2011, false);
        h.ui.clear();
        const SummerSaveReport r = storeSummerRows(h.ctx, l, false);
        QCOMPARE(r.stored, 1);
        QCOMPARE(h.ui.headlines(),
                 QStringList{A + QStringLiteral(" NOLU ÖĞRENCİNİN 0502102nolu ders KAYDI YAPILAMADI..(yzkaydet1)90")});
        QVERIFY(summerRow(h, A, QStringLiteral("0502101"), 2011, 1).isValid());
        // The course row is left alone when its summer row could not be written; otherwise the two
        // tables would disagree.
        QCOMPARE(courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502102"), 2010, 2).decimal(QStringLiteral("YAZ")), Decimal(0));
    }

    void guestsWrittenBack()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        // The last argument marks the row as a guest's, the DISUNIVER value by which it is read
        // back below.
        web(f, QStringLiteral("99887766"), QStringLiteral("0502101"), 2011, 65, 65, QStringLiteral("E"));
        // An own student in the same summer, who must not be counted among the guests.
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        SummerSearch s = summer2011();
        s.guests = true;
        QCOMPARE(storeGuestGrades(h.ctx, *findSummerEntries(h.ctx, s).entries, 2011).stored, 1);
        db::Cursor cur = h.db->query(QStringLiteral("SELECT NUMBASNOT, NOT4, HARFNOT FROM ogr.yazwebders WHERE DISUNIVER = 'E'"));
        QVERIFY(cur.next().ok());
        QCOMPARE(cur.value(0).toDouble(), 65.0);
        // The marks 65 and 65 give 65, and with it DC and 1.50; all three are written into the
        // guest's web row.
        QCOMPARE(Decimal::fromString(cur.value(1).toString()), d("1.50"));
        QCOMPARE(cur.value(2).toString().trimmed(), QStringLiteral("DC"));

        // A list of own students saved as guests: none is found among the guests.
        s.ogrno = A;
        const SummerList own = findSummerEntries(h.ctx, s);
        // The guest flag is still on from above, yet with a student number given the own student
        // is found. That makes a list which does not fit the guest writer.
        QCOMPARE(own.entries->size(), 1);
        h.ui.clear();
        // The own student's entry matches no guest row, so nothing is stored and a message names
        // the student.
        QCOMPARE(storeGuestGrades(h.ctx, *own.entries, 2011).stored, 0);
        QCOMPARE(h.ui.texts(), QStringList{A + QStringLiteral(" nolu öğrenci kaydına yazwebders tablosunda ulaşılamadı...(derskaydetdis)")});
    }

    void courseListFile()
    {
        SummerEntry plus;
        plus.ST = QStringLiteral("+");
        plus.OGR_NUM = A;
        plus.AD_SOY = QStringLiteral("Şükrü Çağlayan");
        plus.DBIRKOD = 5;
        plus.DBOLKOD = 2;
        plus.DKOD = 101;
        plus.DERSAD = QStringLiteral("Matematik");
        plus.VIZE = QStringLiteral("45");
        plus.FINAL = QStringLiteral("50");
        plus.BAS_NOT = Decimal(49);
        plus.HARF_NOT = QStringLiteral("1.00 (DD)");
        plus.NOT4 = QStringLiteral("1.00");
        plus.DERKOD = QStringLiteral("0502101");
        SummerEntry x = plus;
        x.ST = QStringLiteral("X");

        // Only "+" entries go into the file. A list without one gives no bytes at all, not even an
        // empty line.
        QCOMPARE(courseListBytes(*spooled({x})), QByteArray());
        const QByteArray bytes = courseListBytes(*spooled({plus, x, plus}));
        // Each line is 250 characters plus CR and LF. The "X" entry between the two is left out
        // without leaving a gap.
        QCOMPARE(bytes.size(), 2 * 252);
        const QByteArray line = bytes.left(252);
        QVERIFY(line.endsWith("\r\n"));
        // The text is in the single-byte Turkish encoding, one byte a letter. The literal is split
        // after \xC7 because the following "a" would otherwise be read as part of the hex number.
        // The student number is padded to 15, the course name to 100 and the two exam marks to 3
        // characters each.
        const QByteArray expected = QByteArray("+,20060502001    ,") + QByteArray("\xDE\xFCkr\xFC \xC7" "a\xF0layan") + QByteArray(",05 02  101,")
                                    + QByteArray("Matematik").leftJustified(100, ' ') + QByteArray(",45 ,50 ,49,1.00,DD,0502101");
        QCOMPARE(line.left(expected.size()), expected);
        // Whatever the fields leave over is filled with blanks up to 250: here they take 171
        // bytes, so 79 blanks follow.
        QCOMPARE(line.mid(expected.size(), 250 - expected.size()), QByteArray(250 - expected.size(), ' '));

        // Written whole into the export folder; a missing folder leaves the old file.
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QTemporaryDir dir;
        h.ctx.settings.exportFolder = dir.path();
        {
            // The inner block closes the old file before the export writes to the same path.
            QFile old(dir.filePath(QStringLiteral("derslist")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents that are longer than nothing");
        }
        textfile::WriteResult r = writeCourseList(h.ctx, *spooled({plus}));
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile f(dir.filePath(QStringLiteral("derslist")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), courseListBytes(*spooled({plus})));
        // Closed before the next export, because on Windows an open handle can keep a file from
        // being replaced.
        f.close();
        QVERIFY(writeCourseList(h.ctx, SummerEntries()).ok);
        // An empty list still writes the file and leaves it with 0 bytes, so no line of the
        // previous export survives.
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("derslist"))).size(), 0);
        // The folder does not exist. The export has to report this and must not create the folder
        // or the file itself.
        h.ctx.settings.exportFolder = dir.filePath(QStringLiteral("yok"));
        r = writeCourseList(h.ctx, *spooled({plus}));
        QVERIFY(!r.ok);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("yok/derslist"))));
    }
};

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestYazkaydet)
#include "test_yazkaydet.moc"
