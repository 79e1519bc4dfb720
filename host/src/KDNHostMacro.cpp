// The host's "macro" action: the automation calls a CATIA macro makes.

#include "KDNHostMacro.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIAPart.h"
#include "CATIAProduct.h"
#include "CATIAWindow.h"
#include "CATIVBExtension.h"
#include "CATMetaClass.h"
#include "CATSafeArray.h"
#include "CATFrmWindow.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHostDesign.h"
#include "KDNHostDumps.h"
#include "KDNHostScript.h"
#include "KDNIAScriptApi.h"
#include "KDNIAScriptObjNode.h"
#include "KDNIAScriptQueryObj.h"
#include "KDNIAScriptRelNode.h"

namespace {

// Carries out a macro line by line on objects it holds by name. CheckLine vets the words, then Run
// hands them to the method for the verb. New, Product, Document and Window obtain an automation
// object and store it with Keep; Call finds the table entry for the object's kind and the
// operation, lets a MacroCall turn the words into arguments, and prints the outputs. Objects that
// come out of a call are stored too, so later lines can use them. The shared state is m_Objects,
// where each entry owns one reference to its object.
KDNHostOutcome MacroDone(const std::string& iText) { return KDNHostOutcome{true, iText}; }
KDNHostOutcome MacroRefused(const std::string& iText) { return KDNHostOutcome{false, iText}; }

std::string MacroText(const CATBSTR iBSTR) { return CATBuildFromBSTR(iBSTR).ConvertToStdString(); }

// The macro's text, its lines after the first indented as the host prints.
std::string MacroPrintable(const std::string& iText) {
  // Only the line breaks change: "a", a break and "b" come out as "a" and, on the next line, four
  // blanks, a bar, a blank and "b". An output of several lines thus stays recognisable as one
  // value.
  std::string Printed;
  for (const char c : iText) Printed += c == '\n' ? std::string("\n    | ") : std::string(1, c);
  return Printed;
}

// One call's arguments and outputs, as the automation layer passes them.
class MacroCall {
 public:
  // Both arguments are kept as references, so the word list and the object map must outlive the
  // MacroCall.
  MacroCall(const std::vector<std::string>& iWords, std::map<std::string, KDNHostMacro::Held>& ioObjects)
      : m_Words(iWords), m_Objects(ioObjects) {}
  // Frees what the call's arguments needed: the strings made for it, the strings it returned and
  // the references O obtained. Output strings must therefore be printed before this runs. An
  // object handed out through OO is not released here, because Call passes its reference on to
  // Keep.
  ~MacroCall() {
    for (CATBSTR b : m_InStrings) CATFreeString(b);
    for (auto& o : m_OutStrings) CATFreeString(o.second);
    for (CATBaseUnknown* p : m_InObjects) p->Release();
  }

