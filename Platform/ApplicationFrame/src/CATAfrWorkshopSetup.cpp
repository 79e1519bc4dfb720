// The workshop of a document type: found through its transition, asked for
// its commands and access tree, with its workbenches and add-ins.

#include "CATAfrWorkshopSetup.h"

#include "CATAfrWorkshopHeaders.h"
#include "CATCmdWorkshop.h"
#include "CATDictionaryLateTypes.h"
#include "CATDocumentTypeNames.h"
#include "CATExtIWorkbenchTransition.h"
#include "CATIWorkbench.h"
#include "CATIWorkbenchAddin.h"
#include "CATIWorkshop.h"
#include "CATMetaClass.h"

// Sets up the workshop of a document type: the transitions are searched for one that names the
// type, and its late type gives the workshop's name. The workshop's commands and tree come first,
// then its workbenches, then the add-ins of both. Around each of these steps the declared headers
// are noted before and the new ones taken over after. The trees and toolbars made are kept in one
// record per set-up, and CATAfrEndWorkshops releases them.
const IID IID_CATIWorkshop = {0x4b1e9c72, 0x2f3d, 0x4a52, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x01}};
const IID IID_CATIWorkbench = {0x4b1e9c72, 0x2f3d, 0x4a52, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x02}};
const IID IID_CATIWorkbenchTransition = {0x4b1e9c72, 0x2f3d, 0x4a52, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x03}};

CATImplementInterface(CATIWorkshop, CATBaseUnknown);
CATImplementInterface(CATIWorkbench, CATBaseUnknown);
CATImplementInterface(CATIWorkbenchTransition, CATBaseUnknown);

CATImplementClass(CATCmdWorkshop, Implementation, CATCmdContainer, CATNull);
CATImplementClass(CATExtIWorkbenchTransition, Implementation, CATBaseUnknown, CATNull);

CATCmdWorkshop::CATCmdWorkshop(const CATString& iName, int iPersistence) : CATCmdContainer(iName, iPersistence) {}

CATCmdWorkshop::~CATCmdWorkshop() {
  if (_menu) _menu->Release();
  _menu = nullptr;
}

// Takes over the caller's reference, as no AddRef is made. Setting the same menu again returns
// early, because the release below would drop the very menu being kept.
void CATCmdWorkshop::SetMenu(CATCmdContainer* iMenu) {
  if (iMenu == _menu) return;
  if (_menu) _menu->Release();
  _menu = iMenu;
}

CATExtIWorkbenchTransition::CATExtIWorkbenchTransition() {}
CATExtIWorkbenchTransition::~CATExtIWorkbenchTransition() {}

int CATExtIWorkbenchTransition::DoTransition(const CATString&, const CATString&, const CATString&,
                                             const CATString&) {
  return 0;
}

namespace {

std::vector<CATAfrWorkshop>& WorkshopSetups() {
  static auto* s_pWorkshops = new std::vector<CATAfrWorkshop>();
  return *s_pWorkshops;
}

// Whether a transition's document type names iDocumentType.
bool WorkshopNamesType(const std::string& iTransitionType, const std::string& iDocumentType) {
  // An empty transition type matches nothing, not even an empty document type.
  if (iTransitionType.empty()) return false;
  if (iTransitionType == iDocumentType) return true;
  return CATDocumentTypeOfName(CATUnicodeString(iTransitionType.c_str())).ConvertToStdString() == iDocumentType;
}

// Makes a component of a late type as the platform interface iid.
template <class T>
T* WorkshopMake(const std::string& iLateType, const IID& iid) {
  CATLoadLibrariesOfLateType(iLateType.c_str());
  T* pObject = nullptr;
  if (FAILED(CATInstantiateComponent(iLateType.c_str(), iid, (void**)&pObject))) return nullptr;
  return pObject;
}

// Every add-in of the interface named iInterface: commands, then toolbars.
HRESULT WorkshopSetUpAddins(const char* iInterface, CATAfrWorkshop* ioWorkshop) {
  // A workshop or workbench without an add-in interface is no failure.
  if (!iInterface || !*iInterface) return S_OK;
  HRESULT hr = S_OK;
  std::vector<CATIWorkbenchAddin*> Addins;
  for (const std::string& LateType : CATGetLateTypesOfInterface(iInterface)) {
    CATIWorkbenchAddin* pAddin = WorkshopMake<CATIWorkbenchAddin>(LateType, IID_CATIWorkbenchAddin);
    // An add-in that can't be made turns the result to E_FAIL, but the others are still set up.
    if (pAddin)
      Addins.push_back(pAddin);
    else
      hr = E_FAIL;
  }
  // The commands of all the add-ins are created before the first toolbar, so a toolbar can use a
  // command that a later add-in declares.
  for (CATIWorkbenchAddin* pAddin : Addins) {
    const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
    pAddin->CreateCommands();
    CATAfrTakeNewHeaders(Before);
  }
  for (CATIWorkbenchAddin* pAddin : Addins) {
    const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
    if (CATCmdContainer* pToolbar = pAddin->CreateToolbars()) ioWorkshop->toolbars.push_back(pToolbar);
    CATAfrTakeNewHeaders(Before);
    pAddin->Release();
  }
  return hr;
}

}  // namespace

