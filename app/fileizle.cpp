/*
 * Checks at login that the database tables can be read, then fills the pick lists, while a
 * progress bar follows along. One constant catalogue drives everything: dosyaac walks it from top
 * to bottom, and each entry says what a failed check leads to and whether the bar moves. FILEIZLE
 * supplies the dialog and passes dosyaac a callback that feeds the bar. catalogueSteps counts the
 * same flag that dosyaac counts while walking, so the bar's range and the reported step numbers
 * agree. The pick lists come last because they are filled only after the whole catalogue has been
 * passed.
 */
#include "fileizle.h"

#include "engine/progress.h"
#include "interaction.h"
#include "picklists.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ogris {

namespace {
// Opening order of the login. The three local files of the old runtime's own format
// have no use here; they are kept as entries so that the progress runs the same steps.
constexpr CatalogueEntry catalogue[] = {
    {"ogr.HDPROG1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", false, false},
    {"ogr.DERSLIK", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", false, false},
    {"ogr.butnot", OpenMode::RW_DenyNone, AtFailure::Create, "BUTNOT....", true, false},
    {"ogr.teknot", OpenMode::RW_DenyNone, AtFailure::Create, "TEKNOT....", false, false},
    {"ogr.gano", OpenMode::RW_DenyNone, AtFailure::Create, "GANO....", false, false},
    {"ogr.MZ2005", OpenMode::RW_DenyNone, AtFailure::Create, "MZ2005....", true, false},
    {"ogr.SECADI1", OpenMode::RW_DenyNone, AtFailure::Stop, "SECADI", false, false},
    {"ogr.AYRNOTCIZ", OpenMode::RW_DenyNone, AtFailure::Create, "AYRNOTCIZ....", true, false},
    {"ogr.kodlar", OpenMode::RW_DenyNone, AtFailure::Create, "kodlar....", false, false},
    {"ogr.ABD1", OpenMode::RW_DenyNone, AtFailure::Stop, "ABDFILE", true, false},
    {"ogr.DBOLUM1", OpenMode::RW_DenyNone, AtFailure::Stop, "DBLMFILE", true, false},
    {"ogr.ESDBOL2", OpenMode::RW_DenyNone, AtFailure::Stop, "EBOLFILE", true, false},
    {"personel.pnk", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.DIPLOMA1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.bdhn", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.MEZUNLAR", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.MKOMNOT1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.MKOMDNOT1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.EMEZUNNOT1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.EDERSLER1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.EDONDERSLER1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.EDERSALMA1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.ENSTITU1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.SECMELIDERSLER", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.ONSART1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.ALTER1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.OGRKULLANICI1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.KREDI1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.WEBDERS", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.SILFILE1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.SECDERS1", OpenMode::RW_DenyNone, AtFailure::Stop, "SECFILE", true, false},
    {"ogr.ORCLOSYM", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.ORCLOSYM1", OpenMode::RW_DenyWrite, AtFailure::Ignore, "", true, false},
    {"ogr.WEBBANK", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.WEBKIM", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.WEBKIM1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, false},
    {"ogr.KOMDERS1", OpenMode::RW_DenyNone, AtFailure::Stop, "KOMDERSFILE", true, false},
    {"ogr.STAJDERS", OpenMode::RW_DenyNone, AtFailure::Ignore, "", false, false},
    {"ogr.STAJFILE1", OpenMode::RW_DenyNone, AtFailure::Ignore, "", false, false},
    {"ogr.KOMITE1", OpenMode::RW_DenyNone, AtFailure::Stop, "KOMITEFILE", true, false},
    {"ogr.LISE1", OpenMode::RW_DenyNone, AtFailure::Stop, "LISE", true, false},
    {"X:/data/album.tps", OpenMode::ForQ, AtFailure::Ignore, "", true, true},
    {"C:/yardim.tps", OpenMode::ForQ, AtFailure::Ignore, "", false, true},
    {"X:/data/kkayit.tps", OpenMode::RW_DenyNone, AtFailure::Ignore, "", true, true},
    {"ogr.FAKULTE1", OpenMode::RW_DenyNone, AtFailure::Stop, "FAKFILE", true, false},
    {"ogr.BOLUM1", OpenMode::RW_DenyNone, AtFailure::Stop, "BLMFILE", true, false},
    {"ogr.ILLER1", OpenMode::RW_DenyNone, AtFailure::Stop, "ILLFILE", true, false},
    {"ogr.ILCELER1", OpenMode::RW_DenyNone, AtFailure::Stop, "ILCFILE", true, false},
    {"ogr.DONEM1", OpenMode::RW_DenyNone, AtFailure::Stop, "DONFILE", true, false},
    {"ogr.ESDEGER1", OpenMode::RW_DenyNone, AtFailure::Stop, "ESDFILE", true, false},
    {"ogr.ISLEM1", OpenMode::RW_DenyNone, AtFailure::Stop, "ISLFILE", true, false},
    {"ogr.OGRETIM1", OpenMode::RW_DenyNone, AtFailure::Stop, "OGRFILE", true, false},
    {"ogr.KIMLIK1", OpenMode::RW_DenyNone, AtFailure::Stop, "KIMLFILE", true, false},
    {"ogr.DERSLER1", OpenMode::RW_DenyNone, AtFailure::Stop, "DRSFILE", true, false},
    {"ogr.DONDERSLER1", OpenMode::RW_DenyNone, AtFailure::Stop, "DONDFILE", true, false},
    {"ogr.DERSOGRETIM1", OpenMode::RW_DenyNone, AtFailure::Stop, "DOGRFILE", true, false},
    {"ogr.EDERSOGRETIM1", OpenMode::RW_DenyNone, AtFailure::Stop, "EDOGRFILE", true, false},
    {"ogr.PARAMETRE1", OpenMode::RW_DenyNone, AtFailure::Stop, "PARFILE", true, false},
    {"ogr.UNVAN1", OpenMode::RW_DenyNone, AtFailure::Stop, "UNVFILE", true, false},
    {"ogr.KARALISTE1", OpenMode::RW_DenyNone, AtFailure::Stop, "KLSTFILE", true, false},
    {"ogr.KATKI1", OpenMode::RW_DenyNone, AtFailure::Stop, "KATFILE", true, false},
    {"ogr.DAFFORM1", OpenMode::RW_DenyNone, AtFailure::Stop, "DAFFILE", true, false},
    {"ogr.DISIPLIN1", OpenMode::RW_DenyNone, AtFailure::Stop, "DSPFILE", true, false},
    {"ogr.DERSALMA1", OpenMode::RW_DenyNone, AtFailure::Stop, "DNOTFILE", true, false},
    {"ogr.ANADAL1", OpenMode::RW_DenyNone, AtFailure::Stop, "ANADALFILE", true, false},
    {"ogr.YANDAL1", OpenMode::RW_DenyNone, AtFailure::Stop, "YANDALFILE", true, false},
    {"ogr.KAYITISLEM1", OpenMode::RW_DenyNone, AtFailure::Stop, "KISLFILE", true, false},
    {"ogr.KOMNOT1", OpenMode::RW_DenyNone, AtFailure::Stop, "KNOTFILE", true, false},
    {"ogr.KOMDNOT1", OpenMode::RW_DenyNone, AtFailure::Stop, "KDNOTFILE", true, false},
    {"ogr.TIPDERS1", OpenMode::RW_DenyNone, AtFailure::Stop, "TIPDFILE", true, false},
    {"ogr.CHANOT1", OpenMode::RW_DenyNone, AtFailure::Stop, "CHAFILE", true, false},
    {"ogr.SINIFLST1", OpenMode::RW_DenyNone, AtFailure::Stop, "SLSTFILE", true, false},
    {"ogr.MEZUNKIM1", OpenMode::RW_DenyNone, AtFailure::Stop, "MKIMFILE", true, false},
    {"ogr.MEZUNNOT1", OpenMode::RW_DenyNone, AtFailure::Stop, "MNOTFILE", true, false},
    {"ogr.TSIFRE", OpenMode::RW_DenyNone, AtFailure::Stop, "TSIFRE", true, false},
    {"ogr.YAZOKU_ONKAYDERS", OpenMode::RW_DenyNone, AtFailure::Stop, "YAZOK", true, false},
    {"ogr.YAZ", OpenMode::RW_DenyNone, AtFailure::Stop, "YAZ", true, false},
    {"ogr.YAZOKULUBIRLDERS", OpenMode::RW_DenyNone, AtFailure::Stop, "YAZOKULUBIRLDERS", true, false},
    {"ogr.yazwebders", OpenMode::RW_DenyNone, AtFailure::Stop, "YAZWEB", true, false},
    {"ogr.mad44", OpenMode::RW_DenyNone, AtFailure::Stop, "mad44", true, false},
};
} // namespace

// The span is a view of the constant array above, not a copy, so it stays valid for the whole run
// of the program.
std::span<const CatalogueEntry> loginCatalogue() { return catalogue; }

// Counts the entries whose step flag is set, not all entries: ogr.HDPROG1, for instance, is
// checked but adds nothing. The condition has to stay the same as the one in dosyaac, or the bar
// would stop short of its end or run past it.
int catalogueSteps()
{
    int n = 0;
    for (const CatalogueEntry &e : catalogue)
        n += e.step ? 1 : 0;
    return n;
}

// Probes each entry that is not a local file and reacts by its atFailure value. Ignore and Create
// let the walk go on after a failure; Stop ends it at once with false, so the later tables stay
// unprobed and the pick lists unfilled. A true result therefore means that no Stop table failed,
// not that every table could be read.
bool dosyaac(Context &c, const std::function<void(int)> &progress)
{
    db::Database &db = *c.db;
    int steps = 0;
    for (const CatalogueEntry &e : catalogue) {
        // Local files skip the probe but still reach the step count below, so X:/data/album.tps
        // moves the bar although nothing is opened for it.
        if (!e.localFile) {
            const QString name = QString::fromLatin1(e.table);
            db::Status st = db.probe(name);
            switch (e.atFailure) {
            case AtFailure::Create:
                // Only a missing table is created. Any other failure keeps its own status and goes
                // straight to the message below, so a table that exists but cannot be read is not
                // created over.
                if (st.code == db::TableNotFound) {
                    const db::TableDef *t = db.table(name);
                    // Without a declaration there is nothing to create from, so the status stays
                    // TableNotFound and is reported like any other failure.
                    st = t ? db.createTable(*t) : db::Status::error(db::TableNotFound);
                    // A table just created is probed once more, so that success here means the
                    // same as for a table that was there before: it can be read.
                    if (st.ok())
                        st = db.probe(name);
                }
                // The number shown belongs to the last action that failed: the first probe, the
                // creation or the second probe. The user sees the message and the walk goes on
                // with the next entry.
                if (!st.ok())
                    ui().message(QString::fromUtf8(e.label) + QString::number(st.code));
                break;
            case AtFailure::Stop:
                // Leaving here skips the step count of this entry too, so the caller's last step
                // number is that of the last entry passed.
                if (!st.ok()) {
                    showFailure({}, st, QString::fromUtf8(e.label));
                    return false;
                }
                break;
            // The probe has run all the same; its result is dropped without a message.
            case AtFailure::Ignore:
                break;
            }
        }
        // The counter is raised before the call, so the first report is 1 and the last one equals
        // catalogueSteps(). An empty callback is allowed, and then nothing is counted.
        if (e.step && progress)
            progress(++steps);
    }
    kulbolumqdoldur(c, 0);
    birimagac(c);
    notkodqdoldur(c);
    return true;
}

// Runs dosyaac with a progress dialog at hand and passes its result on. The dialog lives on the
// stack and owns the label and the bar, which go away with it when the function returns.
bool FILEIZLE(Context &c)
{
    // The window appears only when the opening takes long (a slow server); otherwise the
    // login goes straight on.
    QDialog w;
    w.setObjectName(QStringLiteral("FILEIZLE"));
    w.setWindowFlag(Qt::WindowTitleHint, false);
    auto *text = new QLabel(QStringLiteral("Dosyalar Açılıyor. Lütfen Bekleyiniz.."), &w);
    text->setObjectName(QStringLiteral("STRING1"));
    auto *bar = new QProgressBar(&w);
    bar->setObjectName(QStringLiteral("PB"));
    bar->setRange(0, catalogueSteps());
    bar->setValue(0);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(text);
    lay->addWidget(bar);
    // Declared after the dialog and so destroyed before it, which keeps the bar and window it was
    // given alive for as long as it exists.
    engine::Progress progress(bar, {}, &w);
    progress.setTotal(catalogueSteps());
    int steps = 0;
    // The callback also keeps the latest step in a local variable, since finish needs the number
    // reached and not the total. If ogr.SECADI1 cannot be read, ogr.butnot and ogr.MZ2005 have
    // counted by then, so finish gets 2.
    const bool ok = dosyaac(c, [&](int step) { progress.step(steps = step); });
    progress.finish(steps);
    return ok;
}

} // namespace ogris
