// The collection import: payments and operations from the file, the same file twice
// changing no value, a bad line refusing the whole file, hostile files refused by file and
// line, messages that stay bounded for large files, unmatched numbers named once,
// the login user in the stamp, and the window driven through the file choice.

#include "fees_fixture.h"
#include "students/harcakt.h"

#include "hostilefiles.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::students;

namespace {

// A 45-character collection line.
QByteArray line(const QString &no, const QString &tahtut, const QString &tahtar)
{
    // The parts add up to 7 + 11 + 4 + 15 + 6 + 2 = 45 characters, and CR LF makes 47 bytes.
    // Nothing is padded here, so callers must pass exactly 11, 15 and 6 characters. The amount is
    // in hundredths (000000000110050 is 1100.50) and the date is year, month, day in two digits
    // each (110915 is 15 September 2011).
    return (QStringLiteral("0000001") + no + QStringLiteral("7000") + tahtut + tahtar + QStringLiteral("00")).toLatin1() + "\r\n";
}

// Gives a number a placement row but no student record. The import matches the number through it,
// stores a payment for it, and carries KATKREDUR over as the DEKNO of the new operation.
bool addPlacement(db::Database &db, const QString &no, const QString &tc, const QString &first, const QString &last,
                  const QString &katkredur)
{
    // The parts of the number are the key columns: 20110401001 splits into 2011, 4, 1 and 1. The
    // result is used at once, so `no` must be a well-formed student number.
    const auto n = StudentNumber::parse(no);
    return feetest::add(db, QStringLiteral("ogr.ORCLOSYM"),
                        {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                         {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("TCKIMLIKNO"), tc}, {QStringLiteral("KADI"), first},
                         {QStringLiteral("KSOY"), last}, {QStringLiteral("KATKREDUR"), katkredur}})
        .ok();
}

} // namespace

