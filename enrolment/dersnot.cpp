#include "enrolment/dersnot.h"

#include "db/genericplans.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetabs.h"
#include "grading/marks.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace ogris::enrolment {

using db::decimalOf;
using db::intOf;
using db::textOf;

namespace {


QString trimmedLogin(const Context &c) { return rtrim(c.kul.GIRISADI); }

bool isLogin(const Context &c, const QString &name)
{
    const QString n = rtrim(name);
    return !n.isEmpty() && trimmedLogin(c) == n;
}

bool isDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// A number held in a three-character text column of a list line: blank for zero.
QString numberText(const QVariant &v)
{
    const Decimal d = decimalOf(v, 2);
    return d.isZero() ? QStringLiteral("0") : d.toString();
}

} // namespace

// ------------------------------------------------------------------ logins and access

bool isPrivilegedLogin(const Context &c) { return grading::isPrivilegedLogin(c); }

bool mayTypeMarks(const Context &c) { return isLogin(c, QStringLiteral("Q")) || isLogin(c, c.settings.specialLoginN1); }

DersnotAccess dersnotAccess(const Context &c)
{
    DersnotAccess a;
    const bool q = isLogin(c, QStringLiteral("Q"));
    const QString st = c.kul.STATU;
    // Rule 1: "Q" sees the article-44 tab and the free-query controls.
    if (q) {
        a.tabVisible[8] = true;
        a.freeQueryControls = true;
    }
    // Rule 2: other logins than the privileged ones lose the row buttons and tab 5.
    if (!isPrivilegedLogin(c)) {
        a.rowButtons = false;
        a.tabVisible[5] = false;
    }
    // Rule 3: statuses other than "00" and "01" lose every tab but 7.
    if (st != u"00" && st != u"01")
        for (int t : {1, 2, 3, 4, 5, 6, 8})
            a.tabEnabled[t] = false;
    // Rule 4: status "01" gets the row buttons back.
    if (st == u"01")
        a.rowButtons = true;
    // Rule 5: statuses "99", "55" and "77" keep tab 1.
    if (st == u"99" || st == u"55" || st == u"77") {
        a.selectedTab = 1;
        a.tabEnabled[1] = true;
        for (int t : {2, 3, 4})
            a.tabEnabled[t] = false;
    }
    // Rules 6 and 7: the query tab and tab 5's query text are "Q"'s alone.
    if (!q)
        a.tabVisible[7] = false;
    else
        a.tab5Query = true;
    return a;
}

// ------------------------------------------------------------------ the course list

int letterStyle(const QString &letter)
{
    const QString s = grading::HNSTIL(letter);
    if (s.size() == 1 && s.at(0) >= QLatin1Char('1') && s.at(0) <= QLatin1Char('4'))
        return s.at(0).digitValue();
    return 0;
}

namespace {
enum Col {
    cKAYYIL, cBIRKOD, cBOLKOD, cSIRNUM, cAKTYIL, cDONEM, cDBIRKOD, cDBOLKOD, cDKOD,
    cVZ, cFN, cBUT, cTD, cYAZ1, cYAZ2, cYBN, cBN, cTNOT, cNOT4, cHN, cYHNOT, cDG, cAG, cMG, cNO, cNO50,
    cBILGI, cS144, cBUT44, cBN44, cNOT444, cKYSK, cFLG, cCount
};

QString blankZero(const Decimal &d, int places = -1)
{
    if (d.isZero())
        return QString();
    return places < 0 ? d.toString() : d.toString(places);
}
QString blankZeroText(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const Decimal d = Decimal::fromString(t, &ok);
    return ok && d.isZero() ? QString() : t;
}

QColor styleColour(int style)
{
    switch (style) {
    case 1: return QColor(Qt::blue);
    case 2: return QColor(Qt::darkGreen);
    case 3: return QColor(Qt::black);
    case 4: return QColor(Qt::red);
    }
    return {};
}
} // namespace

QDataStream &operator<<(QDataStream &s, const CourseLine &l)
{
    s << qint32(l.KAYYIL) << qint32(l.BIRKOD) << qint32(l.BOLKOD) << qint32(l.SIRNUM) << qint32(l.AKTYIL) << qint32(l.DONEM)
      << qint32(l.DBIRKOD) << qint32(l.DBOLKOD) << qint32(l.DKOD) << l.CHAARANOT << l.CHAYARIYIL << l.CHAYILSONU << l.TD << l.YAZ1
      << l.YAZ2 << l.YZBSNOT << l.NUMBASNOT << l.TNOT << l.NOT4 << l.HARFNOT << qint32(l.STIL1) << l.SONUC << qint32(l.STIL2) << l.DG
      << l.AG << l.MG << l.NO << l.NO50 << l.BILGI << l.S144 << l.BUT44 << l.BORT << l.NOT444 << qint32(l.KAYSEK) << qint32(l.FLG);
    return s;
}

QDataStream &operator>>(QDataStream &s, CourseLine &l)
{
    const auto number = [&s](int &v) {
        qint32 n = 0;
        s >> n;
        v = n;
    };
    for (int *v : {&l.KAYYIL, &l.BIRKOD, &l.BOLKOD, &l.SIRNUM, &l.AKTYIL, &l.DONEM, &l.DBIRKOD, &l.DBOLKOD, &l.DKOD})
        number(*v);
    s >> l.CHAARANOT >> l.CHAYARIYIL >> l.CHAYILSONU >> l.TD >> l.YAZ1 >> l.YAZ2 >> l.YZBSNOT >> l.NUMBASNOT >> l.TNOT >> l.NOT4 >> l.HARFNOT;
    number(l.STIL1);
    s >> l.SONUC;
    number(l.STIL2);
    s >> l.DG >> l.AG >> l.MG >> l.NO >> l.NO50 >> l.BILGI >> l.S144 >> l.BUT44 >> l.BORT >> l.NOT444;
    number(l.KAYSEK);
    number(l.FLG);
    return s;
}

CourseListModel::CourseListModel(QObject *parent) : QAbstractTableModel(parent) {}

int CourseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_spooled ? m_order.size() : m_lines.size());
}

const CourseLine &CourseListModel::line(int i) const
{
    if (!m_spooled)
        return m_lines.at(i);
    const qsizetype at = m_order.at(i);
    if (const auto changed = m_changed.constFind(at); changed != m_changed.cend())
        return *changed;
    return m_spooled->at(at);
}

int CourseListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cCount; }

