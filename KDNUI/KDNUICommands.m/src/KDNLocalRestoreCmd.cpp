// The local restore of the client session file.
//
// The run has two halves. The first only reads and checks: the file, the
// empty layout, user and context product, the root files and the question
// about the missing ones, the element "ht" read into a registry of its own
// (so a damaged registry stops the restore before anything opens), and the
// PDM object names of the drawings. The second changes the session, each
// step undone when a later one fails: the documents are opened, the node
// container merges the saved nodes (all or nothing by itself), the drawings
// are registered in the restored registry, and only then does that registry
// become the session's.

#include "KDNLocalRestoreCmd.h"

#include <vector>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATGetLoginName.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSession.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSavedClientSession.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// A document the restore opened; one that was in the session before keeps
// its place there when the restore is undone, only its window closes.
struct LrOpenedDocument {
  CATUnicodeString usPath;
  CATIEditor_var spEditor;
  CATDocument* pDocument = nullptr;
  bool bWasInSession = false;
};

// What the second half changed, for its undoing.
struct LrChanges {
  std::vector<LrOpenedDocument> Opened;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  bool bNodesMerged = false;
  bool bContainerWasEmpty = false;
};

// A drawing to register again: its path and its PDM object name.
struct LrDrawing {
  CATUnicodeString usPath;
  CATUnicodeString usPdmFileObjInfo;
};

[[noreturn]] void LrRaise(CATError* pError) { CATError::Throw(pError, __FILE__, __LINE__); }

// A saved session file without a part the restore needs, or with one that
// cannot be read: the user is told which file, the trace what was wrong.
[[noreturn]] void LrRaiseDamaged(const CATUnicodeString& usPath, const char* pcWhat) {
  KDN_DEBUG_SCOPE("KDNLocalRestoreCmd::RaiseDamaged");
  KDN_TRACE("the saved session '", usPath, "' is damaged: ", pcWhat);
  LrRaise(KDNMessageUtil::LocalRestoreSessionFileDamaged(usPath));
}

// The login user as the session file names it: a Windows-authentication
// user is the operating system's login name.
CATUnicodeString LrCurrentUser() {
  CATUnicodeString usUser;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, 1);
  if (usUser == "Windows User") {
    char Name[1024] = {0};
    if (CATGetLoginName(Name, static_cast<int>(sizeof(Name)) - 1) == CATLibSuccess) usUser = Name;
  }
  return usUser;
}

CATUnicodeString LrAttribute(const CATIDOMElement_var& spElement, const char* pcName) {
  CATUnicodeString usValue;
  if (FAILED(spElement->GetAttribute(pcName, usValue))) usValue = CATUnicodeString();
  CATError::CATCleanLastError();
  return usValue;
}

// The single direct child with the tag of the file's root element, null for
// none (and for two). The XML utilities' single-child look-up in its direct
// mode falls back to the first deeper element of the tag; the file's
// sections are the root's own children, so a deeper one counts as none.
CATIDOMElement_var LrDirectChild(const CATIDOMElement_var& spIDOMElementOnRoot, const char* pcTag) {
  CATIDOMElement_var spIDOMFound;
  const HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElementOnRoot, pcTag, &spIDOMFound, 1);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !spIDOMFound) return CATIDOMElement_var();
  CATIDOMNode_var spIDOMParent;
  KDN_CHECK_HR_THROW(spIDOMFound->GetParentNode(spIDOMParent), "spIDOMFound->GetParentNode");
  return spIDOMParent == spIDOMElementOnRoot ? spIDOMFound : CATIDOMElement_var();
}

// The registry's text, to be read by the session's registry: the handover
// of a registry built beside the session's.
HRESULT LrHandOverRegistry(KDNLoadManager& ioStaging) {
  KDN_DEBUG_SCOPE("KDNLocalRestoreCmd::HandOverRegistry");
  CATUnicodeString usXml;
  KDN_CHECK_HR(ioStaging.WriteToXml(&usXml), "KDNLoadManager::WriteToXml");
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spIDOMDocument, 0),
               "KDNXmlUtil::GetDomDocumentFromXmlString");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnHtNode;
  KDN_CHECK_HR(spIDOMDocument->GetDocumentElement(spIDOMElementOnHtNode), "GetDocumentElement");
  KDN_CHECK_HR(g_KDNLoadManager.LoadFromXml(spIDOMElementOnHtNode), "g_KDNLoadManager.LoadFromXml");
  KDN_RETURN_OK;
}

