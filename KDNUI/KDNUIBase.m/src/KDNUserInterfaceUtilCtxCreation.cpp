// The session brought up to date after the server created an object in the
// context of another: the answer file read into the PDM graph and the new
// relation added to the tree below the context's tree node.

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPromptUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation(CATUnicodeString usResponseFileName,
                                                            const unsigned char& bUpdate,
                                                            KDNIRepNode_var* pspIRepNode,
                                                            CATListValCATBaseUnknown_var* pNewObjectNodes,
                                                            CATListValCATBaseUnknown_var* pNewRelationNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateKdnNodeAfterCtxCreation");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  CATUnicodeString usFilePath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usResponseFileName, &usFilePath), "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_ASSERT(usFilePath != "");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(usFilePath, pNewObjectNodes, pNewRelationNodes, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_ASSERT(pNewRelationNodes);
  if (!*pspIRepNode) KDN_RETURN_OK;

  const int SizeOfRels = pNewRelationNodes->Size();
  KDN_CHECK_ASSERT(SizeOfRels == 1);
  const KDNIPdmRelNode_var spIPdmRelNode((*pNewRelationNodes)[1]);
  KDN_CHECK_VAR(spIPdmRelNode);
  CATUnicodeString usRelationAttrValue;
  KDN_CHECK_HR(spIPdmRelNode->GetRelationAttr(&usRelationAttrValue, nullptr), "spIPdmRelNode->GetRelationAttr");
  CATListValKDNNodeRelationInfo RelationInfos;
  RelationInfos.Append(KDNNodeRelationInfo(usRelationAttrValue, usLEFT_TO_RIGHT));

  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR((*pspIRepNode)->GetRepNodeContainer(&spIRepNodeCont), "spIRepNode->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  const CATBoolean bFirstLevelOnly = bUpdate ? TRUE : FALSE;
  const HRESULT hr = spIRepNodeCont->UpdateRepTree(*pspIRepNode, &RelationInfos, bFirstLevelOnly, nullptr, nullptr,
                                                   TRUE, TRUE, FALSE, 0, nullptr);
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  // Message objects carry their catalogue key as their id.
  if (!KDNMessageUtil::ErrorHasMessageId(hr, "KDNMessageUtil.MaxExpansionLevelReached_1014"))
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
  // The tree stops at the schema's deepest level: the user is told, the tree
  // stays as far as it was built.
  CATError* pError = CATError::CATGetLastError(hr);
  KDN_TRACE_LINE("KDN_PROMPT:", __FILE__, "/", __LINE__);
  KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pError), "KDNPromptUtil::PromptKdnMessage");
  if (pError) pError->Release();
  KDN_RETURN_OK;
}
