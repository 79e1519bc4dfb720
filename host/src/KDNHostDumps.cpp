// The host's dumps of a load's results: the product tree, the process state
// and the exchange folder.

#include "KDNHostDumps.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "CATApplicationFrame.h"
#include "CATCommand.h"
#include "CATCommandSelector.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmDesktop.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATIVisProperties.h"
#include "CATVisPropertiesValues.h"
#include "CATListPtrCATDocument.h"
#include "CATMathTransformation.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostDecoration.h"
#include "KDNHostOutput.h"
#include "KDNHostRequestAttrs.h"
#include "KDNHostScript.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNTraceUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNSchemaUtil.h"

namespace {

// A dump that ran to its end is a success even when what it found is bad: "not clean" and broken
// links are reported in the summary, not as a refusal.
KDNHostOutcome HdDone(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome HdRefused(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }

// Only a count of exactly 1 takes the singular, so 0 gives "0 products". The count is unsigned, so
// a caller holding an int must know it is not negative.
std::string HdCount(size_t iCount, const char* pcOne, const char* pcMany) {
  return std::to_string(iCount) + " " + (iCount == 1 ? pcOne : pcMany);
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
std::string HdFileName(const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  const size_t iSlash = Path.find_last_of('/');
  return iSlash == std::string::npos ? Path : Path.substr(iSlash + 1);
}

// The failure of a look-up is no failure of the dump: its error is dropped.
void HdForget(HRESULT hr) {
  // Cleans only after a failure, so an error that was already pending stays in place when the
  // look-up succeeded.
  if (FAILED(hr)) CATError::CATCleanLastError();
}

// A number rounded to 1e-9, without trailing zeros ("-0" as "0").
std::string HdRounded(double iValue) {
  // Rounding comes before printing so that tiny noise vanishes: -1e-10 becomes -0 here. The next
  // line then replaces it by a positive 0, since -0 compares equal to 0 but would print with its
  // sign.
  double Value = std::round(iValue * 1e9) / 1e9;
  if (Value == 0) Value = 0;
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.9f", Value);
  // The fixed nine decimals guarantee a point in the text, so stripping zeros stops there and
  // leaves the integer part alone: "12.500000000" ends as "12.5", and "100.000000000" as "100."
  // and then "100".
  std::string Result = Text;
  while (!Result.empty() && Result.back() == '0') Result.pop_back();
  if (!Result.empty() && Result.back() == '.') Result.pop_back();
  return Result;
}

// ==== dump product ====

// The deepest level printed: a tree deeper than this (a cycle) ends there.
const int kHdProductDepth = 64;

// One instance of this is handed down the whole recursion of HdPrintProduct. It counts occurrences
// in the tree, so a part instantiated three times counts three times.
struct HdTreeCounts {
  size_t iProducts = 0;
  size_t iBroken = 0;
};

// Copies the children into a vector of smart pointers, which hold them after the list is deleted.
// Children that do not answer to CATIProduct are skipped, and a null list gives an empty vector.
std::vector<CATIProduct_var> HdChildren(const CATIProduct_var& spProduct) {
  std::vector<CATIProduct_var> Children;
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
  // The platform's lists are indexed from 1 to Size() inclusive, unlike the vector being filled.
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
    CATIProduct_var spChild((*pChildren)[i]);
    if (!!spChild) Children.push_back(spChild);
  }
  // The list returned by GetChildren belongs to the caller; deleting a null one does nothing.
  delete pChildren;
  return Children;
}

// Null when the reference is not linkable. HdPrintProduct then leaves out the file name and the
// read-only and dirty marks.
CATDocument* HdDocumentOf(const CATIProduct_var& spReference) {
  CATILinkableObject_var spLinkable(spReference);
  return !!spLinkable ? spLinkable->GetDocument() : nullptr;
}

// An object that is no PDM node gives "?", so that " rel=" or " file=" still shows that the
// registry held something.
std::string HdKey(const CATBaseUnknown_var& spNode) {
  KDNIPdmNode_var spPdmNode(spNode);
  return !!spPdmNode ? spPdmNode->GetPdmKey().ConvertToStdString() : std::string("?");
}

// The instance's position when it is not the identity: " @(c0 ... c11)".
std::string HdPosition(const CATIProduct_var& spInstance) {
  CATIMovable_var spMovable(spInstance);
  if (!spMovable) return "";
  double Coef[12];
  spMovable->GetPosition(CATIMovable_var(), FALSE).GetCoef(Coef);
  static const double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  bool bIdentity = true;
  // The tolerance is half of the 1e-9 step HdRounded prints with, so a position whose coefficients
  // would all print as the identity is left out: 4e-10 off counts as identity, while 6e-10 off is
  // printed as 0.000000001.
  for (int i = 0; i < 12; i++) bIdentity = bIdentity && std::fabs(Coef[i] - kIdentity[i]) < 5e-10;
  if (bIdentity) return "";
  std::string Text = " @(";
  for (int i = 0; i < 12; i++) Text += (i ? " " : "") + HdRounded(Coef[i]);
  return Text + ")";
}

// What the designer sees of an instance's state in the tree: " deactivated"
// when it has representations and none of them is active, " hidden" when it
// is not shown.
std::string HdActivationAndShow(const CATIProduct_var& spInstance) {
  std::string Text;
  const CATIProductInSession_var spInSession(spInstance);
  if (!!spInSession) {
    // The names are fetched only to be counted. The list is deleted right after, and a failed call
    // that leaves it null counts as no representation.
    CATListValCATUnicodeString* pNames = nullptr;
    HdForget(spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep));
    const int iCount = pNames ? pNames->Size() : 0;
    delete pNames;
    CATILinkableObject_var spActive;
    HdForget(spInSession->GetActiveShapeRep(spActive));
    // The count is needed as well as the missing active representation: a product without any
    // representation has none active either, and must not be called deactivated.
    if (iCount > 0 && !spActive) Text += " deactivated";
  }
  const CATIVisProperties_var spVis(spInstance);
  if (!!spVis) {
    CATVisPropertiesValues Values;
    // Starts as shown, and the mark is added only when both calls succeed, so an instance whose
    // properties cannot be read is never printed as hidden.
    CATShowAttribut Show = CATShowAttr;
    if (SUCCEEDED(spVis->GetPropertiesAtt(Values, CATVPShow, CATVPGlobalType)) && SUCCEEDED(Values.GetShowAttr(Show)) &&
        Show == CATNoShowAttr)
      Text += " hidden";
  }
  return Text;
}

// What the load registry holds for the product: the PDM relation of an
// instance, the PDM file of its reference, the flags the load sets.
std::string HdRegistry(const CATIProduct_var& spProduct, const CATIProduct_var& spReference, bool bInstance) {
  // The relation is looked up by the instance, but the file by the part number of its reference.
  // Several instances of one part can therefore differ in " rel=" while the file look-up is the
  // same for each of them.
  std::string Text;
  if (bInstance) {
    KDNIPdmRelNode_var spRelation;
    const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(spProduct, &spRelation);
    if (SUCCEEDED(hr) && !!spRelation) Text += " rel=" + HdKey(spRelation);
    HdForget(hr);
  }
  // A broken link has no part number to look up, so its line ends with the relation at most and
  // the flags below are not asked for.
  if (!spReference) return Text;
  KDNIPdmNode_var spFile;
  HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), spReference->GetPartNumber(), &spFile,
                                                        LINK_INFO_DEFAULT);
  if (SUCCEEDED(hr) && !!spFile) Text += " file=" + HdKey(spFile);
  HdForget(hr);
  unsigned char bFlag = FALSE;
  hr = g_KDNLoadManager.GetCreatedAtLoad(spProduct, &bFlag);
  if (SUCCEEDED(hr) && bFlag) Text += " CreatedAtLoad";
  HdForget(hr);
  // The variable is shared by both queries; the reset keeps the answer for CreatedAtLoad from
  // being read as the one for Temp.
  bFlag = FALSE;
  hr = g_KDNLoadManager.GetIsTempNode(spProduct, &bFlag, FALSE);
  if (SUCCEEDED(hr) && bFlag) Text += " Temp";
  HdForget(hr);
  return Text;
}

