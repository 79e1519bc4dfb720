// Property editors, their factories and the editor manager.

#include <string>

#include "CATEditor.h"
#include "CATEditorFactory.h"
#include "CATEditorManager.h"
#include "CATExtensionAdapter.h"
#include "CATIGenericFactory.h"

// An editor is found through its name alone: the name is turned into that of a factory interface,
// a manager component is queried for this interface, and the factory that answers creates the
// editor. CreateThroughManager carries out this chain for a manager and a result interface given
// by name, and CreateEditor narrows its result to CATIEditProperties. CATEditor supplies neutral
// defaults that a concrete editor overrides where it needs to. Neither manager nor factory is held
// between calls.
const IID IID_CATIGenericFactory = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x01}};
const IID IID_CATIEditProperties = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x02}};

CATImplementInterface(CATIGenericFactory, CATBaseUnknown);
CATImplementHandler(CATIGenericFactory, CATBaseUnknown);
CATImplementInterface(CATIEditProperties, CATBaseUnknown);
CATImplementHandler(CATIEditProperties, CATBaseUnknown);

CATImplementClass(CATEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, CATEditor);
CATImplementClass(CATExtensionAdapter, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATEditorFactory, Implementation, CATExtensionAdapter, CATNull);
CATImplementClass(CATEditorManager, Implementation, CATBaseUnknown, CATNull);

CATEditor::CATEditor() {}
CATEditor::~CATEditor() {}
// By default nothing is extracted: the caller's list is emptied, so entries from an earlier use do
// not survive.
void CATEditor::ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract, const CATListValCATBaseUnknown_var*) {
  oExtract.RemoveAll();
}
void CATEditor::BuildEditor(CATDialog*) {}
void CATEditor::SetPropertyValue(CATListValCATBaseUnknown_var&, CATEditPropertiesMode) {}
void CATEditor::CommitModification(CATListValCATBaseUnknown_var&) {}
void CATEditor::CancelModification(CATListValCATBaseUnknown_var&) {}
CATBoolean CATEditor::OKToRepaintOnCommit() { return TRUE; }
void CATEditor::CloseWindowFromEditor() {}
CATUnicodeString CATEditor::GetEditorTitle() { return CATUnicodeString(); }
void CATEditor::SetEditorSize(int& oSize) { oSize = 0; }
CATBoolean CATEditor::GetUndoFromEditor() { return FALSE; }

CATExtensionAdapter::CATExtensionAdapter() {}
CATExtensionAdapter::~CATExtensionAdapter() {}
CATEditorFactory::CATEditorFactory() {}
CATEditorFactory::~CATEditorFactory() {}
CATEditorManager::CATEditorManager() {}
CATEditorManager::~CATEditorManager() {}

// Inserts "I" after the first three characters and appends "Factory": "CATMyEditor" gives
// "CATIMyEditorFactory". A name of three characters or fewer has nothing after the prefix and
// gives an empty string, which CreateThroughManager treats as no interface.
CATUnicodeString CATEditorManager::FactoryInterfaceName(const CATUnicodeString& iEditorName) {
  const std::string Name = iEditorName.ConvertToStdString();
  if (Name.size() <= 3) return CATUnicodeString();
  return CATUnicodeString((Name.substr(0, 3) + "I" + Name.substr(3) + "Factory").c_str());
}

CATBaseUnknown* CATEditorManager::CreateThroughManager(const char* iManager, const CATUnicodeString& iEditorName,
                                                       const char* iInterface) {
  const CATUnicodeString usInterface = FactoryInterfaceName(iEditorName);
  CATMetaClass* pInterfaceMeta = usInterface.GetLengthInChar() > 0
                                     ? CATGetMetaClassByName(usInterface.ConvertToStdString().c_str())
                                     : nullptr;
  // The check for CATIGenericFactory is what permits the unchecked cast from void* further down; a
  // class of another kind or ancestry must stop here.
  if (!pInterfaceMeta || pInterfaceMeta->GetTypeOfClass() != CATClassKind_Interface ||
      !pInterfaceMeta->IsAKindOf("CATIGenericFactory"))
    return nullptr;
  CATBaseUnknown* pManager = nullptr;
  if (FAILED(::CATInstantiateComponent(iManager, IID_CATBaseUnknown, reinterpret_cast<void**>(&pManager))) ||
      !pManager)
    return nullptr;
  void* pFactoryInterface = nullptr;
  const HRESULT hr = pManager->QueryInterface(pInterfaceMeta->GetClassId(), &pFactoryInterface);
  // The manager is only needed for the query. Releasing it before the result is tested covers both
  // the failing and the successful path, and the factory pointer carries its own reference.
  pManager->Release();
  if (FAILED(hr) || !pFactoryInterface) return nullptr;
  // The factory interface derives from CATIGenericFactory alone.
  CATIGenericFactory* pFactory = static_cast<CATIGenericFactory*>(pFactoryInterface);
  // Answering the interface is not enough: the factory must also accept the exact editor name,
  // otherwise the result is null.
  CATBaseUnknown* pEditor = pFactory->IsFactoryOf(iEditorName) ? pFactory->CreateObject(iInterface) : nullptr;
  pFactory->Release();
  return pEditor;
}

HRESULT CATEditorManager::CreateEditor(const CATUnicodeString& iEditorName, CATIEditProperties** oppEditor) {
  if (!oppEditor) return E_FAIL;
  *oppEditor = nullptr;
  CATBaseUnknown* pEditor = CreateThroughManager("CATEditorManager", iEditorName, "CATIEditProperties");
  if (!pEditor) return E_FAIL;
  *oppEditor = dynamic_cast<CATIEditProperties*>(pEditor);
  // dynamic_cast adds no reference. On success the reference from creation passes to the caller;
  // on failure it has to be given back here.
  if (!*oppEditor) {
    pEditor->Release();
    return E_FAIL;
  }
  return S_OK;
}
