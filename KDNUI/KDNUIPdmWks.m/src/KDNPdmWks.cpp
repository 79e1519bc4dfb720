// The PDM workshop: its fixed context headers and its access tree.

#include "KDNPdmWks.h"

#include "CATCmdWorkshop.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNGenWksArguments.h"
#include "KDNLoadMode.h"
#include "KDNOpenFileData.h"
#include "KDNPdmWksCtxAddTempCmdHdr.h"
#include "KDNPdmWksCtxCheckInAllCmdHdr.h"
#include "KDNPdmWksCtxCheckInCmdHdr.h"
#include "KDNPdmWksCtxCheckOutAllCmdHdr.h"
#include "KDNPdmWksCtxCheckOutCmdHdr.h"
#include "KDNPdmWksCtxCompareStructureCmdHdr.h"
#include "KDNPdmWksCtxCopyAttributesCmdHdr.h"
#include "KDNPdmWksCtxCreateNewVersionCmdHdr.h"
#include "KDNPdmWksCtxDeExpandCmdHdr.h"
#include "KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr.h"
#include "KDNPdmWksCtxDeleteRelCmdHdr.h"
#include "KDNPdmWksCtxDuplicateCmdHdr.h"
#include "KDNPdmWksCtxDuplicateDeleteCmdHdr.h"
#include "KDNPdmWksCtxDuplicateStructureCmdHdr.h"
#include "KDNPdmWksCtxDuplicateSupersedeCmdHdr.h"
#include "KDNPdmWksCtxExecuteCmdHdr.h"
#include "KDNPdmWksCtxHighlightCmdHdr.h"
#include "KDNPdmWksCtxLoadInContextCmdHdr.h"
#include "KDNPdmWksCtxLoadStructureCmdHdr.h"
#include "KDNPdmWksCtxLoadWithLinksCmdHdr.h"
#include "KDNPdmWksCtxOpenCatalogCmdHdr.h"
#include "KDNPdmWksCtxOpenCatalogForEditCmdHdr.h"
#include "KDNPdmWksCtxOpenCmdHdr.h"
#include "KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr.h"
#include "KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr.h"
#include "KDNPdmWksCtxOpenInArasCmdHdr.h"
#include "KDNPdmWksCtxOpenInNewWndCmdHdr.h"
#include "KDNPdmWksCtxOpenWithLinksCmdHdr.h"
#include "KDNPdmWksCtxPromoteCmdHdr.h"
#include "KDNPdmWksCtxRelateNonBomToPartCmdHdr.h"
#include "KDNPdmWksCtxRelateToPartCmdHdr.h"
#include "KDNPdmWksCtxReviseCmdHdr.h"
#include "KDNPdmWksCtxSelectNodesCmdHdr.h"
#include "KDNPdmWksCtxShowNeighborCmdHdr.h"
#include "KDNPdmWksCtxSyncStrucFileToPartCmdHdr.h"
#include "KDNPdmWksCtxTempOpenCmdHdr.h"
#include "KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr.h"
#include "KDNPdmWksCtxUpdateParentCmpRelCmdHdr.h"
#include "KDNPdmWksCtxUpdateSubCmpRelsCmdHdr.h"
#include "KDNPdmWksCtxVersionInfoCmdHdr.h"
#include "KDNSystemUtil.h"

// Fills the PDM workshop with command headers and builds its container with a menu bar.
// CreateCommands first makes the fixed headers, which need no schema, and then runs four
// schema-driven steps that report through an HRESULT. A step that returns a failure does not stop
// the next one, whereas a thrown CATError ends the whole sequence. The error state is cleaned
// after each schema step, so that one step's error is not taken for another's. Created headers are
// not kept in members; they are reached by their identifiers.
CATImplementClass(KDNPdmWks, Implementation, CATBaseUnknown, KDNPdmWks);
CATImplementBOA(CATIWorkshop, KDNPdmWks);

namespace {

// A header of class T; one that cannot be allocated is skipped.
template <class T>
void PdmWksNewHdr(const char* pcHeaderId, const char* pcClassName, void* pArgument = nullptr) {
  (void)new (std::nothrow) T(pcHeaderId, pcClassName, pArgument);
}

// Shows a failed step's error as every workshop step does.
void PdmWksPromptFailedStep(HRESULT hr) {
  // There may be no error object for hr, so the pointer can be null. It is handed to the prompt as
  // it is and released only when present.
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  // Done last, because the prompt still needs the error. Without it the shown error would remain
  // the last one when the next step runs.
  CATError::CATCleanLastError();
}

}  // namespace

