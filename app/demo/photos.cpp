/*
 * Draws initials pictures for the demo's students, stores them as JPEG files, and adds the rows
 * the printed documents need. writeDemoPhotos reads the students from the database, joins year,
 * unit, department and sequence into the 11-digit number, and uses that number both as the file
 * name and, through its last six digits, as the seed for demoPhoto. It stops at the first file or
 * folder that fails and still answers the count written so far. writeDocumentDemo works apart from
 * the photos and goes on to writeIdentityListDemo once its own row is in.
 */
#include "demo/photos.h"

#include "db/privatefiles.h"
#include "demo/demobuild.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

namespace ogris::demo {

QImage demoPhoto(const QString &initials, unsigned seed)
{
    QImage img(300, 370, QImage::Format_RGB32);
    // Hues run from 0 to 359, hence the modulo. Seed 301007 gives hue 49 and 301008 gives 96; as
    // 47 shares no factor with 360, 360 consecutive seeds get different grounds.
    img.fill(QColor::fromHsv(int(seed * 47u % 360u), 60, 225));
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return img; // no fonts without a GUI application: the plain ground alone
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor::fromHsv(int(seed * 47u % 360u), 160, 90));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(120);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, initials);
    return img;
}

int writeDemoPhotos(db::Database &db, const QString &photoFolder, bool *ok)
{
    if (ok)
        *ok = true;
    const int latest = 2012, years = 2;
    // The bounds take in entry years 2011 and 2012. The fixed order makes the same students go
    // without a photo on each run over the same data.
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY FROM ogr.KIMLIK1"
                                             " WHERE KAYYIL > ? AND KAYYIL <= ? ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                              {latest - years, latest});
    int written = 0, seen = 0;
    while (cur.next().ok()) {
        const int kayyil = cur.value(0).toInt();
        if (++seen % 7 == 0)
            continue; // a few students without a photo
        const QString number = QStringLiteral("%1%2%3%4")
                                   .arg(kayyil, 4, 10, QLatin1Char('0'))
                                   .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
        const QString initials = cur.value(4).toString().trimmed().left(1) + cur.value(5).toString().trimmed().left(1);
        QDir dir(photoFolder);
        const QString sub = QString::number(kayyil);
        if (!db::makePrivateFolder(dir.filePath(sub)) || !demoPhoto(initials, unsigned(number.right(6).toUInt())).save(dir.filePath(sub + QLatin1Char('/') + number + QStringLiteral(".JPG")), "JPG")) {
            if (ok)
                *ok = false;
            break;
        }
        ++written;
    }
    return written;
}

db::Status writeDocumentDemo(db::Database &db)
{
    detail::Rows rows(db);
    db::Record r = rows.make("ogr.FAKULTE1");
    r.set(QStringLiteral("BIRKODU"), 0)
        .set(QStringLiteral("BIRADI"), QStringLiteral("Öğrenci İşleri Daire Başkanlığı"))
        .set(QStringLiteral("INGDERSAD"), QStringLiteral("Registrar's Office"))
        .set(QStringLiteral("ADRES"), QStringLiteral("Rektörlük Binası, Üniversite Cad. No 1"))
        .set(QStringLiteral("SEKRETER"), QStringLiteral("Nermin KARATAŞ"))
        .set(QStringLiteral("SAYI"), QStringLiteral("B.30.2.BLR.0.70.00.00/302"));
    rows.add(r);
    if (!rows.status().ok())
        return rows.status();
    return writeIdentityListDemo(db);
}

} // namespace ogris::demo
