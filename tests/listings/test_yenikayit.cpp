// The new-student reports: the chosen placement table and entry year select the rows of
// one department by sequence (the user's unit only), names cut, the score, the high school
// or its bare code, the loan wish of each student (never the previous student's), and the
// required fields with their messages.

#include "report/listcommon.h"
#include "listings/yenikayit.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::report;
using namespace ogris::testkit;

// Tests the new-student reports at three levels: the reader readNewStudents, the report
// definitions with their check hooks, and the window a user works in. init gives every slot and
// every data row a new Harness with one unit, two departments, one high school and six placed
// students, so a test may change the user or the screen values in its own Harness. The students
// differ in table, year, department and sequence, so a filter that fails to apply changes the
// expected numbers.
class TestYeniKayit : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // QVERIFY2 returns from this helper only: a failed insert is recorded with the table name, but
    // the caller goes on.
    void add(db::Record &r) { QVERIFY2(h->db->insert(r).ok(), qPrintable(r.table()->name)); }
    void placed(const QString &table, int kayyil, int birkod, int bolkod, int sirnum, const QString &ad, const QString &soyad,
                const char *puan, const QString &kokod, const QString &wish)
    {
        db::Record r(h->db->table(table));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
            .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("KADI"), ad).set(QStringLiteral("KSOY"), soyad)
            .set(QStringLiteral("KYPUANI"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(puan))))
            .set(QStringLiteral("KOKOD"), kokod).set(QStringLiteral("KATKREDUR"), wish);
        add(r);
    }
    static report::Values values(const QString &bolum, int year, int tip = 1)
    {
        return {{QStringLiteral("SCR:BOLUM"), bolum}, {QStringLiteral("SCR:AKTYIL"), year}, {QStringLiteral("SCR:TIP"), tip}};
    }
    report::Document build(const report::ReportDef &def, const report::Values &v)
    {
        db::Status st;
        report::Outcome outcome;
        const report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, &outcome);
        // QVERIFY2 and QCOMPARE contain a plain return, which does not compile in a function that
        // returns a Document; the void lambda gives them a place. A failure ends only the lambda,
        // so the document is still returned and the calling test goes on.
        [&] { QVERIFY2(st.ok(), qPrintable(st.text)); QCOMPARE(outcome, report::Outcome::Built); }();
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With 0 no unit limit applies; the selection rows show that a user of unit 2 sees its
        // students and a user of unit 5 sees none.
        h->ctx.kul.BIRKODU = 0;
        h->ctx.kul.STATU = QStringLiteral("01");
        db::Record u(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        u.set(QStringLiteral("BIRKODU"), 2).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"));
        add(u);
        for (auto [bol, name] : {std::pair{3, "Bilgisayar Mühendisliği"}, std::pair{4, "Elektrik Mühendisliği"}}) {
            db::Record d(h->db->table(QStringLiteral("ogr.BOLUM1")));
            d.set(QStringLiteral("BIRKOD"), 2).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), QStringLiteral("020%1").arg(bol))
                .set(QStringLiteral("BOLADI"), QString::fromUtf8(name));
            add(d);
        }
        // Only 350101 gets a name here, so the student with 999999 tests the bare code.
        db::Record l(h->db->table(QStringLiteral("ogr.LISE1")));
        l.set(QStringLiteral("LISEKODU"), QStringLiteral("350101")).set(QStringLiteral("LISEADI"), QStringLiteral("İzmir Atatürk Lisesi"));
        add(l);
        const QString first = QStringLiteral("ogr.ORCLOSYM"), second = QStringLiteral("ogr.ORCLOSYM1");
        // Sequence 2 is inserted before 1, so a list in insertion order would fail. This student
        // also has names longer than the printed columns and an empty wish, and once sorted stands
        // between a 1 and a 0, so a wish carried over from the student before would show.
        placed(first, 2011, 2, 3, 2, QStringLiteral("ABDURRAHMAN HASAN"), QStringLiteral("KARAMUSTAFAOĞULLAR"), "412.5", QStringLiteral("999999"), QString());
        placed(first, 2011, 2, 3, 1, QStringLiteral("İpek"), QStringLiteral("Öztürk"), "450.125", QStringLiteral("350101"), QStringLiteral("1"));
        placed(first, 2011, 2, 3, 3, QStringLiteral("Can"), QStringLiteral("Işık"), "401", QStringLiteral("350101"), QStringLiteral("0"));
        // This row and the next two must stay out of the first-placement list of department 3 for
        // 2011: one by year, one by department, one by table.
        placed(first, 2010, 2, 3, 1, QStringLiteral("Eski"), QStringLiteral("Yıl"), "300", QString(), QStringLiteral("1"));
        placed(first, 2011, 2, 4, 1, QStringLiteral("Başka"), QStringLiteral("Bölüm"), "300", QString(), QStringLiteral("1"));
        placed(second, 2011, 2, 3, 5, QStringLiteral("Ek"), QStringLiteral("Kontenjan"), "380", QString(), QStringLiteral("0"));
    }
    void cleanup() { h.reset(); }

    void selection_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("bolkod");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("first placement, by sequence") << 1 << 3 << 2011 << 0 << QStringList{"20110203001", "20110203002", "20110203003"};
        QTest::newRow("the year selects") << 1 << 3 << 2010 << 0 << QStringList{"20100203001"};
        QTest::newRow("a year without entrants") << 1 << 3 << 2009 << 0 << QStringList{};
        QTest::newRow("second placement only") << 2 << 3 << 2011 << 0 << QStringList{"20110203005"};
        QTest::newRow("user of the unit") << 1 << 4 << 2011 << 2 << QStringList{"20110204001"};
        QTest::newRow("user of another unit") << 1 << 3 << 2011 << 5 << QStringList{};
    }
    void selection()
    {
        QFETCH(int, tip);
        QFETCH(int, bolkod);
        QFETCH(int, year);
        QFETCH(int, userUnit);
        QFETCH(QStringList, numbers);
        h->ctx.kul.BIRKODU = userUnit;
        std::vector<NewStudent> got;
        QVERIFY(readNewStudents(h->ctx, {tip, 2, bolkod, year}, &got).ok());
        QStringList seen;
        for (const NewStudent &s : got)
            seen << s.OGRNO;
        QCOMPARE(seen, numbers);
    }

    void scoredList()
    {
        const report::Document doc = build(olist1Def(), values(QStringLiteral("0203 Bilgisayar Mühendisliği"), 2011));
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2", "3"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20110203001", "20110203002", "20110203003"}));
        // The first 14 and 16 characters, whole in their boxes even in wide capitals.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(1), QStringLiteral("ABDURRAHMAN HA"));
        // value(1) is the second student by sequence: the 18 letters of the surname are cut to 16,
        // as the 17 characters of the name are to 14.
        QCOMPARE(doc.texts(QStringLiteral("RPT:SOYAD")).value(1), QStringLiteral("KARAMUSTAFAOĞULL"));
        // Scores print with three decimals, so 412.5 becomes 412.500 and 401 becomes 401.000.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KYPUANI")), (QStringList{"450.125", "412.500", "401.000"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL")).value(0), QStringLiteral("2011"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(0), QStringLiteral("Mühendislik Fakültesi"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("Bilgisayar Mühendisliği"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYTAR")).value(0), QStringLiteral("07/03/2011"));
        QVERIFY(doc.texts(QStringLiteral("RPT:LISEADI")).isEmpty());
    }

    void plainListWithTheHighSchool()
    {
        const report::Document doc = build(olistDef(), values(QStringLiteral("0203 Bilgisayar Mühendisliği"), 2011));
        // A school missing from the table shows its bare code.
        QCOMPARE(doc.texts(QStringLiteral("RPT:LISEADI")),
                 (QStringList{"İzmir Atatürk Lisesi", "999999", "İzmir Atatürk Lisesi"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KYPUANI")).size(), 3);
    }

    void loanWishes()
    {
        const report::Document doc = build(katkredurdokDef(), values(QStringLiteral("0203 Bilgisayar Mühendisliği"), 2011));
        // The middle student has no wish and prints a single space; keeping the text of the
        // student before would give the line for 1 twice.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KOD")),
                 (QStringList{"1 (Katkı Kredisi İstiyorum)", " ", "0 (Katkı Kredisi İstemiyorum)"}));
        // Type 2 reads ORCLOSYM1, where only sequence 5 was placed.
        const report::Document extra = build(katkredurdokDef(), values(QStringLiteral("0203 Bilgisayar Mühendisliği"), 2011, 2));
        QCOMPARE(extra.texts(QStringLiteral("RPT:OGRNO")), QStringList{"20110203005"});
    }

    void requiredFields_data()
    {
        QTest::addColumn<bool>("wishReport");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString dept = QStringLiteral("0203 Bilgisayar Mühendisliği");
        const QString empty = QStringLiteral("Alanları boş geçmeyiniz...");
        // The list report has one message for both fields and puts the focus on the department
        // even when the year is the empty one; the wish report names the year and goes to it.
        QTest::newRow("list: year 0") << false << dept << QVariant(0) << empty << "SCR:BOLUM";
        QTest::newRow("list: no department") << false << "" << QVariant(2011) << empty << "SCR:BOLUM";
        QTest::newRow("list: two-digit year") << false << dept << QVariant(11) << yearMessage() << "SCR:AKTYIL";
        QTest::newRow("list: fine") << false << dept << QVariant(2011) << "" << "";
        QTest::newRow("wishes: year 0") << true << dept << QVariant(0) << "Aktif Yılı boş geçmeyiniz..." << "SCR:AKTYIL";
        // The text begins with a good department code, so reading the first four digits alone
        // would accept it; check has to answer with the department message.
        QTest::newRow("wishes: hostile department") << true << "0203'; DELETE FROM ogr.ORCLOSYM; --" << QVariant(2011)
                                                    << departmentCodeMessage() << "SCR:BOLUM";
        QTest::newRow("wishes: fine") << true << dept << QVariant(2011) << "" << "";
    }
    void requiredFields()
    {
        QFETCH(bool, wishReport);
        QFETCH(QString, bolum);
        QFETCH(QVariant, year);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const report::ReportDef def = wishReport ? katkredurdokDef() : olist1Def();
        // values() takes an int year, so the 0 is a filler that the QVariant of the data row
        // replaces.
        report::Values v = values(bolum, 0);
        v[QStringLiteral("SCR:AKTYIL")] = year;
        QString got;
        QCOMPARE(def.hooks.check(h->ctx, v, &got), message);
        QCOMPARE(got, focus);
    }

    // The window: the year typed, the department chosen, the second placement picked.
    void window()
    {
        h->ctx.scr.AKTYIL = 2011;
        report::ReportWindow w(h->ctx, katkredurdokDef());
        auto *depts = find<QComboBox>(&w, QStringLiteral("SCR:BOLUM"));
        QVERIFY(depts);
        // These are the two departments from init; index 0 has to be department 3, because the
        // number expected at the end is 20110203005.
        QCOMPARE(depts->count(), 2);
        depts->setCurrentIndex(0);
        // Year 0 is tried first: the message appears, the outcome stays None and the same window
        // then takes a corrected second attempt.
        retype(&w, QStringLiteral("SCR:AKTYIL"), QStringLiteral("0"));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(h->ui.texts(), QStringList{"Aktif Yılı boş geçmeyiniz..."});
        QCOMPARE(w.outcome(), report::Outcome::None);
        retype(&w, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2011"));
        QVERIFY(click(&w, QStringLiteral("SCR:TIP:2")));
        QVERIFY(click(&w, QStringLiteral("BKABUL")));
        QCOMPARE(w.outcome(), report::Outcome::Built);
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:OGRNO")), QStringList{"20110203005"});
        // The type picked in the window is written back to the context as text, where it can be
        // read after the build.
        QCOMPARE(h->ctx.scr.TIP, QStringLiteral("2"));
    }
};

// window() creates widgets, which need a QApplication; QTEST_MAIN provides one when the widgets
// module is in use.
QTEST_MAIN(TestYeniKayit)
#include "test_yenikayit.moc"
