// Factories of the user messages from MaxExpansionLevelReached to
// NodesOfTheseTypesCannotBeDeleted.

#include "KDNMessageUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNStringUtil.h"
#include "KDNUserMessageFactory.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::Decimal;
using KDNMessageParameterTexts::JoinedList;
using KDNMessageParameterTexts::ListLimit;
using KDNMessageParameterTexts::NewMessage;
using KDNMessageParameterTexts::NodeLabel;
using KDNMessageParameterTexts::PlainMessage;
using KDNMessageParameterTexts::WithParameters;
using KDNUserMessageFactory::Guarded;
using KDNUserMessageFactory::GuardedInScope;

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

// The text of a product: its part number and instance name; "" when the
// product cannot be read.
CATUnicodeString ProductText(const CATIProduct_var& spIProduct) {
  CATUnicodeString usProduct;
  KDNMessageUtil::PsnNodeToString(spIProduct, &usProduct, TRUE);
  return usProduct;
}

}  // namespace

CATError* KDNMessageUtil::MaxExpansionLevelReached(int iMaxLevel) {
  const char* const Factory = "KDNMessageUtil::MaxExpansionLevelReached";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MaxExpansionLevelReached_1014", {Decimal(iMaxLevel)});
}

CATError* KDNMessageUtil::MonthNotValid() {
  const char* const Factory = "KDNMessageUtil::MonthNotValid";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MonthNotValid_1047");
}

CATError* KDNMessageUtil::MoreRecentDrawingDownloaded(const KDNIPdmObjNode_var& spIPdmObjNodeOnDrawing,
                                                      KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MoreRecentDrawingDownloaded";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNodeOnDrawing);
    const CATUnicodeString usDrawing = NodeLabel(spIPdmObjNodeOnDrawing);
    return WithParameters(CreateErrorWithType("MoreRecentDrawingDownloaded_1289", iType), {usDrawing});
  });
}

CATError* KDNMessageUtil::MoreThanOneMainFileRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                           const CATListValCATBaseUnknown_var& iMainFileRepNodes,
                                                           KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MoreThanOneMainFileRelatedToPart";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usPart = NodeLabel(spIPdmObjNodeOnPart);
    CATListValCATUnicodeString Descriptions;
    const HRESULT hr = RepNodesToStrings(iMainFileRepNodes, &Descriptions);
    KDN_CHECK_HR_THROW(hr, "RepNodesToStrings");
    const CATUnicodeString usFiles = JoinedList(Descriptions, ListLimit);
    return WithParameters(CreateErrorWithType("MoreThanOnePartRelatedToFile_1274", iType), {usPart, usFiles});
  });
}

CATError* KDNMessageUtil::MoreThanOnePartRelatedToFileError(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                                            const CATListValCATBaseUnknown_var& iPartPdmNodes) {
  const char* const Factory = "KDNMessageUtil::MoreThanOnePartRelatedToFileError";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usFile = NodeLabel(spIPdmObjNodeOnFile);
    CATListValCATUnicodeString Descriptions;
    const HRESULT hr = PdmNodesToStrings(iPartPdmNodes, &Descriptions);
    KDN_CHECK_HR_THROW(hr, "PdmNodesToStrings");
    const CATUnicodeString usParts = JoinedList(Descriptions, ListLimit);
    return NewMessage<KDNError>("KDNMessageUtil.MoreThanOnePartRelatedToFile_1206", {usFile, usParts});
  });
}

CATError* KDNMessageUtil::MultipleDesignTablesDetected(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::MultipleDesignTablesDetected";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.MultipleDesignTablesDetected_1288", {usText});
}

CATError* KDNMessageUtil::MultipleNodesSelected() {
  const char* const Factory = "KDNMessageUtil::MultipleNodesSelected";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.MultipleNodesSelected_1224");
}

CATError* KDNMessageUtil::MultiplePdmNodesInStructureWarning(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2) {
  const char* const Factory = "KDNMessageUtil::MultiplePdmNodesInStructureWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.MultiplePdmNodesInStructureWarning_1256",
                                  {usText1, usText2});
}

CATError* KDNMessageUtil::MultipleVersionsInStructure(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                      const CATUnicodeString& usVersion,
                                                      const CATUnicodeString& usOtherVersion, KDNMessageType iType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::MultipleVersionsInStructure");
  return GuardedInScope(kdnDebugScope, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    CATUnicodeString usDescription;
    const HRESULT hr = spIPdmObjNode->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR_THROW(hr, "spIPdmObjNode->GetDescriptionString");
    // The message name keeps "Warning" whatever the type.
    return WithParameters(CreateErrorWithType("MultipleVersionsInStructureWarning_1170", iType),
                          {usDescription, usVersion, usOtherVersion});
  });
}

