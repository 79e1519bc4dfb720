// Change detection of the main node: every PDM action its part needs.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaFileClass.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncPostProcFiles.h"
#include "KDNSyncReason.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNTraceUtil.h"

namespace {

// The session's PDM class of a document file class (empty when missing; a
// failure is traced). Only the class is asked for: a session that names no
// check-in format of the class still names its class.
CATUnicodeString KDNMainChangesDocumentClass(KDNCatiaFileClass CatiaFileClass) {
  CATUnicodeString usClass;
  const HRESULT hr = KDNPdmSessionUtil::GetCatiaPdmDocumentInformation(CatiaFileClass, &usClass, NULL, FALSE);
  // A failure gives back a fresh empty string, so nothing the failed call may have left in usClass
  // can reach an action text.
  if (FAILED(hr)) {
    KDNErrorUtil::HResultFailedTrace(hr, "KDNPdmSessionUtil::GetCatiaPdmDocumentInformation", __FILE__, __LINE__);
    return CATUnicodeString();
  }
  return usClass;
}

// Callers that want just the flags pass a null list; the text is then dropped, while the flags are
// set apart from this call.
void KDNMainChangesAppend(CATListValCATUnicodeString* pActions, const CATUnicodeString& usAction) {
  if (pActions) pActions->Append(usAction);
}

}  // namespace