  size_t Count() const { return m_Words.size(); }
  bool Need(size_t iCount) {
    if (m_Words.size() == iCount) return true;
    m_Problem = "takes " + std::to_string(iCount) + " argument(s), " + std::to_string(m_Words.size()) + " given";
    return false;
  }
  // Word i as an automation string; an index past the last word gives the string made from empty
  // text. The reference returned points into a deque, which leaves its elements in place when more
  // are appended, so several S calls can serve one argument list.
  const CATBSTR& S(size_t i) {
    CATBSTR b = nullptr;
    (void)CATConvertToBSTR(CATUnicodeString(i < m_Words.size() ? m_Words[i].c_str() : ""), &b);
    m_InStrings.push_back(b);
    return m_InStrings.back();
  }
  // Automation's true is -1, not 1. Only the exact word "true" gives it; "TRUE", "1" or a missing
  // word give 0.
  CAT_VARIANT_BOOL B(size_t i) { return i < m_Words.size() && m_Words[i] == "true" ? -1 : 0; }
  CATLONG L(size_t i) {
    try {
      // stol throws both for a word that starts with no number, such as "abc", and for one too
      // large for a long. Either way the word is recorded as the problem and 0 is returned. A
      // missing word is 0 without a problem.
      return i < m_Words.size() ? static_cast<CATLONG>(std::stol(m_Words[i])) : 0;
    } catch (...) {
      m_Problem = "\"" + m_Words[i] + "\" is no whole number";
      return 0;
    }
  }
  // The macro's object as the interface the operation takes (null: the
  // word names none, or the object is of another type, and the call is not
  // made).
  template <class T>
  T* O(size_t i, const IID& iid, const char* pcType) {
    // The word "nothing" stands for a null object on purpose, so it records no problem, unlike a
    // name the macro does not hold.
    if (i >= m_Words.size() || m_Words[i] == "nothing") return nullptr;
    auto Found = m_Objects.find(m_Words[i]);
    if (Found == m_Objects.end()) {
      m_Problem = "the macro holds no object named " + m_Words[i];
      return nullptr;
    }
    T* p = nullptr;
    // The object is asked for the interface rather than cast, so one held object can serve as any
    // type it supports. The answer carries a new reference, which m_InObjects keeps until the
    // destructor releases it; the entry in the map keeps its own.
    if (FAILED(Found->second.pObject->QueryInterface(iid, reinterpret_cast<void**>(&p))) || !p) {
      m_Problem = m_Words[i] + " is no " + pcType + " (it is a " + Found->second.kind + ")";
      return nullptr;
    }
    m_InObjects.push_back(p);
    return p;
  }
  // Makes the array an operation fills, from a word giving name and size. "nodes[3]" has its
  // brackets at 5 and 7, so the text between is "3" and the name is "nodes". "nodes[0]" is a valid
  // empty array, while "nodes", "nodes[]" and "nodes[-2]" are recorded as a problem. An array is
  // made even then, with size 0, because a reference has to be returned. There is one array per
  // call: a second A would replace the first.
  CATSafeArrayVariant& A(size_t i) {
    std::string Word = i < m_Words.size() ? m_Words[i] : "";
    const size_t Open = Word.find('['), Close = Word.find(']');
    int iSize = 0;
    if (Open != std::string::npos && Close == Word.size() - 1 && Close > Open + 1) {
      try {
        iSize = std::stoi(Word.substr(Open + 1, Close - Open - 1));
      } catch (...) {
        iSize = -1;
      }
    } else {
      iSize = -1;
    }
    if (iSize < 0) m_Problem = "\"" + Word + "\" is no array (NAME[N])";
    m_ArrayName = Open != std::string::npos ? Word.substr(0, Open) : Word;
    m_pArray = std::make_unique<CATSafeArrayVariant>(iSize > 0 ? iSize : 0);
    return *m_pArray;
  }
  // Adds a named output and returns the place the operation writes to. As with S, the deque keeps
  // that place valid while further outputs are added: GetLoginInformation holds three such
  // references at once. m_Order notes the type, 0 for a string, 1 for a boolean and 2 for a
  // number, together with the index in that type's deque; Name and Print read the same codes.
  CATBSTR& OS(const char* pcName) {
    m_OutStrings.emplace_back(pcName, nullptr);
    m_Order.push_back({0, m_OutStrings.size() - 1});
    return m_OutStrings.back().second;
  }
  CAT_VARIANT_BOOL& OB(const char* pcName) {
    m_OutBools.emplace_back(pcName, 0);
    m_Order.push_back({1, m_OutBools.size() - 1});
    return m_OutBools.back().second;
  }
  CATLONG& OL(const char* pcName) {
    m_OutLongs.emplace_back(pcName, 0);
    m_Order.push_back({2, m_OutLongs.size() - 1});
    return m_OutLongs.back().second;
  }
  // An object the operation hands out, named by the word at iName.
  template <class T>
  T*& OO(const char* pcKind) {
    // Setting the kind before the call lets Call tell an operation that returned no object from
    // one that never hands any out. There is room for one such object per call.
    m_OutKind = pcKind;
    auto pSlot = std::make_shared<T*>(nullptr);
    // The cell's type is known only inside this template, so the conversion to CATBaseUnknown is
    // wrapped in a function here. Reading is put off until OutObject is called, when the operation
    // has filled the cell. The shared pointer keeps the cell alive, and with it the reference
    // returned below.
    m_OutGet = [pSlot]() -> CATBaseUnknown* { return *pSlot ? static_cast<CATBaseUnknown*>(*pSlot) : nullptr; };
    m_OutSlot = pSlot;
    return *pSlot;
  }

  const std::string& Problem() const { return m_Problem; }

  // The outputs by name: the order the operation's arguments were made in
  // is the compiler's choice.
  void Print(std::ostream& out) const {
    // Sorts a copy, since the method is const. With the outputs of Claim, the lines come out as
    // HasError, HasWarning, Messages, whichever was created first, so the same call prints the
    // same order with any compiler.
    std::vector<std::pair<int, size_t>> Order = m_Order;
    std::stable_sort(Order.begin(), Order.end(), [this](const auto& a, const auto& b) { return Name(a) < Name(b); });
    for (const auto& Entry : Order) {
      if (Entry.first == 0)
        out << "  out " << m_OutStrings[Entry.second].first << ": "
            << MacroPrintable(MacroText(m_OutStrings[Entry.second].second)) << "\n";
      else if (Entry.first == 1)
        out << "  out " << m_OutBools[Entry.second].first << ": " << m_OutBools[Entry.second].second << "\n";
      else
        out << "  out " << m_OutLongs[Entry.second].first << ": " << m_OutLongs[Entry.second].second << "\n";
    }
  }

