// The attribute dialog of a part synchronisation: the corresponding-part
// combo ("KdnCorrespondingPart") wired at the build, the entry the schema
// pre-selects, and what a chosen entry does (no part, a new part of a
// class, the query for one part, a part of the session, or the server's
// action of the value), each choice that needs another dialog replacing
// this one; and the rebuild from the server after the query.

#include "CATApplicationFrame.h"
#include "CATDlgCombo.h"
#include "CATDlgDocument.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUserInterfaceUtil.h"

#include <memory>

namespace {

// The server's parts hang under this update-information attribute, keyed by the entry's position
// in the whole combo counted from 1. Where it is missing, SelectCorrespondingPartCallback counts
// through the keys of the listed parts instead.
const CATUnicodeString usSYNC_CP_PARTS_IN_SESSION = "Dlg-PartsInSession";
// Used in two places that belong together: UpdateDlgAttrsAfterQuery asks for the dialog with this
// reason, and SelectCorrespondingPartCallback opens no query while the last server call carries
// it.
const CATUnicodeString usATTRIBUTE_MODIFIED = "AttributeModified";
const CATDlgStyle s_QueryStyleWithCustomButtons = 0x40601;
const CATDlgStyle s_QueryStyle = 0x2040201;

// An update-information attribute set to a value for the rest of a scope
// ("Dlg-ServerCallbackActive" while a dialog is rebuilt, "Dlg-ServerCallback"
// emptied after a choice), however the scope is left.
class SyncCpUpdInfoOnExit {
 public:
  // Construction stores the names but writes nothing; the attribute changes at Set and once more
  // when the scope ends. A caller that needs a value during the scope has to call Set itself.
  SyncCpUpdInfoOnExit(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usName,
                      const CATUnicodeString& usOnExit)
      : m_spIPdmUpdCtx(spIPdmUpdCtx), m_usName(usName), m_usOnExit(usOnExit) {}
  ~SyncCpUpdInfoOnExit() { Set(m_usOnExit); }
  // A copy would write the exit value a second time, at the end of its own scope.
  SyncCpUpdInfoOnExit(const SyncCpUpdInfoOnExit&) = delete;
  SyncCpUpdInfoOnExit& operator=(const SyncCpUpdInfoOnExit&) = delete;
  void Set(const CATUnicodeString& usValue) {
    // A dialog without an update context makes this a no-op. A failure is traced and dropped,
    // because the destructor comes through here and has nobody to report to.
    if (!!m_spIPdmUpdCtx)
      KDN_CHECK_HR_TRACE_FORGET(m_spIPdmUpdCtx->SetUpdInfoAttr(m_usName, usValue), "SetUpdInfoAttr");
  }

 private:
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATUnicodeString m_usName, m_usOnExit;
};

// A flag set while a scope lives.
class SyncCpFlagScope {
 public:
  // The end of the scope writes false, not the value found at the start, so two nested scopes on
  // one flag would clear it when the inner one ends.
  explicit SyncCpFlagScope(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~SyncCpFlagScope() { m_bFlag = false; }
  SyncCpFlagScope(const SyncCpFlagScope&) = delete;
  SyncCpFlagScope& operator=(const SyncCpFlagScope&) = delete;

 private:
  bool& m_bFlag;
};

// Whether usValue stands in the line as a whole token: "P1" is not found in
// "P10" nor in "AP1".
bool SyncCpHoldsToken(const CATUnicodeString& usLine, const CATUnicodeString& usValue) {
  // An empty value would be found at position 0 of any line, and an empty line or one starting
  // with a blank would then count as a hit.
  if (usValue == "") return false;
  const std::string Line = usLine.ConvertToStdString(), Value = usValue.ConvertToStdString();
  const auto IsTokenChar = [](char c) {
    // Bytes from 0x80 up count as part of a token, so a non-ASCII letter next to the value is not
    // mistaken for a boundary.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
           c == '.' || (static_cast<unsigned char>(c) >= 0x80);
  };
  // A rejected hit does not end the search. In "P10 P1" the hit for "P1" at 0 is followed by '0'
  // and dropped; the next, at 4, ends at 6, the end of the line, and is accepted.
  for (std::string::size_type p = Line.find(Value); p != std::string::npos; p = Line.find(Value, p + 1)) {
    const std::string::size_type e = p + Value.size();
    if ((p == 0 || !IsTokenChar(Line[p - 1])) && (e >= Line.size() || !IsTokenChar(Line[e]))) return true;
  }
  return false;
}

}  // namespace

// A node with a product is judged by the load manager. One without a product counts as auxiliary
// just when the caller lets drawings count and the node has a drawing document; without a node the
// answer is FALSE.
CATBoolean KDNSyncToPdmAttrsDialog::NodeIsAuxiliary(CATBoolean bDrawingWithoutProductCounts) const {
  if (!m_pCatiaNodeForSync) return FALSE;
  const CATIProduct_var spIProduct = m_pCatiaNodeForSync->GetPsnNode();
  if (!spIProduct) return bDrawingWithoutProductCounts && !!m_pCatiaNodeForSync->GetDrwDoc() ? TRUE : FALSE;
  unsigned char bIsAuxFile = FALSE;
  const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bIsAuxFile, NULL, FALSE);
  // A failed lookup reads as "not auxiliary", and its error is dropped so that it does not surface
  // at some later check.
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && bIsAuxFile ? TRUE : FALSE;
}

