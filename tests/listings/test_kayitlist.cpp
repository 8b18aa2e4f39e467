// The registration follow-up lists: the four boxes of the registration control decided
// one by one and the placement choice left blank; the web pre-registrations refusing a
// unit code outside the list; the labels two across and eight down with the district
// line; the deregistration candidates by course status and by missing renewal; the
// registration operations without touching the working term, from the frame and from the
// registration browse; the course-form handovers with the unit warning and the gap.

#include "listings/kayitlist.h"
#include "report/listcommon.h"
#include "procedures.h"
#include "students/kislem.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;

// The helpers at the top insert one row each, and every test adds its own students to the units,
// departments and province that init() puts in. Student numbers are chosen with care, since their
// digits decide the department: 20120203001 is entry year 2012, unit 02, department 03, serial
// 001. Many tests build a report twice, through its window and directly with build(), to show that
// a refusal does not depend on the window.
class TestKayitList : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // QVERIFY2 returns from this helper alone. A failed insert marks the test as failed, but the
    // seeding and the checks after it still run, so the first message is the one to read.
    void add(db::Record &r) { QVERIFY2(h->db->insert(r).ok(), qPrintable(r.table()->name)); }
    // Starts a row for the named table with the key parts cut from the number: 20120209004 gives
    // KAYYIL 2012, BIRKOD 2, BOLKOD 9 and SIRNUM 4. Nothing is inserted yet; the caller sets the
    // remaining columns and passes the row to add(). The cuts rely on the full eleven digits.
    db::Record row(const char *table, const QString &ogrno)
    {
        db::Record r(h->db->table(QString::fromLatin1(table)));
        r.set(QStringLiteral("KAYYIL"), ogrno.left(4).toInt()).set(QStringLiteral("BIRKOD"), ogrno.mid(4, 2).toInt())
            .set(QStringLiteral("BOLKOD"), ogrno.mid(6, 2).toInt()).set(QStringLiteral("SIRNUM"), ogrno.mid(8, 3).toInt());
        return r;
    }
    // The identity row. Several lists leave out or number differently a student who has none, so
    // tests skip this call on purpose for some numbers.
    void student(const QString &ogrno, const QString &ad, const QString &sta = QStringLiteral("K"))
    {
        db::Record r = row("ogr.KIMLIK1", ogrno);
        r.set(QStringLiteral("OGRADI"), ad).set(QStringLiteral("OGRSOY"), QStringLiteral("Soyadı")).set(QStringLiteral("OGRSTA"), sta);
        add(r);
    }
    // A placement row; the caller names the table, ogr.ORCLOSYM for the first placement or
    // ogr.ORCLOSYM1 for the second. The loan argument is stored as text, and of the values used
    // here "1" alone marks the loan box. The default province 35 is the one that init() enters.
    void placed(const char *table, const QString &ogrno, const QString &ad, const QString &loan, const QString &kadr3 = {},
                const QString &koil = QStringLiteral("35"))
    {
        db::Record r = row(table, ogrno);
        r.set(QStringLiteral("OGRNUM"), ogrno).set(QStringLiteral("KADI"), ad).set(QStringLiteral("KSOY"), QStringLiteral("Yılmaz"))
            .set(QStringLiteral("KATKREDUR"), loan).set(QStringLiteral("KADR1"), QStringLiteral("Cumhuriyet Cad. No 5"))
            .set(QStringLiteral("KADR2"), QStringLiteral("Alsancak")).set(QStringLiteral("KADR3"), kadr3)
            .set(QStringLiteral("KPOSTA"), QStringLiteral("35220")).set(QStringLiteral("KOIL"), koil);
        add(r);
    }
    // Stores the number both in its parts and whole in OGRNUM. As with placed(), the table decides
    // which placement the row belongs to.
    void web(const char *table, const QString &ogrno, const QString &ad)
    {
        db::Record r = row(table, ogrno);
        r.set(QStringLiteral("OGRNUM"), ogrno).set(QStringLiteral("OGRADI"), ad).set(QStringLiteral("OGRSOY"), QStringLiteral("Demir"));
        add(r);
    }
    // The course code is cut like the student number: "0203101" gives unit 2, department 3 and
    // course 101. It is independent of the student's own department, so a student of 0209 can have
    // a course of 0203.
    void course(const QString &ogrno, const QString &code, int year, int term, const QString &ilkdur, const QString &sondur)
    {
        db::Record r = row("ogr.DERSALMA1", ogrno);
        r.set(QStringLiteral("DBIRKOD"), code.left(2).toInt()).set(QStringLiteral("DBOLKOD"), code.mid(2, 2).toInt())
            .set(QStringLiteral("DKOD"), code.mid(4, 3).toInt()).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("ILKDUR"), ilkdur).set(QStringLiteral("SONDUR"), sondur);
        add(r);
    }
    // The date follows from the term: term 1 gives 15 September and any other term 15 February,
    // both in the given year. operations() relies on this when it expects 15/02/2012 for term 2 of
    // 2012.
    void operation(const QString &ogrno, int year, int term, const QString &islned, const QString &isltip, const QString &aciklama = {})
    {
        db::Record r = row("ogr.KAYITISLEM1", ogrno);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("ISLNED"), islned)
            .set(QStringLiteral("ISLTIP"), isltip).set(QStringLiteral("ISLTAR"), QDate(year, term == 1 ? 9 : 2, 15))
            .set(QStringLiteral("ACIKLAMA"), aciklama);
        add(r);
    }
    void form(const QString &ogrno, int year, int term)
    {
        db::Record r = row("ogr.DAFFORM1", ogrno);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        add(r);
    }
    // Builds a report without a window and checks the outcome, by default Built. Tests of a
    // refusal pass Refused, and a string if they also want the message.
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome expected = report::Outcome::Built,
                           QString *refusal = nullptr)
    {
        db::Status st;
        report::Outcome outcome;
        const report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, &outcome, refusal);
        // QVERIFY2 and QCOMPARE expand to a plain return on failure, which would not compile in a
        // function returning a Document. The lambda gives them a void function to leave; the
        // document is returned either way.
        [&] { QVERIFY2(st.ok(), qPrintable(st.text)); QCOMPARE(outcome, expected); }();
        return doc;
    }
    // The values of a list by department: SCR:BOLUM holds the code followed by the name, as in the
    // department box, and the other fields come as pairs.
    static report::Values dept(const QString &bolum, std::initializer_list<std::pair<const char *, QVariant>> more = {})
    {
        report::Values v{{QStringLiteral("SCR:BOLUM"), bolum}};
        for (const auto &[k, val] : more)
            v.insert(QString::fromLatin1(k), val);
        return v;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With unit 0 the user is not tied to a unit and sees both. Tests of the unit restriction
        // set 5 here.
        h->ctx.kul.BIRKODU = 0;
        h->ctx.kul.STATU = QStringLiteral("01");
        // The names hold Turkish letters in plain C strings, so they need fromUtf8; read as
        // Latin-1 they would be stored garbled. The equivalence codes below are digits and can go
        // through fromLatin1.
        for (auto [code, name] : {std::pair{2, "Mühendislik Fakültesi"}, std::pair{5, "Fen Fakültesi"}}) {
            db::Record u(h->db->table(QStringLiteral("ogr.FAKULTE1")));
            u.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QString::fromUtf8(name));
            add(u);
        }
        // 0209 is an earlier curriculum of 0203.
        for (auto [bir, bol, esd, name] : {std::tuple{2, 3, "0203", "Bilgisayar Mühendisliği"}, std::tuple{2, 9, "0203", "Eski Bilgisayar"},
                                           std::tuple{2, 4, "0204", "Elektrik Mühendisliği"}, std::tuple{5, 1, "0501", "Matematik"}}) {
            db::Record d(h->db->table(QStringLiteral("ogr.BOLUM1")));
            d.set(QStringLiteral("BIRKOD"), bir).set(QStringLiteral("BOLKOD"), bol).set(QStringLiteral("ESDBLKD"), QString::fromLatin1(esd))
                .set(QStringLiteral("BOLADI"), QString::fromUtf8(name));
            add(d);
        }
        // The single province. Any other code, such as the 99 used in labels(), finds no name.
        db::Record il(h->db->table(QStringLiteral("ogr.ILLER1")));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("35")).set(QStringLiteral("ILADI"), QStringLiteral("İZMİR"));
        add(il);
    }
    void cleanup() { h.reset(); }

    // ------------------------------------------------------------ registration control

    void registrationControl()
    {
        // Each student meets a different subset of the four conditions.
        placed("ogr.ORCLOSYM", QStringLiteral("20120203001"), QStringLiteral("Kimlikli"), QStringLiteral("0"));
        // 20120203002 meets two conditions, a web row and a loan wish, and so gets two crosses.
        placed("ogr.ORCLOSYM", QStringLiteral("20120203002"), QStringLiteral("Webli"), QStringLiteral("1"));
        placed("ogr.ORCLOSYM", QStringLiteral("20120203003"), QStringLiteral("Bankalı"), QStringLiteral("7"));
        // Another department of the same unit, which must stay out of the list.
        placed("ogr.ORCLOSYM", QStringLiteral("20120204001"), QStringLiteral("Başka"), QStringLiteral("1"));
        // The one student in the second placement, expected when the placement choice is blank and
        // not when it is 1.
        placed("ogr.ORCLOSYM1", QStringLiteral("20120203010"), QStringLiteral("Ek"), QStringLiteral("1"));
        student(QStringLiteral("20120203001"), QStringLiteral("Kimlikli"));
        web("ogr.WEBKIM", QStringLiteral("20120203002"), QStringLiteral("Webli"));
        // The web row of 20120203001 stands in the table of the other placement. Its KAYIT box
        // must stay blank, which shows that the first placement is matched with ogr.WEBKIM and not
        // with ogr.WEBKIM1.
        web("ogr.WEBKIM1", QStringLiteral("20120203001"), QStringLiteral("Yanlış tablo"));
        // This table is filled with the whole number alone, not its parts, so the record is made
        // without row().
        db::Record bank(h->db->table(QStringLiteral("ogr.WEBBANK")));
        bank.set(QStringLiteral("OGRNO"), QStringLiteral("20120203003"));
        add(bank);

        const report::Document doc = build(kaykontDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:TIP", 1}}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20120203001", "20120203002", "20120203003"}));
        // The running number is padded to four digits here; the lists in operations() and
        // courseForms() print it plain.
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"0001", "0002", "0003"}));
        // A box whose condition does not hold prints a single space, not an empty text.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KESKAY")), (QStringList{"X", " ", " "}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYIT")), (QStringList{" ", "X", " "}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BANKA")), (QStringList{" ", " ", "X"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KREDI")), (QStringList{" ", "X", " "})); // '7' is no wish
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")).value(0), QStringLiteral("Bilgisayar Mühendisliği"));

        // A blank placement choice lists the second placement, and the window leaves it blank.
        h->ctx.scr.TIP.clear();
        h->ctx.scr.BOLUM = QStringLiteral("0203 Bilgisayar Mühendisliği");
        report::ReportWindow w(h->ctx, kaykontDef());
        // With nothing in the context the window shows the second placement as chosen.
        QVERIFY(find<QRadioButton>(&w, QStringLiteral("SCR:TIP:2"))->isChecked());
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::Built);
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:OGRNO")), QStringList{"20120203010"});
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:KAYIT")), QStringList{" "});
        // Accepting has not written the shown choice back, so the context is as blank as before.
        QVERIFY(h->ctx.scr.TIP.isEmpty());

        // A department of another unit carried over from another window is refused.
        h->ctx.kul.BIRKODU = 5;
        // Same values as the first build in this test; the user's unit is the one thing that
        // changed, so the refusal comes from it. No window is involved.
        build(kaykontDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:TIP", 1}}), report::Outcome::Refused);
    }

    // ------------------------------------------------------------ web pre-registrations

    void webPreRegistrations()
    {
        // The rows go in out of number order on purpose, so the sorted result below cannot come
        // from the order of insertion. The row of unit 5 and the one in ogr.WEBKIM1 must both stay
        // out of unit 2's list.
        web("ogr.WEBKIM", QStringLiteral("20120204001"), QStringLiteral("Elif"));
        web("ogr.WEBKIM", QStringLiteral("20110209002"), QStringLiteral("Ahmet"));
        web("ogr.WEBKIM", QStringLiteral("20120203001"), QStringLiteral("Zeynep"));
        web("ogr.WEBKIM", QStringLiteral("20120501001"), QStringLiteral("Fen"));
        web("ogr.WEBKIM1", QStringLiteral("20120203005"), QStringLiteral("Ek"));
        h->ctx.scr.TIP = QStringLiteral("2");
        report::ReportWindow w(h->ctx, kayyapDef());
        // Constructing the window already sets the choice back to the first placement, which is
        // why 20120203005 in ogr.WEBKIM1 is not listed later.
        QCOMPARE(h->ctx.scr.TIP, QStringLiteral("1"));
        auto *unit = find<QComboBox>(&w, QStringLiteral("SCR:BIRKOD"));
        // The box accepts typed text, so the list of units alone cannot keep a foreign code out;
        // the checks on acceptance have to.
        QVERIFY(unit && unit->isEditable());
        QCOMPARE(unit->count(), 2);

        // Blank, then a code outside the list: refused, nothing built.
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::None);
        unit->setEditText(QStringLiteral("07"));
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::None);
        // One message for each refused acceptance, in order: the blank field first, then the
        // unknown unit 07.
        QCOMPARE(h->ui.texts(), (QStringList{"Alanları boş geçmeyiniz...", unitWarning()}));

        // A code typed: the unit's rows by number text, the department from the digits.
        unit->setEditText(QStringLiteral("2"));
        // The code was typed without its leading zero and still selects unit 02.
        w.accept();
        QCOMPARE(w.outcome(), report::Outcome::Built);
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20110209002", "20120203001", "20120204001"}));
        // The department comes from the digits of each number, without the equivalence:
        // 20110209002 prints the old name of 0209 and not that of 0203.
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:BOLADI")),
                 (QStringList{"Eski Bilgisayar", "Bilgisayar Mühendisliği", "Elektrik Mühendisliği"}));
        QCOMPARE(w.document()->texts(QStringLiteral("RPT:BIRADI")).value(0), QStringLiteral("Mühendislik Fakültesi"));

        // A user of unit 5 sees only his unit and cannot type unit 2.
        h->ctx.kul.BIRKODU = 5;
        // A new window is needed, since the list of units depends on the user at the time it is
        // built.
        report::ReportWindow mine(h->ctx, kayyapDef());
        auto *own = find<QComboBox>(&mine, QStringLiteral("SCR:BIRKOD"));
        QCOMPARE(own->count(), 1);
        // Unit 02 exists, unlike 07 above, but it is not in this user's list and gets the same
        // warning.
        own->setEditText(QStringLiteral("02"));
        mine.accept();
        QCOMPARE(mine.outcome(), report::Outcome::None);
        // The messages of the first window are still in the list, so just the last one is
        // compared.
        QCOMPARE(h->ui.texts().last(), unitWarning());
        QString refusal;
        // The typed text is passed straight to the report, which refuses it with the same message;
        // the rule does not rest on the window's box.
        build(kayyapDef(), {{QStringLiteral("SCR:BIRKOD"), QStringLiteral("02")}, {QStringLiteral("SCR:TIP"), 1}}, report::Outcome::Refused,
              &refusal);
        QCOMPARE(refusal, unitWarning());
        own->setEditText(QStringLiteral("05"));
        // The window refused above is still usable and now builds the list with the single row of
        // unit 5.
        mine.accept();
        QCOMPARE(mine.document()->texts(QStringLiteral("RPT:OGRNO")), QStringList{"20120501001"});
    }

    // ------------------------------------------------------------ labels

    void labels_data()
    {
        // A sheet holds 2 x 8 = 16 labels, so 16 fill one exactly and 17 need a second. With 3,
        // the second row is left half empty.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("one sheet") << 16 << 1;
        QTest::newRow("the seventeenth starts a sheet") << 17 << 2;
        QTest::newRow("odd count") << 3 << 1;
    }
    void labels()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        // The serial is padded to two digits to keep the number at eleven: i = 1 gives 20120203001
        // and i = 17 gives 20120203017. The first label alone has a district, and the second has a
        // province code without a name.
        for (int i = 1; i <= count; ++i)
            placed("ogr.ORCLOSYM1", QStringLiteral("201202030%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Ad%1").arg(i),
                   QStringLiteral("0"), i == 1 ? QStringLiteral("KONAK") : QString(), i == 2 ? QStringLiteral("99") : QStringLiteral("35"));
        const report::Document doc =
            build(etiket1Def(h->ctx.settings), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:AKTYIL", 2012}}));
        QCOMPARE(doc.pageCount(), pages);
        // The page count alone would miss a dropped or repeated label.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")).size(), count);
        // Left to right, then down: the third label starts the second row in the left column.
        QList<QPointF> at;
        // Collects the corner of each number label in page and item order. Positions are relative
        // to their own page, which the comparison of the seventeenth with the first depends on.
        for (const report::Page &p : doc.pages)
            for (const report::Item &item : p.items)
                if (const auto *t = std::get_if<report::TextItem>(&item); t && t->name == u"RPT:OGRNO")
                    at << t->box.topLeft();
        // value() gives a default point where an index is missing, so too few labels make a
        // comparison fail and do not read past the end of the list.
        QCOMPARE(at.value(1).y(), at.value(0).y());
        QVERIFY(at.value(1).x() > at.value(0).x() + 4000);
        QCOMPARE(at.value(2).x(), at.value(0).x());
        QVERIFY(at.value(2).y() > at.value(0).y() + 1400);
        // Index 16 is the seventeenth label. It must stand exactly where the first one does, at
        // the start of the second sheet.
        if (count == 17)
            QCOMPARE(at.value(16), at.value(0));
        const QStringList district = doc.texts(QStringLiteral("RPT:KADR3"));
        QCOMPARE(district.value(0), QStringLiteral("KONAK/"));
        QCOMPARE(district.value(1), QString()); // no lone "/"
        // The unknown code 99 prints as an empty text that keeps its place, so the third label's
        // province is still found at index 2.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KOIL")).mid(0, 3), (QStringList{"İZMİR", "", "İZMİR"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(0), QStringLiteral("Ad1 Yılmaz"));
    }

    void nameLabelsAndTheirChecks()
    {
        // The name is long on purpose. The first placement table is used here, while labels()
        // fills the second.
        placed("ogr.ORCLOSYM", QStringLiteral("20120203001"), QStringLiteral("Abdurrahman Şeyh"), QStringLiteral("0"));
        // The year 1999 does not match the student's entry year 2012, and the label is printed all
        // the same: the year does not select the rows here.
        const report::Document doc =
            build(etiketDef(h->ctx.settings), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:AKTYIL", 1999}}));
        // The name line is cut to 14 characters: 11 for "Abdurrahman", a space and "Şe". The
        // surname no longer fits at all. Characters are counted and not bytes, as Ş takes two
        // bytes in UTF-8.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")), QStringList{"Abdurrahman Şe"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Mühendislik Fakültesi"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Bilgisayar Mühendisliği"});
        QString focus;
        // A year of 0 counts as blank even though a department is given. The hook names SCR:BOLUM
        // as the field to focus.
        QCOMPARE(etiketDef(h->ctx.settings).hooks.check(h->ctx, dept(QStringLiteral("0203 X"), {{"SCR:AKTYIL", 0}}), &focus),
                 QStringLiteral("Alanları boş geçmeyiniz..."));
        QCOMPARE(focus, QStringLiteral("SCR:BOLUM"));
    }

    // ------------------------------------------------------------ deregistration candidates

    void courseStatus_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("lines");
        // Each line is student, course and printed state. Choice 1 lists all three states, and
        // choice 2 keeps just the course with state A.
        QTest::newRow("absent, failed coursework or not taken")
            << 1 << QStringList{"20090203001 0203101 D", "20090203001 0203105 A", "20090209004 0203102 U"};
        QTest::newRow("not taken only") << 2 << QStringList{"20090203001 0203105 A"};
    }
    // Each course entered below differs from a listed one in a single respect, such as the year,
    // the term, the number of records or the state. The table of expected lines then shows which
    // condition decides.
    void courseStatus()
    {
        QFETCH(int, durum);
        QFETCH(QStringList, lines);
        // The second student is in 0209, which counts as 0203 through the equivalence code, and is
        // listed. The third is in 0204 and is not.
        const QString a = QStringLiteral("20090203001"), b = QStringLiteral("20090209004"), other = QStringLiteral("20090204001");
        student(a, QStringLiteral("Ali"));
        student(b, QStringLiteral("Veli"), QStringLiteral("D")); // frozen students too
        student(other, QStringLiteral("Başka"));
        course(a, QStringLiteral("0203101"), 2010, 2, QStringLiteral("I"), QStringLiteral("D"));
        // The second record completes the pair for 0203101: years 2010 and 2011 in term 2, both
        // with D at the end, so the course is listed with state D.
        course(a, QStringLiteral("0203101"), 2011, 2, QStringLiteral("Y"), QStringLiteral("D"));
        course(a, QStringLiteral("0203102"), 2011, 2, QStringLiteral("I"), QStringLiteral("D")); // recorded once
        course(a, QStringLiteral("0203103"), 2009, 2, QStringLiteral("I"), QStringLiteral("D")); // three years: two selected
        course(a, QStringLiteral("0203103"), 2010, 2, QStringLiteral("Y"), QStringLiteral("D"));
        course(a, QStringLiteral("0203104"), 2010, 1, QStringLiteral("I"), QStringLiteral("D")); // another term
        course(a, QStringLiteral("0203104"), 2011, 1, QStringLiteral("Y"), QStringLiteral("D"));
        // Here ILKDUR is A in both years and SONDUR is blank. The printed state is then A, which
        // makes this the one line left under choice 2.
        course(a, QStringLiteral("0203105"), 2010, 2, QStringLiteral("A"), QString());
        course(a, QStringLiteral("0203105"), 2011, 2, QStringLiteral("A"), QString());
        course(a, QStringLiteral("0203106"), 2010, 2, QStringLiteral("I"), QString());          // passed: no state
        course(a, QStringLiteral("0203106"), 2011, 2, QStringLiteral("Y"), QStringLiteral("D"));
        // The same pattern as 0203101 but with U, which is printed as the state. It also shows a
        // student with status D being listed.
        course(b, QStringLiteral("0203102"), 2010, 2, QStringLiteral("I"), QStringLiteral("U"));
        course(b, QStringLiteral("0203102"), 2011, 2, QStringLiteral("Y"), QStringLiteral("U"));
        // These records would qualify like those of 0203101, so nothing but the department keeps
        // this student out.
        course(other, QStringLiteral("0204101"), 2010, 2, QStringLiteral("I"), QStringLiteral("D"));
        course(other, QStringLiteral("0204101"), 2011, 2, QStringLiteral("Y"), QStringLiteral("D"));
        const report::Document doc = build(kaysildokDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"),
                                                                 {{"SCR:AKTYIL", 2011}, {"SCR:DONEM", 2}, {"SCR:DURUM", durum}}));
        // Joins three printed columns into one text for each line, so that a wrong pairing shows
        // up as well as a wrong value. value() gives an empty text if a column is short, and the
        // comparison then reports it.
        QStringList got;
        const QStringList no = doc.texts(QStringLiteral("RPT:OGRNO")), code = doc.texts(QStringLiteral("RPT:DERSKOD")),
                          state = doc.texts(QStringLiteral("RPT:DURUM"));
        for (int i = 0; i < no.size(); ++i)
            got << no[i] + QLatin1Char(' ') + code.value(i) + QLatin1Char(' ') + state.value(i);
        QCOMPARE(got, lines);
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("BAHAR"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:NOT")).value(0), QStringLiteral("Not : Listeler bilgi içindir."));
    }

    void missingRenewal_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QStringList>("numbers");
        // Term 1 of 2012 looks at term 1 of 2012 and term 2 of 2011; term 2 at terms 2 and 1 of 2012.
        QTest::newRow("autumn: the spring before") << 1 << QStringList{"20100203003"};
        // 20100203002 renewed in term 2 of 2011. That is the term before term 1 of 2012, so the
        // autumn list leaves the student out; for term 2 of 2012 it is too far back, and the
        // student appears.
        QTest::newRow("spring: the autumn before") << 2 << QStringList{"20100203002", "20100203003"};
    }
    // A student is listed when neither the chosen term nor the one before it holds a renewal or a
    // registration. 20100203001 renewed in both terms of 2012 and is never listed, while
    // 20100203003 has just a freeze and is listed for both choices.
    void missingRenewal()
    {
        QFETCH(int, term);
        QFETCH(QStringList, numbers);
        QCOMPARE(termBefore(2012, 1), qMakePair(2011, 2));
        // The term before term 3 is term 1 of the same year, not term 2; the step is not a plain
        // subtraction of one.
        QCOMPARE(termBefore(2012, 3), qMakePair(2012, 1));
        student(QStringLiteral("20100203001"), QStringLiteral("Yeniledi"));
        student(QStringLiteral("20100203002"), QStringLiteral("Geçen Bahar"));
        student(QStringLiteral("20100203003"), QStringLiteral("Dondurdu"), QStringLiteral("D"));
        student(QStringLiteral("20100209004"), QStringLiteral("Güz Kaydı"));
        // No operation at all is entered for this student, who would be listed in both cases if
        // the department were not checked.
        student(QStringLiteral("20100204001"), QStringLiteral("Başka"));
        operation(QStringLiteral("20100203001"), 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"));
        operation(QStringLiteral("20100203001"), 2012, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"));
        operation(QStringLiteral("20100203002"), 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"));
        // A freeze is an operation of the right term, but it does not count as a renewal.
        operation(QStringLiteral("20100203003"), 2012, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"));
        // A first registration does count: this student is missing from both expected lists,
        // although no renewal was entered.
        operation(QStringLiteral("20100209004"), 2012, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"));
        const report::Document doc =
            build(kaysil1dokDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:AKTYIL", 2012}, {"SCR:DONEM", term}}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        // This list has no course lines, unlike the one by course status.
        QVERIFY(doc.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
    }

    // ------------------------------------------------------------ registration operations

    void operations()
    {
        student(QStringLiteral("20100203001"), QStringLiteral("Ali"));
        student(QStringLiteral("20100209002"), QStringLiteral("Eski"));
        student(QStringLiteral("20100204001"), QStringLiteral("Başka"));
        // The student of the earlier curriculum is inserted first, so the order expected below
        // cannot come from the order of insertion.
        operation(QStringLiteral("20100209002"), 2012, 2, QStringLiteral("S01"), QStringLiteral("SİLDİRME"), QStringLiteral("Eski müfredat"));
        operation(QStringLiteral("20100203001"), 2012, 2, QStringLiteral("S01"), QStringLiteral("SİLDİRME"), QStringLiteral("Kendi isteği"));
        // No identity row is entered for this number. The operation matches in every other way.
        operation(QStringLiteral("20100203009"), 2012, 2, QStringLiteral("S01"), QStringLiteral("SİLDİRME"), QStringLiteral("Ayrıldı"));
        // This row and the two after it each miss one condition: the term, the department and the
        // type of operation.
        operation(QStringLiteral("20100203001"), 2012, 1, QStringLiteral("S01"), QStringLiteral("SİLDİRME"));
        operation(QStringLiteral("20100204001"), 2012, 2, QStringLiteral("S01"), QStringLiteral("SİLDİRME"));
        operation(QStringLiteral("20100203001"), 2012, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"));
        const report::Document doc =
            build(kisllstDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"),
                                     {{"SCR:AKTYIL", 2012}, {"SCR:DONEM", 2}, {"SEC:SECIM", QStringLiteral("SİLDİRME")}}));
        // The department of the earlier curriculum follows the chosen one; the student who
        // left the identity table is not printed and takes no number.
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20100203001", "20100209002"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2"}));
        // The notes stand in the printed order of the students, not the order of insertion, so
        // each has stayed with its own row.
        QCOMPARE(doc.texts(QStringLiteral("RPT:ACIKLAMA")), (QStringList{"Kendi isteği", "Eski müfredat"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:ISLTAR")).value(0), QStringLiteral("15/02/2012"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:SECIM")).value(0), QStringLiteral("SİLDİRME"));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("BAHAR"));
        // A hostile or unknown type lists nothing.
        build(kisllstDef(), dept(QStringLiteral("0203 X"), {{"SCR:AKTYIL", 2012}, {"SCR:DONEM", 2}, {"SEC:SECIM", QStringLiteral("' OR 1=1 --")}}),
              report::Outcome::Refused);
    }

    // The window starts without a term and leaves the working term alone until a term is
    // chosen and accepted.
    void operationsWindowKeepsTheWorkingTerm()
    {
        // The working term is 2, while the window must open with neither term chosen. Since the
        // two differ, a window that copied the term, or wrote a blank one back, would be noticed.
        h->ctx.scr.DONEM = 2;
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.scr.BOLUM = QStringLiteral("0203 Bilgisayar Mühendisliği");
        bool ran = false;
        // The handler plays the user for the dialog named EKRAN. Its checks would be skipped in
        // silence if the dialog never opened, so the flag is set first and verified after
        // KISLLST().
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            ran = true;
            auto *w = static_cast<report::ReportWindow *>(d);
            // The handler must return an int, and the test macros return nothing, so the checks
            // sit in a void lambda as in build().
            [&] {
                QVERIFY(!find<QRadioButton>(d, QStringLiteral("SCR:DONEM:1"))->isChecked());
                QVERIFY(!find<QRadioButton>(d, QStringLiteral("SCR:DONEM:2"))->isChecked());
                QCOMPARE(find<QComboBox>(d, QStringLiteral("SEC:SECIM"))->currentText(), QStringLiteral("YENİLEME"));
                // Accepting without a term is allowed: the list is built, and the working term
                // stays 2.
                w->accept();
                QCOMPARE(w->outcome(), report::Outcome::Built);
                QCOMPARE(h->ctx.scr.DONEM, 2);
                QVERIFY(click(d, QStringLiteral("SCR:DONEM:1")));
                // Now that a term has been clicked, the second acceptance writes it to the
                // context, and 2 becomes 1.
                w->accept();
                QCOMPARE(h->ctx.scr.DONEM, 1);
            }();
            return int(QDialog::Rejected);
        };
        KISLLST(h->ctx);
        QVERIFY(ran);
    }

    // The registration browse hands its year and department to the list.
    void operationsFromTheBrowse()
    {
        // The procedure is registered by name before the browse is opened. The YAZDIR button of
        // the browse is expected to lead to it, and so to the EKRAN dialog handled below.
        procedures().add(QStringLiteral("KISLLST"), QStringLiteral("Kayıt İşlemleri Listesi"),
                         [](Context &c, const QVariantList &) { KISLLST(c); });
        // The context starts with another year and no department, so 2011 and 0204 can reach the
        // list's window from nowhere but the browse.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.BOLUM.clear();
        QString year, bolum;
        h->ui.handlers[QStringLiteral("KISLEMIZLE")] = [&](QDialog *d) {
            find<QSpinBox>(d, QStringLiteral("SCR:AKTYIL"))->setValue(2011);
            auto *depts = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            // findText() gives -1 when no entry starts with 0204, which leaves the box without a
            // choice; the check on the department at the end would then fail.
            depts->setCurrentIndex(depts->findText(QStringLiteral("0204"), Qt::MatchStartsWith));
            click(d, QStringLiteral("YAZDIR"));
            return int(QDialog::Accepted);
        };
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            // The texts are copied out while the dialog exists and compared once kislem() has
            // returned. The year is a line edit in this window, though it is a spin box in the
            // browse.
            year = find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text();
            bolum = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"))->currentText();
            return int(QDialog::Rejected);
        };
        students::kislem(h->ctx);
        QCOMPARE(year, QStringLiteral("2011"));
        QVERIFY2(bolum.startsWith(QStringLiteral("0204 ")), qPrintable(bolum));
    }

    // ------------------------------------------------------------ course-form handovers

    void courseForms()
    {
        // 20110203002 gets a form below but no identity row here, which makes the gap in the
        // numbering.
        student(QStringLiteral("20110203001"), QStringLiteral("Ali"));
        student(QStringLiteral("20110203003"), QStringLiteral("Cem"));
        student(QStringLiteral("20110209001"), QStringLiteral("Eski"));
        form(QStringLiteral("20110203001"), 2012, 2);
        form(QStringLiteral("20110203002"), 2012, 2); // no identity row: its number is used up
        form(QStringLiteral("20110203003"), 2012, 2);
        form(QStringLiteral("20110203001"), 2012, 1);
        form(QStringLiteral("20110209001"), 2012, 2); // an equivalent department is not listed
        const report::Document doc =
            build(daflstDef(), dept(QStringLiteral("0203 Bilgisayar Mühendisliği"), {{"SCR:AKTYIL", 2012}, {"SCR:DONEM", 2}}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{"20110203001", "20110203003"}));
        // The number is counted before the identity is looked up, so the student without one
        // leaves a gap: 1, then 3. operations() expects the opposite, with such a student taking
        // no number.
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "3"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")).value(0), QStringLiteral("BAHAR"));
        QCOMPARE(doc.paper, report::Paper::continuousForm());
    }

    // A user of a unit choosing another unit's department gets the warning and the list closes.
    void courseFormsUnitWarning()
    {
        // Ties the user to unit 5, whose department is 0501. No forms are entered in this test, so
        // the first acceptance also shows that a list without rows still counts as Built.
        h->ctx.kul.BIRKODU = 5;
        h->ctx.scr.DONEM = 2;
        h->ctx.scr.AKTYIL = 2012;
        bool closed = false;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            [&] {
                QCOMPARE(h->ctx.scr.DONEM, 1); // the window starts on the autumn term
                // The window has to be visible first. Otherwise isVisible() would be false at the
                // end whether or not the warning had closed it.
                w->show();
                w->accept();
                QCOMPARE(w->outcome(), report::Outcome::Built);
                // A department of another unit, carried over or typed.
                auto *depts = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
                // The box of a unit 5 user does not offer 0203, so the entry is added by hand and
                // then selected as the last one.
                depts->addItem(QStringLiteral("0203 Bilgisayar Mühendisliği"), QStringLiteral("0203 Bilgisayar Mühendisliği"));
                depts->setCurrentIndex(depts->count() - 1);
                w->accept();
                // Lets pending events run before visibility is read, in case the closing is queued
                // and not done inside accept().
                QCoreApplication::processEvents();
                closed = !w->isVisible();
            }();
            return int(QDialog::Rejected);
        };
        DAFLST(h->ctx);
        // Exactly one message: the first acceptance, with the user's own department, raised none.
        QCOMPARE(h->ui.texts(), QStringList{unitWarning()});
        QVERIFY(closed);
        QString refusal;
        // The report refuses the same department without the window, with the same text that the
        // window showed.
        build(daflstDef(), dept(QStringLiteral("0203 X"), {{"SCR:AKTYIL", 2012}, {"SCR:DONEM", 2}}), report::Outcome::Refused, &refusal);
        QCOMPARE(refusal, unitWarning());
    }
};

// Supplies the application object that the report windows and browses need. The moc file follows
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestKayitList)
#include "test_kayitlist.moc"