  // The elements of the filled array, kept by the macro under their names.
  const std::string& Name(const std::pair<int, size_t>& iEntry) const {
    if (iEntry.first == 0) return m_OutStrings[iEntry.second].first;
    if (iEntry.first == 1) return m_OutBools[iEntry.second].first;
    return m_OutLongs[iEntry.second].first;
  }
  std::vector<std::pair<std::string, CATBaseUnknown*>> ArrayElements() const {
    std::vector<std::pair<std::string, CATBaseUnknown*>> Elements;
    if (!m_pArray) return Elements;
    // Names count from 1 and keep the position in the array: if the second of three slots is
    // empty, the result is "nodes.1" and "nodes.3". The pointers are passed on without a reference
    // of their own, so they are to be used while the array exists.
    for (int i = 0; i < m_pArray->Size(); i++)
      if (m_pArray->Element(i)) Elements.emplace_back(m_ArrayName + "." + std::to_string(i + 1), m_pArray->Element(i));
    return Elements;
  }
  bool HasArray() const { return !!m_pArray; }
  CATBaseUnknown* OutObject() const { return m_OutGet ? m_OutGet() : nullptr; }
  const std::string& OutKind() const { return m_OutKind; }

 private:
  const std::vector<std::string>& m_Words;
  std::map<std::string, KDNHostMacro::Held>& m_Objects;
  // Stays empty while the words can be converted. A later problem overwrites an earlier one, and
  // since the order in which arguments are evaluated is not fixed, either of two bad words may be
  // the one reported.
  std::string m_Problem;
  // These containers are deques and not vectors because S, OS, OB and OL return references into
  // them while the argument list is still being built; a growing vector would move the elements
  // and leave those references dangling.
  std::deque<CATBSTR> m_InStrings;
  std::deque<std::pair<std::string, CATBSTR>> m_OutStrings;
  std::deque<std::pair<std::string, CAT_VARIANT_BOOL>> m_OutBools;
  std::deque<std::pair<std::string, CATLONG>> m_OutLongs;
  std::vector<std::pair<int, size_t>> m_Order;
  std::vector<CATBaseUnknown*> m_InObjects;
  std::unique_ptr<CATSafeArrayVariant> m_pArray;
  std::string m_ArrayName;
  std::function<CATBaseUnknown*()> m_OutGet;
  std::shared_ptr<void> m_OutSlot;
  std::string m_OutKind;
};

using MacroOperation = std::function<HRESULT(CATBaseUnknown*, MacroCall&)>;

// One callable member of an automation type. pcKind is compared with the kind stored beside the
// object. iArguments counts the words the macro must give, outputs left out; -1 marks a property,
// which is reached with "get" and not with "call".
struct MacroEntry {
  const char* pcKind;
  const char* pcOperation;
  int iArguments;
  MacroOperation Call;
};

template <class T>
T* MacroAs(CATBaseUnknown* p) {
  // The table's functions use the result without a test. They rely on Call choosing an entry by
  // the object's kind, which MacroKindOf derives from a cast to the same interface.
  return dynamic_cast<T*>(p);
}

// The type library the host knows: every operation a macro can call, with
// the number of its in and in-out arguments.
const std::vector<MacroEntry>& MacroTable() {
  using Api = KDNIAScriptApi;
  using Obj = KDNIAScriptObjNode;
  using Qry = KDNIAScriptQueryObj;
  using Rel = KDNIAScriptRelNode;
  // Built on the first use and kept until the program ends, so Call may hold a pointer to an
  // entry. The kinds here are the four script types only: products, parts, documents and windows
  // can be passed as arguments, but a call on one of them finds no entry and is refused.
  static const std::vector<MacroEntry> Table = {
      // ---- script API ----
      {"KDNScriptApi", "CatProductIsModified", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         // The pattern of the whole table: the numbers are positions among the words after the
         // operation's name, and the names given to OS, OB and OL are the labels Print shows. The
         // compiler may evaluate the arguments in any order, so none of these helpers may depend
         // on another having run.
         return MacroAs<Api>(p)->CatProductIsModified(c.O<CATIAProduct>(0, IID_CATIAProduct, "product"),
                                                      c.OB("IsModified"));
       }},
      {"KDNScriptApi", "CatPartIsModified", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->CatPartIsModified(c.O<CATIAPart>(0, IID_CATIAPart, "part"), c.OB("IsModified"));
       }},
      {"KDNScriptApi", "CatDrawingIsModified", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->CatDrawingIsModified(c.O<CATIADocument>(0, IID_CATIADocument, "document"),
                                                      c.OB("IsModified"));
       }},
      {"KDNScriptApi", "GetPsnNodeAttrValueFromPdm", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         // Word 0 names the product and word 1 is the attribute's name. Value and Message are
         // outputs, so the entry's count is 2 although the operation takes four arguments.
         return MacroAs<Api>(p)->GetPsnNodeAttrValueFromPdm(c.O<CATIAProduct>(0, IID_CATIAProduct, "product"), c.S(1),
                                                            c.OS("Value"), c.OS("Message"));
       }},
      {"KDNScriptApi", "GetPartAttrValueFromPdm", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->GetPartAttrValueFromPdm(c.O<CATIAPart>(0, IID_CATIAPart, "part"), c.S(1),
                                                         c.OS("Value"), c.OS("Message"));
       }},
      {"KDNScriptApi", "SetPdmData", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->SetPdmData(c.O<CATIAPart>(0, IID_CATIAPart, "part"));
       }},
      {"KDNScriptApi", "GetDrawingAttrValueFromPdm", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->GetDrawingAttrValueFromPdm(c.O<CATIADocument>(0, IID_CATIADocument, "document"),
                                                            c.S(1), c.OS("Value"), c.OS("Message"));
       }},
      {"KDNScriptApi", "CallExternalExePsn", 4,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->CallExternalExePsn(c.O<CATIAProduct>(0, IID_CATIAProduct, "product"), c.S(1), c.S(2),
                                                    c.S(3), c.OS("Value"), c.OS("ReturnCode"));
       }},
      {"KDNScriptApi", "GetLoginInformation", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->GetLoginInformation(c.OS("User"), c.OS("Database"), c.OS("AutoNameRule"));
       }},
      {"KDNScriptApi", "GetSessionSetting", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->GetSessionSetting(c.S(0), c.OS("Value")); }},
      {"KDNScriptApi", "GetKdnVersion", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->GetKdnVersion(c.OS("ServerVersion"), c.OS("ClientVersion"));
       }},
      {"KDNScriptApi", "GetPdmObjNode", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         // The node is an object the macro already holds, named by word 1, not a result that gets
         // a name afterwards. After "macro call api GetPdmObjNode KEY node", word 0 is KEY and
         // word 1 is node, and nothing new is stored.
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Api>(p)->GetPdmObjNode(c.S(0), pObj);
       }},
      {"KDNScriptApi", "GetPdmObjNodeByFileName", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Api>(p)->GetPdmObjNodeByFileName(c.S(0), pObj);
       }},
      {"KDNScriptApi", "GetPdmObjNodeByProduct", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Api>(p)->GetPdmObjNodeByProduct(c.O<CATIAProduct>(0, IID_CATIAProduct, "product"), pObj);
       }},
      {"KDNScriptApi", "GetPdmObjNodeByPart", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Api>(p)->GetPdmObjNodeByPart(c.O<CATIAPart>(0, IID_CATIAPart, "part"), pObj);
       }},
      {"KDNScriptApi", "GetPdmObjNodeByDrawingDoc", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Api>(p)->GetPdmObjNodeByDrawingDoc(c.O<CATIADocument>(0, IID_CATIADocument, "document"),
                                                           pObj);
       }},
      {"KDNScriptApi", "SetInfoAttr", 2,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->SetInfoAttr(c.S(0), c.S(1)); }},
      {"KDNScriptApi", "GetInfoAttr", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->GetInfoAttr(c.S(0), c.OS("Value")); }},
      {"KDNScriptApi", "SetPdmRequestAttr", 2,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->SetPdmRequestAttr(c.S(0), c.S(1)); }},
      {"KDNScriptApi", "SendPdmRequest", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->SendPdmRequest(c.S(0), c.OS("Result")); }},
      {"KDNScriptApi", "GetPdmResponseAttr", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->GetPdmResponseAttr(c.S(0), c.OS("Value")); }},
      {"KDNScriptApi", "SetKdnToolbarActive", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Api>(p)->SetKdnToolbarActive(c.B(0)); }},
      {"KDNScriptApi", "SetWindowTitle", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->SetWindowTitle(c.S(0), c.O<CATIAWindow>(1, IID_CATIAWindow, "window"));
       }},
      {"KDNScriptApi", "UnsetWindowTitle", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->UnsetWindowTitle(c.O<CATIAWindow>(0, IID_CATIAWindow, "window"));
       }},
      {"KDNScriptApi", "UpdateActiveWindowToPdm", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Api>(p)->UpdateActiveWindowToPdm(c.OS("Messages"), c.OB("HasWarning"), c.OB("HasError"));
       }},
      // ---- object node ----
      {"KDNScriptObjNode", "GetChildNodeCountForRel", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetChildNodeCountForRel(c.S(0), c.OL("Count")); }},
      {"KDNScriptObjNode", "GetChildNodesForRel", 2,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetChildNodesForRel(c.S(0), c.A(1)); }},
      {"KDNScriptObjNode", "GetParentNodeCountForRel", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetParentNodeCountForRel(c.S(0), c.OL("Count")); }},
      {"KDNScriptObjNode", "GetParentNodesForRel", 2,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetParentNodesForRel(c.S(0), c.A(1)); }},
      {"KDNScriptObjNode", "ChildrenCount", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_ChildrenCount(c.OL("ChildrenCount")); }},
      {"KDNScriptObjNode", "CanBeUnclaimed", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_CanBeUnclaimed(c.OB("CanBeUnclaimed")); }},
      {"KDNScriptObjNode", "IsEditAllowed", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_IsEditAllowed(c.OB("IsEditAllowed")); }},
      {"KDNScriptObjNode", "CanBeClaimed", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_CanBeClaimed(c.OB("CanBeClaimed")); }},
      {"KDNScriptObjNode", "Claim", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         // No words are needed here; all three arguments are outputs. That is why the count is 0
         // and not -1, which would make it a property.
         return MacroAs<Obj>(p)->Claim(c.OS("Messages"), c.OB("HasWarning"), c.OB("HasError"));
       }},
      {"KDNScriptObjNode", "Unclaim", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Obj>(p)->Unclaim(c.OS("Messages"), c.OB("HasWarning"), c.OB("HasError"));
       }},
      {"KDNScriptObjNode", "IsCATPart", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_IsCATPart(c.OB("IsCATPart")); }},
      {"KDNScriptObjNode", "IsCATProduct", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_IsCATProduct(c.OB("IsCATProduct")); }},
      {"KDNScriptObjNode", "IsCATDrawing", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_IsCATDrawing(c.OB("IsCATDrawing")); }},
      {"KDNScriptObjNode", "IsLoadedInSession", -1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Obj>(p)->get_IsLoadedInSession(c.OB("IsLoadedInSession"));
       }},
      {"KDNScriptObjNode", "Product", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_Product(c.OO<CATIAProduct>("product")); }},
      {"KDNScriptObjNode", "Part", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->get_Part(c.OO<CATIAPart>("part")); }},
      {"KDNScriptObjNode", "Document", -1,
       [](CATBaseUnknown* p, MacroCall& c) {
         // The interface pointer arrives through the cell OO made. Call then stores it under the
         // result name with the kind "document", the text given here, and does not ask
         // MacroKindOf.
         return MacroAs<Obj>(p)->get_Document(c.OO<CATIADocument>("document"));
       }},
      {"KDNScriptObjNode", "Load", 3,
       [](CATBaseUnknown* p, MacroCall& c) {
         // Words 1 and 2 are read by B, so a flag is on only when it is spelled "true".
         return MacroAs<Obj>(p)->Load(c.S(0), c.B(1), c.B(2), c.OS("Messages"), c.OB("HasWarning"), c.OB("HasError"));
       }},
      {"KDNScriptObjNode", "GetChild", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Rel* pRel = c.O<Rel>(1, IID_KDNIAScriptRelNode, "KDNScriptRelNode");
         // The index is passed on exactly as the macro wrote it, with no shift between counting
         // from 0 and counting from 1.
         return MacroAs<Obj>(p)->GetChild(c.L(0), pRel);
       }},
      {"KDNScriptObjNode", "GetPdmChildren", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetPdmChildren(c.A(0)); }},
      {"KDNScriptObjNode", "DesignTableRelationCount", -1,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Obj>(p)->get_DesignTableRelationCount(c.OL("DesignTableRelationCount"));
       }},
      {"KDNScriptObjNode", "GetDesignTableRelation", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Rel* pRel = c.O<Rel>(1, IID_KDNIAScriptRelNode, "KDNScriptRelNode");
         return MacroAs<Obj>(p)->GetDesignTableRelation(c.L(0), pRel);
       }},
      {"KDNScriptObjNode", "GetPdmDesignTableRelations", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetPdmDesignTableRelations(c.A(0)); }},
      {"KDNScriptObjNode", "GetAttrValueFromPdm", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Obj>(p)->GetAttrValueFromPdm(c.S(0), c.OS("Value")); }},
      // ---- query object ----
      {"KDNScriptQueryObj", "SetType", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Qry>(p)->SetType(c.S(0)); }},
      {"KDNScriptQueryObj", "AddAttribute", 2,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Qry>(p)->AddAttribute(c.S(0), c.S(1)); }},
      {"KDNScriptQueryObj", "Execute", 0,
       [](CATBaseUnknown* p, MacroCall& c) {
         return MacroAs<Qry>(p)->Execute(c.OS("Messages"), c.OB("HasWarning"), c.OB("HasError"));
       }},
      {"KDNScriptQueryObj", "ResultCount", -1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Qry>(p)->get_ResultCount(c.OL("ResultCount")); }},
      {"KDNScriptQueryObj", "GetQueryResultArray", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Qry>(p)->GetQueryResultArray(c.A(0)); }},
      {"KDNScriptQueryObj", "GetResult", 2,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(1, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Qry>(p)->GetResult(c.L(0), pObj);
       }},
      // ---- relation node ----
      {"KDNScriptRelNode", "GetChildObjNode", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(0, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         // The node to pass in is word 0 here, as the operation takes nothing else; in the script
         // API's node calls it is word 1.
         return MacroAs<Rel>(p)->GetChildObjNode(pObj);
       }},
      {"KDNScriptRelNode", "GetParentObjNode", 1,
       [](CATBaseUnknown* p, MacroCall& c) {
         Obj* pObj = c.O<Obj>(0, IID_KDNIAScriptObjNode, "KDNScriptObjNode");
         return MacroAs<Rel>(p)->GetParentObjNode(pObj);
       }},
      {"KDNScriptRelNode", "GetAttrValueFromPdm", 1,
       [](CATBaseUnknown* p, MacroCall& c) { return MacroAs<Rel>(p)->GetAttrValueFromPdm(c.S(0), c.OS("Value")); }},
  };
  return Table;
}

