// Factories of the user messages of the schema's element classes.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNInformation.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNUserMessageFactory::MakeMessage;

CATError* KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError(const CATUnicodeString& iActionName,
                                                                      const CATUnicodeString& iNodeName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError");
  const CATUnicodeString Parameters[2] = {iActionName, iNodeName};
  return MakeMessage<KDNError>("KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError",
                               "KDNMessageUtil.CustomContextActionDefinedMoreThanOnce_1197", Parameters, 2);
}

CATError* KDNMessageUtil::CouldNotFindFittingPdmTree(const CATUnicodeString& iPartType, const CATUnicodeString& iClass) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::CouldNotFindFittingPdmTree");
  const CATUnicodeString Parameters[2] = {iPartType, iClass};
  return MakeMessage<KDNInformation>("KDNMessageUtil::CouldNotFindFittingPdmTree",
                                     "KDNMessageUtil.CouldNotFindFittingPdmTree_1067", Parameters, 2);
}

CATError* KDNMessageUtil::NoMainCatiaFileClassDefinedWarning(const CATUnicodeString& iPartClass) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::NoMainCatiaFileClassDefinedWarning");
  return MakeMessage<KDNWarning>("KDNMessageUtil::NoMainCatiaFileClassDefinedWarning",
                                 "KDNMessageUtil.NoMainCatiaFileClassDefined_1026", &iPartClass, 1);
}

CATError* KDNMessageUtil::AsyncPdmRequestIsRunning(KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::AsyncPdmRequestIsRunning");
  return MakeTypedMessage("KDNMessageUtil::AsyncPdmRequestIsRunning", "AsyncPdmRequestIsRunning_1290", iType, NULL, 0);
}