// The custom synchronisation information: " sync-info" on an instance
// that holds some; on the root the information its child instances hand on
// (" sync=XML", only when there is any).
std::string HdCustomSyncInfo(const CATIProduct_var& spProduct, bool bRoot) {
  KDNIPsnNode_var spPsnNode(spProduct);
  if (!spPsnNode) return "";
  if (!bRoot) {
    CATBoolean bSet = FALSE;
    const HRESULT hr = spPsnNode->CustomSyncInfoIsSet(&bSet);
    HdForget(hr);
    return SUCCEEDED(hr) && bSet ? " sync-info" : "";
  }
  CATUnicodeString usXml;
  const HRESULT hr = spPsnNode->GetCustomCustomSyncInfoXmlString(&usXml);
  HdForget(hr);
  const std::string Xml = usXml.ConvertToStdString();
  // Finds the end of the opening tag to tell an empty envelope from a filled one. In
  // "<customSyncInfos></customSyncInfos>" the first ">" is at 16, and the text from 17 on is
  // exactly the closing tag, so nothing is printed. Text without any ">" counts as empty too.
  const size_t iOpenEnd = Xml.find('>');
  if (FAILED(hr) || iOpenEnd == std::string::npos ||
      Xml.compare(iOpenEnd + 1, std::string::npos, "</customSyncInfos>") == 0)
    return "";
  return " sync=" + Xml;
}

