#pragma once
// The preview of a built report, one page at a time, shared by the report window and by
// windows that show a printout on a tab of their own: the page image (IMAGEFIELD) in a
// scroll area, paging that wraps round (past the last page comes the first, before the
// first the last), zoom and printing through the print dialog (PRINTDIALOG). The buttons
// belong to the window that holds the pane; it calls the pane's slots and shows
// pageText() where it wants.

#include "document.h"

#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;

namespace ogris::report {

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(const Paper &paper, QWidget *parent = nullptr);
    ~PreviewPane() override;

    // Shows page 1 of `doc` (nothing for an empty document or nullptr); the image takes the
    // size of the document's paper at the zoom in force.
    void setDocument(std::unique_ptr<Document> doc);
    void clear() { setDocument(nullptr); }
    const Document *document() const { return m_doc.get(); }
    int currentPage() const { return m_page; } // 1-based; 0 without a page on show
    int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }
    // The size of the page image: the sheet at 72 dpi times the zoom.
    QSizeF imageSize() const { return m_base * m_zoom; }
    double zoomFactor() const { return m_zoom; }
    void setZoom(double z);
    // The paper the empty preview takes its size from.
    void setPaper(const Paper &p);

    void nextPage();
    void previousPage();
    void showPage(int page);
    void zoom(double factor) { setZoom(m_zoom * factor); }
    // The print dialog over the pages of the document; false when cancelled or nothing to
    // print; a printer failure is shown through ui().
    bool print();

Q_SIGNALS:
    // After every change of the page on show (and of the document).
    void pageChanged(int current, int count);

private:
    void redraw();

    std::unique_ptr<Document> m_doc;
    int m_page = 0;
    QSizeF m_base;
    double m_zoom = 1.0;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
};

} // namespace ogris::report
