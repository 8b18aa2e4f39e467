// The medical attendance sheets read back as data: graduates, deregistered students and
// leavers left out, "K.D." for a frozen student, the two name sources, a row without an
// identity row, the group bound (a blank group selects nobody), the unit filter, and the
// year printed as year and year + 1.

#include "listings/medsheets.h"
#include "medfixture.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::listings;

namespace {

// Joins each line's four fields with bars so that a whole sheet compares as one list. An empty
// field keeps its place: a line without a status ends in a bar.
QStringList linesOf(const std::vector<SheetLine> &lines)
{
    QStringList out;
    for (const SheetLine &l : lines)
        out << QStringList{l.OGRNO, l.AD, l.SOYAD, l.DURUM}.join(QLatin1Char('|'));
    return out;
}

} // namespace

// Each test reads the same small class, set up by init() in the identity, class list and group
// tables. The two name sources hold different texts, so the expected lines show which table a name
// came from. Students 1 to 5 differ in status, and student 6 is listed and grouped but has no
// identity row.
class TestMedsheets : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The names are longer than the internship sheet prints: there the first name comes out as 14
    // characters and the surname as 16, "KİMLİKTEKİ SOYAD".
    void person(int sirnum, const QString &status, int birkod = 1)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        r.set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum)
            .set(QStringLiteral("OGRADI"), QStringLiteral("KİMLİKTEKİ ADI UZUN")).set(QStringLiteral("OGRSOY"), QStringLiteral("KİMLİKTEKİ SOYADI UZUN"))
            .set(QStringLiteral("OGRSTA"), status);
        QVERIFY(h->db->insert(r).ok());
    }
    void listed(int sirnum, int birkod = 1)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.SINIFLST1")));
        r.set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), birkod)
            .set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("OGRADI"), QStringLiteral("LİSTEDEKİ"))
            .set(QStringLiteral("OGRSOY"), QStringLiteral("AD %1").arg(sirnum));
        QVERIFY(h->db->insert(r).ok());
    }
    // The course is part of what makes a row distinct here, so one student can be in the same
    // group twice, as student 1 is with 601 and 602.
    void grouped(int sirnum, const QString &group, int course = 601)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.STAJFILE1")));
        r.set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("GRUP"), group).set(QStringLiteral("KAYYIL"), 2010)
            .set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("DBIRKOD"), 1)
            .set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), course);
        QVERIFY(h->db->insert(r).ok());
    }
    // The group stays empty for the class list, which is not bound by it; the internship sheet
    // finds nobody without one.
    static SheetSelection selection(const QString &group = {})
    {
        SheetSelection s;
        s.unit = 1;
        s.dept = 1;
        s.year = 2011;
        s.phase = 2;
        s.group = group;
        return s;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // K prints plainly and D as "K.D." on the class list; M, S and A are left out of it.
        person(1, QStringLiteral("K"));
        person(2, QStringLiteral("D"));
        person(3, QStringLiteral("M"));
        person(4, QStringLiteral("S"));
        person(5, QStringLiteral("A"));
        for (int s : {1, 2, 3, 4, 5, 6})
            listed(s); // 6 has no identity row
        // Student 3 is put in the group although status M keeps him off the sheet, so the status
        // filter is tested there too.
        for (int s : {1, 2, 3, 6})
            grouped(s, QStringLiteral("A1"));
        grouped(1, QStringLiteral("A1"), 602); // a second course of the group
        grouped(5, QStringLiteral("B"));
    }
    void cleanup() { h.reset(); }

    void classListSheet()
    {
        std::vector<SheetLine> lines;
        // The student number is built from year, unit, department and number: 2010, 01, 01 and 001
        // give 20100101001.
        QVERIFY(readSheet(h->ctx, Sheet::ClassList, selection(), &lines).ok());
        QCOMPARE(linesOf(lines), (QStringList{QStringLiteral("20100101001|LİSTEDEKİ|AD 1|"), QStringLiteral("20100101002|LİSTEDEKİ|AD 2|K.D."),
                                              QStringLiteral("20100101006|LİSTEDEKİ|AD 6|")}));
    }

    void internshipSheet_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("expected");
        // The status field is empty for student 2 as well: unlike the class list, this sheet does
        // not print "K.D." for him.
        const QString named = QStringLiteral("|KİMLİKTEKİ ADI|KİMLİKTEKİ SOYAD|");
        QTest::newRow("group A1") << "A1"
                                  << QStringList{QStringLiteral("20100101001") + named, QStringLiteral("20100101001") + named,
                                                 QStringLiteral("20100101002") + named, QStringLiteral("20100101006|????||")};
        QTest::newRow("blank group") << "  " << QStringList{};
        // The read must still succeed, so the quote has to be taken as part of the group's value
        // and not end the SQL text.
        QTest::newRow("a quote in the group") << "A'" << QStringList{};
        QTest::newRow("only a leaver") << "B" << QStringList{};
    }
    void internshipSheet()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        std::vector<SheetLine> lines;
        QVERIFY(readSheet(h->ctx, Sheet::Internship, selection(group), &lines).ok());
        QCOMPARE(linesOf(lines), expected);
    }

    // The printed sheet: the year as year and year + 1, one running number per line; a user
    // of another unit gets an empty sheet.
    void printedSheet_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("numbers");
        // Unit 0 in the user's BIRKODU sets no bound; 5 matches none of the rows, which are all of
        // unit 1.
        QTest::newRow("every unit") << 0 << QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")};
        QTest::newRow("another unit") << 5 << QStringList{};
    }
    void printedSheet()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, numbers);
        h->ctx.kul.BIRKODU = unit;
        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0101 TIP")},
                               {QStringLiteral("SCR:AKTYIL"), 2011},
                               {QStringLiteral("SCR:DONEM"), 2}};
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, tsnflstDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        // The numbers count printed lines, not students' own numbers: student 6 is on the third
        // line and gets 003.
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), numbers);
        // Checked for the empty sheet too, so the year must be printed even when there are no
        // lines.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL")).value(0), QStringLiteral("2011"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL1")).value(0), QStringLiteral("2012"));
        // Ties the frozen student's mark to the lines: it must appear when student 2 is printed
        // and be absent from the empty sheet.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DURUM")).contains(QStringLiteral("K.D.")), !numbers.isEmpty());
    }
};

QTEST_MAIN(TestMedsheets)
#include "test_medsheets.moc"