// Brings the combo to the stored entry, runs the choice once for a dialog created for the first
// time, wires the selection notification when updates are not dynamic, and last resets the part
// record if a no-part entry is shown. A dialog without the combo is a normal case and returns
// success.
HRESULT KDNSyncToPdmAttrsDialog::AddCorrespondingPartCallbackIfDefined() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::AddCorrespondingPartCallbackIfDefined");
  CATDlgCombo* pCombo = nullptr;
  if (!m_pFormAttrListCont || FAILED(GetCorrespondingPartComboBoxPtr(&pCombo)) || !pCombo) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString PartClassNames;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr, nullptr, "Create"),
               "KDNSchemaUtil::GetPartClassNames");
  // The combo must show m_SelectedIndex before the callback below runs, since the callback reads
  // the index back from the combo and would otherwise overwrite the pre-selected entry.
  if (pCombo->GetSelect() != m_SelectedIndex)
    KDN_CHECK_HR_TRACE_FORGET(KDNDialogUtil::SetSelect("KDNSyncToPdmAttrsDialog::AddCorrespondingPartCallbackIfDefined",
                                                       m_SelectedIndex, pCombo, 0, TRUE),
                              "KDNDialogUtil::SetSelect");
  const bool bDynamic = KDNUserInterfaceUtil::DoDynamicUpdate("") ? true : false;
  // MakeReplacement clears this flag on the dialog it makes, so wiring a replacement does not run
  // the choice again and replace it in turn.
  if (m_bCreatedForTheFirstTime) {
    CATUnicodeString usInitialCallback;
    const bool bInitialCallback =
        KDNSchemaUtil::SettingExists("DialogInitialCallback", &usInitialCallback) && usInitialCallback == "true";
    // A choice that replaces this dialog leaves it usable until the
    // callback has returned: the wiring below goes on for it all the same.
    if (bInitialCallback || !bDynamic)
      KDN_CHECK_HR(SelectCorrespondingPartCallback(pCombo), "SelectCorrespondingPartCallback");
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    // With a target part already fixed by a duplicate, neither the notification nor the reset of
    // the part record further down is reached. The initial choice above has run by then.
    CATBaseUnknown_var spTargetPart;
    const HRESULT hrDup = spIPdmUpdCtx->GetPdmNodesForDuplicate(nullptr, nullptr, &spTargetPart, nullptr, nullptr);
    KDN_CHECK_HR_TRACE_FORGET(hrDup, "m_spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (SUCCEEDED(hrDup) && !!spTargetPart) {
      KDN_TRACE("duplicate with a target part: no selection callback");
      KDN_RETURN_OK;
    }
  }
  // With dynamic updates this method wires no notification of its own.
  if (!bDynamic)
    AddCallbackId(AddAnalyseNotificationCB(
        pCombo, pCombo->GetComboSelectNotification(),
        static_cast<CATCommandMethod>(&KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCB), nullptr));
  if (!!m_spISynchronizePartManager) {
    // The indices start at -1, the same value that an empty selection can have. The test for
    // m_SelectedIndex >= 0 below keeps "nothing selected" from matching an entry whose index was
    // never set.
    int iCustom = -1, iNoPart = -1, iQuery = -1;
    KDN_CHECK_HR(GetRelevantIndicesForSelectCorrespondingPart(&iCustom, &iNoPart, nullptr, &iQuery, nullptr, nullptr),
                 "GetRelevantIndicesForSelectCorrespondingPart");
    // A no-part entry shown (either of the two) must not send the part
    // found before.
    if (m_SelectedIndex < iQuery && m_SelectedIndex >= 0 &&
        (!KDNPdmSessionUtil::UseBomPartStructure() || NodeIsAuxiliary(FALSE)) &&
        (m_SelectedIndex == iNoPart || m_SelectedIndex == iCustom)) {
      // Only traced, also a record that could not be reset.
      HRESULT hr = E_FAIL;
      // A throw is turned into a result code here, so a failed reset cannot break off the build of
      // the dialog.
      CATTry { hr = RemoveExistingPartInformation("", &m_spISynchronizePartManager); }
      CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
      CATEndTry;
      KDN_CHECK_HR_TRACE_FORGET(hr, "RemoveExistingPartInformation");
    }
  }
  KDN_RETURN_OK;
}

