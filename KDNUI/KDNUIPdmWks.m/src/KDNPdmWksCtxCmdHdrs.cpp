// The context entries of the PDM-window nodes.

#include "KDNPdmWksCtxAddTempCmdHdr.h"
#include "KDNPdmWksCtxCheckInAllCmdHdr.h"
#include "KDNPdmWksCtxCheckInCmdHdr.h"
#include "KDNPdmWksCtxCheckOutAllCmdHdr.h"
#include "KDNPdmWksCtxCheckOutCmdHdr.h"
#include "KDNPdmWksCtxCompareStructureCmdHdr.h"
#include "KDNPdmWksCtxCopyAttributesCmdHdr.h"
#include "KDNPdmWksCtxCreateNewVersionCmdHdr.h"
#include "KDNPdmWksCtxCusActionCmdHdr.h"
#include "KDNPdmWksCtxCustomExpandCmdHdr.h"
#include "KDNPdmWksCtxDeExpandCmdHdr.h"
#include "KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr.h"
#include "KDNPdmWksCtxDeleteRelCmdHdr.h"
#include "KDNPdmWksCtxDuplicateCmdHdr.h"
#include "KDNPdmWksCtxDuplicateDeleteCmdHdr.h"
#include "KDNPdmWksCtxDuplicateStructureCmdHdr.h"
#include "KDNPdmWksCtxDuplicateSupersedeCmdHdr.h"
#include "KDNPdmWksCtxExecuteCmdHdr.h"
#include "KDNPdmWksCtxExpandCmdHdr.h"
#include "KDNPdmWksCtxExpandMultiCmdHdr.h"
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
#include "KDNPdmWksSetCfgInfoOnRelsCmdHdr.h"

// Defines the header classes whose objects the workshop creates for its context entries, almost
// all through one macro line each. Classes marked None take an untyped argument pointer, and the
// fixed ones among them are created by CreateFixedCmdHeaders. The owning classes name a title type
// and an argument type instead, and are created from the schema with both values. The custom
// expand class stands between the two: it is marked None, yet has a further constructor that
// accepts a title.
KDNImplementCmdHdr(KDNPdmWksCtxAddTempCmdHdr, "KDNCtxAddTempCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxCheckInAllCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxCheckInCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxCheckOutAllCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxCheckOutCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxCompareStructureCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxCopyAttributesCmdHdr, "KDNCtxCopyAttributesCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxCreateNewVersionCmdHdr, "KDNUI", None)

KDNImplementOwningCmdHdr(KDNPdmWksCtxCusActionCmdHdr, "KDNCtxCusActionCmdHdr", CATUnicodeString, CATUnicodeString)

KDNImplementCmdHdr(KDNPdmWksCtxCustomExpandCmdHdr, "KDNCtxCustomExpandCmdHdr", None)
KDNPdmWksCtxCustomExpandCmdHdr::KDNPdmWksCtxCustomExpandCmdHdr(const CATString& iHeaderId, const CATString& iClassName, const CATString& iTitle,
                                                               void* iArgument)
    : KDNCmdHdr(iHeaderId, iClassName, iArgument) {
  // CreateCustomExpandCmdHeader uses this constructor and passes the KDNPdmTree as iArgument. The
  // pointer goes to the base class as void*, so its type is lost and no copy of the tree is made
  // here: whoever reads the argument must cast it back to KDNPdmTree, and the tree has to stay
  // alive as long as the header is used.
  KDN_DEBUG_SCOPE("KDNPdmWksCtxCustomExpandCmdHdr::KDNPdmWksCtxCustomExpandCmdHdr");
  // One class serves every PDM tree of the schema, so a single fixed title for the class would not
  // do. Two trees titled "A" and "B" give two headers of this class, told apart by identifier and
  // by the title set here.
  SetTitle(KDNCmdHdrTitle(iTitle));
}

// A new fixed entry needs a macro line like this one, its own header file and a call in
// CreateFixedCmdHeaders. An entry that carries a value built on the fly needs the owning form used
// further down for the expand classes. CreateExpandCmdHeader passes them a local
// KDNExpDlgRelExpandInfo that ends with the call, so a plain pointer to it would dangle. The types
// in such a line have to fit the constructor calls: expand headers receive their title as
// CATString, custom action and set-configuration headers as CATUnicodeString.
KDNImplementCmdHdr(KDNPdmWksCtxDeExpandCmdHdr, "KDNCtxDeExpandCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxDeleteRelCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxDuplicateCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxDuplicateDeleteCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxDuplicateStructureCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxDuplicateSupersedeCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxExecuteCmdHdr, "KDNUI", None)

KDNImplementOwningCmdHdr(KDNPdmWksCtxExpandCmdHdr, "KDNCtxExpandCmdHdr", CATString, KDNExpDlgRelExpandInfo)

KDNImplementOwningCmdHdr(KDNPdmWksCtxExpandMultiCmdHdr, "KDNCtxExpandMultiCmdHdr", CATString, KDNExpDlgRelExpandInfo)

KDNImplementCmdHdr(KDNPdmWksCtxHighlightCmdHdr, "KDNCtxHighlightCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxLoadInContextCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxLoadStructureCmdHdr, "KDNCtxLoadStructureCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxLoadWithLinksCmdHdr, "KDNCtxLoadWithLinksCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenCatalogCmdHdr, "KDNCtxOpenCatalogCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenCatalogForEditCmdHdr, "KDNCtxOpenCatalogForEditCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenCmdHdr, "KDNCtxOpenCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr, "KDNCtxOpenDrawingWithRelatedCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr, "KDNCtxOpenDrawingWithRelatedCurrentCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenInArasCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenInNewWndCmdHdr, "KDNCtxOpenInNewWndCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxOpenWithLinksCmdHdr, "KDNCtxOpenWithLinksCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxPromoteCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxRelateNonBomToPartCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxRelateToPartCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxReviseCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxSelectNodesCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxShowNeighborCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxSyncStrucFileToPartCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxTempOpenCmdHdr, "KDNCtxTempOpenCmdHdr", None)

KDNImplementCmdHdr(KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxUpdateParentCmpRelCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxUpdateSubCmpRelsCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPdmWksCtxVersionInfoCmdHdr, "KDNCtxVersionInfoCmdHdr", None)

KDNImplementOwningCmdHdr(KDNPdmWksSetCfgInfoOnRelsCmdHdr, "KDNCtxCusActionCmdHdr", CATUnicodeString, CATUnicodeString)
