// Factories of the user messages of the PDM session: the connection, login
// and logout, the versions of server and client, the session's environment
// and server settings, and the local saving and restoring of a session.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNUserMessageFactory::Guarded;

CATError* KDNMessageUtil::CustomEnvValueNotDefined(const CATUnicodeString& iEnvVarName) {
  const char* const Factory = "KDNMessageUtil::CustomEnvValueNotDefined";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.CustomEnvValueNotDefined_1172", {iEnvVarName});
}

CATError* KDNMessageUtil::DatamodelMismatchError(const CATUnicodeString& iServerValue,
                                                 const CATUnicodeString& iSchemaValue) {
  const char* const Factory = "KDNMessageUtil::DatamodelMismatchError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DatamodelMismatch_1294", {iServerValue, iSchemaValue});
}

CATError* KDNMessageUtil::ExternalSoapClientError(const CATUnicodeString& usText, int iCode) {
  const char* const Factory = "KDNMessageUtil::ExternalSoapClientError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ExternalSoapClientError_1130", {usText, Decimal(iCode)});
}

CATError* KDNMessageUtil::FunctionalityRequiresServerSetting(const CATUnicodeString& usServerSettingName,
                                                             const CATUnicodeString& usRequiredValue,
                                                             KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::FunctionalityRequiresServerSetting";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[2] = {usServerSettingName, usRequiredValue};
  return MakeTypedMessage(Factory, "FunctionalityRequiresServerSetting_1266", iType, Parameters, 2);
}

CATError* KDNMessageUtil::InitCommError() {
  const char* const Factory = "KDNMessageUtil::InitCommError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.InitCommFailed_1025");
}

CATError* KDNMessageUtil::LocalRestoreNoSavedSession() {
  const char* const Factory = "KDNMessageUtil::LocalRestoreNoSavedSession";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalRestoreNoSavedSessiony_1273");
}

CATError* KDNMessageUtil::LocalRestoreSessionFileDamaged(const CATUnicodeString& usPath) {
  const char* const Factory = "KDNMessageUtil::LocalRestoreSessionFileDamaged";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalRestoreSessionFileDamaged_1843", {usPath});
}

CATError* KDNMessageUtil::LocalRestoreSessionNotEmpty() {
  const char* const Factory = "KDNMessageUtil::LocalRestoreSessionNotEmpty";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalRestoreSessionNotEmpty_1272");
}

CATError* KDNMessageUtil::LocalRestoreWrongContextProduct(const CATUnicodeString& usContextProduct) {
  const char* const Factory = "KDNMessageUtil::LocalRestoreWrongContextProduct";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalRestoreWrongContextProduct_1271", {usContextProduct});
}

CATError* KDNMessageUtil::LocalRestoreWrongUser(const CATUnicodeString& usUser) {
  const char* const Factory = "KDNMessageUtil::LocalRestoreWrongUser";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalRestoreWrongUser_1270", {usUser});
}

CATError* KDNMessageUtil::LocalSaveSessionEmpty() {
  const char* const Factory = "KDNMessageUtil::LocalSaveSessionEmpty";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalSaveSessionEmpty_1295");
}

CATError* KDNMessageUtil::LocalSaveSessionNotSaved(const CATUnicodeString& usPath) {
  const char* const Factory = "KDNMessageUtil::LocalSaveSessionNotSaved";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LocalSaveSessionNotSaved_1561", {usPath});
}

CATError* KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation() {
  const char* const Factory = "KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.LogInBeforeOpeningCatiaFile_1156");
}

CATError* KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation() {
  const char* const Factory = "KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.LoginBeforeCreatingKDNDocWindow_1199");
}

CATError* KDNMessageUtil::LoginBeforeToCatia(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::LoginBeforeToCatia";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "LoginBeforeToCatia_1246", iType, NULL, 0);
}

CATError* KDNMessageUtil::NotLoggedInError() {
  const char* const Factory = "KDNMessageUtil::NotLoggedInError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NotLoggedIn_1758");
}

CATError* KDNMessageUtil::StructureDocumentRefused(const CATUnicodeString& usReason) {
  const char* const Factory = "KDNMessageUtil::StructureDocumentRefused";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.StructureDocumentRefused_1640", {usReason});
}

CATError* KDNMessageUtil::LoginFailedError(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::LoginFailedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LoginFailed_1052", {usText});
}

CATError* KDNMessageUtil::LogoutFailedError() {
  const char* const Factory = "KDNMessageUtil::LogoutFailedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LogoutFailed_1024");
}

CATError* KDNMessageUtil::NoPdmTemplateFileFound(const CATUnicodeString& iTemplateFileName) {
  const char* const Factory = "KDNMessageUtil::NoPdmTemplateFileFound";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoPdmTemplateFileFound_1155", {iTemplateFileName});
}

CATError* KDNMessageUtil::VersionMismatchError(const CATUnicodeString& iServerVersion,
                                               const CATUnicodeString& iClientVersion) {
  const char* const Factory = "KDNMessageUtil::VersionMismatchError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.VersionMismatch_1153", {iServerVersion, iClientVersion});
}

CATError* KDNMessageUtil::OnlyOneServerMethodAllowed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                     KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::OnlyOneServerMethodAllowed";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeTypedMessage(Factory, "OnlyOneServerMethodAllowed_1296", iType, Parameters, 2);
}

CATError* KDNMessageUtil::OpenInArasFailed(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::OpenInArasFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.OpenInArasFailed_1260", {usText});
}

CATError* KDNMessageUtil::SessionTimeoutAtSyncWarning() {
  const char* const Factory = "KDNMessageUtil::SessionTimeoutAtSyncWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.SessionTimeoutAtSync_1116");
}

CATError* KDNMessageUtil::WrongEnvironmentAttributes(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usValue,
                                                     const CATUnicodeString& usSettingName,
                                                     const CATUnicodeString& usExpectedValue) {
  const char* const Factory = "KDNMessageUtil::WrongEnvironmentAttributes";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmNode);
    return NewMessageThenParameters<KDNWarning>("KDNMessageUtil.WrongEnvironmentAttributes_1171", [&]() {
      return std::vector<CATUnicodeString>{NodeLabel(spIPdmNode), usValue, usSettingName, usExpectedValue};
    });
  });
}
