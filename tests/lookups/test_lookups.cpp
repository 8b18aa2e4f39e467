// The shared lookups and pick lists on the engine of the run: present, missing and
// failing rows, the kept code tables and their invalidation, and the contents and order
// of the four pick lists.

#include "lookups.h"
#include "picklists.h"
#include "procedures.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QStringListModel>
#include <QTest>
#include <functional>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// Blanks are added up to the width, but a longer text comes back whole. Names above 40 characters
// are therefore cut with left(40) in the expected values themselves.
QString pad(const QString &s, int width) { return s.leftJustified(width, QLatin1Char(' ')); }

// The equivalence code is handed over as text and not normalised here, so a caller can store "503"
// without its leading zero. The returned status has to be checked by the caller, as with the other
// add helpers.
db::Status addDepartment(db::Database &db, int bir, int bol, const QString &name, const QString &esd)
{
    db::Record r(db.table(QStringLiteral("ogr.BOLUM1")));
    r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("BOLADI"), name)
        .set(QStringLiteral("ESDBLKD"), esd);
    return db.insert(r);
}

db::Status addUnit(db::Database &db, int bir, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), bir).set(QStringLiteral("BIRADI"), name);
    return db.insert(r);
}

// This row holds the date from which a department's equivalence applies. It is found by the
// department's own unit and code, while esd is only stored beside them.
db::Status addEquivalence(db::Database &db, int bir, int bol, const QString &esd, const QDate &since)
{
    db::Record r(db.table(QStringLiteral("ogr.ESDBOL2")));
    r.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), esd)
        .set(QStringLiteral("UYGTAR"), since);
    return db.insert(r);
}

// The table is a parameter because current students (ogr.KIMLIK1) and graduates (ogr.MEZUNKIM1)
// are filled with the same columns. Both are given as an eleven-digit number that is split into
// the four key columns.
db::Status addStudent(db::Database &db, const QString &table, const QString &no, const QString &ad, const QString &soy,
                      const QString &sta, const QString &kaysek)
{
    db::Record r(db.table(table));
    // The number is cut by position: "20110502001" gives year 2011, unit 5, department 2 and
    // sequence 1. Converting to int drops the leading zeros, so the lookups have to find the row
    // from a text that still has them. A part that is not a number would be stored as 0.
    r.set(QStringLiteral("KAYYIL"), no.left(4).toInt()).set(QStringLiteral("BIRKOD"), no.mid(4, 2).toInt())
        .set(QStringLiteral("BOLKOD"), no.mid(6, 2).toInt()).set(QStringLiteral("SIRNUM"), no.mid(8, 3).toInt())
        .set(QStringLiteral("OGRADI"), ad).set(QStringLiteral("OGRSOY"), soy).set(QStringLiteral("OGRSTA"), sta)
        .set(QStringLiteral("KAYSEK"), kaysek);
    return db.insert(r);
}

// The seven-digit course code splits into two, two and three digits: "0502101" becomes unit 5,
// department 2, course 101, and "0000105" becomes 0, 0, 105. Year and term belong to the row too,
// so the same course can be present in one term and missing in the next.
db::Status addTermCourse(db::Database &db, const QString &code, int yil, int donem, const QString &kre, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.DONDERSLER1")));
    // The credit travels as text into Decimal and not through a double, so "3.5" is stored as
    // exactly that value and can be compared for equality later.
    r.set(QStringLiteral("DBIRKOD"), code.left(2).toInt()).set(QStringLiteral("DBOLKOD"), code.mid(2, 2).toInt())
        .set(QStringLiteral("DKOD"), code.mid(4, 3).toInt()).set(QStringLiteral("AKTYIL"), yil).set(QStringLiteral("DONEM"), donem)
        .set(QStringLiteral("DERSKRE"), QVariant::fromValue(Decimal::fromString(kre))).set(QStringLiteral("DERSAD"), name);
    return db.insert(r);
}

// KOD1 picks the list inside the shared code table and KOD2 the entry in it. Both are doubles,
// which is why the grade test compares them with values such as 15.0.
db::Status addCode(db::Database &db, double kod1, double kod2, const QString &deger, const QString &mana)
{
    db::Record r(db.table(QStringLiteral("ogr.kodlar")));
    r.set(QStringLiteral("KOD1"), kod1).set(QStringLiteral("KOD2"), kod2).set(QStringLiteral("DEGER"), deger)
        .set(QStringLiteral("MANA"), mana);
    return db.insert(r);
}

// Its length has to stay above 40, because several tests use it to prove that names are cut. The
// first 40 characters end in "Eğit", in the middle of a word, so a cut at any other place shows
// up.
const QString longName = QStringLiteral("Bilgisayar ve Öğretim Teknolojileri Eğitim Bölümü"); // 49 characters

// One row of every table the lookups read.
bool fill(db::Database &db)
{
    // The departments go in out of order (5/2 before 5/1, 12/3 before 12/1), so a sorted list
    // cannot come out right by accident. Some rows are special on purpose: 5/7 carries the
    // equivalence code of 5/2, 12/1 holds "503" without its zero, and 14/2 belongs to a unit that
    // has no row. The expected lists further down depend on exactly these rows, so a new one here
    // changes them.
    const QList<db::Status> results = {
        addUnit(db, 0, QStringLiteral("Rektörlük")),
        addUnit(db, 5, QStringLiteral("Mühendislik Fakültesi")),
        addUnit(db, 12, QStringLiteral("Eğitim Fakültesi")),
        addDepartment(db, 0, 1, QStringLiteral("Ortak Dersler"), QStringLiteral("0001")),
        addDepartment(db, 5, 2, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("0502")),
        addDepartment(db, 5, 1, QStringLiteral("İnşaat Mühendisliği"), QStringLiteral("0501")),
        addDepartment(db, 5, 7, QStringLiteral("Makine Mühendisliği (İkinci Öğretim)"), QStringLiteral("0502")),
        addDepartment(db, 12, 3, longName, QStringLiteral("1203")),
        addDepartment(db, 12, 1, QStringLiteral("Fen Bilgisi Öğretmenliği"), QStringLiteral("503")),
        addDepartment(db, 14, 2, QStringLiteral("Birimi Olmayan Bölüm"), QStringLiteral("1402")),
        addEquivalence(db, 5, 7, QStringLiteral("0502"), QDate(2009, 9, 1)),
        addStudent(db, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20110502001"), QStringLiteral("Ali"), QStringLiteral("Şahin"),
                   QStringLiteral("K"), QStringLiteral("8")),
        addStudent(db, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20101203045"), QStringLiteral("Fatma Ayşe Gülizar"),
                   QStringLiteral("Karaosmanoğlu Yıldırımoğulları"), QStringLiteral("D"), QString()),
        addStudent(db, QStringLiteral("ogr.MEZUNKIM1"), QStringLiteral("20050501012"), QStringLiteral("Can"), QStringLiteral("Öz"),
                   QStringLiteral("M"), QStringLiteral("3")),
        addTermCourse(db, QStringLiteral("0502101"), 2011, 1, QStringLiteral("3.5"), QStringLiteral("Programlamaya Giriş")),
        addTermCourse(db, QStringLiteral("0000105"), 2011, 2, QStringLiteral("2"), QStringLiteral("Türk Dili II")),
    };
    // By this point every insert has already been tried, because the list above is built
    // completely first. The first failed one is printed with its text, and the false result makes
    // the QVERIFY around the call stop the test.
    for (const db::Status &st : results)
        if (!st.ok()) {
            qWarning("fill: %s", qPrintable(st.text));
            return false;
        }
    return true;
}

