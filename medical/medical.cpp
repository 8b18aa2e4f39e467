#include "medical/medical.h"

#include "medical/komsin.h"
#include "procedures.h"

namespace ogris::medical {

void registerModules()
{
    const auto list = [](const QString &name, const QString &title, const engine::ListFormSpec &(*decl)()) {
        procedures().add(name, title, [decl](Context &c, const QVariantList &) { engine::runList(c, decl()); });
    };
    list(QStringLiteral("CHANOT"), QStringLiteral("Alfabetik Notlar"), &chanotSpec);
    list(QStringLiteral("KOMITE"), QStringLiteral("Komite İçerikleri"), &komiteSpec);
    list(QStringLiteral("KOMDERS"), QStringLiteral("Komite Dersleri"), &komdersSpec);
    list(QStringLiteral("TIPDERS"), QStringLiteral("Tıp Dersleri"), &tipdersSpec);
    list(QStringLiteral("SLISTE"), QStringLiteral("Sınıf Listeleri Girişi"), &slisteSpec);
    registerResultEntry();
}

} // namespace ogris::medical
