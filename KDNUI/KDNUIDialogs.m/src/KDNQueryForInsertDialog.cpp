// The query dialog of the insert and replace commands.

#include "KDNQueryForInsertDialog.h"

#include <new>

#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDlgCombo.h"
#include "CATListPtrKDNSchemaObject.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaFileClass.h"
#include "KDNCmd.h"
#include "KDNDialogUtil.h"
#include "KDNSchemaObject.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNDebugUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadCmd.h"
#include "KDNMessageUtil.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lets the user query for a PDM object and then inserts it under the selected product or puts it
// in place of the selected instance. Activating a result line leads from SelectionProcess through
// OnContextMenuActionClicked to OnOpenInNewPdmWindow, which expands the node and calls
// UseSelectedStructure. There m_InsertReplace decides: an insert sets up a load command, a replace
// swaps the instance and, if that fails, undoes its preparations. m_InsertReplace must hold one of
// these two modes by then. The dialog ends by delayed destruction, since its methods run inside
// its own callbacks.
CATImplementClass(KDNQueryForInsertDialog, Implementation, KDNQueryDialog, CATNull);

namespace {

// Takes over the caller's reference: the message is released once shown and must not be used after
// the call.
void KDNQfiPromptInformation(CATError* pInformation) {
  KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
  if (pInformation) pInformation->Release();
}

}  // namespace

KDNQueryForInsertDialog::KDNQueryForInsertDialog(const CATString& iName, CATDlgStyle iStyle)
    : KDNQueryDialog(iName, iStyle) {
  m_bIsGlobalQueryDialog = false;
  // This is the same counter KDNQueryExpandDialog uses, so both kinds of dialog add to one number.
  // The destructor takes this dialog's share back.
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
}

KDNQueryForInsertDialog::~KDNQueryForInsertDialog() { KDNUserInterfaceUtil::RemoveQueryExpandDialogCount(); }

// Lookup goes from the dialog's own catalog to the more general ones; level 3 and above continue
// in CATDlgDialog from its level 0.
CATString KDNQueryForInsertDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryForInsertDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

