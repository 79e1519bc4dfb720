// The attribute dialog of an auxiliary CATIA file of a part being
// synchronised: its label, its build for the node and the values put back
// or preselected in it.

#include "KDNAuxNodeCreateDialog.h"

#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNAuxNodeCreateDialog, Implementation, CATDlgDialog, CATNull);

namespace {

// The sync-to-PDM dialogs' modal style with OK and Cancel only: the action
// needs the keep flag, which Apply does not pass.
const CATDlgStyle s_AuxNodeCreateDialogStyle = 0x2040201;
const char* const s_AuxBuildCaller = "KDNAuxNodeCreateDialog::Build";

}  // namespace

KDNAuxNodeCreateDialog::KDNAuxNodeCreateDialog(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNSyncToPdmAttrsDialog("KDNAuxNodeCreateDialog", spIPdmUpdCtx, s_AuxNodeCreateDialogStyle) {}

KDNAuxNodeCreateDialog::~KDNAuxNodeCreateDialog() {}

// Levels name the resource files to search in turn: 0 is this dialog's own, 1 the attribute
// dialog's, and from 2 on the CATIA base class counts from its own start. Level 3, for example,
// becomes level 1 there.
CATString KDNAuxNodeCreateDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNAuxNodeCreateDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNAuxNodeCreateDialog::AddAdditionalWidgets() {
  // Shows the number that Build reads from the CATIA node. Build does so before it calls
  // KDNAttrsDialog::Build, and that order must stay if the line is to show a value.
  AddPartNumberLine(m_usCreatePartnumber);
  KDN_RETURN_OK;
}

// Builds the dialog for the file of m_pCatiaNodeForSync, which must be set beforehand. The layout
// comes first, then saved, server and link values, then the choice of the corresponding part, and
// last the callbacks and the watching of changes. A returned failure can also mean that a dialog
// for another part should follow, which the caller sees from *pspIPdmNodeOnPartForNewDialog.
HRESULT KDNAuxNodeCreateDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bGetPartsInSession,
                                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                      KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                                      KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::Build");
  if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = nullptr;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) return KDNErrorUtil::NoInterfaceReturn("m_spIPdmUpdCtx", __FILE__, __LINE__);

  // Kept in members for the duration of the build, so that the steps called from here can reach
  // the server's answer without passing it along. The value objects are dropped again at the end
  // of a successful build.
  m_spINodeAttributesOnDlgAttrValueObjFromServer = spINodeAttributesOnDlgAttrValueObjFromServer;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer = spINodeAttributesOnCtrlAttrValueObjFromServer;
  m_pSchemaFormFromServer = pSchemaForm;
  m_spINodeAttributesOnDlgAttrValueObjFromServer2 = spINodeAttributesOnDlgAttrValueObjFromServer2;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = spINodeAttributesOnCtrlAttrValueObjFromServer2;
  m_pSchemaFormFromServer2 = pSchemaForm2;
  // The keys of the parts the server offers, by their position in the combo.
  if (bGetPartsInSession)
    KDN_CHECK_HR_TRACE_FORGET(GetPartsInSessionFromServer(pSchemaForm), "no parts in session from server");

  // Failures returned as they are leave the dialog to the caller; raised
  // ones are shown and end it.
  const auto Steps = [&]() -> HRESULT {
    KDN_CHECK_ASSERT_THROW(m_pCatiaNodeForSync != NULL);
    CATUnicodeString usFileClassName;
    KDN_CHECK_HR_THROW(m_pCatiaNodeForSync->GetCatiaFilePdmClassName(&usFileClassName),
                       "m_pCatiaNodeForSync->GetCatiaFilePdmClassName");
    KDN_CHECK_VAR(m_spISynchronizePartManager);
    // The part form only when parts are created at update.
    CATUnicodeString usPartClassName;
    // If no part is created at update, or the node has none, the part class stays empty and the
    // dialog is built with the file's class alone.
    if (m_spISynchronizePartManager->GetCreatePartAtUpdate()) {
      KDNPdmNodeForSync* pPartPdmNodeForSync = nullptr;
      KDN_CHECK_HR_THROW(m_pCatiaNodeForSync->GetPdmNodesForSync(&pPartPdmNodeForSync, nullptr, nullptr),
                         "m_pCatiaNodeForSync->GetPdmNodesForSync");
      if (pPartPdmNodeForSync) usPartClassName = pPartPdmNodeForSync->GetPdmClassString();
    }
    m_usInternalClassName = usFileClassName;
    m_usInternalClassName2 = usPartClassName;
    KDN_CHECK_HR_TRACE_FORGET(m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&m_usCreatePartnumber),
                              "m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");

    KDN_CHECK_HR_THROW(KDNAttrsDialog::Build(usFileClassName, usPartClassName, usFORMNAME_REGISTER,
                                             m_pSchemaFormFromServer, m_spINodeAttributesOnDlgAttrValueObjFromServer,
                                             FALSE, m_pSchemaFormFromServer2,
                                             m_spINodeAttributesOnDlgAttrValueObjFromServer2),
                       "KDNAttrsDialog::Build");

    // Values saved for the file; a part the user had queried for means a
    // dialog for that part instead.
    CATBoolean bQueryForPartDone = FALSE;
    KDNIPdmNode_var spIPdmNodeOnPart;
    // A failure here is not always an error: together with bQueryForPartDone and a part node it is
    // the signal that the user had queried for a part. Any other failure is forgotten and the
    // build goes on without the saved values.
    const HRESULT hrSaved = SetSavedDialogAttributeValues(spIPdmUpdCtx, &bQueryForPartDone, &spIPdmNodeOnPart);
    if (FAILED(hrSaved)) {
      KDNErrorUtil::ForgetError(hrSaved);
      // The signal is followed only if the caller can receive the part node; otherwise this dialog
      // is completed as usual.
      if (pspIPdmNodeOnPartForNewDialog && bQueryForPartDone && !!spIPdmNodeOnPart) {
        KDN_TRACE("a part was queried for the file: a dialog for that part follows");
        *pspIPdmNodeOnPartForNewDialog = spIPdmNodeOnPart;
        // Returned and not raised, so no error is shown and this dialog is not asked to destroy
        // itself; ending it is left to the caller.
        KDN_RETURN_FAIL;
      }
    }

    FillFormsFromServerValues(FALSE);
    m_spDialogProduct = m_pCatiaNodeForSync->GetPsnNode();

    // The part number of the part the document's one link belongs to.
    CATUnicodeString usPartNumber;
    CATDocument* pDocument = nullptr;
    KDN_CHECK_HR_TRACE_FORGET(GetCatDocPtrFromCatiaNodeForSync(m_pCatiaNodeForSync, &pDocument),
                              "GetCatDocPtrFromCatiaNodeForSync");
    if (pDocument) {
      // The part form is missing when no part class was found above, hence the test for each of
      // the two.
      for (KDNFormAttrListCont* pForm : {m_pFormAttrListContPart, m_pFormAttrListCont}) {
        if (pForm)
          KDN_CHECK_HR_TRACE_FORGET(
              SetSpecialAttributeValuesForCreate(pDocument, pForm, "CorrespondingPart", nullptr, NULL_var, TRUE),
              "SetSpecialAttributeValuesForCreate");
      }
      KDN_CHECK_HR(GetPartNumberFromLinks(pDocument, &usPartNumber), "GetPartNumberFromLinks");
    }

    // The schema's rule for the file type, for the first dialog of the node.
    if (m_bInitialCorrespondingPartSelection) {
      // Runs for the first dialog only. The flag is cleared afterwards even if the rule could not
      // be applied, so a failing rule is not tried again for this dialog.
      KDN_CHECK_HR_TRACE_FORGET(SelectConfiguredCorrespondingPart(s_AuxBuildCaller),
                                "SelectConfiguredCorrespondingPart");
      m_bInitialCorrespondingPartSelection = false;
    }

    // The part the file's link belongs to, among the parts in session; not
    // when the server drives the dialog.
    CATUnicodeString usDialogInfoContext;
    KDN_CHECK_HR_TRACE_FORGET(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usDialogInfoContext),
                              "KDNUserInterfaceUtil::GetDialogInfoContext");
    // Comes after the configured rule, so a part found through the file's link replaces the rule's
    // choice. An empty part number, as for a document with no link or several, leaves the choice
    // alone.
    if (!KDNUserInterfaceUtil::DoDynamicUpdate(usDialogInfoContext) && usPartNumber != "") {
      // -1 means that no listed part has this number; the selection made so far is then kept.
      int iIndex = -1;
      KDN_CHECK_HR_THROW(CheckCorrespondingPart(usPartNumber, &iIndex), "CheckCorrespondingPart");
      if (iIndex != -1) SetCorrespondingPartSelectedIndex(s_AuxBuildCaller, iIndex);
    }

    // May already make the choice and open the dialog that follows.
    KDN_CHECK_HR_THROW(AddCorrespondingPartCallbackIfDefined(), "AddCorrespondingPartCallbackIfDefined");
    // Can only be read after the callback was added, since that step may already have created the
    // following dialog.
    if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = m_pNewSyncToPdmAttrsDialog;
    // The control values may themselves trigger the corresponding-part callback, so they are
    // applied after it has been set up.
    if (!!spINodeAttributesOnCtrlAttrValueObjFromServer)
      KDN_CHECK_HR_TRACE_FORGET(SetCtrlAttrValuesFromServer(spINodeAttributesOnCtrlAttrValueObjFromServer),
                                "SetCtrlAttrValuesFromServer");
    KDN_CHECK_HR_THROW(Add2DProductCallbackIfDefined(), "Add2DProductCallbackIfDefined");

    // What the user changes from here on counts as a change; the server
    // hears of the fields it watches.
    KDN_CHECK_HR(WatchFormsFromNowOn(), "WatchFormsFromNowOn");
    // The server's values belong to this one build; a later step must not take them for a new
    // answer.
    m_spINodeAttributesOnDlgAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnDlgAttrValueObjFromServer2 = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = NULL_var;
    KDN_RETURN_OK;
  };
  HRESULT hr = E_FAIL;
  CATTry { hr = Steps(); }
  // A raised error is shown once, the half-built dialog asks for its own destruction and the
  // caller gets a plain E_FAIL. The caller therefore must not end this dialog a second time.
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    ReqDelDestrWrapper();
    return E_FAIL;
  }
  CATCatchOthers {
    PromptCaughtDialogError(nullptr);
    ReqDelDestrWrapper();
    return E_FAIL;
  }
  CATEndTry;
  return hr;
}

