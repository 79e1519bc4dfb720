// The load-from-PDM hand-over: the open command for a single document, the
// load-all-structure commands for a structure (the linked documents'
// structures first), and their start.

#include <new>

#include "CATError.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNOpenCmd.h"
#include "KDNOpenFileData.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNToCatiaCmd.h"

namespace {

// The message of a file of a linked structure that is open in another
// version: the other linked structures and the main one still load.
const CATErrorId kLoadedInDifferentVersionId = 1161;

}  // namespace

unsigned char KDNToCatiaCmd::OpenFileDataFor(unsigned char bDrawing, unsigned char bCatalog,
                                             unsigned char bLoadWithLinks, const CATUnicodeString& usExpandMode,
                                             KDNOpenFileData* pOpenFileData) {
  if (bDrawing) {
    pOpenFileData->bLoadFileWithLinks = TRUE;
    if (!bLoadWithLinks)
      pOpenFileData->LoadMode = OPEN_FILE;
    else if (usExpandMode == "Current")
      pOpenFileData->LoadMode = OPEN_DRAWING_WITH_RELATED_CURRENT;
    else if (usExpandMode == "Released")
      pOpenFileData->LoadMode = OPEN_DRAWING_WITH_RELATED_RELEASED;
    else
      pOpenFileData->LoadMode = OPEN_DRAWING_WITH_RELATED_ASSAVED;
    return TRUE;
  }
  if (bCatalog) {
    pOpenFileData->bLoadFileWithLinks = FALSE;
    pOpenFileData->LoadMode = OPEN_CATALOG_FOR_EDIT;
    return TRUE;
  }
  if (usExpandMode == "Current" || usExpandMode == "Released") {
    pOpenFileData->bLoadFileWithLinks = TRUE;
    pOpenFileData->LoadMode = usExpandMode == "Current" ? OPEN_WITH_RELATED_CURRENT : OPEN_WITH_RELATED_RELEASED;
    return TRUE;
  }
  return FALSE;
}

KDNLoadMode KDNToCatiaCmd::StructureLoadModeFor(const CATUnicodeString& usExpandMode) {
  if (usExpandMode == "Current") return OPEN_WITH_RELATED_CURRENT;
  if (usExpandMode == "Released") return OPEN_WITH_RELATED_RELEASED;
  if (usExpandMode == "AsSaved") return OPEN_WITH_RELATED_ASSAVED;
  return OPEN_FILE;
}