// Creates the frame, then the widgets of each class, then the buttons, and registers the callbacks
// last, when the widgets they refer to exist. On failure the dialog has already asked for its own
// destruction, so a caller that gets a failed result must not go on using it.
HRESULT KDNQueryForInsertDialog::Build() {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::Build");
  HRESULT hrBuild = S_OK;
  CATTry {
    const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNQueryDialog", "QueryForInsertReplaceDialogLabel");
    if (usTitle == "") KDN_TRACE("no title for the dialog");
    SetTitle(usTitle);
    BuildQueryFrameWidgets(true);

    int iAttrHeight = 0, iAttrWidth = 0, iListHeight = 0, iListWidth = 0;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetQryDlgDimensions(&iAttrHeight, &iAttrWidth, &iListHeight, &iListWidth),
                       "KDNSchemaUtil::GetQryDlgDimensions");
    bool bHasClasses = false;
    bool bFirst = true;
    auto AddClass = [&](KDNSchemaObject* pSchemaObject) {
      // The first class is marked for BuildClassWidgets by bFirst, which is lowered after one
      // successful call. A failure is thrown, so the loops below need no check of their own.
      KDN_CHECK_HR_THROW(BuildQueryDialogWidgets(pSchemaObject, iAttrHeight, iAttrWidth, 20, bFirst),
                         "BuildQueryDialogWidgets");
      bFirst = false;
      bHasClasses = true;
    };
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      // Parts: the select-part class first, then every part class.
      bHasClasses = true;
      CATListValCATUnicodeString PartClassNames;
      CATUnicodeString usSelectPartClass;
      KDN_CHECK_HR_THROW(KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr, &usSelectPartClass),
                         "KDNSchemaUtil::GetPartClassNames");
      // The select-part class becomes the first entry: S with the part classes A and B gives S, A,
      // B. An empty name adds nothing.
      if (usSelectPartClass != "") PartClassNames.InsertBefore(1, usSelectPartClass);
      for (int i = 1; i <= PartClassNames.Size(); ++i) {
        KDNSchemaObject* pSchemaObject = nullptr;
        KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectPtr(PartClassNames[i], &pSchemaObject),
                           "KDNSchemaUtil::GetSchemaObjectPtr");
        AddClass(pSchemaObject);
      }
    } else {
      // The queryable CATIA file classes a product structure can hold.
      static const KDNCatiaFileClass Insertable[] = {
          KDN_CATIAFILECLASS_CATPRODUCT,    KDN_CATIAFILECLASS_CATPART,       KDN_CATIAFILECLASS_CGR,
          KDN_CATIAFILECLASS_V4MODEL,       KDN_CATIAFILECLASS_GENERICSHAPE1, KDN_CATIAFILECLASS_GENERICSHAPE2,
          KDN_CATIAFILECLASS_GENERICSHAPE3, KDN_CATIAFILECLASS_GENERICSHAPE4, KDN_CATIAFILECLASS_GENERICSHAPE5};
      CATListPtrKDNSchemaObject SchemaObjects;
      // The candidates are the schema objects with a "Query" action; the loop below then drops
      // those that are none of the insertable file classes.
      KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectsHavingAction("Query", &SchemaObjects),
                         "KDNSchemaUtil::GetSchemaObjectsHavingAction");
      for (int i = 1; i <= SchemaObjects.Size(); ++i) {
        KDNSchemaObject* pCurrentSchemaObject = SchemaObjects[i];
        KDN_CHECK_ASSERT_THROW(pCurrentSchemaObject != NULL);
        bool bInsertable = false;
        // One match is enough, so the search stops there. The class is added after this inner
        // loop, and so once, however many file classes it would match.
        for (const KDNCatiaFileClass FileClass : Insertable) {
          unsigned char bIsFileClass = FALSE;
          KDN_CHECK_HR_THROW(
              KDNPdmSessionUtil::IsCatiaFileClass(FileClass, pCurrentSchemaObject->GetName(), &bIsFileClass),
              "KDNPdmSessionUtil::IsCatiaFileClass");
          if (bIsFileClass) {
            bInsertable = true;
            break;
          }
        }
        if (bInsertable) AddClass(pCurrentSchemaObject);
      }
    }
    m_pQueryList->SetVisibleTextWidth(20);

    int iCustomButtonRow = 2;
    KDN_CHECK_HR_THROW(BuildQueryButtonBar(1, &iCustomButtonRow), "BuildQueryButtonBar");
    TitleStandardButtons();
    if (KDNSchemaUtil::DisplayCustomQueryButtons()) BuildCustomQueryButtons(2);

    if (!bHasClasses) {
      // With no class there is nothing to query, so OK is disabled and no class is selected or
      // shown.
      SetOKSensitivity(CATDlgDisable);
    } else {
      // A failed preselection is just traced, because the dialog is still usable: the user can
      // pick the class by hand.
      m_pQueryList->ClearSelect();
      KDN_CHECK_HR_TRACE(KDNDialogUtil::SetSelect("KDNQueryForInsertDialog::Build", InitialClassLine(), m_pQueryList, 0,
                                                  FALSE),
                         "KDNDialogUtil::SetSelect");
      // The class combo's callback comes below: the class chosen is shown
      // by hand.
      SetVisibleDialogElements(m_pQueryList->GetSelect());
    }
    RegisterQueryDialogCallbacks();
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    // The catch only notes the failure; the destruction request and the failed return follow after
    // the CATEndTry.
    hrBuild = E_FAIL;
  }
  CATEndTry;
  if (FAILED(hrBuild)) {
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

int KDNQueryForInsertDialog::InitialClassLine() const {
  if (m_spIPdmNodeOnSupersedingdNode == NULL_var) return 0;
  CATUnicodeString usClassName;
  if (FAILED(m_spIPdmNodeOnSupersedingdNode->GetClassName(&usClassName))) {
    // Failing to read the name is no failure of the dialog, so the pending error is dropped and
    // cannot show up in a later report.
    CATError::CATCleanLastError();
    return 0;
  }
  const int iAt = m_ListOfQueryClassNames.Locate(usClassName);
  return iAt > 0 ? iAt - 1 : 0;
}

// Does no building itself: it describes this dialog's variant in the options and leaves the work
// to BuildClassWidgets. The unnamed int is ignored, so the 20 passed by Build has no effect here.
HRESULT KDNQueryForInsertDialog::BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                         int iAttributeFrameWidth, int, bool bIsFirst) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::BuildQueryDialogWidgets");
  KDNQdClassOptions Options;
  Options.iLinkButtons = 1;
  Options.bFixedListSize = true;
  Options.ListStyle = 0x80000;
  // No context menu is asked for here; within this class OnContextMenuActionClicked is entered
  // from SelectionProcess with the default action.
  Options.bContextMenu = false;
  Options.bInstalledColumnWidths = true;
  Options.spIPdmNodeOnForm = m_spIPdmNodeOnSupersedingdNode;
  Options.bQueryForInsert = true;
  Options.bUnsorted = true;
  Options.bPlainForm = true;
  KDN_CHECK_HR(BuildClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst, Options),
               "BuildClassWidgets");
  KDN_RETURN_OK;
}

void KDNQueryForInsertDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::Cancel");
  // The dialog ends; the base's cancel would only hide it.
  RequestDelayedDestruction();
}

// Handles two event codes: 2 clears the selection in the active list, 4 uses the activated line.
// Other codes pass through without effect.
void KDNQueryForInsertDialog::SelectionProcess(CATCommand* iSender, CATNotification* iNotification,
                                               CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::SelectionProcess");
  // The client data is a small number stored in a pointer. The cast goes through intptr_t, which
  // is as wide as a pointer, so nothing is cut off.
  const intptr_t iEvent = reinterpret_cast<intptr_t>(iData);
  bool bFailed = false;
  CATTry {
    if (iEvent == 2) {
      CATDlgMultiList* pList = nullptr;
      KDN_CHECK_HR_THROW(GetActiveDlgMultiListPtr(&pList), "GetActiveDlgMultiListPtr");
      pList->ClearSelect();
    } else if (iEvent == 4) {
      CATListValCATBaseUnknown_var RepNodes, PdmObjNodes, PdmRelNodes;
      KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, true), "GetSelectedRepNodes");
      // Objects are counted here, not lines. Lines that filter down to one object pass this test
      // and then meet the stricter count of tree nodes in OnOpenInNewPdmWindow.
      KDN_CHECK_HR_THROW(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, &PdmRelNodes, nullptr, nullptr),
                         "KDNRepTreeUtil::FilterForUniquePdmNodes2");
      // Lines of more than one object, or of none: the user is told to pick
      // one, and the dialog stays open for it.
      if (PdmObjNodes.Size() != 1) {
        KDN_TRACE(PdmObjNodes.Size(), " objects on the selected lines -> nothing used");
        KDNQfiPromptInformation(KDNMessageUtil::OnlyOneObjectInformation());
        return;
      }
      KDNIPdmNode_var spIPdmNode(PdmObjNodes[1]);
      KDN_CHECK_VAR_THROW(spIPdmNode);
      // The name lives on the heap because it travels as client data. OnContextMenuActionClicked
      // takes it over and deletes it, so it must not be touched here after that call.
      CATUnicodeString* pusAction = new CATUnicodeString();
      const HRESULT hr = KDNSchemaUtil::GetDefaultContextAction(spIPdmNode, pusAction);
      if (FAILED(hr)) {
        // The string has not been handed over yet, and the check below throws, so it has to be
        // deleted first.
        delete pusAction;
        KDN_CHECK_HR_THROW(hr, "KDNSchemaUtil::GetDefaultContextAction");
      }
      OnContextMenuActionClicked(iSender, iNotification, pusAction);
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    bFailed = true;
  }
  CATEndTry;
  // A thrown error ends the dialog, unlike a selection of the wrong size, which leaves it open.
  if (bFailed) RequestDelayedDestruction();
}

