// The front-page layouts: each a short declaration (its structure, its two columns line by
// line, its signature titles, stamp and column widths), printed by one engine on a landscape
// Folio page. In the column lists "$NAME" prints a field; any other text is fixed wording, in
// which {CAMPUS5_} stands for the campus city of unit 5 followed by a blank.

#include "graduation/frontpage.h"

#include "report/builder.h"

#include <vector>

namespace ogris::graduation {

namespace {

// Names a pair of column positions; geometryOf holds the measures.
enum class Columns { Normal, Wide, Narrow };

// The tables below fill this type by position, and an entry that stops early takes the defaults
// for the rest. A new member therefore belongs at the end: put in the middle, it would shift the
// values of the longer entries. The texts are pointers to literals, so copying a Layout is cheap
// and leaves nothing to free.
struct Layout {
    FrontLayout id;
    const char *name;
    const char *structure;
    // The two lists may differ in length; each is printed from the same height downwards on its
    // own.
    std::vector<const char *> left, right;
    // The left signature titles: "$FIELD" or fixed; empty: no line.
    const char *leftTitle = "$DEKANMUDUR";
    // Tested separately from leftTitle: the non-thesis layout leaves the Turkish title empty and
    // prints only this one, still on its own row.
    const char *leftEnglishTitle = "$DEKAN1MUDUR1";
    bool rectorTitles = true; // "REKTÖR" / "PRESIDENT" under the rector's name
    // The rules above the names. Without them the whole signature block starts one row higher.
    bool underscores = true;
    // Read for the general printing and the second issue; the single-student page does not look at
    // it and chooses its image by medicalStamp.
    bool stamp = true;
    Columns columns = Columns::Normal;
    // The older design: a third signature block for the head of the department or
    // division (its name BOLBSK above these titles; "" none), the English university
    // line of the heading, the medical stamp.
    const char *headTitle = "";
    // Like the other titles it may name a field, as "$IBOLBSK" does for the fine arts faculty.
    const char *headEnglishTitle = "";
    // Matters only where headingOf prints a heading, which is the single-student family.
    bool englishUniversity = true;
    bool medicalStamp = false;
};

// The base table: the second issue moves its entries to other structures, and the single-student
// list copies some of them. The order counts twice, since frontLayouts lists the layouts in it and
// layoutOf falls back to the first entry.
const std::vector<Layout> &layouts()
{
    using L = FrontLayout;
    // Associate stops after its right column and so takes the field titles, rector titles, rules,
    // stamp and normal columns from the defaults. Law gives "", "", false, false, false: no left
    // titles, no rector titles, no rules and no stamp.
    static const std::vector<Layout> all = {
        {L::Associate, "Dört yarıyıl ön lisans", "DOKUM",
         {"$BIRADI", "DÖRT YIL EĞİTİM SÜRELİ", "$BOLADI", "BÖLÜMÜNDEKİ ÖĞRENİMİNİN İLK DÖRT YARIYILINDAKİ ",
          " ÖĞRENİMİNİ TAMAMLAYARAK ÖNLİSANS DİPLOMASI", "ALMAYA HAK KAZANMIŞTIR.", "BU DİPLOMA ALAN BELİRLEMEMEKTE SADECE",
          "ÖNLİSANS DERECESİ VERMEKTEDİR."},
         {"HAVING COMPLETED THE FIRST FOUR SEMETERS OF THE FOUR", "YEAR LONG PROGRAM IN", "$INGBOLADI", "$INGBIRADI",
          "HAS BEEN AWARDED THE ASSOCIATE DIPLOMA.", "THIS DIPLOMA DOESN'T INDICATE ANY FIELD, IT JUST STATES",
          "THE ASSOCIATE DEGREE."}},
        {L::Medical, "Tıp", "DOKUM",
         {"$ALAN1", "$ALAN2", "$ALAN3", "ÇALIŞMA VE SINAVLARINI ", "BAŞARI İLE TAMAMLAMIŞ VE", "TÜRKİYE CUMHURİYETİ YASALARI'NIN",
          "VERDİĞİ BÜTÜN HAK VE YETKİLERDEN", "FAYDALANMAK ÜZERE ", "$ALAN4", "UNVANI", "VERİLMİŞTİR."},
         {"$ALAN11", "HAVING SUCCESSFULLY COMPLETED", "$ALAN22", "THEORETICAL AND PRATICAL", "EDUCATION AND EXAMINATIONS",
          "$ALAN33", "HAS BEEN AWARDED THE DEGREE OF", "$ALAN44", "WITH ALL THE RIGHTS, PRIVILEGES AND",
          "RESPONSIBILITIES PERTAINING THEREUNTO."},
         "DEKAN", "DEAN"},
        {L::MedicalDoctorate, "Tıp doktorluğu", "DOKUM",
         {"$ALAN1", "$ALAN2", "$ALAN3", "ÇALIŞMA VE SINAVLARINI ", "BAŞARI İLE TAMAMLAMIŞ", "TIP DOKTORLUĞU",
          "İÇİN; TÜRKİYE CUMHURİYETİ YASALARI'NIN", "VERDİĞİ BÜTÜN HAK VE YETKİLERDEN", "YARARLANMAYA HAK KAZANMIŞTIR."},
         {"$ALAN11", "HAVING SUCCESSFULLY COMPLETED", "$ALAN22", "THEORETICAL AND PRACTICAL", "COURSES AND EXAMINATIONS",
          "$ALAN33", "HAS BEEN AWARDED THE DEGREE OF", "$ALAN44", "ACCORDING TO THE LAWS OF", "THE TURKISH REPUCLIC",
          "WITH ALL THE RIGHTS AND", "RESPONSIBILITIES PERTAINING THEREUNTO."},
         "DEKAN", "DEAN"},
        {L::Agriculture, "Ziraat", "DOKUM",
         {"$BIRADI", "$BOLADI", "$ZIRPROG", "$BOLADI1", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1",
          "$U2", "$OGRDER", "DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGBOLADI", "$ZIRINGPROG", "$INGBOLADI1", "$DEGER2", "$DEGER3", "$DEGER4",
          "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "$DEGER13", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
         "DEKAN", "DEAN"},
        {L::Science, "Fen", "DOKUM",
         {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1", "$U2", "$OGRDER",
          "DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI2", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE", "OF",
          "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."}},
        {L::HealthInstitute, "Sağlık bilimleri enstitüsü", "DOKUM",
         {"$BIRADI", "$ABD", "$BOLPROG", "$PROG", "$DEGER10", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$OGRDER",
          "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$DEGER8", "$INGPROG", "IN THE DEPARTMENT OF", "$INGABD", "$DEGER2", "$DEGER3", "$DEGER4",
          "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "$INGPROG", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
         "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        {L::SocialInstitute, "Sosyal bilimler enstitüsü", "DOKUM",
         {"$BIRADI", "$DTEXT", "$BOLPROG", "$PROG", "$DEGER10", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$UNVANN",
          "$VE", "$OGRDER", "$DERECE", "$DERECE1", "$HAK"},
         {"$INGBIRADI", "$DEGER1", "$DEGER7", "$DEGER8", "$INGABD", "$DEGER2", "$DEGER3", "$DEGER4", "$SYAZ", "$DEGER5", "$INGPROG",
          "$SAGALT"},
         "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        {L::NaturalInstitute, "Fen bilimleri enstitüsü", "DOKUM",
         {"$BIRADI", "$BOLADI", "$BOLPROG", "$UNVAN", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK",
          "TANINAN BÜTÜN HAKLARIYLA BİRLİKTE", "$OGRDER", "ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER2", "$DEGER3", "$DEGER1", "$DEGER7", "$DEGER4", "$INGBOLADI", "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5",
          "WITH ALL PRIVILEGES CONNECTED THEREUNTO."},
         "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        {L::FineArtsFaculty, "Güzel sanatlar fakültesi", "DOKUM",
         {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$OGRDER",
          "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5",
          "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
         "DEKAN", "DEAN"},
        {L::ProgrammeTitle, "Program unvanı", "DOKUM5",
         {"$BIRADI", "$BOLADI", "$S1", "$UNVAN", "LİSANS DİPLOMASI", "ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$DEGER77", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED", "$S2", "$S3",
          "$DEGER5", "$DEGER6"}},
        {L::Department, "Bölüm", "DOKUM5",
         {"$BIRADI", "$ILKOGR", "$BOLADI", "$BOLPROG", "$UNVAN", "$U1", "$U2", "$OGRDER", "DERECESİNİ ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI2", "$DEGER2", "$DEGER3", "$DEGER4", "OF", "$DEGER5", "$DEGER6"},
         "$DEKANMUDUR", "$DEKAN1MUDUR1", false, false, false},
        {L::School, "Yüksekokul", "DOKUM5",
         {"$BIRADI", "$BOLADI", "$BOLADI1", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1", "$U2",
          "$OGRDER", "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER11", "$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI1", "$DEGER2", "$DEGER3", "$DEGER4",
          "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
         "YÜKSEKOKUL MÜDÜRÜ", "DIRECTOR OF THE SCHOOL", true, true, true, Columns::Wide},
        {L::Education, "Eğitim", "DOKUM5",
         {"$BIRADI", "$ILKOGR", "$BOLPROG", "$BOLADI", "$ANABILIM", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$OGRDER",
          "DERECESİNİ ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGPROG", "$INGBOLADI", "$DEGER2", "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5"},
         "$DEKANMUDUR", "$DEKAN1MUDUR1", true, true, false},
        {L::Faculty, "Fakülte", "DOKUM5",
         {"$BIRADI", "$BOLADI", "$BOLADI1", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1", "$U2",
          "$OGRDER", "DERECESİNİ ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER11", "$INGBOLADI", "$INGBOLADI1", "$DEGER1", "$DEGER7", "$DEGER2", "$DEGER3", "$DEGER4",
          "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "$DEGER6"},
         "DEKAN", "DEAN"},
        {L::Veterinary, "Veteriner", "DOKUM2",
         {"$ALAN1", "{CAMPUS5_}VETERİNER FAKÜLTESİNDE", "GEREKLİ BEŞ YILLIK KURAMSAL-", "UYGULAMALI ÇALIŞMA VE", "SINAVLARINI",
          "BAŞARI İLE TAMAMLAMIŞ", "VETERİNER HEKİMLİĞİ", "İÇİN; TÜRKİYE CUMHURİYETİ", "YASALARI'NIN VERDİĞİ BÜTÜN HAK",
          "VE YETKİLERDEN YARARLANMAYA ", "HAK KAZANMIŞTIR."},
         {"$ALAN11", "HAVING SUCCESSFULLY COMPLETED", "THE REQUIRED FIVE-YEAR", "THEORETICAL AND PRACTICAL",
          "COURSES AND EXAMINATIONS IN", "{CAMPUS5_}VETERINARY FACULTY", "HAS BEEN AWARDED THE DEGREE", "OF VETERINARY OF MEDICINE",
          "ACCORDING TO THE LAWS OF THE", "TURKISH REPUBLIC WITH ALL THE", "RIGHTS AND RESPONSIBILITIES", "PERTAINING THEREUNTO."},
         "DEKAN", "DEAN"},
        {L::Conservatory, "Konservatuvar", "DOKUM2",
         {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK TANINAN", "BÜTÜN YETKİLERİYLE BİRLİKTE",
          "$OGRDER", "DERECESİNİ ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI2", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE", "OF",
          "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."}},
        {L::FineArtsInstitute, "Güzel sanatlar enstitüsü", "DOKUM2",
         {"$BIRADI", "$BOLADI", "ANASANAT DALINDA GEREKLİ ÇALIŞMALARI ", "BAŞARI İLE TAMAMLAYARAK",
          "TANINAN BÜTÜN HAKLARIYLA BİRLİKTE", "$OGRDER", "DERECESİNİ ALMAYA HAK KAZANMIŞTIR."},
         {"IN THE GRADUATE SCHOOL OF FINE ARTS", "HAVING SATISFACTORILY COMPLETED", "ALL REQUIREMENTS OF THE DEPARTMENT OF",
          "$INGBOLADI", "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "WITH ALL PRIVILEGES CONNECTED THEREUNTO."},
         "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        {L::FacultyDean, "Fakülte dekanı", "DOKUM4",
         {"$BIRADI", "$BOLADI", "BÖLÜMÜNDE", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN",
          "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER11", "$DEGER1", "$DEGER7", "$INGBOLADI", "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5", "$DEGER6",
          "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
         "FAKÜLTE DEKANI", "DEAN OF THE FACULTY"},
        {L::Law, "Hukuk", "DOKUM4",
         {"Hukuk Fakültesi'nde", "Öğrenimini başarı ile tamamlayarak", "HUKUK LİSANS DİPLOMASI", "almaya hak kazanmıştır."},
         {"Having successfully completed", "the requirements of the", "Faculty of Law", "has been awarded the degree of",
          "BACHELOR of LAW."},
         "", "", false, false, false},
        {L::NonThesisInstitute, "Tezsiz yüksek lisans", "DOKUM4",
         {"$BIRADI", "$BOLADI", "TANINAN BÜTÜN YETKİYLE BİRLİKTE,"},
         {"ALL REQUIREMENTS OF THE", "DEPARTMENT OF", "$DEGER2", "$DEGER3", "IN", "$DEGER5", "CONNECTED THEREUNTO."},
         "", "DIRECTOR OF THE INSTITUTE", true, false, false, Columns::Narrow},
        {L::MedicalAssociate, "Tıp ön lisans", "DOKUM4",
         {"TIP FAKÜLTESİ'NDE ", "TEMEL TIP BİLİMLERİ ALANINDA", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "ÖNLİSANS",
          "DERECESİNİ, TANINAN BÜTÜN YETKİYLE ", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
         {"HAVING SUCCESSFULLY COMPLETED ALL", "REQUIREMENTS, AWARDED WITH", "ASSOCIATE DEGREE",
          "IN THE FIELD OF BASIC MEDICAL SCIENCES AT THE", "FACULTY OF MEDICINE WITH ALL THE PRIVILEGES", "CONNECTED THEREONTO."},
         "DEKAN", "DEAN"},
        {L::MedicalBachelor, "Tıp lisans", "DOKUM4",
         {"TIP FAKÜLTESİ'NDE", "TEMEL TIP BİLİMLERİ ALANINDA", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK",
          "DÖRT YILLIK YÜKSEKÖĞRETİM SONUNDA", "LİSANS", "DERECESİNİ ALMAYA HAK KAZANMIŞTIR"},
         {"HAVING SUCCESSFULLY COMPLETED FOUR YEARS OF", "EDUCATION IN PRECLINICAL SCIENCES", "IN THE FACULTY OF MEDICINE",
          "HAS BEEN AWARDED WITH THE", "BACHELOR'S DEGREE"},
         "DEKAN", "DEAN"},
    };
    return all;
}

// The second issue's own layouts; the others are the general ones.
const std::vector<Layout> &secondIssueLayouts()
{
    using L = FrontLayout;
    // An entry here wins over the general one of the same id as a whole, structure included.
    // Nothing is merged, so each must be complete.
    static const std::vector<Layout> all = {
        {L::ProgrammeTitle, "Program unvanı", "DOKUM4",
         {"$BIRADI", "$BOLADI", "$S1", "$UNVAN", "ALMAYA HAK KAZANMIŞTIR."},
         {"$DEGER1", "$DEGER7", "$DEGER77", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED", "$S2", "$S3",
          "$DEGER5", "$DEGER6"}},
        {L::FineArtsInstitute, "Güzel sanatlar enstitüsü", "DOKUM2",
         {"$BIRADI", "$BOLADI", "$BOLPROG", "$BOLADI", "$UNVAN", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK",
          "TANINAN BÜTÜN HAKLARIYLA BİRLİKTE", "$OGRDER", "ALMAYA HAK KAZANMIŞTIR."},
         {"HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER4", "$INGBOLADI", "$DEGER2",
          "$DEGER3", "WITH ALL PRIVILEGES CONNECTED THEREUNTO."},
         "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        {L::NonThesisInstitute, "Tezsiz yüksek lisans", "DOKUM4",
         {"$BIRADI", "MATEMATİK ALANLAR EĞİTİMİ", "$BOLADI", "TANINAN BÜTÜN YETKİYLE BİRLİKTE,"},
         {"ALL REQUIREMENTS OF THE", "DEPARTMENT OF", "$DEGER2", "$DEGER3", "IN", "$DEGER5", "CONNECTED THEREUNTO."},
         "", "DIRECTOR OF THE INSTITUTE", true, false, false, Columns::Narrow},
    };
    return all;
}

// The layouts of the older design (the single-student diploma), in DOKUM1 and DOKUM.
const std::vector<Layout> &singleLayouts()
{
    using L = FrontLayout;
    // Built once in three steps whose order matters: the layouts declared here, then copies from
    // the general table, then settings applied to the whole list. A layout appended after the
    // settings loop would miss them.
    static const std::vector<Layout> all = [] {
        // Shared by the copies and by the settings loop, so the title reads the same on each
        // layout with a department head.
        const char *chair = "BÖLÜM BAŞKANI";
        std::vector<Layout> v = {
            {L::ProgrammeTitle, "Program unvanı", "DOKUM1",
             {"$BIRADI", "$BOLADI", "PROGRAMININ GEREKLERİNİ BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED", "THE TITLE OF", "$DEGER5",
              "$DEGER6"}},
            {L::AssociateScience, "Ön lisans fen", "DOKUM1",
             {"$BIRADI", "$BOLADI", "$BOLADI2", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "ÖNLİSANS",
              "DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI1", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE",
              "OF", "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."}},
            {L::PreBachelorSchool, "Ön lisans yüksekokul", "DOKUM1",
             {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "UNVANINI", "VE", "$OGRDER",
              "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER11", "$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE OF",
              "$DEGER5", "AND", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "YÜKSEKOKUL MÜDÜRÜ", "DIRECTOR OF THE SCHOOL"},
            {L::Faculty, "Fakülte", "DOKUM1",
             {"$BIRADI", "$BOLADI", "$BOLADI1", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1", "$U2",
              "$OGRDER", "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER11", "$DEGER1", "$DEGER7", "$INGBOLADI", "$INGBOLADI1", "$DEGER2", "$DEGER3", "$DEGER4",
              "HAS BEEN AWARDED THE DEGREE OF", "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "DEKAN", "DEAN"},
            {L::Veterinary, "Veteriner", "DOKUM1",
             {"$ALAN1", "VETERİNER FAKÜLTESİNDE BEŞ", "YILLIK GEREKLİ ÇALIŞMALARI VE", "SINAVLARI BAŞARI İLE TAMAMLAMIŞ",
              "VE TÜRKİYE CUMHURİYETİ ", "YASALARI'NIN VERDİĞİ BÜTÜN HAK ", "VE YETKİLERDEN YARARLANMAK", "ÜZERE DİPLOMA ALMAYA HAK",
              "KAZANMIŞTIR.", "$ALAN4"},
             {"$ALAN11", "HAVING SUCCESSFULLY COMPLETED", "THE REQUIRED FIVE-YEAR", "EDUCATION AND EXAMINATIONS",
              "IN{_CAMPUS5_}VETERINARY", "FACULTY AND TO BENEFIT ALL", "THE RIGHTS AND PRIVILEGES", "GIVEN BY REBUPLIC OF TURKEY,",
              "THIS DIPLOMA HAS BEEN", "QUALIFIED.", "$ALAN44"},
             "DEKAN", "DEAN"},
            {L::TwoYearAssociate, "İki yıllık ön lisans", "DOKUM",
             {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "İKİ YILLIK YÜKSEKÖĞRETİM SONUNDA",
              "$DEGER12", "ÖNLİSANS", "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER2", "$DEGER3", "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5", "$DEGER6",
              "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "YÜKSEKOKUL MÜDÜRÜ", "DIRECTOR OF THE SCHOOL"},
            {L::Engineering, "Mühendislik", "DOKUM",
             {"$BIRADI", "$BOLADI", "$BOLPROG", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$U1", "$U2", "$OGRDER",
              "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE", "OF", "$DEGER5",
              "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "DEKAN", "DEAN"},
            {L::SocialInstitute, "Sosyal bilimler enstitüsü", "DOKUM",
             {"$BIRADI", "$ABD", "$BOLPROG", "$PROG", "$DEGER10", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "$UNV",
              "$UNVANN", "$VE", "$OGRDER", "$DERECE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$DEGER8", "$INGABD", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE OF",
              "$DEGER5", "$INGPROG", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
            {L::NaturalInstitute, "Fen bilimleri enstitüsü", "DOKUM",
             {"$BIRADI", "$BOLADI", "$BOLPROG", "$ABD", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK", "$UNVAN", "UNVANINI", "VE",
              "$OGRDER", "DERECESİNİ, TANINAN BÜTÜN YETKİYLE", "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."},
             {"$DEGER1", "$DEGER7", "$DEGER8", "$INGBOLADI", "$DEGER2", "$DEGER3", "$DEGER4", "HAS BEEN AWARDED THE DEGREE OF",
              "$DEGER5", "$DEGER6", "WITH ALL THE PRIVILEGES", "CONNECTED THEREUNTO."},
             "ENSTİTÜ MÜDÜRÜ", "DIRECTOR OF THE INSTITUTE"},
        };
        // Layouts of the general printing kept with a head signature, another structure or stamp.
        auto from = [&](FrontLayout id, const char *structure, const char *head = "", const char *headEnglish = "") {
            // Searches the general table and appends an altered copy, leaving the general entry as
            // it was. What is not set here is inherited: School, for example, keeps its wide
            // columns and its director's titles.
            for (const Layout &l : layouts())
                if (l.id == id) {
                    Layout copy = l;
                    copy.structure = structure;
                    // With the default empty head title the copy gets no middle signature block,
                    // as for School and Medical.
                    copy.headTitle = head;
                    copy.headEnglishTitle = headEnglish;
                    v.push_back(copy);
                }
        };
        from(L::School, "DOKUM1");
        from(L::Agriculture, "DOKUM", chair, "HEAD OF DEPARTMENT");
        from(L::Science, "DOKUM", chair, "CHAIRMAN");
        // The English title comes from a page field here, where the other copies with a head use
        // fixed wording.
        from(L::FineArtsFaculty, "DOKUM", chair, "$IBOLBSK");
        from(L::Medical, "DOKUM");
        from(L::HealthInstitute, "DOKUM", "ANABİLİM DALI BAŞKANI", "CHAIRMAN");
        // Runs over the copies as well as the layouts declared above, so the rules below hold for
        // the family as a whole.
        for (Layout &l : v) {
            // These three are declared above without a head's title and receive it here. Layouts
            // named in neither test keep what they have: Faculty, for example, stays without a
            // head's block.
            if (l.id == L::ProgrammeTitle || l.id == L::AssociateScience || l.id == L::Engineering)
                l.headTitle = chair, l.headEnglishTitle = "CHAIRMAN";
            if (l.id == L::SocialInstitute || l.id == L::NaturalInstitute)
                l.headTitle = "ANABİLİM DALI BAŞKANI", l.headEnglishTitle = "CHAIRMAN";
            // The social sciences institute leaves the English university line blank; the line
            // keeps its place, so the city still prints on the third line.
            l.englishUniversity = l.id != L::SocialInstitute;
            // Picks between the two stamp images in stampFileOf; it does not decide whether a
            // stamp is printed.
            l.medicalStamp = l.id == L::Medical || l.id == L::Veterinary;
            // Rules and rector titles are part of this design, so both are set whatever a copied
            // declaration says.
            l.underscores = true;
            l.rectorTitles = true;
        }
        // The health institute prints U1 and U2 between the title and the degree.
        for (Layout &l : v)
            if (l.id == L::HealthInstitute)
                l.left = {"$BIRADI", "$ABD", "$BOLPROG", "$PROG", "$DEGER10", "GEREKLİ ÇALIŞMALARI BAŞARI İLE TAMAMLAYARAK",
                          "$UNVAN", "$U1", "$U2", "$OGRDER", "DERECESİNİ, TANINAN BÜTÜN YETKİYLE",
                          "BİRLİKTE, ALMAYA HAK KAZANMIŞTIR."};
        return v;
    }();
    return all;
}

// The report structure of a general layout in the second issue: the general printing's
// DOKUM5 layouts go to DOKUM4, the school layout to DOKUM2.
const char *secondIssueStructure(const Layout &l)
{
    // Tested first because School is itself a DOKUM5 layout and would otherwise be sent to DOKUM4.
    if (l.id == FrontLayout::School)
        return "DOKUM2";
    // The view compares the characters; a plain == on the two pointers would compare addresses.
    if (QByteArrayView(l.structure) == "DOKUM5")
        return "DOKUM4";
    return l.structure;
}

// Finds the declaration by going from the family's own list to the general one. The reference
// points into a static table and stays valid, so callers may hold it. The layout returned can have
// another id than the one asked for, because an id found nowhere yields the first general entry.
const Layout &layoutOf(FrontLayout id, FrontFamily family = FrontFamily::General)
{
    // An id the older design lacks, such as Law, drops through to the general declaration.
    if (family == FrontFamily::SingleStudent) {
        for (const Layout &l : singleLayouts())
            if (l.id == id)
                return l;
    }
    // Own entries are searched first: ProgrammeTitle comes from secondIssueLayouts, while Faculty
    // comes from the moved copies, with DOKUM4 in place of DOKUM5.
    if (family == FrontFamily::SecondIssue) {
        for (const Layout &l : secondIssueLayouts())
            if (l.id == id)
                return l;
        // Kept as a static list because a reference into it is returned; a copy altered on the
        // spot would be gone when the function ends.
        static const std::vector<Layout> moved = [] {
            std::vector<Layout> v;
            // Taken by value on purpose: the structure is changed in the copy, and the general
            // table must stay unchanged.
            for (Layout l : layouts()) {
                l.structure = secondIssueStructure(l);
                v.push_back(l);
            }
            return v;
        }();
        for (const Layout &l : moved)
            if (l.id == id)
                return l;
    }
    for (const Layout &l : layouts())
        if (l.id == id)
            return l;
    // Reached, for example, when Engineering is asked for in the general family: only the
    // single-student list declares it, so the Associate layout is returned.
    return layouts().front();
}

report::Font bookman(double pt, bool bold = false) { return report::Font(QStringLiteral("Bookman Old Style"), pt, bold); }

// The page in thou (Folio landscape, 13000 x 8500).
constexpr double nameTop = 1900;     // about a quarter down
// Both columns start here, whatever their length.
constexpr double wordingTop = 2550;
// The 3700 thou between wordingTop and dateTop hold fifteen lines (15 x 235 = 3525); a sixteenth
// would run into the date. The general social sciences layout already uses all fifteen on the
// left: twelve single lines and one box of three.
constexpr double pitch = 235;        // one line of the columns
constexpr double dateTop = 6250;     // about three quarters down
// Signature rows are 220 apart. The lowest, the fifth of a second issue with rules, starts at 6700
// + 4 x 220 = 7580.
constexpr double signatureTop = 6700;

// The characters a front-page field prints on its line, as its family declares them (0:
// none; the division's long name wraps in its box and the date has its picture).
int frontChars(const QString &field, const FrontPage &page)
{
    // Fixed wording arrives with an empty field name and so has no limit either. The columns and
    // the signature block set a limit only for a result above 0.
    if (field.isEmpty() || field == u"DTEXT" || field == u"MEZTAR1")
        return 0;
    return frontFieldWidth(field, page.family);
}

// In thou: the left edges of the two columns and the width they share.
struct Geometry {
    double leftX, rightX, width;
};
// Each pair lies evenly on the 13000 wide page. Normal runs from 700 to 6300 and from 6700 to
// 12300, leaving 700 at both sides; Wide leaves 350 and Narrow 1700. A changed number needs its
// counterpart changed too, or the page loses its balance.
Geometry geometryOf(Columns c)
{
    switch (c) {
    case Columns::Wide:
        return {350, 6550, 6100};
    case Columns::Narrow:
        return {1700, 7100, 4200};
    // Normal leaves the switch and takes the return below it, as would a value outside the three
    // names.
    case Columns::Normal:
        break;
    }
    return {700, 6700, 5600};
}

// Resolves the campus placeholders in fixed wording. The literals are read as UTF-8, since they
// hold Turkish letters.
QString fixedText(const char *text, const FrontPage &page)
{
    QString t = QString::fromUtf8(text);
    const QString city = page.campusCity5.trimmed();
    // The blank belongs to the city, so without a city the text starts directly with "VETERİNER"
    // and has no gap in front.
    t.replace(QStringLiteral("{CAMPUS5_}"), city.isEmpty() ? QString() : city + QLatin1Char(' '));
    // This form stands between two words and always brings the blank before it:
    // "IN{_CAMPUS5_}VETERINARY" becomes "IN VETERINARY" without a city. Neither placeholder
    // contains the other, so the two replacements cannot disturb each other.
    t.replace(QStringLiteral("{_CAMPUS5_}"), QLatin1Char(' ') + (city.isEmpty() ? QString() : city + QLatin1Char(' ')));
    return t;
}

// Whether a column entry is left out of this page (the second issue's "OF" line).
bool hidden(const Layout &l, const char *entry, const FrontPage &page)
{
    // The whole entry must be "OF"; longer lines that merely contain the word stay. Printing and
    // frontLines both ask this function, so they leave out the same line.
    return page.hideOfLines && l.id == FrontLayout::School && QByteArrayView(entry) == "OF";
}

// A column entry: a field's value or a fixed text.
FrontLine lineOf(const char *entry, const FrontPage &page)
{
    // "$BIRADI" yields the name BIRADI and that field's value. The name travels with the text
    // because printing uses it for the item's name and its character limit; fixed wording carries
    // an empty one.
    if (entry[0] == '$') {
        const QString name = QString::fromLatin1(entry + 1);
        return {name, page.field(name)};
    }
    return {QString(), fixedText(entry, page)};
}

// The signature block's lines: (field, text, column 0 left / 1 right, row).
struct SignatureLine {
    FrontLine line;
    // The value 2, the head's block, occurs only for the single-student family.
    int column;
    // Counted from signatureTop, the same scale for all blocks.
    int row;
};
// Builds the signature block as a list that both frontLines and printFrontPage read. The row goes
// up after each step even if a title was left out, which keeps names and titles of neighbouring
// blocks level.
std::vector<SignatureLine> signatureOf(const Layout &l, const FrontPage &page)
{
    // Column 0 left, 1 right (the rector), 2 the head's block in the middle.
    std::vector<SignatureLine> out;
    const bool single = page.family == FrontFamily::SingleStudent;
    // Needs both the older design and a title: a general layout reached by fallback has an empty
    // headTitle and so prints no head's block.
    const bool head = single && l.headTitle[0];
    int row = 0;
    if (l.underscores) {
        const QString line = QStringLiteral("_______________________________");
        // Only the left rule is dropped for the veterinary layout; the row still counts, so the
        // dean's name stays level with the rector's.
        if (!(page.hideOfLines && l.id == FrontLayout::Veterinary))
            out.push_back({{QString(), line}, 0, row});
        out.push_back({{QString(), line}, 1, row});
        if (head)
            out.push_back({{QString(), line}, 2, row});
        ++row;
    }
    out.push_back({{QStringLiteral("DEKMUD"), page.field(QStringLiteral("DEKMUD"))}, 0, row});
    // The single-student page takes the rector's name from the page itself and gives it no field
    // name, so it is printed without an item name or a character limit.
    if (single)
        out.push_back({{QString(), page.rectorName}, 1, row});
    else
        out.push_back({{QStringLiteral("REKTOR"), page.field(QStringLiteral("REKTOR"))}, 1, row});
    if (head)
        out.push_back({{QStringLiteral("BOLBSK"), page.field(QStringLiteral("BOLBSK"))}, 2, row});
    ++row;
    // An empty title adds no line at all, where a blank field would add one with empty text.
    if (l.leftTitle[0])
        out.push_back({lineOf(l.leftTitle, page), 0, row});
    if (l.rectorTitles)
        out.push_back({{QString(), QStringLiteral("REKTÖR")}, 1, row});
    if (head)
        out.push_back({lineOf(l.headTitle, page), 2, row});
    ++row;
    if (l.leftEnglishTitle[0])
        out.push_back({lineOf(l.leftEnglishTitle, page), 0, row});
    if (l.rectorTitles)
        out.push_back({{QString(), QStringLiteral("PRESIDENT")}, 1, row});
    // The Turkish title needs no such test, because head already requires it.
    if (head && l.headEnglishTitle[0])
        out.push_back({lineOf(l.headEnglishTitle, page), 2, row});
    ++row;
    // The second issue marks both places as signed, on the row below the English titles. The
    // head's column gets no mark, as this family has no such block.
    if (page.family == FrontFamily::SecondIssue) {
        out.push_back({{QString(), QStringLiteral("(İMZA)")}, 0, row});
        out.push_back({{QString(), QStringLiteral("(İMZA)")}, 1, row});
    }
    return out;
}

} // namespace

// Uses the same lookup as printFrontPage, so the name given here is the structure the page is
// printed with, fallbacks included.
QString structureOf(FrontLayout layout, FrontFamily family) { return QString::fromLatin1(layoutOf(layout, family).structure); }
// The general table is asked first, so an id in both lists takes its name from there. The second
// issue needs no search: its ids all occur in the general table. An unknown id gives an empty
// name, unlike layoutOf, which falls back.
QString layoutName(FrontLayout layout)
{
    for (FrontFamily f : {FrontFamily::General, FrontFamily::SingleStudent})
        for (const Layout &l : f == FrontFamily::General ? layouts() : singleLayouts())
            if (l.id == layout)
                return QString::fromUtf8(l.name);
    return {};
}

// The second issue gets the general list because it changes how those layouts look, not which ones
// there are. The order is that of the table.
QList<FrontLayout> frontLayouts(FrontFamily family)
{
    QList<FrontLayout> out;
    for (const Layout &l : family == FrontFamily::SingleStudent ? singleLayouts() : layouts())
        out << l.id;
    return out;
}

// Returns the file name only; an empty one means that the layout carries no stamp. The
// single-student family always gets one of the two images.
QString stampFileOf(const FrontPage &page)
{
    const Layout &l = layoutOf(page.layout, page.family);
    if (page.family == FrontFamily::SingleStudent)
        return l.medicalStamp ? medicalStampImageFile : stampImageFile;
    return l.stamp ? stampImageFile : QString();
}

// The older design's heading above the name: (left, right) lines.
QList<QPair<QString, QString>> headingOf(const Layout &l, const FrontPage &page)
{
    // No lines for the other families, so the loops over the heading in both callers simply do
    // nothing.
    if (page.family != FrontFamily::SingleStudent)
        return {};
    // The city is the same on both sides, as it needs no translation.
    return {{QStringLiteral("TÜRKİYE CUMHURİYETİ"), QStringLiteral("REPUBLIC OF TURKEY")},
            {page.universityName, l.englishUniversity ? page.universityNameEnglish : QString()},
            {page.universityCity, page.universityCity}};
}

// Gives the page's texts in a fixed order without positions: heading, name, left column, right
// column, dates, signatures. It draws on the same helpers as printFrontPage, so a change to a
// layout shows in both. Blank fields stay in the list as empty texts.
QList<FrontLine> frontLines(const FrontPage &page)
{
    const Layout &l = layoutOf(page.layout, page.family);
    QList<FrontLine> out;
    // The heading goes in line by line, left then right, whereas the columns below follow one
    // after the other.
    for (const auto &h : headingOf(l, page))
        out << FrontLine{QString(), h.first} << FrontLine{QString(), h.second};
    out << FrontLine{QStringLiteral("AD1"), page.field(QStringLiteral("AD1"))};
    for (const char *e : l.left)
        if (!hidden(l, e, page))
            out << lineOf(e, page);
    for (const char *e : l.right)
        if (!hidden(l, e, page))
            out << lineOf(e, page);
    out << FrontLine{QStringLiteral("MEZTAR1"), page.field(QStringLiteral("MEZTAR1"))}
        << FrontLine{QStringLiteral("INGTARIH"), page.field(QStringLiteral("INGTARIH"))};
    for (const SignatureLine &s : signatureOf(l, page))
        out << s.line;
    return out;
}

// Prints one graduate's page as a single band. All positions are worked out for Folio and shifted
// by dx and dy; items centred on the whole sheet use its real width instead and must not be
// shifted again.
void printFrontPage(report::Builder &out, const FrontPage &page, const QImage &stamp)
{
    const Layout &l = layoutOf(page.layout, page.family);
    out.setStructure(QString::fromLatin1(l.structure));
    // The page carries the student number as its subject. ISARETKOY takes the numbers to mark from
    // a preview's subjects, so this value must be the number itself.
    out.setSubject(page.ogrno);
    const QSizeF sheet = out.paper().sizeThou();
    // The layouts are drawn for a Folio sheet; a larger sheet (A3) centres them.
    const double dx = std::max(0.0, (sheet.width() - 13000) / 2), dy = std::max(0.0, (sheet.height() - 8500) / 2);
    Geometry geo = geometryOf(l.columns);
    // On A3 landscape, about 16535 thou wide, dx is some 1767 and the normal left column moves
    // from 700 to about 2467. The column width stays as declared. A sheet smaller than Folio gives
    // 0, not a negative shift.
    geo.leftX += dx;
    geo.rightX += dx;
    report::Band b(sheet.height() - 1);
    // Each front page starts on a new page, also when several graduates are printed in one run.
    b.newPageBefore();
    // A null image prints nothing, whatever the layout asks for. Half of the 1400 width is taken
    // from the sheet's middle, which centres the stamp without dx.
    if (stamp.isNull() == false && (l.stamp || page.family == FrontFamily::SingleStudent))
        b.image(sheet.width() / 2 - 700, dy + 4300, 1400, 1400, stamp);
    // Worked back from the name: 1900 - 660 - 150 = 1090. The three lines start at 1090, 1310 and
    // 1530, and the last ends 150 above the name.
    double hy = dy + nameTop - 3 * 220 - 150;
    for (const auto &h : headingOf(l, page)) {
        b.text(geo.leftX, hy, h.first).font(bookman(11, true)).box(geo.width).center();
        b.text(geo.rightX, hy, h.second).font(bookman(11, true)).box(geo.width).center();
        hy += 220;
    }
    // The box spans the whole sheet from 0, so the name is centred without dx. A long name may
    // shrink from 26 to 16 points to hold its characters.
    b.text(0, dy + nameTop, page.field(QStringLiteral("AD1")))
        .font(report::Font(QStringLiteral("Monotype Corsiva"), 26))
        .box(sheet.width())
        .center()
        .chars(frontChars(QStringLiteral("AD1"), page))
        .shrinkTo(16)
        .name(QStringLiteral("RPT:AD1"));

    // The columns: line i of the left faces line i of the right; a blank field leaves its
    // line empty. The division's long name fills a box of three lines and wraps.
    auto column = [&](const std::vector<const char *> &entries, double x) {
        // Each call counts its own height, so a tall entry on one side does not push the other
        // side down.
        double y = dy + wordingTop;
        for (const char *e : entries) {
            // Skipped before the height is advanced, so the lines below close up; a blank field,
            // in contrast, keeps its empty line.
            if (hidden(l, e, page))
                continue;
            const FrontLine line = lineOf(e, page);
            double lx = x, w = geo.width, h = 0, advance = pitch;
            // Box and advance are both 3 x 235 = 705, so the next entry starts below the box even
            // if the name fills only one line of it.
            if (line.field == u"DTEXT") {
                h = pitch * 3;
                advance = h;
            } else if (line.field == u"DERECE1") {
                // Starts 400 further left and is 400 wider, so the right edge stays where it was:
                // in normal columns the box runs from 300 to 6300.
                lx = x - 400;
                w = geo.width + 400;
            }
            auto &t = b.text(lx, y, line.text).font(bookman(9)).box(w, h).center();
            if (h > 0)
                t.wrap();
            // Only fields get an item name; fixed wording stays unnamed.
            if (!line.field.isEmpty())
                t.name(QStringLiteral("RPT:") + line.field);
            // A field's line holds its characters: a long one prints smaller.
            if (const int n = frontChars(line.field, page); n > 0)
                t.chars(n).shrinkTo(5);
            y += advance;
        }
    };
    column(l.left, geo.leftX);
    column(l.right, geo.rightX);

    // MEZTAR1 has no character limit in frontChars, so none is set here; the English date beside
    // it does get one.
    b.text(geo.leftX, dy + dateTop, page.field(QStringLiteral("MEZTAR1"))).font(bookman(11)).box(geo.width).center()
        .name(QStringLiteral("RPT:MEZTAR1"));
    b.text(geo.rightX, dy + dateTop, page.field(QStringLiteral("INGTARIH"))).font(bookman(11)).box(geo.width).center()
        .chars(frontChars(QStringLiteral("INGTARIH"), page)).name(QStringLiteral("RPT:INGTARIH"));
    // Must stay the same condition as head in signatureOf. If only that one held, the head's lines
    // would be placed on the rector's side.
    const bool three = page.family == FrontFamily::SingleStudent && l.headTitle[0];
    for (const SignatureLine &s : signatureOf(l, page)) {
        // With the head's block the three blocks share the width.
        const double third = (geo.rightX + geo.width - geo.leftX) / 3;
        // Column 2 takes the middle third and column 1 the last. With normal columns a third is
        // 11600 / 3, about 3867, so the blocks start at 700, 4567 and 8433. Without a head the two
        // blocks stand under the wording columns.
        const double x = three ? geo.leftX + (s.column == 2 ? 1 : s.column == 1 ? 2 : 0) * third
                               : (s.column == 0 ? geo.leftX : geo.rightX);
        auto &t = b.text(x, dy + signatureTop + s.row * 220, s.line.text)
                      .font(bookman(10))
                      .box(three ? third : geo.width)
                      .center();
        if (!s.line.field.isEmpty())
            t.name(QStringLiteral("RPT:") + s.line.field);
        // The titles can be fields as well, so the limit applies to them just as to the names.
        if (const int n = frontChars(s.line.field, page); n > 0)
            t.chars(n).shrinkTo(5);
    }
    // The band is handed over only after its last item has been placed.
    out.print(b);
}

} // namespace ogris::graduation
