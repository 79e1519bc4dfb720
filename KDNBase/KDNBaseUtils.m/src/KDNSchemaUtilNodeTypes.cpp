// PDM node types of CATIA product nodes (part classes of the schema and
// CATIA document types) with their display strings, command header
// identifiers and icons; display names of PDM classes and nodes.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGenericShapeTypes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"

namespace {

const char* const kSubMenuCatalog = "KDNSubMenu";
const char* const kBomTypeKey = "KDNPsnSnu.BomType";
const char* const kNonBomTypeKey = "KDNPsnSnu.NonBomType";

// Whether the node type is a CATIA document type rather than a PDM class.
bool IsDocumentNodeType(const CATUnicodeString& usType) {
  return usType == usCATPRODUCT || usType == usCATPART || usType == usCGR || usType == usV4MODEL ||
         usType == usRVQARCHIVE || KDNIsGenericShapeType(usType);
}

// The document types of non-BOM PDM node types, in menu order.
void AppendNonBomDocumentTypes(CATListValCATUnicodeString* pTypes) {
  pTypes->Append(usCATPART);
  pTypes->Append(usCGR);
  pTypes->Append(usV4MODEL);
  pTypes->Append(usRVQARCHIVE);
  const CATUnicodeString* const GenericShapes[5] = {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3,
                                                    &usGENERICSHAPE_4, &usGENERICSHAPE_5};
  for (const CATUnicodeString* pusGenericShape : GenericShapes)
    if (pusGenericShape->GetLengthInChar() > 0) pTypes->Append(*pusGenericShape);
}

}  // namespace

