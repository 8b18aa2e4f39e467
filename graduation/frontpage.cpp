// The front page's preparation and its unit rules.
//
// The rules are data: one entry per unit (or group of units), each a list of steps in the
// order they apply. A step has a condition (none: always), the fields it sets and, when it
// says so, the layout to print. Values are texts in which {NAME} stands for a value of the
// graduate's rows or of the deployment's names (see `environment`) and {=FIELD} for the
// current value of a field without trailing blanks; " " is a blank field. Every value is cut
// to its field's width.

#include "graduation/frontpage.h"

#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"


#include <functional>
#include <vector>

namespace ogris::graduation {

namespace {

// The same text keys the graduate-school rows in load() and becomes page.ogrno in ONSAYFA, so
// institute() finds a row only while both sides build the number here.
QString ogrnoOf(const db::Record &r) { return StudentNumber::fromRecord(r).text(); }

// Cuts trailing white space and keeps leading blanks. A field holding just " " becomes an empty
// text, so a blank field quoted through {=FIELD} adds nothing to the line that quotes it.
QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    // The test on n comes first, so an empty or all-blank text stops at 0 and at(-1) is never
    // read.
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// What a rule's conditions read.
struct G {
    // unit and dept hold the equivalent department's codes once ONSAYFA has replaced them, while
    // okulno and kayyil stay the graduate's own. An okulno of 0 means there is no sub-programme to
    // look up.
    int unit = 0, dept = 0, okulno = 0, kayyil = 0;
    // First letters of HAZIRLIK (in upper case) and of the unit's OTIP. When the text is empty
    // they stay a null character, which fails tests such as level == 'Y' but passes tests such as
    // level != 'T' or type != 'F'.
    QChar level, type;
    QDate meztar, kaytar;
    // Both are copied from the options as given. The general printing adds its own test of unit
    // and type before it switches to associateRule(), whereas the older design's rules read
    // associate directly.
    bool associate = false, medicalBachelor = false;
    // These tell whether the row was found, so that a step can avoid printing a {ENS:}, {ABD:} or
    // {SUB:} value that would come out empty. division is looked up inside the graduate-school
    // branch and so implies institute.
    bool institute = false, division = false, sub = false;
    // The first six characters of the graduate-school row's ABD text: two digits each for unit,
    // department and division, as in "850903". Rules test either the first four or all six.
    QString division6;
    QString insProg, insIngProg, insUnv;
    bool second = false;          // the second issue's rules
    // The default holds until ONSAYFA copies a valid options.cutOff over it. Rules that should
    // follow a moved date must read this member; a rule calling titleCutOff() itself keeps the
    // fixed date.
    QDate cutOff = titleCutOff(); // the single-student window moves it