HRESULT KDNToCatiaCmd::LoadStructure(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bOpenMode,
                                     unsigned char bBatchMode, const CATUnicodeString& usExpandMode,
                                     const CATListValCATBaseUnknown_var& PdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::LoadStructure");
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  if (bOpenMode) {
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIRepNodeOnRoot->GetPdmNodeClassName(&usClassName), "spIRepNodeOnRoot->GetPdmNodeClassName");
    unsigned char bDrawing = FALSE, bCatalog = FALSE;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bDrawing),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATALOG, usClassName, &bCatalog),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    KDNOpenFileData OpenFileData{FALSE, LOADMODE_INVALID};
    const unsigned char bWithData = OpenFileDataFor(bDrawing, bCatalog, m_bLoadWithLinks, usExpandMode, &OpenFileData);
    // The open command reads the record while it is made.
    KDNOpenCmd* pOpenCmd = new (std::nothrow) KDNOpenCmd(spIRepNodeOnRoot, FALSE, bWithData ? &OpenFileData : nullptr,
                                                         nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pOpenCmd != NULL);
    pOpenCmd->SetLoadFileWithLinks(m_bLoadWithLinks);
    pOpenCmd->SetLoadFileWithDrawing(m_bLoadWithDrawing);
    return StartLoad(pOpenCmd, spIRepNodeOnRoot, bBatchMode);
  }

  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  CATBoolean bOpenLinkedDocuments = FALSE;
  if (!bBomMode && PdmRelNodes.Size() > 0)
    KDN_CHECK_HR(KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinkedDocuments),
                 "KDNGlobVarsUtil::GetOpenLinkedDocuments");
  if (bOpenLinkedDocuments) {
    KDN_CHECK_VAR(m_spILoadCtx);
    KDN_CHECK_HR(m_spILoadCtx->SetAttr("LinksHandledInQuery", CATUnicodeString("true")), "m_spILoadCtx->SetAttr");
    CATListValCATBaseUnknown_var RepNodesToLoad, LinkRoots;
    RepNodesToLoad.Append(spIRepNodeOnRoot);
    KDN_CHECK_HR(KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(PdmRelNodes, RepNodesToLoad, &LinkRoots),
                 "KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen");
    for (int i = 1; i <= LinkRoots.Size(); i++) {
      KDNIRepNode_var spIRepNodeOnLinkRoot(LinkRoots[i]);
      KDN_CHECK_VAR(spIRepNodeOnLinkRoot);
      KDNLoadAllStructureCmd* pLinkCmd = new (std::nothrow) KDNLoadAllStructureCmd(
          spIRepNodeOnLinkRoot, FALSE, TRUE, "KDNLoadAllStructureCmd", nullptr, m_spILoadCtx, FALSE, FALSE);
      KDN_CHECK_ASSERT(pLinkCmd != NULL);
      const HRESULT hrLink = ExecuteLoad(pLinkCmd, spIRepNodeOnLinkRoot, TRUE);
      // Driven by code, it runs to its end within Execute and is ended here
      // unless it ended itself; one that waits for its before-load program
      // goes on and ends itself when its load has ended.
      if (pLinkCmd->IsWaitingForProgram() && !pLinkCmd->IsDestructionRequested())
        LoadGoesOn(pLinkCmd);
      else if (!pLinkCmd->IsDestructionRequested())
        pLinkCmd->RequestDelayedDestruction();
      if (SUCCEEDED(hrLink)) continue;
      CATError* pError = CATError::CATGetLastError(hrLink);
      if (!pError) return KDNErrorUtil::HResultFailedReturn(hrLink, "pLinkCmd->Execute", __FILE__, __LINE__);
      CATError::CATCleanLastError();
      const CATErrorId iId = pError->GetId();
      if (iId != kLoadedInDifferentVersionId) pError->AddRef();
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      if (iId == kLoadedInDifferentVersionId) continue;
      return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    }
  }

  KDNLoadAllStructureCmd* pLoadCmd = new (std::nothrow) KDNLoadAllStructureCmd(
      spIRepNodeOnRoot, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr, m_spILoadCtx, FALSE, FALSE);
  KDN_CHECK_ASSERT(pLoadCmd != NULL);
  pLoadCmd->SetLoadFileWithLinks(m_bLoadWithLinks);
  pLoadCmd->SetLoadFileWithDrawing(m_bLoadWithDrawing);
  if (bBomMode)
    pLoadCmd->LoadRelatedDrawings(m_bLoadWithDrawing);
  else if (m_bLoadWithLinks && m_bLoadWithDrawing)
    pLoadCmd->SetLoadMode(StructureLoadModeFor(usExpandMode));
  return StartLoad(pLoadCmd, spIRepNodeOnRoot, bBatchMode);
}

HRESULT KDNToCatiaCmd::ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var&, unsigned char) {
  return pLoadCmd->Execute();
}

HRESULT KDNToCatiaCmd::StartLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var& spIRepNodeOnRoot,
                                 unsigned char bBatchMode) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::StartLoad");
  pLoadCmd->SetCalledByToCatia(TRUE);
  const HRESULT hr = ExecuteLoad(pLoadCmd, spIRepNodeOnRoot, FALSE);
  const CATUnicodeString usResultString = pLoadCmd->GetResultString();
  const CATUnicodeString usResultMsgId = pLoadCmd->GetResultMsgId();
  KDN_TRACE("started load: result ", usResultString, " (", usResultMsgId, ")");
  // A transfer's load ends itself when its work is done; an open in batch
  // mode that did not is ended now, unless it waits for its before-load
  // program (it goes on, and ends itself, when the program has ended).
  if (pLoadCmd->IsWaitingForProgram() && !pLoadCmd->IsDestructionRequested()) LoadGoesOn(pLoadCmd);
  if (bBatchMode && !pLoadCmd->IsDestructionRequested() && !pLoadCmd->IsWaitingForProgram() &&
      dynamic_cast<KDNOpenCmd*>(pLoadCmd))
    pLoadCmd->RequestDelayedDestruction();
  // The load's failure, with its error, is the hand-over's: the task shows
  // it once (the information list in batch mode).
  if (FAILED(hr)) {
    if (CATError* pError = CATError::CATGetLastError(hr)) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return KDNErrorUtil::HResultFailedReturn(hr, "pLoadCmd->Execute", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}
