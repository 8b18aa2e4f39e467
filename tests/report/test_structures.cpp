// A document of several report structures: the preview keeps the pages as produced, a
// print or PDF sends them structure by structure in the declared order, each structure's
// pages in the order produced; a page range still applies.

#include "report/builder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::report;

namespace {

// Pages alternating between a back page (DOKUM5) and a front page (DOKUM).
Document alternating()
{
    Builder b(Paper::folio(QPageLayout::Landscape));
    b.setStructureOrder({QStringLiteral("DOKUM"), QStringLiteral("DOKUM4"), QStringLiteral("DOKUM2"), QStringLiteral("DOKUM5")});
    for (int i = 1; i <= 2; ++i) {
        b.setStructure(QStringLiteral("DOKUM"));
        Band front(500);
        front.newPageBefore();
        front.text(1000, 100, QStringLiteral("ON%1").arg(i)).font(Font(QStringLiteral("Bookman Old Style"), 12));
        b.print(front);
        b.setStructure(QStringLiteral("DOKUM5"));
        Band back(500);
        back.newPageBefore();
        back.text(1000, 100, QStringLiteral("ARKA%1").arg(i)).font(Font(QStringLiteral("Bookman Old Style"), 12));
        b.print(back);
    }
    return b.finish();
}

} // namespace

class TestStructures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewAsProducedPrintByStructure()
    {
        const Document doc = alternating();
        QCOMPARE(doc.texts(), (QStringList{"ON1", "ARKA1", "ON2", "ARKA2"}));
        QCOMPARE(doc.printedPages(), (QList<int>{0, 2, 1, 3}));
        Document ranged = doc;
        ranged.printFirst = 2;
        ranged.printLast = 3;
        QCOMPARE(ranged.printedPages(), (QList<int>{2, 1}));
    }

    // The PDF's pages in the order sent, read back from the file.
    void pdfOrder()
    {
        const Document doc = alternating();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
        QString error;
        QVERIFY2(doc.writePdf(pdf, &error), qPrintable(error));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList words = QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QCOMPARE(words, (QStringList{"ON1", "ON2", "ARKA1", "ARKA2"}));
    }

    // Folio landscape is 13 × 8½ in (the page size keeps tenths of a millimetre).
    void folio()
    {
        const QSizeF s = Paper::folio(QPageLayout::Landscape).sizeThou();
        QVERIFY2(qAbs(s.width() - 13000) < 20 && qAbs(s.height() - 8500) < 20, qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
    }
};

QTEST_MAIN(TestStructures)
#include "test_structures.moc"
