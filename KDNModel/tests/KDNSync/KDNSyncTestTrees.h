#ifndef KDNSyncTestTrees_h
#define KDNSyncTestTrees_h
// What the tree-synchronisation tests and benchmarks share, without GoogleTest
// (the benchmark program includes it too): the PDM side as response text made
// from a short description, read into the session's graph and shown in a PDM
// window's tree, and the CATIA side as stand-in product documents written
// from an indented description and opened. The printers for golden texts are
// in KDNSyncTestPrinters.h, the process-wide state and the load command's call
// of the driver in KDNSyncTestLoad.h.
//
// ---- PDM side: one line a node or a relation ('#' starts a comment) ----
//   P1 (Assembly)
//   P1 -[BOM:i1,i2]-> P2 (CATPart file F2.CATPart, KdnHasFile=true)
//   F1 -[CAD:Sub.1 | key=R7, at=10 0 0]-> F2
// A node is its key with, in brackets, its class (the first bare word), then
// comma-separated items:
//   file NAME     the CATIA file name (KdnInfo "CatiaFileName") and what the
//                 server sends with it: "KdnFileObjectId" (the key and
//                 "-file"), "KdnPdmFileObjInfo" (the name without extension,
//                 "/", the class), "KdnHasFileVersion" 1 ("KdnHasFile" only
//                 when given: tests tell "true", "false" and missing apart)
//   pn=TEXT       the CATIA part number (KdnInfo "CatiaPartNumber"; default:
//                 the key; "pn=" leaves it out)
//   NAME=VALUE    any other KdnInfo entry (replacing a default below)
//   -NAME         leaves the KdnInfo entry out (a default below)
//   @NAME=VALUE   an attribute of the element itself
// Every object carries what the server sends for an object of version 1 that
// nobody has checked out (ObjectInfoDefaults: KdnVersion, KdnHasVersion and
// KdnHasLatestVersion 1, KdnIsLatestVersion true, KdnIsEditAllowed false,
// KdnIsCheckedOutBy empty, KdnIsCheckOutAllowed true, KdnIsCheckInAllowed
// false). A node may be described on several lines: the items add up. A relation
// goes from the left key to the right key; in the brackets its class (BOM:
// "Part BOM", CAD: "CAD Structure", DOC: "Part Document", else the text as it
// stands), after ':' its instance names (two or more make a multi-quantity
// relation: "CatiaInstanceNames" {i1}{i2}, "CatiaMatrixIndices" {1}{2}), and
// after '|' its items: key=K (default: "R" and the number of the relation),
// at=X Y Z (the translation of the placement), m=C0 ... C11 (the twelve CATIA
// coefficients: the matrix row by row, then the translation); a
// multi-quantity relation takes one placement per instance name, separated by
// '/'. Other NAME=VALUE items are KdnInfo entries, @NAME=VALUE attributes.
// Values hold no ',' and no ')'. A line "session: NAME=VALUE, ..." names
// session attributes the tree needs (PdmTreeText::Session; the fixture's
// LoadPdm stores them over the base session).
//
// ---- CATIA side: one line a product, indented two spaces a level ----
//   ASM.CATProduct
//     Sub.1 SUB.CATProduct
//       Leaf.1 LEAF.CATPart at=10 0 0
//     Leaf.2 LEAF.CATPart
//     Fix.1 embedded FIX-7
//       Screw.1 S.CATPart
//     Gone.1 GONE.CATPart missing
// The first line is the root document (its file name); every other line an
// instance: its name, then the file of its reference (part number: the file
// name without extension) or "embedded PART-NUMBER" (a component defined in
// the father's document), then options: pn=TEXT (another part number), at=X Y
// Z or m=C0 ... C11 (its position), desc=TEXT (instance description), missing
// (the file is not written: a broken link), ro (the document is read-only
// after the build), pprop:NAME=VALUE (nomenclature, revision, definition,
// descriptionRef, source) and uprop:NAME=VALUE (user-defined property) on the
// reference, behavior=NAME (a node behaviour such as IgnoreNode or SkipNode
// for the reference's document type and part number, which the schema
// matches as a prefix: BehaviorsXml). A reference used again lists no
// children the second time.
// Documents are written into the folder given (the exchange folder) and the
// root is opened; the documents come out clean (not modified).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMDocument.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMathTransformation.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNTestRootProduct.h"
#include "KDNXmlUtil.h"

