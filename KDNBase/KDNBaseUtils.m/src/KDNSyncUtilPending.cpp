// Steps of the tree synchronisation that are not built yet: each fails with
// "KDNMessageUtil.FunctionalityNotImplemented_1061" instead of doing nothing.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIInfoNode.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "CATIDOMDocument.h"

namespace {

// Kept for steps that are stood in for while they are built.
[[maybe_unused]] HRESULT SyncPendingStep(const char* iName) {
  KDN_TRACE_LINE("KDNSyncUtil::", iName, " -> not available yet");
  KDN_RETURN_ERROR(KDNMessageUtil::FunctionalityNotImplemented());
}

}  // namespace

// ==== the driver, the child matching and the linking ====

// ==== end ====

// ==== part numbers, instance replacement, attaching documents, surplus nodes and new nodes ====

// ==== end ====

// ==== broken links, load settings, reference properties and their check, read-only state, user-defined properties ====

// ==== end ====

// ==== instance properties, positions, auxiliary files and visibility ====

// ==== end ====

// ==== multishape information and the sub-part synchronisation response ====

// ==== end ====
