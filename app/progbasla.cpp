/*
 * Takes the program from a reachable database to its main window, and words the report when the
 * database cannot be opened. PROGBASLA runs its steps in a fixed order on one Context: the build's
 * stamp, the office's messages, the version list, the login and then the frame. A failed version
 * check or a refused login ends the sequence there, while a read error among the messages does
 * not. databaseOpenFailure stands apart from that sequence: it works from the connection settings
 * and the driver's status alone and touches no Context.
 */
#include "progbasla.h"

#include "frame.h"
#include "interaction.h"
#include "kulgiris.h"

namespace ogris {

QString databaseOpenFailure(const db::ConnectionConfig &cfg, const db::Status &st, const QString &settingsFile)
{
    const QString driver = st.text;
    const auto says = [&](const char *words) { return driver.contains(QLatin1String(words), Qt::CaseInsensitive); };
    const QString file = QStringLiteral("Ayarlar dosyası: %1").arg(settingsFile);
    // SQLite is answered first because the texts further down name a host, port and user, which a
    // folder of database files does not have.
    if (cfg.engine == db::Engine::SQLite)
        return QStringLiteral("Veritabanı açılamadı: veritabanı klasörü (%1) kullanılamıyor.\n"
                              "Ayarlar dosyasının [database] bölümündeki folder= ayarını denetleyin: klasör ya da "
                              "üstündeki klasörler var mı, bu kullanıcı oraya yazabiliyor mu, disk dolu mu?\n%2")
            .arg(cfg.sqliteFolder, file);
    const QString server = QStringLiteral("%1:%2").arg(cfg.host).arg(cfg.port);
    QString text;
    // The first matching cause wins. 28P01 and 3D000 are PostgreSQL's codes for a refused password
    // and an unknown database; the words serve where the driver gives no code. The role test must
    // stay before the database test, since both look for "does not exist".
    if (st.nativeCode == u"28P01" || says("password authentication failed") || says("no password supplied"))
        text = QStringLiteral("Veritabanı sunucusu (%1) \"%2\" kullanıcısının parolasını kabul etmedi.\n"
                              "Ayarlar dosyasının [database] bölümündeki user= ve password= ayarlarını denetleyin.")
                   .arg(server, cfg.user);
    else if (says("role") && says("does not exist"))
        text = QStringLiteral("Veritabanı sunucusunda (%1) \"%2\" adlı kullanıcı yok.\n"
                              "Ayarlar dosyasının [database] bölümündeki user= ayarını denetleyin.")
                   .arg(server, cfg.user);
    else if (st.nativeCode == u"3D000" || (says("database") && says("does not exist")))
        text = QStringLiteral("Veritabanı sunucusunda (%1) \"%2\" adlı veritabanı yok.\n"
                              "Ayarlar dosyasının [database] bölümündeki name= ayarını denetleyin.")
                   .arg(server, cfg.databaseName);
    else if (says("could not connect") || says("connection refused") || says("could not translate host name")
             || says("timeout") || says("timed out") || says("no route to host") || says("is the server running"))
        text = QStringLiteral("Veritabanı sunucusuna (%1) bağlanılamadı.\n"
                              "Sunucunun çalıştığını ve ağdan ulaşılabildiğini, ayarlar dosyasının [database] bölümündeki "
                              "host= ve port= ayarlarını denetleyin.")
                   .arg(server);
    else
        text = QStringLiteral("Veritabanı (%1, %2) açılamadı.\n"
                              "Ayarlar dosyasının [database] bölümündeki engine=, host=, port=, name=, user= ve password= "
                              "ayarlarını denetleyin.")
                   .arg(cfg.databaseName, server);
    return text + QLatin1Char('\n') + file;
}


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
    // Rows come in ascending TS, so the last assignment leaves the greatest stamp. An empty list
    // leaves newestVersion as it was, and the check still succeeds.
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
    const bool in = login ? login(c) : kulgiris(c);
    if (!in)
        return;
    if (frame)
        frame(c);
    else
        ANAMENU(c);
}

} // namespace ogris
