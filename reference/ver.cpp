// The version list "VER": one row per program version with its date, time and stamp. No
// rights checks and no audit columns; a refused write shows the driver's code alone.

#include "users.h"

#include "daynumber.h"
#include "engine/listform.h"
#include "interaction.h"
#include "procedures.h"

namespace ogris::reference {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// "Sil": asked with No as the default, then deleted in one transaction.
bool deleteVersion(Context &c, const db::Record &row, engine::ListQueue *queue, int position)
{
    if (!ui().questionNoDefault(u8("Silinmesinden Eminmisiniz..!")))
        return false;
    db::Record current(row.table());
    current.set(QStringLiteral("TS"), row.value(QStringLiteral("TS")));
    db::Status st = c.db->get(current);
    if (st.ok()) {
        const engine::WriteResult r = engine::write(c, versionsSpec().update, engine::Mode::Delete, current, current);
        st = r.saved() ? db::Status() : r.status;
    }
    if (!st.ok()) {
        ui().message(QString::number(st.code));
        return false;
    }
    if (queue)
        queue->removeAt(position);
    return true;
}

} // namespace

QString versionStamp(const QDateTime &at)
{
    // The day part is one less than the day number of the date, as the program's own stamp
    // and the stamps already in the list have it.
    return (QString::number(dayNumber(at.date()) - 1) + QString::number(clockValue(at.time()))).leftJustified(12, QLatin1Char(' '), true);
}

const engine::ListFormSpec &versionsSpec()
{
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("VER");
        s.table = QStringLiteral("ogr.VER");
        s.list.window = QStringLiteral("VERIZL");
        s.list.caption = u8("PROGRAM VERSİYON LİSTESİ");
        s.list.control = QStringLiteral("VERLST");
        s.list.columns = {{QStringLiteral("TARIH"), 0, 0, u8("TARİH")},
                     {QStringLiteral("SAAT"), 0, 0, QStringLiteral("SAAT")},
                     {QStringLiteral("TS"), 0, 0, QStringLiteral("KEY")}};
        s.list.buttonNames = {QStringLiteral("BEKLE"), QStringLiteral("BDUZELT"), QStringLiteral("BSIL"), QStringLiteral("BCIKIS")};
        // Empty until the find button.
        s.list.search.buttonCaption = QStringLiteral("Bul");
        s.list.search.buttonName = QStringLiteral("BBUL");
        s.list.search.query = [](const Context &, const QString &) -> std::optional<engine::ListQuery> {
            return engine::ListQuery{QStringLiteral("SELECT * FROM ogr.VER ORDER BY TS"), {}};
        };
        s.form.window = QStringLiteral("VERSCR");
        s.form.caption = u8("   VERSİYON");
        s.form.fields = {{u8("Tarih ........"), {QStringLiteral("TARIH")}},
                    {u8("Saat ............"), {QStringLiteral("SAAT")}, 5},
                    {u8("Versiyon ...."), {QStringLiteral("TS")}, 12}};
        s.form.readOnlyStatusesCannotSave = false;
        s.form.closeOnFailedWrite = true;
        s.form.prepareNew = [](const Context &c, db::Record &row) {
            const QDateTime now = c.clock.now();
            row.set(QStringLiteral("TARIH"), now.date());
            row.set(QStringLiteral("SAAT"), now.time().toString(QStringLiteral("hh:mm")));
            row.set(QStringLiteral("TS"), versionStamp(now));
        };
        s.update.table = s.table;
        s.update.noStamp = true;
        s.update.errorIsDriverCode = true;
        s.form.hooks.openForm = [](Context &c, engine::Mode mode, const db::Record &row, engine::ListQueue *queue, int position) {
            if (mode == engine::Mode::Delete)
                return deleteVersion(c, row, queue, position);
            return engine::runForm(c, versionsSpec(), mode, row, queue, position);
        };
        return s;
    }();
    return decl;
}

void registerVersions()
{
    procedures().add(QStringLiteral("VER"), u8("Program Versiyon"),
                     [](Context &c, const QVariantList &) { engine::runList(c, versionsSpec()); });
}

} // namespace ogris::reference
