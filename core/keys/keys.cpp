#include "keys/keys.h"

namespace ogris {

namespace {

// The length message for a wrong length, `otherCharacter` for a number with a character
// that is not a digit, empty for a good number.
QString checked(QStringView clipped, const QString &otherCharacter)
{
    switch (studentNumberFault(clipped)) {
    case StudentNumberFault::None: return {};
    case StudentNumberFault::Length: return studentNumberMessage();
    case StudentNumberFault::NotDigits: break;
    }
    return otherCharacter;
}

} // namespace

StudentNumberFault studentNumberFault(QStringView clipped)
{
    if (clipped.size() != 11)
        return StudentNumberFault::Length;
    for (QChar ch : clipped)
        if (ch < u'0' || ch > u'9')
            return StudentNumberFault::NotDigits;
    return StudentNumberFault::None;
}

QString studentNumberMessage() { return QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."); }

QString studentNumberMessage(QStringView typed)
{
    return studentNumberFault(typed.trimmed()) == StudentNumberFault::None ? QString() : studentNumberMessage();
}

QString studentNumberDigitsMessage(QStringView clipped)
{
    return checked(clipped, QStringLiteral("Öğrenci Numarası Sadece Sayısal Bir Değer Olmalıdır..."));
}

QString studentNumberDigitsMessageShort(QStringView clipped)
{
    return checked(clipped, QStringLiteral("Öğrenci Numarası Sayısal Bir Değer Olmalıdır..."));
}

} // namespace ogris
