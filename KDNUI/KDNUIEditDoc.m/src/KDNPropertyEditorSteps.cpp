// The steps the two property editors of tree nodes take alike: the tree
// nodes behind the selection and the PDM properties main frame in the page.

#include "KDNPropertyEditorSteps.h"

#include "CATDialog.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNSchemaNode.h"
#include "KDNVisUtil.h"

namespace {

// Turns a selection into tree nodes and builds the properties frame for them, on behalf of editors
// that keep the state themselves. The lists, the page and the frame pointer come in as arguments,
// so the functions hold nothing between calls. The nodes collected by KDNPropertyEditorExtract are
// what KDNPropertyEditorBuildFrame later reads, and a hidden or missing frame makes
// KDNPropertyEditorFrameIsShown false. Elements that lead to no tree node are skipped without
// disturbing the pairing of the two output lists.
void KDNPropertyEditorExtractRepNodes(const char* pcContext, CATListValCATBaseUnknown_var& oExtract,
                                      CATListValCATBaseUnknown_var& ListOfRepNodes,
                                      const CATListValCATBaseUnknown_var& Selection) {
  for (int i = 1; i <= Selection.Size(); i++) {
    const CATBaseUnknown_var& spBaseUnknownOnSelectedElement = Selection[i];
    if (!spBaseUnknownOnSelectedElement) {
      KDN_TRACE_LINE(pcContext, " -> i:", i, ", spBaseUnknownOnSelectedElement == NULL_var");
      continue;
    }
    KDNIRepNode_var spIRepNode;
    const HRESULT hr = KDNVisUtil::GetNodeFromPathElement(spBaseUnknownOnSelectedElement, &spIRepNode);
    if (FAILED(hr) || !spIRepNode) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE(pcContext, " -> i:", i, ", KDNVisUtil::GetNodeFromPathElement !");
      continue;
    }
    ListOfRepNodes.Append(spIRepNode);
    oExtract.Append(spBaseUnknownOnSelectedElement);
  }
}

}  // namespace

void KDNPropertyEditorExtract(const char* pcContext, CATListValCATBaseUnknown_var& oExtract,
                              CATListValCATBaseUnknown_var& ListOfRepNodes,
                              const CATListValCATBaseUnknown_var* ipSelection) {
  KDN_DEBUG_SCOPE(pcContext);
  // Clearing comes before the early return, so that no nodes of a former selection survive an
  // empty one.
  oExtract.RemoveAll();
  ListOfRepNodes.RemoveAll();
  if (!ipSelection || ipSelection->Size() == 0) return;
  CATTry {
    KDNPropertyEditorExtractRepNodes(pcContext, oExtract, ListOfRepNodes, *ipSelection);
  }
  // An error thrown midway is shown and ends here. The pairs appended before it stay in both
  // lists.
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

// The frame pointer is passed by reference, so the caller's member is changed directly. The early
// returns before the form lookup leave it as it was, which is why a caller that rebuilds must
// clear it first.
void KDNPropertyEditorBuildFrame(const char* pcContext, bool bUpdateItem, CATDialog* pEditorPage,
                                 const CATListValCATBaseUnknown_var& ListOfRepNodes,
                                 KDNPdmPropertiesMainFrame*& rpPdmPropertiesMainFrame) {
  KDN_DEBUG_SCOPE(pcContext);
  if (!pEditorPage || ListOfRepNodes.Size() == 0) return;
  KDNIRepNode_var spIRepNode(ListOfRepNodes[1]);
  if (!spIRepNode) return;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  // Success with a null node is treated like a failure, but only a real failure code has an error
  // to forget.
  if (FAILED(hr) || !spIPdmNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(pcContext, " -> GetPdmNode failed !");
    return;
  }
  KDNSchemaNode* pSchemaNode = NULL;
  hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  if (FAILED(hr) || !pSchemaNode) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(pcContext, " -> GetSchemaNodePtr failed !");
    return;
  }
  // Only whether the class has the form matters here (the lookup also
  // refuses while an asynchronous PDM request runs).
  KDNSchemaForm* pForm = NULL;
  // bUpdateItem picks the form name here and is handed to Build below; the two must agree, or the
  // form tested would not be the one shown.
  hr = pSchemaNode->GetFormPtr(bUpdateItem ? "UpdateItem" : "Properties", &pForm);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    rpPdmPropertiesMainFrame = NULL;
    return;
  }
  rpPdmPropertiesMainFrame = new KDNPdmPropertiesMainFrame(pEditorPage);
  hr = rpPdmPropertiesMainFrame->Build(bUpdateItem ? TRUE : FALSE, spIRepNode, CATListValCATUnicodeString(),
                                       CATUnicodeString(), FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(pcContext, " -> m_pPdmPropertiesMainFrame->Build !");
    // The caller must not keep a frame whose Build failed: its destruction is requested and the
    // pointer cleared, so later commits find no frame.
    rpPdmPropertiesMainFrame->RequestDelayedDestruction();
    rpPdmPropertiesMainFrame = NULL;
    return;
  }
  // One node leaves the frame visible; two or more hide it, which also switches off commit and
  // cancel in the editors.
  if (ListOfRepNodes.Size() > 1) rpPdmPropertiesMainFrame->SetVisibility(CATDlgHide);
}

bool KDNPropertyEditorFrameIsShown(const KDNPdmPropertiesMainFrame* pPdmPropertiesMainFrame) {
  return pPdmPropertiesMainFrame && pPdmPropertiesMainFrame->GetVisibility() != CATDlgHide;
}

// Expects an editor whose one reference belongs to the call, as after new. An unknown interface
// name gives no meta class and is handled as E_NOINTERFACE.
CATBaseUnknown* KDNPropertyEditorAnswer(CATEditor* pEditor, const CATUnicodeString& iInterfaceName) {
  CATMetaClass* pInterface = CATGetMetaClassByName(iInterfaceName.ConvertToStdString().c_str());
  void* pAnswer = NULL;
  const HRESULT hr = pInterface ? pEditor->QueryInterface(pInterface->GetClassId(), &pAnswer) : E_NOINTERFACE;
  // The answer's reference keeps the editor; without one it ends here.
  const bool bAnswered = SUCCEEDED(hr) && pAnswer;
  // bAnswered is worked out before this call because the editor may end here. After a successful
  // query the query's own reference remains and passes to the caller.
  pEditor->Release();
  return bAnswered ? static_cast<CATIEditProperties*>(pEditor) : NULL;
}

// The texts come from the message catalog, with an empty default text.
CATUnicodeString KDNPropertyEditorTitle(bool bUpdateItem) {
  if (bUpdateItem)
    return CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.UpdateItemTitle", NULL, 0, "");
  return CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.PropertiesTitle", NULL, 0, "");
}