// The multishape mark of a product the last multishape placement left set
// (" ms-placed=CONTEXT"); nothing once the command that placed it has
// cleared it, as it must.
std::string HdMultishapeMark(const CATIProduct_var& spProduct) {
  KDNIPsnNode_var spPsnNode(spProduct);
  if (!spPsnNode) return "";
  CATUnicodeString usContext;
  const HRESULT hr = spPsnNode->MultishapeGetUpdatedInContext(&usContext, FALSE);
  HdForget(hr);
  // Success with an empty context means no mark, so both the result and the length are tested.
  return SUCCEEDED(hr) && usContext.GetLengthInChar() > 0 ? " ms-placed=" + usContext.ConvertToStdString() : "";
}

// Prints the product's own line first and then its children one level deeper, so the indentation
// alone shows the structure. Level 0 is the root; *pCounts adds up over all levels and must start
// at zero.
void HdPrintProduct(const CATIProduct_var& spProduct, int iLevel, HdTreeCounts* pCounts, std::ostream& out) {
  pCounts->iProducts++;
  // The root is not an instance of anything, so it stands as its own reference. Below it the
  // reference carries the part number and the document, and it is null when the link is broken.
  const CATIProduct_var spReference = iLevel == 0 ? spProduct : spProduct->GetReferenceProduct();
  // Two blanks for the root and two more for each level: a product at level 3 is indented by 8.
  std::string Line(2 + 2 * iLevel, ' ');
  if (iLevel > 0) {
    CATUnicodeString usInstance;
    HdForget(spProduct->GetPrdInstanceName(usInstance));
    Line += usInstance.ConvertToStdString() + " -> ";
  }
  CATDocument* pDocument = !!spReference ? HdDocumentOf(spReference) : nullptr;
  if (!spReference) {
    // A broken link has been counted as a product above as well, so the broken ones are part of
    // the product count and not added to it.
    pCounts->iBroken++;
    Line += "? (broken link)";
  } else {
    Line += spReference->GetPartNumber().ConvertToStdString();
    if (pDocument) Line += " (" + HdFileName(pDocument->StorageName()) + ")";
  }
  // Position, activation and visibility belong to an instance in its parent, so the root gets none
  // of them.
  if (iLevel > 0) Line += HdPosition(spProduct) + HdActivationAndShow(spProduct);
  if (pDocument && pDocument->IsReadOnly()) Line += " read-only";
  if (pDocument && pDocument->IsDirty()) Line += " dirty";
  Line += HdRegistry(spProduct, spReference, iLevel > 0);
  Line += HdCustomSyncInfo(spProduct, iLevel == 0);
  Line += HdMultishapeMark(spProduct);
  out << Line << "\n";
  // The product at level 64 is itself printed and counted before the cut. The "..." comes at that
  // level whether or not the product has children, since they are not looked at.
  if (iLevel >= kHdProductDepth) {
    out << std::string(4 + 2 * iLevel, ' ') << "...\n";
    return;
  }
  for (const CATIProduct_var& spChild : HdChildren(spProduct)) HdPrintProduct(spChild, iLevel + 1, pCounts, out);
}

