// Factories of the user messages about files: files of the exchange folder,
// their names, their transfer to and from the PDM server (the file transfer
// program), outdated files, and the structure archive.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNIPdmNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;

CATError* KDNMessageUtil::CannotSaveInExMapExistingFileError(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::CannotSaveInExMapExistingFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CannotSaveInExMapExistingFile_1178", {usText1, usText2});
}

CATError* KDNMessageUtil::ClientFileTransceiverCallFailed() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverCallFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverCallFailed_1113");
}

CATError* KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115");
}

CATError* KDNMessageUtil::ClientFileTransceiverDownloadProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverDownloadProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109");
}

CATError* KDNMessageUtil::ClientFileTransceiverInitProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverInitProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverInitProblem_1106");
}

CATError* KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverJavaPathNotFoundProblem_1114");
}

CATError* KDNMessageUtil::ClientFileTransceiverLoginProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverLoginProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107");
}

CATError* KDNMessageUtil::ClientFileTransceiverLogoutProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverLogoutProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108");
}

CATError* KDNMessageUtil::ClientFileTransceiverUnknownProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverUnknownProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111");
}

CATError* KDNMessageUtil::ClientFileTransceiverUploadProblem() {
  const char* const Factory = "KDNMessageUtil::ClientFileTransceiverUploadProblem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110");
}

CATError* KDNMessageUtil::DeleteBackupFileError(const CATListValCATUnicodeString& iFileNames) {
  const char* const Factory = "KDNMessageUtil::DeleteBackupFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileListDeleteBackupFailed_1021",
                                {JoinedList(iFileNames, ListLimit)});
}

CATError* KDNMessageUtil::DocumentInSessionNotInExMapInformation(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::DocumentInSessionNotInExMapInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DocumentInSessionNotInExMap_1148", {usFileName});
}

CATError* KDNMessageUtil::FailedToUploadNewFile() {
  const char* const Factory = "KDNMessageUtil::FailedToUploadNewFile";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FailedToUploadNewFile_1253");
}

CATError* KDNMessageUtil::FileAlreadyExistsInExMapError(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::FileAlreadyExistsInExMapError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.FileAlreadyExistsInExMapError_1077", {usFileName});
}

CATError* KDNMessageUtil::FileCanNotBeOpenedError(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::FileCanNotBeOpenedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileCannotBeOpened_1018", {usFileName});
}

CATError* KDNMessageUtil::FileDownloadError(const CATListValCATUnicodeString& iFileNames) {
  const char* const Factory = "KDNMessageUtil::FileDownloadError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileListDownloadFailed_1016",
                                {JoinedList(iFileNames, ListLimit)});
}

CATError* KDNMessageUtil::FileIsModifiedInformation(const CATUnicodeString& usFilePath) {
  const char* const Factory = "KDNMessageUtil::FileIsModifiedInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.FileIsModified_1182", {usFilePath});
}

CATError* KDNMessageUtil::FileNameContainsInvalidCharactersInformation(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::FileNameContainsInvalidCharactersInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.FileNameContainsInvalidCharactersInfo_1100",
                                      {usFileName});
}

CATError* KDNMessageUtil::FileNotFoundError(const CATUnicodeString& iFilePath) {
  const char* const Factory = "KDNMessageUtil::FileNotFoundError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileNotFound_1176", {iFilePath});
}

CATError* KDNMessageUtil::FileNotWrittenError(const CATUnicodeString& iFilePath, const CATUnicodeString& usReason) {
  const char* const Factory = "KDNMessageUtil::FileNotWrittenError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileNotWritten", {iFilePath, usReason});
}

CATError* KDNMessageUtil::FileOutdatedAndLockedWarning(const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::FileOutdatedAndLockedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.FileOutdatedAndLocked_1152", {NodeLabel(spIPdmNode)});
}

