// Payments of newly placed students: the form fills the name from either placement table,
// refuses a duplicate and another unit's number; the list of a unit user shows his
// unit's payments; the report lists the chosen unit's payers, of one or every year.

#include "numbering.h"
#include "fees_fixture.h"
#include "students/payments.h"

#include <QLineEdit>
#include <QTableView>

using namespace ogris;
using namespace ogris::testkit;

namespace {

bool addPlacement(db::Database &db, const QString &table, const QString &no, const QString &tc, const QString &first,
                  const QString &last)
{
    const auto n = StudentNumber::parse(no);
    return feetest::add(db, table,
                        {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                         {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("TCKIMLIKNO"), tc}, {QStringLiteral("KADI"), first},
                         {QStringLiteral("KSOY"), last}})
        .ok();
}

bool addPayment(db::Database &db, const QString &no, const QString &first, const QString &amount)
{
    return feetest::add(db, QStringLiteral("ogr.WEBBANK"),
                        {{QStringLiteral("OGRNO"), no}, {QStringLiteral("OGRADI"), first}, {QStringLiteral("OGRSOY"), QStringLiteral("X")},
                         {QStringLiteral("MIKTAR"), feetest::dec(amount)}})
        .ok();
}

// Types a number into the form and leaves the entry (Enter would save the form).
void typeNumber(QDialog *f, const QString &no)
{
    retype(f, QStringLiteral("SCR:OGRNO"), no);
    Q_EMIT find<QLineEdit>(f, QStringLiteral("SCR:OGRNO"))->editingFinished();
}

} // namespace