CATError* KDNMessageUtil::MultipleVersionsOfSameItemSelected(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::MultipleVersionsOfSameItemSelected";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.MultipleVersionsOfSameItemSelected_1281", {usText});
}

CATError* KDNMessageUtil::MultishapeMaxLevelExceeded(int iLevels, int iMaxLevels, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::MultishapeMaxLevelExceeded";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("MultishapeMaxLevelExceeded_1269", iType),
                          {Decimal(iLevels), Decimal(iMaxLevels)});
  });
}

CATError* KDNMessageUtil::NewInstanceOfMultishapeNotSupported(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NewInstanceOfMultishapeNotSupported";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NewInstanceOfMultishapeNotSupported_1282",
                                {ProductText(spIProduct)});
}

CATError* KDNMessageUtil::NoApplicableRelationsError(const CATUnicodeString& usLeftClass,
                                                     const CATUnicodeString& usRightClass) {
  const char* const Factory = "KDNMessageUtil::NoApplicableRelationsError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoApplicableRelations_1012", {usLeftClass, usRightClass});
}

CATError* KDNMessageUtil::NoBomChildNodesAllowed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                 const CATListValCATBaseUnknown_var& iChildNodes) {
  const char* const Factory = "KDNMessageUtil::NoBomChildNodesAllowed";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    CATListValCATUnicodeString PartNumbers;
    for (int i = 1; i <= iChildNodes.Size(); i++) {
      KDNILinkToKdn_var spILinkToKdnOnBomChildNode = iChildNodes[i];
      KDN_CHECK_VAR_THROW(spILinkToKdnOnBomChildNode);
      // A part number that cannot be read is listed empty.
      CATUnicodeString usPartNumber;
      const HRESULT hr = spILinkToKdnOnBomChildNode->GetCatiaPartNumberForLink(&usPartNumber, TRUE, NULL);
      if (FAILED(hr))
        KDN_TRACE_LINE("KDNMessageUtil::NoBomChildNodesAllowed -> ",
                       "spILinkToKdnOnBomChildNode->GetCatiaPartNumberForLink (index ", i, ") !");
      PartNumbers.Append(usPartNumber);
    }
    PartNumbers.RemoveDuplicates();
    const CATUnicodeString usChildren = JoinedList(PartNumbers, ListLimit);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoBomChildNodesAllowed_1095", {usText1, usText2, usChildren});
  });
}

CATError* KDNMessageUtil::NoBomUnderNonBomInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoBomUnderNonBomInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoBomUnderNonBom_1198", {ProductText(spIProduct)});
}

CATError* KDNMessageUtil::NoCatPartIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartIsActiveWindow_1277");
}

CATError* KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatPartOrDrawingIsActiveWindow_1165");
}

CATError* KDNMessageUtil::NoCatiaFilesRelatedTo(const CATListValCATUnicodeString& iParts,
                                                const CATUnicodeString& usRepTypes, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoCatiaFilesRelatedTo";
  KDN_DEBUG_SCOPE(Factory);
  const bool bWithRepTypes = !usRepTypes.IsNull();
  const char* const usInternalMsgStr =
      bWithRepTypes ? "NoCatiaFileRelatedToParts2_WithRepType_1275" : "NoCatiaFileRelatedToParts_WithoutRepType_1275";
  KDN_TRACE_LINE("KDNMessageUtil::NoCatiaFilesRelatedTo -> usInternalMsgStr:'", usInternalMsgStr, "'");
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usParts = JoinedList(iParts, ListLimit);
    if (!bWithRepTypes) return WithParameters(CreateErrorWithType(usInternalMsgStr, iType), {usParts});
    // The types go into the text with the pieces the split gave, even when
    // it failed part of the way.
    CATListValCATUnicodeString RepTypes;
    const HRESULT hr = KDNStringUtil::ConvertStringToList(usRepTypes, "|", &RepTypes);
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
    const CATUnicodeString usTypes = JoinedList(RepTypes, ListLimit);
    return WithParameters(CreateErrorWithType(usInternalMsgStr, iType), {usParts, usTypes});
  });
}

CATError* KDNMessageUtil::NoCatiaLinksInformation() {
  const char* const Factory = "KDNMessageUtil::NoCatiaLinksInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoCatiaLinks_1184");
}

