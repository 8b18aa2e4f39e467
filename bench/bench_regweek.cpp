// Registration week: many desks save course rows and identities of the same students at
// once while a supervisor stores the unit's GPA rows and final letters ("HARF NOTU
// KAYDET" with the GPA store, storeGpaAndLetters) among them, all through the program's
// own write paths, each desk a process of its own with its own connection. At the end it
// checks what the office relies on and prints PASS or FAIL for each:
//
//   - no save lost: every value a save was told it stored is still in its row, or was read
//     by exactly one later successful save (never by two: that would be a lost update);
//   - every refused save's row is as the other desk left it: nothing it tried to write is
//     anywhere in the database;
//   - every refusal is named: the changed-row text, the lock-wait text or the course added
//     by another desk, never the bare error text;
//   - letter and GPA rows agree with the course rows (a store run again on the quiet
//     database changes nothing) for every student no desk changed after the last store
//     began (the stores' summaries are shown: the lines about students no desk changed);
//   - every student whose course rows a desk changed during the last store is stored from
//     his current rows or named in its summary, unless the desk's change came after the
//     store had written him (each batch of the GPA and letter stores notes when it began
//     and ended); the count of each is printed.
//
//   bench_regweek [--desks N] [--ops N] [--quick] [SQLITE-FOLDER | --no-sqlite] [postgresql HOST PORT DBNAME USER]
//
// The database is a small university generated afresh for each engine: in a new folder
// beside SQLITE-FOLDER, and in a new database on the PostgreSQL server (dropped at the
// end). Each desk does a fixed number of saves (--ops, default 60) chosen by a seeded
// sequence, so the amount of work does not hang on the machine; which saves meet which
// is left to the schedule, and the checks hold whatever it was. --quick: 4 desks of 25
// saves. The exit code is 1 when a check fails.

#include "benchkit.h"
#include "db/values.h"
#include "demo/newdatabase.h"
#include "enrolment/dersnot.h"
#include "grading/gradetabs.h"
#include "grading/groupstore.h"
#include "students/kimlik.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace ogris;

