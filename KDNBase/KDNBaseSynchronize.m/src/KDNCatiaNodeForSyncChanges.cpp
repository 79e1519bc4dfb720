// Change detection of the nodes: the base's and the child product node's
// answer, the modification test and the design-table test.

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDesignTable.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNSyncNodeRecords.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNTraceUtil.h"

namespace {

// The part number of the node's product for the action texts (empty
// without product).
CATUnicodeString KDNNodeChangesPartNumber(const CATIProduct_var& spIProduct) {
  return !spIProduct ? CATUnicodeString() : spIProduct->GetPartNumber();
}

// "<name> (<count>)" with the count in decimal.
CATUnicodeString KDNNodeChangesCountText(const char* pName, int iCount) {
  // KDNNodeChangesCountText("NewDesignTables", 2) gives "NewDesignTables (2)".
  CATUnicodeString usCount;
  usCount.BuildFromNum(iCount);
  return CATUnicodeString(pName) + " (" + usCount + ")";
}

// Accepts a null list, so callers that want just the yes or no need no test before each action.
void KDNNodeChangesAppend(CATListValCATUnicodeString* pActions, const CATUnicodeString& usAction) {
  if (pActions) pActions->Append(usAction);
}

// Whether the drawing's own test finds the document dirty; FALSE in
// *pbTaken when the test cannot be made (the failure is traced).
void KDNNodeChangesDrawingIsDirty(CATDocument* pDocument, const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char* pbTaken,
                                  unsigned char* pbIsDirty) {
  *pbTaken = FALSE;
  CATUnicodeString usComponentName;
  const HRESULT hrName = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
  if (FAILED(hrName)) {
    KDNErrorUtil::HResultFailedTrace(hrName, "KDNInfoUtil::GetComponentName", __FILE__, __LINE__);
    return;
  }
  // Another document type is no failure and is not traced; the caller then uses the general
  // document test.
  if (usComponentName != "CATDrawing") return;
  const CATIEditor_var spIEditorOnDoc(pDocument);
  if (!spIEditorOnDoc) {
    KDNErrorUtil::NoInterfaceTrace("spIEditorOnDoc", __FILE__, __LINE__);
    return;
  }
  const KDNIDrawing_var spIDrawing(spIEditorOnDoc);
  if (!spIDrawing) {
    KDNErrorUtil::NoInterfaceTrace("spIDrawing", __FILE__, __LINE__);
    return;
  }
  CATBoolean bDirty = FALSE;
  // The outputs are set after the last step that can fail, so *pbIsDirty may be read only when
  // *pbTaken is TRUE.
  const HRESULT hrDirty = spIDrawing->DocumentIsDirty(spIPdmUpdCtx, &bDirty);
  if (FAILED(hrDirty)) {
    KDNErrorUtil::HResultFailedTrace(hrDirty, "spIDrawing->DocumentIsDirty", __FILE__, __LINE__);
    return;
  }
  *pbTaken = TRUE;
  *pbIsDirty = bDirty ? TRUE : FALSE;
}

}  // namespace

// The base reports no update and no object to create. The action list and the part state have no
// names because they are not used here; the child product node gives its own answer further down.
HRESULT KDNCatiaNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString*,
                                            unsigned char* pbCreatePdmObjectNeeded, KDNSynchronizePartState*) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::NeedsPdmUpdate");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  KDN_RETURN_OK;
}

