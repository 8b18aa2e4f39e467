// A list kept in a file: what goes in comes back exactly, in order, whether read one entry,
// a slice across pages or through a view's model; a model reads only the pages of the rows
// asked for; a page that cannot be read back is told.

#include "engine/spooledlist.h"

#include <QTest>

using namespace ogris;
using namespace ogris::engine;

namespace {

struct Entry {
    qint64 n = 0;
    QString text;
    Decimal value;
    bool operator==(const Entry &) const = default;
};

int entriesRead = 0; // entries read back from the file
qint64 unreadable = -1; // the entry whose reading fails, as a damaged file would

QDataStream &operator<<(QDataStream &s, const Entry &e) { return s << e.n << e.text << e.value; }
QDataStream &operator>>(QDataStream &s, Entry &e)
{
    ++entriesRead;
    s >> e.n >> e.text >> e.value;
    if (e.n == unreadable)
        s.setStatus(QDataStream::ReadCorruptData);
    return s;
}

// Entry i of the tests: texts of every kind (empty, Turkish, long) and decimals of several places.
Entry entry(qsizetype i)
{
    static const QString texts[] = {QString(), QStringLiteral("ĞÜŞİÖÇ ğüşıöç"), QString(300, QLatin1Char('x')), QStringLiteral("CC")};
    return {i, texts[i % 4] + QString::number(i), Decimal::fromUnits(-i * 7, int(i % 3))};
}

} // namespace

class TestSpooledList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whole pages in the file and a part page in memory: every entry back as it went in,
    // one by one and in slices that cross pages and reach into the part page.
    void roundTrip()
    {
        using List = SpooledList<Entry>;
        const qsizetype n = 3 * List::PageEntries + 17;
        List list;
        for (qsizetype i = 0; i < n; ++i)
            list.append(entry(i));
        QCOMPARE(list.size(), n);
        QVERIFY(list.error().isEmpty());
        for (qsizetype i = 0; i < n; ++i)
            QCOMPARE(list.at(i), entry(i));
        for (const qsizetype from : {qsizetype(0), List::PageEntries - 5, n - 20}) {
            const QVector<Entry> part = list.mid(from, List::PageEntries + 10);
            QCOMPARE(part.size(), std::min(n - from, List::PageEntries + 10));
            for (qsizetype k = 0; k < part.size(); ++k)
                QCOMPARE(part.at(k), entry(from + k));
        }
        QVERIFY(list.mid(n, 5).isEmpty());
        list.clear();
        QCOMPARE(list.size(), 0);
        list.append(entry(1));
        QCOMPARE(list.at(0), entry(1));
    }

    // A view's model shows every row from the file, reads a page only when a row of it is
    // asked for, keeps the few pages it read last, and follows a list filled anew.
    void modelReadsPagesOnDemand()
    {
        using List = SpooledList<Entry>;
        const qsizetype pages = List::CachedPages + 4;
        List list;
        for (qsizetype i = 0; i < pages * List::PageEntries; ++i)
            list.append(entry(i));
        SpooledModel<Entry> model({{QStringLiteral("Sıra"), [](const Entry &e) { return e.n; }},
                                   {QStringLiteral("Metin"), [](const Entry &e) { return e.text; }},
                                   {QStringLiteral("Değer"), [](const Entry &e) { return e.value.toString(2); }}},
                                  nullptr);
        QCOMPARE(model.rowCount(), 0);
        entriesRead = 0;
        model.setList(&list);
        QCOMPARE(model.rowCount(), int(list.size()));
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Metin"));
        QCOMPARE(entriesRead, 0);

        const int row = int(2 * List::PageEntries + 3);
        QCOMPARE(model.index(row, 1).data().toString(), entry(row).text);
        QCOMPARE(model.index(row, 2).data().toString(), entry(row).value.toString(2));
        QCOMPARE(entriesRead, int(List::PageEntries)); // that page only, once
        QCOMPARE(model.index(row + 1, 0).data().toLongLong(), qint64(row + 1));
        QCOMPARE(entriesRead, int(List::PageEntries));

        // Each page in turn: every one read once, the first read again after the others
        // pushed it out.
        entriesRead = 0;
        for (qsizetype p = 0; p < pages; ++p)
            QCOMPARE(model.index(int(p * List::PageEntries), 0).data().toLongLong(), qint64(p * List::PageEntries));
        QCOMPARE(entriesRead, int((pages - 1) * List::PageEntries)); // page 2 was still kept
        entriesRead = 0;
        QCOMPARE(model.index(0, 0).data().toLongLong(), qint64(0));
        QCOMPARE(entriesRead, int(List::PageEntries));

        list.clear();
        list.append(entry(5));
        model.setList(&list);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data().toString(), entry(5).text);
    }

    // A page that cannot be read back whole is told, never answered as entries of another
    // place: the entries asked for come back empty and the list says it failed.
    void unreadablePageIsTold()
    {
        using List = SpooledList<Entry>;
        List list;
        for (qsizetype i = 0; i < 2 * List::PageEntries; ++i)
            list.append(entry(i));
        unreadable = List::PageEntries + 7;
        QCOMPARE(list.at(3), entry(3));
        QVERIFY(!list.failed());
        QCOMPARE(list.at(List::PageEntries), Entry{});
        QVERIFY(list.failed());
        QCOMPARE(list.mid(0, 2 * List::PageEntries).size(), List::PageEntries);
        unreadable = -1;
        list.clear();
        QVERIFY(!list.failed());
    }
};

QTEST_MAIN(TestSpooledList)
#include "test_spooledlist.moc"
