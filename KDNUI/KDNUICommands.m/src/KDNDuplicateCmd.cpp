// The duplicate command: its creation, the run, the selection it resolves
// and the checks before the hand-over.

#include "KDNDuplicateCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommandNotices.h"
#include "KDNIPsnNode.h"
#include "KDNPsnNodeListDialog.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDuplicateStructureDialog.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// A header's argument is its duplicate record; a dialog hands its creation
// record (the row's node and the action's options).
CATCommand* fctCreateKDNDuplicateCmd(void* pArgument) {
  // Stays null if the allocation fails, because new is called with nothrow; the null then goes
  // back to the caller as "no command".
  KDNDuplicateCmd* pCmd = nullptr;
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument)) {
    // The record lives only in this block. That is enough, because the constructor copies its
    // fields into members and keeps no pointer to it.
    KDNDuplicateArgument Argument{pArgs->iDuplicateType, pArgs->bDuplicateDelete ? (unsigned char)TRUE : (unsigned char)FALSE,
                                  pArgs->bDuplicateSupersede ? (unsigned char)TRUE : (unsigned char)FALSE, FALSE};
    // A duplicate that goes on with a drawing's cycle keeps the cycle's
    // context and works on the document it is handed.
    pCmd = new (std::nothrow) KDNDuplicateCmd(&Argument, pArgs->spIPdmUpdCtx, KDNIRepNode_var(pArgs->spRepNode),
                                              CATIProduct_var(pArgs->spProduct));
  } else {
    // The cast is unchecked, so a header must pass a duplicate record or null. With null the
    // constructor leaves the option members at their initial values, and the empty node, product
    // and context make the command resolve the selection and create a context of its own.
    pCmd = new (std::nothrow) KDNDuplicateCmd(static_cast<const KDNDuplicateArgument*>(pArgument), KDNIPdmUpdCtx_var(),
                                              KDNIRepNode_var(), CATIProduct_var());
  }
  if (pCmd && !pCmd->IsReady()) {
    // Without a context nothing could be recorded: no command runs.
    pCmd->Release();
    return nullptr;
  }
  // Reached with a ready command, or with null after a failed allocation.
  return pCmd;
}
CATImplementCommandCreation(KDNDuplicateCmd);

// Takes over the options and makes sure of a context. A constructor cannot return a failure, so a
// context that could not be created shows as an empty m_spIPdmUpdCtx, and the creation function
// discards the command on that. A context handed in is used as it is, which lets a chain of
// commands record into the same one.
KDNDuplicateCmd::KDNDuplicateCmd(const KDNDuplicateArgument* pArgument, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                 const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProduct)
    : KDNCmd("KDNDuplicateCmd", FALSE, FALSE, FALSE, TRUE),
      m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_spIRepNode(spIRepNode),
      m_spIProduct(spIProduct) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::KDNDuplicateCmd");
  // Nonzero flags are normalised to TRUE, so a record with DuplicateDelete 5 gives the same member
  // value as one with 1.
  if (pArgument) {
    m_DuplicateType = pArgument->DuplicateType;
    m_bDuplicateDelete = pArgument->DuplicateDelete ? TRUE : FALSE;
    m_bDuplicateSupersede = pArgument->DuplicateSupersede ? TRUE : FALSE;
    m_bUseCurrentWindow = pArgument->UseCurrentWindow ? TRUE : FALSE;
  }
  if (!m_spIPdmUpdCtx) {
    const HRESULT hr = KDNContextUtil::CreateContext("KDNDuplicateCmd::KDNDuplicateCmd", &m_spIPdmUpdCtx, FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNContextUtil::CreateContext");
    // The failure has been traced and is then forgotten, so that it does not turn up later as the
    // last error of some other step. The reset guarantees that the readiness test sees an empty
    // context, whatever the failed call left behind.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      m_spIPdmUpdCtx = NULL_var;
    }
    // Only a context created here is marked. One that was handed in keeps the state its owner gave
    // it.
    if (!!m_spIPdmUpdCtx) m_spIPdmUpdCtx->IsInDuplicateProcess(TRUE);
  }
  // Without a context the constructor stops before the request for exclusive mode, so a command
  // that is about to be discarded does not lock out the others.
  if (!m_spIPdmUpdCtx) return;
  // Set on a handed-in context too, since it may come from a different action. A failure is only
  // traced and the command still runs.
  KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_DUPLICATE),
                     "m_spIPdmUpdCtx->SetAttr");
  KDN_TRACE("type ", m_DuplicateType, ", delete ", m_bDuplicateDelete ? "yes" : "no", ", supersede ",
            m_bDuplicateSupersede ? "yes" : "no", ", current window ", m_bUseCurrentWindow ? "yes" : "no");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNDuplicateCmd::~KDNDuplicateCmd() {
  // The elapsed time is taken from the context, so this has to come before the members are
  // cleared.
  KDNContextUtil::LogElapsedTimeSinceCreation(m_spIPdmUpdCtx, "KDNDuplicateCmd");
  m_spIPdmUpdCtx = NULL_var;
  m_spIRepNode = NULL_var;
  m_spIProduct = NULL_var;
}

