#ifndef KDNSyncTestTrees_h
#define KDNSyncTestTrees_h
// What the tree-synchronisation tests and benchmarks share, without GoogleTest
// (the benchmark program includes it too): the PDM side as response text made
// from a short description, the CATIA side as stand-in product documents
// written from an indented description, printers for golden texts, the
// process-wide state of the synchronisation with its reset, and the call of
// KDNSyncUtil::SynchronizeTrees as the load-structure command makes it.
//
// ---- PDM side: one line a node or a relation ('#' starts a comment) ----
//   P1 (Assembly)
//   P1 -[BOM:i1,i2]-> P2 (CATPart file F2.CATPart, KdnHasFile=true)
//   F1 -[CAD:Sub.1 | key=R7, at=10 0 0]-> F2
// A node is its key with, in brackets, its class (the first bare word), then
// comma-separated items:
//   file NAME     the CATIA file name (KdnInfo "CatiaFileName")
//   pn=TEXT       the CATIA part number (KdnInfo "CatiaPartNumber"; default:
//                 the key; "pn=" leaves it out)
//   NAME=VALUE    any other KdnInfo entry
//   @NAME=VALUE   an attribute of the element itself
// A node may be described on several lines: the items add up. A relation
// goes from the left key to the right key; in the brackets its class (BOM:
// "Part BOM", CAD: "CAD Structure", DOC: "Part Document", else the text as it
// stands), after ':' its instance names (two or more make a multi-quantity
// relation: "CatiaInstanceNames" {i1}{i2}, "CatiaMatrixIndices" {1}{2}), and
// after '|' its items: key=K (default: "R" and the number of the relation),
// at=X Y Z (the translation of the placement), m=C0 ... C11 (the twelve CATIA
// coefficients: the matrix row by row, then the translation); a
// multi-quantity relation takes one placement per instance name, separated by
// '/'. Other NAME=VALUE items are KdnInfo entries, @NAME=VALUE attributes.
// Values hold no ',' and no ')'.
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
// reference. A reference used again lists no children the second time.
// Documents are written into the folder given (the exchange folder) and the
// root is opened; the documents come out clean (not modified).
//
// ---- Printers ----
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

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATIVisProperties.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMathTransformation.h"
#include "CATUnicodeString.h"
#include "CATVisPropertiesValues.h"
#include "KDNContextProcess.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSyncUtil.h"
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
  std::string Error;  // the first line that could not be read

  PdmNodeText& Node(const std::string& iKey) {
    for (PdmNodeText& Node : Nodes)
      if (Node.Key == iKey) return Node;
    Nodes.push_back(PdmNodeText());
    Nodes.back().Key = iKey;
    return Nodes.back();
  }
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
    if (bFirst && Item.find('=') == std::string::npos) {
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

// The response of the description: a root "response" with one "function"
// element holding the objects, then the relations (schema attributes "id",
// "itemtype", "reltype", "source_id", "related_id").
inline std::string PdmResponseText(const PdmTreeText& iTree, const std::string& iFunction = "expand") {
  std::string Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">";
  for (const PdmNodeText& Node : iTree.Nodes) {
    NameValues Info;
    if (!Node.bPartNumberGiven) Info.push_back({"CatiaPartNumber", Node.Key});
    for (const auto& Entry : Node.Info) Info.push_back(Entry);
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
  return {{"UseBomPartStructure", "false"},
          {"CatiaDocStructRelType", "CAD Structure"},
          {"CadDocStructMainClass", "CAD Structure"},
          {"CATProductType", "CATProduct"},
          {"CATPartType", "CATPart"},
          {"CATDrawingType", "CATDrawing"},
          {"BomPartStructRelType", "Part BOM"},
          {"KdnPartToCadDocRelation", "Part Document"}};
}

inline CATIDOMDocument_var ParseXml(const std::string& iText) {
  CATUnicodeString usText = iText.c_str();
  CATIDOMDocument_var spDocument;
  const HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spDocument : CATIDOMDocument_var();
}

// ==== CATIA side ====

struct CatiaProductText {
  std::string InstanceName;  // empty for the root
  std::string FileName;      // the reference's file ("" for an embedded component)
  std::string PartNumber;
  bool bEmbedded = false, bMissing = false, bReadOnly = false;
  bool bPositioned = false;
  double Position[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::string Description;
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
    Out << "CATStandInDocument\t1\t" << iType << "\n" << R.Products << R.Instances << "end\n";
    if (!Out) Fail("cannot write " + iProduct.FileName);
  }

  std::filesystem::path m_Folder;
  std::string* m_pError;
  std::set<std::string> m_Written;
};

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
  for (const CatiaProductText& Child : iText.Children) {
    const CATIProduct_var spChild = ChildNamed(spProduct, Child.InstanceName);
    if (!spChild) {
      if (oError && oError->empty()) *oError = "no instance " + Child.InstanceName;
      continue;
    }
    ApplyCatiaStates(Child, spChild, ioDocuments, oError);
  }
}

// Writes the documents of the description into iFolder and opens the root:
// its root product (null on failure, oError says why).
inline CATIProduct_var BuildCatiaTree(const std::string& iText, const std::filesystem::path& iFolder,
                                      CATDocument** oRootDocument, std::string* oError) {
  std::string Error;
  const CatiaProductText Root = ReadCatiaTreeText(iText, &Error);
  if (Error.empty() && Root.FileName.empty()) Error = "no root document";
  if (Error.empty()) CatiaDocumentWriter(iFolder, &Error).WriteAll(Root);
  CATDocument* pDocument = nullptr;
  if (Error.empty()) {
    const HRESULT hr = CATDocumentServices::Open((iFolder / Root.FileName).string().c_str(), pDocument);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !pDocument) Error = "cannot open " + Root.FileName;
  }
  CATIProduct_var spRoot;
  if (Error.empty()) spRoot = KDNTestRootProduct(pDocument);
  if (Error.empty() && !spRoot) Error = Root.FileName + " has no root product";
  if (Error.empty()) {
    std::set<CATDocument*> Documents;
    ApplyCatiaStates(Root, spRoot, Documents, &Error);
    for (CATDocument* pOne : Documents) pOne->SetDirty(FALSE);
  }
  if (oRootDocument) *oRootDocument = pDocument;
  if (oError) *oError = Error;
  return Error.empty() ? spRoot : CATIProduct_var();
}

