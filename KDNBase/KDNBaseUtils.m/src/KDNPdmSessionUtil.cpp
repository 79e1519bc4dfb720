// The PDM session: session node, attribute store and the session state.

#include "KDNPdmSessionUtil.h"

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

// ---- state ----------------------------------------------------------------

KDNINodeAttributes_var* KDNPdmSessionUtil::s_pspINodeAttributesOnPdmSessionInfoNode = NULL;
CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::s_PdmSessionAttributesStringHashTable = NULL;
CATHashTabKDNHashTableStringListValue* KDNPdmSessionUtil::s_PdmSessionAttributesStringListHashTable = NULL;
CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::s_PdmSessionEnvironmentAttrHashTable = NULL;
unsigned long KDNPdmSessionUtil::s_ulEnvironmentChanges = 0;
unsigned long KDNPdmSessionUtil::s_ulSettingsChanges = 0;
CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::s_DerivedFileTypeHt = NULL;
CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::s_CatiaFileClassesHashTable = NULL;
unsigned char KDNPdmSessionUtil::s_CatiaFileClassesHashTableIsInitialized = FALSE;

CATUnicodeString KDNPdmSessionUtil::s_usSessionUser;
CATUnicodeString KDNPdmSessionUtil::s_usSessionPassword;
CATUnicodeString KDNPdmSessionUtil::s_usSessionLoginAttributeXmlString;
CATUnicodeString KDNPdmSessionUtil::s_usSessionPdmSystem;
CATUnicodeString KDNPdmSessionUtil::s_usSessionDatabase;

unsigned char KDNPdmSessionUtil::s_bUseBomPartStructure = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseBomPartStructureInitialized = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseRVQArchives = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseRVQArchivesInitialized = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseMultishape = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseMultishapeInitialized = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseCadIsMaster = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseCadIsMasterInitialized = FALSE;
unsigned char KDNPdmSessionUtil::s_bMultishapeSpecialPermissions = FALSE;
unsigned char KDNPdmSessionUtil::s_bMultishapeSpecialPermissionsInitialized = FALSE;

unsigned char KDNPdmSessionUtil::s_bUseDesignTables = FALSE;
unsigned char KDNPdmSessionUtil::s_bUseDesignTablesInitialized = FALSE;
CATUnicodeString KDNPdmSessionUtil::s_usDesignTableRelationClass;
unsigned char KDNPdmSessionUtil::s_usDesignTableRelationClassInitialized = FALSE;
unsigned char KDNPdmSessionUtil::s_bRefreshPsnTreeAfterAction = FALSE;
unsigned char KDNPdmSessionUtil::s_bRefreshPsnTreeAfterActionInitialized = FALSE;

namespace {

const int kSessionTableBuckets = 100;
const int kFileClassTableBuckets = 10;

template <class Table>
Table* MakeTable(Table*& rpTable, int iBuckets) {
  if (!rpTable) rpTable = new Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iBuckets);
  return rpTable;
}

template <class Table>
void DestroyTable(Table*& rpTable) {
  if (!rpTable) return;
  KDNHashTableUtil::RemoveAll(rpTable, 1);
  delete rpTable;
  rpTable = NULL;
}

}  // namespace

// The tables are made when the library is loaded; after the session state was
// released, the next use makes them again.
CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::StringTable() {
  return MakeTable(s_PdmSessionAttributesStringHashTable, kSessionTableBuckets);
}

CATHashTabKDNHashTableStringListValue* KDNPdmSessionUtil::StringListTable() {
  return MakeTable(s_PdmSessionAttributesStringListHashTable, kSessionTableBuckets);
}

CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::EnvironmentTable() {
  // Whoever takes the table may change it.
  s_ulEnvironmentChanges++;
  return MakeTable(s_PdmSessionEnvironmentAttrHashTable, kSessionTableBuckets);
}

CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::DerivedFileTypeTable() {
  return MakeTable(s_DerivedFileTypeHt, kSessionTableBuckets);
}

CATHashTabKDNHashTableStringValue* KDNPdmSessionUtil::CatiaFileClassesTable() {
  return MakeTable(s_CatiaFileClassesHashTable, kFileClassTableBuckets);
}

