/*
 * Shows a built document one page at a time as an image and sends it to a printer. A change of
 * document, page, zoom or paper sets the matching member and then calls redraw, which sizes the
 * label, renders the page and emits pageChanged. The page number is 1-based, with 0 for nothing on
 * show, and the paging methods return early without a page. Printing works on the document itself,
 * so zoom and the page in view do not affect it.
 */
#include "previewpane.h"

#include "engine/progress.h"
#include "interaction.h"

#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ogris::report {

namespace {

constexpr double previewDpi = 72; // size of the page image before any zoom

// Converts thousandths of an inch to pixels at the preview resolution: a width of 8000 gives 8000
// * 72 / 1000 = 576.
QSizeF previewSize(const Paper &p)
{
    const QSizeF sheet = p.sizeThou();
    return QSizeF(sheet.width() * previewDpi / 1000.0, sheet.height() * previewDpi / 1000.0);
}

} // namespace

PreviewPane::PreviewPane(const Paper &paper, QWidget *parent) : QWidget(parent), m_base(previewSize(paper))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget below hands it to the scroll area, which owns it
    // from then on.
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("IMAGEFIELD"));
    m_image->setScaledContents(true);
    m_scroll->setWidget(m_image);
    lay->addWidget(m_scroll);
    redraw();
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::setPaper(const Paper &p)
{
    m_base = previewSize(p);
    redraw();
}

void PreviewPane::setDocument(std::unique_ptr<Document> doc)
{
    m_doc = std::move(doc);
    // Without a document the last paper size stays in force for the blank sheet.
    if (m_doc)
        m_base = previewSize(m_doc->paper);
    m_page = m_doc && !m_doc->isEmpty() ? 1 : 0;
    redraw();
}

void PreviewPane::setZoom(double z)
{
    m_zoom = z;
    redraw();
}

void PreviewPane::showPage(int page)
{
    if (!m_doc || m_doc->isEmpty())
        return;
    m_page = std::clamp(page, 1, m_doc->pageCount());
    redraw();
}

void PreviewPane::nextPage()
{
    if (!m_doc || m_doc->isEmpty())
        return;
    m_page = m_page >= m_doc->pageCount() ? 1 : m_page + 1;
    redraw();
}

void PreviewPane::previousPage()
{
    if (!m_doc || m_doc->isEmpty())
        return;
    m_page = m_page <= 1 ? m_doc->pageCount() : m_page - 1;
    redraw();
}

void PreviewPane::redraw()
{
    const QSizeF size = imageSize();
    m_image->setFixedSize(size.toSize());
    if (!m_doc || m_page < 1) {
        QPixmap blank(m_image->size());
        blank.fill(Qt::white);
        m_image->setPixmap(blank);
    } else {
        const qreal dpr = m_image->devicePixelRatioF();
        // Rendered in device pixels and then marked with the ratio, so a scaled screen stays
        // sharp: at ratio 2 a 600 by 800 image is drawn at 1200 by 1600 and still shown at 600 by
        // 800.
        QImage img = m_doc->render(m_page - 1, (size * dpr).toSize());
        img.setDevicePixelRatio(dpr);
        m_image->setPixmap(QPixmap::fromImage(img));
    }
    Q_EMIT pageChanged(m_page, pageCount());
}

bool PreviewPane::print()
{
    if (!m_doc || m_doc->isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(m_doc->paper.layout());
    printer.setDocName(m_doc->title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PRINTDIALOG"));
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    // The dialog's limit is the highest page number, not the count of pages: three pages numbered
    // 3 to 5 give 5.
    int maxPage = 1;
    for (const Page &p : m_doc->pages)
        maxPage = qMax(maxPage, p.number);
    dialog.setMinMax(1, maxPage);
    if (ui().runModal(&dialog) != QDialog::Accepted)
        return false;
    // The pages are drawn behind a waiting window that shows how far the print has come and
    // offers "İptal"; the window behind keeps painting.
    engine::StoppableWork work(this, QStringLiteral("Sayfalar Yazdırılıyor. Lütfen Bekleyiniz.."), 0);
    QString error;
    int pages = 0;
    const bool printed = m_doc->print(printer, &error, [&](int done, int total) {
        work.setTotal(total);
        // The count is kept in pages for finish below, and the answer of step goes back to the
        // print as its sign to go on or stop.
        return work.step(pages = done);
    });
    work.finish(pages);
    if (!printed) {
        // A stop by the user also ends with printed false, but it is no error, so it brings no
        // message.
        if (!work.stopped())
            ui().message(error);
        return false;
    }
    return true;
}

} // namespace ogris::report
