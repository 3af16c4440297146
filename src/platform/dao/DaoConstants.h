// The DAO numbers the system passes and tests: open types, options, field types and attributes,
// edit modes and the detail levels of the field and table descriptions.
#pragma once

// Recordset open types and options.
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbAppendOnly = 8;
constexpr int dbReadOnly = 4;
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

// Execute options.
constexpr int dbFailOnError = 128;

// Field types.
constexpr short dbBoolean = 1;
constexpr short dbByte = 2;
constexpr short dbInteger = 3;
constexpr short dbLong = 4;
constexpr short dbCurrency = 5;
constexpr short dbSingle = 6;
constexpr short dbDouble = 7;
constexpr short dbDate = 8;
constexpr short dbBinary = 9;
constexpr short dbText = 10;
constexpr short dbLongBinary = 11;
constexpr short dbMemo = 12;

// Field attributes.
constexpr long dbFixedField = 0x1;
constexpr long dbVariableField = 0x2;
constexpr long dbAutoIncrField = 0x10;
constexpr long dbUpdatableField = 0x20;
constexpr long dbHyperlinkField = 0x8000;

// Table attributes.
constexpr long dbSystemObject = 0x80000002L;

// Edit modes.
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

// Detail levels of GetFieldInfo, GetTableDefInfo and GetIndexInfo.
constexpr unsigned AFX_DAO_PRIMARY_INFO = 0x1;
constexpr unsigned AFX_DAO_SECONDARY_INFO = 0x2;
constexpr unsigned AFX_DAO_ALL_INFO = 0x4;

// Collating order of new text fields and the locale argument of CompactDatabase.
constexpr long dbSortGeneral = 1033;
inline constexpr const char *dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";
