// Names in Turkish order on both engines: the program's ORDER BY text with the Turkish
// collation, and the blacklist's list window filled from it.

#include "db/collation.h"
#include "engine/listform.h"
#include "students/karaliste.h"
#include "testkit.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {
// Surnames as stored (capitals), in the order the office expects.
const QStringList expected = {
    QStringLiteral("CAN"), QStringLiteral("ÇAKIR"), QStringLiteral("ĞÜN"), QStringLiteral("IŞIK"),
    QStringLiteral("İLHAN"), QStringLiteral("OK"), QStringLiteral("ÖZ"), QStringLiteral("SEZER"),
    QStringLiteral("ŞEN"), QStringLiteral("UZUN"), QStringLiteral("ÜNAL"),
};
} // namespace

// Each test starts from a new harness whose blacklist table init() fills with eleven surnames in
// shuffled order, all with the same first name. The rows are then read back by three routes: a
// hand-written ORDER BY, the SQL the list engine builds from the blacklist's spec, and the list
// window itself. The surnames inserted by init() and those in the expected list must stay the same
// set, because two of the tests compare whole lists.
class TestTurkishOrder : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The day goes into a January 1990 birth date, so it must lie between 1 and 31. A failed
    // insert marks the test as failed but returns only from this helper; the caller runs on.
    void addPerson(const QString &last, const QString &first, int day)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KARALISTE1")));
        r.set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRADI"), first).set(QStringLiteral("DOGTAR"), QDate(1990, 1, day));
        QVERIFY2(h->db->insert(r).ok(), qPrintable(last));
    }
    // Gives one string per row: the first column, then a blank and the second column if there is
    // one; further columns are ignored.
    QStringList read(const QString &sql, const QVariantList &binds = {})
    {
        QStringList out;
        db::Cursor cur = h->db->query(sql, binds);
        while (cur.next().ok())
            out << cur.value(0).toString().trimmed() + (cur.columnCount() > 1 ? QLatin1Char(' ') + cur.value(1).toString().trimmed() : QString());
        // The loop also ends on a failure, so the error text is added as an entry and shows up in
        // the comparison instead of a merely shorter list.
        if (cur.status().code != db::NoMoreRows)
            out << QStringLiteral("error: ") + cur.status().text;
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = h->ctx.kul.GIRISADI = QStringLiteral("KAYIT1");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Inserted in an order that is neither the Turkish nor the byte order.
        const QStringList shuffled = {QStringLiteral("ÜNAL"), QStringLiteral("OK"), QStringLiteral("ŞEN"), QStringLiteral("CAN"),
                                      QStringLiteral("İLHAN"), QStringLiteral("ĞÜN"), QStringLiteral("UZUN"), QStringLiteral("ÇAKIR"),
                                      QStringLiteral("SEZER"), QStringLiteral("IŞIK"), QStringLiteral("ÖZ")};
        int day = 0;
        for (const QString &s : shuffled)
            addPerson(s, QStringLiteral("ALİ"), ++day);
    }
    void cleanup() { h.reset(); }

    void surnamesInTurkishOrder()
    {
        QCOMPARE(read(QStringLiteral("SELECT OGRSOY FROM ogr.KARALISTE1 ORDER BY ") + db::turkishOrder(QStringLiteral("OGRSOY"))), expected);
        // Descending as well.
        QStringList reversed = expected;
        // Plain reversal is enough because no surname occurs twice, so no ties are left open.
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(read(QStringLiteral("SELECT OGRSOY FROM ogr.KARALISTE1 ORDER BY ") + db::turkishOrder(QStringLiteral("OGRSOY")) + QStringLiteral(" DESC")),
                 reversed);
    }

    // The second key sorts by the Turkish alphabet too: I before İ, S before Ş.
    void firstNamesBreakTies()
    {
        // İPEK goes in before IRMAK and ŞULE before SUNA, so insertion order cannot pass for the
        // expected one.
        addPerson(QStringLiteral("OK"), QStringLiteral("İPEK"), 20);
        addPerson(QStringLiteral("OK"), QStringLiteral("IRMAK"), 21);
        addPerson(QStringLiteral("OK"), QStringLiteral("ŞULE"), 22);
        addPerson(QStringLiteral("OK"), QStringLiteral("SUNA"), 23);
        const engine::ListQuery q = engine::listQuery(h->ctx, students::karalstSpec());
        // Only the column list is narrowed, to fit read(); the query's own ordering and binds
        // stay. This relies on the text containing "SELECT *" exactly, otherwise nothing is
        // replaced.
        const QString sql = QString(q.sql).replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT OGRSOY, OGRADI"));
        const QStringList got = read(sql, q.binds);
        // Filtering keeps the order and leaves five rows, the four above and OK ALİ from init().
        const QStringList oks = got.filter(QRegularExpression(QStringLiteral("^OK ")));
        QCOMPARE(oks, (QStringList{QStringLiteral("OK ALİ"), QStringLiteral("OK IRMAK"), QStringLiteral("OK İPEK"), QStringLiteral("OK SUNA"),
                                   QStringLiteral("OK ŞULE")}));
    }

    // The blacklist window shows its rows in the order its query gives them.
    void listWindowInTurkishOrder()
    {
        QStringList shown;
        // Must be registered before runList() opens the window. If it never ran, the list would
        // stay empty and the comparison would fail.
        h->ui.handlers[QStringLiteral("KARALSTIZLE")] = [&](QDialog *list) {
            QAbstractItemModel *m = find<QTableView>(list, QStringLiteral("KARALSTLISTE"))->model();
            for (int i = 0; i < m->rowCount(); ++i)
                shown << m->index(i, 0).data().toString().trimmed();
            click(list, QStringLiteral("CIKIS"));
            return 1;
        };
        engine::runList(h->ctx, students::karalstSpec());
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestTurkishOrder)
#include "test_turkish_order.moc"
