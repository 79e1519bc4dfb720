#ifndef KDNDocUtilTemporaryLoad_h
#define KDNDocUtilTemporaryLoad_h
// The file of a temporary load in the exchange folder, shared by the
// document services that open files of PDM nodes.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmObjNode_var;

// The exchange-folder path of the file of a temporary load: the prefix
// followed by the node's file name, which together must be one entry of the
// folder (else the assertion error naming it, and no path).
HRESULT KDNDocUtilTemporaryLoadPath(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usPrefix,
                                    CATUnicodeString* pusPath);

#endif
