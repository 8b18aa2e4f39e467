// Letter-grade ranges (CHANOT): every year's ranges in one list; the form of a range. The
// table has no unit and no LOG column: no unit check, no deletion-log row.

#include "medical/formparts.h"
#include "medical/medical.h"

namespace ogris::medical {

using namespace parts;

const engine::ListFormSpec &chanotSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("CHANOT");
        s.formProcedure = QStringLiteral("CHANOTISLEM");
        s.table = QStringLiteral("ogr.CHANOT1");
        s.list.window = QStringLiteral("CHAIZLE");
        s.list.caption = QStringLiteral("ALFABETİK NOTLAR");
        s.list.control = QStringLiteral("CHALISTE");
        s.list.columns = {col("AKTYIL", 0, 4, "Aktif Yıl"), col("MINBASNOT", 0, 0, "En Düşük Not"), col("MAXBASNOT", 0, 0, "En Yüksek Not"),
                     col("CHABASNOT", 4, 0, "Alfabetik Not")};
        // Every year's ranges, whatever the user's unit: the table has no unit.
        s.list.orderBy = QStringLiteral("AKTYIL,MINBASNOT,MAXBASNOT");
        s.list.tabs = {{QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Minbasnot"), {QStringLiteral("MINBASNOT")}},
                  {QStringLiteral("Maxbasnot"), {QStringLiteral("MAXBASNOT")}},
                  {QStringLiteral("Alfabetik N."), {QStringLiteral("CHABASNOT")}}};
        s.form.window = QStringLiteral("CHAEKRAN");
        s.form.caption = QStringLiteral("ALFABETİK NOTLAR");
        s.form.fields = {entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4, "Aktif Yılı Boş Geçmeyiniz..."),
                    entry("Min Not", {QStringLiteral("MINBASNOT")}, 0, 4, "Min.Notu Boş Geçmeyiniz...."),
                    entry("Max Not", {QStringLiteral("MAXBASNOT")}, 0, 4, "Max.Notu Boş Geçmeyiniz...."),
                    entry("Alfabetik Notu", {QStringLiteral("CHABASNOT")}, 4, 0, "Alfabetik Notu Boş Geçmeyiniz....")};
        s.form.fields[3].required = true;
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("CHANOT(CHAUPD)");
        return s;
    }();
    return decl;
}

} // namespace ogris::medical
