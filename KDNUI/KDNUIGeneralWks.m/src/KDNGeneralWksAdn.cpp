// The general workshop add-in: the session event publisher, the command
// headers and the general toolbar.

#include "KDNGeneralWksAdn.h"

#include <iostream>

#include "CATCreateWorkshop.h"
#include "CATDirectory.h"
#include "CATErrorMacros.h"
#include "CATListOfCATUnicodeString.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGenWksAboutCmdHdr.h"
#include "KDNGenWksArguments.h"
#include "KDNGenWksCheckInAllCmdHdr.h"
#include "KDNGenWksCheckInCmdHdr.h"
#include "KDNGenWksCheckOutAllCmdHdr.h"
#include "KDNGenWksCheckOutCmdHdr.h"
#include "KDNGenWksCreateCmdHdr.h"
#include "KDNGenWksCtxCheckInAllCmdHdr.h"
#include "KDNGenWksCtxCheckInCmdHdr.h"
#include "KDNGenWksCtxCheckOutAllCmdHdr.h"
#include "KDNGenWksCtxCheckOutCmdHdr.h"
#include "KDNGenWksCtxDuplicateCmdHdr.h"
#include "KDNGenWksCtxDuplicateDeleteCmdHdr.h"
#include "KDNGenWksCtxDuplicateStructureCmdHdr.h"
#include "KDNGenWksCtxDuplicateSupersedeCmdHdr.h"
#include "KDNGenWksCtxForceLoadCmdHdr.h"
#include "KDNGenWksCtxHighlightCmdHdr.h"
#include "KDNGenWksCtxInsertCmdHdr.h"
#include "KDNGenWksCtxOpenInArasCmdHdr.h"
#include "KDNGenWksCtxOpenRelatedDrawingsCmdHdr.h"
#include "KDNGenWksCtxPropertiesCmdHdr.h"
#include "KDNGenWksCtxRegisterCATIAFilesCmdHdr.h"
#include "KDNGenWksCtxReplaceCmdHdr.h"
#include "KDNGenWksCtxSetSyncInfoToNodeCmdHdr.h"
#include "KDNGenWksCtxUpdateItemCmdHdr.h"
#include "KDNGenWksCtxUseBomPosFor2DPrdCmdHdr.h"
#include "KDNGenWksLocalRestoreCmdHdr.h"
#include "KDNGenWksLocalSaveCmdHdr.h"
#include "KDNGenWksLocalWorkspaceCmdHdr.h"
#include "KDNGenWksLoginCmdHdr.h"
#include "KDNGenWksLogoutCmdHdr.h"
#include "KDNGenWksNewWindowCmdHdr.h"
#include "KDNGenWksOptionsCmdHdr.h"
#include "KDNGenWksPrdCtxMenuCmdHdr.h"
#include "KDNGenWksPreProcessCadStructureCmdHdr.h"
#include "KDNGenWksQueryCmdHdr.h"
#include "KDNGenWksRefreshCmdHdr.h"
#include "KDNGenWksRegisterCmdHdr.h"
#include "KDNGenWksRepTypeFilterCmdHdr.h"
#include "KDNGenWksSessionCmdHdr.h"
#include "KDNGenWksSetSessionConfigCmdHdr.h"
#include "KDNGenWksShowPdmStructureCmdHdr.h"
#include "KDNGenWksSynchronizeCmdHdr.h"
#include "KDNGenWksUpdatePdmCmdHdr.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPrdWksCtxCreateCmdHdr.h"
#include "KDNPrdWksCtxFetchNomenclatureCmdHdr.h"
#include "KDNPrdWksCtxFetchPartnumberCmdHdr.h"
#include "KDNPrdWksCtxGetOriginalGeometryCmdHdr.h"
#include "KDNPrdWksCtxMultishapeCmdHdr.h"
#include "KDNPrdWksCtxPdmPropsCmdHdr.h"
#include "KDNPrdWksCtxSetPdmNodeTypeCmdHdr.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNSuperDebugOffCmdHdr.h"
#include "KDNSuperDebugOnCmdHdr.h"
#include "KDNSystemUtil.h"
#include "KDNUpdatePdmData.h"