    // A missing graduation date is not after the cut-off. The comparison is strict, so a graduate
    // of the cut-off day itself is neither after nor before it: both functions return false for
    // that day.
    bool afterCutOff() const { return meztar.isValid() && meztar > cutOff; }
    // A missing date counts as before the cut-off, so such a graduate takes the old titles where a
    // rule distinguishes the two periods.
    bool beforeCutOff() const { return !meztar.isValid() || meztar < cutOff; }
};

using When = bool (*)(const G &);

// One assignment of a step. field is kept as a bare pointer, which works because the names are
// string literals that live as long as the program. value is the unexpanded text; substitute()
// fills it in when the step is applied.
struct Set {
    const char *field;
    QString value;
};

// One line of a rule. Its sets run in order and each sees the fields left by the one before, so a
// set may read with {=FIELD} what an earlier set of the same step wrote.
struct Step {
    When when = nullptr;
    std::vector<Set> sets;
    // None leaves the layout chosen so far. Any other value replaces it but does not end the rule:
    // later steps still set fields and may choose another layout.
    FrontLayout print = FrontLayout::None;
    // Read only when print names a layout. On a step without one, a false here has no effect on
    // the page.
    bool gradeAndBack = true;
};

// units lists the codes under which ruleOf() and singleRuleOf() index the rule. It is empty for
// the associate and default rules, which are reached directly and not through the index.
struct UnitRule {
    std::vector<int> units;
    std::vector<Step> steps;
};

const QString blank = QStringLiteral(" ");

// Shorthands of the rules.
Set S(const char *f, const char *v) { return Set{f, QString::fromUtf8(v)}; }
// Stores one blank, which also wipes a text set by an earlier step or read from the rows. E
// differs in storing an empty text; through {=FIELD} the two look the same.
Set B(const char *f) { return Set{f, blank}; }
Set E(const char *f) { return Set{f, QString()}; }

// Does the same as a null condition in apply(), but gives the table a name to write and shifted()
// a default argument.
bool always(const G &) { return true; }
// Must stay a named function: composed() recognises the after-cut-off blanking by comparing a
// step's condition with this address. A lambda with the same body has another address and would
// not be dropped.
bool afterCut(const G &g) { return g.afterCutOff(); }
bool beforeCut(const G &g) { return g.beforeCutOff(); }
// The true complement of beforeCut, so the cut-off day itself falls here. afterCut leaves that day
// out; exchanging the two changes what a graduate of that day gets.
bool notBeforeCut(const G &g) { return !g.beforeCutOff(); }
bool levelY(const G &g) { return g.level == u'Y'; }
bool levelD(const G &g) { return g.level == u'D'; }
bool levelT(const G &g) { return g.level == u'T'; }
// Also true when the level is empty, so a graduate without a HAZIRLIK letter takes these steps.
bool notLevelT(const G &g) { return g.level != u'T'; }
bool noInstitute(const G &g) { return !g.institute; }
bool hasDivision(const G &g) { return g.division; }
// The second issue has no rule on the registration date.
bool registeredAfter2013(const G &g) { return !g.second && g.kaytar.isValid() && g.kaytar > QDate(2013, 2, 5); }
// The non-thesis steps of the general printing; the second issue has its own.
bool generalLevelT(const G &g) { return !g.second && g.level == u'T'; }

// The unit rules, in the order of the units.
const std::vector<UnitRule> &unitRules()
{
    using L = FrontLayout;
    // Within an entry a later step overrides an earlier one, so the order carries meaning. In unit
    // 2, a graduate with kayyil 2000, dept 12 and okulno 7 first gets DEGER6 "FOOD ENGINEER" and
    // DEGER7 "REQUIREMENTS OF THE PROGRAM OF"; the department step then replaces them with the
    // English title and "REQUIREMENTS OF THE DEPARTMENT OF". Conditions read G, which apply() does
    // not change, so no step can switch another on or off.
    static const std::vector<UnitRule> rules = {
        // Medical faculty: the two special diplomas print without grade and back page.
        {{1},
         {{[](const G &g) { return g.medicalBachelor; }, {}, L::MedicalBachelor, false},
          {[](const G &g) { return !g.medicalBachelor && g.associate; }, {}, L::MedicalAssociate, false},
          {[](const G &g) { return !g.medicalBachelor && !g.associate; },
           {S("ALAN1", "TIP FAKÜLTESİ"), S("ALAN2", "TIP FAKÜLTESİNDE"), S("ALAN4", "TIP DOKTORU"),
            S("ALAN11", "FACULTY OF MEDICINE"), S("ALAN22", "THE REQUIRED SIX-YEAR"), S("ALAN33", "IN FACULTY OF MEDICINE"),
            S("ALAN44", "DOCTOR OF MEDICINE")}},
          {[](const G &g) { return !g.medicalBachelor && !g.associate && g.meztar < titleCutOff(); },
           {S("ALAN3", "GEREKLİ ALTI YILLIK TEORİK VE PRATİK")}, L::Medical},
          {[](const G &g) { return !g.medicalBachelor && !g.associate && !(g.meztar < titleCutOff()); },
           {S("ALAN3", "GEREKLİ ALTI YILLIK KURAMSAL - UYGULAMALI"), S("ALAN33", "IN THE FACULTY OF MEDICINE")},
           L::MedicalDoctorate}}},
        // Agriculture faculty.
        {{2},
         {{[](const G &g) { return g.kayyil > 1997 && g.sub; }, {S("BOLADI1", "{SUB:BOLADI}"), S("INGBOLADI1", "{SUB:INGDERSAD}")}},
          {[](const G &g) { return g.kayyil > 1997; },
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE PROGRAM OF"),
            S("DEGER2", "IN THE FACULTY OF AGRICULTURE"), B("DEGER3"), B("DEGER4"), S("DEGER5", "BACHELOR OF SCIENCE  ")}},
          {[](const G &g) { return g.kayyil > 1997 && g.okulno == 7; }, {S("DEGER6", "FOOD ENGINEER")}},
          {[](const G &g) { return g.kayyil > 1997 && g.okulno != 7; }, {S("DEGER6", "AGRICULTURE ENGINEER")}},
          {[](const G &g) { return g.kayyil > 1997; }, {S("BIRADI", "ZİRAAT FAKÜLTESİ"), S("ZIRPROG", "PROGRAMINDA")}},
          {[](const G &g) { return g.kayyil < 1998 || (g.kayyil > 1998 && (g.dept == 12 || g.dept == 15)); },
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
            S("DEGER2", "IN THE FACULTY OF AGRICULTURE"), B("DEGER3"), B("DEGER4"), S("DEGER5", "BACHELOR OF SCIENCE  "),
            S("DEGER6", "{ENGTITLE}"), S("BIRADI", "ZİRAAT FAKÜLTESİ"), B("BOLPROG")}},
          {[](const G &g) { return g.kayyil < 1998; }, {S("ZIRPROG", "BÖLÜMÜNDE")}},
          {[](const G &g) { return g.kayyil > 1998 && (g.dept == 12 || g.dept == 15); }, {S("ZIRPROG", "PROGRAMINDA")}},
          {[](const G &g) { return g.kayyil < 1998 || (g.kayyil > 1998 && (g.dept == 12 || g.dept == 15)); },
           {E("ZIRINGPROG"), E("DEGER13"), B("INGBOLADI1"), B("BOLADI1")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER13"), B("DEGER6")}},
          {always, {}, L::Agriculture}}},
        // Arts and sciences faculty.
        {{3},
         {{always,
           {S("DEGER5", "BACHELOR OF SCIENCE IN "), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
            S("DEGER7", "REQUIREMENTS OF COURSES IN THE DEPARTMENT OF"), S("DEGER2", "IN THE FACULTY OF"),
            S("DEGER3", "ARTS AND SCIENSES "), B("DEGER4"), S("DEGER6", "{DBLM:INGDERSAD}")}},
          {[](const G &g) { return g.dept == 8; }, {S("DEGER6", "{ENGTITLE}")}},
          {always, {S("BIRADI", "FEN EDEBİYAT FAKÜLTESİ"), S("BOLPROG", "BÖLÜMÜNDE"), B("INGBOLADI2")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {[](const G &g) { return g.dept == 8; }, {S("INGBOLADI2", "CHAIRE OF ANCIENT GREEK PHILOLOGY")}},
          {always, {}, L::Science}}},
        // Economics and administrative sciences faculty.
        {{4},
         {{always,
           {S("DEGER2", "IN THE FACULTY OF"), S("DEGER3", "ECONOMICS AND ADMINISTRATIVE "), S("DEGER4", "SCIENCES "),
            S("DEGER5", "BACHELOR OF SCIENCE IN "), S("DEGER6", "{DBLM:INGDERSAD}"), S("BIRADI", "{FAK:BIRADI}"),
            S("BOLPROG", "BÖLÜMÜNDE"), S("S1", "PROGRAMININ GEREKLERİNİ BAŞARI İLE TAMAMLAYARAK"), S("UNVAN", "{=BOLADI}"),
            S("DEGER1", "HAVING SUCCESSFULLY COMPLETED THE"), S("DEGER7", "REQUIREMENTS OF THE PROGRAM IN"), B("DEGER77"),
            S("S2", "THE TITLE OF")},
           L::ProgrammeTitle}}},
        // Veterinary faculty in the campus city.
        {{5},
         {{always,
           {S("ALAN1", "{CAMPUS5_}VETERİNER FAKÜLTESİ"), S("ALAN2", "{CAMPUS5_}VETERİNER FAKÜLTESİNDE"),
            S("ALAN3", "GEREKLİ BEŞ YILLIK TEORİK VE PRATİK"), B("ALAN4"), S("ALAN11", "{CAMPUS5_}VETERINARY FACULTY"),
            S("ALAN22", "THE REQUIRED FIVE-YEAR"), S("ALAN33", "IN {CAMPUS5_}VETERINARY FACULTY"), B("ALAN44")}},
          {afterCut, {}, L::Veterinary},
          {[](const G &g) { return !g.afterCutOff(); }, {}, L::Medical}}},
        // Health school in the university's city.
        {{6},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER7"),
            S("DEGER2", "SCIENCES IN THE {CITY_}HEALTH"), S("DEGER3", "SCHOOL OF HIGHER EDUCATION "), B("DEGER4"), B("DEGER5"),
            S("DEGER6", "{ENGTITLE}"), S("BIRADI", "{CITY_}SAĞLIK YÜKSEKOKULU"), S("BOLPROG", "BÖLÜMÜNDE")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2"), S("DEGER5", "BACHELOR"), B("DEGER6")}},
          {always, {}, L::School}}},
        // Health school in a campus town.
        {{7},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER7"),
            E("DEGER2"), S("DEGER3", "SCHOOL OF HIGHER EDUCATION "), B("DEGER4"), B("DEGER5"), S("DEGER6", "{ENGTITLE}"),
            S("BIRADI", "{TOWN_}SAĞLIK YÜKSEKOKULU"), S("BOLPROG", "BÖLÜMÜNDE")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2"), S("DEGER5", "BACHELOR"), B("DEGER6")}},
          {always, {}, L::School}}},
        // Engineering faculty.
        {{8},
         {{always,
           {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
            S("DEGER2", "IN THE FACULTY OF"), S("DEGER3", "ENGINEERING "), B("DEGER4"), S("DEGER5", "BACHELOR OF SCIENCE"),
            S("DEGER6", "{DBLM:INGDERSAD}"), S("BIRADI", "MÜHENDİSLİK FAKÜLTESİ"), S("BOLPROG", "BÖLÜMÜNDE")}},
          {afterCut, {B("U1"), B("U2"), B("UNVAN"), B("DEGER6")}},
          {always, {}, L::Department}}},
        // Education faculty.
        {{9},
         {{always,
           {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "THE REQUIREMENTS OF"),
            S("DEGER2", "IN THE FACULTY OF EDUCATION "), B("DEGER3"), B("DEGER4"), B("ANABILIM"), B("ILKOGR"),
            S("DEGER5", "BACHELOR OF ARTS."), S("BIRADI", "EĞİTİM FAKÜLTESİ"), S("BOLADI", "{DBLM:BOLADI} LİSANS PROGRAMINDA")}},
          {hasDivision, {S("BOLPROG", "{ABD:ABDADI}"), S("INGPROG", "{ABD:INGABDADI}")}},
          {afterCut, {B("UNVAN")}},
          {always, {}, L::Education}}},
        // Tourism school: its names come from the deployment.
        {{10},
         {{[](const G &g) { return g.dept == 1 || g.dept == 2; },
           {B("BOLADI"), B("DEGER7"), S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL "), B("DEGER2"),
            S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER3"), B("DEGER4"), S("DEGER5", "BACHELOR OF ARTS IN "),
            S("DEGER6", "{U10:FIELD}"), S("BIRADI", "{U10:LOC}"), B("BOLPROG")}},
          {[](const G &g) { return g.dept != 1 && g.dept != 2; },
           {S("DEGER11", "{U10:ENG}"), S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL "), B("DEGER2"),
            S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER3"), B("DEGER4"), S("DEGER5", "BACHELOR OF ARTS IN"),
            S("DEGER6", "{U10:FIELD}"), S("BIRADI", "{U10:NAME}"), S("BOLPROG", "BÖLÜMÜNDE")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2"), S("DEGER5", "BACHELOR OF ARTS"), B("DEGER6")}},
          {always, {}, L::School}}},
        // Technical sciences vocational school.
        {{11},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), S("DEGER7", "  "),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "IN THE TECHNICAL VOCATIONAL SCHOOL OF "), S("DEGER4", "HIGHER EDUCATION "),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"), S("BIRADI", "TEKNİK BİLİMLER MESLEK YÜKSEKOKULU"),
            S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Social sciences vocational school.
        {{12},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER7"),
            B("DEGER2"), S("DEGER3", "IN THE VOCATIONAL SCHOOL OF "), S("DEGER4", "SOCIAL SCIENCES "),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"), S("BIRADI", "SOSYAL BİLİMLER MESLEK YÜKSEKOKULU"),
            S("BOLPROG", "PROGRAMINDA"), B("UNVAN"), B("U1"), B("U2")},
           L::School}}},
        // Health services vocational school.
        {{13},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "SCIENCES IN HEALTH SERVICES THE VOCATIONAL"),
            S("DEGER4", "SCHOOL OF HIGHER EDUCATION"), S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"),
            S("BIRADI", "SAĞLIK HİZMETLERİ MESLEK YÜKSEKOKULU"), S("BOLPROG", "PROGRAMINDA")}},
          {[](const G &g) { return g.meztar.isValid() && g.meztar >= g.cutOff; }, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Health services vocational school in the university's city.
        {{14},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "SCIENCES IN HEALTH SERVICES THE VOCATIONAL "),
            S("DEGER4", "SCHOOL OF HIGHER EDUCATION "), B("DEGER5"), S("DEGER6", "TWO YEAR HIGHER EDUCATION DIPLOMA"),
            S("BIRADI", "{CITY_}SAĞLIK HİZMETLERİ MESLEK YÜKSEKOKULU"), S("BOLPROG", "PROGRAMINDA")},
           L::School}}},
        // Physical education and sports school.
        {{15},
         {{always,
           {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
            S("DEGER2", "IN THE SCHOOL OF PHYSICAL EDUCATION AND"), S("DEGER3", "SPORTS "), B("DEGER4"),
            S("DEGER5", "BACHELOR OF SCIENCE."), S("BIRADI", "BEDEN EĞİTİMİ VE SPOR YÜKSEKOKULU"), S("BOLPROG", "BÖLÜMÜNDE"),
            S("DEKANMUDUR", "YÜKSEKOKUL MÜDÜRÜ"), S("DEKAN1MUDUR1", "DIRECTOR OF THE SCHOOL"), B("UNVAN"), B("U1"), B("U2"),
            B("DEGER6")},
           L::Department}}},
        // Vocational school in a campus town, with sub-programmes.
        {{16},
         {{[](const G &g) { return g.sub; }, {S("BOLADI1", "({SUB:BOLADI})"), S("INGBOLADI1", "({SUB:INGDERSAD})")}},
          {[](const G &g) { return !g.sub; }, {B("BOLADI1"), B("INGBOLADI1")}},
          {always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "IN {TOWN} VOCATIONAL SCHOOL OF "), S("DEGER4", "HIGHER EDUCATION "),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"), S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU"),
            S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Vocational school in another campus town.
        {{17},
         {{always,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF"), S("DEGER2", "PROGRAMME"),
            S("DEGER3", "IN {TOWN} VOCATIONAL SCHOOL OF "), S("DEGER4", "HIGHER EDUCATION "),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"), S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU"),
            S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Fine arts faculty.
        {{18},
         {{always,
           {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL THE"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
            S("DEGER2", "IN THE FACULTY OF "), B("DEGER3"), S("DEGER4", "FINE ARTS"), S("DEGER5", "BACHELOR"),
            S("BOLPROG", "BÖLÜMÜNDE"), S("BIRADI", "GÜZEL SANATLAR FAKÜLTESİ")},
           L::FineArtsFaculty}}},
        // Law faculty: fixed wording.
        {{19}, {{always, {}, L::Law}}},
        // Communication faculty.
        {{20},
         {{always,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
            S("DEGER2", "OF"), S("DEGER3", "{FAK:INGDERSAD}"), B("DEGER4"), S("DEGER5", "BACHELOR OF ARTS IN "),
            S("DEGER6", "{DBLM:INGDERSAD}"), S("BIRADI", "İLETİŞİM FAKÜLTESİ"), S("BOLPROG", "BÖLÜMÜNDE")},
           L::FineArtsFaculty}}},
        // Fisheries faculty.
        {{21},
         {{always,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF"), B("INGBOLADI1"), B("UNVAN"),
            B("U1"), B("U2"), B("DEGER2"), B("DEGER3"), B("DEGER4"), B("DEGER6"), S("DEGER11", "{FAK:INGDERSAD}"),
            S("DEGER5", "BACHELOR OF SCIENCE"), S("BIRADI", "SU ÜRÜNLERİ FAKÜLTESİ"), S("BOLPROG", "BÖLÜMÜNDE")},
           L::Faculty}}},
        // Vocational school in a campus town.
        {{23},
         {{always,
           {S("DEGER11", "{FAK:INGDERSAD}"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER7"), B("DEGER2"),
            B("DEGER3"), B("DEGER4"), S("DEGER5", "{ENGTITLE}"), S("DEGER6", "PRE-BACHELOR"),
            S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU"), S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER5")}},
          {always, {}, L::School}}},
        // State conservatory in the university's city.
        {{24},
         {{always,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF COURSES IN THE DEPARTMENT OF"),
            S("DEGER2", "AT {CITY_}STATE CONSERVATORY"), B("DEGER3"), B("DEGER4"), S("BOLADI", "{DBLM:BOLADI} BÖLÜMÜ")}},
          {hasDivision, {S("BOLPROG", "{ABD:ABDADI}NDA"), S("DEGER6", "{ABD:INGABDADI}--")}},
          {[](const G &g) { return g.dept != 22; }, {S("DEGER5", "BACHELOR OF {=INGBOLADI} IN")}},
          {[](const G &g) { return g.dept == 22; },
           {S("DEGER5", "BACHELOR OF PERFORMING ARTS"), S("DEGER6", "IN {ABD:INGABDADI}")}},
          {always,
           {S("DEKANMUDUR", "MÜDÜR"), S("DEKAN1MUDUR1", "DIRECTOR OF THE CONSERVATORY"),
            S("BIRADI", "{CITY_}DEVLET KONSERVATUVARI"), B("INGBOLADI2")}},
          {afterCut, {B("U1"), B("U2")}},
          {always, {}, L::Conservatory}}},
        // Vocational schools.
        {{25},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "IN {FAK:INGDERSAD} OF"), S("DEGER4", "HIGHER EDUCATION"),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA"), B("DEGER6"), S("BIRADI", "{FAK:BIRADI}"),
            S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        {{26},
         {{always,
           {S("DEGER11", "HAVING SUCCESFULLY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "IN THE {FAK:INGDERSAD} OF"), S("DEGER4", "HIGHER EDUCATION"),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"), S("BIRADI", "{FAK:BIRADI}"),
            S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Vocational school in a campus town, renamed on 29/04/2010.
        {{27},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME "), S("DEGER3", "IN {TOWN} CHAMBER OF COMMERCE AND"),
            S("DEGER4", "INDUSTRY VOCATIONAL SCHOOL"), S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA ")}},
          {[](const G &g) { return g.meztar < QDate(2010, 4, 29); }, {S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU")}},
          {[](const G &g) { return !(g.meztar < QDate(2010, 4, 29)); },
           {S("BIRADI", "{TOWN_}TİCARET VE SANAYİ ODASI MESLEK YÜKSEKOKULU")}},
          {always, {S("BOLPROG", "PROGRAMINDA"), B("UNVAN"), B("U1"), B("U2"), B("DEGER6")}, L::School}}},
        {{28},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
            S("DEGER2", "PROGRAMME"), S("DEGER3", "IN {FAK:INGDERSAD} OF"), S("DEGER4", "HIGHER EDUCATION"), E("DEGER5"),
            S("DEGER6", "TWO YEAR HIGHER EDUCATION DIPLOMA"), S("BIRADI", "{FAK:BIRADI}"), S("BOLPROG", "PROGRAMINDA")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {always, {}, L::School}}},
        // Business faculty in a campus town.
        {{29},
         {{always,
           {S("DEGER11", "{FAK:INGDERSAD}"), S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"),
            S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF "), B("DEGER2"), B("DEGER3"), B("DEGER4"),
            S("DEGER5", "BACHELOR OF ARTS IN "), S("DEGER6", "{ENGTITLE}"), S("BIRADI", "{TOWN_}İŞLETME FAKÜLTESİ"),
            S("BOLPROG", "BÖLÜMÜ"), B("U1"), B("U2"), B("OGRDER"), S("INGBOLADI", "{DBLM:INGDERSAD}")},
           L::FacultyDean}}},
        // Vocational school in a campus town.
        {{30},
         {{always,
           {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"), B("DEGER7"),
            B("DEGER2"), S("DEGER3", "IN THE VOCATIONAL SCHOOL OF "), S("DEGER4", "{TOWNASCII}"),
            S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU"),
            S("BOLPROG", "PROGRAMINDA"), B("UNVAN"), B("U1"), B("U2"), B("DEGER6")},
           L::School}}},
        // Letters and science faculties: as unit 3.
        {{33, 34},
         {{always,
           {S("DEGER5", "BACHELOR OF SCIENCE IN "), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
            S("DEGER7", "REQUIREMENTS OF COURSES IN THE DEPARTMENT OF"), S("DEGER2", "IN THE FACULTY OF"),
            S("DEGER3", "SCIENCE "), B("DEGER4"), S("DEGER6", "{DBLM:INGDERSAD}")}},
          {[](const G &g) { return g.dept == 8; }, {S("DEGER6", "{ENGTITLE}")}},
          {[](const G &g) { return g.unit == 33; }, {S("BIRADI", "EDEBİYAT FAKÜLTESİ")}},
          {[](const G &g) { return g.unit == 34; }, {S("BIRADI", "FEN FAKÜLTESİ")}},
          {always, {S("BOLPROG", "BÖLÜMÜNDE"), B("INGBOLADI2")}},
          {afterCut, {B("UNVAN"), B("U1"), B("U2")}},
          {[](const G &g) { return g.dept == 8; }, {S("INGBOLADI2", "CHAIRE OF ANCIENT GREEK PHILOLOGY")}},
          {always, {}, L::Science}}},
        // Health sciences graduate school.
        {{65, 66},
         {{noInstitute, {B("ABD"), B("INGABD"), B("PROG"), B("INGPROG"), B("SHORTTITLE")}},
          {[](const G &g) { return g.institute; },
           {S("PROG", "{ENS:PROG}"), S("INGPROG", "{ENS:INGPROG}"), S("SHORTTITLE", "{ENS:UNV}")}},
          {hasDivision, {S("ABD", "{ABD:ABDADI}"), S("INGABD", "{ABD:INGABDADI}")}},
          {always,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE MASTER'S PROGRAMME"),
            S("DEGER8", "OF"), S("DEGER2", "IN THE INSTITUTE OF "), S("DEGER3", "HEALTH SCIENCES "), B("DEGER4"), B("DEGER5"),
            S("DEGER6", "{ENGTITLE}"), S("BIRADI", "SAĞLIK BİLİMLERİ ENSTİTÜSÜ"), S("BOLPROG", "ANABİLİM DALI")}},
          {levelY,
           {S("DEGER10", "YÜKSEK LİSANS PROGRAMINDA"), S("OGRDER", "YÜKSEK LİSANS"), S("DEGER5", "MASTER OF SCIENCE")}},
          {levelD,
           {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), S("DEGER10", "DOKTORA PROGRAMINDA"),
            S("OGRDER", "DOKTORA "), S("DEGER5", "DOCTOR OF PHILOSOPHY")}},
          {afterCut, {B("U1"), B("U2"), B("DEGER6")}},
          {[](const G &g) { return g.afterCutOff() && g.level == u'Y'; }, {S("DEGER5", "MASTER OF SCIENCE")}},
          {[](const G &g) { return g.afterCutOff() && g.level != u'Y'; }, {S("DEGER5", "DOCTOR OF PHILOSOPHY")}},
          {always, {B("UNVAN")}, L::HealthInstitute}}},
        // Natural and applied sciences graduate school.
        {{70, 71, 72, 73, 74, 75, 76, 77, 78},
         {{levelT, {S("DEGER2", "IN THE GRADUATE SCHOOL OF"), S("DEGER3", " NATURAL AND APPLIED SCIENCES ")}},
          {noInstitute, {B("ABD"), B("INGABD"), B("PROG"), B("INGPROG"), B("SHORTTITLE")}},
          {[](const G &g) { return g.level == u'T' && g.institute; }, {S("BOLADI", "{ENS:PROG}"), S("DEGER5", "{ENS:INGABD}")}},
          {levelT, {}, L::NonThesisInstitute},
          {[](const G &g) { return g.level != u'T' && g.institute; },
           {S("BOLADI", "{ENS:ABD8}"), S("INGBOLADI", "{ENS:INGABD}")}},
          {notLevelT,
           {S("DEGER2", "IN THE GRADUATE SCHOOL OF NATURAL"), S("DEGER3", "AND APPLIED SCIENCES "),
            S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER4", "IN THE DEPARTMENT OF "),
            S("BIRADI", "FEN BİLİMLERİ ENSTİTÜSÜ"), S("BOLPROG", "ANABİLİM DALI")}},
          {levelY,
           {S("DEGER7", "REQUIREMENTS OF THE MASTER'S PROGRAMME"), S("UNVAN", "YÜKSEK LİSANS PROGRAMINDA"),
            S("OGRDER", "YÜKSEK LİSANS DİPLOMASI"), S("DEGER5", "MASTER OF SCIENCE")}},
          {levelD,
           {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), S("UNVAN", "DOKTORA PROGRAMINDA"),
            S("OGRDER", "DOKTORA DİPLOMASI"), S("DEGER5", "DOCTOR OF PHILOSOPHY")}},
          {notLevelT, {}, L::NaturalInstitute}}},
        // Social sciences graduate school.
        {{85, 86},
         {{noInstitute, {B("ABD"), B("INGABD"), B("PROG"), B("INGPROG"), B("SHORTTITLE")}},
          {[](const G &g) { return g.institute; },
           {S("PROG", "{ENS:PROG}"), S("INGPROG", "{ENS:INGPROG}"), S("SHORTTITLE", "{ENS:UNV}")}},
          {hasDivision, {S("DTEXT", "{ABD:ABDADI}"), S("ABD", "{ABD:ABDADI}"), S("INGABD", "{ABD:INGABDADI}")}},
          {always,
           {S("SYAZ", "HAS BEEN AWARDED THE DEGREE OF"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
            S("DEGER10", "YÜKSEK LİSANS PROGRAMINDA"), S("DERECE1", "YÜKSEK LİSANS DİPLOMASI"),
            S("DEGER7", "REQUIREMENTS OF THE MASTER'S PROGRAMME"), S("DEGER5", "MASTER"), S("DEGER8", "IN THE DEPARTMENT OF"),
            B("DEGER2"), B("DEGER3"), B("DEGER4"), S("DEGER6", "{ENGTITLE}"), S("BIRADI", "SOSYAL BİLİMLER ENSTİTÜSÜ"),
            S("BOLPROG", "ANABİLİM DALI"), B("OGRDER"), S("DERECE", "TANINAN BÜTÜN HAKLARIYLA BİRLİKTE"),
            S("HAK", "ALMAYA HAK KAZANMIŞTIR."), S("INGBIRADI", "INSTITUTE OF SOCIAL SCIENCES "),
            S("SAGALT", "WITH ALL PRIVILEGES CONNECTED THEREUNTO.")}},
          // Graduates before the cut-off print the old titles.
          {[](const G &g) { return g.beforeCutOff() && g.insProg.isEmpty(); }, {S("INGPROG", "{ABD:INGABDADI}")}},
          {beforeCut,
           {S("SAGALT", "WITH ALL THE PRIVILEGES CONNECTED THEREUNTO."), B("INGBIRADI"), S("DEGER2", "IN THE GRADUATE SCHOOL OF"),
            S("DEGER3", "SOCIAL SCIENCES "), S("UNVANN", "UNVANINI"), S("DERECE", "TANINAN BÜTÜN HAKLARIYLA BİRLİKTE"),
            B("DERECE1"), S("HAK", "ALMAYA HAK KAZANMIŞTIR.")}},
          {[](const G &g) { return g.beforeCutOff() && g.level == u'D'; }, {S("UNVAN", "BİLİM DOKTORU")}},
          {[](const G &g) { return g.beforeCutOff() && g.level != u'D'; }, {S("UNVAN", "BİLİM UZMANI")}},
          {notBeforeCut, {B("UNVAN"), B("UNVANN")}},
          // Master's: the English degree by department, by the short title or by the programme.
          {[](const G &g) { return g.level == u'Y' && g.dept == 18; },
           {S("DEGER5", "MASTER OF ARTS "), S("BOLPROG", "ANASANAT DALI")}},
          {[](const G &g) { return g.level == u'Y' && g.dept == 9; }, {S("DEGER5", "MASTER OF")}},
          {[](const G &g) { return g.level == u'Y' && g.dept == 19; }, {S("DEGER5", "MASTER OF SCIENCE")}},
          {[](const G &g) { return g.level == u'Y' && g.dept != 18 && g.dept != 9 && g.dept != 19 && g.beforeCutOff(); },
           {S("DEGER5", "{SHORTDEGREE}")}},
          {[](const G &g) {
               // Departments 18, 9 and 19 have their own steps above. The others split three ways:
               // before the cut-off the degree follows the short title; from the cut-off day on it
               // is this wording when the row names a programme and plain "MASTER" when it does
               // not. A general printing for a registration after 5 February 2013 then replaces
               // DEGER5 again in the TEZLİ step below.
               return g.level == u'Y' && g.dept != 18 && g.dept != 9 && g.dept != 19 && !g.beforeCutOff() && !g.insProg.isEmpty();
           },
           {S("DEGER5", "EXECUTIVE MASTER OF")}},
          {[](const G &g) {
               // insProg is empty both when the graduate-school row has no PROG text and when
               // there is no such row, so a graduate without a row also lands here.
               return g.level == u'Y' && g.dept != 18 && g.dept != 9 && g.dept != 19 && !g.beforeCutOff() && g.insProg.isEmpty();
           },
           {S("DEGER5", "MASTER")}},
          {[](const G &g) { return g.level == u'Y' && registeredAfter2013(g); },
           {S("DEGER10", "TEZLİ YÜKSEK LİSANS PROGRAMINDA"), S("DERECE1", "TEZLİ YÜKSEK LİSANS DİPLOMASI"),
            S("DEGER5", "MASTER")}},
          // Non-thesis master's (the second issue words it as an executive programme).
          {generalLevelT,
           {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE MASTER OF WITHOUT "),
            S("DEGER8", "THESIS PROGRAMME IN THE DEPARTMENT OF"), S("DEGER10", "TEZSİZ YÜKSEK LİSANS PROGRAMINDA"),
            S("DERECE1", "TEZSİZ YÜKSEK LİSANS DİPLOMASI")}},
          {[](const G &g) { return g.second && g.level == u'T'; },
           {S("DEGER7", "REQUIREMENTS OF THE EXECUTIVE MASTER'S "), S("DEGER8", "PROGRAMME IN THE DEPARTMENT OF")}},
          {[](const G &g) { return g.level == u'T' && g.insProg.isEmpty(); }, {S("INGPROG", "{ABD:INGABDADI}")}},
          {levelT, {B("DEGER5")}},
          {[](const G &g) { return g.level == u'T' && g.division6.left(4) == u"8509"; },
           {S("SYAZ", "HAS BEEN AWARDED THE DEGREE OF"), S("DEGER5", "MASTER OF")}},
          {[](const G &g) { return generalLevelT(g) && g.division6.left(4) == u"8504"; },
           {S("DEGER7", "REQUIREMENTS OF THE {=INGPROG}"), S("DEGER8", "EXECUTIVE MASTER'S PROGRAMME IN THE DEPARTMENT OF"),
            S("SYAZ", "HAS BEEN AWARDED THE DEGREE OF "), S("DEGER5", "MASTER OF")}},
          {[](const G &g) { return g.second && g.level == u'T' && g.division6.left(4) == u"8504"; },
           {S("DEGER7", "REQUIREMENTS OF THE {=INGPROG}"), S("DEGER8", "EXECUTIVE MASTER'S PROGRAMME IN THE DEPARTMENT OF"),
            S("SYAZ", "HAS BEEN AWARDED THE DEGREE OF "), S("INGPROG", "MASTER OF {=INGPROG}")}},
          {[](const G &g) { return g.level == u'T' && g.division6.left(4) == u"8520"; },
           {S("SYAZ", "HAS BEEN AWARDED"), S("DEGER5", "MASTER'S DEGREE IN")}},
          {[](const G &g) { return g.second && g.level == u'T'; },
           {S("DEGER10", "TEZSİZ YÜKSEK LİSANS PROGRAMINDA"), S("DERECE1", "YÜKSEK LİSANS DİPLOMASI")}},
          {[](const G &g) { return g.level == u'T' && registeredAfter2013(g); },
           {S("DERECE1", "TEZSİZ YÜKSEK LİSANS DİPLOMASI"), S("DEGER5", "MASTER OF {=INGABD} WITHOUT THESIS"), B("INGPROG")}},
          {[](const G &g) {
               // Whole six-digit divisions, built once on the first call. They all start with
               // 8509, so the step for that prefix has already written DEGER5 "MASTER OF" for
               // them; this later step has to follow it for " EXECUTIVE MASTER OF" to remain.
               static const QStringList executive = {QStringLiteral("850903"), QStringLiteral("850904"), QStringLiteral("850909"),
                                                     QStringLiteral("850910"), QStringLiteral("850914")};
               // The match is on the full code: "850903" qualifies, while "850905" keeps the
               // wording of the 8509 step.
               return g.level == u'T' && executive.contains(g.division6);
           },
           {S("DERECE1", "TEZSİZ YÜKSEK LİSANS DİPLOMASI"), S("DEGER5", " EXECUTIVE MASTER OF"), B("DEGER2"), B("DEGER3"),
            B("UNVANN"), B("UNVAN")}},
          // Doctorate.
          {levelD,
           {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), S("DEGER5", "DOCTOR"), S("DEGER10", "DOKTORA PROGRAMINDA"),
            S("DERECE1", "DOKTORA DİPLOMASI")}},
          {always, {}, L::SocialInstitute}}},
        // Fine arts graduate school.
        {{95},
         {{noInstitute, {B("ABD"), B("INGABD"), B("PROG"), B("INGPROG"), B("SHORTTITLE")}},
          {hasDivision, {S("BOLADI", "{ABD:ABDADI}"), S("INGBOLADI", "{ABD:INGABDADI}")}},
          {always,
           {S("DEGER2", "OF THE"), S("DEGER3", "GRADUATE SCHOOL OF FINE ARTS "), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
            S("DEGER4", "IN THE DEPARTMENT OF "), S("BIRADI", "GÜZEL SANATLAR ENSTİTÜSÜ"), S("BOLPROG", "ANASANAT DALI")}},
          {levelY,
           {S("DEGER7", "REQUIREMENTS OF THE MASTER PROGRAM OF"), S("UNVAN", "YÜKSEK LİSANS PROGRAMINDA"),
            S("OGRDER", "YÜKSEK LİSANS"), S("DEGER5", "MASTER OF ARTS")}},
          {levelD,
           {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), S("UNVAN", "DOKTORA PROGRAMINDA"),
            S("OGRDER", "SANATTA YETERLİK"), S("DEGER5", "DOCTOR OF ARTS")}},
          {always, {}, L::FineArtsInstitute}}},
    };
    // ruleOf() keeps pointers to the entries, so the table must remain a function static that
    // nobody changes after it is built.
    return rules;
}

