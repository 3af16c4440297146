// Small routines every form and dialog uses on its recordsets: closing with an error message, the
// position of the last record, finding a field by its source name, and a field's display text.
#pragma once

#include <QString>

#include <vector>

class CDaoRecordset;
class COleVariant;
class CRecordGrid;

// TRUE for a null or closed recordset and after closing it; a database error while closing is shown
// with its own description and gives FALSE.
bool CloseRecordset(CDaoRecordset *set);
// The set open on sql again with the parameters. The same query only binds them and takes its keyset
// and rows afresh: opening anew reads the table's design and prepares its statements again, on every
// move the one-record grid follows and every link check. False when the set could not be closed (the
// error shown); throws as Open does.
bool ReopenRecordset(CDaoRecordset *set, const QString &sql, const std::vector<COleVariant> &parameters);
// -1 for a null or empty recordset or on a database error (no message); otherwise the recordset moves
// to its last record and the result is that record's position counted from 0.
int GetLastRecordPosition(CDaoRecordset *set);
// The first field whose source-field name equals name ignoring case (partial: whose name, in upper case,
// contains name in upper case); -1 when none.
int FindFieldIndex(CDaoRecordset *set, const QString &name, bool partial);
// The currency display of text when the field (by index, or by fieldName when field is -1) is of type
// Currency; any other field's text unchanged.
QString FormatCurrencyField(CDaoRecordset *set, const QString &text, int field, const QString &fieldName);
// The display text of one field of the current record (the edit buffer while editing): the value's
// text with "NULL" as empty, packed dates of Long fields decoded (a date-time with its time), currency in
// display form. Field -1 and a recordset without a current record give the empty text.
QString GetFieldDisplayText(CDaoRecordset *set, int field);
// With a grid, the grid's text of the field ("NULL" as empty); without one, as above.
QString GetFieldDisplayText(CDaoRecordset *set, CRecordGrid *grid, int field);
