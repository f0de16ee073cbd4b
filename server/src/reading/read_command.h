#pragma once

#include <string>
#include <vector>

#include "reading/document_reader.h"
#include "reading/invoice_rules.h"
#include "util/json.h"

namespace vts::reading {

// The name of the hidden command a reading child runs:
// `vantorel-server read-document <media type> <sale|purchase> <OCR milliseconds>`.
// It reads the file from standard input and writes one JSON object to
// standard output: {"draft": ...} or {"error": message} for a file that
// cannot be read (the message is the user's), {"failure": message} otherwise.
inline constexpr const char* kReadDocumentCommand = "read-document";

// The draft of an invoice read from a file, in this process.
Json readDraft(const std::string& bytes, MediaType type, PartnerSide side, const ReadBounds& bounds);

// The child's side of a read; `args` starts with the command's name.
int runReadDocumentCommand(const std::vector<std::string>& args);

}  // namespace vts::reading
