// The product-node attributes windows of the duplicate-structure action:
// one entry's form, the sequence from window to window, and the update-PDM
// run of the last window.

#include "KDNPsnNodeAttrsDialog.h"

#include <memory>
#include <new>
#include <vector>

#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNPsnNodeAttrsDialog, Implementation, CATDlgDialog, CATNull);

namespace {
// OK and Cancel only: a window's Apply would open the next window while
// this one stays.
const CATDlgStyle s_PsnNodeAttrsDialogStyle = 0x2040201;
const char* const s_IncludePartCtrlAttr = "KdnCtrlAttr_IncludePart";
const char* const s_PartValueFixedCtrlAttr = "KdnCtrlAttr_CorrespondingPartValueFixed";

CATUnicodeString PsnNodeAttrsBool(CATBoolean b) { return b ? "true" : "false"; }

// What the last window changed on one product.
struct PsnNodeAttrsChange {
  CATIProduct_var spIProductOnInstance;
  KDNIPsnNode_var spIPsnNode;
  CATUnicodeString usFormerPartNumber;
  CATUnicodeString usFormerDialogXml;
  // The PDM object the product's CATIA file stood for before the run.
  CATUnicodeString usSourcePdmKey;
  // Whether the document of the reference was unmodified before the rename.
  bool bFormerlyClean = false;
};

// The document that holds the reference product (null when there is none).
CATDocument* PsnNodeAttrsDocument(const KDNIPsnNode_var& spIPsnNode) {
  CATILinkableObject_var spLinkable(spIPsnNode);
  return !!spLinkable ? spLinkable->GetDocument() : nullptr;
}

// Whether the run made the product's copy: its CATIA file now stands for a
// PDM object other than its source.
bool PsnNodeAttrsDuplicated(const PsnNodeAttrsChange& Change) {
  KDNILinkToKdn_var spILinkToKdn(Change.spIProductOnInstance);
  if (!spILinkToKdn) return false;
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bExists && !!spIPdmNode && spIPdmNode->GetPdmKey() != Change.usSourcePdmKey;
}

// The changes of the last window, put back on every product the run did
// not copy: its former part number and dialog XML, and none of the
// duplication's attributes. Made when the run is ready; it puts back at
// once when the run cannot start, else at the run's end (a run that failed,
// that the user closed before it updated, or that stopped while it waited
// for the user). Each product is looked at once.
class PsnNodeAttrsRunEnd : public KDNUpdatePdmRunEndHandler {
 public:
  std::vector<PsnNodeAttrsChange> m_Changes;

  void OnUpdatePdmRunEnded() override { PutBackWhereNotDuplicated(); }

  void PutBackWhereNotDuplicated() {
    KDN_DEBUG_SCOPE("PsnNodeAttrsRunEnd::PutBackWhereNotDuplicated");
    std::vector<PsnNodeAttrsChange> Changes;
    Changes.swap(m_Changes);
    for (const PsnNodeAttrsChange& Change : Changes) {
      if (PsnNodeAttrsDuplicated(Change)) continue;
      KDN_TRACE("not duplicated: '", Change.usFormerPartNumber, "' given back");
      HRESULT hr = Change.spIPsnNode->SetCatiaPartNumber(Change.usFormerPartNumber, FALSE);
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      hr = Change.spIPsnNode->SetDialogXmlString(Change.usFormerDialogXml);
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      for (const char* pcAttr : {"createdFromId", "includePart", "includeDrawing"}) {
        hr = Change.spIPsnNode->RemoveSyncInfoAttribute(pcAttr);
        if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      }
      // The rename alone had modified it: with the number back it is as it
      // was.
      CATDocument* pDocument = PsnNodeAttrsDocument(Change.spIPsnNode);
      if (Change.bFormerlyClean && pDocument) KDNDocUtil::SetDirty(FALSE, pDocument);
    }
  }
};
}  // namespace

KDNPsnNodeAttrsDialog::KDNPsnNodeAttrsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : KDNAttrsDialog("KDNPsnNodeAttrsDialog", spIPdmUpdCtx, s_PsnNodeAttrsDialogStyle), m_CurrentIndex(0) {}