class TestPayments : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    db::Record empty() { return db::Record(h->db->table(QStringLiteral("ogr.WEBBANK"))); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(feetest::build(*h->db));
        h->ctx.kul.USERNAME = QStringLiteral("MALI");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.kul.BIRKODU = 0;
        h->ctx.scr.AKTYIL = 2011;
        QVERIFY(addPlacement(*h->db, QStringLiteral("ogr.ORCLOSYM1"), QStringLiteral("20110401001"), QStringLiteral("11111111110"),
                             QStringLiteral("ŞEVVAL NUR GÜLŞEN"), QStringLiteral("KARAOSMANOĞLUGİLLER")));
    }
    void cleanup() { h.reset(); }

    // A number found only in the second placement table fills the names (cut to 14 and
    // 16) and the identity number; saving it again is refused as a duplicate.
    void addFromSecondPlacementTable()
    {
        QString first, last, tc;
        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *f) {
            typeNumber(f, QStringLiteral("20110401001"));
            first = find<QLineEdit>(f, QStringLiteral("SCR:OGRADI"))->text();
            last = find<QLineEdit>(f, QStringLiteral("SCR:OGRSOY"))->text();
            tc = find<QLineEdit>(f, QStringLiteral("SCR:TCKIMLIKNO"))->text();
            retype(f, QStringLiteral("SCR:MIKTAR"), QStringLiteral("150.75"));
            click(f, QStringLiteral("BKABUL"));
            return f->result();
        };
        QVERIFY(engine::runForm(h->ctx, students::ykatgirSpec(), engine::Mode::Add, empty()));
        QCOMPARE(first, QStringLiteral("ŞEVVAL NUR GÜL"));
        QCOMPARE(last, QStringLiteral("KARAOSMANOĞLUGİL"));
        QCOMPARE(tc, QStringLiteral("11111111110"));
        db::Record r = empty();
        r.set(QStringLiteral("OGRNO"), QStringLiteral("20110401001"));
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.decimal(QStringLiteral("MIKTAR")).toString(2), QStringLiteral("150.75"));

        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *f) {
            typeNumber(f, QStringLiteral("20110401001"));
            retype(f, QStringLiteral("SCR:MIKTAR"), QStringLiteral("1"));
            click(f, QStringLiteral("BKABUL"));
            click(f, QStringLiteral("BIPTAL"));
            return f->result();
        };
        QVERIFY(!engine::runForm(h->ctx, students::ykatgirSpec(), engine::Mode::Add, empty()));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Bu kayıt girilmiş !!!")});
    }

    // An unknown number leaves the entries as they are; a unit user cannot save another
    // unit's number.
    void unknownNumberAndUnitRule()
    {
        h->ctx.kul.BIRKODU = 10;
        h->ui.handlers[QStringLiteral("BANKEKRAN")] = [&](QDialog *f) {
            typeNumber(f, QStringLiteral("20110499001"));
            typeNumber(f, QStringLiteral("20110401001"));
            retype(f, QStringLiteral("SCR:MIKTAR"), QStringLiteral("1"));
            click(f, QStringLiteral("BKABUL"));
            return f->result();
        };
        QVERIFY(!engine::runForm(h->ctx, students::ykatgirSpec(), engine::Mode::Add, empty()));
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("Bu numaralı öğrenci bulunamadı"), QStringLiteral("Birim Koduna Dikkat Ediniz")}));
    }

    // "LİSTELE": everything for unit 0, the unit's payments (by the department's
    // equivalence code) for a unit user, the amounts with their two places; no "Sil".
    void listByUnit()
    {
        QVERIFY(addPayment(*h->db, QStringLiteral("20110401001"), QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(addPayment(*h->db, QStringLiteral("20111001001"), QStringLiteral("B"), QStringLiteral("2.5")));
        QVERIFY(addPayment(*h->db, QStringLiteral("20101002001"), QStringLiteral("C"), QStringLiteral("321.6")));
        QList<int> counts;
        QList<QStringList> amounts;
        bool deleteShown = true;
        auto handler = [&](QDialog *d) {
            counts << find<QTableView>(d, QStringLiteral("BANKLISTE"))->model()->rowCount();
            click(d, QStringLiteral("LISTE"));
            const QAbstractItemModel *m = find<QTableView>(d, QStringLiteral("BANKLISTE"))->model();
            counts << m->rowCount();
            QStringList shown;
            for (int r = 0; r < m->rowCount(); ++r)
                shown << m->index(r, 4).data().toString();
            amounts << shown;
            deleteShown = find(d, QStringLiteral("SIL"))->isVisible();
            return 0;
        };
        h->ui.handlers[QStringLiteral("PARAMIZLE")] = handler;
        engine::runList(h->ctx, students::ykatgirSpec());
        h->ctx.kul.BIRKODU = 10;
        engine::runList(h->ctx, students::ykatgirSpec());
        QCOMPARE(counts, (QList<int>{0, 3, 0, 2}));
        QCOMPARE(amounts, (QList<QStringList>{{"321.60", "1.00", "2.50"}, {"321.60", "2.50"}}));
        QVERIFY(!deleteShown);
    }

    // The report: the chosen unit's payers of the year, or of every year with year 0,
    // never another unit's; a missing department shows the lookup's placeholder.
    void report()
    {
        QVERIFY(addPayment(*h->db, QStringLiteral("20111001001"), QStringLiteral("B"), QStringLiteral("2")));
        QVERIFY(addPayment(*h->db, QStringLiteral("20101002001"), QStringLiteral("C"), QStringLiteral("3")));
        QVERIFY(addPayment(*h->db, QStringLiteral("20111009001"), QStringLiteral("D"), QStringLiteral("3")));
        QVERIFY(addPayment(*h->db, QStringLiteral("20110401001"), QStringLiteral("A"), QStringLiteral("1")));
        auto run = [&](int year) {
            return report::buildReport(h->ctx, students::kayparaDef(),
                                       {{QStringLiteral("SCR:BIRKOD"), 10}, {QStringLiteral("SCR:AKTYIL"), year}});
        };
        const report::Document y2011 = run(2011);
        QCOMPARE(y2011.texts(QStringLiteral("RPT:OGRNO")), (QStringList{QStringLiteral("20111001001"), QStringLiteral("20111009001")}));
        QCOMPARE(y2011.texts(QStringLiteral("RPT:BOLADI")), (QStringList{QStringLiteral("Makine Mühendisliği"), QStringLiteral("????")}));
        QCOMPARE(y2011.texts(QStringLiteral("RPT:BIRADI")).value(0), QStringLiteral("Mühendislik Fakültesi"));
        QCOMPARE(printedNumbers(y2011), oneTo(2));
        QCOMPARE(h->ctx.printRange.I, 2);
        const report::Document all = run(0);
        QCOMPARE(all.texts(QStringLiteral("RPT:OGRNO")).size(), 3);
        QCOMPARE(printedNumbers(all), oneTo(3));
        QCOMPARE(h->ctx.printRange.I, 3);
    }
};

QTEST_MAIN(TestPayments)
#include "test_payments.moc"
