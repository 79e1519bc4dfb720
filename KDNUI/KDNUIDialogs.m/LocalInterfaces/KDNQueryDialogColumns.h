#ifndef KDNQueryDialogColumns_h
#define KDNQueryDialogColumns_h
// The attribute columns of a query class's result list: the user's list view
// for the class (attribute names and their display names, in one order).
// This program keeps no list view of the user's own yet, so every class has
// the list view a new session starts with: the attributes of the class's
// form "Query" marked listViewRelevant="true", named by their display names
// (the attribute name when a display name is empty or has no text).

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

namespace KDNQueryDialogColumns {

// Both outputs (each optional) are emptied first; a class without schema
// object or form has no columns.
void GetListViewAttributes(const CATUnicodeString& usClassName, CATListValCATUnicodeString* pNames,
                           CATListValCATUnicodeString* pDisplayNames);

}  // namespace KDNQueryDialogColumns

#endif