// The four-semester associate rule and the default rule.
const UnitRule &associateRule()
{
    using L = FrontLayout;
    // Applied by ONSAYFA for types F and Y. The director's titles are written first and then
    // replaced by the dean's for type F, so only type Y keeps them. In the same way unit 9, dept 3
    // first gets the unit's own name plus "NİN" and then "EĞİTİM FAKÜLTESİNİN", with BOLADI
    // "YABANCI DİLLER EĞİTİMİ". The last step reads INGBIRADI before overwriting it, which puts
    // "AT " in front.
    static const UnitRule rule = {
        {},
        {{always, {S("DEKANMUDUR", "YÜKSEKOKUL MÜDÜRÜ"), S("DEKAN1MUDUR1", "DIRECTOR OF THE SCHOOL")}},
         {[](const G &g) { return g.type == u'F'; }, {S("BIRADI", "{FAK:BIRADI}NİN")}},
         {[](const G &g) { return g.type == u'F' && g.unit == 9; }, {S("BIRADI", "EĞİTİM FAKÜLTESİNİN")}},
         {[](const G &g) { return g.type == u'F' && g.unit == 9 && (g.dept == 3 || g.dept == 53); },
          {S("BOLADI", "YABANCI DİLLER EĞİTİMİ")}},
         {[](const G &g) { return g.type == u'F' && g.unit == 9 && (g.dept == 4 || g.dept == 54); }, {S("BOLADI", "TÜRKÇE EĞİTİMİ")}},
         {[](const G &g) { return g.type == u'F' && g.unit == 9 && g.dept != 3 && g.dept != 53 && g.dept != 4 && g.dept != 54; },
          {S("BOLADI", "İLKÖĞRETİM")}},
         {[](const G &g) { return g.type == u'F'; }, {S("DEKANMUDUR", "DEKAN"), S("DEKAN1MUDUR1", "DEAN")}},
         {[](const G &g) { return g.type == u'Y'; }, {S("BIRADI", "{FAK:BIRADI}NUN")}},
         {always, {S("INGBIRADI", "AT {=INGBIRADI}")}, L::Associate}},
    };
    return rule;
}

