#ifndef KDNQueryDialogColumns_h
#define KDNQueryDialogColumns_h
// The attribute columns of a query class's result list: the user's list view
// for the class (attribute names and their display names, in one order), as
// the session dialog keeps it. A class the user's list views do not hold has
// the defaults: the attributes of the class's form "Query" marked
// listViewRelevant="true", named by their display names (the attribute name
// when a display name is empty or has no text).

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

namespace KDNQueryDialogColumns {

// Both outputs (each optional) are emptied first; a class without schema
// object or form has no columns.
void GetListViewAttributes(const CATUnicodeString& usClassName, CATListValCATUnicodeString* pNames,
                           CATListValCATUnicodeString* pDisplayNames);
// The defaults of the class, the same way.
void GetDefaultListViewAttributes(const CATUnicodeString& usClassName, CATListValCATUnicodeString* pNames,
                                  CATListValCATUnicodeString* pDisplayNames);

// The installation's width text of the attribute's result column in the
// class's list: the value of the resource
// "QueryResultMultiList.<class>.<attribute>" (every "/" of the class name as
// "_") in the resource catalogue "KDNQueryDialog"; empty when there is none.
CATUnicodeString GetInstalledColumnWidth(const CATUnicodeString& usClassName, const CATUnicodeString& usAttributeName);
// The installation's value of a resource of the resource catalogue
// "KDNQueryDialog" (KDNQueryDialog.CATRsc, not the texts of the dialog's
// message catalogue); empty when there is none.
CATUnicodeString GetInstalledValue(const CATUnicodeString& usInstalledValueKey);

}  // namespace KDNQueryDialogColumns

#endif
