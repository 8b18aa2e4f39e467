#pragma once
// Deployment settings: one INI file (path from OGRIS_SETTINGS, else the user's config
// folder). With no file at all the program runs on an embedded SQLite database in the
// user's data folder. Secrets (the database owner's password, the web views' password)
// live only here, never in the source.

#include "db/database.h"
#include "db/freequery.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ogris {

// What the certificates and lists print that belongs to the deployment (section
// [documents] of the INI file). Empty texts print as blanks.
struct DocumentSettings {
    QString universityCity;        // the place line of the certificates
    QString campusCityUnit5;       // the place line of unit 5, on a campus in another city
    QString rectorName;
    QString rectorDeputyLine;      // the line under a deputy's signature
    QString headOfStudentAffairs;
    QString unit10Name;            // the full Turkish name printed for unit 10
    // The diploma front pages: the town of the units whose school lies outside the
    // university's city (townUnitNN, units 7, 16, 17, 23, 27, 29 and 30), and unit 10's
    // name in the locative, in English and its field in English.
    QHash<int, QString> townByUnit;
    QString unit10Locative;
    QString unit10English;
    QString unit10FieldEnglish;
    // The single-student diploma: unit 10's field in Turkish (20 characters) and the
    // university's name in Turkish and English for its heading.
    QString unit10FieldTurkish;
    QString universityName;
    QString universityNameEnglish;
    QString labelStock;            // the label paper of the label printouts
    QString courseErrorFile;       // the local course-registration error file
    // The diploma supplement's letterhead lines and the five addresses of its section 6.2.
    QString supplementAddress;     // postal address: name, postal code, city and country
    QString supplementPhone;       // telephone and fax numbers
    QString supplementWeb;         // the university's web address
    QString webUniversity, webCatalogue, webCouncil, webEnicNaric, webEuropean;
    // The marker text of every row of the higher-education register hand-over (six letters).
    QString registerMarker;
    // The picture at the top of the medical transcript sheets, a file of the image folder
    // (the emblem when it is missing).
    QString transcriptPicture;
};

// The bank identity list's table of units (sections [bankIdentity] and [bankUnits] of the
// INI file): the short name the bank shows for a unit and the unit's own branch code; a
// unit without one takes the default branch code of the student's entry year (before 2001
// or from 2001 on). A unit missing from the table gets no record. The real values are the
// office's; without a settings file (the embedded demo) every unit has a neutral name.
struct BankIdentitySettings {
    struct Unit {
        QString shortName; // at most 20 characters are written
        QString branch;    // four digits, empty: the default of the entry year
    };
    QMap<int, Unit> units;
    QString branchBefore2001;
    QString branchFrom2001;
};

class Settings {
public:
    // Reads the settings file (missing file = defaults). A value it cannot take is not
    // guessed at: `faults` names the file, the key and the value of each, and the program
    // does not start on such settings.
    static Settings load();
    QStringList faults;
    // Adds a fault in the form load() names its own: the file, the key, the value and why.
    // A room that owns a set of values the settings choose from checks them with it.
    void refuse(const QString &key, const QString &value, const QString &why);
    static QString settingsPath();
    static QString defaultDataFolder();

    db::ConnectionConfig connection;
    QString webViewsPassword;  // the older owner password of the three web-side views
    // The database account the web side uses for students, written with every student
    // account row (section [studentAccounts]); empty unless the deployment sets them.
    QString studentDbAccountName;
    QString studentDbAccountPassword;

    // Exchange and photo folders (named, never drive letters).
    QString dataFolder;        // base of the defaults below
    QString bankFolder;        // bank fee lists and collection files
    QString exportFolder;      // lists and dBase extracts written for other offices
    QString photoFolder;       // student photos: <photoFolder>/<entry year>/<11-digit number>.JPG
    QString placementPhotoFolder;  // placement photos named by identity number
    QString placementFileFolder;   // the placement centre's files of newly placed students
    QString extraPhotoFolder;      // photos of additional-quota students
    QString localDataFolder;   // local data files of the workstation
    QString courseFilesFolder; // course lists and course-contents files
    QString disketteFolder;    // committee result files brought on removable media
    QString imageFolder;       // images printouts carry: the emblem AMBLEM.BMP, stamps, signatures
    QString workbookFolder;    // where the identity import's workbook is looked for first
    // The most a part of an imported workbook (its sheet, its shared strings) may unpack to,
    // in MB ([import] workbookLimitMB); a larger one is refused before it is read.
    int workbookLimitMB = 50;

    // The loan-institution file: the placement programme codes written for departments 3
    // to 6 of unit 10 in place of their own (section [loanFile], unit10Dept3 ... 6); an
    // empty code keeps the department's own.
    QMap<int, QString> loanUnit10Codes;

    // Names of the outlying campuses, keyed by the units that share the campus ("12",
    // "8-18", "7-26", ...: section [campuses] of the INI file); see the classroom printout.
    QMap<QString, QString> campusNames;

    DocumentSettings documents;
    BankIdentitySettings bankIdentity;

    // Fonts the printouts use in place of the families the layouts name ([fonts]: the
    // family without blanks as the key, any case, e.g. MonotypeCorsiva=Monotype Corsiva
    // when a licensed copy is installed). Families not named keep the program's stand-ins.
    QMap<QString, QString> fonts;

    // Frame: the two personal login names with special rights, the calculator command.
    QString specialLoginN1;
    QString specialLoginN2;
    QString calculatorCommand;

    // Free SELECT texts typed in the grade tabs ([freeQuery]): the read-only login they run
    // under (PostgreSQL: without it no typed text runs; SQLite needs none) and the time
    // limit of one statement in seconds.
    db::FreeQueryLimits freeQuery;
};

} // namespace ogris
