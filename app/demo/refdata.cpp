// Fixed data of the demo university: units, departments with their curricula, the
// provinces with a few districts each, and the names students and staff are made of.

#include "demobuild.h"

namespace ogris::demo::detail {

// Eight teaching units: five faculties with the letter F, the vocational school with Y and the two
// graduate schools with E. departments() names its units by the same constants, so the code is
// what joins a department to its unit; a department row whose unit is missing here would leave
// unit() without an answer. The university-wide unit 0, which departments() does use, has no row
// in this list. Each call hands out the same list, so references and pointers into it stay good
// between calls.
const QList<UnitDef> &units()
{
    // Built on the first call and once only, even when several threads arrive together, as the
    // language promises for a local static. The values are matched to the fields of UnitDef by
    // position, so a field added or moved in the struct has to be followed in each row. The texts
    // are plain literals with Turkish letters: the source has to stay UTF-8, which is also what
    // QString expects of char data.
    static const QList<UnitDef> list = {
        {MedicalUnit, "Tıp Fakültesi", "Faculty of Medicine", 'F', 6, 9, 2, "Sağlık Kampüsü, Hastane Cad. No 2", "http://tip.beloran.edu.tr", 380},
        {ScienceUnit, "Fen-Edebiyat Fakültesi", "Faculty of Arts and Sciences", 'F', 4, 7, 1, "Merkez Kampüs, Üniversite Cad. No 1", "http://fef.beloran.edu.tr", 210},
        {EconomicsUnit, "İktisadi ve İdari Bilimler Fakültesi", "Faculty of Economics and Administrative Sciences", 'F', 4, 7, 1, "Merkez Kampüs, Üniversite Cad. No 3", "http://iibf.beloran.edu.tr", 230},
        {EngineeringUnit, "Mühendislik Fakültesi", "Faculty of Engineering", 'F', 4, 7, 1, "Mühendislik Kampüsü, Sanayi Cad. No 4", "http://muhendislik.beloran.edu.tr", 260},
        {EducationUnit, "Eğitim Fakültesi", "Faculty of Education", 'F', 4, 7, 1, "Eğitim Kampüsü, Öğretmen Cad. No 5", "http://egitim.beloran.edu.tr", 200},
        {VocationalUnit, "Teknik Bilimler Meslek Yüksekokulu", "Vocational School of Technical Sciences", 'Y', 2, 4, 1, "Sanayi Kampüsü, Sanayi Cad. No 8", "http://tbmyo.beloran.edu.tr", 150},
        {NaturalUnit, "Fen Bilimleri Enstitüsü", "Graduate School of Natural and Applied Sciences", 'E', 2, 3, 1, "Rektörlük Binası, Üniversite Cad. No 1", "http://fbe.beloran.edu.tr", 300},
        {SocialUnit, "Sosyal Bilimler Enstitüsü", "Graduate School of Social Sciences", 'E', 2, 3, 1, "Rektörlük Binası, Üniversite Cad. No 1", "http://sbe.beloran.edu.tr", 300},
    };
    return list;
}

// Finds a unit by its code with a scan from the top; with eight rows an index would gain nothing.
// The answer points into the static list behind units(), so the caller neither owns nor deletes it
// and may keep it while the program runs. Should two rows ever carry the same code, the first
// would be found and the second would be reachable only by walking units() itself.
const UnitDef *unit(int code)
{
    // The loop variable has to be a reference. Its address is what the function returns, and with
    // a copy that address would belong to a local that is gone by the time the caller looks at it.
    // It works only because units() returns its static list by reference as well.
    for (const UnitDef &u : units())
        if (u.code == code)
            return &u;
    // An unknown code is answered with null and not with an error, so the result needs a test
    // before use wherever the code may be foreign to the list. Unit 0 is such a case: it owns
    // departments, yet has no row among the units.
    return nullptr;
}

// Curricula: "Name|English" separated by ';', semesters by '/'. The generator adds the
// common courses of the first four semesters (unit 00) and fills the remaining places of
// a term with electives. The small demo's students are drawn department after department
// in this order.
const QList<DeptDef> &departments()
{
    static const QList<DeptDef> list = {
        // The university-wide courses (unit 00); no students of their own. The departments
        // from 10 on teach the common courses of every undergraduate programme (their
        // course numbers: commonCourses()); department 3 the foreign-language preparatory
        // class.
        {0, 3, "Yabancı Dil Hazırlık Sınıfı", "Foreign Language Preparatory Class", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 10, "Türk Dili", "Turkish Language", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 15, "Beden Eğitimi", "Physical Education", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 18, "Güzel Sanatlar", "Fine Arts", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 30, "Atatürk İlkeleri ve İnkılap Tarihi", "Atatürk's Principles and History", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 50, "Ortak Dersler Koordinatörlüğü", "Common Courses Coordination", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 70, "Yabancı Diller", "Foreign Languages", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {0, 90, "Enformatik", "Informatics", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},

        // The medical faculty teaches in committees; its students take only the common courses here.
        {MedicalUnit, 1, "Tıp", "Medicine", 0, Kind::Day, '1', 6, 0, 470.5, 505.2, "Tıp Doktoru", "Medical Doctor", "", 20},
        {MedicalUnit, 2, "Temel Tıp Bilimleri", "Basic Medical Sciences", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {MedicalUnit, 3, "Dahili Tıp Bilimleri", "Internal Medical Sciences", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},
        {MedicalUnit, 4, "Cerrahi Tıp Bilimleri", "Surgical Medical Sciences", 0, Kind::Day, 0, 0, 0, 0, 0, nullptr, nullptr, "", 0},

        {ScienceUnit, 1, "Matematik", "Mathematics", 0, Kind::Day, '1', 4, 1, 285.4, 342.1, "Matematikçi", "Mathematician",
         "Analiz I|Analysis I;Lineer Cebir I|Linear Algebra I;Soyut Matematik I|Abstract Mathematics I;Analitik Geometri I|Analytic Geometry I;Bilgisayar Programlama I|Computer Programming I"
         "/Analiz II|Analysis II;Lineer Cebir II|Linear Algebra II;Soyut Matematik II|Abstract Mathematics II;Analitik Geometri II|Analytic Geometry II;Bilgisayar Programlama II|Computer Programming II"
         "/Analiz III|Analysis III;Cebir I|Algebra I;Diferansiyel Denklemler I|Differential Equations I;Olasılık|Probability;Genel Fizik I|General Physics I"
         "/Analiz IV|Analysis IV;Cebir II|Algebra II;Diferansiyel Denklemler II|Differential Equations II;İstatistik|Statistics;Genel Fizik II|General Physics II"
         "/Reel Analiz|Real Analysis;Topoloji I|Topology I;Diferansiyel Geometri I|Differential Geometry I;Sayısal Analiz I|Numerical Analysis I"
         "/Kompleks Analiz|Complex Analysis;Topoloji II|Topology II;Diferansiyel Geometri II|Differential Geometry II;Sayısal Analiz II|Numerical Analysis II"
         "/Fonksiyonel Analiz|Functional Analysis;Kısmi Diferansiyel Denklemler|Partial Differential Equations;Bitirme Projesi I|Graduation Project I"
         "/Sayılar Teorisi|Number Theory;Matematik Tarihi|History of Mathematics;Bitirme Projesi II|Graduation Project II",
         12},
        {ScienceUnit, 2, "Fizik", "Physics", 0, Kind::Day, '1', 4, 0, 240.2, 301.7, "Fizikçi", "Physicist",
         "Genel Fizik I|General Physics I;Matematik I|Mathematics I/Genel Fizik II|General Physics II;Matematik II|Mathematics II"
         "/Mekanik I|Mechanics I;Elektrik ve Manyetizma|Electricity and Magnetism/Mekanik II|Mechanics II;Titreşimler ve Dalgalar|Vibrations and Waves"
         "/Kuantum Fiziği I|Quantum Physics I;Termodinamik|Thermodynamics/Kuantum Fiziği II|Quantum Physics II;İstatistik Fizik|Statistical Physics"
         "/Katıhal Fiziği|Solid State Physics;Nükleer Fizik|Nuclear Physics/Atom ve Molekül Fiziği|Atomic and Molecular Physics;Bitirme Ödevi|Graduation Thesis",
         6},
        {ScienceUnit, 3, "Kimya", "Chemistry", 0, Kind::Day, '1', 4, 0, 245.8, 299.4, "Kimyager", "Chemist",
         "Genel Kimya I|General Chemistry I;Matematik I|Mathematics I/Genel Kimya II|General Chemistry II;Matematik II|Mathematics II"
         "/Analitik Kimya I|Analytical Chemistry I;Organik Kimya I|Organic Chemistry I/Analitik Kimya II|Analytical Chemistry II;Organik Kimya II|Organic Chemistry II"
         "/Fizikokimya I|Physical Chemistry I;Anorganik Kimya I|Inorganic Chemistry I/Fizikokimya II|Physical Chemistry II;Anorganik Kimya II|Inorganic Chemistry II"
         "/Biyokimya|Biochemistry;Enstrümental Analiz|Instrumental Analysis/Endüstriyel Kimya|Industrial Chemistry;Bitirme Ödevi|Graduation Thesis",
         6},
        {ScienceUnit, 4, "Biyoloji", "Biology", 0, Kind::Day, '1', 4, 0, 248.1, 305.9, "Biyolog", "Biologist",
         "Genel Biyoloji I|General Biology I;Genel Kimya I|General Chemistry I/Genel Biyoloji II|General Biology II;Genel Kimya II|General Chemistry II"
         "/Bitki Anatomisi|Plant Anatomy;Omurgasızlar Zoolojisi|Invertebrate Zoology/Bitki Sistematiği|Plant Systematics;Omurgalılar Zoolojisi|Vertebrate Zoology"
         "/Mikrobiyoloji|Microbiology;Hücre Biyolojisi|Cell Biology/Genetik|Genetics;Bitki Fizyolojisi|Plant Physiology"
         "/Ekoloji|Ecology;Moleküler Biyoloji|Molecular Biology/Evrim|Evolution;Bitirme Ödevi|Graduation Thesis",
         6},
        {ScienceUnit, 5, "Türk Dili ve Edebiyatı", "Turkish Language and Literature", 0, Kind::Day, '2', 4, 0, 330.6, 371.2, "Edebiyatçı", "Philologist",
         "Osmanlı Türkçesi I|Ottoman Turkish I;Edebiyat Bilgi ve Kuramları I|Literary Theory I/Osmanlı Türkçesi II|Ottoman Turkish II;Edebiyat Bilgi ve Kuramları II|Literary Theory II"
         "/Eski Türk Edebiyatı I|Classical Turkish Literature I;Yeni Türk Edebiyatı I|Modern Turkish Literature I/Eski Türk Edebiyatı II|Classical Turkish Literature II;Yeni Türk Edebiyatı II|Modern Turkish Literature II"
         "/Halk Edebiyatı I|Folk Literature I;Türk Dili Tarihi|History of the Turkish Language/Halk Edebiyatı II|Folk Literature II;Eski Anadolu Türkçesi|Old Anatolian Turkish"
         "/Çağdaş Türk Lehçeleri|Contemporary Turkic Dialects;Dünya Edebiyatı|World Literature/Metin Tahlili|Text Analysis;Bitirme Ödevi|Graduation Thesis",
         8},
        {ScienceUnit, 6, "Tarih", "History", 0, Kind::Day, '2', 4, 0, 335.2, 368.9, "Tarihçi", "Historian",
         "Osmanlı Türkçesi I|Ottoman Turkish I;Tarih Metodolojisi|Historical Methodology/Osmanlı Türkçesi II|Ottoman Turkish II;İslam Tarihi|Islamic History"
         "/Eski Çağ Tarihi|Ancient History;Orta Çağ Tarihi|Medieval History/Selçuklu Tarihi|Seljuk History;Türkiye Selçukluları Tarihi|History of Anatolian Seljuks"
         "/Osmanlı Tarihi I|Ottoman History I;Yeni Çağ Avrupa Tarihi|Early Modern European History/Osmanlı Tarihi II|Ottoman History II;Yakın Çağ Avrupa Tarihi|Modern European History"
         "/Türkiye Cumhuriyeti Tarihi|History of the Turkish Republic;Osmanlı Diplomatikası|Ottoman Diplomatics/Çağdaş Dünya Tarihi|Contemporary World History;Bitirme Ödevi|Graduation Thesis",
         8},

        {EngineeringUnit, 1, "Bilgisayar Mühendisliği", "Computer Engineering", 0, Kind::Day, '1', 4, 1, 392.7, 438.4, "Bilgisayar Mühendisi", "Computer Engineer",
         "Matematik I|Mathematics I;Fizik I|Physics I;Bilgisayar Mühendisliğine Giriş|Introduction to Computer Engineering;Programlamaya Giriş|Introduction to Programming;Lineer Cebir|Linear Algebra"
         "/Matematik II|Mathematics II;Fizik II|Physics II;Nesneye Dayalı Programlama|Object-Oriented Programming;Ayrık Matematik|Discrete Mathematics;Elektrik Devreleri|Electric Circuits"
         "/Veri Yapıları|Data Structures;Sayısal Tasarım|Digital Design;Diferansiyel Denklemler|Differential Equations;Olasılık ve İstatistik|Probability and Statistics;Elektronik|Electronics"
         "/Algoritma Analizi|Analysis of Algorithms;Bilgisayar Organizasyonu|Computer Organization;Sayısal Analiz|Numerical Analysis;Veritabanı Sistemleri|Database Systems;Biçimsel Diller ve Otomatlar|Formal Languages and Automata"
         "/İşletim Sistemleri|Operating Systems;Yazılım Mühendisliği|Software Engineering;Mikroişlemciler|Microprocessors;Bilgisayar Ağları|Computer Networks"
         "/Derleyici Tasarımı|Compiler Design;Yapay Zeka|Artificial Intelligence;Web Programlama|Web Programming;Sistem Programlama|Systems Programming"
         "/Bitirme Projesi I|Graduation Project I;Bilgisayar Grafiği|Computer Graphics;Mühendislik Etiği|Engineering Ethics"
         "/Bitirme Projesi II|Graduation Project II;Dağıtık Sistemler|Distributed Systems;Bilgi Güvenliği|Information Security",
         15},
        {EngineeringUnit, 2, "İnşaat Mühendisliği", "Civil Engineering", 0, Kind::Day, '1', 4, 1, 350.3, 401.8, "İnşaat Mühendisi", "Civil Engineer",
         "Matematik I|Mathematics I;Fizik I|Physics I;Genel Kimya|General Chemistry;Teknik Resim I|Technical Drawing I;İnşaat Mühendisliğine Giriş|Introduction to Civil Engineering"
         "/Matematik II|Mathematics II;Fizik II|Physics II;Statik|Statics;Teknik Resim II|Technical Drawing II;Bilgisayar Programlama|Computer Programming"
         "/Mukavemet I|Strength of Materials I;Dinamik|Dynamics;Diferansiyel Denklemler|Differential Equations;Yapı Malzemesi|Construction Materials;Mühendislik Jeolojisi|Engineering Geology"
         "/Mukavemet II|Strength of Materials II;Akışkanlar Mekaniği|Fluid Mechanics;Sayısal Analiz|Numerical Analysis;Topografya|Surveying;Olasılık ve İstatistik|Probability and Statistics"
         "/Yapı Statiği I|Structural Analysis I;Zemin Mekaniği I|Soil Mechanics I;Hidrolik|Hydraulics;Betonarme I|Reinforced Concrete I"
         "/Yapı Statiği II|Structural Analysis II;Zemin Mekaniği II|Soil Mechanics II;Betonarme II|Reinforced Concrete II;Ulaştırma Mühendisliği|Transportation Engineering"
         "/Çelik Yapılar|Steel Structures;Temel İnşaatı|Foundation Engineering;Bitirme Projesi I|Graduation Project I"
         "/Deprem Mühendisliği|Earthquake Engineering;Yapı İşletmesi|Construction Management;Bitirme Projesi II|Graduation Project II",
         12},
        {EngineeringUnit, 3, "Makine Mühendisliği", "Mechanical Engineering", 0, Kind::Day, '1', 4, 1, 355.9, 404.6, "Makine Mühendisi", "Mechanical Engineer",
         "Matematik I|Mathematics I;Fizik I|Physics I;Genel Kimya|General Chemistry;Teknik Resim I|Technical Drawing I;Makine Mühendisliğine Giriş|Introduction to Mechanical Engineering"
         "/Matematik II|Mathematics II;Fizik II|Physics II;Statik|Statics;Teknik Resim II|Technical Drawing II;Bilgisayar Programlama|Computer Programming"
         "/Mukavemet I|Strength of Materials I;Dinamik|Dynamics;Diferansiyel Denklemler|Differential Equations;Malzeme Bilimi|Materials Science;Termodinamik I|Thermodynamics I"
         "/Mukavemet II|Strength of Materials II;Termodinamik II|Thermodynamics II;Akışkanlar Mekaniği|Fluid Mechanics;İmal Usulleri|Manufacturing Processes;Sayısal Analiz|Numerical Analysis"
         "/Makine Elemanları I|Machine Elements I;Isı Transferi|Heat Transfer;Makine Dinamiği|Machine Dynamics;Ölçme Tekniği|Measurement Techniques"
         "/Makine Elemanları II|Machine Elements II;Otomatik Kontrol|Automatic Control;Mekanik Titreşimler|Mechanical Vibrations;İçten Yanmalı Motorlar|Internal Combustion Engines"
         "/Bitirme Projesi I|Graduation Project I;Makine Tasarımı|Machine Design;Enerji Sistemleri|Energy Systems"
         "/Bitirme Projesi II|Graduation Project II;Tesisat Mühendisliği|Building Services Engineering;Mühendislik Ekonomisi|Engineering Economics",
         10},
        {EngineeringUnit, 4, "Elektrik-Elektronik Mühendisliği", "Electrical and Electronics Engineering", 0, Kind::Day, '1', 4, 0, 371.5, 415.0, "Elektrik-Elektronik Mühendisi", "Electrical and Electronics Engineer",
         "Matematik I|Mathematics I;Fizik I|Physics I/Matematik II|Mathematics II;Fizik II|Physics II"
         "/Devre Analizi I|Circuit Analysis I;Elektronik I|Electronics I/Devre Analizi II|Circuit Analysis II;Elektronik II|Electronics II"
         "/Elektromanyetik Alanlar|Electromagnetic Fields;Sinyaller ve Sistemler|Signals and Systems/Elektrik Makineleri|Electrical Machines;Kontrol Sistemleri|Control Systems"
         "/Haberleşme Sistemleri|Communication Systems;Güç Sistemleri|Power Systems/Bitirme Projesi|Graduation Project;Güç Elektroniği|Power Electronics",
         10},
        {EngineeringUnit, 5, "Mimarlık", "Architecture", 0, Kind::Day, '1', 4, 0, 362.4, 398.7, "Mimar", "Architect",
         "Mimari Tasarım I|Architectural Design I;Temel Tasarım|Basic Design/Mimari Tasarım II|Architectural Design II;Mimarlık Tarihi I|History of Architecture I"
         "/Mimari Tasarım III|Architectural Design III;Yapı Bilgisi|Building Construction/Mimari Tasarım IV|Architectural Design IV;Mimarlık Tarihi II|History of Architecture II"
         "/Mimari Tasarım V|Architectural Design V;Yapı Fiziği|Building Physics/Mimari Tasarım VI|Architectural Design VI;Kentsel Tasarım|Urban Design"
         "/Mimari Tasarım VII|Architectural Design VII;Restorasyon|Restoration/Mimari Proje|Architectural Project;Meslek Pratiği|Professional Practice",
         8},
        {EngineeringUnit, 6, "Bilgisayar Mühendisliği (İÖ)", "Computer Engineering (Evening)", EngineeringUnit * 100 + 1, Kind::Evening, '1', 4, 1, 361.2, 392.5, "Bilgisayar Mühendisi", "Computer Engineer", "", 8},

        {EconomicsUnit, 1, "İşletme", "Business Administration", 0, Kind::Day, '3', 4, 1, 301.5, 352.8, "İşletmeci", "Business Administrator",
         "Genel İşletme|Introduction to Business;İktisada Giriş I|Introduction to Economics I;Genel Muhasebe I|Financial Accounting I;Matematik I|Mathematics I;Hukukun Temel Kavramları|Fundamentals of Law"
         "/Yönetim ve Organizasyon|Management and Organization;İktisada Giriş II|Introduction to Economics II;Genel Muhasebe II|Financial Accounting II;Matematik II|Mathematics II;Ticaret Hukuku|Commercial Law"
         "/Pazarlama İlkeleri|Principles of Marketing;Maliyet Muhasebesi|Cost Accounting;İstatistik I|Statistics I;Davranış Bilimleri|Behavioral Sciences;Mikro İktisat|Microeconomics"
         "/Finansal Yönetim I|Financial Management I;Üretim Yönetimi|Production Management;İstatistik II|Statistics II;Makro İktisat|Macroeconomics;Borçlar Hukuku|Law of Obligations"
         "/Finansal Yönetim II|Financial Management II;İnsan Kaynakları Yönetimi|Human Resource Management;Pazarlama Yönetimi|Marketing Management;Yöneylem Araştırması|Operations Research"
         "/Stratejik Yönetim|Strategic Management;Yatırım Analizi|Investment Analysis;Örgütsel Davranış|Organizational Behavior;Yönetim Muhasebesi|Managerial Accounting"
         "/Uluslararası İşletmecilik|International Business;Girişimcilik|Entrepreneurship;Araştırma Yöntemleri|Research Methods"
         "/İşletme Politikası|Business Policy;Denetim|Auditing;Vergi Hukuku|Tax Law",
         15},
        {EconomicsUnit, 2, "İktisat", "Economics", 0, Kind::Day, '3', 4, 1, 296.3, 345.6, "İktisatçı", "Economist",
         "İktisada Giriş I|Introduction to Economics I;Genel İşletme|Introduction to Business;Matematik I|Mathematics I;Hukukun Temel Kavramları|Fundamentals of Law;Sosyolojiye Giriş|Introduction to Sociology"
         "/İktisada Giriş II|Introduction to Economics II;Genel Muhasebe|Financial Accounting;Matematik II|Mathematics II;Anayasa Hukuku|Constitutional Law;Siyaset Bilimi|Political Science"
         "/Mikro İktisat I|Microeconomics I;İstatistik I|Statistics I;İktisat Tarihi|Economic History;Kamu Maliyesi|Public Finance;Matematiksel İktisat|Mathematical Economics"
         "/Mikro İktisat II|Microeconomics II;İstatistik II|Statistics II;Makro İktisat I|Macroeconomics I;Para Teorisi|Monetary Theory;Türkiye Ekonomisi|Turkish Economy"
         "/Makro İktisat II|Macroeconomics II;Ekonometri I|Econometrics I;Uluslararası İktisat I|International Economics I;İktisadi Düşünceler Tarihi|History of Economic Thought"
         "/Ekonometri II|Econometrics II;Uluslararası İktisat II|International Economics II;Büyüme Teorisi|Growth Theory;Çalışma Ekonomisi|Labour Economics"
         "/İktisat Politikası|Economic Policy;Kalkınma Ekonomisi|Development Economics;Bitirme Semineri|Graduation Seminar"
         "/Avrupa Birliği Ekonomisi|Economics of the European Union;Endüstriyel Ekonomi|Industrial Economics;Uygulamalı İktisat|Applied Economics",
         12},
        {EconomicsUnit, 3, "Kamu Yönetimi", "Public Administration", 0, Kind::Day, '3', 4, 0, 285.0, 331.4, "Kamu Yöneticisi", "Public Administrator",
         "Kamu Yönetimine Giriş|Introduction to Public Administration;Siyaset Bilimi I|Political Science I/Anayasa Hukuku|Constitutional Law;Siyaset Bilimi II|Political Science II"
         "/Yönetim Bilimi|Administrative Science;İdare Hukuku I|Administrative Law I/Türk Siyasal Hayatı|Turkish Political Life;İdare Hukuku II|Administrative Law II"
         "/Mahalli İdareler|Local Governments;Kentleşme Politikası|Urbanization Policy/Kamu Politikası|Public Policy;Karşılaştırmalı Kamu Yönetimi|Comparative Public Administration"
         "/Türk İdare Tarihi|Turkish Administrative History;Yönetim Etiği|Administrative Ethics/E-Devlet|E-Government;Bitirme Semineri|Graduation Seminar",
         8},
        {EconomicsUnit, 4, "Uluslararası İlişkiler", "International Relations", 0, Kind::Day, '3', 4, 0, 305.7, 349.9, "Uluslararası İlişkiler Uzmanı", "International Relations Specialist",
         "Uluslararası İlişkilere Giriş|Introduction to International Relations;Siyaset Bilimi|Political Science/Siyasi Tarih I|Political History I;Anayasa Hukuku|Constitutional Law"
         "/Siyasi Tarih II|Political History II;Uluslararası Hukuk I|Public International Law I/Uluslararası Hukuk II|Public International Law II;Türk Dış Politikası I|Turkish Foreign Policy I"
         "/Türk Dış Politikası II|Turkish Foreign Policy II;Uluslararası Örgütler|International Organizations/Diplomasi Tarihi|Diplomatic History;Avrupa Birliği|European Union"
         "/Orta Doğu Politikası|Middle East Politics;Güvenlik Çalışmaları|Security Studies/Küreselleşme|Globalization;Bitirme Semineri|Graduation Seminar",
         8},
        {EconomicsUnit, 5, "İşletme (İÖ)", "Business Administration (Evening)", EconomicsUnit * 100 + 1, Kind::Evening, '3', 4, 1, 270.4, 301.1, "İşletmeci", "Business Administrator", "", 8},

        // Departments 3 and 4 of the education faculty are its foreign-language and Turkish
        // teaching programmes on the documents; the demo teaches no Turkish, 4 stays free (6 is
        // the talent-exam department of the intake).
        {EducationUnit, 1, "Sınıf Öğretmenliği", "Primary School Teaching", 0, Kind::Day, '3', 4, 0, 312.8, 344.2, "Sınıf Öğretmeni", "Primary School Teacher",
         "Eğitim Bilimine Giriş|Introduction to Educational Science;Genel Matematik|General Mathematics/Eğitim Psikolojisi|Educational Psychology;Temel Fen Bilimleri|Basic Sciences"
         "/Öğretim İlke ve Yöntemleri|Principles and Methods of Instruction;Türk Eğitim Tarihi|History of Turkish Education/Ölçme ve Değerlendirme|Measurement and Evaluation;Çocuk Edebiyatı|Children's Literature"
         "/İlk Okuma Yazma Öğretimi|Teaching Early Literacy;Fen ve Teknoloji Öğretimi|Science and Technology Teaching/Matematik Öğretimi|Mathematics Teaching;Sınıf Yönetimi|Classroom Management"
         "/Okul Deneyimi|School Experience;Rehberlik|Guidance/Öğretmenlik Uygulaması|Teaching Practice;Karşılaştırmalı Eğitim|Comparative Education",
         8},
        {EducationUnit, 2, "Fen Bilgisi Öğretmenliği", "Science Teaching", 0, Kind::Day, '1', 4, 0, 290.6, 327.3, "Fen Bilgisi Öğretmeni", "Science Teacher",
         "Genel Fizik I|General Physics I;Genel Kimya I|General Chemistry I/Genel Fizik II|General Physics II;Genel Kimya II|General Chemistry II"
         "/Genel Biyoloji I|General Biology I;Eğitim Psikolojisi|Educational Psychology/Genel Biyoloji II|General Biology II;Öğretim İlke ve Yöntemleri|Principles and Methods of Instruction"
         "/Fen Öğretimi Laboratuvarı|Science Teaching Laboratory;Ölçme ve Değerlendirme|Measurement and Evaluation/Yer Bilimi|Earth Science;Sınıf Yönetimi|Classroom Management"
         "/Okul Deneyimi|School Experience;Çevre Bilimi|Environmental Science/Öğretmenlik Uygulaması|Teaching Practice;Astronomi|Astronomy",
         6},
        {EducationUnit, 5, "İlköğretim Matematik Öğretmenliği", "Elementary Mathematics Teaching", 0, Kind::Day, '1', 4, 0, 325.1, 361.8, "Matematik Öğretmeni", "Mathematics Teacher",
         "Analiz I|Analysis I;Matematiğin Temelleri|Foundations of Mathematics/Analiz II|Analysis II;Geometri|Geometry"
         "/Lineer Cebir I|Linear Algebra I;Eğitim Psikolojisi|Educational Psychology/Lineer Cebir II|Linear Algebra II;Öğretim İlke ve Yöntemleri|Principles and Methods of Instruction"
         "/Olasılık|Probability;Matematik Öğretimi I|Mathematics Teaching I/Sayılar Teorisi|Number Theory;Matematik Öğretimi II|Mathematics Teaching II"
         "/Okul Deneyimi|School Experience;Ölçme ve Değerlendirme|Measurement and Evaluation/Öğretmenlik Uygulaması|Teaching Practice;Sınıf Yönetimi|Classroom Management",
         6},
        {EducationUnit, 7, "Rehberlik ve Psikolojik Danışmanlık", "Guidance and Psychological Counseling", 0, Kind::Day, '3', 4, 0, 318.4, 350.6, "Psikolojik Danışman", "Psychological Counselor",
         "Psikolojiye Giriş|Introduction to Psychology;Eğitim Bilimine Giriş|Introduction to Educational Science/Gelişim Psikolojisi I|Developmental Psychology I;Sosyoloji|Sociology"
         "/Gelişim Psikolojisi II|Developmental Psychology II;Öğrenme Psikolojisi|Psychology of Learning/Kişilik Kuramları|Theories of Personality;Sosyal Psikoloji|Social Psychology"
         "/Psikolojik Danışma Kuramları|Theories of Counseling;Psikolojik Testler|Psychological Testing/Grupla Psikolojik Danışma|Group Counseling;Mesleki Rehberlik|Career Guidance"
         "/Bireysel Danışma Uygulaması|Individual Counseling Practice;Ruh Sağlığı|Mental Health/Okulda Rehberlik Uygulaması|School Guidance Practice;Bitirme Projesi|Graduation Project",
         6},
        {EducationUnit, 3, "İngilizce Öğretmenliği", "English Language Teaching", 0, Kind::Day, '4', 4, 0, 402.3, 448.1, "İngilizce Öğretmeni", "English Teacher",
         "Okuma Becerileri I|Reading Skills I;Yazma Becerileri I|Writing Skills I/Okuma Becerileri II|Reading Skills II;Yazma Becerileri II|Writing Skills II"
         "/İngiliz Edebiyatı I|English Literature I;Dilbilim I|Linguistics I/İngiliz Edebiyatı II|English Literature II;Dilbilim II|Linguistics II"
         "/Dil Öğretim Yaklaşımları|Approaches to Language Teaching;Çeviri|Translation/Çocuklara Yabancı Dil Öğretimi|Teaching English to Young Learners;Dil Edinimi|Language Acquisition"
         "/Okul Deneyimi|School Experience;Materyal Değerlendirme|Materials Evaluation/Öğretmenlik Uygulaması|Teaching Practice;Sınav Hazırlama|Language Testing",
         6},

        {VocationalUnit, 1, "Bilgisayar Programcılığı", "Computer Programming", 0, Kind::Day, '1', 2, 0, 210.4, 262.7, "Bilgisayar Programcısı", "Computer Programmer",
         "Programlama Temelleri|Fundamentals of Programming;Matematik|Mathematics;Bilgisayar Donanımı|Computer Hardware;Ofis Yazılımları|Office Software"
         "/Nesne Tabanlı Programlama|Object-Based Programming;Veri Tabanı|Databases;Web Tasarımı|Web Design;İşletim Sistemleri|Operating Systems"
         "/Görsel Programlama|Visual Programming;Ağ Temelleri|Networking Fundamentals;Sistem Analizi|Systems Analysis"
         "/Mobil Programlama|Mobile Programming;Yazılım Projesi|Software Project;Staj|Internship",
         10},
        {VocationalUnit, 2, "Muhasebe ve Vergi Uygulamaları", "Accounting and Tax Applications", 0, Kind::Day, '3', 2, 0, 205.3, 251.9, "Muhasebeci", "Accountant",
         "Genel Muhasebe I|Financial Accounting I;İktisada Giriş|Introduction to Economics;Ticari Matematik|Business Mathematics;İşletme Yönetimi|Business Management"
         "/Genel Muhasebe II|Financial Accounting II;Ticaret Hukuku|Commercial Law;Büro Yönetimi|Office Management;Maliyet Muhasebesi|Cost Accounting"
         "/Vergi Hukuku|Tax Law;Paket Programlar|Accounting Software;Finansal Tablolar Analizi|Financial Statement Analysis"
         "/Şirketler Muhasebesi|Corporate Accounting;Dış Ticaret|Foreign Trade;Staj|Internship",
         8},
        {VocationalUnit, 3, "Elektrik", "Electricity", 0, Kind::Day, '1', 2, 0, 200.8, 240.5, "Elektrik Teknikeri", "Electrical Technician",
         "Doğru Akım Devre Analizi|DC Circuit Analysis;Matematik|Mathematics;Teknik Resim|Technical Drawing;Elektrik Atölyesi|Electrical Workshop"
         "/Alternatif Akım Devre Analizi|AC Circuit Analysis;Elektronik|Electronics;Ölçme Tekniği|Measurement Techniques"
         "/Elektrik Makineleri|Electrical Machines;Elektrik Tesisatı|Electrical Installations;Kumanda Devreleri|Control Circuits"
         "/Güç Elektroniği|Power Electronics;Programlanabilir Denetleyiciler|Programmable Logic Controllers;Staj|Internship",
         6},
        {VocationalUnit, 4, "Makine", "Machinery", 0, Kind::Day, '1', 2, 0, 198.2, 236.4, "Makine Teknikeri", "Mechanical Technician",
         "Teknik Resim|Technical Drawing;Matematik|Mathematics;Malzeme Bilgisi|Materials;Atölye|Workshop"
         "/Bilgisayar Destekli Çizim|Computer-Aided Drawing;İmal Usulleri|Manufacturing Processes;Mukavemet|Strength of Materials"
         "/Makine Elemanları|Machine Elements;Hidrolik ve Pnömatik|Hydraulics and Pneumatics;CNC Tezgahları|CNC Machine Tools"
         "/Kalite Kontrol|Quality Control;Bakım ve Onarım|Maintenance and Repair;Staj|Internship",
         6},
        {VocationalUnit, 5, "Bilgisayar Programcılığı (İÖ)", "Computer Programming (Evening)", VocationalUnit * 100 + 1, Kind::Evening, '1', 2, 0, 195.6, 221.3, "Bilgisayar Programcısı", "Computer Programmer", "", 6},

        {NaturalUnit, 1, "Bilgisayar Mühendisliği (Yüksek Lisans)", "Computer Engineering (M.S.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Algoritmalar|Advanced Algorithms;Makine Öğrenmesi|Machine Learning;İleri Veritabanı Sistemleri|Advanced Database Systems"
         "/Seminer|Seminar;Paralel Programlama|Parallel Programming;Görüntü İşleme|Image Processing;Veri Madenciliği|Data Mining",
         4},
        {NaturalUnit, 2, "Matematik (Yüksek Lisans)", "Mathematics (M.S.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Analiz|Advanced Analysis;Cebirsel Topoloji|Algebraic Topology;Fonksiyonel Analiz|Functional Analysis"
         "/Seminer|Seminar;Operatör Teorisi|Operator Theory;Homolojik Cebir|Homological Algebra;Yaklaşım Teorisi|Approximation Theory",
         3},
        {NaturalUnit, 3, "İnşaat Mühendisliği (Yüksek Lisans)", "Civil Engineering (M.S.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Betonarme|Advanced Reinforced Concrete;Sonlu Elemanlar Yöntemi|Finite Element Method;Yapı Dinamiği|Structural Dynamics"
         "/Seminer|Seminar;Zemin Dinamiği|Soil Dynamics;Prefabrik Yapılar|Prefabricated Structures;Sismik İzolasyon|Seismic Isolation",
         3},
        {NaturalUnit, 4, "Matematik (Doktora)", "Mathematics (Ph.D.)", 0, Kind::Doctorate, 0, 4, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Fonksiyonel Analiz|Advanced Functional Analysis;Diferansiyel Topoloji|Differential Topology;Lie Cebirleri|Lie Algebras"
         "/Seminer|Seminar;Spektral Teori|Spectral Theory;Varyasyonlar Hesabı|Calculus of Variations;Harmonik Analiz|Harmonic Analysis",
         2},
        {SocialUnit, 1, "İşletme (Yüksek Lisans)", "Business Administration (M.A.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Finansal Yönetim|Advanced Financial Management;Stratejik Pazarlama|Strategic Marketing;Yönetim Teorileri|Management Theories"
         "/Seminer|Seminar;Kurumsal Yönetim|Corporate Governance;Tüketici Davranışı|Consumer Behavior;Çok Değişkenli İstatistik|Multivariate Statistics",
         4},
        {SocialUnit, 2, "İktisat (Yüksek Lisans)", "Economics (M.A.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;İleri Mikro İktisat|Advanced Microeconomics;İleri Makro İktisat|Advanced Macroeconomics;Zaman Serisi Analizi|Time Series Analysis"
         "/Seminer|Seminar;Uluslararası Finans|International Finance;Kalkınma Teorileri|Development Theories;Panel Veri Analizi|Panel Data Analysis",
         3},
        {SocialUnit, 3, "Tarih (Yüksek Lisans)", "History (M.A.)", 0, Kind::Master, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Bilimsel Araştırma Yöntemleri|Scientific Research Methods;Osmanlı Paleografyası|Ottoman Palaeography;Tarih Felsefesi|Philosophy of History;Osmanlı Sosyal Tarihi|Ottoman Social History"
         "/Seminer|Seminar;Arşiv Belgeleri|Archival Documents;Türk Modernleşmesi|Turkish Modernization;Tarih Yazımı|Historiography",
         3},
        {SocialUnit, 4, "İşletme (Tezsiz Yüksek Lisans)", "Business Administration (M.B.A.)", 0, Kind::MasterNoThesis, 0, 2, 0, 0, 0, nullptr, nullptr,
         "Yönetim ve Organizasyon|Management and Organization;Finansal Yönetim|Financial Management;Pazarlama Yönetimi|Marketing Management;Muhasebe ve Raporlama|Accounting and Reporting"
         "/Stratejik Yönetim|Strategic Management;İnsan Kaynakları Yönetimi|Human Resource Management;Yönetim Bilişim Sistemleri|Management Information Systems;İş Hukuku|Business Law"
         "/Dönem Projesi|Term Project",
         3},
    };
    // Rules the rows above keep: the three evening programmes have an empty curriculum and carry,
    // as fifth value, the unit times 100 plus the number of the day programme of the same name.
    // EngineeringUnit * 100 + 1 thus means department 1 of that unit, Computer Engineering; the
    // other rows have 0 there. Two digits are left for the department, and the highest number in
    // use is 90. The two title texts are null for unit 0, the three medical science departments
    // and the graduate programmes, while the curriculum is at most empty and not null.
    return list;
}

// A department is known by unit and number together. Number 3 alone could be the preparatory class
// of unit 0, Chemistry in the science faculty or Electricity in the vocational school. The scan
// covers 47 rows at most and takes the first match, so a second row with the same pair would stay
// hidden here while loops over departments() still met it. As an example, department(0, 70) passes
// six rows and returns the seventh, Foreign Languages.
const DeptDef *department(int unit, int dept)
{
    // The rows are not sorted by number: in the education faculty 3 stands after 7. The scan
    // therefore can't stop at the first higher number, and a binary search would miss rows.
    // Sorting them is no harmless tidying either, because the order of the list is the order in
    // which the small demo draws its students. As in unit(), the reference keeps the returned
    // address inside the static list.
    for (const DeptDef &d : departments())
        if (d.unit == unit && d.dept == dept)
            return &d;
    // Null for a pair without a row. Gaps in the numbering are normal: the education faculty has
    // 1, 2, 3, 5 and 7, so asking for its 4 or 6 ends here. A caller that walks a range of numbers
    // has to expect this and skip the gaps.
    return nullptr;
}

// The 81 provinces of Turkey under their licence plate codes, without gaps and in rising order. A
// province's position is thus its code less one: Ankara, 06, is at index 5 and İstanbul, 34, at
// index 33. A row inserted or left out would break that relation for all that follow. The codes
// are text and not numbers, which keeps the leading zero of 01 to 09; a code made from a number
// needs two digits, as digits(6, 2) gives.
const QList<Province> &provinces()
{
    // The third value names districts, separated by ';' without blanks, and is empty where none
    // are given. Adana splits into four names. Splitting an empty QString gives one empty part by
    // default and not an empty list, so a reader has to test for the empty text or skip empty
    // parts, or else Adıyaman would gain a district without a name. District names repeat: Merkez
    // stands under many provinces and Ereğli under both Konya and Zonguldak, so a district is
    // identified only together with its province.
    static const QList<Province> list = {
        {"01", "Adana", "Seyhan;Çukurova;Yüreğir;Ceyhan"}, {"02", "Adıyaman", ""}, {"03", "Afyonkarahisar", "Merkez;Sandıklı"},
        {"04", "Ağrı", ""}, {"05", "Amasya", ""}, {"06", "Ankara", "Çankaya;Keçiören;Yenimahalle;Mamak;Polatlı"},
        {"07", "Antalya", "Muratpaşa;Konyaaltı;Alanya;Manavgat"}, {"08", "Artvin", ""}, {"09", "Aydın", "Merkez;Nazilli;Söke"},
        {"10", "Balıkesir", "Merkez;Bandırma;Edremit"}, {"11", "Bilecik", ""}, {"12", "Bingöl", ""}, {"13", "Bitlis", ""},
        {"14", "Bolu", ""}, {"15", "Burdur", ""}, {"16", "Bursa", "Osmangazi;Nilüfer;Yıldırım;İnegöl"},
        {"17", "Çanakkale", "Merkez;Biga"}, {"18", "Çankırı", ""}, {"19", "Çorum", ""}, {"20", "Denizli", "Merkez;Çivril;Acıpayam"},
        {"21", "Diyarbakır", "Bağlar;Kayapınar;Yenişehir"}, {"22", "Edirne", ""}, {"23", "Elazığ", ""}, {"24", "Erzincan", ""},
        {"25", "Erzurum", "Yakutiye;Palandöken;Aziziye"}, {"26", "Eskişehir", "Odunpazarı;Tepebaşı;Sivrihisar"},
        {"27", "Gaziantep", "Şahinbey;Şehitkamil;Nizip"}, {"28", "Giresun", ""}, {"29", "Gümüşhane", ""}, {"30", "Hakkari", ""},
        {"31", "Hatay", "Merkez;İskenderun"}, {"32", "Isparta", ""}, {"33", "Mersin", "Merkez;Tarsus;Erdemli"},
        {"34", "İstanbul", "Kadıköy;Üsküdar;Beşiktaş;Fatih;Bakırköy"}, {"35", "İzmir", "Konak;Karşıyaka;Bornova;Buca"},
        {"36", "Kars", ""}, {"37", "Kastamonu", ""}, {"38", "Kayseri", "Kocasinan;Melikgazi;Talas"}, {"39", "Kırklareli", ""},
        {"40", "Kırşehir", ""}, {"41", "Kocaeli", "İzmit;Gebze;Gölcük"}, {"42", "Konya", "Selçuklu;Meram;Karatay;Ereğli"},
        {"43", "Kütahya", "Merkez;Tavşanlı;Simav"}, {"44", "Malatya", "Merkez;Battalgazi;Doğanşehir"}, {"45", "Manisa", "Merkez;Akhisar;Turgutlu"},
        {"46", "Kahramanmaraş", "Merkez;Elbistan"}, {"47", "Mardin", ""}, {"48", "Muğla", "Merkez;Bodrum;Fethiye"}, {"49", "Muş", ""},
        {"50", "Nevşehir", ""}, {"51", "Niğde", ""}, {"52", "Ordu", ""}, {"53", "Rize", ""}, {"54", "Sakarya", "Adapazarı;Hendek"},
        {"55", "Samsun", "İlkadım;Atakum;Bafra"}, {"56", "Siirt", ""}, {"57", "Sinop", ""}, {"58", "Sivas", "Merkez;Şarkışla"},
        {"59", "Tekirdağ", "Merkez;Çorlu"}, {"60", "Tokat", ""}, {"61", "Trabzon", "Merkez;Akçaabat;Of"}, {"62", "Tunceli", ""},
        {"63", "Şanlıurfa", "Merkez;Siverek"}, {"64", "Uşak", ""}, {"65", "Van", "Merkez;Erciş"}, {"66", "Yozgat", ""},
        {"67", "Zonguldak", "Merkez;Ereğli"}, {"68", "Aksaray", ""}, {"69", "Bayburt", ""}, {"70", "Karaman", ""},
        {"71", "Kırıkkale", ""}, {"72", "Batman", ""}, {"73", "Şırnak", ""}, {"74", "Bartın", ""}, {"75", "Ardahan", ""},
        {"76", "Iğdır", ""}, {"77", "Yalova", ""}, {"78", "Karabük", ""}, {"79", "Kilis", ""}, {"80", "Osmaniye", ""},
        {"81", "Düzce", ""},
    };
    return list;
}

// Forty first names for men. They are kept apart from femaleNames() and the entries carry no mark
// of their own, so the choice of the list is what makes a name fit the person's sex; no name is in
// both lists. Can and Erdem are also among the surnames, which means that a person may be called
// Can Can. Code that compares names must not take that for an error.
const QStringList &maleNames()
{
    // QStringLiteral lays the text down as UTF-16 when the program is built, so the names need no
    // conversion at run time; the list around them is made on the first call and then shared.
    // Valid indexes are 0 to 39, and Qt checks them by assertion only, so a picker should take its
    // range from size() and not from a number written elsewhere. Names added at the end leave the
    // earlier indexes as they are; one inserted in the middle shifts those behind it.
    static const QStringList l = {
        QStringLiteral("Ahmet"), QStringLiteral("Mehmet"), QStringLiteral("Mustafa"), QStringLiteral("Ali"), QStringLiteral("Hüseyin"),
        QStringLiteral("Hasan"), QStringLiteral("İbrahim"), QStringLiteral("İsmail"), QStringLiteral("Osman"), QStringLiteral("Yusuf"),
        QStringLiteral("Murat"), QStringLiteral("Ömer"), QStringLiteral("Ramazan"), QStringLiteral("Halil"), QStringLiteral("Süleyman"),
        QStringLiteral("Abdullah"), QStringLiteral("Mahmut"), QStringLiteral("Emre"), QStringLiteral("Burak"), QStringLiteral("Serkan"),
        QStringLiteral("Oğuzhan"), QStringLiteral("Furkan"), QStringLiteral("Enes"), QStringLiteral("Berk"), QStringLiteral("Can"),
        QStringLiteral("Kerem"), QStringLiteral("Onur"), QStringLiteral("Tolga"), QStringLiteral("Uğur"), QStringLiteral("Volkan"),
        QStringLiteral("Barış"), QStringLiteral("Cem"), QStringLiteral("Emir"), QStringLiteral("Gökhan"), QStringLiteral("Hakan"),
        QStringLiteral("Koray"), QStringLiteral("Sinan"), QStringLiteral("Tuncay"), QStringLiteral("Yasin"), QStringLiteral("Erdem"),
    };
    return l;
}

// Forty first names for women. The list happens to be as long as maleNames(), so an index good for
// one is good for the other today, but nothing here enforces it: whoever extends one list alone
// ends that, and a picker should ask the list it draws from for its size. Tuğba and Tuba are two
// different names and not a name entered twice.
const QStringList &femaleNames()
{
    // The accented capitals are typed as single characters. That matters because writeDemoPhotos
    // takes the initial with left(1), one UTF-16 unit: İrem gives İ and Şeyma gives Ş. A name
    // typed as a bare letter followed by a combining mark would look the same on the screen but
    // lose its mark in the initials.
    static const QStringList l = {
        QStringLiteral("Ayşe"), QStringLiteral("Fatma"), QStringLiteral("Emine"), QStringLiteral("Hatice"), QStringLiteral("Zeynep"),
        QStringLiteral("Elif"), QStringLiteral("Merve"), QStringLiteral("Özlem"), QStringLiteral("Seda"), QStringLiteral("Büşra"),
        QStringLiteral("Esra"), QStringLiteral("Gizem"), QStringLiteral("Kübra"), QStringLiteral("Tuğba"), QStringLiteral("Derya"),
        QStringLiteral("Burcu"), QStringLiteral("Ceren"), QStringLiteral("Dilek"), QStringLiteral("Ebru"), QStringLiteral("Gamze"),
        QStringLiteral("Hande"), QStringLiteral("İrem"), QStringLiteral("Melisa"), QStringLiteral("Nur"), QStringLiteral("Pınar"),
        QStringLiteral("Sevgi"), QStringLiteral("Sibel"), QStringLiteral("Şeyma"), QStringLiteral("Tuba"), QStringLiteral("Yasemin"),
        QStringLiteral("Aylin"), QStringLiteral("Berna"), QStringLiteral("Çağla"), QStringLiteral("Damla"), QStringLiteral("Duygu"),
        QStringLiteral("Ece"), QStringLiteral("Feride"), QStringLiteral("Gülşen"), QStringLiteral("Hilal"), QStringLiteral("Selin"),
    };
    return l;
}

// Sixty surnames, used for men and women alike. With the forty first names of either sex they make
// 2,400 full names for men and as many for women, 4,800 together. A population larger than that
// must repeat full names when each person has one first name and one surname: among 38,000
// students a name would occur about eight times on average. People therefore have to be told apart
// by their numbers and not by their names.
const QStringList &surnames()
{
    // Written in mixed case; the capital form is derived with turkishUpper() where it is wanted.
    // Şimşek shows why that function is needed: it becomes ŞİMŞEK, while Qt's own upper-casing
    // gives ŞIMŞEK with a dotless I. Arslan and Aslan are separate surnames, both common, so
    // neither is a misspelling to be merged into the other.
    static const QStringList l = {
        QStringLiteral("Yılmaz"), QStringLiteral("Kaya"), QStringLiteral("Demir"), QStringLiteral("Şahin"), QStringLiteral("Çelik"),
        QStringLiteral("Yıldız"), QStringLiteral("Yıldırım"), QStringLiteral("Öztürk"), QStringLiteral("Aydın"), QStringLiteral("Özdemir"),
        QStringLiteral("Arslan"), QStringLiteral("Doğan"), QStringLiteral("Kılıç"), QStringLiteral("Aslan"), QStringLiteral("Çetin"),
        QStringLiteral("Kara"), QStringLiteral("Koç"), QStringLiteral("Kurt"), QStringLiteral("Özkan"), QStringLiteral("Şimşek"),
        QStringLiteral("Polat"), QStringLiteral("Özcan"), QStringLiteral("Korkmaz"), QStringLiteral("Çakır"), QStringLiteral("Erdoğan"),
        QStringLiteral("Yavuz"), QStringLiteral("Can"), QStringLiteral("Acar"), QStringLiteral("Şen"), QStringLiteral("Aktaş"),
        QStringLiteral("Güler"), QStringLiteral("Yalçın"), QStringLiteral("Güneş"), QStringLiteral("Bozkurt"), QStringLiteral("Bulut"),
        QStringLiteral("Keskin"), QStringLiteral("Ünal"), QStringLiteral("Turan"), QStringLiteral("Gül"), QStringLiteral("Özer"),
        QStringLiteral("Işık"), QStringLiteral("Kaplan"), QStringLiteral("Avcı"), QStringLiteral("Sarı"), QStringLiteral("Tekin"),
        QStringLiteral("Taş"), QStringLiteral("Köse"), QStringLiteral("Yüksel"), QStringLiteral("Ateş"), QStringLiteral("Aksoy"),
        QStringLiteral("Uysal"), QStringLiteral("Çiftçi"), QStringLiteral("Karakaya"), QStringLiteral("Erdem"), QStringLiteral("Toprak"),
        QStringLiteral("Akın"), QStringLiteral("Durmaz"), QStringLiteral("Sevim"), QStringLiteral("Altun"), QStringLiteral("Karataş"),
    };
    return l;
}

// Sixteen street names, each complete with its kind: six end in "Cad." for an avenue, nine in
// "Sok." for a street, and one is a boulevard written out as "Bulvarı". An address made from them
// needs no further word for the kind; adding one would give texts like "Lale Sok. Sok.".
const QStringList &streets()
{
    // An entry followed by a house number reads like the addresses in units(): "Lale Sok. No 5"
    // beside "Üniversite Cad. No 1". The period belongs to the abbreviation, so it should not be
    // trimmed as if it ended a sentence. Entries are bare of numbers, which leaves the number to
    // whoever builds the address.
    static const QStringList l = {
        QStringLiteral("Atatürk Cad."), QStringLiteral("Cumhuriyet Cad."), QStringLiteral("İnönü Cad."), QStringLiteral("Gazi Bulvarı"),
        QStringLiteral("İstiklal Cad."), QStringLiteral("Fatih Sok."), QStringLiteral("Lale Sok."), QStringLiteral("Gül Sok."),
        QStringLiteral("Menekşe Sok."), QStringLiteral("Okul Sok."), QStringLiteral("Cami Sok."), QStringLiteral("Çınar Sok."),
        QStringLiteral("Zafer Cad."), QStringLiteral("Hürriyet Cad."), QStringLiteral("Barış Sok."), QStringLiteral("Papatya Sok."),
    };
    return l;
}

// Twelve town quarters, given without the word for quarter. They are tied to no province or
// district, so an address combined from these lists is plausible in form but does not describe a
// real place. A caller that needs a quarter matching its town would need another source, since
// nothing here links the two.
const QStringList &quarters()
{
    // Several of these words have a second role. Cumhuriyet, Fatih, Hürriyet, Zafer and Gazi also
    // begin street names, and Yenimahalle, Fatih and Karşıyaka are districts in provinces() under
    // Ankara, İstanbul and İzmir. A place name taken out of an address therefore doesn't tell
    // which part of the address it came from; the field it is stored in has to say that.
    static const QStringList l = {
        QStringLiteral("Yenimahalle"), QStringLiteral("Cumhuriyet"), QStringLiteral("Fatih"), QStringLiteral("Hürriyet"),
        QStringLiteral("Kurtuluş"), QStringLiteral("Bahçelievler"), QStringLiteral("Esentepe"), QStringLiteral("Zafer"),
        QStringLiteral("Gazi"), QStringLiteral("Yeşiltepe"), QStringLiteral("İstasyon"), QStringLiteral("Karşıyaka"),
    };
    return l;
}

// Eight village names, the shortest of the place lists. With so few entries repeats are the rule:
// among any nine people given a village at least two share one. As with the quarters, no entry
// says which province it lies in, so the same village can turn up under any of them.
const QStringList &villages()
{
    // Merkez, the word for a centre, comes first here and is also a district name under many
    // provinces, so an address may show it twice in a row and still be as intended. Index 0 is
    // Merkez, which is what code falling back to the first entry would get.
    static const QStringList l = {
        QStringLiteral("Merkez"), QStringLiteral("Çamlıca"), QStringLiteral("Yeniköy"), QStringLiteral("Kışla"),
        QStringLiteral("Pınarbaşı"), QStringLiteral("Sarıyer"), QStringLiteral("Dereköy"), QStringLiteral("Akpınar"),
    };
    return l;
}

// Sixteen electives open to all departments, in the "Name|English" form of the curricula, but with
// one course to a list entry. The separators ';' and '/' have no part here, because these courses
// belong to no semester. They are what is left to fill a term with once the department's own list
// is used up. All sixteen differ, so distinct indexes give distinct courses, and a term can't take
// more than sixteen of them without repeating one.
const QStringList &generalElectives()
{
    // Each entry needs exactly one '|': "Almanca|German" gives Almanca as the Turkish name and
    // German as the English one. An entry without the bar would have no English name to split off.
    // Beden Eğitimi carries the same name as department 15 of unit 0, so the course name alone
    // doesn't tell whether the elective or that department is meant.
    static const QStringList l = {
        QStringLiteral("İş Sağlığı ve Güvenliği|Occupational Health and Safety"), QStringLiteral("Bilim Tarihi|History of Science"),
        QStringLiteral("Sanat Tarihi|History of Art"), QStringLiteral("Müzik Kültürü|Music Culture"),
        QStringLiteral("Temel Hukuk|Basic Law"), QStringLiteral("İletişim Becerileri|Communication Skills"),
        QStringLiteral("Beden Eğitimi|Physical Education"), QStringLiteral("Türk Halk Oyunları|Turkish Folk Dances"),
        QStringLiteral("Fotoğrafçılık|Photography"), QStringLiteral("Çevre ve İnsan|Environment and Man"),
        QStringLiteral("Meslek Etiği|Professional Ethics"), QStringLiteral("Kariyer Planlama|Career Planning"),
        QStringLiteral("Gönüllülük Çalışmaları|Volunteering Studies"), QStringLiteral("Proje Yönetimi|Project Management"),
        QStringLiteral("Almanca|German"), QStringLiteral("Felsefeye Giriş|Introduction to Philosophy"),
    };
    return l;
}

// Upper case by Turkish rules, where i and ı are two letters with capitals of their own: i becomes
// İ, and ı becomes I. Yasemin turns into YASEMİN and Pınar into PINAR. The upper-casing of QChar
// and QString follows no language and would write YASEMIN, which is misspelled in Turkish and
// doesn't equal a correctly written YASEMİN in a comparison. The function is for Turkish text
// only: the English name Physics would come out as PHYSİCS.
QString turkishUpper(const QString &s)
{
    QString out;
    // One character goes out for each that comes in, so the input's length is the exact size of
    // the result and the appends below need no further allocation.
    out.reserve(s.size());
    // The loop goes over UTF-16 units, one QChar at a time. Turkish letters are one unit each, so
    // they are mapped whole. A character outside the basic plane arrives as two surrogate halves,
    // which toUpper leaves alone, so it passes through unchanged. Letters whose capital would need
    // two characters, such as the German ß, also stay as they are, since a QChar can hold just
    // one.
    for (QChar c : s) {
        if (c == QChar(u'i'))
            out += QChar(u'İ');
        else if (c == QChar(u'ı'))
            out += QChar(u'I');
        else
            out += c.toUpper();
    }
    return out;
}

// Writes a number in decimal with zeros in front up to the given width: digits(7, 3) is "007" and
// digits(34, 2) is "34". The width is a minimum and not a limit, so digits(1000, 3) is "1000" and
// nothing is cut off. Where fixed-width parts are joined, as in a student number of 4, 2, 2 and 3
// digits, the caller has to keep each part in range; a sequence of 1000 would stretch the 11
// digits to 12 and shift what is read by position.
QString digits(long long v, int width)
{
    // The parameter is a long long because a full student number doesn't fit 32 bits: 20120301007
    // is well above 2147483647. The plain %1 keeps the output free of a locale's grouping marks,
    // which would spoil a code. The zero filling is meant for values from 0 up; with a negative
    // one Qt may put the zeros before the minus sign.
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

} // namespace ogris::demo::detail
