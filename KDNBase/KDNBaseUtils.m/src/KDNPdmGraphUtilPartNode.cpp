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
  if (!spIPdmObjNode) {
    *pbIsPartNode = FALSE;
    KDN_RETURN_OK;
  }

  // The part classes of the current schema, from the table kept for it.
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");

  CATUnicodeString usClass;
  hr = spIPdmObjNode->GetClassAttr(&usClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  unsigned char bIsPartClass = FALSE;
  if (usClass.GetLengthInChar() > 0) {
    hr = KDNSchemaUtil::IsPartType(usClass, &bIsPartClass, NULL);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
  } else {
    // The table keeps no empty name: the schema's own list answers.
    CATListValCATUnicodeString AllNames;
    hr = KDNSchemaUtil::GetPartClassNames(&AllNames, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
    bIsPartClass = AllNames.Locate(usClass) > 0 ? TRUE : FALSE;
  }
  if (!bIsPartClass) {
    *pbIsPartNode = FALSE;
    KDN_RETURN_OK;
  }

  *pbIsPartNode = TRUE;
  if (pusCatiaPartNumber) {
    KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmNode);
    // A missing or empty part number fails; the answer stays TRUE and the
    // sub-parts flag is not written.
    hr = KDNPdmGraphCatiaPartNumber(spIPdmNode, pusCatiaPartNumber, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }
  if (pbCanHaveSubParts) {
    CATListValCATUnicodeString NamesWithSubParts;
    hr = KDNSchemaUtil::GetPartClassNames(NULL, &NamesWithSubParts, NULL);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
    *pbCanHaveSubParts = NamesWithSubParts.Locate(usClass) > 0 ? TRUE : FALSE;
  }
  KDN_RETURN_OK;
}
