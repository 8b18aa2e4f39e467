// The intake road on the demo university: its placement rows and web rows hang together,
// its placement file is imported and numbered after the students already there, its web
// rows are transferred and found in the identity list, and its placement photos are
// named by identity numbers of the file and of the placed students.

#include "demo/intake.h"
#include "demo/newdatabase.h"
#include "identitynumber.h"
#include "students/kayit1.h"
#include "students/kimlik.h"
#include "students/ogrkay.h"
#include "testkit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;

class TestIntakeDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QTemporaryDir files, photos;
    int photosWritten = 0;

    long long count(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        const db::Status st = h->db->scalar(sql, binds, &v);
        return st.ok() ? v.toLongLong() : -1;
    }
    void login(int unit)
    {
        h->ctx.kul.USERNAME = h->ctx.kul.GIRISADI = QStringLiteral("OPERATOR");
        h->ctx.kul.STATU = QStringLiteral("00");
        h->ctx.kul.BIRKODU = unit;
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.settings.placementFileFolder = files.path();
        h->ctx.settings.placementPhotoFolder = photos.path();
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, nullptr);
        QVERIFY2(st.ok(), qPrintable(st.text));
        bool ok = false;
        photosWritten = demo::writeDemoIntakeFiles(*h->db, files.path(), photos.path(), &ok);
        QVERIFY(ok);
    }

    void rowsHangTogether()
    {
        for (const char *t : {"ogr.ORCLOSYM", "ogr.ORCLOSYM1"})
            for (int year : {2011, 2012})
                QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYYIL = ?").arg(QLatin1String(t)), {year}) > 0, t);
        // Every placement number is the row's own number, and no number stands in both tables.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ORCLOSYM o JOIN ogr.ORCLOSYM1 p ON p.OGRNUM = o.OGRNUM")), 0LL);
        db::Cursor cur = h->db->query(QStringLiteral("SELECT OGRNUM, KAYYIL, BIRKOD, BOLKOD, SIRNUM, TCKIMLIKNO FROM ogr.ORCLOSYM"));
        int seen = 0;
        while (cur.next().ok()) {
            const StudentNumber n{cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt(), cur.value(4).toInt()};
            QCOMPARE(cur.value(0).toString().trimmed(), n.text());
            const QString tc = cur.value(5).toString().trimmed();
            if (!tc.isEmpty())
                QCOMPARE(identityNumberOf(tc.left(9).toLongLong()), tc);
            ++seen;
        }
        QVERIFY(seen > 0);
        // Web rows: confirmed and unconfirmed, a preparatory-class wish, the extra quota and
        // a special-talent entrant.
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM w JOIN ogr.KAYITKONTROL k ON k.OGRNO = w.OGRNUM")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM w WHERE NOT EXISTS (SELECT 1 FROM ogr.KAYITKONTROL k WHERE k.OGRNO = w.OGRNUM)")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM WHERE HAZIRLIK = 'E'")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM1")) > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM w JOIN ogr.BOLUM1 b ON b.BIRKOD = w.BIRKOD AND b.BOLKOD = w.BOLKOD"
                                      " WHERE b.PUANTUR = '5'")), 1LL);
        // Web rows are of placed students without an identity row yet.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBKIM w JOIN ogr.KIMLIK1 k ON k.KAYYIL = w.KAYYIL AND k.BIRKOD = w.BIRKOD"
                                      " AND k.BOLKOD = w.BOLKOD AND k.SIRNUM = w.SIRNUM")), 0LL);
    }

    void importsTheDemoFile()
    {
        login(0);
        PlacementImport in;
        in.fileName = QString::fromLatin1(demo::DemoPlacementFile);
        in.scoreType = QStringLiteral("YER");
        in.year = QStringLiteral("2012");
        QVariant before;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MAX(SIRNUM) FROM ogr.ORCLOSYM WHERE KAYYIL = 2012 AND BIRKOD = 8 AND BOLKOD = 1"), {}, &before).ok());
        const PlacementOutcome o = importPlacementFile(h->ctx, in);
        QCOMPARE(o.message, QStringLiteral("tamam\n\n12 satır okundu: 11 öğrenci numaralandı, 1 öğrencinin program kodu seçilen programlarda değil."));
        QCOMPARE(o.read, 12);
        QCOMPARE(o.numbered, 11); // one was placed in another university's programme
        // The two of 8/01 have equal scores, one written with its point and one without.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ORCLOSYM WHERE KAYYIL = 2012 AND BIRKOD = 8 AND BOLKOD = 1 AND SIRNUM > ?"),
                       {before.toInt()}), 2LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ORCLOSYM WHERE KAYYIL = 2012 AND BIRKOD = 8 AND BOLKOD = 1 AND SIRNUM = ? AND KADI = 'FURKAN'"),
                       {before.toInt() + 1}), 1LL);
        QCOMPARE(importPlacementFile(h->ctx, in).alreadyNumbered, 11);
        // Every student of the file has a placement photo named by the identity number.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT TCKIMLIKNO FROM ogr.ORCLOSYM WHERE KAYYIL = 2012 AND NOT EXISTS"
                                                     " (SELECT 1 FROM ogr.KIMLIK1 k WHERE k.KAYYIL = ORCLOSYM.KAYYIL AND k.BIRKOD = ORCLOSYM.BIRKOD"
                                                     " AND k.BOLKOD = ORCLOSYM.BOLKOD AND k.SIRNUM = ORCLOSYM.SIRNUM)"));
        int placed = 0;
        while (cur.next().ok()) {
            QVERIFY(QFile::exists(QDir(photos.path()).filePath(cur.value(0).toString().trimmed() + QStringLiteral(".JPG"))));
            ++placed;
        }
        QCOMPARE(placed, 18); // seven placed before, eleven from the file
        QCOMPARE(photosWritten, 19); // and the one of another university's programme
    }

    void transfersTheWebRows()
    {
        login(8);
        QList<WebStudent> shown;
        const WebTransferOutcome o = transferWebRows(h->ctx, WebTransfer{1, 2, QString()}, [&](const WebStudent &s) { shown << s; });
        QCOMPARE(o.transferred, 2);
        QVERIFY(o.notTransferred.isEmpty());
        // Found in the identity list by number.
        SearchInput in;
        in.kind = SearchKind::Number;
        in.number = shown.first().OGRNUM;
        QVector<QueEntry> list;
        searchStudents(h->ctx, in, &list);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().OGRADI, shown.first().OGRADI);
        // The extra quota, and the special-talent entrant never.
        QCOMPARE(transferWebRows(h->ctx, WebTransfer{2, 2, QString()}).transferred, 2);
        login(0);
        const WebTransferOutcome talent = transferWebRows(h->ctx, WebTransfer{1, 1, QStringLiteral("20120906001")});
        QCOMPARE(talent.transferred, 0);
        QCOMPARE(talent.notTransferred.size(), 1);
    }
};

QTEST_MAIN(TestIntakeDemo)
#include "test_intake_demo.moc"
