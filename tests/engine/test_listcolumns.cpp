// Columns of a list fitted to what they show: each column as wide as its heading and its
// widest cell need, as the view's own fitting would make it, up to about sixty characters;
// a window's own fit after a refill is not made a second time, a later refill is fitted.
// A number column of a list shows the places it declares, else those of its column's type.

#include "db/decimal.h"
#include "db/record.h"
#include "db/schema.h"
#include "engine/listform.h"
#include "engine/listwidgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::engine;

// A model refilled in one reset, as the program's list models are.
struct Refilled : QStandardItemModel {
    using QStandardItemModel::QStandardItemModel;
    void refill()
    {
        beginResetModel();
        endResetModel();
    }
};

class TestListColumns : public QObject {
    Q_OBJECT

    static void fill(QStandardItemModel *m, const QList<QVariantList> &rows)
    {
        m->removeRows(0, m->rowCount());
        for (const QVariantList &r : rows) {
            QList<QStandardItem *> items;
            for (const QVariant &v : r) {
                auto *i = new QStandardItem;
                i->setData(v, Qt::DisplayRole);
                items << i;
            }
            m->appendRow(items);
        }
    }

private Q_SLOTS:
    void columnsNeedWhatTheViewWouldGive_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<int>("hiddenRow");
        const QString longest = QStringLiteral("Öğrenci İşleri Daire Başkanlığı");
        QTest::newRow("widest text last") << QList<QVariantList>{{QStringLiteral("a"), 1}, {QStringLiteral("bb"), 22}, {longest, 333}} << -1;
        QTest::newRow("widest text first") << QList<QVariantList>{{longest, 3.25}, {QStringLiteral("ccc"), 12345.5}} << -1;
        QTest::newRow("heading wider than cells") << QList<QVariantList>{{QStringLiteral("x"), 1}} << -1;
        QTest::newRow("hidden row left out") << QList<QVariantList>{{QStringLiteral("a"), 1}, {longest, 987654321}, {QStringLiteral("bb"), 2}} << 1;
        QTest::newRow("no rows") << QList<QVariantList>{} << -1;
    }
    void columnsNeedWhatTheViewWouldGive()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(int, hiddenRow);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Uzun Bir Başlık")});
        QTableView *ours = listView(nullptr, QStringLiteral("L1"), &model);
        QTableView *theirs = listView(nullptr, QStringLiteral("L2"), &model);
        fill(&model, rows);
        if (hiddenRow >= 0) {
            ours->setRowHidden(hiddenRow, true);
            theirs->setRowHidden(hiddenRow, true);
        }
        fitColumns(ours);
        for (int c = 0; c < 2; ++c) {
            theirs->resizeColumnToContents(c);
            QCOMPARE(ours->columnWidth(c), theirs->columnWidth(c));
        }
        delete ours;
        delete theirs;
    }

    // A decimal as the database hands it back (350.5, not 350.50) is shown with its places.
    void decimalsShowTheirPlaces_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("places"); // declared by the list column, -1 none
        QTest::addColumn<bool>("blankWhenZero");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        auto dec = [](const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); };
        QTest::newRow("fee amount, one place read") << "ogr.KATKI1" << "MIKTAR" << -1 << false << dec("350.5") << "350.50";
        QTest::newRow("fee amount, whole") << "ogr.KATKI1" << "KPARA" << -1 << false << dec("900") << "900.00";
        QTest::newRow("payment") << "ogr.WEBBANK" << "MIKTAR" << -1 << false << dec("321.6") << "321.60";
        QTest::newRow("one-place column") << "ogr.AYRNOTCIZ" << "YUZLUK" << -1 << false << dec("50") << "50.0";
        QTest::newRow("whole-number decimal column") << "ogr.KATKI1" << "AKTYIL" << -1 << false << dec("2011") << "2011";
        QTest::newRow("blank when zero: zero") << "ogr.AYRNOTCIZ" << "DORTLUK" << -1 << true << dec("0") << "";
        QTest::newRow("blank when zero: a value") << "ogr.AYRNOTCIZ" << "DORTLUK" << -1 << true << dec("3.5") << "3.50";
        QTest::newRow("declared more places") << "ogr.KATKI1" << "MIKTAR" << 3 << false << dec("25.3") << "25.300";
        QTest::newRow("declared fewer places, rounded") << "ogr.KATKI1" << "MIKTAR" << 1 << false << dec("25.25") << "25.3";
        // Joined by the list's query (no column of the table): as the engine hands it.
        QTest::newRow("joined, SQLite's floating number") << "" << "PUAN" << 3 << false << QVariant(82.45) << "82.450";
        QTest::newRow("joined, PostgreSQL's text") << "" << "PUAN" << 3 << false << QVariant(QStringLiteral("82.45")) << "82.450";
        QTest::newRow("joined, no places declared") << "" << "PUAN" << -1 << false << QVariant(82.45) << "82.45";
        QTest::newRow("joined, empty") << "" << "PUAN" << 3 << false << QVariant() << "";
    }
    void decimalsShowTheirPlaces()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, places);
        QFETCH(bool, blankWhenZero);
        QFETCH(QVariant, value);
        ListColumn lc{column, 0, 0, QStringLiteral("Sütun")};
        lc.places = places;
        lc.blankWhenZero = blankWhenZero;
        if (table.isEmpty()) {
            // The queue of a window's own query: the value read by the column's name.
            ListQueue queue(nullptr, {lc});
            queue.setEntries({{value}});
            QTEST(queue.text(0, 0), "shown");
            return;
        }
        const db::TableDef *def = db::Schema::builtin()->table(table);
        QVERIFY(def && def->column(column));
        ListQueue queue(def, {lc});
        db::Record row(def);
        row.set(column, value);
        queue.append(row);
        QTEST(queue.text(0, 0), "shown");
        QTEST(queue.data(queue.index(0, 0), Qt::DisplayRole).toString(), "shown");
    }

    void veryLongTextIsCut()
    {
        QStandardItemModel model(0, 1);
        QTableView *view = listView(nullptr, QStringLiteral("L"), &model);
        fill(&model, {{QString(300, QLatin1Char('W'))}});
        fitColumns(view);
        QVERIFY(view->columnWidth(0) <= view->fontMetrics().averageCharWidth() * 60 + 16);
        QVERIFY(view->columnWidth(0) > view->fontMetrics().averageCharWidth() * 30);
        delete view;
    }

    void ownFitIsNotRepeatedAndALaterRefillIsFitted()
    {
        Refilled model(0, 2); // the last column stretches; the first is looked at
        QTableView *view = listView(nullptr, QStringLiteral("L"), &model);
        QApplication::processEvents();
        fill(&model, {{QStringLiteral("kısa"), 1}});
        QApplication::processEvents();
        model.refill();
        fitColumns(view);
        view->setColumnWidth(0, 300); // what the window set after its fit stays (a fit would narrow it)
        QApplication::processEvents();
        QCOMPARE(view->columnWidth(0), 300);
        model.refill(); // fitted anew, narrower than what was set
        QApplication::processEvents();
        QVERIFY(view->columnWidth(0) < 300);
        QVERIFY(view->columnWidth(0) >= view->fontMetrics().horizontalAdvance(QStringLiteral("kısa")));
        delete view;
    }
};

QTEST_MAIN(TestListColumns)
#include "test_listcolumns.moc"