unsigned char KDNDuplicateCmd::CheckCachedCatiaAttributes() { return FALSE; }

// A check that refuses the duplicate in BOM mode, a non-BOM structure in the
// file and a failed originated-from mark are the run's failure; whatever
// else goes wrong on the way is shown here, and the command ends normally.
HRESULT KDNDuplicateCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::Execute");
  bool bReturned = false;
  const HRESULT hr = RunDuplicate(&bReturned);
  // On success RunDuplicate has already requested the destruction. A marked failure goes back with
  // its last error untouched, so that the caller can still read it.
  if (SUCCEEDED(hr) || bReturned) return hr;
  // The error must be read and shown before it is released and cleaned. Returning success
  // afterwards keeps a message the user has already seen from being reported as a failure of the
  // command.
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Finds out what is to be duplicated, runs the checks and hands over to the step that does the
// work: DuplicateStructure, DuplicateSinglePsnNode or DuplicateDrawing. *pbReturned must be false
// on entry, because it is only ever set to true here; Execute uses it to tell failures it passes
// on from failures it shows.
HRESULT KDNDuplicateCmd::RunDuplicate(bool* pbReturned) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::RunDuplicate");
  KDN_CHECK_ASSERT(pbReturned != NULL);
  // Marks a failure that goes back to the command framework as it is.
  auto Returned = [pbReturned](HRESULT hr) {
    if (FAILED(hr)) *pbReturned = true;
    return hr;
  };
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // Messages left over from earlier actions are shown first, so that they do not mix with those of
  // this run. If that fails, the duplicate goes on.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  CATIProduct_var spIProduct;
  CATDocument* pDocument = nullptr;
  // On success exactly one of the two is set: a product, or the document of a drawing. The
  // branches below rely on this.
  KDN_CHECK_HR(GetSelectedCatiaDocument(&spIProduct, &pDocument), "GetSelectedCatiaDocument");

  if (m_DuplicateType == KDN_DUPLICATE_TYPE_STRUCTURE) {
    // The structure type works on products only; with a drawing nothing is opened and the command
    // ends normally. This branch leaves before the PDM nodes are resolved, so the checks below do
    // not apply to it.
    if (!!spIProduct) KDN_CHECK_HR(DuplicateStructure(spIProduct), "DuplicateStructure");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  KDN_CHECK_HR(GetPdmNodesFromCatiaDocuments(spIProduct, pDocument, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile),
               "GetPdmNodesFromCatiaDocuments");

  const bool bBom = KDNPdmSessionUtil::UseBomPartStructure() ? true : false;
  CATUnicodeString usLinked3D;
  // The tests are ordered so that the setting is read only for a duplicate that does not
  // supersede, outside BOM mode. The setting must exist and be exactly "true"; a value such as "1"
  // leaves the linked files alone.
  if (!m_bDuplicateSupersede && !bBom && KDNSchemaUtil::SettingExists("DupDrw-DuplicateLinked3DFiles", &usLinked3D) &&
      usLinked3D == "true") {
    unsigned char bRestart = FALSE;
    CATIProduct_var spIProductNext;
    // Only this branch, for a drawing, can ask for a restart. The product branch marks where the
    // product came from and then goes on below.
    if (!spIProduct && pDocument) {
      KDN_CHECK_HR(CheckForDupDrwLinked3DFiles(pDocument, &bRestart, &spIProductNext), "CheckForDupDrwLinked3DFiles");
    } else if (!!spIProduct) {
      CATListValCATBaseUnknown_var Parts;
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(KDNExpandUtil::GetRelatedPdmNodes(spIProduct, &Parts, &spIPdmNodeOnFile),
                   "KDNExpandUtil::GetRelatedPdmNodes");
      // A product without its file node cannot be marked: the mark fails.
      KDN_CHECK_HR(Returned(SetOriginatedFrom(spIPdmNodeOnFile, Parts, &spIProduct)), "SetOriginatedFrom");
      // The parts are recorded in the context for later steps. An empty list is not passed on, and
      // a failure to record is traced without stopping the duplicate.
      if (Parts.Size() > 0)
        KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->AddToPartsInDuplicateProcess(Parts, FALSE),
                           "m_spIPdmUpdCtx->AddToPartsInDuplicateProcess");
    }
    if (bRestart) {
      // The next document's window is current: a new command duplicates it
      // (that document's root, whatever is selected there) with this context
      // once this one has returned.
      KDNDuplicateCmd* pNext =
          new (std::nothrow) KDNDuplicateCmd(nullptr, m_spIPdmUpdCtx, KDNIRepNode_var(), spIProductNext);
      // The new command is not kept here: its constructor has requested exclusive mode by itself.
      // Its readiness needs no test, since m_spIPdmUpdCtx was checked at the start of this method.
      // It gets no option record, so this command's type, delete and supersede choices are not
      // carried over.
      KDN_CHECK_ASSERT(pNext != NULL);
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
  }

  // Both nodes are checked before anything is duplicated. If the part passes and the file is
  // refused, the run fails with neither of them touched. A missing node is simply not checked.
  if (m_bDuplicateDelete && bBom) {
    if (!!spIPdmObjNodeOnPart)
      KDN_CHECK_HR(Returned(CheckDeletable(KDNIPdmNode_var(spIPdmObjNodeOnPart))), "CheckDeletable");
    if (!!spIPdmObjNodeOnFile)
      KDN_CHECK_HR(Returned(CheckDeletable(KDNIPdmNode_var(spIPdmObjNodeOnFile))), "CheckDeletable");
  }

  if (!!spIProduct) {
    if (bBom && KDNPdmSessionUtil::UseNonBom3DCadDocs() && !!spIPdmObjNodeOnFile) {
      // A file holding a non-BOM structure cannot be duplicated as one node.
      // Without the relation class or its nodes the check is skipped.
      CATUnicodeString usFileRelation;
      HRESULT hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileRelation);
      CATListValCATBaseUnknown_var Rels, Objs;
      if (SUCCEEDED(hr))
        hr = spIPdmObjNodeOnFile->GetRightNodes(usFileRelation, &Rels, &Objs, ALL_NODES, FALSE,
                                                CATListValCATUnicodeString(), FALSE);
      // The relation class lookup and the node query share hr, so one test covers a failure of
      // either.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "non-BOM structure check");
        KDNErrorUtil::ForgetError(hr);
      } else if (Objs.Size() > 0) {
        *pbReturned = true;
        // The flag is set by hand just before, because this macro builds the failure and returns
        // it at once, leaving no result to pass through Returned.
        KDN_RETURN_ERROR(KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation(spIPdmObjNodeOnFile));
      }
    }
    // The delete and supersede options go along as parameters, after the checks above have
    // accepted them.
    KDN_CHECK_HR(DuplicateSinglePsnNode(spIProduct, spIPdmObjNodeOnPart, spIPdmObjNodeOnFile, m_bDuplicateDelete,
                                        m_bDuplicateSupersede),
                 "DuplicateSinglePsnNode");
  } else if (pDocument) {
    // GetPdmNodesFromCatiaDocuments may have found only the file of the drawing, so the part is
    // also looked up by file name and must pass the same check.
    if (m_bDuplicateDelete && bBom) {
      CATUnicodeString usFileName;
      KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usFileName), "KDNFileUtil::GetFileName");
      KDNIPdmNode_var spIPdmNodeOnPart;
      // A failed lookup or an empty result means there is no part to check, and the duplicate goes
      // on.
      if (SUCCEEDED(g_KDNLoadManager.GetPartFromFileName(m_spIPdmUpdCtx, usFileName, &spIPdmNodeOnPart)) &&
          !!spIPdmNodeOnPart)
        KDN_CHECK_HR(Returned(CheckDeletable(spIPdmNodeOnPart)), "CheckDeletable");
      // Removes the error a failed lookup may have left; otherwise a failure further down could be
      // shown with the wrong text.
      CATError::CATCleanLastError();
    }
    KDN_CHECK_HR(DuplicateDrawing(pDocument, m_bDuplicateDelete, m_bDuplicateSupersede), "DuplicateDrawing");
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Refuses an object for which editing is allowed, and one whose state cannot be determined. With
// bIsEditAllowed TRUE the caller gets the error, with FALSE it gets success. RunDuplicate passes
// the result through Returned, so a refusal goes back to the command framework.
HRESULT KDNDuplicateCmd::CheckDeletable(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::CheckDeletable");
  // Starts at TRUE, the refusing value, so an output that is never written cannot let a deletion
  // through.
  unsigned char bIsEditAllowed = TRUE;
  const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bIsEditAllowed, FALSE);
  // The error of the query is dropped first, because the refusal raised next is the one to be
  // reported.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || bIsEditAllowed) KDN_RETURN_ERROR(KDNMessageUtil::DuplicateDeleteLockedCannotDeleted());
  KDN_RETURN_OK;
}

