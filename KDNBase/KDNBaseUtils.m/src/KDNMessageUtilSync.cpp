// Factories of the user messages about synchronising the CATIA structure
// with PDM: the links between CATIA documents and PDM objects, broken and
// ghost links, and instances that cannot be matched.

#include "KDNMessageUtil.h"

#include <vector>

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNPsnTreeUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNVisUtil.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::ParametersAfterMaking;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;

// The list becomes one string, cut by ListLimit, and is the third parameter after the two texts.
// Joining happens inside the lambda, so an error raised there passes through Guarded before it can
// reach the caller.
CATError* KDNMessageUtil::AddInvalidAuxPsnNodeForSync(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                      const CATListValCATUnicodeString& iTexts) {
  const char* const Factory = "KDNMessageUtil::AddInvalidAuxPsnNodeForSync";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usTexts = JoinedList(iTexts, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.AddInvalidAuxPsnNodeForSync_1093", {usText1, usText2, usTexts});
  });
}

CATError* KDNMessageUtil::CatiaLinkCheckResultLine() {
  const char* const Factory = "KDNMessageUtil::CatiaLinkCheckResultLine";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkCheckResult_1183");
}

// The list is joined while the argument braces are evaluated, so PlainMessage receives two
// finished strings. The limit handed to JoinedList is 0, not the ListLimit used by
// AddInvalidAuxPsnNodeForSync. Variants 2 and 4 have the same shape and differ only in their
// catalogue key.
CATError* KDNMessageUtil::CatiaLinkStatusInformation1(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation1";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus1_1186", {JoinedList(iTexts, 0), usText});
}

CATError* KDNMessageUtil::CatiaLinkStatusInformation2(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation2";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus2_1187", {JoinedList(iTexts, 0), usText});
}

// The two lists are joined separately and fill the first and second parameter. Nothing here pairs
// an entry of one list with an entry of the other, so their sizes may differ. Variant 5 has the
// same shape under its own key.
CATError* KDNMessageUtil::CatiaLinkStatusInformation3(const CATListValCATUnicodeString& iTexts1,
                                                      const CATListValCATUnicodeString& iTexts2,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation3";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus3_1188",
                                      {JoinedList(iTexts1, 0), JoinedList(iTexts2, 0), usText});
}

CATError* KDNMessageUtil::CatiaLinkStatusInformation4(const CATListValCATUnicodeString& iTexts,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation4";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus4_1279", {JoinedList(iTexts, 0), usText});
}

CATError* KDNMessageUtil::CatiaLinkStatusInformation5(const CATListValCATUnicodeString& iTexts1,
                                                      const CATListValCATUnicodeString& iTexts2,
                                                      const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatiaLinkStatusInformation5";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatiaLinkStatus5_1280",
                                      {JoinedList(iTexts1, 0), JoinedList(iTexts2, 0), usText});
}

// PdmNodesToStrings turns the nodes into descriptions, which are then joined into the single
// parameter. All of it runs before NewMessage, so no message exists yet if a step raises.
CATError* KDNMessageUtil::CatiaLinksWillBeCreatedInformation(const CATListValCATBaseUnknown_var& iPdmNodes) {
  const char* const Factory = "KDNMessageUtil::CatiaLinksWillBeCreatedInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString Descriptions;
    const HRESULT hr = PdmNodesToStrings(iPdmNodes, &Descriptions);
    // A failed conversion raises instead of going on with a partly filled list, which would
    // announce fewer links than were asked about.
    KDN_CHECK_HR_THROW(hr, "PdmNodesToStrings");
    const CATUnicodeString usNodes = JoinedList(Descriptions, 0);
    return NewMessage<KDNInformation>("KDNMessageUtil.CatiaLinksWillBeCreated_1185", {usNodes});
  });
}

