#include "medical_transcripts/medical_transcripts.h"

#include "medical_transcripts/ttrans.h"
#include "procedures.h"

namespace ogris::medical_transcripts {

void registerModules()
{
    procedures().add(QStringLiteral("TTRANS"), QStringLiteral("Mezuniyet Transkript Dökümü (Tıp)"),
                     [](Context &c, const QVariantList &) { TTRANS(c); });
    procedures().add(QStringLiteral("MTTRANS"), QStringLiteral("Mezunların Mezuniyet Transkript Dökümü (Tıp)"),
                     [](Context &c, const QVariantList &) { MTTRANS(c); });
}

} // namespace ogris::medical_transcripts
