// The multishape command: its first half, from the selection to the
// multishape dialog; and the record of one element of the path it works on.

#include "KDNMultishapeCmd.h"

#include <new>
#include <utility>

#include <cstdio>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNMultishapeDialog.h"
#include "KDNMultishapePathInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// No limit on the climb to the context root.
const unsigned int MsNoDistanceLimit = 4294967295u;

// Whether the product's current children are those recorded at the load.
HRESULT MsChildrenAsLoaded(const KDNIPsnNode_var& spIPsnNode, unsigned char* pbAsLoaded) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CheckForModifiedStructure");
  CATListValCATUnicodeString AdditionalPsnNodes, MissingPsnNodes;
  const HRESULT hr = spIPsnNode->CheckCurrentChildInstanceInfoLists(&AdditionalPsnNodes, &MissingPsnNodes, TRUE, NULL);
  *pbAsLoaded = SUCCEEDED(hr) && AdditionalPsnNodes.Size() == 0 && MissingPsnNodes.Size() == 0;
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (!*pbAsLoaded) KDN_TRACE("the children of '", KDNTraceUtil::GetNodeString(spIPsnNode), "' differ from the load");
  KDN_RETURN_OK;
}

}  // namespace

KDNMultishapeCmd::KDNMultishapeCmd() : KDNCmd("KDNMultishapeCmd", FALSE, TRUE, FALSE, TRUE) {
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNMultishapeCmd::KDNMultishapeCmd(const unsigned char& bRunAsCommand)
    : KDNCmd("KDNMultishapeCmd", FALSE, TRUE, FALSE, TRUE) {
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNMultishapeCmd::~KDNMultishapeCmd() {}

CATCommand* fctCreateKDNMultishapeCmd(void*) { return new (std::nothrow) KDNMultishapeCmd(); }
CATImplementCommandCreation(KDNMultishapeCmd);

HRESULT KDNMultishapeCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::Execute");
  CATIProduct_var spIProductOnContextRootNode, spIProductOnSelectedNode;
  CATListValCATBaseUnknown_var PathToRootPsnNodes;
  KDN_CHECK_HR(GetSelectedAndContextRootPsnNodes(&spIProductOnContextRootNode, &spIProductOnSelectedNode,
                                                 &PathToRootPsnNodes),
               "GetSelectedAndContextRootPsnNodes");
  KDN_CHECK_HR(CheckStructure(spIProductOnContextRootNode, spIProductOnSelectedNode, PathToRootPsnNodes.Size() - 1),
               "CheckStructure");
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("selected leaf node '", KDNTraceUtil::GetNodeString(spIProductOnSelectedNode), "', context root '",
              KDNTraceUtil::GetNodeString(spIProductOnContextRootNode), "'");
    KDN_TRACE("PathToRootPsnNodes_TopToBottom:");
    for (int i = 1; i <= PathToRootPsnNodes.Size(); i++)
      KDN_TRACE("  ", i, ". ", KDNTraceUtil::GetNodeString(PathToRootPsnNodes[i]));
  }

  CATListValKDNMultishapePathInfo MultishapePathInfoToOccurrence;
  KDN_CHECK_HR(GetPathToOccurrenceInfoList(PathToRootPsnNodes, &MultishapePathInfoToOccurrence),
               "GetPathToOccurrenceInfoList");
  for (int i = 1; i <= MultishapePathInfoToOccurrence.Size(); i++)
    KDN_TRACE("record ", i, " of ", MultishapePathInfoToOccurrence.Size(), ": ",
              MultishapePathInfoToOccurrence[i].ToString());

  KDNMultishapeDialog* pDialog =
      new (std::nothrow) KDNMultishapeDialog(MultishapePathInfoToOccurrence, spIProductOnContextRootNode);
  KDN_CHECK_ASSERT(pDialog);
  pDialog->Build();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCmd::GetSelectedAndContextRootPsnNodes(CATIProduct_var* pspIProductOnContextRootNode,
                                                            CATIProduct_var* pspIProductOnSelectedNode,
                                                            CATListValCATBaseUnknown_var* pPathToRootPsnNodes) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetSelectedAndContextRootPsnNodes");
  KDN_CHECK_ASSERT(pspIProductOnContextRootNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnSelectedNode != NULL);
  KDN_CHECK_ASSERT(pPathToRootPsnNodes != NULL);

  CATListValKDNSelectedNodeInfo SelectedNodeInfos;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(&SelectedNodeInfos, FALSE, KDNIPdmUpdCtx_var()),
               "KDNVisUtil::GetSelectedNodes");
  CATListValCATBaseUnknown_var CatiaWindowNodes;
  for (int i = 1; i <= SelectedNodeInfos.Size(); i++) {
    unsigned char bInCatiaWindow = FALSE;
    CATIProduct_var spIProduct;
    KDN_CHECK_HR(SelectedNodeInfos[i].WasSelectedInCatiaWindow(&bInCatiaWindow, &spIProduct, NULL, NULL, NULL),
                 "SelectedNodeInfos[i].WasSelectedInCatiaWindow");
    if (bInCatiaWindow) CatiaWindowNodes.Append(spIProduct);
  }

  if (CatiaWindowNodes.Size() == 1) {
    *pspIProductOnSelectedNode = CATIProduct_var(CatiaWindowNodes[1]);
    KDN_CHECK_VAR(*pspIProductOnSelectedNode);
    unsigned int uiDistance = MsNoDistanceLimit;
    CATUnicodeString usDistance;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("MultishapeDefaultContextDistance", &usDistance, TRUE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    if (usDistance.GetLengthInChar() > 0) {
      unsigned int uiRead = 0;
      if (std::sscanf(usDistance.ConvertToChar(), "%u", &uiRead) == 1 && uiRead > 0) uiDistance = uiRead;
    }
    KDN_CHECK_HR(KDNPsnTreeUtil::GetPsnRootNode(*pspIProductOnSelectedNode, pspIProductOnContextRootNode,
                                                pPathToRootPsnNodes, TRUE, CATIProduct_var(), NULL, uiDistance),
                 "KDNPsnTreeUtil::GetPsnRootNode");
    KDN_CHECK_VAR(*pspIProductOnContextRootNode);
    KDN_RETURN_OK;
  }
  if (CatiaWindowNodes.Size() == 2) {
    unsigned char bOnSamePath = FALSE;
    KDN_CHECK_HR(NodesAreOnSamePathToRoot(CatiaWindowNodes[1], CatiaWindowNodes[2], &bOnSamePath,
                                          pspIProductOnContextRootNode, pspIProductOnSelectedNode, pPathToRootPsnNodes),
                 "NodesAreOnSamePathToRoot");
    if (bOnSamePath) KDN_RETURN_OK;
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(CatiaWindowNodes[1]), "' and '",
              KDNTraceUtil::GetNodeString(CatiaWindowNodes[2]), "' are not on one path to the root");
    KDN_RETURN_FAIL;
  }
  KDN_TRACE(CatiaWindowNodes.Size(), " products selected in a CATIA window: no context");
  KDN_RETURN_FAIL;
}