// Applies the entry that the schema's rule for the CATIA file type asks for. Nothing changes when
// no rule is defined or the entry is already the selected one; hr then carries the result of the
// check.
HRESULT KDNSyncToPdmAttrsDialog::SelectConfiguredCorrespondingPart(const CATUnicodeString& usCaller) {
  CATBoolean bIsConfigured = FALSE;
  int iInitialIndex = -1;
  const HRESULT hr = CheckForConfiguredCorrespondingPartValue(&bIsConfigured, &iInitialIndex);
  if (FAILED(hr) || !bIsConfigured || iInitialIndex == m_SelectedIndex) return hr;
  // The index is handed over before the combo is looked up, so the choice is kept even when the
  // dialog has no combo, which is no failure here.
  SetCorrespondingPartSelectedIndex(usCaller, iInitialIndex);
  CATDlgCombo* pCombo = nullptr;
  const HRESULT hrCombo = GetCorrespondingPartComboBoxPtr(&pCombo);
  KDNErrorUtil::ForgetError(hrCombo);
  if (FAILED(hrCombo) || !pCombo) return S_OK;
  return KDNDialogUtil::SetSelect(usCaller, iInitialIndex, pCombo, 0, FALSE);
}

// Turns the schema's rule for the node's file type into a combo index. *pInitialIndex is written
// just when *pbIsConfigured comes back TRUE, so a caller has to test the flag first.
HRESULT KDNSyncToPdmAttrsDialog::CheckForConfiguredCorrespondingPartValue(CATBoolean* pbIsConfigured,
                                                                          int* pInitialIndex) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CheckForConfiguredCorrespondingPartValue");
  KDN_CHECK_ASSERT(pbIsConfigured != NULL);
  KDN_CHECK_ASSERT(pInitialIndex != NULL);
  *pbIsConfigured = FALSE;
  // Without a node there is no file type to look up, which means "not configured" and not an
  // error.
  if (!m_pCatiaNodeForSync) KDN_RETURN_OK;
  CATUnicodeString usCatiaFileType, usRule;
  KDN_CHECK_HR(m_pCatiaNodeForSync->GetCatiaFileType(&usCatiaFileType), "m_pCatiaNodeForSync->GetCatiaFileType");
  unsigned char bIsDefined = FALSE;
  KDN_CHECK_HR(KDNSchemaUtil::CatiaFileTypeInfoIsDefined(usCatiaFileType, &bIsDefined, &usRule),
               "KDNSchemaUtil::CatiaFileTypeInfoIsDefined");
  if (!bIsDefined) KDN_RETURN_OK;
  int iNoPart = -1, iFirstCreate = -1, iQuery = -1;
  KDN_CHECK_HR(
      GetRelevantIndicesForSelectCorrespondingPart(nullptr, &iNoPart, &iFirstCreate, &iQuery, nullptr, nullptr),
      "GetRelevantIndicesForSelectCorrespondingPart");
  // Two rules are recognised, create and query; whatever else the schema holds for the file type
  // selects the no-part entry.
  if (usRule == usCREATE_CORRESPONDING_PART) *pInitialIndex = iFirstCreate;
  else if (usRule == usQUERY_FOR_CORRESPONDING_PART) *pInitialIndex = iQuery;
  else *pInitialIndex = iNoPart;
  KDN_TRACE("rule '", usRule, "' of '", usCatiaFileType, "': entry ", *pInitialIndex);
  *pbIsConfigured = TRUE;
  KDN_RETURN_OK;
}

