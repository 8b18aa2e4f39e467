#include "transcripts/transcripts.h"

namespace ogris::transcripts {

void registerModules()
{
}

} // namespace ogris::transcripts
