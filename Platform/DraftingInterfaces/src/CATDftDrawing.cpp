// The drawing of a drawing document, the drafting services of documents and
// the knowledge services of a drawing's root container.

#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentType.h"
#include "CATICkeParmFactory.h"
#include "CATIDftDocumentServices.h"
#include "CATIDftDrawing.h"
#include "CATILinkableObject.h"
#include "CATISpecObject.h"
#include "CATKnowledgeModel.h"
#include "CATListValCATISpecObject_var.h"
#include "CATSettingRepository.h"

const IID IID_CATIDrawing = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x01}};
const IID IID_CATIDftDocumentServices = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x02}};
const IID IID_CATISheet = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x03}};
const IID IID_CATIDftDrawing = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x04}};

CATImplementInterface(CATIDrawing, CATBaseUnknown);
CATImplementInterface(CATIDftDocumentServices, CATBaseUnknown);
CATImplementInterface(CATISheet, CATBaseUnknown);
CATImplementHandler(CATISheet, CATBaseUnknown);
CATImplementInterface(CATIDftDrawing, CATBaseUnknown);
CATImplementHandler(CATIDftDrawing, CATBaseUnknown);

// A sheet of a drawing; its late type is what the application frame's alias
// extension attaches to.
class CATDftSheet : public CATISheet, public CATISpecObject {
  CATDeclareClass;

 public:
  explicit CATDftSheet(const CATUnicodeString& iName) : m_name(iName) {}
  CATBoolean IsCurrent() override { return m_current ? TRUE : FALSE; }
  CATUnicodeString GetName() override { return m_name; }
  CATUnicodeString GetDisplayName() override { return m_name; }
  CATUnicodeString GetType() override { return "DrwSheet"; }
  CATISpecObject* GetFather() override { return nullptr; }
  HRESULT SetDisplayName(const CATUnicodeString& iName) override {
    if (iName.GetLengthInChar() == 0) return E_INVALIDARG;
    m_name = iName;
    return S_OK;
  }
  bool m_current = false;

 private:
  CATUnicodeString m_name;
};

namespace {

class CATDftDrawingObj : public CATIDrawing, public CATIDftDrawing, public CATCkePublisherBase, public CATISpecObject {
  CATDeclareClass;

 public:
  CATDftDrawingObj() { (void)AddSheet("Sheet.1"); }
  int GetSheetCount() override { return static_cast<int>(m_sheets.size()); }
  HRESULT GetSheetList(CATListValCATISpecObject_var& oSheets) override {
    oSheets.RemoveAll();
    for (const CATISheet_var& spSheet : m_sheets) oSheets.Append(CATISpecObject_var(spSheet));
    return S_OK;
  }
  CATISheet_var GetCurrentSheet() override {
    for (const CATISheet_var& spSheet : m_sheets)
      if (spSheet->IsCurrent()) return spSheet;
    return CATISheet_var();
  }
  HRESULT GetActiveSheet(CATISheet** oActiveSheet) override {
    if (!oActiveSheet) return E_POINTER;
    *oActiveSheet = nullptr;
    CATISheet_var spSheet = GetCurrentSheet();
    if (!spSheet) return E_FAIL;
    return spSheet->QueryInterface(IID_CATISheet, reinterpret_cast<void**>(oActiveSheet));
  }
  HRESULT SetCurrentSheet(const CATISheet_var& iSheet) override {
    CATDftSheet* pChosen = Own(iSheet);
    if (!pChosen) return E_INVALIDARG;
    for (const CATISheet_var& spSheet : m_sheets) Own(spSheet)->m_current = false;
    pChosen->m_current = true;
    return S_OK;
  }
  CATUnicodeString GetName() override { return "Drawing"; }
  CATUnicodeString GetDisplayName() override { return "Drawing"; }
  CATUnicodeString GetType() override { return "Drawing"; }
  CATISpecObject* GetFather() override { return nullptr; }

  HRESULT AddSheet(const CATUnicodeString& iName) {
    if (iName.GetLengthInChar() == 0) return E_INVALIDARG;
    for (const CATISheet_var& spSheet : m_sheets)
      if (CATISpecObject_var(spSheet)->GetName() == iName) return E_INVALIDARG;
    CATDftSheet* pSheet = new CATDftSheet(iName);
    pSheet->m_current = m_sheets.empty();
    m_sheets.push_back(CATISheet_var(static_cast<CATISheet*>(pSheet)));
    pSheet->Release();
    return S_OK;
  }
  const std::vector<CATISheet_var>& Sheets() const { return m_sheets; }