QStringList CourseListModel::headings()
{
    // Short headings as the legend under the list explains them.
    return {QStringLiteral("OGR"), QStringLiteral("BR"), QStringLiteral("BL"), QStringLiteral("SRN"),
            QStringLiteral("AKT"), QStringLiteral("DN"), QStringLiteral("BR"), QStringLiteral("BL"),
            QStringLiteral("DK"), QStringLiteral("VZ"), QStringLiteral("FN"), QStringLiteral("BUT"),
            QStringLiteral("TD"), QStringLiteral("YAZ1"), QStringLiteral("YAZ2"), QStringLiteral("YBN"),
            QStringLiteral("BN"), QStringLiteral("TNOT"), QStringLiteral("NOT4"), QStringLiteral("HN"),
            QStringLiteral("YHNOT"), QStringLiteral("DG"), QStringLiteral("AG"), QStringLiteral("MG"),
            QStringLiteral("NO"), QStringLiteral("NO50"), QStringLiteral("Ders Adı"), QStringLiteral("S144"),
            QStringLiteral("BUT44"), QStringLiteral("BN44"), QStringLiteral("NOT4"), QStringLiteral("Kayıt Şekli"),
            QStringLiteral("Bayrak")};
}

QString CourseListModel::cellText(const CourseLine &l, int column)
{
    switch (column) {
    case cKAYYIL: return report::zeroPadded(l.KAYYIL, 4);
    case cBIRKOD: return report::zeroPadded(l.BIRKOD, 2);
    case cBOLKOD: return report::zeroPadded(l.BOLKOD, 2);
    case cSIRNUM: return report::zeroPadded(l.SIRNUM, 3);
    case cAKTYIL: return QString::number(l.AKTYIL);
    case cDONEM: return QString::number(l.DONEM);
    case cDBIRKOD: return report::zeroPadded(l.DBIRKOD, 2);
    case cDBOLKOD: return report::zeroPadded(l.DBOLKOD, 2);
    case cDKOD: return report::zeroPadded(l.DKOD, 3);
    case cVZ: return l.CHAARANOT;
    case cFN: return l.CHAYARIYIL;
    case cBUT: return l.CHAYILSONU;
    case cTD: return blankZero(l.TD);
    case cYAZ1: return blankZeroText(l.YAZ1);
    case cYAZ2: return blankZeroText(l.YAZ2);
    case cYBN: return blankZeroText(l.YZBSNOT);
    case cBN: return blankZero(l.NUMBASNOT);
    case cTNOT: return blankZero(l.TNOT, 2);
    case cNOT4: return blankZero(l.NOT4, 2);
    case cHN: return l.HARFNOT;
    case cYHNOT: return l.SONUC;
    case cDG: return blankZero(l.DG, 2);
    case cAG: return blankZero(l.AG, 2);
    case cMG: return blankZero(l.MG, 2);
    case cNO: return blankZero(l.NO);
    case cNO50: return blankZero(l.NO50);
    case cBILGI: return l.BILGI;
    case cS144: return blankZeroText(l.S144);
    case cBUT44: return blankZeroText(l.BUT44);
    case cBN44: return blankZero(l.BORT);
    case cNOT444: return blankZero(l.NOT444, 2);
    case cKYSK: return l.KAYSEK ? QString::number(l.KAYSEK) : QString();
    case cFLG: return l.FLG ? QString::number(l.FLG) : QString();
    }
    return {};
}

QVariant CourseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CourseLine &l = line(index.row());
    const int col = index.column();
    if (role == Qt::DisplayRole) {
        if (m_zeroSummer && (col == cYAZ1 || col == cYAZ2 || col == cYBN))
            return (col == cYAZ1 ? l.YAZ1 : col == cYAZ2 ? l.YAZ2 : l.YZBSNOT).trimmed();
        return cellText(l, col);
    }
    if (role == Qt::ForegroundRole) {
        QColor colour;
        if (col <= cSIRNUM)
            colour = QColor(Qt::red);
        else if (col <= cDKOD)
            colour = QColor(Qt::blue);
        else if (col == cHN)
            colour = styleColour(l.STIL1);
        else if (col == cYHNOT)
            colour = styleColour(l.STIL2);
        if (colour.isValid())
            return QBrush(colour);
    }
    return {};
}

QVariant CourseListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == cBILGI)
            return m_selection == 2 ? QStringLiteral("Adı Soyadı") : QStringLiteral("Ders Adı");
        if (section == cYHNOT && !m_resultHeading.isEmpty())
            return m_resultHeading;
        return headings().value(section);
    }
    return QAbstractTableModel::headerData(section, o, role);
}

void CourseListModel::setSelection(int selection)
{
    m_selection = selection;
    Q_EMIT headerDataChanged(Qt::Horizontal, cBILGI, cBILGI);
}

bool CourseListModel::leftOut(int column, int selection)
{
    if (column == cFLG)
        return true;
    if (selection == 2)
        return column >= cDBIRKOD && column <= cDKOD;
    return column >= cKAYYIL && column <= cSIRNUM;
}

int CourseListModel::infoColumn() { return cBILGI; }

bool CourseListModel::twinColumn(int column, grading::CourseRows rows)
{
    if (column <= cBUT || column == cBN || column == cTNOT || column == cNOT4 || column == cHN || column == cYHNOT || column == cBILGI)
        return true;
    return rows == grading::CourseRows::Minor && column >= cTD && column <= cYBN;
}

void CourseListModel::setResultHeading(const QString &heading)
{
    m_resultHeading = heading;
    Q_EMIT headerDataChanged(Qt::Horizontal, cYHNOT, cYHNOT);
}

bool CourseListModel::setLines(QVector<CourseLine> lines)
{
    if (m_spooled) {
        beginResetModel();
        m_spooled.reset();
        m_order.clear();
        m_changed.clear();
        m_lines = std::move(lines);
        endResetModel();
        return true;
    }
    const bool sameRows = !m_lines.isEmpty() && lines.size() == m_lines.size()
                          && std::equal(lines.cbegin(), lines.cend(), m_lines.cbegin(),
                                        [](const CourseLine &a, const CourseLine &b) { return a.sameRow(b); });
    if (!sameRows) {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
        return true;
    }
    // Runs of changed lines, each announced once.
    for (int i = 0; i < m_lines.size();) {
        if (m_lines.at(i) == lines.at(i)) {
            ++i;
            continue;
        }
        const int first = i;
        for (; i < m_lines.size() && !(m_lines.at(i) == lines.at(i)); ++i)
            m_lines[i] = std::move(lines[i]);
        Q_EMIT dataChanged(index(first, 0), index(i - 1, cCount - 1));
    }
    return false;
}