// The automation type of an object of the script library: the alias its
// interface's metaclass carries, as CATIA's automation names the types of
// the objects it hands to macros ("object" without one).
std::string MacroAutomationName(CATMetaClass* pMeta) {
  // The name is more than a label: it becomes the object's kind, and Call compares that with
  // pcKind. An object that ends up as "object" can still be held and released, but no operation of
  // the table matches it.
  const char* pcAlias = pMeta ? pMeta->GetAlias() : nullptr;
  return pcAlias && *pcAlias ? std::string(pcAlias) : std::string("object");
}

// The kind of an object the automation layer hands out (its automation
// type name).
std::string MacroKindOf(CATBaseUnknown* pObject) {
  // The first cast that succeeds decides, so an object with several of these interfaces gets the
  // earliest kind in the list, the script types before the CATIA ones.
  if (dynamic_cast<KDNIAScriptApi*>(pObject)) return MacroAutomationName(KDNIAScriptApi::MetaObject());
  if (dynamic_cast<KDNIAScriptObjNode*>(pObject)) return MacroAutomationName(KDNIAScriptObjNode::MetaObject());
  if (dynamic_cast<KDNIAScriptQueryObj*>(pObject)) return MacroAutomationName(KDNIAScriptQueryObj::MetaObject());
  if (dynamic_cast<KDNIAScriptRelNode*>(pObject)) return MacroAutomationName(KDNIAScriptRelNode::MetaObject());
  if (dynamic_cast<CATIAProduct*>(pObject)) return "product";
  if (dynamic_cast<CATIADocument*>(pObject)) return "document";
  if (dynamic_cast<CATIAPart*>(pObject)) return "part";
  if (dynamic_cast<CATIAWindow*>(pObject)) return "window";
  return "object";
}

