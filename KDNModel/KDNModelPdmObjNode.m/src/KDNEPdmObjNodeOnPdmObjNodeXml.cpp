// The XML form of a PDM object node: the "o" element of requests and of the
// saved graph, with its right relations for a part.

#include "KDNEPdmObjNodeOnPdmObjNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

HRESULT KDNEPdmObjNodeOnPdmObjNode::ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                                          const CATUnicodeString& usStartTagText,
                                          const CATBoolean& bWithRightRelations,
                                          const CATBoolean& bIdentifyingAttributesOnly,
                                          const CATBoolean& bWithNodeType,
                                          CATListValCATUnicodeString* pAdditionalAttrNames,
                                          KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                          const CATBoolean& bWithStatusAttributes) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::ToXml");
  KDN_CHECK_ASSERT(pusPdmObjectXmlString != NULL);
  KDNIPdmObjNode_var spIPdmObjNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPdmObjNodeOnThis);
  CATBoolean bIsPartNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnThis, &bIsPartNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");

  CATUnicodeString usContent = usInnerXml;
  if (bWithNodeType) usContent += "<a name=\"NodeType\">OBJECT</a>";

  // The duplicate-supersede mark of a running duplication: the source part
  // (BOM mode) or the source file replaced by this object. The mark is taken
  // from the context once the element is written, so that only the first
  // object written carries it (the request writer gives it back when the
  // request is not sent).
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  if (pspIPdmUpdCtx && !!*pspIPdmUpdCtx && KDNPdmSessionUtil::EnableDuplicateSupersede()) {
    CATBaseUnknown_var spSourcePart, spSourceFile;
    CATBoolean bDuplicateSupersede = FALSE;
    hr = (*pspIPdmUpdCtx)->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, NULL, NULL, &bDuplicateSupersede);
    KDN_CHECK_HR(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (bDuplicateSupersede) {
      KDNIPdmNode_var spIPdmNodeOnSource;
      if (KDNPdmSessionUtil::UseBomPartStructure()) {
        KDNIPdmNode_var spIPdmNodeOnSourcePart(spSourcePart);
        KDN_CHECK_VAR(spIPdmNodeOnSourcePart);
        spIPdmNodeOnSource = spIPdmNodeOnSourcePart;
      } else {
        KDNIPdmNode_var spIPdmNodeOnSourceFile(spSourceFile);
        KDN_CHECK_VAR(spIPdmNodeOnSourceFile);
        spIPdmNodeOnSource = spIPdmNodeOnSourceFile;
      }
      usContent += "<a name=\"KdnDuplicateSupersedesObj\">";
      usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(spIPdmNodeOnSource->GetPdmKey(), 1, 0);
      usContent += "</a>";
      spIPdmUpdCtx = *pspIPdmUpdCtx;
    }
  }

  if (bWithRightRelations && bIsPartNode) {
    usContent += "<rightRelations>";
    CATListValCATBaseUnknown_var RightRelations;
    hr = RetrieveAdjacentRelationNodes(&RightRelations, 1);
    KDN_CHECK_HR(hr, "RetrieveAdjacentRelationNodes");
    const CATBoolean bWithLeftObject = FALSE, bIdentifyingOnly = TRUE, bRelationNodeType = TRUE;
    for (int i = 1; i <= RightRelations.Size(); i++) {
      KDNIPdmRelNode_var spIPdmRelNodeOnRightRelation(RightRelations[i]);
      KDN_CHECK_VAR(spIPdmRelNodeOnRightRelation);
      CATUnicodeString usRelationXml;
      hr = spIPdmRelNodeOnRightRelation->ToXml(&usRelationXml, "", "", bWithLeftObject, bIdentifyingOnly,
                                               bRelationNodeType);
      KDN_CHECK_HR(hr, "spIPdmRelNodeOnRightRelation->ToXml");
      usContent += usRelationXml;
    }
    usContent += "</rightRelations>";
  }

  // The element is appended only once everything succeeded.
  CATUnicodeString usElement;
  hr = KDNEPdmNodeOnPdmNode::ToXml(&usElement, usContent, usStartTagText, "o", bIdentifyingAttributesOnly,
                                   pAdditionalAttrNames, bWithStatusAttributes);
  KDN_CHECK_HR(hr, "KDNEPdmNodeOnPdmNode::ToXml");
  if (!!spIPdmUpdCtx) {
    hr = spIPdmUpdCtx->ClearDuplicateInformation();
    KDN_CHECK_HR(hr, "spIPdmUpdCtx->ClearDuplicateInformation");
  }
  *pusPdmObjectXmlString += usElement;
  KDN_RETURN_OK;
}
