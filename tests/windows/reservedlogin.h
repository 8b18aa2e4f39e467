#pragma once
// The demo's reserved account logged in, with every procedure registered and every window
// open to it whatever its menus enable: where the window check, the page audit and the
// wall's sweep start.

#include "allmodules.h"
#include "testkit.h"

#include "demo/demodata.h"
#include "fileizle.h"
#include "kulgiris.h"
#include "procedures.h"

namespace ogris::testkit {

// The small demo university on the harness's database: the failure to show, else empty.
inline QString makeSmallDemo(Harness &h)
{
    QString operatorPassword;
    const db::Status st = demo::createDemoDatabase(*h.db, demo::Size::Small, &operatorPassword);
    return st.ok() ? QString() : st.text;
}

// Every procedure the registry offers, by name.
inline QStringList availableProcedures()
{
    QStringList names = procedures().names();
    names.sort();
    QStringList out;
    for (const QString &n : std::as_const(names))
        if (procedures().isAvailable(n))
            out << n;
    return out;
}

// Gives the demo's reserved account a password the test knows and logs it in; the failure
// to show when it cannot, else empty.
inline QString loginReservedAndRegister(Harness &h)
{
    const QString password = QStringLiteral("KALEM4829");
    db::Record reserved(h.db->table(QStringLiteral("ogr.KULLANICI12")));
    reserved.set(QStringLiteral("USERNAME"), QString::fromLatin1(demo::ReservedName));
    if (!h.db->remove(reserved).ok() || !addUser(*h.db, QString::fromLatin1(demo::ReservedName), password, QStringLiteral("00"), 0).ok())
        return QStringLiteral("the reserved account could not be set up");
    LoginCheck login(h.ctx);
    login.openTables = [&h] { return dosyaac(h.ctx); };
    if (login.accept(QString::fromLatin1(demo::ReservedName), password) != LoginCheck::Outcome::Close || !login.result())
        return QStringLiteral("the reserved account could not log in: ") + h.ui.texts().join(QLatin1Char('\n'));
    registerAllModules();
    procedures().setRightsCheck({});
    return {};
}

} // namespace ogris::testkit
