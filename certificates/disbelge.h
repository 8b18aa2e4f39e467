#pragma once
// The discipline-penalty certificate DISBELGE ("DİSİPLİN CEZASI BELGESİ"): one page per
// penalty row of one student, with the photo, identity and registry place, the offence,
// the penalty and its dates, the board decision, the unit's covering letter and the
// issuing office's signature block. Opened from the frame and from the discipline
// browse's "BELGE DÖK", on the shared student number.

#include "report/documents.h"
#include "report/reportwindow.h"

#include <QDate>

namespace ogris::certificates {

struct PenaltyCertificate {
    QString photo;
    QString BASLIK, SEHIR, SAYI;
    QDate TARIH;
    QString TCKIMLIKNO, OGRNO, OGRSOY, OGRADI, DOGYERAD, BABAADI, MEZOKUL, KAYYERAD, MAHKOY, BIRADI, BOLADI;
    QDate DOGTAR, KAYTAR;
    QString ISLSUC, YOKMADFIK, CEZA, YKKSAY, YAZSAY;
    QDate BASTAR, BITTAR, YKKTAR, YAZTAR;
    QString SEKRETER, YETKILI;
};

// The article and, when given, "/" and the clause, without blanks between them.
QString articleClause(const QString &article, const QString &clause);

// The message shown once when a penalty row's student has no identity row (its
// certificates are not printed).
QString missingIdentityMessage(const QString &number);

report::ReportDef disBelgeDef();
void DISBELGE(Context &c);

} // namespace ogris::certificates
