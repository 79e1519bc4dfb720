// Services on selection paths and visualisation.

#include "KDNVisUtil.h"

#include "CATBaseUnknown.h"
#include "CATFrmEditor.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNVisUtil::GetPathElementPtrFromNode(const CATBaseUnknown_var& spBaseUnknownOnNode, CATFrmEditor* pFrmEditor,
                                              CATPathElement** ppPathElement)
{
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_VAR(spBaseUnknownOnNode);
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  KDN_CHECK_ASSERT(ppPathElement != NULL);

  CATPathElement* pPathElement = new CATPathElement(spBaseUnknownOnNode);
  KDN_CHECK_ASSERT(pPathElement != NULL);
  *ppPathElement = pPathElement;
  KDN_RETURN_OK;
}