KDNPdmWks::KDNPdmWks() { KDN_DEBUG_SCOPE("KDNPdmWks::KDNPdmWks"); }
KDNPdmWks::~KDNPdmWks() { KDN_DEBUG_SCOPE("KDNPdmWks::~KDNPdmWks"); }

// Each call names the header identifier, the command class to start and an optional argument.
// Several headers start the same command class and differ only in the argument, so that argument
// is what tells the command which entry was chosen.
void KDNPdmWks::CreateFixedCmdHeaders() {
  using namespace KDNGenWksArguments;
  PdmWksNewHdr<KDNPdmWksCtxLoadStructureCmdHdr>("KDNPdmWksCtxLoadStructureCmdHdr", "KDNLoadAllStructureCmd");
  // Same command as the header before, which passes no argument: KDNLoadAllStructureCmd therefore
  // has to cope with null as well as with this record.
  PdmWksNewHdr<KDNPdmWksCtxLoadWithLinksCmdHdr>("KDNPdmWksCtxLoadWithLinksCmdHdr", "KDNLoadAllStructureCmd",
                                          NewOpenFileData(1, OPEN_FILE));
  PdmWksNewHdr<KDNPdmWksCtxAddTempCmdHdr>("KDNPdmWksCtxAddTempCmdHdr", "KDNAddTempCmd");
  // Read once so that the four headers below agree. Only the identifier changes: with claim in
  // use, check-in is registered as "KDNPdmWksCtxUnclaimCmdHdr" but keeps its header class,
  // KDNCheckInCmd and the same argument. Code that looks these headers up must choose the
  // identifier by the same setting. A change of the setting after this point does not rename
  // headers already made.
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim();
  // One record serves both the check-in and the check-out header, so it must live as long as
  // either of them, and neither may free it or change it for itself.
  KDNCheckRecord* pSingle = NewCheckRecord(0, 0);
  PdmWksNewHdr<KDNPdmWksCtxCheckInCmdHdr>(bClaim ? "KDNPdmWksCtxUnclaimCmdHdr" : "KDNPdmWksCtxCheckInCmdHdr",
                                    "KDNCheckInCmd", pSingle);
  PdmWksNewHdr<KDNPdmWksCtxCheckOutCmdHdr>(bClaim ? "KDNPdmWksCtxClaimCmdHdr" : "KDNPdmWksCtxCheckOutCmdHdr",
                                     "KDNCheckOutCmd", pSingle);
  // Shared in the same way by the two "all" headers. The first value, 1 instead of 0, is the only
  // difference from pSingle.
  KDNCheckRecord* pAll = NewCheckRecord(1, 0);
  PdmWksNewHdr<KDNPdmWksCtxCheckInAllCmdHdr>(bClaim ? "KDNPdmWksCtxUnclaimAllCmdHdr" : "KDNPdmWksCtxCheckInAllCmdHdr",
                                       "KDNCheckInCmd", pAll);
  PdmWksNewHdr<KDNPdmWksCtxCheckOutAllCmdHdr>(bClaim ? "KDNPdmWksCtxClaimAllCmdHdr" : "KDNPdmWksCtxCheckOutAllCmdHdr",
                                        "KDNCheckOutCmd", pAll);
  PdmWksNewHdr<KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr>("KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr",
                                                  "KDNDelNewestFileOfBusObjCmd");
  PdmWksNewHdr<KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr>("KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr",
                                                           "KDNUnlinkAndDelNewestFileOfBusObjCmd");
  PdmWksNewHdr<KDNPdmWksCtxPromoteCmdHdr>("KDNPdmWksCtxPromoteCmdHdr", "KDNPromoteCmd");
  PdmWksNewHdr<KDNPdmWksCtxDeleteRelCmdHdr>("KDNPdmWksCtxDeleteRelCmdHdr", "KDNDeleteRelationCmd");
  // Revise and create new version both start KDNReviseCmd; the byte, 0 here and 1 in the next
  // call, is what separates them.
  PdmWksNewHdr<KDNPdmWksCtxReviseCmdHdr>("KDNPdmWksCtxReviseCmdHdr", "KDNReviseCmd", NewByte(0));
  PdmWksNewHdr<KDNPdmWksCtxCreateNewVersionCmdHdr>("KDNPdmWksCtxCreateNewVersionCmdHdr", "KDNReviseCmd", NewByte(1));
  // The same pattern for KDNUpdateSubCmpRelsCmd: 0 goes with the sub-component entry, 1 with the
  // parent entry.
  PdmWksNewHdr<KDNPdmWksCtxUpdateSubCmpRelsCmdHdr>("KDNPdmWksCtxUpdateSubCmpRelsCmdHdr", "KDNUpdateSubCmpRelsCmd",
                                             NewByte(0));
  PdmWksNewHdr<KDNPdmWksCtxUpdateParentCmpRelCmdHdr>("KDNPdmWksCtxUpdateParentCmpRelCmdHdr", "KDNUpdateSubCmpRelsCmd",
                                               NewByte(1));
  PdmWksNewHdr<KDNPdmWksCtxCompareStructureCmdHdr>("KDNPdmWksCtxCompareStructureCmdHdr", "KDNCompareStructureCmd");
  PdmWksNewHdr<KDNPdmWksCtxDeExpandCmdHdr>("KDNPdmWksCtxDeExpandCmdHdr", "KDNDeExpandCmd");
  PdmWksNewHdr<KDNPdmWksCtxOpenInNewWndCmdHdr>("KDNPdmWksCtxOpenInNewWndCmdHdr", "KDNOpenInNewWndCmd");
  // The plain open passes no argument, while the five entries after it start the same KDNOpenCmd
  // with a record. Swapping two records would leave each entry in the menu but make it open in the
  // other's way.
  PdmWksNewHdr<KDNPdmWksCtxOpenCmdHdr>("KDNPdmWksCtxOpenCmdHdr", "KDNOpenCmd");
  PdmWksNewHdr<KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr>("KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr", "KDNOpenCmd",
                                                   NewOpenFileData(0, OPEN_DRAWING_WITH_RELATED_ASSAVED));
  PdmWksNewHdr<KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr>("KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr",
                                                          "KDNOpenCmd",
                                                          NewOpenFileData(0, OPEN_DRAWING_WITH_RELATED_CURRENT));
  PdmWksNewHdr<KDNPdmWksCtxOpenWithLinksCmdHdr>("KDNPdmWksCtxOpenWithLinksCmdHdr", "KDNOpenCmd",
                                          NewOpenFileData(1, OPEN_FILE));
  PdmWksNewHdr<KDNPdmWksCtxOpenCatalogCmdHdr>("KDNPdmWksCtxOpenCatalogCmdHdr", "KDNOpenCmd", NewOpenFileData(0, OPEN_CATALOG));
  PdmWksNewHdr<KDNPdmWksCtxOpenCatalogForEditCmdHdr>("KDNPdmWksCtxOpenCatalogForEditCmdHdr", "KDNOpenCmd",
                                               NewOpenFileData(0, OPEN_CATALOG_FOR_EDIT));
  PdmWksNewHdr<KDNPdmWksCtxVersionInfoCmdHdr>("KDNPdmWksCtxVersionInfoCmdHdr", "KDNVersionInfoCmd");
  PdmWksNewHdr<KDNPdmWksCtxTempOpenCmdHdr>("KDNPdmWksCtxTempOpenCmdHdr", "KDNTempOpenCmd");
  PdmWksNewHdr<KDNPdmWksCtxHighlightCmdHdr>("KDNPdmWksCtxHighlightCmdHdr", "KDNHighlightCmd");
  PdmWksNewHdr<KDNPdmWksCtxCopyAttributesCmdHdr>("KDNPdmWksCtxCopyAttributesCmdHdr", "KDNCopyAttributesCmd");
  PdmWksNewHdr<KDNPdmWksCtxSyncStrucFileToPartCmdHdr>("KDNPdmWksCtxSyncStrucFileToPartCmdHdr", "KDNSyncStrucFileToPartCmd");
  PdmWksNewHdr<KDNPdmWksCtxExecuteCmdHdr>("KDNPdmWksCtxExecuteCmdHdr", "KDNExecuteCmd");
  // The four duplicate entries share KDNDuplicateCmd. At most one of the first three values is
  // set: none for plain duplicate, the first for structure, the second for delete, the third for
  // supersede. The fourth is 0 in all of them.
  PdmWksNewHdr<KDNPdmWksCtxDuplicateCmdHdr>("KDNPdmWksCtxDuplicateCmdHdr", "KDNDuplicateCmd", NewDuplicateRecord(0, 0, 0, 0));
  PdmWksNewHdr<KDNPdmWksCtxDuplicateStructureCmdHdr>("KDNPdmWksCtxDuplicateStructureCmdHdr", "KDNDuplicateCmd",
                                               NewDuplicateRecord(1, 0, 0, 0));
  PdmWksNewHdr<KDNPdmWksCtxDuplicateDeleteCmdHdr>("KDNPdmWksCtxDuplicateDeleteCmdHdr", "KDNDuplicateCmd",
                                            NewDuplicateRecord(0, 1, 0, 0));
  PdmWksNewHdr<KDNPdmWksCtxDuplicateSupersedeCmdHdr>("KDNPdmWksCtxDuplicateSupersedeCmdHdr", "KDNDuplicateCmd",
                                               NewDuplicateRecord(0, 0, 1, 0));
  // From here on each entry has a command class of its own and needs no argument.
  PdmWksNewHdr<KDNPdmWksCtxRelateToPartCmdHdr>("KDNPdmWksCtxRelateToPartCmdHdr", "KDNRelateToPartCmd");
  PdmWksNewHdr<KDNPdmWksCtxRelateNonBomToPartCmdHdr>("KDNPdmWksCtxRelateNonBomToPartCmdHdr", "KDNRelateNonBomToPartCmd");
  PdmWksNewHdr<KDNPdmWksCtxShowNeighborCmdHdr>("KDNPdmWksCtxShowNeighborCmdHdr", "KDNShowNeighborCmd");
  PdmWksNewHdr<KDNPdmWksCtxSelectNodesCmdHdr>("KDNPdmWksCtxSelectNodesCmdHdr", "KDNSelectNodesCmd");
  PdmWksNewHdr<KDNPdmWksCtxLoadInContextCmdHdr>("KDNPdmWksCtxLoadInContextCmdHdr", "KDNLoadInContextCmd");
  PdmWksNewHdr<KDNPdmWksCtxOpenInArasCmdHdr>("KDNPdmWksCtxOpenInArasCmdHdr", "KDNOpenInArasCmd");
}

