// The structure load as a command: the local-session question, the user
// programs before and after the load, the load itself with the superseded
// root loaded again, the PDM information of the loaded product, the error
// display, the information list and the end of the command.
//
// A command that runs as a command (or for a transfer to CATIA) ends itself
// on every exit, failures included; the query dialog gets its normal title
// back on every exit too.

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATProcess.h"
#include "KDNCacheModeUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNInfoUtil.h"
#include "KDNLoadProgramLine.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialogBusyTitle.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Shows an error the command caught: in the information list while a
// script runs the program (when asked), else by the standard display.
void LsShowCaughtError(CATError* pError, unsigned char bScriptToInfoList, const char* iFile, int iLine) {
  if (bScriptToInfoList && KDNGlobVarsUtil::GetScriptApiIsActive() && pError) {
    pError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return;
  }
  KDNCmd::PromptCaughtError(pError, iFile, iLine);
}

// A load the user starts on a node of a PDM window that was never expanded
// would bring the node's file alone and open its structure as broken links:
// the structure below the node is expanded first, as far as the schema's
// structure relation allows it for the node's class. A node the user
// expanded, even in part, is loaded as the window shows it.
HRESULT LsExpandUnexpandedStartNode(const KDNIRepNode_var& spIRepNodeOnStartNode, unsigned char bWithLinks) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::Execute");
  KDN_CHECK_VAR(spIRepNodeOnStartNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spIRepNodeOnStartNode->GetDirectChildren(&Children, FALSE), "spIRepNodeOnStartNode->GetDirectChildren");
  if (Children.Size() > 0) KDN_RETURN_OK;
  KDN_TRACE("the start node was never expanded: expanding it before the load");
  const HRESULT hr =
      KDNUserInterfaceUtil::ExpandIfNeeded(spIRepNodeOnStartNode, TRUE, ExpandModeSessionDefault, bWithLinks, NULL);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

void LsShowInfoList() {
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

void KDNLoadStructureCmd::EndIfSelfEnding() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::EndIfSelfEnding");
  if (!m_bCalledByToCatia && !m_bRunAsCommand) return;
  KDN_TRACE("before RequestDelayedDestruction");
  RequestDelayedDestruction();
  KDN_TRACE("after RequestDelayedDestruction");
}