// S_FALSE is kept apart from S_OK because both count as success, and the macro could not otherwise
// tell them apart in the summary.
std::string MacroResult(HRESULT hr) {
  if (hr == S_OK) return "S_OK";
  if (hr == S_FALSE) return "S_FALSE";
  if (hr == E_FAIL) return "E_FAIL";
  return KDNHostSession::FailureText(hr);
}

// The dot is allowed because Call itself makes names such as "nodes.1" for array elements. The
// cast to unsigned char is needed since isalnum is undefined for negative values, which plain char
// can have for bytes beyond ASCII.
bool MacroIsName(const std::string& iName) {
  if (iName.empty()) return false;
  for (const char c : iName)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

}  // namespace

// Gives back the one reference each entry owns, for the objects the macro did not release itself.
KDNHostMacro::~KDNHostMacro() {
  for (auto& Entry : m_Objects)
    if (Entry.second.pObject) Entry.second.pObject->Release();
  m_Objects.clear();
}

// Returns "" for a usable line, otherwise the form expected. It reads the first word untested, so
// the list must not be empty. The methods behind Run index their words without checking the count
// and depend on this check having passed.
std::string KDNHostMacro::CheckLine(const std::vector<std::string>& iArguments) {
  const std::string& Verb = iArguments[0];
  const size_t n = iArguments.size();
  if (Verb == "new") return n == 3 && MacroIsName(iArguments[2]) ? "" : "macro new LATE-TYPE NAME";
  if (Verb == "product") return n == 4 && MacroIsName(iArguments[1]) ? "" : "macro product NAME DOC PATH";
  if (Verb == "document") return n == 3 && MacroIsName(iArguments[1]) ? "" : "macro document NAME DOC";
  if (Verb == "release") return n == 2 ? "" : "macro release NAME";
  if (Verb == "window") return n == 2 && MacroIsName(iArguments[1]) ? "" : "macro window NAME";
  if (Verb == "get") return n == 3 || n == 4 ? "" : "macro get NAME PROPERTY [RESULT]";
  if (Verb == "call") {
    if (n < 3) return "macro call NAME OPERATION [ARGUMENT ...]";
    bool bKnown = false;
    // The object's kind is not looked at here, so a name counts as known if any type has it; Call
    // does the match by kind. For "call api SetInfoAttr A B" there are 5 words, and 5 - 3 gives
    // the 2 it needs. The first entry with the name and a wrong count ends the search, so types
    // that share a name must share its count, as the two GetAttrValueFromPdm entries do with 1.
    for (const MacroEntry& Entry : MacroTable())
      if (iArguments[2] == Entry.pcOperation && Entry.iArguments >= 0) {
        bKnown = true;
        if (static_cast<int>(n) - 3 != Entry.iArguments)
          return std::string("macro call NAME ") + Entry.pcOperation + " takes " +
                 std::to_string(Entry.iArguments) + " argument(s)";
      }
    return bKnown ? "" : "no automation operation named " + iArguments[2];
  }
  return "macro new|product|document|window|call|get|release ...";
}

