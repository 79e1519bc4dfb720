// The PDM properties frame: building it for a tree node, a PDM object or a
// PDM relation, the schema form of its mode, and the owner's OK, Apply and
// Cancel.

#include "KDNPdmPropertiesFrame.h"

#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNPdmPropertiesFrame, Implementation, CATDlgFrame, CATNull);

namespace {

const char* const PdmPropertiesFrameReviseMode = "ReviseBeforeUpdate";

// A failure of the common build: a plain one (the class has no form of the
// mode) passed on as it is, any other under the call's expression.
HRESULT PassOnBuildFailure(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return hr;
  pError->Release();
  KDN_CHECK_HR(hr, "Build");
  return hr;
}


// The object- and relation-node builds: the common build for the node
// pointed to (none without a pointer), with no attribute names and no mode;
// the frame's own mode text is left as it is.
template <class Handle>
HRESULT BuildForNode(KDNPdmPropertiesFrame* pFrame, const unsigned char& iUpdateItem, Handle* ipNode,
                     CATIProduct_var* ipProduct, const int& iMissingNodeKind) {
  KDNIPdmNode_var spIPdmNode;
  if (ipNode) spIPdmNode = *ipNode;
  const HRESULT hr = pFrame->Build(iUpdateItem, ipNode ? &spIPdmNode : NULL, ipProduct, iMissingNodeKind,
                                   CATListValCATUnicodeString(), CATUnicodeString());
  return FAILED(hr) ? PassOnBuildFailure(hr) : S_OK;
}

}  // namespace

KDNPdmPropertiesFrame::KDNPdmPropertiesFrame(CATDialog* iParent)
    : CATDlgFrame(iParent, "KDNPdmPropertiesFrame", CATDlgGridLayout | CATDlgFraNoTitle),
      m_pMainFrame(NULL),
      m_pFormAttrListCont(NULL),
      m_bUpdateItem(false),
      m_bDone(false) {}

KDNPdmPropertiesFrame::~KDNPdmPropertiesFrame() {
  if (!!m_spIOwnRepNodeCont) {
    const HRESULT hr = m_spIOwnRepNodeCont->Cleanup();
    KDN_CHECK_HR_TRACE(hr, "m_spIOwnRepNodeCont->Cleanup");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    m_spIOwnRepNodeCont = NULL_var;
  }
  m_pMainFrame = NULL;
  m_pFormAttrListCont = NULL;
}

CATString KDNPdmPropertiesFrame::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNPdmPropertiesFrame";
  return iLevel == 1 ? "CATDialog" : "";
}

HRESULT KDNPdmPropertiesFrame::Build(const unsigned char& iUpdateItem, const KDNIRepNode_var& iRepNode,
                                     const CATListValCATUnicodeString& iEditableAttrNames,
                                     const CATUnicodeString& iMode) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::Build");
  m_usMode = iMode;
  KDNIPdmNode_var spIPdmNode;
  CATIProduct_var spIProduct;
  if (!!iRepNode) {
    m_spIRepNode = iRepNode;
    KDN_CHECK_VAR(m_spIRepNode);
    HRESULT hr = m_spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDNILinkToPsn_var spILinkToPsn(m_spIRepNode);
    KDN_CHECK_VAR(spILinkToPsn);
    CATBoolean bExists = FALSE;
    hr = spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProduct);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  }
  const HRESULT hr = Build(iUpdateItem, &spIPdmNode, &spIProduct, 0, iEditableAttrNames, iMode);
  if (FAILED(hr)) return PassOnBuildFailure(hr);
  KDN_RETURN_OK;
}

HRESULT KDNPdmPropertiesFrame::Build(const unsigned char& iUpdateItem, KDNIPdmObjNode_var* ipPdmObjNode,
                                     CATIProduct_var* ipProduct, const int& iMissingNodeKind) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::Build");
  return BuildForNode(this, iUpdateItem, ipPdmObjNode, ipProduct, iMissingNodeKind);
}

HRESULT KDNPdmPropertiesFrame::Build(const unsigned char& iUpdateItem, KDNIPdmRelNode_var* ipPdmRelNode,
                                     CATIProduct_var* ipProduct, const int& iMissingNodeKind) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::Build");
  return BuildForNode(this, iUpdateItem, ipPdmRelNode, ipProduct, iMissingNodeKind);
}

