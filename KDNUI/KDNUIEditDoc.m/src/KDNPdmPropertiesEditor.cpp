// The base of the property editors of tree nodes: the PDM properties main
// frame in the editor page.

#include "KDNPdmPropertiesEditor.h"

#include <string>

#include "CATDialog.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNSchemaNode.h"
#include "KDNVisUtil.h"

// Shows a PDM properties frame for the selected tree nodes inside an editor page, and passes the
// page's commit and cancel on to that frame. ExtractFromSelection must run first, since it fills
// m_ListOfRepNodes, from which BuildFrame takes its node. BuildEditor then stores the page and
// builds the frame, while SetPropertyValue drops the frame and builds another in the same page.
// The flag m_bUpdateItem decides between the update form and the plain properties, for the form
// lookup, the frame and the title alike.
KDNPdmPropertiesEditor::KDNPdmPropertiesEditor(const char* iEditorName, bool bUpdateItem)
    : m_pPdmPropertiesMainFrame(NULL), m_pEditorPage(NULL), m_pcEditorName(iEditorName), m_bUpdateItem(bUpdateItem) {}

KDNPdmPropertiesEditor::~KDNPdmPropertiesEditor() {
  m_pPdmPropertiesMainFrame = NULL;
  m_pEditorPage = NULL;
  m_ListOfRepNodes.RemoveAll();
}

void KDNPdmPropertiesEditor::ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                                                  const CATListValCATBaseUnknown_var* ipSelection) {
  const std::string Context = std::string(m_pcEditorName) + "::ExtractFromSelection";
  KDN_DEBUG_SCOPE(Context.c_str());
  // Both lists are emptied before the selection is looked at, so a null or empty selection also
  // clears what an earlier call had left.
  oExtract.RemoveAll();
  m_ListOfRepNodes.RemoveAll();
  if (!ipSelection || ipSelection->Size() == 0) return;
  CATTry {
    ExtractRepNodes(Context, oExtract, *ipSelection);
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // The handler owns the caught error: it releases it and clears the last error, so that later
    // code does not find a stale one.
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

// Appends to both lists together, so entry i of m_ListOfRepNodes belongs to entry i of oExtract.
// If the second of 3 selected elements leads to no tree node, both lists end with 2 entries.
void KDNPdmPropertiesEditor::ExtractRepNodes(const std::string& Context, CATListValCATBaseUnknown_var& oExtract,
                                             const CATListValCATBaseUnknown_var& Selection) {
  const CATListValCATBaseUnknown_var* ipSelection = &Selection;
  for (int i = 1; i <= ipSelection->Size(); i++) {
    const CATBaseUnknown_var& spBaseUnknownOnSelectedElement = (*ipSelection)[i];
    if (!spBaseUnknownOnSelectedElement) {
      KDN_TRACE_LINE(Context, " -> i:", i, ", spBaseUnknownOnSelectedElement == NULL_var");
      continue;
    }
    KDNIRepNode_var spIRepNode;
    const HRESULT hr = KDNVisUtil::GetNodeFromPathElement(spBaseUnknownOnSelectedElement, &spIRepNode);
    if (FAILED(hr) || !spIRepNode) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE(Context, " -> i:", i, ", KDNVisUtil::GetNodeFromPathElement !");
      continue;
    }
    m_ListOfRepNodes.Append(spIRepNode);
    oExtract.Append(spBaseUnknownOnSelectedElement);
  }
}

void KDNPdmPropertiesEditor::BuildEditor(CATDialog* iPage) {
  m_pEditorPage = iPage;
  KDN_CHECK_ASSERT_THROW(m_pEditorPage != NULL);
  BuildFrame("BuildEditor");
}

// Both arguments are ignored; the nodes come from the last extraction.
void KDNPdmPropertiesEditor::SetPropertyValue(CATListValCATBaseUnknown_var&, CATEditPropertiesMode) {
  if (m_pPdmPropertiesMainFrame) {
    // Destruction is only requested here and happens later, so the pointer is cleared at once to
    // keep the other methods off the old frame.
    m_pPdmPropertiesMainFrame->RequestDelayedDestruction();
    m_pPdmPropertiesMainFrame = NULL;
  }
  BuildFrame("SetPropertyValue");
}

// Each step that fails returns without a message to the user: the error is forgotten, and the page
// simply has no new frame.
void KDNPdmPropertiesEditor::BuildFrame(const char* iOperation) {
  const std::string Context = std::string(m_pcEditorName) + "::" + iOperation;
  KDN_DEBUG_SCOPE(Context.c_str());
  if (!m_pEditorPage || m_ListOfRepNodes.Size() == 0) return;
  // The frame is built for the first node alone, even when several are selected.
  KDNIRepNode_var spIRepNode(m_ListOfRepNodes[1]);
  if (!spIRepNode) return;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  if (FAILED(hr) || !spIPdmNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(Context, " -> GetPdmNode failed !");
    return;
  }
  KDNSchemaNode* pSchemaNode = NULL;
  hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  if (FAILED(hr) || !pSchemaNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(Context, " -> GetSchemaNodePtr failed !");
    return;
  }
  // Only whether the class has the form matters here (the lookup also
  // refuses while an asynchronous PDM request runs).
  KDNSchemaForm* pForm = NULL;
  // pForm itself is not used afterwards. A failure means that no frame is created at all.
  hr = pSchemaNode->GetFormPtr(m_bUpdateItem ? "UpdateItem" : "Properties", &pForm);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    m_pPdmPropertiesMainFrame = NULL;
    return;
  }
  m_pPdmPropertiesMainFrame = new KDNPdmPropertiesMainFrame(m_pEditorPage);
  hr = m_pPdmPropertiesMainFrame->Build(m_bUpdateItem ? TRUE : FALSE, spIRepNode, CATListValCATUnicodeString(),
                                        CATUnicodeString(), FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(Context, " -> m_pPdmPropertiesMainFrame->Build !");
    // The frame already exists under the page when Build fails, so it must be got rid of, not just
    // forgotten.
    m_pPdmPropertiesMainFrame->RequestDelayedDestruction();
    m_pPdmPropertiesMainFrame = NULL;
    return;
  }
  // With two or more nodes the frame is built but hidden. FrameIsShown is then false, and commit
  // and cancel do nothing, so the first node's values are not applied on behalf of the whole
  // selection.
  if (m_ListOfRepNodes.Size() > 1) m_pPdmPropertiesMainFrame->SetVisibility(CATDlgHide);
}

