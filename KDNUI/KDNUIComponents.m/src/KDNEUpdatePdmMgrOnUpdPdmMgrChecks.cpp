// Checks before the update: authoring-tool versions, design tables of read-only
// nodes, linked 3D documents; the versioning and create-part choices.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATListValKDNDesignTable.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// A release text "V<version>R<release>" as its two numbers; false for any
// other text.
bool UpdChkParseRelease(const CATUnicodeString& usRelease, long* plVersion, long* plRelease) {
  // The text must be a V, digits, an R and digits, nothing else. "V5R21" has its R at index 2 and
  // gives 5 and 21; "V5R21SP3" fails on the S. The search for R starts at index 1, because index 0
  // has to hold the V.
  const std::string Text = usRelease.ConvertToStdString();
  const size_t iR = Text.find('R', 1);
  // The length test comes first, so that Text[0] is never read from an empty text. The shortest
  // text that passes has four characters, such as "V5R9"; iR == 1 means that there are no digits
  // between V and R.
  if (Text.size() < 4 || Text[0] != 'V' || iR == std::string::npos || iR == 1 || iR + 1 == Text.size()) return false;
  // A second R is refused here too, as it is neither at iR nor a digit. After this loop both parts
  // hold digits only, so strtol has no stray text to stop at; a run of digits too long for a long
  // is clamped to its largest value.
  for (size_t i = 1; i < Text.size(); i++)
    if (i != iR && (Text[i] < '0' || Text[i] > '9')) return false;
  *plVersion = std::strtol(Text.substr(1, iR - 1).c_str(), nullptr, 10);
  *plRelease = std::strtol(Text.substr(iR + 1).c_str(), nullptr, 10);
  // The two outputs are written only when the whole text has passed; after a false they still hold
  // what the caller put there.
  return true;
}

// Whether a document recorded with usRecorded is to be listed: for a CATIA
// file when the running release is newer (bListOlder), for a design table
// when it is older. A text that is not a release is always listed.
bool UpdChkReleaseIsListed(const CATUnicodeString& usRunning, const CATUnicodeString& usRecorded, bool bListOlder) {
  long lRunVersion = 0, lRunRelease = 0, lVersion = 0, lRelease = 0;
  // Both texts must parse before they can be compared. If the running release does not parse,
  // every recorded release handed in is listed, whatever it says.
  if (!UpdChkParseRelease(usRunning, &lRunVersion, &lRunRelease) ||
      !UpdChkParseRelease(usRecorded, &lVersion, &lRelease)) {
    KDN_TRACE_LINE("KDNEUpdatePdmMgrOnUpdPdmMgr::CheckAuthoringToolVersionOfFiles -> not a release: '", usRecorded,
                   "' (running '", usRunning, "'), listed");
    return true;
  }
  // The numbers are compared, not the texts: as text "V5R9" would sort after "V5R21", as numbers 9
  // is below 21. The version decides first and the release only breaks a tie. Running V5R21
  // against a recorded V5R19 gives 1, against V5R21 gives 0, against V6R1 gives -1.
  const int iCompare = lRunVersion != lVersion ? (lRunVersion < lVersion ? -1 : 1)
                                               : (lRunRelease != lRelease ? (lRunRelease < lRelease ? -1 : 1) : 0);
  // Equal releases give 0 and are listed in neither direction. With the 1 from V5R21 over V5R19, a
  // CATIA file is listed and a design table is not.
  return bListOlder ? iCompare > 0 : iCompare < 0;
}

// The recorded release of the node: false when it cannot be read.
bool UpdChkRecordedRelease(const KDNINodeAttributes_var& spINodeAttributes, const CATUnicodeString& usAttrName,
                           CATUnicodeString* pusRelease) {
  // An empty name stands for a session without the version attribute, so the node is not asked at
  // all.
  if (usAttrName.GetLengthInChar() == 0) return false;
  // A node whose attribute cannot be read is left out of the list and does not end the check. The
  // error is cleared so that it does not stay behind as the last error of an update that goes on.
  if (FAILED(spINodeAttributes->GetStringAttributeValue(usAttrName, pusRelease, FALSE, FALSE))) {
    CATError::CATCleanLastError();
    return false;
  }
  return true;
}

}  // namespace

