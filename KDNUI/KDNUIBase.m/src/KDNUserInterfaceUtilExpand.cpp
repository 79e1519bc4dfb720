// Expansion services around loads: whether CATIA file objects that a load in
// BOM mode would take as non-BOM documents hang below a BOM part.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::CheckForBomRootNodes(const CATListValCATBaseUnknown_var& PdmNodesToCheck,
                                                   unsigned char* pbBomRootNodesExist, CATError** ppUserMessage) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckForBomRootNodes");
  KDN_CHECK_ASSERT(pbBomRootNodesExist != NULL);
  KDN_CHECK_ASSERT(ppUserMessage != NULL);
  KDN_CHECK_ASSERT(*ppUserMessage == NULL);
  *pbBomRootNodesExist = FALSE;

  // The representation types of non-BOM 3D documents; missing settings read
  // as empty.
  CATListValCATUnicodeString SettingNames, SettingValues;
  SettingNames.Append("RepTypeAttribute");
  SettingNames.Append("NonBom3DRepType");
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttributes(SettingNames, &SettingValues);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttributes");
  KDN_CHECK_ASSERT(SettingValues.Size() == 2);
  const CATUnicodeString usRepTypeAttribute = SettingValues[1];
  const CATUnicodeString usNonBom3DRepType = SettingValues[2];

  CATListValCATBaseUnknown_var NodesToCheck;
  if (usRepTypeAttribute.GetLengthInChar() > 0 && usNonBom3DRepType.GetLengthInChar() > 0) {
    CATListValCATUnicodeString NonBom3DRepTypes;
    hr = KDNStringUtil::ConvertStringToList(usNonBom3DRepType, "|", &NonBom3DRepTypes);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    for (int i = 1; i <= PdmNodesToCheck.Size(); i++) {
      const KDNIPdmNode_var spIPdmNodeOnFile(PdmNodesToCheck[i]);
      KDN_CHECK_VAR(spIPdmNodeOnFile);
      CATUnicodeString usRepType;
      hr = spIPdmNodeOnFile->GetStringAttributeValue(usRepTypeAttribute, &usRepType);
      KDN_CHECK_HR(hr, "spIPdmNodeOnFile->GetStringAttributeValue");
      if (NonBom3DRepTypes.Locate(usRepType) == 0) NodesToCheck.Append(PdmNodesToCheck[i]);
    }
  } else {
    NodesToCheck = PdmNodesToCheck;
  }
  if (NodesToCheck.Size() == 0) {
    KDN_TRACE("no node to check");
    KDN_RETURN_OK;
  }

  CATUnicodeString usAttachRelationClass;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usAttachRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pAttachRelation = NULL;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usAttachRelationClass, &pAttachRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pAttachRelation != NULL);

  // The parts the files are attached to, read from the server.
  const KDNExpDlgRelExpandInfo ExpandInfo(pAttachRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var ExpandedNodes;
  hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(NodesToCheck, ExpandInfo, NULL, &ExpandedNodes, NULL, TRUE, "",
                                                    FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
    ExpandedNodes.RemoveAll();
  }
  if (ExpandedNodes.Size() == 0) KDN_RETURN_OK;

  *pbBomRootNodesExist = TRUE;
  const KDNIPdmObjNode_var spPdmNodeOnExpandedNode(ExpandedNodes[1]);
  KDN_CHECK_VAR(spPdmNodeOnExpandedNode);
  CATUnicodeString usDescription;
  hr = spPdmNodeOnExpandedNode->GetNodeDescriptionString(&usDescription);
  KDN_CHECK_HR_TRACE(hr, "spPdmNodeOnExpandedNode->GetNodeDescriptionString");
  *ppUserMessage = KDNMessageUtil::BomUsedAsNonBomNoUpdateError(usDescription);
  KDN_RETURN_OK;
}