HRESULT KDNLoadStructureCmd::TakeSelectedStartNodeIfNeeded() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::TakeSelectedStartNodeIfNeeded");
  if (!!m_spIRepNodeOnSelectedStartNode) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNode(&m_spIRepNodeOnSelectedStartNode),
               "KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_VAR(m_spIRepNodeOnSelectedStartNode);
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::Execute");
  KDN_TRACE("KDNLoadStructureCmd::Execute -> ",
            KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIRepNodeOnSelectedStartNode)));
  unsigned char bContinueLoad = TRUE;
  HRESULT hr = KDNUserInterfaceUtil::CheckForKdnSessionContentFile("ContinueLoadDeleteLocalSession", &bContinueLoad);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::CheckForKdnSessionContentFile");
    KDNErrorUtil::ForgetError(hr);
  }
  if (!bContinueLoad) {
    EndIfSelfEnding();
    KDN_RETURN_OK;
  }

  const bool bWithDialog = !KDNGlobVarsUtil::GetUseBatchMode() && !m_bCalledByScript;
  KDNQueryDialogBusyTitle Title(bWithDialog, bWithDialog);
  CATTry {
    hr = TakeSelectedStartNodeIfNeeded();
    if (FAILED(hr)) {
      EndIfSelfEnding();
      return hr;
    }
    unsigned char bIsCatProduct = FALSE;
    hr = KDNRepTreeUtil::RepresentsCatProductNode(m_spIRepNodeOnSelectedStartNode, &bIsCatProduct);
    if (FAILED(hr)) {
      EndIfSelfEnding();
      return KDNErrorUtil::HResultFailedReturn(hr, "KDNRepTreeUtil::RepresentsCatProductNode", __FILE__, __LINE__);
    }
    // The loads a PDM window's header starts, of a node that may hold a
    // structure (a CATProduct, a part of the BOM); the other creators
    // expand what they load themselves, or load from the server's structure.
    if (m_bRunAsCommand && !m_bIgnoreCurrentPdmWindow) {
      unsigned char bIsPart = FALSE;
      if (!bIsCatProduct) {
        const HRESULT hrPart = KDNRepTreeUtil::RepresentsPdmPartNode(m_spIRepNodeOnSelectedStartNode, &bIsPart, NULL);
        KDN_CHECK_HR_TRACE(hrPart, "KDNRepTreeUtil::RepresentsPdmPartNode");
        KDNErrorUtil::ForgetError(hrPart);
        if (FAILED(hrPart)) bIsPart = FALSE;
      }
      if (bIsCatProduct || bIsPart) {
        hr = LsExpandUnexpandedStartNode(m_spIRepNodeOnSelectedStartNode, m_bLoadFileWithLinks);
        if (FAILED(hr)) {
          EndIfSelfEnding();
          return hr;
        }
      }
    }

    unsigned char bStarted = FALSE;
    hr = StartBeforeLoadProgram(&bStarted);
    if (FAILED(hr)) {
      EndIfSelfEnding();
      return hr;
    }
    if (bStarted) {
      // ContinueExecute goes on when the program has ended.
      Title.KeepBusy();
      KDN_RETURN_OK;
    }

    const HRESULT hrLoad = LoadStructure(FALSE, FALSE);
    CATError* pErrorFromLoadStructure = FAILED(hrLoad) ? CATError::CATGetLastError(hrLoad) : nullptr;
    WritePdmInfoToLoadedProduct();
    Title.Normal();
    if (FAILED(hrLoad)) {
      CATError* pError = pErrorFromLoadStructure;
      if (!pError) {
        KDN_TRACE("pErrorFromLoadStructure is NULL, using CATError::CATGetLastError");
        pError = CATError::CATGetLastError(hrLoad);
      }
      if (pError) {
        // The result is read by whoever started the command (the user's
        // summary, the sender's answer): plain words; the trace keeps all.
        KDN_TRACE("load failed: ", pError->GetNLSMessage());
        m_usResultString = KDNErrorUtil::UserText(pError);
        const std::string Id = std::to_string(static_cast<unsigned long>(pError->GetId()));
        if (!Id.empty()) m_usResultMsgId = Id.c_str();
        KDN_TRACE("m_usResultString:", m_usResultString, " m_usResultMsgId:", m_usResultMsgId);
      }
      EndIfSelfEnding();
      if (pErrorFromLoadStructure) {
        KDN_TRACE("returning pErrorFromLoadStructure");
        return CATError::GetReturn(2, pErrorFromLoadStructure, nullptr, __FILE__, __LINE__);
      }
      if (pError) pError->Release();
      KDN_TRACE("general KDN_CHECK_HR");
      return KDNErrorUtil::HResultFailedReturn(hrLoad, "LoadStructure", __FILE__, __LINE__);
    }
  }
  CATCatch(CATError, pError) {
    LsShowCaughtError(pError, TRUE, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;

  Title.Normal();
  LsShowInfoList();
  if (!m_bCalledByScript) {
    hr = StartAfterLoadProgram(TRUE);
    if (FAILED(hr)) {
      EndIfSelfEnding();
      return hr;
    }
  }
  EndIfSelfEnding();
  KDN_RETURN_OK;
}

void KDNLoadStructureCmd::ContinueExecute(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::ContinueExecute");
  // The program's end after its time was up: the load went on then.
  if (!TakeBeforeLoadProgramEnd()) return;
  m_bContinueExecuteRunning = TRUE;
  m_bWaitingForProgram = FALSE;
  KDN_TRACE("ExitCode:", static_cast<long long>(iExitCode));
  KDNQueryDialogBusyTitle Title(!KDNGlobVarsUtil::GetUseBatchMode(), false);
  if (iExitCode != 0) {
    // A program that refuses tells its user why; one that ran past its time
    // was stopped by the load, which says so.
    if (BeforeLoadProgramTimedOut()) {
      CATError* pError = BeforeLoadRefusal(iExitCode);
      LsShowCaughtError(pError, TRUE, __FILE__, __LINE__);
      if (pError) pError->Release();
    }
    Title.Normal();
    LsShowInfoList();
    RequestDelayedDestruction();
    return;
  }
  CATTry {
    KDN_CHECK_HR_THROW(TakeSelectedStartNodeIfNeeded(), "TakeSelectedStartNodeIfNeeded");
    const HRESULT hrLoad = LoadStructure(FALSE, FALSE);
    CATError* pErrorFromLoadStructure = FAILED(hrLoad) ? CATError::CATGetLastError(hrLoad) : nullptr;
    WritePdmInfoToLoadedProduct();
    Title.Normal();
    if (FAILED(hrLoad)) {
      if (pErrorFromLoadStructure) {
        KDN_TRACE("throwing pErrorFromLoadStructure");
        CATThrow(pErrorFromLoadStructure);
      }
      KDN_TRACE("general KDN_CHECK_HR");
      KDNErrorUtil::HResultFailedThrow(hrLoad, "LoadStructure", __FILE__, __LINE__);
    }
  }
  CATCatch(CATError, pError) {
    LsShowCaughtError(pError, FALSE, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  Title.Normal();
  LsShowInfoList();
  const HRESULT hr = StartAfterLoadProgram(FALSE);
  KDN_CHECK_HR_TRACE(hr, "StartAfterLoadProgram");
  KDNErrorUtil::ForgetError(hr);
  RequestDelayedDestruction();
}

HRESULT KDNLoadStructureCmd::StartBeforeLoadProgram(unsigned char* pbStarted) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::StartBeforeLoadProgram");
  KDN_CHECK_ASSERT(pbStarted != NULL);
  *pbStarted = FALSE;
  const CATUnicodeString usBeforeLoad = kdn_load_program::Line("OnBeforeLoadCB");
  if (!m_spIRepNodeOnSelectedStartNode || usBeforeLoad.GetLengthInChar() == 0 || m_bCalledByScript ||
      !(m_bCalledByToCatia || m_bRunAsCommand))
    KDN_RETURN_OK;
  CATUnicodeString usRetrieve;
  if (KDNSchemaUtil::SettingExists("RetrieveLinkedFileInfoBeforeLoadCallback", &usRetrieve) && usRetrieve == "true") {
    KDN_TRACE("calling AddRelatedFilesToInternalPdmGraph");
    const HRESULT hr = AddRelatedFilesToInternalPdmGraph();
    KDN_CHECK_HR_TRACE(hr, "AddRelatedFilesToInternalPdmGraph");
    KDNErrorUtil::ForgetError(hr);
  }
  KDNIPdmNode_var spIPdmNodeOnStartNode;
  KDN_CHECK_HR(m_spIRepNodeOnSelectedStartNode->GetPdmNode(&spIPdmNodeOnStartNode, TRUE, nullptr),
               "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
  KDN_CHECK_VAR_THROW(spIPdmNodeOnStartNode);
  std::vector<std::string> Arguments = {"-r", "OnBeforeLoadCB", "-id",
                                        spIPdmNodeOnStartNode->GetPdmKey().ConvertToStdString()};
  CATUnicodeString usFileName;
  const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnStartNode, &usFileName, FALSE);
  if (FAILED(hrName)) {
    KDN_TRACE("no CATIA file name for the before-load program");
    KDNErrorUtil::ForgetError(hrName);
  } else if (usFileName.GetLengthInChar() > 0) {
    Arguments.insert(Arguments.end(), {"-f", usFileName.ConvertToStdString()});
  }
  const CATUnicodeString usLine = kdn_load_program::LineWith(usBeforeLoad, Arguments);
  KDN_TRACE("OnBeforeLoadCB: ", usLine);
  const HRESULT hr =
      RunBeforeLoadProgram(usLine, static_cast<KDNSystemUtil::Continuation>(&KDNLoadStructureCmd::ContinueExecute));
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    CATThrow(KDNMessageUtil::ProcessCreationFailed());
  }
  *pbStarted = TRUE;
  m_bWaitingForProgram = TRUE;
  KDN_RETURN_OK;
}

void KDNLoadStructureCmd::WritePdmInfoToLoadedProduct() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::WritePdmInfoToLoadedProduct");
  CATUnicodeString usValue;
  if (!KDNSchemaUtil::SettingExists("SetPartNumberAtLoad", &usValue) || KDNPdmSessionUtil::UseBomPartStructure() ||
      (usValue != "true" && usValue != "noVisuCATParts"))
    return;
  KDNILinkToPsn_var spILinkToPsn(m_spIRepNodeOnSelectedStartNode);
  if (!spILinkToPsn) return;
  CATBoolean bExists = FALSE;
  CATIProduct_var spIProduct;
  HRESULT hr = spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProduct);
  if (FAILED(hr) || !bExists || !spIProduct) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  CATListValCATUnicodeString Names, CurrentValues, PdmValues;
  CATListValCATBaseUnknown_var PsnNodes;
  hr = KDNCacheModeUtil::SetPdmInfoIfNecessary(&spIProduct, &Names, &CurrentValues, &PdmValues, &PsnNodes);
  if (FAILED(hr)) {
    KDN_TRACE("KDNCacheModeUtil::SetPdmInfoIfNecessary failed");
    KDNErrorUtil::ForgetError(hr);
  }
}

