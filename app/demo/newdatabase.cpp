/*
 * Builds a new university database inside one transaction and can tell beforehand what stands in
 * the way. checkNewDatabase gathers the obstacles it finds into one error text and changes
 * nothing; createDatabase makes the tables, the read-only login and, depending on the contents
 * asked for, start rows, a small demo or a benchmark load. It does not run the check itself, so
 * that call is the caller's to make first. Logins and passwords collected on the way reach the
 * caller only after the commit, for keepAccounts to store or accountLine to word. The remaining
 * functions fill in names for the demo's papers and probe which tables exist.
 */
#include "newdatabase.h"
#include "demo/intake.h"
#include "feedemo.h"
#include "demo/photos.h"
#include "demo/transcriptdemo.h"

#include "db/collation.h"
#include "db/freequerylogin.h"
#include "db/privatefiles.h"
#include "demobuild.h"
#include "demodata.h"
#include "grading/demo_grades.h"
#include "graduation/demo_diplomas.h"
#include "graduation/demo_supplement.h"
#include "graduation/demo_graduates.h"
#include "grading/demo_relgrade.h"
#include "grading/demo_webchoices.h"
#include "grading/demo_summer.h"
#include "medical/demo_medical.h"
#include "catalogue/demo_courserel.h"
#include "listings/demo_courselists.h"

#include <QFileInfo>