// Owns the string in iData and frees it on both the good and the failed path. The action's name is
// just traced: whichever it is, the way on leads to OnOpenInNewPdmWindow.
void KDNQueryForInsertDialog::OnContextMenuActionClicked(CATCommand* iSender, CATNotification* iNotification,
                                                         CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::OnContextMenuActionClicked");
  CATUnicodeString* pusAction = reinterpret_cast<CATUnicodeString*>(iData);
  bool bFailed = false;
  CATTry {
    // The object of the selected lines, as the action sees it.
    CATListValCATBaseUnknown_var RepNodes, PdmObjNodes, PdmRelNodes;
    KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, true), "GetSelectedRepNodes");
    KDN_CHECK_HR_THROW(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, &PdmRelNodes, nullptr, nullptr),
                       "KDNRepTreeUtil::FilterForUniquePdmNodes2");
    KDN_CHECK_ASSERT_THROW(pusAction != NULL);
    KDN_TRACE("action '", *pusAction, "' -> the selected object is used");
    delete pusAction;
    pusAction = nullptr;
  }
  CATCatch(CATError, pError) {
    pError->Release();
    bFailed = true;
  }
  CATEndTry;
  if (bFailed) {
    // The pointer was set to null if the string was already deleted above, so this frees a string
    // still held and otherwise does nothing.
    delete pusAction;
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    RequestDelayedDestruction();
    return;
  }
  // The string is gone by now, hence the null client data.
  OnOpenInNewPdmWindow(iSender, iNotification, nullptr);
}

// Checks first whether the dialog is busy and whether a window is open, then takes the one
// selected node, expands it and uses it. An early return leaves the dialog open; an error closes
// it; after success bClose decides.
void KDNQueryForInsertDialog::OnOpenInNewPdmWindow(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::OnOpenInNewPdmWindow");
  if (RefuseWhileBusy("KDNQueryForInsertDialog::OnOpenInNewPdmWindow")) return;
  // The structure's window may have been closed while the dialog stayed
  // open: the user is told, and the dialog stays for another try.
  CATFrmWindow* pCurrentWindow = nullptr;
  // A failed call and a null window mean the same here: there is no structure to insert into.
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pCurrentWindow)) || !pCurrentWindow) {
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(
                           CATMsgCatalog::BuildMessage("KDNQueryForInsertDialog", "NoCatiaWindowOpen")),
                       "KDNGlobVarsUtil::AddInformationToInfoListDialog");
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    return;
  }
  bool bClose = false;
  CATTry {
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, true), "GetSelectedRepNodes");
    if (RepNodes.Size() == 0) {
      // An empty selection is no error: nothing is shown, and since the method returns here the
      // dialog stays.
      KDN_TRACE("no result line -> nothing used");
      return;
    }
    if (RepNodes.Size() > 1) return KDNQfiPromptInformation(KDNMessageUtil::OnlyOneObjectInformation());
    KDNIRepNode_var spIRepNodeOnSelectedNode(RepNodes[1]);
    KDN_CHECK_VAR_THROW(spIRepNodeOnSelectedNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR_THROW(spIRepNodeOnSelectedNode->GetPdmNode(&spIPdmNode, TRUE, nullptr),
                       "spIRepNodeOnSelectedNode->GetPdmNode");
    KDNIRepNode_var spIRepNodeFirst;
    KDN_CHECK_HR_THROW(KDNPdmGraphUtil::GetFirstRepNode(spIPdmNode, &spIRepNodeFirst), "KDNPdmGraphUtil::GetFirstRepNode");
    ExpandMode Mode = ExpandMode();
    KDN_CHECK_HR_TRACE(GetExpandModeToUse(&Mode, CATIProduct_var()), "GetExpandModeToUse");
    bool bLoadWithLinks = false;
    KDN_CHECK_HR_THROW(GetActivateDlgShowLoadWithLinks(&bLoadWithLinks), "GetActivateDlgShowLoadWithLinks");
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::ExpandIfNeeded(spIRepNodeFirst, TRUE, Mode, bLoadWithLinks ? TRUE : FALSE,
                                                            nullptr),
                       "KDNUserInterfaceUtil::ExpandIfNeeded");
    KDN_CHECK_HR_THROW(UseSelectedStructure(spIRepNodeFirst), "UseSelectedStructure");
    if (m_InsertReplace == KDN_INSERTREPLACE_INSERT) {
      CATUnicodeString usClose;
      // After an insert the dialog closes only if the setting exists and the comparison of its
      // value holds. Otherwise it stays open, so that further objects can be inserted.
      bClose = KDNSchemaUtil::SettingExists("InsertFromArasCloseAfterInsert", &usClose, TRUE) &&
               usClose.Compare("true") > 0;
    } else {
      // A replace is done once its instance has been swapped, so success closes the dialog
      // whatever the setting says.
      bClose = true;
    }
  }
  CATCatch(CATError, pError) {
    // What the action reported so far, then why it failed: the failure is
    // told also when the list holds other messages (the query's, say).
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
    RequestDelayedDestruction();
    // Destruction has been requested just above, and returning here keeps the request after the
    // CATEndTry from being made a second time.
    return;
  }
  CATEndTry;
  if (bClose) RequestDelayedDestruction();
}