namespace {

const QString courseTable = QStringLiteral("ogr.DERSALMA1");
const QString absent = QStringLiteral("-");

// The run's answers instead of boxes: messages and summaries are kept, questions answered
// No (no desk moves a student), windows never opened.
class DeskInteraction : public Interaction {
public:
    QStringList messages;
    QStringList summaryLines;
    void message(const QString &t, const QString &) override { messages << t; }
    bool question(const QString &, const QString &) override { return false; }
    int runModal(QDialog *) override { return 0; }
    void showSummary(const QString &, const QList<Count> &, const QStringList &lines) override { summaryLines << lines; }
};

// The machine's monotonic clock, the same in every process of the run.
qint64 nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The command line that names one database, as the desks receive it.
QStringList targetArgs(const db::ConnectionConfig &cfg)
{
    if (cfg.engine == db::Engine::SQLite)
        return {QStringLiteral("sqlite"), cfg.sqliteFolder};
    return {QStringLiteral("postgresql"), cfg.host, QString::number(cfg.port), cfg.databaseName, cfg.user};
}
bool parseTarget(const QStringList &a, db::ConnectionConfig *cfg)
{
    if (a.size() >= 2 && a[0] == u"sqlite") {
        cfg->engine = db::Engine::SQLite;
        cfg->sqliteFolder = a[1];
        return true;
    }
    if (a.size() >= 5 && a[0] == u"postgresql") {
        cfg->engine = db::Engine::PostgreSQL;
        cfg->host = a[1];
        cfg->port = a[2].toInt();
        cfg->databaseName = a[3];
        cfg->user = a[4];
        return true;
    }
    return false;
}

// The unit the run works on, its working term, its students and the courses offered in
// that term to them: the shared ground of every desk and the supervisor.
struct Ground {
    int unit = 0;
    int year = 0, term = 0;
    QList<StudentNumber> students;   // the desks' students (a dozen)
    QList<CourseCode> courses;       // offered in the working term
};

bool readGround(db::Database &db, Ground *g, QString *why)
{
    QVariant v;
    db::Status st = db.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1"), {}, &v);
    if (!st.ok() || v.toInt() <= 0) {
        *why = QStringLiteral("no course rows: ") + st.text;
        return false;
    }
    g->year = v.toInt() / 10;
    g->term = v.toInt() % 10;
    // The unit with the most course rows in that term.
    db::Cursor cur = db.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.DERSALMA1 WHERE AKTYIL = ? AND DONEM = ? "
                                             "GROUP BY BIRKOD ORDER BY COUNT(*) DESC, BIRKOD"),
                              {g->year, g->term});
    if ((st = cur.next()).ok())
        g->unit = cur.value(0).toInt();
    if (!st.ok()) {
        *why = QStringLiteral("no unit: ") + st.text;
        return false;
    }
    cur = db.query(QStringLiteral("SELECT DISTINCT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.DERSALMA1 WHERE AKTYIL = ? AND DONEM = ? "
                                  "AND BIRKOD = ? ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                   {g->year, g->term, g->unit});
    while ((st = cur.next()).ok() && g->students.size() < 12)
        g->students << StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
    if (st.code != db::NoMoreRows && !st.ok()) {
        *why = st.text;
        return false;
    }
    cur = db.query(QStringLiteral("SELECT DISTINCT DBIRKOD, DBOLKOD, DKOD FROM ogr.DERSALMA1 WHERE AKTYIL = ? AND DONEM = ? AND BIRKOD = ? "
                                  "ORDER BY DBIRKOD, DBOLKOD, DKOD"),
                   {g->year, g->term, g->unit});
    while ((st = cur.next()).ok() && g->courses.size() < 8)
        g->courses << CourseCode{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()};
    if (st.code != db::NoMoreRows && !st.ok()) {
        *why = st.text;
        return false;
    }
    if (g->students.isEmpty() || g->courses.isEmpty()) {
        *why = QStringLiteral("no students or courses in unit %1").arg(g->unit);
        return false;
    }
    return true;
}

QString courseKeyText(const StudentNumber &s, const CourseCode &c, int year, int term)
{
    return QStringLiteral("C:%1:%2:%3%4").arg(s.text(), c.text()).arg(year).arg(term);
}
QString identityKeyText(const StudentNumber &s) { return QStringLiteral("K:") + s.text(); }

// Every desk and the supervisor work as the reserved operator of every unit, in the
// ground's working term.
void loginAsOperator(Context &c, db::Database &database, const Ground &g)
{
    c.db = &database;
    c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
    c.kul.STATU = QStringLiteral("00");
    c.kul.BIRKODU = 0;
    c.scr.AKTYIL = g.year;
    c.scr.DONEM = g.term;
    Context::install(&c);
}

// ------------------------------------------------------------------ a desk

// What a desk tells of each save, one tab-separated line on its standard output:
//   OK <op> <key> <value read> <value written> <end ms>
//   REFUSED <op> <key> <value read> <value tried> <kind> <message>
// The value is the row's SINIFKOD (course rows) or MEMTLF (identities); "-" for no row.
struct Line {
    bool ok = false;
    QString op, key, before, after, kind, message;
    qint64 endMs = 0;
};

void say(const QStringList &fields)
{
    std::printf("%s\n", qPrintable(fields.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

QString refusalKind(const db::Status &st, const QString &message)
{
    if (st.code == db::RowChanged && message == db::rowChangedText())
        return QStringLiteral("changed");
    if (st.lockWait() && message == db::lockWaitText())
        return QStringLiteral("lockwait");
    if (st.duplicateKey() && message == enrolment::courseAddedElsewhereText())
        return QStringLiteral("added");
    return QStringLiteral("bare");
}

int runDesk(int desk, int ops, const db::ConnectionConfig &cfg)
{
    DeskInteraction answers;
    Interaction::install(&answers);
    db::Status st;
    auto database = db::Database::open(cfg, &st);
    if (!database) {
        std::fprintf(stderr, "desk %d: %s\n", desk, qPrintable(st.text));
        return 1;
    }
    Ground g;
    QString why;
    if (!readGround(*database, &g, &why)) {
        std::fprintf(stderr, "desk %d: %s\n", desk, qPrintable(why));
        return 1;
    }
    Context c;
    loginAsOperator(c, *database, g);

    QRandomGenerator rng(quint32(7919 * (desk + 1)));
    static const char *const letters[] = {"AA", "BA", "BB", "CB", "CC", "DC", "DD", "FF"};
    static const char *const fours[] = {"4.00", "3.50", "3.00", "2.50", "2.00", "1.50", "1.00", "0.00"};
    for (int n = 0; n < ops; ++n) {
        const QString token = QStringLiteral("d%1n%2").arg(desk, 2, 10, QLatin1Char('0')).arg(n, 4, 10, QLatin1Char('0'));
        const StudentNumber s = g.students[int(rng.bounded(quint32(g.students.size())))];
        const int pick = int(rng.bounded(100u));
        if (pick < 15) {
            // An identity: the form's save of the row as read, one column changed.
            db::Record row;
            const QString key = identityKeyText(s);
            if (!(st = students::readStudent(c, s, &row)).ok()) {
                say({QStringLiteral("READFAIL"), QStringLiteral("kimlik"), key, QString::number(st.code), st.text});
                continue;
            }
            const QString before = row.text(QStringLiteral("MEMTLF"));
            QThread::msleep(rng.bounded(20u));
            students::IdentitySave save;
            save.original = row;
            save.SCR = row;
            save.SCR.set(QStringLiteral("MEMTLF"), token);
            students::readGraduateSchool(c, s, &save.SCR1);
            answers.messages.clear();
            const students::IdentitySaveResult r = students::saveIdentity(c, save);
            if (r.outcome == students::IdentitySaveResult::Saved)
                say({QStringLiteral("OK"), QStringLiteral("kimlik"), key, before, token, QString::number(nowMs())});
            else if (r.outcome == students::IdentitySaveResult::Failed)
                say({QStringLiteral("REFUSED"), QStringLiteral("kimlik"), key, before, token, refusalKind(r.status, r.message), r.message});
            else
                say({QStringLiteral("CHECKED"), QStringLiteral("kimlik"), key, before, token, r.message});
            continue;
        }
        // A course row of the student: one of the unit's courses in the working term.
        const CourseCode course = g.courses[int(rng.bounded(quint32(g.courses.size())))];
        const QString key = courseKeyText(s, course, g.year, g.term);
        db::Record asRead(database->table(courseTable));
        grading::GradeKey{s, g.year, g.term, course}.setInto(asRead);
        st = database->get(asRead);
        if (!st.ok() && st.code != db::RecordNotFound) {
            say({QStringLiteral("READFAIL"), QStringLiteral("ders"), key, QString::number(st.code), st.text});
            continue;
        }
        const bool exists = st.ok();
        engine::Mode mode = !exists ? engine::Mode::Add : pick < 30 ? engine::Mode::Delete : engine::Mode::Change;
        enrolment::DnotForm form = enrolment::openDnotForm(c, mode, exists ? asRead : db::Record(database->table(courseTable)));
        // The desk read the key and found no row: a row there at the add is another desk's.
        form.readWithout = [](const grading::GradeKey &) { return true; };
        const QString before = exists ? asRead.text(QStringLiteral("SINIFKOD")) : absent;
        // The desk's form stays open a moment before "Kayıt", as a user's does.
        QThread::msleep(rng.bounded(20u));
        if (mode != engine::Mode::Delete) {
            if (mode == engine::Mode::Add) {
                grading::GradeKey{s, g.year, g.term, course}.setInto(form.row);
                form.ILKDUR = QStringLiteral("I");
                form.row.set(QStringLiteral("SUBE"), QStringLiteral("001"));
            }
            const int grade = int(rng.bounded(8u));
            form.row.set(QStringLiteral("SINIFKOD"), token)
                .set(QStringLiteral("CHAARANOT"), QString::number(1 + rng.bounded(100u)))
                .set(QStringLiteral("CHAYARIYIL"), QString::number(1 + rng.bounded(100u)))
                .set(QStringLiteral("HARFNOT"), QString::fromLatin1(letters[grade]))
                .set(QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(fours[grade]))));
        }
        const QString op = mode == engine::Mode::Add ? QStringLiteral("ekle") : mode == engine::Mode::Delete ? QStringLiteral("sil")
                                                                                                             : QStringLiteral("duzelt");
        const QString after = mode == engine::Mode::Delete ? absent : token;
        const engine::WriteResult r = enrolment::DNOTUPD(c, mode, form, exists ? asRead : db::Record());
        if (r.saved())
            say({QStringLiteral("OK"), op, key, before, after, QString::number(nowMs())});
        else
            say({QStringLiteral("REFUSED"), op, key, before, after, refusalKind(r.status, r.message), r.message});
    }
    Context::install(nullptr);
    return 0;
}

// ------------------------------------------------------------------ the supervisor

struct StoreRun {
    qint64 startMs = 0, endMs = 0;
    QStringList summary; // the lines of the stores' summaries, or their one warning
    QString failure;     // a step that failed as a whole
    // Per student (packed number): when the first batch of the GPA and letter stores that
    // held him began, and when the last one ended.
    QHash<qint64, QPair<qint64, qint64>> stored;
};

// "HARF NOTU KAYDET" with the GPA store over the unit, as the grade tabs run it.
StoreRun storeUnit(Context &c, DeskInteraction &answers, int unit)
{
    StoreRun run;
    run.startMs = nowMs();
    grading::StudentSearch search;
    search.byUnit = true;
    search.BIRKOD = unit;
    QString unitCode, lock;
    const QString refused = grading::checkStudentSearch(c, grading::GradeTab::Letters, search, &unitCode, &lock);
    if (!refused.isEmpty()) {
        run.failure = refused;
        return run;
    }
    const grading::StudentList found = grading::findStudents(c, grading::GradeTab::Letters, search, lock);
    if (!found.status.ok()) {
        run.failure = found.status.text;
        return run;
    }
    grading::GpaAndLetterOptions opt;
    opt.gpaLabel = QStringLiteral("ganokaydet - dersnot");
    opt.letterLabel = QStringLiteral("yhnkaydet");
    int say = 0, counter = 0;
    answers.summaryLines.clear();
    answers.messages.clear();
    grading::setStoreWatch([&](const QList<qint64> &students, bool ended) {
        const qint64 now = nowMs();
        for (qint64 s : students) {
            auto it = run.stored.find(s);
            if (it == run.stored.end())
                it = run.stored.insert(s, {now, now});
            if (ended)
                it->second = now;
        }
    });
    const grading::GpaAndLetters r = grading::storeGpaAndLetters(c, found.students, opt, &say, &counter);
    grading::setStoreWatch({});
    run.endMs = nowMs();
    if (!r.gpa.status.ok())
        run.failure = r.gpa.status.text;
    else if (!r.letters.status.ok())
        run.failure = r.letters.status.text;
    // A run with one warning shows it as a message of its own, not as a summary.
    run.summary = answers.summaryLines + answers.messages;
    return run;
}

// What the stores keep of the unit: each course row's final letter and each GPA row's values.
QMap<QString, QString> storedGrades(db::Database &db, int unit, QString *why)
{
    QMap<QString, QString> out;
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, YHARFNOT "
                                             "FROM ogr.DERSALMA1 WHERE BIRKOD = ?"),
                              {unit});
    db::Status st;
    while ((st = cur.next()).ok())
        out.insert(QStringLiteral("%1%2%3%4|%5-%6-%7|%8%9")
                       .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0')).arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0')).arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'))
                       .arg(cur.value(4).toInt()).arg(cur.value(5).toInt()).arg(cur.value(6).toInt())
                       .arg(cur.value(7).toInt()).arg(cur.value(8).toInt()),
                   cur.value(9).toString().trimmed());
    if (st.code != db::NoMoreRows)
        *why = st.text;
    cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DGANO, AGANO, MGANO FROM ogr.gano WHERE BIRKOD = ?"),
                   {unit});
    while ((st = cur.next()).ok())
        out.insert(QStringLiteral("%1%2%3%4|gano|%5%6")
                       .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0')).arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0')).arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'))
                       .arg(cur.value(4).toInt()).arg(cur.value(5).toInt()),
                   QStringLiteral("%1/%2/%3").arg(db::decimalOf(cur.value(6)).toString(), db::decimalOf(cur.value(7)).toString(),
                                                  db::decimalOf(cur.value(8)).toString()));
    if (st.code != db::NoMoreRows)
        *why = st.text;
    return out;
}