namespace ogris::demo {

namespace {

// The large university at scale 1: students of the eight departments with full programmes,
// about fifty course rows each; a larger scale has as many students for each section.
constexpr int LargeStudents = 38000;

// A failed query gives an empty string, which the caller cannot tell from an empty result.
QString scalarText(const db::Database &db, const QString &sql, const QVariantList &binds = {})
{
    QVariant v;
    return db.scalar(sql, binds, &v).ok() ? v.toString() : QString();
}

// A failed query counts as false. The existence questions asked through it use COUNT(*) > 0,
// because an aggregate returns one row even when nothing matches.
bool truth(const db::Database &db, const QString &sql, const QVariantList &binds = {})
{
    QVariant v;
    return db.scalar(sql, binds, &v).ok() && v.toBool();
}

// The name is derived from the connected database's name, so databases on one server need not
// share a login.
QString readOnlyLogin(const db::Database &db)
{
    return db::readOnlyLoginName(scalarText(db, QStringLiteral("SELECT current_database()")));
}

bool hasTurkishCollation(const db::Database &db)
{
    return truth(db, QStringLiteral("SELECT COUNT(*) > 0 FROM pg_collation WHERE collname = ?"), {QString::fromLatin1(db::TurkishCollation)});
}

// On PostgreSQL: what the role lacks to create the schemas and tables, and whether the
// server can sort names in Turkish.
QStringList serverProblems(const db::Database &db)
{
    // Problems are collected rather than returned at the first one, so that the administrator can
    // settle them all in one visit. Most carry the SQL statement to run.
    QStringList problems;
    const QString role = scalarText(db, QStringLiteral("SELECT current_user"));
    const QString database = scalarText(db, QStringLiteral("SELECT current_database()"));
    QStringList missingSchemas;
    for (const QString &schema : {QStringLiteral("ogr"), QStringLiteral("personel")}) {
        // A missing schema is set aside and its privileges are not asked for, since
        // has_schema_privilege raises an error for a schema that does not exist.
        if (!truth(db, QStringLiteral("SELECT COUNT(*) > 0 FROM pg_namespace WHERE nspname = ?"), {schema})) {
            missingSchemas << schema;
            continue;
        }
        // Both rights are needed: CREATE to add tables, USAGE to reach anything inside the schema.
        if (!truth(db, QStringLiteral("SELECT has_schema_privilege(?, 'CREATE') AND has_schema_privilege(?, 'USAGE')"), {schema, schema}))
            problems << QStringLiteral("The role %1 may not create tables in the schema %2. As its owner or a superuser run:\n"
                                       "    GRANT USAGE, CREATE ON SCHEMA %2 TO %1;")
                            .arg(role, schema);
    }
    // Missing schemas are a problem only when the role may not create them itself. If both are
    // missing, the text offers two CREATE SCHEMA lines as the alternative to the GRANT.
    if (!missingSchemas.isEmpty() && !truth(db, QStringLiteral("SELECT has_database_privilege(current_database(), 'CREATE')"))) {
        QString text = QStringLiteral("The role %1 may not create schemas in the database %2. As the database's owner or a superuser run:\n"
                                      "    GRANT CREATE ON DATABASE %2 TO %1;\n"
                                      "or create the missing schemas for it:")
                           .arg(role, database);
        for (const QString &s : std::as_const(missingSchemas))
            text += QStringLiteral("\n    CREATE SCHEMA %1 AUTHORIZATION %2;").arg(s, role);
        problems << text;
    }
    // The read-only login of the typed queries: made by the role when it may create roles,
    // else by a superuser; one that exists must be no more than a login.
    const QString reader = readOnlyLogin(db);
    // Three outcomes: a missing login is no problem when the role may create roles, a missing one
    // that it cannot create is reported with the statement for a superuser, and an existing one is
    // reported only if it has more rights than a plain login.
    if (!truth(db, QStringLiteral("SELECT COUNT(*) > 0 FROM pg_roles WHERE rolname = ?"), {reader})) {
        if (!truth(db, QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user")))
            problems << QStringLiteral("The role %1 may not create roles, and the read-only login of the typed queries is missing. "
                                       "As a superuser run (with a password of your choice, then put both in [freeQuery] of the settings):\n"
                                       "    CREATE ROLE %2 LOGIN PASSWORD 'choose-one';")
                            .arg(role, db::quotedRole(reader));
    } else if (truth(db, QStringLiteral("SELECT r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolbypassrls OR "
                                        "EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid) "
                                        "FROM pg_roles r WHERE r.rolname = ?"),
                     {reader})) {
        problems << QStringLiteral("The role %1 exists with rights beyond reading (superuser, creating roles or databases, or "
                                   "member of another role); the typed queries run under it. As a superuser make it a plain "
                                   "login again or drop it.")
                        .arg(db::quotedRole(reader));
    }
    // Either the Turkish collation or any other ICU collation is enough: with ICU present but the
    // Turkish one absent, createDatabase makes it in the schema ogr.
    if (!hasTurkishCollation(db) && !truth(db, QStringLiteral("SELECT COUNT(*) > 0 FROM pg_collation WHERE collprovider = 'i'")))
        problems << QStringLiteral("This PostgreSQL server has no ICU collations, so names cannot be sorted in Turkish order "
                                   "(collation \"%1\"). Use a server built with ICU, as Debian's is.")
                        .arg(QLatin1String(db::TurkishCollation));
    return problems;
}

} // namespace

db::Status checkNewDatabase(db::Database &db)
{
    QStringList problems;
    if (db.engine() == db::Engine::PostgreSQL)
        problems = serverProblems(db);
    QStringList present;
    // Goes through the tables of the program's own schema definition, so unrelated tables in the
    // database do not count as an earlier creation.
    for (const db::TableDef *t : db.schema().tables())
        if (db.probe(t->qualifiedName()).ok())
            present << t->qualifiedName();
    // Put first, as it makes the other problems secondary. At most three names are shown: with
    // five tables present the text gives the count 5, three names and an ellipsis; with exactly
    // three, no ellipsis.
    if (!present.isEmpty())
        problems.prepend(QStringLiteral("The database already holds %1 of the program's tables (%2%3): it has been created "
                                        "before. Nothing was changed. For a new database, start from an empty one.")
                             .arg(present.size())
                             .arg(present.mid(0, 3).join(QStringLiteral(", ")), present.size() > 3 ? QStringLiteral(", ...") : QString()));
    if (problems.isEmpty())
        return {};
    return db::Status::error(db::DriverError, problems.join(QStringLiteral("\n\n")));
}

// A stop carries the same DriverError code as a refused scale, so this text is what sets the two
// apart.
QString stoppedText() { return QStringLiteral("Veritabanının oluşturulması durduruldu; hiçbir şey kaydedilmedi."); }

db::Status createDatabase(db::Database &db, Contents contents, QList<Account> *accounts, const BuildProgress &progress, int scale)
{
    // Checked before the transaction begins, so a refusal touches nothing. Scale 1 suits every
    // kind of contents; scale 2 with the demo is refused, with the benchmark it passes if the
    // maximum allows it.
    if (scale < 1 || scale > MaxBenchmarkScale || (scale > 1 && contents != Contents::Benchmark))
        return db::Status::error(db::DriverError, QStringLiteral("No university of scale %1 can be generated (a benchmark university "
                                                                 "takes 1 to %2, every other database 1).")
                                                      .arg(scale)
                                                      .arg(MaxBenchmarkScale));
    // The early returns below rely on this object: leaving the function before the commit undoes
    // everything, including the tables, as PostgreSQL's CREATE TABLE is transactional too.
    db::Transaction tx(db);
    db::Status st = tx.begin();
    if (!st.ok())
        return st;
    // Each step is told before it begins; a stop rolls the transaction back.
    const int steps = contents == Contents::Empty ? 3 : contents == Contents::Demo ? 6 : 5;
    // Steps are numbered from 0, so a demo reports 0 to 5 of 6. The step counts above must match
    // the calls of next on each path: the benchmark has no "documents, lists and diplomas" step,
    // and an empty database has only tables, code lists and commit.
    int done = 0;
    // Without a progress function the build cannot be stopped; with one, a false answer stops it.
    const auto next = [&](const char *what) { return !progress || progress(done++, steps, QString::fromLatin1(what)); };
    const db::Status stopped = db::Status::error(db::DriverError, stoppedText());
    if (!next("tables and indexes"))
        return stopped;
    // A server whose ICU collations were not imported gets the Turkish one in the schema
    // ogr, where the search path finds it.
    if (db.engine() == db::Engine::PostgreSQL && !hasTurkishCollation(db)) {
        // The schema has to exist before a collation can be placed in it, hence its creation here
        // ahead of createSchema.
        if (!(st = db.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ogr"))).ok()
            || !(st = db.exec(QStringLiteral("CREATE COLLATION ogr.\"%1\" (provider = icu, locale = 'tr-TR')").arg(QLatin1String(db::TurkishCollation)))).ok())
            return st;
    }
    if (!(st = db.createSchema()).ok())
        return st;
    // Kept apart from the other accounts until the end. On other engines its password stays empty,
    // which is how the code before the commit knows there is no such login to hand out.
    Account reader;
    reader.readOnlyLogin = true;
    if (db.engine() == db::Engine::PostgreSQL && !(st = db::grantReadOnlyLogin(db, &reader.login, &reader.password)).ok())
        return st;

    // The detail writers return no status here; a failure is kept in rows. Each later writer that
    // works on db directly is therefore guarded by rows.ok(), so after a failure it is skipped and
    // control falls through to the check before the commit.
    detail::Rows rows(db);
    QList<Account> handedOut;
    if (!next("code lists and accounts"))
        return stopped;
    if (contents == Contents::Empty) {
        // An empty database still gets its start tables and an operator account, without which
        // nobody could be handed a login.
        detail::writeStartTables(rows);
        detail::writeOperator(rows, &handedOut);
    } else {
        detail::writeReference(rows, &handedOut);
        if (!next("students and their marks"))
            return stopped;
        if (contents == Contents::Demo) {
            // Students come before the extras because later writers read them: writeDemoMovements
            // and writeMilitaryDemo select from ogr.KIMLIK1. With no matching student the first
            // would add nothing and the second would return an error.
            detail::writeSmallStudents(rows);
            detail::writeGpaRows(rows);
            if (!next("documents, lists and diplomas"))
                return stopped;
            // Relative-grading letters, the conversion chart, long-time students on the
            // older scales and make-up / summer / single-course results.
            if (rows.ok() && !(st = grading::addDemoGradeData(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDemoExtras(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDocumentDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDisciplineDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDemoMovements(db)).ok())
                return st;
            if (rows.ok() && !(st = medical::writeMedicalDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = catalogue::writeCourseRelationsDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = graduation::addDemoGraduates(db)).ok())
                return st;
            if (rows.ok() && !(st = graduation::addDemoDiplomas(db)).ok())
                return st;
            if (rows.ok() && !(st = graduation::addDemoSupplement(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDemoIntake(db)).ok())
                return st;
            if (rows.ok() && !(st = writeFeeDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = writeMilitaryDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = grading::addDemoWebChoices(db)).ok())
                return st;
            if (rows.ok() && !(st = grading::addDemoSummerSchool(db)).ok())
                return st;
            if (rows.ok() && !(st = writeTranscriptDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = listings::addDemoCourseLists(db)).ok())
                return st;
        } else {
            // The head count grows with the scale, 3 giving 114000 students, and the scale is also
            // passed on by itself.
            detail::writeLargeStudents(rows, LargeStudents * scale, scale);
            if (rows.ok() && !(st = medical::writeMedicalBench(db)).ok())
                return st;
            if (rows.ok() && !(st = catalogue::writeCourseRelationsDemo(db)).ok())
                return st;
            if (rows.ok() && !(st = writeBenchPayments(db)).ok())
                return st;
            if (rows.ok() && !(st = graduation::addBenchGraduates(db)).ok())
                return st;
            if (rows.ok() && !(st = writeDemoIntake(db)).ok())
                return st;
        }
    }
    if (contents != Contents::Empty && !next("run passwords of relative grading"))
        return stopped;
    // The callback adds each login and password it is given to the accounts handed out at the end.
    if (contents != Contents::Empty && rows.ok() && !(st = grading::addDemoRelativeGrading(db, [&](const QString &l, const QString &p) { handedOut.append({l, p}); })).ok())
        return st;
    if (!rows.ok())
        return rows.status(); // the transaction rolls back when it goes out of scope
    if (!reader.password.isEmpty())
        handedOut << reader;
    if (!next("commit"))
        return stopped;
    // Must come before the VACUUM below, which PostgreSQL refuses to run inside a transaction
    // block.
    if (!(st = tx.commit()).ok())
        return st;
    // A server's own vacuuming marks settled pages as visible to every transaction in time;
    // a university-scale load does it at once, so that reads in index order may use the
    // index alone from the first run on (and no vacuum starts in the middle of a run).
    if (contents == Contents::Benchmark && db.engine() == db::Engine::PostgreSQL && !(st = db.exec(QStringLiteral("VACUUM (ANALYZE)"))).ok())
        return st;
    // The caller's list is replaced only here, so after a stop or a failed step it still holds
    // what it held before.
    if (accounts)
        *accounts = handedOut;
    return {};
}

// Writes one line per account, login and password separated by a space, with nothing to mark the
// read-only login. An empty list gives an empty file.
db::Status keepAccounts(const QString &file, const QList<Account> &accounts)
{
    QByteArray text;
    for (const Account &a : accounts)
        text += a.login.toUtf8() + ' ' + a.password.toUtf8() + '\n';
    QString error;
    // The folder is made first, and the file is not attempted if that fails; error then holds the
    // message of whichever step failed.
    if (!db::makePrivateFolder(QFileInfo(file).absolutePath(), &error) || !db::writePrivateFile(file, text, &error))
        return db::Status::error(db::DriverError, error);
    return {};
}

QString accountLine(const Account &a)
{
    // Tested before the names, because this login belongs in the settings and is not one of the
    // program's own accounts.
    if (a.readOnlyLogin)
        return QStringLiteral("Read-only login of the typed queries ([freeQuery] user and password): %1  password: %2").arg(a.login, a.password);
    const QString who = a.login == QLatin1String(OperatorName) ? QStringLiteral("Operator")
                      : a.login == QLatin1String(ReservedName) ? QStringLiteral("Reserved account")
                                                               : QStringLiteral("Account");
    return QStringLiteral("%1 login: %2  password: %3").arg(who, a.login, a.password);
}

void fillDemoDocuments(DocumentSettings *d)
{
    // Only blank values are replaced, and spaces alone count as blank, so names already set by the
    // user survive and a second call changes nothing.
    auto fill = [](QString &value, const QString &demo) {
        if (value.trimmed().isEmpty())
            value = demo;
    };
    fill(d->universityName, QString::fromUtf8(detail::Institution));
    fill(d->universityNameEnglish, QStringLiteral("BELORAN UNIVERSITY"));
    fill(d->universityCity, QStringLiteral("BELORAN"));
    // The places the names of the demo's campus units begin with on their diplomas: the
    // veterinary faculty's city and the towns of the campus vocational school and the
    // business faculty.
    fill(d->campusCityUnit5, QStringLiteral("KARADERE"));
    // The indexes are unit numbers, as in the field for unit 5 above.
    fill(d->townByUnit[16], QStringLiteral("ILICA"));
    fill(d->townByUnit[29], QStringLiteral("KÖPRÜBAŞI"));
    fill(d->rectorName, QStringLiteral("Prof. Dr. Ahmet Kemal ERDOĞAN"));
    fill(d->headOfStudentAffairs, QStringLiteral("Nermin KARATAŞ"));
}

// Any probe that fails, for whatever reason, makes the answer false.
bool holdsEveryTable(const db::Database &db)
{
    for (const db::TableDef *t : db.schema().tables())
        if (!db.probe(t->qualifiedName()).ok())
            return false;
    return true;
}

// Not the opposite of holdsEveryTable: only the code TableNotFound for both tables counts, so a
// probe failing for another reason does not pass for a database without tables. If ogr.VER exists
// but some other table of the schema is missing, both functions answer false.
bool lacksTables(const db::Database &db)
{
    return db.probe(QStringLiteral("ogr.VER")).code == db::TableNotFound
        && db.probe(QStringLiteral("ogr.KULLANICI12")).code == db::TableNotFound;
}

} // namespace ogris::demo
