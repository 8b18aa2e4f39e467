// The evaluation list of a summer: the success mark, the course term, the rows read (own
// students, guests, one student, the minor programme), the target rules with a fixed target,
// "+"/"X", the letters by entry year, the improvement filter, the unit checks, and hostile
// and generated web rows.

#include "summerfixture.h"
#include "grading/yazokulu.h"
#include "mutations.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using namespace summertest;
using gradetest::d;

namespace {

const SummerEntry *find(const QList<SummerEntry> &l, const QString &ogrno, const QString &course)
{
    for (const SummerEntry &e : l)
        if (e.OGR_NUM == ogrno && CourseCode{e.DBIRKOD, e.DBOLKOD, e.DKOD}.text() == course)
            return &e;
    return nullptr;
}

QString describe(const SummerEntry *e)
{
    if (!e)
        return QStringLiteral("missing");
    return QStringLiteral("%1|%2|%3-%4").arg(e->ST, e->DERKOD).arg(e->YIL).arg(e->DONEM);
}

SummerSearch summer2011() { return SummerSearch{2011, 2, {}, false, false, {}}; }

} // namespace

class TestYazokulu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void successMark_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<int>("mark");
        QTest::newRow("48.5 rounds up") << QVariant(45) << QVariant(50) << 49;
        QTest::newRow("first 0") << QVariant(0) << QVariant(80) << 56;
        QTest::newRow("first absent") << QVariant(-1) << QVariant(80) << 56;
        QTest::newRow("first missing") << QVariant() << QVariant(80) << 56;
        QTest::newRow("second absent") << QVariant(50) << QVariant(-1) << 15;
        QTest::newRow("half of a first alone") << QVariant(15) << QVariant(-1) << 5; // 4.5
        QTest::newRow("both absent") << QVariant(-1) << QVariant(-2) << 0;
        QTest::newRow("fractions") << QVariant(QStringLiteral("72.5")) << QVariant(QStringLiteral("60.5")) << 64; // 21.75 + 42.35
    }
    void successMark()
    {
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(int, mark);
        const auto opt = [](const QVariant &v) -> std::optional<Decimal> {
            if (!v.isValid())
                return std::nullopt;
            return Decimal::fromString(v.toString());
        };
        QCOMPARE(summerMark(opt(first), opt(second)), Decimal(mark));
    }

    void courseTermByParity()
    {
        QCOMPARE(summerCourseTerm(101), 1);
        QCOMPARE(summerCourseTerm(102), 2);
        QCOMPARE(summerCourseTerm(310), 2);
    }

    // Which web rows are listed and with what: own rows with a second exam, NULL and blank
    // DISUNIVER alike, registered students only, names, locks and course names.
    // The list is kept in a file page by page: every field of every entry comes back as it
    // was, past the first pages as well.
    void entriesKeptWhole()
    {
        const auto all = [](const SummerEntry &e) {
            return QStringList{e.ST, QString::number(e.STIL1), QString::number(e.NUM), e.OGR_NUM, e.AD_SOY, e.VIZE, e.FINAL,
                               e.BAS_NOT.toString(2), e.NOT4, e.HARF_NOT, QString::number(e.YIL), QString::number(e.DONEM),
                               QString::number(e.DBIRKOD), QString::number(e.DBOLKOD), QString::number(e.DKOD), e.DERSAD, e.KILIT,
                               e.DERKOD, QString::number(e.FLG)}
                .join(QLatin1Char('|'));
        };
        QList<SummerEntry> made;
        for (int i = 0; i < 3 * int(SummerEntries::PageEntries) + 7; ++i) {
            SummerEntry e;
            e.ST = i % 3 == 0 ? QStringLiteral("+") : i % 3 == 1 ? QStringLiteral("X") : QString();
            e.STIL1 = i % 5;
            e.NUM = i + 1;
            e.OGR_NUM = QStringLiteral("2006%1").arg(i, 7, 10, QLatin1Char('0'));
            e.AD_SOY = i % 2 ? QStringLiteral("Şükrü Çağlayan %1").arg(i) : QString();
            e.VIZE = QString::number(i % 101);
            e.FINAL = i % 7 ? QStringLiteral("%1.5").arg(i % 100) : QString();
            e.BAS_NOT = Decimal::fromString(QStringLiteral("%1.25").arg(i % 100));
            e.NOT4 = QStringLiteral("2.50");
            e.HARF_NOT = QStringLiteral("2.50 (CB)");
            e.YIL = 2000 + i % 12;
            e.DONEM = i % 3;
            e.DBIRKOD = i % 99;
            e.DBOLKOD = i % 98;
            e.DKOD = i % 999;
            e.DERSAD = QStringLiteral("Ders %1").arg(i);
            e.KILIT = i % 4 ? QStringLiteral("00") : QStringLiteral("99");
            e.DERKOD = i % 9 ? QStringLiteral("0502%1").arg(i % 1000, 3, 10, QLatin1Char('0')) : QStringLiteral("y");
            e.FLG = i % 2;
            made << e;
        }
        const std::unique_ptr<SummerEntries> kept = spooled(made);
        QVERIFY2(kept->error().isEmpty(), qPrintable(kept->error()));
        const QList<SummerEntry> back = listOf(*kept);
        QVERIFY(!kept->failed());
        QCOMPARE(back.size(), made.size());
        for (qsizetype i = 0; i < made.size(); ++i)
            QCOMPARE(all(back.at(i)), all(made.at(i)));
    }

    void readsOwnRows()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        f.offer(QStringLiteral("0502101"), 2011, 1, "3");
        web(f, A, QStringLiteral("0502101"), 2011, 45, 50);
        web(f, A, QStringLiteral("0502103"), 2011, 45, std::nullopt);          // no second exam
        web(f, B, QStringLiteral("0502101"), 2011, 0, 80, QStringLiteral(" "));  // blank: own student
        web(f, S, QStringLiteral("0502101"), 2011, 70, 70);                     // deregistered
        web(f, O, QStringLiteral("0701101"), 2010, 70, 70);                     // another summer
        web(f, QStringLiteral("X1"), QStringLiteral("0502101"), 2011, 70, 70, QStringLiteral("E")); // a guest
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QVERIFY(l.status.ok());
        QCOMPARE(ls.size(), 2);
        const SummerEntry &a = ls.at(0);
        QCOMPARE(a.OGR_NUM, B); // ordered by number
        QCOMPARE(ls.at(1).OGR_NUM, A);
        const SummerEntry *e = find(ls, A, QStringLiteral("0502101"));
        QCOMPARE(e->BAS_NOT, Decimal(49));
        QCOMPARE(e->VIZE, QStringLiteral("45"));
        QCOMPARE(e->FINAL, QStringLiteral("50"));
        QCOMPARE(e->AD_SOY, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(e->KILIT, QStringLiteral("00"));
        QCOMPARE(e->DERSAD, QStringLiteral("Ders 0502101")); // 101: term 1
        QCOMPARE(e->FLG, 1);
        QCOMPARE(find(ls, B, QStringLiteral("0502101"))->BAS_NOT, Decimal(56));
    }

    // A web row that cannot be evaluated as it stands is refused by name, never bent: a
    // final mark above 100 is not graded, a course number with a fraction is not taken as
    // another course, a number with letters is not dropped unsaid. A student not registered
    // is passed over by name; the answer counts every row read.
    void hostileRowsRefused_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QVariant>("dkod");
        QTest::addColumn<QVariant>("final");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("refused");
        QTest::newRow("final 150") << A << QVariant(101.0) << QVariant(150.0)
                                   << A + QStringLiteral(" numaralı öğrencinin yaz okulu kaydı (5-2-101), SINAVII: \"150\" 100'den büyük olamaz") << true;
        QTest::newRow("final 100.001") << A << QVariant(101.0) << QVariant(100.001)
                                       << A + QStringLiteral(" numaralı öğrencinin yaz okulu kaydı (5-2-101), SINAVII: \"100.001\" en çok 2 ondalık hane alır") << true;
        QTest::newRow("course 100.5") << A << QVariant(100.5) << QVariant(70.0)
                                      << A + QStringLiteral(" numaralı öğrencinin yaz okulu kaydı (5-2-100.5), DKOD: \"100.5\" tam sayı değil") << true;
        QTest::newRow("course 1000") << A << QVariant(1000.0) << QVariant(70.0)
                                     << A + QStringLiteral(" numaralı öğrencinin yaz okulu kaydı (5-2-1000), DKOD: \"1000\" 0 ile 999 arasında olmalı") << true;
        QTest::newRow("letters in the number") << QStringLiteral("2009O502001") << QVariant(101.0) << QVariant(70.0)
                                               << QStringLiteral("2009O502001 numaralı öğrencinin yaz okulu kaydı (5-2-101), OGRNO: \"2009O502001\" 11 rakam olmalı") << true;
        QTest::newRow("no number") << QString() << QVariant(101.0) << QVariant(70.0)
                                   << QStringLiteral(" numaralı öğrencinin yaz okulu kaydı (5-2-101), OGRNO: boş, 11 rakam olmalı") << true;
        QTest::newRow("not registered") << S << QVariant(101.0) << QVariant(70.0)
                                        << S + QStringLiteral(" numaralı öğrenci kayıtlı değil (durumu \"S\"): 0502101 listeye alınmadı") << false;
    }
    void hostileRowsRefused()
    {
        QFETCH(QString, ogrno);
        QFETCH(QVariant, dkod);
        QFETCH(QVariant, final);
        QFETCH(QString, line);
        QFETCH(bool, refused);
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        web(f, B, QStringLiteral("0502101"), 2011, 60, 60);
        f.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, SINAVI, SINAVII) "
                              "VALUES (?, 5, 2, 0, ?, 2011, 3, 40, ?)"),
               {ogrno, dkod, final});
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QVERIFY(l.status.ok());
        QCOMPARE(ls.size(), 1);
        QCOMPARE(ls.at(0).OGR_NUM, B);
        QCOMPARE(refused ? l.account.refused() : l.account.passedOver(), QStringList{line});
        QCOMPARE(l.account.readCount(), 2);
        QCOMPARE(l.account.writtenCount(), 1);
        QVERIFY(l.account.balanced());
    }

    // A few hundred generated web rows, each a good row of its own student with one value
    // changed (seeded: a failing case names its seed and case), listed by one run: a row
    // that must be refused is named by its number, course and changed column and is not
    // listed; one that must pass is listed with its number, course and marks as the web
    // gave them; the answer counts every row.
    void generatedRows()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        const db::TableDef *web = h.db->table(QStringLiteral("ogr.yazwebders"));
        using testkit::Field;
        const auto carried = [&](const char *name) { return web->column(QString::fromLatin1(name)); };
        const QList<Field> fields = {
            Field::number(QStringLiteral("OGRNO"), carried("OGRNO")),
            Field::whole(QStringLiteral("DBIRKOD"), 0, 99, carried("DBIRKOD")).required(),
            Field::whole(QStringLiteral("DBOLKOD"), 0, 99, carried("DBOLKOD")).required(),
            Field::whole(QStringLiteral("DKOD"), 0, 999, carried("DKOD")).required(),
            // A mark: up to 100 with two places; a negative one stands for an exam not taken.
            Field::fixed(QStringLiteral("SINAVI"), 5, 2, carried("SINAVI")).atMost(100).negativeMust(testkit::Must::Either),
            // A row without a second mark is no result of the summer: not read.
            Field::fixed(QStringLiteral("SINAVII"), 5, 2, carried("SINAVII")).atMost(100).negativeMust(testkit::Must::Either).withoutEmpty()};
        testkit::Mutations gen(72013, fields, h.db->engine() == db::Engine::SQLite);
        QList<testkit::Mutant> rows;
        const auto numberOf = [](const testkit::Mutant &m) { return QStringLiteral("20060502%1").arg(m.index + 1, 3, 10, QLatin1Char('0')); };
        {
            db::Transaction tx(*h.db);
            QVERIFY(tx.begin().ok());
            for (int i = 0; i < 300; ++i) {
                const QString no = QStringLiteral("20060502%1").arg(i + 1, 3, 10, QLatin1Char('0'));
                if (no != A)
                    f.student(no, QStringLiteral("1"));
                const testkit::Mutant m = gen.next({{QStringLiteral("OGRNO"), no}, {QStringLiteral("DBIRKOD"), 5.0}, {QStringLiteral("DBOLKOD"), 2.0},
                                                    {QStringLiteral("DKOD"), 101.0}, {QStringLiteral("SINAVI"), 45.5}, {QStringLiteral("SINAVII"), 72.25}});
                db::Record r(web);
                r.set(QStringLiteral("DALTKOD"), 0).set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 3);
                for (auto it = m.values.cbegin(); it != m.values.cend(); ++it)
                    r.set(it.key(), it.value());
                f.add(r);
                rows << m;
            }
            QVERIFY2(f.ok(), qPrintable(f.errors()));
            QVERIFY(tx.commit().ok());
        }

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QVERIFY(l.status.ok());
        QHash<QString, const SummerEntry *> listed;
        for (const SummerEntry &e : ls) {
            QVERIFY2(!listed.contains(e.OGR_NUM), qPrintable(e.OGR_NUM + QStringLiteral(" listed twice")));
            listed.insert(e.OGR_NUM, &e);
        }
        const auto named = [](const testkit::Mutant &m) {
            const QVariantMap &v = m.values;
            return QStringLiteral("%1 numaralı öğrencinin yaz okulu kaydı (%2-%3-%4), %5:")
                .arg(intake::shown(rtrim(v.value(QStringLiteral("OGRNO")).toString())), intake::shown(v.value(QStringLiteral("DBIRKOD"))),
                     intake::shown(v.value(QStringLiteral("DBOLKOD"))), intake::shown(v.value(QStringLiteral("DKOD"))), m.field);
        };
        const auto stored = [&](const testkit::Mutant &m) -> std::optional<QString> {
            const SummerEntry *e = listed.value(numberOf(m), listed.value(rtrim(m.values.value(QStringLiteral("OGRNO")).toString())));
            if (!e)
                return std::nullopt;
            if (m.field == u"OGRNO")
                return e->OGR_NUM;
            if (m.field == u"SINAVI")
                return e->VIZE;
            if (m.field == u"SINAVII")
                return e->FINAL;
            return QString::number(m.field == u"DBIRKOD" ? e->DBIRKOD : m.field == u"DBOLKOD" ? e->DBOLKOD : e->DKOD);
        };
        const QStringList faults = testkit::judge(rows, l.account.refused(), named, stored);
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults:\n") + faults.mid(0, 20).join(QLatin1Char('\n'))));
        QCOMPARE(l.account.readCount(), int(rows.size()));
        QVERIFY2(l.account.balanced(), qPrintable(l.account.counts()));
        QCOMPARE(l.account.passedOverCount(), 0);
        QCOMPARE(l.account.writtenCount(), int(ls.size()));
    }

    // The four target rules, "+" and "X" with the year and term of the last attempt, and a
    // fixed target replacing every one.
    void targets()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        f.row(A, QStringLiteral("0502102"), 2010, 2, "2.00", QStringLiteral("CC"));
        f.row(A, QStringLiteral("0502102"), 2012, 1, "2.00", QStringLiteral("CC")); // after the summer: not counted
        f.row(A, QStringLiteral("0502105"), 2009, 1, "1.00", QStringLiteral("DD"));
        f.row(A, QStringLiteral("0701111"), 2010, 1, "1.00", QStringLiteral("DD"));
        f.row(A, QStringLiteral("0502113"), 2010, 1, "1.00", QStringLiteral("DD"), QStringLiteral("A")); // status A: no attempt
        f.equivalence(QStringLiteral("0502105"), QStringLiteral("0701103"));
        f.equivalence(QStringLiteral("0502199"), QStringLiteral("0701103"), 2010, 1); // a later number: not the first
        f.row(A, QStringLiteral("0502199"), 2010, 1, "1.00", QStringLiteral("DD"));
        for (const char *course : {"0502101", "0502102", "0701103", "0701107", "0503104", "0001109", "0701111", "0502113"})
            web(f, A, QString::fromLatin1(course), 2011, 95, 95);
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QCOMPARE(describe(find(ls, A, QStringLiteral("0502101"))), QStringLiteral("+|0502101|0-0"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0502102"))), QStringLiteral("X|0502102|2010-2"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0701103"))), QStringLiteral("X|0502105|2009-1"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0701107"))), QStringLiteral("+|y|0-0"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0503104"))), QStringLiteral("+|0503104|0-0"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0001109"))), QStringLiteral("+|0001109|0-0"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0701111"))), QStringLiteral("X|0701111|2010-1"));
        QCOMPARE(describe(find(ls, A, QStringLiteral("0502113"))), QStringLiteral("+|0502113|0-0"));
        QCOMPARE(find(ls, A, QStringLiteral("0502101"))->STIL1, 4);
        QVERIFY(!find(ls, A, QStringLiteral("0701107"))->hasTarget());

        SummerSearch fixed = summer2011();
        fixed.target = QStringLiteral("0502102");
        const SummerList g = findSummerEntries(h.ctx, fixed);
        const QList<SummerEntry> gs = listOf(*g.entries);
        QCOMPARE(gs.size(), 8);
        for (const SummerEntry &e : gs)
            QCOMPARE(describe(&e), QStringLiteral("X|0502102|2010-2"));

        QCOMPARE(entriesWithoutCourseRow(*l.entries)->size(), 5);
    }

    // The equivalences that name the course a foreign course replaces cannot be read: the
    // list is not made (no "y" for every such course), and the failure is shown once.
    void failedEquivalenceReadMakesNoList()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        f.equivalence(QStringLiteral("0502105"), QStringLiteral("0701103"));
        web(f, A, QStringLiteral("0701103"), 2011, 95, 95);
        web(f, A, QStringLiteral("0502101"), 2011, 95, 95);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        ExpectedFaults columnGone; // the failure this test provokes
        QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.ESDEGER1 RENAME COLUMN EDKOD TO EDKOX")).ok());

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QVERIFY(!l.status.ok());
        QVERIFY(ls.isEmpty());
        QCOMPARE(h.ui.shown.size(), 1);
    }

    // Letters by entry year, and the filter that drops a result worse than the grade held.
    void lettersAndImprovement()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        gradetest::Marks m72;
        m72.basnot = 72;
        gradetest::Marks m65;
        m65.basnot = 65;
        f.row(B, QStringLiteral("0502121"), 2010, 1, "3.50", QStringLiteral("BA"));
        f.row(B, QStringLiteral("0502123"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m72);
        f.row(B, QStringLiteral("0502125"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m72);
        f.row(B, QStringLiteral("0502127"), 2010, 1, "1.00", QStringLiteral("DD"));
        f.row(B, QStringLiteral("0502129"), 2010, 1, "0.00", QString());
        f.row(A, QStringLiteral("0502131"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m65);
        web(f, A, QStringLiteral("0502101"), 2011, 65, 65);
        web(f, B, QStringLiteral("0502101"), 2011, 65, 65);
        web(f, B, QStringLiteral("0502121"), 2011, 70, 70); // CC after BA: dropped
        web(f, B, QStringLiteral("0502123"), 2011, 70, 70); // CC 70 against CC 72: dropped
        web(f, B, QStringLiteral("0502125"), 2011, 72, 72); // CC 72 against CC 72: kept
        web(f, B, QStringLiteral("0502127"), 2011, 70, 70); // CC after DD: kept
        web(f, B, QStringLiteral("0502129"), 2011, 40, 40); // no letter held: kept
        web(f, A, QStringLiteral("0502131"), 2011, 60, 60); // DC 1.50 against CC 2.00: L "DC" after "CC": dropped
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        const SummerList l = findSummerEntries(h.ctx, summer2011());
        const QList<SummerEntry> ls = listOf(*l.entries);
        QCOMPARE(find(ls, A, QStringLiteral("0502101"))->HARF_NOT, QStringLiteral("1.50 (DC)"));
        QCOMPARE(find(ls, A, QStringLiteral("0502101"))->NOT4, QStringLiteral("1.50"));
        QCOMPARE(find(ls, B, QStringLiteral("0502101"))->HARF_NOT, QStringLiteral("2.00 (CC)"));
        QVERIFY(!find(ls, B, QStringLiteral("0502121")));
        QVERIFY(!find(ls, B, QStringLiteral("0502123")));
        QVERIFY(find(ls, B, QStringLiteral("0502125")));
        QVERIFY(find(ls, B, QStringLiteral("0502127")));
        QVERIFY(find(ls, B, QStringLiteral("0502129")));
        QVERIFY(!find(ls, A, QStringLiteral("0502131")));
    }

    // One student, a user's unit, the minor programme and guests.
    void searchesAndUnits()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("MEMUR"), 7);
        Fixture f(*h.db);
        university(f);
        f.row(A, QStringLiteral("0502101"), 2010, 1, "1.00", QStringLiteral("DD"), QStringLiteral("I"), {}, QStringLiteral("ogr.YANDAL1"));
        web(f, A, QStringLiteral("0502101"), 2011, 65, 65);
        web(f, B, QStringLiteral("0502101"), 2011, 65, 65);
        web(f, O, QStringLiteral("0701101"), 2011, 65, 65);
        web(f, QStringLiteral("99887766"), QStringLiteral("0502101"), 2011, 65, 65, QStringLiteral("E"));
        web(f, QStringLiteral("1' OR '1'='1"), QStringLiteral("0502103"), 2011, 90, 90, QStringLiteral("E"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        SummerSearch s = summer2011();
        s.ogrno = A;
        SummerList l = findSummerEntries(h.ctx, s);
        QList<SummerEntry> ls = listOf(*l.entries);
        QCOMPARE(l.message, QStringLiteral("Bu öğrenciye erişemezsiniz..."));
        QVERIFY(ls.isEmpty());
        l = findSummerEntries(h.ctx, summer2011());
        ls = listOf(*l.entries);
        QCOMPARE(ls.size(), 1);
        QCOMPARE(ls.at(0).OGR_NUM, O);
        QCOMPARE(ls.at(0).KILIT, QStringLiteral("12"));

        login(h, QStringLiteral("Q"), 0);
        s.minor = true;
        l = findSummerEntries(h.ctx, s);
        ls = listOf(*l.entries);
        QCOMPARE(ls.size(), 1);
        QCOMPARE(describe(&ls.at(0)), QStringLiteral("X|0502101|2010-1"));
        s.ogrno.clear();
        l = findSummerEntries(h.ctx, s); // minor mode over the whole summer reads the minor rows too
        ls = listOf(*l.entries);
        QCOMPARE(describe(find(ls, A, QStringLiteral("0502101"))), QStringLiteral("X|0502101|2010-1"));
        QCOMPARE(describe(find(ls, B, QStringLiteral("0502101"))), QStringLiteral("+|0502101|0-0"));

        s = summer2011();
        s.guests = true;
        l = findSummerEntries(h.ctx, s);
        ls = listOf(*l.entries);
        QVERIFY(l.guests);
        QCOMPARE(ls.size(), 2);
        const SummerEntry *g = find(ls, QStringLiteral("99887766"), QStringLiteral("0502101"));
        QVERIFY(g);
        QCOMPARE(g->HARF_NOT, QStringLiteral("1.50 (DC)")); // the newer scale, whatever the number
        QVERIFY(g->ST.isEmpty() && g->DERKOD.isEmpty() && g->KILIT.isEmpty() && g->AD_SOY.isEmpty());
        s.ogrno = QStringLiteral("1' OR '1'='1");
        l = findSummerEntries(h.ctx, s);
        ls = listOf(*l.entries);
        QCOMPARE(ls.size(), 1); // the number is a bound text
        QCOMPARE(ls.at(0).DKOD, 103);
        s.ogrno = QStringLiteral("00000000");
        QVERIFY(findSummerEntries(h.ctx, s).entries->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestYazokulu)
#include "test_yazokulu.moc"
