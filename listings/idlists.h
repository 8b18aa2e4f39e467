#pragma once
// Lists of the students' identity data: the identity list with photos KIMLST, the address
// list ADRDOK, the identity-card handover list TESLST, the students without a photo
// RESIMBUL, and the three lists of one unit's students that share one window shape:
// by surname SOYLST, by social security SOSGUV (also of the graduates and leavers) and
// with the high schools they finished MEZLISE.

#include "report/reportwindow.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include <functional>

namespace ogris::listings {

report::ReportDef kimlstDef();
report::ReportDef adrdokDef();
report::ReportDef teslstDef();
report::ReportDef resimbulDef();

enum class UnitList { Surname, SocialSecurity, HighSchool };
report::ReportDef unitListDef(UnitList kind);

// A registered student without a photo file, as the photo list prints him.
struct MissingPhoto {
    QString OGRNO, AD, SOYAD;
};
// The registered students of the user's unit (the departments counted as his) without a
// photo in their entry-year folder, each handed to `take` as he is found (nothing of the
// list is kept), in department, entry-year and number order; `take` reads nothing from the
// database. The folders that could not be read in *unreadable (their students are listed).
db::Status studentsWithoutPhoto(Context &c, const std::function<void(const MissingPhoto &)> &take, QStringList *unreadable = nullptr);

// The choices of the handover list.
inline const QString allStudentsChoice = QStringLiteral("Tüm Öğrenciler");
inline const QString extraQuotaChoice = QStringLiteral("Ek Kontenjanlar");

// The photo folders a run could not read, each named once, and whether the photo of a
// student (the 11-digit number with ".JPG", in any case) is in its entry-year folder.
// Each folder is listed once per run.
class PhotoFolders {
public:
    explicit PhotoFolders(const QString &root) : m_root(root) {}
    bool has(int kayyil, const QString &number);
    const QStringList &unreadable() const { return m_unreadable; }

private:
    QString m_root;
    QHash<int, QSet<QString>> m_years;
    QStringList m_unreadable;
    bool m_rootChecked = false, m_rootOk = false;
};

} // namespace ogris::listings
