// The CATIA document services: new documents for the CATIA file nodes of the
// PDM graph, named and typed after the node, with the CATIA properties of
// their root product taken from PDM, saved into the exchange folder and, on
// request, opened in a new window.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"

// ---- new documents for CATIA file nodes ----

namespace {

// The standard CATIA attributes of a product (KDNIPsnNode::SetStdCatiaAttribute).
const int kDocNfPartNumber = 1;
const int kDocNfNomenclature = 2;
const int kDocNfReferenceDescription = 3;
const int kDocNfDefinition = 4;
const int kDocNfRevision = 5;

// A name that becomes a file of the exchange folder must be one entry of it.
HRESULT DocNfCheckComponent(const CATUnicodeString& usFileName) {
  return KDNFileUtil::CheckNameFromOutside(usFileName, __FILE__, __LINE__);
}

// A document made by one creation leaves the session again unless the
// creation completes (the caller's outputs are emptied first), so that a
// failed call leaves no half-made document behind.
class DocNfMade {
 public:
  DocNfMade(CATIEditor_var* pspIEditor, CATDocument** ppDoc, CATIProduct_var* pspIProduct)
      : m_pspIEditor(pspIEditor), m_ppDoc(ppDoc), m_pspIProduct(pspIProduct) {}
  ~DocNfMade() {
    if (m_bDone || m_pDocument == nullptr) return;
    if (m_pspIEditor) *m_pspIEditor = NULL_var;
    if (m_ppDoc) *m_ppDoc = NULL;
    if (m_pspIProduct) *m_pspIProduct = NULL_var;
    const HRESULT hr = KDNDocUtil::RemoveDocumentFromSession(m_pDocument);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNDocUtil::CreateNewCatiaDocumentInExMap -> the new document stays in the session");
    }
  }
  DocNfMade(const DocNfMade&) = delete;
  DocNfMade& operator=(const DocNfMade&) = delete;
  void SetDocument(CATDocument* pDocument) { m_pDocument = pDocument; }
  void Done() { m_bDone = true; }

 private:
  CATIEditor_var* m_pspIEditor;
  CATDocument** m_ppDoc;
  CATIProduct_var* m_pspIProduct;
  CATDocument* m_pDocument = nullptr;
  bool m_bDone = false;
};

// One standard property of a CATIA file node: whether its KdnInfo entry is
// defined, the XML attribute "direction" of that entry, and its value as the
// information readers give it (a reference description, stored as a list,
// becomes one line per item). Only a direction that is empty or "PdmToCad"
// lets PDM write the property. *pbTake tells whether the value is written.
typedef HRESULT (*DocNfIsDefined)(const KDNIPdmNode_var&, unsigned char*);
typedef HRESULT (*DocNfValue)(const KDNIPdmNode_var&, CATUnicodeString*);

