// The expand mode of the relations of an answer against the relations the
// session holds: a structure expanded again in another mode must not switch a
// relation to another child while the old child's CATIA file is open.

#include "CATDocument.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandServices.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kExpandModeEntry = "KdnExpandMode";
const char* const kKdnInfoAttrName = "KdnInfo";
const char* const kAsSavedMode = "AsSaved";

// The mode of a relation of the session: its "KdnExpandMode" entry, empty
// (also unreadable) counting as "AsSaved".
CATUnicodeString ExpandModeOfSessionRelation(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  CATUnicodeString usMode;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(kExpandModeEntry, &usMode, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE("the expand mode of '", KDNTraceUtil::GetNodeString(spIPdmNode), "' cannot be read");
    KDNErrorUtil::ForgetError(hr);
    usMode = "";
  }
  if (usMode.GetLengthInChar() == 0) usMode = kAsSavedMode;
  return usMode;
}

// The CATIA part number of the structure root: its KdnInfo entry, which must
// be there and not be empty.
HRESULT ExpandModeRootPartNumber(const KDNIPdmObjNode_var& spIPdmObjNodeOnRoot, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNodeOnRoot);
  KDN_CHECK_VAR(spIPdmNode);
  CATBoolean bExists = FALSE;
  const HRESULT hr =
      spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), pusPartNumber, TRUE, &bExists, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  if (!bExists) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' has no CATIA part number");
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNInfoUtil::GetCatiaPartNumberFromPdm", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