// Finds the part number through the document's link, first from the part whose file is loaded in
// the session, then from the linked PDM node itself. An empty string with a success result means
// that no number could be determined.
HRESULT KDNAuxNodeCreateDialog::GetPartNumberFromLinks(CATDocument* pDocument, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::GetPartNumberFromLinks");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  *pusPartNumber = "";
  KDNCatiaLinkInfo LinkInfo;
  CATListValCATBaseUnknown_var LinkedPdmNodes;
  KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, &LinkInfo, &LinkedPdmNodes, FALSE, FALSE),
               "KDNDocUtil::GetCatiaLinks");
  // Only a single link is unambiguous. With none, or with two or more, it would be open which part
  // is meant, so the number stays empty and this is no error.
  if (LinkedPdmNodes.Size() != 1) {
    KDN_TRACE(LinkedPdmNodes.Size(), " linked PDM files: no part number from the links");
    KDN_RETURN_OK;
  }
  unsigned char bIsLoaded = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnLinkedPart;
  KDN_CHECK_HR_TRACE_FORGET(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                                KDNIPdmObjNode_var(LinkedPdmNodes[1]), &bIsLoaded, nullptr, nullptr, nullptr,
                                &spIPdmObjNodeOnLinkedPart, nullptr, nullptr, nullptr),
                            "KDNDocUtil::CorrespondingFileIsLoadedInSession");
  // The node is set only if a loaded part was found for the link; a failure in the lookup above
  // has the same effect as not finding one.
  if (!!spIPdmObjNodeOnLinkedPart)
    KDN_CHECK_HR_TRACE_FORGET(
        KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnLinkedPart), pusPartNumber, FALSE, TRUE),
        "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  // The number of the loaded part takes precedence; the attribute stored on the linked node is
  // read only if that gave nothing.
  if (*pusPartNumber != "") KDN_RETURN_OK;
  const KDNINodeAttributes_var spINodeAttributesOnSourcePdmNode(LinkedPdmNodes[1]);
  KDN_CHECK_VAR(spINodeAttributesOnSourcePdmNode);
  // A failed read is traced and forgotten, so the caller sees an unreadable number as a missing
  // one.
  KDN_CHECK_HR_TRACE_FORGET(spINodeAttributesOnSourcePdmNode->GetStringAttributeValue(
                                KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue(), pusPartNumber, TRUE, FALSE),
                            "spINodeAttributesOnSourcePdmNode->GetStringAttributeValue");
  KDN_RETURN_OK;
}