void CourseListModel::setSpooledLines(std::unique_ptr<SpooledLines> lines)
{
    beginResetModel();
    m_lines.clear();
    m_changed.clear();
    m_order.clear();
    m_spooled = std::move(lines);
    if (m_spooled) {
        m_order.resize(m_spooled->size());
        std::iota(m_order.begin(), m_order.end(), qsizetype(0));
    }
    endResetModel();
}

void CourseListModel::append(const CourseLine &l)
{
    const int n = rowCount();
    beginInsertRows({}, n, n);
    if (m_spooled) {
        m_spooled->append(l);
        m_order.append(m_spooled->size() - 1);
    } else {
        m_lines.append(l);
    }
    endInsertRows();
}

void CourseListModel::put(int i, const CourseLine &l)
{
    if (i < 0 || i >= rowCount())
        return;
    if (m_spooled)
        m_changed.insert(m_order.at(i), l);
    else
        m_lines[i] = l;
    Q_EMIT dataChanged(index(i, 0), index(i, cCount - 1));
}

void CourseListModel::removeAt(int i)
{
    if (i < 0 || i >= rowCount())
        return;
    beginRemoveRows({}, i, i);
    if (m_spooled)
        m_changed.remove(m_order.takeAt(i));
    else
        m_lines.removeAt(i);
    endRemoveRows();
}

namespace {

// What a line is sorted by: numbers (student; term, course; course, term), the success mark
// or a text compared in Turkish order.
struct SortKey {
    std::tuple<qint64, qint64, qint64> numbers;
    Decimal mark;
    QString text;
};

SortKey sortKey(const CourseLine &l, int sort)
{
    const qint64 student = l.student().packed();
    const qint64 term = qint64(l.AKTYIL) * 10 + l.DONEM;
    const qint64 course = l.course().packed();
    switch (sort) {
    case 1: return {{student, 0, 0}, {}, {}};
    case 2: return {{term, course, 0}, {}, {}};
    case 3: return {{course, term, 0}, {}, {}};
    case 4: return {{}, l.NUMBASNOT, {}};
    case 5: return {{}, {}, l.SONUC};
    case 6: return {{}, {}, l.BILGI};
    }
    return {};
}

} // namespace

void CourseListModel::sortBy(int sort)
{
    // Each line's key in the list's order; the lines of a file are read once, in its order.
    QVector<SortKey> keys;
    keys.reserve(rowCount());
    if (m_spooled) {
        QVector<SortKey> byPlace(m_spooled->size());
        constexpr qsizetype slice = 4096;
        for (qsizetype from = 0; from < m_spooled->size(); from += slice) {
            const QVector<CourseLine> part = m_spooled->mid(from, slice);
            for (qsizetype k = 0; k < part.size(); ++k)
                byPlace[from + k] = sortKey(part[k], sort);
        }
        for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
            byPlace[it.key()] = sortKey(*it, sort);
        for (qsizetype at : std::as_const(m_order))
            keys.append(std::move(byPlace[at]));
    } else {
        for (const CourseLine &l : std::as_const(m_lines))
            keys.append(sortKey(l, sort));
    }
    const QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
    QVector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const SortKey &a = keys.at(x), &b = keys.at(y);
        switch (sort) {
        case 4: return a.mark < b.mark;
        case 5:
        case 6: return coll.compare(a.text, b.text) < 0;
        default: return a.numbers < b.numbers;
        }
    });
    beginResetModel();
    if (m_spooled) {
        QVector<qsizetype> places;
        places.reserve(order.size());
        for (qsizetype i : std::as_const(order))
            places.append(m_order.at(i));
        m_order = std::move(places);
    } else {
        QVector<CourseLine> lines;
        lines.reserve(order.size());
        for (qsizetype i : std::as_const(order))
            lines.append(std::move(m_lines[i]));
        m_lines = std::move(lines);
    }
    endResetModel();
}

QString checkSearch(Context &c, const ListRequest &req)
{
    if (req.selection == 2) {
        const QString code = rtrim(req.derskod);
        if (code.size() != 7)
            return QStringLiteral("Lütfen Ders Kodunu Doğru Girin...");
        if (!isDigits(code))
            return QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");
        return {};
    }
    const QString no = rtrim(req.ogrno);
    if (const QString msg = studentNumberDigitsMessage(no); !msg.isEmpty())
        return msg;
    if (!isPrivilegedLogin(c) && c.kul.BIRKODU != 0) {
        if (esdblkdbul(c, no.mid(4, 4)).left(2) != report::zeroPadded(c.kul.BIRKODU, 2))
            return trimmedLogin(c) + QStringLiteral("Bu öğrenciye erişemezsiniz.");
    }
    return {};
}

