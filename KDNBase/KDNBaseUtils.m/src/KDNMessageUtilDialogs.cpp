// Factories of the user messages about dialogs, forms and queries: their
// definition in the schema and the values entered in them.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNSchemaUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;

CATError* KDNMessageUtil::AllowedWildcardsForSelectNodes(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::AllowedWildcardsForSelectNodes";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "AllowedWildcardsForSelectNodes_1247", iType, NULL, 0);
}

CATError* KDNMessageUtil::AttributeContainsInvalidCharactersWarning(const CATUnicodeString& usText1,
                                                                    const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::AttributeContainsInvalidCharactersWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039",
                                  {usText1, usText2});
}

CATError* KDNMessageUtil::AttributeNotDefinedError(const CATUnicodeString& usNodeDescription,
                                                   const CATUnicodeString& usAttrName) {
  const char* const Factory = "KDNMessageUtil::AttributeNotDefinedError";
  KDN_DEBUG_SCOPE(Factory);
  // The attribute comes first in the text.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeNotDefined_1007", {usAttrName, usNodeDescription});
}

CATError* KDNMessageUtil::AttributeValueEqualToParentPartNumberError(const CATUnicodeString& usText1,
                                                                     const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::AttributeValueEqualToParentPartNumberError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeValueEqualToParentPartNumber_1103",
                                {usText1, usText2});
}

CATError* KDNMessageUtil::AttributeValueTooLong(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                int iNumber) {
  const char* const Factory = "KDNMessageUtil::AttributeValueTooLong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.AttributeValueTooLong_1140",
                                {usText1, usText2, Decimal(iNumber)});
}

CATError* KDNMessageUtil::ComboBoxNeedsDataSource(const CATUnicodeString& usElementName) {
  const char* const Factory = "KDNMessageUtil::ComboBoxNeedsDataSource";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ComboBoxNeedsDataSource_1041", {usElementName});
}

CATError* KDNMessageUtil::DateFormatValueCountWrong() {
  const char* const Factory = "KDNMessageUtil::DateFormatValueCountWrong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DateFormatValueCountWrong_1044");
}

CATError* KDNMessageUtil::DayNotValid() {
  const char* const Factory = "KDNMessageUtil::DayNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DayNotValid_1048");
}

CATError* KDNMessageUtil::DefaultSortAttrWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::DefaultSortAttrWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DefaultSortAttrWarning_1245", {usText1, usText2});
}

CATError* KDNMessageUtil::EmptyValueNotAllowed(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::EmptyValueNotAllowed";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "EmptyValueNotAllowed_1241", iType, NULL, 0);
}

CATError* KDNMessageUtil::FormHasNoAttrsCheckForDynDlgSetting(const CATUnicodeString& usFormName,
                                                              KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FormHasNoAttrsCheckForDynDlgSetting");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("FormHasNoAttrs_1298", iType), {usFormName});
  });
}

CATError* KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation(const CATUnicodeString& usAttrDisplayName) {
  const char* const Factory = "KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.KeyAttributeDoesNotExistInDialog_1207",
                                      {usAttrDisplayName});
}

CATError* KDNMessageUtil::MonthNotValid() {
  const char* const Factory = "KDNMessageUtil::MonthNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MonthNotValid_1047");
}

CATError* KDNMessageUtil::NoDialogAttributesDefinedWarning() {
  const char* const Factory = "KDNMessageUtil::NoDialogAttributesDefinedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoDialogAttributesDefined_1031");
}

CATError* KDNMessageUtil::NoNewRevisionValueInformation() {
  const char* const Factory = "KDNMessageUtil::NoNewRevisionValueInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoNewRevisionValue_1168");
}

CATError* KDNMessageUtil::DialogNotRebuiltFromServerWarning() {
  const char* const Factory = "KDNMessageUtil::DialogNotRebuiltFromServerWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DialogNotRebuiltFromServer");
}

CATError* KDNMessageUtil::IdentifyingAttributeChangeNotAvailableError() {
  const char* const Factory = "KDNMessageUtil::IdentifyingAttributeChangeNotAvailableError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.IdentifyingAttributeChangeNotAvailable_1491");
}

CATError* KDNMessageUtil::NoPartDialogDefined(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::NoPartDialogDefined";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoPartDefined_1293", {usText});
}

CATError* KDNMessageUtil::NoQueryAttributeFilled() {
  const char* const Factory = "KDNMessageUtil::NoQueryAttributeFilled";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoQueryAttributeFilled_1179");
}

CATError* KDNMessageUtil::RequiredAttributeNotSetWarning(const CATUnicodeString& usAttrName) {
  const char* const Factory = "KDNMessageUtil::RequiredAttributeNotSetWarning";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The value that marks a required attribute as not filled in, if the
    // schema has one, is named in the message.
    const CATUnicodeString usInvalidValue = KDNSchemaUtil::RequiredDialogAttrInvalidValue();
    if (usInvalidValue == "")
      return NewMessage<KDNWarning>("KDNMessageUtil.RequiredAttributeNotSet_1008", {usAttrName});
    return NewMessage<KDNWarning>("KDNMessageUtil.RequiredAttributeNotSet_1029", {usAttrName, usInvalidValue});
  });
}

CATError* KDNMessageUtil::SelectedDateInvalid() {
  const char* const Factory = "KDNMessageUtil::SelectedDateInvalid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.SelectedDateInvalid_1250");
}

CATError* KDNMessageUtil::PasswordControlCharacter() {
  const char* const Factory = "KDNMessageUtil::PasswordControlCharacter";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.PasswordControlCharacter_1781");
}

CATError* KDNMessageUtil::ValueNotValidUseInteger(const CATUnicodeString& usValue, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ValueNotValidUseInteger";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[1] = {usValue};
  return MakeTypedMessage(Factory, "ValueNotValidUseInteger_1240", iType, Parameters, 1);
}

CATError* KDNMessageUtil::ValuesInAscendingOrder(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ValuesInAscendingOrder";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "ValuesInAscendingOrder_1242", iType, NULL, 0);
}

CATError* KDNMessageUtil::WrongDataSourceTypeForSingleLineEditor(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::WrongDataSourceTypeForSingleLineEditor";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.WrongDataSourceTypeForSingleLineEditor_1042", {usText});
}

CATError* KDNMessageUtil::WrongDateFormat(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::WrongDateFormat";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.WrongDateFormat_1045", {usText});
}

CATError* KDNMessageUtil::YearNotValid() {
  const char* const Factory = "KDNMessageUtil::YearNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.YearNotValid_1046");
}