// The students (11-digit numbers) whose stored grades differ between two readings.
QSet<QString> studentsDiffering(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    QSet<QString> out;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key(), QStringLiteral("<none>")) != it.value())
            out.insert(it.key().left(11));
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            out.insert(it.key().left(11));
    return out;
}

// The values a key's rows hold now: SINIFKOD of the course rows, MEMTLF of the identities.
QHash<QString, QString> finalValues(db::Database &db, const Ground &g)
{
    QHash<QString, QString> out;
    for (const StudentNumber &s : g.students) {
        for (const CourseCode &course : g.courses) {
            db::Record r(db.table(courseTable));
            grading::GradeKey{s, g.year, g.term, course}.setInto(r);
            out.insert(courseKeyText(s, course, g.year, g.term), db.get(r).ok() ? r.text(QStringLiteral("SINIFKOD")) : absent);
        }
        db::Record k(db.table(QStringLiteral("ogr.KIMLIK1")));
        s.into(k);
        out.insert(identityKeyText(s), db.get(k).ok() ? k.text(QStringLiteral("MEMTLF")) : absent);
    }
    return out;
}

bool report(bool pass, const QString &check, const QStringList &faults)
{
    std::printf("%s  %s\n", pass ? "PASS" : "FAIL", qPrintable(check));
    for (const QString &f : faults.mid(0, 12))
        std::printf("        %s\n", qPrintable(f));
    if (faults.size() > 12)
        std::printf("        ... %d more\n", int(faults.size() - 12));
    return pass;
}