// Searches the listed parts for the first line that holds usValue as a whole token. Success is
// returned with or without a hit and *piIndex is written on a hit alone, so the caller must preset
// it to tell the two apart.
HRESULT KDNSyncToPdmAttrsDialog::CheckCorrespondingPart(const CATUnicodeString& usValue, int* piIndex) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CheckCorrespondingPart");
  CATDlgCombo* pCombo = nullptr;
  if (!m_pFormAttrListCont || FAILED(GetCorrespondingPartComboBoxPtr(&pCombo)) || !pCombo) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  int iFirstListedPart = -1;
  KDN_CHECK_HR(GetRelevantIndicesForSelectCorrespondingPart(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           &iFirstListedPart),
               "GetRelevantIndicesForSelectCorrespondingPart");
  // The search starts behind the fixed entries, so that a class name or label containing the value
  // is not taken for a part. A negative index means the whole combo is searched.
  for (int iLine = iFirstListedPart < 0 ? 0 : iFirstListedPart; iLine < pCombo->GetLineCount(); iLine++) {
    CATUnicodeString usLine;
    pCombo->GetLine(usLine, iLine);
    if (!SyncCpHoldsToken(usLine, usValue)) continue;
    // An open dialog for a new part is obsolete once the part is listed: its line is selected and
    // the dialog ended.
    if (m_pCreateNewPartDialog) {
      KDN_CHECK_HR_TRACE_FORGET(
          KDNDialogUtil::SetSelect("KDNSyncToPdmAttrsDialog::CheckCorrespondingPart", iLine, pCombo, 1, FALSE),
          "KDNDialogUtil::SetSelect");
      // The member is read again after SetSelect instead of being trusted from the test above, so
      // a selection that resets it does not lead to a call through null.
      if (m_pCreateNewPartDialog && !m_pCreateNewPartDialog->IsBeingDestroyed())
        m_pCreateNewPartDialog->RequestDelayedDestruction();
      m_pCreateNewPartDialog = nullptr;
    }
    if (piIndex) *piIndex = iLine;
    KDN_RETURN_OK;
  }
  KDN_RETURN_OK;
}

// Entry point for a selection by the user. It saves the values entered, runs the choice, and
// passes the notification on to the father even when this dialog is already being destroyed.
void KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCB(CATCommand* iSender, CATNotification* iNotification,
                                                        CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCB");
  if (!IsBeingDestroyed()) {
    CATUnicodeString usSave;
    // Saving comes before the choice, because the choice may replace this dialog. It is the
    // default; the setting has to exist and read "false" to switch it off.
    if (!(KDNSchemaUtil::SettingExists("Upd-SaveDlgAttrValues", &usSave) && usSave == "false")) {
      KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
      KDN_CHECK_HR_TRACE_FORGET(SaveDialogAttributeValues(m_pFormAttrListCont, m_pFormAttrListContPart, &spIPdmUpdCtx),
                                "SaveDialogAttributeValues");
    }
    (void)RunShowingFailure([&]() { return SelectCorrespondingPartCallback(dynamic_cast<CATDlgCombo*>(iSender)); });
  }
  if (iNotification) SendNotification(GetFather(), iNotification);
}

// Runs the choice for a caller that has no notification. A failure is left to RunShowingFailure
// and success is returned in either case, so the result says nothing about the choice.
HRESULT KDNSyncToPdmAttrsDialog::TriggerCorrespondingPartCallbackMethod(CATDlgCombo* pDlgCombo) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::TriggerCorrespondingPartCallbackMethod");
  (void)RunShowingFailure([&]() { return SelectCorrespondingPartCallback(pDlgCombo); });
  KDN_RETURN_OK;
}