namespace {

// The read of the course rows with the course's name in the term's offer, the student's
// identity and the term GPA row. The make-up, summer-school and single-course results are
// read by a second query: one seven-table join costs the PostgreSQL planner more than
// both reads together, and more to run on a kept plan too. The twins' lines show no GPA,
// and by course no course name (the student's name instead): those tables are not joined
// for them (their columns read as NULL), which spares a look-up of each row's GPA row.
QString lineSelect(grading::CourseRows rows, int selection)
{
    const bool twin = rows == grading::CourseRows::MainMajor || rows == grading::CourseRows::Minor;
    const bool gpa = !twin;
    const bool offer = !twin || selection == 1;
    return QStringLiteral(
        "SELECT d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD, "  // 0-8
        "d.CHAARANOT, d.CHAYARIYIL, d.CHAYILSONU, d.NUMBASNOT, d.TNOT, d.NOT4, d.HARFNOT, d.YHARFNOT, "     // 9-16
        "%3, "                                                                                               // 17-20
        "%4, k.OGRADI, k.OGRSOY, k.KAYSEK, k.KAYYIL, d.SONUC, "                                              // 21-27
        "b.BOLKOD, b.ESDBLKD "                                                                               // 28-29
        "FROM %1 d "
        "LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = d.BIRKOD AND b.BOLKOD = d.BOLKOD "
        "%5"
        "%6"
        "LEFT JOIN %2 k ON k.KAYYIL = d.KAYYIL AND k.BIRKOD = d.BIRKOD AND k.BOLKOD = d.BOLKOD "
        "AND k.SIRNUM = d.SIRNUM ")
        .arg(grading::tableName(rows), rows == grading::CourseRows::Graduate ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1"),
             gpa ? QStringLiteral("g.DGANO, g.AGANO, g.MGANO, g.AKTYIL") : QStringLiteral("NULL, NULL, NULL, NULL"),
             offer ? QStringLiteral("o.DERSAD, o.AKTYIL") : QStringLiteral("NULL, NULL"),
             gpa ? QStringLiteral("LEFT JOIN ogr.gano g ON g.AKTYIL = d.AKTYIL AND g.DONEM = d.DONEM AND g.KAYYIL = d.KAYYIL "
                                  "AND g.BIRKOD = d.BIRKOD AND g.BOLKOD = d.BOLKOD AND g.SIRNUM = d.SIRNUM ")
                 : QString(),
             offer ? QStringLiteral("LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD AND o.DBOLKOD = d.DBOLKOD AND o.DKOD = d.DKOD "
                                    "AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM ")
                   : QString());
}

// One branch of the results read: tag, the course row's key, three marks, the 4-point
// grade and the letter of one result table joined to the listed course rows.
QString resultBranch(int tag, const char *table, const char *marks, const char *four, const char *letter, const QString &where,
                     const QString &rows)
{
    return QStringLiteral("SELECT %1, d.KAYYIL, d.BIRKOD, d.BOLKOD, d.SIRNUM, d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD, "
                          "%2, x.%3, x.%4 FROM ogr.%5 x JOIN %6 d ON x.AKTYIL = d.AKTYIL AND x.DONEM = d.DONEM "
                          "AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD AND x.DKOD = d.DKOD AND x.KAYYIL = d.KAYYIL "
                          "AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD AND x.SIRNUM = d.SIRNUM ")
               .arg(tag)
               .arg(QString::fromLatin1(marks), QString::fromLatin1(four), QString::fromLatin1(letter), QString::fromLatin1(table), rows)
        + where;
}

struct Results {
    bool makeUp = false, summer = false, single = false;
    Decimal bSuccess, bFour;
    QString bMark, bLetter;
    QString ySuccess, yMid, yFinal;
    Decimal yFour;
    QString yLetter;
    Decimal tMark, tSuccess, tFour;
    QString tLetter;
};

// A result table's row written into a line's result columns; a later one takes precedence.
void takeMakeUp(CourseLine &l, const Results &r)
{
    l.NUMBASNOT = r.bSuccess;
    l.NOT4 = r.bFour;
    l.HARFNOT = r.bLetter;
}

void takeSummer(CourseLine &l, const Results &r)
{
    l.YZBSNOT = r.ySuccess;
    l.YAZ1 = r.yMid;
    l.YAZ2 = r.yFinal;
    l.NOT4 = r.yFour;
    l.HARFNOT = r.yLetter;
}

void takeSingle(CourseLine &l, const Results &r)
{
    l.TD = r.tMark;
    l.NUMBASNOT = r.tSuccess;
    l.NOT4 = r.tFour;
    l.HARFNOT = r.tLetter;
}

// A course row's place: the student, and the term and course in one number.
using Attempt = std::pair<qint64, qint64>;
Attempt attemptKey(const StudentNumber &s, int year, int term, const CourseCode &dk)
{
    return {s.packed(), (qint64(year) * 10 + term) * 10000000 + dk.packed()};
}

bool present(const QVariant &v) { return v.isValid() && !v.isNull(); }

// Whether the user may see a row of a student of unit `studentUnit` (two characters).
bool rowVisible(const Context &c, const QString &derskod, const QString &studentUnit)
{
    const int u = c.kul.BIRKODU;
    if (u <= 0)
        return true;
    const QString mid = derskod.mid(2, 2);
    if (derskod.startsWith(QLatin1String("00")) && (mid == u"15" || mid == u"18") && (u == 15 || u == 18))
        return studentUnit == mid;
    return studentUnit == report::zeroPadded(u, 2);
}

} // namespace

namespace {

// The results of a graduate's line: the make-up and then the single-course result for rows
// from 2005 on, the summer-school result over both; the result column shows the letter
// after averaging, or the row's result word for a graduation before 13/09/2005.
void graduateLine(CourseLine &l, const Results &r, const db::Cursor &cur, const QDate &graduated)
{
    l.SONUC = graduated.isValid() && graduated < QDate(2005, 9, 13) ? textOf(cur.value(27)) : textOf(cur.value(16));
    if (l.AKTYIL >= 2005 && r.makeUp) {
        takeMakeUp(l, r);
    }
    if (l.AKTYIL >= 2005 && r.single) {
        takeSingle(l, r);
    }
    l.CHAARANOT = grading::SNVKODGOS(textOf(cur.value(9)));
    l.CHAYARIYIL = grading::SNVKODGOS(textOf(cur.value(10)));
    l.CHAYILSONU = grading::SNVKODGOS(textOf(cur.value(11)));
    if (r.summer) {
        takeSummer(l, r);
    }
    l.DG = decimalOf(cur.value(17), 2);
    l.AG = decimalOf(cur.value(18), 2);
    // A course without a term offer has no name (never the name of another line).
    l.BILGI = present(cur.value(22)) ? textOf(cur.value(21)).left(40) : QString();
}

// A line of the main major's or the minor programme's list: the marks as stored; the
// main major's result word, or the minor programme's results of the other tables (make-up,
// then summer school, then single course, each over the one before) and its final letter.
void twinLine(CourseLine &l, const Results &r, const db::Cursor &cur, grading::CourseRows rows, int selection)
{
    l.CHAARANOT = textOf(cur.value(9));
    l.CHAYARIYIL = textOf(cur.value(10));
    l.CHAYILSONU = textOf(cur.value(11));
    l.S144.clear();
    l.BUT44.clear();
    if (selection == 1)
        l.BILGI = present(cur.value(22)) ? textOf(cur.value(21)).left(40) : QString();
    else
        l.BILGI = (textOf(cur.value(23)).trimmed() + QLatin1Char(' ') + textOf(cur.value(24)).trimmed()).left(40);
    if (rows == grading::CourseRows::MainMajor) {
        l.SONUC = textOf(cur.value(27));
        return;
    }
    l.SONUC = textOf(cur.value(16));
    l.CHAYILSONU = r.makeUp ? r.bMark : QString();
    if (r.makeUp) {
        takeMakeUp(l, r);
    }
    if (r.summer) {
        takeSummer(l, r);
    } else {
        l.YZBSNOT = l.YAZ1 = l.YAZ2 = QStringLiteral("0");
    }
    if (r.single) {
        takeSingle(l, r);
    }
    l.STIL1 = letterStyle(l.HARFNOT);
    l.STIL2 = letterStyle(l.SONUC);
}

bool isTwin(grading::CourseRows rows) { return rows == grading::CourseRows::MainMajor || rows == grading::CourseRows::Minor; }

} // namespace

