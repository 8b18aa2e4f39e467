#pragma once
// The grade tabs of the course-and-grade window (the GPA tab, the letter conversion tab, the
// make-up, single-course and summer comparison tab and the bulk tab), registered as its pages.

class QAbstractItemModel;
class QObject;
class QTableView;
class QWidget;

namespace ogris {
class Context;
}

namespace ogris::enrolment {

struct DersnotState;

void registerGradeTabs();
// The layouts of the term-GPA list (GRGLST) and of the letter list (HRFLST), for the other
// tabs that show them; the models hold grading::GpaListEntry and grading::LetterEntry rows.
QAbstractItemModel *gpaListModel(QObject *parent);
QAbstractItemModel *letterListModel(QObject *parent);
// The same layouts over lists kept in a file (engine::SpooledModel of those entries).
QAbstractItemModel *spooledGpaListModel(QObject *parent);
QAbstractItemModel *spooledLetterListModel(QObject *parent);
// Fits a list's columns to its rows and puts it on its last row.
void showLast(QTableView *v);
// The page of the make-up, single-course and summer comparison tab.
QWidget *comparisonTab(Context &c, DersnotState &state, QWidget *parent);
// The tabs "23. Madde", "Bütünleme Değerlendirme" and "44. Madde" (articletabs_window.cpp).
void registerArticleTabs();

} // namespace ogris::enrolment