// ==== printers ====

inline std::string PsnNodeTypeOf(const CATIProduct_var& spProduct) {
  const KDNIPsnNode_var spPsn(spProduct);
  if (!spPsn) return "no product node";
  CATUnicodeString usType;
  const HRESULT hr = spPsn->GetPsnNodeType(&usType, NULL, NULL, NULL);
  KDNErrorUtil::ForgetError(hr);
  return FAILED(hr) ? "?" : Narrow(usType);
}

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
    const int iCount = pNames ? pNames->Size() : 0;
    delete pNames;
    CATILinkableObject_var spActive;
    hr = spInSession->GetActiveShapeRep(spActive);
    KDNErrorUtil::ForgetError(hr);
    if (iCount > 0 && !spActive) States += " deact";
  }
  const CATIVisProperties_var spVis(spProduct);
  if (!!spVis) {
    CATVisPropertiesValues Values;
    CATShowAttribut Show = CATShowAttr;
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
      for (int i = 0; i < 12; i++) bIdentity = bIdentity && std::fabs(Coef[i] - kIdentity[i]) < 5e-10;
      if (!bIdentity) {
        States += " @(";
        for (int i = 0; i < 12; i++) States += (i ? " " : "") + Rounded(Coef[i]);
        States += ")";
      }
    }
  }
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
  if (!spReference) return Text;
  Flag(g_KDNLoadManager.GetIgnoreAtUpdateRef(spProduct, &bFlag, FALSE, FALSE), "IgnoreAtUpdateRef");
  CATUnicodeString usText;
  hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bFlag, &usText, FALSE);
  Flag(hr, "IsAuxFile");
  Flag(g_KDNLoadManager.GetIsTempNode(spProduct, &bFlag, FALSE), "Temp");
  Flag(g_KDNLoadManager.GetCreatedAtLoad(spProduct, &bFlag), "CreatedAtLoad");
  Flag(g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spProduct, &bFlag), "ProcessOnlyDirectChildNodes");
  Flag(g_KDNLoadManager.GetIs2DCatProduct(spProduct, &bFlag), "2DCatProduct");
  usText = "";
  hr = g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(spProduct, &bFlag, &usText);
  if (SUCCEEDED(hr) && bFlag) Text += " ArchiveRoot=" + Narrow(usText);
  KDNErrorUtil::ForgetError(hr);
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
  spNode = NULL_var;
  hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usPartNumber, &spNode, LINK_INFO_DEFAULT);
  if (SUCCEEDED(hr) && !!spNode) Text += " file=" + KeyOfNode(spNode);
  KDNErrorUtil::ForgetError(hr);
  return Text;
}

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

// FNV-1a (64 bits) of the bytes, in hex.
inline std::string Checksum(const std::string& iBytes) {
  std::uint64_t Hash = 1469598103934665603ULL;
  for (unsigned char c : iBytes) Hash = (Hash ^ c) * 1099511628211ULL;
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(Hash));
  return Text;
}