HRESULT KDNMultishapeCmd::NodesAreOnSamePathToRoot(const CATIProduct_var& spIProduct1,
                                                   const CATIProduct_var& spIProduct2, unsigned char* pbOnSamePath,
                                                   CATIProduct_var* pspIProductOnTopNode,
                                                   CATIProduct_var* pspIProductOnBottomNode,
                                                   CATListValCATBaseUnknown_var* pPathToRootPsnNodes) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::NodesAreOnSamePathToRoot");
  KDN_CHECK_VAR(spIProduct1);
  KDN_CHECK_VAR(spIProduct2);
  KDN_CHECK_ASSERT(pbOnSamePath != NULL);
  const CATIProduct_var* Orders[2][2] = {{&spIProduct1, &spIProduct2}, {&spIProduct2, &spIProduct1}};
  for (const auto& Order : Orders) {
    const CATIProduct_var& spIProductOnStart = *Order[0];
    const CATIProduct_var& spIProductOnStop = *Order[1];
    *pbOnSamePath = FALSE;
    CATIProduct_var spIProductOnRoot;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetPsnRootNode(spIProductOnStart, &spIProductOnRoot, pPathToRootPsnNodes, TRUE,
                                                spIProductOnStop, pbOnSamePath, MsNoDistanceLimit),
                 "KDNPsnTreeUtil::GetPsnRootNode");
    if (!*pbOnSamePath) continue;
    if (pspIProductOnTopNode) {
      *pspIProductOnTopNode = spIProductOnStop;
      KDN_CHECK_VAR(*pspIProductOnTopNode);
    }
    if (pspIProductOnBottomNode) {
      *pspIProductOnBottomNode = spIProductOnStart;
      KDN_CHECK_VAR(*pspIProductOnBottomNode);
    }
    KDN_RETURN_OK;
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCmd::CheckStructure(const CATIProduct_var& spIProductOnRootNode,
                                         const CATIProduct_var& spIProductOnSelectedLeafNode, int iNumberOfLevels) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CheckStructure");
  KDN_CHECK_VAR(spIProductOnRootNode);
  KDN_CHECK_VAR(spIProductOnSelectedLeafNode);
  if (!KDNPdmSessionUtil::UseBomPartStructure())
    KDN_RETURN_ERROR(KDNMessageUtil::FunctionalityRequiresServerSetting("UseBomPartStructure", "true",
                                                                        KDN_MESSAGE_TYPE_INFORMATION));
  // The replacement marks the new products as multishape nodes, which a
  // session without multishape refuses: refused here, before anything
  // changes.
  if (!KDNPdmSessionUtil::UseMultishape())
    KDN_RETURN_ERROR(
        KDNMessageUtil::FunctionalityRequiresServerSetting("UseMultishape", "true", KDN_MESSAGE_TYPE_INFORMATION));

  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRootNode);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  if (spIPsnNodeOnRoot->IsMultishapeNode(CATUnicodeString()))
    KDN_RETURN_ERROR(KDNMessageUtil::NoMultishapeNodeAllowedAsContext(KDN_MESSAGE_TYPE_INFORMATION));

  const KDNILinkToKdn_var spILinkToKdnOnRoot(spIProductOnRootNode);
  KDN_CHECK_VAR(spILinkToKdnOnRoot);
  CATBoolean bExists = FALSE;
  KDNIPdmObjNode_var spPdmObjNodeOnRootPart, spPdmObjNodeOnRootCad;
  KDN_CHECK_HR(spILinkToKdnOnRoot->CorrespondingPdmNodesExist(&bExists, NULL, &spPdmObjNodeOnRootPart,
                                                              &spPdmObjNodeOnRootCad),
               "spILinkToKdnOnRoot->CorrespondingPdmNodesExist");
  KDN_CHECK_ASSERT(bExists);
  KDN_CHECK_VAR(spPdmObjNodeOnRootPart);
  KDN_CHECK_VAR(spPdmObjNodeOnRootCad);
  unsigned char bPartEditAllowed = FALSE, bCadEditAllowed = FALSE;
  KDNErrorUtil::ForgetError(KDNInfoUtil::PdmObjectIsEditAllowed(spPdmObjNodeOnRootPart, &bPartEditAllowed, TRUE));
  KDNErrorUtil::ForgetError(KDNInfoUtil::PdmObjectIsEditAllowed(spPdmObjNodeOnRootCad, &bCadEditAllowed, TRUE));
  if (!bPartEditAllowed || !bCadEditAllowed)
    KDN_RETURN_ERROR(KDNMessageUtil::CreateMultishapeContextReadOnly(
        KDNTraceUtil::GetNodeString(spIPsnNodeOnRoot, FALSE, FALSE, FALSE, FALSE), KDN_MESSAGE_TYPE_INFORMATION));

  KDN_CHECK_HR(CheckForModifiedStructure(spIProductOnRootNode, spIProductOnSelectedLeafNode),
               "CheckForModifiedStructure");

  const KDNIPsnNode_var spIPsnNodeOnLeaf(spIProductOnSelectedLeafNode);
  KDN_CHECK_VAR(spIPsnNodeOnLeaf);
  CATUnicodeString usLeafType;
  KDN_CHECK_HR(spIPsnNodeOnLeaf->GetPsnNodeType(&usLeafType, NULL, NULL, NULL), "spIPsnNodeOnLeaf->GetPsnNodeType");
  if (usLeafType != usCATPART)
    KDN_RETURN_ERROR(KDNMessageUtil::OnlyFilesOfThisTypeAllowed(usCATPART, KDN_MESSAGE_TYPE_INFORMATION));
  if (spIPsnNodeOnLeaf->IsMultishapeNode(CATUnicodeString()))
    KDN_RETURN_ERROR(KDNMessageUtil::SelectedCATPartAlreadyMultishape(KDN_MESSAGE_TYPE_INFORMATION));

  const int iMaxLevels = KDNPdmSessionUtil::MultishapeMaxLevels();
  if (iMaxLevels > 0 && iNumberOfLevels > iMaxLevels) {
    KDN_TRACE(iNumberOfLevels, " levels, at most ", iMaxLevels);
    KDN_RETURN_ERROR(
        KDNMessageUtil::MultishapeMaxLevelExceeded(iNumberOfLevels, iMaxLevels, KDN_MESSAGE_TYPE_INFORMATION));
  }
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCmd::CheckForModifiedStructure(const CATIProduct_var& spIProductOnRootNode,
                                                    const CATIProduct_var& spIProductOnSelectedLeafNode) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::CheckForModifiedStructure");
  KDN_CHECK_VAR(spIProductOnRootNode);
  KDN_CHECK_VAR(spIProductOnSelectedLeafNode);
  const CATUnicodeString usRootPartNumber = spIProductOnRootNode->GetPartNumber();

  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRootNode);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  unsigned char bAsLoaded = FALSE;
  KDN_CHECK_HR(MsChildrenAsLoaded(spIPsnNodeOnRoot, &bAsLoaded), "MsChildrenAsLoaded");
  if (!bAsLoaded) KDN_RETURN_ERROR(KDNMessageUtil::StructureIsModified());
  CATListValCATBaseUnknown_var AllChildren;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE),
               "spIPsnNodeOnRoot->GetAllChildren");
  for (int i = 1; i <= AllChildren.Size(); i++) {
    const KDNIPsnNode_var spIPsnNodeOnChild(AllChildren[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    KDN_CHECK_HR(MsChildrenAsLoaded(spIPsnNodeOnChild, &bAsLoaded), "MsChildrenAsLoaded");
    if (!bAsLoaded) KDN_RETURN_ERROR(KDNMessageUtil::StructureIsModified());
  }

  CATIProduct_var spIProductOnCurrent = spIProductOnSelectedLeafNode;
  KDNIPsnNode_var spIPsnNodeOnCurrent(spIProductOnCurrent);
  KDN_CHECK_VAR(spIPsnNodeOnCurrent);
  for (;;) {
    const KDNILinkToKdn_var spILinkToKdnOnCurrent(spIProductOnCurrent);
    KDN_CHECK_VAR(spILinkToKdnOnCurrent);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnStructure;
    KDN_CHECK_HR(spILinkToKdnOnCurrent->ProdStrucPdmNodeExists(&bExists, &spIPdmNodeOnStructure, NULL),
                 "spILinkToKdnOnCurrent->ProdStrucPdmNodeExists");
    if (!bExists || !spIPdmNodeOnStructure) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnCurrent), "' stands for no PDM structure relation");
      KDN_RETURN_ERROR(KDNMessageUtil::StructureIsModified());
    }
    CATIProduct_var spIProductOnFather;
    KDN_CHECK_HR(spIPsnNodeOnCurrent->GetFatherProduct(&spIProductOnFather, TRUE, FALSE),
                 "spIPsnNodeOnCurrent->GetFatherProduct");
    if (!spIProductOnFather) KDN_RETURN_ERROR(KDNMessageUtil::StructureIsModified());
    const KDNIPsnNode_var spIPsnNodeOnFather(spIProductOnFather);
    KDN_CHECK_VAR(spIPsnNodeOnFather);

    CATIProduct_var spIProductOnReference;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnCurrent, &spIProductOnReference, TRUE, FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
    KDN_CHECK_VAR(spIPsnNodeOnReference);
    CATBoolean bIsDirty = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnReference->DocumentIsDirty(&bIsDirty), "spIPsnNodeOnReference->DocumentIsDirty");
    if (bIsDirty) {
      CATDocument* pDocument = NULL;
      KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnCurrent, &pDocument, TRUE, TRUE),
                   "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
      KDN_CHECK_ASSERT(pDocument != NULL);
      KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocument), "KDNDocUtil::SaveCatDocInExMap");
    }
    if (spIProductOnFather->GetPartNumber() == usRootPartNumber) KDN_RETURN_OK;
    spIProductOnCurrent = spIProductOnFather;
    spIPsnNodeOnCurrent = spIPsnNodeOnFather;
  }
}

