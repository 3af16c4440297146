/*
 * Fills a print request without dependents; it keeps only the pointer, so the record set must
 * outlive the request's use.
 */
#include "setups/ConfigPrintRequest.h"

PrintListRequest ConfigPrintRequest::Make(CDaoRecordset *configSet) {
    PrintListRequest request;
    request.nLinkFieldCount[0] = -1;
    request.pMasterSet = configSet;
    request.bMasterWithDependents = false;
    request.nMasterColWidths[0] = 4;
    request.nMasterColWidths[1] = 4;
    for (int i = 2; i < kPrintColumns; ++i)
        request.nMasterColWidths[i] = 11;
    return request;
}