// A product settles the answer through its node. Without one the editor's document is tested, by
// the drawing's own test where that can be made and otherwise by the general one. A node without
// document counts as not modified and returns success.
HRESULT
KDNCatiaNodeForSync::IsModifiedInKdnSession(unsigned char* pbIsModified) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::IsModifiedInKdnSession");
  KDN_CHECK_ASSERT(pbIsModified != NULL);
  *pbIsModified = FALSE;

  if (!!m_spIProduct) {
    const KDNIPsnNode_var spIPsnNode(m_spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bDirty = FALSE;
    // A failure is traced and the method goes on. bDirty starts as FALSE, so a call that sets
    // nothing reads as not modified.
    KDN_CHECK_HR_TRACE(spIPsnNode->DocumentIsDirty(&bDirty), "spIPsnNode->DocumentIsDirty");
    if (bDirty) *pbIsModified = TRUE;
    KDN_RETURN_OK;
  }

  CATDocument* pDocument = NULL;
  const HRESULT hrDoc = GetDocumentPtr(&pDocument);
  if (FAILED(hrDoc) || !pDocument) {
    KDNErrorUtil::ForgetError(hrDoc);
    KDN_RETURN_OK;
  }

  unsigned char bDrawingPathTaken = FALSE;
  unsigned char bModified = FALSE;
  KDNNodeChangesDrawingIsDirty(pDocument, m_spIPdmUpdCtx, &bDrawingPathTaken, &bModified);
  // A drawing found unchanged by its own test is not asked again, so the general test cannot
  // overrule that answer.
  if (!bDrawingPathTaken) {
    KDN_CHECK_HR(KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified),
                 "KDNDocUtil::DocumentIsModifiedInSession");
  }
  if (bModified) *pbIsModified = TRUE;
  KDN_RETURN_OK;
}

// Makes the next DesignTableNeedsPdmUpdate read the design tables again. It has to be called once
// their relations in PDM have changed, or the old counts go on being reported.
void KDNCatiaNodeForSync::ForgetDesignTableChanges() {
  m_bDesignTableChangesKnown = 0;
  m_iNewDesignTables = 0;
  m_iNewlyRelatedDesignTables = 0;
  m_iDeletedDesignTables = 0;
}

// Reports from three counts kept in the node. *pbNeedsPdmUpdate is set to TRUE or left alone, so
// the caller must initialise it. The actions are appended on every call that finds changes, also
// when the counts come from an earlier one.
HRESULT KDNCatiaNodeForSync::DesignTableNeedsPdmUpdate(CATListValCATUnicodeString* pActions,
                                                       unsigned char* pbNeedsPdmUpdate) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::DesignTableNeedsPdmUpdate");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);

  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, NULL),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // With design tables switched off in the session nothing is read or kept, and the caller's flag
  // stays as it was.
  if (!bUseDesignTables) KDN_RETURN_OK;

  // The classification reads the document's design tables and the file's
  // relations in PDM: the checks of one build ask it many times, and the
  // answer is kept until the node is built again or the reply changed PDM.
  if (!m_bDesignTableChangesKnown) {
    const CATUnicodeString usCaller("KDNCatiaNodeForSync::NeedsPdmUpdate");
    CATListValKDNDesignTable NewDesignTables;
    CATListValKDNDesignTable NewlyRelatedDesignTables;
    CATListValCATBaseUnknown_var NewlyRelatedPdmObjNodes;
    CATListValCATBaseUnknown_var SurplusPdmRelNodes;
    // The product is passed on by itself, the drawing as document plus PDM file. A node with
    // neither, such as a catalog, takes no branch and is kept with counts of 0.
    if (!!m_spIProduct) {
      KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(
                       m_spIProduct, NULL, NULL, &NewDesignTables, &NewlyRelatedDesignTables, &NewlyRelatedPdmObjNodes,
                       &SurplusPdmRelNodes, NULL, NULL, usCaller, FALSE, m_spIPdmUpdCtx),
                   "KDNDesignTableUtil::GetDesignTableInformation");
    } else if (!!m_spIEditorOnDrw) {
      CATFrmEditor* pFrmEditor = m_spIEditorOnDrw->GetEditor();
      KDN_CHECK_ASSERT(pFrmEditor != NULL);
      CATDocument* pDocument = pFrmEditor->GetDocument();
      KDN_CHECK_ASSERT(pDocument != NULL);
      KDNIPdmNode_var spIPdmNodeOnFile;
      const HRESULT hrFile =
          g_KDNLoadManager.GetFileFromEditorItf(m_spIPdmUpdCtx, m_spIEditorOnDrw, &spIPdmNodeOnFile);
      // Without a file in PDM there are no relations to compare with. The lists stay empty, and
      // the zeros are kept as the known result until the counts are forgotten.
      if (FAILED(hrFile) || !spIPdmNodeOnFile) {
        KDNErrorUtil::ForgetError(hrFile);
      } else {
        KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(
                         pDocument, spIPdmNodeOnFile, NULL, NULL, &NewDesignTables, &NewlyRelatedDesignTables,
                         &NewlyRelatedPdmObjNodes, &SurplusPdmRelNodes, NULL, NULL, usCaller, FALSE, m_spIPdmUpdCtx),
                     "KDNDesignTableUtil::GetDesignTableInformation");
      }
    }
    // The deleted design tables are the surplus relations of the file.
    m_iNewDesignTables = NewDesignTables.Size();
    m_iNewlyRelatedDesignTables = NewlyRelatedDesignTables.Size();
    m_iDeletedDesignTables = SurplusPdmRelNodes.Size();
    m_bDesignTableChangesKnown = 1;
  }

  // Counts of 2, 0 and 1 append "NewDesignTables (2)" and "DeletedDesignTables (1)"; a count of 0
  // adds no entry.
  unsigned char bChanged = FALSE;
  if (m_iNewDesignTables > 0) {
    KDNNodeChangesAppend(pActions, KDNNodeChangesCountText("NewDesignTables", m_iNewDesignTables));
    bChanged = TRUE;
  }
  if (m_iNewlyRelatedDesignTables > 0) {
    KDNNodeChangesAppend(pActions, KDNNodeChangesCountText("NewlyRelatedDesignTables", m_iNewlyRelatedDesignTables));
    bChanged = TRUE;
  }
  if (m_iDeletedDesignTables > 0) {
    KDNNodeChangesAppend(pActions, KDNNodeChangesCountText("DeletedDesignTables", m_iDeletedDesignTables));
    bChanged = TRUE;
  }
  // For a drawing the changes are listed as actions but do not raise the flag; for a product they
  // do both.
  if (bChanged && !m_spIEditorOnDrw) *pbNeedsPdmUpdate = TRUE;
  KDN_RETURN_OK;
}