// The products dump product prints of the tree (its count), without
// printing them.
size_t HdCountProducts(const CATIProduct_var& spProduct, int iLevel) {
  // Counts the product itself, then cuts at the same level as HdPrintProduct. Both must keep the
  // same limit and the same HdChildren, or the count would no longer match the printed tree.
  size_t iProducts = 1;
  if (iLevel >= kHdProductDepth) return iProducts;
  for (const CATIProduct_var& spChild : HdChildren(spProduct)) iProducts += HdCountProducts(spChild, iLevel + 1);
  return iProducts;
}

// The document of the current window, or the session document whose file
// name or storage name is iName.
CATDocument* HdFindDocument(const std::string& iName, std::string* pProblem) {
  // An empty name stands for the current window. Each step from layout to document may be missing,
  // and a null at any of them ends in the same problem text.
  if (iName.empty()) {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
    CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
    CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
    if (!pDocument) *pProblem = "there is no current window with a document";
    return pDocument;
  }
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (!pDocument) continue;
    const CATUnicodeString usStorage = pDocument->StorageName();
    // The first match in the session's list wins. When two folders hold files of the same name,
    // only the full storage name can pick the later one.
    if (usStorage.ConvertToStdString() == iName || HdFileName(usStorage) == iName) return pDocument;
  }
  *pProblem = "no document " + KDNHostScript::Quote(iName) + " is in the session";
  return nullptr;
}

// A refusal passes on the text FindRootProduct wrote, so a missing document and one without a
// product structure are told apart for the user.
KDNHostOutcome HdProduct(const std::string& iName, std::ostream& out) {
  std::string Problem, File;
  const CATIProduct_var spRoot = KDNHostDumps::FindRootProduct(iName, &File, &Problem);
  if (!spRoot) return HdRefused(Problem);
  HdTreeCounts Counts;
  HdPrintProduct(spRoot, 0, &Counts, out);
  std::string Summary = HdCount(Counts.iProducts, "product", "products") + " in the tree of " + File;
  if (Counts.iBroken > 0) Summary += ", " + HdCount(Counts.iBroken, "broken link", "broken links");
  return HdDone(Summary);
}

// ==== dump state ====

// The synchronisation contexts pushed, bottom first. The stack is read by
// popping it and pushing everything back: its own reader pushes "none" on
// an empty stack.
std::vector<std::string> HdContextStack() {
  std::vector<std::string> Popped;
  for (;;) {
    CATUnicodeString usContext;
    // A failed pop is the normal end of the loop and marks the empty stack. Its error is cleaned
    // so that reading the state does not leave one behind.
    if (FAILED(KDNGlobVarsUtil::PopSynchronizeContext(&usContext))) {
      CATError::CATCleanLastError();
      break;
    }
    Popped.push_back(usContext.ConvertToStdString());
  }
  // Popping delivers the top first. With A below B the vector holds B, A; reversed it is A, B,
  // which is both the order to print and the order in which pushing restores the stack.
  std::reverse(Popped.begin(), Popped.end());
  for (const std::string& Context : Popped) HdForget(KDNGlobVarsUtil::PushSynchronizeContext(Context.c_str()));
  return Popped;
}

