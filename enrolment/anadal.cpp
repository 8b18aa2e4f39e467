/*
 * Sets up the two search windows of the twin course lists, one by course code and one by student
 * number, and turns the values of an accepted search into a ListRequest. A window carries its
 * behaviour as callbacks: refuse runs the matching check on what was typed, and describe looks up
 * the name to show for it. A check answers an empty string to let the search run, otherwise the
 * message to show. The CourseRows value picks the wording and whether a refusal closes the window;
 * nothing is kept between calls.
 */
#include "enrolment/anadal.h"

#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"

namespace ogris::enrolment {

namespace {

// Accepts the ASCII digits 0 to 9 alone, where QChar::isDigit would also take digits of other
// scripts. An empty text is refused.
bool isDigits(const QString &s)
{
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

} // namespace

// Trailing blanks are dropped before the length is tested, so "1234567 " passes. Length comes
// first: "12A" gets the length message, "12A4567" the digits message.
QString checkTwinCourse(grading::CourseRows rows, const QString &derskod)
{
    const QString code = rtrim(derskod);
    const bool minor = rows == grading::CourseRows::Minor;
    if (code.size() != 7)
        return minor ? QStringLiteral("Ders kodunu girin lütfen...") : QStringLiteral("Lütfen Ders Kodunu Doğru Girin...");
    if (!isDigits(code))
        return minor ? QStringLiteral("Ders kodu sayısal bir değer olmalıdır...") : QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");
    return {};
}

// Form is checked before reach, so reachesTypedNumber is asked only about a number that
// studentNumberFault accepts, and only for the minor programme.
QString checkTwinNumber(Context &c, grading::CourseRows rows, const QString &ogrno)
{
    const QString no = rtrim(ogrno);
    const bool minor = rows == grading::CourseRows::Minor;
    switch (studentNumberFault(no)) {
    case StudentNumberFault::None: break;
    case StudentNumberFault::Length:
        return minor ? QStringLiteral("Öğrenci numarasını girin lütfen...") : studentNumberMessage();
    case StudentNumberFault::NotDigits:
        return minor ? QStringLiteral("Öğrenci numarası sayısal bir değer olmalıdır...") : studentNumberDigitsMessage(no);
    }
    // Another unit's student: the search window refuses him (the main major's keeps the
    // window open on the number, the minor's closes).
    if (minor && !reachesTypedNumber(c, no))
        return unreachableStudentMessage();
    return {};
}

engine::SearchWindow twinCourseSearch(grading::CourseRows rows)
{
    engine::SearchWindow w;
    w.buttonCaption = QStringLiteral("Ders Koduna Göre Arama");
    w.buttonName = QStringLiteral("DERSARA");
    w.window = QStringLiteral("DERSEKRAN");
    w.caption = QStringLiteral("Ders Koduna Göre Arama");
    w.fields = {{engine::SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                {engine::SearchField::Term, QStringLiteral("Yarıyıl"), QStringLiteral("SCR:DONEM")},
                {engine::SearchField::CourseCode, QStringLiteral("Ders Kodu"), QStringLiteral("SCR:DERSKOD")}};
    // rows is captured by value because the callback runs after this function has returned.
    w.refuse = [rows](Context &, const engine::SearchValues &v) { return checkTwinCourse(rows, v.DERSKOD); };
    w.closeOnRefusal = rows == grading::CourseRows::Minor;
    // The course's name in the year and term typed; blank when it is not offered.
    w.describe = [](Context &c, const engine::SearchValues &v) {
        const QString name = rtrim(DONDERSAD(c, v.DERSKOD, v.AKTYIL, v.DONEM));
        // A "?" answer counts as no name and gives a blank; a longer name is cut to 40 characters.
        return name == u"?" ? QString() : name.left(40);
    };
    w.info = QStringLiteral("DERSAD");
    w.backOnUnknown = true;
    return w;
}

engine::SearchWindow twinNumberSearch(grading::CourseRows rows)
{
    engine::SearchWindow w;
    w.buttonCaption = QStringLiteral("Numaraya Göre Arama");
    w.buttonName = QStringLiteral("NUMARAARA");
    w.window = QStringLiteral("NUMARAEKRAN");
    w.caption = QStringLiteral("Numaraya Göre Arama");
    w.fields = {{engine::SearchField::StudentNumber, QStringLiteral("Öğrenci No"), QStringLiteral("SCR:OGRNO")}};
    w.refuse = [rows](Context &c, const engine::SearchValues &v) { return checkTwinNumber(c, rows, v.OGRNO); };
    w.closeOnRefusal = rows == grading::CourseRows::Minor;
    // Name and surname of the student typed; blank when there is none.
    w.describe = [](Context &c, const engine::SearchValues &v) {
        const QString name = rtrim(ogradsoyadbul(c, v.OGRNO));
        // Here the answer that stands for no student is four question marks, unlike the single one
        // of the course search.
        return name == u"????" ? QString() : name;
    };
    w.info = QStringLiteral("ADSOYAD");
    w.backOnUnknown = true;
    return w;
}

// Copies all four search values whichever window was used; selection tells the reader of the
// request which search was made.
ListRequest twinRequest(grading::CourseRows rows, int selection, const engine::SearchValues &v)
{
    ListRequest r;
    r.rows = rows;
    r.selection = selection;
    r.ogrno = v.OGRNO;
    r.derskod = v.DERSKOD;
    r.year = v.AKTYIL;
    r.term = v.DONEM;
    return r;
}

} // namespace ogris::enrolment