HRESULT KDNMultishapeCmd::GetPathToOccurrenceInfoList(const CATListValCATBaseUnknown_var& PsnNodePathToOccurrence,
                                                      CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetPathToOccurrenceInfoList");
  KDN_CHECK_ASSERT(pMultishapePathInfoToOccurrence != NULL);
  pMultishapePathInfoToOccurrence->RemoveAll();
  for (int i = 1; i <= PsnNodePathToOccurrence.Size(); i++) {
    const CATIProduct_var spIProductOnPathNode(PsnNodePathToOccurrence[i]);
    KDN_CHECK_VAR(spIProductOnPathNode);
    KDNMultishapePathInfo PathInfo;
    // A record without its original side would reach the dialogs and the
    // second half: it ends the command here.
    KDN_CHECK_HR(PathInfo.SetOriginalNodeInfo(spIProductOnPathNode), "PathInfo.SetOriginalNodeInfo");
    pMultishapePathInfoToOccurrence->Append(PathInfo);
  }
  KDN_CHECK_ASSERT(PsnNodePathToOccurrence.Size() == pMultishapePathInfoToOccurrence->Size());
  KDN_RETURN_OK;
}

// ---- the multishape path record ----

KDNMultishapePathInfo::KDNMultishapePathInfo(KDNMultishapePathInfo&& iOther) noexcept
    : m_usOrigPartNumber(std::move(iOther.m_usOrigPartNumber)),
      m_usOrigFileName(std::move(iOther.m_usOrigFileName)),
      m_usOrigFileNameForReplace(std::move(iOther.m_usOrigFileNameForReplace)),
      m_spIProductOnOrigNode(iOther.m_spIProductOnOrigNode),
      m_spOrigPdmPartRel(iOther.m_spOrigPdmPartRel),
      m_spOrigPartPdmObj(iOther.m_spOrigPartPdmObj),
      m_spOrigCadPdmObj(iOther.m_spOrigCadPdmObj),
      m_usNewPartNumber(std::move(iOther.m_usNewPartNumber)),
      m_usNewFileName(std::move(iOther.m_usNewFileName)),
      m_spIProductOnNewNode(iOther.m_spIProductOnNewNode),
      m_usInstanceName(std::move(iOther.m_usInstanceName)),
      m_bHasJustBeenReplaced(iOther.m_bHasJustBeenReplaced) {}