// The caller picks the severity through iType. CreateErrorWithType takes the message name without
// the "KDNMessageUtil." prefix, whereas NewMessage and PlainMessage are given the full key, so a
// name cannot be copied from one kind of call to the other unchanged.
CATError* KDNMessageUtil::ChildNodeIsBrokenLink(const CATIProduct_var& spIProductOnChildNode, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::ChildNodeIsBrokenLink";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProductOnChildNode);
    // The message first, then its text: the instance names up to the highest
    // level a PDM window shows as its root, each followed by "/", in front of
    // the product's label; without such a level the label alone.
    return ParametersAfterMaking(
        CreateErrorWithType("ChildNodeIsBrokenLink_1227", iType), "pError != NULL",
        [&]() -> std::vector<CATUnicodeString> {
          // The label is read before the path, so it is there whether or not the path can be
          // found.
          const CATUnicodeString usProduct = NodeLabel(spIProductOnChildNode);
          // A second, non-const handle on the same product is made for the call of
          // GetPathToRootInstanceNames, since the parameter of this method is a const reference.
          CATIProduct_var spIProductOnChildNodeNonConst = spIProductOnChildNode;
          KDN_CHECK_VAR_THROW(spIProductOnChildNodeNonConst);
          CATUnicodeString usPath;
          // The call fills the part numbers and the root's representation node too, but only the
          // instance names go into the text.
          CATListValCATUnicodeString PathToRootInstanceNames, PathToRootPartNumbers;
          KDNIRepNode_var spIRepNodeOnRootNode;
          const HRESULT hrPath =
              KDNVisUtil::GetPathToRootInstanceNames(spIProductOnChildNodeNonConst, &PathToRootInstanceNames,
                                                     &PathToRootPartNumbers, &spIRepNodeOnRootNode);
          if (SUCCEEDED(hrPath)) {
            // CATIA lists count from 1, hence the loop from 1 to Size() inclusive. The names are
            // taken in list order: "A.1" and "B.1" give "A.1/B.1/". An empty list leaves usPath
            // empty.
            for (int i = 1; i <= PathToRootInstanceNames.Size(); i++) usPath += PathToRootInstanceNames[i] + "/";
          } else {
            // A missing path is an accepted case here, not a failure of the message. The error
            // that belongs to hrPath is dropped so that it does not stay behind for a step that
            // has nothing to do with it.
            KDNErrorUtil::ForgetError(hrPath);
          }
          // With the path "A.1/B.1/" and the label "C" the parameter is "A.1/B.1/C"; after a
          // failed path lookup it is just "C".
          return {usPath + usProduct};
        });
  });
}

// Called with "a", "b", "c", the parameters arrive as "b", "c", "a". Whoever edits the text has to
// count positions by the array below, not by the argument list.
CATError* KDNMessageUtil::GetInstanceInformationFailed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                       const CATUnicodeString& usText3, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::GetInstanceInformationFailed";
  KDN_DEBUG_SCOPE(Factory);
  // The first argument is the last parameter.
  const CATUnicodeString Parameters[3] = {usText2, usText3, usText1};
  return MakeTypedMessage(Factory, "GetInstanceInformationFailed_1243", iType, Parameters, 3);
}

CATError* KDNMessageUtil::GetReferenceFailed(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::GetReferenceFailed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.GetReferenceFailed_1236", {usText});
}

// The catalogue key says GhostLinkDetected while the method says deleted, so a search for the text
// has to use the key. Both strings are passed on in the order given.
CATError* KDNMessageUtil::GhostLinkDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::GhostLinkDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.GhostLinkDetected_1302", {usText1, usText2});
}

// The product path comes first and the description of the inconsistency second. As with the other
// typed messages, the count after the array must match its size, because only a pointer is passed.
CATError* KDNMessageUtil::InconsistencyAtPsnNode(const CATUnicodeString& usProductPath, const CATUnicodeString& usText,
                                                 KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::InconsistencyAtPsnNode";
  KDN_DEBUG_SCOPE(Factory);
  const CATUnicodeString Parameters[2] = {usProductPath, usText};
  return MakeTypedMessage(Factory, "InconsistencyAtPsnNode_1304", iType, Parameters, 2);
}

CATError* KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames(const CATListValCATUnicodeString& iInstanceNames,
                                                                  KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames";
  KDN_DEBUG_SCOPE(Factory);
  // The list is shortened with ListLimit, so a large drawing structure does not fill the message
  // with names. The joined string is then handed over by address as an array of one.
  const CATUnicodeString usInstanceNames = JoinedList(iInstanceNames, ListLimit);
  return MakeTypedMessage(Factory, "Inst2DCatPrdNoCorrespondingBomInstNames_1239", iType, &usInstanceNames, 1);
}