// One registration week on one database: generated, worked on by `desks` desks and the
// supervisor's stores, then checked. Answers whether every check passed.
bool runWeek(const char *engineName, const db::ConnectionConfig &cfg, int desks, int ops)
{
    std::printf("== %s: registration week, %d desks of %d saves each, stores of the unit among them\n", engineName, desks, ops);
    std::fflush(stdout);
    db::Status st;
    auto database = db::Database::open(cfg, &st);
    if (!database) {
        std::printf("FAIL  the database opens: %s\n", qPrintable(st.text));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    {
        QList<demo::Account> accounts;
        const bench::PatientLocks patient(*database);
        if (!(st = demo::checkNewDatabase(*database)).ok() || !(st = demo::createDatabase(*database, demo::Contents::Demo, &accounts)).ok()) {
            std::printf("FAIL  the university is generated: %s\n", qPrintable(st.text));
            return false;
        }
    }
    Ground g;
    QString why;
    if (!readGround(*database, &g, &why)) {
        std::printf("FAIL  the unit is found: %s\n", qPrintable(why));
        return false;
    }
    std::printf("small university generated in %.1f s; unit %02d, term %d/%d, %d students and %d courses shared by the desks\n",
                clock.elapsed() / 1000.0, g.unit, g.year, g.term, int(g.students.size()), int(g.courses.size()));

    DeskInteraction answers;
    Interaction::install(&answers);
    Context c;
    loginAsOperator(c, *database, g);
    bool pass = true;

    // Before the week: the stores run twice on the quiet database; the second changes
    // nothing, or the later comparison would mean nothing.
    StoreRun quiet = storeUnit(c, answers, g.unit);
    const QMap<QString, QString> settled = storedGrades(*database, g.unit, &why);
    quiet = storeUnit(c, answers, g.unit);
    const QSet<QString> unsettled = studentsDiffering(settled, storedGrades(*database, g.unit, &why));
    QStringList unsettledFaults(unsettled.cbegin(), unsettled.cend());
    for (const QString &f : {quiet.failure, why})
        if (!f.isEmpty())
            unsettledFaults << f;
    pass &= report(unsettledFaults.isEmpty(), QStringLiteral("the stores settle on the quiet database (a second run changes nothing)"),
                   unsettledFaults);
    const QHash<QString, QString> initial = finalValues(*database, g);

    // The week: the desks in processes of their own, the stores in this one until the last
    // desk is done.
    clock.restart();
    QList<QProcess *> procs;
    for (int d = 0; d < desks; ++d) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--desk"), QString::number(d), QStringLiteral("--ops"), QString::number(ops)} + targetArgs(cfg));
        procs << p;
    }
    QList<StoreRun> stores;
    const auto running = [&] {
        for (QProcess *p : procs)
            if (!p->waitForFinished(0) && p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    do
        stores << storeUnit(c, answers, g.unit);
    while (running());
    for (QProcess *p : procs)
        p->waitForFinished(-1);
    const double seconds = clock.elapsed() / 1000.0;

    // What the desks were told.
    QList<Line> lines;
    QStringList deskFaults;
    for (int d = 0; d < procs.size(); ++d) {
        QProcess *p = procs[d];
        const QString err = QString::fromUtf8(p->readAllStandardError()).trimmed();
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 || !err.isEmpty())
            deskFaults << QStringLiteral("desk %1 ended with %2: %3").arg(d).arg(p->exitCode()).arg(err.left(300));
        for (const QString &text : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = text.split(QLatin1Char('\t'));
            Line l;
            l.op = f.value(1);
            l.key = f.value(2);
            if (f[0] == u"OK") {
                l.ok = true;
                l.before = f.value(3);
                l.after = f.value(4);
                l.endMs = f.value(5).toLongLong();
            } else if (f[0] == u"REFUSED") {
                l.before = f.value(3);
                l.after = f.value(4);
                l.kind = f.value(5);
                l.message = f.value(6);
            } else if (f[0] == u"CHECKED") {
                l.kind = QStringLiteral("checked");
                l.message = f.value(5);
            } else {
                deskFaults << QStringLiteral("desk %1: %2").arg(d).arg(text);
                continue;
            }
            lines << l;
        }
        delete p;
    }
    QMap<QString, int> kinds;
    int saved = 0;
    for (const Line &l : lines) {
        if (l.ok)
            ++saved;
        else
            ++kinds[l.kind];
    }
    QStringList storeFailures;
    for (const StoreRun &s : stores)
        if (!s.failure.isEmpty())
            storeFailures << s.failure;
    std::printf("%d desks, %d saves tried in %.1f s: %d stored, %d refused (changed %d, lock wait %d, added by another %d, bare %d), "
                "%d refused by the form's checks; %d unit stores ran among them\n",
                desks, int(lines.size()), seconds, saved, kinds.value(QStringLiteral("changed")) + kinds.value(QStringLiteral("lockwait"))
                    + kinds.value(QStringLiteral("added")) + kinds.value(QStringLiteral("bare")),
                kinds.value(QStringLiteral("changed")), kinds.value(QStringLiteral("lockwait")), kinds.value(QStringLiteral("added")),
                kinds.value(QStringLiteral("bare")), kinds.value(QStringLiteral("checked")), int(stores.size()));
    pass &= report(deskFaults.isEmpty() && storeFailures.isEmpty(), QStringLiteral("every desk and every store ran to its end"),
                   deskFaults + storeFailures);

    // No save lost: per key, each value written by a save is read by at most one later
    // save, and a value no later save read is the one the row holds now; adds less
    // deletions account for the row being there or not.
    const QHash<QString, QString> now = finalValues(*database, g);
    QHash<QString, QList<const Line *>> byKey;
    for (const Line &l : lines)
        if (l.ok)
            byKey[l.key] << &l;
    QStringList lost;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        QHash<QString, int> readBy;
        int adds = 0, deletions = 0;
        for (const Line *l : it.value()) {
            if (l->before != absent)
                ++readBy[l->before];
            adds += l->before == absent;
            deletions += l->after == absent;
        }
        for (auto r = readBy.cbegin(); r != readBy.cend(); ++r)
            if (r.value() > 1)
                lost << QStringLiteral("%1: %2 read by %3 saves that each stored").arg(it.key(), r.key()).arg(r.value());
        for (const Line *l : it.value())
            if (l->after != absent && !readBy.contains(l->after) && now.value(it.key()) != l->after)
                lost << QStringLiteral("%1: %2 %3 was stored and is gone").arg(it.key(), l->op, l->after);
        const int there = (now.value(it.key()) != absent) - (initial.value(it.key()) != absent);
        if (adds - deletions != there)
            lost << QStringLiteral("%1: %2 adds and %3 deletions, but the row %4").arg(it.key()).arg(adds).arg(deletions)
                        .arg(now.value(it.key()) != absent ? QStringLiteral("is there") : QStringLiteral("is not"));
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != initial.value(it.key()) && it.value() != absent) {
            bool written = false;
            for (const Line *l : byKey.value(it.key()))
                written |= l->after == it.value();
            if (!written)
                lost << QStringLiteral("%1 holds %2, which no save was told it stored").arg(it.key(), it.value());
        }
    pass &= report(lost.isEmpty(), QStringLiteral("no save reported stored is lost (%1 saves)").arg(saved), lost);

    // Refused saves left the row as the other desk left it: what they tried is nowhere.
    QSet<QString> seen(now.cbegin(), now.cend());
    for (const Line &l : lines)
        if (l.ok)
            seen.insert(l.before);
    QStringList leaked;
    int refused = 0;
    for (const Line &l : lines)
        if (!l.ok && l.kind != u"checked") {
            ++refused;
            if (l.after != absent && seen.contains(l.after))
                leaked << QStringLiteral("%1: refused %2 %3 was written").arg(l.key, l.op, l.after);
            if (l.op == u"sil" && now.value(l.key) == absent) {
                bool deletedBySomeone = false;
                for (const Line *o : byKey.value(l.key))
                    deletedBySomeone |= o->after == absent;
                if (!deletedBySomeone)
                    leaked << QStringLiteral("%1: refused deletion, and the row is gone").arg(l.key);
            }
        }
    pass &= report(leaked.isEmpty(), QStringLiteral("every refused save's row is as the other desk left it (%1 refused)").arg(refused), leaked);

    QStringList bare;
    for (const Line &l : lines)
        if (!l.ok && l.kind == u"bare")
            bare << QStringLiteral("%1 %2: %3").arg(l.op, l.key, l.message);
    pass &= report(bare.isEmpty(), QStringLiteral("every refusal tells the desk what happened"), bare);

    // Letters and GPAs: a store run again on the quiet database changes only students a
    // desk changed after the last store began.
    const qint64 lastStart = stores.isEmpty() ? 0 : stores.last().startMs;
    QSet<QString> changedLate, changedAtAll;
    for (const Line &l : lines)
        if (l.ok && l.key.startsWith(u"C:")) {
            changedAtAll.insert(l.key.mid(2, 11));
            if (l.endMs >= lastStart)
                changedLate.insert(l.key.mid(2, 11));
        }
    why.clear();
    const QMap<QString, QString> after = storedGrades(*database, g.unit, &why);
    const StoreRun again = storeUnit(c, answers, g.unit);
    const QSet<QString> differing = studentsDiffering(after, storedGrades(*database, g.unit, &why));
    QStringList stale;
    for (const QString &s : differing)
        if (!changedLate.contains(s))
            stale << QStringLiteral("%1: letters or GPA rows disagree with its course rows, and no desk changed it after the last store began").arg(s);
    if (!why.isEmpty() || !again.failure.isEmpty())
        stale << why << again.failure;
    pass &= report(stale.isEmpty(),
                   QStringLiteral("letter and GPA rows agree with the course rows for every student not changed during the last store "
                                  "(%1 changed then, %2 disagree)")
                       .arg(changedLate.size())
                       .arg(differing.size()),
                   stale);
    // Students a desk changed during the last store: each is stored from his current rows or
    // named in its summary, unless the desk's last change came after the store wrote him.
    if (!stores.isEmpty()) {
        const StoreRun &last = stores.last();
        QHash<QString, qint64> lastSave; // student -> end of his last course-row save
        QSet<QString> during;
        for (const Line &l : lines)
            if (l.ok && l.key.startsWith(u"C:")) {
                const QString s = l.key.mid(2, 11);
                lastSave[s] = std::max(lastSave.value(s), l.endMs);
                if (l.endMs >= last.startMs && l.endMs <= last.endMs)
                    during.insert(s);
            }
        int named = 0, current = 0, after = 0, meanwhile = 0;
        QStringList silent;
        for (const QString &s : std::as_const(during)) {
            const bool isNamed = std::any_of(last.summary.cbegin(), last.summary.cend(), [&](const QString &line) { return line.contains(s); });
            if (isNamed) {
                ++named;
                continue;
            }
            if (!differing.contains(s)) {
                ++current;
                continue;
            }
            const auto when = last.stored.constFind(StudentNumber::fromTextLenient(s).packed());
            if (when == last.stored.cend() || lastSave.value(s) > when->second)
                ++after; // not among the stores' batches, or changed again once they were written
            else if (lastSave.value(s) >= when->first)
                ++meanwhile; // changed while his batch was being written
            else
                silent << QStringLiteral("%1: changed before the store wrote him, stored from older rows and not named").arg(s);
        }
        pass &= report(silent.isEmpty(),
                       QStringLiteral("every student a desk changed during the last store is stored from his current rows or named in "
                                      "its summary (%1 changed during it: %2 named, %3 stored from current rows, %4 changed again after "
                                      "he was stored, %5 changed while his batch was written)")
                           .arg(during.size())
                           .arg(named)
                           .arg(current)
                           .arg(after)
                           .arg(meanwhile),
                       silent);
    }
    // The stores' summaries: what they passed over and what they could not write. Not a
    // check: whether a store meets a desk's change or lock is the schedule's doing. Lines
    // about students no desk changed (a store that gave up on a desk's lock) are shown.
    QStringList others;
    int listed = 0;
    for (const StoreRun &s : stores)
        for (const QString &line : s.summary) {
            ++listed;
            bool known = false;
            for (const QString &n : changedAtAll)
                known |= line.contains(n);
            if (!known)
                others << line;
        }
    std::printf("NOTE  the stores' summaries hold %d lines, %d of them about students no desk changed\n", listed, int(others.size()));
    for (const QString &f : others.mid(0, 5))
        std::printf("        %s\n", qPrintable(f));

    Context::install(nullptr);
    std::printf("REGWEEK\t%s\tregistration week %d desks\t%d saves\t%d refused\t%.1f s\t%s\n", engineName, desks, saved, refused, seconds,
                pass ? "PASS" : "FAIL");
    return pass;
}

