// The open command: construction, creation by name, the run with its
// callback programs, and the choice of the nodes to open.

#include "KDNOpenCmd.h"

#include <new>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProgressTask.h"
#include "CATProcess.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadProgramLine.h"
#include "KDNMessageUtil.h"
#include "KDNQueryDialogBusyTitle.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// The extension declared below is attached to KDNOpenCmd as its component, so the command itself
// has to be known to the object modeler as an implementation.
CATImplementClass(KDNOpenCmd, Implementation, CATCommand, CATNull);

namespace {

// The command's own CATIProgressTask (its class is not its base's to the
// object modeler): the download of the open runs through the command's own
// task operations.
class TIECATIProgressTaskKDNOpenCmd : public CATIProgressTask {
  CATDeclareClass;

 public:
  // The task operations are handed on to the command behind the extension. If that object is no
  // KDNOpenCmd, the caller gets E_FAIL instead of a call through null.
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override {
    KDNOpenCmd* pCmd = Command();
    return pCmd ? pCmd->PerformTask(pIProgressTaskUI, pUserData) : E_FAIL;
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override {
    KDNOpenCmd* pCmd = Command();
    return pCmd ? pCmd->GetCatalogName(pCatalogName) : E_FAIL;
  }
  HRESULT GetIcon(CATString* pIconName) override {
    KDNOpenCmd* pCmd = Command();
    return pCmd ? pCmd->GetIcon(pIconName) : E_FAIL;
  }

 private:
  // The command is looked up at each call and not kept. The cast gives null for an object of
  // another class, which the callers turn into E_FAIL.
  KDNOpenCmd* Command() const { return dynamic_cast<KDNOpenCmd*>(GetImpl()); }
};

CATBaseUnknown* CreateTIECATIProgressTaskKDNOpenCmd() { return new (std::nothrow) TIECATIProgressTaskKDNOpenCmd(); }

}  // namespace

// A code extension holds no data for the object it extends, so the class must stay without fields
// of its own. State belongs in KDNOpenCmd.
CATKDNImplementClassWith(TIECATIProgressTaskKDNOpenCmd, CodeExtension, CATBaseUnknown, KDNOpenCmd,
                         &CreateTIECATIProgressTaskKDNOpenCmd);
CATImplementTIE(CATIProgressTask, TIECATIProgressTaskKDNOpenCmd);

namespace {

// The PDM key and CATIA file name of the rep node's PDM object (the name
// empty when it cannot be read).
HRESULT KeyAndFileName(const KDNIRepNode_var& spIRepNode, std::string* pKey, std::string* pFileName) {
  // The key is required and the file name is optional: a node without a readable PDM object fails
  // the call, while an unreadable name only leaves the name empty. The key is written before the
  // name is tried.
  KDN_DEBUG_SCOPE("KDNOpenCmd::KeyAndFileName");
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spPdmNodeOnStartNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spPdmNodeOnStartNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spPdmNodeOnStartNode);
  *pKey = spPdmNodeOnStartNode->GetPdmKey().ConvertToStdString();
  // The after-load call passes null here, because it sends the key alone.
  if (pFileName) {
    CATUnicodeString usFileName;
    const HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spPdmNodeOnStartNode, &usFileName, FALSE);
    // The error is dropped and the name emptied, so that the caller leaves out the "-f" argument
    // and the program still runs.
    if (FAILED(hr)) {
      KDN_TRACE("no CATIA file name for the callback");
      KDNErrorUtil::ForgetError(hr);
      usFileName = CATUnicodeString();
    }
    *pFileName = usFileName.ConvertToStdString();
  }
  KDN_RETURN_OK;
}

}  // namespace