 private:
  // The sheet of this drawing behind the handle, or null.
  CATDftSheet* Own(const CATISheet_var& iSheet) const {
    if (!iSheet) return nullptr;
    for (const CATISheet_var& spSheet : m_sheets)
      if (static_cast<CATISheet*>(spSheet) == static_cast<CATISheet*>(iSheet))
        return static_cast<CATDftSheet*>(static_cast<CATISheet*>(spSheet));
    return nullptr;
  }
  std::vector<CATISheet_var> m_sheets;
};

CATDocument* DocumentOfContainer(CATBaseUnknown* iContainer) {
  CATILinkableObject_var spLinkable(iContainer);
  return !!spLinkable ? spLinkable->GetDocument() : nullptr;
}

// The knowledge services of a root container; for a drawing document it
// keeps the drawing.
class CATDftRootContainerExt : public CATICkeParmFactory, public CATIParmPublisher {
  CATDeclareClass;

 public:
  CATDftRootContainerExt() = default;
  CATIDrawing_var m_drawing;

  CATIDrawing_var Drawing() {
    if (!m_drawing) {
      CATDocument* pDocument = DocumentOfContainer(GetImpl());
      if (!pDocument || !(pDocument->GetType() == "CATDrawing")) return CATIDrawing_var();
      CATDftDrawingObj* pDrawing = new CATDftDrawingObj();
      m_drawing = static_cast<CATIDrawing*>(pDrawing);
      pDrawing->Release();
    }
    return m_drawing;
  }
  CATCkePublisherBase* DrawingPublisher() {
    CATIDrawing_var spDrawing = Drawing();
    return !!spDrawing ? dynamic_cast<CATCkePublisherBase*>(static_cast<CATIDrawing*>(spDrawing)) : nullptr;
  }

  CATICkeParm_var CreateString(const CATUnicodeString& iName, const CATUnicodeString& iValue) override {
    if (iName.GetLengthInChar() == 0) return CATICkeParm_var();
    return CATKnowledgeModel::NewParameter(iName, "String", iValue);
  }
  void GetAllChildren(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) override {
    oChildren.RemoveAll();
    if (CATCkePublisherBase* pPublisher = DrawingPublisher()) pPublisher->GetAllChildren(iInterfaceName, oChildren);
  }
  void Append(const CATISpecObject_var& iChild) override {
    if (CATCkePublisherBase* pPublisher = DrawingPublisher()) pPublisher->Append(iChild);
  }
};

CATDftRootContainerExt* RootExtOf(CATDocument& iDocument) {
  CATICkeParmFactory_var spFactory(iDocument.GetRootContainer());
  return !!spFactory ? dynamic_cast<CATDftRootContainerExt*>(static_cast<CATICkeParmFactory*>(spFactory)) : nullptr;
}

class CATDftDocumentServicesExt : public CATIDftDocumentServices {
  CATDeclareClass;

