// The delete-newest-file command: confirmation, the question about loaded
// documents, one request for all objects, the answer in the PDM graph, the
// server's return value, the query dialog's lines and the PDM windows.

#include "KDNDelNewestFileOfBusObjCmd.h"

#include "CATCommandCreation.h"
#include "CATDlgNotify.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInformation.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmResponseReturnValue.h"
#include "KDNPromptUtil.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Deletes the newest file of one or more PDM objects on the server and brings the session in line
// with the answer. The creation function builds the command from a dialog's record or with no
// objects, and Execute then falls back on the tree selection. The object list and the tree nodes
// behind it drive the run: the confirmation text, the loaded-file question, the single server
// request and the lines removed from the query dialog. The graph must take the response before the
// windows are refreshed. A refusal at either question ends the command before the communication
// component is fetched.
KDNDelNewestFileOfBusObjCmd::KDNDelNewestFileOfBusObjCmd(const CATListValCATBaseUnknown_var* pPdmNodes,
                                                         const bool& bFromQueryDialog, unsigned char bRunAsCommand)
    : KDNCmd("KDNDelNewestFileOfBusObjCmd", FALSE, TRUE, FALSE, bRunAsCommand), m_bFromQueryDialog(bFromQueryDialog) {
  KDN_DEBUG_SCOPE("KDNDelNewestFileOfBusObjCmd::KDNDelNewestFileOfBusObjCmd");
  // A null list leaves m_PdmNodes empty, which is the signal for Execute to read the selection
  // instead.
  if (pPdmNodes) m_PdmNodes = *pPdmNodes;
  // The flag was handed to the base class above and is read back from its member; a run that is
  // not a command leaves the other commands active.
  if (m_bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNDelNewestFileOfBusObjCmd::~KDNDelNewestFileOfBusObjCmd() {
  KDN_DEBUG_SCOPE("KDNDelNewestFileOfBusObjCmd::~KDNDelNewestFileOfBusObjCmd");
  m_PdmNodes.RemoveAll();
}

CATCommand* fctCreateKDNDelNewestFileOfBusObjCmd(void* pArgument) {
  // The query dialog's record: its objects; a header: none.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new KDNDelNewestFileOfBusObjCmd(&pArgs->PdmNodes, pArgs->bFromQueryDialog,
                                           pArgs->bRunAsCommand ? TRUE : FALSE);
  // Only two arguments are given, so bRunAsCommand takes its declared default, and the null list
  // makes Execute work on the selection.
  return new KDNDelNewestFileOfBusObjCmd(nullptr, false);
}
CATImplementCommandCreation(KDNDelNewestFileOfBusObjCmd);

// Runs the steps strictly in order, and a failed check leaves the method at that point. Up to the
// server request nothing has changed in the PDM system; after it the files may be gone there, so a
// later failure concerns only what the session shows.
HRESULT KDNDelNewestFileOfBusObjCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNDelNewestFileOfBusObjCmd::Execute");
  HRESULT hr = S_OK;
  if (m_PdmNodes.Size() == 0) {
    CATListValCATBaseUnknown_var SelectedRepNodes;
    hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");
    // Several selected tree nodes can stand for the same PDM object, so the selection is reduced
    // to PDM nodes before anything is counted, listed or sent.
    hr = KDNRepTreeUtil::FilterForUniquePdmNodes2(SelectedRepNodes, &m_PdmNodes, nullptr, nullptr, nullptr);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes2");
  }
  // Nothing to act on: the user is told what to select.
  if (m_PdmNodes.Size() == 0) {
    KDNInformation* pInformation = new KDNInformation("DelNewestFile.NoObjectSelected_1902", "KDNPdmWksCmdMessages");
    KDN_RETURN_ERROR(pInformation);
  }

  CATListValCATBaseUnknown_var RepNodes;  // every tree node of the objects
  CATListValCATUnicodeString Descriptions;
  for (int i = 1; i <= m_PdmNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(m_PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATListValCATBaseUnknown_var NodeRepNodes;
    // The tree nodes are gathered before the request, while the graph still has the state the user
    // picked from; they are needed again at the end to find the query dialog's lines. An object
    // shown at three places adds three entries here but only one description.
    hr = spIPdmNode->GetRepNodes(&NodeRepNodes, NULL_var);
    KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
    RepNodes.Append(NodeRepNodes);
    Descriptions.Append(KDNTraceUtil::GetNodeString(m_PdmNodes[i], FALSE, FALSE, FALSE, FALSE));
  }

  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmActionOnObjectList(
      "ConfirmDeleteNewestFileOfBusinessObjectTitle", "ConfirmDeleteNewestFileOfBusinessObjectMessage", Descriptions,
      &iAnswer, CATUnicodeString(), CATListValCATUnicodeString(), CATDlgNfyQuestion);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmActionOnObjectList");
  // Only the answer 3 goes on. The start value 0 therefore counts as a refusal if the prompt
  // leaves it untouched, and the command ends with success.
  if (iAnswer != 3) {
    KDN_TRACE("not confirmed (", iAnswer, "): nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  // One question at most, at the first object whose file is loaded.
  for (int i = 1; i <= m_PdmNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(m_PdmNodes[i]);
    // A node without the object interface has no file to look up, so it is left out of this check,
    // but it stays in m_PdmNodes and in the request.
    if (!spIPdmObjNode) continue;
    unsigned char bLoaded = FALSE;
    hr = KDNDocUtil::CorrespondingFileIsLoadedInSession(spIPdmObjNode, &bLoaded, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr);
    if (FAILED(hr)) {
      // A check that fails counts as a file that is not loaded.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (!bLoaded) continue;
    const KDNPromptResult Result = KDNPromptUtil::PromptMessage(
        "ContinueIfRelatedDocIsLoadedMessage", KDN_PROMPT_STYLE_QUESTION_YES_NO, "ContinueIfRelatedDocIsLoadedTitle",
        "ContinueIfRelatedDocIsLoadedAdditionalQuestion", CATUnicodeString());
    if (Result != KDN_PROMPT_RESULT_YES) {
      KDN_TRACE("loaded document, not continued: nothing sent");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
    // A yes covers the remaining objects too. With five objects of which the second and fourth are
    // loaded, the question comes at the second and the fourth is not checked.
    break;
  }

  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // The whole list goes in one call, so there is one response document to merge rather than one
  // for each object.
  hr = spICommunicationServices->DeleteNewestFileOfBusinessObject(m_PdmNodes, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->DeleteNewestFileOfBusinessObject");
  hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");

  bool bReturnValueShown = false;
  // The flag tells whether the response held a return value that was shown; it decides below
  // whether the dialog's lines may go.
  hr = KDNShowPdmResponseReturnValue(spIDOMDocumentOnResponse, &bReturnValueShown);
  KDN_CHECK_HR(hr, "KDNShowPdmResponseReturnValue");
  // The query dialog's lines of the objects go once the server answered
  // with a return value.
  if (bReturnValueShown && m_bFromQueryDialog) {
    // The dialog is fetched anew instead of being kept from creation, and a missing one is an
    // error here, because the command was started from it.
    KDNQueryDialog* pQueryDialog = nullptr;
    hr = KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, TRUE);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetQueryDialogPtr");
    KDN_CHECK_ASSERT(pQueryDialog != NULL);
    hr = pQueryDialog->RemoveLinesFromActiveList(RepNodes, false);
    KDN_CHECK_HR(hr, "pQueryDialog->RemoveLinesFromActiveList");
  }

  // Refreshed last, so that the windows draw the updated graph and the shortened dialog list
  // together.
  hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