namespace kdn_sync_test {

typedef std::vector<std::pair<std::string, std::string>> NameValues;

// ==== small text helpers ====

inline std::string Trim(const std::string& iText) {
  const size_t First = iText.find_first_not_of(" \t");
  if (First == std::string::npos) return "";
  const size_t Last = iText.find_last_not_of(" \t");
  return iText.substr(First, Last - First + 1);
}

inline std::vector<std::string> Split(const std::string& iText, char iSeparator) {
  std::vector<std::string> Parts;
  std::string Part;
  std::istringstream In(iText);
  while (std::getline(In, Part, iSeparator)) Parts.push_back(Trim(Part));
  if (!iText.empty() && iText.back() == iSeparator) Parts.push_back("");
  return Parts;
}

inline std::vector<std::string> Words(const std::string& iText) {
  std::vector<std::string> Parts;
  std::istringstream In(iText);
  std::string Word;
  while (In >> Word) Parts.push_back(Word);
  return Parts;
}

inline std::string Narrow(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

using kdn_response_xml::AttrXml;
using kdn_response_xml::Escaped;
using kdn_response_xml::KdnInfoXml;

// A number rounded to 1e-9, without trailing zeros ("-0" printed as "0").
inline std::string Rounded(double iValue) {
  double Value = std::round(iValue * 1e9) / 1e9;
  if (Value == 0) Value = 0;
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.9f", Value);
  std::string Result = Text;
  while (!Result.empty() && Result.back() == '0') Result.pop_back();
  if (!Result.empty() && Result.back() == '.') Result.pop_back();
  return Result;
}

// The twelve coefficients of "at=X Y Z" or "m=C0 ... C11"; false for any
// other text.
inline bool ReadPlacement(const std::string& iName, const std::string& iValue, double oCoef[12]) {
  static const double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 12; i++) oCoef[i] = kIdentity[i];
  std::vector<std::string> Numbers = Words(iValue);
  if (iName == "at" && Numbers.size() == 3) {
    for (int i = 0; i < 3; i++) oCoef[9 + i] = std::stod(Numbers[i]);
    return true;
  }
  if (iName == "m" && Numbers.size() == 12) {
    for (int i = 0; i < 12; i++) oCoef[i] = std::stod(Numbers[i]);
    return true;
  }
  return false;
}

// The KdnInfo element names of a placement's sixteen elements, and the
// element each of the twelve coefficients goes to (the fourth column is
// 0 0 0 1).
inline const char* PlacementElement(int iElement) {
  static const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                            "31", "32", "33", "34", "41", "42", "43", "44"};
  return kElements[iElement];
}
inline int PlacementElementOfCoefficient(int iCoefficient) {
  static const int kOfCoefficient[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
  return kOfCoefficient[iCoefficient];
}

// ==== PDM side ====

// The relation classes of the short names.
inline std::string RelationClassOf(const std::string& iName) {
  if (iName == "BOM") return "Part BOM";
  if (iName == "CAD") return "CAD Structure";
  if (iName == "DOC") return "Part Document";
  return iName;
}

struct PdmNodeText {
  std::string Key, Class;
  NameValues Info, Attrs;
  std::vector<std::string> Left;  // KdnInfo entries left out
  bool bPartNumberGiven = false;
};

struct PdmRelationText {
  std::string Key, Class, Left, Right;
  std::vector<std::string> InstanceNames;
  std::vector<std::vector<double>> Placements;  // one per instance name, or none
  NameValues Info, Attrs;
};

// The nodes and relations of a description (above), in the order met.
struct PdmTreeText {
  std::vector<PdmNodeText> Nodes;
  std::vector<PdmRelationText> Relations;
  NameValues Session;  // session attributes of "session:" lines
  std::string Error;  // the first line that could not be read

  // The node of the key, appended when new.
  PdmNodeText& Node(const std::string& iKey) {
    const auto Found = Index.find(iKey);
    if (Found != Index.end()) return Nodes[Found->second];
    Index[iKey] = Nodes.size();
    Nodes.push_back(PdmNodeText());
    Nodes.back().Key = iKey;
    return Nodes.back();
  }
  std::map<std::string, size_t> Index;
  // The relation classes in the order met.
  std::vector<std::string> RelationClasses() const {
    std::vector<std::string> Classes;
    for (const PdmRelationText& Rel : Relations) {
      bool bKnown = false;
      for (const std::string& Class : Classes) bKnown = bKnown || Class == Rel.Class;
      if (!bKnown) Classes.push_back(Rel.Class);
    }
    return Classes;
  }
};

// "KEY (items)" into the node.
inline bool ReadPdmNodeText(const std::string& iText, PdmTreeText& ioTree, std::string* oKey) {
  const std::string Text = Trim(iText);
  const size_t Open = Text.find('(');
  const std::string Key = Trim(Text.substr(0, Open));
  if (Key.empty() || Key.find(' ') != std::string::npos) return false;
  *oKey = Key;
  PdmNodeText& Node = ioTree.Node(Key);
  if (Open == std::string::npos) return true;
  const size_t Close = Text.rfind(')');
  if (Close == std::string::npos || Close < Open) return false;
  bool bFirst = true;
  for (const std::string& Item : Split(Text.substr(Open + 1, Close - Open - 1), ',')) {
    if (Item.empty()) continue;
    std::string Rest = Item;
    if (bFirst && Item.find('=') == std::string::npos && Item[0] != '-') {
      // The class, possibly followed by "file NAME".
      std::vector<std::string> ItemWords = Words(Item);
      Node.Class = ItemWords[0];
      Rest = Trim(Item.substr(ItemWords[0].size()));
      if (Rest.empty()) {
        bFirst = false;
        continue;
      }
    }
    bFirst = false;
    if (Rest.rfind("file ", 0) == 0) {
      Node.Info.push_back({"CatiaFileName", Trim(Rest.substr(5))});
      continue;
    }
    if (Rest[0] == '-' && Rest.find('=') == std::string::npos) {
      Node.Left.push_back(Trim(Rest.substr(1)));
      continue;
    }
    const size_t Equal = Rest.find('=');
    if (Equal == std::string::npos) return false;
    std::string Name = Trim(Rest.substr(0, Equal));
    const std::string Value = Trim(Rest.substr(Equal + 1));
    if (Name == "pn") {
      Node.bPartNumberGiven = true;
      if (!Value.empty()) Node.Info.push_back({"CatiaPartNumber", Value});
    } else if (!Name.empty() && Name[0] == '@') {
      Node.Attrs.push_back({Name.substr(1), Value});
    } else {
      Node.Info.push_back({Name, Value});
    }
  }
  return true;
}

inline PdmTreeText ReadPdmTreeText(const std::string& iText) {
  PdmTreeText Tree;
  std::istringstream In(iText);
  std::string Line;
  while (std::getline(In, Line)) {
    const size_t Hash = Line.find('#');
    if (Hash != std::string::npos) Line = Line.substr(0, Hash);
    Line = Trim(Line);
    if (Line.empty()) continue;
    if (Line.rfind("session:", 0) == 0) {
      for (const std::string& Item : Split(Line.substr(8), ',')) {
        const size_t Equal = Item.find('=');
        if (Equal == std::string::npos) {
          if (Tree.Error.empty()) Tree.Error = Line;
          continue;
        }
        Tree.Session.push_back({Trim(Item.substr(0, Equal)), Trim(Item.substr(Equal + 1))});
      }
      continue;
    }
    const size_t RelStart = Line.find("-[");
    std::string Key;
    if (RelStart == std::string::npos) {
      if (!ReadPdmNodeText(Line, Tree, &Key) && Tree.Error.empty()) Tree.Error = Line;
      continue;
    }
    const size_t RelEnd = Line.find("]->", RelStart);
    std::string Left, Right;
    if (RelEnd == std::string::npos || !ReadPdmNodeText(Line.substr(0, RelStart), Tree, &Left) ||
        !ReadPdmNodeText(Line.substr(RelEnd + 3), Tree, &Right)) {
      if (Tree.Error.empty()) Tree.Error = Line;
      continue;
    }
    PdmRelationText Rel;
    Rel.Left = Left;
    Rel.Right = Right;
    std::string Spec = Line.substr(RelStart + 2, RelEnd - RelStart - 2);
    std::string Items;
    const size_t Bar = Spec.find('|');
    if (Bar != std::string::npos) {
      Items = Spec.substr(Bar + 1);
      Spec = Spec.substr(0, Bar);
    }
    const size_t Colon = Spec.find(':');
    Rel.Class = RelationClassOf(Trim(Spec.substr(0, Colon)));
    if (Colon != std::string::npos)
      for (const std::string& Name : Split(Spec.substr(Colon + 1), ','))
        if (!Name.empty()) Rel.InstanceNames.push_back(Name);
    Rel.Key = "R" + std::to_string(Tree.Relations.size() + 1);
    for (const std::string& Item : Split(Items, ',')) {
      if (Item.empty()) continue;
      const size_t Equal = Item.find('=');
      if (Equal == std::string::npos) {
        if (Tree.Error.empty()) Tree.Error = Line;
        continue;
      }
      const std::string Name = Trim(Item.substr(0, Equal)), Value = Trim(Item.substr(Equal + 1));
      if (Name == "key") {
        Rel.Key = Value;
      } else if (Name == "at" || Name == "m") {
        for (const std::string& One : Split(Value, '/')) {
          double Coef[12];
          if (!ReadPlacement(Name, One, Coef)) {
            if (Tree.Error.empty()) Tree.Error = Line;
            continue;
          }
          Rel.Placements.push_back(std::vector<double>(Coef, Coef + 12));
        }
      } else if (Name[0] == '@') {
        Rel.Attrs.push_back({Name.substr(1), Value});
      } else {
        Rel.Info.push_back({Name, Value});
      }
    }
    Tree.Relations.push_back(Rel);
  }
  return Tree;
}

// The relation's KdnInfo entries: its instance names and placements, then
// the entries given.
inline NameValues RelationInfo(const PdmRelationText& iRel) {
  NameValues Info;
  const bool bMulti = iRel.InstanceNames.size() > 1;
  if (iRel.InstanceNames.size() == 1) Info.push_back({"CatiaInstanceName", iRel.InstanceNames[0]});
  if (bMulti) {
    std::string Names, Indices;
    for (size_t i = 0; i < iRel.InstanceNames.size(); i++) {
      Names += "{" + iRel.InstanceNames[i] + "}";
      Indices += "{" + std::to_string(i + 1) + "}";
    }
    Info.push_back({"CatiaInstanceNames", Names});
    Info.push_back({"CatiaMatrixIndices", Indices});
  }
  if (!iRel.Placements.empty()) {
    std::string Elements[16];
    for (size_t p = 0; p < iRel.Placements.size(); p++) {
      double Values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      for (int c = 0; c < 12; c++) Values[PlacementElementOfCoefficient(c)] = iRel.Placements[p][c];
      for (int e = 0; e < 16; e++) Elements[e] += bMulti ? "{" + Rounded(Values[e]) + "}" : Rounded(Values[e]);
    }
    for (int e = 0; e < 16; e++)
      Info.push_back({Narrow(KDNPdmSessionUtil::GetCatiaMatrixAttr()) + PlacementElement(e), Elements[e]});
  }
  for (const auto& Entry : iRel.Info) Info.push_back(Entry);
  return Info;
}

// What the server sends for every object of version 1 that nobody has
// checked out.
inline NameValues ObjectInfoDefaults() {
  return {{"KdnVersion", "1"},          {"KdnHasVersion", "1"},          {"KdnHasLatestVersion", "1"},
          {"KdnIsLatestVersion", "true"}, {"KdnIsEditAllowed", "false"}, {"KdnIsCheckedOutBy", ""},
          {"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckInAllowed", "false"}};
}

// The object's KdnInfo entries: the defaults, its part number, then its own
// entries, a later entry replacing an earlier one of the same name in place;
// the entries left out go.
inline NameValues ObjectInfo(const PdmNodeText& iNode) {
  NameValues Info = ObjectInfoDefaults();
  for (const auto& Entry : iNode.Info)
    if (Entry.first == "CatiaFileName") {
      Info.push_back({"KdnFileObjectId", iNode.Key + "-file"});
      Info.push_back({"KdnPdmFileObjInfo", Entry.second.substr(0, Entry.second.rfind('.')) + "/" + iNode.Class});
      Info.push_back({"KdnHasFileVersion", "1"});
    }
  NameValues Own;
  if (!iNode.bPartNumberGiven) Own.push_back({"CatiaPartNumber", iNode.Key});
  for (const auto& Entry : iNode.Info) Own.push_back(Entry);
  for (const auto& Entry : Own) {
    bool bReplaced = false;
    for (auto& Present : Info)
      if (Present.first == Entry.first) Present.second = Entry.second, bReplaced = true;
    if (!bReplaced) Info.push_back(Entry);
  }
  NameValues Kept;
  for (const auto& Entry : Info)
    if (std::find(iNode.Left.begin(), iNode.Left.end(), Entry.first) == iNode.Left.end()) Kept.push_back(Entry);
  return Kept;
}

// The response of the description: a root "response" with one "function"
// element holding the objects, then the relations (schema attributes "id",
// "itemtype", "reltype", "source_id", "related_id").
inline std::string PdmResponseText(const PdmTreeText& iTree, const std::string& iFunction = "expand") {
  std::string Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">";
  for (const PdmNodeText& Node : iTree.Nodes) {
    const NameValues Info = ObjectInfo(Node);
    Xml += "<o>" + AttrXml("id", Node.Key) + (Node.Class.empty() ? "" : AttrXml("itemtype", Node.Class));
    for (const auto& Attr : Node.Attrs) Xml += AttrXml(Attr.first, Attr.second);
    Xml += KdnInfoXml(Info) + "</o>";
  }
  for (const PdmRelationText& Rel : iTree.Relations) {
    Xml += "<r>" + AttrXml("id", Rel.Key) + AttrXml("reltype", Rel.Class) + AttrXml("itemtype", Rel.Class) +
           AttrXml("source_id", Rel.Left) + AttrXml("related_id", Rel.Right);
    for (const auto& Attr : Rel.Attrs) Xml += AttrXml(Attr.first, Attr.second);
    Xml += KdnInfoXml(RelationInfo(Rel)) + "</r>";
  }
  return Xml + "</function></response>";
}

// The schema's part, object and relation classes the descriptions use
// (elements of the KDNSchema element).
inline std::string SyncSchemaElements() {
  std::string Xml =
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
      "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
      "</partClasses>";
  for (const char* pcClass :
       {"Assembly", "Component", "Document", "CATProduct", "CATPart", "CATDrawing", "cgr", "model"})
    Xml += std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>";
  for (const char* pcRelation : {"CAD Structure", "Part BOM", "Part Document"})
    Xml += std::string("<relation name=\"") + pcRelation + "\" displayName=\"" + pcRelation +
           "\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"/>";
  return Xml;
}

// The session attributes of a session of CATIA files (no BOM part
// structure); a test adds or replaces attributes.
inline NameValues SyncBaseSession() {
  NameValues Attrs = KDNCatiaFileSessionAttrs();
  Attrs.insert(Attrs.begin(), {"UseBomPartStructure", "false"});
  return Attrs;
}

inline CATIDOMDocument_var ParseXml(const std::string& iText) {
  CATUnicodeString usText = iText.c_str();
  CATIDOMDocument_var spDocument;
  const HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spDocument : CATIDOMDocument_var();
}

// Reads the tree into the session's graph through the response made of it,
// every node read stamped with the current action index.
inline HRESULT ReadPdmTree(const PdmTreeText& iTree) {
  const CATIDOMDocument_var spDocument = ParseXml(PdmResponseText(iTree));
  if (!spDocument) return E_FAIL;
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = KDNPdmGraphUtil::UpdatePdmGraph(spDocument, &Objects, &Relations);
  if (SUCCEEDED(hr)) hr = KDNPdmGraphUtil::SetCurrentActionIndex(&Objects);
  if (SUCCEEDED(hr)) hr = KDNPdmGraphUtil::SetCurrentActionIndex(&Relations);
  return hr;
}

// The node of the key in the session's graph (null when none).
inline KDNIPdmNode_var PdmNodeOf(const std::string& iKey) {
  KDNIPdmNodeCont_var spCont;
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  if (SUCCEEDED(hr) && !!spCont) hr = spCont->GetPdmNodeByKey(iKey.c_str(), &spIPdmNode, &bFound);
  KDNErrorUtil::ForgetError(hr);
  return bFound ? spIPdmNode : KDNIPdmNode_var();
}

// A new rep-node container (a PDM window's tree), made by name.
inline KDNIRepNodeCont_var NewRepNodeCont() {
  KDNIRepNodeCont* pICont = nullptr;
  const HRESULT hr =
      ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont));
  KDNErrorUtil::ForgetError(hr);
  KDNIRepNodeCont_var spCont(pICont);
  if (pICont) pICont->Release();
  return spCont;
}

