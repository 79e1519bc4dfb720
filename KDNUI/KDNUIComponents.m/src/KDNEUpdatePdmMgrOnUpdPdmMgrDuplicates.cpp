// The post-update actions of duplicated structures: a drawing of a
// duplicated part duplicated by a nested run (one per check; the source part
// removed once none is left, when the duplicate asked for it), and each
// drawing recorded for a duplicated structure registered in PDM and written
// by a nested run.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListPtrCATDocument.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNTraceUtil.h"
#include "KDNCmdCreationArgs.h"
#include "CATIProduct.h"
#include "KDNDocUtil.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "SettingDefs.h"

namespace {

// The first N characters (the whole text when it is shorter, or N is 0).
CATUnicodeString UpdDupCompared(const CATUnicodeString& usText, int iChars) {
  if (iChars <= 0 || usText.GetLengthInChar() <= iChars) return usText;
  return usText.SubString(0, iChars);
}

// Whether the document is one of the session's (by address: a closed one
// is not looked at).
bool UpdDupInSession(const CATDocument* pDocument) {
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++)
    if ((*pDocuments)[i] == pDocument) return true;
  return false;
}

bool UpdDupBeginsWith(const CATUnicodeString& usText, const CATUnicodeString& usStart) {
  return usText.SearchSubString(usStart, 0) == 0;
}

// Whether the session's "DuplicateDeleteAction" asks for the newest version
// to go (exactly "DeleteNewestVersion"); any other value removes the whole
// object. Without that setting nothing is removed: the user learns which
// setting is missing.
HRESULT UpdDupDeletesNewestVersion(unsigned char* pbNewestVersion) {
  CATUnicodeString usDeleteAction;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("DuplicateDeleteAction", &usDeleteAction, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  *pbNewestVersion = usDeleteAction == "DeleteNewestVersion" ? TRUE : FALSE;
  return S_OK;
}

// A message of the post-update actions: into the information list while a
// script runs, else shown.
void UpdDupTell(CATError* pMessage) {
  if (!pMessage) return;
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
    // The information list takes a reference of its own.
    pMessage->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  } else {
    KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pMessage), "KDNPromptUtil::PromptKdnMessage");
  }
  pMessage->Release();
}

