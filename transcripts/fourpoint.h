#pragma once
// The 4-point course list of a student and the sheet laid out of it: courses grouped by
// curriculum semester (class digit and half-year of the course number), each class year a
// pair of columns with their credit totals, weighted totals and semester averages, then
// the cumulative 4-point average and the honours line. Every course counts, whatever its
// average flag, evaluation kind or number; the grade is the latest attempt's effective
// grade, the letter the latest attempt's own letter. Plain functions over a history read
// with grading::HistoryOptions::forDocuments; the sheet's window only draws what they answer.

#include "grading/history.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ogris::transcripts {

struct FourPointEntry {
    int AKTYIL = 0; // first attempt
    int DONEM = 0;
    QString DONBUL;
    CourseCode ders;
    QString DERSAD;    // first attempt's offer, in the sheet's language ("?" without an offer)
    Decimal DERSKRE;   // the rest from the latest attempt and its offer
    int DEGSEK = 0;
    int TRANSFLAG = 0;
    QString KAYITDUR;
    Decimal NOT4;      // effective 4-point grade of the latest attempt
    QString HARFNOT;   // the letter of that same result (the effective letter)
    QString SONDUR;
    bool YILDIZ = false; // an equivalent course the student also took replaces it
    int HAZIRLIK = 0;
    QString SONUC;
    Decimal NUMBASNOT; // first attempt's mark
    int EAYIL = 0;     // latest attempt
    int EDONEM = 0;

    QString DERSKOD() const { return ders.text(); }
};

// Which terms the sheet collects: from the entry year to the working year, terms 1 and 2,
// those with a registration letter "K" or "Y" that the unit's lock code lets through.
struct FourPointTerms {
    int entryYear = 0;
    int workingYear = 0;
    QString lock; // PRMKILIT of the working term
    std::function<QString(int year, int term)> letter; // KISLHARF of a term
    // Every row whatever its term, registration letter or lock code (a graduate's rows,
    // read once from the graduate tables).
    bool everyTerm = false;
};

// The course list (NOTCIZQ) in the order of term label and course code, with the
// equivalence marking done.
QVector<FourPointEntry> fourPointList(const grading::StudentHistory &h, const FourPointTerms &terms, bool english);
// True when the lock code alone leaves every row out: the list is empty, and it would hold
// rows if the working term were not locked.
bool lockLeavesEveryRowOut(const grading::StudentHistory &h, const FourPointTerms &terms);

// The list's columns as the sheet's list tab shows them, one per field of an entry in
// field order: headings, then one row per entry.
QStringList fourPointHeaders();
QList<QStringList> fourPointRows(const QVector<FourPointEntry> &list);

// The texts of whole numbers for the rows of a list tab: years, terms, flags and codes
// repeat from row to row, each text is made once and shared.
class NumberTexts {
public:
    QString operator()(int v)
    {
        auto it = m_texts.constFind(v);
        if (it == m_texts.cend())
            it = m_texts.insert(v, QString::number(v));
        return *it;
    }

private:
    QHash<int, QString> m_texts;
};

struct FourPointCell {
    QString DERSKOD, DERSAD, DERSKRE, NOT4, HARFNOT;
};

struct FourPointColumn {
    QString YYAZ; // semester text, blank when the column is empty or preparatory
    QVector<FourPointCell> cells;
    Decimal KRETOP, AOTOP; // counted credits and Σ credit × NOT4
    QString WKTOP, WAO, WORT; // totals texts
};

// One class year: the left (odd half-year) and right (even half-year) columns.
struct FourPointPair {
    int sinif = 0;    // class digit, 0 for the preparatory class
    QString DONBUL;   // class text ("2.YIL", "HAZIRLIK", ...)
    bool newPage = false; // a first half-year of class 3, 5 or 8 begins a new page
    FourPointColumn left, right;
    int rowCount() const { return int(std::max(left.cells.size(), right.cells.size())); }
};

struct FourPointSheet {
    QVector<FourPointPair> pairs;
    Decimal KRETOP, AOTOP; // cumulative
    bool hasAverage = false; // false while no credit is counted: no average, no honours
    Decimal GANO;
    QString WGAO;  // the cumulative-average line
    QString WGAO2; // the 100-point equivalent line under it (blank when the sheet has none)
    QString YAZI;  // honours line
};

// "(*) Onur öğrencisidir." for 3.00-3.49, "(*) Yüksek Onur öğrencisidir." for 3.50-4.00
// (English "(*) Standing : Honour", "(*) Standing : High Honour"), a blank otherwise.
QString fourPointHonours(const Decimal &gano, bool english);

// Whether an entry of the marked list is printed: not superseded, and a preparatory course
// only when passed (a letter up to "CC", or none).
bool fourPointPrints(const FourPointEntry &e);
// The printed cells of an entry: the elective name when the student took the course under
// one (`electiveNames` maps a course's packed code to it), a course without credit shown
// with " - " and the letter its result decides.
FourPointCell fourPointCell(const FourPointEntry &e, const QHash<quint32, QString> &electiveNames);

// The wording of the semester texts and the totals texts of a sheet.
struct FourPointWording {
    QString leftSemester, rightSemester;            // "1.YARIYIL", "2.YARIYIL"
    QString credit, leftPoints, rightPoints, average; // labels of the totals texts
    bool bareLabels = true; // an empty left column still shows the bare labels
    // The wording of the student's sheet in a language.
    static FourPointWording standard(bool english);
};

// Lays the marked list out in pairs. `electiveNames` maps a course (packed code) to the
// name the student took it under.
FourPointSheet layOutFourPoint(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames, bool english);
FourPointSheet layOutFourPoint(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames, bool english,
                               const FourPointWording &wording);

} // namespace ogris::transcripts