HRESULT KDNPdmPropertiesFrame::Build(const unsigned char& iUpdateItem, KDNIPdmNode_var* ipPdmNode,
                                     CATIProduct_var* ipProduct, const int& iMissingNodeKind,
                                     const CATListValCATUnicodeString& iEditableAttrNames,
                                     const CATUnicodeString& iMode) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::Build");
  m_bUpdateItem = iUpdateItem != 0;
  if (ipPdmNode) m_spIPdmNode = *ipPdmNode;
  if (ipProduct) m_spIProduct = *ipProduct;

  if (!m_spIPdmNode) {
    m_pMainFrame = new CATDlgFrame(this, "NoPdmObject", CATDlgFraNoTitle);
    KDN_CHECK_ASSERT(m_pMainFrame != NULL);
    m_pMainFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    CATUnicodeString usTitle;
    switch (iMissingNodeKind) {
      case 0:
        usTitle = CATMsgCatalog::BuildMessage("KDNPdmPropertiesFrame", "KDNPdmPropertiesFrame.NoPdmObject", NULL, 0, "");
        break;
      case 1:
        usTitle = CATMsgCatalog::BuildMessage("KDNPdmPropertiesFrame", "KDNPdmPropertiesFrame.NoPartRel", NULL, 0, "");
        break;
      case 2:
        usTitle = CATMsgCatalog::BuildMessage("KDNPdmPropertiesFrame", "KDNPdmPropertiesFrame.NoPartObj", NULL, 0, "");
        break;
      case 3:
        usTitle = CATMsgCatalog::BuildMessage("KDNPdmPropertiesFrame", "KDNPdmPropertiesFrame.NoFileObj", NULL, 0, "");
        break;
      default: KDN_CHECK_ASSERT(FALSE);
    }
    m_pMainFrame->SetTitle(usTitle);
    CATDlgLabel* pLabel = new CATDlgLabel(m_pMainFrame, "dummy", CATDlgFraNoTitle);
    KDN_CHECK_ASSERT(pLabel != NULL);
    pLabel->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    pLabel->SetVisibility(CATDlgHide);
    KDN_RETURN_OK;
  }

  if (!m_spIRepNode) {
    CATListValCATBaseUnknown_var RepNodes;
    HRESULT hr = m_spIPdmNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var());
    KDN_CHECK_HR_TRACE(hr, "m_spIPdmNode->GetRepNodes");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    if (RepNodes.Size() == 0 && !!KDNIPdmObjNode_var(m_spIPdmNode)) {
      CATListValCATBaseUnknown_var PdmNodes, NewRepNodes;
      PdmNodes.Append(m_spIPdmNode);
      hr = KDNRepTreeUtil::CreateRepNodes(PdmNodes, &NewRepNodes);
      KDN_CHECK_HR(hr, "KDNRepTreeUtil::CreateRepNodes");
      if (NewRepNodes.Size() > 0) {
        m_spIRepNode = NewRepNodes[1];
        KDN_CHECK_VAR(m_spIRepNode);
        hr = m_spIRepNode->GetRepNodeContainer(&m_spIOwnRepNodeCont);
        KDN_CHECK_HR(hr, "m_spIRepNode->GetRepNodeContainer");
      }
    } else if (RepNodes.Size() > 0) {
      m_spIRepNode = RepNodes[1];
    }
  }

  CATUnicodeString usNlsClassName;
  HRESULT hr = KDNSchemaUtil::GetNlsClassName(m_spIPdmNode, &usNlsClassName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetNlsClassName");
  m_pMainFrame = new CATDlgFrame(this, usNlsClassName.ConvertToChar(), CATDlgFraNoTitle);
  KDN_CHECK_ASSERT(m_pMainFrame!= NULL);
  m_pMainFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);

  hr = CreatePropertyList(m_spIPdmNode, iEditableAttrNames, iMode);
  // The list's own error when it set one, an internal failure otherwise.
  KDN_CHECK_HR(hr, "???");

  // A hidden editor keeps the focus off the form's first field.
  CATDlgEditor* pFocusEditor = new CATDlgEditor(this, "", CATDlgFraNoTitle);
  pFocusEditor->SetGridConstraints(1, 0, 1, 1, CATGRID_LEFT);
  pFocusEditor->SetVisibility(CATDlgHide);

  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // The product's CATIA properties changed since the load take their current
  // CATIA values in the form, so that the user sees and sends them.
  if (!!m_spIProduct) {
    hr = KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog(m_spIProduct, m_spIPdmNode, m_pFormAttrListCont);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::WriteChangedCatPropValsToUpdDialog");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmPropertiesFrame::CreatePropertyList(const KDNIPdmNode_var& iPdmNode,
                                                  const CATListValCATUnicodeString& iEditableAttrNames,
                                                  const CATUnicodeString& iMode) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::CreatePropertyList");
  KDNIPdmNode_var spIPdmNode(iPdmNode);
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(m_pMainFrame!= NULL);

  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);

  const char* pcFormName = m_bUpdateItem ? "UpdateItem" : "Properties";
  KDNSchemaForm* pSchemaForm = NULL;
  hr = pSchemaNode->GetFormPtr(pcFormName, &pSchemaForm);
  if (FAILED(hr) || !pSchemaForm) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usPdmClass;
    hr = spIPdmNode->GetPdmClass(&usPdmClass);
    KDN_CHECK_HR(hr, "spIPdmNode->GetPdmClass");
    KDN_TRACE("form '", pcFormName, "' not found for class '", usPdmClass, "'");
    // The site's schema lacks the form: the user reads which one.
    CATError* pMissing = KDNMessageUtil::SchemaFormMissing(usPdmClass, pcFormName);
    if (!pMissing) KDN_RETURN_FAIL;
    KDN_RETURN_ERROR(pMissing);
  }

  m_pFormAttrListCont =
      new KDNFormAttrListCont(m_pMainFrame, pSchemaForm, spIPdmNode, NULL, FALSE, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  m_pFormAttrListCont->Build(NULL_var, iEditableAttrNames, FALSE, NULL_var, FALSE, FALSE);
  m_pFormAttrListCont->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);

  CATListPtrKDNDialogElementContainer Fields;
  hr = m_pFormAttrListCont->GetListOfDialogElements(&Fields);
  KDN_CHECK_HR(hr, "m_pFormAttrListCont->GetListOfDialogElements");
  for (int i = 1; i <= Fields.Size(); i++) {
    KDNDialogElementContainer* pDialogElementContainer = Fields[i];
    KDN_CHECK_ASSERT(pDialogElementContainer != NULL);
    hr = KDNUserInterfaceUtil::GetAttributeValueFromPdmNode(pDialogElementContainer, spIPdmNode, TRUE);
    if (FAILED(hr)) {
      KDN_TRACE("no value from the node for '", pDialogElementContainer->GetName(), "'");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  hr = m_pFormAttrListCont->SetDialogAttributeValues(Fields);
  KDN_CHECK_HR(hr, "m_pFormAttrListCont->SetDialogAttributeValues");
  hr = m_pFormAttrListCont->SaveOriginalDialogValues(Fields);
  KDN_CHECK_HR(hr, "m_pFormAttrListCont->SaveOriginalDialogValues");

  if (iMode != PdmPropertiesFrameReviseMode) KDN_RETURN_OK;

  // Revise before update: the revision field proposes the revision after
  // the current one. The saved originals keep the old revision, so that the
  // update sees the field as changed.
  CATUnicodeString usRevisionAttr;
  if (FAILED(hr = KDNPdmSessionUtil::GetRevisionAttribute(&usRevisionAttr))) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString DialogAttrNames, DialogAttrValues;
  if (FAILED(hr = m_pFormAttrListCont->GetDialogAttributeValues(&DialogAttrNames, &DialogAttrValues))) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(DialogAttrNames.Size() == DialogAttrValues.Size());
  const int iPos = DialogAttrNames.Locate(usRevisionAttr);
  if (iPos <= 0) KDN_RETURN_OK;
  CATListPtrKDNDialogElementContainer RevFields;
  if (FAILED(hr = m_pFormAttrListCont->GetListOfDialogElements(&RevFields))) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (iPos > RevFields.Size()) KDN_RETURN_OK;
  KDNDialogElementContainer* pRevDlgElemCont = RevFields[iPos];
  KDN_CHECK_ASSERT(pRevDlgElemCont != NULL);
  if (!pRevDlgElemCont->IsSingleValue()) KDN_RETURN_OK;
  CATDialog* pDialog = pRevDlgElemCont->GetDialogElement();
  KDN_CHECK_ASSERT(pDialog != NULL);
  if (pDialog->HasStyle(CATDlgEdtReadOnly)) {
    KDN_TRACE("the revision attribute '", usRevisionAttr, "' is read-only");
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString PartRevisions;
  if (FAILED(hr = KDNPdmSessionUtil::GetPartRevisions(&PartRevisions))) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  const int p = PartRevisions.Locate(DialogAttrValues[iPos]);
  if (p > 0 && p + 1 < PartRevisions.Size()) {
    hr = pRevDlgElemCont->SetWidgetValueString(PartRevisions[p + 1]);
    KDN_CHECK_HR_TRACE(hr, "pRevDlgElemCont->SetWidgetValueString");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("revision '", DialogAttrValues[iPos], "' -> '", PartRevisions[p + 1], "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmPropertiesFrame::OK(const unsigned char& iRefreshQueryList, unsigned char* opValuesAccepted,
                                  const unsigned char& iKeepFrame) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::OK");
  RunUpdate(TRUE, iRefreshQueryList, opValuesAccepted, iKeepFrame);
  KDN_RETURN_OK;
}

HRESULT KDNPdmPropertiesFrame::Apply() {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::Apply");
  // Apply never ends the frame: the user goes on in it.
  RunUpdate(FALSE, FALSE, NULL, TRUE);
  KDN_RETURN_OK;
}

void KDNPdmPropertiesFrame::RunUpdate(const unsigned char& iOkPressed, const unsigned char& iRefreshQueryList,
                                      unsigned char* opValuesAccepted, const unsigned char& iKeepFrame) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::RunUpdate");
  if (!m_bUpdateItem) return;
  // The commands the update runs add to one information list.
  KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(FALSE);
  const HRESULT hr = PerformUpdateItem(iOkPressed, iRefreshQueryList, opValuesAccepted, iKeepFrame);
  KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(TRUE);
  if (SUCCEEDED(hr)) return;
  // A failure without an error object was shown where it arose; any other
  // reaches the user here.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return;
  if (!pError->IsAKindOf("KDNInformation") && !pError->IsAKindOf("KDNWarning"))
    KDN_TRACE("PerformUpdateItem: ", pError->GetNLSMessage());
  PromptCaughtDialogError(pError);
}

HRESULT KDNPdmPropertiesFrame::Cancel() { KDN_RETURN_OK; }
