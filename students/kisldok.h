#pragma once
// The registration history of one student (KISLDOK, "KATKI LİSTESİ"): every registration
// operation in time order with its amount, and the total. Opened from the registration
// browse ("Numaraya Göre Katkı Listesi").

#include "report/reportwindow.h"
#include "db/decimal.h"

namespace ogris::students {

struct KisldokSatiri {
    int sira = 0;
    QString aktyil;   // "2012-1"
    QDate isltar;
    QString isltip;
    QString dekno;    // "Alıyor", "Almıyor" or blank
    Decimal miktar;
};

struct KisldokVerisi {
    QString biradi;   // unit name (40)
    QString boladi;   // department name (40)
    QString ogrno;    // 11 digits
    QString ad;       // first name (14)
    QString soyad;    // surname (16)
    QList<KisldokSatiri> satirlar;
    Decimal toplam;
};

// The report's contents for an 11-digit number: the header from the identity row, else
// from the graduate row, else the number with "????" for the name (never a value of an
// earlier student); the operations only when the student belongs to the user's unit (or
// the user has unit 0). `step` is called once per line.
db::Status kisldokVerisi(Context &c, const QString &ogrno, KisldokVerisi *out, const std::function<void()> &step = {});

// Prints the report into run.out (SCR:OGRNO of the run's values).
db::Status kisldok(report::ReportRun &run);
// The report window's declaration; `ogrno` is the number the window starts with.
report::ReportDef kisldokDef(const QString &ogrno = {});
void KISLDOK(Context &c, const QString &ogrno = {});

} // namespace ogris::students
