#include "transcripts/transcripts.h"

#include "procedures.h"
#include "transcripts/trans.h"

namespace ogris::transcripts {

void registerModules()
{
    procedures().add(QStringLiteral("TRANS"), QStringLiteral("Dikey Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { TRANS(c); });
}

} // namespace ogris::transcripts