// A relation of an answer without a KdnInfo attribute gets an empty one in
// its answer element, so that its mode can be recorded and travels into the
// graph with it.
HRESULT ExpandModeEnsureKdnInfo(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATBoolean bDefined = FALSE;
  HRESULT hr = spINodeAttributes->AttributeIsDefined(kKdnInfoAttrName, &bDefined);
  KDN_CHECK_HR(hr, "spINodeAttributes->AttributeIsDefined");
  if (bDefined) KDN_RETURN_OK;
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' came without KdnInfo: an empty one is added");
  CATIDOMElement_var spIDOMElementOnRelation;
  hr = spINodeAttributes->GetXmlElement(&spIDOMElementOnRelation);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetXmlElement");
  KDN_CHECK_VAR(spIDOMElementOnRelation);
  CATIDOMDocument_var spIDOMDocument;
  hr = spIDOMElementOnRelation->GetOwnerDocument(spIDOMDocument);
  KDN_CHECK_HR(hr, "spIDOMElementOnRelation->GetOwnerDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnKdnInfo;
  hr = spIDOMDocument->CreateElement("a", spIDOMElementOnKdnInfo);
  KDN_CHECK_HR(hr, "spIDOMDocument->CreateElement");
  KDN_CHECK_VAR(spIDOMElementOnKdnInfo);
  hr = spIDOMElementOnKdnInfo->SetAttribute("name", kKdnInfoAttrName);
  KDN_CHECK_HR(hr, "spIDOMElementOnKdnInfo->SetAttribute");
  hr = spIDOMElementOnKdnInfo->SetAttribute("type", usNAME_VALUE_LIST);
  KDN_CHECK_HR(hr, "spIDOMElementOnKdnInfo->SetAttribute");
  CATIDOMNode_var spIDOMNodeAppended;
  hr = spIDOMElementOnRelation->AppendChild(spIDOMElementOnKdnInfo, spIDOMNodeAppended);
  KDN_CHECK_HR(hr, "spIDOMElementOnRelation->AppendChild");
  hr = spINodeAttributes->SetAttributeAsXmlNode(spIDOMElementOnKdnInfo);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetAttributeAsXmlNode");
  KDN_RETURN_OK;
}

// The relations read from an answer outside the graph are linked to the
// start nodes, which are graph nodes: without unlinking, every start node
// would keep them as ghost relations beside the ones the graph update reads,
// and the links would keep the temporary nodes and the answer alive.
class ExpandTemporaryNodes {
 public:
  ExpandTemporaryNodes() = default;
  ExpandTemporaryNodes(const ExpandTemporaryNodes&) = delete;
  ExpandTemporaryNodes& operator=(const ExpandTemporaryNodes&) = delete;
  ~ExpandTemporaryNodes() {
    KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
    for (int i = 1; i <= m_PdmRelNodes.Size(); i++) {
      const KDNINodeRelations_var spINodeRelations(m_PdmRelNodes[i]);
      if (!spINodeRelations) continue;
      const HRESULT hr = spINodeRelations->RemoveAllRels(nullptr);
      KDN_CHECK_HR_TRACE(hr, "spINodeRelations->RemoveAllRels");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  CATListValCATBaseUnknown_var m_PdmObjNodes, m_PdmRelNodes;
};

}  // namespace

HRESULT KDNExpandUtil::CheckExpandModeOfResponse(const CATListValCATBaseUnknown_var& KnownPdmObjNodes,
                                                 const CATIDOMDocument_var& spIDOMDocumentResponse,
                                                 const CATUnicodeString& usExpandMode, unsigned char bTraceNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  ExpandTemporaryNodes Temporary;
  HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(KnownPdmObjNodes, spIDOMDocumentResponse,
                                                   &Temporary.m_PdmObjNodes, &Temporary.m_PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodesFromPdmResponse");
  if (bTraceNodes) {
    KDNTraceUtil::PrintPdmNodeListInfo(Temporary.m_PdmObjNodes, "TempExpandedPdmObjNodes");
    KDNTraceUtil::PrintPdmNodeListInfo(Temporary.m_PdmRelNodes, "TempExpandedPdmRelNodes");
  }
  hr = CheckAllRelationsExpandMode(usExpandMode, Temporary.m_PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::CheckAllRelationsExpandMode");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::CheckAllRelationsExpandMode(const CATUnicodeString& usExpandMode,
                                                   const CATListValCATBaseUnknown_var& PdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  const CATUnicodeString usMode = usExpandMode.GetLengthInChar() > 0 ? usExpandMode : CATUnicodeString(kAsSavedMode);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  CATUnicodeString usFileToFileRelationClass;
  if (!bUseBomPartStructure) {
    hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileRelationClass);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  }

  for (int i = 1; i <= PdmRelNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    const KDNIPdmRelNode_var spIPdmRelNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);

    unsigned char bCompare = TRUE;
    if (!bUseBomPartStructure) {
      const KDNINode_var spINode(PdmRelNodes[i]);
      KDN_CHECK_VAR(spINode);
      CATUnicodeString usPdmClass;
      hr = spINode->GetPdmClass(&usPdmClass);
      KDN_CHECK_HR(hr, "spINode->GetPdmClass");
      bCompare = usPdmClass == usFileToFileRelationClass;
    }
    if (bCompare) {
      KDNIPdmNode_var spIPdmNodeInSession;
      CATBoolean bFound = FALSE;
      hr = spIPdmNodeCont->GetPdmNodeByKey(spIPdmNode->GetPdmKey(), &spIPdmNodeInSession, &bFound);
      KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
      if (bFound && !!spIPdmNodeInSession) {
        const KDNIPdmRelNode_var spIPdmRelNodeInSession(spIPdmNodeInSession);
        KDN_CHECK_VAR(spIPdmRelNodeInSession);
        KDNIPdmObjNode_var spIPdmObjNodeOnOldLeft, spIPdmObjNodeOnOldRight;
        hr = spIPdmRelNodeInSession->GetLeftObject(&spIPdmObjNodeOnOldLeft);
        KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeInSession->GetLeftObject");
        if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
        hr = spIPdmRelNodeInSession->GetRightObject(&spIPdmObjNodeOnOldRight);
        KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeInSession->GetRightObject");
        if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
        if (!!spIPdmObjNodeOnOldLeft && !!spIPdmObjNodeOnOldRight) {
          const CATUnicodeString usOldMode = ExpandModeOfSessionRelation(spIPdmNodeInSession);
          if (usOldMode != usMode) {
            KDNIPdmObjNode_var spIPdmObjNodeOnNewRight;
            hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnNewRight);
            KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
            const KDNIPdmNode_var spIPdmNodeOnNewRight(spIPdmObjNodeOnNewRight);
            KDN_CHECK_VAR(spIPdmNodeOnNewRight);
            const KDNIPdmNode_var spIPdmNodeOnOldRight(spIPdmObjNodeOnOldRight);
            KDN_CHECK_VAR(spIPdmNodeOnOldRight);
            if (spIPdmNodeOnNewRight->GetPdmKey() != spIPdmNodeOnOldRight->GetPdmKey()) {
              CATBoolean bIsCatiaFileNode = FALSE;
              hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnOldRight, &bIsCatiaFileNode);
              KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
              if (bIsCatiaFileNode) {
                CATDocument* pDocument = nullptr;
                hr = KDNExpandServices::Get().GetDocumentPtrInSession(spIPdmObjNodeOnOldRight, &pDocument);
                if (FAILED(hr)) {
                  KDNErrorUtil::ForgetError(hr);
                  pDocument = nullptr;
                }
                if (pDocument) {
                  CATUnicodeString usRootPartNumber;
                  hr = ExpandModeRootPartNumber(spIPdmObjNodeOnOldLeft, &usRootPartNumber);
                  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
                  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' was expanded as '", usOldMode,
                            "' and its child is open: refused");
                  KDN_RETURN_ERROR(KDNMessageUtil::ExpandedNodeExistsInSession(usRootPartNumber, usOldMode));
                }
              }
            }
          }
        }
      }
    }
    hr = ExpandModeEnsureKdnInfo(spIPdmNode);
    KDN_CHECK_HR(hr, "ExpandModeEnsureKdnInfo");
    hr = spIPdmNode->SetKdnInfoAttr(kExpandModeEntry, usMode);
    KDN_CHECK_HR(hr, "spIPdmNode->SetKdnInfoAttr");
  }
  KDN_RETURN_OK;
}
