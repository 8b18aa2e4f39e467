/*
 * Carries out one press of a move button and words its outcome. The typed number is parsed, access
 * to the student is checked, and only then does the move service run; its messages come first in
 * the status text, followed by lines chosen by outcome and direction.
 */
#include "graduation/mezisl.h"

#include "grading/gpa.h"
#include "keys/keys.h"
#include "lookups.h"

namespace ogris::graduation {

using students::MoveDirection;
using students::MoveResult;

// A status outside the list, a blank one included, may move; surrounding blanks are ignored.
bool mayMoveGraduates(const QString &statu)
{
    static const QStringList readOnly = {QStringLiteral("99"), QStringLiteral("44"), QStringLiteral("45"),
                                         QStringLiteral("88"), QStringLiteral("77"), QStringLiteral("78")};
    return !readOnly.contains(statu.trimmed());
}

namespace {

// Course rows of a student still in ogr.DERSALMA1.
int courseRowsOf(Context &c, const StudentNumber &n)
{
    QVariant v;
    c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition(),
                 {n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM}, &v);
    return v.toInt();
}

} // namespace

GraduationStep graduationStep(Context &c, const QString &typed, MoveDirection direction, const students::AcceptCuts &acceptCuts)
{
    GraduationStep s;
    const QString number = typed.trimmed();
    const std::optional<StudentNumber> n = StudentNumber::parse(number);
    if (!n) {
        s.status = wrongNumberText;
        return s;
    }
    if (!grading::canReachStudent(c, number)) {
        s.status = noAccessText;
        return s;
    }
    const bool forward = direction == MoveDirection::ToGraduates;
    // Set before the call, so a move that fails or is declined still counts as run, unlike a
    // refused number.
    s.ran = true;
    s.result = students::moveStudent(c, students::graduationMove(direction), *n, acceptCuts);
    QStringList lines = s.result.messages;
    switch (s.result.outcome) {
    case MoveResult::Moved:
        // Unit 1 is left out: its course rows are counted and reported separately below.
        if (forward && s.result.rowsMoved > 0 && n->BIRKOD != 1)
            lines << QStringLiteral("DNOTFILE DAN BİLGİLER SİLİNDİ VE MEZUN KISMINA İŞLENDİ...");
        lines << (forward ? QStringLiteral("Öğrenci mezun dosyasına aktarıldı: %1 satır aktarıldı")
                          : QStringLiteral("Öğrenci öğrenci dosyasına geri alındı: %1 satır geri alındı"))
                     .arg(s.result.rowsMoved);
        if (s.result.rowsLeft > 0)
            lines << QStringLiteral("%1 satır zaten aktarılmış olduğu için yerinde kaldı").arg(s.result.rowsLeft);
        // The count is stored inside the condition, so the query runs only for a forward move of
        // unit 1; otherwise leftInCourses stays 0.
        if (forward && n->BIRKOD == 1 && (s.leftInCourses = courseRowsOf(c, *n)) > 0)
            lines << QStringLiteral("%1 ders satırı (DERSALMA1) öğrenci dosyasında kaldı").arg(s.leftInCourses);
        if (!forward) {
            // Three rows moved back make 1 + 2 * 3 = 7 steps.
            s.progressSteps = 1 + 2 * s.result.rowsMoved;
            lines << QStringLiteral("İŞLEM TAMAMLANDI...");
        }
        break;
    case MoveResult::NotFound:
        lines << (forward ? QStringLiteral("Bu numarada öğrenci yok...") : QStringLiteral("Bu numarada mezun yok..."));
        break;
    case MoveResult::NotLeaving:
        lines << QStringLiteral("Öğrencinin durumu mezun (M), kaydı silinmiş (S) ya da ayrılmış (A) değil: aktarılmadı...");
        break;
    case MoveResult::Declined:
        lines << QStringLiteral("Aktarma yapılmadı...");
        break;
    // Nothing is added for these two outcomes; the status shows the service's own messages alone.
    case MoveResult::AlreadyThere:
    case MoveResult::Failed:
        break;
    }
    s.status = lines.join(QLatin1Char('\n'));
    return s;
}

} // namespace ogris::graduation
