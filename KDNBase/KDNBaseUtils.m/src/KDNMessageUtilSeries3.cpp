// User messages, series 3 (from the exchange-folder warnings to the logout
// error): the factories that only set their arguments as parameters. The
// factories that convert their arguments are in KDNMessageUtilSeries3Composed.cpp.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNUserMessageFactory::MakeMessage;

// The template argument decides the class of the result, here KDNWarning. The other arguments are
// the name of this method, the full message key, the parameter array and its length. The pointer
// from MakeMessage is returned as it is: this method keeps no copy and releases nothing, so the
// new message is left to the caller.
CATError* KDNMessageUtil::ExpandedNodeExistsInSession(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2) {
  // The method name is written out twice, for the scope and again for MakeMessage. Nothing ties
  // the two literals together, so a renamed method needs both changed by hand.
  KDN_DEBUG_SCOPE("KDNMessageUtil::ExpandedNodeExistsInSession");
  // The position in the array decides which parameter a text becomes: usText1 is element 0,
  // usText2 element 1. The 2 handed to MakeMessage must match the array length, because the
  // pointer carries no length and a larger count would read past the end.
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::ExpandedNodeExistsInSession",
                                 "KDNMessageUtil.ExpandedNodeExistsInSession_1174", Parameters, 2);
}

// Differs from the node message in name and key only, with the same class and the same parameter
// order. A mix-up of the two would therefore compile unnoticed; the keys end in 1173 for the root
// and 1174 for the node.
CATError* KDNMessageUtil::ExpandedRootExistsInSession(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::ExpandedRootExistsInSession");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::ExpandedRootExistsInSession",
                                 "KDNMessageUtil.ExpandedRootExistsInSession_1173", Parameters, 2);
}

CATError* KDNMessageUtil::FailedToUploadNewFile() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FailedToUploadNewFile");
  // A message without parameters passes NULL together with a count of 0. The two belong together:
  // a count above 0 would announce strings that are not there.
  return MakeMessage<KDNError>("KDNMessageUtil::FailedToUploadNewFile", "KDNMessageUtil.FailedToUploadNewFile_1253",
                               NULL, 0);
}

// Despite the "Error" in its name this gives a KDNWarning, so code that tells messages apart by
// class sees a warning. The class comes from the template argument and not from the method name.
CATError* KDNMessageUtil::FileAlreadyExistsInExMapError(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileAlreadyExistsInExMapError");
  // One parameter needs no array. The address of the reference is the address of the caller's
  // string, which is read as an array of length 1, so no copy is made in this method.
  return MakeMessage<KDNWarning>("KDNMessageUtil::FileAlreadyExistsInExMapError",
                                 "KDNMessageUtil.FileAlreadyExistsInExMapError_1077", &usFileName, 1);
}

// The key spells "Cannot" where the method has "CanNot". The key is a separate literal and is not
// derived from the method name, so renaming the method must leave it as it is.
CATError* KDNMessageUtil::FileCanNotBeOpenedError(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileCanNotBeOpenedError");
  return MakeMessage<KDNError>("KDNMessageUtil::FileCanNotBeOpenedError", "KDNMessageUtil.FileCannotBeOpened_1018",
                               &usFileName, 1);
}

// Gives a KDNInformation, and the key leaves out that suffix of the method name. The path is
// passed on complete, so a caller who wants a shorter text has to cut it beforehand.
CATError* KDNMessageUtil::FileIsModifiedInformation(const CATUnicodeString& usFilePath) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileIsModifiedInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::FileIsModifiedInformation", "KDNMessageUtil.FileIsModified_1182",
                                     &usFilePath, 1);
}

// The key ends in "Info" before its number, not in "Information" as the method does, so a search
// for the method name does not find the key by itself.
CATError* KDNMessageUtil::FileNameContainsInvalidCharactersInformation(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileNameContainsInvalidCharactersInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::FileNameContainsInvalidCharactersInformation",
                                     "KDNMessageUtil.FileNameContainsInvalidCharactersInfo_1100", &usFileName, 1);
}

