// Factories of the user messages about the selection and what may be done
// with it: actions that do not apply to the selected nodes, several nodes or
// none, the clipboard, and deleting, locking and administering that is not
// allowed.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNUserMessageFactory::Guarded;

namespace {

// The CATIA part number recorded in the node's information entries (an empty
// value counts as none); no name is derived from the node's files, and the
// missing entry is traced by the reader. A failure leaves no error behind.
HRESULT RecordedCatiaPartNumber(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber) {
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, pusPartNumber, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

CATError* KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm(const CATListValCATBaseUnknown_var& iNodes) {
  const char* const Factory = "KDNMessageUtil::ActionNotPossibleDocumentsNotLoadedFromPdm";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString NodeLabels;
    for (int i = 1; i <= iNodes.Size(); i++) NodeLabels.Append(NodeLabel(iNodes[i]));
    const CATUnicodeString usNodes = JoinedList(NodeLabels, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.ActionNotPossibleDocumentsNotLoadedFromPdm_1209", {usNodes});
  });
}

CATError* KDNMessageUtil::ActionNotPossiblePartIsUsed(const CATListValCATBaseUnknown_var& iUsingPdmNodes) {
  const char* const Factory = "KDNMessageUtil::ActionNotPossiblePartIsUsed";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString Descriptions;
    for (int i = 1; i <= iUsingPdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmObjOnUsingNode = iUsingPdmNodes[i];
      KDN_CHECK_VAR_THROW(spIPdmObjOnUsingNode);
      CATUnicodeString usDescription;
      const HRESULT hr = spIPdmObjOnUsingNode->GetDescriptionString(&usDescription, FALSE);
      KDN_CHECK_HR_THROW(hr, "spIPdmObjOnUsingNode->GetDescriptionString");
      Descriptions.Append(usDescription);
    }
    const CATUnicodeString usNodes = JoinedList(Descriptions, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.ActionNotPossiblePartIsUsed_1167", {usNodes});
  });
}

CATError* KDNMessageUtil::ActionPossibleOnlyForFiles() {
  const char* const Factory = "KDNMessageUtil::ActionPossibleOnlyForFiles";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActionPossibleOnlyForFiles_1160");
}

CATError* KDNMessageUtil::ActionPossibleOnlyForParts() {
  const char* const Factory = "KDNMessageUtil::ActionPossibleOnlyForParts";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActionPossibleOnlyForParts_1159");
}

CATError* KDNMessageUtil::ActivateCatiaNodeInformation() {
  const char* const Factory = "KDNMessageUtil::ActivateCatiaNodeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ActivateCatiaNode_1149");
}

CATError* KDNMessageUtil::CouldNotDeleteUsedNodeInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::CouldNotDeleteUsedNodeInformation";
  KDN_DEBUG_SCOPE(Factory);
  // The information first, then the part number the node records; a node
  // that records none gives no message, with a trace line of its own.
  CATError* pInformation = PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CouldNotDeleteUsedNode_1146");
  if (pInformation == NULL) return NULL;
  CATUnicodeString usPartNumber;
  if (FAILED(RecordedCatiaPartNumber(spIPdmObjNode, &usPartNumber))) {
    KDN_TRACE_LINE("KDNMessageUtil::CouldNotDeleteUsedNodeInformation -> KDNInfoUtil::GetCatiaPartNumberFromPdm !");
    pInformation->Release();
    return NULL;
  }
  pInformation->SetNLSParameters(1, &usPartNumber);
  return pInformation;
}

CATError* KDNMessageUtil::DuplicateSourceNotSupersededWarning(const KDNIPdmObjNode_var& spIPdmObjNodeOnSource,
                                                              const KDNIPdmObjNode_var& spIPdmObjNodeOnDuplicate) {
  const char* const Factory = "KDNMessageUtil::DuplicateSourceNotSupersededWarning";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usSource, usDuplicate;
  if (FAILED(RecordedCatiaPartNumber(spIPdmObjNodeOnSource, &usSource)) || usSource.GetLengthInChar() == 0) {
    CATError::CATCleanLastError();
    usSource = !!spIPdmObjNodeOnSource ? spIPdmObjNodeOnSource->GetPdmKey() : CATUnicodeString();
  }
  if (FAILED(RecordedCatiaPartNumber(spIPdmObjNodeOnDuplicate, &usDuplicate)) || usDuplicate.GetLengthInChar() == 0) {
    CATError::CATCleanLastError();
    usDuplicate = !!spIPdmObjNodeOnDuplicate ? spIPdmObjNodeOnDuplicate->GetPdmKey() : CATUnicodeString();
  }
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.DuplicateSourceNotSuperseded_1613", {usSource, usDuplicate});
}

