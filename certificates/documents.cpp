#include "certificates/documents.h"

#include "students/kayitislem.h"

namespace ogris::certificates {

QString studentNumberMessage(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.size() != 11)
        return students::ogrnoHataMesaji();
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return students::ogrnoHataMesaji();
    return {};
}

} // namespace ogris::certificates
