// The CATIA document services: new Part and Product documents for a part
// number, empty or from the schema's template files.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "CATPathUtil.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSettingsUtil.h"

namespace {

// A name from the server or the user that becomes a file of the exchange
// folder must be one entry of it.
HRESULT DocTplCheckComponent(const CATUnicodeString& usFileName) {
  return KDNFileUtil::CheckNameFromOutside(usFileName, __FILE__, __LINE__);
}

// One integer CATIA setting that must not be 1 while a document is created:
// set to 0 when it is 1, and written back to 1 by Restore or, on a failure
// road, when the object goes.
class DocTplSetting {
 public:
  DocTplSetting(const char* pcRepository, const char* pcName) : m_pcRepository(pcRepository), m_pcName(pcName) {}
  ~DocTplSetting() {
    if (m_bSwitched && m_pRepository && m_pRepository->WriteSetting(m_pcName, &kOne, 1, 0) <= 0)
      KDN_TRACE_LINE("KDNDocUtil::CreateNewCatiaDocumentWindow -> setting \"", m_pcName, "\" not restored");
  }
  DocTplSetting(const DocTplSetting&) = delete;
  DocTplSetting& operator=(const DocTplSetting&) = delete;

  // Reads the setting and switches it off when it is on. A setting CATIA's
  // settings folder does not give is told to the user by its name and file.
  HRESULT SwitchOff(const CATUnicodeString& usDocument) {
    KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentWindow");
    int Value = 0;
    HRESULT hr = KDNSettingsUtil::ReadCatiaSetting(m_pcRepository, m_pcName,
                                                   "the new CATIA document \"" + usDocument + "\" cannot be made",
                                                   &m_pRepository, &Value);
    if (FAILED(hr)) return hr;
    KDN_TRACE("setting \"", m_pcName, "\" is ", Value);
    if (Value == 1) {
      const int Zero = 0;
      const int rc = m_pRepository->WriteSetting(m_pcName, &Zero, 1, 0);
      KDN_CHECK_ASSERT(rc > 0);
      m_bSwitched = true;
    }
    KDN_RETURN_OK;
  }
  // Writes 1 back when it was switched off.
  HRESULT Restore() {
    KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentWindow");
    if (!m_bSwitched) KDN_RETURN_OK;
    m_bSwitched = false;
    const int rc = m_pRepository->WriteSetting(m_pcName, &kOne, 1, 0);
    KDN_CHECK_ASSERT(rc > 0);
    KDN_RETURN_OK;
  }