// The key says "FileUploadFailed". In contrast to FailedToUploadNewFile, which takes no argument,
// this one passes the file name as its parameter.
CATError* KDNMessageUtil::FileUploadError(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileUploadError");
  return MakeMessage<KDNError>("KDNMessageUtil::FileUploadError", "KDNMessageUtil.FileUploadFailed_1017", &usFileName,
                               1);
}

// Reported as KDNInformation, so by its class the result is not an error, although the requested
// function was not carried out.
CATError* KDNMessageUtil::FunctionalityNotImplemented() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FunctionalityNotImplemented");
  return MakeMessage<KDNInformation>("KDNMessageUtil::FunctionalityNotImplemented",
                                     "KDNMessageUtil.FunctionalityNotImplemented_1061", NULL, 0);
}

// The text goes into the message unaltered. Nothing here adds context to it, so it has to make
// sense as the single parameter of the message.
CATError* KDNMessageUtil::GetReferenceFailed(const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::GetReferenceFailed");
  return MakeMessage<KDNError>("KDNMessageUtil::GetReferenceFailed", "KDNMessageUtil.GetReferenceFailed_1236", &usText,
                               1);
}

// The method says "Deleted", the key "Detected". Search for the number 1302 to get from the
// message text to this factory and back.
CATError* KDNMessageUtil::GhostLinkDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::GhostLinkDeleted");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::GhostLinkDeleted", "KDNMessageUtil.GhostLinkDetected_1302",
                                 Parameters, 2);
}

// The key is shorter than the method name: it ends after "Nodes", without "InWindow".
CATError* KDNMessageUtil::HighlightedCorrespondingNodesInWindow(const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::HighlightedCorrespondingNodesInWindow");
  return MakeMessage<KDNInformation>("KDNMessageUtil::HighlightedCorrespondingNodesInWindow",
                                     "KDNMessageUtil.HighlightedCorrespondingNodes_1066", &usText, 1);
}

// Swapping the arguments at a call compiles without complaint, since both are plain strings. The
// order matters all the same, as usText1 becomes the first parameter and usText2 the second.
CATError* KDNMessageUtil::IgnoredInvalidNodeWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::IgnoredInvalidNodeWarning");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::IgnoredInvalidNodeWarning",
                                 "KDNMessageUtil.IgnoredInvalidNodeWarning_1119", Parameters, 2);
}

// Takes no cause: a caller that knows an error code or a server text cannot pass it through this
// message.
CATError* KDNMessageUtil::InitCommError() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InitCommError");
  return MakeMessage<KDNError>("KDNMessageUtil::InitCommError", "KDNMessageUtil.InitCommFailed_1025", NULL, 0);
}

// Carries the instance name alone. InstanceNameOccursMoreThanOnce is the related warning with two
// texts, so the two cannot be exchanged without changing the call.
CATError* KDNMessageUtil::InstanceNameAlreadyInUseWarning(const CATUnicodeString& usInstanceName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InstanceNameAlreadyInUseWarning");
  return MakeMessage<KDNWarning>("KDNMessageUtil::InstanceNameAlreadyInUseWarning",
                                 "KDNMessageUtil.InstanceNameAlreadyInUseWarning_1040", &usInstanceName, 1);
}

// Fixed to KDNWarning. InstNameOccursMoreThanOnceThereforeNoLink is the variant whose caller
// chooses the type, and it takes one name instead of two texts.
CATError* KDNMessageUtil::InstanceNameOccursMoreThanOnce(const CATUnicodeString& usText1,
                                                         const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InstanceNameOccursMoreThanOnce");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::InstanceNameOccursMoreThanOnce",
                                 "KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023", Parameters, 2);
}

// A KDNError, whereas InvalidFileNameHasBeenChanged, with the same pair of argument types, is a
// warning: there the name has already been replaced, here the file type or extension is rejected.
CATError* KDNMessageUtil::InvalidCatiaFileTypeOrExtension(const CATUnicodeString& usText1,
                                                          const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InvalidCatiaFileTypeOrExtension");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNError>("KDNMessageUtil::InvalidCatiaFileTypeOrExtension",
                               "KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262", Parameters, 2);
}

