// The two super-debug entries.

#include <new>

#include "KDNDebugUtil.h"
#include "KDNSuperDebugOffCmdHdr.h"
#include "KDNSuperDebugOnCmdHdr.h"

namespace {
// The on header passes the value 1 itself, not a pointer to it.
void* const kSuperDebugOnArgument = reinterpret_cast<void*>(static_cast<intptr_t>(1));
}  // namespace

// Generates a whole header class, so both entries behave alike except for argument and
// availability. Clone sets the state of the copy afresh from the current mode, and returns null
// when memory runs out. GetResourceFile answers level 0 or below with the class's own name and
// passes higher levels to the base one lower, so level 2 asks the base for level 1. Its string is
// allocated once and never deleted, which keeps the returned reference valid.
#define KDN_SUPER_DEBUG_HEADER(Class, Argument, AvailableWhenOn)                                    \
  CATImplementClass(Class, Implementation, CATCommandHeader, CATNull);                              \
  Class::Class(const CATString& iHeaderId)                                                          \
      : CATCommandHeader(iHeaderId, "KDNUI", "KDNSuperDebugCmd", Argument, CATFrmAvailable) {       \
    KDN_DEBUG_SCOPE(#Class "::" #Class);                                                            \
    FollowSuperDebugMode();                                                                          \
  }                                                                                                 \
  Class::Class(Class* iHeader) : CATCommandHeader(iHeader) { KDN_DEBUG_SCOPE(#Class "::" #Class); } \
  Class::~Class() { KDN_DEBUG_SCOPE(#Class "::~" #Class); }                                         \
  CATCommandHeader* Class::Clone() {                                                                \
    KDN_DEBUG_SCOPE(#Class "::Clone");                                                              \
    Class* pCopy = new (std::nothrow) Class(this);                                                  \
    if (pCopy) pCopy->FollowSuperDebugMode();                                                        \
    return pCopy;                                                                                   \
  }                                                                                                 \
  const CATString& Class::GetResourceFile(int iLevel) {                                             \
    static const CATString* s_pResourceFile = new CATString(#Class);                                \
    if (iLevel <= 0) return *s_pResourceFile;                                                       \
    return CATCommandHeader::GetResourceFile(iLevel - 1);                                           \
  }                                                                                                 \
  void Class::FollowSuperDebugMode() {                                                               \
    if ((KDNDebugUtil::GetSuperDebugMode() != 0) == AvailableWhenOn)                                \
      BecomeAvailable();                                                                            \
    else                                                                                            \
      BecomeUnavailable();                                                                          \
  }

// Both headers start the same command, which can tell them apart by the argument: 1 for on, null
// for off. With mode 0 the test gives false == false for the on header, so it is available, and
// false == true for the off header, so it is not. Any other mode swaps them. The mode is read when
// a header is built or cloned.
KDN_SUPER_DEBUG_HEADER(KDNSuperDebugOnCmdHdr, kSuperDebugOnArgument, false)
KDN_SUPER_DEBUG_HEADER(KDNSuperDebugOffCmdHdr, nullptr, true)
