#pragma once
// The purposes a medical transcript is printed for (horizontal transfer, scholarship,
// deregistration, graduation), the sentence of the dean's office letter of each and the
// identity rows the letters are written from. The vertical transcript and the two-column
// transcript for other purposes word their letters here.

#include "context.h"
#include "report/reportwindow.h"
#include "medical_transcripts/lines.h"
#include "students/kimlik.h"

#include <QDate>
#include <QVector>

namespace ogris::medical_transcripts {

enum class Purpose { Transfer = 1, Scholarship = 2, Deregistration = 3, Graduation = 4 };

// The drop list SEC:SECIM: "1:Yatay Geçiş", "2:Burs", "3:Kayıt Sildirme" and, when
// `graduation`, "4:Mezuniyet"; the value is the purpose's digit.
report::Choices purposeChoices(bool graduation);

// What a letter says of its student.
struct LetterIdentity {
    StudentNumber number;
    QString OGRADI, OGRSOY, DIPNO;
    QDate KAYTAR, KSTAR, MEZTAR;
    int OGRSNF = 0;
};

// The identity rows of the number in `table` (normally one), only of the user's unit when
// the user is bound to one.
// The rows of number `n` in the identity table `table` (current students or graduates); a
// unit's user reads only rows of his own unit.
db::Cursor identityRows(Context &c, const QString &table, const StudentNumber &n);

db::Status readLetterIdentities(Context &c, const QString &table, const StudentNumber &n,
                                QVector<LetterIdentity> *out);

// The letter's sentence for a purpose, opening with ten blanks: the registration and the
// clean disciplinary record (transfer, scholarship), the deregistration date, or the
// graduation date and diploma number.
QString purposeSentence(Purpose p, const LetterIdentity &id);

} // namespace ogris::medical_transcripts