HRESULT KDNLoadStructureCmd::StartAfterLoadProgram(unsigned char bFailWithoutPdmNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::StartAfterLoadProgram");
  const CATUnicodeString usAfterLoad = kdn_load_program::Line("OnAfterLoadCB");
  if (usAfterLoad.GetLengthInChar() == 0) KDN_RETURN_OK;
  // The line reads the value, " -r OnAfterLoadCB " and then each further
  // option after a blank of its own.
  std::vector<std::string> Arguments;
  kdn_load_program::AppendCurrentDocument(&Arguments);
  HRESULT hr = S_OK;
  // Without a start node (nothing could be selected) the program gets no key.
  if (!!m_spIRepNodeOnSelectedStartNode) {
    KDNIPdmNode_var spIPdmNodeOnStartNode;
    hr = m_spIRepNodeOnSelectedStartNode->GetPdmNode(&spIPdmNodeOnStartNode, TRUE, nullptr);
    if (FAILED(hr)) {
      if (bFailWithoutPdmNode) KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
      KDN_CHECK_HR_TRACE(hr, "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
      KDNErrorUtil::ForgetError(hr);
    } else if (!!spIPdmNodeOnStartNode) {
      Arguments.insert(Arguments.end(), {"-id", spIPdmNodeOnStartNode->GetPdmKey().ConvertToStdString()});
    }
  }
  const CATUnicodeString usLine = kdn_load_program::LineWith(usAfterLoad + " -r OnAfterLoadCB ", Arguments);
  KDN_TRACE("OnAfterLoadCB: ", usLine);
  unsigned long iExitCode = 0;
  // Started on its own and not waited for; the line is traced above.
  hr = KDNSystemUtil::SystemCall(usLine, &iExitCode, TRUE, CATUnicodeString(), FALSE, CATUnicodeString());
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSystemUtil::SystemCall");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::LoadStructure(unsigned char bRestoreBackupFiles, unsigned char bNoWindow) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::LoadStructure");
  KDN_CHECK_HR(TakeSelectedStartNodeIfNeeded(), "TakeSelectedStartNodeIfNeeded");
  HRESULT hr = LoadStructure(m_spIRepNodeOnSelectedStartNode, bNoWindow, nullptr, bRestoreBackupFiles, FALSE, TRUE);
  // The root was replaced by its superseding object: that one is loaded in
  // its place. The superseded check replaces a root only by an object this
  // command has not loaded as a root before, so a chain of superseding
  // objects that comes back ends.
  while (m_bRootPrdDuplicatSuperseded && SUCCEEDED(hr)) {
    KDN_TRACE("special case (m_bRootPrdDuplicatSuperseded && SUCCEEDED(hr))");
    m_FilesToDownload.RemoveAll();
    m_NotDownloadedFiles.RemoveAll();
    m_SuccessfullyDownloadedFiles.RemoveAll();
    if (!!m_spIProductOnInsertedNode)
      KDN_CHECK_HR(SetReplaceMode(m_spIProductOnInsertedNode, TRUE), "SetReplaceMode");
    m_bRootPrdDuplicatSuperseded = FALSE;
    hr = LoadStructure(m_spIRepNodeOnSelectedStartNode, bNoWindow, nullptr, FALSE, FALSE, TRUE);
  }
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  return KDNErrorUtil::HResultFailedReturn(hr, "KDNLoadStructureCmd::LoadStructure", __FILE__, __LINE__);
}