// Unlike InstanceNameOccursMoreThanOnce below, which is made as a KDNWarning with two texts, this
// message takes its severity from the caller and names just the instance.
CATError* KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink(const CATUnicodeString& usInstanceName,
                                                                    KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::InstNameOccursMoreThanOnceThereforeNoLink";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "InstNameOccursMoreThanOnceThereforeNoLink_1229", iType, &usInstanceName, 1);
}

CATError* KDNMessageUtil::InstanceNameOccursMoreThanOnce(const CATUnicodeString& usText1,
                                                         const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::InstanceNameOccursMoreThanOnce";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023", {usText1, usText2});
}

CATError* KDNMessageUtil::NoCatiaLinksInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatiaLinksInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatiaLinks_1184");
}

namespace {

// The instance path text of the product (its father's part number, "/" and
// its instance name) and the file name of its root product's document;
// raises when the product is no instance or its root has no product data.
void RefreshedPsnNodeTexts(const CATIProduct_var& spIProduct, CATUnicodeString& usInstancePath,
                           CATUnicodeString& usRootFileName) {
  // Results are collected in local strings, and the two output references are written only after
  // the last check. A raise on the way therefore leaves the caller's strings as they were.
  CATUnicodeString usParentPartNumber, usInstanceName;
  HRESULT hr = KDNPsnTreeUtil::GetInstanceAttributes(spIProduct, &usParentPartNumber, &usInstanceName, NULL, NULL);
  KDN_CHECK_HR_THROW(hr, "KDNPsnTreeUtil::GetInstanceAttributes");
  // The file name is that of the root's document, not of the product itself, so the root has to be
  // found first and each step relies on the one before it.
  CATIProduct_var spIProductOnRoot;
  hr = KDNPsnTreeUtil::GetPsnRootNode(spIProduct, &spIProductOnRoot, NULL, FALSE, NULL_var, NULL, ~0u);
  KDN_CHECK_HR_THROW(hr, "KDNPsnTreeUtil::GetPsnRootNode");
  // Building this handle asks the root for the KDNIPsnNode interface. The handle is null when the
  // root does not offer it, so it is checked before the first call through it.
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR_THROW(spIPsnNodeOnRoot);
  // Only usFileName is used further on; the node type is received from the same call and not
  // passed on.
  CATUnicodeString usNodeType, usFileName;
  hr = spIPsnNodeOnRoot->GetPsnNodeType(&usNodeType, &usFileName, NULL, NULL);
  KDN_CHECK_HR_THROW(hr, "spIPsnNodeOnRoot->GetPsnNodeType");
  // With the father's part number "ASM-10" and the instance name "BOLT.2" the result is
  // "ASM-10/BOLT.2". The assignment replaces whatever the string held before, so the two appends
  // start from a known value.
  usInstancePath = usParentPartNumber;
  usInstancePath.Append("/");
  usInstancePath.Append(usInstanceName);
  usRootFileName = usFileName;
}

}  // namespace

CATError* KDNMessageUtil::FileNameFromPdmNotAllowed(const CATUnicodeString& usFileName) {
  const char* const Factory = "KDNMessageUtil::FileNameFromPdmNotAllowed";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileNameFromPdmNotAllowed_1441", {usFileName});
}

// The order is the file, then the part number found in the file, then the one PDM gives. The last
// two are easy to confuse, and swapping them would turn the statement of the message round.
CATError* KDNMessageUtil::ExMapFileIsNotPdmDocument(const CATUnicodeString& usFileName,
                                                    const CATUnicodeString& usFilePartNumber,
                                                    const CATUnicodeString& usPdmPartNumber) {
  const char* const Factory = "KDNMessageUtil::ExMapFileIsNotPdmDocument";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.ExMapFileIsNotPdmDocument_1442",
                                  {usFileName, usFilePartNumber, usPdmPartNumber});
}

CATError* KDNMessageUtil::PsnStructureNotValidForSynchronize() {
  const char* const Factory = "KDNMessageUtil::PsnStructureNotValidForSynchronize";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PsnStructureNotValidForSynchronize_1092");
}