 private:
  static constexpr int kOne = 1;
  const char* m_pcRepository;
  const char* m_pcName;
  CATSettingRepository* m_pRepository = nullptr;
  bool m_bSwitched = false;
};

// What one creation made: the document and the template copy. Unless the
// creation completes, the document leaves the session again (the caller's
// editor handle is emptied first) and the copy leaves the exchange folder, so
// a failed call leaves no half-made document behind.
class DocTplMade {
 public:
  explicit DocTplMade(CATIEditor_var* pspIEditorOnDocument) : m_pspIEditorOnDocument(pspIEditorOnDocument) {}
  ~DocTplMade() {
    if (m_bDone) return;
    if (m_pDocument) {
      if (m_pspIEditorOnDocument) *m_pspIEditorOnDocument = NULL_var;
      const HRESULT hr = KDNDocUtil::RemoveDocumentFromSession(m_pDocument);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNDocUtil::CreateNewCatiaDocumentWindow -> the new document stays in the session");
      }
    }
    if (m_usCopiedPath.GetLengthInChar() > 0) {
      CATUnicodeString usFileName;
      HRESULT hr = KDNFileUtil::GetFileNameFromPathString(m_usCopiedPath, &usFileName);
      if (SUCCEEDED(hr)) hr = KDNFileUtil::DeleteFileInExmap(usFileName);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  DocTplMade(const DocTplMade&) = delete;
  DocTplMade& operator=(const DocTplMade&) = delete;

  void SetDocument(CATDocument* pDocument) { m_pDocument = pDocument; }
  void SetCopiedPath(const CATUnicodeString& usPath) { m_usCopiedPath = usPath; }
  void Done() { m_bDone = true; }

 private:
  CATIEditor_var* m_pspIEditorOnDocument;
  CATDocument* m_pDocument = nullptr;
  CATUnicodeString m_usCopiedPath;
  bool m_bDone = false;
};

// The editor of a document the document services made or read.
HRESULT DocTplEditorOf(CATDocument* pNewDoc, CATIEditor_var* pspIEditorOnDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentWindow");
  KDN_CHECK_ASSERT(pNewDoc != NULL);
  CATIEditor* pIEditor = NULL;
  const HRESULT hr = pNewDoc->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pIEditor));
  KDN_CHECK_HR(hr, "pNewDoc->QueryInterface");
  const CATIEditor_var spIEditorOnDocument(pIEditor);
  if (pIEditor) pIEditor->Release();
  KDN_CHECK_VAR(spIEditorOnDocument);
  *pspIEditorOnDocument = spIEditorOnDocument;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNDocUtil::CreateNewCatiaDocumentWindow(const CATUnicodeString& usCatiaDocType,
                                                 const CATUnicodeString& usPartNumber,
                                                 CATIEditor_var* pspIEditorOnDocument, unsigned char bUseTemplate) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewCatiaDocumentWindow");
  KDN_CHECK_ASSERT(pspIEditorOnDocument != NULL);
  KDN_CHECK_ASSERT(usCatiaDocType == "Part" || usCatiaDocType == "Product");
  const bool bPart = usCatiaDocType == "Part";

  CATUnicodeString usLoadFrom, usCatPartTemplate, usCatProductTemplate, usCatDrawingTemplate;
  HRESULT hr = KDNSchemaUtil::GetTemplateFileInformation(&usLoadFrom, &usCatPartTemplate, &usCatProductTemplate,
                                                         &usCatDrawingTemplate);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetTemplateFileInformation");
  const CATUnicodeString usTemplateFileName = bPart ? usCatPartTemplate : usCatProductTemplate;
  const bool bTemplate = bUseTemplate && usLoadFrom.GetLengthInChar() > 0 && usTemplateFileName.GetLengthInChar() > 0;
  const bool bTemplateFromPdm = usLoadFrom == "PDM";
  const CATUnicodeString usTargetFileName = usPartNumber + (bPart ? ".CATPart" : ".CATProduct");
  const bool bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  hr = DocTplCheckComponent(usTargetFileName);
  if (FAILED(hr)) return hr;
  if (bTemplate) {
    hr = DocTplCheckComponent(usTemplateFileName);
    if (FAILED(hr)) return hr;
  }

