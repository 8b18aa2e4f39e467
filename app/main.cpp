// The student-affairs program: settings, database, first-start demo database, start-up.
//
//   ogris                              starts the program
//   ogris --create-database [--demo]   creates the program's tables and first accounts in
//                                      the empty database of the settings, then ends

#include "context.h"
#include "demo/newdatabase.h"
#include "engine/progress.h"
#include "demo/feedemo.h"
#include "demo/intake.h"
#include "demo/photos.h"
#include "listings/demo_courselists.h"
#include "interaction.h"
#include "allmodules.h"
#include "progbasla.h"
#include "reference/derslikdokum.h"
#include "report/units.h"
#include "settings.h"
#include "settingsfolders.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace ogris;

namespace {

// Where the generated passwords are kept: beside an embedded database, else in the data
// folder under the database's name.
QString passwordFile(const Settings &s)
{
    if (s.connection.engine == db::Engine::SQLite)
        return QDir(s.connection.sqliteFolder).filePath(QLatin1String(demo::PasswordFileName));
    return QDir(s.dataFolder).filePath(QStringLiteral("operator-password-%1.txt").arg(s.connection.databaseName));
}

QString whereTheDatabaseIs(const Settings &s)
{
    const db::ConnectionConfig &c = s.connection;
    if (c.engine == db::Engine::SQLite)
        return QDir(c.sqliteFolder).absolutePath();
    return QStringLiteral("%1 on %2:%3").arg(c.databaseName, c.host).arg(c.port);
}

// The accounts' generated passwords are shown once and kept in a file only its owner can read.
void handOut(const Settings &s, const QList<demo::Account> &accounts)
{
    const QString file = passwordFile(s);
    const db::Status kept = demo::keepAccounts(file, accounts);
    for (const demo::Account &a : accounts)
        std::printf("%s%s\n", qPrintable(demo::accountLine(a)),
                    kept.ok() ? qPrintable(QStringLiteral("  (also in %1)").arg(file)) : "");
    if (!kept.ok())
        std::fprintf(stderr, "The passwords could not be kept in a file (%s): note them now.\n", qPrintable(kept.text));
    std::fflush(stdout);
}

// The folders of the settings are made as the data folder is; one that cannot be made
// is said here, and the run that needs it says again that it is missing.
void makeFolders(const Settings &s)
{
    for (const QString &f : makeSettingsFolders(s))
        std::fprintf(stderr, "A folder of the settings could not be made: %s\n", qPrintable(f));
}

// Settings the program cannot take stop it before anything is opened or made: each fault
// names the file, the key and the value.
bool refusedSettings(const Settings &s, bool withWindow)
{
    if (s.faults.isEmpty())
        return false;
    const QString text = QStringLiteral("Program başlatılamadı:\n") + s.faults.join(QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (withWindow)
        ui().message(text, QStringLiteral("Ayarlar"));
    return true;
}

// The demo's files beside its database: the students' photos, the placement centre's files,
// the bank's collection file and the course-registration error file.
void writeDemoFiles(db::Database &db, const Settings &s)
{
    demo::writeDemoPhotos(db, s.photoFolder);
    demo::writeDemoIntakeFiles(db, s.placementFileFolder, s.placementPhotoFolder);
    demo::writeDemoCollectionFile(db, s.bankFolder);
    listings::writeDemoCourseErrors(db, s.documents.courseErrorFile);
}

// A step of the build on the terminal, one line each, "(3/7)" for step 3 of 7.
void printStep(int number, int of, const QString &next)
{
    std::printf("Creating the database: %s (%d/%d)...\n", qPrintable(next), number, of);
    std::fflush(stdout);
}

// --create-database [--demo]
int createDatabaseCommand(bool withDemo)
{
    Settings s = Settings::load();
    reference::checkCampusKeys(s);
    if (refusedSettings(s, false))
        return 1;
    makeFolders(s);
    db::Status st;
    auto db = db::Database::open(s.connection, &st);
    if (!db) {
        std::fprintf(stderr, "Cannot connect to the database %s: %s\n", qPrintable(whereTheDatabaseIs(s)), qPrintable(st.text));
        return 1;
    }
    // A database made before gets what was declared since: the indexes of new keys. Its
    // rows are not touched, and no demo is added to it.
    if (demo::holdsEveryTable(*db)) {
        QStringList added;
        st = db->addMissingIndexes(&added);
        if (!st.ok()) {
            std::fprintf(stderr, "The database in %s holds the program's tables; adding the missing indexes failed, nothing was changed: %s\n",
                         qPrintable(whereTheDatabaseIs(s)), qPrintable(st.text));
            return 1;
        }
        std::printf("The database in %s holds the program's tables already%s: ", qPrintable(whereTheDatabaseIs(s)),
                    withDemo ? " (no demo added)" : "");
        if (added.isEmpty())
            std::printf("nothing to add.\n");
        else
            std::printf("added the index%s %s.\n", added.size() > 1 ? "es" : "", qPrintable(added.join(QStringLiteral(", "))));
        return 0;
    }
    st = demo::checkNewDatabase(*db);
    if (!st.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(st.text));
        return 1;
    }
    QList<demo::Account> accounts;
    int steps = 0;
    st = demo::createDatabase(*db, withDemo ? demo::Contents::Demo : demo::Contents::Empty, &accounts,
                              [&](int done, int total, const QString &next) {
                                  // The demo's files are one step more.
                                  steps = total;
                                  printStep(done + 1, withDemo ? total + 1 : total, next);
                                  return true;
                              });
    if (!st.ok()) {
        std::fprintf(stderr, "The database could not be created, nothing was kept: %s\n", qPrintable(st.text));
        return 1;
    }
    if (withDemo) {
        printStep(steps + 1, steps + 1, QStringLiteral("the demo's photos and files"));
        writeDemoFiles(*db, s);
    }
    std::printf("%s created in %s\n", withDemo ? "Demo database" : "Database", qPrintable(whereTheDatabaseIs(s)));
    handOut(s, accounts);
    return 0;
}

// Without a settings file the program runs on its own embedded database: the first start
// creates it with the demo university. A database named by a settings file is never
// filled on its own (an unmounted shared folder must not receive a demo).
bool createDemoIfMissing(const Settings &s, db::Database &db)
{
    if (s.connection.engine != db::Engine::SQLite || QFileInfo::exists(Settings::settingsPath()) || !demo::lacksTables(db))
        return true;
    QList<demo::Account> accounts;
    // Lines on the terminal, and a waiting window with a bar and "İptal" through the
    // progress engine: a stop rolls the build back, and the next start begins anew.
    std::optional<engine::StoppableWork> wait;
    int steps = 0;
    const auto step = [&](int done, int total, const QString &next) {
        steps = total;
        printStep(done + 1, total + 1, next);
        if (!wait) {
            wait.emplace(nullptr, QStringLiteral("Örnek veritabanı hazırlanıyor. Lütfen bekleyiniz..."), total + 1);
            // On the screen at once: the steps before the next word take seconds.
            wait->window()->setWindowModality(Qt::ApplicationModal);
            wait->window()->show();
            QCoreApplication::processEvents();
        }
        return wait->step(done);
    };
    const db::Status st = demo::createDatabase(db, demo::Contents::Demo, &accounts, step);
    if (!st.ok()) {
        std::fprintf(stderr, "demo database: %s\n", qPrintable(st.text));
        return false;
    }
    // The database is kept: the files are written whole, nothing is stopped any more.
    printStep(steps + 1, steps + 1, QStringLiteral("the demo's photos and files"));
    if (wait) {
        wait->stopButton()->setEnabled(false);
        wait->step(steps);
    }
    writeDemoFiles(db, s);
    if (wait)
        wait->finish(steps + 1);
    wait.reset();
    std::printf("Demo database created in %s\n", qPrintable(whereTheDatabaseIs(s)));
    handOut(s, accounts);
    return true;
}

QString missingTablesText()
{
    return QStringLiteral("Veritabanında programın tabloları yok. Tabloları ve ilk kullanıcıyı oluşturmak için "
                          "programı bir kez şöyle çalıştırın:\n\n    ogris --create-database\n\n"
                          "Örnek üniversite ile birlikte: ogris --create-database --demo");
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Qt's PDF engine takes two buffers of about 16 MB for every page it compresses and
    // frees them again. The C library maps such blocks anew (or takes them from the top of
    // the heap and shrinks the heap when they are freed), so that every page of a PDF or a
    // print costs system calls, a TLB flush on every processor and a page fault per 4 kB
    // touched again: most of the time of a long PDF. Blocks up to 32 MB (the largest the
    // library allows) come from the heap and up to 64 MB of free heap top stays mapped, so
    // that the next page reuses the same memory. Set for the whole process, before anything
    // is allocated.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    bool create = false, withDemo = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--create-database"))
            create = true;
        else if (!std::strcmp(argv[i], "--demo"))
            withDemo = true;
        else if (!std::strcmp(argv[i], "--help")) {
            std::printf("usage: ogris                              start the program\n"
                        "       ogris --create-database [--demo]   create the tables and the first accounts\n"
                        "                                          in the empty database of the settings\n");
            return 0;
        }
    }
    if (withDemo && !create) {
        std::fprintf(stderr, "--demo goes with --create-database\n");
        return 2;
    }
    if (create) {
        // A command without windows: the offscreen platform gives the demo photos their fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ogris"));
        return createDatabaseCommand(withDemo);
    }