// Makes the workshop's command headers and the general toolbar, and ties the two together by
// identifier: a header is created under a name, and a toolbar starter gives that same name.
// CreateCommands and CreateToolbars therefore have to agree on the names, including those that
// depend on the claim setting, which both read for themselves. The schema decides which toolbar
// entries appear and which node type headers exist. Its failures are traced or kept in the process
// state and do not stop the add-in, so login and about remain reachable without a schema. The
// publisher count and the kept error are shared by all add-in objects of the process.
CATImplementClass(KDNGeneralWksAdn, DataExtension, CATBaseUnknown, KDNGeneralWksAddin);
CATImplementBOA(CATIAfrGeneralWksAddin, KDNGeneralWksAdn);

namespace {

int s_iPublisherCount = 0;

// The warning kept in the process state (KDNGlobVarsUtil::SetError holds no
// reference of its own): the add-in's reference, replaced by the next one.
void AdnKeepError(CATError* pError) {
  // Holds one reference for as long as the process state may point to the error, since that state
  // holds none itself.
  static CATError* s_pKept = nullptr;
  // The caller gives its reference away with the call. Keeping warning A and then B releases A and
  // holds B; passing B again releases the surplus reference, so one remains. A null argument
  // releases the kept error and clears the state.
  if (pError == s_pKept) {
    if (pError) pError->Release();
  } else {
    if (s_pKept) s_pKept->Release();
    s_pKept = pError;
  }
  // Runs in both branches, so after the call the process state points to the error whose reference
  // is held here, not to the one just released.
  KDNGlobVarsUtil::SetError(s_pKept);
}

bool AdnTraceOn() { return KDNDebugUtil::GetDebugStatus() && KDNDebugUtil::GetDebugTraceLevel() != 2; }
// Wider than AdnTraceOn: level 2 counts here while the debug status is on, and level -1 counts
// even while it is off.
bool AdnTraceOrProfilerOn() { return KDNDebugUtil::GetDebugStatus() || KDNDebugUtil::GetDebugTraceLevel() == -1; }

// Reads the text without releasing the error; the reference stays with the caller. A null error
// gives an empty text.
std::string AdnErrorText(CATError* pError) { return pError ? pError->GetNLSMessage().ConvertToStdString() : std::string(); }

// A setting whose text is exactly "true" (a missing one is not).
bool AdnSettingIsTrue(const char* pcName) {
  CATUnicodeString usValue;
  // The comparison is exact, so "True" or "1" leaves the setting off.
  return KDNSchemaUtil::SettingExists(pcName, &usValue) && usValue == "true";
}

// The toolbar being built: each entry linked after the previous one.
class AdnToolbarChain {
 public:
  explicit AdnToolbarChain(CATCmdContainer* pToolbar) : m_pToolbar(pToolbar) {}
  // The first entry becomes the child of the container and each later one the successor of the
  // entry before it. Adding A, B and C gives container to A, A to B, B to C, so the order of the
  // calls is the order in the toolbar.
  void Add(CATCmdAccess* pAccess) {
    if (m_pLast)
      SetAccessNext(m_pLast, pAccess);
    else
      SetAccessChild(m_pToolbar, pAccess);
    m_pLast = pAccess;
  }
  void AddStarter(const char* pcName, const char* pcHeaderId) {
    // NewAccess is a macro that declares pStarter and creates the starter under the given name.
    NewAccess(CATCmdStarter, pStarter, pcName);
    // The starter refers to its header by identifier, not by pointer; a misspelled identifier is
    // not noticed by the compiler.
    SetAccessCommand(pStarter, pcHeaderId);
    Add(pStarter);
  }