// The i-th rep node (from 1) of the PDM node in the container (null when
// none).
inline KDNIRepNode_var RepNodeOf(const KDNIRepNodeCont_var& spCont, const std::string& iKey, int i = 1) {
  const KDNIPdmNode_var spIPdmNode = PdmNodeOf(iKey);
  CATListValCATBaseUnknown_var RepNodes;
  if (!spIPdmNode || !spCont) return KDNIRepNode_var();
  const HRESULT hr = spIPdmNode->GetRepNodes(&RepNodes, spCont);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && RepNodes.Size() >= i ? KDNIRepNode_var(RepNodes[i]) : KDNIRepNode_var();
}

// Shows the graph below the node in the container, the relation classes
// left to right.
inline HRESULT ShowPdmTree(const KDNIRepNodeCont_var& spCont, const std::string& iRootKey,
                           const std::vector<std::string>& iRelationClasses) {
  const KDNIPdmNode_var spRoot = PdmNodeOf(iRootKey);
  if (!spCont || !spRoot) return E_FAIL;
  CATListValKDNNodeRelationInfo Rels;
  for (const std::string& Class : iRelationClasses) Rels.Append(KDNNodeRelationInfo(Class.c_str(), "LEFT_TO_RIGHT"));
  return spCont->UpdateRepTrees(spRoot, &Rels, FALSE, NULL, NULL, TRUE);
}

