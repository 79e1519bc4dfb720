// The general workshop's command headers.

#include "KDNCmdHdrFamily.h"

#include "KDNGenWksAboutCmdHdr.h"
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
#include "KDNGenWksRules.h"

KDNImplementCmdHdr(KDNGenWksAboutCmdHdr, "KDNAboutCmdHdr", Available)
void KDNGenWksAboutCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksAboutCmdHdr::SetAvailability");
  KDNGenWksRules::RuleA(*this);
}

// The macro's last word does not tell whether a SetAvailability follows: this header has None and
// defines one, the create header has None and is followed by no body.
KDNImplementCmdHdr(KDNGenWksCheckInAllCmdHdr, "KDNUI", None)
void KDNGenWksCheckInAllCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksCheckInAllCmdHdr::SetAvailability");
  // Rule D is not told the direction, so check-in-all and check-out-all follow the same
  // conditions, and no permission of a single node is asked.
  KDNGenWksRules::RuleD(*this);
}

KDNImplementCmdHdr(KDNGenWksCheckInCmdHdr, "KDNUI", None)
void KDNGenWksCheckInCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksCheckInCmdHdr::SetAvailability");
  // The direction matters for part and drawing windows, where the rule asks the PDM nodes for the
  // check-in permission. A product window is accepted without that question.
  KDNGenWksRules::RuleE(*this, KDNGenWksRules::Check::In);
}

KDNImplementCmdHdr(KDNGenWksCheckOutAllCmdHdr, "KDNUI", None)
void KDNGenWksCheckOutAllCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksCheckOutAllCmdHdr::SetAvailability");
  KDNGenWksRules::RuleD(*this);
}

KDNImplementCmdHdr(KDNGenWksCheckOutCmdHdr, "KDNUI", None)
void KDNGenWksCheckOutCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksCheckOutCmdHdr::SetAvailability");
  // The same rule as for check-in, but asking the check-out permission, so with a drawing open one
  // of the two headers can be available while the other is not.
  KDNGenWksRules::RuleE(*this, KDNGenWksRules::Check::Out);
}

// Neither this header nor the context menu headers that follow it are handed to a rule here.
KDNImplementCmdHdr(KDNGenWksCreateCmdHdr, "KDNCreateCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxCheckInAllCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxCheckInCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxCheckOutAllCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxCheckOutCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxDuplicateCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxDuplicateDeleteCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxDuplicateStructureCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxDuplicateSupersedeCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxForceLoadCmdHdr, "KDNCtxForceLoadCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxHighlightCmdHdr, "KDNCtxHighlightCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxInsertCmdHdr, "KDNCtxInsertCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxOpenInArasCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksCtxOpenRelatedDrawingsCmdHdr, "KDNCtxOpenRelatedDrawingsCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxPropertiesCmdHdr, "KDNCtxPropertiesCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxRegisterCATIAFilesCmdHdr, "KDNCtxRegisterCATIAFilesCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxReplaceCmdHdr, "KDNCtxReplaceCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxSetSyncInfoToNodeCmdHdr, "KDNCtxSetSyncInfoToNodeCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxUpdateItemCmdHdr, "KDNCtxUpdateItemCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksCtxUseBomPosFor2DPrdCmdHdr, "KDNCtxUseBomPosFor2DPrdCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksLocalRestoreCmdHdr, "KDNUI", OwnRule)
void KDNGenWksLocalRestoreCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksLocalRestoreCmdHdr::SetAvailability");
  // Rule B asks for no window, so a logged-in user can restore with no document open.
  KDNGenWksRules::RuleB(*this);
}

KDNImplementCmdHdr(KDNGenWksLocalSaveCmdHdr, "KDNUI", OwnRule)
void KDNGenWksLocalSaveCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksLocalSaveCmdHdr::SetAvailability");
  KDNGenWksRules::RuleB(*this);
}

KDNImplementCmdHdr(KDNGenWksLocalWorkspaceCmdHdr, "KDNLocalWorkspaceCmdHdr", OwnRule)
void KDNGenWksLocalWorkspaceCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksLocalWorkspaceCmdHdr::SetAvailability");
  KDNGenWksRules::RuleB(*this);
}

KDNImplementCmdHdr(KDNGenWksLoginCmdHdr, "KDNUI", OwnRule)
void KDNGenWksLoginCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksLoginCmdHdr::SetAvailability");
  // The login test is turned round here: a logged-in session makes the header unavailable, and so
  // does a running request or script before login.
  KDNGenWksRules::RuleC(*this);
}

KDNImplementCmdHdr(KDNGenWksLogoutCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNGenWksNewWindowCmdHdr, "KDNNewWindowCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksOptionsCmdHdr, "KDNOptionsCmdHdr", Available)
void KDNGenWksOptionsCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksOptionsCmdHdr::SetAvailability");
  // As with the about header, the login state is not asked, so the options can be reached before
  // anybody has logged in.
  KDNGenWksRules::RuleA(*this);
}

