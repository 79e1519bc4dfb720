/*
 * Turns a product tree, its load registry entries, its multishape attributes or a folder's files
 * into plain text that can be compared with a golden text. The three tree printers share one
 * pattern: an entry function answers a fixed line for a null root, then a recursive helper appends
 * to a single string, the father before its children, in the order ChildrenOf gives. That order is
 * not sorted, so a changed child order changes the text. A failed query does not end the walk. The
 * folder printer stands apart and sorts its lines.
 */
#ifndef KDNSyncTestPrinters_h
#define KDNSyncTestPrinters_h
// Printers of the tree-synchronisation tests for golden texts, without
// GoogleTest:
// PrintProductTree: one line a product, indented two spaces a level: the root
// "<part number> [<type>]", an instance "<name> -> <part number> [<type>]"
// ("?" for the part number of a broken link), then what is not the default:
// "{<behaviour>}" (a node behaviour such as IgnoreNode or SkipNode), "deact"
// (representations but none active), "hidden", "@(c0 ... c11)" (a
// position other than the identity, rounded to 1e-9), "ro" and "dirty" (the
// document holding the reference).
// PrintLoadRegistry: one line a product, "<path>:" (instance names from the
// root, '/' between) and the registry's entries for it: instance flags
// (IgnoreAtUpdateInst, WriteInstanceNameAtUpdate, rel=<relation key>) and
// reference flags (IgnoreAtUpdateRef, IsAuxFile, Temp, CreatedAtLoad,
// ProcessOnlyDirectChildNodes, 2DCatProduct, ArchiveRoot=<file>,
// type=<PDM node type>, part=<key>, file=<key>).
// PrintFolder: "<relative path> <size> <checksum>" a regular file, sorted.
// PrintMultishape: one line a product below the root that is marked a
// multishape node or carries multishape attributes, "<path>:" and its
// attributes IsMultishapeNode, OP, MP, OF, MF, CorrespondingCadCatiaPartNumber
// and ContextPartNumber ("-" when absent), then "mark=" and the context it
// was placed in during this run.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATIVisProperties.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMathTransformation.h"
#include "CATVisPropertiesValues.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestTrees.h"