// Whether an object stands in a structure PDM keeps: a part below another
// part of the session, or a CATIA document that a document of the server
// holds (asked of the server: the structure need not be loaded).
HRESULT UpdDupSourceIsUsed(const KDNIPdmNode_var& spIPdmNodeOnSource, unsigned char* pbIsUsed) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdDupSourceIsUsed");
  KDN_CHECK_HR(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spIPdmNodeOnSource, pbIsUsed),
               "CheckIfNodeIsUsedInOpenedStructure");
  if (*pbIsUsed) KDN_RETURN_OK;
  const KDNIPdmObjNode_var spIPdmObjNodeOnSource(spIPdmNodeOnSource);
  CATBoolean bIsCatiaFile = FALSE;
  if (!spIPdmObjNodeOnSource || FAILED(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnSource, &bIsCatiaFile)) ||
      !bIsCatiaFile) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  // The documents that hold it in their structure or link to it.
  for (const KDNPdmRelClass Kind : {KDN_PDM_REL_CLASS_DOC_STRUCT, KDN_PDM_REL_CLASS_MODEL_LINK}) {
    CATUnicodeString usRelation;
    if (FAILED(KDNPdmSessionUtil::GetPdmRelationType(Kind, &usRelation)) || usRelation.GetLengthInChar() == 0) {
      // The session has no such relation: nothing can hold the document
      // through it.
      CATError::CATCleanLastError();
      continue;
    }
    CATListValCATBaseUnknown_var Users;
    KDN_CHECK_HR(KDNExpandUtil::GetUsingPdmObjNodes(spIPdmObjNodeOnSource, Kind, &Users),
                 "KDNExpandUtil::GetUsingPdmObjNodes");
    KDN_TRACE("used by ", Users.Size(), " documents in PDM through '", usRelation, "'");
    if (Users.Size() > 0) {
      *pbIsUsed = TRUE;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

// The source object of a duplicate and delete or supersede, as the
// duplicate command named it in the context, once the run has saved the
// duplicate (an object this run updated that is not the source; a run that
// saved nothing, or that updated the source itself, leaves it alone). A
// superseded source is only checked (the server supersedes it with the
// duplicate's update); a deleted one goes unless a structure in PDM holds
// it or bDeleteHandled (the drawings of a duplicated part take care of it).
// Once per duplicate: the mark is taken first.
HRESULT UpdDupRemoveSource(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATListValCATBaseUnknown_var& UpdatedObjects,
                           bool bDeleteHandled) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdDupRemoveSource");
  CATBoolean bMarked = FALSE, bKeyFound = FALSE;
  const CATUnicodeString usMode = spIPdmUpdCtx->GetAttrVal("DuplicateRemoval", &bMarked);
  const CATUnicodeString usSourceKey = spIPdmUpdCtx->GetAttrVal("DuplicateRemovalSource", &bKeyFound);
  if (!bMarked || usMode.GetLengthInChar() == 0 || !bKeyFound || usSourceKey.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDN_CHECK_HR(spIPdmUpdCtx->SetAttr("DuplicateRemoval", CATUnicodeString()), "m_spIPdmUpdCtx->SetAttr");
  KDNIPdmObjNode_var spIPdmObjNodeOnDuplicate;
  bool bSourceUpdated = false;
  for (int i = 1; i <= UpdatedObjects.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(UpdatedObjects[i]);
    if (!spIPdmObjNode) continue;
    if (spIPdmObjNode->GetPdmKey() == usSourceKey)
      bSourceUpdated = true;
    else if (!spIPdmObjNodeOnDuplicate)
      spIPdmObjNodeOnDuplicate = spIPdmObjNode;
  }
  if (!spIPdmObjNodeOnDuplicate || bSourceUpdated) {
    KDN_TRACE("no duplicate of '", usSourceKey, "' was saved: it stays");
    KDN_RETURN_OK;
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNodeOnSource;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usSourceKey, &spIPdmNodeOnSource, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  if (!bFound || !spIPdmNodeOnSource) {
    KDN_TRACE("the source '", usSourceKey, "' is no longer in the session: nothing to do");
    KDN_RETURN_OK;
  }
  if (usMode == "supersede") {
    CATUnicodeString usSupersededBy;
    CATBoolean bExists = FALSE;
    const HRESULT hr =
        spIPdmNodeOnSource->GetKdnInfoAttr("KdnSupersededByObject", &usSupersededBy, FALSE, &bExists, TRUE);
    KDNErrorUtil::ForgetError(hr);
    // Superseded by the duplicate (in the BOM part structure by its part).
    if (SUCCEEDED(hr) && bExists && usSupersededBy.GetLengthInChar() > 0 && usSupersededBy != usSourceKey) {
      KDN_TRACE("'", usSourceKey, "' is superseded by '", usSupersededBy, "'");
      KDN_RETURN_OK;
    }
    UpdDupTell(KDNMessageUtil::DuplicateSourceNotSupersededWarning(KDNIPdmObjNode_var(spIPdmNodeOnSource),
                                                                   spIPdmObjNodeOnDuplicate));
    KDN_RETURN_OK;
  }
  if (bDeleteHandled) KDN_RETURN_OK;
  unsigned char bIsUsed = FALSE;
  KDN_CHECK_HR(UpdDupSourceIsUsed(spIPdmNodeOnSource, &bIsUsed), "UpdDupSourceIsUsed");
  if (bIsUsed) {
    UpdDupTell(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(KDNIPdmObjNode_var(spIPdmNodeOnSource)));
    KDN_RETURN_OK;
  }
  unsigned char bNewestVersion = FALSE;
  KDN_CHECK_HR(UpdDupDeletesNewestVersion(&bNewestVersion), "UpdDupDeletesNewestVersion");
  KDN_CHECK_HR(KDNUserInterfaceUtil::RemovePdmNode(&spIPdmNodeOnSource, bNewestVersion), "RemovePdmNode");
  KDN_RETURN_OK;
}

// What the context holds of the duplicate: its source part and file, the
// target part, and whether the source is deleted or superseded.
struct UpdDupNodes {
  CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
  CATBoolean bDelete = FALSE, bSupersede = FALSE;
  // A duplicated part whose drawings follow it.
  bool PartDrawings() const { return !!spSourcePart && !!spSourceFile && !!spTargetPart; }
};

HRESULT UpdDupReadNodes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, UpdDupNodes* pNodes) {
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDN_CHECK_HR(spIPdmUpdCtx->GetPdmNodesForDuplicate(&pNodes->spSourcePart, &pNodes->spSourceFile,
                                                     &pNodes->spTargetPart, &pNodes->bDelete, &pNodes->bSupersede),
               "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
  KDN_RETURN_OK;
}

// The source object of a duplicate and delete or supersede (a drawing's,
// or a CATIA document's outside the BOM part structure, whose duplicate has
// no drawings to follow): removed or checked once the duplicate is in PDM.
// A removal that cannot be done is said (what the server answered is in the
// information list); the caller goes on.
void UpdDupRemoveSourceAndTell(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATListValCATBaseUnknown_var& UpdatedObjects,
                               bool bPartDrawings) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdDupRemoveSourceAndTell");
  const HRESULT hrRemoval = UpdDupRemoveSource(spIPdmUpdCtx, UpdatedObjects, bPartDrawings);
  if (SUCCEEDED(hrRemoval)) return;
  CATError* pError = CATError::CATGetLastError(hrRemoval);
  CATError::CATCleanLastError();
  if (pError) {
    UpdDupTell(pError);
  } else {
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::DuplicateSourceNotRemoved(), TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
}

}  // namespace

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::RemoveDuplicateSource() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::RemoveDuplicateSource");
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // Only the post-update actions look after a duplicated part's drawings;
  // here nothing else deletes the source, even when the context still names
  // a drawing's part.
  UpdDupRemoveSourceAndTell(m_spIPdmUpdCtx, m_UpdatedPdmObjNodes, false);
  return S_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformPostUpdateActions() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformPostUpdateActions");
  const bool bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn();
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  UpdDupNodes Dup;
  KDN_CHECK_HR(UpdDupReadNodes(m_spIPdmUpdCtx, &Dup), "UpdDupReadNodes");
  const CATBaseUnknown_var &spSourcePart = Dup.spSourcePart, &spTargetPart = Dup.spTargetPart;
  const CATBoolean bDelete = Dup.bDelete, bSupersede = Dup.bSupersede;

  // The drawings of a duplicated part.
  if (Dup.PartDrawings()) {
    const KDNIPdmNode_var spIPdmNodeOnSourcePart(spSourcePart);
    const KDNIPdmNode_var spIPdmNodeOnTargetPart(spTargetPart);
    KDN_CHECK_VAR(spIPdmNodeOnSourcePart);
    KDN_CHECK_VAR(spIPdmNodeOnTargetPart);
    CATUnicodeString usDuplicateSourcePartNumber, usDuplicateTargetPartNumber;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnSourcePart, &usDuplicateSourcePartNumber, FALSE,
                                                        TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    const CATUnicodeString usSourcePartKey = spIPdmNodeOnSourcePart->GetPdmKey();
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnTargetPart, &usDuplicateTargetPartNumber, FALSE,
                                                        TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    CATListPtrCATFrmWindow Windows;
    KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&Windows, "CATDrawing"), "KDNVisUtil::GetCurrentWindowList");
    bool bDrawingRemains = false;
    bool bDrawingUpdated = false;
    for (int w = 1; w <= Windows.Size() && !bDrawingUpdated; w++) {
      CATFrmWindow* pFrmWindow = Windows[w];
      KDN_CHECK_ASSERT(pFrmWindow != NULL);
      const int iChars = KDNSchemaUtil::DuplicateRelatedDrawingsCharsToCompare();
      bool bRelated = false;
      if (iChars == 0 && KDNPdmSessionUtil::UseBomPartStructure()) {
        CATDocument* pDocument = nullptr;
        KDN_CHECK_HR(KDNDocUtil::GetDocumentPtrFromWindow(pFrmWindow, &pDocument),
                     "KDNDocUtil::GetDocumentPtrFromWindow");
        KDNIDrawing_var spIDrawingOnDoc(pDocument);
        KDN_CHECK_VAR(spIDrawingOnDoc);
        CATListValCATBaseUnknown_var RelatedPdmNodes;
        KDNIPdmNode_var spIPdmNodeUnused;
        KDN_CHECK_HR(KDNExpandUtil::GetRelatedPdmNodes(spIDrawingOnDoc, &RelatedPdmNodes, &spIPdmNodeUnused, FALSE),
                     "KDNExpandUtil::GetRelatedPdmNodes");
        for (int n = 1; n <= RelatedPdmNodes.Size(); n++) {
          KDNIPdmNode_var spIPdmNode(RelatedPdmNodes[n]);
          if (!!spIPdmNode && spIPdmNode->GetPdmKey() == usSourcePartKey) bRelated = true;
        }
      }
      const CATUnicodeString usWindowName = pFrmWindow->GetBaseName();
      const CATUnicodeString usSourcePartNumberToCompare = UpdDupCompared(usDuplicateSourcePartNumber, iChars);
      const CATUnicodeString usTargetPartNumberToCompare = UpdDupCompared(usDuplicateTargetPartNumber, iChars);
      KDN_TRACE("window ", w, " of ", Windows.Size(), ": usWindowName:'", usWindowName,
                "', usDuplicateSourcePartNumber:'", usDuplicateSourcePartNumber, "', usSourcePartNumberToCompare:'",
                usSourcePartNumberToCompare, "', usDuplicateTargetPartNumber:'", usDuplicateTargetPartNumber,
                "', usTargetPartNumberToCompare:'", usTargetPartNumberToCompare, "'");
      bool bProcessed = true;
      if ((iChars > 0 && KDNSchemaUtil::DuplicateRelatedDrawingsSingleMode()) || bRelated)
        bProcessed = m_spIPdmUpdCtx->IsInCatDrwNameListProcessedAtDuplicate(usWindowName) ? true : false;
      if (!UpdDupBeginsWith(usWindowName, usSourcePartNumberToCompare) ||
          UpdDupBeginsWith(usWindowName, usTargetPartNumberToCompare) || bProcessed) {
        KDN_TRACE("associated drawings do not remain");
        continue;
      }
      KDN_TRACE("associated drawings remain");
      bDrawingRemains = true;
      CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
      if (!pLayout) continue;
      pLayout->SetCurrentWindow(pFrmWindow);
      KDN_CHECK_HR(KDNGlobVarsUtil::SetPerformPostUpdateActions(FALSE), "KDNGlobVarsUtil::SetPerformPostUpdateActions");
      CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
      KDN_CHECK_ASSERT(pFrmEditor != NULL);
      CATDocument* pDocument = pFrmEditor->GetDocument();
      KDN_CHECK_ASSERT(pDocument != NULL);
      CATUnicodeString usFileName;
      KDN_CHECK_HR(KDNFileUtil::GetFileName(pDocument, &usFileName), "KDNFileUtil::GetFileName");
      if (KDNSchemaUtil::SettingExists("DuplicateSaveTempDrawing", static_cast<CATUnicodeString*>(nullptr)) || bRelated) {
        CATUnicodeString usFileNameWithoutExtension;
        KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usFileNameWithoutExtension),
                     "KDNFileUtil::GetFileNameWithoutExtension");
        const CATUnicodeString usTemporaryFileName =
            usFileNameWithoutExtension + KDNFileUtil::GetDrawingFilenameExtForDuplicate() + ".CATDrawing";
        KDN_TRACE("usFileNameWithoutExtension:'", usFileNameWithoutExtension, "', usTemporaryFileName:'",
                  usTemporaryFileName, "'");
        KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDocument, usTemporaryFileName, "", "", nullptr, FALSE, nullptr,
                                                     nullptr, ""),
                     "KDNDocUtil::SaveCatDocInExMapAs");
      }
      CATUnicodeString usPdmObjName;
      KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
      KDNIPdmNode_var spIPdmNodeOnDrawingFile;
      if (FAILED(g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmObjName, &spIPdmNodeOnDrawingFile,
                                                         FALSE, LINK_INFO_DEFAULT)) ||
          !spIPdmNodeOnDrawingFile) {
        KDN_TRACE("no PDM object for CATDrawing '", usFileName, "'");
        continue;
      }
      KDN_CHECK_HR(m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate(spSourcePart, spIPdmNodeOnDrawingFile, bDelete,
                                                                  bSupersede),
                   "m_spIPdmUpdCtx->SetSourcePdmNodesForDuplicate");
      KDN_CHECK_HR(m_spIPdmUpdCtx->SetIsBeingDuplicated(usPdmObjName, TRUE), "m_spIPdmUpdCtx->SetIsBeingDuplicated");
      KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
      KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, CATIProduct_var(), FALSE, FALSE,
                                                            KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
                   "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
      spIUpdatePdmMgr->SetUpdateChildNodes(FALSE);
      if (bProcessCheck) {
        KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
        m_spIPdmUpdCtxOnDestructingContext->SetAttr("UpdatePdmMgr Execute", "calling");
      }
      KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
      bDrawingUpdated = true;
    }
    if (!bDrawingUpdated && !bDrawingRemains) {
      KDN_TRACE("no associated drawings remain");
      // Removed once: a later check of the same duplicate finds the mark.
      CATBoolean bRemovedBefore = FALSE;
      const CATUnicodeString usRemoved = m_spIPdmUpdCtx->GetAttrVal("DuplicateSourcePartRemoved", &bRemovedBefore);
      if (bDelete && !(bRemovedBefore && usRemoved == usSourcePartKey)) {
        unsigned char bIsUsed = FALSE;
        KDN_CHECK_HR(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spIPdmNodeOnSourcePart, &bIsUsed),
                     "CheckIfNodeIsUsedInOpenedStructure");
        if (!bIsUsed) {
          // The site says how the source goes; without that setting nothing
          // is removed and the user learns which setting is missing.
          unsigned char bNewestVersion = FALSE;
          KDN_CHECK_HR(UpdDupDeletesNewestVersion(&bNewestVersion), "UpdDupDeletesNewestVersion");
          KDNIPdmNode_var spIPdmNodeToRemove = spIPdmNodeOnSourcePart;
          KDN_CHECK_HR(KDNUserInterfaceUtil::RemovePdmNode(&spIPdmNodeToRemove, bNewestVersion), "RemovePdmNode");
          KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->SetAttr("DuplicateSourcePartRemoved", usSourcePartKey),
                             "m_spIPdmUpdCtx->SetAttr");
        } else {
          CATError* pUsed = KDNMessageUtil::CouldNotDeleteUsedNodeInformation(KDNIPdmObjNode_var(spSourcePart));
          if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
            // The information list takes a reference of its own.
            if (pUsed) pUsed->AddRef();
            KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pUsed, TRUE),
                               "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          } else {
            KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pUsed), "KDNPromptUtil::PromptKdnMessage");
          }
          if (pUsed) pUsed->Release();
        }
      }
    }
  }

  // Read before the drawings' updates above; the drawings and the linked
  // documents below go on whatever became of the removal.
  UpdDupRemoveSourceAndTell(m_spIPdmUpdCtx, m_UpdatedPdmObjNodes, Dup.PartDrawings());

  // The drawings of a duplicated structure: each its own registration and
  // run; one that fails does not stop the others.
  if (m_bDuplicateStructureContext) {
    const int iCount = m_RelatedDrawingsForDuplicateStructure.Size();
    KDN_TRACE("duplicate structure context -> number of drawings:", iCount);
    for (int r = 1; r <= iCount; r++) {
      const KDNDupStrucCadFileInfo& Record = m_RelatedDrawingsForDuplicateStructure[r];
      bool bMissingDestructingContext = false;
      CATTry {
        KDN_TRACE("processing drawing (", r, "/", iCount, ")");
        CATIEditor_var spIEditorOnDrwDoc = Record.GetDrwDoc();
        KDN_CHECK_VAR_THROW(spIEditorOnDrwDoc);
        CATFrmEditor* pFrmEditorOnDupStrucDrw = spIEditorOnDrwDoc->GetEditor();
        KDN_CHECK_ASSERT_THROW(pFrmEditorOnDupStrucDrw != NULL);
        CATFrmWindow* pFrmWindowOnDupStrucDrw = nullptr;
        KDN_CHECK_HR_THROW(KDNDocUtil::GetFirstWindowPtrOfEditor(pFrmEditorOnDupStrucDrw, &pFrmWindowOnDupStrucDrw),
                           "KDNDocUtil::GetFirstWindowPtrOfEditor");
        KDN_CHECK_ASSERT_THROW(pFrmWindowOnDupStrucDrw != NULL);
        KDN_CHECK_HR_THROW(KDNDocUtil::SetCurrentFrmWindowPtr(pFrmWindowOnDupStrucDrw),
                           "KDNDocUtil::SetCurrentFrmWindowPtr");
        CATDocument* pDrwDoc = pFrmEditorOnDupStrucDrw->GetDocument();
        KDN_CHECK_ASSERT_THROW(pDrwDoc != NULL);
        const KDNIPdmNode_var spIPdmNodeOfRecord = Record.GetPdmNode();
        const CATUnicodeString usCreatedFromKey = !!spIPdmNodeOfRecord ? spIPdmNodeOfRecord->GetPdmKey() : "";
        KDN_CHECK_HR_THROW(KDNUpdateUtil::RegisterNewCatDrawing(Record.GetDrwCreDialogXmlString(), pDrwDoc,
                                                                usCreatedFromKey, Record.IncludePart()),
                           "KDNUpdateUtil::RegisterNewCatDrawing");
        KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
        KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, nullptr, CATIProduct_var(), FALSE,
                                                                    FALSE, KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
                           "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
        KDN_TRACE("starting spIUpdatePdmMgr->Execute");
        if (bProcessCheck && !m_spIPdmUpdCtxOnDestructingContext) {
          bMissingDestructingContext = true;
        } else {
          if (bProcessCheck) m_spIPdmUpdCtxOnDestructingContext->SetAttr("UpdatePdmMgr Execute", "calling");
          KDN_CHECK_HR_THROW(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
          KDN_TRACE("after spIUpdatePdmMgr->Execute");
        }
      }
      CATCatch(CATError, pError) {
        KDN_TRACE("caught error:'", pError ? pError->GetNLSMessage() : CATUnicodeString("?"), "'");
        if (pError) {
          // The information list takes a reference of its own.
          pError->AddRef();
          KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                             "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          pError->Release();
        }
      }
      CATEndTry;
      if (bMissingDestructingContext) KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
    }
  }

  // The linked 3D documents of a duplicated drawing, one after the other,
  // then the drawing itself: once the current one is duplicated, the next
  // becomes the current window and a new duplicate command starts on it.
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  CATBoolean bProcessing = FALSE, bContinue = FALSE;
  CATDocument* pDrawingDocument = nullptr;
  CATListValCATBaseUnknown_var Linked3DFiles;
  const HRESULT hrState =
      m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bContinue, &pDrawingDocument, &Linked3DFiles);
  KDN_CHECK_HR_TRACE(hrState, "m_spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo");
  KDNErrorUtil::ForgetError(hrState);
  if (!bProcessing) {
    KDN_TRACE("not processing GetDupDrwLinked3DFilesInfo data (bProcessingDuplicateList:'",
              KDNTraceUtil::GetBooleanString(bProcessing), "')");
    return S_OK;
  }
  if (FAILED(hrState)) return S_OK;
  KDN_TRACE("processing GetDupDrwLinked3DFilesInfo data ");
  if (!bContinue || !pDrawingDocument) return S_OK;
  // The drawing is kept by address across the commands of the cycle: one
  // the user closed meanwhile ends the cycle, and the user is told.
  if (!UpdDupInSession(pDrawingDocument)) {
    KDN_TRACE("the drawing of the cycle is no longer in the session");
    KDN_CHECK_HR(m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(FALSE, FALSE, nullptr, CATListValCATBaseUnknown_var()),
                 "m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
    KDN_CHECK_HR(
        KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::DrawingDuplicateCycleAbandonedError(), TRUE),
        "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return S_OK;
  }
  CATIProduct_var spIProductNext;
  if (Linked3DFiles.Size() > 0) {
    KDN_TRACE("Continuing processing, getting the next linked 3D document.");
    const CATIProduct_var spIProductOnLinkedNode(Linked3DFiles[1]);
    KDN_CHECK_VAR(spIProductOnLinkedNode);
    KDN_CHECK_HR(KDNDocUtil::SetAsCurrentWindow(spIProductOnLinkedNode), "KDNDocUtil::SetAsCurrentWindow");
    spIProductNext = spIProductOnLinkedNode;
    Linked3DFiles.RemovePosition(1);
    KDN_CHECK_HR(m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, pDrawingDocument, Linked3DFiles),
                 "m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
  } else {
    KDN_TRACE("Continuing processing, getting the drawing document.");
    KDN_CHECK_HR(KDNDocUtil::SetAsCurrentWindow(pDrawingDocument), "KDNDocUtil::SetAsCurrentWindow");
    KDN_CHECK_HR(m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, nullptr, CATListValCATBaseUnknown_var()),
                 "m_spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
  }
  // The duplicate command runs on its own; it is not kept here.
  KDNCmdCreationArgs Args;
  Args.usAction = "Duplicate";
  Args.bFromQueryDialog = false;
  Args.spIPdmUpdCtx = m_spIPdmUpdCtx;
  Args.spProduct = spIProductNext;
  (void)Args.CreateCommand("KDNDuplicateCmd");
  return S_OK;
}
