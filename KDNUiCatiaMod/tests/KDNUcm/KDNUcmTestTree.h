#ifndef KDNUcmTestTree_h
#define KDNUcmTestTree_h
// What the decoration tests read of a product tree: the first root of a
// document as a product, and the tree the navigator shows.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "KDNTestSupport.h"

namespace kdn_ucm_test {

// The document's first root as a product (null when it has none).
inline CATIProduct_var UcmRootOf(CATDocument* pDocument) {
  CATIDocRoots_var spRoots(pDocument);
  std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(!!spRoots ? spRoots->GiveDocRoots() : nullptr);
  return pRoots && pRoots->Size() > 0 ? CATIProduct_var((*pRoots)[1]) : CATIProduct_var();
}

// The shown tree: per node its text, icon, masks (file names), short help,
// UI-active mark and expansion depth.
inline std::string UcmTree(CATNavigController* pController) {
  std::string Text;
  std::vector<std::pair<CATNavigNode*, int>> Stack;
  for (CATNavigNode* pRoot : pController->GetRootNodes()) Stack.emplace_back(pRoot, 0);
  while (!Stack.empty()) {
    CATNavigNode* pNode = Stack.back().first;
    const int iLevel = Stack.back().second;
    Stack.pop_back();
    std::string Line(2 * iLevel, ' ');
    Line += kdn_test::Join(pNode->GetIdentificators(), " | ") + " {" + pNode->GetIconName().ConvertToStdString() + "}";
    for (const CATNavigNode::Mask& Mask : pNode->GetMasks())
      Line += " " + std::filesystem::path(Mask.path.ConvertToStdString()).stem().string() + "@" +
              std::to_string(Mask.x) + "," + std::to_string(Mask.y);
    const CATUnicodeString usHelp = pNode->GetShortHelp();
    if (!(usHelp == pNode->GetIdentificators()[1])) Line += " [" + usHelp.ConvertToStdString() + "]";
    if (pNode->GetUIActive()) Line += " ui-active";
    Line += " depth=" + std::to_string(pNode->GetExpandDepth());
    Text += Line + "\n";
    const std::vector<CATNavigNode*>& Children = pNode->GetChildNodes();
    for (size_t i = Children.size(); i-- > 0;) Stack.emplace_back(Children[i], iLevel + 1);
  }
  return Text;
}

}  // namespace kdn_ucm_test

#endif