// Closes what the restore opened, last first, and empties the node container
// again when it was empty before the merge. Failures are traced.
void LrUndo(LrChanges& ioChanges, CATIIniInteractiveSession* pIIniInteractiveSession) {
  KDN_DEBUG_SCOPE("KDNLocalRestoreCmd::Undo");
  if (ioChanges.bNodesMerged) {
    if (ioChanges.bContainerWasEmpty && !!ioChanges.spIPdmNodeCont)
      KDN_CHECK_HR_TRACE(ioChanges.spIPdmNodeCont->Cleanup(), "spIPdmNodeCont->Cleanup");
    else
      KDN_TRACE("the node container held nodes before the restore: the saved nodes read stay in it");
  }
  for (size_t i = ioChanges.Opened.size(); i-- > 0;) {
    LrOpenedDocument& Opened = ioChanges.Opened[i];
    KDN_TRACE("closing '", Opened.usPath, "' again");
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    if (Opened.bWasInSession) {
      if (pFrmLayout && Opened.pDocument) pFrmLayout->RemoveWindowsOf(Opened.pDocument);
    } else if (pIIniInteractiveSession && !!Opened.spEditor) {
      KDN_CHECK_HR_TRACE(pIIniInteractiveSession->Close(Opened.spEditor), "CATIIniInteractiveSession::Close");
    }
  }
  CATError::CATCleanLastError();
}