const UnitRule &defaultRule()
{
    using L = FrontLayout;
    // The two conditions are complements, so exactly one step runs and a layout is set for any
    // unit without its own entry. A unit whose OTIP is empty takes the second one, the school
    // wording.
    static const UnitRule rule = {
        {},
        {{[](const G &g) { return g.type == u'F' || g.type == u'Y'; },
          {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
           S("DEGER2", "{FAK:INGDERSAD}"), B("DEGER3"), B("DEGER4"), S("DEGER5", "BACHELOR OF SCIENCE IN "),
           S("DEGER6", "{DBLM:INGDERSAD}"), S("BOLPROG", "BÖLÜMÜNDE"), S("BIRADI", "{FAK:BIRADI}")},
          L::Science},
         {[](const G &g) { return g.type != u'F' && g.type != u'Y'; },
          {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF"), B("DEGER7"),
           S("DEGER2", "{FAK:INGDERSAD}"), B("DEGER3"), B("DEGER4"), S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "),
           B("DEGER6"), S("BOLPROG", "PROGRAMINDA"), S("BIRADI", "{FAK:BIRADI}")},
          L::School}},
    };
    return rule;
}

// Falls back to defaultRule() for a code that is not in the table, so callers need no test. The
// reference stays valid for the rest of the run because all rules are function statics.
const UnitRule &ruleOf(int unit)
{
    // Built once from unitRules(). A code listed in two entries would keep the later one, since
    // insert() replaces; a code should therefore appear in one entry only.
    static const QHash<int, const UnitRule *> byUnit = [] {
        QHash<int, const UnitRule *> h;
        // The loop variable must be a reference: the index stores its address, and the address of
        // a copy would dangle after the loop.
        for (const UnitRule &r : unitRules())
            for (int u : r.units)
                h.insert(u, &r);
        return h;
    }();
    return byUnit.contains(unit) ? *byUnit.value(unit) : defaultRule();
}