// Carries out the selected entry in one of two ways. With dynamic updates, the action stored on
// the data source's value decides; otherwise the index is compared with the borders of the combo's
// sections: no-part and create entries below iQuery, then the query, the label and the listed
// parts. A related part may replace this dialog, so a caller should go on with the one that
// stands.
HRESULT KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCallback(CATDlgCombo* pDlgCombo) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCallback");
  // SelectCorrespondingPartCB passes the result of a dynamic_cast, so a sender that is not a combo
  // arrives here as null.
  KDN_CHECK_ASSERT(pDlgCombo != NULL);
  // A dialog made without an update context (the create-relation
  // dialog's) holds no update information: no reason of a server call, no
  // parts sent by the server, the first dialog-information context.
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  // However the choice ends, the reason of the last server call is spent.
  const CATUnicodeString usServerCallback =
      !!spIPdmUpdCtx ? spIPdmUpdCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_SERVER_CALLBACK, nullptr) : CATUnicodeString();
  // The reason has to be copied to usServerCallback first; this object empties the stored
  // attribute on each return below, while bQueryAllowed still works with the copy.
  SyncCpUpdInfoOnExit ServerCallbackSpent(spIPdmUpdCtx, usUPDINFO_DLG_SERVER_CALLBACK, "");

  CATListValCATUnicodeString PdmPartNodeKeys;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetPdmPartNodeKeys(&PdmPartNodeKeys), "KDNGlobVarsUtil::GetPdmPartNodeKeys");
  KDNIPsnNode_var spIPsnNode;
  // Without a synchronize-part manager spIPsnNode stays null, and IncludePart below then does
  // nothing.
  if (!!m_spISynchronizePartManager) {
    KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
    const HRESULT hrNode = GetNodeToWorkOn(&pCatiaNodeForSync);
    KDNErrorUtil::ForgetError(hrNode);
    if (SUCCEEDED(hrNode) && pCatiaNodeForSync) spIPsnNode = pCatiaNodeForSync->GetPsnNode();
  }
  m_SelectedIndex = KDNDialogUtil::GetSelect("KDNSyncToPdmAttrsDialog::SelectCorrespondingPartCallback", pDlgCombo);
  CATUnicodeString usDialogInfoContext("Init");
  if (!!spIPdmUpdCtx)
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usDialogInfoContext),
                 "KDNUserInterfaceUtil::GetDialogInfoContext");
  const bool bDynamic = KDNUserInterfaceUtil::DoDynamicUpdate(usDialogInfoContext) ? true : false;
  // After a server call for a changed attribute, a query entry that is still selected must not
  // open the query once more. The choice then ends successfully without a dialog.
  const bool bQueryAllowed = usServerCallback != usATTRIBUTE_MODIFIED;
  const auto IncludePart = [&](const char* pcInclude) {
    if (!!spIPsnNode) KDN_CHECK_HR_TRACE_FORGET(SetIncludePartInfo(pcInclude, &spIPsnNode), "SetIncludePartInfo");
  };
  // Looks the key up among the session's PDM nodes and has the dialog replaced by one filled from
  // that part. A key that is not found is traced and leaves things as they are, with success.
  const auto RelatePart = [&](const CATUnicodeString& usPdmKey) -> HRESULT {
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    const HRESULT hr = spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bFound);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    // The dialog that stands afterwards is not needed here. This object can still finish the
    // method after being replaced, because its destruction is merely requested with a delay.
    if (SUCCEEDED(hr) && bFound && !!spIPdmNode) (void)UpdateFromPdmNodeAtSync(spIPdmNode, NULL_var);
    else KDN_TRACE("part '", usPdmKey, "' not in the session: nothing changes");
    KDN_RETURN_OK;
  };

  if (bDynamic) {
    // The server's action stored on the chosen value.
    KDNSchemaDataSource* pDataSource = !!spIPdmUpdCtx ? spIPdmUpdCtx->GetCorrespondingPartDataSourcePtr() : nullptr;
    // The data source comes from the update context, so the dynamic path cannot go on without one.
    KDN_CHECK_ASSERT(pDataSource != NULL);
    CATUnicodeString usAction, usActionData;
    // No entry selected: no value, no action.
    if (m_SelectedIndex >= 0) {
      // This call takes the combo's index as it is, from 0, while GetValuePtr below counts from 1.
      const HRESULT hrAction = KDNSchemaUtil::DataSourceValueIndexToServerActionInfo(pDataSource, m_SelectedIndex,
                                                                                     &usAction, &usActionData);
      if (FAILED(hrAction)) {
        // A value that carries no action makes no choice; any other failure
        // (no such value) fails the choice.
        KDNSchemaDataSourceValue* pValue = nullptr;
        // The count is tested before the value is fetched. With three values, entry 2 is fetched
        // as value 3, and its empty action means no choice; entry 3 fails the test, so the error
        // of the first call is returned.
        const bool bValueWithoutAction = m_SelectedIndex < pDataSource->GetValuesCount() &&
                                         SUCCEEDED(pDataSource->GetValuePtr(m_SelectedIndex + 1, &pValue)) &&
                                         pValue && pValue->GetAction() == "";
        if (!bValueWithoutAction)
          KDN_CHECK_HR(hrAction, "KDNSchemaUtil::DataSourceValueIndexToServerActionInfo");
        KDNErrorUtil::ForgetError(hrAction);
        usAction = usActionData = "";
      }
    }
    KDN_TRACE("entry ", m_SelectedIndex, ": action '", usAction, "', data '", usActionData, "'");
    if (usAction == usNO_PART || usAction == usCUSTOM_NO_PART) {
      (void)SetNoCorrespondingPart();
      IncludePart("false");
    } else if (usAction == usCREATE_CORRESPONDING_PART) {
      // For a create action the data names the class of the new part, and for a relate action it
      // is the part's PDM key; neither can be carried out without it.
      KDN_CHECK_ASSERT(usActionData != "");
      (void)SetCreateNewPartOfType(usActionData);
      IncludePart("true");
    } else if (usAction == usQUERY_FOR_CORRESPONDING_PART) {
      if (bQueryAllowed) KDN_CHECK_HR(QueryForSinglePart(), "QueryForSinglePart");
    } else if (usAction == usDISPLAY_MESSAGE) {
      // The message travels as this method's error, so the caller's handling of failures is what
      // brings it up.
      KDN_RETURN_ERROR(KDNMessageUtil::SelectPartFromListInformation());
    } else if (usAction == usRELATE_CORRESPONDING_PART) {
      KDN_CHECK_ASSERT(usActionData != "");
      KDN_CHECK_HR(RelatePart(usActionData), "RelatePart");
    }
    KDN_RETURN_OK;
  }

  int iCustom = -1, iNoPart = -1, iFirstCreate = -1, iQuery = -1, iLabel = -1, iFirstListedPart = -1;
  KDN_CHECK_HR(GetRelevantIndicesForSelectCorrespondingPart(&iCustom, &iNoPart, &iFirstCreate, &iQuery, &iLabel,
                                                           &iFirstListedPart),
               "GetRelevantIndicesForSelectCorrespondingPart");
  // This has to come before the comparison with iQuery, since a negative index would pass as an
  // entry below it.
  if (m_SelectedIndex < 0) {
    KDN_TRACE("no entry selected: nothing to do");
    KDN_RETURN_OK;
  }
  if (m_SelectedIndex < iQuery) {
    // With the BOM part structure, just an auxiliary node may go without a part, and here a
    // drawing without a product counts as one. For other nodes a no-part entry falls through to
    // the creation of a new part.
    if ((!KDNPdmSessionUtil::UseBomPartStructure() || NodeIsAuxiliary(TRUE)) &&
        (m_SelectedIndex == iNoPart || m_SelectedIndex == iCustom)) {
      (void)SetNoCorrespondingPart();
      IncludePart("false");
      KDN_RETURN_OK;
    }
    // The create entries list the file class's part classes in order.
    CATListValCATUnicodeString PartClassNames;
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNamesForFileClass(m_usInternalClassName, &PartClassNames, "Create"),
                 "KDNSchemaUtil::GetPartClassNamesForFileClass");
    KDN_CHECK_ASSERT(PartClassNames.Size() > 0);
    // With iFirstCreate at 1, entry 2 gives 2 - 1 + 1 = 2, the second class. A no-part entry 0
    // that fell through gives 0 and is raised to 1, the first class; the upper limit keeps the
    // index within the list.
    int iPosition = m_SelectedIndex - iFirstCreate + 1;
    if (iPosition < 1) iPosition = 1;
    if (iPosition > PartClassNames.Size()) iPosition = PartClassNames.Size();
    (void)SetCreateNewPartOfType(PartClassNames[iPosition]);
    IncludePart("true");
    KDN_RETURN_OK;
  }
  // A query that is not allowed still ends here, so the entry is not taken for a listed part
  // further down.
  if (m_SelectedIndex == iQuery) {
    if (bQueryAllowed) KDN_CHECK_HR(QueryForSinglePart(), "QueryForSinglePart");
    KDN_RETURN_OK;
  }
  if (m_SelectedIndex == iLabel) KDN_RETURN_ERROR(KDNMessageUtil::SelectPartFromListInformation());

  // A part of the session: its key by the combo's position when the server
  // sent the parts, else from the keys of the listed parts.
  CATUnicodeString usPdmKey;
  CATBoolean bFound = FALSE;
  const KDNIInfoNode_var spIInfoNodeOnParts =
      !!spIPdmUpdCtx ? spIPdmUpdCtx->GetUpdInfoNodeAttrVal(usSYNC_CP_PARTS_IN_SESSION, &bFound) : KDNIInfoNode_var();
  if (bFound && !!spIInfoNodeOnParts) {
    CATUnicodeString usPosition;
    // The attribute's name is the position in the whole combo, not among the parts: entry 6 is
    // looked up as "7".
    usPosition.BuildFromNum(m_SelectedIndex + 1);
    KDN_CHECK_HR_TRACE_FORGET(spIInfoNodeOnParts->GetAttr(usPosition, &usPdmKey, 0), "spIInfoNodeOnParts->GetAttr");
  } else {
    // Here the fixed entries are subtracted. With the first part at entry 5, entry 6 gives 6 - 5 +
    // 1 = 2, the second key.
    const int iKeyPosition = m_SelectedIndex - iFirstListedPart + 1;
    // The list of keys is not the source of the combo's lines in this method, so a position
    // outside it is stopped before the access.
    KDN_CHECK_ASSERT(iKeyPosition >= 1 && iKeyPosition <= PdmPartNodeKeys.Size());
    usPdmKey = PdmPartNodeKeys[iKeyPosition];
  }
  KDN_CHECK_HR(RelatePart(usPdmKey), "RelatePart");
  KDN_RETURN_OK;
}

