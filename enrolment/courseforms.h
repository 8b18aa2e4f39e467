#pragma once
// What the two printouts of a student's course forms share (the add/drop list EKLESIL
// and the course registration form DERSALDK): the selection kinds, the check of the code
// typed, the staff texts of instructors and advisers read set-wise, and the page top.

#include "context.h"
#include "report/reportwindow.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace ogris::enrolment::courseforms {

inline const QString byDepartment = QStringLiteral("Bölüm Kodu");
inline const QString byNumber = QStringLiteral("Öğrenci Numarası");

inline QString emptyFieldsText() { return QStringLiteral("Alanları boş geçmeyiniz..."); }
inline QString departmentDigitsText() { return QStringLiteral("Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Girin..."); }
inline QString noDepartmentText() { return QStringLiteral("Bu koda ait bölüm bulunamadı..."); }

// The code typed in SCR:BILGI for the selection kind SEC:SECIM: empty, a department code
// that is not 4 digits (or, when `departmentRow`, has no department row), a number that
// is not 11 digits. The message, empty when the code can be printed.
QString codeMessage(Context &c, const report::Values &v, bool departmentRow);
bool isDepartmentRun(const report::Values &v);

// The staff text printed for an instructor or an adviser: the title with ".Dr." below
// position code 104, cut to 20 characters, the first name (15) and the surname (17).
QString staffText(const QString &unvan, double gorUnv, const QString &ad, const QString &soyad);

// Staff texts by registry number, read for a whole run in a few queries.
class StaffTexts {
public:
    // A registry number as the tables hold it (text of digits); 0 for none.
    static qint64 number(const QString &sicilno);
    void want(qint64 sicil) { if (sicil > 0) m_wanted.insert(sicil); }
    db::Status read(Context &c);
    QString text(qint64 sicil) const { return m_texts.value(sicil); }

private:
    QSet<qint64> m_wanted;
    QHash<qint64, QString> m_texts;
};

// "T.C.", the university's name and the emblem over `width`.
void universityTop(report::Band &b, const Settings &s, double width);

} // namespace ogris::enrolment::courseforms
