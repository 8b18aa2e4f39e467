#include "transcripts/transcripts.h"

#include "procedures.h"
#include "transcripts/foursheets.h"
#include "transcripts/itrans2y.h"
#include "transcripts/karne.h"
#include "transcripts/trans.h"

namespace ogris::transcripts {

void registerModules()
{
    procedures().add(QStringLiteral("TRANS"), QStringLiteral("Dikey Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { TRANS(c); });
    procedures().add(QStringLiteral("ITRANS2Y"), QStringLiteral("Yatay Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { ITRANS2Y(c); });
    procedures().add(QStringLiteral("ITRANS2YDIKEY"), QStringLiteral("Not Çizelgesi"),
                     [](Context &c, const QVariantList &) { ITRANS2YDIKEY(c); });
    procedures().add(QStringLiteral("IBNC2"), QStringLiteral("Bitirme Not Çizelgesi"), [](Context &c, const QVariantList &) { IBNC2(c); });
    procedures().add(QStringLiteral("IBNC3"), QStringLiteral("Bitirme Not Çizelgesi(Dikey)"),
                     [](Context &c, const QVariantList &) { IBNC3(c); });
    procedures().add(QStringLiteral("KARNE"), QStringLiteral("Karne Dökümü"), [](Context &c, const QVariantList &) { KARNE(c); });
}

} // namespace ogris::transcripts
