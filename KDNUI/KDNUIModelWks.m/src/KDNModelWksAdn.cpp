// The part and drawing workbench add-in: its headers and its toolbar.

#include "KDNModelWksAdn.h"

#include "CATCreateWorkshop.h"
#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGenWksArguments.h"
#include "KDNGenWksCtxSetSyncInfoToNodeCmdHdr.h"
#include "KDNMessageUtil.h"
#include "KDNModWksCheckCadLinksCmdHdr.h"
#include "KDNModWksCheckInCmdHdr.h"
#include "KDNModWksCheckOutCmdHdr.h"
#include "KDNModWksDuplicateCmdHdr.h"
#include "KDNModWksDuplicateDeleteCmdHdr.h"
#include "KDNModWksDuplicateSupersedeCmdHdr.h"
#include "KDNModWksOpenInArasCmdHdr.h"
#include "KDNModWksOpenRelatedDrawingsCmdHdr.h"
#include "KDNModWksPropertiesCmdHdr.h"
#include "KDNModWksSetPdmTypeCmdHdr.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

// Ties one class to the late type KDNModelWksAddin and to the add-in interfaces of both
// workbenches, then builds their command headers and toolbar. CreateCommands registers the headers
// under string ids, and CreateToolbars makes starters that name those ids, so the two lists must
// agree. The schema flags read for CATPart and CATDrawing decide which starters exist. Whether a
// starter can be clicked is decided later by its header.
CATImplementClass(KDNModelWksAdn, DataExtension, CATBaseUnknown, KDNModelWksAddin);
CATImplementBOA(CATIPrtWksAddin, KDNModelWksAdn);
CATImplementBOA(CATIDRWFRAMEAddin, KDNModelWksAdn);

namespace {

// The context actions that decide the toolbar's items.
struct ModFlags {
  // Everything starts FALSE, so a document class whose flags were never read adds no item to the
  // toolbar.
  unsigned char bCheckIn = FALSE, bCheckOut = FALSE, bDuplicate = FALSE, bDuplicateDelete = FALSE,
                bDuplicateSupersede = FALSE, bCheckCadLinks = FALSE, bOpenRelatedDrawings = FALSE,
                bSetSyncInfoToNode = FALSE, bOpenInAras = FALSE, bSetPdmType = FALSE;
};

// CreateCommands and CreateToolbars both take the id from here, so header and starter stay paired
// whichever way the setting stands. Check-in goes with unclaim and check-out with claim. Only the
// id changes, the header class stays the same.
const char* ModCheckInId() {
  return KDNSystemUtil::UseClaimUnclaim() ? "KDNModWksUnclaimCmdHdr" : "KDNModWksCheckInCmdHdr";
}
const char* ModCheckOutId() {
  return KDNSystemUtil::UseClaimUnclaim() ? "KDNModWksClaimCmdHdr" : "KDNModWksCheckOutCmdHdr";
}

// One file class's flags (a failure raises).
void ModReadFlags(KDNCatiaFileClass iFileClass, const char* pcExtension, bool bPart, ModFlags* ioFlags,
                  bool* ioInformationShown) {
  CATUnicodeString usClass;
  const HRESULT hr =
      KDNPdmSessionUtil::GetCatiaFileClassInfo(iFileClass, &usClass, nullptr, nullptr, KDN_BOM_TYPE_NONBOM);
  // A failed call and an empty class name are treated alike. The flag is shared by the two calls
  // from CreateToolbars, so the user sees the message at most once: if the part's call shows it,
  // the drawing's call goes on silently.
  if ((FAILED(hr) || usClass.GetLengthInChar() == 0) && !*ioInformationShown) {
    CATError::CATCleanLastError();
    *ioInformationShown = true;
    CATError* pInformation = KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation();
    KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pInformation), "KDNPromptUtil::PromptKdnMessage");
    if (pInformation) pInformation->Release();
  }
  CATError::CATCleanLastError();
  // The schema object is found by the class name when there is one, else by the extension, so a
  // class that is not known yet can still deliver its flags.
  KDNSchemaObject* pObject = nullptr;
  if (usClass.GetLengthInChar() > 0)
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectPtr(usClass, &pObject), "KDNSchemaUtil::GetSchemaObjectPtr");
  else
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetObjectPtrByExtension(pcExtension, &pObject),
                       "KDNSchemaUtil::GetObjectPtrByExtension");
  KDN_CHECK_ASSERT_THROW(pObject != NULL);
  // The outputs go by position, and a null pointer skips an action. For a drawing the related
  // drawings and sync info flags are skipped and stay FALSE, which is why CreateToolbars reads
  // those two from Part alone.
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetContextActionsEnabled(
                         pObject, nullptr, &ioFlags->bCheckIn, &ioFlags->bCheckOut, &ioFlags->bDuplicate, nullptr,
                         &ioFlags->bDuplicateDelete, &ioFlags->bDuplicateSupersede, &ioFlags->bCheckCadLinks,
                         bPart ? &ioFlags->bOpenRelatedDrawings : nullptr,
                         bPart ? &ioFlags->bSetSyncInfoToNode : nullptr, &ioFlags->bOpenInAras,
                         &ioFlags->bSetPdmType),
                     "KDNSchemaUtil::GetContextActionsEnabled");
}

}  // namespace

