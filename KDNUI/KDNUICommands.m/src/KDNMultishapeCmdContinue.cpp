// The multishape command: its second half, after the multishape dialogs.

#include <cstring>

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNMultishapeCmd.h"
#include "KDNPdmUpdateType.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdatePdmData.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Runs the steps that follow the multishape dialogs: create the occurrence files, replace the path
// up to a new root, send the path's information to PDM, update PDM and write the resulting
// information into the product tree. ContinueCreateMultishape wraps RunSecondHalf, which does the
// work and reports its progress through two out parameters: the keys of the steps done and the key
// of the current step. On failure the wrapper turns these keys into messages through the two
// helpers below. The path list is shared by the steps and ordered, entry 1 being the context root
// and the last entry the occurrence. The order of the steps matters, since later ones read what
// earlier ones left in the path, the new root and the update manager.
const char* const MsUserMessages = "KDNUserMessages";

// The text of a step done, for the information list.
CATUnicodeString MsStepText(const char* pcMsStepKey) {
  // The key is also passed as the default text, so a key missing from the catalog shows up as
  // itself rather than as an empty line.
  return CATMsgCatalog::BuildMessage(MsUserMessages, pcMsStepKey, nullptr, 0, pcMsStepKey);
}

// A failed step the user reads about: a user message of the step is handed
// on; a plain failure or an internal error (shown to nobody while internal
// errors are not prompted; it stays in the trace) becomes the message
// naming the step that failed.
HRESULT MsStepFailed(HRESULT hr, const char* pcStepKey) {
  // Three cases: no error filed for hr, or one from the debug catalog, falls through to the new
  // message below; an error from another catalog, or with no catalog name, leaves hr unchanged.
  // The comparison is done before Release because pcCatalog comes from the error object.
  if (CATError* pFiled = CATError::CATGetLastError(hr)) {
    const char* pcCatalog = pFiled->GetMsgCatalog();
    const bool bInternal = pcCatalog && std::strcmp(pcCatalog, KDNErrorUtil::DebugErrorsCatalog) == 0;
    pFiled->Release();
    if (!bInternal) return hr;
  }
  KDNError* pError = new KDNError("KDNMultishapeCmd.StepFailed", MsUserMessages);
  pError->SetNLSParameters(1, MsStepText(pcStepKey));
  return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
}

}  // namespace

// Returns the HRESULT of RunSecondHalf, replaced by a message naming the step where the failure
// was not already a user message. The information list gets an entry only when something failed
// after at least one step was recorded as done.
HRESULT KDNMultishapeCmd::ContinueCreateMultishape(const CATIProduct_var& spIProductOnRoot,
                                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                                   const CATUnicodeString* pusMultishapeFilePath,
                                                   const unsigned char* pbUseExistingMultishape,
                                                   const CATUnicodeString* pusAttrsForCreate) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::ContinueCreateMultishape");
  CATListValCATUnicodeString StepsDone;
  // Set before the call because RunSecondHalf checks its arguments before it writes the step; a
  // failure there still has a valid key to report.
  const char* pcCurrentStep = "KDNMultishapeCmd.StepNewFiles";
  // If the update fails, for example, pcCurrentStep is StepUpdate and StepsDone normally holds
  // StepNewFiles, StepReplaced and StepInfoSent, so the user reads one failed step and three that
  // stay done.
  HRESULT hr = RunSecondHalf(spIProductOnRoot, pMultishapePathInfoToOccurrence, pusMultishapeFilePath,
                             pbUseExistingMultishape, pusAttrsForCreate, &StepsDone, &pcCurrentStep);
  if (FAILED(hr)) hr = MsStepFailed(hr, pcCurrentStep);
  if (FAILED(hr) && StepsDone.Size() > 0) {
    // Nothing is undone: the user reads what stays done.
    CATUnicodeString usSteps;
    // StepsDone holds catalog keys, not texts; they are translated only here. CATIA lists count
    // from 1.
    for (int i = 1; i <= StepsDone.Size(); i++) usSteps += "\n  " + MsStepText(StepsDone[i].ConvertToChar());
    const CATUnicodeString usText =
        CATMsgCatalog::BuildMessage(MsUserMessages, "KDNMultishapeCmd.StepsDoneBeforeFailure", &usSteps, 1, "");
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(usText),
                       "KDNGlobVarsUtil::AddInformationToInfoListDialog");
  }
  return hr;
}

