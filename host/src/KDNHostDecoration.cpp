// The product tree as CATIA's navigator shows it (see the header): the tree
// of the document's root product is shown in a navigation box, which makes
// and refreshes every node as CATIA does when it shows a product window, and
// each node's look is printed.

#include "KDNHostDecoration.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATUnicodeString.h"
#include "KDNDocUtil.h"
#include "KDNHostDumps.h"

namespace {

// A mask's file as found along "CATGraphicPath": the part below the folder
// that holds it, else the full path.
std::string HdecMaskFile(const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  const char* pcFolders = std::getenv("CATGraphicPath");
  std::string Folders = pcFolders ? pcFolders : "";
  size_t iStart = 0;
  while (iStart <= Folders.size()) {
    const size_t iEnd = Folders.find(':', iStart);
    std::string Folder = Folders.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
    iStart = iEnd == std::string::npos ? Folders.size() + 1 : iEnd + 1;
    if (Folder.empty()) continue;
    if (Folder.back() != '/') Folder += '/';
    if (Path.compare(0, Folder.size(), Folder) == 0) return Path.substr(Folder.size());
  }
  return Path;
}

std::string HdecLine(CATNavigNode* pNode, int iLevel) {
  std::string Line(2 + 2 * iLevel, ' ');
  const CATListValCATUnicodeString& Lines = pNode->GetIdentificators();
  for (int i = 1; i <= Lines.Size(); i++) Line += (i > 1 ? " | " : "") + Lines[i].ConvertToStdString();
  if (pNode->IconWasSet()) Line += " {" + pNode->GetIconName().ConvertToStdString() + "}";
  for (const CATNavigNode::Mask& Mask : pNode->GetMasks())
    Line += " +" + HdecMaskFile(Mask.path) + "@" + std::to_string(Mask.x) + "," + std::to_string(Mask.y) + "/" +
            std::to_string(Mask.mode);
  const CATUnicodeString usHelp = pNode->GetShortHelp();
  if (Lines.Size() == 0 || !(usHelp == Lines[1])) Line += " [" + usHelp.ConvertToStdString() + "]";
  if (pNode->GetUIActive()) Line += " ui-active";
  if (pNode->GetExpandDepth() >= 0) Line += " depth=" + std::to_string(pNode->GetExpandDepth());
  return Line;
}

}  // namespace

KDNHostOutcome KDNHostDecoration::Run(const std::string& iDocument, std::ostream& out) {
  std::string Problem, File;
  const CATIProduct_var spRoot = KDNHostDumps::FindRootProduct(iDocument, &File, &Problem);
  if (!spRoot) return KDNHostOutcome{false, Problem};

  CATNavigBox Box(spRoot);
  CATNavigController* pController = Box.GetController();
  pController->Show();
  size_t iNodes = 0;
  pController->ForEachShownNode([&](CATNavigNode* pNode, int iLevel) {
    iNodes++;
    out << HdecLine(pNode, iLevel) << "\n";
  });
  return KDNHostOutcome{true, std::to_string(iNodes) + (iNodes == 1 ? " node" : " nodes") +
                                  " in the product tree of " + File};
}
