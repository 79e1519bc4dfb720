// The schema record's setting queries: numbers with their fallbacks, colours,
// checked file-type tables, the exchange-folder check and the name/value
// tables (options, messages, methods, settings).

#include "CATDirectory.h"
#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATPathUtil.h"
#include "CATViewer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The number in the text ("%d"), or the fallback when the text is empty or
// its number is not above 0.
int NumberOrFallback(const CATUnicodeString& usText, int iFallback) {
  if (usText.GetLengthInChar() == 0) return iFallback;
  int iValue = 0;
  usText.ConvertToNum(&iValue, "%d");
  return iValue > 0 ? iValue : iFallback;
}

const char* BooleanText(unsigned char bValue) { return bValue ? "TRUE" : "FALSE"; }

}  // namespace

// ---- plain copies -------------------------------------------------------------------

HRESULT KDNSchema::GetDeExpandModeInfo(unsigned char* pbLegacyMode, unsigned char* pbOnlyChildNodes) {
  KDN_DEBUG_SCOPE("KDNSchema::GetDeExpandModeInfo");
  if (pbLegacyMode) *pbLegacyMode = m_bDeExpandLegacyMode;
  if (pbOnlyChildNodes) *pbOnlyChildNodes = m_bDeExpandOnlyChildNodes;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetMultiLevelExpandInfo(int* pParallelRequests, int* pNbNodesPerResponse) {
  KDN_DEBUG_SCOPE("KDNSchema::GetMultiLevelExpandInfo");
  KDN_CHECK_ASSERT(pParallelRequests != NULL);
  KDN_CHECK_ASSERT(pNbNodesPerResponse != NULL);
  *pParallelRequests = m_MultiLevelExpandParallelRequests;
  *pNbNodesPerResponse = m_MultiLevelExpandNbNodesPerResponse;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetFilesForPartsInfo(int* pParallelRequests, int* pMinNbNodesPerRequest) {
  KDN_DEBUG_SCOPE("KDNSchema::GetFilesForPartsInfo");
  KDN_CHECK_ASSERT(pParallelRequests != NULL);
  KDN_CHECK_ASSERT(pMinNbNodesPerRequest != NULL);
  *pParallelRequests = m_FilesForPartsParallelRequests;
  *pMinNbNodesPerRequest = m_FilesForPartsMinNbNodesPerRequest;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetRetryUpdateValues(int* pMaxAutoRetries, unsigned int* pWaitMilliSeconds) {
  KDN_DEBUG_SCOPE("KDNSchema::GetRetryUpdateValues");
  KDN_CHECK_ASSERT(pMaxAutoRetries != NULL);
  KDN_CHECK_ASSERT(pWaitMilliSeconds != NULL);
  *pMaxAutoRetries = m_MaxAutoRetries;
  *pWaitMilliSeconds = m_WaitMilliSeconds;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetSetSyncInfoDialogData(int* pSetSyncInfoDialogDlgNbOfAttrs,
                                            unsigned char* pbSetSyncInfoDialogAdditionalValuesPossible) {
  KDN_DEBUG_SCOPE("KDNSchema::GetSetSyncInfoDialogData");
  KDN_CHECK_ASSERT(pSetSyncInfoDialogDlgNbOfAttrs != NULL);
  KDN_CHECK_ASSERT(pbSetSyncInfoDialogAdditionalValuesPossible != NULL);
  *pSetSyncInfoDialogDlgNbOfAttrs = m_SetSyncInfoDialogDlgNbOfAttrs;
  *pbSetSyncInfoDialogAdditionalValuesPossible = m_bSetSyncInfoDialogAdditionalValuesPossible;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetUseStructureDialog(unsigned char* pbUseStructureDialog) {
  KDN_DEBUG_SCOPE("KDNSchema::GetUseStructureDialog");
  KDN_CHECK_ASSERT(pbUseStructureDialog != NULL);
  *pbUseStructureDialog = m_bDuplicateStructureUseStructureDialog;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetStructureDialogDisableSettings(unsigned char* pbStructureDialogDisableSettings) {
  KDN_DEBUG_SCOPE("KDNSchema::GetStructureDialogDisableSettings");
  KDN_CHECK_ASSERT(pbStructureDialogDisableSettings != NULL);
  *pbStructureDialogDisableSettings = m_bDuplicateStructureDisableSettings;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetTemplateFileInformation(CATUnicodeString* pusLoadFrom, CATUnicodeString* pusCatPrt,
                                              CATUnicodeString* pusCatPrd, CATUnicodeString* pusCatDrw,
                                              CATUnicodeString* pusCatPrdTemplPartNumber) {
  KDN_DEBUG_SCOPE("KDNSchema::GetTemplateFileInformation");
  if (pusLoadFrom) *pusLoadFrom = m_usTemplateFilesLoadFrom;
  if (pusCatPrt) *pusCatPrt = m_usTemplateFilesCatPrt;
  if (pusCatPrd) *pusCatPrd = m_usTemplateFilesCatPrd;
  if (pusCatDrw) *pusCatDrw = m_usTemplateFilesCatDrw;
  if (pusCatPrdTemplPartNumber) *pusCatPrdTemplPartNumber = m_usTemplateFilesCatPrdTemplPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetUpdateUdpInformation(CATListValCATUnicodeString* pUdpCatiaInfos,
                                           CATListValCATUnicodeString* pUdpDisplayNames,
                                           CATRawCollint* pUdpAttributesUsedAsFloat) {
  KDN_DEBUG_SCOPE("KDNSchema::GetUpdateUdpInformation");
  KDN_CHECK_ASSERT(pUdpCatiaInfos != NULL);
  KDN_CHECK_ASSERT(pUdpDisplayNames != NULL);
  KDN_CHECK_ASSERT(pUdpAttributesUsedAsFloat != NULL);
  *pUdpCatiaInfos = m_UdpCatiaInfos;
  *pUdpDisplayNames = m_UdpDisplayNames;
  *pUdpAttributesUsedAsFloat = m_UdpAttributesUsedAsFloat;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetPartClassInformation(CATListValCATUnicodeString* pPartClassNames,
                                           CATListValCATUnicodeString* pPartClassCanHaveSubParts,
                                           CATUnicodeString* pusBaseClassName) {
  KDN_DEBUG_SCOPE("KDNSchema::GetPartClassInformation");
  KDN_CHECK_ASSERT(pPartClassNames != NULL);
  KDN_CHECK_ASSERT(pPartClassCanHaveSubParts != NULL);
  *pPartClassNames = m_PartClassNames;
  *pPartClassCanHaveSubParts = m_PartClassCanHaveSubParts;
  if (pusBaseClassName) *pusBaseClassName = m_usPartClassesBaseClassName;
  KDN_RETURN_OK;
}

// ---- numbers with fallbacks ------------------------------------------------------------

HRESULT KDNSchema::GetQueryDialogDimensions(int* piAttributeFrameHeight, int* piAttributeFrameWidth,
                                            int* piResultListHeight, int* piResultListWidth) {
  KDN_DEBUG_SCOPE("KDNSchema::GetQueryDialogDimensions");
  KDN_CHECK_ASSERT(piAttributeFrameHeight != NULL);
  KDN_CHECK_ASSERT(piAttributeFrameWidth != NULL);
  KDN_CHECK_ASSERT(piResultListHeight != NULL);
  KDN_CHECK_ASSERT(piResultListWidth != NULL);
  *piAttributeFrameHeight = NumberOrFallback(m_usQueryDialogAttributeFrameHeight, 385);
  *piAttributeFrameWidth = NumberOrFallback(m_usQueryDialogAttributeFrameWidth, 320);
  *piResultListHeight = NumberOrFallback(m_usQueryDialogResultListHeight, 25);
  *piResultListWidth = NumberOrFallback(m_usQueryDialogResultListWidth, 60);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetBomPosFor2DProdDialogInfo(int* piTableWidth, int* piTableLineCount, int* piFirstColumnWidth,
                                                int* piSecondColumnWidth) {
  KDN_DEBUG_SCOPE("KDNSchema::GetBomPosFor2DProdDialogInfo");
  const int iTableWidth = NumberOrFallback(m_usBomPosFor2DProdDialogTableWidth, 60);
  const int iTableLineCount = NumberOrFallback(m_usBomPosFor2DProdDialogTableLineCount, 25);
  const int iFirstColumnWidth = NumberOrFallback(m_usBomPosFor2DProdDialogFirstColumnWidth, 30);
  const int iSecondColumnWidth = NumberOrFallback(m_usBomPosFor2DProdDialogSecondColumnWidth, 30);
  if (piTableWidth) *piTableWidth = iTableWidth;
  if (piTableLineCount) *piTableLineCount = iTableLineCount;
  if (piFirstColumnWidth) *piFirstColumnWidth = iFirstColumnWidth;
  if (piSecondColumnWidth) *piSecondColumnWidth = iSecondColumnWidth;
  KDN_TRACE_LINE("KDNSchema::GetBomPosFor2DProdDialogInfo -> ", "table width:'", m_usBomPosFor2DProdDialogTableWidth,
                 "'/", iTableWidth, ", table line count:'", m_usBomPosFor2DProdDialogTableLineCount, "'/",
                 iTableLineCount, ", first column width:'", m_usBomPosFor2DProdDialogFirstColumnWidth, "'/",
                 iFirstColumnWidth, ", second column width:'", m_usBomPosFor2DProdDialogSecondColumnWidth, "'/",
                 iSecondColumnWidth);
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetDuplicateStructureDialogInfo(unsigned char* pbOnlySelectRootNode, int* piHeight, int* piWidth,
                                                   int* piMaxAttrLength, unsigned char* pbIncludeParts,
                                                   unsigned char* pbIncludeDrawings,
                                                   CATUnicodeString* pusServerMethod) {
  KDN_DEBUG_SCOPE("KDNSchema::GetDuplicateStructureDialogInfo");
  const int iHeight = NumberOrFallback(m_usDuplicateStructureDialogHeight, 500);
  const int iWidth = NumberOrFallback(m_usDuplicateStructureDialogWidth, 500);
  const int iMaxAttrLength = NumberOrFallback(m_usDuplicateStructureDialogMaxAttrLength, 50);
  if (pbOnlySelectRootNode) *pbOnlySelectRootNode = m_bDuplicateStructureDialogOnlySelectRootNode;
  if (piHeight) *piHeight = iHeight;
  if (piWidth) *piWidth = iWidth;
  if (piMaxAttrLength) *piMaxAttrLength = iMaxAttrLength;
  if (pbIncludeParts) *pbIncludeParts = m_bDuplicateStructureDialogIncludeParts;
  if (pbIncludeDrawings) *pbIncludeDrawings = m_bDuplicateStructureDialogIncludeDrawings;
  if (pusServerMethod) *pusServerMethod = m_usDuplicateStructureDialogServerMethod;
  KDN_TRACE_LINE("KDNSchema::GetDuplicateStructureDialogInfo -> ", ", only select root node:",
                 BooleanText(m_bDuplicateStructureDialogOnlySelectRootNode), "heigth:'",
                 m_usDuplicateStructureDialogHeight, "'/", iHeight, ", width:'", m_usDuplicateStructureDialogWidth,
                 "'/", iWidth, ", max attribute length:'", m_usDuplicateStructureDialogMaxAttrLength, "'/",
                 iMaxAttrLength, ", include parts:", BooleanText(m_bDuplicateStructureDialogIncludeParts),
                 ", include drawings:", BooleanText(m_bDuplicateStructureDialogIncludeDrawings), ", server method:'",
                 m_usDuplicateStructureDialogServerMethod, "'");
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetDuplicateStructureRequestSize(int* piDuplicateStructureRequestSize) {
  KDN_DEBUG_SCOPE("KDNSchema::GetDuplicateStructureRequestSize");
  KDN_CHECK_ASSERT(piDuplicateStructureRequestSize != NULL);
  *piDuplicateStructureRequestSize = NumberOrFallback(m_usDuplicateStructureRequestSize, 10000);
  KDN_RETURN_OK;
}

// ---- single queries -----------------------------------------------------------------------

HRESULT KDNSchema::GetMaxExpansionLevel(int* pMaxExpansionLevel) {
  KDN_DEBUG_SCOPE("KDNSchema::GetMaxExpansionLevel");
  KDN_CHECK_ASSERT(pMaxExpansionLevel != NULL);
  *pMaxExpansionLevel = -1;
  int iValue = 0;
  if (m_usMaxExpansionLevel.ConvertToNum(&iValue, "%d") == 1) *pMaxExpansionLevel = iValue;
  KDN_RETURN_OK;
}

int KDNSchema::GetMaxDescAttrLength() {
  KDN_DEBUG_SCOPE("KDNSchema::GetMaxDescAttrLength");
  if (m_MaxDescAttrLength == -1) {
    int iValue = 0;
    m_MaxDescAttrLength = m_usMaximumDescriptionAttributeLength.ConvertToNum(&iValue, "%d") == 1 ? iValue : 0;
  }
  return m_MaxDescAttrLength;
}

CATUnicodeString KDNSchema::ExpandStructureForRevise() {
  KDN_DEBUG_SCOPE("KDNSchema::ExpandStructureForRevise");
  if (m_usExpandStructureForRevise != "NoExpand" && m_usExpandStructureForRevise != "SingleLevel" &&
      m_usExpandStructureForRevise != "MultipleLevels") {
    KDN_TRACE_LINE("KDNSchema::ExpandIfNeeded -> value '", m_usExpandStructureForRevise,
                   "' is not valid, changing to 'MultipleLevels'");
    m_usExpandStructureForRevise = "MultipleLevels";
  }
  return m_usExpandStructureForRevise;
}

KDNMethodAction KDNSchema::GetActionForMethod(const CATUnicodeString& usMethodName) {
  KDN_DEBUG_SCOPE("KDNSchema::GetActionForMethod");
  if (usMethodName.GetLengthInChar() == 0 || !m_pMethodsHt) return KDNMethodExecuteNormally;
  CATUnicodeString usAction;
  if (FAILED(KDNHtUtil::GetValue(*m_pMethodsHt, usMethodName, &usAction, 0))) return KDNMethodExecuteNormally;
  if (usAction == "execute_with_additional_logs") return KDNMethodExecuteWithAdditionalLogs;
  if (usAction == "do_not_execute") return KDNMethodDoNotExecute;
  return KDNMethodExecuteNormally;
}

unsigned char KDNSchema::GetShowOptionInfo(const CATUnicodeString& usOptionName) {
  KDN_DEBUG_SCOPE("KDNSchema::GetShowOptionInfo");
  if (usOptionName.GetLengthInChar() == 0 || !m_pOptionsHt) return 1;
  CATUnicodeString usShow;
  if (FAILED(KDNHtUtil::GetValue(*m_pOptionsHt, usOptionName, &usShow, 0))) return 1;
  return usShow == "false" ? 0 : 1;
}

HRESULT KDNSchema::GetMessageType(const CATUnicodeString& usMsgName, CATUnicodeString* pusMsgType) {
  KDN_DEBUG_SCOPE("KDNSchema::GetMessageType");
  KDN_CHECK_ASSERT(usMsgName != "");
  KDN_CHECK_ASSERT(pusMsgType != NULL);
  CATUnicodeString usType;
  if (m_pMessagesHt && SUCCEEDED(KDNHtUtil::GetValue(*m_pMessagesHt, usMsgName, &usType, 0))) {
    *pusMsgType = usType;
    KDN_TRACE_LINE("KDNSchema::GetMessageType -> found '", usMsgName, "' -> '", usType, "'");
    KDN_RETURN_OK;
  }
  // An unknown message keeps the caller's type: a failure without an error.
  KDN_TRACE_LINE("KDNSchema::GetMessageType -> did not find '", usMsgName, "' -> ''");
  KDN_RETURN_FAIL;
}

HRESULT KDNSchema::FindSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                                    const unsigned char& bTraceMissingSetting) const {
  if (usSettingName.GetLengthInChar() == 0 || !pusSettingValue || !m_pSettingsHt) KDN_RETURN_FAIL;
  if (SUCCEEDED(KDNHtUtil::GetValue(*m_pSettingsHt, usSettingName, pusSettingValue, 0))) KDN_RETURN_OK;
  if (bTraceMissingSetting && KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE_LINE("KDNSchema::GetSettingValue -> no setting '", usSettingName, "'");
    KDNTraceUtil::PrintHashTable(*m_pSettingsHt, 1, 1, "", 0);
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNSchema::GetSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                                   const unsigned char& bTraceError, const unsigned char& bTraceMissingSetting) {
  KDN_DEBUG_SCOPE("KDNSchema::GetSettingValue");
  KDN_CHECK_ASSERT(usSettingName != "");
  KDN_CHECK_ASSERT(pusSettingValue != NULL);
  HRESULT hr = FindSettingValue(usSettingName, pusSettingValue, bTraceMissingSetting);
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  if (bTraceError) return KDNErrorUtil::HResultFailedReturn(hr, "KDNHtUtil::GetValue", __FILE__, __LINE__);
  KDN_RETURN_ERROR(KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNHtUtil::GetValue", __FILE__,
                                                  __LINE__));
}

HRESULT KDNSchema::GetKdnWindowColor(float* pRed, float* pGreen, float* pBlue) {
  KDN_DEBUG_SCOPE("KDNSchema::GetKdnWindowColor");
  KDN_CHECK_ASSERT(pRed != NULL);
  KDN_CHECK_ASSERT(pGreen != NULL);
  KDN_CHECK_ASSERT(pBlue != NULL);
  KDN_TRACE_LINE("KDNSchema::GetKdnWindowColor -> values from schema file:'", m_usKdnWindowColorRed, "' / '",
                 m_usKdnWindowColorGreen, "' / '", m_usKdnWindowColorBlue, "'");
  if (m_usKdnWindowColorRed.GetLengthInChar() == 0 || m_usKdnWindowColorGreen.GetLengthInChar() == 0 ||
      m_usKdnWindowColorBlue.GetLengthInChar() == 0) {
    // The background of the viewer of the current window; without a frame
    // layout, a current window or its viewer the outputs keep their values.
    const CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    const CATFrmWindow* pFrmWindow = pFrmLayout != NULL ? pFrmLayout->GetCurrentWindow() : NULL;
    const CATViewer* pViewer = pFrmWindow != NULL ? pFrmWindow->GetViewer() : NULL;
    if (pViewer != NULL) pViewer->GetBackgroundColor(pRed, pGreen, pBlue);
  } else {
    int iRed = 0, iGreen = 0, iBlue = 0;
    m_usKdnWindowColorRed.ConvertToNum(&iRed, "%i");
    m_usKdnWindowColorGreen.ConvertToNum(&iGreen, "%i");
    m_usKdnWindowColorBlue.ConvertToNum(&iBlue, "%i");
    *pRed = static_cast<float>(iRed) / 255.0f;
    *pGreen = static_cast<float>(iGreen) / 255.0f;
    *pBlue = static_cast<float>(iBlue) / 255.0f;
  }
  KDN_TRACE_LINE("KDNSchema::GetKdnWindowColor -> float values:'", *pRed, "' / '", *pGreen, "' / '", *pBlue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetCompareStructureWindowInformation(float* pRed, float* pGreen, float* pBlue,
                                                        unsigned char* pbShowSameChildNodes,
                                                        unsigned int* pAdditionalNodesColor,
                                                        unsigned int* pMissingNodesColor,
                                                        unsigned int* pSameNodesDifferentVersionColor,
                                                        unsigned int* pSameNodesColor) {
  KDN_DEBUG_SCOPE("KDNSchema::GetCompareStructureWindowInformation");
  int iRed = 200, iGreen = 200, iBlue = 150;
  if (m_usCompareStructureWindowRed.GetLengthInChar() > 0) m_usCompareStructureWindowRed.ConvertToNum(&iRed, "%i");
  if (m_usCompareStructureWindowGreen.GetLengthInChar() > 0)
    m_usCompareStructureWindowGreen.ConvertToNum(&iGreen, "%i");
  if (m_usCompareStructureWindowBlue.GetLengthInChar() > 0) m_usCompareStructureWindowBlue.ConvertToNum(&iBlue, "%i");
  if (pRed) *pRed = static_cast<float>(iRed) / 255.0f;
  if (pGreen) *pGreen = static_cast<float>(iGreen) / 255.0f;
  if (pBlue) *pBlue = static_cast<float>(iBlue) / 255.0f;
  if (pbShowSameChildNodes)
    *pbShowSameChildNodes = m_usCompareStructureWindowShowSameChildNodes.GetLengthInChar() > 0 &&
                                    m_usCompareStructureWindowShowSameChildNodes.Compare("true") > 0
                                ? 1
                                : 0;

  struct NodeColor {
    const CATUnicodeString& usName;
    unsigned int Fallback;
    unsigned int* pOutput;
  };
  const NodeColor NodeColors[] = {{m_usNodeColorAdditionalNodes, 246, pAdditionalNodesColor},
                                  {m_usNodeColorMissingNodes, 247, pMissingNodesColor},
                                  {m_usNodeColorSameNodesDifferentVersion, 243, pSameNodesDifferentVersionColor},
                                  {m_usNodeColorSameNodes, 254, pSameNodesColor}};
  // Only the colours asked for are converted: an unknown name elsewhere is
  // no concern of this caller. Each output asked for holds its default
  // before its name is converted, so that an unknown name leaves the default
  // there (and the colours after it unwritten).
  for (const NodeColor& Color : NodeColors) {
    if (!Color.pOutput) continue;
    *Color.pOutput = Color.Fallback;
    if (Color.usName.GetLengthInChar() > 0) {
      HRESULT hr = KDNSchemaUtil::StringToColor(Color.usName, Color.pOutput);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::StringToColor");
    }
  }
  KDN_RETURN_OK;
}

// ---- file types, standard parts ---------------------------------------------------------

HRESULT KDNSchema::GetCatiaFileTypeInformation(CATListValCATUnicodeString* pCatiaFileTypeDefs,
                                               CATListValCATUnicodeString* pCatiaFileTypeCorrespondingPartDefs) {
  KDN_DEBUG_SCOPE("KDNSchema::GetCatiaFileTypeInformation");
  KDN_CHECK_ASSERT(pCatiaFileTypeDefs != NULL);
  KDN_CHECK_ASSERT(pCatiaFileTypeCorrespondingPartDefs != NULL);
  pCatiaFileTypeDefs->RemoveAll();
  pCatiaFileTypeCorrespondingPartDefs->RemoveAll();
  KDN_TRACE_LINE("KDNSchema::GetFileClassInformation -> ", "m_CatiaFileTypeDefs.Size():", m_CatiaFileTypeDefs.Size(),
                 ", m_CatiaFileTypeCorrespondingPartDefs.Size():", m_CatiaFileTypeCorrespondingPartDefs.Size());
  KDN_CHECK_ASSERT(m_CatiaFileTypeDefs.Size() == m_CatiaFileTypeCorrespondingPartDefs.Size());

  const CATUnicodeString usNO_PART("NoPart");
  const CATUnicodeString usCREATE_CORRESPONDING_PART("CreateCorrespondingPart");
  const CATUnicodeString usQUERY_FOR_CORRESPONDING_PART("QueryForCorrespondingPart");
  unsigned char bOtherThanDrawing = 0;
  for (int i = 1; i <= m_CatiaFileTypeDefs.Size(); i++) {
    const CATUnicodeString& usFileClassNameDef = m_CatiaFileTypeDefs[i];
    KDN_TRACE_LINE("KDNSchema::GetFileClassInformation -> ", i, " -> usFileClassNameDef:'", usFileClassNameDef, "'");
    const bool bGenericShape = usFileClassNameDef != "" &&
                               (usFileClassNameDef == usGENERICSHAPE_1 || usFileClassNameDef == usGENERICSHAPE_2 ||
                                usFileClassNameDef == usGENERICSHAPE_3 || usFileClassNameDef == usGENERICSHAPE_4 ||
                                usFileClassNameDef == usGENERICSHAPE_5);
    KDN_CHECK_ASSERT((usFileClassNameDef == usCATPART) || (usFileClassNameDef == usCATPRODUCT) ||
                     (usFileClassNameDef == usCATDRAWING) || (usFileClassNameDef == "model") ||
                     (usFileClassNameDef == usCGR) || (usFileClassNameDef == usCATALOG) ||
                     (usFileClassNameDef == usCATPROCESS) || (usFileClassNameDef == usCATSHAPE) || bGenericShape);
    const CATUnicodeString& usFileClassCorrespondingPartDef = m_CatiaFileTypeCorrespondingPartDefs[i];
    KDN_TRACE_LINE("KDNSchema::GetFileClassInformation -> ", i, " -> usFileClassCorrespondingPartDef:'",
                   usFileClassCorrespondingPartDef, "'");
    KDN_CHECK_ASSERT((usFileClassCorrespondingPartDef == usNO_PART) ||
                     (usFileClassCorrespondingPartDef == usCREATE_CORRESPONDING_PART) ||
                     (usFileClassCorrespondingPartDef == usQUERY_FOR_CORRESPONDING_PART));
    if (usFileClassNameDef != usCATDRAWING) bOtherThanDrawing = 1;
  }

  if (KDNPdmSessionUtil::UseBomPartStructure() && bOtherThanDrawing) {
    KDN_TRACE_LINE("KDNSchema::GetFileClassInformation -> ",
                   "in BOM part structure mode only the 'CATDrawing' definition is allowed here.");
    KDN_RETURN_OK;
  }
  *pCatiaFileTypeDefs = m_CatiaFileTypeDefs;
  *pCatiaFileTypeCorrespondingPartDefs = m_CatiaFileTypeCorrespondingPartDefs;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::GetStandardPartFileInfo(unsigned char* pbDownload, CATUnicodeString* pusLocalDir) {
  KDN_DEBUG_SCOPE("KDNSchema::GetStandardPartFileInfo");
  KDN_CHECK_ASSERT(pbDownload != NULL);
  *pbDownload = m_usStandardPartFileDownload == "false" ? 0 : 1;
  if (!pusLocalDir || *pbDownload) KDN_RETURN_OK;
  if (m_usLocalStandardPartFileDir.GetLengthInChar() == 0)
    KDN_RETURN_ERROR(KDNMessageUtil::NoStandardPartDirectorySetError());
  *pusLocalDir = m_usLocalStandardPartFileDir;
  KDN_RETURN_OK;
}

// ---- exchange folder ---------------------------------------------------------------------

CATUnicodeString& KDNSchema::GetExMapPath() {
  KDN_DEBUG_SCOPE("KDNSchema::GetExMapPath");
  if (m_bExMapPathValid) return m_usExMapPath;

  CATError* pWarning = NULL;
  CATDirectory Directory;
  if (m_usExMapPath.GetLengthInChar() == 0 ||
      CATOpenDirectory(m_usExMapPath.ConvertToChar(), &Directory) != CATLibSuccess) {
    KDN_ERROR_TRACE_LINE("Error: Exchange Map directory \"", m_usExMapPath, "\" does not exist.");
    pWarning = KDNMessageUtil::ExMapDirDoesNotExistWarning(m_usExMapPath);
  } else if (m_usExMapPath[m_usExMapPath.GetLengthInChar() - 1] == CATPathSeparator) {
    KDN_ERROR_TRACE_LINE("Error: Exchange Map directory \"", m_usExMapPath, "\" ends with separator.");
    pWarning = KDNMessageUtil::ExMapDirPathEndsWithSeparator(m_usExMapPath);
  }
  if (pWarning) {
    KDN_TRACE_LINE("KDNSchema::GetExMapPath -> '", pWarning->GetNLSMessage(), "' !");
    CATThrow(pWarning);
  }
  m_bExMapPathValid = 1;
  return m_usExMapPath;
}

HRESULT KDNSchema::SetExMapPath(const CATUnicodeString& usExMapPath) {
  KDN_DEBUG_SCOPE("KDNSchema::SetExMapPath");
  m_usExMapPath = usExMapPath;
  KDN_RETURN_OK;
}

HRESULT KDNSchema::SetExMapPathValid(const unsigned char& bValid) {
  KDN_DEBUG_SCOPE("KDNSchema::SetExMapPathValid");
  m_bExMapPathValid = bValid;
  KDN_RETURN_OK;
}