inline std::string PrintFolder(const std::filesystem::path& iFolder) {
  std::vector<std::string> Lines;
  std::error_code Error;
  for (auto It = std::filesystem::recursive_directory_iterator(iFolder, Error);
       !Error && It != std::filesystem::recursive_directory_iterator(); It.increment(Error)) {
    if (!It->is_regular_file()) continue;
    std::ifstream In(It->path(), std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    Lines.push_back(std::filesystem::relative(It->path(), iFolder).string() + " " + std::to_string(Bytes.size()) +
                    " " + Checksum(Bytes));
  }
  std::sort(Lines.begin(), Lines.end());
  std::string Text;
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

// ==== process-wide state of the synchronisation ====

// Whether the failure is the not-implemented message of a step not built
// yet (the error is forgotten).
inline bool IsNotImplemented(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  const bool bNotImplemented = pError && std::string(pError->GetMsgId()).find("FunctionalityNotImplemented") !=
                                             std::string::npos;
  if (pError) pError->Release();
  KDNErrorUtil::ForgetError(hr);
  return bNotImplemented;
}

// Takes every entry off the synchronisation context stack, bottom first.
inline std::vector<std::string> TakeContexts() {
  std::vector<std::string> Contexts;
  for (;;) {
    CATUnicodeString usContext;
    const HRESULT hr = KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      break;
    }
    Contexts.insert(Contexts.begin(), Narrow(usContext));
  }
  return Contexts;
}
inline void PutContexts(const std::vector<std::string>& iContexts) {
  for (const std::string& Context : iContexts) {
    const HRESULT hr = KDNGlobVarsUtil::PushSynchronizeContext(Context.c_str());
    KDNErrorUtil::ForgetError(hr);
  }
}

// The state as text; in a clean process "contexts=[] write=0 processed=0
// attrs=0". Entries "none" (what reading an empty stack leaves) are not
// listed.
inline std::string ProcessStateText() {
  const std::vector<std::string> Contexts = TakeContexts();
  PutContexts(Contexts);
  std::string Text = "contexts=[";
  bool bFirst = true;
  for (const std::string& Context : Contexts) {
    if (Context == "none") continue;
    Text += (bFirst ? "" : ",") + Context;
    bFirst = false;
  }
  CATBoolean bWrite = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite);
  KDNErrorUtil::ForgetError(hr);
  const int iProcessed = KDNSyncUtil::m_ProcessedRefProdsHt ? KDNSyncUtil::m_ProcessedRefProdsHt->Size() : 0;
  CATListValCATUnicodeString Names, CatiaValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  const unsigned char bReset = FALSE;
  hr = KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CatiaValues, &PdmValues, &Products, bReset);
  int iAttrs = Names.Size();
  if (FAILED(hr) && !IsNotImplemented(hr)) iAttrs = -1;
  return Text + "] write=" + std::to_string(bWrite ? 1 : 0) + " processed=" + std::to_string(iProcessed) +
         " attrs=" + std::to_string(iAttrs);
}
inline const char* CleanProcessState() { return "contexts=[] write=0 processed=0 attrs=0"; }

// Empties the processed-reference set (through the class, or directly while
// its reset is not built).
inline void ResetProcessedReferences() {
  const HRESULT hr = KDNSyncUtil::ResetProcessedRefProdsHashtable();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (KDNSyncUtil::m_ProcessedRefProdsHt) {
      const HRESULT hrAll = KDNHashTableUtil::RemoveAll(KDNSyncUtil::m_ProcessedRefProdsHt, TRUE);
      KDNErrorUtil::ForgetError(hrAll);
    }
  }
}
inline void ResetAttributeCache() {
  const HRESULT hr = KDNSyncUtil::ResetRefCatiaAttrInformation();
  KDNErrorUtil::ForgetError(hr);
}

// Everything the synchronisation keeps process-wide back to its state at
// start: the context stack, the write switch, the processed-reference set,
// the reference-attribute cache and the load registry.
inline void ResetSyncProcessState() {
  (void)TakeContexts();
  const HRESULT hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
  KDNErrorUtil::ForgetError(hr);
  ResetProcessedReferences();
  ResetAttributeCache();
  const HRESULT hrClean = g_KDNLoadManager.CleanAllHashtables();
  KDNErrorUtil::ForgetError(hrClean);
}

// ==== the load-structure command's call of the driver ====

struct LoadOptions {
  bool bTempLoad = false;        // the add-temporary command's load
  std::string TempPrefix;        // its part-number prefix
  int iBomMode = -1;             // -1: KDNPdmSessionUtil::UseBomPartStructure
  KDNContextProcess eContext = KDN_CONTEXT_PROCESS_LOAD;
};

