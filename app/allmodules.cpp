/*
 * Calls the registration function of the frame and then of each subsystem in turn, so that their
 * entry procedures are in place before use.
 */
#include "allmodules.h"

#include "catalogue/catalogue.h"
#include "certificates/certificates.h"
#include "enrolment/enrolment.h"
#include "grading/grading.h"
#include "graduation/graduation.h"
#include "listings/listings.h"
#include "medical/medical.h"
#include "medical_transcripts/medical_transcripts.h"
#include "menuprocedures.h"
#include "reference/reference.h"
#include "students/students.h"
#include "transcripts/transcripts.h"

namespace ogris {

void registerAllModules()
{
    // The frame must come first: its placeholders are replaced by the subsystems' procedures of
    // the same name, and registering it later could put placeholders back.
    registerFrameProcedures();
    reference::registerModules();
    catalogue::registerModules();
    students::registerModules();
    enrolment::registerModules();
    grading::registerModules();
    medical::registerModules();
    graduation::registerModules();
    transcripts::registerModules();
    medical_transcripts::registerModules();
    certificates::registerModules();
    listings::registerModules();
}

} // namespace ogris