HRESULT KDNQueryForInsertDialog::UseSelectedStructure(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::UseSelectedStructure");
  KDN_CHECK_VAR(spIRepNode);
  // Any other mode fails here, before the selection is read or a document is touched.
  KDN_CHECK_ASSERT((m_InsertReplace == KDN_INSERTREPLACE_INSERT) ||
                   (m_InsertReplace == KDN_INSERTREPLACE_REPLACE));
  CATIProduct_var spIProductOnSelectedNode;
  // The target is the product selected in the tree at this moment, not one remembered from when
  // the dialog was opened.
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProductOnSelectedNode),
               "KDNUserInterfaceUtil::GetSelectedPsnNode");
  // A replace leaves here, so the insert check below does not apply to it.
  if (m_InsertReplace == KDN_INSERTREPLACE_REPLACE) return ReplaceSelectedInstance(spIRepNode, spIProductOnSelectedNode);
  // The selection is read again: what it is now must take the insert,
  // before any load starts.
  KDN_CHECK_HR(KDNUserInterfaceUtil::CheckProductTakesInsert(spIProductOnSelectedNode),
               "KDNUserInterfaceUtil::CheckProductTakesInsert");
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
  unsigned char bHasLoadStructure = FALSE;
  // The answer picks the command in StartInsertLoad: with a "LoadStructure" action the whole
  // structure is loaded, without it the node is opened.
  KDN_CHECK_HR(KDNSchemaUtil::HasContextAction(spIPdmNode, "LoadStructure", &bHasLoadStructure),
               "KDNSchemaUtil::HasContextAction");
  return StartInsertLoad(spIRepNode, bHasLoadStructure, spIProductOnSelectedNode);
}

// Creates the load command and tells it the product to insert under. Success means that the
// command exists and accepted the parent; it does not say that the structure has been loaded.
HRESULT KDNQueryForInsertDialog::StartInsertLoad(const KDNIRepNode_var& spIRepNode, unsigned char bLoadStructure,
                                                 const CATIProduct_var& spIProductOnParent) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::StartInsertLoad");
  // Both kinds of command are held by their common base, so one call to SetInsertMode serves
  // either.
  KDNLoadCmd* pLoadCmd = nullptr;
  if (bLoadStructure)
    pLoadCmd = new (std::nothrow) KDNLoadAllStructureCmd(spIRepNode, TRUE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                                         KDNILoadCtx_var(), FALSE, FALSE);
  else
    pLoadCmd = new (std::nothrow)
        KDNOpenCmd(spIRepNode, TRUE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
  // The nothrow form of new gives null instead of an exception when memory runs out, and this
  // check turns that into a failed result.
  KDN_CHECK_ASSERT(pLoadCmd != NULL);
  KDN_CHECK_HR(pLoadCmd->SetInsertMode(spIProductOnParent), "KDNLoadCmd::SetInsertMode");
  KDN_RETURN_OK;
}

