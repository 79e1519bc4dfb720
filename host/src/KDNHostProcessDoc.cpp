// The product list of a process document, as a process planner fills it
// (see the header).

#include "KDNHostProcessDoc.h"

#include <cctype>

#include "CATAsmProcessProducts.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNHostDumps.h"
#include "KDNHostScript.h"

namespace {

KDNHostOutcome HpDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
// A refusal is told by its message alone; the pending CATError is dropped so that it does not
// linger after the line has been answered.
KDNHostOutcome HpRefused(const std::string& iMessage) {
  CATError::CATCleanLastError();
  return KDNHostOutcome{false, iMessage};
}

// An icon's name: letters, digits and underscores, as the installation's
// images are named.
bool HpIsIconName(const std::string& iName) {
  if (iName.empty()) return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (const char c : iName)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The process document DOC and its product list, made when it has none.
bool HpProductList(const std::string& iDocument, CATDocument** ppProcess, CATIProduct_var* pspList,
                   std::string* pProblem) {
  *ppProcess = KDNHostDumps::FindDocument(iDocument, pProblem);
  if (!*ppProcess) return false;
  const std::string File = KDNHostDumps::FileName((*ppProcess)->StorageName());
  if (!((*ppProcess)->GetType() == "CATProcess")) {
    *pProblem = File + " is no process document";
    return false;
  }
  // A missing list is an expected case here, so the reason FindRootProduct gives is dropped and
  // the list is made instead. Only a failure to make it is reported.
  std::string Ignored;
  *pspList = KDNHostDumps::FindRootProduct(iDocument, nullptr, &Ignored);
  if (!*pspList && FAILED(CATAsmNewProcessProductList(**ppProcess, "ProductList", *pspList))) {
    *pProblem = "the product list of " + File + " cannot be made";
    return false;
  }
  return true;
}

// Used for the summary after the insertion is done: a failure to get the name is cleared and does
// not turn the insertion into a refusal.
std::string HpInstanceName(const CATIProduct_var& spInstance) {
  CATUnicodeString usName;
  if (FAILED(spInstance->GetPrdInstanceName(usName))) CATError::CATCleanLastError();
  return usName.ConvertToStdString();
}

// Both documents are resolved before AddProduct, so a wrong DOC or SOURCE is refused with no
// instance added. The link to the source is added last, once the instance exists.
KDNHostOutcome HpInsert(const std::string& iDocument, const std::string& iSource) {
  CATDocument* pProcess = nullptr;
  CATIProduct_var spList;
  std::string Problem, SourceFile;
  if (!HpProductList(iDocument, &pProcess, &spList, &Problem)) return HpRefused(Problem);
  const std::string File = KDNHostDumps::FileName(pProcess->StorageName());
  CATDocument* pSource = nullptr;
  const CATIProduct_var spSource = KDNHostDumps::FindRootProduct(iSource, &SourceFile, &Problem, &pSource);
  if (!spSource) return HpRefused(Problem);
  // The documents are compared by pointer, not by the words of the script, so the same document is
  // recognised even when it is named once by file name and once by path.
  if (pSource == pProcess) return HpRefused("a process document cannot be inserted into its own product list");
  const CATIProduct_var spInstance = spList->AddProduct(spSource);
  if (!spInstance) return HpRefused(SourceFile + " cannot be inserted into the product list of " + File);
  // The process now uses the product: its container lists it among the
  // process's products, as it lists every document the process links so.
  pProcess->AddLink("ProcessProduct", pSource->StorageName());
  return HpDone(spSource->GetPartNumber().ConvertToStdString() + " (" + SourceFile +
                ") inserted into the product list of " + File + " as " +
                KDNHostScript::Quote(HpInstanceName(spInstance)));
}

// Unlike an insert, no other document is involved: the component is made from its name alone, so
// no link is added. The icon is set on the instance AddProduct returns and therefore has to come
// after it.
KDNHostOutcome HpResource(const std::string& iDocument, const std::string& iName, const std::string& iIcon) {
  CATDocument* pProcess = nullptr;
  CATIProduct_var spList;
  std::string Problem;
  if (!HpProductList(iDocument, &pProcess, &spList, &Problem)) return HpRefused(Problem);
  const std::string File = KDNHostDumps::FileName(pProcess->StorageName());
  const CATIProduct_var spInstance = spList->AddProduct(CATUnicodeString(iName.c_str()));
  if (!spInstance) return HpRefused("no resource " + KDNHostScript::Quote(iName) + " can be inserted into " + File);
  if (FAILED(CATAsmSetCustoIconName(spInstance, iIcon.c_str())))
    return HpRefused("the resource " + KDNHostScript::Quote(iName) + " cannot show the icon " + iIcon);
  return HpDone("resource " + iName + " inserted into the product list of " + File + " as " +
                KDNHostScript::Quote(HpInstanceName(spInstance)) + ", shown with the icon " + iIcon);
}

}  // namespace

// Run relies on these checks, as it indexes the words without looking at their number. The counts
// include the word after the verb: "process insert A B" gives 3 arguments, "process resource A N
// I" gives 4.
std::string KDNHostProcessDoc::CheckLine(const std::vector<std::string>& iArguments) {
  const char* const pcUsage = "usage: process insert DOC SOURCE|resource DOC NAME ICON";
  if (iArguments.empty()) return pcUsage;
  if (iArguments[0] == "insert")
    return iArguments.size() == 3 && !iArguments[1].empty() && !iArguments[2].empty() ? "" : pcUsage;
  if (iArguments[0] != "resource" || iArguments.size() != 4 || iArguments[1].empty() || iArguments[2].empty())
    return pcUsage;
  // An empty ICON needs no test above, since HpIsIconName refuses it; it gets the message about
  // the icon instead of the usage.
  return HpIsIconName(iArguments[3]) ? ""
                                     : "the icon " + KDNHostScript::Quote(iArguments[3]) +
                                           " is no icon's name (letters, digits and underscores)";
}

// Expects a line for which CheckLine returned "". Every first word other than "insert" is taken as
// "resource" here, so a new sub-command needs its own branch as well as its check. An error left
// from earlier work is cleared first.
KDNHostOutcome KDNHostProcessDoc::Run(const KDNHostScriptLine& iLine) {
  CATError::CATCleanLastError();
  if (iLine.arguments[0] == "insert") return HpInsert(iLine.arguments[1], iLine.arguments[2]);
  return HpResource(iLine.arguments[1], iLine.arguments[2], iLine.arguments[3]);
}
