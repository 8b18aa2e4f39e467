#pragma once
// The grade tabs of the course-and-grade window (the GPA tab, the letter conversion tab, the
// make-up, single-course and summer comparison tab and the bulk tab), registered as its pages.

class QWidget;

namespace ogris {
class Context;
}

namespace ogris::enrolment {

struct DersnotState;

void registerGradeTabs();
// The page of the make-up, single-course and summer comparison tab.
QWidget *comparisonTab(Context &c, DersnotState &state, QWidget *parent);

} // namespace ogris::enrolment