HRESULT DocNfReadProperty(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode, const CATUnicodeString& usEntryName,
                          DocNfIsDefined pIsDefined, const char* pcIsDefined, DocNfValue pValue,
                          const char* pcValue, unsigned char* pbTake, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetCatiaPropertiesFromPdm");
  *pbTake = FALSE;
  unsigned char bDefined = FALSE;
  HRESULT hr = pIsDefined(spIPdmNodeOnCatiaFileNode, &bDefined);
  KDN_CHECK_HR(hr, pcIsDefined);
  if (!bDefined) KDN_RETURN_OK;
  CATUnicodeString usDirection;
  hr = spIPdmNodeOnCatiaFileNode->GetKdnInfoAttrXmlAttrVal(usEntryName, "direction", &usDirection);
  KDN_CHECK_HR(hr, "spIPdmNodeOnCatiaFileNode->GetKdnInfoAttrXmlAttrVal");
  if (usDirection.GetLengthInChar() > 0 && usDirection != "PdmToCad") {
    KDN_TRACE("'", usEntryName, "' has the direction '", usDirection, "' -> not taken from PDM");
    KDN_RETURN_OK;
  }
  CATUnicodeString usValue;
  hr = pValue(spIPdmNodeOnCatiaFileNode, &usValue);
  KDN_CHECK_HR(hr, pcValue);
  *pbTake = TRUE;
  *pusValue = usValue;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNDocUtil::SetCatiaPropertiesFromPdm(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                              CATIProduct_var* pspIProductOnRootProduct,
                                              const unsigned char& bSetPartNumber) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetCatiaPropertiesFromPdm");
  KDN_CHECK_ASSERT(pspIProductOnRootProduct != NULL);
  CATIProduct_var spIProductOnRootProduct(*pspIProductOnRootProduct);
  KDN_CHECK_VAR(spIProductOnRootProduct);
  KDNIPsnNode_var spIPsnNodeOnRootProduct(spIProductOnRootProduct);
  KDN_CHECK_VAR(spIPsnNodeOnRootProduct);
  KDNIPdmNode_var spIPdmNodeOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);

  HRESULT hr = S_OK;
  if (bSetPartNumber) {
    CATUnicodeString usPartNumber;
    unsigned char bDefined = FALSE;
    hr = KDNInfoUtil::CatiaPartNumberFromPdmIsDefined(spIPdmNodeOnCatiaFileNode, &bDefined);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CatiaPartNumberFromPdmIsDefined");
    if (bDefined) {
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnCatiaFileNode, &usPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      hr = spIPsnNodeOnRootProduct->SetStdCatiaAttribute(static_cast<KDNPsnAttrType>(kDocNfPartNumber), usPartNumber,
                                                         NULL, FALSE);
      KDN_CHECK_HR(hr, "spIPsnNodeOnRootProduct->SetStdCatiaAttribute");
    }
  }

  struct Row {
    CATUnicodeString usEntryName;
    DocNfIsDefined pIsDefined;
    const char* pcIsDefined;
    DocNfValue pValue;
    const char* pcValue;
    int Kind;
  } const Rows[] = {
      {KDNPdmSessionUtil::GetNomenclatureAttr(), &KDNInfoUtil::CatiaNomenclatureFromPdmIsDefined,
       "KDNInfoUtil::CatiaNomenclatureFromPdmIsDefined", &KDNInfoUtil::GetCatiaNomenclatureFromPdm,
       "KDNInfoUtil::GetCatiaNomenclatureFromPdm", kDocNfNomenclature},
      {KDNPdmSessionUtil::GetDescriptionReferenceAttr(), &KDNInfoUtil::CatiaReferenceDescriptionFromPdmIsDefined,
       "KDNInfoUtil::CatiaReferenceDescriptionFromPdmIsDefined", &KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm,
       "KDNInfoUtil::GetCatiaReferenceDescriptionFromPdm", kDocNfReferenceDescription},
      {KDNPdmSessionUtil::GetDefinitionAttr(), &KDNInfoUtil::CatiaDefinitionFromPdmIsDefined,
       "KDNInfoUtil::CatiaDefinitionFromPdmIsDefined", &KDNInfoUtil::GetCatiaDefinitionFromPdm,
       "KDNInfoUtil::GetCatiaDefinitionFromPdm", kDocNfDefinition},
      {KDNPdmSessionUtil::GetRevisionAttr(), &KDNInfoUtil::CatiaRevisionFromPdmIsDefined,
       "KDNInfoUtil::CatiaRevisionFromPdmIsDefined", &KDNInfoUtil::GetCatiaRevisionFromPdm,
       "KDNInfoUtil::GetCatiaRevisionFromPdm", kDocNfRevision},
  };
  for (const Row& r : Rows) {
    unsigned char bTake = FALSE;
    CATUnicodeString usValue;
    hr = DocNfReadProperty(spIPdmNodeOnCatiaFileNode, r.usEntryName, r.pIsDefined, r.pcIsDefined, r.pValue,
                           r.pcValue, &bTake, &usValue);
    if (FAILED(hr)) return hr;
    if (!bTake) continue;
    hr = spIPsnNodeOnRootProduct->SetStdCatiaAttribute(static_cast<KDNPsnAttrType>(r.Kind), usValue, NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPsnNodeOnRootProduct->SetStdCatiaAttribute");
  }

  // The user-defined properties under their display names, those owned by
  // CATIA ("CadToPdm") left out.
  hr = KDNSyncUtil::SetUserDefinedProperties(spIPdmNodeOnCatiaFileNode, &spIProductOnRootProduct);
  KDN_CHECK_HR(hr, "KDNSyncUtil::SetUserDefinedProperties");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateNewCatiaDocumentInExMap(const CATUnicodeString& usDocType,
                                                  const CATUnicodeString& usFileName,
                                                  const KDNIPdmObjNode_var* pspIPdmObjNodeOnCatiaFile,
                                                  const unsigned char& bSaveInExMap,
                                                  CATIEditor_var* pspIEditorOnNewDocument, CATDocument** ppDoc,
                                                  CATIProduct_var* pspIProductOnRootProduct) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentInExMap");
  KDN_TRACE("usDocType:'", usDocType, "', usFileName:'", usFileName, "'");
  HRESULT hr = S_OK;
  if (bSaveInExMap) {
    // The file name comes from PDM or the user: one entry of the exchange
    // folder, and never a file there that the user changed or that is no
    // recorded download.
    hr = DocNfCheckComponent(usFileName);
    if (FAILED(hr)) return hr;
    unsigned char bExists = FALSE, bModified = FALSE;
    hr = KDNFileUtil::FileExistsInExMap(usFileName, &bExists, &bModified);
    KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
    if (bExists && bModified) {
      KDN_TRACE("'", usFileName, "' is in the exchange folder and not an unchanged download -> not replaced");
      // The message names the file and the folder it already stands in.
      CATUnicodeString usExMapPath;
      hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
      KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usFileName, usExMapPath));
    }
  }

  DocNfMade Made(pspIEditorOnNewDocument, ppDoc, pspIProductOnRootProduct);
  CATDocument* pDocument = NULL;
  hr = CATDocumentServices::New(usDocType, pDocument);
  KDN_CHECK_HR(hr, "CATDocumentServices::New");
  KDN_CHECK_ASSERT(pDocument != NULL);
  Made.SetDocument(pDocument);

  if (pspIPdmObjNodeOnCatiaFile && usDocType != "CATDrawing") {
    CATIProduct_var spIProductOnRootProduct;
    hr = GetDocumentRootProduct(*pDocument, &spIProductOnRootProduct);
    KDN_CHECK_HR(hr, "GetDocumentRootProduct");
    hr = SetCatiaPropertiesFromPdm(*pspIPdmObjNodeOnCatiaFile, &spIProductOnRootProduct, TRUE);
    KDN_CHECK_HR(hr, "SetCatiaPropertiesFromPdm");
    if (pspIProductOnRootProduct) *pspIProductOnRootProduct = spIProductOnRootProduct;
  }

  if (bSaveInExMap) {
    hr = SaveDocumentInExMap(usFileName, pDocument, CATUnicodeString(), FALSE, NULL);
    KDN_CHECK_HR(hr, "SaveDocumentInExMap");
  }
  if (pspIEditorOnNewDocument) {
    *pspIEditorOnNewDocument = CATIEditor_var(pDocument);
    KDN_CHECK_VAR(*pspIEditorOnNewDocument);
  }
  if (ppDoc) *ppDoc = pDocument;
  Made.Done();
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateCatiaFileInExMap(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                           CATIEditor_var* pspIEditorOnNewDocument, CATDocument** ppDoc) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateCatiaFileInExMap");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  if (pspIEditorOnNewDocument) *pspIEditorOnNewDocument = NULL_var;
  if (ppDoc) *ppDoc = NULL;

  CATBoolean bIsCatiaFileNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnCatiaFileNode, &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);

  CATUnicodeString usCatiaFileName, usCatiaDocType;
  hr = KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnCatiaFileNode, &usCatiaFileName, &usCatiaDocType,
                                                    NULL, NULL, NULL, FALSE, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetCatiaFileNodeInformation");

  hr = CreateNewCatiaDocumentInExMap(usCatiaDocType, usCatiaFileName, &spIPdmObjNodeOnCatiaFileNode, TRUE,
                                     pspIEditorOnNewDocument, ppDoc, NULL);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateNewCatiaDocumentInExMap");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateFileInExMapAndOpen(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                             CATIEditor_var* pspIEditorOnNewDoc,
                                             KDNIPsnFrmWindow_var* pspIPsnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateFileInExMapAndOpen");
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATDocument* pNewExmapFileDoc = NULL;
  HRESULT hr = CreateCatiaFileInExMap(spIPdmObjNodeOnFile, NULL, &pNewExmapFileDoc);
  KDN_CHECK_HR(hr, "CreateCatiaFileInExMap");
  KDN_CHECK_ASSERT(pNewExmapFileDoc != NULL);

  CATUnicodeString usExMapFilePath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmObjNodeOnFile, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");

  // The new document, unmodified right after its save, gives way to a reading
  // of its file in a window of its own.
  CATIEditor_var spIEditorOnNewExmapFileDoc;
  hr = OpenDocumentInNewWindow(usExMapFilePath, &spIEditorOnNewExmapFileDoc, pspIPsnFrmWindow, FALSE, FALSE);
  KDN_CHECK_HR(hr, "OpenDocumentInNewWindow");
  KDN_CHECK_VAR(spIEditorOnNewExmapFileDoc);
  if (pspIPsnFrmWindow) KDN_CHECK_VAR(*pspIPsnFrmWindow);
  if (pspIEditorOnNewDoc) {
    *pspIEditorOnNewDoc = spIEditorOnNewExmapFileDoc;
    KDN_CHECK_VAR(*pspIEditorOnNewDoc);
  }

  CATDocument* pDocument = NULL;
  hr = GetDocumentPtr(spIEditorOnNewExmapFileDoc, &pDocument);
  KDN_CHECK_HR_TRACE(hr, "GetDocumentPtr");
  if (SUCCEEDED(hr) && pDocument) SetDirty(TRUE, pDocument);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetsNewDocumentWithoutFile(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                               const char** ppcDocumentType, int* piCatiaFileClass) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetsNewDocumentWithoutFile");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  *ppcDocumentType = NULL;
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = KDN_CATIAFILECLASS_INVALID;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnCatiaFileNode, &bIsCatiaFileNode, NULL, &CatiaFileClass);
  // A document of another authoring tool is a product, whatever its class.
  if (KDNSchemaUtil::CheckForCadOwner() && spIPdmObjNodeOnCatiaFileNode->BelongsToExternalAuthoringTool())
    CatiaFileClass = KDN_CATIAFILECLASS_CATPRODUCT;
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  *piCatiaFileClass = static_cast<int>(CatiaFileClass);
  if (CatiaFileClass == KDN_CATIAFILECLASS_CATPRODUCT) *ppcDocumentType = "Product";
  if (CatiaFileClass == KDN_CATIAFILECLASS_CATPART) *ppcDocumentType = "Part";
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateNewCatiaDocumentWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                                 CATIEditor_var* pspIEditorOnDocument,
                                                 KDNIPsnFrmWindow_var* pspIPsnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentWindow");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  const char* pcType = NULL;
  int iCatiaFileClass = KDN_CATIAFILECLASS_INVALID;
  HRESULT hr = GetsNewDocumentWithoutFile(spIPdmObjNodeOnCatiaFileNode, &pcType, &iCatiaFileClass);
  if (FAILED(hr)) return hr;

  CATUnicodeString usPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnCatiaFileNode, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  CATIEditor_var spIEditorOnDocument;
  if (pcType) {
    hr = CreateNewCatiaDocumentWindow(pcType, usPartNumber, &spIEditorOnDocument, FALSE);
    KDN_CHECK_HR(hr, "KDNDocUtil::CreateNewCatiaDocumentWindow");
  } else {
    KDN_TRACE_LINE("KDNDocUtil::CreateNewCatiaDocumentWindow -> ", "invalid KDNCatiaFileClass value '",
                   iCatiaFileClass, "'");
    KDN_RETURN_FAIL;
  }

  if (pspIEditorOnDocument) {
    *pspIEditorOnDocument = spIEditorOnDocument;
    KDN_CHECK_VAR(*pspIEditorOnDocument);
  }
  if (pspIPsnFrmWindow) {
    CATFrmWindow* pFrmWindow = NULL;
    hr = GetCurrentFrmWindowPtr(&pFrmWindow);
    KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
    KDNIPsnFrmWindow_var spIPsnFrmWindow(pFrmWindow);
    KDN_CHECK_VAR(spIPsnFrmWindow);
    hr = spIPsnFrmWindow->SetFrmWindowPtr(pFrmWindow);
    KDN_CHECK_HR(hr, "spIPsnFrmWindow->SetFrmWindowPtr");
    *pspIPsnFrmWindow = spIPsnFrmWindow;
    KDN_CHECK_VAR(*pspIPsnFrmWindow);
  }
  KDN_RETURN_OK;
}
