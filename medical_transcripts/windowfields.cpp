/*
 * Supplies the fields, opening settings and number check that transcript windows plug into their
 * report definitions, passing the student number through the shared values so that it carries over
 * between windows.
 */
#include "medical_transcripts/windowfields.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "report/pagerange.h"
#include "report/listcommon.h"

namespace ogris::medical_transcripts {

report::Field studentNumberField()
{
    return report::Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
        .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
        .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); });
}

report::Field workingYearField()
{
    // Not required, so the window can be confirmed without a year.
    return report::yearField(QStringLiteral("Aktif Yıl")).require(false);
}

report::Field signatoryField(const QString &label)
{
    // The stored numbers are a contract with the report's build step, which compares against 2 for
    // the secretary.
    return report::Field::option(QStringLiteral("SCR:YETKILI"), label,
                                 {{QStringLiteral("1:Dekan"), 1}, {QStringLiteral("2: Fakülte Sekreteri"), 2}})
        .initially([](Context &) { return QVariant(1); });
}

void openOnEveryPage(Context &c)
{
    c.printRange.SAYFADAN = 0;
    c.printRange.SAYFAYA = 0;
    c.printRange.YAZ = report::textAll();
    c.printRange.FORM = QStringLiteral("1");
}

QString studentNumberCheck(Context &, const report::Values &v, QString *focus)
{
    // Set before the check and whatever its outcome; callers may pass null.
    if (focus)
        *focus = QStringLiteral("SCR:OGRNO");
    return ogris::studentNumberMessage(v.value(QStringLiteral("SCR:OGRNO")).toString());
}

} // namespace ogris::medical_transcripts