 private:
  CATCmdContainer* m_pToolbar;
  // Null until the first Add, which is how Add recognizes the first entry.
  CATCmdAccess* m_pLast = nullptr;
};

// The exchange-folder check: a warning raised by it is kept in the process
// state (nothing is shown).
void AdnCheckExchangeFolder(KDNSchema* pSchema) {
  // The warnings are thrown inside the guard so that they end in the same handler as an error
  // raised by one of the calls.
  CATTry {
    const CATUnicodeString usPath = pSchema->GetExMapPath();
    CATDirectory Directory;
    CATError* pWarning = nullptr;
    if (usPath.GetLengthInChar() == 0 || CATOpenDirectory(usPath.ConvertToChar(), &Directory) != CATLibSuccess) {
      // An empty path gets here without an attempt to open it, and gives the same warning as a
      // folder that cannot be opened.
      KDN_TRACE_LINE("Error: Exchange Map directory \"", usPath, "\" does not exist.");
      pWarning = KDNMessageUtil::ExMapDirDoesNotExistWarning(usPath);
    } else {
      // The folder was opened only to prove that it exists, so it is closed before the path text
      // is examined.
      CATCloseDirectory(&Directory);
      // The path is not empty in this branch, so the index is valid: a path of 6 characters is
      // tested at index 5. An existing folder still gets a warning when its path ends with the
      // separator.
      if (usPath[usPath.GetLengthInChar() - 1] == CATPathSeparator) {
        KDN_TRACE_LINE("Error: Exchange Map directory \"", usPath, "\" ends with separator.");
        pWarning = KDNMessageUtil::ExMapDirPathEndsWithSeparator(usPath);
      }
    }
    if (pWarning) CATThrow(pWarning);
    pSchema->SetExMapPathValid(TRUE);
  }
  // Arriving here means that SetExMapPathValid(TRUE) was skipped, so this run has not marked the
  // path as valid.
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNGeneralWksAdn::CreateToolbars -> '", AdnErrorText(pError).c_str(), "' !");
    // The error is not released here, because its reference passes to AdnKeepError.
    AdnKeepError(pError);
  }
  CATEndTry;
}

}  // namespace

KDNGeneralWksAdn::KDNGeneralWksAdn() { KDN_DEBUG_SCOPE("KDNGeneralWksAdn::KDNGeneralWksAdn"); }
KDNGeneralWksAdn::~KDNGeneralWksAdn() { KDN_DEBUG_SCOPE("KDNGeneralWksAdn::~KDNGeneralWksAdn"); }

int KDNGeneralWksAdn::GetPublisherCount() { return s_iPublisherCount; }