// Opens one of two dialogs on the root product and returns without waiting for it. The command
// then ends while the dialog stays open, so nothing the dialog needs may depend on the command
// object.
HRESULT KDNDuplicateCmd::DuplicateStructure(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::DuplicateStructure");
  unsigned char bUseStructureDialog = FALSE;
  const HRESULT hr = KDNSchemaUtil::GetUseStructureDialog(&bUseStructureDialog);
  // An unreadable setting does not stop the duplicate. The flag starts at FALSE, which selects the
  // product-node list dialog.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  KDN_TRACE("structure root '", KDNTraceUtil::GetNodeString(spIProduct), "', structure dialog ",
            bUseStructureDialog ? "yes" : "no");
  // The assignment asks the product for another interface and gives an empty pointer if it has
  // none, hence the check before a dialog is created.
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProduct);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  if (!bUseStructureDialog) {
    // The product-node list dialog: it lives on by itself with the
    // command's context.
    KDNPsnNodeListDialog* pPsnNodeListDialog = new (std::nothrow) KDNPsnNodeListDialog(m_spIPdmUpdCtx);
    KDN_CHECK_ASSERT(pPsnNodeListDialog != NULL);
    pPsnNodeListDialog->Build(spIPsnNodeOnRoot);
    // Build can decide to end the dialog, for instance when it finds nothing to offer; a dialog
    // already marked for destruction must not be made visible.
    if (!pPsnNodeListDialog->IsBeingDestroyed()) pPsnNodeListDialog->SetVisibility(CATDlgShow);
    KDN_RETURN_OK;
  }
  KDNDuplicateStructureDialog* pDialog = new (std::nothrow) KDNDuplicateStructureDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  // An error thrown while the dialog is built is handled here and not in Execute, because only
  // this method still knows the dialog and can remove it.
  CATTry {
    pDialog->Build(spIPsnNodeOnRoot);
    if (!pDialog->IsBeingDestroyed()) pDialog->SetVisibility(CATDlgShow);
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    // Dialogs are removed by a delayed request rather than by delete, as pending callbacks may
    // still refer to them. The method then returns success, since the error was already shown.
    pDialog->RequestDelayedDestruction();
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Looks for the target in a fixed order: the creator's row, the selected PDM node or the active
// node of the current window; then the product picked in CATIA's tree; then the root product of
// the current window; last a drawing, in its own window or picked in a PDM window. A product
// handed in at creation is the starting result and stands unless a loaded PDM object replaces it.
// Success means that either the product or the document is set, never both.
HRESULT KDNDuplicateCmd::GetSelectedCatiaDocument(CATIProduct_var* pspIProduct, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::GetSelectedCatiaDocument");
  KDN_CHECK_ASSERT(pspIProduct != NULL && ppDocument != NULL);
  *pspIProduct = m_spIProduct;
  *ppDocument = nullptr;

  KDNIPdmObjNode_var spIPdmObjNode;
  if (!!m_spIRepNode) {
    KDNIPdmNode_var spIPdmNode;
    // A row that stands for something other than a PDM object leaves spIPdmObjNode empty and fails
    // the check after the conversion.
    KDN_CHECK_HR(m_spIRepNode->GetPdmNode(&spIPdmNode, FALSE, nullptr), "m_spIRepNode->GetPdmNode");
    spIPdmObjNode = spIPdmNode;
    KDN_CHECK_VAR(spIPdmObjNode);
  } else if (!m_bUseCurrentWindow) {
    KDNIRepNode_var spIRepNodeSelected;
    const HRESULT hr = KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNodeSelected);
    if (FAILED(hr)) {
      // Nothing (or not one node) selected in a PDM window.
      KDNErrorUtil::ForgetError(hr);
    } else if (!!spIRepNodeSelected) {
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR(spIRepNodeSelected->GetPdmNode(&spIPdmNode, FALSE, nullptr), "spIRepNodeSelected->GetPdmNode");
      spIPdmObjNode = spIPdmNode;
      KDN_CHECK_VAR(spIPdmObjNode);
    }
  } else {
    CATFrmWindow* pFrmWindow = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
    CATUnicodeString usFileType;
    KDN_CHECK_HR(KDNFileUtil::GetFileType(pFrmWindow, &usFileType), "KDNFileUtil::GetFileType");
    // Other windows, a drawing's for example, leave spIPdmObjNode empty; the version check is then
    // skipped and the search goes on with the tree selection and the window's content.
    if (usFileType == "CATPart" || usFileType == "CATProduct") {
      KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
      KDN_CHECK_HR(KDNVisUtil::GetPdmNodesOnActiveNode(&spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile, nullptr,
                                                       m_spIPdmUpdCtx),
                   "KDNVisUtil::GetPdmNodesOnActiveNode");
      // The part is preferred and the file is used only without one. If neither exists, the active
      // node has no PDM object and the method fails.
      spIPdmObjNode = !!spIPdmObjNodeOnPart ? spIPdmObjNodeOnPart : spIPdmObjNodeOnFile;
      KDN_CHECK_VAR(spIPdmObjNode);
    }
  }

  // The object's document must be loaded in the version the PDM window
  // shows; a row the creator named was loaded in its version already.
  CATDocument* pLoadedDocument = nullptr;
  // pLoadedDocument is filled in here and read again near the end, where it tells a drawing picked
  // in a PDM window from other objects.
  if (!!spIPdmObjNode && !m_spIRepNode) {
    unsigned char bIsLoaded = FALSE;
    CATIProduct_var spIProductOnLoaded;
    KDN_CHECK_HR(KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(spIPdmObjNode, &bIsLoaded, &spIProductOnLoaded,
                                                                 &pLoadedDocument, TRUE, TRUE, nullptr, nullptr,
                                                                 nullptr),
                 "KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion");
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmObjNode), "' loaded: ", bIsLoaded ? "yes" : "no");
    // The message names the object, so the user knows what to load. Past this line the product may
    // still be empty, as a drawing has none; the search then continues below.
    if (!bIsLoaded) KDN_RETURN_ERROR(KDNMessageUtil::CanNotDuplicateLoadFirstInformation(spIPdmObjNode));
    *pspIProduct = spIProductOnLoaded;
  }
  // Ends the search for a product from the creator or from a loaded PDM object, before the CATIA
  // tree is asked.
  if (!!*pspIProduct) KDN_RETURN_OK;

  // A product picked in CATIA's tree, else what the current window shows.
  CATIProduct_var spIProductSelected;
  HRESULT hr = KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProductSelected);
  if (SUCCEEDED(hr) && !!spIProductSelected) {
    *pspIProduct = spIProductSelected;
    KDN_RETURN_OK;
  }
  // Having no single product selected is normal here, so the error is dropped and the current
  // window is tried.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
  if (SUCCEEDED(hr) && !!spIProductOnRoot) {
    *pspIProduct = spIProductOnRoot;
    KDN_RETURN_OK;
  }
  // A drawing has no root product, so a failure here is expected and leads on to the document
  // test.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATUnicodeString usComponentName;
  KDN_CHECK_HR(KDNInfoUtil::GetComponentName(pDocument, &usComponentName), "KDNInfoUtil::GetComponentName");
  if (usComponentName == "CATDrawing") {
    *ppDocument = pDocument;
    KDN_RETURN_OK;
  }
  CATUnicodeString usLoadedComponentName;
  // Without a loaded document the name stays empty and cannot match "CATDrawing" below, so the
  // case of a picked drawing is ruled out.
  if (pLoadedDocument)
    KDN_CHECK_HR(KDNInfoUtil::GetComponentName(pLoadedDocument, &usLoadedComponentName),
                 "KDNInfoUtil::GetComponentName");
  if (usComponentName == "KDNDoc" && usLoadedComponentName == "CATDrawing") {
    // A drawing picked in a PDM window: its own window becomes the current
    // one, and its document is duplicated.
    CATFrmWindow* pDrawingWindow = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetFirstWindowPtrOfEditor(pLoadedDocument, &pDrawingWindow),
                 "KDNDocUtil::GetFirstWindowPtrOfEditor");
    KDN_CHECK_ASSERT(pDrawingWindow != NULL);
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT(pLayout != NULL);
    // The switch has to happen before this method returns: GetPdmNodesFromCatiaDocuments finds the
    // nodes of a document through the current window and would otherwise look at the PDM window.
    pLayout->SetCurrentWindow(pDrawingWindow);
    CATFrmEditor* pDrawingEditor = pDrawingWindow->GetEditor();
    KDN_CHECK_ASSERT(pDrawingEditor != NULL);
    *ppDocument = pDrawingEditor->GetDocument();
    KDN_CHECK_ASSERT(*ppDocument != NULL);
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName;
  // The name is only for the warning that follows. If it cannot be read, its error is cleared and
  // the warning goes out without it.
  if (FAILED(KDNFileUtil::GetFileName(pDocument, &usFileName))) CATError::CATCleanLastError();
  KDN_RETURN_ERROR(KDNMessageUtil::IgnoredInvalidNodeWarning(usFileName, usComponentName));
}