// The number of texts selects the message: two or more use RefreshPsnNode2_1073 with a joined
// list, one or none use RefreshPsnNode1_1072 with a single text. In both, the instance path comes
// first and the root's file name last.
CATError* KDNMessageUtil::RefreshPsnNode(const CATIProduct_var& spIProduct, const CATListValCATUnicodeString& iTexts) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::RefreshPsnNode");
  // The suffix tells the two overloads apart in the name given to Guarded, since both enter the
  // debug scope under the same name.
  return Guarded("KDNMessageUtil::RefreshPsnNode-2", [&]() -> CATError* {
    CATUnicodeString usInstancePath, usRootFileName;
    // Done ahead of the choice because both messages need the two texts. If the product is no
    // instance, this raises and no message is made.
    RefreshedPsnNodeTexts(spIProduct, usInstancePath, usRootFileName);
    if (iTexts.Size() > 1) {
      const CATUnicodeString usTexts = JoinedList(iTexts, ListLimit);
      return NewMessage<KDNInformation>("KDNMessageUtil.RefreshPsnNode2_1073",
                                        {usInstancePath, usTexts, usRootFileName});
    }
    // Here the list holds one text or none. Index 1 is the first element and is read only when the
    // size is exactly 1; an empty list gives "-", so the text position is not left blank.
    const CATUnicodeString usText = iTexts.Size() == 1 ? iTexts[1] : CATUnicodeString("-");
    return NewMessage<KDNInformation>("KDNMessageUtil.RefreshPsnNode1_1072", {usInstancePath, usText, usRootFileName});
  });
}

// The overload for a single text uses the same key as the list overload does for one entry. It
// passes usText on unchanged, so an empty string stays empty here and is not replaced by "-".
CATError* KDNMessageUtil::RefreshPsnNode(const CATIProduct_var& spIProduct, const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::RefreshPsnNode");
  return Guarded("KDNMessageUtil::RefreshPsnNode-1", [&]() -> CATError* {
    CATUnicodeString usInstancePath, usRootFileName;
    RefreshedPsnNodeTexts(spIProduct, usInstancePath, usRootFileName);
    return NewMessage<KDNInformation>("KDNMessageUtil.RefreshPsnNode1_1072", {usInstancePath, usText, usRootFileName});
  });
}

// The warning names the product, the node of the PDM tree and the reason, in that order. The
// node's name comes from the PDM node behind it where that can be read, and otherwise from the
// tree node itself.
CATError* KDNMessageUtil::PsnNodeNotLinkedWarning(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode,
                                                  const CATUnicodeString& usReason) {
  const char* const Factory = "KDNMessageUtil::PsnNodeNotLinkedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // An empty reason becomes "-", the same placeholder that RefreshPsnNode uses for an empty
    // list.
    const CATUnicodeString usText = usReason.GetLengthInChar() > 0 ? usReason : CATUnicodeString("-");
    // The tree node is named by the PDM node it shows.
    KDNIPdmNode_var spIPdmNode;
    // The null test has to come first, because GetPdmNode is called through this handle. A missing
    // tree node is turned into E_FAIL and so takes the same way as a failed read.
    const HRESULT hr = !spIRepNode ? E_FAIL : spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    // Not finding the PDM node only changes the label, so its error is dropped. The value of hr is
    // const and can still be tested in the next statement.
    KDNErrorUtil::ForgetError(hr);
    // Both conditions are needed: a call may succeed and still leave the handle null. Either a
    // failure or a null handle leads to the label of the tree node.
    const CATUnicodeString usNode =
        SUCCEEDED(hr) && !!spIPdmNode ? NodeLabel(spIPdmNode) : NodeLabel(spIRepNode);
    return NewMessage<KDNWarning>("KDNMessageUtil.PsnNodeNotLinked_1471", {NodeLabel(spIProduct), usNode, usText});
  });
}

// The depth limit is the first parameter and the label of the product the second. The label is
// read inside Guarded, because it needs access to the product and may raise.
CATError* KDNMessageUtil::SyncStructureTooDeep(int iMaxDepth, const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::SyncStructureTooDeep";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usMaxDepth;
    usMaxDepth.BuildFromNum(iMaxDepth);
    return NewMessage<KDNError>("KDNMessageUtil.SyncStructureTooDeep_1472", {usMaxDepth, NodeLabel(spIProduct)});
  });
}