CATError* KDNMessageUtil::NoDialogAttributesDefinedWarning() {
  const char* const Factory = "KDNMessageUtil::NoDialogAttributesDefinedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoDialogAttributesDefined_1031");
}

CATError* KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateContainsNonBomStrucInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoDuplicateContainsNonBomStruc_1214",
                                      {NodeLabel(spIPdmObjNode)});
}

CATError* KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    const CATUnicodeString usProduct = NodeLabel(spIProduct);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143", {usProduct});
  });
}

CATError* KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usFileName = DocumentFileName(pDocument);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143", {usFileName});
  });
}

CATError* KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    const CATUnicodeString usProduct = NodeLabel(spIProduct);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144", {usProduct});
  });
}

CATError* KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(const CATDocument* pDocument) {
  const char* const Factory = "KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    const CATUnicodeString usFileName = DocumentFileName(pDocument);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144", {usFileName});
  });
}

CATError* KDNMessageUtil::NoExisting2DProduct(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NoExisting2DProduct";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIProduct);
    const CATUnicodeString usProduct = NodeLabel(spIProduct);
    return NewMessage<KDNInformation>("KDNMessageUtil.NoExisting2DProduct_1223", {usProduct});
  });
}

CATError* KDNMessageUtil::NoMultiSelectInformation() {
  const char* const Factory = "KDNMessageUtil::NoMultiSelectInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoMultiSelect_1037");
}

CATError* KDNMessageUtil::NoMultishapeNodeAllowedAsContext(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoMultishapeNodeAllowedAsContext";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("NoMultishapeNodeAllowedAsContext_1268", iType));
  });
}

CATError* KDNMessageUtil::NoNewRevisionValueInformation() {
  const char* const Factory = "KDNMessageUtil::NoNewRevisionValueInformation";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoNewRevisionValue_1168");
}

CATError* KDNMessageUtil::NoNodeLoadedFromPdmSelected(KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NoNodeLoadedFromPdmSelected";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("NoNodeLoadedFromPdmSelected_1301", iType));
  });
}

CATError* KDNMessageUtil::NoPartDialogDefined(const CATUnicodeString& usText) {
  const char* const Factory = "KDNMessageUtil::NoPartDialogDefined";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoPartDefined_1293", {usText});
}

CATError* KDNMessageUtil::NoProductForLoad() {
  const char* const Factory = "KDNMessageUtil::NoProductForLoad";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NoCATProductFile_1019");
}

CATError* KDNMessageUtil::NoQueryAttributeFilled() {
  const char* const Factory = "KDNMessageUtil::NoQueryAttributeFilled";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNInformation>(Factory, "KDNMessageUtil.NoQueryAttributeFilled_1179");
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

CATError* KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning(const CATListValCATUnicodeString& iProducts) {
  const char* const Factory = "KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoUpdateOfReadOnlyFiles_1069",
                                  {JoinedList(iProducts, ListLimit)});
}

CATError* KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning(const CATListValCATUnicodeString& iTexts) {
  const char* const Factory = "KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoUpdateOnlyReadOnlyFiles_1069",
                                  {JoinedList(iTexts, ListLimit)});
}

CATError* KDNMessageUtil::NoWindowForCatalog() {
  const char* const Factory = "KDNMessageUtil::NoWindowForCatalog";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.NoWindowForCatalog_1251");
}

CATError* KDNMessageUtil::NodeInBomChangedNoUpdateError(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204",
                                {ProductText(spIProduct)});
}

CATError* KDNMessageUtil::NodeInBomChangedNoUpdateError(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedNoUpdateError";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    KDN_CHECK_VAR_THROW(spIPdmObjNode);
    // Whatever text the node gives, also after a failed read.
    CATUnicodeString usDescription;
    spIPdmObjNode->GetNodeDescriptionString(&usDescription);
    return NewMessage<KDNError>("KDNMessageUtil.NodeInBomChangedNoUpdateError_1204", {usDescription});
  });
}

CATError* KDNMessageUtil::NodeInBomChangedStructureError(const CATIProduct_var& spIProduct) {
  const char* const Factory = "KDNMessageUtil::NodeInBomChangedStructureError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.NodeInBomChangedStructureError_1254",
                                {ProductText(spIProduct)});
}

CATError* KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted(const CATUnicodeString& usNodeTypes, KDNMessageType iType) {
  const char* const Factory = "KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted";
  KDN_DEBUG_SCOPE(Factory);
  return Guarded(Factory, [&]() -> CATError* {
    return WithParameters(CreateErrorWithType("NodesOfTheseTypesCannotBeDeleted_1238", iType), {usNodeTypes});
  });
}
