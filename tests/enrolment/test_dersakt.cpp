// The transfer of web choices into course rows: the row built from a choice, the working
// term only, departments by equivalence code, the second placement's "K09" check,
// existing rows left alone, a second run adding nothing with the same count, failed rows
// added one by one and reported, generated hostile choices, and the window.

#include "coursefixture.h"
#include "enrolment/dersakt.h"
#include "enrolment/enrolment.h"
#include "grading/webtransfer.h"
#include "mutations.h"
#include "procedures.h"

#include <QComboBox>
#include <QRadioButton>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
namespace cf = coursefixture;

namespace {
// Checks how transferWebChoices() turns choices in ogr.WEBDERS into course rows in ogr.DERSALMA1,
// by direct calls and once through the AKTAREKRAN window. init() fills a fresh database before
// each test and data row: four choices that unit 5 takes in 2010/2, three that it passes by, and
// one existing course row. Tests add a choice, an operation or a trigger to that base, run the
// transfer and compare its result with the table. In the result `counter` is the choices read,
// `added` the rows written, `failed` those the database rejected and `refused` those turned away
// before writing.
const QString ali = QStringLiteral("20100502001");
const QString ayse = QStringLiteral("20100502002");
const QString fizik = QStringLiteral("20100701001"); // unit 7, department by code in unit 5
const QString kimya = QStringLiteral("20100601001"); // unit 6
const QString ghost = QStringLiteral("20100502009"); // no identity row
} // namespace

