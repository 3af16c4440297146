// The delete right a delete of a table's records needs: on its own table and, when the records have
// linked records, on every table its cascade removes them from. Both form families ask here, before
// the delete's first question, so a user without the right is refused with nothing changed.
#pragma once

#include <vector>

class COrdersApp;

enum class LinkedRecords { None, Some };

class DeleteRights {
public:
    // The tables a delete of records of slot removes rows from.
    static std::vector<int> TablesDeletedFrom(int slot, LinkedRecords linked);
    // The delete right on each of those tables; else the refusal notice, once, and false.
    static bool Check(COrdersApp &app, int slot, LinkedRecords linked);
};