void KDNPdmWks::CreateCommands() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCommands");
  // Covers all steps together: a CATError thrown while the fixed headers are made also skips the
  // schema-driven ones. The method returns nothing, so the caller does not learn of a failure.
  CATTry {
    CreateFixedCmdHeaders();
    if (FAILED(CreateExpandCmdHeaders())) KDN_TRACE_LINE("KDNPdmWks::CreateCommands -> CreateExpandCmdHeaders !");
    CATError::CATCleanLastError();
    if (FAILED(CreateCustomExpandCmdHeaders()))
      KDN_TRACE_LINE("KDNPdmWks::CreateCommands -> CreateCustomExpandCmdHeaders !");
    CATError::CATCleanLastError();
    HRESULT hr = CreateCustomActionCmdHeaders();
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNPdmWks::CreateCommands -> CreateCustomActionCmdHeaders !");
      // Failures of the two expand steps are only traced; this step and the next also show the
      // error to the user. The prompt has to come before the clean-up below, which would discard
      // the error.
      PdmWksPromptFailedStep(hr);
    }
    CATError::CATCleanLastError();
    hr = CreateSetCfgInfoOnRelsCmdHeaders();
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNPdmWks::CreateCommands -> CreateSetCfgInfoOnRelsCmdHeaders !");
      PdmWksPromptFailedStep(hr);
    }
    CATError::CATCleanLastError();
  }
  CATCatch(CATError, pError) {
    // The caught pointer is tested before use, and an empty text is traced when there is none.
    KDN_TRACE_LINE("KDNPdmWks::CreateCommands -> '", pError ? pError->GetNLSMessage().ConvertToStdString().c_str() : "",
                   "' !");
    if (pError) pError->Release();
  }
  CATEndTry;
}

CATCmdWorkshop* KDNPdmWks::CreateWorkshop() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateWorkshop");
  CATCmdWorkshop* pWorkshop = new CATCmdWorkshop("KDNPdmWks", 1);
  // The menu container starts empty; nothing is added to it here.
  pWorkshop->SetMenu(new CATCmdContainer("KDNPdmWksMbr", 1));
  return pWorkshop;
}

const char* KDNPdmWks::GetWorkbenchInterface() {
  KDN_DEBUG_SCOPE("KDNPdmWks::GetWorkbenchInterface");
  // Must stay one of the names KDNPdmWkbFactory::CreateObject knows, since it answers any other
  // name with null.
  return "CATIKDNPdmWksConfiguration";
}

const char* KDNPdmWks::GetAddinInterface() {
  KDN_DEBUG_SCOPE("KDNPdmWks::GetAddinInterface");
  // Has to match the interface that KDNPdmWksAdn implements, letter for letter, as no compiler
  // check links the text to the type.
  return "KDNIPdmWksAddin";
}
