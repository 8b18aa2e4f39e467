#pragma once
// The heap of a process that writes pages: Qt's PDF engine takes and frees two large
// buffers for every page it compresses.

namespace ogris::report {

// Keeps those blocks in this process's heap, so that the next page reuses them (set once
// per process; Document::writePdf and Document::print call it themselves).
void keepPageBuffersMapped();

} // namespace ogris::report