// ==== CATIA side ====

struct CatiaProductText {
  std::string InstanceName;  // empty for the root
  std::string FileName;      // the reference's file ("" for an embedded component)
  std::string PartNumber;
  bool bEmbedded = false, bMissing = false, bReadOnly = false;
  bool bPositioned = false;
  double Position[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::string Description, Behavior;
  NameValues Props, UserProps;
  std::vector<CatiaProductText> Children;
};

// The description (above) as a tree; oError names the first line that could
// not be read.
inline CatiaProductText ReadCatiaTreeText(const std::string& iText, std::string* oError) {
  CatiaProductText Root;
  std::vector<std::pair<int, CatiaProductText*>> Stack;
  std::istringstream In(iText);
  std::string Line;
  bool bRoot = true;
  while (std::getline(In, Line)) {
    const size_t Hash = Line.find('#');
    if (Hash != std::string::npos) Line = Line.substr(0, Hash);
    if (Trim(Line).empty()) continue;
    const int iIndent = static_cast<int>(Line.find_first_not_of(' '));
    std::vector<std::string> W = Words(Line);
    CatiaProductText Product;
    size_t Next = 0;
    if (!bRoot) Product.InstanceName = W[Next++];
    if (Next < W.size() && W[Next] == "embedded") {
      Product.bEmbedded = true;
      Next++;
      if (Next < W.size()) Product.PartNumber = W[Next++];
    } else if (Next < W.size()) {
      Product.FileName = W[Next++];
      Product.PartNumber = Product.FileName.substr(0, Product.FileName.rfind('.'));
    }
    bool bBad = Product.PartNumber.empty();
    for (; Next < W.size(); Next++) {
      const std::string& Option = W[Next];
      const size_t Equal = Option.find('=');
      const std::string Name = Option.substr(0, Equal);
      std::string Value = Equal == std::string::npos ? "" : Option.substr(Equal + 1);
      if (Name == "at" || Name == "m") {
        const size_t iCount = Name == "at" ? 3 : 12;
        for (size_t i = 1; i < iCount && Next + 1 < W.size(); i++) Value += " " + W[++Next];
        Product.bPositioned = ReadPlacement(Name, Value, Product.Position);
        bBad = bBad || !Product.bPositioned;
      } else if (Name == "pn") {
        Product.PartNumber = Value;
      } else if (Name == "desc") {
        Product.Description = Value;
      } else if (Name == "missing") {
        Product.bMissing = true;
      } else if (Name == "ro") {
        Product.bReadOnly = true;
      } else if (Name == "behavior" && !Value.empty() && !Product.bEmbedded) {
        Product.Behavior = Value;
      } else if (Name.rfind("pprop:", 0) == 0) {
        Product.Props.push_back({Name.substr(6), Value});
      } else if (Name.rfind("uprop:", 0) == 0) {
        Product.UserProps.push_back({Name.substr(6), Value});
      } else {
        bBad = true;
      }
    }
    if (bBad && oError && oError->empty()) *oError = Line;
    if (bRoot) {
      Root = Product;
      Stack.push_back({iIndent, &Root});
      bRoot = false;
      continue;
    }
    while (Stack.size() > 1 && Stack.back().first >= iIndent) Stack.pop_back();
    if (Stack.back().first >= iIndent) {
      if (oError && oError->empty()) *oError = Line;
      continue;
    }
    CatiaProductText* pFather = Stack.back().second;
    pFather->Children.push_back(Product);
    Stack.push_back({iIndent, &pFather->Children.back()});
  }
  return Root;
}

// A field of a stand-in document record (escapes of '%', TAB, CR, LF).
inline std::string DocField(const std::string& iText) {
  std::string Out;
  for (char c : iText) {
    if (c == '%') Out += "%25";
    else if (c == '\t') Out += "%09";
    else if (c == '\r') Out += "%0D";
    else if (c == '\n') Out += "%0A";
    else Out += c;
  }
  return Out;
}

// The text of a stand-in document of the type holding the records (its
// products' first).
inline std::string StandInDocumentText(const std::string& iType, const std::string& iRecords) {
  return "CATStandInDocument\t1\t" + iType + "\n" + iRecords + "end\n";
}

// Writes the stand-in documents of the tree into iFolder; oError names what
// went wrong.
class CatiaDocumentWriter {
 public:
  CatiaDocumentWriter(std::filesystem::path iFolder, std::string* oError) : m_Folder(std::move(iFolder)), m_pError(oError) {}