HRESULT KDNPdmSessionUtil::MakeSessionState() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::MakeSessionState");
  MakeTable(s_PdmSessionAttributesStringHashTable, kSessionTableBuckets);
  MakeTable(s_PdmSessionAttributesStringListHashTable, kSessionTableBuckets);
  MakeTable(s_PdmSessionEnvironmentAttrHashTable, kSessionTableBuckets);
  MakeTable(s_DerivedFileTypeHt, kSessionTableBuckets);
  MakeTable(s_CatiaFileClassesHashTable, kFileClassTableBuckets);
  KDN_RETURN_OK;
}

void KDNPdmSessionUtil::ReleaseSessionState() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::ReleaseSessionState");
  RemoveAllPdmSessionAttributes();
  delete s_pspINodeAttributesOnPdmSessionInfoNode;
  s_pspINodeAttributesOnPdmSessionInfoNode = NULL;
  DestroyTable(s_PdmSessionAttributesStringHashTable);
  DestroyTable(s_PdmSessionAttributesStringListHashTable);
  DestroyTable(s_PdmSessionEnvironmentAttrHashTable);
  s_ulEnvironmentChanges++;
  DestroyTable(s_DerivedFileTypeHt);
  DestroyTable(s_CatiaFileClassesHashTable);
  s_CatiaFileClassesHashTableIsInitialized = FALSE;
  s_ulSettingsChanges++;
}

// ---- storing ------------------------------------------------------------------