// Both halves of the restore; raises what stops it.
void LrRestore(LrChanges& ioChanges, CATIIniInteractiveSession** ppIIniInteractiveSession) {
  KDN_DEBUG_SCOPE("KDNLocalRestoreCmd::Restore");
  // ---- checks: nothing changes ----
  CATUnicodeString usExMapPath, usPath;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR_THROW(KDNFileUtil::MakePath(usExMapPath, KDNSavedClientSession::FileName, &usPath),
                     "KDNFileUtil::MakePath");
  unsigned char bExists = FALSE;
  KDN_CHECK_HR_THROW(KDNFileUtil::FileExists(usPath, &bExists), "KDNFileUtil::FileExists");
  if (!bExists) LrRaise(KDNMessageUtil::LocalRestoreNoSavedSession());

  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT_THROW(pFrmLayout != NULL);
  if (pFrmLayout->GetWindowCount() > 0) LrRaise(KDNMessageUtil::LocalRestoreSessionNotEmpty());

  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR_THROW(KDNXmlUtil::GetDocumentInExchangeMap(KDNSavedClientSession::FileName, &spIDOMDocument, &usExMapPath),
                     "KDNXmlUtil::GetDocumentInExchangeMap");
  KDN_CHECK_VAR_THROW(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnDocumentRoot;
  KDN_CHECK_HR_THROW(spIDOMDocument->GetDocumentElement(spIDOMElementOnDocumentRoot), "GetDocumentElement");
  KDN_CHECK_ASSERT_THROW(spIDOMElementOnDocumentRoot != NULL_var);
  const CATIDOMElement_var spIDOMElementOnSessionNode = LrDirectChild(spIDOMElementOnDocumentRoot, "session");
  if (!spIDOMElementOnSessionNode) LrRaiseDamaged(usPath, "spIDOMElementOnSessionNode != NULL_var");
  HRESULT hr = S_OK;

  const CATUnicodeString usCurrentUser = LrCurrentUser();
  CATUnicodeString usContextProduct, usContextProductId;
  KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
  const CATUnicodeString usSavedUser = LrAttribute(spIDOMElementOnSessionNode, "user");
  const CATUnicodeString usSavedContextProduct = LrAttribute(spIDOMElementOnSessionNode, "contextProduct");
  const CATUnicodeString usSavedContextProductId = LrAttribute(spIDOMElementOnSessionNode, "contextProductId");
  KDN_TRACE("saved user '", usSavedUser, "' current '", usCurrentUser, "', saved context product '",
            usSavedContextProduct, "' (", usSavedContextProductId, ") current '", usContextProduct, "' (",
            usContextProductId, ")");
  if (usSavedUser != usCurrentUser) LrRaise(KDNMessageUtil::LocalRestoreWrongUser(usSavedUser));
  if (usSavedContextProduct != usContextProduct || usSavedContextProductId != usContextProductId)
    LrRaise(KDNMessageUtil::LocalRestoreWrongContextProduct(usSavedContextProduct));

  CATListValCATBaseUnknown_var RootFileElements;
  KDN_CHECK_HR_THROW(KDNXmlUtil::GetElements(spIDOMElementOnSessionNode, "rootFile", "", "", &RootFileElements),
                     "KDNXmlUtil::GetElements");
  CATListValCATUnicodeString ExistingRootFiles, MissingRootFiles;
  for (int i = 1; i <= RootFileElements.Size(); i++) {
    CATIDOMNode_var spIDOMNode(RootFileElements[i]);
    KDN_CHECK_VAR_THROW(spIDOMNode);
    CATUnicodeString usRootFile;
    KDN_CHECK_HR_THROW(KDNXmlUtil::GetCharData(spIDOMNode, &usRootFile, 1), "KDNXmlUtil::GetCharData");
    if (usRootFile.IsNull()) continue;
    unsigned char bRootFileExists = FALSE;
    hr = KDNFileUtil::FileExists(usRootFile, &bRootFileExists);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bRootFileExists)
      ExistingRootFiles.Append(usRootFile);
    else
      MissingRootFiles.Append(usRootFile);
  }
  if (MissingRootFiles.Size() > 0 &&
      KDNPromptUtil::PromptMessage("LocalRestoreMissingFilesDetected", MissingRootFiles,
                                   KDN_PROMPT_STYLE_QUESTION_YES_NO, "LocalRestoreMissingFilesDetectedTitle",
                                   "LocalRestoreMissingFilesContinue") == KDN_PROMPT_RESULT_NO) {
    KDN_TRACE("the user does not restore without the missing files");
    return;
  }

  // The registry and the drawings' PDM object names, read before anything
  // opens: a registry that cannot be read stops the restore here.
  const CATIDOMElement_var spIDOMElementOnHtNode = LrDirectChild(spIDOMElementOnDocumentRoot, "ht");
  if (!spIDOMElementOnHtNode) LrRaiseDamaged(usPath, "spIDOMElementOnHtNode != NULL_var");
  KDNLoadManager RestoredRegistry;
  hr = RestoredRegistry.LoadFromXml(spIDOMElementOnHtNode);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    LrRaiseDamaged(usPath, "RestoredRegistry.LoadFromXml");
  }
  std::vector<LrDrawing> Drawings;
  for (int i = 1; i <= ExistingRootFiles.Size(); i++) {
    if (!KDNFileUtil::FileHasExtension(ExistingRootFiles[i], "CATDrawing")) continue;
    CATUnicodeString usFileName;
    KDN_CHECK_HR_THROW(KDNFileUtil::GetFileNameFromPathString(ExistingRootFiles[i], &usFileName),
                       "KDNFileUtil::GetFileNameFromPathString");
    LrDrawing Drawing;
    Drawing.usPath = ExistingRootFiles[i];
    KDN_CHECK_HR_THROW(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &Drawing.usPdmFileObjInfo),
                       "KDNInfoUtil::GetPdmFileObjInfo");
    Drawings.push_back(Drawing);
  }

  CATSession* pSession = nullptr;
  KDN_CHECK_HR_THROW(KDNDocUtil::GetSessionPtr(&pSession), "KDNDocUtil::GetSessionPtr");
  KDN_CHECK_ASSERT_THROW(pSession != NULL);
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  hr = pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession));
  KDNErrorUtil::ForgetError(hr);
  KDN_CHECK_ASSERT_THROW(pIIniInteractiveSession != NULL);
  *ppIIniInteractiveSession = pIIniInteractiveSession;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                     "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR_THROW(spIPdmNodeCont);

  // ---- changes: each undone when a later step fails ----
  for (int i = 1; i <= ExistingRootFiles.Size(); i++) {
    LrOpenedDocument Opened;
    Opened.usPath = ExistingRootFiles[i];
    Opened.bWasInSession = pSession->FindByStorageName(Opened.usPath) != nullptr;
    CATIEditor* pIEditor = nullptr;
    hr = pIIniInteractiveSession->Open(Opened.usPath, FALSE, &pIEditor);
    if (pIEditor) {
      Opened.spEditor = pIEditor;
      pIEditor->Release();
    }
    if (SUCCEEDED(hr) && !!Opened.spEditor) {
      CATFrmEditor* pFrmEditor = Opened.spEditor->GetEditor();
      Opened.pDocument = pFrmEditor ? pFrmEditor->GetDocument() : nullptr;
      ioChanges.Opened.push_back(Opened);
    }
    KDN_CHECK_HR_THROW(hr, "CATIIniInteractiveSession::Open");
  }

  CATListValCATBaseUnknown_var Nodes, Relations;
  KDN_CHECK_HR_THROW(spIPdmNodeCont->GetAllPdmNodes(&Nodes), "spIPdmNodeCont->GetAllPdmNodes");
  KDN_CHECK_HR_THROW(spIPdmNodeCont->GetAllRelationNodes(&Relations), "spIPdmNodeCont->GetAllRelationNodes");
  ioChanges.spIPdmNodeCont = spIPdmNodeCont;
  ioChanges.bContainerWasEmpty = Nodes.Size() == 0 && Relations.Size() == 0;
  CATListValCATBaseUnknown_var NewObjectNodes, NewRelationNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMElementOnDocumentRoot, &NewObjectNodes, &NewRelationNodes, "pdmnodecont",
                                      FALSE, TRUE);
  if (FAILED(hr)) {
    // The graph update undoes its own half-read nodes.
    KDNErrorUtil::ForgetError(hr);
    LrRaiseDamaged(usPath, "spIPdmNodeCont->UpdatePdmGraph");
  }
  ioChanges.bNodesMerged = true;

  for (const LrDrawing& Drawing : Drawings) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = RestoredRegistry.GetPdmFileForPdmObjName(KDNIPdmUpdCtx_var(), Drawing.usPdmFileObjInfo, &spIPdmNodeOnFile,
                                                  FALSE, LINK_INFO_DEFAULT);
    if (FAILED(hr) || !spIPdmNodeOnFile) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("'", Drawing.usPath, "': no PDM file object registered, not registered again");
      continue;
    }
    KDN_CHECK_HR_THROW(RestoredRegistry.AddCatiaFilePdmItem(spIPdmNodeOnFile, nullptr, "", KDNIPdmNode_var(), nullptr),
                       "g_KDNLoadManager.AddCatiaFilePdmItem");
  }
  KDN_CHECK_HR_THROW(LrHandOverRegistry(RestoredRegistry), "g_KDNLoadManager.LoadFromXml");
  KDN_TRACE("the session is restored: ", ioChanges.Opened.size(), " documents opened");
}

}  // namespace

