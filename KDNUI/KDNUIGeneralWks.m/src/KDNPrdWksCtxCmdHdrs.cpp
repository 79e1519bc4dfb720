// The product context menu's command headers.

#include "KDNCmdHdrFamily.h"

#include "KDNPrdWksCtxCreateCmdHdr.h"
#include "KDNPrdWksCtxFetchNomenclatureCmdHdr.h"
#include "KDNPrdWksCtxFetchPartnumberCmdHdr.h"
#include "KDNPrdWksCtxGetOriginalGeometryCmdHdr.h"
#include "KDNPrdWksCtxMultishapeCmdHdr.h"
#include "KDNPrdWksCtxPdmPropsCmdHdr.h"
#include "KDNPrdWksCtxSetPdmNodeTypeCmdHdr.h"

// Defines seven command headers for the product context menu through one macro, each with its
// class, a name string and None. The last one also gets a hand-written constructor with a title
// parameter, which passes the other three values to KDNCmdHdr.
KDNImplementCmdHdr(KDNPrdWksCtxCreateCmdHdr, "KDNPrdWksCtxCreateCmdHdr", None)

KDNImplementCmdHdr(KDNPrdWksCtxFetchNomenclatureCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPrdWksCtxFetchPartnumberCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPrdWksCtxGetOriginalGeometryCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPrdWksCtxMultishapeCmdHdr, "KDNUI", None)

KDNImplementCmdHdr(KDNPrdWksCtxPdmPropsCmdHdr, "KDNPrdWksCtxPdmPropsCmdHdr", None)

KDNImplementCmdHdr(KDNPrdWksCtxSetPdmNodeTypeCmdHdr, "KDNPrdWksCtxSetPdmNodeTypeCmdHdr", None)
KDNPrdWksCtxSetPdmNodeTypeCmdHdr::KDNPrdWksCtxSetPdmNodeTypeCmdHdr(const CATString& iHeaderId,
                                                                   const CATString& iClassName,
                                                                   const CATUnicodeString& iTitle, void* iArgument)
    : KDNCmdHdr(iHeaderId, iClassName, iArgument) {
  KDN_DEBUG_SCOPE("KDNPrdWksCtxSetPdmNodeTypeCmdHdr::KDNPrdWksCtxSetPdmNodeTypeCmdHdr");
  // The title comes from the caller rather than being fixed here, so several headers of this one
  // class can each show their own text.
  SetTitle(iTitle);
}
