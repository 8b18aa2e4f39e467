// The identity lists and the student queries: hostile values of every query criterion,
// Turkish prefixes, the 41-row block rule and the district list refilled by the province;
// the foreign nationals' identity list, the Turkish surname order, the high-school names,
// the photo folders of the photo list and the additional-quota rule of the handover list.

#include "listings/idlists.h"
#include "listings/sorgu.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;

using Row = QVariantMap;

// Runs the student query, identity, unit, photo, handover and address lists against a small seeded
// university and compares the printed student numbers, headings and messages. init() builds a new
// Harness and the same seven students before every test function and every data row, so a test may
// change rows, settings or the user's unit freely. Most tests go through build(), which turns a
// report definition and screen values into a document; a few call studentQuery or a check hook
// directly, or drive a ReportWindow. Changing a seeded student or department shifts the expected
// lists of many tests.
class TestIdLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Inserts one row given as column and value pairs. ISLEM is set last wherever the table has
    // that column, so a value passed for it is overwritten. On failure QVERIFY2 marks the test as
    // failed but returns from this helper alone; the caller carries on.
    void add(const QString &table, const Row &values)
    {
        db::Record r(h->db->table(table));
        for (auto it = values.begin(); it != values.end(); ++it)
            r.set(it.key(), it.value());
        if (r.table()->hasColumn(QStringLiteral("ISLEM")))
            r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // Splits the student number into its four key columns and inserts the student into the given
    // table. The map is taken by value because the keys and names are added to it; keys derived
    // from the number replace any the caller passed. The number must parse, as the result is
    // dereferenced unchecked.
    void student(const QString &no, const QString &ad, const QString &soyad, Row more = {}, const QString &table = QStringLiteral("ogr.KIMLIK1"))
    {
        // This record is never stored; it only serves to split the number into columns that can be
        // copied into the map.
        db::Record r(h->db->table(table));
        StudentNumber::parse(no)->into(r);
        more.insert(QStringLiteral("KAYYIL"), r.value(QStringLiteral("KAYYIL")));
        more.insert(QStringLiteral("BIRKOD"), r.value(QStringLiteral("BIRKOD")));
        more.insert(QStringLiteral("BOLKOD"), r.value(QStringLiteral("BOLKOD")));
        more.insert(QStringLiteral("SIRNUM"), r.value(QStringLiteral("SIRNUM")));
        more.insert(QStringLiteral("OGRADI"), ad);
        more.insert(QStringLiteral("OGRSOY"), soyad);
        // Status K is the default; a caller that passes its own OGRSTA, as the graduate in
        // unitLists() does with M, keeps it.
        if (!more.contains(QStringLiteral("OGRSTA")))
            more.insert(QStringLiteral("OGRSTA"), QStringLiteral("K"));
        add(table, more);
    }
    // A bad status is a warning and not a failure, because some tests expect a refusal and check
    // for an empty document or look at the outcome.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }
    // Builds the screen values of the student query. Year 0 leaves the entry year open, while 2009
    // keeps the students who entered that year. Typed criteria use value, picked ones use province
    // or district.
    report::Values query(const QString &criterion, const QString &value, int year = 0, const QString &province = {}, const QString &district = {})
    {
        return {{QStringLiteral("SEC:SECIM"), criterion}, {QStringLiteral("SCR:BILGI"), value}, {QStringLiteral("SCR:AKTYIL"), year},
                {QStringLiteral("SCR:ILLER"), province}, {QStringLiteral("SCR:ILCELER"), district}};
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // Unit 0 sees the whole university. Tests of a unit's user replace this value before they
        // build a report.
        h->ctx.kul.BIRKODU = 0;
        add(QStringLiteral("ogr.FAKULTE1"), {{"BIRKODU", 2}, {"BIRADI", "Fen-Edebiyat Fakültesi"}});
        add(QStringLiteral("ogr.FAKULTE1"), {{"BIRKODU", 3}, {"BIRADI", "Mühendislik Fakültesi"}});
        add(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 2}, {"BOLKOD", 1}, {"ESDBLKD", "0201"}, {"BOLADI", "Matematik"}});
        add(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 2}, {"BOLKOD", 2}, {"ESDBLKD", "0202"}, {"BOLADI", "Fizik"}});
        add(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 1}, {"ESDBLKD", "0301"}, {"BOLADI", "İnşaat"}});
        // A department of unit 3 that counts as unit 2's mathematics.
        add(QStringLiteral("ogr.BOLUM1"), {{"BIRKOD", 3}, {"BOLKOD", 5}, {"ESDBLKD", "0201"}, {"BOLADI", "Matematik (Eski)"}});
        // A district code begins with its province's code: 0601 and 0602 belong to 06, 3401 to 34.
        // The province tests rely on this, and on 06 having two districts and 34 one.
        add(QStringLiteral("ogr.ILLER1"), {{"ILKODU", "06"}, {"ILADI", "ANKARA"}});
        add(QStringLiteral("ogr.ILLER1"), {{"ILKODU", "34"}, {"ILADI", "İSTANBUL"}});
        add(QStringLiteral("ogr.ILCELER1"), {{"ILCKODU", "0601"}, {"ILCADI", "ÇANKAYA"}});
        add(QStringLiteral("ogr.ILCELER1"), {{"ILCKODU", "0602"}, {"ILCADI", "KEÇİÖREN"}});
        add(QStringLiteral("ogr.ILCELER1"), {{"ILCKODU", "3401"}, {"ILCADI", "KADIKÖY"}});
        // Students take turns between these two sets, which differ in every column. A criterion on
        // any of them thus splits the seven into four with the first set and three with the
        // second.
        const Row ankara{{"DOGYER", "0601"}, {"KAYYER", "0601"}, {"ASKSUB", "0601"}, {"MEMKODU", "06"}, {"OGRCINS", "E"},
                         {"OGRUYR", "1"}, {"DOGTAR", QDate(1990, 5, 1)}, {"SOSGUV", "2"}};
        Row istanbul{{"DOGYER", "3401"}, {"KAYYER", "3401"}, {"ASKSUB", "3401"}, {"MEMKODU", "34"}, {"OGRCINS", "K"},
                     {"OGRUYR", "2"}, {"DOGTAR", QDate(1991, 2, 3)}, {"SOSGUV", "1"}};
        // The names come in pairs that a careless comparison would merge: ŞAHİN and SAHİN, İLKER
        // and ILKER. %AHMET and O'NEIL carry characters with a meaning in SQL.
        student(QStringLiteral("20100201001"), QStringLiteral("ŞAHİN"), QStringLiteral("ÖZ"), ankara);
        student(QStringLiteral("20100201002"), QStringLiteral("SAHİN"), QStringLiteral("ÇAKIR"), istanbul);
        student(QStringLiteral("20090202001"), QStringLiteral("İLKER"), QStringLiteral("UZUN"), ankara);
        student(QStringLiteral("20100202002"), QStringLiteral("ILKER"), QStringLiteral("IŞIK"), istanbul);
        student(QStringLiteral("20100301001"), QStringLiteral("%AHMET"), QStringLiteral("İNCE"), ankara);
        student(QStringLiteral("20100301002"), QStringLiteral("O'NEIL"), QStringLiteral("CAN"), istanbul);
        // Number 20100305001 lies in unit 3, but its department has code 0201, so unit 2's user
        // sees this student and unit 3's user does not.
        student(QStringLiteral("20100305001"), QStringLiteral("ŞAHİNER"), QStringLiteral("ŞEN"), ankara);
    }
    void cleanup() { h.reset(); }

    // ------------------------------------------------------------ student queries

    // Whatever is typed or picked, the SQL text is that of a harmless value (or nothing is
    // read), and a unit's user never sees a student outside his unit.
    void hostileValues_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("hostile");
        const QStringList hostile = {QStringLiteral("'"), QStringLiteral("%' OR 1=1 OR 'x'='"), QStringLiteral("--"),
                                     QStringLiteral("Ş'%_\"; DROP TABLE x;--ğüİı*/0601")};
        // Makes a row for every criterion with each value, so a criterion added to queryCriteria()
        // is covered without a change here.
        for (const QueryCriterion &k : queryCriteria())
            for (const QString &v : hostile)
                QTest::newRow(qPrintable(k.text + QStringLiteral(" ") + v)) << k.text << v;
    }
    void hostileValues()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, hostile);
        // A user limited to unit 2 makes the unit restriction part of the SQL under test.
        h->ctx.kul.BIRKODU = 2;
        const QueryCriterion *k = findCriterion(criterion);
        QVERIFY(k);
        // The harmless value of each kind, typed or picked.
        const QString harmless = k->kind == QueryValue::Nationality ? QStringLiteral("1")
                                 : k->kind == QueryValue::BirthYear ? QStringLiteral("1990")
                                 : k->kind == QueryValue::Equivalence ? QStringLiteral("0201")
                                                                      : QStringLiteral("ŞAH");
        // Both texts name seeded rows, since a province that is not in the table is refused and
        // the comparison query would then fail.
        const QString province = QStringLiteral("06 ANKARA"), district = QStringLiteral("0601 ÇANKAYA");
        const bool picked = k->kind == QueryValue::Province || k->kind == QueryValue::District;
        // This query gives the reference SQL text. The one below differs in its value alone, so
        // equal texts mean that the value did not enter the SQL.
        const StudentQuery good = studentQuery(h->ctx, criterion, harmless, 0, province, district);
        QVERIFY2(good.message.isEmpty(), qPrintable(good.message));
        // Picked criteria take the value through the province and district fields, the others
        // through the typed text. Sending it to the wrong field would test nothing.
        const StudentQuery bad = picked ? studentQuery(h->ctx, criterion, QString(), 0, hostile, hostile)
                                        : studentQuery(h->ctx, criterion, hostile, 0, province, district);
        // A criterion with a fixed form may refuse the value instead. It must then name the field
        // to return to.
        if (bad.message.isEmpty())
            QCOMPARE(bad.sql, good.sql);
        else
            QVERIFY(!bad.focus.isEmpty());
        // One of the values is a lone apostrophe and another is "--", so the SQL text may hold no
        // quoted literal and no comment at all. Adding one to studentQuery would fail here.
        QVERIFY(!bad.sql.contains(hostile));
        report::Outcome outcome;
        const report::Document doc = build(sorguDef(), picked ? query(criterion, {}, 0, hostile, hostile) : query(criterion, hostile, 0, province, district), &outcome);
        // Characters 5 to 8 of the number are unit and department: 20100301001 gives 0301.
        // Department 0305 may appear, because it counts as 0201.
        for (const QString &no : doc.texts(QStringLiteral("RPT:OGRNO")))
            QVERIFY2(no.mid(4, 4) != u"0301", qPrintable(no)); // unit 3's own department
        // Five is the full count for unit 2's user with an empty name: two students in 0201, two
        // in 0202, and 20100305001. Fewer would mean that rows were lost, more that the unit
        // restriction failed.
        QCOMPARE(build(sorguDef(), query(QStringLiteral("ADI"), {})).texts(QStringLiteral("RPT:OGRNO")).size(), 5); // nothing was harmed
    }

    void prefixesAndCodes_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Ş is not S") << 0 << query("ADI", "ŞAH") << QStringList{"20100201001", "20100305001"} << "ŞAH";
        // The two trailing blanks must be dropped before matching, otherwise no name would begin
        // with the typed text.
        QTest::newRow("S is not Ş") << 0 << query("ADI", "SAH  ") << QStringList{"20100201002"} << "SAH";
        QTest::newRow("İ is not I") << 0 << query("ADI", "İL") << QStringList{"20090202001"} << "İL";
        QTest::newRow("small letters are capitals") << 0 << query("ADI", "şah") << QStringList{"20100201001", "20100305001"} << "ŞAH";
        QTest::newRow("small i is İ") << 0 << query("ADI", "il") << QStringList{"20090202001"} << "İL";
        // Taken as a wildcard, % would match all seven students; taken as a character it finds
        // %AHMET alone.
        QTest::newRow("% is a character") << 0 << query("ADI", "%") << QStringList{"20100301001"} << "%";
        QTest::newRow("quote is a character") << 0 << query("ADI", "O'N") << QStringList{"20100301002"} << "O'N";
        // An empty surname matches everyone, which shows the sort order: department codes run 1,
        // 1, 1, 1, 2, 2, 5, and within department 1 serial 1 of units 2 and 3 comes before serial
        // 2 of both.
        QTest::newRow("surname, unit 0 order") << 0 << query("SOYADI", "")
                                               << QStringList{"20100201001", "20100301001", "20100201002", "20100301002", "20090202001", "20100202002", "20100305001"}
                                               << "";
        QTest::newRow("empty name, one year") << 0 << query("ADI", "", 2009) << QStringList{"20090202001"} << "";
        QTest::newRow("unit user, by department") << 2 << query("ADI", "")
                                                  << QStringList{"20100201001", "20100201002", "20090202001", "20100202002", "20100305001"} << "";
        QTest::newRow("nationality 4") << 0 << query("UYRUK", "4") << QStringList{} << "";
        QTest::newRow("nationality 2") << 0 << query("UYRUK", "2") << QStringList{"20100201002", "20100202002", "20100301002"} << "YABANCI";
        QTest::newRow("birth year") << 0 << query("DOĞUM TARİHİ", "1991") << QStringList{"20100201002", "20100202002", "20100301002"} << "1991";
        // Four students were born in 0601, but 20100301001 belongs to unit 3's own department and
        // is hidden from unit 2's user.
        QTest::newRow("birth district") << 2 << query("DOĞUM YERİ(İLÇE)", "", 0, {}, "0601 ÇANKAYA")
                                        << QStringList{"20100201001", "20090202001", "20100305001"} << "0601 ÇANKAYA";
        // All three students with military office 3401 have OGRCINS K, so the list is empty
        // although the province matches.
        QTest::newRow("military office, men only") << 0 << query("ASKERLİK ŞUB.(İL)", "", 0, "34 İSTANBUL") << QStringList{} << "";
        QTest::newRow("registry province") << 0 << query("NÜF.KAY.YER(İL)", "", 0, "34 İSTANBUL")
                                           << QStringList{"20100201002", "20100202002", "20100301002"} << "34 İSTANBUL";
        // Four students have home province 06; 20090202001 drops out because of the entry year
        // 2010.
        QTest::newRow("home province") << 0 << query("MEMLEKET İLİ", "", 2010, "06 ANKARA")
                                       << QStringList{"20100201001", "20100301001", "20100305001"} << "06 ANKARA";
        QTest::newRow("equivalence, unit 0") << 0 << query("BÖLÜM KODU", "0201") << QStringList{"20100201001", "20100201002", "20100305001"}
                                             << "0201";
        // Unit 3 owns a department with code 0201, yet its user gets nothing: the code decides
        // whose student it is, not the unit in the number.
        QTest::newRow("equivalence, unit 3") << 3 << query("BÖLÜM KODU", "0201") << QStringList{} << "0201";
    }
    void prefixesAndCodes()
    {
        QFETCH(int, userUnit);
        QFETCH(report::Values, v);
        QFETCH(QStringList, numbers);
        QFETCH(QString, heading);
        h->ctx.kul.BIRKODU = userUnit;
        const report::Document doc = build(sorguDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        // An empty expected heading means that the heading is not checked, not that it must be
        // blank.
        if (!heading.isEmpty())
            QCOMPARE(doc.texts(QStringLiteral("RPT:BILGI")).value(0).trimmed(), heading);
    }

    // The query's entry turns what is typed into Turkish capitals as it is typed, and the
    // name so typed finds the student.
    void typedInCapitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("numbers");
        // These rows need the keyboard path: the shown text comes from the entry field, and the
        // numbers come from the window's own values. In the second row dotless ı becomes I, in the
        // third dotted i becomes İ, which finds İLKER and leaves out ILKER.
        QTest::newRow("ayşe") << "ayşe" << "AYŞE" << "ADI" << QStringList{"20110201001"};
        QTest::newRow("ığdır") << "ığdır" << "IĞDIR" << "SOYADI" << QStringList{"20110201001"};
        QTest::newRow("i is İ") << "i" << "İ" << "ADI" << QStringList{"20090202001"};
    }
    void typedInCapitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, criterion);
        QFETCH(QStringList, numbers);
        // Added here and not in init(), so the counts in the other tests stay at seven students.
        student(QStringLiteral("20110201001"), QStringLiteral("AYŞE"), QStringLiteral("IĞDIR"));
        report::ReportWindow w(h->ctx, sorguDef());
        auto *secim = find<QComboBox>(&w, QStringLiteral("SEC:SECIM"));
        auto *bilgi = find<QLineEdit>(&w, QStringLiteral("SCR:BILGI"));
        QVERIFY(secim && bilgi);
        // The criterion is chosen before typing, as a user would do, so the entry works under the
        // criterion being tested.
        secim->setCurrentIndex(secim->findText(criterion));
        bilgi->setFocus();
        type(bilgi, typed);
        QCOMPARE(bilgi->text(), shown);
        QCOMPARE(build(sorguDef(), w.values()).texts(QStringLiteral("RPT:OGRNO")), numbers);
    }

    // Asking by nationality must show the legend exactly once and no other message. The recorded
    // messages are cleared first so that nothing from the setup is counted.
    void nationalityLegendShown()
    {
        h->ui.clear();
        build(sorguDef(), query(QStringLiteral("UYRUK"), QStringLiteral("1")));
        QCOMPARE(h->ui.texts(), QStringList{nationalityLegend()});
    }

    void wrongFormsRefused_data()
    {
        // Each row breaks one rule of form and names the field that the check must point to. The
        // entry year 201 is refused, whereas 0 is accepted elsewhere as no year.
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nationality of two") << query("UYRUK", "12") << "SCR:BILGI";
        QTest::newRow("year of three digits") << query("DOĞUM TARİHİ", "199") << "SCR:BILGI";
        QTest::newRow("code of letters") << query("BÖLÜM KODU", "02a1") << "SCR:BILGI";
        QTest::newRow("province not listed") << query("DOĞUM YERİ(İL)", "", 0, "99 YOK") << "SCR:ILLER";
        QTest::newRow("no district picked") << query("NÜF.KAY.YER(İLÇE)", "", 0, "06 ANKARA", "") << "SCR:ILCELER";
        QTest::newRow("entry year") << query("ADI", "", 201) << "SCR:AKTYIL";
    }
    void wrongFormsRefused()
    {
        QFETCH(report::Values, v);
        QFETCH(QString, focus);
        QString f;
        // Calls the check hook by itself, so nothing is built: a non-empty message is the refusal,
        // and f receives the field.
        QVERIFY(!sorguDef().hooks.check(h->ctx, v, &f).isEmpty());
        QCOMPARE(f, focus);
    }

    // Column heads begin every block of 41 rows; no page holds heads without rows.
    void blockRule_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // Pages are the rows divided by 41 and rounded up: 82 fills two, while 83 is 41 + 41 + 1
        // and needs a third. With no rows the two kinds differ: a name query still gives one page,
        // a place query none.
        QTest::newRow("name, none") << "ADI" << 0 << 1;
        QTest::newRow("name, 41") << "ADI" << 41 << 1;
        QTest::newRow("name, 42") << "ADI" << 42 << 2;
        QTest::newRow("name, 82") << "ADI" << 82 << 2;
        QTest::newRow("place, none") << "DOĞUM YERİ(İL)" << 0 << 0;
        QTest::newRow("place, 41") << "DOĞUM YERİ(İL)" << 41 << 1;
        QTest::newRow("place, 83") << "DOĞUM YERİ(İL)" << 83 << 3;
    }
    void blockRule()
    {
        QFETCH(QString, criterion);
        QFETCH(int, rows);
        QFETCH(int, pages);
        // Serials are padded to three digits, so 7 gives 20110201007. Entry year 2011 keeps the
        // seeded students out of the count, and birthplace 9901 lies in province 99, added below,
        // so the same rows answer both the name and the place query.
        for (int i = 1; i <= rows; ++i)
            student(QStringLiteral("20110201%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("ZEKİ"), QStringLiteral("AK"), {{"DOGYER", "9901"}});
        add(QStringLiteral("ogr.ILLER1"), {{"ILKODU", "99"}, {"ILADI", "DENEME"}});
        const report::Document doc = build(sorguDef(), query(criterion, QStringLiteral("ZEKİ"), 2011, QStringLiteral("99 DENEME")));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")).size(), rows);
        QCOMPARE(doc.pageCount(), pages);
        // A page without student numbers is allowed only in the case of no rows, where the name
        // query prints its single page.
        for (const report::Page &p : doc.pages)
            QVERIFY(!p.texts(QStringLiteral("RPT:OGRNO")).isEmpty() || rows == 0);
    }

    // The window opens with a province chosen but an empty district list; the districts are filled
    // when the province changes. Going from 34 to 06 and back gives 2 and then 1, so the old
    // entries must be removed before new ones are added.
    void provinceRefillsDistricts()
    {
        report::ReportWindow w(h->ctx, sorguDef());
        auto *il = find<QComboBox>(&w, QStringLiteral("SCR:ILLER"));
        auto *ilce = find<QComboBox>(&w, QStringLiteral("SCR:ILCELER"));
        QVERIFY(il && ilce);
        QCOMPARE(il->currentText().left(2), QStringLiteral("34")); // the last province
        QCOMPARE(ilce->count(), 0);
        il->setCurrentIndex(il->findText(QStringLiteral("06"), Qt::MatchStartsWith));
        QCOMPARE(ilce->count(), 2);
        QCOMPARE(ilce->currentText().left(4), QStringLiteral("0602")); // the last district of the new list
        il->setCurrentIndex(il->findText(QStringLiteral("34"), Qt::MatchStartsWith));
        QCOMPARE(ilce->count(), 1);
    }

    // ------------------------------------------------------------ identity list with photos

    void foreignNationals_data()
    {
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("departments");
        // Unit 0: the whole university once, each block with the student's own department.
        QTest::newRow("unit 0") << 0 << "0201 Matematik" << QStringList{"20100201002", "20100202002", "20100301002"}
                                << QStringList{"Matematik", "Fizik", "İnşaat"};
        QTest::newRow("unit 2") << 2 << "0202 Fizik" << QStringList{"20100202002"} << QStringList{"Fizik"};
    }
    void foreignNationals()
    {
        QFETCH(int, userUnit);
        QFETCH(QString, bolum);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, departments);
        h->ctx.kul.BIRKODU = userUnit;
        // Nationality 3 must not count as foreign. This student is in unit 2's physics department
        // and would otherwise appear in both rows.
        student(QStringLiteral("20100202009"), QStringLiteral("ALİ"), QStringLiteral("KKTC"), {{"OGRUYR", "3"}});
        // With SCR:YABANCI true the list holds the students whose OGRUYR is 2.
        const report::Values v{{"SCR:BOLUM", bolum}, {"SCR:OGRSNF", "1"}, {"SCR:YABANCI", true}};
        const report::Document doc = build(kimlstDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), departments);
    }

    void identityListByClass()
    {
        // Serial 1 moves to class 0 and 20100201002 is left as it was, so it must be missing from
        // the list. The screen's "H" selects class 0, which this list prints as "0".
        h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSNF = 0 WHERE SIRNUM = 1"));
        const report::Values v{{"SCR:BOLUM", "0201 Matematik"}, {"SCR:OGRSNF", "H"}, {"SCR:YABANCI", false}};
        const report::Document doc = build(kimlstDef(), v);
        // Both departments counted as mathematics, one after the other.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20100201001", "20100305001"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), (QStringList{"Matematik", "Matematik"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSNF")), (QStringList{"0", "0"}));
    }

    // ------------------------------------------------------------ surname, social security, high school

    void unitLists()
    {
        // Two more students give the Turkish order something to sort. Of their two school codes,
        // the one ending in 101 gets a row in ogr.LISE1 and the other does not.
        student(QStringLiteral("20100201003"), QStringLiteral("EDA"), QStringLiteral("ÇELİK"), {{"OKULKODU", "06000101"}, {"SOSGUV", "5"}});
        student(QStringLiteral("20100201004"), QStringLiteral("NUR"), QStringLiteral("CEYLAN"), {{"OKULKODU", "06000999"}});
        add(QStringLiteral("ogr.LISE1"), {{"LISEKODU", "06000101"}, {"LISEADI", "Ankara Fen Lisesi"}});
        const report::Values v{{"SCR:BIRKOD", 2}, {"SCR:KAYYIL", 2010}, {"SCR:MEZUN", false}};
        // Turkish order within each department (C, Ç, Ö), then the next department.
        const report::Document soy = build(unitListDef(UnitList::Surname), v);
        // UZUN is absent because he entered in 2009. Plain character code order would put ÖZ
        // before ÇAKIR's neighbours or Ç after Z; here Ç follows C directly.
        QCOMPARE(soy.texts(QStringLiteral("RPT:SOYAD")), (QStringList{"CEYLAN", "ÇAKIR", "ÇELİK", "ÖZ", "IŞIK", "ŞEN"}));
        const report::Document lise = build(unitListDef(UnitList::HighSchool), v);
        // A student whose school has no row in ogr.LISE1 keeps a line in the list, with the name
        // left blank.
        QCOMPARE(lise.texts(QStringLiteral("RPT:LISEADI")).mid(2, 2), (QStringList{"Ankara Fen Lisesi", ""}));
        const report::Document sos = build(unitListDef(UnitList::SocialSecurity), v);
        // The first four lines are department 1: CEYLAN without a code, then ÇAKIR 1, ÖZ 2 and
        // ÇELİK 5. The next department starts its own sequence.
        QCOMPARE(sos.texts(QStringLiteral("RPT:SOSGUV")).mid(0, 4), (QStringList{"", "1", "2", "5"})); // a missing code first on both engines
        QVERIFY(sos.texts(QStringLiteral("RPT:SOYAD")).contains(QStringLiteral("ÇAKIR (K)")));
        // Graduates from their own table, by code across the unit.
        student(QStringLiteral("20050201001"), QStringLiteral("MERT"), QStringLiteral("ER"), {{"OGRSTA", "M"}, {"SOSGUV", "3"}}, QStringLiteral("ogr.MEZUNKIM1"));
        // SCR:MEZUN switches the source to ogr.MEZUNKIM1, and entry year 0 leaves the year open,
        // so the student of 2005 is found. The letter in brackets after the surname is the status,
        // here M.
        const report::Document grads = build(unitListDef(UnitList::SocialSecurity), {{"SCR:BIRKOD", 2}, {"SCR:KAYYIL", 0}, {"SCR:MEZUN", true}});
        QCOMPARE(grads.texts(QStringLiteral("RPT:SOYAD")), QStringList{"ER (M)"});
        // Another unit's user gets nothing.
        h->ctx.kul.BIRKODU = 3;
        QVERIFY(build(unitListDef(UnitList::Surname), v).texts(QStringLiteral("RPT:OGRNO")).isEmpty());
    }

    // ------------------------------------------------------------ students without photos

    void photoFolders()
    {
        QTemporaryDir dir;
        h->ctx.settings.photoFolder = dir.path();
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2010")));
        // Creates an empty file. Having the right name in the folder of the entry year is enough
        // to count as a photo; the contents play no part.
        auto touch = [&](const QString &path) {
            QFile f(dir.filePath(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("2010/20100201001.JPG"));
        touch(QStringLiteral("2010/20100201002.jpg"));   // another case: found
        touch(QStringLiteral("2010/20100202002.PNG"));   // another extension: missing
        touch(QStringLiteral("2010/20100301001.JPG.bak"));
        // A plain file takes the folder's name, so the path exists but cannot be listed. That
        // earns a message, unlike the missing 2008 folder.
        touch(QStringLiteral("2009"));                   // a year "folder" that cannot be listed
        student(QStringLiteral("20080201009"), QStringLiteral("CAN"), QStringLiteral("AY")); // no 2008 folder yet: no photo, no message
        h->ui.clear();
        const report::Document doc = build(resimbulDef(), {});
        // Six of the eight students are missing a photo; 20100201001 and 20100201002 have one. The
        // student of 2009 is still listed although the folder could not be read.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")),
                 (QStringList{"20080201009", "20090202001", "20100202002", "20100301001", "20100301002", "20100305001"}));
        QCOMPARE(h->ui.texts().size(), 1);
        QVERIFY(h->ui.texts().at(0).contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("2009")))));
        // A unit's user: the departments counted as his unit's.
        h->ctx.kul.BIRKODU = 3;
        h->ui.clear();
        // 20100305001 has no photo either, but it counts as unit 2's student through code 0201 and
        // is left out here.
        QCOMPARE(build(resimbulDef(), {}).texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20100301001", "20100301002"}));
        // No photo folder at all: everyone listed, the folder named once.
        h->ctx.kul.BIRKODU = 0;
        h->ctx.settings.photoFolder = dir.filePath(QStringLiteral("yok"));
        h->ui.clear();
        // Eight is the seven seeded students plus the one added above. They span three entry
        // years, yet a missing main folder gives one message, not one per year.
        QCOMPARE(build(resimbulDef(), {}).texts(QStringLiteral("RPT:OGRNO")).size(), 8);
        QCOMPARE(h->ui.texts().size(), 1);
    }

    // ------------------------------------------------------------ handover and address lists

    void handoverList_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("all") << allStudentsChoice << QStringList{"20100201001", "20100201002", "20100305001"};
        QTest::newRow("extra quota, term 1") << extraQuotaChoice << QStringList{"20100305001"};
    }
    void handoverList()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, numbers);
        // Stores one registration operation for a student. The four calls below differ in year,
        // term or code, so that 20100305001 alone meets the conditions of the extra quota: 2012,
        // term 1, K09.
        auto op = [&](const QString &no, int year, int term, const QString &code) {
            const auto n = *StudentNumber::parse(no);
            add(QStringLiteral("ogr.KAYITISLEM1"), {{"KAYYIL", n.KAYYIL}, {"BIRKOD", n.BIRKOD}, {"BOLKOD", n.BOLKOD}, {"SIRNUM", n.SIRNUM},
                                                     {"AKTYIL", year}, {"DONEM", term}, {"ISLNED", code}});
        };
        op(QStringLiteral("20100305001"), 2012, 1, QStringLiteral("K09"));
        op(QStringLiteral("20100201001"), 2012, 2, QStringLiteral("K09")); // second term: not counted
        op(QStringLiteral("20100201002"), 2011, 1, QStringLiteral("K09")); // another year
        // Year and term fit but the code does not. Together with the row above, this student has
        // K09 and 2012 term 1, though never in the same row, so the conditions must be tested on
        // one row.
        op(QStringLiteral("20100201002"), 2012, 1, QStringLiteral("K01"));
        const report::Values v{{"SEC:SECIM", choice}, {"SCR:AKTYIL", 2012}, {"SCR:BOLUM", "0201 Matematik"}};
        const report::Document doc = build(teslstDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        // The last running number has to equal the number of students listed.
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")).last().trimmed(), QString::number(numbers.size()));
        QString focus;
        // The working year is required for both choices, even when all students are asked for.
        QCOMPARE(teslstDef().hooks.check(h->ctx, {{"SEC:SECIM", choice}, {"SCR:AKTYIL", 0}, {"SCR:BOLUM", "0201 Matematik"}}, &focus),
                 QStringLiteral("Alanları boş geçmeyiniz..."));
    }

    void addressList()
    {
        // Puts everyone in class 0 with the same long address, so the department alone decides who
        // is listed.
        h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSNF = 0, MEMADR1 = 'Atatürk Bulvarı No 123 Daire 45 Kat 6'"));
        const report::Document doc = build(adrdokDef(), {{"SCR:BOLUM", "0201 Matematik"}, {"SCR:SINIF", 0}});
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20100201001", "20100201002", "20100305001"}));
        // Class 0 is printed as "H" here, whereas the identity list prints "0".
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSNF")).value(0), QStringLiteral("H"));
        // The stored address has 37 characters and 23 are printed; a change to the width of the
        // address column shows up here.
        QCOMPARE(doc.texts(QStringLiteral("RPT:MEMADR1")).value(0).size(), 23);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below the class, otherwise linking fails.
QTEST_MAIN(TestIdLists)
#include "test_idlists.moc"
