// The fee rows of the demo university: long-time students and special codes meet the rows
// of the fee rule beyond the normal length in the working year, newly registered students
// have payments.

#include "demo/feedemo.h"
#include "demo/newdatabase.h"
#include "students/harcakt.h"
#include "students/fees.h"
#include "testkit.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::students;

class TestFeeDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoRows()
    {
        testkit::Harness h(false);
        OGRIS_REQUIRE_DB(h);
        const db::Status st = demo::createDatabase(*h.db, demo::Contents::Demo, nullptr);
        QVERIFY2(st.ok(), qPrintable(st.text));
        fees::Tables t;
        QVERIFY(fees::loadTables(h.ctx, 2012, &t).ok());
        QList<fees::StudentFee> all;
        QVERIFY(fees::currentFees(h.ctx, t, -1, &all).ok());
        QHash<int, fees::StudentFee> extra;
        int withFee = 0;
        for (const fees::StudentFee &s : all) {
            if (s.fee)
                ++withFee;
            extra.insert(s.no.KAYYIL * 1000 + s.no.SIRNUM, s);
        }
        QVERIFY(withFee > 100);
                // The copies are of the medical faculty (six years): in 2012 the limit year is 2006.
        QVERIFY(extra.value(2006901).fee && extra.value(2005905).fee && extra.value(2007903).fee && extra.value(2004907).fee);
        const int unit = extra.value(2006901).no.BIRKOD;
        QCOMPARE(t.sure.value(unit), 6);
        const fees::FeeRow term1 = t.term1.value(unit), term2 = t.term2.value(unit);
        const Decimal two(2), oneAndHalf = Decimal::fromUnits(15, 1);
        QCOMPARE(extra.value(2006901).fee->amount, term2.kpara + oneAndHalf * term2.miktar);              // limit, autumn renewal
        QCOMPARE(extra.value(2005905).fee->amount, two * term2.miktar + term2.kpara);                     // a year beyond
        QCOMPARE(extra.value(2007903).fee->amount, term1.kpara + term1.miktar + term2.kpara + term2.miktar); // within, no renewal
        QCOMPARE(extra.value(2004907).fee->amount, Decimal());                                           // special code 4
        QVariant payments;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBBANK"), {}, &payments).ok());
        QVERIFY(payments.toInt() > 0);

        // The sample collection file made from these rows reads back through the import.
        QTemporaryDir bank;
        bool ok = false;
        const int lines = demo::writeDemoCollectionFile(*h.db, bank.path(), &ok);
        QVERIFY(ok);
        QVERIFY(lines > payments.toInt());
        const QString path = QDir(bank.path()).filePath(QStringLiteral("tahsilat.txt"));
        const textfile::ReadResult read = textfile::readLines(path);
        QVERIFY(read.ok);
        QCOMPARE(int(read.lines.size()), lines);
        for (const textfile::Line &l : read.lines)
            QCOMPARE(l.length(), 45);
        const harcakt::Parsed parsed = harcakt::parse(read.lines);
        QVERIFY2(parsed.faults.isEmpty(), qPrintable(parsed.faults.join(QLatin1Char('\n'))));
        h.ctx.kul.USERNAME = h.ctx.kul.GIRISADI = QStringLiteral("MEMUR");
        const harcakt::Result r = harcakt::import(h.ctx, path, 2012, 1);
        QVERIFY2(r.ok(), qPrintable(r.refusal + r.status.text));
        QCOMPARE(r.lines, lines);
        QVERIFY(r.added + r.updated > 0);
    }
};

QTEST_MAIN(TestFeeDemo)
#include "test_feedemo.moc"