struct LoadOutcome {
  HRESULT hr = E_FAIL;
  bool bThrown = false;    // the driver raised its failure
  std::string Error;       // the message key of the failure ("" for none)
  std::string Leaks;       // what the call left on the context stack beyond the load's own entry
  std::string AttrCache;   // the reference-attribute cache at the end of the call, one "name: catia | pdm" a line
};

inline std::string ErrorKeyOf(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return "";
  const std::string Key = pError->GetMsgId();
  pError->Release();
  return Key;
}

// Calls KDNSyncUtil::SynchronizeTrees for the rep node and the root product
// as the load-structure command does: the context "loadStructure" pushed,
// the attribute cache reset, the write switch set (off for a temporary
// load), the BOM and non-BOM tables made empty with five times the size of
// class 2, the arguments of the command (link this node, add children, the
// load process, no reference processed yet); then, on every exit, returned
// or thrown: the tables emptied, the registry's temporary sets cleaned, the
// write switch off, the context popped, and the processed-reference set
// emptied. The context stack is put back as it was before the call;
// anything the driver left on it is reported in Leaks.
inline LoadOutcome RunLoadStructure(KDNILoadCtx_var& ioLoadCtx, const KDNIRepNode_var& spRepNode,
                                    CATIProduct_var* pspRoot, const LoadOptions& iOptions = LoadOptions()) {
  LoadOutcome Outcome;
  const std::vector<std::string> Before = TakeContexts();
  PutContexts(Before);
  HRESULT hr = KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE);
  KDNErrorUtil::ForgetError(hr);
  ResetAttributeCache();
  hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(iOptions.bTempLoad ? FALSE : TRUE);
  KDNErrorUtil::ForgetError(hr);
  const int iSize = 5 * KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
  CATHashTabKDNHashTableStringValue BomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize);
  CATHashTabKDNHashTableStringValue NonBomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize);
  KDNIRepNode_var spRep = spRepNode;
  unsigned char bResetBrokenLinksCalled = FALSE;
  const unsigned char bBomMode =
      iOptions.iBomMode < 0 ? (KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE) : (iOptions.iBomMode ? TRUE : FALSE);
  const unsigned char bNotProcessed = FALSE;
  CATTry {
    Outcome.hr = KDNSyncUtil::SynchronizeTrees(&ioLoadCtx, &BomHt, &NonBomHt, &spRep, pspRoot,
                                               &bResetBrokenLinksCalled, TRUE, TRUE,
                                               iOptions.bTempLoad ? TRUE : FALSE, iOptions.TempPrefix.c_str(),
                                               bBomMode, FALSE, iOptions.eContext, bNotProcessed);
    Outcome.Error = ErrorKeyOf(Outcome.hr);
  }
  CATCatch(CATError, pError) {
    Outcome.bThrown = true;
    Outcome.hr = E_FAIL;
    Outcome.Error = pError ? pError->GetMsgId() : "?";
    if (pError) pError->Release();
  }
  CATCatchOthers { Outcome.bThrown = true; }
  CATEndTry;
  hr = KDNHashTableUtil::RemoveAll(&BomHt, TRUE);
  KDNErrorUtil::ForgetError(hr);
  hr = KDNHashTableUtil::RemoveAll(&NonBomHt, TRUE);
  KDNErrorUtil::ForgetError(hr);
  hr = g_KDNLoadManager.CleanTemporaryHashtables();
  KDNErrorUtil::ForgetError(hr);
  hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
  KDNErrorUtil::ForgetError(hr);
  std::vector<std::string> After = TakeContexts();
  std::vector<std::string> Expected = Before;
  Expected.push_back(Narrow(usLOAD_STRUCTURE));
  if (After != Expected) {
    Outcome.Leaks = "[";
    for (size_t i = 0; i < After.size(); i++) Outcome.Leaks += (i ? "," : "") + After[i];
    Outcome.Leaks += "]";
  }
  PutContexts(Before);
  CATListValCATUnicodeString Names, CatiaValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  const unsigned char bReset = TRUE;
  hr = KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CatiaValues, &PdmValues, &Products, bReset);
  if (FAILED(hr)) (void)IsNotImplemented(hr);
  for (int i = 1; i <= Names.Size(); i++)
    Outcome.AttrCache += Narrow(Names[i]) + ": " + (i <= CatiaValues.Size() ? Narrow(CatiaValues[i]) : "") + " | " +
                         (i <= PdmValues.Size() ? Narrow(PdmValues[i]) : "") + "\n";
  ResetProcessedReferences();
  return Outcome;
}

}  // namespace kdn_sync_test

#endif
