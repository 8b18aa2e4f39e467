#include "medical_transcripts/medical_transcripts.h"

namespace ogris::medical_transcripts {

void registerModules()
{
}

} // namespace ogris::medical_transcripts
