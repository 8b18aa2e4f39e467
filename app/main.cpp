// The student-affairs program: settings, database, first-start demo database, start-up.

#include "context.h"
#include "catalogue/catalogue.h"
#include "students/students.h"
#include "enrolment/enrolment.h"
#include "grading/grading.h"
#include "medical/medical.h"
#include "graduation/graduation.h"
#include "transcripts/transcripts.h"
#include "medical_transcripts/medical_transcripts.h"
#include "certificates/certificates.h"
#include "listings/listings.h"
#include "demo/demodata.h"
#include "interaction.h"
#include "menuprocedures.h"
#include "reference/reference.h"
#include "progbasla.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

using namespace ogris;

namespace {

// The first start on an embedded database creates it and fills it with the demo
// university; the operator's generated password is shown once and kept in a file that
// only its owner can read.
bool createDemoIfMissing(const Settings &s)
{
    if (s.connection.engine != db::Engine::SQLite)
        return true;
    const QDir dir(s.connection.sqliteFolder);
    if (QFileInfo::exists(dir.filePath(QStringLiteral("ogr.sqlite"))))
        return true;
    db::Status st;
    auto db = db::Database::open(s.connection, &st);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(st.text));
        return false;
    }
    QString password;
    st = demo::createDemoDatabase(*db, demo::Size::Small, &password);
    if (!st.ok()) {
        std::fprintf(stderr, "demo database: %s\n", qPrintable(st.text));
        return false;
    }
    const QString file = dir.filePath(QStringLiteral("operator-password.txt"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QTextStream(&f) << demo::OperatorName << ' ' << password << '\n';
    }
    std::printf("Demo database created in %s\n", qPrintable(dir.absolutePath()));
    std::printf("Operator login: %s  password: %s  (also in %s)\n", demo::OperatorName, qPrintable(password), qPrintable(file));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ogris"));
    QApplication::setQuitOnLastWindowClosed(false);
    loadStandardTranslations(); // Turkish standard buttons and dialogs

    Settings settings = Settings::load();
    if (!createDemoIfMissing(settings))
        return 1;

    db::Status st;
    auto database = db::Database::open(settings.connection, &st);
    if (!database) {
        ui().message(st.text, QStringLiteral("Veritabanı"));
        return 1;
    }
    Context c;
    c.db = database.get();
    c.settings = settings;
    Context::install(&c);
    registerFrameProcedures();
    reference::registerModules();
    catalogue::registerModules();
    students::registerModules();
    enrolment::registerModules();
    grading::registerModules();
    medical::registerModules();
    graduation::registerModules();
    transcripts::registerModules();
    medical_transcripts::registerModules();
    certificates::registerModules();
    listings::registerModules();
    PROGBASLA(c);
    Context::install(nullptr);
    return 0;
}
