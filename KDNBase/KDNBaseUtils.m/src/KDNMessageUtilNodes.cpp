// Factories of the user messages about PDM objects and parts and their
// relations: relations that cannot be made or were made, the CATIA files
// related to parts, and nodes that do not fit.

#include "KDNMessageUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::PlainMessageThenParameters;
using KDNMessageParameterTexts::ParametersAfterMaking;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NewMessageThenParameters;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PdmNodeDescription;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::ProductLabelInformation;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;

// The product goes on as it is; ProductLabelInformation takes both the key and the product, so no
// label is made here.
CATError* KDNMessageUtil::CATProductsNotAllowedAsStandardParts(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::CATProductsNotAllowedAsStandardParts";
  KDN_DEBUG_SCOPE(Factory);
  return ProductLabelInformation(Factory, "KDNMessageUtil.CatProductsNotAllwedAsStandardParts_1222", spIProduct);
}

// A fixed text without parameters: the caller has no way to say which node was meant.
CATError* KDNMessageUtil::CanNotRelateNodeToItselfError() {
  const char* const Factory = "KDNMessageUtil::CanNotRelateNodeToItselfError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CanNotRelateNodeToItself_1101");
}

// The one text becomes /p1 unchanged. The type is an information, not an error, so the choice of
// template argument matters as much as the key.
CATError* KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.CatPartsCanNotBeRelatedToPartType_1166", {usText});
}

// Reports a single part and is a warning; CouldNotRetrieveCatiaFilesRelatedToPartsError is the
// error for several parts and names none of them.
CATError* KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning(const KDNIPdmObjNode_var& iPart) {
  const char* const Factory = "KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartWarning";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The label first: a null node is accepted ("<NULL_var>"), a node without
    // description is named by its class and key.
    const CATUnicodeString usPart = NodeLabel(iPart);
    return NewMessage<KDNWarning>("KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135", {usPart});
  });
}

CATError* KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError() {
  const char* const Factory = "KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToParts_1134");
}

// The class names are joined into a single parameter, bounded by ListLimit. The list is taken as
// it comes: neither duplicates nor an empty list are treated specially here.
CATError* KDNMessageUtil::CreateRelationsOnlyForOneSourceClass(const CATListValCATUnicodeString& iClasses) {
  const char* const Factory = "KDNMessageUtil::CreateRelationsOnlyForOneSourceClass";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CreateRelationsOnlyForOneSourceClass_1219",
                                {JoinedList(iClasses, ListLimit)});
}

// All three nodes are required. The relation is /p1, the left object /p2 and the right object /p3,
// so swapping the last two arguments turns the relation round in the text.
CATError* KDNMessageUtil::CreatedPdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeLeft,
                                             const KDNIPdmObjNode_var& spIPdmObjNodeRight) {
  const char* const Factory = "KDNMessageUtil::CreatedPdmRelation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    // The information first; then the three nodes as PDM nodes, in this
    // order, and their descriptions.
    return NewMessageThenParameters<KDNInformation>("KDNMessageUtil.CreatedPdmRelation_1112", [&]() {
      // The arguments have different node types, so each is first converted to the common PDM node
      // interface that PdmNodeDescription takes. A null argument and a node without that interface
      // both give a null handle, and the checks below catch either case.
      const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
      const KDNIPdmNode_var spIPdmNodeOnLeft(spIPdmObjNodeLeft);
      const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeRight);
      KDN_CHECK_VAR_THROW(spIPdmNodeOnRelation);
      KDN_CHECK_VAR_THROW(spIPdmNodeOnLeft);
      KDN_CHECK_VAR_THROW(spIPdmNodeOnRight);
      // The braces fix the order of evaluation from left to right, so the descriptions are read in
      // the order in which they are shown.
      return std::vector<CATUnicodeString>{PdmNodeDescription(spIPdmNodeOnRelation),
                                           PdmNodeDescription(spIPdmNodeOnLeft),
                                           PdmNodeDescription(spIPdmNodeOnRight)};
    });
  });
}

// Two ready texts, passed on as /p1 and /p2 in the order of the arguments.
CATError* KDNMessageUtil::IgnoredInvalidNodeWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::IgnoredInvalidNodeWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.IgnoredInvalidNodeWarning_1119", {usText1, usText2});
}

CATError* KDNMessageUtil::MoreThanOneMainFileRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                           const CATListValCATBaseUnknown_var& iMainFileRepNodes,
                                                           KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MoreThanOneMainFileRelatedToPart";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return ParametersAfterMaking(CreateErrorWithType("MoreThanOnePartRelatedToFile_1274", iType), "pError != NULL",
                                 [&]() {
                                   // The label of the part is made before the files are read. It
                                   // also works for a null part, so no check stands in front of
                                   // it.
                                   const CATUnicodeString usPart = NodeLabel(spIPdmObjNodeOnPart);
                                   CATListValCATUnicodeString Descriptions;
                                   // The list starts empty. If one tree node has no PDM node,
                                   // RepNodesToStrings leaves it so and still reports OK, and the
                                   // message then names the part without any file. The check
                                   // therefore does not catch that case.
                                   const HRESULT hr = RepNodesToStrings(iMainFileRepNodes, &Descriptions);
                                   KDN_CHECK_HR_THROW(hr, "RepNodesToStrings");
                                   return std::vector<CATUnicodeString>{usPart, JoinedList(Descriptions, ListLimit)};
                                 });
  });
}