KDNPsnNodeAttrsDialog::~KDNPsnNodeAttrsDialog() { m_spIPsnNodeOnRoot = NULL_var; }

CATString KDNPsnNodeAttrsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNPsnNodeAttrsDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNPsnNodeAttrsDialog::SetPsnNodeData(const CATListValKDNDupStrucCadFileInfo& DupStrucCadFileInfoList,
                                              int iCurrentIndex, CATListValCATUnicodeString NewCatiaPartNumbers,
                                              const KDNIPsnNode_var& spIPsnNodeOnRoot,
                                              const CATListValCATUnicodeString& DialogXmlStrings) {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::SetPsnNodeData");
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  KDN_CHECK_ASSERT(DupStrucCadFileInfoList.Size() > 0);
  m_DupStrucCadFileInfoList.RemoveAll();
  for (int i = 1; i <= DupStrucCadFileInfoList.Size(); i++) m_DupStrucCadFileInfoList.Append(DupStrucCadFileInfoList[i]);
  m_CurrentIndex = iCurrentIndex;
  m_NewCatiaPartNumbers = NewCatiaPartNumbers;
  m_DialogXmlStrings = DialogXmlStrings;
  m_spIPsnNodeOnRoot = spIPsnNodeOnRoot;
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeAttrsDialog::Build() {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::Build");
  KDNIPdmNode_var spIPdmNode;
  CATUnicodeString usLabel;
  HRESULT hr = E_FAIL;
  CATTry { hr = BuildWindow(&spIPdmNode, &usLabel); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  // What the build set for the server's dialog information goes on every
  // way out.
  if (!!spIPdmNode) {
    for (const char* pcAttr : {s_IncludePartCtrlAttr, s_PartValueFixedCtrlAttr}) {
      const HRESULT hrReset = spIPdmNode->SetStringAttributeValue(pcAttr, "-");
      if (FAILED(hrReset)) KDNErrorUtil::ForgetError(hrReset);
    }
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    const HRESULT hrReset = spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(NULL_var, NULL_var, FALSE, FALSE);
    if (FAILED(hrReset)) KDNErrorUtil::ForgetError(hrReset);
  }
  if (hr == S_FALSE) {
    KDN_TRACE("'", usLabel, "' does not have a corresponding PDM node, ending process.");
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    RequestDelayedDestruction();
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return hr;
  }
  KDN_RETURN_OK;
}

// S_FALSE: the entry's CATIA file has no PDM object.
HRESULT KDNPsnNodeAttrsDialog::BuildWindow(KDNIPdmNode_var* pspIPdmNode, CATUnicodeString* pusLabel) {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::BuildWindow");
  KDN_CHECK_ASSERT(m_DupStrucCadFileInfoList.Size() >= m_CurrentIndex);
  // A window whose data were never set has no entry to edit.
  KDN_CHECK_ASSERT(m_CurrentIndex >= 1);
  KDNDupStrucCadFileInfo& Entry = m_DupStrucCadFileInfoList[m_CurrentIndex];
  const CATIProduct_var spIProduct = Entry.GetPsnNode();
  const CATIEditor_var spIEditorOnCurrentDrwDoc = Entry.GetDrwDoc();

  CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUI", "NewValues", nullptr, 0, "NewValues");
  if (!!spIProduct) {
    CATIProduct_var spIProductOnReference;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, TRUE, FALSE, FALSE),
                 "KDNPsnTreeUtil::GetReferencePsnNode");
    *pusLabel = KDNTraceUtil::GetNodeString(spIProductOnReference);
  } else {
    KDN_CHECK_VAR(spIEditorOnCurrentDrwDoc);
    CATDocument* pDrwDoc = NULL;
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(spIEditorOnCurrentDrwDoc, &pDrwDoc), "KDNDocUtil::GetDocumentPtr");
    KDN_CHECK_ASSERT(pDrwDoc != NULL);
    KDN_CHECK_HR(KDNFileUtil::GetFileName(pDrwDoc, pusLabel, NULL), "KDNFileUtil::GetFileName");
  }
  if (*pusLabel != "") usTitle += " ( " + *pusLabel + " )";
  SetTitle(usTitle);

  KDNIPdmNode_var spIPdmNode;
  if (!!spIProduct) {
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
  } else {
    const HRESULT hr = g_KDNLoadManager.GetFileFromEditorItf(KDNIPdmUpdCtx_var(), spIEditorOnCurrentDrwDoc, &spIPdmNode);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetFileFromEditorItf");
      KDNErrorUtil::ForgetError(hr);
      spIPdmNode = NULL_var;
    }
  }
  if (!spIPdmNode) return S_FALSE;
  *pspIPdmNode = spIPdmNode;

  KDNSchemaNode* pSchemaNode = NULL;
  KDN_CHECK_HR(spIPdmNode->GetSchemaNodePtr(&pSchemaNode), "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  KDNSchemaForm* pSchemaForm = NULL;
  KDN_CHECK_HR(pSchemaNode->GetFormPtr(usFORMNAME_REGISTER, &pSchemaForm), "pSchemaNode->GetFormPtr");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
  for (const auto& Ctrl : {std::make_pair(s_IncludePartCtrlAttr, PsnNodeAttrsBool(Entry.IncludePart())),
                           std::make_pair(s_PartValueFixedCtrlAttr, CATUnicodeString("true"))}) {
    const HRESULT hr = spINodeAttributesOnPdmNode->AddStringAttributeValue(Ctrl.first, Ctrl.second);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spINodeAttributesOnPdmNode->AddStringAttributeValue");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  HRESULT hr = spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(NULL_var, spIPdmNode, FALSE, FALSE);
  const bool bSourceSet = SUCCEEDED(hr);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetPdmUpdateContextIntf()->SetSourcePdmNodesForDuplicate");
    KDNErrorUtil::ForgetError(hr);
  }

  m_usInternalClassName = pSchemaForm->GetContext();
  KDNSchemaForm *pForm = NULL, *pForm2 = NULL;
  unsigned char bRetrievedFromServer = FALSE;
  KDNINodeAttributes_var spDlgAttrVals, spCtrlAttrVals, spDlgAttrVals2, spCtrlAttrVals2;
  if (bSourceSet && m_usInternalClassName != "") {
    // The update context's own dialog-information context decides: the
    // source file set above makes it "Duplicate" unless the context holds
    // another one. This window stores no context of its own.
    KDNUpdateDialogFormsRequest Request;
    Request.usPrimaryClass = m_usInternalClassName;
    Request.usPrimaryFormName = usFORMNAME_REGISTER;
    Request.pPrimaryFormAttrListCont = m_pFormAttrListCont;
    Request.bReturnRetrieveFailure = true;
    KDNUpdateDialogForms Forms;
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetUpdateDialogForms(spIPdmUpdCtx, Request, &Forms),
                 "KDNUserInterfaceUtil::GetUpdateDialogForms");
    pForm = Forms.pPrimarySchemaForm;
    bRetrievedFromServer = Forms.bRetrievedFromServer ? TRUE : FALSE;
    if (bRetrievedFromServer) {
      spDlgAttrVals = Forms.spPrimaryDlgAttrValues;
      spCtrlAttrVals = Forms.spPrimaryCtrlAttrValues;
      spDlgAttrVals2 = Forms.spSecondaryDlgAttrValues;
      spCtrlAttrVals2 = Forms.spSecondaryCtrlAttrValues;
      pForm2 = Forms.pSecondarySchemaForm;
      // Forms built from the server's answer belong to this window.
      if (KDNSchemaForm* pServerForm = Forms.PrimaryServerForm.release()) TakeOverServerSchemaForm(pServerForm);
      if (KDNSchemaForm* pServerForm = Forms.SecondaryServerForm.release()) TakeOverServerSchemaForm(pServerForm);
    }
  }
  KDN_CHECK_HR(KDNAttrsDialog::Build(m_usInternalClassName, CATUnicodeString(), usFORMNAME_REGISTER, pForm,
                                     spDlgAttrVals, TRUE, pForm2, spDlgAttrVals2),
               "KDNAttrsDialog::Build");
  if (!bRetrievedFromServer)
    KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributesOnPdmNode, m_pFormAttrListCont, FALSE, CATUnicodeString()),
                 "FillDialogWithPdmNodeValues");
  if (!!spCtrlAttrVals) {
    hr = SetCtrlAttrValuesFromServer(spCtrlAttrVals);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "SetCtrlAttrValuesFromServer");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  Entry.SetPdmNode(spIPdmNode);
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeAttrsDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                             const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                             unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::PerformAction");
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  KDN_CHECK_ASSERT(m_DupStrucCadFileInfoList.Size() >= m_CurrentIndex);
  // A window whose data were never set has no entry to edit.
  KDN_CHECK_ASSERT(m_CurrentIndex >= 1);
  unsigned char bRefused = FALSE;
  HRESULT hr = RunShowingFailure([&]() { return RecordEntry(AttrNamesList, AttrValuesList, &bRefused); });
  if (FAILED(hr) || bRefused) {
    // Shown already: the window stays for a correction.
    KDNErrorUtil::ForgetError(hr);
    KDN_CHECK_ASSERT(pbKeepDialog != NULL);
    *pbKeepDialog = TRUE;
    KDN_RETURN_OK;
  }

  if (m_CurrentIndex < m_DupStrucCadFileInfoList.Size()) {
    KDNPsnNodeAttrsDialog* pNextPsnNodeAttrsDialog = new (std::nothrow) KDNPsnNodeAttrsDialog(GetPdmUpdateContextIntf());
    KDN_CHECK_ASSERT(pNextPsnNodeAttrsDialog != NULL);
    hr = pNextPsnNodeAttrsDialog->SetPsnNodeData(m_DupStrucCadFileInfoList, m_CurrentIndex + 1, m_NewCatiaPartNumbers,
                                                 m_spIPsnNodeOnRoot, m_DialogXmlStrings);
    if (SUCCEEDED(hr)) hr = pNextPsnNodeAttrsDialog->Build();
    if (FAILED(hr)) {
      if (!pNextPsnNodeAttrsDialog->IsBeingDestroyed()) pNextPsnNodeAttrsDialog->RequestDelayedDestruction();
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
      KDN_CHECK_HR(hr, "pNextPsnNodeAttrsDialog->Build");
    }
    pNextPsnNodeAttrsDialog->SetVisibility(CATDlgShow);
    KDN_RETURN_OK;
  }
  return PdmUpdate();
}

