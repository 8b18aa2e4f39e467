/*
 * Runs the start of the program in a fixed order: stamp, stored messages, version table, login,
 * main frame. A failed version probe or login ends the start, while a failed read of the messages
 * is only shown. The context's database pointer must be set beforehand, as it is used unchecked.
 */
#include "progbasla.h"

#include "frame.h"
#include "interaction.h"
#include "kulgiris.h"

namespace ogris {

void showMessagesToUsers(Context &c)
{
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.ILETILER"));
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ILETILER"));
    db::Record row(t);
    for (;;) {
        const db::Status st = cur.next(row);
        if (st.code == db::NoMoreRows)
            break;
        if (!st.ok()) {
            ui().message(QStringLiteral("ogr.ILETILER...") + QString::number(st.code));
            break;
        }
        ui().message(row.text(QStringLiteral("ILETI")));
    }
}

bool versionCheck(Context &c)
{
    const db::Status st = c.db->probe(QStringLiteral("ogr.VER"));
    if (!st.ok()) {
        ui().message(QStringLiteral("ogr.VER...") + QString::number(st.code));
        return false;
    }
    // The newest version of the list is kept beside this build's own stamp.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM VER ORDER BY TS"));
    // Rows come in ascending TS, so the last one read wins; an empty table leaves newestVersion as
    // it was.
    while (cur.next().ok())
        c.newestVersion = rtrim(cur.value(QStringLiteral("TS")).toString());
    return true;
}

void PROGBASLA(Context &c, const std::function<bool(Context &)> &login, const std::function<void(Context &)> &frame)
{
    c.programStamp = QString::fromLatin1(ProgramStamp);
    showMessagesToUsers(c);
    if (!versionCheck(c))
        return;
    // An empty `login` or `frame` function selects the built-in kulgiris() or ANAMENU().
    const bool in = login ? login(c) : kulgiris(c);
    if (!in)
        return;
    if (frame)
        frame(c);
    else
        ANAMENU(c);
}

} // namespace ogris
