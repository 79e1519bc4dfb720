// The product-structure content of a file-data update: for each CATIA product
// whose document was saved, the custom synchronisation information of its
// reference, its changed CATIA properties and the object of its CATIA file
// with the update's dialog data; then the structure relations whose
// placements are sent and the part-to-part relation instance records.

#include <memory>
#include <unordered_set>
#include <vector>

#include "CATIProduct.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATListValKDNMaterial.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATMathTransformation.h"
#include "KDNCatiaFileClass.h"
#include "KDNComm.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNILinkToKdn.h"
#include "KDNInfoUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNMaterialUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The placements of modified instances of one product, emptied (and its
// values deleted) when the product is done.
class PsnNodesModifInstTrafoTable {
 public:
  PsnNodesModifInstTrafoTable()
      : m_Table(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}
  ~PsnNodesModifInstTrafoTable() { KDNHashTableUtil::RemoveAll(&m_Table, 1); }
  PsnNodesModifInstTrafoTable(const PsnNodesModifInstTrafoTable&) = delete;
  PsnNodesModifInstTrafoTable& operator=(const PsnNodesModifInstTrafoTable&) = delete;
  CATHashTabKDNHashTableNvSetValue* Get() { return &m_Table; }

 private:
  CATHashTabKDNHashTableNvSetValue m_Table;
};

// The CATIA file objects written so far ("AffectedPdmNodesPsnDataHt"), by
// PDM key, for the whole request: each is written once; emptied (its values
// deleted) when the request content is done.
class PsnNodesWrittenFileNodes {
 public:
  PsnNodesWrittenFileNodes()
      : m_Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}
  ~PsnNodesWrittenFileNodes() { KDNHashTableUtil::RemoveAll(&m_Table, 1); }
  PsnNodesWrittenFileNodes(const PsnNodesWrittenFileNodes&) = delete;
  PsnNodesWrittenFileNodes& operator=(const PsnNodesWrittenFileNodes&) = delete;
  CATHashTabKDNHashTableCatBaseUnknownValue* Get() { return &m_Table; }

 private:
  CATHashTabKDNHashTableCatBaseUnknownValue m_Table;
};

// The placements the reading of CATIA made for this request (the update's
// own, unlike those a product node kept from an earlier retrieval): each
// deleted once, when the request content is written.
class PsnNodesOwnedTrafos {
 public:
  void Take(CATMathTransformation* pTrafo) {
    if (pTrafo && m_Seen.insert(pTrafo).second) m_Trafos.emplace_back(pTrafo);
  }
  // The placements appended to the list from position iFirst on, and those
  // of the records from position iFirstRecord on.
  void TakeNew(const CATListPtrCATMathTransformation& Trafos, int iFirst,
               const CATListValKDNPartToPartRelInstanceInfo& Records, int iFirstRecord) {
    for (int i = iFirst; i <= Trafos.Size(); i++) Take(Trafos[i]);
    for (int i = iFirstRecord; i <= Records.Size(); i++) {
      CATListPtrCATMathTransformation RecordTrafos;
      CATRawCollint MatrixIndices;
      CATListValCATUnicodeString InstanceNames;
      if (FAILED(Records[i].GetTrafoMatrixInfos(&RecordTrafos, &MatrixIndices, &InstanceNames))) continue;
      for (int k = 1; k <= RecordTrafos.Size(); k++) Take(RecordTrafos[k]);
    }
  }

 private:
  std::unordered_set<CATMathTransformation*> m_Seen;
  std::vector<std::unique_ptr<CATMathTransformation>> m_Trafos;
};

// The link information of one product as its dialog data take it.
struct PsnNodesDialogLinks {
  CATUnicodeString usFileNames, usClasses, usKeys, usSubClasses;
  bool operator==(const PsnNodesDialogLinks& iOther) const {
    return usFileNames == iOther.usFileNames && usClasses == iOther.usClasses && usKeys == iOther.usKeys &&
           usSubClasses == iOther.usSubClasses;
  }
};

// "<a name=\"NAME\">" value escaped once "</a>"; nothing for an empty value.
void PsnNodesAppendInfoAttr(const char* pcName, const CATUnicodeString& usValue, CATUnicodeString* pusContent) {
  if (usValue.GetLengthInChar() == 0) return;
  *pusContent += "<a name=\"";
  *pusContent += pcName;
  *pusContent += "\">";
  *pusContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0);
  *pusContent += "</a>";
}