  void WriteAll(const CatiaProductText& iRoot) {
    WriteDocument(iRoot, iRoot.FileName.substr(iRoot.FileName.rfind('.') + 1));
  }

 private:
  struct Records {
    std::string Products, Instances;
    int iNextId = 1;
  };

  static std::string TypeOf(const std::string& iFileName) {
    const std::string Extension = iFileName.substr(iFileName.rfind('.') + 1);
    return Extension;
  }

  void Fail(const std::string& iWhat) {
    if (m_pError && m_pError->empty()) *m_pError = iWhat;
  }

  void ProductRecords(const CatiaProductText& iProduct, int iId, Records& ioRecords) {
    ioRecords.Products += "product\t" + std::to_string(iId) + "\t" + DocField(iProduct.PartNumber) + "\n";
    for (const auto& Prop : iProduct.Props)
      ioRecords.Products += "pprop\t" + std::to_string(iId) + "\t" + DocField(Prop.first) + "\t" + DocField(Prop.second) + "\n";
    for (const auto& Prop : iProduct.UserProps)
      ioRecords.Products += "uprop\t" + std::to_string(iId) + "\t" + DocField(Prop.first) + "\t" + DocField(Prop.second) + "\n";
    for (const CatiaProductText& Child : iProduct.Children) {
      if (Child.bEmbedded) {
        const int iChildId = ++ioRecords.iNextId;
        ioRecords.Instances += "instance\t" + std::to_string(iId) + "\t" + DocField(Child.InstanceName) + "\tembedded\t" +
                               std::to_string(iChildId) + "\t" + DocField(Child.Description) + "\n";
        ProductRecords(Child, iChildId, ioRecords);
        continue;
      }
      ioRecords.Instances += "instance\t" + std::to_string(iId) + "\t" + DocField(Child.InstanceName) + "\tfile\t" +
                             DocField(Child.FileName) + "\t" + DocField(Child.Description) + "\n";
      if (Child.bMissing) continue;
      if (m_Written.count(Child.FileName)) {
        if (!Child.Children.empty()) Fail(Child.FileName + " is described twice");
        continue;
      }
      WriteDocument(Child, TypeOf(Child.FileName));
    }
  }

