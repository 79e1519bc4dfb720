// Factories of the user messages of the base services: environment
// variables, settings, keyed tables, and actions and functions that are not
// available. The other factories are in KDNMessageUtil<subject>.cpp.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::GuardedInScope;

CATError* KDNMessageUtil::ActionCannotBePerformed(int iNumber, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ActionCannotBePerformed");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    // The number is turned into text before the message is created, so an exception at this point
    // leaves no half-made message behind.
    const CATUnicodeString usNumber = Decimal(iNumber);
    // Here the message is created and filled in two steps: CreateErrorWithType picks the kind from
    // iType, then WithParameters adds the single text.
    return WithParameters(CreateErrorWithType("ActionCannotBePerformed_1292", iType), {usNumber});
  });
}

CATError* KDNMessageUtil::EnvVarNotDefinedWarning(const CATUnicodeString& iEnvVarName) {
  // One constant feeds both the debug scope and the message helper, so the two cannot name
  // different factories. When copying a factory, this string has to be changed along with the key.
  const char* const Factory = "KDNMessageUtil::EnvVarNotDefinedWarning";
  KDN_DEBUG_SCOPE(Factory);
  // The template argument fixes the kind of message, here a warning; the braces hold the
  // parameters in the order they are passed on.
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.EnvVarNotDefined_1013", {iEnvVarName});
}

CATError* KDNMessageUtil::FunctionalityNotImplemented() {
  const char* const Factory = "KDNMessageUtil::FunctionalityNotImplemented";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.FunctionalityNotImplemented_1061");
}

CATError* KDNMessageUtil::InvalidSettingValue(const CATUnicodeString& usSettingName, const CATUnicodeString& usValue,
                                              KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::InvalidSettingValue";
  KDN_DEBUG_SCOPE(Factory);
  // The order of this array is the order of the parameters: setting name first, value second. The
  // 2 in the call below must follow the array's size, as a bare pointer carries no length.
  const CATUnicodeString Parameters[2] = {usSettingName, usValue};
  return MakeTypedMessage(Factory, "InvalidSettingValue_1303", iType, Parameters, 2);
}

CATError* KDNMessageUtil::KeyAlreadyExistsInTableError(const CATUnicodeString& iKey) {
  const char* const Factory = "KDNMessageUtil::KeyAlreadyExistsInTableError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.KeyAlreadyExistsInTable_1121", {iKey});
}

CATError* KDNMessageUtil::ValueContainsSeparatorError(const CATUnicodeString& usValue,
                                                      const CATUnicodeString& usSeparator) {
  const char* const Factory = "KDNMessageUtil::ValueContainsSeparatorError";
  KDN_DEBUG_SCOPE(Factory);
  // Both parameters are strings, so swapping them would compile without a word and only show in
  // the finished text. For the value "a;b" and the separator ";" the message gets "a;b" first,
  // then ";".
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ValueContainsSeparator_1312", {usValue, usSeparator});
}