// Each test starts from a freshly built database and an empty bank folder. Most call the import
// directly with year and term, then read the tables back with rows(); only window() goes through
// the dialog.
class TestHarcakt : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Not released in cleanup(): the folder and its files stay until the next init() replaces it
    // or the test object ends.
    std::unique_ptr<QTemporaryDir> bank;

    // A second call with the same name replaces the earlier file. The file is closed when the
    // function returns, so the bytes are on disk before the caller hands the path to the import.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = bank->filePath(name);
        QFile f(path);
        // Opened without the text flag, so the CR LF ends and any odd bytes reach the disk
        // unchanged.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The rows of `sql` as texts; the columns in `amounts` with two decimals.
    QList<QStringList> rows(const QString &sql, const QList<int> &amounts = {})
    {
        QList<QStringList> out;
        db::Cursor cur = h->db->query(sql);
        while (cur.next().ok()) {
            QStringList r;
            for (int i = 0; i < cur.columnCount(); ++i) {
                const QVariant v = cur.value(i);
                // Amounts go through Decimal so that 1100.5 and 1100.50 compare equal as text. The
                // other columns are trimmed, so padding from fixed-width columns does not matter.
                r << (amounts.contains(i) ? Decimal::fromString(v.toString()).toString(2) : v.toString().trimmed());
            }
            out << r;
        }
        return out;
    }
    QByteArray goodFile()
    {
        return line(QStringLiteral("20110401001"), QStringLiteral("000000000110050"), QStringLiteral("110915"))
               + line(QStringLiteral("20110401002"), QStringLiteral("000000000010000"), QStringLiteral("110916"))
               + line(QStringLiteral("20100402001"), QStringLiteral("000000000200025"), QStringLiteral("110917"))
               + line(QStringLiteral("20110409009"), QStringLiteral("000000000010000"), QStringLiteral("110917"))
               + line(QStringLiteral("20090401099"), QStringLiteral("000000000010000"), QStringLiteral("110917"));
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again for every data row, so no row sees
    // what another one wrote.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(feetest::build(*h->db));
        bank = std::make_unique<QTemporaryDir>();
        // The window test expects its file choice to open in this folder.
        h->ctx.settings.bankFolder = bank->path();
        // The import writes this name into USRNAME and at the head of the LOG text of each
        // operation, which importTwice() checks.
        h->ctx.kul.USERNAME = QStringLiteral("MALI");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.DONEM = 1;
        // The two placements differ in the last argument, 1 and 2, so that a mix-up of the two
        // students would show in DEKNO.
        QVERIFY(addPlacement(*h->db, QStringLiteral("20110401001"), QStringLiteral("11111111110"), QStringLiteral("ALİ"), QStringLiteral("ÖZ"), QStringLiteral("1")));
        QVERIFY(addPlacement(*h->db, QStringLiteral("20110401002"), QStringLiteral("22222222220"), QStringLiteral("VELİ"), QStringLiteral("UÇ"), QStringLiteral("2")));
        // Ece is a registered student without a placement: her line gives a renewal operation
        // (Y01) but no payment row. Her harckre of 1 comes back as DEKNO 1.
        feetest::StudentSpec ece{QStringLiteral("20100402001"), QStringLiteral("ECE"), QStringLiteral("GÜL")};
        ece.harckre = 1;
        QVERIFY(feetest::addStudent(*h->db, ece));
    }
    // Releases the harness before the next init(). Without this, make_unique there would construct
    // the new harness while the old one was still alive.
    void cleanup() { h.reset(); }

    void importTwice()
    {
        const QString path = write(QStringLiteral("tahsilat.txt"), goodFile());
        harcakt::Result r = harcakt::import(h->ctx, path, 2011, 1);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        // Only the two placed students get a payment row, while all three matched lines get an
        // operation, hence 2 against 3.
        QCOMPARE(r.payments, 2);
        QCOMPARE(r.added, 3);
        QCOMPARE(r.updated, 0);
        // The numbers are listed in file order, and they do not make the import fail.
        QCOMPARE(r.unmatched, (QStringList{QStringLiteral("20110409009"), QStringLiteral("20090401099")}));
        const QList<QStringList> payments{
            {QStringLiteral("20110401001"), QStringLiteral("11111111110"), QStringLiteral("ALİ"), QStringLiteral("ÖZ"), QStringLiteral("1100.50")},
            {QStringLiteral("20110401002"), QStringLiteral("22222222220"), QStringLiteral("VELİ"), QStringLiteral("UÇ"), QStringLiteral("100.00")}};
        const QString paySql = QStringLiteral("SELECT OGRNO, TCKIMLIKNO, OGRADI, OGRSOY, MIKTAR FROM ogr.WEBBANK ORDER BY OGRNO");
        QCOMPARE(rows(paySql, {4}), payments);
        // The tests below address these columns by position: 4 and 5 are year and term, 9 and 10
        // the dates, 11 the amount, 12 DEKNO. Ordering by KAYYIL puts Ece's operation of 2010
        // first, then the two of 2011.
        const QString opSql = QStringLiteral(
            "SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, ISLNED, ISLTIP, ACIKLAMA, ISLTAR, DEKTAR, MIKTAR, DEKNO, OGRADI, USRNAME, LOG "
            "FROM ogr.KAYITISLEM1 ORDER BY KAYYIL, SIRNUM");
        QList<QStringList> ops = rows(opSql, {11});
        QCOMPARE(ops.size(), 3);
        // Evens out how a driver may return values: the first ten characters of a date or
        // timestamp, 2011-09-17, become 20110917, and a year read as 2011.0 becomes 2011. The list
        // is taken by value, so the caller's rows stay as they were.
        auto tidy = [](QList<QStringList> l) {
            for (QStringList &r : l)
                for (int i : {9, 10})
                    r[i] = QDate::fromString(r[i].left(10), Qt::ISODate).toString(QStringLiteral("yyyyMMdd"));
            for (QStringList &r : l)
                for (int i : {4, 5})
                    r[i] = QString::number(r[i].toDouble());
            return l;
        };
        ops = tidy(ops);
        // The operation date is the payment date from the file, 17 September, while the LOG stamp
        // carries another date. That date is a fixed text here, so the test holds only while the
        // stamp does not follow the real day.
        QCOMPARE(ops[0], (QStringList{QStringLiteral("2010"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2011"),
                                      QStringLiteral("1"), QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QStringLiteral("KAYIT YENİLEME"),
                                      QStringLiteral("20110917"), QStringLiteral("20110917"), QStringLiteral("2000.25"), QStringLiteral("1"),
                                      QStringLiteral("ECE"), QStringLiteral("MALI"), QStringLiteral("MALI&07/03/2011&*harcakt(kislupd)")}));
        // Seven columns from ISLNED to DEKNO. A placed student gets a first registration, K01,
        // where Ece got the renewal Y01.
        QCOMPARE(ops[1].mid(6, 7), (QStringList{QStringLiteral("K01"), QStringLiteral("KAYIT"), QStringLiteral("ÖSYM"), QStringLiteral("20110915"),
                                                QStringLiteral("20110915"), QStringLiteral("1100.50"), QStringLiteral("1")}));
        QCOMPARE(ops[2].mid(11, 2), (QStringList{QStringLiteral("100.00"), QStringLiteral("2")}));

        // The same file again: nothing added, the same values, stamped as changed.
        r = harcakt::import(h->ctx, path, 2011, 1);
        // The second run has to find the rows of the first by their keys. If it did not, `added`
        // would rise again and the payment rows would double.
        QVERIFY(r.ok());
        QCOMPARE(r.added, 0);
        QCOMPARE(r.updated, 3);
        QCOMPARE(rows(paySql, {4}), payments);
        QCOMPARE(tidy(rows(opSql, {11})), ops);
        // ISLEM is left out of opSql on purpose of the comparison above: it is the column that
        // does change, to D on every operation.
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT ISLEM FROM ogr.KAYITISLEM1")), QList<QStringList>{{QStringLiteral("D")}});
    }

    // A student paying twice in one file: the second line updates what the first wrote,
    // whether both fall in one slice of the file or the second in a later one.
    void repeatedStudent_data()
    {
        // 64 is more than the seven lines of the file, so both payments of a student meet in one
        // slice. With 1, the second payment has to find what an earlier slice wrote.
        QTest::addColumn<int>("slice");
        QTest::newRow("one slice") << 64;
        QTest::newRow("a slice per student") << 1;
    }
    void repeatedStudent()
    {
        QFETCH(int, slice);
        const QByteArray again = line(QStringLiteral("20110401001"), QStringLiteral("000000000120000"), QStringLiteral("110920"))
                                 + line(QStringLiteral("20100402001"), QStringLiteral("000000000210000"), QStringLiteral("110921"));
        const QString path = write(QStringLiteral("tahsilat.txt"), goodFile() + again);
        const harcakt::Result r = harcakt::import(h->ctx, path, 2011, 1, slice);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        // Seven lines less the two unmatched. `payments` counts lines written, not rows: the
        // placed student's two lines and the other's one make 3, though the table ends with two
        // rows.
        QCOMPARE(r.written, 5);
        QCOMPARE(r.payments, 3);
        QCOMPARE(r.added, 3);
        QCOMPARE(r.updated, 2);
        QCOMPARE(r.unmatched, (QStringList{QStringLiteral("20110409009"), QStringLiteral("20090401099")}));
        // The later amount replaces the earlier one and is not added to it: 1100.50 followed by
        // 1200.00 leaves 1200.00, not 2300.50.
        QCOMPARE(rows(QStringLiteral("SELECT OGRNO, MIKTAR FROM ogr.WEBBANK ORDER BY OGRNO"), {1}),
                 (QList<QStringList>{{QStringLiteral("20110401001"), QStringLiteral("1200.00")}, {QStringLiteral("20110401002"), QStringLiteral("100.00")}}));
        // An operation written once in this run keeps E, the mark of an added row; the two written
        // again by the repeated lines carry D.
        QCOMPARE(rows(QStringLiteral("SELECT KAYYIL, SIRNUM, ISLNED, MIKTAR, ISLEM FROM ogr.KAYITISLEM1 ORDER BY KAYYIL, SIRNUM"), {3}),
                 (QList<QStringList>{{QStringLiteral("2010"), QStringLiteral("1"), QStringLiteral("Y01"), QStringLiteral("2100.00"), QStringLiteral("D")},
                                     {QStringLiteral("2011"), QStringLiteral("1"), QStringLiteral("K01"), QStringLiteral("1200.00"), QStringLiteral("D")},
                                     {QStringLiteral("2011"), QStringLiteral("2"), QStringLiteral("K01"), QStringLiteral("100.00"), QStringLiteral("E")}}));
    }

    // A stored operation is written while it holds what the import read of it: a student
    // paying twice in the file has it written twice, the second time against what the first
    // wrote; one another desk changed since the read fails the file and nothing is written.
    void storedOperation_writtenAsRead_data()
    {
        QTest::addColumn<bool>("otherDesk");
        QTest::newRow("paid twice") << false;
        QTest::newRow("changed by another desk") << true;
    }
    void storedOperation_writtenAsRead()
    {
        QFETCH(bool, otherDesk);
        // Stores the operations that the second import will read. It runs before the trigger
        // exists, so these rows are untouched by it.
        harcakt::Result r = harcakt::import(h->ctx, write(QStringLiteral("tahsilat.txt"), goodFile()), 2011, 1);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        if (otherDesk) {
            // Storing the student's payment changes his operation, as another desk would.
            db::Status st;
            // PostgreSQL needs a function for the trigger to call. The other branch uses SQLite's
            // form, where the trigger name carries the schema but the tables in it must be
            // unqualified.
            if (h->db->engine() == db::Engine::PostgreSQL) {
                st = h->db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.desk() RETURNS trigger LANGUAGE plpgsql AS "
                                                "$$ BEGIN UPDATE ogr.KAYITISLEM1 SET ACIKLAMA = 'BASKA' WHERE ISLNED = 'K01'; RETURN NEW; END $$"));
                QVERIFY2(st.ok(), qPrintable(st.text));
                st = h->db->exec(QStringLiteral("CREATE TRIGGER desk AFTER UPDATE ON ogr.WEBBANK FOR EACH ROW EXECUTE FUNCTION ogr.desk()"));
            } else {
                st = h->db->exec(QStringLiteral("CREATE TRIGGER ogr.desk AFTER UPDATE ON WEBBANK "
                                                "BEGIN UPDATE KAYITISLEM1 SET ACIKLAMA = 'BASKA' WHERE ISLNED = 'K01'; END"));
            }
            QVERIFY2(st.ok(), qPrintable(st.text));
        }
        const QString opSql = QStringLiteral("SELECT KAYYIL, SIRNUM, ISLNED, ACIKLAMA, MIKTAR, ISLEM FROM ogr.KAYITISLEM1 ORDER BY KAYYIL, SIRNUM");
        // Taken after the trigger is set up and before the second import, so it is the exact state
        // a failed import has to leave behind.
        const QList<QStringList> before = rows(opSql, {4});
        const QByteArray twice = line(QStringLiteral("20110401001"), QStringLiteral("000000000120000"), QStringLiteral("110920"))
                                 + line(QStringLiteral("20110401001"), QStringLiteral("000000000130000"), QStringLiteral("110921"));
        r = harcakt::import(h->ctx, write(QStringLiteral("ikinci.txt"), twice), 2011, 1);
        if (otherDesk) {
            QVERIFY(!r.ok());
            // The failure arrives as a database status, not as a refusal text: the file itself is
            // good, and the clash shows only when the operation is written.
            QCOMPARE(r.status.code, int(db::RowChanged));
            // ACIKLAMA is among the compared columns, so this also proves that the trigger's own
            // change was rolled back together with the payment update that fired it.
            QCOMPARE(rows(opSql, {4}), before);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        QCOMPARE(r.added, 0);
        QCOMPARE(r.updated, 2);
        QList<QStringList> after = before;
        // Row 1 is the student of the file, since Ece's row of 2010 sorts first. Of 1200.00 and
        // 1300.00 the last line wins; the other two rows must stay exactly as they were.
        after[1][4] = QStringLiteral("1300.00");
        after[1][5] = QStringLiteral("D");
        QCOMPARE(rows(opSql, {4}), after);
    }

    // One bad line (letters in the amount, a 31st of February, a short line) refuses the
    // file: nothing is written and each fault names its line.
    void badLineRefusesAll()
    {
        QByteArray bytes = goodFile();
        bytes += line(QStringLiteral("20110401001"), QStringLiteral("0000000001100AB"), QStringLiteral("110915"));
        bytes += line(QStringLiteral("20110401001"), QStringLiteral("000000000110000"), QStringLiteral("110231"));
        // Only 22 characters: the record stops before the amount and the date.
        bytes += "0000001201104010017000\r\n";
        const harcakt::Result r = harcakt::import(h->ctx, write(QStringLiteral("bozuk.txt"), bytes), 2011, 1);
        QVERIFY(!r.ok());
        QVERIFY(r.refusal.contains(QStringLiteral("6. satır, Tahsilat tutarı")));
        QVERIFY(r.refusal.contains(QStringLiteral("7. satır, Tahsilat tarihi")));
        QVERIFY(r.refusal.contains(QStringLiteral("8. satır")));
        // Five good lines stand before the bad ones, so an empty table shows that no line is kept
        // on its own once a later one is faulty.
        QVERIFY(rows(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK")).isEmpty());
        QVERIFY(rows(QStringLiteral("SELECT KAYYIL FROM ogr.KAYITISLEM1")).isEmpty());
    }

    // Broken and hostile collection files (a line longer or shorter than a record, a
    // byte-order mark, UTF-8 or UTF-16 text, a NUL or another control character, a folder
    // or nothing in the file's place) are refused naming the file and the line, and write
    // nothing; CR-only line ends give their three payments.
    void hostileFile_data()
    {
        QByteArray good = line(QStringLiteral("20110401001"), QStringLiteral("000000000110050"), QStringLiteral("110915"));
        // Drops the CR LF, so the bare 45-character record is handed over.
        good.chop(2);
        testkit::hostileRows(good, 0, harcakt::layout.shortest);
    }
    void hostileFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, place);
        QFETCH(QString, expected);
        const QString path = bank->filePath(QStringLiteral("tahsilat.txt"));
        QVERIFY(testkit::placeHostile(path, bytes, place));
        const harcakt::Result r = harcakt::import(h->ctx, path, 2011, 1);
        // An empty expectation marks a file that must be accepted. Its three lines are for one
        // student, so three are written but a single payment row remains.
        if (expected.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
            QCOMPARE(r.lines, 3);
            QCOMPARE(r.written, 3);
            QCOMPARE(rows(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK")).size(), 1);
            return;
        }
        QVERIFY(!r.ok());
        // The path is known only at run time, so the data rows carry the mark {file}, filled in
        // here before the comparison.
        QVERIFY2(r.refusal.contains(expected.replace(QStringLiteral("{file}"), path)), qPrintable(r.refusal));
        QVERIFY2(r.refusal.contains(path), qPrintable(r.refusal));
        QVERIFY(rows(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK")).isEmpty());
        QVERIFY(rows(QStringLiteral("SELECT KAYYIL FROM ogr.KAYITISLEM1")).isEmpty());
    }

    // A few MB of bad lines, or of one number without a row: the message counts them and
    // names the first 50; the list beside the file names every one.
    void manyLines_boundedMessage_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("refused");
        QTest::newRow("bad amounts") << line(QStringLiteral("20110401001"), QStringLiteral("00000000011005X"), QStringLiteral("110915")) << true;
        QTest::newRow("one unknown number") << line(QStringLiteral("20110409009"), QStringLiteral("000000000010000"), QStringLiteral("110917")) << false;
    }
    void manyLines_boundedMessage()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, refused);
        const int lines = 100000; // 4.7 MB
        const QString path = bank->filePath(QStringLiteral("tahsilat.txt"));
        {
            // The inner block closes the file, which flushes the last buffered records before the
            // import opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < lines; ++i)
                f.write(record);
        }
        const harcakt::Result r = harcakt::import(h->ctx, path, 2011, 1);
        QCOMPARE(r.lines, lines);
        // Bad amounts refuse the file, so the text is in the refusal. An unknown number lets the
        // import succeed, so there the text comes from the summary.
        const QString message = refused ? r.refusal : harcakt::summary(r);
        QCOMPARE(r.ok(), !refused);
        // The text ". satır, " stands once in each named line, so counting it counts the lines
        // named; the remaining 99950 appear only as a number.
        QCOMPARE(message.count(QStringLiteral(". satır, ")), 50);
        QVERIFY2(message.contains(QStringLiteral(" (%1 satır):\n1. satır, ").arg(lines)), qPrintable(message.left(400)));
        QVERIFY(message.contains(QStringLiteral("… ve %1 satır daha.").arg(lines - 50)));
        QVERIFY(message.contains(QStringLiteral("Satırların tam listesi: %1.satirlar.txt").arg(path)));
        QVERIFY(message.size() < 5000);
        if (!refused) {
            QCOMPARE(r.unmatchedLines, lines);
            // One number repeated fills the list to 50, so it holds an entry per line up to the
            // cap, while unmatchedLines keeps the full count.
            QCOMPARE(r.unmatched.size(), 50);
        }
        QFile side(path + QStringLiteral(".satirlar.txt"));
        QVERIFY(side.open(QIODevice::ReadOnly));
        // One line more than the records: 100001 line ends for 100000 records.
        QCOMPARE(side.readAll().count('\n'), lines + 1);
        QVERIFY(rows(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK")).isEmpty());
        QVERIFY(rows(QStringLiteral("SELECT KAYYIL FROM ogr.KAYITISLEM1")).isEmpty());
    }

    // The window: the year and term shown, the file chosen in the bank folder, one
    // closing message; a cancelled choice closes the window without importing.
    void window()
    {
        const QString path = write(QStringLiteral("tahsilat.txt"), goodFile());
        // Set apart from the year 2011 used for the import, so the test can tell the year typed in
        // the window from the shared one.
        h->ctx.scr.AKTYIL = 2010;
        // One path for two clicks: the first request receives it and the second finds none, which
        // stands for a cancelled choice.
        h->ui.files = {path};
        int shownYear = 0;
        // Must be in place before harcaktWindow() is called. It captures locals by reference,
        // which is sound because it runs during that call.
        h->ui.handlers[QStringLiteral("BILGIAKTARSCR")] = [&](QDialog *d) {
            shownYear = find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text().toInt();
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
            click(d, QStringLiteral("BKABUL"));
            click(d, QStringLiteral("BKABUL")); // no file left: cancelled, the window closes
            return d->result();
        };
        harcakt::harcaktWindow(h->ctx);
        QCOMPARE(shownYear, 2010);
        QCOMPARE(h->ctx.scr.AKTYIL, 2010); // the shared working year stays
        // Two requests prove that the second click asked for a file again and did not reuse the
        // first path.
        QCOMPARE(h->ui.fileRequests, (QStringList{QStringLiteral("Dosya|") + bank->path() + QStringLiteral("|*.*"),
                                                  QStringLiteral("Dosya|") + bank->path() + QStringLiteral("|*.*")}));
        // A single message for both clicks: the cancelled choice closes the window silently.
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY(h->ui.texts().first().startsWith(QStringLiteral("Aktarma Bitti\n5 satır okundu; 2 ödeme kaydı, 3 yeni")));
        QCOMPARE(rows(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK")).size(), 2);
    }
};

// Supplies main() and the application object that the dialog in window() needs. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestHarcakt)
#include "test_harcakt.moc"