CATError* KDNMessageUtil::DrawingDuplicateCycleAbandonedError() {
  const char* const Factory = "KDNMessageUtil::DrawingDuplicateCycleAbandonedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DrawingDuplicateCycleAbandoned_1844");
}

CATError* KDNMessageUtil::DeleteNotAllowedError() {
  const char* const Factory = "KDNMessageUtil::DeleteNotAllowedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.DeleteNotAllowed_1122");
}

CATError* KDNMessageUtil::EmptyClipboard() {
  const char* const Factory = "KDNMessageUtil::EmptyClipboard";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.EmptyClipboard_1225");
}

CATError* KDNMessageUtil::LockNotAllowedError() {
  const char* const Factory = "KDNMessageUtil::LockNotAllowedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.LockNotAllowed_1131");
}

CATError* KDNMessageUtil::MultipleNodesSelected() {
  const char* const Factory = "KDNMessageUtil::MultipleNodesSelected";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MultipleNodesSelected_1224");
}

CATError* KDNMessageUtil::MultipleVersionsOfSameItemSelected(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::MultipleVersionsOfSameItemSelected";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.MultipleVersionsOfSameItemSelected_1281", {usText});
}

CATError* KDNMessageUtil::NoMultiSelectInformation() {
  const char* const Factory = "KDNMessageUtil::NoMultiSelectInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoMultiSelect_1037");
}

CATError* KDNMessageUtil::InsertIntoPartError(const CATUnicodeString& usProduct) {
  const char* const Factory = "KDNMessageUtil::InsertIntoPartError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.InsertIntoPart_1693", {usProduct});
}

CATError* KDNMessageUtil::InsertIntoDocumentNotCheckedOutError(const CATUnicodeString& usProduct,
                                                               const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::InsertIntoDocumentNotCheckedOutError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.InsertIntoDocumentNotCheckedOut_1694",
                                {usProduct, usFileName});
}

CATError* KDNMessageUtil::QueryResultIndexOutOfRangeError(long iIndex, long iCount) {
  const char* const Factory = "KDNMessageUtil::QueryResultIndexOutOfRangeError";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usIndex, usCount;
  usIndex.BuildFromNum(iIndex);
  usCount.BuildFromNum(iCount);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.QueryResultIndexOutOfRange_1695", {usIndex, usCount});
}

CATError* KDNMessageUtil::NoNodeLoadedFromPdmSelected(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoNodeLoadedFromPdmSelected";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "NoNodeLoadedFromPdmSelected_1301", iType, NULL, 0);
}

CATError* KDNMessageUtil::NoStandardPartAdminWarning() {
  const char* const Factory = "KDNMessageUtil::NoStandardPartAdminWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoStandardPartAdmin_1138");
}

CATError* KDNMessageUtil::NoTemplateFileAdminWarning() {
  const char* const Factory = "KDNMessageUtil::NoTemplateFileAdminWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoTemplateFileAdmin_1154");
}

CATError* KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted(const CATUnicodeString& usNodeTypes, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "NodesOfTheseTypesCannotBeDeleted_1238", iType, &usNodeTypes, 1);
}

CATError* KDNMessageUtil::OneRelationAtATime() {
  const char* const Factory = "KDNMessageUtil::OneRelationAtATime";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.OneRelationAtATime_1028");
}

CATError* KDNMessageUtil::OnlyOneObjectInformation() {
  const char* const Factory = "KDNMessageUtil::OnlyOneObjectInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.OnlyOneObjectInformation_1142");
}

CATError* KDNMessageUtil::OnlyRelationsCanBeDeletedError() {
  const char* const Factory = "KDNMessageUtil::OnlyRelationsCanBeDeletedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.OnlyRelationsCanBeDeleted_1009");
}

CATError* KDNMessageUtil::RelationsCanNotBeCopiedError() {
  const char* const Factory = "KDNMessageUtil::RelationsCanNotBeCopiedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RelationsCanNotBeCopied_1010");
}

CATError* KDNMessageUtil::SelectPartFromListInformation() {
  const char* const Factory = "KDNMessageUtil::SelectPartFromListInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.SelectPartFromListInformation_1141");
}

CATError* KDNMessageUtil::SelectRootNodes(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::SelectRootNodes";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "SelectRootNodes_1255", iType, NULL, 0);
}

CATError* KDNMessageUtil::UnableToEditObjectWarning(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::UnableToEditObjectWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.UnableToEditObject_1078", {usText});
}

CATError* KDNMessageUtil::UnlockNotAllowedError() {
  const char* const Factory = "KDNMessageUtil::UnlockNotAllowedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.UnlockNotAllowed_1132");
}
