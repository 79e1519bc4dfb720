// Factory of the user message about a PDM object that a command created on
// the server before it failed: the object stays and the user is told.

#include "KDNDebugUtil.h"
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
