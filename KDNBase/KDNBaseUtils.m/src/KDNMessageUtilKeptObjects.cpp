// Factories of the user messages about PDM objects that stay when they
// should not: one a command created on the server before it failed, the
// source of a duplicate that could not be removed.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNIPdmNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"

CATError* KDNMessageUtil::CreatedPdmObjectKept(const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::CreatedPdmObjectKept";
  KDN_DEBUG_SCOPE(Factory);
  return KDNUserMessageFactory::Guarded(Factory, [&]() -> CATError* {
    return KDNMessageParameterTexts::NewMessage<KDNInformation>(
        "KDNMessageUtil.CreatedPdmObjectKept", {KDNTraceUtil::GetNodeString(spIPdmNode, FALSE, FALSE, FALSE, FALSE)});
  });
}

CATError* KDNMessageUtil::DuplicateSourceNotRemoved() {
  const char* const Factory = "KDNMessageUtil::DuplicateSourceNotRemoved";
  KDN_DEBUG_SCOPE(Factory);
  return KDNUserMessageFactory::Guarded(Factory, [&]() -> CATError* {
    return KDNMessageParameterTexts::NewMessage<KDNError>("KDNMessageUtil.DuplicateSourceNotRemoved", {});
  });
}
