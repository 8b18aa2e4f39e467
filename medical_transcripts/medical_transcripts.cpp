/*
 * Fills the table that procedures() returns with nine medical transcript procedures, each under a
 * string key with a Turkish title. Each lambda captures nothing, ignores the argument list it is
 * given and passes only the Context on, so whatever a transcript needs to know must come from that
 * Context or from its own window. The keys are plain strings that the compiler does not tie to the
 * functions, so renaming a function leaves its key as it was.
 */
#include "medical_transcripts/medical_transcripts.h"

#include "medical_transcripts/inttrans.h"
#include "medical_transcripts/tiptdok.h"
#include "medical_transcripts/ttrans.h"
#include "medical_transcripts/ytmez.h"
#include "medical_transcripts/yttrans.h"
#include "procedures.h"

namespace ogris::medical_transcripts {

void registerModules()
{
    procedures().add(QStringLiteral("TTRANS"), QStringLiteral("Mezuniyet Transkript Dökümü (Tıp)"),
                     [](Context &c, const QVariantList &) { TTRANS(c); });
    procedures().add(QStringLiteral("MTTRANS"), QStringLiteral("Mezunların Mezuniyet Transkript Dökümü (Tıp)"),
                     [](Context &c, const QVariantList &) { MTTRANS(c); });
    // TIPTDOK and TIPTDOK1 open the same window definition, tiptdokDef, with a different flag; the
    // flag picks the current students' or the graduates' tables.
    procedures().add(QStringLiteral("TIPTDOK"), QStringLiteral("Transkript Dökümleri (Tıp) (Dikey)"),
                     [](Context &c, const QVariantList &) { TIPTDOK(c); });
    procedures().add(QStringLiteral("TIPTDOK1"), QStringLiteral("Mezunların Transkript Dökümü (Tıp) (Dikey)"),
                     [](Context &c, const QVariantList &) { TIPTDOK1(c); });
    procedures().add(QStringLiteral("INTTRANS"), QStringLiteral("İngilizce Transkript Dökümleri (Tıp)"),
                     [](Context &c, const QVariantList &) { INTTRANS(c); });
    procedures().add(QStringLiteral("MINTTRA"), QStringLiteral("Mezun İngilizce Transkript Dökümleri (Tıp)"),
                     [](Context &c, const QVariantList &) { MINTTRA(c); });
    procedures().add(QStringLiteral("YTTRANS"), QStringLiteral("Diğer Transkript Dökümleri (Tıp)"),
                     [](Context &c, const QVariantList &) { YTTRANS(c); });
    procedures().add(QStringLiteral("YTMEZ"), QStringLiteral("Mezuniyet Transkript Dökümü (Tıp08)"),
                     [](Context &c, const QVariantList &) { YTMEZ(c); });
    procedures().add(QStringLiteral("YTTRANS05"), QStringLiteral("Diğer Transkript Dökümleri (Tıp08)"),
                     [](Context &c, const QVariantList &) { YTTRANS05(c); });
}

} // namespace ogris::medical_transcripts
