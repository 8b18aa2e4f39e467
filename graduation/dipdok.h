#pragma once
// The general diploma printing DIPDOK ("DİPLOMA DÖKÜMÜ"): graduates chosen by number or by
// diploma department (with the sub-programme code OKULNO), optionally by graduation year and
// month, checked against their diploma records and printed into one preview of four report
// structures (front pages in DOKUM, DOKUM4, DOKUM2; back pages in DOKUM5). The preview keeps
// the order produced; a print or a PDF sends the structures one after the other. From the
// same window the office numbers and marks the diplomas (diplomanumbering.h) and prints the
// list of graduates (DIPLISTE).

#include "context.h"
#include "report/reportwindow.h"

#include <QString>
#include <functional>
#include <QStringList>

namespace ogris::graduation {

// What the window's fields choose.
struct DiplomaSelection {
    QString DT = QStringLiteral("1"); // '1' one student by number, '2' a department
    QString OGRNO;
    QString BOLUM;                    // "BBKK name"
    int MEZAY = 0;                    // graduation month, 0 = any
    int MEZYIL = 0;                   // graduation year, 0 = any
    bool byNumber() const { return DT == u"1"; }
    int unit() const { return BOLUM.left(2).toInt(); }
    int department() const { return BOLUM.mid(2, 2).toInt(); }

    static DiplomaSelection from(const report::Values &v);
};

// The refusal of a selection before anything is read (empty when it may run) and the
// field to select: a number run needs 11 digits and a student the user may reach; a
// department run (and numbering, marking and the list, `departmentOnly`) a department the
// user may reach.
QString checkSelection(Context &c, const DiplomaSelection &s, bool departmentOnly, QString *focus = nullptr);

// The graduates of a selection on ogr.MEZUNKIM1 aliased m: the condition with its binds and
// the order (with a year by diploma number, else by entry year and sequence number, the
// number's other parts breaking ties). `onlyGraduated` adds status 'M'.
struct GraduateQuery {
    QString where;
    QVariantList binds;
    QString order;
};
GraduateQuery graduateQuery(const DiplomaSelection &s, bool departmentOnly, bool onlyGraduated);

// The page choice of the window.
inline const QString frontPage = QStringLiteral("1");
inline const QString backPage = QStringLiteral("2");

// The report structures of the run, in the order a print sends them (the second issue
// has no DOKUM5: its back pages go into DOKUM2).
QStringList diplomaStructures(bool secondIssue = false);

// The print loop DOKUMYAP over the selection into `out`: its warnings and refusals are
// collected and shown once when it ends (one as a plain message, more as one summary with
// their counts, RunWarnings); for the back-page choice one back page (with its grade) per accepted graduate,
// for the front-page choice the whole diploma (front page, grade, back page; the two
// special medical diplomas only their front page). `perGraduate` is called once for every
// front page printed (the window's counter and progress bar). Writes nothing. A read error
// ends the run with the driver's status.
struct FrontOptions;
db::Status DOKUMYAP(Context &c, const DiplomaSelection &s, const QString &pageChoice, report::Builder &out);
db::Status DOKUMYAP(Context &c, const DiplomaSelection &s, const QString &pageChoice, const FrontOptions &front,
                    report::Builder &out, const std::function<void()> &perGraduate = {});

// Texts of the loop.
inline const QString statusWarningText =
    QStringLiteral("DİKKAT !!! BU ÖĞRENCİNİN STATÜSÜ MEZUN OLARAK GÖRÜNMÜYOR. HATALI DİPLOMA DÖKÜMÜ OLMASIN....");
inline const QString noSerialText = QStringLiteral(" NUMARALI ÖĞRENCİ İÇİN SERİ NO GİRİLMEMİŞTİR.");
inline const QString alreadyPrintedText = QStringLiteral(" NUMARALI ÖĞRENCİ İÇİN DAHA ÖNCE DİPLOMA DÖKÜLMÜŞTÜR.");
inline const QString emptySerialText = QStringLiteral("SIRA NUMARASI BOŞ OLAMAZ");
// A graduate whose grade is printed but cannot be decided gets no page.
QString undecidedGradeText(const QString &ogrno, const QString &reason);
// The summary of a run's warnings and the kinds it counts.
inline const QString diplomaWarningsTitle = QStringLiteral("DİPLOMA DÖKÜMÜ UYARILARI");
inline const QString noAccessKind = QStringLiteral("Erişilemeyen öğrenci");
inline const QString statusKind = QStringLiteral("Statüsü mezun görünmeyen");
inline const QString noSerialKind = QStringLiteral("Seri no girilmemiş");
inline const QString alreadyPrintedKind = QStringLiteral("Daha önce dökülmüş");
inline const QString frontRefusedKind = QStringLiteral("Ön sayfası basılamayan");
inline const QString undecidedKind = QStringLiteral("Bitirme notu belirlenemeyen");

// The window's declaration and the window; the second issue (IDIPDOK) is the same window
// printing second-issue front and back pages (FrontOptions::family in the loop).
report::ReportDef dipdokDef(bool secondIssue = false);
void DIPDOK(Context &c);
void IDIPDOK(Context &c);

// The departments of the diploma department table the user may reach ("BBKK name").
report::Choices diplomaDepartments(Context &c);

} // namespace ogris::graduation
