// Superseded objects after a structure load: the user may put the objects
// that supersede the loaded root or nodes below it in their place, and the
// most recently touched rep node of a PDM node.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadStructureCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The part-number table emptied, its values deleted, however the check ends.
class LssTableValues {
 public:
  explicit LssTableValues(CATHashTabKDNHashTableValue& Table) : m_Table(Table) {}
  ~LssTableValues() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Table, TRUE)); }
  LssTableValues(const LssTableValues&) = delete;
  LssTableValues& operator=(const LssTableValues&) = delete;

 private:
  CATHashTabKDNHashTableValue& m_Table;
};

const char* const kLssSupersedeCatalog = "KDNDuplicateSupersedeDialog";

CATUnicodeString LssSupersedeTitle() {
  return CATMsgCatalog::BuildMessage(kLssSupersedeCatalog, "DuplicateSupersedeBoxTitle", nullptr, 0,
                                     "DuplicateSupersedeBoxTitle");
}

CATUnicodeString LssSupersedeText(const char* pcKey, const CATListValCATUnicodeString& Labels) {
  CATUnicodeString usLabels;
  KDNStringUtil::StringListToString(Labels, &usLabels, 20);
  return CATMsgCatalog::BuildMessage(kLssSupersedeCatalog, pcKey, &usLabels, 1, pcKey);
}

// An OK box of the catalogue; a failed box is traced only.
void LssInformBox(const char* pcKey, const CATListValCATUnicodeString& Labels) {
  const HRESULT hr = KDNPromptUtil::ConfirmBoxOK(LssSupersedeTitle(), LssSupersedeText(pcKey, Labels));
  KDN_CHECK_HR_TRACE(hr, "KDNPromptUtil::ConfirmBoxOK");
  KDNErrorUtil::ForgetError(hr);
}

CATListValCATUnicodeString LssLabels(const CATListValCATBaseUnknown_var& Nodes) {
  CATListValCATUnicodeString Labels;
  for (int i = 1; i <= Nodes.Size(); i++) Labels.Append(KDNTraceUtil::GetNodeString(Nodes[i]));
  return Labels;
}

// The superseding key of the rep node's PDM node (empty when it is not
// superseded) and the CATIA product that shows the rep node (null for none).
HRESULT LssSupersededInfo(const KDNIRepNode_var& spIRepNode, KDNIPdmNode_var* pspIPdmNode, CATUnicodeString* pusKey,
                          CATIProduct_var* pspIProduct) {
  KDN_CHECK_VAR(spIRepNode);
  HRESULT hr = spIRepNode->GetPdmNode(pspIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(*pspIPdmNode);
  // A missing entry reads as empty: not superseded.
  *pusKey = CATUnicodeString();
  CATBoolean bExists = FALSE;
  KDNErrorUtil::ForgetError((*pspIPdmNode)->GetKdnInfoAttr("KdnSupersededByObject", pusKey, FALSE, &bExists, TRUE));
  if (!bExists) *pusKey = CATUnicodeString();
  KDNILinkToPsn_var spILinkToPsn = spIRepNode;
  KDN_CHECK_VAR(spILinkToPsn);
  CATBoolean bPsnExists = FALSE;
  CATIProduct_var spIProduct;
  hr = spILinkToPsn->CorrespondingPsnNodeExists(&bPsnExists, &spIProduct);
  KDN_CHECK_HR(hr, "spILinkToPsn->CorrespondingPsnNodeExists");
  *pspIProduct = bPsnExists ? spIProduct : CATIProduct_var();
  KDN_RETURN_OK;
}

// The superseding object of the key from the session's container (null
// when it has none); a superseding object of the wrong kind (not a part in
// BOM mode, not a CATIA file otherwise) fails.
HRESULT LssSupersedingNode(const KDNIPdmNodeCont_var& spIPdmNodeCont, unsigned char bBomMode,
                           const CATUnicodeString& usKey, KDNIPdmObjNode_var* pspIPdmObjNode) {
  *pspIPdmObjNode = NULL_var;
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = spIPdmNodeCont->GetPdmNodeByKey(usKey, &spIPdmNode, &bFound);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
  if (!bFound || !spIPdmNode) KDN_RETURN_OK;
  KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmObjNode);
  if (bBomMode) {
    CATBoolean bIsPartNode = FALSE;
    hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
    KDN_CHECK_ASSERT(bIsPartNode);
  } else {
    CATBoolean bIsCatiaFileNode = FALSE;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    KDN_CHECK_ASSERT(bIsCatiaFileNode);
  }
  *pspIPdmObjNode = spIPdmObjNode;
  KDN_RETURN_OK;
}

