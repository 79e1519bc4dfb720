// Factories of the user messages about the file structure below a CATIA
// file: a file that stands below itself, a structure nested too deep.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"

using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNUserMessageFactory::Guarded;

CATError* KDNMessageUtil::FileStructureCycle(const CATBaseUnknown_var& spFileNode) {
  const char* const Factory = "KDNMessageUtil::FileStructureCycle";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return NewMessage<KDNError>("KDNMessageUtil.FileStructureCycle_1530", {NodeLabel(spFileNode)});
  });
}

CATError* KDNMessageUtil::FileStructureTooDeep(int iMaxDepth, const CATBaseUnknown_var& spFileNode) {
  const char* const Factory = "KDNMessageUtil::FileStructureTooDeep";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usMaxDepth;
    usMaxDepth.BuildFromNum(iMaxDepth);
    return NewMessage<KDNError>("KDNMessageUtil.FileStructureTooDeep_1531", {usMaxDepth, NodeLabel(spFileNode)});
  });
}