std::string HdCommandName(CATCommand* pCommand) {
  // The characters are copied into a string within this statement, because the object GetName
  // returns may be a temporary that is gone after it.
  const std::string Name = pCommand->GetName().CastToCharPtr();
  if (!Name.empty()) return Name;
  const char* pcClass = pCommand->IsA();
  return pcClass ? pcClass : "a command";
}

KDNHostOutcome HdState(std::ostream& out) {
  // Each part of the state on a line of its own, with the internals; the
  // summary says what the user is to know: clean, or what is left.
  std::ostringstream Parts;
  // Each check below adds a short phrase here as well as its detail line to Parts. The summary is
  // built from this list alone, so a new check must fill both to be seen without the verbose
  // output.
  std::vector<std::string> NotClean;
  // The stack's reader leaves "none" on an empty stack: that bottom entry
  // is the stack at rest, not a context some road pushed and left.
  std::vector<std::string> Contexts = HdContextStack();
  // Only the "none" entries at the bottom are dropped: "none", "none", "A" leaves "A" and counts
  // as not clean. A "none" lying above another context stays in the list.
  size_t iResting = 0;
  while (iResting < Contexts.size() && Contexts[iResting] == "none") iResting++;
  Contexts.erase(Contexts.begin(), Contexts.begin() + static_cast<std::ptrdiff_t>(iResting));
  std::string Line = "  synchronisation contexts: ";
  if (Contexts.empty()) Line += "none pushed";
  for (size_t i = 0; i < Contexts.size(); i++) Line += (i ? ", " : "pushed ") + KDNHostScript::Quote(Contexts[i]);
  if (iResting > 0) Line += " (at rest: none)";
  Parts << Line << "\n";
  if (!Contexts.empty()) NotClean.push_back("a context pushed");

  // Preset to off, and a failed query is forgotten, so a switch that cannot be read is reported as
  // off. The other flags and the part number below are handled the same way.
  CATBoolean bWrite = FALSE;
  HdForget(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
  Parts << "  write switch: " << (bWrite ? "on" : "off") << "\n";
  if (bWrite) NotClean.push_back("the write switch on");

  CATUnicodeString usPartNumber;
  HdForget(KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumber));
  const std::string PartNumber = usPartNumber.ConvertToStdString();
  Parts << "  part number being loaded: " << (PartNumber.empty() ? "none" : KDNHostScript::Quote(PartNumber)) << "\n";
  if (!PartNumber.empty()) NotClean.push_back("a part number being loaded");

  CATBoolean bDrawingRelated = FALSE;
  HdForget(KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bDrawingRelated));
  Parts << "  drawing-related 3D file: " << (bDrawingRelated ? "yes" : "no") << "\n";
  if (bDrawingRelated) NotClean.push_back("the drawing-related flag set");

  // The relate-to-part state: set only while the update it was set for runs.
  CATBoolean bRelateToPart = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnRelatePart;
  HdForget(KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart, &spIPdmObjNodeOnRelatePart));
  if (bRelateToPart) {
    Parts << "  relate to part: " << KDNTraceUtil::GetNodeString(KDNIPdmNode_var(spIPdmObjNodeOnRelatePart), FALSE, FALSE, FALSE, FALSE).ConvertToStdString() << "\n";
    NotClean.push_back("a relate-to-part state set");
  }

  // CATIA's window, which a modal update disables while it runs.
  const CATFrmDesktop::Handle hWindow = CATFrmDesktop::GetActiveWindow();
  // Without an active window there is nothing to judge: the line is left out and the state can
  // still be clean.
  if (hWindow != 0) {
    const bool bEnabled = CATFrmDesktop::IsWindowEnabled(hWindow);
    Parts << "  application window: " << (bEnabled ? "enabled" : "disabled") << "\n";
    if (!bEnabled) NotClean.push_back("the application window disabled");
  }

  CATCommand* pActive = CATCommandSelector::GetActiveCommand();
  const int iActivations = CATCommandSelector::GetPendingActivationCount();
  const int iDestructions = CATCommandSelector::GetPendingDestructionCount();
  Line = "  commands: ";
  // The three parts are joined with commas only where one precedes, as in "NAME active, 1
  // activation queued". Queued work counts as live even when no command is active.
  if (!pActive && iActivations == 0 && iDestructions == 0) Line += "none live";
  if (pActive) Line += HdCommandName(pActive) + " active";
  if (iActivations > 0) Line += std::string(pActive ? ", " : "") + HdCount(iActivations, "activation", "activations") + " queued";
  if (iDestructions > 0)
    Line += std::string(pActive || iActivations > 0 ? ", " : "") +
            HdCount(iDestructions, "destruction", "destructions") + " queued";
  Parts << Line << "\n";
  if (pActive || iActivations > 0 || iDestructions > 0) NotClean.push_back("a live command");

  const bool bRequest = KDNGlobVarsUtil::AsyncPdmRequestIsRunning("kdn-host dump state", FALSE) != FALSE;
  Parts << "  asynchronous request: " << (bRequest ? "registered" : "none registered") << "\n";
  if (bRequest) NotClean.push_back("an asynchronous request registered");

  // The detail lines are printed in verbose mode only; the summary is returned in both modes.
  if (KDNHostOutput::IsVerbose()) out << Parts.str();
  if (NotClean.empty()) return HdDone("clean state");
  std::string Summary = "not clean: ";
  for (size_t i = 0; i < NotClean.size(); i++) Summary += (i ? ", " : "") + NotClean[i];
  // Still a success: a script that wants a clean state has to compare the summary text.
  return HdDone(Summary);
}