void KDNGeneralWksAdn::CreateCommands() {
  KDN_DEBUG_SCOPE("KDNGeneralWksAdn::CreateCommands");
  using namespace KDNGenWksArguments;
  // The count goes up only after a successful creation, so a failed attempt is repeated at the
  // next call, while later calls or other add-in objects make no second publisher.
  if (s_iPublisherCount == 0 && KDNEventPublisherObject::CreateEventPublisherObject()) s_iPublisherCount++;

  // The pointers returned by new are dropped on purpose: a header registers itself under its first
  // argument, and toolbars and menus find it by that identifier. Changing an identifier here means
  // changing it in the starters too.
  new KDNGenWksLoginCmdHdr("KDNGenWksLoginCmdHdr", "KDNLoginCmd", NewInteger(1));
  new KDNGenWksLogoutCmdHdr("KDNGenWksLogoutCmdHdr", "KDNLogoutCmd");
  new KDNGenWksQueryCmdHdr("KDNGenWksQueryCmdHdr", "KDNQueryCmd");
  new KDNGenWksLocalWorkspaceCmdHdr("KDNGenWksLocalWorkspaceCmdHdr", "KDNLocalWorkspaceCmd");
  new KDNGenWksCreateCmdHdr("KDNGenWksCreateCmdHdr", "KDNCreateCmd");
  // Starts the same command as the create header above; the integer argument is what sets this one
  // apart.
  new KDNPrdWksCtxCreateCmdHdr("KDNPrdWksCtxCreateCmdHdr", "KDNCreateCmd", NewInteger(1));
  new KDNGenWksRegisterCmdHdr("KDNGenWksRegisterCmdHdr", "KDNRegisterCmd");
  new KDNGenWksOptionsCmdHdr("KDNGenWksOptionsCmdHdr", "KDNOptionsCmd");
  new KDNGenWksPreProcessCadStructureCmdHdr("KDNGenWksPreProcessCadStructureCmdHdr", "KDNPreProcessCadStructureCmd");
  // The synchronize header further down starts the same command, and the update type in the record
  // tells the two apart.
  new KDNGenWksUpdatePdmCmdHdr("KDNGenWksUpdatePdmCmdHdr", "KDNUpdatePdmCmd",
                               NewUpdateRecord(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT));
  new KDNGenWksRefreshCmdHdr("KDNGenWksRefreshCmdHdr", "KDNRefreshCmd");
  new KDNGenWksShowPdmStructureCmdHdr("KDNGenWksShowPdmStructureCmdHdr", "KDNShowPdmStructureCmd");
  new KDNGenWksSetSessionConfigCmdHdr("KDNGenWksSetSessionConfigCmdHdr", "KDNSetSessionConfigCmd");
  KDNGenWksAboutCmdHdr* pKDNGenWksAboutCmdHdr = new KDNGenWksAboutCmdHdr("KDNGenWksAboutCmdHdr", "KDNAboutCmd");
  KDN_CHECK_ASSERT_THROW(pKDNGenWksAboutCmdHdr != NULL);
  new KDNGenWksNewWindowCmdHdr("KDNGenWksNewWindowCmdHdr", "KDNNewWindowCmd");
  new KDNGenWksSessionCmdHdr("KDNGenWksSessionCmdHdr", "KDNSessionCmd");
  new KDNGenWksRepTypeFilterCmdHdr("KDNGenWksRepTypeFilterCmdHdr", "KDNRepTypeFilterCmd");
  new KDNGenWksCtxPropertiesCmdHdr("KDNGenWksCtxPropertiesCmdHdr", "KDNPropertiesCmd");

  // The setting changes the identifiers only; the header classes, commands and records stay the
  // same. CreateToolbars makes the same choice, and the two must agree or the starters would name
  // headers that do not exist.
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() != FALSE;
  // Scope 0 and source 0: the picked nodes without the whole structure. Check-in and check-out get
  // the same pointer, so a change made through one would be seen by the other.
  KDNCheckRecord* pCtx = NewCheckRecord(0, 0);
  new KDNGenWksCtxCheckInCmdHdr(bClaim ? "KDNGenWksCtxUnclaimCmdHdr" : "KDNGenWksCtxCheckInCmdHdr", "KDNCheckInCmd",
                                pCtx);
  new KDNGenWksCtxCheckOutCmdHdr(bClaim ? "KDNGenWksCtxClaimCmdHdr" : "KDNGenWksCtxCheckOutCmdHdr", "KDNCheckOutCmd",
                                 pCtx);
  // Scope 1 with source 0 takes the whole structure of the picked nodes.
  KDNCheckRecord* pCtxAll = NewCheckRecord(1, 0);
  new KDNGenWksCtxCheckInAllCmdHdr(bClaim ? "KDNGenWksCtxUnclaimAllCmdHdr" : "KDNGenWksCtxCheckInAllCmdHdr",
                                   "KDNCheckInCmd", pCtxAll);
  new KDNGenWksCtxCheckOutAllCmdHdr(bClaim ? "KDNGenWksCtxClaimAllCmdHdr" : "KDNGenWksCtxCheckOutAllCmdHdr",
                                    "KDNCheckOutCmd", pCtxAll);
  // Source 1 makes the toolbar's headers work on the current selection, where the context menu's
  // work on the picked nodes.
  KDNCheckRecord* pTlb = NewCheckRecord(0, 1);
  new KDNGenWksCheckInCmdHdr(bClaim ? "KDNGenWksUnclaimCmdHdr" : "KDNGenWksCheckInCmdHdr", "KDNCheckInCmd", pTlb);
  new KDNGenWksCheckOutCmdHdr(bClaim ? "KDNGenWksClaimCmdHdr" : "KDNGenWksCheckOutCmdHdr", "KDNCheckOutCmd", pTlb);
  // Both values are 1: the whole structure, starting from the current selection.
  KDNCheckRecord* pTlbAll = NewCheckRecord(1, 1);
  new KDNGenWksCheckInAllCmdHdr(bClaim ? "KDNGenWksUnclaimAllCmdHdr" : "KDNGenWksCheckInAllCmdHdr", "KDNCheckInCmd",
                                pTlbAll);
  new KDNGenWksCheckOutAllCmdHdr(bClaim ? "KDNGenWksClaimAllCmdHdr" : "KDNGenWksCheckOutAllCmdHdr", "KDNCheckOutCmd",
                                 pTlbAll);
  new KDNGenWksCtxUpdateItemCmdHdr("KDNGenWksCtxUpdateItemCmdHdr", "KDNUpdateItemCmd");

  // A failure costs only the node type headers that were not yet made. The error is cleared and
  // the remaining headers are still created, so the toolbar keeps its commands.
  if (FAILED(CreateSetPdmNodeTypeCommandHeaders())) {
    CATError::CATCleanLastError();
    if (AdnTraceOn()) std::cout << "KDNGeneralWksAdn::CreateCommands -> CreateSetPdmNodeTypeCommandHeaders !\n";
  }

  new KDNPrdWksCtxPdmPropsCmdHdr("KDNPrdWksCtxPdmPropsCmdHdr", "KDNPropertiesCmd");
  new KDNGenWksCtxHighlightCmdHdr("KDNGenWksCtxHighlightCmdHdr", "KDNHighlightCmd");
  new KDNGenWksCtxRegisterCATIAFilesCmdHdr("KDNGenWksCtxRegisterCATIAFilesCmdHdr", "KDNRegisterCATIAFilesCmd");
  new KDNGenWksCtxForceLoadCmdHdr("KDNGenWksCtxForceLoadCmdHdr", "KDNForceLoadCmd");
  new KDNGenWksCtxInsertCmdHdr("KDNGenWksCtxInsertCmdHdr", "KDNInsertCmd");
  new KDNGenWksCtxReplaceCmdHdr("KDNGenWksCtxReplaceCmdHdr", "KDNReplaceCmd");
  new KDNPrdWksCtxGetOriginalGeometryCmdHdr("KDNPrdWksCtxGetOriginalGeometryCmdHdr", "KDNGetOriginalGeometryCmd");
  new KDNPrdWksCtxFetchPartnumberCmdHdr("KDNPrdWksCtxFetchPartnumberCmdHdr", "KDNFetchPartnumberCmd");
  new KDNPrdWksCtxFetchNomenclatureCmdHdr("KDNPrdWksCtxFetchNomenclatureCmdHdr", "KDNFetchNomenclatureCmd");
  new KDNPrdWksCtxMultishapeCmdHdr("KDNPrdWksCtxMultishapeCmdHdr", "KDNMultishapeCmd");

  // Decided while the commands are being created: turning tracing on afterwards does not add these
  // two headers until CreateCommands runs again.
  if (AdnTraceOrProfilerOn()) {
    new KDNSuperDebugOnCmdHdr("KDNSuperDebugOnCmdHdr");
    new KDNSuperDebugOffCmdHdr("KDNSuperDebugOffCmdHdr");
  }

  // This header is not there to be started: its SetAvailability always makes it unavailable. Its
  // Init registers the provider of the product context menu with the current CATProduct document.
  new KDNGenWksPrdCtxMenuCmdHdr("KDNGenWksPrdCtxMenuCmdHdr", "");
  new KDNGenWksCtxOpenRelatedDrawingsCmdHdr("KDNGenWksCtxOpenRelatedDrawingsCmdHdr", "KDNOpenRelatedDrawingsCmd");
  new KDNGenWksCtxSetSyncInfoToNodeCmdHdr("KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "KDNSetSyncInfoToNodeCmd");
  new KDNGenWksSynchronizeCmdHdr("KDNGenWksSynchronizeCmdHdr", "KDNUpdatePdmCmd",
                                 NewUpdateRecord(KDN_PDM_UPDATE_TYPE_SYNCHRONIZE));
  // Four headers share the duplicate command and differ in their record: here type 0 with no flag,
  // then type 1 for the structure, then type 0 with the delete flag, then type 0 with the
  // supersede flag.
  new KDNGenWksCtxDuplicateCmdHdr("KDNGenWksCtxDuplicateCmdHdr", "KDNDuplicateCmd", NewDuplicateRecord(0, 0, 0, 0));
  new KDNGenWksCtxDuplicateStructureCmdHdr("KDNGenWksCtxDuplicateStructureCmdHdr", "KDNDuplicateCmd",
                                           NewDuplicateRecord(1, 0, 0, 0));
  new KDNGenWksCtxDuplicateDeleteCmdHdr("KDNGenWksCtxDuplicateDeleteCmdHdr", "KDNDuplicateCmd",
                                        NewDuplicateRecord(0, 1, 0, 0));
  new KDNGenWksCtxDuplicateSupersedeCmdHdr("KDNGenWksCtxDuplicateSupersedeCmdHdr", "KDNDuplicateCmd",
                                           NewDuplicateRecord(0, 0, 1, 0));
  new KDNGenWksCtxUseBomPosFor2DPrdCmdHdr("KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", "KDXHiwXvpEzeKho2IAvgjMvf");
  new KDNGenWksCtxOpenInArasCmdHdr("KDNGenWksCtxOpenInArasCmdHdr", "KDNOpenInArasCmd");
  new KDNGenWksLocalSaveCmdHdr("KDNGenWksLocalSaveCmdHdr", "KDNLocalSaveCmd");
  new KDNGenWksLocalRestoreCmdHdr("KDNGenWksLocalRestoreCmdHdr", "KDNLocalRestoreCmd");
}

HRESULT KDNGeneralWksAdn::CreateSetPdmNodeTypeCommandHeaders() {
  KDN_DEBUG_SCOPE("KDNGeneralWksAdn::CreateSetPdmNodeTypeCommandHeaders");
  KDNSchema* pSchema = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  // Stored before the class lists are read, so the system and the customization are in the process
  // state even when the rest of this method fails.
  KDN_CHECK_HR(KDNGlobVarsUtil::SetPdmSystem(pSchema->GetSystem()), "KDNGlobVarsUtil::SetPdmSystem");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetPdmCustomization(pSchema->GetCustomization()),
               "KDNGlobVarsUtil::SetPdmCustomization");
  // The active headers come first. If the second pass fails, those of the first have already been
  // made and stay.
  for (const unsigned char bActive : {TRUE, FALSE}) {
    CATListValCATUnicodeString Classes, Titles, Ids, Icons;
    const HRESULT hr = KDNSchemaUtil::GetPdmNodeTypeClasses(bActive, &Classes, &Titles, &Ids, &Icons, TRUE);
    // Traces which system and customization were asked for; the check below then returns the same
    // failure to CreateCommands.
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNGeneralWksAdn::CreateSetPdmNodeTypeCommandHeaders -> KDNSchemaUtil::GetPdmNodeTypeClasses ([",
                     pSchema->GetSystem(), "]/[", pSchema->GetCustomization(), "]) !");
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPdmNodeTypeClasses");
    }
    // The four lists run in parallel: entry i of each describes one node type, so they must be
    // equally long. Three node types in both passes give six headers.
    for (int i = 1; i <= Classes.Size(); i++) {
      // The class name is copied into the argument store because Classes ends with this pass,
      // while the header keeps the pointer for its commands.
      KDNPrdWksCtxSetPdmNodeTypeCmdHdr* pHeader = new KDNPrdWksCtxSetPdmNodeTypeCmdHdr(
          Ids[i].ConvertToChar(), "KDNSetPdmNodeTypeCmd", Titles[i], KDNGenWksArguments::NewText(Classes[i]));
      pHeader->SetIconName(Icons[i].ConvertToChar());
    }
  }
  return S_OK;
}