HRESULT KDNPdmSessionUtil::SetPdmSessionInfoNode(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SetPdmSessionInfoNode");
  KDN_CHECK_VAR(spIDOMElement);

  CATBaseUnknown* pBaseUnknown = NULL;
  HRESULT hr = ::CATInstantiateComponent("KDNNode", IID_CATBaseUnknown, (void**)&pBaseUnknown);
  KDN_CHECK_HR(hr, "CATInstantiateComponent");
  CATBaseUnknown_var spBaseUnknownOnNode(pBaseUnknown);
  if (pBaseUnknown) pBaseUnknown->Release();
  pBaseUnknown = NULL;

  KDNINodeAttributes_var spINodeAttributes(spBaseUnknownOnNode);
  KDN_CHECK_VAR(spINodeAttributes);

  hr = spINodeAttributes->SetKey("KdnSessionInformation");
  KDN_CHECK_HR(hr, "spINodeAttributes->SetKey");
  hr = spINodeAttributes->SetXmlElement(spIDOMElement);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetXmlElement");

  if (!s_pspINodeAttributesOnPdmSessionInfoNode) s_pspINodeAttributesOnPdmSessionInfoNode = new KDNINodeAttributes_var;
  *s_pspINodeAttributesOnPdmSessionInfoNode = spINodeAttributes;

  CATListValCATUnicodeString AttrNames;
  CATListValCATUnicodeString AttrValues;
  hr = spINodeAttributes->GetStringAttributeNames(&AttrNames);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetStringAttributeNames");
  hr = spINodeAttributes->GetStringAttributeValues(&AttrValues);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetStringAttributeValues");
  hr = SetPdmSessionAttributes(AttrNames, AttrValues);
  KDN_CHECK_HR(hr, "SetPdmSessionAttributes");

  CATListValCATUnicodeString CatiaFileTypes;
  CATListValCATUnicodeString DerivedFileTypes;
  CATListValCATUnicodeString PdmAttrNames;
  hr = GetDerivedFileInfo(&CatiaFileTypes, &DerivedFileTypes, &PdmAttrNames);
  KDN_CHECK_HR(hr, "GetDerivedFileInfo");
  for (int i = 1; i <= DerivedFileTypes.Size(); i++) {
    KDN_TRACE("derived file: '", CatiaFileTypes[i], "' / '", DerivedFileTypes[i], "' / '", PdmAttrNames[i], "'");
    hr = KDNHtUtil::SetValue(DerivedFileTypes[i], PdmAttrNames[i], DerivedFileTypeTable(), 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  KDN_TRACE_LINE("KDNPdmSessionUtil::SetPdmSessionInfoNode ->");
  PrintPdmSessionAttributes();
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::SetPdmSessionAttributes(const CATListValCATUnicodeString& AttrNames,
                                                   const CATListValCATUnicodeString& AttrValues) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SetPdmSessionAttributes");
  KDN_CHECK_ASSERT(AttrNames.Size() == AttrValues.Size());

  HRESULT hr = S_OK;
  for (int i = 1; i <= AttrNames.Size(); i++) {
    hr = SetPdmSessionAttribute(AttrNames[i], AttrValues[i]);
    KDN_CHECK_HR(hr, "SetPdmSessionAttribute");
  }

  hr = PrepareEnvironmentAttributes();
  KDN_CHECK_HR(hr, "PrepareEnvironmentAttributes");

  static const char* const GenericShapeExtensionNames[5] = {"GenericShapeExtension1", "GenericShapeExtension2",
                                                            "GenericShapeExtension3", "GenericShapeExtension4",
                                                            "GenericShapeExtension5"};
  CATUnicodeString* const GenericShapeGlobals[5] = {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3,
                                                    &usGENERICSHAPE_4, &usGENERICSHAPE_5};
  for (int k = 0; k < 5; k++) {
    CATUnicodeString usExtension;
    if (SUCCEEDED(GetPdmSessionStringAttributeInternal(GenericShapeExtensionNames[k], &usExtension, 0)) &&
        usExtension.GetLengthInChar() > 0)
      *GenericShapeGlobals[k] = usExtension;
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::SetPdmSessionAttribute(const CATUnicodeString& usAttrName,
                                                  const CATUnicodeString& usAttrValue) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SetPdmSessionAttribute");
  KDN_CHECK_ASSERT(usAttrName.GetLengthInChar() > 0);
  s_ulSettingsChanges++;

  KDNHashTableStringValue* pStringValue = new KDNHashTableStringValue(usAttrName, usAttrValue);
  HRESULT hr = KDNHashTableUtil::Insert(pStringValue, StringTable(), 1, 0);
  if (FAILED(hr)) delete pStringValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");

  CATListValCATUnicodeString Pieces;
  hr = KDNStringUtil::ConvertStringToList(usAttrValue, "|", &Pieces);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");

  // All pieces in order: equal and empty pieces are kept (AppendValue would
  // drop repeated ones).
  KDNHashTableStringListValue* pListValue = new KDNHashTableStringListValue(usAttrName);
  pListValue->SetValues(Pieces);
  hr = KDNHashTableUtil::Insert(pListValue, StringListTable(), 1, 0);
  if (FAILED(hr)) delete pListValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

void KDNPdmSessionUtil::RemoveAllPdmSessionAttributes() {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::RemoveAllPdmSessionAttributes");
  CATHashTabKDNHashTableValue* const Tables[4] = {s_PdmSessionAttributesStringHashTable,
                                                   s_PdmSessionAttributesStringListHashTable,
                                                   s_PdmSessionEnvironmentAttrHashTable, s_DerivedFileTypeHt};
  for (CATHashTabKDNHashTableValue* pTable : Tables) {
    if (!pTable) continue;  // never made: empty
    KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(pTable, 1), "KDNHashTableUtil::RemoveAll");
  }
  s_ulEnvironmentChanges++;
  s_ulSettingsChanges++;

  s_CatiaFileClassesHashTableIsInitialized = FALSE;
  s_bUseBomPartStructureInitialized = FALSE;
  s_bUseRVQArchivesInitialized = FALSE;
  s_bUseMultishapeInitialized = FALSE;
  s_bMultishapeSpecialPermissionsInitialized = FALSE;
  s_bUseCadIsMasterInitialized = FALSE;
  s_bUseDesignTablesInitialized = FALSE;
  s_usDesignTableRelationClassInitialized = FALSE;
  s_bRefreshPsnTreeAfterActionInitialized = FALSE;
  // The session node stays: the next session information replaces it.
}

void KDNPdmSessionUtil::PrintPdmSessionAttributes() {
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDNDebugUtil::WriteLine("");
  KDNDebugUtil::WriteLine("PDM Session Attributes:");
  KDNTraceUtil::PrintHashTable(*StringTable(), 1, 1, "", 0);
  KDNDebugUtil::WriteLine("");
}

// ---- reading the session node ---------------------------------------------------

HRESULT KDNPdmSessionUtil::GetPdmSessionInfoNode(KDNINodeAttributes_var* pspINodeAttributes) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionInfoNode");
  KDN_CHECK_ASSERT(pspINodeAttributes != NULL);
  *pspINodeAttributes = s_pspINodeAttributesOnPdmSessionInfoNode ? *s_pspINodeAttributesOnPdmSessionInfoNode
                                                                 : KDNINodeAttributes_var();
  KDN_CHECK_VAR(*pspINodeAttributes);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionInformation(CATUnicodeString* pusPdmServerProtocol,
                                                    CATUnicodeString* pusPdmServerHost,
                                                    CATUnicodeString* pusPdmServerPort,
                                                    CATUnicodeString* pusPdmServerWebAppName) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionInformation");
  KDN_CHECK_ASSERT(pusPdmServerProtocol != NULL);
  KDN_CHECK_ASSERT(pusPdmServerHost != NULL);
  KDN_CHECK_ASSERT(pusPdmServerPort != NULL);
  KDN_CHECK_ASSERT(pusPdmServerWebAppName != NULL);

  KDNINodeAttributes_var spINodeAttributes;
  HRESULT hr = GetPdmSessionInfoNode(&spINodeAttributes);
  KDN_CHECK_HR(hr, "GetPdmSessionInfoNode");

  hr = spINodeAttributes->GetStringAttributeValue("FileServiceRequestTarget_Protocol", pusPdmServerProtocol, 0, 0);
  KDN_CHECK_HR(hr, "GetStringAttributeValue(FileServiceRequestTarget_Protocol)");
  KDN_CHECK_ASSERT(pusPdmServerProtocol->GetLengthInChar() > 0);
  hr = spINodeAttributes->GetStringAttributeValue("FileServiceRequestTarget_Host", pusPdmServerHost, 0, 0);
  KDN_CHECK_HR(hr, "GetStringAttributeValue(FileServiceRequestTarget_Host)");
  KDN_CHECK_ASSERT(pusPdmServerHost->GetLengthInChar() > 0);
  hr = spINodeAttributes->GetStringAttributeValue("FileServiceRequestTarget_Port", pusPdmServerPort, 0, 0);
  KDN_CHECK_HR(hr, "GetStringAttributeValue(FileServiceRequestTarget_Port)");
  KDN_CHECK_ASSERT(pusPdmServerPort->GetLengthInChar() > 0);
  hr = spINodeAttributes->GetStringAttributeValue("FileServiceRequestTarget_WebAppRoot", pusPdmServerWebAppName, 0,
                                                  0);
  KDN_CHECK_HR(hr, "GetStringAttributeValue(FileServiceRequestTarget_WebAppRoot)");
  KDN_CHECK_ASSERT(pusPdmServerWebAppName->GetLengthInChar() > 0);
  KDN_RETURN_OK;
}

HRESULT KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(CATListPtrKDNSimpleListAttr* pWorkspaceInfoList) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation");
  KDN_CHECK_ASSERT(pWorkspaceInfoList != NULL);

  KDNINodeAttributes_var spINodeAttributes;
  HRESULT hr = GetPdmSessionInfoNode(&spINodeAttributes);
  KDN_CHECK_HR(hr, "GetPdmSessionInfoNode");

  KDNObjectAttr* pWorkspaceInfo = NULL;
  hr = spINodeAttributes->GetObjectAttributePtr("WorkspaceInfo", &pWorkspaceInfo);
  if (FAILED(hr) || !pWorkspaceInfo) {
    KDN_TRACE("no 'WorkspaceInfo' in the session");
    KDN_RETURN_OK;
  }

  KDNINodeAttributes_var spINodeAttributesOnWorkspaceInfo(pWorkspaceInfo->GetObjectW());
  KDN_CHECK_VAR(spINodeAttributesOnWorkspaceInfo);
  hr = spINodeAttributesOnWorkspaceInfo->GetSimpleListAttributes(pWorkspaceInfoList);
  KDN_CHECK_HR(hr, "spINodeAttributesOnWorkspaceInfo->GetSimpleListAttributes");
  KDN_RETURN_OK;
}