namespace {

// The rows a search lists: the condition and order of the course-row read and its values.
struct LineSearch {
    QString where, order;
    QVariantList binds;
};

// The search of `req` on the course rows; false when the user may see none of them (a twin
// list of another unit's department: nothing is read).
bool lineSearch(Context &c, const ListRequest &req, LineSearch *q)
{
    if (req.selection == 2) {
        const CourseCode dk = CourseCode::fromTextLenient(req.derskod);
        q->where = QStringLiteral("WHERE d.DBIRKOD = ? AND d.DBOLKOD = ? AND d.DKOD = ? AND d.AKTYIL = ? AND d.DONEM = ?");
        q->order = QStringLiteral(" ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM");
        q->binds << dk.DBIRKOD << dk.DBOLKOD << dk.DKOD << req.year << req.term;
    } else {
        const StudentNumber s = StudentNumber::fromTextLenient(req.ogrno);
        q->where = QStringLiteral("WHERE ") + StudentNumber::condition(u"d");
        q->order = QStringLiteral(" ORDER BY d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD");
        q->binds << s.KAYYIL << s.BIRKOD << s.BOLKOD << s.SIRNUM;
    }
    if (isTwin(req.rows) && c.kul.BIRKODU > 0) {
        // The twins' windows decide on the typed number's department, or (main major) on
        // the course's department, before anything is read: nothing visible, nothing listed.
        const QString dept = req.selection == 1 ? rtrim(req.ogrno).mid(4, 4)
                             : req.rows == grading::CourseRows::MainMajor ? rtrim(req.derskod).left(4)
                                                                         : QString();
        if (!dept.isEmpty() && esdblkdbul(c, dept).left(2) != report::zeroPadded(c.kul.BIRKODU, 2))
            return false;
        if (req.selection == 2 && req.rows == grading::CourseRows::Minor) {
            q->where += QStringLiteral(" AND d.BIRKOD = ?");
            q->binds << c.kul.BIRKODU;
        }
    }
    if (req.rows == grading::CourseRows::Graduate) {
        // A graduate's rows by course, then term; only the user's unit's rows.
        if (c.kul.BIRKODU != 0) {
            q->where += QStringLiteral(" AND d.BIRKOD = ?");
            q->binds << c.kul.BIRKODU;
        }
        q->order = QStringLiteral(" ORDER BY d.DBIRKOD, d.DBOLKOD, d.DKOD, d.AKTYIL, d.DONEM");
    }
    return true;
}

// The make-up, summer-school and single-course results of the listed rows, by their row.
db::Status readResults(Context &c, const LineSearch &q, const QString &rowsTable, QHash<Attempt, Results> *results)
{
    const QString resultSql = resultBranch(1, "butnot", "x.NUMBASNOT, x.BUTNOT, 0", "ENOT4", "EHARFNOT", q.where, rowsTable)
        + QStringLiteral(" UNION ALL ") + resultBranch(2, "YAZ", "x.BASNOT, x.VIZE, x.FINALL", "NOT4", "HARFNOT", q.where, rowsTable)
        + QStringLiteral(" UNION ALL ") + resultBranch(3, "teknot", "x.NUMBASNOT, x.TEKNOT, 0", "ENOT4", "EHARFNOT", q.where, rowsTable);
    db::Status st;
    db::Cursor rc = c.db->query(resultSql, q.binds + q.binds + q.binds);
    while ((st = rc.next()).ok()) {
        const StudentNumber s{intOf(rc.value(1)), intOf(rc.value(2)), intOf(rc.value(3)), intOf(rc.value(4))};
        const CourseCode dk{intOf(rc.value(7)), intOf(rc.value(8)), intOf(rc.value(9))};
        Results &r = (*results)[attemptKey(s, intOf(rc.value(5)), intOf(rc.value(6)), dk)];
        switch (intOf(rc.value(0))) {
        case 1:
            r.makeUp = true;
            r.bSuccess = decimalOf(rc.value(10), 2);
            r.bMark = grading::SNVSAYKOD(decimalOf(rc.value(11), 0));
            r.bFour = decimalOf(rc.value(13), 2);
            r.bLetter = textOf(rc.value(14));
            break;
        case 2:
            r.summer = true;
            r.ySuccess = numberText(rc.value(10));
            r.yMid = numberText(rc.value(11));
            r.yFinal = numberText(rc.value(12));
            r.yFour = decimalOf(rc.value(13), 2);
            r.yLetter = textOf(rc.value(14));
            break;
        case 3:
            r.single = true;
            r.tSuccess = decimalOf(rc.value(10), 2);
            r.tMark = decimalOf(rc.value(11), 2);
            r.tFour = decimalOf(rc.value(13), 2);
            r.tLetter = textOf(rc.value(14));
            break;
        }
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, rowsTable, resultSql, st);
        return st;
    }
    return db::Status();
}

// A line of the main or the later-grade list: the row's marks in screen codes, the results
// of the other tables over the row's own (make-up from 2005 on, summer school, single
// course), the term's GPAs and the course's name or the student's.
void ownLine(CourseLine &l, const Results &r, const db::Cursor &cur, int selection, const Decimal &ownSuccess)
{
    // Make-up result (rows from 2005 on).
    if (l.AKTYIL >= 2005 && r.makeUp) {
        takeMakeUp(l, r);
    }
    // The row's own marks in screen codes (the make-up column shows the row's mark).
    l.CHAARANOT = grading::SNVKODGOS(textOf(cur.value(9)));
    l.CHAYARIYIL = grading::SNVKODGOS(textOf(cur.value(10)));
    l.CHAYILSONU = grading::SNVKODGOS(textOf(cur.value(11)));
    // Summer-school result.
    if (r.summer) {
        takeSummer(l, r);
    } else {
        l.YZBSNOT = l.YAZ1 = l.YAZ2 = QStringLiteral("0");
    }
    // Single-course result.
    if (r.single) {
        takeSingle(l, r);
    }
    l.DG = decimalOf(cur.value(17), 2);
    l.AG = decimalOf(cur.value(18), 2);
    l.MG = decimalOf(cur.value(19), 2);
    if (selection == 1) {
        l.BILGI = present(cur.value(22)) ? textOf(cur.value(21)).left(40) : QStringLiteral("?");
    } else {
        l.BILGI = present(cur.value(26))
                      ? (textOf(cur.value(23)).trimmed() + QLatin1Char(' ') + textOf(cur.value(24)).trimmed()).left(40)
                      : QStringLiteral("????");
    }
    l.KAYSEK = present(cur.value(26)) ? int(codeNumber(textOf(cur.value(25)))) : 0;
    if (ownSuccess.isZero())
        l.NUMBASNOT = Decimal();
}