  void WriteDocument(const CatiaProductText& iProduct, const std::string& iType) {
    m_Written.insert(iProduct.FileName);
    Records R;
    ProductRecords(iProduct, 1, R);
    std::ofstream Out(m_Folder / iProduct.FileName, std::ios::binary | std::ios::trunc);
    Out << StandInDocumentText(iType, R.Products + R.Instances);
    if (!Out) Fail("cannot write " + iProduct.FileName);
  }

  std::filesystem::path m_Folder;
  std::string* m_pError;
  std::set<std::string> m_Written;
};

// The "catiaNodeBehavior" elements of the tree's behaviour options (for the
// fixture's UseBehaviors).
inline std::string BehaviorsXml(const CatiaProductText& iProduct) {
  std::string Xml;
  if (!iProduct.Behavior.empty())
    Xml += "<catiaNodeBehavior catiaNodeType=\"" + Escaped(iProduct.FileName.substr(iProduct.FileName.rfind('.') + 1)) +
           "\" partNumberPrefix=\"" + Escaped(iProduct.PartNumber) + "\" behavior=\"" + Escaped(iProduct.Behavior) +
           "\"/>";
  for (const CatiaProductText& Child : iProduct.Children) Xml += BehaviorsXml(Child);
  return Xml;
}

// The direct children of the product (as CATIA lists them).
inline std::vector<CATIProduct_var> ChildrenOf(const CATIProduct_var& spProduct) {
  std::vector<CATIProduct_var> Children;
  if (!spProduct) return Children;
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
    CATIProduct_var spChild((*pChildren)[i]);
    if (!!spChild) Children.push_back(spChild);
  }
  delete pChildren;
  return Children;
}

