// Renaming placement photos: a file counts when its first 11 characters are digits,
// whatever its length and extension; the latest entry year of several rows; a taken name
// is never overwritten; a second run renames nothing; a missing folder gets its message;
// the window shows the last number and, for the extra quota, the picture.

#include "students/cfotkay.h"
#include "testkit.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;

class TestCfotkay : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    std::unique_ptr<QTemporaryDir> dir;

    void placed(const QString &table, int kayyil, int birkod, int bolkod, int sirnum, const QString &tc)
    {
        db::Record r(h->db->table(table));
        r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
            .set(QStringLiteral("SIRNUM"), sirnum).set(QStringLiteral("TCKIMLIKNO"), tc);
        QVERIFY2(h->db->insert(r).ok(), qPrintable(table));
    }
    void file(const QString &name, const QByteArray &content = {})
    {
        if (content.isEmpty()) {
            QImage img(30, 40, QImage::Format_RGB32);
            img.fill(Qt::darkCyan);
            QVERIFY(img.save(dir->filePath(name), "JPG"));
            return;
        }
        QFile f(dir->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStringList files() const { return QDir(dir->path()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        dir = std::make_unique<QTemporaryDir>();
        const QString osym = QStringLiteral("ogr.ORCLOSYM");
        placed(osym, 2005, 10, 4, 12, QStringLiteral("12345678901"));
        placed(osym, 2010, 2, 3, 7, QStringLiteral("22222222222"));
        placed(osym, 2011, 2, 3, 1, QStringLiteral("22222222222")); // placed again a year later
        placed(osym, 2011, 2, 3, 2, QStringLiteral("33333333333"));
        placed(osym, 2011, 2, 3, 3, QStringLiteral("44444444444"));
    }
    void cleanup()
    {
        h.reset();
        dir.reset();
    }

    void placementPhotos()
    {
        file(QStringLiteral("12345678901.jpg"));
        file(QStringLiteral("22222222222 vesikalık.jpeg"));              // long name
        file(QStringLiteral("33333333333.JPG"));                         // its number's name is taken
        file(QStringLiteral("20110203002.jpg"), "already there");
        file(QStringLiteral("99999999999.jpg"));                         // no row
        file(QStringLiteral("4444444444x.jpg"));                         // not 11 digits
        file(QStringLiteral("44444444444' OR '1'='1.jpg"));              // the rest of the name is never SQL
        file(QStringLiteral("notes.txt"), "x");
        const QString before = QDir::currentPath();
        const PhotoRenaming r = renamePhotos(h->ctx, dir->path(), QStringLiteral("ogr.ORCLOSYM"));
        QVERIFY(r.status.ok());
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(r.renamed, 3);
        QCOMPARE(r.refused, 1);
        QCOMPARE(r.unmatched, 4);
        QCOMPARE(files(), (QStringList{"20051004012.JPG", "20110203001.JPG", "20110203002.jpg", "20110203003.JPG",
                                       "33333333333.JPG", "4444444444x.jpg", "99999999999.jpg", "notes.txt"}));
        QFile kept(dir->filePath(QStringLiteral("20110203002.jpg")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("already there"));
        QCOMPARE(renamingMessage(r),
                 QStringLiteral("Adı Değiştirilen Resim Sayısı : 3\nEşleşmeyen Dosya Sayısı : 4\nAdı Değiştirilemeyen Resim Sayısı : 1"));

        // A second run finds no row for the names that are student numbers now.
        const PhotoRenaming again = renamePhotos(h->ctx, dir->path(), QStringLiteral("ogr.ORCLOSYM"));
        QCOMPARE(again.renamed, 0);
        QCOMPARE(again.refused, 1); // the taken name is still taken
        QCOMPARE(again.unmatched, 7);
    }

    void missingFolder()
    {
        const QString gone = dir->filePath(QStringLiteral("yok"));
        QVERIFY(!renamePhotos(h->ctx, gone, QStringLiteral("ogr.ORCLOSYM")).folderFound);
        h->ctx.settings.placementPhotoFolder = gone;
        h->ui.handlers[QStringLiteral("ALBIZLE")] = [](QDialog *w) {
            click(w, QStringLiteral("DEGIS"));
            click(w, QStringLiteral("CIKIS"));
            return 1;
        };
        CFOTKAY(h->ctx);
        QCOMPARE(h->ui.texts(), QStringList{textfile::missingFolderMessage(gone)});
    }

    // The extra quota: matched against the identity rows; the usual 15-character name is
    // handled; the window shows the number and the picture under its new name.
    void extraQuotaWindow()
    {
        placed(QStringLiteral("ogr.KIMLIK1"), 2011, 5, 1, 40, QStringLiteral("55555555555"));
        file(QStringLiteral("55555555555.jpg"));
        h->ctx.settings.extraPhotoFolder = dir->path();
        QStringList number;
        bool picture = false;
        h->ui.handlers[QStringLiteral("ALBIZLE")] = [&](QDialog *w) {
            click(w, QStringLiteral("DEGIS1"));
            for (const char *n : {"SCR:KAYYIL", "SCR:BIRKOD", "SCR:BOLKOD", "SCR:SIRNUM"})
                number << find<QLineEdit>(w, QString::fromLatin1(n))->text();
            picture = !find<QLabel>(w, QStringLiteral("RESIM"))->pixmap().isNull();
            click(w, QStringLiteral("CIKIS"));
            return 1;
        };
        CFOTKAY(h->ctx);
        QCOMPARE(number, (QStringList{"2011", "05", "01", "040"}));
        QVERIFY(picture);
        QCOMPARE(files(), QStringList{"20110501040.JPG"});
        QCOMPARE(h->ui.texts().value(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Adı Değiştirilen Resim Sayısı : 1"));
    }
};

QTEST_MAIN(TestCfotkay)
#include "test_cfotkay.moc"