// Keeps a fixed protocol for the caller: the current step is set before its work starts, and its
// key is appended to pStepsDone only once that work has taken effect. The keys are string
// literals, so the pointer written to ppcCurrentStep stays valid after the return. A new step has
// to follow the same pattern, or a failure is reported under the preceding step's name.
HRESULT KDNMultishapeCmd::RunSecondHalf(const CATIProduct_var& spIProductOnRoot,
                                        CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                        const CATUnicodeString* pusMultishapeFilePath,
                                        const unsigned char* pbUseExistingMultishape,
                                        const CATUnicodeString* pusAttrsForCreate, CATListValCATUnicodeString* pStepsDone,
                                        const char** ppcCurrentStep) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::ContinueCreateMultishape");
  KDN_CHECK_VAR(spIProductOnRoot);
  // pusAttrsForCreate is not checked here because it may be null: the update then runs without
  // creation attributes.
  KDN_CHECK_ASSERT(pMultishapePathInfoToOccurrence != NULL);
  KDN_CHECK_ASSERT(pbUseExistingMultishape != NULL);
  KDN_CHECK_ASSERT(pStepsDone != NULL);
  KDN_CHECK_ASSERT(ppcCurrentStep != NULL);

  *ppcCurrentStep = "KDNMultishapeCmd.StepNewFiles";
  KDN_CHECK_HR(CreateNewOccurrenceFiles(spIProductOnRoot, pMultishapePathInfoToOccurrence, pusMultishapeFilePath,
                                        pbUseExistingMultishape, pusAttrsForCreate),
               "CreateNewOccurrenceFiles");
  pStepsDone->Append("KDNMultishapeCmd.StepNewFiles");

  // The information of the path is taken while the original instances still
  // stand in their parents: each one's position ("TM") is read relative to
  // its father, and the replacement removes the first-level instance from the
  // context root. Taken afterwards that instance would go to PDM without a
  // position, and reading the information back into the products, which
  // needs it, would fail.
  *ppcCurrentStep = "KDNMultishapeCmd.StepInfoSent";
  // The step is already named StepInfoSent although the request is sent further down; a failure
  // while gathering the information is thus reported as a failure to send it.
  CATListValCATBaseUnknown_var InfoNodePathToOccurrence;
  KDN_CHECK_HR(MultishapePathInfosToInfoNodes(pMultishapePathInfoToOccurrence, &InfoNodePathToOccurrence),
               "MultishapePathInfosToInfoNodes");
  KDN_CHECK_ASSERT(InfoNodePathToOccurrence.Size() > 0);
  // The smart pointer keeps the first node alive when the list is emptied just below. This node
  // alone is what the later request receives.
  const KDNIInfoNode_var spIInfoNodeOnFirstNodeOfList(InfoNodePathToOccurrence[1]);
  KDN_CHECK_VAR(spIInfoNodeOnFirstNodeOfList);
  InfoNodePathToOccurrence.RemoveAll();

  *ppcCurrentStep = "KDNMultishapeCmd.StepReplaced";
  CATIProduct_var spIProductOnNewRootWithOccurrence;
  // The result is kept and tested only after the loop, because a replacement that fails part way
  // may already have changed the tree. If one entry from 2 on reports that it was just replaced,
  // StepReplaced is listed as done even though the same step is then reported as failed. Entry 1
  // is left out, being the root of the path. With nothing replaced, the step is not listed.
  const HRESULT hrReplace = ReplacePathToRoot(*pMultishapePathInfoToOccurrence, &spIProductOnNewRootWithOccurrence);
  for (int i = 2; i <= pMultishapePathInfoToOccurrence->Size(); i++)
    if ((*pMultishapePathInfoToOccurrence)[i].HasJustBeenReplaced()) {
      pStepsDone->Append("KDNMultishapeCmd.StepReplaced");
      break;
    }
  KDN_CHECK_HR(hrReplace, "ReplacePathToRoot");
  CATListValCATBaseUnknown_var ReplacedPsnNodePathToOccurrence;
  // The path is read again from the new root, since the instances known before the replacement no
  // longer stand in their parents. The reference document of each node on it is then flagged as
  // modified.
  KDN_CHECK_HR(GetPsnPathInstanceToOccurrence(spIProductOnNewRootWithOccurrence, *pMultishapePathInfoToOccurrence,
                                              &ReplacedPsnNodePathToOccurrence),
               "GetPsnPathInstanceToOccurrence");
  for (int i = 1; i <= ReplacedPsnNodePathToOccurrence.Size(); i++) {
    CATIProduct_var spIProductOnPathNode(ReplacedPsnNodePathToOccurrence[i]);
    KDN_CHECK_VAR(spIProductOnPathNode);
    KDN_TRACE("new path ", i, " of ", ReplacedPsnNodePathToOccurrence.Size(), ": ",
              KDNTraceUtil::GetNodeString(spIProductOnPathNode));
    KDN_CHECK_HR(KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnPathNode, FALSE),
                 "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  }

  *ppcCurrentStep = "KDNMultishapeCmd.StepInfoSent";
  // The PDM object of the context root's original part serves twice: as the target of the request
  // here, and after the update as the source of the part number by which the updated items are
  // found.
  KDNIPdmObjNode_var spIPdmObjNodeOnRootPart = (*pMultishapePathInfoToOccurrence)[1].GetOrigPartPdmObj();
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);
  KDN_CHECK_HR(KDNUpdateUtil::SetMultishapeInfoRequest(spIInfoNodeOnFirstNodeOfList, KDN_MULTISHAPE_ADD_PATH,
                                                       &spIPdmObjNodeOnRootPart, FALSE),
               "KDNUpdateUtil::SetMultishapeInfoRequest");
  pStepsDone->Append("KDNMultishapeCmd.StepInfoSent");

  *ppcCurrentStep = "KDNMultishapeCmd.StepUpdate";
  // Declared before the manager pointer, so it is destroyed after that pointer has given up its
  // reference; the manager is created with the address of this object.
  KDNUpdatePdmData UpdatePdmData(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, KDNISynchronizePartManager_var());
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spIUpdatePdmMgr, &UpdatePdmData,
                                                        spIProductOnNewRootWithOccurrence, FALSE, TRUE,
                                                        KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()),
               "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // The attributes are filed in the update context under the path of the new occurrence file,
  // taken from the last path entry, and must be there before Execute runs. Errors are dropped on
  // purpose: the update goes on without the attributes.
  if (pusAttrsForCreate) {
    const KDNIPdmUpdCtx_var spIPdmUpdCtx = spIUpdatePdmMgr->GetContext();
    if (!!spIPdmUpdCtx) {
      const KDNMultishapePathInfo& Occurrence =
          (*pMultishapePathInfoToOccurrence)[pMultishapePathInfoToOccurrence->Size()];
      CATUnicodeString usOccurrenceFilePath;
      HRESULT hr = KDNFileUtil::CreateExMapFilePath(Occurrence.GetNewFileName(), &usOccurrenceFilePath);
      KDNErrorUtil::ForgetError(hr);
      hr = spIPdmUpdCtx->SetAttr(usOccurrenceFilePath, *pusAttrsForCreate);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_CHECK_HR(spIUpdatePdmMgr->Execute(), "spIUpdatePdmMgr->Execute");
  // An update that told the user it could not be completed is no step done:
  // the run ends at it (the information list says why), and what follows,
  // which reads what the update did, is not tried.
  if (spIUpdatePdmMgr->UpdateCouldNotBeCompleted()) {
    KDN_TRACE("the update of the new structure could not be completed");
    // With the last error cleared, the plain failure returned here carries no leftover message,
    // and MsStepFailed words it as a failure of StepUpdate.
    CATError::CATCleanLastError();
    KDN_RETURN_FAIL;
  }
  pStepsDone->Append("KDNMultishapeCmd.StepUpdate");

  *ppcCurrentStep = "KDNMultishapeCmd.StepInfoToTree";
  CATUnicodeString usContextNodePartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnRootPart, &usContextNodePartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDNIPdmObjNode_var spIPdmObjNodeOnAssemblyNode, spIPdmObjNodeOnCatProductNode;
  KDN_CHECK_HR(GetUpdatedContextNodes(usContextNodePartNumber, spIUpdatePdmMgr, &spIPdmObjNodeOnAssemblyNode,
                                      &spIPdmObjNodeOnCatProductNode),
               "GetUpdatedContextNodes");
  // GetUpdatedContextNodes can succeed and still leave a node empty, so both are tested here. When
  // both are missing, the trace names the CATProduct only.
  if (!spIPdmObjNodeOnCatProductNode || !spIPdmObjNodeOnAssemblyNode) {
    KDN_TRACE("the update gave no ", !spIPdmObjNodeOnCatProductNode ? "CATProduct" : "part",
              " item of the context '", usContextNodePartNumber, "': the multishape information cannot be set");
    KDN_RETURN_FAIL;
  }
  KDNIInfoNode_var spIInfoNodeOnMultishapeInfo;
  // A failed call and a successful one that yields no node are treated alike: the error is
  // forgotten and a plain failure returned, so the user gets the step message.
  const HRESULT hrInfo =
      KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnAssemblyNode, &spIInfoNodeOnMultishapeInfo);
  if (FAILED(hrInfo) || !spIInfoNodeOnMultishapeInfo) {
    KDN_TRACE("the multishape information of the context's part item cannot be read");
    KDNErrorUtil::ForgetError(hrInfo);
    KDN_RETURN_FAIL;
  }

  CATHashTabKDNHashTableStringValue SpecificCadFilesHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  // From here until RemoveAll, failures are collected in hr instead of going through the check
  // macros, which would leave the function before the table is emptied. Code added in between has
  // to do the same.
  HRESULT hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNodeOnCatProductNode, &SpecificCadFilesHt);
  if (SUCCEEDED(hr)) {
    const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnNewRootWithOccurrence);
    if (!spIPsnNodeOnRoot) hr = KDNErrorUtil::NoInterfaceReturn("spIPsnNodeOnRoot", __FILE__, __LINE__);
    if (SUCCEEDED(hr)) {
      // The call takes this pointer by address, so it gets its own variable, starting at the root;
      // spIPsnNodeOnRoot is const and is passed in the same call.
      KDNIPsnNode_var spIPsnNodeOnTreeRoot = spIPsnNodeOnRoot;
      hr = KDNSyncUtil::SetMultishapeInfoToPsnTree(spIPsnNodeOnRoot, spIPdmObjNodeOnAssemblyNode,
                                                   spIPdmObjNodeOnCatProductNode, spIInfoNodeOnMultishapeInfo,
                                                   SpecificCadFilesHt, &spIPsnNodeOnTreeRoot);
      if (FAILED(hr)) hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNSyncUtil::SetMultishapeInfoToPsnTree", __FILE__,
                                                             __LINE__);
    }
    // The updated-in-context marks are reset only after the information has reached the tree; if
    // writing it failed, they stay as they were.
    if (SUCCEEDED(hr)) {
      hr = KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&spIProductOnNewRootWithOccurrence);
      if (FAILED(hr))
        hr = KDNErrorUtil::HResultFailedReturn(hr, "KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes",
                                               __FILE__, __LINE__);
    }
    KDNHashTableUtil::RemoveAll(&SpecificCadFilesHt, TRUE);
    return hr;
  }

  // Without the table the tree receives nothing; the diagnostics go to the
  // trace.
  KDNErrorUtil::ForgetError(hr);
  KDNHashTableUtil::RemoveAll(&SpecificCadFilesHt, TRUE);
  KDN_TRACE("no specific CAD files on '", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnCatProductNode),
            "': the multishape information is not written into the product tree");
  KDN_CHECK_HR_TRACE(KDNTraceUtil::PrintKdnInfoAttributes(spIPdmObjNodeOnCatProductNode),
                     "KDNTraceUtil::PrintKdnInfoAttributes");
  // The missing table is not itself a failure, but the checks in this block are: a root without
  // the node interface, or a child whose context cannot be read, still ends the step as failed.
  if (!!spIProductOnNewRootWithOccurrence) {
    const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnNewRootWithOccurrence);
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    CATListValCATBaseUnknown_var AllChildren;
    KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
                 "spIPsnNodeOnRoot->GetAllChildren");
    for (int i = 1; i <= AllChildren.Size(); i++) {
      const KDNIPsnNode_var spIPsnNodeOnChild(AllChildren[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATUnicodeString usContext;
      KDN_CHECK_HR(spIPsnNodeOnChild->MultishapeGetUpdatedInContext(&usContext, TRUE),
                   "spIPsnNodeOnChild->MultishapeGetUpdatedInContext");
    }
  }
  // Reached only without the table. The caller sees success and shows no message, so the trace is
  // where the unwritten information can be noticed.
  KDN_RETURN_OK;
}