// Closes the document (its editor's document, through the session).
HRESULT LssCloseDocument(CATDocument* pDocument) {
  CATIEditor_var spIEditorOnDocument(pDocument);
  KDN_CHECK_VAR(spIEditorOnDocument);
  KDN_CHECK_HR(KDNDocUtil::CloseCurrentDocument(&spIEditorOnDocument), "KDNDocUtil::CloseCurrentDocument");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNLoadStructureCmd::ProcessSupersededRootNodes(KDNIRepNode_var& spIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ProcessSupersededRootNodes");
  KDNIPdmNode_var spIPdmNodeOnRoot;
  CATUnicodeString usSupersedingKey;
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = LssSupersededInfo(spIRepNodeOnRoot, &spIPdmNodeOnRoot, &usSupersedingKey, &spIProductOnRoot);
  if (FAILED(hr)) return hr;
  CATListValCATUnicodeString IdsOfSupersedingNodes;
  CATListValCATBaseUnknown_var SupersededRepNodes, SupersededPsnNodes;
  if (usSupersedingKey.GetLengthInChar() > 0 && !!spIProductOnRoot) {
    IdsOfSupersedingNodes.Append(usSupersedingKey);
    SupersededRepNodes.Append(CATBaseUnknown_var(spIRepNodeOnRoot));
    SupersededPsnNodes.Append(CATBaseUnknown_var(spIProductOnRoot));
  }
  KDN_CHECK_ASSERT(IdsOfSupersedingNodes.Size() == SupersededRepNodes.Size() &&
                   SupersededRepNodes.Size() == SupersededPsnNodes.Size());
  if (IdsOfSupersedingNodes.Size() == 0) KDN_RETURN_OK;
  const CATListValCATUnicodeString RootLabel = LssLabels(SupersededRepNodes);

  // A chain of superseding objects that comes back to a root this command
  // already replaced (or an object superseded by itself) would load for
  // ever: the root that is loaded now stays.
  const CATUnicodeString usRootKey = spIPdmNodeOnRoot->GetPdmKey();
  if (usSupersedingKey == usRootKey || m_ReplacedSupersededRootKeys.Locate(usSupersedingKey) > 0) {
    KDN_TRACE("'", usSupersedingKey, "' was loaded before in this chain of superseding objects");
    LssInformBox("NodesCouldNotBeReplaced", RootLabel);
    KDN_RETURN_OK;
  }

  if (!KDNPromptUtil::ConfirmBoxYesNo(LssSupersedeTitle(), LssSupersedeText("DuplicateSupersedeBoxMessage", RootLabel),
                                      CATUnicodeString()))
    KDN_RETURN_OK;

  hr = QuerySupersededNodesIfNeeded(IdsOfSupersedingNodes);
  KDN_CHECK_HR(hr, "QuerySupersededNodesIfNeeded");
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmObjNode_var spIPdmObjNodeOnSuperseding;
  hr = LssSupersedingNode(spIPdmNodeCont, bBomMode, usSupersedingKey, &spIPdmObjNodeOnSuperseding);
  if (FAILED(hr)) return hr;
  if (!spIPdmObjNodeOnSuperseding) {
    LssInformBox("NodesCouldNotBeSuperseded", RootLabel);
    KDN_RETURN_OK;
  }

  KDNIPdmNode_var spIPdmNodeOnSuperseding = spIPdmObjNodeOnSuperseding;
  CATListValCATBaseUnknown_var RepNodes;
  hr = spIPdmNodeOnSuperseding->GetRepNodes(&RepNodes, KDNIRepNodeCont_var());
  KDN_CHECK_HR(hr, "spIPdmNodeOnSuperseding->GetRepNodes");
  if (RepNodes.Size() > 0) {
    // Only the load's own document goes: in insert or replace mode the
    // loaded root lives in the user's structure, which the reload replaces
    // in place.
    if (!m_bInsertMode && !m_bReplaceMode && !!m_spIProductOnRootPsnNode) {
      CATDocument* pRootDocument = nullptr;
      hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(m_spIProductOnRootPsnNode, &pRootDocument, FALSE, FALSE);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
      KDN_CHECK_ASSERT(pRootDocument != NULL);
      hr = LssCloseDocument(pRootDocument);
      if (FAILED(hr)) return hr;
      m_spIProductOnRootPsnNode = NULL_var;
    }
    // The drawing windows the load opened; one the user has closed since is
    // no longer in the layout, and then the current document is not its.
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    for (int i = 1; i <= m_DrwWindowList.Size(); i++) {
      CATFrmWindow* pDrwWindow = m_DrwWindowList[i];
      if (!pLayout || !pDrwWindow || !pLayout->Contains(pDrwWindow)) continue;
      pLayout->SetCurrentWindow(pDrwWindow);
      KDN_CHECK_HR(KDNDocUtil::CloseCurrentDocument(nullptr), "KDNDocUtil::CloseCurrentDocument");
    }
    m_DrwWindowList.RemoveAll();
    const KDNIRepNode_var spIRepNodeOnSuperseding = RepNodes[1];
    KDN_CHECK_VAR(spIRepNodeOnSuperseding);
    m_ReplacedSupersededRootKeys.Append(usRootKey);
    spIRepNodeOnRoot = spIRepNodeOnSuperseding;
    m_bRootPrdDuplicatSuperseded = TRUE;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::ExpandIfNeeded(spIRepNodeOnRoot, TRUE, ExpandModeSessionDefault,
                                                            m_bLoadFileWithLinks, nullptr),
                       "KDNUserInterfaceUtil::ExpandIfNeeded");
  }
  if (!m_bRootPrdDuplicatSuperseded) LssInformBox("NodesCouldNotBeReplaced", RootLabel);
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::ProcessSupersededNodes(const KDNIRepNode_var& spIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ProcessSupersededNodes");
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  CATListValCATBaseUnknown_var StructureNodeObjList, StructureNodeRelList;
  HRESULT hr = KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes(spIRepNodeOnRoot, &StructureNodeObjList,
                                                              &StructureNodeRelList);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes");
  const int iNodes = StructureNodeObjList.Size();
  KDN_CHECK_ASSERT_THROW(5 * iNodes > 0);
  CATHashTabKDNHashTableStringValue PartNumbersHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                  5 * iNodes);
  const LssTableValues PartNumbersValues(PartNumbersHt);
  CATListValCATUnicodeString IdsOfSupersedingNodes;
  CATListValCATBaseUnknown_var SupersededRepNodes, SupersededPsnNodes, SupersedingPdmNodes;
  for (int i = 2; i <= iNodes; i++) {
    const KDNIRepNode_var spIRepNode = StructureNodeObjList[i];
    KDNIPdmNode_var spIPdmNode;
    CATUnicodeString usKey;
    CATIProduct_var spIProduct;
    hr = LssSupersededInfo(spIRepNode, &spIPdmNode, &usKey, &spIProduct);
    if (FAILED(hr)) return hr;
    if (usKey.GetLengthInChar() == 0 || !spIProduct) continue;
    IdsOfSupersedingNodes.Append(usKey);
    SupersededRepNodes.Append(CATBaseUnknown_var(spIRepNode));
    SupersededPsnNodes.Append(CATBaseUnknown_var(spIProduct));
    CATUnicodeString usPartNumber;
    KDNErrorUtil::ForgetError(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, FALSE));
    if (usPartNumber.GetLengthInChar() == 0) continue;
    hr = KDNHtUtil::SetValue(usPartNumber, usPartNumber, &PartNumbersHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_CHECK_ASSERT(IdsOfSupersedingNodes.Size() == SupersededRepNodes.Size() &&
                   SupersededRepNodes.Size() == SupersededPsnNodes.Size());
  if (IdsOfSupersedingNodes.Size() == 0) KDN_RETURN_OK;

  // A superseded node below another superseded node goes with the
  // replacement of that ancestor.
  for (int i = SupersededPsnNodes.Size(); i >= 1; i--) {
    CATIProduct_var spIProduct = SupersededPsnNodes[i];
    while (!!spIProduct) {
      const CATIProduct_var spIProductOnFather = spIProduct->GetFatherProduct();
      if (!spIProductOnFather) break;
      CATUnicodeString usFatherValue;
      const HRESULT hrFind = KDNHtUtil::GetValue(PartNumbersHt, spIProductOnFather->GetPartNumber(), &usFatherValue);
      KDNErrorUtil::ForgetError(hrFind);
      if (SUCCEEDED(hrFind) && usFatherValue.GetLengthInChar() > 0) {
        IdsOfSupersedingNodes.RemovePosition(i);
        SupersededRepNodes.RemovePosition(i);
        SupersededPsnNodes.RemovePosition(i);
        break;
      }
      spIProduct = spIProductOnFather;
    }
  }

  if (!KDNPromptUtil::ConfirmBoxYesNo(LssSupersedeTitle(),
                                      LssSupersedeText("DuplicateSupersedeBoxMessage", LssLabels(SupersededRepNodes)),
                                      CATUnicodeString()))
    KDN_RETURN_OK;

  KDNILinkToPsn_var spILinkToPsnOnRoot = spIRepNodeOnRoot;
  KDN_CHECK_VAR(spILinkToPsnOnRoot);
  CATBoolean bRootPsnExists = FALSE;
  CATIProduct_var spIProductOnRoot;
  hr = spILinkToPsnOnRoot->CorrespondingPsnNodeExists(&bRootPsnExists, &spIProductOnRoot);
  KDN_CHECK_HR(hr, "spILinkToPsnOnRoot->CorrespondingPsnNodeExists");
  ExpandMode Mode = ExpandModeAsSaved;
  hr = KDNQueryDialog::GetExpandModeToUse(&Mode, spIProductOnRoot);
  KDN_CHECK_HR(hr, "KDNQueryDialog::GetExpandModeToUse");
  hr = QuerySupersededNodesIfNeeded(IdsOfSupersedingNodes);
  KDN_CHECK_HR(hr, "QuerySupersededNodesIfNeeded");
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);

  CATListValCATUnicodeString NotSuperseded;
  for (int i = IdsOfSupersedingNodes.Size(); i >= 1; i--) {
    KDNIPdmObjNode_var spIPdmObjNodeOnSuperseding;
    hr = LssSupersedingNode(spIPdmNodeCont, bBomMode, IdsOfSupersedingNodes[i], &spIPdmObjNodeOnSuperseding);
    if (FAILED(hr)) return hr;
    if (!spIPdmObjNodeOnSuperseding) {
      NotSuperseded.Append(KDNTraceUtil::GetNodeString(SupersededRepNodes[i]));
      IdsOfSupersedingNodes.RemovePosition(i);
      SupersededRepNodes.RemovePosition(i);
      SupersededPsnNodes.RemovePosition(i);
      continue;
    }
    SupersedingPdmNodes.InsertBefore(1, CATBaseUnknown_var(spIPdmObjNodeOnSuperseding));
  }
  if (NotSuperseded.Size() > 0) LssInformBox("NodesCouldNotBeSuperseded", NotSuperseded);
  if (SupersedingPdmNodes.Size() == 0) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var NewRepNodes;
  hr = KDNRepTreeUtil::CreateRepNodes(SupersedingPdmNodes, &NewRepNodes);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::CreateRepNodes");
  hr = KDNUserInterfaceUtil::ExpandIfNeeded(NewRepNodes, TRUE, Mode, m_bLoadFileWithLinks, nullptr, nullptr);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ExpandIfNeeded");
  CATListValCATUnicodeString NotReplaced;
  for (int j = 1; j <= NewRepNodes.Size() && j <= SupersededRepNodes.Size(); j++) {
    CATIProduct_var spIProductOnSuperseded = SupersededPsnNodes[j];
    hr = ReplaceSupersededNode(KDNIRepNode_var(NewRepNodes[j]), KDNIRepNode_var(SupersededRepNodes[j]),
                               &spIProductOnSuperseded);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "ReplaceSupersededNode");
      KDNErrorUtil::ForgetError(hr);
      NotReplaced.Append(KDNTraceUtil::GetNodeString(SupersededRepNodes[j]));
    }
  }
  if (NotReplaced.Size() > 0) LssInformBox("NodesCouldNotBeReplaced", NotReplaced);
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::ReplaceSupersededNode(const KDNIRepNode_var& spIRepNodeOnSupersedingNode,
                                                   const KDNIRepNode_var& spIRepNodeOnSupersededNode,
                                                   CATIProduct_var* pspIProductOnSupersededNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ReplaceSupersededNode");
  KDN_CHECK_VAR(spIRepNodeOnSupersedingNode);
  KDN_CHECK_VAR(spIRepNodeOnSupersededNode);
  KDN_CHECK_ASSERT(pspIProductOnSupersededNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnSupersededNode);
  KDN_TRACE("replacing '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIRepNodeOnSupersededNode)), "'");
  HRESULT hr = KDNUserInterfaceUtil::ReplacePsnInstanceNode(spIRepNodeOnSupersedingNode, pspIProductOnSupersededNode,
                                                            TRUE, &m_bLoadFileWithLinks);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ReplacePsnInstanceNode");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::GetMostRecentVersionOfRepNode(const KDNIRepNode_var& spRepNode,
                                                           KDNIRepNode_var* pspMostRecentRepNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetMostRecentVersionOfRepNode");
  KDN_CHECK_VAR(spRepNode);
  KDN_CHECK_ASSERT(pspMostRecentRepNode != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATListValCATBaseUnknown_var ListOfRepNodes;
  hr = spIPdmNode->GetRepNodes(&ListOfRepNodes, KDNIRepNodeCont_var());
  KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
  KDN_CHECK_ASSERT(ListOfRepNodes.Size() > 0);
  KDNIRepNode_var spIRepNodeChosen;
  int iBestActionIndex = 0;
  for (int i = 1; i <= ListOfRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode = ListOfRepNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNodeOfRepNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNodeOfRepNode, TRUE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOfRepNode);
    const int iActionIndex = spIPdmNodeOfRepNode->GetActionIndex();
    if (i == 1 || iActionIndex > iBestActionIndex) {
      spIRepNodeChosen = spIRepNode;
      iBestActionIndex = iActionIndex;
    }
  }
  *pspMostRecentRepNode = spIRepNodeChosen;
  KDN_RETURN_OK;
}