HRESULT CATAfrSetUpWorkshop(const char* iDocumentType, std::string* oWorkshop) {
  const std::string DocumentType = iDocumentType ? iDocumentType : "";
  static const std::string Suffix = "_trans";
  std::string Name, TransitionType;
  for (const std::string& LateType : CATGetLateTypesOfInterface("CATIWorkbenchTransition")) {
    // The suffix must follow a non-empty name: "Abc_trans" gives the workshop "Abc", while
    // "_trans" alone is skipped. compare returns nonzero when the ending differs.
    if (LateType.size() <= Suffix.size() || LateType.compare(LateType.size() - Suffix.size(), Suffix.size(), Suffix))
      continue;
    CATIWorkbenchTransition* pTransition = WorkshopMake<CATIWorkbenchTransition>(LateType, IID_CATIWorkbenchTransition);
    if (!pTransition) continue;
    const std::string Type = pTransition->GetDocumentType().GetStdString();
    pTransition->Release();
    if (WorkshopNamesType(Type, DocumentType)) {
      Name = LateType.substr(0, LateType.size() - Suffix.size());
      TransitionType = Type;
      break;
    }
  }
  // No transition names the type. S_FALSE passes SUCCEEDED, so a caller has to compare with it to
  // tell this case from a workshop set up.
  if (Name.empty()) return S_FALSE;
  if (oWorkshop) *oWorkshop = Name;
  CATIWorkshop* pWorkshop = WorkshopMake<CATIWorkshop>(Name, IID_CATIWorkshop);
  // Nothing is recorded on this return, though oWorkshop already holds the name found.
  if (!pWorkshop) return E_FAIL;
  CATAfrWorkshop Workshop;
  Workshop.name = Name;
  Workshop.documentType = TransitionType;
  HRESULT hr = S_OK;
  {
    const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
    pWorkshop->CreateCommands();
    Workshop.workshop = pWorkshop->CreateWorkshop();
    CATAfrTakeNewHeaders(Before);
  }
  // Copied into strings before the Release below, since the pointers may not outlive the workshop
  // object.
  const std::string WorkbenchInterface = pWorkshop->GetWorkbenchInterface() ? pWorkshop->GetWorkbenchInterface() : "";
  const std::string AddinInterface = pWorkshop->GetAddinInterface() ? pWorkshop->GetAddinInterface() : "";
  pWorkshop->Release();
  std::vector<std::string> WorkbenchAddins;
  if (!WorkbenchInterface.empty()) {
    for (const std::string& LateType : CATGetLateTypesOfInterface(WorkbenchInterface.c_str())) {
      CATIWorkbench* pWorkbench = WorkshopMake<CATIWorkbench>(LateType, IID_CATIWorkbench);
      if (!pWorkbench) {
        hr = E_FAIL;
        continue;
      }
      const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
      pWorkbench->CreateCommands();
      if (CATCmdContainer* pTree = pWorkbench->CreateWorkbench()) Workshop.workbenches.push_back(pTree);
      CATAfrTakeNewHeaders(Before);
      // Noted only; these add-ins run after the workshop's own.
      if (const char* pcAddin = pWorkbench->GetAddinInterface()) WorkbenchAddins.push_back(pcAddin);
      pWorkbench->Release();
    }
  }
  if (FAILED(WorkshopSetUpAddins(AddinInterface.c_str(), &Workshop))) hr = E_FAIL;
  // An interface equal to the workshop's is passed over, or its add-ins would be set up a second
  // time.
  for (const std::string& Interface : WorkbenchAddins)
    if (Interface != AddinInterface && FAILED(WorkshopSetUpAddins(Interface.c_str(), &Workshop))) hr = E_FAIL;
  // Recorded even when hr is E_FAIL, so that the trees and toolbars that were made are released at
  // the end.
  WorkshopSetups().push_back(Workshop);
  return hr;
}

const std::vector<CATAfrWorkshop>& CATAfrGetWorkshops() { return WorkshopSetups(); }

void CATAfrEndWorkshops() {
  for (CATAfrWorkshop& Workshop : WorkshopSetups()) {
    // CreateWorkshop's result is stored unchecked and may be null; the two lists below only ever
    // receive non-null pointers.
    if (Workshop.workshop) Workshop.workshop->Release();
    for (CATCmdContainer* pTree : Workshop.workbenches) pTree->Release();
    for (CATCmdContainer* pToolbar : Workshop.toolbars) pToolbar->Release();
  }
  WorkshopSetups().clear();
}
