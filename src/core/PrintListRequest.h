// What a table form hands the print-list generator: the recordsets to print, how they are linked and
// the print width of every column. Filled on the caller's stack; the generator reads it and resets
// nSelectedDep and the entries of pDepSets whose set is closed or empty.
#pragma once

class CDaoRecordset;

constexpr int kMaxPrintDependencies = 16;
constexpr int kPrintColumns = 21; // [0] the "Seq" column, [1..20] fields 0 to 19

struct PrintListRequest {
    int nMasterLinkField = 0;
    int nDepCount = 0;
    int nLinkFieldCount[2] = {-1, 0};
    int nSelectedDep = -1;
    int nDepLinkField[kMaxPrintDependencies] = {};
    int nDepColWidths[kMaxPrintDependencies][kPrintColumns] = {};
    int nMasterColWidths[kPrintColumns] = {};
    CDaoRecordset *pMasterSet = nullptr;
    CDaoRecordset *pDepSets[kMaxPrintDependencies] = {};
    bool bMasterWithDependents = false;
};