KDNLocalRestoreCmd::KDNLocalRestoreCmd() : KDNCmd("KDNLocalRestoreCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNLocalRestoreCmd::~KDNLocalRestoreCmd() {}

CATCommand* fctCreateKDNLocalRestoreCmd(void*) {
  KDNLocalRestoreCmd* pCmd = new KDNLocalRestoreCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLocalRestoreCmd);

HRESULT KDNLocalRestoreCmd::Execute() {
  KDN_DEBUG_SCOPE_ALWAYS_LOG("KDNLocalRestoreCmd::Execute");
  LrChanges Changes;
  CATIIniInteractiveSession* pIIniInteractiveSession = nullptr;
  CATTry { LrRestore(Changes, &pIIniInteractiveSession); }
  CATCatch(CATError, pError) {
    LrUndo(Changes, pIIniInteractiveSession);
    PromptCaughtError(pError, __FILE__, __LINE__);
    if (!Changes.Opened.empty()) {
      CATListValCATUnicodeString ClosedDocuments;
      for (const LrOpenedDocument& Opened : Changes.Opened) ClosedDocuments.Append(Opened.usPath);
      KDNPromptUtil::PromptMessage("LocalRestoreStoppedDocumentsClosed", ClosedDocuments, KDN_PROMPT_STYLE_WARNING,
                                   "LocalRestoreStoppedTitle", "");
    }
    if (pError) pError->Release();
  }
  CATEndTry;
  if (pIIniInteractiveSession) pIIniInteractiveSession->Release();
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
