// The user's selection in the product tree of a CATIA window (see the
// header).

#include "KDNHostProductTree.h"

#include <sstream>

#include "CATCSO.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNHostDesign.h"
#include "KDNHostScript.h"

namespace {

KDNHostOutcome TreeFailed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

// The word "more" of a control click, if any, taken off.
bool TreeTakeMore(std::vector<std::string>& ioArguments) {
  // Changes the caller's list: after a true return "product" stands first, so the code that
  // follows uses the same indexes with and without "more".
  if (ioArguments.empty() || ioArguments[0] != "more") return false;
  ioArguments.erase(ioArguments.begin());
  return true;
}

}  // namespace

// Decides by the leading words only, so that a line with missing words still counts as a product
// tree line and CheckLine can answer it with the usage. "select more product" gives iFirst 1 and
// is accepted.
bool KDNHostProductTree::IsProductTreeLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb != "select") return false;
  const size_t iFirst = !iArguments.empty() && iArguments[0] == "more" ? 1 : 0;
  return iArguments.size() > iFirst && iArguments[iFirst] == "product";
}

std::string KDNHostProductTree::CheckLine(const std::vector<std::string>& iArguments) {
  std::vector<std::string> Words = iArguments;
  TreeTakeMore(Words);
  return Words.size() == 3 && !Words[1].empty() && !Words[2].empty() ? ""
                                                                     : "usage: select [more] product DOC PATH";
}

KDNHostOutcome KDNHostProductTree::Run(const KDNHostScriptLine& iLine, std::ostream&) {
  CATError::CATCleanLastError();
  // A copy, because taking off "more" erases an element and the script line is const. Document and
  // Path refer into this copy, so it must not change after they are bound.
  std::vector<std::string> Words = iLine.arguments;
  const bool bAdd = TreeTakeMore(Words);
  const std::string& Document = Words[1];
  const std::string& Path = Words[2];
  CATDocument* pDocument = nullptr;
  std::string Problem;
  // Product, window and selection set are all found before anything is changed; a failure up to
  // there leaves the current window and the selection as they were.
  const CATIProduct_var spLeaf = KDNHostDesign::ProductAt(Document, Path, &pDocument, &Problem);
  if (!spLeaf) return TreeFailed(Problem);
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pWindow = nullptr;
  if (pLayout) {
    CATListPtrCATFrmWindow Windows = pLayout->GetWindowList(nullptr, pDocument);
    // CATIA's lists count from 1, so this is the first window of the document.
    if (Windows.Size() > 0) pWindow = Windows[1];
  }
  if (!pWindow) return TreeFailed("the document " + Document + " is shown in no window");
  CATCSO* pCSO = pWindow->GetEditor() ? pWindow->GetEditor()->GetCSO() : nullptr;
  if (!pCSO) return TreeFailed("the window of " + Document + " has no selection");

  // The path the tree shows: the root product, then each instance down to
  // the one clicked.
  CATPathElement* pPath = new CATPathElement();
  CATIProduct_var spRoot;
  (void)KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot);
  CATError::CATCleanLastError();
  pPath->AddChildElement(spRoot);
  // The path "." means the root product itself, which is already in the path element.
  if (Path != ".") {
    std::stringstream Steps(Path);
    std::string Step, Walked;
    // Each pass looks up a longer path from the root: "A.1/B.1" adds the product at "A.1", then
    // the one at "A.1/B.1". The whole path was resolved above, so its steps are expected to
    // resolve too.
    while (std::getline(Steps, Step, '/')) {
      Walked += (Walked.empty() ? "" : "/") + Step;
      CATDocument* pSame = nullptr;
      pPath->AddChildElement(KDNHostDesign::ProductAt(Document, Walked, &pSame, &Problem));
    }
  }
  pLayout->SetCurrentWindow(pWindow);
  // A plain click replaces the selection, a control click keeps it; emptying must come before the
  // new path is added.
  if (!bAdd) pCSO->Empty();
  pCSO->AddElement(pPath);
  // Gives up the reference held since new; the selection keeps its own.
  pPath->Release();
  return KDNHostOutcome{true, Path + " of " + Document + (bAdd ? " added to the selection" : " selected")};
}