// Takes over the caller's reference without adding one, so a caller that only borrowed the pointer
// must call AddRef first. A name used again drops the object it stood for. Storing the same object
// again under its name is fine, as the new reference keeps it alive when the old one goes.
void KDNHostMacro::Keep(const std::string& iName, CATBaseUnknown* pObject, const std::string& iKind) {
  auto Found = m_Objects.find(iName);
  if (Found != m_Objects.end() && Found->second.pObject) Found->second.pObject->Release();
  m_Objects[iName] = Held{pObject, iKind};
}

KDNHostOutcome KDNHostMacro::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  // Starts the action without an error left over from an earlier one.
  CATError::CATCleanLastError();
  const std::vector<std::string>& Words = iLine.arguments;
  if (Words[0] == "new") return New(Words);
  if (Words[0] == "product") return Product(Words);
  if (Words[0] == "document") return Document(Words);
  if (Words[0] == "release") return Release(Words);
  if (Words[0] == "window") return Window(Words);
  // Whatever is none of the verbs above is treated as "call" or "get", which holds only for a line
  // that CheckLine accepted.
  return Call(Words, Words[0] == "get", out);
}

// Creates an object the way late binding does: the component of the late type is made first, and
// it is then asked for the interface the macro works with. Both steps can fail, and each has its
// own message.
KDNHostOutcome KDNHostMacro::New(const std::vector<std::string>& iArguments) {
  const std::string& LateType = iArguments[1];
  const std::string& Name = iArguments[2];
  CATIVBExtension* pGate = nullptr;
  HRESULT hr = ::CATInstantiateComponent(LateType.c_str(), IID_CATIVBExtension, reinterpret_cast<void**>(&pGate));
  CATError::CATCleanLastError();
  if (FAILED(hr) || !pGate) return MacroRefused("the automation layer makes no object of the late type " + LateType);
  CATBaseDispatch* pInterface = nullptr;
  hr = pGate->GetDispatchInterface(nullptr, &pInterface);
  // The component was needed only to obtain the interface, so it is released whether or not that
  // succeeded, before the result is tested.
  pGate->Release();
  if (FAILED(hr) || !pInterface)
    return MacroRefused("no " + LateType + " for the macro (" + MacroResult(hr) +
                        "): it is handed out only while a PDM session is logged in");
  // The kind is taken from the object received and not from the late type in the script, since the
  // table is searched by automation type names.
  const std::string Kind = MacroKindOf(pInterface);
  Keep(Name, pInterface, Kind);
  return MacroDone(Name + " is a new " + Kind);
}

