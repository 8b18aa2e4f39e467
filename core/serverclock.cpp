/*
 * Sets the application clock from the text the database server answers; the clock is touched only
 * after the read succeeded and the text parsed as a date and time.
 */
#include "serverclock.h"

#include "interaction.h"

namespace ogris {

bool parseServerClock(const QString &text, QDateTime *out)
{
    const QString t = rtrim(text);
    // Ten characters of date and eight of time, with no blank between. On failure *out is left as
    // it was.
    if (t.size() != 18)
        return false;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
    const QTime tm = QTime::fromString(t.mid(10, 8), QStringLiteral("HH:mm:ss"));
    if (!d.isValid() || !tm.isValid())
        return false;
    *out = QDateTime(d, tm);
    return true;
}

void sunucutarih(Context &c)
{
    QString text;
    // Without a database the read counts as failed and takes the same path as a driver error.
    const db::Status st = c.db ? c.db->serverClockText(&text) : db::Status::error(db::DriverError);
    if (!st.ok()) {
        // Never set the clock from an earlier answer.
        ui().message(QString::fromUtf8("90 Hatası.."));
        return;
    }
    QDateTime dt;
    if (parseServerClock(text, &dt))
        c.clock.setNow(dt);
}

} // namespace ogris