// A new database on the PostgreSQL server for the week; dropped by the caller.
bool newPgDatabase(const db::ConnectionConfig &server, const QString &name, bool drop)
{
    db::Status st;
    auto admin = db::Database::open(server, &st);
    if (!admin) {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(st.text));
        return false;
    }
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    if (drop) {
        // The read-only login the new database made for typed queries goes with it.
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS ") + name + QStringLiteral("_okuma"));
        return true;
    }
    st = admin->exec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8'"));
    if (!st.ok())
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(st.text));
    return st.ok();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int desks = 32, ops = 60, desk = -1;
    bool sqlite = true;
    for (qsizetype i = 0; i < args.size();) {
        if ((args[i] == u"--desks" || args[i] == u"--ops" || args[i] == u"--desk") && i + 1 < args.size()) {
            (args[i] == u"--desks" ? desks : args[i] == u"--ops" ? ops : desk) = args[i + 1].toInt();
            args.remove(i, 2);
        } else if (args[i] == u"--quick") {
            desks = 4;
            ops = 25;
            args.remove(i);
        } else if (args[i] == u"--no-sqlite") {
            sqlite = false;
            args.remove(i);
        } else {
            ++i;
        }
    }
    if (desk >= 0) {
        db::ConnectionConfig cfg;
        if (!parseTarget(args, &cfg))
            return 2;
        return runDesk(desk, ops, cfg);
    }

    bool pass = true;
    const qsizetype at = args.indexOf(QStringLiteral("postgresql"));
    if (sqlite) {
        // A new folder beside the one named (or in the temporary folder), removed at the end.
        const QString parent = at != 0 && !args.isEmpty() ? QDir(args[0]).absoluteFilePath(QStringLiteral("..")) : QDir::tempPath();
        QDir().mkpath(parent);
        QTemporaryDir folder(QDir(parent).filePath(QStringLiteral("regweek-XXXXXX")));
        db::ConnectionConfig cfg;
        cfg.engine = db::Engine::SQLite;
        cfg.sqliteFolder = folder.path();
        pass &= folder.isValid() && runWeek("SQLite", cfg, desks, ops);
    }
    if (at >= 0) {
        db::ConnectionConfig server;
        if (!parseTarget(args.mid(at), &server))
            return 2;
        const QString name = QStringLiteral("ogris_regweek_%1").arg(QCoreApplication::applicationPid());
        db::ConnectionConfig cfg = server;
        cfg.databaseName = name;
        pass &= newPgDatabase(server, name, false) && runWeek("PostgreSQL", cfg, desks, ops);
        newPgDatabase(server, name, true);
    }
    return pass ? 0 : 1;
}