KDNHostOutcome KDNHostMacro::Product(const std::vector<std::string>& iArguments) {
  std::string Problem;
  CATDocument* pDocument = nullptr;
  // An empty path means the lookup failed and Problem says why; this test also has to come before
  // Path.back(), which is undefined on an empty vector. The last product of the path is the one
  // the macro gets.
  const std::vector<CATIProduct_var> Path = KDNHostDesign::ProductPath(iArguments[2], iArguments[3], &pDocument, &Problem);
  if (Path.empty()) return MacroRefused(Problem);
  CATIAProduct* pProduct = nullptr;
  if (FAILED(Path.back()->QueryInterface(IID_CATIAProduct, reinterpret_cast<void**>(&pProduct))) || !pProduct)
    return MacroRefused("the product has no automation view");
  Keep(iArguments[1], pProduct, "product");
  return MacroDone(iArguments[1] + " is the product " + iArguments[3] + " of " + iArguments[2]);
}

KDNHostOutcome KDNHostMacro::Document(const std::vector<std::string>& iArguments) {
  std::string Problem;
  CATDocument* pDocument = KDNHostDumps::FindDocument(iArguments[2], &Problem);
  if (!pDocument) return MacroRefused(Problem);
  CATIADocument* pAutomation = nullptr;
  // The query adds the reference that Keep then owns. The CATDocument pointer itself is only used
  // here and not kept.
  if (FAILED(pDocument->QueryInterface(IID_CATIADocument, reinterpret_cast<void**>(&pAutomation))) || !pAutomation)
    return MacroRefused("the document has no automation view");
  Keep(iArguments[1], pAutomation, "document");
  return MacroDone(iArguments[1] + " is the document " + iArguments[2]);
}

// Stores the window that is current at this moment. The name goes on meaning that window when
// another one becomes current later.
KDNHostOutcome KDNHostMacro::Window(const std::vector<std::string>& iArguments) {
  CATFrmWindow* pFrmWindow = nullptr;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow)) || !pFrmWindow) {
    CATError::CATCleanLastError();
    return MacroRefused("there is no current window");
  }
  CATIAWindow* pWindow = nullptr;
  if (FAILED(pFrmWindow->QueryInterface(IID_CATIAWindow, reinterpret_cast<void**>(&pWindow))) || !pWindow)
    return MacroRefused("the current window has no automation view");
  Keep(iArguments[1], pWindow, "window");
  return MacroDone(iArguments[1] + " is the current window " + pFrmWindow->GetBaseName().ConvertToStdString());
}

