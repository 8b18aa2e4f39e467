// Columns of a list fitted to what they show: each column as wide as its heading and its
// widest cell need, as the view's own fitting would make it, up to about sixty characters;
// a window's own fit after a refill is not made a second time, a later refill is fitted.

#include "engine/listwidgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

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