CATCommand* fctCreateKDNOpenCmd(void* pArgument) {
  // A dialog's record is no open data of a header: it names the node.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return KDNOpenCmd::MadeByDialog(*pArgs);
  // Any argument that is not a dialog's record reaches this constructor, which reads it as
  // KDNOpenFileData. With TRUE the command counts as run by CATIA: it takes exclusive mode and
  // ends itself after the run.
  return new (std::nothrow) KDNOpenCmd(pArgument, "KDNOpenCmd", TRUE, KDNILoadCtx_var());
}

// The open data is built on this method's stack. The constructor copies the flags and the mode out
// of it but also keeps the pointer, which is why that pointer is cleared before the command is
// handed out.
KDNOpenCmd* KDNOpenCmd::MadeByDialog(const KDNCmdCreationArgs& Args) {
  KDNOpenFileData Data = {Args.bOpenWithLinks ? (unsigned char)TRUE : (unsigned char)FALSE,
                          static_cast<KDNLoadMode>(Args.iLoadMode)};
  // An empty name in the record falls back to "KDNOpenCmd"; another name is used as it is.
  const CATUnicodeString usName = Args.usCommandName.GetLengthInChar() > 0 ? Args.usCommandName : "KDNOpenCmd";
  // The open data is passed only if the record says that it has some. Otherwise the constructor
  // gets null and leaves the load mode and its flags alone, whatever iLoadMode holds.
  KDNOpenCmd* pCmd = new (std::nothrow)
      KDNOpenCmd(KDNIRepNode_var(Args.spRepNode), Args.bRunAsCommand ? TRUE : FALSE,
                 Args.bHasOpenFileData ? &Data : nullptr, nullptr, usName.ConvertToStdString().c_str(), Args.spLoadCtx,
                 Args.bKeepExistingFiles ? TRUE : FALSE, FALSE);
  // The record and the open data live for the creation only.
  if (pCmd) pCmd->m_pOpenFileData = nullptr;
  return pCmd;
}
CATImplementCommandCreation(KDNOpenCmd);

// This form starts from a node its creator already knows. The list and the open data are kept as
// plain pointers and not owned, so they must outlive their use by the command. A null start node
// is allowed: Open then turns to the selection.
KDNOpenCmd::KDNOpenCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, unsigned char bRunAsCommand,
                       KDNOpenFileData* pOpenFileData, CATListValCATBaseUnknown_var* pRepNodeList, const char* iName,
                       const KDNILoadCtx_var& spILoadCtx, unsigned char bSkipAddPrefixToExMapFiles,
                       unsigned char bSkipRemovePrefixFromExMapFiles)
    : KDNLoadCmd(iName, spILoadCtx, bRunAsCommand, bSkipAddPrefixToExMapFiles, bSkipRemovePrefixFromExMapFiles),
      m_pOpenedDocument(nullptr),
      m_bOpenSupersedingNode(FALSE),
      m_bSearchForDuplicateSuperseded(TRUE),
      m_bOpenCatalog(FALSE),
      m_bOpenCatalogForEdit(FALSE),
      m_pRepNodeList(pRepNodeList),
      m_pOpenFileData(pOpenFileData),
      m_bDestroyAfterRelatedDrawings(FALSE) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::KDNOpenCmd");
  KDN_TRACE("constructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  // A command that other code creates and drives does not ask for exclusive mode, so it leaves the
  // active command in place.
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  ApplyOpenFileData(pOpenFileData);
  EmptyDownloadLists();
  m_spIRepNodeOnSelectedStartNode = spIRepNodeOnStartNode;
  if (!m_spIRepNodeOnSelectedStartNode)
    KDN_TRACE("KDNOpenCmd::KDNOpenCmd (2) -> m_spIRepNodeOnSelectedStartNode == NULL_var");
  m_ListOfOpenedDocuments.RemoveAll();
}