// The KdnInfo entry of the node as text; empty when it cannot be read.
CATUnicodeString PsnNodesKdnInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName) {
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usValue;
}

// Whether the user may change the structure relation: the server takes a
// relation's values only when its parent, the left object, is editable, and
// refuses the whole request otherwise. A relation whose parent cannot be
// read, or whose edit right cannot be read, is sent: the server decides.
bool PsnNodesRelationIsEditable(const CATBaseUnknown_var& spRelNode) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataPsnNodes");
  const KDNIPdmRelNode_var spIPdmRelNode = spRelNode;
  if (!spIPdmRelNode) return true;
  KDNIPdmObjNode_var spIPdmObjNodeOnLeft;
  HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
  if (FAILED(hr) || !spIPdmObjNodeOnLeft) {
    KDNErrorUtil::ForgetError(hr);
    return true;
  }
  unsigned char bIsEditAllowed = TRUE;
  hr = KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNodeOnLeft), &bIsEditAllowed, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
    KDNErrorUtil::ForgetError(hr);
    return true;
  }
  return bIsEditAllowed ? true : false;
}

// The CATIA file PDM node of the product: the object of its file structure
// node, the right object of a CAD structure relation that stands for it, or
// the product's own CATIA file node (null when there is none).
HRESULT PsnNodesFindCatiaFileNode(const CATIProduct_var& spIProduct, KDNIPdmNode_var* pspIPdmNodeOnFileObj) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataPsnNodes");
  const KDNILinkToKdn_var spILinkToKdn = spIProduct;
  KDN_CHECK_VAR(spILinkToKdn);
  *pspIPdmNodeOnFileObj = NULL_var;
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFileStruc;
  HRESULT hr = spILinkToKdn->FileStrucPdmNodeExists(&bExists, &spIPdmNodeOnFileStruc, NULL);
  KDN_CHECK_HR(hr, "spILinkToKdn->FileStrucPdmNodeExists");
  if (!bExists || !spIPdmNodeOnFileStruc) {
    bExists = FALSE;
    hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspIPdmNodeOnFileObj, FALSE);
    KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
    if (!bExists) {
      *pspIPdmNodeOnFileObj = NULL_var;
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "' -> CATIA file PDM node does not exist (2) !");
    }
    KDN_RETURN_OK;
  }
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNodeOnFileStruc;
  if (!spIPdmRelNode) {
    *pspIPdmNodeOnFileObj = spIPdmNodeOnFileStruc;
    KDN_RETURN_OK;
  }
  CATBoolean bIsCadStructureRelation = FALSE;
  hr = KDNPdmGraphUtil::IsCadStructureRelationNode(spIPdmRelNode, &bIsCadStructureRelation, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCadStructureRelationNode");
    bIsCadStructureRelation = FALSE;
  }
  if (bIsCadStructureRelation) {
    KDNIPdmObjNode_var spIPdmObjNodeOnRight;
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    *pspIPdmNodeOnFileObj = spIPdmObjNodeOnRight;
    KDN_RETURN_OK;
  }
  KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
  hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
  KDN_CHECK_HR_TRACE(hr, "spIPdmRelNode->GetLeftObject");
  hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
  KDN_CHECK_HR_TRACE(hr, "spIPdmRelNode->GetRightObject");
  KDN_TRACE("'spIPdmRelNode' -> left object:'", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnLeft), "', relation:'",
            KDNTraceUtil::GetNodeString(spIPdmRelNode), "', right object:'",
            KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRight), "'");
  bExists = FALSE;
  hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, pspIPdmNodeOnFileObj, FALSE);
  KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
  if (!bExists) {
    *pspIPdmNodeOnFileObj = NULL_var;
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "' -> CATIA file PDM node does not exist (1) !");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::UpdatePdmFileDataPsnNodes(
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    CATBoolean bUseLinkInfos, const CATUnicodeString& usAdditionalInformation, CATBoolean bAsyncPdmRequest,
    CATUnicodeString* pusUpdatePdmFileDataRequestContent, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
    FileDataTakings* pTakings) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdatePdmFileDataPsnNodes");
  KDN_CHECK_ASSERT(pusUpdatePdmFileDataRequestContent != NULL);
  KDN_CHECK_ASSERT(pTakings != NULL);
  KDN_TRACE("CatiaFilePsnNodes:", CatiaFilePsnNodes.Size(), ", usAdditionalInformation:'", usAdditionalInformation,
            "', bAsyncPdmRequest:", KDNTraceUtil::GetBooleanString(bAsyncPdmRequest));
  CATUnicodeString& usContent = *pusUpdatePdmFileDataRequestContent;
  const bool bUpdCtxGiven = pspIPdmUpdCtx && !!*pspIPdmUpdCtx;

  CATListValCATBaseUnknown_var AllKdnPdmRelNodes;
  CATListPtrCATMathTransformation AllTrafoMatrixInfos;
  CATListValKDNPartToPartRelInstanceInfo AllPartToPartRelInstanceInfos;
  PsnNodesOwnedTrafos OwnedTrafos;
  const bool bWithMaterials = KDNPdmSessionUtil::SaveUsedMaterialsMethod().GetLengthInChar() > 0;
  PsnNodesWrittenFileNodes AffectedPdmNodesPsnDataHt;
  // The dialog data of a product depend only on the run's versioning choice
  // and on the product's links: products whose links equal those of the
  // product before share its text (parts without links, most of them).
  PsnNodesDialogLinks LastDialogLinks;
  CATUnicodeString usLastDialogXml;
  bool bLastDialogXmlSet = false;

  HRESULT hr = S_OK;
  for (int i = 1; i <= CatiaFilePsnNodes.Size(); i++) {
    const CATIProduct_var spIProduct = CatiaFilePsnNodes[i];
    KDN_CHECK_VAR(spIProduct);

    PsnNodesDialogLinks Links;
    if (bUseLinkInfos) {
      const KDNCatiaLinkInfo& LinkInfo = CatiaFilePsnLinkInfos[i];
      Links.usFileNames = LinkInfo.GetFileNames();
      Links.usClasses = LinkInfo.GetPdmFileClasses();
      Links.usKeys = LinkInfo.GetPdmFileKeys();
      Links.usSubClasses = LinkInfo.GetLinkSubClasses();
    }
    if (!bLastDialogXmlSet || !(Links == LastDialogLinks)) {
      KDNDialogObjContainer DialogObjContainer;
      hr = AddUpdateInformation(&DialogObjContainer);
      KDN_CHECK_HR(hr, "AddUpdateInformation");
      if (bUseLinkInfos) {
        hr = DialogObjContainer.AddStringAttribute("KdnLinkTargetFileNames", Links.usFileNames);
        KDN_CHECK_HR(hr, "DialogObjContainer.AddStringAttribute");
        hr = DialogObjContainer.AddStringAttribute("KdnLinkTargetClasses", Links.usClasses);
        KDN_CHECK_HR(hr, "DialogObjContainer.AddStringAttribute");
        hr = DialogObjContainer.AddStringAttribute("KdnLinkTargetKeys", Links.usKeys);
        KDN_CHECK_HR(hr, "DialogObjContainer.AddStringAttribute");
        if (Links.usSubClasses.GetLengthInChar() > 0) {
          hr = DialogObjContainer.AddStringAttribute("KdnLinkRelSubClasses", Links.usSubClasses);
          KDN_CHECK_HR(hr, "DialogObjContainer.AddStringAttribute");
        }
      }
      CATUnicodeString usBuilt;
      hr = DialogObjContainer.ToXml(&usBuilt, TRUE);
      KDN_CHECK_HR(hr, "DialogObjContainer.ToXml");
      LastDialogLinks = Links;
      usLastDialogXml = usBuilt;
      bLastDialogXmlSet = true;
    }
    CATUnicodeString usDialogXml = usLastDialogXml;

    // The product's transformations and changed properties: retained from an
    // earlier retrieval, else read from CATIA now.
    CATListValCATBaseUnknown_var KdnPdmRelNodes;
    CATListPtrCATMathTransformation TrafoMatrixInfos;
    CATListValKDNPartToPartRelInstanceInfo PartToPartRelInstanceInfos;
    PsnNodesModifInstTrafoTable ModifInstTrafoHt;
    const KDNIPsnNode_var spIPsnNode = spIProduct;
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bRetrievedCatiaInfoIsSet = FALSE;
    KDNRetrievedCatiaInfo RetrievedCatiaInfo;
    hr = spIPsnNode->RetrievedCatiaInfoIsSet(&bRetrievedCatiaInfoIsSet, &RetrievedCatiaInfo);
    KDN_CHECK_HR(hr, "spIPsnNode->RetrievedCatiaInfoIsSet");

    if (!bRetrievedCatiaInfoIsSet) {
      KDN_TRACE("trafo info from now");
      hr = KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(spIProduct, &KdnPdmRelNodes, &TrafoMatrixInfos,
                                                   &PartToPartRelInstanceInfos, ModifInstTrafoHt.Get());
      OwnedTrafos.TakeNew(TrafoMatrixInfos, 1, PartToPartRelInstanceInfos, 1);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");
    } else {
      KDN_TRACE("trafo info from earlier");
      KDN_CHECK_HR_TRACE(RetrievedCatiaInfo.Print(), "RetrievedCatiaInfo.Print");
      KdnPdmRelNodes = RetrievedCatiaInfo.m_TrafoChildren;
      TrafoMatrixInfos = RetrievedCatiaInfo.m_Trafos;
      PartToPartRelInstanceInfos = RetrievedCatiaInfo.m_PartToPartRelInstanceInfos;
      const HRESULT hrTable = KDNStringUtil::ConvertStringListToHt(
          RetrievedCatiaInfo.m_PropertySetStrings, "@@@@@", "@@@@", "@@@", ModifInstTrafoHt.Get(), TRUE);
      KDNErrorUtil::ForgetError(hrTable);
    }
    KDN_TRACE("ModifInstTrafoHt:");
    KDNTraceUtil::PrintHashTable(*ModifInstTrafoHt.Get(), CATUnicodeString());

    // The custom synchronisation information of the reference goes with the
    // request; the reference loses it once the request is sent.
    KDN_TRACE("spIProduct:'", KDNTraceUtil::GetNodeString(spIProduct), "' -> trying to set the custom sync info");
    CATIProduct_var spIProductOnReference;
    hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
      spIProductOnReference = NULL_var;
    }
    if (!!spIProductOnReference) {
      const KDNIPsnNode_var spIPsnNodeOnReference = spIProductOnReference;
      KDN_CHECK_VAR(spIPsnNodeOnReference);
      // The reference's description is for the trace alone.
      const CATUnicodeString usReference =
          KDNDebugUtil::IsTraceOn() ? KDNTraceUtil::GetNodeString(spIProductOnReference) : CATUnicodeString();
      CATBoolean bCustomSyncInfoIsSet = FALSE;
      hr = spIPsnNodeOnReference->CustomSyncInfoIsSet(&bCustomSyncInfoIsSet);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("'spIPsnNodeOnChildNode->CustomSyncInfoIsSet' not successful for '", usReference, "' !");
        bCustomSyncInfoIsSet = FALSE;
      }
      if (!bCustomSyncInfoIsSet) {
        KDN_TRACE("is NOT set on '", usReference, "'");
      } else {
        KDN_TRACE("IS set on '", usReference, "'");
        CATUnicodeString usCustomSyncInfoXml;
        hr = spIPsnNodeOnReference->GetCustomCustomSyncInfoXmlString(&usCustomSyncInfoXml);
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->GetCustomCustomSyncInfoXmlString");
        // Information that could not be read stays on the reference.
        if (SUCCEEDED(hr)) {
          usContent += usCustomSyncInfoXml;
          pTakings->CustomSyncInfoReferences.Append(spIPsnNodeOnReference);
        }
      }

      if (bWithMaterials) {
        CATUnicodeString usPsnNodeType;
        hr = spIPsnNodeOnReference->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
        KDN_CHECK_HR(hr, "spIPsnNodeOnReference->GetPsnNodeType");
        if (usPsnNodeType == usCATPART) {
          CATListValKDNMaterial Materials;
          hr = KDNMaterialUtil::GetMaterials(spIProductOnReference, &Materials);
          KDN_CHECK_HR(hr, "KDNMaterialUtil::GetMaterials");
          KDNIPdmObjNode_var spIPdmObjNodeOnPart;
          if (KDNPdmSessionUtil::UseBomPartStructure()) {
            const KDNILinkToKdn_var spILinkToKdnOnReference = spIProductOnReference;
            KDN_CHECK_VAR(spILinkToKdnOnReference);
            CATBoolean bExist = FALSE;
            hr = spILinkToKdnOnReference->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnPart, NULL);
            KDN_CHECK_HR(hr, "spILinkToKdnOnReference->CorrespondingPdmNodesExist");
          }
          CATUnicodeString usMaterialsXml;
          hr = KDNMaterialUtil::ToXml(Materials, &usMaterialsXml, spIPdmObjNodeOnPart);
          KDN_CHECK_HR(hr, "KDNMaterialUtil::ToXml");
          usDialogXml += usMaterialsXml;
        }
      }
    }

    for (int k = 1; k <= KdnPdmRelNodes.Size(); k++) AllKdnPdmRelNodes.Append(KdnPdmRelNodes[k]);
    for (int k = 1; k <= TrafoMatrixInfos.Size(); k++) AllTrafoMatrixInfos.Append(TrafoMatrixInfos[k]);
    AllPartToPartRelInstanceInfos.Append(PartToPartRelInstanceInfos);

    CATListValKDNChangedCatiaPropertiesInfo ChangedCatiaProperties;
    if (!bRetrievedCatiaInfoIsSet) {
      KDN_TRACE("CATIA properties from now");
      hr = KDNPsnTreeUtil::CollectChangedCatiaProperties(spIProduct, TRUE, &ChangedCatiaProperties, NULL,
                                                         KDNPdmSessionUtil::ResetCadPartNumberIfChanged(), TRUE,
                                                         ModifInstTrafoHt.Get());
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::CollectChangedCatiaProperties");
    } else {
      KDN_TRACE("CATIA properties from earlier");
      KDN_CHECK_HR_TRACE(RetrievedCatiaInfo.Print(), "RetrievedCatiaInfo.Print");
      ChangedCatiaProperties = RetrievedCatiaInfo.m_ChangedCatiaProperties;
    }
    for (int k = 1; k <= ChangedCatiaProperties.Size(); k++) {
      CATUnicodeString usChangedXml;
      hr = ChangedCatiaProperties[k].ToXml(&usChangedXml, usDialogXml, spIProduct);
      KDN_CHECK_HR(hr, "ChangedCatiaProperties[k].ToXml");
      usContent += usChangedXml;
    }

    KDNIPdmNode_var spIPdmNodeOnFileObj;
    hr = PsnNodesFindCatiaFileNode(spIProduct, &spIPdmNodeOnFileObj);
    KDN_CHECK_HR(hr, "PsnNodesFindCatiaFileNode");
    if (!spIPdmNodeOnFileObj) continue;
    CATBoolean bWrittenAlready = FALSE;
    hr = KDNPdmGraphUtil::CheckIfExistsInObjHashtable(spIPdmNodeOnFileObj, *AffectedPdmNodesPsnDataHt.Get(),
                                                      &bWrittenAlready);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::CheckIfExistsInObjHashtable");
    if (bWrittenAlready) continue;
    KDN_TRACE("adding '", spIPdmNodeOnFileObj->GetPdmKey(), "' -> '", KDNTraceUtil::GetNodeString(spIPdmNodeOnFileObj),
              "' to 'AffectedPdmNodesPsnDataHt'");
    hr = KDNPdmGraphUtil::SetAdd(spIPdmNodeOnFileObj, AffectedPdmNodesPsnDataHt.Get(), NULL);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetAdd");
    const KDNIPdmObjNode_var spIPdmObjNodeOnFileObj = spIPdmNodeOnFileObj;
    KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFileObj, &bIsCatiaFileNode, NULL, &CatiaFileClass);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    if (bIsCatiaFileNode) {
      CATUnicodeString usMultishapeXml;
      hr = spIPsnNode->GetMultishapeInfoXml(&usMultishapeXml);
      KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetMultishapeInfoXml");
      if (SUCCEEDED(hr) && usMultishapeXml.GetLengthInChar() > 0) {
        KDN_TRACE(" -> Multishape XML:'", usMultishapeXml, "'");
        usDialogXml += usMultishapeXml;
      }
      if (CatiaFileClass == KDN_CATIAFILECLASS_CATPRODUCT) {
        CATUnicodeString usChildPositionXml;
        hr = spIPsnNode->GetChildPositionIndexInfoXml(&usChildPositionXml, FALSE);
        KDN_CHECK_HR(hr, "spIPsnNode->GetChildPositionIndexInfoXml");
        usDialogXml += usChildPositionXml;
      }
    }
    CATUnicodeString usObjectXml;
    hr = spIPdmObjNodeOnFileObj->ToXml(&usObjectXml, usDialogXml, CATUnicodeString(), TRUE, TRUE, TRUE, NULL,
                                       pspIPdmUpdCtx, FALSE);
    if (bUpdCtxGiven) pTakings->bUpdCtxWritten = true;
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnFileObj->ToXml");
    usContent += usObjectXml;
  }

  KDN_CHECK_ASSERT(AllKdnPdmRelNodes.Size() == AllTrafoMatrixInfos.Size());

  const CATUnicodeString usPropertiesTag = KDNPdmSessionUtil::GetCatiaPropertiesAttr();
  const CATUnicodeString usInstanceNameAttr = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
  for (int k = 1; k <= AllKdnPdmRelNodes.Size(); k++) {
    if (!PsnNodesRelationIsEditable(AllKdnPdmRelNodes[k])) {
      KDN_TRACE("relation '", KDNTraceUtil::GetNodeString(AllKdnPdmRelNodes[k]),
                "' left out: its parent may not be edited");
      continue;
    }
    usContent += "<r>";
    const KDNINodeAttributes_var spINodeAttributesOnStrucRelNode = AllKdnPdmRelNodes[k];
    KDN_CHECK_VAR(spINodeAttributesOnStrucRelNode);
    hr = KDNXmlUtil::AddKeyAndClassAttributesToXml(spINodeAttributesOnStrucRelNode, &usContent);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddKeyAndClassAttributesToXml");
    const KDNIPdmNode_var spIPdmNodeOnStrucRelNode = AllKdnPdmRelNodes[k];
    KDN_CHECK_VAR(spIPdmNodeOnStrucRelNode);
    const CATUnicodeString usExpandedInConfigContextValue =
        PsnNodesKdnInfo(spIPdmNodeOnStrucRelNode, "KdnExpandedInConfigContext");
    if (usExpandedInConfigContextValue.GetLengthInChar() > 0)
      KDN_TRACE("usExpandedInConfigContextValue:'", usExpandedInConfigContextValue, "'");
    PsnNodesAppendInfoAttr("KdnExpandedInConfigContext", usExpandedInConfigContextValue, &usContent);
    const CATUnicodeString usInstanceNameAttrValue = PsnNodesKdnInfo(spIPdmNodeOnStrucRelNode, usInstanceNameAttr);
    if (usInstanceNameAttrValue.GetLengthInChar() > 0)
      KDN_TRACE("usInstanceNameAttrValue:'", usInstanceNameAttrValue, "'");
    PsnNodesAppendInfoAttr("KdnInstanceName", usInstanceNameAttrValue, &usContent);

    const CATMathTransformation* pTrafo = AllTrafoMatrixInfos[k];
    KDN_CHECK_ASSERT(pTrafo != NULL);
    hr = KDNXmlUtil::AddCatiaMatrixToXml(*pTrafo, &usContent);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaMatrixToXml");

    usContent += "<";
    usContent += usPropertiesTag;
    usContent += ">";
    hr = KDNXmlUtil::AddCatiaPropertyAttrToXml(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "1.0", &usContent);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml");
    if (KDNPdmSessionUtil::ContextProductMethod().GetLengthInChar() > 0) {
      CATUnicodeString usContextProduct, usContextProductId;
      KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
      usContent += "<a name= \"ContextProduct\">";
      usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usContextProduct, 1, 0);
      usContent += "</a><a name= \"ContextProductId\">";
      usContent += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usContextProductId, 1, 0);
      usContent += "</a>";
    }
    usContent += "</";
    usContent += usPropertiesTag;
    usContent += "></r>";
  }

  for (int k = 1; k <= AllPartToPartRelInstanceInfos.Size(); k++) {
    hr = AllPartToPartRelInstanceInfos[k].ToXml(&usContent, TRUE);
    KDN_CHECK_HR(hr, "AllPartToPartRelInstanceInfos[k].ToXml");
  }
  KDN_RETURN_OK;
}