// Opens the query dialog tied to this one and returns without waiting for an answer; success means
// that the dialog is shown, not that a part was found.
HRESULT KDNSyncToPdmAttrsDialog::QueryForSinglePart() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::QueryForSinglePart");
  const CATDlgStyle Style = KDNSchemaUtil::DisplayCustomQueryButtons() ? s_QueryStyleWithCustomButtons : s_QueryStyle;
  // An earlier query dialog is ended first, so m_pQueryDialog never loses track of one that is
  // still tied to this dialog.
  EndQueryDialog();
  m_pQueryDialog = new KDNQueryDialog("KDNQueryDialog", Style);
  KDN_CHECK_ASSERT(m_pQueryDialog != NULL);
  // The tie is set before Build, so the query dialog already knows its caller while it is being
  // built.
  m_pQueryDialog->SetCreateProcessInformation(this);
  const HRESULT hrBuild = m_pQueryDialog->Build();
  if (FAILED(hrBuild)) {
    KDN_CHECK_HR_TRACE_FORGET(hrBuild, "m_pQueryDialog->Build");
    // A dialog that could not be built is neither tied nor kept.
    EndQueryDialog();
    KDN_RETURN_FAIL;
  }
  m_pQueryDialog->SetVisibility(CATDlgShow);
  KDN_RETURN_OK;
}