// Runs the numbered rules in order. After the reset below, the code here does nothing to
// *pbNeedsPdmUpdate but raise it, so an early return keeps what earlier rules found. Actions are
// appended to pActions without clearing it first. The two post-processing strings are written in
// step 7 alone and are not reset here, so the caller must hand them in empty to tell whether a
// file was reported.
HRESULT KDNMainPsnNodeForSync::NeedsPdmUpdate(const unsigned char& bIncludeNonBomActions,
                                              unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString* pActions,
                                              unsigned char* pbIgnoredAtUpdate, unsigned char* pbCreatePdmObjectNeeded,
                                              CATUnicodeString* pusPostProcFileId,
                                              CATUnicodeString* pusPostProcFileName) const {
  KDN_DEBUG_SCOPE("KDNMainPsnNodeForSync::NeedsPdmUpdate");
  // 1. start
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  if (pbIgnoredAtUpdate) *pbIgnoredAtUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;

  // 2. excluded from the update
  if (!!m_spIProduct) {
    // The reference is asked first, the instance after it, and either one is enough to exclude the
    // node. A failed query counts as not ignored, so a node whose setting can't be read still goes
    // through the change rules instead of dropping out of the update unnoticed.
    unsigned char bIgnored = FALSE;
    HRESULT hr = g_KDNLoadManager.GetIgnoreAtUpdateRef(m_spIProduct, &bIgnored, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::HResultFailedTrace(hr, "g_KDNLoadManager.GetIgnoreAtUpdateRef", __FILE__, __LINE__);
      bIgnored = FALSE;
    }
    if (!bIgnored) {
      hr = g_KDNLoadManager.GetIgnoreAtUpdateInst(m_spIProduct, &bIgnored);
      if (FAILED(hr)) {
        KDNErrorUtil::HResultFailedTrace(hr, "g_KDNLoadManager.GetIgnoreAtUpdateInst", __FILE__, __LINE__);
        bIgnored = FALSE;
      }
    }
    // Leaves before any rule has run: no action is appended, and the caller sees "no update
    // needed" together with the ignored flag, which tells this case from an unchanged node.
    if (bIgnored) {
      if (pbIgnoredAtUpdate) *pbIgnoredAtUpdate = TRUE;
      KDN_RETURN_OK;
    }
  }

  // Null when the node has no product, as for a drawing, catalog or process held through its
  // editor. Each later use of this pointer therefore sits behind a null test.
  const KDNIPsnNode_var spIPsnNode(m_spIProduct);
  // The node's own BOM mode, kept apart from bBom, which step 3 may widen. bOwnBom chooses between
  // the file rules of steps 5 and 6; bBom governs the part and its child structure in steps 3 and
  // 4.
  const unsigned char bOwnBom = UseBomPartStructure();
  const CATUnicodeString usPartClass = m_PartPdmNodeForSync.GetPdmClassString();
  const CATUnicodeString usFileClass = m_FilePdmNodeForSync.GetPdmClassString();
  const CATUnicodeString usPartNumber = !m_spIProduct ? CATUnicodeString() : m_spIProduct->GetPartNumber();
  // The node's label goes only into the actions of a file to be created.
  const auto NodeLabel = [this]() {
    return KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIProduct), 0, 0, 0, 0);
  };

  // The child structure against the one recorded at load; without changes,
  // instances deleted since then.
  const auto CheckChildStructure = [&](unsigned char bBomFlag) -> HRESULT {
    // Compares the structure under the given BOM flag; detected changes bring their own action
    // texts through pActions.
    unsigned char bChanges = FALSE;
    KDN_CHECK_HR(CheckForChildStructureChanges(spIPsnNode, bBomFlag, &bChanges, pActions),
                 "CheckForChildStructureChanges");
    if (bChanges) {
      *pbNeedsPdmUpdate = TRUE;
    } else if (!*pbNeedsPdmUpdate) {
      // Asked just while the flag is still FALSE, since a hit could do no more than set it again.
      // If the part is already to be created, for example, the query is skipped. Deleted instances
      // raise the flag without adding an action text.
      CATListValCATUnicodeString DeletedSurplusInstances;
      KDN_CHECK_HR(spIPsnNode->GetNamesOfDeletedSurplusInstances(&DeletedSurplusInstances),
                   "spIPsnNode->GetNamesOfDeletedSurplusInstances");
      if (DeletedSurplusInstances.Size() > 0) *pbNeedsPdmUpdate = TRUE;
    }
    return S_OK;
  };

  // 3. BOM mode of the node, and the part itself
  unsigned char bBom = bOwnBom;
  // Widens BOM mode to a node that is not BOM by itself but whose PDM type is a part type,
  // provided the session works with BOM structures. If the type can't be read or tested, bBom
  // stays FALSE. Such a node gets the part and structure rules, yet its file is still handled by
  // step 6, because bOwnBom stays FALSE.
  if (!bBom && KDNPdmSessionUtil::UseBomPartStructure() && !!spIPsnNode) {
    CATUnicodeString usPdmNodeType;
    const HRESULT hrType =
        spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
    if (FAILED(hrType)) {
      KDNErrorUtil::ForgetError(hrType);
    } else {
      unsigned char bIsPartType = FALSE;
      const HRESULT hrPart = KDNSchemaUtil::IsPartType(usPdmNodeType, &bIsPartType);
      if (FAILED(hrPart)) {
        KDNErrorUtil::HResultFailedTrace(hrPart, "KDNSchemaUtil::IsPartType", __FILE__, __LINE__);
      } else if (bIsPartType) {
        bBom = TRUE;
      }
    }
  }

  // Filled inside the next block alone. It stays empty when the part is already in PDM, BOM mode
  // is off or no editor is set, and the later comparisons then see neither a catalog nor a
  // process.
  CATUnicodeString usComponentName;
  if (bBom && m_PartPdmNodeForSync.GetPdmStatus() == KDN_PDM_STATUS_NOT_IN_PDM) {
    unsigned char bCreateSwitch = TRUE;
    // The drawing editor takes precedence over the catalog editor, and that one over the process
    // editor.
    const CATIEditor_var spIEditor = !!m_spIEditorOnDrw
                                         ? m_spIEditorOnDrw
                                         : (!!m_spIEditorOnCatalog ? m_spIEditorOnCatalog : m_spIEditorOnCATProcess);
    if (!!spIEditor) {
      const HRESULT hrName = KDNInfoUtil::GetComponentName(spIEditor, &usComponentName);
      if (FAILED(hrName)) KDNErrorUtil::ForgetError(hrName);
      // A drawing editor leaves the switch TRUE. Without one, a component named "catalog" under a
      // catalog editor, or "CATProcess" under a process editor, gets no part. Any other component
      // name lets the part be created.
      if (!m_spIEditorOnDrw) {
        if (!!m_spIEditorOnCatalog) {
          bCreateSwitch = usComponentName != "catalog";
        } else {
          bCreateSwitch = usComponentName != "CATProcess";
        }
      }
    }
    CATUnicodeString usCatiaFileType;
    const HRESULT hrFileType = GetCatiaFileType(&usCatiaFileType);
    if (FAILED(hrFileType)) {
      KDNErrorUtil::ForgetError(hrFileType);
      // An unreadable type counts as "not a drawing", so it does not hold back the creation of the
      // part below.
      usCatiaFileType = CATUnicodeString();
    }
    const KDNPdmStatus FileStatus = m_FilePdmNodeForSync.GetPdmStatus();
    // A drawing whose file is already known to PDM gets no part of its own. With type
    // "CATDrawing", status EXISTING gives FALSE and NOT_IN_PDM gives TRUE; with any other type the
    // file status does not matter.
    const unsigned char bCreatePart =
        !(usCatiaFileType == "CATDrawing" &&
          (FileStatus == KDN_PDM_STATUS_NEW_IN_TRANSACTION || FileStatus == KDN_PDM_STATUS_EXISTING));
    if (bCreatePart && bCreateSwitch) {
      *pbNeedsPdmUpdate = TRUE;
      KDNMainChangesAppend(pActions, CATUnicodeString("CreatePdmObject") + " (" + usPartClass + ")");
      if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = TRUE;
    }
  }

  // 4. child structure in BOM mode
  if (bBom && !!spIPsnNode) KDN_CHECK_HR(CheckChildStructure(bBom), "CheckChildStructure");

  // 5. the BOM file rules
  if (!bIncludeNonBomActions) KDN_RETURN_OK;
  // From here on the results concern files. A call without bIncludeNonBomActions has already
  // returned with the part and structure findings alone.
  const KDNPdmStatus FileStatus = m_FilePdmNodeForSync.GetPdmStatus();
  // Catalogs and processes recognised by component name take the non-BOM rules even when the node
  // has its own BOM mode.
  if (bOwnBom && usComponentName != "catalog" && usComponentName != "CATProcess") {
    if (FileStatus == KDN_PDM_STATUS_NOT_IN_PDM) {
      *pbNeedsPdmUpdate = TRUE;
      // usWhat carries just the inner parentheses, as the append below adds the outer pair. File
      // class F and label N give "F)/(N", and the action reads "CreatePdmFileObjectAndRelateToPart
      // (F)/(N)". Without a product the drawing class stands alone between the outer pair.
      const CATUnicodeString usWhat = !!m_spIProduct ? usFileClass + ")/(" + NodeLabel()
                                                     : KDNMainChangesDocumentClass(KDN_CATIAFILECLASS_CATDRAWING);
      KDNMainChangesAppend(pActions, CATUnicodeString("CreatePdmFileObjectAndRelateToPart") + " (" + usWhat + ")");
      if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = TRUE;
    } else if (m_FilePdmNodeForSync.GetPdmInfoString() == "NOT_RELATED_TO_PART") {
      *pbNeedsPdmUpdate = TRUE;
      // The file record has some status other than NOT_IN_PDM here, so the relation alone is
      // requested and pbCreatePdmObjectNeeded is left as it was.
      KDNMainChangesAppend(pActions, CATUnicodeString("RelatePdmFileObjectToPart") + " (" +
                                         m_FilePdmNodeForSync.GetPdmNodeDescriptionString() + ")");
    }
    // Asked whether or not the node is dirty, unlike in step 6. The return after it means that
    // version, child and post-processing rules do not apply to a node handled here.
    KDN_CHECK_HR(DesignTableNeedsPdmUpdate(pActions, pbNeedsPdmUpdate), "DesignTableNeedsPdmUpdate");
    KDN_RETURN_OK;
  }

  // 6. the non-BOM file rules
  if (FileStatus == KDN_PDM_STATUS_NOT_IN_PDM) {
    *pbNeedsPdmUpdate = TRUE;
    CATUnicodeString usWhat;
    // A product supplies its own file class. Otherwise the component name or the editor held
    // decides; the editor test is needed because the name may be empty, and a drawing is what
    // remains.
    if (!!m_spIProduct) {
      usWhat = usFileClass + ")/(" + NodeLabel();
    } else if (usComponentName == "catalog" || !!m_spIEditorOnCatalog) {
      usWhat = KDNMainChangesDocumentClass(KDN_CATIAFILECLASS_CATALOG);
    } else if (usComponentName == "CATProcess" || !!m_spIEditorOnCATProcess) {
      usWhat = KDNMainChangesDocumentClass(KDN_CATIAFILECLASS_CATPROCESS);
    } else {
      usWhat = KDNMainChangesDocumentClass(KDN_CATIAFILECLASS_CATDRAWING);
    }
    KDNMainChangesAppend(pActions, CATUnicodeString("CreatePdmFileObject") + " (" + usWhat + ")");
    if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = TRUE;
  }

  // This time the node's own flag is used. A part-type node that step 3 widened was compared with
  // TRUE in step 4 and is compared with FALSE here.
  if (!!spIPsnNode) KDN_CHECK_HR(CheckChildStructure(bOwnBom), "CheckChildStructure");

  // These defaults stand when there is no node interface, which skips the design table check
  // below.
  CATBoolean bDirty = FALSE;
  CATBoolean bSyncIsNecessary = FALSE;
  unsigned int uiSyncReasons = 0;
  if (!!spIPsnNode) {
    KDN_CHECK_HR(spIPsnNode->GetUpdateStatus(&bDirty, &bSyncIsNecessary, &uiSyncReasons),
                 "spIPsnNode->GetUpdateStatus");
  }
  if (bDirty) KDN_CHECK_HR(DesignTableNeedsPdmUpdate(pActions, pbNeedsPdmUpdate), "DesignTableNeedsPdmUpdate");

  // Three exclusive cases: the node is dirty, it is clean but must be synchronised, or it is
  // neither and a changed child may still force a new version of its file.
  if (!!spIPsnNode && !!m_spIProduct) {
    if (bDirty) {
      // A file record without a PDM node answers FALSE, so a dirty node is not asked for a new
      // version of a file that has no node yet.
      if (m_FilePdmNodeForSync.CreateNewVersionNeeded()) {
        *pbNeedsPdmUpdate = TRUE;
        KDNMainChangesAppend(
            pActions,
            CATUnicodeString("CreateNewVersionOfPdmFileObject") + " (" + usFileClass + ")/(" + usPartNumber + ")");
      }
    } else if (bSyncIsNecessary) {
      *pbNeedsPdmUpdate = TRUE;
      // With exactly this reason the flag is raised without an action text; any other value is
      // spelled out.
      if (uiSyncReasons != KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT) {
        KDNMainChangesAppend(pActions, KDNTraceUtil::GetSyncReasonString(uiSyncReasons) + "(" + usFileClass + ")/(" +
                                           usPartNumber + ")");
      }
    } else {
      // The node itself is unchanged here. Its file still needs a new version when a dirty direct
      // child has a file that gets a new version or was newly created, and the main file may be
      // edited.
      CATListValCATBaseUnknown_var ReferenceChildren;
      KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&ReferenceChildren, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                                            KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                   "spIPsnNode->GetDirectReferenceChildNodes");
      // These lists count from 1, so the last valid index is Size() itself.
      for (int IdxChild = 1; IdxChild <= ReferenceChildren.Size(); IdxChild++) {
        const KDNIPsnNode_var spIPsnNodeOnChild(ReferenceChildren[IdxChild]);
        KDN_CHECK_VAR(spIPsnNodeOnChild);
        CATBoolean bChildDirty = FALSE;
        CATBoolean bChildSyncIsNecessary = FALSE;
        unsigned int uiChildSyncReasons = 0;
        KDN_CHECK_HR(spIPsnNodeOnChild->GetUpdateStatus(&bChildDirty, &bChildSyncIsNecessary, &uiChildSyncReasons),
                     "spIPsnNodeOnChild->GetUpdateStatus");
        // A child that merely needs synchronising is traced and does not affect the parent.
        if (!bChildDirty) {
          if (bChildSyncIsNecessary) {
            KDN_TRACE("child ", KDNTraceUtil::GetNodeString(ReferenceChildren[IdxChild], 0, 0, 0, 0),
                      " needs sync: ", KDNTraceUtil::GetSyncReasonString(uiChildSyncReasons));
          }
          continue;
        }
        const KDNILinkToKdn_var spILinkToKdnOnChild(ReferenceChildren[IdxChild]);
        KDN_CHECK_VAR(spILinkToKdnOnChild);
        CATBoolean bFileExists = FALSE;
        KDNIPdmNode_var spIPdmNodeOnChildFile;
        KDN_CHECK_HR(spILinkToKdnOnChild->CatiaFilePdmNodeExists(&bFileExists, &spIPdmNodeOnChildFile, FALSE),
                     "spILinkToKdnOnChild->CatiaFilePdmNodeExists");
        if (!bFileExists || !spIPdmNodeOnChildFile) continue;
        CATBoolean bNewVersion = FALSE;
        // Either entry is enough. The second is read just when the first is FALSE or unreadable,
        // and the value is set back to FALSE after a failed read so that it can't count as a hit.
        HRESULT hrInfo = spIPdmNodeOnChildFile->GetKdnInfoAttr("KdnCreateNewVersion", &bNewVersion, FALSE, NULL);
        if (FAILED(hrInfo)) {
          KDNErrorUtil::ForgetError(hrInfo);
          bNewVersion = FALSE;
        }
        if (!bNewVersion) {
          hrInfo = spIPdmNodeOnChildFile->GetKdnInfoAttr("KdnNewlyCreated", &bNewVersion, FALSE, NULL);
          if (FAILED(hrInfo)) {
            KDNErrorUtil::ForgetError(hrInfo);
            bNewVersion = FALSE;
          }
        }
        if (!bNewVersion) continue;
        KDNIPdmNode_var spIPdmNodeOnMainFile;
        // PdmNodeExists comes first because GetPdmNode treats an empty record as an error, while
        // here a missing main file is an ordinary case.
        if (!m_FilePdmNodeForSync.PdmNodeExists() || FAILED(m_FilePdmNodeForSync.GetPdmNode(&spIPdmNodeOnMainFile)) ||
            !spIPdmNodeOnMainFile) {
          continue;
        }
        unsigned char bEditAllowed = FALSE;
        const HRESULT hrEdit = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnMainFile, &bEditAllowed, TRUE);
        if (FAILED(hrEdit)) {
          KDNErrorUtil::ForgetError(hrEdit);
          continue;
        }
        if (!bEditAllowed) continue;
        *pbNeedsPdmUpdate = TRUE;
        KDNMainChangesAppend(pActions, CATUnicodeString("CreateNewVersion") + " of PdmFileObject (" + usFileClass +
                                           ")/(" + usPartNumber + ") (child node)");
        // One such child settles the matter; going on would append the same action text again for
        // the next one.
        break;
      }
    }
  }

  // 7. child relations saved against older versions, to be moved to the
  // current ones by the server's post-processing. The check only reports
  // the file; the state records it in the update context once its
  // transaction has succeeded.
  if (KDNSyncWalkSwitches::ShowCadStrcExpResChildDocGenInfo()) {
    // The update context is required as soon as this switch is on, even for a node without any
    // child relations.
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    CATUnicodeString usMoveRelsToCurrent;
    const HRESULT hrMove = m_spIPdmUpdCtx->GetAttr("MoveRelsToCurrent", &usMoveRelsToCurrent);
    if (FAILED(hrMove)) KDNErrorUtil::ForgetError(hrMove);
    // Just the exact text "false" turns the move off. A missing attribute or any other value
    // leaves it on. The findings of the earlier steps stay in the outputs.
    if (SUCCEEDED(hrMove) && usMoveRelsToCurrent == "false") {
      KDN_TRACE("changing bMoveRelsToCurrent to FALSE");
      KDN_RETURN_OK;
    }
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    if (!m_FilePdmNodeForSync.PdmNodeExists() || FAILED(m_FilePdmNodeForSync.GetPdmNode(&spIPdmNodeOnMainFile)) ||
        !spIPdmNodeOnMainFile) {
      KDN_RETURN_OK;
    }
    CATListValCATBaseUnknown_var ChildStrucPdmRels;
    CATListValCATBaseUnknown_var CurrentChildPdmObjs;
    CATListValCATBaseUnknown_var AsSavedChildPdmObjs;
    CATListValCATUnicodeString InfoStrings;
    const HRESULT hrAsSaved =
        KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo(KDNIPdmObjNode_var(spIPdmNodeOnMainFile), &ChildStrucPdmRels,
                                                    &CurrentChildPdmObjs, &AsSavedChildPdmObjs, &InfoStrings, TRUE);
    // A failed lookup is traced and ends the check with success, so it can't discard what the
    // earlier steps found.
    if (FAILED(hrAsSaved)) {
      KDNErrorUtil::HResultFailedTrace(hrAsSaved, "KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo", __FILE__, __LINE__);
      KDN_RETURN_OK;
    }
    if (ChildStrucPdmRels.Size() == 0) KDN_RETURN_OK;

    const CATUnicodeString usFileId = spIPdmNodeOnMainFile->GetPdmKey();
    // A file already recorded in the context is not reported a second time; the flag stays as the
    // earlier rules left it.
    if (KDNSyncPostProcFiles::IsRecorded(m_spIPdmUpdCtx, usFileId)) {
      KDN_TRACE("the main file is recorded already: ", usFileId);
      KDN_RETURN_OK;
    }
    CATUnicodeString usFileName;
    const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnMainFile, &usFileName, TRUE);
    if (FAILED(hrName)) {
      KDNErrorUtil::ForgetError(hrName);
    } else {
      // Id and name are handed out as a pair, so a caller does not get an id without the name. The
      // flag and the info texts below do not depend on the name being readable.
      if (pusPostProcFileId) *pusPostProcFileId = usFileId;
      if (pusPostProcFileName) *pusPostProcFileName = usFileName;
    }
    *pbNeedsPdmUpdate = TRUE;
    for (int IdxInfo = 1; IdxInfo <= InfoStrings.Size(); IdxInfo++)
      KDNMainChangesAppend(pActions, InfoStrings[IdxInfo]);
  }
  KDN_RETURN_OK;
}
