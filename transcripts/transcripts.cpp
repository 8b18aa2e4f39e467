#include "transcripts/transcripts.h"

#include "procedures.h"
#include "transcripts/itrans2y.h"
#include "transcripts/karne.h"
#include "transcripts/karne4.h"
#include "transcripts/trans.h"

namespace ogris::transcripts {

void registerModules()
{
    procedures().add(QStringLiteral("TRANS"), QStringLiteral("Dikey Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { TRANS(c); });
    procedures().add(QStringLiteral("ITRANS2Y"), QStringLiteral("Yatay Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { ITRANS2Y(c); });
    procedures().add(QStringLiteral("KARNE"), QStringLiteral("Karne Dökümü"), [](Context &c, const QVariantList &) { KARNE(c); });
    // The report-card screen, from the toolbar's "YeniKarne".
    procedures().add(QStringLiteral("KARNE4"), QStringLiteral("Karne Ekranı"), [](Context &c, const QVariantList &) { KARNE4(c); });
}

} // namespace ogris::transcripts