KDNMultishapePathInfo& KDNMultishapePathInfo::operator=(KDNMultishapePathInfo&& iOther) noexcept {
  if (this == &iOther) return *this;
  m_usOrigPartNumber = std::move(iOther.m_usOrigPartNumber);
  m_usOrigFileName = std::move(iOther.m_usOrigFileName);
  m_usOrigFileNameForReplace = std::move(iOther.m_usOrigFileNameForReplace);
  m_spIProductOnOrigNode = iOther.m_spIProductOnOrigNode;
  m_spOrigPdmPartRel = iOther.m_spOrigPdmPartRel;
  m_spOrigPartPdmObj = iOther.m_spOrigPartPdmObj;
  m_spOrigCadPdmObj = iOther.m_spOrigCadPdmObj;
  m_usNewPartNumber = std::move(iOther.m_usNewPartNumber);
  m_usNewFileName = std::move(iOther.m_usNewFileName);
  m_spIProductOnNewNode = iOther.m_spIProductOnNewNode;
  m_usInstanceName = std::move(iOther.m_usInstanceName);
  m_bHasJustBeenReplaced = iOther.m_bHasJustBeenReplaced;
  return *this;
}

HRESULT KDNMultishapePathInfo::SetOriginalNodeInfo(const CATIProduct_var& spIProductOnOrigNode) {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::SetOriginalNodeInfo");
  KDN_CHECK_VAR(spIProductOnOrigNode);
  m_spIProductOnOrigNode = spIProductOnOrigNode;
  if (spIProductOnOrigNode->IsReference() == E_FAIL) {
    CATUnicodeString usInstanceName;
    if (SUCCEEDED(spIProductOnOrigNode->GetPrdInstanceName(usInstanceName)))
      m_usInstanceName = usInstanceName;
    else
      KDN_TRACE("the instance name of the original node cannot be read");
  }
  CATIProduct_var spIProductOnReference;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnOrigNode, &spIProductOnReference, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnReference);
  const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(spIPsnNodeOnReference, &m_usOrigPartNumber, nullptr),
               "KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
  KDN_CHECK_HR(KDNPsnTreeUtil::GetMultishapeCatiaFileName(spIPsnNodeOnReference, &m_usOrigFileName),
               "KDNPsnTreeUtil::GetMultishapeCatiaFileName");
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spIProductOnReference, &m_usOrigFileNameForReplace),
               "KDNFileUtil::GetFileName");
  const KDNILinkToKdn_var spILinkToKdn(spIProductOnOrigNode);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  m_spOrigPdmPartRel = NULL_var;
  m_spOrigPartPdmObj = NULL_var;
  m_spOrigCadPdmObj = NULL_var;
  KDN_CHECK_HR(
      spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &m_spOrigPdmPartRel, &m_spOrigPartPdmObj, &m_spOrigCadPdmObj),
      "spILinkToKdn->CorrespondingPdmNodesExist");
  KDN_RETURN_OK;
}