// The key goes on with "ByCATIA", which the method name lacks. Both texts are passed in argument
// order, so the caller decides which of them appears as the old and which as the new name.
CATError* KDNMessageUtil::InvalidFileNameHasBeenChanged(const CATUnicodeString& usText1,
                                                        const CATUnicodeString& usText2) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InvalidFileNameHasBeenChanged");
  const CATUnicodeString Parameters[2] = {usText1, usText2};
  return MakeMessage<KDNWarning>("KDNMessageUtil::InvalidFileNameHasBeenChanged",
                                 "KDNMessageUtil.InvalidFileNameHasBeenChangedByCATIA_1084", Parameters, 2);
}

// Expects the display name of the attribute, going by the parameter name, because the string is
// shown as it comes and is not looked up or translated here.
CATError* KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation(const CATUnicodeString& usAttrDisplayName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::KeyAttributeDoesNotExistInDialogInformation",
                                     "KDNMessageUtil.KeyAttributeDoesNotExistInDialog_1207", &usAttrDisplayName, 1);
}

// A cancelled load is reported as KDNInformation and not as KDNError, so code that reacts to the
// class does not treat the cancellation as a failure.
CATError* KDNMessageUtil::LoadStructureCancelledInformation() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoadStructureCancelledInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::LoadStructureCancelledInformation",
                                     "KDNMessageUtil.LoadStructureCancelled_1034", NULL, 0);
}

// Each reason for refusing a local restore has its own factory and key, 1270 to 1273, and each is
// a KDNError. A new reason needs a new key, since the texts are not shared.
CATError* KDNMessageUtil::LocalRestoreNoSavedSession() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalRestoreNoSavedSession");
  return MakeMessage<KDNError>("KDNMessageUtil::LocalRestoreNoSavedSession",
                               "KDNMessageUtil.LocalRestoreNoSavedSessiony_1273", NULL, 0);
}

CATError* KDNMessageUtil::LocalRestoreSessionNotEmpty() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalRestoreSessionNotEmpty");
  return MakeMessage<KDNError>("KDNMessageUtil::LocalRestoreSessionNotEmpty",
                               "KDNMessageUtil.LocalRestoreSessionNotEmpty_1272", NULL, 0);
}

// The product name is the single parameter. The comparison that found it wrong is the caller's
// work; this method checks nothing.
CATError* KDNMessageUtil::LocalRestoreWrongContextProduct(const CATUnicodeString& usContextProduct) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalRestoreWrongContextProduct");
  return MakeMessage<KDNError>("KDNMessageUtil::LocalRestoreWrongContextProduct",
                               "KDNMessageUtil.LocalRestoreWrongContextProduct_1271", &usContextProduct, 1);
}

// Names one user only. If the message is to show both the saved and the current user, the
// signature, the parameter count and the message text have to change together.
CATError* KDNMessageUtil::LocalRestoreWrongUser(const CATUnicodeString& usUser) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalRestoreWrongUser");
  return MakeMessage<KDNError>("KDNMessageUtil::LocalRestoreWrongUser", "KDNMessageUtil.LocalRestoreWrongUser_1270",
                               &usUser, 1);
}

// The counterpart on the saving side: it concerns an empty session, while
// LocalRestoreSessionNotEmpty concerns one that is not empty.
CATError* KDNMessageUtil::LocalSaveSessionEmpty() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalSaveSessionEmpty");
  return MakeMessage<KDNError>("KDNMessageUtil::LocalSaveSessionEmpty", "KDNMessageUtil.LocalSaveSessionEmpty_1295",
                               NULL, 0);
}

// Has no parameter for the node. FileOutdatedLockNotAllowedError is the lock error that names the
// node concerned.
CATError* KDNMessageUtil::LockNotAllowedError() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LockNotAllowedError");
  return MakeMessage<KDNError>("KDNMessageUtil::LockNotAllowedError", "KDNMessageUtil.LockNotAllowed_1131", NULL, 0);
}