HRESULT KDNPsnNodeAttrsDialog::RecordEntry(const CATListValCATUnicodeString& AttrNamesList,
                                           const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                           unsigned char* pbRefused) {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::RecordEntry");
  KDNDupStrucCadFileInfo& Entry = m_DupStrucCadFileInfoList[m_CurrentIndex];
  const KDNIPdmNode_var spIPdmNode = Entry.GetPdmNode();
  KDN_CHECK_VAR(spIPdmNode);
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue();
  CATUnicodeString usExistingPartNumber;
  KDN_CHECK_HR(spIPdmNode->GetStringAttributeValue(usPartNumberAttr, &usExistingPartNumber),
               "spIPdmNode->GetStringAttributeValue");
  KDN_CHECK_ASSERT(usExistingPartNumber != "");
  CATUnicodeString usNewPartNumber;
  for (int i = 1; i <= AttrNamesList.Size(); i++) {
    if (AttrNamesList[i] != usPartNumberAttr || !AttrValuesList[i]) continue;
    KDN_CHECK_HR(AttrValuesList[i]->GetAttributeValue(&usNewPartNumber), "AttrValuesList[i]->GetAttributeValue");
  }
  if (usNewPartNumber == "") {
    CATUnicodeString usDisplayName;
    KDNSchemaAttribute* pSchemaAttribute = NULL;
    if (SUCCEEDED(KDNSchemaUtil::GetAttributePtr(usPartNumberAttr, &pSchemaAttribute)) && pSchemaAttribute)
      usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(pSchemaAttribute->GetDisplayName(), TRUE);
    else
      CATError::CATCleanLastError();
    PromptCaughtDialogError(KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation(usDisplayName));
    *pbRefused = TRUE;
    KDN_RETURN_OK;
  }
  // One new number per product: two entries of one number would be one
  // part in the session.
  for (int i = 1; i <= m_NewCatiaPartNumbers.Size() && i < m_CurrentIndex; i++) {
    if (m_NewCatiaPartNumbers[i] != usNewPartNumber) continue;
    PromptCaughtDialogError(KDNMessageUtil::PartNumberGivenTwiceInDuplication(usNewPartNumber));
    *pbRefused = TRUE;
    KDN_RETURN_OK;
  }

  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATUnicodeString usDialogXml;
  KDN_CHECK_HR(m_pFormAttrListCont->ToXml(&usDialogXml, CATUnicodeString(), CATUnicodeString(), FALSE,
                                          CATUnicodeString(), NULL),
               "m_pFormAttrListCont->ToXml");
  if (!Entry.GetPsnNode()) {
    KDN_CHECK_VAR(Entry.GetDrwDoc());
    Entry.SetDrwCreDialogXmlString(usDialogXml);
  }
  // This entry's place, also after an OK that failed later: a second OK
  // replaces what the first recorded.
  while (m_NewCatiaPartNumbers.Size() >= m_CurrentIndex) m_NewCatiaPartNumbers.RemovePosition(m_NewCatiaPartNumbers.Size());
  while (m_DialogXmlStrings.Size() >= m_CurrentIndex) m_DialogXmlStrings.RemovePosition(m_DialogXmlStrings.Size());
  while (m_DialogXmlStrings.Size() < m_CurrentIndex - 1) m_DialogXmlStrings.Append("");
  m_NewCatiaPartNumbers.Append(usNewPartNumber);
  m_DialogXmlStrings.Append(usDialogXml);
  KDN_CHECK_ASSERT(m_NewCatiaPartNumbers.Size() == m_CurrentIndex);
  KDN_TRACE("entry ", m_CurrentIndex, ": '", usExistingPartNumber, "' -> '", usNewPartNumber, "'");
  KDN_RETURN_OK;
}