class TestDersakt : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The course rows as "number course year/term ILKDUR SUBE SINIFKOD".
    QStringList rows()
    {
        // Sorted by student and course so that whole lists can be compared. The brackets keep a
        // blank section or staff number visible as "[]".
        QStringList out;
        db::Record r(h->db->table(QStringLiteral("ogr.DERSALMA1")));
        db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD"));
        while (cur.next(r).ok())
            out << QStringLiteral("%1 %2 %3/%4 %5 [%6] [%7]")
                       .arg(StudentNumber::fromRecord(r).text(),
                            CourseCode::fromRecord(r).text())
                       .arg(r.integer(QStringLiteral("AKTYIL")))
                       .arg(r.integer(QStringLiteral("DONEM")))
                       .arg(r.text(QStringLiteral("ILKDUR")), r.text(QStringLiteral("SUBE")), r.text(QStringLiteral("SINIFKOD")));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The transfer takes its term from here, not from an argument; tests change
        // h->ctx.scr.DONEM to run another term.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        db::Database &db = *h->db;
        cf::unit(db, 5, QStringLiteral("FEN FAKÜLTESİ"));
        cf::unit(db, 6, QStringLiteral("MÜHENDİSLİK FAKÜLTESİ"));
        cf::department(db, 5, 2, QStringLiteral("MATEMATİK"));
        // The first two digits of "0503" decide: this department of unit 7 is transferred with
        // unit 5, and so is its student's choice below.
        cf::department(db, 7, 1, QStringLiteral("FİZİK"), QStringLiteral("0503"));
        cf::department(db, 6, 1, QStringLiteral("KİMYA"));
        // `ghost` is left out on purpose, so that its choice below has no student behind it.
        for (const QString &no : {ali, ayse, fizik, kimya})
            cf::student(db, no, QStringLiteral("AD") + no.right(1), QStringLiteral("SOYAD"));
        // The counts in the tests rest on these choices. In 2010/2 unit 5 takes two of Ali's,
        // Ayşe's and the physics student's, which makes 4; one more such choice here raises the
        // expected counters.
        cf::choice(db, ali, QStringLiteral("0502101"), 2010, 2, QStringLiteral("I"), 12, QStringLiteral("1234"));
        cf::choice(db, ali, QStringLiteral("0502102"), 2010, 2, QStringLiteral("Y"), 0, {});
        cf::choice(db, ali, QStringLiteral("0502201"), 2010, 1, QStringLiteral("I"), 1); // another term
        // Status "D" and section 1 differ from the "I" and "003" of her existing course row, so an
        // overwritten row would show.
        cf::choice(db, ayse, QStringLiteral("0502101"), 2010, 2, QStringLiteral("D"), 1);
        cf::choice(db, fizik, QStringLiteral("0701101"), 2010, 2, QStringLiteral("I"), 2);
        cf::choice(db, kimya, QStringLiteral("0601101"), 2010, 2, QStringLiteral("I"), 1); // another unit
        cf::choice(db, ghost, QStringLiteral("0502101"), 2010, 2, QStringLiteral("I"), 1);  // no identity row
        // Ayşe's row exists with marks: it stays as it is.
        cf::add(db, QStringLiteral("ogr.DERSALMA1"),
                {{"KAYYIL", 2010}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SIRNUM", 2}, {"DBIRKOD", 5}, {"DBOLKOD", 2}, {"DKOD", 101},
                 {"AKTYIL", 2010}, {"DONEM", 2}, {"ILKDUR", QStringLiteral("I")}, {"CHAARANOT", QStringLiteral("55")}, {"SUBE", QStringLiteral("003")}});
    }
    void cleanup() { h.reset(); }

    void courseRowFromChoice_data()
    {
        QTest::addColumn<int>("dno");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("sube");
        QTest::addColumn<QString>("sinifkod");
        // The section becomes three digits, 12 giving "012", and the staff number loses its
        // surrounding blanks.
        QTest::newRow("section 12, staff") << 12 << "  4711 " << "012" << "4711";
        QTest::newRow("section 1") << 1 << "4711" << "001" << "4711";
        // Section 0 means no section and gives a blank, not "000".
        QTest::newRow("section 0, no staff") << 0 << "" << "" << "";
    }
    void courseRowFromChoice()
    {
        QFETCH(int, dno);
        QFETCH(QString, sicil);
        // The values stand in the order student, course, year, term, status, section, staff
        // number.
        WebChoice w{StudentNumber::fromTextLenient(ali), CourseCode::fromTextLenient(u"0502101"), 2010, 2, QStringLiteral("Y"), dno, sicil};
        const db::Record r = webCourseRow(h->ctx, w);
        QTEST(r.text(QStringLiteral("SUBE")), "sube");
        QTEST(r.text(QStringLiteral("SINIFKOD")), "sinifkod");
        // The choice's status is carried over as the course row's ILKDUR.
        QCOMPARE(r.text(QStringLiteral("ILKDUR")), QStringLiteral("Y"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("OGRISL"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // No test here sets the clock, so this day and the 10:00 below are what Harness starts
        // with.
        QCOMPARE(r.date(QStringLiteral("KAYITTAR")), QDate(2011, 3, 7));
        QCOMPARE(r.stamp(), QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
        // 7 March 2011 is day 76770 counted from 28 December 1800.
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OGRISL&BLROS&DERSAKT&76770"));
        // A transferred row starts without marks: these columns read as blank, NOT4 as zero and
        // TNOTTARIH as null.
        for (const char *blank : {"KAYITDUR", "SONDUR", "CHAARANOT", "CHAYARIYIL", "CHAYILSONU", "CHABASNOT", "SONUC", "HARFNOT", "TEKNOT", "YHARFNOT", "TUSR"})
            QCOMPARE(r.text(QString::fromLatin1(blank)), QString());
        QVERIFY(r.decimal(QStringLiteral("NOT4")).isZero());
        QVERIFY(r.value(QStringLiteral("TNOTTARIH")).isNull());
        // Stored and read back the same on both engines.
        QVERIFY(h->db->insert(r).ok());
        // A fresh record with nothing but the key, so that what is compared below can only have
        // come from the database.
        db::Record back(h->db->table(QStringLiteral("ogr.DERSALMA1")));
        GradeKey{w.ogr, 2010, 2, w.ders}.setInto(back);
        QVERIFY(h->db->get(back).ok());
        QTEST(back.text(QStringLiteral("SUBE")), "sube");
        QCOMPARE(back.text(QStringLiteral("LOG")), r.text(QStringLiteral("LOG")));
    }

    void firstPlacementTwice()
    {
        QStringList shown;
        // The callback is called for each choice in hand, also for Ayşe's, whose row exists
        // already; that is why `shown` has four entries and `added` is 3.
        WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::First, [&](const WebTransferStep &s) { shown << s.ogrno + s.derskod; });
        QVERIFY(r.status.ok());
        // Ali's two choices of the term, Ayşe's existing row, the physics student of unit 7.
        QCOMPARE(r.counter, 4);
        QCOMPARE(r.added, 3);
        QVERIFY(r.failed.isEmpty());
        QCOMPARE(shown, (QStringList{ali + QStringLiteral("0502101"), ali + QStringLiteral("0502102"), ayse + QStringLiteral("0502101"),
                                     fizik + QStringLiteral("0701101")}));
        // Ayşe's line keeps "I" and "[003]" from the existing row, although her choice says "D"
        // and section 1.
        const QStringList expected{QStringLiteral("20100502001 0502101 2010/2 I [012] [1234]"), QStringLiteral("20100502001 0502102 2010/2 Y [] []"),
                                   QStringLiteral("20100502002 0502101 2010/2 I [003] []"), QStringLiteral("20100701001 0701101 2010/2 I [002] []")};
        QCOMPARE(rows(), expected);
        QCOMPARE(cf::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE CHAARANOT = '55'")), 1);

        // The same four choices are read again, but each has its course row by now, so nothing is
        // added.
        r = transferWebChoices(h->ctx, 5, Placement::First);
        QCOMPARE(r.counter, 4);
        QCOMPARE(r.added, 0);
        QCOMPARE(rows(), expected);

        // A row deleted on purpose comes back only from a choice of the working term.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE DKOD = 102")).ok());
        // Term 1 has a single choice of unit 5, Ali's 0502201. The deleted 0502102 was chosen for
        // term 2 and stays away.
        h->ctx.scr.DONEM = 1;
        r = transferWebChoices(h->ctx, 5, Placement::First);
        QCOMPARE(r.counter, 1);
        // Four rows, less the deleted one, plus the one just added.
        QCOMPARE(rows().size(), 4);
        QVERIFY(rows().contains(QStringLiteral("20100502001 0502201 2010/1 I [001] []")));
    }

    void secondPlacementNeedsK09_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("code");
        // Serves for both `counter` and `added`: a choice without the operation is not even
        // counted.
        QTest::addColumn<int>("counted");
        QTest::newRow("K09 in the working term") << 2010 << 2 << "K09" << 2;
        QTest::newRow("K09 in another term") << 2010 << 1 << "K09" << 0;
        QTest::newRow("another operation") << 2010 << 2 << "K01" << 0;
    }
    void secondPlacementNeedsK09()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(QString, code);
        // Only Ali gets the operation, so with a matching "K09" his two choices go through, while
        // Ayşe and the physics student drop out.
        cf::operation(*h->db, ali, year, term, code);
        const WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::Second);
        QTEST(r.counter, "counted");
        QTEST(r.added, "counted");
        // The 1 is Ayşe's row from init(), which was there before the run.
        QCOMPARE(cf::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")), 1 + r.added);
    }

    // The rows added by the set-wise statement are the rows webCourseRow builds, column by
    // column, and a choice stored twice gives one row.
    void setWiseRowAsBuilt_data()
    {
        QTest::addColumn<int>("dno");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("durum");
        QTest::newRow("section 7, staff with blanks") << 7 << "  4711 " << "I";
        QTest::newRow("section 45, no staff") << 45 << "" << "Y";
        QTest::newRow("section 123") << 123 << "1234567890" << "D";
        // The largest section that fits three digits, here together with a blank status.
        QTest::newRow("section 999") << 999 << "12" << "";
    }
    void setWiseRowAsBuilt()
    {
        QFETCH(int, dno);
        QFETCH(QString, sicil);
        QFETCH(QString, durum);
        const QString course = QStringLiteral("0502301");
        cf::choice(*h->db, ali, course, 2010, 2, durum, dno, sicil);
        // The same choice stored a second time. Both are read, so the counter is 4 + 2 = 6, but
        // they share one key and give one row, so `added` is 3 + 1 = 4.
        cf::choice(*h->db, ali, course, 2010, 2, durum, dno, sicil);
        const WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::First);
        QVERIFY(r.failed.isEmpty());
        QCOMPARE(r.counter, 6);
        QCOMPARE(r.added, 4);
        // The four added rows and Ayşe's existing one.
        QCOMPARE(rows().size(), 5);

        const db::TableDef *t = h->db->table(QStringLiteral("ogr.DERSALMA1"));
        const WebChoice w{StudentNumber::fromTextLenient(ali), CourseCode::fromTextLenient(course), 2010, 2, durum, dno, sicil};
        // Built in memory from the same values as the stored choice and never inserted, as the
        // measure for the row the transfer wrote.
        const db::Record built = webCourseRow(h->ctx, w);
        db::Record back(t);
        GradeKey{w.ogr, 2010, 2, w.ders}.setInto(back);
        QVERIFY(h->db->get(back).ok());
        const db::Dialect &d = h->db->dialect();
        // Values are compared in the form in which the dialect stores them, so two in-memory forms
        // of one stored value do not count as a difference. The message names the column that
        // differs.
        for (int i = 0; i < t->columns.size(); ++i)
            QVERIFY2(d.toDb(t->columns[i], back.value(i)) == d.toDb(t->columns[i], built.value(i)), qPrintable(t->columns[i].name));
    }

    // A choice that cannot become a course row as it stands is refused, named by the
    // student, course, column and value; the unit's other choices are added, and the
    // answer counts every choice read.
    void hostileChoice_refusedAndNamed_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        // The start shared by those refusals whose course code is intact. Where a part of the code
        // is itself the bad value, the brackets show it blank or as given, so those texts are
        // written out in full.
        const QString at = QStringLiteral("20100502001 numaralı öğrencinin web ders seçimi (5-2-301), ");
        // The first value past the range: 999 is still transferred in setWiseRowAsBuilt(), as SUBE
        // takes three digits.
        QTest::newRow("section 1000") << "DNO" << QVariant(1000) << at + QStringLiteral("DNO: \"1000\" 0 ile 999 arasında olmalı");
        QTest::newRow("section 32767") << "DNO" << QVariant(32767) << at + QStringLiteral("DNO: \"32767\" 0 ile 999 arasında olmalı");
        QTest::newRow("section -1") << "DNO" << QVariant(-1) << at + QStringLiteral("DNO: \"-1\" 0 ile 999 arasında olmalı");
        QTest::newRow("no course number") << "DKOD" << QVariant()
                                          << QStringLiteral("20100502001 numaralı öğrencinin web ders seçimi (5-2-), DKOD: boş, boş olamaz");
        QTest::newRow("no course department") << "DBOLKOD" << QVariant()
                                              << QStringLiteral("20100502001 numaralı öğrencinin web ders seçimi (5--301), DBOLKOD: boş, boş olamaz");
        QTest::newRow("course number of four digits") << "DKOD" << QVariant(3010)
                                                      << QStringLiteral("20100502001 numaralı öğrencinin web ders seçimi (5-2-3010), DKOD: \"3010\" 0 ile 999 arasında olmalı");
        // Positions count from 1, so the tab in "47\t11" is the third character, shown by its
        // hexadecimal code as <09>.
        QTest::newRow("tab in the staff number") << "SICILNO" << QVariant(QStringLiteral("47\t11"))
                                                 << at + QStringLiteral("SICILNO: \"47<09>11\" 3. karakteri bir kontrol karakteri (09)");
        // A line feed at the end is refused, whereas surrounding blanks are simply trimmed, as
        // courseRowFromChoice() shows.
        QTest::newRow("line feed after the staff number") << "SICILNO" << QVariant(QStringLiteral("4711\n"))
                                                          << at + QStringLiteral("SICILNO: \"4711<0A>\" 5. karakteri bir kontrol karakteri (0A)");
        QTest::newRow("line feed as status") << "DURUM" << QVariant(QStringLiteral("\n"))
                                             << at + QStringLiteral("DURUM: \"<0A>\" 1. karakteri bir kontrol karakteri (0A)");
    }
    void hostileChoice_refusedAndNamed()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        // Inserted as a plain record so that any column can be made null or out of range.
        db::Record w = blankRecord(*h->db, QStringLiteral("ogr.WEBDERS"));
        for (const auto &[c, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"KAYYIL", 2010}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SIRNUM", 1}, {"DBIRKOD", 5}, {"DBOLKOD", 2}, {"DKOD", 301},
                 {"AKTYIL", 2010}, {"DONEM", 2}, {"DURUM", QStringLiteral("I")}, {"DNO", 5}, {"SICILNO", QStringLiteral("12")}})
            w.set(QString::fromLatin1(c), v);
        // Comes after the loop, so that the one bad value replaces the good one just set.
        w.set(column, value);
        // The table has to accept the bad value, since it is the transfer that must turn it away.
        QVERIFY(h->db->insert(w).ok());
        QStringList shown;
        const WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::First, [&](const WebTransferStep &s) { shown << s.derskod; });
        QVERIFY(r.status.ok());
        QCOMPARE(r.refused, QStringList{refusal});
        QVERIFY(r.failed.isEmpty());
        // The four choices of init() and the bad one; the refusal does not keep the three good
        // ones from being added.
        QCOMPARE(r.counter, 5);
        QCOMPARE(r.added, 3);
        QCOMPARE(shown.size(), 4); // the refused choice is not shown as the row in hand
        const intake::Account a = r.account();
        QVERIFY(a.balanced());
        // 3 written, 1 passed over for Ayşe's existing row and 1 refused add up to the 5 read,
        // which is what balanced() asks for.
        QCOMPARE(a.counts(), QStringLiteral("5 kayıt okundu: 3 yazıldı, 1 atlandı, 1 reddedildi."));
        QCOMPARE(rows(), (QStringList{QStringLiteral("20100502001 0502101 2010/2 I [012] [1234]"), QStringLiteral("20100502001 0502102 2010/2 Y [] []"),
                                      QStringLiteral("20100502002 0502101 2010/2 I [003] []"), QStringLiteral("20100701001 0701101 2010/2 I [002] []")}));

        // Without a window to show the rows the same is refused and added.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE DKOD = 102")).ok());
        const WebTransferResult again = transferWebChoices(h->ctx, 5, Placement::First);
        QCOMPARE(again.refused, QStringList{refusal});
        QCOMPARE(again.added, 1);
        QVERIFY(again.account().balanced());
    }

    // A few hundred generated choices, each a good choice of its own student with one value
    // changed (seeded: a failing case names its seed and case). Those that must be stored go
    // in by one run of their own, which takes the set-wise way, the others by a run of another
    // term, which goes row by row past the refused ones. A choice that must be refused is
    // named by its student, course and changed column and adds no course row; one that must
    // pass becomes a course row with its values as given; each answer counts every choice.
    void generatedChoices()
    {
        db::Database &db = *h->db;
        // Clears the choices of init(), so that each choice read below is a generated one.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM ogr.WEBDERS")).ok());
        const db::TableDef *web = db.table(QStringLiteral("ogr.WEBDERS"));
        const db::TableDef *course = db.table(QStringLiteral("ogr.DERSALMA1"));
        using testkit::Field;
        // The ranges and text widths are what the course row can hold; the last argument is the
        // WEBDERS column in which the value is first stored.
        const QList<Field> fields = {
            Field::whole(QStringLiteral("DBIRKOD"), 0, 99, web->column(QStringLiteral("DBIRKOD"))).required(),
            Field::whole(QStringLiteral("DBOLKOD"), 0, 99, web->column(QStringLiteral("DBOLKOD"))).required(),
            Field::whole(QStringLiteral("DKOD"), 0, 999, web->column(QStringLiteral("DKOD"))).required(),
            Field::whole(QStringLiteral("DNO"), 0, 999, web->column(QStringLiteral("DNO"))), // no section: blank
            Field::text(QStringLiteral("DURUM"), course->column(QStringLiteral("ILKDUR"))->textWidth(), web->column(QStringLiteral("DURUM"))),
            Field::text(QStringLiteral("SICILNO"), course->column(QStringLiteral("SINIFKOD"))->textWidth(), web->column(QStringLiteral("SICILNO")))};
        testkit::Mutations gen(72012, fields, db.engine() == db::Engine::SQLite);
        QList<testkit::Mutant> stored, rest;
        {
            // One transaction holds all the inserts, so the database commits once and not after
            // each row.
            db::Transaction tx(db);
            QVERIFY(tx.begin().ok());
            for (int i = 0; i < 300; ++i) {
                // One student for each case, from 20110502001 to 20110502300. The year 2011 keeps
                // them apart from the students of init().
                const QString no = QStringLiteral("20110502%1").arg(i + 1, 3, 10, QLatin1Char('0'));
                cf::student(db, no, QStringLiteral("AD"), QStringLiteral("SOYAD"));
                const testkit::Mutant m = gen.next({{QStringLiteral("DBIRKOD"), 5}, {QStringLiteral("DBOLKOD"), 2}, {QStringLiteral("DKOD"), 301},
                                                    {QStringLiteral("DNO"), 12}, {QStringLiteral("DURUM"), QStringLiteral("I")},
                                                    {QStringLiteral("SICILNO"), QStringLiteral("4711")}});
                db::Record w(web);
                const StudentNumber n = StudentNumber::fromTextLenient(no);
                w.set(QStringLiteral("KAYYIL"), n.KAYYIL).set(QStringLiteral("BIRKOD"), n.BIRKOD).set(QStringLiteral("BOLKOD"), n.BOLKOD)
                    .set(QStringLiteral("SIRNUM"), n.SIRNUM).set(QStringLiteral("AKTYIL"), 2010)
                    .set(QStringLiteral("DONEM"), m.must == testkit::Must::Store ? 2 : 1);
                // The generated values, with the changed one among them, complete the key and term
                // set above.
                for (auto it = m.values.cbegin(); it != m.values.cend(); ++it)
                    w.set(it.key(), it.value());
                const db::Status st = db.insert(w);
                QVERIFY2(st.ok(), qPrintable(m.label() + QStringLiteral(": ") + st.text));
                (m.must == testkit::Must::Store ? stored : rest) << m;
            }
            QVERIFY(tx.commit().ok());
        }
        // If either group were empty, its pass through the loop below would prove nothing.
        QVERIFY(!stored.isEmpty() && !rest.isEmpty());

        // Rebuilds the student number from the mutant's index, which has to run from 0 in step
        // with i above.
        const auto numberOf = [](const testkit::Mutant &m) { return QStringLiteral("20110502%1").arg(m.index + 1, 3, 10, QLatin1Char('0')); };
        // The start of the refusal expected for a mutant, up to the colon after the column's name;
        // the course code is shown with the changed value in it.
        const auto named = [&](const testkit::Mutant &m) {
            return QStringLiteral("%1 numaralı öğrencinin web ders seçimi (%2-%3-%4), %5:")
                .arg(numberOf(m), intake::shown(m.values.value(QStringLiteral("DBIRKOD"))), intake::shown(m.values.value(QStringLiteral("DBOLKOD"))),
                     intake::shown(m.values.value(QStringLiteral("DKOD"))), m.field);
        };
        // Each term holds one group, so setting the working term decides which choices the run
        // reads.
        for (int term : {2, 1}) {
            // Hides the member function rows() inside this loop.
            const QList<testkit::Mutant> &rows = term == 2 ? stored : rest;
            h->ctx.scr.DONEM = term;
            const WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::First);
            QVERIFY(r.status.ok());
            QHash<QString, db::Record> added; // the term's course rows by student
            {
                db::Record c(course);
                // Year and term limit the result to this run's rows, leaving out Ayşe's and those
                // of the other term.
                db::Cursor cur = db.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE KAYYIL = 2011 AND DONEM = ?"), {term});
                while (cur.next(c).ok()) {
                    // A second row for the same student would otherwise replace the first in the
                    // hash unnoticed.
                    QVERIFY2(!added.contains(StudentNumber::fromRecord(c).text()), "two course rows of one choice");
                    added.insert(StudentNumber::fromRecord(c).text(), c);
                }
            }
            // Tells judge() what the course row holds for the changed field; no value at all means
            // that no row was added.
            const auto kept = [&](const testkit::Mutant &m) -> std::optional<QString> {
                const auto it = added.constFind(numberOf(m));
                if (it == added.cend())
                    return std::nullopt;
                // SUBE is blank for both, so the value given decides: a given 0 comes back as "0",
                // a null as blank.
                if (m.field == u"DNO") // section 0 and no section alike: blank
                    return it->text(QStringLiteral("SUBE")).isEmpty() && !m.value.isNull() ? QStringLiteral("0") : it->text(QStringLiteral("SUBE"));
                if (m.field == u"DURUM")
                    return it->text(QStringLiteral("ILKDUR"));
                if (m.field == u"SICILNO")
                    return it->text(QStringLiteral("SINIFKOD"));
                // The remaining fields are parts of the course code, which keep their names in the
                // course row.
                return QString::number(it->integer(m.field));
            };
            const QStringList faults = testkit::judge(rows, r.refused, named, kept);
            // Shows at most twenty faults, with the full number in front.
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("term %1, %2 faults:\n").arg(term).arg(faults.size()) + faults.mid(0, 20).join(QLatin1Char('\n'))));
            QVERIFY(r.failed.isEmpty());
            const intake::Account a = r.account();
            QCOMPARE(a.readCount(), int(rows.size()));
            QVERIFY2(a.balanced(), qPrintable(a.counts()));
            // None of these students had a course row before the run, so no choice may be passed
            // over.
            QCOMPARE(a.passedOverCount(), 0);
            // Holds the reported number against the rows found in the table.
            QCOMPARE(a.writtenCount(), int(added.size()));
        }
    }

    // A row the database refuses: its department is added row by row, the others go in and the
    // refused one is reported; the count is the Part's.
    void refusedRowReported()
    {
        db::Database &db = *h->db;
        // The trigger is written for each engine: PostgreSQL needs a function that raises the
        // error, while SQLite takes the body in the trigger itself.
        if (db.engine() == db::Engine::PostgreSQL) {
            QVERIFY(db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject_dkod() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN IF NEW.DKOD = 102 THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$")).ok());
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER inject_dkod BEFORE INSERT ON ogr.DERSALMA1 FOR EACH ROW EXECUTE FUNCTION ogr.inject_dkod()")).ok());
        } else {
            // In SQLite the schema goes before the trigger's name, and the table after ON stands
            // without one.
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER ogr.inject_dkod BEFORE INSERT ON DERSALMA1 WHEN NEW.DKOD = 102 "
                                           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")).ok());
        }
        const WebTransferResult r = transferWebChoices(h->ctx, 5, Placement::First);
        QCOMPARE(r.counter, 4);
        // Of the four choices read, Ayşe's has its row and course 102 is rejected, which leaves
        // two.
        QCOMPARE(r.added, 2);
        QCOMPARE(r.failed, QStringList{QStringLiteral("20100502001 0502102")});
        // The two added rows and Ayşe's. The rejected row must not take the others of its
        // department with it.
        QCOMPARE(rows().size(), 3);
    }

    void window()
    {
        // Must come before the call below, which finds DERSAKT by its name.
        enrolment::registerModules();
        // Unit 0 lists the units on offer; the end of this test sets unit 6 and gets that one
        // alone.
        h->ctx.kul.BIRKODU = 0;
        QStringList units;
        h->ui.handlers[QStringLiteral("AKTAREKRAN")] = [&](QDialog *d) {
            auto *list = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            for (int i = 0; i < list->count(); ++i)
                units << list->itemText(i);
            // With no unit selected, KABUL only shows the text that one is needed and leaves the
            // window open for the next try.
            list->setCurrentIndex(-1);
            click(d, QStringLiteral("KABUL"));
            list->setCurrentIndex(0);
            // The second placement, which takes only students with a "K09" operation.
            find<QRadioButton>(d, QStringLiteral("SCR:TIP:2"))->setChecked(true);
            click(d, QStringLiteral("KABUL"));
            // The window stays open after a transfer too, so the handler has to close it.
            click(d, QStringLiteral("IPTAL"));
            return d->result();
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DERSAKT")));
        // Unit 7 is missing, as init() gives it a department but no unit row.
        QCOMPARE(units, (QStringList{QStringLiteral("05 FEN FAKÜLTESİ"), QStringLiteral("06 MÜHENDİSLİK FAKÜLTESİ")}));
        // The count is 0 because init() stores no "K09" operation, so the second placement finds
        // no choice to take.
        QCOMPARE(h->ui.texts(), (QStringList{enrolment::noUnitText(), QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI:0")}));
        QCOMPARE(h->ctx.scr.TIP, QStringLiteral("2"));
        // The department list shared by other windows is left as it was.
        QVERIFY(h->ctx.picklists.BOLSECQ.isEmpty());
        h->ctx.kul.BIRKODU = 6;
        QCOMPARE(enrolment::transferUnits(h->ctx), QStringList{QStringLiteral("06 MÜHENDİSLİK FAKÜLTESİ")});
    }
};

QTEST_MAIN(TestDersakt)
#include "test_dersakt.moc"
