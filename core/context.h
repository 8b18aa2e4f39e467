#pragma once
// What a run shares: the database, the settings, the login values, the working period
// and the application clock. One Context is installed for the run (tests install their own).

#include "db/database.h"
#include "db/text.h"
#include "picklisttypes.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace ogris {

struct LookupCaches; // lookups.cpp: the code tables kept for the run

// Login values, written only by the login.
struct Kul {
    QString GIRISADI;  // the name as typed
    QString USERNAME;  // the user's row
    QString STATU;     // two-digit status code
    int BIRKODU = 0;   // unit, 0 = all units
    QString SICILNO;
    QString KISAYIL;
};

// Working values, edited in place by the selection windows: a value typed or chosen in
// one window is what the next window shows.
struct Scr {
    int AKTYIL = 0;
    int DONEM = 0;
    int YARIYIL = 0;
    QString OGRNO;    // text 11: the student number last typed in any window showing it
    QString DERSKOD;  // text 7: the course code of the course-code searches
    QString BOLUM;    // text 50: the chosen entry of BOLSECQ ("BBKK name")
    QString TIP;      // text 1: the placement choice ('1' first, '2' second, '3' course registration)
    QString DISKETADI; // text 15: the name of the export file a writer creates, stored before it writes
};

// Print range shared by every report window of the run: a choice made in one window is
// still set when the next one opens (each window resets the page bounds when it opens).
struct PrintRange {
    QString YAZ = QStringLiteral("Tümü"); // SCR:YAZ: "Tümü" (every page) or "Sayfalar"
    int SAYFADAN = 0;                      // first page of "Sayfalar"
    int SAYFAYA = 0;                       // last page of "Sayfalar"
    QString FORM = QStringLiteral("1");   // SCR:FORM: "1" A4, "2" continuous form
    int I = 0;                             // SCR:I: persons counted, shown after "Kişi :"
};

// "Today" and "now" of the program: the machine's clock corrected by the offset to the
// database server's clock. The program never changes the machine's clock.
//
// Tests fix the machine's side (fix()): the clock then does not move, setNow() still
// sets what it answers, and nothing a test checks depends on the wall clock or on how
// fast the machine runs.
class AppClock {
public:
    QDateTime now() const;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
    // Milliseconds since the epoch of now(), without any time-zone work: cheap enough for
    // a check on every row of a long listing.
    qint64 msecsSinceEpoch() const;
    void setNow(const QDateTime &serverNow);
    qint64 offsetSeconds() const { return m_offsetMsecs / 1000; }

    // The machine's clock reads `machineNow` from here on and does not move.
    void fix(const QDateTime &machineNow);
    bool isFixed() const { return m_fixedMsecs >= 0; }

private:
    qint64 machineMsecs() const;
    qint64 m_offsetMsecs = 0;
    qint64 m_fixedMsecs = -1; // the fixed machine time, or -1 when the clock runs
};

class Context {
public:
    db::Database *db = nullptr;
    Settings settings;
    Kul kul;
    Scr scr;
    PrintRange printRange; // report windows (report/pagerange.h)
    AppClock clock;
    QString programStamp;   // this build's version stamp
    QString newestVersion;  // newest stamp of the version list, read at start-up
    PickLists picklists;    // BOLSECQ, BOLUMQ, BOLQUE, NOTKODQ (picklists.h)
    std::shared_ptr<LookupCaches> lookupCaches; // made on first use (lookups.h)

    static Context &current();
    static void install(Context *c); // not owned
};

inline Context &ctx() { return Context::current(); }


} // namespace ogris
