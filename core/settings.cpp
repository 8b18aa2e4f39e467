/*
 * Reads the deployment's INI file into one Settings object and fills in defaults for missing keys.
 * The order inside load() matters: the data folder comes first because the other folders' defaults
 * lie beneath it, and the local data folder comes before the error file that is placed in it.
 * Values with a fixed form are checked as they are read; a bad one is added to the faults through
 * refuse() and reading goes on, so a single start can report several of them.
 */
#include "settings.h"

#include "intake.h"
#include "report/units.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace ogris {

QString Settings::settingsPath()
{
    const QString env = qEnvironmentVariable("OGRIS_SETTINGS");
    // A variable set to nothing counts as not set.
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("ogris/ogris.ini"));
}

QString Settings::defaultDataFolder()
{
    // OGRIS_DATA supplies a default only: folders/data in the settings file wins over it.
    const QString env = qEnvironmentVariable("OGRIS_DATA");
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("ogris"));
}

void Settings::refuse(const QString &key, const QString &value, const QString &why)
{
    // All four texts go into a single arg() call, which replaces the places in one pass. With
    // chained calls a value that itself contains "%4" would be filled in again.
    faults << QStringLiteral("%1 ayar dosyasında %2 değeri \"%3\" alınamadı: %4").arg(QDir::toNativeSeparators(settingsPath()), key, value, why);
}