// Frees the document's name by saving it under a numbered one and gives the instance a matching
// part number. What the undo in ReplaceSelectedInstance needs is written to pMoved, and only after
// the save has succeeded.
HRESULT KDNQueryForInsertDialog::MoveDocumentAside(CATDocument* pDoc, const CATIProduct_var& spIProduct,
                                                   KDNQfiMovedAside* pMoved) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::MoveDocumentAside");
  // Without the instance's own document nothing is saved or renamed.
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pMoved != NULL);
  const CATUnicodeString usOldStorageName = pDoc->StorageName();
  CATUnicodeString usExMapPath, usExtension, usPathWithoutExtension;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usOldStorageName, &usExMapPath), "KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usExMapPath, &usExtension),
               "KDNFileUtil::GetFileExtensionFromFileName");
  KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usExMapPath, &usPathWithoutExtension),
               "KDNFileUtil::GetFileNameWithoutExtension");
  CATUnicodeString usCandidate, usStem;
  // Takes the first free number. With a path ending in Bolt.CATPart, n = 1 tries Bolt_1.CATPart;
  // if that file exists, n = 2 tries Bolt_2.CATPart.
  for (int n = 1;; ++n) {
    // Numbers up to 99999 are tried. After that the method fails, with nothing saved or renamed
    // yet.
    KDN_CHECK_ASSERT(n < 100000);
    CATUnicodeString usNumber;
    usNumber.BuildFromNum(n);
    usStem = usPathWithoutExtension + "_" + usNumber;
    usCandidate = usStem + "." + usExtension;
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usCandidate, &bExists), "KDNFileUtil::FileExists");
    if (!bExists) break;
  }
  CATUnicodeString usNewPartNumber;
  // The part number is taken from the stem, not from the candidate, so that it has no extension:
  // Bolt_2, not Bolt_2.CATPart.
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usStem, &usNewPartNumber), "KDNFileUtil::GetFileNameFromPathString");
  // What lies under the old name now: the undo saves back only over that
  // same file, never over one a load brought meanwhile.
  unsigned char bOldExists = FALSE;
  unsigned int iOldSize = 0;
  long long OldTime = 0;
  // A time that cannot be read is recorded as -1. The undo uses the same mark, so if the time is
  // unreadable on both occasions, the size alone decides whether the file has changed.
  if (SUCCEEDED(KDNFileUtil::FileExists(usOldStorageName, &bOldExists, &iOldSize)) && bOldExists &&
      FAILED(KDNFileUtil::GetModTimestampFromFile(usOldStorageName, &OldTime)))
    OldTime = -1;
  KDN_TRACE("moving '", usOldStorageName, "' aside to '", usCandidate, "'");
  // If the save fails, the method leaves with pMoved still empty, and the instance keeps its part
  // number.
  KDN_CHECK_HR(CATDocumentServices::SaveAs(*pDoc, usCandidate, CATUnicodeString(), FALSE), "CATDocumentServices::SaveAs");
  pMoved->usOldStorageName = usOldStorageName;
  pMoved->bOldFileExisted = bOldExists != FALSE;
  pMoved->iOldFileSize = iOldSize;
  pMoved->OldFileTime = OldTime;
  // The old number has to be read before the next line overwrites it.
  pMoved->usOldPartNumber = spIProduct->GetPartNumber();
  spIProduct->SetPartNumber(usNewPartNumber);
  KDN_RETURN_OK;
}