// Gathers the reasons for an update one after the other. After the reset at the start the flag is
// only ever raised, so a later test cannot take back an earlier reason. The order counts: the
// expand mode of the relation comes before the ignore mark, which ends the check, and the design
// tables come last because they depend on what the file tests found.
HRESULT KDNChildPsnNodeForSync::NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString* pActions,
                                               unsigned char* pbCreatePdmObjectNeeded,
                                               KDNSynchronizePartState* pSynchronizePartState) const {
  KDN_DEBUG_SCOPE("KDNChildPsnNodeForSync::NeedsPdmUpdate");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = FALSE;
  m_FilePdmNodeForSync.Print();
  m_FileRelPdmNodeForSync.Print();
  const unsigned char bBom = UseBomPartStructure();

  // Relations of special expand modes are rewritten when the parent file may
  // be edited.
  KDNIPdmNode_var spIPdmNodeOnRel;
  // The conditions run from left to right: the node is fetched only if the record has one, and
  // spIPdmNodeOnRel is filled before it is tested.
  if (!KDNSyncWalkSwitches::ShowCadStrcExpResChildDocGenInfo() && m_FileRelPdmNodeForSync.PdmNodeExists() &&
      SUCCEEDED(m_FileRelPdmNodeForSync.GetPdmNode(&spIPdmNodeOnRel)) && !!spIPdmNodeOnRel) {
    CATUnicodeString usExpandMode;
    CATBoolean bExists = FALSE;
    const HRESULT hrMode =
        spIPdmNodeOnRel->GetKdnInfoAttr(KDNSyncNodeRecords::ExpandModeEntry(), &usExpandMode, FALSE, &bExists, TRUE);
    // An unreadable or missing entry becomes an empty mode, which is still looked up in the list
    // of special modes below.
    if (FAILED(hrMode) || !bExists) {
      KDNErrorUtil::ForgetError(hrMode);
      usExpandMode = CATUnicodeString();
      KDN_TRACE("no KdnExpandMode on the relation");
    }
    static const CATUnicodeString usSpecialModesAttr("SpecialDocStructRelExpandModes");
    const CATListValCATUnicodeString* pSpecialModes = KDNPdmSessionUtil::FindPdmSessionListAttribute(usSpecialModesAttr);
    // Locate gives a position counted from 1, and 0 when the mode is not in the list. Without a
    // part state the parent cannot be judged, so the mode is then no reason for an update.
    if (pSpecialModes && pSpecialModes->Locate(usExpandMode) > 0 && pSynchronizePartState) {
      unsigned char bParentEditable = FALSE;
      // If the parent cannot be judged, the failure is traced and it counts as not editable.
      const HRESULT hrParent = ParentNodeExistsAndIsEditable(pSynchronizePartState, &bParentEditable);
      KDN_CHECK_HR_TRACE(hrParent, "ParentNodeExistsAndIsEditable");
      if (SUCCEEDED(hrParent) && bParentEditable) *pbNeedsPdmUpdate = TRUE;
    }
  }

  KDNIPdmNode_var spIPdmNodeOnFile;
  if (m_FilePdmNodeForSync.PdmNodeExists() && SUCCEEDED(m_FilePdmNodeForSync.GetPdmNode(&spIPdmNodeOnFile)) &&
      !!spIPdmNodeOnFile) {
    CATUnicodeString usPdmPartNumber;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPdmPartNumber, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDN_TRACE("part number from PDM: ", usPdmPartNumber, ", of the product: ", KDNNodeChangesPartNumber(m_spIProduct));
  }

  if (!!m_spIProduct) {
    unsigned char bIgnored = FALSE;
    // If the mark cannot be read, the instance is checked like one that is not ignored.
    const HRESULT hrIgnored = g_KDNLoadManager.GetIgnoreAtUpdateInst(m_spIProduct, &bIgnored);
    if (FAILED(hrIgnored)) {
      KDNErrorUtil::ForgetError(hrIgnored);
      bIgnored = FALSE;
    }
    // Skips the remaining tests, but a TRUE set for the expand mode above still stands.
    if (bIgnored) KDN_RETURN_OK;
  }

  const CATUnicodeString usClass = m_FilePdmNodeForSync.GetPdmClassString();
  const CATUnicodeString usPartNumber = KDNNodeChangesPartNumber(m_spIProduct);
  unsigned char bAuxDocumentDirty = FALSE;
  // A file not yet in PDM has to be created, unless its product is marked as a standard part. The
  // BOM flag decides whether the action names the part or the parent file as the other end of the
  // relation.
  if (m_FilePdmNodeForSync.GetPdmStatus() == KDN_PDM_STATUS_NOT_IN_PDM) {
    unsigned char bStandardPart = FALSE;
    if (!!m_spIProduct) {
      // A failed test counts as no standard part, so the file is put forward for creation instead
      // of being left out.
      const HRESULT hrStd = KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute(m_spIProduct, &bStandardPart);
      if (FAILED(hrStd)) {
        KDNErrorUtil::HResultFailedTrace(hrStd, "KDNPsnTreeUtil::ContainsStandardPartUserDefPropAttribute", __FILE__,
                                         __LINE__);
        bStandardPart = FALSE;
      }
    }
    if (!bStandardPart) {
      *pbNeedsPdmUpdate = TRUE;
      // With BOM structure, class "X" and part number "P1" the text is
      // "CreatePdmFileObjectAndRelateToPart (X)/(P1)".
      KDNNodeChangesAppend(pActions, CATUnicodeString(bBom ? "CreatePdmFileObjectAndRelateToPart"
                                                           : "CreatePdmFileObjectAndRelateToParentFileObject") + " (" +
                                         usClass + ")/(" + usPartNumber + ")");
      if (pbCreatePdmObjectNeeded) *pbCreatePdmObjectNeeded = TRUE;
    }
  } else {
    // A move is noted on the relation record and raises the flag without an action text.
    if (m_FileRelPdmNodeForSync.GetPdmStatus() == KDN_PDM_STATUS_TO_BE_MOVED) *pbNeedsPdmUpdate = TRUE;
    // The marker is compared as text, so the code that fills the record must use exactly this
    // spelling.
    if (bBom && m_FilePdmNodeForSync.GetPdmInfoString() == "NOT_RELATED_TO_PART") {
      unsigned char bAuxFile = FALSE;
      if (!!m_spIProduct) {
        const HRESULT hrAux = g_KDNLoadManager.GetPsnReferenceIsAuxFile(m_spIProduct, &bAuxFile, NULL, FALSE);
        if (FAILED(hrAux)) {
          KDNErrorUtil::ForgetError(hrAux);
          bAuxFile = FALSE;
        }
      }
      // For an auxiliary file the missing relation to a part is no reason by itself; its update
      // status decides instead.
      if (!bAuxFile) {
        *pbNeedsPdmUpdate = TRUE;
        KDNNodeChangesAppend(pActions, CATUnicodeString("RelatePdmFileObjectToPart") + " (" +
                                           m_FilePdmNodeForSync.GetPdmNodeDescriptionString() + ")");
      } else {
        const KDNIPsnNode_var spIPsnNode(m_spIProduct);
        KDN_CHECK_VAR(spIPsnNode);
        CATBoolean bDirty = FALSE;
        CATBoolean bSyncIsNecessary = FALSE;
        unsigned int uiSyncReasons = 0;
        KDN_CHECK_HR(spIPsnNode->GetUpdateStatus(&bDirty, &bSyncIsNecessary, &uiSyncReasons),
                     "spIPsnNode->GetUpdateStatus");
        // A dirty auxiliary file raises the flag here only if a new version is needed; otherwise
        // it can still do so through the design tables at the end. The sync status counts just for
        // a file that is not dirty.
        if (bDirty) {
          bAuxDocumentDirty = TRUE;
          if (m_FilePdmNodeForSync.CreateNewVersionNeeded()) {
            *pbNeedsPdmUpdate = TRUE;
            KDNNodeChangesAppend(
                pActions,
                CATUnicodeString("CreateNewVersionOfPdmFileObject") + " (" + usClass + ")/(" + usPartNumber + ")");
          }
        } else if (bSyncIsNecessary) {
          *pbNeedsPdmUpdate = TRUE;
          KDN_TRACE("sync is necessary for ", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIProduct)), ": ",
                    KDNTraceUtil::GetSyncReasonString(uiSyncReasons));
        }
      }
    }
  }

  // Without a product the file has nothing on the CATIA side, so its relation is to be removed.
  // This is no alternative to the tests above but comes on top of their reasons.
  if (!m_spIProduct) {
    *pbNeedsPdmUpdate = TRUE;
    KDNNodeChangesAppend(pActions, CATUnicodeString(bBom ? "RemovePdmFileObjectFromPart"
                                                         : "RemovePdmFileObjectFromParentFileObject") + " (" +
                                       m_FilePdmNodeForSync.GetPdmNodeDescriptionString() + ")");
  }

  // The design tables are asked for only when the branch for auxiliary files found the document
  // dirty. A failure is traced, and the reasons gathered so far stand.
  if (bAuxDocumentDirty) {
    unsigned char bDesignTablesChanged = FALSE;
    KDN_CHECK_HR_TRACE(DesignTableNeedsPdmUpdate(pActions, &bDesignTablesChanged), "DesignTableNeedsPdmUpdate");
    if (bDesignTablesChanged) *pbNeedsPdmUpdate = TRUE;
  }
  KDN_RETURN_OK;
}