inline std::string InstanceNameOf(const CATIProduct_var& spProduct) {
  CATUnicodeString usName;
  if (!spProduct) return "?";
  HRESULT hr = spProduct->GetPrdInstanceName(usName);
  KDNErrorUtil::ForgetError(hr);
  return Narrow(usName);
}

// The direct child with that instance name (null when none).
inline CATIProduct_var ChildNamed(const CATIProduct_var& spFather, const std::string& iName) {
  return KDNTestChildNamed(spFather, iName.c_str());
}

// The product at the path of instance names below the root ('/' between;
// "" is the root itself).
inline CATIProduct_var ProductAt(const CATIProduct_var& spRoot, const std::string& iPath) {
  CATIProduct_var spProduct = spRoot;
  if (iPath.empty()) return spProduct;
  for (const std::string& Name : Split(iPath, '/')) spProduct = ChildNamed(spProduct, Name);
  return spProduct;
}

// The document holding the product's reference (null for a broken link).
inline CATDocument* DocumentOf(const CATIProduct_var& spProduct) {
  if (!spProduct) return nullptr;
  CATIProduct_var spReference = spProduct->GetReferenceProduct();
  CATILinkableObject_var spLinkable(!!spReference ? spReference : spProduct);
  return !!spLinkable ? spLinkable->GetDocument() : nullptr;
}