// The part nodes are PDM nodes already, so PdmNodesToStrings is called directly, without the step
// from tree nodes to PDM nodes. The type is fixed to an error by the template argument; there is
// no iType here.
CATError* KDNMessageUtil::MoreThanOnePartRelatedToFileError(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                                            const CATListValCATBaseUnknown_var& iPartPdmNodes) {
  const char* const Factory = "KDNMessageUtil::MoreThanOnePartRelatedToFileError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessageThenParameters<KDNError>(Factory, "KDNMessageUtil.MoreThanOnePartRelatedToFile_1206", [&]() {
    const CATUnicodeString usFile = NodeLabel(spIPdmObjNodeOnFile);
    CATListValCATUnicodeString Descriptions;
    // The descriptions may be fewer than the nodes: reading stops at the first node that fails,
    // with an OK result. Of four parts with the third unreadable, the first two are listed.
    const HRESULT hr = PdmNodesToStrings(iPartPdmNodes, &Descriptions);
    KDN_CHECK_HR_THROW(hr, "PdmNodesToStrings");
    return std::vector<CATUnicodeString>{usFile, JoinedList(Descriptions, ListLimit)};
  });
}

CATError* KDNMessageUtil::MultiplePdmNodesInStructureWarning(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::MultiplePdmNodesInStructureWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.MultiplePdmNodesInStructureWarning_1256",
                                  {usText1, usText2});
}

// The left class is /p1 and the right class /p2. Relations have a direction, so the order carries
// meaning in the text.
CATError* KDNMessageUtil::NoApplicableRelationsError(const CATUnicodeString& usLeftClass,
                                                     const CATUnicodeString& usRightClass) {
  const char* const Factory = "KDNMessageUtil::NoApplicableRelationsError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoApplicableRelations_1012", {usLeftClass, usRightClass});
}

// Chooses between two catalogue texts: one with the parts alone, one with the parts and the file
// types. usRepTypes is a single text with "|" between the types.
CATError* KDNMessageUtil::NoCatiaFilesRelatedTo(const CATListValCATUnicodeString& iParts,
                                                const CATUnicodeString& usRepTypes, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoCatiaFilesRelatedTo";
  KDN_DEBUG_SCOPE(Factory);
  // IsNull is true for an empty text, so an empty usRepTypes means that no types were asked for.
  // The flag decides both the key and the number of parameters; the two must change together.
  const bool bWithRepTypes = !usRepTypes.IsNull();
  // The key with the types expects two parameters, the other one a single parameter. The vectors
  // returned below follow the same split.
  const char* const usInternalMsgStr =
      bWithRepTypes ? "NoCatiaFileRelatedToParts2_WithRepType_1275" : "NoCatiaFileRelatedToParts_WithoutRepType_1275";
  KDN_TRACE_LINE("KDNMessageUtil::NoCatiaFilesRelatedTo -> usInternalMsgStr:'", usInternalMsgStr, "'");
  return Guarded(Factory, [&]() -> CATError* {
    return ParametersAfterMaking(CreateErrorWithType(usInternalMsgStr, iType), "pError != NULL", [&]() {
      const CATUnicodeString usParts = JoinedList(iParts, ListLimit);
      // The short form ends here, so an empty text is not given to the split.
      if (!bWithRepTypes) return std::vector<CATUnicodeString>{usParts};
      // The types go into the text with the pieces the split gave, even when
      // it failed part of the way.
      CATListValCATUnicodeString RepTypes;
      // Splitting and joining again turns the separator of the argument into the list form used in
      // messages and applies ListLimit. "CATPart|CATDrawing" stands for two types.
      const HRESULT hr = KDNStringUtil::ConvertStringToList(usRepTypes, "|", &RepTypes);
      // This check traces and does not raise. The types are a detail, and the message about the
      // parts is still wanted if the split fails.
      KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
      return std::vector<CATUnicodeString>{usParts, JoinedList(RepTypes, ListLimit)};
    });
  });
}

CATError* KDNMessageUtil::ObjectAlreadyExistsInPdm(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::ObjectAlreadyExistsInPdm";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.ObjectAlreadyExistsInPdm_1136", {usText});
}

// Just the user name is shown; the checked-out object is not part of the parameters.
CATError* KDNMessageUtil::ObjectIsCheckedOutByUser(const CATUnicodeString& usUserName) {
  const char* const Factory = "KDNMessageUtil::ObjectIsCheckedOutByUser";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.ObjectIsCheckedOutByUser_1118", {usUserName});
}

// Without parameters; the text must make sense for any structure, since nothing here tells it
// which one is wrong.
CATError* KDNMessageUtil::PartStructureNotCorrectError() {
  const char* const Factory = "KDNMessageUtil::PartStructureNotCorrectError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.PartStructureNotCorrect_1038");
}

CATError* KDNMessageUtil::RelCreateObjectsNotValidError() {
  const char* const Factory = "KDNMessageUtil::RelCreateObjectsNotValidError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.RelCreateObjectsNotValid_1011");
}

// An information, as it reports something done. Both texts come ready from the caller, so nothing
// is asked of the deleted node here.
CATError* KDNMessageUtil::RepNodeDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::RepNodeDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.RepNodeDeleted_1098", {usText1, usText2});
}

// The order of the texts is part of the meaning, as /p1 and /p2 play different roles in a
// relation. The compiler does not notice a swap.
CATError* KDNMessageUtil::SubPartRelationNotPossible(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::SubPartRelationNotPossible";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SubPartRelationNotPossible_1102", {usText1, usText2});
}

// Both texts are shown as given and are not compared here; deciding that the owner is wrong is up
// to the caller.
CATError* KDNMessageUtil::WrongCadOwnerError(const CATUnicodeString& usText1, const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::WrongCadOwnerError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.WrongCadOwner_1157", {usText1, usText2});
}
