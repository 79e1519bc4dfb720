// The part test of PDM object nodes.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmGraphPartNumber.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"

HRESULT KDNPdmGraphUtil::IsPartNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsPartNode,
                                    CATUnicodeString* pusCatiaPartNumber, CATBoolean* pbCanHaveSubParts)
{
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsPartNode");
  KDN_CHECK_ASSERT(pbIsPartNode != NULL);
  *pbIsPartNode = FALSE;
  if (!spIPdmObjNode) KDN_RETURN_OK;

  CATListValCATUnicodeString AllNames, NamesWithSubParts, NamesWithoutSubParts;
  HRESULT hr = KDNSchemaUtil::GetPartClassNames(&AllNames, &NamesWithSubParts, &NamesWithoutSubParts);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");

  CATUnicodeString usClass;
  hr = spIPdmObjNode->GetClassAttr(&usClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  if (AllNames.Locate(usClass) == 0) KDN_RETURN_OK;

  *pbIsPartNode = TRUE;
  if (pusCatiaPartNumber) {
    KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmNode);
    // A missing or empty part number fails; the answer stays TRUE and the
    // sub-parts flag is not written.
    hr = KDNPdmGraphCatiaPartNumber(spIPdmNode, pusCatiaPartNumber, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }
  if (pbCanHaveSubParts) *pbCanHaveSubParts = NamesWithSubParts.Locate(usClass) > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}