namespace kdn_sync_test {

// ==== printers ====

inline std::string PsnNodeTypeOf(const CATIProduct_var& spProduct) {
  // Three outcomes stay distinct in the text: no KDNIPsnNode interface, "?" when the type query
  // fails, and otherwise the type itself.
  const KDNIPsnNode_var spPsn(spProduct);
  if (!spPsn) return "no product node";
  CATUnicodeString usType;
  const HRESULT hr = spPsn->GetPsnNodeType(&usType, NULL, NULL, NULL);
  KDNErrorUtil::ForgetError(hr);
  return FAILED(hr) ? "?" : Narrow(usType);
}

// Each state brings its own leading space, so the result can be appended straight after the type
// and is empty for a product with nothing to report. The order of the blocks is the order in the
// golden texts. bInstance gates only the position, which is not printed for the root.
inline std::string ProductStates(const CATIProduct_var& spProduct, bool bInstance) {
  std::string States;
  const KDNIPsnNode_var spPsn(spProduct);
  if (!!spPsn) {
    CATBoolean bSpecial = FALSE;
    CATUnicodeString usBehavior;
    const HRESULT hr = spPsn->NeedsSpecialBehavior(&bSpecial, &usBehavior);
    if (SUCCEEDED(hr) && bSpecial) States += " {" + Narrow(usBehavior) + "}";
    KDNErrorUtil::ForgetError(hr);
  }
  const CATIProductInSession_var spInSession(spProduct);
  if (!!spInSession) {
    CATListValCATUnicodeString* pNames = NULL;
    HRESULT hr = spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep);
    KDNErrorUtil::ForgetError(hr);
    // The count is taken before the list is deleted; the list belongs to this function after the
    // call, and pNames may still be NULL.
    const int iCount = pNames ? pNames->Size() : 0;
    delete pNames;
    CATILinkableObject_var spActive;
    hr = spInSession->GetActiveShapeRep(spActive);
    KDNErrorUtil::ForgetError(hr);
    // Without the count test, a product that has no representation at all, such as a pure
    // assembly, would also be printed as deactivated.
    if (iCount > 0 && !spActive) States += " deact";
  }
  const CATIVisProperties_var spVis(spProduct);
  if (!!spVis) {
    CATVisPropertiesValues Values;
    CATShowAttribut Show = CATShowAttr;
    // "hidden" needs both calls to succeed; a product whose show attribute cannot be read is
    // printed like a visible one.
    if (SUCCEEDED(spVis->GetPropertiesAtt(Values, CATVPShow, CATVPGlobalType)) &&
        SUCCEEDED(Values.GetShowAttr(Show)) && Show == CATNoShowAttr)
      States += " hidden";
  }
  if (bInstance) {
    const CATIMovable_var spMovable(spProduct);
    if (!!spMovable) {
      double Coef[12];
      spMovable->GetPosition(CATIMovable_var(), FALSE).GetCoef(Coef);
      static const double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
      bool bIdentity = true;
      // The tolerance is half of the last digit Rounded prints, so a position appears only when a
      // coefficient would visibly differ. An offset of 4e-10 would print as 0 and counts as
      // identity; 6e-10 would print as 0.000000001 and does not.
      for (int i = 0; i < 12; i++) bIdentity = bIdentity && std::fabs(Coef[i] - kIdentity[i]) < 5e-10;
      if (!bIdentity) {
        States += " @(";
        // All twelve coefficients are printed once one differs, the translation last: a pure shift
        // of 10 along x gives "@(1 0 0 0 1 0 0 0 1 10 0 0)".
        for (int i = 0; i < 12; i++) States += (i ? " " : "") + Rounded(Coef[i]);
        States += ")";
      }
    }
  }
  // DocumentOf goes through the reference, so instances of one reference show the same "ro" and
  // "dirty"; an embedded component shows those of the document that defines it.
  if (CATDocument* pDocument = DocumentOf(spProduct)) {
    if (pDocument->IsReadOnly()) States += " ro";
    if (pDocument->IsDirty()) States += " dirty";
  }
  return States;
}

// The deepest level the printers go to (a product tree with a cycle ends
// there).
const int kPrintDepth = 64;

inline void PrintProducts(const CATIProduct_var& spProduct, int iLevel, std::string& ioText) {
  std::string Line(2 * iLevel, ' ');
  const CATIProduct_var spReference = spProduct->GetReferenceProduct();
  if (iLevel == 0) {
    Line += Narrow(spProduct->GetPartNumber());
  } else {
    Line += InstanceNameOf(spProduct) + " -> " + (!!spReference ? Narrow(spReference->GetPartNumber()) : "?");
  }
  Line += " [" + PsnNodeTypeOf(spProduct) + "]" + ProductStates(spProduct, iLevel > 0);
  ioText += Line + "\n";
  // The product at level 64 is still printed, then "..." marks the stop, whether or not it has
  // children. Without this limit a cyclic tree would recurse until the stack is exhausted.
  if (iLevel >= kPrintDepth) {
    ioText += std::string(2 * iLevel + 2, ' ') + "...\n";
    return;
  }
  for (const CATIProduct_var& spChild : ChildrenOf(spProduct)) PrintProducts(spChild, iLevel + 1, ioText);
}

inline std::string PrintProductTree(const CATIProduct_var& spRoot) {
  if (!spRoot) return "<no product>\n";
  std::string Text;
  PrintProducts(spRoot, 0, Text);
  return Text;
}

inline std::string KeyOfNode(const CATBaseUnknown_var& spNode) {
  const KDNIPdmNode_var spPdmNode(spNode);
  return !!spPdmNode ? Narrow(spPdmNode->GetPdmKey()) : "?";
}

