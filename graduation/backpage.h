#pragma once
// The back page of a diploma (ARKASAYFA), "DİPLOMAYA İLİŞKİN BİLGİLER": the graduate's
// identity and the diploma's data in a ruled two-column table, then, where they apply, the
// graduation grade, the minor programme, the foreign-language preparatory class and the
// seal. The page is made in two steps: its values (BackPage, plain data) from the
// graduate's rows and the sources read once for a whole run, then its bands. Three forms:
// the general printing, the second issue (a dated note and the rectorate's seal in place of
// the seal band) and the single-student printing (one band with the head of student
// affairs' name).

#include "context.h"
#include "graduation/diplomagrade.h"
#include "report/builder.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace ogris::graduation {

enum class BackPageForm { General, SecondIssue, SingleStudent };

// The first name in Turkish capitals (HARFBUYUT, then the general capitals).
QString HARFBUYUT(const QString &name);

// Whether a preparatory-class grade passes in its course year.
bool preparatoryPasses(const Decimal &grade, int courseYear, BackPageForm form);

// What the back pages of a run read besides the graduate's own row, read set-wise for the
// whole selection: each graduate's minor programme (the last of its pairs), preparatory
// class (the last row) and the province names. A missing department or course row leaves
// its name blank.
class BackPageSources {
public:
    struct Preparatory {
        QString DERSAD, INGDERSAD; // blank when the course row is missing
        QString grade;             // as printed (medical grades in points, one decimal)
        Decimal points;            // the grade compared with the pass rule
        int year = 0;
    };
    // `where` selects graduates on ogr.MEZUNKIM1 aliased m, with its binds.
    db::Status load(Context &c, const QString &where, const QVariantList &binds, BackPageForm form = BackPageForm::General);

    QString minor(const QString &ogrno) const { return m_minor.value(ogrno); }
    const Preparatory *preparatory(const QString &ogrno) const;
    QString province(const QString &code) const { return m_provinces.value(code); }

private:
    QHash<QString, QString> m_minor;
    QHash<QString, Preparatory> m_preparatory;
    QHash<QString, QString> m_provinces;
};

// The values of one back page.
struct BackPage {
    QString ogrno;
    QString AD, BABAADI, ANAADI, DOGYERAD, IL, DIPNO, SERINO;
    QDate MEZTAR, GUNTAR;
    QString ST201, ST202, MGANO, YMGANO, IYMGANO;
    bool gradeBand = false;
    QString YANDALADI;
    QString YDIL, YDIL1, YDILNOTU;
    bool preparatoryBand = false;
    QString ALTYAZI; // second issue: the dated note
};

// The values of the back page of `graduate` (a row of ogr.MEZUNKIM1) with its diploma
// record and decided grade; `today` is the issue date (the application clock).
BackPage backPageOf(const db::Record &graduate, const db::Record &diploma, const DiplomaGrade &grade,
                    const BackPageSources &sources, const QDate &today, BackPageForm form = BackPageForm::General);

// Prints a back page on a page of its own (`sealImage` / the rectorate's image may be null).
void printBackPage(report::Builder &out, const BackPage &p, BackPageForm form, const QImage &sealImage,
                   const QString &headOfStudentAffairs = {});

// The image files of the back pages in the image folder.
inline const QString sealImageFile = QStringLiteral("diploma_ imza.jpg");
inline const QString rectorateImageFile = QStringLiteral("res1000.jpg");

// The paper of the diploma printouts: Folio landscape.
report::Paper diplomaPaper();

} // namespace ogris::graduation
