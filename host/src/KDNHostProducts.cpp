// What the user does in CATIA's product tree (see the header).

#include "KDNHostProducts.h"

#include "CATCSO.h"
#include "CATCmdContainer.h"
#include "CATIProviders.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATPathElement.h"
#include "KDNHostDesign.h"
#include "KDNHostPdmWindows.h"
#include "KDNHostScript.h"

namespace {

KDNHostOutcome ProductsFailed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

// The window whose editor shows the document (the first of several).
CATFrmWindow* ProductsWindowOf(CATDocument* pDocument) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return nullptr;
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++)
    if (Windows[i] && Windows[i]->GetEditor() && Windows[i]->GetEditor()->GetDocument() == pDocument) return Windows[i];
  return nullptr;
}

// The product's path in its document's window, which becomes the current
// one; the selection emptied first unless bAdd. Null with the failure when
// there is no such product or window.
CATBaseUnknown* ProductsClick(const std::string& iDocument, const std::string& iPath, bool bAdd,
                              CATDocument** ppDocument, KDNHostOutcome* pFailure) {
  std::string Problem;
  const std::vector<CATIProduct_var> Steps = KDNHostDesign::ProductPath(iDocument, iPath, ppDocument, &Problem);
  if (Steps.empty()) {
    *pFailure = ProductsFailed(Problem);
    return nullptr;
  }
  CATFrmWindow* pWindow = ProductsWindowOf(*ppDocument);
  if (!pWindow) {
    *pFailure = ProductsFailed(iDocument + " is shown in no window: the user cannot click in its product tree");
    return nullptr;
  }
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
  if (!pCSO) {
    *pFailure = ProductsFailed(iDocument + " has no selection");
    return nullptr;
  }
  CATBaseUnknown* pProduct = Steps.back();
  if (!bAdd) pCSO->Empty();
  CATPathElement* pPathElement = new CATPathElement();
  for (const CATIProduct_var& spStep : Steps) pPathElement->AddChildElement(CATBaseUnknown_var(spStep));
  pCSO->AddElement(pPathElement);
  pPathElement->Release();
  return pProduct;
}

}  // namespace

bool KDNHostProducts::IsProductLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "dump") return iArguments.size() > 1 && iArguments[0] == "menu" && iArguments[1] == "product";
  if (iVerb == "contextmenu" || iVerb == "activate") return !iArguments.empty() && iArguments[0] == "product";
  if (iVerb != "select") return false;
  const size_t iFirst = !iArguments.empty() && iArguments[0] == "more" ? 1 : 0;
  return iArguments.size() > iFirst && iArguments[iFirst] == "product";
}

std::string KDNHostProducts::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "dump")
    return iArguments.size() == 4 && !iArguments[2].empty() && !iArguments[3].empty()
               ? ""
               : "usage: dump menu product DOC PATH";
  if (iVerb == "activate")
    return iArguments.size() == 3 && !iArguments[1].empty() && !iArguments[2].empty()
               ? ""
               : "usage: activate product DOC PATH";
  if (iVerb == "contextmenu")
    return iArguments.size() == 4 && !iArguments[1].empty() && !iArguments[2].empty() && !iArguments[3].empty()
               ? ""
               : "usage: contextmenu product DOC PATH ITEM";
  const size_t iFirst = iArguments[0] == "more" ? 1 : 0;
  return iArguments.size() == iFirst + 3 && !iArguments[iFirst + 1].empty() && !iArguments[iFirst + 2].empty()
             ? ""
             : "usage: select [more] product DOC PATH";
}

KDNHostOutcome KDNHostProducts::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  CATError::CATCleanLastError();
  KDNHostOutcome Failure;
  CATDocument* pDocument = nullptr;
  if (iLine.verb == "dump") {
    // A right click on the product: it becomes the selection, and the
    // menu opens as CATIA builds it, the program's entries among it.
    const std::string& Document = iLine.arguments[2];
    const std::string& Path = iLine.arguments[3];
    CATBaseUnknown* pProduct = ProductsClick(Document, Path, false, &pDocument, &Failure);
    if (!pProduct) return Failure;
    CATCmdContainer* pMenu = CATAfrBuildContextMenu(pDocument, pProduct);
    CATError::CATCleanLastError();
    if (!pMenu) return ProductsFailed("the context menu of " + Path + " in " + Document + " does not open");
    const int iCount = KDNHostPdmWindows::PrintMenu(pMenu, nullptr, out);
    pMenu->Release();
    return KDNHostOutcome{true, std::to_string(iCount) + (iCount == 1 ? " entry" : " entries") +
                                    " in the context menu of " +
                                    KDNHostScript::ProductPathSeen(Path) +
                                    " in " + Document};
  }
  if (iLine.verb == "contextmenu") {
    // A right click on the product and a pick in the menu CATIA builds.
    const std::string& Document = iLine.arguments[1];
    const std::string& Path = iLine.arguments[2];
    const std::string& Item = iLine.arguments[3];
    CATBaseUnknown* pProduct = ProductsClick(Document, Path, false, &pDocument, &Failure);
    if (!pProduct) return Failure;
    CATCmdContainer* pMenu = CATAfrBuildContextMenu(pDocument, pProduct);
    CATError::CATCleanLastError();
    if (!pMenu) return ProductsFailed("the context menu of " + Path + " in " + Document + " does not open");
    const std::string Where =
        "the context menu of " + KDNHostScript::ProductPathSeen(Path) + " in " +
        Document;
    const KDNHostOutcome Picked = KDNHostPdmWindows::PickMenuEntry(pMenu, nullptr, Item, Where);
    if (!Picked.bSucceeded) return Picked;
    return KDNHostOutcome{true, KDNHostScript::Quote(Item) + " picked in " + Where};
  }
  if (iLine.verb == "activate") {
    // A double click on the product: it is selected and becomes the
    // editor's UI-active object, the product being edited.
    const std::string& Document = iLine.arguments[1];
    const std::string& Path = iLine.arguments[2];
    std::string Problem;
    const std::vector<CATIProduct_var> Steps = KDNHostDesign::ProductPath(Document, Path, &pDocument, &Problem);
    if (Steps.empty()) return ProductsFailed(Problem);
    if (!ProductsClick(Document, Path, false, &pDocument, &Failure)) return Failure;
    CATPathElement* pActive = new CATPathElement();
    for (const CATIProduct_var& spStep : Steps) pActive->AddChildElement(CATBaseUnknown_var(spStep));
    ProductsWindowOf(pDocument)->GetEditor()->SetUIActiveObject(pActive);
    pActive->Release();
    const std::string Seen = KDNHostScript::ProductPathSeen(Path);
    return KDNHostOutcome{true, Seen + " activated for editing in " + Document};
  }
  const bool bAdd = iLine.arguments[0] == "more";
  const size_t iFirst = bAdd ? 1 : 0;
  const std::string& Document = iLine.arguments[iFirst + 1];
  const std::string& Path = iLine.arguments[iFirst + 2];
  if (!ProductsClick(Document, Path, bAdd, &pDocument, &Failure)) return Failure;
  // The root product is "." in a script; the user sees the root itself.
  const std::string Seen = KDNHostScript::ProductPathSeen(Path);
  return KDNHostOutcome{true, Seen + (bAdd ? " added to the selection in " : " selected in ") + Document};
}