HRESULT KDNPsnNodeAttrsDialog::PdmUpdate() {
  KDN_DEBUG_SCOPE("KDNPsnNodeAttrsDialog::PdmUpdate");
  KDN_CHECK_ASSERT(m_NewCatiaPartNumbers.Size() == m_DupStrucCadFileInfoList.Size());
  CATListValKDNDupStrucCadFileInfo RelatedDrawings;
  for (int i = 1; i <= m_DupStrucCadFileInfoList.Size(); i++)
    if (!m_DupStrucCadFileInfoList[i].GetPsnNode()) {
      KDN_CHECK_VAR(m_DupStrucCadFileInfoList[i].GetDrwDoc());
      RelatedDrawings.Append(m_DupStrucCadFileInfoList[i]);
    }
  CATIProduct_var spIProductOnRoot(m_spIPsnNodeOnRoot);
  KDN_CHECK_VAR(spIProductOnRoot);
  CATIProduct_var spIProductOnRootRef;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnRoot, &spIProductOnRootRef, TRUE, FALSE, FALSE),
               "KDNPsnTreeUtil::GetReferencePsnNode");

  // The run updates what stands in front: the drawings of the duplication
  // were opened in front of the structure, so the structure's window comes
  // back first (else the run would take a drawing for what it updates).
  {
    CATIProduct_var spIProductOnTop = spIProductOnRoot;
    for (KDNIPsnNode_var spIPsnNodeOnTop(spIProductOnTop); !!spIPsnNodeOnTop;) {
      CATIProduct_var spIProductOnFather;
      if (FAILED(spIPsnNodeOnTop->GetFatherProduct(&spIProductOnFather, FALSE, FALSE)) || !spIProductOnFather) break;
      spIProductOnTop = spIProductOnFather;
      spIPsnNodeOnTop = spIProductOnFather;
    }
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE_FORGET(KDNDocUtil::SetAsCurrentWindow(spIProductOnTop), "KDNDocUtil::SetAsCurrentWindow");
  }

  // The run is made ready before anything of the products changes.
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, NULL, spIProductOnRootRef, TRUE, TRUE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  KDN_CHECK_HR(spIUpdatePdmMgr->SetContextInformation(TRUE), "spIUpdatePdmMgr->SetContextInformation");
  KDN_CHECK_HR(spIUpdatePdmMgr->SetRelatedDrawingsForDuplicateStructure(RelatedDrawings),
               "spIUpdatePdmMgr->SetRelatedDrawingsForDuplicateStructure");

  // The products are put back where the run made no copy of them: at the
  // run's end, which the run tells, or at once when it cannot start.
  std::unique_ptr<PsnNodeAttrsRunEnd> pRunEnd(new PsnNodeAttrsRunEnd);
  PsnNodeAttrsRunEnd* const pPutBack = pRunEnd.get();
  spIUpdatePdmMgr->SetRunEndHandler(pRunEnd.release());
  HRESULT hr = S_OK;
  for (int i = 1; i <= m_DupStrucCadFileInfoList.Size() && SUCCEEDED(hr); i++) {
    const KDNDupStrucCadFileInfo& Entry = m_DupStrucCadFileInfoList[i];
    if (!Entry.GetPsnNode()) continue;
    // The reference is renamed: a reference that cannot be had ends the
    // run before it starts.
    CATIProduct_var spIProductOnReference;
    hr = KDNPsnTreeUtil::GetReferencePsnNode(Entry.GetPsnNode(), &spIProductOnReference, TRUE, FALSE, FALSE);
    if (FAILED(hr)) break;
    KDNIPsnNode_var spIPsnNode(!!spIProductOnReference ? spIProductOnReference : Entry.GetPsnNode());
    if (!spIPsnNode) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPsnNodeOnCurrentRefNode", __FILE__, __LINE__);
      break;
    }
    PsnNodeAttrsChange Change;
    Change.spIProductOnInstance = Entry.GetPsnNode();
    Change.spIPsnNode = spIPsnNode;
    if (!!Entry.GetPdmNode()) Change.usSourcePdmKey = Entry.GetPdmNode()->GetPdmKey();
    hr = spIPsnNode->GetCatiaPartNumber(&Change.usFormerPartNumber, FALSE);
    if (SUCCEEDED(hr)) hr = spIPsnNode->GetDialogXmlString(&Change.usFormerDialogXml);
    if (FAILED(hr)) break;
    const CATDocument* pDocument = PsnNodeAttrsDocument(spIPsnNode);
    Change.bFormerlyClean = pDocument && !pDocument->IsDirty();
    pPutBack->m_Changes.push_back(Change);
    hr = spIPsnNode->SetDialogXmlString(i <= m_DialogXmlStrings.Size() ? m_DialogXmlStrings[i] : CATUnicodeString());
    if (SUCCEEDED(hr) && !!Entry.GetPdmNode())
      hr = spIPsnNode->SetSyncInfoAttribute("createdFromId", Entry.GetPdmNode()->GetPdmKey());
    if (SUCCEEDED(hr)) hr = spIPsnNode->SetSyncInfoAttribute("includePart", PsnNodeAttrsBool(Entry.IncludePart()));
    if (SUCCEEDED(hr))
      hr = spIPsnNode->SetSyncInfoAttribute("includeDrawing", PsnNodeAttrsBool(Entry.IncludeDrawing()));
    if (SUCCEEDED(hr)) {
      const HRESULT hrNumber = spIPsnNode->SetCatiaPartNumber(m_NewCatiaPartNumbers[i], FALSE);
      if (FAILED(hrNumber)) {
        KDN_CHECK_HR_TRACE(hrNumber, "spIPsnNode->SetCatiaPartNumber");
        KDNErrorUtil::ForgetError(hrNumber);
      }
    }
  }
  if (SUCCEEDED(hr)) hr = spIUpdatePdmMgr->Execute();
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    pPutBack->PutBackWhereNotDuplicated();
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hr, "spIUpdatePdmMgr->Execute");
  }
  KDN_RETURN_OK;
}
