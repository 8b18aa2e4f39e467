#pragma once
// The English diploma supplement DIPEKI ("DİPLOMA EKİ"): one graduate by number, or the
// graduates of a department who graduated in one year (optionally one month), printed on
// A3 landscape sheets, two A4 pages side by side, so that a folded sheet is a four-page
// booklet. The outer side (structure DOKUM1) holds page 4 (the national higher-education
// system with its diagram) and page 1 (letterhead, holder, qualification, level); the inner
// side (structure DOKUM) page 2 (programme and course table) and page 3 (grading, function
// of the qualification, certification). The preview shows each graduate's sides in turn; a
// print or a PDF sends the inner sides first, then the outer sides. "43B DÖK" prints the
// one-page A4 addition 4.3.B (DOKUM11) with the minor-programme courses of one graduate.
//
// Every graduate's values start blank: nothing printed for one graduate is carried over to
// the next. The reads of a run are set-wise: the graduates, their minor-programme and
// exchange rows, their course rows with the term offers, the equivalences, the course
// categories, the elective names and the GPAs each in one query per run.

#include "context.h"
#include "grading/gpa.h"
#include "graduation/institutegrade.h"
#include "report/reportwindow.h"

#include <QDate>
#include <QImage>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace ogris::graduation {

// ---------------------------------------------------------------- selection

struct SupplementSelection {
    QString OGRNO;  // one graduate when it holds a number other than 0
    QString BOLUM;  // "BBKK name": the department of a department run
    int MEZAY = 0;  // graduation month, 0 = every month
    int MEZYIL = 0; // graduation year of a department run
    bool byNumber() const;
    int unit() const { return BOLUM.left(2).toInt(); }
    int department() const { return BOLUM.mid(2, 2).toInt(); }
    static SupplementSelection from(const report::Values &v);
};

// What the window decides beyond the selection.
struct SupplementOptions {
    QString FORM = QStringLiteral("1"); // '1' outer and inner side, '2' the inner side only
    bool associate = false;             // "Ön Lisans Diploması İçin"
    bool blank = false;                 // "Boş Diploma Eki"
    static SupplementOptions from(const report::Values &v);
};

// A run needs an 11-digit number, or a department and a year (empty: it may run).
QString checkSupplementSelection(const SupplementSelection &s, QString *focus = nullptr);
// The addition needs an 11-digit number.
QString checkAdditionNumber(const QString &ogrno);

inline const QString selectionNeededText =
    QStringLiteral("Öğrenci numarasını 11 hane olarak ya da bölüm kodu ile mezuniyet yılını giriniz...");
inline const QString additionNumberText = QStringLiteral("Lütfen öğrenci numarası 11 hane ve rakamlardan oluşacak şekilde girin...");
inline const QString additionNoGraduateText = QStringLiteral(" numaralı mezun bulunamadı; diploma eki 4.3.B dökülmedi.");
// One message per run for the units without a published unit row, and for the course
// rows left out for want of their term offer.
QString unitsWithoutRowText(const QList<int> &units);
QString coursesWithoutOfferText(const QStringList &entries);

// ---------------------------------------------------------------- fixed texts

// The supplement's fixed English texts by key ("purpose", "national", "level.first", ...):
// the program's own, or the deployment's file "supplement_texts.txt" in its image folder.
class SupplementTexts {
public:
    // A deployment's file that cannot be opened or read, is not UTF-8 text or holds a
    // control character sets `*error` (naming the file and the line; the built-in texts
    // are answered, not to be printed as if the file's).
    static SupplementTexts load(const Settings &s, QString *error);
    // The built-in texts only.
    static SupplementTexts builtin();
    QString operator[](const QString &key) const { return m_texts.value(key); }
    // Parses the file format (keys in brackets; '#' comment lines).
    static QHash<QString, QString> parse(const QString &content);

private:
    QHash<QString, QString> m_texts;
};

// ---------------------------------------------------------------- holder and texts

// Place and date of birth (1.3) from the birthplace code (province 2 + district 2).
QString birthLine(const QString &DOGYER, const QString &DOGYERAD, const QDate &DOGTAR, const QString &provinceName);
// The remark under 2.1: exchange over minor programme over vertical transfer (type 4).
QString transferRemark(const QString &KAYSEK, bool minorProgramme, bool exchange);

enum class InnerBand { General, Medical, Dental, Master, Doctorate };
InnerBand innerBand(int unit, const QString &HAZIRLIK);

enum class Emphasis { None, ShortCycle, FirstCycle, SecondCycle, ThirdCycle, Dentistry, Medicine };
// The box of the diagram that stands for the graduate's level; `unitType` is the unit's
// FAK:OTIP (blank without a row).
Emphasis emphasisOf(int unit, const QString &HAZIRLIK, const QString &unitType);

// The course table: six columns, line n of each belonging to the same table row.
struct CourseTable {
    QStringList KODLAR, ADLAR, DEGER, KREDI, ECTS, NOTU;
    QString YAZ, YAZ1;
    void row(const QString &code, const QString &title = {}, const QString &category = {}, const QString &credit = {},
             const QString &ects = {}, const QString &grade = {});
    int size() const { return int(KODLAR.size()); }
};

// The report variables of one graduate.
struct SupplementPage {
    QString OGRNO, OGRSOY, OGRADI, DOGYERAD, DIPNO;
    QDate DIPTAR;
    QString UNVAN, DIGER, BOLADI2, OGRDER, BOLSURE, TEXT13, AMAC, TEXT8, INGPROGTURU, BOLAMAC, INGBOLAMAC, TACIKLAMA, TEXT9,
        TEXT12, BIRADI1, WEBADR;
    CourseTable courses;
    InnerBand band = InnerBand::General;
    Emphasis emphasis = Emphasis::None;
    QString subject; // the graduate's number, also on a blank supplement
};