// Gathers the names of files whose recorded release does not suit the running one and asks the
// user once for all of them. *pbAbortUpdate is only ever set to TRUE here, never to FALSE, so the
// caller has to initialise it before the call.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckAuthoringToolVersionOfFiles(const CATBoolean& bVersioning,
                                                                      CATBoolean* pbAbortUpdate) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CheckAuthoringToolVersionOfFiles");
  KDN_CHECK_ASSERT(pbAbortUpdate != NULL);
  if (!KDNSchemaUtil::CheckAuthoringToolVersion()) return S_OK;
  // A session without the attribute records no release: nothing is listed.
  CATUnicodeString usVersionAttr;
  const HRESULT hrVersionAttr =
      KDNPdmSessionUtil::GetPdmSessionStringAttribute("AuthoringToolVersionAttr", &usVersionAttr, FALSE);
  if (FAILED(hrVersionAttr)) {
    KDNErrorUtil::ForgetError(hrVersionAttr);
    // With the empty name UpdChkRecordedRelease answers false for each node. The loop below still
    // runs over the nodes, but FileNames stays empty and no prompt appears.
    usVersionAttr = "";
  }
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  CATUnicodeString usRunningRelease;
  KDNGlobVarsUtil::GetCatiaInformation(&usRunningRelease);

  CATListValCATUnicodeString FileNames;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    KDNIPdmNode_var spIPdmNodeOnFile;
    KDN_CHECK_HR(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile),
                 "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
    KDN_CHECK_VAR(spIPdmNodeOnFile);
    KDNINodeAttributes_var spINodeAttributesOnFile = spIPdmNodeOnFile;
    KDN_CHECK_VAR(spINodeAttributesOnFile);
    // This text is used again for the design tables of the same node. An old value does no harm
    // there, because a comparison follows only after a successful read.
    CATUnicodeString usRelease;
    if (UpdChkRecordedRelease(spINodeAttributesOnFile, usVersionAttr, &usRelease) &&
        UpdChkReleaseIsListed(usRunningRelease, usRelease, true)) {
      CATUnicodeString usFileName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      FileNames.Append(usFileName);
    }
    // This test stands after the check of the CATIA file, so that the file is judged even when the
    // session does not use design tables.
    if (!bUseDesignTables) continue;
    CATListValCATBaseUnknown_var DesignTablePdmNodes;
    KDN_CHECK_HR(Node.GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr),
                 "PsnNodeForUpdate.GetDesignTableInformation");
    for (int i = 1; i <= DesignTablePdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNodeOnDesignTable = DesignTablePdmNodes[i];
      KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
      KDNINodeAttributes_var spINodeAttributesOnDesignTable = DesignTablePdmNodes[i];
      KDN_CHECK_VAR(spINodeAttributesOnDesignTable);
      // The direction is turned round for design tables: with V5R19 running, a table recorded with
      // V5R21 is listed, while a CATIA file recorded with V5R21 is not.
      if (UpdChkRecordedRelease(spINodeAttributesOnDesignTable, usVersionAttr, &usRelease) &&
          UpdChkReleaseIsListed(usRunningRelease, usRelease, false)) {
        CATUnicodeString usFileName;
        KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnDesignTable, &usFileName, TRUE),
                     "KDNInfoUtil::GetCatiaFileNameFromPdm");
        // Names are appended without a look for duplicates, so a table that belongs to two nodes
        // can be named twice in the prompt.
        FileNames.Append(usFileName);
      }
    }
  }
  if (FileNames.Size() == 0) return S_OK;

  // The prompt names the release of the running CATIA.
  CATUnicodeString usTitle, usText;
  KDN_CHECK_HR(KDNMessageUtil::BuildAuthorinToolVersCheckConfirm(FileNames, usRunningRelease, bVersioning, FALSE,
                                                                 &usTitle, &usText),
               "KDNMessageUtil::BuildAuthorinToolVersCheckConfirm");
  KDNPromptResult Answer = KDN_PROMPT_RESULT_NONE;
  KDN_CHECK_HR(KDNPromptUtil::ConfirmBoxYesNoCancel(usTitle, usText, &Answer, ""),
               "KDNPromptUtil::ConfirmBoxYesNoCancel");
  // Only No and Cancel stop the update. Any other answer, the initial KDN_PROMPT_RESULT_NONE
  // included, lets it go on.
  if (Answer == KDN_PROMPT_RESULT_NO || Answer == KDN_PROMPT_RESULT_CANCEL) *pbAbortUpdate = TRUE;
  return S_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedDesignTablesOfReadonlyPsnNodes(
    CATBoolean* pbHasModifiedDesignTables) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedDesignTablesOfReadonlyPsnNodes");
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  KDN_CHECK_ASSERT(pbHasModifiedDesignTables != NULL);
  if (!bUseDesignTables) {
    *pbHasModifiedDesignTables = FALSE;
    return S_OK;
  }
  int iPosition = 0;
  // This walks the read-only nodes, where the version check and the new-version marks walk
  // m_WritablePsnNodesForUpdate.
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_ReadOnlyPsnNodesForUpdate.Next(iPosition)) {
    CATListValCATBaseUnknown_var DesignTablePdmNodes;
    KDN_CHECK_HR(pValue->GetValue().GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr),
                 "PsnNodeForUpdate.GetDesignTableInformation");
    for (int i = 1; i <= DesignTablePdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNodeOnDesignTable = DesignTablePdmNodes[i];
      KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
      unsigned char bEditAllowed = FALSE;
      // The answer rests on whether the PDM object of the table may be edited; no contents are
      // compared here. The first editable table settles the question, and the remaining tables and
      // nodes are not looked at.
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnDesignTable, &bEditAllowed, TRUE),
                   "KDNInfoUtil::PdmObjectIsEditAllowed");
      if (bEditAllowed) {
        *pbHasModifiedDesignTables = TRUE;
        return S_OK;
      }
    }
  }
  return S_OK;
}