HRESULT KDNSchemaUtil::GetPdmNodeTypeClasses(const unsigned char& bActive,
                                             CATListValCATUnicodeString* pInternalClassNames,
                                             CATListValCATUnicodeString* pCorrespondingDisplayClassNames,
                                             CATListValCATUnicodeString* pCorrespondingCommandHeaderIdStrings,
                                             CATListValCATUnicodeString* pCorrespondingIconStrings,
                                             unsigned char bAllTypes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmNodeTypeClasses");
  KDN_CHECK_ASSERT(pInternalClassNames != NULL);
  KDN_CHECK_ASSERT(pCorrespondingDisplayClassNames != NULL);
  KDN_CHECK_ASSERT(pCorrespondingCommandHeaderIdStrings != NULL);
  KDN_CHECK_ASSERT(pCorrespondingIconStrings != NULL);
  pInternalClassNames->RemoveAll();
  pCorrespondingDisplayClassNames->RemoveAll();
  pCorrespondingCommandHeaderIdStrings->RemoveAll();
  pCorrespondingIconStrings->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  if (bBomMode || bAllTypes) {
    CATListValCATUnicodeString PartClassNames;
    hr = GetPartClassNames(&PartClassNames, NULL, NULL);
    KDN_CHECK_HR(hr, "GetPartClassNames");
    for (int i = 1; i <= PartClassNames.Size(); i++) pInternalClassNames->Append(PartClassNames[i]);
    if (KDNPdmSessionUtil::NonBomFilesAllowed()) AppendNonBomDocumentTypes(pInternalClassNames);
  }
  if (!bBomMode || bAllTypes) {
    pInternalClassNames->Append(usCATPRODUCT);
    AppendNonBomDocumentTypes(pInternalClassNames);
  }

  for (int i = 1; i <= pInternalClassNames->Size(); i++) {
    const CATUnicodeString usType = (*pInternalClassNames)[i];
    CATUnicodeString usNlsString;
    hr = GetPdmNodeTypeNlsString(bActive, usType, &usNlsString, TRUE);
    KDN_CHECK_HR(hr, "GetPdmNodeTypeNlsString");
    pCorrespondingDisplayClassNames->Append(usNlsString);
    CATUnicodeString usCommandHeaderId;
    hr = GetPdmNodeTypeCommandHeaderIdString(bActive, usType, &usCommandHeaderId);
    KDN_CHECK_HR(hr, "GetPdmNodeTypeCommandHeaderIdString");
    pCorrespondingCommandHeaderIdStrings->Append(usCommandHeaderId);
    CATUnicodeString usIcon;
    hr = GetPdmNodeTypeIconString(usType, &usIcon);
    KDN_CHECK_HR(hr, "GetPdmNodeTypeIconString");
    pCorrespondingIconStrings->Append(usIcon);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString(const unsigned char& bActive,
                                                           const CATUnicodeString& usInternalClassName,
                                                           CATUnicodeString* pusCorrespondingCommandHeaderIdString) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmNodeTypeCommandHeaderIdString");
  KDN_CHECK_ASSERT(pusCorrespondingCommandHeaderIdString != NULL);
  CATUnicodeString usSystem;
  HRESULT hr = GetSystem(&usSystem);
  KDN_CHECK_HR(hr, "GetSystem");
  CATUnicodeString usCustomization;
  hr = GetCustomization(&usCustomization);
  KDN_CHECK_HR(hr, "GetCustomization");
  CATUnicodeString usId = "KDNPdmNodeType_";
  usId.Append(usSystem);
  usId.Append("_");
  usId.Append(usCustomization);
  usId.Append("_");
  usId.Append(usInternalClassName);
  usId.Append(bActive ? "_Active" : "_NotActive");
  *pusCorrespondingCommandHeaderIdString = usId;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmNodeTypeIconString(const CATUnicodeString& usInternalClassName,
                                                CATUnicodeString* pusCorrespondingIconString) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmNodeTypeIconString");
  KDN_CHECK_ASSERT(usInternalClassName != "");
  KDN_CHECK_ASSERT(pusCorrespondingIconString != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATUnicodeString usIcon;
  if (IsDocumentNodeType(usInternalClassName)) {
    usIcon = usInternalClassName;
  } else {
    KDNSchemaNode* pSchemaNode = NULL;
    hr = pSchema->GetNodePtr(usInternalClassName, &pSchemaNode);
    KDN_CHECK_HR(hr, "pSchema->GetNodePtr");
    KDN_CHECK_ASSERT(pSchemaNode != NULL);
    usIcon = pSchemaNode->GetIcon();
  }
  KDN_CHECK_ASSERT(usIcon != "");
  *pusCorrespondingIconString = usIcon;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmNodeTypeNlsString(const unsigned char& bActive,
                                               const CATUnicodeString& usInternalClassName,
                                               CATUnicodeString* pusCorrespondingNlsString,
                                               unsigned char bWithTypeText) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmNodeTypeNlsString");
  KDN_CHECK_ASSERT(pusCorrespondingNlsString != NULL);
  KDN_CHECK_ASSERT(usInternalClassName != "");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  CATUnicodeString usDisplayKey;
  if (IsDocumentNodeType(usInternalClassName)) {
    usDisplayKey = "NLS_";
    usDisplayKey.Append(usInternalClassName);
  } else {
    KDNSchemaNode* pSchemaNode = NULL;
    hr = pSchema->GetNodePtr(usInternalClassName, &pSchemaNode);
    KDN_CHECK_HR(hr, "pSchema->GetNodePtr");
    KDN_CHECK_ASSERT(pSchemaNode != NULL);
    usDisplayKey = pSchemaNode->GetDisplayName();
  }
  KDN_CHECK_ASSERT(usDisplayKey != "");
  CATUnicodeString usNlsString = GetCurrentSchemaNlsString(usDisplayKey, FALSE);

  if (bWithTypeText) {
    CATListValCATUnicodeString PartClassNames;
    hr = GetPartClassNames(&PartClassNames, NULL, NULL);
    KDN_CHECK_HR(hr, "GetPartClassNames");
    const char* pcTypeKey = PartClassNames.Locate(usInternalClassName) > 0 ? kBomTypeKey : kNonBomTypeKey;
    usNlsString.Append(" (");
    usNlsString.Append(CATMsgCatalog::BuildMessage(kSubMenuCatalog, pcTypeKey));
    usNlsString.Append(")");
    if (bActive) usNlsString.Append(" *");
  }
  *pusCorrespondingNlsString = usNlsString;
  KDN_RETURN_OK;
}

// ---- display names of classes and nodes ----------------------------------------------------------

HRESULT KDNSchemaUtil::GetNlsClassName(const KDNSchemaNode* pSchemaNode, CATUnicodeString* pusNlsClassName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNlsClassName");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  KDN_CHECK_ASSERT(pusNlsClassName != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusNlsClassName = GetCurrentSchemaNlsString(pSchemaNode->GetDisplayName(), FALSE);
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNlsClassName(const CATUnicodeString& usClassName, CATUnicodeString* pusNlsClassName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNlsClassName");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSchemaNode* pSchemaNode = NULL;
  hr = pSchema->GetNodePtr(usClassName, &pSchemaNode);
  if (FAILED(hr) || !pSchemaNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSchemaUtil::GetNlsClassName (", pSchema->GetSystem(), ")/(", pSchema->GetCustomization(), ")/(",
                   usClassName, ") -> pSchema->GetNodePtr !");
    KDN_RETURN_FAIL;
  }
  return GetNlsClassName(static_cast<const KDNSchemaNode*>(pSchemaNode), pusNlsClassName);
}

HRESULT KDNSchemaUtil::GetNlsClassName(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusNlsClassName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNlsClassName");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusNlsClassName != NULL);
  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "spIPdmNode->GetSchemaNodePtr");
  hr = GetNlsClassName(static_cast<const KDNSchemaNode*>(pSchemaNode), pusNlsClassName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetNlsClassName");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetNlsClassName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusNlsClassName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetNlsClassName");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pusNlsClassName != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  hr = GetNlsClassName(spIPdmNode, pusNlsClassName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetNlsClassName");
  KDN_RETURN_OK;
}