void KDNSyncToPdmAttrsDialog::EndQueryDialog() {
  KDNQueryDialog* pQueryDialog = m_pQueryDialog;
  // The member is emptied before anything else, so each way out leaves no pointer to an ended
  // dialog.
  m_pQueryDialog = nullptr;
  if (!pQueryDialog) return;
  // The person may have closed it meanwhile: only a dialog that is still a
  // window of the application is untied and ended.
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDialog* pApplicationWindow = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  bool bAlive = false;
  // The children count from 1. Just addresses are compared, so pQueryDialog is not dereferenced
  // until it has been found among the living windows; without a frame or document it is left
  // alone.
  for (int i = 1; pApplicationWindow && !bAlive && i <= pApplicationWindow->GetChildCount(); i++)
    bAlive = pApplicationWindow->GetChildFromChildNumber(i) == pQueryDialog;
  if (!bAlive) return;
  // The tie is removed even when the dialog is already on its way out, since it could otherwise
  // still call back into this one; only the request for destruction is skipped then.
  pQueryDialog->SetCreateProcessInformation(nullptr);
  if (!pQueryDialog->IsBeingDestroyed()) pQueryDialog->RequestDelayedDestruction();
}

// Asks for the dialog's information anew and, when the server answered, builds a successor from it
// and hands the node over. Errors are shown here, as there is no result to return.
void KDNSyncToPdmAttrsDialog::UpdateDlgAttrsAfterQuery() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::UpdateDlgAttrsAfterQuery");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  // Declared outside the try block, so that forms received before a throw are still held and can
  // be handed over at the end.
  std::unique_ptr<KDNSchemaElementBase> PrimaryForm, SecondaryForm;
  CATTry {
    KDNSchemaForm *pPrimaryForm = nullptr, *pSecondaryForm = nullptr;
    unsigned char bRetrievedFromServer = FALSE;
    KDNINodeAttributes_var spDlgVals, spCtrlVals, spDlgVals2, spCtrlVals2;
    const HRESULT hr = GetDialogInformation(usATTRIBUTE_MODIFIED, m_usInternalClassName, m_usInternalClassName2,
                                            &pPrimaryForm, &bRetrievedFromServer, &spDlgVals, &spCtrlVals,
                                            &pSecondaryForm, &spDlgVals2, &spCtrlVals2);
    if (bRetrievedFromServer) {
      // Forms are taken over just when they came from the server, and before hr is tested, so that
      // a failed call which still delivered forms does not lose them.
      PrimaryForm.reset(pPrimaryForm);
      SecondaryForm.reset(pSecondaryForm);
    }
    KDN_CHECK_HR_TRACE_FORGET(hr, "GetDialogInformation");
    if (SUCCEEDED(hr) && bRetrievedFromServer) {
      KDNAttrsBaseDialog* pSuccessor = nullptr;
      {
        // While the successor is built, field notifications are ignored and
        // the dialog counts as rebuilt after the query; both end with the
        // scope, also when the build throws.
        SyncCpUpdInfoOnExit Inactive(spIPdmUpdCtx, usUPDINFO_DLG_SRV_CB_ACTIVE, "true");
        // The constructor has not written anything yet, so this call is what switches the
        // notifications off; "true" follows at the end of the scope.
        Inactive.Set("false");
        SyncCpFlagScope Rebuilding(m_bInUpdateAfterQuery);
        // The forms are lent with get(), so they stay owned here if the build throws.
        pSuccessor = UpdateFromServerMethod(PrimaryForm.get(), spDlgVals, spCtrlVals, SecondaryForm.get(),
                                            spDlgVals2, spCtrlVals2);
      }
      // The successor stands for the node from now on; without one this
      // dialog stays with the part chosen so far.
      ReplaceByServerSuccessor(pSuccessor, PrimaryForm.release(), SecondaryForm.release(),
                               [this](KDNAttrsBaseDialog* pNew) {
                                 // The cast gives null when the successor is another kind of
                                 // dialog.
                                 m_pNewSyncToPdmAttrsDialog = dynamic_cast<KDNSyncToPdmAttrsDialog*>(pNew);
                               });
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
  // After a replacement both pointers have been released and null is passed. After a failed call
  // or build they still hold the server's forms, which find their owner here.
  HandOverServerSchemaForms(nullptr, PrimaryForm.release(), SecondaryForm.release());
}