// Works in three stages: find out whether the instance's own document is in the way of the new one
// and move it aside, replace the instance, and on failure undo the move. How the clash is found
// depends on whether the BOM part structure is used.
HRESULT KDNQueryForInsertDialog::ReplaceSelectedInstance(const KDNIRepNode_var& spIRepNode,
                                                         const CATIProduct_var& spIProductOnSelectedNode) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::ReplaceSelectedInstance");
  KDN_CHECK_VAR(spIProductOnSelectedNode);
  unsigned char bMovedAside = FALSE;
  // Its names stay empty unless MoveDocumentAside succeeds; the undo tests them to see what there
  // is to give back.
  KDNQfiMovedAside Moved;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;

  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
  KDNIPdmObjNode_var spPdmNodeObjOnNodeToBeLoaded(spIPdmNode);
  KDN_CHECK_VAR(spPdmNodeObjOnNodeToBeLoaded);
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    CATBoolean bIsPartNode = FALSE;
    CATUnicodeString usCatiaPartNumber;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spPdmNodeObjOnNodeToBeLoaded, &bIsPartNode, &usCatiaPartNumber),
                 "KDNPdmGraphUtil::IsPartNode");
    // A node that is not a part is compared with nothing and goes straight to the replace.
    if (bIsPartNode) {
      KDNIPsnNode_var spIPsnNode(spIProductOnSelectedNode);
      KDNILinkToKdn_var spILinkToKdnOnSelectedNode(spIPsnNode);
      KDN_CHECK_VAR(spILinkToKdnOnSelectedNode);
      CATBoolean bExist = FALSE;
      KDN_CHECK_HR(spILinkToKdnOnSelectedNode->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart,
                                                                          &spIPdmObjNodeOnFile),
                   "spILinkToKdnOnSelectedNode->CorrespondingPdmNodesExist");
      // Without a linked PDM part there is no old object to compare with, so nothing is moved.
      if (bExist && spIPdmObjNodeOnPart != NULL_var) {
        CATBoolean bKeysAreEqual = FALSE;
        KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(KDNIPdmNode_var(spIPdmObjNodeOnPart), spIPdmNode, &bKeysAreEqual),
                     "KDNPdmGraphUtil::KeysAreEqual");
        // Equal keys mean that the instance already stands for the object to be loaded, so its
        // document is not in the way.
        if (!bKeysAreEqual) {
          CATUnicodeString usOldCatiaPartNumber;
          KDN_CHECK_HR(KDNIPdmNode_var(spIPdmObjNodeOnPart)
                           ->GetStringAttributeValue(KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue(),
                                                     &usOldCatiaPartNumber),
                       "GetStringAttributeValue");
          // The clash is two different parts with one CATIA part number. If the old part and the
          // new one both carry P-100, the old document is moved aside; if the new one carries
          // P-200, it stays where it is.
          if (usOldCatiaPartNumber == usCatiaPartNumber) {
            CATDocument* pOwnDoc = nullptr;
            KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnSelectedNode, &pOwnDoc, TRUE, TRUE),
                         "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
            KDN_CHECK_HR(MoveDocumentAside(pOwnDoc, spIProductOnSelectedNode, &Moved), "MoveDocumentAside");
            // The renamed instance is linked to its old part and file nodes again. A failure here
            // is just traced and does not stop the replace.
            KDN_CHECK_HR_TRACE(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spIProductOnSelectedNode,
                                                                           KDNIPdmNode_var(spIPdmObjNodeOnPart),
                                                                           KDNIPdmNode_var(spIPdmObjNodeOnFile)),
                               "g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks");
            bMovedAside = TRUE;
          }
        }
      }
    }
  } else {
    CATDocument* pDocInSession = nullptr;
    // Without the BOM part structure the question is whether the session already holds a document
    // for the node to be loaded. A failed lookup is treated like "none": the error is forgotten
    // and nothing is moved.
    const HRESULT hrInSession = KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(
        spPdmNodeObjOnNodeToBeLoaded, &pDocInSession, KDNSchemaUtil::CheckCatPartsInVisuMode(), nullptr);
    if (FAILED(hrInSession)) KDNErrorUtil::ForgetError(hrInSession);
    if (SUCCEEDED(hrInSession) && pDocInSession) {
      CATUnicodeString usDocType;
      KDN_CHECK_HR(KDNDocUtil::GetDocumentType(pDocInSession, &usDocType), "KDNDocUtil::GetDocumentType");
      CATBoolean bKeysAreEqual = FALSE;
      // The keys can turn out equal only for a part or product whose root has a PDM link. For
      // other types, and for documents without a link, the flag stays FALSE and the document
      // counts as a different object.
      if (usDocType == usCATPART || usDocType == usCATPRODUCT) {
        CATIProduct_var spIProductOnRoot;
        KDN_CHECK_HR(KDNDocUtil::GetDocumentRootProduct(*pDocInSession, &spIProductOnRoot),
                     "KDNDocUtil::GetDocumentRootProduct");
        KDNILinkToKdn_var spILinkToKdn(spIProductOnRoot);
        KDN_CHECK_VAR(spILinkToKdn);
        CATBoolean bLinked = FALSE;
        KDNIPdmNode_var spIPdmNodeLinked;
        const HRESULT hrLinked = spILinkToKdn->CatiaFilePdmNodeExists(&bLinked, &spIPdmNodeLinked, FALSE);
        if (FAILED(hrLinked)) KDNErrorUtil::ForgetError(hrLinked);
        if (SUCCEEDED(hrLinked) && bLinked && spIPdmNodeLinked != NULL_var)
          KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeLinked, spIPdmNode, &bKeysAreEqual),
                       "KDNPdmGraphUtil::KeysAreEqual");
      }
      if (!bKeysAreEqual) {
        CATDocument* pOwnDoc = nullptr;
        KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnSelectedNode, &pOwnDoc, TRUE, TRUE),
                     "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
        // The document is moved only if it is the selected instance's own. When the storage name
        // belongs to some other document in the session, moving this one would not free it.
        if (pOwnDoc && pOwnDoc->StorageName() == pDocInSession->StorageName()) {
          KDN_CHECK_HR(MoveDocumentAside(pOwnDoc, spIProductOnSelectedNode, &Moved), "MoveDocumentAside");
          bMovedAside = TRUE;
        }
      }
    }
  }

  // A document moved aside is renamed under every instance of it, and the
  // renamed copy is no PDM object: each of those instances is replaced, not
  // only the selected one, so none is left without its PDM link.
  KDN_TRACE("replacing, old document moved aside: ", (int)bMovedAside);
  // The replace gets the address of this copy, so the parameter still names the original instance
  // if the undo needs it.
  CATIProduct_var spIProduct(spIProductOnSelectedNode);
  const HRESULT hrReplace =
      KDNUserInterfaceUtil::ReplacePsnInstanceNode(spIRepNode, &spIProduct, bMovedAside, nullptr);
  // Everything below this line is the undo of a failed replace.
  if (SUCCEEDED(hrReplace)) KDN_RETURN_OK;
  // The pending error is dropped so that it does not mix with the undo's own calls; hrReplace
  // keeps the code for the end.
  KDNErrorUtil::ForgetError(hrReplace);

  // The replace failed: the instance gets its part number, its document and
  // its links back.
  if (Moved.usOldPartNumber.GetLengthInChar() > 0) spIProductOnSelectedNode->SetPartNumber(Moved.usOldPartNumber);
  // An empty name means that nothing was moved aside, so there is no document to bring back.
  if (Moved.usOldStorageName.GetLengthInChar() > 0) {
    CATDocument* pOwnDoc = nullptr;
    const HRESULT hrDoc = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnSelectedNode, &pOwnDoc, TRUE, TRUE);
    if (FAILED(hrDoc)) KDNErrorUtil::ForgetError(hrDoc);
    if (SUCCEEDED(hrDoc) && pOwnDoc) {
      unsigned char bExists = FALSE;
      unsigned int iSize = 0;
      long long Time = 0;
      if (SUCCEEDED(KDNFileUtil::FileExists(Moved.usOldStorageName, &bExists, &iSize)) && bExists &&
          FAILED(KDNFileUtil::GetModTimestampFromFile(Moved.usOldStorageName, &Time)))
        Time = -1;
      // The old name may be written if the file is as it was: missing then and now, or present
      // both times with equal size and time. A file of 2048 bytes then and now but with another
      // time counts as changed and is left alone.
      const bool bUnchanged = (bExists != FALSE) == Moved.bOldFileExisted &&
                              (!bExists || (iSize == Moved.iOldFileSize && Time == Moved.OldFileTime));
      if (bUnchanged) {
        const HRESULT hrSave = CATDocumentServices::SaveAs(*pOwnDoc, Moved.usOldStorageName, CATUnicodeString(), FALSE);
        // A failed save does not end the undo; the links below are still restored.
        if (FAILED(hrSave)) {
          KDN_TRACE("could not save '", Moved.usOldStorageName, "' back");
          KDNErrorUtil::ForgetError(hrSave);
        }
      } else {
        KDN_TRACE("'", Moved.usOldStorageName, "' was written meanwhile -> not saved over");
      }
    }
  }
  // Both nodes can be set only in the BOM part branch, so this step is skipped after the other
  // one. It does not depend on a move: links that were found are written back even if the document
  // stayed in place.
  if (spIPdmObjNodeOnPart != NULL_var && spIPdmObjNodeOnFile != NULL_var)
    KDN_CHECK_HR_TRACE(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spIProductOnSelectedNode,
                                                                   KDNIPdmNode_var(spIPdmObjNodeOnPart),
                                                                   KDNIPdmNode_var(spIPdmObjNodeOnFile)),
                       "g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks");
  // The code is known to be a failure here, so the caller learns that the replace failed even when
  // the undo went well. OnOpenInNewPdmWindow then tells the user and ends the dialog.
  KDN_CHECK_HR(hrReplace, "KDNUserInterfaceUtil::ReplacePsnInstanceNode");
  KDN_RETURN_OK;
}
