/*
 * Builds a modal window with a two-column list, a progress bar and two buttons. The list starts
 * empty; pressing the ASCII button fetches the generated rows and appends them one by one while
 * the bar advances, and the other button closes the window.
 */
#include "asciigoster.h"

#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "textfile.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ogris {

QList<QPair<QString, QString>> asciiRows()
{
    QList<QPair<QString, QString>> rows;
    rows.reserve(258);
    // The bound is inclusive, giving 258 rows; the last two wrap round, so alt+256 shows the
    // character of code 0 and alt+257 that of code 1.
    for (int n = 0; n <= 257; ++n) {
        rows.append({QStringLiteral("alt+%1").arg(n), QString(textfile::fromCp1254(static_cast<unsigned char>(n % 256)))});
    }
    return rows;
}

void asciigoster(Context &)
{
    // The dialog lives on the stack and owns its widgets, so the pointers captured below stay
    // valid only until this function returns.
    QDialog w;
    w.setObjectName(QStringLiteral("EKRAN"));
    w.setWindowTitle(QStringLiteral("Caption"));

    auto *list = new QTreeWidget(&w);
    list->setObjectName(QStringLiteral("ASCLST"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("ASCII DEĞER"), QStringLiteral("KARAKTER KARŞILIĞI")});
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    engine::fitRows(list);
    auto *bar = new QProgressBar(&w);
    bar->setObjectName(QStringLiteral("PB"));
    bar->setRange(0, 60);
    bar->setValue(0);
    auto *ascii = new QPushButton(QStringLiteral("ASCII"), &w);
    ascii->setObjectName(QStringLiteral("BASCII"));
    auto *close = new QPushButton(&w);
    close->setObjectName(QStringLiteral("BCIK"));
    close->setIcon(w.style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setToolTip(QStringLiteral("Çıkış"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ascii);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(list, 1);
    layout->addWidget(bar);
    layout->addLayout(buttons);

    // Nothing clears the list first, so a second press leaves 516 rows.
    QObject::connect(ascii, &QPushButton::clicked, &w, [list, bar] {
        engine::Progress progress(bar);
        int n = 0;
        for (const auto &[code, ch] : asciiRows()) {
            auto *row = new QTreeWidgetItem(list, {code, ch});
            list->setCurrentItem(row);
            progress.step(++n);
        }
        progress.finish(n);
    });
    QObject::connect(close, &QPushButton::clicked, &w, &QDialog::accept);
    w.resize(360, 480);
    ui().runModal(&w);
}

} // namespace ogris