inline std::string RegistryEntries(const CATIProduct_var& spProduct, bool bInstance) {
  std::string Text;
  unsigned char bFlag = FALSE;
  HRESULT hr = S_OK;
  // The getter in the first argument has already run when the body starts, so bFlag, captured by
  // reference, holds its answer. Clearing it afterwards keeps a later getter that fails or writes
  // nothing from inheriting the value.
  auto Flag = [&](HRESULT iHr, const char* iName) {
    if (SUCCEEDED(iHr) && bFlag) Text += std::string(" ") + iName;
    KDNErrorUtil::ForgetError(iHr);
    bFlag = FALSE;
  };
  if (bInstance) {
    Flag(g_KDNLoadManager.GetIgnoreAtUpdateInst(spProduct, &bFlag), "IgnoreAtUpdateInst");
    Flag(g_KDNLoadManager.GetWriteInstanceNameAtUpdate(spProduct, &bFlag), "WriteInstanceNameAtUpdate");
    KDNIPdmRelNode_var spRel;
    hr = g_KDNLoadManager.GetPdmRelationForInstance(spProduct, &spRel);
    if (SUCCEEDED(hr) && !!spRel) Text += " rel=" + KeyOfNode(spRel);
    KDNErrorUtil::ForgetError(hr);
  }
  const CATIProduct_var spReference = spProduct->GetReferenceProduct();
  // The entries below belong to the reference, so a broken link ends here with its instance
  // entries only.
  if (!spReference) return Text;
  Flag(g_KDNLoadManager.GetIgnoreAtUpdateRef(spProduct, &bFlag, FALSE, FALSE), "IgnoreAtUpdateRef");
  CATUnicodeString usText;
  hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bFlag, &usText, FALSE);
  Flag(hr, "IsAuxFile");
  Flag(g_KDNLoadManager.GetIsTempNode(spProduct, &bFlag, FALSE), "Temp");
  Flag(g_KDNLoadManager.GetCreatedAtLoad(spProduct, &bFlag), "CreatedAtLoad");
  Flag(g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spProduct, &bFlag), "ProcessOnlyDirectChildNodes");
  Flag(g_KDNLoadManager.GetIs2DCatProduct(spProduct, &bFlag), "2DCatProduct");
  // Cleared because the auxiliary file query above received the same string.
  usText = "";
  hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spProduct, &bFlag, &usText);
  if (SUCCEEDED(hr) && bFlag) Text += " ArchiveRoot=" + Narrow(usText);
  KDNErrorUtil::ForgetError(hr);
  // This query bypasses Flag, since it prints a text with the flag, and so has to reset bFlag
  // itself.
  bFlag = FALSE;
  usText = "";
  hr = g_KDNLoadManager.GetPdmNodeType(spProduct, &usText, FALSE);
  if (SUCCEEDED(hr) && usText.GetLengthInChar() > 0) Text += " type=" + Narrow(usText);
  KDNErrorUtil::ForgetError(hr);
  const CATUnicodeString usPartNumber = spReference->GetPartNumber();
  KDNIPdmNode_var spNode;
  hr = g_KDNLoadManager.GetPdmPartForPartNumber(usPartNumber, &spNode);
  if (SUCCEEDED(hr) && !!spNode) Text += " part=" + KeyOfNode(spNode);
  KDNErrorUtil::ForgetError(hr);
  // Without the reset, a file lookup that leaves spNode untouched could print the part's key as
  // the file's.
  spNode = NULL_var;
  hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usPartNumber, &spNode, LINK_INFO_DEFAULT);
  if (SUCCEEDED(hr) && !!spNode) Text += " file=" + KeyOfNode(spNode);
  KDNErrorUtil::ForgetError(hr);
  return Text;
}

// An empty path stands for the root, which is labelled by its part number but adds nothing to the
// paths below. Root ASM with Sub.1 and its child Leaf.1 gives "ASM:", "Sub.1:" and
// "Sub.1/Leaf.1:".
inline void PrintRegistryOf(const CATIProduct_var& spProduct, const std::string& iPath, int iLevel, std::string& ioText) {
  ioText += (iPath.empty() ? Narrow(spProduct->GetPartNumber()) : iPath) + ":" + RegistryEntries(spProduct, iLevel > 0) +
            "\n";
  if (iLevel >= kPrintDepth) return;
  for (const CATIProduct_var& spChild : ChildrenOf(spProduct))
    PrintRegistryOf(spChild, (iPath.empty() ? "" : iPath + "/") + InstanceNameOf(spChild), iLevel + 1, ioText);
}