CATError* KDNMessageUtil::FileOutdatedLockNotAllowedError(const KDNIPdmNode_var& spIPdmNode) {
  const char* const Factory = "KDNMessageUtil::FileOutdatedLockNotAllowedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileOutdatedLockNotAllowed_1151", {NodeLabel(spIPdmNode)});
}

CATError* KDNMessageUtil::FileUploadError(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::FileUploadError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileUploadFailed_1017", {usFileName});
}

CATError* KDNMessageUtil::InvalidCatiaFileTypeOrExtension(const CATUnicodeString& usText1,
                                                          const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::InvalidCatiaFileTypeOrExtension";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262", {usText1, usText2});
}

CATError* KDNMessageUtil::InvalidFileNameHasBeenChanged(const CATUnicodeString& usText1,
                                                        const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::InvalidFileNameHasBeenChanged";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.InvalidFileNameHasBeenChangedByCATIA_1084",
                                  {usText1, usText2});
}

CATError* KDNMessageUtil::NoFileAccessError(const CATUnicodeString& iFilePath) {
  const char* const Factory = "KDNMessageUtil::NoFileAccessError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoFileAccess_1055", {iFilePath});
}

CATError* KDNMessageUtil::RvqArchiveCommandFailed(const CATUnicodeString& usCommandLine, int iExitCode,
                                                  int iErrorNumber) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveCommandFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RvqArchiveCommandFailed_1074",
                                {usCommandLine, Decimal(iExitCode), Decimal(iErrorNumber)});
}

CATError* KDNMessageUtil::RvqArchiveContentUsedInStructure(const CATUnicodeString& usText1,
                                                           const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveContentUsedInStructure";
  KDN_DEBUG_SCOPE(Factory);
  // The second argument comes first in the text.
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RvqArchiveContentUsedInStructure_1190", {usText2, usText1});
}

CATError* KDNMessageUtil::RvqArchiveStructureFileCorrupted(const CATUnicodeString& usText1,
                                                           const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RvqArchiveStructureFileCorrupted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.StructureFileCorrupted_1053", {usText1, usText2});
}

CATError* KDNMessageUtil::OnlyFilesOfThisTypeAllowed(const CATUnicodeString& usFileType, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::OnlyFilesOfThisTypeAllowed";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[1] = {usFileType};
  return MakeTypedMessage(Factory, "OnlyFilesOfThisTypeAllowed_1265", iType, Parameters, 1);
}

CATError* KDNMessageUtil::PdmObjectDoesNotContainFileMessage(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2,
                                                             const CATUnicodeString& usText3, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::PdmObjectDoesNotContainFileMessage";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[3] = {usText1, usText2, usText3};
  return MakeTypedMessage(Factory, "PdmObjectDoesNotContainFile_1128", iType, Parameters, 3);
}

CATError* KDNMessageUtil::PlmObjectUsedInRvqArchive(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                    const CATUnicodeString& usText3) {
  const char* const Factory = "KDNMessageUtil::PlmObjectUsedInRvqArchive";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PlmObjectUsedInRvqArchive_1191", {usText1, usText2, usText3});
}

CATError* KDNMessageUtil::ProcessCreationFailed() {
  const char* const Factory = "KDNMessageUtil::ProcessCreationFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ProcessCreationFailed_1105");
}

CATError* KDNMessageUtil::RepeatedlyOccurringFilenames(const CATListValCATUnicodeString& iFileNames) {
  const char* const Factory = "KDNMessageUtil::RepeatedlyOccurringFilenames";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RepeatedlyOccurringFilenames_1308",
                                {JoinedList(iFileNames, ListLimit)});
}

CATError* KDNMessageUtil::RestoreBackupFileError(const CATListValCATUnicodeString& iFileNames) {
  const char* const Factory = "KDNMessageUtil::RestoreBackupFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileListRestoreBackupFailed_1020",
                                {JoinedList(iFileNames, ListLimit)});
}

CATError* KDNMessageUtil::TemplateFileNotFoundError(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::TemplateFileNotFoundError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.TemplateFileNotFound_1133", {usFileName});
}