// Covers the missing frame as well as the hidden one, so callers may use the pointer after a true
// result.
bool KDNPdmPropertiesEditor::FrameIsShown() const {
  return m_pPdmPropertiesMainFrame && m_pPdmPropertiesMainFrame->GetVisibility() != CATDlgHide;
}

void KDNPdmPropertiesEditor::CommitModification(CATListValCATBaseUnknown_var&) {
  if (!FrameIsShown()) return;
  const HRESULT hr = m_pPdmPropertiesMainFrame->Apply();
  if (FAILED(hr)) ReportFailure(hr, "m_pPdmPropertiesMainFrame->Apply", __FILE__, __LINE__);
}

void KDNPdmPropertiesEditor::CancelModification(CATListValCATBaseUnknown_var&) {
  if (!FrameIsShown()) return;
  const HRESULT hr = m_pPdmPropertiesMainFrame->Cancel();
  if (FAILED(hr)) ReportFailure(hr, "m_pPdmPropertiesMainFrame->Cancel", __FILE__, __LINE__);
}

void KDNPdmPropertiesEditor::CloseWindowFromEditor() {}

void KDNPdmPropertiesEditor::SetEditorSize(int& oSize) { oSize = 1; }

// Takes over the caller's reference to pEditor. When the query succeeds it adds a reference, and
// the Release below drops the caller's: 1, 2, then 1 again. When it fails, the count goes from 1
// to 0 and the editor is gone, so null is returned.
CATBaseUnknown* KDNPdmPropertiesEditor::Answer(KDNPdmPropertiesEditor* pEditor,
                                               const CATUnicodeString& iInterfaceName) {
  CATMetaClass* pInterface = CATGetMetaClassByName(iInterfaceName.ConvertToStdString().c_str());
  void* pAnswer = NULL;
  const HRESULT hr = pInterface ? pEditor->QueryInterface(pInterface->GetClassId(), &pAnswer) : E_NOINTERFACE;
  // The answer's reference keeps the editor; without one it ends here.
  const bool bAnswered = SUCCEEDED(hr) && pAnswer;
  pEditor->Release();
  return bAnswered ? static_cast<CATIEditProperties*>(pEditor) : NULL;
}

CATUnicodeString KDNPdmPropertiesEditor::GetEditorTitle() {
  if (m_bUpdateItem)
    return CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.UpdateItemTitle", NULL, 0, "");
  return CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.PropertiesTitle", NULL, 0, "");
}
