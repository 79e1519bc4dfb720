// The tests an update of PDM file data makes on PDM nodes: CATIA file nodes
// and the changed parameters of drawings.

#include "CATError.h"
#include "KDNCatiaFileClass.h"
#include "KDNPdmGraphDrawingCheck.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"

HRESULT KDNPdmGraphUtil::IsCatiaFileNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsCatiaFileNode,
                                         CATUnicodeString* pusCatiaFileName, KDNCatiaFileClass* pCatiaFileClass) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(pbIsCatiaFileNode != NULL);
  *pbIsCatiaFileNode = FALSE;
  if (!spIPdmObjNode) KDN_RETURN_OK;
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usClassName;
  HRESULT hr = spIPdmNode->GetClassName(&usClassName);
  KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");

  CATUnicodeString usCatiaDocType;
  hr = KDNPdmSessionUtil::CatDocTypePdmToCat(usClassName, &usCatiaDocType, pCatiaFileClass);
  if (FAILED(hr)) {
    // A plain failure: no CATIA file class of the session holds the class.
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) KDN_RETURN_ERROR(pError);
    KDN_RETURN_OK;
  }
  // The file name as the node's readers give it: a document of another
  // authoring tool is named by its external file while the schema checks the
  // CAD owner.
  CATUnicodeString usFileName;
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usClassName, "' node without a CATIA file name");
    KDN_RETURN_OK;
  }
  *pbIsCatiaFileNode = TRUE;
  if (pusCatiaFileName) *pusCatiaFileName = usFileName;
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::CheckCatDrawingProperties(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                                   KDNChangedCatiaPropertiesInfo* pChangedDrwPropertiesInfo) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::CheckCatDrawingProperties");
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  KDN_CHECK_ASSERT(pChangedDrwPropertiesInfo != NULL);
  const HRESULT hr = KDNCheckDrawingPropertiesInSession(spIPdmObjNodeOnFileObj, pChangedDrwPropertiesInfo);
  KDN_CHECK_HR(hr, "CheckCatDrawingProperties");
  KDN_RETURN_OK;
}