// One lookup call with the text it must answer. The lambdas capture the context by reference, so a
// list of cases may only be run while the Harness of that test is alive.
struct Case {
    const char *what;
    std::function<QString()> call;
    QString expected;
};

} // namespace

// Each test that needs a database builds its own Harness, fills it, calls the lookups through the
// harness's context and then looks at the messages recorded in h.ui. That last step matters as
// much as the answers: a row that is not found must stay silent, while a failed read must show
// exactly one message per table.
class TestLookups : public QObject {
    Q_OBJECT

    static void checkCases(const QList<Case> &cases)
    {
        // By default a failed check returns from this helper only. The remaining cases of the list
        // are skipped and the test counts as failed, but the calling test goes on with its next
        // statement.
        for (const Case &k : cases) {
            const QString got = k.call();
            QVERIFY2(got == k.expected, qPrintable(QStringLiteral("%1: got \"%2\", expected \"%3\"")
                                                       .arg(QString::fromUtf8(k.what), got, k.expected)));
        }
    }

private Q_SLOTS:
    // Feeds codeTexts with one row per run. The number column is a qlonglong, so the values need
    // the LL suffix: QTest insists that the streamed type matches the column type.
    void codeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("number");
        QTest::newRow("digits") << QStringLiteral("0502") << 502LL;
        QTest::newRow("blanks around") << QStringLiteral(" 5 ") << 5LL;
        QTest::newRow("sign") << QStringLiteral("-3") << -3LL;
        // Empty and blank texts count as 0, the same answer as for text that is no number. A
        // caller therefore cannot tell a missing code from unit 0, and the cases with "xx" and "?"
        // further down rely on that.
        QTest::newRow("empty") << QString() << 0LL;
        QTest::newRow("blank") << QStringLiteral("  ") << 0LL;
        QTest::newRow("letters") << QStringLiteral("ab") << 0LL;
        // The whole text has to be a number. Reading the leading digits and stopping would give 1
        // here, and also for "1 2" and "1.5" below, but 0 is expected in all three.
        QTest::newRow("digit and letter") << QStringLiteral("1a") << 0LL;
        QTest::newRow("inner blank") << QStringLiteral("1 2") << 0LL;
        QTest::newRow("point") << QStringLiteral("1.5") << 0LL;
        QTest::newRow("sign alone") << QStringLiteral("-") << 0LL;
        // These 19 digits would still fit into a 64-bit integer, whose maximum is about 9.22e18.
        // The expected 0 therefore comes from a limit on the length and not from an overflow.
        QTest::newRow("too long") << QStringLiteral("1234567890123456789") << 0LL;
    }
    void codeTexts()
    {
        QFETCH(QString, text);
        QFETCH(qlonglong, number);
        QCOMPARE(codeNumber(text), number);
    }

    // Found and not found answer without any message; texts have their declared widths.
    void presentAndMissingRows()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        // Four question marks and 36 blanks. The comparisons are exact, so an answer without its
        // trailing blanks fails just like a wrong name.
        const QString unknown = pad(QStringLiteral("????"), 40);
        // Three kinds of answer are kept apart here. A row that is found gives its padded text, a
        // row with an empty field gives blanks (registration type of 20101203045), and a missing
        // row gives question marks, or four blanks for the equivalence code. The stored "503" must
        // come back as "0503". The long student name is first joined with one blank and then cut:
        // 18 characters, a blank, 13, a blank and the first 7 of the last word make 40.
        checkCases({
            {"department", [&] { return boladibul(c, QStringLiteral("05"), QStringLiteral("02")); }, pad(QStringLiteral("Bilgisayar Mühendisliği"), 40)},
            {"department by numbers", [&] { return boladibul(c, 5, 2); }, pad(QStringLiteral("Bilgisayar Mühendisliği"), 40)},
            {"department, codes with one digit", [&] { return boladibul(c, QStringLiteral("5"), QStringLiteral("2")); }, pad(QStringLiteral("Bilgisayar Mühendisliği"), 40)},
            {"department name cut to 40", [&] { return boladibul(c, QStringLiteral("12"), QStringLiteral("03")); }, longName.left(40)},
            {"department missing", [&] { return boladibul(c, QStringLiteral("05"), QStringLiteral("99")); }, unknown},
            {"department of a unit that is not a number (unit 0)", [&] { return boladibul(c, QStringLiteral("xx"), QStringLiteral("01")); }, pad(QStringLiteral("Ortak Dersler"), 40)},
            {"unit", [&] { return biradibul(c, QStringLiteral("05")); }, pad(QStringLiteral("Mühendislik Fakültesi"), 40)},
            {"unit by number", [&] { return biradibul(c, 12); }, pad(QStringLiteral("Eğitim Fakültesi"), 40)},
            {"unit missing", [&] { return biradibul(c, QStringLiteral("77")); }, unknown},
            {"unit not a number (unit 0)", [&] { return biradibul(c, QStringLiteral("?")); }, pad(QStringLiteral("Rektörlük"), 40)},
            {"equivalence code", [&] { return esdblkdbul(c, QStringLiteral("0502")); }, QStringLiteral("0502")},
            {"equivalence code of another department", [&] { return esdblkdbul(c, QStringLiteral("0507")); }, QStringLiteral("0502")},
            {"equivalence code stored without its leading zero", [&] { return esdblkdbul(c, QStringLiteral("1201")); }, QStringLiteral("0503")},
            {"equivalence code from a student number", [&] { return esdblkdbul(c, QStringLiteral("20110502001").mid(4, 4)); }, QStringLiteral("0502")},
            {"equivalence code by numbers", [&] { return esdblkdbul(c, 12, 3); }, QStringLiteral("1203")},
            {"equivalence code missing", [&] { return esdblkdbul(c, QStringLiteral("0599")); }, QStringLiteral("    ")},
            {"status", [&] { return ogrstabul(c, QStringLiteral("20110502001")); }, QStringLiteral("K")},
            {"status missing", [&] { return ogrstabul(c, QStringLiteral("20110502002")); }, QStringLiteral("?")},
            {"status, number with a letter", [&] { return ogrstabul(c, QStringLiteral("2011050200x")); }, QStringLiteral("?")},
            {"status, short number", [&] { return ogrstabul(c, QStringLiteral("2011")); }, QStringLiteral("?")},
            {"registration type", [&] { return kaysekbul(c, QStringLiteral("20110502001")); }, pad(QStringLiteral("8"), 40)},
            {"registration type blank", [&] { return kaysekbul(c, QStringLiteral("20101203045")); }, pad(QString(), 40)},
            {"registration type missing", [&] { return kaysekbul(c, QStringLiteral("20050501012")); }, unknown},
            {"graduate's registration type", [&] { return mkaysekbul(c, QStringLiteral("20050501012")); }, pad(QStringLiteral("3"), 40)},
            {"graduate missing (a current student)", [&] { return mkaysekbul(c, QStringLiteral("20110502001")); }, unknown},
            {"name", [&] { return ogradsoyadbul(c, QStringLiteral("20110502001")); }, pad(QStringLiteral("Ali Şahin"), 40)},
            {"long name cut to 40", [&] { return ogradsoyadbul(c, QStringLiteral("20101203045")); },
             QStringLiteral("Fatma Ayşe Gülizar Karaosmanoğlu Yıldırı")},
            {"name missing", [&] { return ogradsoyadbul(c, QStringLiteral("20110502009")); }, unknown},
            {"course name", [&] { return DONDERSAD(c, QStringLiteral("0502101"), 2011, 1); }, pad(QStringLiteral("Programlamaya Giriş"), 50)},
            {"course of unit 00", [&] { return DONDERSAD(c, QStringLiteral("0000105"), 2011, 2); }, pad(QStringLiteral("Türk Dili II"), 50)},
            {"course not offered that term", [&] { return DONDERSAD(c, QStringLiteral("0502101"), 2011, 2); }, pad(QStringLiteral("?"), 50)},
            {"course not offered that year", [&] { return DONDERSAD(c, QStringLiteral("0502101"), 2012, 1); }, pad(QStringLiteral("?"), 50)},
        });
        // Decimals compare by value, so the stored 3.5 equals 3.50. The next line checks the text
        // form separately, where toString(2) has to fill up the second decimal.
        QCOMPARE(derskrebul(c, QStringLiteral("0502101"), 2011, 1), Decimal::fromString(u"3.50"));
        QCOMPARE(derskrebul(c, QStringLiteral("0502101"), 2011, 1).toString(2), QStringLiteral("3.50"));
        QCOMPARE(derskrebul(c, QStringLiteral("0000105"), 2011, 2), Decimal(2));
        // There is no term 3 for this course, and the code in the next check has only five
        // characters. Both answer the default Decimal instead of failing, so a caller sees the
        // same value for a course not offered and for a malformed code.
        QCOMPARE(derskrebul(c, QStringLiteral("0502101"), 2011, 3), Decimal());
        QCOMPARE(derskrebul(c, QStringLiteral("05021"), 2011, 1), Decimal());
        // The equivalence code given takes no part in the search.
        QCOMPARE(esduygtarbul(c, QStringLiteral("0502"), QStringLiteral("0507")), QDate(2009, 9, 1));
        // An equivalence code that exists nowhere still finds the date, because only the
        // department 0507 decides. The next check turns it round: 0502 has no row in ogr.ESDBOL2,
        // so a null date comes back although that code occurs in the table.
        QCOMPARE(esduygtarbul(c, QStringLiteral("9999"), QStringLiteral("0507")), QDate(2009, 9, 1));
        QCOMPARE(esduygtarbul(c, QStringLiteral("0502"), QStringLiteral("0502")), QDate());
        // The forms over the installed context answer the same.
        QCOMPARE(boladibul(QStringLiteral("05"), QStringLiteral("01")), pad(QStringLiteral("İnşaat Mühendisliği"), 40));
        QCOMPARE(ogrstabul(QStringLiteral("20101203045")), QStringLiteral("D"));
        // Every miss above must have been silent. If one was reported after all, the recorded
        // texts become the failure message.
        QVERIFY2(h.ui.shown.isEmpty(), qPrintable(h.ui.texts().join(u'|')));
    }

    // A read that fails answers the placeholder, never the value read before, and shows
    // one message per table however often it is called.
    void failingReadsAnswerPlaceholdersAndReportOnce()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        const QString unknown = pad(QStringLiteral("????"), 40);
        // Everything read once, so an earlier answer exists for each lookup.
        QCOMPARE(ogrstabul(c, QStringLiteral("20110502001")), QStringLiteral("K"));
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40));
        QCOMPARE(derskrebul(c, QStringLiteral("0502101"), 2011, 1), Decimal::fromString(u"3.5"));

        ExpectedFaults tableGone; // the failure this test provokes
        // Plain char pointers are used so that the table name can serve directly as the message of
        // QVERIFY2 when a drop fails.
        for (const char *t : {"ogr.BOLUM1", "ogr.FAKULTE1", "ogr.ESDBOL2", "ogr.KIMLIK1", "ogr.MEZUNKIM1", "ogr.DONDERSLER1"})
            QVERIFY2(h.db->exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t))).ok(), t);
        // Needed because the department table was read just above and would go on answering from
        // the kept copy. Without this call the first case would get the real name and the dropped
        // table would go unnoticed.
        invalidateLookupCaches(c);

        // The list has a name because it runs twice. A date and a decimal are turned into text
        // first, since a Case compares strings only; for the date only null or not null matters
        // here.
        const QList<Case> cases = {
            {"boladibul", [&] { return boladibul(c, QStringLiteral("05"), QStringLiteral("02")); }, unknown},
            {"biradibul", [&] { return biradibul(c, QStringLiteral("05")); }, unknown},
            {"esdblkdbul", [&] { return esdblkdbul(c, QStringLiteral("0502")); }, QStringLiteral("    ")},
            {"esduygtarbul", [&] { return esduygtarbul(c, QString(), QStringLiteral("0507")).isNull() ? QStringLiteral("null") : QStringLiteral("date"); }, QStringLiteral("null")},
            {"ogrstabul", [&] { return ogrstabul(c, QStringLiteral("20110502001")); }, QStringLiteral("?")},
            {"kaysekbul", [&] { return kaysekbul(c, QStringLiteral("20110502001")); }, unknown},
            {"ogradsoyadbul", [&] { return ogradsoyadbul(c, QStringLiteral("20110502001")); }, unknown},
            {"mkaysekbul", [&] { return mkaysekbul(c, QStringLiteral("20050501012")); }, unknown},
            {"DONDERSAD", [&] { return DONDERSAD(c, QStringLiteral("0502101"), 2011, 1); }, pad(QStringLiteral("?"), 50)},
            {"derskrebul", [&] { return derskrebul(c, QStringLiteral("0502101"), 2011, 1).toString(2); }, QStringLiteral("0.00")},
        };
        checkCases(cases);
        // The second pass must give the same placeholders without adding a message. Twenty calls
        // in all touch six tables, so exactly six headlines are expected.
        checkCases(cases); // as a listing calls them row after row
        QStringList texts = h.ui.headlines();
        // Messages are recorded in the order in which the lookups fail. Sorting them lets the
        // cases above be reordered without touching the expected list.
        texts.sort();
        QCOMPARE(texts, QStringList({QStringLiteral("BLMFILE...2"), QStringLiteral("DONDFILE...2"), QStringLiteral("EBOLFILE...2"),
                                     QStringLiteral("FAKFILE...2"), QStringLiteral("KIMLFILE...2"), QStringLiteral("MKIMFILE...2")}));
        // The driver's text follows in the body; the box keeps the program's caption.
        for (const Recorder::Shown &s : h.ui.shown) {
            QVERIFY2(s.text.contains(QStringLiteral("\n\n")), qPrintable(s.text));
            QVERIFY2(s.caption.isEmpty(), qPrintable(s.caption));
        }

        // The table comes back: the lookups answer from it; when it fails again, the
        // failure is shown again, also by a lookup that did not run in between.
        h.ui.clear();
        // Only this table is built again, from its own definition; the other five stay dropped.
        // The new row differs from the old one (status S, type 1 instead of K and 8), so a right
        // answer cannot be a leftover of the earlier read.
        QVERIFY(h.db->createTable(*h.db->table(QStringLiteral("ogr.KIMLIK1"))).ok());
        QVERIFY(addStudent(*h.db, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("20110502001"), QStringLiteral("Ali"),
                           QStringLiteral("Şahin"), QStringLiteral("S"), QStringLiteral("1")).ok());
        QCOMPARE(kaysekbul(c, QStringLiteral("20110502001")), pad(QStringLiteral("1"), 40));
        // With the table readable again, a student who is not there is an ordinary miss: the
        // placeholder comes back and no message is shown.
        QCOMPARE(kaysekbul(c, QStringLiteral("20110502002")), unknown);
        QVERIFY(h.ui.shown.isEmpty());
        QVERIFY(h.db->exec(QStringLiteral("DROP TABLE ogr.KIMLIK1")).ok());
        // This lookup did not run while the table was back; only kaysekbul read it successfully.
        // That success must be enough to let the next failure be shown, whichever lookup meets it.
        // The call to kaysekbul after it fails too but adds nothing, so one headline remains.
        QCOMPARE(ogrstabul(c, QStringLiteral("20110502001")), QStringLiteral("?"));
        QCOMPARE(kaysekbul(c, QStringLiteral("20110502001")), unknown);
        QCOMPARE(h.ui.headlines(), QStringList{QStringLiteral("KIMLFILE...2")});
    }

    // A table that exists but whose read fails (a column is missing): the driver error,
    // reported once; the other reads of the table go on answering.
    void failingReadOfOneColumn()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        ExpectedFaults tableGone; // the failure this test provokes
        // Both columns are renamed before any lookup has run in this test. A department table read
        // earlier would still answer from its kept copy and hide the failure.
        QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.KIMLIK1 RENAME COLUMN OGRSTA TO OGRSTX")).ok());
        QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.BOLUM1 RENAME COLUMN ESDBLKD TO ESDBLKX")).ok());
        // In each round kaysekbul reads the student table successfully between two failures of
        // ogrstabul. That success must not bring the message back, or three rounds would show it
        // three times.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ogrstabul(c, QStringLiteral("20110502001")), QStringLiteral("?"));
            QCOMPARE(kaysekbul(c, QStringLiteral("20110502001")), pad(QStringLiteral("8"), 40));
            QCOMPARE(esdblkdbul(c, 5, 2), QStringLiteral("    "));
            QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("????"), 40)); // the department table is read as a whole
        }
        // Not sorted this time: the student table comes first because ogrstabul is the first call
        // to fail. The headlines end in 90 for a missing column, where a dropped table gave 2.
        QCOMPARE(h.ui.headlines(), QStringList({QStringLiteral("KIMLFILE...90"), QStringLiteral("BLMFILE...90")}));
    }

    // The code tables are read once and kept until invalidated; students and courses are
    // read afresh on every call.
    void keptTablesUntilInvalidated()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        // These first calls load the three code tables. Everything checked after the update
        // depends on the copies taken here, so they must stay ahead of the transaction.
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40));
        QCOMPARE(biradibul(c, 5), pad(QStringLiteral("Mühendislik Fakültesi"), 40));
        QCOMPARE(esduygtarbul(c, QString(), QStringLiteral("0507")), QDate(2009, 9, 1));
        QCOMPARE(ogrstabul(c, QStringLiteral("20110502001")), QStringLiteral("K"));

        {
            // All changes are committed before the next lookup, so an old answer further down can
            // only come from a kept copy and not from an open transaction. Neither exec nor insert
            // drops the kept copies.
            db::Transaction tx(*h.db);
            QVERIFY(tx.begin().ok());
            QVERIFY(h.db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLADI = ?, ESDBLKD = ? WHERE BIRKOD = ? AND BOLKOD = ?"),
                               {QStringLiteral("Yazılım Mühendisliği"), QStringLiteral("0509"), 5, 2}).ok());
            QVERIFY(h.db->exec(QStringLiteral("UPDATE ogr.FAKULTE1 SET BIRADI = ? WHERE BIRKODU = ?"),
                               {QStringLiteral("Mühendislik ve Doğa Bilimleri Fakültesi"), 5}).ok());
            QVERIFY(h.db->exec(QStringLiteral("UPDATE ogr.ESDBOL2 SET UYGTAR = ? WHERE BIRKOD = ? AND BOLKOD = ?"),
                               {QStringLiteral("2012-02-01"), 5, 7}).ok());
            QVERIFY(addDepartment(*h.db, 5, 8, QStringLiteral("Endüstri Mühendisliği"), QStringLiteral("0508")).ok());
            QVERIFY(h.db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = ? WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                               {QStringLiteral("D"), 2011, 5, 2, 1}).ok());
            QVERIFY(tx.commit().ok());
        }
        // Students are read by key: the change shows at once.
        QCOMPARE(ogrstabul(c, QStringLiteral("20110502001")), QStringLiteral("D"));
        // The kept tables answer as read.
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40));
        // Name and equivalence code of 5/2 were changed in one statement. Both must still show the
        // old value, and both must turn new together once the table is forgotten.
        QCOMPARE(esdblkdbul(c, 5, 2), QStringLiteral("0502"));
        QCOMPARE(biradibul(c, 5), pad(QStringLiteral("Mühendislik Fakültesi"), 40));
        // A department missing from the kept table is read by key.
        QCOMPARE(boladibul(c, 5, 8), pad(QStringLiteral("Endüstri Mühendisliği"), 40));

        // Forgetting another table keeps them.
        invalidateLookupCaches(c, QStringLiteral("ogr.KIMLIK1"));
        // The student table is not a kept one, so naming it must leave the department copy alone.
        // The old name proves that the call did not simply clear everything.
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40));
        // Forgetting one table reads that one again, only.
        invalidateLookupCaches(c, QStringLiteral("BOLUM1"));
        // The table was named without its "ogr." prefix this time, and both spellings are
        // accepted. The new name shows that the table was read again.
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Yazılım Mühendisliği"), 40));
        QCOMPARE(esdblkdbul(c, 5, 2), QStringLiteral("0509"));
        QCOMPARE(boladibul(c, 5, 8), pad(QStringLiteral("Endüstri Mühendisliği"), 40));
        // The unit and the equivalence date were also changed in the database, so the old values
        // here prove that these two copies survived when only BOLUM1 was forgotten.
        QCOMPARE(biradibul(c, 5), pad(QStringLiteral("Mühendislik Fakültesi"), 40));
        QCOMPARE(esduygtarbul(c, QString(), QStringLiteral("0507")), QDate(2009, 9, 1));
        // Forgetting everything, through the installed context.
        invalidateLookupCaches();
        // Without arguments the call works on the installed context, which has to be the one used
        // here, since the following reads go through c.
        QCOMPARE(biradibul(c, 5), pad(QStringLiteral("Mühendislik ve Doğa Bilimleri Fakültesi"), 40));
        QCOMPARE(esduygtarbul(c, QString(), QStringLiteral("0507")), QDate(2012, 2, 1));

        // Another database in the same context: nothing kept from the first one.
        auto other = newDatabase(true);
        // The second database holds a department under the same key 5/2 but with another name. If
        // the kept copy were not tied to its database, "Yazılım Mühendisliği" would still be the
        // answer.
        QVERIFY(other);
        QVERIFY(addDepartment(*other, 5, 2, QStringLiteral("Başka Bölüm"), QStringLiteral("0502")).ok());
        c.db = other.get();
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Başka Bölüm"), 40));
        // The context holds a plain pointer while the database belongs to the local variable,
        // which is destroyed before the harness. Putting the first one back keeps the context from
        // pointing at a database that is gone.
        c.db = h.db.get();
        QVERIFY(h.ui.shown.isEmpty());
    }

    // Another workstation adds and renames departments: a department missing here is
    // read by key at once, a kept copy answers for at most a minute by the application
    // clock, and a window opened through the registry reads afresh. The unit check,
    // which rests on the equivalence code, follows the same rows.
    void seesOtherWorkstations()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        // The user belongs to unit 7, which has neither a row nor a department yet. Department 5/2
        // has the code 0502, which leads to unit 5, so the unit check has to say no until that
        // code begins with 07.
        c.kul.STATU = QStringLiteral("01");
        c.kul.BIRKODU = 7;
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40)); // the table is kept from here
        // A miss on purpose: the unit is added later under this same number. If the miss itself
        // were remembered, the check after the insert would still get question marks.
        QCOMPARE(biradibul(c, 7), pad(QStringLiteral("????"), 40));
        QVERIFY(!students::inUsersUnit(c, 5, 2));

        // A second connection to the same data stands in for the other workstation. Its changes
        // pass by the context c, so nothing tells the lookups that their copies are old.
        auto other = reconnect(*h.db);
        QVERIFY(other);
        QVERIFY(addDepartment(*other, 5, 9, QStringLiteral("Kimya Mühendisliği"), QStringLiteral("0709")).ok());
        QVERIFY(addUnit(*other, 7, QStringLiteral("Fen Fakültesi")).ok());
        QVERIFY(other->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLADI = ?, ESDBLKD = ? WHERE BIRKOD = ? AND BOLKOD = ?"),
                            {QStringLiteral("Yazılım Mühendisliği"), QStringLiteral("0702"), 5, 2}).ok());

        // Missing here: read by key, at once.
        QCOMPARE(esdblkdbul(c, QStringLiteral("0509")), QStringLiteral("0709"));
        QCOMPARE(boladibul(c, QStringLiteral("05"), QStringLiteral("09")), pad(QStringLiteral("Kimya Mühendisliği"), 40));
        QCOMPARE(biradibul(c, QStringLiteral("07")), pad(QStringLiteral("Fen Fakültesi"), 40));
        // The new department has unit 5 in its key but the equivalence code 0709. The user of unit
        // 7 is accepted because of that code, and without waiting for the kept table to expire.
        QVERIFY(students::inUsersUnit(c, 5, 9));

        // The renamed department: the kept copy answers within the minute, never after it.
        const QDateTime readAt = c.clock.now();
        // The limit is tested from both sides: 59 seconds after readAt the old name is still
        // given, and at 60 seconds the table is read again. A copy that is exactly a minute old
        // therefore no longer counts.
        c.clock.setNow(readAt.addSecs(59));
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Bilgisayar Mühendisliği"), 40));
        c.clock.setNow(readAt.addSecs(60));
        QCOMPARE(boladibul(c, 5, 2), pad(QStringLiteral("Yazılım Mühendisliği"), 40));
        QCOMPARE(esdblkdbul(c, 5, 2), QStringLiteral("0702"));
        QVERIFY(students::inUsersUnit(c, 5, 2));
        // A clock set back does not make an old copy young.
        QVERIFY(other->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = ? WHERE BIRKOD = ? AND BOLKOD = ?"),
                            {QStringLiteral("0502"), 5, 2}).ok());
        // The copy was last read at readAt plus 60 seconds, so its age is now minus 60. A plain
        // test for less than 60 would keep it, and its code 0702 would still let the user in. It
        // must be read again, which brings 0502 and the refusal.
        c.clock.setNow(readAt);
        QVERIFY(!students::inUsersUnit(c, 5, 2));

        // A window opened through the registry reads afresh.
        QVERIFY(other->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = ? WHERE BIRKOD = ? AND BOLKOD = ?"),
                            {QStringLiteral("0702"), 5, 2}).ok());
        // The clock has not moved since the last read, so the copy with 0502 still answers
        // although the row already says 0702. This shows that the change seen next comes from the
        // call through the registry and not from the copy running out.
        QVERIFY(!students::inUsersUnit(c, 5, 2));
        QString seen;
        // The procedure only notes what a lookup answers while it runs inside the registry's call.
        // It uses the context handed to it, as a real window would.
        procedures().add(QStringLiteral("LOOKUPWINDOW"), QString(), [&](Context &cc, const QVariantList &) { seen = esdblkdbul(cc, 5, 2); });
        QVERIFY(procedures().call(c, QStringLiteral("LOOKUPWINDOW")));
        QCOMPARE(seen, QStringLiteral("0702"));
        // Outside the procedure the new code holds as well: the call replaced the kept copy and
        // did not just read past it.
        QVERIFY(students::inUsersUnit(c, 5, 2));
        QVERIFY2(h.ui.shown.isEmpty(), qPrintable(h.ui.texts().join(u'|')));
    }

    void departmentDropList()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        // Each entry is the four-digit code, one blank and the name cut to 40 characters, ordered
        // by unit and then by department. Department 14/2 is listed although its unit has no row.
        const QStringList all = {
            QStringLiteral("0001 Ortak Dersler"),
            QStringLiteral("0501 İnşaat Mühendisliği"),
            QStringLiteral("0502 Bilgisayar Mühendisliği"),
            QStringLiteral("0507 Makine Mühendisliği (İkinci Öğretim)"),
            QStringLiteral("1201 Fen Bilgisi Öğretmenliği"),
            QStringLiteral("1203 ") + longName.left(40),
            QStringLiteral("1402 Birimi Olmayan Bölüm"),
        };
        bolumqdoldur(c, 0);
        QCOMPARE(bolsecqTexts(c), all);
        // The test object is given as parent, but the model is deleted at the end of this test so
        // that it does not stay until the whole run is over.
        QStringListModel *model = newBolsecqModel(c, this);
        QCOMPARE(model->stringList(), all);

        bolumqdoldur(c, 5);
        // Entries 1 to 3 of the full list, the departments 0501, 0502 and 0507. The model made
        // earlier is refreshed below instead of being replaced, so a view bound to it can stay in
        // place.
        const QStringList unit5 = all.mid(1, 3);
        QCOMPARE(bolsecqTexts(c), unit5); // emptied first
        refreshBolsecqModel(model, c);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->data(model->index(2, 0)).toString(), QStringLiteral("0507 Makine Mühendisliği (İkinci Öğretim)"));

        // A negative unit means every department, just like 0. Unit 33, which has none, must leave
        // an empty list and not the previous one.
        bolumqdoldur(c, -1);
        QCOMPARE(bolsecqTexts(c), all);
        bolumqdoldur(c, 33);
        QVERIFY(c.picklists.BOLSECQ.isEmpty());
        delete model;
    }

    // The department lists of the certificates and lists, and the unit list, by the user's
    // unit. A department of unit 12 mapped into unit 5 shares the department code 02 with
    // one of unit 5: the order still settles it alike on every engine.
    void documentDropLists_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        // Short names for the entries keep the rows below readable, since what differs between
        // them is which entries appear and in what order. Department 1202 is not part of the
        // common rows; the test adds it.
        const QString o = QStringLiteral("0001 Ortak Dersler"), i = QStringLiteral("0501 İnşaat Mühendisliği"),
                      b = QStringLiteral("0502 Bilgisayar Mühendisliği"), m = QStringLiteral("0507 Makine Mühendisliği (İkinci Öğretim)"),
                      f = QStringLiteral("1201 Fen Bilgisi Öğretmenliği"), old = QStringLiteral("1202 Eski Bilgisayar Bölümü"),
                      e = QStringLiteral("1203 ") + longName.left(40), x = QStringLiteral("1402 Birimi Olmayan Bölüm");
        QTest::newRow("by unit, every department") << 0 << "unit" << QStringList{o, i, b, m, f, old, e, x};
        QTest::newRow("by unit, unit 12") << 12 << "unit" << QStringList{f, old, e};
        // Only departments whose own code equals their equivalence code remain. 0507 and 1202 both
        // point to 0502 and 1201 holds 503, so these three drop out.
        QTest::newRow("by unit, heads only") << 0 << "heads" << QStringList{o, i, b, e, x};
        QTest::newRow("by unit, heads only of unit 5") << 5 << "heads" << QStringList{i, b};
        // Here the equivalence code decides, so 1202 with its 0502 appears under unit 5 and is
        // missing under unit 12. The order follows the department code: 01, 02, 02, 07. The two
        // entries with 02 are settled by the unit, 5 before 12. Department 1201, stored as 503, is
        // expected in neither unit's list.
        QTest::newRow("by equivalence of unit 5") << 5 << "equivalence unit" << QStringList{i, b, old, m};
        QTest::newRow("by equivalence of unit 12") << 12 << "equivalence unit" << QStringList{e};
        QTest::newRow("by equivalence, every unit") << 0 << "equivalence unit" << QStringList{o, i, b, m, f, old, e, x};
        // One entry per equivalence code: 0502 stands for three departments but appears once,
        // under the department that has this code itself.
        QTest::newRow("groups, every unit") << 0 << "groups" << QStringList{o, i, b, e, x};
        QTest::newRow("groups of unit 5") << 5 << "groups" << QStringList{i, b};
        QTest::newRow("groups of a unit without departments") << 33 << "groups" << QStringList{};
        // Units are ordered as numbers, so 5 comes before 12, which a text order would reverse.
        // The name of unit 14 checks the cut to 40 characters in this list too.
        QTest::newRow("units, every unit") << 0 << "units"
                                           << QStringList{QStringLiteral("0|Rektörlük"), QStringLiteral("5|Mühendislik Fakültesi"),
                                                          QStringLiteral("12|Eğitim Fakültesi"), QStringLiteral("14|") + longName.left(40)};
        QTest::newRow("units of unit 12") << 12 << "units" << QStringList{QStringLiteral("12|Eğitim Fakültesi")};
        QTest::newRow("units of an unknown unit") << 33 << "units" << QStringList{};
    }
    void documentDropLists()
    {
        QFETCH(int, unit);
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        // These two rows are added here and not in fill, because other tests count on their
        // absence: the plain drop list has no 1202, and the unit tree expects unit 14 to have no
        // row.
        QVERIFY(addDepartment(*h.db, 12, 2, QStringLiteral("Eski Bilgisayar Bölümü"), QStringLiteral("0502")).ok());
        QVERIFY(addUnit(*h.db, 14, longName).ok());
        Context &c = h.ctx;
        // The fillers take no unit argument; they read it from the user's record, where 0 stands
        // for every unit.
        c.kul.BIRKODU = unit;
        // Stale entries in both lists: a filler that only appends would return them in front of
        // its own and fail the comparison, also where an empty list is expected.
        c.picklists.BOLSECQ.append({QStringLiteral("left over")});
        c.picklists.BIRIMQUE.append({99, QStringLiteral("left over")});
        QStringList got;
        if (list == u"units") {
            birimquedoldur(c);
            for (const BirimqueEntry &u : c.picklists.BIRIMQUE)
                got << QStringLiteral("%1|%2").arg(u.BIRKODU).arg(u.BIRADI);
        } else {
            // Any other list name ends in the last branch, which is how "groups" gets there. A
            // misspelt name in the data rows would silently be tested as groups.
            if (list == u"unit")
                bolsecqByUnit(c);
            else if (list == u"heads")
                bolsecqByUnit(c, true);
            else if (list == u"equivalence unit")
                bolsecqByEquivalenceUnit(c);
            else
                bolsecqByEquivalence(c);
            got = bolsecqTexts(c);
        }
        QCOMPARE(got, expected);
        QVERIFY2(h.ui.shown.isEmpty(), qPrintable(h.ui.texts().join(u'|')));

        // A department drop list starts on the chosen entry while the list holds it.
        if (list != u"units" && !expected.isEmpty()) {
            // A chosen entry that is in the list is kept, while an unknown one falls back to the
            // last entry and not to the first. Empty lists are left out because first() and last()
            // need at least one element.
            c.scr.BOLUM = expected.first();
            QCOMPARE(bolsecqInitial(c), expected.first());
            c.scr.BOLUM = QStringLiteral("9999 Başka");
            QCOMPARE(bolsecqInitial(c), expected.last());
        }
    }

    void userDepartments_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // This list puts two blanks between code and name, where the other department lists have
        // one. The same names with a single blank would not match.
        const QString o = QStringLiteral("0001  Ortak Dersler"), i = QStringLiteral("0501  İnşaat Mühendisliği"),
                      b = QStringLiteral("0502  Bilgisayar Mühendisliği"), m = QStringLiteral("0507  Makine Mühendisliği (İkinci Öğretim)"),
                      f = QStringLiteral("1201  Fen Bilgisi Öğretmenliği"), e = QStringLiteral("1203  ") + longName.left(40),
                      x = QStringLiteral("1402  Birimi Olmayan Bölüm");
        // In mode 0 the unit 0 is taken literally and gives its own single department. It does not
        // mean every unit here, as it does for the other lists; that takes mode 1.
        QTest::newRow("unit 0, mode 0: only unit 0") << 0 << 0 << QStringList{o};
        QTest::newRow("unit 0, mode 1: every department") << 0 << 1 << QStringList{o, i, b, m, f, e, x};
        QTest::newRow("unit 5, mode 0: its departments") << 5 << 0 << QStringList{i, b, m};
        // For a unit other than 0, mode 1 sorts by department code first and by unit second: 01 of
        // units 0, 5 and 12, then 02 of 5 and 14, then 03, then 07. For unit 0 the same mode keeps
        // the order by unit.
        QTest::newRow("unit 5, mode 1: every department by department code") << 5 << 1 << QStringList{o, i, f, b, x, e, m};
        QTest::newRow("unit 12, mode 0") << 12 << 0 << QStringList{f, e};
    }
    void userDepartments()
    {
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        h.ctx.kul.BIRKODU = unit;
        h.ctx.picklists.BOLUMQ.append({QStringLiteral("left over")});
        kulbolumqdoldur(h.ctx, mode);
        QStringList got;
        for (const BolumqEntry &e : h.ctx.picklists.BOLUMQ)
            got << e.AD;
        QCOMPARE(got, expected);
    }

    void unitTree()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        // The unit key is unique in a new database; a database without that index may
        // hold a unit twice, and the tree shows it once.
        const db::TableDef *fak = h.db->table(QStringLiteral("ogr.FAKULTE1"));
        // The name of the index is asked from the dialect, since it is not fixed in this test. The
        // index has to go before the insert, or the second row for unit 5 would be refused.
        const QString index = h.db->dialect().indexName(*fak, *fak->key(QStringLiteral("FAKKEY")));
        QVERIFY(h.db->exec(QStringLiteral("DROP INDEX ogr.") + index).ok());
        QVERIFY(addUnit(*h.db, 5, QStringLiteral("Mühendislik Fakültesi (eski kayıt)")).ok());

        // A stale entry the filler has to remove, with values that occur nowhere in the expected
        // tree.
        h.ctx.picklists.BOLQUE.append({QStringLiteral("9999"), 2, QStringLiteral("left over"), 99, 99});
        birimagac(h.ctx);
        QStringList got;
        for (const BolqueEntry &e : h.ctx.picklists.BOLQUE)
            got << QStringLiteral("%1|%2|%3|%4|%5").arg(e.KOD).arg(e.TREELEVEL).arg(e.BOLADI).arg(e.BIRKOD).arg(e.BOLKOD);
        // A unit comes first with level -1, department 0 and a code ending in 00, so unit 5 is
        // "0500"; its departments follow with level 2. Unit 5 appears once and under its first
        // name, not the "(eski kayıt)" one. A department is listed only when its own code equals
        // its equivalence code and its unit has a row.
        const QStringList expected = {
            QStringLiteral("0000|-1|Rektörlük|0|0"),
            QStringLiteral("0001|2|Ortak Dersler|0|1"),
            QStringLiteral("0500|-1|Mühendislik Fakültesi|5|0"),
            // 0507 counts as 0502 and is left out
            QStringLiteral("0501|2|İnşaat Mühendisliği|5|1"),
            QStringLiteral("0502|2|Bilgisayar Mühendisliği|5|2"),
            QStringLiteral("1200|-1|Eğitim Fakültesi|12|0"),
            // 1201 counts as 503 and is left out
            QStringLiteral("1203|2|%1|12|3").arg(longName.left(40)),
            // 1402 has no unit row
        };
        QCOMPARE(got, expected);
        QVERIFY(h.ui.shown.isEmpty());
    }

    void gradeEntries()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        Context &c = h.ctx;
        // An empty code table: exactly the numbers 1 to 100.
        notkodqdoldur(c);
        // The list counts from 0 and the grades from 1, so grade n stands at n - 1. The number
        // entries carry KOD1 16, which tells them apart from the entries of the code table with
        // 15.
        QCOMPARE(c.picklists.NOTKODQ.size(), 100);
        for (int n = 1; n <= 100; ++n) {
            const NotkodqEntry &e = c.picklists.NOTKODQ.at(n - 1);
            QCOMPARE(e.DEGER, QString::number(n));
            QCOMPARE(e.KOD1, 16.0);
            QCOMPARE(e.KOD2, double(n));
            QVERIFY(e.MANA.isEmpty());
        }

        // Of the six rows only 901, 912 and 913 may appear. 907 and the heading with KOD2 0 are
        // left out, and the row with KOD1 14 belongs to another list. 912 goes in before 901 so
        // that the order is really tested.
        for (const db::Status &st : {addCode(*h.db, 15, 912, QStringLiteral("SG"), QStringLiteral("Sınava Girmedi")),
                                     addCode(*h.db, 15, 907, QStringLiteral("D"), QStringLiteral("Devamsız")),
                                     addCode(*h.db, 15, 0, QStringLiteral("X"), QStringLiteral("Başlık")),
                                     addCode(*h.db, 15, 901, QStringLiteral("B"), QStringLiteral("Başarılı")),
                                     addCode(*h.db, 14, 905, QStringLiteral("Z"), QStringLiteral("Başka Liste")),
                                     addCode(*h.db, 15, 913, QStringLiteral("UZUNBIRDEGERYAZISI"), QStringLiteral("Uzun"))})
            QVERIFY2(st.ok(), qPrintable(st.text));
        notkodqdoldur(c);
        // Three codes and the hundred numbers. The list was already full from the first call, so
        // 103 also shows that it is emptied before it is filled.
        QCOMPARE(c.picklists.NOTKODQ.size(), 103);
        const auto &q = c.picklists.NOTKODQ;
        QCOMPARE(q[0].DEGER, QStringLiteral("B"));
        QCOMPARE(q[0].KOD1, 15.0);
        QCOMPARE(q[0].KOD2, 901.0);
        QCOMPARE(q[0].MANA, QStringLiteral("Başarılı"));
        QCOMPARE(q[1].DEGER, QStringLiteral("SG"));
        // The value is cut to ten characters. The codes end here, and the numbers begin at the
        // next index.
        QCOMPARE(q[2].DEGER, QStringLiteral("UZUNBIRDEG"));
        QCOMPARE(q[3].DEGER, QStringLiteral("1"));
        QCOMPARE(q.last().DEGER, QStringLiteral("100"));
        for (const NotkodqEntry &e : q)
            QVERIFY(e.KOD2 != 907 && e.DEGER != u"Z");

        // An unreadable code table: reported, and the numbers are still offered.
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h.db->exec(QStringLiteral("DROP TABLE ogr.kodlar")).ok());
        notkodqdoldur(c);
        // The three codes read before must be gone. Keeping them would offer entries from a table
        // that can no longer be read.
        QCOMPARE(c.picklists.NOTKODQ.size(), 100);
        QCOMPARE(h.ui.headlines(), QStringList{QStringLiteral("kodlar...2")});
    }

    // A filler whose read fails keeps what it had added and shows the failure once.
    void failingFillers()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        QVERIFY(fill(*h.db));
        Context &c = h.ctx;
        ExpectedFaults tableGone; // the failure this test provokes
        // No lookup or filler has run yet in this test, so no kept copy of the department table
        // can answer in its place.
        QVERIFY(h.db->exec(QStringLiteral("DROP TABLE ogr.BOLUM1")).ok());
        bolumqdoldur(c, 0);
        kulbolumqdoldur(c, 0);
        QVERIFY(c.picklists.BOLSECQ.isEmpty());
        QVERIFY(c.picklists.BOLUMQ.isEmpty());
        birimagac(c); // the units without departments
        // The units come from their own table, which is still readable, so the tree holds the
        // three unit entries 0000, 0500 and 1200 and nothing below them.
        QCOMPARE(c.picklists.BOLQUE.size(), 3);
        QCOMPARE(c.picklists.BOLQUE.at(1).KOD, QStringLiteral("0500"));
        // Three fillers ran into the same dropped table, yet one message is expected: the rule of
        // one report per table also holds across different fillers.
        QCOMPARE(h.ui.headlines(), QStringList{QStringLiteral("BLMFILE...2")});
    }
};

// Supplies main and runs the private slots, each _data slot feeding the test of the same name. The
// moc output has to be included after it because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestLookups)
#include "test_lookups.moc"