// Just the product's label is reported, without a depth; SyncStructureTooDeep is the message that
// carries a number.
CATError* KDNMessageUtil::SyncStructureCycle(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::SyncStructureCycle";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory,
                 [&]() -> CATError* { return NewMessage<KDNError>("KDNMessageUtil.SyncStructureCycle_1473", {NodeLabel(spIProduct)}); });
}

CATError* KDNMessageUtil::SyncDialogNotOpened(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::SyncDialogNotOpened";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory,
                 [&]() -> CATError* { return NewMessage<KDNError>("KDNMessageUtil.SyncDialogNotOpened", {usPartNumber}); });
}

// The second argument is accepted but not used, which is why its name is commented out. Callers
// may pass anything there without changing the message.
CATError* KDNMessageUtil::ReplacePsnNode(const CATIProduct_var& spIProduct, const CATUnicodeString& /*usText*/) {
  const char* const Factory = "KDNMessageUtil::ReplacePsnNode";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATUnicodeString usParentPartNumber, usInstanceName;
    const HRESULT hr =
        KDNPsnTreeUtil::GetInstanceAttributes(spIProduct, &usParentPartNumber, &usInstanceName, NULL, NULL);
    KDN_CHECK_HR_THROW(hr, "KDNPsnTreeUtil::GetInstanceAttributes");
    // The instance name comes first and the father's part number second, as separate parameters.
    // RefreshPsnNode instead joins the same two values, father first, into one path.
    return NewMessage<KDNInformation>("KDNMessageUtil.ReplacePsnNode_1076", {usInstanceName, usParentPartNumber});
  });
}

// The message has no parameters, so a null pointer goes together with count 0. Adding a parameter
// to the text means changing both.
CATError* KDNMessageUtil::SetSyncInfoWrongNodeSelection(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::SetSyncInfoWrongNodeSelection";
  KDN_DEBUG_SCOPE(Factory);
  return MakeTypedMessage(Factory, "SetSyncInfoWrongNodeSelection_1221", iType, NULL, 0);
}

// Reports the number of rows actually given, so the user can see whether too few or too many were
// selected. The number is turned into a string because parameters are strings.
CATError* KDNMessageUtil::SetSyncInfoNeedsTwoRowsError(int iRows) {
  const char* const Factory = "KDNMessageUtil::SetSyncInfoNeedsTwoRowsError";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usRows;
  usRows.BuildFromNum(iRows);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SetSyncInfoNeedsTwoRows_1751", {usRows});
}

CATError* KDNMessageUtil::SetSyncInfoNeitherBomNorNonBomError() {
  const char* const Factory = "KDNMessageUtil::SetSyncInfoNeitherBomNorNonBomError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SetSyncInfoNeitherBomNorNonBom_1752");
}

CATError* KDNMessageUtil::SetSyncInfoNotForThisObjectError() {
  const char* const Factory = "KDNMessageUtil::SetSyncInfoNotForThisObjectError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SetSyncInfoNotForThisObject_1753");
}

CATError* KDNMessageUtil::SetSyncInfoAlreadySetError() {
  const char* const Factory = "KDNMessageUtil::SetSyncInfoAlreadySetError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SetSyncInfoAlreadySet_1754");
}

CATError* KDNMessageUtil::SynchronizedStructureCancelledInformation() {
  const char* const Factory = "KDNMessageUtil::SynchronizedStructureCancelledInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.SynchronizedStructureCancelled_1158");
}

// The node comes first and the item of the reply second. SyncReplyNamesAnotherItem below has the
// item second as well, but begins with a part number.
CATError* KDNMessageUtil::SyncReplyGivesAnotherFile(const CATUnicodeString& usNode, const CATUnicodeString& usItem) {
  const char* const Factory = "KDNMessageUtil::SyncReplyGivesAnotherFile";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplyGivesAnotherFile_1565", {usNode, usItem});
}

CATError* KDNMessageUtil::SyncReplyNamesAnotherItem(const CATUnicodeString& usPartNumber,
                                                    const CATUnicodeString& usItem) {
  const char* const Factory = "KDNMessageUtil::SyncReplyNamesAnotherItem";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplyNamesAnotherItem_1576", {usPartNumber, usItem});
}