inline std::string PrintLoadRegistry(const CATIProduct_var& spRoot) {
  if (!spRoot) return "<no product>\n";
  std::string Text;
  PrintRegistryOf(spRoot, "", 0, Text);
  return Text;
}

inline void PrintMultishapeOf(const CATIProduct_var& spProduct, const std::string& iPath, int iLevel,
                              std::string& ioText) {
  const KDNIPsnNode_var spPsn(spProduct);
  // The root gets no line, but the walk still goes on to its children below.
  if (iLevel > 0 && !!spPsn) {
    std::string Line = iPath + ":";
    bool bAny = false;
    // The values are printed without names, so this order is the column order of the golden texts.
    // A product with only OP set to 7 reads "- 7 - - - - -" before its mark.
    for (const char* pcName : {"IsMultishapeNode", "OP", "MP", "OF", "MF", "CorrespondingCadCatiaPartNumber",
                               "ContextPartNumber"}) {
      CATUnicodeString usValue;
      const HRESULT hr = spPsn->GetMultishapeAttr(pcName, &usValue, FALSE);
      KDNErrorUtil::ForgetError(hr);
      const bool bSet = SUCCEEDED(hr) && usValue.GetLengthInChar() > 0;
      bAny = bAny || bSet;
      Line += " " + (bSet ? Narrow(usValue) : std::string("-"));
    }
    CATUnicodeString usMark;
    const HRESULT hr = spPsn->MultishapeGetUpdatedInContext(&usMark, FALSE);
    KDNErrorUtil::ForgetError(hr);
    // A mark alone is enough for a line, even when all seven attributes are "-".
    bAny = bAny || usMark.GetLengthInChar() > 0;
    if (bAny) ioText += Line + " mark=" + Narrow(usMark) + "\n";
  }
  if (iLevel >= kPrintDepth) return;
  for (const CATIProduct_var& spChild : ChildrenOf(spProduct))
    PrintMultishapeOf(spChild, (iPath.empty() ? "" : iPath + "/") + InstanceNameOf(spChild), iLevel + 1, ioText);
}

inline std::string PrintMultishape(const CATIProduct_var& spRoot) {
  if (!spRoot) return "<no product>\n";
  std::string Text;
  PrintMultishapeOf(spRoot, "", 0, Text);
  return Text;
}

// FNV-1a (64 bits) of the bytes, in hex.
inline std::string Checksum(const std::string& iBytes) {
  std::uint64_t Hash = 1469598103934665603ULL;
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits, and the
  // product wraps modulo 2^64 by the rules of unsigned arithmetic.
  for (unsigned char c : iBytes) Hash = (Hash ^ c) * 1099511628211ULL;
  // Sixteen hex digits, zero-padded by the format, and the terminating null.
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(Hash));
  return Text;
}

inline std::string PrintFolder(const std::filesystem::path& iFolder) {
  std::vector<std::string> Lines;
  std::error_code Error;
  // The error code overloads keep a missing folder from throwing here: the loop does not start and
  // the result is empty, as for a folder without files.
  for (auto It = std::filesystem::recursive_directory_iterator(iFolder, Error);
       !Error && It != std::filesystem::recursive_directory_iterator(); It.increment(Error)) {
    if (!It->is_regular_file()) continue;
    // Binary mode and stream buffer iterators take the bytes as stored, with no line end
    // conversion or skipped white space, so size and checksum match the file.
    std::ifstream In(It->path(), std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    Lines.push_back(std::filesystem::relative(It->path(), iFolder).string() + " " + std::to_string(Bytes.size()) +
                    " " + Checksum(Bytes));
  }
  // Directory iteration has no specified order, so the text is reproducible only after sorting.
  std::sort(Lines.begin(), Lines.end());
  std::string Text;
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

}  // namespace kdn_sync_test

#endif