HRESULT KDNLoadStructureCmd::AddRelatedFilesToInternalPdmGraph() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::AddRelatedFilesToInternalPdmGraph");
  CATListValCATBaseUnknown_var RelatedFileNodes;
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  HRESULT hr = GetNeededCatiaFileNodes(m_spIRepNodeOnSelectedStartNode, spIKdnFrmWindow,
                                       KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE, FALSE,
                                       &RelatedFileNodes);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetNeededCatiaFileNodes");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_CHECK_VAR(m_spIRepNodeOnSelectedStartNode);
  KDNIPdmNode_var spPdmNodeOnStartNode;
  KDN_CHECK_HR(m_spIRepNodeOnSelectedStartNode->GetPdmNode(&spPdmNodeOnStartNode, TRUE, nullptr),
               "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
  KDN_CHECK_VAR(spPdmNodeOnStartNode);
  // Made for what it records: the linked and related files in the graph.
  CATListValCATBaseUnknown_var FilesToDownload;
  KDN_CHECK_HR(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                   RelatedFileNodes, &FilesToDownload, nullptr, FALSE, m_bLoadFileWithLinks, m_bLoadFileWithDrawing,
                   spPdmNodeOnStartNode, TRUE, nullptr, nullptr, &m_spILoadCtx, LOADMODE_INVALID, nullptr),
               "KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_RETURN_OK;
}
