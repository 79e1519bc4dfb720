// The fakes of the file-attribute, document-property, clash, context-action
// and decoration tests (see KDNGraphDocPropsFixture.h).

#include "KDNGraphDocPropsFixture.h"

CATImplementClass(KDNDpFakeGlobal, Implementation, KDNGVFakeGlobal, CATNull);

HRESULT KDNDpFakeGlobal::AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) {
  if (m_Fail.count("AddUpdatedPdmNodeInfo")) return E_FAIL;
  m_InfoList.push_back("U:" + spIPdmNode->GetPdmKey().ConvertToStdString());
  return S_OK;
}

namespace kdn_graph_docprops {
namespace {

std::string DpFileName(const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  const size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

HRESULT DpFind(const CATUnicodeString& usPath, CATDocument** ppDocument, unsigned char bRecogniseCgr,
               unsigned char* pbFoundAsCgr) {
  DpWorld& World = *DpCurrentWorld();
  const std::string Name = DpFileName(usPath);
  *ppDocument = nullptr;
  const auto Found = World.Docs.find(Name);
  if (Found == World.Docs.end()) return S_OK;
  if (World.CgrNames.count(Name)) {
    if (!bRecogniseCgr) return S_OK;
    if (pbFoundAsCgr) *pbFoundAsCgr = TRUE;
  }
  *ppDocument = Found->second;
  return S_OK;
}

HRESULT DpRoot(CATDocument* pDocument, CATIProduct_var* pspIProduct) {
  const auto Found = DpCurrentWorld()->Roots.find(pDocument);
  if (Found == DpCurrentWorld()->Roots.end()) return E_FAIL;
  *pspIProduct = Found->second;
  return S_OK;
}

HRESULT DpModified(CATDocument* pDocument, unsigned char* pbModified) {
  DpCurrentWorld()->Calls.push_back("modified?");
  *pbModified = DpCurrentWorld()->Modified.count(pDocument) ? TRUE : FALSE;
  return S_OK;
}

HRESULT DpNotSynchronized(const KDNIPdmNode_var&, CATDocument* pDocument, unsigned char* pbNotSynchronized,
                          unsigned char bCompare) {
  DpCurrentWorld()->Calls.push_back(bCompare ? "notsynced?" : "notsynced-nocompare?");
  *pbNotSynchronized = DpCurrentWorld()->NotSynchronized.count(pDocument) ? TRUE : FALSE;
  return S_OK;
}

HRESULT DpObjName(CATDocument* pDocument, CATUnicodeString* pusName) {
  const auto Found = DpCurrentWorld()->ObjNames.find(pDocument);
  if (Found == DpCurrentWorld()->ObjNames.end()) return E_FAIL;
  *pusName = Found->second.c_str();
  return S_OK;
}

HRESULT DpParams(CATDocument* pDrawing, const CATListValCATUnicodeString& Names, CATListValCATUnicodeString* pValues,
                 CATListOfInt* pFlags) {
  pValues->RemoveAll();
  pFlags->RemoveAll();
  const auto& Params = DpCurrentWorld()->Params[pDrawing];
  for (int i = 1; i <= Names.Size(); i++) {
    const auto Found = Params.find(Names[i].ConvertToStdString());
    pValues->Append(Found == Params.end() ? CATUnicodeString() : CATUnicodeString(Found->second.c_str()));
    pFlags->Append(Found == Params.end() ? 0 : 1);
  }
  return S_OK;
}

// Writes the PDM values of the attributes (those named, or all) into the
// drawing's parameters, as mode 0 does.
HRESULT DpWrite(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDrawing, int iMode,
                const CATListValCATUnicodeString* pOnlyNames, unsigned char* pbChanged) {
  DpWorld& World = *DpCurrentWorld();
  std::string Names;
  if (pOnlyNames)
    for (int i = 1; i <= pOnlyNames->Size(); i++) Names += (i > 1 ? "," : "") + (*pOnlyNames)[i].ConvertToStdString();
  World.Calls.push_back("write:" + DpFileName(pDrawing->StorageName()) + ":" + (pOnlyNames ? Names : "*") +
                        ":" + std::to_string(iMode));
  if (World.bFailWrite) return E_FAIL;
  CATListValCATUnicodeString PdmNames, PdmValues;
  const HRESULT hr = KDNPdmGraphDocServices::Defaults().GetDrawingAttrsFromPdm(spIPdmNode, &PdmNames, &PdmValues);
  if (FAILED(hr)) return hr;
  for (int i = 1; i <= PdmNames.Size(); i++) {
    if (pOnlyNames && !pOnlyNames->Locate(PdmNames[i])) continue;
    World.Params[pDrawing][PdmNames[i].ConvertToStdString()] = PdmValues[i].ConvertToStdString();
  }
  if (pbChanged) *pbChanged = TRUE;
  return S_OK;
}

HRESULT DpRegistry(const CATUnicodeString& usName, KDNIPdmNode_var* pspIPdmNode) {
  const auto Found = DpCurrentWorld()->Registry.find(usName.ConvertToStdString());
  *pspIPdmNode = Found == DpCurrentWorld()->Registry.end() ? KDNIPdmNode_var() : Found->second;
  return S_OK;
}

HRESULT DpNonBom(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsNonBom) {
  *pbIsNonBom = DpCurrentWorld()->NonBom.count(spIPdmNode->GetPdmKey().ConvertToStdString()) ? TRUE : FALSE;
  return S_OK;
}

HRESULT DpSync(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbSync, unsigned int* pReasons) {
  const auto Found = DpCurrentWorld()->SyncReasons.find(spIPdmNode->GetPdmKey().ConvertToStdString());
  *pbSync = Found != DpCurrentWorld()->SyncReasons.end() ? TRUE : FALSE;
  if (pReasons) *pReasons = *pbSync ? Found->second : 0u;
  return S_OK;
}

}  // namespace

const KDNPdmGraphDocServices& DpFakeServices() {
  static const KDNPdmGraphDocServices s_Services = [] {
    KDNPdmGraphDocServices Services = KDNPdmGraphDocServices::Defaults();
    Services.FindDocumentInSession = &DpFind;
    Services.GetDocumentRootProduct = &DpRoot;
    Services.DocumentIsModifiedInSession = &DpModified;
    Services.DocumentIsNotSynchronized = &DpNotSynchronized;
    Services.GetPdmFileObjNameOfDocument = &DpObjName;
    Services.GetParameterFromDrawing = &DpParams;
    Services.SetDrawingAttributesFromPdm = &DpWrite;
    Services.GetPdmFileForPdmObjName = &DpRegistry;
    Services.GetIsNonBomFromPdm = &DpNonBom;
    Services.SyncIsNecessary = &DpSync;
    return Services;
  }();
  return s_Services;
}

}  // namespace kdn_graph_docprops
