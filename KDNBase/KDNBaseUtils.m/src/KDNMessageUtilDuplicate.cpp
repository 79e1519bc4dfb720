// Factories of the user messages about duplicating structures: what cannot
// be duplicated, and the new part numbers given for the duplicate.

#include "KDNMessageUtil.h"

#include "CATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::ProductLabelInformationMadeFirst;
using KDNMessageParameterTexts::PlainMessageThenParameters;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::ProductLabelInformation;
using KDNUserMessageFactory::Guarded;

namespace {

// The file name of a document: its storage name after the last separator;
// raises when the name cannot be cut.
CATUnicodeString DocumentFileName(const CATDocument* pDocument) {
  KDN_CHECK_ASSERT_THROW(pDocument != NULL);
  // Reading a name leaves the document as it is.
  const CATUnicodeString usStorageName = const_cast<CATDocument*>(pDocument)->StorageName();
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
  KDN_CHECK_HR_THROW(hr, "KDNFileUtil::GetFileNameFromPathString");
  return usFileName;
}

// A whole factory of an information keyed iKey with the document's file name
// as /p1; null (after "<iFactory> FAILED") for a null document.
CATError* DocumentFileInformation(const char* iFactory, const char* iKey, const CATDocument* pDocument) {
  return Guarded(iFactory, [&]() -> CATError* {
    KDN_CHECK_ASSERT_THROW(pDocument != NULL);
    return NewMessageThenParameters<KDNInformation>(
        iKey, [&]() { return std::vector<CATUnicodeString>{DocumentFileName(pDocument)}; });
  });
}

}  // namespace

CATError* KDNMessageUtil::CanNotDuplicateLoadFirstInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::CanNotDuplicateLoadFirstInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CanNotDuplicateLoadFirst_1163",
                                      {NodeLabel(spIPdmObjNode)});
}

CATError* KDNMessageUtil::DuplicatStructureBomInNonBom() {
  const char* const Factory = "KDNMessageUtil::DuplicatStructureBomInNonBom";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DuplicatStructureBomInNonBom_1261");
}

CATError* KDNMessageUtil::DuplicateDrawingsNotDownloaded(const CATListValCATUnicodeString& iDrawings) {
  const char* const Factory = "KDNMessageUtil::DuplicateDrawingsNotDownloaded";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DuplicateDrawingsNotDownloaded_1651",
                                  {JoinedList(iDrawings, ListLimit)});
}

CATError* KDNMessageUtil::DuplicateDrawingsNotFound(const CATUnicodeString& usProduct) {
  const char* const Factory = "KDNMessageUtil::DuplicateDrawingsNotFound";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DuplicateDrawingsNotFound_1652", {usProduct});
}

CATError* KDNMessageUtil::DuplicateDeleteLockedCannotDeleted() {
  const char* const Factory = "KDNMessageUtil::DuplicateDeleteLockedCannotDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateDeleteLockedCannotDeleted_1244");
}

CATError* KDNMessageUtil::DuplicateStrucOnlyInFileStrucModeInformation() {
  const char* const Factory = "KDNMessageUtil::DuplicateStrucOnlyInFileStrucModeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStrucOnlyInFileStrucMode_1213");
}

CATError* KDNMessageUtil::DuplicateStructureAlreadyExists(const CATListValCATUnicodeString& iNames) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureAlreadyExists";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureAlreadyExists_1217",
                                      {JoinedList(iNames, ListLimit)});
}

CATError* KDNMessageUtil::DuplicateStructureInvalidCharacters(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureInvalidCharacters";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureInvalidCharacters_1249",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructureNewNumberNotUniq(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureNewNumberNotUniq";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureNewNumberNotUniq_1218",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructureNewPartnumberEmpty(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureNewPartnumberEmpty";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureNewPartnumberEmpty_1215",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructurePartnumberNotChanged(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructurePartnumberNotChanged";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructurePartnumberNotChanged_1216",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateStructurePartnumberTooLong(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructurePartnumberTooLong";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructurePartnumberTooLong_1248",
                                      {usPartNumber});
}

CATError* KDNMessageUtil::DuplicateSupersededObjNotLockedWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::DuplicateSupersededObjNotLockedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DuplicateSupersededNotLocked_1175", {usText});
}

CATError* KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNInformation>(Factory, "KDNMessageUtil.NoDuplicateContainsNonBomStruc_1214",
                                                   [&]() { return std::vector<CATUnicodeString>{NodeLabel(spIPdmObjNode)}; });
}

CATError* KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return ProductLabelInformationMadeFirst(Factory, "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143", spIProduct);
}

CATError* KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return DocumentFileInformation(Factory, "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143", pDocument);
}

CATError* KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return ProductLabelInformationMadeFirst(Factory, "KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144", spIProduct);
}

CATError* KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return DocumentFileInformation(Factory, "KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144", pDocument);
}

CATError* KDNMessageUtil::DuplicateStructureFileNameTaken(const CATListValCATUnicodeString& iClashes) {
  const char* const Factory = "KDNMessageUtil::DuplicateStructureFileNameTaken";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.DuplicateStructureFileNameTaken_1210",
                                      {JoinedList(iClashes, ListLimit)});
}

CATError* KDNMessageUtil::CopyStructureRenameFailed() {
  const char* const Factory = "KDNMessageUtil::CopyStructureRenameFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CopyStructureRenameFailed_1233");
}

CATError* KDNMessageUtil::CopyStructureOpenRenamedDocumentFailed(const CATUnicodeString& usPath) {
  const char* const Factory = "KDNMessageUtil::CopyStructureOpenRenamedDocumentFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CopyStructureOpenRenamedDocumentFailed_1234", {usPath});
}

CATError* KDNMessageUtil::CopyStructureSuccess() {
  const char* const Factory = "KDNMessageUtil::CopyStructureSuccess";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CopyStructureSuccess_1235");
}

CATError* KDNMessageUtil::CopyStructureRenameUnfinished(const CATUnicodeString& usExitCode) {
  const char* const Factory = "KDNMessageUtil::CopyStructureRenameUnfinished";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CopyStructureRenameUnfinished_1396", {usExitCode});
}

CATError* KDNMessageUtil::CopyStructureLeftOverRemoved(const CATUnicodeString& usPath) {
  const char* const Factory = "KDNMessageUtil::CopyStructureLeftOverRemoved";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CopyStructureLeftOverRemoved_1397", {usPath});
}