// The unit texts of sections 3 to 6 from the unit's published row (step by unit type).
struct PublishedUnit {
    QString OTIP, INGDERSAD, WEBADR;
};
void applyUnitTexts(SupplementPage *p, int unit, const QString &HAZIRLIK, const PublishedUnit &u, const QString &INGBOLSURE,
                    const SupplementTexts &t);

// ---------------------------------------------------------------- course sections

// A graduate's course row (ogr.MEZUNNOT1 or ogr.YANDAL1) with its term offer.
struct SupplementCourseRow {
    CourseCode ders;
    int AKTYIL = 0, DONEM = 0;
    Decimal NUMBASNOT;
    QString YHARFNOT, SONUC, SONDUR, KAYITDUR;
    bool offered = false;
    QString INGDERSAD;
    Decimal DERSTEO, DERSUYG, DERSKRE;
    int DEGSEK = 0, TRANSFLAG = 0, HAZIRLIK = 0;
};

// What the undergraduate section looks up beside the rows, read once per run.
struct CourseLookups {
    QHash<quint32, QVector<quint32>> equivalents; // course -> its equivalents (ogr.ESDEGER1)
    QHash<quint32, int> TIPI;                     // ogr.DERSLER1: 1 required, 2 elective, 3 core elective
    QHash<QPair<qint64, quint32>, QString> electiveNames; // (graduate, course) -> ogr.SECADI1
};

// One course of the undergraduate queue.
struct TransEntry {
    QString DONBUL;  // group key: semester digit + parity ('0' + parity for the preparatory class)
    QString DERSKOD; // 7 digits
    quint32 packed = 0;
    QString DERSAD;
    Decimal DERSKRE, ECTS;
    int DEGSEK = 0, TRANSFLAG = 0;
    QString KAYITDUR, NUMBASNOT, SONUC, SONDUR, YILDIZ, HAZIRLIK;
};

// The graduate's grades are 100-point marks before 26/12/2005, letters from that date.
bool hundredPointScale(const QDate &MEZTAR);

// DIPEKMNOT / DIPEKYANNOT: the queue from the rows in course, year and term order; rows
// without a term offer are left out and named in `withoutOffer` ("number course").
QVector<TransEntry> DIPEKMNOT(const QVector<SupplementCourseRow> &rows, bool hundred, const QString &ogrno, QStringList *withoutOffer);
// DIPEKLDERS / DIPEKYANDERS: the table, its totals and the CGPA (`gpa` null or failed:
// blank average and grade lines). The addition starts with the heading "4.3.B/1." and
// leaves out the two grade lines.
CourseTable DIPEKLDERS(QVector<TransEntry> queue, const StudentNumber &graduate, const CourseLookups &l,
                       const grading::GpaResult *gpa, bool hundred, bool addition);
// The final grade word of an undergraduate average.
QString undergraduateGradeWord(const Decimal &average, bool hundred);

// DIPEKHARF is ENSHARF. DIPEKDERS: the table of a graduate-school graduate from the course
// list of the graduation grade; `TIPI` holds the categories of ogr.EDERSLER1 by 9-digit code
// (a code missing there gets no table row).
CourseTable DIPEKDERS(const InstituteGrade &g, int KAYYIL, const QString &HAZIRLIK, const QHash<QString, int> &TIPI);
QString instituteGradeWord(const Decimal &average, const QString &HAZIRLIK);

// ---------------------------------------------------------------- runs

// The letterhead and the addresses of 6.2 from the documents section of the settings.
struct SupplementPrint {
    QString address, phone, web;                 // the three letterhead lines
    QStringList sources;                         // the five addresses of 6.2
    QImage signature;                            // "diploma_ imza.jpg" of the image folder
    static SupplementPrint from(const Settings &s);
};

// The report structures, in the order a print sends them.
QStringList supplementStructures();

// DIPEKBILGI: the selected graduates' pages into `out` (outer then inner side per
// graduate, or the inner side only). `perGraduate` follows every graduate printed.
db::Status DIPEKBILGI(Context &c, const SupplementSelection &s, const SupplementOptions &o, report::Builder &out,
                      const std::function<void()> &perGraduate = {});
// The values of every graduate of a selection without printing (what the pages show).
db::Status supplementPages(Context &c, const SupplementSelection &s, const SupplementOptions &o,
                           const std::function<void(const SupplementPage &)> &each);

// DIPEK43B: the addition of one graduate on A4. No graduate row: the message, no page.
struct AdditionPage {
    QString OGRNO, OGRSOY, OGRADI, DOGYERAD, UNVAN;
    CourseTable courses;
};
db::Status additionPage(Context &c, const QString &ogrno, bool associate, AdditionPage *out, bool *found);
db::Status DIPEK43B(Context &c, const QString &ogrno, bool associate, report::Builder &out);

// Pages.
void printOuterSide(report::Builder &out, const SupplementPage &p, const SupplementPrint &print);
void printInnerSide(report::Builder &out, const SupplementPage &p, const SupplementPrint &print);
void printAddition(report::Builder &out, const AdditionPage &p);

// The window.
report::ReportDef dipekiDef();
report::ReportDef addition43BDef();
void DIPEKI(Context &c);

} // namespace ogris::graduation
