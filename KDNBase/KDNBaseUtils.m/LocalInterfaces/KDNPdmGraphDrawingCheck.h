#ifndef KDNPdmGraphDrawingCheck_h
#define KDNPdmGraphDrawingCheck_h
// The comparison of a drawing file object's PDM attributes with its drawing
// in the session, behind KDNPdmGraphUtil::CheckCatDrawingProperties (source
// KDNPdmGraphUtilDocProps.cpp). The arguments are checked by the caller.

#include "IUnknown.h"

class KDNChangedCatiaPropertiesInfo;
class KDNIPdmObjNode_var;

HRESULT KDNCheckDrawingPropertiesInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                           KDNChangedCatiaPropertiesInfo* pChangedDrwPropertiesInfo);

#endif
