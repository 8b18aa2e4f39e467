#pragma once
// The health-centre referral SEVK: the examination request ("ÖĞRENCİ MUAYENE İSTEĞİ") or
// the dental examination request ("ÖĞRENCİ DİŞ MUAYENE İSTEĞİ") of one registered
// student; the office prints the upper part, the health institution fills in the rest.

#include "report/documents.h"
#include "report/reportwindow.h"

#include <QDate>

namespace ogris::certificates {

// The five forms: dental (full page), examination with or without the health
// institution's text (students of unit 5 are referred elsewhere), full or half page.
enum class ReferralBand { Dental, Full, FullWithoutInstitution, Half, HalfWithoutInstitution };
// By the request ("1" examination, "2" dental), the paper choice and the student's unit.
ReferralBand referralBand(const QString &request, const QString &form, int unit);

struct Referral {
    QString AD, SOYAD, OGRNO, OGRSNF, BIRADI, BOLADI, EVRAK, SEKRETER, YETKILI, A1, A2;
    QDate TARIH;
};

// The half continuous form of the third paper choice: 5.5 × 8 inches.
report::Paper halfContinuousForm();

report::ReportDef sevkDef();
void SEVK(Context &c);

} // namespace ogris::certificates
