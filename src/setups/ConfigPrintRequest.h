// The print list of the column editor's Config rows: one line per column, "Seq" and "ColPos" four
// characters wide and the other columns eleven.
#pragma once

#include "core/PrintListRequest.h"

class CDaoRecordset;

namespace ConfigPrintRequest {

PrintListRequest Make(CDaoRecordset *configSet);

} // namespace ConfigPrintRequest
