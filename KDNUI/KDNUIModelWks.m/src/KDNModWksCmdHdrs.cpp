// The part and drawing workbench's command headers.

#include "KDNCmdHdrFamily.h"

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
#include "KDNModWksRules.h"

// Builds the ten command headers through KDNImplementCmdHdr and gives each an availability method
// that passes the header, the method's own name and one Rule to KDNModWksRules::Apply. Apply takes
// the whole decision and sets the header's state, so no condition is held here. Two headers differ
// in behaviour only by the rule they name, by that name string and by the arguments of the macro.
KDNImplementCmdHdr(KDNModWksPropertiesCmdHdr, "KDNPropertiesCmdHdr", None)
void KDNModWksPropertiesCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksPropertiesCmdHdr::SetAvailability");
  // The string is more than a trace label: Apply asks the schema for the action of exactly this
  // name. Renaming it changes which schema entry governs the header.
  KDNModWksRules::Apply(*this, "KDNModWksPropertiesCmdHdr::SetAvailability", KDNModWksRules::Rule::Properties);
}

// Check-in and check-out pass FollowingUIActive, the other eight headers pass None. Their rule
// looks up the PDM nodes of the product edited in context, not just its type.
KDNImplementCmdHdr(KDNModWksCheckInCmdHdr, "KDNUI", FollowingUIActive)
void KDNModWksCheckInCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksCheckInCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksCheckInCmdHdr::SetAvailability", KDNModWksRules::Rule::CheckIn);
}

KDNImplementCmdHdr(KDNModWksCheckOutCmdHdr, "KDNUI", FollowingUIActive)
void KDNModWksCheckOutCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksCheckOutCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksCheckOutCmdHdr::SetAvailability", KDNModWksRules::Rule::CheckOut);
}

KDNImplementCmdHdr(KDNModWksDuplicateCmdHdr, "KDNUI", None)
void KDNModWksDuplicateCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksDuplicateCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksDuplicateCmdHdr::SetAvailability", KDNModWksRules::Rule::Duplicate);
}

KDNImplementCmdHdr(KDNModWksDuplicateDeleteCmdHdr, "KDNUI", None)
void KDNModWksDuplicateDeleteCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksDuplicateDeleteCmdHdr::SetAvailability");
  // Shares Rule::Duplicate with the plain and the supersede header, so a change to that rule moves
  // three headers at once. The method name still differs, which lets the schema rule on each of
  // them separately.
  KDNModWksRules::Apply(*this, "KDNModWksDuplicateDeleteCmdHdr::SetAvailability", KDNModWksRules::Rule::Duplicate);
}

KDNImplementCmdHdr(KDNModWksDuplicateSupersedeCmdHdr, "KDNUI", None)
void KDNModWksDuplicateSupersedeCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksDuplicateSupersedeCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksDuplicateSupersedeCmdHdr::SetAvailability", KDNModWksRules::Rule::Duplicate);
}

KDNImplementCmdHdr(KDNModWksCheckCadLinksCmdHdr, "KDNUI", None)
void KDNModWksCheckCadLinksCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksCheckCadLinksCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksCheckCadLinksCmdHdr::SetAvailability", KDNModWksRules::Rule::CheckCadLinks);
}

KDNImplementCmdHdr(KDNModWksOpenRelatedDrawingsCmdHdr, "KDNUI", None)
void KDNModWksOpenRelatedDrawingsCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksOpenRelatedDrawingsCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksOpenRelatedDrawingsCmdHdr::SetAvailability", KDNModWksRules::Rule::OpenRelatedDrawings);
}

KDNImplementCmdHdr(KDNModWksOpenInArasCmdHdr, "KDNUI", None)
void KDNModWksOpenInArasCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksOpenInArasCmdHdr::SetAvailability");
  KDNModWksRules::Apply(*this, "KDNModWksOpenInArasCmdHdr::SetAvailability", KDNModWksRules::Rule::OpenInAras);
}

KDNImplementCmdHdr(KDNModWksSetPdmTypeCmdHdr, "KDNUI", None)
void KDNModWksSetPdmTypeCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNModWksSetPdmTypeCmdHdr::SetAvailability");
  // This rule is the reverse of Duplicate: a PDM file object found for the window makes the header
  // unavailable.
  KDNModWksRules::Apply(*this, "KDNModWksSetPdmTypeCmdHdr::SetAvailability", KDNModWksRules::Rule::SetPdmType);
}
