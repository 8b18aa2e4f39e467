// Exam-result entry without its window: which students an offering lists (and the
// refusals before any list), the checks of an accepted cell, each exam kind written to its
// column with the audit stamp, the final that needs a midterm, the read-only statuses and
// unit users refused, and a failed write that leaves the row and shows it as stored.

#include "grading/wsinav.h"
#include "testkit.h"
#include "wsinav_fixture.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using wsinavtest::Fixture;
using wsinavtest::Marks;

namespace {
// The first four digits tie a course to its department: 0502 is registered in init() for unit 5,
// 0301 for unit 3. 0001 is registered for no unit, which makes 0001101 the common course.
const QString course = QStringLiteral("0502101");
const QString common = QStringLiteral("0001101");
// The raw SQL below reaches Ali through the parts of this number: KAYYIL 2011, BIRKOD 5 and SIRNUM
// 1. Changing the number means changing those WHERE clauses too.
const QString ali = QStringLiteral("20110502001");
} // namespace

// QtTest runs init() and cleanup() around each test function and again around each of its data
// rows, so a test may alter rows, the user or the fixture without undoing it for the next.
class TestWsinav : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the database inside h and declared after it, so that default destruction also drops
    // the fixture first.
    std::unique_ptr<Fixture> f;

    // With unit 0 the user is not bound to a unit: tests that keep the default list students of
    // unit 5 and unit 3 alike. A nonzero unit turns on the access checks of
    // unitUserOnlyForItsUnit(). The name HOCA1 is what the audit columns are compared with later.
    void login(const QString &statu, int unit = 0)
    {
        h->ctx.kul.USERNAME = QStringLiteral("HOCA1");
        h->ctx.kul.GIRISADI = QStringLiteral("HOCA1");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Uses a new ExamEntry per call, so a second list can't draw on state kept in the first one.
    // It also picks up the current h->ctx, which is why login() has to come before it.
    SinavList list(const QString &code, const QString &unit)
    {
        ExamEntry e(h->ctx);
        return e.list(SinavQuery{2011, 1, code, unit});
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as who is
    // listed.
    static QStringList numbers(const SinavList &l)
    {
        QStringList out;
        for (const SinavEntry &e : l.entries)
            out << e.OGRNUM;
        return out;
    }
    // The entry of Ali in the dept course, as listed.
    SinavEntry aliEntry()
    {
        const SinavList l = list(course, QStringLiteral("5"));
        for (const SinavEntry &e : l.entries)
            if (e.OGRNUM == ali)
                return e;
        // A missing Ali gives an empty entry, not a test failure here. Callers notice it by
        // comparing a field, as storesEachKind() does with OGRNUM before it writes.
        return {};
    }
    // Brings a column to the text form used in the "stored" data. YAZ goes through double, so 65
    // reads "65" while an unrounded 64.5 would read "64.5" and fail the comparison.
    static QString columnText(const db::Record &r, const QString &col)
    {
        if (col == u"YAZ")
            return QString::number(r.value(col).toDouble());
        if (col == u"NUMBASNOT")
            return r.decimal(col).toString(0);
        return r.text(col);
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        // Has to come before the fixture is made, since that dereferences h->db.
        OGRIS_REQUIRE_DB(*h);
        // Fixes the date that the audit checks expect: LOG must contain 15/01/2012 and stamp()
        // must fall on that day, whatever day the tests run.
        h->ctx.clock.setNow(QDateTime(QDate(2012, 1, 15), QTime(10, 30)));
        login(QStringLiteral("44"));
        f = std::make_unique<Fixture>(*h->db);
        f->department(5, 2, QStringLiteral("0502"));
        f->department(3, 1, QStringLiteral("0301"));
        // Only this course gets an offer() call. The rows of 0001101 below are expected in the
        // list without one.
        f->offer(course, 2011, 1, QStringLiteral("Genel Kimya"));
        f->student(ali, QStringLiteral("Ali"), QStringLiteral("Veli"));
        f->student(QStringLiteral("20110502002"), QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
        f->student(QStringLiteral("20110301001"), QStringLiteral("Can"), QStringLiteral("Şen"));
        f->student(QStringLiteral("20110502003"), QStringLiteral("Dondu"), QStringLiteral("Ran"), QStringLiteral("D"));
        f->student(QStringLiteral("20110502005"), QStringLiteral("Muaf"), QStringLiteral("Olan"));
        f->student(QStringLiteral("20110502006"), QStringLiteral("Bir"), QStringLiteral("Be"));
        f->student(QStringLiteral("20110502007"), QStringLiteral("Boş"), QStringLiteral("Sonuç"));
        // Ali starts with midterm 50, the value that refused and failed writes must leave in
        // place, and the one that lets a final be accepted.
        f->row(ali, course, 2011, 1, Marks{QStringLiteral("50"), {}, {}, {}});
        f->row(QStringLiteral("20110502002"), course, 2011, 1, Marks{{}, {}, {}, {}, QStringLiteral("Y")});
        f->row(QStringLiteral("20110301001"), course, 2011, 1);
        f->row(QStringLiteral("20110502003"), course, 2011, 1);                     // frozen student
        f->row(QStringLiteral("20110502004"), course, 2011, 1);                     // no identity row
        f->row(QStringLiteral("20110502005"), course, 2011, 1, Marks{{}, {}, {}, {}, QStringLiteral("I"), QStringLiteral("MUAF")});
        f->row(QStringLiteral("20110502006"), course, 2011, 1, Marks{{}, {}, {}, {}, QStringLiteral("B")});
        // In SQL a comparison with NULL is not true, so a bare SONUC <> 'MUAF' would silently drop
        // a row whose SONUC is NULL. This student must still be listed.
        f->row(QStringLiteral("20110502007"), course, 2011, 1, {}, true);            // SONUC never written
        // Without the year condition Ali would appear twice in the 2011 list.
        f->row(ali, course, 2010, 1);                                                 // another year
        f->row(ali, common, 2011, 1);
        // Inserted after Ali but expected before him in the common list, so insertion order can't
        // pass for sorting by student number.
        f->row(QStringLiteral("20110301001"), common, 2011, 1);
        // Checked once after the whole batch; a failed insert would otherwise show up as a
        // puzzling difference in some list.
        QVERIFY2(f->ok(), qPrintable(f->errors()));
    }
    void cleanup()
    {
        // The fixture goes first because it works on the database owned by the harness.
        f.reset();
        h.reset();
    }

    void listsTheOffering_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("vflg"); // -1: no parameter row
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed");
        // Of the rows seeded for the course, this leaves out the frozen student, the one without
        // an identity row, the MUAF row and the student of unit 3.
        const QStringList unit5{ali, QStringLiteral("20110502002"), QStringLiteral("20110502006"), QStringLiteral("20110502007")};
        const QStringList unit5NoB{ali, QStringLiteral("20110502002"), QStringLiteral("20110502007")};
        QTest::newRow("unit 5, no parameter row") << course << QStringLiteral("5") << -1 << QString() << unit5;
        // VFLG 2 must give the same list as no parameter row, and "05" must be read as unit 5.
        QTest::newRow("unit 05, VFLG 2") << course << QStringLiteral("05") << 2 << QString() << unit5;
        QTest::newRow("VFLG 1 leaves out B") << course << QStringLiteral("5") << 1 << QString() << unit5NoB;
        // The leading blank is accepted. The unit selects by the student's unit, not the course's:
        // a course of department 0502 asked for unit 3 lists that unit's one student.
        QTest::newRow("unit 3") << course << QStringLiteral(" 3") << -1 << QString() << QStringList{QStringLiteral("20110301001")};
        QTest::newRow("common course, every unit") << common << QString() << -1 << QString()
                                                   << QStringList{QStringLiteral("20110301001"), ali};
        // Only the common course may go without a unit. Blanks alone count as no unit.
        QTest::newRow("department course without unit") << course << QStringLiteral("  ") << -1 << unitMissingText << QStringList();
        QTest::newRow("unit not a number") << course << QStringLiteral("5'") << -1 << unitMissingText << QStringList();
        // The fourth character is the letter O, not a zero. A code must be seven digits, so this
        // one, the one with SQL in it and the six-digit one are all refused with the same text.
        QTest::newRow("code with a letter") << QStringLiteral("05O2101") << QStringLiteral("5") << -1 << courseCodeText << QStringList();
        QTest::newRow("code with SQL") << QStringLiteral("0502 OR") << QStringLiteral("5") << -1 << courseCodeText << QStringList();
        QTest::newRow("short code") << QStringLiteral("050210") << QStringLiteral("5") << -1 << courseCodeText << QStringList();
    }
    void listsTheOffering()
    {
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QFETCH(int, vflg);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        // Rows with -1 skip this, so the list is then made with no parameter row at all. The
        // parameter is set for unit 5 only, in 2011/1.
        if (vflg >= 0) {
            f->parameter(5, 2011, 1, vflg);
            QVERIFY2(f->ok(), qPrintable(f->errors()));
        }
        const SinavList l = list(code, unit);
        QCOMPARE(l.message, message);
        QCOMPARE(numbers(l), listed);
        // A refusal is not a database error: status stays ok and only message tells it.
        QVERIFY(l.status.ok());
        // The query text is empty exactly when there is a message, which shows that a refused
        // request stops before a query is built.
        QCOMPARE(l.sql.isEmpty(), !message.isEmpty());
        if (!l.sql.isEmpty()) {
            // The text shown reads as sent, every placeholder replaced by its value.
            QCOMPARE(l.sql.count(QLatin1Char('?')), l.binds.size());
            const QString shown = sqlWithValues(l.sql, l.binds);
            QVERIFY(!shown.contains(QLatin1Char('?')));
            QVERIFY(shown.contains(QStringLiteral("d.SONUC <> 'MUAF'")));
            QVERIFY(shown.contains(QStringLiteral("d.AKTYIL = 2011")));
        }
    }

    void showsTheQueryWithItsValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("numbers and texts") << QStringLiteral("SELECT * FROM T WHERE A = ? AND B = ?") << QVariantList{5, QStringLiteral("I")}
                                           << QStringLiteral("SELECT * FROM T WHERE A = 5 AND B = 'I'");
        // The quote is doubled, so the text shown remains one valid SQL literal.
        QTest::newRow("quote in a value") << QStringLiteral("WHERE N = ?") << QVariantList{QStringLiteral("O'NEIL")}
                                          << QStringLiteral("WHERE N = 'O''NEIL'");
        // A question mark inside quotes is no placeholder. If it were counted, 7 would land in the
        // literal and M would keep its mark.
        QTest::newRow("question mark in a literal") << QStringLiteral("WHERE N = '?' AND M = ?") << QVariantList{7}
                                                    << QStringLiteral("WHERE N = '?' AND M = 7");
        QTest::newRow("decimal and null") << QStringLiteral("VALUES (?, ?)") << QVariantList{QVariant::fromValue(Decimal::fromString(QStringLiteral("3.25"))), QVariant()}
                                          << QStringLiteral("VALUES (3.25, NULL)");
        // A mark with no value left stays as it is, so a missing bind is visible in the text.
        QTest::newRow("fewer values than marks") << QStringLiteral("A = ? AND B = ?") << QVariantList{1} << QStringLiteral("A = 1 AND B = ?");
    }
    void showsTheQueryWithItsValues()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(QString, shown);
        QCOMPARE(sqlWithValues(sql, binds), shown);
    }

    void entryShowsTheRow()
    {
        // Stored codes differ from what the entry shows: CHAYARIYIL U appears as BC, SONDUR M as
        // SD and TEKNOT 903 as D, while plain marks such as 45 or 66 pass through unchanged.
        db::Status st = h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = 'U', SONDUR = 'M', CHAYILSONU = '45', TEKNOT = '903', "
                                                   "YAZ = 66, NUMBASNOT = 58 WHERE KAYYIL = 2011 AND SIRNUM = 1 AND BIRKOD = 5 AND AKTYIL = 2011"));
        QVERIFY2(st.ok(), qPrintable(st.text));
        const SinavEntry e = aliEntry();
        QCOMPARE(e.ADSOY, QStringLiteral("Ali Veli"));
        QCOMPARE(e.KDUR, QStringLiteral("A"));
        QCOMPARE(e.IDUR, QStringLiteral("I"));
        QCOMPARE(e.SDUR, QStringLiteral("SD"));
        QCOMPARE(e.VIZE, QStringLiteral("50"));
        QCOMPARE(e.FINAL, QStringLiteral("BC"));
        QCOMPARE(e.BUT, QStringLiteral("45"));
        QCOMPARE(e.TEK, QStringLiteral("D"));
        QCOMPARE(e.YAZ, QStringLiteral("66"));
        QCOMPARE(e.cell(ExamKind::Success), QStringLiteral("58"));
    }

    void checksACell_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Kinds 1 to 3 take a mark or one of the codes D, BC and SG in either case. A mark is
        // rounded before the range 1 to 100 is applied: 100.4 becomes 100 and passes, 100.5
        // becomes 101 and is refused, 0.4 becomes 0 and is refused.
        for (int k : {1, 2, 3}) {
            const QByteArray n = QByteArray::number(k);
            QTest::newRow(n + " 0") << k << QStringLiteral("0") << markRangeText;
            QTest::newRow(n + " 101") << k << QStringLiteral("101") << markRangeText;
            QTest::newRow(n + " -5") << k << QStringLiteral("-5") << markRangeText;
            QTest::newRow(n + " 0.4 rounds to 0") << k << QStringLiteral("0.4") << markRangeText;
            QTest::newRow(n + " 100.4") << k << QStringLiteral("100.4") << QString();
            QTest::newRow(n + " 100.5 rounds to 101") << k << QStringLiteral("100.5") << markRangeText;
            QTest::newRow(n + " 9.6") << k << QStringLiteral("9.6") << QString();
            QTest::newRow(n + " blank") << k << QStringLiteral("  ") << QString();
            QTest::newRow(n + " D") << k << QStringLiteral("D") << QString();
            QTest::newRow(n + " BC") << k << QStringLiteral("BC") << QString();
            QTest::newRow(n + " sg") << k << QStringLiteral("sg") << QString();
            QTest::newRow(n + " UB") << k << QStringLiteral("UB") << markCodeText;
            QTest::newRow(n + " X") << k << QStringLiteral("X") << markCodeText;
            QTest::newRow(n + " SD") << k << QStringLiteral("SD") << markCodeText;
        }
        // Kinds 4 to 7 take numbers only, so a code that is valid for a midterm gets the range
        // text here, not the code text.
        for (int k : {4, 5, 6, 7}) {
            const QByteArray n = QByteArray::number(k);
            QTest::newRow(n + " 75") << k << QStringLiteral("75") << QString();
            QTest::newRow(n + " 0") << k << QStringLiteral("0") << markRangeText;
            QTest::newRow(n + " D") << k << QStringLiteral("D") << markRangeText;
            QTest::newRow(n + " BC") << k << QStringLiteral("BC") << markRangeText;
        }
        QTest::newRow("4 blank clears") << 4 << QString() << QString();
        QTest::newRow("5 blank clears") << 5 << QString() << QString();
        // Kinds 6 and 7 have no clearing: a blank is refused, unlike for kinds 4 and 5.
        QTest::newRow("6 blank") << 6 << QString() << markRangeText;
        QTest::newRow("7 blank") << 7 << QString() << markRangeText;
    }
    void checksACell()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(ExamEntry::check(ExamKind(kind), typed), message);
    }

    void storesEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("before"); // "CHAARANOT|SONDUR" of the row before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "COLUMN=value;..."
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("sd");
        // The midterm is the kind that rewrites SONDUR each time: D sets D, BC sets U, and a mark,
        // SG or a blank empties it. Here 9.6 is stored as 10 and the earlier D goes away.
        QTest::newRow("midterm 9.6 clears SD") << 1 << "50|D" << "9.6" << "CHAARANOT=10;SONDUR=" << "10" << "";
        QTest::newRow("midterm D") << 1 << "50|" << "D" << "CHAARANOT=D;SONDUR=D" << "D" << "D";
        QTest::newRow("midterm BC") << 1 << "50|" << "BC" << "CHAARANOT=U;SONDUR=U" << "BC" << "BC";
        QTest::newRow("midterm SG") << 1 << "50|D" << "SG" << "CHAARANOT=G;SONDUR=" << "SG" << "";
        QTest::newRow("midterm blank") << 1 << "50|U" << "" << "CHAARANOT=;SONDUR=" << "" << "";
        QTest::newRow("final 70 over midterm 50") << 2 << "50|" << "70" << "CHAYARIYIL=70;CHAARANOT=50" << "70" << "";
        // BC is accepted with no midterm stored, whereas the mark 70 is refused in
        // finalNeedsAStoredMidterm(). BC also sets SONDUR to U, while SG in the next row leaves it
        // alone.
        QTest::newRow("final BC without midterm") << 2 << "|" << "BC" << "CHAYARIYIL=U;SONDUR=U" << "BC" << "BC";
        QTest::newRow("final SG keeps SD") << 2 << "50|D" << "SG" << "CHAYARIYIL=G;SONDUR=D" << "SG" << "D";
        QTest::newRow("final blank") << 2 << "50|" << " " << "CHAYARIYIL=" << "" << "";
        QTest::newRow("make-up 45") << 3 << "50|" << "45" << "CHAYILSONU=45;CHAARANOT=50" << "45" << "";
        // A make-up D goes to CHAYILSONU only. SONDUR keeps its U, which the entry shows as BC.
        QTest::newRow("make-up D keeps SD") << 3 << "50|U" << "D" << "CHAYILSONU=D;SONDUR=U" << "D" << "BC";
        QTest::newRow("single 80") << 4 << "50|" << "80" << "TEKNOT=80" << "80" << "";
        // A cleared single exam is stored as 0, yet the cell must show blank and not "0".
        QTest::newRow("single blank") << 4 << "50|" << "" << "TEKNOT=0" << "" << "";
        // Halves go up: 64.5 becomes 65 here and 72.5 becomes 73 in the next row. Rounding halves
        // to the even number would give 64 and 72.
        QTest::newRow("summer 64.5") << 5 << "50|" << "64.5" << "YAZ=65" << "65" << "";
        QTest::newRow("success 72.5") << 6 << "50|" << "72.5" << "NUMBASNOT=73" << "73" << "";
        // Shares the column NUMBASNOT with the success mark, so a write of one kind replaces the
        // other.
        QTest::newRow("exempt 90") << 7 << "50|" << "90" << "NUMBASNOT=90" << "90" << "";
    }
    void storesEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, cell);
        QFETCH(QString, sd);
        const QStringList b = before.split(QLatin1Char('|'));
        // No course or year in the WHERE, so Ali's other rows change as well. That does no harm:
        // aliEntry() and f->read() below look at this course in 2011/1 only.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = ?, SONDUR = ? WHERE KAYYIL = 2011 AND BIRKOD = 5 AND SIRNUM = 1"),
                            {b[0], b[1]}).ok());
        SinavEntry e = aliEntry();
        QCOMPARE(e.OGRNUM, ali);
        ExamEntry exam(h->ctx);
        const CellResult r = exam.accept(e, ExamKind(kind), typed);
        QVERIFY2(r.saved(), qPrintable(r.message));
        QVERIFY(r.message.isEmpty());
        const db::Record row = f->read(ali, course, 2011, 1);
        // Each pair is rebuilt as COLUMN=value, so a failed comparison names its column. Nothing
        // after the equals sign means the column must read as empty.
        for (const QString &pair : stored.split(QLatin1Char(';'))) {
            const QString col = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(col + QLatin1Char('=') + columnText(row, col), pair);
        }
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("HOCA1"));
        QCOMPARE(row.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("HOCA1&15/01/2012&WSINAV(AfterResultAccepted)"));
        QCOMPARE(row.stamp().date(), QDate(2012, 1, 15));
        // accept() updates the entry passed to it, so the cell is checked without listing again.
        // "BC" typed must show as BC although U is stored.
        QCOMPARE(e.cell(ExamKind(kind)), cell);
        QCOMPARE(e.SDUR, sd);
        // The refreshed entry must keep the name, which is not part of the written columns.
        QCOMPARE(e.ADSOY, QStringLiteral("Ali Veli"));
        // What the list shows after the next "BUL" is what the cell showed.
        QCOMPARE(aliEntry().cell(ExamKind(kind)), cell);
    }

    void finalNeedsAStoredMidterm_data()
    {
        QTest::addColumn<QString>("midterm");
        QTest::newRow("blank") << QString();
        QTest::newRow("absent") << QStringLiteral("D");
        QTest::newRow("out of range") << QStringLiteral("0");
    }
    void finalNeedsAStoredMidterm()
    {
        QFETCH(QString, midterm);
        // The old final 40 is there to show that the refusal changes nothing; with an empty column
        // a wrongly cleared final would go unnoticed.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = ?, CHAYARIYIL = '40' WHERE KAYYIL = 2011 AND BIRKOD = 5 AND SIRNUM = 1"),
                            {midterm}).ok());
        SinavEntry e = aliEntry();
        ExamEntry exam(h->ctx);
        const CellResult r = exam.accept(e, ExamKind::Final, QStringLiteral("70"));
        QCOMPARE(r.outcome, CellResult::Refused);
        QCOMPARE(r.message, finalNeedsMidtermText);
        const db::Record row = f->read(ali, course, 2011, 1);
        QCOMPARE(row.text(QStringLiteral("CHAYARIYIL")), QStringLiteral("40"));
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("ESKI")); // not even stamped
        QCOMPARE(e.FINAL, QStringLiteral("40"));
    }

    void readOnlyStatusesCannotWrite_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("saves");
        for (const char *s : {"99", "88", "77", "78"})
            QTest::newRow(s) << QString::fromLatin1(s) << false;
        for (const char *s : {"00", "01", "44", "45"})
            QTest::newRow(s) << QString::fromLatin1(s) << true;
    }
    void readOnlyStatusesCannotWrite()
    {
        QFETCH(QString, statu);
        QFETCH(bool, saves);
        login(statu);
        SinavEntry e = aliEntry();
        ExamEntry exam(h->ctx);
        // readOnly() and accept() are tested apart: accept() must refuse by itself, even when the
        // caller has not asked readOnly() first.
        QCOMPARE(exam.readOnly(), !saves);
        const CellResult r = exam.accept(e, ExamKind::Midterm, QStringLiteral("77"));
        QCOMPARE(r.saved(), saves);
        QCOMPARE(f->read(ali, course, 2011, 1).text(QStringLiteral("CHAARANOT")), saves ? QStringLiteral("77") : QStringLiteral("50"));
        QCOMPARE(e.VIZE, saves ? QStringLiteral("77") : QStringLiteral("50"));
    }

    void unitUserOnlyForItsUnit()
    {
        // A course of unit 3's department for a user of unit 5: no list, no write.
        login(QStringLiteral("44"), 5);
        f->row(ali, QStringLiteral("0301205"), 2011, 1);
        QVERIFY2(f->ok(), qPrintable(f->errors()));
        QCOMPARE(list(QStringLiteral("0301205"), QStringLiteral("5")).message, unitAccessText);
        SinavEntry foreign;
        // The list was refused and gives no entry, so the key is made by hand. This proves that
        // accept() checks the unit itself and doesn't rely on the entry having come from a
        // permitted list.
        foreign.key = grading::GradeKey{StudentNumber::fromTextLenient(ali), 2011, 1, CourseCode::fromTextLenient(QStringLiteral("0301205"))};
        ExamEntry exam(h->ctx);
        CellResult r = exam.accept(foreign, ExamKind::Midterm, QStringLiteral("60"));
        QCOMPARE(r.outcome, CellResult::Refused);
        QCOMPARE(r.message, unitAccessText);
        QCOMPARE(f->read(ali, QStringLiteral("0301205"), 2011, 1).text(QStringLiteral("CHAARANOT")), QString());

        // Its own department's course, with students of another unit too.
        QCOMPARE(numbers(list(course, QStringLiteral("3"))), QStringList{QStringLiteral("20110301001")});
        // A common course: only the unit's own students.
        QCOMPARE(numbers(list(common, QString())), QStringList{ali});
        SinavEntry other;
        // In a common course the student's unit decides: this one belongs to unit 3, so the user
        // of unit 5 may not write the mark.
        other.key = grading::GradeKey{StudentNumber::fromTextLenient(QStringLiteral("20110301001")), 2011, 1, CourseCode::fromTextLenient(common)};
        r = exam.accept(other, ExamKind::Midterm, QStringLiteral("60"));
        QCOMPARE(r.message, unitAccessText);

        // A user of unit 3 may not open unit 5's course.
        login(QStringLiteral("44"), 3);
        // Unit 3 does have a student in this course, but the course belongs to unit 5's
        // department, and that decides for a user bound to a unit.
        QCOMPARE(list(course, QStringLiteral("3")).message, unitAccessText);
    }

    void failedWriteShowsTheStoredRow()
    {
        SinavEntry e = aliEntry();
        // Called after the entry is read, so the entry holds the stored 50 when the write of 85
        // fails.
        f->failUpdates();
        QVERIFY2(f->ok(), qPrintable(f->errors()));
        ExamEntry exam(h->ctx);
        const CellResult r = exam.accept(e, ExamKind::Midterm, QStringLiteral("85"));
        QCOMPARE(r.outcome, CellResult::Failed);
        QVERIFY(!r.status.ok());
        // For a database failure the message is the bare status code, not a sentence.
        QCOMPARE(r.message, QString::number(r.status.code));
        QCOMPARE(e.VIZE, QStringLiteral("50"));
        const db::Record row = f->read(ali, course, 2011, 1);
        QCOMPARE(row.text(QStringLiteral("CHAARANOT")), QStringLiteral("50"));
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("ESKI"));
        // The failed write must close its transaction; one left open would take in whatever is
        // written next on this connection.
        QVERIFY(!h->db->inTransaction());
    }

    void rowGoneSinceTheList()
    {
        SinavEntry e = aliEntry();
        // An UPDATE that matches no row is not an SQL error, so accept() has to notice the missing
        // row itself and report RecordNotFound.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE KAYYIL = 2011 AND BIRKOD = 5 AND SIRNUM = 1 AND AKTYIL = 2011")).ok());
        ExamEntry exam(h->ctx);
        const CellResult r = exam.accept(e, ExamKind::Midterm, QStringLiteral("85"));
        QCOMPARE(r.outcome, CellResult::Failed);
        QCOMPARE(r.message, QString::number(db::RecordNotFound));
        QCOMPARE(e.VIZE, QStringLiteral("50")); // nothing shown as saved
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class, or the meta-object code would be missing at link time.
QTEST_MAIN(TestWsinav)
#include "test_wsinav.moc"