Settings Settings::load()
{
    Settings s;
    QSettings ini(settingsPath(), QSettings::IniFormat);
    // The default applies to a missing key only. A key that is present but empty gives an empty
    // text, so "bank=" under [folders] leaves the bank folder empty.
    auto str = [&](const char *key, const QString &def) { return ini.value(QLatin1String(key), def).toString(); };

    s.dataFolder = str("folders/data", defaultDataFolder());
    const QDir base(s.dataFolder);
    // With the data folder /srv/ogris a missing folders/bank becomes /srv/ogris/bank; a folder
    // that is set is taken as written, not joined to the base.
    auto folder = [&](const char *key, const char *sub) { return str(key, base.filePath(QLatin1String(sub))); };

    // A value the program cannot take is named, never read as some other.
    auto refuse = [&](const QString &key, const QString &value, const QString &why) { s.refuse(key, value, why); };
    // A whole number from `lowest` to `highest`; a key that is not set keeps `fallback`.
    auto whole = [&](const char *key, int fallback, int lowest, int highest) {
        // Tells a missing key from an empty one: the missing key quietly keeps the fallback, while
        // an empty text fails toInt() and is refused.
        if (!ini.contains(QLatin1String(key)))
            return fallback;
        const QString text = str(key, QString());
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (ok && n >= lowest && n <= highest)
            return n;
        refuse(key, text, QStringLiteral("%1 ile %2 arasında bir tam sayı olmalı.").arg(lowest).arg(highest));
        // The fallback lets loading go on; the fault has already been noted.
        return fallback;
    };
    // Empty, or digits only: exactly `count` of them, or (`upTo`) at most that many.
    auto digits = [&](const QString &key, const QString &text, int count, bool upTo) {
        const QString t = text.trimmed();
        // Compares with 0 to 9 directly because QChar::isDigit() also takes the digits of other
        // scripts. The result stays text, so leading zeros survive: with an exact count of 4,
        // "0012" passes and "12" is refused.
        const bool allDigits = std::all_of(t.cbegin(), t.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (t.isEmpty() || (allDigits && (upTo ? t.size() <= count : t.size() == count)))
            return t;
        refuse(key, text,
               upTo ? QStringLiteral("boş ya da en çok %1 rakam olmalı.").arg(count) : QStringLiteral("boş ya da %1 rakam olmalı.").arg(count));
        return QString();
    };
    const QString engineText = str("database/engine", QStringLiteral("sqlite"));
    // The comparison uses a trimmed lower-case copy; the fault quotes the text as it was written.
    // An unknown name leaves c.engine at its initial value.
    const QString engine = engineText.trimmed().toLower();
    db::ConnectionConfig &c = s.connection;
    if (engine == u"postgresql" || engine == u"postgres")
        c.engine = db::Engine::PostgreSQL;
    else if (engine == u"odbc" || engine == u"oracle")
        c.engine = db::Engine::Odbc;
    else if (engine == u"sqlite")
        c.engine = db::Engine::SQLite;
    else
        refuse("database/engine", engineText, QStringLiteral("bilinen bir veritabanı türü değil (sqlite, postgresql ya da odbc olmalı)."));
    c.sqliteFolder = folder("database/folder", "db");
    c.host = str("database/host", QStringLiteral("localhost"));
    const QString portText = str("database/port", QStringLiteral("5432"));
    bool portIsNumber = false;
    c.port = portText.trimmed().toInt(&portIsNumber);
    // Checked whichever engine was chosen, so a bad port is a fault with SQLite too.
    if (!portIsNumber || c.port < 1 || c.port > 65535) {
        refuse("database/port", portText, QStringLiteral("1 ile 65535 arasında bir port numarası olmalı."));
        c.port = 0;
    }
    c.databaseName = str("database/name", QStringLiteral("ogris"));
    c.user = str("database/user", QStringLiteral("ogr"));
    c.password = str("database/password", QString());
    c.options = str("database/options", QString());
    s.webViewsPassword = str("database/webViewsPassword", QString());
    s.studentDbAccountName = str("studentAccounts/databaseUser", QString());
    s.studentDbAccountPassword = str("studentAccounts/databasePassword", QString());

    s.bankFolder = folder("folders/bank", "bank");
    s.exportFolder = folder("folders/export", "export");
    s.photoFolder = folder("folders/photos", "photos");
    s.placementPhotoFolder = folder("folders/placementPhotos", "placement-photos");
    s.placementFileFolder = folder("folders/placementFiles", "placement-files");
    s.extraPhotoFolder = folder("folders/extraPhotos", "extra-photos");
    s.localDataFolder = folder("folders/localData", "local");
    s.courseFilesFolder = folder("folders/courseFiles", "course-files");
    s.disketteFolder = folder("folders/diskette", "diskette");
    s.imageFolder = folder("folders/images", "images");
    s.workbookFolder = folder("folders/workbooks", "workbooks");
    // The fallback is the member's own initial value, 50.
    s.workbookLimitMB = whole("import/workbookLimitMB", s.workbookLimitMB, 1, 4096);
    // The loan-institution file's programme code field holds ten characters.
    for (int dept = 3; dept <= 6; ++dept) {
        // Each of the departments 3 to 6 gets an entry, an empty one when its key is missing or
        // refused.
        const QString key = QStringLiteral("loanFile/unit10Dept%1").arg(dept);
        s.loanUnit10Codes.insert(dept, digits(key, ini.value(key).toString(), 10, true));
    }
    ini.beginGroup(QStringLiteral("campuses"));
    for (const QString &key : ini.childKeys())
        s.campusNames.insert(key, ini.value(key).toString());
    // The group has to be closed before the next str(): inside it, "documents/rectorName" would be
    // looked up as "campuses/documents/rectorName".
    ini.endGroup();

    DocumentSettings &d = s.documents;
    d.universityCity = str("documents/universityCity", QString());
    d.campusCityUnit5 = str("documents/campusCityUnit5", QString());
    d.rectorName = str("documents/rectorName", QString());
    d.rectorDeputyLine = str("documents/rectorDeputyLine", QString());
    d.headOfStudentAffairs = str("documents/headOfStudentAffairs", QString());
    d.unit10Name = str("documents/unit10Name", QString());
    d.labelStock = str("documents/labelStock", QStringLiteral("A4"));
    // Trims and raises the name just as Paper::named() does, so a name accepted here is also found
    // there: " a5 " passes, "A9" is refused.
    if (!report::Paper::names().contains(d.labelStock.trimmed().toUpper())) {
        refuse("documents/labelStock", d.labelStock,
               QStringLiteral("bilinen bir kâğıt adı değil (%1 olmalı).").arg(report::Paper::names().join(QStringLiteral(", "))));
        d.labelStock = QStringLiteral("A4");
    }
    d.supplementAddress = str("documents/supplementAddress", QString());
    d.supplementPhone = str("documents/supplementPhone", QString());
    d.supplementWeb = str("documents/supplementWeb", QString());
    d.webUniversity = str("documents/webUniversity", QString());
    d.webCatalogue = str("documents/webCatalogue", QString());
    d.webCouncil = str("documents/webCouncil", QString());
    d.webEnicNaric = str("documents/webEnicNaric", QString());
    d.webEuropean = str("documents/webEuropean", QString());
    d.registerMarker = str("documents/registerMarker", QStringLiteral("OGRISA"));
    // The text is not trimmed, so a blank at either end is refused. Letters outside ASCII pass, a
    // digit does not: "OGRIS1" is a fault.
    if (d.registerMarker.size() != 6 || !std::all_of(d.registerMarker.cbegin(), d.registerMarker.cend(), [](QChar ch) { return ch.isLetter(); }))
        refuse("documents/registerMarker", d.registerMarker, QStringLiteral("altı harf olmalı."));
    d.transcriptPicture = str("documents/transcriptPicture", QStringLiteral("beloran.jpg"));
    d.courseErrorFile = str("documents/courseErrorFile", QDir(s.localDataFolder).filePath(QStringLiteral("DERSERRFILE.tps")));
    // Serves both the reading loop and the check of stray keys below, so the two agree; the units
    // listed in the refusal text must be kept in step by hand.
    const QList<int> townUnits{7, 16, 17, 23, 27, 29, 30};
    for (int unit : townUnits)
        d.townByUnit.insert(unit, ini.value(QStringLiteral("documents/townUnit%1").arg(unit)).toString());
    // A town named for any other unit would be printed nowhere.
    ini.beginGroup(QStringLiteral("documents"));
    const QStringList documentKeys = ini.childKeys();
    ini.endGroup();
    for (const QString &key : documentKeys) {
        if (!key.startsWith(QLatin1String("townUnit")))
            continue;
        bool ok = false;
        // "townUnit" is eight characters long; the rest of the key is the unit.
        const int unit = key.mid(8).toInt(&ok);
        // The last test refuses spellings such as townUnit07: it reads as 7, a listed unit, but
        // the loop above asks for townUnit7 and would miss it.
        if (!ok || !townUnits.contains(unit) || key.mid(8) != QString::number(unit))
            refuse(QStringLiteral("documents/") + key, ini.value(QStringLiteral("documents/") + key).toString(),
                   QStringLiteral("kasaba adı yalnız 7, 16, 17, 23, 27, 29 ve 30 numaralı birimler için okunur (townUnit7 ... townUnit30)."));
    }
    d.unit10Locative = str("documents/unit10Locative", QString());
    d.unit10English = str("documents/unit10English", QString());
    d.unit10FieldEnglish = str("documents/unit10FieldEnglish", QString());
    d.unit10FieldTurkish = str("documents/unit10FieldTurkish", QString());
    d.universityName = str("documents/universityName", QString());
    d.universityNameEnglish = str("documents/universityNameEnglish", QString());
    ini.beginGroup(QStringLiteral("fonts"));
    for (const QString &key : ini.childKeys()) {
        const QString family = ini.value(key).toString().trimmed();
        if (!family.isEmpty())
            s.fonts.insert(key, family);
    }
    ini.endGroup();

    BankIdentitySettings &b = s.bankIdentity;
    b.branchBefore2001 = digits(QStringLiteral("bankIdentity/branchBefore2001"), str("bankIdentity/branchBefore2001", QString()), 4, false);
    b.branchFrom2001 = digits(QStringLiteral("bankIdentity/branchFrom2001"), str("bankIdentity/branchFrom2001", QString()), 4, false);
    ini.beginGroup(QStringLiteral("bankUnits"));
    // Each unit is a subgroup named by its number, holding the keys name and branch.
    const QStringList bankUnits = ini.childGroups();
    ini.endGroup();
    for (const QString &unit : bankUnits) {
        const QString at = QStringLiteral("bankUnits/") + unit;
        bool ok = false;
        const int n = unit.toInt(&ok);
        // Leading zeros are allowed: "007" gives 7, which padded to three characters is "007"
        // again. "+7" also reads as 7 but pads to "07" and is refused. "7" and "07" mean the same
        // unit, and the one inserted later stays.
        if (!ok || n < 1 || n > 99 || unit != QString::number(n).rightJustified(unit.size(), QLatin1Char('0'))) {
            refuse(at, unit, QStringLiteral("birim numarası 1 ile 99 arasında olmalı."));
            continue;
        }
        // The bank's list holds 20 characters of the unit's short name.
        const QString name = ini.value(at + QStringLiteral("/name")).toString();
        // An empty answer means that the name is accepted. After a fault the unit is still
        // entered, so its branch code is checked in the same run.
        if (const QString why = intake::textFault(name, 20); !why.isEmpty())
            refuse(at + QStringLiteral("/name"), intake::shown(name), why + QLatin1Char('.'));
        b.units.insert(n, {name, digits(at + QStringLiteral("/branch"), ini.value(at + QStringLiteral("/branch")).toString(), 4, false)});
    }
    // Tests for the file itself, so an existing file without any bank units leaves the table
    // empty. The demo's units run from "BİRİM 01" to "BİRİM 99" with no branch of their own, which
    // leaves them to the two defaults set here.
    if (!QFileInfo::exists(settingsPath())) {
        // The embedded demo: neutral names and branch codes.
        for (int unit = 1; unit <= 99; ++unit)
            b.units.insert(unit, {QStringLiteral("BİRİM %1").arg(unit, 2, 10, QLatin1Char('0')), QString()});
        b.branchBefore2001 = QStringLiteral("0001");
        b.branchFrom2001 = QStringLiteral("0002");
    }

    s.specialLoginN1 = str("frame/loginN1", QString());
    s.specialLoginN2 = str("frame/loginN2", QString());
    s.calculatorCommand = str("frame/calculator", QString());
    s.freeQuery.user = str("freeQuery/user", QString());
    s.freeQuery.password = str("freeQuery/password", QString());
    s.freeQuery.seconds = whole("freeQuery/seconds", 30, 1, 3600);
    return s;
}

} // namespace ogris