KDNImplementCmdHdr(KDNGenWksPreProcessCadStructureCmdHdr, "KDNPreProcessCadStructureCmdHdr", OwnRule)
void KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability() {
  // The text is the key under which the schema's method action and additional logs are looked up,
  // so it has to stay equal to the name used in the schema when the class is renamed.
  static const char* const kMethod = "KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksPreProcessCadStructureCmdHdr::SetAvailability");
  // For this entry the window-button flag must be set; with the flag at 0 even an open CATPart
  // leaves the header unavailable.
  KDNGenWksRules::RuleF(*this, kMethod, KDNGenWksRules::StructureEntry::PreProcess, m_bRedoUpdateKDNWindowButtonAvailability != 0);
}

KDNImplementCmdHdr(KDNGenWksQueryCmdHdr, "KDNQueryCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksRefreshCmdHdr, "KDNRefreshCmdHdr", OwnRule)
void KDNGenWksRefreshCmdHdr::SetAvailability() {
  static const char* const kMethod = "KDNGenWksRefreshCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksRefreshCmdHdr::SetAvailability");
  KDNGenWksRules::RuleG(*this, kMethod);
}

KDNImplementCmdHdr(KDNGenWksRegisterCmdHdr, "KDNRegisterCmdHdr", OwnRule)
void KDNGenWksRegisterCmdHdr::SetAvailability() {
  static const char* const kMethod = "KDNGenWksRegisterCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksRegisterCmdHdr::SetAvailability");
  // Besides the window type, rule H needs the "Register" action in the schema and a document
  // without a PDM file object.
  KDNGenWksRules::RuleH(*this, kMethod);
}

KDNImplementCmdHdr(KDNGenWksRepTypeFilterCmdHdr, "KDNUI", OwnRule)
void KDNGenWksRepTypeFilterCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksRepTypeFilterCmdHdr::SetAvailability");
  KDNGenWksRules::RuleB(*this);
}

KDNImplementCmdHdr(KDNGenWksSessionCmdHdr, "KDNSessionCmdHdr", None)

KDNImplementCmdHdr(KDNGenWksSetSessionConfigCmdHdr, "KDNSetSessionConfigCmdHdr", BaseRule)

KDNImplementCmdHdr(KDNGenWksShowPdmStructureCmdHdr, "KDNShowPdmStructureCmdHdr", OwnRule)
void KDNGenWksShowPdmStructureCmdHdr::SetAvailability() {
  static const char* const kMethod = "KDNGenWksShowPdmStructureCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksShowPdmStructureCmdHdr::SetAvailability");
  // This is the one entry for which rule F also accepts a "CATProcess" window.
  KDNGenWksRules::RuleF(*this, kMethod, KDNGenWksRules::StructureEntry::ShowPdmStructure, m_bRedoUpdateKDNWindowButtonAvailability != 0);
}

KDNImplementCmdHdr(KDNGenWksSynchronizeCmdHdr, "KDNSynchronizeCmdHdr", OwnRule)
void KDNGenWksSynchronizeCmdHdr::SetAvailability() {
  static const char* const kMethod = "KDNGenWksSynchronizeCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksSynchronizeCmdHdr::SetAvailability");
  // The flag is passed for the sake of the common signature; rule F does not look at it for the
  // synchronize entry.
  KDNGenWksRules::RuleF(*this, kMethod, KDNGenWksRules::StructureEntry::Synchronize, m_bRedoUpdateKDNWindowButtonAvailability != 0);
}

KDNImplementCmdHdr(KDNGenWksUpdatePdmCmdHdr, "KDNUpdatePdmCmdHdr", OwnRule)
void KDNGenWksUpdatePdmCmdHdr::SetAvailability() {
  static const char* const kMethod = "KDNGenWksUpdatePdmCmdHdr::SetAvailability";
  KDN_DEBUG_SCOPE("KDNGenWksUpdatePdmCmdHdr::SetAvailability");
  // The blink phase goes in by reference: the rule flips this header's own member, so the next
  // call continues from the phase the last one left.
  KDNGenWksRules::RuleI(*this, kMethod, m_bRedoUpdateKDNWindowButtonAvailability != 0, m_bBlinkOn);
}
// Forwards to the function that rule H uses itself, so a caller of this method and the header's
// availability get the same answer for a class.
HRESULT KDNGenWksRegisterCmdHdr::RegisterActionIsDefined(const CATUnicodeString& usClassName, bool* pbIsDefined) {
  return KDNGenWksRules::RegisterActionIsDefined(usClassName, pbIsDefined);
}