// Gives up the macro's own reference and forgets the name; the object lives on if others still
// hold it. The name in the answer comes from the script's words, because the map entry is gone by
// then.
KDNHostOutcome KDNHostMacro::Release(const std::vector<std::string>& iArguments) {
  auto Found = m_Objects.find(iArguments[1]);
  if (Found == m_Objects.end()) return MacroRefused("the macro holds no object named " + iArguments[1]);
  if (Found->second.pObject) Found->second.pObject->Release();
  m_Objects.erase(Found);
  return MacroDone(iArguments[1] + " released");
}

KDNHostOutcome KDNHostMacro::Call(const std::vector<std::string>& iArguments, bool bProperty, std::ostream& out) {
  const std::string& Name = iArguments[1];
  const std::string& Operation = iArguments[2];
  auto Found = m_Objects.find(Name);
  if (Found == m_Objects.end()) return MacroRefused("the macro holds no object named " + Name);
  const MacroEntry* pEntry = nullptr;
  // An entry must match the object's kind, the name and the way it is used: "get" finds only
  // properties and "call" only operations, so "get node Claim" is refused although the type has
  // Claim.
  for (const MacroEntry& Entry : MacroTable())
    if (Found->second.kind == Entry.pcKind && Operation == Entry.pcOperation && (Entry.iArguments < 0) == bProperty)
      pEntry = &Entry;
  if (!pEntry)
    return MacroRefused(std::string("a ") + Found->second.kind + " has no " + (bProperty ? "property " : "operation ") +
                        Operation);
  CATBaseUnknown* pInterface = Found->second.pObject;
  // An element or result stored below may take the very name this object is held under, and Keep
  // would then release it. The extra reference keeps it alive until the call is fully dealt with.
  pInterface->AddRef();
  // The first three words are the verb, the object and the member; the rest are arguments. For
  // "get node Product p" the fourth word is the name for the result, so it is cut off and the list
  // is empty.
  const std::vector<std::string> CallWords(iArguments.begin() + 3, iArguments.end() - (bProperty && iArguments.size() == 4 ? 1 : 0));
  // Stays E_FAIL if an error is raised before the operation returns.
  HRESULT hr = E_FAIL;
  std::string Problem, Raised;
  {
    // Declared before the MacroCall, which refers to it, and so destroyed after it. The inner
    // block ends the MacroCall, with its strings and references, before the object called is
    // released.
    const std::vector<std::string> Words = bProperty ? std::vector<std::string>() : CallWords;
    MacroCall Call(Words, m_Objects);
    // What would never reach the operation in a macro (a word that names no
    // object, an object of another type) stops the call before it is made.
    std::function<HRESULT()> Run = [&] { return pEntry->Call(pInterface, Call); };
    CATTry { hr = Run(); }
    CATCatch(CATError, pError) {
      // A raised error is turned into text at once and then released, as only the text is needed
      // after this block.
      Raised = pError ? KDNErrorUtil::UserText(pError).ConvertToStdString() : std::string("an error was raised");
      if (pError) pError->Release();
    }
    CATEndTry;
    Problem = Call.Problem();
    if (Problem.empty() && Raised.empty()) {
      // What the operation hands back, as the macro reads it after a call
      // that did not fail.
      if (SUCCEEDED(hr)) Call.Print(out);
      for (const auto& Element : Call.ArrayElements()) {
        // The array only lends its pointers, while Keep takes over a reference, so one is added
        // first. Without it the later release would take a reference the macro never had.
        Element.second->AddRef();
        Keep(Element.first, Element.second, MacroKindOf(Element.second));
        out << "  element " << Element.first << ": " << MacroKindOf(Element.second) << "\n";
      }
      if (SUCCEEDED(hr) && Call.OutObject()) {
        // "get node Product p" stores the product as p; without the fourth word it is stored under
        // the member's name, Product, replacing whatever had that name.
        const std::string ResultName = bProperty && iArguments.size() == 4 ? iArguments[3] : Operation;
        // No AddRef here, unlike for the array elements: an interface returned through an output
        // argument already carries a reference for the receiver, and that is the one Keep takes.
        Keep(ResultName, Call.OutObject(), Call.OutKind());
        out << "  result " << ResultName << ": " << Call.OutKind() << "\n";
      } else if (SUCCEEDED(hr) && !Call.OutKind().empty()) {
        out << "  result: nothing\n";
      }
    }
  }
  pInterface->Release();
  // A raised error is reported first, then a word that could not be converted, and only then the
  // operation's own result code, which says little in the first two cases.
  if (!Raised.empty()) return MacroRefused(Operation + ": an error escaped the call: " + Raised);
  if (!Problem.empty()) return MacroRefused(Operation + ": " + Problem);
  if (FAILED(hr)) {
    // The text is made before the last error is cleared, and the clearing keeps that error from
    // reaching the next action.
    const std::string Text = MacroResult(hr);
    CATError::CATCleanLastError();
    return MacroRefused(Operation + ": " + Text);
  }
  return MacroDone(Name + "." + Operation + ": " + MacroResult(hr));
}
