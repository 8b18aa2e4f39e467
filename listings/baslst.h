#pragma once
// The honour list BASLST: the students of one equivalence group (every department whose
// equivalence code is the chosen one), optionally of one entry year, whose average of the
// working term lies in the band of the chosen list and whose course record allows an
// honours mention, highest average first (equal averages in the order of department,
// entry year and sequence).
//
// The average is OGRGANOBUL of the working term: with "Sadece İstenen Aktif Yıl ve Dönem"
// the term average DGANO, else the graduation average MGANO, each the stored row of the
// term or, without one, the value computed for that term.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

// "Başarı Listesi": 1 honour list, 2 high-honour list.
enum class HonourBand { Honour = 1, HighHonour = 2 };

// The title of a band's list: "ONUR LİSTESİ" / "YÜKSEK ONUR LİSTESİ".
QString honourTitle(HonourBand band);
// Whether an average falls into a band: 2.99 < a < 3.5 and 3.49 < a < 4.01.
bool inHonourBand(HonourBand band, const Decimal &average);

struct HonourEntry {
    QString OGRNO;
    QString AD;    // first 14 characters
    QString SOYAD; // first 16 characters
    Decimal MEZNOTU;
};

struct HonourQuery {
    QString esd;          // the equivalence code, 4 digits
    int year = 0, term = 0;
    int kayyil = 0;       // 0 every entry year
    HonourBand band = HonourBand::Honour;
    bool termOnly = false; // SCR:YILSEC: the term average in place of the graduation average
};

// The sorted list; set-wise per department of the group (students, GPAs, eligibility).
db::Status honourList(Context &c, const HonourQuery &q, std::vector<HonourEntry> *out);

report::ReportDef baslstDef();
void BASLST(Context &c);

} // namespace ogris::listings