// This form has no start node, so the node comes from the selection when the command runs. A
// non-null argument must point to a KDNOpenFileData; its values are copied and the pointer is not
// kept.
KDNOpenCmd::KDNOpenCmd(void* pArgument, const char* iName, unsigned char bRunAsCommand,
                       const KDNILoadCtx_var& spILoadCtx)
    : KDNLoadCmd(iName, spILoadCtx, bRunAsCommand, FALSE, FALSE),
      m_pOpenedDocument(nullptr),
      m_bOpenSupersedingNode(FALSE),
      m_bSearchForDuplicateSuperseded(TRUE),
      m_bOpenCatalog(FALSE),
      m_bOpenCatalogForEdit(FALSE),
      m_pRepNodeList(nullptr),
      m_pOpenFileData(nullptr),
      m_bDestroyAfterRelatedDrawings(FALSE) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::KDNOpenCmd");
  KDN_TRACE("constructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (pArgument)
    ApplyOpenFileData(static_cast<const KDNOpenFileData*>(pArgument));
  else
    KDN_TRACE("KDNOpenCmd::KDNOpenCmd -> m_bLoadFileWithLinks == FALSE");
  EmptyDownloadLists();
  m_ListOfOpenedDocuments.RemoveAll();
}

KDNOpenCmd::~KDNOpenCmd() {
  KDN_DEBUG_SCOPE("KDNOpenCmd::~KDNOpenCmd");
  KDN_TRACE("destructor m_bRunAsCommand:", KDNTraceUtil::GetBooleanString(m_bRunAsCommand));
  // The pointers are only cleared, not deleted, because the command does not own what they point
  // to.
  m_pRepNodeList = nullptr;
  EmptyDownloadLists();
  m_pOpenedDocument = nullptr;
  m_pOpenFileData = nullptr;
}

void KDNOpenCmd::EmptyDownloadLists() {
  m_FilesToDownload.RemoveAll();
  m_NotDownloadedFiles.RemoveAll();
  m_SuccessfullyDownloadedFiles.RemoveAll();
}

// The link flag and the mode are copied, and a mode listed here also sets its own flag. For
// example {TRUE, OPEN_CATALOG} gives m_bLoadFileWithLinks, m_LoadMode == OPEN_CATALOG and
// m_bOpenCatalog. No flag is reset here, so a second call with another mode would leave both flags
// set. Null changes nothing.
void KDNOpenCmd::ApplyOpenFileData(const KDNOpenFileData* pOpenFileData) {
  if (!pOpenFileData) return;
  m_bLoadFileWithLinks = pOpenFileData->bLoadFileWithLinks;
  m_LoadMode = pOpenFileData->LoadMode;
  switch (m_LoadMode) {
    case OPEN_DRAWING_WITH_RELATED_ASSAVED:
      m_bOpenDrawingWithRelatedAsSaved = TRUE;
      break;
    case OPEN_DRAWING_WITH_RELATED_CURRENT:
      m_bOpenDrawingWithRelatedCurrent = TRUE;
      break;
    case OPEN_DRAWING_WITH_RELATED_RELEASED:
      m_bOpenDrawingWithRelatedLatestReleased = TRUE;
      break;
    case OPEN_WITH_RELATED_DRAWING:
      m_bLoadFileWithDrawing = TRUE;
      break;
    case OPEN_CATALOG:
      m_bOpenCatalog = TRUE;
      break;
    case OPEN_CATALOG_FOR_EDIT:
      m_bOpenCatalogForEdit = TRUE;
      break;
    // Other modes have no flag of their own; they are told by m_LoadMode alone.
    default:
      break;
  }
}

CATStatusChangeRC KDNOpenCmd::Cancel(CATCommand*, CATNotification*) {
  // While ContinueExecute runs, a cancel must not end the command, since that method still uses it
  // and asks for the destruction itself at its end.
  KDN_DEBUG_SCOPE("KDNOpenCmd::Cancel");
  // The before-load program ends with the command (it was started so).
  if (!m_bContinueExecuteRunning) RequestDelayedDestruction();
  return static_cast<CATStatusChangeRC>(0);
}

HRESULT KDNOpenCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNOpenCmd";
  return S_OK;
}