// Finds the part and file nodes for the product or the document and refuses targets that cannot be
// duplicated: not loaded from PDM, not open for superseding, without a file, or with several
// possible parts. Both outputs are cleared first, so a caller may test them even where one was not
// found.
HRESULT KDNDuplicateCmd::GetPdmNodesFromCatiaDocuments(const CATIProduct_var& spIProduct, CATDocument* pDocument,
                                                       KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                                       KDNIPdmObjNode_var* pspIPdmObjNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNDuplicateCmd::GetPdmNodesFromCatiaDocuments");
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnPart != NULL && pspIPdmObjNodeOnFile != NULL);
  *pspIPdmObjNodeOnPart = NULL_var;
  *pspIPdmObjNodeOnFile = NULL_var;
  if (!spIProduct && !pDocument) KDN_RETURN_OK;
  CATBoolean bFound = FALSE;
  if (!!spIProduct) {
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    // For a product the link itself reports whether nodes exist, and it may deliver a part without
    // a file; that case is sorted out further down.
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bFound, nullptr, pspIPdmObjNodeOnPart, pspIPdmObjNodeOnFile),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
  } else {
    CATFrmWindow* pFrmWindow = nullptr;
    KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
    KDN_CHECK_HR(KDNVisUtil::GetCorrespondingPdmNodes(pFrmWindow, pspIPdmObjNodeOnPart, pspIPdmObjNodeOnFile, nullptr,
                                                      m_spIPdmUpdCtx),
                 "KDNVisUtil::GetCorrespondingPdmNodes");
    // For a document the file node alone decides. A window that yields only a part counts as not
    // found and leads to the message for a document not loaded from PDM.
    bFound = !!*pspIPdmObjNodeOnFile ? TRUE : FALSE;
  }
  KDN_TRACE("found ", bFound ? "yes" : "no", ", part '", KDNTraceUtil::GetNodeString(*pspIPdmObjNodeOnPart),
            "', file '", KDNTraceUtil::GetNodeString(*pspIPdmObjNodeOnFile), "'");
  if (!bFound) {
    if (!!spIProduct) KDN_RETURN_ERROR(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(spIProduct));
    KDN_RETURN_ERROR(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(pDocument));
  }
  // Superseding needs a file that can be edited or at least checked out. With editing not allowed
  // but check-out allowed the run goes on; only when both are refused does the user get the
  // warning. Both flags start at FALSE, so an output left unwritten counts as a refusal.
  if (m_bDuplicateSupersede && !!*pspIPdmObjNodeOnFile) {
    const KDNIPdmNode_var spIPdmNodeOnFile(*pspIPdmObjNodeOnFile);
    unsigned char bIsEditAllowed = FALSE, bIsCheckOutAllowed = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnFile, &bIsEditAllowed, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnFile, &bIsCheckOutAllowed, nullptr),
                 "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
    if (!bIsEditAllowed && !bIsCheckOutAllowed) {
      CATUnicodeString usCatiaFileName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usCatiaFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      KDN_RETURN_ERROR(KDNMessageUtil::DuplicateSupersededObjNotLockedWarning(usCatiaFileName));
    }
  }
  // Two cases end here: with no part either, the method succeeds with both outputs empty, while a
  // part without a file is refused, because there would be no file to duplicate.
  if (!*pspIPdmObjNodeOnFile) {
    if (!*pspIPdmObjNodeOnPart) KDN_RETURN_OK;
    if (!!spIProduct) KDN_RETURN_ERROR(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(spIProduct));
    KDN_RETURN_ERROR(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(pDocument));
  }
  // Outside BOM mode one PDM object can serve as both part and file, so equal keys mean that no
  // separate part was found yet.
  if (!KDNPdmSessionUtil::UseBomPartStructure() && !!*pspIPdmObjNodeOnPart) {
    CATBoolean bSame = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(KDNIPdmNode_var(*pspIPdmObjNodeOnPart),
                                               KDNIPdmNode_var(*pspIPdmObjNodeOnFile), &bSame),
                 "KDNPdmGraphUtil::KeysAreEqual");
    if (bSame && KDNPdmSessionUtil::CadStructureCheckForPartAtDuplicate()) {
      CATListValCATBaseUnknown_var RelatedParts;
      KDN_CHECK_HR(KDNExpandUtil::GetPartObjsRelatedToFileObj(*pspIPdmObjNodeOnFile, &RelatedParts),
                   "KDNExpandUtil::GetPartObjsRelatedToFileObj");
      // The number of related parts decides: with none the part output stays the same object as
      // the file, with one that part replaces it, and with two or more the choice would be
      // ambiguous and the duplicate is refused.
      if (RelatedParts.Size() == 1) {
        *pspIPdmObjNodeOnPart = RelatedParts[1];
        // List entries are generic pointers, so the assignment converts the entry to the object
        // interface; the check catches an entry that does not have it.
        KDN_CHECK_VAR(*pspIPdmObjNodeOnPart);
      } else if (RelatedParts.Size() > 1) {
        KDN_RETURN_ERROR(KDNMessageUtil::MoreThanOnePartRelatedToFileError(*pspIPdmObjNodeOnFile, RelatedParts));
      }
    }
  }
  KDN_RETURN_OK;
}