// ==== dump xmap ====

KDNHostOutcome HdExchangeFolder(std::ostream& out) {
  CATUnicodeString usExMap;
  if (FAILED(KDNSchemaUtil::GetExMapPath(&usExMap))) {
    CATError::CATCleanLastError();
    return HdRefused("there is no exchange folder");
  }
  namespace fs = std::filesystem;
  // The path serves as the base for the relative names below, so the listing does not depend on
  // where the folder lies.
  const fs::path Folder = usExMap.ConvertToStdString();
  std::error_code Error;
  // With an error code the test does not throw; a missing folder and a plain file both simply give
  // false.
  if (!fs::is_directory(Folder, Error)) return HdRefused("the exchange folder " + Folder.string() + " does not exist");
  std::vector<std::string> Lines;
  size_t iBackups = 0;
  // Links are listed as links and not followed: what lies behind them is not
  // the exchange folder's.
  for (auto It = fs::recursive_directory_iterator(Folder, Error); !Error && It != fs::recursive_directory_iterator();
       It.increment(Error)) {
    // Works on the text of the paths alone, so a link inside the folder keeps its own name instead
    // of being resolved.
    const fs::path Relative = It->path().lexically_relative(Folder);
    struct stat Info;
    // lstat describes a link itself where stat would describe its target; the link branch below
    // depends on that. An entry that vanished since the folder was read is skipped.
    if (::lstat(It->path().c_str(), &Info) != 0) continue;
    char Mode[8];
    // The mask keeps the permission bits with set-uid, set-gid and sticky, which is at most four
    // octal digits: a usual file gives "0644".
    std::snprintf(Mode, sizeof Mode, "%04o", static_cast<unsigned>(Info.st_mode & 07777));
    if (S_ISLNK(Info.st_mode)) {
      Lines.push_back(Relative.string() + " link");
    } else if (S_ISREG(Info.st_mode)) {
      // Folders get no line of their own, though the iteration goes into them, so only files and
      // links are counted as entries. The whole file is read into memory for its hash.
      std::ifstream In(It->path(), std::ios::binary);
      const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
      Lines.push_back(Relative.string() + " " + std::to_string(Info.st_size) + " " + Mode + " " + KDNHostDumps::ShortHash(Bytes));
      // rfind with position 0 can only match at the start, so this tests for the prefix. It looks
      // at the file name and not at the folders above it.
      if (Relative.filename().string().rfind("KDNBACKUP_", 0) == 0) iBackups++;
    }
  }
  // A failing increment ends the loop with the error set. Because the lines were only collected so
  // far, the refusal comes without a half listing before it.
  if (Error) return HdRefused("the exchange folder " + Folder.string() + " cannot be read: " + Error.message());
  // The order in which a directory is iterated is unspecified; sorting makes two dumps of the same
  // content comparable line by line.
  std::sort(Lines.begin(), Lines.end());
  for (const std::string& Line : Lines) out << "  " << Line << "\n";
  std::string Summary = HdCount(Lines.size(), "entry", "entries") + " in the exchange folder " + Folder.string();
  // Both forms are the same text because "set aside" has no plural; the call only supplies the
  // number.
  if (iBackups > 0) Summary += ", " + HdCount(iBackups, "set aside (KDNBACKUP_)", "set aside (KDNBACKUP_)");
  return HdDone(Summary);
}