CATError* KDNMessageUtil::SyncReplySucceededWithErrors(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::SyncReplySucceededWithErrors";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplySucceededWithErrors_1577", {usPartNumber});
}

CATError* KDNMessageUtil::SyncReplyNotTaken(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::SyncReplyNotTaken";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplyNotTaken_1578", {usPartNumber});
}

// The key identifies the item in the reply. An item that has no key cannot be named this way and
// has its own message without parameters, SyncReplyItemWithoutKey.
CATError* KDNMessageUtil::SyncReplyItemNotSent(const CATUnicodeString& usKey) {
  const char* const Factory = "KDNMessageUtil::SyncReplyItemNotSent";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplyItemNotSent_1583", {usKey});
}

CATError* KDNMessageUtil::SyncReplyItemWithoutKey() {
  const char* const Factory = "KDNMessageUtil::SyncReplyItemWithoutKey";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SyncReplyItemWithoutKey_1584");
}

// Each count is placed directly before the entry it was taken from: names, names entry, indices,
// indices entry. With 3 names and 2 indices, the fourth parameter is "3" and the sixth is "2",
// which shows the mismatch next to its sources.
CATError* KDNMessageUtil::MultiQuantityRelationUnreadable(const CATUnicodeString& usRelation,
                                                         const CATUnicodeString& usLeft,
                                                         const CATUnicodeString& usRight, int iNames,
                                                         const CATUnicodeString& usNamesEntry, int iIndices,
                                                         const CATUnicodeString& usIndicesEntry) {
  const char* const Factory = "KDNMessageUtil::MultiQuantityRelationUnreadable";
  KDN_DEBUG_SCOPE(Factory);
  CATUnicodeString usNames, usIndices;
  usNames.BuildFromNum(iNames);
  usIndices.BuildFromNum(iIndices);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.MultiQuantityRelationUnreadable_1759",
                                {usRelation, usLeft, usRight, usNames, usNamesEntry, usIndices, usIndicesEntry});
}

// Starts with the same three parameters as MultiQuantityRelationUnreadable, the relation and its
// left and right side, followed by the one entry concerned.
CATError* KDNMessageUtil::RelationInstanceNameMissing(const CATUnicodeString& usRelation, const CATUnicodeString& usLeft,
                                                     const CATUnicodeString& usRight, const CATUnicodeString& usEntry) {
  const char* const Factory = "KDNMessageUtil::RelationInstanceNameMissing";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RelationInstanceNameMissing_1760",
                                {usRelation, usLeft, usRight, usEntry});
}

// A KDNWarning, in contrast to the relation messages above, which are errors. The added parts come
// before the removed ones; both arrive as finished strings, so any joining or shortening is up to
// the caller.
CATError* KDNMessageUtil::SubPartsKeptInPdm(const CATUnicodeString& usPartNumber, const CATUnicodeString& usAdded,
                                           const CATUnicodeString& usRemoved) {
  const char* const Factory = "KDNMessageUtil::SubPartsKeptInPdm";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.SubPartsKeptInPdm_1761", {usPartNumber, usAdded, usRemoved});
}

CATError* KDNMessageUtil::PartWithoutCatiaPartNumber(const CATUnicodeString& usPart, const CATUnicodeString& usEntry) {
  const char* const Factory = "KDNMessageUtil::PartWithoutCatiaPartNumber";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PartWithoutCatiaPartNumber_1762", {usPart, usEntry});
}

// The counterpart of PartWithoutCatiaPartNumber for a file. The parameters have the same order,
// the object first and then the entry, but the two messages have separate keys.
CATError* KDNMessageUtil::FileWithoutCatiaPartNumber(const CATUnicodeString& usFile, const CATUnicodeString& usEntry) {
  const char* const Factory = "KDNMessageUtil::FileWithoutCatiaPartNumber";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileWithoutCatiaPartNumber_1893", {usFile, usEntry});
}

CATError* KDNMessageUtil::FileWithoutRepresentationType(const CATUnicodeString& usFile,
                                                        const CATUnicodeString& usAttribute) {
  const char* const Factory = "KDNMessageUtil::FileWithoutRepresentationType";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.FileWithoutRepresentationType_1894", {usFile, usAttribute});
}
