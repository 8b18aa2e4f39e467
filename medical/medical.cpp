/*
 * Fills the shared procedure registry with this subsystem's entry points, so that each window can
 * be started by its procedure name. The maintenance windows all go through one helper, which pairs
 * a name and title with the function returning the window's declaration. The result entry, the hub
 * and the file import add themselves through their own register functions.
 */
#include "medical/medical.h"

#include "medical/komsin.h"
#include "medical/tnotakt.h"
#include "menurights.h"
#include "procedures.h"

namespace ogris::medical {

void registerModules()
{
    // The declaration function is captured as a pointer and called only when the procedure runs,
    // so registering builds no window declaration.
    const auto list = [](const QString &name, const QString &title, const engine::ListFormSpec &(*decl)()) {
        procedures().add(name, title, [decl](Context &c, const QVariantList &) { engine::runList(c, decl()); });
    };
    list(QStringLiteral("CHANOT"), QStringLiteral("Alfabetik Notlar"), &chanotSpec);
    list(QStringLiteral("KOMITE"), QStringLiteral("Komite İçerikleri"), &komiteSpec);
    list(QStringLiteral("KOMDERS"), QStringLiteral("Komite Dersleri"), &komdersSpec);
    list(QStringLiteral("TIPDERS"), QStringLiteral("Tıp Dersleri"), &tipdersSpec);
    list(QStringLiteral("SLISTE"), QStringLiteral("Sınıf Listeleri Girişi"), &slisteSpec);
    // KOMNOT and MKOMNOT share a title, as do KOMDNOT and MKOMDNOT; only the procedure name tells
    // them apart.
    list(QStringLiteral("KOMNOT"), QStringLiteral("Komite Ders İşlemleri"), &komnotSpec);
    list(QStringLiteral("MKOMNOT"), QStringLiteral("Komite Ders İşlemleri"), &mkomnotSpec);
    list(QStringLiteral("KOMDNOT"), QStringLiteral("Komite Dışı Ders İşlemleri"), &komdnotSpec);
    list(QStringLiteral("MKOMDNOT"), QStringLiteral("Komite Dışı Ders İşlemleri"), &mkomdnotSpec);
    list(QStringLiteral("STAJ"), QStringLiteral("Staj Grupları Girişi"), &stajSpec);
    MenuRights::addCaller(QStringLiteral("STAJLST"), QStringLiteral("STAJ"));
    registerResultEntry();
    registerHub();
    tnotakt::registerImport();
}

} // namespace ogris::medical