// Written "LogIn" with a capital I, in the method as in the key, while the next factory has
// "Login". Keep each spelling when searching or copying.
CATError* KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::LogInBeforeOpeningCatiaFileInformation",
                                     "KDNMessageUtil.LogInBeforeOpeningCatiaFile_1156", NULL, 0);
}

CATError* KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation");
  return MakeMessage<KDNInformation>("KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation",
                                     "KDNMessageUtil.LoginBeforeCreatingKDNDocWindow_1199", NULL, 0);
}

// Passes on a text from the caller, while LogoutFailedError takes none, so a reason for a failed
// logout cannot be shown in the same way.
CATError* KDNMessageUtil::LoginFailedError(const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoginFailedError");
  return MakeMessage<KDNError>("KDNMessageUtil::LoginFailedError", "KDNMessageUtil.LoginFailed_1052", &usText, 1);
}

CATError* KDNMessageUtil::LogoutFailedError() {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LogoutFailedError");
  return MakeMessage<KDNError>("KDNMessageUtil::LogoutFailedError", "KDNMessageUtil.LogoutFailed_1024", NULL, 0);
}

// From here on the caller chooses the type through iType, so no message class is named in these
// methods.
CATError* KDNMessageUtil::FileCannotBeUpdated(KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FileCannotBeUpdated");
  // MakeTypedMessage gets the key without the "KDNMessageUtil." that the MakeMessage calls write
  // out. When a factory changes from one helper to the other, the key has to be adapted as well.
  return MakeTypedMessage("KDNMessageUtil::FileCannotBeUpdated", "FileCannotBeUpdated_1267", iType, NULL, 0);
}

CATError* KDNMessageUtil::FunctionalityRequiresServerSetting(const CATUnicodeString& usServerSettingName,
                                                             const CATUnicodeString& usRequiredValue,
                                                             KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::FunctionalityRequiresServerSetting");
  // The setting name is the first parameter and the required value the second. InvalidSettingValue
  // uses the same order, but its second text is the value found unsuitable.
  const CATUnicodeString Parameters[2] = {usServerSettingName, usRequiredValue};
  return MakeTypedMessage("KDNMessageUtil::FunctionalityRequiresServerSetting",
                          "FunctionalityRequiresServerSetting_1266", iType, Parameters, 2);
}

// The path comes first and the text second in the parameter array, and iType is not part of the
// array: it selects the type and is not given to the message as a text.
CATError* KDNMessageUtil::InconsistencyAtPsnNode(const CATUnicodeString& usProductPath, const CATUnicodeString& usText,
                                                 KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InconsistencyAtPsnNode");
  const CATUnicodeString Parameters[2] = {usProductPath, usText};
  return MakeTypedMessage("KDNMessageUtil::InconsistencyAtPsnNode", "InconsistencyAtPsnNode_1304", iType, Parameters,
                          2);
}

CATError* KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink(const CATUnicodeString& usInstanceName,
                                                                    KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink");
  // The address of the single name again stands for an array of length 1, as in the calls of
  // MakeMessage.
  return MakeTypedMessage("KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink",
                          "InstNameOccursMoreThanOnceThereforeNoLink_1229", iType, &usInstanceName, 1);
}

CATError* KDNMessageUtil::InvalidSettingValue(const CATUnicodeString& usSettingName, const CATUnicodeString& usValue,
                                              KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::InvalidSettingValue");
  const CATUnicodeString Parameters[2] = {usSettingName, usValue};
  return MakeTypedMessage("KDNMessageUtil::InvalidSettingValue", "InvalidSettingValue_1303", iType, Parameters, 2);
}

// Does with a type chosen by the caller what the two login hints above do with a fixed
// KDNInformation.
CATError* KDNMessageUtil::LoginBeforeToCatia(KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LoginBeforeToCatia");
  return MakeTypedMessage("KDNMessageUtil::LoginBeforeToCatia", "LoginBeforeToCatia_1246", iType, NULL, 0);
}