// The Article-44 results: each line takes the row of its own student, course and term.
db::Status readArticle44(Context &c, const ListRequest &req, QVector<CourseLine> *out)
{
    QString sql44 = QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, S1, BUT, BORT, NOT444 FROM ogr.mad44 WHERE ");
    QVariantList binds44;
    if (req.selection == 2) {
        sql44 += QStringLiteral("DRSKOD = ? AND AKTYIL = ? AND DONEM = ?");
        binds44 << CourseCode::fromTextLenient(req.derskod).text() << req.year << req.term;
    } else {
        sql44 += QStringLiteral("OGRNUM = ?");
        binds44 << StudentNumber::fromTextLenient(req.ogrno).text();
    }
    QHash<QString, int> byKey;
    auto keyOf = [](const QString &ogrno, const QString &derskod, int year, int term) {
        return ogrno + QLatin1Char('|') + derskod + QLatin1Char('|') + QString::number(year * 10 + term);
    };
    for (int i = 0; i < out->size(); ++i) {
        const CourseLine &l = out->at(i);
        const QString k = keyOf(l.student().text(), l.course().text(), l.AKTYIL, l.DONEM);
        if (!byKey.contains(k))
            byKey.insert(k, i);
    }
    db::Status st;
    db::Cursor c44 = c.db->query(sql44, binds44);
    while ((st = c44.next()).ok()) {
        const int year = int(decimalOf(c44.value(2), 0).truncated(0).toLongLong());
        const int term = int(decimalOf(c44.value(3), 0).truncated(0).toLongLong());
        const auto it = byKey.constFind(keyOf(textOf(c44.value(0)), textOf(c44.value(1)), year, term));
        if (it == byKey.constEnd())
            continue;
        CourseLine &l = (*out)[*it];
        l.S144 = textOf(c44.value(4));
        l.BUT44 = textOf(c44.value(5));
        l.BORT = decimalOf(c44.value(6), 2);
        l.NOT444 = decimalOf(c44.value(7), 2);
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.mad44"), sql44, st);
        return st;
    }
    return db::Status();
}

} // namespace

namespace {

// The lines of a request as they are read, each handed to `take`; the other tables'
// article-44 values and the letters' colours of the main and graduates' lists are not
// filled here (loadCourseLines does it over the whole list).
db::Status readLines(Context &c, const ListRequest &req, const std::function<void(CourseLine &&)> &take,
                     const std::function<void(int bar)> &progress, QString *studentName)
{
    if (studentName)
        studentName->clear();
    // A search is repeated with other keys: its statements keep one plan (see GenericPlans).
    db::GenericPlans plans(*c.db);
    LineSearch q;
    if (!lineSearch(c, req, &q))
        return db::Status();
    const bool graduates = req.rows == grading::CourseRows::Graduate;
    const bool twin = isTwin(req.rows);
    const QString rowsTable = grading::tableName(req.rows);
    const QString userUnit = report::zeroPadded(c.kul.BIRKODU, 2);

    // The main major's list reads no other table's results.
    QHash<Attempt, Results> results;
    if (req.rows != grading::CourseRows::MainMajor)
        if (const db::Status st = readResults(c, q, rowsTable, &results); !st.ok())
            return st;

    const QString sql = lineSelect(req.rows, req.selection) + q.where + q.order;
    db::Status st;
    // The rows stream in: nothing else is sent on the connection until the last one (the
    // student's department comes with the row instead of by a lookup).
    db::Cursor cur = c.db->query(sql, q.binds, db::Database::Read::Streamed);
    // The first two digits of the equivalence code of the row's student's department, as
    // esdblkdbul gives them (blanks when the department has no row).
    const auto studentUnit = [&cur] {
        return cur.value(28).isNull() ? QStringLiteral("  ") : equivalenceCodeOf(textOf(cur.value(29))).left(2);
    };
    int bar = 0;
    while ((st = cur.next()).ok()) {
        CourseLine l;
        l.KAYYIL = intOf(cur.value(0));
        l.BIRKOD = intOf(cur.value(1));
        l.BOLKOD = intOf(cur.value(2));
        l.SIRNUM = intOf(cur.value(3));
        if (studentName && req.selection == 1 && studentName->isEmpty() && present(cur.value(26)))
            *studentName = (textOf(cur.value(23)) + QLatin1Char(' ') + textOf(cur.value(24))).left(40);
        if (!graduates && !twin && !rowVisible(c, req.derskod, studentUnit()))
            continue;
        l.AKTYIL = intOf(cur.value(4));
        l.DONEM = intOf(cur.value(5));
        l.DBIRKOD = intOf(cur.value(6));
        l.DBOLKOD = intOf(cur.value(7));
        l.DKOD = intOf(cur.value(8));
        const Decimal ownSuccess = decimalOf(cur.value(12), 0);
        l.NUMBASNOT = ownSuccess;
        l.TNOT = decimalOf(cur.value(13), 2);
        l.NOT4 = decimalOf(cur.value(14), 2);
        l.HARFNOT = textOf(cur.value(15));
        l.SONUC = textOf(cur.value(16));
        l.S144 = QStringLiteral("0");
        l.BUT44 = QStringLiteral("0");
        const Results r = results.value(attemptKey(l.student(), l.AKTYIL, l.DONEM, l.course()));
        if (twin) {
            // By course: a row without its student is left out; the minor programme's list
            // keeps only the students whose department the user may see.
            if (req.selection == 2 && !present(cur.value(26)))
                continue;
            if (req.selection == 2 && req.rows == grading::CourseRows::Minor && c.kul.BIRKODU > 0
                && studentUnit() != userUnit)
                continue;
            twinLine(l, r, cur, req.rows, req.selection);
        } else if (graduates) {
            graduateLine(l, r, cur, req.graduated);
        } else {
            ownLine(l, r, cur, req.selection, ownSuccess);
        }
        take(std::move(l));
        if (++bar >= 60)
            bar = 0;
        if (progress)
            progress(bar);
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, rowsTable, sql, st);
        return st;
    }
    return db::Status();
}

} // namespace

db::Status loadCourseLines(Context &c, const ListRequest &req, SpooledLines *out, const std::function<void(int bar)> &progress)
{
    out->clear();
    db::Status st;
    if (isTwin(req.rows)) {
        // The twins' lines are whole as they are read.
        st = readLines(c, req, [out](CourseLine &&l) { out->append(std::move(l)); }, progress, nullptr);
    } else {
        QVector<CourseLine> lines;
        st = loadCourseLines(c, req, &lines, progress);
        for (CourseLine &l : lines)
            out->append(std::move(l));
    }
    if (!st.ok())
        out->clear();
    return st;
}

