// The sheet of the 2008-curriculum medical transcripts: the letter heading, the groups of
// rows laid out in pairs of blocks (left A-E, right G-K), the final-exam and make-up lines
// with the year-end grade, the closing lines of every group, the footers and the page
// set-up, written in one pass over the row list.

#include "medical_transcripts/ytmez.h"

#include "interaction.h"
#include "report/images.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace ogris::medical_transcripts {

namespace {

using xlsx::HAlign;
using xlsx::Range;
using xlsx::VAlign;

// First year whose year-end averages are looked up among the pseudo-committee entries. Before it,
// committees 8 and 9 are themselves the final and the make-up exam.
constexpr int pseudoYear = 2009;
// Lines of a page before a new pair is moved to the next one.
constexpr int pageLines = 44;

Range rg(int r1, int c1, int r2, int c2) { return Range::of(r1, c1, r2, c2); }
// Spans columns 1-11, so one call formats the left block (1-5), the spacer (6) and the right block
// (7-11) together.
Range rows(int r1, int r2) { return Range::of(r1, 1, r2, 11); }

// Committee 19 is a final in any year, committee 8 just before 2009. A committee 8 row of 2008
// therefore goes to yearEnd, while the same number in 2009 prints as an ordinary line and enters
// the sums.
bool finalExam(const TransRow &e) { return e.KOMNO == 19 || (e.KOMNO == 8 && e.AKTYIL < pseudoYear); }
bool makeUpExam(const TransRow &e) { return e.KOMNO == 20 || (e.KOMNO == 9 && e.AKTYIL < pseudoYear); }

// Keeps references to the list, letter and options, so these must outlive it, and run() moves the
// result out, so one object serves one pass. m_at is the shared writing position: it rests on the
// last row used, and the writing methods advance it before they write.
class Walk {
public:
    Walk(const TransList &list, const YtLetter &letter, const YtSheetOptions &o) : m_list(list), m_letter(letter), m_o(o) {}

    // Rows with the same SIRA must stand next to each other, because a change of SIRA is what
    // closes one group and opens the next. Odd SIRA values go to the left block, even ones to the
    // right block beside the left one just written.
    YtSheetResult run()
    {
        header();
        const QVector<TransRow> &q = m_list.rows;
        for (int i = 0; i < q.size(); ++i) {
            const TransRow &e = q[i];
            if (i == 0) {
                // A first row of phase 0 means the list opens with a preparatory year. That moves
                // the general average one group later and suppresses the first closing line.
                m_prepFirst = e.DONEM == 0;
                startGroup(e);
                phaseHeader(true, e);
                entry(true, e);
                continue;
            }
            const TransRow &prev = q[i - 1];
            if (e.SIRA == prev.SIRA) {
                entry(left(e), e);
                continue;
            }
            // The closing reads its phase, year and result from the row that follows the group. It
            // has to run before startGroup replaces m_groupYear and before m_at leaves the group's
            // last row.
            closeGroup(left(prev), e, false);
            // The average is fixed once five counted groups are closed: on entering group 6, or
            // group 7 when group 1 was the preparatory year. From then on m_generalFinal makes the
            // closing lines add the general grade.
            if (m_o.kind == Yt08Kind::Graduation && ((e.SIRA == 6 && !m_prepFirst) || (e.SIRA == 7 && m_prepFirst))) {
                m_general = generalAverage(m_generalSum);
                m_generalFinal = true;
            }
            // The next pair starts below the longer column. With the left block ending on row 40
            // and the right on 38, m_leftEnd holds 41, so m_at becomes 42 and the next header
            // lands on row 43. For a right group this position is dropped again, since phaseHeader
            // returns to m_top.
            if (m_leftEnd.row > m_rightEnd.row)
                m_at = m_leftEnd;
            else
                m_at = m_rightEnd;
            ++m_at.row;
            ++m_at.line;
            startGroup(e);
            if (!left(e)) {
                phaseHeader(false, e);
                entry(false, e);
                continue;
            }
            if (pageLines - m_at.line < m_list.lineEstimate.value(e.AKTYIL)) {
                m_at.line = 0;
                footers();
                m_out.sheet.addRowBreak(m_at.row);
                // phaseHeader advances before it writes, so stepping back puts the header on the
                // very row given to addRowBreak.
                --m_at.row;
            }
            phaseHeader(true, e);
            entry(true, e);
        }
        // The last group has no following row, so its own last row serves as the look-ahead. An
        // empty list skips this and yields the heading and footers alone.
        if (!q.isEmpty())
            closeGroup(left(q.last()), q.last(), true);
        footers();
        finish();
        return std::move(m_out);
    }

private:
    struct At {
        int row = 0, line = 0;
    };