  CATIEditor_var spIEditorOnDocument;
  DocTplMade Made(pspIEditorOnDocument);
  CATDocument* pDocInSession = NULL;
  hr = CATDocumentServices::GetDocumentInSession(usTargetFileName, pDocInSession);
  if (SUCCEEDED(hr) && pDocInSession != NULL) {
    if (!bBatch) {
      KDN_TRACE("document [", usTargetFileName, "] is in session.");
      CATFrmWindow* pFrmWindow = NULL;
      hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocInSession), &pFrmWindow);
      KDN_CHECK_HR(hr, "GetFirstWindowPtrOfEditor");
      CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
      KDN_CHECK_ASSERT(pFrmLayout != NULL);
      pFrmLayout->SetCurrentWindow(pFrmWindow);
    }
    spIEditorOnDocument = CATIEditor_var(pDocInSession);
    KDN_CHECK_VAR(spIEditorOnDocument);
    Made.Done();  // not made here: it stays whatever happens
  } else {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("document [", usTargetFileName, "] is not in session.");

    // An exchange-folder file of the target name that the user changed, or
    // that is no recorded download, is never replaced by the new document.
    unsigned char bExists = FALSE, bModified = FALSE;
    hr = KDNFileUtil::FileExistsInExMap(usTargetFileName, &bExists, &bModified);
    KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
    if (bExists && bModified) {
      KDN_TRACE("'", usTargetFileName, "' is in the exchange folder and not an unchanged download -> not replaced");
      // The message names the file and the folder it already stands in.
      CATUnicodeString usExMapPath;
      hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
      KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usTargetFileName, usExMapPath));
    }

    DocTplSetting IdentType("ProductStructure", "IdentType");
    hr = IdentType.SwitchOff(usTargetFileName);
    if (FAILED(hr)) return hr;
    CATSession* pSession = NULL;
    hr = GetSessionPtr(usCatiaDocType, &pSession);
    KDN_CHECK_HR(hr, "GetSessionPtr");
    KDN_CHECK_ASSERT(pSession != NULL);
    CATIIniInteractiveSession_var spIIniInteractiveSession;
    if (!bBatch) {
      CATIIniInteractiveSession* pIIniInteractiveSession = NULL;
      hr = pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession));
      KDN_CHECK_HR(hr, "pSession->QueryInterface");
      KDN_CHECK_ASSERT(pIIniInteractiveSession != NULL);
      spIIniInteractiveSession = pIIniInteractiveSession;
      pIIniInteractiveSession->Release();
    }

    if (bPart) {
      // A first Part document is made and dropped at once before the real one.
      CATDocument* pThrowAway = NULL;
      hr = CATDocumentServices::New("Part", pThrowAway);
      KDN_CHECK_HR(hr, "CATDocumentServices::New");
      if (pThrowAway) {
        hr = CATDocumentServices::Remove(*pThrowAway, 1);
        KDN_CHECK_HR(hr, "CATDocumentServices::Remove");
      }
    }

    CATDocument* pNewDoc = NULL;
    if (!bTemplate) {
      DocTplSetting NewPartPanelMode("PartDocument", "NewPartPanelMode");
      if (bPart) {
        hr = NewPartPanelMode.SwitchOff(usTargetFileName);
        if (FAILED(hr)) return hr;
      }
      if (bBatch) {
        hr = CATDocumentServices::New(usCatiaDocType, pNewDoc);
        KDN_CHECK_HR(hr, "CATDocumentServices::New");
        KDN_CHECK_ASSERT(pNewDoc != NULL);
        Made.SetDocument(pNewDoc);
        hr = DocTplEditorOf(pNewDoc, &spIEditorOnDocument);
        if (FAILED(hr)) return hr;
      } else {
        CATIEditor* pIEditorOnDocument = NULL;
        hr = spIIniInteractiveSession->New(usCatiaDocType.ConvertToChar(), &pIEditorOnDocument);
        KDN_CHECK_HR(hr, "pIIniInteractiveSession->New");
        KDN_CHECK_ASSERT(pIEditorOnDocument != NULL);
        spIEditorOnDocument = pIEditorOnDocument;
        pIEditorOnDocument->Release();
        KDN_CHECK_VAR(spIEditorOnDocument);
        hr = GetDocumentPtr(spIEditorOnDocument, &pNewDoc);
        KDN_CHECK_HR(hr, "GetDocumentPtr");
        Made.SetDocument(pNewDoc);
      }
      hr = NewPartPanelMode.Restore();
      if (FAILED(hr)) return hr;
    } else {
      CATUnicodeString usTemplatePath;
      if (bTemplateFromPdm) {
        hr = KDNFileUtil::CreateExMapFilePath(usTemplateFileName, &usTemplatePath);
        KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      } else {
        hr = KDNFileUtil::CopyTemplateFileToExMap(usLoadFrom, usTemplateFileName, usTargetFileName, &usTemplatePath);
        KDN_CHECK_HR(hr, "KDNFileUtil::CopyTemplateFileToExMap");
        Made.SetCopiedPath(usTemplatePath);
      }
      CATDocument* pBefore = NULL;
      CATUnicodeString usTemplateName;
      hr = KDNFileUtil::GetFileNameFromPathString(usTemplatePath, &usTemplateName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
      pBefore = pSession->FindByFileName(usTemplateName);
      if (bBatch) {
        hr = CATDocumentServices::Open(usTemplatePath, pNewDoc, FALSE);
        KDN_CHECK_HR(hr, "CATDocumentServices::Open");
        KDN_CHECK_ASSERT(pNewDoc != NULL);
        if (pNewDoc != pBefore) Made.SetDocument(pNewDoc);
        hr = DocTplEditorOf(pNewDoc, &spIEditorOnDocument);
        if (FAILED(hr)) return hr;
      } else {
        hr = OpenDocumentInNewWindow(usTemplatePath, &spIEditorOnDocument, NULL, FALSE, FALSE);
        KDN_CHECK_HR(hr, "KDNDocUtil::OpenDocumentInNewWindow");
        hr = GetDocumentPtr(spIEditorOnDocument, &pNewDoc);
        KDN_CHECK_HR(hr, "GetDocumentPtr");
        if (pNewDoc != pBefore) Made.SetDocument(pNewDoc);
      }
    }
    hr = IdentType.Restore();
    if (FAILED(hr)) return hr;
  }

  *pspIEditorOnDocument = spIEditorOnDocument;
  KDN_CHECK_VAR(*pspIEditorOnDocument);
  CATIProduct_var spIProductOnRoot;
  hr = GetRootProductFromEditor(spIEditorOnDocument, &spIProductOnRoot);
  KDN_CHECK_HR(hr, "GetRootProductFromEditor");
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  hr = spIPsnNodeOnRoot->SetCatiaPartNumber(usPartNumber, FALSE);
  KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnRoot->SetCatiaPartNumber");

  CATUnicodeString usCurrentFileName;
  hr = KDNFileUtil::GetFileName(spIProductOnRoot, &usCurrentFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  CATDocument* pDocument = NULL;
  hr = GetDocumentPtr(spIEditorOnDocument, &pDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtr");
  if (usCurrentFileName != usTargetFileName || bBatch) {
    KDN_TRACE("renaming downloaded template file from '", usCurrentFileName, "' to '", usTargetFileName, "'");
    hr = SaveCatDocInExMapAs(pDocument, usTargetFileName, CATUnicodeString(), CATUnicodeString(), NULL, FALSE, NULL,
                             NULL, CATUnicodeString());
    KDN_CHECK_HR(hr, "SaveCatDocInExMapAs");
  }
  if (!bBatch) {
    CATIRedrawEvent_var spIRedrawEvent(spIProductOnRoot);
    if (!!spIRedrawEvent) spIRedrawEvent->Redraw();
  }
  SetDirty(TRUE, pDocument);
  hr = g_KDNLoadManager.SetCreatedAtLoad(spIProductOnRoot, TRUE);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.SetCreatedAtLoad");
  Made.Done();
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateTempCatProduct(const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateTempCatProduct");
  // The creation would hand back an open document of the name as it is:
  // that document is the user's, and saving and closing it here would take
  // it from the user.
  const CATUnicodeString usFileName = usPartNumber + ".CATProduct";
  CATDocument* pOpen = NULL;
  HRESULT hr = CATDocumentServices::GetDocumentInSession(usFileName, pOpen);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && pOpen != NULL) {
    KDN_TRACE("'", usFileName, "' is open in the session -> no temporary CATProduct of that name");
    CATUnicodeString usExMapPath;
    hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
    KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usFileName, usExMapPath));
  }
  CATIEditor_var spIEditor;
  hr = CreateNewCatiaDocumentWindow("Product", usPartNumber, &spIEditor, FALSE);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateNewCatiaDocumentWindow");
  KDN_CHECK_VAR(spIEditor);
  CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  hr = SaveCatDocInExMap(pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::SaveCatDocInExMap");
  SetDirty(TRUE, pDocument);
  // The window's own editor is closed, whatever window is current.
  hr = CloseCurrentDocument(&spIEditor);
  KDN_CHECK_HR(hr, "KDNDocUtil::CloseCurrentDocument");
  KDN_RETURN_OK;
}