// ==== dump documents ====

// The CATIA documents of the session in the order they were opened (the
// PDM windows' own documents left out): the file name, the folder when it
// is not the exchange folder, read-only and dirty where they apply, and the
// windows that show the document.
KDNHostOutcome HdDocuments(std::ostream& out) {
  CATUnicodeString usExMap;
  HdForget(KDNSchemaUtil::GetExMapPath(&usExMap));
  // Normalised like the documents' folders below, so that "/a/./b" and "/a/b" compare equal. If
  // the exchange path is unknown this is empty, and each document that has a folder shows it.
  const std::filesystem::path ExMap = std::filesystem::path(usExMap.ConvertToStdString()).lexically_normal();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  const CATListPtrCATFrmWindow Windows = pLayout ? pLayout->GetWindowList() : CATListPtrCATFrmWindow();
  size_t iDocuments = 0;
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  for (int i = 1; pDocuments && i <= pDocuments->Size(); i++) {
    CATDocument* pDocument = (*pDocuments)[i];
    // Skipped before the count, so the PDM windows' documents are missing from the summary's
    // number as well.
    if (!pDocument || pDocument->GetType() == "KDNDoc") continue;
    iDocuments++;
    const std::filesystem::path Path = std::filesystem::path(pDocument->StorageName().ConvertToStdString());
    std::string Line = "  " + HdFileName(pDocument->StorageName());
    if (Path.has_parent_path() && Path.parent_path().lexically_normal() != ExMap)
      Line += " in " + Path.parent_path().string();
    if (pDocument->IsReadOnly()) Line += " read-only";
    if (pDocument->IsDirty()) Line += " dirty";
    // Counts windows and not views of a kind: a document open in two windows gives "2 windows",
    // and one loaded only through another document gives "no window".
    int iShown = 0;
    for (int w = 1; w <= Windows.Size(); w++) {
      CATFrmEditor* pEditor = Windows[w] ? Windows[w]->GetEditor() : nullptr;
      if (pEditor && pEditor->GetDocument() == pDocument) iShown++;
    }
    Line += iShown == 0 ? ", no window" : ", " + HdCount(static_cast<size_t>(iShown), "window", "windows");
    out << Line << "\n";
  }
  return HdDone(HdCount(iDocuments, "document", "documents") + " in the session");
}

}  // namespace

// This must have answered true before CheckLine or Run is called, since both read the first
// argument without testing that there is one. Other dump lines, such as the dialog ones, are not
// claimed here.
bool KDNHostDumps::IsDumpLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  return iVerb == "dump" && !iArguments.empty() &&
         (iArguments[0] == "product" || iArguments[0] == "state" || iArguments[0] == "xmap" ||
          iArguments[0] == "settings" || iArguments[0] == "session" || iArguments[0] == "decoration" ||
          iArguments[0] == "requestattrs" || iArguments[0] == "documents");
}