    xlsx::Sheet &s() { return m_out.sheet; }
    static bool left(const TransRow &e) { return e.SIRA % 2 == 1; }
    void text(int row, int col, const QString &t) { s().setText(row, col, t); }

    void header()
    {
        xlsx::Sheet &x = s();
        x.setTitle(QStringLiteral("Transkript"));
        if (!m_o.picture.isNull()) {
            // 47 and 11 points in, 38 points square, at 96 pixels an inch.
            xlsx::Picture p;
            // Points become pixels by 96/72: 47 gives 62.7, rounded to 63; 11 gives 14.7, so 15;
            // 38 gives 50.7, so 51.
            p.xOffset = 63;
            p.yOffset = 15;
            p.width = 51;
            p.height = 51;
            p.image = m_o.picture;
            x.addPicture(p);
        }
        const bool other = m_o.kind == Yt08Kind::OtherPurpose;
        for (int r = 1; r <= 3; ++r)
            x.merge(rg(r, 1, r, 11));
        x.setAlign(rows(1, 3), HAlign::Center);
        x.setRowHeight(1, 18);
        x.setRowHeight(2, 18);
        x.setRowHeight(3, 15);
        x.setWrap(rows(1, 3));
        x.setBold(other ? rg(1, 1, 8, 11) : rg(1, 1, 5, 11));
        x.setFontSize(rg(1, 1, 3, 1), 12);
        x.setVAlign(rg(1, 1, 4, 11), VAlign::Center);
        // Columns 7-11 repeat the widths of 1-5 after a spacer of 1, which is why the writing
        // methods reach the right block by adding 6 to a column number.
        const double widths[] = {35, 0, 4, 19, 5, 1, 35, 0, 4, 19, 5};
        for (int c = 0; c < 11; ++c)
            x.setColumnWidth(c + 1, widths[c]);
        text(1, 1, QStringLiteral("T.C."));
        text(2, 1, QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        text(3, 1, QStringLiteral("Tıp Fakültesi Dekanlığı"));
        x.setFontSize(rg(4, 1, 5, 1), 8);
        // The number is padded or cut to exactly 40 characters.
        text(4, 1, QStringLiteral("Sayı :  ") + m_letter.SAYI.leftJustified(40, QLatin1Char(' '), true));
        if (!other) {
            text(5, 1, QStringLiteral("Konu :"));
            x.setFontSize(rg(6, 1, 11, 11), 10);
            x.merge(rg(6, 1, 7, 11));
            text(6, 1, m_letter.text);
            x.setAlign(rg(7, 2, 9, 11), HAlign::Left);
            x.merge(rg(8, 1, 8, 11));
            text(8, 1, m_letter.closing);
            x.setWrap(rows(8, 8));
            x.setBold(rg(9, 1, 10, 11));
            x.setFontSize(rg(9, 9, 10, 9), 9);
            text(9, 9, m_letter.name.left(40));
            text(10, 9, m_letter.title.left(20));
            // Row 11 stays empty: the first phaseHeader steps to row 12 before writing. The longer
            // letter below ends on row 13 and sets 14 for the same reason.
            m_at = {11, 11};
            return;
        }
        text(5, 1, m_letter.purpose == 1 ? QStringLiteral("Konu : Yatay Geçişler Hakkında") : QStringLiteral("Konu :"));
        x.setFontSize(rg(7, 1, 11, 11), 10);
        x.setAlign(rows(7, 8), HAlign::Center);
        x.merge(rg(7, 1, 7, 11));
        text(7, 1, m_letter.KURUM.left(50));
        text(8, 7, m_letter.IL.left(15));
        x.merge(rg(9, 1, 10, 11));
        x.setWrap(rows(9, 10));
        text(9, 1, m_letter.text);
        x.setAlign(rg(9, 2, 11, 11), HAlign::Left);
        x.merge(rg(11, 1, 11, 11));
        text(11, 1, m_letter.closing);
        x.setWrap(rows(11, 11));
        x.setBold(rg(12, 1, 13, 11));
        x.setFontSize(rg(12, 9, 13, 9), 9);
        text(12, 9, m_letter.name.left(40));
        text(13, 9, m_letter.title.left(20));
        m_at = {14, 14};
    }

    void startGroup(const TransRow &e) { m_groupYear = e.AKTYIL; }

    // A left header records its position in m_top and a right one returns to it, line count
    // included, so that both blocks of a pair start level. A left header must therefore have been
    // written before a right one.
    void phaseHeader(bool isLeft, const TransRow &e)
    {
        if (isLeft) {
            ++m_at.row;
            ++m_at.line;
            m_top = m_at;
            m_prepMark = e.DONEM == 0;
        } else {
            m_at = m_top;
        }
        const int o = isLeft ? 0 : 6;
        s().setFontSize(rows(m_at.row, m_at.row + 1), 8);
        s().setBold(rows(m_at.row, m_at.row + 1));
        text(m_at.row, 1 + o,
             isLeft && e.DONEM == 0 ? QStringLiteral("%1 YILI HAZIRLIK").arg(e.AKTYIL)
                                    : QStringLiteral("%1 YILI DÖNEM %2").arg(e.AKTYIL).arg(e.DONEM));
        ++m_at.row;
        ++m_at.line;
        text(m_at.row, 1 + o, QStringLiteral("DERS KODU ADI"));
        s().merge(rg(m_at.row, 3 + o, m_at.row, 4 + o));
        text(m_at.row, 3 + o, QStringLiteral("ALDIĞI NOT"));
    }

    void entry(bool isLeft, const TransRow &e)
    {
        const int o = isLeft ? 0 : 6;
        const int r = ++m_at.row;
        ++m_at.line;
        s().setVAlign(rows(r, r), VAlign::Center);
        s().setAlign(rg(r, 2 + o, r, 3 + o), HAlign::Center);
        s().setFontSize(rg(r, 1 + o, r, 5 + o), 7);
        s().setWrap(rows(r, r));
        if (finalExam(e) || makeUpExam(e)) {
            yearEnd(isLeft, e);
            return;
        }
        // These entries carry averages that yearEnd fetches through pseudo(). The row taken above
        // is given back for the next entry, and returning here keeps them out of m_sums.
        if (e.KOMNO == 18 || e.KOMNO == 21) {
            --m_at.row; // never a line of its own
            return;
        }
        text(r, 1 + o, e.BILGI);
        const bool blank = m_o.kind == Yt08Kind::Graduation && uncounted(e.NUMBASNOT);
        text(r, 3 + o, blank ? QString() : gradeCell(gradeValue(e.NUMBASNOT)));
        m_sums.add(e);
        // Remembers the last non-zero value. Unlike m_sums it is not cleared when a group closes,
        // so a later group without weighted courses still passes an earlier value to phaseGrade.
        if (!m_sums.courseWeighted.isZero())
            m_lastCourseWeighted = m_sums.courseWeighted;
        results(r, o, e.YAZI, e);
    }

    // The words and result cells of a line; `held` is the entry the line stands for.
    void results(int r, int o, const QString &words, const TransRow &held)
    {
        text(r, 4 + o, words);
        const QString w = words.trimmed();
        // For these words the grade cell is overwritten with a space, so callers must write the
        // grade before calling this.
        if (w == QStringLiteral("GİRMEDİ") || w == QStringLiteral("BAŞARILI"))
            text(r, 3 + o, QStringLiteral(" "));
        // On the graduation sheet the result of exams 19 and 20 is left to the year-end line that
        // yearEnd writes beneath them.
        const bool blank = m_o.kind == Yt08Kind::Graduation && (held.KOMNO == 19 || held.KOMNO == 20);
        text(r, 5 + o, blank ? QStringLiteral(" ") : held.SONUC);
    }

    // The pseudo-committee entry of the phase (and year when `byYear`).
    const TransRow *pseudo(int komno, const TransRow &e, bool byYear) const
    {
        // The first match in list order wins. The pointer leads into m_list, so it holds as long
        // as the list is unchanged.
        for (const TransRow &x : m_list.rows)
            if (x.KOMNO == komno && x.DONEM == e.DONEM && (!byYear || x.AKTYIL == e.AKTYIL))
                return &x;
        return nullptr;
    }

    // Writes the exam line, then the year-end line under it. The year-end grade is worked out from
    // the exam grade, the pseudo-committee average if one is found, and the sums gathered so far,
    // so the courses must come before their exam in the list.
    void yearEnd(bool isLeft, const TransRow &e)
    {
        const int o = isLeft ? 0 : 6;
        const bool other = m_o.kind == Yt08Kind::OtherPurpose;
        const bool makeUp = makeUpExam(e);
        const Decimal grade = gradeValue(e.NUMBASNOT);
        // If the 2009 final took row 20 and its year-end line row 21, a make-up following it was
        // given row 22. Stepping back writes it over row 21, and the new year-end line goes to row
        // 22. In other years both year-end lines remain.
        if (makeUp && e.AKTYIL == pseudoYear)
            --m_at.row; // the make-up line takes the year-end line of the final exam
        int r = m_at.row;
        if (!makeUp && !isLeft) {
            s().setBold(rg(r, 7, r + 1, 11));
            s().setFontSize(rg(r, 7, r + 1, 11), 7);
        }
        text(r, 1 + o, makeUp ? QStringLiteral("BÜTÜNLEME NOTU ") : QStringLiteral("FİNAL NOTU "));
        text(r, 2 + o, QStringLiteral(" "));
        text(r, 3 + o, gradeCell(grade));
        results(r, o, e.YAZI, e);

        const TransRow *held = nullptr;
        // Entry 18 serves finals and the 2009 make-up, entry 21 the later make-ups. Where byYear
        // is false the first entry of the phase is taken whatever its year; for finals on the
        // graduation sheet that is the case in phase 3.
        if (e.AKTYIL >= pseudoYear) {
            int komno = 18;
            bool byYear = true;
            if (!makeUp) {
                byYear = other || e.DONEM != 3;
            } else if (e.AKTYIL == pseudoYear) {
                byYear = false;
            } else {
                komno = 21;
                byYear = other || (e.DONEM == 3 ? !isLeft : isLeft);
            }
            held = pseudo(komno, e, byYear);
            if (!held && komno == 18 && !makeUp && e.DONEM != 3 && isLeft)
                m_out.warnings << QStringLiteral("%1 yılı %2. dönemin final ortalaması bulunamadı; yıl sonu notu final notundan alındı.")
                                      .arg(e.AKTYIL)
                                      .arg(e.DONEM);
        }
        const std::optional<Decimal> p = held ? std::optional<Decimal>(gradeValue(held->NUMBASNOT)) : std::nullopt;
        const YearEnd y = yearEndGrade(m_o.kind, makeUp, e.AKTYIL, e.DONEM, grade, p, m_sums);
        m_Y = y.Y;
        m_YW = y.YW;

        r = ++m_at.row;
        ++m_at.line;
        text(r, 1 + o, e.DONEM == 3 ? QStringLiteral("DONEM BAŞARI NOTU ") : QStringLiteral("TIP YIL SONU NOTU "));
        text(r, 3 + o, gradeCell(y.Y));
        s().setBold(rg(r, 1 + o, r, 5 + o));
        s().setFontSize(rg(r, 1 + o, r, 5 + o), 7);
        s().setAlign(rg(r, 2 + o, r, 3 + o), HAlign::Center);
        text(r, 4 + o, yearEndWords(y.Y));
        text(r, 5 + o, (held ? *held : e).SONUC);
    }

    // Works out the group's grade, prints it unless the group is an opening preparatory year,
    // records where the column ended and clears the per-group values. m_generalSum and
    // m_lastCourseWeighted carry over to later groups.
    void closeGroup(bool isLeft, const TransRow &look, bool last)
    {
        ClosingInput in;
        in.kind = m_o.kind;
        in.sums = m_sums;
        in.YW = m_YW;
        in.lastCourseWeighted = m_lastCourseWeighted;
        in.groupYear = m_groupYear;
        in.phase = closingPhase(m_o.kind, look.DONEM, last);
        in.year = look.AKTYIL;
        in.last = last;
        in.prepMark = m_prepMark;
        std::optional<Decimal> G = phaseGrade(in);

        const bool silent = m_firstClosing && m_prepFirst;
        if (!silent) {
            G = closingLineGrade(in, G);
            closingLines(isLeft, in, G, look);
            if (isLeft)
                m_leftEnd = {m_at.row + 1, m_at.line};
            else
                m_rightEnd = {m_at.row, m_at.line};
        } else {
            m_leftEnd = {m_at.row + 1, m_at.line};
        }
        // The preparatory year stays out of the general average.
        if (G && !(silent && m_prepFirst))
            m_generalSum = (m_generalSum + *G).rounded(2);
        m_firstClosing = false;
        m_sums = {};
        m_Y.reset();
        m_YW = Decimal();
    }

    void closingLines(bool isLeft, const ClosingInput &in, const std::optional<Decimal> &G, const TransRow &look)
    {
        const int o = isLeft ? 0 : 6;
        const int r = ++m_at.row;
        ++m_at.line;
        s().setBold(rg(r, 1 + o, r + 1, 5 + o));
        s().setFontSize(rg(r, 1 + o, r + 1, 5 + o), 7);
        const QString words = averageText(G);
        if (m_o.kind == Yt08Kind::OtherPurpose) {
            if (in.phase == 6) {
                for (int c = 1; c <= 4; ++c)
                    text(r, c + o, QStringLiteral(" "));
            } else {
                text(r, 1 + o, QStringLiteral("DÖNEM BAŞARI NOTU : "));
                text(r, 2 + o, QStringLiteral(" "));
                text(r, 3 + o, gradeCell(G));
                text(r, 4 + o, words);
            }
            s().setAlign(rg(r, 2 + o, r + 1, 3 + o), HAlign::Center);
            return;
        }
        // Phase 4 prints no success grade, although its row has already been taken.
        if (in.phase != 4) {
            text(r, 1 + o, QStringLiteral("DÖNEM BAŞARI NOTU : "));
            text(r, 2 + o, QStringLiteral(" "));
            text(r, 3 + o, gradeCell(G));
            text(r, 4 + o, m_generalFinal ? averageText(m_general) : words);
            s().setAlign(rg(r, 2 + o, r + 1, 3 + o), HAlign::Center);
            // The limit is strictly above 59: 59 gives KALDI, 59.5 and 60 give GEÇTİ, and a
            // missing grade leaves a space.
            if (in.phase < 4)
                text(r, 5 + o, !G ? QStringLiteral(" ") : *G > Decimal(59) ? QStringLiteral("GEÇTİ") : QStringLiteral("KALDI"));
            else
                text(r, 5 + o, look.SONUC);
        }
        // Replaces the grade and words just written on the closing line, so it has to come after
        // them, then puts the general grade on a row of its own.
        if (m_generalFinal) {
            text(r, 3 + o, QStringLiteral(" "));
            text(r, 4 + o, QStringLiteral("BAŞARILI"));
            const int g = ++m_at.row;
            text(g, 1 + o, QStringLiteral("GENEL BAŞARI NOTU : "));
            text(g, 2 + o, QStringLiteral(" "));
            text(g, 3 + o, gradeCell(m_general));
            text(g, 4 + o, averageText(m_general));
            s().setAlign(rg(g, 2 + o, g + 1, 3 + o), HAlign::Center);
            text(g, 5 + o, m_general > Decimal(59) ? QStringLiteral("GEÇTİ") : QStringLiteral("KALDI"));
        }
    }

    void footers()
    {
        // Spreadsheet footer codes: &L and &R open the left and right sections, &8 sets the type
        // size, &P prints the page number and &D the date. The runs of spaces hold the captions
        // apart. Repeated calls set the same text.
        const QString leftFooter = QStringLiteral("&8Sayfa &P") + QString(37, QLatin1Char(' ')) + QStringLiteral("Hazırlayan :")
            + QString(43, QLatin1Char(' '));
        const QString rightFooter = QStringLiteral("&8Onaylayan :") + QString(79, QLatin1Char(' ')) + QStringLiteral("Tarih &D ");
        s().page().footer = QStringLiteral("&L") + leftFooter + QStringLiteral("&R") + rightFooter;
    }

    void finish()
    {
        s().setFontName(rg(1, 1, m_at.row + 4, 11), QStringLiteral("Times New Roman"));
        xlsx::PageSetup &p = s().page();
        p.landscape = true;
        p.top = p.bottom = p.left = p.right = 0.0;
        p.centerHorizontally = true;
        p.centerVertically = false;
    }

    const TransList &m_list;
    const YtLetter &m_letter;
    const YtSheetOptions &m_o;
    YtSheetResult m_out;

    At m_at, m_top, m_leftEnd, m_rightEnd;
    GroupSums m_sums;
    Decimal m_lastCourseWeighted;
    std::optional<Decimal> m_Y;
    Decimal m_YW;
    int m_groupYear = 0;
    Decimal m_generalSum, m_general;
    bool m_generalFinal = false;
    bool m_prepFirst = false, m_prepMark = false, m_firstClosing = true;
};

} // namespace

YtSheetResult buildYt08Sheet(const TransList &list, const YtLetter &letter, const YtSheetOptions &o)
{
    return Walk(list, letter, o).run();
}

// The picture configured for the deployment comes first and the emblem stands in when it is null.
// If the emblem is null too, header() leaves the picture out.
QImage yt08Picture(const Settings &s)
{
    const QImage own = report::deploymentImage(s, s.documents.transcriptPicture);
    return own.isNull() ? report::emblem(s) : own;
}

// Answers the path of the written workbook, or an empty string when the folder is missing or
// writing fails; the user has been told by then. Warnings are shown first and do not stop the
// export.
QString exportYt08(Context &c, const TransList &list, const YtLetter &letter, Yt08Kind kind, const QString &number)
{
    const QString folder = c.settings.exportFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ui().message(textfile::missingFolderMessage(folder));
        return {};
    }
    YtSheetOptions o;
    o.kind = kind;
    o.picture = yt08Picture(c.settings);
    const YtSheetResult res = buildYt08Sheet(list, letter, o);
    for (const QString &w : res.warnings)
        ui().message(w);
    const QString path = xlsx::freeFileName(folder, number.trimmed() + QStringLiteral(" Transkript"));
    QString error;
    if (!xlsx::write(res.sheet, path, &error)) {
        ui().message(error);
        return {};
    }
    // The file already exists at this point, so failing to open it just tells the user where it
    // is, and the path is still returned.
    if (!ui().openDocument(path))
        ui().message(QStringLiteral("Transkript dosyası yazıldı: %1").arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace ogris::medical_transcripts
