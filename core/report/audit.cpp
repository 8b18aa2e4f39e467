/*
 * Checks finished pages for texts that overlap or leave the sheet, and supplies the wide sample
 * texts used to measure fields. auditDocument() turns each unrotated text into the rectangle its
 * lines cover and compares these rectangles page by page. The installed audit is kept per thread,
 * while the measured widest capitals are shared by all threads behind a mutex.
 */
#include "audit.h"

#include "builder.h"

#include <QMutex>

#include <algorithm>

namespace ogris::report {

namespace {

// Not owned: whoever installs an audit must keep it alive until another one or nullptr is
// installed on the same thread.
thread_local PageAudit *installed = nullptr;

struct Ink {
    QRectF rect;
    QString text;
    QString name;
};

// Where the laid-out text of `t` stands on the sheet: its lines' widths placed by the
// box's alignment, as many line heights high as it has lines.
QRectF inkOf(const TextItem &t)
{
    double w = 0;
    for (const QString &l : t.lines)
        w = std::max(w, Builder::textWidth(t.font, l));
    const double h = t.lineHeight * std::max<qsizetype>(1, t.lines.size());
    double x = t.box.x();
    // A box without width leaves the text at its x. For a box at 100, 300 wide, a text 200 wide
    // starts at 200 when right-aligned and at 150 when centred.
    if (t.box.width() > 0) {
        if (t.align & Qt::AlignRight)
            x = t.box.right() - w;
        else if (t.align & Qt::AlignHCenter)
            x = t.box.center().x() - w / 2;
    }
    double y = t.box.y();
    if (t.box.height() > h) {
        if (t.align & Qt::AlignBottom)
            y = t.box.bottom() - h;
        else if (t.align & Qt::AlignVCenter)
            y = t.box.center().y() - h / 2;
    }
    return QRectF(x, y, w, h);
}

QString where(const Page &p, const Ink &i)
{
    return QStringLiteral("page %1 at %2,%3%4")
        .arg(p.number)
        .arg(qRound(i.rect.x()))
        .arg(qRound(i.rect.y()))
        .arg(i.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(i.name));
}

} // namespace

void installPageAudit(PageAudit *audit) { installed = audit; }

PageAudit *pageAudit() { return installed; }

// The extern declaration in audit.h gives this constant external linkage; without it a
// namespace-scope const would be local to this file.
const QString turkishCapitals = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

QChar widestCapital(const Font &font)
{
    struct Measured {
        Font font;
        int generation;
        QChar widest;
    };
    static QMutex mutex;
    static std::vector<Measured> measured;
    // Entries of an earlier font generation no longer match, so a change of the deployed fonts
    // leads to a new measurement.
    const int generation = deploymentFontsGeneration();
    {
        QMutexLocker lock(&mutex);
        for (const Measured &m : measured)
            if (m.generation == generation && m.font == font)
                return m.widest;
    }
    QChar widest = turkishCapitals.front();
    double most = -1;
    for (const QChar c : turkishCapitals) {
        const double w = Builder::textWidth(font, QString(c));
        if (w > most) {
            most = w;
            widest = c;
        }
    }
    // The lock is not held while measuring, so two threads may both add the same font; the lookup
    // then takes the first entry.
    QMutexLocker lock(&mutex);
    measured.push_back({font, generation, widest});
    return widest;
}

QString auditCapitals(const Font &font, int n) { return QString(std::max(0, n), widestCapital(font)); }

QString auditCapitals(int n)
{
    static const QString widest = QStringLiteral("ĞÖÜÇŞ");
    QString s;
    s.reserve(n);
    // Cycles through the five letters: n = 7 gives "ĞÖÜÇŞĞÖ".
    for (int i = 0; i < n; ++i)
        s += widest[i % widest.size()];
    return s;
}

QStringList auditDocument(const Document &doc)
{
    QStringList found;
    QSizeF sheet = doc.paper.sizeThou();
    // A scaled-down layout has more room than the paper: at scale 0.5 a sheet 8000 wide holds
    // 16000 layout units.
    if (doc.scale > 0 && doc.scale < 1)
        sheet /= doc.scale;
    const QRectF paper(QPointF(0, 0), sheet);
    for (const Page &page : doc.pages) {
        std::vector<Ink> inks;
        for (const Item &item : page.items) {
            const auto *t = std::get_if<TextItem>(&item);
            // inkOf() works out an upright rectangle, which would be wrong for a turned text.
            if (!t || t->rotation != 0)
                continue;
            const QString text = t->text();
            if (text.trimmed().isEmpty())
                continue;
            Ink ink{inkOf(*t), text, t->name};
            // A blank's width at either end draws nothing.
            if (!paper.contains(ink.rect.adjusted(1, 1, -1, -1)))
                found << QStringLiteral("\"%1\" leaves the sheet, %2").arg(text, where(page, ink));
            inks.push_back(std::move(ink));
        }
        // Sorting by top edge lets the inner loop stop at the first text that starts at or below
        // the bottom of `a`.
        std::sort(inks.begin(), inks.end(), [](const Ink &a, const Ink &b) { return a.rect.top() < b.rect.top(); });
        for (size_t i = 0; i < inks.size(); ++i) {
            const Ink &a = inks[i];
            for (size_t j = i + 1; j < inks.size() && inks[j].rect.top() < a.rect.bottom(); ++j) {
                const Ink &b = inks[j];
                const QRectF both = a.rect & b.rect;
                // Lines of neighbouring rows may touch by a little of their leading; a text
                // printed into another covers a good part of a line's height.
                const double lineHeight = std::min(a.rect.height(), b.rect.height());
                if (both.width() > 10 && both.height() > lineHeight * 0.4)
                    found << QStringLiteral("\"%1\" overlaps \"%2\", %3").arg(a.text, b.text, where(page, a));
            }
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace ogris::report
