// The drawing of a drawing document, the drafting services of documents and
// the knowledge services of a drawing's root container.

#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATICkeParmFactory.h"
#include "CATIDftDocumentServices.h"
#include "CATILinkableObject.h"
#include "CATISpecObject.h"
#include "CATKnowledgeModel.h"

const IID IID_CATIDrawing = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x01}};
const IID IID_CATIDftDocumentServices = {0x5c2e1a02, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x20, 0x02}};

CATImplementInterface(CATIDrawing, CATBaseUnknown);
CATImplementInterface(CATIDftDocumentServices, CATBaseUnknown);

namespace {

class CATDftDrawingObj : public CATIDrawing, public CATCkePublisherBase, public CATISpecObject {
  CATDeclareClass;

 public:
  CATDftDrawingObj() = default;
  int GetSheetCount() override { return 1; }
  CATUnicodeString GetName() override { return "Drawing"; }
  CATUnicodeString GetDisplayName() override { return "Drawing"; }
  CATUnicodeString GetType() override { return "Drawing"; }
  CATISpecObject* GetFather() override { return nullptr; }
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

}  // namespace

CATImplementClass(CATDftDrawingObj, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIDrawing, CATDftDrawingObj);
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