// A chain of early returns, each leaving *pbCancelUpdate at the FALSE written first. Only a run
// that passes all of them shows the message and cancels, so a new exception belongs before the
// names are collected.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedLinked3DDocs(CATBoolean* pbCancelUpdate) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CheckForModifiedLinked3DDocs");
  KDN_CHECK_ASSERT(pbCancelUpdate != NULL);
  *pbCancelUpdate = FALSE;
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentlyActiveDocumentPtr(&pDocument), "KDNDocUtil::GetCurrentlyActiveDocumentPtr");
  CATUnicodeString usDocumentType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pDocument, &usDocumentType), "KDNFileUtil::GetFileType");
  const bool bDrawing = usDocumentType == usCATDRAWING;
  // Only drawings and parts have linked 3D documents checked here; for another document type the
  // update is not held up.
  if (!bDrawing && usDocumentType != usCATPART) {
    KDN_TRACE("usDocumentType:'", usDocumentType, "' -> returning");
    return S_OK;
  }
  const CATUnicodeString usSetting = bDrawing ? "UpdDrw-CheckLinked3DFiles" : "UpdPrt-CheckLinked3DFiles";
  CATUnicodeString usValue;
  const unsigned char bExists = KDNSchemaUtil::SettingExists(usSetting, &usValue, TRUE);
  if (!bExists) usValue = bDrawing ? "true" : "false";
  if (usValue.Compare("true") == 0) {
    KDN_TRACE("setting '", usSetting, "': '", bExists ? "TRUE" : "FALSE", "' / '", usValue, "' -> returning");
    return S_OK;
  }
  CATListValCATBaseUnknown_var LoadedModified3DPsnNodesInSession;
  KDN_CHECK_HR(KDNDocUtil::GetLinkedPsnNodesInSession(pDocument, &LoadedModified3DPsnNodesInSession, FALSE, FALSE,
                                                      TRUE, FALSE, FALSE),
               "KDNDocUtil::GetLinkedPsnNodesInSession");
  KDN_TRACE("LoadedModified3DPsnNodesInSession: ", LoadedModified3DPsnNodesInSession.Size());
  // Besides ending the check, this guarantees that element 1 exists when the window is switched at
  // the end.
  if (LoadedModified3DPsnNodesInSession.Size() == 0) return S_OK;

  // A drawing may be linked to a 2D CATProduct, which is no reason to cancel. The exception holds
  // only if that product is the one linked file; with two linked files the drawing goes on to the
  // message.
  if (bDrawing && KDNPdmSessionUtil::Use2DCatProduct()) {
    KDNCatiaLinkInfo LinkInfo;
    CATListValCATBaseUnknown_var LinkedPdmNodes;
    KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, &LinkInfo, &LinkedPdmNodes, FALSE, FALSE),
                 "KDNDocUtil::GetCatiaLinks");
    CATListValCATUnicodeString LinkedFileNames;
    KDN_CHECK_HR(LinkInfo.GetFileNames(&LinkedFileNames), "CatiaLinkInfo.GetFileNames");
    // These lists count from 1. The size is tested first, so that element 1 is read only when it
    // exists.
    if (LinkedFileNames.Size() == 1 && KDNFileUtil::FileHasExtension(LinkedFileNames[1], "CATProduct")) {
      if (LinkedPdmNodes.Size() == 0) {
        KDN_TRACE("Linked Product will be handled as 2DProduct -> returning");
        return S_OK;
      }
      // The linked product has a PDM object, so that object decides: a 2D CATProduct ends the
      // check, while an ordinary product falls through to the message and the cancel.
      if (LinkedPdmNodes.Size() == 1) {
        KDNIPdmNode_var spIPdmNodeOnFile = LinkedPdmNodes[1];
        KDN_CHECK_VAR(spIPdmNodeOnFile);
        if (KDNInfoUtil::Is2DCatProduct(spIPdmNodeOnFile)) {
          KDN_TRACE("Linked Product is an existing 2DProduct -> returning");
          return S_OK;
        }
      }
    }
  }

  CATListValCATUnicodeString Names;
  for (int i = 1; i <= LoadedModified3DPsnNodesInSession.Size(); i++) {
    CATIProduct_var spIProductOnPsnNodeInSession = LoadedModified3DPsnNodesInSession[i];
    KDN_CHECK_VAR(spIProductOnPsnNodeInSession);
    Names.Append(KDNTraceUtil::GetNodeString(LoadedModified3DPsnNodesInSession[i], FALSE, FALSE, FALSE, FALSE));
  }
  CATUnicodeString usNames;
  // A failure here is only traced. The message still appears and the update is still cancelled,
  // whatever usNames holds by then.
  KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertListToString(Names, 20, &usNames), "KDNStringUtil::ConvertListToString");
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "UpdateDrawingRelated3DFilesTitle");
  const CATUnicodeString usMessage =
      CATMsgCatalog::BuildMessage("KDNUserPrompts", "UpdateDrawingRelated3DFilesMessage", &usNames, 1);
  (void)KDNPromptUtil::PromptMessage(usMessage, KDN_PROMPT_STYLE_INFORMATION, usTitle, "", "");
  *pbCancelUpdate = TRUE;
  // The window of the first linked node is brought forward, so the user lands on one of the
  // documents named in the message. If the switch fails, it is traced and the cancel stands.
  CATIProduct_var spIProductOnPsnNodeInSession = LoadedModified3DPsnNodesInSession[1];
  KDN_CHECK_VAR(spIProductOnPsnNodeInSession);
  KDN_CHECK_HR_TRACE(KDNDocUtil::SetAsCurrentWindow(spIProductOnPsnNodeInSession), "KDNDocUtil::SetAsCurrentWindow");
  return S_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CreateNewVersionAtUpdate(CATBoolean bCreateNewVersion) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CreateNewVersionAtUpdate");
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // With flexible item info switched on the mark is "check" and bCreateNewVersion has no
  // influence; otherwise the mark is the caller's choice as "true" or "false".
  const CATUnicodeString usValue =
      KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn() ? "check" : (bCreateNewVersion ? "true" : "false");
  // The PDM objects are all looked up before the first mark is written: a
  // mark changes a node, and every change makes the run's kept look-ups
  // work their answers out again. A look-up that fails marks as one mark
  // after the other does: the objects found before it, then its failure.
  std::vector<KDNIPdmNode_var> ToMark;
  // The first pass only collects. If it succeeds, all marks are written in one go, in the order in
  // which the nodes were found; a null node is passed over by MarkCreateNewVersion.
  if (SUCCEEDED(CollectNewVersionMarkNodes(bUseDesignTables, &ToMark, FALSE))) {
    for (const KDNIPdmNode_var& spIPdmNode : ToMark) MarkCreateNewVersion(spIPdmNode, usValue);
    return S_OK;
  }
  // The second pass starts from the beginning and marks each node as it finds it. The error of the
  // first pass is cleared, since the result returned is that of the second; if the look-ups
  // succeed this time, all nodes are marked and S_OK comes back.
  CATError::CATCleanLastError();
  ToMark.clear();
  return CollectNewVersionMarkNodes(bUseDesignTables, &ToMark, TRUE, &usValue);
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CollectNewVersionMarkNodes(unsigned char bUseDesignTables,
                                                              std::vector<KDNIPdmNode_var>* pToMark,
                                                              unsigned char bMarkAtOnce,
                                                              const CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CreateNewVersionAtUpdate");
  // One walk serves both passes, so they visit the same kinds of nodes in the same order. Marking
  // at once needs the value as well; without pusValue the node is collected instead.
  const auto Take = [&](const KDNIPdmNode_var& spIPdmNode) {
    if (bMarkAtOnce && pusValue)
      MarkCreateNewVersion(spIPdmNode, *pusValue);
    else
      pToMark->push_back(spIPdmNode);
  };
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    const KDNPsnNodeForUpdate& CurrentPsnNodeForUpdate = pValue->GetValue();
    KDNIPdmNode_var spIPdmNodeOnFile;
    KDN_CHECK_HR(CurrentPsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile),
                 "CurrentPsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
    Take(spIPdmNodeOnFile);
    if (!bUseDesignTables) continue;
    CATListValKDNDesignTable DesignTables;
    KDN_CHECK_HR(CurrentPsnNodeForUpdate.GetDesignTableInformation(&DesignTables, nullptr, nullptr, nullptr),
                 "CurrentPsnNodeForUpdate.GetDesignTableInformation");
    for (int i = 1; i <= DesignTables.Size(); i++) {
      KDNIPdmNode_var spIPdmNodeOnDesignTable;
      // A design table without a PDM object has nothing to mark, so it is passed over and its
      // error cleared. A failure to read the table list itself is not treated this way and ends
      // the walk.
      if (FAILED(DesignTables[i].GetCorrespondingPdmObject(&spIPdmNodeOnDesignTable)) || !spIPdmNodeOnDesignTable) {
        CATError::CATCleanLastError();
        continue;
      }
      Take(spIPdmNodeOnDesignTable);
    }
  }
  return S_OK;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::MarkCreateNewVersion(const KDNIPdmNode_var& spIPdmNode,
                                                       const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::MarkCreateNewVersion");
  if (!spIPdmNode) return;
  // The value the node had before this run's first mark ("false" when it
  // had none) comes back at the end of the run.
  // The list keeps the nodes alive, so their addresses stay theirs while
  // they are in the index.
  const auto Inserted = m_VersionMarkedPdmNodeIndex.emplace(static_cast<const KDNIPdmNode*>(spIPdmNode),
                                                            m_VersionMarkedPdmNodes.Size() + 1);
  if (Inserted.second) {
    CATUnicodeString usOldValue;
    CATBoolean bExists = FALSE;
    if (FAILED(spIPdmNode->GetKdnInfoAttr("KdnCreateNewVersion", &usOldValue, FALSE, &bExists, TRUE)) || !bExists)
      usOldValue = "false";
    CATError::CATCleanLastError();
    // Both lists grow together, so one position finds a node and its earlier value.
    m_VersionMarkedPdmNodes.Append(CATBaseUnknown_var(spIPdmNode));
    m_VersionMarkedPdmNodeValues.Append(usOldValue);
  }
  // No collection reads the mark: its change does not spoil a kept one. No
  // look-up kept for the run reads it either (the upload lists and the
  // synchronisation states read it anew).
  const unsigned long ulBefore = KDNLoadManager::DocumentStateCount();
  {
    const KDNLoadManager::UnreadMarkWrite Mark;
    KDN_CHECK_HR_TRACE(spIPdmNode->SetKdnInfoAttr("KdnCreateNewVersion", usValue), "SetKdnInfoAttr");
  }
  // Only the rise of the counter during this one write is added, so changes made by others are not
  // counted as own marks. The inner block has ended by now, and Mark with it; it must cover the
  // write and nothing more.
  m_ulOwnMarkChanges += KDNLoadManager::DocumentStateCount() - ulBefore;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::SettleCreateNewVersionMark(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SettleCreateNewVersionMark");
  if (!spIPdmNode) return;
  static const CATUnicodeString s_usEntry("KdnCreateNewVersion");
  KDN_CHECK_HR_TRACE(spIPdmNode->SetKdnInfoAttr(s_usEntry, FALSE), "spIPdmNode->SetKdnInfoAttr");
  // The choice is used: nothing of it is given back. Marked again later in
  // the run, the node starts a new entry from this "false".
  const auto Found = m_VersionMarkedPdmNodeIndex.find(static_cast<const KDNIPdmNode*>(spIPdmNode));
  if (Found == m_VersionMarkedPdmNodeIndex.end()) return;
  // The slot is emptied, not removed, because the index holds positions: if the second of three
  // nodes is settled, the third must still be found at 3. Its value stays in the other list for
  // the same reason.
  m_VersionMarkedPdmNodes[Found->second] = NULL_var;
  // The list no longer keeps the node alive, so its address must leave the index; another node
  // could later get the same address and be taken for one already marked.
  m_VersionMarkedPdmNodeIndex.erase(Found);
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::ResetCreateNewVersionMarks() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ResetCreateNewVersionMarks");
  // A node whose file went up keeps the "false" of its upload: the choice
  // was used, and a later run must not make another version of it. The
  // others (not uploaded: a cancelled or failed run, a refused file) get
  // their earlier values back, so that no later run makes a version nobody
  // chose; a settled mark left no handle here.
  for (int i = 1; i <= m_VersionMarkedPdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode = m_VersionMarkedPdmNodes[i];
    // Emptied slots are passed over. A node that cannot be written is traced, and the remaining
    // nodes still get their values back.
    if (!!spIPdmNode)
      KDN_CHECK_HR_TRACE(spIPdmNode->SetKdnInfoAttr("KdnCreateNewVersion", m_VersionMarkedPdmNodeValues[i]),
                         "SetKdnInfoAttr");
  }
  // The lists and the index are cleared together, since a position left in the index would point
  // into an empty list.
  m_VersionMarkedPdmNodes.RemoveAll();
  m_VersionMarkedPdmNodeValues.RemoveAll();
  m_VersionMarkedPdmNodeIndex.clear();
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CreatePartAtUpdate(const CATBoolean& bCreatePart) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CreatePartAtUpdate");
  // The choice is kept for a synchronisation manager created later in the run, which receives it
  // on creation. A manager that exists already is told below; if that fails, it is traced and S_OK
  // is returned all the same.
  m_bCreatePartAtUpdate = bCreatePart;
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::CreatePartAtUpdate -> '", m_bCreatePartAtUpdate ? "TRUE" : "FALSE", "'");
  if (!!m_spISynchronizePartManager)
    KDN_CHECK_HR_TRACE(m_spISynchronizePartManager->SetCreatePartAtUpdate(m_bCreatePartAtUpdate),
                       "m_spISynchronizePartManager->SetCreatePartAtUpdate");
  return S_OK;
}
