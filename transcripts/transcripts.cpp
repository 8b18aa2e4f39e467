/*
 * Ties procedure names to the transcript and report-card entry functions, so that code holding
 * only a name and a Context can start one. Each entry pairs a name with a Turkish title and a
 * small lambda that calls the function of the same name. No report runs here; the work starts when
 * a stored lambda is called.
 */
#include "transcripts/transcripts.h"

#include "procedures.h"
#include "transcripts/foursheets.h"
#include "transcripts/ingkarne.h"
#include "transcripts/ingtrans.h"
#include "transcripts/itrans2y.h"
#include "transcripts/karne.h"
#include "transcripts/mezuntrans.h"
#include "transcripts/karne4.h"
#include "transcripts/trans.h"

namespace ogris::transcripts {

// The lambdas capture nothing, so they stay valid after this function returns and work on
// whichever Context the caller passes in.
void registerModules()
{
    // TRANS takes only the Context, so the lambda accepts the argument list to fit the handler's
    // signature and drops it; values passed by a caller have no effect. The entries below do the
    // same.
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
    procedures().add(QStringLiteral("MEZTRANS"), QStringLiteral("Dikey Transkript"), [](Context &c, const QVariantList &) { MEZTRANS(c); });
    procedures().add(QStringLiteral("MEZTRAN1"), QStringLiteral("Yatay Transkript"), [](Context &c, const QVariantList &) { MEZTRAN1(c); });
    procedures().add(QStringLiteral("INGKARNE"), QStringLiteral("İngilizce Karne Dökümü"),
                     [](Context &c, const QVariantList &) { INGKARNE(c); });
    procedures().add(QStringLiteral("INGTRANS"), QStringLiteral("İngilizce Yatay Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { INGTRANS(c); });
    // Carries the same title as INGTRANS, so only the name tells the two apart.
    procedures().add(QStringLiteral("MINGTRAN"), QStringLiteral("İngilizce Yatay Transkript Dökümü"),
                     [](Context &c, const QVariantList &) { MINGTRAN(c); });
    // The report-card screen, from the toolbar's "YeniKarne".
    procedures().add(QStringLiteral("KARNE4"), QStringLiteral("Karne Ekranı"), [](Context &c, const QVariantList &) { KARNE4(c); });
}

} // namespace ogris::transcripts