db::Status loadCourseLines(Context &c, const ListRequest &req, QVector<CourseLine> *out,
                           const std::function<void(int bar)> &progress, QString *studentName)
{
    out->clear();
    const db::Status st = readLines(c, req, [out](CourseLine &&l) { out->append(std::move(l)); }, progress, studentName);
    if (!st.ok()) {
        out->clear();
        return st;
    }
    if (req.rows == grading::CourseRows::Graduate || isTwin(req.rows))
        return db::Status();
    for (CourseLine &l : *out) {
        l.STIL1 = letterStyle(l.HARFNOT);
        l.STIL2 = letterStyle(l.SONUC);
    }
    if (out->isEmpty())
        return db::Status();
    return readArticle44(c, req, out);
}

// ------------------------------------------------------------------ the record form

namespace {
const QStringList markColumns = {QStringLiteral("CHAARANOT"), QStringLiteral("CHAYARIYIL"), QStringLiteral("CHAYILSONU")};

bool fullStatus(const Context &c) { return c.kul.STATU == u"00" || c.kul.STATU == u"01"; }
} // namespace

DnotForm openDnotForm(const Context &c, engine::Mode mode, const db::Record &buffer, grading::CourseRows rows)
{
    DnotForm f;
    f.rows = rows;
    f.row = grading::blankRecord(*c.db, grading::tableName(rows));
    if (mode != engine::Mode::Add) {
        f.row.assignFrom(buffer);
        if (rows != grading::CourseRows::Graduate && f.row.integer(QStringLiteral("AKTYIL")) == 2007 && fullStatus(c)) {
            f.midtermListShown = true;
            f.midtermListValue = grading::SNVKODGOS(buffer.text(QStringLiteral("CHAARANOT")));
        }
    }
    f.notResponsible = f.row.text(QStringLiteral("SONDUR")) == u"M";
    // NOTKODGOSTER
    for (const QString &m : markColumns)
        f.row.set(m, grading::SNVKODGOS(f.row.text(m)));
    f.KAYITDUR = f.row.text(QStringLiteral("KAYITDUR"));
    f.ILKDUR = grading::SNVKODGOS(f.row.text(QStringLiteral("ILKDUR")));
    f.SONDUR = f.notResponsible ? QStringLiteral("SD") : grading::SNVKODGOS(f.row.text(QStringLiteral("SONDUR")));
    return f;
}

