#pragma once
// What a run shares: the database, the settings, the login values, the working period
// and the application clock. One Context is installed for the run (tests install their own).

#include "db/database.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace ogris {

// Login values, written only by the login.
struct Kul {
    QString GIRISADI;  // the name as typed
    QString USERNAME;  // the user's row
    QString STATU;     // two-digit status code
    int BIRKODU = 0;   // unit, 0 = all units
    QString SICILNO;
    QString KISAYIL;
};

// Working period, edited in place by the selection windows.
struct Scr {
    int AKTYIL = 0;
    int DONEM = 0;
    int YARIYIL = 0;
};

// "Today" and "now" of the program: the machine's clock corrected by the offset to the
// database server's clock. The program never changes the machine's clock.
class AppClock {
public:
    QDateTime now() const;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
    void setNow(const QDateTime &serverNow);
    qint64 offsetSeconds() const { return m_offsetSecs; }

private:
    qint64 m_offsetSecs = 0;
};

class Context {
public:
    db::Database *db = nullptr;
    Settings settings;
    Kul kul;
    Scr scr;
    AppClock clock;
    QString programStamp;   // this build's version stamp
    QString newestVersion;  // newest stamp of the version list, read at start-up

    static Context &current();
    static void install(Context *c); // not owned
};

inline Context &ctx() { return Context::current(); }

// Removes trailing blanks, as texts of the database are compared.
QString rtrim(const QString &s);

} // namespace ogris