KDNModelWksAdn::KDNModelWksAdn() { KDN_DEBUG_SCOPE("KDNModelWksAdn::KDNModelWksAdn"); }
KDNModelWksAdn::~KDNModelWksAdn() { KDN_DEBUG_SCOPE("KDNModelWksAdn::~KDNModelWksAdn"); }

void KDNModelWksAdn::CreateCommands() {
  KDN_DEBUG_SCOPE("KDNModelWksAdn::CreateCommands");
  using namespace KDNGenWksArguments;
  // One record serves the properties, related drawings and open headers, as pCheck serves both
  // check-in and check-out. A change made to a record would be seen by each header that holds it.
  unsigned char* pActiveNode = NewByte(1);
  // The pointers are not kept here: the CATIA frame holds the headers and finds them by their id.
  new KDNModWksPropertiesCmdHdr("KDNModWksPropertiesCmdHdr", "KDNPropertiesCmd", pActiveNode);
  KDNCheckRecord* pCheck = NewCheckRecord(2, 1);
  new KDNModWksCheckInCmdHdr(ModCheckInId(), "KDNCheckInCmd", pCheck);
  new KDNModWksCheckOutCmdHdr(ModCheckOutId(), "KDNCheckOutCmd", pCheck);
  // The three duplicate headers start the same command, KDNDuplicateCmd, and differ in the record:
  // the second value is 1 for delete, the third is 1 for supersede, and both are 0 for the plain
  // one.
  new KDNModWksDuplicateCmdHdr("KDNModWksDuplicateCmdHdr", "KDNDuplicateCmd", NewDuplicateRecord(0, 0, 0, 1));
  new KDNModWksDuplicateDeleteCmdHdr("KDNModWksDuplicateDeleteCmdHdr", "KDNDuplicateCmd",
                                     NewDuplicateRecord(0, 1, 0, 1));
  new KDNModWksDuplicateSupersedeCmdHdr("KDNModWksDuplicateSupersedeCmdHdr", "KDNDuplicateCmd",
                                        NewDuplicateRecord(0, 0, 1, 1));
  new KDNModWksCheckCadLinksCmdHdr("KDNModWksCheckCadLinksCmdHdr", "KDNCheckCadLinksCmd");
  new KDNModWksOpenRelatedDrawingsCmdHdr("KDNModWksOpenRelatedDrawingsCmdHdr", "KDNOpenRelatedDrawingsCmd",
                                         pActiveNode);
  new KDNGenWksCtxSetSyncInfoToNodeCmdHdr("KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "KDNSetSyncInfoToNodeCmd");
  new KDNModWksOpenInArasCmdHdr("KDNModWksOpenInArasCmdHdr", "KDNOpenInArasCmd", pActiveNode);
  new KDNModWksSetPdmTypeCmdHdr("KDNModWksSetPdmTypeCmdHdr", "KDNSetPdmTypeCmd");
}

CATCmdContainer* KDNModelWksAdn::CreateToolbars() {
  KDN_DEBUG_SCOPE("KDNModelWksAdn::CreateToolbars");
  ModFlags Part, Drawing;
  bool bInformationShown = false;
  // The part is read first, so an error there also skips the drawing. The error ends in the catch,
  // and the toolbar is still built, with the properties item at least.
  CATTry {
    ModReadFlags(KDN_CATIAFILECLASS_CATPART, "CATPart", true, &Part, &bInformationShown);
    ModReadFlags(KDN_CATIAFILECLASS_CATDRAWING, "CATDrawing", false, &Drawing, &bInformationShown);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNModelWksAdn::CreateToolbars -> Could not read correct configuration. Showing only properies.");
    if (pError) pError->Release();
  }
  CATEndTry;
  CATError::CATCleanLastError();

  CATUnicodeString usClaimMenu;
  // The check-in and check-out items go only when the setting exists and is exactly "true". A
  // missing setting or another text keeps them, subject to their flags.
  const bool bClaimItems =
      !(KDNSchemaUtil::SettingExists("EnableClaimUnclaimMenu", &usClaimMenu) && usClaimMenu == "true");
  CATCmdContainer* pToolbar = new CATCmdContainer("KDNModelWksTlb", 1);
  CATCmdAccess* pLast = nullptr;
  // Chains the starters: the first becomes the toolbar's child, each later one the successor of
  // the one before. An absent item returns before pLast moves, so the chain has no gap. With only
  // the properties and open flags set, the open starter follows the properties starter directly.
  const auto Add = [&](bool bPresent, const char* pcName, const char* pcHeaderId) {
    if (!bPresent) return;
    NewAccess(CATCmdStarter, pStarter, pcName);
    SetAccessCommand(pStarter, pcHeaderId);
    if (pLast)
      SetAccessNext(pLast, pStarter);
    else
      SetAccessChild(pToolbar, pStarter);
    pLast = pStarter;
  };
  // An item common to both document types appears when either class enables it, as both
  // workbenches get the same toolbar. Its header still judges the actual document.
  const auto Either = [&](unsigned char ModFlags::*pFlag) { return Part.*pFlag || Drawing.*pFlag; };
  Add(true, "KDNModelPropertiesCmdStr", "KDNModWksPropertiesCmdHdr");
  Add(bClaimItems && Either(&ModFlags::bCheckIn), "KDNModelCheckInCmdStr", ModCheckInId());
  Add(bClaimItems && Either(&ModFlags::bCheckOut), "KDNModelCheckOutCmdStr", ModCheckOutId());
  Add(Either(&ModFlags::bDuplicate), "KDNModelDuplicateCmdStr", "KDNModWksDuplicateCmdHdr");
  Add(Either(&ModFlags::bDuplicateDelete), "KDNModelDuplicateDeleteCmdStr", "KDNModWksDuplicateDeleteCmdHdr");
  Add(Either(&ModFlags::bDuplicateSupersede), "KDNModelDuplicateSupersedeCmdStr", "KDNModWksDuplicateSupersedeCmdHdr");
  Add(Either(&ModFlags::bCheckCadLinks), "KDNModelCheckCadLinksCmdStr", "KDNModWksCheckCadLinksCmdHdr");
  Add(Part.bOpenRelatedDrawings, "KDNModelOpenRelatedDrawingsCmdStr", "KDNModWksOpenRelatedDrawingsCmdHdr");
  Add(Part.bSetSyncInfoToNode, "KDNModelSetSyncInfoToNodeCmdStr", "KDNGenWksCtxSetSyncInfoToNodeCmdHdr");
  Add(Either(&ModFlags::bSetPdmType), "KDNModelSetPdmTypeCmdStr", "KDNModWksSetPdmTypeCmdHdr");
  Add(Either(&ModFlags::bOpenInAras), "KDNModelOpenInArasCmdStr", "KDNModWksOpenInArasCmdHdr");
  AddToolbarView(pToolbar, 1, 3);
  return pToolbar;
}