// The second issue's differences: steps applied after the general rule of the unit.
const std::vector<Step> &secondIssueSteps(int unit)
{
    using L = FrontLayout;
    // Gives units without differences an empty list to refer to, since the function returns a
    // reference and not a copy.
    static const std::vector<Step> none;
    static const QHash<int, std::vector<Step>> steps = [] {
        QHash<int, std::vector<Step>> h;
        // Covers the kayyil > 1997 graduates whom the general rule words as a programme: kayyil
        // 1998 with dept 12 is included, kayyil 1999 with dept 12 is not. The step writes DEGER13
        // after the general rule has already done its blanking, so the after-cut-off step has to
        // be repeated behind it.
        h.insert(2, {{[](const G &g) { return g.kayyil > 1997 && !(g.kayyil > 1998 && (g.dept == 12 || g.dept == 15)); },
                      {S("BOLPROG", "ALT PROGRAMINDA (BÖLÜMÜNDE)"), S("ZIRINGPROG", "SUB-PROGRAM (DEPARMENT) OF"),
                       S("DEGER13", "AND THE TITLE OF"), S("ZIRPROG", "PROGRAMI")}},
                     {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER13"), B("DEGER6")}}});
        // Extends the UNVAN that the general rule set to the bare programme name. UNVAN holds 40
        // characters and " LİSANS DİPLOMASI" takes 17 of them, which leaves 23 for the name.
        h.insert(4, {{always, {S("UNVAN", "{=BOLADI} LİSANS DİPLOMASI")}, L::ProgrammeTitle}});
        // Dept 3 overrides the ILKOGR text just set and moves its Turkish wording to ANABILIM by
        // blanking BOLADI. No layout is named, so the Education layout of the general rule stays.
        h.insert(9, {{always, {S("ILKOGR", "İLKÖĞRETİM BÖLÜMÜ")}},
                     {[](const G &g) { return g.dept == 3; },
                      {S("ILKOGR", "YABANCI DİLLER EĞİTİMİ BÖLÜMÜ"), B("BOLADI"), S("ANABILIM", "ANABİLİM DALI'NDA"),
                       S("INGBOLADI", "ENGLISH LANGUAGE EDUCATION PROGRAMME")}}});
        h.insert(18, {{[](const G &g) { return g.dept != 6; },
                       {S("DEGER5", "BACHELOR OF FINE ARTS IN "), S("DEGER6", "{DBLM:INGDERSAD}")}},
                      {[](const G &g) { return g.dept == 6; }, {S("DEGER5", "BACHELOR")}}});
        // Replaces DEGER5 and DEGER6 for all departments, including the separate wording the
        // general rule has for dept 22. BACHELOR OF is completed with the current INGBOLADI,
        // without its trailing blanks.
        h.insert(24, {{always, {S("DEGER6", "{ABD:INGABDADI}"), S("DEGER5", "BACHELOR OF {=INGBOLADI} IN")}}});
        // Shortens "MASTER OF SCIENCE" and "DOCTOR OF PHILOSOPHY" from the general rule. Level T
        // matches neither step and keeps what that rule gave it.
        for (int u = 70; u <= 78; ++u)
            h.insert(u, {{levelY, {S("DEGER5", "MASTER")}}, {levelD, {S("DEGER5", "DOCTOR")}}});
        h.insert(95, {{levelY, {S("OGRDER", "YÜKSEK LİSANS DİPLOMASI"), S("DEGER5", "MASTER")}},
                      {levelD, {S("OGRDER", "DOKTORA DİPLOMASI"), S("DEGER5", "DOCTOR")}}});
        return h;
    }();
    // Looks up once and returns the stored list itself. The table is static, so the reference
    // outlives the call.
    const auto it = steps.constFind(unit);
    return it == steps.constEnd() ? none : *it;
}

// ------------------------------------------------------------------ the older design

// A rule built from another: its steps (without its after-cut-off blanking when asked),
// then the given ones.
UnitRule composed(const UnitRule &base, std::vector<Step> extra, bool withoutTitleRule = false)
{
    // The unit codes are copied as well, because singleRuleOf() indexes the new rule by them. The
    // steps are copies too: changing the result does not touch the general rule, but a change to
    // the general rule reaches each rule composed from it.
    UnitRule r{base.units, {}};
    // Base steps come first so that the extra ones can override them. Only steps whose condition
    // is exactly afterCut are left out on request; date tests written as lambdas, like the one of
    // unit 13, stay.
    for (const Step &s : base.steps)
        if (!(withoutTitleRule && s.when == afterCut))
            r.steps.push_back(s);
    for (Step &s : extra)
        r.steps.push_back(std::move(s));
    return r;
}

// The older design words the first two English lines one place higher: the text of
// DEGER11 goes to DEGER1 and that of DEGER1 to DEGER7.
Step shifted(When when = always)
{
    // The order of the three sets matters. For unit 11, DEGER7 first takes "REQUIREMENTS OF" from
    // DEGER1, then DEGER1 takes "HAVING SATISFACTORILY COMPLETED ALL" from DEGER11, then DEGER11
    // is emptied. With DEGER1 set first, both lines would carry the DEGER11 text. Apply it once
    // per rule, and only where DEGER11 is filled: a second run would empty DEGER1.
    return {when, {S("DEGER7", "{=DEGER1}"), S("DEGER1", "{=DEGER11}"), E("DEGER11")}};
}

// Reads the caller's associate option as it is. The older design does not go through
// associateRule(), so its rules choose the two-year wording themselves with this pair of
// conditions.
bool flag(const G &g) { return g.associate; }
bool noFlag(const G &g) { return !g.associate; }

const std::vector<UnitRule> &singleRules()
{
    using L = FrontLayout;
    // Filled inside a lambda because many entries derive from the general rules through ruleOf(),
    // which builds that table on first use. singleRuleOf() takes addresses only after the vector
    // is complete, so its growth here does no harm.
    static const std::vector<UnitRule> rules = [] {
        std::vector<UnitRule> r;
        // A single unconditional step: neither the two medical options nor the cut-off date
        // influence this entry, unlike the general rule of the unit.
        r.push_back({{1},
                     {{always,
                       {S("ALAN1", "TIP FAKÜLTESİ"), S("ALAN2", "TIP FAKÜLTESİNDE"), S("ALAN3", "GEREKLİ ALTI YILLIK TEORİK VE PRATİK"),
                        S("ALAN4", "TIP DOKTORU"), S("ALAN11", "FACULTY OF MEDICINE"), S("ALAN22", "THE REQUIRED SIX-YEAR"),
                        S("ALAN33", "IN FACULTY OF MEDICINE"), S("ALAN44", "DOCTOR OF MEDICINE")},
                       L::Medical}}});
        // Chosen by okulno, not by kayyil as in the general rule: 0 gives the department wording,
        // 7 the food engineer, another number the agriculture engineer. BOLBSK is replaced by the
        // sub-programme's head and comes out empty when that department row is absent. The
        // after-cut-off step stands behind the titles it blanks.
        r.push_back({{2},
                     {{[](const G &g) { return g.okulno != 0 && g.sub; }, {S("BOLADI1", "{SUB:BOLADI}"), S("INGBOLADI1", "{SUB:INGDERSAD}")}},
                      {[](const G &g) { return g.okulno != 0; },
                       {S("BOLBSK", "{SUB:BOLBSK}"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
                        S("DEGER7", "REQUIREMENTS OF THE PROGRAM OF"), S("DEGER2", "IN THE FACULTY OF AGRICULTURE"), B("DEGER3"),
                        B("DEGER4"), S("DEGER5", "BACHELOR OF SCIENCE  "), S("BIRADI", "ZİRAAT FAKÜLTESİ"),
                        S("BOLPROG", "ALT PROGRAMINDA (BÖLÜMÜNDE)"), S("ZIRPROG", "PROGRAMI"),
                        S("ZIRINGPROG", "SUB-PROGRAM (DEPARMENT) OF"), S("DEGER13", "AND THE TITLE OF")}},
                      {[](const G &g) { return g.okulno == 7; }, {S("DEGER6", "FOOD ENGINEER")}},
                      {[](const G &g) { return g.okulno != 0 && g.okulno != 7; }, {S("DEGER6", "AGRICULTURE ENGINEER")}},
                      {[](const G &g) { return g.okulno == 0; },
                       {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE FACULTY OF AGRICULTURE"), B("DEGER3"), B("DEGER4"), S("DEGER5", "   "),
                        S("DEGER6", "{ENGTITLE}"), S("BIRADI", "ZİRAAT FAKÜLTESİ"), B("BOLPROG"), S("ZIRPROG", "BÖLÜMÜNDE"),
                        E("ZIRINGPROG"), E("DEGER13"), B("INGBOLADI1"), B("BOLADI1")}},
                      {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER13"), B("DEGER6")}},
                      {always, {}, L::Agriculture}}});
        // The general steps have already chosen the Science layout. For an associate graduate the
        // added step replaces DEGER5 and switches to AssociateScience; others keep the general
        // result.
        r.push_back(composed(ruleOf(3), {{flag, {S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("BOLADI2")}, L::AssociateScience}}));
        // Dept 3 gets BACHELOR OF ARTS in place of the BACHELOR OF SCIENCE that the general rule
        // wrote. UNVAN is then rebuilt from BOLADI, as in the second issue.
        r.push_back(composed(ruleOf(4), {{[](const G &g) { return g.dept == 3; }, {S("DEGER5", "BACHELOR OF ARTS IN ")}},
                                         {always, {S("UNVAN", "{=BOLADI} LİSANS DİPLOMASI")}}}));
        // The general rule blanks ALAN4 and ALAN44; here they carry the title. The layout is still
        // the one the general steps chose by the cut-off date.
        r.push_back(composed(ruleOf(5), {{always, {S("ALAN4", "VETERİNER HEKİM"), S("ALAN44", "VETERINARIAN")}}}));
        // The two added steps are complements. Both empty DEGER11 and write its sentence directly
        // into DEGER1; the associate step also rewrites the school lines, blanks the department
        // names and changes the layout.
        r.push_back(composed(ruleOf(6),
                             {{noFlag,
                               {E("DEGER11"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
                                S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF")}},
                              {flag,
                               {E("DEGER11"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "DEPARTMENT OF"),
                                S("DEGER2", "SCIENCES IN HEALTH SERVICES THE VOCATIONAL"),
                                S("DEGER3", "SCHOOL OF {CITY_}HIGHER EDUCATION "), B("DEGER4"),
                                S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), E("DEGER6"),
                                S("BIRADI", "{CITY_}SAĞLIK YÜKSEKOKULU'NDA"), S("BOLPROG", "SAĞLIK BİLİMLERİ ALANINDA"),
                                B("DEGER12"), B("BOLADI"), B("INGBOLADI")},
                               L::TwoYearAssociate}}));
        // Writes the moved lines out instead of calling shifted(), and fills DEGER2, which the
        // general rule of this unit leaves empty.
        r.push_back(composed(ruleOf(7), {{always,
                                          {E("DEGER11"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
                                           S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                                           S("DEGER2", "SCIENCES IN THE {CITY_}HEALTH")}}}));
        // Before the cut-off the line ends in "IN " because DEGER6 continues it with the
        // department. After the cut-off the general steps have blanked DEGER6, so DEGER5 is
        // written again without the "IN". The last step replaces the Department layout.
        r.push_back(composed(ruleOf(8), {{always, {S("DEGER5", "BACHELOR OF SCIENCE IN ")}},
                                         {afterCut, {S("DEGER5", "BACHELOR OF SCIENCE")}},
                                         {always, {}, L::Engineering}}));
        r.push_back({{9},
                     {{always,
                       {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE FACULTY OF"), S("DEGER3", "EDUCATION "), B("DEGER4"),
                        S("DEGER5", "BACHELOR OF SCIENCE IN "), S("DEGER6", "{DBLM:INGDERSAD}"), S("BIRADI", "EĞİTİM FAKÜLTESİ"),
                        S("BOLPROG", "BÖLÜMÜNDE")}},
                      {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER6")}},
                      {always, {}, L::Science}}});
        // Only departments 1 and 2 need their lines moved: for the others the general rule already
        // starts the sentence in DEGER1 and continues it in DEGER7. Associate graduates of any
        // department take the second step, which rewrites the lines and the layout.
        r.push_back(composed(ruleOf(10),
                             {{[](const G &g) { return !g.associate && (g.dept == 1 || g.dept == 2); },
                               {B("DEGER11"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL "),
                                S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF")}},
                              {flag,
                               {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER12", "{U10:FIELDTR}"),
                                S("DEGER7", "REQUIREMENTS OF"), E("DEGER2"), E("BOLPROG"), B("DEGER3"), B("DEGER4"), B("BOLADI"),
                                S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), S("DEGER6", "IN TOURISM MANAGEMENT"),
                                S("BIRADI", "{U10:LOC}"), S("INGBOLADI", "{U10:ENG}")},
                               L::TwoYearAssociate}}));
        r.push_back(composed(ruleOf(11), {shifted()}));
        // The shift must follow the step that fills DEGER11 and DEGER1. A kayyil below 1984 then
        // replaces both department names, whatever the diploma department row says. UNVAN, U1 and
        // U2 are not blanked here, as they are in the general rule.
        r.push_back({{12},
                     {{always,
                       {S("DEGER11", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER1", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        B("DEGER7"), B("DEGER2"), S("DEGER3", "IN THE VOCATIONAL SCHOOL OF "), S("DEGER4", "SOCIAL SCIENCES "),
                        S("DEGER5", "TWO YEAR HIGHER EDUCATION DIPLOMA "), B("DEGER6"),
                        S("BIRADI", "SOSYAL BİLİMLER MESLEK YÜKSEKOKULU"), S("BOLPROG", "PROGRAMINDA")}},
                      shifted(),
                      {[](const G &g) { return g.kayyil < 1984; },
                       {S("BOLADI", "İŞLETME - MUHASEBE"), S("INGBOLADI", "ADMINISTRATION - ACCOUNTING")}},
                      {always, {}, L::School}}});
        // From the cut-off day on, that day included, OGRDER moves into U1, which the general
        // steps blanked under the same condition. U1 has to be set before OGRDER is blanked,
        // otherwise the text would be lost.
        r.push_back(composed(ruleOf(13), {shifted(),
                                          {[](const G &g) { return g.meztar.isValid() && g.meztar >= g.cutOff; },
                                           {S("U1", "{=OGRDER}"), B("OGRDER")}}}));
        r.push_back(composed(ruleOf(14), {shifted()}));
        r.push_back({{15},
                     {{always,
                       {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE SCHOOL OF PHYSICAL EDUCATION AND"), S("DEGER3", "SPORTS "), B("DEGER4"), B("DEGER5"),
                        S("BIRADI", "BEDEN EĞİTİMİ VE SPOR YÜKSEKOKULU"), S("BOLPROG", "BÖLÜMÜNDE"),
                        S("DEKANMUDUR", "YÜKSEKOKUL MÜDÜRÜ"), S("DEKAN1MUDUR1", "DIRECTOR OF THE SCHOOL")},
                       L::Science}}});
        // Leaves out the after-cut-off blanking, so UNVAN, U1 and U2 keep the values from the
        // title row whatever the graduation date.
        r.push_back(composed(ruleOf(16), {shifted()}, true));
        // Copied unchanged: the general rule of this unit already has its sentence in DEGER1 and
        // DEGER7. A shift would overwrite DEGER7 and empty DEGER1.
        r.push_back(ruleOf(17));
        // The two department steps are complements, so DEGER6 and BOLPROG are set for everyone.
        // Dept 6 has a fixed English name and does not use the one in the diploma department row.
        r.push_back({{18},
                     {{always,
                       {S("DEGER1", "HAVING SUCCESSFULLY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE FACULTY OF "), B("DEGER3"), S("DEGER4", "FINE ARTS"),
                        S("DEGER5", "BACHELOR OF FINE ARTS IN "), S("BIRADI", "GÜZEL SANATLAR FAKÜLTESİ"), S("IBOLBSK", "CHAIRMAN")}},
                      {[](const G &g) { return g.dept == 6; },
                       {S("DEGER6", "INTERIOR ARCHITECTURE"), S("BOLPROG", "İÇ MİMARİ ANASANAT DALINDA")}},
                      {[](const G &g) { return g.dept != 6; }, {S("DEGER6", "{DBLM:INGDERSAD}"), S("BOLPROG", "BÖLÜMÜNDE")}},
                      {always, {}, L::FineArtsFaculty}}});
        r.push_back(composed(ruleOf(20), {{always, {S("DEGER5", "BACHELOR OF SCIENCE IN "), S("IBOLBSK", "ACTINGCHAIRMAN")}}}));
        // The English unit name is split over INGBOLADI and INGBOLADI1, and BOLADI is blanked, so
        // the names read from the diploma department row do not appear. The title fields are
        // blanked regardless of the date.
        r.push_back({{21},
                     {{always,
                       {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF"),
                        S("INGBOLADI", "FACULTY OF AQUATIC SCIENCES AND"), S("INGBOLADI1", "FISHERIES"), B("UNVAN"), B("U1"),
                        B("U2"), B("DEGER2"), B("DEGER3"), B("DEGER11"), B("DEGER4"), B("BOLADI"), B("DEGER6"),
                        S("DEGER5", "BACHELOR OF SCIENCE"), S("BIRADI", "SU ÜRÜNLERİ FAKÜLTESİNDE"), E("BOLPROG")},
                       L::Faculty}}});
        // Has no date step, so DEGER5 shows the English title after the cut-off too, where the
        // general rule blanks it.
        r.push_back({{23},
                     {{always,
                       {S("DEGER1", "HAVING SATISFACTORILY COMPLETED"), S("DEGER7", "ALL REQUIREMENTS OF THE DEPARTMENT OF"),
                        B("DEGER2"), S("DEGER11", "{FAK:INGDERSAD}"), B("DEGER3"), B("DEGER4"), S("DEGER5", "{ENGTITLE}"),
                        S("DEGER6", "PRE-BACHELOR"), S("BIRADI", "{TOWN_}MESLEK YÜKSEKOKULU"), S("BOLPROG", "PROGRAMINDA")},
                       L::PreBachelorSchool}}});
        r.push_back(composed(ruleOf(25), {shifted(), {always, {B("DEGER6")}}}));
        r.push_back(composed(ruleOf(28), {shifted()}));
        // Shared opening steps of the graduate schools below, copied into each entry. The first
        // two are complements: without a row the fields are blanked, with one they are filled from
        // it. The third replaces the department's head in BOLBSK with the division's head, and
        // needs a row with a known division.
        const Step instituteRows[] = {
            {noInstitute, {B("ABD"), B("INGABD"), B("PROG"), B("INGPROG"), B("UNV")}},
            {[](const G &g) { return g.institute; },
             {S("ABD", "{ENS:ABD8}"), S("PROG", "{ENS:PROG}"), S("INGABD", "{ENS:INGABD}"), S("INGPROG", "{ENS:INGPROG}"),
              S("UNV", "{ENS:UNV}")}},
            {hasDivision, {S("BOLBSK", "{ABD:ABDBSK}")}},
        };
        // DEGER5 ends in "IN " while DEGER6 still holds the English title. After the cut-off
        // DEGER6 is blanked and a level other than Y gets the doctor's degree without "IN". These
        // two last DEGER5 steps must therefore follow the level steps.
        r.push_back({{65, 66},
                     {instituteRows[0], instituteRows[1], instituteRows[2],
                      {always,
                       {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE MASTER'S PROGRAMME"),
                        S("DEGER8", "OF"), S("DEGER2", "IN THE INSTITUTE OF "), S("DEGER3", "HEALTH SCIENCES "), B("DEGER4"),
                        B("DEGER5"), S("DEGER6", "{ENGTITLE}"), S("BIRADI", "SAĞLIK BİLİMLERİ ENSTİTÜSÜ"),
                        S("BOLPROG", "ANABİLİM DALI")}},
                      {levelY,
                       {S("DEGER10", "YÜKSEK LİSANS PROGRAMINDA"), S("OGRDER", "YÜKSEK LİSANS"), S("UNVAN", "BİLİM UZMANI"),
                        S("DEGER5", "MASTER OF SCIENCE IN ")}},
                      {levelD,
                       {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), S("DEGER10", "DOKTORA PROGRAMINDA"),
                        S("OGRDER", "DOKTORA "), S("UNVAN", "BİLİM DOKTORU"), S("DEGER5", "DOCTOR OF PHILOSOPHY IN ")}},
                      {afterCut, {B("UNVAN"), B("U1"), B("U2"), B("DEGER6")}},
                      {[](const G &g) { return g.afterCutOff() && g.level == u'Y'; }, {S("DEGER5", "MASTER OF SCIENCE IN ")}},
                      {[](const G &g) { return g.afterCutOff() && g.level != u'Y'; }, {S("DEGER5", "DOCTOR OF PHILOSOPHY")}},
                      {always, {}, L::HealthInstitute}}});
        // Covers 72 to 78 only; 70 and 71 go to the default rule of this design. For level D the
        // degree is written into DEGER6 over the English title, and DEGER5 stays blank.
        r.push_back({{72, 73, 74, 75, 76, 77, 78},
                     {{always,
                       {S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"), S("DEGER7", "REQUIREMENTS OF THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE GRADUATE SCHOOL OF NATURAL"), S("DEGER3", "AND APPLIED SCIENCES "), B("DEGER4"),
                        B("DEGER5"), S("DEGER6", "{ENGTITLE}"), S("BIRADI", "FEN BİLİMLERİ ENSTİTÜSÜ"),
                        S("BOLPROG", "ANABİLİM DALINDA")}},
                      {levelY, {S("OGRDER", "YÜKSEK LİSANS"), S("DEGER5", "MASTER OF SCIENCE IN ")}},
                      {levelD,
                       {S("UNVAN", "BİLİM DOKTORU"), S("OGRDER", "BİLİM DOKTORLUĞU"), S("DEGER6", "DOCTOR OF PHYLOSOPHY")}},
                      {always, {}, L::NaturalInstitute}}});
        // Level Y is refined by the row's short title. Its step sets the common texts, an empty
        // title then selects "MASTER OF SCIENCE IN ", and the four known titles select their own
        // DEGER5: "(E.M.B.A.)" gives "EXECUTIVE MASTER OF". A title outside these keeps DEGER5
        // blank. INGPROG falls back to the English division text when the row has no English
        // programme.
        r.push_back({{85, 86},
                     {instituteRows[0], instituteRows[1],
                      {[](const G &g) { return g.institute && g.insIngProg.isEmpty(); }, {S("INGPROG", "{ENS:INGABD}")}},
                      instituteRows[2],
                      {always,
                       {S("UNVAN", "BİLİM UZMANI"), S("DEGER1", "HAVING SATISFACTORILY COMPLETED ALL"),
                        S("DEGER7", "REQUIREMENTS OF THE MASTER'S PROGRAMME"), S("DEGER8", "IN THE DEPARTMENT OF"),
                        S("DEGER2", "IN THE GRADUATE SCHOOL OF "), S("DEGER3", "SOCIAL SCIENCES "), B("DEGER4"), B("DEGER5"),
                        S("DEGER6", "{ENGTITLE}"), S("BIRADI", "SOSYAL BİLİMLER ENSTİTÜSÜ"), S("BOLPROG", "ANABİLİM DALI"),
                        S("UNVANN", "UNVANINI")}},
                      {levelY,
                       {S("DEGER10", "YÜKSEK LİSANS PROGRAMINDA"), B("OGRDER"), S("DERECE", "TANINAN BÜTÜN YETKİLERİYLE")}},
                      {[](const G &g) { return g.level == u'Y' && g.insUnv.isEmpty(); },
                       {B("INGPROG"), S("VE", "VE"), S("DEGER5", "MASTER OF SCIENCE IN "),
                        S("DERECE", "DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE")}},
                      {[](const G &g) { return g.level == u'Y' && g.insUnv == u"(M.A.)"; }, {S("DEGER5", "MASTER OF ARTS IN ")}},
                      {[](const G &g) { return g.level == u'Y' && g.insUnv == u"(M.S.)"; }, {S("DEGER5", "MASTER OF SCIENCE IN ")}},
                      {[](const G &g) { return g.level == u'Y' && g.insUnv == u"(E.M.B.A.)"; }, {S("DEGER5", "EXECUTIVE MASTER OF")}},
                      {[](const G &g) { return g.level == u'Y' && g.insUnv == u"(M.B.A.)"; }, {S("DEGER5", "MASTER OF")}},
                      {[](const G &g) {
                           // Repeats the four titles tested one by one above. A new short title
                           // needs its own DEGER5 step and an entry here, or VE and OGRDER are not
                           // treated like the others.
                           static const QStringList four = {QStringLiteral("(M.A.)"), QStringLiteral("(M.S.)"),
                                                            QStringLiteral("(E.M.B.A.)"), QStringLiteral("(M.B.A.)")};
                           // insUnv is trimmed when read, and the comparison is exact: brackets,
                           // points and capitals must match.
                           return g.level == u'Y' && four.contains(g.insUnv);
                       },
                       {B("OGRDER"), B("VE"), S("DERECE", "TANINAN BÜTÜN YETKİLERİYLE")}},
                      {levelD,
                       {S("DEGER7", "REQUIREMENTS OF THE DOCTORAL PROGRAMME"), B("UNVANN"), S("UNVAN", "DOKTORA"),
                        S("DEGER10", "DOKTORA PROGRAMINDA"), B("OGRDER"), S("DEGER5", "DOCTOR OF PHILOSOPHY IN "), B("VE"),
                        S("DERECE", "DERECESİNİ, TANINAN BÜTÜN YETKİLERİYLE")}},
                      {always, {}, L::SocialInstitute}}});
        return r;
    }();
    return rules;
}

// The default rule of the older design: schools word the English lines one place higher.
const UnitRule &singleDefaultRule()
{
    // Shifts only for types other than F and Y, because only that branch of the default rule fills
    // DEGER11. For faculties DEGER11 is not set, and the shift would replace their opening line
    // with an empty text.
    static const UnitRule rule =
        composed(defaultRule(), {shifted([](const G &g) { return g.type != u'F' && g.type != u'Y'; })});
    return rule;
}

const UnitRule &singleRuleOf(int unit)
{
    // The same kind of index as in ruleOf(), over the older design's table. Units that have a
    // general entry but none here, such as 19, 24 or 95, take this design's default rule and not
    // their general one.
    static const QHash<int, const UnitRule *> byUnit = [] {
        QHash<int, const UnitRule *> h;
        for (const UnitRule &r : singleRules())
            for (int u : r.units)
                h.insert(u, &r);
        return h;
    }();
    return byUnit.contains(unit) ? *byUnit.value(unit) : singleDefaultRule();
}

// The English degree of a social-sciences master's before the cut-off, by the short title.
QString shortDegree(const QString &shortTitle)
{
    // Blanks around the title do not matter; otherwise the match is exact, with brackets and
    // points.
    const QString t = shortTitle.trimmed();
    if (t == u"(M.A.)")
        return QStringLiteral("MASTER OF ARTS IN");
    if (t == u"(M.S.)")
        return QStringLiteral("MASTER OF SCIENCE IN");
    if (t == u"(E.M.B.A.)")
        return QStringLiteral("EXECUTIVE MASTER");
    if (t == u"(M.B.A.)")
        return QStringLiteral("MASTER OF");
    // Reached for an unknown title and for an empty one. ONSAYFA relies on the second case when
    // the graduate has no graduate-school row.
    return QStringLiteral("MASTER");
}

// Expands a rule's text in one pass from left to right. Inserted text is not scanned again, so
// braces in a name from the database stay as they are. Each opening brace in a rule must have its
// closing one, since the scan goes on from there.
QString substitute(const QString &value, const QHash<QString, QString> &env, const QHash<QString, QString> &fields)
{
    // Most values are fixed wording and return unchanged here.
    if (!value.contains(QLatin1Char('{')))
        return value;
    QString out;
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype open = value.indexOf(QLatin1Char('{'), i);
        if (open < 0) {
            out += value.mid(i);
            break;
        }
        // For "MASTER OF {=INGABD} WITHOUT THESIS" open is 10 and close is 18, so the name is the
        // 7 characters "=INGABD" and the scan resumes at 19 with the rest of the text.
        const qsizetype close = value.indexOf(QLatin1Char('}'), open);
        out += value.mid(i, open - i);
        const QString name = value.mid(open + 1, close - open - 1);
        // A leading "=" reads the page's current field, anything else the environment. A name
        // found in neither gives an empty text and no error, so a misspelt name in a rule shows up
        // only as a gap on the page.
        out += name.startsWith(QLatin1Char('=')) ? rtrim(fields.value(name.mid(1))) : env.value(name);
        i = close + 1;
    }
    return out;
}

// Runs a list of steps over the page. It may be called again with a further list, as ONSAYFA does
// for the second issue: the new steps start from the fields and layout left by the first call.
void apply(const std::vector<Step> &steps, const G &g, const QHash<QString, QString> &env, FrontPage &page)
{
    for (const Step &step : steps) {
        if (step.when && !step.when(g))
            continue;
        for (const Set &s : step.sets) {
            const QString name = QString::fromLatin1(s.field);
            const int width = frontFieldWidth(name, page.family);
            // The value is computed before the field is replaced, which is why a rule can extend a
            // field with its own text, as in "AT {=INGBIRADI}".
            const QString v = substitute(s.value, env, page.fields);
            // The cut is made after substitution, so it applies to the finished text. A width of 0
            // means the field has no limit in this family, and the text is stored whole.
            page.fields.insert(name, width > 0 ? v.left(width) : v);
        }
        // Only records the choice. The last matching step that names a layout decides both the
        // layout and whether grade and back page go with it.
        if (step.print != FrontLayout::None) {
            page.layout = step.print;
            page.gradeAndBack = step.gradeAndBack;
        }
    }
}

// Name followed by one blank, or nothing when the name is empty.
QString spaced(const QString &name) { return name.trimmed().isEmpty() ? QString() : name.trimmed() + QLatin1Char(' '); }

} // namespace

// Copies the deployment's names as configured. Trimming, added blanks and length limits are left
// to ONSAYFA, which prepares them for the rules.
FrontNames FrontNames::from(const Settings &s)
{
    FrontNames n;
    n.universityCity = s.documents.universityCity;
    n.campusCity5 = s.documents.campusCityUnit5;
    n.unit10Name = s.documents.unit10Name;
    n.rectorName = s.documents.rectorName;
    n.towns = s.documents.townByUnit;
    n.unit10Locative = s.documents.unit10Locative;
    n.unit10English = s.documents.unit10English;
    n.unit10Field = s.documents.unit10FieldEnglish;
    n.unit10FieldTurkish = s.documents.unit10FieldTurkish;
    n.universityName = s.documents.universityName;
    n.universityNameEnglish = s.documents.universityNameEnglish;
    return n;
}

// Month names come from a fixed table, so the result does not depend on the system's language. The
// longest month gives "September 12, 2013", 18 characters, which fits the 20 of INGTARIH.
QString englishDate(const QDate &d)
{
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    // An invalid date has month 0, which would read the table at -1.
    if (!d.isValid())
        return {};
    return QString::fromLatin1(months[d.month() - 1]) + QLatin1Char(' ') + report::zeroPadded(d.day(), 2) + QStringLiteral(", ")
           + QString::number(d.year());
}

// Replaces the letters one for one, so the length stays the same and other characters pass
// through: "ÇİÇEK" becomes "CICEK".
QString withoutTurkishLetters(const QString &text)
{
    // The two strings are parallel: the letter at a position here is replaced by the one at the
    // same position in the other. A new letter has to be added to both at the same place.
    static const QString from = QStringLiteral("ÇĞİıÖŞÜçğöşü");
    static const QString to = QStringLiteral("CGIiOSUcgosu");
    QString out = text;
    for (QChar &ch : out) {
        const qsizetype at = from.indexOf(ch);
        if (at >= 0)
            ch = to[at];
    }
    return out;
}

// The family's own table is asked first and the general one answers for the rest: BOLADI is 60 in
// general, 50 for the second issue and 40 for the single student. A result of 0 means no limit to
// apply(), and for the single student also marks fields to be dropped.
int frontFieldWidth(const QString &name, FrontFamily family)
{
    if (family == FrontFamily::SecondIssue) {
        static const QHash<QString, int> second = {{QStringLiteral("AD1"), 40},    {QStringLiteral("BOLADI"), 50},
                                                   {QStringLiteral("INGBOLADI"), 50}, {QStringLiteral("ABD"), 50},
                                                   {QStringLiteral("INGABD"), 50},  {QStringLiteral("DERECE1"), 50}};
        if (second.contains(name))
            return second.value(name);
    } else if (family == FrontFamily::SingleStudent) {
        static const QHash<QString, int> single = [] {
            QHash<QString, int> w;
            for (const char *n : {"AD1", "BOLADI", "ALAN3", "ALAN33", "BOLBSK", "BOLADI2"})
                w.insert(QString::fromLatin1(n), 40);
            // Not all of these are narrower than the general widths: BOLPROG grows from 40 to 50,
            // while ABD and INGABD shrink from 60 to 50.
            for (const char *n : {"INGBOLADI", "BOLPROG", "ABD", "INGABD", "DEGER12"})
                w.insert(QString::fromLatin1(n), 50);
            w.insert(QStringLiteral("IBOLBSK"), 20);
            w.insert(QStringLiteral("UNV"), 10);
            // Fields the older design has not.
            for (const char *n : {"DTEXT", "DERECE1", "SYAZ", "HAK", "SAGALT", "INGBIRADI", "S1", "S2", "S3", "DEGER77",
                                  "ILKOGR", "ANABILIM", "SHORTTITLE"})
                w.insert(QString::fromLatin1(n), 0);
            return w;
        }();
        // Asks contains() and not for a width above 0, because a stored 0 is an answer of its own
        // here. Falling through would return the general width and keep a field this design does
        // not have.
        if (single.contains(name))
            return single.value(name);
    }
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        // A name given twice keeps the width of the later call.
        auto put = [&w](std::initializer_list<const char *> names, int width) {
            for (const char *n : names)
                w.insert(QString::fromLatin1(n), width);
        };
        put({"AD1", "BIRADI", "INGBIRADI", "INGBOLADI1", "INGBOLADI2", "DEGER13", "REKTOR"}, 50);
        put({"INGTARIH"}, 20);
        put({"BOLADI", "INGBOLADI"}, 60);
        put({"BOLADI1", "BOLPROG", "ZIRPROG", "ZIRINGPROG", "OGRDER", "UNVAN", "U1", "U2", "DEKMUD"}, 40);
        put({"DEGER1", "DEGER2", "DEGER3", "DEGER4", "DEGER5", "DEGER6", "DEGER7", "DEGER8", "DEGER10", "DEGER11", "DEGER77",
             "S1", "S2", "S3", "ILKOGR", "ANABILIM", "PROG", "INGPROG", "SYAZ", "DERECE", "HAK", "SAGALT"},
            50);
        put({"ALAN1", "ALAN2", "ALAN4", "ALAN11", "ALAN22", "ALAN44", "DEKMUD"}, 40);
        put({"ALAN3", "ALAN33"}, 45);
        put({"ABD", "INGABD"}, 60);
        // In effect unlimited, yet not 0: ONSAYFA drops a field from the older design only when
        // its width without that family is above 0, so this field needs a positive entry.
        put({"DTEXT"}, 1000000);
        put({"VE"}, 2);
        put({"DERECE1"}, 65);
        put({"UNVANN"}, 20);
        put({"DEKANMUDUR", "DEKAN1MUDUR1"}, 30);
        put({"MEZTAR1"}, 10);
        put({"SHORTTITLE"}, 10);
        return w;
    }();
    // Gives 0 for a name not listed, and apply() then stores its text uncut.
    return widths.value(name);
}

// ONSAYFA puts this text into page.refusal and returns at once, so a refused page has no layout
// from a rule. The row argument names the missing row, usually with its code in brackets.
QString missingRowText(const QString &ogrno, const QString &row)
{
    return ogrno + QStringLiteral(" NUMARALI ÖĞRENCİNİN ") + row + QStringLiteral(" BULUNAMADI, DİPLOMASI DÖKÜLMEDİ.");
}

// ------------------------------------------------------------------ sources

const db::Record *FrontPageSources::division(const QString &code6) const
{
    // The pointer leads into the loaded table and is valid until the next load(), which clears it.
    // A missing division is no error; the caller gets a null pointer and must test it.
    const auto it = m_divisions.constFind(code6);
    return it == m_divisions.constEnd() ? nullptr : &*it;
}

// Keyed by the student number as text, so it finds a row only for graduates covered by the
// condition given to load().
const db::Record *FrontPageSources::institute(const QString &ogrno) const
{
    const auto it = m_institutes.constFind(ogrno);
    return it == m_institutes.constEnd() ? nullptr : &*it;
}

// Reads the code tables whole and the graduate-school rows only for the selected graduates. The
// first failing read stops the rest and its status is returned; the tables read up to then stay
// filled, so the caller must check the status before using them.
db::Status FrontPageSources::load(Context &c, const QString &where, const QVariantList &binds)
{
    // Emptying everything first allows the same object to be loaded again without rows of the
    // previous selection remaining. Pointers handed out earlier become invalid here.
    m_units.clear();
    m_dbolum.clear();
    m_titles.clear();
    m_departments.clear();
    m_equivalence.clear();
    m_divisions.clear();
    m_institutes.clear();
    // Shared reading loop. One record is reused for all rows of a query, so keep must store a copy
    // and not a reference; the hash inserts below do that.
    auto readAll = [&c](const QString &table, const QString &sql, const QVariantList &b,
                        const std::function<void(const db::Record &)> &keep) {
        db::Cursor cur = c.db->query(sql, b);
        db::Record r(c.db->table(table));
        db::Status st;
        while ((st = cur.next(r)).ok())
            keep(r);
        // The loop ends on any status that is not ok. Running out of rows is the normal end and is
        // reported as success; anything else is a real failure.
        return st.code == db::NoMoreRows ? db::Status::success() : st;
    };
    // Packs unit and department into one number: unit 33, dept 8 gives 3308, and a unit alone
    // gives 3300. This keeps keys apart as long as department codes stay below 100.
    auto code = [](const db::Record &r, const char *unit, const char *dept) {
        return int(r.integer(QString::fromLatin1(unit))) * 100 + (dept ? int(r.integer(QString::fromLatin1(dept))) : 0);
    };
    db::Status st = readAll(QStringLiteral("ogr.FAKULTE1"), QStringLiteral("SELECT * FROM ogr.FAKULTE1"), {},
                            [&](const db::Record &r) { m_units.insert(code(r, "BIRKODU", nullptr), r); });
    if (st.ok())
        st = readAll(QStringLiteral("ogr.DBOLUM1"), QStringLiteral("SELECT * FROM ogr.DBOLUM1"), {},
                     [&](const db::Record &r) { m_dbolum.insert(code(r, "BIRKOD", "BOLKOD"), r); });
    if (st.ok())
        st = readAll(QStringLiteral("ogr.UNVAN1"), QStringLiteral("SELECT * FROM ogr.UNVAN1"), {},
                     [&](const db::Record &r) { m_titles.insert(code(r, "BIRKOD", "BOLKOD"), r); });
    if (st.ok())
        st = readAll(QStringLiteral("ogr.BOLUM1"), QStringLiteral("SELECT * FROM ogr.BOLUM1"), {},
                     [&](const db::Record &r) { m_departments.insert(code(r, "BIRKOD", "BOLKOD"), r); });
    // Stores only the start date for the pair of codes. If a pair occurs more than once, the row
    // read last wins.
    if (st.ok())
        st = readAll(QStringLiteral("ogr.ESDBOL2"), QStringLiteral("SELECT * FROM ogr.ESDBOL2 ORDER BY BIRKOD, BOLKOD"), {},
                     [&](const db::Record &r) { m_equivalence.insert(code(r, "BIRKOD", "BOLKOD"), r.date(QStringLiteral("UYGTAR"))); });
    if (st.ok())
        st = readAll(QStringLiteral("ogr.ABD1"), QStringLiteral("SELECT * FROM ogr.ABD1"), {}, [&](const db::Record &r) {
            // The key joins three codes of two digits, so unit 85, dept 9, division 3 is filed as
            // "850903". It has to match the first six characters of a graduate-school row's ABD,
            // which is what ONSAYFA looks up.
            m_divisions.insert(report::zeroPadded(int(r.integer(QStringLiteral("BIRKOD"))), 2) + report::zeroPadded(int(r.integer(QStringLiteral("BOLKOD"))), 2)
                                   + report::zeroPadded(int(r.integer(QStringLiteral("ABDKOD"))), 2),
                               r);
        });
    if (st.ok())
        st = readAll(QStringLiteral("ogr.ENSTITU1"),
                     QStringLiteral("SELECT x.* FROM ogr.ENSTITU1 x JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = x.KAYYIL AND m.BIRKOD = x.BIRKOD"
                                    " AND m.BOLKOD = x.BOLKOD AND m.SIRNUM = x.SIRNUM WHERE ")
                         + where,
                     binds, [&](const db::Record &r) { m_institutes.insert(ogrnoOf(r), r); });
    // Either success or the first failure; each read after a failure was skipped by the tests
    // above.
    return st;
}

// ------------------------------------------------------------------ the page

FrontPage ONSAYFA(Context &c, const db::Record &graduate, const FrontPageSources &sources, const FrontOptions &options)
{
    // Works in a fixed order: read the graduate, settle the unit and department, refuse if a
    // needed row is missing, fill the fields from the rows, collect the values for the rules, and
    // only then apply a rule. Rules read both fields and environment, so nothing they use may be
    // filled later.
    FrontPage page;
    page.ogrno = ogrnoOf(graduate);
    page.family = options.family;
    const bool single = options.family == FrontFamily::SingleStudent;
    G g;
    g.second = options.family == FrontFamily::SecondIssue;
    // An invalid option means the usual date. The moved date reaches the rules through g and
    // through nothing else.
    g.cutOff = options.cutOff.isValid() ? options.cutOff : titleCutOff();
    g.unit = int(graduate.integer(QStringLiteral("BIRKOD")));
    g.dept = int(graduate.integer(QStringLiteral("BOLKOD")));
    g.okulno = int(graduate.integer(QStringLiteral("OKULNO")));
    g.kayyil = int(graduate.integer(QStringLiteral("KAYYIL")));
    g.meztar = graduate.date(QStringLiteral("MEZTAR"));
    g.kaytar = graduate.date(QStringLiteral("KAYTAR"));
    // Upper case first, so that a level stored in small letters meets the rules' Y, D and T.
    const QString level = graduate.text(QStringLiteral("HAZIRLIK")).toUpper();
    g.level = level.isEmpty() ? QChar() : level.at(0);
    g.associate = options.associate;
    g.medicalBachelor = options.medicalBachelor;

    // 1-2. The equivalent department from its start date on: it steers the unit, department
    // and title reads and the rule, never the graduate's own rows.
    // The older design has no equivalence step.
    const QDate start = single ? QDate() : sources.equivalenceStart(g.unit, g.dept);
    // The start day itself already counts. Without a start date or a graduation date the
    // graduate's own codes stay.
    if (start.isValid() && g.meztar.isValid() && g.meztar >= start) {
        const QString code = esdblkdbul(c, g.unit, g.dept);
        // The code must be two digits of unit and two of department. Anything else refuses the
        // page here, before a wrong unit could choose the rule.
        if (code.trimmed().size() != 4) {
            page.refusal = missingRowText(page.ogrno, QStringLiteral("BÖLÜM KAYDI (eşdeğer bölüm kodu)"));
            return page;
        }
        // A code "3308" gives unit 33 and dept 8; all later reads by unit and department use these
        // numbers.
        g.unit = code.left(2).toInt();
        g.dept = code.mid(2, 2).toInt();
    }
    // The page reports the codes actually used, which after an equivalence are not those in the
    // graduate's row.
    page.unit = g.unit;
    page.dept = g.dept;

    // 3-4. Unit and diploma department: a graduate without them gets no page.
    const db::Record *unit = sources.unit(g.unit);
    // unit and dbolum are used below without further tests, so both checks must stay ahead of the
    // field filling.
    if (!unit) {
        page.refusal = missingRowText(page.ogrno, QStringLiteral("BİRİM KAYDI (") + report::zeroPadded(g.unit, 2) + QLatin1Char(')'));
        return page;
    }
    const db::Record *dbolum = sources.diplomaDepartment(g.unit, g.dept);
    if (!dbolum) {
        page.refusal = missingRowText(page.ogrno, QStringLiteral("DİPLOMA BÖLÜM KAYDI (") + report::zeroPadded(g.unit, 2) + report::zeroPadded(g.dept, 2) + QLatin1Char(')'));
        return page;
    }
    const QString type = unit->text(QStringLiteral("OTIP"));
    g.type = type.isEmpty() ? QChar() : type.at(0);
    // A reference into the page, not a copy: what apply() writes through page is visible through
    // f, and the clean-up at the end works on the same fields.
    QHash<QString, QString> &f = page.fields;
    f.insert(QStringLiteral("REKTOR"), options.rector.left(50));
    // Stored at full length here. The general printing cuts a field only when a rule sets it; the
    // other two families cut all of them further down.
    f.insert(QStringLiteral("BIRADI"), unit->text(QStringLiteral("BIRADI")));
    f.insert(QStringLiteral("DEKMUD"), unit->text(QStringLiteral("DEKMUD")).left(40));
    f.insert(QStringLiteral("INGBIRADI"), unit->text(QStringLiteral("INGDERSAD")));
    f.insert(QStringLiteral("BOLADI"), dbolum->text(QStringLiteral("BOLADI")));
    f.insert(QStringLiteral("INGBOLADI"), dbolum->text(QStringLiteral("INGDERSAD")));
    f.insert(QStringLiteral("OGRDER"), dbolum->text(QStringLiteral("OGRDER")));

    // 5. The professional title.
    QString englishTitle;
    // A missing title row is no reason for refusal. UNVAN, U1 and U2 are then not filled, and
    // {ENGTITLE} expands to nothing.
    if (const db::Record *title = sources.title(g.unit, g.dept)) {
        f.insert(QStringLiteral("UNVAN"), title->text(QStringLiteral("UNVAN")));
        f.insert(QStringLiteral("U1"), QStringLiteral("UNVANINI"));
        f.insert(QStringLiteral("U2"), QStringLiteral("VE"));
        englishTitle = title->text(QStringLiteral("INGUNVAN"));
    }

    // 6-7. Signatory titles, name and dates.
    f.insert(QStringLiteral("DEKANMUDUR"), QStringLiteral("DEKAN"));
    // The dean is the starting value for both languages; rules for schools and the conservatory
    // replace it.
    f.insert(QStringLiteral("DEKAN1MUDUR1"), QStringLiteral("DEAN"));
    // Joined first and cut afterwards, so the limit applies to the whole name: 50 characters in
    // the general printing, 40 in the other two.
    f.insert(QStringLiteral("AD1"), (graduate.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + graduate.text(QStringLiteral("OGRSOY")))
                                        .left(frontFieldWidth(QStringLiteral("AD1"), page.family)));
    if (single) {
        // A missing department row only leaves BOLBSK unset. Rules of this design may still
        // replace it with the head of a sub-programme or division.
        if (const db::Record *dep = sources.department(g.unit, g.dept))
            f.insert(QStringLiteral("BOLBSK"), dep->text(QStringLiteral("BOLBSK")).left(40));
        // The older design takes the university's and the rector's names from page members. REKTOR
        // is therefore removed again below, and INGBIRADI with it, as this design has no such
        // field.
        page.universityName = options.names.universityName;
        page.universityNameEnglish = options.names.universityNameEnglish;
        page.universityCity = options.names.universityCity;
        page.rectorName = options.names.rectorName;
        f.remove(QStringLiteral("REKTOR"));
        f.remove(QStringLiteral("INGBIRADI"));
    }
    // The window's widths: the names read from the rows are cut before any rule uses them.
    if (options.family != FrontFamily::General)
        for (auto it = f.begin(); it != f.end(); ++it)
            if (const int w = frontFieldWidth(it.key(), page.family); w > 0)
                it.value() = it.value().left(w);
    // Filled after the cutting loop, because the date needs none: ten characters for a width of
    // 10. A missing date gives an empty text.
    f.insert(QStringLiteral("MEZTAR1"), g.meztar.isValid() ? g.meztar.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    f.insert(QStringLiteral("INGTARIH"), englishDate(g.meztar).left(20));

    // The values the rules print besides the fields: the graduate-school row by the
    // graduate's own number, its division, the sub-programme, the deployment's names.
    const FrontNames &d = options.names;
    page.campusCity5 = d.campusCity5;
    // Holds every name a rule may write in braces without "=". These are the uncut row texts, so
    // {DBLM:BOLADI} can be longer than the BOLADI field, which may already have been cut for the
    // family.
    QHash<QString, QString> env;
    env.insert(QStringLiteral("FAK:BIRADI"), unit->text(QStringLiteral("BIRADI")));
    env.insert(QStringLiteral("FAK:INGDERSAD"), unit->text(QStringLiteral("INGDERSAD")));
    env.insert(QStringLiteral("DBLM:BOLADI"), dbolum->text(QStringLiteral("BOLADI")));
    env.insert(QStringLiteral("DBLM:INGDERSAD"), dbolum->text(QStringLiteral("INGDERSAD")));
    env.insert(QStringLiteral("ENGTITLE"), englishTitle);
    // Names ending in "_" bring their own blank. "{TOWN_}MESLEK YÜKSEKOKULU" thus has no leading
    // blank when no town is configured, while {TOWN} leaves the spacing to the rule.
    env.insert(QStringLiteral("CITY_"), spaced(d.universityCity));
    env.insert(QStringLiteral("CAMPUS5_"), spaced(d.campusCity5));
    // Looked up by the unit after any equivalence, and empty for units without an entry.
    const QString town = d.towns.value(g.unit).trimmed();
    env.insert(QStringLiteral("TOWN"), town);
    env.insert(QStringLiteral("TOWN_"), spaced(town));
    env.insert(QStringLiteral("TOWNASCII"), withoutTurkishLetters(town));
    env.insert(QStringLiteral("U10:LOC"), d.unit10Locative);
    env.insert(QStringLiteral("U10:NAME"), d.unit10Name);
    env.insert(QStringLiteral("U10:ENG"), d.unit10English);
    env.insert(QStringLiteral("U10:FIELD"), d.unit10Field);
    // Limited to 20 characters here, because its field DEGER12 would allow 50.
    env.insert(QStringLiteral("U10:FIELDTR"), d.unit10FieldTurkish.left(20));
    if (g.okulno != 0) {
        if (const db::Record *sub = sources.diplomaDepartment(g.unit, g.okulno)) {
            // Set only when the row exists, so rules testing g.sub print the sub-programme's names
            // only when there are some. The lookup pairs the unit in force with the graduate's own
            // okulno.
            g.sub = true;
            env.insert(QStringLiteral("SUB:BOLADI"), sub->text(QStringLiteral("BOLADI")));
            env.insert(QStringLiteral("SUB:INGDERSAD"), sub->text(QStringLiteral("INGDERSAD")));
        }
        if (const db::Record *subDept = sources.department(g.unit, g.okulno)) {
            env.insert(QStringLiteral("SUB:BOLBSK"), subDept->text(QStringLiteral("BOLBSK")));
        }
    }
    if (const db::Record *ens = sources.institute(page.ogrno)) {
        g.institute = true;
        const QString abd = ens->text(QStringLiteral("ABD"));
        g.division6 = abd.left(6);
        // Trimmed copies for the conditions, so a PROG of blanks counts as empty. What gets
        // printed is the untrimmed text placed in the environment below.
        g.insProg = ens->text(QStringLiteral("PROG")).trimmed();
        g.insIngProg = ens->text(QStringLiteral("INGPROG")).trimmed();
        g.insUnv = ens->text(QStringLiteral("UNV")).trimmed();
        env.insert(QStringLiteral("ENS:PROG"), ens->text(QStringLiteral("PROG")));
        env.insert(QStringLiteral("ENS:INGPROG"), ens->text(QStringLiteral("INGPROG")));
        env.insert(QStringLiteral("ENS:UNV"), ens->text(QStringLiteral("UNV")));
        // ABD holds the six-digit code, one separating character and then the name, so the name
        // starts at index 7. A text with nothing after the code gives an empty name.
        env.insert(QStringLiteral("ENS:ABD8"), abd.mid(7));
        env.insert(QStringLiteral("ENS:INGABD"), ens->text(QStringLiteral("INGABD")));
        env.insert(QStringLiteral("SHORTDEGREE"), shortDegree(ens->text(QStringLiteral("UNV"))));
        // An unknown division leaves g.division false and the {ABD:} names unset; the graduate is
        // still printed, without the steps that depend on hasDivision.
        if (const db::Record *div = sources.division(g.division6)) {
            g.division = true;
            env.insert(QStringLiteral("ABD:ABDADI"), div->text(QStringLiteral("ABDADI")));
            env.insert(QStringLiteral("ABD:INGABDADI"), div->text(QStringLiteral("INGABDADI")));
            env.insert(QStringLiteral("ABD:ABDBSK"), div->text(QStringLiteral("ABDBSK")));
        }
    } else {
        // Without this entry {SHORTDEGREE} would expand to nothing. With it, a master's graduate
        // without a graduate-school row gets "MASTER" before the cut-off.
        env.insert(QStringLiteral("SHORTDEGREE"), shortDegree(QString()));
    }

    // 8. The rule.
    if (single) {
        apply(singleRuleOf(g.unit).steps, g, env, page);
        // Fields the older design has not are never printed.
        for (auto it = f.begin(); it != f.end();)
            it = frontFieldWidth(it.key(), page.family) == 0 && frontFieldWidth(it.key()) > 0 ? f.erase(it) : std::next(it);
        // The older design ends here: associateRule() and the second issue's steps are not for it.
        return page;
    }
    // Unit 1 is kept out because its own rule handles associate graduates. A unit of another type
    // also keeps its own rule, even when the option is set.
    const bool associate = g.unit >= 2 && options.associate && (g.type == u'F' || g.type == u'Y');
    // The associate rule replaces the unit's rule and is not added to it.
    apply(associate ? associateRule().steps : ruleOf(g.unit).steps, g, env, page);
    if (g.second && !associate) {
        // Must run after the general rule, since its steps override fields set there and some read
        // them back through {=FIELD}. Associate pages skip it, because these differences are
        // written against the unit's own rule.
        apply(secondIssueSteps(g.unit), g, env, page);
        // The school layout's "OF" line and the veterinary layout's left underscore line
        // are left out of this graduate's page only.
        page.hideOfLines = g.unit == 16 || g.unit == 17 || g.unit == 23;
    }
    return page;
}

} // namespace ogris::graduation