    QApplication app(argc, argv);
    // Qt takes the C library's locale from the environment; under a Turkish locale printf
    // would write decimal commas into exported files and any other number it formats.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("ogris"));
    QApplication::setQuitOnLastWindowClosed(false);
    loadStandardTranslations(); // Turkish standard buttons and dialogs
    // A fault of one of the program's own statements reaches the user, whatever its caller
    // makes of the status.
    installStatementFaultNotice();

    Settings settings = Settings::load();
    reference::checkCampusKeys(settings);
    if (refusedSettings(settings, true))
        return 1;
    makeFolders(settings);
    // Without a settings file the program runs on the demo: its documents name the demo
    // university, its city and its rector.
    if (!QFileInfo::exists(Settings::settingsPath()))
        demo::fillDemoDocuments(&settings.documents);
    report::setDeploymentFonts(settings.fonts);
    db::Status st;
    auto database = db::Database::open(settings.connection, &st);
    if (!database) {
        const QString why = databaseOpenFailure(settings.connection, st, Settings::settingsPath());
        std::fprintf(stderr, "%s\n", qPrintable(failureText(why, st)));
        showFailure(why, st, QStringLiteral("Veritabanı"));
        return 1;
    }
    if (!createDemoIfMissing(settings, *database))
        return 1;
    // The embedded database of a start without settings gets the indexes declared since it
    // was made (a database a settings file names is brought up to date by --create-database).
    if (!QFileInfo::exists(Settings::settingsPath()) && demo::holdsEveryTable(*database)) {
        QStringList added;
        if (const db::Status up = database->addMissingIndexes(&added); !up.ok())
            std::fprintf(stderr, "The missing indexes could not be added: %s\n", qPrintable(up.text));
        else if (!added.isEmpty())
            std::printf("Added the index%s %s\n", added.size() > 1 ? "es" : "", qPrintable(added.join(QStringLiteral(", "))));
    }
    if (demo::lacksTables(*database)) {
        std::fprintf(stderr, "%s\n", qPrintable(missingTablesText()));
        ui().message(missingTablesText(), QStringLiteral("Veritabanı"));
        return 1;
    }
    Context c;
    c.db = database.get();
    c.settings = settings;
    Context::install(&c);
    registerAllModules();
    PROGBASLA(c);
    Context::install(nullptr);
    return 0;
}