// Returns "" for a correct line and otherwise the usage text. An explicitly empty DOC is refused
// because further down an empty name means the current window.
std::string KDNHostDumps::CheckLine(const std::vector<std::string>& iArguments) {
  if (iArguments[0] == "product")
    return iArguments.size() <= 2 && (iArguments.size() == 1 || !iArguments[1].empty()) ? ""
                                                                                        : "usage: dump product [DOC]";
  if (iArguments[0] == "session") return iArguments.size() > 1 ? "" : "usage: dump session NAME ...";
  if (iArguments[0] == "decoration")
    return iArguments.size() <= 2 && (iArguments.size() == 1 || !iArguments[1].empty())
               ? ""
               : "usage: dump decoration [DOC]";
  if (iArguments[0] == "requestattrs")
    return iArguments.size() <= 2 && (iArguments.size() == 1 || !iArguments[1].empty())
               ? ""
               : "usage: dump requestattrs [DOC]";
  return iArguments.size() == 1 ? "" : "usage: dump " + iArguments[0];
}

// Expects a line that passed CheckLine. What is tested nowhere ends in the exchange folder dump,
// so a new word in IsDumpLine needs its own branch here or it would list that folder.
KDNHostOutcome KDNHostDumps::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  const std::string& What = iLine.arguments[0];
  if (What == "product") return HdProduct(iLine.arguments.size() > 1 ? iLine.arguments[1] : std::string(), out);
  if (What == "state") return HdState(out);
  if (What == "documents") return HdDocuments(out);
  if (What == "settings") return KDNHostDumpSettings(out);
  if (What == "session")
    return KDNHostSessionSettingsDump(std::vector<std::string>(iLine.arguments.begin() + 1, iLine.arguments.end()), out);
  if (What == "decoration")
    return KDNHostDecoration::Run(iLine.arguments.size() > 1 ? iLine.arguments[1] : std::string(), out);
  if (What == "requestattrs")
    return KDNHostRequestAttrs::Run(iLine.arguments.size() > 1 ? iLine.arguments[1] : std::string(), out);
  return HdExchangeFolder(out);
}

CATDocument* KDNHostDumps::FindDocument(const std::string& iName, std::string* pProblem) {
  return HdFindDocument(iName, pProblem);
}

CATIProduct_var KDNHostDumps::FindRootProduct(const std::string& iName, std::string* pFile, std::string* pProblem,
                                              CATDocument** ppDocument) {
  CATDocument* pDocument = HdFindDocument(iName, pProblem);
  if (!pDocument) return CATIProduct_var();
  // Document and file name are handed out before the product structure is looked up, so the caller
  // has them even when the result is null. Both pointers may be null, but pProblem is written
  // without a test on failure.
  if (ppDocument) *ppDocument = pDocument;
  const std::string File = HdFileName(pDocument->StorageName());
  if (pFile) *pFile = File;
  CATIProduct_var spRoot;
  const HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot);
  HdForget(hr);
  if (FAILED(hr) || !spRoot) {
    *pProblem = "the document " + File + " has no product structure";
    return CATIProduct_var();
  }
  return spRoot;
}

// Gives 0 for a null document and for one without a product structure, without saying which. Any
// real tree gives at least 1, as the root counts.
size_t KDNHostDumps::ProductCount(CATDocument* pDocument) {
  if (!pDocument) return 0;
  CATIProduct_var spRoot;
  const HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot);
  HdForget(hr);
  if (FAILED(hr) || !spRoot) return 0;
  return HdCountProducts(spRoot, 0);
}

std::string KDNHostDumps::FileName(const CATUnicodeString& usPath) { return HdFileName(usPath); }

// Mixes each byte in by exclusive or and a multiplication that wraps at 64 bits, so the order of
// the bytes matters. Empty input gives the start value. It is meant for comparing content between
// dumps, and other constants would change each printed hash.
std::string KDNHostDumps::ShortHash(const std::string& iBytes) {
  std::uint64_t Hash = 1469598103934665603ULL;
  // The bytes are taken as unsigned: a signed 0xFF would widen to 64 one bits and alter the whole
  // hash, with results depending on the platform's char.
  for (const unsigned char c : iBytes) Hash = (Hash ^ c) * 1099511628211ULL;
  // Sixteen hexadecimal digits and the terminating null; the zero padding keeps the length fixed
  // for small values too.
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(Hash));
  return Text;
}