CATCmdContainer* KDNGeneralWksAdn::CreateToolbars() {
  KDN_DEBUG_SCOPE("KDNGeneralWksAdn::CreateToolbars");
  KDNSchema* pSchema = nullptr;
  const HRESULT hrSchema = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  // The pointer decides, not the result code, which serves only to fetch the error.
  if (!pSchema) {
    if (CATError* pError = CATError::CATGetLastError(hrSchema)) {
      KDN_TRACE_LINE("KDNGeneralWksAdn::CreateToolbars -> '", AdnErrorText(pError).c_str(), "' !");
      // The reference goes to AdnKeepError, so it is not released here, unlike the error of the
      // "Create" look-up further down.
      AdnKeepError(pError);
    }
    // Done after the error has been fetched, since cleaning first would lose it.
    CATError::CATCleanLastError();
    CATCmdContainer* pToolbar = new CATCmdContainer("KDNGeneralWksTlb", 1);
    // The chain only links the entries and owns none of them, so the toolbar outlives it.
    AdnToolbarChain Chain(pToolbar);
    Chain.AddStarter("KDNLoginCmdStr", "KDNGenWksLoginCmdHdr");
    Chain.AddStarter("KDNTAboutCmdStr", "KDNGenWksAboutCmdHdr");
    AddToolbarView(pToolbar, 1, 3);
    return pToolbar;
  }

  // The result does not shape the toolbar: a bad folder leaves a kept warning, and the entries
  // below are built all the same.
  AdnCheckExchangeFolder(pSchema);

  unsigned char bCreate = FALSE;
  const HRESULT hrCreate = KDNSchemaUtil::SchemaObjectsHavingActionExist("Create", &bCreate);
  if (FAILED(hrCreate)) {
    CATError* pError = CATError::CATGetLastError(hrCreate);
    KDN_TRACE_LINE("KDNGeneralWksAdn::CreateToolbars -> KDNSchemaUtil::GetSchemaObjectsHavingAction !", AdnErrorText(pError).c_str());
    // This error is only traced, not kept, so its reference is given back at once.
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    // Set again because the failed call may have written to the output; a failure must leave the
    // create entry out.
    bCreate = FALSE;
  } else {
    KDN_TRACE_LINE("KDNGeneralWksAdn::CreateToolbars -> create entry: ", bCreate);
  }

  CATListValCATUnicodeString Removed;
  if (FAILED(KDNSchemaUtil::GetToolbarIconsToRemove(&Removed))) {
    if (AdnTraceOrProfilerOn())
      KDNErrorUtil::HResultFailedTrace(E_FAIL, "KDNSchemaUtil::GetToolbarIconsToRemove", __FILE__, __LINE__);
    CATError::CATCleanLastError();
    // An empty list makes Kept answer true for every key, so a failed look-up removes nothing.
    Removed.RemoveAll();
  }
  // Compares exactly and looks at Removed by reference. With Removed holding "Refresh",
  // Kept("Refresh") is false and Kept("Update") is true.
  const auto Kept = [&Removed](const char* pcKey) {
    for (int i = 1; i <= Removed.Size(); i++)
      if (Removed[i] == pcKey) return false;
    return true;
  };

  CATCmdContainer* pToolbar = new CATCmdContainer("KDNGeneralWksTlb", 1);
  AdnToolbarChain Chain(pToolbar);
  if (AdnSettingIsTrue("UseFlyoutLogoutCmd")) {
    CATCmdContainer* pFlyout = new CATCmdContainer("KDNLoginTlb", 1);
    AdnToolbarChain Flyout(pFlyout);
    Flyout.AddStarter("KDNLoginCmdStr", "KDNGenWksLoginCmdHdr");
    Flyout.AddStarter("KDNLogoutCmdStr", "KDNGenWksLogoutCmdHdr");
    // The flyout counts as one entry of the main chain; login and logout are linked inside it by a
    // chain of their own.
    Chain.Add(pFlyout);
  } else {
    Chain.AddStarter("KDNLoginCmdStr", "KDNGenWksLoginCmdHdr");
    Chain.AddStarter("KDNLogoutCmdStr", "KDNGenWksLogoutCmdHdr");
  }
  // Added without asking Kept, so the removal list has no effect on this entry. The same holds for
  // login, logout and the PDM structure entry.
  Chain.AddStarter("KDNTQueryCmdStr", "KDNGenWksQueryCmdHdr");
  if (Kept("LocalWorkspace")) Chain.AddStarter("KDNTLocalWorkspaceCmdStr", "KDNGenWksLocalWorkspaceCmdHdr");
  // Depends on whether the schema has an object with the "Create" action, not on the removal list.
  if (bCreate) Chain.AddStarter("KDNTCreateCmdStr", "KDNGenWksCreateCmdHdr");
  if (Kept("Register")) Chain.AddStarter("KDNTRegisterCmdStr", "KDNGenWksRegisterCmdHdr");
  if (Kept("PreProcessCadStructure"))
    Chain.AddStarter("KDNTPreProcessCadStructureCmdStr", "KDNGenWksPreProcessCadStructureCmdHdr");
  if (Kept("Update")) Chain.AddStarter("KDNTUpdatePdmCmdStr", "KDNGenWksUpdatePdmCmdHdr");
  if (Kept("Synchronize")) Chain.AddStarter("KDNTSynchronizeCmdStr", "KDNGenWksSynchronizeCmdHdr");
  if (Kept("Refresh")) Chain.AddStarter("KDNTRefreshCmdStr", "KDNGenWksRefreshCmdHdr");
  Chain.AddStarter("KDNTShowPdmStructureCmdStr", "KDNGenWksShowPdmStructureCmdHdr");
  if (Kept("SetSessionConfig")) Chain.AddStarter("KDNTSetSessionConfigCmdStr", "KDNGenWksSetSessionConfigCmdHdr");
  if (Kept("NewKdnWindow")) Chain.AddStarter("KDNTNewWindowCmdStr", "KDNGenWksNewWindowCmdHdr");
  if (Kept("Options")) Chain.AddStarter("KDNTOptionsCmdStr", "KDNGenWksOptionsCmdHdr");
  CATListValCATUnicodeString RepTypes;
  // Without representation types there is nothing to filter, so an empty list and a failed look-up
  // both leave the entry out.
  if (SUCCEEDED(KDNSchemaUtil::GetFilter3dRepTypes(&RepTypes)) && RepTypes.Size() > 0)
    Chain.AddStarter("KDNTRepTypeFilterCmdStr", "KDNGenWksRepTypeFilterCmdHdr");
  // Runs in either case and clears what a failed look-up may have left, so that the error is not
  // found by a later reader.
  CATError::CATCleanLastError();
  if (Kept("LocalSession")) Chain.AddStarter("KDNLocalSaveCmdStr", "KDNGenWksLocalSaveCmdHdr");
  // Restore has a second way in: with "LocalSession" removed and the quick save setting at "true",
  // it appears without the save entry.
  if (Kept("LocalSession") || AdnSettingIsTrue("QuickSaveLocalKdnSession"))
    Chain.AddStarter("KDNLocalRestoreCmdStr", "KDNGenWksLocalRestoreCmdHdr");
  // These four entries are opt-in: a missing setting leaves them out, although CreateCommands
  // makes their headers anyway.
  if (AdnSettingIsTrue("EnableClaimUnclaimMenu")) {
    // Read again here, and it has to give the answer CreateCommands got. With the setting on, the
    // first starter names "KDNGenWksUnclaimCmdHdr", otherwise "KDNGenWksCheckInCmdHdr"; the
    // starter's own name is the same in both cases.
    const bool bClaim = KDNSystemUtil::UseClaimUnclaim() != FALSE;
    Chain.AddStarter("KDNUnclaimCheckInCmdStr", bClaim ? "KDNGenWksUnclaimCmdHdr" : "KDNGenWksCheckInCmdHdr");
    Chain.AddStarter("KDNClaimCheckOutCmdStr", bClaim ? "KDNGenWksClaimCmdHdr" : "KDNGenWksCheckOutCmdHdr");
    Chain.AddStarter("KDNUnclaimCheckInAllCmdStr",
                     bClaim ? "KDNGenWksUnclaimAllCmdHdr" : "KDNGenWksCheckInAllCmdHdr");
    Chain.AddStarter("KDNClaimCheckOutAllCmdStr", bClaim ? "KDNGenWksClaimAllCmdHdr" : "KDNGenWksCheckOutAllCmdHdr");
  }
  if (Kept("About")) Chain.AddStarter("KDNTAboutCmdStr", "KDNGenWksAboutCmdHdr");
  AddToolbarView(pToolbar, 1, 3);
  return pToolbar;
}