bool DONEMKAYITVAR(Context &c, const StudentNumber &ogr, int year, int term, int unit)
{
    QString sql = QStringLiteral("SELECT ISLTIP FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition()
                  + QStringLiteral(" AND AKTYIL = ? AND DONEM = ?");
    QVariantList binds{ogr.KAYYIL, ogr.BIRKOD, ogr.BOLKOD, ogr.SIRNUM, year, term};
    if (unit > 0) {
        sql += QStringLiteral(" AND BIRKOD = ?");
        binds << unit;
    }
    sql += QStringLiteral(" ORDER BY AKTYIL, DONEM, ISLTAR");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    bool found = false;
    while ((st = cur.next()).ok()) {
        const QString t = textOf(cur.value(0));
        if (t.startsWith(QLatin1Char('K')) || t.startsWith(QLatin1Char('Y')))
            found = true;
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.KAYITISLEM1"), sql, st);
        return false;
    }
    return found;
}

const CourseFormVariant &courseFormVariant(grading::CourseRows rows)
{
    static const CourseFormVariant main{grading::CourseRows::Main, QStringLiteral("DNOTISLEM"), QStringLiteral("DERS ve NOT İŞLEMLERİ")};
    static const CourseFormVariant mainMajor{grading::CourseRows::MainMajor, QStringLiteral("ANADALISLEM"),
                                             QStringLiteral("ANADAL DERS ve NOT İŞLEMLERİ"), false, false, false, false, false, true, false};
    // The minor programme's registration is looked for in the user's unit; its unit check,
    // like the search's, goes by the department's equivalence code.
    static const CourseFormVariant minor{grading::CourseRows::Minor, QStringLiteral("YANDALISLEM"),
                                         QStringLiteral("YANDAL DERS ve NOT İŞLEMLERİ"), false, false, false, false, true, true, true};
    switch (rows) {
    case grading::CourseRows::MainMajor: return mainMajor;
    case grading::CourseRows::Minor: return minor;
    default: return main;
    }
}

DnotCheck checkDnotForm(Context &c, DnotForm &form, const ActivePeriod &active)
{
    const CourseFormVariant &v = courseFormVariant(form.rows);
    const db::Record &r = form.row;
    const int year = int(r.integer(QStringLiteral("AKTYIL")));
    const int term = int(r.integer(QStringLiteral("DONEM")));
    if (v.staffNumberCheck && year * 10 + term >= 20082 && rtrim(r.text(QStringLiteral("SINIFKOD"))).isEmpty())
        return {QStringLiteral("Sicil No alanına sayısal olarak bir değer girin lütfen"), QStringLiteral("SINIFKOD")};
    if (c.kul.BIRKODU != 0) {
        const QString unit = esdblkdbul(c, int(r.integer(QStringLiteral("BIRKOD"))), int(r.integer(QStringLiteral("BOLKOD")))).left(2);
        if (unit != report::zeroPadded(c.kul.BIRKODU, 2))
            return {QStringLiteral("Birim Koduna Dikkat Ediniz"), {}, v.closeOnUnitCheck};
    }
    if (!DONEMKAYITVAR(c, StudentNumber::fromRecord(r), year, term, v.registrationInUserUnit ? c.kul.BIRKODU : 0))
        return {QStringLiteral("Öğrenci bu dönem kayıt yenilememiş."), {}};
    if (v.activePeriodCheck && year > active.year)
        return {QStringLiteral("aktif yıl ") + QString::number(active.year) + QStringLiteral(" yılından büyük olamaz."), {}};
    if (v.activePeriodCheck && year == active.year && term > active.term)
        return {QStringLiteral("seçilen donem aktif dönem ile aynı olmalıdır."), {}};
    const QString ilk = rtrim(form.ILKDUR);
    if (ilk != u"I" && ilk != u"Y" && ilk != u"D" && ilk != u"BC")
        return {QStringLiteral("Derse Kayıt Durumu İçin (I:Ilk, Y:Yükseltme, D:Devamsiz, BC:Başarısız Çalışma) harflerinden birini giriniz"),
                QStringLiteral("ILKDUR")};
    form.SONDUR = endStatusOf(r, form.notResponsible);
    return {};
}

QString endStatusOf(const db::Record &r, bool notResponsible)
{
    // The end status follows the marks: make-up, final, midterm; the first absent or
    // failed-coursework code decides.
    if (notResponsible)
        return QStringLiteral("SD");
    for (const QString &m : {QStringLiteral("CHAYILSONU"), QStringLiteral("CHAYARIYIL"), QStringLiteral("CHAARANOT")}) {
        const QString v = rtrim(r.text(m));
        if (v == u"D" || v == u"BC")
            return v;
    }
    return {};
}

db::Record storedRow(const Context &c, const DnotForm &form, engine::Mode mode)
{
    db::Record r = form.row;
    // NOTKODSAKLA
    for (const QString &m : markColumns)
        r.set(m, grading::SNVGOSKOD(r.text(m)));
    r.set(QStringLiteral("ILKDUR"), grading::SNVGOSKOD(form.ILKDUR));
    r.set(QStringLiteral("SONDUR"), grading::SNVGOSKOD(form.SONDUR));
    r.set(QStringLiteral("KAYITDUR"), form.KAYITDUR.left(1));
    if (mode == engine::Mode::Add && form.rows != grading::CourseRows::Graduate) {
        r.set(QStringLiteral("TEKNOT"), QStringLiteral("0"));
        r.set(QStringLiteral("YAZ"), 0.0);
    }
    if (form.notResponsible)
        r.set(QStringLiteral("SONDUR"), QStringLiteral("M"));
    // The year-2007 midterm drop list replaces the midterm only when it is on screen.
    if (form.midtermListShown && r.integer(QStringLiteral("AKTYIL")) == 2007 && fullStatus(c))
        r.set(QStringLiteral("CHAARANOT"), grading::SNVGOSKOD(form.midtermListValue));
    return r;
}

engine::UpdateSpec dnotUpdateSpec(grading::CourseRows rows)
{
    engine::UpdateSpec s;
    s.table = grading::tableName(rows);
    s.deletionLabel = grading::tableLabel(rows);
    switch (rows) {
    case grading::CourseRows::Main:
        s.auditPath = QStringLiteral("DERSNOT(DNOTUPD)");
        break;
    case grading::CourseRows::Graduate:
        s.auditPath = QStringLiteral("meznot(MNOTUPD)");
        break;
    case grading::CourseRows::MainMajor:
        s.auditPath = QStringLiteral("anadal(ANADALISLEM(DNOTUPD))");
        s.separator = QStringLiteral("&*");
        s.closeOnFailedStampPut = true;
        break;
    case grading::CourseRows::Minor:
        // The minor programme's routine leaves LOG as it is: empty on a new row, the row's
        // own on a change; a deletion goes without a stamped put.
        s.leavesLog = true;
        break;
    }
    s.deletionText = [](const db::Record &r) {
        grading::GradeKey k;
        k.ogr = StudentNumber::fromRecord(r);
        k.AKTYIL = int(r.integer(QStringLiteral("AKTYIL")));
        k.DONEM = int(r.integer(QStringLiteral("DONEM")));
        k.ders = CourseCode::fromRecord(r);
        return grading::deletionKeyText(k);
    };
    return s;
}

CourseLine lineOfRow(const db::Record &row)
{
    CourseLine l;
    l.KAYYIL = int(row.integer(QStringLiteral("KAYYIL")));
    l.BIRKOD = int(row.integer(QStringLiteral("BIRKOD")));
    l.BOLKOD = int(row.integer(QStringLiteral("BOLKOD")));
    l.SIRNUM = int(row.integer(QStringLiteral("SIRNUM")));
    l.AKTYIL = int(row.integer(QStringLiteral("AKTYIL")));
    l.DONEM = int(row.integer(QStringLiteral("DONEM")));
    l.DBIRKOD = int(row.integer(QStringLiteral("DBIRKOD")));
    l.DBOLKOD = int(row.integer(QStringLiteral("DBOLKOD")));
    l.DKOD = int(row.integer(QStringLiteral("DKOD")));
    l.CHAARANOT = grading::SNVKODGOS(row.text(QStringLiteral("CHAARANOT")));
    l.CHAYARIYIL = grading::SNVKODGOS(row.text(QStringLiteral("CHAYARIYIL")));
    l.CHAYILSONU = grading::SNVKODGOS(row.text(QStringLiteral("CHAYILSONU")));
    l.NUMBASNOT = row.decimal(QStringLiteral("NUMBASNOT"));
    l.TNOT = row.decimal(QStringLiteral("TNOT"));
    l.NOT4 = row.decimal(QStringLiteral("NOT4"));
    l.HARFNOT = row.text(QStringLiteral("HARFNOT"));
    l.SONUC = row.text(QStringLiteral("YHARFNOT"));
    l.STIL1 = letterStyle(l.HARFNOT);
    l.STIL2 = letterStyle(l.SONUC);
    return l;
}

engine::WriteResult DNOTUPD(Context &c, engine::Mode mode, const DnotForm &form, const db::Record &original,
                            CourseLine *line)
{
    db::Record row = storedRow(c, form, mode);
    const engine::UpdateSpec decl = dnotUpdateSpec(form.rows);
    engine::WriteResult r = engine::write(c, decl, mode, row, original);
    if (!r.saved()) {
        // Every failed write is reported with the routine's message (an abandoned deletion
        // closes the form without one).
        if (r.outcome == engine::WriteResult::Failed && r.message.isEmpty())
            r.message = decl.errorText;
        // The key is held by another row: one that appeared after the form read the key
        // without it was added by another desk and is named so; one that was there before
        // is a second row of the same key, refused with the routine's text.
        if (mode == engine::Mode::Add && r.status.duplicateKey()) {
            const grading::GradeKey k{StudentNumber::fromRecord(row), int(row.integer(QStringLiteral("AKTYIL"))),
                                      int(row.integer(QStringLiteral("DONEM"))), CourseCode::fromRecord(row)};
            r.message = form.readWithout && form.readWithout(k) ? courseAddedElsewhereText() : decl.errorText;
        }
        return r;
    }
    if (line) {
        *line = lineOfRow(row);
        const CourseCode dk = line->course();
        line->BILGI = rtrim(DONDERSAD(c, dk.text(), line->AKTYIL, line->DONEM)).left(40);
        if (!courseFormVariant(form.rows).coloured || form.rows == grading::CourseRows::Graduate)
            line->STIL1 = line->STIL2 = 0;
        if (form.rows != grading::CourseRows::Main) {
            if (line->BILGI == u"?")
                line->BILGI.clear(); // no term offer: no name
        }
    }
    return r;
}

} // namespace ogris::enrolment