HRESULT KDNMultishapePathInfo::SetNewNodeInfo(const CATUnicodeString& usNewPartNumber,
                                              const CATUnicodeString& usNewFileName,
                                              const CATIProduct_var& spIProductOnNewNode) {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::SetNewNodeInfo");
  KDN_CHECK_ASSERT(usNewPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNewFileName.GetLengthInChar() > 0);
  m_usNewPartNumber = usNewPartNumber;
  m_usNewFileName = usNewFileName;
  m_spIProductOnNewNode = spIProductOnNewNode;
  KDN_RETURN_OK;
}

HRESULT KDNMultishapePathInfo::GetExMapFilePath(unsigned char bUseNewName, CATUnicodeString* pusExMapFilePath) const {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::GetExMapFilePath");
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);
  KDN_CHECK_HR(
      KDNFileUtil::CreateExMapFilePath(bUseNewName ? m_usNewFileName : m_usOrigFileNameForReplace, pusExMapFilePath),
      "KDNFileUtil::CreateExMapFilePath");
  KDN_RETURN_OK;
}

HRESULT KDNMultishapePathInfo::ToInfoNode(KDNIInfoNode_var* pspIInfoNode) const {
  KDN_DEBUG_SCOPE("KDNMultishapePathInfo::ToInfoNode");
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  KDNIInfoNode_var spIInfoNode;
  KDNErrorUtil::ForgetError(KDNInfoUtil::CreateInfoNode("IN", &spIInfoNode));
  KDN_CHECK_VAR(spIInfoNode);
  const struct {
    const char* pcName;
    const CATUnicodeString& usValue;
  } Attributes[] = {{"IN", m_usInstanceName},
                    {"OP", m_usOrigPartNumber},
                    {"MP", m_usNewPartNumber},
                    {"OF", m_usOrigFileName},
                    {"MF", m_usNewFileName}};
  for (const auto& Attribute : Attributes)
    KDN_CHECK_HR(spIInfoNode->SetAttr(Attribute.pcName, Attribute.usValue, TRUE), "spIInfoNode->SetAttr");
  if (!!m_spIProductOnOrigNode) {
    CATUnicodeString usTrafoMatrix;
    const HRESULT hr = KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(m_spIProductOnOrigNode, &usTrafoMatrix);
    if (SUCCEEDED(hr)) {
      KDN_CHECK_HR(spIInfoNode->SetAttr("TM", usTrafoMatrix, TRUE), "spIInfoNode->SetAttr");
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no position of the original node: no \"TM\"");
    }
  }
  *pspIInfoNode = spIInfoNode;
  KDN_RETURN_OK;
}

CATUnicodeString KDNMultishapePathInfo::ToString() const {
  CATUnicodeString usText;
  if (m_usInstanceName.GetLengthInChar() > 0) usText += "'" + m_usInstanceName + "' / ";
  usText += "original:'" + m_usOrigPartNumber + "'/'" + m_usOrigFileName + "'";
  if (m_usNewPartNumber.GetLengthInChar() > 0)
    usText += " -> new:'" + m_usNewPartNumber + "'/'" + m_usNewFileName + "'";
  usText += ", original PDM nodes:'" + KDNTraceUtil::GetNodeString(m_spOrigPdmPartRel) + "'/'" +
            KDNTraceUtil::GetNodeString(m_spOrigPartPdmObj) + "'/'" + KDNTraceUtil::GetNodeString(m_spOrigCadPdmObj) +
            "'";
  return usText;
}