 public:
  CATDftDocumentServicesExt() = default;
  HRESULT GetDrawing(const IID& iIID, void** oDrawing) override {
    if (!oDrawing) return E_POINTER;
    *oDrawing = nullptr;
    CATDocument* pDocument = dynamic_cast<CATDocument*>(GetImpl());
    if (!pDocument) return E_FAIL;
    CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(*pDocument);
    if (!spDrawing) return E_FAIL;
    return spDrawing->QueryInterface(iIID, oDrawing);
  }
};

// Whether the publishing settings put all sheets of a drawing into one file.
bool AllSheetsInOneFile() {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository("Publish");
  short value = 0;
  return pRepository && pRepository->IsPresent("SaveInOneFile", "short") > 0 &&
         pRepository->ReadSetting("SaveInOneFile", &value) == 1 && value == 1;
}

// Drawing documents have no content of their own in their files; their
// exports show sheets.
class CATDftDrawingType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
  std::vector<ExportFile> ExportFiles(CATDocument& iDocument, const CATUnicodeString& iPath,
                                      const CATUnicodeString& iFormat) override {
    CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(iDocument);
    CATDftDrawingObj* pDrawing =
        !!spDrawing ? dynamic_cast<CATDftDrawingObj*>(static_cast<CATIDrawing*>(spDrawing)) : nullptr;
    if (!pDrawing) return CATDocumentType::ExportFiles(iDocument, iPath, iFormat);
    auto SheetRecord = [](const CATISheet_var& spSheet) {
      return CATDocumentRecord{"sheet", CATISpecObject_var(spSheet)->GetName()};
    };
    const bool bPdf = iFormat == "pdf";
    if (!bPdf) return {{iPath, {SheetRecord(pDrawing->GetCurrentSheet())}}};
    if (pDrawing->Sheets().size() < 2 || AllSheetsInOneFile()) {
      ExportFile All{iPath, {}};
      for (const CATISheet_var& spSheet : pDrawing->Sheets()) All.records.push_back(SheetRecord(spSheet));
      return {All};
    }
    // One file per sheet beside the asked one: base name, "_", the sheet's
    // name with its dots made underscores.
    std::string Base = iPath.ConvertToStdString();
    const size_t Slash = Base.rfind('/');
    const size_t Dot = Base.rfind('.');
    if (Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash)) Base.erase(Dot);
    std::vector<ExportFile> Files;
    for (const CATISheet_var& spSheet : pDrawing->Sheets()) {
      std::string Name = CATISpecObject_var(spSheet)->GetName().ConvertToStdString();
      for (char& c : Name)
        if (c == '.') c = '_';
      Files.push_back({CATUnicodeString((Base + "_" + Name + ".pdf").c_str()), {SheetRecord(spSheet)}});
    }
    return Files;
  }
};

const bool s_drawingTypeRegistered = [] {
  CATDocumentType::Register("CATDrawing", nullptr, new CATDftDrawingType());
  return true;
}();

}  // namespace

CATImplementClass(CATDftSheet, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISheet, CATDftSheet);
CATImplementBOA(CATISpecObject, CATDftSheet);
CATImplementClass(CATDftDrawingObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIDrawing, CATDftDrawingObj);
CATImplementBOA(CATIDftDrawing, CATDftDrawingObj);
CATImplementBOA(CATIParmPublisher, CATDftDrawingObj);
CATImplementBOA(CATISpecObject, CATDftDrawingObj);
CATImplementClass(CATDftRootContainerExt, DataExtension, CATBaseUnknown, CATOmbRootContainer);
CATImplementBOA(CATICkeParmFactory, CATDftRootContainerExt);
CATImplementBOA(CATIParmPublisher, CATDftRootContainerExt);
CATImplementClass(CATDftDocumentServicesExt, DataExtension, CATBaseUnknown, CATDocument);
CATImplementBOA(CATIDftDocumentServices, CATDftDocumentServicesExt);

CATIDrawing_var CATDftDrawingModel::GetDrawing(CATDocument& iDocument) {
  if (!(iDocument.GetType() == "CATDrawing")) return CATIDrawing_var();
  CATDftRootContainerExt* pExt = RootExtOf(iDocument);
  return pExt ? pExt->Drawing() : CATIDrawing_var();
}

HRESULT CATDftDrawingModel::AddParameter(CATDocument& iDocument, const CATUnicodeString& iName,
                                         const CATUnicodeString& iTypeName, const CATUnicodeString& iValue,
                                         CATBoolean iHasValue) {
  CATIDrawing_var spDrawing = GetDrawing(iDocument);
  if (!spDrawing) return E_FAIL;
  return CATKnowledgeModel::AddParameter(spDrawing,
                                         CATKnowledgeModel::NewParameter(iName, iTypeName, iValue, iHasValue));
}

HRESULT CATDftDrawingModel::AddSheet(CATDocument& iDocument, const CATUnicodeString& iName) {
  CATIDrawing_var spDrawing = GetDrawing(iDocument);
  CATDftDrawingObj* pDrawing =
      !!spDrawing ? dynamic_cast<CATDftDrawingObj*>(static_cast<CATIDrawing*>(spDrawing)) : nullptr;
  if (!pDrawing) return E_FAIL;
  return pDrawing->AddSheet(iName);
}