HRESULT KDNOpenCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Ctx_Open";
  return S_OK;
}

// The error shown is the caught one, else the last error recorded for hr, else a new internal
// error, so there is always something to show. The method uses up one reference: a caller that
// passes pCaught must not release it afterwards.
void KDNOpenCmd::ShowOpenError(HRESULT hr, CATError* pCaught) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::ShowOpenError");
  CATError* pError = pCaught;
  if (!pError) pError = CATError::CATGetLastError(hr);
  if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "Open", __FILE__, __LINE__);
  // The error is now held in pError. Clearing the last error keeps a later step from reporting it
  // a second time.
  CATError::CATCleanLastError();
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
    // The extra reference stays with the list, because the Release at the end gives up the one
    // this method holds.
    pError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  } else {
    PromptCaughtError(pError, __FILE__, __LINE__);
  }
  pError->Release();
}

// The run goes through a session check, an optional before-load program, the open and the
// after-load program. With a before-load program it returns early with success, and
// ContinueExecute does the rest once the program has ended. Success here therefore does not mean
// that a file is open.
HRESULT KDNOpenCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNOpenCmd::Execute");
  unsigned char bContinueLoad = TRUE;
  // bContinueLoad starts as TRUE, so a check that fails without giving an answer does not stop the
  // open.
  HRESULT hr = KDNUserInterfaceUtil::CheckForKdnSessionContentFile("ContinueLoadDeleteLocalSession", &bContinueLoad);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::CheckForKdnSessionContentFile");
    KDNErrorUtil::ForgetError(hr);
  }
  // Declining is no error: nothing is opened, neither program runs, and the command ends if CATIA
  // or a transfer started it.
  if (!bContinueLoad) {
    if (m_bCalledByToCatia || m_bRunAsCommand) RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  // The query dialog tells that the open runs, until the open has ended (or
  // until the before-load program has ended and the continuation opens).
  const bool bWithDialog = !KDNGlobVarsUtil::GetUseBatchMode() && !m_bCalledByScript;
  KDNQueryDialogBusyTitle Title(bWithDialog, bWithDialog);
  // A script's open does not ask the before-load program, nor does one that is neither a command
  // nor a transfer. An empty line means that no program is set up.
  if (!m_bCalledByScript && (m_bRunAsCommand || m_bCalledByToCatia)) {
    const CATUnicodeString usBeforeLoad = kdn_load_program::Line("OnBeforeLoadCB");
    if (usBeforeLoad.GetLengthInChar() > 0) {
      KDNIRepNode_var spIRepNodeOnSelectedStartNode = m_spIRepNodeOnSelectedStartNode;
      bool bAsk = true;
      if (!spIRepNodeOnSelectedStartNode) {
        CATListValCATBaseUnknown_var Selected;
        KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, true),
                     "KDNUserInterfaceUtil::GetSelectedRepNodes");
        // The program is asked about one node only. With three nodes selected bAsk is false, no
        // program starts, and Open below handles all three.
        bAsk = Selected.Size() == 1;
        if (bAsk) spIRepNodeOnSelectedStartNode = Selected[1];
      }
      if (bAsk) {
        KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
        std::string Key, FileName;
        KDN_CHECK_HR(KeyAndFileName(spIRepNodeOnSelectedStartNode, &Key, &FileName), "KeyAndFileName");
        // With key K1 and file a.CATPart the arguments are -r OnBeforeLoadCB -id K1 -f a.CATPart.
        // Without a file name the last two are missing.
        std::vector<std::string> Arguments = {"-r", "OnBeforeLoadCB", "-id", Key};
        if (!FileName.empty()) Arguments.insert(Arguments.end(), {"-f", FileName});
        // The node the program approves is the node opened, whatever the
        // selection becomes while it runs.
        m_spIRepNodeOnSelectedStartNode = spIRepNodeOnSelectedStartNode;
        // The exit code arrives later in ContinueExecute, so nothing may be opened here after a
        // successful start.
        hr = RunBeforeLoadProgram(kdn_load_program::LineWith(usBeforeLoad, Arguments),
                                  static_cast<KDNSystemUtil::Continuation>(&KDNOpenCmd::ContinueExecute));
        if (FAILED(hr)) return hr;
        m_bWaitingForProgram = TRUE;
        // Title goes out of scope with this return. KeepBusy leaves the busy title on until
        // ContinueExecute sets it back.
        Title.KeepBusy();
        KDN_RETURN_OK;
      }
    }
  }

  // A transfer to CATIA shows the failure of its open once and answers with
  // it: the open keeps it for its result instead of showing it.
  CATError* pTransferError = nullptr;
  // Open can fail by its result or by a thrown CATError. Both ways end in the same place: kept for
  // a transfer, shown for the others.
  CATTry {
    hr = Open();
    if (FAILED(hr)) {
      if (m_bCalledByToCatia) {
        // A transfer needs an error object to answer with, so an internal error stands in if no
        // last error goes with hr.
        pTransferError = CATError::CATGetLastError(hr);
        if (!pTransferError)
          pTransferError =
              KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "Open", __FILE__, __LINE__);
        CATError::CATCleanLastError();
      } else {
        ShowOpenError(hr, nullptr);
      }
    }
  }
  CATCatch(CATError, pError) {
    if (m_bCalledByToCatia)
      pTransferError = pError ? pError
                              : KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "Open", __FILE__,
                                                               __LINE__);
    else
      ShowOpenError(E_FAIL, pError);
  }
  CATEndTry;
  // The title goes back before the after-load program and the message list, because the open
  // itself is over by now.
  Title.Normal();
  if (pTransferError) {
    KDN_TRACE("open failed: ", pTransferError->GetNLSMessage());
    // The text and the message id are kept in the command, where its creator can read them after
    // the run.
    m_usResultString = KDNErrorUtil::UserText(pTransferError);
    m_usResultMsgId = std::to_string(static_cast<unsigned long>(pTransferError->GetId())).c_str();
  }
  // Whatever happens below, the open's own failure is the result.
  struct TransferErrorHolder {
    // This is a reference to pTransferError itself, not a copy. An early return below releases the
    // error, while setting pTransferError to null takes it away from the holder.
    CATError*& pError;
    ~TransferErrorHolder() {
      if (pError) pError->Release();
    }
  } Holder{pTransferError};

  if (!m_bCalledByScript) KDN_CHECK_HR(RunAfterLoadCallback(TRUE), "RunAfterLoadCallback");
  if (!KDNGlobVarsUtil::GetUseBatchMode()) {
    hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    KDNErrorUtil::ForgetError(hr);
    if (m_bCalledByToCatia || m_bRunAsCommand) RequestDelayedDestruction();
  } else if (m_bRunAsCommand) {
    // In batch mode the transfer that created a load ends it after reading
    // its results; a command CATIA runs has nobody else to end it.
    RequestDelayedDestruction();
  }
  if (pTransferError) {
    CATError* pError = pTransferError;
    // Cleared first, so that the holder does not release the error that GetReturn is given.
    pTransferError = nullptr;
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

// Second half of Execute, called with the exit code of the before-load program. It has no result
// to hand back, so failures are shown or traced here and none may leave the method.
void KDNOpenCmd::ContinueExecute(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::ContinueExecute");
  // The program's end after its time was up: the open went on then.
  if (!TakeBeforeLoadProgramEnd()) return;
  // Set before anything that can show a dialog, so that a Cancel arriving meanwhile leaves the
  // command alive.
  m_bContinueExecuteRunning = TRUE;
  m_bWaitingForProgram = FALSE;
  // The busy title the run set is still on.
  KDNQueryDialogBusyTitle Title(!KDNGlobVarsUtil::GetUseBatchMode(), false);
  KDN_TRACE("ExitCode:", static_cast<long long>(iExitCode));
  CATTry {
    if (iExitCode != 0) {
      ShowOpenError(E_FAIL, BeforeLoadRefusal(iExitCode));
    } else {
      const HRESULT hr = Open();
      if (FAILED(hr)) ShowOpenError(hr, nullptr);
    }
  }
  CATCatch(CATError, pError) { ShowOpenError(E_FAIL, pError); }
  CATEndTry;
  Title.Normal();
  // FALSE, because a node that cannot be read must not keep the lines below from ending the
  // command.
  const HRESULT hr = RunAfterLoadCallback(FALSE);
  KDN_CHECK_HR_TRACE(hr, "RunAfterLoadCallback");
  KDNErrorUtil::ForgetError(hr);
  if (!KDNGlobVarsUtil::GetUseBatchMode()) {
    const HRESULT hrList = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
    KDN_CHECK_HR_TRACE(hrList, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    KDNErrorUtil::ForgetError(hrList);
    // No condition is needed: Execute starts the before-load program only for a command or a
    // transfer.
    RequestDelayedDestruction();
  } else if (m_bCalledByToCatia || m_bRunAsCommand) {
    // A transfer to CATIA left it running for the program, and a command
    // CATIA runs has no creator to end it: nobody else ends it now.
    RequestDelayedDestruction();
  }
}

// bFailOnNodeRead decides what an unreadable start node means. With TRUE, as from Execute, the
// method fails before the program starts; with FALSE, as from ContinueExecute, the program runs
// without "-id". If no program is set up, the call does nothing and succeeds.
HRESULT KDNOpenCmd::RunAfterLoadCallback(unsigned char bFailOnNodeRead) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::RunAfterLoadCallback");
  const CATUnicodeString usAfterLoad = kdn_load_program::Line("OnAfterLoadCB");
  if (usAfterLoad.GetLengthInChar() == 0) KDN_RETURN_OK;
  std::vector<std::string> Arguments = {"-r", "OnAfterLoadCB"};
  kdn_load_program::AppendCurrentDocument(&Arguments);
  HRESULT hr = S_OK;
  // Without a start node (nothing was selected) the program gets no key.
  if (!!m_spIRepNodeOnSelectedStartNode) {
    // After an open from the selection this is the last node handled, so the program gets one key
    // even if several files were opened.
    std::string Key;
    hr = KeyAndFileName(m_spIRepNodeOnSelectedStartNode, &Key, nullptr);
    if (FAILED(hr)) {
      if (bFailOnNodeRead) KDN_CHECK_HR(hr, "KeyAndFileName");
      KDN_CHECK_HR_TRACE(hr, "KeyAndFileName");
      KDNErrorUtil::ForgetError(hr);
    } else {
      Arguments.insert(Arguments.end(), {"-id", Key});
    }
  }
  const CATUnicodeString usLine = kdn_load_program::LineWith(usAfterLoad, Arguments);
  KDN_TRACE("after-load program: ", usLine);
  unsigned long iExitCode = 0;
  hr = KDNSystemUtil::SystemCall(usLine, &iExitCode, TRUE, CATUnicodeString(), FALSE, usLine);
  // A program that cannot be started is only traced, since the open is already done. Its exit code
  // has no effect on the result either.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSystemUtil::SystemCall");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Without a start node the selected nodes are opened one after another; otherwise just the start
// node. A node that does not offer the action is passed over with success, so S_OK can also mean
// that nothing was opened.
HRESULT KDNOpenCmd::Open() {
  KDN_DEBUG_SCOPE("KDNOpenCmd::Open");
  if (!m_spIRepNodeOnSelectedStartNode) {
    CATListValCATBaseUnknown_var Selected;
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNodes(&Selected, true), "KDNUserInterfaceUtil::GetSelectedRepNodes");
    // CATIA lists count from 1, so the last index is Size() itself.
    for (int i = 1; i <= Selected.Size(); i++) {
      // The node goes into the member because OffersAction and OpenStartNode read it from there.
      // It stays set after the loop, so a further call of Open would take this node and not the
      // selection.
      m_spIRepNodeOnSelectedStartNode = Selected[i];
      KDN_CHECK_VAR(m_spIRepNodeOnSelectedStartNode);
      // The first node that fails to open ends the loop: with a failure at the second of three,
      // the first stays open and the third is not tried.
      if (OffersAction("Open")) KDN_CHECK_HR(OpenStartNode(), "OpenCatiaFile");
    }
    KDN_RETURN_OK;
  }
  // A catalog mode accepts its own action as well as "Open". A node that offers only "OpenCatalog"
  // is opened when m_bOpenCatalog is set and passed over in a plain open.
  const bool bHasAction = OffersAction("Open") || (m_bOpenCatalog && OffersAction("OpenCatalog")) ||
                          (m_bOpenCatalogForEdit && OffersAction("OpenCatalogForEdit"));
  if (bHasAction) KDN_CHECK_HR(OpenStartNode(), "OpenCatiaFile");
  KDN_RETURN_OK;
}

// A node whose actions cannot be read counts as not offering the action. In a selection it is
// passed over, and the remaining nodes still get their turn.
bool KDNOpenCmd::OffersAction(const char* pcAction) {
  unsigned char bHasAction = FALSE;
  const HRESULT hr = HasOpenContextAction(m_spIRepNodeOnSelectedStartNode, &bHasAction, pcAction);
  if (SUCCEEDED(hr)) return bHasAction != 0;
  KDN_CHECK_HR_TRACE(hr, "HasOpenContextAction");
  KDNErrorUtil::ForgetError(hr);
  return false;
}

HRESULT KDNOpenCmd::OpenStartNode() {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenStartNode");
  HRESULT hr = OpenCatiaFile();
  // The first run can ask for another node to be opened in place of this one by setting
  // m_bOpenSupersedingNode. That is followed once: a request made by the second run starts no
  // third.
  if (SUCCEEDED(hr) && m_bOpenSupersedingNode) {
    // Reset before the second run, which would otherwise begin with the request of the first still
    // set.
    m_bOpenSupersedingNode = FALSE;
    m_spIRepNodeOnSelectedStartNode = m_spIRepNodeOnSupersededNode;
    // The lists still hold the files of the first node. They are emptied so that the second run
    // works on its own files only.
    m_FilesToDownload.RemoveAll();
    m_NotDownloadedFiles.RemoveAll();
    m_SuccessfullyDownloadedFiles.RemoveAll();
    hr = OpenCatiaFile();
  }
  return hr;
}

// The answer comes from the schema node of the PDM object: the action must be listed there under
// exactly the name passed in. A node without a PDM or schema node is a failure, not a "no";
// OffersAction turns it into one.
HRESULT KDNOpenCmd::HasOpenContextAction(const KDNIRepNode_var& spIRepNode, unsigned char* pbHasOpenContextAction,
                                         CATUnicodeString usActionName) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::HasOpenContextAction");
  KDN_CHECK_ASSERT(pbHasOpenContextAction != NULL);
  // In insert mode the answer is yes before the node is looked at, so even a null node passes
  // here.
  if (m_bInsertMode) {
    *pbHasOpenContextAction = TRUE;
    KDN_RETURN_OK;
  }
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNSchemaNode* pSchemaNode = nullptr;
  KDN_CHECK_HR(spIPdmNode->GetSchemaNodePtr(&pSchemaNode), "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  *pbHasOpenContextAction = pSchemaNode->IsContextAction(usActionName) ? TRUE : FALSE;
  KDN_TRACE("KDNOpenCmd::HasOpenContextAction -> node '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIRepNode)),
            *pbHasOpenContextAction ? "' has '" : "' does not have '", usActionName, "' context action.");
  KDN_RETURN_OK;
}