// Applies the positions and read-only marks of the description to the
// products opened, and makes every document clean.
inline void ApplyCatiaStates(const CatiaProductText& iText, const CATIProduct_var& spProduct,
                             std::set<CATDocument*>& ioDocuments, std::string* oError) {
  if (iText.bPositioned) {
    const CATIMovable_var spMovable(spProduct);
    if (!spMovable || FAILED(spMovable->SetPosition(CATMathTransformation(iText.Position), CATIMovable_var())))
      if (oError && oError->empty()) *oError = "cannot place " + iText.InstanceName;
  }
  CATDocument* pDocument = DocumentOf(spProduct);
  if (pDocument) {
    ioDocuments.insert(pDocument);
    if (iText.bReadOnly) pDocument->SetReadOnly(TRUE);
  }
  // The children come in the order of the description.
  const std::vector<CATIProduct_var> Children = ChildrenOf(spProduct);
  for (size_t i = 0; i < iText.Children.size(); i++) {
    const CatiaProductText& Child = iText.Children[i];
    CATIProduct_var spChild = i < Children.size() ? Children[i] : CATIProduct_var();
    if (!spChild || InstanceNameOf(spChild) != Child.InstanceName) spChild = ChildNamed(spProduct, Child.InstanceName);
    if (!spChild) {
      if (oError && oError->empty()) *oError = "no instance " + Child.InstanceName;
      continue;
    }
    ApplyCatiaStates(Child, spChild, ioDocuments, oError);
  }
}

// Writes the documents of the tree into iFolder ("" or what went wrong).
inline std::string WriteCatiaDocuments(const CatiaProductText& iRoot, const std::filesystem::path& iFolder) {
  std::string Error;
  if (iRoot.FileName.empty()) Error = "no root document";
  if (Error.empty()) CatiaDocumentWriter(iFolder, &Error).WriteAll(iRoot);
  return Error;
}

// Opens the root document of the tree written before, applies the
// positions and read-only marks, and leaves every document clean: the root
// product (null on failure, oError says why).
inline CATIProduct_var OpenCatiaTree(const CatiaProductText& iRoot, const std::filesystem::path& iFolder,
                                     CATDocument** oRootDocument, std::string* oError) {
  std::string Error;
  CATDocument* pDocument = nullptr;
  const HRESULT hr = CATDocumentServices::Open((iFolder / iRoot.FileName).string().c_str(), pDocument);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !pDocument) Error = "cannot open " + iRoot.FileName;
  CATIProduct_var spRoot;
  if (Error.empty()) spRoot = KDNTestRootProduct(pDocument);
  if (Error.empty() && !spRoot) Error = iRoot.FileName + " has no root product";
  if (Error.empty()) {
    std::set<CATDocument*> Documents;
    ApplyCatiaStates(iRoot, spRoot, Documents, &Error);
    for (CATDocument* pOne : Documents) pOne->SetDirty(FALSE);
  }
  if (oRootDocument) *oRootDocument = pDocument;
  if (oError) *oError = Error;
  return Error.empty() ? spRoot : CATIProduct_var();
}

// Writes the documents of the description into iFolder and opens the root.
inline CATIProduct_var BuildCatiaTree(const std::string& iText, const std::filesystem::path& iFolder,
                                      CATDocument** oRootDocument, std::string* oError) {
  std::string Error;
  const CatiaProductText Root = ReadCatiaTreeText(iText, &Error);
  if (Error.empty()) Error = WriteCatiaDocuments(Root, iFolder);
  CATIProduct_var spRoot;
  if (Error.empty()) spRoot = OpenCatiaTree(Root, iFolder, oRootDocument, &Error);
  if (oError) *oError = Error;
  return spRoot;
}

}  // namespace kdn_sync_test

#endif
