#pragma once
// The page audit: what a receiving office reads must be on the paper whole. While an audit
// is installed (the tests install one; the program never does), the builder notes
//   - a text its box cuts although the text is within the characters the field declares
//     (TextSpec::chars: the field's "first N characters"; a text without a declaration must
//     fit whole),
//   - a field whose box cannot hold the characters it declares at its font, measured in
//     the widest Turkish capital of that font (auditCapitals), whatever the row printed
//     holds,
// and auditDocument() adds, for a finished document, every text that overlaps another or
// leaves the sheet. Nothing is noted while no audit is installed, and the builder then
// measures nothing more than it prints.

#include "document.h"

#include <QSet>
#include <QStringList>

namespace ogris::report {

class PageAudit {
public:
    // What was found, one line each, every finding once.
    QStringList findings;

    // Notes `finding` unless one of the same `key` (the same box of the same band) was
    // noted: a narrow box is one finding, however many rows it cut.
    void note(const QString &key, const QString &finding)
    {
        if (!m_seen.contains(key)) {
            m_seen.insert(key);
            findings << finding;
        }
    }
    void clear()
    {
        findings.clear();
        m_seen.clear();
    }

private:
    QSet<QString> m_seen;
};

// Installs the audit the builders of this thread note into (nullptr: none).
void installPageAudit(PageAudit *audit);
PageAudit *pageAudit();

// The Turkish capitals (A to Z without Q, W and X, and Ç Ğ İ Ö Ş Ü).
extern const QString turkishCapitals;

// The widest of the Turkish capitals in `font` (its face, size and weight), measured once
// per font.
QChar widestCapital(const Font &font);

// `n` copies of the widest Turkish capital of `font`: what a field of n characters printed
// in that font must hold in the audit.
QString auditCapitals(const Font &font, int n);

// `n` Turkish capitals (the Turkish letters Ğ, Ö, Ü, Ç, Ş in turn) for filling a field with
// a wide value when the font it prints in is not known; a box is measured with
// auditCapitals(font, n).
QString auditCapitals(int n);

// The texts of `doc` that overlap another text of their page or stand partly off the sheet.
QStringList auditDocument(const Document &doc);

} // namespace ogris::report
