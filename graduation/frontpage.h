#pragma once
// The front page of a diploma (ONSAYFA): which of the front-page layouts a graduate gets and
// the texts its fields print, decided without widgets. The preparation reads the unit, the
// diploma department and the title of the graduate's department (or of its equivalent
// department from the equivalence's start date on), then one rule per unit, written as data
// in frontrules.cpp, sets the wording fields and names the layout. The layouts themselves
// are declarations printed by one engine (frontlayouts.h).
//
// Every field starts blank for each graduate (the rector's name excepted): nothing a
// previous graduate left is printed. A graduate whose unit or diploma-department row is
// missing gets no page and a message naming the row.

#include "context.h"
#include "db/record.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QString>

namespace ogris::report {
class Builder;
}

namespace ogris::graduation {

enum class FrontLayout {
    None,
    Associate,          // four-semester associate
    Medical,
    MedicalDoctorate,
    Agriculture,
    Science,
    HealthInstitute,
    SocialInstitute,
    NaturalInstitute,
    FineArtsFaculty,
    ProgrammeTitle,
    Department,
    School,
    Education,
    Faculty,
    Veterinary,
    Conservatory,
    FineArtsInstitute,
    FacultyDean,
    Law,
    NonThesisInstitute,
    MedicalAssociate,
    MedicalBachelor,
    // Only in the single-student diploma's older design.
    AssociateScience,
    PreBachelorSchool,
    TwoYearAssociate,
    Engineering,
};

// The three diploma printings print three families of front pages: the general one, the
// second issue (its own rule differences, "(İMZA)" under the signatures, other report
// structures) and the single-student diploma of the older design (a heading with the
// country, the university and its city, the rector's name from the settings, a third
// signature for the head of the department, its own rule table).
enum class FrontFamily { General, SecondIssue, SingleStudent };

// The date after which professional titles are no longer printed.
inline QDate titleCutOff() { return QDate(2005, 9, 13); }

// The English month name and date: "September 05, 2005".
QString englishDate(const QDate &d);
// A town's name written without Turkish letters (ÇĞİIÖŞÜ to CGIIOSU, lower case likewise).
QString withoutTurkishLetters(const QString &text);

// The reference rows a run's front pages read, each table read once for the run: units,
// diploma departments, titles, equivalences, divisions, and the selection's graduate-school
// rows (by the graduate's own number).
class FrontPageSources {
public:
    // `where` selects graduates on ogr.MEZUNKIM1 aliased m, with its binds.
    db::Status load(Context &c, const QString &where, const QVariantList &binds);

    const db::Record *unit(int unit) const { return find(m_units, unit * 100); }
    const db::Record *diplomaDepartment(int unit, int dept) const { return find(m_dbolum, unit * 100 + dept); }
    const db::Record *title(int unit, int dept) const { return find(m_titles, unit * 100 + dept); }
    // The department row (ogr.BOLUM1): its head's name.
    const db::Record *department(int unit, int dept) const { return find(m_departments, unit * 100 + dept); }
    const db::Record *division(const QString &code6) const;
    const db::Record *institute(const QString &ogrno) const;
    // The start date of a department's equivalence; null when it has none.
    QDate equivalenceStart(int unit, int dept) const { return m_equivalence.value(unit * 100 + dept); }

private:
    static const db::Record *find(const QHash<int, db::Record> &h, int key)
    {
        const auto it = h.constFind(key);
        return it == h.constEnd() ? nullptr : &*it;
    }
    QHash<int, db::Record> m_units, m_dbolum, m_titles, m_departments;
    QHash<int, QDate> m_equivalence;
    QHash<QString, db::Record> m_divisions, m_institutes;
};

// The place names and fixed names the deployment supplies, from the [documents] section of
// the settings: the university's city, the campus city of unit 5 and unit 10's name (shared
// with the certificates), the towns of the campus units ("townUnitN" for units 7, 16, 17,
// 23, 27, 29 and 30), unit 10's name in the locative ("unit10Locative"), its English name
// ("unit10English"), its field of study in English ("unit10FieldEnglish") and in Turkish
// ("unit10FieldTurkish"), and for the heading of the older design the university's name
// in Turkish and English ("universityName", "universityNameEnglish") and the rector's name
// (shared with the certificates). Empty when not configured.
struct FrontNames {
    QString universityCity, campusCity5;
    QHash<int, QString> towns;
    QString unit10Name, unit10Locative, unit10English, unit10Field, unit10FieldTurkish;
    QString universityName, universityNameEnglish, rectorName;

    static FrontNames from(const Settings &s);
};

// The print window's values the front pages read.
struct FrontOptions {
    bool associate = false;       // SCR:FLAG "Ön Lisans Diploması İçin"
    bool medicalBachelor = false; // SCR:FLAG1 "Tıp Lisans Diploması İçin"
    QString rector;               // RPT:REKTOR
    FrontNames names;
    FrontFamily family = FrontFamily::General;
    QDate cutOff = titleCutOff(); // graduated after it: no professional title
};

// One graduate's front page.
struct FrontPage {
    QString ogrno;                // the graduate's own number
    FrontLayout layout = FrontLayout::None;
    QHash<QString, QString> fields; // by name without "RPT:"; a missing name is blank
    bool gradeAndBack = true;     // the grade and the back page follow
    int unit = 0, dept = 0;       // the codes that steered the page (the equivalent ones when they did)
    QString refusal;              // not empty: no page, this message instead
    QString campusCity5;          // the campus city of unit 5 in the veterinary layout's fixed lines
    FrontFamily family = FrontFamily::General;
    // Second issue, units 16, 17 and 23: this page leaves out the "OF" line of the school
    // layout and the left underscore line of the veterinary layout (this page only).
    bool hideOfLines = false;
    // The older design's heading and rector line (from the settings).
    QString universityName, universityNameEnglish, universityCity, rectorName;

    QString field(const QString &name) const { return fields.value(name); }
};

// The front page of `graduate` (a row of ogr.MEZUNKIM1); the department's equivalence code
// comes from the lookups' kept department table.
FrontPage ONSAYFA(Context &c, const db::Record &graduate, const FrontPageSources &sources, const FrontOptions &options);

// The text of a graduate refused for a missing reference row.
QString missingRowText(const QString &ogrno, const QString &row);

// The printed width of a front-page field in a family; 0 for a name that is none.
int frontFieldWidth(const QString &name, FrontFamily family = FrontFamily::General);

// The stamp picture of the layouts that carry it, in the image folder; the medical and
// veterinary layouts of the older design carry the second one.
inline const QString stampImageFile = QStringLiteral("damga5.jpg");
inline const QString medicalStampImageFile = QStringLiteral("damga6.jpg");
// The stamp file a page carries (empty: none).
QString stampFileOf(const FrontPage &page);

// The report structure that holds a layout's pages.
QString structureOf(FrontLayout layout, FrontFamily family = FrontFamily::General);
// A layout's name for messages and tests.
QString layoutName(FrontLayout layout);
// Every layout of a family, in declaration order.
QList<FrontLayout> frontLayouts(FrontFamily family = FrontFamily::General);

// Prints a front page on a page of its own in its layout's structure (the stamp may be null).
void printFrontPage(report::Builder &out, const FrontPage &page, const QImage &stamp);

// The texts a layout prints for a page, left column then right column then the date and
// signature block, each with its field name ("" for a fixed text), in the order printed.
struct FrontLine {
    QString field;
    QString text;
};
QList<FrontLine> frontLines(const FrontPage &page);

} // namespace ogris::graduation
