// The additional PDM-request attributes and dialog values of a document's
// reference products (see the header).

#include "KDNHostRequestAttrs.h"

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDocUtil.h"
#include "KDNHostDumps.h"
#include "KDNIPsnNode.h"

namespace {

void HraForget(HRESULT hr) {
  if (FAILED(hr)) CATError::CATCleanLastError();
}

// The product's line, empty when it carries nothing.
std::string HraLine(const CATIProduct_var& spReference) {
  KDNIPsnNode_var spIPsnNode(spReference);
  if (!spIPsnNode) return "";
  CATListValCATUnicodeString Names, Values;
  HRESULT hr = spIPsnNode->GetSyncInfoAttributes(&Names, &Values, FALSE, FALSE);
  HraForget(hr);
  std::map<std::string, std::string> Attributes;
  for (int i = 1; SUCCEEDED(hr) && i <= Names.Size() && i <= Values.Size(); i++)
    Attributes[Names[i].ConvertToStdString()] = Values[i].ConvertToStdString();
  CATUnicodeString usDialogXml;
  hr = spIPsnNode->GetDialogXmlString(&usDialogXml);
  HraForget(hr);
  const bool bDialog = SUCCEEDED(hr) && usDialogXml.GetLengthInChar() > 0;
  if (Attributes.empty() && !bDialog) return "";
  std::string Line = "  " + spReference->GetPartNumber().ConvertToStdString() + ":";
  for (const auto& Attribute : Attributes) Line += " " + Attribute.first + "=" + Attribute.second;
  if (bDialog) Line += Attributes.empty() ? " dialog values" : ", dialog values";
  return Line;
}

void HraWalk(const CATIProduct_var& spProduct, bool bRoot, std::set<const void*>* pSeen,
             std::vector<std::string>* pLines) {
  const CATIProduct_var spReference = bRoot ? spProduct : spProduct->GetReferenceProduct();
  if (!!spReference && pSeen->insert(static_cast<const void*>(spReference.operator->())).second) {
    const std::string Line = HraLine(spReference);
    if (!Line.empty()) pLines->push_back(Line);
  }
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
    CATIProduct_var spChild((*pChildren)[i]);
    if (!!spChild) HraWalk(spChild, false, pSeen, pLines);
  }
  delete pChildren;
}

}  // namespace

KDNHostOutcome KDNHostRequestAttrs::Run(const std::string& iDocument, std::ostream& out) {
  std::string Problem, File;
  const CATIProduct_var spRoot = KDNHostDumps::FindRootProduct(iDocument, &File, &Problem);
  if (!spRoot) return KDNHostOutcome{false, Problem};
  std::set<const void*> Seen;
  std::vector<std::string> Lines;
  HraWalk(spRoot, true, &Seen, &Lines);
  for (const std::string& Line : Lines) out << Line << "\n";
  const std::string Count = Lines.size() == 1 ? "1 product" : std::to_string(Lines.size()) + " products";
  return KDNHostOutcome{true, Count + " of " + File + " with request attributes or dialog values"};
}
